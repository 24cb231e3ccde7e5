/*
 * Checks the conversions between doubles and amount texts with a comma for decimals and points for
 * groups, then the rounding, the text formatting, the splitting of terminated lists and the hex
 * helpers. Where a slot has a partner ending in _data, that partner fills a table and the slot
 * runs once for each row. Rounding can depend on the global gintDecMoney, which some tests change
 * and cleanup() sets back to 2. The last two tests hold a quick conversion against a slower
 * reference, bit for bit, over chosen values and a long random series.
 */
#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/globals.h"
#include "core/variant.h"

#include <QRandomGenerator>
#include <QTest>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

// Exact comparison of doubles (QCOMPARE would forgive the last digits).
#define COMPARE_EXACT(got, want)                                                              \
    QVERIFY2((got) == (want), qPrintable(QStringLiteral("got %1, want %2")                     \
                                             .arg(double(got), 0, 'g', 17)                     \
                                             .arg(double(want), 0, 'g', 17)))

// Qt Test finds the tests through the meta-object, so a new one has to be declared under Q_SLOTS,
// and its table must bear the same name plus _data.
class TestAmounts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this after each row as well as after each plain test, even when a check has
    // failed and left the function early. Without it a failure in round() while the setting is 5
    // would spoil the rows after it.
    void cleanup() { gintDecMoney = 2; }
    void readText_data();
    void readText();
    void readOtherValues();
    void writeNumber_data();
    void writeNumber();
    void otherModes();
    void round_data();
    void round();
    void roundFollowsMoneyDecimals();
    void roundAtTheLimits_data();
    void roundAtTheLimits();
    void formatAmount_data();
    void formatAmount();
    void padDecimals();
    void capitalize();
    void split_data();
    void split();
    void hex();
    void fifteenDigitsWithoutTexts();
    void plainAmountsReadAsTheCLibraryDoes();
};

// Texts that can't be read give 0 as a whole: "12a" is not cut to 12, nor "1,2,3" to 1,2.
void TestAmounts::readText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::newRow("points") << "1.234,56" << 1234.56;
    QTest::newRow("no points") << "1234,56" << 1234.56;
    QTest::newRow("negative") << "-3,5" << -3.5;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    // Points are dropped before the comma without checking that they stand at groups of three, so
    // "12.5" reads as 125 and "0.5" below as 05, that is 5.
    QTest::newRow("point separates groups") << "12.5" << 125.0;
    QTest::newRow("spaces around") << "  -1.234,5 " << -1234.5;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("nothing before comma") << ",5" << 0.5;
    QTest::newRow("nothing after comma") << "12," << 12.0;
    QTest::newRow("exponent") << "1,5E-05" << 1.5e-5;
    QTest::newRow("two commas") << "1,2,3" << 0.0;
    QTest::newRow("point after comma") << "1,2.5" << 0.0;
    QTest::newRow("sign only") << "-" << 0.0;
    QTest::newRow("comma only") << "," << 0.0;
    QTest::newRow("C decimal point is a group") << "0.5" << 5.0;
    QTest::newRow("trailing letter") << "12a" << 0.0;
    // A number beyond the range of a double counts as unreadable and gives 0, not infinity.
    QTest::newRow("overflow") << "1E999" << 0.0;
}

void TestAmounts::readText()
{
    QFETCH(QString, text);
    QFETCH(double, number);
    // Mode 0 asks for a number. The result must be a Double even when the text can't be read, so
    // callers need no test of the type.
    const QVariant v = mvntConvertDecimal(text, 0);
    QCOMPARE(v.metaType().id(), int(QMetaType::Double));
    COMPARE_EXACT(v.toDouble(), number);
    // A zero result is ambiguous: a real zero or an unreadable text. The table tells them apart by
    // the digit 0, so a new row for an unreadable text must not contain one ("12a", not "10a"), or
    // this line would expect it to be numeric.
    QCOMPARE(mblnIsNumeric(text), number != 0.0 || text.contains(QLatin1Char('0')));
}

void TestAmounts::readOtherValues()
{
    COMPARE_EXACT(mvntConvertDecimal(vntNull(), 0).toDouble(), 0.0);
    COMPARE_EXACT(mvntConvertDecimal(vntEmpty(), 0).toDouble(), 0.0);
    // A number comes back to 15 significant digits.
    COMPARE_EXACT(mdblFromAmount(0.1 + 0.2), 0.3);
    // The result is the double nearest to fifteen threes, which is a different number from 1.0 /
    // 3.0; hence the exact comparison.
    COMPARE_EXACT(mdblFromAmount(1.0 / 3.0), 0.333333333333333);
    COMPARE_EXACT(mdblFromAmount(42), 42.0);
    COMPARE_EXACT(mdblFromAmount(1e20), 1e20);
}

void TestAmounts::writeNumber_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("1234.5") << 1234.5 << "1234,5";
    QTest::newRow("-0.25") << -0.25 << "-0,25";
    QTest::newRow("whole") << 3.0 << "3";
    QTest::newRow("2.1") << 2.1 << "2,1";
    QTest::newRow("zero") << 0.0 << "0";
    // The sign of a negative zero must not reach the text.
    QTest::newRow("minus zero") << -0.0 << "0";
    // Plain conversion writes no group points; they are added by mstrFormatAmount, tested further
    // down.
    QTest::newRow("no group points") << 1234567.891 << "1234567,891";
    QTest::newRow("15 digits") << 1.0 / 3.0 << "0,333333333333333";
    QTest::newRow("sum noise") << 0.1 + 0.2 << "0,3";
    QTest::newRow("largest fixed") << 999999999999999.0 << "999999999999999";
    QTest::newRow("1E15") << 1e15 << "1E+15";
    // The choice between fixed and exponent form comes after rounding to 15 digits: this value is
    // below 1E15, but its 15 digits round up to 1E+15 and it takes the exponent.
    QTest::newRow("rounds up to 1E15") << 999999999999999.9 << "1E+15";
    QTest::newRow("big") << 123456789012345678.0 << "1,23456789012346E+17";
    // 0.0001 is the smallest power of ten still written in fixed form; the next row, ten times
    // smaller, takes an exponent of at least two digits.
    QTest::newRow("0.0001") << 0.0001 << "0,0001";
    QTest::newRow("below 0.0001") << 0.00001 << "1E-05";
    QTest::newRow("small negative") << -0.000012345 << "-1,2345E-05";
    QTest::newRow("tiny") << 1.5e-100 << "1,5E-100";
}

void TestAmounts::writeNumber()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    // Mode 1 asks for text.
    const QVariant v = mvntConvertDecimal(number, 1);
    QCOMPARE(v.metaType().id(), int(QMetaType::QString));
    QCOMPARE(v.toString(), text);
    // What mode 1 writes, mode 0 reads back.
    COMPARE_EXACT(mdblFromAmount(text), mdblFromAmount(number));
}

void TestAmounts::otherModes()
{
    QCOMPARE(mvntConvertDecimal(vntNull(), 1).toString(), QString());
    QCOMPARE(mvntConvertDecimal(vntEmpty(), 1).toString(), QString());
    QCOMPARE(mvntConvertDecimal(7, 1).toString(), QStringLiteral("7"));
    // A text given to mode 1 comes back as it is, group point included, without being read and
    // written again.
    QCOMPARE(mvntConvertDecimal(QStringLiteral("1.234,5"), 1).toString(), QStringLiteral("1.234,5"));
    // Modes other than 0 and 1, here 2 and -1, give the Empty value instead of a number or a text.
    QVERIFY(mblnIsEmpty(mvntConvertDecimal(1.5, 2)));
    QVERIFY(mblnIsEmpty(mvntConvertDecimal(QStringLiteral("1,5"), -1)));
    QCOMPARE(mstrGetDecimalSeparator(), QStringLiteral(","));
}

// The rounding has two steps: first to one decimal more than asked, ties to even, then to the
// decimals asked, ties away from zero. So 2.3449 becomes 2.345 and then 2.35, while 2.3445 becomes
// 2.344 and then 2.34.
void TestAmounts::round_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("rounded");
    QTest::newRow("2.345") << 2.345 << 2.35;
    QTest::newRow("2.3449") << 2.3449 << 2.35;
    QTest::newRow("2.3444") << 2.3444 << 2.34;
    QTest::newRow("-2.345") << -2.345 << -2.35;
    QTest::newRow("0.125") << 0.125 << 0.13;
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00. The expected 1.01 needs the decimal digits as they are written; 2.675 is a case of the
    // same kind.
    QTest::newRow("1.005") << 1.005 << 1.01;
    QTest::newRow("2.675") << 2.675 << 2.68;
    QTest::newRow("2.3445") << 2.3445 << 2.34;
    QTest::newRow("2.3455") << 2.3455 << 2.35;
    QTest::newRow("0.005") << 0.005 << 0.01;
    QTest::newRow("-0.005") << -0.005 << -0.01;
    QTest::newRow("33.333333") << 33.333333 << 33.33;
    QTest::newRow("7") << 7.0 << 7.0;
    QTest::newRow("big") << 1234567.125 << 1234567.13;
}

void TestAmounts::round()
{
    QFETCH(double, value);
    QFETCH(double, rounded);
    gintDecMoney = 5;  // the flag asks 2 decimals whatever the settings say
    COMPARE_EXACT(mdblRound(value, true), rounded);
    // Without the flag the setting decides, and at 2 decimals both ways must agree.
    gintDecMoney = 2;
    COMPARE_EXACT(mdblRound(value, false), rounded);
}

void TestAmounts::roundFollowsMoneyDecimals()
{
    gintDecMoney = 0;
    // With ties to even 2.5 would go to 2; the 3 shows that the last step goes away from zero.
    COMPARE_EXACT(mdblRound(2.5, false), 3.0);
    COMPARE_EXACT(mdblRound(3.5, false), 4.0);
    COMPARE_EXACT(mdblRound(-2.5, false), -3.0);
    COMPARE_EXACT(mdblRound(2.45, false), 2.0);  // 2.45 -> 2.4 (tie to even) -> 2
    gintDecMoney = 3;
    // The same 2.3445 gives 2.345 here and 2.34 two lines below, where the flag overrides the
    // setting of 3.
    COMPARE_EXACT(mdblRound(2.3445, false), 2.345);
    COMPARE_EXACT(mdblRound(1.00049, false), 1.001);  // 1.0005 first, then away from zero
    COMPARE_EXACT(mdblRound(2.3445, true), 2.34);
}

void TestAmounts::roundAtTheLimits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("rounded");
    const double inf = std::numeric_limits<double>::infinity();
    const double max = std::numeric_limits<double>::max();
    // Too large to have decimals: whole as they are, never infinity or 0.
    QTest::newRow("1e300") << 1e300 << 2 << 1e300;
    QTest::newRow("-1e300") << -1e300 << 2 << -1e300;
    QTest::newRow("1.7e308") << 1.7e308 << 2 << 1.7e308;
    QTest::newRow("-1.7e308") << -1.7e308 << 2 << -1.7e308;
    QTest::newRow("largest double") << max << 2 << max;
    QTest::newRow("lowest double") << -max << 0 << -max;
    // Multiplying by 100 to round would exceed the largest double, about 1.8e308, and give
    // infinity.
    QTest::newRow("1.2345e307, scale overflows") << 1.2345e307 << 2 << 1.2345e307;
    // From 1E+15 the text keeps 15 significant digits, and so does the result.
    QTest::newRow("2^53 + 2") << 9007199254740994.0 << 2 << 9007199254740990.0;
    // An exponent form is not a run of decimals ("1,2E+25": "2E+25" ends with 5).
    QTest::newRow("1.2e25 at 4 decimals") << 1.2e25 << 4 << 1.2e25;
    QTest::newRow("infinity") << inf << 2 << inf;
    QTest::newRow("-infinity") << -inf << 2 << -inf;
    // Below 0,0001 the text has an exponent: the rule still applies.
    QTest::newRow("0.00005 at 4 decimals") << 0.00005 << 4 << 0.0001;
    QTest::newRow("-0.00005 at 4 decimals") << -0.00005 << 4 << -0.0001;
    // The value has exactly one decimal more than asked, so only the last step acts: the final 5
    // goes away from zero, 0.000015 to 0.00002.
    QTest::newRow("0.000015 at 5 decimals") << 0.000015 << 5 << 0.00002;
    QTest::newRow("0.00004 at 4 decimals") << 0.00004 << 4 << 0.0;
    QTest::newRow("smallest double") << std::numeric_limits<double>::denorm_min() << 2 << 0.0;
    // More decimals than a double holds, the settings' value out of range.
    QTest::newRow("2.5 at 400 decimals") << 2.5 << 400 << 2.5;
    QTest::newRow("2.5 at a huge count") << 2.5 << std::numeric_limits<int>::max() << 2.5;
    // Normal values keep the rule.
    QTest::newRow("2.345 at 2") << 2.345 << 2 << 2.35;
    // Twelve whole digits and three decimals just fit in the 15 digits kept. The final 5 rounds up
    // and the carry runs through all the nines.
    QTest::newRow("999999999999.995 at 2") << 999999999999.995 << 2 << 1000000000000.0;
}

void TestAmounts::roundAtTheLimits()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, rounded);
    // Both entries must follow one rule: mdblRoundTo takes the count of decimals as an argument,
    // mdblRound takes it from gintDecMoney.
    COMPARE_EXACT(mdblRoundTo(value, decimals), rounded);
    gintDecMoney = decimals;
    COMPARE_EXACT(mdblRound(value, false), rounded);
    // NaN has to come back as NaN; it differs even from itself, so COMPARE_EXACT could not check
    // it.
    QVERIFY(std::isnan(mdblRoundTo(std::nan(""), decimals)));
}

// Formatting works on the characters and never asks whether they form a number: "abcd" gets its
// point like four digits would. Decimals are neither rounded nor grouped, and a comma with nothing
// after it is dropped.
void TestAmounts::formatAmount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("formatted");
    QTest::newRow("decimals kept") << "1234567,891" << "1.234.567,891";
    QTest::newRow("negative") << "-1234,5" << "-1.234,5";
    // Points already there must not be counted as digits or doubled, so formatting a formatted
    // text changes nothing.
    QTest::newRow("already grouped") << "1.234" << "1.234";
    QTest::newRow("three digits") << "123" << "123";
    QTest::newRow("eight digits") << "12345678" << "12.345.678";
    QTest::newRow("trailing comma") << "1234," << "1.234";
    QTest::newRow("no integer part") << ",5" << ",5";
    QTest::newRow("sign only") << "-" << "-";
    QTest::newRow("not a number") << "abcd" << "a.bcd";
    QTest::newRow("empty") << "" << "";
    // The minus sign is not counted as a digit, or six digits would come out as "-.123.456".
    QTest::newRow("negative six digits") << "-123456" << "-123.456";
    QTest::newRow("spaces") << " 1234 , 5 " << "1.234,5";
}

void TestAmounts::formatAmount()
{
    QFETCH(QString, text);
    QFETCH(QString, formatted);
    QCOMPARE(mstrFormatAmount(text), formatted);
}

void TestAmounts::padDecimals()
{
    QCOMPARE(mstrPadDecimals(QStringLiteral("12"), 2), QStringLiteral("12,00"));
    QCOMPARE(mstrPadDecimals(QStringLiteral("12,5"), 2), QStringLiteral("12,50"));
    QCOMPARE(mstrPadDecimals(QStringLiteral("1.234,5"), 2), QStringLiteral("1.234,50"));
    // Padding only adds zeros: a text with more decimals than asked keeps them all.
    QCOMPARE(mstrPadDecimals(QStringLiteral("12,345"), 2), QStringLiteral("12,345"));
    QCOMPARE(mstrPadDecimals(QStringLiteral("12,"), 2), QStringLiteral("12,00"));
    QCOMPARE(mstrMoneyText(1234.5), QStringLiteral("1.234,50"));
    // mstrMoneyText rounds before it groups and pads, so the tie in 0.125 goes away from zero for
    // negative amounts too.
    QCOMPARE(mstrMoneyText(-1234567.125), QStringLiteral("-1.234.567,13"));
    QCOMPARE(mstrMoneyText(0.0), QStringLiteral("0,00"));
}

// Only the very first character is raised and the rest stays as typed, so "aBC" becomes "ABC".
void TestAmounts::capitalize()
{
    QCOMPARE(mstrCapitalize(QStringLiteral("rossi mario")), QStringLiteral("Rossi mario"));
    QCOMPARE(mstrCapitalize(QString::fromUtf8("è così")), QString::fromUtf8("È così"));
    QCOMPARE(mstrCapitalize(QStringLiteral("aBC")), QStringLiteral("ABC"));
    // A text of blanks alone becomes empty, whereas the leading blank of " rossi " is kept and,
    // being the first character, leaves the r small.
    QCOMPARE(mstrCapitalize(QStringLiteral("   ")), QString());
    QCOMPARE(mstrCapitalize(QString()), QString());
    QCOMPARE(mstrCapitalize(QStringLiteral(" rossi ")), QStringLiteral(" rossi "));
    QCOMPARE(mstrCapitalize(QStringLiteral("Rossi s.r.l.")), QStringLiteral("Rossi s.r.l."));
    QCOMPARE(mstrCapitalize(QStringLiteral("3m italia")), QStringLiteral("3m italia"));
    QCOMPARE(mstrCapitalize(QStringLiteral("zeta")), QStringLiteral("Zeta"));
    // The capital of this letter is two characters, so the result can be longer than the text
    // given.
    QCOMPARE(mstrCapitalize(QString::fromUtf8("ßeta")), QString::fromUtf8("SSeta"));
}

// The separator ends an item rather than standing between two, so whatever follows the last one is
// lost: "a|b" gives only "a".
void TestAmounts::split_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");  // empty: the Empty value
    const QChar nul(u'\0');
    // A NUL written inside the literal would end the C string there, so the rows use | and this
    // swaps it for NUL.
    auto nulList = [nul](const char *s) { return QString::fromLatin1(s).replace(QLatin1Char('|'), nul); };
    QTest::newRow("two items") << nulList("a|b|") << QStringList{"a", "b"};
    QTest::newRow("last without terminator") << nulList("a|b") << QStringList{"a"};
    QTest::newRow("two empty items") << nulList("||") << QStringList{"", ""};
    QTest::newRow("no terminator") << nulList("abc") << QStringList{};
    QTest::newRow("empty") << QString() << QStringList{};
}

void TestAmounts::split()
{
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    const QVariant v = mvntSplitByNul(text);
    if (items.isEmpty()) {
        // With no complete item the result is the Empty value, not a list of length zero.
        QVERIFY(mblnIsEmpty(v));
    } else {
        QCOMPARE(v.toStringList(), items);
    }
    // The same list with another terminator.
    QString semi = text;
    semi.replace(QChar(u'\0'), QLatin1Char(';'));
    // An Empty value turns into an empty list here, so this comparison also holds for the rows
    // without items.
    QCOMPARE(mvntSplit(semi, QLatin1Char(';')).toStringList(), items);
    QCOMPARE(mlstSplit(QStringLiteral("30;60;90;"), QLatin1Char(';')), (QStringList{"30", "60", "90"}));
}

void TestAmounts::hex()
{
    QCOMPARE(mstrToHex(QString()), QString());
    QCOMPARE(mstrToHex(QStringLiteral("A")), QStringLiteral("41"));
    QCOMPARE(mstrToHex(QStringLiteral("a\nb")), QStringLiteral("610A62"));
    // Each character becomes one byte of the code page, where the euro sign is 80, and not its
    // Unicode number 20AC.
    QCOMPARE(mstrToHex(QString::fromUtf8("€è")), QStringLiteral("80E8"));
    // A NUL character is left out of the hex text, which therefore can't restore it.
    QCOMPARE(mstrToHex(QString::fromUtf8("a\0b", 3)), QStringLiteral("6162"));
    QCOMPARE(mstrToHex(QString::fromUtf8("中")), QStringLiteral("3F"));  // not in the code page

    // Holds the characters that must survive the way to hex and back. NUL is left out because it
    // is dropped, and 80 to 9F because the code page gives bytes of that range to other
    // characters, such as the euro sign; the opening words cover some of those.
    const QString strAll = [] {
        QString s = QString::fromUtf8("Pàsswörd €1 “x” ‰ Ÿ");
        for (char16_t c = 1; c < 0x100; ++c)
            if (c < 0x80 || c > 0x9F)
                s += QChar(c);
        return s;
    }();
    const QString strHex = mstrToHex(strAll);
    QCOMPARE(strHex.size() % 2, 0);
    QCOMPARE(mstrFromHex(strHex), strAll);

    QCOMPARE(mstrFromHex(QStringLiteral("414a")), QStringLiteral("AJ"));
    // A pair is read up to its first bad digit: "4G" gives 4, and "G4" below gives 0.
    QCOMPARE(mstrFromHex(QStringLiteral("4G")), QString(QChar(4)));
    QCOMPARE(mstrFromHex(QStringLiteral("G4")), QString(QChar(0)));
    QCOMPARE(mstrFromHex(QStringLiteral("80")), QString::fromUtf8("€"));
    QCOMPARE(mstrFromHex(QStringLiteral("414")), QStringLiteral("A"));  // last single digit dropped
}

// Starts the tests with a QCoreApplication only, so they need no display and must not create
// widgets.
QTEST_GUILESS_MAIN(TestAmounts)
// The 15-digit reading of a sum gives exactly the number that writing it
// out and reading the text back gives, over amounts and over any double.
void TestAmounts::fifteenDigitsWithoutTexts()
{
    // The reference: write the number as text, then read that text.
    auto slow = [](double x) { return mdblFromAmount(mstrFromNumber(x)); };
    // Chosen for the edges: negative zero, the limits of the fixed form at 1e15 and 1e-4, the ends
    // of the double range, infinity and NaN.
    QList<double> values = {0.1 + 0.2, -0.0, 1e15, 999999999999999.5, 123456789012345.67, 0.00001234,
                            1e-5, 1e-4, -1e300, std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed repeats the same series on every run, so a failure can be reproduced.
    QRandomGenerator rnd(20261217);
    for (int i = 0; i < 100000; ++i) {
        // Money: cents summed up to billions, positive and negative.
        values << double(qint64(rnd.bounded(2000000000)) - 1000000000) / 100.0 * (1 + rnd.bounded(1000));
        // Any bit pattern.
        const quint64 bits = rnd.generate64();
        // Copying the bits gives doubles of every size, with infinities, NaNs and denormals among
        // them.
        double any;
        std::memcpy(&any, &bits, sizeof any);
        values << any;
    }
    for (double x : values) {
        const double a = n15(x), b = slow(x);
        // Bits are compared because == would accept 0.0 for -0.0 and reject a NaN against itself.
        if (std::memcmp(&a, &b, sizeof a) != 0)
            QFAIL(qPrintable(QStringLiteral("%1: %2 against %3").arg(x, 0, 'g', 17).arg(a, 0, 'g', 17).arg(b, 0, 'g', 17)));
    }
}

// Amount texts of every plain shape (sign, group points, up to 15 digits and
// more, up to 15 decimals) read to the same double, bit for bit, as the C
// library reads the same number written with a decimal point.
void TestAmounts::plainAmountsReadAsTheCLibraryDoes()
{
    QRandomGenerator rnd(20261218);
    QStringList texts = {QStringLiteral("0"), QStringLiteral("-0"), QStringLiteral("-0,00"),
                         QStringLiteral("999999999999999"), QStringLiteral("9999999999999999"),
                         QStringLiteral("0,000000000000001"), QStringLiteral("1.234.567,891"),
                         QStringLiteral("007"), QStringLiteral(",5"), QStringLiteral("12,")};
    for (int i = 0; i < 50000; ++i) {
        QString t = rnd.bounded(4) == 0 ? QStringLiteral("-") : QString();
        // One to 17 whole digits, so some texts go past the 15 that a double surely holds, even
        // before the decimals.
        const int intDigits = 1 + int(rnd.bounded(17));
        for (int d = 0; d < intDigits; ++d) {
            // Points fall only where groups of three begin, each with an even chance: for seven
            // digits, before the second and the fifth. Partly grouped texts such as "1234.567"
            // thus occur too.
            if (d > 0 && (intDigits - d) % 3 == 0 && rnd.bounded(2) == 0)
                t += QLatin1Char('.');
            t += QLatin1Char(char('0' + rnd.bounded(10)));
        }
        const int decimals = int(rnd.bounded(16));
        // Without decimals, one text in eight still ends with a bare comma.
        if (decimals > 0 || rnd.bounded(8) == 0)
            t += QLatin1Char(',');
        for (int d = 0; d < decimals; ++d)
            t += QLatin1Char(char('0' + rnd.bounded(10)));
        texts << t;
    }
    for (const QString &t : std::as_const(texts)) {
        QByteArray c = t.toLatin1();
        // The points must go first: "1.234,5" becomes "1234,5" and then "1234.5". In the other
        // order the new decimal point would be removed as well.
        c.replace(".", "").replace(",", ".");
        const double want = std::strtod(c.constData(), nullptr);
        const double got = mdblFromAmountText(t);
        // Comparing bits also checks the sign of zero: "-0" must read as negative zero, as strtod
        // does.
        if (std::memcmp(&got, &want, sizeof got) != 0)
            QFAIL(qPrintable(QStringLiteral("%1: %2 against %3").arg(t).arg(got, 0, 'g', 17).arg(want, 0, 'g', 17)));
    }
}

#include "tst_amounts.moc"
