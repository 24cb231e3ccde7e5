#pragma once
// The grid's painting (its cells and its scroll bars), apart from its
// storage and its keys: the pieces the grid is built with.
#include <Qt>

class QHeaderView;
class QObject;
class QScrollBar;
class QStyledItemDelegate;
class QWidget;

// The delegate that paints a cell the view asks it for.
QStyledItemDelegate *mNewFlexCellDelegate(QObject *parent);
// A scroll bar that keeps the pictures of its last looks.
QScrollBar *mNewFlexScrollBar(Qt::Orientation o, QWidget *parent);
// The header paints its headings from pictures kept for the program.
void mKeepHeaderLooks(QHeaderView *header);
