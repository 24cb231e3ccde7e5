#include "sales/delivery_notes/data/deliverynoterecord.h"

#include "core/amounts.h"

DdtCustomer DdtCustomer::fromParty(const FoundParty &p)
{
    DdtCustomer c;
    c.id = p.id;
    c.name = mstrCapitalize(p.name);
    c.address = mstrCapitalize(p.address.street);
    c.postcode = p.address.postCode;
    c.town = mstrCapitalize(p.address.town);
    c.province = mstrCapitalize(p.address.province);
    c.phone = p.phone;
    c.deliveryAddress = mstrCapitalize(p.deliveryAddress.street);
    c.deliveryPostcode = p.deliveryAddress.postCode;
    c.deliveryTown = mstrCapitalize(p.deliveryAddress.town);
    c.deliveryProvince = mstrCapitalize(p.deliveryAddress.province);
    c.vatNumber = p.vatNumber;
    c.priceListCode = p.priceListCode;
    c.taxCode = p.taxCode;
    return c;
}

DdtCustomer DdtCustomer::fromQuote(const FoundQuote &q)
{
    FoundParty p;
    p.id = q.customerId;
    p.name = q.customerName;
    p.address = q.address;
    p.phone = q.phone;
    p.deliveryAddress = q.deliveryAddress;
    p.vatNumber = q.vatNumber;
    p.priceListCode = q.priceListCode;
    p.taxCode = q.customerTaxCode;
    return fromParty(p);
}

DdtCustomer DdtCustomer::fromHeader(const DeliveryNoteHeader &h)
{
    FoundParty p;
    p.id = h.customerId;
    p.name = h.customerName;
    p.address = {h.customerAddress, h.customerPostcode, h.customerTown, h.customerProvince};
    p.phone = h.customerPhone;
    p.deliveryAddress = {h.deliveryAddress, h.deliveryPostcode, h.deliveryTown, h.deliveryProvince};
    p.vatNumber = h.customerVatNumber;
    p.priceListCode = h.priceListCode;
    p.taxCode = h.customerTaxCode;
    return fromParty(p);
}

QString DdtCustomer::description() const
{
    QString strTaxes;
    const bool blnVat = !vatNumber.trimmed().isEmpty();
    const bool blnTax = !taxCode.trimmed().isEmpty();
    if (blnVat)
        strTaxes = QStringLiteral("P.IVA ") + vatNumber;
    if (blnVat && blnTax)
        strTaxes += QStringLiteral(" - ");
    if (blnTax)
        strTaxes += QStringLiteral("C.F. ") + taxCode;
    return name + QStringLiteral("\r\n") + address + QStringLiteral("\r\n") + postcode + QStringLiteral("  ") + town
           + QStringLiteral("  ") + province + QStringLiteral("\r\n") + strTaxes;
}
