// The journal register: the statement of each period (months with and
// without their zero, the last 50 by identity, the year bound, the reason
// joined), the grid cells of a registration, and the delete of one
// registration against what its save wrote, by the movement stored with it.
#include "accounting/data/journalregister.h"
#include "core/db.h"
#include "testharness.h"
#include "textcolumnscheck.h"
#include "../journalfixture.h"

#include <QRegularExpression>
#include <QTest>

using namespace journalfixture;

namespace {

// Deletes on a connection of its own and closes it before returning, so the counts that follow see
// the state left once that connection is gone.
JournalDeleteResult remove(qint64 number, int year = kYear)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return {};
    const JournalDeleteResult r = deleteJournalRegistration(conn, number, year);
    mCloseDb(conn);
    return r;
}

} // namespace

class TestJournalRegister : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void periods_data();
    void periods();
    void periodsReadInIndexOrder();
    void cells_data();
    void cells();
    void deleteByMovement_data();
    void deleteByMovement();
    void registrationGoneMeanwhile();
    void failuresLeaveEverything_data();
    void failuresLeaveEverything();
};

// Period 0 is the whole year, 1 to 12 a month, -10 and -13 the first and fourth quarter, and -1
// the last 50. The order expected is that of entry, as 7 stands before 5 and 6; for -1 it is the
// same order reversed.
void TestJournalRegister::periods_data()
{
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("numbers");
    QTest::newRow("Tutte") << 0 << "1,2,3,4,7,5,6";
    QTest::newRow("Marzo") << 3 << "1,2";
    QTest::newRow("1° Trimestre") << -10 << "1,2,3";
    QTest::newRow("4° Trimestre") << -13 << "7,5,6";
    QTest::newRow("Ottobre") << 10 << "7";
    QTest::newRow("Agosto, none") << 8 << "";
    QTest::newRow("Ultime 50: by identity, highest first") << -1 << "6,5,7,4,3,2,1";
}

void TestJournalRegister::periods()
{
    QFETCH(int, period);
    QFETCH(QString, numbers);
    TestEnv env;
    chart();
    // Entered out of number order: 7 before 5 and 6.
    const struct
    {
        int number;
        const char *month;
    } regs[] = {{1, "3"}, {2, "03"}, {3, "1"}, {4, "05"}, {7, "10"}, {5, "12"}, {6, "12"}};
    // Months are stored both as 3 and as 03, and Marzo must find registrations 1 and 2 alike;
    // comparing the text with one spelling would lose one of them.
    for (const auto &g : regs)
        addRegistration(g.number, kYear, QStringLiteral("GE"), 0, {}, {}, QString::fromLatin1(g.month));
    // The year before and a registration whose reason was deleted.
    addRegistration(1, kYear - 1, QStringLiteral("GE"), 0, {}, {}, QStringLiteral("3"));
    // Falls in March but has no reason row to join, so Marzo still reads 1,2 and the whole year
    // shows no 8.
    addRegistration(8, kYear, QStringLiteral("GE"), 0, {}, QStringLiteral("GONE"), QStringLiteral("3"));

    DbRows rows;
    DbError err;
    // A period without registrations is not an error: for Agosto the function returns false while
    // err reports no failure, so the two have to be looked at separately.
    const bool found = readJournalRegister(kYear, period, rows, err);
    QVERIFY(!err.failed());
    QCOMPARE(found, !numbers.isEmpty());
    QStringList read;
    for (int r = 0; r < rows.rowCount(); ++r)
        read << rows.text(1, r);
    QCOMPARE(read.join(','), numbers);
}

// Asks SQLite for its plan instead of timing the read. A TEMP B-TREE step means the rows are
// sorted after being fetched, and the index name shows that year and identity order come from the
// index. A change to the statement that loses the index fails here even when the rows read stay
// right.
void TestJournalRegister::periodsReadInIndexOrder()
{
    // "Ultime 50", the list's opening period, and "Tutte" walk the year's
    // registrations in identity order instead of sorting the whole year.
    TestEnv env;
    for (int period : {-1, 0}) {
        const JournalRegisterStatement s = journalRegisterStatement(kYear, period);
        const DbRows plan = TestEnv::query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.params);
        QStringList steps;
        // Column 3 of EXPLAIN QUERY PLAN holds the readable description of a step.
        for (int r = 0; r < plan.rowCount(); ++r)
            steps << plan.text(3, r);
        const QString text = steps.join(QStringLiteral("; "));
        QVERIFY2(!text.contains(QLatin1String("TEMP B-TREE")), qPrintable(text));
        QVERIFY2(text.contains(QLatin1String("ix_tb_prima_nota_main_N_RegAnno_I_CodRegistrazione")), qPrintable(text));
    }
}

// Eleven cells are expected. The first seven carry raw values (the date as 20250305, the amount
// without grouping), the last four what is displayed (5/3/2025, 1.234,56). The separator changes
// the decimal mark of the raw amount alone. A general registration has 0 as raw protocol and an
// empty displayed one, also when its movement is stored as ge.
void TestJournalRegister::cells_data()
{
    QTest::addColumn<QString>("movement");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("cells");
    QTest::newRow("sale") << "VE" << "," << "ID|VE|20250305|Vendita|15|1234,56|8|5/3/2025|Vendita|15|1.234,56";
    QTest::newRow("general: protocol 0 and empty") << "ge" << "," << "ID|ge|20250305|Giro|0|1234,56|8|5/3/2025|Giro||1.234,56";
    QTest::newRow("point separator") << "AC" << "." << "ID|AC|20250305|Acquisto|15|1234.56|8|5/3/2025|Acquisto|15|1.234,56";
}

// Reads one registration in two ways, typed rows turned into cells and texts turned into cells in
// place. Both must give the same list, first with full values and then with NULLs.
void TestJournalRegister::cells()
{
    QFETCH(QString, movement);
    QFETCH(QString, separator);
    QFETCH(QString, cells);
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) VALUES (?, ?, ?)",
                  {QStringLiteral("R"), movement == u"ge" ? QStringLiteral("Giro") : movement == u"VE" ? QStringLiteral("Vendita") : QStringLiteral("Acquisto"),
                   movement});
    const qint64 id = addRegistration(8, kYear, movement, 15, {}, QStringLiteral("R"), QStringLiteral("3"),
                                      QStringLiteral("1.234,56"));
    DbRows rows;
    DbError err;
    QVERIFY(readJournalRegister(kYear, 0, rows, err));
    QCOMPARE(journalRegisterCells(rows, 0, separator).join('|'), QString(cells).replace("ID", QString::number(id)));
    // The register window reads the same period as texts.
    DbTexts texts;
    QVERIFY(readJournalRegisterTexts(kYear, 0, texts, err));
    QStringList read = mlstTextRows(texts).value(0);
    journalRegisterTextCells(read, separator);
    QCOMPARE(read, journalRegisterCells(rows, 0, separator));
    mCheckTextColumns(texts, 0, read, journalRegisterTextCols());

    // A NULL leaves its cell empty.
    TestEnv::exec("UPDATE tb_prima_nota_main SET N_RegNumProtocollo = NULL, A_RegTotRegistrazione = NULL");
    QVERIFY(readJournalRegister(kYear, 0, rows, err));
    // Cell 5 is the raw amount, 9 the displayed protocol and 10 the displayed amount; joined, they
    // are empty when each one is.
    const QStringList c = journalRegisterCells(rows, 0, separator);
    QCOMPARE(c.size(), 11);
    QCOMPARE(c.at(5) + c.at(9) + c.at(10), QString());
    QVERIFY(readJournalRegisterTexts(kYear, 0, texts, err));
    read = mlstTextRows(texts).value(0);
    journalRegisterTextCells(read, separator);
    QCOMPARE(read, c);
    mCheckTextColumns(texts, 0, read, journalRegisterTextCols());
}

// VE clears the sales instalments of protocol 15 and AC the purchase ones; for NC, NF and GE both
// counts stay at 2. Balances follow the party lines instead of the movement: with no such line
// nothing is marked, even for VE.
void TestJournalRegister::deleteByMovement_data()
{
    QTest::addColumn<QString>("movement");      // as stored with the registration
    QTest::addColumn<QString>("reason");        // the reason's movement now
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("salesDue");          // instalments of invoice 15 left in the year (2 before)
    QTest::addColumn<int>("purchaseDue");       // of purchase protocol 15 (2 before)
    QTest::addColumn<QString>("stale");         // customer 42 / supplier 5 balances marked, every year

    const QStringList customer{"CLI:42", "RIC:R01"};
    const QStringList supplier{"FOR:5", "RIC:R01"};
    QTest::newRow("VE") << "VE" << "VE" << customer << 0 << 2 << "C";
    QTest::newRow("AC") << "AC" << "AC" << supplier << 2 << 0 << "F";
    QTest::newRow("NC") << "NC" << "NC" << customer << 2 << 2 << "C";
    QTest::newRow("NF") << "NF" << "NF" << supplier << 2 << 2 << "F";
    QTest::newRow("GE, customer and supplier") << "GE" << "GE" << QStringList{"CLI:42", "FOR:5", "RIC:R01"} << 2 << 2
                                               << "CF";
    QTest::newRow("no party line") << "VE" << "VE" << QStringList{"RIC:R01"} << 0 << 2 << "";
    // The reason's movement changed after the save: the stored one decides.
    QTest::newRow("stored ve, reason now GE") << "ve" << "GE" << customer << 0 << 2 << "C";
    QTest::newRow("stored GE, reason now VE") << "GE" << "VE" << customer << 2 << 2 << "C";
}

// Deletes registration 8 among neighbours that share its number in another year or its year under
// another number. The checks count what had to go and show that the neighbours were left alone.
void TestJournalRegister::deleteByMovement()
{
    QFETCH(QString, movement);
    QFETCH(QString, reason);
    QFETCH(QStringList, lines);
    QFETCH(int, salesDue);
    QFETCH(int, purchaseDue);
    QFETCH(QString, stale);
    TestEnv env;
    chart();
    documents();
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('X', 'Cambiata', ?)",
                  {reason});
    addRegistration(8, kYear, movement, 15, lines, QStringLiteral("X"));
    // The same number in the year before, and another registration of the
    // year on customer 43.
    addRegistration(8, kYear - 1, movement, 15, lines);
    addRegistration(9, kYear, QStringLiteral("VE"), 16, {"CLI:43", "RIC:R01"});
    // Holds the lines of all registrations but the one to be deleted. Afterwards the whole table
    // must equal this text, which proves both the removal and that no other line changed.
    const QString before = mstrRowsOf("SELECT * FROM tb_prima_nota_descrizione WHERE N_RegAnno <> ? OR I_NumRegistrazione <> 8",
                                  {kYear});
    const qint64 cardsBefore = count("SELECT COUNT(*) FROM tb_scheda_contabile") +
                               count("SELECT COUNT(*) FROM tb_scheda_contabile_acquisti");

    const JournalDeleteResult r = remove(8);
    QVERIFY2(r.blnOk, qPrintable(r.error.strDetails));
    // The movement comes back in upper case even when stored as ve, and it is the stored one: with
    // ve stored and the reason now GE the answer is VE.
    QCOMPARE(r.strMovement, movement.toUpper());
    QCOMPARE(r.lngProtocol, 15);

    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main WHERE I_NumRegistrazione = 8 AND N_RegAnno = ?", {kYear}), 0);
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_prima_nota_descrizione"), before);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_FattAnno = ?", {kYear}), salesDue);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze_acquisti WHERE N_DocAnno = ?", {kYear}), purchaseDue);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_FattAnno = ?", {kYear - 1}), 1);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze_acquisti WHERE N_DocAnno = ?", {kYear - 1}), 1);
    // The card rows of this registration's party lines only.
    const qint64 partyLines = lines.filter(QRegularExpression("^(CLI|FOR):")).size();
    // GE with CLI:42 and FOR:5 loses two card rows; RIC:R01 is no party and takes none off the
    // count.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scheda_contabile") + count("SELECT COUNT(*) FROM tb_scheda_contabile_acquisti"),
             cardsBefore - partyLines);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scheda_contabile WHERE N_ScAnnoRegistrazione = ?", {kYear - 1}),
             lines.contains("CLI:42") ? 1 : 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scheda_contabile WHERE I_CodCliente = 43"), 1);
    // Balances: every year of the parties of the lines, no other party.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_saldo WHERE I_CodCliente = 42 AND B_SaldoUpdate = -1"),
             stale.contains('C') ? 3 : 0);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_saldo_acquisti WHERE I_CodFornitore = 5 AND B_SaldoUpdate = -1"),
             stale.contains('F') ? 3 : 0);
    // Customer 43 belongs to registration 9 of the same year, so a mark here would mean that the
    // update was not limited to the parties of the deleted lines.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_saldo WHERE I_CodCliente = 43 AND B_SaldoUpdate = -1"), 0);
    // The documents stay as they are.
    QCOMPARE(mstrRowsOf("SELECT B_FattContabilizzata FROM tb_fatture_main"), QStringLiteral("-1"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto"), 1);
}

// Number 8 exists in the year before and not in this one. The delete finds nothing, still answers
// ok with protocol 0, and must not fall back on the other year's row.
void TestJournalRegister::registrationGoneMeanwhile()
{
    TestEnv env;
    chart();
    documents();
    addRegistration(8, kYear - 1, QStringLiteral("VE"), 15, {"CLI:42"});
    const QString before = snapshot();
    const JournalDeleteResult r = remove(8);
    QVERIFY(r.blnOk);
    QCOMPARE(r.lngProtocol, 0);
    QCOMPARE(snapshot(), before);
}

void TestJournalRegister::failuresLeaveEverything_data()
{
    QTest::addColumn<QString>("fault");
    // A statement after the journal lines were deleted fails.
    QTest::newRow("card rows") << "CREATE TRIGGER keep BEFORE DELETE ON tb_scheda_contabile "
                                  "BEGIN SELECT RAISE(ABORT, 'kept'); END";
    QTest::newRow("balances") << "CREATE TRIGGER keep BEFORE UPDATE ON tb_saldo BEGIN SELECT RAISE(ABORT, 'kept'); END";
    // The commit fails (a deferred check that only the commit makes).
    QTest::newRow("commit") << "COMMIT";
}

// The triggers fail a statement in the middle of the delete, the COMMIT row fails its last step.
// In each case the answer is message 100 and the tables read as they did before, so the delete has
// to run as one transaction.
void TestJournalRegister::failuresLeaveEverything()
{
    QFETCH(QString, fault);
    TestEnv env;
    chart();
    documents();
    addRegistration(8, kYear, QStringLiteral("VE"), 15, {"CLI:42", "RIC:R01"});
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // The commit fault is armed on a connection, so it has to be the one the delete then uses; a
    // trigger lives in the database and can be created from another connection.
    if (fault == u"COMMIT") {
        QVERIFY(mblnArmCommitFault(conn, QStringLiteral("tb_prima_nota_main")));
    } else {
        TestEnv::exec(fault);
    }
    // Taken after the fault is in place, so the comparison covers the delete alone.
    const QString before = snapshot();
    const JournalDeleteResult r = deleteJournalRegistration(conn, 8, kYear);
    if (fault == u"COMMIT")
        mDisarmCommitFault(conn);
    mCloseDb(conn);
    QVERIFY(!r.blnOk);
    QCOMPARE(r.error.intMessage, 100);
    QCOMPARE(snapshot(), before);
}

QTEST_MAIN(TestJournalRegister)
#include "tst_journalregister.moc"
