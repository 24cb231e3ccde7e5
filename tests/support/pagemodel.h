#pragma once
// Reading the page model of a document preview in tests: the items of a
// page by their text, the rows box's closing line, the open preview of a
// member, and closing every preview.
#include "ui/preview/printpreviewwindow.h"

#include <QApplication>
#include <QPointer>

#include <utility>

// The first text item whose text is strText, or null.
const PrintItem *mPageItem(const PrintPage &page, const QString &strText);
// The top of that item's box; -1 when there is none.
double mdblTopOf(const PrintPage &page, const QString &strText);
// The left of that item's box (a table cell's: where its table stands);
// -1 when there is none.
double mdblLeftOf(const PrintPage &page, const QString &strText);
// Where a list preview's header table stands when centred between the
// margins of the list previews: 11176 wide on A4 (11906) with margins of
// 300, it begins 65 right of the left margin.
inline constexpr double kCentredListHeaderLeft = 300 + (11906 - 300 - 300 - 11176) / 2.0;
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

// Runs RunMe(args...) on member T's instance and settles: the window when
// it stays open, else null.
template <class T, class... Args>
T *mRunPreview(Args &&...args)
{
    QPointer<T> w = PrintPreviewWindow::instance<T>();
    w->RunMe(std::forward<Args>(args)...);
    mSettlePreviews();
    return w && !w->isUnloaded() ? w.data() : nullptr;
}

// Whether pdftotext and pdfinfo (poppler-utils) are on the machine.
bool mblnPdfToolsFound();
// The text of a PDF file as pdftotext lays it out, simplified; empty when
// the tool did not finish.
QString mstrPdfText(const QString &strPath);
// The lines pdfinfo gives for a PDF file.
QString mstrPdfInfo(const QString &strPath);
// Saves the preview w as a PDF file at strPath: the file dialog answered
// with it, cmdPDF clicked.
void mSavePdfAs(QWidget *w, const QString &strPath);

// The open (not unloaded) preview of member T, or null.
template <class T>
T *mOpenPreview()
{
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<T *>(top); f && !f->isUnloaded())
            return f;
    return nullptr;
}

// Every text of every page of a kit, in order.
QStringList mlstAllTexts(const PrintKit &kit);
// True when texts hold each of expected in that order (others may lie
// between); otherwise why says which one was missing.
bool mblnInOrder(const QStringList &texts, const QStringList &expected, QString *why = nullptr);
// The texts of a banded report's page footer ("Pagina", n, "di", count).
QStringList mlstReportPageFooter(const PrintPage &page);
// The texts of one box of a banded report's blocks on every page, in
// order: the box at dblLeft of the design (the page's left margin of 1440
// added), dblWidth wide, of dblPoints (0: any size; a header label of the
// same place is told apart by its size). An empty box prints nothing.
QStringList mlstReportColumn(const PrintKit &kit, double dblLeft, double dblWidth, double dblPoints = 0);
