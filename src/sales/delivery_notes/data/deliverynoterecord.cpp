/*
 * Builds the customer's record of a delivery note from three sources. A quote and a stored header
 * are first copied into a FoundParty and then pass through fromParty, so the capitalising rules
 * stand in one place. A new field of the record therefore has to be filled in fromParty and in
 * both copies.
 */
#include "sales/delivery_notes/data/deliverynoterecord.h"

#include "core/amounts.h"
#include "sales/invoices/data/salesparty.h"

DdtCustomer DdtCustomer::fromParty(const FoundParty &p)
{
    DdtCustomer c;
    c.id = p.id;
    c.name = mstrCapitalize(p.name);
    // Splits the address into the four fields passed after it; the delivery address below takes
    // the same path.
    mCapitalisedAddress(p.address, c.address, c.postcode, c.town, c.province);
    c.phone = p.phone;
    mCapitalisedAddress(p.deliveryAddress, c.deliveryAddress, c.deliveryPostcode, c.deliveryTown, c.deliveryProvince);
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
    // The order is address, postcode, town, province. All four are texts, so the compiler would
    // not notice two of them swapped.
    p.address = {h.customerAddress, h.customerPostcode, h.customerTown, h.customerProvince};
    p.phone = h.customerPhone;
    p.deliveryAddress = {h.deliveryAddress, h.deliveryPostcode, h.deliveryTown, h.deliveryProvince};
    p.vatNumber = h.customerVatNumber;
    p.priceListCode = h.priceListCode;
    p.taxCode = h.customerTaxCode;
    DdtCustomer c = fromParty(p);
    // The delivery address is not shown: it goes back as the note stored
    // it (a destination's address is stored as its master holds it).
    c.deliveryAddress = h.deliveryAddress;
    c.deliveryTown = h.deliveryTown;
    c.deliveryProvince = h.deliveryProvince;
    return c;
}

QString DdtCustomer::description() const
{
    // Works on the record's own fields, so the text shows the capitalised forms. Phone, delivery
    // address and price list code are left out.
    return partyBlockText(name, address, postcode, town, province, vatNumber, taxCode);
}
