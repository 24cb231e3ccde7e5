#pragma once
// What the printed credit note reads: its header through the data
// environment's command NotaCredito_Dati, its order reference and its rows
// through statements of its own. Every value is bound; nothing here shows a
// message.
#include "core/db.h"
#include "sales/invoices/data/salesprintread.h"

#include <QString>

class DataEnvironment;

inline const QString kCreditNoteDataCommand = QStringLiteral("NotaCredito_Dati");

// The 43 columns of the header command, in order.
enum CreditNotePrintField : int {
    cpNumber,                // I_NumNotaCredito
    cpDate,                  // A_NotCrData: day "/" month "/" year
    cpReason,                // A_NotCrCausale
    cpCustomer,              // A_NotCrCliente
    cpAddress,               // A_NotCrIndirizzo
    cpCapTownProvince,       // postcode, town, province joined with two blanks
    cpVatNumber,             // A_NotCrPIva
    cpDispatchAddress,       // A_NotCrIndirizzoInvio
    cpDispatchCapTownProvince,
    cpBank,                  // A_NotCrBanca
    cpPayment,               // A_NotCrPagamento
    cpTaxable1,              // A_NotCrImponibile1..3
    cpTaxable2,
    cpTaxable3,
    cpRate1,                 // A_NotCrAlIva1..3
    cpRate2,
    cpRate3,
    cpVat1,                  // A_NotCrIva1..3
    cpVat2,
    cpVat3,
    cpTransportExpenses,     // A_NotCrSpeseTrasporto
    cpTotal,                 // A_NotCrTotale
    cpOrderReference,        // A_NotCrRifOrdine
    cpGoodsTotal,            // A_NotCrTotMerce
    cpBankExpenses,          // A_NotCrSpeseBanca
    cpTaxableTotal,          // A_NotCrImponibileTot
    cpVatTotal,              // A_NotCrIvaTot
    cpAbi,                   // A_NotCrABI
    cpCab,                   // A_NotCrCAB
    cpAccount,               // A_NotCrCC
    cpCin,                   // A_NotCrCIN
    cpVatCodeText,           // A_NotCrIva
    cpWithholding,           // B_NotCrRitAcc
    cpWithholdingBase,       // A_NotCrImpRitAcc
    cpWithholdingRate,       // A_NotCrAlRitAcc
    cpWithholdingAmount,     // A_NotCrRitAcc
    cpNetToPay,              // A_NotCrNettoDaPagare
    cpRateText1,             // A_NorCrDescAlIva1..3
    cpRateText2,
    cpRateText3,
    cpTaxCode,               // A_NotCrCliCodFisc
    cpCountryCode,           // A_NotCrSiglaPaese
    cpCheckDigits,           // A_NotCrCodiceControllo
    kCreditNotePrintFieldCount
};

// The columns of the row statement.
enum CreditNotePrintRowField : int {
    crNumber,       // I_NumNotaCredito
    crArticleCode,  // A_CodArticolo
    crDescription,  // A_Articolo
    crUnit,         // A_UnitaMisura
    crQuantity,     // A_Quantita
    crPrice,        // A_Prezzo
    crAmount,       // A_ImpTot
    crId,           // N_Codice (I_CodDescNotaCredito)
};

QString mstrCreditNoteDataStatement();
// Registers the command in the data environment (replacing it).
void mRegisterCreditNotePrintCommand(DataEnvironment &de);

// What the preview of one credit note holds (indexed column, row).
struct CreditNotePrintData
{
    DbRows header;          // one row
    DbRows orderReference;  // (0, 0)
    DbRows rows;            // in I_CodDescNotaCredito order; Empty without rows
};

// Reads credit note lngNumber of intYear on the data environment's open
// connection: NotFound when there is no such note, Failed (err) when the
// command or a statement failed.
DocumentPrintRead readCreditNotePrintData(DataEnvironment &de, qint64 lngNumber, int intYear,
                                            CreditNotePrintData &data, DbError &err);
