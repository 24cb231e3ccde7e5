#pragma once
// A new document whose next number cannot be read (its table renamed away):
// the wizard opens with an empty number box and the database error window
// naming the table, and nothing else is shown.
#include "testharness.h"
#include "windowdriver.h"

#include <QString>
#include <QTest>

#include <functional>

// strTable renamed away, the wizard strWindow opened by fnRun (RunMe, which
// must answer 0 after Esc); strNumberBox read as it opens.
inline void mCheckUnreadableNextNumber(TestEnv &env, const QString &strWindow, const char *strNumberBox,
                                       const QString &strTable, const std::function<int()> &fnRun)
{
    TestEnv::exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_altrove").arg(strTable));
    QString strNumber = QStringLiteral("-");
    mWhenDialog(strWindow, [&](QWidget *w) {
        strNumber = mText(w, strNumberBox);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(fnRun(), 0);
    QCOMPARE(strNumber, QString());
    QCOMPARE(env.messages().count(), 1);
    QCOMPARE(env.messages().last().kind, int(MsgKind::DbErrorWindow));
    QVERIFY(env.messages().last().details.contains(strTable));
}
