#pragma once
// Reading the page model of a document preview in tests: the items of a
// page by their text, the rows box's closing line, the open preview of a
// member, and closing every preview.
#include "ui/preview/printpreviewwindow.h"

#include <QApplication>

// The first text item whose text is strText, or null.
const PrintItem *mPageItem(const PrintPage &page, const QString &strText);
// The top of that item's box; -1 when there is none.
double mdblTopOf(const PrintPage &page, const QString &strText);
// True when the page has a line across the document width (11176 from the
// left margin dblLeft) at dblY.
bool mblnHasBoxBottom(const PrintPage &page, double dblLeft, double dblY);
// The y of every line across the document width (11176 from dblLeft) on
// the page, in the order drawn: the rules between the cards of a list.
QList<double> mlstRuleYs(const PrintPage &page, double dblLeft);
// True when a page carries a running "Pagina x di N" line.
bool mblnHasRunningPageLine(const PrintPage &page);
// Deletes what waits for deletion and lets pending events through.
void mSettlePreviews();
// Unloads every open preview.
void mClosePreviews();

// The open (not unloaded) preview of member T, or null.
template <class T>
T *mOpenPreview()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<T *>(top); f && !f->isUnloaded())
            return f;
    return nullptr;
}
