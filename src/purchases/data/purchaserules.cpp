/*
 * Holds the text rules of the purchase wizard as functions without shared state. purchaseListCells
 * assembles a list row from texts already at hand and takes its kind caption from
 * purchaseKindCaption.
 */
#include "purchases/data/purchaserules.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"

#include <limits>

SplitAmount splitStoredAmount(const QString &strText, bool blnDropPoints)
{
    const qsizetype comma = strText.indexOf(u',');
    SplitAmount out;
    // "12,5" gives "12" and "5": the decimals are not padded, and a second comma would stay among
    // them.
    out.whole = comma < 0 ? strText : strText.left(comma);
    out.decimals = comma < 0 ? QStringLiteral("00") : strText.mid(comma + 1);
    if (blnDropPoints)
        out.whole.remove(u'.');
    return out;
}

QString purchaseKindCaption(const QString &strKind)
{
    return strKind == u"FATT" ? QStringLiteral("Fattura") : QStringLiteral("Nota di Cr.");
}

QStringList purchaseListCells(const PurchaseListInput &in)
{
    return {QString::number(in.identity),
            in.supplierCode,
            in.kind,
            in.protocol,
            mstrJoinDate(in.day, in.month, in.year),
            purchaseKindCaption(in.kind),
            in.documentNumber,
            mstrJoinDate(in.docDay, in.docMonth, in.docYear),
            mstrCapitalize(in.supplierName),
            in.taxableTotal,
            in.outOfScopeTotal,
            in.vatTotal,
            QStringLiteral("-") + (in.blnWithholding ? in.withholdingAmount : QStringLiteral("0,00")),
            in.blnWithholding ? in.netToPay : in.declaredTotal};
}

bool isPurchaseWholeNumber(const QString &strText)
{
    // Ten digits cannot overflow the 64-bit conversion below, whose limit then refuses
    // "2147483648". Leading zeros count as length, so "00000000001" is refused.
    if (strText.isEmpty() || strText.size() > 10)
        return false;
    for (const QChar c : strText)
        if (c < u'0' || c > u'9')
            return false;
    return strText.toLongLong() <= std::numeric_limits<qint32>::max();
}
