// The code lookups as the windows use them: the rows in their column order,
// the not-found message of each master, the database error window on a
// failed statement, the hourglass taken off.
#include "ui/lookups.h"
#include "core/pointer.h"
#include "../core/lookupfixture.h"
#include "testharness.h"

#include <QTest>

#include <functional>

// Checks the code lookups against a database prepared with known masters, reading each result by
// column first and row second, so text(6, 0) is the seventh column of the first row. Each test
// calls lookups with codes that exist, are missing or are malformed, then compares the returned
// rows with the message recorded in the shared test environment. An empty result normally comes
// with one warning whose id tells the master, unless the caller asked for silence. Some lookups
// also fill row sets passed by reference, and the tests fix what happens to their earlier
// contents.
class TestLookups : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void textCodesIgnoreCase_data();
    void textCodesIgnoreCase();
    void codesUsedAsPassed();
    void numericKeys();
    void codesThatCannotBeNumbers_data();
    void codesThatCannotBeNumbers();
    void partiesByKind();
    void partyWithDeletedMasters();
    void accountsWithAndWithoutGroup();
    void accountingReasonLines();
    void quoteWithAndWithoutRows();

private:
    // Owned by the fixture pair: init() creates it, cleanup() deletes it. It is valid only while a
    // test runs.
    TestEnv *m_env = nullptr;
};

// Qt Test calls this before each test function and again before each data row, so every row starts
// with its own environment. The environment has to exist before the fixture is filled.
void TestLookups::init()
{
    m_env = new TestEnv(true);
    mFillLookupFixture();
}

void TestLookups::cleanup()
{
    delete m_env;
    m_env = nullptr;
}

// The second column holds the code as the master stores it, in capitals. The apostrophe row
// matters because that character would end a quoted SQL string if it were pasted in as it is.
void TestLookups::textCodesIgnoreCase_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("stored");
    QTest::newRow("small letters") << "ag1" << "AG1";
    QTest::newRow("apostrophe") << QString::fromUtf8("vite'8") << QString::fromUtf8("VITE'8");
}

void TestLookups::textCodesIgnoreCase()
{
    QFETCH(QString, code);
    QFETCH(QString, stored);
    // The prefix of the code chooses the master: "ag1" goes to the agents, and whatever does not
    // start with "ag", such as "vite'8", to the articles. A new data row has to respect this.
    const DbRows r = code.startsWith("ag") ? mvntGetAgente(code) : mvntGetArticolo(code);
    QVERIFY(r.isArray());
    QCOMPARE(r.text(0, 0), stored);
    QVERIFY(m_env->messages().shown().isEmpty());
    QVERIFY(!mblnPointerIsHourglass());
}

void TestLookups::codesUsedAsPassed()
{
    // Blanks are not trimmed: the code is not found and the master's message says so.
    QVERIFY(mvntGetAgente(" AG1").isEmpty());
    QCOMPARE(m_env->messages().last().id, 147);
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Warning));
    // Case is still ignored here: "rb30" finds the payment, whose seven columns make index 6 the
    // last one.
    const DbRows p = mvntGetPagamento("rb30");
    QCOMPARE(p.colCount(), 7);
    QCOMPARE(p.text(6, 0), QStringLiteral("10"));
    QVERIFY(mvntGetCodiceIva("").isEmpty());
    QCOMPARE(m_env->messages().last().id, 150);
    QVERIFY(!mblnPointerIsHourglass());
}

void TestLookups::numericKeys()
{
    const DbRows b = mvntGetBanca("1");
    QVERIFY(b.isArray());
    QCOMPARE(b.colCount(), 9);
    QCOMPARE(b.text(1, 0), QStringLiteral("Banca Uno"));
    // A well-formed number without a row gives the bank's own message, the same id that the
    // malformed codes below must produce.
    QVERIFY(mvntGetBanca("7").isEmpty());
    QCOMPARE(m_env->messages().last().id, 124);
}

// The values fail in different ways: letters, a blank before or inside, a sign, and twenty digits,
// which is more than a 64-bit integer holds. "-1" and "+3" are valid signed integers, yet they
// must be refused too.
void TestLookups::codesThatCannotBeNumbers_data()
{
    QTest::addColumn<QString>("code");
    for (const char *code : {"ab", "A1", " 1", "-1", "+3", "1 2", "99999999999999999999"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestLookups::codesThatCannotBeNumbers()
{
    // A code pasted into a box keyed by number gets the master's own
    // not-found message, never the database error window.
    QFETCH(QString, code);
    DbRows rows;
    // The calls are wrapped in functions so that each runs inside the loop, after the messages are
    // cleared. Calling them while the list is built would mix their messages.
    const QList<std::pair<std::function<DbRows()>, int>> lookups{
        {[&] { return mvntGetBanca(code); }, 124},
        {[&] { return mvntGetCliente(code, true); }, 156},
        {[&] { return mvntGetFornitore(code, true); }, 274},
        {[&] { return mvntGetPreventivo(code, QStringLiteral("2026"), rows); }, 231},
    };
    for (const auto &[lookup, intMsg] : lookups) {
        m_env->messages().clear();
        QVERIFY(lookup().isEmpty());
        // Comparing the whole list, not just the last id, also fails if a second message appears
        // beside the expected one.
        QCOMPARE(m_env->messages().ids(), QList<int>{intMsg});
        QVERIFY(!mblnPointerIsHourglass());
    }
}

// The test counts on the three inserted parties getting the keys 1, 2 and 3 in that order. Party 3
// has its kind in small letters and must still be found both as customer and as supplier.
void TestLookups::partiesByKind()
{
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Cliente', 'CLI'), "
                  "('Fornitore', 'FOR'), ('Entrambi', 'clifor')");
    QCOMPARE(mvntGetCliente("1", true).text(1, 0), QStringLiteral("Cliente"));
    // Party 2 exists but is only a supplier, so the customer lookup treats it as not found.
    QVERIFY(mvntGetCliente("2", true).isEmpty());
    QCOMPARE(m_env->messages().last().id, 156);
    QCOMPARE(mvntGetFornitore("2", true).text(1, 0), QStringLiteral("Fornitore"));
    QCOMPARE(mvntGetCliente("3", true).colCount(), 57);
    QCOMPARE(mvntGetFornitore("3", true).colCount(), 57);
    // Cleared because 156 is still recorded from above. The next two lookups pass false, which
    // must leave the list empty, and the last one passes true to bring the message back.
    m_env->messages().clear();
    QVERIFY(mvntGetCliente("9", false).isEmpty());
    QVERIFY(mvntGetFornitore("1", false).isEmpty());
    QVERIFY(m_env->messages().shown().isEmpty());
    QVERIFY(mvntGetFornitore("1", true).isEmpty());
    QCOMPARE(m_env->messages().last().id, 274);
}

void TestLookups::partyWithDeletedMasters()
{
    // Payment, bank and the customer's account refer to masters that exist, while the agent GONE
    // and the supplier's account NONE do not. The party must be returned all the same, keeping its
    // own code and a null where the master's data would be.
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo, A_CodPagamento, I_CodBanca, "
                  "A_CodIva, A_CodAgente, A_CodConto, A_CodContoFor) "
                  "VALUES ('Cli', 'CLIFOR', 'RB30', 1, '22', 'GONE', '010201', 'NONE')");
    const DbRows c = mvntGetCliente("1", true);
    QVERIFY(c.isArray());
    QCOMPARE(c.text(14, 0), QStringLiteral("Riba 30 gg"));
    QCOMPARE(c.text(16, 0), QStringLiteral("Banca Uno"));
    QCOMPARE(c.text(23, 0), QStringLiteral("GONE"));
    QVERIFY(mblnIsNull(c.at(24, 0)));  // the agent no longer exists
    QCOMPARE(c.text(46, 0), QStringLiteral("30;"));
    QCOMPARE(c.text(PartyCol::CustomerGiornoFisso, 0), QStringLiteral("10"));
    QCOMPARE(c.text(PartyCol::CustomerIvaIndetraibile, 0), QStringLiteral("0"));
    QCOMPARE(c.text(50, 0), QStringLiteral("010201"));
    QCOMPARE(c.text(54, 0), QStringLiteral("Cassa"));
    // The same party read as a supplier. Some columns have separate positions for the two kinds,
    // hence the Customer and Supplier constants in PartyCol.
    const DbRows f = mvntGetFornitore("1", true);
    QCOMPARE(f.text(PartyCol::SupplierGiornoFisso, 0), QStringLiteral("10"));
    QCOMPARE(f.text(PartyCol::SupplierIvaIndetraibile, 0), QStringLiteral("0"));
    QVERIFY(mblnIsNull(f.at(50, 0)));  // the supplier's account does not exist
}

void TestLookups::accountsWithAndWithoutGroup()
{
    const DbRows g = mvntGetGruppo("0101");
    QCOMPARE(g.text(4, 0), QStringLiteral("Attivo"));
    QVERIFY(mvntGetGruppo("0103").isEmpty());  // its master is missing
    QCOMPARE(m_env->messages().last().id, 298);

    // A group of blanks does not restrict the search: the account is found and its seventh index
    // carries the text of the master.
    QCOMPARE(mvntGetConto("010201", "   ").text(7, 0), QStringLiteral("Attivo"));
    QVERIFY(mvntGetConto("nothing", "   ").isEmpty());
    QCOMPARE(m_env->messages().last().id, 299);
    // The account exists but belongs to group 0102, so asking for it within 0101 gives 300, which
    // names the group, instead of the 299 of an unknown account.
    QVERIFY(mvntGetConto("010201", "0101").isEmpty());
    QCOMPARE(m_env->messages().last().id, 300);
    QCOMPARE(m_env->messages().last().text,
             QString::fromUtf8("Il conto corrispondente al codice inserito è stato eliminato o non esiste "
                               "all'interno del gruppo 0101."));
    QVERIFY(mvntGetConto("010301", "").isEmpty());  // group without master
    QCOMPARE(mvntGetConto("010201", "0102").colCount(), 8);
}

void TestLookups::accountingReasonLines()
{
    mFillReasonFixture();
    DbRows lines, accounts;
    const DbRows h = mvntGetCausaleContabile("ven", lines, accounts, true);
    QCOMPARE(h.text(2, 0), QStringLiteral("VE"));
    // Lines and accounts run in parallel: row 2 of accounts describes row 2 of lines. That is why
    // a line without an account still has a row there, with empty text, as rows 1 and 3 show.
    QCOMPARE(lines.rowCount(), 4);  // the line of a missing group is left out
    QCOMPARE(accounts.colCount(), 2);
    QCOMPARE(accounts.text(0, 0), QStringLiteral("Cliente"));
    QCOMPARE(lines.text(3, 1), QString());  // deleted customer: no account
    QCOMPARE(accounts.text(0, 1), QString());
    QCOMPARE(accounts.text(0, 2), QStringLiteral("Cassa contanti"));
    QCOMPARE(accounts.text(1, 2), QStringLiteral("P"));
    QCOMPARE(accounts.text(0, 3), QString());

    // Both sets start with an old value, to tell a set left alone from one that was emptied. For a
    // reason without lines the lookup empties the accounts but does not touch the lines.
    DbRows keep = DbRows::fromColumns({{QVariant("old")}});
    DbRows acc2 = keep;
    QVERIFY(mvntGetCausaleContabile("VUOTA", keep, acc2, true).isArray());
    QVERIFY(acc2.isEmpty());
    QCOMPARE(keep.text(0, 0), QStringLiteral("old"));
    m_env->messages().clear();
    QVERIFY(mvntGetCausaleContabile("NO", keep, acc2, false).isEmpty());
    QVERIFY(m_env->messages().shown().isEmpty());
    QVERIFY(mvntGetCausaleContabile("NO", keep, acc2, true).isEmpty());
    QCOMPARE(m_env->messages().last().id, 295);
}

void TestLookups::quoteWithAndWithoutRows()
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreCliente) VALUES "
                  "(4, 2026, 'Bianchi'), (5, 2026, 'Verdi')");
    // The third row has the same quote number in another year. Two rows, not three, must come
    // back, which proves that the year is part of the key.
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_DescPreArticolo) "
                  "VALUES (4, 2026, 'riga 1'), (4, 2026, 'riga 2'), (4, 2025, 'altro anno')");
    DbRows rows;
    const DbRows q = mvntGetPreventivo("4", "2026", rows);
    QCOMPARE(q.colCount(), 37);
    QCOMPARE(q.text(5, 0), QStringLiteral("Bianchi"));
    QCOMPARE(rows.rowCount(), 2);
    QCOMPARE(rows.text(2, 1), QStringLiteral("riga 2"));
    // The variable still holds the two rows of quote 4, so the count below says nothing about
    // quote 5.
    QVERIFY(mvntGetPreventivo("5", "2026", rows).isArray());
    QCOMPARE(rows.rowCount(), 2);  // a quote without rows leaves them as they were
    QVERIFY(mvntGetPreventivo("6", "2026", rows).isEmpty());
    QCOMPARE(m_env->messages().last().id, 231);
}

QTEST_MAIN(TestLookups)
#include "tst_lookups.moc"
