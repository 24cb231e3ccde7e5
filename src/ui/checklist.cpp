#include "ui/checklist.h"

#include "core/dbtexts.h"
#include "core/pointer.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QTreeWidget>

#include <memory>

QTreeWidget *mNewReportList(QWidget *parent, const char *name, const QStringList &headers,
                            const QList<int> &widthsTwips)
{
    auto *lvw = new QTreeWidget(parent);
    lvw->setObjectName(QString::fromLatin1(name));
    lvw->setRootIsDecorated(false);
    lvw->setAllColumnsShowFocus(true);
    lvw->setUniformRowHeights(true);
    lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw->setHeaderLabels(headers);
    for (int c = 0; c < widthsTwips.size(); ++c)
        lvw->setColumnWidth(c, mintTwipsToPixels(widthsTwips.at(c)));
    // The row shown as current is the selected row from the start: a list
    // filled while it has no current row makes its first row current and
    // selected, so that the keys acting on the selected row act on it before
    // any click (the view would otherwise show its first row as current on
    // focus without selecting it).
    QObject::connect(lvw->model(), &QAbstractItemModel::rowsInserted, lvw, [lvw](const QModelIndex &parent) {
        if (!parent.isValid() && !lvw->currentItem() && lvw->topLevelItemCount() > 0)
            lvw->setCurrentItem(lvw->topLevelItem(0));
    });
    return lvw;
}

namespace {

// The texts that the rows of mlstNewCheckRows share.
struct CheckRowTexts
{
    DbTexts texts;
    int intFirstCol = 0;
    int intKeyCol = 0;
    QString strKeyPrefix;
};

bool isAscii(QByteArrayView s)
{
    for (const char c : s)
        if (c & 0x80)
            return false;
    return true;
}

// A check row keeps its tick itself. Its texts are the item's own (given
// when it is made, or set on it later) or, for a row of a shared table, the
// table's cells, made into a QString only when asked for.
class CheckRow : public QTreeWidgetItem
{
public:
    explicit CheckRow(const QStringList &cells) : QTreeWidgetItem(cells, UserType) { setRowFlags(); }
    CheckRow(std::shared_ptr<const CheckRowTexts> table, int intRow)
        : QTreeWidgetItem(UserType), m_table(std::move(table)), m_intRow(intRow)
    {
        setRowFlags();
    }

    QVariant data(int intColumn, int intRole) const override
    {
        if (intColumn == 0 && intRole == Qt::CheckStateRole)
            return int(m_enmCheck);
        QVariant v = QTreeWidgetItem::data(intColumn, intRole);
        if (v.isValid() || !m_table)
            return v;
        if ((intRole == Qt::DisplayRole || intRole == Qt::EditRole) && hasCell(intColumn))
            return m_table->texts.text(m_intRow, m_table->intFirstCol + intColumn);
        if (intColumn == 0 && intRole == Qt::UserRole)
            return m_table->strKeyPrefix + m_table->texts.text(m_intRow, m_table->intKeyCol);
        return v;
    }

    void setData(int intColumn, int intRole, const QVariant &value) override
    {
        if (intColumn != 0 || intRole != Qt::CheckStateRole) {
            QTreeWidgetItem::setData(intColumn, intRole, value);
            return;
        }
        const auto enmCheck = Qt::CheckState(value.toInt());
        if (enmCheck == m_enmCheck)
            return;
        m_enmCheck = enmCheck;
        emitDataChanged();
    }

    // Two rows of shared tables compare their cells' bytes while both are
    // ASCII (the order of the texts' characters), else as the item does.
    bool operator<(const QTreeWidgetItem &other) const override
    {
        const int intColumn = treeWidget() ? treeWidget()->sortColumn() : 0;
        const auto *row = dynamic_cast<const CheckRow *>(&other);
        QByteArrayView a, b;
        if (row && tableCell(intColumn, a) && row->tableCell(intColumn, b) && isAscii(a) && isAscii(b))
            return a.compare(b) < 0;
        return QTreeWidgetItem::operator<(other);
    }

private:
    void setRowFlags() { setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable); }
    bool hasCell(int intColumn) const
    {
        return intColumn >= 0 && m_table->intFirstCol + intColumn < m_table->texts.colCount();
    }
    // The table's cell when the row shows it (no text of the item's own).
    bool tableCell(int intColumn, QByteArrayView &cell) const
    {
        if (!m_table || !hasCell(intColumn) || QTreeWidgetItem::data(intColumn, Qt::DisplayRole).isValid())
            return false;
        cell = m_table->texts.utf8(m_intRow, m_table->intFirstCol + intColumn);
        return true;
    }

    std::shared_ptr<const CheckRowTexts> m_table;
    int m_intRow = 0;
    Qt::CheckState m_enmCheck = Qt::Unchecked;
};

} // namespace

QTreeWidgetItem *mNewCheckRow(const QStringList &cells) { return new CheckRow(cells); }

QList<QTreeWidgetItem *> mlstNewCheckRows(DbTexts texts, int intFirstCol, int intKeyCol, const QString &strKeyPrefix)
{
    auto table = std::make_shared<CheckRowTexts>();
    table->texts = std::move(texts);
    table->intFirstCol = intFirstCol;
    table->intKeyCol = intKeyCol;
    table->strKeyPrefix = strKeyPrefix;
    const int n = table->texts.rowCount();
    QList<QTreeWidgetItem *> items;
    items.reserve(n);
    for (int r = 0; r < n; ++r)
        items.append(new CheckRow(table, r));
    return items;
}

void mCheckAllRows(QTreeWidget *lvw, bool blnChecked)
{
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
        lvw->topLevelItem(i)->setCheckState(0, blnChecked ? Qt::Checked : Qt::Unchecked);
}

QList<QTreeWidgetItem *> mlstCheckedRows(const QTreeWidget *lvw)
{
    QList<QTreeWidgetItem *> rows;
    for (int i = 0; i < lvw->topLevelItemCount(); ++i)
        if (lvw->topLevelItem(i)->checkState(0) == Qt::Checked)
            rows << lvw->topLevelItem(i);
    return rows;
}

void mToggleAllRows(QTreeWidget *lvw, QAbstractButton *button, QString &strTag, const SelectAllTexts &texts)
{
    HourglassScope hourglass;
    if (lvw->topLevelItemCount() == 0)
        return;
    const bool blnTick = strTag.isEmpty();
    mCheckAllRows(lvw, blnTick);
    button->setText(blnTick ? texts.strDeselect : texts.strSelect);
    button->setToolTip(blnTick ? texts.strDeselectTip : texts.strSelectTip);
    strTag = blnTick ? QStringLiteral("1") : QString();
}
