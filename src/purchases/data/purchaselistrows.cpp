/*
 * Reads the purchase documents of a period and turns each row into printable rate cells and signed
 * sums. The result's columns are addressed by position through PurchaseListField.
 * mlstPurchaseRowAmounts takes its rate groups from the texts mRateCells makes, so the sums add up
 * what those cells show.
 */
#include "purchases/data/purchaselistrows.h"

#include "core/amounts.h"
#include "sales/list_prints/data/invoicelistrows.h"

#include <cmath>

bool mblnReadPurchaseList(int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    // The column order must match PurchaseListField. IFNULL keeps a date with a NULL part
    // readable; without it the whole joined text would be NULL.
    const QString select = QStringLiteral(
        "SELECT I_NumProtocollo, "
        "IFNULL(A_DocGiornoReg, '') || '/' || IFNULL(A_DocMeseReg, '') || '/' || IFNULL(CAST(N_DocAnnoReg AS TEXT), ''), "
        "A_DocTipo, A_NumDocumento, "
        "IFNULL(A_DocGiorno, '') || '/' || IFNULL(A_DocMese, '') || '/' || IFNULL(CAST(A_DocAnno AS TEXT), ''), "
        "A_DocFornitore, A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocRitAcc, A_DocTotale, A_DocMeseReg, "
        "A_DocImponibile1, A_DocImponibile2, A_DocImponibile3, A_DocAlIva1, A_DocAlIva2, A_DocAlIva3, "
        "A_DocDescAlIva1, A_DocDescAlIva2, A_DocDescAlIva3, A_DocIva1, A_DocIva2, A_DocIva3, "
        "B_DocRitAcc, A_DocNettoDaPagare FROM tb_documenti_acquisto");
    return mblnReadPeriodList(mPeriodListStatement(select, QStringLiteral("N_DocAnnoReg"),
                                                   QStringLiteral("A_DocMeseReg"), QStringLiteral("A_DocGiornoReg"),
                                                   QStringLiteral("I_NumProtocollo"), intYear, lngPeriodo),
                              lngPeriodo, rows, err);
}

QString mstrRateCaption(double dblRate)
{
    return mstrFromNumber(dblRate);
}

double mdblPrintedAmount(const QString &strAmount)
{
    // Points count as grouping marks only: "1.234,56" becomes "1234,56" and reads 1234.56.
    QString text = strAmount;
    return mdblFromAmountText(text.remove(QLatin1Char('.')));
}

namespace {

// A column beyond the result gives an empty text instead of a read out of range.
QString field(const DbRows &rows, int c, int r) { return c < rows.colCount() ? rows.text(c, r) : QString(); }

// A slot's rate text read as a rate; false when empty or no number.
bool slotRate(const QString &strRate, double &dblRate)
{
    const QString text = strRate.trimmed();
    if (text.isEmpty() || !mblnIsNumeric(text))
        return false;
    dblRate = mdblFromAmountText(text);
    return true;
}

} // namespace

PurchaseRateCells mRateCells(const DbRows &rows, int r, double dblRate)
{
    PurchaseRateCells cells;
    int matches = 0;
    double taxable = 0, vat = 0;
    bool blnNumbers = true;
    for (int k = 0; k < 3; ++k) {
        double rate = 0;
        // The tolerance lets a rate such as 7,3 match in spite of floating-point rounding.
        if (!slotRate(field(rows, plfSlotRate + k, r), rate) || std::abs(rate - dblRate) > 0.000001)
            continue;
        const QString strTaxable = field(rows, plfSlotTaxable + k, r);
        const QString strVat = field(rows, plfSlotVat + k, r);
        const bool ok = mblnIsNumeric(QString(strTaxable).remove(QLatin1Char('.')))
                        && mblnIsNumeric(QString(strVat).remove(QLatin1Char('.')));
        // Once a matching slot fails to read as a number this stays false, so later matches no
        // longer change the total.
        blnNumbers = blnNumbers && ok;
        taxable = mdblRound(taxable + mdblPrintedAmount(strTaxable), true);
        vat = mdblRound(vat + mdblPrintedAmount(strVat), true);
        // Two slots of rate 22 with taxables 100,00 and 50,00 and VAT 22,00 and 11,00 end as
        // 150,00, 33,00 and 183,00.
        if (++matches == 1) {
            cells.strTaxable = strTaxable;
            cells.strVat = strVat;
        } else {
            cells.strTaxable = mstrMoneyText(taxable);
            cells.strVat = mstrMoneyText(vat);
        }
        if (blnNumbers)
            cells.strTotal = mstrMoneyText(taxable + vat);
    }
    return cells;
}

QList<double> mlstPurchaseRowAmounts(const DbRows &rows, int r, const double (&dblRates)[3])
{
    const double sign = field(rows, plfKind, r).toUpper() == QLatin1String("FATT") ? 1.0 : -1.0;
    const bool blnWithholding = plfWithholdingFlag < rows.colCount() && rows.number(plfWithholdingFlag, r) != 0;
    // A withholding of 20,00 enters as -20, and the sign step at the end turns it into +20 for a
    // kind other than FATT.
    QList<double> amounts{
        mdblPrintedAmount(field(rows, plfTaxable, r)),
        mdblPrintedAmount(field(rows, plfOutOfScope, r)),
        mdblPrintedAmount(field(rows, plfVat, r)),
        mdblPrintedAmount(QStringLiteral("-") + field(rows, plfWithholding, r)),
        mdblPrintedAmount(field(rows, blnWithholding ? plfNetToPay : plfTotal, r)),
    };
    for (double rate : dblRates) {
        if (rate == -1) {
            // The zeros hold the group's place, so the list has 5 + 3 x 3 = 14 amounts whichever
            // rates are chosen.
            amounts << 0.0 << 0.0 << 0.0;
            continue;
        }
        const PurchaseRateCells cells = mRateCells(rows, r, rate);
        amounts << mdblPrintedAmount(cells.strTaxable) << mdblPrintedAmount(cells.strVat)
                << mdblPrintedAmount(cells.strTotal);
    }
    for (double &a : amounts)
        a *= sign;
    return amounts;
}
