/*
 * Builds the editor for a document's VAT lines inside a group box: a grid of lines, boxes for the
 * taxable and the VAT of one line, a VAT code picker and a row of totals. A line is typed in the
 * boxes, gets its VAT proposed by CalcLineVat, is checked and written to the grid by
 * cmdSalva_Click, and the totals are then summed again from the grid. The adding or editing state
 * and the current row belong to the GridLineEditor in m_lines, which calls back here to clear the
 * boxes or fill them from a row. The chosen VAT code lives in m_tag, and m_strLastTaxable holds
 * the taxable last used for a proposal. reset() sets the grid's columns, so it comes before lines
 * are added or loaded.
 */
#include "ui/vatlineeditor.h"

#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/lineeditorcontrols.h"
#include "ui/lookups.h"
#include "ui/wizardcontrols.h"

#include "core/amounts.h"
#include "core/pointer.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace LineEditorControls;
using WizardControls::label;

namespace {

const QString kVatFormat = QStringLiteral("^ |<AL. IVA |<Imponibile € |<AL. IVA % |<IVA € |<% Indetr.");
// One width for each column, in the order of VatCol. The rate has width 0: it is not for the user
// to see, but totals, copying and saving read it from the grid, so the column must stay.
const QList<int> kVatWidths{800, 0, 1800, 1800, 1800, 900};
// Columns of the VAT lines.
enum VatCol { vcNumber = 0, vcRate, vcTaxable, vcDescription, vcVat, vcShare };

const QString kAddCaption = QStringLiteral("      F12 - &Modifica");
const QString kEditCaption = QStringLiteral("       F12 - Annu&lla");

} // namespace

VatLineEditor::VatLineEditor(QGroupBox *f, const VatLineEditorConfig &config, QObject *parent)
    : QObject(parent), m_cfg(config)
{
    const QString strAddTip = QStringLiteral("Modifica ") + m_cfg.lineNoun;
    label(f, m_cfg.gridCaption, 10, 20, 140);
    m_grid = linesGrid(f, m_cfg.grid, 10, 42, 489, 191);
    // As many columns as VatCol, kVatFormat and kVatWidths have entries; a new column has to be
    // added in all four places.
    m_grid->setCols(6);
    cmdModifica = button(f, m_cfg.modify, kAddCaption, strAddTip, 510, 42);
    cmdCancella = button(f, m_cfg.remove, QStringLiteral("      F10 - &Rimuovi"),
                         QStringLiteral("Rimuovi ") + m_cfg.lineNoun, 510, 70);
    cmdPrecedente = button(f, m_cfg.previous, QStringLiteral("       F6 - &Precedente"),
                           QStringLiteral("Salva ") + m_cfg.lineNoun + QStringLiteral(" e passa alla precedente"), 510,
                           98);
    cmdSuccessiva = button(f, m_cfg.next, QStringLiteral("       F8 - Succe&ssivo"),
                           QStringLiteral("Salva ") + m_cfg.lineNoun + QStringLiteral(" e passa alla successivo"), 510,
                           126);
    m_lblModifica = label(f, m_cfg.modeCaption, 510, 160, 170, m_cfg.modeLabel);
    QFont bold = m_lblModifica->font();
    bold.setBold(true);
    m_lblModifica->setFont(bold);

    label(f, QStringLiteral("Imponibile"), 34, 244, 120);
    m_fldImponibile = AmountField::create(f, QStringLiteral("Imponibile"), 9, 2, AmountField::Sign::Signed);
    m_fldImponibile->txtInt()->setGeometry(34, 266, 90, 21);
    m_fldImponibile->lblComma()->setGeometry(126, 266, 6, 21);
    m_fldImponibile->txtDec()->setGeometry(134, 266, 26, 21);
    label(f, QStringLiteral("€"), 164, 266, 12);
    label(f, QStringLiteral("AL. IVA  %"), 190, 244, 120);
    lblAlIva = label(f, QString(), 190, 266, 170, "lblAlIva");
    lblAlIva->setFrameShape(QFrame::Panel);
    lblAlIva->setFrameShadow(QFrame::Sunken);
    cmdAlIva = findButton(f, "cmdAlIva", 364, 266);
    cmdAlIva->setToolTip(QStringLiteral("Seleziona Aliquota Iva"));
    mSetTabStop(cmdAlIva, true);
    label(f, QStringLiteral("IVA"), 400, 244, 60);
    m_fldIva = AmountField::create(f, QStringLiteral("Iva"), 9, 2, AmountField::Sign::Signed);
    m_fldIva->txtInt()->setGeometry(400, 266, 90, 21);
    m_fldIva->lblComma()->setGeometry(492, 266, 6, 21);
    m_fldIva->txtDec()->setGeometry(500, 266, 26, 21);
    label(f, QStringLiteral("€"), 530, 266, 12);
    cmdSalva = button(f, m_cfg.save, QStringLiteral("       INS - &Salva"), QStringLiteral("Salva ") + m_cfg.lineNoun,
                      560, 264);
    // Both pictures take the same spot, so they are meant to be seen one at a time; m_lines
    // receives them below.
    auto *picModifica1 = marker(f, m_cfg.markerAdd, QStyle::SP_FileIcon, 10, 268);
    auto *picModifica2 = marker(f, m_cfg.markerEdit, QStyle::SP_FileDialogContentsView, 10, 268);

    // Builds one row of the totals and returns the label of the amount, which the caller keeps to
    // write into; the caption and the currency sign need no further access.
    const auto total = [f](const QString &strCaption, int y, const char *name) {
        label(f, strCaption, 300, y, 140);
        QLabel *l = label(f, QString(), 440, y, 110, name);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label(f, QStringLiteral("€"), 554, y, 12);
        return l;
    };
    lblTotImponibile = total(QStringLiteral("Totale Imponibile:"), 310, "lblTotImponibile");
    lblTotFCI = total(QStringLiteral("Fuori campo iva:"), 334, "lblTotFCI");
    lblTotIva = total(QStringLiteral("Totale Iva:"), 358, "lblTotIva");
    m_lblDeclared = total(m_cfg.declaredCaption, 382, m_cfg.declaredTotal);
    // Has no caption of its own: it stands on the row of the declared total, so that the two can
    // be compared.
    m_lblComputed = label(f, QString(), 580, 382, 110, m_cfg.computedTotal);
    m_lblComputed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_picFocus = makeFocusHolder(f, m_cfg.focusHolder);

    // Comes after all the controls it is given have been created. The callbacks set below capture
    // this editor, so m_lines must not outlive it.
    m_lines = new GridLineEditor({m_grid, cmdSalva, cmdModifica, cmdCancella, cmdPrecedente, cmdSuccessiva,
                                  picModifica1, picModifica2},
                                 {kAddCaption, strAddTip, kEditCaption, QStringLiteral("Annulla modifica registrazione")},
                                 this);
    m_lines->setFirstField(m_fldImponibile->txtInt());
    m_lines->setClearEditor([this] { clearEditor(); });
    m_lines->setCopyRow([this](int r) { copyRow(r); });
    m_lines->setModeShown([this](bool blnEditing) { m_lblModifica->setVisible(blnEditing); });

    // Only these three buttons are connected here; modify, previous and next are just handed to
    // m_lines.
    connect(cmdSalva, &QPushButton::clicked, this, &VatLineEditor::cmdSalva_Click);
    connect(cmdCancella, &QPushButton::clicked, this, &VatLineEditor::cmdCancella_Click);
    connect(cmdAlIva, &QPushButton::clicked, this, &VatLineEditor::cmdAlIva_Click);
    // Leaving a taxable box proposes the VAT of a changed taxable; leaving
    // is never refused.
    for (QLineEdit *b : {m_fldImponibile->txtInt(), m_fldImponibile->txtDec()})
        mSetLeaveCheck(b, [this] {
            // Neither forced nor moving the focus to a missing entry: the user may be on the way
            // to any other control. An empty result leaves the VAT box as it is, so a VAT
            // corrected by hand survives when the taxable has not changed.
            const QString strVat = CalcLineVat(false, false);
            if (!strVat.isEmpty())
                writeVat(strVat);
            return true;
        });
    m_lblModifica->hide();
}

QWidget *VatLineEditor::firstField() const { return m_fldImponibile->txtInt(); }

// The decimals boxes are left out of this list; only the whole-number box of each amount is in it.
QList<QWidget *> VatLineEditor::tabOrder() const
{
    return {m_grid,      m_fldImponibile->txtInt(), cmdAlIva,         m_fldIva->txtInt(), cmdSalva,
            cmdModifica,   cmdCancella,            cmdPrecedente, cmdSuccessiva};
}

bool VatLineEditor::blnGridEmpty() const { return mblnGridIsEmpty(m_grid); }

// Clears the declared total too, so an owner that shows one calls setDeclaredTotal after this, not
// before.
void VatLineEditor::reset()
{
    m_lines->resetGrid(kVatFormat, kVatWidths);
    clearEditor();
    for (QLabel *l : {lblTotImponibile, lblTotFCI, lblTotIva, m_lblDeclared, m_lblComputed})
        l->clear();
}

// The labels themselves hold the totals: the getters return the text exactly as shown, and an
// empty string after reset().
void VatLineEditor::setDeclaredTotal(const QString &strShown) { m_lblDeclared->setText(strShown); }
QString VatLineEditor::declaredTotal() const { return m_lblDeclared->text(); }
QString VatLineEditor::computedTotal() const { return m_lblComputed->text(); }
QString VatLineEditor::taxableTotal() const { return lblTotImponibile->text(); }
QString VatLineEditor::outOfScopeTotal() const { return lblTotFCI->text(); }
QString VatLineEditor::vatTotal() const { return lblTotIva->text(); }

void VatLineEditor::clearEditor()
{
    m_fldImponibile->txtInt()->clear();
    m_fldImponibile->txtDec()->setText(QStringLiteral("00"));
    // Forgotten together with the boxes, so that the next line's taxable is not compared with that
    // of the line before.
    m_strLastTaxable.clear();
    setVatCode(VatCodeTag());
    m_fldIva->txtInt()->clear();
    m_fldIva->txtDec()->setText(QStringLiteral("00"));
}

// m_tag is what calculating and saving read; the label is for display only, so a description cut
// short on screen still reaches the grid whole.
void VatLineEditor::setVatCode(const VatCodeTag &tag)
{
    m_tag = tag;
    const QString &d = tag.description;
    // Whole while the box holds it, else cut where the box ends; the
    // tooltip holds it whole.
    const QFontMetrics fm(lblAlIva->font());
    // The width left for text, following QLabel's own rule: a negative indent means half the width
    // of an "x" when the label has a frame, else nothing. With a contents width of 168, no margin
    // and an "x" of 7 pixels, 168 - 3 leaves 165.
    int intRoom = lblAlIva->contentsRect().width() - 2 * lblAlIva->margin();
    intRoom -= lblAlIva->indent() >= 0 ? lblAlIva->indent()
                                        : (lblAlIva->frameWidth() > 0 ? fm.horizontalAdvance(QLatin1Char('x')) / 2 : 0);
    lblAlIva->setText(fm.elidedText(d, Qt::ElideRight, intRoom));
    lblAlIva->setToolTip(d);
}

void VatLineEditor::copyRow(int r)
{
    const QString strTaxable = m_grid->textMatrix(r, vcTaxable);
    showAmount(m_fldImponibile, strTaxable);
    // Kept without the thousands dots, "1.234,50" as "1234,50", for the comparison in CalcLineVat:
    // a row opened for editing and left untouched should keep its stored VAT.
    m_strLastTaxable = QString(strTaxable).remove(QLatin1Char('.'));
    setVatCode({true, m_grid->textMatrix(r, vcDescription), m_grid->textMatrix(r, vcRate),
                m_grid->textMatrix(r, vcShare)});
    showAmount(m_fldIva, m_grid->textMatrix(r, vcVat));
}

// Returns the VAT to propose, or an empty string when there is none; writing it is left to the
// caller. blnForce asks for a calculation even if the taxable is unchanged. blnMoveFocus decides
// only whether a missing taxable or VAT code takes the focus: a taxable that is not a number warns
// and takes it in either case.
QString VatLineEditor::CalcLineVat(bool blnForce, bool blnMoveFocus)
{
    HourglassScope hourglass;
    QLineEdit *txtInt = m_fldImponibile->txtInt();
    const LineVat r = lineVat(txtInt->text(), m_fldImponibile->txtDec()->text(), m_tag.blnSet, m_tag.rate,
                              m_strLastTaxable, blnForce);
    // Done before the outcome is looked at, so the decimals box is brought up to date on the
    // failing paths as well.
    setBoxText(m_fldImponibile->txtDec(), r.decimalsBox);
    switch (r.outcome) {
    case LineVat::Outcome::NotNumber:
        warn(161, QStringLiteral("Imponibile"));
        AmountField::mFocusAndSelect(faultBox(m_fldImponibile, r.faultyBox));
        return {};
    case LineVat::Outcome::NoTaxable:
        if (blnMoveFocus)
            focusIfEnabled(txtInt);
        return {};
    case LineVat::Outcome::NoVatCode:
        if (blnMoveFocus)
            focusIfEnabled(cmdAlIva);
        return {};
    case LineVat::Outcome::Unchanged:
        return {};
    case LineVat::Outcome::Computed:
        break;
    }
    // Remembered only after a calculation, so an attempt that stopped for want of a VAT code does
    // not make the same taxable count as unchanged later.
    m_strLastTaxable = r.taxable;
    return r.vat;
}

void VatLineEditor::writeVat(const QString &strVat) { writeAmount(m_fldIva, strVat); }

void VatLineEditor::insertKey()
{
    // click() would ignore a disabled button by itself; the test comes first so that the
    // calculation, with its warnings and focus moves, does not run either.
    if (!cmdSalva->isEnabled())
        return;
    // The key can be pressed with the cursor still in a taxable box, whose leave check has not
    // run, so the proposal is made here before saving.
    const QString strVat = CalcLineVat(false, true);
    if (!strVat.isEmpty())
        writeVat(strVat);
    cmdSalva->click();
}

void VatLineEditor::cmdAlIva_Click()
{
    // Paired with giveGridBackLater at the end; every path through the method has to reach it, so
    // don't return early in between.
    m_lines->takeGrid();
    QString strCodice, strDescrizione;
    // Without a search function the result is 0, which acts like a search that chose nothing: only
    // -1 goes on to read the code.
    const int intResult = m_cfg.searchVatCode ? m_cfg.searchVatCode(strCodice, strDescrizione) : 0;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (intResult == -1) {
        const DbRows row = mvntGetCodiceIva(strCodice);
        if (row.isArray() && row.rowCount() > 0) {
            QString strShare = row.text(4, 0);
            if (strShare == u"0")
                strShare.clear();
            const QString strDes = mstrCapitalize(row.text(1, 0)).trimmed();
            // A non-zero column 3 overrides the code's own rate and share with "0" and nothing.
            // The rate "0" is also what proposeFirstLine takes as out of scope.
            if (row.at(3, 0).toInt() != 0)
                setVatCode({true, strDes, QStringLiteral("0"), QString()});
            else
                setVatCode({true, strDes, row.text(2, 0), strShare});
            // Forced, because the rate may have changed while the taxable stayed the same.
            const QString strVat = CalcLineVat(true, true);
            if (!strVat.isEmpty())
                writeVat(strVat);
        }
    }
    m_lines->giveGridBackLater();
}

void VatLineEditor::cmdSalva_Click()
{
    const bool blnAdding = !m_lines->blnEditing();
    // Row 0 holds the headings, so a grid of four rows has 3 lines.
    const int intLines = blnGridEmpty() ? 0 : m_grid->rows() - 1;
    const VatLineEntry e = readVatLine(m_fldImponibile->txtInt()->text(), m_fldImponibile->txtDec()->text(),
                                       m_tag.blnSet, m_tag.rate, m_fldIva->txtInt()->text(),
                                       m_fldIva->txtDec()->text(), blnAdding, intLines);
    // Both decimals boxes are rewritten before the fault is examined, so the user sees them so
    // even when the line is refused.
    setBoxText(m_fldImponibile->txtDec(), e.taxableDecimalsBox);
    setBoxText(m_fldIva->txtDec(), e.vatDecimalsBox);
    using F = VatLineEntry::Fault;
    switch (e.fault) {
    case F::None:
        break;
    case F::TaxableNotNumber:
        warn(161, QStringLiteral("Imponibile"));
        AmountField::mFocusAndSelect(faultBox(m_fldImponibile, e.faultyBox));
        return;
    case F::TaxableEmpty:
        warn(159, QStringLiteral("Imponibile"));
        focusIfEnabled(m_fldImponibile->txtInt());
        return;
    case F::NoVatCode:
        warn(159, QStringLiteral("AL. IVA  %"));
        focusIfEnabled(cmdAlIva);
        return;
    case F::VatNotNumber:
        warn(161, QStringLiteral("IVA"));
        AmountField::mFocusAndSelect(faultBox(m_fldIva, e.faultyBox));
        return;
    case F::VatEmpty:
        warn(159, QStringLiteral("IVA"));
        focusIfEnabled(m_fldIva->txtInt());
        return;
    case F::TooManyLines:
        warn(275);
        return;
    }
    // A blank share stays blank instead of being formatted as an amount.
    const QString strShare = m_tag.share.trimmed().isEmpty() ? QString() : mstrFormatAmount(m_tag.share);
    // Follows VatCol from vcRate on; the line number is not among the cells, which is why
    // rewriteCurrent is told to start at vcRate.
    const QStringList cells{e.rate, e.taxable, m_tag.description, e.vat, strShare};
    if (blnAdding) {
        m_lines->appendLine(cells);
        m_lines->HighlightLine(true);
    } else {
        m_lines->rewriteCurrent(cells, vcRate);
    }
    m_lines->setLineButtonsEnabled(true);
    // Reads the grid, so it must come after the line has been written there.
    CalcVatTotals();
    m_lines->SetLineAddMode();
}

void VatLineEditor::cmdCancella_Click()
{
    m_lines->removeCurrent();
    CalcVatTotals();
}

void VatLineEditor::CalcVatTotals()
{
    HourglassScope hourglass;
    // Disabled while pending events are handled, then enabled again at the end only if lines
    // remain: removing the last line leaves the grid disabled.
    m_grid->setEnabled(false);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QList<VatGridRow> rows;
    for (int r = 1; r < m_grid->rows(); ++r)
        rows.append({m_grid->textMatrix(r, vcRate), m_grid->textMatrix(r, vcTaxable),
                     m_grid->textMatrix(r, vcVat)});
    const VatTotals t = vatTotals(rows);
    lblTotImponibile->setText(t.taxable);
    lblTotFCI->setText(t.outOfScope);
    lblTotIva->setText(t.vat);
    m_lblComputed->setText(t.computedTotal);
    m_grid->setEnabled(!blnGridEmpty());
}

// Does nothing once the grid has a line or when no code is set, so it can't overwrite the user's
// work. The line goes through cmdSalva_Click and so meets the same checks and updates the totals
// like a typed one.
void VatLineEditor::proposeFirstLine(const QString &strTotal, const VatCodeTag &code)
{
    if (!blnGridEmpty() || !code.blnSet)
        return;
    const bool blnOutOfScope = code.rate == u"0";
    const ProposedVatLine p = proposeFirstVatLine(strTotal, code.rate, blnOutOfScope);
    writeAmount(m_fldImponibile, p.taxable);
    writeAmount(m_fldIva, p.vat);
    setVatCode(code);
    cmdSalva_Click();
}


QList<VatLine> VatLineEditor::readLines() const
{
    QList<VatLine> out;
    // Tested apart from the loop, so that an empty grid gives no lines whatever rows it still has.
    if (blnGridEmpty())
        return out;
    for (int r = 1; r < m_grid->rows(); ++r)
        out << VatLine{m_grid->textMatrix(r, vcTaxable), m_grid->textMatrix(r, vcRate),
                       m_grid->textMatrix(r, vcDescription), m_grid->textMatrix(r, vcVat),
                       m_grid->textMatrix(r, vcShare)};
    return out;
}

// Adds to what the grid holds, so reset() comes first when only these lines are wanted. The totals
// are shown as passed in, not summed from the lines, and the declared total is left alone.
void VatLineEditor::loadLines(const VatLine (&lines)[3], const QString &strTaxable, const QString &strOutOfScope,
                              const QString &strVat, const QString &strComputed)
{
    for (int k = 0; k < 3; ++k) {
        const VatLine &s = lines[k];
        // The first line is added even without a rate; the second and third count as unused when
        // theirs is empty.
        if (k > 0 && s.rate.isEmpty())
            continue;
        m_lines->appendLine({s.rate, s.taxable, s.description, s.vat, s.share});
        m_grid->setTextMatrix(m_grid->rows() - 1, vcNumber, QString::number(k + 1));
    }
    m_lines->setLineButtonsEnabled(true);
    m_lines->HighlightLine(true);
    lblTotImponibile->setText(strTaxable);
    lblTotFCI->setText(strOutOfScope);
    lblTotIva->setText(strVat);
    m_lblComputed->setText(strComputed);
}
