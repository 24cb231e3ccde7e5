#pragma once
// Process-wide values of the application. They are set by the entry routine,
// the login and the settings window and read everywhere else.
#include <QString>

extern QString gstrDbPassword;   // data-file password; never shown, printed or logged
extern QString gstrRegKey;       // "Software\Norvane\MERVO\<major>.<minor>\"
extern QString gstrTitleSuffix;  // application title printed by the previews
extern QString gstrDbFolder;     // data folder, never ending with a separator
extern QString gstrHelpFile;     // application folder + "\MERVO.chm"

extern int gintFiscalYear;       // working year chosen at login
extern int gintDecMoney;         // decimals of money amounts
extern int gintDecQty;           // decimals of quantities
extern bool gblnWithholding;
extern QString gstrWithholdingRate;
extern bool gblnPrintPricesDdt;
extern bool gblnPrintBold;

// The application title used as caption of every message box.
QString mstrAppTitle();

// Name of the data file inside the data folder.
inline constexpr const char *kDbFileName = "MERVO.MDB";

// Full path of the data file of the current data folder.
QString mstrDbFilePath();
