/*
 * Computes the yearly turnover of each customer or supplier. One connection serves the optional
 * binding of the chosen codes, the parties query and the documents query, and is closed before the
 * sums are made in memory. Documents are added up by party code, then each party row receives its
 * sums. Both queries share the type and choice filters, so they cover the same parties.
 */
#include "reports/data/turnover.h"

#include "core/documentamounts.h"
#include "reports/data/listcommands.h"

#include <QHash>

namespace {

QString partyTypes(bool blnSuppliers)
{
    // Needs tb_clienti under the alias c in the statement that includes it, as does chosenFilter.
    return blnSuppliers ? QStringLiteral("UPPER(c.A_CliTipo) IN ('FOR', 'CLIFOR')")
                        : QStringLiteral("UPPER(c.A_CliTipo) IN ('CLI', 'CLIFOR')");
}

QString chosenFilter(bool blnChosen)
{
    return blnChosen ? QStringLiteral(" AND c.I_CodCliente IN (SELECT I_CodCliente FROM temp.tmp_rpt_clienti_scelti)")
                     : QString();
}

QString partiesSql(const TurnoverQuery &q, bool blnChosen)
{
    return QStringLiteral("SELECT c.I_CodCliente, c.A_CliRagioneSociale, c.A_CliIndirizzo, c.A_CliCap, "
                          "c.A_CliComune, c.A_CliProvincia FROM tb_clienti c WHERE ")
           + partyTypes(q.blnSuppliers) + chosenFilter(blnChosen)
           + mstrOrderBy(QStringLiteral("c.A_CliRagioneSociale, c.I_CodCliente"));
}

// Every document of the year of the parties read: code, taxable, VAT, total.
QString documentsSql(const TurnoverQuery &q, bool blnChosen)
{
    // A NULL B_DocRitAcc is not equal to 0, so such a document counts with its net amount to pay.
    if (q.blnSuppliers)
        return QStringLiteral("SELECT d.I_CodFornitore, d.A_DocImponibileTot, d.A_DocIvaTot, "
                              "CASE WHEN d.B_DocRitAcc = 0 THEN d.A_DocTotale ELSE d.A_DocNettoDaPagare END "
                              "FROM tb_documenti_acquisto d INNER JOIN tb_clienti c "
                              "ON c.I_CodCliente = d.I_CodFornitore WHERE d.N_DocAnnoReg = ? AND ")
               + partyTypes(true) + chosenFilter(blnChosen);
    return QStringLiteral("SELECT f.I_CodCliente, f.A_FattImponibileTot, f.A_FattIvaTot, f.A_FattTotale "
                          "FROM tb_fatture_main f INNER JOIN tb_clienti c ON c.I_CodCliente = f.I_CodCliente "
                          "WHERE f.N_FattAnno = ? AND ")
           + partyTypes(false) + chosenFilter(blnChosen);
}

}  // namespace

bool LoadTurnover(const TurnoverQuery &q, DbRows &rows, DbError &err)
{
    rows.clear();
    err.clear();
    // A choice whose codes are all blank counts as no choice and lists every party of the kind.
    const bool blnChosen = q.blnChosen && !q.lstCodes.join(u',').trimmed().isEmpty();
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    // Every failure after the opening leaves through here, so the connection is closed and no
    // partial rows reach the caller.
    const auto fail = [&] {
        mCloseDb(conn);
        rows.clear();
        return false;
    };
    if (blnChosen) {
        // A code that is no number names no party.
        QList<qlonglong> lstCodes;
        for (const QString &s : q.lstCodes) {
            bool ok = false;
            const qlonglong n = s.trimmed().toLongLong(&ok);
            if (ok)
                lstCodes << n;
        }
        // If none of the codes was a number, the table stays empty and the result has no rows,
        // unlike a blank choice.
        if (!mblnBindChosenParties(conn, lstCodes, err))
            return fail();
    }
    DbRows parties;
    // dbQuery also returns false when nothing was found; only err.failed() makes it an error.
    if (!dbQuery(conn, partiesSql(q, blnChosen), {}, parties, err) && err.failed())
        return fail();
    DbRows docs;
    if (!dbQuery(conn, documentsSql(q, blnChosen), {q.intYear}, docs, err) && err.failed())
        return fail();
    mCloseDb(conn);

    if (parties.rowCount() == 0)
        return true;
    struct Sums
    {
        double imponibile = 0, iva = 0, totale = 0;
    };
    QHash<qlonglong, Sums> sums;
    for (int r = 0; r < docs.rowCount(); ++r) {
        // The first document of a party creates its entry with zeros. Amounts 100 and 50 for the
        // same code leave imponibile at 150.
        Sums &s = sums[docs.number(0, r)];
        s.imponibile = n15(s.imponibile + shownAmountValue(docs.text(1, r)));
        s.iva = n15(s.iva + shownAmountValue(docs.text(2, r)));
        s.totale = n15(s.totale + shownAmountValue(docs.text(3, r)));
    }
    const int n = parties.rowCount();
    rows.resize(kTurColumns, n);
    for (int r = 0; r < n; ++r) {
        // Copying by the same index works because partiesSql selects its six columns in the order
        // of TurnoverCol; change both together.
        for (int c = kTurCodice; c <= kTurProvincia; ++c)
            rows.at(c, r) = parties.at(c, r);
        // value() returns zeros for a party without documents, so it stays in the list.
        const Sums s = sums.value(parties.number(kTurCodice, r));
        rows.at(kTurImponibile, r) = s.imponibile;
        rows.at(kTurIva, r) = s.iva;
        rows.at(kTurTotale, r) = s.totale;
    }
    return true;
}

QString mstrTurnoverAddress(const DbRows &rows, int intRow)
{
    const QString strCap = rows.text(kTurCap, intRow);
    const QString strComune = rows.text(kTurComune, intRow);
    const QString strProvincia = rows.text(kTurProvincia, intRow);
    // Only the dash depends on the place; the double blanks are always added. With no postcode,
    // "Via Roma 1", "Milano" and "MI" give "Via Roma 1  -    Milano  MI"; with no place at all,
    // the street is followed by four blanks.
    const bool blnPlace = !(strCap + strComune + strProvincia).trimmed().isEmpty();
    return rows.text(kTurIndirizzo, intRow) + (blnPlace ? QStringLiteral("  -  ") : QString()) + strCap
           + QStringLiteral("  ") + strComune + QStringLiteral("  ") + strProvincia;
}
