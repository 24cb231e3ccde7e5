// The turnover list's reading: the parties of the kind chosen, each with the
// year's sums of its invoices or purchase documents, and the address line.
#include "listorder.h"
#include "reports/data/turnover.h"
#include "testharness.h"
#include "../reportfixture.h"

#include <QTest>

using namespace reportfixture;

namespace {

// Each row as "name: taxable / VAT / total", the sums written "#,##0.00".
QStringList cards(const TurnoverQuery &q)
{
    DbRows rows;
    DbError err;
    if (!LoadTurnover(q, rows, err))
        return {QStringLiteral("failed %1").arg(err.intMessage)};
    QStringList out;
    const auto money = [](const QVariant &v) { return QString::number(v.toDouble(), 'f', 2); };
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.text(kTurNome, r) + ": " + money(rows.at(kTurImponibile, r)) + " / "
                   + money(rows.at(kTurIva, r)) + " / " + money(rows.at(kTurTotale, r));
    return out;
}

}  // namespace

class TestTurnover : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void customersAndSuppliers();
    void chosenParties();
    void namesInTheProgramsOrder();
    void thousandsOfChosenParties();
    void addressLine_data();
    void addressLine();
    void unopenableDataFile();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestTurnover::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
}

void TestTurnover::init()
{
    TestEnv::exec("DELETE FROM tb_clienti");
    TestEnv::exec("DELETE FROM tb_fatture_main");
    TestEnv::exec("DELETE FROM tb_documenti_acquisto");
}

void TestTurnover::customersAndSuppliers()
{
    turnoverExample();

    // Every customer in name order; a customer's total is A_FattTotale
    // whatever its withholding; the "CLIFOR" party shows its invoices.
    QCOMPARE(cards({false, false, {}, 2024}),
             QStringList({"Alfa: 1500.00 / 330.00 / 1830.00", "Beta: 10.00 / 2.20 / 12.20",
                          "Zeta: 0.00 / 0.00 / 0.00"}));
    // From the supplier side the same "CLIFOR" party shows its purchases: a
    // credit note adds, a withholding invoice adds its net amount to pay,
    // another registration year is left out.
    QCOMPARE(cards({true, false, {}, 2024}),
             QStringList({"Beta: 1100.00 / 242.00 / 1142.00", "Gamma: 0.00 / 0.00 / 0.00"}));
}

void TestTurnover::namesInTheProgramsOrder()
{
    // Every card of the five names, each with its own sums: the documents
    // meet their party by code whatever the order of the names.
    for (const OrderName &o : mlstOrderNamesInserted())
        TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (?, ?, 'CLI')",
                      {o.intCode, o.strName});
    addInvoice(1, 2024, "10", "01", 7, "100,00", "22,00", "122,00");
    addInvoice(2, 2024, "11", "01", 6, "10,00", "2,20", "12,20");
    const QStringList expected{"Alfa: 0.00 / 0.00 / 0.00", "Cantù: 10.00 / 2.20 / 12.20",
                               "CANTÙ: 100.00 / 22.00 / 122.00", "Èrre: 0.00 / 0.00 / 0.00",
                               "Zeta: 0.00 / 0.00 / 0.00"};
    QCOMPARE(cards({false, false, {}, 2024}), expected);
    QCOMPARE(cards({false, true, {"7", "1", "6", "9", "2"}, 2024}), expected);
}

void TestTurnover::chosenParties()
{
    const qint64 second = addParty("Rossi", "CLI");
    const qint64 first = addParty("Bianchi", "CLI");
    const qint64 third = addParty("Rossi", "CLI");
    addParty("Verdi", "CLI");
    const qint64 supplier = addParty("Neri", "FOR");
    addInvoice(1, 2024, "1", "1", third, "1,00", "0,22", "1,22");
    const QStringList chosen{QString::number(third), QString::number(first), QString::number(second),
                             QString::number(supplier)};
    // Equal names by code; a supplier ticked is not a customer.
    QCOMPARE(cards({false, true, chosen, 2024}),
             QStringList({"Bianchi: 0.00 / 0.00 / 0.00", "Rossi: 0.00 / 0.00 / 0.00", "Rossi: 1.00 / 0.22 / 1.22"}));
    // A ticked party deleted meanwhile prints nothing; none left: no rows.
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente IN (?, ?)", {first, second});
    QCOMPARE(cards({false, true, chosen, 2024}), QStringList({"Rossi: 1.00 / 0.22 / 1.22"}));
    QCOMPARE(cards({false, true, {QString::number(first)}, 2024}), QStringList());
    // A blank choice is no choice: every customer.
    QCOMPARE(cards({false, true, {" "}, 2024}).size(), 2);
}

void TestTurnover::thousandsOfChosenParties()
{
    QStringList chosen;
    TestEnv::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                  "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) SELECT printf('C%05d', i), 'CLI' FROM n");
    const DbRows codes = TestEnv::query("SELECT I_CodCliente FROM tb_clienti");
    for (int r = 0; r < codes.rowCount(); ++r)
        chosen << codes.text(0, r);
    addParty("Not chosen", "CLI");
    addInvoice(1, 2024, "1", "1", codes.number(0, 1499), "2,00", "0,44", "2,44");
    const QStringList out = cards({false, true, chosen, 2024});
    QCOMPARE(out.size(), 1500);
    QCOMPARE(out.last(), QStringLiteral("C01500: 2.00 / 0.44 / 2.44"));
}

void TestTurnover::addressLine_data()
{
    QTest::addColumn<QStringList>("parts");  // street, postcode, town, province
    QTest::addColumn<QString>("line");
    QTest::newRow("whole") << QStringList{"Via Roma 1", "20100", "Milano", "MI"}
                           << "Via Roma 1  -  20100  Milano  MI";
    QTest::newRow("town only") << QStringList{"", "", "Milano", ""} << "  -    Milano  ";
    QTest::newRow("blanks: no separator") << QStringList{"Via Po", " ", "", " "} << "Via Po      ";
}

void TestTurnover::addressLine()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, line);
    DbRows rows;
    rows.resize(kTurColumns, 1);
    rows.at(kTurIndirizzo, 0) = parts.at(0);
    rows.at(kTurCap, 0) = parts.at(1);
    rows.at(kTurComune, 0) = parts.at(2);
    rows.at(kTurProvincia, 0) = parts.at(3);
    QCOMPARE(mstrTurnoverAddress(rows, 0), line);
}

void TestTurnover::unopenableDataFile()
{
    UnopenableDataFolder bad;
    QCOMPARE(cards({false, false, {}, 2024}), QStringList({"failed 100"}));
}

QTEST_GUILESS_MAIN(TestTurnover)
#include "tst_turnover.moc"
