#include "sales/quotes/data/quoterecord.h"

#include "core/amounts.h"
#include "sales/invoices/data/invoicetotals.h"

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
    QString strTaxes;
    const bool blnVat = !c.vatNumber.trimmed().isEmpty();
    const bool blnTax = !c.taxCode.trimmed().isEmpty();
    if (blnVat)
        strTaxes = QStringLiteral("P.IVA ") + c.vatNumber;
    if (blnVat && blnTax)
        strTaxes += QStringLiteral(" - ");
    if (blnTax)
        strTaxes += QStringLiteral("C.F. ") + c.taxCode;
    const QString crlf = QStringLiteral("\r\n");
    return c.name + crlf + c.address + crlf + c.postcode + QStringLiteral("  ") + c.town + QStringLiteral("  ")
           + c.province + crlf + strTaxes;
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
