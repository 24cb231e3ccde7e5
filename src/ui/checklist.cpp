#include "ui/checklist.h"

#include <QTreeWidget>

QTreeWidgetItem *mNewCheckRow(const QStringList &cells)
{
    auto *item = new QTreeWidgetItem(cells);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, Qt::Unchecked);
    return item;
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
