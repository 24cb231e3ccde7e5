/*
 * Drives one modal pick from table load to returned strings. runSearch sizes m_outputs and runs
 * the dialog; formLoad fills the grid through mLoadList, and formChoose copies cells of the
 * current row into m_outputs, which runSearch hands to its caller once the dialog ends. The grid
 * and the find work on the same block of read texts, so m_list and m_read have to describe what
 * the grid shows. Cancelling or closing by the frame blanks the outputs first.
 */
#include "ui/searchwindow.h"
#include "ui/windowpictures.h"

#include "core/amounts.h"
#include "core/pointer.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/pointerguard.h"
#include "ui/twips.h"
#include "ui/windowfont.h"

#include <QApplication>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

void place(QWidget *w, const QRect &r) { mPlaceTwips(w, r.x(), r.y(), r.width(), r.height()); }

} // namespace

SearchLayout SearchLayout::wide()
{
    SearchLayout l;
    l.intClientWidth = 6840;
    l.intClientHeight = 4620;
    l.grid = QRect(120, 720, 6585, 3255);
    l.findHint = QRect(120, 4170, 1245, 255);
    l.ok = QRect(4140, 4080, 1155, 435);
    l.close = QRect(5550, 4080, 1155, 435);
    return l;
}

SearchLayout SearchLayout::narrow() { return SearchLayout(); }

// Works on a copy, and turns the right edge into a width: left 1740 and right 5445 give a find box
// 3705 wide. The find button does not move, so in the narrow layout a right edge beyond 5580 would
// run into it.
SearchLayout SearchLayout::withPrompt(int intPromptWidth, int intFindLeft, int intFindRight) const
{
    SearchLayout l = *this;
    l.prompt.setWidth(intPromptWidth);
    l.find = QRect(intFindLeft, l.find.y(), intFindRight - intFindLeft, l.find.height());
    return l;
}

SearchWindow::SearchWindow(const SearchConfig &config) : m_config(config), m_list(config.list)
{
    setObjectName(QString::fromLatin1(config.name));
    setGateText(QStringLiteral("Focus"));
    setWindowTitle(config.strCaption);
    const SearchLayout &l = config.layout;
    setFixedClientTwips(l.intClientWidth, l.intClientHeight);

    lblTipo = new QLabel(config.strPrompt, this);
    lblTipo->setObjectName(QString::fromLatin1(config.promptName));
    place(lblTipo, l.prompt);

    txtMain = new QLineEdit(this);
    txtMain->setObjectName(QStringLiteral("txtMain"));
    place(txtMain, l.find);
    mFitCaption(lblTipo, txtMain, true);
    txtMain->installEventFilter(this);

    cmdTrova = new QPushButton(this);
    cmdTrova->setObjectName(QStringLiteral("cmdTrova"));
    cmdTrova->setIcon(mThemeIcon(this, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    cmdTrova->setToolTip(config.strFindTip);
    place(cmdTrova, l.findButton);

    flexMain = new FlexGrid(this);
    flexMain->setObjectName(QStringLiteral("flexMain"));
    place(flexMain, l.grid);
    mInstallGridFocusColours(flexMain);

    lblTrova = new QLabel(QStringLiteral("F7 - Trova"), this);
    lblTrova->setObjectName(QStringLiteral("lblTrova"));
    QFont bold = lblTrova->font();
    bold.setBold(true);
    lblTrova->setFont(bold);
    if (config.blnFindTipOnHint)
        lblTrova->setToolTip(config.strFindTip);
    place(lblTrova, l.findHint);
    lblTrova->setVisible(false);

    cmdOK = new QPushButton(QStringLiteral("F2 - &OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    place(cmdOK, l.ok);
    cmdChiudi = new QPushButton(QStringLiteral("ESC - Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    place(cmdChiudi, l.close);

    mSetTabOrder({txtMain, cmdTrova, flexMain, cmdOK, cmdChiudi});
    setDefaultButton(cmdOK);
    setCancelButton(cmdChiudi);
    keyButtons().bind(Qt::Key_F2, cmdOK);
    keyButtons().bind(Qt::Key_F7, cmdTrova);

    connect(cmdTrova, &QPushButton::clicked, this, &SearchWindow::cmdTrova_Click);
    connect(cmdOK, &QPushButton::clicked, this, &SearchWindow::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &SearchWindow::cmdChiudi_Click);
    connect(flexMain, &FlexGrid::selChange, this, [this] { HighlightCurrentRow(false); });
    // A double click calls the slot directly, not through the button, so the enabled state has to
    // be tested here: an empty list disables cmdOK and must not be confirmed.
    connect(flexMain, &FlexGrid::dblClick, this, [this] {
        if (m_blnDblClickChooses && cmdOK->isEnabled())
            cmdOK_Click();
    });
}

int SearchWindow::runSearch(std::initializer_list<QString *> outputs)
{
    // Sized before the dialog runs, because formChoose fills only positions that already exist.
    m_outputs = QStringList(qsizetype(outputs.size()));
    const int intResult = runModal();
    qsizetype i = 0;
    for (QString *out : outputs) {
        // A null pointer skips that output but still uses up its position, so the later ones keep
        // their column.
        if (out)
            *out = m_outputs.value(i);
        ++i;
    }
    return intResult;
}

void SearchWindow::formLoad()
{
    const LoadResult r = mLoadList(m_config.list);
    // A reader that fails on an open connection still counts as loaded: the error is shown first,
    // then the window with an empty grid.
    if (r.blnOpened || m_config.blnShowWithoutDb)
        mMarkLoaded();
}

SearchWindow::LoadResult SearchWindow::mLoadList(const SearchList &list,
                                                 const std::function<void(const DbConn &)> &alsoRead)
{
    PointerGuard hourglass(Qt::WaitCursor);
    LoadResult result;
    auto block = std::make_shared<DbTexts>();
    DbConn conn;
    if (mblnOpenDb(conn)) {
        result.blnOpened = true;
        DbError err;
        // A false return alone may just mean that no rows came back; only a failed err brings up
        // the error window.
        if (list.read && !list.read(conn, *block, err) && err.failed()) {
            // The hourglass is still in force here and would otherwise stay over the error window.
            mSetPointerNormal();
            mShowDbError(err);
        }
        if (alsoRead)
            alsoRead(conn);
    }
    mCloseDb(conn);
    // Leaves before the grid, m_list and m_read are touched. With blnShowWithoutDb the load goes
    // on and ends in the empty grid.
    if (!result.blnOpened && !m_config.blnShowWithoutDb)
        return result;

    // Set before the rows are handed over, since cellMade and cellText look up the columns in
    // m_list.
    m_list = list;
    m_read.reset();
    mGridLayout(flexMain, list.strHeader, list.widths);
    if (block->rowCount() == 0) {
        mGridSetEmpty(flexMain);
        flexMain->setEnabled(false);
        cmdOK->setEnabled(false);
        return result;
    }

    result.blnRows = true;
    FlexTextRows textRows;
    textRows.texts = block;
    // The lambda holds a plain pointer to the block; textRows.texts, in the same structure, shares
    // its ownership and keeps it alive.
    textRows.fnCells = [this, read = block.get()](int r) {
        QStringList cells = mlstTextRow(*read, r);
        for (int c = 0; c < cells.size(); ++c)
            if (cellMade(c))
                cells[c] = cellText(c, cells.at(c));
        return cells;
    };
    // Maps a grid column to the block column shown as read, or -1 where there is none or cellText
    // makes the cell. With three columns read, four in the grid and column 1 capitalised, the list
    // is 0, -1, 2, -1.
    for (int c = 0; c < flexMain->cols(); ++c)
        textRows.lstTextCols.append(c < block->colCount() && !cellMade(c) ? c : -1);
    flexMain->setTextRows(std::move(textRows));
    m_read = block;
    // A list read after an empty one is usable again.
    flexMain->setEnabled(true);
    cmdOK->setEnabled(true);
    mGridSelectFirst(flexMain);
    return result;
}

QString SearchWindow::cellText(int intCol, const QString &strRead) const
{
    return m_list.capitalised.contains(intCol) ? mstrCapitalize(strRead) : strRead;
}

bool SearchWindow::cellMade(int intCol) const
{
    return m_list.capitalised.contains(intCol) || m_list.madeCols.contains(intCol);
}

QString SearchWindow::currentCell(int intCol) const
{
    return flexMain->textMatrix(flexMain->row(), intCol).trimmed();
}

void SearchWindow::formChoose()
{
    // Bounded by both lists, so a caller passing fewer arguments than the configured columns is
    // served too; outputs beyond the columns stay empty here.
    for (int i = 0; i < m_config.outputCols.size() && i < m_outputs.size(); ++i)
        m_outputs[i] = currentCell(m_config.outputCols.at(i));
}

QWidget *SearchWindow::firstField() { return txtMain; }

void SearchWindow::HighlightCurrentRow(bool blnScroll)
{
    mSelectGridRow(flexMain, blnScroll, 0);
    // Ends the selection on the current row, so that it spans a single row.
    flexMain->setRowSel(flexMain->row());
}

void SearchWindow::cmdTrova_Click()
{
    PointerGuard hourglass(Qt::WaitCursor);
    const QString strFind = txtMain->text().trimmed().toUpper();
    if (strFind.isEmpty())
        return;
    // Starting below the current row makes a repeated find step to the next match. From row 4 it
    // searches from row 5 on, then again from row 1, which can come back to row 4 itself. A start
    // at row 1 has already covered the list and is not repeated.
    const int intStart = flexMain->row() + 1;
    if (!findFrom(intStart, strFind) && intStart > 1)
        findFrom(1, strFind);
}

bool SearchWindow::findFrom(int intStart, const QString &strFind)
{
    const int intCol = m_list.intFindCol;
    // A cell shown as read or capitalised is compared in capitals as read
    // (capitalising changes no capital), so that the find makes no row's
    // cells; a cell the member makes is compared as shown.
    const bool blnAsRead = m_read && intCol < m_read->colCount() && !m_list.madeCols.contains(intCol)
                           && flexMain->rows() == m_read->rowCount() + 1;
    for (int r = intStart; r < flexMain->rows(); ++r) {
        // Grid row 0 is the header, so grid row r is row r - 1 of the block; the row count test
        // above relies on the same offset.
        if (blnAsRead ? !mblnHoldsInCapitals(m_read->utf8(r - 1, intCol), strFind)
                      : !flexMain->textMatrix(r, intCol).toUpper().contains(strFind))
            continue;
        mGridGoToRow(flexMain, r);
        flexMain->setFocus(Qt::OtherFocusReason);
        HighlightCurrentRow(true);
        return true;
    }
    return false;
}

void SearchWindow::cmdOK_Click()
{
    // The outputs must be taken before mConfirm, as runSearch reads them once the dialog has
    // ended.
    formChoose();
    mConfirm();
}

void SearchWindow::cmdChiudi_Click()
{
    // Empties the texts but keeps the list's length, dropping anything already stored for the
    // caller.
    for (QString &s : m_outputs)
        s.clear();
    mCancel();
}

void SearchWindow::formClosedByFrame()
{
    for (QString &s : m_outputs)
        s.clear();
}

void SearchWindow::formKeyDown(QKeyEvent *e)
{
    // F2 and F7 are the key buttons of cmdOK and cmdTrova; Enter and Esc
    // reach the default and the cancel button. Up and Down wrap through the
    // grid while another control has the focus (inside the grid its own
    // arrow keys move the row, without wrapping).
    if (QWidget *own = ownArrowKeys(); own && QApplication::focusWidget() == own)
        return;
    mblnGridMoveRowWrap(flexMain, e);
}

bool SearchWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtMain) {
        if (event->type() == QEvent::FocusIn)
            lblTrova->setVisible(true);
        else if (event->type() == QEvent::FocusOut)
            lblTrova->setVisible(false);
    }
    // The filter only watches the focus to show or hide the F7 hint; the event still goes on to
    // the base class.
    return GatedDialog::eventFilter(watched, event);
}
