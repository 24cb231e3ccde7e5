#pragma once
// The due-date schedule: the instalments of the sales invoices (tb_scadenze)
// or of the purchase registrations (tb_scadenze_acquisti) that fall due in
// the working year, by month and paid state, the grid cells of one
// instalment, and the three changes of one instalment (paid flag, new date,
// new amount), each one UPDATE by I_CodScadenza.
//
// A kind of 1 means sales; every other kind means purchases. A purchase
// instalment is listed only beside the "AC" registration of its protocol and
// year.
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/tablestore.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <initializer_list>

// Which instalments a load reads: the due year, the period (0 the whole year,
// 1 to 12 a month, stored as "3" or "03") and the paid state (0 unpaid, 1
// paid, 2 both).
struct DueScheduleFilter
{
    int intYear = 0;
    int lngPeriodo = 0;
    int intPaid = 0;
};

// The statement of a load and its bound values. Its first eight columns are
// the grid's as read: 0 code, 1 order key, 2 day, 3 party, 4 number, 5 the
// purchase's document "number - dd/mm/yyyy" (NULL when any part of it is, and
// for sales), 6 amount, 7 paid; then 8 month, 9 year, 10 document year and 11
// the joined cells with a NULL part (1 the date, 2 the number and year).
QString dueScheduleSql(int eTipoScadenze, const DueScheduleFilter &filter, QVariantList &params);

// Reads a load on the connection given: true with rows; false with none or on
// a failure (err says which).
bool readDueSchedule(const DbConn &conn, int eTipoScadenze, const DueScheduleFilter &filter, DbRows &rows,
                     DbError &err);
// The same load as the texts of its cells.
bool readDueScheduleTexts(const DbConn &conn, int eTipoScadenze, const DueScheduleFilter &filter, DbTexts &texts,
                          DbError &err);

// The last joined texts of a load's rows, given again to a row whose parts
// are the same (a list by date repeats the date of the row before).
struct DueTextsMemo
{
    QString strDay, strMonth, strYear, strDate;
    QString strBank, strAgency, strBankText;
};

// The eight grid cells of a load's row, from the texts of its columns, in
// place: 0 code, 1 order key, 2 "dd/mm/yyyy" as stored, 3 party, 4 number
// "/" year, 5 (purchases) document number " - " its date, 6 amount as
// stored, 7 "*" when paid. A joined cell with a NULL part stays empty.
void dueScheduleTextCells(QStringList &cells, DueTextsMemo &memo);
// The same cells of result row r.
QStringList dueScheduleCells(const DbRows &rows, int r);
// Per grid cell, the statement's column it shows as read (-1: made).
QList<int> dueScheduleTextColumns();

// The texts of every column of result row r (NULL the empty text).
QStringList mlstRowTexts(const DbRows &rows, int r);

// Where a list's statement puts the parts of its joined cells: the count of
// its columns, the column counting the joined cells with a NULL part (1 the
// date, 2 the number and year), day, month, year, number, document year and
// the yes/no flag.
struct DueTextColumns
{
    int intColumns, intNullParts, intDay, intMonth, intYear, intNumber, intDocYear, intFlag;
};
// A row's date ("dd/mm/yyyy" as stored) into the day's cell and number "/"
// year into the number's, each empty when a part is NULL, and the flag's
// cell "*" when its text reads a number that rounds to other than 0 (as the
// value would read), else empty; in place, the other cells as read.
void mJoinDueTextCells(QStringList &cells, const DueTextColumns &cols, DueTextsMemo &memo);

// Whether the text of a yes/no column as read sets its flag (the flag cell's
// "*").
bool mblnFlagText(QByteArrayView utf8);
// Whether the date cell the parts as read make (empty with blnNullPart) is
// reached on datToday, as mblnDueReached reads the cell's text.
bool mblnDueTextsReached(bool blnNullPart, QByteArrayView day, QByteArrayView month, QByteArrayView year,
                         const QDate &datToday);

// True when the date of the three texts is datToday or earlier; false for
// texts that make no date.
bool mblnDueReached(const QString &strDay, const QString &strMonth, const QString &strYear, const QDate &datToday);

// The changes of one instalment by its code (the text of the grid's column
// 0). Done when the row was written; NotFound when no row has that code any
// more (deleted, or rewritten by a modified registration); Failed with the
// error of the data file.
StoreResult setDuePaid(const DbConn &conn, int eTipoScadenze, const QString &strCodice, bool blnPaid);
// Stores "dd", "mm", the year and the order key month * 100 + day.
StoreResult renewDueDate(const DbConn &conn, int eTipoScadenze, const QString &strCodice, int intDay, int intMonth,
                         int intYear);
StoreResult setDueAmount(const DbConn &conn, int eTipoScadenze, const QString &strCodice, const QString &strAmount);

// The date cell of a renewed instalment: "07/05/2025".
QString mstrDueDateText(int intDay, int intMonth, int intYear);

// A typed amount as the system reads numbers (Italian: "." between groups,
// "," before the decimals, whatever the machine's locale): true when it is a
// number.
bool mblnIsItalianNumber(const QString &strTyped);
// The stored form of a typed amount: points dropped, read with "," as the
// decimal separator, rounded half away from zero to 2 decimals, written
// "#.##0,00" ("1234,5" -> "1.234,50", "12.5" -> "125,00"). False when the
// text is no number.
bool mblnNormaliseDueAmount(const QString &strTyped, QString &strStored);

// The sort keys of the "number/year" and amount columns: year followed by
// the number in five digits, read as a whole number (a text without "/"
// reads 0); the amount's value (points dropped).
qint64 mlngNumberYearKey(const QString &strRef);
double mdblAmountKey(const QString &strAmount);
