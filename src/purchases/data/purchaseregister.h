#pragma once
// The register of the purchase documents of a working year: the statement
// that reads one period (by registration month, the protocol as the
// document's number), the fourteen cells of a document's row, and the
// delete of one document by protocol and year in its own transaction.
// Nothing here shows a message.
#include "core/db.h"
#include "sales/invoices/data/salesregisters.h"

#include <QString>
#include <QStringList>

// tb_documenti_acquisto read as identity, protocol, registration date
// day/month/year, then document number, document date, supplier, taxable,
// VAT, total, kind, withholding flag, net to pay, out of scope, withholding
// amount, supplier code.
const RegisterTable &purchaseRegisterTable();

// Reads a period of the year on a connection of its own: true with rows;
// false with no row or on failure (err says which).
bool mblnReadPurchaseRegister(int intYear, int lngPeriodo, DbRows &rows, DbError &err);
// The same read as texts (the cells as DbRows::text gives them).
bool mblnReadPurchaseRegisterTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err);

// The grid cells of row r of the period's result: 0 identity, 1 supplier
// code, 2 kind as stored, 3 protocol, 4 registration date, 5 "Fattura" or
// "Nota di Cr.", 6 document number, 7 document date, 8 supplier with a
// capital first letter, 9 taxable, 10 out of scope, 11 VAT, 12 "-" and the
// withholding ("-0,00" when blank), 13 the net to pay when the withholding
// flag is set, the total otherwise. Amounts stay the stored texts; a NULL
// gives an empty cell.
QStringList purchaseRegisterCells(const DbRows &rows, int r);
// The same cells from one row of the statement's texts, made in place.
void purchaseRegisterTextCells(QStringList &cells);
// Per grid column, the column of the read texts it shows as read (-1: a cell
// purchaseRegisterTextCells makes).
QList<int> purchaseRegisterTextCols();

// The withholding as the register and its prints show it: "-" and the
// stored text, "-0,00" when that is blank.
QString mstrWithholdingCell(const QString &strWithholding);

class PurchaseRegisterStore
{
public:
    // The document of protocol lngProtocol registered in intYear:
    // tb_documenti_acquisto alone (its journal registration, instalments and
    // card rows stay). A protocol no longer there deletes nothing and
    // succeeds; a failed begin, statement or commit changes nothing.
    static DocumentDeleteResult deletePurchaseDocument(const DbConn &conn, qint64 lngProtocol, int intYear);
    static DocumentDeleteResult deletePurchaseDocument(qint64 lngProtocol, int intYear);
};
