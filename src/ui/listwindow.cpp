#include "ui/listwindow.h"

#include "core/db.h"
#include "core/dbtexts.h"
#include "core/messages.h"
#include "core/openers.h"
#include "core/amounts.h"
#include "core/pointer.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"
#include "ui/windowfont.h"
#include "ui/windowpictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

constexpr const char *kNuovo = "nuovo";
constexpr const char *kModifica = "modifica";
constexpr const char *kElimina = "elimina";
constexpr const char *kAggiorna = "aggiorna";
constexpr const char *kAnteprima = "anteprima_lista";
constexpr const char *kChiudi = "chiudi";

// Design sizes in twips.
constexpr int kToolbarHeight = 570;
constexpr int kStatusHeight = 345;
constexpr int kGridLeft = 60;

QString key(const char *k) { return QString::fromLatin1(k); }

// A key-hint panel of the status bar. The bar measures its panels again for
// every panel added, in every window opened; a hint's size is measured once
// per text, font and frame for the process, and each panel keeps it until
// its text, font, frame or style change.
class HintPanel : public QLabel
{
public:
    using QLabel::QLabel;
    QSize sizeHint() const override { return sizes().sizeHint; }
    QSize minimumSizeHint() const override { return sizes().minimumSizeHint; }

protected:
    void changeEvent(QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::FontChange:
        case QEvent::ContentsRectChange:
        case QEvent::StyleChange:
            m_blnKnown = false;
            break;
        default:
            break;
        }
        QLabel::changeEvent(e);
    }

private:
    const LabelSizes &sizes() const
    {
        if (!m_blnKnown || m_strText != text()) {
            m_sizes = mLabelSizes(this);
            m_strText = text();
            m_blnKnown = true;
        }
        return m_sizes;
    }

    mutable LabelSizes m_sizes;
    mutable QString m_strText;
    mutable bool m_blnKnown = false;
};

QIcon buttonIcon(const QWidget *w, const QString &strKey)
{
    struct Pic
    {
        const char *key;
        const char *theme;
        QStyle::StandardPixmap fallback;
    };
    static const Pic pics[] = {
        {kNuovo, "document-new", QStyle::SP_FileIcon},
        {kModifica, "document-edit", QStyle::SP_FileDialogDetailedView},
        {kElimina, "edit-delete", QStyle::SP_TrashIcon},
        {kAggiorna, "view-refresh", QStyle::SP_BrowserReload},
        {kAnteprima, "document-print-preview", QStyle::SP_FileDialogContentsView},
        {kChiudi, "window-close", QStyle::SP_DialogCloseButton},
    };
    for (const Pic &p : pics)
        if (strKey == QLatin1String(p.key))
            return mThemeIcon(w, QString::fromLatin1(p.theme), p.fallback);
    return QIcon::fromTheme(strKey);
}

} // namespace

QList<ListCriterion> ListCriterion::codeAndDescription()
{
    return {{QStringLiteral("Codice"), 1, flexSortNumericAscending, 1},
            {QStringLiteral("Descrizione"), 2, flexSortStringAscending, 2}};
}

ListReport ListReport::codeAndDescription(const QString &strDesigner, const QString &strCodeOrder,
                                          const QString &strDescOrder)
{
    ListReport r;
    r.strDesigner = strDesigner;
    r.strDataMember = strDescOrder;
    r.menu = {{QStringLiteral("anteprima_lista_codice"), QStringLiteral("Ordina per Codice"), strCodeOrder},
              {QStringLiteral("anteprima_lista_descrizione"), QStringLiteral("Ordina per Descrizione"),
               strDescOrder}};
    return r;
}

ListWindow::ListWindow(const ListSpec &config, QWidget *parent) : ChildWindow(parent), m_spec(config)
{
    setObjectName(QString::fromLatin1(config.name));
    setWindowTitle(QStringLiteral("Lista ") + config.strSubject);
    resize(msizeTwips(9285, 6480));

    tlbMain = new QToolBar(this);
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    if (config.blnEntryButtons) {
        addButton(key(kNuovo), config.strNuovoCaption, config.tips.strNuovo, QString());
        addButton(key(kModifica), QStringLiteral("Modifica"), config.tips.strModifica, QString());
        addButton(key(kElimina), QStringLiteral("Elimina"), config.tips.strElimina, QString());
    }
    addButton(key(kAggiorna), QStringLiteral("Aggiorna"), QStringLiteral("Aggiorna Lista"), QString());
    tlbMain->addSeparator();
    QAction *lista = addButton(key(kAnteprima), config.strListaCaption, config.tips.strAnteprima, QString());
    if (!config.report.menu.isEmpty()) {
        QList<QPair<QString, QString>> entries;
        for (const ListReportEntry &entry : config.report.menu)
            entries.append({entry.strKey, entry.strCaption});
        m_menuLista = addMenu(lista, QStringLiteral("mnuAnteprimaLista"), entries, [this](int i) {
            printList(m_spec.report.menu.at(i).strDataMember);
        });
    }
    // "chiudi" comes last, after its separator; a member's own buttons go
    // before that separator.
    QAction *sepChiudi = tlbMain->addSeparator();
    addButton(key(kChiudi), QStringLiteral("Chiudi"), QStringLiteral("Chiudi Finestra"), QString());
    m_sepChiudi = sepChiudi;

    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Line2 = new QFrame(this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setFrameShape(QFrame::HLine);
    Line2->setFrameShadow(QFrame::Plain);

    Label1 = new QLabel(QStringLiteral("Ricerca per:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mPlaceTwips(Label1, 120, 970, 990, 255);

    cmbCriterio = new QComboBox(this);
    cmbCriterio->setObjectName(QStringLiteral("cmbCriterio"));
    for (const ListCriterion &c : config.criteria)
        cmbCriterio->addItem(c.strCaption);
    cmbCriterio->setCurrentIndex(-1);
    mPlaceTwips(cmbCriterio, 1110, 930, 2325, 315);

    Label2 = new QLabel(QStringLiteral("Valore:"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    mPlaceTwips(Label2, 3690, 970, 600, 255);

    txtValore = new QLineEdit(this);
    txtValore->setObjectName(QStringLiteral("txtValore"));
    mPlaceTwips(txtValore, 4290, 930, 4065, 315);

    cmdTrova = new QPushButton(this);
    cmdTrova->setObjectName(QStringLiteral("cmdTrova"));
    cmdTrova->setIcon(mThemeIcon(this, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    cmdTrova->setToolTip(config.strFindTip);
    mPlaceTwips(cmdTrova, 8490, 930, 405, 315);

    Label3 = new QLabel(config.strSubjectLabel, this);
    Label3->setObjectName(QStringLiteral("Label3"));
    QFont bold = Label3->font();
    bold.setBold(true);
    Label3->setFont(bold);
    mPlaceTwips(Label3, 90, 1410, config.intSubjectLabelWidth, 255);
    Label3->resize(qMax(Label3->width(), mintCaptionWidth(Label3)), Label3->height());
    // Labels that the screen's font makes wider than their place: the
    // criterion box moves right of its label, "Valore:" ends where its box
    // begins.
    Label1->resize(mintCaptionWidth(Label1), Label1->height());
    if (const int over = Label1->geometry().right() + 4 - cmbCriterio->x(); over > 0)
        cmbCriterio->move(cmbCriterio->x() + over, cmbCriterio->y());
    if (const int w = mintCaptionWidth(Label2); w > Label2->width())
        Label2->setGeometry(txtValore->x() - w - 4, Label2->y(), w, Label2->height());

    flexMain = new FlexGrid(this);
    flexMain->setObjectName(QStringLiteral("flexMain"));
    mPlaceTwips(flexMain, kGridLeft, config.intGridTop, 9165, 4245);
    mInstallGridFocusColours(flexMain);
    flexMain->setRowBlockSelection(true);

    staMain = new QStatusBar(this);
    staMain->setObjectName(QStringLiteral("staMain"));
    staMain->setSizeGripEnabled(false);
    // Each panel inset on its own, as the status bar's panels are drawn; a
    // hint panel takes its frame before the bar lays it out, so that its size
    // is measured once.
    const auto inset = [](QLabel *panel) {
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
    };
    staRows = mpAddRowsPanel(staMain);
    inset(staRows);
    QList<ListHint> hints = config.lstHints;
    if (hints.isEmpty())
        hints = {
            {key(kNuovo), config.strNuovoHint, config.tips.strHintNuovo},
            {key(kModifica), QStringLiteral("F2 - Modifica"), config.tips.strHintModifica},
            {key(kElimina), QStringLiteral("CANC - Elimina"), config.tips.strHintElimina},
            {QStringLiteral("trova"), QStringLiteral("F7 - Trova"), config.tips.strHintTrova},
            {key(kChiudi), QStringLiteral("ESC - Chiudi"), QStringLiteral("ESC - Chiudi finestra")},
        };
    for (const ListHint &h : std::as_const(hints)) {
        auto *panel = new HintPanel(h.strText, staMain);
        panel->setObjectName(h.strKey);
        panel->setToolTip(h.strTip);
        inset(panel);
        staMain->addWidget(panel);
    }

    QWidget::setTabOrder(cmbCriterio, txtValore);
    QWidget::setTabOrder(txtValore, cmdTrova);
    QWidget::setTabOrder(cmdTrova, flexMain);

    connect(cmbCriterio, &QComboBox::activated, this, [this](int i) {
        if (!m_blnBusy)
            cmbCriterio_Click(i);
    });
    connect(cmdTrova, &QPushButton::clicked, this, [this] {
        if (!m_blnBusy)
            FindInGrid();
    });
    connect(flexMain, &FlexGrid::dblClick, this, [this] {
        if (!m_blnBusy && !mblnGridIsEmpty(flexMain) && toolButton(key(kModifica)))
            dispatch(key(kModifica));
    });
    connect(flexMain, &FlexGrid::selChange, this, [this] { mSelectGridRow(flexMain, false, 0); });
}

ListWindow::~ListWindow() = default;

QAction *ListWindow::addButton(const QString &strKey, const QString &strCaption, const QString &strTip,
                               const QString &strIconName, const QString &strBeforeKey)
{
    auto *act = new QAction(strIconName.isEmpty() ? buttonIcon(this, strKey)
                                                  : QIcon::fromTheme(strIconName),
                            strCaption, tlbMain);
    act->setObjectName(strKey);
    act->setToolTip(strTip);
    connect(act, &QAction::triggered, this, [this, strKey] {
        if (!m_blnBusy)
            dispatch(strKey);
    });
    if (QAction *before = strBeforeKey.isEmpty() ? nullptr : toolButton(strBeforeKey))
        tlbMain->insertAction(before, act);
    else if (m_sepChiudi)
        tlbMain->insertAction(m_sepChiudi, act);
    else
        tlbMain->addAction(act);
    m_actions << act;
    return act;
}

QAction *ListWindow::mpAddToolButton(const QString &strKey, const QString &strCaption,
                                     const QString &strTip, const QString &strIconName,
                                     const QString &strBeforeKey)
{
    return addButton(strKey, strCaption, strTip, strIconName, strBeforeKey);
}

void ListWindow::mReconfigure(const ListSpec &config)
{
    m_spec = config;
    setWindowTitle(QStringLiteral("Lista ") + config.strSubject);
    Label3->setText(config.strSubjectLabel);
    cmdTrova->setToolTip(config.strFindTip);
    for (int i = 0; i < config.criteria.size() && i < cmbCriterio->count(); ++i)
        cmbCriterio->setItemText(i, config.criteria.at(i).strCaption);
}

QMenu *ListWindow::addMenu(QAction *button, const QString &strName,
                           const QList<QPair<QString, QString>> &entries, const std::function<void(int)> &onPick)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(strName);
    for (int i = 0; i < entries.size(); ++i) {
        QAction *item = menu->addAction(entries.at(i).second);
        item->setObjectName(entries.at(i).first);
        connect(item, &QAction::triggered, this, [this, onPick, i] {
            if (!m_blnBusy)
                onPick(i);
        });
        m_actions << item;
    }
    button->setMenu(menu);
    if (auto *b = qobject_cast<QToolButton *>(tlbMain->widgetForAction(button)))
        b->setPopupMode(QToolButton::MenuButtonPopup);
    return menu;
}

void ListWindow::mAddButtonMenu(QAction *button, const QList<QPair<QString, QString>> &entries)
{
    addMenu(button, QStringLiteral("mnu_") + button->objectName(), entries,
            [this, entries](int i) { toolbarButtonClick(entries.at(i).first); });
}

QAction *ListWindow::toolButton(const QString &strKey) const
{
    for (QAction *a : m_actions)
        if (a->objectName() == strKey)
            return a;
    return nullptr;
}

ListWindow *ListWindow::mpOwnerOf(const QWidget *grid)
{
    for (QWidget *p = grid ? grid->parentWidget() : nullptr; p; p = p->parentWidget())
        if (auto *list = qobject_cast<ListWindow *>(p))
            return list->flexMain == grid ? list : nullptr;
    return nullptr;
}

void ListWindow::afterOpen()
{
    Form_Resize();
    if (!isAncestorOf(QApplication::focusWidget()))
        openingFocus()->setFocus(Qt::OtherFocusReason);
}

QWidget *ListWindow::openingFocus() const { return txtValore; }

void ListWindow::mSetEnableControl(bool blnEnable)
{
    for (const char *k : {kModifica, kElimina, kAnteprima})
        if (QAction *a = toolButton(key(k)))
            a->setEnabled(blnEnable);
    for (const QString &k : std::as_const(m_spec.lstRecordButtons))
        if (QAction *a = toolButton(k))
            a->setEnabled(blnEnable);
    flexMain->setEnabled(blnEnable);
}

void ListWindow::mShowCount(int intCount) { mSetRowsPanel(staRows, m_spec.strCountSubject, intCount); }

void ListWindow::formLoad() { LoadList(); }

QList<int> ListWindow::mlstOwnTextColumns() const
{
    QList<int> lstTextCols;
    for (int c = 0; c < flexMain->cols(); ++c)
        lstTextCols.append(m_spec.lstCapitalisedCols.contains(c) ? -1 : c);
    return lstTextCols;
}

bool ListWindow::LoadList()
{
    HourglassScope hourglass;
    // The screen repaints before the read and after it (what the click that
    // opened the list left, a window moved meanwhile); what the user types
    // meanwhile waits for the list.
    QPointer<ListWindow> self(this);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return false;
    auto block = std::make_shared<DbTexts>();
    DbTexts &texts = *block;
    DbConn conn;
    if (mblnOpenDb(conn)) {
        const StoreResult listed = TableStore(m_spec.table).listTexts(texts, conn);
        mCloseDb(conn);
        if (listed.failed()) {
            mSetPointerNormal();
            mShowDbError(listed.error);
        }
    } else if (!m_spec.blnEmptyListWhenNoDb) {
        return false;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!self)
        return false;

    {
        FlexHeadingsHeld held(flexMain);
        mGridLayout(flexMain, m_spec.strFormat, m_spec.widths);
        if (m_spec.intMarkerCol >= 0)
            flexMain->setColAlignment(m_spec.intMarkerCol, flexAlignCenterCenter);
    }
    const int n = texts.rowCount();
    if (n == 0) {
        mGridSetEmpty(flexMain);
        mSetEnableControl(false);
        if (m_spec.blnGridEnabledWhenEmpty)
            flexMain->setEnabled(true);
        mShowCount(0);
        return true;
    }
    // Each record's texts are shown as they were read, the grid making a
    // row's cells only when it is asked for a capitalised one.
    FlexTextRows textRows;
    textRows.texts = block;
    textRows.fnCells = [this, read = block.get()](int r) {
        QStringList cells = mlstTextRow(*read, r);
        for (int c : std::as_const(m_spec.lstCapitalisedCols))
            if (c >= 0 && c < cells.size())
                cells[c] = mstrCapitalize(cells.at(c));
        return cells;
    };
    textRows.lstTextCols = mlstOwnTextColumns();
    flexMain->setTextRows(std::move(textRows));
    if (m_spec.intMarkerCol >= 0)
        for (int r = 1; r <= n; ++r)
            mGridMarkerCell(flexMain, r, m_spec.intMarkerCol);
    mSetEnableControl(true);
    mGridSelectFirst(flexMain);
    mShowCount(n);
    return true;
}

void ListWindow::resizeEvent(QResizeEvent *e)
{
    ChildWindow::resizeEvent(e);
    const int w = width();
    tlbMain->setGeometry(0, 0, w, mintTwipsToPixels(kToolbarHeight));
    Line1->setGeometry(0, mintTwipsToPixels(590), w, 2);
    Line2->setGeometry(0, mintTwipsToPixels(570), w, 1);
    const int sh = mintTwipsToPixels(kStatusHeight);
    staMain->setGeometry(0, height() - sh, w, sh);
    Form_Resize();
}

void ListWindow::Form_Resize()
{
    // The grid follows the window's outer size; the other controls stay.
    const QSize outer = outerSize();
    const int w = qMax(0, mintPixelsToTwips(outer.width()) - 250);
    const int h = qMax(0, mintPixelsToTwips(outer.height()) - m_spec.intHeightMargin);
    mPlaceTwips(flexMain, kGridLeft, m_spec.intGridTop, w, h);
}

void ListWindow::formKeyDown(QKeyEvent *e)
{
    if (m_blnBusy || !mblnPlainKey(e))
        return;
    for (const auto &c : m_spec.commandKeys) {
        if (e->key() != c.first)
            continue;
        if (QAction *a = toolButton(c.second); a && a->isEnabled()) {
            dispatch(c.second);
            if (m_spec.blnCommandKeysFocusGrid)
                flexMain->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    // The keys of the buttons that act only while the button is enabled.
    static const struct
    {
        int key;
        const char *button;
    } buttonKeys[] = {
        {Qt::Key_Insert, kNuovo}, {Qt::Key_F2, kModifica}, {Qt::Key_Delete, kElimina}, {Qt::Key_F5, kAggiorna}};
    for (const auto &b : buttonKeys) {
        if (e->key() != b.key)
            continue;
        if (QAction *a = toolButton(key(b.button)); a && a->isEnabled())
            dispatch(key(b.button));
        return;
    }
    switch (e->key()) {
    case Qt::Key_F7:
        FindInGrid();
        break;
    case Qt::Key_Escape:
        dispatch(key(kChiudi));
        break;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (mblnGridMoveRowWrap(flexMain, e))
            rowMovedByKey();
        break;
    default:
        break;
    }
}

void ListWindow::dispatch(const QString &strKey) { tlbMain_ButtonClick(strKey); }

void ListWindow::tlbMain_ButtonClick(const QString &strKey)
{
    if (strKey == QLatin1String(kNuovo)) {
        // Something saved: the list may have been empty until now.
        if (openEntry(1, QString()) == -1)
            mSetEnableControl(true);
    } else if (strKey == QLatin1String(kModifica)) {
        if (mblnCurrentRowCommandStart(strKey))
            openEntry(2, flexMain->textMatrix(flexMain->row(), m_spec.intModifyKeyCol));
    } else if (strKey == QLatin1String(kElimina)) {
        if (mblnRowCommandStart(strKey))
            deleteSelected();
    } else if (strKey == QLatin1String(kAggiorna)) {
        LoadList();
        const bool blnChosen = cmbCriterio->currentIndex() >= 0;
        cmbCriterio->setCurrentIndex(-1);
        if (blnChosen && m_spec.blnRefreshIsCriterionChange)
            cmbCriterio_Click(-1);
    } else if (strKey == QLatin1String(kAnteprima)) {
        printList(m_spec.report.strDataMember);
    } else if (strKey == QLatin1String(kChiudi)) {
        closeWindow();
    } else {
        toolbarButtonClick(strKey);
    }
}

bool ListWindow::mblnRowCommandStart(const QString &strKey)
{
    if (!mblnGridIsEmpty(flexMain))
        return true;
    toolButton(strKey)->setEnabled(false);
    return false;
}

bool ListWindow::mblnCurrentRowCommandStart(const QString &strKey)
{
    if (!mblnRowCommandStart(strKey))
        return false;
    const int row = flexMain->row();
    flexMain->setTopRow(row);
    flexMain->setRowSel(row);
    return true;
}

void ListWindow::printList(const QString &strDataMember)
{
    QVariantList args{strDataMember};
    mintRunWindow(m_spec.report.strDesigner, args);
}

void ListWindow::cmbCriterio_Click(int intIndex)
{
    if (intIndex >= 0 && intIndex < m_spec.criteria.size()) {
        const ListCriterion &c = m_spec.criteria.at(intIndex);
        flexMain->setRowSel(flexMain->row());
        flexMain->setCol(c.intSortCol);
        flexMain->setColSel(c.intSortColLast >= 0 ? c.intSortColLast : c.intSortCol);
        flexMain->setSort(criterionSort(intIndex));
        flexMain->setRow(1);
    }
    if (!mblnGridIsEmpty(flexMain))
        mSelectGridRow(flexMain, true, 0);
    txtValore->clear();
    txtValore->setFocus(Qt::OtherFocusReason);
}

void ListWindow::FindInGrid()
{
    HourglassScope hourglass;
    const QString strFind = txtValore->text().trimmed().toUpper();
    if (strFind.isEmpty())
        return;
    const int idx = cmbCriterio->currentIndex();
    const int col = idx >= 0 && idx < m_spec.criteria.size() ? m_spec.criteria.at(idx).intFindCol : 0;
    auto scan = [&](int intFrom) {
        for (int r = intFrom; r < flexMain->rows(); ++r)
            if (flexMain->textMatrix(r, col).toUpper().contains(strFind))
                return r;
        return -1;
    };
    const int start = flexMain->row() + 1;
    int found = scan(start);
    if (found < 0 && start > 1)
        found = scan(1);
    if (found < 0)
        return;
    mGridGoToRow(flexMain, found);
    flexMain->setFocus(Qt::OtherFocusReason);
    mSelectGridRow(flexMain, true, 0);
}

void ListWindow::deleteSelected()
{
    const int intCount = qAbs(flexMain->rowSel() - flexMain->row()) + 1;
    if (mintShowMessage(117, QString::number(intCount)) != vbYes)
        return;
    const int intFirst = qMin(flexMain->row(), flexMain->rowSel());

    QPointer<ListWindow> self(this);
    m_blnBusy = true;
    tlbMain->setEnabled(false);
    cmbCriterio->setEnabled(false);
    cmdTrova->setEnabled(false);
    flexMain->setEnabled(false);
    flexMain->setHighLight(flexHighlightNever);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    // A row whose delete failed and was passed over stays where it is: the
    // next pass takes the row below it.
    int intKept = 0;
    for (int pass = 0; self && pass < intCount; ++pass) {
        const int row = intFirst + intKept;
        if (row >= flexMain->rows() || mblnGridIsEmpty(flexMain))
            break;
        const QString strCode = flexMain->textMatrix(row, m_spec.intDeleteKeyCol);
        bool blnStop = false;
        const bool ok = DeleteListRecord(strCode, row, blnStop);
        if (!self || blnStop)
            break;
        if (!ok) {
            if (mintShowMessage(118) != vbYes)
                break;
            ++intKept;
        }
    }
    if (!self)
        return;

    tlbMain->setEnabled(true);
    cmbCriterio->setEnabled(true);
    cmdTrova->setEnabled(true);
    flexMain->setEnabled(true);
    m_blnBusy = false;
    if (!mblnGridIsEmpty(flexMain)) {
        flexMain->setRow(1);
        mSelectGridRow(flexMain, true, 0);
        mShowCount(flexMain->rows() - 1);
    } else {
        flexMain->setHighLight(flexHighlightNever);
        mSetEnableControl(false);
        mShowCount(0);
    }
}

bool ListWindow::DeleteListRecord(const QString &strCode, int intRow, bool &blnStop)
{
    HourglassScope hourglass;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    const StoreResult removed = TableStore(m_spec.table).remove(strCode, conn);
    mCloseDb(conn);
    switch (removed.status) {
    case StoreResult::Status::InUse:
        mSetPointerNormal();
        mintShowMessageAs(m_spec.intUsageMessage, MsgKind::Information, strCode);
        blnStop = true;
        return true;
    case StoreResult::Status::Failed:
        mSetPointerNormal();
        if (removed.blnTransaction)
            mintShowMessageAs(100, MsgKind::Error);
        else
            mShowDbError(removed.error);
        return false;
    default:
        // Also a record that was gone already.
        mDropGridRow(intRow);
        return true;
    }
}

int ListWindow::mintDeleteUsage(DbConn &conn, const QString &strSql, const QVariantList &vntParams, int intMessage,
                                const QString &strAt, bool &blnStop)
{
    DbRows vntRows;
    DbError err;
    const bool blnUsed = dbQuery(conn, strSql, vntParams, vntRows, err);
    if (err.failed()) {
        mCloseDb(conn);
        mSetPointerNormal();
        mShowDbError(err);
        return -1;
    }
    if (!blnUsed)
        return 0;
    mCloseDb(conn);
    mSetPointerNormal();
    mintShowMessageAs(intMessage, MsgKind::Information, strAt);
    blnStop = true;
    return 1;
}

void ListWindow::mDropGridRow(int intRow)
{
    if (flexMain->rows() == 2) {
        for (int c = 0; c < flexMain->cols(); ++c)
            flexMain->setTextMatrix(1, c, QString());
        flexMain->setTag(QString::fromLatin1(kGridEmptyTag));
    } else {
        flexMain->removeItem(intRow);
    }
}
