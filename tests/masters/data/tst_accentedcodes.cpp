// A code with an accented letter is the same code in any letter case: every
// exact lookup, join and duplicate check of the stores finds "PIÙ" when asked
// for "più" (the columns' built-in collation folds ASCII letters only).
#include "admin/data/accountstore.h"
#include "core/db.h"
#include "core/lookups.h"
#include "core/tablestore.h"
#include "masters/data/codetables.h"
#include "masters/data/partystore.h"
#include "masters/data/priceliststore.h"
#include "search/data/pickerlists.h"
#include "testharness.h"

#include <QTest>

#include <functional>

namespace {

// The fixture rows hold this upper-case form, except where a row names another table's code. A
// result equal to it therefore came from the stored row and is not the argument handed back.
const QString kStored = QString::fromUtf8("PIÙ");
// Differs from the stored form in the plain letters and in the accented one, so a comparison that
// folds ASCII alone matches "PI" with "pi" but still misses on the last letter.
const QString kAsked = QString::fromUtf8("più");

qint64 count(const QString &sql) { return TestEnv::query(sql).number(0, 0); }

} // namespace

// Qt Test runs init and cleanup around each test function, so every test starts from the same rows
// on a new environment and connection and may change or delete them freely.
class TestAccentedCodes : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void lookupsFindTheCodeInAnyCase();
    void storesMatchTheCodeInAnyCase();
    void listsKeepTheItalianOrder();

private:
    // Const access to the connection that init opened; tests hand it to the stores without being
    // able to replace it.
    const DbConn &opened() const { return m_conn; }
    // Owned here: created in init, deleted in cleanup, null in between.
    TestEnv *m_env = nullptr;
    DbConn m_conn;
};

// The table entries in the loop stop before their closing parenthesis, which the SQL template
// adds: "tb_porti (A_CodPorto" becomes "INSERT INTO tb_porti (A_CodPorto) VALUES (?)". The tables
// that need more than a code are filled one by one after it.
void TestAccentedCodes::init()
{
    m_env = new TestEnv;
    // Every code table holds the code "PIÙ"; the rows that name another
    // table's code name it "più".
    for (const char *table : {"tb_agenti (A_CodAgente", "tb_listini (A_CodListino", "tb_vettori (A_CodVettore",
                              "tb_destinazioni (A_CodDestinazione", "tb_porti (A_CodPorto",
                              "tb_codici_iva (A_CodIva", "tb_causali (A_CodCausale",
                              "tb_spedizioni (A_CodSpedizione", "tb_aspetto_beni (A_CodAspettoBene",
                              "tb_articoli (A_CodArticolo", "tb_unita_misura (A_CodUnitaMisura",
                              "tb_mastri (A_CodMastro", "tb_tipo_pagamento (A_CodTipoPagamento",
                              "tb_tipo_scadenza (A_CodTipoScadenza", "tb_causali_contabili_main (A_CodCausale"})
        TestEnv::exec(QStringLiteral("INSERT INTO %1) VALUES (?)").arg(QLatin1String(table)), {kStored});
    // Has a description because the customer lookup must bring it back through its join on the
    // payment code.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES (?, 'Rimessa')"),
                  {kStored});
    // The group's own code is upper case and its ledger code lower case, so its link to tb_mastri
    // holds only when the accented letter is folded.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_gruppi (A_CodGruppo, A_CodMastro, A_GruppoDescrizione, A_GruppoTipo) "
                                 "VALUES (?, ?, 'Gruppo', 'C')"),
                  {kStored, kAsked});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_conti (A_CodConto, A_CodGruppo, A_ContoDescrizione) "
                                 "VALUES (?, ?, 'Conto')"),
                  {kStored, kAsked});
    // The first customer of a new environment, which the lookup test asks for as "1". Its VAT
    // number is in upper case so that the party store can be asked for the lower-case one.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo, A_CodPagamento, "
                                 "A_CliPartitaIva) VALUES ('Cliente', 'CLI', ?, ?)"),
                  {kAsked, kStored});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_account (A_AccUserName, A_AccPassword) VALUES (?, '')"), {kStored});
    // The only row of the price list. It names the article in lower case, while tb_articoli holds
    // it in upper case.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzo) "
                                 "VALUES (?, ?, '5')"),
                  {kStored, kAsked});
    DbError err;
    // A failed check in init keeps Qt Test from running the test function, so no test works on a
    // connection that did not open.
    QVERIFY2(dbOpen(m_conn, err), qPrintable(err.strDetails));
}

void TestAccentedCodes::cleanup()
{
    // Order matters: the connection is closed first, then the pool is cleared, and the environment
    // they worked on is deleted last.
    mCloseDb(m_conn);
    mDbPoolClear();
    delete m_env;
    m_env = nullptr;
}

void TestAccentedCodes::lookupsFindTheCodeInAnyCase()
{
    // Each kind listed here reads a table that init gave the code; a kind added to this list needs
    // its row there too.
    const CodeLookup kinds[] = {CodeLookup::Agent,           CodeLookup::PriceList,   CodeLookup::PaymentTerm,
                                CodeLookup::Carrier,         CodeLookup::Destination, CodeLookup::FreightTerm,
                                CodeLookup::VatCode,         CodeLookup::TransportReason, CodeLookup::Shipping,
                                CodeLookup::GoodsAppearance, CodeLookup::Article,     CodeLookup::Unit,
                                CodeLookup::Group,           CodeLookup::PaymentType, CodeLookup::DueDateType};
    for (CodeLookup kind : kinds) {
        DbRows rows;
        DbError err;
        QVERIFY2(lookupRows(opened(), kind, kAsked, rows, err), qPrintable(QString::number(int(kind))));
        // The answer carries the spelling of the table, not the one asked for.
        QCOMPARE(rows.text(0, 0), kStored);
        // Only letter case is folded: without its accent the code is a different one.
        QVERIFY(!lookupRows(opened(), kind, QStringLiteral("piu"), rows, err));
        // A code that is not there gives false with no error set, which is how a caller tells it
        // from a failed statement.
        QVERIFY(!err.failed());
    }
    DbError err;
    // The joins of the lookups: the customer's payment term, the account's
    // group and the group's ledger.
    const std::optional<FoundParty> party = findCustomer(opened(), QStringLiteral("1"), err);
    // Leaves the function when nothing was found, so the optional is not dereferenced empty below.
    QVERIFY(party);
    QCOMPARE(party->paymentDescription, QStringLiteral("Rimessa"));
    const std::optional<FoundAccount> account = findAccount(opened(), kAsked, kAsked, err);
    QVERIFY(account);
    QCOMPARE(account->groupDescription, QStringLiteral("Gruppo"));
    // The ledger code comes back as the group row spells it, in lower case, not as tb_mastri holds
    // it.
    QCOMPARE(account->ledgerCode, kAsked);
    QVERIFY(findAccountingReason(opened(), kAsked, err));
    QVERIFY(!err.failed());
}

// The steps share one set of rows and build on each other: the price list is loaded, changed and
// then removed, so their order cannot be altered freely.
void TestAccentedCodes::storesMatchTheCodeInAnyCase()
{
    using Status = StoreResult::Status;
    // The duplicate test of every code table.
    for (const TableDef &def : {paymentTermsTable(), vatCodesTable(), unitsOfMeasureTable(), articlesTable(),
                                priceListsTable()}) {
        TableRecord record;
        record.columns = {{def.strCodeColumn, kAsked}};
        // The record holds nothing but the code column, which is enough for the duplicate test.
        QVERIFY2(TableStore(def).findDuplicate(record, opened()).status == Status::Duplicate,
                 qPrintable(def.strTable));
        record.columns = {{def.strCodeColumn, QStringLiteral("piu")}};
        QVERIFY2(TableStore(def).findDuplicate(record, opened()).ok(), qPrintable(def.strTable));
    }
    // A journal entry naming the VAT code keeps it; the list's rows go with
    // the list.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (A_CodIva) VALUES (?)"), {kAsked});
    // The reverse direction: the code asked for is in upper case and the journal row holds the
    // lower-case one.
    QCOMPARE(TableStore(vatCodesTable()).inUse(kStored, opened()).status, Status::InUse);

    // The price list: its code taken, its header and rows found, a change
    // rewriting the stored row rather than adding one.
    PriceList list;
    list.code = kAsked;
    list.description = QStringLiteral("Listino");
    QCOMPARE(PriceListStore::add(opened(), list).status, PriceListStatus::DuplicateCode);
    const PriceListLoadResult loaded = PriceListStore::load(kAsked);
    QCOMPARE(loaded.status, PriceListStatus::Found);
    QCOMPARE(loaded.list.rows.size(), 1);
    const PriceListArticlesResult articles = PriceListStore::articlesOf(kAsked);
    QCOMPARE(articles.articles.size(), 1);
    // The list row says "più"; the code returned is the article table's own spelling, while the
    // price comes from the list row.
    QCOMPARE(articles.articles.first().row.articleCode, kStored);
    QCOMPARE(articles.articles.first().row.netPrice, ConditionAmount::fromText(QStringLiteral("5")));
    list.rowsIncluded = true;
    list.rows = loaded.list.rows;
    // The stored row names the article in lower case. If the change compared the codes exactly, it
    // would take this for another article and the count below would not stay at 1.
    list.rows.first().articleCode = kStored;
    QCOMPARE(PriceListStore::change(opened(), list).status, PriceListStatus::Saved);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tb_listini_base")), qint64(1));
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT A_LisDescrizione FROM tb_listini")).text(0, 0),
             QStringLiteral("Listino"));
    QCOMPARE(TableStore(priceListsTable()).remove(kAsked, opened()).status, Status::Done);
    QCOMPARE(count(QStringLiteral("SELECT count(*) FROM tb_listini_base")), qint64(0));

    // The party's VAT number, the user name of the login, the pickers'
    // accounts of a group and first group of a kind.
    PartyRecord party;
    // Another name than the stored customer's, so the VAT number is what makes this party a
    // duplicate.
    party.strRagioneSociale = QStringLiteral("Altro");
    party.strPartitaIva = kAsked;
    QCOMPARE(PartyStore(PartyTableSide::customers()).save(opened(), party, false).outcome, PartyOutcome::Duplicate);
    AccountRecord user;
    QCOMPARE(AccountStore::findByUserName(opened(), kAsked, user).status, AccountResult::Found);
    DbRows rows;
    DbError err;
    // QString::toLower folds accented letters as well, so this asks for "più".
    QVERIFY(readAccountList(opened(), kStored.toLower(), rows, err));
    QCOMPARE(rows.text(0, 0), kStored);
    // A kind made of one accented letter alone: ASCII folding has nothing to match here.
    TestEnv::exec(QStringLiteral("UPDATE tb_gruppi SET A_GruppoTipo = ?"), {QString::fromUtf8("È")});
    const std::optional<PartyListGroup> group = firstGroupOfType(opened(), QString::fromUtf8("è"), err);
    QVERIFY(group);
    QCOMPARE(group->code, kStored);
}

void TestAccentedCodes::listsKeepTheItalianOrder()
{
    // Accented letters sort with their plain form, without regard to case
    // (byte order would put "Èlite" after "zeta").
    const QStringList order{QStringLiteral("eco"), QString::fromUtf8("Èlite"), QStringLiteral("zeta")};
    for (const TableDef &def : {paymentTermsTable(), vatCodesTable(), unitsOfMeasureTable(), articlesTable(),
                                priceListsTable()}) {
        // Removes the row from init, so that the list holds just the three names inserted next.
        TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(def.strTable));
        // Inserted last to first, so a list left in insertion order fails the check.
        for (const QString &d : {order.at(2), order.at(1), order.at(0)})
            TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
                              .arg(def.strTable, def.strCodeColumn, def.strDescColumn),
                          {d.toUpper(), d});
        DbRows rows;
        QVERIFY(TableStore(def).list(rows, opened()).ok());
        QStringList listed;
        for (int r = 0; r < rows.rowCount(); ++r)
            listed << rows.text(2, r);
        QVERIFY2(listed == order, qPrintable(def.strTable + u' ' + listed.join(u',')));
    }
    // The articles of a price list, the pickers' articles.
    const PriceListArticlesResult all = PriceListStore::allArticles();
    // Uses the articles that the loop above left in tb_articoli; nothing is inserted again.
    QStringList listed;
    for (const PriceListArticle &a : all.articles)
        listed << a.description;
    QCOMPARE(listed, order);
    DbRows rows;
    DbError err;
    QVERIFY(readArticleList(opened(), rows, err));
    // The cells are addressed by column, then row: the description column of the first three rows.
    QCOMPARE(QStringList({rows.text(1, 0), rows.text(1, 1), rows.text(1, 2)}), order);
}

QTEST_GUILESS_MAIN(TestAccentedCodes)
#include "tst_accentedcodes.moc"
