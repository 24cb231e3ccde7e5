// The kind a number format's code gives a cell and the text a number takes
// under it, as a spreadsheet program shows it: dates, times, elapsed times,
// percentages, booleans and the zeros that pad a whole number.
#include "celltext.h"

#include <QTest>

namespace {

// The table below holds kinds as words, so a failed comparison prints a name instead of a number.
// The switch has no default label, which lets a compiler that warns about unhandled enumerators
// point here when a kind is added.
QString kindName(sheetreader::FormatKind kind)
{
    switch (kind) {
    case sheetreader::FormatKind::None: return QStringLiteral("None");
    case sheetreader::FormatKind::Date: return QStringLiteral("Date");
    case sheetreader::FormatKind::Time: return QStringLiteral("Time");
    case sheetreader::FormatKind::Elapsed: return QStringLiteral("Elapsed");
    case sheetreader::FormatKind::Percent: return QStringLiteral("Percent");
    case sheetreader::FormatKind::Boolean: return QStringLiteral("Boolean");
    }
    // Reached by a value outside the six enumerators. The empty text equals no kind in the table,
    // so such a value fails its row.
    return {};
}

} // namespace

// Qt Test runs a slot ending in _data once, then the slot without the suffix once for each row it
// made. The last slot has no such partner and runs a single time.
class TestCellText : public QObject
{
    Q_OBJECT

private slots:
    void formatKinds_data();
    void formatKinds();
    void shownTexts_data();
    void shownTexts();
    void paddingOfAFormatBuiltByHand();
};

void TestCellText::formatKinds_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("kind");
    // Zero stands for a code that pads nothing, which is why the date, time, percentage and
    // boolean rows carry it too.
    QTest::addColumn<int>("wholeDigits");  // of the first section
    // Dates.
    QTest::newRow("day, month, year") << "dd/mm/yyyy" << "Date" << 0;
    QTest::newRow("month and year") << "mmm-yy" << "Date" << 0;
    QTest::newRow("a month alone") << "mmmm" << "Date" << 0;
    QTest::newRow("with a locale") << "[$-410]d mmmm yyyy" << "Date" << 0;
    QTest::newRow("a date and its time") << "dd/mm/yyyy hh:mm" << "Date" << 0;
    // The first mm follows the hours and means minutes; the second follows a day and means a
    // month. One month is enough to make the whole code a date.
    QTest::newRow("the second m after a day") << "hh:mm dd/mm" << "Date" << 0;
    // An m counts as minutes after an hour or before seconds. Here it stands before the hour, so
    // it stays a month.
    QTest::newRow("a month before the hours") << "mm h" << "Date" << 0;
    QTest::newRow("a month beside AM/PM") << "m AM/PM" << "Date" << 0;
    // The eras of Excel's Japanese locale.
    QTest::newRow("era year") << "[$-411]e" << "Date" << 0;
    // A lone e makes a date here, while the E of 0.00E+00 further down is an exponent and leaves
    // the kind at None.
    QTest::newRow("era year of two digits") << "[$-411]ee" << "Date" << 0;
    QTest::newRow("era's letter") << "[$-411]g" << "Date" << 0;
    QTest::newRow("era's first character") << "[$-411]gg" << "Date" << 0;
    QTest::newRow("era's name") << "[$-411]ggg" << "Date" << 0;
    QTest::newRow("era, year, month, day in kanji") << "[$-411]ggge\"年\"m\"月\"d\"日\"" << "Date" << 0;
    QTest::newRow("by the locale's name") << "[$-ja-JP]ge.m.d" << "Date" << 0;
    QTest::newRow("upper case") << "[$-411]GGGE" << "Date" << 0;
    // Times.
    QTest::newRow("hours and minutes") << "h:mm" << "Time" << 0;
    // No hour comes first: it is the seconds after mm that make it minutes.
    QTest::newRow("minutes and seconds") << "mm:ss" << "Time" << 0;
    // The escaped h is a literal, and the mm after it is still minutes because the search for the
    // hour looks past literals.
    QTest::newRow("minutes past a literal h") << "hh\\hmm" << "Time" << 0;
    QTest::newRow("minutes before a quoted word and seconds") << "m\"min\"ss" << "Time" << 0;
    QTest::newRow("AM/PM alone") << "AM/PM" << "Time" << 0;
    // The M inside the marker is no month, and the locale in brackets does not change that.
    QTest::newRow("AM/PM with a locale") << "[$-409]AM/PM" << "Time" << 0;
    QTest::newRow("am/pm in lower case") << "am/pm" << "Time" << 0;
    QTest::newRow("A/P alone") << "A/P" << "Time" << 0;
    QTest::newRow("hours and AM/PM") << "h AM/PM" << "Time" << 0;
    QTest::newRow("hours, minutes and A/P") << "h:mm A/P" << "Time" << 0;
    QTest::newRow("hours, minutes, seconds and AM/PM") << "[$-410]hh:mm:ss AM/PM" << "Time" << 0;
    // Elapsed times.
    QTest::newRow("elapsed hours") << "[h]:mm" << "Elapsed" << 0;
    // Brackets alone do not mean elapsed time: [h], [mm] and [ss] do, whereas a locale or a colour
    // in brackets does not.
    QTest::newRow("elapsed minutes") << "[mm]:ss" << "Elapsed" << 0;
    QTest::newRow("elapsed seconds") << "[ss]" << "Elapsed" << 0;
    // Percentages and booleans.
    QTest::newRow("a percentage") << "0%" << "Percent" << 0;
    // Two zeros, yet no padding: the whole digits are kept for codes of kind None.
    QTest::newRow("a percentage padded") << "00%" << "Percent" << 0;
    QTest::newRow("a boolean") << "\"TRUE\";\"TRUE\";\"FALSE\"" << "Boolean" << 0;
    // Numbers: the letters of General, an exponent and literals are no dates.
    QTest::newRow("General") << "General" << "None" << 0;
    QTest::newRow("GENERAL with a locale") << "[$-409]GENERAL" << "None" << 0;
    QTest::newRow("an exponent") << "0.00E+00" << "None" << 0;
    QTest::newRow("a small exponent") << "##0.0e-0" << "None" << 0;
    QTest::newRow("a quoted d") << "\"d\"0" << "None" << 0;
    QTest::newRow("a per cent sign in quotes") << "0\"%\"" << "None" << 0;
    QTest::newRow("a colour") << "[Red]0" << "None" << 0;
    // The bracket holds a currency sign and a locale, neither of which is a date letter; the
    // thousands separator and the decimals keep the padding at 0.
    QTest::newRow("a currency amount") << "#,##0.00\\ [$\u20AC-410]" << "None" << 0;
    // The zeros that pad a whole number.
    QTest::newRow("a postcode (Italian Excel's CAP)") << "00000" << "None" << 5;
    QTest::newRow("a VAT number") << "00000000000" << "None" << 11;
    QTest::newRow("three digits") << "000" << "None" << 3;
    // A number already shows at least one digit, so one zero is reported as 0 and not as 1.
    QTest::newRow("a zero alone pads nothing") << "0" << "None" << 0;
    QTest::newRow("a placeholder and a zero") << "#0" << "None" << 0;
    // Zeros are counted and # is not, because # shows nothing where a digit is absent: three, not
    // five.
    QTest::newRow("placeholders and zeros") << "##000" << "None" << 3;
    QTest::newRow("decimals") << "00.00" << "None" << 0;
    QTest::newRow("thousands") << "#,##0" << "None" << 0;
    // A comma rules out the padding altogether, however many zeros stand around it.
    QTest::newRow("thousands of zeros") << "000,000" << "None" << 0;
    QTest::newRow("scaled by a thousand") << "00000," << "None" << 0;
    QTest::newRow("a fraction") << "00/00" << "None" << 0;
    QTest::newRow("an exponent of zeros") << "00E+00" << "None" << 0;
    QTest::newRow("text") << "@" << "None" << 0;
    // The zeros on both sides of a literal add up, 3 + 3 = 6.
    QTest::newRow("a literal between the digits") << "000-000" << "None" << 6;
    QTest::newRow("an escaped literal between them") << "000\\-000" << "None" << 6;
    QTest::newRow("a word after them") << "00000 \"pz\"" << "None" << 5;
    QTest::newRow("a quoted zero is a literal") << "\"0\"0" << "None" << 0;
    QTest::newRow("an escaped zero is a literal") << "\\0" << "None" << 0;
    QTest::newRow("a section for the negatives") << "00000;-00000" << "None" << 5;
    // The digits inside the condition are not counted, and neither are the nine zeros of the
    // second section.
    QTest::newRow("a condition") << "[<=99999]00000;00000-0000" << "None" << 5;
    QTest::newRow("a section of text") << "00000;-00000;0;@" << "None" << 5;
    QTest::newRow("a colour before the zeros") << "[Blue]00000" << "None" << 5;
}

// The kind of a format's code and the digits its first section pads to.
void TestCellText::formatKinds()
{
    QFETCH(QString, code);
    QFETCH(QString, kind);
    QFETCH(int, wholeDigits);
    const std::string text = code.toStdString();
    // The kind is asked for in two ways, directly and through the whole format, and both must give
    // the same answer.
    QCOMPARE(kindName(sheetreader::formatKindOfCode(text)), kind);
    const sheetreader::CellFormat format = sheetreader::cellFormatOfCode(text);
    QCOMPARE(kindName(format.kind), kind);
    QCOMPARE(format.wholeDigits, wholeDigits);
}

void TestCellText::shownTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("a Roman postcode") << "00000" << 184.0 << "00184";
    QTest::newRow("a postcode of five digits") << "00000" << 20121.0 << "20121";
    QTest::newRow("a VAT number") << "00000000000" << 1234567890.0 << "01234567890";
    QTest::newRow("seven in three digits") << "000" << 7.0 << "007";
    // The sign takes no place among the digits: 184 becomes 00184 and the minus goes in front.
    QTest::newRow("a negative number") << "00000" << -184.0 << "-00184";
    QTest::newRow("zero") << "00000" << 0.0 << "00000";
    QTest::newRow("more digits than the zeros") << "000" << 123456.0 << "123456";
    // The import keeps a number as it is held: its decimals are not rounded
    // away to the format's whole digits (Excel shows 00185), nor padded.
    QTest::newRow("decimals under whole digits") << "00000" << 184.6 << "184,6";
    QTest::newRow("decimals under decimals") << "00.00" << 5.0 << "5";
    QTest::newRow("a zero alone") << "0" << 184.0 << "184";
    // 1e20 is exact as a double and has 21 digits. They must be written out in full, not as an
    // exponent.
    QTest::newRow("a number past fifteen digits") << "00000" << 1e20 << "100000000000000000000";
    QTest::newRow("a literal between the digits") << "000-000" << 12345.0 << "012345";
    QTest::newRow("a quoted zero") << "\"0\"0" << 184.0 << "184";
    // Each number by the section that shows it.
    QTest::newRow("negatives of their own zeros") << "00000;-00000" << -184.0 << "-00184";
    // The second section has a single zero, so nothing is padded; its own minus and the number's
    // must give one sign, not two.
    QTest::newRow("negatives without zeros") << "00000;-0" << -184.0 << "-184";
    QTest::newRow("the positives of that format") << "00000;-0" << 184.0 << "00184";
    QTest::newRow("zero under the first of two") << "00000;-0" << 0.0 << "00000";
    // The third section holds just a literal, but the cell gives the number 0, not the dash.
    QTest::newRow("zero of a section of its own") << "00000;-00000;\"-\"" << 0.0 << "0";
    QTest::newRow("within the condition") << "[<=99999]00000;00000-0000" << 184.0 << "00184";
    // 12345678 is above 99999 and goes to the second section. Its 5 + 4 zeros pad eight digits to
    // nine, and the hyphen is left out.
    QTest::newRow("beyond it") << "[<=99999]00000;00000-0000" << 12345678.0 << "012345678";
    // 7 fails >999 and meets >=0, so the three zeros apply; -7 in the next row fails both and
    // falls to the last section.
    QTest::newRow("a condition on the second section") << "[>999]0;[>=0]000;0" << 7.0 << "007";
    QTest::newRow("the rest of two conditions") << "[>999]0;[>=0]000;0" << -7.0 << "-7";
    QTest::newRow("a bound with decimals") << "[>=99.5]00000;0" << 100.0 << "00100";
    // A bound cut to 99 would let 99 in and give 00099.
    QTest::newRow("below it") << "[>=99.5]00000;0" << 99.0 << "99";
    // Dates and times by the kind.
    QTest::newRow("a Japanese era's date") << "[$-411]ge.m.d" << 42095.0 << "01/04/2015";
    // The code decides the kind, not the layout: serial 42095 is 1 April 2015, shown as day, month
    // and year without its era.
    QTest::newRow("its era's name and year") << "[$-411]ggge\"年\"" << 42095.0 << "01/04/2015";
    QTest::newRow("AM/PM alone") << "AM/PM" << 0.75 << "18:00";
    // Kind Time drops the whole days, 45721, and shows 0.75 of a day, 18:00.
    QTest::newRow("a date's time of day under AM/PM") << "[$-409]AM/PM" << 45721.75 << "18:00";
    QTest::newRow("under A/P") << "h:mm A/P" << 0.5625 << "13:30";
    // Kind Date shows the day, and adds the time because the value has a fraction; the whole
    // serials above show no time.
    QTest::newRow("a month beside AM/PM") << "mm AM/PM" << 45721.75 << "05/03/2025 18:00";
    QTest::newRow("General") << "General" << 42095.0 << "42095";
}

// The text a number takes under a format's code.
void TestCellText::shownTexts()
{
    QFETCH(QString, code);
    QFETCH(double, value);
    QFETCH(QString, text);
    const sheetreader::CellFormat format = sheetreader::cellFormatOfCode(code.toStdString());
    QCOMPARE(QString::fromStdString(sheetreader::shownText(value, format, false)), text);
}

// A format given by its digits alone, as an .ods number style's least
// whole digits give it, pads every whole number; the digits are bounded as
// a format's code bounds them, whatever a file declares.
void TestCellText::paddingOfAFormatBuiltByHand()
{
    // No code means no sections to choose from, so wholeDigits alone decides, for negative numbers
    // as well.
    sheetreader::CellFormat format;
    format.wholeDigits = 5;
    QCOMPARE(QString::fromStdString(sheetreader::shownText(184, format, false)), QStringLiteral("00184"));
    QCOMPARE(QString::fromStdString(sheetreader::shownText(-184, format, false)), QStringLiteral("-00184"));
    QCOMPARE(QString::fromStdString(sheetreader::shownText(184.5, format, false)), QStringLiteral("184,5"));
    QCOMPARE(QString::fromStdString(sheetreader::paddedNumberText(7, 3)), QStringLiteral("007"));
    // The request is cut to 255 characters, 254 zeros and the 7. Unbounded, a declared width could
    // ask for two billion.
    const std::string huge = sheetreader::paddedNumberText(7, 2000000000);
    QCOMPARE(huge.size(), std::size_t(255));
    QCOMPARE(huge.back(), '7');
}

QTEST_GUILESS_MAIN(TestCellText)
#include "tst_celltext.moc"
