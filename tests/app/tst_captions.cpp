// Every caption, accelerator, tool tip, window title and label of the table
// of captions, read in its window opened in its state and compared exactly.
#include "keyboard/allstates.h"
#include "keyboard/windowcontrols.h"
#include "keyboard/windowtables.h"

#include <QApplication>
#include <QMap>
#include <QTest>

using namespace winstates;
using namespace wincontrols;

namespace {

struct Group
{
    QString window, state;
    QList<wintables::Caption> rows;
};

const QList<Group> &groups(QStringList *errors = nullptr)
{
    static QStringList s_errors;
    static const QList<Group> s_groups = [] {
        QList<Group> out;
        QMap<QString, int> index;
        for (const wintables::Caption &c : wintables::captions(s_errors)) {
            const QString strKey = stateKey(c.window, c.state);
            if (!index.contains(strKey)) {
                index.insert(strKey, int(out.size()));
                out.append({c.window, c.state, {}});
            }
            out[index.value(strKey)].rows.append(c);
        }
        return out;
    }();
    if (errors)
        *errors = s_errors;
    return s_groups;
}

// Shows a text with its blanks and line breaks visible.
QString quoted(const QString &s)
{
    QString out = s;
    out.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
    return u'\'' + out + u'\'';
}

QString fault(const wintables::Caption &c, const QString &strWhat)
{
    return QStringLiteral("%1: %2 %3 %4").arg(c.where, c.control, c.what, strWhat);
}

// What the window shows against what the row gives; empty when they agree.
QString check(QWidget *w, const wintables::Caption &c)
{
    if (c.what == QLatin1String("title"))
        return w->windowTitle() == c.text
                   ? QString()
                   : fault(c, QStringLiteral("is %1, not %2").arg(quoted(w->windowTitle()), quoted(c.text)));
    if (c.what == QLatin1String("label")) {
        if (c.control == QLatin1String("-")) {
            for (QLabel *l : w->findChildren<QLabel *>())
                if (l->window() == w && l->isVisibleTo(w) && l->text() == c.text)
                    return {};
            return fault(c, QStringLiteral("%1: no label shows it").arg(quoted(c.text)));
        }
        QWidget *control = widgetNamed(w, c.control);
        if (!control)
            return fault(c, QStringLiteral("%1: the window has no %2").arg(quoted(c.text), c.control));
        QLabel *l = labelOf(w, control);
        if (!l)
            return fault(c, QStringLiteral("%1: no label stands before it or over it").arg(quoted(c.text)));
        return l->text() == c.text ? QString()
                                   : fault(c, QStringLiteral("is %1 (%2), not %3")
                                                  .arg(quoted(l->text()), l->objectName(), quoted(c.text)));
    }
    QString strFault;
    const std::optional<QString> shown = shownText(w, c.control, c.what == QLatin1String("tooltip"), strFault);
    if (!shown)
        return fault(c, strFault);
    return *shown == c.text ? QString() : fault(c, QStringLiteral("is %1, not %2").arg(quoted(*shown), quoted(c.text)));
}

} // namespace

class TestCaptions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void tablesRead();
    void everyCaption_data();
    void everyCaption();
};

void TestCaptions::tablesRead()
{
    QStringList errors;
    groups(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QVERIFY(!groups().isEmpty());
}

void TestCaptions::everyCaption_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < groups().size(); ++i)
        QTest::newRow(qPrintable(stateKey(groups().at(i).window, groups().at(i).state))) << i;
}

void TestCaptions::everyCaption()
{
    QFETCH(int, index);
    const Group &g = groups().at(index);
    QStringList faults;
    runState(g.window, g.state, g.rows.first().where, [&](QWidget *w) {
        for (const wintables::Caption &c : g.rows)
            if (const QString f = check(w, c); !f.isEmpty())
                faults << f;
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
