/*
 * Edits a price list on two tabs: the header, and a grid with the sale conditions of the articles.
 * The grid is the working copy: opening the conditions tab fills it when it is empty,
 * ShowConditionRow copies its current row into the five amount fields, and ComputeListPrice checks
 * the fields, works out the net price and writes all back into the row. SavePriceList reads the
 * grid, not the fields, so a typed value counts once its row has been priced. If the conditions
 * were not loaded, the header is saved without rows.
 */
#include "masters/frmanalistino.h"
#include "ui/windowpictures.h"

#include "masters/data/codetables.h"

#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "masters/data/pricerules.h"
#include "masters/data/priceliststore.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>

namespace {

// Columns 2 to 6 hold the five typed values, column 7 the net price. ShowConditionRow,
// writeCondition and readCondition rely on these positions, and kGridWidths has one width for each
// column.
const QString kGridFormat = QStringLiteral(
    "<Codice |<Descrizione |<Prezzo list. € |<Ribasso € |<Sconto1 |<Sconto2 |<Sconto3 |<Prezzo €");
const QList<int> kGridWidths{800, 3000, 1000, 900, 700, 700, 700, 1000};

// The five typed values: their names in messages and whether they are
// money (gintDecMoney decimals) or percentages (two decimals as typed).
const char *const kValueNames[5] = {"Prezzo listino", "Ribasso", "Sconto 1", "Sconto 2", "Sconto 3"};
// The index runs from 0 to 4 and is the same for kValueNames, m_fields and the grid, where value i
// stands in column 2 + i.
bool isMoney(int i) { return i < 2; }

EntrySpec priceListSpec()
{
    EntrySpec s;
    s.name = "frmAnaListino";
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuovo Listino");
    s.strModifyCaption = QStringLiteral("Modifica Listino");
    s.blnCaptionFollowsMode = false;
    s.table = priceListHeaderTable();
    s.strCountSubject = QStringLiteral("listini");
    s.intCodeLength = 10;
    s.intDescLength = 50;
    s.intNotFoundMessage = 131;
    s.intIdentityMessage = 130;
    s.strProposeHintName = QStringLiteral("lblAnaProponiCodice");
    s.strProposeHint = QStringLiteral("F4 - Proponi Codice");
    s.intProposeDigits = 5;
    return s;
}

// Columns 2 to 7 of a condition row: list price, markdown, discounts 1 to
// 3, net price.
void writeCondition(FlexGrid *g, int row, const PriceListRow &c)
{
    int col = 2;
    // The loop advances the column with each amount, so values() has to give the amounts in the
    // order of the grid's columns.
    for (const ConditionAmount *a : c.values())
        g->setTextMatrix(row, col++, a->text());
}

// The counterpart of writeCondition for the save. The description in column 1 is left out: it is
// there for display, and the article is known by its code.
PriceListRow readCondition(const FlexGrid *g, int row)
{
    PriceListRow c;
    c.articleCode = g->textMatrix(row, 0);
    int col = 2;
    for (ConditionAmount *a : c.values())
        *a = ConditionAmount::fromText(g->textMatrix(row, col++));
    return c;
}

QPushButton *keyButton(QWidget *parent, const char *name, const char *text, const char *tip)
{
    auto *b = new QPushButton(QString::fromUtf8(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromUtf8(tip));
    // In a Qt dialog an auto-default button can be pressed by Enter from another control; these
    // buttons price and change rows, so they stay out of that.
    b->setAutoDefault(false);
    return b;
}

} // namespace

int frmAnaListino::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                         const QString &strMainCodice)
{
    frmAnaListino frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaListino::frmAnaListino(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                             const QString &strMainCodice)
    : EntryWindow(priceListSpec(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
    setWindowTitle(QStringLiteral("Anagrafica Listino"));
    setFixedClientTwips(9600, 7560);
    txtCodice->setObjectName(QStringLiteral("txtAnaCodice"));
    txtDescrizione->setObjectName(QStringLiteral("txtAnaDescrizione"));
    cmdProponiCodice->setObjectName(QStringLiteral("cmdAnaProponiCodice"));
    lblAction->setObjectName(QStringLiteral("lblActionTab0"));

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    mPlaceTwips(tabMain, 120, 120, 9360, 6720);
    auto *page0 = new QWidget;
    page0->setObjectName(QStringLiteral("tabMainAnagrafica"));
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("tabMainCondizioni"));
    tabMain->addTab(page0, QStringLiteral("Dati  Anagra&fica"));
    tabMain->addTab(page1, QStringLiteral("Dati  &Condizioni di Vendita "));

    // The header tab, with the family's code and description boxes.
    for (QWidget *w : std::initializer_list<QWidget *>{lblAction, txtCodice, cmdProponiCodice, txtDescrizione}) {
        // Qt hides a widget when it gets a new parent and moves it to the corner of that parent.
        // So each box is shown again here and placed afterwards.
        w->setParent(page0);
        w->show();
    }
    mPlaceTwips(lblAction, 120, 120, 5000, 285);
    mpCaption(page0, QStringLiteral("Codice:"), 120, 600, 1300);
    mPlaceTwips(txtCodice, 1500, 600, 1500, 315);
    mPlaceTwips(cmdProponiCodice, 3060, 600, 405, 315);
    mSetTabStop(cmdProponiCodice, false);
    mpCaption(page0, QStringLiteral("Descrizione:"), 120, 1020, 1300);
    mPlaceTwips(txtDescrizione, 1500, 1020, 6000, 315);
    mpCaption(page0, QStringLiteral("Data crezione:"), 120, 1440, 1300);
    txtAnaDataCreazione = new QLineEdit(page0);
    txtAnaDataCreazione->setObjectName(QStringLiteral("txtAnaDataCreazione"));
    txtAnaDataCreazione->setReadOnly(true);
    txtAnaDataCreazione->setAlignment(Qt::AlignCenter);
    mPlaceTwips(txtAnaDataCreazione, 1500, 1440, 1500, 315);

    // The conditions tab.
    lblActionTab1 = new QLabel(page1);
    lblActionTab1->setObjectName(QStringLiteral("lblActionTab1"));
    lblActionTab1->setFont(lblAction->font());
    mPlaceTwips(lblActionTab1, 120, 120, 5000, 285);

    mpCaption(page1, QStringLiteral("Ricerca per:"), 120, 510, 1140);
    cmbCondVenCriterio = new QComboBox(page1);
    cmbCondVenCriterio->setObjectName(QStringLiteral("cmbCondVenCriterio"));
    // The entries stand in the order of the grid's columns, because the chosen index is used
    // directly as the column to sort and to search.
    cmbCondVenCriterio->addItems({QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                  QStringLiteral("Prezzo listino"), QStringLiteral("Ribasso"),
                                  QStringLiteral("Sconto 1"), QStringLiteral("Sconto 2"),
                                  QStringLiteral("Sconto 3"), QStringLiteral("Prezzo")});
    cmbCondVenCriterio->setCurrentIndex(-1);
    mPlaceTwips(cmbCondVenCriterio, 1320, 510, 1980, 315);
    mpCaption(page1, QStringLiteral("Valore:"), 3420, 510, 660);
    txtCondVenArticoli = new QLineEdit(page1);
    txtCondVenArticoli->setObjectName(QStringLiteral("txtCondVenArticoli"));
    txtCondVenArticoli->setMaxLength(50);
    mPlaceTwips(txtCondVenArticoli, 4080, 510, 4050, 315);
    cmdCondVenTrova = new QPushButton(page1);
    cmdCondVenTrova->setObjectName(QStringLiteral("cmdCondVenTrova"));
    cmdCondVenTrova->setToolTip(QStringLiteral("Trova Articolo"));
    cmdCondVenTrova->setIcon(mThemeIcon(this, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    cmdCondVenTrova->setAutoDefault(false);
    mPlaceTwips(cmdCondVenTrova, 8220, 510, 405, 315);

    flexCondVenArticoli = new FlexGrid(page1);
    flexCondVenArticoli->setObjectName(QStringLiteral("flexCondVenArticoli"));
    mPlaceTwips(flexCondVenArticoli, 120, 930, 9120, 2850);
    mInstallGridFocusColours(flexCondVenArticoli);
    mGridLayout(flexCondVenArticoli, kGridFormat, kGridWidths);
    mGridSetEmpty(flexCondVenArticoli);

    mpCaption(page1, QStringLiteral("Articolo:"), 120, 3870, 900);
    lblCondVenArticolo = new QLabel(page1);
    lblCondVenArticolo->setObjectName(QStringLiteral("lblCondVenArticolo"));
    mPlaceTwips(lblCondVenArticolo, 1080, 3915, 8000, 255);

    // The five amount fields: two money amounts on one line, the three
    // discounts on the next.
    const struct
    {
        const char *name;
        const char *label;
        const char *unit;
        int intLength;
        int left, top, intWidth;
    } fields[5] = {
        {"CondVenPrezzoLis", "Prezzo listino:", "€", 9, 120, 4290, 1350},
        {"CondVenRibasso", "Ribasso:", "€", 9, 4800, 4290, 1350},
        {"CondVenSconto1", "Sconto 1:", "%", 2, 120, 4710, 450},
        {"CondVenSconto2", "Sconto 2:", "%", 2, 3180, 4710, 450},
        {"CondVenSconto3", "Sconto 3:", "%", 2, 6240, 4710, 450},
    };
    // Both money amounts take 9 whole digits, the same bound that ComputeListPrice checks; the
    // discounts take 2.
    for (int i = 0; i < 5; ++i) {
        const auto &f = fields[i];
        mpCaption(page1, QString::fromUtf8(f.label), f.left, f.top, 1260);
        AmountField *a = AmountField::create(page1, QString::fromLatin1(f.name), f.intLength,
                                             isMoney(i) ? gintDecMoney : 2, AmountField::Sign::Plain,
                                             AmountField::FocusCaret::Keep);
        a->txtInt()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Everything on the line is placed from the left edge of the whole part. For the list
        // price that is 120 + 1320 = 1440; with the width 1350 the comma follows at 2805, the
        // decimals at 2910 and the unit at 3420.
        const int x = f.left + 1320;
        mPlaceTwips(a->txtInt(), x, f.top, f.intWidth, 315);
        mPlaceTwips(a->lblComma(), x + f.intWidth + 15, f.top + 45, 90, 255);
        mPlaceTwips(a->txtDec(), x + f.intWidth + 120, f.top, 450, 315);
        mpCaption(page1, QString::fromUtf8(f.unit), x + f.intWidth + 630, f.top, 200);
        m_fields[i] = a;
    }
    mpCaption(page1, QStringLiteral("Prezzo:"), 120, 5130, 1260);
    lblCondVenPrezzo = new QLabel(page1);
    lblCondVenPrezzo->setObjectName(QStringLiteral("lblCondVenPrezzo"));
    lblCondVenPrezzo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCondVenPrezzo->setFrameShape(QFrame::Panel);
    lblCondVenPrezzo->setFrameShadow(QFrame::Sunken);
    mPlaceTwips(lblCondVenPrezzo, 1440, 5130, 1350, 315);
    mpCaption(page1, QStringLiteral("€"), 2850, 5130, 200);

    cmdCondVenPrecedente = keyButton(page1, "cmdCondVenPrecedente", "       F6 - &Precedente",
                                     "Prezza l'articolo corrente e passa al precedente");
    cmdCondVenPrezza = keyButton(page1, "cmdCondVenPrezza", "       F12 - Pre&zza",
                                 "Prezza e rimane sull'articolo corrente");
    cmdCondVenSuccessivo = keyButton(page1, "cmdCondVenSuccessivo", "       F8 - Succe&ssivo",
                                     "Prezza l'articolo corrente e passa al successivo");
    mPlaceTwips(cmdCondVenPrecedente, 120, 5640, 2300, 405);
    mPlaceTwips(cmdCondVenPrezza, 2520, 5640, 2300, 405);
    mPlaceTwips(cmdCondVenSuccessivo, 4920, 5640, 2300, 405);
    cmdCondVenPrecedente->setIcon(mThemeIcon(this, QString(), QStyle::SP_ArrowUp));
    cmdCondVenPrezza->setIcon(mThemeIcon(this, QString(), QStyle::SP_DialogApplyButton));
    cmdCondVenSuccessivo->setIcon(mThemeIcon(this, QString(), QStyle::SP_ArrowDown));

    lblCondVenTrova = new QLabel(QStringLiteral("F7 - Trova"), page1);
    lblCondVenTrova->setObjectName(QStringLiteral("lblCondVenTrova"));
    lblCondVenTrova->setToolTip(QStringLiteral("Trova Articolo"));
    QFont bold = lblCondVenTrova->font();
    bold.setBold(true);
    lblCondVenTrova->setFont(bold);
    mPlaceTwips(lblCondVenTrova, 7500, 5715, 1500, 255);
    // The hint is visible only while the search box has the focus; eventFilter shows and hides it.
    lblCondVenTrova->hide();

    // Below the tabs.
    lblProponiCodice->setToolTip(QStringLiteral("Proponi Codice"));
    mPlaceTwips(lblProponiCodice, 120, 7050, 2500, 255);
    mPlaceTwips(cmdNuovo, 5460, 6990, 1215, 375);
    mPlaceTwips(cmdSalva, 6780, 6990, 1215, 375);
    mPlaceTwips(cmdChiudi, 8100, 6990, 1215, 375);

    txtCondVenArticoli->installEventFilter(this);
    flexCondVenArticoli->installEventFilter(this);
    cmbCondVenCriterio->installEventFilter(this);

    // Connected after both pages were added, since adding the first page already sends
    // currentChanged.
    connect(tabMain, &QTabWidget::currentChanged, this, &frmAnaListino::tabMain_Click);
    // The conditions page puts the focus into the list price itself.
    mFocusFirstFieldOnTabSwitch(tabMain, {1});
    // Typing in either header box decides at once whether the conditions tab can be opened.
    connect(txtCodice, &QLineEdit::textChanged, this, &frmAnaListino::updateConditionsTab);
    connect(txtDescrizione, &QLineEdit::textChanged, this, &frmAnaListino::updateConditionsTab);
    // The signal activated comes only from a choice by the user, so resetting the index to -1 in
    // the code does not start a sort.
    connect(cmbCondVenCriterio, &QComboBox::activated, this, &frmAnaListino::cmbCondVenCriterio_Click);
    connect(cmdCondVenTrova, &QPushButton::clicked, this, &frmAnaListino::FindArticle);
    connect(cmdCondVenPrezza, &QPushButton::clicked, this, &frmAnaListino::cmdCondVenPrezza_Click);
    connect(cmdCondVenPrecedente, &QPushButton::clicked, this, [this] { moveArticle(-1); });
    connect(cmdCondVenSuccessivo, &QPushButton::clicked, this, [this] { moveArticle(1); });
    // A change of the selection loads the new row but does not price the one left; values typed
    // there and not yet priced are replaced in the fields.
    connect(flexCondVenArticoli, &FlexGrid::selChange, this, [this] { ShowConditionRow(false); });

    // The conditions stay disabled until LoadPriceListGrid has found at least one article.
    enableConditions(false);
    updateConditionsTab();
    SetTabOrder(0, true, false);
}

// --- mode set-up -------------------------------------------------------------

void frmAnaListino::resetConditions()
{
    // Emptying the grid also makes the next opening of the conditions tab load it again, because
    // tabMain_Click looks for an empty grid. Without this the rows of the list edited before would
    // remain.
    mGridLayout(flexCondVenArticoli, kGridFormat, kGridWidths);
    mGridSetEmpty(flexCondVenArticoli);
    enableConditions(false);
    cmbCondVenCriterio->setCurrentIndex(-1);
    lblCondVenArticolo->clear();
    lblCondVenPrezzo->clear();
    for (int i = 0; i < 5; ++i) {
        // The number of decimals is taken again from gintDecMoney at each reset; 2 decimals give
        // "00" and none gives an empty text.
        const int n = isMoney(i) ? gintDecMoney : 2;
        m_fields[i]->setDecimals(n);
        m_fields[i]->txtDec()->setText(QString(n, QLatin1Char('0')));
    }
    tabMain->setCurrentIndex(0);
}

// A new list gets today's date as its creation date. The box is read-only, so this text is what
// the save stores.
void frmAnaListino::formReset()
{
    txtAnaDataCreazione->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    lblActionTab1->setText(config().strNewCaption);
    resetConditions();
    updateConditionsTab();
}

// Here the row starts with the code, not with an identity: code, description, date. The conditions
// are not read at this point but when their tab is opened.
void frmAnaListino::formShowRecord(const DbRows &row)
{
    txtCodice->setText(row.text(0, 0));
    txtDescrizione->setText(mstrCapitalize(row.text(1, 0)));
    txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
    txtAnaDataCreazione->setText(row.text(2, 0));
    lblActionTab1->setText(config().strModifyCaption);
    resetConditions();
    updateConditionsTab();
}

// Blanks count as empty, so the conditions can be reached only with a real code and a real
// description.
void frmAnaListino::updateConditionsTab()
{
    tabMain->setTabEnabled(1, !txtCodice->text().trimmed().isEmpty() &&
                                  !txtDescrizione->text().trimmed().isEmpty());
}

bool frmAnaListino::conditionsTabActive() const { return tabMain->currentIndex() == 1; }

// This also decides about the keys, because formKeyDown asks whether the matching button is
// enabled before it acts.
void frmAnaListino::enableConditions(bool blnEnable)
{
    flexCondVenArticoli->setEnabled(blnEnable);
    QList<QWidget *> controls{cmbCondVenCriterio, txtCondVenArticoli, cmdCondVenTrova,
                              cmdCondVenPrecedente, cmdCondVenSuccessivo, cmdCondVenPrezza};
    for (AmountField *f : m_fields)
        controls << f->txtInt() << f->txtDec();
    for (QWidget *w : std::as_const(controls))
        w->setEnabled(blnEnable);
}

// Sets two separate things: the order of the controls for the given tab, and which of them are tab
// stops at all. The two flags switch the stops of the header and of the conditions, so that Tab
// does not lead to the page that is not shown.
void frmAnaListino::SetTabOrder(int intTab, bool blnTab0, bool blnTab1)
{
    QList<QWidget *> order{tabMain};
    if (intTab == 0) {
        order << txtCodice << cmdProponiCodice << txtDescrizione << txtAnaDataCreazione;
    } else {
        order << cmbCondVenCriterio << txtCondVenArticoli << cmdCondVenTrova << flexCondVenArticoli;
        for (AmountField *f : m_fields)
            order << f->txtInt() << f->txtDec();
        // After the last discount Tab comes first to the button that prices the current article,
        // then to next and previous.
        order << cmdCondVenPrezza << cmdCondVenSuccessivo << cmdCondVenPrecedente;
    }
    order << cmdSalva << cmdNuovo << cmdChiudi;
    mSetTabOrder(order);

    mSetTabStop(txtDescrizione, blnTab0);
    // Only for a new list is the stop of the code box changed here; for an existing one it stays
    // as it was set before.
    if (mode() == actNew)
        mSetTabStop(txtCodice, blnTab0);
    QList<QWidget *> tab1{cmbCondVenCriterio, txtCondVenArticoli, cmdCondVenTrova, flexCondVenArticoli,
                          cmdCondVenPrezza, cmdCondVenSuccessivo, cmdCondVenPrecedente};
    // The decimals boxes have their place in the order above, but their tab stops are not switched
    // here.
    for (AmountField *f : m_fields)
        tab1 << f->txtInt();
    for (QWidget *w : std::as_const(tab1))
        mSetTabStop(w, blnTab1);
}

void frmAnaListino::tabMain_Click(int intTab)
{
    if (intTab == 0) {
        SetTabOrder(0, true, false);
        lblCondVenTrova->hide();
        return;
    }
    if (intTab != 1)
        return;
    SetTabOrder(1, false, true);
    lblProponiCodice->hide();
    // Lets the new page be painted before a load that may take time. Clicks and keys are held back
    // until later, so none of them can act on the half-prepared page.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A grid that holds rows is not loaded again, so going to the header and back keeps the prices
    // worked out so far.
    if (mblnGridIsEmpty(flexCondVenArticoli))
        LoadPriceListGrid();
    QLineEdit *first = m_fields[0]->txtInt();
    // The field is disabled when no article was found, and a disabled field cannot take the focus.
    if (first->isEnabled()) {
        first->setFocus(Qt::OtherFocusReason);
        first->setCursorPosition(int(first->text().size()));
    }
}

// --- keys --------------------------------------------------------------------

void frmAnaListino::formKeyDown(QKeyEvent *e)
{
    // The base window handles the key first; what follows adds the keys of the conditions.
    EntryWindow::formKeyDown(e);
    if (!mblnPlainKey(e))
        return;
    switch (e->key()) {
    case Qt::Key_F7:
        if (cmdCondVenTrova->isEnabled())
            FindArticle();
        break;
    case Qt::Key_F6:
    case Qt::Key_Up:
        // Up does the same as F6, and Down below the same as F8. Leaving an article with an arrow
        // key therefore prices it too, and a refused value keeps the user on it.
        if (conditionsTabActive() && cmdCondVenPrecedente->isEnabled())
            moveArticle(-1);
        break;
    case Qt::Key_F8:
    case Qt::Key_Down:
        if (conditionsTabActive() && cmdCondVenSuccessivo->isEnabled())
            moveArticle(1);
        break;
    case Qt::Key_F12:
        if (conditionsTabActive() && cmdCondVenPrezza->isEnabled())
            cmdCondVenPrezza_Click();
        break;
    default:
        break;
    }
}

bool frmAnaListino::eventFilter(QObject *o, QEvent *e)
{
    // The event is only watched here; it goes on to the base filter below, so the box still gets
    // its focus.
    if (o == txtCondVenArticoli && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
        lblCondVenTrova->setVisible(e->type() == QEvent::FocusIn);
    // Up and Down belong to the window's previous and next commands on the
    // conditions tab: the grid and the criterion list do not move again.
    if ((o == flexCondVenArticoli || o == cmbCondVenCriterio) && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && mblnPlainKey(k) && conditionsTabActive())
            return true;
    }
    return EntryWindow::eventFilter(o, e);
}

// --- conditions --------------------------------------------------------------

bool frmAnaListino::ComputeListPrice()
{
    // Prices the current row from the five fields. The result is false when there is no row or
    // when a value was refused; the grid then stays unchanged, and moveArticle does not leave the
    // row.
    FlexGrid *g = flexCondVenArticoli;
    if (mblnGridIsEmpty(g))
        return false;
    // The grid is disabled while the row is worked on. The destructor of EnableAgain enables it at
    // each way out, including the early returns of the checks. An empty grid has already returned
    // above and is not enabled by this.
    g->setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    HourglassScope hourglass;
    struct EnableAgain
    {
        FlexGrid *g;
        ~EnableAgain() { g->setEnabled(true); }
    } enableAgain{g};

    // Reports a value by its name and puts the focus into its box. The hourglass is still in force
    // here, so the pointer is set to normal before the message. A wrong text is selected to be
    // typed over; a missing value just gets the focus.
    const auto reject = [](int intMessage, int intValue, QLineEdit *box, bool blnSelect) {
        mSetPointerNormal();
        mintShowMessage(intMessage, QString::fromUtf8(kValueNames[intValue]));
        if (blnSelect)
            AmountField::mFocusAndSelect(box);
        else
            box->setFocus(Qt::OtherFocusReason);
        return false;
    };

    // Each entry becomes the text of one value with a decimal comma; an empty text means that
    // there is no value.
    QString v[5];
    for (int i = 0; i < 5; ++i) {
        QLineEdit *boxInt = m_fields[i]->txtInt();
        QLineEdit *boxDec = m_fields[i]->txtDec();
        const QString strInt = boxInt->text().trimmed();
        const QString strDec = boxDec->text().trimmed();
        QString intPart;
        if (!strInt.isEmpty()) {
            if (!AmountField::mblnIsDigits(strInt) || strInt.size() > 9)
                return reject(126, i, boxInt, true);
            // The way through a number drops leading zeros, so "007" becomes "7". At most 9 digits
            // get here, far below the limit of the type.
            intPart = QString::number(strInt.toLongLong());
        }
        if (strDec.isEmpty()) {
            // Blank decimals are filled in: a discount of "5" becomes "5,00", while a money amount
            // goes by gintDecMoney. When both boxes are blank the value stays empty.
            if (!intPart.isEmpty())
                v[i] = isMoney(i) ? ConditionAmount::fromText(intPart).withDecimalsAtLeast(gintDecMoney).text()
                                  : intPart + QStringLiteral(",00");
        } else {
            if (!AmountField::mblnIsDigits(strDec))
                return reject(126, i, boxDec, true);
            // Decimals without a whole part get a zero in front: "" and "50" give "0,50". The
            // decimals themselves are kept as typed.
            v[i] = (intPart.isEmpty() ? QStringLiteral("0") : intPart) + QLatin1Char(',') + strDec;
        }
        // Zero counts as no value: "0,00" without its comma and zeros is empty, while "10,00"
        // leaves "1". An untouched field, blank with "00", is cleared in this way too.
        if (QString(v[i]).remove(QLatin1Char(',')).remove(QLatin1Char('0')).isEmpty())
            v[i].clear();
    }

    // A markdown or a discount needs a list price to be taken from. With all five values empty the
    // row passes and ends up without conditions.
    if (v[0].isEmpty() && !(v[1] + v[2] + v[3] + v[4]).isEmpty())
        return reject(159, 0, m_fields[0]->txtInt(), false);
    // The discounts have to be filled without a gap, and the message names the missing one. With
    // only discount 2 typed, it asks for discount 1.
    if (!v[3].isEmpty() && v[2].isEmpty())
        return reject(159, 2, m_fields[2]->txtInt(), false);
    if (!v[4].isEmpty() && (v[2].isEmpty() || v[3].isEmpty())) {
        // Index 2 is discount 1 and index 3 is discount 2, so the first gap is reported. With
        // discounts 1 and 3 typed, it asks for discount 2.
        const int at = v[2].isEmpty() ? 2 : 3;
        return reject(159, at, m_fields[at]->txtInt(), false);
    }

    PriceListRow condition;
    // Only the first five amounts come from the fields; the sixth, the net price, is left to
    // pricedRow.
    for (int i = 0; i < 5; ++i)
        *condition.values()[i] = ConditionAmount::fromText(v[i]);
    condition = pricedRow(condition);
    const QString strNet = condition.netPrice.text();

    lblCondVenPrezzo->setText(strNet);
    const int row = g->row();
    // This writes columns 2 to 7 only, so the article code and the description of the row stay in
    // place although condition holds neither.
    writeCondition(g, row, condition);
    // Without a net price the fields are loaded again from the row just written, so a typed zero,
    // for example, goes back to the blank form.
    if (strNet.isEmpty())
        ShowConditionRow(false);
    return true;
}

// Makes the current row of the grid the article being edited: its description, its net price and
// its five values go into the controls below. It changes no condition in the grid, and it
// overwrites whatever the fields held.
void frmAnaListino::ShowConditionRow(bool blnSelect)
{
    FlexGrid *g = flexCondVenArticoli;
    mSelectGridRow(g, blnSelect, 0);
    const int row = g->row();
    g->setRowSel(row);
    lblCondVenArticolo->setText(g->textMatrix(row, 1));
    lblCondVenPrezzo->setText(g->textMatrix(row, 7));
    for (int i = 0; i < 5; ++i) {
        const QString zeros(isMoney(i) ? gintDecMoney : 2, QLatin1Char('0'));
        const QString cell = g->textMatrix(row, 2 + i).trimmed();
        // The cell is split at its comma: "12,50" gives "12" and "50". A cell without a comma goes
        // into the whole part and gets zeros as decimals, and an empty cell leaves the whole part
        // blank.
        const int comma = int(cell.indexOf(QLatin1Char(',')));
        // A value stored with more decimals than the setting asks is shown
        // (and so priced) whole.
        if (cell.isEmpty()) {
            mSetLoadedText(m_fields[i]->txtInt(), QString());
            mSetLoadedText(m_fields[i]->txtDec(), zeros);
        } else if (comma < 0) {
            mSetLoadedText(m_fields[i]->txtInt(), cell);
            mSetLoadedText(m_fields[i]->txtDec(), zeros);
        } else {
            mSetLoadedText(m_fields[i]->txtInt(), cell.left(comma));
            mSetLoadedText(m_fields[i]->txtDec(), cell.mid(comma + 1));
        }
    }
    QLineEdit *first = m_fields[0]->txtInt();
    // Each article starts in the list price with the caret at the end, so a run of articles can be
    // priced from the keyboard.
    first->setFocus(Qt::OtherFocusReason);
    first->setCursorPosition(int(first->text().size()));
}

void frmAnaListino::cmdCondVenPrezza_Click()
{
    ComputeListPrice();
    QLineEdit *first = m_fields[0]->txtInt();
    first->setFocus(Qt::OtherFocusReason);
    first->setCursorPosition(int(first->text().size()));
}

// The row is priced before it is left, and a refused value ends the move, so the user stays on the
// article with the faulty value.
void frmAnaListino::moveArticle(int intStep)
{
    if (!ComputeListPrice())
        return;
    flexCondVenArticoli->setRow(mintGridWrapRow(flexCondVenArticoli, intStep));
    ShowConditionRow(true);
}

// Sorts the grid by the chosen column, goes to its first article and prepares the search box. An
// empty grid is not shown row by row, as it has no article to load.
void frmAnaListino::cmbCondVenCriterio_Click(int intIndex)
{
    FlexGrid *g = flexCondVenArticoli;
    if (intIndex >= 0 && intIndex < g->cols()) {
        g->setRowSel(g->row());
        // Column and column end are set to the same index, so that the chosen column alone is the
        // sort key.
        g->setCol(intIndex);
        g->setColSel(intIndex);
        // Amounts are compared as texts as well, so "100,00" comes before "20,00". FindArticle
        // compares the beginnings of the same texts, so the cells it can match stand together.
        g->setSort(flexSortStringAscending);
        g->setRow(1);
        if (!mblnGridIsEmpty(g))
            ShowConditionRow(true);
    }
    txtCondVenArticoli->clear();
    // This has to come last, because ShowConditionRow has just moved the focus to the list price.
    txtCondVenArticoli->setFocus(Qt::OtherFocusReason);
}

void frmAnaListino::FindArticle()
{
    HourglassScope hourglass;
    // Both sides are compared in capitals, so "vi" finds "Vite". An empty search text leaves the
    // current row alone.
    const QString strFind = txtCondVenArticoli->text().trimmed().toUpper();
    if (strFind.isEmpty())
        return;
    FlexGrid *g = flexCondVenArticoli;
    const int idx = cmbCondVenCriterio->currentIndex();
    // Without a chosen criterion the index is -1 and the search goes through the article codes in
    // column 0.
    const int col = idx >= 0 && idx < g->cols() ? idx : 0;
    // Row 0 holds the headings. The search starts at the top each time and takes the first match,
    // so the same text leads to the same row again; without a match nothing changes.
    for (int r = 1; r < g->rows(); ++r) {
        if (!g->textMatrix(r, col).toUpper().startsWith(strFind))
            continue;
        g->setRow(r);
        g->setFocus(Qt::OtherFocusReason);
        ShowConditionRow(true);
        return;
    }
}

// --- load and save -------------------------------------------------------------

void frmAnaListino::LoadPriceListGrid()
{
    HourglassScope hourglass;
    FlexGrid *g = flexCondVenArticoli;
    // An existing list asks for its articles by its key; a new list starts from all articles.
    const PriceListArticlesResult found =
        mode() == actModify ? PriceListStore::articlesOf(strKey()) : PriceListStore::allArticles();
    // The errors are shown one after the other, and the articles that were read are still put into
    // the grid.
    for (const DbError &err : found.errors) {
        mSetPointerNormal();
        mShowDbError(err);
    }

    mGridLayout(g, kGridFormat, kGridWidths);
    const int n = int(found.articles.size());
    if (n == 0) {
        mGridSetEmpty(g);
        enableConditions(false);
        // Message 125 is given only when the reading itself went through; after a failed one the
        // error shown above stands alone.
        if (found.opened && !found.lastReadFailed) {
            mSetPointerNormal();
            mintShowMessage(125);
        }
        return;
    }
    // One row more than articles, for the headings; article i therefore goes into row i + 1.
    g->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        const PriceListArticle &a = found.articles.at(i);
        g->setTextMatrix(i + 1, 0, a.row.articleCode);
        g->setTextMatrix(i + 1, 1, mstrCapitalize(a.description));
        writeCondition(g, i + 1, a.row);
    }
    g->setRow(1);
    g->setRowSel(1);
    // The key runs from column 1 to column 2, so the rows are sorted by description and, where
    // that is equal, by list price.
    g->setCol(1);
    g->setColSel(2);
    g->setSort(flexSortGenericAscending);
    mGridSelectFirst(g);
    // The fields must be enabled before the row is shown, because ShowConditionRow puts the focus
    // into the list price.
    enableConditions(true);
    ShowConditionRow(true);
}

void frmAnaListino::formSave() { SavePriceList(); }

// Checks the header, collects the grid into a PriceList, lets the store add or change it by the
// mode, and reports the outcome. Each failure returns before mRecordSaved, so the caller's list is
// not touched and the window keeps what was typed.
void frmAnaListino::SavePriceList()
{
    const QString strCode = txtCodice->text().trimmed();
    const QString strDesc = txtDescrizione->text().trimmed();
    const QString strDate = txtAnaDataCreazione->text().trimmed();
    if (strCode.isEmpty() || strDesc.isEmpty()) {
        mintShowMessage(strCode.isEmpty() ? 127 : 128);
        // The box to correct is on the header tab, which has to be shown before the box can take
        // the focus. If both are missing, the code is asked for first.
        tabMain->setCurrentIndex(0);
        (strCode.isEmpty() ? txtCodice : txtDescrizione)->setFocus(Qt::OtherFocusReason);
        return;
    }

    FlexGrid *g = flexCondVenArticoli;
    // The grid may be disabled already because its rows were not loaded, so its state is
    // remembered and put back after the store has answered.
    const bool blnGridEnabled = g->isEnabled();
    g->setEnabled(false);
    // Paints the disabled grid at once, as no events are handled while the store works.
    g->repaint();

    // The grid holds what is saved: every article row once the grid was
    // loaded, nothing of the rows when it was not.
    PriceList list;
    list.code = strCode;
    list.description = strDesc;
    list.createdOn = strDate;
    list.rowsIncluded = !mblnGridIsEmpty(g);
    if (list.rowsIncluded) {
        list.rows.reserve(g->rows() - 1);
        for (int r = 1; r < g->rows(); ++r)
            list.rows << readCondition(g, r);
    }
    PriceListResult result;
    {
        // The inner block ends the hourglass before the messages below are shown.
        HourglassScope hourglass;
        result = mode() == actNew ? PriceListStore::add(list) : PriceListStore::change(list);
    }
    g->setEnabled(blnGridEnabled);

    switch (result.status) {
    case PriceListStatus::DuplicateCode:
        mintShowMessageAs(129, MsgKind::Warning);
        tabMain->setCurrentIndex(0);
        // The code is selected, so that another one can be typed straight over it.
        AmountField::mFocusAndSelect(txtCodice);
        return;
    case PriceListStatus::NotFound:
        mintShowMessage(config().intNotFoundMessage);
        return;
    case PriceListStatus::Failed:
        mShowDbError(result.error);
        return;
    default:
        break;
    }

    const qint64 lngIdentity = result.id;
    // An added list needs an identity of at least 1 for its row in the caller's list. Without one
    // the message is given and the mode is set again, and no row is passed on.
    if (mode() == actNew && lngIdentity < 1) {
        mintShowMessage(config().intIdentityMessage);
        SetFormMode(true);
        return;
    }
    // The description goes to the caller's list capitalised, while the store received it as typed.
    mRecordSaved({QString::number(lngIdentity), strCode, mstrCapitalize(strDesc), strDate});
}
