/*
 * Defines the process-wide values with their starting contents. The data file's path is built anew
 * at each call, so it follows a changed gstrDbFolder.
 */
#include "core/globals.h"

#include <QDir>

QString gstrDbPassword;
QString gstrRegKey;
QString gstrTitleSuffix = QStringLiteral("MERVO");
QString gstrDbFolder;
QString gstrHelpFile;

int gintFiscalYear = 0;
int gintDecMoney = 2;
int gintDecQty = 2;
bool gblnWithholding = false;
QString gstrWithholdingRate;
bool gblnPrintPricesDdt = false;
bool gblnPrintBold = false;

QString mstrAppTitle() { return QStringLiteral("MERVO"); }

QString mstrDbFilePath()
{
    return QDir(gstrDbFolder).filePath(QString::fromLatin1(kDbFileName));
}
