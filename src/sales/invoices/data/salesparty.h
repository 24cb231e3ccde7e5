#pragma once
// The customer and the bank as the sales documents show them beside their
// codes.
#include <QString>

struct PostalAddress;

// The customer's block: name, street, "postcode  town  province", and the
// tax line ("P.IVA n - C.F. c", either alone, or empty), joined by CR LF;
// the texts as given.
QString partyBlockText(const QString &strName, const QString &strStreet, const QString &strPostcode,
                       const QString &strTown, const QString &strProvince, const QString &strVatNumber,
                       const QString &strTaxCode);
// The same block with name, street, town and province capitalised.
QString customerDescriptionText(const QString &strName, const QString &strStreet, const QString &strPostcode,
                                const QString &strTown, const QString &strProvince, const QString &strVatNumber,
                                const QString &strTaxCode);
// The bank as shown: its name (first letter raised) and " - Ag. " with the
// agency when it has one.
QString bankDescriptionText(const QString &strName, const QString &strAgency);
// A party's address as a sales document keeps it: street, town and province
// capitalised, the postcode as given.
void mCapitalisedAddress(const PostalAddress &address, QString &strStreet, QString &strPostcode, QString &strTown,
                         QString &strProvince);
