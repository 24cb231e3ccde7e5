// The transaction scope of the stores: what a caller's scope writes, keeps
// and reports.
#include "core/db.h"
#include "testharness.h"

#include <QTest>

#include <memory>

namespace {

qint64 reasons()
{
    return TestEnv::query(QStringLiteral("SELECT count(*) FROM tb_causali")).number(0, 0);
}

bool addReason(const DbConn &conn, const QString &code)
{
    DbError err;
    return dbExec(conn, QStringLiteral("INSERT INTO tb_causali (A_CodCausale) VALUES (?)"), {code}, err);
}

void exec(const DbConn &conn, const QString &sql)
{
    DbError err;
    QVERIFY2(dbExec(conn, sql, {}, err), qPrintable(err.strDetails));
}

} // namespace

class TestTransactions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void leftWithoutCommitWritesNothing();
    void committedIsWritten();
    void failedCommitReportedAndNothingWritten();
    void transactionEndedUnderTheScope();
    void failedBeginReported();

private:
    std::unique_ptr<TestEnv> m_env;
    DbConn m_conn;
};

void TestTransactions::init()
{
    m_env = std::make_unique<TestEnv>();
    DbError err;
    QVERIFY(dbOpen(m_conn, err));
}

void TestTransactions::cleanup()
{
    mCloseDb(m_conn);
    m_env.reset();
}

void TestTransactions::leftWithoutCommitWritesNothing()
{
    {
        TransactionScope scope(m_conn);
        QVERIFY(scope.active());
        QVERIFY(addReason(m_conn, "A"));
        QVERIFY(addReason(m_conn, "B"));
        // A failed statement, then the early return of the store.
        DbError err;
        QVERIFY(!dbExec(m_conn, QStringLiteral("INSERT INTO tb_missing VALUES (1)"), {}, err));
    }
    QVERIFY(!m_conn->inTransaction());
    QCOMPARE(reasons(), 0);

    // Rolled back on request: a later commit does not write either.
    TransactionScope scope(m_conn);
    QVERIFY(addReason(m_conn, "C"));
    scope.rollback();
    QVERIFY(!scope.active());
    QVERIFY(!scope.commit());
    QCOMPARE(reasons(), 0);
}

void TestTransactions::committedIsWritten()
{
    {
        TransactionScope scope(m_conn);
        QVERIFY(addReason(m_conn, "A"));
        // Not seen from another connection before the commit.
        QCOMPARE(reasons(), 0);
        QVERIFY(scope.commit());
        QVERIFY(!scope.error().failed());
        QVERIFY(!scope.active());
        // A second commit does nothing.
        QVERIFY(!scope.commit());
    }
    QVERIFY(!m_conn->inTransaction());
    QCOMPARE(reasons(), 1);
}

void TestTransactions::failedCommitReportedAndNothingWritten()
{
    // A deferred foreign key is checked by the commit only.
    exec(m_conn, QStringLiteral("PRAGMA foreign_keys = ON"));
    exec(m_conn, QStringLiteral("CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)"));
    exec(m_conn, QStringLiteral("CREATE TEMP TABLE child (pid INTEGER REFERENCES parent (id) "
                                "DEFERRABLE INITIALLY DEFERRED)"));
    {
        TransactionScope scope(m_conn);
        QVERIFY(addReason(m_conn, "A"));
        exec(m_conn, QStringLiteral("INSERT INTO child (pid) VALUES (42)"));
        QVERIFY(!scope.commit());
        QCOMPARE(scope.error().intMessage, 100);
        QVERIFY2(scope.error().strDetails.contains(QLatin1String("COMMIT")), qPrintable(scope.error().strDetails));
        QVERIFY2(scope.error().strDetails.contains(QLatin1String("FOREIGN KEY"), Qt::CaseInsensitive),
                 qPrintable(scope.error().strDetails));
        QVERIFY(!scope.active());
        // The failed commit left no transaction open behind the scope.
        QVERIFY(!m_conn->inTransaction());
    }
    QCOMPARE(reasons(), 0);
    DbRows rows;
    DbError err;
    QVERIFY(!dbQuery(m_conn, QStringLiteral("SELECT pid FROM child"), {}, rows, err));
    QVERIFY(!err.failed());
    exec(m_conn, QStringLiteral("DROP TABLE child"));
    exec(m_conn, QStringLiteral("DROP TABLE parent"));
    exec(m_conn, QStringLiteral("PRAGMA foreign_keys = OFF"));
}

void TestTransactions::transactionEndedUnderTheScope()
{
    // A statement that ends the transaction itself (a conflict resolved by
    // rolling back): the commit reports it instead of taking it as success.
    exec(m_conn, QStringLiteral("CREATE TEMP TABLE once (k INTEGER PRIMARY KEY ON CONFLICT ROLLBACK)"));
    TransactionScope scope(m_conn);
    QVERIFY(addReason(m_conn, "A"));
    exec(m_conn, QStringLiteral("INSERT INTO once VALUES (1)"));
    DbError err;
    QVERIFY(!dbExec(m_conn, QStringLiteral("INSERT INTO once VALUES (1)"), {}, err));
    QVERIFY(!m_conn->inTransaction());
    QVERIFY(!scope.commit());
    QCOMPARE(scope.error().intMessage, 100);
    QCOMPARE(reasons(), 0);
    exec(m_conn, QStringLiteral("DROP TABLE once"));
}

void TestTransactions::failedBeginReported()
{
    TransactionScope outer(m_conn);
    QVERIFY(outer.active());
    {
        // A scope nested on the same connection does not begin.
        TransactionScope inner(m_conn);
        QVERIFY(!inner.active());
        QCOMPARE(inner.error().intMessage, 100);
        QVERIFY(inner.error().strDetails.contains(QLatin1String("BEGIN")));
        QVERIFY(!inner.commit());
        QVERIFY(addReason(m_conn, "A"));
    }
    // Leaving the nested scope left the outer transaction alone.
    QVERIFY(m_conn->inTransaction());
    QVERIFY(outer.active());
    QVERIFY(outer.commit());
    QCOMPARE(reasons(), 1);

    // No connection, a closed connection.
    m_conn->close();
    for (const DbConn &conn : {DbConn(), m_conn}) {
        TransactionScope scope(conn);
        QVERIFY(!scope.active());
        QCOMPARE(scope.error().intMessage, 100);
        QVERIFY(!scope.commit());
    }
    // Nothing of it is shown.
    QCOMPARE(m_env->messages().count(), 0);
}

QTEST_MAIN(TestTransactions)
#include "tst_transactions.moc"
