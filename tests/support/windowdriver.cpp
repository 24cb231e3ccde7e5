/*
 * Drives the application's windows as a user would: finds them, waits until they can take input,
 * then types, clicks and reads what they show. A modal window blocks the code that opens it, so
 * what is to be done in it is queued with mWhenDialog before the opening step, and a timer carries
 * it out inside the window's own event loop. Controls are looked up by name and class, and a
 * missing one ends the process. A failed test macro leaves only the function it stands in, so the
 * calling test runs on.
 */
#include "windowdriver.h"

#include "core/globals.h"
#include "core/openers.h"
#include "core/session.h"
#include "ui/documentlistwindow.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/listwindow.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest/qtestspontaneevent.h>

#include <memory>

namespace {

// The test function and data row that are running: a queued step belongs to
// the one that queued it.
QString currentTest()
{
    return QString::fromLatin1(QTest::currentTestFunction()) + u'/' + QString::fromLatin1(QTest::currentDataTag());
}

// True when some control of the window can take the focus.
bool takesFocus(const QWidget *w)
{
    // The window itself does not count, only what is inside it. isVisibleTo asks whether a control
    // would show along with the window, not whether it is on screen now.
    const auto children = w->findChildren<QWidget *>();
    for (const QWidget *c : children)
        if (c->focusPolicy() != Qt::NoFocus && c->isVisibleTo(w) && c->isEnabled())
            return true;
    return false;
}

// Why the window is not ready for the test's steps yet; empty when it is.
// A window with controls is ready once it is active and one of them has the
// focus, so that keys go where the user's would; a window without any (one
// that shows a job's progress and closes itself) once it is on screen.
QString notReady(const WindowQuery &which, QWidget *w)
{
    // The checks go from the first thing that must happen to the last, so the reason names the
    // earliest that is still lacking.
    if (!w)
        return which.describe() + QStringLiteral(" is not on screen");
    if (!takesFocus(w))
        return {};
    if (!w->window()->isActiveWindow())
        return which.describe() + QStringLiteral(" is shown but not active");
    const QWidget *f = QApplication::focusWidget();
    if (!f || !(f == w || w->isAncestorOf(f)))
        return which.describe() + QStringLiteral(" is active but none of its controls has the focus");
    return {};
}

QString windowName(const QWidget *w)
{
    if (!w)
        return QStringLiteral("<no window>");
    return QStringLiteral("%1 (%2)").arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()));
}

} // namespace

bool mblnWaitFor(const std::function<bool()> &cond, int intBoundMs) { return QTest::qWaitFor(cond, intBoundMs); }

// --- windows ------------------------------------------------------------------

bool WindowQuery::matches(const QWidget *w) const
{
    if (m_anyModal)
        return w == QApplication::activeModalWidget();
    if (m_class)
        return w->metaObject()->inherits(m_class);
    return w->objectName() == m_name;
}

QWidget *WindowQuery::find() const
{
    // While a modal window is open the windows it blocks take no input, so a match there wins over
    // a window of the same name behind it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal->isVisible() && matches(modal))
        return modal;
    if (m_anyModal)
        return nullptr;
    // The top-level windows in the order they were made (the newest last),
    // then the windows inside others (an MDI child).
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && matches(w))
            found = w;
    if (found)
        return found;
    for (QWidget *w : QApplication::allWidgets())
        if (w->isVisible() && matches(w))
            return w;
    return nullptr;
}

QString WindowQuery::describe() const
{
    if (m_anyModal)
        return QStringLiteral("a modal window");
    if (m_class)
        return QStringLiteral("a window of class %1").arg(QString::fromLatin1(m_class->className()));
    return QStringLiteral("the window %1").arg(m_name);
}

QWidget *mFindWindow(const WindowQuery &which) { return which.find(); }

QWidget *mWaitWindow(const WindowQuery &which)
{
    QWidget *w = nullptr;
    if (mblnWaitFor([&] {
            w = which.find();
            return notReady(which, w).isEmpty();
        }))
        return w;
    qWarning("%s within %d s", qPrintable(notReady(which, which.find())), kWaitBoundMs / 1000);
    return nullptr;
}

// Returns at once. Every 10 ms the timer looks for the window; fn runs one time, with the window,
// or with null when it was not ready within the bound, so fn has to check for null. A context
// given owns the timer: when it is destroyed first, the step is dropped.
void mWhenDialog(const WindowQuery &which, std::function<void(QWidget *)> fn, QObject *context)
{
    auto *timer = new QTimer(context);
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    const QString test = currentTest();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, test, which, fn] {
        if (currentTest() != test) {
            // The test that queued the step is over: its window never came.
            timer->stop();
            timer->deleteLater();
            return;
        }
        QWidget *w = which.find();
        const QString why = notReady(which, w);
        if (!why.isEmpty() && clock->elapsed() < kWaitBoundMs)
            return;
        // Stopped before fn runs: fn may open further windows and run event loops of its own, in
        // which another tick would start the step a second time. deleteLater, because the timer is
        // still sending the signal being handled.
        timer->stop();
        timer->deleteLater();
        if (!why.isEmpty()) {
            qWarning("%s within %d s", qPrintable(why), kWaitBoundMs / 1000);
            w = nullptr;
        }
        QPointer<QWidget> guard(w);
        fn(w);
        // A failed check leaves fn early with the window open, and a modal one would go on
        // blocking the code that opened it, so it is closed here. The guard is null if fn already
        // had the window destroyed.
        if (guard && guard->isVisible() && QTest::currentTestFailed())
            guard->close();
    });
    timer->start();
}

ModalWatch::ModalWatch()
{
    m_timer.setInterval(10);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (QWidget *m = QApplication::activeModalWidget()) {
            m_opened << m->objectName();
            m->close();
        }
    });
    m_timer.start();
}

ModalWatch::~ModalWatch() { m_timer.stop(); }

bool mblnOpensModal(const std::function<void()> &step)
{
    ModalWatch watch;
    // The step blocks while a modal window runs its loop, and the watch closes it from there. A
    // window that opens only after step has returned is not noticed.
    step();
    return watch.shown();
}

// --- controls -----------------------------------------------------------------

QWidget *mChildWidget(QWidget *window, const char *name, const QMetaObject &type)
{
    // Several controls may share a name; the first that is of the type or derived from it is
    // taken. The result is never null, since qFatal ends the process, so callers use it unchecked.
    QWidget *found = nullptr;
    if (window) {
        for (QWidget *c : window->findChildren<QWidget *>(QString::fromLatin1(name)))
            if (c->metaObject()->inherits(&type)) {
                found = c;
                break;
            }
    }
    if (!found)
        qFatal("%s has no control %s of class %s", qPrintable(windowName(window)), name, type.className());
    return found;
}

QString mFocusName()
{
    const QWidget *f = QApplication::focusWidget();
    return f ? f->objectName() : QString();
}

QString mFocusNameIn(QWidget *window)
{
    // A window remembers which of its controls was last given the focus, so this answers even
    // while another window is active, when mFocusName would name a control over there.
    const QWidget *f = window ? window->focusWidget() : nullptr;
    return f ? f->objectName() : QString();
}

QString mText(QWidget *window, const char *box) { return mChild<QLineEdit>(window, box)->text(); }

QStringList mComboItems(QWidget *window, const char *combo)
{
    QStringList out;
    auto *c = mChild<QComboBox>(window, combo);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

void mShowTab(QWidget *window, int intTab)
{
    auto *tabs = mChild<QTabWidget>(window, "tabMain");
    QTabBar *bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(intTab).center());
    QTRY_COMPARE_WITH_TIMEOUT(tabs->currentIndex(), intTab, kWaitBoundMs);
}

QString mRowsPanelText(QWidget *list)
{
    return mChild<QLabel>(mChild<QWidget>(list, "staMain"), "rows")->text();
}

// --- keys and typing ----------------------------------------------------------

namespace {

// Where a key goes: the control that has the focus or, while none has it
// (a window that a closed modal one did not hand it back to), the active
// modal window or the active window; nullptr when there is none within the
// bound.
QWidget *keyTarget()
{
    // Asked anew on each try, as the focus and the active window change while events run. The
    // modal window comes before the active one, since it blocks the input of others.
    const auto target = [] {
        if (QWidget *f = QApplication::focusWidget())
            return f;
        if (QWidget *m = QApplication::activeModalWidget())
            return m;
        return QApplication::activeWindow();
    };
    if (!mblnWaitFor([&] { return target() != nullptr; })) {
        qWarning("no window took the keys within %d s", kWaitBoundMs / 1000);
        return nullptr;
    }
    return target();
}

} // namespace

void mKey(int key, Qt::KeyboardModifiers mods)
{
    QWidget *w = keyTarget();
    if (!w)
        QFAIL("no control to press the key in");
    QTest::keyClick(w, Qt::Key(key), mods);
}

void mKeys(const QString &strKeys)
{
    // Each key goes where the focus is when it is pressed: a key may move it
    // (a comma in an amount's whole part moves it to the decimals).
    for (const QChar ch : strKeys) {
        QWidget *w = keyTarget();
        if (!w)
            QFAIL("no control to type in");
        QTest::keyClicks(w, QString(ch));
    }
}

namespace {

// Makes the window of a control the active one, as the user's click would.
bool activate(QWidget *control)
{
    QWidget *window = control->window();
    if (QApplication::activeWindow() == window)
        return true;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window, kWaitBoundMs);
}

} // namespace

void mType(QWidget *window, const char *box, const QString &strText)
{
    auto *txt = mChild<QLineEdit>(window, box);
    QVERIFY2(activate(txt), box);
    txt->setFocus(Qt::MouseFocusReason);
    txt->selectAll();
    // The old text goes first, so an empty strText leaves the box empty. The keys are sent to this
    // box even if one of them moves the focus, unlike with mKeys.
    QTest::keyClick(txt, Qt::Key_Backspace);
    QTest::keyClicks(txt, strText);
}

void mPaste(QWidget *window, const char *box, const QString &strText)
{
    auto *txt = mChild<QLineEdit>(window, box);
    QVERIFY2(activate(txt), box);
    txt->setFocus(Qt::MouseFocusReason);
    txt->selectAll();
    // Replaces what the clipboard held. Ctrl+V puts the text in as one insertion, so the box's
    // handling of input sees it whole rather than key by key.
    QGuiApplication::clipboard()->setText(strText);
    QTest::keyClick(txt, Qt::Key_V, Qt::ControlModifier);
}

void mTypeInto(QWidget *window, const char *box, const QString &strKeys)
{
    auto *w = mChild<QWidget>(window, box);
    QTest::mouseClick(w, Qt::LeftButton);
    w->setFocus(Qt::MouseFocusReason);
    // Drops the selection and puts the cursor at the end, so the keys add to the text instead of
    // replacing it.
    if (auto *line = qobject_cast<QLineEdit *>(w))
        line->end(false);
    mKeys(strKeys);
}

void mClick(QWidget *window, const char *button)
{
    auto *b = mChild<QAbstractButton>(window, button);
    // A check box or radio button reacts only over its indicator and label. In one 300 wide with a
    // short label the centre, at 150, may lie beyond them, so the click goes 6 from the left edge.
    // Push buttons, checkable ones included, take it in the centre.
    if (b->isCheckable() && !qobject_cast<QPushButton *>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

namespace {
// Marked as the window system marks what it delivers.
QEvent *fromUser(QEvent *e)
{
    QSpontaneKeyEvent::setSpontaneous(e);
    return e;
}
} // namespace

void mQueueClick(QWidget *control)
{
    // Posted, not sent: this returns before the click is handled, so it can arrive in the middle
    // of a job that lets events through. Press and release keep their order, and the event queue
    // owns and deletes both.
    const QPointF at = QRectF(control->rect()).center();
    const QPointF global = control->mapToGlobal(at);
    QCoreApplication::postEvent(control, fromUser(new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                                  Qt::LeftButton, Qt::NoModifier)));
    QCoreApplication::postEvent(control, fromUser(new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier)));
}

void mQueueKey(QWidget *control, int key, const QString &strText)
{
    QCoreApplication::postEvent(control, fromUser(new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, strText)));
    QCoreApplication::postEvent(control, fromUser(new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, strText)));
}

// The window must have been shown, as windowHandle is null until the native window exists.
void mQueueClose(QWidget *window)
{
    // To the window of the screen, as the close box's request comes.
    QCoreApplication::postEvent(window->window()->windowHandle(), fromUser(new QCloseEvent));
}

void mChoose(QWidget *window, const char *combo, const QString &strText)
{
    auto *c = mChild<QComboBox>(window, combo);
    const int i = c->findText(strText);
    QVERIFY2(i >= 0, qPrintable(strText));
    c->setCurrentIndex(i);
}

void mRefocus(QWidget *control)
{
    QVERIFY2(control, "no control to give the focus to");
    control->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(control->window(), kWaitBoundMs));
    control->setFocus(Qt::MouseFocusReason);
    // A control that hands its focus on (a tab widget to its tab strip) has
    // it when the one it hands it to has it.
    QWidget *taker = control;
    // Follows the chain to its end, since focusWidget names the control that really holds the
    // focus, never one that passed it on.
    while (taker->focusProxy())
        taker = taker->focusProxy();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::focusWidget(), taker, kWaitBoundMs);
}

// --- grids --------------------------------------------------------------------

QStringList mGridTexts(const FlexGrid *g)
{
    QStringList out;
    // Row 0 is passed over as the heading, so the data starts at 1; a null grid gives an empty
    // list.
    for (int r = 1; g && r < g->rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < g->cols(); ++c)
            cells << g->textMatrix(r, c);
        out << cells.join(u'|');
    }
    return out;
}

QStringList mGridColumn(const FlexGrid *g, int intCol)
{
    QStringList out;
    for (int r = 1; g && r < g->rows(); ++r)
        out << g->textMatrix(r, intCol);
    return out;
}

FlexGrid *mMainGrid(QWidget *window) { return mChild<FlexGrid>(window, "flexMain"); }

QStringList mGridRows(QWidget *window) { return mGridTexts(mMainGrid(window)); }

int mGridRow(QWidget *window) { return mMainGrid(window)->row(); }

bool mblnRowOnScreen(FlexGrid *g, int intRow)
{
    int intCol = 0;
    // A hidden column has no rectangle to measure, so the first visible one stands for the row.
    while (intCol < g->cols() && g->isColumnHidden(intCol))
        ++intCol;
    const QModelIndex idx = g->cellIndex(intRow, intCol);
    if (!idx.isValid())
        return false;
    const QRect cell = g->visualRect(idx);
    const QRect area = g->viewport()->rect();
    return cell.isValid() && cell.top() >= area.top() && cell.bottom() <= area.bottom();
}

void mScrollGridTo(FlexGrid *g, int intRow)
{
    QScrollBar *bar = g->verticalScrollBar();
    // Steps down as the arrow of the bar does, and only down. Near the end of the grid intRow may
    // never become the top row; the bar's maximum then ends the loop.
    while (g->topRow() < intRow && bar->value() < bar->maximum())
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
}

// --- lists, entry windows and pickers -----------------------------------------

ListWindow *mOpenList(void (*fnRunMe)(), const char *name)
{
    fnRunMe();
    auto *w = qobject_cast<ListWindow *>(mFindWindow(QString::fromLatin1(name)));
    if (w)
        mRefocus(mChild<QLineEdit>(w, "txtValore"));
    return w;
}

bool mblnSelectRow(QWidget *window, int intCol, const QString &strText)
{
    FlexGrid *g = mMainGrid(window);
    for (int r = 1; r < g->rows(); ++r) {
        if (g->textMatrix(r, intCol) == strText) {
            g->setRow(r);
            return true;
        }
    }
    return false;
}

void mCloseLists()
{
    // Free-standing or inside the main window's area alike.
    QList<QPointer<ListWindow>> lists;
    // Collected first and closed in a second loop: closing one window may destroy another, whose
    // guarded pointer then reads null.
    for (QWidget *w : QApplication::allWidgets())
        if (auto *list = qobject_cast<ListWindow *>(w))
            lists << list;
    for (const QPointer<ListWindow> &list : lists)
        if (list)
            list->closeWindow();
    // Deletions still waiting are carried out now, so that a following search does not meet
    // windows already closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void mCloseChildWindow(QWidget *window)
{
    if (auto *c = qobject_cast<ChildWindow *>(window))
        c->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CallerGrid::CallerGrid(const QString &strFormat, const QString &strSubject, const QStringList &rows)
{
    mGridLayout(&grid, strFormat, {0, 2000, 5000, 2000});
    if (rows.isEmpty()) {
        mGridSetEmpty(&grid);
    } else {
        grid.setRows(1);
        for (const QString &r : rows)
            grid.addItem(r.split(u'|'));
        mGridSelectFirst(&grid);
    }
    mSetRowsPanel(&panel, strSubject, mintGridRecordCount(&grid));
}

void mFind(QWidget *picker, const QString &strText)
{
    auto *txt = mChild<QLineEdit>(picker, "txtMain");
    txt->setFocus(Qt::MouseFocusReason);
    txt->clear();
    QTest::keyClicks(txt, strText);
    QTest::keyClick(txt, Qt::Key_F7);
}

void mWhenPicker(const QString &strName, int intRow, QStringList &rows)
{
    mWhenDialog(strName, [&rows, intRow](QWidget *p) {
        QVERIFY(p);
        auto *g = mChild<FlexGrid>(p, "flexMain");
        // Read before a row is chosen, since the choice closes the picker. rows is the caller's
        // variable, held by reference, so it must live until the picker has been handled.
        rows = mGridTexts(g);
        // No such row to choose: fail, which closes the picker rather than
        // leave it waiting for a choice.
        QVERIFY2(intRow >= 1 && intRow < g->rows() && !mblnGridIsEmpty(g), "the picker has no such row");
        g->setFocus(Qt::MouseFocusReason);
        g->setRow(intRow);
        mKey(Qt::Key_F2);
    });
}

void mTypePaymentTerm(QWidget *w, const QString &strCode, const QString &strDesc, const QString &strKind,
                      const QString &strDueKind, const QString &strCount, const QString &strSingleDays)
{
    mType(w, "txtCodice", strCode);
    mType(w, "txtDescrizione", strDesc);
    mType(w, "txtCodTipoPagamento", strKind);
    mTab();
    mType(w, "txtCodTipoScadenza", strDueKind);
    mTab();
    mType(w, "txtNumScadenze", strCount);
    // Queued before F3 below, which opens this dialog and does not return until it is closed; the
    // F2 after it then goes to the outer window again.
    mWhenDialog(QStringLiteral("frmAnaPagamentoAddScadenze"), [strSingleDays](QWidget *d) {
        QVERIFY(d);
        if (strSingleDays.isEmpty()) {
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_1"), Qt::LeftButton);
            mChild<QComboBox>(d, "cmbTipo")->setCurrentIndex(0);   // "Mensile"
        } else {
            QTest::mouseClick(mChild<QRadioButton>(d, "optAddScadenza_0"), Qt::LeftButton);
            mType(d, "txtGiorni", strSingleDays);
        }
        mKey(Qt::Key_Return);
    });
    mKey(Qt::Key_F3);
    mKey(Qt::Key_F2);
}

void mTypePartyMain(QWidget *w, const QString &strName, const QString &strPIva)
{
    mType(w, "txtAnaRagSoc", strName);
    mType(w, "txtAnaIndirizzo", QStringLiteral("via Roma 1"));
    mType(w, "txtAnaComune", QStringLiteral("milano"));
    mType(w, "txtAnaProvincia", QStringLiteral("MI"));
    mType(w, "txtAnaCap", QStringLiteral("20100"));
    mType(w, "txtAnaPIva", strPIva);
}

void mTypePrice(QWidget *w, const QString &strWhole, const QString &strDec, const QString &strDiscount,
                const QString &strDiscountDec)
{
    mType(w, "txtPrezzoInt", strWhole);
    mType(w, "txtPrezzoDec", strDec);
    mType(w, "txtScontoInt", strDiscount);
    mType(w, "txtScontoDec", strDiscountDec);
    mKey(Qt::Key_F12);
}

namespace {

// An amount shown or typed in Italian form ("1.234,56") in cents.
qint64 cents(const QString &strAmount)
{
    // "1.234,56" loses its point and gives 1234 * 100 + 56 = 123456. Decimals are filled up or cut
    // to two places: "5,5" counts 50 cents and gives 550, "7" gives 700, "1,239" gives 123.
    QString s = strAmount.trimmed();
    s.remove(u'.');
    return s.section(u',', 0, 0).toLongLong() * 100 + s.section(u',', 1, 1).leftJustified(2, u'0').left(2).toLongLong();
}

} // namespace

void mSplitVat(QWidget *w, const QString &strFirst, const QString &strSecond, const QString &strCode)
{
    // Two steps nest here: the click at the end opens this dialog, and its step queues the
    // picker's before the click that opens the picker. The strings are captured by copy, so each
    // step has its own.
    mWhenDialog(QStringLiteral("frmModificaIva"), [=](QWidget *d) {
        QVERIFY(d);
        QString first = strFirst;
        if (first.isEmpty()) {
            // An empty strFirst means the rest of the total. Total "1.000,00" less "250,95" is
            // 74905 cents, written "749,05"; filling to two digits keeps 5 cents from becoming
            // ",5", which reads as 50.
            const qint64 rest = cents(mChild<QLabel>(d, "lblImponibileTotale")->text()) - cents(strSecond);
            first = QString::number(rest / 100) + u',' + QStringLiteral("%1").arg(rest % 100, 2, 10, QLatin1Char('0'));
        }
        mType(d, "txtImponibile1Int", first.section(u',', 0, 0));
        mType(d, "txtImponibile1Dec", first.section(u',', 1, 1));
        mType(d, "txtImponibile2Int", strSecond.section(u',', 0, 0));
        mType(d, "txtImponibile2Dec", strSecond.section(u',', 1, 1));
        mWhenDialog(QStringLiteral("frmListSearchCodiciIva"), [=](QWidget *picker) {
            QVERIFY(picker);
            mFind(picker, strCode);
            mKey(Qt::Key_F2);
        });
        mClick(d, "cmdAlIva2");
        mKey(Qt::Key_F2);
    });
    mClick(w, "cmdModificaIva");
}

QString mCustomerBoxAndButton(QWidget *w, const char *strButton)
{
    auto *box = mChild<QPlainTextEdit>(w, "txtDescCliente");
    auto *cmd = mChild<QWidget>(w, strButton);
    QString strPlace = QStringLiteral("beside");
    // childAt gives what lies on top at the button's centre, so a button covered by another
    // control counts as hidden too. The rectangles are compared only under one parent, as geometry
    // is relative to it.
    if (!cmd->isVisible() || cmd->parentWidget()->childAt(cmd->geometry().center()) != cmd)
        strPlace = QStringLiteral("hidden");
    else if (cmd->parentWidget() == box->parentWidget() && cmd->geometry().intersects(box->geometry()))
        strPlace = QStringLiteral("inside");
    return box->toPlainText().replace(u'\n', u'/') + u'|' + strPlace;
}

OpenerRecorder::OpenerRecorder(const QString &name, int intResult, const QVariantList &outs,
                               std::function<void(QVariantList &)> act)
    : strName(name)
{
    // The arguments are recorded before act and outs change them, so calls shows what the caller
    // passed. The function holds this, so the recorder has to stay in place until its destructor
    // puts an empty function under the name.
    mRegisterWindow(strName, [this, intResult, outs, act](QVariantList &args) {
        calls << args;
        if (act)
            act(args);
        args << outs;
        return intResult;
    });
}

OpenerRecorder::~OpenerRecorder() { mRegisterWindow(strName, {}); }

QAction *RegisterUi::button(const char *key) const { return w->toolButton(QString::fromLatin1(key)); }

void RegisterUi::choosePeriod(const QString &text) const { period->setCurrentIndex(period->findText(text)); }

void RegisterUi::chooseCriterion(int index) const
{
    criterio->setCurrentIndex(index);
    // Setting the index from code does not send activated, which stands for a user's choice, so it
    // is sent by hand, even when the index was the same already.
    emit criterio->activated(index);
}

void RegisterUi::chooseDirection(int index) const
{
    direction->setCurrentIndex(index);
    emit direction->activated(index);
}

void RegisterUi::deleteRows(int intRow, int intRowSel) const
{
    grid->setRow(intRow);
    grid->setRowSel(intRowSel);
    mRefocus(grid);
    mKey(Qt::Key_Delete);
}

void mUseWorkingYear(int intYear)
{
    gintFiscalYear = intYear;
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    s.intDecMoney = 2;
    s.intDecQty = 2;
    setCurrentSession(s);
}

RegisterUi mOpenRegister(void (*fnRunMe)(), const char *name)
{
    RegisterUi ui;
    ui.w = qobject_cast<DocumentListWindow *>(mOpenList(fnRunMe, name));
    // w is null when the list did not open or is of another class. The controls are then not
    // looked up, as a missing one would end the process, so callers have to test w first.
    if (!ui.w)
        return ui;
    // The opening is over once the window was activated.
    mblnWaitFor([&] { return ui.w->tag().isEmpty(); });
    ui.grid = mChild<FlexGrid>(ui.w, "flexMain");
    ui.period = mChild<QComboBox>(ui.w, "cmbVisualizza");
    ui.criterio = mChild<QComboBox>(ui.w, "cmbCriterio");
    ui.direction = mChild<QComboBox>(ui.w, "imcTipoOrdinamento");
    ui.rows = mChild<QLabel>(mChild<QStatusBar>(ui.w, "staMain"), "rows");
    return ui;
}

QStringList mlstNumbers(int intFrom, int intTo)
{
    // Both ends count: 3 to 5 gives 3, 4, 5; intFrom above intTo gives an empty list.
    QStringList out;
    for (int n = intFrom; n <= intTo; ++n)
        out << QString::number(n);
    return out;
}

void mClickCell(FlexGrid *grid, int intRow, int intCol, Qt::KeyboardModifiers mods)
{
    // visualRect is in the viewport's coordinates, so the click goes to the viewport; the cell
    // must be scrolled into view, or the point lies outside it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, mods, grid->visualRect(grid->cellIndex(intRow, intCol)).center());
}

void mKeyInWindow(QWidget *window, int key, Qt::KeyboardModifiers mods)
{
    window->activateWindow();
    mblnWaitFor([window] { return QApplication::activeWindow() == window; });
    mKey(key, mods);
}

QStringList mShownTexts(QWidget *window)
{
    // All labels come first, then all line edits, whatever their places in the window. Empty
    // labels are left out, but an empty box adds an empty text, so the count of boxes shows in the
    // result.
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>())
        if (l->isVisibleTo(window) && !l->text().isEmpty())
            out << l->text();
    for (QLineEdit *b : window->findChildren<QLineEdit *>())
        if (b->isVisibleTo(window))
            out << b->text();
    return out;
}

QStringList mShownTextsOf(const QString &strName, const std::function<void()> &step)
{
    // Written by the queued step through a reference, so step must open the window modally and
    // return only once it is closed. It stays empty when the window never came.
    QStringList seen;
    mWhenDialog(strName, [&seen](QWidget *d) {
        if (!d)
            return;
        seen = mShownTexts(d);
        mKey(Qt::Key_Escape);
    });
    step();
    return seen;
}
