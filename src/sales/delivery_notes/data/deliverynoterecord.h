#pragma once
// A delivery note ("DDT"): its header row in tb_bolle_main and its rows in
// tb_bolle_descrizione, as named fields.
//
// Amounts, quantities, the discount and the weight are kept as the texts the
// data file holds (Italian form, "," before the decimals; prices, row
// amounts and the total with the points between groups they are shown
// with). A value read as Null is the empty text, 0 or false. An empty box is
// stored as the empty text, never as Null.
//
// The rows are the sales documents' row (InvoiceRow): the same columns
// (A_DescBollaQuantita, A_DescBollaPrezzo, ...) less the invoice's delivery
// note reference, which a delivery note leaves at 0 and "".
#include "core/lookups.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QList>
#include <QString>
#include <QtGlobal>

using DeliveryNoteRow = InvoiceRow;

// The invoice link of a delivery note (N_BollaNumFattura, N_BollaFatturaAnno).
namespace DdtInvoiceLink {
inline constexpr int kOpen = 0;          // may be gathered into a deferred invoice
inline constexpr int kNotToAttach = -1;  // "Non allegare a fattura"
// Above 0: the number of the deferred invoice that took it.
} // namespace DdtInvoiceLink

// The header row of tb_bolle_main: its 48 columns in the order of the
// insert, and the identity.
struct DeliveryNoteHeader
{
    qint64 id = 0;                  // I_CodBolla (the autonumber)

    qint64 number = 0;              // 1  I_NumBolla
    QString day;                    // 2  A_BollaGiorno, two digits
    QString month;                  // 3  A_BollaMese, two digits
    int year = 0;                   // 4  N_BollaAnno, the working year
    QString reasonCode;             // 5  A_CodCausale
    QString reason;                 // 6  A_BollaCausale
    qint64 customerId = 0;          // 7  I_CodCliente
    QString customerName;           // 8  A_BollaCliente
    QString customerAddress;        // 9  A_BollaIndirizzo
    QString customerPostcode;       // 10 A_BollaCap
    QString customerTown;           // 11 A_BollaComune
    QString customerProvince;       // 12 A_BollaProvincia
    QString customerPhone;          // 13 A_BollaTelefono
    QString customerVatNumber;      // 14 A_BollaPIva
    QString deliveryAddress;        // 15 A_BollaIndirizzoDest
    QString deliveryPostcode;       // 16 A_BollaCapDest
    QString deliveryTown;           // 17 A_BollaComuneDest
    QString deliveryProvince;       // 18 A_BollaProvinciaDest
    QString freightCode;            // 19 A_CodPorto
    QString freight;                // 20 A_BollaPorto
    QString paymentCode;            // 21 A_CodPagamento
    QString payment;                // 22 A_BollaPagamento
    QString carrierCode;            // 23 A_CodVettore
    QString carrier;                // 24 A_BollaVettore
    QString destinationCode;        // 25 A_CodDestinazione
    QString destination;            // 26 A_BollaDestinazione
    QString shipmentCode;           // 27 A_CodSpedizione
    QString shipment;               // 28 A_BollaSpedizione
    QString goodsAppearanceCode;    // 29 A_CodAspettoBene
    QString goodsAppearance;        // 30 A_BollaAspettoBene
    QString notes;                  // 31 A_BollaNote, one line
    QString pickupDay;              // 32 A_BollaGiornoRitiro, two digits or ""
    QString pickupMonth;            // 33 A_BollaMeseRitiro, two digits or ""
    QString pickupYear;             // 34 A_BollaAnnoRitiro, as typed
    QString weight;                 // 35 A_BollaPeso (storedWeightText)
    qint64 packages = 0;            // 36 N_BollaColli
    qint64 invoiceNumber = 0;       // 37 N_BollaNumFattura (DdtInvoiceLink)
    int invoiceYear = 0;            // 38 N_BollaFatturaAnno
    qint64 quoteNumber = 0;         // 39 I_NumPreventivo, 0 without quote
    int quoteYear = 0;              // 40 N_PreAnno
    QString quote;                  // 41 A_BollaPreventivo, the quote's date dd/mm/yyyy
    bool sumQuantitiesIntoWeight = false;  // 42 B_BollaSommaQuantitaArt
    QString priceListCode;          // 43 A_CodListino
    bool printPrices = false;       // 44 B_BollaStampaPrezzi
    QString total;                  // 45 A_BollaTotale, as shown
    QString customerTaxCode;        // 46 A_BollaCliCodFisc
    QString transportStartDate;     // 47 A_BollaDataInizioTrasporto, dd/mm/yyyy or ""
    QString transportStartTime;     // 48 A_BollaOraInizioTrasporto, "hh:mm" or ""

    bool operator==(const DeliveryNoteHeader &) const = default;
};

// A delivery note as the wizard edits it and the store writes it.
struct DeliveryNote
{
    DeliveryNoteHeader header;
    QList<DeliveryNoteRow> rows;   // in document order; id 0 for a row not stored yet
    // The ids of the rows removed in the wizard, in removal order; 0 for
    // rows never stored (the save skips them).
    QList<qint64> removedRowIds;

    bool operator==(const DeliveryNote &) const = default;
};

// The customer's record as a delivery note keeps it (the customer's lookup
// record, its 13 items): from the customer master, from a quote's copy of
// it, or from a stored delivery note.
struct DdtCustomer
{
    qint64 id = 0;
    QString name;              // 0, capitalised
    QString address;           // 1, capitalised
    QString postcode;          // 2
    QString town;              // 3, capitalised
    QString province;          // 4, capitalised
    QString phone;             // 5
    QString deliveryAddress;   // 6, capitalised
    QString deliveryPostcode;  // 7
    QString deliveryTown;      // 8, capitalised
    QString deliveryProvince;  // 9, capitalised
    QString vatNumber;         // 10
    QString priceListCode;     // 11
    QString taxCode;           // 12

    static DdtCustomer fromParty(const FoundParty &party);
    static DdtCustomer fromQuote(const FoundQuote &quote);
    // From the stored columns; the delivery address is the note's own, as
    // stored.
    static DdtCustomer fromHeader(const DeliveryNoteHeader &header);

    // The description box: name, address, "postcode  town  province" and
    // "P.IVA ... - C.F. ...", four lines joined by CR LF (the last may be
    // empty).
    QString description() const;

    bool operator==(const DdtCustomer &) const = default;
};

// The goods destination as its lookup or its picker gave it: the
// description and the address that replaces the customer's delivery
// address. A stored note reopened holds the description only.
struct DdtDestination
{
    QString description;  // capitalised
    PostalAddress address;
};
