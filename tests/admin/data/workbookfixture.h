#pragma once
// A workbook written for the import tests: one sheet with the given rows
// (row 0 the headings), every cell text.
#include <xlsxwriter.h>

#include <QFile>
#include <QList>
#include <QStringList>
#include <QTest>

inline void writeWorkbook(const QString &path, const QString &sheet, const QList<QStringList> &rows)
{
    lxw_workbook *wb = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.toUtf8().constData());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            worksheet_write_string(ws, r, c, rows.at(r).at(c).toUtf8().constData(), nullptr);
    QCOMPARE_EQ(workbook_close(wb), LXW_NO_ERROR);
}
