#include "ui/flexgrid.h"
#include "ui/flexgridpaint.h"

#include <QApplication>
#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace {

// Paints the cells. A plain cell (no focus frame, not being edited, one
// line of text, not wrapped) gets the style's background and its text laid out once (twice
// when it must be cut), at the place and with the cut the style gives it; the
// style's own item painting lays every text out three times (its size, its
// cut and its drawing), which made each repaint of a list cost as much as
// reading hundreds of its rows. Any other cell is painted by the style.
class FlexCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if ((option.state & (QStyle::State_HasFocus | QStyle::State_Selected | QStyle::State_Editing))
            || (option.features & QStyleOptionViewItem::WrapText)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (text.contains(u'\n') || text.contains(QChar::LineSeparator)) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();

        QStyleOptionViewItem opt(option);
        opt.features = QStyleOptionViewItem::None;
        if (const QVariant back = index.data(Qt::BackgroundRole); back.isValid())
            opt.backgroundBrush = qvariant_cast<QBrush>(back);
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, p, widget);
        if (text.isEmpty())
            return;

        QPalette::ColorGroup cg = (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(option.state & QStyle::State_Active))
            cg = QPalette::Inactive;
        const QVariant fore = index.data(Qt::ForegroundRole);
        const QColor clr = fore.isValid() ? qvariant_cast<QBrush>(fore).color() : option.palette.color(cg, QPalette::Text);
        const QVariant fontValue = index.data(Qt::FontRole);
        const QFont font = fontValue.isValid() ? qvariant_cast<QFont>(fontValue).resolve(option.font) : option.font;
        const QFontMetrics fm = fontValue.isValid() ? QFontMetrics(font, widget) : option.fontMetrics;

        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
        const QRect rect = option.rect.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment align = qvariant_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole));
        // The same text in the same place is laid out once: a load repaints
        // the page with the grid disabled, then enabled, and scrolling back
        // shows the same cells again.
        if (option.font != m_font) {
            m_layouts.clear();
            m_font = option.font;
        }
        const LaidKey key{text, rect.width(), int(align), int(option.direction),
                          fontValue.isValid() ? font.key() : QString()};
        Laid *laid = m_layouts.object(key);
        if (!laid) {
            laid = new Laid;
            QTextOption textOption;
            textOption.setWrapMode(QTextOption::ManualWrap);
            textOption.setTextDirection(option.direction);
            textOption.setAlignment(QStyle::visualAlignment(option.direction, align));
            // Laid out as the style lays out an item's line.
            laid->layout.setText(text);
            laid->layout.setFont(font);
            laid->layout.setTextOption(textOption);
            laid->height = layOut(laid->layout, rect.width());
            if (laid->layout.lineCount() > 0 && laid->layout.lineAt(0).naturalTextWidth() > rect.width()) {
                laid->layout.setText(fm.elidedText(text, option.textElideMode, rect.width()));
                laid->height = layOut(laid->layout, rect.width());
            }
            laid->runs = laid->layout.glyphRuns();
            for (const QGlyphRun &run : std::as_const(laid->runs))
                laid->bounds |= run.boundingRect();
            m_layouts.insert(key, laid);
        }
        const QRect placed = QStyle::alignedRect(option.direction, align & Qt::AlignVertical_Mask,
                                                 QSizeF(rect.width(), laid->height).toSize(), rect);
        // Cut to the cell only when the text reaches out of it: setting the
        // painter's clip for every cell cost more than drawing its glyphs.
        const QPointF at(rect.x(), placed.y());
        const bool blnClip = !option.rect.contains(laid->bounds.translated(at).toAlignedRect());
        if (blnClip) {
            p->save();
            p->setClipRect(option.rect);
        }
        const QPen pen = p->pen();
        p->setPen(clr);
        // The glyphs where the layout placed them, without laying the line
        // out again for its drawing.
        for (const QGlyphRun &run : std::as_const(laid->runs))
            p->drawGlyphRun(at, run);
        p->setPen(pen);
        if (blnClip)
            p->restore();
    }

private:
    struct Laid
    {
        QTextLayout layout;
        qreal height = 0;
        QList<QGlyphRun> runs;
        QRectF bounds;   // of the glyphs, from the layout's origin
    };
    // A text laid out for its place: the text shared, not copied.
    struct LaidKey
    {
        QString text;
        int width, align, direction;
        QString font;   // empty: the view's font
        bool operator==(const LaidKey &) const = default;
        friend size_t qHash(const LaidKey &k, size_t seed = 0)
        {
            return qHashMulti(seed, k.text, k.width, k.align, k.direction, k.font);
        }
    };
    // Some pages of cells.
    mutable QCache<LaidKey, Laid> m_layouts{4000};
    mutable QFont m_font;

    static qreal layOut(QTextLayout &layout, int intWidth)
    {
        qreal height = 0;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(intWidth);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
        return height;
    }
};

// The grid's scroll bars keep the pictures of their last few looks (the
// bar enabled and disabled, over the lengths of the last lists): a load
// disables the grid, changes the length and enables it again, and the
// style's drawing of a bar cost more than the cells of a whole page. A bar
// under the mouse or being dragged is drawn by the style each time.
class FlexScrollBar : public QScrollBar
{
public:
    FlexScrollBar(Qt::Orientation o, QWidget *parent) : QScrollBar(o, parent) {}

protected:
    void paintEvent(QPaintEvent *e) override
    {
        if (isSliderDown() || underMouse() || style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
            QScrollBar::paintEvent(e);
            return;
        }
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        opt.subControls = QStyle::SC_All;
        opt.activeSubControls = QStyle::SC_None;
        const qreal dpr = devicePixelRatioF();
        const Look look{opt.rect.size(), int(opt.state), opt.minimum, opt.maximum, opt.sliderPosition,
                        opt.sliderValue, opt.pageStep, opt.upsideDown, int(opt.direction),
                        opt.palette.cacheKey(), style(), dpr};
        auto it = std::find_if(m_looks.begin(), m_looks.end(), [&](const auto &l) { return l.first == look; });
        if (it == m_looks.end()) {
            QPixmap pm((QSizeF(opt.rect.size()) * dpr).toSize());
            pm.setDevicePixelRatio(dpr);
            pm.fill(Qt::transparent);
            QPainter pp(&pm);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &opt, &pp, this);
            pp.end();
            if (m_looks.size() >= kLooks)
                m_looks.pop_back();
            m_looks.insert(m_looks.begin(), {look, pm});
            it = m_looks.begin();
        }
        QPainter p(this);
        p.drawPixmap(0, 0, it->second);
    }

private:
    struct Look
    {
        QSize size;
        int state, minimum, maximum, position, value, pageStep;
        bool upsideDown;
        int direction;
        qint64 palette;
        const QStyle *style;
        qreal dpr;
        bool operator==(const Look &) const = default;
    };
    static constexpr size_t kLooks = 6;
    std::vector<std::pair<Look, QPixmap>> m_looks;
};

} // namespace

QStyledItemDelegate *mNewFlexCellDelegate(QObject *parent) { return new FlexCellDelegate(parent); }

QScrollBar *mNewFlexScrollBar(Qt::Orientation o, QWidget *parent) { return new FlexScrollBar(o, parent); }

QHeaderView *mNewFlexHeader(QWidget *parent) { return new QHeaderView(Qt::Horizontal, parent); }

void FlexGrid::paintEvent(QPaintEvent *e) { QTableView::paintEvent(e); }
