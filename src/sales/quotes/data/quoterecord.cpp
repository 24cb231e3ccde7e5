#include "sales/quotes/data/quoterecord.h"

#include "core/amounts.h"
#include "sales/invoices/data/invoicetotals.h"
#include "sales/invoices/data/salesparty.h"

QStringList quoteVatModeItems()
{
    return {QString(), QStringLiteral("Esclusa"), QStringLiteral("Inclusa"), QStringLiteral("F.C.")};
}

QuoteTotal computeQuoteTotal(const QList<QuoteRow> &rows, int intDecMoney)
{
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

QuoteCustomer quoteCustomerOf(const FoundParty &p)
{
    QuoteCustomer c;
    c.name = mstrCapitalize(p.name);
    c.address = mstrCapitalize(p.address.street);
    c.postcode = p.address.postCode;
    c.town = mstrCapitalize(p.address.town);
    c.province = mstrCapitalize(p.address.province);
    c.phone = p.phone;
    c.destAddress = mstrCapitalize(p.deliveryAddress.street);
    c.destPostcode = p.deliveryAddress.postCode;
    c.destTown = mstrCapitalize(p.deliveryAddress.town);
    c.destProvince = mstrCapitalize(p.deliveryAddress.province);
    c.priceListCode = p.priceListCode;
    c.vatNumber = p.vatNumber;
    c.sendAddress = mstrCapitalize(p.invoiceAddress.street);
    c.sendPostcode = p.invoiceAddress.postCode;
    c.sendTown = mstrCapitalize(p.invoiceAddress.town);
    c.sendProvince = mstrCapitalize(p.invoiceAddress.province);
    c.taxCode = p.taxCode;
    return c;
}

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
