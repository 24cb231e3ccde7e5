/*
 * Carries the description texts between three shapes: the records found in the master files, lists
 * of texts known by position, and the fields of a PurchaseRow. Each list has a fixed item order
 * that supplierBoxText and putTagsInRow read back by number, so an item added or moved in a
 * builder has to move in those readers and in tagsOfStoredDocument too.
 */
#include "purchases/data/purchasetags.h"

#include "core/amounts.h"

namespace {

const QChar kNul(u'\0');

// QStringList::value gives an empty text for an index past the end, so a short or empty tag reads
// as blanks where at() would assert.
QString itemOf(const QStringList &items, int i) { return items.value(i); }

} // namespace

QString purchaseTagText(const QStringList &items)
{
    QString s;
    for (const QString &item : items)
        s += item + kNul;
    return s;
}

QStringList purchaseTagItems(const QString &strTag) { return mlstSplit(strTag, kNul); }

QStringList supplierTagOf(const FoundParty &p)
{
    // The last item falls back to the tax code when the VAT number is blank or only spaces;
    // putTagsInRow then stores it in the row's vatNumber.
    return {mstrCapitalize(p.name),
            mstrCapitalize(p.address.street),
            p.address.postCode,
            mstrCapitalize(p.address.town),
            mstrCapitalize(p.address.province),
            p.phone,
            p.vatNumber.trimmed().isEmpty() ? p.taxCode : p.vatNumber};
}

QStringList paymentTagOf(const FoundPaymentTerm &t)
{
    return {mstrCapitalize(t.description), t.dueDates.paymentType, t.dueDates.dueDateType, t.dueDates.dueDays,
            QString::number(t.dueDates.commercialYear), t.dueDates.fixedDay};
}

QStringList bankTagOf(const FoundBank &b)
{
    QString strShown = mstrCapitalize(b.name);
    if (!b.branch.trimmed().isEmpty())
        strShown += QStringLiteral(" - Ag. ") + b.branch;
    return {strShown, b.abi, b.cab, b.accountNumber, b.cin, b.countryCode, b.checkDigits};
}

QStringList vatTagOf(const FoundVatCode &v)
{
    // The rate is kept even when the flag is "1"; putTagsInRow lets the flag win. Only the exact
    // text "0" blanks the share.
    return {mstrCapitalize(v.description), v.rate, v.outOfScope ? QStringLiteral("1") : QStringLiteral("0"),
            v.nonDeductible == u"0" ? QString() : v.nonDeductible};
}

QString supplierBoxText(const QStringList &t)
{
    const QString crlf = QStringLiteral("\r\n");
    return itemOf(t, 0) + crlf + itemOf(t, 1) + crlf + itemOf(t, 2) + QStringLiteral("  ") + itemOf(t, 3)
           + QStringLiteral("  ") + itemOf(t, 4) + crlf + QStringLiteral("P.IVA/C.F. ") + itemOf(t, 6);
}

PurchaseTags tagsOfStoredDocument(const PurchaseRow &r)
{
    const PurchaseSupplier &s = r.supplier;
    PurchaseTags t;
    t.supplier = {mstrCapitalize(s.name), mstrCapitalize(s.street), s.postCode, mstrCapitalize(s.town),
                  mstrCapitalize(s.province), s.phone, s.vatNumber};
    // Without a payment code the tag stays an empty list.
    if (!r.paymentCode.isEmpty())
        t.payment = {mstrCapitalize(r.paymentDescription), QString(), QString(), QString(), QStringLiteral("1"),
                     QString()};
    t.bank = {mstrCapitalize(r.bank), r.abi, r.cab, r.account, r.cin, r.countryCode, r.checkDigits};
    const bool blnOutOfScope = r.vatRate == u"0";
    t.vat = {mstrCapitalize(r.vatDescription), blnOutOfScope ? QString() : r.vatRate,
             blnOutOfScope ? QStringLiteral("1") : QStringLiteral("0"), blnOutOfScope ? QString() : r.vatShare};
    return t;
}

void putTagsInRow(const PurchaseTags &t, PurchaseRow &r)
{
    PurchaseSupplier &s = r.supplier;
    s.name = itemOf(t.supplier, 0);
    s.street = itemOf(t.supplier, 1);
    s.postCode = itemOf(t.supplier, 2);
    s.town = itemOf(t.supplier, 3);
    s.province = itemOf(t.supplier, 4);
    s.phone = itemOf(t.supplier, 5);
    s.vatNumber = itemOf(t.supplier, 6);
    r.paymentDescription = itemOf(t.payment, 0);
    r.bank = itemOf(t.bank, 0);
    r.abi = itemOf(t.bank, 1);
    r.cab = itemOf(t.bank, 2);
    r.account = itemOf(t.bank, 3);
    r.cin = itemOf(t.bank, 4);
    r.countryCode = itemOf(t.bank, 5);
    r.checkDigits = itemOf(t.bank, 6);
    r.vatDescription = itemOf(t.vat, 0);
    // A tag with rate "22" and flag "1" stores "0", which tagsOfStoredDocument turns back into
    // flag "1" with an empty rate.
    r.vatRate = itemOf(t.vat, 2) == u"1" ? QStringLiteral("0") : itemOf(t.vat, 1);
    r.vatShare = itemOf(t.vat, 3);
}
