#pragma once
// The four LookupTags of a purchase document's description boxes (supplier,
// payment term, bank, VAT code), as the code lookups build them from the
// master files and as the load rebuilds them from a stored document, and
// what the save takes from them into the row. Items are counted from 0; a
// tag's text is a NulList (every item followed by the character of code 0).
#include "accounting/data/purchaserow.h"
#include "core/lookups.h"

#include <QString>
#include <QStringList>

struct PurchaseTags
{
    QStringList supplier;  // name, address, postcode, town, province, phone, VAT number (or tax code)
    QStringList payment;   // description, kind, due-date kind, days, commercial year, fixed day
    QStringList bank;      // description shown, ABI, CAB, account, CIN, country code, check digits
    QStringList vat;       // description, rate, out-of-scope flag "1"/"0", non-deductible share
};

// A tag's items as the NulList text of a description box's Tag, and back.
QString purchaseTagText(const QStringList &items);
QStringList purchaseTagItems(const QString &strTag);

// From the master files.
QStringList supplierTagOf(const FoundParty &p);
QStringList paymentTagOf(const FoundPaymentTerm &t);
QStringList bankTagOf(const FoundBank &b);
QStringList vatTagOf(const FoundVatCode &v);

// The supplier's box: name, address, "postcode  town  province" and
// "P.IVA/C.F. " with the VAT number (or tax code), joined by CR LF.
QString supplierBoxText(const QStringList &supplierTag);

// The tags a stored document gives back: its own texts, the payment's other
// items empty with "1" as commercial year, a rate "0" read as out of scope
// (empty rate and share).
PurchaseTags tagsOfStoredDocument(const PurchaseRow &row);

// The row's supplier, payment, bank and VAT code texts taken from the tags
// (an empty tag gives empty texts; an out-of-scope VAT code stores rate "0").
void putTagsInRow(const PurchaseTags &tags, PurchaseRow &row);
