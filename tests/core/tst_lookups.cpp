// The silent code lookups: typed records read on the caller's connection or
// on one of their own, never a message; not found and failed told apart by
// the DbError. (The messages of the window form are tested in
// tests/ui/tst_lookups.cpp.)
#include "core/globals.h"
#include "core/lookups.h"
#include "core/pointer.h"
#include "lookupfixture.h"
#include "testharness.h"

#include <QDir>
#include <QTest>

// Qt Test calls init before and cleanup after each test function, and for textCodes around each
// row, also when a check fails. Each one thus starts on a new TestEnv with the fixture freshly
// filled, and does not build on records inserted by another.
class TestSilentLookups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textCodes_data();
    void textCodes();
    void numericKeys();
    void partiesBySide();
    void partyWithDeletedMasters();
    void accountsAndGroups();
    void accountingReasonLines();
    void quoteWithLines();
    void callersConnectionSeesItsOwnWork();
    void unreachableDataFile();

private:
    // Nothing was shown, no connection is left open, the pointer is normal.
    void verifySilent();
    TestEnv *m_env = nullptr;
};

void TestSilentLookups::init()
{
    m_env = new TestEnv(true);
    mFillLookupFixture();
}

void TestSilentLookups::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

// A failed check here returns from this helper only, not from the test that called it, so the
// tests call it last. A test holding a connection must let go of it first, or the count is not 0.
void TestSilentLookups::verifySilent()
{
    QVERIFY(m_env->messages().shown().isEmpty());
    QCOMPARE(mintDbConnectionsInUse(), 0);
    QVERIFY(!mblnPointerIsHourglass());
}

void TestSilentLookups::textCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");   // empty: not found
    // The case of the code doesn't matter, and the result carries the code as stored. The
    // apostrophe must reach the statement as part of the value.
    QTest::newRow("small letters") << "vite'8" << QString::fromUtf8("VITE'8");
    QTest::newRow("wildcards taken literally") << "a%_" << "A%_";
    // As a pattern this would match VITE'8; as a plain code it names nothing.
    QTest::newRow("wildcards match nothing else") << "V%" << QString();
    QTest::newRow("blanks not trimmed") << " A%_" << QString();
    QTest::newRow("empty code") << "" << QString();
}

void TestSilentLookups::textCodes()
{
    QFETCH(QString, code);
    QFETCH(QString, stored);
    DbError err;
    // An empty DbConn makes the lookup use a connection of its own, which verifySilent expects to
    // be given back.
    const std::optional<FoundArticle> a = findArticle(DbConn(), code, err);
    QVERIFY(!err.failed());
    QCOMPARE(a.has_value(), !stored.isEmpty());
    if (a)
        QCOMPARE(a->code, stored);
    verifySilent();
}

void TestSilentLookups::numericKeys()
{
    DbError err;
    const std::optional<FoundBank> b = findBank(DbConn(), "1", err);
    QVERIFY(b);
    QCOMPARE(b->id, qint64(1));
    QCOMPARE(b->name, QStringLiteral("Banca Uno"));
    QCOMPARE(b->abi, QStringLiteral("01234"));
    QCOMPARE(b->cab, QStringLiteral("05678"));
    QCOMPARE(b->countryCode, QStringLiteral("IT"));
    QVERIFY(!findBank(DbConn(), "7", err));
    QVERIFY(!err.failed());
    // A code that cannot be a number names no record: not found, no failure
    // (no statement binds it), leading zeros allowed.
    for (const char *code : {"A1", "", " 1", "-1", "+1", "1 2", "1e0", "0x1", "99999999999999999999"}) {
        // Signs, blanks, exponents and hex are refused even where a number parser might accept
        // them, and the last code has too many digits for qint64. The same rule holds for the
        // numbers of banks, customers and quotes.
        QVERIFY2(!findBank(DbConn(), QString::fromLatin1(code), err), code);
        QVERIFY2(!err.failed(), code);
        QVERIFY2(!findCustomer(DbConn(), QString::fromLatin1(code), err), code);
        QVERIFY2(!err.failed(), code);
        QVERIFY2(!findQuote(DbConn(), QString::fromLatin1(code), QStringLiteral("2026"), err), code);
        QVERIFY2(!err.failed(), code);
    }
    QCOMPARE(findBank(DbConn(), "001", err)->id, qint64(1));
    QVERIFY(!findQuote(DbConn(), QStringLiteral("1"), QStringLiteral("20x6"), err));
    QVERIFY(!err.failed());
    QVERIFY(mblnIsNumberCode(QStringLiteral("999999999999999999")));
    // All digits, but beyond the qint64 maximum of 9223372036854775807, so it is refused; the code
    // before, one digit shorter, fits.
    QVERIFY(!mblnIsNumberCode(QStringLiteral("9999999999999999999")));
    // The next lookup starts with a clean error.
    QVERIFY(findAgent(DbConn(), "ag1", err));
    QVERIFY(!err.failed());
    verifySilent();
}

void TestSilentLookups::partiesBySide()
{
    // The records are looked up by number below, so this relies on the table numbering them 1, 2,
    // 3 in the order inserted.
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Cliente', 'CLI'), "
                  "('Fornitore', 'FOR'), ('Entrambi', 'clifor')");
    DbError err;
    struct Case
    {
        const char *number;
        bool customer, supplier;
    };
    // CLI is a customer only, FOR a supplier only and CLIFOR both, here written in small letters.
    // A party asked for on the wrong side is simply not found, without failure.
    for (const Case &c : {Case{"1", true, false}, Case{"2", false, true}, Case{"3", true, true}, Case{"9", false, false}}) {
        QCOMPARE(findCustomer(DbConn(), c.number, err).has_value(), c.customer);
        QCOMPARE(findSupplier(DbConn(), c.number, err).has_value(), c.supplier);
        QVERIFY(!err.failed());
    }
    QCOMPARE(findSupplier(DbConn(), "3", err)->name, QStringLiteral("Entrambi"));
    verifySilent();
}

void TestSilentLookups::partyWithDeletedMasters()
{
    // The agent GONE and the account NONE have no record, and neither may hide the party itself.
    // Only the town of the delivery address and the post code of the invoice address are filled,
    // so a mix-up of the three addresses would show.
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliComuneDest, A_CliCapInvioFatt, A_CodPagamento, I_CodBanca, A_CodIva, "
                  "A_CodAgente, A_CodConto, A_CodContoFor) "
                  "VALUES ('Cli', 'CLIFOR', 'Via Po 1', '10100', 'Torino', 'TO', 'Asti', '14100', "
                  "'RB30', 1, 'FC', 'GONE', '010201', 'NONE')");
    DbError err;
    const std::optional<FoundParty> c = findCustomer(DbConn(), "1", err);
    QVERIFY(c);
    QCOMPARE(c->address.street, QStringLiteral("Via Po 1"));
    QCOMPARE(c->address.postCode, QStringLiteral("10100"));
    QCOMPARE(c->address.town, QStringLiteral("Torino"));
    QCOMPARE(c->address.province, QStringLiteral("TO"));
    QCOMPARE(c->deliveryAddress.town, QStringLiteral("Asti"));
    QCOMPARE(c->invoiceAddress.postCode, QStringLiteral("14100"));
    QCOMPARE(c->paymentDescription, QStringLiteral("Riba 30 gg"));
    QCOMPARE(c->dueDates.dueDays, QStringLiteral("30;"));
    QCOMPARE(c->dueDates.commercialYear, 1);
    QCOMPARE(c->bankId, qint64(1));
    QCOMPARE(c->bankName, QStringLiteral("Banca Uno"));
    QVERIFY(c->vatOutOfScope);
    // The two missing masters are treated differently: the agent's code is kept with an empty
    // name, while an account that doesn't exist gives an empty code, as the supplier's side shows
    // below.
    QCOMPARE(c->agentCode, QStringLiteral("GONE"));
    QCOMPARE(c->agentName, QString());   // the agent no longer exists
    QCOMPARE(c->accountCode, QStringLiteral("010201"));
    QCOMPARE(c->groupDescription, QStringLiteral("Cassa"));
    // The fixed day and the non-deductible share come apart the same way on
    // both sides, whatever the order of the rows.
    const std::optional<FoundParty> f = findSupplier(DbConn(), "1", err);
    QVERIFY(f);
    for (const FoundParty &p : {*c, *f}) {
        QCOMPARE(p.dueDates.fixedDay, QStringLiteral("10"));
        QCOMPARE(p.vatNonDeductible, QStringLiteral("40"));
    }
    QCOMPARE(f->accountCode, QString());   // the supplier's account does not exist
    verifySilent();
}

void TestSilentLookups::accountsAndGroups()
{
    DbError err;
    const std::optional<FoundGroup> g = findGroup(DbConn(), "0101", err);
    QVERIFY(g);
    QCOMPARE(g->ledgerDescription, QStringLiteral("Attivo"));
    QCOMPARE(g->type, QStringLiteral("C"));
    QVERIFY(!findGroup(DbConn(), "0103", err));   // its master is missing

    struct Case
    {
        const char *account, *group;
        bool found;
    };
    // A group that is empty or only blanks sets no limit; otherwise it must be the account's own
    // group. The one with the apostrophe must fail to match rather than break the statement. The
    // last two accounts are not found though no group is asked for.
    for (const Case &c : {Case{"010201", "   ", true}, Case{"010201", "", true}, Case{"010201", "0102", true},
                          Case{"010201", "0101", false}, Case{"010201", "0102'", false},
                          Case{"010301", "", false}, Case{"nothing", "", false}}) {
        const std::optional<FoundAccount> a = findAccount(DbConn(), c.account, c.group, err);
        QVERIFY2(a.has_value() == c.found, c.group);
        QVERIFY(!err.failed());
        if (a) {
            QCOMPARE(a->description, QStringLiteral("Cassa contanti"));
            QCOMPARE(a->groupDescription, QStringLiteral("Cassa"));
            QCOMPARE(a->ledgerCode, QStringLiteral("01"));
        }
    }
    verifySilent();
}

void TestSilentLookups::accountingReasonLines()
{
    mFillReasonFixture();
    DbError err;
    const std::optional<FoundAccountingReason> r = findAccountingReason(DbConn(), "ven", err);
    QVERIFY(r);
    QCOMPARE(r->movement, QStringLiteral("VE"));
    // The number of lines is checked before they are indexed: a failed QCOMPARE leaves the
    // function, so lines[3] is reached only when it exists.
    QCOMPARE(r->lines.size(), 4);   // the line of a missing group is left out
    QCOMPARE(r->lines[0].accountDescription, QStringLiteral("Cliente"));
    QCOMPARE(r->lines[0].groupType, QStringLiteral("C"));
    QCOMPARE(r->lines[1].accountCode, QString());   // deleted customer: no account
    QCOMPARE(r->lines[1].sign, QStringLiteral("D"));
    QCOMPARE(r->lines[2].accountDescription, QStringLiteral("Cassa contanti"));
    QCOMPARE(r->lines[2].accountType, QStringLiteral("P"));
    QCOMPARE(r->lines[3].accountDescription, QString());
    // A reason without lines is still found, with an empty list; an unknown code gives no value at
    // all.
    QVERIFY(findAccountingReason(DbConn(), "VUOTA", err)->lines.isEmpty());
    QVERIFY(!findAccountingReason(DbConn(), "NO", err));
    QVERIFY(!err.failed());
    verifySilent();
}

void TestSilentLookups::quoteWithLines()
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreCliente, A_PreComuneDest, "
                  "B_PreFirma) VALUES (4, 2026, 'Bianchi', 'Asti', -1), (5, 2026, 'Verdi', NULL, 0)");
    // A quote is named by number and year together: the third line has number 4 but year 2025, so
    // quote 4 of 2026 must have two lines.
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_DescPreArticolo) "
                  "VALUES (4, 2026, 'riga 1'), (4, 2026, 'riga 2'), (4, 2025, 'altro anno')");
    DbError err;
    const std::optional<FoundQuote> q = findQuote(DbConn(), "4", "2026", err);
    QVERIFY(q);
    QCOMPARE(q->number, qint64(4));
    QCOMPARE(q->year, 2026);
    QCOMPARE(q->customerName, QStringLiteral("Bianchi"));
    QCOMPARE(q->deliveryAddress.town, QStringLiteral("Asti"));
    QVERIFY(q->signature);
    QCOMPARE(q->lines.size(), 2);
    QCOMPARE(q->lines[1].description, QStringLiteral("riga 2"));
    QVERIFY(findQuote(DbConn(), "5", "2026", err)->lines.isEmpty());
    QVERIFY(!findQuote(DbConn(), "4", "2024", err));
    QVERIFY(!err.failed());
    QVERIFY(!findQuote(DbConn(), "4", "anno", err));
    QVERIFY(!err.failed());
    verifySilent();
}

void TestSilentLookups::callersConnectionSeesItsOwnWork()
{
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // The insert is never committed: leaving the block ends the scope and rolls it back, so
        // the agent can be found only inside the block, and only by a lookup that runs on conn
        // itself.
        TransactionScope scope(conn);
        QVERIFY(scope.active());
        QVERIFY(dbExec(conn, QStringLiteral("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('AG2', 'Neri')"),
                       {}, err));
        const std::optional<FoundAgent> a = findAgent(conn, "ag2", err);
        QVERIFY(a);
        QCOMPARE(a->name, QStringLiteral("Neri"));
        QCOMPARE(mintDbConnectionsInUse(), 1);   // no connection of its own
    }
    QVERIFY(!findAgent(conn, "AG2", err));   // rolled back with the scope
    QVERIFY(conn->isOpen());                 // the caller's connection stays open
    // Gives the connection back before verifySilent, which expects none in use.
    conn.reset();
    verifySilent();
}

void TestSilentLookups::unreachableDataFile()
{
    // Points at a folder that isn't there, so the lookup can't open its data. err then holds
    // message 100, which sets this apart from an agent not found.
    gstrDbFolder = QDir(m_env->dataFolder()).filePath(QStringLiteral("missing"));
    DbError err;
    QVERIFY(!findAgent(DbConn(), "AG1", err));
    QCOMPARE(err.intMessage, 100);
    DbRows rows;
    // The lookup by kind keeps the same contract: false, err failed and no rows. verifySilent then
    // checks that a failure, too, leaves no message, connection or hourglass behind.
    QVERIFY(!lookupRows(DbConn(), CodeLookup::Agent, "AG1", rows, err));
    QVERIFY(err.failed());
    QVERIFY(rows.isEmpty());
    verifySilent();
}

QTEST_MAIN(TestSilentLookups)
#include "tst_lookups.moc"
