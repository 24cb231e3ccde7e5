#pragma once
// Choosing a row in a picker (SearchWindow) that a step of the test opens.
#include "../ui/windowdriver.h"

// Queues, for the picker named strName, the choice of grid row intRow with
// F2; rows receives the rows the picker listed (cells joined by "|").
inline void mWhenPicker(const QString &strName, int intRow, QStringList &rows)
{
    mWhenDialog(strName, [&rows, intRow](QWidget *p) {
        QVERIFY(p);
        auto *g = mChild<FlexGrid>(p, "flexMain");
        rows = mGridTexts(g);
        // No such row to choose: fail, which closes the picker rather than
        // leave it waiting for a choice.
        QVERIFY2(intRow >= 1 && intRow < g->rows() && !mblnGridIsEmpty(g), "the picker has no such row");
        g->setFocus(Qt::MouseFocusReason);
        g->setRow(intRow);
        mKey(Qt::Key_F2);
    });
}
