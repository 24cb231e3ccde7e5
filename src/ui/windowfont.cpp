#include "ui/windowfont.h"

#include "ui/print/printtext.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLabel>

void mSetWindowFont()
{
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QFont f(mstrPrintFontFamily());
    f.setPointSizeF(8.0);
    QApplication::setFont(f);
}

int mintCaptionWidth(const QLabel *caption)
{
    const bool blnPlain = caption->textFormat() != Qt::RichText && !caption->wordWrap() && caption->frameWidth() == 0
                          && caption->margin() == 0 && caption->indent() <= 0
                          && caption->contentsMargins().isNull() && caption->pixmap().isNull()
                          && (caption->textFormat() == Qt::PlainText || !Qt::mightBeRichText(caption->text()));
    if (!blnPlain)
        return caption->sizeHint().width();
    static QHash<QString, int> s_widths;
    // The measure also hangs on the mnemonic ("&" hidden with a buddy), the
    // alignment and the caption's least width.
    const QString key = caption->font().key() + u'\n'
                        + QString::number(caption->logicalDpiX()) + u'\n'
                        + QString::number(int(caption->alignment())) + u'\n'
                        + QString::number(caption->minimumWidth()) + u'\n'
                        + (caption->buddy() ? u'b' : u'-') + caption->text();
    auto it = s_widths.constFind(key);
    if (it == s_widths.cend())
        it = s_widths.insert(key, caption->sizeHint().width());
    return *it;
}

void mFitCaption(QLabel *caption, QWidget *box, bool blnShrinkBox)
{
    if (!caption)
        return;
    const int need = mintCaptionWidth(caption);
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
