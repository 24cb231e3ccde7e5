// Workbooks read in the reader process: a spreadsheet saved with its
// columns formatted as text imports its zeros as the other forms do; a
// damaged or hostile workbook ends in message 103 with its reason and
// nothing imported, never in a crash, a hang or a runaway of this process;
// the reader's bounds hold; the stream the reader hands back is read with
// every size and count bounded.
#include "admin/data/importexport.h"
#include "admin/data/sheetpipe.h"
#include "admin/data/workbookreader.h"
#include "core/globals.h"
#include "testharness.h"
#include "workbookfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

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
    const auto le16 = [&](qsizetype at) { return quint32(quint8(xls[at])) | quint32(quint8(xls[at + 1])) << 8; };
    QByteArray records;
    for (qsizetype at = 1536, depth = 0; at + 4 <= xls.size();) {
        const quint32 type = le16(at), length = le16(at + 2);
        if (depth == 0 && type != 0x0809)
            break;
        depth += type == 0x0809 ? 1 : type == 0x000A ? -1 : 0;
        records += xls.mid(at, 4 + length);
        at += 4 + length;
    }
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

} // namespace

class TestWorkbookReader : public QObject
{
    Q_OBJECT
private slots:
    void zerosKeptInEveryForm_data();
    void zerosKeptInEveryForm();
    void repeatedRowsAreRead();
    void hostileWorkbooks_data();
    void hostileWorkbooks();
    void damagedCopiesOfAnExport();
    void damagedOldWorkbooks_data();
    void damagedOldWorkbooks();
    void readerThatHangsCrashesOrBabbles_data();
    void readerThatHangsCrashesOrBabbles();
    void readerThatGoesForward();
    void timeNotBoundByTheFileSize();
    void readerThatGrows_data();
    void readerThatGrows();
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
    else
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

void TestWorkbookReader::hostileWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reason");  // a part of the reason given
    QTest::newRow("a cell repeated 2,147,483,647 times") << "columns.ods" << "ripete una riga o una colonna";
    QTest::newRow("a row repeated 2,147,483,647 times") << "rows.ods" << "ripete una riga o una colonna";
    QTest::newRow("a value repeated beyond the last column") << "lastcolumn.ods" << "oltre i suoi limiti";
    QTest::newRow("a character reference beyond Unicode") << "character.ods" << "si è interrotto";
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
    // The library would read such a record past its end, or convert such a
    // name past its field.
    QTest::newRow("a cell's record shorter than the cell") << "recordlength" << "più corto di quanto il suo tipo";
    QTest::newRow("the first name of the directory longer than its field")
        << "poke:1089:1" << "un nome del suo indice";
    QTest::newRow("an unused name of the directory longer than its field")
        << "poke:1473:2" << "un nome del suo indice";
    QTest::newRow("the workbook stream starting beyond the file") << "poke:1271:1" << "oltre la fine del file";
    QTest::newRow("the workbook stream longer than the file") << "poke:1274:1" << "più byte dell'intero file";
    QTest::newRow("the shared texts longer than their record") << "textlength" << unreadable;
    QTest::newRow("a sound workbook without the sheet") << "othersheet" << "Il foglio 'Clienti' non esiste.";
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
    writeXls(path, damage == "othersheet" ? "Fornitori" : "Clienti", customerSheet());
    QByteArray bytes = readFile(path);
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
        << QByteArray("echo 'MERVO-SHEET 1'; exec sleep 600") << 500 << 60000 << 300000 << "tempo concesso";
    QTest::newRow("hangs after some work")
        << QByteArray("echo 'MERVO-SHEET 1'; echo 'P 7'; exec sleep 600") << 60000 << 500 << 300000
        << "non è andata avanti per 0.5 secondi";
    QTest::newRow("claims work without end, past the longest time")
        << QByteArray("echo 'MERVO-SHEET 1'; i=0; while :; do i=$((i+1000)); echo \"P $i\"; done") << 500
        << 60000 << 1500 << "tempo concesso (1.5 secondi)";
    QTest::newRow("claims work that does not grow")
        << QByteArray("echo 'MERVO-SHEET 1'; echo 'P 5'; echo 'P 5'; exec sleep 600") << 60000 << 60000 << 300000
        << "non va avanti";
    QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << 500 << 60000 << 300000 << "si è interrotto";
    QTest::newRow("ends without its cells")
        << QByteArray("echo 'MERVO-SHEET 1'; echo 'W 12'") << 500 << 60000 << 300000 << "senza consegnare";
    QTest::newRow("answers something else without end")
        << QByteArray("exec yes") << 500 << 60000 << 300000 << "risposta non riconosciuta";
    QTest::newRow("sends cells without end")
        << QByteArray("echo 'MERVO-SHEET 1'; echo 'W 1'; while :; do printf 'C 0 0 1\\nx'; done") << 500 << 60000
        << 300000 << "fuori ordine";
    QTest::newRow("cannot be started") << QByteArray() << 500 << 60000 << 300000 << "non si avvia";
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
    const QString program = script.isEmpty() ? dir.filePath("mancante") : fakeReader(dir, script);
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
    sheetpipe::appendWidth(out, 12);
    const QList<QStringList> sheet = customerSheet();
    qint64 cells = 0;
    for (int r = 0; r < sheet.size(); ++r)
        for (int c = 0; c < sheet[r].size(); ++c, ++cells)
            sheetpipe::appendCell(out, r, c, sheet[r][c].toStdString());
    sheetpipe::appendEnd(out, cells);
    const QString stream = dir.filePath("flusso");
    writeFile(stream, QByteArray::fromStdString(out));
    // Three seconds of work in all, a sign of it four times a second.
    const QString program = fakeReader(dir, "echo 'MERVO-SHEET 1'; i=1; while [ $i -le 12 ]; do echo \"P $i\"; "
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
    QTest::addColumn<QByteArray>("rows");
    // One row of the sheet's whole width, standing for every row below.
    QTest::newRow("a row repeated down the whole sheet")
        << QByteArray("<table:table-row table:number-rows-repeated=\"1048575\"><table:table-cell "
                      "table:number-columns-repeated=\"16384\" office:value-type=\"float\" office:value=\"1\"/>"
                      "</table:table-row>");
    // A sound sheet of 75 rows of 16,384 numbers (1.2 MB, 120 MB unpacked),
    // whose reading the library does in a thread of its own.
    const QByteArray row = "<table:table-row>"
        + QByteArray("<table:table-cell office:value-type=\"float\" office:value=\"1\"><text:p>1</text:p>"
                     "</table:table-cell>")
              .repeated(16384)
        + "</table:table-row>";
    QTest::newRow("a sound sheet of every column") << row.repeated(75);
}

// A reader whose workbook asks for more memory than its bound is stopped
// there with the bound named, and the program goes on.
void TestWorkbookReader::readerThatGrows()
{
    QFETCH(QByteArray, rows);
    TestEnv env;
    QTemporaryDir dir;
    const QString path = dir.filePath("cresce.ods");
    writeZip(path, mOdsParts("Clienti", rows));
    ReaderScope scope(bounds(60000, 60000));
    QList<QStringList> read;
    int columns = 0;
    QString error;
    QVERIFY(!mblnReadSource(path, "ODS", "Clienti", read, columns, error));
    QVERIFY(read.isEmpty());
    QVERIFY2(error.contains("memoria di quella concessa al lettore (256 MiB)"), qPrintable(error));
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
    const QByteArray first = "MERVO-SHEET 1\n";
    QTest::newRow("cells") << first + "W 4\nC 0 0 4\nNomeC 0 3 4\nNoteC 2 0 5\nRossiC 2 1 0\nC 3 1 0\nZ 5\n" << 0
                           << QString() << QList<QStringList>{{"Nome", "", "", "Note"}, {"Rossi", "", "", ""}} << 4;
    QTest::newRow("no headings") << first + "W 2\nC 5 1 3\nViaZ 1\n" << 0 << QString()
                                 << QList<QStringList>{{"", ""}, {"", "Via"}} << 2;
    QTest::newRow("narrower than asked") << first + "W 14\nC 1 0 1\nAZ 1\n" << 12 << QString()
                                         << QList<QStringList>{QStringList(12), {"A", "", "", "", "", "", "", "", "", "", "", ""}} << 14;
    QTest::newRow("an empty sheet") << first + "W 0\nZ 0\n" << 0 << QString() << QList<QStringList>{} << 0;
    QTest::newRow("refused") << first + "E 9\nDanneggia" << 0 << "Danneggia" << QList<QStringList>{} << 0;
    QTest::newRow("another first line") << QByteArray("MERVO-SHEET 2\nW 1\nZ 0\n") << 0 << "non riconosciuta"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("a cell beyond the width") << first + "W 2\nC 0 2 1\nx" << 0 << "fuori dal foglio"
                                             << QList<QStringList>{} << 0;
    QTest::newRow("a cell beyond the width asked") << first + "W 20\nC 0 12 1\nx" << 12 << "fuori dal foglio"
                                                   << QList<QStringList>{} << 0;
    QTest::newRow("a row beyond the sheet") << first + "W 1\nC 1048576 0 1\nx" << 0 << "fuori dal foglio"
                                            << QList<QStringList>{} << 0;
    QTest::newRow("a width beyond the sheet") << first + "W 16385\n" << 0 << "riga non valida"
                                              << QList<QStringList>{} << 0;
    QTest::newRow("a cell given twice") << first + "W 1\nC 1 0 1\nxC 1 0 1\ny" << 0 << "fuori ordine"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("rows out of order") << first + "W 2\nC 2 0 1\nxC 1 1 1\ny" << 0 << "fuori ordine"
                                       << QList<QStringList>{} << 0;
    QTest::newRow("a text longer than a cell holds") << first + "W 1\nC 0 0 98302\n" << 0 << "riga non valida"
                                                     << QList<QStringList>{} << 0;
    QTest::newRow("a number of eleven digits") << first + "W 1\nC 0 0 00000000001\nx" << 0 << "riga non valida"
                                               << QList<QStringList>{} << 0;
    QTest::newRow("a signed number") << first + "W 1\nC 0 -0 1\nx" << 0 << "riga non valida"
                                     << QList<QStringList>{} << 0;
    QTest::newRow("a line without end") << first + QByteArray(65, 'C') << 0 << "riga non valida"
                                        << QList<QStringList>{} << 0;
    QTest::newRow("text that is no UTF-8") << first + "W 1\nC 0 0 2\n\xC3\x28Z 1\n" << 0 << "testo non valido"
                                           << QList<QStringList>{} << 0;
    QTest::newRow("a count that does not match") << first + "W 1\nC 0 0 1\nxZ 2\n" << 0 << "non torna"
                                                 << QList<QStringList>{} << 0;
    QTest::newRow("bytes after the end") << first + "W 1\nZ 0\nW 1\n" << 0 << "dopo la fine"
                                         << QList<QStringList>{} << 0;
    QTest::newRow("a reason too long") << first + "E 4097\n" << 0 << "riga non valida" << QList<QStringList>{} << 0;
    QTest::newRow("signs of work among the cells") << first + "P 3\nW 1\nP 9\nC 0 0 1\nxP 12\nZ 1\n" << 0 << QString()
                                                   << QList<QStringList>{{"x"}} << 1;
    QTest::newRow("work that does not grow") << first + "P 3\nW 1\nP 3\n" << 0 << "non va avanti"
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
    sheetpipe::appendWidth(out, 3);
    sheetpipe::appendCell(out, 0, 0, "Ragione Sociale");
    sheetpipe::appendCell(out, 1, 0, "Caffè");
    sheetpipe::appendCell(out, 1, 2, "");
    sheetpipe::appendCell(out, 4, 2, "a\nb");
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
