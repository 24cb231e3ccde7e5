#include "core/password.h"

#include <QTest>

class TestPassword : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pbkdf2KnownVectors_data();
    void pbkdf2KnownVectors();
    void protectedFormMatchesOnlyThePassword();
    void plainAndMalformedValuesCompareUnchanged_data();
    void plainAndMalformedValuesCompareUnchanged();
};

void TestPassword::pbkdf2KnownVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<int>("length");
    QTest::addColumn<QByteArray>("hex");
    QTest::newRow("1") << QByteArray("password") << QByteArray("salt") << 1 << 32
                       << QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2") << QByteArray("password") << QByteArray("salt") << 2 << 32
                       << QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096") << QByteArray("password") << QByteArray("salt") << 4096 << 32
                          << QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    QTest::newRow("two blocks") << QByteArray("passwordPASSWORDpassword")
                                << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096 << 40
                                << QByteArray("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
    QTest::newRow("key longer than a block")
        << QByteArray(100, 'k') << QByteArray("salt") << 1 << 32
        << QByteArray("85cb0af4398ca0237412dfaae8b51458fcf9afff0258d67c750e5d5475c0c29e");
}

void TestPassword::pbkdf2KnownVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(int, length);
    QFETCH(QByteArray, hex);
    QCOMPARE(mbytPbkdf2Sha256(password, salt, iterations, length).toHex(), hex);
}

void TestPassword::protectedFormMatchesOnlyThePassword()
{
    const QString stored = mstrProtectPassword(QStringLiteral("Segreta1"));
    QVERIFY(stored.startsWith(QStringLiteral("pbkdf2$")));
    QVERIFY(stored.size() > 20);
    QVERIFY(!stored.contains(QStringLiteral("Segreta1")));
    QVERIFY(mblnIsProtectedPassword(stored));
    QVERIFY(!mblnPasswordNeedsRehash(stored));
    QVERIFY(mblnPasswordMatches(stored, QStringLiteral("Segreta1")));
    QVERIFY(!mblnPasswordMatches(stored, QStringLiteral("segreta1")));
    QVERIFY(!mblnPasswordMatches(stored, QString()));
    QVERIFY(!mblnPasswordMatches(stored, stored));
    // A fresh salt each time.
    QVERIFY(mstrProtectPassword(QStringLiteral("Segreta1")) != stored);

    const QString empty = mstrProtectPassword(QString());
    QVERIFY(mblnIsProtectedPassword(empty));
    QVERIFY(mblnPasswordMatches(empty, QString()));
    QVERIFY(!mblnPasswordMatches(empty, QStringLiteral(" ")));
}

void TestPassword::plainAndMalformedValuesCompareUnchanged_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << QStringLiteral("Abc123");
    QTest::newRow("empty") << QString();
    QTest::newRow("mark without fields") << QStringLiteral("pbkdf2$");
    QTest::newRow("bad iterations") << QStringLiteral("pbkdf2$x$c2FsdA==$AAAA");
    QTest::newRow("short hash") << QStringLiteral("pbkdf2$10$c2FsdA==$AAAA");
}

void TestPassword::plainAndMalformedValuesCompareUnchanged()
{
    QFETCH(QString, stored);
    QVERIFY(!mblnIsProtectedPassword(stored));
    QVERIFY(mblnPasswordNeedsRehash(stored));
    QVERIFY(mblnPasswordMatches(stored, stored));
    QVERIFY(!mblnPasswordMatches(stored, stored + QLatin1Char('x')));
    if (!stored.isEmpty())
        QVERIFY(!mblnPasswordMatches(stored, stored.toUpper() == stored ? stored.toLower() : stored.toUpper()));
}

QTEST_GUILESS_MAIN(TestPassword)
#include "tst_password.moc"
