// The table store over the code tables' descriptions: what a save, a load,
// a list and a delete answer and what they leave in the data file, alone
// and inside a caller's transaction.
#include "core/db.h"
#include "core/tablestore.h"
#include "listorder.h"
#include "masters/data/codetables.h"
#include "testharness.h"

#include <QTest>

using Status = StoreResult::Status;

namespace {

// Builds a full payment term record. Without a key it is a new record; with one, the identity as
// text, it is an update of that row.
TableRecord paymentTerm(const QString &strCode, const QString &strDesc, const QString &strKey = QString())
{
    TableRecord r;
    r.blnNew = strKey.isEmpty();
    r.strKey = strKey;
    r.columns = {{QStringLiteral("A_CodPagamento"), strCode},
                 {QStringLiteral("A_PagDescrizione"), strDesc},
                 {QStringLiteral("A_CodTipoPagamento"), QStringLiteral("RD")},
                 {QStringLiteral("A_CodTipoScadenza"), QStringLiteral("DF")},
                 {QStringLiteral("N_PagNumScadenze"), 0},
                 {QStringLiteral("A_PagScadenze"), QString()},
                 {QStringLiteral("N_PagAnnoCommerciale"), 1},
                 {QStringLiteral("A_PagGiornoFisso"), QString()}};
    return r;
}

// Takes the table name straight into the SQL text, since a name cannot be a bound parameter.
qint64 count(const char *table)
{
    return TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(table))).number(0, 0);
}

} // namespace

// There is no shared fixture: each test creates its own TestEnv, so no rows pass from one test to
// another.
class TestCodeTables : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveNewGivesTheIdentityAndLoadReadsIt();
    void duplicateCodeRefusedInBothModes();
    void updateOfAMissingRowIsNotFound();
    void deleteOfARecordInUseIsRefused_data();
    void deleteOfARecordInUseIsRefused();
    void deleteTakesTheOwnedRowsInOneTransaction();
    void callerTransactionLeftWithoutCommitWritesNothing();
    void failingStatementGivesTheDbError();
    void everyDescriptionListsAndLoads();
    void everyListOrdersByNameThenCode();
    void textKeyedTableWorksByItsCode();
    void transportTablesListAndLoad();
};

void TestCodeTables::saveNewGivesTheIdentityAndLoadReadsIt()
{
    TestEnv env;
    const TableStore store(paymentTermsTable());
    const StoreResult first = store.save(paymentTerm(QStringLiteral("RD30"), QStringLiteral("a 30 giorni")));
    QVERIFY(first.ok());
    const StoreResult second = store.save(paymentTerm(QStringLiteral("RD60"), QStringLiteral("a 60 giorni")));
    QVERIFY(second.ok());
    QVERIFY(first.lngIdentity >= 1);
    // Compares with the identity read back from the table, so that the value given by the save is
    // known to belong to its own row.
    QCOMPARE(second.lngIdentity,
             TestEnv::query("SELECT I_CodPagamento FROM tb_pagamenti WHERE A_CodPagamento = 'RD60'").number(0, 0));

    DbRows row;
    // This table loads by identity, passed as text. In the row, column 0 is the identity, 1 the
    // code and 2 the description.
    QVERIFY(store.load(QString::number(first.lngIdentity), row).ok());
    QCOMPARE(row.text(1, 0), QStringLiteral("RD30"));
    QCOMPARE(row.text(2, 0), QStringLiteral("a 30 giorni"));
    // A key without a row is an answer of its own, not a failure.
    QCOMPARE(store.load(QStringLiteral("999"), row).status, Status::NotFound);
    // The store reports through its result alone and shows no message to the user.
    QCOMPARE(env.messages().count(), 0);
}

// Covers a new record with a taken code and an update that would move a record onto another
// record's code. Both must leave the table as it was.
void TestCodeTables::duplicateCodeRefusedInBothModes()
{
    TestEnv env;
    const TableStore store(paymentTermsTable());
    const qint64 a = store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("uno"))).lngIdentity;
    const qint64 b = store.save(paymentTerm(QStringLiteral("B"), QStringLiteral("due"))).lngIdentity;

    QCOMPARE(store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("copia"))).status, Status::Duplicate);
    // The code compares without regard to case, as the column does.
    QCOMPARE(store.save(paymentTerm(QStringLiteral("a"), QStringLiteral("copia"))).status, Status::Duplicate);
    // An update this time: record B asks for the code of record A. The checks below find two rows
    // still there and B with its old description.
    QCOMPARE(store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("altro"), QString::number(b))).status,
             Status::Duplicate);
    QCOMPARE(count("tb_pagamenti"), 2);
    QCOMPARE(TestEnv::query("SELECT A_PagDescrizione FROM tb_pagamenti WHERE I_CodPagamento = ?", {b}).text(0, 0),
             QStringLiteral("due"));

    // A record keeps its own code.
    QVERIFY(store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("primo"), QString::number(a))).ok());
    QCOMPARE(TestEnv::query("SELECT A_PagDescrizione FROM tb_pagamenti WHERE I_CodPagamento = ?", {a}).text(0, 0),
             QStringLiteral("primo"));
}

// Covers a record deleted between its load and its save.
void TestCodeTables::updateOfAMissingRowIsNotFound()
{
    TestEnv env;
    const TableStore store(paymentTermsTable());
    const qint64 id = store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("uno"))).lngIdentity;
    // Emptying the table also frees the code "A", so the duplicate test cannot be what refuses the
    // save.
    TestEnv::exec("DELETE FROM tb_pagamenti");
    const StoreResult r = store.save(paymentTerm(QStringLiteral("A"), QStringLiteral("uno"), QString::number(id)));
    QCOMPARE(r.status, Status::NotFound);
    // The update must not turn into an insert when its row is gone.
    QCOMPARE(count("tb_pagamenti"), 0);
}

void TestCodeTables::deleteOfARecordInUseIsRefused_data()
{
    QTest::addColumn<bool>("blnVat");
    QTest::newRow("VAT code") << true;
    QTest::newRow("payment term") << false;
}

// Runs once per data row: the same steps on the VAT codes and on the payment terms, both of which
// a journal entry can name.
void TestCodeTables::deleteOfARecordInUseIsRefused()
{
    QFETCH(bool, blnVat);
    TestEnv env;
    const TableStore store(blnVat ? vatCodesTable() : paymentTermsTable());
    const QString table = blnVat ? QStringLiteral("tb_codici_iva") : QStringLiteral("tb_pagamenti");
    const QString column = blnVat ? QStringLiteral("A_CodIva") : QStringLiteral("A_CodPagamento");
    // K1 will be named by the journal entry and K2 by nothing, so one delete is refused and the
    // other goes through.
    TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('K1'), ('K2')").arg(table, column));
    // The journal column has the same name as the code column of the table, so one variable serves
    // both statements.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, %1) "
                                 "VALUES (1, 2024, 'K1')")
                      .arg(column));

    QCOMPARE(store.inUse(QStringLiteral("K1")).status, Status::InUse);
    // The delete makes the use check itself; a caller need not ask inUse first. It takes the code,
    // while a load of these tables takes the identity.
    QCOMPARE(store.remove(QStringLiteral("K1")).status, Status::InUse);
    QVERIFY(store.remove(QStringLiteral("K2")).ok());
    // A second delete of the same code finds no row and says so instead of answering ok.
    QCOMPARE(store.remove(QStringLiteral("K2")).status, Status::NotFound);
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT %1 FROM %2").arg(column, table)).text(0, 0), QStringLiteral("K1"));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).number(0, 0), 1);
}

// A price list owns its rows in tb_listini_base: they go with the list or, when a statement fails,
// everything stays.
void TestCodeTables::deleteTakesTheOwnedRowsInOneTransaction()
{
    TestEnv env;
    const TableStore store(priceListsTable());
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L1', 'uno'), ('L2', 'due')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo) VALUES ('L1', 'X'), ('L1', 'Y'), "
                  "('L2', 'X')");

    // Of the three owned rows the two of L1 go, which leaves the single row of L2.
    QVERIFY(store.remove(QStringLiteral("L1")).ok());
    QCOMPARE(TestEnv::query("SELECT A_CodListino FROM tb_listini").text(0, 0), QStringLiteral("L2"));
    QCOMPARE(count("tb_listini_base"), 1);

    // A failing statement of the owned rows takes back the whole delete.
    TableDef broken = priceListsTable();
    // Names a column that does not exist, so the statement for the owned rows fails when the
    // delete runs.
    broken.ownedRows = {{QStringLiteral("tb_listini_base"), QStringLiteral("A_NoSuchColumn")}};
    const StoreResult r = TableStore(broken).remove(QStringLiteral("L2"));
    QVERIFY(r.failed());
    QVERIFY(!r.blnTransaction);
    // The list and its row are both still there: no half of the delete was kept.
    QCOMPARE(count("tb_listini"), 1);
    QCOMPARE(count("tb_listini_base"), 1);
    QCOMPARE(env.messages().count(), 0);
}

// A store call given an open connection works inside the transaction already running on it and
// leaves the commit to the caller.
void TestCodeTables::callerTransactionLeftWithoutCommitWritesNothing()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L1', 'uno')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo) VALUES ('L1', 'X')");
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // The braces set the moment of the rollback: the scope ends at the closing one, and
        // without a commit its writes are undone.
        TransactionScope scope(conn);
        QVERIFY(scope.active());
        const StoreResult saved = TableStore(paymentTermsTable()).save(paymentTerm("A", "uno"), conn);
        QVERIFY(saved.ok());
        // The identity is given before any commit, so a caller can use it for further rows in the
        // same transaction.
        QVERIFY(saved.lngIdentity >= 1);
        // The delete with its owned rows joins the caller's transaction.
        QVERIFY(TableStore(priceListsTable()).remove(QStringLiteral("L1"), conn).ok());
        // Had the delete committed on its own account, the transaction would be over here and the
        // rollback could no longer undo it.
        QVERIFY(conn->inTransaction());
    }
    // The rollback ends the transaction but not the connection.
    QVERIFY(conn->isOpen());
    mCloseDb(conn);
    // Counted after the connection is closed, so the numbers show what reached the data file: the
    // payment term is absent, the list and its row are present.
    QCOMPARE(count("tb_pagamenti"), 0);
    QCOMPARE(count("tb_listini"), 1);
    QCOMPARE(count("tb_listini_base"), 1);

    // The same with a commit writes.
    QVERIFY(dbOpen(conn, err));
    {
        TransactionScope scope(conn);
        QVERIFY(TableStore(paymentTermsTable()).save(paymentTerm("A", "uno"), conn).ok());
        // The commit is made before the scope ends; after it, leaving the block undoes nothing.
        QVERIFY(scope.commit());
    }
    mCloseDb(conn);
    QCOMPARE(count("tb_pagamenti"), 1);
}

// Every operation must hand back the database error in its result, with the statement that failed,
// rather than show it.
void TestCodeTables::failingStatementGivesTheDbError()
{
    TestEnv env;
    TableDef def = paymentTermsTable();
    def.strTable = QStringLiteral("tb_no_such_table");
    // The list has its own SQL text, apart from the table name, so both have to point to the
    // missing table.
    def.strListSql = QStringLiteral("SELECT * FROM tb_no_such_table");
    const TableStore store(def);

    // The checks inside a lambda return from the lambda only: after a failed one the test is
    // marked as failed, yet the next operations still run.
    const auto checkFailed = [](const StoreResult &r) {
        QVERIFY(r.failed());
        QCOMPARE(r.error.intMessage, 100);
        QVERIFY(r.error.strDetails.startsWith(QStringLiteral("Query:")));
        QVERIFY(r.error.strDetails.contains(QStringLiteral("tb_no_such_table")));
    };
    checkFailed(store.save(paymentTerm("A", "uno")));
    // With a key the record is an update, so this covers another statement than the insert above.
    checkFailed(store.write(paymentTerm("A", "uno", "1")));
    checkFailed(store.remove(QStringLiteral("A")));
    DbRows rows;
    checkFailed(store.list(rows));
    // A failed list leaves no rows for the caller to read.
    QVERIFY(rows.rowCount() == 0);
    // A key that is no number for a numeric key.
    const StoreResult load = TableStore(paymentTermsTable()).load(QStringLiteral("abc"), rows);
    // A failure and not NotFound: "abc" cannot be an identity at all, whereas "999" can be one
    // that has no row.
    QVERIFY(load.failed());
    QCOMPARE(load.error.intMessage, 100);
    // Silent: nothing was shown.
    QCOMPARE(env.messages().count(), 0);
}

// Gives each of the five tables one row and checks that its description is complete enough to
// list, load and delete with.
void TestCodeTables::everyDescriptionListsAndLoads()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('P', 'pag')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione) VALUES ('V', 'iva')");
    TestEnv::exec("INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('U', 'um')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione) VALUES ('A', 'art')");
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L', 'lis')");
    for (const TableDef &def : {paymentTermsTable(), vatCodesTable(), unitsOfMeasureTable(), articlesTable(),
                                priceListsTable()}) {
        DbRows rows;
        QVERIFY2(TableStore(def).list(rows).ok(), qPrintable(def.strTable));
        QCOMPARE(rows.rowCount(), 1);
        // Identity, code and description are the least that a list must give.
        QVERIFY(rows.colCount() >= 3);
        // The load SQL is optional in a description, so the load is tried just where there is one.
        // Its key is the first cell of the list.
        if (!def.strLoadSql.isEmpty()) {
            DbRows row;
            QVERIFY2(TableStore(def).load(rows.text(0, 0), row).ok(), qPrintable(def.strTable));
        }
        QVERIFY(!def.strDeleteColumn.isEmpty());
    }
}

void TestCodeTables::everyListOrdersByNameThenCode()
{
    // The bank list, the destination list and every other list of a code
    // table: the five names with their codes (the identity of the banks,
    // which have no code), then the names in the order of the list.
    const QList<TableDef> lists{banksTable(),          destinationsTable(),   carriersTable(),
                                agentsTable(),         freightTermsTable(),   paymentTermsTable(),
                                vatCodesTable(),       unitsOfMeasureTable(), articlesTable(),
                                priceListsTable(),     goodsAppearanceTable(), shipmentKindsTable(),
                                transportReasonsTable()};
    for (const TableDef &def : lists) {
        // A new environment for each table, so that it starts without rows.
        TestEnv env;
        const bool blnCode = !def.strCodeColumn.isEmpty();
        // The column names come from the description, so a new code table needs no statement here.
        // Without a code column the insert has one placeholder fewer.
        const QString sql = blnCode ? QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (?, ?, ?)")
                                          .arg(def.strTable, def.strIdColumn, def.strCodeColumn, def.strDescColumn)
                                    : QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                                          .arg(def.strTable, def.strIdColumn, def.strDescColumn);
        for (const OrderName &o : mlstOrderNamesInserted()) {
            // Identities in another order than the codes: the codes decide.
            QVariantList params{blnCode ? 10 - o.intCode : o.intCode};
            // The parameters follow the column order of the SQL: identity, code if there is one,
            // name. With code 3 the row is identity 7, code "3", so ordering by identity would
            // reverse equal names.
            if (blnCode)
                params << QString::number(o.intCode);
            TestEnv::exec(sql, params << o.strName);
        }
        DbRows rows;
        QVERIFY2(TableStore(def).list(rows).ok(), qPrintable(def.strTable));
        // The name is the third column of a list with codes, and the second for the banks, whose
        // list goes from the identity straight to the name.
        const int intName = blnCode ? 2 : 1;
        QStringList names;
        for (int r = 0; r < rows.rowCount(); ++r)
            names << rows.text(intName, r);
        QVERIFY2(names == mlstOrderNamesListed(), qPrintable(def.strTable + QStringLiteral(": ") + names.join(QStringLiteral(", "))));
    }
}

// Carriers are loaded and updated by their code, not by a number, although a save still gives an
// identity.
void TestCodeTables::textKeyedTableWorksByItsCode()
{
    TestEnv env;
    const TableStore store(carriersTable());
    TableRecord r;
    // Neither blnNew nor the key is set: a record left at its defaults is saved as a new one.
    r.columns = {{QStringLiteral("A_CodVettore"), QStringLiteral("V1")},
                 {QStringLiteral("A_VetRagioneSociale"), QStringLiteral("rossi")}};
    const StoreResult saved = store.save(r);
    QVERIFY(saved.ok());
    QVERIFY(saved.lngIdentity >= 1);
    // The code in another letter case is the same code.
    r.columns[0].second = QStringLiteral("v1");
    QCOMPARE(store.save(r).status, Status::Duplicate);

    // Loaded and updated by the code; a code that is gone is not found.
    DbRows row;
    QVERIFY(store.load(QStringLiteral("V1"), row).ok());
    // The load of this table gives the code in column 0 and the name in column 1, with no identity
    // before them.
    QCOMPARE(row.text(0, 0), QStringLiteral("V1"));
    QCOMPARE(row.text(1, 0), QStringLiteral("rossi"));
    TableRecord u;
    u.blnNew = false;
    u.strKey = QStringLiteral("V1");
    u.columns = {{QStringLiteral("A_CodVettore"), QStringLiteral("V1")},
                 {QStringLiteral("A_VetRagioneSociale"), QStringLiteral("Rossi spa")}};
    QVERIFY(store.save(u).ok());
    QCOMPARE(TestEnv::query("SELECT A_VetRagioneSociale FROM tb_vettori").text(0, 0), QStringLiteral("Rossi spa"));
    // Key and code both change to V9. With the code left at V1 the duplicate test could answer
    // first; this way only the missing row can.
    u.strKey = QStringLiteral("V9");
    u.columns[0].second = QStringLiteral("V9");
    QCOMPARE(store.save(u).status, Status::NotFound);
    QCOMPARE(count("tb_vettori"), 1);

    QVERIFY(store.remove(QStringLiteral("V1")).ok());
    QCOMPARE(count("tb_vettori"), 0);
    QCOMPARE(env.messages().count(), 0);
}

void TestCodeTables::transportTablesListAndLoad()
{
    TestEnv env;
    // The own bank is stored as -1 and listed as "*", the last cell of the expected row.
    TestEnv::exec("INSERT INTO tb_banche (A_BanDescrizione, B_BanPropria) VALUES ('b', -1)");
    // Each table, its key for the load (the identity or the code), the
    // list's first row.
    const struct
    {
        // Each case brings its own description, since the tables differ in list columns and in the
        // kind of key.
        TableDef def;
        // Null for the banks, whose row is inserted before the loop.
        const char *insert;
        QString strKey;
        // The cells of the first listed row joined with "|", empty ones included. "1|P|por" is
        // identity 1, code P, description por; in the agents' row the fax number "02" stands last,
        // after the empty cells.
        QString strListed;
    } cases[] = {
        {banksTable(), nullptr, QStringLiteral("1"), QStringLiteral("1|b||||||||*")},
        {agentsTable(), "INSERT INTO tb_agenti (A_CodAgente, A_AgeNome, A_AgeFax) VALUES ('A', 'age', '02')",
         QStringLiteral("A"), QStringLiteral("1|A|age|||||||02")},
        {destinationsTable(),
         "INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestProvincia) VALUES ('D', 'des', 'SO')",
         QStringLiteral("D"), QStringLiteral("1|D|des||||SO")},
        {freightTermsTable(), "INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('P', 'por')",
         QStringLiteral("P"), QStringLiteral("1|P|por")},
        {goodsAppearanceTable(),
         "INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('G', 'asp')", QStringLiteral("1"),
         QStringLiteral("1|G|asp")},
        {shipmentKindsTable(), "INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('S', 'spe')",
         QStringLiteral("1"), QStringLiteral("1|S|spe")},
        {transportReasonsTable(), "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('C', 'cau')",
         QStringLiteral("1"), QStringLiteral("1|C|cau")},
    };
    for (const auto &c : cases) {
        if (c.insert)
            TestEnv::exec(QString::fromLatin1(c.insert));
        DbRows rows;
        QVERIFY2(TableStore(c.def).list(rows).ok(), qPrintable(c.def.strTable));
        QStringList cells;
        // Takes every column of the list, so a column added, dropped or moved in the list SQL
        // changes the joined text and fails the comparison.
        for (int col = 0; col < rows.colCount(); ++col)
            cells << rows.text(col, 0);
        QCOMPARE(cells.join(u'|'), c.strListed);
        DbRows row;
        QVERIFY2(TableStore(c.def).load(c.strKey, row).ok(), qPrintable(c.def.strTable));
        // Holds for both kinds of key: as an identity or as a code, "999" has no row.
        QCOMPARE(TableStore(c.def).load(QStringLiteral("999"), row).status, Status::NotFound);
        // An empty key is NotFound too, even for a table with a numeric key, unlike the "abc" of
        // the failing statements, which is an error.
        QCOMPARE(TableStore(c.def).load(QString(), row).status, Status::NotFound);
    }
}

QTEST_GUILESS_MAIN(TestCodeTables)
#include "tst_codetables.moc"
