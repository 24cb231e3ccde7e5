/*
 * Edits the price and the optional discount of document rows, one at a time, in boxes below a
 * grid. The rows belong to the owner: the hooks give their count and content, store a new price
 * and recompute the totals, while this class holds just the controls. Choosing a grid row leads to
 * ShowPriceRow, which fills the boxes; the buttons lead to ApplyRowPrice, which reads the boxes,
 * stores the entry and selects the row again. Grid row 0 is the heading, so grid row n is the
 * owner's row n - 1. While the code moves the selection itself, m_blnShowing keeps the grid's
 * signal from showing the row a second time.
 */
#include "sales/wizard/salespriceeditor.h"

#include "core/messages.h"
#include "core/session.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "ui/amountfield.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/pointerguard.h"
#include "ui/roweditor.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace WizardControls;

namespace {

// A price or discount cell split into its boxes: the whole part without its
// group points, the decimals after the first ","; strZeros for an empty cell
// and for a cell without decimals.
void splitIntoBoxes(AmountField *fld, const QString &strCell, const QString &strZeros)
{
    // "1.234,50" gives "1234" and "50"; "12" gives "12" and strZeros; an empty cell gives an empty
    // whole part and strZeros.
    const QString s = strCell.trimmed();
    const qsizetype comma = s.indexOf(u',');
    fld->txtInt()->setText(QString(comma < 0 ? s : s.left(comma)).remove(u'.'));
    fld->txtDec()->setText(s.isEmpty() || comma < 0 ? strZeros : s.mid(comma + 1));
}

QString moneyZeros()
{
    // As many zeros as the session has money decimals: with 2 this is "00".
    return QString(currentSession().intDecMoney, u'0');
}

} // namespace

SalesPriceEditor::SalesPriceEditor(SalesDocumentWizard *wizard, int intStep, const Config &config,
                                   const Hooks &hooks)
    : QObject(wizard), m_wizard(wizard), m_intStep(intStep), m_config(config), m_hooks(hooks)
{
    build(intStep);
    // The keys are given the three buttons, so build() must have made them first.
    wizard->setStepKeys(intStep, StepKeys::priceEditor(m_cmdPrevious, m_cmdNext, m_cmdApply));
    // Starts with empty, disabled boxes and buttons, until the owner reports that there are rows.
    setRowsHeld(false);
}

void SalesPriceEditor::build(int intStep)
{
    QWidget *f = m_wizard->stepFrame(intStep);
    const Config &c = m_config;
    // A grid handed over by the owner keeps its columns, content and enabled state. One made here
    // starts empty and disabled, and the owner enables it when it has rows.
    if (c.grid) {
        m_grid = c.grid;
    } else {
        m_grid = WizardControls::grid(f, "flexMainPrezzo", int(c.gridWidths.size()), c.strGridFormat, c.gridRect.x(),
                      c.gridRect.y(), c.gridRect.width(), c.gridRect.height());
        for (int col = 0; col < c.gridWidths.size(); ++col)
            m_grid->setColWidth(col, c.gridWidths.at(col));
        fillWithColumn(m_grid, c.intDescriptionCol);
        mGridSetEmpty(m_grid);
        m_grid->setEnabled(false);
    }
    if (!c.strGridTitle.isEmpty())
        gridTitle(f, c.strGridTitle, m_grid->x(), m_grid->y() - 18);
    mInstallGridFocusColours(m_grid);

    // The line: "Prezzo:" price "," decimals "€", "Sconto:" discount ","
    // decimals "%", then the three buttons.
    int x = c.intRowX;
    // x runs along the line as each control is placed. From 10, the price is at 62, "€" at 202,
    // the discount at 274 and "%" at 344, which puts the first button at 364. Without a discount
    // that button moves left to 222.
    const int y = c.intRowY;
    label(f, QStringLiteral("Prezzo:"), x, y, 50);
    x += 52;
    m_fldPrice = amount(f, QStringLiteral("Prezzo"), 9, currentSession().intDecMoney, x, y, 90, 40,
                        AmountField::Sign::Signed);
    // The two box widths given to amount() above, 90 and 40, plus the gaps; a change to one width
    // must be made in both places.
    x += 90 + 8 + 40 + 2;
    label(f, QStringLiteral("€"), x, y, 12);
    x += 20;
    // Without a discount m_fldDiscount stays null, which is why the methods below test it before
    // use.
    if (c.blnDiscount) {
        label(f, QStringLiteral("Sconto:"), x, y, 50);
        x += 52;
        m_fldDiscount = amount(f, QStringLiteral("Sconto"), 2, 2, x, y, 30, 30);
        x += 30 + 8 + 30 + 2;
        label(f, QStringLiteral("%"), x, y, 12);
        x += 20;
    }
    m_cmdApply = button(f, "cmdPrezza", c.strPriceCaption, x, y, 120);
    m_cmdApply->setToolTip(QStringLiteral("Prezza l'articolo corrente"));
    m_cmdPrevious = button(f, c.previousName, c.strPreviousCaption, x + 124, y, 110);
    m_cmdPrevious->setToolTip(QStringLiteral("Prezza l'articolo corrente e passa al precedente"));
    m_cmdNext = button(f, c.nextName, c.strNextCaption, x + 238, y, 110);
    m_cmdNext->setToolTip(QStringLiteral("Prezza l'articolo corrente e passa al successivo"));
    connect(m_cmdApply, &QPushButton::clicked, this, [this] { cmdPrezza_Click(); });
    connect(m_cmdPrevious, &QPushButton::clicked, this, [this] { movePriceRow(-1); });
    connect(m_cmdNext, &QPushButton::clicked, this, [this] { movePriceRow(1); });

    // The decimals are reached from their whole part, never by Tab.
    for (AmountField *fld : {m_fldPrice, m_fldDiscount})
        if (fld)
            fld->txtDec()->setFocusPolicy(Qt::ClickFocus);

    // The focus holder of a row that takes no price.
    m_picFocus = new QWidget(f);
    // One pixel in size, it can take the focus without showing. ShowPriceRow uses it when the
    // price boxes are disabled and cannot hold the focus.
    m_picFocus->setObjectName(QStringLiteral("picFocus"));
    m_picFocus->setGeometry(0, 0, 1, 1);
    m_picFocus->setFocusPolicy(Qt::ClickFocus);

    // A row chosen in the grid is shown; what was typed for the row left is
    // dropped.
    connect(m_grid, &FlexGrid::rowColChange, this, [this] {
        // The flag skips changes made by selectCurrentRow and movePriceRow, which would otherwise
        // come back here. A disabled grid is skipped too, so changes made while it is being filled
        // or priced show nothing.
        if (!m_blnShowing && m_grid->isEnabled())
            ShowPriceRow(false);
    });
}

// Copies the control pointers into the owner's own variables; a null place is skipped. The
// discount's place receives null when the line has no discount.
void SalesPriceEditor::shareControls(const Places &at) const
{
    if (at.grid)
        *at.grid = m_grid;
    if (at.price)
        *at.price = m_fldPrice;
    if (at.discount)
        *at.discount = m_fldDiscount;
    if (at.apply)
        *at.apply = m_cmdApply;
    if (at.previous)
        *at.previous = m_cmdPrevious;
    if (at.next)
        *at.next = m_cmdNext;
    if (at.focusHolder)
        *at.focusHolder = m_picFocus;
}

void SalesPriceEditor::setBusyWidgets(const QList<QWidget *> &widgets)
{
    // Replaces the earlier list rather than adding to it. ApplyRowPrice disables these widgets
    // while a row is priced.
    m_busy.clear();
    for (QWidget *w : widgets)
        m_busy << w;
}

QList<QWidget *> SalesPriceEditor::tabStops() const
{
    QList<QWidget *> stops{m_grid, m_fldPrice->txtInt()};
    if (m_fldDiscount)
        stops << m_fldDiscount->txtInt();
    stops << m_cmdApply << m_cmdPrevious << m_cmdNext;
    return stops;
}

QWidget *SalesPriceEditor::firstField() const
{
    // Null tells the caller there is no field to enter, as when the current row takes no price.
    return m_fldPrice->txtInt()->isEnabled() ? m_fldPrice->txtInt() : nullptr;
}

bool SalesPriceEditor::blnShown() const
{
    return m_wizard->blnStepShown(m_intStep);
}

void SalesPriceEditor::showBoxes(const PriceRow *row)
{
    // There are three cases: no row gives zeros in the decimals, a priced row gives its own
    // values, and a row that takes no price gives zeros or, with blnUnpricedDecimalsEmpty, nothing
    // at all. In the first and last the boxes are also disabled.
    const bool blnPriced = row && row->blnPriced;
    const bool blnNoZeros = row && !blnPriced && m_config.blnUnpricedDecimalsEmpty;
    splitIntoBoxes(m_fldPrice, blnPriced ? row->price : QString(), blnNoZeros ? QString() : moneyZeros());
    if (m_fldDiscount)
        splitIntoBoxes(m_fldDiscount, blnPriced ? row->discount : QString(),
                       blnNoZeros ? QString() : QStringLiteral("00"));
    for (AmountField *fld : {m_fldPrice, m_fldDiscount}) {
        if (!fld)
            continue;
        fld->txtInt()->setEnabled(blnPriced);
        fld->txtDec()->setEnabled(blnPriced);
        fld->txtInt()->end(false);
    }
    m_cmdApply->setEnabled(blnPriced);
}

void SalesPriceEditor::setRowsHeld(bool blnRows)
{
    // Losing the rows clears the boxes, but gaining them fills nothing; ShowPriceRow has to follow
    // to show the current one.
    if (!blnRows)
        showBoxes(nullptr);
    m_cmdPrevious->setEnabled(blnRows);
    m_cmdNext->setEnabled(blnRows);
}

void SalesPriceEditor::selectCurrentRow(bool blnScroll)
{
    // The row is selected across every column, and stays highlighted while
    // the focus is in the boxes.
    m_blnShowing = true;
    // These calls move the grid's current cell, so they run between the two changes of the flag.
    mSelectGridRow(m_grid, blnScroll, 0);
    m_grid->setCol(0);
    m_grid->setColSel(m_grid->cols() - 1);
    m_grid->setRowSel(m_grid->row());
    m_blnShowing = false;
}

void SalesPriceEditor::ShowPriceRow(bool blnScroll)
{
    const int n = m_hooks.count();
    // Row 0 of the grid becomes -1 and counts as no row. With 3 rows, grid row 3 is the last valid
    // one, index 2. Outside that range the boxes are cleared and the owner is told -1.
    const int i = m_grid->row() - 1;
    if (n == 0 || i < 0 || i >= n) {
        showBoxes(nullptr);
        if (m_hooks.shown)
            m_hooks.shown(-1);
        return;
    }
    selectCurrentRow(blnScroll);
    const PriceRow r = m_hooks.row(i);
    showBoxes(&r);
    if (m_hooks.shown)
        m_hooks.shown(i);
    // The boxes are kept up to date on a hidden step as well, but the focus is left alone there,
    // so it is not taken from the step in view.
    if (!blnShown())
        return;
    if (r.blnPriced)
        m_fldPrice->txtInt()->setFocus(Qt::OtherFocusReason);
    else if (m_picFocus->isEnabled())
        m_picFocus->setFocus(Qt::OtherFocusReason);
}

bool SalesPriceEditor::ApplyRowPrice(bool blnQuiet)
{
    // Returns true when the entry was accepted, even if it equals the stored one and nothing is
    // written. With blnQuiet a faulty entry is refused without a message.
    const int i = m_grid->row() - 1;
    if (i < 0 || i >= m_hooks.count() || !m_hooks.row(i).blnPriced)
        return false;
    // The grids take no click while the row is priced.
    const bool blnGridEnabled = m_grid->isEnabled();
    // Disabled before processEvents, so that clicks already waiting in the queue are delivered to
    // widgets that ignore them and cannot change the row meanwhile.
    m_grid->setEnabled(false);
    for (QWidget *w : std::as_const(m_busy))
        if (w)
            w->setEnabled(false);
    QApplication::processEvents();
    // Every return below this point must call this first. The grid goes back to the state it had,
    // while the busy widgets are set enabled.
    const auto enableAgain = [this, blnGridEnabled] {
        m_grid->setEnabled(blnGridEnabled);
        for (QWidget *w : std::as_const(m_busy))
            if (w)
                w->setEnabled(true);
    };
    RowPriceEntry entry;
    {
        // The inner block ends the guard before a message can be shown, so the hourglass does not
        // stay over the message box.
        PointerGuard hourglass(Qt::WaitCursor);
        entry = readRowPrice({m_fldPrice->txtInt()->text(), m_fldPrice->txtDec()->text(),
                              m_fldDiscount ? m_fldDiscount->txtInt()->text() : QString(),
                              m_fldDiscount ? m_fldDiscount->txtDec()->text() : QString()},
                             currentSession().intDecMoney, m_config.zeroPrice);
    }
    // A leading "-" goes from a decimals box that was read.
    m_fldPrice->txtDec()->setText(entry.priceDecimalsBox);
    if (m_fldDiscount)
        m_fldDiscount->txtDec()->setText(entry.discountDecimalsBox);
    // A fault leaves the row and the totals untouched.
    if (!entry.ok()) {
        enableAgain();
        // The typed text stays in the boxes here, but movePriceRow then shows another row over it,
        // so a faulty entry is dropped when passing on.
        if (blnQuiet)
            return false;
        switch (entry.fault) {
        case RowPriceEntry::Fault::PriceEmpty:
            mintShowMessage(159, QStringLiteral("Prezzo"));
            m_fldPrice->txtInt()->setFocus();
            break;
        case RowPriceEntry::Fault::PriceNotNumber:
            mintShowMessage(126, QStringLiteral("Prezzo"));
            AmountField::mFocusAndSelect(m_fldPrice->boxOf(entry.faultyBox));
            break;
        case RowPriceEntry::Fault::DiscountNotNumber:
            mintShowMessage(126, QStringLiteral("Sconto"));
            AmountField::mFocusAndSelect(m_fldDiscount->boxOf(entry.faultyBox));
            break;
        case RowPriceEntry::Fault::None:
            break;
        }
        return false;
    }
    // Passing over a row (F6, F8) with its own price leaves the totals (and
    // a VAT split made on them) as they are; F12 prices it again.
    const PriceRow before = m_hooks.row(i);
    // Prices are compared without group points, so "1.234,50" and "1234,50" are equal; discounts
    // are compared as plain text. A row whose amount is still empty never counts as unchanged, so
    // its first pricing is always stored.
    const bool blnUnchanged = !before.amount.isEmpty()
                              && QString(entry.price).remove(u'.') == QString(before.price).remove(u'.')
                              && entry.discount == before.discount;
    if (!(blnQuiet && blnUnchanged)) {
        // The row is stored before the totals are asked for, as they have to include the new
        // price.
        m_hooks.store(i, entry.price, entry.discount);
        m_hooks.totals();
    }
    enableAgain();
    // A row left without a price is shown again (its discount dropped); a
    // priced one stays selected as the totals showed the rows again.
    if (entry.price.isEmpty())
        ShowPriceRow(true);
    else
        selectCurrentRow(false);
    return true;
}

void SalesPriceEditor::movePriceRow(int intDelta)
{
    // The result is ignored on purpose of the move: a row that takes no price, or a faulty entry,
    // does not hold the user on it.
    ApplyRowPrice(true);
    m_blnShowing = true;
    // The flag keeps the row change from reaching ShowPriceRow through the signal; the call below
    // does it once, with scrolling, which the signal's handler does not ask for.
    m_grid->setRow(RowEditState::wrappedRow(m_grid->row(), intDelta, m_hooks.count()));
    m_blnShowing = false;
    ShowPriceRow(true);
}

void SalesPriceEditor::cmdPrezza_Click()
{
    // Not quiet, so a fault is reported and an unchanged price is stored and totalled again.
    ApplyRowPrice(false);
    // Whatever the outcome, the price is typed again from its end.
    m_fldPrice->txtInt()->setFocus();
    m_fldPrice->txtInt()->end(false);
}
