#include "ui/checklist.h"

#include "core/pointer.h"
#include "ui/twips.h"

#include <QAbstractButton>
#include <QTreeWidget>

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
    return lvw;
}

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
