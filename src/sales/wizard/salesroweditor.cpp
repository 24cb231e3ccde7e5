/*
 * Runs the form in which one row of a sales document is typed, changed and stored, above the grid
 * that lists the rows. The constructor builds the controls and hands the grid, the buttons and a
 * set of callbacks to a ListRowEditor, which calls back into editRow, storeRow and clearEditor.
 * The rows stay in the member's model: they are read and written only through the hooks. A store
 * goes through blnResolveArticle, ValidateRowFields and defaultPrice, in that order, before the
 * store hook gets the row. applyKind empties the fields whenever it lays out a kind, so values are
 * filled in after it. The pending mark of the wizard's code host is shared state, cleared here
 * after the code box is written.
 */
#include "sales/wizard/salesroweditor.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/wizard/rowquantity.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/lineeditorcontrols.h"
#include "ui/roweditor.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

namespace {

constexpr int kLineLimit = 10;  // line breaks of a row description

// The kinds of cmbTipoArticolo, by index.
const QStringList kKinds = {kRowArticle, kRowFreeArticle, kRowComment};

// The description and packages columns of the rows grid.
constexpr int kDescCol = 3;
// Counted from 0 in the grid format of build(). The column exists only when the configuration has
// packages.
constexpr int kPackagesCol = 6;

// The decimals of an empty quantity: 2 gives "00"; 0 or a negative count gives an empty text.
QString zeros(int n)
{
    return QString(qMax(n, 0), u'0');
}

} // namespace

SalesRowEditor::SalesRowEditor(SalesDocumentWizard *wizard, int intStep, const Config &config, const Hooks &hooks)
    : QObject(wizard), m_wizard(wizard), m_intStep(intStep), m_config(config), m_hooks(hooks)
{
    // Must come first: the grid and the five buttons passed to ListRowEditor below are null until
    // build() has made them.
    build(intStep);
    m_rows = new ListRowEditor(
        m_grid, {m_cmdStore, m_cmdModify, m_cmdRemove, m_cmdPrevious, m_cmdNext},
        {QStringLiteral("       INS - A&ggiungi"), QStringLiteral("Aggiunge l 'articolo corrente"),
         QStringLiteral("      F12 - &Modifica"), QStringLiteral("Modifica l'articolo corrente"),
         QStringLiteral("       INS - &Salva"), QStringLiteral("Salva l'articolo corrente"),
         QStringLiteral("       F12 - Annu&lla"), QStringLiteral("Annulla modifica articolo")},
        {m_hooks.count, [this](int i) { return storeRow(i); }, m_hooks.take, [this](int i) { editRow(i); },
         [this] { clearEditor(); },
         m_hooks.show,
         // F6 and F8 move the rows grid alone; a row chosen is marked.
         [this](int i) {
             // List indexes start at 0 while row 0 of the grid is its heading, so row i of the
             // model stands at grid row i + 1.
             m_grid->setRow(i + 1);
             HighlightCurrentRow(true);
         },
         [this] { HighlightCurrentRow(false); }},
        this);
    // The edit marker stands where the add marker stood.
    m_picEdit->setGeometry(m_picAdd->geometry());
    m_rows->setMarkers({m_picAdd}, {m_picEdit, m_lblEdit});
    // Until the first row is stored or an edit dropped, INS shows the tip
    // of the window's design.
    m_cmdStore->setToolTip(QStringLiteral("Aggiunge l'articolo corrente"));
    m_wizard->setStepKeys(intStep, StepKeys::listEditor(m_cmdStore, m_cmdPrevious, m_cmdNext, m_cmdRemove,
                                                        m_cmdModify, m_txtDesc));
    // The list already stands on index 0 after its items were added, so this call emits no change
    // signal; applyKind(0) has to be called directly to lay out the first kind.
    m_cmbKind->setCurrentIndex(0);
    applyKind(0);
}

// Makes the controls from top to bottom. The article field and the list timer are given the
// addresses of m_txtDesc and m_grid, not their values, because both members are still null at that
// point and are filled further down.
void SalesRowEditor::build(int intStep)
{
    using namespace WizardControls;
    QGroupBox *f = m_wizard->stepFrame(intStep);
    // A margin of 10 on each side: in a frame 700 wide w is 680, and both the grid (from 10) and
    // the description (from 90, w - 80 wide) end at 690.
    const int w = f->width() - 20;
    // Kind, code and unit on the first line.
    label(f, QStringLiteral("Tipo:"), 10, 24, 40);
    m_cmbKind = new QComboBox(f);
    m_cmbKind->setObjectName(QStringLiteral("cmbTipoArticolo"));
    m_cmbKind->addItems({QStringLiteral("Seleziona articolo"), QStringLiteral("Nuovo articolo"),
                         QStringLiteral("Commento")});
    m_cmbKind->setGeometry(50, 24, 140, 21);
    // Connected after the items are added: the first item moves the index from -1 to 0, and
    // applyKind would then run on boxes that do not exist yet.
    connect(m_cmbKind, &QComboBox::currentIndexChanged, this, [this](int i) { applyKind(i); });
    label(f, QStringLiteral("Articolo:"), 200, 24, 60);
    m_txtCode = box(f, "txtCodArticolo", 262, 24, 110, 30);
    m_cmdFind = button(f, "cmdTrovaArticolo", QStringLiteral("..."), 376, 24, 24);
    m_cmdFind->setToolTip(QStringLiteral("Apri Lista"));
    // A click on the button leaves the focus where it is, so opening the list does not count as
    // leaving the code box.
    m_cmdFind->setFocusPolicy(Qt::NoFocus);
    m_lblUnit = label(f, QStringLiteral("U.M."), 410, 24, 34, "lblUnitaMisura");
    m_txtUnit = box(f, "txtUnitaMisura", 446, 24, 60, 10);
    // The article code: F9 or leaving the box after a change looks it up
    // (description and unit follow); F11 or the button opens the list, and
    // an article found by F9 is followed by its quantity.
    m_fldArticle = m_wizard->mArticleField(m_txtCode, m_cmdFind, &m_txtDesc, &m_txtUnit, &m_strArticleUnit,
                                           [this] { cmdTrovaArticolo_Click(); });
    m_fldArticle->setResolvedByKey([this] {
        m_fldQty->txtInt()->setFocus(Qt::OtherFocusReason);
        m_fldQty->txtInt()->end(false);
    });
    // The grid comes back a moment after the search window closed, so that
    // the click that closed it does not land on the grid.
    m_tmrListEnable = m_wizard->mListEnableTimer(&m_grid);

    // The caption stands at the top of the box's height, beside all of it.
    QLabel *lblDesc = label(f, QStringLiteral("Descrizione:"), 10, 52, 80);
    lblDesc->setFixedHeight(54);
    lblDesc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_txtDesc = new QPlainTextEdit(f);
    m_txtDesc->setObjectName(QStringLiteral("txtDescArticolo"));
    m_txtDesc->setGeometry(90, 52, w - 80, 54);
    m_txtDesc->setTabChangesFocus(true);
    mSetLineLimit(m_txtDesc, kLineLimit, 500);

    // Quantity, packages and the mode markers.
    label(f, QStringLiteral("Quantità:"), 10, 112, 78);
    m_fldQty = amount(f, QStringLiteral("Quantita"), 9, currentSession().intDecQty, 90, 112, 70, 36);
    // Without packages m_txtPackages and m_lblPackages stay null; the tests on m_txtPackages in
    // the other methods rely on that.
    if (m_config.blnPackages) {
        m_lblPackages = label(f, QStringLiteral("Colli:"), 214, 112, 36, "lblColli");
        m_txtPackages = box(f, "txtColli", 252, 112, 50, 9);
        AmountField::mSetDigitsOnly(m_txtPackages);
    }
    m_picAdd = LineEditorControls::marker(f, "picModifica1", QStyle::SP_FileIcon, w - 120, 114);
    m_picEdit = LineEditorControls::marker(f, "picModifica2", QStyle::SP_FileDialogContentsView, w - 120, 114);
    m_lblEdit = label(f, QStringLiteral("Modifica Articolo"), w - 98, 112, 108, "lblModifica");

    // The buttons, one width each across the editor.
    const int bw = (w - 16) / 5;
    // Button i starts at 10 + i * (bw + 4); the 16 taken off w are the four gaps. With w = 680, bw
    // is 132 and the last button runs from 554 to 686, inside the right edge at 690.
    const auto rowButton = [&](const char *name, const QString &strCaption, const QString &strTip, int i) {
        QPushButton *b = LineEditorControls::button(f, name, strCaption, strTip, 10 + i * (bw + 4), 140, bw);
        return b;
    };
    // INS and F12 get no texts here, since theirs change with the mode; the constructor gives both
    // sets to ListRowEditor.
    m_cmdStore = rowButton("cmdSalva", QString(), QString(), 0);
    m_cmdModify = rowButton("cmdModifica", QString(), QString(), 1);
    m_cmdRemove = rowButton("cmdCancella", QStringLiteral("      F10 - &Rimuovi"),
                            QStringLiteral("Rimuovi l'articolo corrente"), 2);
    m_cmdPrevious = rowButton(m_config.previousName, QStringLiteral("       F6 - &Precedente"),
                              QStringLiteral("Salva l'articolo corrente e passa al precedente"), 3);
    m_cmdNext = rowButton(m_config.nextName, QStringLiteral("       F8 - Succe&ssivo"),
                          QStringLiteral("Salva l'articolo corrente e passa al successivo"), 4);

    // The grid under its title, where the document has one.
    const int intGridTop = m_config.strGridTitle.isEmpty() ? 170 : 192;
    if (!m_config.strGridTitle.isEmpty())
        gridTitle(f, m_config.strGridTitle, 10, 170);
    m_grid = LineEditorControls::linesGrid(f, m_config.gridName, 10, intGridTop, w, f->height() - intGridTop - 10);
    m_grid->setRowBlockSelection(false);
    // The rows grid: the identity and the kind out of sight; the
    // description takes the room the other columns leave.
    QString strFormat = QStringLiteral("<ID |<Tipo |<Codice |<Descrizione |<U.M. |<Quantità");
    // The packages column takes its 900 from the description (5100 + 900 = 6000), so the total is
    // the same with and without it. setPackagesShown uses the same figures.
    QList<int> widths = {0, 0, 900, m_config.blnPackages ? 5100 : 6000, 900, 1000};
    if (m_config.blnPackages) {
        strFormat += QStringLiteral(" |<Colli");
        widths << 900;
    }
    m_grid->setCols(int(widths.size()));
    mGridLayout(m_grid, strFormat, widths);
    fillWithColumn(m_grid, kDescCol);
    mGridSetEmpty(m_grid);
    m_grid->setEnabled(false);
}

// Copies the pointers as they are now. The packages place receives null when the document has no
// packages, so the member has to test it before use.
void SalesRowEditor::shareControls(const Places &at) const
{
    const auto put = [](auto **place, auto *control) {
        if (place)
            *place = control;
    };
    put(at.kind, m_cmbKind);
    put(at.code, m_txtCode);
    put(at.description, m_txtDesc);
    put(at.unit, m_txtUnit);
    put(at.quantity, m_fldQty);
    put(at.packages, m_txtPackages);
    put(at.store, m_cmdStore);
    put(at.modify, m_cmdModify);
    put(at.remove, m_cmdRemove);
    put(at.previous, m_cmdPrevious);
    put(at.next, m_cmdNext);
    put(at.grid, m_grid);
}

// Changes only what is seen. The column stays in the grid at width 0, so the column indexes hold,
// and the hidden box keeps its text, which ValidateRowFields still reads.
void SalesRowEditor::setPackagesShown(bool blnShown)
{
    if (!m_txtPackages)
        return;
    m_txtPackages->setVisible(blnShown);
    m_lblPackages->setVisible(blnShown);
    m_grid->setColWidth(kDescCol, blnShown ? 5100 : 6000);
    m_grid->setColWidth(kPackagesCol, blnShown ? 900 : 0);
    WizardControls::fillWithColumn(m_grid, kDescCol);
}

bool SalesRowEditor::blnEditing() const
{
    return m_rows->blnEditing();
}

const QList<qint64> &SalesRowEditor::removedIds() const
{
    return m_rows->removedIds();
}

void SalesRowEditor::clearArticle()
{
    m_txtDesc->clear();
    m_strArticleUnit.clear();
    m_txtUnit->clear();
}

// An open edit has to be ended by the list editor, which holds the mode; without one, emptying the
// fields is enough.
void SalesRowEditor::SetRowAddMode()
{
    if (m_rows->blnEditing())
        m_rows->mSetAddMode();
    else
        clearEditor();
}

void SalesRowEditor::clearEditor()
{
    HourglassScope hourglass;
    // editRow locks the kind while a row is edited; here it can be chosen again.
    m_cmbKind->setEnabled(true);
    // The list signals only a real change of index, so each branch runs applyKind exactly once.
    if (m_cmbKind->currentIndex() != 0)
        m_cmbKind->setCurrentIndex(0);  // its change lays the kind out
    else
        applyKind(0);
    focusIfShown(m_txtCode);
}

void SalesRowEditor::mRefresh(int intCurrent, bool blnScroll)
{
    m_rows->mRefresh(intCurrent, blnScroll);
}

void SalesRowEditor::setRowButtonsEnabled(bool blnEnabled)
{
    m_rows->setLineButtonsEnabled(blnEnabled);
}

void SalesRowEditor::HighlightCurrentRow(bool blnScroll)
{
    mSelectGridRow(m_grid, blnScroll, 0);
    // Ends the selection on the row where it starts, so a single row is marked.
    m_grid->setRowSel(m_grid->row());
    focusIfShown(m_txtCode);
}

// Keeps a refresh made while another step is shown from pulling the focus away, and drops the
// request when the box is disabled, as the code box is for a free article or a comment.
void SalesRowEditor::focusIfShown(QWidget *w)
{
    if (m_wizard->blnStepShown(m_intStep) && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

// An article has the code, its search and the quantity; a free article has the unit typed in place
// of the code; a comment has the description alone. Nothing typed survives the call, even when the
// kind is the same as before.
void SalesRowEditor::applyKind(int intKind)
{
    // A combo box reports -1 when nothing is selected.
    if (intKind < 0 || intKind > 2)
        return;
    const bool blnArticle = intKind == 0;
    const bool blnFree = intKind == 1;
    const bool blnComment = intKind == 2;
    m_txtCode->clear();
    m_txtCode->setEnabled(blnArticle);
    m_cmdFind->setEnabled(blnArticle);
    m_fldQty->txtInt()->clear();
    m_fldQty->txtDec()->setText(zeros(currentSession().intDecQty));
    for (QWidget *q : {static_cast<QWidget *>(m_fldQty->txtInt()), static_cast<QWidget *>(m_fldQty->txtDec()),
                       static_cast<QWidget *>(m_fldQty->lblComma())})
        q->setEnabled(!blnComment);
    if (m_txtPackages) {
        m_txtPackages->clear();
        m_txtPackages->setEnabled(!blnComment);
    }
    // The unit is typed for a free article only; else it is shown, locked.
    m_txtUnit->clear();
    mSetLocked(m_txtUnit, !blnFree);
    // Tab and clicks pass over the unit box unless the unit can be typed.
    m_txtUnit->setFocusPolicy(blnFree ? Qt::StrongFocus : Qt::NoFocus);
    m_lblUnit->setVisible(blnFree);
    m_txtDesc->clear();
    m_strArticleUnit.clear();
    // Has to follow the clearing of the code box, which can mark the code as pending; left in
    // place, the mark would have the next store look up an emptied code.
    m_wizard->codeHost()->clearPending();
    // The unit box comes into the step's order or leaves it.
    if (m_wizard->blnStepShown(m_intStep))
        m_wizard->SetStepTabOrder(m_intStep, false);
    focusIfShown(blnArticle ? static_cast<QWidget *>(m_txtCode) : m_txtDesc);
}

void SalesRowEditor::editRow(int intIndex)
{
    HourglassScope hourglass;
    const Values v = m_hooks.row(intIndex);
    // The kind first: laying it out empties the fields.
    const int intKind = int(kKinds.indexOf(v.kind.toUpper()));
    // A kind not in kKinds gives -1: the layout then stays as it was, and the fields are filled
    // all the same.
    if (intKind >= 0) {
        if (m_cmbKind->currentIndex() != intKind)
            m_cmbKind->setCurrentIndex(intKind);
        else
            applyKind(intKind);
    }
    // putRow keeps the kind of a changed row, so it must not be changed here.
    m_cmbKind->setEnabled(false);
    m_txtCode->setText(v.code);
    mSetMultiLineText(m_txtDesc, v.description);
    // Kept beside the box because ValidateRowFields takes an article's unit from this member, not
    // from the box.
    m_strArticleUnit = v.unit;
    m_txtUnit->setText(v.unit);
    if (m_txtPackages)
        m_txtPackages->setText(v.packages);
    const QString strQty = v.quantity.trimmed();
    // Splits at the decimal comma: "12,50" gives "12" and "50"; "7" gives "7" and, with two
    // quantity decimals, "00".
    const qsizetype comma = strQty.indexOf(u',');
    m_fldQty->txtInt()->setText(comma < 0 ? strQty : strQty.left(comma));
    WizardControls::showWhole(m_fldQty->txtDec(),
                              comma < 0 ? zeros(currentSession().intDecQty) : strQty.mid(comma + 1));
    if (m_cmbKind->currentIndex() == 0 && m_txtCode->isEnabled()) {
        focusIfShown(m_txtCode);
        m_txtCode->end(false);
    } else {
        focusIfShown(m_txtDesc);
        m_txtDesc->moveCursor(QTextCursor::End);
    }
    // The row's article is known: its code is not looked up again.
    m_wizard->codeHost()->clearPending();
}

// Settles a code that was typed but not yet looked up, as when INS is pressed with the focus still
// in the code box. True when nothing was pending or the code was found; false puts the focus back
// on the code and stops the store.
bool SalesRowEditor::blnResolveArticle()
{
    CodeFieldHost *host = m_wizard->codeHost();
    if (host->pending() != lookupArticolo)
        return true;
    host->clearPending();
    bool blnOk = true;
    // An empty code still returns true; ValidateRowFields then refuses it for an article row.
    if (m_txtCode->text().trimmed().isEmpty())
        clearArticle();
    else
        blnOk = m_fldArticle->mblnResolve();
    // Writing the code box marks it pending again.
    host->clearPending();
    if (!blnOk)
        m_txtCode->setFocus(Qt::OtherFocusReason);
    return blnOk;
}

// Stops at the first field refused, with the focus moved there. On false v may be partly filled
// and must not be used. A comment skips the checks, so its quantity, unit and packages stay empty.
bool SalesRowEditor::ValidateRowFields(Values &v)
{
    HourglassScope hourglass;
    const auto refuse = [](int intMessage, const QString &strAt, QWidget *focus) {
        LineEditorControls::warn(intMessage, strAt);
        LineEditorControls::focusIfEnabled(focus);
        return false;
    };
    const int intKind = m_cmbKind->currentIndex();
    v = Values{};
    v.kind = kKinds.value(intKind, kRowArticle);
    const bool blnArticle = intKind == 0;
    const bool blnFree = intKind == 1;
    const bool blnComment = intKind == 2;
    if (blnArticle && m_txtCode->text().trimmed().isEmpty())
        return refuse(159, QStringLiteral("Articolo"), m_txtCode);
    const QString strDesc = mstrMultiLineText(m_txtDesc);
    if (!blnComment) {
        if (strDesc.trimmed().isEmpty())
            return refuse(159, QStringLiteral("Descrizione"), m_txtDesc);
        if (!mblnReadRowQuantity(m_fldQty, v.quantity))
            return false;
        if (blnFree && m_txtUnit->text().trimmed().isEmpty())
            return refuse(159, QStringLiteral("U.M. (Unità di Misura)"), m_txtUnit);
        if (m_txtPackages) {
            const std::optional<QString> packages = readRowPackages(m_txtPackages->text());
            if (!packages)
                return refuse(161, QStringLiteral("Colli"), m_txtPackages);
            v.packages = *packages;
        }
    }
    // A free article has an empty code, so defaultPrice gives it no price, and on a later change
    // putRow finds the same code and keeps the price already there.
    v.code = blnArticle ? m_txtCode->text() : QString();
    v.description = LimitDescriptionLines(mstrCapitalize(strDesc), kLineLimit);
    // An article's unit is the one looked up, picked or loaded with the row; a free article's is
    // the text typed; a comment has none.
    v.unit = blnArticle ? mstrCapitalize(m_strArticleUnit) : blnFree ? m_txtUnit->text().trimmed() : QString();
    return true;
}

// An empty result means no price: no price list, no code, no condition found or a failed read.
// None of these stops the row from being stored.
DefaultRowPrice SalesRowEditor::defaultPrice(const QString &strCode) const
{
    const QString strList = m_hooks.priceList ? m_hooks.priceList() : QString();
    if (strCode.trimmed().isEmpty() || strList.isEmpty())
        return {};
    HourglassScope hourglass;
    const PriceConditionResult cond = InvoiceStore::priceCondition(strList, strCode);
    if (cond.status == InvoiceStatus::Failed) {
        // The row is stored all the same, unpriced.
        mSetPointerNormal();
        mShowDbError(cond.error);
        return {};
    }
    if (cond.status != InvoiceStatus::Found)
        return {};
    if (m_config.pricing == Pricing::NetPrice)
        return {cond.netPrice, QString()};
    return defaultRowPrice(cond.listPrice, cond.markdown, cond.netPrice, currentSession().intDecMoney);
}

// The lookup comes before the checks because it fills the description and unit they read. intIndex
// -1 adds a row. The price is worked out for a changed row too, but putRow uses it only when the
// article code differs.
bool SalesRowEditor::storeRow(int intIndex)
{
    if (!blnResolveArticle())
        return false;
    Values v;
    if (!ValidateRowFields(v))
        return false;
    m_hooks.store(v, intIndex, defaultPrice(v.code));
    return true;
}

void SalesRowEditor::cmdTrovaArticolo_Click()
{
    // Disabled before the search window opens; the events run after it closes then find the grid
    // unable to take a click.
    m_grid->setEnabled(false);
    QApplication::processEvents();
    QString strCode, strDescription, strUnit;
    const int r = frmListSearchArticoli::RunMe(strCode, strDescription, strUnit, true);
    QApplication::processEvents();
    // -1 means an article was picked; with another result the fields stay as they were.
    if (r == -1) {
        m_txtCode->setText(strCode);
        mSetMultiLineText(m_txtDesc, mstrCapitalize(strDescription));
        m_strArticleUnit = mstrCapitalize(strUnit);
        m_txtUnit->setText(m_strArticleUnit);
        m_txtCode->end(false);
        // Cleared before the focus moves to the quantity, so that leaving the code box does not
        // look up the article just picked.
        m_wizard->codeHost()->clearPending();
        m_fldQty->txtInt()->setFocus(Qt::OtherFocusReason);
        m_fldQty->txtInt()->end(false);
    }
    // Started whatever the result, otherwise a cancelled search would leave the grid disabled.
    m_tmrListEnable->start();
}
