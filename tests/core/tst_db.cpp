// The contract of the data-file routines, as the callers rely on it.
#include "core/datafilelock.h"
#include "core/db.h"
#include "core/dbstatement.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "listorder.h"
#include "otherprogram.h"
#include "testharness.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <numeric>
#include <optional>

// The wait sign's hook of a test: it records what it hears and, once the
// wait has lasted intAfterMs, lets the other program commit (intReleasedAt:
// when it did).
DataFileWaitHook commitAfterWaiting(OtherProgram &other, int intAfterMs, QList<DataFileWait> &seen,
                                    int &intReleasedAt)
{
    return [&other, intAfterMs, &seen, &intReleasedAt](DataFileWait eWait, int intElapsedMs) {
        seen << eWait;
        if (eWait == DataFileWait::Going && intReleasedAt < 0 && intElapsedMs >= intAfterMs) {
            intReleasedAt = intElapsedMs;
            other.send(QStringLiteral("COMMIT"));
        }
    };
}

namespace {

// A run of adjacent string literals of a C++ source (the compiler joins
// them into one) and the line it starts on.
struct SourceLiteral
{
    QString text;
    int intLine = 0;
};

// The string literals of a C++ source, adjacent ones joined; comments and
// character literals are skipped, an escape keeps the character escaped.
QList<SourceLiteral> literalsOf(const QString &src)
{
    QList<SourceLiteral> out;
    int intLine = 1;
    bool blnJoin = false;   // only blanks since the last literal
    qsizetype i = 0;
    const qsizetype n = src.size();
    while (i < n) {
        const QChar c = src.at(i);
        if (c == u'\n')
            ++intLine;
        if (c.isSpace()) {
            ++i;
        } else if (src.mid(i, 2) == u"//") {
            while (i < n && src.at(i) != u'\n')
                ++i;
        } else if (src.mid(i, 2) == u"/*") {
            const qsizetype end = src.indexOf(u"*/", i + 2);
            const qsizetype to = end < 0 ? n : end + 2;
            intLine += int(QStringView(src).mid(i, to - i).count(u'\n'));
            i = to;
        } else if (c == u'"') {
            SourceLiteral lit{QString(), intLine};
            for (++i; i < n && src.at(i) != u'"'; ++i) {
                if (src.at(i) == u'\\' && i + 1 < n)
                    ++i;
                if (src.at(i) == u'\n')
                    ++intLine;
                lit.text += src.at(i);
            }
            ++i;
            if (blnJoin)
                out.last().text += lit.text;
            else
                out.append(lit);
            blnJoin = true;
        } else if (c == u'\'' && !(i > 0 && src.at(i - 1).isDigit())) {
            for (++i; i < n && src.at(i) != u'\''; ++i)
                if (src.at(i) == u'\\')
                    ++i;
            ++i;
            blnJoin = false;
        } else {
            ++i;
            blnJoin = false;
        }
    }
    return out;
}

// What is wrong with an ORDER BY clause written out in a statement's text
// (the text after the two words): empty when nothing. A text column orders by
// the program's collation only through mstrOrderBy, so a clause written out
// may name no text column, no collation and no column filled in from
// outside the text.
QString orderClauseFault(QString strClause)
{
    static const QRegularExpression stop(QStringLiteral("\\b(LIMIT|UNION|OFFSET)\\b"),
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = stop.match(strClause); m.hasMatch())
        strClause.truncate(m.capturedStart());
    QStringList terms;
    int intDepth = 0;
    qsizetype from = 0;
    for (qsizetype i = 0; i < strClause.size() && intDepth >= 0; ++i) {
        if (strClause.at(i) == u'(')
            ++intDepth;
        else if (strClause.at(i) == u')' && --intDepth < 0)
            strClause.truncate(i);   // the end of a statement inside another
        else if (strClause.at(i) == u',' && intDepth == 0) {
            terms << strClause.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    terms << strClause.mid(from).trimmed();
    static const QRegularExpression placeholder(QStringLiteral("%\\d"));
    static const QRegularExpression textColumn(QStringLiteral("\\bA_\\w+"));
    static const QRegularExpression numberCast(
        QStringLiteral("^CAST\\(.*\\bAS\\s+(INTEGER|REAL|NUMERIC)\\)(\\s+(ASC|DESC))?$"),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &term : std::as_const(terms)) {
        if (term.isEmpty())
            return QStringLiteral("the clause goes on outside the statement's text");
        if (term.contains(placeholder))
            return QStringLiteral("a column filled in from outside the text: ") + term;
        if (term.contains(QLatin1String("COLLATE"), Qt::CaseInsensitive))
            return QStringLiteral("a collation named in the text: ") + term;
        if (term.contains(textColumn) && !numberCast.match(term).hasMatch())
            return QStringLiteral("a text column by the data file's order: ") + term;
    }
    return QString();
}

} // namespace

class TestDb : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void rowsAreColumnMajorWithNulls();
    void noRowsLeavesRowsUntouched();
    void actionModeReportsRowsChanged();
    void failureWithoutWindow();
    void failureShownWithQueryDetails();
    void identityReadBack();
    void valuesTravelAsValues();
    void caseInsensitiveText();
    void textOrderOfAccentsMarksAndOtherScripts();
    void orderByTextColumnsByTheProgramsCollation_data();
    void orderByTextColumnsByTheProgramsCollation();
    void everyStatementOrdersTextThroughTheOneRoutine();
    void numericKeyComparedWithText();
    void openMissingFileAndCloseTwice();
    void wrongPasswordNeverShown();
    void openWaitsForAnotherCopysSave();
    void fileLockedByAnotherProgramSaysInUse();
    void writeWaitsForAnotherCopysSave();
    void transactionsAndSecondConnection();
    void closeRollsBackOpenTransaction();
    void recordsetWalksRows();
    void placeholdersForInLists();
    void periodMonthCondition();
    void statementsRunAgainOnOneConnection();
    void preparedStatementWritesAsExec();
    void longWaitOnceWhenTheReadOutlastsIt();

private:
    TestEnv *m_env = nullptr;
    DbConn m_conn;
};

void TestDb::init()
{
    m_env = new TestEnv(true);
    QVERIFY(mblnOpenDb(m_conn));
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn,
                        "CREATE TABLE t (I_Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                        "A_Code TEXT COLLATE ITNOCASE, N_Num INTEGER, N_Real REAL)",
                        r, false, err, true));
    QVERIFY(!err);
}

void TestDb::cleanup()
{
    mSetDataFileBusyWaitMs(0);
    mSetDataFileWaitHook({});
    mCloseDb(m_conn);
    delete m_env;
    m_env = nullptr;
}

void TestDb::rowsAreColumnMajorWithNulls()
{
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code, N_Num, N_Real) VALUES (?, ?, ?)", r, false, err,
                        true, {QStringLiteral("A1"), 5, 2.5}));
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code, N_Num) VALUES (?, ?)", r, false, err, true,
                        {vntNull(), 7}));
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code, N_Num, N_Real FROM t ORDER BY I_Id", r, true, err, true));
    QVERIFY(!err);
    QCOMPARE(r.colCount(), 3);
    QCOMPARE(r.rowCount(), 2);
    QCOMPARE(r.ubound(), 1);
    QCOMPARE(r.at(0, 0).toString(), QStringLiteral("A1"));
    QCOMPARE(r.at(1, 1).toLongLong(), 7);
    QCOMPARE(r.at(2, 0).toDouble(), 2.5);
    // A column without a value is a null value, distinct from the empty text.
    QVERIFY(mblnIsNull(r.at(0, 1)));
    QVERIFY(mblnIsNull(r.at(2, 1)));
    QCOMPARE(r.text(0, 1), QString());
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {QString("")}));
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code FROM t WHERE A_Code = ''", r, true, err, true));
    QVERIFY(!mblnIsNull(r.at(0, 0)));
    QCOMPARE(r.rowCount(), 1);
}

void TestDb::noRowsLeavesRowsUntouched()
{
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "SELECT 1, 'x'", r, true, err, true));
    QCOMPARE(r.colCount(), 2);
    QVERIFY(!mblnExecute(m_conn, "SELECT A_Code FROM t WHERE A_Code = ?", r, true, err, true, {"none"}));
    QVERIFY(!err);
    QVERIFY(m_env->messages().shown().isEmpty());
    // The rows of the earlier call are still there.
    QCOMPARE(r.colCount(), 2);
    QCOMPARE(r.text(1, 0), QStringLiteral("x"));
    // An action statement run in rows mode: false, no error, rows untouched.
    QVERIFY(!mblnExecute(m_conn, "DELETE FROM t", r, true, err, true));
    QVERIFY(!err);
    QCOMPARE(r.colCount(), 2);
}

void TestDb::actionModeReportsRowsChanged()
{
    DbRows r;
    bool err = false;
    for (const char *c : {"A", "B", "C"})
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {QString(c)}));
    QVERIFY(r.isScalar());
    QCOMPARE(r.scalar(), 1);
    QVERIFY(mblnExecute(m_conn, "UPDATE t SET N_Num = 1", r, false, err, true));
    QCOMPARE(r.scalar(), 3);
    // An update or delete that matches nothing still succeeds, with 0 rows.
    QVERIFY(mblnExecute(m_conn, "DELETE FROM t WHERE A_Code = ?", r, false, err, true, {"zzz"}));
    QVERIFY(!err);
    QCOMPARE(r.scalar(), 0);
}

void TestDb::failureWithoutWindow()
{
    DbRows r;
    r.setScalar(42);
    bool err = false;
    mSetPointerHourglass();
    QVERIFY(!mblnExecute(m_conn, "SELECT nope FROM t", r, true, err, false));
    QVERIFY(err);
    QVERIFY(!mblnPointerIsHourglass());
    QVERIFY(m_env->messages().shown().isEmpty());
    QCOMPARE(r.scalar(), 42);  // keeps what it held
    // A second statement in one text is refused, whatever it is.
    QVERIFY(!mblnExecute(m_conn, "SELECT 1; DROP TABLE t", r, true, err, false));
    QVERIFY(err);
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t", r, true, err, false));
}

void TestDb::failureShownWithQueryDetails()
{
    DbRows r;
    bool err = false;
    QVERIFY(!mblnExecute(m_conn, "INSERT INTO missing_table (x) VALUES (?)", r, false, err, true, {1}));
    QVERIFY(err);
    QCOMPARE(m_env->messages().count(), 1);
    const ShownMessage &m = m_env->messages().last();
    QCOMPARE(m.id, 100);
    QCOMPARE(m.kind, int(MsgKind::DbErrorWindow));
    QCOMPARE(m.text, mstrLoadMessage(100));
    QVERIFY(m.details.startsWith("Query:\r\nINSERT INTO missing_table (x) VALUES (?)\r\n\r\nErrore:\r\n"));
    QVERIFY(m.details.contains("missing_table"));
    QVERIFY(!m.details.contains(gstrDbPassword));
}

void TestDb::identityReadBack()
{
    DbRows r;
    bool err = false;
    QVERIFY(m_conn->beginTrans());
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {"X"}));
    QVERIFY(mblnExecute(m_conn, "select @@identity", r, true, err, false));
    QCOMPARE(r.number(0, 0), 1);
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {"Y"}));
    QVERIFY(mblnExecute(m_conn, "SELECT @@IDENTITY", r, true, err, false));
    QCOMPARE(r.number(0, 0), 2);
    QVERIFY(m_conn->commitTrans());
    // Numbers are never reused, even after the highest row is deleted.
    QVERIFY(mblnExecute(m_conn, "DELETE FROM t WHERE I_Id = 2", r, false, err, true));
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {"Z"}));
    QVERIFY(mblnExecute(m_conn, "select @@identity", r, true, err, false));
    QCOMPARE(r.number(0, 0), 3);
}

void TestDb::valuesTravelAsValues()
{
    const QString tricky = QStringLiteral("O'Brien; DROP TABLE t; --");
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {tricky}));
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code FROM t WHERE A_Code = ?", r, true, err, true, {tricky}));
    QCOMPARE(r.text(0, 0), tricky);
    // Yes/no values are stored as -1 and 0.
    QVERIFY(mblnExecute(m_conn, "UPDATE t SET N_Num = ?", r, false, err, true, {true}));
    QVERIFY(mblnExecute(m_conn, "SELECT N_Num FROM t", r, true, err, true));
    QCOMPARE(r.number(0, 0), -1);
    // A wrong number of values is a failed statement, never a partial bind.
    QVERIFY(!mblnExecute(m_conn, "SELECT A_Code FROM t WHERE A_Code = ?", r, true, err, false));
    QVERIFY(err);
}

void TestDb::caseInsensitiveText()
{
    DbRows r;
    bool err = false;
    const QStringList codes{"ABC", QString::fromUtf8("ÈCO"), "abd", "Zeta", QString::fromUtf8("perché"),
                            "perche", "Eco"};
    for (const QString &c : codes)
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {c}));
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code FROM t WHERE A_Code = ?", r, true, err, true, {"abc"}));
    QCOMPARE(r.text(0, 0), QStringLiteral("ABC"));  // the code as stored
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t WHERE A_Code = ?", r, true, err, true,
                        {QString::fromUtf8("èco")}));
    QCOMPARE(r.number(0, 0), 1);  // accents count: "Eco" is another word
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t WHERE A_Code LIKE ?", r, true, err, true,
                        {QString::fromUtf8("%È%")}));
    QCOMPARE(r.number(0, 0), 1);
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code FROM t ORDER BY A_Code", r, true, err, true));
    QStringList order;
    for (int i = 0; i <= r.ubound(); ++i)
        order << r.text(0, i);
    QCOMPARE(order, (QStringList{"ABC", "abd", "Eco", QString::fromUtf8("ÈCO"), "perche",
                                 QString::fromUtf8("perché"), "Zeta"}));
}

void TestDb::textOrderOfAccentsMarksAndOtherScripts()
{
    // Texts drawn from letters that fold to more than one letter, letters
    // whose accent comes off, loose accents, other scripts and characters of
    // three and four bytes: the order is that of their unaccented folds,
    // then of their folds, ties by identity; equal texts are found equal.
    const QString letters = QString::fromUtf8("aAbeEzZ09 .-"
                                              "àÀèÈéÉìòùçÇñÑäöüÿßſ"
                                              "ĀāĞğİıŁłŉŒœǅǰȘș"
                                              "\u0300\u0301\u0308\u0327\u0345\u05B0\u0591"
                                              "ΆάΐΣσςϐАаЁёЙй"
                                              "€ẞﬁ😀");
    const auto keysOf = [](const QString &s) {
        const QString fold = s.toCaseFolded();
        QString base;
        for (QChar c : fold.normalized(QString::NormalizationForm_D))
            if (c.category() != QChar::Mark_NonSpacing)
                base += c;
        return std::pair{base, fold};
    };
    QRandomGenerator rnd(7);
    QStringList texts;
    for (int i = 0; i < 3000; ++i) {
        QString s;
        for (int n = int(rnd.bounded(1, 7)); n > 0; --n) {
            int at = int(rnd.bounded(letters.size()));
            // A letter of four bytes is two units of the list.
            if (letters.at(at).isLowSurrogate())
                --at;
            s += letters.mid(at, letters.at(at).isHighSurrogate() ? 2 : 1);
        }
        texts << s;
    }
    // Each text also once in another case.
    for (int i = 0; i < 300; ++i)
        texts << texts.at(i).toUpper();
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "BEGIN", r, false, err, true));
    for (const QString &t : std::as_const(texts))
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {t}));
    QVERIFY(mblnExecute(m_conn, "COMMIT", r, false, err, true));

    QList<int> expected(texts.size());
    std::iota(expected.begin(), expected.end(), 1);
    std::stable_sort(expected.begin(), expected.end(),
                     [&](int a, int b) { return keysOf(texts.at(a - 1)) < keysOf(texts.at(b - 1)); });
    QVERIFY(mblnExecute(m_conn, "SELECT I_Id FROM t ORDER BY A_Code, I_Id", r, true, err, true));
    QList<int> order;
    for (int i = 0; i <= r.ubound(); ++i)
        order << int(r.number(0, i));
    QCOMPARE(order, expected);

    // Equality as the order has it, for the first texts against all.
    for (int i = 0; i < 40; ++i) {
        QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t WHERE A_Code = ?", r, true, err, true, {texts.at(i)}));
        const auto keys = keysOf(texts.at(i));
        QCOMPARE(int(r.number(0, 0)),
                 int(std::count_if(texts.cbegin(), texts.cend(), [&](const QString &t) { return keysOf(t) == keys; })));
    }
}

void TestDb::orderByTextColumnsByTheProgramsCollation_data()
{
    QTest::addColumn<QString>("terms");
    QTest::addColumn<QString>("clause");
    QTest::newRow("name then identity") << "A_BanDescrizione, I_CodBanca"
                                        << " ORDER BY A_BanDescrizione COLLATE ITNOCASE, I_CodBanca";
    QTest::newRow("alias and direction") << "c.A_CliRagioneSociale DESC,c.I_CodCliente"
                                         << " ORDER BY c.A_CliRagioneSociale COLLATE ITNOCASE DESC, c.I_CodCliente";
    QTest::newRow("text code alone") << "a.A_CodArticolo" << " ORDER BY a.A_CodArticolo COLLATE ITNOCASE";
    QTest::newRow("numbers as they are") << "s.N_ScaOrdine, s.N_FattAnno DESC, d.rowid"
                                         << " ORDER BY s.N_ScaOrdine, s.N_FattAnno DESC, d.rowid";
    QTest::newRow("expressions as they are")
        << "CAST(A_FattMese AS INTEGER), IFNULL(s.N_ScaAnno, 0) DESC, A_FattCliente"
        << " ORDER BY CAST(A_FattMese AS INTEGER), IFNULL(s.N_ScaAnno, 0) DESC, A_FattCliente COLLATE ITNOCASE";
    QTest::newRow("a name that only starts like a text column") << "XA_Code" << " ORDER BY XA_Code";
}

void TestDb::orderByTextColumnsByTheProgramsCollation()
{
    QFETCH(QString, terms);
    QFETCH(QString, clause);
    QCOMPARE(mstrOrderBy(terms), clause);
}

void TestDb::everyStatementOrdersTextThroughTheOneRoutine()
{
    // The data file's columns compare by the built-in order; the names of
    // the example list in the program's order only through the routine.
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "CREATE TABLE n (I_Cod INTEGER PRIMARY KEY, A_Nome TEXT COLLATE NOCASE)", r, false,
                        err, true));
    for (const OrderName &o : mlstOrderNamesInserted())
        QVERIFY(mblnExecute(m_conn, "INSERT INTO n (I_Cod, A_Nome) VALUES (?, ?)", r, false, err, true,
                            {o.intCode, o.strName}));
    const auto names = [&](const QString &sql) {
        QStringList out;
        if (mblnExecute(m_conn, sql, r, true, err, true))
            for (int i = 0; i <= r.ubound(); ++i)
                out << r.text(0, i);
        return out;
    };
    QCOMPARE(names(QStringLiteral("SELECT A_Nome FROM n") + mstrOrderBy(QStringLiteral("A_Nome, I_Cod"))),
             mlstOrderNamesListed());
    QVERIFY(names(QStringLiteral("SELECT A_Nome FROM n ORDER BY A_Nome, I_Cod")) != mlstOrderNamesListed());

    // Every ORDER BY written out in the program's statements names no text
    // column: those order through mstrOrderBy.
    QString strTests = qEnvironmentVariable("MERVO_TEST_DIR");
    QVERIFY2(!strTests.isEmpty(), "MERVO_TEST_DIR names the test's source folder");
    const QDir src(QDir::cleanPath(strTests + QStringLiteral("/../../src")));
    QVERIFY2(src.exists(QStringLiteral("core/db.cpp")), qPrintable(src.path()));
    static const QRegularExpression orderBy(QStringLiteral("\\bORDER\\s+BY\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QStringList faults;
    int intClauses = 0;
    QDirIterator it(src.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString strPath = it.next();
        QFile f(strPath);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(strPath));
        const QString strWhere = src.relativeFilePath(strPath);
        for (const SourceLiteral &lit : literalsOf(QString::fromUtf8(f.readAll()))) {
            if (strWhere == u"core/db.cpp" && lit.text == u" ORDER BY ")
                continue;   // the routine itself
            for (auto m = orderBy.globalMatch(lit.text); m.hasNext();) {
                const QRegularExpressionMatch hit = m.next();
                ++intClauses;
                const QString strFault = orderClauseFault(lit.text.mid(hit.capturedEnd()));
                if (!strFault.isEmpty())
                    faults << QStringLiteral("%1:%2: %3").arg(strWhere).arg(lit.intLine).arg(strFault);
            }
        }
    }
    for (const QString &strFault : std::as_const(faults))
        qWarning().noquote() << strFault;
    QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 clauses order text by the data file's order, "
                                                         "or outside mstrOrderBy (listed above)")
                                              .arg(faults.size())));
    QVERIFY2(intClauses > 0, "the statements were found");
}

void TestDb::numericKeyComparedWithText()
{
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code, N_Num) VALUES ('a', 12)", r, false, err, true));
    QVERIFY(mblnExecute(m_conn, "SELECT A_Code FROM t WHERE N_Num = ?", r, true, err, true, {mvntLong("12")}));
    QCOMPARE(r.text(0, 0), QStringLiteral("a"));
    QVERIFY(!mblnExecute(m_conn, "SELECT A_Code FROM t WHERE N_Num = ?", r, true, err, true, {mvntLong("A1")}));
    QVERIFY(err);
    QCOMPARE(m_env->messages().last().id, 100);
    QVERIFY(!mblnExecute(m_conn, "SELECT A_Code FROM t WHERE N_Num = ?", r, true, err, true, {mvntLong("")}));
    QVERIFY(err);
}

void TestDb::openMissingFileAndCloseTwice()
{
    mCloseDb(m_conn);
    mCloseDb(m_conn);  // no effect
    QVERIFY(!m_conn);
    const QString saved = gstrDbFolder;
    gstrDbFolder = m_env->dataFolder() + "/nowhere";
    DbConn c;
    QVERIFY(!mblnOpenDb(c));
    QVERIFY(c && !c->isOpen());
    QCOMPARE(m_env->messages().last().id, 100);
    QVERIFY(m_env->messages().last().details.startsWith("Errore:\r\n"));
    mCloseDb(c);  // an unopened connection is left alone
    QVERIFY(c);
    gstrDbFolder = saved;
    // No file was created by the failed open.
    QVERIFY(!QFile::exists(m_env->dataFolder() + "/nowhere/MERVO.MDB"));
}

void TestDb::wrongPasswordNeverShown()
{
    mCloseDb(m_conn);
    mDbPoolClear();
    const QString saved = gstrDbPassword;
    gstrDbPassword = QStringLiteral("not-the-password");
    DbConn c;
    QVERIFY(!mblnOpenDb(c));
    QCOMPARE(m_env->messages().last().id, 100);
    QVERIFY(!m_env->messages().last().details.contains("not-the-password"));
    gstrDbPassword = saved;
    QVERIFY(mblnOpenDb(m_conn));
}

void TestDb::openWaitsForAnotherCopysSave()
{
    mCloseDb(m_conn);
    mDbPoolClear();
    // Another copy writes a long save: while it commits, its lock keeps
    // every reader out.
    OtherProgram other(mstrDbFilePath(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask("BEGIN EXCLUSIVE"), QStringLiteral("ok"));
    QCOMPARE(other.ask("INSERT INTO t (A_Code) VALUES ('altro')"), QStringLiteral("ok"));

    // The save ends after a few seconds, while the opening waits.
    QList<DataFileWait> seen;
    int intReleasedAt = -1;
    mSetDataFileWaitHook(commitAfterWaiting(other, 2500, seen, intReleasedAt));
    DbConn c;
    QVERIFY(mblnOpenDb(c));
    mSetDataFileWaitHook({});
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QCOMPARE(m_env->messages().count(), 0);
    QVERIFY(intReleasedAt >= 2500);
    // The wait sign came once, on at the start and off at the end.
    QCOMPARE(seen.count(DataFileWait::Started), 1);
    QCOMPARE(seen.count(DataFileWait::Ended), 1);
    QCOMPARE(seen.first(), DataFileWait::Started);
    QCOMPARE(seen.last(), DataFileWait::Ended);
    // The opening reads the other copy's save.
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(c, "SELECT A_Code FROM t", r, true, err, true));
    QCOMPARE(r.text(0, 0), QStringLiteral("altro"));
    mCloseDb(c);
}

void TestDb::fileLockedByAnotherProgramSaysInUse()
{
    mCloseDb(m_conn);
    mDbPoolClear();
    // Another program keeps the file locked for writing past the wait.
    OtherProgram other(mstrDbFilePath(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask("BEGIN EXCLUSIVE"), QStringLiteral("ok"));
    mSetDataFileBusyWaitMs(800);
    QList<DataFileWait> seen;
    mSetDataFileWaitHook([&seen](DataFileWait eWait, int) { seen << eWait; });

    QElapsedTimer waited;
    waited.start();
    DbConn c;
    QVERIFY(!mblnOpenDb(c));
    // The whole wait, give or take the clock's rounding.
    QVERIFY(waited.elapsed() >= 750);
    // Told as a file in use, not as a bad file or a wrong password, once
    // the wait sign is gone.
    QCOMPARE(m_env->messages().last().id, 100);
    QVERIFY2(m_env->messages().last().details.contains(
                 QStringLiteral("in uso da un altro programma, che lo tiene bloccato")),
             qPrintable(m_env->messages().last().details));
    QVERIFY(!m_env->messages().last().details.contains(QStringLiteral("non è un file di dati valido")));
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first(), DataFileWait::Started);
    QCOMPARE(seen.last(), DataFileWait::Ended);

    QCOMPARE(other.ask("ROLLBACK"), QStringLiteral("ok"));
    QVERIFY(mblnOpenDb(m_conn));
}

// A save begun while another copy writes a long one waits for it, past a
// statement's own wait, with the wait sign, and then writes.
void TestDb::writeWaitsForAnotherCopysSave()
{
    OtherProgram other(mstrDbFilePath(), gstrDbPassword);
    QVERIFY(other.isReady());
    QCOMPARE(other.ask("BEGIN IMMEDIATE"), QStringLiteral("ok"));
    QCOMPARE(other.ask("INSERT INTO t (A_Code) VALUES ('altro')"), QStringLiteral("ok"));

    QList<DataFileWait> seen;
    int intReleasedAt = -1;
    mSetDataFileWaitHook(commitAfterWaiting(other, kStatementBusyWaitMs + 300, seen, intReleasedAt));
    {
        TransactionScope scope(m_conn);
        QVERIFY2(scope.active(), qPrintable(scope.error().strDetails));
        DbRows r;
        bool err = false;
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES ('mio')", r, false, err, true));
        QVERIFY(scope.commit());
    }
    mSetDataFileWaitHook({});
    QCOMPARE(other.answer(), QStringLiteral("ok"));
    QVERIFY(intReleasedAt >= kStatementBusyWaitMs + 300);
    QCOMPARE(seen.count(DataFileWait::Started), 1);
    QCOMPARE(seen.last(), DataFileWait::Ended);
    QCOMPARE(m_env->messages().count(), 0);
    QCOMPARE(mstrRowsOf("SELECT A_Code FROM t ORDER BY I_Id"), QStringLiteral("altro,mio"));
}

void TestDb::transactionsAndSecondConnection()
{
    DbRows r;
    bool err = false;
    QVERIFY(m_conn->beginTrans());
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES ('T')", r, false, err, true));
    // A lookup on its own connection inside the transaction still works.
    DbConn other;
    QVERIFY(mblnOpenDb(other));
    QVERIFY(other.get() != m_conn.get());
    QVERIFY(mblnExecute(other, "SELECT count(*) FROM t", r, true, err, true));
    QCOMPARE(r.number(0, 0), 0);
    mCloseDb(other);
    QVERIFY(m_conn->rollbackTrans());
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t", r, true, err, true));
    QCOMPARE(r.number(0, 0), 0);
    QCOMPARE(mintDbConnectionsInUse(), 1);
}

void TestDb::closeRollsBackOpenTransaction()
{
    DbRows r;
    bool err = false;
    QVERIFY(m_conn->beginTrans());
    QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES ('lost')", r, false, err, true));
    mCloseDb(m_conn);
    // The pooled connection comes back outside any transaction, without the row.
    QVERIFY(mblnOpenDb(m_conn));
    QVERIFY(!m_conn->inTransaction());
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t", r, true, err, true));
    QCOMPARE(r.number(0, 0), 0);
}

void TestDb::recordsetWalksRows()
{
    DbRows r;
    bool err = false;
    for (int i = 0; i < 3; ++i)
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (N_Num) VALUES (?)", r, false, err, true, {i}));
    DbRs rs;
    QVERIFY(mblnOpenRecordset(rs, m_conn, "SELECT N_Num FROM t WHERE N_Num >= ? ORDER BY N_Num", 0, 1, 1, {1}));
    QVERIFY(!rs->bof() && !rs->eof());
    QCOMPARE(rs->fieldName(0), QStringLiteral("N_Num"));
    QCOMPARE(rs->value(0).toInt(), 1);
    QVERIFY(rs->moveNext());
    QCOMPARE(rs->value(0).toInt(), 2);
    QVERIFY(!rs->moveNext());
    QVERIFY(rs->eof());
    mCloseRecordset(rs);
    QVERIFY(!rs);
    QVERIFY(!mblnOpenRecordset(rs, m_conn, "SELECT bad FROM t", 0, 1, 1));
    QCOMPARE(m_env->messages().last().id, 100);
}

void TestDb::placeholdersForInLists()
{
    DbRows r;
    bool err = false;
    for (const char *c : {"a", "b", "c"})
        QVERIFY(mblnExecute(m_conn, "INSERT INTO t (A_Code) VALUES (?)", r, false, err, true, {QString(c)}));
    const QVariantList values{"A", "c"};
    QCOMPARE(mstrPlaceholders(2), QStringLiteral("?,?"));
    QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t WHERE A_Code IN (" + mstrPlaceholders(2) + ")", r,
                        true, err, true, values));
    QCOMPARE(r.number(0, 0), 2);
}

// The month condition of a register's period: none for the whole year and
// the last 50, a month with and without its leading zero, a quarter's three.
void TestDb::periodMonthCondition()
{
    QVariantList params{2025};
    QCOMPARE(mstrPeriodMonthCondition("s.A_ScaMese", 0, params), QString());
    QCOMPARE(mstrPeriodMonthCondition("s.A_ScaMese", -1, params), QString());
    QCOMPARE(params, QVariantList{2025});
    QCOMPARE(mstrPeriodMonthCondition("s.A_ScaMese", 3, params), QStringLiteral(" AND s.A_ScaMese IN (?,?)"));
    QCOMPARE(params, (QVariantList{2025, "3", "03"}));
    params.clear();
    QCOMPARE(mstrPeriodMonthCondition("m", 11, params), QStringLiteral(" AND m IN (?)"));
    QCOMPARE(params, QVariantList{"11"});
    params.clear();
    QCOMPARE(mstrPeriodMonthCondition("m", -13, params), QStringLiteral(" AND m IN (?,?,?)"));
    QCOMPARE(params, (QVariantList{"10", "11", "12"}));
}


// A connection keeps its statements prepared between runs of the same text:
// every run sees its own values, a failed run leaves the next one sound, a
// change of the table is seen, and a transaction commits over them.
void TestDb::statementsRunAgainOnOneConnection()
{
    DbRows r;
    bool err = false;
    QVERIFY(mblnExecute(m_conn, "CREATE UNIQUE INDEX ix_code ON t (A_Code)", r, false, err, true));
    const QString ins = QStringLiteral("INSERT INTO t (A_Code, N_Num) VALUES (?, ?)");
    QVERIFY(mblnExecute(m_conn, ins, r, false, err, true, {"X", 1}));
    QVERIFY(!mblnExecute(m_conn, ins, r, false, err, false, {"x", 2}));   // same code, other case
    QVERIFY(err);
    QVERIFY(!mblnExecute(m_conn, ins, r, false, err, false, {"Y"}));      // one value short
    QVERIFY(err);
    QVERIFY(mblnExecute(m_conn, ins, r, false, err, true, {"Y", 3}));
    QCOMPARE(r.scalar(), 1);

    const QString sel = QStringLiteral("SELECT N_Num FROM t WHERE A_Code = ?");
    QVERIFY(mblnExecute(m_conn, sel, r, true, err, true, {"y"}));
    QCOMPARE(r.number(0, 0), 3);
    QVERIFY(mblnExecute(m_conn, sel, r, true, err, true, {"X"}));
    QCOMPARE(r.number(0, 0), 1);
    QVERIFY(!mblnExecute(m_conn, sel, r, true, err, true, {"Z"}));
    QVERIFY(!err);
    QCOMPARE(r.number(0, 0), 1);   // no row: what it held stays

    const QString all = QStringLiteral("SELECT * FROM t WHERE A_Code = ?");
    QVERIFY(mblnExecute(m_conn, all, r, true, err, true, {"X"}));
    QCOMPARE(r.colCount(), 4);
    QVERIFY(mblnExecute(m_conn, "ALTER TABLE t ADD COLUMN A_Note TEXT", r, false, err, true));
    QVERIFY(mblnExecute(m_conn, all, r, true, err, true, {"X"}));
    QCOMPARE(r.colCount(), 5);

    QVERIFY(m_conn->beginTrans());
    QVERIFY(mblnExecute(m_conn, sel, r, true, err, true, {"X"}));
    QVERIFY(mblnExecute(m_conn, ins, r, false, err, true, {"W", 4}));
    QVERIFY(m_conn->commitTrans());
    mCloseDb(m_conn);
    QVERIFY(mblnOpenDb(m_conn));
    QVERIFY(mblnExecute(m_conn, sel, r, true, err, true, {"W"}));
    QCOMPARE(r.number(0, 0), 4);
    QCOMPARE(m_env->messages().count(), 0);
}

// A statement prepared once and run row after row stores each value as
// dbExec stores it (texts with and without accents, empty, NULL, numbers,
// yes/no, numeric keys given as text), fails as it fails and runs again.
void TestDb::preparedStatementWritesAsExec()
{
    const QList<QVariantList> rows{
        {QStringLiteral("A1"), 5, 2.5},
        {QString::fromUtf8("perché €"), qint64(-7), vntNull()},
        {QString(), true, 0.0},
        {QStringLiteral(""), mvntLong(QStringLiteral(" 12 ")), 1e-3},
        {vntNull(), false, QStringLiteral("3,5")},
    };
    const QString ins = QStringLiteral("INSERT INTO t (A_Code, N_Num, N_Real) VALUES (?, ?, ?)");
    DbError err;
    for (const QVariantList &v : rows)
        QVERIFY(dbExec(m_conn, ins, v, err));
    DbStatement st(m_conn, ins);
    qint64 changed = 0;
    for (int pass = 0; pass < 2; ++pass)
        for (const QVariantList &v : rows) {
            QVERIFY2(st.exec(v, err, &changed), qPrintable(err.strDetails));
            QCOMPARE(changed, 1);
        }
    DbRows r;
    QVERIFY(dbQuery(m_conn,
                    "SELECT quote(A_Code) || '|' || quote(N_Num) || '|' || quote(N_Real) FROM t ORDER BY I_Id", {}, r,
                    err));
    QCOMPARE(r.rowCount(), 3 * int(rows.size()));
    for (int i = 0; i < int(rows.size()); ++i)
        for (int pass = 1; pass <= 2; ++pass)
            QCOMPARE(r.text(0, pass * int(rows.size()) + i), r.text(0, i));

    // A failure is reported as dbExec reports it; the next run goes on.
    QVERIFY(!st.exec({QStringLiteral("B"), mvntLong(QStringLiteral("x")), 1}, err));
    QCOMPARE(err.intMessage, 100);
    QVERIFY(err.strDetails.startsWith(QStringLiteral("Query:\r\n") + ins));
    QVERIFY(!st.exec({QStringLiteral("B")}, err));
    QVERIFY(err.failed());
    QVERIFY(st.exec({QStringLiteral("B"), 1, 1}, err));
    QVERIFY(!err.failed());
    QVERIFY(dbQuery(m_conn, "SELECT COUNT(*) FROM t WHERE A_Code = 'B'", {}, r, err));
    QCOMPARE(r.number(0, 0), 1);
}

MERVO_TEST_MAIN_WITH_OTHER_PROGRAM(TestDb)
// A long-wait scope runs its wait once, from inside a statement still
// running after its delay, and never for a statement that ends sooner, once
// the scope is gone, or again after it ran; a delay of 0 runs it at once;
// an inner scope watches while it lives, the outer one again afterwards;
// scopes may end in any order.
void TestDb::longWaitOnceWhenTheReadOutlastsIt()
{
    DbRows r;
    bool err = false;
    bool blnRunning = false;
    int intCalls = 0, intCallsWhileRunning = 0;
    const auto wait = [&] {
        ++intCalls;
        intCallsWhileRunning += blnRunning ? 1 : 0;
    };
    // Half a million steps of a recursive count: far longer than a millisecond
    // on any machine.
    const auto slowRead = [&] {
        blnRunning = true;
        QVERIFY(mblnExecute(m_conn,
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500000) "
                            "SELECT count(*) FROM n",
                            r, true, err, true));
        blnRunning = false;
        QCOMPARE(r.number(0, 0), 500000);
    };
    {
        DbLongWait scope(wait, 1);
        slowRead();
        QCOMPARE(intCalls, 1);
        QCOMPARE(intCallsWhileRunning, 1);
        slowRead();
        QCOMPARE(intCalls, 1);
    }
    slowRead();
    QCOMPARE(intCalls, 1);
    {
        DbLongWait scope(wait, 60000);
        QVERIFY(mblnExecute(m_conn, "SELECT count(*) FROM t", r, true, err, true));
        slowRead();
        QCOMPARE(intCalls, 1);
    }
    {
        DbLongWait scope(wait, 0);
        QCOMPARE(intCalls, 2);
        QCOMPARE(intCallsWhileRunning, 1);
        slowRead();
        QCOMPARE(intCalls, 2);
    }
    {
        int intOuter = 0;
        DbLongWait outer([&] { ++intOuter; }, 1);
        {
            DbLongWait inner(wait, 60000);
            slowRead();
            QCOMPARE(intOuter, 0);
        }
        slowRead();
        QCOMPARE(intOuter, 1);
        QCOMPARE(intCalls, 2);
    }
    {
        // The outer scope ends first: the inner one still watches, and
        // nothing is left watching once both are gone.
        int intInner = 0;
        auto outer = std::make_optional<DbLongWait>([] {}, 60000);
        DbLongWait inner([&] { ++intInner; }, 1);
        outer.reset();
        slowRead();
        QCOMPARE(intInner, 1);
    }
    slowRead();
    QCOMPARE(intCalls, 2);
    QCOMPARE(DbLongWait::mintDbLongWaitMs(), 100);
}

#include "tst_db.moc"
