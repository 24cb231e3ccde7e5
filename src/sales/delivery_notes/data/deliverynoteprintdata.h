#pragma once
// The data of the printed delivery note: the command Bolla_Dati of the data
// environment (the note's header with its joined date, places and pick-up
// date) and its rows in entry order.
//
// The joined columns are built with the database's text join, so a part
// that holds nothing (NULL) makes the whole column NULL, while empty parts
// stay: empty pick-up day, month and year give "//".
#include "core/db.h"
#include "sales/invoices/data/salesprintread.h"

#include <QString>

class DataEnvironment;

inline const QString kDdtDataCommand = QStringLiteral("Bolla_Dati");

// Columns of the header row.
enum DdtPrintCol {
    dpNumber = 0, dpDate, dpReason, dpCustomer, dpAddress, dpCapTownProvince, dpVatNumber, dpDeliveryAddress,
    dpDeliveryCapTownProvince, dpPayment, dpShipment, dpFreight, dpNotes, dpCarrier, dpGoodsAppearance,
    dpPickupDate, dpWeight, dpPackages, dpPrintPrices, dpTaxCode, dpTransportStartDate, dpTransportStartTime
};
// Columns of a row.
enum DdtPrintRowCol { drNumber = 0, drCode, drDescription, drUnit, drQuantity, drPackages, drPrice, drAmount,
                      drDiscount, drId };

// The largest number the command takes (a 32-bit parameter).
inline constexpr qint64 kLargestDdtNumber = 2147483647;

QString mstrDdtDataStatement();
void mRegisterDdtPrintCommands(DataEnvironment &de);

struct DdtPrintData
{
    DbRows header;  // one row
    DbRows rows;    // in I_CodDescBolla order; Empty without rows
};

// Reads note lngNumber of intYear on the data environment's open
// connection: NotFound when there is no such note (or the number does not
// fit the command), Failed (err) when the command or the rows failed.
DocumentPrintRead readDdtPrintData(DataEnvironment &de, qint64 lngNumber, int intYear, DdtPrintData &data,
                                   DbError &err);
