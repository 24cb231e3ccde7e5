#pragma once
// The rows of a long list as the texts it shows, read straight from the
// statement without a value per cell in between. The texts are those of
// DbRows::text (Null the empty text, a whole number its digits).
#include "core/db.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>

#include <vector>

// The texts of every cell of a statement's rows kept as read, in UTF-8 in one
// block: a list of thousands of rows costs a few allocations, and a cell
// becomes a QString only when it is asked for.
class DbTexts
{
public:
    int rowCount() const { return m_intCols > 0 ? int(m_ends.size() / size_t(m_intCols)) : 0; }
    int colCount() const { return m_intCols; }
    QByteArrayView utf8(int intRow, int intCol) const
    {
        const size_t i = size_t(intRow) * size_t(m_intCols) + size_t(intCol);
        const qsizetype from = i == 0 ? 0 : m_ends[i - 1];
        return QByteArrayView(m_bytes.constData() + from, m_ends[i] - from);
    }
    QString text(int intRow, int intCol) const { return QString::fromUtf8(utf8(intRow, intCol)); }

private:
    friend bool dbQueryTexts(const DbConn &, const QString &, const QVariantList &, DbTexts &, DbError &);
    void clear(int intCols);

    int m_intCols = 0;
    QByteArray m_bytes;
    std::vector<qsizetype> m_ends;   // where each cell ends in m_bytes, row by row
};

// Runs a SELECT: true when it read at least one row; false when it read none
// or failed (err says which; texts empty either way).
bool dbQueryTexts(const DbConn &conn, const QString &sql, const QVariantList &params, DbTexts &texts, DbError &err);

// Every row's texts as QStrings, for a grid that keeps them. A short text met
// again in the same column shares the QString made the first time (a town, a
// province, a code of payment), and a long list is converted in parts on
// several threads.
QList<QStringList> mlstTextRows(const DbTexts &texts);
// The texts of one row as QStrings.
QStringList mlstTextRow(const DbTexts &texts, int intRow);
// True when the text utf8, in capitals (QString::toUpper), holds strCapitals
// (a text already in capitals): what a find compares. An ASCII text is
// compared as it stands, without a QString.
bool mblnHoldsInCapitals(QByteArrayView utf8, const QString &strCapitals);
