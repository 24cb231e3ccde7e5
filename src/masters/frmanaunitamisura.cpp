/*
 * Describes the unit-of-measure entry window to its base class through a filled-in settings
 * record, then lays out the fields. The static entry builds the window on the stack and runs it,
 * and the base calls back into formShowRecord to fill the boxes. This class adds only labels and a
 * frame of its own; the input fields and buttons it places are inherited ones.
 */
#include "masters/frmanaunitamisura.h"

#include "masters/data/codetables.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

EntrySpec unitSpec()
{
    EntrySpec s;
    s.name = "frmAnaUnitaMisura";
    s.enmStyle = EntryStyle::Small;
    s.strNewCaption = QString::fromUtf8("Nuova unità di misura");
    s.strModifyCaption = QString::fromUtf8("Modifica unità di misura");
    s.blnCaptionFollowsMode = false;
    s.table = unitsOfMeasureTable();
    // The entry window's own count text (without the accent).
    s.strCountSubject = QStringLiteral("unita di misura");
    s.intCodeLength = 10;
    s.intDescLength = 50;
    s.intNotFoundMessage = 149;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.blnCapitaliseGridDescription = false;
    s.blnCodeEditableOnModify = true;
    s.blnProposeCode = false;
    return s;
}

} // namespace

void frmAnaUnitaMisura::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                              const QString &strCodice)
{
    // Nothing is returned, so the caller cannot tell from this call whether a unit was saved; the
    // grid and the row label are handed to the window instead.
    frmAnaUnitaMisura frm(enumActionForm, objFlex, objStbPanelRows, strCodice);
    frm.runEntry();
}

frmAnaUnitaMisura::frmAnaUnitaMisura(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                     const QString &strCodice)
    : EntryWindow(unitSpec(), enumActionForm, objFlex, objStbPanelRows, strCodice)
{
    setFixedClientTwips(7230, 2880);

    auto *fraMain = new QGroupBox(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    mPlaceTwips(fraMain, 120, 60, 6990, 1815);
    // Qt stacks later siblings on top, and this frame is created after the inherited fields, so
    // without lowering it would lie over them.
    fraMain->lower();

    auto *lblCodice = new QLabel(QStringLiteral("Codice:"), this);
    mPlaceTwips(lblCodice, 360, 345, 1200, 255);
    mPlaceTwips(txtCodice, 1680, 300, 1500, 315);
    auto *lblDescrizione = new QLabel(QStringLiteral("Descrizione:"), this);
    mPlaceTwips(lblDescrizione, 360, 765, 1200, 255);
    mPlaceTwips(txtDescrizione, 1680, 720, 5220, 315);
    auto *lblNota = new QLabel(
        QString::fromUtf8("(il codice sarà riportato nella colonna U.M. dei documenti di vendita)"), this);
    lblNota->setObjectName(QStringLiteral("lblNota"));
    mPlaceTwips(lblNota, 360, 1260, 6600, 255);
    // Takes the larger of the placed width and the width the text needs, so a wide font does not
    // cut the note. With 440 pixels placed and 470 needed the label becomes 470 wide; with 400
    // needed it stays at 440.
    lblNota->resize(qMax(lblNota->width(), lblNota->sizeHint().width()), lblNota->height());

    mPlaceTwips(lblAction, 120, 2040, 4000, 285);
    mPlaceTwips(cmdNuovo, 3240, 2370, 1215, 375);
    mPlaceTwips(cmdSalva, 4560, 2370, 1215, 375);
    mPlaceTwips(cmdChiudi, 5880, 2370, 1215, 375);

    mSetTabOrder({txtCodice, txtDescrizione, cmdNuovo, cmdSalva, cmdChiudi});
}

// The code is read from index 1 and the description from index 2, so this relies on the column
// order of the query that delivers the row.
void frmAnaUnitaMisura::formShowRecord(const DbRows &row)
{
    txtCodice->setText(row.text(1, 0));
    txtDescrizione->setText(row.text(2, 0));
}
