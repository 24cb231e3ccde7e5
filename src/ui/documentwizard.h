#pragma once
// DocumentWizard: the step-by-step document windows (invoices, delivery
// notes, credit notes, quotes, purchase documents, journal entries).
//
// The family owns the frame: the gate of the load, the step frames
// fraStep(0..n-1) (the step shown stands at x 0 and is enabled, the others
// at x -10000), the navigation area picNav with fraButton and the buttons
// cmdNav(0) Cancel, (1) Back, (2) Next, (3) Finish, their caption swap
// (the captions always show which button F2 presses), the window keys Esc,
// F2 and F3 (plain keys, never consumed), the step change with its check
// table, the tab order of each step from a table, and the finish with the
// wait label and animation around the member's save.
//
// A member supplies: its steps (built into stepFrame(n)), its order of steps
// (nextStep), the checks and preparation of each step (stepChecks,
// prepareStep), its tab order (stepTabOrder), its row keys (memberKeyDown),
// its save (saveDocument, with the out-step that sends the user back) and
// what to do with that out-step (showSaveErrorStep).
#include "core/db.h"
#include "core/openers.h"
#include "ui/flexgrid.h"
#include "ui/modaldialog.h"
#include "ui/roweditor.h"

#include <QHash>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AmountField;
class CodeField;
class CodeFieldHost;
class QAbstractButton;
class SplitDateField;
class FlexGrid;
class QLineEdit;
struct FoundParty;
struct RegistrationTotal;
struct FoundQuote;
struct NumberingCheck;
class QFrame;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QWidget;
class WaitAnimation;

// One check of a step: it passes or shows its message (a warning, "@" filled
// with strAt) and puts the focus on its field. A check with message 0 shows
// its own message (a lookup, a calculator with its own boxes) and moves the
// focus itself when it must.
struct WizardCheck
{
    std::function<bool()> passes{};
    int intMessage = 0;
    QString strAt{};
    QPointer<QWidget> focus{};
    // The field to focus when only the check knows it once it has run (a
    // calculator that names the box at fault); used without focus.
    std::function<QWidget *()> focusAfter{};
};

class DocumentWizard : public GatedDialog
{
    Q_OBJECT
public:
    enum NavButton { navCancel = 0, navBack = 1, navNext = 2, navFinish = 3 };

    // intResult() is -1 after a successful finish, else 0; the preview flag
    // is set only by a successful finish.
    bool blnPreviewDoc() const { return m_blnPreviewDoc; }

    int intCurrentStep() const { return m_intCurrentStep; }
    int intSteps() const { return m_frames.size(); }
    int intLastStep() const { return m_frames.size() - 1; }
    bool blnCanFinish() const { return m_blnCanFinish; }
    // A step counts as shown exactly when its frame stands at x 0.
    bool blnStepShown(int intStep) const;
    QGroupBox *stepFrame(int intStep) const { return m_frames.value(intStep); }
    QPushButton *navButton(int intIndex) const { return m_nav.value(intIndex); }
    QFrame *buttonFrame() const { return m_fraButton; }

    // Runs the checks of intStep and, when they pass, its preparation, then
    // shows it. False when a check failed (the step shown stays).
    bool GoToWizardStep(int intStep);
    // Remembers the step and sets Back, Next and Finish with their captions.
    void SetWizardNavButtons(int intStep);
    // The step's controls first in the tab order (navigation buttons last),
    // every other step's controls out of it; the focus on the step's first
    // field when blnSetFocus.
    void SetStepTabOrder(int intStep, bool blnSetFocus);

protected:
    // A wizard of intSteps frames with the given frame captions; the step
    // area is intWidth x intHeight pixels.
    DocumentWizard(const QStringList &lstCaptions, int intWidth, int intHeight, QWidget *parent = nullptr);
    ~DocumentWizard() override;

    // Step frames without a border and without a visible caption, for a
    // member whose steps are bare areas.
    void mSetPlainStepFrames();

    // RunMe's run of the wizard frm: its result, with blnPreviewDoc set only
    // by a successful finish that asked for the preview.
    static int mintRunForPreview(DocumentWizard &frm, bool &blnPreviewDoc);

    // The code fields' host: the hint labels sit in the navigation area.
    CodeFieldHost *codeHost() const { return m_codeHost; }
    QLabel *waitLabel() const { return m_lblAttesa; }
    WaitAnimation *waitAnimation() const { return m_aniMain; }
    // The finish step's place for the wait label and animation.
    void placeWaitControls(QWidget *parent, int intX, int intY);

    // --- the member's part ---
    // The step Next (blnForward) or Back goes to from intFrom.
    virtual int nextStep(int intFrom, bool blnForward) const = 0;
    // The checks of intStep, in their order (entered by Next or by Back).
    virtual QList<WizardCheck> stepChecks(int intStep) { Q_UNUSED(intStep); return {}; }
    // Runs after the checks of intStep passed, before it is shown.
    virtual void prepareStep(int intStep) { Q_UNUSED(intStep); }
    // The step's controls in tab order (a date by its day box, which brings
    // its month and year along), and the field that takes the focus.
    virtual QList<QWidget *> stepTabOrder(int intStep) const { Q_UNUSED(intStep); return {}; }
    virtual QWidget *stepFirstField(int intStep) const { Q_UNUSED(intStep); return nullptr; }
    // The key table of a step (its row editor's buttons): used while the
    // step is shown.
    void setStepKeys(int intStep, const StepKeys &keys) { m_stepKeys.insert(intStep, keys); }
    // The member's other keys: every plain key that no step table took,
    // before the control.
    virtual void memberKeyDown(QKeyEvent *e) { Q_UNUSED(e); }
    // The save. intErrStep 1, 2 or 3 sends the user back (number, date,
    // document number or protocol); True when the document was saved.
    virtual bool saveDocument(int &intErrStep) = 0;
    // After a save that asked for a change (intErrStep 1 to 3): the step and
    // field to go back to. By default the header step, with the field of
    // saveErrorField focused and its text selected.
    virtual void showSaveErrorStep(int intErrStep);
    // The box a number (1), date (2) or document number (3) fault sends the
    // user back to.
    virtual QLineEdit *saveErrorField(int intErrStep) const { Q_UNUSED(intErrStep); return nullptr; }
    // Whether the finish asks for the preview.
    virtual bool blnPreviewAsked() const { return false; }
    // The customer's refresh: asks 199 and, on Yes, looks the customer code
    // up again as a newly typed one (the window's resolve routine, whose
    // found hook applies the master's current data). A customer deleted
    // meanwhile shows 156 and is emptied as a code not found, code box
    // included, so that the header asks for one again. True when found.
    bool mblnRefreshCustomer();

    // The caller's list after a save, cell by cell: a new document's row
    // fills row 1 of an "empty" list or is appended, becomes current and
    // selected, and the count panel reads strCountCaption and the number of
    // rows; a modified document rewrites the cells lstRewritten of the
    // current row.
    static void mShowInCallersList(FlexGrid *grid, QLabel *panel, const QStringList &cells, bool blnNew,
                                   const QList<int> &lstRewritten, const QString &strCountCaption);

    // A new document's date: today's day and month with two digits, the
    // year intYear.
    static void mSetDateToday(SplitDateField *dat, int intYear);
    // A document opened to modify: the boxes that name it (its number, its
    // customer) locked and out of the tab order; a locked code box takes no
    // F9 or F11 and shows no key hints when it gets the focus.
    void mLockNamingBoxes(const QList<QLineEdit *> &lstBoxes);
    // A document opened to modify: the customer's find button (when there is
    // one) disabled and hidden, cmdAggiornaCliente shown in its place.
    static void mPutRefreshInFindPlace(QAbstractButton *cmdTrova, QWidget *cmdAggiornaCliente);
    // A document opened to modify: the find button of a locked code box
    // (its quote) disabled and hidden.
    static void mHideFindButton(QAbstractButton *cmdTrova);
    // The quote strNumber a new document copies, of the year picked in its
    // list (strPickedYear, used once and emptied) or else of the working
    // year. Not found shows 231, a failed read its error; both give nothing.
    static std::optional<FoundQuote> mFindQuoteToCopy(const QString &strNumber, QString &strPickedYear);
    // The row step's article code: F9 or leaving the box after a change
    // looks it up, its description shown in *ppDesc and its unit in *ppUnit
    // (and kept in *pstrUnit when given); not found empties them. F11 or the
    // button cmdTrova runs fnSearch. The boxes are the member's pointers,
    // read when the answer comes: they may be made after the field.
    CodeField *mArticleField(QLineEdit *txtCod, QAbstractButton *cmdTrova, QPlainTextEdit *const *ppDesc,
                             QLineEdit *const *ppUnit, QString *pstrUnit, const std::function<void()> &fnSearch);
    // The timer tmrListEnable: a moment after the article list closed the
    // row grid is enabled again when it holds rows, so that the click that
    // closed the list does not land on the grid (the member's pointer
    // *ppGrid, read when the time is up).
    QTimer *mListEnableTimer(FlexGrid *const *ppGrid);
    // One check of a save on the open connection: it fills the check and is
    // false when the read failed.
    using SaveCheck = std::function<bool(DbConn &, NumberingCheck &, DbError &)>;
    // The number and the date of a save, each message answered with no
    // connection open (conn is open on entry). A failed read closes conn and
    // shows its error. A taken number shows its message with the proposal
    // and sends the user back to the number (intErrStep 1); a date earlier
    // than the previous document's asks, sends back to the date on No (2)
    // and opens conn again on Yes. With blnArrowCursor the two messages show
    // the normal pointer over the save's hourglass. True when the save may go
    // on with conn open.
    static bool mblnNumberAndDateAccepted(DbConn &conn, const SaveCheck &fnNumberTaken, const SaveCheck &fnDateBefore,
                                          int &intErrStep, bool blnArrowCursor = false);
    // A number found taken (taken, from the checks above or from the store,
    // which checks it again inside its write: another copy stored it
    // meanwhile): its message with the proposal, with blnArrowCursor under
    // the normal pointer, and the user sent back to the box of intStep
    // (intErrStep).
    static void mShowNumberTaken(const NumberingCheck &taken, int intStep, int &intErrStep,
                                 bool blnArrowCursor = true);
    // The end of the load: the pending code check dropped, the caller's list
    // enabled again, the window marked loaded when blnOpen.
    void mEndLoad(QWidget *callerGrid, bool blnOpen);

    // The first check of a step left with a code typed and not yet looked
    // up: the lookup, whose not-found message empties the box and keeps the
    // step, with the focus in that code box.
    WizardCheck mPendingCodeCheck() const;
    // The header's checks on Next, each focusing its box: the box filled
    // (159, "@" strAt); its trimmed text passing fnValid (161); the date's
    // day and month filled (159); the date a real one (160).
    static WizardCheck mFilledCheck(QLineEdit *txt, const QString &strAt);
    static WizardCheck mValidCheck(QLineEdit *txt, const QString &strAt,
                                   const std::function<bool(const QString &)> &fnValid);
    static WizardCheck mDateFilledCheck(SplitDateField *dat, const QString &strAt);
    static WizardCheck mDateValidCheck(SplitDateField *dat);
    // The header's declared total of the VAT lines in fld, read once on
    // Next (the boxes rewritten without a "-"): 161 "@" strAt on the box that
    // is not a number, 159 when it is zero or empty (focus the whole part);
    // a total read whole goes to fnRead.
    static QList<WizardCheck> mDeclaredTotalChecks(AmountField *fld, const QString &strAt,
                                                   const std::function<void(const RegistrationTotal &)> &fnRead);
    // A stored date back in a date of the header: day, month and the year's
    // label.
    static void mShowDate(SplitDateField *dat, const QString &strDay, const QString &strMonth, int intYear);
    // The button that opens a locked number box again (a document opened to
    // modify): the box unlocked, given the focus policy when there is one,
    // focused with the caret at the end.
    void mUnlockOnClick(QAbstractButton *cmd, QLineEdit *txt, std::optional<Qt::FocusPolicy> policy);

    // Ends the wizard at once after a save that wrote but cannot hand the
    // caller its row (178 and the like): closed, result 0, no preview.
    void mCloseAfterSave();

    void formKeyDown(QKeyEvent *e) override;
    void formClosedByFrame() override;

private:
    // The focus moved to the button pressed, as a click moves it; false when
    // the field being left kept it (its check refused, or its leave put it on
    // a box at fault).
    bool mblnFocusTakenBy(QPushButton *cmd);
    void cmdNav_Click(int intIndex);
    void mFinish();
    void showStep(int intStep);

    QList<QGroupBox *> m_frames;
    QHash<int, StepKeys> m_stepKeys;
    QList<QPushButton *> m_nav;
    QFrame *m_picNav = nullptr;
    QFrame *m_fraButton = nullptr;
    QLabel *m_lblAttesa = nullptr;
    WaitAnimation *m_aniMain = nullptr;
    CodeFieldHost *m_codeHost = nullptr;
    int m_intCurrentStep = 0;
    bool m_blnCanFinish = false;
    bool m_blnPreviewDoc = false;
    bool m_blnClosedAfterSave = false;
};

// The opener of a document wizard reached from its register by name, with
// (enmActionForm, objFlex, objStbPanelRows, strNumDoc, strIdentityDoc); the
// preview flag comes back appended. Wizard::RunMe takes those arguments with
// the flag after the panel.
template <class Wizard> void mRegisterDocumentWizard(const char *name)
{
    mRegisterWindow(QString::fromLatin1(name), [](QVariantList &args) {
        bool blnPreview = false;
        const int r = Wizard::RunMe(args.value(0).toInt(), qobject_cast<FlexGrid *>(args.value(1).value<QObject *>()),
                                    qobject_cast<QLabel *>(args.value(2).value<QObject *>()), blnPreview,
                                    args.value(3).toString(), args.value(4).toString());
        args << blnPreview;
        return r;
    });
}
