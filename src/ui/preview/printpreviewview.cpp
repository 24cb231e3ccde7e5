/*
 * Lays out, scales and paints the pages of a PrintKit document, drawing them from a small cache of
 * rendered images. The zoom and the first page shown are the state: layoutPages turns them into
 * page rectangles, contentSize and updateScrollBars derive the scroll ranges from those, and
 * paintEvent shifts them by the scroll positions. A change of state therefore updates the scroll
 * bars and then repaints. documentChanged has to follow a rebuild of the document.
 */
#include "ui/preview/printpreviewview.h"

#include "ui/print/printkit.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kGap = 12;  // pixels around and between the pages on screen
constexpr int kMultiCols = 3;
constexpr int kMultiRows = 2;
constexpr int kCacheSize = 8;
}  // namespace

PrintPreviewView::PrintPreviewView(const PrintKit *kit, QWidget *parent) : QAbstractScrollArea(parent), m_kit(kit)
{
    setObjectName(QStringLiteral("vp"));
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
}

void PrintPreviewView::setPreviewPage(int intPage)
{
    // An empty document counts as one page, which keeps the clamp's bounds in order. With 3 pages,
    // a request for page 7 shows page 3.
    const int n = std::max(1, m_kit->pageCount());
    m_page = std::clamp(intPage, 1, n);
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

void PrintPreviewView::setZoomMode(ZoomMode enmMode)
{
    m_mode = enmMode;
    updateScrollBars();
    viewport()->update();
}

void PrintPreviewView::setZoomPercent(int intPercent)
{
    m_percent = std::clamp(intPercent, 10, 400);
    setZoomMode(ZoomPercent);
}

void PrintPreviewView::documentChanged()
{
    // The cache keys hold page and scale but nothing of the content, so old images would otherwise
    // be drawn for the new document. Zoom mode and percentage are kept.
    m_cache.clear();
    m_cacheOrder.clear();
    m_page = 1;
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    updateScrollBars();
    viewport()->update();
}

double PrintPreviewView::scale() const
{
    const double W = m_kit->pageWidth();
    const double H = m_kit->pageHeight();
    const double vw = std::max(50, viewport()->width());
    const double vh = std::max(50, viewport()->height());
    switch (m_mode) {
    case ZoomWholePage:
        return std::min((vw - 2 * kGap) / W, (vh - 2 * kGap) / H);
    case ZoomPageWidth:
        return (vw - 2 * kGap) / W;
    case ZoomTwoPages:
        return std::min((vw - 3 * kGap) / (2 * W), (vh - 2 * kGap) / H);
    case ZoomMultiplePages:
        return std::min((vw - (kMultiCols + 1) * kGap) / (kMultiCols * W),
                        (vh - (kMultiRows + 1) * kGap) / (kMultiRows * H));
    case ZoomPercent:
        break;
    }
    // At 90 percent and 96 dpi this is 0.9 * 96 / 1440 = 0.06 pixels per twip, so an A4 page of
    // about 11906 twips is some 714 pixels wide.
    return m_percent / 100.0 * logicalDpiX() / kTwipsPerInch;
}

QList<QPair<int, QRectF>> PrintPreviewView::layoutPages() const
{
    QList<QPair<int, QRectF>> out;
    const double s = std::max(0.001, scale());
    const double pw = m_kit->pageWidth() * s;
    const double ph = m_kit->pageHeight() * s;
    const int n = std::max(1, m_kit->pageCount());
    int cols = 1, rows = 1;
    if (m_mode == ZoomTwoPages)
        cols = 2;
    else if (m_mode == ZoomMultiplePages) {
        cols = kMultiCols;
        rows = kMultiRows;
    }
    const double totalW = cols * pw + (cols + 1) * kGap;
    const double totalH = rows * ph + (rows + 1) * kGap;
    const double offX = std::max(0.0, (viewport()->width() - totalW) / 2);
    const double offY = std::max(0.0, (viewport()->height() - totalH) / 2);
    int page = m_page;
    // Slots fill row by row from m_page and stop after the last page. Page 5 of 5 in two-page mode
    // gives one rectangle, still in the left slot because the centring counts both columns.
    for (int r = 0; r < rows && page <= n; ++r)
        for (int c = 0; c < cols && page <= n; ++c, ++page)
            out.append({page, QRectF(offX + kGap + c * (pw + kGap), offY + kGap + r * (ph + kGap), pw, ph)});
    return out;
}

QList<QPair<int, QRectF>> PrintPreviewView::visiblePages() const
{
    QList<QPair<int, QRectF>> out = layoutPages();
    for (auto &p : out)
        p.second.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    return out;
}

QSizeF PrintPreviewView::contentSize() const
{
    QRectF all;
    for (const auto &p : layoutPages())
        all = all.united(p.second);
    return QSizeF(all.right() + kGap, all.bottom() + kGap);
}

void PrintPreviewView::updateScrollBars()
{
    const QSizeF c = contentSize();
    horizontalScrollBar()->setRange(0, std::max(0, int(std::ceil(c.width())) - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, int(std::ceil(c.height())) - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    verticalScrollBar()->setSingleStep(40);
    horizontalScrollBar()->setSingleStep(40);
}

const QImage &PrintPreviewView::pageImage(int intPage, double dblScale)
{
    // The scale, rounded to millionths, sits above the low 20 bits that hold the page number, so
    // keys stay distinct for pages below 1048576.
    const qint64 key = (qint64(std::lround(dblScale * 1e6)) << 20) | intPage;
    auto it = m_cache.constFind(key);
    if (it != m_cache.constEnd())
        return *it;
    const double dpr = devicePixelRatioF();
    QImage img = m_kit->renderPage(intPage, dblScale * dpr);
    img.setDevicePixelRatio(dpr);
    m_cache.insert(key, img);
    m_cacheOrder.append(key);
    // The oldest insertion goes first, however recently it was drawn. The image just added is last
    // in the order, so the reference returned below survives this loop; a later call may
    // invalidate it.
    while (m_cacheOrder.size() > kCacheSize)
        m_cache.remove(m_cacheOrder.takeFirst());
    return m_cache[key];
}

void PrintPreviewView::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    const double s = scale();
    if (m_kit->pageCount() == 0)
        return;
    for (const auto &[page, rect] : visiblePages()) {
        if (!rect.intersects(QRectF(viewport()->rect())))
            continue;
        p.fillRect(rect.translated(3, 3), QColor(0, 0, 0, 80));
        p.drawImage(rect.topLeft(), pageImage(page, s));
        p.setPen(Qt::black);
        p.drawRect(rect);
    }
}

void PrintPreviewView::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

void PrintPreviewView::scrollContentsBy(int, int)
{
    // Page positions are read from the scroll bars at paint time, so a repaint is all that
    // scrolling needs.
    viewport()->update();
}
