/*
 * A style sheet and an unlimited row count shape the popup.
 */
#include "ui/droplist.h"

#include <QComboBox>

#include <limits>

void mDropWholeList(QComboBox *box)
{
    box->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    box->setMaxVisibleItems(std::numeric_limits<int>::max());
}
