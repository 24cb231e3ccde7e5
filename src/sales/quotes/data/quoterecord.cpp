/*
 * Holds the quote wizard's rules that need no database: pricing the rows, and copying a found
 * customer or payment term into the quote's own fields.
 */
#include "sales/quotes/data/quoterecord.h"

#include "core/amounts.h"
#include "sales/invoices/data/invoicetotals.h"
#include "sales/invoices/data/salesparty.h"

QStringList quoteVatModeItems()
{
    // The position in this list is the value stored with the quote, so reordering the items would
    // change the meaning of stored quotes.
    return {QString(), QStringLiteral("Esclusa"), QStringLiteral("Inclusa"), QStringLiteral("F.C.")};
}

QuoteTotal computeQuoteTotal(const QList<QuoteRow> &rows, int intDecMoney)
{
    // Pricing works on a copy, so the caller's rows stay as they were and the priced ones must be
    // taken from the result. The text is made from the rounded total, so both show the same
    // figure.
    QuoteTotal t;
    t.rows = rows;
    const double sum = mdblPriceRows(t.rows, intDecMoney);
    t.total = mdblRound(sum, true);
    t.totalText = shownAmount(t.total);
    return t;
}

QString quoteCustomerBlock(const QuoteCustomer &c)
{
    return partyBlockText(c.name, c.address, c.postcode, c.town, c.province, c.vatNumber, c.taxCode);
}

// Main, delivery and invoice address are each split into street, postcode, town and province.
// Phone, price list code and both tax identifiers are copied without capitalising.
QuoteCustomer quoteCustomerOf(const FoundParty &p)
{
    QuoteCustomer c;
    c.name = mstrCapitalize(p.name);
    mCapitalisedAddress(p.address, c.address, c.postcode, c.town, c.province);
    c.phone = p.phone;
    mCapitalisedAddress(p.deliveryAddress, c.destAddress, c.destPostcode, c.destTown, c.destProvince);
    c.priceListCode = p.priceListCode;
    c.vatNumber = p.vatNumber;
    mCapitalisedAddress(p.invoiceAddress, c.sendAddress, c.sendPostcode, c.sendTown, c.sendProvince);
    c.taxCode = p.taxCode;
    return c;
}

// Only the description is capitalised; the codes and due-date values are copied exactly as found.
QuotePayment quotePaymentOf(const FoundPaymentTerm &term)
{
    QuotePayment p;
    p.description = mstrCapitalize(term.description);
    p.paymentKind = term.dueDates.paymentType;
    p.dueDateKind = term.dueDates.dueDateType;
    p.dueDays = term.dueDates.dueDays;
    p.commercialYear = term.dueDates.commercialYear;
    p.fixedDay = term.dueDates.fixedDay;
    return p;
}
