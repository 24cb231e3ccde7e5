#pragma once
// Typing a party into the customer or supplier entry window.
#include "../ui/windowdriver.h"

// Name, main address and VAT number on the first tab.
inline void mTypePartyMain(QWidget *w, const QString &strName,
                           const QString &strPIva = QStringLiteral("01234567890"))
{
    mType(w, "txtAnaRagSoc", strName);
    mType(w, "txtAnaIndirizzo", QStringLiteral("via Roma 1"));
    mType(w, "txtAnaComune", QStringLiteral("milano"));
    mType(w, "txtAnaProvincia", QStringLiteral("MI"));
    mType(w, "txtAnaCap", QStringLiteral("20100"));
    mType(w, "txtAnaPIva", strPIva);
}
