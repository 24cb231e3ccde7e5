// Every window and wizard step walked by the keyboard alone, as the table
// of tab orders gives them: Tab from each stop goes to the next one (from
// the last back to the first) and Shift+Tab back, with no other control
// between them; and in every amount field of those orders "20" typed, Tab,
// then a digit: the whole part holds 20, its decimals are left as they were
// and the digit lands in the stop after the field. In the windows whose tab
// order no table gives, every amount field shown is typed through the same
// way, entered by a click.
//
// A stop that is disabled or hidden in the state is passed over by Tab and
// left out of the walk.
#include "datetyping.h"
#include "keyboard/allstates.h"
#include "keyboard/windowcontrols.h"
#include "keyboard/windowtables.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace winstates;
using namespace wincontrols;

namespace {

const QList<wintables::TabOrder> &orders(QStringList *errors = nullptr)
{
    static QStringList s_errors;
    static const QList<wintables::TabOrder> s_orders = wintables::tabOrders(s_errors);
    if (errors)
        *errors = s_errors;
    return s_orders;
}

QString focusName() { return tableNameOf(QApplication::focusWidget()); }

// The messages shown since the last look, "id: text" each; the log emptied.
QStringList takeMessages()
{
    QStringList out;
    for (const ShownMessage &m : env().messages().shown())
        out << QString::number(m.id) + QStringLiteral(": ") + m.text;
    env().messages().clear();
    return out;
}

// The stops of the row that are there to stop at in the window: enabled
// and shown. A stop the window does not have is a fault.
QList<QWidget *> liveStops(QWidget *w, const QStringList &names, QStringList &live, QStringList &faults)
{
    QList<QWidget *> stops;
    for (const QString &strName : names) {
        QWidget *c = widgetNamed(w, strName);
        if (!c) {
            faults << QStringLiteral("no control ") + strName;
            continue;
        }
        if (!c->isEnabled() || !c->isVisible())
            continue;
        stops << c;
        live << strName;
    }
    return stops;
}

// Where Tab (or Shift+Tab) goes from the first stop, once for every stop.
QStringList walk(QWidget *first, int intMoves, bool blnBack)
{
    QStringList went;
    mRefocus(first);
    for (int i = 0; i < intMoves && !QTest::currentTestFailed(); ++i) {
        if (blnBack)
            mKeyAsTyped(Qt::Key_Backtab, Qt::ShiftModifier);
        else
            mKeyAsTyped(Qt::Key_Tab);
        went << focusName();
    }
    return went;
}

QStringList walkFaults(const QList<QWidget *> &stops, const QStringList &live)
{
    QStringList faults;
    const int n = int(live.size());
    QStringList forward = live.mid(1);
    forward << live.first();
    const QStringList wentForward = walk(stops.first(), n, false);
    if (wentForward != forward)
        faults << QStringLiteral("Tab from %1 went %2\n    instead of %3")
                      .arg(live.first(), wentForward.join(u' '), forward.join(u' '));
    QStringList backward;
    for (int i = n - 1; i >= 0; --i)
        backward << live.at(i);
    const QStringList wentBack = walk(stops.first(), n, true);
    if (wentBack != backward)
        faults << QStringLiteral("Shift+Tab from %1 went %2\n    instead of %3")
                      .arg(live.first(), wentBack.join(u' '), backward.join(u' '));
    const QStringList shown = takeMessages();
    if (!shown.isEmpty())
        faults << QStringLiteral("the walk showed ") + shown.join(QStringLiteral("; "));
    return faults;
}

// "20", Tab and "3" typed in the whole part of an amount field, entered as
// enter does (the box emptied first): what went wrong, and in landed the
// control the digit was typed in.
QStringList typeThrough(QLineEdit *box, QLineEdit *dec, const std::function<void()> &enter, QWidget *&landed)
{
    landed = nullptr;
    const QString strDec = dec->text();
    box->clear();
    enter();
    if (QApplication::focusWidget() != box)
        return {};  // the walk names it
    mDigitsAsTyped(QStringLiteral("20"));
    mKeyAsTyped(Qt::Key_Tab);
    landed = QApplication::focusWidget();
    auto *next = qobject_cast<QLineEdit *>(landed);
    const QString strNextBefore = next ? next->text() : QString();
    mDigitsAsTyped(QStringLiteral("3"));
    QStringList wrong;
    if (box->text() != QLatin1String("20"))
        wrong << QStringLiteral("%1 holds '%2'").arg(tableNameOf(box), box->text());
    if (dec->text() != strDec)
        wrong << QStringLiteral("%1 holds '%2' instead of '%3'").arg(dec->objectName(), dec->text(), strDec);
    if (landed == box || landed == dec)
        wrong << QStringLiteral("Tab left the digit in the field itself");
    else if (next && next->isEnabled() && !next->isReadOnly() && next->text() == strNextBefore &&
             next->text().size() < next->maxLength())
        wrong << QStringLiteral("%1 did not take the digit").arg(tableNameOf(next));
    takeMessages();
    return wrong;
}

// The decimals box of an amount field's whole part (txt...Int), nullptr
// for any other control.
QLineEdit *decimalsOf(QWidget *w, QWidget *control)
{
    static const QRegularExpression whole(QStringLiteral("^txt(\\w+)Int$"));
    const QRegularExpressionMatch m = whole.match(control->objectName());
    auto *box = qobject_cast<QLineEdit *>(control);
    if (!m.hasMatch() || !box || box->isReadOnly())
        return nullptr;
    return qobject_cast<QLineEdit *>(widgetNamed(w, QStringLiteral("txt%1Dec").arg(m.captured(1))));
}

// The typing of every amount field among the stops, entered by Tab from
// the stop before it: the digit lands in the stop after it.
QStringList amountFaults(QWidget *w, const QList<QWidget *> &stops, const QStringList &live)
{
    QStringList faults;
    const int n = int(stops.size());
    for (int i = 0; i < n && n > 1 && !QTest::currentTestFailed(); ++i) {
        QLineEdit *dec = decimalsOf(w, stops.at(i));
        if (!dec)
            continue;
        QWidget *before = stops.at((i + n - 1) % n);
        QWidget *landed = nullptr;
        QStringList wrong = typeThrough(
            static_cast<QLineEdit *>(stops.at(i)), dec,
            [before] {
                mRefocus(before);
                mKeyAsTyped(Qt::Key_Tab);
            },
            landed);
        if (landed && landed != stops.at((i + 1) % n))
            wrong << QStringLiteral("the digit went to %1, not %2").arg(tableNameOf(landed), live.at((i + 1) % n));
        if (!wrong.isEmpty())
            faults << QStringLiteral("20, Tab, 3 in %1: ").arg(live.at(i)) + wrong.join(QStringLiteral("; "));
    }
    return faults;
}

// The window states of the captions table whose window has no tab order
// in its table: there the amount fields are typed through on their own.
QStringList statesWithoutOrder()
{
    QSet<QString> ordered;
    for (const wintables::TabOrder &t : orders())
        ordered.insert(t.window);
    QStringList errors, out;
    for (const wintables::Caption &c : wintables::captions(errors)) {
        const QString strKey = stateKey(c.window, c.state);
        if (!ordered.contains(c.window) && !out.contains(strKey))
            out << strKey;
    }
    return out;
}

} // namespace

class TestTabOrders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void tablesRead();
    void everyTabOrder_data();
    void everyTabOrder();
    void amountsOfOtherWindows();
};

void TestTabOrders::tablesRead()
{
    QStringList errors;
    orders(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QVERIFY(!orders().isEmpty());
}

void TestTabOrders::everyTabOrder_data()
{
    QTest::addColumn<int>("index");
    QSet<QString> seen;
    for (int i = 0; i < orders().size(); ++i) {
        const wintables::TabOrder &t = orders().at(i);
        QString strTag = stateKey(t.window, t.state);
        // Two orders of one state are two rows.
        while (seen.contains(strTag))
            strTag += u'\'';
        seen.insert(strTag);
        QTest::newRow(qPrintable(strTag)) << i;
    }
}

void TestTabOrders::everyTabOrder()
{
    QFETCH(int, index);
    const wintables::TabOrder &t = orders().at(index);
    QStringList faults;
    runState(t.window, t.state, t.where, [&](QWidget *w) {
        takeMessages();
        QStringList live;
        const QList<QWidget *> stops = liveStops(w, t.stops, live, faults);
        if (stops.isEmpty()) {
            faults << QStringLiteral("no stop is enabled and shown");
            return;
        }
        faults << walkFaults(stops, live);
        if (!QTest::currentTestFailed())
            faults << amountFaults(w, stops, live);
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(faults.isEmpty(), qPrintable(t.where + QStringLiteral(":\n") + faults.join(u'\n')));
}

// The windows whose tab order no table gives: in each of their states every
// amount field shown is entered by a click and typed through; Tab takes the
// digit out of the field.
void TestTabOrders::amountsOfOtherWindows()
{
    QStringList faults, typed;
    for (const QString &strKey : statesWithoutOrder()) {
        const QStringList parts = strKey.split(QStringLiteral(" | "));
        runState(parts.at(0), parts.at(1), strKey, [&](QWidget *w) {
            takeMessages();
            for (QLineEdit *box : w->findChildren<QLineEdit *>()) {
                QLineEdit *dec = box->window() == w ? decimalsOf(w, box) : nullptr;
                if (!dec || !box->isVisible() || !box->isEnabled() || QTest::currentTestFailed())
                    continue;
                typed << strKey + u'/' + tableNameOf(box);
                QWidget *landed = nullptr;
                const QStringList wrong = typeThrough(box, dec, [box] { mRefocus(box); }, landed);
                if (!wrong.isEmpty())
                    faults << QStringLiteral("%1: 20, Tab, 3 in %2: ").arg(strKey, tableNameOf(box)) +
                                  wrong.join(QStringLiteral("; "));
            }
        });
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY2(!typed.isEmpty(), "no amount field was shown");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestTabOrders)
#include "tst_taborders.moc"

