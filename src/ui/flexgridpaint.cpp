#include "ui/flexgrid.h"
#include "ui/flexgridpaint.h"

#include <QApplication>
#include <QCache>
#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <algorithm>
#include <optional>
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

        const QVariant fore = index.data(Qt::ForegroundRole);
        const QColor clr = fore.isValid() ? qvariant_cast<QBrush>(fore).color()
                                          : option.palette.color(textGroup(option.state), QPalette::Text);
        const QVariant fontValue = index.data(Qt::FontRole);
        const Qt::Alignment align = qvariant_cast<Qt::Alignment>(index.data(Qt::TextAlignmentRole));
        paintText(p, option, text, align, clr, fontValue, margin(widget));
    }

    // The colour group of a cell's text in a view of that state.
    static QPalette::ColorGroup textGroup(QStyle::State state)
    {
        QPalette::ColorGroup cg = (state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
        if (cg == QPalette::Normal && !(state & QStyle::State_Active))
            cg = QPalette::Inactive;
        return cg;
    }

    // The room the style leaves between a cell's edge and its text.
    static int margin(const QWidget *widget)
    {
        const QStyle *style = widget ? widget->style() : QApplication::style();
        return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    }

    // One line of text in the cell option.rect, cut when it does not fit, as
    // the style places an item's text; fontValue is the cell's own font (an
    // invalid value: the view's).
    void paintText(QPainter *p, const QStyleOptionViewItem &option, const QString &text, Qt::Alignment align,
                   const QColor &clr, const QVariant &fontValue, int intMargin) const
    {
        const QRect rect = option.rect.adjusted(intMargin, 0, -intMargin, 0);
        // The same text in the same place is laid out once: a load repaints
        // the page with the grid disabled, then enabled, and scrolling back
        // shows the same cells again.
        if (option.font != m_font) {
            m_layouts.clear();
            m_font = option.font;
        }
        // A cell of the view's font (nearly all) makes no font of its own.
        std::optional<QFont> ownFont;
        if (fontValue.isValid())
            ownFont = qvariant_cast<QFont>(fontValue).resolve(option.font);
        const LaidKey key{text, rect.width(), int(align), int(option.direction),
                          ownFont ? ownFont->key() : QString()};
        Laid *laid = m_layouts.object(key);
        if (!laid) {
            const QFont &font = ownFont ? *ownFont : option.font;
            const QFontMetrics fm = ownFont ? QFontMetrics(font, option.widget) : option.fontMetrics;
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
        // The pen is left in the text's colour: the next cell of the same
        // colour sets none (the view's painting and the style set their own
        // pens before they draw).
        if (p->pen().color() != clr || p->pen().style() != Qt::SolidLine)
            p->setPen(clr);
        // The glyphs where the layout placed them, without laying the line
        // out again for its drawing.
        for (const QGlyphRun &run : std::as_const(laid->runs))
            p->drawGlyphRun(at, run);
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

namespace {

// The heading row's pictures, for every grid of the program: a load disables
// the grid and enables it again, and the style's drawing of the headings
// (their gradients, frames and texts) cost as much each time as a third of
// the page's cells, for the same few looks. The header paints a look it has
// not kept as it always does, section by section, into the picture it then
// keeps. A header whose sections react to the mouse, or a part of a header,
// is painted each time.
class FlexHeaderLooks : public QObject
{
public:
    explicit FlexHeaderLooks(QHeaderView *header)
        : QObject(header), m_header(header), m_viewport(header->viewport())
    {
        setObjectName(QStringLiteral("flexHeaderLooks"));
        m_viewport->installEventFilter(this);
    }

protected:
    // The header is asked about nothing but a paint of its viewport: the
    // events of a closing window reach the viewport while the header around
    // it is being destroyed.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || o != m_viewport)
            return false;
        QWidget *vp = m_header->viewport();
        if (m_header->sectionsClickable() || m_header->highlightSections() || m_header->isSortIndicatorShown()
            || m_header->orientation() != Qt::Horizontal || m_header->isRightToLeft() || m_header->count() == 0
            || !vp->autoFillBackground() || m_header->style()->inherits("QStyleSheetStyle"))
            return false;
        // A strip that scrolling uncovers is painted as it comes: each place
        // of a scroll would be a picture of its own.
        if (static_cast<QPaintEvent *>(e)->region() != QRegion(vp->rect()))
            return false;
        const QString key = look();
        QPixmap pm;
        if (!QPixmapCache::find(key, &pm)) {
            pm = draw();
            QPixmapCache::insert(key, pm);
        }
        QPainter p(vp);
        p.drawPixmap(0, 0, pm);
        return true;
    }

private:
    // Everything the headings' drawing hangs on.
    QString look() const
    {
        const QWidget *vp = m_header->viewport();
        QString key = QStringLiteral("flexHeader|%1x%2|%3|%4|%5|%6|%7|%8|%9")
                          .arg(vp->width())
                          .arg(vp->height())
                          .arg(vp->devicePixelRatioF())
                          .arg(int(vp->isEnabled()) * 4 + int(vp->isActiveWindow()) * 2 + int(m_header->underMouse()))
                          .arg(vp->palette().cacheKey())
                          .arg(vp->font().key())
                          .arg(quintptr(m_header->style()))
                          .arg(m_header->offset())
                          .arg(m_header->count());
        const QAbstractItemModel *model = m_header->model();
        for (int v = 0; v < m_header->count(); ++v) {
            const int logical = m_header->logicalIndex(v);
            if (m_header->isSectionHidden(logical))
                continue;
            key += QStringLiteral("|%1:%2:%3:%4:")
                       .arg(logical)
                       .arg(m_header->sectionViewportPosition(logical))
                       .arg(m_header->sectionSize(logical))
                       .arg(model ? model->headerData(logical, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0);
            if (model)
                key += model->headerData(logical, Qt::Horizontal, Qt::DisplayRole).toString();
        }
        return key;
    }

    // The headings as the header paints them over its background, the
    // sections the viewport shows and the room beyond the last one.
    QPixmap draw() const
    {
        QWidget *vp = m_header->viewport();
        const qreal dpr = vp->devicePixelRatioF();
        QPixmap pm((QSizeF(vp->size()) * dpr).toSize());
        pm.setDevicePixelRatio(dpr);
        QPainter p(&pm);
        p.fillRect(QRect(QPoint(), vp->size()), vp->palette().brush(vp->backgroundRole()));
        // As a painter opened on the viewport starts.
        p.setFont(vp->font());
        p.setPen(vp->palette().color(vp->foregroundRole()));
        p.setBackground(vp->palette().brush(vp->backgroundRole()));
        p.setLayoutDirection(vp->layoutDirection());
        const int height = vp->height();
        const int start = std::max(0, m_header->visualIndexAt(0));
        int end = m_header->visualIndexAt(vp->width() - 1);
        if (end == -1)
            end = m_header->count() - 1;
        QRect section;
        for (int v = start; v <= end; ++v) {
            const int logical = m_header->logicalIndex(v);
            if (m_header->isSectionHidden(logical))
                continue;
            section.setRect(m_header->sectionViewportPosition(logical), 0, m_header->sectionSize(logical), height);
            p.save();
            paintSectionOf(m_header, &p, section, logical);
            p.restore();
        }
        if (section.right() < vp->width() - 1) {
            QStyleOption opt;
            opt.initFrom(m_header);
            opt.state |= QStyle::State_Horizontal;
            opt.rect = QRect(section.right() + 1, 0, vp->width() - 1 - section.right(), height);
            m_header->style()->drawControl(QStyle::CE_HeaderEmptyArea, &opt, &p, m_header);
        }
        return pm;
    }

    // The header's own drawing of one section.
    struct SectionPainter : QHeaderView
    {
        using QHeaderView::paintSection;
    };
    static void paintSectionOf(const QHeaderView *h, QPainter *p, const QRect &rect, int logical)
    {
        using Paint = void (QHeaderView::*)(QPainter *, const QRect &, int) const;
        const Paint paint = &SectionPainter::paintSection;
        (h->*paint)(p, rect, logical);
    }

    QHeaderView *m_header;
    // The viewport whose paints are kept; compared with what an event reaches.
    QObject *m_viewport;
};

} // namespace

void mKeepHeaderLooks(QHeaderView *header)
{
    if (header && !header->findChild<QObject *>(QStringLiteral("flexHeaderLooks"), Qt::FindDirectChildrenOnly))
        new FlexHeaderLooks(header);
}

// The view's painting of the cells, as the view itself paints them (the
// rows and columns the region touches, each cell inside its grid lines, the
// lines after the cells), without the work the view does for every cell
// that a grid's cells never need: an option copied per cell, the style asked
// for a row panel it does not draw, a pen stroking each grid line pixel by
// pixel. A cell with the focus frame goes to the delegate as the view hands
// it over; a view set up in a way the grid never uses (spans, alternating
// rows, wrapped texts, right to left, another delegate, a dashed grid) is
// painted by the view.
void FlexGrid::paintEvent(QPaintEvent *e)
{
    auto *cells = dynamic_cast<FlexCellDelegate *>(itemDelegate());
    QHeaderView *across = horizontalHeader();
    QHeaderView *down = verticalHeader();
    QAbstractItemModel *m = model();
    if (!cells || isRightToLeft() || alternatingRowColors() || wordWrap() || !showGrid() || gridStyle() != Qt::SolidLine
        || rowSpan(0, 0) != 1 || columnSpan(0, 0) != 1 || across->count() == 0
        || down->count() == 0 || style()->inherits("QStyleSheetStyle")) {
        QTableView::paintEvent(e);
        return;
    }
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    if (style()->styleHint(QStyle::SH_Table_AlwaysDrawLeftTopGridLines, &option, this)) {
        QTableView::paintEvent(e);
        return;
    }
    const QColor clrGrid = QColor::fromRgba(QRgb(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    const int intMargin = FlexCellDelegate::margin(this);
    const QColor clrText = option.palette.color(FlexCellDelegate::textGroup(option.state), QPalette::Text);
    const QModelIndex current = currentIndex();
    const bool blnFocus = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    QPainter painter(viewport());

    const int xEnd = across->length() - across->offset() - 1;
    const int yEnd = down->length() - down->offset() - 1;
    // A cell that two rectangles of the region touch is painted once: its
    // text drawn twice would come out heavier.
    const int firstRow = std::max(down->visualIndexAt(0), 0);
    int lastRow = down->visualIndexAt(down->height());
    if (lastRow == -1)
        lastRow = m->rowCount() - 1;
    int firstCol = across->visualIndexAt(0);
    int lastCol = across->visualIndexAt(across->width());
    if (firstCol == -1)
        firstCol = 0;
    if (lastCol == -1)
        lastCol = across->count() - 1;
    const int shownCols = lastCol - firstCol + 1;
    std::vector<bool> drawn(size_t(std::max(0, (lastRow - firstRow + 1) * shownCols)));
    for (QRect dirty : e->region()) {
        dirty.setBottom(std::min(dirty.bottom(), yEnd));
        dirty.setRight(std::min(dirty.right(), xEnd));
        if (!dirty.isValid())
            continue;
        int left = across->visualIndexAt(dirty.left());
        int right = across->visualIndexAt(dirty.right());
        if (left == -1)
            left = 0;
        if (right == -1)
            right = across->count() - 1;
        int bottom = down->visualIndexAt(dirty.bottom());
        if (bottom == -1)
            bottom = down->count() - 1;
        const int top = down->visualIndexAt(dirty.top());
        if (top == -1 || top > bottom)
            continue;

        for (int v = top; v <= bottom; ++v) {
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row))
                continue;
            const int y = rowViewportPosition(row);
            const int h = QTableView::rowHeight(row) - 1;
            for (int hv = left; hv <= right; ++hv) {
                const qsizetype bit = qsizetype(v - firstRow) * shownCols + hv - firstCol;
                if (bit < 0 || bit >= qsizetype(drawn.size()) || drawn[size_t(bit)])
                    continue;
                drawn[size_t(bit)] = true;
                const int col = across->logicalIndex(hv);
                if (across->isSectionHidden(col))
                    continue;
                const QModelIndex index = m->index(row, col);
                option.rect = QRect(columnViewportPosition(col), y, columnWidth(col) - 1, h);
                const QVariant display = m->data(index, Qt::DisplayRole);
                const QString text = display.toString();
                if ((blnFocus && index == current) || text.contains(u'\n') || text.contains(QChar::LineSeparator)) {
                    // As the view hands a cell to its delegate.
                    QStyleOptionViewItem opt = option;
                    if (opt.state & QStyle::State_Enabled)
                        opt.palette.setCurrentColorGroup(QPalette::Normal);
                    if (blnFocus && index == current)
                        opt.state |= QStyle::State_HasFocus;
                    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &opt, &painter, this);
                    cells->paint(&painter, opt, index);
                    continue;
                }
                if (const QVariant back = m->data(index, Qt::BackgroundRole); back.isValid()) {
                    const QPointF origin = painter.brushOrigin();
                    painter.setBrushOrigin(option.rect.topLeft());
                    painter.fillRect(option.rect, qvariant_cast<QBrush>(back));
                    painter.setBrushOrigin(origin);
                }
                if (text.isEmpty())
                    continue;
                const QVariant fore = m->data(index, Qt::ForegroundRole);
                cells->paintText(&painter, option, text,
                                 qvariant_cast<Qt::Alignment>(m->data(index, Qt::TextAlignmentRole)),
                                 fore.isValid() ? qvariant_cast<QBrush>(fore).color() : clrText,
                                 m->data(index, Qt::FontRole), intMargin);
            }
        }

        // The lines, one pixel wide, below each row and right of each column.
        while (bottom > top && down->isSectionHidden(down->logicalIndex(bottom)))
            --bottom;
        for (int v = top; v <= bottom; ++v) {
            const int row = down->logicalIndex(v);
            if (down->isSectionHidden(row))
                continue;
            painter.fillRect(QRect(dirty.left(), rowViewportPosition(row) + QTableView::rowHeight(row) - 1, dirty.width(), 1),
                             clrGrid);
        }
        for (int hv = left; hv <= right; ++hv) {
            const int col = across->logicalIndex(hv);
            if (across->isSectionHidden(col))
                continue;
            painter.fillRect(QRect(columnViewportPosition(col) + columnWidth(col) - 1, dirty.top(), 1, dirty.height()),
                             clrGrid);
        }
    }
}
