#pragma once
// The rules of a party that need no window: the form in which its amounts
// are stored, how far an address group is filled, and the type a save
// writes. The entry window makes its checks through them, in its own order
// and with its own messages.
#include "core/typedamount.h"
#include "masters/data/partyrecord.h"

#include <QString>

// A party amount (credit limit "Fido", commission "Provvigione") as it is
// stored, from its whole part and decimals boxes: the whole part in plain
// digits without leading zeros, "," and the decimals as typed, or ",00" when
// no decimals were typed; "0" before typed decimals without a whole part; the
// empty text for zero or for two empty boxes. A box that is not digits only
// gives the empty text and its fault (Whole or Decimals).
TypedAmount partyAmount(const QString &strWhole, const QString &strDecimals);

// The whole part and the decimals boxes of a stored party amount: "" and
// "00" for the empty text, "00" decimals when it has no ",".
struct PartyAmountBoxes
{
    QString strWhole;
    QString strDecimals;
};
PartyAmountBoxes partyAmountBoxes(const QString &strStored);

// How far an address group is filled, each part trimmed: a save takes an
// empty destination or documents group from the main address and refuses a
// partly filled one; the main address must be complete.
enum class AddressFill { Empty, Partial, Complete };
AddressFill addressFill(const PartyAddress &address);

// The name is blank.
bool partyNameMissing(const PartyRecord &record);
// Neither a VAT number nor a tax code (both blank): the save asks first.
bool partyTaxIdsMissing(const PartyRecord &record);

// The type a save writes: "CLIFOR" when the party is also on the other
// side, else the side's own ("CLI" or "FOR").
QString partyType(const PartyTableSide &side, bool blnAlsoOtherSide);
// A stored type that puts the party on both sides ("CLIFOR", any case).
bool partyOnBothSides(const QString &strTipo);
