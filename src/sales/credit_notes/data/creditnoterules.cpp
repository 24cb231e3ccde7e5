#include "sales/credit_notes/data/creditnoterules.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

#include <QRegularExpression>

namespace {

// "1.234" -> "1234": a whole part written with the points between groups.
QString ungrouped(const QString &strWhole)
{
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    const QString t = strWhole.trimmed();
    return grouped.match(t).hasMatch() ? QString(t).remove(u'.') : strWhole;
}

} // namespace

UnsignedAmount readAmountPair(const QString &strWhole, const QString &strDecimals)
{
    return readUnsignedAmount(ungrouped(strWhole), strDecimals);
}

StoredPair readStoredPair(const QString &strWhole, const QString &strDecimals, bool blnRequired)
{
    StoredPair p;
    const UnsignedAmount a = readAmountPair(strWhole, strDecimals);
    p.wholeBox = a.ok() || a.fault == TypedAmount::Fault::Decimals ? a.wholeBox : strWhole;
    p.decimalsBox = a.ok() ? a.decimalsBox : strDecimals;
    if (!a.ok()) {
        p.fault = StoredPair::Fault::NotNumber;
        p.faultyBox = a.fault;
        return p;
    }
    if (a.isZero()) {
        if (blnRequired) {
            p.fault = StoredPair::Fault::Missing;
            p.faultyBox = TypedAmount::Fault::Whole;
        }
        return p;
    }
    p.text = a.storedText();
    return p;
}

AmountBoxes rateBoxesFromSetting(const QString &strRate)
{
    const qsizetype comma = strRate.indexOf(u',');
    if (comma < 0)
        return {strRate, QStringLiteral("00")};
    return {strRate.left(comma), strRate.mid(comma + 1)};
}

InvoiceTotals computeCreditNoteTotals(const QList<CreditNoteRow> &rows, double dblBankExpenses,
                                      double dblTransportExpenses, const DocumentVatCode &vatCode)
{
    return computeInvoiceTotals(rows, dblBankExpenses, dblTransportExpenses, vatCode, 2, RowPricing::Plain);
}
