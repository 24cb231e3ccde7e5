#pragma once
// The driver of the window tests: windows are driven as a user drives them
// (keys pressed in the control that has the focus, text typed into a box,
// a click on a button) and read back through their controls' object names.
//
// A modal window's RunMe blocks in its own event loop, so the steps taken
// inside it are queued with mWhenDialog before the key or call that opens
// it. Every wait is a wait for a condition: the bound (kWaitBoundMs) only
// ends a hang, and a test that passes never comes near it however busy the
// machine is. Questions and messages are answered by the harness
// (TestEnv::messages(): answerNext, defaultAnswer) and never open a box.
#include "testharness.h"

#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>


// --- paints -------------------------------------------------------------------

// Counts the paints a widget receives while it lives.
class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *w) : m_w(w) { m_w->installEventFilter(this); }
    ~PaintCount() override { m_w->removeEventFilter(this); }
    int n = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        n += e->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget *m_w;
};

// --- waiting ------------------------------------------------------------------

// Processes events until cond holds; false when it still does not after the
// bound.
bool mblnWaitFor(const std::function<bool()> &cond, int intBoundMs = kWaitBoundMs);

// The window a step waits for: by object name, by class, or whichever modal
// window comes up.
class WindowQuery
{
public:
    WindowQuery(const QString &strName) : m_name(strName) {}
    WindowQuery(const char *name) : m_name(QString::fromLatin1(name)) {}
    static WindowQuery anyModal()
    {
        WindowQuery q;
        q.m_anyModal = true;
        return q;
    }
    template <class T> static WindowQuery ofClass()
    {
        WindowQuery q;
        q.m_class = &T::staticMetaObject;
        return q;
    }

    // The visible window (or MDI child) that matches; the active modal
    // window first; nullptr when none is on screen.
    QWidget *find() const;
    bool matches(const QWidget *w) const;
    // For failure messages: "the window frmX", "a modal window", ...
    QString describe() const;

private:
    WindowQuery() = default;
    QString m_name;
    const QMetaObject *m_class = nullptr;
    bool m_anyModal = false;
};

// The visible window that matches, at once (no wait), or nullptr.
QWidget *mFindWindow(const WindowQuery &which);

// Waits until the window is on screen and, when it has a control that takes
// the focus, active with one of its controls focused, so that keys go where
// the user's would; nullptr, with a message saying why, after the bound.
QWidget *mWaitWindow(const WindowQuery &which);

// Queues steps for a window that the next step opens (typically modal):
// fn runs with the window once mWaitWindow would return it, or with nullptr
// when it did not come up within the bound. A window left open by steps
// that failed is closed, so that its RunMe returns and the test ends. A
// wait still pending when its test function (or data row) ends is dropped,
// and so is one whose context is destroyed.
void mWhenDialog(const WindowQuery &which, std::function<void(QWidget *)> fn, QObject *context = nullptr);

// While it lives, closes every modal window that comes up and notes its
// object name: for steps that must not open one, or whose window is not the
// point of the test.
class ModalWatch
{
public:
    ModalWatch();
    ~ModalWatch();
    ModalWatch(const ModalWatch &) = delete;
    ModalWatch &operator=(const ModalWatch &) = delete;

    bool shown() const { return !m_opened.isEmpty(); }
    const QStringList &opened() const { return m_opened; }

private:
    QTimer m_timer;
    QStringList m_opened;
};

// Runs a step and tells whether a modal window opened meanwhile; any that
// did is closed at once.
bool mblnOpensModal(const std::function<void()> &step);

// --- controls -----------------------------------------------------------------

// The control of that object name in the window; the test ends at once,
// naming the window and the control, when there is none.
QWidget *mChildWidget(QWidget *window, const char *name, const QMetaObject &type);
template <class T> T *mChild(QWidget *window, const char *name)
{
    return static_cast<T *>(mChildWidget(window, name, T::staticMetaObject));
}

// The same lookup for a control that may be missing: nullptr then.
template <class T> T *mFindChild(QWidget *window, const char *name)
{
    return window ? window->findChild<T *>(QString::fromLatin1(name)) : nullptr;
}

// The name of the control that has the focus; empty when none has.
QString mFocusName();
// The name of the control that has the focus within a window (the one that
// gets it back when the window is active again); empty when none.
QString mFocusNameIn(QWidget *window);

// The text of a line box.
QString mText(QWidget *window, const char *box);
// The texts of a combo box's items, in order.
QStringList mComboItems(QWidget *window, const char *combo);

// The texts a window shows: its visible labels that are not empty, then its
// visible line boxes.
QStringList mShownTexts(QWidget *window);
// Runs a step that opens the modal window strName and gives back the texts
// it showed (mShownTexts); the window is closed with Esc.
QStringList mShownTextsOf(const QString &strName, const std::function<void()> &step);

// Chooses the item of that text in a combo of the window, as a click on it
// does; the test fails when the combo has no such item.
void mChoose(QWidget *window, const char *combo, const QString &strText);
// Clicks the middle of a grid's cell, as the mouse does (Shift or Ctrl
// held when given).
void mClickCell(FlexGrid *grid, int intRow, int intCol, Qt::KeyboardModifiers mods = {});

// Brings a page of the window's tabs ("tabMain") to the front, as a click
// on its header does.
void mShowTab(QWidget *window, int intTab);

// The text of a list's count panel ("rows" in the status bar "staMain").
QString mRowsPanelText(QWidget *list);

// --- keys and typing ----------------------------------------------------------

// Presses a key in the control that has the focus (in the active window
// when no control has it); waits for a window to take the keys.
void mKey(int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Activates a window (the main window, for its shortcuts) and presses a key
// in it.
void mKeyInWindow(QWidget *window, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Moves the focus on with Tab, as the user leaves a box.
inline void mTab() { mKey(Qt::Key_Tab); }
// Types into the control that has the focus, as the keyboard does (each key
// where the focus is when it is pressed).
void mKeys(const QString &strKeys);

// Gives a box the focus (as a click would), empties it and types the text.
void mType(QWidget *window, const char *box, const QString &strText);
// Clicks into a box and types at the end of its text.
void mTypeInto(QWidget *window, const char *box, const QString &strKeys);
// Gives a box the focus (as a click would), selects its text and pastes
// strText over it from the clipboard with Ctrl+V.
void mPaste(QWidget *window, const char *box, const QString &strText);
// Clicks a button: a check box or option button on its box, as a user
// does; any other button in its middle.
void mClick(QWidget *window, const char *button);

// What a user does while the program is busy, queued as the window system
// hands it over once the program reads its events again: a click in the
// middle of a control, a key (with its text) in a control, the close box of
// a window.
void mQueueClick(QWidget *control);
void mQueueKey(QWidget *control, int key, const QString &strText = QString());
void mQueueClose(QWidget *window);

// Gives a control of a non-modal window the focus again (the platform of
// the tests does not hand it back when a modal window closes).
void mRefocus(QWidget *control);

// --- grids --------------------------------------------------------------------

// The texts of a grid's data rows, cells joined by "|".
QStringList mGridTexts(const FlexGrid *g);
// The texts of one column of a grid's data rows.
QStringList mGridColumn(const FlexGrid *g, int intCol);
// A window's main grid ("flexMain"), its data rows and its current row.
FlexGrid *mMainGrid(QWidget *window);
QStringList mGridRows(QWidget *window);
int mGridRow(QWidget *window);
// True when data row intRow of the grid stands whole in the grid's visible
// part (its cells of the columns shown).
bool mblnRowOnScreen(FlexGrid *g, int intRow);
// Scrolls the grid as a drag of its vertical scroll bar does, until data
// row intRow is the first on screen (or the bar is at its end).
void mScrollGridTo(FlexGrid *g, int intRow);
// Makes the row of a window's main grid whose cell in column intCol reads
// strText the current one, as a click on it does; false when no row reads so.
bool mblnSelectRow(QWidget *window, int intCol, const QString &strText);

// --- lists, entry windows and pickers -----------------------------------------

// Opens a list through its RunMe, as the menu does, and gives its search
// box the focus; nullptr when it did not open.
ListWindow *mOpenList(void (*fnRunMe)(), const char *name);
// Closes every open list window.
void mCloseLists();
// Closes a window of the main window's area (a list, a card) and lets it go.
void mCloseChildWindow(QWidget *window);

// The numbers from intFrom to intTo as texts, as a register's number column
// shows them.
QStringList mlstNumbers(int intFrom, int intTo);

// A document register opened through its RunMe as the menu opens it, once
// its opening is over, with the controls the tests drive.
struct RegisterUi
{
    class DocumentListWindow *w = nullptr;
    FlexGrid *grid = nullptr;
    QComboBox *period = nullptr;     // cmbVisualizza
    QComboBox *criterio = nullptr;   // cmbCriterio
    QComboBox *direction = nullptr;  // imcTipoOrdinamento
    QLabel *rows = nullptr;          // the count panel
    QAction *button(const char *key) const;
    void choosePeriod(const QString &text) const;
    // A criterion or direction chosen as a click on its item does.
    void chooseCriterion(int index) const;
    void chooseDirection(int index) const;
    // Selects rows intRow (current) to intRowSel and presses Delete in the
    // grid.
    void deleteRows(int intRow, int intRowSel) const;
};

// The working year of a register's tests: the global and the session's,
// with two decimals for money and quantities.
void mUseWorkingYear(int intYear);
RegisterUi mOpenRegister(void (*fnRunMe)(), const char *name);

// The grid and the count panel that a list lends to its entry windows, for
// an entry window opened on its own: "empty", or holding the rows given
// (cells joined by "|").
struct CallerGrid
{
    FlexGrid grid;
    QLabel panel;
    CallerGrid(const QString &strFormat, const QString &strSubject, const QStringList &rows = {});
};

// Stands in for a window reached through the opener table: records the
// arguments of every call, answers intResult and appends the out-arguments
// given; the opener is cleared again when the recorder goes.
struct OpenerRecorder
{
    QString strName;
    QList<QVariantList> calls;
    explicit OpenerRecorder(const QString &name, int intResult = 0, const QVariantList &outs = {},
                            std::function<void(QVariantList &)> act = {});
    ~OpenerRecorder();
    OpenerRecorder(const OpenerRecorder &) = delete;
    OpenerRecorder &operator=(const OpenerRecorder &) = delete;
};

// Types into a picker's find box (which takes the focus) and presses F7.
void mFind(QWidget *picker, const QString &strText);

// Queues, for the picker named strName, the choice of grid row intRow with
// F2; rows receives the rows the picker listed (cells joined by "|").
void mWhenPicker(const QString &strName, int intRow, QStringList &rows);

// Types a payment term into its entry window and saves it with F2: code,
// description, kind of payment and kind of due date (each left with Tab),
// the number of instalments, then the schedule added with F3: monthly
// instalments, or with strSingleDays one instalment that many days on.
void mTypePaymentTerm(QWidget *w, const QString &strCode, const QString &strDesc, const QString &strKind,
                      const QString &strDueKind, const QString &strCount, const QString &strSingleDays = QString());

// Types a party's name, main address and VAT number on the first tab of the
// customer or supplier entry window.
void mTypePartyMain(QWidget *w, const QString &strName, const QString &strPIva = QStringLiteral("01234567890"));

// Types the price (whole part, decimals) and the discount (whole part,
// decimals) of the current row on a sales wizard's prices step and prices
// it with F12; an empty text empties its box.
void mTypePrice(QWidget *w, const QString &strWhole, const QString &strDec, const QString &strDiscount,
                const QString &strDiscountDec);

// Splits the taxable of a sales wizard's totals over two VAT slots in the
// window its button cmdModificaIva opens: slot 1 takes strFirst ("200,00";
// when empty, what is left of the taxable the window shows), slot 2
// strSecond at the VAT code strCode, picked from the VAT codes' list; F2
// confirms.
void mSplitVat(QWidget *w, const QString &strFirst, const QString &strSecond, const QString &strCode);

// A sales wizard's customer box as the user sees it: its lines joined by
// "/", then "|beside" when the button named strButton (the customer's find
// button, or its refresh on a stored document) is shown beside the box,
// where a click reaches it, else "|hidden" or "|inside".
QString mCustomerBoxAndButton(QWidget *w, const char *strButton);
