// The party store on a fresh data file: a new party and its identity, every
// field read back, the shared VAT number, the sides of an update, the
// delete and its usage check, a save left uncommitted in the caller's
// transaction, and a failing data file.
#include "testharness.h"
#include "core/db.h"
#include "core/variant.h"
#include "masters/data/partystore.h"

#include <QTest>

namespace {

// Both sides live in the same table, tb_clienti, so a test can save through one reference and
// load, update or remove through the other to see what each side may touch.
const PartyTableSide &kCli = PartyTableSide::customers();
const PartyTableSide &kFor = PartyTableSide::suppliers();

// Counts the rows of both sides together, so it also shows a row that was inserted by mistake
// under another type.
qint64 partyCount() { return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0); }

// The result is addressed column first, then row: text(1, 0) is the second column named in the
// list, in the only row. An unknown id gives a result with no rows.
DbRows partyRow(qint64 id, const char *columns)
{
    // Only the id is bound. The column list becomes part of the SQL text, so it has to be a
    // literal written in the test.
    return TestEnv::query(
        QStringLiteral("SELECT %1 FROM tb_clienti WHERE I_CodCliente = ?").arg(QString::fromLatin1(columns)), {id});
}

// The masters that a full party names (the VAT code "GONE" has none).
void addMasters()
{
    // Every code here must match the one set in fullParty(), because codes() later compares the
    // descriptions that the load finds through them.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('R30', 'riba 30 giorni')");
    // The agency is an empty string rather than NULL; the load is expected to report it as
    // present, which codes() shows as a trailing plus sign.
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia) VALUES (7, 'banca alpina', '')");
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L1', 'listino base')");
    TestEnv::exec("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('AG1', 'mario rossi')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('V1', 'trasporti srl')");
    // A master whose description is empty, to tell "found but blank" from "not found".
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('FR', '')");
    // One account for each side: C01 for the customer saved first, F01 for the supplier saved
    // later in the same test.
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione) VALUES ('C01', 'crediti clienti'), "
                  "('F01', 'debiti fornitori')");
}

// Callers change single fields of the copy they get. Two parties built from it share the VAT
// number IT1, so a test that saves both has to clear or change it, or expect the duplicate answer.
PartyRecord fullParty()
{
    PartyRecord r;
    r.strRagioneSociale = QStringLiteral("omega srl");
    r.main = {QStringLiteral("via dante 3"), QStringLiteral("bergamo"), QStringLiteral("BG"), QStringLiteral("24100")};
    r.strPartitaIva = QStringLiteral("IT1");
    r.strCodiceFiscale = QStringLiteral("CF1");
    r.strTelefono = QStringLiteral("035 1");
    r.strFax = QStringLiteral("035 2");
    r.strEmail = QStringLiteral("o@x.it");
    r.strCellulare = QStringLiteral("333");
    // The line break inside the note must come back unchanged as carriage return plus line feed.
    r.strNote = QStringLiteral("nota\r\ndue");
    r.strTipo = QStringLiteral("CLI");
    r.pagamento.strCode = QStringLiteral("R30");
    r.banca.lngCode = 7;
    r.listino.strCode = QStringLiteral("L1");
    // addMasters() has no row for this code, yet the save must keep it and the load must return it
    // without a description.
    r.iva.strCode = QStringLiteral("GONE");
    // The amounts are texts with a decimal comma. This one has a single decimal, so any
    // reformatting on the way to the table and back would show up in the comparison.
    r.strFido = QStringLiteral("250,5");
    r.agente.strCode = QStringLiteral("AG1");
    r.strProvvigione = QStringLiteral("3,00");
    r.destinazione = {QStringLiteral("via verdi 1"), QStringLiteral("brescia"), QStringLiteral("BS"),
                      QStringLiteral("25100")};
    r.vettore.strCode = QStringLiteral("V1");
    r.porto.strCode = QStringLiteral("FR");
    r.invioFatture = {QStringLiteral("via neri 2"), QStringLiteral("lecco"), QStringLiteral("LC"),
                      QStringLiteral("23900")};
    r.conto.strCode = QStringLiteral("C01");
    return r;
}

// Flattens the plain fields into one list, so a single QCOMPARE covers them and names the first
// index that differs: 11 texts, then four for each of the three addresses, 23 in all. A field
// added to the record is tested only once it is added here too.
QStringList texts(const PartyRecord &r)
{
    QStringList t{r.strRagioneSociale, r.strPartitaIva, r.strCodiceFiscale, r.strTelefono, r.strFax,
                  r.strEmail,          r.strCellulare,  r.strNote,          r.strTipo,     r.strFido,
                  r.strProvvigione};
    for (const PartyAddress *a : {&r.main, &r.destinazione, &r.invioFatture})
        t << a->strIndirizzo << a->strComune << a->strProvincia << a->strCap;
    return t;
}

// Each code with its description and whether its master was found.
QStringList codes(const PartyRecord &r)
{
    QStringList t;
    for (const PartyCode *c : {&r.pagamento, &r.listino, &r.iva, &r.agente, &r.vettore, &r.porto, &r.conto})
        t << c->strCode + "=" + c->strDescription + (c->blnFound ? "" : "?");
    // The bank has a numeric code and goes last. The plus sign stands between name and agency only
    // if an agency is reported, so bank 7 reads "7=banca alpina+", with nothing after the sign.
    t << QString::number(r.banca.lngCode) + "=" + r.banca.strName + (r.banca.blnHasAgency ? "+" : "") +
             r.banca.strAgency + (r.banca.blnFound ? "" : "?");
    return t;
}

// Uses the save that takes no connection, unlike the transaction test, which passes its own. With
// blnAccept left false, a shared VAT number is refused.
PartyResult saveOwn(const PartyTableSide &side, const PartyRecord &r, bool blnAccept = false)
{
    return PartyStore(side).save(r, blnAccept);
}

} // namespace

// Each slot builds its own TestEnv on a fresh data file, so the tests do not depend on the order
// in which they run.
class TestPartyStore : public QObject
{
    Q_OBJECT
private slots:
    void saveNewReloadsEveryField();
    void updateKeepsTheOtherSide();
    void sharedVatNumberIsADuplicate();
    void deleteChecksUsageAndSides();
    void uncommittedCallerTransactionWritesNothing();
    void failuresComeBackAsErrors();
    void checklistOfTheSide();
};

void TestPartyStore::saveNewReloadsEveryField()
{
    TestEnv env;
    addMasters();
    const PartyRecord party = fullParty();
    const PartyResult saved = saveOwn(kCli, party);
    QCOMPARE(saved.outcome, PartyOutcome::Done);
    QVERIFY(saved.lngId > 0);
    QCOMPARE(partyRow(saved.lngId, "A_CliRagioneSociale").text(0, 0), QStringLiteral("omega srl"));
    // A new customer: the supplier account empty.
    QCOMPARE(partyRow(saved.lngId, "A_CodConto, A_CodContoFor").text(1, 0), QString());

    PartyRecord loaded;
    // Read through a second store object, so the values can come only from the data file and not
    // from anything the saving object kept.
    const PartyResult read = PartyStore(kCli).load(saved.lngId, loaded);
    QCOMPARE(read.outcome, PartyOutcome::Done);
    // The identity is checked by itself because texts() leaves it out; the party that was saved
    // has none yet.
    QCOMPARE(loaded.lngId, saved.lngId);
    QCOMPARE(texts(loaded), texts(party));
    // A master with an empty description is found; a missing one is not;
    // an empty agency is one.
    QCOMPARE(codes(loaded), (QStringList{"R30=riba 30 giorni", "L1=listino base", "GONE=?", "AG1=mario rossi",
                                         "V1=trasporti srl", "FR=", "C01=crediti clienti", "7=banca alpina+"}));

    // The supplier side does not see a customer, nor an unknown identity.
    QCOMPARE(PartyStore(kFor).load(saved.lngId, loaded).outcome, PartyOutcome::NotFound);
    // This is the only party in the file, so the next number is surely unused.
    QCOMPARE(PartyStore(kCli).load(saved.lngId + 1, loaded).outcome, PartyOutcome::NotFound);

    // A new supplier keeps its account in A_CodContoFor and reads it from there.
    PartyRecord supplier = fullParty();
    // Without this the supplier would share IT1 with the customer saved above, and the save would
    // answer Duplicate instead of Done.
    supplier.strPartitaIva.clear();
    supplier.strTipo = QStringLiteral("FOR");
    supplier.agente = {};
    supplier.strProvvigione.clear();
    supplier.conto.strCode = QStringLiteral("F01");
    const PartyResult s = saveOwn(kFor, supplier);
    QCOMPARE(s.outcome, PartyOutcome::Done);
    QVERIFY(s.lngId > saved.lngId);
    // Agent and commission were emptied in the record, so the joined text is "|F01||": no customer
    // account, the supplier account, then two empty fields.
    const DbRows r = partyRow(s.lngId, "A_CodConto, A_CodContoFor, A_CodAgente, A_CliProvvigione");
    QCOMPARE(r.text(0, 0) + "|" + r.text(1, 0) + "|" + r.text(2, 0) + "|" + r.text(3, 0), QStringLiteral("|F01||"));
    QCOMPARE(PartyStore(kFor).load(s.lngId, loaded).outcome, PartyOutcome::Done);
    QCOMPARE(loaded.conto.strCode + "=" + loaded.conto.strDescription, QStringLiteral("F01=debiti fornitori"));
}

void TestPartyStore::updateKeepsTheOtherSide()
{
    // No masters are added in this test: a save does not need the codes it stores to exist in
    // their tables.
    TestEnv env;
    PartyRecord party = fullParty();
    party.strTipo = QStringLiteral("clifor");
    // Saved from the customer side, so conto C01 goes to A_CodConto. The supplier account is then
    // set by SQL, which gives the row a value on both sides before the update.
    const qint64 id = saveOwn(kCli, party).lngId;
    TestEnv::exec("UPDATE tb_clienti SET A_CodContoFor = 'F01' WHERE I_CodCliente = ?", {id});

    // The supplier window changes its side only: the agent, the commission
    // and the customer account stay.
    PartyRecord change = party;
    change.lngId = id;
    change.strRagioneSociale = QStringLiteral("omega spa");
    change.strTipo = QStringLiteral("FOR");
    // The agent, the commission and the account all differ from the stored ones. Of the three only
    // the account may be written, and into A_CodContoFor, since the save runs on the supplier
    // side.
    change.agente.strCode = QStringLiteral("XX");
    change.strProvvigione = QStringLiteral("9,00");
    change.conto.strCode = QStringLiteral("F02");
    const PartyResult r = saveOwn(kFor, change);
    QCOMPARE(r.outcome, PartyOutcome::Done);
    QCOMPARE(r.lngId, id);
    const DbRows row =
        partyRow(id, "A_CliRagioneSociale, A_CliTipo, A_CodAgente, A_CliProvvigione, A_CodConto, A_CodContoFor");
    QStringList stored;
    for (int c = 0; c < row.colCount(); ++c)
        stored << row.text(c, 0);
    // The name and the type are common to both sides and do change. AG1, 3,00 and C01 are the
    // customer values left alone, and F02 has replaced F01.
    QCOMPARE(stored, (QStringList{"omega spa", "FOR", "AG1", "3,00", "C01", "F02"}));
    QCOMPARE(partyCount(), 1);

    // Now a supplier only: the customer side's update finds nothing.
    change.strTipo = QStringLiteral("CLI");
    // The row's stored type is now FOR. The CLI in the record does not count: the update looks at
    // what is stored, not at what the caller wants to store.
    QCOMPARE(saveOwn(kCli, change).outcome, PartyOutcome::NotFound);
    // Nor does an update of a party deleted meanwhile.
    TestEnv::exec("DELETE FROM tb_clienti");
    QCOMPARE(saveOwn(kFor, change).outcome, PartyOutcome::NotFound);
    // An update that finds no row must not fall back to an insert, which would bring the deleted
    // party back.
    QCOMPARE(partyCount(), 0);
}

void TestPartyStore::sharedVatNumberIsADuplicate()
{
    TestEnv env;
    PartyRecord first = fullParty();
    first.strTipo = QStringLiteral("FOR");
    // Saved as a supplier while the next party is a customer, so the check has to look across both
    // sides.
    const qint64 id = saveOwn(kFor, first).lngId;

    // Another party with the same number: refused, unless accepted.
    PartyRecord second = fullParty();
    second.strRagioneSociale = QStringLiteral("delta");
    const PartyResult refused = saveOwn(kCli, second);
    QCOMPARE(refused.outcome, PartyOutcome::Duplicate);
    QCOMPARE(partyCount(), 1);
    // The same record once more, now with blnAccept true; it becomes a second row next to the
    // first.
    const PartyResult accepted = saveOwn(kCli, second, true);
    QCOMPARE(accepted.outcome, PartyOutcome::Done);
    QCOMPARE(partyCount(), 2);

    // A party keeping its own number is no duplicate of itself; an empty
    // number is never one.
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente = ?", {accepted.lngId});
    // With its identity set, the record is an update, and the row that holds IT1 is the party
    // itself.
    first.lngId = id;
    first.strFax = QStringLiteral("02 9");
    QCOMPARE(saveOwn(kFor, first).outcome, PartyOutcome::Done);
    QCOMPARE(partyRow(id, "A_CliFax").text(0, 0), QStringLiteral("02 9"));
    // Now the stored number and the new one are both empty and would match as plain text. The tax
    // code CF1 is also the same in both parties, and that does not stop the save either.
    TestEnv::exec("UPDATE tb_clienti SET A_CliPartitaIva = ''");
    second.strPartitaIva.clear();
    QCOMPARE(saveOwn(kCli, second).outcome, PartyOutcome::Done);
}

void TestPartyStore::deleteChecksUsageAndSides()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES "
                  "(1, 'anna', 'CLI'), (2, 'bruno', 'clifor'), (3, 'carla', 'FOR'), (4, 'dario', 'CLI')");
    // The type of the group decides which side a ledger line refers to: C for customers, F for
    // suppliers. The party's number is kept there as text in A_CodConto.
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('GC', 'clienti', 'C'), ('GF', 'fornitori', 'F')");
    // Party 4 is named on a customer group, party 1 on a supplier group only.
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                  "VALUES (1, 2026, 'GC', '4'), (2, 2026, 'GF', '1')");
    const PartyStore customers(kCli);
    // The marker keeps a deleted row apart from a row whose type is empty.
    const auto typeOf = [](qint64 id) {
        const DbRows r = partyRow(id, "A_CliTipo");
        return r.rowCount() ? r.text(0, 0) : QStringLiteral("<gone>");
    };

    QCOMPARE(customers.remove(4).outcome, PartyOutcome::InUse);
    QCOMPARE(typeOf(4), QStringLiteral("CLI"));
    // Party 1 is named in the ledger, but on a supplier group, and that does not hold back the
    // removal of a customer.
    QCOMPARE(customers.remove(1).outcome, PartyOutcome::Done);
    QCOMPARE(typeOf(1), QStringLiteral("<gone>"));
    // A party on both sides keeps the other one.
    QCOMPARE(customers.remove(2).outcome, PartyOutcome::Done);
    QCOMPARE(typeOf(2), QStringLiteral("FOR"));
    // Not on this side, or gone: nothing to change.
    QCOMPARE(customers.remove(3).outcome, PartyOutcome::NotFound);
    QCOMPARE(customers.remove(99).outcome, PartyOutcome::NotFound);
    QCOMPARE(typeOf(3), QStringLiteral("FOR"));
    // Party 2 was narrowed to FOR above, so this second removal takes away its last side and
    // deletes the row. Parties 3 and 4 remain, hence the count of 2.
    QCOMPARE(PartyStore(kFor).remove(2).outcome, PartyOutcome::Done);
    QCOMPARE(partyCount(), 2);
}

void TestPartyStore::uncommittedCallerTransactionWritesNothing()
{
    TestEnv env;
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // The scope is closed by its own block, before mCloseDb() takes away the connection it
        // works on.
        TransactionScope scope(conn);
        QVERIFY(scope.active());
        const PartyResult r = PartyStore(kCli).save(conn, fullParty(), false);
        // Done, with a valid id, means only that the statements succeeded; whether the row stays
        // is up to the owner of the transaction.
        QCOMPARE(r.outcome, PartyOutcome::Done);
        QVERIFY(r.lngId > 0);
        // Left without commit.
    }
    mCloseDb(conn);
    QCOMPARE(partyCount(), 0);

    // Committed by the caller, it is there.
    QVERIFY(dbOpen(conn, err));
    {
        TransactionScope scope(conn);
        // The same party with the same VAT number and no acceptance: had the first save left its
        // row behind, this one would answer Duplicate.
        QCOMPARE(PartyStore(kCli).save(conn, fullParty(), false).outcome, PartyOutcome::Done);
        QVERIFY(scope.commit());
    }
    mCloseDb(conn);
    QCOMPARE(partyCount(), 1);
}

void TestPartyStore::failuresComeBackAsErrors()
{
    {
        TestEnv env;
        // The trigger makes the insert fail inside the database, so the error text has to travel
        // from there back into the result.
        TestEnv::exec("CREATE TRIGGER keep_ins BEFORE INSERT ON tb_clienti BEGIN SELECT RAISE(ABORT, 'locked'); END");
        const PartyResult r = saveOwn(kCli, fullParty());
        QCOMPARE(r.outcome, PartyOutcome::Failed);
        QCOMPARE(r.error.intMessage, 100);
        QVERIFY(r.error.strDetails.contains(QStringLiteral("locked")));
        // The store only returns the error; showing it is left to the caller, so no message may
        // have been raised here.
        QCOMPARE(env.messages().count(), 0);
    }

    // No data file at all.
    TestEnv none(false);
    PartyRecord loaded;
    QCOMPARE(PartyStore(kCli).load(1, loaded).outcome, PartyOutcome::Failed);
    DbTexts rows;
    QCOMPARE(PartyStore(kCli).checklist(rows).outcome, PartyOutcome::Failed);
    QCOMPARE(none.messages().count(), 0);
}

void TestPartyStore::checklistOfTheSide()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo, A_CliComune, A_CliEmail) "
                  "VALUES (5, 'beta', 'CLI', 'roma', 'b@x.it'), (3, 'beta', 'clifor', 'milano', ''), "
                  "(4, 'alfa', 'FOR', 'como', ''), (9, 'alfa', 'CLI', 'lodi', ''), "
                  "(123456, 'gamma', 'CLI', 'pisa', NULL)");
    // Row and column are swapped between the two result types: DbTexts takes the row first, as in
    // rows.text(r, 8), while DbRows takes the column first.
    DbTexts rows;
    QCOMPARE(PartyStore(kCli).checklist(rows).outcome, PartyOutcome::Done);
    QCOMPARE(rows.colCount(), 9);
    QStringList seen;
    for (int r = 0; r < rows.rowCount(); ++r)
        seen << QStringList{rows.text(r, 0), rows.text(r, 1), rows.text(r, 2), rows.text(r, 5), rows.text(r, 8)}.join(u':');
    // The order is by name and then by number: alfa 9, beta 3, beta 5, gamma. The second column
    // pads the number to five digits, so 9 becomes 00009, while 123456 stays whole. The NULL
    // e-mail reads as empty, and supplier 4 is left out.
    QCOMPARE(seen, (QStringList{"9:00009:alfa:lodi:", "3:00003:beta:milano:", "5:00005:beta:roma:b@x.it",
                                "123456:123456:gamma:pisa:"}));
    QCOMPARE(PartyStore(kFor).checklist(rows).outcome, PartyOutcome::Done);
    // Parties 3 and 4: the one of type clifor belongs to both lists.
    QCOMPARE(rows.rowCount(), 2);

    // The list window's statement reads the same parties in the same order.
    const DbRows list = TestEnv::query(PartyStore(kCli).listSql());
    QCOMPARE(list.rowCount(), 4);
    QCOMPARE(list.colCount(), 12);
    QCOMPARE(list.number(0, 0), 9);
    // Third row, first column: of the two parties called beta, 3 comes before 5 here as well.
    QCOMPARE(list.number(0, 2), 5);

    TestEnv::exec("DELETE FROM tb_clienti");
    QCOMPARE(PartyStore(kCli).checklist(rows).outcome, PartyOutcome::Done);
    // The same object held two rows from the call before, so a reading that finds nothing must
    // also empty it.
    QCOMPARE(rows.rowCount(), 0);
}

// Runs the slots without a graphical application, so the tests need no display.
QTEST_GUILESS_MAIN(TestPartyStore)
#include "tst_partystore.moc"
