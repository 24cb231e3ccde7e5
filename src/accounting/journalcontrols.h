#pragma once
// The plain controls of the journal wizard's steps, made with their object
// names at their places (pixels within the step frame).
#include "ui/fieldcheck.h"
#include "ui/lineeditorcontrols.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace journalcontrols {

inline QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax = 0)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(x, y, w, 21);
    if (intMax > 0)
        b->setMaxLength(intMax);
    return b;
}

inline QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w = 130, const char *name = nullptr)
{
    auto *l = new QLabel(strText, parent);
    l->setGeometry(x, y, w, 21);
    if (name)
        l->setObjectName(QString::fromLatin1(name));
    return l;
}

using LineEditorControls::findButton;

} // namespace journalcontrols
