#pragma once
// The data of the printed quote: the command Preventivo_Dati of the data
// environment (the quote's header with its joined date and places), its
// notes (the last entered first) and its rows (in entry order).
#include "core/db.h"
#include "sales/invoices/data/salesprintread.h"

#include <QString>

class DataEnvironment;

inline const QString kQuoteDataCommand = QStringLiteral("Preventivo_Dati");

// Columns of the header row.
enum QuotePrintCol {
    qpNumber = 0, qpDate, qpCustomer, qpAddress, qpCapTownProvince, qpVatNumber, qpSendAddress,
    qpSendCapTownProvince, qpPayment, qpVatText, qpTotal, qpAttention, qpDelivery, qpSignature, qpClosingNote,
    qpSubject
};
// Columns of a row and of a note.
enum QuotePrintRowCol { qrNumber = 0, qrCode, qrDescription, qrUnit, qrQuantity, qrPrice, qrAmount, qrDiscount };
enum QuotePrintNoteCol { qnTitle = 0, qnText };

QString mstrQuoteDataStatement();
void mRegisterQuotePrintCommands(DataEnvironment &de);

struct QuotePrintData
{
    DbRows header;  // one row
    DbRows notes;   // latest first; Empty without notes
    DbRows rows;    // in I_CodDescPreventivo order; Empty without rows
};

// Reads quote lngNumber of intYear on the data environment's open
// connection: NotFound when there is no such quote, Failed (err) when a
// command or a statement failed.
DocumentPrintRead readQuotePrintData(DataEnvironment &de, qint64 lngNumber, int intYear, QuotePrintData &data,
                                  DbError &err);
