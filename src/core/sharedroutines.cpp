/*
 * Turns dates, amounts and texts from one form into another without touching the database or any
 * window. Dates given in parts go through readWhole and mdatFromParts, so mstrFormatShortDate
 * accepts exactly what makes a real date, while mstrJoinDate and SplitDateText only join and cut
 * text and check nothing. Both ways of totalling a list end in msumTotals, which reads its cells
 * through callbacks. The routines keep no state between calls, apart from the global random
 * generator.
 */
#include "core/sharedroutines.h"

#include "core/amounts.h"
#include "core/documentamounts.h"

#include <QRandomGenerator>

#include <cmath>
#include <limits>

namespace {

// A date part read as a whole number (halves going to the even number);
// false when the text is not a number or does not fit.
bool readWhole(const QString &strText, int &intOut)
{
    if (!mblnIsNumeric(strText))
        return false;
    const double r = std::nearbyint(mdblFromAmount(strText));
    // The range is checked while the value is still a double, because converting one that does not
    // fit in an int is undefined. The rounding above takes 2.5 to 2 and 3.5 to 4.
    if (r < std::numeric_limits<int>::min() || r > std::numeric_limits<int>::max())
        return false;
    intOut = int(r);
    return true;
}

} // namespace

QDate mdatFromParts(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    int d = 0, m = 0, y = 0;
    if (!readWhole(strDay, d) || !readWhole(strMonth, m) || !readWhole(strYear, y))
        return QDate();
    // A short year is refused, not completed: 24 does not become 2024.
    if (y < 1601 || y > 9999)
        return QDate();
    return QDate(y, m, d);  // invalid when the month lacks that day
}

QString mstrFormatShortDate(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    const QDate dat = mdatFromParts(strDay, strMonth, strYear);
    return dat.isValid() ? dat.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString mstrJoinDate(const QString &strDay, const QString &strMonth, const QString &strYear)
{
    return strDay + QLatin1Char('/') + strMonth + QLatin1Char('/') + strYear;
}

bool mblnSumTotals(int intKind, const DbRows &rows, QStringList &lstTotals)
{
    if (!rows.isArray()) {
        lstTotals = QStringList(5, QStringLiteral("0"));
        return false;
    }
    const int cols = rows.colCount();
    // Adapts the array to msumTotals. A column the array lacks counts as 0, and without column 5
    // the mark is empty, so for kinds other than 1 and 3 every row then subtracts.
    lstTotals = msumTotals(
        intKind, rows.ubound() + 1,
        [&](int c, int r) { return c < cols ? mdblFromAmount(rows.at(c, r)) : 0.0; },
        [&](int r) { return cols > 5 ? rows.text(5, r) : QString(); });
    return true;
}

QStringList msumTotals(int intKind, int intRows, const std::function<double(int, int)> &amountAt,
                       const std::function<QString(int)> &markAt)
{
    double sums[5] = {0, 0, 0, 0, 0};
    for (int r = 0; r < intRows; ++r) {
        // Kinds 1 and 3 never ask for a mark. With kind 2, a "FATT" row of 100 followed by an
        // unmarked row of 30 gives 100 - 30 = 70.
        bool add = intKind == 1 || intKind == 3;
        if (!add) {
            const QString strMark = markAt(r);
            add = strMark == QLatin1String("FATT") || strMark == QLatin1String("SCA");
        }
        for (int c = 0; c < 5; ++c) {
            const double v = amountAt(c, r);
            // The running sum keeps 15 significant digits, as its text does.
            if (v != 0.0)
                sums[c] = n15(add ? sums[c] + v : sums[c] - v);
        }
    }
    QStringList lstTotals;
    for (double s : sums)
        lstTotals.append(mstrMoneyText(s));
    return lstTotals;
}

QString mvntYmdToDmy(const QVariant &vntValue)
{
    const QString s = mvntConvertDecimal(vntValue, 1).toString();
    // The parts are cut by position, so the text must have all eight digits: "20240105" gives
    // "05", "01" and "2024".
    QString strDay = s.right(2);
    QString strMonth = s.mid(4, 2);
    const QString strYear = s.left(4);
    if (strDay.size() == 1)
        strDay.prepend(QLatin1Char('0'));
    if (strMonth.size() == 1)
        strMonth.prepend(QLatin1Char('0'));
    return mstrJoinDate(strDay, strMonth, strYear);
}

int mlngRandom(int lngMax, int lngMin)
{
    // Computed in 64 bits, since the span of two ints can exceed an int. For 1 to 6 the range is
    // 6, and r = 0.99 gives floor(5.94) + 1 = 6.
    const qint64 range = qint64(lngMax) - qint64(lngMin) + 1;
    const double r = QRandomGenerator::global()->generateDouble();  // 0 <= r < 1
    qint64 result = qint64(std::floor(r * double(range))) + lngMin;
    if (range > 0 && result > lngMax)  // r * range rounded up to range
        result = lngMax;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        return 0;
    return int(result);
}

QString mstrTrimSpaces(const QString &strText)
{
    qsizetype from = 0;
    qsizetype to = strText.size();
    // Both loops stop where from meets to, so a text of spaces only ends as an empty text.
    // QString::trimmed() would not do here, as it also strips tabs and line breaks.
    while (from < to && strText.at(from) == u' ')
        ++from;
    while (to > from && strText.at(to - 1) == u' ')
        --to;
    return strText.mid(from, to - from);
}

QString mstrLeftChars(const QString &strText, int intChars)
{
    qsizetype units = 0;
    // Steps over two units for a surrogate pair and one for anything else, a lone surrogate
    // included. For a letter, a pair and a letter (4 units), intChars 2 returns the first 3 units.
    // Zero or a negative intChars returns an empty text.
    for (int n = 0; n < intChars && units < strText.size(); ++n)
        units += strText.at(units).isHighSurrogate() && units + 1 < strText.size()
                && strText.at(units + 1).isLowSurrogate()
            ? 2
            : 1;
    return strText.left(units);
}

int mintCharCount(QStringView strText)
{
    qsizetype pairs = 0;
    for (qsizetype i = 0; i + 1 < strText.size(); ++i)
        if (strText.at(i).isHighSurrogate() && strText.at(i + 1).isLowSurrogate()) {
            ++pairs;
            // Skips the low half, already counted as part of this pair.
            ++i;
        }
    return int(strText.size() - pairs);
}

QStringList mlstPeriodMonthTexts(int lngPeriodo)
{
    auto month = [](int m) {
        const QString one = QString::number(m);
        return m < 10 ? QStringList{one, QStringLiteral("0") + one} : QStringList{one};
    };
    QStringList out;
    if (lngPeriodo >= 1 && lngPeriodo <= 12)
        return month(lngPeriodo);
    if (lngPeriodo >= -13 && lngPeriodo <= -10) {
        // Maps the code to the quarter's first month: -10 gives 1, -11 gives 4, and -13 gives (13
        // - 10) * 3 + 1 = 10, whose months have a single text each.
        const int first = (-lngPeriodo - 10) * 3 + 1;
        for (int m = first; m < first + 3; ++m)
            out << month(m);
    }
    return out;
}

void SplitDateText(const QString &strText, QString &strDay, QString &strMonth, QString &strYear)
{
    // The outputs are cleared before strText is read, so strText must not be one of the three
    // strings passed for them.
    strDay.clear();
    strMonth.clear();
    strYear.clear();
    if (strText.isEmpty())
        return;
    const qsizetype p1 = strText.indexOf(QLatin1Char('/'));
    if (p1 < 0) {
        strDay = strText;
        return;
    }
    strDay = strText.left(p1);
    const qsizetype p2 = strText.indexOf(QLatin1Char('/'), p1 + 1);
    if (p2 < 0) {
        strMonth = strText.mid(p1 + 1);
        return;
    }
    strMonth = strText.mid(p1 + 1, p2 - p1 - 1);
    // Takes everything after the second slash, further slashes included: "1/2/2024/x" gives the
    // year "2024/x".
    strYear = strText.mid(p2 + 1);
}

void AddAmountToTotal(const QString &strAmount, bool blnAdd, double &dblTotal)
{
    QString text = strAmount.trimmed();
    // A point is always a thousands mark here: "1.234,50" becomes "1234,50", and "12.50" is read
    // as 1250.
    text.remove(QLatin1Char('.'));
    const double dblAmount = mdblFromAmountText(text);
    // The caller sets the starting total. As each step is rounded, the result can differ from
    // rounding once at the end.
    dblTotal = mdblRound(blnAdd ? dblTotal + dblAmount : dblTotal - dblAmount, true);
}
