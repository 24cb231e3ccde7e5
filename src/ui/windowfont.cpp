/*
 * Puts one font on the whole application and works out how much room labels need in it. Measures
 * go into a static store keyed by text, which mintCaptionWidth reads and mFitCaption turns into
 * moves of the caption and its neighbour. The store has no lock and works on widgets, so it
 * belongs to the GUI thread.
 */
#include "ui/windowfont.h"

#include "ui/print/printtext.h"

#include <QApplication>
#include <QFont>
#include <QHash>
#include <QLabel>

void mSetWindowFont()
{
    // The cast gives null both with no application object and with a QCoreApplication alone;
    // neither has a widget font to set.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    QFont f(mstrPrintFontFamily());
    f.setPointSizeF(8.0);
    QApplication::setFont(f);
}

namespace {

// What a label's measure hangs on besides its text.
struct LabelLook
{
    QFont font;
    int intDpi = 0;
    int intFrame = 0;
    QMargins margins;
    int intMargin = 0;
    int intIndent = 0;
    int intAlignment = 0;
    int intFormat = 0;
    bool blnWrap = false;
    bool blnBuddy = false;
    QSize minSize;

    // Whatever alters a label's measure must be read here and compared in operator==, or labels
    // that differ in it would share one size.
    explicit LabelLook(const QLabel *l)
        : font(l->font()), intDpi(l->logicalDpiX()), intFrame(l->frameWidth()), margins(l->contentsMargins()),
          intMargin(l->margin()), intIndent(l->indent()), intAlignment(int(l->alignment())),
          intFormat(int(l->textFormat())), blnWrap(l->wordWrap()), blnBuddy(l->buddy() != nullptr),
          minSize(l->minimumSize())
    {
    }
    bool operator==(const LabelLook &o) const
    {
        return intDpi == o.intDpi && intFrame == o.intFrame && margins == o.margins && intMargin == o.intMargin
               && intIndent == o.intIndent && intAlignment == o.intAlignment && intFormat == o.intFormat
               && blnWrap == o.blnWrap && blnBuddy == o.blnBuddy && minSize == o.minSize && font == o.font;
    }
};

} // namespace

LabelSizes mLabelSizes(const QLabel *label)
{
    // Polished first, as the label's own measure does, so that the font is
    // the one it is drawn in.
    label->ensurePolished();
    // The key is the text, which cannot tell two pictures apart.
    if (!label->pixmap().isNull())
        return {label->QLabel::sizeHint(), label->QLabel::minimumSizeHint()};
    // By text, then a look among the few each text is shown in.
    static QHash<QString, QList<QPair<LabelLook, LabelSizes>>> s_sizes;
    const LabelLook look(label);
    QList<QPair<LabelLook, LabelSizes>> &looks = s_sizes[label->text()];
    for (const auto &known : std::as_const(looks))
        if (known.first == look)
            return known.second;
    const LabelSizes sizes{label->QLabel::sizeHint(), label->QLabel::minimumSizeHint()};
    looks.append({look, sizes});
    return sizes;
}

int mintCaptionWidth(const QLabel *caption) { return mLabelSizes(caption).sizeHint.width(); }

void mFitCaption(QLabel *caption, QWidget *box, bool blnShrinkBox)
{
    if (!caption)
        return;
    const int need = mintCaptionWidth(caption);
    if (need > caption->width())
        caption->resize(need, caption->height());
    // A box counts as on the caption's line only if they overlap by more than one pixel row.
    if (!box || box->y() >= caption->geometry().bottom() || box->geometry().bottom() <= caption->y())
        return;
    // right() is x + width - 1, so three pixels stay free: a caption at 10, 100 wide, ends at 109;
    // a box at 105 moves by 8 to 113, and with blnShrinkBox a width of 60 becomes 52.
    const int over = caption->geometry().right() + 4 - box->x();
    if (over <= 0)
        return;
    box->setGeometry(box->x() + over, box->y(), blnShrinkBox ? qMax(0, box->width() - over) : box->width(),
                     box->height());
}
