#pragma once
// A customer credit note: its header row in tb_notecredito_main and its rows
// in tb_notecredito_descrizione, as named fields.
//
// A credit note has its own number sequence per working year and no
// document kind, transport data, discount or due dates. Amounts, quantities
// and rates are the texts the data file holds (Italian form, "," before the
// decimals; totals and VAT cells with the points between groups they are
// shown with, the typed expenses and withholding values without). A value
// read as Null is the empty text, 0 or false as the field's type says.
#include "core/vatbreakdown.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The messages of the credit note's load, numbering and save.
namespace CreditNoteMessage {
inline constexpr int kNumberChanged = 260;        // question, No preselected
inline constexpr int kNumberTaken = 216;          // taken, no proposal
inline constexpr int kNumberTakenProposal = 217;  // taken, "@" the proposed number
inline constexpr int kDateBeforePrevious = 219;   // question, No preselected
inline constexpr int kPosted = 351;               // question, No preselected
inline constexpr int kListRowMissing = 226;       // stored, but its identity could not be read
inline constexpr int kNotFound = 224;             // the credit note is no longer there
inline constexpr int kRowsUnreadable = 170;       // the rows could not be read
} // namespace CreditNoteMessage

// The header row of tb_notecredito_main: its 57 columns in the table's order
// and the identity. Column numbers are the column's place in the insert.
struct CreditNoteHeader
{
    qint64 id = 0;                 // I_CodNotaCredito (the autonumber, never written)

    qint64 number = 0;             // 1  I_NumNotaCredito
    QString day;                   // 2  A_NotCrGiorno, two digits
    QString month;                 // 3  A_NotCrMese, two digits
    int year = 0;                  // 4  N_NotCrAnno (kept by an update)
    QString reasonCode;            // 5  A_CodCausale
    QString reason;                // 6  A_NotCrCausale
    qint64 customerId = 0;         // 7  I_CodCliente
    QString customerName;          // 8  A_NotCrCliente
    QString customerAddress;       // 9  A_NotCrIndirizzo
    QString customerPostcode;      // 10 A_NotCrCap
    QString customerTown;          // 11 A_NotCrComune
    QString customerProvince;      // 12 A_NotCrProvincia
    QString customerPhone;         // 13 A_NotCrTelefono
    QString customerVatNumber;     // 14 A_NotCrPIva
    QString paymentCode;           // 15 A_CodPagamento
    QString payment;               // 16 A_NotCrPagamento
    qint64 bankId = 0;             // 17 I_CodBanca, 0 without bank
    QString bank;                  // 18 A_NotCrBanca, the name as shown (with its agency)
    QString bankAbi;               // 19 A_NotCrABI
    QString bankCab;               // 20 A_NotCrCAB
    QString bankAccount;           // 21 A_NotCrCC
    QString bankCin;               // 22 A_NotCrCIN
    QString vatCode;               // 23 A_CodIva
    QString vatDescription;        // 24 A_NotCrIva
    QString orderReference;        // 25 A_NotCrRifOrdine, as typed
    QString goodsTotal;            // 26 A_NotCrTotMerce, as shown
    QString bankExpenses;          // 27 A_NotCrSpeseBanca, "" when none
    QString transportExpenses;     // 28 A_NotCrSpeseTrasporto, "" when none
    VatBreakdown vat;              // 29-39, 51-53: A_NotCrImponibile1..Tot, A_NotCrAlIva1..3,
                                   //   A_NotCrIva1..Tot, A_NorCrDescAlIva1..3
    QString total;                 // 40 A_NotCrTotale, as shown
    QString priceListCode;         // 41 A_CodListino
    QString dispatchAddress;       // 42 A_NotCrIndirizzoInvio
    QString dispatchPostcode;      // 43 A_NotCrCapInvio
    QString dispatchTown;          // 44 A_NotCrComuneInvio
    QString dispatchProvince;      // 45 A_NotCrProvinciaInvio
    bool withholding = false;      // 46 B_NotCrRitAcc (-1 when ticked)
    QString withholdingBase;       // 47 A_NotCrImpRitAcc, "" without withholding
    QString withholdingRate;       // 48 A_NotCrAlRitAcc
    QString withholdingAmount;     // 49 A_NotCrRitAcc, as shown
    QString netToPay;              // 50 A_NotCrNettoDaPagare, as shown
    bool posted = false;           // 54 B_NotCrContabilizzata (kept by an update)
    QString customerTaxCode;       // 55 A_NotCrCliCodFisc
    QString bankCountryCode;       // 56 A_NotCrSiglaPaese
    QString bankCheckDigits;       // 57 A_NotCrCodiceControllo

    bool operator==(const CreditNoteHeader &) const = default;
};

// One row of tb_notecredito_descrizione: the sales document row, of which a
// credit note stores the identity, code, description, unit, quantity, price,
// amount and kind (no delivery note, packages or discount). Its number and
// year are the header's.
using CreditNoteRow = InvoiceRow;

// A credit note as the wizard edits it and the store writes it.
struct CreditNote
{
    CreditNoteHeader header;
    QList<CreditNoteRow> rows;    // in document order
    // Identities of stored rows the user removed; a save of a stored credit
    // note deletes them after the rows are written (0 entries are ignored).
    QList<qint64> removedRowIds;

    bool operator==(const CreditNote &) const = default;
};
