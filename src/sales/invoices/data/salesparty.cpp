/*
 * Builds the display texts of a customer and a bank, and the capitalised parts of an address.
 * customerDescriptionText only capitalises its parts and hands them to partyBlockText, which alone
 * decides the layout of the block. No state is kept, so each result depends only on the arguments.
 */
#include "sales/invoices/data/salesparty.h"

#include "core/amounts.h"
#include "core/lookups.h"

QString partyBlockText(const QString &strName, const QString &strStreet, const QString &strPostcode,
                       const QString &strTown, const QString &strProvince, const QString &strVatNumber,
                       const QString &strTaxCode)
{
    QString strTaxes;
    const bool blnVat = !strVatNumber.trimmed().isEmpty();
    const bool blnTax = !strTaxCode.trimmed().isEmpty();
    if (blnVat)
        strTaxes = QStringLiteral("P.IVA ") + strVatNumber;
    // The dash needs both codes, so a lone one stands without it: "P.IVA 1 - C.F. A", "P.IVA 1" or
    // "C.F. A".
    if (blnVat && blnTax)
        strTaxes += QStringLiteral(" - ");
    if (blnTax)
        strTaxes += QStringLiteral("C.F. ") + strTaxCode;
    const QString crlf = QStringLiteral("\r\n");
    // Empty parts keep their separators: with both tax codes blank the block still ends in CR LF.
    return strName + crlf + strStreet + crlf + strPostcode + QStringLiteral("  ") + strTown + QStringLiteral("  ")
           + strProvince + crlf + strTaxes;
}

QString customerDescriptionText(const QString &strName, const QString &strStreet, const QString &strPostcode,
                                const QString &strTown, const QString &strProvince, const QString &strVatNumber,
                                const QString &strTaxCode)
{
    return partyBlockText(mstrCapitalize(strName), mstrCapitalize(strStreet), strPostcode, mstrCapitalize(strTown),
                          mstrCapitalize(strProvince), strVatNumber, strTaxCode);
}

QString bankDescriptionText(const QString &strName, const QString &strAgency)
{
    QString s = mstrCapitalize(strName);
    // An agency of blanks alone counts as none; otherwise it is added untrimmed.
    if (!strAgency.trimmed().isEmpty())
        s += QStringLiteral(" - Ag. ") + strAgency;
    return s;
}

void mCapitalisedAddress(const PostalAddress &address, QString &strStreet, QString &strPostcode, QString &strTown,
                         QString &strProvince)
{
    strStreet = mstrCapitalize(address.street);
    strPostcode = address.postCode;
    strTown = mstrCapitalize(address.town);
    strProvince = mstrCapitalize(address.province);
}
