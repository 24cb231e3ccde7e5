#pragma once
// The check-box lists of the selection dialogs (the parties of a list
// print, the delivery notes of a deferred invoice): one checkable row per
// item, every row ticked or unticked at once, and the ticked rows read in
// the list's order (never in the order they were ticked).
#include <QList>
#include <QString>
#include <QStringList>

class DbTexts;
class QAbstractButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// A list view in report form (one row per item, whole rows selected, no
// tree lines) named strName, with its column headers and widths in twips.
// Filled while it has no current row, its first row becomes current and
// selected.
QTreeWidget *mNewReportList(QWidget *parent, const char *name, const QStringList &headers,
                            const QList<int> &widthsTwips);

// A new unticked, checkable row with its cells.
QTreeWidgetItem *mNewCheckRow(const QStringList &cells);
// One new unticked, checkable row per row of texts: its cells the columns
// from intFirstCol on, its key (the data of role Qt::UserRole in column 0)
// strKeyPrefix and the text of column intKeyCol. The rows share the texts
// and make a cell's QString only when it is asked for, so that a list of
// tens of thousands of rows is made, shown and dropped quickly.
QList<QTreeWidgetItem *> mlstNewCheckRows(DbTexts texts, int intFirstCol, int intKeyCol, const QString &strKeyPrefix);
// Every row ticked (blnChecked) or unticked.
void mCheckAllRows(QTreeWidget *lvw, bool blnChecked);
// The ticked rows, in the list's order.
QList<QTreeWidgetItem *> mlstCheckedRows(const QTreeWidget *lvw);

// The texts of a select-all button: its caption and tooltip while the next
// click ticks every row, and while it unticks them.
struct SelectAllTexts
{
    QString strSelect, strSelectTip;
    QString strDeselect, strDeselectTip;
};

// The select-all button's click, under the hourglass: nothing on an empty
// list; else every row ticked when strTag is empty, unticked when it is "1",
// and the button and strTag flipped. The toggle follows only its own clicks.
void mToggleAllRows(QTreeWidget *lvw, QAbstractButton *button, QString &strTag, const SelectAllTexts &texts);
