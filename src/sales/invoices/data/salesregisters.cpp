/*
 * Builds and runs the statement that lists one period of a sales register, and deletes a document
 * together with its rows. A RegisterTable supplies the table and column names, so invoices and
 * credit notes share one statement builder, and the two reads differ only in the form of their
 * result. The deletes go through runDelete, which keeps its statements in one transaction; the
 * overloads without a connection wrap the same work in one of their own.
 */
#include "sales/invoices/data/salesregisters.h"

#include "core/storetransaction.h"

namespace {

// Also handed to the transaction and connection helpers as a callback, so that their own errors
// come back in the same result type as a failed statement.
DocumentDeleteResult failedWith(const DbError &err)
{
    DocumentDeleteResult r;
    r.status = DocumentDeleteStatus::Failed;
    r.error = err;
    return r;
}

// Runs the statements in order, each with number and year, inside the
// caller's transaction or one of its own; the first failure stops them.
DocumentDeleteResult runDelete(const DbConn &conn, const QStringList &statements, qint64 lngNumber, int intYear)
{
    // The helper gets three callbacks: the work, the test that tells it whether the result counts
    // as a success, and the builder of a result from an error.
    return dbInCallersOrOwnTransaction(
        conn,
        [&] {
            DocumentDeleteResult r;
            // Each statement needs exactly two placeholders, the number first and the year second,
            // since the values are bound by position.
            for (const QString &sql : statements)
                if (!dbExec(conn, sql, {lngNumber, intYear}, r.error))
                    return failedWith(r.error);
            r.status = DocumentDeleteStatus::Deleted;
            return r;
        },
        [](const DocumentDeleteResult &r) { return r.ok(); }, failedWith);
}

template <typename Work> DocumentDeleteResult onOwnConnection(Work work)
{
    return dbOnOwnConnection(work, failedWith);
}

} // namespace

// Built once at the first call and then shared by reference. The order of the further columns
// fixes the grid: identity, number and date take columns 0 to 2, so the kind lands in 3, the
// customer in 5 and the total in 8.
const RegisterTable &RegisterTable::invoices()
{
    static const RegisterTable t{QStringLiteral("tb_fatture_main"),
                                 QStringLiteral("I_CodFattura"),
                                 QStringLiteral("I_NumFattura"),
                                 QStringLiteral("A_FattGiorno"),
                                 QStringLiteral("A_FattMese"),
                                 QStringLiteral("N_FattAnno"),
                                 {QStringLiteral("A_FattTipo"), QStringLiteral("A_FattCausale"),
                                  QStringLiteral("A_FattCliente"), QStringLiteral("A_FattImponibileTot"),
                                  QStringLiteral("A_FattIvaTot"), QStringLiteral("A_FattTotale")}};
    return t;
}

// There is no kind column here, so everything after the date sits one place further left than for
// invoices: the reason in column 3, the total in 7.
const RegisterTable &RegisterTable::creditNotes()
{
    static const RegisterTable t{QStringLiteral("tb_notecredito_main"),
                                 QStringLiteral("I_CodNotaCredito"),
                                 QStringLiteral("I_NumNotaCredito"),
                                 QStringLiteral("A_NotCrGiorno"),
                                 QStringLiteral("A_NotCrMese"),
                                 QStringLiteral("N_NotCrAnno"),
                                 {QStringLiteral("A_NotCrCausale"), QStringLiteral("A_NotCrCliente"),
                                  QStringLiteral("A_NotCrImponibileTot"), QStringLiteral("A_NotCrIvaTot"),
                                  QStringLiteral("A_NotCrTotale")}};
    return t;
}

// Table and column names cannot be bound, so they are set into the text; a RegisterTable must
// therefore hold fixed names and no input. Only the year and the months travel as parameters.
RegisterStatement mRegisterStatement(const RegisterTable &t, int intYear, int lngPeriodo)
{
    RegisterStatement s;
    // A missing day or month joins as an empty text.
    const QString strDate = QStringLiteral("IFNULL(%1, '') || '/' || IFNULL(%2, '') || '/' || IFNULL(CAST(%3 AS TEXT), '')")
                                .arg(t.day, t.month, t.year);
    // The date becomes a text in column 2, such as "5/3/2024", or "5//2024" without a month.
    // Joining a NULL would make the whole date NULL, which the IFNULL around each part prevents.
    s.sql = QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = ?")
                .arg(t.identity, t.number, strDate, t.further.join(QStringLiteral(", ")), t.table, t.year);
    // The year goes in first because its placeholder comes first in the text; the month condition
    // adds its own values to the same list behind it.
    s.params << intYear;
    s.sql += mstrPeriodMonthCondition(t.month, lngPeriodo, s.params);
    // Descending order is what makes the limit keep the highest numbers: with invoices 1 to 120 it
    // gives 120 down to 71. The other periods are read upwards without a limit.
    if (lngPeriodo == -1)
        s.sql += mstrOrderBy(t.number + QStringLiteral(" DESC")) + QStringLiteral(" LIMIT 50");
    else
        s.sql += mstrOrderBy(t.number);
    return s;
}

namespace {

// Runs a period's statement on a connection of its own through fnRead(conn,
// statement).
template <class Read> bool readPeriodOnOwnConnection(const RegisterTable &t, int intYear, int lngPeriodo, DbError &err,
                                                     Read fnRead)
{
    // Cleared first, so that after a false result an err without failure means that the period has
    // no rows.
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    const bool found = fnRead(conn, mRegisterStatement(t, intYear, lngPeriodo));
    mCloseDb(conn);
    return found;
}

} // namespace

bool mblnReadRegister(const RegisterTable &t, int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    // Emptied before the connection opens, so a failed open does not leave the rows of an earlier
    // period with the caller.
    rows.clear();
    return readPeriodOnOwnConnection(t, intYear, lngPeriodo, err, [&](const DbConn &conn, const RegisterStatement &s) {
        return dbQuery(conn, s.sql, s.params, rows, err);
    });
}

bool mblnReadRegisterTexts(const RegisterTable &t, int intYear, int lngPeriodo, DbTexts &texts, DbError &err)
{
    texts = DbTexts();
    return readPeriodOnOwnConnection(t, intYear, lngPeriodo, err, [&](const DbConn &conn, const RegisterStatement &s) {
        return dbQueryTexts(conn, s.sql, s.params, texts, err);
    });
}

QString mstrInvoiceKindText(const QString &strStoredKind)
{
    // Case is ignored but blanks are not: "dif" gives "Differita", while " dif" gives the empty
    // text.
    const QString k = strStoredKind.toUpper();
    if (k == QLatin1String("DIF"))
        return QStringLiteral("Differita");
    if (k == QLatin1String("ACC"))
        return QStringLiteral("Accompagnatoria");
    if (k == QLatin1String("IMM"))
        return QStringLiteral("Immediata");
    return QString();
}

// This works because each kind text begins with its own code: "Differita" gives "DIF". A changed
// kind text must keep those three letters, or wizards, prints and deletes no longer find the kind.
// An empty text gives an empty code.
QString mstrInvoiceKindCode(const QString &strKindText) { return strKindText.left(3).toUpper(); }

DocumentDeleteResult SalesRegisterStore::deleteInvoice(const DbConn &conn, qint64 lngNumber, int intYear,
                                                       const QString &strKindCode)
{
    const QString strRows = QStringLiteral("DELETE FROM tb_fatture_descrizione WHERE I_NumFattura = ? AND N_FattAnno = ?");
    const QString strHeader = QStringLiteral("DELETE FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?");
    QStringList statements;
    // The comparison is exact, so "dif" is refused. Releasing the delivery notes shares the
    // transaction of the deletes, so they are not freed while their invoice stays.
    if (strKindCode == QLatin1String("DIF"))
        statements << QStringLiteral("UPDATE tb_bolle_main SET N_BollaNumFattura = 0, N_BollaFatturaAnno = 0 "
                                     "WHERE N_BollaNumFattura = ? AND N_BollaFatturaAnno = ?");
    else if (strKindCode != QLatin1String("ACC") && strKindCode != QLatin1String("IMM"))
        return {DocumentDeleteStatus::NotDeleted, {}};
    statements << strRows << strHeader;
    return runDelete(conn, statements, lngNumber, intYear);
}

// mstrInvoiceKindText accepts any case, so the second test is needed to refuse "dif" here just as
// the overload with a connection does.
DocumentDeleteResult SalesRegisterStore::deleteInvoice(qint64 lngNumber, int intYear, const QString &strKindCode)
{
    // A kind that names no invoice needs no connection.
    if (mstrInvoiceKindText(strKindCode).isEmpty() || strKindCode != strKindCode.toUpper())
        return {DocumentDeleteStatus::NotDeleted, {}};
    return onOwnConnection([&](const DbConn &conn) { return deleteInvoice(conn, lngNumber, intYear, strKindCode); });
}

DocumentDeleteResult SalesRegisterStore::deleteCreditNote(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return runDelete(conn,
                     {QStringLiteral("DELETE FROM tb_notecredito_descrizione WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ?"),
                      QStringLiteral("DELETE FROM tb_notecredito_main WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ?")},
                     lngNumber, intYear);
}

DocumentDeleteResult SalesRegisterStore::deleteCreditNote(qint64 lngNumber, int intYear)
{
    return onOwnConnection([&](const DbConn &conn) { return deleteCreditNote(conn, lngNumber, intYear); });
}

// The caller supplies the statements, each with a placeholder for the number and then one for the
// year. An empty list runs nothing and still ends as Deleted, unless the transaction itself fails.
DocumentDeleteResult SalesRegisterStore::deleteByNumber(const DbConn &conn, const QStringList &lstStatements,
                                                        qint64 lngNumber, int intYear)
{
    return runDelete(conn, lstStatements, lngNumber, intYear);
}

DocumentDeleteResult SalesRegisterStore::deleteByNumber(const QStringList &lstStatements, qint64 lngNumber, int intYear)
{
    return onOwnConnection([&](const DbConn &conn) { return runDelete(conn, lstStatements, lngNumber, intYear); });
}
