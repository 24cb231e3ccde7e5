#pragma once
// The register of the delivery notes of a working year: the columns its
// period statement reads, the invoicing state shown in its "Stato" column
// and printed in its list, and the delete of one note (header, then rows,
// in one transaction). Nothing here shows a message.
#include "sales/invoices/data/salesregisters.h"

#include <QString>
#include <QVariant>

// tb_bolle_main read as identity, number, date day/month/year, then reason,
// customer and invoice link (N_BollaNumFattura).
const RegisterTable &ddtRegisterTable();

// The state of a note from its invoice link: "A" above 0 (attached to a
// deferred invoice), "N" for -1 (not to be attached), "" otherwise.
QString mstrDdtStatusCode(const QVariant &vntInvoiceLink);
// The printed state, compared upper-cased: "A" "Allegato a fattura", "N"
// "Da non allegare a fattura", anything else "".
QString mstrDdtStatusText(const QString &strStatus);

class DdtRegisterStore
{
public:
    // Note lngNumber of the year: the header, then its rows, by number and
    // year. The invoice link is not looked at and the invoice that names
    // the note is not touched.
    static DocumentDeleteResult deleteDdt(const DbConn &conn, qint64 lngNumber, int intYear);
    static DocumentDeleteResult deleteDdt(qint64 lngNumber, int intYear);
};
