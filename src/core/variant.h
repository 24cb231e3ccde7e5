#pragma once
// Values as the routines of the system pass them around: a value may be
// Empty (nothing at all), Null (a column without a value) or a text or number.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

// Empty: an invalid QVariant.  Null: a QVariant holding std::nullptr_t.
inline QVariant vntEmpty() { return QVariant(); }
inline QVariant vntNull() { return QVariant::fromValue(nullptr); }
inline bool mblnIsEmpty(const QVariant &v) { return !v.isValid(); }
inline bool mblnIsNull(const QVariant &v)
{
    return v.isValid() && v.metaType().id() == QMetaType::Nullptr;
}
// Text of a value: Empty and Null give the empty text.
inline QString mstrText(const QVariant &v)
{
    // A text column (most of what is read) needs no conversion.
    if (v.metaType().id() == QMetaType::QString)
        return *static_cast<const QString *>(v.constData());
    if (!v.isValid() || mblnIsNull(v))
        return QString();
    return v.toString();
}

// Yes/no as the data file stores it.
inline constexpr int kYes = -1;
inline constexpr int kNo = 0;
inline int mintYesNo(bool b) { return b ? kYes : kNo; }

// A rows array indexed (column, row) from 0, as a SELECT hands it back; or a
// single number (the rows changed by an action statement); or Empty.
class DbRows
{
public:
    DbRows() = default;

    bool isArray() const { return m_kind == Kind::Array; }
    bool isEmpty() const { return m_kind == Kind::Empty; }
    bool isScalar() const { return m_kind == Kind::Scalar; }
    void clear() { m_kind = Kind::Empty; m_cols.clear(); m_scalar = 0; }

    int colCount() const { return isArray() ? int(m_cols.size()) : 0; }
    int rowCount() const { return isArray() && !m_cols.isEmpty() ? int(m_cols.front().size()) : 0; }
    // Upper bound of the row index (rowCount() - 1), -1 when there are no rows.
    int ubound() const { return rowCount() - 1; }

    const QVariant &at(int col, int row) const { return m_cols.at(col).at(row); }
    QVariant &at(int col, int row) { return m_cols[col][row]; }
    QString text(int col, int row) const { return mstrText(at(col, row)); }
    qint64 number(int col, int row) const { return at(col, row).toLongLong(); }

    // Rows changed by an action statement.
    qint64 scalar() const { return m_scalar; }
    void setScalar(qint64 n) { clear(); m_kind = Kind::Scalar; m_scalar = n; }

    // Makes an array of the given shape, every cell Empty.
    void resize(int cols, int rows)
    {
        m_kind = Kind::Array;
        m_cols = QList<QList<QVariant>>(cols, QList<QVariant>(rows));
    }
    // Builds an array from its columns (every column as long as the first).
    static DbRows fromColumns(QList<QList<QVariant>> cols)
    {
        DbRows r;
        r.m_kind = Kind::Array;
        r.m_cols = std::move(cols);
        return r;
    }
    const QList<QVariant> &column(int col) const { return m_cols.at(col); }

private:
    enum class Kind { Empty, Array, Scalar };
    Kind m_kind = Kind::Empty;
    QList<QList<QVariant>> m_cols;
    qint64 m_scalar = 0;
};
Q_DECLARE_METATYPE(DbRows)
