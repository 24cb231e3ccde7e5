// The two corpora of workbooks: workbookcorpus/files, written by the
// programs and libraries users have (LibreOffice Calc, Gnumeric, Calligra
// Sheets, openpyxl, XlsxWriter, xlwt, odfpy, pandas, SheetJS, exceljs,
// Excel::Writer::XLSX, Spreadsheet::WriteExcel, openxlsx, Apache POI, and
// each program's files saved again by others), and desktopcorpus/files,
// saved by the programs on users' desks (Excel for Windows and Mac of every
// version, Excel Online, WPS, ONLYOFFICE, LibreOffice...), taken from the
// test data of public spreadsheet readers (desktopcorpus/SOURCES.tsv). Every
// sheet is read through the reader as the import reads it: every cell is
// the text its expected table beside the file gives (as LibreOffice shows
// the file, in the program's text rule), or the text that the corpus's
// exceptions.tsv gives it with the reason it differs on purpose; a sheet of
// a form the reader does not read, or of a file protected by a password, is
// refused with the reason its table gives. The tables are made again by
// workbookcorpus/make-corpus.sh and desktopcorpus/expect-corpus.py; this
// test needs none of their programs.
#include "admin/data/workbookreader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// The corpora's folders, each with files/ and exceptions.tsv.
const QStringList &corpora()
{
    static const QStringList names{QStringLiteral("workbookcorpus"), QStringLiteral("desktopcorpus")};
    return names;
}

QString corpusDir(const QString &corpus)
{
    return QDir(qEnvironmentVariable("MERVO_TEST_DIR")).filePath(corpus);
}

QString unescape(QStringView s)
{
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            out += s[i];
            continue;
        }
        const QChar ch = s[++i];
        out += ch == u'n' ? QChar(u'\n') : ch == u't' ? QChar(u'\t') : ch == u'r' ? QChar(u'\r') : ch;
    }
    return out;
}

// "B12": row 11, column 1.
bool cellOf(QStringView ref, int &row, int &column)
{
    static const QRegularExpression re(QStringLiteral("^([A-Z]{1,3})([1-9][0-9]{0,6})$"));
    const QRegularExpressionMatch m = re.match(ref.toString());
    if (!m.hasMatch())
        return false;
    column = 0;
    for (const QChar ch : m.capturedView(1))
        column = column * 26 + (ch.unicode() - 'A' + 1);
    --column;
    row = m.capturedView(2).toInt() - 1;
    return true;
}

QString refOf(int row, int column)
{
    QString letters;
    for (int c = column + 1; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row + 1);
}

// The cells of a sheet: row, then column, then text.
using SheetTable = QMap<int, QMap<int, QString>>;

// A table's lines, by tabs: "@" and a sheet's name, then the sheet's cells
// (the cell, its text), or "!" and the reason the reader gives for refusing
// the sheet.
struct ExpectedBook
{
    QStringList sheets;
    QHash<QString, SheetTable> cells;
    QHash<QString, QString> refusals;
};

bool readExpected(const QString &path, ExpectedBook &book, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no expected table %1").arg(path);
        return false;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    QString sheet;
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        const qsizetype tab = line.indexOf(u'\t');
        if (tab < 0) {
            error = QStringLiteral("%1:%2: no tab").arg(path).arg(i + 1);
            return false;
        }
        const QStringView head = QStringView(line).left(tab), rest = QStringView(line).mid(tab + 1);
        if (head == u"@") {
            sheet = rest.toString();
            book.sheets << sheet;
            book.cells[sheet];
            continue;
        }
        if (head == u"!" && !sheet.isEmpty()) {
            book.refusals[sheet] = rest.toString();
            continue;
        }
        int row = 0, column = 0;
        if (sheet.isEmpty() || !cellOf(head, row, column)) {
            error = QStringLiteral("%1:%2: no sheet or no cell").arg(path).arg(i + 1);
            return false;
        }
        book.cells[sheet][row][column] = unescape(rest);
    }
    return true;
}

// A cell that the reader reads otherwise than LibreOffice shows it, on
// purpose: the files it holds for (a pattern of names), the sheet, the
// cell, the text the reader gives (empty: no text; "@" and a file's name:
// the text that file's table gives the same cell) and why. A sheet that the
// reader knows by another name: "@" in place of the cell, the name in place
// of the text. A sheet that the reader refuses (where LibreOffice shows it,
// or with another reason than its table gives): "!" in place of the cell,
// the reader's reason in place of the text.
struct Exception
{
    QString corpus;
    QRegularExpression files;
    QString pattern, sheet, cell, text, reason;
    int row = 0, column = 0;
    bool blnSheetName = false;
    bool blnRefusal = false;
    bool used = false;
};

QList<Exception> readExceptions(const QString &corpus, QString &error)
{
    QList<Exception> out;
    const QString path = QDir(corpusDir(corpus)).filePath(QStringLiteral("exceptions.tsv"));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("no %1").arg(path);
        return out;
    }
    const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList fields = line.split(u'\t');
        Exception e;
        e.corpus = corpus;
        e.blnSheetName = fields.value(2) == u"@";
        e.blnRefusal = fields.value(2) == u"!";
        if (fields.size() != 5 || fields.at(4).trimmed().isEmpty()
            || (!e.blnSheetName && !e.blnRefusal && !cellOf(fields.at(2), e.row, e.column))) {
            error = QStringLiteral("%1:%2: not file, sheet, cell, text and reason").arg(path).arg(i + 1);
            return {};
        }
        e.pattern = fields.at(0);
        e.files = QRegularExpression(QRegularExpression::wildcardToRegularExpression(
            fields.at(0), QRegularExpression::UnanchoredWildcardConversion));
        e.files.setPattern(u'^' + e.files.pattern() + u'$');
        e.sheet = fields.at(1);
        e.cell = fields.at(2);
        e.text = unescape(fields.at(3));
        e.reason = fields.at(4);
        out << e;
    }
    return out;
}

QString shown(const QString &text)
{
    QString s = text;
    s.replace(u'\\', QStringLiteral("\\\\")).replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"))
        .replace(u'\r', QStringLiteral("\\r"));
    if (s.size() > 80)
        s = s.left(60) + QStringLiteral("… (%1 characters)").arg(text.size());
    return u'«' + s + u'»';
}

QString formOf(const QString &file)
{
    return QFileInfo(file).suffix().toUpper();
}

} // namespace

class TestWorkbookCorpus : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyCellAsShown_data();
    void everyCellAsShown();
    void everyExceptionHolds();

private:
    QList<Exception> m_exceptions;
};

void TestWorkbookCorpus::initTestCase()
{
    for (const QString &corpus : corpora()) {
        QString error;
        m_exceptions << readExceptions(corpus, error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
    }
    QVERIFY2(!mstrWorkbookReaderProgram().isEmpty(), "the reader is not beside the test");
}

void TestWorkbookCorpus::everyCellAsShown_data()
{
    QTest::addColumn<QString>("corpus");
    QTest::addColumn<QString>("path");
    for (const QString &corpus : corpora()) {
        const QDir dir(QDir(corpusDir(corpus)).filePath(QStringLiteral("files")));
        const QStringList files = dir.entryList(
            {QStringLiteral("*.xlsx"), QStringLiteral("*.ods"), QStringLiteral("*.xls")}, QDir::Files, QDir::Name);
        QVERIFY2(!files.isEmpty(), qPrintable(QStringLiteral("no workbook in %1").arg(dir.path())));
        for (const QString &f : files)
            QTest::newRow(qPrintable(corpus + u'/' + f)) << corpus << dir.filePath(f);
    }
}

// Every sheet of the file read as the import reads it (the headings' row,
// then the rows that hold a text), every cell compared.
void TestWorkbookCorpus::everyCellAsShown()
{
    QFETCH(QString, corpus);
    QFETCH(QString, path);
    const QString file = QFileInfo(path).fileName();
    ExpectedBook book;
    QString error;
    QVERIFY2(readExpected(path + QStringLiteral(".tsv"), book, error), qPrintable(error));
    QVERIFY(!book.sheets.isEmpty());
    QStringList differences;
    for (const QString &sheet : std::as_const(book.sheets)) {
        QList<QStringList> read;
        int columns = 0;
        bool refused = book.refusals.contains(sheet);
        QString want = book.refusals.value(sheet);
        for (Exception &e : m_exceptions) {
            if (!e.blnRefusal || e.corpus != corpus || e.sheet != sheet || !e.files.match(file).hasMatch())
                continue;
            if (refused && want == e.text) {
                differences << QStringLiteral("%1: the exception (%2) gives the reason of the table, %3")
                                   .arg(sheet, e.pattern, shown(want));
                continue;
            }
            e.used = true;
            refused = true;
            want = e.text;
        }
        if (refused) {
            if (mblnReadWorkbook(path, formOf(file), sheet, 0, read, columns, error))
                differences << QStringLiteral("%1: read, where the reader should refuse it with «%2»").arg(sheet, want);
            else if (error != want)
                differences << QStringLiteral("%1: refused with «%2», not «%3»").arg(sheet, error, want);
            continue;
        }
        SheetTable expected = book.cells.value(sheet);
        QString readName = sheet;
        for (Exception &e : m_exceptions) {
            if (e.blnRefusal || e.corpus != corpus || e.sheet != sheet || !e.files.match(file).hasMatch())
                continue;
            if (e.blnSheetName) {
                e.used = true;
                readName = e.text;
                continue;
            }
            QString text = e.text;
            if (text.startsWith(u'@')) {
                ExpectedBook other;
                QVERIFY2(readExpected(QFileInfo(path).dir().filePath(text.mid(1) + QStringLiteral(".tsv")), other,
                                      error),
                         qPrintable(error));
                text = other.cells.value(sheet).value(e.row).value(e.column);
                QVERIFY2(!text.isEmpty(), qPrintable(QStringLiteral("%1 has no text at %2").arg(e.text, e.cell)));
            }
            const QString was = expected.value(e.row).value(e.column);
            if (was == text) {
                differences << QStringLiteral("%1 %2: the exception (%3) gives the text shown, %4")
                                   .arg(sheet, e.cell, e.pattern, shown(was));
                continue;
            }
            e.used = true;
            if (text.isEmpty())
                expected[e.row].remove(e.column);
            else
                expected[e.row][e.column] = text;
        }
        // The rows as the import takes them.
        QList<int> rows{0};
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            bool any = false;
            for (const QString &t : it.value())
                any = any || !t.isEmpty();
            if (it.key() > 0 && any)
                rows << it.key();
        }
        if (!mblnReadWorkbook(path, formOf(file), readName, 0, read, columns, error)) {
            differences << QStringLiteral("%1: not read: %2").arg(sheet, error);
            continue;
        }
        for (qsizetype i = 0; i < std::max(rows.size(), read.size()); ++i) {
            const int row = i < rows.size() ? rows.at(i) : -1;
            const QMap<int, QString> want = row >= 0 ? expected.value(row) : QMap<int, QString>();
            const QStringList got = i < read.size() ? read.at(i) : QStringList();
            if (row < 0) {
                differences << QStringLiteral("%1: a row read beyond the expected ones: %2")
                                   .arg(sheet, shown(got.join(u'|')));
                continue;
            }
            QSet<int> seen;
            for (auto it = want.cbegin(); it != want.cend(); ++it) {
                seen.insert(it.key());
                const QString have = it.key() < got.size() ? got.at(it.key()) : QString();
                if (have != it.value())
                    differences << QStringLiteral("%1 %2: shown %3, read %4")
                                       .arg(sheet, refOf(row, it.key()), shown(it.value()), shown(have));
            }
            for (int c = 0; c < got.size(); ++c)
                if (!seen.contains(c) && !got.at(c).isEmpty())
                    differences << QStringLiteral("%1 %2: shown nothing, read %3")
                                       .arg(sheet, refOf(row, c), shown(got.at(c)));
        }
    }
    if (!differences.isEmpty())
        QFAIL(qPrintable(QStringLiteral("%1: %2 differences\n  ").arg(file).arg(differences.size())
                         + differences.join(QStringLiteral("\n  "))));
}

// An exception that holds for no cell of the corpus is an old one: the
// cell it spoke of is gone or is now read as shown.
void TestWorkbookCorpus::everyExceptionHolds()
{
    QStringList stale;
    for (const Exception &e : std::as_const(m_exceptions))
        if (!e.used)
            stale << QStringLiteral("%1/%2 %3 %4").arg(e.corpus, e.pattern, e.sheet, e.cell);
    QVERIFY2(stale.isEmpty(), qPrintable(QStringLiteral("exceptions met by no cell: ") + stale.join(u", ")));
}

QTEST_GUILESS_MAIN(TestWorkbookCorpus)
#include "tst_workbookcorpus.moc"
