#include "core/settingsrow.h"

#include "core/db.h"
#include "core/globals.h"

#include <QStringList>

namespace {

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

} // namespace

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
    if (err)
        vntRows.clear();
    return !err;
}

bool mblnWriteSettingsRow(const QVariantList &vntValues)
{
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
    if (count.isArray() && count.rowCount() > 0 && count.number(0, 0) != 0) {
        // The table holds at most one row: the update has no filter.
        QStringList sets;
        for (const QString &c : columns())
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE tb_impostazioni SET ") + sets.join(QStringLiteral(", "));
    } else {
        sql = QStringLiteral("INSERT INTO tb_impostazioni (") + columns().join(QStringLiteral(", "))
              + QStringLiteral(") VALUES (") + mstrPlaceholders(kSettingsColumnCount) + u')';
    }
    DbRows changed;
    mblnExecute(conn, sql, changed, false, err, true, vntValues);
    mCloseDb(conn);
    if (err)
        return false;

    gblnWithholding = vntValues.at(impAbilitaRitAcc).toInt() != 0;
    gstrWithholdingRate = vntValues.at(impAlRitAcc).toString();
    gblnPrintPricesDdt = vntValues.at(impStampaPrezziBolle).toInt() != 0;
    gblnPrintBold = vntValues.at(impStampaBold).toInt() != 0;
    return true;
}
