/*
 * Checks the shared helpers for dates, list totals, random numbers and amounts written as text,
 * with a dot for thousands and a comma for decimals. The short date and total checks are
 * data-driven: each _data() function fills the rows that the function of the same name fetches one
 * by one. For the totals, listRows() turns the readable rows into the column layout that DbRows
 * takes. The class keeps no state between tests, and none of them opens a database.
 */
#include "core/sharedroutines.h"
#include "core/variant.h"

#include <QTest>

class TestSharedRoutines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shortDate_data();
    void shortDate();
    void sumTotals_data();
    void sumTotals();
    void sumTotalsWithoutRows();
    void ymdToDmy();
    void random();
    void splitDateText();
    void addAmountToTotal();
};

// An empty text stands for a refused date: parts that are no number, do not fit or form no real
// day, such as 31 April or 29 February 2023. Valid parts are padded, 5 and 3 to 05/03.
void TestSharedRoutines::shortDate_data()
{
    QTest::addColumn<QString>("day");
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QString>("text");
    QTest::newRow("05/03/2024") << "05" << "03" << "2024" << "05/03/2024";
    QTest::newRow("no leading zeros") << "5" << "3" << "2024" << "05/03/2024";
    QTest::newRow("31 April") << "31" << "04" << "2023" << "";
    QTest::newRow("29 Feb leap") << "29" << "2" << "2024" << "29/02/2024";
    QTest::newRow("29 Feb") << "29" << "2" << "2023" << "";
    QTest::newRow("empty day") << "" << "03" << "2024" << "";
    QTest::newRow("letters") << "05" << "mar" << "2024" << "";
    QTest::newRow("month 13") << "05" << "13" << "2024" << "";
    // This year does not fit a 32-bit integer, so the conversion has to fail without wrapping
    // round.
    QTest::newRow("huge year") << "05" << "03" << "99999999999" << "";
}

void TestSharedRoutines::shortDate()
{
    QFETCH(QString, day);
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QString, text);
    QCOMPARE(mstrFormatShortDate(day, month, year), text);
}

namespace {

// Rows of a list: each row is the five amount texts and the marker.
DbRows listRows(const QList<QStringList> &rows)
{
    // Six columns exist even without rows, and a row shorter than six gets NULL in the rest, which
    // is how a test leaves out the marker.
    QList<QList<QVariant>> cols(6);
    for (const QStringList &r : rows)
        for (int c = 0; c < 6; ++c)
            cols[c].append(c < r.size() ? QVariant(r.at(c)) : vntNull());
    return DbRows::fromColumns(cols);
}

} // namespace

void TestSharedRoutines::sumTotals_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QStringList>("totals");
    QTest::newRow("invoice list adds all") << 1
        << QList<QStringList>{{"81,97", "18,03", "100,00", "0", "0", "FATT"},
                              {"24,59", "5,41", "30,00", "0", "0", "FATT"}}
        << QStringList{"106,56", "23,44", "130,00", "0,00", "0,00"};
    QTest::newRow("credit notes add under kind 1") << 1
        << QList<QStringList>{{"0", "0", "30,00", "0", "0", "NOTA"}}
        << QStringList{"0,00", "0,00", "30,00", "0,00", "0,00"};
    // Under kind 2 the marker decides the sign: 81,97 - 24,59 = 57,38 and 100,00 - 30,00 = 70,00.
    QTest::newRow("purchases: credit notes subtract") << 2
        << QList<QStringList>{{"81,97", "18,03", "100,00", "1,5", "16,39", "FATT"},
                              {"24,59", "5,41", "30,00", "0", "4,92", "NOTA"}}
        << QStringList{"57,38", "12,62", "70,00", "1,50", "11,47"};
    // 1.000,00 - 10,00 - 1,00 = 989,00: the lower-case fatt subtracts too, so the marker is
    // compared with regard to case.
    QTest::newRow("kind 2: SCA adds, empty marker subtracts") << 2
        << QList<QStringList>{{"0", "0", "1.000,00", "0", "0", "SCA"},
                              {"0", "0", "10,00", "0", "0"},
                              {"0", "0", "1,00", "0", "0", "fatt"}}
        << QStringList{"0,00", "0,00", "989,00", "0,00", "0,00"};
    QTest::newRow("kind 3 adds all, negative keeps its sign") << 3
        << QList<QStringList>{{"0", "0", "-1.234,5", "0", "0", "PRN"},
                              {"0", "0", "", "abc", "0", "PRN"}}
        << QStringList{"0,00", "0,00", "-1.234,50", "0,00", "0,00"};
    QTest::newRow("many small amounts") << 1
        << QList<QStringList>(1000, QStringList{"0,1", "0", "1.000.000,01", "0", "0", "FATT"})
        << QStringList{"100,00", "0,00", "1.000.000.010,00", "0,00", "0,00"};
    QTest::newRow("no rows") << 1 << QList<QStringList>{}
        << QStringList{"0,00", "0,00", "0,00", "0,00", "0,00"};
}

void TestSharedRoutines::sumTotals()
{
    QFETCH(int, kind);
    QFETCH(QList<QStringList>, rows);
    QFETCH(QStringList, totals);
    QStringList got;
    QVERIFY(mblnSumTotals(kind, listRows(rows), got));
    QCOMPARE(got, totals);
}

void TestSharedRoutines::sumTotalsWithoutRows()
{
    // A DbRows() without columns is refused, unlike the table with columns but no rows above: the
    // result is false and five plain 0 replace the old content.
    QStringList got{"x"};
    QVERIFY(!mblnSumTotals(1, DbRows(), got));
    QCOMPARE(got, QStringList(5, QStringLiteral("0")));
}

void TestSharedRoutines::ymdToDmy()
{
    QCOMPARE(mvntYmdToDmy(QStringLiteral("20240105")), QStringLiteral("05/01/2024"));
    QCOMPARE(mvntYmdToDmy(20231231), QStringLiteral("31/12/2023"));
    QCOMPARE(mvntYmdToDmy(20231231.0), QStringLiteral("31/12/2023"));
    // Without a value only the two separators remain.
    QCOMPARE(mvntYmdToDmy(vntEmpty()), QStringLiteral("//"));
    QCOMPARE(mvntYmdToDmy(vntNull()), QStringLiteral("//"));
}

void TestSharedRoutines::random()
{
    QCOMPARE(mlngRandom(7, 7), 7);
    QCOMPARE(mlngRandom(-3, -3), -3);
    // With three possible values, 2000 draws miss an end with practically no chance, so both
    // limits are shown to be reachable.
    bool seenLow = false, seenHigh = false;
    for (int i = 0; i < 2000; ++i) {
        const int r = mlngRandom(3, 1);
        QVERIFY(r >= 1 && r <= 3);
        seenLow |= r == 1;
        seenHigh |= r == 3;
    }
    QVERIFY(seenLow && seenHigh);
    for (int i = 0; i < 200; ++i) {
        const int r = mlngRandom(999999999, 1000);
        QVERIFY(r >= 1000 && r <= 999999999);
        // The distance between these limits exceeds the range of int. Any result is valid, so the
        // value itself is not compared.
        const int w = mlngRandom(std::numeric_limits<int>::max(), std::numeric_limits<int>::min());
        Q_UNUSED(w);  // the whole 32-bit range fits
    }
}

void TestSharedRoutines::splitDateText()
{
    const struct { const char *text, *day, *month, *year; } cases[] = {
        {"", "", "", ""},
        {"05/03/2025", "05", "03", "2025"},
        {"5/3/25", "5", "3", "25"},
        {"31/12", "31", "12", ""},
        {"7", "7", "", ""},
    };
    for (const auto &c : cases) {
        // Preset so that a part the text lacks must be emptied and not just left alone.
        QString d = "x", m = "x", y = "x";
        SplitDateText(QString::fromLatin1(c.text), d, m, y);
        QCOMPARE(d, QString::fromLatin1(c.day));
        QCOMPARE(m, QString::fromLatin1(c.month));
        QCOMPARE(y, QString::fromLatin1(c.year));
    }
}

void TestSharedRoutines::addAmountToTotal()
{
    // 5.2 + 1000.10 = 1005.3 with the flag true, and 5.2 - 1000.10 = -994.9 with it false; blanks
    // around the text are ignored.
    double total = 5.2;
    AddAmountToTotal(" 1.000,10 ", true, total);
    QCOMPARE(total, 1005.3);
    total = 5.2;
    AddAmountToTotal("1.000,10", false, total);
    QCOMPARE(total, -994.9);
    total = 0;
    AddAmountToTotal("1.234,56", true, total);
    AddAmountToTotal("0,44", true, total);
    QCOMPARE(total, 1235.0);
    AddAmountToTotal("abc", true, total);  // no number: counts as 0
    AddAmountToTotal("", false, total);
    QCOMPARE(total, 1235.0);
    total = 0.1;
    AddAmountToTotal("0,2", true, total);  // rounded at every step
    QCOMPARE(total, 0.3);
}

QTEST_GUILESS_MAIN(TestSharedRoutines)
#include "tst_sharedroutines.moc"
