/*
 * Runs a small modal dialog with two exclusive ways of adding due days and hands the choice back
 * as a kind and a value, both strings. The static entry builds the window with the term's
 * instalment count, runs it and copies the two result members out only when the run returns -1.
 * Both radio buttons lead to one handler, which enables the input of the chosen way and resets and
 * disables the other. OK fills the result members just before it confirms, so a refused OK leaves
 * them untouched and the dialog open.
 */
#include "masters/frmanapagamentoaddscadenze.h"

#include "core/messages.h"
#include "masters/data/paymentschedule.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The captions of the period kinds, in list order, and the warning shown
// when the term has more instalments than a kind allows; by period value.
struct DuePeriodText
{
    // Serves three uses: the item data of the combo box, the key looked up on OK, and, turned into
    // text, the value returned for a series.
    int intValue;
    const char *caption;
    const char *warning;
};

// Each maximum named in the warnings spans the same 180 months: 180 x 1, 90 x 2, 60 x 3, 45 x 4,
// 30 x 6 and 15 x 12. The figures here are only text, the test itself is seriesAllowed, so a
// changed limit has to be changed in both places.
const DuePeriodText kPeriodTexts[] = {
    {1, "Mensile", "Con il tipo di scadenza mensile è possibile inserire al massimo 180 scadenze"},
    {2, "Bimestrale", "Con il tipo di scadenza bimestrale è possibile inserire al massimo 90 scadenze"},
    {3, "Trimestrale", "Con il tipo di scadenza trimestrale è possibile inserire al massimo 60 scadenze"},
    {4, "Quadrimestrale", "Con il tipo di scadenza quadrimestrale è possibile inserire al massimo 45 scadenze"},
    {5, "Semestrale", "Con il tipo di scadenza semestrale è possibile inserire al massimo 30 scadenze"},
    {6, "Annuale", "Con il tipo di scadenza annuale è possibile inserire al massimo 15 scadenze"},
};

} // namespace

int frmAnaPagamentoAddScadenze::RunMe(int intNumScadenze, QString &strTipoAggiunta, QString &strValore)
{
    frmAnaPagamentoAddScadenze frm(intNumScadenze);
    const int result = frm.runModal();
    // Any result other than -1 empties both strings, so a value the caller had in them before the
    // call does not survive a cancelled dialog.
    strTipoAggiunta = result == -1 ? frm.m_strTipo : QString();
    strValore = result == -1 ? frm.m_strValore : QString();
    return result;
}

frmAnaPagamentoAddScadenze::frmAnaPagamentoAddScadenze(int intNumScadenze)
    : m_intNumScadenze(intNumScadenze)
{
    setObjectName(QStringLiteral("frmAnaPagamentoAddScadenze"));
    setWindowTitle(QStringLiteral("Aggiungi Scadenze"));
    setFixedClientTwips(4455, 2310);

    optAddScadenza0 = new QRadioButton(QStringLiteral("Aggiungi scadenza si&ngola"), this);
    optAddScadenza0->setObjectName(QStringLiteral("optAddScadenza_0"));
    mPlaceTwips(optAddScadenza0, 120, 120, 4200, 285);
    auto *lblGiorni = new QLabel(QStringLiteral("Giorni:"), this);
    lblGiorni->setObjectName(QStringLiteral("lblGiorni"));
    mPlaceTwips(lblGiorni, 480, 510, 900, 255);
    txtGiorni = new QLineEdit(this);
    txtGiorni->setObjectName(QStringLiteral("txtGiorni"));
    // Four characters at most, so 9999 is the largest number of days that can be typed.
    txtGiorni->setMaxLength(4);
    AmountField::mSetDigitsOnly(txtGiorni);
    mPlaceTwips(txtGiorni, 1440, 465, 735, 315);

    optAddScadenza1 = new QRadioButton(QStringLiteral("Aggiungi scadenze per ti&po"), this);
    optAddScadenza1->setObjectName(QStringLiteral("optAddScadenza_1"));
    mPlaceTwips(optAddScadenza1, 120, 930, 4200, 285);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    mPlaceTwips(cmbTipo, 480, 1275, 2400, 315);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1740, 1800, 1215, 375);
    cmdChiudi = new QPushButton(QStringLiteral("Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    // Without auto-default this button does not become the one Enter presses when it gets the
    // focus; that stays with OK.
    cmdChiudi->setAutoDefault(false);
    mPlaceTwips(cmdChiudi, 3105, 1800, 1215, 375);
    setDefaultButton(cmdOK);
    setCancelButton(cmdChiudi);

    mSetTabOrder({optAddScadenza0, txtGiorni, optAddScadenza1, cmbTipo, cmdOK, cmdChiudi});

    // The clicked signal comes from the user's action and not from setChecked, so the setChecked
    // calls inside the handler do not lead back into it.
    connect(optAddScadenza0, &QRadioButton::clicked, this, [this] { optAddScadenza_Click(0); });
    connect(optAddScadenza1, &QRadioButton::clicked, this, [this] { optAddScadenza_Click(1); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAnaPagamentoAddScadenze::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &ModalDialog::mCancel);
}

void frmAnaPagamentoAddScadenze::formLoad()
{
    // The period value travels with each caption as item data, so OK does not depend on the
    // position of a row in the list.
    for (const DuePeriodText &k : kPeriodTexts)
        cmbTipo->addItem(QString::fromUtf8(k.caption), k.intValue);
    cmbTipo->setCurrentIndex(0);
    mMarkLoaded();
    // setChecked does not emit clicked, so the handler is called by hand; without that call both
    // inputs would start enabled.
    optAddScadenza0->setChecked(true);
    optAddScadenza_Click(0);
}

// The days box fits the option that formLoad selects; the combo box is disabled at that point and
// could not take the focus.
QWidget *frmAnaPagamentoAddScadenze::firstField() { return txtGiorni; }

// Makes one input live and resets the other, so changing the option loses what was entered: the
// period goes back to "Mensile", or the typed days are cleared. The focus moves only when the
// window's tag is empty, while the enabling happens in both cases. Each branch enables its input
// before focusing it, because Qt ignores setFocus on a disabled widget.
void frmAnaPagamentoAddScadenze::optAddScadenza_Click(int intIndex)
{
    const bool blnOnScreen = tag().isEmpty();
    if (intIndex == 0) {
        optAddScadenza1->setChecked(false);
        txtGiorni->setEnabled(true);
        cmbTipo->setCurrentIndex(0);
        cmbTipo->setEnabled(false);
        if (blnOnScreen)
            txtGiorni->setFocus(Qt::OtherFocusReason);
    } else {
        optAddScadenza0->setChecked(false);
        txtGiorni->clear();
        txtGiorni->setEnabled(false);
        cmbTipo->setEnabled(true);
        if (blnOnScreen)
            cmbTipo->setFocus(Qt::OtherFocusReason);
    }
}

void frmAnaPagamentoAddScadenze::cmdOK_Click()
{
    if (optAddScadenza0->isChecked()) {
        const QString strGiorni = txtGiorni->text().trimmed();
        // Only an empty box is refused here. A zero passes, and the text goes back as typed apart
        // from outer blanks: "030" stays "030", and "30" returns as "S" with "30".
        if (strGiorni.isEmpty()) {
            mintShowMessage(159, QStringLiteral("Giorni"));
            txtGiorni->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_strTipo = QStringLiteral("S");
        m_strValore = strGiorni;
        mConfirm();
        return;
    }
    const int intData = cmbTipo->currentData().toInt();
    for (const DuePeriodText &k : kPeriodTexts) {
        if (k.intValue != intData)
            continue;
        // The count is the one given when the dialog opened. After the warning the dialog stays
        // open, so another period can be chosen; "Trimestrale" within its limit returns "T" with
        // "3".
        if (!seriesAllowed(intData, m_intNumScadenze)) {
            mintShowText(QString::fromUtf8(k.warning), MsgKind::Warning);
            return;
        }
        m_strTipo = QStringLiteral("T");
        m_strValore = QString::number(intData);
        mConfirm();
        return;
    }
}
