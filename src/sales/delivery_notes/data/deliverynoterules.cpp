/*
 * Holds the calculations and checks behind the delivery note's wizard. The functions take texts,
 * numbers or rows by value or constant reference and return a new result, so the caller's data
 * stay as they were. A refused entry is reported in the result, as a fault or an ok flag, and the
 * caller decides what to show.
 */
#include "sales/delivery_notes/data/deliverynoterules.h"

#include "sales/invoices/data/invoicenumbering.h"

#include "core/amounts.h"
#include "core/documentamounts.h"
#include "core/sharedroutines.h"

#include <cmath>

DdtTotals computeDdtTotal(const QList<DeliveryNoteRow> &rows, int intDecMoney)
{
    DdtTotals t;
    t.rows = rows;
    // Fills prices and amounts into the copied rows and returns their sum, so it has to run before
    // the total is written.
    const double sum = mdblPriceRows(t.rows, intDecMoney);
    t.totalText = shownAmount(mdblRound(sum, true));
    return t;
}

DdtWeightEntry readDdtWeight(const QString &strWhole, const QString &strDecimals)
{
    DdtWeightEntry w;
    w.decimalsBox = strDecimals;
    const TypedAmount typed = readTypedAmount(strWhole, strDecimals, {});
    if (!typed.ok()) {
        // On a fault the decimals box keeps what was typed and stored stays empty.
        w.fault = typed.fault;
        return w;
    }
    if (!isZeroAmountText(typed.text)) {
        // Counts the decimals after the comma: "12,5" has one, so one zero is added and the box
        // shows "50". With two or more nothing is added.
        const qsizetype comma = typed.text.indexOf(u',');
        if (comma < 0)
            w.decimalsBox += QStringLiteral("00");
        else
            w.decimalsBox += QString(qMax<qsizetype>(0, 2 - (typed.text.size() - comma - 1)), u'0');
    }
    // Uses the completed box, so the stored weight agrees with what is shown.
    w.stored = storedWeightText(strWhole, w.decimalsBox);
    return w;
}

QString centuryYear(const QString &strYear)
{
    return strYear.size() == 2 ? QStringLiteral("20") + strYear : strYear;
}

DdtStartYear checkStartYear(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    DdtStartYear r;
    r.yearBox = strYear;
    const QString year = strYear.trimmed();
    // Returns with ok still true and the year box as typed.
    if (!mblnIsDigitsOnly(strDay.trimmed()) || !mblnIsDigitsOnly(strMonth.trimmed()) || !mblnIsDigitsOnly(year))
        return r;
    if (year.size() == 2)
        r.yearBox = QStringLiteral("20") + year;
    else if (year.size() != 4)
        r.ok = false;
    return r;
}

DdtLinkState ddtLinkState(qint64 lngInvoiceNumber)
{
    DdtLinkState s;
    if (lngInvoiceNumber > 0)
        s.nonAllegareShown = false;
    else if (lngInvoiceNumber == DdtInvoiceLink::kNotToAttach)
        s.nonAllegareTicked = true;
    // A link of 0 alone shows the unlock; -1 ticks the box without it, and 15 hides the box.
    s.unlockShown = lngInvoiceNumber == DdtInvoiceLink::kOpen;
    return s;
}

bool ddtNumberFits(const QString &strNumber)
{
    return blnDocumentNumberFits(strNumber);
}

QDate ddtDate(const QString &strDay, const QString &strMonth, int intYear)
{
    return mdatFromParts(strDay, strMonth, QString::number(intYear));
}
