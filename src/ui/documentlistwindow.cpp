/*
 * Builds a register window over the base list: it reads the rows of the chosen period into the
 * grid and lets the user sort, total, print, preview and export them. formLoad fills the period
 * and direction boxes and calls LoadList; later a period change comes back to LoadList through
 * reloadForFilter, while a direction change only sorts again. criterionSort prepares the keys of a
 * custom sort before the grid calls compareRows, so the two must agree on how rows are numbered.
 * Wizards, previews and the export open by name with a positional argument list, and the code
 * checks after several of them that this window still exists.
 */
#include "ui/documentlistwindow.h"
#include "ui/windowpictures.h"

#include "core/amounts.h"
#include "core/db.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "core/sharedroutines.h"
#include "core/today.h"
#include "ui/droplist.h"
#include "ui/filedialogs.h"
#include "ui/frmtotali.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"
#include "ui/windowfont.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>

namespace {

// The first argument handed to frmImportaEsporta by exportList; the next two constants are the
// order handed to it as the third.
constexpr int kExportCommand = 2;
constexpr int kOrderByNumber = 1;
constexpr int kOrderByName = 2;
// The period box's Tag (a dynamic property of the combo).
constexpr const char *kPeriodBoxTag = "Tag";

// A date text's yyyymmdd value; a part that is missing or no number reads 0.
qint64 dateKey(const QString &strDate)
{
    // The weights keep year, month and day apart, so plain number order is date order:
    // "05/03/2024" gives 2024 * 10000 + 3 * 100 + 5 = 20240305. A text without a year, "5/3",
    // gives 305 and sorts before any date with one; an empty text gives 0. Nothing checks that the
    // day or month is in range.
    const QStringList parts = strDate.split(QLatin1Char('/'));
    auto part = [&](int i) { return i < parts.size() ? parts.at(i).trimmed().toLongLong() : 0; };
    return part(2) * 10000 + part(1) * 100 + part(0);
}

} // namespace

// The order of the items matters as well as their codes: formLoad opens on the first one unless
// the register opens on today's month, so a list with the last 50 opens on those and another opens
// on all. Quarter q has the code -9 - q: the first is -10, the fourth -13, clear of -1 and of the
// months.
QList<DocumentPeriod> mlstDocumentPeriods(bool blnLast50, bool blnQuarters, bool blnFeminine)
{
    QList<DocumentPeriod> out;
    if (blnLast50)
        out.append({blnFeminine ? QStringLiteral("Ultime 50") : QStringLiteral("Ultimi 50"), -1});
    out.append({blnFeminine ? QStringLiteral("Tutte") : QStringLiteral("Tutti"), 0});
    if (blnQuarters)
        for (int q = 1; q <= 4; ++q)
            out.append({QString::number(q) + QStringLiteral("° Trimestre"), -9 - q});
    static const char *const months[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                         "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    // Codes 1 to 12 are the calendar's month numbers, which is what lets formLoad look up today's
    // month with findData.
    for (int m = 0; m < 12; ++m)
        out.append({QString::fromLatin1(months[m]), m + 1});
    return out;
}

// The keys "esporta", "esp_numero", "esp_cliente" and "totali" are the ones toolbarButtonClick
// tests for. The print and preview keys are the caller's, and must also be put in the spec's
// strPrintKey and strPreviewKey, or their clicks go to documentCommand instead.
QList<DocumentButton> mlstSalesRegisterButtons(const QString &strPrintKey, const QString &strPreviewKey,
                                               const QString &strDocument, const QString &strDocuments)
{
    return {
        {strPrintKey, QStringLiteral("Stampa"), QStringLiteral("Stampa ") + strDocument,
         QStringLiteral("document-print"), {}},
        {strPreviewKey, QStringLiteral("Anteprima"), QStringLiteral("Anteprima ") + strDocument,
         QStringLiteral("document-print-preview"), {}},
        {QStringLiteral("esporta"), QStringLiteral("Esporta"), QStringLiteral("Esporta ") + strDocuments,
         QStringLiteral("document-export"),
         {{QStringLiteral("esp_numero"), QStringLiteral("Ordina per Numero")},
          {QStringLiteral("esp_cliente"), QStringLiteral("Ordina per Cliente")}}},
        {QStringLiteral("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"),
         QStringLiteral("accessories-calculator"), {}},
    };
}

// Relies on taxable, VAT and total being neighbours in the grid: colTaxable 5 makes VAT 6 and
// total 7. The two remaining amount columns stay at -1 and add 0, and blnFciAndRitAcc stays false,
// so the popup gets empty texts for them.
DocumentTotals DocumentTotals::salesRegister(const QString &strTag, int eTotDoc, int colTaxable)
{
    DocumentTotals t;
    t.blnOn = true;
    t.strTag = strTag;
    t.intSumMode = 1;
    t.eTipoScadenze = 1;
    t.eTotDoc = eTotDoc;
    t.colTaxable = colTaxable;
    t.colVat = colTaxable + 1;
    t.colTotal = colTaxable + 2;
    return t;
}

// Writes straight into the caller's spec, replacing its tips, periods, buttons and list preview; a
// register that wants one of these different has to set it after this call.
void mSetRegistrationRegister(DocumentListSpec &s, int intTotalCol)
{
    ListSpec &l = s.list;
    l.strCountSubject = QStringLiteral("registrazioni");
    l.tips = {QStringLiteral("Nuova Registrazione"),          QStringLiteral("Modifica Registrazione"),
              QStringLiteral("Elimina Registrazione"),        QStringLiteral("Anteprima Lista Registrazioni"),
              QStringLiteral("INS - Nuova Registrazione"),    QStringLiteral("F2 - Modifica Registrazione"),
              QStringLiteral("CANC - Elimina Registrazione"), QStringLiteral("F7 - Trova Registrazione")};
    l.lstRecordButtons = {QStringLiteral("totali")};
    l.strNuovoCaption = QStringLiteral("Nuova");
    l.strNuovoHint = QStringLiteral("INS - Nuova");

    s.strPeriodLabel = QStringLiteral("Visualizza registr. di:");
    s.periods = mlstDocumentPeriods(true, true, true);
    s.buttons = {{QStringLiteral("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"),
                  QStringLiteral("accessories-calculator"), {}}};
    s.strListPreview = QStringLiteral("frmStampaListPrimaNota");
    // Every row adds its total; the popup shows it alone.
    s.totals.blnOn = true;
    // Only the total's column is set here. Taxable and VAT keep the spec's columns, -1 by default,
    // and then sum to 0; the sum that counts is the third, which mPrintRegistrationList picks with
    // value(2).
    s.totals.strTag = QStringLiteral("PRN");
    s.totals.intSumMode = 3;
    s.totals.eTipoScadenze = 3;
    s.totals.eTotDoc = 4;
    s.totals.colTotal = intTotalCol;
    s.blnPeriodBoxGate = true;
}

// Compares by date value, not by text: "31/12/2023" (20231231) comes before "01/01/2024"
// (20240101), although its text sorts after it. Two texts written differently for one day,
// "1/2/2024" and "01/02/2024", compare equal.
int mintCompareDateTexts(const QString &strDate1, const QString &strDate2)
{
    const qint64 a = dateKey(strDate1);
    const qint64 b = dateKey(strDate2);
    return a < b ? -1 : (a > b ? 1 : 0);
}

namespace {
// The list's frame as a register has it: the grid below the period and
// search rows, the register's resize margin.
ListSpec registerFrame(const DocumentListSpec &config)
{
    // Works on a copy, so the caller's spec keeps its own values. When no find tip is given, the
    // hint loses its first five characters: "F7 - Trova Registrazione" becomes "Trova
    // Registrazione".
    ListSpec l = config.list;
    // A register's find button is named as its hint, without the key.
    if (l.strFindTip.isEmpty())
        l.strFindTip = config.list.tips.strHintTrova.mid(QStringLiteral("F7 - ").size());
    l.intGridTop = config.intGridTop;
    l.intHeightMargin = config.intHeightMargin;
    return l;
}
} // namespace

// The base is built first and creates the grid, labels and search boxes that the body then moves;
// m_doc does not exist yet at that point, which is why registerFrame takes the spec as an
// argument. No rows are read here: that waits for formLoad.
DocumentListWindow::DocumentListWindow(const DocumentListSpec &config, QWidget *parent)
    : ListWindow(registerFrame(config), parent), m_doc(config)
{
    // The register's rows: the period above the search row.
    Label4 = new QLabel(config.strPeriodLabel, this);
    Label4->setObjectName(QStringLiteral("Label4"));
    mPlaceTwips(Label4, 120, 780, 1680, 255);
    cmbVisualizza = new QComboBox(this);
    cmbVisualizza->setObjectName(QStringLiteral("cmbVisualizza"));
    mPlaceTwips(cmbVisualizza, 1800, 720, 2325, 315);
    // Without the focus box picFocus stays null, and reloadForFilter tests for that before handing
    // it the focus.
    if (config.blnFocusBox) {
        picFocus = new QWidget(this);
        picFocus->setObjectName(QStringLiteral("picFocus"));
        // It takes the focus from the window, never by Tab.
        picFocus->setFocusPolicy(Qt::ClickFocus);
        mPlaceTwips(picFocus, 8520, 660, 435, 375);
    }

    // The base's search row moves down to make room for the period row above it: its boxes sit at
    // 1110 twips, the period box at 720.
    mPlaceTwips(Label1, 120, 1170, 1680, 255);
    mPlaceTwips(cmbCriterio, 1800, 1110, 2325, 315);
    imcTipoOrdinamento = new QComboBox(this);
    imcTipoOrdinamento->setObjectName(QStringLiteral("imcTipoOrdinamento"));
    mPlaceTwips(imcTipoOrdinamento, 4170, 1110, 555, 330);
    // The box is hidden, not left out: a register without a direction still has its "asc" item
    // selected, so blnDescending answers false and the sorting code needs no special case.
    imcTipoOrdinamento->setVisible(config.blnDirection);
    mPlaceTwips(Label2, 4950, 1170, 600, 255);
    mPlaceTwips(txtValore, 5550, 1110, 3015, 315);
    mPlaceTwips(cmdTrova, 8700, 1110, 405, 315);
    Label3->move(mintTwipsToPixels(90), mintTwipsToPixels(1560));
    // A period caption wider than its place narrows the two rows' boxes from
    // the left, so that they keep one column and their right edges.
    const int intLeft = cmbVisualizza->x();
    mFitCaption(Label4, cmbVisualizza, true);
    // The criterion box takes the period box's new left edge and loses the same width: if the
    // caption pushed that edge 40 pixels to the right, this box starts 40 further on and is 40
    // narrower, so its right edge stays put.
    cmbCriterio->setGeometry(cmbVisualizza->x(), cmbCriterio->y(),
                             cmbCriterio->width() - (cmbVisualizza->x() - intLeft), cmbCriterio->height());
    mDropWholeList(cmbVisualizza);

    // The member's buttons after "Lista", before "chiudi".
    for (const DocumentButton &b : config.buttons) {
        // The buttons are added in the spec's order; the key given here is what toolbarButtonClick
        // receives.
        QAction *a = mpAddToolButton(b.strKey, b.strCaption, b.strTip, b.strIcon, b.strBefore);
        if (!b.menu.isEmpty())
            mAddButtonMenu(a, b.menu);
    }
    // The last panel takes the rest of the bar.
    auto *rest = new QLabel(staMain);
    rest->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    staMain->addWidget(rest, 1);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // the grid onwards in this order.
    QWidget::setTabOrder(flexMain, cmbVisualizza);
    QWidget::setTabOrder(cmbVisualizza, cmbCriterio);
    QWidget::setTabOrder(cmbCriterio, imcTipoOrdinamento);
    QWidget::setTabOrder(imcTipoOrdinamento, txtValore);
    QWidget::setTabOrder(txtValore, cmdTrova);

    // Called for a flexSortCustom sort, with grid row numbers. The keys it reads are filled by
    // criterionSort, which has to run before the sort.
    flexMain->setCompare([this](int a, int b) { return compareRows(a, b); });
    // After the family's focus colours, so that the member's colour wins.
    connect(flexMain, &FlexGrid::gotFocus, this, [this] { mRefreshSelectionText(); });
    connect(flexMain, &FlexGrid::lostFocus, this, [this] { mRefreshSelectionText(); });
    // currentIndexChanged also fires when code changes the selection. mOpenOnNumber depends on
    // this to reload the list, and it is why the opening needs the Tag or the gate to hold the
    // click back.
    connect(cmbVisualizza, &QComboBox::currentIndexChanged, this, [this] { cmbVisualizza_Click(); });
    // activated fires only for the user's choice, so filling the box in formLoad does not start a
    // sort.
    connect(imcTipoOrdinamento, &QComboBox::activated, this, [this] { imcTipoOrdinamento_Click(); });
}

DocumentListWindow::~DocumentListWindow() = default;

DocumentListWindow *DocumentListWindow::mpOwnerOf(const QWidget *grid)
{
    // Null both when the base finds no owner and when the owner is a list of another kind.
    return qobject_cast<DocumentListWindow *>(ListWindow::mpOwnerOf(grid));
}

// Stored as a plain QObject pointer, so the window that receives it has to ask the variant for
// QObject * and cast from there.
QVariant DocumentListWindow::gridArg() const { return QVariant::fromValue<QObject *>(flexMain); }
QVariant DocumentListWindow::panelArg() const { return QVariant::fromValue<QObject *>(staRows); }

int DocumentListWindow::mintRunEntryWizard(const QString &strWizard, int enmAction, int intNumberCol,
                                           const QString &strKey)
{
    // Both actions pass five arguments, so positions stay fixed: a new entry (action 1) has two
    // empty texts where a modification has the current row's number and the key.
    QVariantList args{enmAction, gridArg(), panelArg()};
    if (enmAction == 1)
        args << QString() << QString();
    else
        args << flexMain->textMatrix(flexMain->row(), intNumberCol) << strKey;
    return mintRunWindow(strWizard, args);
}

int DocumentListWindow::mintRunEntryForPreview(int enmAction, int intNumberCol, const QString &strKey,
                                               const EntryWizardRun &fnRun)
{
    // The number is read before the wizard runs, while the current row is still the one the user
    // chose. For a new entry strKey is ignored and an empty key goes out.
    const bool blnNew = enmAction == 1;
    const QString strNumber = blnNew ? QString() : flexMain->textMatrix(flexMain->row(), intNumberCol);
    QPointer<DocumentListWindow> self(this);
    bool blnPreview = false;
    const int result = fnRun(enmAction, flexMain, staRows, blnPreview, strNumber, blnNew ? QString() : strKey);
    // The wizard runs its own window, and this one may be closed and deleted meanwhile; self is
    // then null and no member may be touched. Any result other than -1 means nothing was saved and
    // is returned unchanged.
    if (self && result == -1)
        mAfterSavedEntry(enmAction, blnPreview);
    return result;
}

int DocumentListWindow::mintRunEntryForPreview(const QString &strWizard, int enmAction, int intNumberCol,
                                               const QString &strKey)
{
    // The grid and label parameters go unused because gridArg and panelArg supply the same two
    // widgets as variants. The opener appends what it hands back to args: five go in, so the
    // preview flag is read at index 5. If nothing was appended, value() gives an invalid variant,
    // which reads as false.
    return mintRunEntryForPreview(enmAction, intNumberCol, strKey,
                                  [this, &strWizard](int enmAct, FlexGrid *, QLabel *, bool &blnPreview,
                                                     const QString &strNumber, const QString &strDocKey) {
                                      QVariantList args{enmAct, gridArg(), panelArg(), strNumber, strDocKey};
                                      const int nIn = int(args.size());
                                      const int result = mintRunWindow(strWizard, args);
                                      blnPreview = args.value(nIn).toBool();
                                      return result;
                                  });
}

// With nothing selected the data is an invalid variant and reads 0, the same code as all
// documents.
int DocumentListWindow::mlngPeriodo() const { return cmbVisualizza->currentData().toInt(); }
QString DocumentListWindow::mstrPeriodo() const { return cmbVisualizza->currentText(); }

void DocumentListWindow::formLoad()
{
    // Has to come before the box is filled: mFilterClick ignores filter changes as long as the Tag
    // is "load", and formActivate blanks it.
    setTag(QStringLiteral("load"));
    // Selecting the first period raises the period's click, which waits for
    // the end of the opening.
    cmbVisualizza->clear();
    // Set before the first item is added, since adding to an empty combo already selects that item
    // and raises the click. That click blanks the property again.
    if (m_doc.blnPeriodBoxGate)
        cmbVisualizza->setProperty(kPeriodBoxTag, QStringLiteral("1"));
    for (const DocumentPeriod &p : std::as_const(m_doc.periods))
        cmbVisualizza->addItem(p.strText, p.lngPeriodo);
    const int intOpening = m_doc.blnOpenOnTodaysMonth ? cmbVisualizza->findData(mdatToday().month()) : 0;
    // findData gives -1 when the list has no such month, and qMax turns that into the first item.
    // In March a list with months opens on the item coded 3.
    cmbVisualizza->setCurrentIndex(qMax(0, intOpening));
    imcTipoOrdinamento->clear();
    // The items show only an icon; the data "asc" or "desc" is what blnDescending reads.
    imcTipoOrdinamento->addItem(mThemeIcon(this, QStringLiteral("view-sort-ascending"), QStyle::SP_ArrowUp),
                                QString(), QStringLiteral("asc"));
    imcTipoOrdinamento->addItem(mThemeIcon(this, QStringLiteral("view-sort-descending"), QStyle::SP_ArrowDown),
                                QString(), QStringLiteral("desc"));
    imcTipoOrdinamento->setCurrentIndex(0);
    LoadList();
}

void DocumentListWindow::formActivate()
{
    // Only the opening mark is removed, so a Tag with another value survives later activations.
    if (tag() == QLatin1String("load"))
        setTag(QString());
}

QWidget *DocumentListWindow::openingFocus() const { return flexMain; }

QStringList DocumentListWindow::rowCells(const DbRows &rows, int r) const
{
    // Column c of the result goes to column c of the grid. Result columns beyond the grid's are
    // dropped, and a result with fewer columns gives a shorter list of cells.
    QStringList cells;
    const int cols = qMin(flexMain->cols(), rows.colCount());
    cells.reserve(cols);
    const QList<int> &capitalised = config().lstCapitalisedCols;
    for (int c = 0; c < cols; ++c)
        cells.append(capitalised.contains(c) ? mstrCapitalize(rows.text(c, r)) : rows.text(c, r));
    return cells;
}

void DocumentListWindow::textCells(QStringList &cells) const
{
    // The range test lets the configuration name a column that a read row does not have.
    for (int c : std::as_const(config().lstCapitalisedCols))
        if (c >= 0 && c < cells.size())
            cells[c] = mstrCapitalize(cells.at(c));
}

// Fills the grid in one of three ways. Without readsTexts, the rows come from readPeriod and pass
// through rowCells. With it, and no columns named by textColumns, every row's cells are made here
// by textCells. With such columns, the grid keeps the read block and asks for a row's cells when
// it needs them. All three then share the marker, the style, the sort by number and the selection
// of the first row. Returns whether any rows were shown.
bool DocumentListWindow::LoadList()
{
    // The grid is emptied and laid out before the screen repaints, as it is
    // whatever the read brings: the window shows its new period over an
    // empty, disabled grid while the rows are read, instead of painting the
    // page of the period it leaves once more.
    const int intMarkerCol = config().intMarkerCol;
    {
        FlexHeadingsHeld held(flexMain);
        mGridLayout(flexMain, config().strFormat, config().widths);
        for (int c : std::as_const(m_doc.lstRightCols))
            flexMain->setColAlignment(c, flexAlignRightCenter);
        if (intMarkerCol >= 0)
            flexMain->setColAlignment(intMarkerCol, flexAlignCenterCenter);
    }
    flexMain->setHighLight(flexHighlightNever);
    HourglassScope hourglass;
    DbRows vntRows;
    auto texts = std::make_shared<DbTexts>();
    QList<QStringList> lstRows;
    const bool blnTexts = readsTexts();
    DbError err;
    {
        // The screen shows the new period, the wait sign and the empty grid
        // disabled as soon as the read lasts long enough to be seen; a
        // shorter one is shown with its rows in a single repaint, the grid
        // never disabled (no event reaches it during the read, and a grid
        // disabled and enabled again repaints its frame, heading row and
        // scroll bars for nothing).
        DbLongWait waitShown([this] {
            flexMain->setEnabled(false);
            repaint();
        });
        // The results of the two reads are not looked at: err decides whether it failed, and the
        // row count whether the list is empty. A read that returns false without an error is
        // simply an empty period.
        if (blnTexts) {
            readPeriodTexts(mlngPeriodo(), *texts, err);
        } else {
            readPeriod(mlngPeriodo(), vntRows, err);
        }
    }
    // The pointer goes back to normal before the message, as the hourglass scope is still open.
    // Rows read before the failure are thrown away, so n becomes 0 and the list is shown empty
    // rather than in part.
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
        vntRows.clear();
        texts = std::make_shared<DbTexts>();
        lstRows.clear();
    }

    FlexTextRows textRows;
    if (blnTexts)
        textColumns(textRows.lstTextCols, textRows.lstWhenDigits);
    // One entry of 0 or more is enough to have cells made on demand. An empty list, or one with
    // only negative entries, leaves the grid nothing to answer from the texts, so all the cells
    // are made at once.
    const bool blnMadeWhenAsked = blnTexts && std::any_of(textRows.lstTextCols.cbegin(), textRows.lstTextCols.cend(),
                                                          [](int c) { return c >= 0; });
    if (blnTexts && !blnMadeWhenAsked)
        lstRows = mlstTextRows(*texts);
    const int n = blnTexts ? texts->rowCount() : vntRows.rowCount();
    if (n > 0) {
        if (blnMadeWhenAsked) {
            // Each row's cells are made when the grid first needs them.
            textRows.texts = texts;
            // The raw pointer is enough because textRows.texts, stored beside this function, keeps
            // the block alive. r counts read rows from 0, not grid rows.
            textRows.fnCells = [this, block = texts.get()](int r) {
                QStringList cells = mlstTextRow(*block, r);
                textCells(cells);
                return cells;
            };
            flexMain->setTextRows(std::move(textRows));
        } else {
            // Row 0 holds the headings: three records need four rows, and record 0 goes to row 1.
            flexMain->setRows(n + 1);
        }
        // Runs for on-demand rows too, for their marker and style. An applyRowStyle that reads a
        // column outside the text columns makes that row's cells at once, and so loses the gain
        // for the whole list.
        for (int r = 0; r < n; ++r) {
            if (blnTexts && !blnMadeWhenAsked) {
                QStringList &cells = lstRows[r];
                textCells(cells);
                // The cells are moved out, so lstRows must not be read after this.
                flexMain->setRowTexts(r + 1, std::move(cells));
            } else if (!blnTexts) {
                flexMain->setRowTexts(r + 1, rowCells(vntRows, r));
            }
            if (intMarkerCol >= 0)
                mGridMarkerCell(flexMain, r + 1, intMarkerCol);
            applyRowStyle(r + 1);
        }
        // By number, whatever the criterion and direction show.
        if (m_doc.intNumberCol >= 0) {
            // The current cell and the end of the selection are both put on the number column, so
            // that the sort has this one column as its key.
            flexMain->setRow(1);
            flexMain->setRowSel(1);
            flexMain->setCol(m_doc.intNumberCol);
            flexMain->setColSel(m_doc.intNumberCol);
            flexMain->setSort(flexSortNumericAscending);
        }
        // After the sort, so that the row selected is the one with the lowest number and not the
        // first one read.
        mGridSelectFirst(flexMain);
        mSetEnableControl(true);
        mShowCount(n);
    } else {
        mGridSetEmpty(flexMain);
        mSetEnableControl(false);
        mShowCount(0);
    }
    // Outside both branches, because a long read has disabled the grid whether or not it brought
    // rows.
    flexMain->setEnabled(true);
    return n > 0;
}

void DocumentListWindow::cmbVisualizza_Click()
{
    // A gated register swallows exactly one click, the one that finds "1", and reloads on the next
    // even if the window's Tag is still "load". Without the gate that Tag alone decides, through
    // mFilterClick.
    if (m_doc.blnPeriodBoxGate) {
        if (cmbVisualizza->property(kPeriodBoxTag).toString() == QLatin1String("1")) {
            cmbVisualizza->setProperty(kPeriodBoxTag, QString());
            return;
        }
        reloadForFilter();
        return;
    }
    mFilterClick();
}

void DocumentListWindow::mFilterClick()
{
    if (tag() != QLatin1String("load"))
        reloadForFilter();
}

void DocumentListWindow::reloadForFilter()
{
    // The focus moves only once the new rows are in place.
    LoadList();
    if (picFocus)
        picFocus->setFocus(Qt::OtherFocusReason);
}

void DocumentListWindow::mReconfigure(const DocumentListSpec &config)
{
    // Replaced before the base is called, so that any hook the base runs already sees the new
    // spec. The label, buttons and focus box built by the constructor are not rebuilt here.
    m_doc = config;
    ListWindow::mReconfigure(registerFrame(config));
}

void DocumentListWindow::mRefreshSelectionText()
{
    const QColor clr = selectionTextColour();
    if (clr.isValid())
        flexMain->setForeColorSel(clr);
    else
        flexMain->setForeColorSel(mblnGridShowsNoFocus(flexMain) ? QColor(Qt::black) : QColor(Qt::white));
}

bool DocumentListWindow::blnDescending() const
{
    // Any data other than "asc" counts as descending; no selection counts as ascending.
    return imcTipoOrdinamento->currentIndex() >= 0 &&
           imcTipoOrdinamento->currentData().toString() != QLatin1String("asc");
}

void DocumentListWindow::imcTipoOrdinamento_Click()
{
    // Runs the criterion's own click again, which sorts with the new direction. With no criterion
    // chosen the rows stay as they are.
    if (imcTipoOrdinamento->currentIndex() >= 0 && cmbCriterio->currentIndex() >= 0)
        cmbCriterio_Click(cmbCriterio->currentIndex());
}

int DocumentListWindow::criterionSort(int intIndex) const
{
    // Keys are indexed by grid row, so slot 0, the heading's, stays unused. A row dated
    // "05/03/2024" with number 12 gets (20240305, 12); a number that is not numeric reads 0.
    if (intIndex == m_doc.intDateCriterion) {
        const int n = flexMain->rows();
        m_rowDateKeys.resize(n);
        for (int r = 1; r < n; ++r)
            m_rowDateKeys[r] = {dateKey(flexMain->textMatrix(r, m_doc.intDateCol)),
                                flexMain->textMatrix(r, m_doc.intNumberCol).trimmed().toLongLong()};
        return flexSortCustom;
    }
    // The direction is applied here only to the built-in kinds: an odd, ascending kind goes up by
    // one, 3 becoming 4, and an even one is left alone. A custom sort is returned as it is, since
    // compareRows reverses its own result.
    const int sort = ListWindow::criterionSort(intIndex);
    m_rowKeys.clear();
    if (sort == flexSortCustom) {
        const int n = flexMain->rows();
        m_rowKeys.resize(n);
        for (int r = 1; r < n; ++r)
            m_rowKeys[r] = criterionKey(intIndex, r);
        return sort;
    }
    // Each ascending kind is followed by its descending one.
    if (blnDescending() && sort != flexSortNone && sort != flexSortCustom && sort % 2 == 1)
        return sort + 1;
    return sort;
}

int DocumentListWindow::compareRows(int intRow1, int intRow2) const
{
    // The heading row never takes part: compared with anything it counts as equal.
    if (intRow1 <= 0 || intRow2 <= 0)
        return 0;
    if (m_rowKeys.size() == flexMain->rows()) {
        const double a = m_rowKeys.at(intRow1);
        const double b = m_rowKeys.at(intRow2);
        const int result = a < b ? -1 : (b < a ? 1 : 0);
        return blnDescending() ? -result : result;
    }
    // Pairs compare by date first and by number within a day. Descending reverses both: (20240305,
    // 12) and (20240305, 15) give -1 ascending and 1 descending, so number 15 comes first.
    if (m_rowDateKeys.size() == flexMain->rows()) {
        const QPair<qint64, qint64> &a = m_rowDateKeys.at(intRow1);
        const QPair<qint64, qint64> &b = m_rowDateKeys.at(intRow2);
        const int result = a < b ? -1 : (b < a ? 1 : 0);
        return blnDescending() ? -result : result;
    }
    // Reached when no prepared keys match the grid's row count; it reads the cells for every
    // comparison and gives the same order of date, then number.
    int result = mintCompareDateTexts(flexMain->textMatrix(intRow1, m_doc.intDateCol),
                                      flexMain->textMatrix(intRow2, m_doc.intDateCol));
    if (result == 0) {
        const qint64 a = flexMain->textMatrix(intRow1, m_doc.intNumberCol).trimmed().toLongLong();
        const qint64 b = flexMain->textMatrix(intRow2, m_doc.intNumberCol).trimmed().toLongLong();
        result = a < b ? -1 : (a > b ? 1 : 0);
    }
    return blnDescending() ? -result : result;
}

bool DocumentListWindow::DeleteListRecord(const QString &strCode, int intRow, bool &blnStop)
{
    // A document that could not be deleted does not ask for the batch to stop.
    blnStop = false;
    return DeleteDocument(strCode, intRow);
}

QStringList DocumentListWindow::sumRows() const
{
    const DocumentTotals &t = m_doc.totals;
    // The order of these columns is the order of the sums, which callers pick by position: 0
    // taxable, 1 VAT, 2 total, then the two optional ones.
    const int amountCols[5] = {t.colTaxable, t.colVat, t.colTotal, t.colFci, t.colRitAcc};
    // msumTotals counts records from 0, hence rows() - 1 records and r + 1 for the grid row. A
    // column of -1 adds 0.0 for every row.
    return msumTotals(
        t.intSumMode, flexMain->rows() - 1,
        [&](int c, int r) { return amountCols[c] >= 0 ? mdblFromAmountText(flexMain->textMatrix(r + 1, amountCols[c])) : 0.0; },
        [&](int r) { return t.colKindTag >= 0 ? flexMain->textMatrix(r + 1, t.colKindTag).toUpper() : t.strTag; });
}

QStringList DocumentListWindow::sumWhileDisabled()
{
    // The hourglass ends on return but the window stays disabled, so every caller has to enable it
    // again before it opens another window.
    setEnabled(false);
    HourglassScope hourglass;
    return sumRows();
}

void DocumentListWindow::printDocument(int intRow, bool blnPrint)
{
    // The number comes from column 1, not from intNumberCol, whose default is also 1.
    if (!m_doc.strDocumentPreview.isEmpty() && !mblnGridIsEmpty(flexMain))
        mRunDocumentPreview(flexMain->textMatrix(intRow, 1), blnPrint);
}

void DocumentListWindow::mRunDocumentPreview(const QString &strNumber, bool blnPrint)
{
    // A named list, because the opener takes it by reference and may hand values back in it.
    QVariantList args{strNumber, blnPrint};
    mintRunWindow(m_doc.strDocumentPreview, args);
}

void DocumentListWindow::mAfterSavedEntry(int enmAction, bool blnPreview)
{
    mAfterSavedEntry(enmAction, blnPreview, [this](const QString &strNumber) { mRunDocumentPreview(strNumber, false); });
}

void DocumentListWindow::mAfterSavedEntry(int enmAction, bool blnPreview,
                                          const std::function<void(const QString &)> &fnPreview)
{
    // processEvents below can close and delete this window, so self is tested before the grid is
    // read for the preview.
    QPointer<DocumentListWindow> self(this);
    if (enmAction == 1)
        // The list may have been empty.
        mSetEnableControl(true);
    QCoreApplication::processEvents();
    if (self && blnPreview)
        // The wizard left the saved document as the current row.
        fnPreview(flexMain->textMatrix(flexMain->row(), 1));
}

void DocumentListWindow::printList(const QString &strDataMember)
{
    // This test comes first: a list without totals ignores strDataMember, and is printed even when
    // its grid is empty.
    if (!m_doc.blnListTotals) {
        // A list without totals: the rows and the period only.
        QVariantList args{gridArg(), mstrPeriodo(), false};
        mintRunWindow(m_doc.strListPreview, args);
        return;
    }
    if (!strDataMember.isEmpty()) {
        // The list with partial totals reads its own rows.
        QVariantList args{mlngPeriodo(), mstrPeriodo(), false};
        if (!m_doc.strRatePicker.isEmpty()) {
            // The three rates chosen, -1 for a box left blank (also when the
            // picker is closed): neither they nor the grid are tested.
            QPointer<DocumentListWindow> self(this);
            // The picker hands its rates back in this list, which starts out empty.
            QVariantList rates;
            mintRunWindow(m_doc.strRatePicker, rates);
            QCoreApplication::processEvents();
            if (!self)
                return;
            // Always adds three values, so the positions after them hold: a closed picker gives
            // -1, -1, -1, and two rates of 22 and 10 would give 22, 10, -1.
            for (int i = 0; i < 3; ++i)
                args << (i < rates.size() ? rates.at(i).toDouble() : -1.0);
        }
        // The grid goes last, so its place depends on the picker: fourth without rates, seventh
        // with them.
        args << gridArg();
        mintRunWindow(m_doc.strPartialPreview, args);
        return;
    }
    if (mblnGridIsEmpty(flexMain))
        return;
    const QStringList totals = sumWhileDisabled();
    setEnabled(true);
    QVariantList args{gridArg(), mstrPeriodo(), totals.value(0), totals.value(1), totals.value(2)};
    // The two extra sums go in before the closing flag, so the preview receives six arguments
    // without them and eight with them.
    if (m_doc.totals.blnFciAndRitAcc)
        args << totals.value(3) << totals.value(4);
    args << false;
    mintRunWindow(m_doc.strListPreview, args);
}

void DocumentListWindow::showTotals()
{
    const QString strPeriodo = mstrPeriodo();
    if (mblnGridIsEmpty(flexMain))
        return;
    const QStringList totals = sumWhileDisabled();
    // Enabled again before the popup: a window opened over a disabled one
    // (its parent when it is the active window) would be disabled too. The
    // modal popup keeps the register out of reach until it closes.
    setEnabled(true);
    // Without the two extra sums the popup gets empty texts, not zeros.
    const DocumentTotals &t = m_doc.totals;
    frmTotali::RunMe(t.eTipoScadenze, t.eTotDoc, strPeriodo, totals.value(0), totals.value(1), totals.value(2),
                     t.blnFciAndRitAcc ? totals.value(3) : QString(), t.blnFciAndRitAcc ? totals.value(4) : QString());
}

void DocumentListWindow::exportList(int eTipoOrd)
{
    QString strEstensione, strFileName;
    // Also fills the extension and the file name. An empty path means that no file was chosen, and
    // nothing is exported.
    const QString strPath = mstrGetExportFileName(strEstensione, strFileName, this);
    if (strPath.isEmpty())
        return;
    QVariantList args{kExportCommand, m_doc.intExportKind, eTipoOrd, strPath, strFileName, strEstensione};
    mintRunWindow(QStringLiteral("frmImportaEsporta"), args);
}

void DocumentListWindow::toolbarButtonClick(const QString &strKey)
{
    // A key whose feature is off falls through to documentCommand, so a register without built-in
    // totals can still handle "totali" itself. The empty-key test is needed because strPrintKey
    // and strPreviewKey are empty by default and would match.
    if (strKey == QLatin1String("totali") && m_doc.totals.blnOn) {
        showTotals();
    } else if (m_doc.intExportKind && (strKey == QLatin1String("esporta") || strKey == QLatin1String("esp_numero"))) {
        exportList(kOrderByNumber);
    } else if (m_doc.intExportKind && strKey == QLatin1String("esp_cliente")) {
        exportList(kOrderByName);
    } else if (!strKey.isEmpty() && (strKey == m_doc.strPrintKey || strKey == m_doc.strPreviewKey)) {
        // The current document alone.
        const int row = flexMain->row();
        flexMain->setRowSel(row);
        printDocument(row, strKey == m_doc.strPrintKey);
    } else {
        documentCommand(strKey);
    }
}

void DocumentListWindow::mSelectNumberRow(const QString &strNumber)
{
    if (mblnGridIsEmpty(flexMain))
        return;
    HourglassScope hourglass;
    // The earlier state is kept and put back, so a grid that was already disabled is not enabled
    // by the search.
    const bool blnEnabled = flexMain->isEnabled();
    flexMain->setEnabled(false);
    // The texts have to match exactly: "12" does not find "012".
    for (int r = 1; r < flexMain->rows(); ++r) {
        if (flexMain->textMatrix(r, m_doc.intNumberCol) == strNumber) {
            mGridGoToRow(flexMain, r);
            break;
        }
    }
    flexMain->setEnabled(blnEnabled);
}

void DocumentListWindow::mPrintRegistrationList(const QVariantList &vntMore)
{
    if (mblnGridIsEmpty(flexMain))
        return;
    const QStringList totals = sumWhileDisabled();
    setEnabled(true);
    QVariantList args{gridArg(), mstrPeriodo(), totals.value(2), false};
    // Added after the four fixed arguments, so their positions never shift.
    args << vntMore;
    mintRunWindow(m_doc.strListPreview, args);
}
