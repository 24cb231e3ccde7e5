#pragma once
// The values of the working session: the working year chosen at login, the
// decimals of money and quantities and the withholding defaults read from the
// settings. Rules take them as parameters; windows pass currentSession().
//
// They are the process-wide values of core/globals.h seen as one record:
// currentSession() reads the globals as they stand, so what the login and the
// settings window write there is seen at once, and setCurrentSession() writes
// them, so code that still reads the globals sees the same values.
#include <QString>

struct SessionValues
{
    int intFiscalYear = 0;          // working year
    int intDecMoney = 2;            // decimals of money amounts
    int intDecQty = 2;              // decimals of quantities
    bool blnWithholding = false;    // withholding tax enabled
    QString strWithholdingRate;     // its rate as an amount text ("20,00")

    bool operator==(const SessionValues &) const = default;
};

// The values in force. The reference stays valid; its contents are refreshed
// at each call.
const SessionValues &currentSession();
void setCurrentSession(const SessionValues &values);
