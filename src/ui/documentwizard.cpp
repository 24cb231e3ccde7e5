/*
 * Runs a fixed-size, modal step-by-step dialog for entering and saving a document, with the steps
 * supplied by hooks such as stepChecks, prepareStep and saveDocument. Buttons and function keys
 * both end in cmdNav_Click, which first lets the field being left do its leave work.
 * GoToWizardStep then runs the target step's checks, prepares it and hands over to showStep, while
 * Finish goes through mFinish to the save. The current step, the can-finish flag and the enabled
 * state of the button strip are shared by these paths and decide what a key may do. The remaining
 * helpers build checks, code fields and caller-list updates for concrete wizards.
 */
#include "ui/documentwizard.h"

#include "core/amounts.h"
#include "core/lookups.h"
#include "core/messages.h"
#include "core/numbering.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "core/vatlines.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/pointerguard.h"
#include "ui/splitdatefield.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace {
// Steps are never hidden: a step is parked at this x and disabled, and the shown one sits at x 0.
// blnStepShown relies on that position.
constexpr int kOutOfView = -10000;
constexpr int kNavHeight = 44;
} // namespace

DocumentWizard::DocumentWizard(const QStringList &lstCaptions, int intWidth, int intHeight, QWidget *parent)
    : GatedDialog(parent)
{
    // A fixed dialog without minimise, maximise or close box: it closes only
    // through Cancel or a finish.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The caller's height covers the steps alone and the button strip is added below: a height of
    // 400 gives a dialog of 444.
    setFixedSize(intWidth, intHeight + kNavHeight);

    for (int i = 0; i < lstCaptions.size(); ++i) {
        auto *fra = new QGroupBox(lstCaptions.at(i), this);
        // mSetPlainStepFrames builds its style selector from this name, so it has to stay unique
        // for each step.
        fra->setObjectName(QStringLiteral("fraStep_%1").arg(i));
        fra->setGeometry(kOutOfView, 0, intWidth, intHeight);
        fra->setEnabled(false);
        m_frames.append(fra);
    }

    m_picNav = new QFrame(this);
    m_picNav->setObjectName(QStringLiteral("picNav"));
    m_picNav->setGeometry(0, intHeight, intWidth, kNavHeight);
    m_fraButton = new QFrame(m_picNav);
    m_fraButton->setObjectName(QStringLiteral("fraButton"));
    const int intButtonsWidth = 4 * 110;
    // The strip is right-aligned with a margin of 8: in a dialog 600 wide it starts at 600 - 440 -
    // 8 = 152. Each button takes 104 of its 110 slot, leaving a gap of 6.
    m_fraButton->setGeometry(intWidth - intButtonsWidth - 8, 6, intButtonsWidth, 32);
    const QStringList captions = {QStringLiteral("ESC - Ann&ulla"), QStringLiteral("< &Indietro - F3"),
                                  QStringLiteral("F2 - &Avanti >"), QStringLiteral("&Fine")};
    // The loop index is also the button's position in m_nav and the argument of cmdNav_Click, so
    // the captions must keep the order of the navCancel, navBack, navNext and navFinish constants.
    for (int i = 0; i < 4; ++i) {
        auto *cmd = new QPushButton(captions.at(i), m_fraButton);
        cmd->setObjectName(QStringLiteral("cmdNav_%1").arg(i));
        cmd->setGeometry(i * 110, 0, 104, 30);
        // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field
        // could then press a navigation button.
        cmd->setAutoDefault(false);
        connect(cmd, &QPushButton::clicked, this, [this, i] { cmdNav_Click(i); });
        m_nav.append(cmd);
    }
    mSetCausesValidation(m_nav.at(navCancel), false);

    m_codeHost = new CodeFieldHost(this);
    m_codeHost->createHintLabels(m_picNav);
    m_codeHost->lblConfCodice()->move(8, 4);
    m_codeHost->lblApriLista()->move(8, 22);

    m_lblAttesa = new QLabel(this);
    m_lblAttesa->setObjectName(QStringLiteral("lblAttesa"));
    m_lblAttesa->hide();
    m_aniMain = new WaitAnimation(this);
    m_aniMain->setObjectName(QStringLiteral("aniMain"));
    m_aniMain->hide();

    if (!m_frames.isEmpty()) {
        m_frames.first()->move(0, 0);
        m_frames.first()->setEnabled(true);
    }
    SetWizardNavButtons(0);
}

DocumentWizard::~DocumentWizard() = default;

// The selector names the frame itself, so group boxes nested inside a step keep their own border.
void DocumentWizard::mSetPlainStepFrames()
{
    for (QGroupBox *fra : m_frames) {
        fra->setTitle(QString());
        fra->setStyleSheet(QStringLiteral("QGroupBox#%1 { border: none; margin: 0px; padding: 0px; }")
                               .arg(fra->objectName()));
    }
}

// Reparenting comes before placing because setParent moves a widget to the new parent's origin.
// The new parent also becomes the owner of both controls. The label's width follows the parent:
// 500 wide with intX 20 leaves 420. Both stay hidden until mFinish shows them.
void DocumentWizard::placeWaitControls(QWidget *parent, int intX, int intY)
{
    m_aniMain->setParent(parent);
    m_aniMain->move(intX, intY);
    m_lblAttesa->setParent(parent);
    m_lblAttesa->setGeometry(intX + WaitAnimation::kSize + 8, intY + 8, parent->width() - intX - 60, 20);
    m_aniMain->hide();
    m_lblAttesa->hide();
}

bool DocumentWizard::blnStepShown(int intStep) const
{
    const QGroupBox *fra = stepFrame(intStep);
    return fra && fra->x() == 0;
}

// Records the current step and sets Back, Next and Finish to suit it. m_blnCanFinish must already
// hold its new value, since it decides which caption announces F2. Cancel is not touched here, so
// code that disabled it has to enable it again itself.
void DocumentWizard::SetWizardNavButtons(int intStep)
{
    m_intCurrentStep = intStep;
    if (intStep == 0) {
        m_nav.at(navBack)->setEnabled(false);
        m_nav.at(navNext)->setEnabled(true);
    } else if (intStep == intLastStep()) {
        m_nav.at(navNext)->setEnabled(false);
        m_nav.at(navBack)->setEnabled(true);
    } else {
        m_nav.at(navBack)->setEnabled(true);
        m_nav.at(navNext)->setEnabled(true);
    }
    if (m_blnCanFinish) {
        m_nav.at(navFinish)->setEnabled(true);
        m_nav.at(navFinish)->setText(QStringLiteral("F2 - &Fine"));
        m_nav.at(navNext)->setText(QStringLiteral("&Avanti >"));
    } else {
        m_nav.at(navFinish)->setEnabled(false);
        m_nav.at(navFinish)->setText(QStringLiteral("&Fine"));
        m_nav.at(navNext)->setText(QStringLiteral("F2 - &Avanti >"));
    }
}

void DocumentWizard::SetStepTabOrder(int intStep, bool blnSetFocus)
{
    // Every step's controls leave the tab order; the shown step's come back
    // in its order, followed by the navigation buttons.
    for (int i = 0; i < intSteps(); ++i) {
        if (i == intStep)
            continue;
        for (QWidget *w : stepTabOrder(i))
            mSetFocusStop(w, false);
    }
    // Done after the other steps are taken out, so Tab runs through the shown step and then Next,
    // Back, Finish and Cancel.
    QList<QWidget *> order = stepTabOrder(intStep);
    for (const int intNav : {navNext, navBack, navFinish, navCancel})
        order.append(m_nav.at(intNav));
    // The second boxes of amounts and dates the step lists take the focus
    // from a click and their field's moves only.
    for (QWidget *w : order)
        mSetFocusStop(w, true);
    // A date's month and year follow its day in the chain.
    mSetTabOrder(order);
    if (blnSetFocus) {
        QWidget *first = stepFirstField(intStep);
        if (first && first->isEnabled() && first->focusPolicy() != Qt::NoFocus)
            first->setFocus(Qt::TabFocusReason);
    }
}

// m_intCurrentStep still names the step being left until SetWizardNavButtons changes it, so the
// old frame is picked up first. The tab order comes last because the first field can take the
// focus only once its frame is enabled.
void DocumentWizard::showStep(int intStep)
{
    QGroupBox *leaving = stepFrame(m_intCurrentStep);
    if (leaving)
        leaving->setEnabled(false);
    stepFrame(intStep)->move(0, 0);
    // When a step is shown again over itself, parking the old frame would move the shown one out
    // of view.
    if (intStep != m_intCurrentStep && leaving)
        leaving->move(kOutOfView, 0);
    stepFrame(intStep)->setEnabled(true);
    SetWizardNavButtons(intStep);
    SetStepTabOrder(intStep, true);
}

// Returns false and stays on the current step when the target is out of range or one of its checks
// fails. The checks belong to the step being entered, whatever the direction: going back from step
// 3 to step 1 runs stepChecks(1). Step 0 is entered without checks or preparation.
bool DocumentWizard::GoToWizardStep(int intStep)
{
    if (intStep < 0 || intStep >= intSteps())
        return false;
    if (intStep == 0) {
        m_blnCanFinish = false;
        showStep(0);
        return true;
    }
    QGroupBox *leaving = stepFrame(m_intCurrentStep);
    // With the frame and the button strip disabled, formKeyDown ignores Esc, F2 and F3, so no
    // second step change can start while a check is running or showing a message.
    leaving->setEnabled(false);
    m_fraButton->setEnabled(false);
    {
        PointerGuard hourglass(Qt::WaitCursor);
        const QList<WizardCheck> checks = stepChecks(intStep);
        for (const WizardCheck &check : checks) {
            // A check without a function counts as failed. The first failure ends the run, so
            // later checks may rely on what earlier ones established.
            if (check.passes && check.passes())
                continue;
            // Message 0 makes the failure silent here, for checks that do their own reporting.
            if (check.intMessage != 0)
                mintShowMessage(check.intMessage, check.strAt);
            // Enabled before the focus is chosen: a field inside a disabled frame reports itself
            // disabled and would be passed over.
            leaving->setEnabled(true);
            m_fraButton->setEnabled(true);
            // A fixed field wins over focusAfter, which is called only now, after the check has
            // run, and so can name a field that depends on its outcome. With neither, the focus is
            // not set here.
            QWidget *focus = check.focus ? check.focus.data() : check.focusAfter ? check.focusAfter() : nullptr;
            if (focus && focus->isEnabled() && focus->focusPolicy() != Qt::NoFocus)
                focus->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Reached only when every check has passed, and before the new step is visible, so the
        // user sees it already filled.
        prepareStep(intStep);
    }
    m_codeHost->lblConfCodice()->hide();
    m_codeHost->lblApriLista()->hide();
    leaving->setEnabled(true);
    m_fraButton->setEnabled(true);
    // Set ahead of showStep, which passes through SetWizardNavButtons and reads it for the
    // captions and the Finish button.
    m_blnCanFinish = intStep == intLastStep();
    showStep(intStep);
    return true;
}

bool DocumentWizard::mblnFocusTakenBy(QPushButton *cmd)
{
    // F2, F3, Esc and the buttons' Alt keys press a button without moving
    // the focus, and the step change that follows disables the step's frame,
    // which takes the focus from its field without a leave. The button takes
    // the focus first, as a click gives it: the field being left has its
    // leave (its check, the work of a changed amount) before anything moves.
    QWidget *had = QApplication::focusWidget();
    // Without a focused field in this window, or with the button already focused, there is no
    // leave to provoke.
    if (!had || had == cmd || had->window() != this)
        return true;
    // Qt delivers the focus events inside this call, so the field's leave work has run by the time
    // the focus is read again below.
    cmd->setFocus(Qt::ShortcutFocusReason);
    // A check that kept the focus in its field, or a leave that reported its
    // box and put the focus back on it, keeps the step.
    return QApplication::focusWidget() == cmd;
}

// nextStep chooses the target, which lets a wizard skip steps. A target outside the range is
// refused by GoToWizardStep.
void DocumentWizard::cmdNav_Click(int intIndex)
{
    // A cancel leaves nothing to count or check: it closes at once, whatever
    // the box being left holds.
    if (intIndex != navCancel && !mblnFocusTakenBy(m_nav.at(intIndex)))
        return;
    switch (intIndex) {
    case navCancel:
        m_blnPreviewDoc = false;
        mCancel();
        break;
    case navBack:
        GoToWizardStep(nextStep(m_intCurrentStep, false));
        break;
    case navNext:
        GoToWizardStep(nextStep(m_intCurrentStep, true));
        break;
    case navFinish:
        mFinish();
        break;
    default:
        break;
    }
}

// Saves and then takes one of four ways: the save closed the dialog itself, it named a field to
// correct, it succeeded, or it failed with the user left on the same step.
void DocumentWizard::mFinish()
{
    // Disabled buttons also stop the function keys, since formKeyDown asks each button before
    // clicking it.
    m_nav.at(navNext)->setEnabled(false);
    m_nav.at(navBack)->setEnabled(false);
    m_nav.at(navCancel)->setEnabled(false);
    m_nav.at(navFinish)->setEnabled(false);
    m_lblAttesa->show();
    m_aniMain->show();
    m_aniMain->start();
    // Only the wait sign and the buttons are painted now: a whole pass of the
    // event loop would lay out and paint the full wizard before the save.
    for (QWidget *w : {static_cast<QWidget *>(m_lblAttesa), static_cast<QWidget *>(m_aniMain)})
        w->repaint();
    for (QWidget *w : m_nav)
        w->repaint();

    int intErrStep = 0;
    // Cleared before the save because saveDocument may call mCloseAfterSave, which sets it.
    m_blnClosedAfterSave = false;
    bool blnSaved;
    {
        // Nothing the user does during the save acts, now or after it.
        WaitJob job;
        blnSaved = saveDocument(intErrStep);
    }

    m_aniMain->stop();
    m_aniMain->hide();
    m_lblAttesa->hide();

    // The dialog has already been cancelled from within the save, so neither a confirm nor a
    // change of step may follow.
    if (m_blnClosedAfterSave)
        return;
    // Tested before blnSaved, so a reported error field wins over the result. The values 1 to 3
    // select a field through saveErrorField, not a wizard step. The step change resets the other
    // buttons, which leaves Cancel to be enabled here.
    if (intErrStep >= 1 && intErrStep <= 3) {
        showSaveErrorStep(intErrStep);
        m_nav.at(navCancel)->setEnabled(true);
    } else if (blnSaved) {
        // Stored before the dialog is confirmed, because mintRunForPreview reads it once the modal
        // run has returned.
        m_blnPreviewDoc = blnPreviewAsked();
        mConfirm();
    } else {
        // Next stays disabled, as Finish is offered on the last step, where there is nothing
        // further to go to.
        m_nav.at(navCancel)->setEnabled(true);
        m_nav.at(navBack)->setEnabled(true);
        m_nav.at(navFinish)->setEnabled(true);
    }
}

// Every save error is corrected on step 0, which has no checks that could refuse the move. The
// field is focused afterwards because showStep puts the focus on the step's first field.
void DocumentWizard::showSaveErrorStep(int intErrStep)
{
    GoToWizardStep(0);
    QLineEdit *txt = saveErrorField(intErrStep);
    if (txt && txt->isEnabled() && txt->focusPolicy() != Qt::NoFocus) {
        txt->setFocus();
        txt->selectAll();
    }
}

// Updates the list the wizard was opened from. For an edited document only the columns in
// lstRewritten change, in the grid's current row; a column beyond the end of cells is written as
// empty text. A new document gets a row of its own, which is then selected, and the count in the
// panel is renewed.
void DocumentWizard::mShowInCallersList(FlexGrid *grid, QLabel *panel, const QStringList &cells, bool blnNew,
                                        const QList<int> &lstRewritten, const QString &strCountCaption)
{
    if (!grid)
        return;
    if (!blnNew) {
        const int r = grid->row();
        for (int c : lstRewritten)
            grid->setTextMatrix(r, c, cells.value(c));
        return;
    }
    // An empty list carries a tag and its last row is reused instead of adding one. The tag must
    // go, or the next new document would overwrite this one.
    if (grid->tag() == QLatin1String(kGridEmptyTag)) {
        if (grid->rows() < 2)
            grid->setRows(2);
        grid->setTag(QString());
    } else {
        grid->setRows(grid->rows() + 1);
    }
    const int r = grid->rows() - 1;
    for (int c = 0; c < cells.size(); ++c)
        grid->setTextMatrix(r, c, cells.at(c));
    grid->setRow(r);
    mSelectGridRow(grid, true, 0);
    // Row 0 is not counted: a grid that grows from 4 rows to 5 shows 4.
    if (panel)
        panel->setText(strCountCaption + QString::number(grid->rows() - 1));
}

bool DocumentWizard::mblnRefreshCustomer()
{
    if (mintShowMessage(199) != vbYes)
        return false;
    // Marking the customer lookup as pending gives ResolveCodeFields something to resolve even
    // though the user has not retyped the code.
    m_codeHost->setPending(lookupCliente);
    return m_codeHost->ResolveCodeFields();
}

void DocumentWizard::mSetDateToday(SplitDateField *dat, int intYear)
{
    dat->showToday(intYear);
}

// Besides being locked, the boxes leave the focus order, and a code field built on one of them
// stops answering its code keys.
void DocumentWizard::mLockNamingBoxes(const QList<QLineEdit *> &lstBoxes)
{
    for (QLineEdit *txt : lstBoxes) {
        mSetLocked(txt, true);
        txt->setFocusPolicy(Qt::NoFocus);
        for (CodeField *fld : m_codeHost->fields())
            if (fld->txtCod() == txt)
                fld->setCodeKeys(false);
    }
}

void DocumentWizard::mPutRefreshInFindPlace(QAbstractButton *cmdTrova, QWidget *cmdAggiornaCliente)
{
    if (cmdTrova) {
        mHideFindButton(cmdTrova);
        // Geometry is relative to the parent, so both buttons need the same parent for this to
        // land in the right place. Without a find button the refresh button is shown where it
        // already is.
        cmdAggiornaCliente->setGeometry(cmdTrova->geometry());
    }
    cmdAggiornaCliente->show();
}

void DocumentWizard::mHideFindButton(QAbstractButton *cmdTrova)
{
    if (!cmdTrova)
        return;
    cmdTrova->setEnabled(false);
    cmdTrova->hide();
}

// The picked year serves a single search: it is read and then cleared, so a number typed later
// falls back to the session's fiscal year. An empty result has already been reported, either as a
// database error or as message 231.
std::optional<FoundQuote> DocumentWizard::mFindQuoteToCopy(const QString &strNumber, QString &strPickedYear)
{
    QString strYear = strPickedYear.trimmed();
    strPickedYear.clear();
    if (strYear.isEmpty())
        strYear = QString::number(currentSession().intFiscalYear);
    DbError err;
    std::optional<FoundQuote> found = findQuote(DbConn{}, strNumber, strYear, err);
    if (!found) {
        if (err.failed())
            mShowDbError(err);
        else
            mintShowMessage(231);
    }
    return found;
}

// The description and unit boxes are passed as addresses of pointers and read only when a lookup
// ends, so they may be created after this call. Those pointers, and pstrUnit if given, must live
// as long as the field can run lookups.
CodeField *DocumentWizard::mArticleField(QLineEdit *txtCod, QAbstractButton *cmdTrova, QPlainTextEdit *const *ppDesc,
                                         QLineEdit *const *ppUnit, QString *pstrUnit,
                                         const std::function<void()> &fnSearch)
{
    auto *fld = new CodeField(m_codeHost, lookupArticolo, txtCod, nullptr, cmdTrova);
    fld->setLookup(&mvntGetArticolo);
    fld->setFound([ppDesc, ppUnit, pstrUnit](const DbRows &rec) {
        mSetMultiLineText(*ppDesc, mstrCapitalize(rec.text(1, 0)));
        const QString strUnit = mstrCapitalize(rec.text(2, 0));
        if (pstrUnit)
            *pstrUnit = strUnit;
        (*ppUnit)->setText(strUnit);
    });
    // A failed lookup empties the description and unit, so the details of an earlier article do
    // not stay beside a code that was not found.
    fld->setFailed([ppDesc, ppUnit, pstrUnit] {
        (*ppDesc)->clear();
        if (pstrUnit)
            pstrUnit->clear();
        (*ppUnit)->clear();
    });
    // fnSearch does the whole job; the two strings are left untouched and 0 is returned.
    fld->setSearch([fnSearch](QString &, QString &) {
        fnSearch();
        return 0;
    });
    return fld;
}

// The caller starts the timer. Half a second later it enables the grid if it has content and
// disables it otherwise. The grid pointer is read at that moment, so it must be set by then.
QTimer *DocumentWizard::mListEnableTimer(FlexGrid *const *ppGrid)
{
    auto *tmr = new QTimer(this);
    tmr->setObjectName(QStringLiteral("tmrListEnable"));
    tmr->setSingleShot(true);
    tmr->setInterval(500);
    connect(tmr, &QTimer::timeout, this, [ppGrid] { (*ppGrid)->setEnabled(!mblnGridIsEmpty(*ppGrid)); });
    return tmr;
}

// Checks the document's number and then its date before a save. True leaves conn open for the
// caller to go on with; false leaves it closed. intErrStep becomes 1 for a taken number and 2 for
// a date the user does not accept. A database error leaves it unchanged, so mFinish does not move
// to a field because of it.
bool DocumentWizard::mblnNumberAndDateAccepted(DbConn &conn, const SaveCheck &fnNumberTaken,
                                               const SaveCheck &fnDateBefore, int &intErrStep, bool blnArrowCursor)
{
    // Held in an optional outside the lambda so that the arrow pointer, once set, lasts until the
    // method returns.
    std::optional<PointerGuard> normal;
    const auto arrow = [&normal, blnArrowCursor] {
        if (blnArrowCursor)
            normal.emplace(Qt::ArrowCursor);
    };
    DbError err;
    const auto failed = [&] {
        mCloseDb(conn);
        mShowDbError(err);
        return false;
    };
    NumberingCheck check;
    if (!fnNumberTaken(conn, check, err))
        return failed();
    if (check.blnApplies) {
        mCloseDb(conn);
        mShowNumberTaken(check, 1, intErrStep, blnArrowCursor);
        return false;
    }
    if (!fnDateBefore(conn, check, err))
        return failed();
    if (check.blnApplies) {
        // The connection is closed while the question waits for an answer and opened again after a
        // yes, because the caller continues on it.
        mCloseDb(conn);
        arrow();
        if (mintShowMessage(check.intMessage) != vbYes) {
            intErrStep = 2;
            return false;
        }
        if (!dbOpen(conn, err)) {
            mShowDbError(err);
            return false;
        }
    }
    return true;
}

void DocumentWizard::mShowNumberTaken(const NumberingCheck &taken, int intStep, int &intErrStep, bool blnArrowCursor)
{
    std::optional<PointerGuard> normal;
    if (blnArrowCursor)
        normal.emplace(Qt::ArrowCursor);
    mintShowMessage(taken.intMessage, taken.strProposal);
    intErrStep = intStep;
}

// The preview flag is passed on only when the run ended with -1, so a cancelled wizard gives false
// whatever the flag held.
int DocumentWizard::mintRunForPreview(DocumentWizard &frm, bool &blnPreviewDoc)
{
    const int intResult = frm.runModal();
    blnPreviewDoc = intResult == -1 && frm.blnPreviewDoc();
    return intResult;
}

// Pending lookups are dropped because filling the fields during the load is not user input to
// resolve. The caller's grid is enabled again even when the load did not succeed, and only a
// successful one is marked as loaded.
void DocumentWizard::mEndLoad(QWidget *callerGrid, bool blnOpen)
{
    m_codeHost->clearPending();
    if (callerGrid)
        callerGrid->setEnabled(true);
    if (blnOpen)
        mMarkLoaded();
}

// The field to focus is taken when the check is built, not when it runs, so the check should be
// created fresh for each step change.
WizardCheck DocumentWizard::mPendingCodeCheck() const
{
    const CodeField *pending = m_codeHost->field(m_codeHost->pending());
    CodeFieldHost *host = m_codeHost;
    return {[host] { return host->mblnResolvePending(); }, 0, {}, pending ? pending->txtCod() : nullptr};
}

WizardCheck DocumentWizard::mFilledCheck(QLineEdit *txt, const QString &strAt)
{
    return {[txt] { return !txt->text().trimmed().isEmpty(); }, 159, strAt, txt};
}

WizardCheck DocumentWizard::mValidCheck(QLineEdit *txt, const QString &strAt,
                                        const std::function<bool(const QString &)> &fnValid)
{
    return {[txt, fnValid] { return fnValid(txt->text().trimmed()); }, 161, strAt, txt};
}

// The year is not tested, since the user fills in the day and month; mShowDate writes the year to
// a label.
WizardCheck DocumentWizard::mDateFilledCheck(SplitDateField *dat, const QString &strAt)
{
    return {[dat] {
                return !dat->txtDay()->text().trimmed().isEmpty() && !dat->txtMonth()->text().trimmed().isEmpty();
            },
            159, strAt, dat->txtDay()};
}

// Relies on mstrFormatShortDate giving an empty text for parts that form no date, such as day 31
// in month 2.
WizardCheck DocumentWizard::mDateValidCheck(SplitDateField *dat)
{
    return {[dat] { return !mstrFormatShortDate(dat->strDay(), dat->strMonth(), dat->strYear()).isEmpty(); }, 160,
            QString(), dat->txtDay()};
}

// The four checks share one reading of the amount, so they must stay together and in this order:
// the first one fills it. Text that is no number in the whole box stops at the first check, with
// the focus there; in the decimals box it passes the first and stops at the second. An empty
// amount reaches the third and gives message 159.
QList<WizardCheck> DocumentWizard::mDeclaredTotalChecks(AmountField *fld, const QString &strAt,
                                                      const std::function<void(const RegistrationTotal &)> &fnRead)
{
    // Shared ownership keeps the reading alive after this method returns, since the checks run
    // later.
    auto total = std::make_shared<RegistrationTotal>();
    using F = RegistrationTotal::Fault;
    return {WizardCheck{[fld, total] {
                            *total = readRegistrationTotal(fld->txtInt()->text(), fld->txtDec()->text());
                            fld->mShowBoxes(total->wholeBox, total->decimalsBox);
                            return !(total->fault == F::NotNumber && total->faultyBox == TypedAmount::Fault::Whole);
                        },
                        161, strAt, fld->txtInt()},
            WizardCheck{[total] { return total->fault != F::NotNumber; }, 161, strAt, fld->txtDec()},
            WizardCheck{[total] { return total->fault != F::Empty; }, 159, strAt, fld->txtInt()},
            WizardCheck{[total, fnRead] {
                            // Always passes: it stands in the list to hand the total over only
                            // once the three checks before it have accepted it.
                            fnRead(*total);
                            return true;
                        },
                        0, {}, nullptr}};
}

void DocumentWizard::mShowDate(SplitDateField *dat, const QString &strDay, const QString &strMonth, int intYear)
{
    dat->txtDay()->setText(strDay);
    dat->txtMonth()->setText(strMonth);
    dat->lblYear()->setText(QString::number(intYear));
}

// A box locked by mLockNamingBoxes has no focus policy left, so pass one to make it reachable by
// Tab and click again. Without it the policy stays as it is.
void DocumentWizard::mUnlockOnClick(QAbstractButton *cmd, QLineEdit *txt, std::optional<Qt::FocusPolicy> policy)
{
    connect(cmd, &QAbstractButton::clicked, this, [txt, policy] {
        mSetLocked(txt, false);
        if (policy)
            txt->setFocusPolicy(*policy);
        txt->setFocus(Qt::OtherFocusReason);
        txt->end(false);
    });
}

// Meant to be called from within saveDocument: the flag makes mFinish return without confirming.
// The preview is dropped, as with a cancel.
void DocumentWizard::mCloseAfterSave()
{
    m_blnClosedAfterSave = true;
    m_blnPreviewDoc = false;
    mCancel();
}

// The keys click the buttons rather than calling the actions, so they share the leave handling in
// cmdNav_Click. Other keys go first to the handler of the shown step and reach memberKeyDown only
// if it does not take them.
void DocumentWizard::formKeyDown(QKeyEvent *e)
{
    if (!mblnPlainKey(e))
        return;
    const bool blnButtons = m_fraButton->isEnabled();
    switch (e->key()) {
    case Qt::Key_Escape:
        if (blnButtons && m_nav.at(navCancel)->isEnabled())
            m_nav.at(navCancel)->click();
        return;
    case Qt::Key_F2:
        if (!blnButtons)
            return;
        // F2 means Finish on the last step and Next elsewhere, matching the captions set by
        // SetWizardNavButtons.
        if (blnStepShown(intLastStep())) {
            if (m_nav.at(navFinish)->isEnabled())
                m_nav.at(navFinish)->click();
        } else if (m_nav.at(navNext)->isEnabled()) {
            m_nav.at(navNext)->click();
        }
        return;
    case Qt::Key_F3:
        if (blnButtons && m_nav.at(navBack)->isEnabled())
            m_nav.at(navBack)->click();
        return;
    default:
        for (auto it = m_stepKeys.cbegin(); it != m_stepKeys.cend(); ++it)
            if (blnStepShown(it.key()) && it.value().handle(e))
                return;
        memberKeyDown(e);
        return;
    }
}

void DocumentWizard::formClosedByFrame()
{
    // Closing by the frame counts as a cancel, so no preview may follow.
    m_blnPreviewDoc = false;
}
