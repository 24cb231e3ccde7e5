#include "core/db.h"

#include "core/datafilelock.h"
#include "core/dbstatement.h"
#include "core/dbtexts.h"
#include "core/globals.h"
#include "core/jobprogress.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/schema.h"
#include "core/sharedroutines.h"

#include <sqlite3.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>

// ---------------------------------------------------------------------------
// Text comparison of the data file: case is ignored, accented letters
// included ("è" equals "È"); letters sort with their unaccented form first and
// the accent only breaks ties, so "perché" sorts among the "perche" words.
// Both rules derive from one key pair (unaccented fold, fold), so the order is
// total and consistent, as an index needs.

namespace {

QString foldKey(const QString &s) { return s.toCaseFolded(); }

QString baseKey(const QString &folded)
{
    const QString nfd = folded.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(nfd.size());
    for (QChar c : nfd) {
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    }
    return out;
}

bool isAscii(const unsigned char *p, int n)
{
    for (int i = 0; i < n; ++i)
        if (p[i] & 0x80)
            return false;
    return true;
}

// The two keys of each character below U+0800 (one or two bytes of UTF-8,
// the Latin, Greek and Cyrillic letters among them), worked out once: its
// fold and its unaccented fold. A text made of such characters has for keys
// the keys of its characters one after the other, so that two texts are
// compared as they are read, without building either key. A character for
// which that does not hold (its unaccented fold would hold a mark that the
// decomposition reorders and that stays) is left out of the table, and two
// texts that reach one of the characters left out before their keys differ
// are compared through the keys built whole.
struct CharKeys
{
    char16_t fold[4] = {};
    char16_t base[4] = {};
    quint8 foldLength = 0;
    quint8 baseLength = 0;
    bool blnKnown = false;
};

constexpr int kKeyedChars = 0x800;

const CharKeys *charKeys()
{
    static const QList<CharKeys> table = [] {
        QList<CharKeys> t(kKeyedChars);
        for (int u = 0; u < kKeyedChars; ++u) {
            const QString fold = foldKey(QString(QChar(char16_t(u))));
            const QString base = baseKey(fold);
            bool blnKnown = fold.size() <= 4 && base.size() <= 4;
            for (QChar c : fold.normalized(QString::NormalizationForm_D) + QChar(char16_t(u)))
                if (c.combiningClass() != 0 && c.category() != QChar::Mark_NonSpacing)
                    blnKnown = false;
            if (!blnKnown)
                continue;
            CharKeys &k = t[u];
            std::copy(fold.utf16(), fold.utf16() + fold.size(), k.fold);
            std::copy(base.utf16(), base.utf16() + base.size(), k.base);
            k.foldLength = quint8(fold.size());
            k.baseLength = quint8(base.size());
            k.blnKnown = true;
        }
        return t;
    }();
    return table.constData();
}

// The character of UTF-8 text p (n bytes) at i, when it is one the table
// holds: its value, i moved past it. -1 for any other (three or four bytes,
// a byte out of place).
int keyedChar(const unsigned char *p, int n, int &i)
{
    const int lead = p[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead < 0xC2 || lead > 0xDF || i + 1 >= n || (p[i + 1] & 0xC0) != 0x80)
        return -1;
    const int u = ((lead & 0x1F) << 6) | (p[i + 1] & 0x3F);
    i += 2;
    return u;
}

// One of the two keys of a text, read one UTF-16 unit at a time while its
// characters are in the table. The keys of the characters read so far are
// the start of the text's own key: no character further on changes them
// (the only marks that the decomposition would move are of the characters
// left out, and it moves them only among themselves and among the accents
// that come off).
class KeyReader
{
public:
    KeyReader(const unsigned char *p, int n, const CharKeys *keys, bool blnBase)
        : m_p(p), m_n(n), m_keys(keys), m_blnBase(blnBase)
    {
    }
    // The next unit; -1 at the end, -2 at a character the table lacks.
    int next()
    {
        while (m_intAt == m_intLength) {
            if (m_i >= m_n)
                return -1;
            const int u = keyedChar(m_p, m_n, m_i);
            if (u < 0 || !m_keys[u].blnKnown)
                return -2;
            const CharKeys &k = m_keys[u];
            m_units = m_blnBase ? k.base : k.fold;
            m_intLength = m_blnBase ? k.baseLength : k.foldLength;
            m_intAt = 0;
        }
        return m_units[m_intAt++];
    }

private:
    const unsigned char *m_p;
    int m_n;
    const CharKeys *m_keys;
    bool m_blnBase;
    int m_i = 0;
    const char16_t *m_units = nullptr;
    int m_intLength = 0;
    int m_intAt = 0;
};

// The keys of two texts compared unit by unit, as two QStrings compare,
// into result; false when a character the table lacks comes before the
// keys differ.
bool blnCompareKeys(const unsigned char *a, int n1, const unsigned char *b, int n2, const CharKeys *keys,
                    bool blnBase, int &result)
{
    KeyReader ra(a, n1, keys, blnBase), rb(b, n2, keys, blnBase);
    for (;;) {
        const int ua = ra.next(), ub = rb.next();
        if (ua == -2 || ub == -2)
            return false;
        if (ua != ub) {
            result = ua < ub ? -1 : 1;
            return true;
        }
        if (ua < 0) {
            result = 0;
            return true;
        }
    }
}

int compareText(void *, int n1, const void *v1, int n2, const void *v2)
{
    const auto *a = static_cast<const unsigned char *>(v1);
    const auto *b = static_cast<const unsigned char *>(v2);
    if (isAscii(a, n1) && isAscii(b, n2)) {
        const int n = std::min(n1, n2);
        for (int i = 0; i < n; ++i) {
            int ca = a[i], cb = b[i];
            if (ca >= 'A' && ca <= 'Z') ca += 32;
            if (cb >= 'A' && cb <= 'Z') cb += 32;
            if (ca != cb)
                return ca < cb ? -1 : 1;
        }
        return n1 == n2 ? 0 : (n1 < n2 ? -1 : 1);
    }
    const CharKeys *keys = charKeys();
    int byBase = 0, byFold = 0;
    if (blnCompareKeys(a, n1, b, n2, keys, true, byBase)
        && (byBase != 0 || blnCompareKeys(a, n1, b, n2, keys, false, byFold)))
        return byBase != 0 ? byBase : byFold;
    const QString fa = foldKey(QString::fromUtf8(reinterpret_cast<const char *>(a), n1));
    const QString fb = foldKey(QString::fromUtf8(reinterpret_cast<const char *>(b), n2));
    const int primary = baseKey(fa).compare(baseKey(fb));
    if (primary != 0)
        return primary < 0 ? -1 : 1;
    const int secondary = fa.compare(fb);
    return secondary == 0 ? 0 : (secondary < 0 ? -1 : 1);
}

// LIKE without regard to case for every letter (the built-in one folds ASCII
// only): "%" any run, "_" one character, an optional escape character.
bool likeMatch(const QString &pat, int pi, const QString &txt, int ti, QChar esc, bool hasEsc)
{
    while (pi < pat.size()) {
        QChar p = pat.at(pi);
        if (hasEsc && p == esc && pi + 1 < pat.size()) {
            if (ti >= txt.size() || txt.at(ti) != pat.at(pi + 1))
                return false;
            pi += 2;
            ++ti;
            continue;
        }
        if (p == u'%') {
            while (pi < pat.size() && pat.at(pi) == u'%')
                ++pi;
            if (pi == pat.size())
                return true;
            for (int k = ti; k <= txt.size(); ++k)
                if (likeMatch(pat, pi, txt, k, esc, hasEsc))
                    return true;
            return false;
        }
        if (ti >= txt.size())
            return false;
        if (p != u'_' && p != txt.at(ti))
            return false;
        ++pi;
        ++ti;
    }
    return ti == txt.size();
}

void likeFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString pat = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])))
                            .toCaseFolded();
    const QString txt = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[1])))
                            .toCaseFolded();
    QChar esc;
    bool hasEsc = false;
    if (argc == 3 && sqlite3_value_type(argv[2]) != SQLITE_NULL) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[2])));
        if (e.size() == 1) {
            esc = e.at(0).toCaseFolded();
            hasEsc = true;
        }
    }
    sqlite3_result_int(ctx, likeMatch(pat, 0, txt, 0, esc, hasEsc) ? 1 : 0);
}

// Letters an ASCII character can be matched by through the text comparison
// other than itself in the other case: a character outside ASCII whose fold
// holds it (the Kelvin sign folds to "k"). A value's start made of the other
// ASCII characters is matched only by itself, without regard to case.
const QList<bool> &foldTargets()
{
    static const QList<bool> targets = [] {
        QList<bool> t(128, false);
        // Only letters of the basic plane fold to ASCII.
        for (char16_t u = 0x80; u < 0xD800; ++u) {
            const QString folded = foldKey(QString(QChar(u)));
            for (QChar c : folded)
                if (c.unicode() < 128)
                    t[c.unicode()] = t[QChar(c).toUpper().unicode()] = true;
        }
        return t;
    }();
    return targets;
}

// The ASCII start of a value that only itself matches, folded.
QByteArray exactStart(sqlite3_value *v)
{
    const auto *p = sqlite3_value_text(v);
    const int n = sqlite3_value_bytes(v);
    const QList<bool> &targets = foldTargets();
    QByteArray out;
    for (int i = 0; p && i < n && p[i] < 128 && !targets[p[i]]; ++i)
        out += char(p[i] >= 'A' && p[i] <= 'Z' ? p[i] + 32 : p[i]);
    return out;
}

// itlo(v) / ithi(v): a range of the built-in NOCASE order holding every value
// the text comparison finds equal to v (ithi: a blob, above every text, when
// none can be told).
void rangeLow(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const QByteArray start = exactStart(argv[0]);
    sqlite3_result_text(ctx, start.constData(), int(start.size()), SQLITE_TRANSIENT);
}

void rangeHigh(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    QByteArray start = exactStart(argv[0]);
    while (!start.isEmpty() && start.back() >= 0x7F)
        start.chop(1);
    if (start.isEmpty())
        return sqlite3_result_blob(ctx, "", 0, SQLITE_STATIC);
    start.back() = char(start.back() + 1);
    sqlite3_result_text(ctx, start.constData(), int(start.size()), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3 *db)
{
    sqlite3_create_function(db, "itlo", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rangeLow, nullptr,
                            nullptr);
    sqlite3_create_function(db, "ithi", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rangeHigh, nullptr,
                            nullptr);
    sqlite3_create_collation(db, kTextCollation, SQLITE_UTF8, nullptr, compareText);
    sqlite3_create_function(db, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                            nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, likeFunction,
                            nullptr, nullptr);
}

QString errorOf(sqlite3 *db)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// ---------------------------------------------------------------------------
// Pool of idle keyed connections.

// An idle handle keeps the statements its last connection prepared: the
// next connection on it finds them ready (a lookup or a store call opens its
// own connection each time).
using KeptStatements = QHash<QString, sqlite3_stmt *>;

struct IdleHandle
{
    sqlite3 *db = nullptr;
    QString path;
    QByteArray tag;
    quint64 dev = 0;
    quint64 ino = 0;
    KeptStatements statements;
};

void finalizeKept(KeptStatements &statements)
{
    for (sqlite3_stmt *st : std::as_const(statements))
        sqlite3_finalize(st);
    statements.clear();
}

void closeIdle(IdleHandle &h)
{
    finalizeKept(h.statements);
    mCloseDataFile(h.db);
}

constexpr int kMaxIdle = 4;
// Prepared statements kept by one open connection.
constexpr int kMaxKeptStatements = 64;
// Closed at the program's end, as every handle is.
struct IdlePool : QList<IdleHandle>
{
    ~IdlePool()
    {
        for (IdleHandle &h : *this)
            closeIdle(h);
    }
};
IdlePool g_idle;
int g_inUse = 0;

QByteArray keyTag(const QString &path, const QString &password)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    h.addData(path.toUtf8());
    h.addData(QByteArrayView("\0", 1));
    h.addData(password.toUtf8());
    return h.result();
}

bool fileIdentity(const QString &path, quint64 &dev, quint64 &ino)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    dev = quint64(st.st_dev);
    ino = quint64(st.st_ino);
    return true;
}

sqlite3 *takeIdle(const QString &path, const QByteArray &tag, KeptStatements &statements)
{
    quint64 dev = 0, ino = 0;
    const bool exists = fileIdentity(path, dev, ino);
    for (int i = g_idle.size() - 1; i >= 0; --i) {
        IdleHandle &h = g_idle[i];
        if (h.path == path && (!exists || h.dev != dev || h.ino != ino)) {
            // The file was replaced or removed since: this handle is stale.
            closeIdle(h);
            g_idle.removeAt(i);
            continue;
        }
        if (h.path == path && h.tag == tag) {
            sqlite3 *db = h.db;
            statements = std::move(h.statements);
            g_idle.removeAt(i);
            return db;
        }
    }
    return nullptr;
}

void giveBack(sqlite3 *db, const QString &path, const QByteArray &tag, KeptStatements &&statements)
{
    if (!sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    IdleHandle h;
    h.statements = std::move(statements);
    h.db = db;
    if (g_idle.size() >= kMaxIdle || !fileIdentity(path, h.dev, h.ino)) {
        closeIdle(h);
        return;
    }
    h.path = path;
    h.tag = tag;
    g_idle.append(std::move(h));
}

// ---------------------------------------------------------------------------
// Statements.

bool bindValue(sqlite3_stmt *st, int index, const QVariant &v, QString &err)
{
    int rc = SQLITE_OK;
    if (!v.isValid() || mblnIsNull(v)) {
        rc = sqlite3_bind_null(st, index);
    } else if (v.metaType() == QMetaType::fromType<DbLongText>()) {
        const QString t = v.value<DbLongText>().text.trimmed();
        bool ok = false;
        const qlonglong n = t.toLongLong(&ok);
        if (!ok) {
            err = QStringLiteral("Tipo di dati non corrispondente nell'espressione criterio.");
            return false;
        }
        rc = sqlite3_bind_int64(st, index, n);
    } else {
        switch (v.metaType().id()) {
        case QMetaType::Bool:
            rc = sqlite3_bind_int(st, index, v.toBool() ? kYes : kNo);
            break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::LongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::ULong:
        case QMetaType::ULongLong:
            rc = sqlite3_bind_int64(st, index, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(st, index, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            rc = sqlite3_bind_blob(st, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QByteArray u = v.toString().toUtf8();
            rc = sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
            break;
        }
        }
    }
    if (rc != SQLITE_OK) {
        err = errorOf(sqlite3_db_handle(st));
        return false;
    }
    return true;
}

// A value of the current row. Read through sqlite3_column_value, one call
// on the statement per cell: the value's own accessors then ask nothing of
// the statement (each sqlite3_column_* call checks the statement, and its
// type, text and length would be three calls). The value stays the
// statement's until the next step, on the thread that runs it. A column's
// value is an unprotected one, whose accessors are allowed only because the
// handles run without their own mutex (mhOpenDataFile): there a protected
// and an unprotected value are the same thing.
QVariant valueOf(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_value_double(v));
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QVariant(QString::fromUtf8(text, sqlite3_value_bytes(v)));
    }
    case SQLITE_BLOB: {
        const auto *blob = static_cast<const char *>(sqlite3_value_blob(v));
        return QVariant(QByteArray(blob, sqlite3_value_bytes(v)));
    }
    default:
        return vntNull();
    }
}

QVariant columnValue(sqlite3_stmt *st, int col) { return valueOf(sqlite3_column_value(st, col)); }

QString translateSql(const QString &sql)
{
    static const QRegularExpression identity(QStringLiteral("@@identity"),
                                              QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(u'@'))
        return sql;
    QString s = sql;
    s.replace(identity, QStringLiteral("last_insert_rowid()"));
    return s;
}

// Binds every value of a statement; false when their number does not match
// its placeholders or a value cannot be bound.
bool bindAll(sqlite3_stmt *st, const QVariantList &params, QString &err)
{
    const int expected = sqlite3_bind_parameter_count(st);
    if (expected != params.size()) {
        err = QStringLiteral("Numero di parametri non corrispondente: attesi %1, forniti %2.")
                  .arg(expected)
                  .arg(params.size());
        return false;
    }
    for (int i = 0; i < params.size(); ++i)
        if (!bindValue(st, i + 1, params.at(i), err))
            return false;
    return true;
}

// Prepares exactly one statement and binds its values.
sqlite3_stmt *prepare(sqlite3 *db, const QString &sql, const QVariantList &params, QString &err)
{
    if (!db) {
        err = QStringLiteral("La connessione non è aperta.");
        return nullptr;
    }
    const QByteArray text = translateSql(sql).toUtf8();
    sqlite3_stmt *st = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, &tail) != SQLITE_OK) {
        err = errorOf(db);
        return nullptr;
    }
    if (!st) {
        err = QStringLiteral("Istruzione vuota.");
        return nullptr;
    }
    if (tail && !QByteArray(tail).trimmed().isEmpty() && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(st);
        err = QStringLiteral("Il testo contiene più di un'istruzione.");
        return nullptr;
    }
    if (!bindAll(st, params, err)) {
        sqlite3_finalize(st);
        return nullptr;
    }
    return st;
}

bool isChangeStatement(const QString &sql)
{
    const QString head = sql.trimmed().left(7).toUpper();
    return head.startsWith(QLatin1String("INSERT")) || head.startsWith(QLatin1String("UPDATE"))
           || head.startsWith(QLatin1String("DELETE")) || head.startsWith(QLatin1String("REPLACE"));
}

QString statementDetails(const QString &sql, const QString &err)
{
    return QStringLiteral("Query:\r\n") + sql + QStringLiteral("\r\n\r\nErrore:\r\n") + err;
}

void statementFailed(const QString &strSql, const QString &err, DbError &dbErr)
{
    dbErr.intMessage = 100;
    dbErr.strDetails = statementDetails(strSql, err);
}

// The data file's handle of a connection that runs statements (null when it
// is closed, for prepare to report); false with the reason in err on any
// other connection.
bool statementHandle(const DbConn &objConn, sqlite3 *&db, QString &err)
{
    db = (objConn && objConn->isOpen()) ? objConn->handle() : nullptr;
    if (objConn && objConn->isOpen() && objConn->kind() != DbConnection::Kind::DataFile) {
        err = QStringLiteral("Operazione non disponibile su questa connessione.");
        db = nullptr;
        return false;
    }
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Statements prepared once for a batch.

namespace {

// Binds the values as bindAll does, each text from its UTF-8 written into
// utf8, which must stay as it is until the statement is reset.
bool bindInPlace(sqlite3_stmt *st, const QVariantList &params, QByteArray &utf8, QString &err)
{
    if (sqlite3_bind_parameter_count(st) != params.size())
        return bindAll(st, params, err);   // the count's message
    // Every text first: the block is not moved once a text is bound from it.
    utf8.resize(0);
    QVarLengthArray<qsizetype, 64> ends(params.size());
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        if (v.metaType().id() == QMetaType::QString) {
            const QString &s = *static_cast<const QString *>(v.constData());
            if (std::all_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 0x80; })) {
                const qsizetype from = utf8.size();
                utf8.resize(from + s.size());
                std::transform(s.cbegin(), s.cend(), utf8.data() + from, [](QChar c) { return char(c.unicode()); });
            } else {
                utf8.append(s.toUtf8());
            }
        }
        ends[i] = utf8.size();
    }
    qsizetype from = 0;
    for (int i = 0; i < params.size(); ++i) {
        const QVariant &v = params.at(i);
        if (v.metaType().id() != QMetaType::QString) {
            if (!bindValue(st, i + 1, v, err))
                return false;
            continue;
        }
        if (sqlite3_bind_text(st, i + 1, utf8.constData() + from, int(ends[i] - from), SQLITE_STATIC) != SQLITE_OK) {
            err = errorOf(sqlite3_db_handle(st));
            return false;
        }
        from = ends[i];
    }
    return true;
}

} // namespace

DbStatement::DbStatement(const DbConn &conn, const QString &sql)
    : m_conn(conn), m_sql(sql), m_blnChange(isChangeStatement(sql))
{
}

DbStatement::~DbStatement()
{
    sqlite3_finalize(m_st);
}

bool DbStatement::exec(const QVariantList &params, DbError &dbErr, qint64 *changed)
{
    dbErr.clear();
    QString err;
    sqlite3 *db = nullptr;
    bool blnBound = false;
    if (statementHandle(m_conn, db, err))
        blnBound = m_st ? bindInPlace(m_st, params, m_utf8, err)
                        : (m_st = prepare(db, m_sql, params, err)) != nullptr;
    if (blnBound) {
        int rc;
        while ((rc = sqlite3_step(m_st)) == SQLITE_ROW) {
        }
        if (rc == SQLITE_DONE) {
            if (changed)
                *changed = m_blnChange ? sqlite3_changes(db) : 0;
            sqlite3_reset(m_st);
            sqlite3_clear_bindings(m_st);
            mJobProgress();
            return true;
        }
        err = errorOf(db);
    }
    // A statement that failed is prepared again at the next run.
    sqlite3_finalize(m_st);
    m_st = nullptr;
    statementFailed(m_sql, err, dbErr);
    return false;
}

// ---------------------------------------------------------------------------

struct DbAccess
{
    static DbConn newConnection(DbConnection::Kind kind)
    {
        DbConn c(new DbConnection);
        c->m_kind = kind;
        return c;
    }
    static void attach(DbConnection &c, sqlite3 *db, const QString &source, const QByteArray &tag)
    {
        c.m_db = db;
        c.m_source = source;
        c.m_keyTag = tag;
        c.m_open = true;
    }
    static void openOther(DbConnection &c, const QString &source)
    {
        c.m_source = source;
        c.m_open = true;
    }
    static DbRs newRecordset() { return DbRs(new DbRecordset); }

    // A prepared statement of the connection for the text, its values bound:
    // the one kept from an earlier run, or a new one. It stays out of the
    // connection's keeping until checkIn gives it back.
    static sqlite3_stmt *checkOut(DbConnection &c, const QString &sql, const QVariantList &params, QString &err)
    {
        sqlite3_stmt *st = c.m_statements.take(sql);
        if (!st)
            return prepare(c.m_db, sql, params, err);
        sqlite3_clear_bindings(st);
        if (!bindAll(st, params, err)) {
            sqlite3_finalize(st);
            return nullptr;
        }
        return st;
    }
    // Keeps a statement that ran to its end for the next run of the same
    // text; a failed one is dropped.
    static void checkIn(DbConnection &c, const QString &sql, sqlite3_stmt *st, bool blnDone)
    {
        if (!blnDone || sqlite3_reset(st) != SQLITE_OK || !c.m_open) {
            sqlite3_finalize(st);
            return;
        }
        if (c.m_statements.size() >= kMaxKeptStatements && !c.m_statements.contains(sql))
            finalizeAll(c);
        // The text is looked up once: a slot already holding a statement of
        // it (run twice at the same time) keeps that one.
        sqlite3_stmt *&kept = c.m_statements[sql];
        if (kept)
            sqlite3_finalize(st);
        else
            kept = st;
    }
    static void keepStatements(DbConnection &c, QHash<QString, sqlite3_stmt *> &&statements)
    {
        c.m_statements = std::move(statements);
    }
    static void finalizeAll(DbConnection &c)
    {
        for (sqlite3_stmt *st : std::as_const(c.m_statements))
            sqlite3_finalize(st);
        c.m_statements.clear();
    }
    // Takes the statement and moves to its first row; false when the first
    // step fails (the statement is then released).
    static bool attachStatement(DbRecordset &rs, sqlite3_stmt *st, const DbConn &conn)
    {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
            sqlite3_finalize(st);
            return false;
        }
        rs.m_stmt = st;
        rs.m_conn = conn;
        rs.m_eof = rc != SQLITE_ROW;
        rs.m_bof = rs.m_eof;
        return true;
    }
};

DbConnection::~DbConnection() { close(); }

void DbConnection::close()
{
    if (!m_open)
        return;
    m_open = false;
    if (m_db) {
        giveBack(m_db, m_source, m_keyTag, std::move(m_statements));
        m_statements.clear();
        m_db = nullptr;
        --g_inUse;
    } else {
        DbAccess::finalizeAll(*this);
    }
}

// Every transaction of the program is a write transaction and takes the
// write lock at its begin: a second copy saving at the same time waits at
// its own begin (the busy wait of the connection) rather than meeting the
// lock at its first write, where it could only fail. So the checks a save
// reads inside its transaction (a document's number) still hold when it
// writes.
const char *const kBeginWrite = "BEGIN IMMEDIATE";

bool DbConnection::beginTrans()
{
    if (!m_db)
        return false;
    // The write lock is waited for as long as another copy's save can take,
    // with the wait sign.
    DataFileWaitScope wait(m_db, true);
    return sqlite3_exec(m_db, kBeginWrite, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool DbConnection::commitTrans()
{
    return m_db && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool DbConnection::rollbackTrans()
{
    if (!m_db)
        return false;
    if (sqlite3_get_autocommit(m_db))
        return true;
    return sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool DbConnection::inTransaction() const { return m_db && !sqlite3_get_autocommit(m_db); }

// ---------------------------------------------------------------------------

DbRecordset::~DbRecordset() { close(); }

int DbRecordset::fieldCount() const { return m_stmt ? sqlite3_column_count(m_stmt) : 0; }

QString DbRecordset::fieldName(int i) const
{
    return m_stmt ? QString::fromUtf8(sqlite3_column_name(m_stmt, i)) : QString();
}

QVariant DbRecordset::value(int i) const
{
    if (!m_stmt || m_eof || i < 0 || i >= fieldCount())
        return vntEmpty();
    return columnValue(m_stmt, i);
}

bool DbRecordset::moveNext()
{
    if (!m_stmt || m_eof)
        return false;
    m_bof = false;
    m_eof = sqlite3_step(m_stmt) != SQLITE_ROW;
    mJobProgress();
    return !m_eof;
}

DbRows DbRecordset::getRows()
{
    DbRows rows;
    if (!m_stmt || m_eof)
        return rows;
    const int n = fieldCount();
    QList<QList<QVariant>> cols(n);
    while (!m_eof) {
        for (int c = 0; c < n; ++c)
            cols[c].append(columnValue(m_stmt, c));
        moveNext();
    }
    return DbRows::fromColumns(std::move(cols));
}

void DbRecordset::close()
{
    if (m_stmt) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
    m_eof = m_bof = true;
    m_conn.reset();
}

// ---------------------------------------------------------------------------

QString mstrPeriodMonthCondition(const QString &strColumn, int lngPeriodo, QVariantList &params)
{
    const QStringList months = mlstPeriodMonthTexts(lngPeriodo);
    if (months.isEmpty())
        return QString();
    for (const QString &m : months)
        params << m;
    return QStringLiteral(" AND %1 IN (%2)").arg(strColumn, mstrPlaceholders(int(months.size())));
}

QString mstrPlaceholders(int n)
{
    QString s;
    s.reserve(n * 2);
    for (int i = 0; i < n; ++i) {
        if (i)
            s += u',';
        s += u'?';
    }
    return s;
}

namespace {
// Machine steps between two looks of a statement at the long-wait scope.
constexpr int kLongWaitCheckOps = 1000;

// The file of db is made of whole pages.
bool wholePages(sqlite3 *db, const QString &strPath)
{
    sqlite3_stmt *st = nullptr;
    qint64 pageSize = 0;
    if (sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        pageSize = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return pageSize > 0 && QFileInfo(strPath).size() % pageSize == 0;
}
} // namespace

sqlite3 *mhOpenDataFile(const QString &strPath, const QString &strPassword, bool blnCreate,
                        QString &strError)
{
    if (!blnCreate && !QFileInfo(strPath).isFile()) {
        strError = QStringLiteral("Impossibile trovare il file '%1'.").arg(QDir::toNativeSeparators(strPath));
        return nullptr;
    }
    sqlite3 *db = nullptr;
    // A handle serves one thread at a time, so it is opened without its own
    // mutex (otherwise every step and every cell read of a long list takes
    // and gives it back). Safe because no handle ever crosses threads: the
    // pool, the kept statements and the remembered reads of this file are
    // plain globals of the main thread; the workers of the program (the text
    // conversion of a read block, the grid freeing rows) hold no handle and
    // run no statement; the busy wait sleeps on the thread of the statement.
    // A second copy of the program is a process of its own.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (blnCreate ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(QFile::encodeName(strPath).constData(), &db, flags, nullptr) != SQLITE_OK) {
        strError = QStringLiteral("Impossibile aprire il file '%1': %2")
                       .arg(QDir::toNativeSeparators(strPath), errorOf(db));
        sqlite3_close(db);
        return nullptr;
    }
    const QByteArray key = strPassword.toUtf8();
    if (!key.isEmpty() && sqlite3_key(db, key.constData(), int(key.size())) != SQLITE_OK) {
        strError = QStringLiteral("Impossibile impostare la chiave del file di dati.");
        sqlite3_close(db);
        return nullptr;
    }
    registerFunctions(db);
    // The first read waits for a lock as long as another copy's save can
    // take, with the wait sign; only a file still locked after that is
    // reported as kept locked by another program.
    int rc;
    int intObjects = 0;
    {
        DataFileWaitScope wait(db, true);
        rc = sqlite3_exec(
            db, "SELECT count(*) FROM sqlite_master",
            [](void *pCount, int, char **values, char **) {
                *static_cast<int *>(pCount) = values[0] ? std::atoi(values[0]) : 0;
                return 0;
            },
            &intObjects, nullptr);
    }
    // A file that holds no table (one of 0 bytes among them), or that ends
    // inside a page (cut short), is no data file: it is refused as such, and
    // left as it is.
    if (rc == SQLITE_OK && !blnCreate && (intObjects == 0 || !wholePages(db, strPath)))
        rc = SQLITE_NOTADB;
    if (rc != SQLITE_OK) {
        strError = mstrDataFileRefusal(strPath, rc);
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, kStatementBusyWaitMs);
    // Every few thousand steps of its machine a statement looks whether a
    // long-wait scope is due (one load of a thread-local when none is).
    sqlite3_progress_handler(db, kLongWaitCheckOps, &DbLongWait::progress, nullptr);
    return db;
}

namespace {
thread_local DbLongWait *t_longWait = nullptr;
int g_longWaitMs = 100;

qint64 monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}
} // namespace

DbLongWait::DbLongWait(std::function<void()> fnWait, int intAfterMs) : m_fnWait(std::move(fnWait))
{
    if (intAfterMs <= 0 && m_fnWait)
        std::exchange(m_fnWait, nullptr)();
    m_lngDueNs = monotonicNs() + qint64(qMax(0, intAfterMs)) * 1000000;
    m_outer = std::exchange(t_longWait, this);
}

DbLongWait::~DbLongWait()
{
    // Out of the chain of scopes, wherever it stands in it (a scope held by
    // a window may end after one made later).
    if (t_longWait == this) {
        t_longWait = m_outer;
        return;
    }
    for (DbLongWait *p = t_longWait; p; p = p->m_outer)
        if (p->m_outer == this) {
            p->m_outer = m_outer;
            break;
        }
}

int DbLongWait::mintDbLongWaitMs() { return g_longWaitMs; }
void DbLongWait::mSetDbLongWaitMs(int intMs) { g_longWaitMs = intMs; }

int DbLongWait::progress(void *)
{
    // Only the innermost scope watches; its wait runs once (taken before it
    // runs, so that nothing it does can run it again).
    DbLongWait *w = t_longWait;
    if (w && w->m_fnWait && monotonicNs() >= w->m_lngDueNs)
        std::exchange(w->m_fnWait, nullptr)();
    return 0;
}

QString mstrTextEquals(const QString &strColumn, const QString &strValue)
{
    return QStringLiteral("(%1 = %2 COLLATE %3 AND %1 >= itlo(%2) AND %1 < ithi(%2))")
        .arg(strColumn, strValue, QLatin1String(kTextCollation));
}

QString mstrTextEquals(const QString &strColumn, int intParam)
{
    return mstrTextEquals(strColumn, QStringLiteral("?%1").arg(intParam));
}

QString mstrColumnEquals(const QString &strColumn, int intParam)
{
    const QString name = strColumn.mid(strColumn.lastIndexOf(u'.') + 1);
    if (name.startsWith(QLatin1String("A_")))
        return mstrTextEquals(strColumn, intParam);
    return QStringLiteral("%1 = ?%2").arg(strColumn).arg(intParam);
}

QString mstrOrderBy(const QString &strTerms)
{
    static const QRegularExpression textColumn(
        QStringLiteral("^((?:\\w+\\.)?A_\\w+)(\\s+(?i:ASC|DESC))?$"));
    QStringList terms;
    int intDepth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i <= strTerms.size(); ++i) {
        const QChar c = i < strTerms.size() ? strTerms.at(i) : QChar(u',');
        if (c == u'(')
            ++intDepth;
        else if (c == u')')
            --intDepth;
        else if (c == u',' && intDepth == 0) {
            const QString term = strTerms.mid(from, i - from).trimmed();
            const QRegularExpressionMatch m = textColumn.match(term);
            terms << (m.hasMatch() ? m.captured(1) + QStringLiteral(" COLLATE ") + QLatin1String(kTextCollation)
                                         + m.captured(2)
                                   : term);
            from = i + 1;
        }
    }
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

QString mstrDataFileRefusal(const QString &strPath, int intResult)
{
    const int primary = intResult & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return QStringLiteral("Il file '%1' è in uso da un altro programma, che lo tiene bloccato. "
                              "Chiudere l'altro programma e riprovare.")
            .arg(QDir::toNativeSeparators(strPath));
    return QStringLiteral("Il file '%1' non è un file di dati valido o la password del file di dati non è corretta.")
        .arg(QDir::toNativeSeparators(strPath));
}

void mCloseDataFile(sqlite3 *db)
{
    if (db)
        sqlite3_close_v2(db);
}

bool mblnExecRaw(sqlite3 *db, const QString &strSql, QString &strError)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, strSql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        strError = msg ? QString::fromUtf8(msg) : errorOf(db);
        sqlite3_free(msg);
        return false;
    }
    return true;
}

void mDbPoolClear()
{
    for (IdleHandle &h : g_idle)
        closeIdle(h);
    g_idle.clear();
}

int mintDbConnectionsInUse() { return g_inUse; }

bool dbOpen(DbConn &conn, DbError &err)
{
    err.clear();
    conn = DbAccess::newConnection(DbConnection::Kind::DataFile);
    const QString path = mstrDbFilePath();
    const QByteArray tag = keyTag(path, gstrDbPassword);
    KeptStatements kept;
    sqlite3 *db = takeIdle(path, tag, kept);
    if (db)
        DbAccess::keepStatements(*conn, std::move(kept));
    if (!db) {
        QString why;
        db = mhOpenDataFile(path, gstrDbPassword, false, why);
        // Whether the file is the program's is decided before the upgrade
        // writes anything into it: a file of another program, opened with
        // the same password, is refused as it was.
        if (db && (!mblnIsOwnDataFile(db, path, why) || !mblnUpgradeDataFile(db, path, why))) {
            mCloseDataFile(db);
            db = nullptr;
        }
        if (!db) {
            err.intMessage = 100;
            err.strDetails = QStringLiteral("Errore:\r\n") + why;
            return false;
        }
    }
    DbAccess::attach(*conn, db, path, tag);
    ++g_inUse;
    return true;
}

bool mblnOpenDb(DbConn &objConn)
{
    DbError err;
    if (dbOpen(objConn, err))
        return true;
    mSetPointerNormal();
    mShowDbError(err);
    return false;
}

namespace {

// What a statement text read last time: the next read of a long list
// reserves its rows (and, read as texts, its bytes) once instead of growing
// them row by row. Only long reads are remembered.
struct ReadSize
{
    int rows = 0;
    qsizetype bytes = 0;
};
QHash<QString, ReadSize> g_readSizes;
constexpr int kMaxRememberedReads = 64;
constexpr int kRememberedRows = 256;

// The size of the last read of the text (nothing when it was short).
ReadSize readSizeBefore(const QString &strSql)
{
    return g_readSizes.isEmpty() ? ReadSize() : g_readSizes.value(strSql);
}

// Keeps the size of a read that ended; the text is looked up again only
// when the figure changes.
void rememberRead(const QString &strSql, const ReadSize &before, const ReadSize &now)
{
    if (now.rows < kRememberedRows) {
        if (before.rows > 0)
            g_readSizes.remove(strSql);
        return;
    }
    if (now.rows == before.rows && now.bytes == before.bytes)
        return;
    if (before.rows == 0 && g_readSizes.size() >= kMaxRememberedReads)
        g_readSizes.clear();
    g_readSizes.insert(strSql, now);
}

// The statement of strSql on the connection with its values bound, or null
// with the reason in err.
sqlite3_stmt *checkOutStatement(const DbConn &objConn, const QString &strSql, const QVariantList &vntParams,
                                QString &err)
{
    sqlite3 *db = nullptr;
    if (!statementHandle(objConn, db, err))
        return nullptr;
    if (!db)
        return prepare(db, strSql, vntParams, err);   // reports the closed connection
    return DbAccess::checkOut(*objConn, strSql, vntParams, err);
}


// Runs a SELECT to its end: start(columns, size of the last read of the
// text) once the column count is known, then readRow(statement) for every
// row; *pBytes (when given) holds the bytes of the texts read at the end.
// The rows read; -1 on failure (dbErr filled).
template <class Start, class ReadRow>
int readStatement(const DbConn &objConn, const QString &strSql, const QVariantList &vntParams, DbError &dbErr,
                  Start start, ReadRow readRow, const qsizetype *pBytes = nullptr)
{
    dbErr.clear();
    QString err;
    sqlite3_stmt *st = checkOutStatement(objConn, strSql, vntParams, err);
    if (!st) {
        statementFailed(strSql, err, dbErr);
        return -1;
    }
    // The column count is read after the first step: a kept statement is
    // prepared again there when the table changed.
    int rc = sqlite3_step(st);
    const bool blnAny = rc == SQLITE_ROW;
    const ReadSize before = blnAny ? readSizeBefore(strSql) : ReadSize();
    start(sqlite3_column_count(st), before);
    int rows = 0;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(st)) {
        readRow(st);
        ++rows;
        mJobProgress();
    }
    if (rc == SQLITE_DONE) {
        if (blnAny)
            rememberRead(strSql, before, {rows, pBytes ? *pBytes : before.bytes});
        else if (!g_readSizes.isEmpty())
            g_readSizes.remove(strSql);
        DbAccess::checkIn(*objConn, strSql, st, true);
        return rows;
    }
    statementFailed(strSql, errorOf(sqlite3_db_handle(st)), dbErr);
    DbAccess::checkIn(*objConn, strSql, st, false);
    return -1;
}

// Runs one statement; the rows read into vntRows (blnGetRows: true when at
// least one was read) or the rows changed as its scalar. A failure fills err.
bool runStatement(const DbConn &objConn, const QString &strSql, const QVariantList &vntParams, DbRows &vntRows,
                  bool blnGetRows, DbError &dbErr)
{
    if (blnGetRows) {
        QList<QList<QVariant>> cols;
        const int rows = readStatement(
            objConn, strSql, vntParams, dbErr,
            [&](int n, const ReadSize &before) {
                cols.resize(n);
                if (before.rows > 1)
                    for (QList<QVariant> &col : cols)
                        col.reserve(before.rows);
            },
            [&](sqlite3_stmt *st) {
                for (qsizetype c = 0; c < cols.size(); ++c)
                    cols[c].append(columnValue(st, int(c)));
            });
        if (rows <= 0 || cols.isEmpty())
            return false;
        vntRows = DbRows::fromColumns(std::move(cols));
        return true;
    }
    dbErr.clear();
    QString err;
    sqlite3_stmt *st = checkOutStatement(objConn, strSql, vntParams, err);
    if (st) {
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        sqlite3 *db = sqlite3_db_handle(st);
        if (rc == SQLITE_DONE) {
            const qint64 changed = isChangeStatement(strSql) ? sqlite3_changes(db) : 0;
            DbAccess::checkIn(*objConn, strSql, st, true);
            vntRows.setScalar(changed);
            mJobProgress();
            return true;
        }
        err = errorOf(db);
        DbAccess::checkIn(*objConn, strSql, st, false);
    }
    statementFailed(strSql, err, dbErr);
    return false;
}

// Room for the text of a cell that is not stored as text.
struct CellScratch
{
    char digits[24];
    QByteArray other;
};

// A cell's text as DbRows::text gives it, in UTF-8, read without a value in
// between: the statement's own bytes for a text column, else made in
// scratch.
QByteArrayView columnUtf8(sqlite3_stmt *st, int col, CellScratch &scratch)
{
    sqlite3_value *v = sqlite3_column_value(st, col);
    switch (sqlite3_value_type(v)) {
    case SQLITE_TEXT: {
        const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(v));
        return QByteArrayView(text, sqlite3_value_bytes(v));
    }
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER: {
        const auto end = std::to_chars(scratch.digits, std::end(scratch.digits), qint64(sqlite3_value_int64(v))).ptr;
        return QByteArrayView(scratch.digits, end - scratch.digits);
    }
    default:
        scratch.other = mstrText(valueOf(v)).toUtf8();
        return scratch.other;
    }
}

} // namespace

bool mblnExecute(const DbConn &objConn, const QString &strSql, DbRows &vntRows, bool blnGetRows,
                 bool &blnError, bool blnShowError, const QVariantList &vntParams)
{
    DbError err;
    const bool ok = runStatement(objConn, strSql, vntParams, vntRows, blnGetRows, err);
    blnError = err.failed();
    if (!blnError)
        return ok;
    mSetPointerNormal();
    if (blnShowError)
        mShowDbError(err);
    return false;
}

bool dbQuery(const DbConn &conn, const QString &sql, const QVariantList &params, DbRows &rows, DbError &err)
{
    return runStatement(conn, sql, params, rows, true, err);
}

void DbTexts::clear(int intCols)
{
    m_intCols = intCols;
    m_bytes.clear();
    m_ends.clear();
}

bool dbQueryTexts(const DbConn &conn, const QString &sql, const QVariantList &params, DbTexts &texts, DbError &err)
{
    texts.clear(0);
    CellScratch scratch;
    // The block is sized from the last read of the same text (with room for
    // a few more rows) and doubled when it runs out; cut to what was read
    // at the end.
    qsizetype used = 0;
    char *block = nullptr;
    const auto grow = [&](qsizetype need) {
        texts.m_bytes.resize(std::max(need, 2 * texts.m_bytes.size()));
        block = texts.m_bytes.data();
    };
    const int read = readStatement(
        conn, sql, params, err,
        [&](int n, const ReadSize &before) {
            texts.clear(n);
            if (before.rows > 1)
                texts.m_ends.reserve((size_t(before.rows) + size_t(before.rows) / 8) * size_t(n));
            if (before.bytes > 0)
                grow(before.bytes + before.bytes / 8);
        },
        [&](sqlite3_stmt *st) {
            for (int c = 0; c < texts.m_intCols; ++c) {
                const QByteArrayView cell = columnUtf8(st, c, scratch);
                if (!cell.isEmpty()) {
                    if (used + cell.size() > texts.m_bytes.size())
                        grow(used + cell.size() + 4096);
                    std::memcpy(block + used, cell.data(), size_t(cell.size()));
                    used += cell.size();
                }
                texts.m_ends.push_back(used);
            }
        },
        &used);
    if (read < 0)
        texts.clear(0);
    else
        texts.m_bytes.resize(used);
    return read > 0;
}

bool dbExec(const DbConn &conn, const QString &sql, const QVariantList &params, DbError &err, qint64 *changed)
{
    DbRows rows;
    if (!runStatement(conn, sql, params, rows, false, err))
        return false;
    if (changed)
        *changed = rows.scalar();
    return true;
}

qint64 dbLastIdentity(const DbConn &conn)
{
    sqlite3 *db = (conn && conn->isOpen()) ? conn->handle() : nullptr;
    return db ? sqlite3_last_insert_rowid(db) : -1;
}

void DbError::clear()
{
    intMessage = 0;
    strDetails.clear();
}

void mShowDbError(const DbError &err)
{
    if (err.failed())
        mShowDbError(err.intMessage, err.strDetails);
}

// ---------------------------------------------------------------------------
// Transactions

TransactionScope::TransactionScope(const DbConn &conn) : m_conn(conn)
{
    sqlite3 *db = (conn && conn->isOpen()) ? conn->handle() : nullptr;
    QString why;
    if (!db)
        why = QStringLiteral("La connessione non è aperta.");
    else if (!sqlite3_get_autocommit(db))
        why = QStringLiteral("Una transazione è già aperta su questa connessione.");
    else {
        // The write lock is waited for as long as another copy's save can
        // take, with the wait sign.
        DataFileWaitScope wait(db, true);
        if (mblnExecRaw(db, QLatin1String(kBeginWrite), why))
            m_state = State::Open;
    }
    if (m_state != State::Open) {
        m_error.intMessage = 100;
        m_error.strDetails = statementDetails(QLatin1String(kBeginWrite), why);
    }
}

TransactionScope::~TransactionScope() { rollback(); }

bool TransactionScope::commit()
{
    if (m_state != State::Open)
        return false;
    sqlite3 *db = m_conn->handle();
    QString why;
    if (db && mblnExecRaw(db, QStringLiteral("COMMIT"), why)) {
        m_state = State::Committed;
        return true;
    }
    m_error.intMessage = 100;
    m_error.strDetails = statementDetails(QStringLiteral("COMMIT"), why);
    rollback();
    return false;
}

void TransactionScope::rollback()
{
    if (m_state != State::Open)
        return;
    m_state = State::RolledBack;
    sqlite3 *db = (m_conn && m_conn->isOpen()) ? m_conn->handle() : nullptr;
    if (db && !sqlite3_get_autocommit(db))
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
}

bool mblnOpenRecordset(DbRs &objRs, const DbConn &objConn, const QString &strSql, int intCursorType,
                       int intLockType, int intOptions, const QVariantList &vntParams)
{
    // Every record set is forward-only and read-only; the cursor, lock and
    // option values of the callers ask for nothing more.
    Q_UNUSED(intCursorType);
    Q_UNUSED(intLockType);
    Q_UNUSED(intOptions);
    if (!objRs)
        objRs = DbAccess::newRecordset();
    objRs->close();
    QString err;
    sqlite3 *db = (objConn && objConn->isOpen()) ? objConn->handle() : nullptr;
    sqlite3_stmt *st = prepare(db, strSql, vntParams, err);
    if (st && !DbAccess::attachStatement(*objRs, st, objConn)) {
        err = errorOf(db);
        st = nullptr;
    }
    if (!st) {
        mShowDbError(100, statementDetails(strSql, err));
        return false;
    }
    return true;
}

void mCloseRecordset(DbRs &objRs)
{
    if (objRs && objRs->isOpen()) {
        objRs->close();
        objRs.reset();
    }
}

void mCloseDb(DbConn &objConn)
{
    if (objConn && objConn->isOpen()) {
        objConn->close();
        objConn.reset();
    }
}

namespace {

// A connection on a source other than the data file; message intMessage with
// strWhat (filled with the path) when the path is not usable.
bool openSource(DbConn &conn, DbConnection::Kind kind, const QString &path, bool blnUsable, int intMessage,
                const QString &strWhat, DbError &err)
{
    err.clear();
    conn = DbAccess::newConnection(kind);
    if (!blnUsable) {
        err.intMessage = intMessage;
        err.strDetails = QStringLiteral("Errore:\r\nImpossibile aprire ") + strWhat.arg(QDir::toNativeSeparators(path));
        return false;
    }
    DbAccess::openOther(*conn, QFileInfo(path).absoluteFilePath());
    return true;
}

} // namespace

bool dbOpenSpreadsheet(DbConn &conn, const QString &file, DbError &err)
{
    const QFileInfo fi(file);
    return openSource(conn, DbConnection::Kind::Spreadsheet, file, fi.isFile() && fi.isReadable(), 103,
                      QStringLiteral("il file '%1'."), err);
}

bool dbOpenTextFolder(DbConn &conn, const QString &folder, DbError &err)
{
    const QFileInfo fi(folder);
    return openSource(conn, DbConnection::Kind::TextFolder, folder, fi.isDir() && fi.isReadable(), 104,
                      QStringLiteral("la cartella '%1'."), err);
}

bool mblnOpenExcel(DbConn &objConn, const QString &strFile)
{
    DbError err;
    if (dbOpenSpreadsheet(objConn, strFile, err))
        return true;
    mShowDbError(err);
    return false;
}

bool mblnOpenTextFolder(DbConn &objConn, const QString &strFolder)
{
    DbError err;
    if (dbOpenTextFolder(objConn, strFolder, err))
        return true;
    mShowDbError(err);
    return false;
}
