/*
 * Adapts the core numbering service to sales invoices: salesInvoiceNumbering builds the
 * configuration, and the routines for the next number, a taken number and an earlier date hand it
 * on with the caller's arguments. The posted check is a query of its own on tb_fatture_main.
 * Nothing is kept between calls, so each answer reflects the data at the moment of the read.
 */
#include "sales/invoices/data/invoicenumbering.h"

#include "core/sharedroutines.h"
#include "core/typedamount.h"

bool blnDocumentNumberFits(const QString &strNumber)
{
    const QString t = strNumber.trimmed();
    if (!mblnIsDigitsOnly(t))
        return false;
    bool ok = false;
    const qulonglong n = t.toULongLong(&ok);
    // A text too long for 64 bits converts to 0, which would pass the limit, so ok is tested
    // first. 2147483647 fits, 2147483648 does not, and 0 is accepted.
    return ok && n <= qulonglong(kLargestDocumentNumber);
}

NumberingConfig salesInvoiceNumbering()
{
    NumberingConfig cfg = invoiceNumbering();
    cfg.intTakenMessage = InvoiceMessage::kNumberTaken;
    cfg.intTakenProposalMessage = InvoiceMessage::kNumberTakenProposal;
    cfg.intEarlierDateMessage = InvoiceMessage::kDateBeforePrevious;
    return cfg;
}

bool nextInvoiceNumber(const DbConn &conn, int intYear, qint64 &lngNext, DbError &err)
{
    return nextDocumentNumber(conn, salesInvoiceNumbering(), intYear, lngNext, err);
}

QString nextInvoiceNumberText(int intYear, DbError &err)
{
    return mstrNextDocumentNumberText(salesInvoiceNumbering(), intYear, err);
}

bool invoiceNumberTaken(const DbConn &conn, int intYear, qint64 lngNumber, std::optional<qint64> editedId,
                        NumberingCheck &out, DbError &err)
{
    const NumberingConfig cfg = salesInvoiceNumbering();
    // For a new invoice this holds identity 0, but the null pointer below keeps it out of the
    // comparison.
    const NumberedDocument edited{cfg.tables.first().strTable, editedId.value_or(0)};
    return documentNumberTaken(conn, cfg, intYear, lngNumber, editedId ? &edited : nullptr, out, err);
}

bool invoiceDateBeforePrevious(const DbConn &conn, int intYear, qint64 lngNumber, const QDate &datInvoice,
                               NumberingCheck &out, DbError &err)
{
    return documentDateBeforePrevious(conn, salesInvoiceNumbering(), intYear, lngNumber, datInvoice, out, err);
}

bool invoicePosted(const DbConn &conn, qint64 lngId, bool &blnPosted, DbError &err)
{
    DbRows rows;
    // A row comes back just for a posted invoice: a Null flag, a 0 and a missing invoice all give
    // none. Test the return value before blnPosted, since it alone reports a failed read.
    blnPosted = dbQuery(conn,
                        QStringLiteral("SELECT 1 FROM tb_fatture_main WHERE I_CodFattura = ? "
                                       "AND IFNULL(B_FattContabilizzata, 0) <> 0"),
                        {lngId}, rows, err);
    return !err.failed();
}

QDate invoiceDate(const QString &strDay, const QString &strMonth, int intYear)
{
    return mdatFromParts(strDay, strMonth, QString::number(intYear));
}
