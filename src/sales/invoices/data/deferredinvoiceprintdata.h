#pragma once
// What the printed deferred ("DIF") or immediate ("IMM") invoice reads: its
// header through the data environment's command Fattura_DiffImm_Dati, its
// due dates through the shared Fattura_Scadenze, its order reference and its
// rows through statements of its own; for a deferred invoice also the
// reference line of each delivery note its rows came from. Every value is
// bound; nothing here shows a message.
#include "core/db.h"
#include "sales/invoices/data/salesprintread.h"

#include <QHash>
#include <QString>

class DataEnvironment;

inline const QString kDeferredInvoiceDataCommand = QStringLiteral("Fattura_DiffImm_Dati");

// The 44 columns of the header command, in order.
enum DeferredInvoicePrintField : int {
    dpNumber,                // I_NumFattura
    dpDate,                  // A_FattData: day "/" month "/" year
    dpReason,                // A_FattCausale
    dpCustomer,              // A_FattCliente
    dpAddress,               // A_FattIndirizzo
    dpCapTownProvince,       // postcode, town, province joined with two blanks
    dpVatNumber,             // A_FattPIva
    dpMailingAddress,        // A_FattIndirizzoInvio
    dpMailingCapTownProvince,
    dpBank,                  // A_FattBanca
    dpPayment,               // A_FattPagamento
    dpTaxable1,              // A_FattImponibile1..3
    dpTaxable2,
    dpTaxable3,
    dpRate1,                 // A_FattAlIva1..3
    dpRate2,
    dpRate3,
    dpVat1,                  // A_FattIva1..3
    dpVat2,
    dpVat3,
    dpTransportExpenses,     // A_FattSpeseTrasporto
    dpTotal,                 // A_FattTotale
    dpOrderReference,        // A_FattRifOrdine
    dpGoodsTotal,            // A_FattTotMerce
    dpBankExpenses,          // A_FattSpeseBanca
    dpTaxableTotal,          // A_FattImponibileTot
    dpVatTotal,              // A_FattIvaTot
    dpAbi,                   // A_FattABI
    dpCab,                   // A_FattCAB
    dpAccount,               // A_FattCC
    dpCin,                   // A_FattCIN
    dpVatCodeText,           // A_FattIva
    dpWithholding,           // B_FattRitAcc
    dpWithholdingBase,       // A_FattImpRitAcc
    dpWithholdingRate,       // A_FattAlRitAcc
    dpWithholdingAmount,     // A_FattRitAcc
    dpNetToPay,              // A_FattNettoDaPagare
    dpRateText1,             // A_FattDescAlIva1..3
    dpRateText2,
    dpRateText3,
    dpTaxCode,               // A_FattCliCodFisc
    dpPrintDueDates,         // B_FattStampaScadenze
    dpCountryCode,           // A_FattSiglaPaese
    dpCheckDigits,           // A_FattCodiceControllo
    kDeferredInvoicePrintFieldCount
};

// The columns of the row statements.
enum DeferredInvoicePrintRowField : int {
    drDeliveryNote,  // I_NumBolla: -1 a free row of a deferred invoice
    drArticleCode,   // A_CodArticolo
    drDescription,   // A_Articolo
    drUnit,          // A_UnitaMisura
    drQuantity,      // A_Quantita
    drPrice,         // A_Prezzo
    drAmount,        // A_ImpTot
    drDiscount,      // A_ImpSconto
    drId,            // N_Codice (I_CodDescFattura)
};

QString mstrDeferredInvoiceDataStatement();
// Registers the header command and the shared due-date command.
void mRegisterDeferredInvoicePrintCommands(DataEnvironment &de);

// The reference line that opens the rows of delivery note lngNumber:
// "Riferimento nostro DDT n° " + number + " del " + date as stored.
QString mstrDeliveryNoteReference(qint64 lngNumber, const QString &strDate);

// What the preview of one invoice holds (indexed column, row).
struct DeferredInvoicePrintData
{
    DbRows header;          // one row
    DbRows dueDates;        // as the shared command gives them; Empty without due dates
    DbRows orderReference;  // (0, 0)
    DbRows rows;            // in print order; Empty without rows
    // Deferred invoice: the reference line of each delivery note, by its
    // number (the first of its (number, text) pairs when its rows carry
    // more than one date).
    QHash<qint64, QString> references;
};

// Reads invoice lngNumber of intYear on the data environment's open
// connection; strKind upper-cased: "DIF" the delivery-note rows by number
// then entry, then the free rows by entry, and the reference lines; "IMM"
// all rows by entry; another kind no rows. NotFound when there is no such
// invoice, Failed (err) when a command or a statement failed.
DocumentPrintRead readDeferredInvoicePrintData(DataEnvironment &de, const QString &strKind, qint64 lngNumber,
                                                      int intYear, DeferredInvoicePrintData &data, DbError &err);
