#pragma once
// A quote: its header row in tb_preventivi_main, its rows in
// tb_preventivi_descrizione and its notes in tb_preventivi_note, as named
// fields, with the pure rules of the quote wizard (row amounts and total,
// the customer's text block, the stored forms).
//
// Amounts and quantities are kept as the texts the data file holds (Italian
// form, "," before the decimals, prices and amounts grouped with "."). A
// value read as Null is the empty text or 0; the signature flag reads Null
// as set (the printed quote wants the signature then).
#include "core/lookups.h"
#include "sales/invoices/data/invoicerecord.h"

#include <QList>
#include <QString>
#include <QtGlobal>

// The VAT mode of a quote: the position of its list, stored as decimal text
// in A_PreIva. It is a label only: the quote computes no VAT.
enum class QuoteVatMode { None = 0, Excluded = 1, Included = 2, OutOfScope = 3 };
// The list's items in position order: "", "Esclusa", "Inclusa", "F.C.".
QStringList quoteVatModeItems();

// The customer data a quote keeps as its own copy (the customer lookup's
// record, or the copy stored with the quote).
struct QuoteCustomer
{
    QString name;                 // A_PreCliente
    QString address, postcode, town, province;
    QString phone;
    QString destAddress, destPostcode, destTown, destProvince;
    QString priceListCode;        // A_CodListino
    QString vatNumber;            // A_PrePIva
    QString sendAddress, sendPostcode, sendTown, sendProvince;
    QString taxCode;              // A_PreCliCodFisc

    bool operator==(const QuoteCustomer &) const = default;
};

// The payment term a quote keeps as its own copy.
struct QuotePayment
{
    QString description;          // A_PrePagamento
    QString paymentKind;          // A_CodTipoPagamento
    QString dueDateKind;          // A_CodTipoScadenza
    QString dueDays;              // A_PagScadenze
    int commercialYear = 1;       // N_PagAnnoCommerciale; 1 without a payment term
    QString fixedDay;             // A_PagGiornoFisso

    bool operator==(const QuotePayment &) const = default;
};

// The header row of tb_preventivi_main: its 37 columns.
struct QuoteHeader
{
    qint64 id = 0;                // I_CodPreventivo (the autonumber)
    qint64 number = 0;            // I_NumPreventivo
    QString day;                  // A_PreGiorno, two digits
    QString month;                // A_PreMese, two digits
    int year = 0;                 // N_PreAnno
    qint64 customerId = 0;        // I_CodCliente
    QuoteCustomer customer;
    QString paymentCode;          // A_CodPagamento, "" without a payment term
    QuotePayment payment;
    QString subject;              // A_PreOggetto
    QString attention;            // A_PreAttenzione
    QString delivery;             // A_PreConsegna
    QString vatMode;              // A_PreIva, "0" to "3"
    QString vatText;              // A_PreDescIva
    QString total;                // A_PreTotale, as shown ("1.234,50")
    bool signature = true;        // B_PreFirma
    QString closingNote;          // A_PreNotaChiusura

    bool operator==(const QuoteHeader &) const = default;
};

// One row of tb_preventivi_descrizione; the quote's number and year are the
// header's.
struct QuoteRow
{
    qint64 id = 0;                // I_CodDescPreventivo; 0 for a row not stored yet
    QString kind;                 // A_DescPreTipoArticolo: kRowArticle, kRowFreeArticle, kRowComment
    QString articleCode;          // A_CodArticolo
    QString description;          // A_DescPreArticolo
    QString unit;                 // A_DescPreUnitaMisura
    QString quantity;             // A_DescPreQuantita
    QString price;                // A_DescPrePrezzo, "" while unpriced
    QString discount;             // A_DescPreSconto, "" without discount
    QString amount;               // A_DescPreImpTot

    bool isComment() const { return isCommentRow(kind); }
    bool operator==(const QuoteRow &) const = default;
};

// One note of tb_preventivi_note.
struct QuoteNote
{
    qint64 id = 0;                // I_CodNotePreventivo; 0 for a note not stored yet
    QString title;                // A_NotePreTitolo
    QString description;          // A_NotePreDescrizione

    bool operator==(const QuoteNote &) const = default;
};

// A quote as the wizard edits it and the store writes it.
struct Quote
{
    QuoteHeader header;
    QList<QuoteRow> rows;         // in the order of the grids
    QList<QuoteNote> notes;       // in the order of the notes grid
    // Identities of stored rows and notes the user removed; the save of a
    // stored quote deletes them (0 entries are ignored).
    QList<qint64> removedRowIds;
    QList<qint64> removedNoteIds;

    bool operator==(const Quote &) const = default;
};

// ---------------------------------------------------------------------------
// Rules.

// The row amounts and the total: every priced article row gets its price
// grouped again and its amount (rowAmount of the invoice rules); an
// unpriced one an empty amount; comment rows are left alone. The total is
// the two-decimal sum of the amounts, as shown ("185,39", "0,00").
struct QuoteTotal
{
    QList<QuoteRow> rows;
    double total = 0;
    QString totalText;
};
QuoteTotal computeQuoteTotal(const QList<QuoteRow> &rows, int intDecMoney);

// The customer's four-line text block: name, street, "postcode  town
// province", then "P.IVA x", " - " and "C.F. y" for the identifiers that
// are not blank (shown untrimmed). Lines joined by CR LF; the fourth may be
// empty.
QString quoteCustomerBlock(const QuoteCustomer &c);

// The customer copy from a customer found in the master (names, addresses
// and places capitalised).
QuoteCustomer quoteCustomerOf(const FoundParty &party);
// The payment copy from a payment term found in the master (the
// description capitalised).
QuotePayment quotePaymentOf(const FoundPaymentTerm &term);

