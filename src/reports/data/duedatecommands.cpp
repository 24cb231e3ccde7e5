/*
 * Builds the SQL behind the due-date reports, for sales or purchases according to one flag, and
 * registers a command for each. The design statement registered under the command's name and the
 * filtered statement built per run share their column names and order. A column changed in one
 * must therefore change in the other, and the total relies on the amount's position.
 */
#include "reports/data/duedatecommands.h"

#include "core/amounts.h"
#include "core/dataenv.h"
#include "core/sharedroutines.h"

namespace {

// The columns of each command; s is the due-date table, p the registration
// (purchases only).
const char *const kSalesColumns =
    "s.I_CodScadenza AS I_CodScadenza, "
    "s.A_ScaGiorno || '/' || s.A_ScaMese || '/' || s.N_ScaAnno AS A_ScaData, "
    "s.A_ScaCliente AS A_ScaCliFor, "
    "s.I_NumFattura || '/' || s.N_FattAnno AS A_ScaDocumento, "
    "s.A_ScaImportoTot AS A_ScaImportoTot, "
    "CASE WHEN s.B_ScaPagata = 0 THEN 'No' ELSE 'Si' END AS A_ScaPagata";

// The amount is the fifth column here as in the sales list, which mstrDueDateTotal depends on. The
// text ends with a comma because a document column must follow it.
const char *const kPurchaseColumns =
    "s.I_CodScadenza AS I_CodScadenza, "
    "s.A_ScaGiorno || '/' || s.A_ScaMese || '/' || s.N_ScaAnno AS A_ScaData, "
    "s.A_ScaFornitore AS A_ScaCliFor, "
    "s.I_NumProtocollo || '/' || s.N_DocAnno AS A_ScaProtocollo, "
    "s.A_ScaImportoTot AS A_ScaImportoTot, "
    "CASE WHEN s.B_ScaPagata = 0 THEN 'No' ELSE 'Si' END AS A_ScaPagata, ";

const char *const kPurchaseDocument =
    "p.A_RegNumDocumento || ' - ' || p.A_RegDocGiorno || '/' || p.A_RegDocMese || '/' || p.A_RegDocAnno "
    "AS A_ScaDocumento";

QString columns(bool blnPurchases)
{
    return blnPurchases ? QLatin1String(kPurchaseColumns) + QLatin1String(kPurchaseDocument)
                        : QLatin1String(kSalesColumns);
}

}  // namespace

QString mstrDueDateCommand(bool blnPurchases)
{
    return blnPurchases ? QStringLiteral("ListScadenzeAcquisti") : QStringLiteral("ListScadenzeVendite");
}

QString mstrDueDateStatement(bool blnPurchases, int intYear, int intPeriodo, int intTipo, QVariantList &vntParams)
{
    vntParams = {intYear};
    QString sql = QStringLiteral("SELECT ") + columns(blnPurchases);
    if (blnPurchases)
        sql += QStringLiteral(" FROM tb_scadenze_acquisti s INNER JOIN tb_prima_nota_main p "
                              "ON p.N_RegNumProtocollo = s.I_NumProtocollo AND p.N_RegAnno = s.N_DocAnno "
                              "AND p.A_RegCausaleContMovimento = 'AC'");
    else
        sql += QStringLiteral(" FROM tb_scadenze s");
    sql += QStringLiteral(" WHERE s.N_ScaAnno = ?");
    // A period outside 1 to 12 adds no month condition and so covers the whole year.
    if (intPeriodo >= 1 && intPeriodo <= 12)
        sql += mstrPeriodMonthCondition(QStringLiteral("s.A_ScaMese"), intPeriodo, vntParams);
    // Type 0 keeps the unpaid and type 1 the paid, where any value other than 0 counts as paid, as
    // in the 'Si' of the columns. Other types add no condition.
    if (intTipo == 0)
        sql += QStringLiteral(" AND s.B_ScaPagata = ?");
    else if (intTipo == 1)
        sql += QStringLiteral(" AND s.B_ScaPagata <> ?");
    if (intTipo == 0 || intTipo == 1)
        vntParams << 0;
    sql += blnPurchases ? QStringLiteral(" ORDER BY s.N_ScaOrdine, s.N_DocAnno, s.I_NumProtocollo")
                        : QStringLiteral(" ORDER BY s.N_ScaOrdine, s.N_FattAnno, s.I_NumFattura");
    return sql;
}

// Has no parameters and no filter. For purchases an empty text stands under the name
// A_ScaDocumento, which gives the same columns without joining the registrations.
QString mstrDueDateDesignStatement(bool blnPurchases)
{
    if (!blnPurchases)
        return QStringLiteral("SELECT ") + columns(false) + QStringLiteral(" FROM tb_scadenze s");
    return QStringLiteral("SELECT ") + QLatin1String(kPurchaseColumns) +
           QStringLiteral("'' AS A_ScaDocumento FROM tb_scadenze_acquisti s");
}

void mRegisterDueDateCommands()
{
    for (bool blnPurchases : {false, true}) {
        const QString name = mstrDueDateCommand(blnPurchases);
        // A name already registered is left alone, so calling this again is harmless.
        if (!deMERVO().hasCommand(name))
            deMERVO().registerCommand(name, mstrDueDateDesignStatement(blnPurchases));
    }
}

// The numbers match the intTipo of mstrDueDateStatement, so caption and filter must change
// together.
QString mstrDueDateFilterCaption(int intTipo)
{
    switch (intTipo) {
    case 0: return QStringLiteral("Non Pagate");
    case 1: return QStringLiteral("Pagate");
    default: return QStringLiteral("Tutte");
    }
}

QString mstrDueDateTotal(const DbRows &rows)
{
    double dblTotal = 0;
    // Index 4 is A_ScaImportoTot in both column lists. Without rows the result is zero written as
    // money.
    for (int r = 0; r < rows.rowCount(); ++r)
        AddAmountToTotal(rows.text(4, r), true, dblTotal);
    return mstrMoneyText(dblTotal);
}
