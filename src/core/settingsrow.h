#pragma once
// The company settings row: the single row of tb_impostazioni, read and
// written by the settings window. The login reads its own six columns of the
// row when the user enters.
#include "core/variant.h"

#include <QString>
#include <QVariantList>

// Columns of the settings window, in the order in which every statement of
// the window names them (the two decimals columns are never written).
enum SettingsColumn : int {
    impRagSoc,
    impIndirizzo,
    impComune,
    impProvincia,
    impCap,
    impPIva,
    impTelefono,
    impFax,
    impNote,
    impLogo,
    impAddDati,
    impAddLogo,
    impAltezzaInt,
    impAbilitaRitAcc,
    impAlRitAcc,
    impIntestFontSize,
    impIntestFontColor,
    impStampaPrezziBolle,
    impCodFisc,
    impStampaBold,
    kSettingsColumnCount
};

// Letterhead height bounds, in twips.
inline constexpr int kLetterheadMinHeight = 1520;
inline constexpr int kLetterheadMaxHeight = 2550;

// Reads the settings columns from tb_impostazioni (no filter; the caller
// uses the first row). True when the read ran (vntRows Empty when the table
// has no row); false when the connection or the statement failed, which the
// database routines have shown.
bool mblnReadSettingsRow(DbRows &vntRows);

// Writes the row (kSettingsColumnCount values in column order): an update of
// every row when the table holds one, an insert otherwise; then sets the
// shared settings that follow the row at once (withholding switch and rate,
// prices on delivery notes, bold print). False when the connection, the
// count or the write failed (shown by the database routines); the row and
// the shared settings are then unchanged.
bool mblnWriteSettingsRow(const QVariantList &vntValues);
