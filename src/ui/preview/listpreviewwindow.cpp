/*
 * Prints lists as cards set between rules, page by page, with totals at the end. The rows are
 * copied from the caller's view into vntRows, indexed by field and then row, and the cards are
 * built from there. mBuildDocument() drives the run and uses the names set by mNameList(), which
 * therefore comes first. Two bodies are offered: PrintListBody() places cards and then the totals,
 * while PrintPartialsBody() also keeps running sums per group and for the whole list. Both measure
 * a card before printing it and move it whole to the next page when it does not fit.
 */
#include "ui/preview/listpreviewwindow.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "core/today.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QEventLoop>
#include <QTreeWidget>

CallerGridDisabled::CallerGridDisabled(QWidget *objFlex) : m_grid(objFlex)
{
    if (!m_grid)
        return;
    m_blnEnabled = m_grid->isEnabled();
    m_grid->setEnabled(false);
    // Events already waiting are handled while the grid is disabled, so clicks queued on it find
    // it that way.
    QCoreApplication::processEvents();
}

CallerGridDisabled::~CallerGridDisabled()
{
    // Puts back the state found at the start rather than plain true, so a grid that was already
    // disabled stays disabled and nested objects undo each other correctly.
    if (m_grid)
        m_grid->setEnabled(m_blnEnabled);
}

ListPreviewWindow::ListPreviewWindow(QWidget *parent) : PrintPreviewWindow(parent) {}

void ListPreviewWindow::mNameList(const QString &strObjectName, const QString &strDocName)
{
    setObjectName(strObjectName);
    m_strDocName = strDocName;
    // Only the page title is in capitals; m_strDocName keeps its case because mBuildDocument()
    // uses it again for the caption, the job name and the PDF subject.
    m_strPageTitle = strDocName.toUpper();
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    setPdfTitle(m_strDocName);
}

void ListPreviewWindow::mSetPeriodHeader(const QString &strPeriodo, const QString &strCaption)
{
    QString line = QStringLiteral("Periodo: ") + strPeriodo;
    if (!strCaption.trimmed().isEmpty())
        line += QStringLiteral("  -  ") + strCaption;
    // Replaces the whole list, so a second call changes the period line instead of adding another.
    m_lstHeaderLines = {line};
}

QString ListPreviewWindow::mstrToday()
{
    return mdatToday().toString(QStringLiteral("dd/MM/yyyy"));
}

void ListPreviewWindow::mGatherListRows(QTreeWidget *objListView, int intSubItems)
{
    // Emptied before the test, so a missing or empty view leaves no rows of an earlier run, and
    // both bodies then print nothing.
    vntRows.clear();
    if (!objListView || objListView->topLevelItemCount() == 0)
        return;
    objListView->setEnabled(false);
    const int n = objListView->topLevelItemCount();
    // Field 0 is the item's own text and the sub-items follow, so intSubItems = 3 makes 4 fields
    // per row.
    vntRows.resize(1 + intSubItems, n);
    for (int r = 0; r < n; ++r) {
        const QTreeWidgetItem *item = objListView->topLevelItem(r);
        for (int f = 0; f <= intSubItems; ++f)
            vntRows.at(f, r) = item->text(f);
    }
    objListView->setEnabled(true);
}

void ListPreviewWindow::mBuildDocument(bool blnPrint, bool blnModal)
{
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - ") + m_strDocName, 1200);
    setPdfSubject(m_strDocName);
    kit().setRunningFont(7, true);
    kit().setRunningTitle(gstrTitleSuffix);
    kit().startDoc();
    PrintBody();
    // The page total is known only once the body is laid out, so the footer is set after
    // PrintBody() and before the document is finished. Three pages give "Pagina %d di 3", where %d
    // stays in the text for the page number.
    kit().setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(kit().pageCount()));
    mFinishDocument();
    mSetPointerNormal();
    if (!blnModal || blnPrint) {
        mShowOrPrint(blnPrint);
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    // Set before the window is shown, so that closeEvent() can find the loop from the first
    // moment.
    m_modalLoop = &loop;
    mShowOrPrint(false);
    // A quit() that comes before exec() has no effect, so if the window was unloaded while being
    // shown, entering the loop would wait for a close that has already happened.
    if (!isUnloaded())
        loop.exec();
    QApplication::processEvents();
}

void ListPreviewWindow::closeEvent(QCloseEvent *event)
{
    PrintPreviewWindow::closeEvent(event);
    // Ends the loop in which mBuildDocument() waits, so a modal run returns to its caller once the
    // window is closed.
    if (m_modalLoop)
        m_modalLoop->quit();
}

void ListPreviewWindow::PrintPageHeader()
{
    PrintKit &k = kit();
    const Qt::Alignment saved = k.textAlign();
    // Only the horizontal part of m_headerPlace is used; the vertical one is always the top.
    k.setTextAlign((m_headerPlace & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
    k.setY(k.y() + m_dblHeaderTopGap);
    // The title, the header lines and the page line: with one header line the table has 3 rows and
    // the page line is row 3, which is why rows also serves as its index below.
    const int rows = 2 + int(m_lstHeaderLines.size());
    PrintTable t = k.newTable(rows, 1, PrintTable::NoBorder);
    t.setColumnWidth(1, 11176);
    t.setColumnAlign(1, m_headerAlign);
    t.setText(1, 1, m_strPageTitle);
    t.setFontSize(1, 1, 1, 1, 14);
    t.setBold(1, 1, 1, 1, true);
    t.setRowHeight(1, 350);
    for (int i = 0; i < m_lstHeaderLines.size(); ++i) {
        t.setText(2 + i, 1, m_lstHeaderLines.at(i));
        t.setRowHeight(2 + i, 350);
    }
    const QString strLead =
        m_strPageLineLead.isEmpty() ? QStringLiteral("Data: ") + mstrToday() : m_strPageLineLead;
    t.setText(rows, 1, strLead + QStringLiteral("  -  Pagina ") + QString::number(k.currentPage()));
    // A negative height means that none is set and the row keeps the table's own.
    if (m_dblPageLineHeight >= 0)
        t.setRowHeight(rows, m_dblPageLineHeight);
    k.endTable(t);
    k.setY(k.y() + 400);
    k.setTextAlign(saved);
}

void ListPreviewWindow::mPrintRule()
{
    kit().line(kit().marginLeft(), kit().y(), kit().marginLeft() + 11176, kit().y());
}

void ListPreviewWindow::mEndTableAtLeft(const PrintTable &t)
{
    PrintKit &k = kit();
    const Qt::Alignment saved = k.textAlign();
    // The table is ended under left and top alignment whatever the caller has set, and the
    // caller's alignment is put back afterwards.
    k.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    k.endTable(t);
    k.setTextAlign(saved);
}

void ListPreviewWindow::mCloseEmpty(PrintTable &card)
{
    // A card that was only measured is still ended, but without texts and with rows of height 0,
    // so its content does not appear twice: the bodies call mCard() again for the same row after
    // the page break.
    card.clearTexts();
    for (int r = 1; r <= card.rows(); ++r)
        card.setRowHeight(r, 0);
    kit().endTable(card);
}

PrintTable ListPreviewWindow::mCard(int)
{
    // Just a default table, not one made by the kit, so a list that uses one of the card bodies
    // has to supply its own card.
    return PrintTable();
}

PrintTable ListPreviewWindow::mStandardCard(const QList<ListCardColumn> &lstCols, int intRow,
                                            const QString &strPartyCaption, int intPartyField,
                                            int intPartySpan) const
{
    QList<ListCardSpan> spans;
    // A negative field means no party line. It is filtered out here because the form taking a list
    // of spans does not test for it.
    if (intPartyField >= 0)
        spans << ListCardSpan{strPartyCaption, intPartyField, intPartySpan};
    return mStandardCard(lstCols, intRow, spans);
}

PrintTable ListPreviewWindow::mStandardCard(const QList<ListCardColumn> &lstCols, int intRow,
                                            const QList<ListCardSpan> &lstSpans) const
{
    const int cols = int(lstCols.size());
    PrintTable t = kit().newTable(2 + int(lstSpans.size()), cols, PrintTable::NoBorder);
    for (int c = 1; c <= cols; ++c) {
        const ListCardColumn &col = lstCols.at(c - 1);
        t.setColumnWidth(c, col.width);
        t.setColumnAlign(c, col.align);
        t.setText(1, c, col.caption);
        // A column with a negative field shows its caption alone, and a field or row outside
        // vntRows leaves the value cell empty.
        if (col.field >= 0 && col.field < vntRows.colCount() && intRow <= vntRows.ubound())
            t.setText(2, c, vntRows.text(col.field, intRow));
    }
    t.setFontSize(2, 1, 2, cols, 10);
    t.setBold(2, 1, 2, cols, true);
    for (int i = 0; i < lstSpans.size(); ++i) {
        const ListCardSpan &span = lstSpans.at(i);
        // Row 1 holds the captions and row 2 the values, so the first span goes to row 3.
        const int r = 3 + i;
        t.setText(r, 1, span.caption);
        // With a single column there is no cell for the value, and the caption stands alone.
        if (cols < 2)
            continue;
        if (span.field < vntRows.colCount() && intRow <= vntRows.ubound())
            t.setText(r, 2, vntRows.text(span.field, intRow));
        // A span of 0 or less takes all the columns after the caption: with 5 columns it covers 4,
        // from column 2 to column 5.
        t.setColSpan(r, 2, span.span > 0 ? span.span : cols - 1);
        t.setCellAlign(r, 2, span.align);
        t.setFontSize(r, 2, r, 2, 10);
        t.setBold(r, 2, r, 2, true);
    }
    return t;
}

void ListPreviewWindow::PrintListBody()
{
    if (!vntRows.isArray() || vntRows.rowCount() == 0)
        return;
    PrintKit &k = kit();
    mPrintRule();
    int cardsOnPage = 0;
    for (int i = 0; i < vntRows.rowCount();) {
        const double y0 = k.y();
        PrintTable card = mCard(i);
        // The spacing is set before height() is asked, so the card is measured as it will be
        // printed. With a threshold of 13000, for instance, a card of 900 starting at 12500 would
        // end at 13400 and has to move.
        card.setSpacing(50, m_dblCardSpaceBelow);
        const double h = card.height();
        // A card that would end below the threshold moves whole to a new
        // page; on a page without cards it is printed all the same, so the
        // loop always moves on.
        if (y0 + h > m_dblThreshold && cardsOnPage > 0) {
            mCloseEmpty(card);
            k.newPage();
            mPrintRule();
            cardsOnPage = 0;
            // i is not advanced, so the same row is built again on the new page, where cardsOnPage
            // = 0 lets it through.
            continue;
        }
        k.endTable(card);
        mPrintRule();
        ++cardsOnPage;
        ++i;
    }
    // Reached only when there are rows; an empty list has already returned without totals.
    PrintListTotals();
}

void ListPreviewWindow::mPrintTotals(const QList<QPair<QString, QString>> &lstRows, double dblLabelWidth,
                                     double dblValueWidth, Qt::Alignment valueAlign)
{
    PrintKit &k = kit();
    k.setY(k.y() + 400);
    // Only the start of the block is compared with the threshold, so the space below the threshold
    // has to hold all the total rows.
    if (k.y() > m_dblThreshold)
        k.newPage();
    PrintTable t = k.newTable(int(lstRows.size()), 2, PrintTable::NoBorder);
    t.setColumnWidth(1, dblLabelWidth);
    t.setColumnWidth(2, dblValueWidth);
    t.setColumnAlign(1, Qt::AlignLeft | Qt::AlignBottom);
    t.setColumnAlign(2, valueAlign);
    for (int r = 1; r <= lstRows.size(); ++r) {
        t.setText(r, 1, lstRows.at(r - 1).first);
        t.setText(r, 2, lstRows.at(r - 1).second);
    }
    t.setFontSize(1, 2, t.rows(), 2, 10);
    t.setBold(1, 2, t.rows(), 2, true);
    k.endTable(t);
}

void ListPreviewWindow::mPrintTotalsGrid(const QList<QPair<QString, QString>> &lstRows, double dblLabelWidth,
                                         double dblValueWidth)
{
    QList<QStringList> rows;
    for (const auto &row : lstRows) {
        // An empty row goes between two pairs but not before the first or after the last: 2 pairs
        // make 3 rows, 3 pairs make 5.
        if (!rows.isEmpty())
            rows.append(QStringList());
        rows.append({row.first, row.second});
    }
    mPrintTotalsTable(rows, {dblLabelWidth, dblValueWidth}, {2});
}

void ListPreviewWindow::mPrintTotalsTable(const QList<QStringList> &lstRows, const QList<double> &lstWidths,
                                          const QList<int> &lstValueCols)
{
    PrintKit &k = kit();
    k.setY(k.y() + 400);
    if (k.y() > m_dblThreshold)
        k.newPage();
    const int cols = int(lstWidths.size());
    PrintTable t = k.newTable(int(lstRows.size()), cols, PrintTable::NoBorder);
    for (int c = 1; c <= cols; ++c) {
        t.setColumnWidth(c, lstWidths.at(c - 1));
        const bool blnValue = lstValueCols.contains(c);
        t.setColumnAlign(c, (blnValue ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
        // In a table without rows the range from 1 to rows() would run backwards, hence the test
        // for an empty list.
        if (blnValue && !lstRows.isEmpty()) {
            t.setFontSize(1, c, t.rows(), c, 10);
            t.setBold(1, c, t.rows(), c, true);
        }
    }
    for (int r = 1; r <= lstRows.size(); ++r) {
        const QStringList &cells = lstRows.at(r - 1);
        // A short row leaves its remaining cells empty, which the blank rows of mPrintTotalsGrid()
        // rely on, and cells beyond the last column are ignored.
        for (int c = 1; c <= cols && c <= cells.size(); ++c)
            t.setText(r, c, cells.at(c - 1));
    }
    k.endTable(t);
}

bool ListPreviewWindow::mblnGroupBreak(int, int)
{
    // Without an override the list is one single group, and the partial sums run on to the end.
    return false;
}

void ListPreviewWindow::mPrintSumsLine(const QStringList &lstLabels, const QList<double> &lstSums)
{
    PrintKit &k = kit();
    const int cols = int(m_partials.lstWidths.size());
    PrintTable t = k.newTable(1, cols, PrintTable::NoBorder);
    for (int c = 1; c <= cols; ++c) {
        t.setColumnWidth(c, m_partials.lstWidths.at(c - 1));
        t.setColumnAlign(c, Qt::AlignLeft | Qt::AlignBottom);
    }
    t.setRowHeight(1, m_partials.dblLineHeight);
    // Each sum takes a pair of columns, label then value: sum 0 uses columns 1 and 2, sum 1
    // columns 3 and 4. A sum whose pair does not fit is left out, so 3 sums need 6 columns, and a
    // missing label prints as empty.
    for (int i = 0; i < lstSums.size() && 2 * i + 2 <= cols; ++i) {
        t.setText(1, 2 * i + 1, lstLabels.value(i));
        t.setText(1, 2 * i + 2, mstrMoneyText(lstSums.at(i)));
        t.setFontSize(1, 2 * i + 2, 1, 2 * i + 2, 10);
        t.setBold(1, 2 * i + 2, 1, 2 * i + 2, true);
    }
    k.endTable(t);
}

void ListPreviewWindow::PrintPartialTotals(const QList<double> &lstSums, bool blnSpaceBefore, bool blnSpaceAfter)
{
    PrintKit &k = kit();
    if (blnSpaceBefore)
        k.setY(k.y() + m_partials.dblLineGap);
    mPrintSumsLine(m_partials.lstPartialLabels, lstSums);
    if (blnSpaceAfter)
        k.setY(k.y() + m_partials.dblLineGap);
}

void ListPreviewWindow::PrintPartialsBody()
{
    if (!vntRows.isArray() || vntRows.rowCount() == 0)
        return;
    PrintKit &k = kit();
    // The first row fixes how many sums are kept, which is why the test for an empty list has to
    // come before.
    const int n = int(mlstRowAmounts(0).size());
    QList<double> partial(n, 0.0);
    QList<double> grand(n, 0.0);
    mPrintRule();
    // Right after a break (group or page) the next card is placed whatever
    // its height: the page cannot hold more than it holds now.
    bool blnJustBroken = false;
    // The last row already compared with the one before it. Row 0 has none before it, and a row
    // that comes round again after a page break is not asked about twice.
    int intGroupChecked = 0;
    for (int i = 0; i < vntRows.rowCount();) {
        if (i > intGroupChecked) {
            intGroupChecked = i;
            if (mblnGroupBreak(i - 1, i)) {
                PrintPartialTotals(partial, true, false);
                k.newPage();
                mPrintRule();
                // Only the group's sums start again; grand runs on through all the groups.
                partial.fill(0.0);
                blnJustBroken = true;
            }
        }
        const double y0 = k.y();
        PrintTable card = mCard(i);
        card.setSpacing(50, m_dblCardSpaceBelow);
        if (y0 + card.height() > m_partials.dblLimit && !blnJustBroken) {
            mCloseEmpty(card);
            // The sums so far close the old page and are repeated at the head of the new one,
            // without being reset. If three cards of 100 are printed and the fourth does not fit,
            // 300 appears on both pages and the fourth then brings it to 400.
            PrintClosingPartials(partial, grand, true, false);
            k.newPage();
            PrintClosingPartials(partial, grand, false, true);
            mPrintRule();
            blnJustBroken = true;
            continue;
        }
        k.endTable(card);
        // Added only after the card is placed, so the partials printed at a page break never
        // include the card that moves on.
        const QList<double> amounts = mlstRowAmounts(i);
        for (int f = 0; f < n && f < amounts.size(); ++f) {
            // Rounding after each addition keeps small binary errors from piling up over a long
            // list.
            partial[f] = mdblRound(partial.at(f) + amounts.at(f), true);
            grand[f] = mdblRound(grand.at(f) + amounts.at(f), true);
        }
        mPrintRule();
        blnJustBroken = false;
        ++i;
    }
    // Closes the last group, which no break follows, before the grand totals.
    PrintClosingPartials(partial, grand, true, false);
    PrintGrandTotals(grand);
}

QList<double> ListPreviewWindow::mlstRowAmounts(int intRow) const
{
    QList<double> amounts;
    for (int field : m_partials.lstSumFields) {
        QString text = vntRows.text(field, intRow);
        // The points are taken out as thousands separators, so "1.234,50" is read from "1234,50".
        // The fields must not use a point for decimals: "12.50" would become "1250". The text is a
        // local copy, and vntRows keeps its own.
        amounts.append(mdblFromAmountText(text.remove(QLatin1Char('.'))));
    }
    return amounts;
}

void ListPreviewWindow::PrintClosingPartials(const QList<double> &partial, const QList<double> &,
                                             bool blnSpaceBefore, bool blnSpaceAfter)
{
    // The grand sums are passed in but not used here; page breaks and the end of the list come
    // through this method, while a group break calls PrintPartialTotals() directly.
    PrintPartialTotals(partial, blnSpaceBefore, blnSpaceAfter);
}

void ListPreviewWindow::PrintGrandTotals(const QList<double> &grand)
{
    PrintKit &k = kit();
    k.setY(k.y() + m_partials.dblGrandGap);
    // The full height of the line is counted, so the grand totals move to a new page rather than
    // cross the limit.
    if (k.y() + m_partials.dblLineHeight > m_partials.dblLimit)
        k.newPage();
    mPrintRule();
    mPrintSumsLine(m_partials.lstGrandLabels, grand);
}
