#pragma once
// The tables of keyboard/data: the tab order of every window state and the
// captions, accelerators, tool tips and titles of its controls, one file per
// area in each folder.
//
// Every line that is not empty and does not start with "#" is one row, its
// cells separated by one tab character:
//
//   taborders/*.txt   window  state  stops
//       the controls Tab stops at, in order, separated by blanks; Tab from
//       the last goes back to the first. A control of an array is written
//       with its index, "cmdNav(2)".
//
//   captions/*.txt    window  state  control  what  text
//       what is one of
//         caption  the control's text: a button's, a label's, a frame's, a
//                  toolbar button's or a menu's; "tabMain(1)" names a tab's
//                  caption, "tlbMain(nuovo)" the toolbar button (or the
//                  entry of a button's drop-down menu) of that key,
//                  "staMain(rows)" the status bar's panel of that key,
//                  "cmbX(0)" an item of a list;
//         tooltip  the control's tool tip;
//         title    the window's caption (control "-");
//         label    a label that shows text, standing on the control's left
//                  on its line, or for a control with none there the
//                  heading right over it (control "-": anywhere in the
//                  window).
//       The text is exact: blanks at either end count; "\n" is a line
//       break, "\t" a tab and "\\" a backslash.
//
//   formatstrings/*.txt   window  state  grid  format
//       the format string that the window in its state has given its grid
//       of that object name: the alignment mark of each column ("<" left,
//       "^" centred, ">" right) and its heading, the columns separated by
//       "|". The text is exact, the blanks of the headings included.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTextStream>

namespace wintables {

struct Row
{
    QString where;  // "file:line", for the failure messages
    QStringList cells;
};

// The folder of the tables: keyboard/data under the test's source folder,
// which CTest names in MERVO_TEST_DIR; a test run by hand from the build
// folder's tests finds it two folders up.
inline QString tablesFolder()
{
    QString strTests = qEnvironmentVariable("MERVO_TEST_DIR");
    if (strTests.isEmpty())
        strTests = QCoreApplication::applicationDirPath() + QStringLiteral("/../../tests/app");
    return QDir::cleanPath(strTests + QStringLiteral("/keyboard/data"));
}

// The rows of every file of the folder (under tablesFolder());
// lines that do not have intColumns cells go to errors.
inline QList<Row> readFolder(const QString &strFolder, int intColumns, QStringList &errors)
{
    QList<Row> rows;
    const QDir dir(tablesFolder() + u'/' + strFolder);
    if (!dir.exists()) {
        errors << QStringLiteral("no folder ") + dir.path();
        return rows;
    }
    for (const QString &strFile : dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name)) {
        QFile f(dir.filePath(strFile));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            errors << QStringLiteral("cannot read ") + f.fileName();
            continue;
        }
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        int intLine = 0;
        while (!in.atEnd()) {
            const QString strLine = in.readLine();
            ++intLine;
            if (strLine.trimmed().isEmpty() || strLine.startsWith(u'#'))
                continue;
            const QString strWhere = strFolder + u'/' + strFile + u':' + QString::number(intLine);
            const QStringList cells = strLine.split(u'\t');
            if (cells.size() != intColumns) {
                errors << QStringLiteral("%1: %2 cells, not %3").arg(strWhere).arg(cells.size()).arg(intColumns);
                continue;
            }
            rows.append({strWhere, cells});
        }
    }
    return rows;
}

// A caption's text as the table writes it, read back.
inline QString unescape(const QString &strText)
{
    QString out;
    out.reserve(strText.size());
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const QChar c = strText.at(i);
        if (c != u'\\' || i + 1 == strText.size()) {
            out += c;
            continue;
        }
        const QChar n = strText.at(++i);
        if (n == u'n')
            out += u'\n';
        else if (n == u't')
            out += u'\t';
        else
            out += n;
    }
    return out;
}

struct TabOrder
{
    QString where;
    QString window, state;
    QStringList stops;
};

inline QList<TabOrder> tabOrders(QStringList &errors)
{
    QList<TabOrder> out;
    for (const Row &r : readFolder(QStringLiteral("taborders"), 3, errors)) {
        const QStringList stops =
            r.cells.at(2).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        if (stops.isEmpty())
            errors << r.where + QStringLiteral(": no stops");
        out.append({r.where, r.cells.at(0).trimmed(), r.cells.at(1).trimmed(), stops});
    }
    return out;
}

struct Caption
{
    QString where;
    QString window, state, control, what, text;
};

inline QList<Caption> captions(QStringList &errors)
{
    static const QStringList kinds{QStringLiteral("caption"), QStringLiteral("tooltip"), QStringLiteral("title"),
                                   QStringLiteral("label")};
    QList<Caption> out;
    for (const Row &r : readFolder(QStringLiteral("captions"), 5, errors)) {
        const QString strWhat = r.cells.at(3).trimmed();
        if (!kinds.contains(strWhat)) {
            errors << r.where + QStringLiteral(": no kind '") + strWhat + u'\'';
            continue;
        }
        out.append({r.where, r.cells.at(0).trimmed(), r.cells.at(1).trimmed(), r.cells.at(2).trimmed(), strWhat,
                    unescape(r.cells.at(4))});
    }
    return out;
}

struct FormatString
{
    QString where;
    QString window, state, grid, text;
};

inline QList<FormatString> formatStrings(QStringList &errors)
{
    QList<FormatString> out;
    for (const Row &r : readFolder(QStringLiteral("formatstrings"), 4, errors)) {
        if (r.cells.at(3).isEmpty())
            errors << r.where + QStringLiteral(": no format");
        out.append({r.where, r.cells.at(0).trimmed(), r.cells.at(1).trimmed(), r.cells.at(2).trimmed(),
                    r.cells.at(3)});
    }
    return out;
}

} // namespace wintables
