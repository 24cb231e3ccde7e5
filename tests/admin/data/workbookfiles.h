#pragma once
// Workbook files made byte by byte, for the import tests and the import
// benchmark: zip archives part by part (so that a test can also make them
// wrong), the OpenDocument form as a spreadsheet program saves it, and the
// old binary form record by record.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

// ---- zip archives

// The checksum of bytes; given the checksum of what comes before them, the
// checksum of the whole.
inline quint32 mCrc32(const QByteArray &bytes, quint32 before = 0)
{
    static const auto table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    quint32 crc = before ^ 0xFFFFFFFFu;
    for (const char ch : bytes)
        crc = table[(crc ^ quint8(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

inline void mLe16(QByteArray &b, quint32 v)
{
    b += char(v & 0xFF);
    b += char((v >> 8) & 0xFF);
}

inline void mLe32(QByteArray &b, quint32 v)
{
    mLe16(b, v & 0xFFFF);
    mLe16(b, v >> 16);
}

struct ZipPart
{
    QString name;
    QByteArray bytes;
    bool blnStored = false;  // kept as it is (the OpenDocument "mimetype")
    // The entry's deflate data as given (a damaged stream), its sizes and
    // checksum still those of bytes; empty: bytes deflated.
    QByteArray deflated = {};
};

inline void mLe64(QByteArray &b, quint64 v)
{
    mLe32(b, quint32(v & 0xFFFFFFFFu));
    mLe32(b, quint32(v >> 32));
}

// How an archive is written: as most writers do, or in the zip64 form of
// large archives, which some writers use for small ones too: the zip64 end
// record and its locator before the usual end record (blnZip64End), whose
// figures then all stand for the zip64 ones (blnZip64Only); every entry's
// sizes and offset in the zip64 field of its headers, 0xFFFFFFFF in their
// own places (blnZip64Entries).
struct ZipForm
{
    bool blnZip64End = false;
    bool blnZip64Only = false;
    bool blnZip64Entries = false;
};

// The raw deflate stream of a zip entry: the library's compressed form less
// its own header and checksum.
inline QByteArray mDeflated(const QByteArray &bytes)
{
    // qCompress gives its length in 4 bytes, then zlib's 2-byte header, the
    // stream and its 4-byte checksum; of no bytes, its length alone.
    if (bytes.isEmpty())
        return QByteArray("\x03\x00", 2);  // one last block, of fixed codes, holding only its end
    return qCompress(bytes, 9).mid(6).chopped(4);
}

// A zip archive of the parts in their order, deflated but for the stored
// ones.
inline QByteArray mZipBytes(const QList<ZipPart> &parts, const ZipForm &form = {})
{
    QByteArray out, dir;
    for (const ZipPart &p : parts) {
        const QByteArray packed = p.blnStored             ? p.bytes
                                  : !p.deflated.isEmpty() ? p.deflated
                                                          : mDeflated(p.bytes);
        const QByteArray name = p.name.toUtf8();
        const quint32 crc = mCrc32(p.bytes);
        const quint32 offset = quint32(out.size());
        const quint16 method = p.blnStored ? 0 : 8;
        const bool blnZip64 = form.blnZip64Entries;
        QByteArray localExtra, dirExtra;
        if (blnZip64) {
            mLe16(localExtra, 0x0001);
            mLe16(localExtra, 16);
            mLe64(localExtra, quint64(p.bytes.size()));
            mLe64(localExtra, quint64(packed.size()));
            mLe16(dirExtra, 0x0001);
            mLe16(dirExtra, 24);
            mLe64(dirExtra, quint64(p.bytes.size()));
            mLe64(dirExtra, quint64(packed.size()));
            mLe64(dirExtra, offset);
        }
        mLe32(out, 0x04034b50);
        mLe16(out, blnZip64 ? 45 : 20);
        mLe16(out, 0x0800);  // names in UTF-8
        mLe16(out, method);
        mLe32(out, 0);       // time and date
        mLe32(out, crc);
        mLe32(out, blnZip64 ? 0xFFFFFFFFu : quint32(packed.size()));
        mLe32(out, blnZip64 ? 0xFFFFFFFFu : quint32(p.bytes.size()));
        mLe16(out, quint32(name.size()));
        mLe16(out, quint32(localExtra.size()));
        out += name + localExtra + packed;
        mLe32(dir, 0x02014b50);
        mLe16(dir, blnZip64 ? 45 : 20);
        mLe16(dir, blnZip64 ? 45 : 20);
        mLe16(dir, 0x0800);
        mLe16(dir, method);
        mLe32(dir, 0);
        mLe32(dir, crc);
        mLe32(dir, blnZip64 ? 0xFFFFFFFFu : quint32(packed.size()));
        mLe32(dir, blnZip64 ? 0xFFFFFFFFu : quint32(p.bytes.size()));
        mLe16(dir, quint32(name.size()));
        mLe16(dir, quint32(dirExtra.size()));
        mLe16(dir, 0);  // comment length
        mLe32(dir, 0);  // disk, internal attributes
        mLe32(dir, 0);  // external attributes
        mLe32(dir, blnZip64 ? 0xFFFFFFFFu : offset);
        dir += name + dirExtra;
    }
    const quint32 dirOffset = quint32(out.size());
    out += dir;
    if (form.blnZip64End || form.blnZip64Only) {
        const quint64 end64 = quint64(out.size());
        mLe32(out, 0x06064b50);
        mLe64(out, 44);  // the record's size after this field
        mLe16(out, 45);
        mLe16(out, 45);
        mLe32(out, 0);   // disk
        mLe32(out, 0);   // the directory's disk
        mLe64(out, quint64(parts.size()));
        mLe64(out, quint64(parts.size()));
        mLe64(out, quint64(dir.size()));
        mLe64(out, dirOffset);
        mLe32(out, 0x07064b50);  // the locator
        mLe32(out, 0);
        mLe64(out, end64);
        mLe32(out, 1);   // disks
    }
    const bool blnOnly = form.blnZip64Only;
    mLe32(out, 0x06054b50);
    mLe32(out, 0);
    mLe16(out, blnOnly ? 0xFFFF : quint32(parts.size()));
    mLe16(out, blnOnly ? 0xFFFF : quint32(parts.size()));
    mLe32(out, blnOnly ? 0xFFFFFFFFu : quint32(dir.size()));
    mLe32(out, blnOnly ? 0xFFFFFFFFu : dirOffset);
    mLe16(out, 0);
    return out;
}


// The entries of an archive's central directory: name, and the offset of
// the directory record in the file.
inline QList<std::pair<QString, qsizetype>> mZipDirectory(const QByteArray &zip)
{
    const auto le16 = [&](qsizetype at) { return quint32(quint8(zip[at])) | quint32(quint8(zip[at + 1])) << 8; };
    const auto le32 = [&](qsizetype at) { return le16(at) | le16(at + 2) << 16; };
    QList<std::pair<QString, qsizetype>> out;
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    if (end < 0)
        return out;
    qsizetype at = le32(end + 16);
    for (quint32 i = 0; i < le16(end + 10); ++i) {
        const quint32 nameLen = le16(at + 28);
        out.append({QString::fromUtf8(zip.mid(at + 46, nameLen)), at});
        at += 46 + nameLen + le16(at + 30) + le16(at + 32);
    }
    return out;
}

// ---- the OpenDocument form

inline const QByteArray kOdsNamespaces =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
    "xmlns:config=\"urn:oasis:names:tc:opendocument:xmlns:config:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
    "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\"";

// The rows of a table, each cell a text; cellAttributes go into every cell.
inline QByteArray mOdsRows(const QList<QStringList> &rows, const QByteArray &cellAttributes = {})
{
    QByteArray table;
    for (const QStringList &r : rows) {
        table += "<table:table-row>";
        for (const QString &c : r)
            table += "<table:table-cell" + cellAttributes + " office:value-type=\"string\" calcext:value-type=\"string\">"
                + "<text:p>" + c.toHtmlEscaped().toUtf8() + "</text:p></table:table-cell>";
        table += "</table:table-row>";
    }
    return table;
}

// The parts of a spreadsheet holding one table of the given rows' markup;
// with blnProgram as a spreadsheet program saves it: styles of number,
// date, currency and text formats, the columns formatted as text, meta data
// and settings.
inline QList<ZipPart> mOdsParts(const QString &sheetName, const QByteArray &tableRows, bool blnProgram = false)
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray formats =
        "<number:number-style style:name=\"N0\"><number:number number:min-integer-digits=\"1\"/></number:number-style>"
        "<number:currency-style style:name=\"N104P0\" style:volatile=\"true\"><number:number number:decimal-places=\"2\" "
        "number:min-decimal-places=\"2\" number:min-integer-digits=\"1\" number:grouping=\"true\"/><number:text> </number:text>"
        "<number:currency-symbol number:language=\"it\" number:country=\"IT\">\xE2\x82\xAC</number:currency-symbol>"
        "</number:currency-style>"
        "<number:date-style style:name=\"N37\" number:automatic-order=\"true\"><number:day number:style=\"long\"/>"
        "<number:text>/</number:text><number:month number:style=\"long\"/><number:text>/</number:text>"
        "<number:year number:style=\"long\"/></number:date-style>"
        "<number:text-style style:name=\"N100\"><number:text-content/></number:text-style>";
    QByteArray content = head + "<office:document-content " + kOdsNamespaces + " office:version=\"1.3\">";
    if (blnProgram)
        content += "<office:automatic-styles>" + formats
            + "<style:style style:name=\"co1\" style:family=\"table-column\"><style:table-column-properties "
              "fo:break-before=\"auto\" style:column-width=\"2.258cm\"/></style:style>"
              "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:parent-style-name=\"Default\" "
              "style:data-style-name=\"N100\"/></office:automatic-styles>";
    content += "<office:body><office:spreadsheet><table:table table:name=\"" + sheetName.toHtmlEscaped().toUtf8() + "\">";
    if (blnProgram)
        content += "<table:table-column table:style-name=\"co1\" table:number-columns-repeated=\"12\" "
                   "table:default-cell-style-name=\"ce1\"/><table:table-column table:style-name=\"co1\" "
                   "table:number-columns-repeated=\"16372\" table:default-cell-style-name=\"Default\"/>";
    content += tableRows;
    if (blnProgram)
        content += "<table:table-row table:number-rows-repeated=\"1048560\"><table:table-cell "
                   "table:number-columns-repeated=\"16384\"/></table:table-row>";
    content += "</table:table></office:spreadsheet></office:body></office:document-content>";

    QList<ZipPart> parts{{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}};
    QByteArray manifest = head + "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                                 "manifest:version=\"1.3\"><manifest:file-entry manifest:full-path=\"/\" "
                                 "manifest:media-type=\"application/vnd.oasis.opendocument.spreadsheet\"/>"
                                 "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/>";
    if (blnProgram) {
        manifest += "<manifest:file-entry manifest:full-path=\"styles.xml\" manifest:media-type=\"text/xml\"/>"
                    "<manifest:file-entry manifest:full-path=\"meta.xml\" manifest:media-type=\"text/xml\"/>"
                    "<manifest:file-entry manifest:full-path=\"settings.xml\" manifest:media-type=\"text/xml\"/>";
        parts << ZipPart{"meta.xml", head + "<office:document-meta " + kOdsNamespaces + " office:version=\"1.3\"><office:meta>"
                                         "<meta:document-statistic meta:table-count=\"1\" meta:cell-count=\"24\"/>"
                                         "</office:meta></office:document-meta>"}
              << ZipPart{"settings.xml", head + "<office:document-settings " + kOdsNamespaces + " office:version=\"1.3\">"
                                             "<office:settings><config:config-item-set config:name=\"ooo:view-settings\">"
                                             "<config:config-item config:name=\"VisibleAreaTop\" config:type=\"int\">0"
                                             "</config:config-item></config:config-item-set></office:settings>"
                                             "</office:document-settings>"}
              << ZipPart{"styles.xml", head + "<office:document-styles " + kOdsNamespaces + " office:version=\"1.3\">"
                                           "<office:styles>" + formats
                                           + "<style:style style:name=\"Default\" style:family=\"table-cell\"/>"
                                             "<style:style style:name=\"Valuta\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default\" style:data-style-name=\"N104P0\"/>"
                                             "<style:style style:name=\"Data\" style:family=\"table-cell\" "
                                             "style:parent-style-name=\"Default\" style:data-style-name=\"N37\"/>"
                                             "</office:styles></office:document-styles>"};
    }
    parts << ZipPart{"content.xml", content};
    parts << ZipPart{"META-INF/manifest.xml", manifest + "</manifest:manifest>"};
    return parts;
}

// ---- the old binary form (".xls")

// A cell of the old binary form, as a spreadsheet program writes it: a
// shared text (LABELSST), a number as a double (NUMBER) or in the short
// form of an integer or of hundredths (RK, runs of them in one MULRK), a boolean (BOOLERR), a formula with
// its number, boolean or text result (FORMULA, the text in the STRING
// record after it), a cell of a format alone (BLANK, runs in MULBLANK); as
// other writers do, a text in the cell's own record (LABEL, or RSTRING with
// its rich-text runs), of 8-bit characters when they all fit.
struct XlsCell
{
    enum Kind { None, Text, Number, Rk, Bool, FormulaNumber, FormulaBool, FormulaText, FormulaError, Blank, Label,
                RichLabel };
    Kind kind = None;
    QString text;
    double number = 0;
    int xf = 15;  // the cell formats below
};
// The cell formats that the writer adds to the default ones, with their
// number formats as a spreadsheet program writes them.
enum XlsFormat { xfDefault = 15, xfDate = 16, xfPercent = 17, xfCurrency = 18, xfDateTime = 19, xfTime = 20 };
struct XlsMerge
{
    int firstRow, lastRow, firstColumn, lastColumn;
};

// How the shared texts are written: by default each of 16-bit characters
// and whole in its record, the texts after a full record going on in
// CONTINUE records. Otherwise, as a spreadsheet program may write them: of
// 8-bit characters where those of a piece all fit (blnCompressed), with
// rich-text runs and a phonetic part after the characters (blnRichTexts),
// and records of at most intPartBytes bytes, a text going on from one to
// the next: its characters after a flags byte of their own (8-bit or
// 16-bit anew), its runs and phonetic part with none.
struct XlsTexts
{
    bool blnCompressed = false;
    bool blnRichTexts = false;
    int intPartBytes = 0;  // 0: 8,224, texts whole
};

// Streams in a compound file of 512-byte sectors (the allocation table's
// sectors, those that list them beyond the header's 109, a directory
// sector, then the streams one after the other), by the names given (at
// most three of them).
inline QByteArray mCompoundFile(QList<std::pair<QString, QByteArray>> streams)
{
    const auto le16 = [](QByteArray &b, int v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); };
    const auto le32 = [&](QByteArray &b, qint64 v) { le16(b, int(v & 0xFFFF)); le16(b, int((v >> 16) & 0xFFFF)); };
    // A stream under 4096 bytes would go to the small-stream area: pad it.
    qint64 streamSectors = 0;
    for (auto &named : streams) {
        QByteArray &stream = named.second;
        stream.append(QByteArray(std::max<qint64>(4096, (stream.size() + 511) / 512 * 512) - stream.size(), '\0'));
        streamSectors += stream.size() / 512;
    }
    // The table's sectors (128 entries each) and the sectors that list
    // those beyond the header's 109 (127 each), enough for all of them.
    qint64 fatSectors = 1, difSectors = 0;
    for (;;) {
        difSectors = std::max<qint64>(0, (fatSectors - 109 + 126) / 127);
        if (fatSectors * 128 >= fatSectors + difSectors + 1 + streamSectors)
            break;
        ++fatSectors;
    }
    const qint64 dirSector = fatSectors + difSectors;

    QByteArray header("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header += QByteArray(16, '\0');
    le16(header, 0x003E);
    le16(header, 3);
    le16(header, 0xFFFE);
    le16(header, 9);
    le16(header, 6);
    header += QByteArray(6, '\0');
    le32(header, 0);           // directory sectors (none counted in version 3)
    le32(header, fatSectors);
    le32(header, dirSector);   // first directory sector
    le32(header, 0);
    le32(header, 4096);        // small-stream cutoff
    le32(header, -2);          // no small-stream FAT
    le32(header, 0);
    le32(header, difSectors ? fatSectors : -2);  // the first sector listing FAT sectors
    le32(header, difSectors);
    for (qint64 i = 0; i < 109; ++i)
        le32(header, i < fatSectors ? i : -1);
    QByteArray dif;
    for (qint64 d = 0; d < difSectors; ++d) {
        for (qint64 i = 0; i < 127; ++i) {
            const qint64 id = 109 + d * 127 + i;
            le32(dif, id < fatSectors ? id : -1);
        }
        le32(dif, d + 1 < difSectors ? fatSectors + d + 1 : -2);
    }
    QByteArray fat;
    for (qint64 i = 0; i < fatSectors; ++i)
        le32(fat, -3);         // the FAT's own
    for (qint64 i = 0; i < difSectors; ++i)
        le32(fat, -4);         // those listing it
    le32(fat, -2);             // the directory
    for (const auto &named : streams)
        for (qint64 i = 0, first = fat.size() / 4, sectors = named.second.size() / 512; i < sectors; ++i)
            le32(fat, i + 1 < sectors ? first + i + 1 : -2);
    while (fat.size() < fatSectors * 512)
        le32(fat, -1);
    const auto entry = [&](const QString &name, int type, int child, int right, qint64 start, qint64 length) {
        QByteArray e;
        for (const QChar ch : name)
            le16(e, ch.unicode());
        e += QByteArray(64 - e.size(), '\0');
        le16(e, int(2 * (name.size() + 1)));
        e += char(type);
        e += char(1);     // black
        le32(e, -1);      // left sibling
        le32(e, right);   // right sibling
        le32(e, child);
        e += QByteArray(16 + 4 + 16, '\0');
        le32(e, start);
        le32(e, length);
        le32(e, 0);
        return e;
    };
    QByteArray dir = entry("Root Entry", 5, 1, -1, -2, 0), data;
    for (qsizetype i = 0; i < streams.size(); ++i) {  // each the right sibling of the one before
        dir += entry(streams.at(i).first, 2, -1, i + 1 < streams.size() ? int(i + 2) : -1,
                     dirSector + 1 + data.size() / 512, streams.at(i).second.size());
        data += streams.at(i).second;
    }
    dir += QByteArray(512 - dir.size(), '\0');
    return header + fat + dif + dir + data;
}

// A workbook stream alone in a compound file, by the name given
// ("Workbook", or "Book" in the forms before Excel 97).
inline QByteArray mCompoundFile(const QByteArray &stream, const QString &name = "Workbook")
{
    return mCompoundFile({{name, stream}});
}

// A workbook of one sheet of the given cells, and its merged ranges: the
// workbook stream of records, alone in a compound file (mCompoundFile).
// moreFormats: number formats after those below, each with a cell format
// of its own (numbered 21, 22, ...).
inline QByteArray mXlsBytes(const QString &sheetName, const QList<QList<XlsCell>> &rows,
                            const QList<XlsMerge> &merges = {}, const XlsTexts &texts = {},
                            const QStringList &moreFormats = {})
{
    const auto le16 = [](QByteArray &b, int v) { b += char(v & 0xFF); b += char((v >> 8) & 0xFF); };
    const auto le32 = [&](QByteArray &b, qint64 v) { le16(b, int(v & 0xFFFF)); le16(b, int((v >> 16) & 0xFFFF)); };
    const auto leDouble = [&](QByteArray &b, double d) {
        quint64 bits = 0;
        std::memcpy(&bits, &d, 8);
        le32(b, qint64(bits & 0xFFFFFFFFu));
        le32(b, qint64(bits >> 32));
    };
    const auto record = [&](QByteArray &b, int type, const QByteArray &body) {
        le16(b, type);
        le16(b, int(body.size()));
        b += body;
    };
    const auto unicode = [&](const QString &text, bool blnWide16) {  // a text with its length and flags
        QByteArray b;
        if (blnWide16)
            le16(b, int(text.size()));
        else
            b += char(text.size());
        b += char(1);  // UTF-16
        for (const QChar ch : text)
            le16(b, ch.unicode());
        return b;
    };
    const auto bof = [&](int kind) {
        QByteArray b;
        le16(b, 0x0600);
        le16(b, kind);
        le16(b, 0x0DBB);
        le16(b, 0x07CC);
        le32(b, 0);
        le32(b, 0x06);
        return b;
    };
    // A number in the short form: an integer shifted by two, flag 2.
    // An integer of at most 30 bits, or one of hundredths (0.22 as 22).
    const auto rk = [](double d) {
        return d == std::floor(d) ? qint64(d) * 4 + 2 : qint64(std::llround(d * 100)) * 4 + 3;
    };
    const auto cellHead = [&](int r, int c, int xf) {
        QByteArray b;
        le16(b, r);
        le16(b, c);
        le16(b, xf);
        return b;
    };
    QStringList strings;
    QByteArray cells;
    int width = 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QList<XlsCell> &row = rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const XlsCell &cell = row.at(c);
            if (cell.kind == XlsCell::None)
                continue;  // an empty cell is no cell, as a spreadsheet program saves it
            width = std::max(width, c + 1);
            if (cell.kind == XlsCell::Rk || cell.kind == XlsCell::Blank) {
                int last = c;
                while (last + 1 < row.size() && row.at(last + 1).kind == cell.kind)
                    ++last;
                width = std::max(width, last + 1);
                if (last == c) {
                    QByteArray b = cellHead(r, c, cell.xf);
                    if (cell.kind == XlsCell::Rk)
                        le32(b, rk(cell.number));
                    record(cells, cell.kind == XlsCell::Rk ? 0x027E : 0x0201, b);  // RK, BLANK
                } else {
                    QByteArray b;
                    le16(b, r);
                    le16(b, c);
                    for (int k = c; k <= last; ++k) {
                        le16(b, row.at(k).xf);
                        if (cell.kind == XlsCell::Rk)
                            le32(b, rk(row.at(k).number));
                    }
                    le16(b, last);
                    record(cells, cell.kind == XlsCell::Rk ? 0x00BD : 0x00BE, b);  // MULRK, MULBLANK
                }
                c = last;
                continue;
            }
            QByteArray b = cellHead(r, c, cell.xf);
            switch (cell.kind) {
            case XlsCell::Label:
            case XlsCell::RichLabel: {
                const bool blnWide = std::any_of(cell.text.begin(), cell.text.end(),
                                                 [](QChar ch) { return ch.unicode() > 0xFF; });
                le16(b, int(cell.text.size()));
                b += char(blnWide ? 1 : 0);
                for (const QChar ch : cell.text) {
                    if (blnWide)
                        le16(b, ch.unicode());
                    else
                        b += char(ch.unicode());
                }
                if (cell.kind == XlsCell::RichLabel) {
                    le16(b, 1);  // one run: the font from the first character
                    le16(b, 0);
                    le16(b, 1);
                }
                record(cells, cell.kind == XlsCell::Label ? 0x0204 : 0x00D6, b);  // LABEL, RSTRING
                break;
            }
            case XlsCell::Text:
                le32(b, strings.size());
                strings << cell.text;
                record(cells, 0x00FD, b);  // LABELSST
                break;
            case XlsCell::Number:
                leDouble(b, cell.number);
                record(cells, 0x0203, b);  // NUMBER
                break;
            case XlsCell::Bool:
                b += char(cell.number != 0 ? 1 : 0);
                b += char(0);  // a boolean, no error
                record(cells, 0x0205, b);  // BOOLERR
                break;
            default: {  // the formulas
                QByteArray tokens;
                if (cell.kind == XlsCell::FormulaNumber) {
                    leDouble(b, cell.number);
                    tokens += char(0x1F);  // a number constant
                    leDouble(tokens, cell.number);
                } else {
                    // The result's kind in its first byte, its value in the
                    // third, 0xFFFF in its last two.
                    b += char(cell.kind == XlsCell::FormulaText ? 0 : cell.kind == XlsCell::FormulaBool ? 1 : 2);
                    b += char(0);
                    b += char(cell.kind == XlsCell::FormulaError ? int(cell.number) : cell.number != 0 ? 1 : 0);
                    b += QByteArray(3, '\0');
                    le16(b, 0xFFFF);
                    if (cell.kind == XlsCell::FormulaText) {
                        tokens += char(0x17);  // a text constant
                        tokens += unicode(cell.text, false);
                    } else if (cell.kind == XlsCell::FormulaBool) {
                        tokens += char(0x1D);  // a boolean constant
                        tokens += char(cell.number != 0 ? 1 : 0);
                    } else {
                        tokens += char(0x1C);  // an error constant
                        tokens += char(int(cell.number));
                    }
                }
                le16(b, 0x0002);  // calculated on load
                le32(b, 0);
                le16(b, int(tokens.size()));
                record(cells, 0x0006, b + tokens);  // FORMULA
                if (cell.kind == XlsCell::FormulaText)
                    record(cells, 0x0207, unicode(cell.text, true));  // STRING
                break;
            }
            }
        }
    }
    if (!merges.isEmpty()) {
        QByteArray b;
        le16(b, int(merges.size()));
        for (const XlsMerge &m : merges) {
            le16(b, m.firstRow);
            le16(b, m.lastRow);
            le16(b, m.firstColumn);
            le16(b, m.lastColumn);
        }
        record(cells, 0x00E5, b);  // MERGEDCELLS
    }
    QByteArray globals, codepage, sst, sheet, dims, dateMode;
    le16(codepage, 0x04B0);
    le16(dateMode, 0);
    // The shared texts: a record holds at most 8,224 bytes, the texts after
    // them go on in CONTINUE records (split between two texts).
    QList<QByteArray> sstParts{{}};
    le32(sstParts.last(), strings.size());
    le32(sstParts.last(), strings.size());
    const qsizetype partBytes = texts.intPartBytes > 0 ? texts.intPartBytes : 8224;
    for (const QString &t : strings) {
        if (texts.intPartBytes <= 0 && !texts.blnCompressed && !texts.blnRichTexts) {
            const QByteArray u = unicode(t, true);
            if (sstParts.last().size() + u.size() > 8224)
                sstParts << QByteArray();
            sstParts.last() += u;
            continue;
        }
        // The count, flags and counts of runs and phonetic part together,
        // with room for a character.
        const qsizetype head = 3 + (texts.blnRichTexts ? 6 : 0);
        if (partBytes - sstParts.last().size() < head + 2)
            sstParts << QByteArray();
        le16(sstParts.last(), int(t.size()));
        for (qsizetype i = 0, first = 1;; first = 0) {
            QByteArray &part = sstParts.last();
            const bool blnCounts = first && texts.blnRichTexts;
            const qsizetype room = partBytes - part.size() - 1 - (blnCounts ? 6 : 0);
            const qsizetype fits8 = std::min(t.size() - i, room);
            const bool blnWide = !texts.blnCompressed
                || std::any_of(t.begin() + i, t.begin() + i + fits8, [](QChar ch) { return ch.unicode() > 0xFF; });
            const qsizetype n = blnWide ? std::min(t.size() - i, room / 2) : fits8;
            part += char((blnWide ? 0x01 : 0) | (blnCounts ? 0x0C : 0));
            if (blnCounts) {
                le16(part, 2);   // two runs
                le32(part, 10);  // and a phonetic part of 10 bytes
            }
            for (qsizetype k = i; k < i + n; ++k) {
                if (blnWide)
                    le16(part, t.at(k).unicode());
                else
                    part += char(t.at(k).unicode());
            }
            i += n;
            if (i >= t.size())
                break;
            sstParts << QByteArray();  // the rest in the next, after its own flags
        }
        if (texts.blnRichTexts) {
            // The runs (character, font) and the phonetic part, a byte at a
            // time across the records.
            QByteArray after;
            le16(after, 0);
            le16(after, 0);
            le16(after, int(t.size() / 2));
            le16(after, 1);
            after += QByteArray("\x01\x00\x06\x00\x00\x00\x00\x00\x00\x00", 10);
            for (const char ch : after) {
                if (sstParts.last().size() >= partBytes)
                    sstParts << QByteArray();
                sstParts.last() += ch;
            }
        }
    }
    sst = sstParts.takeFirst();
    record(globals, 0x0809, bof(0x0005));
    record(globals, 0x0042, codepage);
    record(globals, 0x0022, dateMode);
    {
        QByteArray font;
        le16(font, 200);   // 10 points
        le16(font, 0);
        le16(font, 0x7FFF);
        le16(font, 400);   // normal weight
        le16(font, 0);
        font += QByteArray(4, '\0');
        font += unicode("Arial", false);
        for (int i = 0; i < 4; ++i)
            record(globals, 0x0031, font);  // FONT, four of them as always (the fourth numbered 5)
    }
    const QStringList formats = QStringList{"DD/MM/YYYY", "0%", "#,##0.00\\ [$\u20AC-410]", "DD/MM/YYYY HH:MM", "HH:MM"}
        + moreFormats;
    for (int i = 0; i < formats.size(); ++i) {
        QByteArray b;
        le16(b, 164 + i);
        record(globals, 0x041E, b + unicode(formats.at(i), true));  // FORMAT
    }
    // Fifteen style formats, the default cell format, then one cell format
    // of each number format above.
    for (int i = 0; i < 16 + formats.size(); ++i) {
        QByteArray b;
        le16(b, 0);                                  // font
        le16(b, i < 16 ? 0 : 164 + (i - 16));        // number format
        le16(b, i < 15 ? 0xFFF5 : 0x0001);           // style / cell (locked)
        le16(b, 0x0020);
        le16(b, 0);
        le32(b, 0);
        le32(b, 0);
        le16(b, 0x20C0);
        record(globals, 0x00E0, b);  // XF
    }
    const QByteArray sheetEntry = unicode(sheetName, false);
    const qint64 boundAt = globals.size();
    record(globals, 0x0085, QByteArray(6, '\0') + sheetEntry);  // BOUNDSHEET, its offset set below
    record(globals, 0x00FC, sst);
    for (const QByteArray &more : sstParts)
        record(globals, 0x003C, more);
    record(globals, 0x000A, {});
    le32(dims, 0);
    le32(dims, rows.size());
    le16(dims, 0);
    le16(dims, width);
    le16(dims, 0);
    record(sheet, 0x0809, bof(0x0010));
    record(sheet, 0x0200, dims);
    sheet += cells;
    record(sheet, 0x000A, {});
    QByteArray offset;
    le32(offset, globals.size());
    globals.replace(boundAt + 4, 4, offset);
    return mCompoundFile(globals + sheet);
}

// The records of the workbook stream of a small old binary workbook as
// mCompoundFile lays it out (from sector 2, after the table and the
// directory), without the padding after them.
inline QByteArray mXlsWorkbookRecords(const QByteArray &xls)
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
    return records;
}

// Rows of texts as cells of the binary form: every cell that holds
// something a shared text, an empty one no cell.
inline QList<QList<XlsCell>> mXlsTextCells(const QList<QStringList> &rows)
{
    QList<QList<XlsCell>> cells;
    for (const QStringList &r : rows) {
        QList<XlsCell> row;
        for (const QString &t : r)
            row << (t.isEmpty() ? XlsCell{} : XlsCell{XlsCell::Text, t});
        cells << row;
    }
    return cells;
}

// A record of the old binary form: its kind, its length, its body.
inline QByteArray mXlsRecord(int type, const QByteArray &body)
{
    QByteArray b;
    b += char(type & 0xFF);
    b += char((type >> 8) & 0xFF);
    b += char(body.size() & 0xFF);
    b += char((body.size() >> 8) & 0xFF);
    return b + body;
}

// Little-endian integers and doubles of the old binary form's records.
inline QByteArray mLe16Bytes(quint32 v)
{
    QByteArray b;
    mLe16(b, v);
    return b;
}
inline QByteArray mLe32Bytes(quint32 v)
{
    QByteArray b;
    mLe32(b, v);
    return b;
}
inline QByteArray mLeDouble(double d)
{
    quint64 bits = 0;
    std::memcpy(&bits, &d, 8);
    QByteArray b;
    for (int i = 0; i < 8; ++i)
        b += char((bits >> (8 * i)) & 0xFF);
    return b;
}

// A workbook of the forms before Excel 97 (Excel 5 and 95) of one sheet,
// in its "Book" stream, as a spreadsheet program writes it: the globals'
// code page (none: no CODEPAGE record), its date origin, the cell formats
// of the binary form's writer (XlsFormat, of built-in number formats), the
// number formats given (each numbered from 164, with a cell format of its
// own numbered from 21; the texts in bytes of the code page), the sheet's
// name (bytes of the code page) and its records after its BOF (the
// DIMENSION and the cells); sheetVersion: the version the sheet's BOF says,
// which a writer may give otherwise than the globals' 0x0500.
struct Xls5Book
{
    int codePage = 1252;
    bool bln1904 = false;
    QList<QByteArray> formats;
    QByteArray sheetName = "Clienti";
    QByteArray sheet;
    int sheetVersion = 0x0500;
};

inline QByteArray mXls5Book(const Xls5Book &book)
{
    const auto bof = [&](int version, int kind) { return mLe16Bytes(version) + mLe16Bytes(kind) + mLe16Bytes(0x096C) + mLe16Bytes(0x07C9); };
    QByteArray globals = mXlsRecord(0x0809, bof(0x0500, 0x0005));
    if (book.codePage >= 0)
        globals += mXlsRecord(0x0042, mLe16Bytes(book.codePage));  // CODEPAGE
    if (book.bln1904)
        globals += mXlsRecord(0x0022, mLe16Bytes(1));  // DATEMODE
    const QByteArray font = mLe16Bytes(200) + mLe16Bytes(0) + mLe16Bytes(0x7FFF) + mLe16Bytes(400) + mLe16Bytes(0) + QByteArray(4, '\0')
        + char(5) + "Arial";
    for (int i = 0; i < 4; ++i)
        globals += mXlsRecord(0x0031, font);  // FONT
    for (int i = 0; i < book.formats.size(); ++i)  // FORMAT, a text of a byte's length
        globals += mXlsRecord(0x041E, mLe16Bytes(164 + i) + char(book.formats.at(i).size()) + book.formats.at(i));
    const auto xf = [&](int format, int kind) {  // 16 bytes in these forms
        return mXlsRecord(0x00E0, mLe16Bytes(0) + mLe16Bytes(format) + mLe16Bytes(kind) + mLe16Bytes(0x0020) + QByteArray(8, '\0'));
    };
    for (int i = 0; i < 16; ++i)
        globals += xf(0, i < 15 ? 0xFFF5 : 0x0001);  // style / cell (locked)
    for (const int builtin : {14, 10, 7, 22, 20})    // xfDate to xfTime
        globals += xf(builtin, 0x0001);
    for (int i = 0; i < book.formats.size(); ++i)
        globals += xf(164 + i, 0x0001);
    const qint64 boundAt = globals.size();
    globals += mXlsRecord(0x0085, QByteArray(6, '\0') + char(book.sheetName.size()) + book.sheetName);  // BOUNDSHEET
    globals += mXlsRecord(0x000A, {});
    const qint64 offset = globals.size();
    for (int i = 0; i < 4; ++i)
        globals[boundAt + 4 + i] = char((offset >> (8 * i)) & 0xFF);
    return mCompoundFile(globals + mXlsRecord(0x0809, bof(book.sheetVersion, 0x0010)) + book.sheet
                             + mXlsRecord(0x000A, {}),
                         "Book");
}

// The DIMENSION record of the forms before Excel 97: rows and columns in
// use, each past the last (10 bytes).
inline QByteArray mXls5Dimension(int rows, int columns)
{
    return mXlsRecord(0x0200, mLe16Bytes(0) + mLe16Bytes(rows) + mLe16Bytes(0) + mLe16Bytes(columns) + mLe16Bytes(0));
}

// The same of one sheet of the given cells in Windows' Western code page:
// texts in their cells' records (LABEL) and numbers (NUMBER, or RK when
// integers), the other kinds left out.
inline QByteArray mXls5Bytes(const QString &sheetName, const QList<QList<XlsCell>> &rows, int sheetVersion = 0x0500)
{
    QByteArray cells;
    int width = 0;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const XlsCell &cell = rows.at(r).at(c);
            if (cell.kind == XlsCell::None)
                continue;
            width = std::max(width, c + 1);
            const QByteArray head = mLe16Bytes(r) + mLe16Bytes(c) + mLe16Bytes(cell.xf);
            if (cell.kind == XlsCell::Label || cell.kind == XlsCell::Text)
                cells += mXlsRecord(0x0204, head + mLe16Bytes(int(cell.text.size())) + cell.text.toLatin1());  // LABEL
            else if (cell.kind == XlsCell::Rk && cell.number == std::floor(cell.number))
                cells += mXlsRecord(0x027E, head + mLe32Bytes(quint32(qint64(cell.number) * 4 + 2)));  // RK
            else if (cell.kind == XlsCell::Number || cell.kind == XlsCell::Rk)
                cells += mXlsRecord(0x0203, head + mLeDouble(cell.number));  // NUMBER
        }
    Xls5Book book;
    book.sheetName = sheetName.toLatin1();
    book.sheet = mXls5Dimension(int(rows.size()), width) + cells;
    book.sheetVersion = sheetVersion;
    return mXls5Book(book);
}
