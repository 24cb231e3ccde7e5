// Workbooks read in the reader process: a spreadsheet saved with its
// columns formatted as text imports its zeros as the other forms do; a
// damaged or hostile workbook ends in message 103 with its reason and
// nothing imported, never in a crash, a hang or a runaway of this process;
// the reader's bounds hold; the stream the reader hands back is read with
// every size and count bounded.
#include "admin/data/importexport.h"
#include "admin/data/sheetpipe.h"
#include "admin/data/workbookreader.h"
#include "celltext.h"
#include "librarytexts.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"
#include "workbookread.h"
#include "core/globals.h"
#include "testharness.h"
#include "workbookfixture.h"
#include "xlsencryptor.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

#include <zlib.h>

namespace {

const QStringList kHeads{"Ragione Sociale", "Indirizzo", "Cap", "Comune", "Provincia", "Codice fiscale",
                         "Partita Iva", "Telefono", "Fax", "EMail", "Cellulare", "Note"};
// Customers whose codes keep their leading zeros only when read as texts.
const QList<QStringList> kCustomers{
    {"Rossi Srl", "Via Roma 1", "00184", "Roma", "RM", "01234567890", "01234567890", "06 123", "06 124",
     "rossi@esempio.it", "333 1", "prima"},
    {"Bianchi Spa", "Corso Italia 2", "00042", "Anzio", "RM", "BNCMRA80A01H501Z", "00987654321", "", "", "", "",
     ""},
};

QList<QStringList> customerSheet()
{
    return QList<QStringList>{kHeads} + kCustomers;
}

qint64 customers()
{
    return TestEnv::query("SELECT COUNT(*) FROM tb_clienti").number(0, 0);
}

// The twelve imported columns of every customer but the first, by name.
QList<QStringList> importedRows()
{
    const DbRows rows = TestEnv::query(
        "SELECT A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia, A_CliCodiceFiscale, "
        "A_CliPartitaIva, A_CliTelefono, A_CliFax, A_CliEmail, A_CliCellulare, A_CliNote FROM tb_clienti "
        "WHERE I_CodCliente > 1 ORDER BY A_CliRagioneSociale, I_CodCliente");
    QList<QStringList> out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < rows.colCount(); ++c)
            row << rows.text(c, r);
        out << row;
    }
    return out;
}

void addFirstCustomer()
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (1, 'Primo', 'CLI')");
}

void patchLe32(QByteArray &bytes, qsizetype at, quint32 v)
{
    QByteArray b;
    mLe32(b, v);
    bytes.replace(at, 4, b);
}

// Where the directory puts an entry, and where its data starts.
qsizetype directoryRecord(const QByteArray &zip, const QString &name)
{
    for (const auto &[entry, at] : mZipDirectory(zip))
        if (entry == name)
            return at;
    return -1;
}

qsizetype dataOf(const QByteArray &zip, const QString &name)
{
    const qsizetype dir = directoryRecord(zip, name);
    const auto le16 = [&](qsizetype at) { return qsizetype(quint8(zip[at])) | qsizetype(quint8(zip[at + 1])) << 8; };
    const qsizetype local = le16(dir + 42) | le16(dir + 44) << 16;
    return local + 30 + le16(local + 26) + le16(local + 28);
}

// The program's own customer export of the two customers, as bytes.
QByteArray programExport(const QString &path)
{
    for (const QStringList &c : kCustomers)
        TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                      "A_CliProvincia, A_CliCodiceFiscale, A_CliPartitaIva, A_CliTelefono, A_CliFax, A_CliEmail, "
                      "A_CliCellulare, A_CliNote, A_CliTipo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'CLI')",
                      {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10], c[11]});
    if (!exportListToFile(datCustomers, ordByName, path, "XLSX").done)
        return {};
    TestEnv::exec("DELETE FROM tb_clienti");
    return readFile(path);
}

// Bounds of 256 MiB with the times given.
WorkbookReaderBounds bounds(int base, int idle, int longest = 300000)
{
    WorkbookReaderBounds b;
    b.intMemoryMb = 256;
    b.intBaseTimeoutMs = base;
    b.intIdleTimeoutMs = idle;
    b.intMaxTimeoutMs = longest;
    return b;
}

// The archive of the parts with one more entry stored before its directory:
// holeBytes zeros, which the file holds as a hole, so that it claims far
// more than it takes on the disk.
void writeZipWithHole(const QString &path, const QList<ZipPart> &parts, qint64 holeBytes)
{
    const QByteArray zip = mZipBytes(parts);
    const auto le16 = [&](qsizetype at) { return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8; };
    const auto le32 = [&](qsizetype at) { return le16(at) | le16(at + 2) << 16; };
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    const quint32 count = le16(end + 8), dirSize = le32(end + 12), dirOffset = le32(end + 16);
    quint32 crc = 0;
    const QByteArray zeros(1 << 20, '\0');
    for (qint64 left = holeBytes; left > 0; left -= zeros.size())
        crc = mCrc32(left < zeros.size() ? zeros.left(left) : zeros, crc);
    const QByteArray name = "xl/media/riempimento.bin";
    const auto header = [&](QByteArray &b) {
        mLe16(b, 0x0800);
        mLe16(b, 0);  // stored
        mLe32(b, 0);
        mLe32(b, crc);
        mLe32(b, quint32(holeBytes));
        mLe32(b, quint32(holeBytes));
        mLe16(b, quint32(name.size()));
    };
    QByteArray local;
    mLe32(local, 0x04034b50);
    mLe16(local, 20);
    header(local);
    mLe16(local, 0);
    local += name;
    QByteArray record;
    mLe32(record, 0x02014b50);
    mLe16(record, 20);
    mLe16(record, 20);
    header(record);
    mLe32(record, 0);
    mLe32(record, 0);
    mLe32(record, 0);
    mLe32(record, dirOffset);
    record += name;
    const QByteArray dir = zip.mid(dirOffset, dirSize) + record;
    QByteArray tail;
    mLe32(tail, 0x06054b50);
    mLe32(tail, 0);
    mLe16(tail, count + 1);
    mLe16(tail, count + 1);
    mLe32(tail, quint32(dir.size()));
    mLe32(tail, quint32(dirOffset + local.size() + holeBytes));
    mLe16(tail, 0);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(zip.left(dirOffset) + local), qint64(dirOffset) + local.size());
    QVERIFY(f.resize(f.pos() + holeBytes));
    QVERIFY(f.seek(f.size()));
    QCOMPARE(f.write(dir + tail), dir.size() + tail.size());
}

// The old binary workbook with its workbook stream cut to its records and
// kept, as a small stream, in the compound file's small-stream area (pieces
// of 64 bytes in a stream of the root's, with a table of their own).
QByteArray miniStreamXls(const QByteArray &xls)
{
    const QByteArray records = mXlsWorkbookRecords(xls);
    const qsizetype pieces = (records.size() + 63) / 64, sectors = (pieces * 64 + 511) / 512;
    const auto sector = [](QByteArray b) { return b.leftJustified(512, '\0', true); };
    QByteArray header = xls.left(512);
    header.replace(0x3C, 8, QByteArray("\x02\x00\x00\x00\x01\x00\x00\x00", 8));  // the small table: sector 2, one
    QByteArray fat, miniFat;
    mLe32(fat, 0xFFFFFFFD);  // the table itself
    mLe32(fat, 0xFFFFFFFE);  // the directory
    mLe32(fat, 0xFFFFFFFE);  // the small table
    for (qsizetype i = 0; i < sectors; ++i)
        mLe32(fat, i + 1 < sectors ? quint32(4 + i) : 0xFFFFFFFE);
    for (qsizetype i = 0; i < pieces; ++i)
        mLe32(miniFat, i + 1 < pieces ? quint32(i + 1) : 0xFFFFFFFE);
    const auto unused = [](QByteArray b) { return b + QByteArray(512 - b.size(), '\xFF'); };
    QByteArray dir = xls.mid(1024, 256);
    dir.replace(116, 8, QByteArray());  // the root: the small-stream area from sector 3
    QByteArray rootAt;
    mLe32(rootAt, 3);
    mLe32(rootAt, quint32(sectors * 512));
    dir.insert(116, rootAt);
    QByteArray workbookAt;
    mLe32(workbookAt, 0);
    mLe32(workbookAt, quint32(records.size()));
    dir.replace(128 + 116, 8, workbookAt);
    return header + unused(fat) + sector(dir) + unused(miniFat) + records.leftJustified(sectors * 512, '\0', true);
}

// For the life of the scope, other bounds or another reader.
struct ReaderScope
{
    explicit ReaderScope(const WorkbookReaderBounds &b, const QString &program = {})
    {
        mSetWorkbookReaderBounds(b);
        mSetWorkbookReaderProgram(program);
    }
    ~ReaderScope()
    {
        mSetWorkbookReaderBounds(WorkbookReaderBounds{});
        mSetWorkbookReaderProgram({});
    }
};

// A reader of the test's own: a shell script in dir.
QString fakeReader(const QTemporaryDir &dir, const QByteArray &body)
{
    const QString path = dir.filePath("reader.sh");
    writeFile(path, "#!/bin/sh\n" + body + "\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
}

// The import refused the file with the workbook's message, the file and
// the reason in the details, and stored nothing.
void checkRefused(const ImportExportResult &r, const QString &path, const QString &reason, qint64 stored)
{
    QVERIFY(!r.done);
    QCOMPARE(r.message, 0);
    QCOMPARE(r.dbError.intMessage, 103);
    const QStringList lines = r.dbError.strDetails.split("\r\n");
    QCOMPARE(lines.value(0), QString("Errore:"));
    QCOMPARE(lines.value(1), QDir::toNativeSeparators(path));
    QVERIFY2(!lines.value(2).isEmpty() && lines.value(2).contains(reason), qPrintable(r.dbError.strDetails));
    QCOMPARE(customers(), stored);
}

// The sheet "Clienti" of a workbook read in this process as the reader
// reads it, with the import's twelve columns: its rows and width as the
// program takes them, or the refusal; and the work the reading counted
// (progress.h), by which the program bounds the reader's time.
struct ReadingInProcess
{
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    std::uint64_t work = 0;
};

ReadingInProcess readInProcess(const QByteArray &file, sheetreader::WorkbookForm form)
{
    const std::uint64_t memory = std::uint64_t(WorkbookReaderBounds().intMemoryMb) << 20;
    ReadingInProcess out;
    std::string stream;
    sheetpipe::appendFirstLine(stream);
    const std::uint64_t before = sheetreader::g_work.load();
    try {
        sheetreader::readWorkbookSheet(
            form, {}, std::string_view(file.constData(), std::size_t(file.size())), "Clienti", 12,
            [&](std::string &cells) {
                stream += cells;
                cells.clear();
            },
            memory / 2, memory * 2);
    } catch (const sheetreader::ReadRefusal &refusal) {
        out.error = QString::fromUtf8(refusal.what());
    }
    out.work = sheetreader::g_work.load() - before;
    if (out.error.isEmpty()) {
        sheetpipe::Reader reader(12);
        reader.feed(QByteArray::fromStdString(stream));
        if (reader.complete()) {
            out.rows = reader.takeRows();
            out.columns = reader.columns();
        } else {
            out.error = "stream: " + reader.error();
        }
    }
    return out;
}

ReadingInProcess readInProcess(const QList<ZipPart> &parts, sheetreader::WorkbookForm form)
{
    return readInProcess(mZipBytes(parts), form);
}

// The rows the reader gives of a workbook's sheet "Clienti" (the form by the
// file's suffix), all its columns; or, when it refuses the file, its reason.
QString readRows(const QString &path, QList<QStringList> &rows)
{
    int columns = 0;
    QString error;
    rows.clear();
    return mblnReadSource(path, QFileInfo(path).suffix().toUpper(), "Clienti", rows, columns, error) ? QString()
                                                                                                    : error;
}

// The rows read are those expected, or the refusal's reason holds the one
// expected (expected rows then none).
void checkRead(const QString &path, const QList<QStringList> &expected, const QString &reason = {})
{
    QList<QStringList> rows;
    const QString error = readRows(path, rows);
    if (!reason.isEmpty()) {
        QVERIFY2(error.contains(reason), qPrintable(error));
        return;
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows, expected);
}

// The rows as the reader gives a sheet's: each as wide as the widest.
QList<QStringList> paddedRows(QList<QStringList> rows)
{
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, row.size());
    for (QStringList &row : rows)
        while (row.size() < width)
            row << QString();
    return rows;
}

// A sheet's part of the rows given, each cell of its own markup
// ("<c t=\"s\"><v>0</v></c>"), its reference put in.
QByteArray mSheetXml(const QList<QList<QByteArray>> &rows)
{
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/"
                       "spreadsheetml/2006/main\"><sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < rows.at(r).size(); ++c)
            if (!rows.at(r).at(c).isEmpty())
                sheet += QByteArray(rows.at(r).at(c)).replace("<c", "<c r=\"" + QByteArray(1, char('A' + c))
                                                                   + QByteArray::number(r + 1) + "\"");
        sheet += "</row>";
    }
    return sheet + "</sheetData></worksheet>";
}

QByteArray inlineCell(const QByteArray &text)
{
    return "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

// ---- one sheet of every kind of cell, in each form as a spreadsheet
// program writes it

// What the import stores of the sheet below: every cell at its column, each
// taken as its text (a number with its comma, a percentage with its sign, a
// date as dd/mm/yyyy, a boolean as VERO or FALSO, a formula as its result,
// a text with its lines and blanks), "Cap" cut to five characters and
// "Provincia" to two.
const QList<QStringList> kEveryKind{
    // B:D merged; two telephone numbers on two lines of a one-line field,
    // kept whole; a link; a formula with a date.
    {"Covered Spa", "Via Lunga 1", "", "", "MI", "", "", "06 1\n06 2", "02 555", "x@y.it", "05/03/2025", "a\nb"},
    // A formula with a text; runs of blanks; a date, a currency amount, a
    // percentage, a date with its time, a small negative number, a span and
    // a tab, a boolean, a formula with a decimal number.
    {"Ditta Formula", "Via  Roma   3", "00184", "05/03/2025", "RM", "1234,5", "22%", "05/03/2025 14:30",
     "-0,0001", "Mario Rossi\tok", "FALSO", "2,5"},
    // A time of day in a format of dates alone, a time, a percentage with
    // decimals.
    {"Orario Snc", "05/03/2025 12:00", "14:30", "Roma", "RM", "12,5%", "", "", "", "", "", ""},
    // A:B merged; an integer of 11 digits; an empty cell between full ones;
    // a boolean; a formula with a number; a note on two lines.
    {"Unione Srl", "", "40121", "Bologna", "BO", "", "12345678901", "", "051 22", "VERO", "3",
     "riga uno\nriga due"},
};

// The OpenDocument form: a merged cell spanning columns with covered cells
// after it (one of them repeated), typed values with the text the program
// shows beside them, paragraphs, runs of blanks, spans, links, tabs and line
// breaks, a comment on a cell (not its text).
void writeEveryKindOds(const QString &path)
{
    const auto text = [](const QByteArray &inner) {
        return "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">" + inner
            + "</table:table-cell>";
    };
    const auto p = [&](const QByteArray &inner) { return text("<text:p>" + inner + "</text:p>"); };
    const auto typed = [](const QByteArray &type, const QByteArray &value, const QByteArray &shown,
                          const QByteArray &more = {}) {
        return "<table:table-cell" + more + " office:value-type=\"" + type + "\" " + value + " calcext:value-type=\""
            + type + "\"><text:p>" + shown + "</text:p></table:table-cell>";
    };
    QByteArray rows = mOdsRows({kHeads}, " table:style-name=\"ce1\"");
    rows += "<table:table-row table:style-name=\"ro1\">"
            "<table:table-cell table:number-columns-spanned=\"2\" table:number-rows-spanned=\"1\" "
            "office:value-type=\"string\" calcext:value-type=\"string\"><text:p>Unione Srl</text:p></table:table-cell>"
            "<table:covered-table-cell/>"
        + typed("float", "office:value=\"40121\"", "40121")
        + text("<office:annotation office:display=\"false\"><text:p>un commento</text:p></office:annotation>"
               "<text:p>Bologna</text:p>")
        + p("BO") + "<table:table-cell/>"
        + typed("float", "office:value=\"12345678901\"", "12345678901") + "<table:table-cell/>" + p("051 22")
        + typed("boolean", "office:boolean-value=\"true\"", "VERO")
        + typed("float", "office:value=\"3\"", "3", " table:formula=\"of:=1+2\"")
        + text("<text:p>riga uno</text:p><text:p>riga due</text:p>") + "</table:table-row>";
    rows += "<table:table-row table:style-name=\"ro1\">"
        + typed("string", "office:string-value=\"Ditta Formula\"", "Ditta Formula",
                " table:formula=\"of:=&quot;Ditta &quot;&amp;&quot;Formula&quot;\"")
        + p("Via <text:s/>Roma <text:s text:c=\"2\"/>3") + p("00184")
        + typed("date", "office:date-value=\"2025-03-05\"", "05/03/2025", " table:style-name=\"Data\"") + p("RM")
        + typed("currency", "office:currency=\"EUR\" office:value=\"1234.5\"", "1.234,50 \xE2\x82\xAC",
                " table:style-name=\"Valuta\"")
        + typed("percentage", "office:value=\"0.22\"", "22%")
        + typed("date", "office:date-value=\"2025-03-05T14:30:00\"", "05/03/2025 14:30")
        + typed("float", "office:value=\"-0.0001\"", "-0,0001")
        + p("Mario <text:span text:style-name=\"T1\">Rossi</text:span><text:tab/>ok")
        + typed("boolean", "office:boolean-value=\"false\"", "FALSO")
        + typed("float", "office:value=\"2.5\"", "2,5", " table:formula=\"of:=10/4\"") + "</table:table-row>";
    rows += "<table:table-row table:style-name=\"ro1\">" + p("Covered Spa")
        + "<table:table-cell table:number-columns-spanned=\"3\" table:number-rows-spanned=\"1\" "
          "office:value-type=\"string\" calcext:value-type=\"string\"><text:p>Via Lunga 1</text:p></table:table-cell>"
          "<table:covered-table-cell table:number-columns-repeated=\"2\"/>"
        + p("MI") + "<table:table-cell table:number-columns-repeated=\"2\"/>"
        + text("<text:p>06 1</text:p><text:p>06 2</text:p>") + p("02 555")
        + p("<text:a xlink:type=\"simple\" xlink:href=\"mailto:x@y.it\">x@y.it</text:a>")
        + typed("date", "office:date-value=\"2025-03-05\"", "05/03/2025", " table:formula=\"of:=DATE(2025;3;5)\"")
        + p("a<text:line-break/>b") + "</table:table-row>";
    rows += "<table:table-row table:style-name=\"ro1\">" + p("Orario Snc")
        + typed("date", "office:date-value=\"2025-03-05T12:00:00\"", "05/03/2025", " table:style-name=\"Data\"")
        + typed("time", "office:time-value=\"PT14H30M00S\"", "14:30:00") + p("Roma") + p("RM")
        + typed("percentage", "office:value=\"0.125\"", "12,50%") + "</table:table-row>";
    writeZip(path, mOdsParts("Clienti", rows, true));
}

// The Office Open XML form: shared texts, number formats of the workbook's
// own and built in, booleans, formulas with their results, merged ranges.
void writeEveryKindXlsx(const QString &path)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Clienti");
    const auto format = [&](const char *code) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format *date = format("dd/mm/yyyy"), *dateTime = format("dd/mm/yyyy hh:mm"), *percent = format("0%"),
               *currency = format("#,##0.00\\ [$\xE2\x82\xAC-410]"), *time = format("hh:mm"),
               *percent2 = format("0.00%");
    for (int c = 0; c < kHeads.size(); ++c)
        worksheet_write_string(ws, 0, c, kHeads.at(c).toUtf8().constData(), nullptr);
    worksheet_merge_range(ws, 1, 0, 1, 1, "Unione Srl", nullptr);
    worksheet_write_number(ws, 1, 2, 40121, nullptr);
    worksheet_write_string(ws, 1, 3, "Bologna", nullptr);
    worksheet_write_string(ws, 1, 4, "BO", nullptr);
    worksheet_write_number(ws, 1, 6, 12345678901.0, nullptr);
    worksheet_write_string(ws, 1, 8, "051 22", nullptr);
    worksheet_write_boolean(ws, 1, 9, 1, nullptr);
    worksheet_write_formula_num(ws, 1, 10, "=1+2", nullptr, 3);
    worksheet_write_string(ws, 1, 11, "riga uno\nriga due", nullptr);

    worksheet_write_formula_str(ws, 2, 0, "=\"Ditta \"&\"Formula\"", nullptr, "Ditta Formula");
    worksheet_write_string(ws, 2, 1, "Via  Roma   3", nullptr);
    worksheet_write_string(ws, 2, 2, "00184", nullptr);
    worksheet_write_number(ws, 2, 3, 45721, date);
    worksheet_write_string(ws, 2, 4, "RM", nullptr);
    worksheet_write_number(ws, 2, 5, 1234.5, currency);
    worksheet_write_number(ws, 2, 6, 0.22, percent);
    worksheet_write_number(ws, 2, 7, 45721 + 14.5 / 24, dateTime);
    worksheet_write_number(ws, 2, 8, -0.0001, nullptr);
    worksheet_write_string(ws, 2, 9, "Mario Rossi\tok", nullptr);
    worksheet_write_boolean(ws, 2, 10, 0, nullptr);
    worksheet_write_formula_num(ws, 2, 11, "=10/4", nullptr, 2.5);

    worksheet_write_string(ws, 3, 0, "Covered Spa", nullptr);
    worksheet_merge_range(ws, 3, 1, 3, 3, "Via Lunga 1", nullptr);
    worksheet_write_string(ws, 3, 4, "MI", nullptr);
    worksheet_write_string(ws, 3, 7, "06 1\n06 2", nullptr);
    worksheet_write_string(ws, 3, 8, "02 555", nullptr);
    worksheet_write_string(ws, 3, 9, "x@y.it", nullptr);
    worksheet_write_formula_num(ws, 3, 10, "=DATE(2025,3,5)", date, 45721);
    worksheet_write_string(ws, 3, 11, "a\nb", nullptr);

    worksheet_write_string(ws, 4, 0, "Orario Snc", nullptr);
    worksheet_write_number(ws, 4, 1, 45721.5, date);
    worksheet_write_number(ws, 4, 2, 14.5 / 24, time);
    worksheet_write_string(ws, 4, 3, "Roma", nullptr);
    worksheet_write_string(ws, 4, 4, "RM", nullptr);
    worksheet_write_number(ws, 4, 5, 0.125, percent2);
    QCOMPARE_EQ(workbook_close(wb), LXW_NO_ERROR);
}

// The old binary form: integers and hundredths in the short form (runs of
// them in one record), other numbers as doubles, dates as numbers of a date format,
// booleans, formulas followed by their text result, merged ranges whose
// covered cells keep their format.
void writeEveryKindXls(const QString &path)
{
    const auto t = [](const QString &s) { return XlsCell{XlsCell::Text, s}; };
    const auto n = [](XlsCell::Kind kind, double d, int xf = xfDefault) { return XlsCell{kind, {}, d, xf}; };
    QList<QList<XlsCell>> rows;
    QList<XlsCell> heads;
    for (const QString &h : kHeads)
        heads << t(h);
    rows << heads;
    rows << QList<XlsCell>{t("Unione Srl"), n(XlsCell::Blank, 0), n(XlsCell::Rk, 40121), t("Bologna"), t("BO"), {},
                           n(XlsCell::Number, 12345678901.0), {}, t("051 22"), n(XlsCell::Bool, 1),
                           n(XlsCell::FormulaNumber, 3), t("riga uno\nriga due")};
    rows << QList<XlsCell>{XlsCell{XlsCell::FormulaText, "Ditta Formula"}, t("Via  Roma   3"), t("00184"),
                           n(XlsCell::Rk, 45721, xfDate), t("RM"), n(XlsCell::Rk, 1234.5, xfCurrency),
                           n(XlsCell::Rk, 0.22, xfPercent), n(XlsCell::Number, 45721 + 14.5 / 24, xfDateTime),
                           n(XlsCell::Number, -0.0001), t("Mario Rossi\tok"), n(XlsCell::Bool, 0),
                           n(XlsCell::FormulaNumber, 2.5)};
    rows << QList<XlsCell>{t("Covered Spa"), t("Via Lunga 1"), n(XlsCell::Blank, 0), n(XlsCell::Blank, 0), t("MI"),
                           {}, {}, t("06 1\n06 2"), t("02 555"), t("x@y.it"), n(XlsCell::FormulaNumber, 45721, xfDate), t("a\nb")};
    rows << QList<XlsCell>{t("Orario Snc"), n(XlsCell::Number, 45721.5, xfDate), n(XlsCell::Number, 14.5 / 24, xfTime),
                           t("Roma"), t("RM"), n(XlsCell::Number, 0.125, xfPercent)};
    writeXlsCells(path, "Clienti", rows, {{1, 1, 0, 1}, {3, 3, 1, 3}});
}

} // namespace

class TestWorkbookReader : public QObject
{
    Q_OBJECT
private slots:
    void zerosKeptInEveryForm_data();
    void zerosKeptInEveryForm();
    void repeatedRowsAreRead();
    void everyKindOfCell_data();
    void everyKindOfCell();
    void errorsAndDatesOfTheTextForm_data();
    void errorsAndDatesOfTheTextForm();
    void odsCellsAsTheirProgramShowsThem_data();
    void odsCellsAsTheirProgramShowsThem();
    void odsBooleanFormulasByTheirWriter_data();
    void odsBooleanFormulasByTheirWriter();
    void odsContentAsXmlReadsIt_data();
    void odsContentAsXmlReadsIt();
    void odsRunsCostTheColumnsRead_data();
    void odsRunsCostTheColumnsRead();
    void odsProtectedByAPassword_data();
    void odsProtectedByAPassword();
    void odsPartsInTheirEncodings_data();
    void odsPartsInTheirEncodings();
    void odsOfThousandsOfPrefixes();
    void xmlErrorsInItalian_data();
    void xmlErrorsInItalian();
    void shapesOfAnXlsxSheet_data();
    void shapesOfAnXlsxSheet();
    void textsAndNumbersOfTheOldForm();
    void linesEndedByCarriageReturns();
    void emptyTexts_data();
    void emptyTexts();
    void textStoreOfEmptyTexts();
    void clockTimes_data();
    void clockTimes();
    void escapesOfXlsxTexts_data();
    void escapesOfXlsxTexts();
    void partsOfAPackage_data();
    void partsOfAPackage();
    void zip64Archives_data();
    void zip64Archives();
    void formsOfTheOldBinaryWorkbook_data();
    void formsOfTheOldBinaryWorkbook();
    void cellsOfExcel95_data();
    void cellsOfExcel95();
    void hostileExcel95Workbooks_data();
    void hostileExcel95Workbooks();
    void numberTexts_data();
    void numberTexts();
    void serialTexts_data();
    void serialTexts();
    void hostileWorkbooks_data();
    void hostileWorkbooks();
    void largePartsInflatedAhead_data();
    void largePartsInflatedAhead();
    void sharedTextsReadAlongside_data();
    void sharedTextsReadAlongside();
    void failuresOfTheLibrariesInItalian_data();
    void failuresOfTheLibrariesInItalian();
    void codesOfTheLibrariesInItalian_data();
    void codesOfTheLibrariesInItalian();
    void damagedCopiesOfAnExport();
    void damagedOldWorkbooks_data();
    void damagedOldWorkbooks();
    void workbooksOfExcel5_data();
    void workbooksOfExcel5();
    void workbookStreamOfAnyName_data();
    void workbookStreamOfAnyName();
    void codePagesOfExcel95_data();
    void codePagesOfExcel95();
    void cellsBeyondTheDeclaredRange_data();
    void cellsBeyondTheDeclaredRange();
    void paddedNumbersOfTheBinaryForm_data();
    void paddedNumbersOfTheBinaryForm();
    void textsUnderAFormatOfNoText_data();
    void textsUnderAFormatOfNoText();
    void workbooksSavedWithAPassword_data();
    void workbooksSavedWithAPassword();
    void encryptedPackagesOfExcelsPassword_data();
    void encryptedPackagesOfExcelsPassword();
    void sheetsBesideCharts_data();
    void sheetsBesideCharts();
    void chartSheetsAskedFor_data();
    void chartSheetsAskedFor();
    void macroAndModuleSheets_data();
    void macroAndModuleSheets();
    void emptyTextsEndingAtTheirCount_data();
    void emptyTextsEndingAtTheirCount();
    void formsBeforeExcel5_data();
    void formsBeforeExcel5();
    void flatOpenDocumentRefused_data();
    void flatOpenDocumentRefused();
    void readerThatHangsCrashesOrBabbles_data();
    void readerThatHangsCrashesOrBabbles();
    void readerThatGoesForward();
    void timeNotBoundByTheFileSize();
    void readerThatGrows_data();
    void readerThatGrows();
    void soundSheetOfEveryColumn_data();
    void soundSheetOfEveryColumn();
    void readerOnlyBesideTheProgram();
    void sanitizerReportsOfTheReader();
    void stream_data();
    void stream();
    void streamInPieces();
};

void TestWorkbookReader::zerosKeptInEveryForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("spreadsheet program's OpenDocument, columns as text") << "program.ods";
    QTest::newRow("plain OpenDocument") << "plain.ods";
    QTest::newRow("the program's workbook") << "own.xlsx";
    QTest::newRow("workbook of texts in their cells") << "inline.xlsx";
    QTest::newRow("old binary workbook") << "old.xls";
    QTest::newRow("old binary workbook kept as a small stream") << "mini.xls";
    QTest::newRow("old binary workbook of 8-bit texts going on across records, with runs and phonetic parts")
        << "split.xls";
    QTest::newRow("old binary workbook of texts in their cells' own records") << "label.xls";
}

// The same sheet in every form imports the same customers, zeros kept.
void TestWorkbookReader::zerosKeptInEveryForm()
{
    QFETCH(QString, form);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath(form);
    if (form == "program.ods")
        writeSpreadsheetProgramOds(path, customerSheet());
    else if (form == "plain.ods")
        writeOds(path, "Clienti", customerSheet());
    else if (form == "own.xlsx")
        writeWorkbook(path, "Clienti", customerSheet());
    else if (form == "inline.xlsx")
        writeInlineStringWorkbook(path, customerSheet());
    else if (form == "split.xls")
        writeFile(path, mXlsBytes("Clienti", mXlsTextCells(customerSheet()), {}, XlsTexts{true, true, 40}));
    else if (form == "label.xls") {
        QList<QList<XlsCell>> rows = mXlsTextCells(customerSheet());
        for (QList<XlsCell> &row : rows)
            for (qsizetype c = 0; c < row.size(); ++c)
                if (row[c].kind == XlsCell::Text)
                    row[c].kind = c % 2 ? XlsCell::RichLabel : XlsCell::Label;
        writeXlsCells(path, "Clienti", rows);
    } else
        writeXls(path, "Clienti", customerSheet());
    if (form == "mini.xls")
        writeFile(path, miniStreamXls(readFile(path)));

    const ImportExportResult r = importCustomersFromFile(path, QFileInfo(path).suffix());
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{kCustomers[1], kCustomers[0]}));
    QCOMPARE(env.messages().count(), 0);
}

// A row that a spreadsheet program writes once with a repeat count stands
// for as many customers.
void TestWorkbookReader::repeatedRowsAreRead()
{
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("ripetute.ods");
    QByteArray rows = mOdsRows({kHeads});
    rows += mOdsRows({kCustomers[0]}).replace("<table:table-row>", "<table:table-row table:number-rows-repeated=\"3\">");
    rows += mOdsRows({kCustomers[1]});
    writeZip(path, mOdsParts("Clienti", rows));
    const ImportExportResult r = importCustomersFromFile(path, "ods");
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{kCustomers[1], kCustomers[0], kCustomers[0], kCustomers[0]}));
}

void TestWorkbookReader::everyKindOfCell_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("OpenDocument") << "ods";
    QTest::newRow("Office Open XML") << "xlsx";
    QTest::newRow("old binary") << "xls";
}

// The same sheet of every kind of cell stores the same customers from each
// form, each cell at its column and taken as its text.
void TestWorkbookReader::everyKindOfCell()
{
    QFETCH(QString, form);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti." + form);
    if (form == "ods")
        writeEveryKindOds(path);
    else if (form == "xlsx")
        writeEveryKindXlsx(path);
    else
        writeEveryKindXls(path);
    const ImportExportResult r = importCustomersFromFile(path, form);
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(env.messages().count(), 0);
    const QList<QStringList> stored = importedRows();
    QCOMPARE(stored.size(), kEveryKind.size());
    for (int i = 0; i < stored.size(); ++i)
        for (int c = 0; c < kHeads.size(); ++c)
            QVERIFY2(stored.at(i).value(c) == kEveryKind.at(i).at(c),
                     qPrintable(QString("%1, %2: \"%3\", not \"%4\"")
                                    .arg(kEveryKind.at(i).at(0), kHeads.at(c), stored.at(i).value(c),
                                         kEveryKind.at(i).at(c))));
    // The destination and invoice addresses are the cells' copies.
    const DbRows copies = TestEnv::query("SELECT A_CliIndirizzoDest, A_CliCapDest, A_CliComuneDest, "
                                         "A_CliProvinciaInvioFatt FROM tb_clienti WHERE A_CliRagioneSociale = 'Unione Srl'");
    QCOMPARE(copies.rowCount(), 1);
    QCOMPARE((QStringList{copies.text(0, 0), copies.text(1, 0), copies.text(2, 0), copies.text(3, 0)}),
             (QStringList{"", "40121", "Bologna", "BO"}));
}

void TestWorkbookReader::errorsAndDatesOfTheTextForm_data()
{
    everyKindOfCell_data();  // the three forms
}

// A formula whose result is an error is taken as the spreadsheet shows it,
// and an .xlsx date stored as its ISO text ("d") as every date: the
// library passes over both.
void TestWorkbookReader::errorsAndDatesOfTheTextForm()
{
    QFETCH(QString, form);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("errori." + form);
    if (form == "ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row>"
                                 "<table:table-cell office:value-type=\"string\"><text:p>Errore Srl</text:p></table:table-cell>"
                                 "<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"float\" "
                                 "office:value=\"0\" calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>"
                                 "<table:table-cell/><table:table-cell office:value-type=\"date\" "
                                 "office:date-value=\"2025-03-05T14:30:00\" calcext:value-type=\"date\">"
                                 "<text:p>05/03/2025 14:30</text:p></table:table-cell></table:table-row>"));
    } else if (form == "xlsx" || form == "package.xls") {
        QByteArray sheet = mInlineStringSheet({kHeads, {"Errore Srl"}});
        sheet.replace("</row></sheetData>", "<c r=\"B2\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c>"
                                            "<c r=\"D2\" t=\"d\"><v>2025-03-05T14:30:00</v></c></row></sheetData>");
        writeZip(path, mInlineStringParts(sheet));
    } else {
        QList<QList<XlsCell>> rows = mXlsTextCells({kHeads, {"Errore Srl"}});
        rows.last() << XlsCell{XlsCell::FormulaError, {}, 0x07} << XlsCell{}
                    << XlsCell{XlsCell::Number, {}, 45721 + 14.5 / 24, xfDateTime};
        writeXlsCells(path, "Clienti", rows);
    }
    const ImportExportResult r = importCustomersFromFile(path, form);
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{{"Errore Srl", "#DIV/0!", "", "05/03/2025 14:30", "", "", "", "",
                                                  "", "", "", ""}}));
}

// The data styles of an OpenDocument spreadsheet, as the spreadsheet
// programs write them: percentages, booleans, clock times of the content's
// own styles, a percentage of the common styles (styles.xml) that a
// content style inherits; column A's cells are of General (cN) and column
// B's show percentages unless they name a style of their own.
const QByteArray kOdsDataStyles =
    "<number:percentage-style style:name=\"P0\"><number:number number:decimal-places=\"0\" "
    "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>"
    "<number:boolean-style style:name=\"B0\"><number:boolean/></number:boolean-style>"
    "<number:time-style style:name=\"T0\"><number:hours number:style=\"long\"/><number:text>:</number:text>"
    "<number:minutes number:style=\"long\"/></number:time-style>"
    "<number:time-style style:name=\"T1\" number:truncate-on-overflow=\"false\"><number:hours/><number:text>:"
    "</number:text><number:minutes number:style=\"long\"/></number:time-style>"
    "<number:date-style style:name=\"D0\"><number:day number:style=\"long\"/><number:text>/</number:text>"
    "<number:month number:style=\"long\"/><number:text>/</number:text><number:year number:style=\"long\"/>"
    "</number:date-style>"
    "<number:text-style style:name=\"X0\"><number:text-content/></number:text-style>"
    "<number:number-style style:name=\"N0\"><number:number number:min-integer-digits=\"1\"/></number:number-style>"
    "<number:number-style style:name=\"Z5\"><number:number number:decimal-places=\"0\" "
    "number:min-decimal-places=\"0\" number:min-integer-digits=\"5\"/></number:number-style>"
    "<number:number-style style:name=\"Z11\"><number:number number:min-integer-digits=\"11\"/>"
    "</number:number-style>"
    "<number:number-style style:name=\"Z5D\"><number:number number:decimal-places=\"2\" "
    "number:min-integer-digits=\"5\"/></number:number-style>"
    "<number:number-style style:name=\"Z5G\"><number:number number:decimal-places=\"0\" "
    "number:min-integer-digits=\"5\" number:grouping=\"true\"/></number:number-style>"
    "<style:style style:name=\"cZ\" style:family=\"table-cell\" style:data-style-name=\"Z5\"/>"
    "<style:style style:name=\"cV\" style:family=\"table-cell\" style:data-style-name=\"Z11\"/>"
    "<style:style style:name=\"cZD\" style:family=\"table-cell\" style:data-style-name=\"Z5D\"/>"
    "<style:style style:name=\"cZG\" style:family=\"table-cell\" style:data-style-name=\"Z5G\"/>"
    "<style:style style:name=\"cP\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
    "style:data-style-name=\"P0\"/>"
    "<style:style style:name=\"cB\" style:family=\"table-cell\" style:data-style-name=\"B0\"/>"
    "<style:style style:name=\"cT\" style:family=\"table-cell\" style:data-style-name=\"T0\"/>"
    "<style:style style:name=\"cE\" style:family=\"table-cell\" style:data-style-name=\"T1\"/>"
    "<style:style style:name=\"cD\" style:family=\"table-cell\" style:data-style-name=\"D0\"/>"
    "<style:style style:name=\"cX\" style:family=\"table-cell\" style:data-style-name=\"X0\"/>"
    "<style:style style:name=\"cN\" style:family=\"table-cell\" style:data-style-name=\"N0\"/>"
    "<style:style style:name=\"cK\" style:family=\"table-cell\" style:parent-style-name=\"Pct\"/>";
const QByteArray kOdsCommonStyles =
    "<number:percentage-style style:name=\"P1\"><number:number number:decimal-places=\"2\" "
    "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>"
    "<style:style style:name=\"Default\" style:family=\"table-cell\"/>"
    "<style:style style:name=\"Pct\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
    "style:data-style-name=\"P1\"/>";

void TestWorkbookReader::odsCellsAsTheirProgramShowsThem_data()
{
    QTest::addColumn<QByteArray>("cells");     // of the row below the headings
    QTest::addColumn<QByteArray>("settings");  // the spreadsheet's, before its table
    QTest::addColumn<QStringList>("read");     // columns A and B
    const auto cell = [](const QByteArray &attributes, const QByteArray &shown = "x") {
        return "<table:table-cell " + attributes + "><text:p>" + shown + "</text:p></table:table-cell>";
    };
    const auto text = [](const QByteArray &paragraphs) {
        return "<table:table-cell office:value-type=\"string\">" + paragraphs + "</table:table-cell>";
    };
    const auto number = [&](const QByteArray &style, const QByteArray &value) {
        return cell((style.isEmpty() ? QByteArray() : "table:style-name=\"" + style + "\" ")
                    + "office:value-type=\"float\" office:value=\"" + value + "\"");
    };
    const auto time = [&](const QByteArray &style, const QByteArray &value) {
        return cell("table:style-name=\"" + style + "\" office:value-type=\"time\" office:time-value=\"" + value + "\"");
    };
    const QByteArray a = text("<text:p>a</text:p>");
    QTest::newRow("a number of a percentage style (Gnumeric)") << number("cP", "0.22") << QByteArray() << QStringList{"22%", ""};
    QTest::newRow("a TRUE() of a boolean style (LibreOffice)")
        << cell("table:style-name=\"cB\" table:formula=\"of:=TRUE()\" office:value-type=\"float\" office:value=\"1\"",
                "TRUE")
        << QByteArray() << QStringList{"VERO", ""};
    QTest::newRow("a TRUE() of no style of its own under a column of General (LibreOffice's .xls saved as .ods), "
                  "a FALSE() of a style of its own")
        << cell("table:formula=\"of:=TRUE()\" office:value-type=\"float\" office:value=\"1\"", "1")
               + cell("table:style-name=\"Default\" table:formula=\"of:=FALSE()\" office:value-type=\"float\" "
                      "office:value=\"0\"",
                      "0")
        << QByteArray() << QStringList{"VERO", "0"};
    QTest::newRow("a FALSE() of no style of its own under General, a TRUE() under a column of percentages")
        << cell("table:formula=\"of:=FALSE()\" office:value-type=\"float\" office:value=\"0\"", "0")
               + cell("table:formula=\" of:=true() \" office:value-type=\"float\" office:value=\"1\"", "100%")
        << QByteArray() << QStringList{"FALSO", "100%"};
    const auto formula = [&](const QByteArray &f, const QByteArray &value) {
        return cell("table:formula=\"of:=" + f + "\" office:value-type=\"float\" office:value=\"" + value + "\"",
                    value);
    };
    QTest::newRow("comparisons of no style of their own under General: logical results")
        << formula("1=1", "1") + formula("[.A1]&amp;&quot;x&quot; &lt;&gt; &quot;y&quot;", "0") << QByteArray()
        << QStringList{"VERO", "0%"};
    QTest::newRow("logical functions, the whole formula: logical results")
        << formula("AND([.A1];ISBLANK([.B1]))", "1") + formula("not(1)", "0") << QByteArray()
        << QStringList{"VERO", "0%"};
    QTest::newRow("a comparison within a call or a text, a logical function within a sum: numbers")
        << formula("IF([.A1]&gt;1;2;3)", "3") + formula("&quot;a=b&quot;&amp;TRUE()", "0") << QByteArray()
        << QStringList{"3", "0%"};
    QTest::newRow("a logical function's call that is not the whole formula: a number")
        << formula("NOT(1)+2", "2") + formula("OR(1)*1", "1") << QByteArray() << QStringList{"2", "100%"};
    QTest::newRow("booleans pandas writes with office:value in place of office:boolean-value")
        << cell("office:value-type=\"boolean\" office:value=\"true\"", "TRUE")
               + cell("office:value-type=\"boolean\" office:value=\"false\"", "FALSE")
        << QByteArray() << QStringList{"VERO", "FALSO"};
    QTest::newRow("errors Calligra Sheets writes as an empty text over the paragraph that shows them")
        << cell("table:formula=\"of:=1/0\" office:value-type=\"string\" office:string-value=\"\"", "#DIV/0!")
               + cell("table:formula=\"of:=NA()\" office:value-type=\"string\" office:string-value=\"\"", "#N/A")
        << QByteArray() << QStringList{"#DIV/0!", "#N/A"};
    QTest::newRow("a text's value over another paragraph, an empty one of no formula over its paragraph, as "
                  "LibreOffice shows them")
        << cell("office:value-type=\"string\" office:string-value=\"\"", "42")
               + cell("office:value-type=\"string\" office:string-value=\"testo\"", "altro")
        << QByteArray() << QStringList{"42", "testo"};
    QTest::newRow("a TRUE() of a number style, as LibreOffice shows it")
        << cell("table:style-name=\"cN\" table:formula=\"of:=TRUE()\" office:value-type=\"float\" office:value=\"1\"",
                "1")
        << QByteArray() << QStringList{"1", ""};
    QTest::newRow("booleans LibreOffice writes with a number for their value")
        << cell("table:style-name=\"cB\" office:value-type=\"boolean\" office:boolean-value=\"2.5\"", "TRUE")
               + cell("table:style-name=\"cB\" office:value-type=\"boolean\" office:boolean-value=\"0\"", "FALSE")
        << QByteArray() << QStringList{"VERO", "FALSO"};
    QTest::newRow("a zero and a fraction of a boolean style") << number("cB", "0") + number("cB", "2.5") << QByteArray()
                                                              << QStringList{"FALSO", "VERO"};
    QTest::newRow("a date-time of a clock-time style") << time("cT", "PT1097316H00M00S") << QByteArray()
                                                        << QStringList{"12:00", ""};
    QTest::newRow("18:00 of a clock-time style, and the whole day 1")
        << time("cT", "PT1097322H00M00S") + time("cT", "PT24H00M00S") << QByteArray() << QStringList{"18:00", "00:00"};
    QTest::newRow("a negative time of a clock-time style") << time("cT", "-PT6H00M00S") << QByteArray()
                                                            << QStringList{"18:00", ""};
    QTest::newRow("durations of an elapsed-time style") << time("cE", "PT36H00M00S") + time("cE", "-PT30H00M00S")
                                                       << QByteArray() << QStringList{"36:00", "-30:00"};
    QTest::newRow("numbers of a clock-time and an elapsed-time style")
        << number("cT", "45721.75") + number("cE", "1.5") << QByteArray() << QStringList{"18:00", "36:00"};
    QTest::newRow("a date-time value of a clock-time style")
        << cell("table:style-name=\"cT\" office:value-type=\"date\" office:date-value=\"2025-03-05T18:00:00\"")
        << QByteArray() << QStringList{"18:00", ""};
    QTest::newRow("numbers of a date style, counted from 30 December 1899")
        << number("cD", "45721") + number("cD", "61.5") << QByteArray() << QStringList{"05/03/2025", "01/03/1900 12:00"};
    QTest::newRow("a number of a date style, counted from the day the settings name")
        << number("cD", "1") << QByteArray("<table:calculation-settings><table:null-date table:date-value=\"1904-01-01\"/>"
                                           "</table:calculation-settings>")
        << QStringList{"02/01/1904", ""};
    QTest::newRow("a time value of a date style") << time("cD", "PT1097316H00M00S") << QByteArray()
                                                 << QStringList{"05/03/2025 12:00", ""};
    QTest::newRow("a style inheriting a common percentage style") << number("cK", "0.5") << QByteArray()
                                                                  << QStringList{"50%", ""};
    QTest::newRow("a column's default style, and a cell's own style over it")
        << number("", "0.5") + number("", "0.25") << QByteArray() << QStringList{"0,5", "25%"};
    QTest::newRow("a cell's own style over its column's") << a + number("Default", "0.25") << QByteArray()
                                                          << QStringList{"a", "0,25"};
    QTest::newRow("a style the file does not define") << number("Nessuno", "0.5") << QByteArray()
                                                      << QStringList{"0,5", ""};
    QTest::newRow("a number and a time of a text style, as their own types")
        << number("cX", "0.5") + time("cX", "PT14H30M00S") << QByteArray() << QStringList{"0,5", "14:30"};
    QTest::newRow("blanks LibreOffice writes as they stand at the ends of a cell's lines")
        << text("<text:p>  riga uno</text:p><text:p>riga due  </text:p>") << QByteArray()
        << QStringList{"  riga uno\nriga due  ", ""};
    QTest::newRow("runs of blanks, tabs and line feeds as other writers store them (odfpy, pandas)")
        << text("<text:p>a   b\t\tc\nd </text:p>") + text("<text:p>\n  rientro\n</text:p>") << QByteArray()
        << QStringList{"a   b\t\tc\nd ", "\n  rientro\n"};
    QTest::newRow("blanks beside spans and blank elements")
        << text("<text:p>x <text:span>  y  </text:span>  z</text:p>") + text("<text:p>a <text:s/>b<text:tab/> c</text:p>")
        << QByteArray() << QStringList{"x   y    z", "a  b\t c"};
    QTest::newRow("line ends of the file, and the markup's blanks between paragraphs")
        << text("<text:p>a\r\nb\rc</text:p>") + text("<text:p>ok</text:p>\n  <text:p>  due</text:p>") << QByteArray()
        << QStringList{"a\nb\nc", "ok\n  due"};
    QTest::newRow("a cell of one blank, the only one of its row") << text("<text:p> </text:p>") << QByteArray()
                                                                  << QStringList{" ", ""};
    QTest::newRow("a postcode and a VAT number of number styles that pad the whole part with zeros")
        << number("cZ", "184") + number("cV", "1234567890") << QByteArray() << QStringList{"00184", "01234567890"};
    QTest::newRow("a negative number and a fraction under a padding style")
        << number("cZ", "-184") + number("cZ", "184.5") << QByteArray() << QStringList{"-00184", "184,5"};
    QTest::newRow("a number longer than the padding, a TRUE() under it")
        << number("cZ", "1234567")
               + cell("table:style-name=\"cZ\" table:formula=\"of:=TRUE()\" office:value-type=\"float\" "
                      "office:value=\"1\"",
                      "00001")
        << QByteArray() << QStringList{"1234567", "00001"};
    QTest::newRow("the least digits of a style with decimals or thousands points pad nothing")
        << number("cZD", "184") + number("cZG", "184") << QByteArray() << QStringList{"184", "184"};
}

// Each cell is read as the spreadsheet program shows it: a number by its
// cell's data style (the cell's own, else its column's default style, its
// parents' down to "Default"), a text with every blank, tab and line feed
// it holds.
// Columns A and B of the row below the headings of a sheet of the data
// styles above, column A of General, B of percentages (settings: the
// spreadsheet's, before its table; generator: the program meta.xml names,
// none without one).
QStringList readOdsStyledRow(const QByteArray &cells, const QByteArray &settings, const QByteArray &generator = {})
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("stili.ods");
    QList<ZipPart> parts = mOdsParts("Clienti", "<table:table-column table:default-cell-style-name=\"cN\"/>"
                                                "<table:table-column table:default-cell-style-name=\"cP\"/>"
                                                + mOdsRows({kHeads}) + "<table:table-row>" + cells
                                                + "</table:table-row>");
    for (ZipPart &part : parts)
        if (part.name == "content.xml") {
            part.bytes.replace("office:version=\"1.3\">",
                               "office:version=\"1.3\"><office:automatic-styles>" + kOdsDataStyles
                                   + "</office:automatic-styles>");
            part.bytes.replace("<table:table ", settings + "<table:table ");
        }
    parts << ZipPart{"styles.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-styles " + kOdsNamespaces
                                       + " office:version=\"1.3\"><office:styles>" + kOdsCommonStyles
                                       + "</office:styles></office:document-styles>"};
    if (!generator.isEmpty())
        parts << ZipPart{"meta.xml", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><office:document-meta " + kOdsNamespaces
                                         + " office:version=\"1.3\"><office:meta><meta:generator>" + generator
                                         + "</meta:generator></office:meta></office:document-meta>"};
    writeZip(path, parts);
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    if (!mblnReadSource(path, "ODS", "Clienti", rows, columns, error, 12))
        return {error};
    return rows.size() == 2 ? rows.at(1).mid(0, 2) : QStringList{"rows: " + QString::number(rows.size())};
}

void TestWorkbookReader::odsCellsAsTheirProgramShowsThem()
{
    QFETCH(QByteArray, cells);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, read);
    QCOMPARE(readOdsStyledRow(cells, settings), read);
}

void TestWorkbookReader::odsBooleanFormulasByTheirWriter_data()
{
    QTest::addColumn<QByteArray>("generator");
    QTest::addColumn<QStringList>("read");
    QTest::newRow("no program named") << QByteArray() << QStringList{"VERO", "0%"};
    QTest::newRow("another program") << QByteArray("SheetJS") << QStringList{"VERO", "0%"};
    QTest::newRow("LibreOffice") << QByteArray("LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2")
                                 << QStringList{"VERO", "0%"};
}

// A TRUE() of no style of its own under General, a FALSE() under a column
// of percentages: LibreOffice shows the boolean under General whichever
// program saved the file, itself too (it stores the number 1 and shows
// TRUE); under a number style the number.
void TestWorkbookReader::odsBooleanFormulasByTheirWriter()
{
    QFETCH(QByteArray, generator);
    QFETCH(QStringList, read);
    const QByteArray cells = "<table:table-cell table:formula=\"of:=TRUE()\" office:value-type=\"float\" "
                             "office:value=\"1\"><text:p>1</text:p></table:table-cell>"
                             "<table:table-cell table:formula=\"of:=FALSE()\" office:value-type=\"float\" "
                             "office:value=\"0\"><text:p>0</text:p></table:table-cell>";
    QCOMPARE(readOdsStyledRow(cells, {}, generator), read);
}

void TestWorkbookReader::odsContentAsXmlReadsIt_data()
{
    QTest::addColumn<QByteArray>("from");  // a piece of the content as the test writes it
    QTest::addColumn<QByteArray>("to");    // what it becomes
    QTest::addColumn<QString>("read");     // the cell below the headings, or why the file is refused
    const QByteArray cell = "<text:p>Rossi</text:p>";
    QTest::newRow("as written") << cell << cell << "Rossi";
    QTest::newRow("comments, instructions, character data and references in a text")
        << cell << QByteArray("<text:p>R<!-- x -->o<?pi dati?><![CDATA[<s>]]>&#x73;&#105;&amp;&lt;&apos;&quot;&gt;</text:p>")
        << "Ro<s>si&<'\">";
    QTest::newRow("other prefixes for the namespaces, declared where they are used")
        << QByteArray("<table:table-row><table:table-cell office:value-type=\"string\" calcext:value-type=\"string\">"
                      "<text:p>Rossi</text:p></table:table-cell></table:table-row>")
        << QByteArray("<t:table-row xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\"><t:table-cell "
                      "xmlns:o='urn:oasis:names:tc:opendocument:xmlns:office:1.0' o:value-type='string' >"
                      "<p xmlns=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\">Rossi</p ></t:table-cell></t:table-row>")
        << "Rossi";
    QTest::newRow("a byte order mark, line ends of two bytes, blanks in the tags")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>")
        << QByteArray("\xEF\xBB\xBF<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\r\n<!-- dopo -->\r\n")
        << "Rossi";
    QTest::newRow("an element closed by the end of another") << cell << QByteArray("<text:p>Rossi</text:span>")
                                                             << "non si legge: chiude un elemento diverso";
    QTest::newRow("a prefix no namespace is declared for") << cell << QByteArray("<txt:p>Rossi</txt:p>")
                                                           << "non si legge: usa un prefisso che non è dichiarato";
    QTest::newRow("an attribute given twice, under two prefixes of one namespace")
        << QByteArray("calcext:value-type=\"string\">" + cell)
        << QByteArray("calcext:value-type=\"string\" xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                      "o:value-type=\"float\">" + cell)
        << "non si legge: ripete un attributo";
    QTest::newRow("an entity the part does not define") << cell << QByteArray("<text:p>Ro&nbsp;ssi</text:p>")
                                                        << "non si legge: usa un'entità";
    const QString invalid = "non si legge: contiene un carattere o un segno non valido";
    QTest::newRow("a control character") << cell << QByteArray("<text:p>Ro\x01ssi</text:p>") << invalid;
    QTest::newRow("a byte that is no UTF-8") << cell << QByteArray("<text:p>Ro\xE8ssi</text:p>") << invalid;
    QTest::newRow("text before the root element") << QByteArray("?><office:document-content")
                                                  << QByteArray("?>inizio<office:document-content") << invalid;
    QTest::newRow("a part that ends inside a table") << QByteArray("</table:table></office:spreadsheet></office:body>"
                                                                   "</office:document-content>")
                                                     << QByteArray() << "non si legge: finisce prima";
    QTest::newRow("an encoding expat does not read") << QByteArray("encoding=\"UTF-8\"")
                                                     << QByteArray("encoding=\"Windows-1250\"")
                                                     << "non si legge: è scritto in una codifica che non si legge";
    QTest::newRow("a document type") << QByteArray("?>") << QByteArray("?><!DOCTYPE x [<!ENTITY a \"b\">]>")
                                     << "dichiara un tipo di documento";
    // Names as XML and its namespaces hold them.
    QTest::newRow("a name holding U+00D7") << cell << QByteArray("<text:p>Rossi<text:s\xC3\x97/></text:p>") << invalid;
    QTest::newRow("a name holding U+00F7") << cell << QByteArray("<text:p>Rossi<a\xC3\xB7" "b/></text:p>") << invalid;
    QTest::newRow("a name holding U+2000") << cell << QByteArray("<text:p a\xE2\x80\x80" "b=\"1\">Rossi</text:p>")
                                           << invalid;
    QTest::newRow("a name beginning with U+00B7") << cell << QByteArray("<text:p>Rossi<\xC2\xB7" "a/></text:p>")
                                                  << invalid;
    QTest::newRow("a name beginning with U+0300") << cell << QByteArray("<text:p>Rossi<\xCC\x80" "a/></text:p>")
                                                  << invalid;
    QTest::newRow("a name holding U+037E") << cell << QByteArray("<text:p>Rossi<a\xCD\xBE/></text:p>") << invalid;
    QTest::newRow("names of the characters XML allows: U+00E8 first, U+0300 and U+00B7 after")
        << cell << QByteArray("<text:p>Ros<\xC3\xA8\xCC\x80\xC2\xB7 \xC3\xA8=\"1\"/>si</text:p>") << "Rossi";
    const QString prefixed = invalid;
    QTest::newRow("a local name beginning with U+00B7") << cell
                                                        << QByteArray("<text:p>Rossi<text:\xC2\xB7" "a/></text:p>")
                                                        << prefixed;
    QTest::newRow("a local name beginning with a digit") << cell << QByteArray("<text:p>Rossi<text:1/></text:p>")
                                                         << prefixed;
    QTest::newRow("a name of two colons") << cell << QByteArray("<text:p>Rossi<text:a:b/></text:p>") << prefixed;
    QTest::newRow("a local name outside ASCII") << cell
                                                << QByteArray("<text:p>Rossi<text:\xC3\xA8/></text:p>") << "Rossi";
    QTest::newRow("an instruction whose name has a colon") << cell << QByteArray("<text:p>Rossi<?a:b x?></text:p>")
                                                           << invalid;
    const QString reservedUri = "non si legge: lega uno spazio di nomi riservato a un altro prefisso";
    QTest::newRow("a prefix bound to the namespace of xmlns")
        << cell << QByteArray("<text:p xmlns:n=\"http://www.w3.org/2000/xmlns/\">Rossi</text:p>") << reservedUri;
    QTest::newRow("the default namespace declared as that of xmlns")
        << cell << QByteArray("<text:p xmlns=\"http://www.w3.org/2000/xmlns/\">Rossi</text:p>") << reservedUri;
    QTest::newRow("a prefix bound to the namespace of xml")
        << cell << QByteArray("<text:p xmlns:x=\"http://www.w3.org/XML/1998/namespace\">Rossi</text:p>")
        << reservedUri;
    QTest::newRow("the default namespace declared as that of xml")
        << cell << QByteArray("<text:p xmlns=\"http://www.w3.org/XML/1998/namespace\">Rossi</text:p>") << reservedUri;
    QTest::newRow("the prefix xml bound to another namespace")
        << cell << QByteArray("<text:p xmlns:xml=\"urn:altro\">Rossi</text:p>")
        << "non si legge: lega il prefisso riservato 'xml'";
    QTest::newRow("the prefix xml declared as it is, and used")
        << cell
        << QByteArray("<text:p xmlns:xml=\"http://www.w3.org/XML/1998/namespace\" xml:lang=\"it\">Rossi</text:p>")
        << "Rossi";
    QTest::newRow("the prefix xmlns declared") << cell << QByteArray("<text:p xmlns:xmlns=\"urn:x\">Rossi</text:p>")
                                               << "non si legge: dichiara o usa il prefisso riservato 'xmlns'";
    QTest::newRow("an element of the prefix xmlns") << cell << QByteArray("<text:p>Rossi<xmlns:a/></text:p>")
                                                    << "non si legge: usa un prefisso che non è dichiarato";
    QTest::newRow("a prefix unbound") << cell << QByteArray("<text:p xmlns:text=\"\">Rossi</text:p>")
                                      << "non si legge: toglie la dichiarazione di un prefisso";
    QTest::newRow("the default namespace unbound")
        << cell << QByteArray("<text:p xmlns=\"\"><span xmlns=\"urn:x\"><i xmlns=\"\"/></span>Rossi</text:p>")
        << "Rossi";
    QTest::newRow("a reference to U+FFFE") << cell << QByteArray("<text:p>Rossi&#xFFFE;</text:p>")
                                           << "non si legge: contiene un riferimento a un carattere non valido";
    QTest::newRow("a reference beyond U+10FFFF, of many digits")
        << cell << QByteArray("<text:p>Rossi&#" + QByteArray(70, '9') + ";</text:p>")
        << "non si legge: contiene un riferimento a un carattere non valido";
    QTest::newRow("a reference of a capital X") << cell << QByteArray("<text:p>Rossi&#X41;</text:p>") << invalid;
    QTest::newRow("a declaration of version 2.0, read as 1.0") << QByteArray("version=\"1.0\"")
                                                               << QByteArray("version=\"2.0\"") << "Rossi";
    QTest::newRow("a declaration of no version") << QByteArray("version=\"1.0\" ") << QByteArray()
                                                 << "non si legge: contiene una dichiarazione XML non valida";
    QTest::newRow("a declaration of version 1.1, read as 1.0") << QByteArray("version=\"1.0\"")
                                                               << QByteArray("version=\"1.1\"") << "Rossi";
    QTest::newRow("character references of more than 60 digits")
        << cell << QByteArray("<text:p>&#" + QByteArray(61, '0') + "82;o&#x" + QByteArray(70, '0') + "73;si</text:p>")
        << "Rossi";
}

// The content is read as XML reads it, whatever its prefixes, comments,
// instructions, character data and references; a part that breaks XML's
// rules is refused with its fault and line, nothing imported.
void TestWorkbookReader::odsContentAsXmlReadsIt()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, read);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("xml.ods");
    QList<ZipPart> parts = mOdsParts("Clienti", mOdsRows({kHeads}) + mOdsRows({{"Rossi"}}));
    for (ZipPart &part : parts)
        if (part.name == "content.xml") {
            const qsizetype at = part.bytes.lastIndexOf(from);
            QVERIFY(at >= 0);
            part.bytes.replace(at, from.size(), to);
        }
    writeZip(path, parts);
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    const bool blnRead = mblnReadSource(path, "ODS", "Clienti", rows, columns, error, 12);
    if (read.contains(' ') && read != "Rossi") {
        QVERIFY2(!blnRead && error.contains(read), qPrintable(error));
        return;
    }
    QVERIFY2(blnRead, qPrintable(error));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows.at(1).value(0), read);
}

void TestWorkbookReader::odsRunsCostTheColumnsRead_data()
{
    QTest::addColumn<QByteArray>("table");  // the table's rows
    QTest::addColumn<int>("rows");          // read, each of twelve times its text
    QTest::addColumn<QString>("text");
    const auto run = [](const QByteArray &value, int columns) {
        return "<table:table-cell table:number-columns-repeated=\"" + QByteArray::number(columns) + "\" " + value
            + "</table:table-cell>";
    };
    const QByteArray seven = "office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p>";
    QTest::newRow("a number repeated over every column, row by row")
        << ("<table:table-row>" + run(seven, 16384) + "</table:table-row>").repeated(2000) << 2000 << "7";
    QTest::newRow("a row of it repeated")
        << "<table:table-row table:number-rows-repeated=\"2000\">" + run(seven, 16384) + "</table:table-row>" << 2000
        << "7";
    QTest::newRow("a text repeated, then another over the columns not stored")
        << ("<table:table-row>" + run("office:value-type=\"string\"><text:p>a</text:p>", 12)
            + run("office:value-type=\"string\"><text:p>b</text:p>", 16372) + "</table:table-row>")
               .repeated(2000)
        << 2000 << "a";
}

// A cell repeated over the columns costs the columns stored (the import's
// twelve), not the columns it is repeated over; the rest only widens the
// sheet: 32 million cells repeated read in a few units of work a row.
void TestWorkbookReader::odsRunsCostTheColumnsRead()
{
    QFETCH(QByteArray, table);
    QFETCH(int, rows);
    QFETCH(QString, text);
    const ReadingInProcess read = readInProcess(mOdsParts("Clienti", table), sheetreader::WorkbookForm::Ods);
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.rows.size(), rows);
    QCOMPARE(read.rows.first(), QStringList(12, text));
    QCOMPARE(read.rows.last(), QStringList(12, text));
    QCOMPARE(read.columns, 16384);
    QVERIFY2(read.work < std::uint64_t(rows) * 100, qPrintable(QString::number(read.work)));
}

void TestWorkbookReader::odsProtectedByAPassword_data()
{
    QTest::addColumn<QByteArray>("entries");  // of the manifest, after the package's own
    QTest::addColumn<QStringList>("parts");   // stored as the encrypted bytes they are
    QTest::addColumn<bool>("blnRefused");
    const QByteArray encryption =
        "<manifest:encryption-data manifest:checksum-type=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#"
        "sha256-1k\" manifest:checksum=\"yJ8SQ4nDnXSzqtxfxJ1bWmIBN1rQzcvMQbHn7RqFdTg=\"><manifest:algorithm "
        "manifest:algorithm-name=\"http://www.w3.org/2001/04/xmlenc#aes256-cbc\" "
        "manifest:initialisation-vector=\"fHdgw1uOUtJ4bI6AKgpiWg==\"/><manifest:start-key-generation "
        "manifest:start-key-generation-name=\"http://www.w3.org/2000/09/xmldsig#sha256\" manifest:key-size=\"32\"/>"
        "<manifest:key-derivation manifest:key-derivation-name=\"PBKDF2\" manifest:key-size=\"32\" "
        "manifest:iteration-count=\"100000\" manifest:salt=\"Zq0mDq5w6kz1s0y3Q2n2Vw==\"/></manifest:encryption-data>";
    const auto entry = [&](const QByteArray &path, bool blnEncrypted) {
        return "<manifest:file-entry manifest:full-path=\"" + path + "\" manifest:media-type=\"text/xml\" "
            + (blnEncrypted ? "manifest:size=\"3523\">" + encryption : QByteArray(">")) + "</manifest:file-entry>";
    };
    QTest::newRow("every part encrypted (LibreOffice's Salva con password)")
        << entry("content.xml", true) + entry("styles.xml", true) + entry("meta.xml", true)
        << QStringList{"content.xml", "styles.xml", "meta.xml"} << true;
    QTest::newRow("the content encrypted, the styles not")
        << entry("content.xml", true) + entry("styles.xml", false) << QStringList{"content.xml"} << true;
    QTest::newRow("the whole package encrypted in one")
        << entry("encrypted-package", true) << QStringList{"encrypted-package"} << true;
    QTest::newRow("only a part the sheet is not read from") << entry("content.xml", false) + entry("meta.xml", true)
                                                            << QStringList{"meta.xml"} << false;
}

// A spreadsheet saved with a password is refused as protected, saying how
// to save it without one (the one sentence of every form), however its
// parts are encrypted; a part encrypted that the sheet is not read from
// keeps the sheet from nothing.
void TestWorkbookReader::odsProtectedByAPassword()
{
    QFETCH(QByteArray, entries);
    QFETCH(QStringList, parts);
    QFETCH(bool, blnRefused);
    QList<ZipPart> package = mOdsParts("Clienti", mOdsRows(customerSheet()), true);
    QByteArray noise(3523, '\0');
    for (qsizetype i = 0; i < noise.size(); ++i)
        noise[i] = char((i * 7919 + 13) % 251);
    for (const QString &name : parts) {
        const auto it = std::find_if(package.begin(), package.end(), [&](const ZipPart &p) { return p.name == name; });
        if (it == package.end())
            package << ZipPart{name, noise, true};
        else
            *it = ZipPart{name, noise, true};
    }
    if (parts.contains("encrypted-package"))
        package.erase(std::remove_if(package.begin(), package.end(),
                                     [](const ZipPart &p) { return p.name.endsWith(".xml") && !p.name.contains('/'); }),
                      package.end());
    for (ZipPart &part : package)
        if (part.name == "META-INF/manifest.xml")
            part.bytes = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><manifest:manifest xmlns:manifest=\"urn:oasis:names:"
                         "tc:opendocument:xmlns:manifest:1.0\" manifest:version=\"1.3\"><manifest:file-entry "
                         "manifest:full-path=\"/\" manifest:media-type=\"application/vnd.oasis.opendocument."
                         "spreadsheet\"/>"
                + entries + "</manifest:manifest>";
    const ReadingInProcess read = readInProcess(package, sheetreader::WorkbookForm::Ods);
    if (blnRefused) {
        QCOMPARE(read.error, QString::fromUtf8(sheetreader::passwordProtected().what()));
    } else {
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QCOMPARE(read.rows, customerSheet());
    }
}

// A part in its encoding, as the XML declaration names it: UTF-16 by its
// byte order mark, in either order of its bytes.
QByteArray encodedPart(const QByteArray &utf8, const QByteArray &encoding)
{
    QByteArray text = utf8;
    text.replace("encoding=\"UTF-8\"", "encoding=\"" + encoding + "\"");
    const QString unicode = QString::fromUtf8(text);
    if (encoding == "UTF-16") {
        QByteArray out("\xFF\xFE", 2);
        for (const QChar ch : unicode)
            out += char(ch.unicode() & 0xFF), out += char(ch.unicode() >> 8);
        return out;
    }
    if (encoding == "UTF-16BE") {
        QByteArray out("\xFE\xFF", 2);
        for (const QChar ch : unicode)
            out += char(ch.unicode() >> 8), out += char(ch.unicode() & 0xFF);
        return out;
    }
    return unicode.toLatin1();
}

void TestWorkbookReader::odsPartsInTheirEncodings_data()
{
    QTest::addColumn<QByteArray>("content");  // the encoding of content.xml
    QTest::addColumn<QByteArray>("styles");   // of styles.xml
    QTest::addColumn<QString>("error");       // the whole refusal; none: the sheet read as in UTF-8
    QTest::newRow("the content and the styles in UTF-16") << QByteArray("UTF-16") << QByteArray("UTF-16") << QString();
    QTest::newRow("the content in UTF-16 of the other byte order, the styles in UTF-8")
        << QByteArray("UTF-16BE") << QByteArray("UTF-8") << QString();
    QTest::newRow("the content in ISO-8859-1, as it declares") << QByteArray("ISO-8859-1") << QByteArray("UTF-8")
                                                               << QString();
    QTest::newRow("the content declaring US-ASCII, holding other bytes")
        << QByteArray("US-ASCII") << QByteArray("UTF-8")
        << "Il contenuto del foglio non si legge: contiene un carattere o un segno non valido (riga 1).";
    QTest::newRow("the styles in an encoding expat does not read")
        << QByteArray("UTF-8") << QByteArray("Windows-1250")
        << "Gli stili del foglio non si leggono: sono scritti in una codifica che non si legge (riga 1).";
}

// Every part is read in the encoding it declares that expat reads, UTF-16
// as UTF-8; a part whose bytes break it, or of another encoding, is refused
// with a sentence that agrees with the part it names.
void TestWorkbookReader::odsPartsInTheirEncodings()
{
    QFETCH(QByteArray, content);
    QFETCH(QByteArray, styles);
    QFETCH(QString, error);
    const QList<QStringList> sheet{kHeads, {"Caffè Srl", "Via Città 1", "00184"}};
    QList<ZipPart> parts = mOdsParts("Clienti", mOdsRows(sheet, " table:style-name=\"ce1\""), true);
    for (ZipPart &part : parts) {
        if (part.name == "content.xml" && content != "UTF-8")
            part.bytes = encodedPart(part.bytes, content);
        else if (part.name == "styles.xml" && styles != "UTF-8")
            part.bytes = encodedPart(part.bytes, styles);
    }
    const ReadingInProcess read = readInProcess(parts, sheetreader::WorkbookForm::Ods);
    if (!error.isEmpty()) {
        QCOMPARE(read.error, error);
        return;
    }
    QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
    QCOMPARE(read.rows.size(), 2);
    QCOMPARE(read.rows.at(1).mid(0, 3), sheet.at(1));
}

// A content that declares twenty thousand prefixes at its start (of a few
// namespaces), and one more on every cell, which its names are looked up
// past: the reader reads it
// within the time its work is given (a look-up of a prefix costs the same
// whatever the declarations in scope), not the base time alone.
void TestWorkbookReader::odsOfThousandsOfPrefixes()
{
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("prefissi.ods");
    QByteArray declarations;
    for (int i = 0; i < 20000; ++i)
        declarations += " xmlns:t" + QByteArray::number(10000 + i) + "=\"urn:prefisso:" + QByteArray::number(i % 8) + "\"";
    QByteArray rows = mOdsRows({kHeads});
    const QByteArray cell = "<table:table-cell xmlns:z=\"urn:z\" office:value-type=\"string\"><text:p>Rossi</text:p>"
                            "</table:table-cell>";
    rows += ("<table:table-row>" + cell.repeated(12) + "</table:table-row>").repeated(5000);
    QList<ZipPart> parts = mOdsParts("Clienti", rows);
    for (ZipPart &part : parts)
        if (part.name == "content.xml")
            part.bytes.replace(" office:version=\"1.3\">", declarations + " office:version=\"1.3\">");
    writeZip(path, parts);
    ReaderScope scope(bounds(1000, 60000));
    QList<QStringList> read;
    int columns = 0;
    QString error;
    QVERIFY2(mblnReadSource(path, "ODS", "Clienti", read, columns, error, 12), qPrintable(error));
    QCOMPARE(read.size(), 5001);
    QCOMPARE(read.last(), QStringList(12, "Rossi"));
}

void TestWorkbookReader::xmlErrorsInItalian_data()
{
    QTest::addColumn<QByteArray>("part");
    QTest::addColumn<QString>("reason");  // and the line
    QTest::newRow("a syntax error") << QByteArray("<!DOCTYPE a SYSTEM \"x\" PUBLIC><a/>")
                                    << "contiene un errore di sintassi (riga 1)";
    QTest::newRow("no element") << QByteArray("<?xml version=\"1.0\"?>\n<!-- nulla -->")
                                << "finisce prima della fine del suo elemento radice (riga 2)";
    QTest::newRow("an element not closed") << QByteArray("<a>\n<b></b>\n")
                                           << "finisce prima della fine del suo elemento radice (riga 3)";
    QTest::newRow("an invalid token") << QByteArray("<a>\n\n\x01</a>") << "contiene un carattere o un segno non valido (riga 3)";
    QTest::newRow("a tag not closed") << QByteArray("<a><b x=\"1\"") << "finisce a metà di un tag, di un commento o di un "
                                                                        "riferimento (riga 1)";
    QTest::newRow("a character cut") << QByteArray("<a>\xC3") << "finisce a metà di un carattere (riga 1)";
    QTest::newRow("an end tag of another element") << QByteArray("<a></b>")
                                                   << "chiude un elemento diverso da quello aperto (riga 1)";
    QTest::newRow("an attribute twice") << QByteArray("<a x=\"1\" x=\"2\"/>") << "ripete un attributo (riga 1)";
    QTest::newRow("a second root") << QByteArray("<a/>\n<b/>") << "contiene qualcosa dopo il suo elemento radice (riga 2)";
    QTest::newRow("an entity not defined") << QByteArray("<a>&nbsp;</a>") << "usa un'entità che non definisce (riga 1)";
    QTest::newRow("a reference to no character") << QByteArray("<a>&#0;</a>")
                                                 << "contiene un riferimento a un carattere non valido (riga 1)";
    QTest::newRow("a declaration not at the start") << QByteArray(" <?xml version=\"1.0\"?><a/>")
                                                    << "contiene una dichiarazione XML fuori posto (riga 1)";
    QTest::newRow("an encoding the parser does not know")
        << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1252\"?><a/>")
        << "è scritta in una codifica che non si legge (riga 1)";
    QTest::newRow("another encoding than the one declared") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>")
                                                            << "non è scritta nella codifica che dichiara (riga 1)";
    QTest::newRow("character data not closed") << QByteArray("<a><![CDATA[x")
                                               << "finisce a metà di una sezione di testo (CDATA) (riga 1)";
    QTest::newRow("a declaration without its version") << QByteArray("<?xml encoding=\"UTF-8\"?><a/>")
                                                       << "contiene una dichiarazione XML non valida (riga 1)";
    QTest::newRow("a public identifier of characters it may not hold")
        << QByteArray("<!DOCTYPE a PUBLIC \"a{\" \"b\"><a/>") << "contiene un identificatore pubblico non valido (riga 1)";
}

// Every fault of XML that expat can report in a sheet's part (read as its
// elements come: no document type, so no entity but the five of XML) is
// refused with its reason in Italian and its line.
void TestWorkbookReader::xmlErrorsInItalian()
{
    QFETCH(QByteArray, part);
    QFETCH(QString, reason);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    QList<ZipPart> parts = mInlineStringParts(mInlineStringSheet(customerSheet()));
    for (ZipPart &p : parts)
        if (p.name == "xl/worksheets/sheet1.xml")
            p.bytes = part;
    writeZip(path, parts);
    checkRead(path, {}, "La parte del foglio 'Clienti' non si legge: " + reason + ".");
}

void TestWorkbookReader::shapesOfAnXlsxSheet_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason");  // empty: imported
    QTest::newRow("rows and cells without their numbers") << "unnumbered" << QString();
    QTest::newRow("a prefix on the sheet's namespace") << "prefixed" << QString();
    QTest::newRow("rows out of their order") << "unordered" << QString();
    QTest::newRow("a number written with an exponent") << "exponent" << QString();
    QTest::newRow("a document type") << "doctype" << "tipo di documento";
}

// The sheet's part as other programs may write it: rows and cells that give
// no number follow the one before, any prefix names the sheet's namespace,
// rows out of their order keep their own places; a part that declares a
// document type is refused, nothing imported.
void TestWorkbookReader::shapesOfAnXlsxSheet()
{
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    QList<QStringList> expected = kCustomers;
    std::reverse(expected.begin(), expected.end());
    QByteArray sheet = mInlineStringSheet(customerSheet());
    if (shape == "unnumbered") {
        sheet = QString::fromUtf8(sheet).remove(QRegularExpression(" r=\"[A-Z]*[0-9]+\"")).toUtf8();
    } else if (shape == "prefixed") {
        sheet = QString::fromUtf8(sheet)
                    .replace(QRegularExpression("<(/?)(worksheet|sheetData|row|c|is|t)\\b"), "<\\1x:\\2")
                    .replace("xmlns=", "xmlns:x=")
                    .toUtf8();
    } else if (shape == "unordered") {
        const qsizetype second = sheet.indexOf("<row r=\"2\""), third = sheet.indexOf("<row r=\"3\""),
                        end = sheet.indexOf("</sheetData>");
        sheet = sheet.left(second) + sheet.mid(third, end - third) + sheet.mid(second, third - second) + sheet.mid(end);
    } else if (shape == "exponent") {
        sheet.replace("</row></sheetData>", "<c r=\"L3\"><v>1.5E-3</v></c></row></sheetData>");
        for (QStringList &row : expected)
            if (row.first() == kCustomers.last().first())
                row.last() = "0,0015";
    } else if (shape == "doctype") {
        sheet.replace("<worksheet ", "<!DOCTYPE worksheet [<!ENTITY e \"x\">]><worksheet ");
    }
    writeZip(path, mInlineStringParts(sheet));
    const ImportExportResult r = importCustomersFromFile(path, "xlsx");
    if (!reason.isEmpty()) {
        checkRefused(r, path, reason, 1);
        return;
    }
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), expected);
}

// The old binary form's own ways with texts and numbers: a shared text
// whose characters go on in CONTINUE records, of 8 bits in the first and 16
// in those after it (a character beyond Latin-1 there); a text in a LABEL
// record; plain numbers as integers and hundredths in an RK record and in
// a MULRK run.
void TestWorkbookReader::textsAndNumbersOfTheOldForm()
{
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const auto rk = [](double d) { return XlsCell{XlsCell::Rk, {}, d}; };
    QList<QList<XlsCell>> rows = mXlsTextCells({kHeads});
    rows << QList<XlsCell>{XlsCell{XlsCell::Text, "Società Ünione Commercio Italiana Generale \u2014 Żółć Srl"},
                           XlsCell{XlsCell::Label, "Via Città 1 \u2014 \u03A9"}, rk(40121), XlsCell{XlsCell::Text, "Milano"},
                           XlsCell{XlsCell::Label, "MI"}, rk(-7), rk(0.05), rk(1234.5), rk(536870911)};
    const QByteArray bytes = mXlsBytes("Clienti", rows, {}, XlsTexts{true, false, 32});
    // The name begins in a piece of 8-bit characters and goes on in one of
    // 16-bit characters.
    QVERIFY(bytes.contains(QByteArray("Societ\xE0", 7)));
    QVERIFY(bytes.contains(QByteArray("\x14\x20 \x00\x7B\x01", 6)));
    writeFile(path, bytes);
    const ImportExportResult r = importCustomersFromFile(path, "xls");
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{{"Società Ünione Commercio Italiana Generale \u2014 Żółć Srl", "Via Città 1 \u2014 \u03A9",
                                                  "40121", "Milano", "MI", "-7", "0,05", "1234,5", "536870911", "", "",
                                                  ""}}));
}

// A line ended by a carriage return and a line feed (the old binary form's
// way, and Excel's escape before a line feed) or by a carriage return alone
// is a line as one ended by a line feed: the lines are joined by line feeds,
// in shared texts, texts of their own and formulas' texts.
void TestWorkbookReader::linesEndedByCarriageReturns()
{
    QTemporaryDir dir;
    const QString xls = dir.filePath("righe.xls"), xlsx = dir.filePath("righe.xlsx");
    writeXlsCells(xls, "Clienti",
                  {{XlsCell{XlsCell::Text, "riga uno\r\nriga due"}, XlsCell{XlsCell::Label, "a\rb\r\n"},
                    XlsCell{XlsCell::FormulaText, "x\r\r\ny"}}});
    writeZip(xlsx, mInlineStringParts("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                      "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>riga uno&#13;\nriga due</t></is></c>"
                                      "<c r=\"B1\" t=\"inlineStr\"><is><t>a&#13;b&#13;</t></is></c>"
                                      "<c r=\"C1\" t=\"str\"><v>x&#13;&#13;\ny</v></c></row></sheetData></worksheet>"));
    for (const auto &[path, form] : {std::pair{xls, "XLS"}, std::pair{xlsx, "XLSX"}}) {
        QList<QStringList> rows;
        int columns = 0;
        QString error;
        QVERIFY2(mblnReadWorkbook(path, form, "Clienti", 0, rows, columns, error), qPrintable(error));
        QCOMPARE(rows, (QList<QStringList>{{"riga uno\nriga due", "a\nb\n", "x\n\ny"}}));
    }
}

void TestWorkbookReader::emptyTexts_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QList<QStringList>>("rows");
    const QList<QStringList> rossi{{"Ragione Sociale", "Indirizzo"}, {"Rossi", ""}};
    QTest::newRow("xlsx whose only shared text is empty") << "only.xlsx" << rossi;
    QTest::newRow("xlsx whose first shared text is empty") << "first.xlsx" << rossi;
    QTest::newRow("xls whose only shared text is empty") << "only.xls" << rossi;
    QTest::newRow("xls whose first shared text is empty, a heading's")
        << "first.xls" << QList<QStringList>{{"", "Indirizzo"}, {"Rossi", "Via Roma"}};
    QTest::newRow("xls of a formula whose text is empty, the sheet's first text of its own")
        << "formula.xls" << rossi;
}

// An empty text where the workbook's texts begin, shared or a cell's own,
// is an empty cell like any other: the reader neither crashes nor refuses.
void TestWorkbookReader::emptyTexts()
{
    QFETCH(QString, file);
    QFETCH(QList<QStringList>, rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const auto label = [](const QString &text) { return XlsCell{XlsCell::Label, text}; };
    if (file == "only.xlsx") {
        writeZip(path, mXlsxParts(mSheetXml({{inlineCell("Ragione Sociale"), inlineCell("Indirizzo")},
                                             {inlineCell("Rossi"), "<c t=\"s\"><v>0</v></c>"}}),
                                  mSharedStringsXml({"<t/>"})));
    } else if (file == "first.xlsx") {
        const auto shared = [](int i) { return "<c t=\"s\"><v>" + QByteArray::number(i) + "</v></c>"; };
        writeZip(path, mXlsxParts(mSheetXml({{shared(1), shared(2)}, {shared(3), shared(0)}}),
                                  mSharedStringsXml({"<t></t>", "<t>Ragione Sociale</t>", "<t>Indirizzo</t>",
                                                     "<t>Rossi</t>"})));
    } else if (file == "only.xls") {
        writeXlsCells(path, "Clienti", {{label("Ragione Sociale"), label("Indirizzo")},
                                        {label("Rossi"), XlsCell{XlsCell::Text, ""}}});
    } else if (file == "first.xls") {
        writeXlsCells(path, "Clienti", {{XlsCell{XlsCell::Text, ""}, XlsCell{XlsCell::Text, "Indirizzo"}},
                                        {XlsCell{XlsCell::Text, "Rossi"}, XlsCell{XlsCell::Text, "Via Roma"}}});
    } else {
        writeXlsCells(path, "Clienti", {{XlsCell{XlsCell::Text, "Ragione Sociale"}, XlsCell{XlsCell::Text, "Indirizzo"}},
                                        {XlsCell{XlsCell::Text, "Rossi"}, XlsCell{XlsCell::FormulaText, ""}}});
    }
    checkRead(path, rows);
}

// The store of a sheet's texts keeps an empty text whenever it comes: the
// first of all, and the first after it was emptied of a text longer than
// its blocks or of more than one block of texts.
void TestWorkbookReader::textStoreOfEmptyTexts()
{
    sheetreader::TextStore texts;
    QCOMPARE(texts.add(""), 0u);
    QCOMPARE(texts.add("Rossi"), 1u);
    QCOMPARE(texts.at(0), std::string_view());
    QCOMPARE(texts.at(1), std::string_view("Rossi"));
    const std::string longest(std::size_t(9) << 20, 'x');  // longer than a block
    for (const int blocks : {1, 2}) {
        texts.clear();
        for (int i = 0; i < blocks; ++i)
            texts.add(longest);
        texts.clear();
        QCOMPARE(texts.add(""), 0u);
        QCOMPARE(texts.add("Bianchi"), 1u);
        QCOMPARE(texts.at(0), std::string_view());
        QCOMPARE(texts.at(1), std::string_view("Bianchi"));
    }
}

void TestWorkbookReader::clockTimes_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("iso");
    QTest::newRow("Office Open XML") << "xlsx" << false;
    QTest::newRow("Office Open XML, dates of the ISO form") << "xlsx" << true;
    QTest::newRow("old binary") << "xls" << false;
}

// A date with its time shown by a format of the time of day gives that
// time, whatever its day; only an elapsed time's format counts its hours
// past a day. So too for a date an .xlsx stores as its ISO text (t="d", as
// SheetJS writes its dates), as the day it stands for counts in the
// workbook.
void TestWorkbookReader::clockTimes()
{
    QFETCH(QString, form);
    QFETCH(bool, iso);
    QTemporaryDir dir;
    const QString path = dir.filePath("orari." + form);
    const QStringList codes{"hh:mm", "h:mm:ss", "hh:mm", "[h]:mm", "[mm]:ss", "mm:ss"};
    const QList<double> values{45721.5, 45721.75, 1.0, 1.5, 1.5, 45721 + 90.0 / 86400};
    const QList<QByteArray> isoValues{"2025-03-05T12:00:00.000Z", "2025-03-05T18:00:00", "1900-01-01T00:00:00",
                                      "1900-01-01T12:00:00", "1900-01-01T12:00:00", "2025-03-05T00:01:30Z"};
    const QStringList heads{"Orario", "Mezzogiorno", "Sera", "Giorno uno", "Ore", "Minuti", "Minuti e secondi"};
    if (form == "xlsx") {
        QList<QByteArray> headCells, cells{inlineCell("Rossi")};
        for (const QString &h : heads)
            headCells << inlineCell(h.toUtf8());
        for (int i = 0; i < values.size(); ++i)
            cells << "<c s=\"" + QByteArray::number(i + 1) + (iso ? "\" t=\"d\"><v>" + isoValues.at(i) : "\"><v>"
                     + QByteArray::number(values.at(i), 'g', 17)) + "</v></c>";
        writeZip(path, mXlsxParts(mSheetXml({headCells, cells}), {}, mStylesXml(codes)));
    } else {
        QList<XlsCell> headCells, cells{XlsCell{XlsCell::Text, "Rossi"}};
        for (const QString &h : heads)
            headCells << XlsCell{XlsCell::Text, h};
        for (int i = 0; i < values.size(); ++i)
            cells << XlsCell{XlsCell::Number, {}, values.at(i), 21 + i};
        writeFile(path, mXlsBytes("Clienti", {headCells, cells}, {}, {}, codes));
    }
    checkRead(path, {heads, {"Rossi", "12:00", "18:00", "00:00", "36:00", "36:00", "00:01:30"}});
}

void TestWorkbookReader::escapesOfXlsxTexts_data()
{
    QTest::addColumn<QByteArray>("markup");  // of the text, in its shared or inline element
    QTest::addColumn<QString>("text");       // empty: refused as too long
    QTest::newRow("a carriage return before each line feed")
        << QByteArray("<t>riga uno_x000D_\nriga due_x000D_\nriga tre</t>") << "riga uno\nriga due\nriga tre";
    QTest::newRow("an escape's underscore escaped") << QByteArray("<t>_x005F_x000D_ e _x005F_</t>") << "_x000D_ e _";
    QTest::newRow("underscores that begin no escape")
        << QByteArray("<t>a_b _x00 _x00G0_ _X000D_ _x000D</t>") << "a_b _x00 _x00G0_ _X000D_ _x000D";
    QTest::newRow("a tab, a character beyond Latin-1, a pair of surrogates, small letters")
        << QByteArray("<t>a_x0009_b _x20AC_ _xD83D__xDE00_ _x00e8_</t>") << "a\tb \u20AC \U0001F600 \u00E8";
    QTest::newRow("a surrogate alone") << QByteArray("<t>a_xD83D_b_xDE00_</t>") << "a?b?";
    QTest::newRow("runs, a line break across two of them")
        << QByteArray("<r><t>uno_x000D_</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">\ndue_x0020_</t></r>")
        << "uno\ndue ";
    QTest::newRow("a phonetic guide, no part of the text")
        << QByteArray("<t>abc</t><rPh sb=\"0\" eb=\"1\"><t>_x0041_</t></rPh>") << "abc";
    QTest::newRow("as many characters as a cell holds, each an escape")
        << "<t>" + QByteArray("_x0041_").repeated(32767) + "</t>" << QString(32767, 'A');
    QTest::newRow("one more") << "<t>" + QByteArray("_x0041_").repeated(32768) + "</t>" << QString();
}

// The escapes of the texts of an .xlsx are read as the spreadsheet reads
// them, in its shared texts and in those of its cells alike; a line break
// written as a carriage return and a line feed is one line break, as the
// spreadsheet shows it.
void TestWorkbookReader::escapesOfXlsxTexts()
{
    QFETCH(QByteArray, markup);
    QFETCH(QString, text);
    QTemporaryDir dir;
    for (const bool blnShared : {true, false}) {
        const QString path = dir.filePath(blnShared ? "condivisi.xlsx" : "celle.xlsx");
        const QByteArray cell = blnShared ? "<c t=\"s\"><v>0</v></c>" : "<c t=\"inlineStr\"><is>" + markup + "</is></c>";
        writeZip(path, mXlsxParts(mSheetXml({{inlineCell("Note")}, {cell}}),
                                  blnShared ? mSharedStringsXml({markup}) : QByteArray()));
        if (text.isEmpty())
            checkRead(path, {}, "più lungo di quanto una cella possa tenere");
        else
            checkRead(path, {{"Note"}, {text}});
    }
}

void TestWorkbookReader::partsOfAPackage_data()
{
    QTest::addColumn<QString>("shape");
    QTest::addColumn<QString>("reason");  // empty: read
    QTest::newRow("the workbook elsewhere, its parts named from the root, climbing and from its folder")
        << "elsewhere" << QString();
    QTest::newRow("part names of another case than their relationships give") << "case" << QString();
    QTest::newRow("a name with an encoded blank") << "encoded" << QString();
    QTest::newRow("a target that climbs past the root, held inside the package") << "climbing" << QString();
    QTest::newRow("two parts of one name in different cases") << "twice" << "due volte la voce";
    QTest::newRow("the workbook the package names missing") << "missing" << "parte del foglio 'Clienti'";
    QTest::newRow("a binary workbook (.xlsb) named .xlsx")
        << "binary" << "Il file non si può leggere: è una cartella di lavoro binaria di Excel (.xlsb), una forma che il programma non legge: salvarla in Excel come cartella di lavoro .xlsx.";
}

// The parts of an .xlsx are where the package's relationships put them,
// whatever their place and the case of their names; the names stay inside
// the package.
void TestWorkbookReader::partsOfAPackage()
{
    QFETCH(QString, shape);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    QList<ZipPart> parts = mXlsxParts(mSheetXml({{"<c t=\"s\"><v>0</v></c>", "<c t=\"s\"><v>1</v></c>"},
                                                 {"<c t=\"s\"><v>2</v></c>", "<c s=\"1\"><v>45721</v></c>"}}),
                                      mSharedStringsXml({"<t>Ragione Sociale</t>", "<t>Data</t>", "<t>Rossi</t>"}),
                                      mStylesXml({"dd/mm/yyyy"}));
    const auto part = [&](const QString &name) -> ZipPart & {
        for (ZipPart &p : parts)
            if (p.name == name)
                return p;
        return parts.first();
    };
    const auto retarget = [&](const QString &rels, const QByteArray &from, const QByteArray &to) {
        ZipPart &p = part(rels);
        QVERIFY(p.bytes.contains("Target=\"" + from + "\""));
        p.bytes.replace("Target=\"" + from + "\"", "Target=\"" + to + "\"");
    };
    if (shape == "elsewhere") {
        retarget("_rels/.rels", "xl/workbook.xml", "/libro/cartella.xml");
        retarget("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "../fogli/foglio.xml");
        retarget("xl/_rels/workbook.xml.rels", "sharedStrings.xml", "/testi/condivisi.xml");
        retarget("xl/_rels/workbook.xml.rels", "styles.xml", "./stili.xml");
        part("xl/workbook.xml").name = "libro/cartella.xml";
        part("xl/_rels/workbook.xml.rels").name = "libro/_rels/cartella.xml.rels";
        part("xl/worksheets/sheet1.xml").name = "fogli/foglio.xml";
        part("xl/sharedStrings.xml").name = "testi/condivisi.xml";
        part("xl/styles.xml").name = "libro/stili.xml";
    } else if (shape == "case") {
        retarget("_rels/.rels", "xl/workbook.xml", "XL/Workbook.xml");
        part("xl/sharedStrings.xml").name = "xl/SharedStrings.xml";
        part("xl/worksheets/sheet1.xml").name = "xl/Worksheets/Sheet1.xml";
        part("xl/_rels/workbook.xml.rels").name = "xl/_rels/Workbook.xml.rels";
    } else if (shape == "encoded") {
        retarget("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "worksheets/foglio%201.xml");
        part("xl/worksheets/sheet1.xml").name = "xl/worksheets/foglio 1.xml";
    } else if (shape == "climbing") {
        retarget("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "../../../xl/worksheets/sheet1.xml");
    } else if (shape == "twice") {
        parts << ZipPart{"xl/Worksheets/Sheet1.xml", part("xl/worksheets/sheet1.xml").bytes};
    } else if (shape == "missing") {
        retarget("_rels/.rels", "xl/workbook.xml", "libro/cartella.xml");
    } else if (shape == "binary") {
        // The workbook's records as the binary form writes them: the book's
        // start, its version, the first sheet.
        retarget("_rels/.rels", "xl/workbook.xml", "xl/workbook.bin");
        part("xl/workbook.xml").name = "xl/workbook.bin";
        static const char kRecords[] = "\x83\x01\x00\x80\x01\x32\x00\x00\x00\x9C\x01\x15\x00\x00\x00\x00\x01\x00"
                                       "\x00\x00\x04\x00\x00\x00r\x00I\x00d\x001\x00";
        part("xl/workbook.bin").bytes = QByteArray(kRecords, sizeof kRecords - 1);
    }
    writeZip(path, parts);
    checkRead(path, {{"Ragione Sociale", "Data"}, {"Rossi", "05/03/2025"}}, reason);
}

void TestWorkbookReader::zip64Archives_data()
{
    QTest::addColumn<bool>("blnEnd");
    QTest::addColumn<bool>("blnOnly");
    QTest::addColumn<bool>("blnEntries");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");  // empty: read
    QTest::newRow("the zip64 end records before the usual one") << true << false << false << "" << "";
    QTest::newRow("the zip64 end records alone") << true << true << false << "" << "";
    QTest::newRow("every entry's sizes and offset in its zip64 field") << false << false << true << "" << "";
    QTest::newRow("all of it, as a writer of large archives writes them") << true << true << true << "" << "";
    QTest::newRow("the zip64 end record beyond the file")
        << true << true << false << "end64" << "L'indice esteso (zip64) dell'archivio zip è danneggiato.";
    QTest::newRow("the zip64 end record's size past its locator")
        << true << true << false << "end64size" << "L'indice esteso (zip64) dell'archivio zip è danneggiato.";
    QTest::newRow("the zip64 directory beyond the file")
        << true << true << false << "diroffset" << "va oltre la fine del file";
    QTest::newRow("more zip64 entries than the directory holds")
        << true << true << false << "count" << "L'indice dell'archivio zip è danneggiato.";
    QTest::newRow("an entry's zip64 field without its offset")
        << true << true << true << "field" << "non dà le misure del formato esteso (zip64)";
    QTest::newRow("an entry's zip64 offset beyond its directory")
        << true << true << true << "offset" << "non si trova dove l'indice la pone";
    QTest::newRow("an entry's zip64 compressed size beyond the file")
        << true << true << true << "compressed" << "più dell'intero file";
    QTest::newRow("an entry's local zip64 size other than its directory's")
        << true << true << true << "local" << "non corrisponde al suo indice";
}

// An archive in the zip64 form is read as any other, every figure of its
// zip64 records and fields held to the file.
void TestWorkbookReader::zip64Archives()
{
    QFETCH(bool, blnEnd);
    QFETCH(bool, blnOnly);
    QFETCH(bool, blnEntries);
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    QByteArray bytes = mZipBytes(mInlineStringParts(mInlineStringSheet(customerSheet())),
                                 ZipForm{blnEnd, blnOnly, blnEntries});
    const qsizetype end64 = bytes.lastIndexOf(QByteArray("PK\x06\x06", 4));
    // The sheet's part: its name in its directory record, its zip64 field
    // after it; in its local header, its zip64 field after it.
    const QByteArray name = "xl/worksheets/sheet1.xml";
    const qsizetype dirName = bytes.lastIndexOf(name), localName = bytes.indexOf(name);
    const auto patch64 = [&](qsizetype at, quint64 v) {
        QByteArray b;
        mLe64(b, v);
        bytes.replace(at, 8, b);
    };
    if (damage == "end64")
        patch64(bytes.lastIndexOf(QByteArray("PK\x06\x07", 4)) + 8, quint64(1) << 40);
    else if (damage == "end64size")
        patch64(end64 + 4, 45);
    else if (damage == "diroffset")
        patch64(end64 + 48, quint64(1) << 40);
    else if (damage == "count") {
        patch64(end64 + 24, quint64(1) << 40);
        patch64(end64 + 32, quint64(1) << 40);
    } else if (damage == "field")
        bytes[dirName + name.size() + 2] = char(16);  // the field holds the two sizes only
    else if (damage == "offset")
        patch64(dirName + name.size() + 4 + 16, quint64(1) << 40);
    else if (damage == "compressed")
        patch64(dirName + name.size() + 4 + 8, quint64(1) << 40);
    else if (damage == "local")
        patch64(localName + name.size() + 4, 7);
    writeFile(path, bytes);
    checkRead(path, customerSheet(), reason);
}

void TestWorkbookReader::formsOfTheOldBinaryWorkbook_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("Excel 95") << "biff5";
    QTest::newRow("Excel 95 whose sheet's BOF says Excel 97") << "biff5:600";
    QTest::newRow("Excel 97 whose sheet's BOF says Excel 95") << "biff8:500";
    QTest::newRow("Excel 97 of rich-text shared texts, whole in their records") << "rich:0";
    QTest::newRow("the same of 8-bit characters going on across records of 17 bytes") << "rich8:17";
    QTest::newRow("of 41 bytes") << "rich8:41";
    QTest::newRow("of 16-bit characters, records of 40 bytes") << "rich:40";
    QTest::newRow("of 1,001 bytes") << "rich:1001";
}

// An old binary workbook is read by the form its globals' BOF says, whatever
// its sheet's own BOF says; the rich-text runs and phonetic parts of its
// shared texts, in their records or going on across them, are passed over.
void TestWorkbookReader::formsOfTheOldBinaryWorkbook()
{
    QFETCH(QString, form);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const QStringList how = form.split(':');
    const QList<QList<XlsCell>> cells = mXlsTextCells(customerSheet());
    if (how[0] == "biff5") {
        writeFile(path, mXls5Bytes("Clienti", cells, how.size() > 1 ? how[1].toInt(nullptr, 16) : 0x0500));
    } else if (how[0] == "biff8") {
        QByteArray bytes = mXlsBytes("Clienti", cells);
        const qsizetype at = bytes.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06\x10\x00", 8));  // the sheet's BOF
        QVERIFY(at > 0);
        bytes[at + 5] = char(0x05);
        writeFile(path, bytes);
    } else {
        writeFile(path, mXlsBytes("Clienti", cells, {}, XlsTexts{how[0] == "rich8", true, how[1].toInt()}));
    }
    checkRead(path, customerSheet());
}

// ---- Excel 5 and 95: one cell (or a run of them) at A1 of a sheet whose
// last cell is "fine" at D1, in the workbook's code page and number formats

namespace {

QByteArray xls5Head(int column, int xf)
{
    return mLe16Bytes(0) + mLe16Bytes(column) + mLe16Bytes(xf);
}

QByteArray xls5Label(const QByteArray &bytes, int xf = xfDefault, int type = 0x0204)
{
    return mXlsRecord(type, xls5Head(0, xf) + mLe16Bytes(int(bytes.size())) + bytes);
}

// A rich text (RSTRING): a LABEL, then its runs of fonts (a count of a byte,
// two bytes each).
QByteArray xls5RichLabel(const QByteArray &bytes)
{
    return mXlsRecord(0x00D6, xls5Head(0, xfDefault) + mLe16Bytes(int(bytes.size())) + bytes + char(2) + char(0) + char(0)
                                  + char(3) + char(1));
}

QByteArray xls5Number(double value, int xf)
{
    return mXlsRecord(0x0203, xls5Head(0, xf) + mLeDouble(value));
}

// A formula (=1 in its tokens) and its result: a number, or in the form of
// the results that are none: a text (kind 0, in the STRING record after
// it), a boolean (1), an error (2), an empty text (3).
QByteArray xls5Formula(const QByteArray &result, int xf = xfDefault)
{
    return mXlsRecord(0x0006, xls5Head(0, xf) + result + mLe16Bytes(0) + mLe32Bytes(0) + mLe16Bytes(3) + char(0x1E) + mLe16Bytes(1));
}
QByteArray xls5Result(int kind, int value)
{
    return QByteArray(1, char(kind)) + char(0) + char(value) + QByteArray(3, '\0') + char(0xFF) + char(0xFF);
}
// The text result of a formula in the forms before Excel 97: a 16-bit
// length and the bytes.
QByteArray xls5String(const QByteArray &bytes)
{
    return mXlsRecord(0x0207, mLe16Bytes(int(bytes.size())) + bytes);
}

QByteArray xls5BoolErr(int value, bool blnError)
{
    return mXlsRecord(0x0205, xls5Head(0, xfDefault) + char(value) + char(blnError ? 1 : 0));
}

// The sheet of the cells given and "fine" at D1.
QByteArray xls5Sheet(const QByteArray &cells)
{
    return mXls5Dimension(1, 4) + cells
        + mXlsRecord(0x0204, mLe16Bytes(0) + mLe16Bytes(3) + mLe16Bytes(xfDefault) + mLe16Bytes(4) + "fine");
}

} // namespace

void TestWorkbookReader::cellsOfExcel95_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<bool>("bln1904");
    QTest::addColumn<QByteArray>("format");  // the number format of the cell format 21
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QStringList>("row");
    const int xf = 21;
    const auto row = [](const QString &a, const QString &b = {}) { return QStringList{a, b, "", "fine"}; };
    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    const QString citta = QString::fromUtf8("Città");

    // Texts, in the code page the workbook names.
    QTest::newRow("a text of Windows' Western code page")
        << 1252 << false << QByteArray() << xls5Label("Citt\xE0 \x80 \x96 \x93ok\x94") << row(QString::fromUtf8("Città € – “ok”"));
    QTest::newRow("the same with no code page named") << -1 << false << QByteArray() << xls5Label("Citt\xE0")
                                                      << row(citta);
    QTest::newRow("a rich text (RSTRING)") << 1252 << false << QByteArray() << xls5RichLabel("Rossi \xE8 Srl")
                                           << row(QString::fromUtf8("Rossi è Srl"));
    QTest::newRow("code page of UTF-16, a text of ASCII in bytes")
        << 1200 << false << QByteArray() << xls5Label("Rossi Srl") << row("Rossi Srl");
    QTest::newRow("code page of UTF-16, a text beyond ASCII in UTF-16, its length in bytes")
        << 1200 << false << QByteArray() << xls5Label(utf16(citta + " 😀")) << row(citta + " 😀");
    QTest::newRow("code page of UTF-16, a text of no zero byte") << 1200 << false << QByteArray()
                                                                 << xls5Label(utf16("€—")) << row("€—");
    QTest::newRow("code page of UTF-16, a rich text") << 1200 << false << QByteArray() << xls5RichLabel(utf16(citta))
                                                      << row(citta);
    QTest::newRow("UTF-8, a byte of no character as ?") << 65001 << false << QByteArray()
                                                        << xls5Label("Citt\xC3\xA0 \xFF") << row(citta + " ?");
    QTest::newRow("the DOS code page of Western Europe (850)")
        << 850 << false << QByteArray() << xls5Label("Citt\x85 \x8A") << row(QString::fromUtf8("Città è"));
    QTest::newRow("the first DOS code page (437)") << 437 << false << QByteArray() << xls5Label("\x82\x9C")
                                                   << row(QString::fromUtf8("é£"));
    QTest::newRow("Windows' Cyrillic code page") << 1251 << false << QByteArray() << xls5Label("\xCC\xE8\xF0")
                                                 << row(QString::fromUtf8("Мир"));
    QTest::newRow("Windows' Japanese code page, of two bytes a character, one cut off at the end")
        << 932 << false << QByteArray() << xls5Label("\x82\xA0 A\x82") << row(QString::fromUtf8("あ A?"));
    QTest::newRow("a text going on in a CONTINUE record")
        << 1252 << false << QByteArray()
        << mXlsRecord(0x0204, xls5Head(0, xfDefault) + mLe16Bytes(300) + QByteArray(100, 'a'))
               + mXlsRecord(0x003C, QByteArray(199, 'b') + "\xE0")
        << row(QString(100, 'a') + QString(199, 'b') + QString::fromUtf8("à"));

    // Numbers by their cell's format.
    QTest::newRow("a percentage (NUMBER)") << 1252 << false << QByteArray("0%") << xls5Number(0.22, xf) << row("22%");
    QTest::newRow("a percentage of decimals (RK of hundredths)")
        << 1252 << false << QByteArray("0.0%") << mXlsRecord(0x027E, xls5Head(0, xf) + mLe32Bytes(12 * 4 + 3))
        << row("12%");
    QTest::newRow("a date (RK of an integer)") << 1252 << false << QByteArray("dd/mm/yyyy")
                                               << mXlsRecord(0x027E, xls5Head(0, xf) + mLe32Bytes(45721 * 4 + 2))
                                               << row("05/03/2025");
    QTest::newRow("a date with its time") << 1252 << false << QByteArray("dd/mm/yyyy hh:mm")
                                          << xls5Number(45721.6041666667, xf) << row("05/03/2025 14:30");
    QTest::newRow("a date and time shown as a clock time") << 1252 << false << QByteArray("hh:mm")
                                                           << xls5Number(45721.75, xf) << row("18:00");
    QTest::newRow("an elapsed time over a day") << 1252 << false << QByteArray("[h]:mm") << xls5Number(1.5, xf)
                                                << row("36:00");
    QTest::newRow("a run of numbers (MULRK): a percentage, a plain integer")
        << 1252 << false << QByteArray("0%")
        << mXlsRecord(0x00BD, mLe16Bytes(0) + mLe16Bytes(0) + mLe16Bytes(xf) + mLe32Bytes(22 * 4 + 3) + mLe16Bytes(xfDefault)
                                  + mLe32Bytes(40121 * 4 + 2) + mLe16Bytes(1))
        << row("22%", "40121");
    QTest::newRow("a date of a workbook counting from 1904") << 1252 << true << QByteArray("dd/mm/yyyy")
                                                             << xls5Number(0, xf) << row("01/01/1904");
    QTest::newRow("the same, 5 March 2025") << 1252 << true << QByteArray("dd/mm/yyyy") << xls5Number(44259, xf)
                                            << row("05/03/2025");
    QTest::newRow("a number of a currency format of the code page's euro sign")
        << 1252 << false << QByteArray("#,##0.00 \x80") << xls5Number(1234.5, xf) << row("1234,5");

    // Formulas by their results, booleans and errors.
    QTest::newRow("a formula giving a number") << 1252 << false << QByteArray() << xls5Formula(mLeDouble(2.5))
                                               << row("2,5");
    QTest::newRow("a formula giving a percentage") << 1252 << false << QByteArray("0%")
                                                   << xls5Formula(mLeDouble(0.5), xf) << row("50%");
    QTest::newRow("a formula giving a text") << 1252 << false << QByteArray()
                                             << xls5Formula(xls5Result(0, 0)) + xls5String("Citt\xE0") << row(citta);
    QTest::newRow("a formula giving a text of the code page of UTF-16")
        << 1200 << false << QByteArray() << xls5Formula(xls5Result(0, 0)) + xls5String(utf16(citta)) << row(citta);
    QTest::newRow("a formula giving an empty text in its STRING") << 1252 << false << QByteArray()
                                                                  << xls5Formula(xls5Result(0, 0)) + xls5String("")
                                                                  << row("");
    QTest::newRow("a formula giving an empty text by its kind") << 1252 << false << QByteArray()
                                                                << xls5Formula(xls5Result(3, 0)) << row("");
    QTest::newRow("a formula giving TRUE") << 1252 << false << QByteArray() << xls5Formula(xls5Result(1, 1))
                                           << row("VERO");
    QTest::newRow("a formula giving an error") << 1252 << false << QByteArray() << xls5Formula(xls5Result(2, 0x07))
                                               << row("#DIV/0!");
    QTest::newRow("a boolean (BOOLERR) FALSE") << 1252 << false << QByteArray() << xls5BoolErr(0, false)
                                               << row("FALSO");
    QTest::newRow("a boolean TRUE") << 1252 << false << QByteArray() << xls5BoolErr(1, false) << row("VERO");
    QTest::newRow("an error (BOOLERR)") << 1252 << false << QByteArray() << xls5BoolErr(0x2A, true) << row("#N/A");
    QTest::newRow("a cell of a format alone (BLANK)") << 1252 << false << QByteArray()
                                                      << mXlsRecord(0x0201, xls5Head(0, xfDefault)) << row("");
}

// An Excel 5 or 95 workbook's cells are read as their program shows them,
// each taken as its text in the one form of every workbook.
void TestWorkbookReader::cellsOfExcel95()
{
    QFETCH(int, codePage);
    QFETCH(bool, bln1904);
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, cells);
    QFETCH(QStringList, row);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    Xls5Book book;
    book.codePage = codePage;
    book.bln1904 = bln1904;
    if (!format.isEmpty())
        book.formats << format;
    book.sheet = xls5Sheet(cells);
    writeFile(path, mXls5Book(book));
    checkRead(path, {row});
}

void TestWorkbookReader::hostileExcel95Workbooks_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QByteArray>("cells");
    QTest::addColumn<QString>("reason");
    const QString shorter = "Il file non si può leggere: un suo record è più corto di quanto il suo tipo richieda.";
    const QString unreadable = "Il file non si può leggere: ";
    const QString none;
    QTest::newRow("a number's record (NUMBER) shorter than its kind")
        << 1252 << none << mXlsRecord(0x0203, xls5Head(0, xfDefault) + QByteArray(6, '\0')) << shorter;
    QTest::newRow("a boolean's record (BOOLERR) shorter than its kind")
        << 1252 << none << mXlsRecord(0x0205, xls5Head(0, xfDefault) + char(1)) << shorter;
    QTest::newRow("a formula's record shorter than its kind")
        << 1252 << none << mXlsRecord(0x0006, xls5Head(0, xfDefault) + mLeDouble(1)) << shorter;
    QTest::newRow("a text (LABEL) longer than its record")
        << 1252 << none << mXlsRecord(0x0204, xls5Head(0, xfDefault) + mLe16Bytes(30) + "Rossi") << shorter;
    QTest::newRow("a text of no length in a record of none")
        << 1252 << none << mXlsRecord(0x0204, xls5Head(0, xfDefault) + char(5)) << shorter;
    QTest::newRow("a rich text (RSTRING) longer than its record")
        << 1252 << none << mXlsRecord(0x00D6, xls5Head(0, xfDefault) + mLe16Bytes(300) + "Rossi" + char(0))
        << shorter;
    QTest::newRow("a text going on past its CONTINUE records")
        << 1252 << none
        << mXlsRecord(0x0204, xls5Head(0, xfDefault) + mLe16Bytes(300) + QByteArray(100, 'a'))
               + mXlsRecord(0x003C, QByteArray(50, 'b'))
        << shorter;
    QTest::newRow("a formula's text (STRING) longer than its record")
        << 1252 << none << xls5Formula(xls5Result(0, 0)) + mXlsRecord(0x0207, mLe16Bytes(40) + "Rossi")
        << shorter;
    QTest::newRow("a number format's text longer than its record")
        << 1252 << "formatlength" << xls5Number(1, 21) << shorter;
    QTest::newRow("the used range (DIMENSION) shorter than its kind")
        << 1252 << none << mXlsRecord(0x0200, QByteArray(8, '\0')) << shorter;
    QTest::newRow("a code page that is none known") << 12345 << none << xls5Label("Rossi")
                                                    << unreadable + "i suoi testi sono in una codifica dei caratteri "
                                                                    "che non si conosce (pagina di codici 12345).";
    QTest::newRow("a sheet's name longer than its record") << 1252 << "namelength" << xls5Label("Rossi") << shorter;
}

// An Excel 5 or 95 workbook whose records say more than they hold, or whose
// texts are of a code page unknown, is refused with message 103 and its
// reason, nothing imported.
void TestWorkbookReader::hostileExcel95Workbooks()
{
    QFETCH(int, codePage);
    QFETCH(QString, damage);
    QFETCH(QByteArray, cells);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    Xls5Book book;
    book.codePage = codePage;
    book.formats << "0%";
    book.sheet = xls5Sheet(cells);
    QByteArray bytes = mXls5Book(book);
    if (!damage.isEmpty()) {
        // The length of the format's text or of the sheet's name (the byte
        // before it) said to be 200.
        const QByteArray text = damage == "formatlength" ? QByteArray("\x02" "0%") : QByteArray("\x07" "Clienti");
        const qsizetype at = bytes.indexOf(text);
        QVERIFY(at > 0);
        bytes[at] = char(200);
    }
    writeFile(path, bytes);
    checkRefused(importCustomersFromFile(path, "xls"), path, reason, 1);
    QCOMPARE(env.messages().count(), 0);
}

void TestWorkbookReader::numberTexts_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("decimals") << 1234.5 << "1234,5";
    QTest::newRow("a percentage's value") << 0.22 << "0,22";
    QTest::newRow("an integer of 11 digits") << 12345678901.0 << "12345678901";
    QTest::newRow("small and negative") << -0.0001 << "-0,0001";
    QTest::newRow("below the exponent's threshold") << 1.5e-7 << "0,00000015";
    QTest::newRow("above it") << 1e20 << "100000000000000000000";
    QTest::newRow("binary noise of a sum") << 0.1 + 0.2 << "0,3";
    QTest::newRow("fifteen digits held") << 2.0 / 3.0 << "0,666666666666667";
    QTest::newRow("beyond fifteen digits") << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "";
}

// The one text of a number, whatever the workbook's form.
void TestWorkbookReader::numberTexts()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(sheetreader::numberText(value)), text);
}

void TestWorkbookReader::serialTexts_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QString>("format");  // a code, or the number of one built in
    QTest::addColumn<bool>("bln1904");
    QTest::addColumn<QString>("text");
    QTest::newRow("a date") << 45721.0 << "dd/mm/yyyy" << false << "05/03/2025";
    QTest::newRow("its time") << 45721 + 14.5 / 24 << "dd/mm/yyyy hh:mm" << false << "05/03/2025 14:30";
    QTest::newRow("seconds") << 45721 + (14.5 * 3600 + 1) / 86400 << "dd/mm/yyyy hh:mm:ss" << false
                             << "05/03/2025 14:30:01";
    QTest::newRow("a midnight rounded up") << 45721.999999999 << "dd/mm/yyyy" << false << "06/03/2025";
    QTest::newRow("a format with a locale") << 45721.0 << "[$-410]d mmmm yyyy" << false << "05/03/2025";
    QTest::newRow("month and year only") << 45721.0 << "mmm-yy" << false << "05/03/2025";
    QTest::newRow("built in 14") << 45721.0 << "14" << false << "05/03/2025";
    QTest::newRow("built in 22") << 45721.75 << "22" << false << "05/03/2025 18:00";
    QTest::newRow("a time") << 0.5 << "h:mm" << false << "12:00";
    QTest::newRow("built in 20") << 0.25 << "20" << false << "06:00";
    QTest::newRow("a date's time of day, built in 20") << 45721.75 << "20" << false << "18:00";
    QTest::newRow("a date's time of day, built in 45 (mm:ss)") << 45721 + 90.0 / 86400 << "45" << false << "00:01:30";
    QTest::newRow("a date's time of day, a format of its own") << 45721 + 14.5 / 24 << "[$-410]hh:mm AM/PM" << false
                                                                << "14:30";
    QTest::newRow("the whole of day one as a time of day") << 1.0 << "hh:mm" << false << "00:00";
    QTest::newRow("more than a day") << 1.5 << "[h]:mm" << false << "36:00";
    QTest::newRow("more than a day, built in 46 ([h]:mm:ss)") << 45721.75 << "46" << false << "1097322:00";
    QTest::newRow("more than a day in minutes") << 1.5 << "[mm]:ss" << false << "36:00";
    QTest::newRow("the day before the one 1900 never had") << 59.0 << "14" << false << "28/02/1900";
    QTest::newRow("the one it never had") << 60.0 << "14" << false << "29/02/1900";
    QTest::newRow("the day after") << 61.0 << "14" << false << "01/03/1900";
    QTest::newRow("day one") << 1.0 << "14" << false << "01/01/1900";
    QTest::newRow("from 1904, day zero") << 0.0 << "14" << true << "01/01/1904";
    QTest::newRow("from 1904") << 44259.0 << "14" << true << "05/03/2025";
    QTest::newRow("a percentage") << 0.22 << "0%" << false << "22%";
    QTest::newRow("one with decimals") << 0.125 << "0.00%" << false << "12,5%";
    QTest::newRow("built in 9") << 0.07 << "9" << false << "7%";
    QTest::newRow("a per cent sign in quotes") << 7.0 << "0\"%\"" << false << "7";
    QTest::newRow("a currency amount") << 1234.5 << "#,##0.00\\ [$\u20AC-410]" << false << "1234,5";
    QTest::newRow("a d in quotes") << 7.0 << "\"d\"0" << false << "7";
    QTest::newRow("a colour") << 7.0 << "[Red]0" << false << "7";
    QTest::newRow("a boolean's format, true") << 1.0 << "\"TRUE\";\"TRUE\";\"FALSE\"" << false << "VERO";
    QTest::newRow("false") << 0.0 << "\"TRUE\";\"TRUE\";\"FALSE\"" << false << "FALSO";
    QTest::newRow("in Italian") << -2.0 << "\"VERO\";\"VERO\";\"FALSO\"" << false << "VERO";
    QTest::newRow("three words of their own") << 1.0 << "\"si\";\"no\";\"zero\"" << false << "1";
    QTest::newRow("General") << 7.5 << "General" << false << "7,5";
    QTest::newRow("before the calendar") << -1.0 << "dd/mm/yyyy" << false << "-1";
    QTest::newRow("after it") << 3e6 << "dd/mm/yyyy" << false << "3000000";
}

// A serial day number shown by the kind of its cell's format.
void TestWorkbookReader::serialTexts()
{
    QFETCH(double, serial);
    QFETCH(QString, format);
    QFETCH(bool, bln1904);
    QFETCH(QString, text);
    bool blnBuiltIn = false;
    const int id = format.toInt(&blnBuiltIn);
    const sheetreader::FormatKind kind = blnBuiltIn ? sheetreader::formatKindOfBuiltin(std::size_t(id))
                                                  : sheetreader::formatKindOfCode(format.toStdString());
    QCOMPARE(QString::fromStdString(sheetreader::serialText(serial, kind, bln1904)), text);
}

void TestWorkbookReader::hostileWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");  // a part of the reason given
    QTest::newRow("a cell repeated 2,147,483,647 times") << "columns.ods" << "ripete una riga o una colonna";
    QTest::newRow("a row repeated 2,147,483,647 times") << "rows.ods" << "ripete una riga o una colonna";
    QTest::newRow("a value repeated beyond the last column") << "lastcolumn.ods" << "oltre i suoi limiti";
    QTest::newRow("a character reference beyond Unicode") << "character.ods" << "non si legge";
    QTest::newRow("a run of blanks longer than a cell holds") << "blanks.ods" << "più lungo di quanto una cella";
    QTest::newRow("a tag of 5 MiB") << "longtag.ods" << "elemento troppo lungo";
    QTest::newRow("a tag of 5 MiB in a sheet's part") << "longtag.xlsx" << "elemento troppo lungo";
    QTest::newRow("a formula's text longer than a cell holds") << "formulatext.xls" << "più corto di quanto il suo tipo richieda";
    QTest::newRow("a formula's text cut short") << "cuttext.xls" << "più corto di quanto il suo tipo richieda";
    QTest::newRow("a cell reference beyond the rows") << "row4294967296.xlsx" << "riferimento di cella 'A4294967296'";
    QTest::newRow("a cell reference beyond the columns") << "MWLQKWV2.xlsx" << "riferimento di cella 'MWLQKWV2'";
    QTest::newRow("a shared text the file lacks") << "sharedtext.xlsx" << "rimanda a un testo";
    QTest::newRow("the sheet's part missing") << "nopart.xlsx" << "parte del foglio 'Clienti'";
    QTest::newRow("a declared size of 2^31 on the program's export") << "declared.xlsx" << "più di quanti ne possano stare";
    QTest::newRow("a compressed size beyond the file") << "compressed.xlsx" << "più dell'intero file";
    QTest::newRow("a part that does not match its checksum") << "checksum.ods" << "codice di controllo";
    QTest::newRow("the directory cut off") << "cut.xlsx" << "archivio zip";
}

void TestWorkbookReader::hostileWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const QByteArray valueCell = "<table:table-cell office:value-type=\"string\"><text:p>Rossi</text:p></table:table-cell>";
    if (file == "columns.ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row><table:table-cell "
                                            "table:number-columns-repeated=\"2147483647\" office:value-type=\"string\">"
                                            "<text:p>Rossi</text:p></table:table-cell></table:table-row>"));
    } else if (file == "rows.ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row table:number-rows-repeated=\"2147483647\">"
                                            + valueCell + "</table:table-row>"));
    } else if (file == "lastcolumn.ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row><table:table-cell "
                                            "table:number-columns-repeated=\"16380\"/><table:table-cell "
                                            "table:number-columns-repeated=\"10\" office:value-type=\"string\">"
                                            "<text:p>Rossi</text:p></table:table-cell></table:table-row>"));
    } else if (file == "character.ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row><table:table-cell "
                                            "office:value-type=\"string\"><text:p>Ro&#x110000;ssi</text:p>"
                                            "</table:table-cell></table:table-row>"));
    } else if (file == "blanks.ods") {
        writeZip(path, mOdsParts("Clienti", mOdsRows({kHeads}) + "<table:table-row><table:table-cell "
                                            "office:value-type=\"string\"><text:p>a<text:s text:c=\"1000000000\"/>"
                                            "</text:p></table:table-cell></table:table-row>"));
    } else if (file == "formulatext.xls" || file == "cuttext.xls") {
        // The text after the formula says it has more characters than it
        // has: beyond a cell's or beyond its record.
        QByteArray bytes = mXlsBytes("Clienti", {mXlsTextCells({kHeads}).first(),
                                                 {XlsCell{XlsCell::FormulaText, "Ditta Formula"}}});
        const QByteArray string("\x07\x02\x1D\x00\x0D\x00\x01", 7);  // STRING, 29 bytes, 13 characters
        const qsizetype at = bytes.indexOf(string);
        QVERIFY(at > 0);
        bytes[at + 4] = file == "cuttext.xls" ? char(14) : char(0x40);
        bytes[at + 5] = file == "cuttext.xls" ? char(0) : char(0x9C);  // 14, or 40,000
        writeFile(path, bytes);
    } else if (file == "row4294967296.xlsx") {
        writeZip(path, mInlineStringParts(mInlineStringSheet(customerSheet(), {{}, {"A4294967296"}})));
    } else if (file == "MWLQKWV2.xlsx") {
        writeZip(path, mInlineStringParts(mInlineStringSheet(customerSheet(), {{}, {}, {"MWLQKWV2"}})));
    } else if (file == "sharedtext.xlsx") {
        writeZip(path, mInlineStringParts("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                                          "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
                                          "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Ragione Sociale</t></is></c></row>"
                                          "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>5</v></c></row></sheetData></worksheet>"));
    } else if (file == "nopart.xlsx") {
        QList<ZipPart> parts = mInlineStringParts(mInlineStringSheet(customerSheet()));
        parts.last().name = "xl/worksheets/sheet9.xml";
        writeZip(path, parts);
    } else if (file == "declared.xlsx" || file == "compressed.xlsx" || file == "cut.xlsx") {
        QByteArray bytes = programExport(path);
        QVERIFY(!bytes.isEmpty());
        const qsizetype at = directoryRecord(bytes, "xl/worksheets/sheet1.xml");
        QVERIFY(at > 0);
        if (file == "declared.xlsx")  // one bit of the declared size flipped
            bytes[at + 27] = char(quint8(bytes[at + 27]) | 0x80);
        else if (file == "compressed.xlsx")
            patchLe32(bytes, at + 20, 0x7FFFFFFF);
        else
            bytes.truncate(bytes.size() - 30);
        writeFile(path, bytes);
    } else if (file == "longtag.ods") {
        writeZip(path, mOdsParts("Clienti", "<table:table-row><table:table-cell table:x" + QByteArray(5 << 20, 'a')
                                                + "=\"1\"/></table:table-row>"));
    } else if (file == "longtag.xlsx") {
        QByteArray sheet = mInlineStringSheet(customerSheet());
        sheet.replace("<row r=\"2\">", "<row r=\"2\" x" + QByteArray(5 << 20, 'a') + "=\"1\">");
        writeZip(path, mInlineStringParts(sheet));
    } else if (file == "checksum.ods") {
        QByteArray bytes = mZipBytes(mOdsParts("Clienti", mOdsRows(customerSheet())));
        const qsizetype at = dataOf(bytes, "mimetype");
        bytes[at] = 'A';  // stored as it is: the text itself changed
        writeFile(path, bytes);
    }
    addFirstCustomer();
    const ImportExportResult r = importCustomersFromFile(path, QFileInfo(path).suffix());
    checkRefused(r, path, reason, 1);
    QCOMPARE(env.messages().count(), 0);
}

// A part of some megabytes is inflated by a thread of its own ahead of its
// parse: what it reads and every fault of its data come out as they do of
// a small part, wherever in the part the fault lies, and a parse that stops
// early leaves nothing running.
void TestWorkbookReader::largePartsInflatedAhead_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");  // a part of it; none: the rows read
    QTest::newRow("a sound part") << "" << "";
    QTest::newRow("a checksum that does not match") << "crc" << "codice di controllo non torna";
    QTest::newRow("a declared size smaller than the data") << "smaller" << "contiene più byte dei";
    QTest::newRow("a declared size larger than the data") << "larger" << "che dichiara";
    QTest::newRow("compressed data that end halfway") << "cut" << "I dati compressi della voce \"content.xml\"";
    QTest::newRow("a fault of its markup at its start") << "early" << "non si legge";
    QTest::newRow("a fault of its markup at its end") << "late" << "non si legge";
}

void TestWorkbookReader::largePartsInflatedAhead()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QList<QStringList> sheet{kHeads};
    for (int i = 1; i <= 2500; ++i) {
        QStringList row = kCustomers[i % 2];
        row[0] = QString("Cliente %1").arg(i);
        sheet << row;
    }
    QByteArray rows = mOdsRows(sheet);
    if (fault == "early")
        rows.insert(rows.indexOf("<table:table-cell", 1000), "<text:p x=\"1\" x=\"2\"/>");
    else if (fault == "late")
        rows.insert(rows.lastIndexOf("<table:table-cell"), "<text:p x=\"1\" x=\"2\"/>");
    QByteArray file = mZipBytes(mOdsParts("Clienti", rows));
    const qsizetype at = directoryRecord(file, "content.xml");
    QVERIFY(at > 0);
    const auto le32 = [&](qsizetype o) { return qFromLittleEndian<quint32>(file.constData() + o); };
    QVERIFY2(le32(at + 24) > 2u << 20, "the part is too small to be inflated ahead");
    // The directory's record and the entry's own header alike, so that the
    // two agree: the data belie them.
    const qsizetype local = le32(at + 42);
    const auto patch = [&](qsizetype field, quint32 value) {
        patchLe32(file, at + field, value);
        patchLe32(file, local + field - 2, value);
    };
    if (fault == "crc")
        patch(16, le32(at + 16) ^ 1);
    else if (fault == "smaller")
        patch(24, le32(at + 24) - 1000);
    else if (fault == "larger")
        patch(24, le32(at + 24) + 1000);
    else if (fault == "cut")
        patch(20, le32(at + 20) / 2);
    const ReadingInProcess r = readInProcess(file, sheetreader::WorkbookForm::Ods);
    if (reason.isEmpty()) {
        QCOMPARE(r.error, QString());
        QCOMPARE(r.rows, sheet);
    } else {
        QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    }
}

// The shared texts of a workbook of many (a part of over a megabyte) are
// read by a thread of their own while the sheet is: the rows come out as
// they do of a small one, and of the two parts' refusals the one of the
// texts is given, as it is when they are read first.
void TestWorkbookReader::sharedTextsReadAlongside_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");  // a part of it; none: the rows read
    const QString texts = "L'elenco dei testi del foglio 'Clienti' non si legge";
    const QString sheet = "La parte del foglio 'Clienti' non si legge";
    QTest::newRow("sound parts") << "" << "";
    QTest::newRow("rows out of their order") << "order" << "";
    QTest::newRow("a fault of the texts at their end") << "texts" << texts;
    QTest::newRow("a fault of the texts, and one of the sheet at its start") << "both" << texts;
    QTest::newRow("a fault of the sheet at its end") << "sheet" << sheet;
    QTest::newRow("a text beyond those of the part, in a row held while they came")
        << "beyond" << "rimanda a un testo che il file non contiene";
}

void TestWorkbookReader::sharedTextsReadAlongside()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    constexpr int rows = 2000, columns = 10;
    QList<QByteArray> texts;
    QList<QStringList> expected;
    QByteArray sheetRows;
    for (int r = 0; r < rows; ++r) {
        QStringList row;
        QByteArray cells;
        for (int c = 0; c < columns; ++c) {
            const int index = r * columns + c;
            row << QString("Testo condiviso numero %1, della riga %2 e della colonna %3").arg(index).arg(r + 1).arg(c + 1);
            texts << "<t>" + row.last().toUtf8() + "</t>";
            const int shown = fault == "beyond" && r == 3 && c == 2 ? rows * columns + 5 : index;
            cells += "<c r=\"" + QByteArray(1, char('A' + c)) + QByteArray::number(r + 1) + "\" t=\"s\"><v>"
                + QByteArray::number(shown) + "</v></c>";
        }
        expected << row;
        const QByteArray rowXml = "<row r=\"" + QByteArray::number(r + 1) + "\">" + cells + "</row>";
        // Out of their order: each pair of rows after the first hundred
        // written the second first.
        if (fault == "order" && r >= 100 && r % 2 == 1)
            sheetRows.insert(sheetRows.lastIndexOf("<row "), rowXml);
        else
            sheetRows += rowXml;
    }
    if (fault == "texts" || fault == "both")
        texts[texts.size() - 3] = "<t>a</u>";
    if (fault == "both")
        sheetRows.insert(sheetRows.indexOf("<row r=\"3\">"), "<x a=\"1\" a=\"2\"/>");
    if (fault == "sheet")
        sheetRows.insert(sheetRows.lastIndexOf("<row "), "<x a=\"1\" a=\"2\"/>");
    const QByteArray shared = mSharedStringsXml(texts);
    QVERIFY2(shared.size() > 1 << 20, "the texts are too few to be read alongside");
    const QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas."
                             "openxmlformats.org/spreadsheetml/2006/main\"><sheetData>" + sheetRows
        + "</sheetData></worksheet>";
    const ReadingInProcess r = readInProcess(mXlsxParts(sheet, shared), sheetreader::WorkbookForm::Xlsx);
    if (reason.isEmpty()) {
        QCOMPARE(r.error, QString());
        QCOMPARE(r.rows, expected);
    } else {
        QVERIFY2(r.error.contains(reason), qPrintable(r.error));
    }
}

void TestWorkbookReader::failuresOfTheLibrariesInItalian_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");  // the whole of it
    const QString entry = "I dati compressi della voce \"xl/worksheets/sheet1.xml\" dell'archivio zip ";
    QTest::newRow("deflate data of a block of no kind") << "blocktype.xlsx" << entry + "sono danneggiati.";
    QTest::newRow("deflate data of a stored block whose lengths disagree")
        << "storedlengths.xlsx" << entry + "sono danneggiati.";
    QTest::newRow("deflate data that end before their stream")
        << "cut.xlsx" << entry + "sono incompleti: finiscono prima della voce.";
    QTest::newRow("a workbook gone before the reader opens it")
        << "gone.xlsx" << "Impossibile aprire il file: il file o la cartella non esiste.";
    QTest::newRow("a binary workbook (.xlsb) named .xlsx")
        << "binary.xlsx" << "Il file non si può leggere: è una cartella di lavoro binaria di Excel (.xlsb), una forma che il programma non legge: salvarla in Excel come cartella di lavoro .xlsx.";
}

// What the reader's libraries say of a damaged file reaches the user in
// Italian, never in their own words (zlib's message of the stream, the
// system's text of an error, Qt's of its XML reader).
void TestWorkbookReader::failuresOfTheLibrariesInItalian()
{
    QFETCH(QString, file);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    QList<ZipPart> parts = mInlineStringParts(mInlineStringSheet(customerSheet()));
    ZipPart &sheet = parts.last();
    QCOMPARE(sheet.name, QString("xl/worksheets/sheet1.xml"));
    if (file == "blocktype.xlsx")
        sheet.deflated = "\x07" + mDeflated(sheet.bytes).mid(1);  // the last block, of the kind reserved
    else if (file == "storedlengths.xlsx")
        sheet.deflated = QByteArray("\x01\x05\x00\x00\x00", 5) + sheet.bytes.left(5);
    else if (file == "cut.xlsx")
        sheet.deflated = mDeflated(sheet.bytes).chopped(20);
    if (file == "binary.xlsx") {
        // The workbook's part in the binary form: records, no XML.
        parts[1].bytes.replace("xl/workbook.xml", "xl/workbook.bin");
        parts[2].name = "xl/workbook.bin";
        parts[2].bytes = QByteArray::fromHex("83010000800132000000000000009c01000000000000");
        parts[3].name = "xl/_rels/workbook.bin.rels";
    }
    if (file != "gone.xlsx")
        writeZip(path, parts);
    QList<QStringList> rows;
    QCOMPARE(readRows(path, rows), reason);
}

void TestWorkbookReader::codesOfTheLibrariesInItalian_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("reason");  // the whole of it; empty: the memory bound
    const QString entry = "\"a.xml\"";
    const QString compressed = "I dati compressi della voce " + entry + " dell'archivio zip ";
    const QString notInflated = "La voce " + entry + " dell'archivio zip non si decomprime: ";
    QTest::newRow("zlib, data damaged") << "zlib" << Z_DATA_ERROR << compressed + "sono danneggiati.";
    QTest::newRow("zlib, data that end too soon")
        << "zlib" << Z_BUF_ERROR << compressed + "sono incompleti: finiscono prima della voce.";
    QTest::newRow("zlib, a dictionary asked for")
        << "zlib" << Z_NEED_DICT << compressed + "richiedono un dizionario che l'archivio non contiene.";
    QTest::newRow("zlib, no memory") << "zlib" << Z_MEM_ERROR << "";
    QTest::newRow("zlib, a stream in no state to go on")
        << "zlib" << Z_STREAM_ERROR << notInflated + "errore interno del lettore.";
    QTest::newRow("zlib, a library of another version")
        << "zlib" << Z_VERSION_ERROR
        << notInflated + "la libreria di decompressione installata non è quella che il lettore richiede.";
    QTest::newRow("zlib, a status of no meaning here") << "zlib" << 77 << notInflated + "errore n. 77.";

    const QString xls = "Il file non si può leggere: ";

    QTest::newRow("iconv, code page unknown")
        << "iconv_open" << EINVAL
        << xls + "i suoi testi sono in una codifica dei caratteri che non si conosce (pagina di codici 874).";
    QTest::newRow("iconv, no memory to open") << "iconv_open" << ENOMEM << "";
    QTest::newRow("iconv, too many files to open its tables")
        << "iconv_open" << EMFILE
        << xls + "la conversione dei suoi testi dalla pagina di codici 874 non si avvia: troppi file aperti dal "
                 "programma.";
    QTest::newRow("iconv, no room for a text converted")
        << "iconv" << E2BIG << xls + "un suo testo nella pagina di codici 874 non si converte per intero.";
    QTest::newRow("iconv, another failure")
        << "iconv" << EBADF
        << xls + "un suo testo nella pagina di codici 874 non si converte: il file non è aperto (errore interno).";

    // Exceptions that end the reading, by kind.
    QTest::newRow("a refusal of the reader's own") << "exception" << 0 << "Il foglio 'Clienti' non esiste.";
    const QString fault = "Il lettore si è interrotto leggendo il file per un errore interno: il file è danneggiato "
                          "o non è un foglio di lavoro che si possa leggere.";
    QTest::newRow("an index out of range") << "exception" << 1 << fault;
    QTest::newRow("a length beyond the largest") << "exception" << 2 << fault;
    QTest::newRow("an error of its own kind") << "exception" << 3 << fault;
    QTest::newRow("no memory") << "exception" << 4 << "";
    QTest::newRow("an array of a length beyond the largest") << "exception" << 5 << "";
    QTest::newRow("a thread without room for its stack") << "exception" << 6 << "";
    QTest::newRow("a thread without memory") << "exception" << 7 << "";
    QTest::newRow("a system failure") << "exception" << 8
                                      << "Il lettore non ha potuto proseguire: troppi file aperti dal programma.";
    QTest::newRow("something that is no exception") << "exception" << 9
                                                    << "Errore sconosciuto durante la lettura del file.";
}

// The reader's reason for each code its libraries answer, and for each
// exception that ends its reading: the memory bound, or an Italian text.
void TestWorkbookReader::codesOfTheLibrariesInItalian()
{
    QFETCH(QString, library);
    QFETCH(int, code);
    QFETCH(QString, reason);
    const auto raise = [&] {
        if (library == "zlib")
            sheetreader::refuseInflate(code, "\"a.xml\"");
        if (library == "iconv_open")
            sheetreader::refuseCodePage(code, 874);
        if (library == "iconv")
            sheetreader::refuseConversion(code, 874);
        switch (code) {
        case 0: throw sheetreader::ReadRefusal("Il foglio 'Clienti' non esiste.");
        case 1: throw std::out_of_range("basic_string::substr: __pos (which is 9) > this->size() (which is 3)");
        case 2: throw std::length_error("vector::_M_default_append");
        case 3: throw std::runtime_error("unexpected end of stream");
        case 4: throw std::bad_alloc();
        case 5: throw std::bad_array_new_length();
        case 6: throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        case 7: throw std::system_error(std::make_error_code(std::errc::not_enough_memory));
        case 8: throw std::system_error(EMFILE, std::system_category(), "thread");
        default: throw 42;
        }
    };
    std::string why;
    try {
        raise();
    } catch (...) {
        if (library == "exception") {
            why = sheetreader::failureReason(std::current_exception());
        } else {
            try {
                throw;
            } catch (const sheetreader::ReadRefusal &e) {
                why = e.what();
                QVERIFY(!why.empty());
            } catch (const std::bad_alloc &) {
            }
        }
    }
    QCOMPARE(QString::fromStdString(why), reason);
}

// Copies of the program's own export cut short or with a bit flipped: each
// imports exactly its customers or is refused with message 103; none ends
// as a source without rows.
void TestWorkbookReader::damagedCopiesOfAnExport()
{
    TestEnv env;
    QTemporaryDir dir;
    const QByteArray good = programExport(dir.filePath("clienti.xlsx"));
    QVERIFY(!good.isEmpty());
    addFirstCustomer();
    const QList<QStringList> all{kCustomers[1], kCustomers[0]};
    QList<QByteArray> copies;
    for (const qsizetype size : {qsizetype(0), qsizetype(21), good.size() / 3, good.size() / 2, good.size() - 22,
                                 good.size() - 1})
        copies << good.left(size);
    // Bits flipped anywhere, and three flipped in the sheet's part.
    QRandomGenerator random(20260301);
    for (int i = 0; i < 40; ++i) {
        QByteArray b = good;
        const qsizetype at = random.bounded(qint64(b.size()));
        b[at] = char(quint8(b[at]) ^ (1u << random.bounded(8)));
        copies << b;
    }
    for (const QString &part : {QStringLiteral("xl/worksheets/sheet1.xml"), QStringLiteral("xl/sharedStrings.xml")}) {
        QByteArray b = good;
        const qsizetype at = dataOf(b, part);
        for (const int bit : {3, 17, 40})
            b[at + bit / 8] = char(quint8(b[at + bit / 8]) ^ (1u << (bit % 8)));
        copies << b;
    }
    int refused = 0;
    for (int i = 0; i < copies.size(); ++i) {
        const QString path = dir.filePath(QString("copia%1.xlsx").arg(i));
        writeFile(path, copies.at(i));
        const ImportExportResult r = importCustomersFromFile(path, "xlsx");
        if (r.done) {
            QCOMPARE(importedRows(), all);
            TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente > 1");
        } else {
            checkRefused(r, path, QString(), 1);
            ++refused;
        }
    }
    QVERIFY(refused > copies.size() / 2);
    QCOMPARE(env.messages().count(), 0);
}

void TestWorkbookReader::damagedOldWorkbooks_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    const QString unreadable = "non si può leggere";
    QTest::newRow("cut after its header") << "cut:512" << unreadable;
    QTest::newRow("cut after its directory") << "cut:1536" << unreadable;
    QTest::newRow("cut in its workbook stream") << "cut:1700" << unreadable;
    QTest::newRow("the workbook stream zeroed") << "zero:1536:512" << unreadable;
    QTest::newRow("the allocation table zeroed") << "zero:512:512" << unreadable;
    QTest::newRow("the directory zeroed") << "zero:1024:512" << unreadable;
    // Such a record would be read past its end, such a name past its field.
    QTest::newRow("a cell's record shorter than the cell") << "recordlength" << "più corto di quanto il suo tipo";
    QTest::newRow("the first name of the directory longer than its field")
        << "poke:1089:1" << "un nome del suo indice";
    QTest::newRow("the workbook stream starting beyond the file") << "poke:1271:1" << "oltre la fine del file";
    QTest::newRow("the workbook stream longer than the file") << "poke:1274:1" << "più byte dell'intero file";
    QTest::newRow("the shared texts longer than their record") << "textlength" << unreadable;
    // A number format's text said longer than its record: nothing is read
    // past the record's end.
    QTest::newRow("a number format's text longer than its record") << "formatlength" << "più corto di quanto il suo tipo";
    QTest::newRow("a sound workbook without the sheet") << "othersheet" << "Il foglio 'Clienti' non esiste.";
    QTest::newRow("a cell naming a shared text beyond the shared texts")
        << "sstindex" << "rimanda a un testo che il file non contiene";
    QTest::newRow("a text's record (RSTRING) shorter than its text") << "rstring" << unreadable;
    QTest::newRow("the sheet's end before its last cells") << "earlyend" << unreadable;
    QTest::newRow("an encrypted workbook of an encryption not known")
        << "filepass" << "Il file non si può leggere: è protetto da una password.";
    QTest::newRow("the sheet's place in the stream at no worksheet") << "sheetoffset" << unreadable;
    // Held to the file by the check itself, never by the library's range
    // checks.
    QTest::newRow("a file shorter than one of its sectors of 4,096 bytes")
        << "sector4096" << "Il file non si può leggere: una sua parte va oltre la fine del file.";
    QTest::newRow("a workbook stream of no length whose first sector lies beyond the file")
        << "emptystream" << "Il file non si può leggere: non contiene una cartella di lavoro Excel.";
    QTest::newRow("the globals running into the sheet") << "globalsend" << "non ha la sua fine";
}

// An old binary workbook that cannot be read is refused as such with
// message 103, never as a workbook that lacks its sheet; one that truly
// lacks it is.
void TestWorkbookReader::damagedOldWorkbooks()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    if (damage == "rstring")
        writeXlsCells(path, "Clienti", {mXlsTextCells({kHeads}).first(), {XlsCell{XlsCell::RichLabel, "Rossi Srl"}}});
    else
        writeXls(path, damage == "othersheet" ? "Fornitori" : "Clienti", customerSheet());
    QByteArray bytes = readFile(path);
    // The n-th record of a kind in the workbook stream.
    const auto recordAt = [&](const QByteArray &head, int n) {
        qsizetype at = bytes.indexOf(head, 1536);
        for (int i = 1; i < n && at > 0; ++i)
            at = bytes.indexOf(head, at + 1);
        return at;
    };
    const QStringList how = damage.split(':');
    if (how[0] == "cut") {
        bytes.truncate(how[1].toInt());
    } else if (how[0] == "zero") {
        bytes.replace(how[1].toInt(), how[2].toInt(), QByteArray(how[2].toInt(), '\0'));
    } else if (how[0] == "poke") {
        bytes[how[1].toInt()] = char(how[2].toInt());
    } else if (how[0] == "recordlength") {
        // The tenth cell's record (LABELSST, of 10 bytes) said to be of 8.
        const QByteArray cell("\xFD\x00\x0A\x00", 4);
        qsizetype at = bytes.indexOf(cell, 1536);
        for (int i = 1; i < 10 && at > 0; ++i)
            at = bytes.indexOf(cell, at + 1);
        QVERIFY(at > 0);
        bytes[at + 2] = char(0x08);
    } else if (how[0] == "formatlength") {
        // The format numbered 167 ("DD/MM/YYYY HH:MM", 16 characters)
        // said to have 65,296.
        const qsizetype at = bytes.indexOf(QByteArray("\xA7\x00\x10\x00", 4), 1536);
        QVERIFY(at > 0);
        QCOMPARE(bytes.mid(at - 4, 2), QByteArray("\x1E\x04", 2));
        bytes[at + 3] = char(0xFF);
    } else if (how[0] == "sstindex") {
        // The tenth text cell names text 65,535 of the 31.
        const qsizetype at = recordAt(QByteArray("\xFD\x00\x0A\x00", 4), 10);
        QVERIFY(at > 0);
        bytes.replace(at + 10, 4, QByteArray("\xFF\xFF\x00\x00", 4));
    } else if (how[0] == "rstring") {
        // "Rossi Srl" (9 characters, its record 24 bytes with its run)
        // said to have 30.
        const qsizetype at = recordAt(QByteArray("\xD6\x00\x18\x00", 4), 1);
        QVERIFY(at > 0);
        bytes[at + 10] = char(30);
    } else if (how[0] == "earlyend") {
        // The last but one text cell's record made an end of the sheet
        // (EOF), the last cell's record after it.
        const qsizetype at = recordAt(QByteArray("\xFD\x00\x0A\x00", 4), 30);
        QVERIFY(at > 0);
        bytes[at] = char(0x0A);
    } else if (how[0] == "filepass") {
        // The globals' CODEPAGE record made the mark of an encrypted
        // workbook (FILEPASS).
        const qsizetype at = recordAt(QByteArray("\x42\x00\x02\x00", 4), 1);
        QVERIFY(at > 0);
        bytes[at] = char(0x2F);
    } else if (how[0] == "sheetoffset") {
        // The sheet's BOUNDSHEET record (22 bytes) sends to the workbook's
        // own first record.
        const qsizetype at = recordAt(QByteArray("\x85\x00\x16\x00", 4), 1);
        QVERIFY(at > 0);
        bytes.replace(at + 4, 4, QByteArray(4, '\0'));
    } else if (how[0] == "sector4096") {
        bytes[0x1E] = char(12);  // sectors of 4,096 bytes, in a file of 512
        bytes.truncate(512);
    } else if (how[0] == "emptystream") {
        // No small streams (a cutoff of 0); the workbook stream of no
        // length, from sector 0x7F000000.
        patchLe32(bytes, 0x38, 0);
        patchLe32(bytes, 1024 + 128 + 116, 0x7F000000);
        patchLe32(bytes, 1024 + 128 + 120, 0);
    } else if (how[0] == "globalsend") {
        // The globals' end (EOF), right before the sheet's BOF, made a
        // record of no kind.
        const qsizetype at = bytes.indexOf(QByteArray("\x09\x08\x10\x00\x00\x06\x10\x00", 8), 1536) - 4;
        QVERIFY(at > 0);
        QCOMPARE(bytes.mid(at, 4), QByteArray("\x0A\x00\x00\x00", 4));
        bytes[at] = char(0);
    } else if (how[0] == "textlength") {
        const qsizetype at = bytes.indexOf(QByteArray("\xFC\x00", 2), 1536);
        QVERIFY(at > 0);
        bytes[at + 4 + 8] = char(0xFF);
        bytes[at + 4 + 9] = char(0x7F);
    }
    writeFile(path, bytes);
    checkRefused(importCustomersFromFile(path, "xls"), path, reason, 1);
    QCOMPARE(env.messages().count(), 0);
}

// A workbook of Excel 5, read by the pass over its records once the check
// has passed it: a sound one is read whole; one whose records say what
// cannot be is refused (its globals running into the sheet, its sheet
// elsewhere than its globals say, a text beyond the used range, the used
// range declared again and smaller); a text given where one was given
// before is read as the spreadsheet programs read it, the later one kept.
void TestWorkbookReader::workbooksOfExcel5_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("reason");
    const QString unreadable = "Il file non si può leggere: è danneggiato";
    QTest::newRow("sound") << "" << "";
    QTest::newRow("the globals running into the sheet") << "globalsend" << "non ha la sua fine";
    QTest::newRow("the sheet elsewhere than its globals say") << "sheetoffset" << unreadable;
    // The used range a sheet declares bounds none of its cells.
    QTest::newRow("the sheet's used range declared again, smaller") << "dimensiontwice" << "";
    QTest::newRow("a text beyond the sheet's used range") << "textbeyond" << "";
    QTest::newRow("a text where one was given before") << "texttwice" << "";
}

void TestWorkbookReader::workbooksOfExcel5()
{
    QFETCH(QString, damage);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    QByteArray bytes = mXls5Bytes("Clienti", mXlsTextCells(customerSheet()));
    // The n-th record of a kind in the workbook stream (from 1536), record
    // by record.
    const auto recordAt = [&](int type, int n) {
        for (qsizetype at = 1536; at + 4 <= bytes.size();) {
            const int kind = quint8(bytes[at]) | quint8(bytes[at + 1]) << 8;
            if (kind == type && --n == 0)
                return at;
            at += 4 + (quint8(bytes[at + 2]) | quint8(bytes[at + 3]) << 8);
        }
        return qsizetype(-1);
    };
    const qsizetype boundSheet = recordAt(0x0085, 1), globalsEnd = recordAt(0x000A, 1),
                    dimension = recordAt(0x0200, 1), secondText = recordAt(0x0204, 2);
    QVERIFY(boundSheet > 0 && globalsEnd > boundSheet && dimension > globalsEnd && secondText > dimension);
    QList<QStringList> rows = customerSheet();
    if (damage == "globalsend") {
        bytes[globalsEnd] = char(0);
    } else if (damage == "sheetoffset") {
        bytes[boundSheet + 4] = char(bytes[boundSheet + 4] + 2);
    } else if (damage == "dimensiontwice") {
        // The second text (row 1, column 2) made a DIMENSION of one row.
        bytes[secondText] = char(0x00);
        bytes[secondText + 1] = char(0x02);
        rows[0][1].clear();
    } else if (damage == "textbeyond") {
        bytes[dimension + 4 + 2] = char(1);  // one row
    } else if (damage == "texttwice") {
        bytes[secondText + 4 + 2] = char(0);  // the second text in the first's cell
        rows[0][0] = rows[0][1];
        rows[0][1].clear();
    }
    writeFile(path, bytes);
    checkRead(path, rows, reason);
}

// ---- the streams of the binary forms as their writers lay them out: the
// workbook stream by its name in any case, the sheets beside charts, and
// the forms before Excel 5

namespace {

// A BOF of the binary form of Excel 97 (blnBiff5: of Excel 5 and 95) of
// the kind given: 0x0005 the globals, 0x0010 a worksheet, 0x0020 a chart.
QByteArray biffBof(int kind, bool blnBiff5)
{
    return mXlsRecord(0x0809, mLe16Bytes(blnBiff5 ? 0x0500 : 0x0600) + mLe16Bytes(kind)
                                  + QByteArray(blnBiff5 ? 4 : 12, '\0'));
}

// A worksheet's records of rows of texts (LABEL), from its BOF: inside,
// records after its first row (a chart); blnEnd: with its EOF.
QByteArray biffWorksheet(const QList<QStringList> &rows, bool blnBiff5, const QByteArray &inside = {},
                         bool blnEnd = true)
{
    QByteArray b = biffBof(0x0010, blnBiff5);
    qsizetype width = 0;
    for (const QStringList &row : rows)
        width = std::max(width, row.size());
    b += blnBiff5 ? mXls5Dimension(int(rows.size()), int(width))
                  : mXlsRecord(0x0200, mLe32Bytes(0) + mLe32Bytes(quint32(rows.size())) + mLe16Bytes(0)
                                           + mLe16Bytes(quint32(width)) + mLe16Bytes(0));
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QByteArray text = rows.at(r).at(c).toLatin1();
            if (!text.isEmpty())
                b += mXlsRecord(0x0204, mLe16Bytes(r) + mLe16Bytes(c) + mLe16Bytes(xfDefault) + mLe16Bytes(text.size())
                                            + (blnBiff5 ? QByteArray() : QByteArray(1, '\0')) + text);
        }
        if (r == 0)
            b += inside;
    }
    return blnEnd ? b + mXlsRecord(0x000A, {}) : b;
}

// A chart's records from its BOF: as LibreOffice writes one in a sheet,
// to its own EOF; as Gnumeric writes a chart sheet, its BOF twice and one
// EOF (blnTwice); without its end.
QByteArray biffChart(bool blnBiff5, bool blnTwice = false, bool blnEnd = true)
{
    QByteArray b = biffBof(0x0020, blnBiff5);
    if (blnTwice)
        b += biffBof(0x0020, blnBiff5);
    b += mXlsRecord(0x1002, QByteArray(16, '\0'));  // CHART
    return blnEnd ? b + mXlsRecord(0x000A, {}) : b;
}

// A part of a workbook stream as the globals name it: a worksheet (0) or
// a chart sheet (2), its records from its BOF.
struct BiffPart
{
    QByteArray name;
    int kind;
    QByteArray records;
};

// A workbook stream of the globals (their BOF, a sheet's BOUNDSHEET for
// each part, their EOF) and the parts after them in their order.
QByteArray biffStream(const QList<BiffPart> &parts, bool blnBiff5)
{
    QByteArray globals = biffBof(0x0005, blnBiff5);
    QList<qsizetype> offsets;
    for (const BiffPart &p : parts) {
        offsets << globals.size() + 4;
        globals += mXlsRecord(0x0085, mLe32Bytes(0) + char(0) + char(p.kind) + char(p.name.size())
                                          + (blnBiff5 ? QByteArray() : QByteArray(1, '\0')) + p.name);
    }
    QByteArray stream = globals + mXlsRecord(0x000A, {});
    for (qsizetype i = 0; i < parts.size(); ++i) {
        stream.replace(offsets.at(i), 4, mLe32Bytes(quint32(stream.size())));
        stream += parts.at(i).records;
    }
    return stream;
}

} // namespace

void TestWorkbookReader::workbookStreamOfAnyName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("forms");  // of each stream: 8 Excel 97, 5 Excel 95, 7 a version of neither
    QTest::addColumn<QString>("reason");
    QTest::newRow("Workbook") << QStringList{"Workbook"} << "8" << "";
    QTest::newRow("WORKBOOK") << QStringList{"WORKBOOK"} << "8" << "";
    QTest::newRow("workbook") << QStringList{"workbook"} << "8" << "";
    QTest::newRow("Book") << QStringList{"Book"} << "5" << "";
    QTest::newRow("BOOK") << QStringList{"BOOK"} << "5" << "";
    QTest::newRow("book") << QStringList{"book"} << "5" << "";
    QTest::newRow("BOOK of Excel 95, then workbook of Excel 97") << QStringList{"BOOK", "workbook"} << "58" << "";
    QTest::newRow("WORKBOOK of Excel 97, then book of Excel 95") << QStringList{"WORKBOOK", "book"} << "85" << "";
    // A stream of a version neither form has is refused with the version
    // its BOF says, whatever stream beside it.
    const QString version = "il suo inizio dichiara la versione 0x%1, che non è di Excel 5, 95 né 97 e successivi, "
                            "le versioni che il programma legge: salvarlo in Excel come cartella di lavoro .xlsx (o "
                            ".xls di Excel 97-2003).";
    QTest::newRow("Workbook of another version beside a BOOK of Excel 95")
        << QStringList{"Workbook", "BOOK"} << "75" << version.arg("0700");
    for (const char form : {'7', '0', '4'})
        QTest::addRow("a lone stream of version 0x0%c00", form) << QStringList{"Workbook"} << QString(form)
                                                                << version.arg(QString("0") + form + "00");
    // An entry is what its kind says, its name what its length gives: a
    // storage, an unused entry or a second root named Workbook, or a
    // stream whose length counts NULs after "Workbook", is not the stream
    // of that name; the Book beside it is the one judged.
    for (const int type : {1, 0, 5})
        QTest::addRow("a Workbook entry of kind %d beside a Book of version 0x0400", type)
            << QStringList{QString("Workbook|%1").arg(type), "Book"} << "84" << version.arg("0400");
    QTest::newRow("a Workbook storage beside a Book of Excel 95")
        << QStringList{"Workbook|1", "Book"} << "85" << "";
    QTest::newRow("a stream named Workbook and NULs beside a Book of version 0x0400")
        << QStringList{QString("Workbook") + QChar(0) + QChar(0), "Book"} << "84" << version.arg("0400");
    QTest::newRow("a name whose length field passes its end")
        << QStringList{"Workbook|len"} << "8" << "un nome del suo indice non ha la lunghezza che dichiara";
    // The mini stream is read only as far as the file holds it, whatever
    // the root declares.
    QTest::newRow("a root declaring a mini stream of 4 GiB") << QStringList{"Workbook|root4g"} << "8" << "";
    QTest::newRow("the same, the workbook in the mini stream") << QStringList{"Workbook|mini4g"} << "8" << "";
    // A small table is read as far as its chain goes, whatever count of
    // sectors the header gives it; a file may end inside its last sector
    // (the mini stream's, or the workbook stream's own) when the stream's
    // bytes are all there before its end.
    QTest::newRow("the workbook in the mini stream, its table declaring more sectors than it has")
        << QStringList{"Workbook|minifat"} << "8" << "";
    QTest::newRow("the workbook in the mini stream, the file ending inside its last sector after it")
        << QStringList{"Workbook|minicut"} << "8" << "";
    QTest::newRow("the same, the file ending a byte before the workbook stream's end")
        << QStringList{"Workbook|minicut1"} << "8" << "una sua parte va oltre la fine del file";
    QTest::newRow("a workbook stream of its own sectors, the file ending inside its last sector after it")
        << QStringList{"Workbook|bigcut"} << "8" << "";
    QTest::newRow("the same, the file ending a byte before the workbook stream's end")
        << QStringList{"Workbook|bigcut1"} << "8" << "una sua parte va oltre la fine del file";
    // The root is known by its place and its kind, not by its name.
    QTest::newRow("a root whose name's length falls short of its NUL, as Excel for Mac writes it")
        << QStringList{"Workbook|rootname"} << "8" << "";
    QTest::newRow("no workbook stream") << QStringList{"Workbooks"} << "8"
                                        << "non contiene una cartella di lavoro Excel";
}

// The workbook stream is found by its name in any case, as the compound
// file compares its names; of two, the one of Excel 97 is read.
void TestWorkbookReader::workbookStreamOfAnyName()
{
    QFETCH(QStringList, names);
    QFETCH(QString, forms);
    QFETCH(QString, reason);
    QList<std::pair<QString, QByteArray>> streams;
    QStringList patches;  // after "|": the entry's kind, or another change of it
    const bool blnTwoStreams = names.size() > 1 && !names.join(QString()).contains('|');
    for (qsizetype i = 0; i < names.size(); ++i) {
        // Of two streams, the one of Excel 95 of another first customer.
        QList<QStringList> rows = customerSheet();
        const bool blnBiff5 = forms.at(i) == '5';
        if (blnBiff5 && blnTwoStreams)
            rows[1][0] = "Vecchia Srl";
        QByteArray stream = biffStream({{"Clienti", 0, biffWorksheet(rows, blnBiff5)}}, blnBiff5);
        if (forms.at(i) != '5' && forms.at(i) != '8')  // the globals' BOF: version 0x0700, 0x0000 or 0x0400
            stream[5] = char(forms.at(i).digitValue());
        const QStringList named = names.at(i).split('|');
        if (named.value(1).startsWith("bigcut"))  // of nine sectors, the last to be cut
            stream = stream.leftJustified(4096 + 512, '\0');
        streams.push_back({named.at(0), stream});
        patches << named.value(1);
    }
    QByteArray bytes = mCompoundFile(streams);
    for (qsizetype i = 0; i < patches.size(); ++i) {
        const qsizetype entry = 1024 + 128 * (i + 1);  // the root first
        if (patches.at(i) == "len")
            bytes[entry + 64] = char(2 * 4);  // "Wor" and no NUL
        else if (patches.at(i) == "root4g")
            patchLe32(bytes, 1024 + 120, 0xFFFFFFFF);
        else if (patches.at(i) == "mini4g") {
            bytes = miniStreamXls(bytes);
            patchLe32(bytes, 1024 + 120, 0xFFFFFFFF);
        } else if (patches.at(i) == "minifat") {
            bytes = miniStreamXls(bytes);
            patchLe32(bytes, 0x40, 17);
        } else if (patches.at(i).startsWith("minicut")) {
            // After the header, its table, the directory and the small
            // table, the mini stream from the workbook stream's first byte.
            bytes = miniStreamXls(bytes);
            const qsizetype size = qsizetype(qFromLittleEndian<quint32>(bytes.constData() + entry + 120));
            bytes.truncate(4 * 512 + size - (patches.at(i).endsWith('1') ? 1 : 0));
        } else if (patches.at(i).startsWith("bigcut")) {
            // The stream last in the file: its declared size ten bytes into
            // its last sector.
            patchLe32(bytes, entry + 120, 4096 + 10);
            bytes.truncate(bytes.size() - 512 + 10 - (patches.at(i).endsWith('1') ? 1 : 0));
        } else if (patches.at(i) == "rootname")
            bytes[1024 + 64] = char(2);
        else if (!patches.at(i).isEmpty())
            bytes[entry + 66] = char(patches.at(i).toInt());
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    writeFile(path, bytes);
    checkRead(path, customerSheet(), reason);
}

void TestWorkbookReader::codePagesOfExcel95_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");  // a text and the sheet's name after a "|"
    QTest::addColumn<QString>("text");      // as read; empty: refused
    const auto u = [](const char *utf8) { return QString::fromUtf8(utf8); };
    const QByteArray utf16 = QByteArray("C\0i\0t\0t\0\xE0\0", 10);
    const struct
    {
        int codePage;
        QByteArray bytes;
        QString text;
    } pages[] = {
        {874, "\xA1", u("ก")},            {932, "\x82\xA0", u("あ")},       {936, "\xC4\xE3\xBA\xC3", u("你好")},
        {949, "\xB0\xA1", u("가")},       {950, "\xA4\xA4", u("中")},       {1250, "\x8A\xE8", u("Šč")},
        {1251, "\xCC\xE8\xF0", u("Мир")}, {1252, "\x80\xE0", u("€à")},     {1253, "\xC1", u("Α")},
        {1254, "\xF0", u("ğ")},           {1255, "\xE0", u("א")},           {1256, "\xC7", u("ا")},
        {1257, "\xE0", u("ą")},           {1258, "\xD0", u("Đ")},           {437, "\x82\x9C", u("é£")},
        {850, "\x85\x8A", u("àè")},       {65001, "Citt\xC3\xA0", u("Città")}, {1200, utf16, u("Città")},
        // The Mac's: Roman, Japanese, Chinese (Traditional), Korean,
        // Cyrillic, Chinese (Simplified), Ukrainian, Central European,
        // Icelandic.
        {10000, "\x80\x8E", u("Äé")},     {10001, "\x82\xA0", u("あ")},     {10002, "\xA4\xA4", u("中")},
        {10003, "\xB0\xA1", u("가")},     {10007, "\x80\xDF", u("Ая")},      {10008, "\xC4\xE3", u("你")},
        {10017, "\x80\xA2", u("АҐ")},     {10029, "\x80\x81", u("ÄĀ")},     {10079, "\xDC\xDE", u("\u0110\u00DE")},
    };
    for (const auto &p : pages)
        QTest::addRow("code page %d", p.codePage) << p.codePage << p.bytes << p.text;
    QTest::newRow("a sheet named in the Mac's Central European code page")
        << 10029 << QByteArray("Rossi \x8B|\x80rkusz1") << u("Rossi č");
    // The Mac's Arabic, Hebrew, Greek, Romanian, Thai, Turkish and Croatian
    // code pages, which iconv has no table of.
    for (const int page : {10004, 10005, 10006, 10010, 10021, 10081, 10082})
        QTest::addRow("code page %d, unknown to iconv", page) << page << QByteArray("Rossi") << QString();
}

// An Excel 5 or 95 workbook's texts are read in every code page its
// program writes that iconv knows; one it does not know refuses the file.
void TestWorkbookReader::codePagesOfExcel95()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const QList<QByteArray> parts = bytes.split('|');
    Xls5Book book;
    book.codePage = codePage;
    if (parts.size() > 1)
        book.sheetName = parts.at(1);
    book.sheet = xls5Sheet(xls5Label(parts.at(0)));
    writeFile(path, mXls5Book(book));
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    const QString sheet = parts.size() > 1 ? QString::fromUtf8("Ärkusz1") : QString("Clienti");
    const bool blnRead = mblnReadSource(path, "XLS", sheet, rows, columns, error);
    if (text.isEmpty()) {
        QVERIFY(!blnRead);
        QVERIFY2(error.contains("Il file non si può leggere: i suoi testi sono in una codifica dei caratteri che non "
                                "si conosce (pagina di codici "
                                + QString::number(codePage) + ")."),
                 qPrintable(error));
        return;
    }
    QVERIFY2(blnRead, qPrintable(error));
    QCOMPARE(rows, (QList<QStringList>{{text, "", "", "fine"}}));
}

void TestWorkbookReader::cellsBeyondTheDeclaredRange_data()
{
    QTest::addColumn<bool>("blnBiff5");
    QTest::addColumn<int>("row");     // of a cell "x" after the sheet's; -1 none
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("reason");
    const QString beyond = "Il file non si può leggere: una sua cella è oltre l'ultima riga o l'ultima colonna del "
                           "foglio.";
    QTest::newRow("Excel 97, one column declared, twelve held") << false << -1 << 0 << "";
    QTest::newRow("Excel 95, the same") << true << -1 << 0 << "";
    QTest::newRow("Excel 97, a cell in the last row and column of the form") << false << 65535 << 255 << "";
    QTest::newRow("Excel 95, a cell in the last row of its form") << true << 16383 << 255 << "";
    QTest::newRow("Excel 97, a cell past the last column") << false << 3 << 256 << beyond;
    QTest::newRow("Excel 95, a cell past its form's last row") << true << 16384 << 0 << beyond;
}

// A sheet whose used range (DIMENSION) declares fewer rows and columns than
// its cells fill, as Excel itself saves one, is read whole; a cell beyond
// the form's own last row or column is refused.
void TestWorkbookReader::cellsBeyondTheDeclaredRange()
{
    QFETCH(bool, blnBiff5);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, reason);
    QByteArray sheet = biffWorksheet(customerSheet(), blnBiff5);
    // The DIMENSION right after the BOF: one row and one column.
    const qsizetype dimension = blnBiff5 ? 4 + 8 : 4 + 16;
    QCOMPARE(sheet.mid(dimension, 2), QByteArray("\x00\x02", 2));
    if (blnBiff5)
        sheet.replace(dimension, 14, mXls5Dimension(1, 1));
    else
        sheet.replace(dimension + 4, 14, mLe32Bytes(0) + mLe32Bytes(1) + mLe16Bytes(0) + mLe16Bytes(1) + mLe16Bytes(0));
    QList<QStringList> expected = customerSheet();
    if (row >= 0) {  // the rows between, empty, are none
        sheet.insert(sheet.size() - 4, mXlsRecord(0x0204, mLe16Bytes(row) + mLe16Bytes(column) + mLe16Bytes(xfDefault)
                                                          + mLe16Bytes(1) + (blnBiff5 ? QByteArray() : QByteArray(1, '\0')) + "x"));
        expected << QStringList(column + 1, QString());
        expected.last().last() = "x";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    writeFile(path, mCompoundFile(biffStream({{"Clienti", 0, sheet}}, blnBiff5), blnBiff5 ? "Book" : "Workbook"));
    checkRead(path, paddedRows(expected), reason);
}

void TestWorkbookReader::workbooksSavedWithAPassword_data()
{
    QTest::addColumn<QString>("form");  // "8" Excel 97, "5" Excel 95, "xlsx" an encrypted package
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("blnRead");
    const QString none = "VelvetSweatshop";
    const struct
    {
        const char *name;
        XlsEncryption kind;
    } kinds[] = {{"XOR obfuscation", XlsEncryption::Xor},
                 {"RC4", XlsEncryption::Rc4},
                 {"RC4 of CryptoAPI, 40 bits", XlsEncryption::CryptoApi40},
                 {"RC4 of CryptoAPI, 128 bits", XlsEncryption::CryptoApi128}};
    for (const auto &k : kinds) {
        QTest::addRow("Excel 97, %s, no password of the user's", k.name) << "8" << int(k.kind) << none << true;
        QTest::addRow("Excel 97, %s, a password of the user's", k.name) << "8" << int(k.kind) << "segreta" << false;
    }
    QTest::newRow("Excel 95, XOR obfuscation, no password of the user's")
        << "5" << int(XlsEncryption::Xor) << none << true;
    QTest::newRow("Excel 95, XOR obfuscation, a password of the user's")
        << "5" << int(XlsEncryption::Xor) << "segreta" << false;
    QTest::newRow("an .xlsx saved with a password (a compound file of its encrypted package)")
        << "xlsx" << 0 << "segreta" << false;
    QTest::newRow("the same named as an .xls") << "package.xls" << 0 << "segreta" << false;
    // Files of other writers (protected/SOURCES), each of a password of
    // the user's.
    for (const char *file : {"rc4cryptoapi_password.xls", "35897-type4.xls", "xor_password_123456789012345.xls",
                             "xor-encryption-abc.xls", "password.xls"})
        QTest::addRow("%s", file) << QString("real:") + file << 0 << QString() << false;
}

// A workbook saved with the password Excel uses when the user gives none
// is decrypted and read, its records across many blocks of the key; one of
// the user's password is refused as protected, saying how to save it
// without one, nothing imported.
void TestWorkbookReader::workbooksSavedWithAPassword()
{
    QFETCH(QString, form);
    QFETCH(int, kind);
    QFETCH(QString, password);
    QFETCH(bool, blnRead);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    QList<QStringList> rows = customerSheet();
    for (int i = 0; i < 60; ++i)
        rows << QStringList{QString("Cliente %1 Srl").arg(i, 3, 10, QChar('0')), QString("Via Nuova %1").arg(i),
                            "00184", "Roma", "RM"};
    QByteArray bytes;
    if (form.startsWith("real:")) {
        bytes = readFile(QDir(qEnvironmentVariable("MERVO_TEST_DIR")).filePath("protected/" + form.mid(5)));
        QVERIFY(bytes.startsWith("\xD0\xCF\x11\xE0"));
    } else if (form == "xlsx" || form == "package.xls") {
        bytes = mCompoundFile({{"EncryptionInfo", QByteArray(200, '\x04')}, {"EncryptedPackage", QByteArray(5000, 'x')}});
    } else {
        const bool blnBiff5 = form == "5";
        const QByteArray plain = blnBiff5 ? biffStream({{"Clienti", 0, biffWorksheet(rows, true)}}, true)
                                          : mXlsWorkbookRecords(mXlsBytes("Clienti", mXlsTextCells(rows)));
        const QByteArray encrypted = mEncryptedXlsStream(plain, XlsEncryption(kind), password, blnBiff5);
        QVERIFY(encrypted.size() > 4096);
        bytes = mCompoundFile(encrypted, blnBiff5 ? "Book" : "Workbook");
    }
    const QString path = dir.filePath("clienti." + (form == "xlsx" ? QString("xlsx") : QString("xls")));
    writeFile(path, bytes);
    const ImportExportResult r = importCustomersFromFile(path, QFileInfo(path).suffix());
    if (!blnRead) {
        checkRefused(r, path, QString::fromStdString(sheetreader::passwordProtected().what()), 1);
        return;
    }
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(customers(), qint64(1 + rows.size() - 1));
    checkRead(path, paddedRows(rows));
}

// The description of an agile encryption, of the rounds given, its salts
// and encrypted values zeros: sound, but of no password.
QByteArray agileInfo(const QByteArray &spinCount)
{
    const QByteArray zeros16 = QByteArray(16, '\0').toBase64(), zeros32 = QByteArray(32, '\0').toBase64();
    const QByteArray aes = "blockSize=\"16\" keyBits=\"128\" hashSize=\"20\" cipherAlgorithm=\"AES\" "
                           "cipherChaining=\"ChainingModeCBC\" hashAlgorithm=\"SHA1\" saltSize=\"16\" saltValue=\""
        + zeros16 + "\"";
    return QByteArray("\x04\x00\x04\x00\x40\x00\x00\x00", 8)
        + "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
          "<encryption xmlns=\"http://schemas.microsoft.com/office/2006/encryption\" "
          "xmlns:p=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\"><keyData "
        + aes + "/><keyEncryptors><keyEncryptor uri=\"http://schemas.microsoft.com/office/2006/keyEncryptor/password\">"
        + "<p:encryptedKey spinCount=\"" + spinCount + "\" " + aes + " encryptedVerifierHashInput=\"" + zeros16
        + "\" encryptedVerifierHashValue=\"" + zeros32 + "\" encryptedKeyValue=\"" + zeros16
        + "\"/></keyEncryptor></keyEncryptors></encryption>";
}

void TestWorkbookReader::encryptedPackagesOfExcelsPassword_data()
{
    QTest::addColumn<QString>("file");        // of the desktop corpus, else empty
    QTest::addColumn<QByteArray>("info");     // else the EncryptionInfo of a package made here; of
                                              // a file, "poke:N": its byte at N altered
    QTest::addColumn<QString>("firstCell");   // of Sheet1 when read
    QTest::addColumn<QString>("reason");      // when refused
    const QString protectedFile = QString::fromStdString(sheetreader::passwordProtected().what());
    // Saved by Excel with its own password, the standard form's last sector
    // short of its size.
    QTest::newRow("standard, Excel's password") << "exceldatareader--src-TestData-TestExcel_2040.xlsx" << QByteArray()
                                                 << "Name" << QString();
    QTest::newRow("agile, Excel's password") << "exceldatareader--src-TestData-Test_git_issue289.xlsx" << QByteArray()
                                              << "aaaaaaa" << QString();
    for (const char *file : {"standard_AES256_SHA1_ECB_pwd_password.xlsx", "agile_AES256_SHA512_CBC_pwd_password.xlsx",
                             "strict-agile_AES128_SHA384_CBC_pwd_password.xlsx", "agile_RC2_SHA1_CBC_pwd_password.xlsx",
                             "agile_DESede_SHA384_CBC_pwd_password.xlsx"})
        QTest::addRow("the user's password, %s", file)
            << QString("exceldatareader--src-TestData-") + file << QByteArray() << QString() << protectedFile;
    QTest::newRow("agile, Excel's password, a byte of its package altered")
        << "exceldatareader--src-TestData-Test_git_issue289.xlsx" << QByteArray("poke:9120") << QString()
        << "il suo contenuto cifrato è stato alterato";
    QTest::newRow("agile, a verifier of no password") << QString() << agileInfo("100000") << QString() << protectedFile;
    QTest::newRow("agile, more rounds than any writer's")
        << QString() << agileInfo("4000000000") << QString() << "più ripetizioni di quante ne usi";
    QTest::newRow("agile, its description cut short")
        << QString() << agileInfo("100000").left(300) << QString() << "descrizione della sua cifratura è danneggiata";
    QTest::newRow("agile, a number that is none")
        << QString() << agileInfo("1e5") << QString() << "descrizione della sua cifratura è danneggiata";
    QTest::newRow("standard, its header longer than the stream")
        << QString() << QByteArray("\x03\x00\x02\x00\x24\x00\x00\x00\x00\x10\x00\x00", 12) + QByteArray(64, '\0')
        << QString() << "descrizione della sua cifratura è danneggiata";
    QTest::newRow("extensible") << QString() << QByteArray("\x04\x00\x03\x00", 4) + QByteArray(200, '\0') << QString()
                                << protectedFile;
}

// An .xlsx that Excel encrypted with the password it uses when the user
// gives none is read from its package; one of the user's password, or of
// an encryption not read, is refused as protected, saying how to save it
// without one; a damaged description of the encryption, or one that would
// keep the reader hashing, is refused as such. Nothing is imported.
void TestWorkbookReader::encryptedPackagesOfExcelsPassword()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, info);
    QFETCH(QString, firstCell);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    QByteArray bytes = file.isEmpty()
        ? mCompoundFile({{"EncryptionInfo", info}, {"EncryptedPackage", QByteArray(5000, 'x')}})
        : readFile(QDir(qEnvironmentVariable("MERVO_TEST_DIR")).filePath("desktopcorpus/files/" + file));
    if (info.startsWith("poke:")) {
        const qsizetype at = info.mid(5).toLongLong();
        QVERIFY(at < bytes.size());
        bytes[at] = char(bytes[at] ^ 0x01);
    }
    writeFile(path, bytes);
    if (!reason.isEmpty()) {
        checkRefused(importCustomersFromFile(path, "xlsx"), path, reason, 1);
        return;
    }
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    QVERIFY2(mblnReadSource(path, "XLSX", "Sheet1", rows, columns, error), qPrintable(error));
    QCOMPARE(rows.value(0).value(0), firstCell);
}

void TestWorkbookReader::paddedNumbersOfTheBinaryForm_data()
{
    QTest::addColumn<bool>("blnBiff5");
    QTest::addColumn<QString>("format");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    for (const bool blnBiff5 : {false, true}) {
        const char *form = blnBiff5 ? "Excel 95" : "Excel 97";
        QTest::addRow("%s, a postcode", form) << blnBiff5 << "00000" << 184.0 << "00184";
        QTest::addRow("%s, a VAT number", form) << blnBiff5 << "00000000000" << 1234567890.0 << "01234567890";
        QTest::addRow("%s, a number longer than its zeros", form) << blnBiff5 << "000" << 12345.0 << "12345";
        QTest::addRow("%s, a negative one", form) << blnBiff5 << "00000" << -184.0 << "-00184";
    }
}

// A whole number under a number format that pads its whole part with zeros
// reads as the format shows it, in both binary forms.
void TestWorkbookReader::paddedNumbersOfTheBinaryForm()
{
    QFETCH(bool, blnBiff5);
    QFETCH(QString, format);
    QFETCH(double, value);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    if (blnBiff5) {
        Xls5Book book;
        book.formats << format.toLatin1();
        book.sheet = xls5Sheet(xls5Number(value, 21));
        writeFile(path, mXls5Book(book));
        checkRead(path, {{text, "", "", "fine"}});
        return;
    }
    // The first format after the writer's own five: cell format 21.
    writeFile(path, mXlsBytes("Clienti", {{XlsCell{XlsCell::Number, {}, value, 21}, XlsCell{XlsCell::Text, "fine"}}},
                              {}, {}, {format}));
    checkRead(path, {{text, "fine"}});
}

void TestWorkbookReader::textsUnderAFormatOfNoText_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    QTest::newRow("a shared text") << int(XlsCell::Text) << "";
    QTest::newRow("a text of its own record") << int(XlsCell::Label) << "";
    QTest::newRow("a formula's text") << int(XlsCell::FormulaText) << "";
    QTest::newRow("a number, shown as it is held") << int(XlsCell::Number) << "5";
}

// A format whose text section shows nothing (";;;") hides a text, whatever
// record holds it, as Excel and LibreOffice show the sheet; a number under
// it reads as it is held.
void TestWorkbookReader::textsUnderAFormatOfNoText()
{
    QFETCH(int, kind);
    QFETCH(QString, text);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    // The first format after the writer's own five: cell format 21.
    writeFile(path, mXlsBytes("Clienti",
                              {{XlsCell{XlsCell::Kind(kind), "nascosto", 5, 21}, XlsCell{XlsCell::Text, "fine"}}}, {},
                              {}, {";;;"}));
    checkRead(path, {{text, "fine"}});
}

void TestWorkbookReader::sheetsBesideCharts_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<QString>("reason");
    const QList<QStringList> rows = customerSheet();
    const QByteArray other = biffWorksheet({{"Fornitore"}}, false);
    const BiffPart gnumericChart{"Grafico", 2, biffChart(false, true)};
    const QString noEnd = "Il file non si può leggere: il foglio 'Clienti' non ha la sua fine.";
    QTest::newRow("a chart sheet after the sheet, as Gnumeric writes it")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, false)}, gnumericChart}, false) << "";
    QTest::newRow("the same before the sheet")
        << biffStream({gnumericChart, {"Clienti", 0, biffWorksheet(rows, false)}}, false) << "";
    QTest::newRow("the same of Excel 95")
        << biffStream({{"Grafico", 2, biffChart(true, true)}, {"Clienti", 0, biffWorksheet(rows, true)}}, true)
        << "";
    QTest::newRow("another sheet before, whose chart never ends")
        << biffStream({{"Fornitori", 0, biffWorksheet({{"Fornitore"}}, false, biffChart(false, false, false))},
                       {"Clienti", 0, biffWorksheet(rows, false)}},
                      false)
        << "";
    QTest::newRow("another sheet after, that never ends")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, false)},
                       {"Fornitori", 0, biffWorksheet({{"Fornitore"}}, false, {}, false)}},
                      false)
        << "";
    QByteArray beyond = biffStream({{"Clienti", 0, biffWorksheet(rows, false)}, {"Fornitori", 0, other}}, false);
    beyond.replace(beyond.size() - 2, 2, mLe16Bytes(0xFFFF));  // the other sheet's EOF said to be of 65,535 bytes
    QTest::newRow("another sheet's last record going past the stream's end") << beyond << "";
    QTest::newRow("a chart in the sheet, as LibreOffice writes it, cells after it")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, false, biffChart(false))}}, false) << "";
    QTest::newRow("a chart in the sheet that never ends")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, false, biffChart(false, false, false))}, gnumericChart},
                      false)
        << noEnd;
    QTest::newRow("the sheet that never ends, last")
        << biffStream({gnumericChart, {"Clienti", 0, biffWorksheet(rows, false, {}, false)}}, false) << noEnd;
    QTest::newRow("the sheet that never ends, a chart sheet after it")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, false, {}, false)}, gnumericChart}, false) << noEnd;
    QTest::newRow("the same of Excel 95, another sheet after it")
        << biffStream({{"Clienti", 0, biffWorksheet(rows, true, {}, false)},
                       {"Fornitori", 0, biffWorksheet({{"Fornitore"}}, true)}},
                      true)
        << noEnd;
}

// The sheet asked for is read whenever its own records are whole, from its
// BOF to its EOF and a chart's inside it, whatever the other parts of the
// stream hold; one that never ends is refused.
void TestWorkbookReader::sheetsBesideCharts()
{
    QFETCH(QByteArray, stream);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const bool blnBiff5 = stream.at(5) == char(0x05);  // the globals' BOF: version 0x0500
    writeFile(path, mCompoundFile(stream, blnBiff5 ? "Book" : "Workbook"));
    checkRead(path, customerSheet(), reason);
}

void TestWorkbookReader::chartSheetsAskedFor_data()
{
    QTest::addColumn<QByteArray>("stream");
    const QByteArray other = biffWorksheet({{"Fornitore"}}, false);
    QTest::newRow("as Gnumeric writes one (its BOF twice, one EOF)")
        << biffStream({{"Clienti", 2, biffChart(false, true)}, {"Fornitori", 0, other}}, false);
    QTest::newRow("the same of Excel 95") << biffStream({{"Clienti", 2, biffChart(true, true)}}, true);
    QTest::newRow("whole, after a worksheet, as Spreadsheet::WriteExcel writes one")
        << biffStream({{"Fornitori", 0, other}, {"Clienti", 2, biffChart(false)}}, false);
}

// The sheet asked for is a chart sheet: it holds no cells, as the same
// sheet of an .xlsx (a chartsheet part) and as LibreOffice shows it, not a
// sheet that is not there.
void TestWorkbookReader::chartSheetsAskedFor()
{
    QFETCH(QByteArray, stream);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const bool blnBiff5 = stream.at(5) == char(0x05);
    writeFile(path, mCompoundFile(stream, blnBiff5 ? "Book" : "Workbook"));
    checkRead(path, {});
}

void TestWorkbookReader::macroAndModuleSheets_data()
{
    QTest::addColumn<QByteArray>("stream");
    QTest::addColumn<bool>("blnCells");
    const QByteArray other = biffWorksheet({{"Fornitore"}}, false);
    // An Excel 4 macro sheet: its BOUNDSHEET of kind 1, its BOF of a macro
    // sheet (0x0040), its cells as a worksheet's.
    const auto macro = [](bool blnBiff5) {
        QByteArray b = biffWorksheet(customerSheet(), blnBiff5);
        b[4 + 2] = char(0x40);
        return b;
    };
    QTest::newRow("an Excel 4 macro sheet, as Excel for Mac saves one")
        << biffStream({{"Fornitori", 0, other}, {"Clienti", 1, macro(false)}}, false) << true;
    QTest::newRow("the same of Excel 95") << biffStream({{"Clienti", 1, macro(true)}}, true) << true;
    // A module of Visual Basic (kind 6): its code lies elsewhere in the file.
    for (const bool blnBiff5 : {false, true})
        QTest::addRow("a module of Visual Basic%s", blnBiff5 ? " of Excel 95" : "")
            << biffStream({{"Clienti", 6, biffBof(0x0006, blnBiff5) + mXlsRecord(0x000A, {})}}, blnBiff5) << false;
}

// The sheets that Excel and LibreOffice list beside the worksheets: a macro
// sheet reads as its cells, a module as a sheet of none.
void TestWorkbookReader::macroAndModuleSheets()
{
    QFETCH(QByteArray, stream);
    QFETCH(bool, blnCells);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    const bool blnBiff5 = stream.at(5) == char(0x05);
    writeFile(path, mCompoundFile(stream, blnBiff5 ? "Book" : "Workbook"));
    checkRead(path, blnCells ? customerSheet() : QList<QStringList>{});
}

void TestWorkbookReader::emptyTextsEndingAtTheirCount_data()
{
    QTest::addColumn<QByteArray>("inside");  // records of the sheet's first row, in column U
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("blnCell");  // the empty text is a cell of its own (a formula's result)
    const QByteArray at = mLe16Bytes(0) + mLe16Bytes(20) + mLe16Bytes(15);
    QTest::newRow("a text's cell (LABEL)") << mXlsRecord(0x0204, at + mLe16Bytes(0)) << "" << false;
    QTest::newRow("a text of runs' cell (RSTRING)") << mXlsRecord(0x00D6, at + mLe16Bytes(0)) << "" << false;
    // A formula whose result is a text, in the STRING record after it.
    const QByteArray formula = mXlsRecord(0x0006, at + QByteArray(6, '\0') + "\xFF\xFF" + QByteArray(8, '\0'));
    QTest::newRow("a formula's text result (STRING)") << formula + mXlsRecord(0x0207, mLe16Bytes(0)) << "" << true;
    // A text of characters needs its flags byte.
    QTest::newRow("a text of one character without its flags byte")
        << mXlsRecord(0x0204, at + mLe16Bytes(1) + "X") << "più corto di quanto il suo tipo richieda" << false;
}

// An empty text of an Excel 97 cell whose record ends at its count, the
// flags byte that no character needs left out (as some writers save one),
// is an empty cell, as LibreOffice reads it.
void TestWorkbookReader::emptyTextsEndingAtTheirCount()
{
    QFETCH(QByteArray, inside);
    QFETCH(QString, reason);
    QFETCH(bool, blnCell);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    writeFile(path, mCompoundFile(biffStream({{"Clienti", 0, biffWorksheet(customerSheet(), false, inside)}}, false)));
    QList<QStringList> expected = customerSheet();
    if (blnCell)  // every row as wide as the sheet's widest
        for (QStringList &row : expected)
            while (row.size() < 21)
                row << QString();
    checkRead(path, expected, reason);
}

void TestWorkbookReader::formsBeforeExcel5_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const auto label = [](int row, const QByteArray &text) {  // of Excel 3 and 4
        return mXlsRecord(0x0204, mLe16Bytes(row) + mLe16Bytes(0) + mLe16Bytes(15) + mLe16Bytes(text.size()) + text);
    };
    const auto sheet = [&](int bof, int kind) {
        return mXlsRecord(bof, mLe16Bytes(0) + mLe16Bytes(kind) + mLe16Bytes(0x0DBB)) + mXls5Dimension(2, 1)
            + label(0, "Ragione Sociale") + label(1, "Rossi Srl") + mXlsRecord(0x000A, {});
    };
    const QByteArray excel2 = mXlsRecord(0x0009, mLe16Bytes(2) + mLe16Bytes(0x0010))
        + mXlsRecord(0x0000, mLe16Bytes(0) + mLe16Bytes(2) + mLe16Bytes(0) + mLe16Bytes(1))  // DIMENSIONS
        + mXlsRecord(0x0004, mLe16Bytes(0) + mLe16Bytes(0) + QByteArray(3, '\0') + char(9) + "Rossi Srl")  // LABEL
        + mXlsRecord(0x000A, {});
    // Excel 4's workbook: its globals (BOF, a sheet named with where it
    // lies, EOF), then the sheet.
    const QByteArray globals4 = mXlsRecord(0x0409, mLe16Bytes(0) + mLe16Bytes(0x0100) + mLe16Bytes(0x0DBB))
        + mXlsRecord(0x008F, mLe32Bytes(0) + mLe16Bytes(0) + char(7) + "Clienti") + mXlsRecord(0x000A, {});
    const QByteArray workbook4 = globals4 + sheet(0x0409, 0x0010);
    const QString worksheet = "Il file non si può leggere: è un foglio di lavoro di Excel %1, una versione che il "
                              "programma non legge: salvarlo in Excel come cartella di lavoro .xlsx (o .xls di "
                              "Excel 97-2003).";
    const QString book4 = "Il file non si può leggere: è una cartella di lavoro di Excel 4, una versione che il "
                          "programma non legge: salvarla in Excel come cartella di lavoro .xlsx (o .xls di "
                          "Excel 97-2003).";
    QTest::newRow("an Excel 2 worksheet") << excel2 << worksheet.arg(2);
    QTest::newRow("an Excel 3 worksheet") << sheet(0x0209, 0x0010) << worksheet.arg(3);
    QTest::newRow("an Excel 4 worksheet") << sheet(0x0409, 0x0010) << worksheet.arg(4);
    QTest::newRow("an Excel 4 workbook") << workbook4 << book4;
    QTest::newRow("an Excel 3 chart") << sheet(0x0209, 0x0020)
                                      << "Il file non si può leggere: è un grafico di Excel 3, una versione che "
                                         "il programma non legge: salvarlo in Excel come cartella di lavoro .xlsx";
    QTest::newRow("an Excel 4 worksheet in a compound file") << mCompoundFile(sheet(0x0409, 0x0010), "Book")
                                                             << worksheet.arg(4);
    QTest::newRow("an Excel 4 workbook in a compound file") << mCompoundFile(workbook4, "Book") << book4;
    QTest::newRow("a file of no form") << QByteArray("\x09\x00\x04\x00\x02\x00\x11\x00", 8) + QByteArray(600, 'x')
                                       << "Il file non si può leggere: non è una cartella di lavoro Excel.";
}

// A worksheet or workbook of Excel 2, 3 or 4 is refused with message 103 as
// what its BOF says it is, with the form to save it in.
void TestWorkbookReader::formsBeforeExcel5()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xls");
    writeFile(path, bytes);
    checkRefused(importCustomersFromFile(path, "xls"), path, reason, 1);
    QCOMPARE(env.messages().count(), 0);
}

// A flat OpenDocument file given as an .ods is refused as what it is, with
// the form to save it in; an XML file of no OpenDocument is refused as no
// archive.
void TestWorkbookReader::flatOpenDocumentRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QByteArray flat = "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                            "office:version=\"1.3\" office:mimetype=\"application/vnd.oasis.opendocument."
                            "spreadsheet\"><office:body><office:spreadsheet/></office:body></office:document>";
    const QString refused = "Il file non si può leggere: è un foglio di calcolo OpenDocument in un solo file XML "
                            "(.fods), una forma che il programma non legge: salvarlo come foglio di calcolo .ods.";
    QTest::newRow("with its declaration") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + flat << refused;
    QTest::newRow("with a mark and a comment before it")
        << "\xEF\xBB\xBF<?xml version=\"1.0\"?>\r\n<!-- salvato -->\n" + flat << refused;
    QTest::newRow("an XML file of another kind")
        << QByteArray("<?xml version=\"1.0\"?><Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"/>")
        << "Il file non è un archivio zip";
}

void TestWorkbookReader::flatOpenDocumentRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.ods");
    writeFile(path, bytes);
    checkRead(path, {}, reason);
}

void TestWorkbookReader::readerThatHangsCrashesOrBabbles_data()
{
    QTest::addColumn<QByteArray>("script");  // the reader's body; empty: no reader there
    QTest::addColumn<int>("base");           // the times allowed, in ms
    QTest::addColumn<int>("idle");
    QTest::addColumn<int>("longest");
    QTest::addColumn<QString>("reason");
    QTest::newRow("hangs") << QByteArray("exec sleep 600") << 500 << 60000 << 300000 << "tempo concesso (0.5 secondi)";
    QTest::newRow("hangs, stopped as it does not go forward")
        << QByteArray("exec sleep 600") << 60000 << 500 << 300000 << "non è andata avanti per 0.5 secondi";
    QTest::newRow("hangs after its first line")
        << QByteArray("echo 'MERVO-SHEET 2'; exec sleep 600") << 500 << 60000 << 300000 << "tempo concesso";
    QTest::newRow("hangs after some work")
        << QByteArray("echo 'MERVO-SHEET 2'; echo 'P 7'; exec sleep 600") << 60000 << 500 << 300000
        << "non è andata avanti per 0.5 secondi";
    QTest::newRow("claims work without end, past the longest time")
        << QByteArray("echo 'MERVO-SHEET 2'; i=0; while :; do i=$((i+1000)); echo \"P $i\"; done") << 500
        << 60000 << 1500 << "tempo concesso (1.5 secondi)";
    QTest::newRow("claims work that does not grow")
        << QByteArray("echo 'MERVO-SHEET 2'; echo 'P 5'; echo 'P 5'; exec sleep 600") << 60000 << 60000 << 300000
        << "non va avanti";
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << 500 << 60000 << 300000 << "si è interrotto";
    QTest::newRow("ends without its cells")
        << QByteArray("echo 'MERVO-SHEET 2'; echo 'W 12'") << 500 << 60000 << 300000 << "senza consegnare";
    QTest::newRow("answers something else without end")
        << QByteArray("exec yes") << 500 << 60000 << 300000 << "risposta non riconosciuta";
    QTest::newRow("sends cells without end")
        << QByteArray("echo 'MERVO-SHEET 2'; while :; do printf 'C 0 0 1\\nx'; done") << 500 << 60000
        << 300000 << "fuori ordine";
    // No script: no reader at all; one that starts with a NUL byte: a
    // reader's file of those bytes, no program.
    QTest::newRow("cannot be started")
        << QByteArray() << 500 << 60000 << 300000 << "non si avvia: il file o la cartella non esiste.";
    QTest::newRow("is no program") << QByteArray("\0\x01\x02\x03", 4) << 500 << 60000 << 300000
                                   << "non si avvia: il file non è un programma che si possa avviare.";
}

// A reader that does not do its work ends in message 103 with its reason
// within its time, and nothing is imported.
void TestWorkbookReader::readerThatHangsCrashesOrBabbles()
{
    QFETCH(QByteArray, script);
    QFETCH(int, base);
    QFETCH(int, idle);
    QFETCH(int, longest);
    QFETCH(QString, reason);
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    writeWorkbook(path, "Clienti", customerSheet());
    QString program = script.isEmpty() ? dir.filePath("mancante") : fakeReader(dir, script);
    if (script.startsWith('\0')) {
        writeFile(program, script);
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReaderScope scope(bounds(base, idle, longest), program);
    const QDeadlineTimer bound(kWaitBoundMs);
    checkRefused(importCustomersFromFile(path, "xlsx"), path, reason, 1);
    QVERIFY(!bound.hasExpired());
}

// A reader that goes on working is given the time its work takes, each
// sign of work holding off the idle bound.
void TestWorkbookReader::readerThatGoesForward()
{
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    std::string out;
    const QList<QStringList> sheet = customerSheet();
    qint64 cells = 0;
    for (int r = 0; r < sheet.size(); ++r)
        for (int c = 0; c < sheet[r].size(); ++c, ++cells)
            sheetpipe::appendCell(out, r, c, sheet[r][c].toStdString());
    sheetpipe::appendWidth(out, 12);
    sheetpipe::appendEnd(out, cells);
    const QString stream = dir.filePath("flusso");
    writeFile(stream, QByteArray::fromStdString(out));
    // Three seconds of work in all, a sign of it four times a second.
    const QString program = fakeReader(dir, "echo 'MERVO-SHEET 2'; i=1; while [ $i -le 12 ]; do echo \"P $i\"; "
                                            "sleep 0.25; i=$((i+1)); done; cat '" + stream.toUtf8() + "'");
    ReaderScope scope(bounds(60000, 1000), program);
    const QString path = dir.filePath("clienti.xlsx");
    writeWorkbook(path, "Clienti", customerSheet());
    const ImportExportResult r = importCustomersFromFile(path, "xlsx");
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{kCustomers[1], kCustomers[0]}));
}

// A workbook padded with 300 MB of a stored entry that takes no room on the
// disk gets no more time for it: a reader that does nothing is stopped at
// the base time; the real reader reads it, padding checked, in its time.
void TestWorkbookReader::timeNotBoundByTheFileSize()
{
    TestEnv env;
    addFirstCustomer();
    QTemporaryDir dir;
    const QString path = dir.filePath("imbottito.xlsx");
    writeZipWithHole(path, mInlineStringParts(mInlineStringSheet(customerSheet())), qint64(300) << 20);
    QVERIFY(QFileInfo(path).size() > qint64(300) << 20);
    {
        ReaderScope scope(bounds(500, 60000), fakeReader(dir, "exec sleep 600"));
        const QDeadlineTimer bound(kWaitBoundMs);
        checkRefused(importCustomersFromFile(path, "xlsx"), path, "tempo concesso (0.5 secondi)", 1);
        QVERIFY(!bound.hasExpired());
    }
    const ImportExportResult r = importCustomersFromFile(path, "xlsx");
    QVERIFY2(r.done, qPrintable(r.dbError.strDetails));
    QCOMPARE(importedRows(), (QList<QStringList>{kCustomers[1], kCustomers[0]}));
}

void TestWorkbookReader::readerThatGrows_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    // One row of the sheet's whole width, each cell of a text as long as a
    // cell holds (three bytes a character): 1.5 GB that the reader must
    // hold before the row is complete.
    QTest::newRow("a row of the sheet's whole width of the longest texts")
        << "cresce.ods"
        << QByteArray("<table:table-row><table:table-cell table:number-columns-repeated=\"16384\" "
                      "office:value-type=\"string\"><text:p>")
               + QString(32000, QChar(0x20AC)).toUtf8() + QByteArray("</text:p></table:table-cell></table:table-row>");
}

// A reader whose workbook asks for more memory than its bound is stopped
// there with the bound named, and the program goes on.
void TestWorkbookReader::readerThatGrows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const bool blnOds = file.endsWith(".ods");
    writeZip(path, blnOds ? mOdsParts("Clienti", content) : mInlineStringParts(content));
    ReaderScope scope(bounds(60000, 60000));
    QList<QStringList> read;
    int columns = 0;
    QString error;
    QVERIFY(!mblnReadSource(path, blnOds ? "ODS" : "XLSX", "Clienti", read, columns, error));
    QVERIFY(read.isEmpty());
    QVERIFY2(error.contains("memoria di quella concessa al lettore (256 MiB)"), qPrintable(error));
}

// A sound sheet of 100 rows across all 16,384 columns reads within the
// reader's bounds: the customers in the columns the import takes.
void TestWorkbookReader::soundSheetOfEveryColumn_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("ods") << "largo.ods";
    QTest::newRow("xlsx") << "largo.xlsx";
}

void TestWorkbookReader::soundSheetOfEveryColumn()
{
    QFETCH(QString, file);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    const bool blnOds = file.endsWith(".ods");
    constexpr int kRows = 100;
    if (blnOds) {
        const QByteArray row = "<table:table-row>"
            + QByteArray("<table:table-cell office:value-type=\"float\" office:value=\"7\"><text:p>7</text:p>"
                         "</table:table-cell>")
                  .repeated(16384)
            + "</table:table-row>";
        writeZip(path, mOdsParts("Clienti", row.repeated(kRows)));
    } else {
        QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                           "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
        sheet += ("<row>" + QByteArray("<c><v>7</v></c>").repeated(16384) + "</row>").repeated(kRows);
        writeZip(path, mInlineStringParts(sheet + "</sheetData></worksheet>"));
    }
    QList<QStringList> read;
    int columns = 0;
    QString error;
    QVERIFY2(mblnReadSource(path, blnOds ? "ODS" : "XLSX", "Clienti", read, columns, error), qPrintable(error));
    QCOMPARE(read.size(), kRows);
    QCOMPARE(read.last().value(0), QString("7"));
    QCOMPARE(read.last().value(11), QString("7"));
}

// The program looks for its reader beside itself and nowhere else: a copy
// of this test program in another folder finds none, though the build's
// reader is where it was, and finds the one put beside it.
void TestWorkbookReader::readerOnlyBesideTheProgram()
{
    if (qEnvironmentVariableIsSet("MERVO_READER_PROBE")) {
        std::printf("READER:%s\n", qPrintable(mstrWorkbookReaderProgram()));
        return;
    }
    QCOMPARE(mstrWorkbookReaderProgram(), QCoreApplication::applicationDirPath() + "/mervo-sheetreader");
    QTemporaryDir dir;
    const QString copy = dir.filePath("copia");
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
    const auto found = [&] {
        QProcess probe;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("MERVO_READER_PROBE", "1");
        probe.setProcessEnvironment(env);
        probe.start(copy, {"readerOnlyBesideTheProgram"});
        if (!probe.waitForFinished(kWaitBoundMs) || probe.exitCode() != 0)
            return QString("(nessuna risposta)");
        const QByteArray out = probe.readAllStandardOutput();
        const qsizetype at = out.indexOf("READER:");
        return at < 0 ? QString("(nessuna risposta)") : QString::fromUtf8(out.mid(at + 7, out.indexOf('\n', at) - at - 7));
    };
    QCOMPARE(found(), QString());
    const QString beside = dir.filePath("mervo-sheetreader");
    writeFile(beside, "#!/bin/sh\n");
    QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner);
    QCOMPARE(found(), beside);
}

// In the sanitizer build a report of the reader ends the program that
// started it, with the report; one of its memory running out is its bound.
void TestWorkbookReader::sanitizerReportsOfTheReader()
{
#if !defined(__SANITIZE_ADDRESS__)
    QSKIP("Only in the sanitizer build.");
#else
    // A reader that writes a report of the kind given where the sanitizer
    // writes its own, and fails.
    const auto reporter = [](const QTemporaryDir &dir, const QByteArray &kind) {
        return fakeReader(dir, "lp=$(printf '%s' \"$ASAN_OPTIONS\" | tr ':' '\\n' | sed -n 's/^log_path=//p' | tail -n 1)\n"
                               "printf '==1==ERROR: AddressSanitizer: " + kind + "\\n' > \"$lp.$$\"\nexit 1");
    };
    QTemporaryDir dir;
    const QString path = dir.filePath("clienti.xlsx");
    writeWorkbook(path, "Clienti", customerSheet());
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    if (qEnvironmentVariableIsSet("MERVO_READER_REPORT")) {
        ReaderScope scope(bounds(60000, 60000), reporter(dir, "heap-buffer-overflow on address 0x602000000011"));
        mblnReadSource(path, "XLSX", "Clienti", rows, columns, error);
        std::printf("READ:%s\n", qPrintable(error));  // not reached
        return;
    }
    {
        ReaderScope scope(bounds(60000, 60000), reporter(dir, "out of memory: allocator is trying to allocate 0x40000000 bytes"));
        QVERIFY(!mblnReadSource(path, "XLSX", "Clienti", rows, columns, error));
        QVERIFY2(error.contains("memoria di quella concessa al lettore (256 MiB)"), qPrintable(error));
    }
    // The fault, in a run of this program of its own.
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("MERVO_READER_REPORT", "1");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {"sanitizerReportsOfTheReader"});
    QVERIFY(run.waitForFinished(kWaitBoundMs));
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);
    const QByteArray said = run.readAllStandardError() + run.readAllStandardOutput();
    QVERIFY2(said.contains("heap-buffer-overflow on address 0x602000000011"), said.constData());
    QVERIFY(!said.contains("READ:"));
#endif
}

void TestWorkbookReader::stream_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("maxColumns");
    QTest::addColumn<QString>("error");  // empty: read
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<int>("columns");
    const QByteArray first = "MERVO-SHEET 2\n";
    QTest::newRow("cells") << first + "C 0 0 4\nNomeC 0 3 4\nNoteC 2 0 5\nRossiC 2 1 0\nC 3 1 0\nW 4\nZ 5\n" << 0
                           << QString() << QList<QStringList>{{"Nome", "", "", "Note"}, {"Rossi", "", "", ""}} << 4;
    QTest::newRow("no headings") << first + "C 5 1 3\nViaW 2\nZ 1\n" << 0 << QString()
                                 << QList<QStringList>{{"", ""}, {"", "Via"}} << 2;
    QTest::newRow("narrower than asked") << first + "C 1 0 1\nAW 14\nZ 1\n" << 12 << QString()
                                         << QList<QStringList>{QStringList(12), {"A", "", "", "", "", "", "", "", "", "", "", ""}} << 14;
    QTest::newRow("rows made narrower by the width")
        << first + "C 0 0 1\nAC 1 1 1\nBW 2\nZ 2\n" << 12 << QString() << QList<QStringList>{{"A", ""}, {"", "B"}} << 2;
    QTest::newRow("an empty sheet") << first + "W 0\nZ 0\n" << 0 << QString() << QList<QStringList>{} << 0;
    QTest::newRow("refused") << first + "E 9\nDanneggia" << 0 << "Danneggia" << QList<QStringList>{} << 0;
    QTest::newRow("refused after some cells") << first + "C 0 0 1\nAE 9\nDanneggia" << 0 << "Danneggia"
                                              << QList<QStringList>{} << 0;
    QTest::newRow("another first line") << QByteArray("MERVO-SHEET 1\nW 1\nZ 0\n") << 0 << "non riconosciuta"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("begun again") << first + "C 0 0 1\nAC 3 0 1\nBR\nC 0 0 1\nAC 2 0 1\nCC 3 0 1\nBW 1\nZ 3\n" << 0
                                 << QString() << QList<QStringList>{{"A"}, {"C"}, {"B"}} << 1;
    QTest::newRow("begun again before any cell") << first + "R\nC 0 0 1\nAW 1\nZ 1\n" << 0 << QString()
                                                 << QList<QStringList>{{"A"}} << 1;
    QTest::newRow("begun again twice") << first + "R\nC 0 0 1\nAR\n" << 0 << "più di una volta"
                                       << QList<QStringList>{} << 0;
    QTest::newRow("begun again after the width") << first + "W 1\nR\n" << 0 << "riga non valida"
                                                 << QList<QStringList>{} << 0;
    QTest::newRow("a count of the cells before beginning again")
        << first + "C 0 0 1\nAR\nC 0 0 1\nAW 1\nZ 2\n" << 0 << "non torna" << QList<QStringList>{} << 0;
    QTest::newRow("a cell beyond the width") << first + "C 0 2 1\nxW 2\nZ 1\n" << 0 << "fuori dal foglio"
                                             << QList<QStringList>{} << 0;
    QTest::newRow("a cell beyond the width asked") << first + "C 0 12 1\nx" << 12 << "fuori dal foglio"
                                                   << QList<QStringList>{} << 0;
    QTest::newRow("a cell after the width") << first + "W 2\nC 0 0 1\nx" << 0 << "riga non valida"
                                            << QList<QStringList>{} << 0;
    QTest::newRow("the end without the width") << first + "C 0 0 1\nxZ 1\n" << 0 << "riga non valida"
                                               << QList<QStringList>{} << 0;
    QTest::newRow("a row beyond the sheet") << first + "C 1048576 0 1\nx" << 0 << "fuori dal foglio"
                                            << QList<QStringList>{} << 0;
    QTest::newRow("a column beyond the sheet") << first + "C 0 16384 1\nx" << 0 << "fuori dal foglio"
                                               << QList<QStringList>{} << 0;
    QTest::newRow("a width beyond the sheet") << first + "W 16385\n" << 0 << "riga non valida"
                                              << QList<QStringList>{} << 0;
    QTest::newRow("a cell given twice") << first + "C 1 0 1\nxC 1 0 1\ny" << 0 << "fuori ordine"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("rows out of order") << first + "C 2 0 1\nxC 1 1 1\ny" << 0 << "fuori ordine"
                                       << QList<QStringList>{} << 0;
    QTest::newRow("a text longer than a cell holds") << first + "C 0 0 98302\n" << 0 << "riga non valida"
                                                     << QList<QStringList>{} << 0;
    QTest::newRow("a number of eleven digits") << first + "C 0 0 00000000001\nx" << 0 << "riga non valida"
                                               << QList<QStringList>{} << 0;
    QTest::newRow("a signed number") << first + "C 0 -0 1\nx" << 0 << "riga non valida"
                                     << QList<QStringList>{} << 0;
    QTest::newRow("a line without end") << first + QByteArray(65, 'C') << 0 << "riga non valida"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("text that is no UTF-8") << first + "C 0 0 2\n\xC3\x28W 1\nZ 1\n" << 0 << "testo non valido"
                                           << QList<QStringList>{} << 0;
    QTest::newRow("a count that does not match") << first + "C 0 0 1\nxW 1\nZ 2\n" << 0 << "non torna"
                                                 << QList<QStringList>{} << 0;
    QTest::newRow("bytes after the end") << first + "W 1\nZ 0\nW 1\n" << 0 << "dopo la fine"
                                         << QList<QStringList>{} << 0;
    QTest::newRow("a reason too long") << first + "E 4097\n" << 0 << "riga non valida" << QList<QStringList>{} << 0;
    QTest::newRow("signs of work among the cells") << first + "P 3\nP 9\nC 0 0 1\nxP 12\nW 1\nP 13\nZ 1\n" << 0
                                                   << QString() << QList<QStringList>{{"x"}} << 1;
    QTest::newRow("work that does not grow") << first + "P 3\nC 0 0 1\nxP 3\n" << 0 << "non va avanti"
                                             << QList<QStringList>{} << 0;
    QTest::newRow("work after the end") << first + "W 1\nZ 0\nP 3\n" << 0 << "dopo la fine"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("work beyond its bound") << first + "P 10000000000\n" << 0 << "riga non valida"
                                           << QList<QStringList>{} << 0;
}

void TestWorkbookReader::stream()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, maxColumns);
    QFETCH(QString, error);
    QFETCH(QList<QStringList>, rows);
    QFETCH(int, columns);
    sheetpipe::Reader reader(maxColumns);
    const bool fed = reader.feed(bytes);
    if (error.isEmpty()) {
        QVERIFY2(fed && reader.complete(), qPrintable(reader.error()));
        QCOMPARE(reader.columns(), columns);
        QCOMPARE(reader.takeRows(), rows);
    } else {
        QVERIFY(!reader.complete());
        QVERIFY2(reader.error().contains(error), qPrintable(reader.error()));
        QCOMPARE(reader.refused(), fed);
    }
}

// The stream read as the pipe hands it over, a byte at a time, is the same
// as read at once.
void TestWorkbookReader::streamInPieces()
{
    std::string out;
    sheetpipe::appendFirstLine(out);
    sheetpipe::appendCell(out, 0, 0, "Ragione Sociale");
    sheetpipe::appendCell(out, 1, 0, "Caffè");
    sheetpipe::appendCell(out, 1, 2, "");
    sheetpipe::appendRestart(out);
    sheetpipe::appendCell(out, 0, 0, "Ragione Sociale");
    sheetpipe::appendCell(out, 1, 0, "Caffè");
    sheetpipe::appendCell(out, 1, 2, "");
    sheetpipe::appendCell(out, 4, 2, "a\nb");
    sheetpipe::appendWidth(out, 3);
    sheetpipe::appendEnd(out, 4);
    const QByteArray bytes = QByteArray::fromStdString(out);
    sheetpipe::Reader whole(0), pieces(0);
    QVERIFY(whole.feed(bytes));
    for (const char ch : bytes)
        QVERIFY(pieces.feed(QByteArray(1, ch)));
    QVERIFY(whole.complete() && pieces.complete());
    const QList<QStringList> rows{{"Ragione Sociale", "", ""}, {"Caffè", "", ""}, {"", "", "a\nb"}};
    QCOMPARE(whole.takeRows(), rows);
    QCOMPARE(pieces.takeRows(), rows);

}

QTEST_GUILESS_MAIN(TestWorkbookReader)
#include "tst_workbookreader.moc"
