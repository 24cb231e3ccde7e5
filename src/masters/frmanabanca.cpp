/*
 * Builds the bank window from a table of one-line boxes and maps it to one row of tb_banche. The
 * order of kBoxes is shared by all steps: the constructor creates m_boxes in it, formShowRecord
 * reads the row's columns by the same positions, and texts() returns the trimmed values in it. On
 * a save formCheck looks at the name, formRecord pairs the values with their column names, and
 * formGridCells picks some of them for the list. The notes and the flag of the own bank are
 * separate controls that come after the one-line boxes.
 */
#include "masters/frmanabanca.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"
#include "masters/data/codetables.h"
#include "masters/townboxes.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/limitlines.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// The one-line boxes in the order of their columns in tb_banche (the notes
// follow them): name, label, column, length, place (left, top, width) in
// twips, digits only.
struct BankBox
{
    const char *name;
    const char *label;
    const char *column;
    int intMaxLength;
    int intLeft, intTop, intWidth;
    // The label ends 60 twips left of its box, so this width also fixes where it starts: for the
    // name 1800 - 1400 - 60 = 340.
    int intLabelWidth;
    bool blnDigits;
};

// clang-format off
constexpr BankBox kBoxes[] = {
    {"txtNome",         "Nome:",               "A_BanDescrizione",     50, 1800,  360, 6000, 1400, false},
    {"txtAgenzia",      "Agenzia:",            "A_BanAgenzia",         50, 1800,  780, 6000, 1400, false},
    {"txtIndirizzo",    "Indirizzo:",          "A_BanIndirizzo",       50, 1800, 1200, 6000, 1400, false},
    {"txtCap",          "Cap:",                "A_BanCap",              5, 7100, 1620,  700,  500, true},
    {"txtComune",       "Comune:",             "A_BanComune",          50, 1800, 1620, 2900, 1400, false},
    {"txtProvincia",    "Provincia:",          "A_BanProvincia",        2, 6000, 1620,  450,  800, false},
    {"txtTelefono",     "Telefono:",           "A_BanTelefono",        20, 1800, 2040, 2400, 1400, false},
    {"txtFax",          "Fax:",                "A_BanFax",             20, 5400, 2040, 2400,  500, false},
    {"txtSiglaPaese",   "Codice Paese:",       "A_BanSiglaPaese",      10, 1800, 2460,  900, 1400, false},
    {"txtCodControllo", "Cifra di Controllo:", "A_BanCodiceControllo", 10, 4600, 2460,  900, 1800, false},
    {"txtCIN",          "CIN:",                "A_BanCIN",             10, 7100, 2460,  700,  500, false},
    {"txtABI",          "ABI:",                "A_BanABI",             10, 1800, 2880, 1200, 1400, true},
    {"txtCAB",          "CAB:",                "A_BanCAB",             10, 3700, 2880, 1200,  500, true},
    {"txtCC",           "CC:",                 "A_BanContoCorrente",   20, 5500, 2880, 2300,  500, false},
};
// clang-format on

// Positions of the boxes in kBoxes that the grid and the capitals use.
enum { kNome = 0, kAgenzia = 1, kIndirizzo = 2, kCap = 3, kComune = 4, kProvincia = 5, kTelefono = 6,
       // These numbers must follow any change of order in kBoxes. Positions 7, 8 and 9 (fax,
       // country code, control digit) have no name here and appear as plain numbers in the tab
       // order.
       kCIN = 10, kABI = 11, kCAB = 12, kCC = 13 };

// Without code and description boxes the window has no code to propose either. The marker column 9
// is the last of the ten cells that formGridCells returns, the one that holds "*".
EntrySpec bankSpec()
{
    EntrySpec s;
    s.name = "frmAnaBanca";
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuova Banca");
    s.strModifyCaption = QStringLiteral("Modifica Banca");
    s.blnCaptionFollowsMode = false;
    s.table = banksTable();
    s.strCountSubject = QStringLiteral("banche");
    s.intNotFoundMessage = 121;
    s.intIdentityMessage = 120;
    s.blnCodeAndDescription = false;
    s.blnProposeCode = false;
    s.intMarkerCol = 9;
    return s;
}

} // namespace

// The window lives on the stack for the length of the call; the caller gets the result of
// runEntry.
int frmAnaBanca::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice)
{
    frmAnaBanca frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaBanca::frmAnaBanca(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice)
    : EntryWindow(bankSpec(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
    setWindowTitle(QStringLiteral("Anagrafica Banca"));
    auto *fraMain = new QGroupBox(QStringLiteral("Dati  Anagrafica"), this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    // The boxes are children of the window, not of the frame, so the frame has to lie at the
    // bottom. Otherwise it would cover lblAction, which exists before it and is placed inside its
    // area.
    fraMain->lower();

    for (const BankBox &b : kBoxes) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(b.name));
        box->setMaxLength(b.intMaxLength);
        mpCaption(this, QString::fromUtf8(b.label), b.intLeft - b.intLabelWidth - 60, b.intTop, b.intLabelWidth);
        mPlaceTwips(box, b.intLeft, b.intTop, b.intWidth, 315);
        // Postcode, ABI and CAB stay texts although they take digits only, so their leading zeros
        // are kept.
        if (b.blnDigits)
            AmountField::mSetDigitsOnly(box);
        m_boxes << box;
    }
    QFont bold = m_boxes.at(kNome)->font();
    bold.setBold(true);
    m_boxes.at(kNome)->setFont(bold);

    // The bank's find button is a stop of its own, between town and province.
    auto *cmdTrovaComune = TownBoxes::mpFindButton(this, "cmdTrovaComune");
    mSetTabStop(cmdTrovaComune, true);
    mPlaceTwips(cmdTrovaComune, 4760, 1620, 330, 315);
    QLabel *lblApriLista = TownBoxes::mpApriListaHint(this);
    new TownBoxes(m_boxes.at(kComune), cmdTrovaComune, m_boxes.at(kProvincia), m_boxes.at(kCap), lblApriLista,
                  TownCopy::All);

    mpCaption(this, QStringLiteral("Note:"), 340, 3300, 1400);
    txtNote = new QPlainTextEdit(this);
    txtNote->setObjectName(QStringLiteral("txtNote"));
    // Tab leaves the notes for the next control instead of writing a tab character into them.
    txtNote->setTabChangesFocus(true);
    txtNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mPlaceTwips(txtNote, 1800, 3300, 6000, 900);
    mNotesTakeEnter(txtNote, cmdSalva);

    chkPropria = new QCheckBox(QStringLiteral("Banca &propria"), this);
    chkPropria->setObjectName(QStringLiteral("chkPropria"));
    mPlaceTwips(chkPropria, 1800, 4290, 3000, 285);

    mPlaceTwips(fraMain, 120, 60, 7980, 4680);
    mPlaceTwips(lblAction, 5000, 60, 2900, 285);
    lblAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPlaceTwips(lblApriLista, 120, 4920, 2400, 255);
    mPlaceTwips(cmdNuovo, 4080, 4860, 1215, 375);
    mPlaceTwips(cmdSalva, 5400, 4860, 1215, 375);
    mPlaceTwips(cmdChiudi, 6720, 4860, 1215, 375);
    setFixedClientTwips(8220, 5400);

    // The tab order: the town and its find button before province and
    // postcode.
    static constexpr int kTabs[] = {kNome, kAgenzia, kIndirizzo, kComune, kProvincia, kCap, kTelefono, 7, 8, 9,
                                    kCIN, kABI, kCAB, kCC};
    QList<QWidget *> tabs;
    // Each position of kBoxes has to stand once in kTabs; a box added to the table needs its place
    // here too.
    for (int i : kTabs) {
        tabs << m_boxes.at(i);
        if (i == kComune)
            tabs << cmdTrovaComune;
    }
    // Save comes before New in the tab order, although New stands to its left on the window.
    mSetTabOrder(tabs + QList<QWidget *>{txtNote, chkPropria, cmdSalva, cmdNuovo, cmdChiudi});
}

QWidget *frmAnaBanca::firstField() { return m_boxes.at(kNome); }

void frmAnaBanca::formReset() { chkPropria->setChecked(false); }

void frmAnaBanca::formModeSet() { lblAction->show(); }

// Column 0 is the identity, so box i shows column i + 1: the name comes from column 1 and the
// account from column 14. Name, agency, address and town are shown capitalised, and as the save
// reads the boxes, it writes them in that form.
void frmAnaBanca::formShowRecord(const DbRows &row)
{
    // The row: identity, the fourteen one-line texts, the notes, the flag.
    for (int i = 0; i < m_boxes.size(); ++i) {
        const QString strValue = row.text(i + 1, 0);
        const bool blnCapital = i == kNome || i == kAgenzia || i == kIndirizzo || i == kComune;
        m_boxes.at(i)->setText(blnCapital ? mstrCapitalize(strValue) : strValue);
    }
    mSetMultiLineText(txtNote, row.text(15, 0));
    // The flag is written as -1, so the test is for any value other than 0.
    chkPropria->setChecked(row.number(16, 0) != 0);
    m_boxes.at(kNome)->setCursorPosition(int(m_boxes.at(kNome)->text().size()));
}

// A name of blanks only is trimmed to nothing and refused like an empty one.
bool frmAnaBanca::formCheck()
{
    if (mstrTrimSpaces(m_boxes.at(kNome)->text()).isEmpty())
        return refuse(119, m_boxes.at(kNome));
    return true;
}

// Gives 15 values: positions 0 to 13 are the one-line boxes, position 14 the notes. Both the
// record and the grid cells are taken from here, so they agree on the trimming.
QStringList frmAnaBanca::texts() const
{
    QStringList values;
    // Without leading and trailing blanks only: the line breaks at the ends
    // of the notes stay.
    for (const QLineEdit *box : m_boxes)
        values << mstrTrimSpaces(box->text());
    values << mstrTrimSpaces(mstrMultiLineText(txtNote));
    return values;
}

QList<EntryColumn> frmAnaBanca::formRecord()
{
    const QStringList values = texts();
    QList<EntryColumn> columns;
    // Box, value and column name share the index i; this holds because m_boxes was filled by
    // walking through kBoxes.
    for (int i = 0; i < m_boxes.size(); ++i)
        columns.append({QString::fromLatin1(kBoxes[i].column), values.at(i)});
    columns.append({QStringLiteral("A_BanNote"), values.constLast()});
    columns.append({QStringLiteral("B_BanPropria"), chkPropria->isChecked() ? -1 : 0});
    return columns;
}

// The cells follow the columns of the list, not those of the table: the town comes before the ABI,
// and the CIN after the account. The code and description parameters stay unused, as this window
// has neither box.
QStringList frmAnaBanca::formGridCells(const QString &strId, const QString &, const QString &)
{
    const QStringList v = texts();
    return {strId,
            mstrCapitalize(v.at(kNome)),
            mstrCapitalize(v.at(kAgenzia)),
            mstrCapitalize(v.at(kComune)),
            v.at(kABI),
            v.at(kCAB),
            v.at(kCC),
            v.at(kCIN),
            v.at(kTelefono),
            chkPropria->isChecked() ? QStringLiteral("*") : QString()};
}
