/*
 * Takes one master-data record from its key or from empty boxes to a stored row, then mirrors it
 * in the caller's grid. formLoad settles the mode through SetFormMode, which sets up buttons,
 * locks and texts; LoadRecord adds the stored values. Saving runs checks without a connection
 * first, then duplicate test, member test and write on one connection, and shows its own messages
 * only once that is closed. m_mode decides between insert and update throughout, and m_blnSaved
 * carries the result past later cancels.
 */
#include "ui/entrywindow.h"
#include "ui/windowpictures.h"

#include "core/amounts.h"
#include "core/db.h"
#include "core/pointer.h"
#include "core/sharedroutines.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/listwindow.h"
#include "ui/twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>

namespace {

// The text boxes of a window: line edits that are not part of a combo or
// spin box, and the multi-line boxes.
void emptyTextBoxes(QWidget *window)
{
    // The search goes through nested frames too. The inner edit of a combo or spin box has that
    // control as its parent, which is how it is told apart and left alone.
    const QList<QLineEdit *> edits = window->findChildren<QLineEdit *>();
    for (QLineEdit *e : edits) {
        if (qobject_cast<QComboBox *>(e->parentWidget()) ||
            qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            continue;
        e->clear();
        e->setToolTip(QString());
    }
    for (QTextEdit *t : window->findChildren<QTextEdit *>()) {
        t->clear();
        t->setToolTip(QString());
    }
    // QPlainTextEdit does not derive from QTextEdit, so the loop above misses it and it needs its
    // own pass.
    for (QPlainTextEdit *t : window->findChildren<QPlainTextEdit *>()) {
        t->clear();
        t->setToolTip(QString());
    }
}

} // namespace

// Any action other than actModify counts as new. Grid and panel are held by QPointer, so they turn
// null if the list goes away while the window lives.
EntryWindow::EntryWindow(const EntrySpec &config, int enmActionForm, FlexGrid *objFlex,
                         QLabel *objStbPanelRows, const QString &strKey)
    : m_spec(config), m_mode(enmActionForm == actModify ? actModify : actNew), m_grid(objFlex),
      m_panel(objStbPanelRows), m_strKey(strKey)
{
    setObjectName(QString::fromLatin1(config.name));
    setWindowTitle(m_mode == actModify ? config.strModifyCaption : config.strNewCaption);
    m_codeFields = new CodeFieldHost(this);

    cmdNuovo = new QPushButton(QStringLiteral("INS - &Nuovo"), this);
    cmdNuovo->setObjectName(QStringLiteral("cmdNuovo"));
    cmdSalva = new QPushButton(QStringLiteral("F2 - &Salva"), this);
    cmdSalva->setObjectName(QStringLiteral("cmdSalva"));
    cmdChiudi = new QPushButton(QStringLiteral("ESC - Chi&udi"), this);
    cmdChiudi->setObjectName(QStringLiteral("cmdChiudi"));
    // Dialog push buttons are auto-default in Qt: with the focus on one of these, Enter would
    // press it instead of cmdSalva.
    for (QPushButton *b : {cmdNuovo, cmdChiudi})
        b->setAutoDefault(false);
    setDefaultButton(cmdSalva);
    setCancelButton(cmdChiudi);

    lblAction = new QLabel(this);
    lblAction->setObjectName(QStringLiteral("lblAction"));
    QFont bold = lblAction->font();
    bold.setBold(true);
    lblAction->setFont(bold);

    txtCodice = new QLineEdit(this);
    txtCodice->setObjectName(QStringLiteral("txtCodice"));
    txtCodice->setMaxLength(config.intCodeLength);
    txtCodice->installEventFilter(this);

    cmdProponiCodice = new QPushButton(this);
    cmdProponiCodice->setObjectName(QStringLiteral("cmdProponiCodice"));
    cmdProponiCodice->setToolTip(QStringLiteral("Proponi Codice"));
    cmdProponiCodice->setIcon(mThemeIcon(this, QStringLiteral("system-run"), QStyle::SP_BrowserReload));
    cmdProponiCodice->setAutoDefault(false);

    const bool large = config.enmStyle == EntryStyle::Large;
    lblProponiCodice = new QLabel(this);
    lblProponiCodice->setObjectName(!config.strProposeHintName.isEmpty()
                                        ? config.strProposeHintName
                                        : QString::fromLatin1(large ? "lblProponiCodice" : "lblF4"));
    lblProponiCodice->setText(!config.strProposeHint.isEmpty()
                                  ? config.strProposeHint
                                  : QString::fromLatin1(large ? "F4 - Proponi Codice" : "F4 - Proponi codice"));
    lblProponiCodice->setFont(bold);
    lblProponiCodice->hide();

    // Just one of the two description boxes is made and the other pointer stays null; later code
    // tests txtDescrizioneLines to know which kind it has.
    if (config.intDescLineBreaks > 0) {
        txtDescrizioneLines = new QPlainTextEdit(this);
        txtDescrizioneLines->setObjectName(QStringLiteral("txtDescrizione"));
        // Tab would otherwise type a tab character into the description instead of moving on.
        txtDescrizioneLines->setTabChangesFocus(true);
        txtDescrizioneLines->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        mSetLineLimit(txtDescrizioneLines, config.intDescLineBreaks, config.intDescLength);
    } else {
        txtDescrizione = new QLineEdit(this);
        txtDescrizione->setObjectName(QStringLiteral("txtDescrizione"));
        txtDescrizione->setMaxLength(config.intDescLength);
    }
    // Hiding the button also switches off F4, because formKeyDown tests whether it is hidden.
    if (!config.blnProposeCode)
        cmdProponiCodice->hide();

    // The boxes are hidden but still exist, so shared code such as the caret line in LoadRecord
    // can use txtCodice without a null test.
    if (!config.blnCodeAndDescription)
        for (QWidget *w : std::initializer_list<QWidget *>{txtCodice, descriptionBox(), cmdProponiCodice, lblAction})
            w->hide();

    keyButtons().bind(Qt::Key_Insert, cmdNuovo);
    keyButtons().bind(Qt::Key_F2, cmdSalva);

    connect(cmdNuovo, &QPushButton::clicked, this, &EntryWindow::cmdNuovo_Click);
    connect(cmdSalva, &QPushButton::clicked, this, [this] { formSave(); });
    connect(cmdChiudi, &QPushButton::clicked, this, &EntryWindow::cmdChiudi_Click);
    connect(cmdProponiCodice, &QPushButton::clicked, this, &EntryWindow::ProposeCode);
}

EntryWindow::~EntryWindow() = default;

int EntryWindow::runEntry()
{
    // The flag is set by a save and not cleared by closing: two new records saved and then Esc
    // still give -1.
    m_blnSaved = false;
    setCallerGrid(m_grid);
    // The limits of the boxes count characters, as the data file's text
    // columns do.
    mCountLimitsInCharacters(this);
    runModal();
    return m_blnSaved ? -1 : 0;
}

// The lists are filled first so that formShowRecord can choose entries in them. LoadRecord calls
// SetFormMode itself, hence the else. Without mMarkLoaded a Large window does not open.
void EntryWindow::formLoad()
{
    formPrepare();
    bool ok = true;
    if (m_mode == actModify)
        ok = LoadRecord();
    else
        SetFormMode(false);
    // The small style opens whatever the load found.
    if (ok || m_spec.enmStyle == EntryStyle::Small)
        mMarkLoaded();
}

QWidget *EntryWindow::descriptionBox() const
{
    return txtDescrizioneLines ? static_cast<QWidget *>(txtDescrizioneLines) : static_cast<QWidget *>(txtDescrizione);
}

// A change with a locked code starts in the description. A window without the family's boxes gets
// nullptr here, so the member must override this to name a starting field.
QWidget *EntryWindow::firstField()
{
    if (!m_spec.blnCodeAndDescription)
        return nullptr;
    return m_mode == actNew || m_spec.blnCodeEditableOnModify ? static_cast<QWidget *>(txtCodice) : descriptionBox();
}

// Called at load, after each new record and by "INS - &Nuovo". New mode empties the boxes before
// formReset, since the other order would wipe the member's defaults; modify mode leaves the texts
// as they are.
void EntryWindow::SetFormMode(bool blnFocus)
{
    LoadedTextScope loading(this);
    m_codeFields->clearPending();
    const QString caption = m_mode == actNew ? m_spec.strNewCaption : m_spec.strModifyCaption;
    if (m_spec.blnCaptionFollowsMode)
        setWindowTitle(caption);
    lblAction->setText(caption);
    if (m_mode == actNew) {
        emptyTextBoxes(this);
        cmdNuovo->setEnabled(m_spec.enmStyle == EntryStyle::Small);
        cmdSalva->setEnabled(true);
        if (m_spec.blnCodeAndDescription) {
            mSetLocked(txtCodice, false);
            mSetTabStop(txtCodice, true);
            cmdProponiCodice->setVisible(m_spec.blnProposeCode);
        }
        formReset();
    } else {
        const bool blnEditable = m_spec.blnCodeEditableOnModify;
        cmdNuovo->setEnabled(true);
        cmdSalva->setEnabled(true);
        if (m_spec.blnCodeAndDescription) {
            mSetLocked(txtCodice, !blnEditable);
            mSetTabStop(txtCodice, blnEditable);
            cmdProponiCodice->setVisible(blnEditable && m_spec.blnProposeCode);
        }
    }
    // Runs before the focus moves, so a field the member enables or locks here is already in its
    // final state.
    formModeSet();
    if (blnFocus)
        if (QWidget *f = firstField())
            f->setFocus(Qt::OtherFocusReason);
    // When the code box already had the focus, setFocus sends no focus event and eventFilter does
    // not run, so the hint is brought up to date directly.
    updateProposeHint();
    // Emptying and filling the code boxes marked them pending.
    m_codeFields->clearPending();
}

// The mode is prepared before formShowRecord, so the hook fills boxes whose locks are already set.
// Returns true only when the row was read; a Small window opens even on false.
bool EntryWindow::LoadRecord()
{
    HourglassScope hourglass;
    DbRows vntRows;
    const StoreResult loaded = TableStore(m_spec.table).load(m_strKey, vntRows);
    if (loaded.ok()) {
        LoadedTextScope loading(this);
        m_mode = actModify;
        SetFormMode(false);
        formShowRecord(vntRows);
        txtCodice->setCursorPosition(int(txtCodice->text().size()));
    } else {
        // The hourglass scope is still alive here, so the pointer is put back by hand before a
        // message waits for the user.
        mSetPointerNormal();
        if (loaded.failed())
            mShowDbError(loaded.error);
        else if (m_spec.enmStyle == EntryStyle::Large)
            mintShowMessage(m_spec.intNotFoundMessage);
        // The small style opens all the same, its boxes as designed.
        if (m_spec.enmStyle == EntryStyle::Small)
            SetFormMode(false);
    }
    m_codeFields->clearPending();
    return loaded.ok();
}

// The result is false in every case, so a check can end with "return refuse(...)". The focus moves
// after the message call, and a null control leaves it where it was.
bool EntryWindow::refuse(int intMessage, QWidget *control, const QString &strAt, int intKind)
{
    mSetPointerNormal();
    mintShowMessageAs(intMessage, intKind, strAt);
    if (control)
        control->setFocus(Qt::OtherFocusReason);
    return false;
}

// False leaves the window open. Each early return after the connection was opened must close it
// first, either directly or through the failed lambda.
bool EntryWindow::SaveRecord()
{
    const bool blnCode = m_spec.blnCodeAndDescription;
    // A code typed but not yet looked up is resolved before anything is checked, or the save could
    // use a field whose lookup has not run.
    if (blnCode && !m_codeFields->mblnResolvePending())
        return false;
    // Only the value to store is trimmed: " 12 " is saved as "12", and a box of blanks counts as
    // empty.
    const QString strCode = blnCode ? txtCodice->text().trimmed() : QString();
    if (blnCode && strCode.isEmpty())
        return refuse(127, txtCodice);
    QString strDesc;
    QString strGridDesc;
    if (!blnCode) {
    } else if (txtDescrizioneLines) {
        // Two texts part here: the stored one goes through the line limit, while the grid gets the
        // trimmed text without it.
        const QString strText = mstrTrimSpaces(mstrMultiLineText(txtDescrizioneLines));
        if (strText.isEmpty())
            return refuse(m_spec.intDescMessage, txtDescrizioneLines);
        strDesc = LimitDescriptionLines(strText, m_spec.intDescLineBreaks);
        strGridDesc = strText;
    } else {
        strDesc = txtDescrizione->text().trimmed();
        if (strDesc.isEmpty())
            return refuse(m_spec.intDescMessage, txtDescrizione);
        strGridDesc = strDesc;
    }
    // Only the grid's text changes; strDesc is stored as typed. With blnCapitaliseAppendedOnly,
    // the first record into an empty list stays "rame" and the next one shows "Rame". The grid
    // must be tested now, before mRecordSaved fills it.
    if (m_spec.blnCapitaliseGridDescription &&
        (!m_spec.blnCapitaliseAppendedOnly || (m_mode == actNew && m_grid && !mblnGridIsEmpty(m_grid))))
        strGridDesc = mstrCapitalize(strGridDesc);
    // Called before the connection opens, so the member's messages do not hold the database while
    // they wait.
    if (!formCheck())
        return false;

    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    const TableStore store(m_spec.table);
    // The store's failure, shown after the connection was given back.
    const auto failed = [&conn](const StoreResult &r) {
        mCloseDb(conn);
        mSetPointerNormal();
        mShowDbError(r.error);
        return false;
    };
    TableRecord record;
    record.blnNew = m_mode == actNew;
    record.strKey = m_strKey;
    // The duplicate test sees code and description only; the member's columns join the record
    // further down.
    if (blnCode) {
        // A code used by another record.
        record.columns = {{m_spec.table.strCodeColumn, strCode}, {m_spec.table.strDescColumn, strDesc}};
        const StoreResult duplicate = store.findDuplicate(record, conn);
        if (duplicate.failed())
            return failed(duplicate);
        if (duplicate.status == StoreResult::Status::Duplicate) {
            // The connection is given back before the message, which may stay on screen for long.
            mCloseDb(conn);
            refuse(m_spec.intDuplicateMessage, txtCodice, QString(), m_spec.intDuplicateKind);
            if (m_spec.blnSelectCodeOnDuplicate)
                txtCodice->selectAll();
            return false;
        }
    }
    // No message is shown here: a hook that refuses must have told the user why.
    if (!formBeforeWrite(conn)) {
        mCloseDb(conn);
        mSetPointerNormal();
        return false;
    }

    // Asked for after formBeforeWrite, so values the member works out in that hook can still reach
    // the written columns.
    record.columns += formRecord();
    const StoreResult written = store.write(record, conn);
    if (written.failed())
        return failed(written);
    const qint64 lngIdentity = written.lngIdentity;
    mCloseDb(conn);
    mSetPointerNormal();

    if (written.status == StoreResult::Status::NotFound) {
        // The record was deleted since the window read it.
        mintShowMessage(m_spec.intNotFoundMessage);
        return false;
    }
    // Tested for inserts only, and only when the member has a message for it. With
    // intIdentityMessage 0, an identity of 0 passes and the grid row gets "0" as its key.
    if (m_mode == actNew && m_spec.intIdentityMessage != 0 && lngIdentity < 1) {
        mIdentityNotRead();
        return false;
    }

    // A new row takes the identity from the insert, a changed one keeps the key the window was
    // opened with.
    mRecordSaved(formGridCells(m_mode == actNew ? QString::number(lngIdentity) : m_strKey, strCode, strGridDesc));
    return true;
}

// The flag is set before the grid is looked at, so a save counts even when the caller's grid is
// gone.
void EntryWindow::mRecordSaved(const QStringList &cells)
{
    m_blnSaved = true;
    if (m_mode == actNew) {
        if (m_grid) {
            // Must be read before the row is added, because afterwards the list no longer looks
            // empty and its controls would stay disabled.
            const bool blnWasEmpty = mblnGridIsEmpty(m_grid);
            const int row = mintGridAddRecord(m_grid, cells);
            if (m_spec.intMarkerCol >= 0)
                mGridMarkerCell(m_grid, row, m_spec.intMarkerCol);
            // The heading row is not counted: a grid of 4 rows gives 3.
            mSetRowsPanel(m_panel, m_spec.strCountSubject, m_grid->rows() - 1);
            if (blnWasEmpty)
                if (ListWindow *list = ListWindow::mpOwnerOf(m_grid))
                    list->mSetEnableControl(true);
        }
        SetFormMode(true);
    } else {
        if (m_grid) {
            const int row = m_grid->row();
            // Column 0 holds the identity, which a change does not alter. Both bounds count: 3
            // cells in a grid of 5 columns rewrite columns 1 and 2 and leave the rest.
            for (int c = 1; c < cells.size() && c < m_grid->cols(); ++c)
                m_grid->setTextMatrix(row, c, cells.at(c));
        }
        mConfirm();
    }
}

void EntryWindow::mIdentityNotRead()
{
    mintShowMessage(m_spec.intIdentityMessage);
    if (m_spec.blnSavedWithoutIdentity)
        m_blnSaved = true;
    // Emptying the boxes matters because the insert did happen: with the text left in place,
    // another F2 could store the record twice.
    SetFormMode(true);
}

QLabel *EntryWindow::mpCaption(QWidget *parent, const QString &strText, int intLeft, int intTop, int intWidth)
{
    auto *l = new QLabel(strText, parent);
    // The label starts 45 twips below the box's top to meet its text line: a box at 600 has its
    // caption at 645.
    mPlaceTwips(l, intLeft, intTop + 45, intWidth, 255);
    return l;
}

// For 4 digits the loop multiplies three times, giving 1000, and the bounds become 9999 and 1000.
// An int holds this up to 9 digits. The code is not compared with stored ones here; a clash shows
// up in SaveRecord's duplicate test.
void EntryWindow::ProposeCode()
{
    int intMin = 1;
    for (int i = 1; i < m_spec.intProposeDigits; ++i)
        intMin *= 10;
    txtCodice->setText(QString::number(mlngRandom(intMin * 10 - 1, intMin)));
    txtCodice->setCursorPosition(int(txtCodice->text().size()));
}

// Also turns a window opened for a change into one for new records: the next save then adds a row
// instead of rewriting the current one.
void EntryWindow::cmdNuovo_Click()
{
    m_mode = actNew;
    SetFormMode(true);
}

void EntryWindow::cmdChiudi_Click() { mCancel(); }

void EntryWindow::formKeyDown(QKeyEvent *e)
{
    if (e->key() != Qt::Key_F4)
        return;
    if (m_spec.enmStyle == EntryStyle::Large && !mblnPlainKey(e))
        return;
    // F4 works only from inside an unlocked code box, so it cannot overwrite a code while the user
    // is in another field.
    if (QApplication::focusWidget() == txtCodice && !mblnIsLocked(txtCodice) &&
        !cmdProponiCodice->isHidden())
        ProposeCode();
}

void EntryWindow::updateProposeHint()
{
    lblProponiCodice->setVisible(m_spec.blnProposeCode && txtCodice->hasFocus() && txtCodice->isEnabled() &&
                                 !mblnIsLocked(txtCodice));
}

// The event's type tells whether the focus is coming or going. The event is then passed on to the
// base, as the box still needs it for its caret.
bool EntryWindow::eventFilter(QObject *o, QEvent *e)
{
    if (o == txtCodice && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        const bool in = e->type() == QEvent::FocusIn;
        lblProponiCodice->setVisible(in && m_spec.blnProposeCode && txtCodice->isEnabled() &&
                                     !mblnIsLocked(txtCodice));
    }
    return GatedDialog::eventFilter(o, e);
}
