// Makes the seeds of the fuzz targets again (scripts/fuzz.sh --seeds): small
// sound inputs of each form, written by the test fixtures' builders
// (tests/admin/data/workbookfiles.h) and by libxlsxwriter, into
// <folder>/<target>/.
//
//   fuzz_seeds <folder>
//
// The workbooks go to their targets twice: as files, and as the parts of
// their archives (fuzztarget.h), so that the fuzzer changes the parts' text
// without breaking the archive's checksums.
#include "fuzztarget.h"

#include "workbookfixture.h"
#include "xlsencryptor.h"

#include <xlsxwriter.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Set once by main from its argument, before the first seed is written; put builds every path from
// it.
QString g_root;

// Writes one seed as <root>/<target>/<name>. A file that does not open or takes fewer bytes than
// given ends the run through fault, so a failure here is never passed over in favour of the next
// seed.
void put(const QString &target, const QString &name, const QByteArray &bytes)
{
    // mkpath also succeeds on a folder that exists. Its result is not looked at, because a folder
    // that could not be made shows in the open below.
    QDir().mkpath(g_root + u'/' + target);
    // The name may be that of a seed from an earlier run: Truncate in the open below keeps the
    // tail of a longer old file from staying behind the new bytes.
    QFile f(g_root + u'/' + target + u'/' + name);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        fuzzing::fault("cannot write the seed", f.fileName());
}

// A workbook to its target as a file and as its parts, and to the zip
// checks as a file.
void putWorkbook(const QString &target, const QString &name, const QByteArray &file)
{
    // The target's name serves as the extension too: "least" for "xlsx" becomes xlsx/least.xlsx.
    put(target, name + u'.' + target, file);
    // partsOf opens the archive with the reader's own checks and throws ReadRefusal on one they
    // refuse. Nothing in this program catches that, so a fixture the reader would refuse ends the
    // run instead of becoming a seed. Parts that hold a NUL byte drop out in partsInput.
    put(target, name + QStringLiteral(".parts"), fuzzing::partsInput(fuzzing::partsOf(file)));
    put(QStringLiteral("zip"), name + u'.' + target, file);
}

// Gives the whole file, or ends the run when it does not open, so that a caller need not tell an
// unreadable file from an empty one.
QByteArray readAll(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        fuzzing::fault("cannot read", path);
    return f.readAll();
}

// ---- .xlsx

// A workbook of every kind of cell libxlsxwriter writes, in two sheets;
// blnConstant: its constant memory mode, whose texts are inline.
QByteArray xlsxWriterBook(const QString &dir, bool blnConstant)
{
    // The two modes write to names of their own, as main makes both books in the same temporary
    // folder.
    const QString path = dir + (blnConstant ? QStringLiteral("/constant.xlsx") : QStringLiteral("/book.xlsx"));
    // The braces set every option to zero first; only the memory mode is then chosen.
    lxw_workbook_options options{};
    options.constant_memory = blnConstant ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *wb = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    // The sheet the reader is not asked for comes first, so that "Clienti" (fuzzing::kSheet) has
    // to be found by its name and not by being the first.
    lxw_worksheet *other = workbook_add_worksheet(wb, "Altro");
    worksheet_write_string(other, 0, 0, "altro foglio", nullptr);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Clienti");
    // Each call makes a new format that belongs to the workbook; workbook_close frees it, so
    // nothing is freed here.
    const auto format = [&](const char *code) {
        lxw_format *f = workbook_add_format(wb);
        format_set_num_format(f, code);
        return f;
    };
    lxw_format *date = format("dd/mm/yyyy"), *hours = format("hh:mm"), *stamp = format("dd/mm/yyyy hh:mm:ss"),
               *elapsed = format("[h]:mm"), *percent = format("0.00%"), *euro = format("#,##0.00 \"\xE2\x82\xAC\"");
    // Twelve headings, as many as fuzzing::kColumns. The rows below fill columns 0 to 10 only, so
    // the last column has a heading and no values.
    const char *heads[] = {"Codice", "Ragione sociale", "Data", "Ora", "Momento", "Durata", "Sconto", "Fido",
                           "Attivo", "Formula", "Nota", "Vuoto"};
    for (int c = 0; c < 12; ++c)
        worksheet_write_string(ws, 0, c, heads[c], nullptr);
    // Rows are written from the top down and never gone back to: in constant memory mode
    // libxlsxwriter flushes a row once a later one begins, and a cell for an earlier row would be
    // lost.
    for (int r = 1; r <= 3; ++r) {
        worksheet_write_number(ws, r, 0, r * 7, nullptr);
        // Row 1 has an accent and an ampersand that XML must escape, row 2 outer spaces and a line
        // break. Row 3 gives an empty text with no format, for which libxlsxwriter writes no cell
        // at all, so that row has a gap in its second column.
        worksheet_write_string(ws, r, 1, r == 1 ? "Caff\xC3\xA8 & C. S.r.l." : r == 2 ? "  riga uno\nriga due  " : "",
                               nullptr);
        // Dates are serial day numbers: 45721 is 5 March 2025, so row 1 holds 45722, the 6th.
        worksheet_write_number(ws, r, 2, 45721 + r, date);
        // A time is a fraction of a day: row 1 holds 0.51, which is 12:14:24 and shows as 12:14.
        worksheet_write_number(ws, r, 3, 0.5 + r / 100.0, hours);
        // Day and time in one number: 45721 is the day and .75 of a day is 18:00.
        worksheet_write_number(ws, r, 4, 45721.75, stamp);
        // The brackets of [h] keep the hours from starting again at 24: 1.5 days show as 36:00,
        // and the next rows as 72:00 and 108:00.
        worksheet_write_number(ws, r, 5, 1.5 * r, elapsed);
        worksheet_write_number(ws, r, 6, 0.22, percent);
        worksheet_write_number(ws, r, 7, 1234.5 * r, euro);
        // r % 2 gives true, false, true over the three rows.
        worksheet_write_boolean(ws, r, 8, r % 2, nullptr);
        // libxlsxwriter calculates nothing: the last argument is stored as the formula's result,
        // 14 in row 1 for twice the 7 of A2.
        worksheet_write_formula_num(ws, r, 9, "=A2*2", nullptr, r * 14);
        worksheet_write_formula_str(ws, r, 10, "=\"testo\"", nullptr, "testo");
    }
    // A formula whose stored result is an empty text, which is not the same in the file as a cell
    // that is not there.
    worksheet_write_formula_str(ws, 4, 10, "=\"\"", nullptr, "");
    // No result is given, so libxlsxwriter stores its default of 0 beside the formula, not an
    // error.
    worksheet_write_formula(ws, 5, 10, "=1/0", nullptr);
    // Closing is what writes the file, so it has to come before readAll. It also frees the
    // workbook with its sheets and formats, whose pointers must not be used after it.
    if (workbook_close(wb) != LXW_NO_ERROR)
        fuzzing::fault("libxlsxwriter failed");
    return readAll(path);
}

// A sheet part of the forms other writers use: texts stored in the cells,
// formula results, errors, booleans, ISO dates, runs and phonetic guides,
// escapes, cells without references, rows without numbers.
QByteArray otherWritersSheet()
{
    // Every element carries the prefix x:, so names match only by namespace. In the row without a
    // number the cells take their places by counting: five of them fill A to E, then H2 jumps
    // ahead. Row 5 comes before row 3, and one reference is written $C$5. In the escapes, _x000D_
    // is a carriage return, while _x005F_ is an underscore, so that _x005F_x0041_ means the
    // literal text _x0041_ and not the letter A.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><x:sheetData>"
           "<x:row r=\"1\"><x:c r=\"A1\" t=\"inlineStr\"><x:is><x:t>Codice</x:t></x:is></x:c>"
           "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:r><x:t xml:space=\"preserve\">Ragione </x:t></x:r><x:r><x:rPr><x:b/>"
           "</x:rPr><x:t>sociale</x:t></x:r><x:rPh sb=\"0\" eb=\"1\"><x:t>ふりがな</x:t></x:rPh></x:is></x:c></x:row>"
           "<x:row><x:c t=\"str\"><x:f>A1</x:f><x:v>riga_x000D_\nfine_x005F_x0041_</x:v></x:c><x:c t=\"b\"><x:v>1</x:v></x:c>"
           "<x:c t=\"e\"><x:v>#DIV/0!</x:v></x:c><x:c t=\"d\"><x:v>2025-03-05T14:30:00</x:v></x:c>"
           "<x:c s=\"1\"><x:v>1.5E-3</x:v></x:c><x:c r=\"H2\"><x:v> 42 </x:v></x:c></x:row>"
           "<x:row r=\"5\"><x:c r=\"$C$5\"><x:v>45721.5</x:v></x:c><x:c r=\"D5\" t=\"inlineStr\"><x:is><x:t>"
           "&lt;&amp;&gt;&#x20AC;</x:t></x:is></x:c></x:row>"
           "<x:row r=\"3\"><x:c r=\"A3\" t=\"inlineStr\"><x:is><x:t>prima</x:t></x:is></x:c></x:row>"
           "</x:sheetData></x:worksheet>";
}

// The least workbook of shared texts and number formats, whose parts are
// short enough for a change to land anywhere in them.
QList<ZipPart> leastXlsxParts()
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    // A template filled in two steps: arg(1) puts the number in the Id, then the arg of two texts
    // fills %2 and %3 together. The Id made with 1 must stay the one the sheet names as
    // r:id="rId1" in the workbook part.
    const QByteArray rel = "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/%2\" Target=\"%3\"/>";
    // The parts refer to each other by position, so an entry added in the middle shifts what the
    // cells mean. A cell's s counts the xf entries from 0: s="2" is format 164, [h]:mm, and its
    // 1.5 shows as 36:00; s="3" is 165, 0.0%, and 0.22 shows as 22.0%; s="4" is the built-in 20,
    // and 0.75 shows as 18:00. A cell with t="s" holds an index into the shared texts, where entry
    // 1 is made of two runs and a phonetic guide.
    return {{"xl/workbook.xml", head + "<workbook " + main
                 + " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr "
                   "date1904=\"0\"/><sheets><sheet name=\"Clienti\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                 + QString::fromLatin1(rel).arg(1).arg("worksheet", "worksheets/sheet1.xml").toUtf8()
                 + QString::fromLatin1(rel).arg(2).arg("sharedStrings", "sharedStrings.xml").toUtf8()
                 + QString::fromLatin1(rel).arg(3).arg("styles", "styles.xml").toUtf8() + "</Relationships>"},
            {"xl/sharedStrings.xml", head + "<sst " + main + "><si><t>Codice</t></si><si><r><t>Nome</t></r><r><t "
                                                  "xml:space=\"preserve\"> e_x000D_ cognome</t></r><rPh><t>x</t></rPh></si></sst>"},
            {"xl/styles.xml", head + "<styleSheet " + main + "><numFmts><numFmt numFmtId=\"164\" formatCode=\"[h]:mm\"/>"
                                  "<numFmt numFmtId=\"165\" formatCode=\"0.0%\"/></numFmts><cellXfs><xf numFmtId=\"0\"/>"
                                  "<xf numFmtId=\"14\"/><xf numFmtId=\"164\"/><xf numFmtId=\"165\"/><xf numFmtId=\"20\"/>"
                                  "</cellXfs></styleSheet>"},
            {"xl/worksheets/sheet1.xml",
             head + "<worksheet " + main + "><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" "
                 "t=\"s\"><v>1</v></c></row><row r=\"2\"><c r=\"A2\" s=\"1\"><v>45721</v></c><c r=\"B2\" s=\"2\">"
                 "<v>1.5</v></c><c r=\"C2\" s=\"3\"><v>0.22</v></c><c r=\"D2\" s=\"4\"><v>0.75</v></c></row>"
                 "</sheetData></worksheet>"}};
}

// ---- .ods

QByteArray odsCells()
{
    // Rows only, for mOdsParts to put in a table. Several cells show one thing and hold another:
    // the second heading shows x but its value is Nome, and the cell of the error has the value 0.
    // The time of 1097316 hours is 45721.5 days, a whole date and time that shows as 12:00.
    // Repeated rows count towards the position of what follows: one heading row, one of values,
    // three repeated and two empty put the last row in eighth place.
    return "<table:table-header-rows><table:table-row>"
           "<table:table-cell office:value-type=\"string\"><text:p>Codice</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"string\" office:string-value=\"Nome\"><text:p>x</text:p></table:table-cell>"
           "</table:table-row></table:table-header-rows>"
           "<table:table-row-group><table:table-row>"
           "<table:table-cell office:value-type=\"float\" office:value=\"1234.5\"><text:p>1.234,50</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"percentage\" office:value=\"0.22\"><text:p>22%</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"currency\" office:currency=\"EUR\" office:value=\"9.9\"><text:p>9,90 €</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"date\" office:date-value=\"2025-03-05T12:00:00\"><text:p>05/03/25</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"time\" office:time-value=\"PT1097316H00M00S\"><text:p>12:00</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"time\" office:time-value=\"PT18H30M15.5S\"><text:p>18:30</text:p></table:table-cell>"
           "<table:table-cell office:value-type=\"boolean\" office:boolean-value=\"true\"><text:p>VERO</text:p></table:table-cell>"
           "<table:table-cell table:formula=\"of:=1/0\" office:value-type=\"float\" office:value=\"0\" calcext:value-type=\"error\"><text:p>#DIV/0!</text:p></table:table-cell>"
           "<table:table-cell table:number-columns-spanned=\"2\" office:value-type=\"string\"><text:p>  uno<text:s text:c=\"3\"/>due<text:tab/>tre"
           "<text:line-break/><text:span text:style-name=\"T1\">quattro</text:span> <text:a xlink:href=\"http://x\">cinque</text:a>"
           "<text:note><text:note-body><text:p>nota</text:p></text:note-body></text:note></text:p><text:p>seconda riga</text:p>"
           "<office:annotation><text:p>commento</text:p></office:annotation></table:table-cell>"
           "<table:covered-table-cell/>"
           "<table:table-cell table:number-columns-repeated=\"2\" office:value-type=\"string\"><text:p>ripetuto</text:p></table:table-cell>"
           "</table:table-row>"
           "<table:table-row table:number-rows-repeated=\"3\"><table:table-cell office:value-type=\"string\">"
           "<text:list><text:list-item><text:h>titolo</text:h></text:list-item></text:list></table:table-cell></table:table-row>"
           "<table:table-row table:number-rows-repeated=\"2\"><table:table-cell table:number-columns-repeated=\"5\"/></table:table-row>"
           "<table:table-row><table:table-cell office:value-type=\"string\"><text:p> </text:p></table:table-cell>"
           "<table:table-cell><draw:frame xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\"><draw:image/></draw:frame><text:p>dopo</text:p></table:table-cell></table:table-row>"
           "</table:table-row-group>";
}

QList<ZipPart> odsWithTwoTables()
{
    // The second table is added by replacing the opening tag of "Clienti" with a whole table
    // "Altro" followed by that tag again. The text sought must be exactly the tag mOdsParts
    // writes; if it differs, replace changes nothing and the book keeps one table.
    QList<ZipPart> parts = mOdsParts(QStringLiteral("Clienti"), odsCells());
    for (ZipPart &p : parts)
        if (p.name == QLatin1String("content.xml"))
            p.bytes.replace("<table:table table:name=\"Clienti\">",
                            "<table:table table:name=\"Altro\"><table:table-row><table:table-cell office:value-type="
                            "\"string\"><text:p>altro</text:p></table:table-cell></table:table-row></table:table>"
                            "<table:table table:name=\"Clienti\"><table:table-column table:number-columns-repeated=\"3\"/>");
    return parts;
}

// ---- .xls

// A workbook of Excel 95 in the code page of UTF-16 as Gnumeric writes it
// (texts of ASCII in bytes, others in UTF-16), of every kind of cell the
// pass over the records reads: texts and rich texts, numbers by their
// formats, a run of numbers, formula results, booleans, a text going on in
// a CONTINUE record.
QByteArray excel95Utf16Book()
{
    // Copies the text's 16-bit units as they lie in memory, two bytes each and without a
    // terminator, so the bytes are little-endian on a little-endian machine only.
    const auto utf16 = [](const QString &text) {
        return QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    };
    // The six bytes that open a cell's record: row, column and the index of its cell format, the
    // first two counted from 0.
    const auto head = [](int r, int c, int xf) { return mLe16Bytes(r) + mLe16Bytes(c) + mLe16Bytes(xf); };
    // The length in front is in bytes, not characters: the seven characters of the UTF-16 text
    // below give 14.
    const auto text = [](const QByteArray &bytes) { return mLe16Bytes(int(bytes.size())) + bytes; };
    // The result takes eight bytes, either a double or the special form below. The 3 near the end
    // is the length of the expression behind it, one token byte and a 16-bit number, and must
    // change with it. The result is stored as given and need not follow from the expression.
    const auto formula = [&](int r, int c, const QByteArray &result) {
        return mXlsRecord(0x0006, head(r, c, 15) + result + mLe16Bytes(0) + mLe32Bytes(0) + mLe16Bytes(3) + char(0x1E)
                                      + mLe16Bytes(1));
    };
    // Two bytes of 0xFF at the end mark a result that is not a number, and the first byte tells
    // its kind. A 0 there means a text, which is not in this record but in the one that follows.
    const QByteArray special = QByteArray(3, '\0') + QByteArray(3, '\0') + char(0xFF) + char(0xFF);
    // The same form as a boolean: byte 0 is the kind, 1, and byte 2 the value, here true.
    QByteArray boolean = special;
    boolean[0] = char(1);
    boolean[2] = char(1);
    Xls5Book book;
    // 1200 is the code page number of UTF-16 little-endian, which fits the bytes the utf16 helper
    // makes.
    book.codePage = 1200;
    // The cells below that name the formats 21 to 24 hold values suited to these four in this
    // order: an amount, a percentage, a date and a duration.
    book.formats = {utf16(QStringLiteral("0.00 \u20ac")), "0%", "dd/mm/yyyy", "[h]:mm"};
    // In the run of numbers the two low bits of each value are flags: 2 for an integer, 1 for a
    // division by 100. So 22 * 4 + 3 is 0.22 and 45721 * 4 + 2 is 45721; the run ends with its
    // last column, 2. The text record 0x0207 must directly follow the formula whose result it is.
    // The last text declares 20 bytes but has 5 in its own record; the CONTINUE record brings the
    // other 15, ten of text and five exclamation marks.
    book.sheet = mXls5Dimension(4, 4) + mXlsRecord(0x0204, head(0, 0, 15) + text("Codice"))
        + mXlsRecord(0x0204, head(0, 1, 15) + text(utf16(QStringLiteral("Caff\u00e8 \u20ac"))))
        + mXlsRecord(0x00D6, head(0, 2, 15) + text("Ricca") + char(1) + char(0) + char(1))
        + mXlsRecord(0x0203, head(1, 0, 21) + mLeDouble(1234.5))
        + mXlsRecord(0x00BD, mLe16Bytes(1) + mLe16Bytes(1) + mLe16Bytes(22) + mLe32Bytes(22 * 4 + 3) + mLe16Bytes(23)
                                 + mLe32Bytes(45721 * 4 + 2) + mLe16Bytes(2))
        + mXlsRecord(0x0203, head(1, 3, 24) + mLeDouble(1.5)) + formula(2, 0, mLeDouble(3.5))
        + formula(2, 1, special) + mXlsRecord(0x0207, text(utf16(QStringLiteral("citt\u00e0"))))
        + formula(2, 2, boolean) + mXlsRecord(0x0205, head(2, 3, 15) + char(7) + char(1))
        + mXlsRecord(0x0204, head(3, 0, 15) + mLe16Bytes(20) + "dieci")
        + mXlsRecord(0x003C, "e dieci..." + QByteArray(5, '!'));
    return mXls5Book(book);
}

// Spares the callers the fields a kind does not use: a text cell leaves the number at 0.
XlsCell cellOf(XlsCell::Kind kind, const QString &text, double number = 0, int xf = xfDefault)
{
    return XlsCell{kind, text, number, xf};
}

// The same for kinds without a text; a boolean and an error code travel in the number too.
XlsCell numberOf(XlsCell::Kind kind, double number, int xf = xfDefault)
{
    return cellOf(kind, {}, number, xf);
}

QList<QList<XlsCell>> xlsCells()
{
    // Each inner list is a row and the rows differ in length. The None at the start of the last
    // row holds the first place, so that the two texts after it stand in the second and third. The
    // error's 7 is the file format's code for #DIV/0!.
    return {{cellOf(XlsCell::Text, "Codice"), cellOf(XlsCell::Text, "Ragione sociale"), cellOf(XlsCell::Label, "Nota"),
             cellOf(XlsCell::RichLabel, "Ricca")},
            {numberOf(XlsCell::Number, 1234.5), cellOf(XlsCell::Text, "Caff\u00e8 \u20ac"), numberOf(XlsCell::Rk, 42),
             numberOf(XlsCell::Rk, 0.22, xfPercent), numberOf(XlsCell::Number, 45721.5, xfDateTime),
             numberOf(XlsCell::Number, 45721, xfDate), numberOf(XlsCell::Number, 0.75, xfTime)},
            {numberOf(XlsCell::Bool, 1), numberOf(XlsCell::FormulaNumber, 3.5), cellOf(XlsCell::FormulaText, "testo"),
             numberOf(XlsCell::FormulaBool, 0), numberOf(XlsCell::FormulaError, 7), numberOf(XlsCell::Blank, 0), numberOf(XlsCell::Blank, 0),
             numberOf(XlsCell::Number, 99, xfCurrency)},
            {numberOf(XlsCell::None, 0), cellOf(XlsCell::Text, "riga uno\nriga due"), cellOf(XlsCell::Text, "  spazi  ")}};
}

// ---- the reader's stream

QByteArray pipeStream(int choice, const QByteArray &records)
{
    // One byte goes in front of the stream's first line, and a choice of 0 still gives a byte, a
    // NUL. The first line is spelled out here and not taken from sheetpipe::appendFirstLine, so a
    // change of one does not reach the other.
    return QByteArray(1, char(choice)) + "MERVO-SHEET 2\n" + records;
}

} // namespace

int main(int argc, char *argv[])
{
    // Checked before anything is made, so a wrong call leaves no files behind.
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds <folder>\n");
        return 64;
    }
    g_root = QString::fromLocal8Bit(argv[1]);
    // Holds the books libxlsxwriter writes and is removed when main returns. A fault aborts
    // without running destructors, and then the folder stays.
    QTemporaryDir tmp;
    if (!tmp.isValid())
        fuzzing::fault("no temporary folder");

    // xlsxWriterBook gives back the file's bytes, so nothing below depends on the temporary file
    // itself.
    putWorkbook(QStringLiteral("xlsx"), QStringLiteral("libxlsxwriter"), xlsxWriterBook(tmp.path(), false));
    putWorkbook(QStringLiteral("xlsx"), QStringLiteral("constant-memory"), xlsxWriterBook(tmp.path(), true));
    putWorkbook(QStringLiteral("xlsx"), QStringLiteral("other-writers"), mZipBytes(mInlineStringParts(otherWritersSheet())));

    putWorkbook(QStringLiteral("xlsx"), QStringLiteral("least"), mZipBytes(leastXlsxParts()));
    putWorkbook(QStringLiteral("ods"), QStringLiteral("cells"), mZipBytes(mOdsParts(QStringLiteral("Clienti"), odsCells())));
    putWorkbook(QStringLiteral("ods"), QStringLiteral("spreadsheet-program"),
                mZipBytes(mOdsParts(QStringLiteral("Clienti"),
                                    mOdsRows({{"Codice", "Nome"}, {"1", "Rossi & C."}}, " table:style-name=\"ce1\""),
                                    true)));
    putWorkbook(QStringLiteral("ods"), QStringLiteral("two-tables"), mZipBytes(odsWithTwoTables()));

    put(QStringLiteral("xls"), QStringLiteral("cells.xls"), mXlsBytes(QStringLiteral("Clienti"), xlsCells(), {{0, 0, 1, 2}}));
    put(QStringLiteral("xls"), QStringLiteral("compressed-texts.xls"),
        mXlsBytes(QStringLiteral("Clienti"), xlsCells(), {}, {true, false, 0}));
    put(QStringLiteral("xls"), QStringLiteral("continued-rich-texts.xls"),
        mXlsBytes(QStringLiteral("Clienti"), xlsCells(), {}, {false, true, 40}));
    put(QStringLiteral("xls"), QStringLiteral("excel5.xls"),
        mXls5Bytes(QStringLiteral("Clienti"),
                   {{cellOf(XlsCell::Label, "Codice"), cellOf(XlsCell::Label, "Caff\u00e8")},
                    {numberOf(XlsCell::Number, 1234.5), numberOf(XlsCell::Rk, 42)},
                    {numberOf(XlsCell::Rk, 45721, xfDate), numberOf(XlsCell::None, 0), cellOf(XlsCell::Label, "riga")}}));
    put(QStringLiteral("xls"), QStringLiteral("excel95-utf16.xls"), excel95Utf16Book());
    // Encrypted with the password Excel uses when the user gives none, in
    // each of the encryptions it writes.
    const QString velvet = QStringLiteral("VelvetSweatshop");
    // The records are taken out of the compound file, since the encryption works on them and the
    // result is packed in a new compound file. All four seeds share these records and differ only
    // in their encryption.
    const QByteArray records = mXlsWorkbookRecords(mXlsBytes(QStringLiteral("Clienti"), xlsCells()));
    for (const auto &[name, kind] : {std::pair{QStringLiteral("xor.xls"), XlsEncryption::Xor},
                                     std::pair{QStringLiteral("rc4.xls"), XlsEncryption::Rc4},
                                     std::pair{QStringLiteral("cryptoapi-40.xls"), XlsEncryption::CryptoApi40},
                                     std::pair{QStringLiteral("cryptoapi-128.xls"), XlsEncryption::CryptoApi128}})
        put(QStringLiteral("xls"), name, mCompoundFile(mEncryptedXlsStream(records, kind, velvet)));
    // Excel 5 and 95 keep the workbook in a stream called "Book", later ones in "Workbook", so the
    // name is given here.
    put(QStringLiteral("xls"), QStringLiteral("excel95-xor.xls"),
        mCompoundFile(mEncryptedXlsStream(mXlsWorkbookRecords(mXls5Bytes(QStringLiteral("Clienti"),
                                                                         {{cellOf(XlsCell::Label, "Codice")},
                                                                          {numberOf(XlsCell::Number, 1234.5)}})),
                                          XlsEncryption::Xor, velvet, true),
                      QStringLiteral("Book")));

    // Workbooks Excel encrypted with its own password, in its standard and
    // its agile form (from the desktop corpus: run from the source's root).
    for (const char *name : {"TestExcel_2040.xlsx", "Test_git_issue289.xlsx"})
        put(QStringLiteral("xlsx"), QStringLiteral("excel-password-") + QLatin1String(name),
            readAll(QStringLiteral("tests/admin/data/desktopcorpus/files/exceldatareader--src-TestData-")
                    + QLatin1String(name)));

    // Single-part inputs can simply be joined, because each starts with its own NUL: the result is
    // the same as partsInput of the whole list.
    QByteArray stored;
    for (ZipPart p : mInlineStringParts(otherWritersSheet())) {
        // Changes the loop's own copy. The flag makes partsInput put "=" before the name, which
        // workbookOf reads back as a part to store without deflating.
        p.blnStored = true;
        stored += fuzzing::partsInput({p});
    }
    put(QStringLiteral("xlsx"), QStringLiteral("stored.parts"), stored);

    // The size is in bytes and the text follows the line break with nothing after it, so the next
    // record starts right behind. The accented text with the euro sign below has seven characters
    // but ten bytes, "C 1 1 10". Counting by size is what lets a text hold line breaks of its own.
    const auto cell = [](int row, int column, const QByteArray &text) {
        return "C " + QByteArray::number(row) + ' ' + QByteArray::number(column) + ' ' + QByteArray::number(text.size())
            + '\n' + text;
    };
    // The number after Z is that of the cells sent, here 5, so a cell added or taken away must
    // change it. Row 2 is left out, and the last cell stands in column 11, the last of twelve
    // counted from 0.
    const QByteArray cells = cell(0, 0, "Codice") + cell(0, 1, "Nome") + "P 12\n" + cell(1, 0, "7")
        + cell(1, 1, "Caff\xC3\xA8 \xE2\x82\xAC") + cell(3, 11, "\r\n") + "W 12\nZ 5\n";
    put(QStringLiteral("sheetpipe"), QStringLiteral("cells"), pipeStream(0, cells));
    put(QStringLiteral("sheetpipe"), QStringLiteral("cells-in-bytes"), pipeStream(3, cells));
    put(QStringLiteral("sheetpipe"), QStringLiteral("one-column"),
        pipeStream(1, cell(0, 0, "A") + cell(2, 0, "B") + "W 3\nZ 2\n"));
    // Columns count from 0, so 16383 is the last of the 16384 an .xlsx sheet can have. The first
    // cell's text is empty: its record ends at the size 0.
    put(QStringLiteral("sheetpipe"), QStringLiteral("all-columns"),
        pipeStream(2, cell(0, 0, "") + cell(0, 16383, "x") + "W 16384\nZ 2\n"));
    // The cell before R does not count in the end record: two cells follow R, and Z says 2.
    put(QStringLiteral("sheetpipe"), QStringLiteral("restart"),
        pipeStream(6, cell(1, 0, "A") + "P 3\nR\n" + cell(0, 0, "B") + cell(1, 0, "A") + "W 1\nZ 2\n"));
    // Its size is taken in bytes further down, where the accented letter counts as two.
    const QByteArray reason = "Il file non si pu\xC3\xB2 leggere: rotto.";
    // A refusal may come after cells were sent, and it stands in place of the W and Z records that
    // close the other streams.
    put(QStringLiteral("sheetpipe"), QStringLiteral("refusal"),
        pipeStream(9, cell(0, 0, "A") + "E " + QByteArray::number(reason.size()) + '\n' + reason));
    put(QStringLiteral("sheetpipe"), QStringLiteral("empty-sheet"), pipeStream(12, "W 0\nZ 0\n"));

    // Quoted fields hold a doubled quote, a tab and a line break, none of which may split the
    // field. The line ends are mixed, one line is empty, the last ends in a lone carriage return,
    // and its x lies beyond the twelfth column.
    put(QStringLiteral("textsource"), QStringLiteral("utf8.txt"),
        "Codice\tRagione sociale\tNote\n1\tCaff\xC3\xA8 S.r.l.\t\"una \"\"nota\"\"\tcon tab\"\n\n2\t\"su due\r\nrighe\"\t\r\n"
        "3\t\t\t\t\t\t\t\t\t\t\t\t\tx\r");
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows: joined, the C of "Codice" would become part of \xBF.
    put(QStringLiteral("textsource"), QStringLiteral("bom-utf8.txt"), "\xEF\xBB\xBF" "Codice\tNome\r\n1\tRossi\r\n");
    static const char16_t utf16[] = u"Codice\tNome\r\n1\t\u20ac \U0001F600\r\n";
    // The size 2 is given with the mark's bytes, and 2 is taken from sizeof to leave out the
    // terminating zero unit. The last character lies beyond 16 bits and so takes two units.
    put(QStringLiteral("textsource"), QStringLiteral("utf16le.txt"),
        QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(utf16), qsizetype(sizeof utf16 - 2)));
    QByteArray be;
    // High byte first by shifting, so the result is big-endian on any machine. No byte order mark
    // goes in front, unlike in the little-endian seed.
    for (const QChar ch : QStringLiteral("Codice\tNome\n1\tRossi\n")) {
        be += char(ch.unicode() >> 8);
        be += char(ch.unicode() & 0xFF);
    }
    put(QStringLiteral("textsource"), QStringLiteral("utf16be.txt"), be);
    // The bytes stand for an accented e, the euro sign and curly quotes in Windows-1252. As UTF-8
    // they are not valid: 0xE8 would need two continuation bytes, and a space follows it.
    put(QStringLiteral("textsource"), QStringLiteral("windows1252.txt"), "Codice\tNome\n1\tCaff\xE8 \x80 \x93x\x94\n");
    return 0;
}
