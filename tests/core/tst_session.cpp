// The session values and the process-wide values that login and settings
// write stay one and the same.
#include "core/globals.h"
#include "core/session.h"

#include <QTest>

class TestSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void followsWhatLoginAndSettingsWrite();
    void writesTheProcessWideValues();
};

void TestSession::followsWhatLoginAndSettingsWrite()
{
    const SessionValues &session = currentSession();
    gintFiscalYear = 2031;
    gintDecMoney = 3;
    gintDecQty = 4;
    gblnWithholding = true;
    gstrWithholdingRate = QStringLiteral("23,50");
    QCOMPARE(currentSession(), (SessionValues{2031, 3, 4, true, QStringLiteral("23,50")}));
    // The reference a caller kept shows the values of its last reading.
    QCOMPARE(&currentSession(), &session);
    gintFiscalYear = 2032;
    QCOMPARE(currentSession().intFiscalYear, 2032);
}

void TestSession::writesTheProcessWideValues()
{
    setCurrentSession({2027, 4, 0, false, QStringLiteral("20,00")});
    QCOMPARE(gintFiscalYear, 2027);
    QCOMPARE(gintDecMoney, 4);
    QCOMPARE(gintDecQty, 0);
    QCOMPARE(gblnWithholding, false);
    QCOMPARE(gstrWithholdingRate, QStringLiteral("20,00"));
    QCOMPARE(currentSession(), (SessionValues{2027, 4, 0, false, QStringLiteral("20,00")}));
}

QTEST_MAIN(TestSession)
#include "tst_session.moc"
