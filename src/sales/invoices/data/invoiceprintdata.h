#pragma once
// What the printed sales invoice reads: the invoice header as the page
// routines print it, its due dates, its order reference and its rows. The
// header and the due dates are named commands of the data environment
// deMERVO (the deferred and immediate invoice preview runs the same ones);
// the order reference and the rows are statements of the accompanying
// invoice's own. Every value is bound; nothing here shows a message.
#include "core/db.h"
#include "sales/invoices/data/salesprintread.h"

#include <QString>

class DataEnvironment;

// Names of the commands of the data environment.
inline const QString kInvoiceDataCommand = QStringLiteral("Fattura_Accompagnatoria_Dati");
inline const QString kInvoiceDueDatesCommand = QStringLiteral("Fattura_Scadenze");

// The columns of the invoice header command, in order.
enum InvoicePrintField : int {
    ipNumber,              // I_NumFattura
    ipDate,                // A_FattData: day "/" month "/" year
    ipReason,              // A_FattCausale
    ipCustomer,            // A_FattCliente
    ipAddress,             // A_FattIndirizzo
    ipCapTownProvince,     // postcode, town, province joined with two blanks
    ipVatNumber,           // A_FattPIva
    ipDeliveryAddress,     // A_FattIndirizzoDest
    ipDeliveryCapTownProvince,
    ipBank,                // A_FattBanca
    ipPayment,             // A_FattPagamento
    ipShipment,            // A_FattSpedizione
    ipFreight,             // A_FattPorto
    ipNotes,               // A_FattNote
    ipCarrier,             // A_FattVettore
    ipPickupDate,          // day "/" month "/" year, Null when a part is Null
    ipGoodsAppearance,     // A_FattAspettoBene
    ipWeight,              // A_FattPeso
    ipPackages,            // N_FattColli
    ipTaxable1,            // A_FattImponibile1..3
    ipTaxable2,
    ipTaxable3,
    ipRate1,               // A_FattAlIva1..3
    ipRate2,
    ipRate3,
    ipVat1,                // A_FattIva1..3
    ipVat2,
    ipVat3,
    ipTransportExpenses,   // A_FattSpeseTrasporto
    ipTotal,               // A_FattTotale
    ipOrderReference,      // A_FattRifOrdine
    ipGoodsTotal,          // A_FattTotMerce
    ipBankExpenses,        // A_FattSpeseBanca
    ipTaxableTotal,        // A_FattImponibileTot
    ipVatTotal,            // A_FattIvaTot
    ipAbi,                 // A_FattABI
    ipCab,                 // A_FattCAB
    ipAccount,             // A_FattCC
    ipCin,                 // A_FattCIN
    ipVatCodeText,         // A_FattIva
    ipWithholding,         // B_FattRitAcc
    ipWithholdingBase,     // A_FattImpRitAcc
    ipWithholdingRate,     // A_FattAlRitAcc
    ipWithholdingAmount,   // A_FattRitAcc
    ipNetToPay,            // A_FattNettoDaPagare
    ipRateText1,           // A_FattDescAlIva1..3
    ipRateText2,
    ipRateText3,
    ipTaxCode,             // A_FattCliCodFisc
    ipPrintDueDates,       // B_FattStampaScadenze
    ipTransportStartDate,  // A_FattDataInizioTrasporto
    ipTransportStartTime,  // A_FattOraInizioTrasporto
    ipCountryCode,         // A_FattSiglaPaese
    ipCheckDigits,         // A_FattCodiceControllo
    kInvoicePrintFieldCount
};

// The columns of the due-date command (the order in which the printed
// documents' due-date text reads them) and of the row statement.
enum InvoiceDueDateField : int { ddDay, ddMonth, ddYear, ddAmount };
enum InvoicePrintRowField : int {
    irDeliveryNote,  // I_NumBolla
    irArticleCode,
    irDescription,
    irUnit,
    irQuantity,
    irPrice,
    irAmount,
    irPackages,
    irDiscount,
    irId,            // I_CodDescFattura
};

// The statements of the two commands. The due dates: the eight latest by
// year, then by the stored month-and-day key (rows tied with the eighth
// come as well), latest first.
QString mstrInvoiceDataStatement();
QString mstrInvoiceDueDatesStatement();
// The order reference of the invoice (number, year), which every printed
// invoice reads again on its own.
QString mstrInvoiceOrderReferenceStatement();
// Registers both commands in the data environment (replacing them).
void mRegisterInvoicePrintCommands(DataEnvironment &de);

// What the preview of one invoice holds (indexed column, row).
struct InvoicePrintData
{
    DbRows header;          // one row; Empty when the invoice does not exist
    DbRows dueDates;        // latest first; Empty without due dates
    DbRows orderReference;  // (0, 0); Empty when no row came back
    DbRows rows;            // in I_CodDescFattura order; Empty without rows
};

// What every printed invoice reads first by its key (number, year): the
// header through the command strDataCommand, then the due dates through
// Fattura_Scadenze (an invoice without due dates is read all the same).
// NotFound when there is no such invoice, Failed (err) when either command
// failed; the due dates are not read after a header that was not found.
DocumentPrintRead readInvoiceHeaderAndDueDates(DataEnvironment &de, const QString &strDataCommand,
                                               const QVariantList &key, DbRows &header, DbRows &dueDates,
                                               DbError &err);

// Reads invoice lngNumber of intYear on the data environment's open
// connection: NotFound when there is no such invoice, Failed (err) when a
// command or a statement failed.
DocumentPrintRead readInvoicePrintData(DataEnvironment &de, qint64 lngNumber, int intYear, InvoicePrintData &data,
                                      DbError &err);
