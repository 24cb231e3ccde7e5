#pragma once
// The check-box lists of the selection dialogs (the parties of a list
// print, the delivery notes of a deferred invoice): one checkable row per
// item, every row ticked or unticked at once, and the ticked rows read in
// the list's order (never in the order they were ticked).
#include <QList>
#include <QStringList>

class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A list view in report form (one row per item, whole rows selected, no
// tree lines) named strName, with its column headers and widths in twips.
QTreeWidget *mNewReportList(QWidget *parent, const char *name, const QStringList &headers,
                            const QList<int> &widthsTwips);

// A new unticked, checkable row with its cells.
QTreeWidgetItem *mNewCheckRow(const QStringList &cells);
// Every row ticked (blnChecked) or unticked.
void mCheckAllRows(QTreeWidget *lvw, bool blnChecked);
// The ticked rows, in the list's order.
QList<QTreeWidgetItem *> mlstCheckedRows(const QTreeWidget *lvw);
