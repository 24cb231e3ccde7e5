/*
 * Builds the VAT code window and turns its boxes into the columns of one record. The tick chkFCIva
 * governs the other boxes: its handler rewrites the description and the amounts, also when
 * formReset or formShowRecord changes the tick, so those two set their own texts after it. On a
 * save formCheck has to come first: it works out the rate, the share and the flag and keeps them
 * in members, from which formRecord and formGridCells then read.
 */
#include "masters/frmanacodiciiva.h"

#include "masters/data/codetables.h"
#include "masters/data/vatcoderules.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kDescLength = 50;
// The limit of the description while the tick is set; without the tick kDescLength holds.
constexpr int kDescLengthOutOfScope = 28;
const QString kOutOfScope = QStringLiteral("F.C.");

EntrySpec vatSpec()
{
    EntrySpec s;
    s.name = "frmAnaCodiciIva";
    s.enmStyle = EntryStyle::Small;
    s.strNewCaption = QStringLiteral("Nuovo codice iva");
    s.strModifyCaption = QStringLiteral("Modifica codice iva");
    s.table = vatCodesTable();
    s.strCountSubject = QStringLiteral("codici iva");
    s.intCodeLength = 10;
    s.intDescLength = kDescLength;
    s.intNotFoundMessage = 150;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.intIdentityMessage = 0;
    s.blnCapitaliseGridDescription = false;
    // A record that cannot be read still opens the window, its boxes as
    // designed (the small style); one deleted while the window is open is
    // reported by the save (150).
    return s;
}

} // namespace

void frmAnaCodiciIva::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                            const QString &strCodice)
{
    frmAnaCodiciIva frm(enumActionForm, objFlex, objStbPanelRows, strCodice);
    frm.runEntry();
}

frmAnaCodiciIva::frmAnaCodiciIva(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                 const QString &strCodice)
    : EntryWindow(vatSpec(), enumActionForm, objFlex, objStbPanelRows, strCodice)
{
    setFixedClientTwips(8130, 3540);

    auto *fraMain = new QGroupBox(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    mPlaceTwips(fraMain, 120, 60, 7890, 2415);
    fraMain->lower();

    mpCaption(this, QStringLiteral("Codice:"), 360, 300, 1200);
    mPlaceTwips(txtCodice, 1680, 300, 1500, 315);
    mPlaceTwips(cmdProponiCodice, 3240, 300, 405, 315);
    mSetTabStop(cmdProponiCodice, false);   // F4 does its work from the code box
    mpCaption(this, QStringLiteral("Descrizione:"), 360, 720, 1200);
    mPlaceTwips(txtDescrizione, 1680, 720, 6120, 315);

    mpCaption(this, QStringLiteral("Percentuale:"), 360, 1140, 1200);
    // Two whole digits and two decimals, so at most 99,99; the share below takes three whole
    // digits, so that 100,00 can be typed.
    m_rate = AmountField::create(this, QStringLiteral("Percentuale"), 2, 2, AmountField::Sign::Plain,
                                 AmountField::FocusCaret::Keep);
    mPlaceTwips(m_rate->txtInt(), 1680, 1140, 450, 315);
    mPlaceTwips(m_rate->lblComma(), 2175, 1185, 90, 255);
    mPlaceTwips(m_rate->txtDec(), 2280, 1140, 450, 315);
    mpCaption(this, QStringLiteral("%"), 2790, 1140, 200);

    mpCaption(this, QStringLiteral("Indetraibile:"), 360, 1560, 1200);
    m_share = AmountField::create(this, QStringLiteral("Indetraibile"), 3, 2, AmountField::Sign::Plain,
                                  AmountField::FocusCaret::Keep);
    mPlaceTwips(m_share->txtInt(), 1680, 1560, 525, 315);
    mPlaceTwips(m_share->lblComma(), 2250, 1605, 90, 255);
    mPlaceTwips(m_share->txtDec(), 2355, 1560, 450, 315);
    mpCaption(this, QStringLiteral("%"), 2865, 1560, 200);

    mpCaption(this, QStringLiteral("F.C. Iva:"), 360, 1980, 1200);
    chkFCIva = new QCheckBox(this);
    chkFCIva->setObjectName(QStringLiteral("chkFCIva"));
    mPlaceTwips(chkFCIva, 1680, 2010, 300, 255);

    mPlaceTwips(lblAction, 120, 2640, 4000, 285);
    mPlaceTwips(lblProponiCodice, 120, 3060, 2000, 255);
    mPlaceTwips(cmdNuovo, 4140, 2985, 1215, 375);
    mPlaceTwips(cmdSalva, 5460, 2985, 1215, 375);
    mPlaceTwips(cmdChiudi, 6780, 2985, 1215, 375);

    m_rate->txtDec()->setText(QStringLiteral("00"));
    m_share->txtDec()->setText(QStringLiteral("00"));

    mSetTabOrder({txtCodice, txtDescrizione, m_rate->txtInt(), m_rate->txtDec(), m_share->txtInt(),
                  m_share->txtDec(), chkFCIva, cmdNuovo, cmdSalva, cmdChiudi});

    // The signal toggled also comes when code changes the tick, not only on a click. It is
    // connected last, when the boxes that the handler uses exist.
    connect(chkFCIva, &QCheckBox::toggled, this, &frmAnaCodiciIva::chkFCIva_Click);
}

// Ticking puts in the fixed description with its shorter limit and brings the amounts back to an
// empty whole part and "00". Unticking empties the description and restores the long limit; the
// amounts stay blank and can be typed again.
void frmAnaCodiciIva::chkFCIva_Click(bool blnTicked)
{
    if (blnTicked) {
        txtDescrizione->setText(kOutOfScope);
        mSetCharLimit(txtDescrizione, kDescLengthOutOfScope);
        m_rate->txtInt()->clear();
        m_rate->txtDec()->setText(QStringLiteral("00"));
        m_share->txtInt()->clear();
        m_share->txtDec()->setText(QStringLiteral("00"));
    } else {
        txtDescrizione->clear();
        mSetCharLimit(txtDescrizione, kDescLength);
    }
    for (QLineEdit *box : {m_rate->txtInt(), m_rate->txtDec(), m_share->txtInt(), m_share->txtDec()})
        box->setEnabled(!blnTicked);
    // The description has just been emptied, so the typing goes on there.
    if (!blnTicked)
        txtDescrizione->setFocus(Qt::OtherFocusReason);
}

// If the code before was ticked, removing the tick runs the handler, which enables the four amount
// boxes again. If it was not ticked no signal comes, so the limit and the decimals are set here in
// both cases.
void frmAnaCodiciIva::formReset()
{
    // Every text box is empty here; the new code starts without the rate and
    // the share of the code saved before it.
    chkFCIva->setChecked(false);
    mSetCharLimit(txtDescrizione, kDescLength);
    m_rate->txtDec()->setText(QStringLiteral("00"));
    m_share->txtDec()->setText(QStringLiteral("00"));
}

// The columns of the row are 1 code, 2 description, 3 rate, 4 out of scope, 5 share. For a code
// out of scope the rate and the share of the row are not shown.
void frmAnaCodiciIva::formShowRecord(const DbRows &row)
{
    txtCodice->setText(row.text(1, 0));
    if (row.number(4, 0) != 0) {
        chkFCIva->setChecked(true);
    } else {
        chkFCIva->setChecked(false);
        mSetCharLimit(txtDescrizione, kDescLength);
        m_rate->mShowValue(row.text(3, 0));
        // With no stored share the boxes keep what they hold, instead of being given an empty
        // value to show.
        const QString strShare = row.text(5, 0);
        if (!strShare.isEmpty())
            m_share->mShowValue(strShare);
    }
    // This must come after the tick: its handler overwrites the description with "F.C." or empties
    // it.
    txtDescrizione->setText(row.text(2, 0));
}

// Returns False in every case, so that formCheck can hand the refusal on in one statement. Any
// fault other than Whole leads to the decimals box.
bool frmAnaCodiciIva::refuseAmount(AmountField *field, const QString &strName, TypedAmount::Fault box)
{
    mintShowMessage(126, strName);
    AmountField::mFocusAndSelect(box == TypedAmount::Fault::Whole ? field->txtInt() : field->txtDec());
    return false;
}

bool frmAnaCodiciIva::formCheck()
{
    const VatCodeValues v = readVatCode({chkFCIva->isChecked(), m_rate->txtInt()->text(), m_rate->txtDec()->text(),
                                         m_share->txtInt()->text(), m_share->txtDec()->text()});
    // The box is brought in line with the value read before the faults are looked at, so it shows
    // "0" even when the save is then refused.
    if (v.blnShareWholeReset)
        m_share->txtInt()->setText(QStringLiteral("0"));
    switch (v.fault) {
    case VatCodeValues::Fault::RateNotNumber:
        return refuseAmount(m_rate, QStringLiteral("Percentuale"), v.faultyBox);
    case VatCodeValues::Fault::RateZero:
        return refuse(212, m_rate->txtInt());
    case VatCodeValues::Fault::ShareNotNumber:
        return refuseAmount(m_share, QStringLiteral("Indetraibile"), v.faultyBox);
    case VatCodeValues::Fault::None:
        break;
    }
    // Only a check without fault gets here; a refused one leaves the three members as they were.
    m_strPercentuale = v.strRate;
    m_strIndetraibile = v.strShare;
    m_intFuoriCampo = v.intOutOfScope;
    return true;
}

// These are the columns beyond code and description. The values are those of the last successful
// formCheck, not a new reading of the boxes.
QList<EntryColumn> frmAnaCodiciIva::formRecord()
{
    return {{QStringLiteral("A_IvaPercentuale"), m_strPercentuale},
            {QStringLiteral("B_IvaFuoriCampo"), m_intFuoriCampo},
            {QStringLiteral("A_IvaIndetraibile"), m_strIndetraibile}};
}

// The share and the flag have no cell in the list; the rate appears there exactly as it is saved.
QStringList frmAnaCodiciIva::formGridCells(const QString &strId, const QString &strCode, const QString &strDesc)
{
    return {strId, strCode, strDesc, m_strPercentuale};
}
