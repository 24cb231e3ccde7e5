/*
 * Shows one subject's card in a window with a toolbar, amount boxes, a grid of movements and a
 * status bar. reloadFor stores the kind and the selection, adapts the captions and calls the
 * derived class's loadCard. A load uses mBeginLoad, mFillCard and writeBalance in that order,
 * because the balance is computed from the texts already in the grid and in the opening box.
 * Toolbar buttons, double clicks, F5 and Escape all go through dispatch, which knows a command by
 * its button's key. resizeEvent places the children by hand, in twips.
 */
#include "ui/cardwindow.h"
#include "ui/windowpictures.h"

#include "core/openers.h"
#include "core/pointer.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

namespace {

// A read-only box that looks like a label: no frame, and the button colour as its base. Its 1755
// by 225 twips leave 60 on every side within the 1875 by 345 of boxFrame, so the two sizes must
// change together.
QLineEdit *amountBox(QWidget *parent, const char *name)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFrame(false);
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont f = box->font();
    f.setBold(true);
    box->setFont(f);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    box->setPalette(p);
    box->resize(msizeTwips(1755, 225));
    return box;
}

// The dark frame behind an amount box, 60 twips larger on every side.
QLabel *boxFrame(QWidget *parent, const char *name)
{
    auto *frame = new QLabel(parent);
    frame->setObjectName(QString::fromLatin1(name));
    // A plain label does not fill its background. With the fill on, the window colour, replaced
    // below by the text colour, becomes the visible border around the box.
    frame->setAutoFillBackground(true);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, p.color(QPalette::WindowText));
    frame->setPalette(p);
    frame->resize(msizeTwips(1875, 345));
    return frame;
}

QLabel *boldLabel(QWidget *parent, const char *name, const QString &strText)
{
    auto *l = new QLabel(strText, parent);
    l->setObjectName(QString::fromLatin1(name));
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// Negative places are held at 0, so in a very small window the controls gather at the edge instead
// of leaving the view: with W at 1000, W - 2085 is placed at 0.
void moveTwips(QWidget *w, int intLeft, int intTop)
{
    w->move(mintTwipsToPixels(qMax(0, intLeft)), mintTwipsToPixels(qMax(0, intTop)));
}

} // namespace

CardWindow::CardWindow(const CardWindowConfig &config, QWidget *parent) : ChildWindow(parent), m_config(config)
{
    setObjectName(QString::fromLatin1(config.name));
    setWindowTitle(QStringLiteral("Scheda Contabile"));
    // The widget is not visible yet, so Qt delivers the resize event only when it is shown; by
    // then the children that resizeEvent moves exist.
    resize(msizeTwips(9285, 6480));

    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    addButton(QStringLiteral("view_reg"), config.strViewCaption, config.strViewTip);
    addButton(QStringLiteral("aggiorna"), QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna Scheda Contabile"));
    addButton(QStringLiteral("ricalcola"), QStringLiteral("Ricalcola"), QStringLiteral("Ricalcola Scheda Contabile"));
    m_sep2 = tlbMain->addSeparator();
    m_sep2->setObjectName(QStringLiteral("sep2"));
    addButton(QStringLiteral("stampa_scheda"), QStringLiteral("Stampa"), QStringLiteral("Stampa Scheda Contabile"));
    addButton(QStringLiteral("anteprima_scheda"), QStringLiteral("Anteprima"),
              QStringLiteral("Anteprima Scheda Contabile"));
    addButton(QStringLiteral("chiudi"), QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"));

    for (const char *name : {"Line1", "Line2"}) {
        auto *line = new QFrame(this);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(name[4] == '1' ? QFrame::Sunken : QFrame::Plain);
        mPlaceTwips(line, 0, name[4] == '1' ? 590 : 570, 9435, 30);
    }

    lblEtCliFor = new QLabel(this);
    lblEtCliFor->setObjectName(QStringLiteral("lblEtCliFor"));
    mPlaceTwips(lblEtCliFor, 90, 810, 1000, 255);
    lblCliFor = boldLabel(this, "lblCliFor", QString());
    mPlaceTwips(lblCliFor, 1140, 810, 6000, 255);
    lblDescrizione = boldLabel(this, "lblDescrizione", QString());
    mPlaceTwips(lblDescrizione, 90, 1200, 5000, 255);

    // The frames are created before the boxes because later siblings are stacked on top; in the
    // other order the filled frames would cover the amounts.
    lblSaldoPrecedente = boxFrame(this, "lblSaldoPrecedente");
    lblDare = boxFrame(this, "lblDare");
    lblAvere = boxFrame(this, "lblAvere");
    lblSaldo = boxFrame(this, "lblSaldo");
    txtSaldoPrecedente = amountBox(this, "txtSaldoPrecedente");
    txtDare = amountBox(this, "txtDare");
    txtAvere = amountBox(this, "txtAvere");
    txtSaldo = amountBox(this, "txtSaldo");
    lblEtSaldoPrecedente = boldLabel(this, "lblEtSaldoPrecedente", config.strEtSaldoPrecedente);
    lblEtDare = boldLabel(this, "lblEtDare", config.strEtDare);
    lblEtAvere = boldLabel(this, "lblEtAvere", config.strEtAvere);
    lblEtSaldo = boldLabel(this, "lblEtSaldo", config.strEtSaldo);
    for (QLabel *l : {lblEtSaldoPrecedente, lblEtDare, lblEtAvere, lblEtSaldo})
        l->resize(l->sizeHint());

    flexMain = new FlexGrid(this);
    flexMain->setObjectName(QStringLiteral("flexMain"));
    mPlaceTwips(flexMain, 60, 1530, 9165, 3630);
    mInstallGridFocusColours(flexMain);
    flexMain->setRowBlockSelection(true);

    staMain = new QStatusBar(this);
    staMain->setObjectName(QStringLiteral("staMain"));
    staMain->setSizeGripEnabled(false);
    staRows = mpAddRowsPanel(staMain);
    auto *hint = new QLabel(QStringLiteral("ESC - Chiudi"), staMain);
    hint->setObjectName(QStringLiteral("chiudi"));
    hint->setToolTip(QStringLiteral("ESC - Chiudi finestra"));
    staMain->addWidget(hint);

    connect(flexMain, &FlexGrid::selChange, this, [this] { mSelectGridRow(flexMain, false, 0); });
    // dispatch does not test whether the button is visible or enabled, so the double click has to
    // do it here.
    connect(flexMain, &FlexGrid::dblClick, this, [this] {
        QAction *view = toolButton(QStringLiteral("view_reg"));
        if (!mblnGridIsEmpty(flexMain) && view->isVisible() && view->isEnabled())
            dispatch(QStringLiteral("view_reg"));
    });
}

// The key has three uses: it selects the icon, becomes the object name that toolButton looks for,
// and is what dispatch compares. A new button therefore needs an entry in the icon table and a
// branch in dispatch.
QAction *CardWindow::addButton(const QString &strKey, const QString &strCaption, const QString &strTip)
{
    static const QHash<QString, QStyle::StandardPixmap> icons{
        {QStringLiteral("view_reg"), QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("aggiorna"), QStyle::SP_BrowserReload},
        {QStringLiteral("ricalcola"), QStyle::SP_DialogApplyButton},
        {QStringLiteral("stampa_scheda"), QStyle::SP_DialogSaveButton},
        {QStringLiteral("anteprima_scheda"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("chiudi"), QStyle::SP_DialogCloseButton}};
    auto *act = new QAction(mThemeIcon(this, QString(), icons.value(strKey)), strCaption, tlbMain);
    act->setObjectName(strKey);
    act->setToolTip(strTip);
    connect(act, &QAction::triggered, this, [this, strKey] { dispatch(strKey); });
    tlbMain->addAction(act);
    return act;
}

// Looks only at the toolbar's own actions, so the status bar label also named "chiudi" cannot
// match. An unknown key gives null, so callers must pass a key that was given to addButton.
QAction *CardWindow::toolButton(const QString &strKey) const
{
    return tlbMain->findChild<QAction *>(strKey, Qt::FindDirectChildrenOnly);
}

void CardWindow::reloadFor(int eTipoScadenze, const CardSelection &sel)
{
    // Handling pending events can run code that destroys this window. The guarded pointer then
    // turns null, and it is tested after each step that may run events, before a member is touched
    // again.
    QPointer<CardWindow> self(this);
    m_eTipo = eTipoScadenze;
    m_sel = sel;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return;
    const CardKind kind = cardKind(eTipoScadenze);
    setWindowTitle(kind.strCaption);
    lblEtCliFor->setText(kind.strSubjectLabel);
    toolButton(QStringLiteral("ricalcola"))->setVisible(kind.blnRicalcola);
    m_sep2->setVisible(kind.blnRicalcola);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return;
    loadCard();
    if (self)
        bringToFront();
}

void CardWindow::dispatch(const QString &strKey)
{
    QAction *button = toolButton(strKey);
    if (strKey == QLatin1String("view_reg")) {
        // An empty grid has no registration to open, so the button is switched off; mFillCard
        // switches it on again when rows arrive.
        if (mblnGridIsEmpty(flexMain)) {
            button->setEnabled(false);
            return;
        }
        flexMain->setTopRow(flexMain->row());
        flexMain->setRowSel(flexMain->row());
        viewRegistration(flexMain->textMatrix(flexMain->row(), 1));
    } else if (strKey == QLatin1String("aggiorna")) {
        loadCard();
    } else if (strKey == QLatin1String("ricalcola")) {
        if (recalculate())
            loadCard();
    } else if (strKey == QLatin1String("stampa_scheda") || strKey == QLatin1String("anteprima_scheda")) {
        if (mblnGridIsEmpty(flexMain)) {
            button->setEnabled(false);
            return;
        }
        printCard(strKey == QLatin1String("stampa_scheda"));
    } else if (strKey == QLatin1String("chiudi")) {
        closeWindow();
    }
}

// The buttons "aggiorna", "ricalcola" and "chiudi" are left alone, so a card without rows can
// still be reloaded or closed.
void CardWindow::mSetEnableControl(bool blnEnable)
{
    for (const char *key : {"view_reg", "stampa_scheda", "anteprima_scheda"})
        toolButton(QString::fromLatin1(key))->setEnabled(blnEnable);
    flexMain->setEnabled(blnEnable);
}

// Neither the disabled grid nor the hourglass is undone here: mFillCard sets the grid's state
// according to the rows, and writeBalance or mShowLoadErrors brings back the normal pointer.
void CardWindow::mBeginLoad(const QString &strTitle)
{
    flexMain->setEnabled(false);
    mSetPointerHourglass();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    lblCliFor->setText(m_sel.strNome);
    lblDescrizione->setText(strTitle);
    lblDescrizione->resize(qMax(lblDescrizione->width(), lblDescrizione->sizeHint().width()),
                           lblDescrizione->height());
}

void CardWindow::mFillCard(const QList<QStringList> &rows)
{
    {
        FlexHeadingsHeld held(flexMain);
        mGridLayout(flexMain, m_config.strFormat, m_config.widths);
        for (int c : m_config.rightCols)
            flexMain->setColAlignment(c, flexAlignRightCenter);
    }
    if (rows.isEmpty()) {
        mGridSetEmpty(flexMain);
        mSetEnableControl(false);
        staRows->setText(QStringLiteral("Totale registrazioni: 0"));
        return;
    }
    // Row 0 holds the headings, so three movements need four rows and list entry r goes into grid
    // row r + 1.
    flexMain->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        flexMain->setRowTexts(r + 1, rows.at(r));
    mGridSelectFirst(flexMain);
    mSetEnableControl(true);
    mSelectGridRow(flexMain, true, 0);
    staRows->setText(QStringLiteral("Totale registrazioni: ") + QString::number(rows.size()));
}

// Turns every row into texts first and passes them to the other overload, so the empty case and
// the row count are handled in one place. The registration number must end up in grid column 1,
// where dispatch reads it.
void CardWindow::mFillCard(const DbRows &rows, const std::function<QStringList(const DbRows &, int)> &fnCells)
{
    QList<QStringList> cells;
    cells.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        cells.append(fnCells(rows, r));
    mFillCard(cells);
}

void CardWindow::mShowLoadErrors(const QList<DbError> &errors)
{
    for (const DbError &e : errors) {
        mSetPointerNormal();
        mShowDbError(e);
    }
}

void CardWindow::formKeyDown(QKeyEvent *e)
{
    if (!mblnPlainKey(e))
        return;
    switch (e->key()) {
    case Qt::Key_F5:
        // dispatch runs the command whatever the button's state, so the shortcut tests it first.
        if (toolButton(QStringLiteral("aggiorna"))->isEnabled())
            dispatch(QStringLiteral("aggiorna"));
        break;
    case Qt::Key_Escape:
        dispatch(QStringLiteral("chiudi"));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        mblnGridMoveRowWrap(flexMain, e);
        break;
    default:
        break;
    }
}

void CardWindow::resizeEvent(QResizeEvent *e)
{
    ChildWindow::resizeEvent(e);
    // The rule's W and H are the outer size; the bars and lines span the
    // inside.
    const QSize outer = outerSize();
    const int W = mintPixelsToTwips(outer.width());
    const int H = mintPixelsToTwips(outer.height());
    tlbMain->resize(width(), tlbMain->sizeHint().height());
    for (const char *name : {"Line1", "Line2"})
        if (auto *line = findChild<QFrame *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            line->resize(width(), line->height());
    // With an outer width of 9285 twips the opening frame starts at 9285 - 2085 = 7200 and its box
    // at 7260, which gives the border of 60.
    moveTwips(lblEtSaldoPrecedente, W - m_config.intEtSaldoPrecFromRight, 1170);
    moveTwips(lblSaldoPrecedente, W - 2085, 1110);
    moveTwips(txtSaldoPrecedente, W - 2025, 1170);
    moveTwips(lblEtSaldo, W - m_config.intEtSaldoFromRight, H - 1125);
    moveTwips(lblSaldo, W - 2085, H - 1215);
    moveTwips(txtSaldo, W - 2025, H - 1155);
    moveTwips(lblEtDare, 90, H - 1125);
    moveTwips(lblDare, m_config.intDareFrameLeft, H - 1215);
    moveTwips(txtDare, m_config.intDareFrameLeft + 60, H - 1155);
    moveTwips(lblEtAvere, m_config.intEtAvereLeft, H - 1125);
    moveTwips(lblAvere, 4200, H - 1215);
    moveTwips(txtAvere, 4260, H - 1155);
    // At an outer height of 6480 the grid gets 6480 - 1530 - 1320 = 3630 twips and ends at 5160,
    // 105 above the total frames at 5265. Here qMax keeps a small window from producing a negative
    // size.
    flexMain->setGeometry(mintTwipsToPixels(60), mintTwipsToPixels(1530), mintTwipsToPixels(qMax(0, W - 250)),
                          mintTwipsToPixels(qMax(0, H - 1530 - 1320)));
    const int barH = staMain->sizeHint().height();
    staMain->setGeometry(0, height() - barH, width(), barH);
}

CardWindow::BalanceTexts CardWindow::writeBalance(int intDareCol, int intAvereCol, int intRunningCol,
                                                  const BalanceFn &fnTotals)
{
    // The state is remembered because an empty card has a disabled grid, which must not come back
    // enabled after the totals are written.
    const bool blnEnabled = flexMain->isEnabled();
    flexMain->setEnabled(false);
    mSetPointerHourglass();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QStringList lstDare;
    QStringList lstAvere;
    if (!mblnGridIsEmpty(flexMain)) {
        for (int r = 1; r < flexMain->rows(); ++r) {
            lstDare.append(flexMain->textMatrix(r, intDareCol));
            lstAvere.append(flexMain->textMatrix(r, intAvereCol));
        }
    }
    const BalanceTexts t = fnTotals(txtSaldoPrecedente->text(), lstDare, lstAvere);
    // Entry r belongs to grid row r + 1, below the headings, so fnTotals must not return more
    // entries than there are movement rows.
    for (int r = 0; r < t.lstRunning.size(); ++r)
        flexMain->setTextMatrix(r + 1, intRunningCol, t.lstRunning.at(r));
    txtSaldo->setText(t.strSaldo);
    txtDare->setText(t.strDare);
    txtAvere->setText(t.strAvere);
    mSetPointerNormal();
    flexMain->setEnabled(blnEnabled);
    return t;
}

void CardWindow::printCard(bool blnPrint)
{
    // The values are told apart by position, so their order must agree with what the print window
    // reads; note that Saldo comes before Dare and Avere. The grid travels as a pointer, not as a
    // copy, so it must stay alive while it is used there.
    QVariantList args{m_eTipo,
                      QVariant::fromValue<QObject *>(flexMain),
                      m_sel.strNome,
                      m_sel.strMeseStart,
                      m_sel.strMeseEnd,
                      txtSaldoPrecedente->text(),
                      txtSaldo->text(),
                      txtDare->text(),
                      txtAvere->text(),
                      blnPrint};
    mintRunWindow(QStringLiteral("frmStampaSchedaContabile"), args);
}
