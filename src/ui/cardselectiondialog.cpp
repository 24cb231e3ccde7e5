/*
 * Builds the dialog that picks a subject and a range of months, and hands the choice back to the
 * caller. The constructor only lays out empty widgets; the derived class decides, through its
 * virtual methods, what the subject list holds for the kind that runSelection stores. formLoad
 * then fills the lists and cmdOK_Click gathers the choice in m_sel. Both ways of giving up empty
 * m_sel, because runSelection copies it out whatever the outcome.
 */
#include "ui/cardselectiondialog.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/documentlistwindow.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

CardSelectionDialog::CardSelectionDialog(QWidget *parent) : ModalDialog(parent)
{
    setWindowTitle(QStringLiteral("Scheda Contabile"));
    setFixedClientTwips(4680, 3270);

    auto *fraSelezione = new QFrame(this);
    fraSelezione->setObjectName(QStringLiteral("fraSelezione"));
    fraSelezione->setFrameShape(QFrame::Box);
    fraSelezione->setFrameShadow(QFrame::Sunken);
    mPlaceTwips(fraSelezione, 120, 60, 4440, 2550);

    lblSelezione = new QLabel(fraSelezione);
    lblSelezione->setObjectName(QStringLiteral("lblSelezione"));
    mPlaceTwips(lblSelezione, 120, 150, 4200, 255);
    cmbSelezione = new QComboBox(fraSelezione);
    cmbSelezione->setObjectName(QStringLiteral("cmbSelezione"));
    mPlaceTwips(cmbSelezione, 120, 420, 4200, 315);

    // name[4] is the digit of the name: Line1 sits at 900 twips and Line2 at 930, so with a height
    // of 30 the second starts where the first ends.
    for (const char *name : {"Line1", "Line2"}) {
        auto *line = new QFrame(fraSelezione);
        line->setObjectName(QString::fromLatin1(name));
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        mPlaceTwips(line, 120, name[4] == '1' ? 900 : 930, 4200, 30);
    }

    // The fixed labels go by their design names, Label1 to Label4.
    auto *lblEsercizio = new QLabel(QStringLiteral("Esercizio:"), fraSelezione);
    lblEsercizio->setObjectName(QStringLiteral("Label1"));
    mPlaceTwips(lblEsercizio, 120, 1080, 900, 255);
    lblAnno = new QLabel(QStringLiteral("2000"), fraSelezione);
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    QFont bold = lblAnno->font();
    bold.setBold(true);
    lblAnno->setFont(bold);
    mPlaceTwips(lblAnno, 1080, 1080, 900, 255);

    auto *lblMesi = new QLabel(QStringLiteral("Mesi:"), fraSelezione);
    lblMesi->setObjectName(QStringLiteral("Label2"));
    mPlaceTwips(lblMesi, 120, 1500, 900, 255);
    auto *lblDa = new QLabel(QStringLiteral("da:"), fraSelezione);
    lblDa->setObjectName(QStringLiteral("Label3"));
    mPlaceTwips(lblDa, 120, 1860, 360, 255);
    cmbMeseStart = new QComboBox(fraSelezione);
    cmbMeseStart->setObjectName(QStringLiteral("cmbMeseStart"));
    mPlaceTwips(cmbMeseStart, 480, 1830, 1695, 315);
    auto *lblA = new QLabel(QStringLiteral("a:"), fraSelezione);
    lblA->setObjectName(QStringLiteral("Label4"));
    mPlaceTwips(lblA, 2340, 1860, 300, 255);
    cmbMeseEnd = new QComboBox(fraSelezione);
    cmbMeseEnd->setObjectName(QStringLiteral("cmbMeseEnd"));
    mPlaceTwips(cmbMeseEnd, 2640, 1830, 1695, 315);

    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 1200, 2760, 1215, 375);
    cmdAnnulla = new QPushButton(QStringLiteral("Ann&ulla"), this);
    cmdAnnulla->setObjectName(QStringLiteral("cmdAnnulla"));
    mPlaceTwips(cmdAnnulla, 2520, 2760, 1215, 375);
    setDefaultButton(cmdOK);
    setCancelButton(cmdAnnulla);

    QWidget::setTabOrder(cmbSelezione, cmbMeseStart);
    QWidget::setTabOrder(cmbMeseStart, cmbMeseEnd);
    QWidget::setTabOrder(cmbMeseEnd, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdAnnulla);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdAnnulla, &QPushButton::clicked, this, [this] { cmdAnnulla_Click(); });
}

// The kind must be stored before runModal, since formLoad and cmdOK_Click read m_eTipo. Only a
// result of -1 counts as confirmed.
bool CardSelectionDialog::runSelection(int eTipoScadenze, CardSelection &out)
{
    m_eTipo = eTipoScadenze;
    const bool blnOk = runModal() == -1;
    out = m_sel;
    return blnOk;
}

void CardSelectionDialog::formLoad()
{
    for (const DocumentPeriod &p : mlstDocumentPeriods(false, false, false)) {
        // Periods numbered below 1 are left out, so a chosen month is at least 1 and 0 remains the
        // mark of a cancelled selection.
        if (p.lngPeriodo < 1)
            continue;
        cmbMeseStart->addItem(p.strText, p.lngPeriodo);
        cmbMeseEnd->addItem(p.strText, p.lngPeriodo);
    }
    // No month is chosen until the subjects are read: a list that cannot be
    // read leaves both month lists without a choice.
    cmbMeseStart->setCurrentIndex(-1);
    cmbMeseEnd->setCurrentIndex(-1);
    lblSelezione->setText(subjectKind(m_eTipo).strLabel);
    DbConn conn;
    if (!mblnOpenDb(conn))
        return;
    DbRows rows;
    DbError err;
    const bool blnRows = readSubjects(conn, m_eTipo, rows, err);
    // Closed before any error is shown, so that the connection is not held open while the message
    // waits for the user.
    mCloseDb(conn);
    if (err.failed()) {
        mSetPointerNormal();
        mShowDbError(err);
        return;
    }
    if (blnRows) {
        for (int r = 0; r < rows.rowCount(); ++r) {
            // The list and m_lstCodes grow together, which lets cmdOK_Click use the line's index
            // to find its code. Sorting or inserting in one alone would return the code of another
            // subject.
            cmbSelezione->addItem(rows.text(1, r), rows.at(0, r));
            m_lstCodes.append(rows.text(0, r));
        }
    }
    // Qt makes the first item added to an empty combo box current, so the index is set after the
    // fill: -1 removes that automatic choice and the user has to pick a subject.
    cmbSelezione->setCurrentIndex(blnRows ? defaultSubject(m_eTipo, rows) : -1);
    lblAnno->setText(QString::number(gintFiscalYear));
    cmbMeseStart->setCurrentIndex(0);
    cmbMeseEnd->setCurrentIndex(cmbMeseEnd->count() - 1);
}

void CardSelectionDialog::cmdOK_Click()
{
    const int i = cmbSelezione->currentIndex();
    if (i < 0) {
        const CardSubjectKind kind = subjectKind(m_eTipo);
        if (kind.intMessage != 0)
            mintShowMessage(kind.intMessage);
        else if (!kind.strMessage.isEmpty())
            mintShowText(kind.strMessage, MsgKind::Warning);
        cmbSelezione->setFocus();
        return;
    }
    // m_sel is filled before the months are compared, so a refused range leaves values in it. A
    // later OK overwrites them; Annulla or the frame's close box clears them.
    m_sel.strCodice = m_lstCodes.value(i);
    m_sel.strNome = cmbSelezione->currentText();
    m_sel.intNumMeseStart = cmbMeseStart->currentData().toInt();
    m_sel.intNumMeseEnd = cmbMeseEnd->currentData().toInt();
    m_sel.strMeseStart = cmbMeseStart->currentText();
    m_sel.strMeseEnd = cmbMeseEnd->currentText();
    // The period numbers are compared, not the texts: from 3 to 2 is refused, from 5 to 5 is
    // accepted as a single month.
    if (m_sel.intNumMeseEnd < m_sel.intNumMeseStart) {
        mintShowMessage(250);
        cmbMeseStart->setFocus();
        return;
    }
    mConfirm();
}

void CardSelectionDialog::cmdAnnulla_Click()
{
    m_sel = CardSelection();
    mCancel();
}

void CardSelectionDialog::formClosedByFrame()
{
    m_sel = CardSelection();
}
