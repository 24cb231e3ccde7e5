/*
 * Reads, checks and writes accounting reasons and their model lines. Each store method puts its
 * work in a lambda that runs on the caller's connection when there is one, and otherwise on one
 * obtained through dbOnOwnConnection. A save writes the header first, then the lines, then the
 * deletions, and the transaction counts as good only if the result is ok. The last two functions
 * touch no database: one judges whether a party line suits a movement, the other turns the rows of
 * defaultReasons into the marks an entry window needs.
 */
#include "accounting/data/reasonstore.h"

#include "core/lookups.h"
#include "core/storetransaction.h"

namespace {

// Also handed to dbOnOwnConnection as its error handler, so an error raised there reaches the
// caller in the same form as a failed statement.
StoreResult failedWith(const DbError &err)
{
    StoreResult r;
    r.status = StoreResult::Status::Failed;
    r.error = err;
    return r;
}

// Done, or found (a row came back) as status.
StoreResult anyRow(const DbConn &conn, const QString &strSql, const QVariantList &params, StoreResult::Status found)
{
    const auto work = [&](const DbConn &c) {
        DbRows rows;
        DbError err;
        StoreResult r;
        // A false from dbQuery can mean no row or an error, and only err tells them apart. With no
        // row, r keeps its initial status, which is the Done of findCode and findOtherDefault.
        if (dbQuery(c, strSql, params, rows, err))
            r.status = found;
        else if (err.failed())
            return failedWith(err);
        return r;
    };
    if (conn)
        return work(conn);
    return dbOnOwnConnection(work, failedWith);
}

QString lineInsertSql()
{
    // I_CodScrittura is not among the columns, so the "0" that marks a new line is never stored as
    // its identity.
    return QStringLiteral("INSERT INTO tb_causali_contabili_descrizione "
                          "(A_CodCausale, A_CodGruppo, A_CodConto, A_ScritturaSegno) VALUES (?, ?, ?, ?)");
}

// Returns at the first failure and leaves the earlier writes in place, so it must run inside a
// transaction that the caller undoes when the result is not ok.
StoreResult writeAll(const DbConn &conn, const ReasonRecord &rec, const QString &strKey)
{
    DbError err;
    const bool blnNew = strKey.isEmpty();
    // load takes only -1 as ticked, while the searches for defaults accept any value but 0.
    // Writing 1 here would make a default that blocks others yet opens unticked.
    const QVariant flag = rec.blnDefault ? -1 : 0;
    qint64 changed = 0;
    if (blnNew) {
        if (!dbExec(conn,
                    QStringLiteral("INSERT INTO tb_causali_contabili_main "
                                   "(A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
                                   "VALUES (?, ?, ?, ?)"),
                    {rec.strCode, rec.strDescription, rec.strMovement, flag}, err, &changed))
            return failedWith(err);
    } else {
        // The placeholders are numbered because the key is parameter 1 but stands last in the
        // statement; the new values are ?2 to ?4. A_CodCausale is not set, so a changed reason
        // keeps its code whatever rec.strCode holds.
        if (!dbExec(conn,
                    QStringLiteral("UPDATE tb_causali_contabili_main SET A_CauDescrizione = ?2, A_CauMovimento = ?3, "
                                   "B_CauPredefinita = ?4 WHERE ") +
                        mstrTextEquals(QStringLiteral("A_CodCausale"), 1),
                    {strKey, rec.strDescription, rec.strMovement, flag}, err, &changed))
            return failedWith(err);
    }
    StoreResult r;
    // Stops before any line is touched. If the reason was deleted meanwhile, the update changes 0
    // rows, and going on would insert lines under a code that has no header.
    if (changed != 1) {
        r.status = StoreResult::Status::NotFound;
        return r;
    }
    const QString strOwner = blnNew ? rec.strCode : strKey;
    // With key "V1" and lines of identity "0" and "12", the first is inserted with owner "V1" and
    // the second rewrites row 12, whose owner column is left alone.
    for (const ReasonLine &l : rec.lines) {
        const bool ok =
            l.strId == QLatin1String("0")
                ? dbExec(conn, lineInsertSql(), {strOwner, l.strGroup, l.strAccount, l.strSign}, err)
                : dbExec(conn,
                         QStringLiteral("UPDATE tb_causali_contabili_descrizione SET A_CodGruppo = ?, A_CodConto = ?, "
                                        "A_ScritturaSegno = ? WHERE I_CodScrittura = ?"),
                         {l.strGroup, l.strAccount, l.strSign, l.strId.toLongLong()}, err);
        if (!ok)
            return failedWith(err);
    }
    // An identity "0" here is a line added and removed before any save, so there is no row to
    // delete. A new reason has no stored lines and skips the loop.
    if (!blnNew)
        for (const QString &id : rec.lstRemovedIds)
            if (id != QLatin1String("0") &&
                !dbExec(conn, QStringLiteral("DELETE FROM tb_causali_contabili_descrizione WHERE I_CodScrittura = ?"),
                        {id.toLongLong()}, err))
                return failedWith(err);
    return r;
}

} // namespace

StoreResult ReasonStore::load(const QString &strCode, ReasonRecord &header, QList<ReasonGridLine> &lines,
                              const DbConn &conn)
{
    const auto work = [&](const DbConn &c) {
        DbError err;
        DbRows head;
        const bool found = dbQuery(c,
                                   QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                                                  "B_CauPredefinita FROM tb_causali_contabili_main WHERE ") +
                                       mstrTextEquals(QStringLiteral("A_CodCausale"), 1),
                                   {strCode}, head, err);
        // The error is tested before found is used, because a failed query and a missing reason
        // both give false.
        if (err.failed())
            return failedWith(err);
        DbRows ignored, read, accounts;
        accountingReasonRows(c, strCode, ignored, read, accounts, err);
        if (err.failed())
            return failedWith(err);
        StoreResult r;
        if (!found) {
            r.status = StoreResult::Status::NotFound;
            return r;
        }
        // The caller's header and lines are changed only from here on, after both reads succeeded,
        // so Failed and NotFound leave them as they were.
        header = ReasonRecord();
        header.strCode = head.text(0, 0);
        header.strDescription = head.text(1, 0);
        header.strMovement = head.text(2, 0);
        header.blnDefault = head.number(3, 0) == -1;
        lines.clear();
        // read and accounts run in parallel: row i of one belongs to row i of the other. Without
        // an accounts array no line is returned.
        for (int i = 0; accounts.isArray() && i < read.rowCount(); ++i) {
            ReasonGridLine l;
            l.strId = read.text(0, i);
            l.strGroup = read.text(2, i);
            l.strAccount = read.text(3, i);
            l.strSign = read.text(4, i);
            l.strGroupDescription = read.text(5, i);
            l.strGroupType = read.text(6, i);
            l.strAccountType = accounts.text(1, i);
            // A line on group "10" with a blank account shows the description of group 10; with an
            // account it shows that account's or party's own.
            l.strDescription = l.strAccount.trimmed().isEmpty() ? l.strGroupDescription : accounts.text(0, i);
            lines << l;
        }
        return r;
    };
    if (conn)
        return work(conn);
    return dbOnOwnConnection(work, failedWith);
}

StoreResult ReasonStore::defaultReasons(DbRows &rows, const DbConn &conn)
{
    const auto work = [&](const DbConn &c) {
        DbError err;
        rows = DbRows();
        // An empty result also makes dbQuery return false, so only err turns it into a failure; no
        // default reasons is a normal answer.
        if (!dbQuery(c,
                     QStringLiteral("SELECT A_CodCausale, A_CauMovimento FROM tb_causali_contabili_main "
                                    "WHERE UPPER(A_CauMovimento) IN ('VE', 'NC') AND B_CauPredefinita <> 0"),
                     {}, rows, err) &&
            err.failed())
            return failedWith(err);
        return StoreResult();
    };
    if (conn)
        return work(conn);
    return dbOnOwnConnection(work, failedWith);
}

StoreResult ReasonStore::findCode(const QString &strCode, const DbConn &conn)
{
    return anyRow(conn,
                  QStringLiteral("SELECT A_CodCausale FROM tb_causali_contabili_main WHERE ") +
                      mstrTextEquals(QStringLiteral("A_CodCausale"), 1) + QStringLiteral(" LIMIT 1"),
                  {strCode}, StoreResult::Status::Duplicate);
}

// Both sides of the movement test are in upper case, so a stored "ve" matches "VE". The reason of
// strKey is left out, or a default reason would clash with itself when saved again.
StoreResult ReasonStore::findOtherDefault(const QString &strMovement, const QString &strKey, const DbConn &conn)
{
    return anyRow(conn,
                  QStringLiteral("SELECT A_CodCausale FROM tb_causali_contabili_main WHERE UPPER(A_CauMovimento) = ?1 "
                                 "AND B_CauPredefinita <> 0 AND NOT (") +
                      mstrTextEquals(QStringLiteral("A_CodCausale"), 2) + QStringLiteral(") LIMIT 1"),
                  {strMovement.toUpper(), strKey}, StoreResult::Status::Duplicate);
}

StoreResult ReasonStore::save(const ReasonRecord &record, const QString &strKey, const DbConn &conn)
{
    const auto inTransaction = [&](const DbConn &c) {
        // The second function decides whether the work stands: NotFound is not ok, so it is not
        // kept either. The third sets blnTransaction, which tells an error of the transaction
        // itself from one of a statement in writeAll.
        return dbInCallersOrOwnTransaction(
            c, [&] { return writeAll(c, record, strKey); }, [](const StoreResult &r) { return r.ok(); },
            [](const DbError &err) {
                StoreResult r = failedWith(err);
                r.blnTransaction = true;
                return r;
            });
    };
    if (conn)
        return inTransaction(conn);
    return dbOnOwnConnection(inTransaction, failedWith);
}

// The wrong side is refused first, whatever the other rows hold: type "C" with "AC" gives 335 even
// on the only line. On the right side only a second party is refused: "C" with "VE" gives 0 for
// the first and 334 for the next. Blanks and letter case do not matter.
int mintPartyLineRefusal(const QString &strGroupType, const QString &strMovement, bool blnOtherRowHasType)
{
    const QString type = strGroupType.trimmed().toUpper();
    const QString movement = strMovement.trimmed().toUpper();
    const bool sale = movement == QLatin1String("VE") || movement == QLatin1String("NC");
    const bool purchase = movement == QLatin1String("AC") || movement == QLatin1String("NF");
    if (type == QLatin1String("C")) {
        if (purchase)
            return 335;
        if (sale && blnOtherRowHasType)
            return 334;
    } else if (type == QLatin1String("F")) {
        if (sale)
            return 337;
        if (purchase && blnOtherRowHasType)
            return 336;
    }
    return 0;
}

QStringList mlstDefaultMarks(const DbRows &rows, const QString &strMainCodice)
{
    QStringList marks{QString(), QString()};
    bool settled[2] = {false, false};
    const QString self = strMainCodice.toUpper();
    // The reason's own row clears a mark set by an earlier row and settles that movement, so later
    // rows cannot set it again. With default "VE" rows A then B, a window on B gets an empty mark,
    // and a window on C gets "1".
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString movement = rows.text(1, i).toUpper();
        const int item = movement == QLatin1String("VE") ? 0 : movement == QLatin1String("NC") ? 1 : -1;
        if (item < 0 || settled[item])
            continue;
        if (rows.text(0, i).toUpper() == self) {
            marks[item].clear();
            settled[item] = true;
        } else {
            marks[item] = QStringLiteral("1");
        }
    }
    return marks;
}
