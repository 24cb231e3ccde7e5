#pragma once
// A register's grid answers the columns it shows as read (its text columns,
// FlexTextRows) from the read texts without making the row: each such cell
// must be the very text the register's own fill makes.
#include "core/dbtexts.h"

#include <algorithm>

#include <QList>
#include <QStringList>
#include <QTest>

// Compares the made cells of the texts' row intRow with the read texts of the
// columns given (a column shown as read only when it is a whole number's
// digits is compared when it is).
inline void mCheckTextColumns(const DbTexts &texts, int intRow, const QStringList &made, const QList<int> &lstTextCols,
                              const QList<bool> &lstWhenDigits = {})
{
    QCOMPARE(lstTextCols.size(), made.size());
    for (int c = 0; c < lstTextCols.size(); ++c) {
        const int b = lstTextCols.at(c);
        if (b < 0)
            continue;
        QVERIFY(b < texts.colCount());
        const QString read = texts.text(intRow, b);
        const bool digits = !read.isEmpty() && std::all_of(read.begin(), read.end(), [](QChar ch) { return ch.isDigit(); });
        if (lstWhenDigits.value(c) && !digits)
            continue;
        QCOMPARE(made.at(c), read);
    }
}
