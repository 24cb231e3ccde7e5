#include "masters/data/priceliststore.h"

#include "core/storetransaction.h"

namespace {

// Codes compare by the program's text comparison (accented letters without
// regard to case).
const QString kCodeIs = mstrTextEquals(QStringLiteral("A_CodListino"), 1);

const QString kFindHeader = QStringLiteral("SELECT I_CodListino FROM tb_listini WHERE ") + kCodeIs;
const QString kInsertHeader = QStringLiteral(
    "INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) VALUES (?, ?, ?)");
const QString kUpdateHeader = QStringLiteral("UPDATE tb_listini SET A_LisDescrizione = ?2 WHERE ") + kCodeIs;
const QString kLoadHeader = QStringLiteral(
    "SELECT I_CodListino, A_CodListino, A_LisDescrizione, A_LisDataCrezione FROM tb_listini WHERE ") + kCodeIs;
const QString kDeleteHeader = QStringLiteral("DELETE FROM tb_listini WHERE ") + kCodeIs;

const QString kInsertRow = QStringLiteral(
    "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
    "A_LisSconto1, A_LisSconto2, A_LisSconto3, A_LisPrezzo) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
// The forms of the list's code its rows are stored with: the row of an
// article is then reached through the index on (list, article) by equality
// on the list's code.
const QString kRowCodes = QStringLiteral("SELECT DISTINCT A_CodListino FROM tb_listini_base WHERE ") + kCodeIs;
// %1: one parameter per form of the code, from ?8 on.
const QString kUpdateRow = QStringLiteral(
    "UPDATE tb_listini_base SET A_LisPrezzoListino = ?1, A_LisRibasso = ?2, A_LisSconto1 = ?3, "
    "A_LisSconto2 = ?4, A_LisSconto3 = ?5, A_LisPrezzo = ?6 WHERE A_CodListino IN (%1) AND ")
    + mstrTextEquals(QStringLiteral("A_CodArticolo"), 7);
const QString kLoadRows = QStringLiteral(
    "SELECT A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, A_LisSconto1, A_LisSconto2, A_LisSconto3, "
    "A_LisPrezzo FROM tb_listini_base WHERE ") + kCodeIs + mstrOrderBy(QStringLiteral("A_CodArticolo"));
const QString kDeleteRows = QStringLiteral("DELETE FROM tb_listini_base WHERE ") + kCodeIs;

// The articles priced in a list, the articles without a row in it, and
// every article with no condition. The priced ones are read from the list's
// rows, each article through the range of its code on the article index:
// left to itself the planner builds a temporary index of every article
// by the program's comparison at each reading.
const QString kPricedArticles = QStringLiteral(
    "SELECT a.A_CodArticolo, a.A_ArtDescrizione, b.A_LisPrezzoListino, b.A_LisRibasso, b.A_LisSconto1, "
    "b.A_LisSconto2, b.A_LisSconto3, b.A_LisPrezzo FROM tb_listini_base AS b "
    "CROSS JOIN tb_articoli AS a INDEXED BY ix_tb_articoli_A_CodArticolo ON %1 WHERE %2")
    .arg(mstrTextEquals(QStringLiteral("a.A_CodArticolo"), QStringLiteral("b.A_CodArticolo")),
         mstrTextEquals(QStringLiteral("b.A_CodListino"), 1))
    + mstrOrderBy(QStringLiteral("a.A_ArtDescrizione, a.A_CodArticolo"));
// The list's articles gathered once (compared by the program's comparison),
// not looked for article by article.
const QString kUnpricedArticles = QStringLiteral(
    "SELECT a.A_CodArticolo, a.A_ArtDescrizione, '', '', '', '', '', '' FROM tb_articoli AS a "
    "WHERE a.A_CodArticolo IS NULL OR a.A_CodArticolo COLLATE ITNOCASE NOT IN "
    "(SELECT b.A_CodArticolo FROM tb_listini_base AS b WHERE %1 AND b.A_CodArticolo IS NOT NULL)")
    .arg(mstrTextEquals(QStringLiteral("b.A_CodListino"), 1))
    + mstrOrderBy(QStringLiteral("a.A_ArtDescrizione, a.A_CodArticolo"));
const QString kAllArticles = QStringLiteral(
    "SELECT A_CodArticolo, A_ArtDescrizione, '', '', '', '', '', '' FROM tb_articoli")
    + mstrOrderBy(QStringLiteral("A_ArtDescrizione, A_CodArticolo"));

PriceListResult failed(const DbError &err)
{
    PriceListResult r;
    r.status = PriceListStatus::Failed;
    r.error = err;
    return r;
}

PriceListResult withStatus(PriceListStatus status)
{
    PriceListResult r;
    r.status = status;
    return r;
}

// The six values of a condition, in the order of the table's columns.
QVariantList conditionValues(const PriceListRow &row)
{
    QVariantList v;
    for (const ConditionAmount *a : row.values())
        v << a->text();
    return v;
}

// The row read from columns first to first + 5 of row r.
void readCondition(const DbRows &rows, int first, int r, PriceListRow &row)
{
    int c = first;
    for (ConditionAmount *a : row.values())
        *a = ConditionAmount::fromText(rows.text(c++, r));
}

bool insertRow(const DbConn &conn, const QString &strCode, const PriceListRow &row, DbError &err)
{
    return dbExec(conn, kInsertRow, QVariantList{strCode, row.articleCode} + conditionValues(row), err);
}

// Runs work inside the transaction open on conn, or inside one of its own
// that is committed when work saved.
template <typename Work>
PriceListResult inTransaction(const DbConn &conn, Work work)
{
    return dbInCallersOrOwnTransaction(
        conn, work,
        [](const PriceListResult &r) {
            return r.status == PriceListStatus::Saved || r.status == PriceListStatus::Deleted;
        },
        failed);
}

// Runs a routine of the store on a connection of its own.
template <typename Result, typename Work>
Result onOwnConnection(Work work)
{
    return dbOnOwnConnection(work, [](const DbError &err) {
        Result r;
        r.status = PriceListStatus::Failed;
        r.error = err;
        return r;
    });
}

} // namespace

PriceListResult PriceListStore::add(const DbConn &conn, const PriceList &list)
{
    return inTransaction(conn, [&] {
        DbError err;
        DbRows found;
        if (dbQuery(conn, kFindHeader, {list.code}, found, err))
            return withStatus(PriceListStatus::DuplicateCode);
        if (err.failed() || !dbExec(conn, kInsertHeader, {list.code, list.description, list.createdOn}, err))
            return failed(err);
        PriceListResult r = withStatus(PriceListStatus::Saved);
        r.id = dbLastIdentity(conn);
        if (list.rowsIncluded)
            for (const PriceListRow &row : list.rows)
                if (!insertRow(conn, list.code, row, err))
                    return failed(err);
        return r;
    });
}

PriceListResult PriceListStore::change(const DbConn &conn, const PriceList &list)
{
    return inTransaction(conn, [&] {
        DbError err;
        qint64 changed = 0;
        if (!dbExec(conn, kUpdateHeader, {list.code, list.description}, err, &changed))
            return failed(err);
        if (changed == 0)
            return withStatus(PriceListStatus::NotFound);
        // Each article's row is rewritten where the list has it and
        // inserted where it has none.
        if (list.rowsIncluded) {
            DbRows forms;
            if (!dbQuery(conn, kRowCodes, {list.code}, forms, err) && err.failed())
                return failed(err);
            QStringList marks;
            QVariantList codes;
            for (int i = 0; i < forms.rowCount(); ++i) {
                marks << QStringLiteral("?%1").arg(8 + i);
                codes << forms.text(0, i);
            }
            const QString update = kUpdateRow.arg(marks.join(QStringLiteral(", ")));
            for (const PriceListRow &row : list.rows) {
                if (!dbExec(conn, update, conditionValues(row) + QVariantList{row.articleCode} + codes, err,
                            &changed))
                    return failed(err);
                if (changed == 0 && !insertRow(conn, list.code, row, err))
                    return failed(err);
            }
        }
        PriceListResult r = withStatus(PriceListStatus::Saved);
        r.id = list.id;
        return r;
    });
}

PriceListResult PriceListStore::remove(const DbConn &conn, const QString &strCode)
{
    return inTransaction(conn, [&] {
        DbError err;
        qint64 changed = 0;
        if (!dbExec(conn, kDeleteRows, {strCode}, err) ||
            !dbExec(conn, kDeleteHeader, {strCode}, err, &changed))
            return failed(err);
        return withStatus(changed == 0 ? PriceListStatus::NotFound : PriceListStatus::Deleted);
    });
}

PriceListResult PriceListStore::add(const PriceList &list)
{
    return onOwnConnection<PriceListResult>([&](const DbConn &conn) { return add(conn, list); });
}

PriceListResult PriceListStore::change(const PriceList &list)
{
    return onOwnConnection<PriceListResult>([&](const DbConn &conn) { return change(conn, list); });
}

PriceListResult PriceListStore::remove(const QString &strCode)
{
    return onOwnConnection<PriceListResult>([&](const DbConn &conn) { return remove(conn, strCode); });
}

PriceListLoadResult PriceListStore::load(const QString &strCode)
{
    return onOwnConnection<PriceListLoadResult>([&](const DbConn &conn) {
        PriceListLoadResult r;
        DbRows header;
        if (!dbQuery(conn, kLoadHeader, {strCode}, header, r.error)) {
            r.status = r.error.failed() ? PriceListStatus::Failed : PriceListStatus::NotFound;
            return r;
        }
        PriceList &list = r.list;
        list.id = header.number(0, 0);
        list.code = header.text(1, 0);
        list.description = header.text(2, 0);
        list.createdOn = header.text(3, 0);
        list.rowsIncluded = true;
        DbRows rows;
        if (!dbQuery(conn, kLoadRows, {strCode}, rows, r.error) && r.error.failed()) {
            r.list = PriceList();
            r.status = PriceListStatus::Failed;
            return r;
        }
        for (int i = 0; i < rows.rowCount(); ++i) {
            PriceListRow row;
            row.articleCode = rows.text(0, i);
            readCondition(rows, 1, i, row);
            list.rows << row;
        }
        r.status = PriceListStatus::Found;
        return r;
    });
}

namespace {

PriceListArticlesResult readArticles(const QList<std::pair<QString, QVariantList>> &queries)
{
    PriceListArticlesResult r;
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err)) {
        r.errors << err;
        return r;
    }
    r.opened = true;
    for (const auto &[sql, params] : queries) {
        DbRows rows;
        dbQuery(conn, sql, params, rows, err);
        r.lastReadFailed = err.failed();
        if (err.failed()) {
            r.errors << err;
            continue;
        }
        for (int i = 0; i < rows.rowCount(); ++i) {
            PriceListArticle a;
            a.row.articleCode = rows.text(0, i);
            a.description = rows.text(1, i);
            readCondition(rows, 2, i, a.row);
            r.articles << a;
        }
    }
    mCloseDb(conn);
    return r;
}

} // namespace

PriceListArticlesResult PriceListStore::articlesOf(const QString &strCode)
{
    return readArticles({{kPricedArticles, {strCode}}, {kUnpricedArticles, {strCode}}});
}

PriceListArticlesResult PriceListStore::allArticles() { return readArticles({{kAllArticles, {}}}); }
