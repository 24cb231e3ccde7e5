/*
 * Copies the session values between the globals, which remain the only lasting store, and a single
 * SessionValues record.
 */
#include "core/session.h"

#include "core/globals.h"

const SessionValues &currentSession()
{
    // Shared by every caller: a kept reference changes at the next call, so copy the record to
    // compare old with new.
    static SessionValues values;
    values.intFiscalYear = gintFiscalYear;
    values.intDecMoney = gintDecMoney;
    values.intDecQty = gintDecQty;
    values.blnWithholding = gblnWithholding;
    values.strWithholdingRate = gstrWithholdingRate;
    return values;
}

void setCurrentSession(const SessionValues &values)
{
    gintFiscalYear = values.intFiscalYear;
    gintDecMoney = values.intDecMoney;
    gintDecQty = values.intDecQty;
    gblnWithholding = values.blnWithholding;
    gstrWithholdingRate = values.strWithholdingRate;
}
