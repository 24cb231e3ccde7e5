// The storage of a price list: header and rows written together or not at
// all, on a connection of its own or inside the caller's transaction.
#include "core/db.h"
#include "masters/data/priceliststore.h"
#include "testharness.h"

#include <QTest>

namespace {

// Builds a row from six texts split by bars, in the column order that stored() prints: list price,
// reduction, three discounts, price. "3,00|||||3,00" fills only the first and the last.
PriceListRow rowOf(const QString &strArticle, const QString &strValues)
{
    PriceListRow row;
    row.articleCode = strArticle;
    const QStringList v = strValues.split(u'|');
    // values() gives pointers to the row's own amounts, so this writes into the row. A text with
    // fewer than six parts is fine, since value(i) past the end returns an empty string, which
    // leaves the amount unset.
    for (int i = 0; i < 6; ++i)
        *row.values()[i] = ConditionAmount::fromText(v.value(i));
    return row;
}

// Sets no id: add() returns the new one, and change() finds the list by its code. The apostrophe
// in the description checks that such text passes through the SQL unharmed.
PriceList listOf(const QString &strCode, const QList<PriceListRow> &rows)
{
    PriceList list;
    list.code = strCode;
    list.description = QStringLiteral("dell'anno");
    list.createdOn = QStringLiteral("01/02/2024");
    list.rowsIncluded = true;
    list.rows = rows;
    return list;
}

// "list|description" of every header and "list|article|six values" of every
// row, in key order.
QStringList stored()
{
    QStringList out;
    // In SQLite, joining anything with NULL gives NULL; without IFNULL one unset amount would
    // blank the whole line. An unset amount and an empty one therefore look alike here.
    for (const char *sql :
         {"SELECT A_CodListino || '|' || A_LisDescrizione FROM tb_listini ORDER BY A_CodListino",
          "SELECT A_CodListino || '|' || A_CodArticolo || '|' || IFNULL(A_LisPrezzoListino, '') || '|' || "
          "IFNULL(A_LisRibasso, '') || '|' || IFNULL(A_LisSconto1, '') || '|' || IFNULL(A_LisSconto2, '') || "
          "'|' || IFNULL(A_LisSconto3, '') || '|' || IFNULL(A_LisPrezzo, '') FROM tb_listini_base "
          "ORDER BY A_CodListino, A_CodArticolo"}) {
        const DbRows r = TestEnv::query(QString::fromLatin1(sql));
        for (int i = 0; i < r.rowCount(); ++i)
            out << r.text(0, i);
    }
    return out;
}

// Unit and VAT code are fixed because the tests look only at the code and the description. Both
// are bound as values, so accented letters need no care.
void addArticle(const QString &strCode, const QString &strDesc)
{
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                  "A_DesUnitaMisura, A_CodIva) VALUES (?, ?, 'PZ', 'Pezzi', '22')",
                  {strCode, strDesc});
}

// Fails on one article only, so that A01 has already been written when a save reaches A02. This
// shows that the earlier work is undone too.
const char *kFailOnA02 = "CREATE TRIGGER fail_a02 BEFORE INSERT ON tb_listini_base "
                         "WHEN NEW.A_CodArticolo = 'A02' BEGIN SELECT RAISE(ABORT, 'forced'); END";

} // namespace

// Each slot starts from its own TestEnv, so no list or trigger carries over into the next one.
class TestPriceListStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void saveAndReloadToTheCent();
    void changeRewritesRowsAndInsertsTheOthers();
    void duplicateCodeWritesNothing();
    void missingList();
    void callersScopeDecidesWhatIsWritten();
    void failingRowLeavesNothingHalfSaved();
    void removeTakesTheRowsAlong();
    void articlesPricedFirstThenTheOthers();
    void articlesMatchedAndOrderedInItalian();
};

void TestPriceListStore::saveAndReloadToTheCent()
{
    TestEnv env;
    // Chosen for the ways an amount can go wrong: seven digits before the comma, a single cent,
    // one decimal instead of two, a row with nothing set, and a row with only its first and last
    // amounts.
    const QList<PriceListRow> rows{rowOf("A01", "1234567,89|0,01|12,5|5,00|0,25|1025924,06"),
                                   rowOf("A02", "|||||"), rowOf("A03", "0,10|||||0,10")};
    // The apostrophe is in the code as well, which is the key of both the header and its rows.
    const PriceListResult saved = PriceListStore::add(listOf("L'1", rows));
    QCOMPARE(saved.status, PriceListStatus::Saved);
    QVERIFY(!saved.error.failed());
    // Compared with the stored key, so the result carries the real id of the header and not merely
    // some positive number.
    QCOMPARE(saved.id, TestEnv::query("SELECT I_CodListino FROM tb_listini").number(0, 0));
    QVERIFY(saved.id > 0);

    const PriceListLoadResult loaded = PriceListStore::load("L'1");
    QCOMPARE(loaded.status, PriceListStatus::Found);
    QCOMPARE(loaded.list.id, saved.id);
    QCOMPARE(loaded.list.description, QStringLiteral("dell'anno"));
    QCOMPARE(loaded.list.createdOn, QStringLiteral("01/02/2024"));
    // The whole rows compare equal, so an unset amount must come back unset and not as zero.
    QCOMPARE(loaded.list.rows, rows);
    QCOMPARE(loaded.list.rows.at(0).listPrice.number(), 1234567.89);
    // The text stays as it was given: 12,5 is not turned into 12,50.
    QCOMPARE(loaded.list.rows.at(0).discount1.text(), QStringLiteral("12,5"));
    QVERIFY(!loaded.list.rows.at(1).listPrice.isSet);
    // Index 1 is the first row, after the only header. The load alone could hide two conversions
    // that cancel out, so the column contents are checked as well.
    QCOMPARE(stored().at(1), QStringLiteral("L'1|A01|1234567,89|0,01|12,5|5,00|0,25|1025924,06"));

    // Without its rows a new list writes its header only.
    PriceList bare = listOf("L2", rows);
    // The rows are still in the object; the flag alone decides that they are not written.
    bare.rowsIncluded = false;
    QCOMPARE(PriceListStore::add(bare).status, PriceListStatus::Saved);
    QCOMPARE(PriceListStore::load("L2").list.rows, QList<PriceListRow>{});
}

void TestPriceListStore::changeRewritesRowsAndInsertsTheOthers()
{
    TestEnv env;
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf("A01", "3,00|||||3,00"), rowOf("A02", "4,00|||||4,00")}))
                 .status,
             PriceListStatus::Saved);
    TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L2', 'altro')");
    // The same article on another list, to show that a change to L1 touches only rows with that
    // code.
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzo) VALUES ('L2', 'A01', '8,00')");

    // Without rows: the description only.
    PriceList list = listOf("L1", {rowOf("A01", "9,00|||||9,00")});
    list.description = QStringLiteral("nuova");
    list.rowsIncluded = false;
    QCOMPARE(PriceListStore::change(list).status, PriceListStatus::Saved);
    QCOMPARE(stored(), (QStringList{"L1|nuova", "L2|altro", "L1|A01|3,00|||||3,00", "L1|A02|4,00|||||4,00",
                                    "L2|A01||||||8,00"}));

    // With rows: A01 rewritten, A03 inserted, A02 (not among them) kept.
    list.rowsIncluded = true;
    // An article without any amount still gets its row, shown as "L1|A03" followed by six bars.
    list.rows << rowOf("A03", "|||||");
    QCOMPARE(PriceListStore::change(list).status, PriceListStatus::Saved);
    // Saving rows adds and overwrites but does not delete: an article left out of the list, like
    // A02, keeps its old prices.
    QCOMPARE(stored(), (QStringList{"L1|nuova", "L2|altro", "L1|A01|9,00|||||9,00", "L1|A02|4,00|||||4,00",
                                    "L1|A03||||||", "L2|A01||||||8,00"}));
}

void TestPriceListStore::duplicateCodeWritesNothing()
{
    TestEnv env;
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf("A01", "3,00|||||3,00")})).status, PriceListStatus::Saved);
    const QStringList before = stored();
    // The code compares without regard to case.
    PriceList again = listOf("l1", {rowOf("A01", "5,00|||||5,00"), rowOf("A02", "1,00|||||1,00")});
    const PriceListResult r = PriceListStore::add(again);
    QCOMPARE(r.status, PriceListStatus::DuplicateCode);
    // A code already taken is an answer, not a database error, so callers must look at the status
    // and not at the error alone.
    QVERIFY(!r.error.failed());
    QCOMPARE(stored(), before);
}

void TestPriceListStore::missingList()
{
    TestEnv env;
    // A change to an unknown code creates neither a header nor rows; the empty stored() at the end
    // confirms it.
    QCOMPARE(PriceListStore::change(listOf("NOPE", {rowOf("A01", "3,00|||||3,00")})).status,
             PriceListStatus::NotFound);
    QCOMPARE(PriceListStore::load("NOPE").status, PriceListStatus::NotFound);
    QCOMPARE(PriceListStore::remove("NOPE").status, PriceListStatus::NotFound);
    QCOMPARE(stored(), QStringList{});
}

void TestPriceListStore::callersScopeDecidesWhatIsWritten()
{
    TestEnv env;
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    {
        // Left without commit: neither the header nor the rows.
        TransactionScope scope(conn);
        QVERIFY(scope.active());
        QCOMPARE(PriceListStore::add(conn, listOf("L1", {rowOf("A01", "3,00|||||3,00")})).status,
                 PriceListStatus::Saved);
        // The store joined the open transaction and left it open. Had it committed by itself, the
        // caller could no longer undo the list.
        QVERIFY(conn->inTransaction());
    }
    QCOMPARE(stored(), QStringList{});
    {
        // Two lists in one scope, committed by the caller.
        TransactionScope scope(conn);
        QCOMPARE(PriceListStore::add(conn, listOf("L1", {rowOf("A01", "3,00|||||3,00")})).status,
                 PriceListStatus::Saved);
        QCOMPARE(PriceListStore::add(conn, listOf("L2", {})).status, PriceListStatus::Saved);
        // Both saves have answered Saved, yet nothing is visible from outside until the scope
        // commits.
        QCOMPARE(stored(), QStringList{});
        QVERIFY(scope.commit());
    }
    QCOMPARE(stored(), (QStringList{"L1|dell'anno", "L2|dell'anno", "L1|A01|3,00|||||3,00"}));
    // Given a connection with no transaction open, the store opens its own.
    QCOMPARE(PriceListStore::remove(conn, "L1").status, PriceListStatus::Deleted);
    // The transaction that the store opened is also closed by it, so the connection is left as it
    // was found.
    QVERIFY(!conn->inTransaction());
    QCOMPARE(stored(), QStringList{"L2|dell'anno"});
    mCloseDb(conn);
}

void TestPriceListStore::failingRowLeavesNothingHalfSaved()
{
    TestEnv env;
    // This has to come before the trigger and the snapshot: it is the state that both failed saves
    // below must leave untouched.
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf("A01", "3,00|||||3,00")})).status, PriceListStatus::Saved);
    TestEnv::exec(kFailOnA02);
    const QStringList before = stored();

    // A new list: the header and the row before the failing one go back.
    const QList<PriceListRow> rows{rowOf("A01", "1,00|||||1,00"), rowOf("A02", "2,00|||||2,00"),
                                   rowOf("A03", "3,00|||||3,00")};
    // L2 is new, so its header and its A01 are inserted before A02 is refused; neither may remain.
    PriceListResult r = PriceListStore::add(listOf("L2", rows));
    QCOMPARE(r.status, PriceListStatus::Failed);
    QCOMPARE(r.error.intMessage, 100);
    QVERIFY(r.error.strDetails.contains(QStringLiteral("forced")));
    QCOMPARE(stored(), before);

    // A change: the description and the rewritten A01 go back.
    PriceList change = listOf("L1", rows);
    change.description = QStringLiteral("cambiata");
    r = PriceListStore::change(change);
    QCOMPARE(r.status, PriceListStatus::Failed);
    QVERIFY(r.error.strDetails.contains(QStringLiteral("forced")));
    QCOMPARE(stored(), before);
    // The errors reach the caller only through the result; the store shows no message of its own.
    QCOMPARE(env.messages().ids(), QList<int>{});
}

void TestPriceListStore::removeTakesTheRowsAlong()
{
    TestEnv env;
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf("A01", "3,00|||||3,00"), rowOf("A02", "4,00|||||4,00")}))
                 .status,
             PriceListStatus::Saved);
    // Shares article A01 with L1, so a removal that matched by article alone would be noticed.
    QCOMPARE(PriceListStore::add(listOf("L2", {rowOf("A01", "5,00|||||5,00")})).status, PriceListStatus::Saved);
    // Blocks the deletion of the header only. The rows of L1 can still be deleted, so they survive
    // only if the whole removal is one transaction.
    TestEnv::exec("CREATE TRIGGER keep_header BEFORE DELETE ON tb_listini BEGIN SELECT RAISE(ABORT, 'forced'); END");
    const QStringList before = stored();
    const PriceListResult r = PriceListStore::remove("L1");
    QCOMPARE(r.status, PriceListStatus::Failed);
    QCOMPARE(stored(), before);

    TestEnv::exec("DROP TRIGGER keep_header");
    QCOMPARE(PriceListStore::remove("L1").status, PriceListStatus::Deleted);
    QCOMPARE(stored(), (QStringList{"L2|dell'anno", "L2|A01|5,00|||||5,00"}));
}

void TestPriceListStore::articlesPricedFirstThenTheOthers()
{
    TestEnv env;
    addArticle("A01", "vite");
    addArticle("A02", "dado");
    addArticle("A03", "bullone");
    // GONE has a price but no entry among the articles, so it must not appear in the result.
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf("A01", "3,00|||||3,00"), rowOf("GONE", "9,00|||||9,00")}))
                 .status,
             PriceListStatus::Saved);
    // Prints code, description and list price. An article that the list does not price ends with a
    // bare bar.
    const auto summary = [](const PriceListArticlesResult &r) {
        QStringList out;
        for (const PriceListArticle &a : r.articles)
            out << a.row.articleCode + u'|' + a.description + u'|' + a.row.listPrice.text();
        return out;
    };
    const PriceListArticlesResult of = PriceListStore::articlesOf("L1");
    QVERIFY(of.opened && of.errors.isEmpty() && !of.lastReadFailed);
    // A01 comes first because it is priced, although vite is the last description in the alphabet.
    // The other two follow by description, bullone before dado.
    QCOMPARE(summary(of), (QStringList{"A01|vite|3,00", "A03|bullone|", "A02|dado|"}));
    // With no list involved there is no priced group, so the order is by description alone and
    // every price is empty.
    QCOMPARE(summary(PriceListStore::allArticles()), (QStringList{"A03|bullone|", "A02|dado|", "A01|vite|"}));

    // Each read that fails is reported, in order; nothing is shown.
    TestEnv::exec("ALTER TABLE tb_listini_base RENAME TO tb_listini_base_old");
    const PriceListArticlesResult broken = PriceListStore::articlesOf("L1");
    // The connection did open and only the reads failed; the result keeps these two cases apart,
    // so callers have to check both.
    QVERIFY(broken.opened);
    QCOMPARE(broken.errors.size(), 2);
    QVERIFY(broken.lastReadFailed);
    QCOMPARE(broken.articles.size(), 0);
    QCOMPARE(env.messages().ids(), QList<int>{});
}

void TestPriceListStore::articlesMatchedAndOrderedInItalian()
{
    // Rows naming the articles in another case, accented letters included;
    // descriptions whose Italian order is not their byte order.
    TestEnv env;
    // The row below names this article È1. SQLite's own case folding covers only the ASCII
    // letters, so matching the two takes more than NOCASE.
    addArticle(QString::fromUtf8("è1"), QString::fromUtf8("Èlite"));
    addArticle("b2", "zeta");
    addArticle(QString::fromUtf8("Ç3"), "eco");
    addArticle("x4", "abaco");
    addArticle("x5", QString::fromUtf8("àncora"));
    QCOMPARE(PriceListStore::add(listOf("L1", {rowOf(QString::fromUtf8("È1"), "1,00|||||1,00"),
                                               rowOf("B2", "2,00|||||2,00"),
                                               rowOf(QString::fromUtf8("ç3"), "3,00|||||3,00")}))
                 .status,
             PriceListStatus::Saved);
    QStringList got;
    // The temporary result lives as long as the loop because articles is a plain member of it. If
    // it became a function returning a reference, the result would need a variable of its own. The
    // list is also asked for as l1, in another case.
    for (const PriceListArticle &a : PriceListStore::articlesOf("l1").articles)
        got << a.row.articleCode + u'|' + a.row.listPrice.text();
    // Within the priced group the order is eco, Èlite, zeta; by bytes È would come after z. The
    // codes are spelled as in the article table, è1 and not È1. The unpriced abaco and àncora
    // follow.
    QCOMPARE(got, (QStringList{QString::fromUtf8("Ç3|3,00"), QString::fromUtf8("è1|1,00"), "b2|2,00", "x4|",
                               QString::fromUtf8("x5|")}));
}

QTEST_GUILESS_MAIN(TestPriceListStore)
#include "tst_priceliststore.moc"
