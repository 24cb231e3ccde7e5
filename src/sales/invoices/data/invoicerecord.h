#pragma once
// A sales invoice: its header row in tb_fatture_main and its rows in
// tb_fatture_descrizione, as named fields.
//
// Amounts, quantities and rates are kept as the texts the data file holds
// (Italian form, "," before the decimals; the totals and the VAT cells keep
// the points between groups they are shown with: "1.234,50"). A value read
// as Null is the empty text, 0 or false as the field's type says.
#include "core/lookups.h"
#include "core/vatbreakdown.h"

#include <QList>
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// The kinds of invoice that share tb_fatture_main (and one number sequence).
enum class InvoiceKind {
    Accompanying,  // "ACC": travels with the goods; transport step, delivery address
    Immediate,     // "IMM": invoice-dispatch address instead of the delivery one
    Deferred,      // "DIF": gathers delivery notes
};
QString invoiceKindText(InvoiceKind kind);
// "ACC", "IMM", "DIF" in any letter case; nothing for another text.
std::optional<InvoiceKind> invoiceKindFromText(const QString &strKind);

// The kind of a document row (A_DescBollaTipoArticolo), kept as its text.
inline const QString kRowArticle = QStringLiteral("SART");      // an article of tb_articoli
inline const QString kRowFreeArticle = QStringLiteral("NART");  // a free article, not in the master
inline const QString kRowComment = QStringLiteral("COMM");      // a comment line, outside the totals
// True when the kind text is a comment, in any letter case.
bool isCommentRow(const QString &strKind);

// The header row of tb_fatture_main: its 86 columns, in the table's order,
// and the identity. Column numbers in the comments are the column's place in
// the insert.
struct InvoiceHeader
{
    qint64 id = 0;                 // I_CodFattura (not written: the autonumber)

    qint64 number = 0;             // 1  I_NumFattura
    QString day;                   // 2  A_FattGiorno, two digits
    QString month;                 // 3  A_FattMese, two digits
    int year = 0;                  // 4  N_FattAnno, the working year
    QString kind;                  // 5  A_FattTipo: "ACC", "IMM" or "DIF"
    QString reasonCode;            // 6  A_CodCausale
    QString reason;                // 7  A_FattCausale
    qint64 customerId = 0;         // 8  I_CodCliente
    QString customerName;          // 9  A_FattCliente
    QString customerAddress;       // 10 A_FattIndirizzo
    QString customerPostcode;      // 11 A_FattCap
    QString customerTown;          // 12 A_FattComune
    QString customerProvince;      // 13 A_FattProvincia
    QString customerPhone;         // 14 A_FattTelefono
    QString customerVatNumber;     // 15 A_FattPIva
    QString deliveryAddress;       // 16 A_FattIndirizzoDest ("ACC" only)
    QString deliveryPostcode;      // 17 A_FattCapDest
    QString deliveryTown;          // 18 A_FattComuneDest
    QString deliveryProvince;      // 19 A_FattProvinciaDest
    QString paymentCode;           // 20 A_CodPagamento
    QString payment;               // 21 A_FattPagamento
    qint64 bankId = 0;             // 22 I_CodBanca, 0 without bank
    QString bank;                  // 23 A_FattBanca
    QString bankAbi;               // 24 A_FattABI
    QString bankCab;               // 25 A_FattCAB
    QString bankAccount;           // 26 A_FattCC
    QString bankCin;               // 27 A_FattCIN
    QString vatCode;               // 28 A_CodIva
    QString vatDescription;        // 29 A_FattIva
    QString orderReference;        // 30 A_FattRifOrdine, as typed
    QString freightCode;           // 31 A_CodPorto
    QString freight;               // 32 A_FattPorto
    QString carrierCode;           // 33 A_CodVettore
    QString carrier;               // 34 A_FattVettore
    QString destinationCode;       // 35 A_CodDestinazione
    QString destination;           // 36 A_FattDestinazione
    QString shipmentCode;          // 37 A_CodSpedizione
    QString shipment;              // 38 A_FattSpedizione
    QString goodsAppearanceCode;   // 39 A_CodAspettoBene
    QString goodsAppearance;       // 40 A_FattAspettoBene
    QString notes;                 // 41 A_FattNote, one line
    QString pickupDay;             // 42 A_FattGiornoRitiro
    QString pickupMonth;           // 43 A_FattMeseRitiro
    QString pickupYear;            // 44 A_FattAnnoRitiro
    QString weight;                // 45 A_FattPeso (storedWeightText)
    qint64 packages = 0;           // 46 N_FattColli
    bool attachDeliveryNotes = false;  // 47 B_FattAllegaDDTAutom
    QString goodsTotal;            // 48 A_FattTotMerce, as shown
    QString bankExpenses;          // 49 A_FattSpeseBanca, "" when none
    QString transportExpenses;     // 50 A_FattSpeseTrasporto, "" when none
    VatBreakdown vat;              // 51-61, 77-79: A_FattImponibile1..Tot, A_FattAlIva1..3,
                                   //   A_FattIva1..Tot, A_FattDescAlIva1..3
    QString total;                 // 62 A_FattTotale, as shown
    QString priceListCode;         // 63 A_CodListino
    QString dispatchAddress;       // 64 A_FattIndirizzoInvio ("IMM" only)
    QString dispatchPostcode;      // 65 A_FattCapInvio
    QString dispatchTown;          // 66 A_FattComuneInvio
    QString dispatchProvince;      // 67 A_FattProvinciaInvio
    qint64 quoteNumber = 0;        // 68 I_NumPreventivo, 0 without quote
    int quoteYear = 0;             // 69 N_PreAnno
    QString quote;                 // 70 A_FattPreventivo, the quote's date text
    bool sumQuantitiesIntoWeight = false;  // 71 B_FattSommaQuantitaArt
    bool withholding = false;      // 72 B_FattRitAcc
    QString withholdingBase;       // 73 A_FattImpRitAcc, "" without withholding
    QString withholdingRate;       // 74 A_FattAlRitAcc
    QString withholdingAmount;     // 75 A_FattRitAcc, as shown
    QString netToPay;              // 76 A_FattNettoDaPagare, as shown
    bool posted = false;           // 80 B_FattContabilizzata
    QString customerTaxCode;       // 81 A_FattCliCodFisc
    bool printDueDates = true;     // 82 B_FattStampaScadenze (Null reads as true)
    QString transportStartDate;    // 83 A_FattDataInizioTrasporto, dd/mm/yyyy or ""
    QString transportStartTime;    // 84 A_FattOraInizioTrasporto, "hh:mm" or ""
    QString bankCountryCode;       // 85 A_FattSiglaPaese
    QString bankCheckDigits;       // 86 A_FattCodiceControllo

    bool operator==(const InvoiceHeader &) const = default;
};

// One row of tb_fatture_descrizione. The invoice's number and year
// (columns 1 and 2) are the header's.
struct InvoiceRow
{
    qint64 id = 0;              // I_CodDescFattura; 0 for a row not stored yet
    qint64 deliveryNoteNumber = 0;  // 3  I_NumBolla, 0 on "ACC" and "IMM" invoices
    QString deliveryNoteDate;   // 4  A_BollaData, "" on "ACC" and "IMM" invoices
    QString articleCode;        // 5  A_CodArticolo
    QString description;        // 6  A_DescBollaArticolo
    QString unit;               // 7  A_DescBollaUnitaMisura
    QString quantity;           // 8  A_DescBollaQuantita
    QString price;              // 9  A_DescBollaPrezzo, "" while not priced
    QString amount;             // 10 A_DescBollaImpTot, as shown
    QString packages;           // 11 A_DescBollaColli
    QString kind;               // 12 A_DescBollaTipoArticolo: kRowArticle, kRowFreeArticle, kRowComment
    QString discount;           // 13 A_DescBollaSconto, "" without discount

    bool isComment() const { return isCommentRow(kind); }
    bool operator==(const InvoiceRow &) const = default;
};

// An invoice as the wizard edits it and the store writes it.
struct Invoice
{
    InvoiceHeader header;
    QList<InvoiceRow> rows;       // in document order
    // Identities of stored rows the user removed; a save of a stored
    // invoice deletes them (0 entries are ignored).
    QList<qint64> removedRowIds;

    bool operator==(const Invoice &) const = default;
};

// A quote copied into a document: its lines as new rows (kind, code,
// quantity, price and discount as stored; description and unit
// capitalised), and the reference text the document carries.
QList<InvoiceRow> rowsFromQuote(const QList<QuoteLine> &lines);
QString quoteReferenceText(qint64 lngNumber, const QString &strDate);
