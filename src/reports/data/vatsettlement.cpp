/*
 * Works out the VAT settlement of a period from the accounting registrations. mlstSettlementMonths
 * turns the period into month texts, mblnReadVatSettlement reads sales, credit notes and purchases
 * for them, and CalcVatSettlement nets the three sets. Amounts are rounded at each slot,
 * registration and total, so changing the order of the steps can change the cents.
 */
#include "reports/data/vatsettlement.h"

#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/sharedroutines.h"

namespace {

// VAT amounts are in columns 0 to 2 and their non-deductible percentages in 3 to 5, so slot s
// pairs column s with kSlots + s.
constexpr int kSlots = 3;

// intMonths must equal the number of months bound after the year. strMovement is pasted as SQL, so
// it takes constant conditions only.
QString settlementSql(const QString &strMovement, int intMonths, bool blnPurchases)
{
    QString sql = QStringLiteral("SELECT A_RegIva1, A_RegIva2, A_RegIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
                                 "A_RegAlIvaInd3");
    // Lands in column 6, which CalcVatSettlement reads as 2 * kSlots.
    if (blnPurchases)
        sql += QStringLiteral(", CASE WHEN UPPER(A_RegCausaleContMovimento) = 'AC' THEN 'FATT' ELSE 'NOTA' END");
    sql += QStringLiteral(" FROM tb_prima_nota_main WHERE N_RegAnno = ? AND A_RegMese IN (%1) AND %2"
                          " ORDER BY N_RegNumProtocollo")
               .arg(mstrPlaceholders(intMonths), strMovement);
    return sql;
}

// A text of the registration as the settlement reads it: points removed,
// read as a number, rounded to two decimals.
double slotValue(const DbRows &rows, int intCol, int intRow)
{
    return mdblRound(shownAmountValue(rows.text(intCol, intRow)), true);
}

double roundedSum(double dblValue) { return mdblRound(n15(dblValue), true); }

}  // namespace

QStringList mlstSettlementMonths(const QString &strTipo, const QString &strCodPeriodo)
{
    if (strTipo.toUpper() == QLatin1String("TRIMESTRALE")) {
        bool ok = false;
        const int q = strCodPeriodo.toInt(&ok);
        // Quarter "2" asks for period -11. The length test refuses "02", which then falls through
        // and is taken as the month "02".
        if (ok && q >= 1 && q <= 4 && strCodPeriodo.size() == 1)
            return mlstPeriodMonthTexts(-9 - q);
    }
    // Months are compared as texts, so "3" is searched as "3" and "03", while "11" stays alone.
    QStringList out{strCodPeriodo};
    if (strCodPeriodo.size() == 1)
        out << QStringLiteral("0") + strCodPeriodo;
    return out;
}

bool mblnReadVatSettlement(int intYear, const QStringList &lstMonths, VatSettlementRows &rows, DbError &err)
{
    rows = VatSettlementRows();
    err.clear();
    // No months means no rows and no error, and the database is not opened.
    if (lstMonths.isEmpty())
        return true;
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    // The year comes first, as in the statement; the same list serves all three queries.
    QVariantList params{intYear};
    for (const QString &m : lstMonths)
        params << m;
    const int n = int(lstMonths.size());
    // The chain stops at the first real failure. An empty result also makes dbQuery return false,
    // but passes because err has not failed.
    const bool ok =
        (dbQuery(conn, settlementSql(QStringLiteral("UPPER(A_RegCausaleContMovimento) = 'VE'"), n, false), params,
                 rows.sales, err) || !err.failed())
        && (dbQuery(conn, settlementSql(QStringLiteral("UPPER(A_RegCausaleContMovimento) = 'NC'"), n, false),
                    params, rows.creditNotes, err) || !err.failed())
        && (dbQuery(conn, settlementSql(QStringLiteral("UPPER(A_RegCausaleContMovimento) IN ('AC', 'NF')"), n, true),
                    params, rows.purchases, err) || !err.failed());
    mCloseDb(conn);
    // Drops the sets already read, so a failure never yields a settlement from part of the data.
    if (!ok)
        rows = VatSettlementRows();
    return ok;
}

double mdblRegistrationVat(const DbRows &rows, int intRow)
{
    double dblTotal = 0;
    for (int s = 0; s < kSlots; ++s) {
        const double dblVat = slotValue(rows, s, intRow);
        const double dblPercent = slotValue(rows, kSlots + s, intRow);
        // VAT 22.00 at 40 percent gives 8.80 non-deductible and leaves 13.20 for the slot; a
        // percentage of 0 leaves the VAT whole.
        const double dblNonDeductible = roundedSum(dblVat * dblPercent / 100);
        const double dblSlot = roundedSum(dblVat - dblNonDeductible);
        dblTotal = n15(dblTotal + dblSlot);
    }
    return mdblRound(dblTotal, true);
}

VatSettlementTotals CalcVatSettlement(const VatSettlementRows &rows)
{
    VatSettlementTotals t;
    for (int r = 0; r < rows.sales.rowCount(); ++r)
        t.dblSales = n15(t.dblSales + mdblRegistrationVat(rows.sales, r));
    t.dblSales = mdblRound(t.dblSales, true);
    // Credit notes reduce the sales VAT after it has been rounded.
    for (int r = 0; r < rows.creditNotes.rowCount(); ++r)
        t.dblSales = n15(t.dblSales - mdblRegistrationVat(rows.creditNotes, r));
    t.dblSales = mdblRound(t.dblSales, true);
    for (int r = 0; r < rows.purchases.rowCount(); ++r) {
        const double v = mdblRegistrationVat(rows.purchases, r);
        const bool blnInvoice = rows.purchases.text(2 * kSlots, r).toUpper() == QLatin1String("FATT");
        // Purchase notes are subtracted. With sales 1000, credit notes 100, purchase invoices 350
        // and notes 50, the net is 900 - 300 = 600.
        t.dblPurchases = n15(blnInvoice ? t.dblPurchases + v : t.dblPurchases - v);
    }
    t.dblPurchases = mdblRound(t.dblPurchases, true);
    t.dblNet = roundedSum(t.dblSales - t.dblPurchases);
    return t;
}

QString mstrNetVatCaption(double dblNet)
{
    // A net of exactly zero is captioned as a debit.
    return dblNet >= 0 ? QStringLiteral(" Netto Iva a Debito  €: ") : QStringLiteral(" Netto Iva a Credito  €: ");
}
