/*
 * Turns amounts between their two boxes and the stored text, and judges a party's address, name,
 * tax numbers and type without touching window or database.
 */
#include "masters/data/partyrules.h"

namespace {

bool blank(const QString &s) { return s.trimmed().isEmpty(); }

} // namespace

TypedAmount partyAmount(const QString &strWhole, const QString &strDecimals)
{
    TypedAmountRules rules;
    rules.blnTwoZerosWhenNoDecimals = true;
    rules.blnZeroIsEmpty = true;
    return readTypedAmount(strWhole, strDecimals, rules);
}

PartyAmountBoxes partyAmountBoxes(const QString &strStored)
{
    // Tested before the comma search, so a text of spaces gives an empty whole part.
    if (blank(strStored))
        return {QString(), QStringLiteral("00")};
    const qsizetype comma = strStored.indexOf(u',');
    if (comma < 0)
        return {strStored, QStringLiteral("00")};
    // Split at the first comma, which neither box keeps: "1500,50" gives "1500" and "50".
    return {strStored.left(comma), strStored.mid(comma + 1)};
}

AddressFill addressFill(const PartyAddress &address)
{
    int filled = 0;
    for (const QString *part : {&address.strIndirizzo, &address.strComune, &address.strProvincia, &address.strCap})
        if (!blank(*part))
            ++filled;
    // A part of only spaces counts as unfilled, so a street and town without province and cap make
    // 2 of 4: Partial.
    return filled == 0 ? AddressFill::Empty : filled == 4 ? AddressFill::Complete : AddressFill::Partial;
}

bool partyNameMissing(const PartyRecord &record) { return blank(record.strRagioneSociale); }

bool partyTaxIdsMissing(const PartyRecord &record)
{
    return blank(record.strPartitaIva) && blank(record.strCodiceFiscale);
}

QString partyType(const PartyTableSide &side, bool blnAlsoOtherSide)
{
    return blnAlsoOtherSide ? QStringLiteral("CLIFOR") : side.strOwnType;
}

bool partyOnBothSides(const QString &strTipo) { return strTipo.toUpper() == QLatin1String("CLIFOR"); }
