// The rules of the account cards: amount texts, the running balance and
// totals, the balance brought forward with the recompute of stale years,
// the card rows of parties and accounts, and the party balances at a date.
#include "accounting/data/accountcards.h"
#include "core/db.h"
#include "testharness.h"
#include "../cardfixture.h"

#include <QTest>

using namespace cardfixture;

namespace {

// The error is dropped, so a connection that did not open shows only in the results of later
// calls. The caller closes the connection.
DbConn openConn()
{
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    return conn;
}

// Balance brought forward to month start of year. The call can also write: stale earlier years are
// recomputed and stored, so a second call may start from other rows than the first.
double opening(CardParty party, qint64 code, int start, bool *ok = nullptr, int year = kYear)
{
    DbConn conn = openConn();
    // A value no test expects, so a call that leaves the result untouched is noticed; a failed
    // read has to set 0.
    double d = -1;
    QList<DbError> errors;
    const bool r = OpeningBalanceParty(conn, party, code, year, start, d, errors);
    mCloseDb(conn);
    if (ok)
        *ok = r;
    return d;
}

// Card rows of months start to end of kYear as display cells. The cells are made after the
// connection is closed, so DbRows has to hold its data by itself.
QList<QStringList> partyCells(CardParty party, qint64 code, int start, int end)
{
    DbConn conn = openConn();
    DbRows rows;
    DbError err;
    readPartyCardRows(conn, party, code, kYear, start, end, rows, err);
    mCloseDb(conn);
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << partyCardCells(rows, r, party);
    return out;
}

// The same for an account of the journal; year can be changed to test the working year 2000.
QList<QStringList> accountCells(const QString &account, int start, int end, int year = kYear)
{
    DbConn conn = openConn();
    DbRows rows;
    DbError err;
    readAccountCardRows(conn, account, year, start, end, rows, err);
    mCloseDb(conn);
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << accountCardCells(rows, r);
    return out;
}

// value() turns a missing cell into an empty text, so a row that is too short fails the comparison
// instead of stopping the run.
QStringList column(const QList<QStringList> &rows, int c)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.value(c);
    return out;
}

// Balances up to day and month of 2024. Code "0" asks for the parties of that kind, another code
// for that party alone.
PartyBalances balances(const QString &kind, const QString &code, const QString &day, const QString &month,
                       bool *ok = nullptr)
{
    DbConn conn = openConn();
    PartyBalances b;
    DbError err;
    const bool r = CalcPartyBalances(conn, kind, code, day, month, QStringLiteral("2024"), b, err);
    mCloseDb(conn);
    if (ok)
        *ok = r;
    return b;
}

QString balanceRows(bool blnSupplier)
{
    // Sorted by party code, then year, so expected texts list party 7's years before party 9's.
    // Cells are parted by "|" and rows by ",".
    return mstrRowsOf(QStringLiteral("SELECT N_SaldoAnno, %1, M_SaldoTotale, B_SaldoUpdate FROM %2 ORDER BY 2, 1")
                          .arg(QLatin1String(blnSupplier ? "I_CodFornitore" : "I_CodCliente"),
                               QLatin1String(blnSupplier ? "tb_saldo_acquisti" : "tb_saldo")));
}

} // namespace

// Tests that touch the database open their own TestEnv in the function body, so each data row
// starts from fresh fixture rows and the exact table comparisons hold.
class TestAccountCards : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void padAmountText_data();
    void padAmountText();
    void amountTextOfNumber();
    void cardTotals_data();
    void cardTotals();
    void workedExampleParty_data();
    void workedExampleParty();
    void staleYearWithoutRowsStaysStale();
    void markPriorBalancesStaleOnlyEarlierYearsOfTheParty();
    void failedReadGivesZero();
    void partyCardRowRules_data();
    void partyCardRowRules();
    void accountCardRows();
    void accountOpeningBalance();
    void partyBalances();
    void partyBalancesEdges();
};

// Zero folds to a bare "0" and other amounts get at least two decimals, while grouping points stay
// as they are.
void TestAccountCards::padAmountText_data()
{
    QTest::addColumn<QString>("in");
    QTest::addColumn<QString>("out");
    QTest::newRow("whole") << "7" << "7,00";
    QTest::newRow("one decimal") << "7,1" << "7,10";
    QTest::newRow("two decimals") << "7,10" << "7,10";
    // Padding never rounds or cuts: a third decimal survives.
    QTest::newRow("three decimals kept") << "7,105" << "7,105";
    QTest::newRow("comma alone") << "12," << "12,00";
    QTest::newRow("zero") << "0" << "0";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("zero with points") << "0.000,00" << "0";
    // The folding to "0" does not reach a zero with a minus sign.
    QTest::newRow("minus zero kept") << "-0,00" << "-0,00";
    QTest::newRow("grouped") << "1.234,5" << "1.234,50";
}

void TestAccountCards::padAmountText()
{
    QFETCH(QString, in);
    QFETCH(QString, out);
    QCOMPARE(PadAmountText(in), out);
}

// Number to text and back, with points for thousands and a decimal comma.
void TestAccountCards::amountTextOfNumber()
{
    QCOMPARE(mstrCardAmountText(1234.5), QStringLiteral("1.234,50"));
    QCOMPARE(mstrCardAmountText(-20), QStringLiteral("-20,00"));
    QCOMPARE(mstrCardAmountText(0.5), QStringLiteral("0,50"));
    QCOMPARE(mstrCardAmountText(0), QStringLiteral("0"));
    // A negative zero made from a number loses its sign, unlike the text "-0,00" given to
    // PadAmountText.
    QCOMPARE(mstrCardAmountText(-0.0), QStringLiteral("0"));
    QCOMPARE(mdblCardAmount(QStringLiteral("1.234,56")), 1234.56);
    // A text that is no number counts as 0 and raises no error.
    QCOMPARE(mdblCardAmount(QStringLiteral("abc")), 0.0);
}

// The amount brought forward enters the totals by its sign: 100 goes to dare, -250,5 goes to avere
// as 250,50. The running list has one entry per row and none for the amount brought forward.
void TestAccountCards::cardTotals_data()
{
    QTest::addColumn<QString>("prec");
    QTest::addColumn<QStringList>("dare");
    QTest::addColumn<QStringList>("avere");
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QString>("totals");  // saldo|dare|avere
    QTest::newRow("empty, brought forward 100") << "100" << QStringList() << QStringList() << QStringList()
                                                << "100,00|100,00|0";
    QTest::newRow("empty, brought forward -250,5") << "-250,5" << QStringList() << QStringList() << QStringList()
                                                   << "-250,50|0|250,50";
    QTest::newRow("two rows") << "0" << QStringList{"1.000,00", "0"} << QStringList{"0", "400,00"}
                              << QStringList{"1.000,00", "600,00"} << "600,00|1.000,00|400,00";
    // A running balance that returns to nothing is written "0", not "0,00".
    QTest::newRow("back to zero shows 0") << "0" << QStringList{"10,00", "0"} << QStringList{"0", "10,00"}
                                          << QStringList{"10,00", "0"} << "0|10,00|10,00";
    // An empty amount brought forward, an empty cell and a text that is no number each count as 0,
    // so the balance stays at 12,50.
    QTest::newRow("one decimal, empty and wrong cells") << "" << QStringList{"12,5", "", "x"}
                                                        << QStringList{"0", "0", "0"}
                                                        << QStringList{"12,50", "12,50", "12,50"}
                                                        << "12,50|12,50|0";
    // 1.499,50 + 1.220,00 = 2.719,50; less 2.719,50 is 0; then 0,10, 0,30 and, after 100,00 in
    // avere, -99,70. Dare is 1.499,50 + 1.220,30 = 2.719,80 and avere 2.819,50, whose difference
    // is again -99,70.
    QTest::newRow("worked example, March") << "1.499,50"
                                           << QStringList{"1.220,00", "0", "0,10", "0,20", "0"}
                                           << QStringList{"0", "2.719,50", "0", "0", "100,00"}
                                           << QStringList{"2.719,50", "0", "0,10", "0,30", "-99,70"}
                                           << "-99,70|2.719,80|2.819,50";
    // 0.1 added ten times in binary floating point ends just below 1; the texts must still show
    // exact hundredths up to 1,00.
    QTest::newRow("tenths add up exactly") << "0" << QStringList(10, "0,10") << QStringList(10, "0")
                                           << QStringList{"0,10", "0,20", "0,30", "0,40", "0,50", "0,60", "0,70",
                                                          "0,80", "0,90", "1,00"}
                                           << "1,00|1,00|0";
}

void TestAccountCards::cardTotals()
{
    QFETCH(QString, prec);
    QFETCH(QStringList, dare);
    QFETCH(QStringList, avere);
    QFETCH(QStringList, running);
    QFETCH(QString, totals);
    // The leading :: is needed: inside the class the plain name finds the test slot, which hides
    // the free function.
    const CardTotals t = ::cardTotals(prec, dare, avere);
    QCOMPARE(t.lstRunning, running);
    QCOMPARE(QStringList({t.strSaldo, t.strDare, t.strAvere}).join(u'|'), totals);
    // Computed again from the texts it wrote: the same.
    const CardTotals again = ::cardTotals(prec, dare, avere);
    QCOMPARE(again.lstRunning, t.lstRunning);
    QCOMPARE(again.strSaldo, t.strSaldo);
}

void TestAccountCards::workedExampleParty_data()
{
    QTest::addColumn<bool>("supplier");
    QTest::newRow("customer") << false;
    QTest::newRow("supplier") << true;
}

// The order of the steps matters: the first opening() recomputes 2023 and clears its mark, and the
// last check relies on that stored value.
void TestAccountCards::workedExampleParty()
{
    QFETCH(bool, supplier);
    TestEnv env;
    workedExample(supplier);
    const CardParty p = supplier ? CardParty::Supplier : CardParty::Customer;
    // Taken before the first read, so the later comparison shows that a single row changed.
    const QString before = balanceRows(supplier);

    bool ok = false;
    // 500 (2022) + 899.5 (2023 recomputed) + 100 (14/02/2024). The row of 20/02 is left out
    // because its journal line belongs to 2023.
    QCOMPARE(opening(p, 7, 3, &ok), 1499.5);
    QVERIFY(ok);
    // 2023 recomputed from its journal-linked rows and stored unmarked;
    // 2022, 2024 and the other party untouched.
    QCOMPARE(balanceRows(supplier), QString(before).replace("2023|7|999|-1", "2023|7|899.5|0"));

    QList<QStringList> rows = partyCells(p, 7, 3, 12);
    QCOMPARE(column(rows, 2), QStringList({"05/03/2024", "31/03/2024", "02/04/2024", "02/04/2024", "10/05/2024"}));
    QCOMPARE(column(rows, 7), QStringList({"1.220,00", "0", "0,10", "0,20", "0"}));
    // Registration numbers tell the two rows of 02/04/2024 apart and fix their order.
    QCOMPARE(column(rows, 1), QStringList({"4", "5", "6", "7", "8"}));

    // From January just the earlier years count: 500 + 899.5. The card then gains the row of
    // 14/02, which makes six.
    QCOMPARE(opening(p, 7, 1), 1399.5);
    QCOMPARE(partyCells(p, 7, 1, 12).size(), 6);

    // A 2023 card row removed by hand afterwards: the stored year counts.
    TestEnv::exec(QStringLiteral("DELETE FROM %1 WHERE N_ScAnnoRegistrazione = 2023 AND %2 = 7")
                      .arg(QLatin1String(supplier ? "tb_scheda_contabile_acquisti" : "tb_scheda_contabile"),
                           QLatin1String(supplier ? "I_CodFornitore" : "I_CodCliente")));
    // 2023 is no longer marked stale, so its stored 899.5 is used and the deleted rows change
    // nothing.
    QCOMPARE(opening(p, 7, 3), 1499.5);
}

// A stale year with no usable rows cannot be recomputed: it adds nothing to the balance and keeps
// its mark and its old total.
void TestAccountCards::staleYearWithoutRowsStaysStale()
{
    TestEnv env;
    party(3, QStringLiteral("Neri"), QStringLiteral("CLI"));
    balance(false, 3, 2020, 70, -1);
    balance(false, 3, 2021, 5.25, 0);
    cardRow(false, 3, {"01/01/2020", "1,00", "0", 2019});  // its line is of another year
    // Just the current year 2021 counts; neither the stale 70 nor the 1,00 row linked to a line of
    // 2019 gets in.
    QCOMPARE(opening(CardParty::Customer, 3, 1), 5.25);
    QCOMPARE(balanceRows(false), QStringLiteral("2020|3|70|-1,2021|3|5.25|0"));
}

void TestAccountCards::markPriorBalancesStaleOnlyEarlierYearsOfTheParty()
{
    TestEnv env;
    workedExample();
    // Clears the mark of 2023 first, so that a -1 found there afterwards comes from the marking
    // call.
    opening(CardParty::Customer, 7, 1);
    DbConn conn = openConn();
    DbError err;
    QVERIFY(markPriorBalancesStale(conn, CardParty::Customer, 7, kYear, err));
    mCloseDb(conn);
    // Years before 2024 are marked with their totals kept; 2024 itself keeps 0.
    QCOMPARE(balanceRows(false), QStringLiteral("2022|7|500|-1,2023|7|899.5|-1,2024|7|300|0,2022|9|10|-1"));
    // The reload recomputes both: 2022 from its 500,00 row.
    QCOMPARE(opening(CardParty::Customer, 7, 1), 1399.5);
    QCOMPARE(balanceRows(false), QStringLiteral("2022|7|500|0,2023|7|899.5|0,2024|7|300|0,2022|9|10|-1"));
}

// A failure must not leave a partial sum behind, such as the 500 of 2022 that is still stored.
void TestAccountCards::failedReadGivesZero()
{
    TestEnv env;
    workedExample();
    // Card rows count only through their journal lines, so without this table the recompute cannot
    // be done.
    TestEnv::exec("DROP TABLE tb_prima_nota_descrizione");
    // Starts as true, so the false checked below has to come from the call.
    bool ok = true;
    QCOMPARE(opening(CardParty::Customer, 7, 3, &ok), 0.0);
    QVERIFY(!ok);
}

void TestAccountCards::partyCardRowRules_data()
{
    QTest::addColumn<bool>("supplier");
    QTest::newRow("customer") << false;
    QTest::newRow("supplier") << true;
}

void TestAccountCards::partyCardRowRules()
{
    QFETCH(bool, supplier);
    TestEnv env;
    const CardParty p = supplier ? CardParty::Supplier : CardParty::Customer;
    // Suppliers keep the document number as text, customers as a number; a zero of either type
    // must show as empty.
    const QVariant zeroDoc = supplier ? QVariant(QStringLiteral("0")) : QVariant(0);
    const QVariant doc = supplier ? QVariant(QStringLiteral("A/12")) : QVariant(12);
    // Not shown: identity 0, a deleted line, a line of another year.
    cardRow(supplier, 5, {"01/09/2024", "1,00", "0", 0});
    // The card row stays and still holds the identity of a line that is then deleted, which
    // differs from identity 0.
    const qint64 gone = cardRow(supplier, 5, {"02/09/2024", "2,00"});
    TestEnv::exec(QStringLiteral("DELETE FROM tb_prima_nota_descrizione WHERE I_CodDesRegistrazione = "
                                 "(SELECT I_CodDesRegistrazione FROM %1 WHERE I_CodSchedaContabile = ?)")
                      .arg(QLatin1String(supplier ? "tb_scheda_contabile_acquisti" : "tb_scheda_contabile")),
                  {gone});
    cardRow(supplier, 5, {"03/09/2024", "3,00", "0", 2023});
    // Shown: the same day by identity, months "09" to "11" by number.
    cardRow(supplier, 5, {"20/11/2024", "1.500,00", "0", -1, 31, 0, zeroDoc, "saldo novembre"});
    // Inserted after the November row but dated earlier, so the card has to sort by date. The
    // protocol is null here and 0 elsewhere; both show as empty.
    cardRow(supplier, 5, {"05/09/2024", "0", "7,5", -1, 30, QVariant(), doc, "acconto", 12, 2007});
    // Same day as registration 30 and inserted after it, so it follows although its number 29 is
    // lower. The blank description shows as empty.
    cardRow(supplier, 5, {"05/09/2024", "4,00", "0", -1, 29, 17, zeroDoc, "  "});
    // December lies past the end month 11, and the next row belongs to another party.
    cardRow(supplier, 5, {"05/12/2024", "9,00"});
    cardRow(supplier, 6, {"06/09/2024", "9,00"});
    // Makes sure September is written "09", whether or not the zero was kept on insert, so the
    // range 9 to 11 has to compare months as numbers.
    TestEnv::exec(QStringLiteral("UPDATE %1 SET A_ScMeseRegistrazione = '0' || A_ScMeseRegistrazione "
                                 "WHERE A_ScMeseRegistrazione = '9'")
                      .arg(QLatin1String(supplier ? "tb_scheda_contabile_acquisti" : "tb_scheda_contabile")));
    const QList<QStringList> rows = partyCells(p, 5, 9, 11);
    QCOMPARE(rows.size(), 3);
    // The first cell is left out of the comparison. The description gets a capital letter, while
    // the amount "7,5" is shown as stored, without padding.
    QCOMPARE(rows.at(0).mid(1),
             QStringList({"30", "05/09/2024", "", supplier ? "A/12" : "12", "01/01/2024", "Acconto", "0", "7,5", "",
                          "12/2007"}));
    QCOMPARE(rows.at(1).mid(1),
             QStringList({"29", "05/09/2024", "17", "", "01/01/2024", "", "4,00", "0", "", ""}));
    QCOMPARE(rows.at(2).mid(1),
             QStringList({"31", "20/11/2024", "", "", "01/01/2024", "Saldo novembre", "1.500,00", "0", "", ""}));
}

// Lines are entered out of order on purpose, with day and month as unpadded texts: "12" has to
// come after "3", which a text sort would reverse.
void TestAccountCards::accountCardRows()
{
    TestEnv env;
    accountChart();
    accountLine({.number = 5, .day = "12", .month = "3", .note = "", .protocol = 44, .docDay = "02",
                 .docMonth = "03", .docYear = "2024"});
    accountLine({.number = 9, .day = "3", .month = "3", .side = "A", .amount = "1.000,00", .note = "storno merce",
                 .reason = "GE", .protocol = 8});
    // January is before the start month, so this line stays off the card.
    accountLine({.number = 2, .day = "20", .month = "1"});
    accountLine({.number = 7, .day = "1", .month = "4", .reason = "XX"});                      // reason deleted
    accountLine({.number = 8, .day = "1", .month = "4", .group = "CLI", .account = "1234"});   // customer 1234
    accountLine({.number = 6, .day = "3", .month = "3", .protocol = 0});
    const QList<QStringList> rows = accountCells(QStringLiteral("1234"), 3, 12);
    // Both 6 and 9 are dated 3/3; 9 was entered first, so the lower registration number decides
    // the order.
    QCOMPARE(column(rows, 1), QStringList({"6", "9", "5"}));
    // The note takes the place of the reason's text. The stored protocol 8 does not show for this
    // "GE" registration, while the "VE" line below shows its 44.
    QCOMPARE(rows.at(1).mid(2), QStringList({"3/3/2024", "", "77", "", "Storno merce", "0", "1.000,00", "", ""}));
    // With an empty note the description is the reason's own text, with a capital letter.
    QCOMPARE(rows.at(2).mid(2), QStringList({"12/3/2024", "44", "77", "02/03/2024", "Vendita merci", "10,00", "0",
                                              "", ""}));
    QCOMPARE(rows.at(0).value(3), QString());  // protocol 0
    // Working year 2000: no earlier year, the earlier months still.
    accountLine({.number = 1, .day = "5", .month = "1", .year = 2000, .amount = "3,00"});
    accountLine({.number = 2, .day = "5", .month = "2", .year = 2000, .amount = "4,00"});
    DbConn conn = openConn();
    double d = 0;
    QList<DbError> errors;
    // Start month 2 takes in January's 3,00 and leaves February's 4,00 to the card itself.
    QVERIFY(OpeningBalanceAccount(conn, QStringLiteral("1234"), 2000, 2, d, errors));
    QCOMPARE(d, 3.0);
    mCloseDb(conn);
    QCOMPARE(accountCells(QStringLiteral("1234"), 1, 12, 2000).size(), 2);
}

// No yearly balance is stored here: an account's balance brought forward comes from its journal
// lines, earlier years and the months before the start.
void TestAccountCards::accountOpeningBalance()
{
    TestEnv env;
    accountChart();
    accountLine({.number = 1, .day = "1", .month = "6", .year = 2022, .side = "A", .amount = "1.000,00"});
    accountLine({.number = 1, .day = "1", .month = "6", .year = 2023, .side = "A", .amount = "500,00"});
    accountLine({.number = 1, .day = "9", .month = "1", .side = "A", .amount = "200,00"});
    // Customer 1234's line of 2023 and a line whose reason is gone: not the account's.
    accountLine({.number = 2, .day = "1", .month = "6", .year = 2023, .amount = "999,00", .group = "CLI"});
    accountLine({.number = 3, .day = "1", .month = "6", .year = 2023, .amount = "55,00", .reason = "XX"});
    DbConn conn = openConn();
    double d = 0;
    QList<DbError> errors;
    QVERIFY(OpeningBalanceAccount(conn, QStringLiteral("1234"), kYear, 2, d, errors));
    mCloseDb(conn);
    // 1.000,00 of 2022, 500,00 of 2023 and 200,00 of January 2024, each in avere and therefore
    // negative.
    QCOMPARE(d, -1700.0);
    // A negative balance without rows still fills the avere total, so the card shows 1.700,00
    // there and "0" in dare.
    const CardTotals t = ::cardTotals(mstrCardAmountText(d), {}, {});
    QCOMPARE(QStringList({mstrCardAmountText(d), t.strDare, t.strAvere, t.strSaldo}),
             QStringList({"-1.700,00", "0", "1.700,00", "-1.700,00"}));
    QVERIFY(accountCells(QStringLiteral("1234"), 2, 12).isEmpty());
}

void TestAccountCards::partyBalances()
{
    TestEnv env;
    workedExample();
    // Dare is 80 + 500 + 1.200 + 100 + 40 + 1.220 = 3.140,00 and avere 300,50 + 2.719,50 =
    // 3.020,00. The 50,00 without a journal line is out, but the 40,00 linked to a line of 2023
    // counts here, unlike on the card.
    PartyBalances b = balances("CLI", "7", "31", "3");
    QCOMPARE(QStringList({b.rows.text(2, 0), b.rows.text(3, 0), b.rows.text(4, 0)}),
             QStringList({"3.140,00", "3.020,00", "120,00"}));
    b = balances("CLI", "7", "30", "3");
    // The end day is included: one day earlier the 2.719,50 of 31/03 drops out.
    QCOMPARE(QStringList({b.rows.text(2, 0), b.rows.text(3, 0), b.rows.text(4, 0)}),
             QStringList({"3.140,00", "300,50", "2.839,50"}));
    QCOMPARE(b.rows.rowCount(), 1);
    b = balances("CLI", "0", "31", "3");
    QCOMPARE(b.rows.rowCount(), 2);
    QCOMPARE(QStringList({b.rows.text(0, 1), b.rows.text(1, 1), b.rows.text(2, 1), b.rows.text(3, 1),
                          b.rows.text(4, 1)}),
             QStringList({"9", "Verdi", "1.000,00", "250,50", "749,50"}));
    // Sums over Rossi and Verdi: 3.140,00 + 1.000,00, 3.020,00 + 250,50 and 120,00 + 749,50.
    QCOMPARE(QStringList({b.strTotDare, b.strTotAvere, b.strTotSaldo}),
             QStringList({"4.140,00", "3.270,50", "869,50"}));
    // "Verdi" is CLIFOR: a supplier too, without supplier rows.
    b = balances("FOR", "0", "31", "3");
    // A party of the right kind is listed even without card rows, with "0" in its amounts.
    QCOMPARE(b.rows.rowCount(), 1);
    QCOMPARE(QStringList({b.rows.text(2, 0), b.rows.text(3, 0), b.rows.text(4, 0), b.strTotSaldo}),
             QStringList({"0", "0", "0", "0"}));
    // A single code is read whatever its kind (the supplier table then).
    b = balances("FOR", "7", "31", "12");
    QCOMPARE(b.rows.text(1, 0), QStringLiteral("Rossi"));
}

// Finding no party is a success with no rows and empty totals; a failed read gives the same empty
// result, so ok alone tells them apart.
void TestAccountCards::partyBalancesEdges()
{
    TestEnv env;
    bool ok = false;
    PartyBalances b = balances("CLI", "0", "1", "1", &ok);
    QVERIFY(ok);
    QVERIFY(!b.rows.isArray());
    QCOMPARE(b.strTotDare, QString());
    workedExample();
    b = balances("CLI", "44", "1", "1", &ok);
    QVERIFY(ok && !b.rows.isArray());
    // The parties can still be read, so the failure comes while their card rows are summed, and no
    // half-built list may be returned.
    TestEnv::exec("DROP TABLE tb_scheda_contabile");
    b = balances("CLI", "0", "31", "12", &ok);
    QVERIFY(!ok);
    QVERIFY(!b.rows.isArray());
    QCOMPARE(QStringList({b.strTotDare, b.strTotAvere, b.strTotSaldo}), QStringList({"", "", ""}));
    // The per-party sum, directly: totals carried as texts.
    QString d, a, s, td, ta, ts = QStringLiteral("-1,00");
    // The party's own sums become "0" for no rows, while the three totals are added to: empty
    // texts turn into "0" and the -1,00 carried in stays.
    SumPartyCardRows(DbRows(), d, a, s, td, ta, ts);
    QCOMPARE(QStringList({d, a, s, td, ta, ts}), QStringList({"0", "0", "0", "0", "0", "-1,00"}));
}

// Runs without a GUI application, so no display is needed. The moc file is included below because
// the Q_OBJECT class lives in this source file.
QTEST_GUILESS_MAIN(TestAccountCards)
#include "tst_accountcards.moc"
