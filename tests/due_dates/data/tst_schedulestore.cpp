// The due-date schedule's reads, rules and single-instalment changes.
#include "core/db.h"
#include "core/sharedroutines.h"
#include "due_dates/data/schedulestore.h"
#include "testharness.h"
#include "../duedatesfixture.h"

#include <QTest>

using namespace duefixture;

namespace {

// The listed codes of a load.
QList<qint64> listed(int eTipo, int lngPeriodo, int intPaid)
{
    // The kind is 1 for sales and 2 for purchases. The codes come back in the order of the read,
    // so callers check sorting too.
    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    readDueSchedule(conn, eTipo, {kYear, lngPeriodo, intPaid}, rows, err);
    mCloseDb(conn);
    return mFirstColumn(rows);
}

// The cells of every listed row, the code (column 0) left out, as the
// window reads them (texts); the read of values gives the same.
QList<QStringList> scheduleCells(int eTipo, const DueScheduleFilter &filter)
{
    // Reads the same selection twice, as values and as texts, and returns the text cells if both
    // agree. A disagreement comes back as a single row holding a message, which no expected list
    // matches, so the caller's QCOMPARE fails and prints the reason.
    DbConn conn = mOpenConn();
    DbRows rows;
    DbTexts texts;
    DbError err;
    readDueSchedule(conn, eTipo, filter, rows, err);
    readDueScheduleTexts(conn, eTipo, filter, texts, err);
    mCloseDb(conn);
    // The rows are worked on in this list while texts keeps the fields as read. The style checks
    // below need those raw fields after the cells have been built.
    QList<QStringList> out = mlstTextRows(texts);
    // Shared by all rows on purpose: a date remembered from one row must not leak into a later row
    // that has none.
    DueTextsMemo memo;
    // A day in the middle of the tested year, so that 3/1/2030 counts as reached and 31/12/2030
    // does not.
    const QDate today(2030, 6, 1);
    for (int r = 0; r < out.size(); ++r) {
        dueScheduleTextCells(out[r], memo);
        // The row count is tested first, which keeps dueScheduleCells from being asked for a row
        // the value read lacks.
        if (r >= rows.rowCount() || dueScheduleCells(rows, r) != out.at(r))
            return {{QStringLiteral("the two reads differ at row %1").arg(r)}};
        // A load styles its rows from the texts as read, as from the cells.
        QString d, m, y;
        SplitDateText(out.at(r).at(2), d, m, y);
        // Column 11 tells whether a part of the date is missing. A NULL and an empty text look
        // alike in the text fields, so the flag has to be passed on separately.
        const bool blnNullPart = (texts.utf8(r, 11) == "1" || texts.utf8(r, 11) == "3");
        // Two styles are compared: paid, from the raw flag against the "*" of the cell, and
        // reached, from the raw parts against the date split out of the finished cell.
        if (mblnFlagText(texts.utf8(r, 7)) != (out.at(r).at(7) == QLatin1String("*"))
            || mblnDueTextsReached(blnNullPart, texts.utf8(r, 2), texts.utf8(r, 8), texts.utf8(r, 9), today)
                   != mblnDueReached(d, m, y, today))
            return {{QStringLiteral("the style from the texts differs at row %1").arg(r)}};
        // Removed last, because the comparison with dueScheduleCells includes the code, while the
        // expected lists cannot know it.
        out[r].removeFirst();
    }
    // The loop runs over the text rows, so surplus rows in the value read are noticed here.
    if (out.size() != rows.rowCount())
        return {{QStringLiteral("the two reads differ in rows")}};
    return out;
}

} // namespace

// Covers the reads, the three changes of a single instalment, and the pure functions for typed
// amounts, sort keys and reached dates.
class TestScheduleStore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // Must exist before mBuildFixture, which writes through TestEnv. Both are renewed for each
        // data row, so codes from an earlier row are not reused.
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
    }
    void cleanup() { m_env.reset(); }

    void loadsByPeriodAndPaidState_data();
    void loadsByPeriodAndPaidState();
    void cellsOfSalesAndPurchases();
    void cellsOfUnusualRows();
    void changesWriteOneRowAndReportAMissingOne();
    void typedAmounts_data();
    void typedAmounts();
    void sortKeys();
    void reached();

private:
    std::unique_ptr<TestEnv> m_env;
    Fixture m_f;
};

// Runs before init, so the expected instalments are given by name. In the column "paid", 0 is
// unpaid, 1 paid and 2 both; period 0 is the whole year.
void TestScheduleStore::loadsByPeriodAndPaidState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("period");
    QTest::addColumn<int>("paid");
    QTest::addColumn<QString>("expected");  // names of the fixture's codes, in order
    // March stored "03" and "3" alike; the next year's instalments never; the
    // 2024 invoice's 2025 instalment in January; the order by month and day.
    QTest::newRow("sales March unpaid") << 1 << 3 << 0 << "today,tomorrow";
    QTest::newRow("sales March paid") << 1 << 3 << 1 << "paidYesterday";
    QTest::newRow("sales March both") << 1 << 3 << 2 << "paidYesterday,today,tomorrow";
    // Selection goes by the due year, not the invoice's: january comes from a 2024 invoice and is
    // listed, next1 and next2 come from a 2025 invoice and are not. The order numbers run 120,
    // 314, 315, 316, 416.
    QTest::newRow("sales all both") << 1 << 0 << 2 << "january,paidYesterday,today,tomorrow,april";
    QTest::newRow("sales empty month") << 1 << 7 << 2 << "";
    // The unregistered purchase instalment is never listed.
    QTest::newRow("purchases March unpaid") << 2 << 3 << 0 << "buyMarch";
    QTest::newRow("purchases all both") << 2 << 0 << 2 << "buyMarch,buyMay";
    // The payment state applies to purchases as well: buyMay is the one paid instalment with a
    // registration.
    QTest::newRow("purchases all paid") << 2 << 0 << 1 << "buyMay";
}

void TestScheduleStore::loadsByPeriodAndPaidState()
{
    QFETCH(int, kind);
    QFETCH(int, period);
    QFETCH(int, paid);
    QFETCH(QString, expected);
    const QList<qint64> want = mCodesOf(m_f, expected);
    QCOMPARE(listed(kind, period, paid), want);
}

void TestScheduleStore::cellsOfSalesAndPurchases()
{
    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    QVERIFY(readDueSchedule(conn, 1, {kYear, 3, 1}, rows, err));
    // The sixth cell is the supplier's document, which a sale does not have, so it stays empty.
    // The second is the order number, 3 * 100 + 14.
    QCOMPARE(dueScheduleCells(rows, 0),
             (QStringList{QString::number(m_f.paidYesterday), "314", "14/3/2025", "Bianchi", "12/2025", "", "900,00",
                          "*"}));
    QVERIFY(readDueSchedule(conn, 2, {kYear, 3, 0}, rows, err));
    // "5/2025" is the protocol with its year. The document cell joins number and date of the "AC"
    // registration with the same protocol.
    QCOMPARE(dueScheduleCells(rows, 0),
             (QStringList{QString::number(m_f.buyMarch), "310", "10/03/2025", "FORNITORE UNO", "5/2025",
                          "F-77 - 01/03/2025", "300,00", ""}));
    // A NULL part empties its joined cell only.
    TestEnv::exec("UPDATE tb_prima_nota_main SET A_RegDocGiorno = NULL");
    TestEnv::exec("UPDATE tb_scadenze_acquisti SET A_ScaGiorno = NULL WHERE I_CodScadenza = ?", {m_f.buyMarch});
    // The instalment is still found without its day, because the filter looks at month and year.
    QVERIFY(readDueSchedule(conn, 2, {kYear, 3, 0}, rows, err));
    const QStringList cells = dueScheduleCells(rows, 0);
    QCOMPARE(cells.at(2), QString());
    QCOMPARE(cells.at(5), QString());
    QCOMPARE(cells.at(4), QStringLiteral("5/2025"));
    mCloseDb(conn);
}

// Instalments whose stored values are out of the ordinary: a missing (NULL)
// part empties its joined cell, an empty part stays in it, amounts and flags
// show as stored.
void TestScheduleStore::cellsOfUnusualRows()
{
    // The due year is fixed at 2030, apart from the fixture's data. These sales have no invoice
    // row and are listed all the same.
    const auto sale = [](const QVariantList &values) {
        TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, "
                                     "A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, N_ScaAnno) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 2030)"),
                      values);
    };
    const QVariant null = vntNull();
    sale({1, 2030, null, "07", "Alfa", "0,00", null, 1});
    // An empty day is not a missing one: the date keeps its slashes and becomes "/07/2030".
    sale({2, 2030, "", "07", "Beta", "-150,00", -1, 2});
    sale({null, 2030, "05", null, null, null, 1, 3});
    // The missing invoice year empties the whole number cell, so "A1" is not shown either.
    sale({"A1", null, "05", "", "Gamma", "1.234,56", 0, 4});
    // A flag of 0.4 counts as unpaid, while 0.6 and -0.5 further down count as paid.
    sale({"B2", 2030.3000000000002, "5", "7", "", "", 0.4, 5});
    sale({7, 2030, "31", "12", "Delta", "12,00", 2.5, 6});
    // Without an order number the row sorts first, ahead of number 1, although it is inserted
    // seventh.
    sale({8, 2030, "1", "1", "Epsilon", "-0,01", "", null});
    sale({9, 2030, "2", "1", "Eta", "0", 0.6, 7});
    sale({10, 2030, "3", "1", "Theta", "0", -0.5, 8});
    // The same date again, after a row without one.
    sale({11, 2030, "31", "12", "Delta", "12,00", 0, 9});
    sale({12, 2030, null, "12", "Delta", "12,00", 0, 10});
    // After the row without a day, the full date must be back: neither the empty cell nor a stale
    // date may stick in the memo.
    sale({13, 2030, "31", "12", "Delta", "12,00", 0, 11});
    QCOMPARE(scheduleCells(1, {2030, 0, 2}),
             (QList<QStringList>{{"", "1/1/2030", "Epsilon", "8/2030", "", "-0,01", ""},
                                 {"1", "", "Alfa", "1/2030", "", "0,00", ""},
                                 {"2", "/07/2030", "Beta", "2/2030", "", "-150,00", "*"},
                                 {"3", "", "", "", "", "", "*"},
                                 {"4", "05//2030", "Gamma", "", "", "1.234,56", ""},
                                 {"5", "5/7/2030", "", "B2/2030.3000000000002", "", "", ""},
                                 {"6", "31/12/2030", "Delta", "7/2030", "", "12,00", "*"},
                                 {"7", "2/1/2030", "Eta", "9/2030", "", "0", "*"},
                                 {"8", "3/1/2030", "Theta", "10/2030", "", "0", "*"},
                                 {"9", "31/12/2030", "Delta", "11/2030", "", "12,00", ""},
                                 {"10", "", "Delta", "12/2030", "", "12,00", ""},
                                 {"11", "31/12/2030", "Delta", "13/2030", "", "12,00", ""}}));

    // A purchase: its month missing, the supplier's document number empty.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (N_RegAnno, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, "
                  "A_RegDocMese, A_RegDocAnno, A_RegCausaleContMovimento) VALUES (2030, 9, '', '01', '03', '2030', "
                  "'AC')");
    // The registration above has the same protocol and year; a purchase without one would not be
    // listed. The missing month empties the date, while the empty document number leaves " - "
    // before its date.
    TestEnv::exec("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                  "A_ScaFornitore, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine) "
                  "VALUES (9, 2030, '10', NULL, 2030, 'Zeta', '-1,00', -1, 310)");
    QCOMPARE(scheduleCells(2, {2030, 0, 2}),
             (QList<QStringList>{{"310", "", "Zeta", "9/2030", " - 01/03/2030", "-1,00", "*"}}));
}

void TestScheduleStore::changesWriteOneRowAndReportAMissingOne()
{
    DbConn conn = mOpenConn();
    const QString code = QString::number(m_f.today);
    QVERIFY(setDuePaid(conn, 1, code, true).ok());
    QCOMPARE(mlstFirstRow("SELECT B_ScaPagata FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.today}),
             QStringList{"-1"});
    QVERIFY(setDuePaid(conn, 1, code, false).ok());
    QCOMPARE(mlstFirstRow("SELECT B_ScaPagata FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.today}),
             QStringList{"0"});

    // The parts are stored as two-digit texts and the order number is renewed with them: 5 * 100 +
    // 7 = 507. With the old 315 the instalment would keep its place in March.
    QVERIFY(renewDueDate(conn, 1, code, 7, 5, 2025).ok());
    QCOMPARE(mlstFirstRow("SELECT A_ScaGiorno, A_ScaMese, N_ScaAnno, N_ScaOrdine FROM tb_scadenze "
                          "WHERE I_CodScadenza = ?",
                          {m_f.today}),
             (QStringList{"07", "05", "2025", "507"}));
    QCOMPARE(mstrDueDateText(7, 5, 2025), QStringLiteral("07/05/2025"));

    // The amount is stored as the text given, with its point and comma.
    QVERIFY(setDueAmount(conn, 2, QString::number(m_f.buyMarch), "1.234,50").ok());
    QCOMPARE(mlstFirstRow("SELECT A_ScaImportoTot FROM tb_scadenze_acquisti WHERE I_CodScadenza = ?",
                          {m_f.buyMarch}),
             QStringList{"1.234,50"});
    // The other table is untouched by a sales change of the same code.
    const QString before = mstrRowsOf("SELECT * FROM tb_scadenze_acquisti ORDER BY I_CodScadenza");

    // An instalment deleted meanwhile: nothing written, reported as missing.
    TestEnv::exec("DELETE FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.tomorrow});
    const QString gone = QString::number(m_f.tomorrow);
    // All three changes must report the missing row, since an update that matches nothing is no
    // error to the database.
    QCOMPARE(setDuePaid(conn, 1, gone, true).status, StoreResult::Status::NotFound);
    QCOMPARE(renewDueDate(conn, 1, gone, 1, 4, 2025).status, StoreResult::Status::NotFound);
    QCOMPARE(setDueAmount(conn, 1, gone, "1,00").status, StoreResult::Status::NotFound);
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_scadenze_acquisti ORDER BY I_CodScadenza"), before);

    // A statement the data file refuses.
    mFailUpdatesOf(m_f.today);
    // The row still exists, so this failure comes from the trigger and differs from NotFound: the
    // database error travels in the result.
    const StoreResult failed = setDuePaid(conn, 1, code, true);
    QVERIFY(failed.failed());
    QVERIFY(failed.error.failed());
    mCloseDb(conn);
}

// Points are dropped as thousands separators, wherever they stand, so "12.5" becomes 125,00. For
// the refused texts the last column is a filler that is not compared.
void TestScheduleStore::typedAmounts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("numeric");
    QTest::addColumn<QString>("stored");
    QTest::newRow("comma") << "1234,5" << true << "1.234,50";
    QTest::newRow("points and comma") << "1.234,5" << true << "1.234,50";
    QTest::newRow("point dropped") << "12.5" << true << "125,00";
    QTest::newRow("negative") << "-10" << true << "-10,00";
    QTest::newRow("third decimal half") << "0,005" << true << "0,01";
    QTest::newRow("blanks around") << " 7 " << true << "7,00";
    QTest::newRow("letters") << "abc" << false << "";
    QTest::newRow("two commas") << "1,2,3" << false << "";
    QTest::newRow("sign alone") << "-" << false << "";
}

void TestScheduleStore::typedAmounts()
{
    QFETCH(QString, typed);
    QFETCH(bool, numeric);
    QFETCH(QString, stored);
    QString out;
    QCOMPARE(mblnNormaliseDueAmount(typed, out), numeric);
    // Both functions must accept the same texts, or a value passed by one check would be refused
    // by the other.
    QCOMPARE(mblnIsItalianNumber(typed), numeric);
    if (numeric)
        QCOMPARE(out, stored);
}

void TestScheduleStore::sortKeys()
{
    // Year first, then the number: 7/2024 < 12/2024 < 1/2025.
    QVERIFY(mlngNumberYearKey("7/2024") < mlngNumberYearKey("12/2024"));
    // The year outweighs the number: 12 is greater than 1, but 2024 comes before 2025.
    QVERIFY(mlngNumberYearKey("12/2024") < mlngNumberYearKey("1/2025"));
    QCOMPARE(mlngNumberYearKey("12/2024"), mlngNumberYearKey("12/2024"));
    // A text without a slash gets key 0 instead of an error, so odd cells can still be sorted.
    QCOMPARE(mlngNumberYearKey("no slash"), 0);
    // Amounts as numbers, not as texts.
    QVERIFY(mdblAmountKey("900,00") < mdblAmountKey("1.200,00"));
    // Compared as texts, "980,50" would come after "1.250,00", because "9" follows "1".
    QVERIFY(mdblAmountKey("980,50") < mdblAmountKey("1.250,00"));
}

void TestScheduleStore::reached()
{
    const QDate today(2025, 3, 15);
    // The due day itself already counts as reached.
    QVERIFY(mblnDueReached("15", "03", "2025", today));
    QVERIFY(mblnDueReached("14", "3", "2025", today));
    QVERIFY(!mblnDueReached("16", "03", "2025", today));
    QVERIFY(!mblnDueReached("", "", "", today));
    // 31 February is no date, so it is not reached, although February is past. The empty parts
    // above are treated alike.
    QVERIFY(!mblnDueReached("31", "02", "2025", today));
}

QTEST_GUILESS_MAIN(TestScheduleStore)
#include "tst_schedulestore.moc"
