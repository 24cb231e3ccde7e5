/*
 * Turns the movement into one of three SELECTs, each giving the same six columns in the same
 * order, and runs it with the year and the party bound first.
 */
#include "accounting/data/openitemstore.h"

namespace {

// Builds SQL text from column names, not values. In SQL a NULL operand makes the whole || result
// NULL, so each part falls back to '': day 5, no month, year 2024 gives "5//2024".
QString dateOf(const char *day, const char *month, const char *year)
{
    return QStringLiteral("COALESCE(%1, '') || '/' || COALESCE(%2, '') || '/' || COALESCE(CAST(%3 AS TEXT), '')")
        .arg(QLatin1String(day), QLatin1String(month), QLatin1String(year));
}

} // namespace

bool readOpenItems(const DbConn &conn, int intYear, const QString &strMovement, const QString &strParty,
                   DbTexts &rows, DbError &err)
{
    const QString movement = strMovement.trimmed().toUpper();
    QString sql;
    QVariantList params{intYear, strParty.trimmed()};
    if (movement == u"VE") {
        const QString date = dateOf("A_FattGiorno", "A_FattMese", "N_FattAnno");
        // One arg call fills both %1 places, so the date repeats and the row keeps the purchase
        // layout.
        sql = QStringLiteral("SELECT I_NumFattura, %1, CAST(I_NumFattura AS TEXT), %1, A_FattCliente, A_FattTotale "
                             "FROM tb_fatture_main WHERE N_FattAnno = ? AND I_CodCliente = ? ORDER BY I_NumFattura")
                  .arg(date);
    } else if (movement == u"NC") {
        const QString date = dateOf("A_NotCrGiorno", "A_NotCrMese", "N_NotCrAnno");
        sql = QStringLiteral("SELECT I_NumNotaCredito, %1, CAST(I_NumNotaCredito AS TEXT), %1, A_NotCrCliente, "
                             "A_NotCrTotale FROM tb_notecredito_main WHERE N_NotCrAnno = ? AND I_CodCliente = ? "
                             "ORDER BY I_NumNotaCredito")
                  .arg(date);
    } else if (movement == u"AC" || movement == u"NF") {
        // The year filter is on registration: an invoice dated December 2023 but registered in
        // 2024 is listed under 2024.
        sql = QStringLiteral("SELECT I_NumProtocollo, %1, A_NumDocumento, %2, A_DocFornitore, A_DocTotale "
                             "FROM tb_documenti_acquisto WHERE N_DocAnnoReg = ? AND I_CodFornitore = ? "
                             "AND A_DocTipo = ? ORDER BY I_NumProtocollo")
                  .arg(dateOf("A_DocGiornoReg", "A_DocMeseReg", "N_DocAnnoReg"),
                       dateOf("A_DocGiorno", "A_DocMese", "A_DocAnno"));
        // Must stay third, matching the last placeholder.
        params << (movement == u"AC" ? QStringLiteral("FATT") : QStringLiteral("NOTA"));
    } else {
        // Leaves rows and err as the caller passed them.
        return false;
    }
    return dbQueryTexts(conn, sql, params, rows, err);
}
