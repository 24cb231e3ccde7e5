#pragma once
// The empty data file: every table of the system, the reference rows that an
// empty file holds (the one login account, the kinds of payment and of due
// date, the classes of the chart of accounts, the deposits, the provinces,
// towns and postcodes), keyed with the data-file password.
#include <QString>

// Creates the file strPath (which must not exist) with the schema and the
// reference rows. On failure nothing is left behind and strError says why.
bool mblnCreateEmptyDataFile(const QString &strPath, const QString &strPassword, QString &strError);
