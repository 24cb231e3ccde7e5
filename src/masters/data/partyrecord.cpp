/*
 * Holds the two fixed descriptions of tb_clienti, customers and suppliers, and picks one from a
 * flag or an enumCliFor value.
 */
#include "masters/data/partyrecord.h"

const PartyTableSide &PartyTableSide::customers()
{
    // Built on the first call and kept until the program ends, so a PartyStore can hold it by
    // reference.
    static const PartyTableSide s{true, kCliForCustomers, QStringLiteral("CLI"), QStringLiteral("FOR"),
                                  QStringLiteral("C"), QStringLiteral("A_CodConto")};
    return s;
}

const PartyTableSide &PartyTableSide::suppliers()
{
    static const PartyTableSide s{false, kCliForSuppliers, QStringLiteral("FOR"), QStringLiteral("CLI"),
                                  QStringLiteral("F"), QStringLiteral("A_CodContoFor")};
    return s;
}

const PartyTableSide &PartyTableSide::of(bool blnCustomer)
{
    return blnCustomer ? customers() : suppliers();
}

const PartyTableSide &PartyTableSide::ofCliFor(int enumCliFor)
{
    return of(enumCliFor == kCliForCustomers);
}
