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

// ---- the Office Open XML form, texts in their cells

inline QList<ZipPart> mInlineStringParts(const QByteArray &sheetXml, const QString &sheetName = "Clienti")
{
    return {{"[Content_Types].xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "</Types>"},
            {"_rels/.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" Target=\"xl/workbook.xml\"/>"
             "</Relationships>"},
            {"xl/workbook.xml",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
             "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
             "<sheets><sheet name=\"" + sheetName.toUtf8() + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
            {"xl/_rels/workbook.xml.rels",
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
             "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             "</Relationships>"},
            {"xl/worksheets/sheet1.xml", sheetXml}};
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
