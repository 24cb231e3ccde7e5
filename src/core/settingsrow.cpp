/*
 * Reads and writes tb_impostazioni along two paths that differ in who owns the connection.
 * readWorkingSettings and readLetterhead run on the caller's connection, hand a failure back in
 * err and fill their output only after a good read. mblnReadSettingsRow and mblnWriteSettingsRow
 * open and close a connection of their own and take their column list from columns(), whose order
 * ties each value to its position. A successful write also refreshes the globals that mirror the
 * row.
 */
#include "core/settingsrow.h"

#include "core/db.h"
#include "core/globals.h"

#include <QStringList>

namespace {

// The order must match SettingsColumn entry for entry, because mblnWriteSettingsRow picks values
// by that enum: A_ImpCodFisc stands at index 18 here and impCodFisc is 18 there. A column added in
// one place only would make the names and the placeholder count disagree.
const QStringList &columns()
{
    static const QStringList names = {
        QStringLiteral("A_ImpRagSoc"),          QStringLiteral("A_ImpIndirizzo"),
        QStringLiteral("A_ImpComune"),          QStringLiteral("A_ImpProvincia"),
        QStringLiteral("A_ImpCap"),             QStringLiteral("A_ImpPIva"),
        QStringLiteral("A_ImpTelefono"),        QStringLiteral("A_ImpFax"),
        QStringLiteral("A_ImpNote"),            QStringLiteral("A_ImpLogo"),
        QStringLiteral("B_ImpAddDati"),         QStringLiteral("B_ImpAddLogo"),
        QStringLiteral("A_ImpAltezzaInt"),      QStringLiteral("B_ImpAbilitaRitAcc"),
        QStringLiteral("A_ImpAlRitAcc"),        QStringLiteral("N_ImpIntestFontSize"),
        QStringLiteral("N_ImpIntestFontColor"), QStringLiteral("B_ImpStampaPrezziBolle"),
        QStringLiteral("A_ImpCodFisc"),         QStringLiteral("B_ImpStampaBold"),
    };
    return names;
}

// Callers test this before converting, since toInt() would turn a missing value into a plain 0 and
// hide the default.
bool isUnset(const QVariant &v) { return mblnIsNull(v) || mblnIsEmpty(v); }

// A yes/no column: a number other than 0, or any text that is not a number
// and not blank.
bool flagOf(const QVariant &v)
{
    if (isUnset(v))
        return false;
    bool ok = false;
    // So 1 and -1 are on, "0" is off, a text such as "x" is on, and a text of blanks is off.
    const double d = v.toDouble(&ok);
    return ok ? d != 0 : !v.toString().trimmed().isEmpty();
}

} // namespace

bool readWorkingSettings(const DbConn &conn, WorkingSettings &settings, DbError &err)
{
    DbRows rows;
    dbQuery(conn,
            QStringLiteral("SELECT N_ImpDecimaliMoneta, N_ImpDecimaliQuantita, B_ImpAbilitaRitAcc, "
                           "A_ImpAlRitAcc, B_ImpStampaPrezziBolle, B_ImpStampaBold "
                           "FROM tb_impostazioni LIMIT 1"),
            {}, rows, err);
    if (err.failed())
        return false;

    const bool hasRow = rows.isArray() && rows.rowCount() > 0;
    // A missing row reads as Null in every column, so the same defaults below serve both an empty
    // table and an unset column.
    auto cell = [&](int col) { return hasRow ? rows.at(col, 0) : vntNull(); };
    const QVariant money = cell(0), qty = cell(1), withholding = cell(2), rate = cell(3),
                   pricesDdt = cell(4), bold = cell(5);
    WorkingSettings out;
    out.decimalsMoney = isUnset(money) ? 2 : money.toInt();
    out.decimalsQuantity = isUnset(qty) ? 2 : qty.toInt();
    out.withholding = !isUnset(withholding) && withholding.toInt() != 0;
    const QString strRate = mstrText(rate);
    bool onlyZeros = true;
    // Any character other than 0 and the comma keeps the stored rate: "4,00" stays, while "0,00"
    // and an empty text both become "20,00".
    for (QChar c : strRate)
        if (c != u'0' && c != u',')
            onlyZeros = false;
    out.withholdingRate = onlyZeros ? QStringLiteral("20,00") : strRate;
    out.printPricesOnDeliveryNotes = isUnset(pricesDdt) || pricesDdt.toInt() != 0;
    // The one default that depends on the row itself: an unset column means bold, no row at all
    // means not bold. The line above needs no such test, as it is on in both cases.
    out.printBold = hasRow ? (isUnset(bold) || bold.toInt() != 0) : false;
    settings = out;
    return true;
}

LetterheadRead readLetterhead(const DbConn &conn, Letterhead &letterhead, DbError &err)
{
    DbRows rows;
    // The joined column is NULL when any of its parts is.
    const bool found = dbQuery(
        conn,
        QStringLiteral("SELECT A_ImpRagSoc, A_ImpIndirizzo, A_ImpCap || '   ' || A_ImpComune || '   ' || "
                       "A_ImpProvincia, A_ImpPIva, A_ImpCodFisc, A_ImpTelefono, A_ImpFax, A_ImpNote, "
                       "A_ImpLogo, B_ImpAddDati, B_ImpAddLogo, A_ImpAltezzaInt, N_ImpIntestFontSize, "
                       "N_ImpIntestFontColor FROM tb_impostazioni LIMIT 1"),
        {}, rows, err);
    // Tested before found, so that a failed statement is never reported as NoRow.
    if (err.failed())
        return LetterheadRead::Failed;
    if (!found)
        return LetterheadRead::NoRow;

    Letterhead out;
    out.companyName = rows.text(0, 0);
    out.address = rows.text(1, 0);
    out.capTownProvince = rows.text(2, 0);
    out.vatNumber = rows.text(3, 0);
    out.taxCode = rows.text(4, 0);
    out.phone = rows.text(5, 0);
    out.fax = rows.text(6, 0);
    out.notes = rows.text(7, 0);
    out.logoFile = rows.text(8, 0);
    out.addCompanyData = flagOf(rows.at(9, 0));
    out.addLogo = flagOf(rows.at(10, 0));
    out.storedHeight = rows.text(11, 0);
    const QVariant size = rows.at(12, 0), colour = rows.at(13, 0);
    // An unset size or colour leaves the optional empty, which keeps "not set" apart from a stored
    // 0 (for the colour, 0 is black).
    if (!isUnset(size))
        out.fontSize = size.toDouble();
    if (!isUnset(colour))
        out.fontColor = colour.toLongLong();
    letterhead = out;
    return LetterheadRead::Found;
}

bool mblnReadSettingsRow(DbRows &vntRows)
{
    vntRows.clear();
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    bool err = false;
    mblnExecute(conn,
                QStringLiteral("SELECT ") + columns().join(QStringLiteral(", "))
                    + QStringLiteral(" FROM tb_impostazioni"),
                vntRows, true, err, true);
    mCloseDb(conn);
    // After a failure the caller gets no rows, never a partial result.
    if (err)
        vntRows.clear();
    return !err;
}

bool mblnWriteSettingsRow(const QVariantList &vntValues)
{
    // The values are bound by position to the names of columns(), so a list of another length is
    // refused before a connection is opened.
    if (vntValues.size() != kSettingsColumnCount)
        return false;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;

    bool err = false;
    DbRows count;
    mblnExecute(conn, QStringLiteral("SELECT COUNT(*) FROM tb_impostazioni"), count, true, err, true);
    if (err) {
        mCloseDb(conn);
        return false;
    }
    QString sql;
    // The count decides between the two statements; both name the columns in the same order, so
    // the same value list fits either.
    if (count.isArray() && count.rowCount() > 0 && count.number(0, 0) != 0) {
        // The table holds at most one row: the update has no filter.
        QStringList sets;
        for (const QString &c : columns())
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE tb_impostazioni SET ") + sets.join(QStringLiteral(", "));
    } else {
        // The two decimals columns are not named, so a new row takes the table's own defaults for
        // them.
        sql = QStringLiteral("INSERT INTO tb_impostazioni (") + columns().join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + mstrPlaceholders(kSettingsColumnCount) + u')';
    }
    DbRows changed;
    mblnExecute(conn, sql, changed, false, err, true, vntValues);
    mCloseDb(conn);
    if (err)
        return false;

    // Reached only once the write has succeeded, so the globals never run ahead of the stored row.
    gblnWithholding = vntValues.at(impAbilitaRitAcc).toInt() != 0;
    gstrWithholdingRate = vntValues.at(impAlRitAcc).toString();
    gblnPrintPricesDdt = vntValues.at(impStampaPrezziBolle).toInt() != 0;
    gblnPrintBold = vntValues.at(impStampaBold).toInt() != 0;
    return true;
}
