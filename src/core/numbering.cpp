/*
 * Proposes and checks document numbers, which run per year over one or more tables that share a
 * sequence. A NumberingConfig names the tables, their columns and the messages to use; unionOf
 * turns it into one statement with a SELECT per table, and the values are bound in the same table
 * order. The checks return false only when they could not be carried out, with err filled; whether
 * the number or date is objectionable is told by blnApplies in the NumberingCheck. The functions
 * at the end supply the configuration of each kind of document.
 */
#include "core/numbering.h"

#include "core/sharedroutines.h"

#include <QStringList>

namespace {

// "SELECT <cols(t)> FROM t WHERE <where(t)>" for every table of the sequence,
// in order, joined with UNION ALL (where() adds the values of its "?" as it
// is called).
template <typename Cols, typename Where>
QString unionOf(const NumberingConfig &cfg, Cols cols, Where where)
{
    // The parts follow the order of cfg.tables, so values appended by where() line up with the "?"
    // of the joined statement. The three texts go in by a single arg() call, so a "%1" inside one
    // of them is not replaced again.
    QStringList parts;
    for (const NumberedTable &t : cfg.tables)
        parts << QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(cols(t), t.strTable, where(t));
    return parts.join(QStringLiteral(" UNION ALL "));
}

// Clears err; true (with err filled) when the configuration names no table.
bool noTables(const NumberingConfig &cfg, DbError &err)
{
    err.clear();
    if (!cfg.tables.isEmpty())
        return false;
    // Stops here because without tables unionOf would give an empty text and the statements around
    // it would be invalid.
    err.intMessage = 100;
    err.strDetails = QStringLiteral("Errore:\r\nNessuna tabella per la numerazione.");
    return true;
}

} // namespace

bool nextDocumentNumber(const DbConn &conn, const NumberingConfig &cfg, int intYear, qint64 &lngNext,
                        DbError &err)
{
    if (noTables(cfg, err))
        return false;
    // Each part reads its highest number from the (year, number) index.
    const QString parts = unionOf(
        cfg, [](const NumberedTable &t) { return QStringLiteral("MAX(%1) AS n").arg(t.strNumberColumn); },
        [](const NumberedTable &t) { return t.strYearColumn + QStringLiteral(" = ?"); });
    // A table without documents in the year gives NULL, which the outer MAX ignores: 12 and NULL
    // give 12.
    const QString sql = QStringLiteral("SELECT MAX(n) FROM (%1)").arg(parts);
    QVariantList params;
    // One year per table, as each part holds exactly one "?".
    for (qsizetype i = 0; i < cfg.tables.size(); ++i)
        params << intYear;
    DbRows rows;
    if (!dbQuery(conn, sql, params, rows, err))
        return false;   // an aggregate always gives one row: false is a failure
    // NULL here means that no table has a number in that year, so the sequence starts at 1.
    // Otherwise it is the highest plus one, and gaps are not filled: 1, 2 and 5 give 6.
    lngNext = mblnIsNull(rows.at(0, 0)) ? 1 : rows.number(0, 0) + 1;
    return true;
}

QString mstrNextDocumentNumberText(const NumberingConfig &cfg, int intYear, DbError &err)
{
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return QString();
    qint64 next = 0;
    // The result is kept so that the connection is closed on success and on failure alike.
    const bool ok = nextDocumentNumber(conn, cfg, intYear, next, err);
    mCloseDb(conn);
    return ok ? QString::number(next) : QString();
}

bool documentNumberTaken(const DbConn &conn, const NumberingConfig &cfg, int intYear, qint64 lngNumber,
                         const NumberedDocument *edited, NumberingCheck &out, DbError &err)
{
    out = NumberingCheck();
    if (noTables(cfg, err))
        return false;
    // Filled by the second lambda while unionOf runs, so the statement must be built before params
    // is passed to dbQuery.
    QVariantList params;
    const QString sql = unionOf(
        cfg, [](const NumberedTable &) { return QStringLiteral("1"); },
        [&](const NumberedTable &t) {
            // The order must match the "?" of the part: number, year, then the identity if there
            // is one. With two tables and the edited document in the second, the values are
            // number, year, number, year, identity.
            params << lngNumber << intYear;
            QString where = QStringLiteral("%1 = ? AND %2 = ?").arg(t.strNumberColumn, t.strYearColumn);
            // A document being edited must not collide with its own number. The exclusion is
            // limited to its table because the same identity in another table is a different
            // document.
            if (edited && edited->strTable == t.strTable) {
                where += QStringLiteral(" AND %1 <> ?").arg(t.strIdentityColumn);
                params << edited->lngIdentity;
            }
            return where;
        });
    DbRows rows;
    const bool found = dbQuery(conn, QStringLiteral("SELECT EXISTS (%1)").arg(sql), params, rows, err);
    if (err.failed())
        return false;
    if (!found || rows.number(0, 0) == 0)
        return true;
    // Taken, for now with the message that carries no proposal.
    out.blnApplies = true;
    out.intMessage = cfg.intTakenMessage;
    // An edited document gets no proposal, only the notice that the number is taken.
    if (edited)
        return true;
    // A failure here goes to proposalError and not to err: the check itself succeeded, so the
    // plain taken message stands. For an invoice that is 175, and 176 once a proposal is found.
    qint64 next = 0;
    if (nextDocumentNumber(conn, cfg, intYear, next, out.proposalError)) {
        out.strProposal = QString::number(next);
        out.intMessage = cfg.intTakenProposalMessage;
    }
    return true;
}

bool documentDateBeforePrevious(const DbConn &conn, const NumberingConfig &cfg, int intYear,
                                std::optional<qint64> lngBelow, const QDate &datDocument,
                                NumberingCheck &out, DbError &err)
{
    return documentDateBeforePrevious(conn, cfg, intYear, lngBelow, datDocument, nullptr, out, err);
}

bool documentDateBeforePrevious(const DbConn &conn, const NumberingConfig &cfg, int intYear,
                                std::optional<qint64> lngBelow, const QDate &datDocument,
                                const NumberedDocument *edited, NumberingCheck &out, DbError &err)
{
    out = NumberingCheck();
    if (noTables(cfg, err))
        return false;
    QVariantList params;
    const QString sql = unionOf(
        cfg,
        [](const NumberedTable &t) {
            // The aliases give the columns common names across the tables, which the outer SELECT
            // and its ORDER BY rely on.
            return QStringLiteral("%1 AS d, %2 AS m, %3 AS y, %4 AS n")
                .arg(t.strDayColumn, t.strMonthColumn, t.strYearColumn, t.strNumberColumn);
        },
        [&](const NumberedTable &t) {
            params << intYear;
            QString where = t.strYearColumn + QStringLiteral(" = ?");
            // With lngBelow 8 the search covers numbers up to 7; without it, the whole year.
            if (lngBelow) {
                where += QStringLiteral(" AND %1 < ?").arg(t.strNumberColumn);
                params << *lngBelow;
            }
            if (edited && edited->strTable == t.strTable) {
                where += QStringLiteral(" AND %1 <> ?").arg(t.strIdentityColumn);
                params << edited->lngIdentity;
            }
            return where;
        });
    DbRows rows;
    // Sorting the union by number picks the highest one over all tables, not one per table.
    const bool found = dbQuery(conn, QStringLiteral("SELECT d, m, y FROM (%1) ORDER BY n DESC LIMIT 1").arg(sql),
                               params, rows, err);
    // dbQuery also returns false when there is no row, so err is tested first; no earlier document
    // means nothing to object to.
    if (err.failed())
        return false;
    if (!found)
        return true;
    out.datPrevious = mdatFromParts(rows.text(0, 0), rows.text(1, 0), rows.text(2, 0));
    // Only a strictly later date counts: a previous document of 10 March objects to 9 March but
    // not to 10 March. An invalid date on either side raises no objection, and datPrevious is
    // filled in any case.
    if (out.datPrevious.isValid() && datDocument.isValid() && out.datPrevious > datDocument) {
        out.blnApplies = true;
        out.intMessage = cfg.intEarlierDateMessage;
    }
    return true;
}

namespace {

NumberingConfig oneTable(const char *table, const char *number, const char *year, const char *identity,
                         const char *day, const char *month, int taken, int takenProposal, int earlierDate)
{
    NumberingConfig cfg;
    // The values are positional and must keep the field order of NumberedTable; swapped names
    // would still compile.
    cfg.tables.append({QLatin1String(table), QLatin1String(number), QLatin1String(year), QLatin1String(identity),
                       QLatin1String(day), QLatin1String(month)});
    cfg.intTakenMessage = taken;
    cfg.intTakenProposalMessage = takenProposal;
    cfg.intEarlierDateMessage = earlierDate;
    return cfg;
}

} // namespace

// Here and in the configurations below, the two taken messages have no entry in the kind table and
// so count as plain warnings, while the earlier-date one is a warning question whose default is
// No.
NumberingConfig invoiceNumbering()
{
    return oneTable("tb_fatture_main", "I_NumFattura", "N_FattAnno", "I_CodFattura", "A_FattGiorno", "A_FattMese",
                    175, 176, 183);
}

NumberingConfig creditNoteNumbering()
{
    return oneTable("tb_notecredito_main", "I_NumNotaCredito", "N_NotCrAnno", "I_CodNotaCredito", "A_NotCrGiorno",
                    "A_NotCrMese", 216, 217, 219);
}

NumberingConfig deliveryNoteNumbering()
{
    return oneTable("tb_bolle_main", "I_NumBolla", "N_BollaAnno", "I_CodBolla", "A_BollaGiorno", "A_BollaMese", 165,
                    166, 171);
}

NumberingConfig quoteNumbering()
{
    return oneTable("tb_preventivi_main", "I_NumPreventivo", "N_PreAnno", "I_CodPreventivo", "A_PreGiorno",
                    "A_PreMese", 220, 221, 223);
}

NumberingConfig journalNumbering()
{
    return oneTable("tb_prima_nota_main", "I_NumRegistrazione", "N_RegAnno", "I_CodRegistrazione", "A_RegGiorno",
                    "A_RegMese", 339, 340, 309);
}

// Year, day and month must come from the same set of columns, here those ending in "Reg", because
// the date check builds one date from the three.
NumberingConfig purchaseProtocolNumbering()
{
    return oneTable("tb_documenti_acquisto", "I_NumProtocollo", "N_DocAnnoReg", "I_CodDocumento", "A_DocGiornoReg",
                    "A_DocMeseReg", 281, 282, 283);
}
