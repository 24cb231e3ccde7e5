// The bank receipts: the list's selection by month, presented state and own
// bank; the own banks; the presented flag written all or nothing; the own
// bank assigned in one transaction; the sheet's selection and texts.
#include "core/amounts.h"
#include "core/db.h"
#include "core/sharedroutines.h"
#include "due_dates/data/ribastore.h"
#include "testharness.h"
#include "../duedatesfixture.h"

#include <QTest>

using namespace duefixture;

namespace {

// Opens and closes its own connection, so a data row leaves nothing open for the next. The result
// keeps the order of the read, which makes the comparison in listByFilters check sorting as well
// as selection.
QList<qint64> listed(int intMese, int intTipo, qint64 lngBank)
{
    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    readRibaList(conn, {kYear, intMese, intTipo, lngBank}, rows, err);
    mCloseDb(conn);
    return mFirstColumn(rows);
}

// A snapshot of the whole table in code order. Comparing two of them shows a changed flag on any
// receipt, not just on those passed to the call under test, and a deleted row too.
QString presentedFlags() { return mstrRowsOf("SELECT I_CodScadenza, B_ScaRiBaPresentata FROM tb_scadenze ORDER BY 1"); }

} // namespace

// Checks the receipt store against a database rebuilt before each test, so a test may delete rows
// or add failing triggers without undoing them.
class TestRibaStore : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The environment comes first, because mBuildFixture inserts its rows through TestEnv. Qt
        // Test runs init before each data row as well, so the codes in m_f belong to the current
        // database.
        m_env = std::make_unique<TestEnv>();
        m_f = mBuildFixture();
    }
    void cleanup() { m_env.reset(); }

    void listByFilters_data();
    void listByFilters();
    void listCellsAndOwnBanks();
    void listCellsOfUnusualRows();
    void presentedAllOrNothing();
    void presentedManyCodesInChunks();
    void ownBankAssignedInOneTransaction();
    void sheetSelectionAndTexts();

private:
    std::unique_ptr<TestEnv> m_env;
    Fixture m_f;
};

// Qt Test calls this before init, when m_f holds no codes yet. The rows therefore carry names,
// which listByFilters turns into codes once the fixture exists.
void TestRibaStore::listByFilters_data()
{
    QTest::addColumn<int>("mese");
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("bank");
    QTest::addColumn<QString>("expected");
    // The December invoice's 2026 receipts after the 2025 ones; the 2024
    // invoice's never; "RD" never; invoice month "3" and "03" alike.
    QTest::newRow("all both any") << 0 << 2 << "" << "paidYesterday,today,tomorrow,next1,next2";
    // The second number selects the state: 0 not presented, 1 presented, 2 both. Month 0 takes the
    // whole year.
    QTest::newRow("all not presented") << 0 << 0 << "" << "today,tomorrow,next1,next2";
    QTest::newRow("March presented") << 3 << 1 << "" << "paidYesterday";
    QTest::newRow("March both") << 3 << 2 << "" << "paidYesterday,today,tomorrow";
    QTest::newRow("March both Beta") << 3 << 2 << "beta" << "tomorrow";
    QTest::newRow("presented Beta") << 0 << 1 << "beta" << "";
    // The month is that of the invoice, not of the due date: invoice 40/2025 is of December, and
    // its receipts fall due on 31/01/2026 and 28/02/2026.
    QTest::newRow("December") << 12 << 2 << "" << "next1,next2";
    // The year is the invoice's too. Invoice 3/2024 has a receipt due on 20/01/2025, yet it stays
    // out of the 2025 list.
    QTest::newRow("November (2024 invoice)") << 11 << 2 << "" << "";
}

void TestRibaStore::listByFilters()
{
    QFETCH(int, mese);
    QFETCH(int, tipo);
    QFETCH(QString, bank);
    QFETCH(QString, expected);
    const QList<qint64> want = mCodesOf(m_f, expected);
    // Bank code 0 means no filter by bank, so receipts with and without a bank are listed.
    QCOMPARE(listed(mese, tipo, bank == "beta" ? m_f.banks.beta : 0), want);
}

void TestRibaStore::listCellsAndOwnBanks()
{
    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    QVERIFY(readRibaList(conn, {kYear, 3, 2, 0}, rows, err));
    // The cell "314" is the stored order number, month * 100 + day = 3 * 100 + 14. The date shows
    // "3" and not "03" because the parts are joined as stored.
    QCOMPARE(ribaListCells(rows, 0), (QStringList{QString::number(m_f.paidYesterday), "2025", "314", "14/3/2025",
                                                  "Bianchi", "12/2025", "900,00", "*", "Banca Alfa - Ag. Centro"}));
    QCOMPARE(ribaListCells(rows, 1).at(8), QString());          // no bank
    QCOMPARE(ribaListCells(rows, 2).at(8), QStringLiteral("Banca Beta"));  // blank agency

    QVERIFY(readOwnBanks(conn, rows, err));
    // Banca Gamma is stored as not own, so two of the three banks remain.
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(mstrOwnBankText(rows.text(1, 0), rows.text(2, 0)), QStringLiteral("Banca Alfa - Ag. Centro"));
    QCOMPARE(mstrOwnBankText(rows.text(1, 1), rows.text(2, 1)), QStringLiteral("Banca Beta"));
    mCloseDb(conn);
}

// Receipts whose stored values are out of the ordinary: a missing (NULL)
// part empties its joined cell, an empty part stays in it, amounts and flags
// show as stored.
void TestRibaStore::listCellsOfUnusualRows()
{
    // The list takes its month and year from the invoice, so the receipts below need these two.
    // Year 2030 keeps the fixture's own receipts out of the result.
    addInvoice(1, 2030, "01", "07", "Alfa");
    addInvoice(2, 2030, "02", "07", "Beta");
    const auto receipt = [](const QVariantList &values) {
        TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, N_ScaAnno, A_ScaGiorno, "
                                     "A_ScaMese, A_ScaCliente, A_ScaImportoTot, B_ScaRiBaPresentata, N_ScaOrdine, "
                                     "I_CodBanca, A_CodTipoPagamento) VALUES (?, 2030, ?, ?, ?, ?, ?, ?, ?, ?, 'RIBA')"),
                      values);
    };
    const QVariant null = vntNull();
    // The missing due year empties the date cell although day and month are there, and a NULL flag
    // shows as not presented.
    receipt({1, null, "10", "07", "Alfa", "0,00", null, 1, m_f.banks.alfa});
    receipt({1, 2030, "", "08", "Alfa", "-5,00", -1, 2, m_f.banks.beta});
    receipt({2, 2031, "1", null, null, null, 0, 3, null});
    // Any of these may be shown: a year with decimals is printed in full, the flag 2.5 counts as
    // set, and the bank's text appears even though Banca Gamma is not an own bank.
    receipt({2, 2030.3000000000002, "9", "9", "Beta", "7,00", 2.5, null, m_f.banks.gamma});
    DbConn conn = mOpenConn();
    DbRows rows;
    DbTexts texts;
    DbError err;
    QVERIFY(readRibaList(conn, {2030, 0, 2, 0}, rows, err));
    QVERIFY(readRibaListTexts(conn, {2030, 0, 2, 0}, texts, err));
    mCloseDb(conn);
    // The window reads texts, the assignment dialog values: the same cells.
    QList<QStringList> cells = mlstTextRows(texts);
    QCOMPARE(cells.size(), rows.rowCount());
    // One memo serves all rows, so a text wrongly carried over from an earlier row would show up
    // as a difference from ribaListCells.
    DueTextsMemo memo;
    for (int r = 0; r < cells.size(); ++r) {
        ribaListTextCells(cells[r], memo);
        QCOMPARE(cells.at(r), ribaListCells(rows, r));
        // The code is dropped after the comparison, since the database assigns it and the expected
        // rows below cannot name it.
        cells[r].removeFirst();
    }
    // The rows come by due year, the missing one first: NULL, 2030, 2030.3000000000002, 2031. The
    // receipt inserted last is therefore third.
    QCOMPARE(cells, (QList<QStringList>{
                        {"", "1", "", "Alfa", "1/2030", "0,00", "", "Banca Alfa - Ag. Centro"},
                        {"2030", "2", "/08/2030", "Alfa", "1/2030", "-5,00", "*", "Banca Beta"},
                        {"2030.3000000000002", "", "9/9/2030.3000000000002", "Beta", "2/2030", "7,00", "*",
                         "Banca Gamma - Ag. Nord"},
                        {"2031", "3", "", "", "2/2030", "", "", ""}}));
}

void TestRibaStore::presentedAllOrNothing()
{
    DbConn conn = mOpenConn();
    const QStringList codes{QString::number(m_f.today), QString::number(m_f.tomorrow)};
    QVERIFY(setRibaPresented(conn, codes, true).ok());
    // Three, because paidYesterday is already presented in the fixture and today and tomorrow join
    // it. True is stored as -1.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_scadenze WHERE B_ScaRiBaPresentata = -1").number(0, 0), 3);

    // A receipt deleted meanwhile: fewer rows than codes, nothing kept.
    const QString before = presentedFlags();
    TestEnv::exec("DELETE FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.next2});
    const QString afterDelete = presentedFlags();
    // Three codes match two rows. Those two must keep their -1, which the comparison with
    // afterDelete proves.
    QCOMPARE(setRibaPresented(conn, codes + QStringList{QString::number(m_f.next2)}, false).status,
             StoreResult::Status::NotFound);
    QCOMPARE(presentedFlags(), afterDelete);
    Q_UNUSED(before);

    // A statement the data file refuses: rolled back, the error kept.
    mFailUpdatesOf(m_f.tomorrow);
    // Both receipts exist here, so the failure comes from the trigger and not from a missing row.
    // The result has to carry the database error.
    const StoreResult failed = setRibaPresented(conn, codes, false);
    QVERIFY(failed.failed());
    QVERIFY(failed.error.failed());
    QCOMPARE(presentedFlags(), afterDelete);
    mCloseDb(conn);
}

void TestRibaStore::presentedManyCodesInChunks()
{
    // 1,500 receipts: more values than one statement binds.
    TestEnv::exec("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                  "A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, "
                  "B_ScaRiBaPresentata, I_CodBanca) "
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                  "SELECT 7, 2025, '01', '06', 2025, 'X', '1,00', 0, 601, 'RIBA', 0, 0 FROM n");
    // The customer 'X' marks the generated rows, as no fixture receipt has that name.
    const DbRows rows = TestEnv::query("SELECT I_CodScadenza FROM tb_scadenze WHERE A_ScaCliente = 'X' ORDER BY 1");
    QStringList codes;
    for (int r = 0; r < rows.rowCount(); ++r)
        codes << rows.text(0, r);
    QCOMPARE(codes.size(), 1500);
    DbConn conn = mOpenConn();
    QVERIFY(setRibaPresented(conn, codes, true).ok());
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_scadenze WHERE A_ScaCliente = 'X' AND B_ScaRiBaPresentata = -1")
                 .number(0, 0),
             1500);

    // A failure in the second chunk leaves the first one unchanged too.
    mFailUpdatesOf(codes.at(kRibaCodesPerStatement + 10).toLongLong());
    // All 1,500 flags are -1 at this point. The trigger sits on a code past the first chunk, so
    // the first statement has already cleared its receipts when the second is refused, and an
    // equal snapshot means they were rolled back.
    const QString before = presentedFlags();
    QVERIFY(setRibaPresented(conn, codes, false).failed());
    QCOMPARE(presentedFlags(), before);
    mCloseDb(conn);
}

void TestRibaStore::ownBankAssignedInOneTransaction()
{
    DbConn conn = mOpenConn();
    const QStringList codes{QString::number(m_f.today), QString::number(m_f.tomorrow)};
    QVERIFY(assignOwnBank(conn, codes, m_f.banks.beta).ok());
    QCOMPARE(mstrRowsOf("SELECT I_CodBanca FROM tb_scadenze WHERE I_CodScadenza IN (?, ?) ORDER BY 1",
                        {m_f.today, m_f.tomorrow}),
             QStringLiteral("%1,%1").arg(m_f.banks.beta));
    // Code 0 takes the bank away: the column then holds 0, not NULL.
    QVERIFY(assignOwnBank(conn, {QString::number(m_f.today)}, 0).ok());
    QCOMPARE(mlstFirstRow("SELECT I_CodBanca FROM tb_scadenze WHERE I_CodScadenza = ?", {m_f.today}),
             QStringList{"0"});

    // The second row refused: the first is rolled back.
    mFailUpdatesOf(m_f.tomorrow);
    // Here today has bank 0 and tomorrow has Banca Beta. Were today written and kept before
    // tomorrow is refused, it would show Banca Alfa.
    const QString before = mstrRowsOf("SELECT I_CodScadenza, I_CodBanca FROM tb_scadenze ORDER BY 1");
    QVERIFY(assignOwnBank(conn, codes, m_f.banks.alfa).failed());
    QCOMPARE(mstrRowsOf("SELECT I_CodScadenza, I_CodBanca FROM tb_scadenze ORDER BY 1"), before);
    mCloseDb(conn);
}

void TestRibaStore::sheetSelectionAndTexts()
{
    DbConn conn = mOpenConn();
    DbRows rows;
    DbError err;
    QVERIFY(readRibaSheet(conn, {kYear, 3, 2, 0}, rows, err));
    QCOMPARE(rows.rowCount(), 3);
    QCOMPARE(rows.colCount(), 13);
    // Columns used here: 0 is the due date, 7 the invoice number and 8 the invoice date. Row 0 is
    // the receipt of 14/3 and row 1 that of invoice 7.
    QCOMPARE(rows.text(0, 0), QStringLiteral("14/3/2025"));
    QCOMPARE(rows.text(8, 0), QStringLiteral("10/03/2025"));
    QCOMPARE(rows.text(7, 1), QStringLiteral("7"));
    // The order is month and day only: 31 January of the next year first.
    QVERIFY(readRibaSheet(conn, {kYear, 0, 2, 0}, rows, err));
    // Its order number is 131, below 228 for 28 February 2026 and 314 for 14 March 2025.
    QCOMPARE(rows.text(0, 0), QStringLiteral("31/01/2026"));
    mCloseDb(conn);

    QCOMPARE(mstrAbiCabLine("03069", "01600"), QStringLiteral("ABI 03069    CAB 01600"));
    // The four blanks belong to the CAB part, so they stay when the ABI is empty and go when the
    // CAB is.
    QCOMPARE(mstrAbiCabLine("", "01600"), QStringLiteral("    CAB 01600"));
    QCOMPARE(mstrAbiCabLine("03069", ""), QStringLiteral("ABI 03069"));
    QCOMPARE(mstrAbiCabLine("", ""), QString());

    double total = 0;
    // The total is passed by reference and grows with each call: 1234.56 + 0.44 = 1235.00. It must
    // be set back to 0 before the next sum.
    AddAmountToTotal("1.234,56", true, total);
    AddAmountToTotal("0,44", true, total);
    QCOMPARE(mstrSheetTotalText(total), QStringLiteral("1.235,00"));
    QCOMPARE(mstrSheetTotalText(0), QStringLiteral("0,00"));
    total = 0;
    AddAmountToTotal("10,5", true, total);
    QCOMPARE(mstrSheetTotalText(total), QStringLiteral("10,50"));
}

QTEST_GUILESS_MAIN(TestRibaStore)
#include "tst_ribastore.moc"
