// Every caption, accelerator, tool tip, window title and label of the table
// of captions, and every grid's format string of the table of format
// strings, read in its window opened in its state and compared exactly.
#include "keyboard/allstates.h"
#include "keyboard/windowcontrols.h"
#include "keyboard/windowtables.h"

#include <QApplication>
#include <QMap>
#include <QTest>

#include <functional>

using namespace winstates;
using namespace wincontrols;

namespace {

// The rows of a table by the window state they name, in the table's order.
template <class RowT> struct Group
{
    QString window, state;
    QList<RowT> rows;
};

template <class RowT> QList<Group<RowT>> byState(const QList<RowT> &rows)
{
    QList<Group<RowT>> out;
    QMap<QString, int> index;
    for (const RowT &r : rows) {
        const QString strKey = stateKey(r.window, r.state);
        if (!index.contains(strKey)) {
            index.insert(strKey, int(out.size()));
            out.append({r.window, r.state, {}});
        }
        out[index.value(strKey)].rows.append(r);
    }
    return out;
}

const QList<Group<wintables::Caption>> &groups(QStringList *errors = nullptr)
{
    static QStringList s_errors;
    static const QList<Group<wintables::Caption>> s_groups = byState(wintables::captions(s_errors));
    if (errors)
        *errors = s_errors;
    return s_groups;
}

const QList<Group<wintables::FormatString>> &formatGroups(QStringList *errors = nullptr)
{
    static QStringList s_errors;
    static const QList<Group<wintables::FormatString>> s_groups = byState(wintables::formatStrings(s_errors));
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

// The grid's format string against the row's; empty when they agree.
QString checkFormat(QWidget *w, const wintables::FormatString &f)
{
    QList<FlexGrid *> grids;
    for (FlexGrid *g : w->findChildren<FlexGrid *>(f.grid))
        if (g->window() == w)
            grids << g;
    if (grids.size() != 1)
        return QStringLiteral("%1: %2 grids named %3").arg(f.where).arg(grids.size()).arg(f.grid);
    const QString strShown = grids.first()->formatString();
    return strShown == f.text
               ? QString()
               : QStringLiteral("%1: %2 is %3, not %4").arg(f.where, f.grid, quoted(strShown), quoted(f.text));
}

// The table was read whole and gives rows.
template <class RowT> void tableRead(const QList<Group<RowT>> &(*fnGroups)(QStringList *))
{
    QStringList errors;
    fnGroups(&errors);
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(u'\n')));
    QVERIFY(!fnGroups(nullptr).isEmpty());
}

// One data row per window state of the table.
template <class RowT> void stateRows(const QList<Group<RowT>> &lstGroups)
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < lstGroups.size(); ++i)
        QTest::newRow(qPrintable(stateKey(lstGroups.at(i).window, lstGroups.at(i).state))) << i;
}

// The state of the data row opened, every row of it checked by fnCheck.
template <class RowT>
void checkState(const Group<RowT> &g, const std::function<QString(QWidget *, const RowT &)> &fnCheck)
{
    QStringList faults;
    runState(g.window, g.state, g.rows.first().where, [&](QWidget *w) {
        for (const RowT &r : g.rows)
            if (const QString f = fnCheck(w, r); !f.isEmpty())
                faults << f;
    });
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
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
    void formatTablesRead();
    void everyFormatString_data();
    void everyFormatString();
};

void TestCaptions::tablesRead() { tableRead(&groups); }

void TestCaptions::everyCaption_data() { stateRows(groups()); }

void TestCaptions::everyCaption()
{
    QFETCH(int, index);
    checkState<wintables::Caption>(groups().at(index), &check);
}

void TestCaptions::formatTablesRead() { tableRead(&formatGroups); }

void TestCaptions::everyFormatString_data() { stateRows(formatGroups()); }

void TestCaptions::everyFormatString()
{
    QFETCH(int, index);
    checkState<wintables::FormatString>(formatGroups().at(index), &checkFormat);
}

QTEST_MAIN(TestCaptions)
#include "tst_captions.moc"
