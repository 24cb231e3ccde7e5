#pragma once
// The storage of the price lists: the header in tb_listini, one row per
// article in tb_listini_base. Nothing here shows a message: every routine
// answers with a result that carries the DbError of a failure.
//
// A save writes the header and its rows in one transaction. The routines
// that take a connection run inside the caller's transaction when one is
// open on it (the caller commits or rolls back), and in one of their own
// otherwise; the others open a connection of their own.
#include "core/db.h"
#include "masters/data/pricelistrecord.h"

enum class PriceListStatus {
    Saved,          // header and rows written; id holds a new list's identity
    Found,          // the list was read
    Deleted,        // header and rows removed
    DuplicateCode,  // a new list with the code of another list: nothing written
    NotFound,       // the list is not in the data file: nothing written
    Failed,         // a statement failed (error says which): nothing written
};

struct PriceListResult
{
    PriceListStatus status = PriceListStatus::Failed;
    // The identity of the header of a new list (dbLastIdentity; -1 when it
    // could not be read, the list is saved all the same).
    qint64 id = -1;
    DbError error;
};

struct PriceListLoadResult
{
    PriceListStatus status = PriceListStatus::Failed;
    PriceList list;   // rows in article-code order, rowsIncluded set
    DbError error;
};

// The articles for the conditions of a price list, the ones priced in it
// first, then the others, each set by description and code. A failed read
// leaves its set out and goes on with the next.
struct PriceListArticlesResult
{
    bool opened = false;          // the data file opened
    QList<DbError> errors;        // the failures, in the order they happened
    bool lastReadFailed = false;  // the last read failed
    QList<PriceListArticle> articles;
};

class PriceListStore
{
public:
    // A new list: DuplicateCode when its code is taken; otherwise the header
    // and, with rowsIncluded, one row per article.
    static PriceListResult add(const PriceList &list);
    static PriceListResult add(const DbConn &conn, const PriceList &list);

    // A change of the list list.code: its description and, with
    // rowsIncluded, its rows (each rewritten where the list has one,
    // inserted where it has none; no row is removed). NotFound when the list
    // is not there.
    static PriceListResult change(const PriceList &list);
    static PriceListResult change(const DbConn &conn, const PriceList &list);

    // The list strCode with all its rows.
    static PriceListLoadResult load(const QString &strCode);

    // The list strCode and its rows.
    static PriceListResult remove(const QString &strCode);
    static PriceListResult remove(const DbConn &conn, const QString &strCode);

    // Every article with its condition in the list strCode: the priced ones,
    // then the others with no value set.
    static PriceListArticlesResult articlesOf(const QString &strCode);
    // Every article with no value set (a list not yet stored).
    static PriceListArticlesResult allArticles();
};
