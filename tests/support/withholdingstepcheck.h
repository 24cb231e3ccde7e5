#pragma once
// The withholding step of the sales wizards refused by Next: the cases (base
// and rate boxes, the message and the box that keeps the focus) and the
// driving of one case on the step shown.
#include "testharness.h"
#include "windowdriver.h"

#include "ui/documentwizard.h"

#include <QString>
#include <QStringList>
#include <QTest>

// The table: the four boxes typed (base whole and decimals, rate whole and
// decimals) and "message:field named|focus".
inline void mWithholdingRefusalCases()
{
    QTest::addColumn<QStringList>("lstBoxes");
    QTest::addColumn<QString>("strExpected");
    QTest::newRow("base zero") << QStringList({"0", "00", "20", "00"})
                               << "159:Imponibile Rit. Acc.|txtImponibileRitAccInt";
    QTest::newRow("base empty") << QStringList({"", "", "20", "00"})
                                << "159:Imponibile Rit. Acc.|txtImponibileRitAccInt";
    QTest::newRow("rate zero") << QStringList({"100", "00", "0", "00"}) << "159:Aliquota Rit. Acc.|txtAlRitAccInt";
    QTest::newRow("rate empty") << QStringList({"100", "00", "", ""}) << "159:Aliquota Rit. Acc.|txtAlRitAccInt";
}

// On the withholding step of w: the boxes typed, then Next. The first
// message as "id:field named|focus", and "1" when the step stayed.
inline QStringList mWithholdingRefused(QWidget *w, TestEnv &env, const QStringList &lstBoxes)
{
    const char *boxes[4] = {"txtImponibileRitAccInt", "txtImponibileRitAccDec", "txtAlRitAccInt", "txtAlRitAccDec"};
    for (int i = 0; i < 4; ++i)
        mType(w, boxes[i], lstBoxes.at(i));
    auto *wiz = static_cast<DocumentWizard *>(w);
    const int intStep = wiz->intCurrentStep();
    mKey(Qt::Key_F2);
    const ShownMessage m = env.messages().shown().value(0);
    return {QString::number(m.id) + ":" + m.text.section(u'\'', 1, 1) + "|" + mFocusName(),
            QString::number(wiz->intCurrentStep() == intStep)};
}
