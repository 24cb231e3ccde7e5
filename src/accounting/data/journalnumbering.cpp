/*
 * Proposes the next registration and protocol numbers by reading the highest one of the year. The
 * versions without a connection open one and call those that take it; both kinds of number end in
 * proposalAfter, which checks the range.
 */
#include "accounting/data/journalnumbering.h"

#include "core/numbering.h"
#include "core/variant.h"

#include <limits>

namespace {

// The proposal after the highest value of a sequence.
NumberProposal proposalAfter(qint64 lngNext)
{
    NumberProposal r;
    // 2147483647 is still proposed, 2147483648 is not.
    if (lngNext > std::numeric_limits<qint32>::max() || lngNext < 1)
        r.blnOutOfRange = true;
    else
        r.text = QString::number(lngNext);
    return r;
}

template <typename Read>
NumberProposal onOwnConnection(Read read)
{
    DbConn conn;
    NumberProposal r;
    if (!dbOpen(conn, r.error))
        return r;
    return read(conn);
}

} // namespace

NumberProposal nextJournalNumber(const DbConn &conn, int intYear)
{
    qint64 next = 0;
    DbError err;
    if (!nextDocumentNumber(conn, journalNumbering(), intYear, next, err)) {
        NumberProposal r;
        r.error = err;
        return r;
    }
    return proposalAfter(next);
}

NumberProposal nextProtocolNumber(const DbConn &conn, int intYear, const QString &strMovement)
{
    const QString movement = strMovement.trimmed().toUpper();
    // The statement has one placeholder for the year and two for movements, so a sequence with a
    // single movement binds it twice.
    QVariantList params{intYear};
    if (movement == u"VE" || movement == u"NC")
        params << movement << movement;
    else if (movement == u"AC" || movement == u"NF")
        params << QStringLiteral("AC") << QStringLiteral("NF");
    else
        return {};
    NumberProposal r;
    DbRows rows;
    if (!dbQuery(conn,
                 QStringLiteral("SELECT MAX(N_RegNumProtocollo) FROM tb_prima_nota_main WHERE N_RegAnno = ? "
                                "AND UPPER(A_RegCausaleContMovimento) IN (?, ?)"),
                 params, rows, r.error))
        return r;   // an aggregate always gives one row: false is a failure
    // MAX over no rows is NULL, which starts the sequence at 1; a highest protocol of 7 gives 8.
    return proposalAfter(mblnIsNull(rows.at(0, 0)) ? 1 : rows.number(0, 0) + 1);
}

NumberProposal nextJournalNumber(int intYear)
{
    return onOwnConnection([&](const DbConn &conn) { return nextJournalNumber(conn, intYear); });
}

NumberProposal nextProtocolNumber(int intYear, const QString &strMovement)
{
    return onOwnConnection([&](const DbConn &conn) { return nextProtocolNumber(conn, intYear, strMovement); });
}
