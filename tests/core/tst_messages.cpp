#include "core/messages.h"
#include "testharness.h"

#include <QTest>

class TestMessages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyIdLoadsWithItsKind();
    void placeholders_data();
    void placeholders();
    void presenterRecordsAndAnswers();
};

void TestMessages::everyIdLoadsWithItsKind()
{
    const QList<int> ids = mlstMessageIds();
    QCOMPARE(ids.size(), 235);
    QCOMPARE(ids.first(), 100);
    QCOMPARE(ids.last(), 358);
    for (int id : ids) {
        QVERIFY2(!mstrLoadMessage(id).isEmpty(), qPrintable(QString::number(id)));
        const int k = mintMessageKind(id);
        QVERIFY(k == 16 || k == 20 || k == 36 || k == 48 || k == 52 || k == 64 || k == 292 || k == 308);
    }
    // Ids the list skips have no text.
    QVERIFY(!mblnMessageExists(108));
    QVERIFY(mstrLoadMessage(359).isEmpty());
    QCOMPARE(mstrLoadMessage(107), QStringLiteral("Inserire il Nome Utente."));
    QCOMPARE(mstrLoadMessage(246),
             QString::fromUtf8("La nuova data é inferiore rispetto alla vecchia data. Continuare?"));
    QCOMPARE(mintMessageKind(107), int(MsgKind::Warning));
    QCOMPARE(mintMessageKind(154), int(MsgKind::Error));
    QCOMPARE(mintMessageKind(330), int(MsgKind::Information));
    QCOMPARE(mintMessageKind(117), int(MsgKind::Question));
    QCOMPARE(mintMessageKind(338), int(MsgKind::QuestionDefaultNo));
    QCOMPARE(mintMessageKind(351), int(MsgKind::WarningQuestionDefaultNo));
    QCOMPARE(mintMessageKind(190), int(MsgKind::WarningQuestion));
    QCOMPARE(mintMessageKind(118), int(MsgKind::ErrorQuestion));
}

void TestMessages::placeholders_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("hash");
    QTest::addColumn<QString>("expected");
    QTest::newRow("117") << 117 << "3" << "" << "Eliminare i record(3) selezionati?";
    QTest::newRow("211") << 211 << "C:\\Prog" << "MERVO.MDB"
                         << "Impossibile trovare il database 'MERVO.MDB' in 'C:\\Prog'.";
    QTest::newRow("value holding placeholders") << 184 << "1#2" << "a@b"
                                                << QString::fromUtf8("Il DDT n° 1#2 del a@b è stato già allegato in un'altra fattura. Rimuoverlo.");
    QTest::newRow("no placeholder") << 107 << "x" << "y" << "Inserire il Nome Utente.";
}

void TestMessages::placeholders()
{
    QFETCH(int, id);
    QFETCH(QString, at);
    QFETCH(QString, hash);
    QFETCH(QString, expected);
    QCOMPARE(mstrFillMessage(mstrLoadMessage(id), at, hash), expected);
}

void TestMessages::presenterRecordsAndAnswers()
{
    TestEnv env(false);
    env.messages().answerNext(vbNo);
    QCOMPARE(mintShowMessage(345), vbNo);
    QCOMPARE(mintShowMessage(345), vbYes);  // default answer
    QCOMPARE(mintShowMessage(107), vbOK);
    QCOMPARE(env.messages().ids(), (QList<int>{345, 345, 107}));
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    mintShowMessageAs(129, MsgKind::Warning);
    QCOMPARE(env.messages().last().kind, int(MsgKind::Warning));
    mShowDbError(100, QStringLiteral("Errore:\r\nx"));
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    QCOMPARE(env.messages().last().details, QStringLiteral("Errore:\r\nx"));
}

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
