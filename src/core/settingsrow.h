#pragma once
// The company settings row: the single row of tb_impostazioni, read and
// written by the settings window. The login reads its own six columns of the
// row when the user enters (readWorkingSettings), the document previews the
// letterhead columns (readLetterhead); both read silently, on the caller's
// connection, and leave the showing of a failure to the caller.
#include "core/db.h"
#include "core/variant.h"

#include <QString>
#include <QVariantList>

#include <optional>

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

// The settings the login takes from the row, with the values that stand in
// for a missing row or a column without a value.
struct WorkingSettings
{
    int decimalsMoney = 2;
    int decimalsQuantity = 2;
    bool withholding = false;
    // "20,00" when the stored rate has no digit other than 0.
    QString withholdingRate = QStringLiteral("20,00");
    bool printPricesOnDeliveryNotes = true;
    // On when the row leaves it without a value, off when there is no row.
    bool printBold = false;
};

// Reads the working settings from the first row of tb_impostazioni (the
// defaults above when there is none). False when the statement failed (err
// says why; settings untouched).
bool readWorkingSettings(const DbConn &conn, WorkingSettings &settings, DbError &err);

// The company letterhead that begins every document page.
struct Letterhead
{
    QString companyName;
    QString address;
    // "cap   town   province", empty when any of the three has no value.
    QString capTownProvince;
    QString vatNumber;
    QString taxCode;
    QString phone;
    QString fax;
    QString notes;
    QString logoFile;
    bool addCompanyData = false;
    bool addLogo = false;
    // The band height as stored (text, in twips), empty when not set.
    QString storedHeight;
    // Point size of the company lines; none when not set.
    std::optional<double> fontSize;
    // Colour of the company lines (red in the low byte); none when not set.
    std::optional<qint64> fontColor;
};

enum class LetterheadRead { Found, NoRow, Failed };

// Reads the letterhead from the first row of tb_impostazioni on the caller's
// connection. Failed fills err.
LetterheadRead readLetterhead(const DbConn &conn, Letterhead &letterhead, DbError &err);
