#include "ui/windowfont.h"

#include "ui/print/printtext.h"

#include <QApplication>
#include <QFont>

void mSetWindowFont()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QFont f(mstrPrintFontFamily());
    f.setPointSizeF(8.0);
    QApplication::setFont(f);
}
