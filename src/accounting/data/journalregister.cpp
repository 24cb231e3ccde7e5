/*
 * Reads the journal register for a period and deletes single registrations. Both readers run the
 * statement of journalRegisterStatement on a connection of their own, one into rows, the other
 * into texts, and registerCells shapes either result into the same cells. The delete runs in one
 * transaction: it first reads what the registration is and which parties it touches, then removes
 * its rows and marks the parties' balances stale.
 */
#include "accounting/data/journalregister.h"

#include "core/db.h"
#include "core/storetransaction.h"

namespace {

// Follows the order of the SELECT list in journalRegisterStatement; a column added or moved there
// must be moved here as well.
enum StatementCol { scId = 0, scNumber, scDate, scReason, scTotal, scMovement, scProtocol, scDateNum };

bool isGeneral(const QString &strMovement) { return strMovement.trimmed().toUpper() == QLatin1String("GE"); }

// A customer ("C") or supplier ("F") line of the registration.
struct PartyLine
{
    qint64 id = 0;
    bool blnCustomer = true;
    QString strParty;
};

} // namespace

JournalRegisterStatement journalRegisterStatement(int intYear, int lngPeriodo)
{
    JournalRegisterStatement s;
    // The movement comes from the reason as it is now, not from the registration, and the inner
    // join leaves out a registration whose reason is gone. IFNULL keeps one missing date part from
    // turning the whole joined date into NULL. The second date is padded to sort as text: year
    // 2024, month "2", day "3" gives "20240203".
    s.sql = QStringLiteral(
        "SELECT m.I_CodRegistrazione, m.I_NumRegistrazione, "
        "IFNULL(m.A_RegGiorno, '') || '/' || IFNULL(m.A_RegMese, '') || '/' || IFNULL(CAST(m.N_RegAnno AS TEXT), '') "
        "AS A_RegData, "
        "c.A_CauDescrizione, m.A_RegTotRegistrazione, c.A_CauMovimento, m.N_RegNumProtocollo, "
        "IFNULL(CAST(m.N_RegAnno AS TEXT), '') || printf('%02d', m.A_RegMese) || printf('%02d', m.A_RegGiorno) "
        "AS A_RegDataNum "
        "FROM tb_prima_nota_main m INNER JOIN tb_causali_contabili_main c ON m.A_CodCausaleCont = c.A_CodCausale "
        "WHERE m.N_RegAnno = ?");
    s.params << intYear;
    // The year is bound first because its placeholder comes first; the period condition is given
    // the same list for its own values.
    s.sql += mstrPeriodMonthCondition(QStringLiteral("m.A_RegMese"), lngPeriodo, s.params);
    // Period -1 takes the 50 registrations with the highest identities, newest first; other
    // periods are listed oldest first and without a limit.
    if (lngPeriodo == -1)
        s.sql += QStringLiteral(" ORDER BY m.I_CodRegistrazione DESC LIMIT 50");
    else
        s.sql += QStringLiteral(" ORDER BY m.I_CodRegistrazione");
    return s;
}

namespace {

// Runs a period's statement on a connection of its own through fnRead(conn,
// statement).
template <class Read> bool readOnOwnConnection(int intYear, int lngPeriodo, DbError &err, Read fnRead)
{
    err.clear();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    const bool found = fnRead(conn, journalRegisterStatement(intYear, lngPeriodo));
    mCloseDb(conn);
    return found;
}

// The register's cells from the statement's columns, text(c) reading one.
template <class Text> QStringList registerCells(Text text, const QString &strDecimalSeparator)
{
    // Takes the way of reading a column as a parameter, so rows and texts share one layout.
    // Protocol and total appear twice, first as values, later as shown: a "GE" registration has
    // "0" as value and an empty text on show.
    const bool blnGeneral = isGeneral(text(scMovement));
    const QString strProtocol = text(scProtocol);
    QString strTotalNumber = text(scTotal);
    // The dots must go before the comma is replaced, or a "." separator would be removed with
    // them: "1.000,00" becomes "1000,00", then "1000.00".
    strTotalNumber.remove(QLatin1Char('.'));
    strTotalNumber.replace(QLatin1Char(','), strDecimalSeparator);
    return {text(scId),
            text(scMovement),
            text(scDateNum),
            text(scReason),
            blnGeneral ? QStringLiteral("0") : strProtocol,
            strTotalNumber,
            text(scNumber),
            text(scDate),
            text(scReason),
            blnGeneral ? QString() : strProtocol,
            text(scTotal)};
}

} // namespace

bool readJournalRegister(int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    rows.clear();
    return readOnOwnConnection(intYear, lngPeriodo, err, [&](const DbConn &conn, const JournalRegisterStatement &s) {
        return dbQuery(conn, s.sql, s.params, rows, err);
    });
}

bool readJournalRegisterTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err)
{
    texts = DbTexts();
    return readOnOwnConnection(intYear, lngPeriodo, err, [&](const DbConn &conn, const JournalRegisterStatement &s) {
        return dbQueryTexts(conn, s.sql, s.params, texts, err);
    });
}

// A column beyond those read gives an empty text instead of an access out of range.
QStringList journalRegisterCells(const DbRows &rows, int r, const QString &strDecimalSeparator)
{
    return registerCells([&](int c) { return c < rows.colCount() ? rows.text(c, r) : QString(); },
                         strDecimalSeparator);
}

void journalRegisterTextCells(QStringList &cells, const QString &strDecimalSeparator)
{
    // The texts are moved out first because cells is both source and target: the new cells are
    // built from read while cells is replaced.
    const QStringList read = std::move(cells);
    cells = registerCells([&](int c) { return c < read.size() ? read.at(c) : QString(); }, strDecimalSeparator);
}

// The statement column behind each cell, in the order of registerCells. -1 marks the three cells
// that are computed, the two protocols and the total as a number. A change to the cell order there
// has to be made here too.
QList<int> journalRegisterTextCols()
{
    return {scId, scMovement, scDateNum, scReason, -1, -1, scNumber, scDate, scReason, -1, scTotal};
}

// Every failure returns before the commit, with the reason in res.error; blnOk is set only after
// the commit has succeeded.
JournalDeleteResult deleteJournalRegistration(const DbConn &conn, qint64 lngNumber, int intYear)
{
    JournalDeleteResult res;
    TransactionScope scope(conn);
    if (!scope.active()) {
        res.error = scope.error();
        return res;
    }
    const QVariantList key{lngNumber, intYear};
    auto exec = [&](const QString &sql, const QVariantList &params) { return dbExec(conn, sql, params, res.error); };

    // What the registration is, as stored: the reason's movement may have
    // changed since it was saved, the grid's row says nothing.
    DbRows header;
    dbQuery(conn,
            QStringLiteral("SELECT N_RegNumProtocollo, A_RegCausaleContMovimento FROM tb_prima_nota_main "
                           "WHERE I_NumRegistrazione = ? AND N_RegAnno = ?"),
            key, header, res.error);
    if (res.error.failed())
        return res;
    // A missing header is not an error: the statements below still run for the key, and the result
    // can be a success.
    if (header.rowCount() > 0) {
        res.lngProtocol = header.number(0, 0);
        res.strMovement = header.text(1, 0).trimmed().toUpper();
    }
    // Read before the deletes, because the line identities and party codes needed for the cards
    // and balances are gone once the lines are deleted.
    DbRows lines;
    dbQuery(conn,
            QStringLiteral("SELECT d.I_CodDesRegistrazione, g.A_GruppoTipo, d.A_CodConto FROM tb_prima_nota_descrizione d "
                           "INNER JOIN tb_gruppi g ON d.A_CodGruppo = g.A_CodGruppo "
                           "WHERE d.I_NumRegistrazione = ? AND d.N_RegAnno = ? AND UPPER(g.A_GruppoTipo) IN ('C', 'F') "
                           "ORDER BY d.I_CodDesRegistrazione"),
            key, lines, res.error);
    if (res.error.failed())
        return res;
    QList<PartyLine> parties;
    for (int r = 0; r < lines.rowCount(); ++r)
        parties.append({lines.number(0, r), lines.text(1, r).trimmed().toUpper() == QLatin1String("C"),
                        lines.text(2, r)});

    if (!exec(QStringLiteral("DELETE FROM tb_prima_nota_descrizione WHERE I_NumRegistrazione = ? AND N_RegAnno = ?"),
              key)
        || !exec(QStringLiteral("DELETE FROM tb_prima_nota_main WHERE I_NumRegistrazione = ? AND N_RegAnno = ?"), key))
        return res;
    // Instalments are found by protocol and year, so protocol 0 skips them. Only invoices have
    // them deleted here: "VE" from the customers' table, "AC" from the suppliers'.
    if (res.lngProtocol != 0) {
        const QVariantList due{res.lngProtocol, intYear};
        if (res.strMovement == QLatin1String("VE")
            && !exec(QStringLiteral("DELETE FROM tb_scadenze WHERE I_NumFattura = ? AND N_FattAnno = ?"), due))
            return res;
        if (res.strMovement == QLatin1String("AC")
            && !exec(QStringLiteral("DELETE FROM tb_scadenze_acquisti WHERE I_NumProtocollo = ? AND N_DocAnno = ?"),
                     due))
            return res;
    }
    // Card rows are tied to the single journal line, so each party line removes its own, from the
    // customers' or the suppliers' table by its group type.
    for (const PartyLine &l : std::as_const(parties))
        if (!exec(l.blnCustomer ? QStringLiteral("DELETE FROM tb_scheda_contabile WHERE I_CodDesRegistrazione = ?")
                                : QStringLiteral("DELETE FROM tb_scheda_contabile_acquisti WHERE I_CodDesRegistrazione = ?"),
                  {l.id}))
            return res;
    // Every year of the party: the card window recomputes a stale balance.
    for (const PartyLine &l : std::as_const(parties))
        if (!exec(l.blnCustomer ? QStringLiteral("UPDATE tb_saldo SET B_SaldoUpdate = -1 WHERE I_CodCliente = ?")
                                : QStringLiteral("UPDATE tb_saldo_acquisti SET B_SaldoUpdate = -1 WHERE I_CodFornitore = ?"),
                  {l.strParty}))
            return res;
    if (!scope.commit()) {
        res.error = scope.error();
        return res;
    }
    res.blnOk = true;
    return res;
}

// The second function turns a connection error into a result of the same type, so the caller
// checks blnOk and error in one way.
JournalDeleteResult deleteJournalRegistration(qint64 lngNumber, int intYear)
{
    return dbOnOwnConnection([&](const DbConn &conn) { return deleteJournalRegistration(conn, lngNumber, intYear); },
                             [](const DbError &err) {
                                 JournalDeleteResult res;
                                 res.error = err;
                                 return res;
                             });
}
