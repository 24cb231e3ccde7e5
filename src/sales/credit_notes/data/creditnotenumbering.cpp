/*
 * Numbers and checks credit notes by handing creditNoteNumbering() to the numbering functions
 * shared with other documents; only creditNotePosted runs a query of its own.
 */
#include "sales/credit_notes/data/creditnotenumbering.h"

#include "sales/invoices/data/invoicenumbering.h"

namespace {

std::optional<NumberedDocument> editedOf(std::optional<qint64> editedId)
{
    if (!editedId)
        return std::nullopt;
    // The table is the first in the numbering's list, so that list may not be empty and its first
    // entry has to be the one editedId belongs to.
    return NumberedDocument{creditNoteNumbering().tables.first().strTable, *editedId};
}

} // namespace

bool nextCreditNoteNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err)
{
    return nextDocumentNumber(conn, creditNoteNumbering(), intYear, lngNext, err);
}

QString nextCreditNoteNumberText(int intYear, DbError &err)
{
    return mstrNextDocumentNumberText(creditNoteNumbering(), intYear, err);
}

bool creditNoteNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                           NumberingCheck &out, DbError &err)
{
    const std::optional<NumberedDocument> edited = editedOf(editedId);
    // The pointer leads into the local optional, which outlives the call; null stands for no
    // edited note.
    return documentNumberTaken(conn, creditNoteNumbering(), intYear, lngNumber, edited ? &*edited : nullptr, out,
                               err);
}

bool creditNoteDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datNote,
                                  std::optional<qint64> editedId, NumberingCheck &out, DbError &err)
{
    const std::optional<NumberedDocument> edited = editedOf(editedId);
    return documentDateBeforePrevious(conn, creditNoteNumbering(), intYear, lngNumber, datNote,
                                      edited ? &*edited : nullptr, out, err);
}

bool creditNotePosted(const DbConn &conn, qint64 lngId, bool &blnPosted, DbError &err)
{
    DbRows rows;
    // A null flag counts as 0, not posted, and an unknown id finds no row either. blnPosted means
    // something only when the function returns true; a failed query is told by err.
    blnPosted = dbQuery(conn,
                        QStringLiteral("SELECT 1 FROM tb_notecredito_main WHERE I_CodNotaCredito = ? "
                                       "AND IFNULL(B_NotCrContabilizzata, 0) <> 0"),
                        {lngId}, rows, err);
    return !err.failed();
}

bool blnCreditNoteNumberValid(const QString &strNumber)
{
    return blnDocumentNumberFits(strNumber);
}
