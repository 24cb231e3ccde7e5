#pragma once
// The bank receipts ("RIBA" instalments of tb_scadenze) of the invoices of
// the working year: the presentation list's selection, the own banks, the
// presented flag of a set of receipts, their own bank, and the selection of
// the presentation sheet.
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/tablestore.h"
#include "due_dates/data/schedulestore.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// Which receipts are read: the invoices' year, the invoice month (0 every
// month; "3" and "03" both match), the presented state (0 not presented, 1
// presented, any other value both) and the own bank (0 any).
struct RibaFilter
{
    int intYear = 0;
    int intMese = 0;
    int intTipo = 0;
    qint64 lngCodBanca = 0;
};

// The presentation list (and the assignment dialog), ordered by due year,
// order key, invoice year and number. Its first nine columns are the grid's
// as read: 0 code, 1 due year, 2 order key, 3 due day, 4 customer, 5 invoice
// number, 6 amount, 7 presented, 8 bank description (empty without a bank);
// then 9 due month, 10 invoice year, 11 bank agency and 12 the joined cells
// with a NULL part (1 the date, 2 the number and year).
bool readRibaList(const DbConn &conn, const RibaFilter &filter, DbRows &rows, DbError &err);
bool readRibaListTexts(const DbConn &conn, const RibaFilter &filter, DbTexts &texts, DbError &err);
// Its statement and bound values.
QString ribaListSql(const RibaFilter &filter, QVariantList &params);

// The nine grid cells of a list's row, from the texts of its columns, in
// place: 0 code, 1 due year, 2 order key, 3 "dd/mm/yyyy" as stored, 4
// customer, 5 number "/" year, 6 amount, 7 "*" when presented, 8 the bank's
// text. A joined cell with a NULL part stays empty.
void ribaListTextCells(QStringList &cells, DueTextsMemo &memo);
// The same cells of result row r.
QStringList ribaListCells(const DbRows &rows, int r);
// Per grid cell, the statement's column it shows as read (-1: made).
QList<int> ribaListTextColumns();

// The own banks (B_BanPropria not 0): code, description, agency, by
// description, agency and code.
bool readOwnBanks(const DbConn &conn, DbRows &rows, DbError &err);
// A bank's text: the description, then " - Ag. " and the agency when the
// agency is not blank.
QString mstrOwnBankText(const QString &strDescrizione, const QString &strAgenzia);

// How many codes one statement binds (the data file takes 999 values).
inline constexpr int kRibaCodesPerStatement = 500;

// Sets (blnPresented) or clears the presented flag of the receipts with the
// codes given, in statements of kRibaCodesPerStatement codes inside one
// transaction (the caller's when conn is in one): all or nothing. NotFound (rolled back) when fewer rows changed
// than codes were given: a receipt deleted or rewritten meanwhile.
StoreResult setRibaPresented(const DbConn &conn, const QStringList &lstCodes, bool blnPresented);

// Gives the receipts with the codes given the own bank lngCodBanca (0: none),
// one statement per code inside one transaction (the caller's when conn is
// in one); the first failure rolls every statement back.
StoreResult assignOwnBank(const DbConn &conn, const QStringList &lstCodes, qint64 lngCodBanca);

// The presentation sheet: due date "dd/mm/yyyy", customer, address,
// postcode, town, province, amount, invoice number, invoice date, bank, ABI,
// CAB, VAT number; ordered by order key, invoice year and number.
bool readRibaSheet(const DbConn &conn, const RibaFilter &filter, DbRows &rows, DbError &err);
// Its statement and bound values.
QString ribaSheetSql(const RibaFilter &filter, QVariantList &params);
// "ABI <abi>" when the ABI is not blank, then "    CAB <cab>" when the CAB
// is not blank, each as stored.
QString mstrAbiCabLine(const QString &strAbi, const QString &strCab);
// A sheet total: "#.##0,00" ("1.235,00", "0,00", "10,50").
QString mstrSheetTotalText(double dblTotal);
