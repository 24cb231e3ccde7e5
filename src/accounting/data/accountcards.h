#pragma once
// The account cards and the party balances: the rows of a customer,
// supplier or account card, the balance brought forward with the
// recompute of stale yearly balances, the running balance and totals of a
// card, and the Dare / Avere / balance of every party up to a date.
//
// Amount texts are the Italian ones ("1.234,50", "-20,00", "0" alone for
// zero). Sums are made here, reading each stored amount text, never by the
// database (amounts are stored as text).
//
// The readers run on the caller's connection and show nothing: a failure
// fills err (or the list of errors) for the window to show.
#include "core/db.h"

#include <QList>
#include <QString>
#include <QStringList>

// --- amount texts ---------------------------------------------------------------

// Completes an amount text to at least two decimals ("7" -> "7,00", "7,1" ->
// "7,10", "7,105" kept); a text of nothing but ",", "." and "0" gives "0"
// ("" and "0,00" too); "-0,00" is kept.
QString PadAmountText(const QString &strText);
// An amount text read as a number: the points dropped, then the decimal
// reading (empty or not a number: 0).
double mdblCardAmount(const QString &strText);
// A number as an amount text: its decimal text, grouped, then padded.
QString mstrCardAmountText(double dblValue);
// The number read back from its text of at most 15 significant digits.
double mdblSignificant15(double dblValue);

// --- running balance and totals ------------------------------------------------

struct CardTotals
{
    QStringList lstRunning;  // the running balance of every row
    QString strSaldo;
    QString strDare;
    QString strAvere;
};

// The running balance and totals of a card from what it shows: the balance
// brought forward enters on its own side; the running balance is rounded
// after every row, the totals once at the end.
CardTotals cardTotals(const QString &strSaldoPrecedente, const QStringList &lstDare, const QStringList &lstAvere);

// --- card rows -----------------------------------------------------------------

enum class CardParty { Customer, Supplier };

// The card rows of a party for months intStart..intEnd of intYear that are
// linked to a journal line of that year, by N_ScOrdine then identity. Eleven
// columns: identity, registration date "dd/mm/yyyy", document number, document
// date, description, Dare, Avere, protocol, open item number and year,
// registration number.
bool readPartyCardRows(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, int intStart,
                       int intEnd, DbRows &rows, DbError &err);
// The eleven grid cells of row r of readPartyCardRows (column 9 empty).
QStringList partyCardCells(const DbRows &rows, int r, CardParty party);

// The journal lines of an account for months intStart..intEnd of intYear
// (header, line and accounting reason inner-joined; lines of a customers or
// suppliers group left out), by month, day and registration number. Twelve
// columns: header identity, registration date, document number, document
// date, note, Dare, Avere, protocol, side, reason description, reason
// movement, registration number.
bool readAccountCardRows(const DbConn &conn, const QString &strAccount, int intYear, int intStart, int intEnd,
                         DbRows &rows, DbError &err);
QStringList accountCardCells(const DbRows &rows, int r);

// --- balance brought forward ---------------------------------------------------

// The balance of a party before month intStart of intYear: the yearly
// balances before intYear (a stale one recomputed from its journal-linked
// card rows and written back at once, unrounded and unmarked; a stale year
// without such rows adds 0 and stays stale), then the earlier months of
// intYear. False on a failed read (dblSaldo 0). Every failure met, the
// writes that failed included, is appended to errors in order.
bool OpeningBalanceParty(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, int intStart,
                         double &dblSaldo, QList<DbError> &errors);
// The balance of an account before month intStart of intYear: every year
// from 2000, then the earlier months of intYear. Nothing is written.
bool OpeningBalanceAccount(const DbConn &conn, const QString &strAccount, int intYear, int intStart,
                           double &dblSaldo, QList<DbError> &errors);

// Marks stale (-1) every yearly balance of the party before intYear.
bool markPriorBalancesStale(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, DbError &err);

// --- party balances ------------------------------------------------------------

// Adds one party's card rows (column 0 Dare, column 1 Avere; Empty for
// none): the party's three texts and the running total texts (an empty
// total counts as "0").
void SumPartyCardRows(const DbRows &rows, QString &strDare, QString &strAvere, QString &strSaldo,
                      QString &strTotDare, QString &strTotAvere, QString &strTotSaldo);

struct PartyBalances
{
    DbRows rows;  // (0 code, 1 name, 2 Dare, 3 Avere, 4 balance) x party; Empty when none
    QString strTotDare;
    QString strTotAvere;
    QString strTotSaldo;
};

// The balances up to a date of every customer ("CLI") or supplier (any other
// kind), or of the one party strCodCliFor (not "0") whatever its kind, from
// the journal-linked card rows of every year up to the date, on the caller's
// connection. A failed read drops every row: false, empty result.
bool CalcPartyBalances(const DbConn &conn, const QString &strTipoSaldo, const QString &strCodCliFor,
                       const QString &strGiorno, const QString &strMese, const QString &strAnno,
                       PartyBalances &result, DbError &err);

// Every account of the chart, by description: code, description.
bool readCardAccounts(const DbConn &conn, DbRows &rows, DbError &err);
