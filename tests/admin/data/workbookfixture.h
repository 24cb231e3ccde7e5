#pragma once
// Workbooks written for the import tests, every cell text: the Office Open
// XML form as the program writes it (libxlsxwriter) and as other producers
// do (texts stored in the cells), the OpenDocument form plain and as a
// spreadsheet program saves it (columns formatted as text, styles of
// number, date, currency and text formats), the old binary form; and the
// zip archives they are made of, written here part by part so that a test
// can also make them wrong.
#include "workbookfiles.h"

#include <xlsxwriter.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline void writeWorkbook(const QString &path, const QString &sheet, const QList<QStringList> &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.toUtf8().constData());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(ws, r, c, rows.at(r).at(c).toUtf8().constData(), nullptr);
    QCOMPARE_EQ(workbook_close(wb), LXW_NO_ERROR);
}

inline void writeZip(const QString &path, const QList<ZipPart> &parts)
{
    writeFile(path, mZipBytes(parts));
}

// ---- the Office Open XML form

// The parts of a workbook of one sheet, the sheet's part given, and its
// shared texts' and styles' parts when given, each where the usual writers
// put it.
inline QList<ZipPart> mXlsxParts(const QByteArray &sheetXml, const QByteArray &sharedStringsXml = {},
                                 const QByteArray &stylesXml = {}, const QString &sheetName = "Clienti")
{
    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    const QByteArray rel = "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                           "relationships/%2\" Target=\"%3\"/>";
    QByteArray types = head + "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
        "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
        "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
        "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
        "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>";
    QByteArray bookRels = head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        + QByteArray(rel).replace("%1", "1").replace("%2", "worksheet").replace("%3", "worksheets/sheet1.xml");
    QList<ZipPart> more;
    if (!sharedStringsXml.isEmpty()) {
        types += "<Override PartName=\"/xl/sharedStrings.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>";
        bookRels += QByteArray(rel).replace("%1", "2").replace("%2", "sharedStrings").replace("%3", "sharedStrings.xml");
        more << ZipPart{"xl/sharedStrings.xml", sharedStringsXml};
    }
    if (!stylesXml.isEmpty()) {
        types += "<Override PartName=\"/xl/styles.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>";
        bookRels += QByteArray(rel).replace("%1", "3").replace("%2", "styles").replace("%3", "styles.xml");
        more << ZipPart{"xl/styles.xml", stylesXml};
    }
    return QList<ZipPart>{
               {"[Content_Types].xml", types + "</Types>"},
               {"_rels/.rels",
                head + "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                    + QByteArray(rel).replace("%1", "1").replace("%2", "officeDocument").replace("%3", "xl/workbook.xml")
                    + "</Relationships>"},
               {"xl/workbook.xml",
                head + "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                       "<sheets><sheet name=\"" + sheetName.toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
               {"xl/_rels/workbook.xml.rels", bookRels + "</Relationships>"},
               {"xl/worksheets/sheet1.xml", sheetXml}}
        + more;
}

// The shared texts' part of the texts given, each as it is written (its
// markup kept: "<t>a</t>", "<r><t>a</t></r><r><t>b</t></r>").
inline QByteArray mSharedStringsXml(const QList<QByteArray> &items)
{
    QByteArray out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/"
                     "spreadsheetml/2006/main\" count=\"" + QByteArray::number(items.size()) + "\" uniqueCount=\""
        + QByteArray::number(items.size()) + "\">";
    for (const QByteArray &item : items)
        out += "<si>" + item + "</si>";
    return out + "</sst>";
}

// The styles' part of one cell format for each number format code given,
// numbered from 1 after the default one (0); a code that is a number is a
// format built in, by that number.
inline QByteArray mStylesXml(const QStringList &codes)
{
    QByteArray formats, cells = "<xf numFmtId=\"0\"/>";
    for (int i = 0; i < codes.size(); ++i) {
        bool blnBuiltIn = false;
        const int builtIn = codes.at(i).toInt(&blnBuiltIn);
        const int id = blnBuiltIn ? builtIn : 164 + i;
        if (!blnBuiltIn)
            formats += "<numFmt numFmtId=\"" + QByteArray::number(id) + "\" formatCode=\""
                + codes.at(i).toHtmlEscaped().toUtf8() + "\"/>";
        cells += "<xf numFmtId=\"" + QByteArray::number(id) + "\" applyNumberFormat=\"1\"/>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><styleSheet xmlns=\"http://schemas.openxmlformats.org/"
           "spreadsheetml/2006/main\"><numFmts>" + formats + "</numFmts><cellXfs>" + cells + "</cellXfs></styleSheet>";
}

// ---- the Office Open XML form, texts in their cells

inline QList<ZipPart> mInlineStringParts(const QByteArray &sheetXml, const QString &sheetName = "Clienti")
{
    return mXlsxParts(sheetXml, {}, {}, sheetName);
}

// The sheet part of rows of texts stored in their cells; a reference given
// in refs[row][column] (when there) replaces the cell's own.
inline QByteArray mInlineStringSheet(const QList<QStringList> &rows, const QList<QStringList> &refs = {})
{
    QByteArray sheet = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                       "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
    for (int r = 0; r < rows.size(); ++r) {
        sheet += "<row r=\"" + QByteArray::number(r + 1) + "\">";
        for (int c = 0; c < rows.at(r).size(); ++c) {
            const QString ref = refs.value(r).value(c);
            sheet += "<c r=\"" + (ref.isEmpty() ? QByteArray(1, char('A' + c)) + QByteArray::number(r + 1) : ref.toUtf8())
                + "\" t=\"inlineStr\"><is><t>" + rows.at(r).at(c).toHtmlEscaped().toUtf8() + "</t></is></c>";
        }
        sheet += "</row>";
    }
    return sheet + "</sheetData></worksheet>";
}

inline void writeInlineStringWorkbook(const QString &path, const QList<QStringList> &rows,
                                      const QString &sheetName = "Clienti")
{
    writeZip(path, mInlineStringParts(mInlineStringSheet(rows), sheetName));
}

inline void writeOds(const QString &path, const QString &sheetName, const QList<QStringList> &rows)
{
    writeZip(path, mOdsParts(sheetName, mOdsRows(rows)));
}

// The sheet "Clienti" as a spreadsheet program saves it with its columns
// formatted as text.
inline void writeSpreadsheetProgramOds(const QString &path, const QList<QStringList> &rows)
{
    writeZip(path, mOdsParts("Clienti", mOdsRows(rows, " table:style-name=\"ce1\""), true));
}

inline void writeXlsCells(const QString &path, const QString &sheetName, const QList<QList<XlsCell>> &rows,
                          const QList<XlsMerge> &merges = {})
{
    writeFile(path, mXlsBytes(sheetName, rows, merges));
}

// A workbook of one sheet of texts.
inline void writeXls(const QString &path, const QString &sheetName, const QList<QStringList> &rows)
{
    writeXlsCells(path, sheetName, mXlsTextCells(rows));
}
