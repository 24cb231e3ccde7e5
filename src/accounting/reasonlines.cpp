/*
 * Edits a list of model lines, each a group, an optional account and a D or A sign, in a frame of
 * fields above a grid. Confirmed codes leave their description and type in m_groupTag and
 * m_accountTag, and a save builds the grid row from these tags rather than from the description
 * boxes. m_blnEditing decides whether a save adds a row or rewrites the current one; saving,
 * cancelling and removing all return to add mode through SetLineAddMode. The grid is the only
 * store of the lines, and m_lstRemoved collects the ids of those taken out. An empty grid still
 * has one blank row under its header and is recognised by its tag, so code that fills or empties
 * it must keep the tag, the enabled state and the buttons in step.
 */
#include "accounting/reasonlines.h"
#include "ui/windowpictures.h"

#include "accounting/data/reasonstore.h"
#include "core/amounts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "search/searchwindows.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/lookups.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include <memory>

namespace {

// The order is shared by kGridFormat, kGridWidths, the cells built in cmdSalvaScri_Click and the
// rows handed to showLines; a column added or moved here must change in all of them. colCount
// stays last, as the loops end on it.
enum Col { colId, colGroupType, colAccountType, colGroupDesc, colGroup, colAccount, colDesc, colSign, colCount };

// The parent owns the box. A length of 0 sets no limit and leaves Qt's own default.
QLineEdit *box(QWidget *parent, const char *name, int intMaxLength = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    if (intMaxLength > 0)
        b->setMaxLength(intMaxLength);
    return b;
}

// Auto-default is switched off so that Enter in a dialog does not press the button.
QPushButton *findButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(mThemeIcon(parent, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    b->setAutoDefault(false);
    return b;
}

// Made without a caption: setMode writes those of the save and edit buttons, which change with the
// mode.
QPushButton *lineButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

// The text and the tooltip of a description box.
void showDescription(QLineEdit *des, const QString &strText)
{
    // Emptying the box fires textChanged, which drops the matching tag. Callers therefore write
    // the description first and set the tag after it.
    des->setText(strText);
    des->setToolTip(strText);
}

} // namespace

const QString ReasonLineEditor::kGridFormat =
    QStringLiteral("<Id |<Tipo Gruppo |<Tipo Conto |<Gruppo Desc |<Gruppo |<Conto |<Descrizione |<Segno");
// Width 0 for the id, both types and the group description: the rows carry them for editing and
// saving, while only group, account, description and sign are given room.
const QList<int> ReasonLineEditor::kGridWidths{0, 0, 0, 0, 1000, 1000, 4500, 1000};

// The editor is a child of the frame, but the grid is made on the frame's parent, so the frame
// must already stand in its window. The movement is passed as a function and asked at each save,
// so a change made meanwhile counts.
ReasonLineEditor::ReasonLineEditor(QGroupBox *frame, CodeFieldHost *host, std::function<QString()> movement)
    : QObject(frame), m_host(host), m_fnMovement(std::move(movement))
{
    QWidget *window = frame->parentWidget();
    // Labels sit 45 twips below the top of their line, to stand level with the taller boxes: top
    // 300 puts the label at 345.
    const auto caption = [frame](const char *text, int left, int top) {
        auto *l = new QLabel(QString::fromLatin1(text), frame);
        mPlaceTwips(l, left, top + 45, 800, 255);
    };
    // A code box, its find button and its description on one line.
    const auto codeLine = [frame, &caption](const char *label, int top, const char *cod, const char *trova,
                                            const char *des, QLineEdit *&txtCod, QLineEdit *&txtDes) {
        caption(label, 120, top);
        // The two boxes come back through the reference parameters and the find button as the
        // result, because the CodeField made later needs all three.
        txtCod = box(frame, cod, 10);
        auto *b = findButton(frame, trova);
        txtDes = box(frame, des);
        mPlaceTwips(txtCod, 960, top, 1200, 315);
        mPlaceTwips(b, 2220, top, 330, 315);
        mPlaceTwips(txtDes, 2610, top, 5400, 315);
        return b;
    };
    auto *cmdTrovaGruppo =
        codeLine("Gruppo:", 300, "txtCodGruppo", "cmdTrovaGruppo", "txtDescGruppo", m_txtCodGruppo, m_txtDescGruppo);
    auto *cmdTrovaConto =
        codeLine("Conto:", 720, "txtCodConto", "cmdTrovaConto", "txtDescConto", m_txtCodConto, m_txtDescConto);
    caption("Segno:", 120, 1140);
    cmbSegno = new QComboBox(frame);
    cmbSegno->setObjectName(QStringLiteral("cmbSegno"));
    cmbSegno->addItems({QStringLiteral("D"), QStringLiteral("A")});
    // No sign is preselected; index -1 is what the save refuses, so the user has to choose one.
    cmbSegno->setCurrentIndex(-1);
    mPlaceTwips(cmbSegno, 960, 1140, 700, 315);

    cmdSalvaScri = lineButton(frame, "cmdSalvaScri");
    cmdModificaScri = lineButton(frame, "cmdModificaScri");
    cmdCancellaScri = lineButton(frame, "cmdCancellaScri");
    cmdCancellaScri->setText(QStringLiteral("      F10 - &Rimuovi"));
    cmdCancellaScri->setToolTip(QStringLiteral("Rimuovi scrittura corrente"));
    mPlaceTwips(cmdSalvaScri, 1920, 1110, 1900, 375);
    mPlaceTwips(cmdModificaScri, 3900, 1110, 1900, 375);
    mPlaceTwips(cmdCancellaScri, 5880, 1110, 1900, 375);
    cmdSalvaScri->setIcon(mThemeIcon(frame, QString(), QStyle::SP_DialogApplyButton));
    cmdModificaScri->setIcon(mThemeIcon(frame, QString(), QStyle::SP_FileDialogDetailedView));
    cmdCancellaScri->setIcon(mThemeIcon(frame, QString(), QStyle::SP_TrashIcon));

    lblAzione = new QLabel(QStringLiteral("Modifica Scrittura"), frame);
    lblAzione->setObjectName(QStringLiteral("lblAzione"));
    QFont bold = lblAzione->font();
    bold.setBold(true);
    lblAzione->setFont(bold);
    mPlaceTwips(lblAzione, 5400, 0, 2600, 255);
    // Both pictures take the same place, and setMode shows one of them at a time.
    picModificaScri1 = new QLabel(frame);
    picModificaScri1->setObjectName(QStringLiteral("picModificaScri1"));
    picModificaScri1->setPixmap(mThemeIcon(frame, QString(), QStyle::SP_FileIcon).pixmap(16, 16));
    mPlaceTwips(picModificaScri1, 8100, 300, 300, 300);
    picModificaScri2 = new QLabel(frame);
    picModificaScri2->setObjectName(QStringLiteral("picModificaScri2"));
    picModificaScri2->setPixmap(mThemeIcon(frame, QString(), QStyle::SP_FileDialogContentsView).pixmap(16, 16));
    mPlaceTwips(picModificaScri2, 8100, 300, 300, 300);

    flexMain = new FlexGrid(window);
    flexMain->setObjectName(QStringLiteral("flexMain"));
    flexMain->setRowBlockSelection(true);
    mInstallGridFocusColours(flexMain);
    flexMain->installEventFilter(this);
    tmrListEnable = new QTimer(this);
    tmrListEnable->setObjectName(QStringLiteral("tmrListEnable"));
    tmrListEnable->setSingleShot(true);
    // The grid may have been emptied before the timer fires, or never filled; an empty one stays
    // disabled.
    connect(tmrListEnable, &QTimer::timeout, this, [this] {
        if (!mblnGridIsEmpty(flexMain))
            flexMain->setEnabled(true);
    });

    // The group: found, its description and type are kept and the account
    // emptied, as whenever a group is confirmed.
    m_fldGruppo = new CodeField(host, lookupGruppo, m_txtCodGruppo, m_txtDescGruppo, cmdTrovaGruppo);
    m_fldGruppo->setOnFail(CodeField::OnFail::FocusFindButton);
    m_fldGruppo->setLookup(&mvntGetGruppo);
    m_fldGruppo->setColumns(0, 2);
    // Columns 2 and 3 of the row are the group's description and type. The account goes because it
    // was looked up under the previous group and may not belong to this one.
    m_fldGruppo->setFound([this](const DbRows &row) {
        setGroupTag({mstrCapitalize(row.text(2, 0)), row.text(3, 0)});
        m_fldConto->mClear();
    });
    // The grid is disabled before the search window opens and comes back only half a second after
    // it closes. User input is left out of processEvents, so a click still queued meets a disabled
    // grid and does not change the current line.
    m_fldGruppo->setSearch([this](QString &strCodice, QString &strDescrizione) {
        flexMain->setEnabled(false);
        QString strCodMastro, strDesMastro;
        const int r = frmListSearchGruppi::RunMe(strCodice, strDescrizione, strCodMastro, strDesMastro);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        startListEnable();
        // A choice counts only with a code: a result of -1 with an empty code is reported as 0,
        // like a cancelled search.
        return r == -1 && !strCodice.isEmpty() ? -1 : 0;
    });
    m_fldGruppo->setChosen([this] {
        // Looked up again: the description from the lookup, the account
        // emptied.
        m_host->setPending(lookupGruppo);
        m_host->ResolveCodeFields();
        m_txtCodGruppo->setFocus(Qt::OtherFocusReason);
        m_txtCodGruppo->setCursorPosition(int(m_txtCodGruppo->text().size()));
    });

    // The account: a customer, a supplier or an account of the chart by the
    // group's type; an account typed under no group brings its group.
    m_fldConto = new CodeField(host, lookupConto, m_txtCodConto, m_txtDescConto, cmdTrovaConto);
    m_fldConto->setOnFail(CodeField::OnFail::FocusFindButton);
    // The group's type is read when the lookup runs, not now, so the same field serves customers,
    // suppliers and accounts.
    m_fldConto->setLookup([this](const QString &strCode) { return lookupAccount(strCode); });
    // For a party only the description is taken and the account type stays empty. For an account
    // of the chart, columns 1 and 2 are its description and type, and 3 to 5 the code, description
    // and type of its group.
    m_fldConto->setFound([this](const DbRows &row) {
        const bool blnParty = blnPartyGroup();
        setAccountTag({mstrCapitalize(row.text(1, 0)), blnParty ? QString() : row.text(2, 0)});
        // The group is filled in only if neither a type nor a typed code is there; a group already
        // chosen is never overwritten by this lookup.
        if (!blnParty && m_groupTag.strType.trimmed().isEmpty() && m_txtCodGruppo->text().trimmed().isEmpty()) {
            m_txtCodGruppo->setText(row.text(3, 0));
            const QString strGroupDes = mstrCapitalize(row.text(4, 0));
            showDescription(m_txtDescGruppo, strGroupDes);
            setGroupTag({strGroupDes, row.text(5, 0)});
        }
    });
    // Shared by the two callbacks below, which outlive this constructor. The search fills picked
    // with group code, description and type, in that order; the chosen step reads them by index
    // and so relies on a search having run first.
    auto picked = std::make_shared<QStringList>();
    auto typeBefore = std::make_shared<QString>();
    // The group's code and type go in as the starting point and may come back changed, hence the
    // copy of the type taken before the window opens.
    m_fldConto->setSearch([this, picked, typeBefore](QString &strCodice, QString &strDescrizione) {
        QString strCodGruppo = m_txtCodGruppo->text().trimmed();
        QString strTipoGruppo = m_groupTag.strType.toUpper();
        *typeBefore = strTipoGruppo;
        QString strDescGruppo;
        flexMain->setEnabled(false);
        const int r = frmListSearchConti::RunMe(strCodice, strDescrizione, strCodGruppo, strDescGruppo,
                                                strTipoGruppo, false);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        *picked = {strCodGruppo, strDescGruppo, strTipoGruppo};
        startListEnable();
        return r == -1 && !strCodice.isEmpty() ? -1 : 0;
    });
    m_fldConto->setChosen([this, picked, typeBefore] {
        // The group is replaced if none was typed or if the pick changed its type. Starting from
        // "C" and picking under "F" brings the new group; a pick under "C" keeps the one in the
        // box.
        if (m_txtCodGruppo->text().trimmed().isEmpty() || picked->at(2) != *typeBefore) {
            m_txtCodGruppo->setText(picked->at(0));
            const QString strDes = mstrCapitalize(picked->at(1));
            showDescription(m_txtDescGruppo, strDes);
            setGroupTag({strDes, picked->at(2)});
        }
        // Only now, with the group's tag in place, is the account looked up: lookupAccount chooses
        // its source by that tag.
        m_host->setPending(lookupConto);
        m_host->ResolveCodeFields();
        m_txtCodConto->setFocus(Qt::OtherFocusReason);
        m_txtCodConto->setCursorPosition(int(m_txtCodConto->text().size()));
    });

    // A description emptied takes its lookup with it; one written is
    // followed by its lookup.
    connect(m_txtDescGruppo, &QLineEdit::textChanged, this, [this](const QString &s) {
        if (s.isEmpty())
            m_groupTag = LookupTag();
    });
    connect(m_txtDescConto, &QLineEdit::textChanged, this, [this](const QString &s) {
        if (s.isEmpty())
            m_accountTag = LookupTag();
    });

    connect(cmdSalvaScri, &QPushButton::clicked, this, &ReasonLineEditor::cmdSalvaScri_Click);
    connect(cmdModificaScri, &QPushButton::clicked, this, &ReasonLineEditor::cmdModificaScri_Click);
    connect(cmdCancellaScri, &QPushButton::clicked, this, &ReasonLineEditor::cmdCancellaScri_Click);
    // Selecting another line during an edit drops the edit without saving it. moveLine saves
    // beforehand for this reason.
    connect(flexMain, &FlexGrid::selChange, this, [this] {
        if (m_blnEditing)
            SetLineAddMode();
        HighlightCurrentLine(true, true);
    });

    // Needs the buttons, pictures and label made above, since it writes to all of them.
    setMode(false);
    resetGrid();
}

void ReasonLineEditor::setGroupTag(const LookupTag &tag) { m_groupTag = tag; }
void ReasonLineEditor::setAccountTag(const LookupTag &tag) { m_accountTag = tag; }

// Judged by the type of the last confirmed group, in either case, not by the code in the box.
// Without a type the answer is false.
bool ReasonLineEditor::blnPartyGroup() const
{
    const QString strType = m_groupTag.strType.toUpper();
    return strType == QLatin1String("C") || strType == QLatin1String("F");
}

// Type "C" or "c" searches the customers, "F" the suppliers; any other type, the empty one
// included, searches the chart with the group code now in the box.
DbRows ReasonLineEditor::lookupAccount(const QString &strCode)
{
    const QString strGroupType = m_groupTag.strType.toUpper();
    if (strGroupType == QLatin1String("C"))
        return mvntGetCliente(strCode, true);
    if (strGroupType == QLatin1String("F"))
        return mvntGetFornitore(strCode, true);
    return mvntGetConto(strCode, m_txtCodGruppo->text().trimmed());
}

// Starting a timer that is already running begins the 500 ms again, so two searches in a row give
// one late enabling.
void ReasonLineEditor::startListEnable()
{
    tmrListEnable->setInterval(500);
    tmrListEnable->start();
}

// --- modes ---------------------------------------------------------------------

void ReasonLineEditor::setMode(bool blnEditing)
{
    // Only the captions change here: the same buttons stay connected to the same handlers, which
    // read this flag to tell add from save and edit from cancel.
    m_blnEditing = blnEditing;
    if (blnEditing) {
        cmdSalvaScri->setText(QStringLiteral("       F3 - Sal&va"));
        cmdSalvaScri->setToolTip(QStringLiteral("Salva scrittura corrente"));
        cmdModificaScri->setText(QStringLiteral("       F12 - Annu&lla"));
        cmdModificaScri->setToolTip(QStringLiteral("Annulla modifica scrittura"));
    } else {
        cmdSalvaScri->setText(QStringLiteral("       F3 - A&ggiungi"));
        cmdSalvaScri->setToolTip(QStringLiteral("Aggiungi scrittura corrente"));
        cmdModificaScri->setText(QStringLiteral("      F12 - &Modifica"));
        cmdModificaScri->setToolTip(QStringLiteral("Modifica la scrittura corrente"));
    }
    picModificaScri1->setVisible(!blnEditing);
    picModificaScri2->setVisible(blnEditing);
    lblAzione->setVisible(blnEditing);
}

// The tags are reset by hand because textChanged fires only when a text really changes; a tag left
// beside an already empty description would otherwise survive into the next line.
void ReasonLineEditor::clearLine()
{
    m_fldGruppo->mClear();
    m_fldConto->mClear();
    m_groupTag = LookupTag();
    m_accountTag = LookupTag();
    cmbSegno->setCurrentIndex(-1);
}

// Writes nothing to the grid, so calling it during an edit cancels that edit. Pending lookups are
// cleared last, after the fields and the focus have changed, so that none is left for the emptied
// codes.
void ReasonLineEditor::SetLineAddMode()
{
    HourglassScope hourglass;
    clearLine();
    setMode(false);
    if (m_txtCodGruppo->isEnabled())
        m_txtCodGruppo->setFocus(Qt::OtherFocusReason);
    m_host->clearPending();
}

// Works on the grid's current row, which must be a real line; the button leading here is disabled
// while the grid is empty.
void ReasonLineEditor::SetLineEditMode()
{
    HourglassScope hourglass;
    const int row = flexMain->row();
    m_txtCodGruppo->setText(flexMain->textMatrix(row, colGroup));
    const QString strGroupDes = mstrCapitalize(flexMain->textMatrix(row, colGroupDesc));
    showDescription(m_txtDescGruppo, strGroupDes);
    // The type comes from the row's own column, so the line can be saved again without a new
    // lookup.
    setGroupTag({strGroupDes, flexMain->textMatrix(row, colGroupType)});
    m_txtCodConto->setText(flexMain->textMatrix(row, colAccount));
    // A line without an account holds the group's description in colDesc, as the save puts it
    // there; copying it would show a group's text beside an empty account code.
    if (!flexMain->textMatrix(row, colAccount).trimmed().isEmpty()) {
        const QString strDes = mstrCapitalize(flexMain->textMatrix(row, colDesc));
        showDescription(m_txtDescConto, strDes);
        setAccountTag({strDes, flexMain->textMatrix(row, colAccountType)});
    }
    // The indexes follow the order in which the signs were added: 0 is D, 1 is A. Whatever is not
    // exactly "D" is shown as A.
    cmbSegno->setCurrentIndex(flexMain->textMatrix(row, colSign) == QLatin1String("D") ? 0 : 1);
    setMode(true);
    if (m_txtCodGruppo->isEnabled()) {
        m_txtCodGruppo->setFocus(Qt::OtherFocusReason);
        m_txtCodGruppo->setCursorPosition(int(m_txtCodGruppo->text().size()));
    }
    // The copied codes are not looked up again.
    m_host->clearPending();
}

// Edit and remove are disabled along with the grid, as both handlers take the current row without
// checking that it holds a line.
void ReasonLineEditor::resetGrid()
{
    mGridLayout(flexMain, kGridFormat, kGridWidths);
    mGridSetEmpty(flexMain);
    flexMain->setEnabled(false);
    cmdModificaScri->setEnabled(false);
    cmdCancellaScri->setEnabled(false);
}

// Clears the fields and the list of removed ids but leaves the grid's rows alone; resetGrid is the
// one that empties them.
void ReasonLineEditor::resetForNew()
{
    clearLine();
    m_lstRemoved.clear();
    if (m_blnEditing)
        SetLineAddMode();
}

void ReasonLineEditor::showLines(const QList<QStringList> &rows)
{
    // With no rows the grid keeps what it had; it is not emptied here.
    if (rows.isEmpty())
        return;
    // One row more for the header: three lines give four rows, filled from 1 to 3. Cells beyond
    // colCount are ignored, and a short row leaves its remaining cells unwritten.
    flexMain->setRows(int(rows.size()) + 1);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < colCount && c < rows.at(r).size(); ++c)
            flexMain->setTextMatrix(r + 1, c, rows.at(r).at(c));
    flexMain->setRow(1);
    flexMain->setCol(0);
    flexMain->setRowSel(1);
    flexMain->setColSel(colCount - 1);
    // Takes off the mark of an empty grid; if it stayed, the next added line would overwrite row
    // 1.
    flexMain->setTag(QString());
    flexMain->setEnabled(true);
    flexMain->setHighLight(flexHighlightAlways);
    // Showing the lines leaves the focus where it is.
    HighlightCurrentLine(true, false);
    cmdModificaScri->setEnabled(true);
    cmdCancellaScri->setEnabled(true);
}

// --- the commands ------------------------------------------------------------------

bool ReasonLineEditor::refuse(int intMessage, QWidget *focus, const QString &strAt)
{
    // Callers may hold an HourglassScope, so the pointer is set back before the message waits for
    // the user.
    mSetPointerNormal();
    mintShowMessageAs(intMessage, MsgKind::Warning, strAt);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
    return false;
}

// Checks the fields, then writes them as a new row or over the current one. A refusal returns
// early with m_blnEditing unchanged, which is how moveLine learns that the edit is still open.
void ReasonLineEditor::cmdSalvaScri_Click()
{
    // A code typed and not yet confirmed is looked up first: the line never
    // takes the type of an earlier lookup.
    const LookupKind enmPending = m_host->pending();
    if (enmPending == lookupGruppo || enmPending == lookupConto) {
        if (!m_host->ResolveCodeFields()) {
            (enmPending == lookupGruppo ? m_txtCodGruppo : m_txtCodConto)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    const QString strGroup = m_txtCodGruppo->text().trimmed();
    // Group and sign are required; the account may be left empty.
    if (strGroup.isEmpty()) {
        refuse(159, m_txtCodGruppo, QStringLiteral("Gruppo"));
        return;
    }
    if (cmbSegno->currentIndex() < 0) {
        refuse(159, cmbSegno, QStringLiteral("Segno"));
        return;
    }

    HourglassScope hourglass;
    const QString strMovement = m_fnMovement();
    const QString strGroupType = m_groupTag.strType.toUpper();
    const QString strAccount = m_txtCodConto->text().trimmed();
    // Without an account code the account's tag is ignored, and the line's description becomes
    // that of the group.
    const QString strAccountDes = strAccount.isEmpty() ? QString() : m_accountTag.strDescription;
    const QString strAccountType = strAccount.isEmpty() ? QString() : m_accountTag.strType.toUpper();
    const QString strSign = cmbSegno->currentText();
    const QString strDes = strAccount.isEmpty() ? m_groupTag.strDescription : strAccountDes;

    // One customer (or one supplier) per sale (or purchase): another row
    // than the one being changed.
    bool blnOtherRow = false;
    // A row that keeps its type would find itself in the scan and be refused as its own duplicate.
    // If row 2 is "C" and stays "C" the scan is skipped; if it changes from "F" to "C" the scan
    // runs, and row 2 still reads "F", so a match is another row.
    const bool blnSkipScan =
        m_blnEditing && flexMain->textMatrix(flexMain->row(), colGroupType).toUpper() == strGroupType;
    if (!blnSkipScan && !strGroupType.isEmpty())
        for (int r = 1; r < flexMain->rows() && !blnOtherRow; ++r)
            blnOtherRow = flexMain->textMatrix(r, colGroupType).toUpper() == strGroupType;
    // Zero lets the line through; any other value is the number of the message to show.
    if (const int intRefusal = mintPartyLineRefusal(strGroupType, strMovement, blnOtherRow)) {
        refuse(intRefusal, m_txtCodGruppo);
        return;
    }

    // The order is that of Col. The id "0" is for added rows only.
    const QStringList cells{QStringLiteral("0"), strGroupType, strAccountType, m_groupTag.strDescription,
                            strGroup,           strAccount,   strDes,         strSign};
    if (m_blnEditing) {
        const int row = flexMain->row();
        // Starts after colId, so a changed line keeps the id it had.
        for (int c = colGroupType; c < colCount; ++c)
            flexMain->setTextMatrix(row, c, cells.at(c));
    } else {
        // An empty grid already has its blank row 1, which is filled in place; addItem would leave
        // that blank above the new line.
        if (mblnGridIsEmpty(flexMain)) {
            for (int c = 0; c < colCount; ++c)
                flexMain->setTextMatrix(1, c, cells.at(c));
            flexMain->setTag(QString());
            flexMain->setEnabled(true);
            flexMain->setHighLight(flexHighlightAlways);
        } else {
            flexMain->addItem(cells);
        }
        // The added line becomes the current one, whichever of the two ways it was written.
        const int last = flexMain->rows() - 1;
        flexMain->setRow(last);
        flexMain->setRowSel(last);
        HighlightCurrentLine(true, true);
    }
    cmdModificaScri->setEnabled(true);
    cmdCancellaScri->setEnabled(true);
    SetLineAddMode();
}

void ReasonLineEditor::cmdModificaScri_Click()
{
    if (m_blnEditing)
        SetLineAddMode();
    else
        SetLineEditMode();
}

// Expects a real line as the current row. An open edit is dropped with it.
void ReasonLineEditor::cmdCancellaScri_Click()
{
    const int row = flexMain->row();
    // The id is read before the row goes. Lines added here and removed again put their "0" in the
    // list too.
    m_lstRemoved << flexMain->textMatrix(row, colId);
    // Two rows are the header and the last line. That line is blanked instead of removed, and the
    // grid gets its empty mark back, ready for the save to fill row 1.
    if (flexMain->rows() == 2) {
        for (int c = 0; c < colCount; ++c)
            flexMain->setTextMatrix(1, c, QString());
        flexMain->setTag(QString::fromLatin1(kGridEmptyTag));
        flexMain->setEnabled(false);
        flexMain->setHighLight(flexHighlightNever);
        SetLineAddMode();
        cmdModificaScri->setEnabled(false);
        cmdCancellaScri->setEnabled(false);
        return;
    }
    flexMain->removeItem(row);
    // After a removal the first line is current, wherever the removed one stood.
    flexMain->setRow(1);
    flexMain->setRowSel(1);
    SetLineAddMode();
    HighlightCurrentLine(true, true);
}

void ReasonLineEditor::moveLine(int intStep)
{
    // An open edit is saved before the move. If it is still open afterwards the save was refused,
    // and the move is given up so that the user's input is not lost.
    if (m_blnEditing) {
        cmdSalvaScri_Click();
        if (m_blnEditing)
            return;
    }
    const int row = mintGridWrapRow(flexMain, intStep);
    flexMain->setRow(row);
    flexMain->setRowSel(row);
    HighlightCurrentLine(true, true);
}

void ReasonLineEditor::SelectPreviousLine() { moveLine(-1); }
void ReasonLineEditor::SelectNextLine() { moveLine(1); }

// Callers set the row first. Passing false for blnFocus leaves the focus alone.
void ReasonLineEditor::HighlightCurrentLine(bool blnScroll, bool blnFocus)
{
    HourglassScope hourglass;
    mSelectGridRow(flexMain, blnScroll, 1);
    // Brings the current row to the end of the selection, so that the commands, which read row(),
    // act on the highlighted line.
    flexMain->setRow(flexMain->rowSel());
    if (blnFocus && m_txtCodGruppo->isEnabled())
        m_txtCodGruppo->setFocus(Qt::OtherFocusReason);
}

// True tells the caller that the key has been dealt with. F3, F10 and F12 count as handled even
// when their button is disabled and nothing happens.
bool ReasonLineEditor::handleKey(int intKey)
{
    switch (intKey) {
    case Qt::Key_F3:
        if (cmdSalvaScri->isEnabled())
            cmdSalvaScri_Click();
        return true;
    case Qt::Key_F10:
        if (cmdCancellaScri->isEnabled())
            cmdCancellaScri_Click();
        return true;
    case Qt::Key_F12:
        if (cmdModificaScri->isEnabled())
            cmdModificaScri_Click();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down: {
        QWidget *active = QApplication::focusWidget();
        // The sign box keeps Up and Down for changing its own choice, and an empty grid has no
        // lines to move through.
        if (mblnGridIsEmpty(flexMain) || active == cmbSegno)
            return false;
        if (intKey == Qt::Key_Up)
            SelectPreviousLine();
        else
            SelectNextLine();
        return true;
    }
    default:
        return false;
    }
}

// Other keys, and arrows held with a modifier such as Shift, still reach the grid.
bool ReasonLineEditor::eventFilter(QObject *o, QEvent *e)
{
    // Up and Down move the line through the window's keys only.
    if (o == flexMain && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier)
            return true;
    }
    return QObject::eventFilter(o, e);
}
