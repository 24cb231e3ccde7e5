// The picker lists that filter: the accounts of a group (the group taken
// literally, blanks meaning every group), the parties of a side, the quotes
// of a year and the group a party list stands in; a failed statement is told
// apart from an empty list.
#include "core/db.h"
#include "listorder.h"
#include "search/data/pickerlists.h"
#include "testharness.h"

#include <QTest>

namespace {

// A column of the rows, as texts.
QStringList column(const DbRows &rows, int col = 0)
{
    // DbRows::text takes the column first and the row second, so this walks down one column. No
    // rows give an empty list, which equals the QStringList() of the cases that expect nothing.
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.text(col, i);
    return out;
}

// Ends the run with qFatal when the file does not open: a QVERIFY returns without a value, so it
// cannot stand in a helper that has to return a connection.
DbConn opened()
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        qFatal("the test data file does not open");
    return conn;
}

} // namespace

class TestPickerLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void accountsOfGroup_data();
    void accountsOfGroup();
    void partiesOfSide();
    void quotesOfYear();
    void groupOfPartyList();
    void emptyAndFailedLists();
    void everyNameListInTheProgramsOrder();

private:
    TestEnv *m_env = nullptr;
};

// Qt Test calls this before each test function and again before each data row, so every case
// starts from a new TestEnv holding just these groups and accounts on top of what TestEnv itself
// provides.
void TestPickerLists::init()
{
    m_env = new TestEnv(true);
    // The order of the rows matters: '0201' goes in before '0101', both of type C, so a lookup
    // that took the first row inserted would give the wrong group. The doubled apostrophe stores
    // the code 01'02.
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_CodMastro, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('0102', '01', 'Cassa', 'G'), ('01''02', '01', 'Apostrofo', 'G'), ('01%', '01', 'Percento', 'G'), "
                  "('0202', '02', 'Banche', 'G'), ('0301', '03', 'Fornitori', 'F'), ('0201', '02', 'Clienti Italia', 'C'), "
                  "('0101', '01', 'Clienti', 'C')");
    // C2 goes in before C1 and their descriptions differ only in case, so only the code can put C1
    // first. X1 names the group GONE, which has no row in tb_gruppi.
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_CodGruppo, A_ContoDescrizione) VALUES "
                  "('C2', '0102', 'cassa'), ('C1', '0102', 'Cassa'), ('Q1', '01''02', 'Quotato'), "
                  "('P1', '01%', 'Percento'), ('B1', '0202', 'Banca'), ('X1', 'GONE', 'Orfano')");
}

// Runs after a failed case too, so a check that returns early does not leave its TestEnv alive
// into the next init().
void TestPickerLists::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

void TestPickerLists::accountsOfGroup_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("accounts");
    // Every group: by description (without regard to case), then code; the
    // account of a missing group is left out.
    const QStringList all{"B1", "C1", "C2", "P1", "Q1"};
    QTest::newRow("empty") << "" << all;
    QTest::newRow("blanks") << "   " << all;
    // "cassa" and "Cassa" count as equal, so the code decides: C1, then C2.
    QTest::newRow("one group") << "0102" << QStringList{"C1", "C2"};
    QTest::newRow("apostrophe") << "01'02" << QStringList{"Q1"};
    // Read as a LIKE pattern, 01% would also match 0102 and 01'02 and list C1, C2 and Q1 as well.
    QTest::newRow("percent taken literally") << "01%" << QStringList{"P1"};
    // As a LIKE pattern, 01_2 would match 0102 and give C1 and C2; as a literal code it matches no
    // group.
    QTest::newRow("underscore taken literally") << "01_2" << QStringList();
    // Only a wholly blank group means every group. A leading blank before a code is part of the
    // code, so " 0102" is not 0102.
    QTest::newRow("not trimmed") << " 0102" << QStringList();
    // X1 does carry this code, but an account is listed only when its group exists, even when that
    // group is asked for by name.
    QTest::newRow("missing group") << "GONE" << QStringList();
}

void TestPickerLists::accountsOfGroup()
{
    QFETCH(QString, group);
    QFETCH(QStringList, accounts);
    DbRows rows;
    DbError err;
    // The reader returns true only when it has rows. False alone does not mean a failure, which is
    // why err is checked separately on the next line.
    QCOMPARE(readAccountList(opened(), group, rows, err), !accounts.isEmpty());
    QVERIFY(!err.failed());
    QCOMPARE(column(rows), accounts);
    // Columns 2 and 3 are the group's code and description, in step with the accounts: B1 is in
    // 0202 Banche, C1 and C2 in 0102 Cassa, and so on.
    if (group.trimmed().isEmpty()) {
        QCOMPARE(column(rows, 2), (QStringList{"0202", "0102", "0102", "01%", "01'02"}));
        QCOMPARE(column(rows, 3), (QStringList{"Banche", "Cassa", "Cassa", "Percento", "Apostrofo"}));
    }
}

// The kind of party is compared without regard to case, and clifor puts party 3 on both sides.
// Parties 4 and 5, with a NULL or empty kind, are on neither.
void TestPickerLists::partiesOfSide()
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES "
                  "(1, 'Rossi', 'CLI'), (2, 'Bianchi', 'FOR'), (3, 'rossi', 'clifor'), (4, 'Verdi', NULL), "
                  "(5, 'Neri', ''), (6, 'Gialli', 'cli')");
    const DbConn conn = opened();
    DbRows rows;
    DbError err;
    QVERIFY(readCustomerList(conn, rows, err));
    // Gialli (6) comes first; "Rossi" and "rossi" are equal names, so the number puts 1 before 3.
    QCOMPARE(column(rows), (QStringList{"6", "1", "3"}));
    QCOMPARE(rows.colCount(), 6);
    DbRows suppliers;
    QVERIFY(readSupplierList(conn, suppliers, err));
    QCOMPARE(column(suppliers), (QStringList{"2", "3"}));
}

// Quote number 1 exists in both 2025 and 2026, so a reader that ignored the year would list it
// twice. Number 2 goes in first to show that the list is sorted.
void TestPickerLists::quotesOfYear()
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreGiorno, A_PreMese, "
                  "A_PreCliente) VALUES (2, 2026, '05', '03', 'Rossi'), (1, 2026, NULL, '01', 'Verdi'), "
                  "(1, 2025, '01', '01', 'Altro anno')");
    const DbConn conn = opened();
    DbRows rows;
    DbError err;
    QVERIFY(readQuoteList(conn, 2026, rows, err));
    QCOMPARE(column(rows), (QStringList{"1", "2"}));
    QCOMPARE(rows.text(1, 0), QStringLiteral("/01/2026"));   // a missing day is empty
    QCOMPARE(rows.text(1, 1), QStringLiteral("05/03/2026"));
    // A year without quotes returns false with err not failed, the same answer as a group without
    // accounts.
    QVERIFY(!readQuoteList(conn, 2024, rows, err));
    QVERIFY(!err.failed());
}

void TestPickerLists::groupOfPartyList()
{
    const DbConn conn = opened();
    DbError err;
    const std::optional<PartyListGroup> customers = firstGroupOfType(conn, QStringLiteral("C"), err);
    QVERIFY(customers);
    QCOMPARE(customers->code, QStringLiteral("0101"));   // the lowest code of the type
    QCOMPARE(customers->description, QStringLiteral("Clienti"));
    QCOMPARE(firstGroupOfType(conn, QStringLiteral("F"), err)->code, QStringLiteral("0301"));
    // With its only F group gone the lookup gives an empty optional and no failure, so callers
    // have to test the optional before using it.
    TestEnv::exec("DELETE FROM tb_gruppi WHERE A_GruppoTipo = 'F'");
    QVERIFY(!firstGroupOfType(conn, QStringLiteral("F"), err));
    QVERIFY(!err.failed());
}

void TestPickerLists::emptyAndFailedLists()
{
    DbConn conn = opened();
    // A one-cell marker: if it is still there after the read, the reader did not touch the
    // caller's rows.
    const DbRows kept = DbRows::fromColumns({{QVariant("old")}});
    DbRows rows = kept;
    DbError err;
    // An empty table: no rows, no failure, the rows as they were.
    QVERIFY(!readAgentList(conn, rows, err));
    QVERIFY(!err.failed());
    QCOMPARE(rows.text(0, 0), QStringLiteral("old"));
    // A closed connection: a failure the caller can show.
    conn->close();
    QVERIFY(!readAgentList(conn, rows, err));
    // The same message number that the pickers show when the data file cannot be opened.
    QCOMPARE(err.intMessage, 100);
    QVERIFY(!firstGroupOfType(conn, QStringLiteral("C"), err));
    QVERIFY(err.failed());
    // The readers report through err alone and show no message themselves; that is left to the
    // caller.
    QVERIFY(m_env->messages().shown().isEmpty());
}


void TestPickerLists::everyNameListInTheProgramsOrder()
{
    // Each picker ordered by a name: the five names with their codes (the
    // number of the parties and banks), then the names as the picker lists
    // them (column 1 of every one).
    struct Case
    {
        // The readers are templates over the row type. Naming the DbRows instance gives each an
        // address of this one signature, so a single table can hold them all.
        bool (*read)(const DbConn &, DbRows &, DbError &);
        const char *table;
        const char *code;    // the code column: a number or a text
        const char *name;
        // When not empty, this closes the column list and opens the values, all but the last
        // bracket: the customers' text gives "(I_CodCliente, A_CliRagioneSociale, A_CliTipo)
        // VALUES (?, ?, 'CLI')".
        const char *more;    // further columns and their values ("" none)
    };
    const Case cases[] = {
        {&readCustomerList<DbRows>, "tb_clienti", "I_CodCliente", "A_CliRagioneSociale", ", A_CliTipo) VALUES (?, ?, 'CLI'"},
        {&readSupplierList<DbRows>, "tb_clienti", "I_CodCliente", "A_CliRagioneSociale", ", A_CliTipo) VALUES (?, ?, 'FOR'"},
        {&readDestinationList<DbRows>, "tb_destinazioni", "A_CodDestinazione", "A_DestDescrizione", ""},
        {&readAgentList<DbRows>, "tb_agenti", "A_CodAgente", "A_AgeNome", ""},
        {&readCarrierList<DbRows>, "tb_vettori", "A_CodVettore", "A_VetRagioneSociale", ""},
        {&readBankList<DbRows>, "tb_banche", "I_CodBanca", "A_BanDescrizione", ""},
        {&readPriceListList<DbRows>, "tb_listini", "A_CodListino", "A_LisDescrizione", ""},
        {&readClassList<DbRows>, "tb_classi", "A_CodClasse", "A_ClasseDescrizione", ""},
        {&readLedgerList<DbRows>, "tb_mastri", "A_CodMastro", "A_MastroDescrizione", ""},
        {&readArticleList<DbRows>, "tb_articoli", "A_CodArticolo", "A_ArtDescrizione", ""},
        {&readAccountingReasonList<DbRows>, "tb_causali_contabili_main", "A_CodCausale", "A_CauDescrizione", ""},
        {&readPaymentTermList<DbRows>, "tb_pagamenti", "A_CodPagamento", "A_PagDescrizione", ""},
        {&readTransportReasonList<DbRows>, "tb_causali", "A_CodCausale", "A_CauDescrizione", ""},
        {&readShippingList<DbRows>, "tb_spedizioni", "A_CodSpedizione", "A_SpeDescrizione", ""},
        {&readGoodsAppearanceList<DbRows>, "tb_aspetto_beni", "A_CodAspettoBene", "A_AbDescrizione", ""},
        {&readFreightTermList<DbRows>, "tb_porti", "A_CodPorto", "A_PortoDescrizione", ""},
        {&readPaymentTypeList<DbRows>, "tb_tipo_pagamento", "A_CodTipoPagamento", "A_TipoPagDescrizione", ""},
        {&readDueDateTypeList<DbRows>, "tb_tipo_scadenza", "A_CodTipoScadenza", "A_TipoScadDescrizione", ""},
    };
    for (const Case &c : cases) {
        // Customers and suppliers share tb_clienti and the same five codes, so the rows of the
        // case before have to go first.
        TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(c.table)));
        const QString more = QLatin1String(c.more);
        const QString sql = QStringLiteral("INSERT INTO %1 (%2, %3").arg(QLatin1String(c.table), QLatin1String(c.code),
                                                                          QLatin1String(c.name))
                            + (more.isEmpty() ? QStringLiteral(") VALUES (?, ?") : more) + u')';
        // The prefix of the code column tells how to bind the code: I_CodBanca takes the number
        // itself, A_CodAgente the same number as text.
        const bool blnNumber = QLatin1String(c.code).startsWith(QLatin1String("I_"));
        for (const OrderName &o : mlstOrderNamesInserted())
            TestEnv::exec(sql, {blnNumber ? QVariant(o.intCode) : QVariant(QString::number(o.intCode)), o.strName});
        const DbConn conn = opened();
        DbRows rows;
        DbError err;
        QVERIFY2(c.read(conn, rows, err), c.table);
        const QStringList names = column(rows, 1);
        // QVERIFY2 rather than QCOMPARE, so that a failure names the table and prints the order
        // that was read.
        QVERIFY2(names == mlstOrderNamesListed(), qPrintable(QString::fromLatin1(c.table) + QStringLiteral(": ") + names.join(QStringLiteral(", "))));
    }
}

QTEST_MAIN(TestPickerLists)
#include "tst_pickerlists.moc"
