/*
 * Edits the single settings row: letterhead, logo and their height on the first page, withholding
 * tax and print options on the second. formLoad fills the lists, reads the row and passes it to
 * fillControls, which replaces missing or unusable values with defaults. On OK, mblnSaveSettings
 * checks logo, height and rate, collects all values by column and writes the row in one call. Only
 * then does it copy company name and VAT number to the machine settings. The height limits depend
 * on the two letterhead check boxes and are worked out afresh on load, on click and on save.
 */
#include "admin/frmimpostazioni.h"

#include "admin/frmanteprimalogo.h"
#include "core/amounts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/registry.h"
#include "core/settingsrow.h"
#include "core/sharedroutines.h"
#include "core/variant.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/filedialogs.h"
#include "ui/limitlines.h"
#include "ui/twips.h"
#include "ui/windowfont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One break, so two lines at most. The same limit serves the typing in txtNote and the fold on
// saving, so the two must stay together.
constexpr int kNoteLineBreaks = 1;
constexpr int kNoteMaxLength = 100;
// A text with a decimal comma, the form in which the rate is read and saved. It is stored in place
// of a zero rate while the tax is off.
const QString kDefaultRate = QStringLiteral("20,00");

// The up-down control beside a text box: its arrows step the number in the
// box between the bounds; a box that does not hold a number starts from the
// lower bound.
class UpDown : public QWidget
{
public:
    // The arrows take no focus, so the text box keeps it while they are clicked, and they repeat
    // while held down. The buddy is only pointed to and must outlive any click.
    UpDown(QLineEdit *buddy, QWidget *parent) : QWidget(parent), m_buddy(buddy)
    {
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(0);
        auto *up = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        auto *down = new QToolButton(this);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton *b : {up, down}) {
            b->setAutoRepeat(true);
            b->setFocusPolicy(Qt::NoFocus);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
            lay->addWidget(b);
        }
        connect(up, &QToolButton::clicked, this, [this] { step(m_increment); });
        connect(down, &QToolButton::clicked, this, [this] { step(-m_increment); });
    }
    void setMaximum(int intMax) { m_max = intMax; }
    // Also the source of the upper limit in the caption and of the check on saving, so the arrows,
    // the caption and the saved value share one maximum.
    int maximum() const { return m_max; }

private:
    // The result is always held between the bounds. With the increment of 10, "37" goes up to 47,
    // "4" goes down to 0 instead of -6, and a box holding "abc" goes up to 10, counted from the
    // lower bound 0.
    void step(int intBy)
    {
        bool ok = false;
        const int now = m_buddy->text().trimmed().toInt(&ok);
        const int next = qBound(m_min, (ok ? now : m_min) + intBy, m_max);
        m_buddy->setText(QString::number(next));
    }
    QLineEdit *m_buddy;
    int m_min = 0;
    // Only a starting value: formLoad replaces it with kLetterheadMaxHeight.
    int m_max = 100;
    int m_increment = 10;
};

QLabel *label(const QString &strText, QWidget *parent, int l, int t, int w, int h = 255)
{
    auto *lbl = new QLabel(strText, parent);
    mPlaceTwips(lbl, l, t, w, h);
    return lbl;
}

QLineEdit *textBox(const char *name, int intMaxLength, QWidget *parent, int l, int t, int w)
{
    auto *txt = new QLineEdit(parent);
    txt->setObjectName(QString::fromLatin1(name));
    txt->setMaxLength(intMaxLength);
    mPlaceTwips(txt, l, t, w, 315);
    return txt;
}

// Shows a stored text whole: a box's length bounds what is typed and pasted,
// never what was stored, so a longer stored text widens the bound to its own
// length (and is saved whole).
void showStoredText(QLineEdit *box, const QString &strText)
{
    // The first call keeps the designed length in a property of the box, because maxLength itself
    // is overwritten below. A box designed for 50 takes a text of 62 and is widened to 62; a later
    // text of 10 brings it back to 50.
    const char *designProperty = "designMaxLength";
    if (!box->property(designProperty).isValid())
        box->setProperty(designProperty, box->maxLength());
    // Must come before setText, since QLineEdit cuts a text set by the program to maxLength as
    // well.
    box->setMaxLength(qMax(box->property(designProperty).toInt(), int(strText.size())));
    box->setText(strText);
}

QCheckBox *checkBox(const char *name, const QString &strCaption, QWidget *parent, int l, int t)
{
    auto *chk = new QCheckBox(strCaption, parent);
    chk->setObjectName(QString::fromLatin1(name));
    mPlaceTwips(chk, l, t, 7400, 285);
    return chk;
}

// Null, empty and every number other than kYes count as no. The bold option does not use this, as
// its missing value means yes.
bool yes(const QVariant &v) { return !mblnIsNull(v) && !mblnIsEmpty(v) && v.toInt() == kYes; }

// A missing value selects the entry for intNullValue. A value that is not in the list makes
// findData return -1, which leaves nothing selected; formLoad then chooses the default.
void selectByValue(QComboBox *cmb, const QVariant &v, int intNullValue)
{
    const int value = (mblnIsNull(v) || mblnIsEmpty(v)) ? intNullValue : v.toInt();
    cmb->setCurrentIndex(cmb->findData(value));
}

} // namespace

frmImpostazioni::frmImpostazioni()
{
    setObjectName(QStringLiteral("frmImpostazioni"));
    setWindowTitle(QStringLiteral("Gestione Impostazioni"));
    setGateText(QStringLiteral("load"));
    setFixedClientTwips(8535, 7035);

    tabMain = new QTabWidget(this);
    tabMain->setObjectName(QStringLiteral("tabMain"));
    // The tab bar takes the focus by mouse only, so the Tab key moves through the fields and does
    // not stop on the page captions.
    tabMain->tabBar()->setFocusPolicy(Qt::ClickFocus);
    mPlaceTwips(tabMain, 120, 120, 8295, 6240);
    auto *page0 = new QWidget;
    auto *page1 = new QWidget;
    tabMain->addTab(page0, QStringLiteral("Dati A&ziendali "));
    tabMain->addTab(page1, QStringLiteral("Altre O&pzioni"));

    // Page 0: letterhead, logo and height.
    fraIntestazione = new QGroupBox(QStringLiteral("Intestazione"), page0);
    fraIntestazione->setObjectName(QStringLiteral("fraIntestazione"));
    mPlaceTwips(fraIntestazione, 120, 60, 7935, 3795);
    QWidget *f = fraIntestazione;
    chkAddDati = checkBox("chkAddDati",
                          QStringLiteral("Aggiungi i dati dell'in&testazione sui documenti di vendita"), f,
                          240, 300);
    label(QStringLiteral("Ragione Sociale:"), f, 240, 690, 1455);
    txtRagSoc = textBox("txtRagSoc", 50, f, 1740, 660, 6000);
    QFont bold = txtRagSoc->font();
    bold.setBold(true);
    txtRagSoc->setFont(bold);
    label(QStringLiteral("Indirizzo:"), f, 240, 1065, 1455);
    txtIndirizzo = textBox("txtIndirizzo", 50, f, 1740, 1035, 6000);
    label(QStringLiteral("Comune:"), f, 240, 1440, 1455);
    txtComune = textBox("txtComune", 50, f, 1740, 1410, 3600);
    label(QStringLiteral("Prov:"), f, 5430, 1440, 450);
    txtProvincia = textBox("txtProvincia", 2, f, 5880, 1410, 495);
    label(QStringLiteral("Cap:"), f, 6465, 1440, 390);
    txtCap = textBox("txtCap", 5, f, 6870, 1410, 870);
    label(QStringLiteral("P.Iva:"), f, 240, 1815, 1455);
    txtPIva = textBox("txtPIva", 20, f, 1740, 1785, 2400);
    label(QStringLiteral("C.F.:"), f, 4290, 1815, 540);
    txtCodFisc = textBox("txtCodFisc", 20, f, 4860, 1785, 2880);
    label(QStringLiteral("Telefono:"), f, 240, 2190, 1455);
    txtTelefono = textBox("txtTelefono", 20, f, 1740, 2160, 2400);
    label(QStringLiteral("Fax:"), f, 4290, 2190, 540);
    txtFax = textBox("txtFax", 20, f, 4860, 2160, 2880);
    label(QStringLiteral("Note:"), f, 240, 2565, 1455);
    txtNote = new QPlainTextEdit(f);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    // Tab leaves the note for the next field instead of putting a tab character into the text.
    txtNote->setTabChangesFocus(true);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mPlaceTwips(txtNote, 1740, 2535, 6000, 615);
    mSetLineLimit(txtNote, kNoteLineBreaks, kNoteMaxLength);
    QLabel *lblFontSize = label(QStringLiteral("Dimensione carattere:"), f, 240, 3315, 1455);
    cmbFontSize = new QComboBox(f);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    mPlaceTwips(cmbFontSize, 1740, 3285, 900, 315);
    mFitCaption(lblFontSize, cmbFontSize);
    label(QStringLiteral("Colore carattere:"), f, 2880, 3315, 1500);
    cmbFontColor = new QComboBox(f);
    cmbFontColor->setObjectName(QStringLiteral("cmbFontColor"));
    mPlaceTwips(cmbFontColor, 4380, 3285, 1800, 315);

    fraLogo = new QGroupBox(QStringLiteral("Logo"), page0);
    fraLogo->setObjectName(QStringLiteral("fraLogo"));
    mPlaceTwips(fraLogo, 120, 3945, 7935, 1275);
    chkAddLogo = checkBox("chkAddLogo", QStringLiteral("Aggiungi il &logo sui documenti di vendita"),
                          fraLogo, 240, 300);
    label(QStringLiteral("Nome del file:"), fraLogo, 240, 750, 1455);
    txtLogo = textBox("txtLogo", 200, fraLogo, 1740, 720, 4260);
    cmdTrovaLogo = new QPushButton(QStringLiteral("..."), fraLogo);
    cmdTrovaLogo->setObjectName(QStringLiteral("cmdTrovaLogo"));
    cmdTrovaLogo->setToolTip(QStringLiteral("Seleziona il file"));
    mPlaceTwips(cmdTrovaLogo, 6030, 720, 375, 315);
    cmdAnteprima = new QPushButton(QStringLiteral("Antepri&ma"), fraLogo);
    cmdAnteprima->setObjectName(QStringLiteral("cmdAnteprima"));
    cmdAnteprima->setToolTip(QStringLiteral("Anteprima Logo"));
    // With no file name there is nothing to preview. The textChanged connection below switches the
    // button as soon as the name holds more than blanks, whether typed, loaded or chosen.
    cmdAnteprima->setEnabled(false);
    mPlaceTwips(cmdAnteprima, 6525, 705, 1215, 345);

    label(QStringLiteral("Altezza dell'intestazione e del logo nei documenti di vendita:"), page0, 120,
          5370, 4980);
    txtAltezza = textBox("txtAltezza", 4, page0, 5130, 5340, 735);
    auto *upd = new UpDown(txtAltezza, page0);
    upd->setObjectName(QStringLiteral("updAltezza"));
    mPlaceTwips(upd, 5865, 5340, 255, 315);
    // UpDown is known only inside this source file, so the member has a wider type and each use
    // casts it back with static_cast. It must therefore never point to another kind of widget.
    updAltezza = upd;
    lblMinMax = label(QString(), page0, 6240, 5370, 1815);
    lblMinMax->setObjectName(QStringLiteral("lblMinMax"));

    // Page 1: withholding tax and print options.
    auto *fraRitAcc = new QGroupBox(QStringLiteral("Ritenuta d'Acconto"), page1);
    fraRitAcc->setObjectName(QStringLiteral("fraRitAcc"));
    mPlaceTwips(fraRitAcc, 120, 60, 7935, 1215);
    chkAbilitaRitAcc = checkBox("chkAbilitaRitAcc",
                                QStringLiteral("Abilita &ritenuta d'acconto sui documenti di vendita"),
                                fraRitAcc, 240, 300);
    label(QStringLiteral("Aliquota ritenuta d'acconto:"), fraRitAcc, 240, 765, 2400);
    fldAlRitAcc = AmountField::create(fraRitAcc, QStringLiteral("AlRitAcc"), 2, 2);
    mPlaceTwips(fldAlRitAcc->txtInt(), 2700, 735, 435, 315);
    mPlaceTwips(fldAlRitAcc->lblComma(), 3165, 765, 90, 255);
    mPlaceTwips(fldAlRitAcc->txtDec(), 3285, 735, 435, 315);
    fldAlRitAcc->txtDec()->setText(QStringLiteral("00"));
    label(QStringLiteral("%"), fraRitAcc, 3780, 765, 240);

    auto *fraStampe = new QGroupBox(QStringLiteral("Stampe"), page1);
    fraStampe->setObjectName(QStringLiteral("fraStampe"));
    mPlaceTwips(fraStampe, 120, 1395, 7935, 1035);
    chkStampaPrezziBolle = checkBox("chkStampaPrezziBolle",
                                    QStringLiteral("&Stampa i prezzi sui documenti di trasporto"),
                                    fraStampe, 240, 300);
    chkStampaBold = checkBox(
        "chkStampaBold",
        QStringLiteral("Caratt&ere grassetto su stampe documenti di vendita e preventivi"), fraStampe,
        240, 630);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 5865, 6480, 1215, 435);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 7200, 6480, 1215, 435);
    setCancelButton(cmdAnnulla);

    // Key filters: digits only in the postcode, VAT number and height.
    AmountField::mSetDigitsOnly(txtCap);
    AmountField::mSetDigitsOnly(txtPIva);
    AmountField::mSetDigitsOnly(txtAltezza);

    connect(cmdOK, &QPushButton::clicked, this, &frmImpostazioni::cmdOK_Click);
    connect(cmdAnnulla, &QPushButton::clicked, this, &frmImpostazioni::mCancel);
    connect(cmdTrovaLogo, &QPushButton::clicked, this, &frmImpostazioni::cmdTrovaLogo_Click);
    connect(cmdAnteprima, &QPushButton::clicked, this, &frmImpostazioni::cmdAnteprima_Click);
    // clicked does not fire for setChecked, so loading the row does not refresh the limits;
    // formLoad calls ShowHeightLimits itself at its end.
    connect(chkAddDati, &QCheckBox::clicked, this, &frmImpostazioni::ShowHeightLimits);
    connect(chkAddLogo, &QCheckBox::clicked, this, &frmImpostazioni::ShowHeightLimits);
    connect(txtLogo, &QLineEdit::textChanged, this,
            [this](const QString &s) { cmdAnteprima->setEnabled(!s.trimmed().isEmpty()); });
    connect(tabMain, &QTabWidget::currentChanged, this, &frmImpostazioni::SetTabOrder);
}

void frmImpostazioni::RunMe()
{
    frmImpostazioni frm;
    frm.runModal();
}

// The company name, not the check box that heads the tab order of the first page.
QWidget *frmImpostazioni::firstField() { return txtRagSoc; }

void frmImpostazioni::formLoad()
{
    // Comes first because ShowHeightLimits and the check on saving ask the control for its
    // maximum.
    static_cast<UpDown *>(updAltezza)->setMaximum(kLetterheadMaxHeight);

    // The number is attached to each entry as data; selecting and saving go by that data, not by
    // the shown text.
    for (int size = 8; size <= 14; ++size)
        cmbFontSize->addItem(QString::number(size), size);
    // The values carry blue in the high byte and red in the low one, the reverse of Qt's QRgb:
    // "Blu" is 0xFF0000 and "Rosso" 0x0000FF. They are stored as they stand, so whoever draws with
    // them must take the bytes in this order.
    const std::pair<const char *, int> colours[] = {
        {"Blu", 0xFF0000},  {"Celeste", 0xFFFF00}, {"Giallo", 0x00FFFF}, {"Magenta", 0xFF00FF},
        {"Nero", 0x000000}, {"Rosso", 0x0000FF},   {"Verde", 0x00FF00},
    };
    for (const auto &[name, value] : colours)
        cmbFontColor->addItem(QString::fromLatin1(name), value);
    // Nothing chosen until the row says so.
    cmbFontSize->setCurrentIndex(-1);
    cmbFontColor->setCurrentIndex(-1);

    DbRows rows;
    // A failed read leaves before mMarkLoaded, with no size or colour selected. A read that works
    // but brings no row goes on with the defaults below.
    if (!mblnReadSettingsRow(rows))
        return;
    if (rows.isArray() && rows.rowCount() > 0)
        fillControls(rows);

    // Covers both a missing row and a stored value that is not offered: a size of 20 finds no
    // entry and becomes 8, an unlisted colour becomes black.
    if (cmbFontSize->currentIndex() < 0)
        cmbFontSize->setCurrentIndex(cmbFontSize->findData(8));
    if (cmbFontColor->currentIndex() < 0)
        cmbFontColor->setCurrentIndex(cmbFontColor->findData(0));

    ShowHeightLimits();
    tabMain->setCurrentIndex(0);
    // Called directly because setCurrentIndex(0) sends no currentChanged when the first page is
    // already in front, and the tab stops would stay unset.
    SetTabOrder(0);
    mMarkLoaded();
}

// Expects at least one row, which formLoad has checked, and reads row 0 only.
void frmImpostazioni::fillControls(const DbRows &rows)
{
    auto cell = [&rows](int col) { return rows.at(col, 0); };
    auto text = [&rows](int col) { return rows.text(col, 0); };

    chkAddDati->setChecked(yes(cell(impAddDati)));
    showStoredText(txtRagSoc, text(impRagSoc));
    showStoredText(txtIndirizzo, text(impIndirizzo));
    showStoredText(txtComune, text(impComune));
    showStoredText(txtProvincia, text(impProvincia));
    showStoredText(txtCap, text(impCap));
    showStoredText(txtPIva, text(impPIva));
    showStoredText(txtCodFisc, text(impCodFisc));
    showStoredText(txtTelefono, text(impTelefono));
    showStoredText(txtFax, text(impFax));
    mSetMultiLineText(txtNote, text(impNote));
    showStoredText(txtLogo, text(impLogo));
    selectByValue(cmbFontSize, cell(impIntestFontSize), 8);
    selectByValue(cmbFontColor, cell(impIntestFontColor), 0);

    // The stored height, unless it is not a number or lies below the minimum
    // with a letterhead box of the stored row on.
    const QString height = text(impAltezzaInt);
    // Taken from the stored row and not from the check boxes, since chkAddLogo is set only further
    // down.
    const bool letterhead = yes(cell(impAddDati)) || yes(cell(impAddLogo));
    const QString trimmedHeight = height.trimmed();
    const bool number = AmountField::mblnIsDigits(trimmedHeight);
    // Taking the minimum as 1520, a stored "900" is shown as 1520 when letterhead or logo is on,
    // but stays 900 when both are off. A height above the maximum is shown as stored and lowered
    // only on saving.
    if (number && (!letterhead || trimmedHeight.toDouble() >= kLetterheadMinHeight))
        txtAltezza->setText(height);
    else
        txtAltezza->setText(QString::number(kLetterheadMinHeight));

    chkAddLogo->setChecked(yes(cell(impAddLogo)));
    txtRagSoc->setCursorPosition(int(txtRagSoc->text().size()));
    txtLogo->setCursorPosition(int(txtLogo->text().size()));
    chkAbilitaRitAcc->setChecked(yes(cell(impAbilitaRitAcc)));

    const QString rate = text(impAlRitAcc);
    // A row without a rate shows an empty whole part and "00" decimals, the same state as a newly
    // built window.
    if (rate.trimmed().isEmpty()) {
        fldAlRitAcc->txtInt()->clear();
        fldAlRitAcc->txtDec()->setText(QStringLiteral("00"));
    } else {
        fldAlRitAcc->mShowValue(mstrPadDecimals(rate, 2));
    }

    chkStampaPrezziBolle->setChecked(yes(cell(impStampaPrezziBolle)));
    // Here a missing value means on, and so does every number except 0, so rows that never held
    // this option print in bold.
    const QVariant bold = cell(impStampaBold);
    chkStampaBold->setChecked(mblnIsNull(bold) || mblnIsEmpty(bold) || bold.toInt() != 0);
}

void frmImpostazioni::ShowHeightLimits()
{
    // The lower limit applies only when something is printed in that space; with both boxes off it
    // is shown as 0.
    const int min = (chkAddDati->isChecked() || chkAddLogo->isChecked()) ? kLetterheadMinHeight : 0;
    lblMinMax->setText(QStringLiteral("Min: ") + QString::number(min) + QStringLiteral("  -  Max: ")
                       + QString::number(static_cast<UpDown *>(updAltezza)->maximum()));
}

void frmImpostazioni::SetTabOrder(int intPage)
{
    const QList<QWidget *> page0 = {chkAddDati,   txtRagSoc,    txtIndirizzo, txtComune,    txtProvincia,
                                    txtCap,       txtPIva,      txtCodFisc,   txtTelefono,  txtFax,
                                    txtNote,      cmbFontSize,  cmbFontColor, chkAddLogo,   txtLogo,
                                    cmdTrovaLogo, cmdAnteprima, txtAltezza};
    const QList<QWidget *> page1 = {chkAbilitaRitAcc, fldAlRitAcc->txtInt(), chkStampaPrezziBolle,
                                    chkStampaBold};
    // Both pages are gone through on every change, so that the fields of the hidden page lose
    // their tab stops and those of the visible one get theirs back.
    for (QWidget *w : page0)
        mSetTabStop(w, intPage == 0);
    for (QWidget *w : page1)
        mSetTabStop(w, intPage == 1);
    // The decimals of the rate are reached only through the keys of the field.
    mSetTabStop(fldAlRitAcc->txtDec(), false);
    // Each page's order ends with OK and Annulla, which lie outside the tabs and are shared. A new
    // field needs an entry both in the list of its page, for the tab stop, and, on the second
    // page, in the explicit order here.
    if (intPage == 0)
        mSetTabOrder(page0 + QList<QWidget *>{cmdOK, cmdAnnulla});
    else
        mSetTabOrder({chkAbilitaRitAcc, fldAlRitAcc->txtInt(), fldAlRitAcc->txtDec(), chkStampaPrezziBolle,
                      chkStampaBold, cmdOK, cmdAnnulla});
}

void frmImpostazioni::cmdOK_Click()
{
    if (mblnSaveSettings())
        mConfirm();
}

void frmImpostazioni::cmdTrovaLogo_Click()
{
    QFileDialog dlgMain(this, QStringLiteral("Selezionare il file"),
                        QCoreApplication::applicationDirPath());
    dlgMain.setObjectName(QStringLiteral("dlgMain"));
    dlgMain.setOption(QFileDialog::ReadOnly, false);
    dlgMain.setAcceptMode(QFileDialog::AcceptOpen);
    dlgMain.setFileMode(QFileDialog::ExistingFile);
    dlgMain.setNameFilters({QStringLiteral("Tutte le immagini (*.bmp *.jpg *.jpeg *.gif)"),
                            QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("JPEG (*.jpg *.jpeg)"),
                            QStringLiteral("GIF (*.gif)")});
    // An empty result means no file was chosen; the name already in the box then stays.
    const QString strChosen = mstrRunFileDialog(dlgMain);
    if (strChosen.isEmpty())
        return;
    // The box's length bounds typing only: the chosen path is shown whole.
    showStoredText(txtLogo, QDir::toNativeSeparators(strChosen));
    txtLogo->setCursorPosition(int(txtLogo->text().size()));
    txtLogo->setFocus(Qt::OtherFocusReason);
}

// Trimmed as on saving, so the preview opens the same name that would be stored.
void frmImpostazioni::cmdAnteprima_Click() { frmAnteprimaLogo::RunMe(txtLogo->text().trimmed()); }

// All checks come before the write, so a false from any of them leaves the stored row as it was.
// In that case cmdOK_Click keeps the window open with everything typed.
bool frmImpostazioni::mblnSaveSettings()
{
    // The wait pointer covers the whole method, which is why the messages below first put the
    // normal pointer back.
    HourglassScope hourglass;

    // Logo: a name that is given must name an existing file (a name that
    // cannot be looked up counts as missing).
    const QString logo = txtLogo->text().trimmed();
    // An empty name passes and is saved as no logo. A folder is refused like a missing file, and a
    // name without a full path is looked up from the current directory.
    if (!logo.isEmpty() && !QFileInfo(logo).isFile()) {
        mSetPointerNormal();
        mintShowMessageAs(172, MsgKind::Error);
        // The page must be in front before its box gets the focus, as OK can also be pressed from
        // the second page.
        tabMain->setCurrentIndex(0);
        txtLogo->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // Trimmed once more after the fold: a line break folded at the end
    // leaves a blank there.
    const QString notes = mstrTrimSpaces(LimitDescriptionLines(mstrMultiLineText(txtNote), kNoteLineBreaks));

    // Height: "1520" when the box holds no number, raised to the minimum
    // with a letterhead box ticked, lowered to the maximum. The box itself
    // is not changed.
    const QString heightText = txtAltezza->text().trimmed();
    QString height;
    // The digit filter works on keys, whereas the box can also be empty or hold text that came
    // another way, so the content is tested again here.
    if (!AmountField::mblnIsDigits(heightText)) {
        height = QString::number(kLetterheadMinHeight);
    } else {
        // The checks work on the number, but a height within the limits is saved as typed. With a
        // minimum of 1520, "900" becomes "1520" if a letterhead box is ticked and stays "900"
        // otherwise.
        const double value = heightText.toDouble();
        const bool letterhead = chkAddDati->isChecked() || chkAddLogo->isChecked();
        height = (letterhead && value < kLetterheadMinHeight) ? QString::number(kLetterheadMinHeight)
                                                              : heightText;
        // Comes last and looks at the typed number, so the maximum has the final word whether or
        // not a letterhead box is ticked. The control's maximum equals kLetterheadMaxHeight since
        // formLoad.
        if (value > static_cast<UpDown *>(updAltezza)->maximum())
            height = QString::number(kLetterheadMaxHeight);
    }

    // Rate: a leading "-" of either box goes away; then the common read of
    // the amount field with message 126 for a part that is not a number.
    for (QLineEdit *box : {fldAlRitAcc->txtInt(), fldAlRitAcc->txtDec()}) {
        // "-5" becomes "5" in the box itself, while "-x" stays as it is and is left to the read
        // below.
        const QString t = box->text().trimmed();
        if (t.startsWith(u'-') && AmountField::mblnIsDigits(t.mid(1)))
            box->setText(t.mid(1));
    }
    // The page of the rate comes to the front, so that the box at fault is
    // seen with the focus.
    const auto showInvalidRate = [this] {
        // Shared by the read of the field, which receives it as a callback, and by the zero check
        // further down.
        mSetPointerNormal();
        mintShowMessageAs(126, MsgKind::Warning, QStringLiteral("Aliquota ritenuta d'acconto"));
        tabMain->setCurrentIndex(1);
    };
    QString rate;
    if (!fldAlRitAcc->mblnReadValue(rate, showInvalidRate))
        return false;
    // Tested on the text, without converting the decimal comma: "0,00" holds only zeros and a
    // comma and counts as zero, while "0,50" does not because of its 5.
    bool zero = true;
    for (QChar c : std::as_const(rate))
        if (c != u',' && c != u'0')
            zero = false;
    if (zero) {
        // A zero rate is an error only while the tax is switched on. With it off, the default rate
        // is stored instead, so a usable one is there when the tax is enabled later.
        if (chkAbilitaRitAcc->isChecked()) {
            showInvalidRate();
            // showInvalidRate only shows the message and the page, so the focus has to be set
            // here.
            AmountField::mFocusAndSelect(fldAlRitAcc->txtInt());
            return false;
        }
        rate = kDefaultRate;
    }
    rate = mstrPadDecimals(rate, 2);

    // Indexed by the same imp constants that fillControls reads with; a new setting needs its line
    // in both places. A position not assigned here is passed on as an invalid QVariant.
    QVariantList values(kSettingsColumnCount);
    values[impRagSoc] = txtRagSoc->text().trimmed();
    values[impIndirizzo] = txtIndirizzo->text().trimmed();
    values[impComune] = txtComune->text().trimmed();
    values[impProvincia] = txtProvincia->text().trimmed();
    values[impCap] = txtCap->text().trimmed();
    values[impPIva] = txtPIva->text().trimmed();
    values[impTelefono] = txtTelefono->text().trimmed();
    values[impFax] = txtFax->text().trimmed();
    values[impNote] = notes;
    values[impLogo] = logo;
    values[impAddDati] = mintYesNo(chkAddDati->isChecked());
    values[impAddLogo] = mintYesNo(chkAddLogo->isChecked());
    values[impAltezzaInt] = height;
    values[impAbilitaRitAcc] = mintYesNo(chkAbilitaRitAcc->isChecked());
    values[impAlRitAcc] = rate;
    // Both lists have a selection once formLoad has read the row. Without one, currentData would
    // be invalid and toInt would give 0.
    values[impIntestFontSize] = cmbFontSize->currentData().toInt();
    values[impIntestFontColor] = cmbFontColor->currentData().toInt();
    values[impStampaPrezziBolle] = mintYesNo(chkStampaPrezziBolle->isChecked());
    values[impCodFisc] = txtCodFisc->text().trimmed();
    values[impStampaBold] = mintYesNo(chkStampaBold->isChecked());
    // The row goes first: if it cannot be written, the machine settings keep the former company
    // name and VAT number, and the window stays open.
    if (!mblnWriteSettingsRow(values))
        return false;
    // The login shows the company name and VAT number of this machine's
    // settings: the ones saved last here.
    mblnSaveSetting(kHiveMachine, regCompany, values[impRagSoc].toString());
    mblnSaveSetting(kHiveMachine, regPIva, values[impPIva].toString());
    return true;
}
