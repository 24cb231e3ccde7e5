#pragma once
// The two ways a store that writes several rows runs: inside the caller's
// transaction or one of its own, and on the caller's connection or one of
// its own. Each store says, through the callables it passes, which of its
// results is a success and how a failure of the data file is answered.
#include "core/db.h"
#include "core/numbering.h"

// Runs work inside the transaction the caller has open on conn, or else
// inside a TransactionScope of its own that is committed when
// succeeded(result); a failed begin or commit answers failedWith(error).
template <typename Work, typename Succeeded, typename Failed>
auto dbInCallersOrOwnTransaction(const DbConn &conn, Work &&work, Succeeded &&succeeded, Failed &&failedWith)
    -> decltype(work())
{
    if (conn && conn->isOpen() && conn->inTransaction())
        return work();
    TransactionScope scope(conn);
    if (!scope.active())
        return failedWith(scope.error());
    auto result = work();
    if (!succeeded(result))
        return result;
    if (!scope.commit())
        return failedWith(scope.error());
    return result;
}

// The save of a numbered document, run as dbInCallersOrOwnTransaction runs
// work, with its number checked first inside the same transaction by
// numberTaken(check, err). The transaction holds the write lock from its
// begin, before the check: a second copy saving at the same time waits for
// it, and no other copy can store the number between the check and the
// write. A number found taken answers takenWith(check) and a check that
// could not be made failedWith(err), with nothing written.
template <typename Check, typename Work, typename Succeeded, typename Failed, typename Taken>
auto dbSaveNumbered(const DbConn &conn, Check &&numberTaken, Work &&work, Succeeded &&succeeded, Failed &&failedWith,
                    Taken &&takenWith) -> decltype(work())
{
    return dbInCallersOrOwnTransaction(
        conn,
        [&]() -> decltype(work()) {
            NumberingCheck check;
            DbError err;
            if (!numberTaken(check, err))
                return failedWith(err);
            if (check.blnApplies)
                return takenWith(check);
            return work();
        },
        succeeded, failedWith);
}

// Runs work on a connection opened for it and closed afterwards; a failed
// open answers failedWith(error).
template <typename Work, typename Failed>
auto dbOnOwnConnection(Work &&work, Failed &&failedWith) -> decltype(work(DbConn()))
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return failedWith(err);
    auto result = work(conn);
    mCloseDb(conn);
    return result;
}
