#pragma once
// Connection and statement routines of the data file. Every window and
// routine reaches MERVO.MDB through them: mblnOpenDb opens a connection,
// mblnExecute runs one statement with its values bound to "?" placeholders,
// mCloseDb gives the connection back. Failures are shown in the database
// error window and reported through the result and blnError.
//
// Opening a keyed connection is costly (the key derivation of the encrypted
// file), so closed connections are kept idle in a small pool and handed out
// again by the next mblnOpenDb for the same file and password. A connection
// comes back from the pool outside any transaction.
#include "core/variant.h"

#include <QHash>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

class DbConnection
{
public:
    enum class Kind { DataFile, Spreadsheet, TextFolder };

    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    Kind kind() const { return m_kind; }
    bool isOpen() const { return m_open; }
    // File or folder the connection was opened on.
    QString source() const { return m_source; }

    // Transactions, as the caller drives them. False when the step failed
    // (the failure is not shown: the caller decides).
    bool beginTrans();
    bool commitTrans();
    bool rollbackTrans();
    bool inTransaction() const;

    // The underlying handle of a data-file connection (nullptr otherwise).
    sqlite3 *handle() const { return m_db; }

    // Closes the connection (back to the pool when it is a data-file one).
    void close();

private:
    friend struct DbAccess;
    DbConnection() = default;
    Kind m_kind = Kind::DataFile;
    bool m_open = false;
    QString m_source;
    QByteArray m_keyTag;
    sqlite3 *m_db = nullptr;
    // Statements of mblnExecute kept prepared while the connection is open,
    // by their text: a save that writes one row after another prepares each
    // statement once. Finalized when the connection closes.
    QHash<QString, sqlite3_stmt *> m_statements;
};
using DbConn = std::shared_ptr<DbConnection>;

// A forward-only, read-only record set over one SELECT.
class DbRecordset
{
public:
    ~DbRecordset();
    bool isOpen() const { return m_stmt != nullptr; }
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int fieldCount() const;
    QString fieldName(int i) const;
    QVariant value(int i) const;
    // Moves to the next row; false at the end.
    bool moveNext();
    // All remaining rows as a (column, row) array; Empty when none remain.
    DbRows getRows();
    void close();

private:
    friend struct DbAccess;
    DbRecordset() = default;
    sqlite3_stmt *m_stmt = nullptr;
    DbConn m_conn;
    bool m_eof = true;
    bool m_bof = true;
};
using DbRs = std::shared_ptr<DbRecordset>;

// A value compared with a numeric key: a whole number is bound as such; any
// other text makes the statement fail with a type mismatch (the code lookups
// answer such a code as not found before any statement, mblnIsNumberCode).
struct DbLongText
{
    QString text;
};
Q_DECLARE_METATYPE(DbLongText)
inline QVariant mvntLong(const QString &text) { return QVariant::fromValue(DbLongText{text}); }

// What a failed open or statement leaves for a window to show: the message of
// the database error window (100) and its details ("Query:" and "Errore:").
// The data-file password never appears in it.
struct DbError
{
    int intMessage = 0;
    QString strDetails;
    bool failed() const { return intMessage != 0; }
    void clear();
};

// Shows a failure in the database error window (nothing when there is none).
void mShowDbError(const DbError &err);

// The silent routines of the stores and of batch work: nothing is shown, a
// failure fills err.
// Opens a connection on the data file.
bool dbOpen(DbConn &conn, DbError &err);
// Runs a SELECT: true when it read at least one row (rows, as mblnExecute
// hands them back); false when it read none or failed (err says which).
bool dbQuery(const DbConn &conn, const QString &sql, const QVariantList &params, DbRows &rows, DbError &err);
// Runs any other statement: true when it ran; *changed receives the rows an
// INSERT, UPDATE or DELETE changed.
bool dbExec(const DbConn &conn, const QString &sql, const QVariantList &params, DbError &err,
            qint64 *changed = nullptr);
// The identity of the row the connection inserted last.
qint64 dbLastIdentity(const DbConn &conn);
// A connection on a spreadsheet file (message 103 when it cannot be read) or
// on a folder of text files (message 104).
bool dbOpenSpreadsheet(DbConn &conn, const QString &file, DbError &err);
bool dbOpenTextFolder(DbConn &conn, const QString &folder, DbError &err);

// A transaction on an open connection for the life of the scope: begun when
// made, rolled back when left without a successful commit() (an early return,
// a failed statement, an exception). A failed begin leaves the scope inactive
// with the reason in error(); a failed commit is rolled back and reported
// (false, error()), never taken as success.
class TransactionScope
{
public:
    explicit TransactionScope(const DbConn &conn);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    bool active() const { return m_state == State::Open; }
    bool commit();
    void rollback();
    const DbError &error() const { return m_error; }

private:
    enum class State { NotBegun, Open, Committed, RolledBack };
    DbConn m_conn;
    State m_state = State::NotBegun;
    DbError m_error;
};

// Builds "?,?,...,?" for an IN list of n values (n >= 1).
QString mstrPlaceholders(int n);
// " AND <strColumn> IN (?,...)" over the month texts of a register's period
// code (mlstPeriodMonthTexts), the texts appended to params; the empty text
// when the period sets no month condition.
QString mstrPeriodMonthCondition(const QString &strColumn, int lngPeriodo, QVariantList &params);

bool mblnOpenDb(DbConn &objConn);
bool mblnExecute(const DbConn &objConn, const QString &strSql, DbRows &vntRows, bool blnGetRows,
                 bool &blnError, bool blnShowError, const QVariantList &vntParams = {});
bool mblnOpenRecordset(DbRs &objRs, const DbConn &objConn, const QString &strSql, int intCursorType,
                       int intLockType, int intOptions, const QVariantList &vntParams = {});
void mCloseRecordset(DbRs &objRs);
void mCloseDb(DbConn &objConn);
bool mblnOpenExcel(DbConn &objConn, const QString &strFile);
bool mblnOpenTextFolder(DbConn &objConn, const QString &strFolder);

// Low-level access for the routines that create, copy or compact the data
// file. mhOpenDataFile opens (or, with blnCreate, creates) an encrypted file
// keyed with strPassword and registers the collation and functions every
// connection has; it checks that the key reads the file and, unless it
// creates it, that the file holds tables (a file of 0 bytes is no data
// file). Returns nullptr and a description in strError on failure.
sqlite3 *mhOpenDataFile(const QString &strPath, const QString &strPassword, bool blnCreate,
                        QString &strError);
void mCloseDataFile(sqlite3 *db);
// Why the data file strPath was refused, by the result of the step that
// failed: in use by another program that keeps it locked (a busy result),
// or not a valid data file or the wrong password (any other).
QString mstrDataFileRefusal(const QString &strPath, int intResult);
// Runs statements without values; false with the description on failure.
bool mblnExecRaw(sqlite3 *db, const QString &strSql, QString &strError);

// While it lives, a statement of this thread still running intAfterMs after
// the scope began calls fnWait, once, from inside the statement: a window
// repaints its waiting state (the wait sign, what it is about to fill) only
// when the read lasts long enough for the screen to show it, and a read
// that ends sooner is shown with its rows in one repaint. fnWait must not
// use the data file (nor run the event loop). intAfterMs <= 0 calls it at
// once, in the constructor. Scopes nest: the innermost one watches while it
// lives; they may end in any order (a window may hold one).
class DbLongWait
{
public:
    explicit DbLongWait(std::function<void()> fnWait, int intAfterMs = mintDbLongWaitMs());
    ~DbLongWait();
    DbLongWait(const DbLongWait &) = delete;
    DbLongWait &operator=(const DbLongWait &) = delete;

    // The default wait before fnWait runs (ms): a tenth of a second, the
    // longest pause a user takes as none. Tests set 0 to see the waiting
    // state whatever the speed of the read.
    static int mintDbLongWaitMs();
    static void mSetDbLongWaitMs(int intMs);

    // SQLite's progress handler of every data-file handle.
    static int progress(void *);

private:
    std::function<void()> m_fnWait;
    qint64 m_lngDueNs = 0;  // on the monotonic clock
    DbLongWait *m_outer = nullptr;
};

// Closes every idle pooled connection (before the data file is copied,
// replaced or removed).
void mDbPoolClear();
// Connections handed out by mblnOpenDb and not yet closed.
int mintDbConnectionsInUse();

// Comparison of text in the program: without regard to case, accented
// letters included. Every connection of the program has it; statements name
// it where the order or the match must follow it (ORDER BY ... COLLATE
// ITNOCASE). It is never written into the data file, so that any SQLite
// tool can still read and check the file.
inline constexpr const char *kTextCollation = "ITNOCASE";
// Collation declared on every text column and so on every index over one:
// built into every SQLite (ASCII letters without regard to case).
inline constexpr const char *kStoredTextCollation = "NOCASE";

// Condition "strColumn equals strValue" by the program's text
// comparison that can still use an index on the column: the exact match is
// narrowed by a range on the built-in collation of the column, taken from the
// start of the value that no other letter folds to. strValue is any
// expression (another table's column in a join); intParam a parameter's
// number (?N), so that the other parameters of the statement are numbered
// after it.
QString mstrTextEquals(const QString &strColumn, const QString &strValue);
QString mstrTextEquals(const QString &strColumn, int intParam);
// "strColumn equals parameter intParam": by the text comparison above for a
// text column (A_ prefix, with or without a table alias), plain otherwise.
QString mstrColumnEquals(const QString &strColumn, int intParam);

// " ORDER BY " and the terms of strTerms (separated by commas): a text column
// (A_ prefix, with or without a table alias, ASC or DESC after it) by the
// program's text comparison, any other term (a number, a date, an identity,
// an expression) as it is. Every list, picker, report and print orders
// through it, so that its names follow the one order of the program
// (accented letters among the plain ones, capitals with small letters) and
// names equal by it keep the order of the terms after them, e.g.
// mstrOrderBy("A_BanDescrizione, I_CodBanca").
QString mstrOrderBy(const QString &strTerms);

// Brings a data file of an older layout to kDataFileVersion, in one
// transaction, after a copy of the file is kept beside it
// (<name>_PRE_MIGRATION.<ext>). Does nothing on a current file. Only for a
// file that mblnIsOwnDataFile (core/schema.h) took for the program's.
bool mblnUpgradeDataFile(sqlite3 *db, const QString &strPath, QString &strError);
