#pragma once
// The rules of a payment term's schedule: the number of instalments and the
// list of their due days (days after the document date, strictly
// ascending), as the payment-term window and its "Aggiungi Scadenze" dialog
// check and build them.
#include <QList>
#include <QString>
#include <QStringList>

// Most instalments of a term, and the latest due day.
inline constexpr int kMaxInstalments = 180;
inline constexpr int kMaxDueDay = 5400;
// The fixed day of the month is chosen among 1 to this.
inline constexpr int kLastFixedDay = 30;

// A period of a series of due days: its value ("1" to "6", handed back by
// the dialog), the days between two instalments and the most instalments a
// series of it may have (its last day is then kMaxDueDay).
struct DuePeriod
{
    int intValue;
    int intStep;
    int intMaxCount;
};
// Monthly, bimonthly, quarterly, four-monthly, half-yearly, yearly.
const QList<DuePeriod> &duePeriods();

// The number of instalments typed before days are added.
struct InstalmentCount
{
    enum class Fault { None, NotNumber, OutOfRange };
    Fault fault = Fault::None;
    int intCount = 0;
};
InstalmentCount readInstalmentCount(const QString &strTyped);

// A series of the period with the value: the step times 1 to intCount, as
// texts (3 monthly: 30, 60, 90). Empty for a value that is no period.
QStringList dueDaySeries(const QString &strPeriod, int intCount);
// False when the series has more instalments than its period allows.
bool seriesAllowed(int intPeriod, int intCount);

// One day added to the listed days of a term of intCount instalments.
enum class DueDayFault {
    None,
    NotNumber,     // not digits
    OutOfRange,    // below 1 or above kMaxDueDay
    ListFull,      // the list holds intCount days already
    NotAfterLast,  // a listed day is equal to or after it
};
DueDayFault checkDueDay(const QString &strDay, const QStringList &listedDays, int intCount);

// The schedule as the save writes it: the typed number of instalments (0,
// and the box emptied, when it is not digits), whether it differs from the
// number of listed days, and the days each followed by ";" ("30;60;90;").
struct ScheduleToSave
{
    int intCount = 0;
    bool blnCountCleared = false;
    bool blnCountMismatch = false;
    QString strDueDays;
};
ScheduleToSave readScheduleToSave(const QString &strTypedCount, const QStringList &listedDays);
