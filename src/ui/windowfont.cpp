#include "ui/windowfont.h"

#include "ui/print/printtext.h"

#include <QApplication>
#include <QFont>
#include <QLabel>

void mSetWindowFont()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QFont f(mstrPrintFontFamily());
    f.setPointSizeF(8.0);
    QApplication::setFont(f);
}

void mFitCaption(QLabel *caption, QWidget *box, bool blnShrinkBox)
{
    if (!caption)
        return;
    const int need = caption->sizeHint().width();
    if (need > caption->width())
        caption->resize(need, caption->height());
    if (!box || box->y() >= caption->geometry().bottom() || box->geometry().bottom() <= caption->y())
        return;
    const int over = caption->geometry().right() + 4 - box->x();
    if (over <= 0)
        return;
    box->setGeometry(box->x() + over, box->y(), blnShrinkBox ? qMax(0, box->width() - over) : box->width(),
                     box->height());
}
