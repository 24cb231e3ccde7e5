/*
 * Holds the calculations behind saving a journal registration, without touching the database.
 * duePlanOf turns a payment term into due days and amounts, and dueInstalments walks that plan to
 * dates, carrying each computed date into the next step. The other functions read an open item,
 * word a card row, compute a balance move and answer questions about the entry.
 */
#include "accounting/data/journalentry.h"

#include "core/amounts.h"
#include "core/duedates.h"
#include "core/sharedroutines.h"

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The thousands dots go first: "1.000,00" reaches the conversion as "1000,00". The text is taken
// by value, so the caller's amount keeps its form.
double amountOf(QString strText)
{
    strText.remove(QLatin1Char('.'));
    return mdblFromAmountText(strText);
}

} // namespace

bool blnJournalMovementHasVat(const QString &strMovement)
{
    return strMovement == u"VE" || strMovement == u"NC" || strMovement == u"AC" || strMovement == u"NF";
}

// Splits at the first slash: "12/2024" gives "12" and "2024". Without a slash the defaults "0" and
// "0" stay.
JournalOpenItem journalOpenItem(const QString &strCell)
{
    JournalOpenItem item;
    const int intSlash = strCell.indexOf(QLatin1Char('/'));
    if (intSlash >= 0) {
        item.number = strCell.left(intSlash);
        item.year = strCell.mid(intSlash + 1);
    }
    return item;
}

DuePlan duePlanOf(const QString &strPaymentCode, const QStringList &lstPaymentRecord, const QString &strTotal)
{
    DuePlan plan;
    if (!strPaymentCode.trimmed().isEmpty() && !lstPaymentRecord.isEmpty()) {
        plan.paymentKind = lstPaymentRecord.value(1);
        plan.dueKind = lstPaymentRecord.value(2);
        plan.fixedDay = lstPaymentRecord.value(5);
        QList<int> days;
        for (const QString &s : mlstSplit(lstPaymentRecord.value(3), QLatin1Char(';')))
            days << int(mdblFromAmountText(s));
        // An empty list must not replace the default single day 0, since the amounts are split by
        // the number of days.
        if (!days.isEmpty())
            plan.dueDays = days;
    }
    plan.amounts = mvntSplitAmount(strTotal, int(plan.dueDays.size()));
    return plan;
}

QList<DueInstalment> dueInstalments(const DuePlan &plan, const QString &strDay, const QString &strMonth,
                                    const QString &strYear)
{
    QList<DueInstalment> out;
    // These hold the running date: each pass reads the date left by the pass before and overwrites
    // it, so the instalments must be computed in order.
    QString d = strDay, m = strMonth, y = strYear;
    int intPrev = 0;
    for (int i = 0; i < plan.dueDays.size(); ++i) {
        const int intDays = plan.dueDays.at(i);
        QDate datRef;
        int intShift = 0;
        mGetDueBase(plan.dueKind, d, m, y, intPrev, intDays, false, datRef, intShift);
        // An invalid reference date discards the instalments already computed too; the caller gets
        // a whole plan or none.
        if (!datRef.isValid())
            return {};
        // The date its days give; no shift keeps the reference date.
        if (intShift > 0) {
            mCalcDueDate(datRef, plan.dueKind, intShift, QString(), d, m, y);
        } else {
            d = twoDigits(datRef.day());
            m = twoDigits(datRef.month());
            y = QString::number(datRef.year());
        }
        // The fixed day replaces the day of this instalment only.
        QString fd = d, fm = m, fy = y;
        // Works on the copies fd, fm and fy; writing to d, m and y would shift the base of the
        // next instalment.
        if (!plan.fixedDay.isEmpty())
            mCalcDueDate(mdatFromParts(d, m, y), QStringLiteral("DF"), 0, plan.fixedDay, fd, fm, fy);
        DueInstalment inst;
        inst.day = fd;
        inst.month = fm;
        inst.year = fy.toInt();
        inst.amount = plan.amounts.value(i);
        // 15 March gives 315, whatever the year.
        inst.order = fm.toInt() * 100 + fd.toInt();
        out << inst;
        intPrev = intDays;
    }
    return out;
}

CardRowText cardRowText(const QString &strGroupType, const QString &strMovement, const QString &strNote,
                        const QString &strDocumentNumber, const QString &strDocumentDate,
                        const QString &strReasonDescription)
{
    CardRowText r;
    QString strLead;
    if (strGroupType == u"C" && strMovement == u"VE") {
        r.documentKind = 1;
        strLead = QStringLiteral("Emessa Ft. n° ");
    } else if (strGroupType == u"C" && strMovement == u"NC") {
        r.documentKind = 2;
        strLead = QStringLiteral("Emessa Not. Cr. n° ");
    } else if (strGroupType == u"F" && strMovement == u"AC") {
        r.documentKind = 1;
        strLead = QStringLiteral("Ricevuta Ft. n° ");
    } else if (strGroupType == u"F" && strMovement == u"NF") {
        r.documentKind = 2;
        strLead = QStringLiteral("Ricevuta Not. Cr. n° ");
    }
    // A note replaces the wording only; the document kind found above stays. Without a note, a
    // customer "VE" line reads like "Emessa Ft. n° 12 del 03/02/2024".
    if (!strNote.isEmpty())
        r.description = strNote;
    else if (r.documentKind == 0)
        r.description = strReasonDescription;
    else
        r.description = strLead + strDocumentNumber + QStringLiteral(" del ") + strDocumentDate;
    return r;
}

// Positive when Dare prevails: "1.000,00" against "0,00" gives 1000, "0,00" against "250,00" gives
// -250.
double partyBalanceMove(const PartyLine &line)
{
    return mdblRound(amountOf(line.dare) - amountOf(line.avere), true);
}

// Only the day is tested, which relies on day, month and year being empty together.
QString JournalEntry::documentDate() const
{
    if (docDay.isEmpty())
        return QString();
    return docDay + QLatin1Char('/') + docMonth + QLatin1Char('/') + docYear;
}

// The pointer leads into lines and is valid only until that list changes or the entry goes away.
const JournalEntryLine *JournalEntry::firstPartyLine() const
{
    for (const JournalEntryLine &l : lines)
        if (l.blnParty())
            return &l;
    return nullptr;
}
