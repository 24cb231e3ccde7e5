#pragma once
// The stock movements of the warehouse: an entry ("A") or an exit ("V") of a
// quantity of one article in one deposit on one day of the working year
// (tb_movimenti_magazzino), and the yearly stock of each article in each
// deposit (tb_saldo_magazzino) that a save keeps in step.
//
// - the reading of the typed movement and its checks, in the order the entry
//   window shows them (pure, no data file);
// - the numbering, the deposits and the default deposit;
// - the save of one movement with its stock row, and the delete of one
//   movement marking its stock rows stale, each in one transaction;
// - the movements of one period of the working year, as the list shows them.
//
// The stores run on the caller's connection and show nothing: a failure
// fills the result's error for the window to show.
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/tablestore.h"

#include <QString>
#include <QStringList>

// The sign of a movement (A_MovSegno).
inline constexpr const char *kStockEntry = "A";
inline constexpr const char *kStockExit = "V";

// --- the typed movement ------------------------------------------------------------

// The boxes of the entry window, as typed.
struct StockMovementInput
{
    QString strNumero;
    QString strGiorno;
    QString strMese;
    QString strAnno;
    QString strArticolo;
    QString strQuantitaInt, strQuantitaDec;
    QString strImportoInt, strImportoDec;
    QString strRiferimento;
    bool blnEntrata = false;
    bool blnUscita = false;
    // The deposit chosen (blnDeposito false: the list holds none).
    bool blnDeposito = false;
    qint64 lngDeposito = 0;
};

// A movement ready to be written.
struct StockMovement
{
    qint64 lngNumero = 0;
    QString strArticolo;
    int intAnno = 0;
    QString strGiorno;   // two digits
    QString strMese;     // two digits
    qint64 lngDeposito = 0;
    QString strSegno;    // "A" or "V"
    QString strQuantita; // "7,50": comma, two decimals, no points
    QString strPrezzo;   // "1.500,50"
    QString strRiferimento;

    // N_MovData: yyyymmdd.
    qint64 lngData() const;
    // The quantity with the sign of the movement (an exit negative).
    double dblSignedQuantity() const;
};

// The box at fault of a check.
enum class StockField { None, Numero, Giorno, Articolo, QuantitaInt, QuantitaDec, ImportoInt, ImportoDec, Deposito };

struct StockCheck
{
    int intMessage = 0;       // 0: every check passed
    QString strAt;            // the "@" of the message
    StockField field = StockField::None;
    bool blnSelect = false;   // the box's text is selected
    bool ok() const { return intMessage == 0; }
};

// The checks of a typed movement in their order (number, date, article,
// quantity, amount, movement type, deposit); the first that fails is
// answered. On success out holds the movement.
StockCheck checkStockMovement(const StockMovementInput &in, StockMovement &out);

// The quantity text of the two boxes ("7" and "" give "7,00", "" and "25"
// give "0,25"); empty for a quantity of zero or nothing typed.
QString mstrStockQuantityText(const QString &strInt, const QString &strDec);
// The amount text ("1500" and "5" give "1.500,50"; nothing or zero gives
// "0,00").
QString mstrStockAmountText(const QString &strInt, const QString &strDec);
// A stored quantity or amount split for the two boxes of its field: the
// part before the first comma without points, and the decimals as stored
// ("1.234,5" gives "1234" and "5"; "12" gives "12" and "00").
void mSplitStockAmount(const QString &strStored, QString &strInt, QString &strDec);

// --- numbering and deposits ---------------------------------------------------------

// The highest N_MovNumero of intYear, "0" without movements; false on a
// failure.
bool nextMovementNumber(const DbConn &conn, int intYear, QString &strMax, DbError &err);

// Every deposit ordered by name and identity: I_CodDeposito, A_DepNome,
// B_DepPredefinito. True with rows.
bool readDeposits(const DbConn &conn, DbRows &rows, DbError &err);
// The row of the default deposit, the one choice of every window that
// proposes a deposit: the last whose marker is the number 1 (not the -1 of
// the yes/no columns); 0 (the first by name) when none is; -1 without rows.
int mintDefaultDepositRow(const DbRows &rows);

// --- save and delete ----------------------------------------------------------------

struct StockStoreResult
{
    enum class Status { Done, Duplicate, NotFound, Failed };
    Status status = Status::Done;
    qint64 lngIdentity = -1;  // a new movement's identity (-1: unread)
    DbError error;
    bool ok() const { return status == Status::Done; }
};

// Saves a movement on conn: a new one (strKey empty) or the movement
// strKey. The number must not be another movement's of intWorkingYear
// (Duplicate). In one transaction: the movement written, then the stock row
// of intWorkingYear, its deposit and article: inserted with the signed
// quantity when missing; for a new movement added to (a stale row stays
// stale); for a modification marked stale, together with the row of the
// movement's former deposit and article. A modified movement that no longer
// exists writes nothing (NotFound).
StockStoreResult saveStockMovement(const DbConn &conn, const StockMovement &m, const QString &strKey,
                                   int intWorkingYear);

// Deletes the movement lngIdentity of intWorkingYear and marks stale every
// year's stock row of its deposit and article, in one transaction. NotFound
// when it no longer exists (nothing written).
StockStoreResult deleteStockMovement(const DbConn &conn, qint64 lngIdentity, int intWorkingYear);
// The same on a connection of its own (a failed open: Failed).
StockStoreResult deleteStockMovement(qint64 lngIdentity, int intWorkingYear);

// --- the list -------------------------------------------------------------------

// The N_MovData bounds of a period of the list (-10 to -13 the quarters, 1
// to 12 the months, each to day 31); false for -1 and 0 (no bounds).
bool mblnPeriodBounds(int intYear, int lngPeriodo, qint64 &lngFrom, qint64 &lngTo);

// The movements of intYear in a period (-1 the 50 highest numbers, 0 all),
// joined with their article and deposit, by number descending. Columns:
// I_CodMovimento, N_MovNumero, A_CodArticolo, A_ArtDescrizione,
// I_CodDeposito, A_DepNome, N_MovAnno, N_MovData, A_MovSegno,
// A_MovQuantita, A_MovPrezzo, A_MovRiferimento.
bool readStockMovements(const DbConn &conn, int intYear, int lngPeriodo, DbRows &rows, DbError &err);
// The statement those reads run, its values in params.
QString stockListSql(int intYear, int lngPeriodo, QVariantList &params);
// The same on a connection of its own.
bool readStockMovements(int intYear, int lngPeriodo, DbRows &rows, DbError &err);
// The same as texts (the cells as DbRows::text gives them).
bool readStockMovementsTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err);

// The list grid's cells of row r: identity, number, date dd/mm/yyyy,
// article, deposit, signed quantity ("+7,50"), amount.
QStringList stockListCells(const DbRows &rows, int r);
// The same cells from one row of the statement's texts, made in place.
void stockListTextCells(QStringList &cells);
// Per grid column, the column of the read texts it shows as read (-1: a cell
// stockListTextCells makes) and whether only when the text is a whole
// number's digits.
void stockListTextCols(QList<int> &lstTextCols, QList<bool> &lstWhenDigits);
// The same cells for a movement just saved.
QStringList stockListCells(const QString &strIdentity, const StockMovement &m, const QString &strArticolo,
                           const QString &strDeposito);

// The movement of an identity with its article's description, for the
// entry window: N_MovNumero, A_CodArticolo, A_ArtDescrizione,
// I_CodDeposito, N_MovAnno, N_MovData, A_MovSegno, A_MovQuantita,
// A_MovPrezzo, A_MovRiferimento (article and deposit must exist). The
// key as ?1.
QString mstrStockMovementLoadSql();
// The movements' table as the entry window loads one (the identity its key).
TableDef stockMovementsTable();
