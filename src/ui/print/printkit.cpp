/*
 * Records a document as pages of positioned items, measured in twips, and replays them through
 * QPainter. startDoc opens the first page, the drawing calls append to the last page, and endDoc
 * stamps the running title and footer on all pages. paragraph and endTable advance m_y and start
 * pages by themselves; the other drawing calls leave m_y alone. Text is wrapped and placed once,
 * when recorded, so the image and the printer get the same line breaks.
 */
#include "ui/print/printkit.h"

#include "ui/print/rowsplit.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

// The pointers lead into this page's items and hold only until that list changes.
QList<const PrintItem *> PrintPage::textItems(const QString &strText) const
{
    QList<const PrintItem *> found;
    for (const PrintItem &it : items)
        if (it.kind == PrintItem::Kind::Text && it.text == strText)
            found << &it;
    return found;
}

// Returns the first match in drawing order; an empty part matches the first text item.
const PrintItem *PrintPage::findText(const QString &strPart) const
{
    for (const PrintItem &it : items)
        if (it.kind == PrintItem::Kind::Text && it.text.contains(strPart))
            return &it;
    return nullptr;
}

QStringList PrintPage::texts() const
{
    QStringList out;
    for (const PrintItem &it : items)
        if (it.kind == PrintItem::Kind::Text)
            out << it.text;
    return out;
}

PrintKit::PrintKit() = default;

// Margins, fonts and the page handler survive; pages, cached pictures and the running texts do
// not.
void PrintKit::clear()
{
    m_pages.clear();
    m_pictures.clear();
    m_docOpen = false;
    m_fresh = false;
    m_runningTitle.clear();
    m_footer.clear();
    m_x = m_marginL;
    m_y = m_marginT;
}

// Does not move m_x and m_y: the next clear or new page takes the new margins up.
void PrintKit::setMargins(double dblLeft, double dblTop, double dblRight, double dblBottom)
{
    m_marginL = dblLeft;
    m_marginT = dblTop;
    m_marginR = dblRight;
    m_marginB = dblBottom;
}

// Read when endDoc stamps the running texts, so the last setting counts for all pages.
void PrintKit::setRunningFont(double dblPoints, bool blnBold)
{
    m_runningPoints = dblPoints;
    m_runningBold = blnBold;
}

void PrintKit::beginPage()
{
    m_pages.append(PrintPage());
    m_x = m_marginL;
    m_y = m_marginT;
    // The header draws through the same calls as the body. While m_inHandler is set, newPage does
    // nothing, so a header cannot start a page and call itself again.
    if (m_onNewPage && !m_inHandler) {
        m_inHandler = true;
        m_onNewPage();
        m_inHandler = false;
    }
    // Set after the handler: a page that holds only its header still counts as fresh. m_pageTop
    // keeps where the header left m_y, so with a top margin of 700 and a header ending at 2000 the
    // body starts at 2000.
    m_fresh = true;
    m_pageTop = m_y;
}

void PrintKit::startDoc()
{
    m_pages.clear();
    // Emptying the cache makes the new document read its picture files again.
    m_pictures.clear();
    m_docOpen = true;
    beginPage();
}

void PrintKit::newPage()
{
    if (!m_docOpen || m_inHandler)
        return;
    beginPage();
}

void PrintKit::endDoc()
{
    // A second call ends here, so the running texts are not stamped twice.
    if (!m_docOpen)
        return;
    m_docOpen = false;
    stampRunningTexts();
}

void PrintKit::stampRunningTexts()
{
    const double lh = mdblPrintLineHeight(m_runningPoints, m_runningBold);
    // Centres the line in the bottom margin: with a margin of 1200 and a line height of 200 it
    // starts 500 below the body. A line taller than the margin starts at the margin's upper edge.
    const double top = kA4Height - m_marginB + std::max(0.0, (m_marginB - lh) / 2);
    const QRectF band(m_marginL, top, kA4Width - m_marginL - m_marginR, lh);
    for (int i = 0; i < m_pages.size(); ++i) {
        if (!m_runningTitle.isEmpty())
            m_pages[i].items.append(makeText(m_runningTitle, band, m_runningPoints, m_runningBold, false,
                                             Qt::black, Qt::AlignLeft | Qt::AlignTop, false, 0));
        if (!m_footer.isEmpty()) {
            // Works on a copy so that the placeholder is still there for the next page: "Pagina %d
            // di 3" becomes "Pagina 2 di 3" when i is 1.
            QString s = m_footer;
            s.replace(QLatin1String("%d"), QString::number(i + 1));
            m_pages[i].items.append(makeText(s, band, m_runningPoints, m_runningBold, false, Qt::black,
                                             Qt::AlignRight | Qt::AlignTop, false, 0));
        }
    }
}

// Without a page the item is dropped. Items drawn by the page header leave m_fresh as it is, so
// they do not count as body content.
void PrintKit::addItem(PrintItem item)
{
    if (m_pages.isEmpty())
        return;
    m_pages.last().items.append(std::move(item));
    if (!m_inHandler)
        m_fresh = false;
}

// Wraps and aligns the text but adds nothing to a page. The caller's string stays in text, while
// runs holds one positioned baseline per non-empty line.
PrintItem PrintKit::makeText(const QString &strText, const QRectF &box, double dblPoints, bool blnBold,
                             bool blnUnderline, const QColor &color, Qt::Alignment align, bool blnWrap,
                             double dblPadding) const
{
    PrintItem it;
    it.kind = PrintItem::Kind::Text;
    it.text = strText;
    it.points = dblPoints;
    it.bold = blnBold;
    it.underline = blnUnderline;
    it.color = color.isValid() ? color : QColor(Qt::black);

    const double inner = box.width() - 2 * dblPadding;
    const QStringList lines = mlstPrintWrapText(strText, dblPoints, blnBold, inner, blnWrap);
    const double lh = mdblPrintLineHeight(dblPoints, blnBold);
    const double asc = mdblPrintAscent(dblPoints, blnBold);
    const double textH = lines.size() * lh;
    QRectF r = box;
    // A box without height grows to its text; paragraph reads that height back to advance m_y.
    if (r.height() <= 0)
        r.setHeight(textH);
    it.rect = r;

    // Text taller than its box sticks out at the top when aligned to the bottom: two lines of 200
    // in a box from 1000 to 1300 start at 900. Centred vertically they start at 950, sticking out
    // equally at both ends.
    double top = r.top();
    if (align & Qt::AlignBottom)
        top = r.bottom() - textH;
    else if (align & Qt::AlignVCenter)
        top = r.top() + (r.height() - textH) / 2;

    for (int i = 0; i < lines.size(); ++i) {
        const QString &s = lines.at(i);
        // An empty line gets no run but keeps its room, because the baseline is computed from the
        // index i.
        if (s.isEmpty())
            continue;
        const double w = mdblPrintTextWidth(s, dblPoints, blnBold);
        double x = r.left() + dblPadding;
        if (align & Qt::AlignRight)
            x = r.right() - dblPadding - w;
        else if (align & Qt::AlignHCenter)
            x = r.left() + (r.width() - w) / 2;
        it.runs.append(PrintTextRun{QPointF(x, top + i * lh + asc), s});
    }
    return it;
}

void PrintKit::textBox(const QString &strText, double dblLeft, double dblTop, double dblWidth, double dblHeight,
                       bool blnWordWrap)
{
    PrintItem it = makeText(strText, QRectF(dblLeft, dblTop, dblWidth, dblHeight), m_points, m_bold, m_underline,
                            m_textColor, m_align, blnWordWrap, 0);
    // A box given without height has grown to fit its text, so there is nothing to clip.
    it.clip = m_clipText && dblHeight > 0;
    if (it.clip && !it.runs.isEmpty()) {
        // Only the lines that lie inside the box stay (the first one at
        // least, cut by the clip when the box is lower than a line).
        const double lh = mdblPrintLineHeight(m_points, m_bold);
        const double asc = mdblPrintAscent(m_points, m_bold);
        QList<PrintTextRun> kept;
        for (const PrintTextRun &run : std::as_const(it.runs)) {
            // Baseline minus ascent gives the line's top. In a box from 0 to 500 with lines of
            // 200, the line from 400 to 600 is dropped. With bottom alignment it is the first
            // lines that go. The 1e-6 absorbs rounding.
            const double top = run.baseline.y() - asc;
            if (top >= it.rect.top() - 1e-6 && top + lh <= it.rect.bottom() + 1e-6)
                kept << run;
        }
        if (kept.isEmpty())
            kept << it.runs.first();
        // The text is cut along with the runs so that findText and texts report what is printed.
        // With all runs kept, the caller's string stays untouched.
        if (kept.size() < it.runs.size()) {
            QStringList shown;
            for (const PrintTextRun &run : std::as_const(kept))
                shown << run.text;
            it.text = shown.join(QLatin1Char('\n'));
            it.runs = kept;
        }
    }
    addItem(std::move(it));
}

void PrintKit::paragraph(const QString &strText)
{
    const double w = kA4Width - m_marginR - m_marginL;
    const Qt::Alignment align = (m_align & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    // The text is wrapped once as a whole; the loop then hands out slices of these lines page by
    // page.
    const QStringList lines = mlstPrintWrapText(strText, m_points, m_bold, w, true);
    const double lh = mdblPrintLineHeight(m_points, m_bold);
    const int n = int(lines.size());
    // Outside an open document and inside the page header no page can start.
    const bool mayBreak = m_docOpen && !m_inHandler;
    for (int i = 0; i < n;) {
        // Counts the lines that still fit above the bottom margin: from m_y 1000, with lines of
        // 200 and a body bottom of 1700, fit becomes 3, as a fourth line would end at 1800.
        int fit = 0;
        while (i + fit < n && m_y + (fit + 1) * lh <= bodyBottom() + 1e-6)
            ++fit;
        if (!mayBreak) {
            // With no page break possible, all lines go out in one piece, even past the bottom
            // margin.
            fit = n - i;
        } else if (fit == 0) {
            // Tries the same line again on a new page. That page is fresh, so a second failure
            // falls through to fit = 1 and the loop cannot run forever.
            if (!m_fresh && m_y > m_marginT) {
                newPage();
                continue;
            }
            fit = 1;  // not even one line fits an empty page: it goes there all the same
        }
        // Unbroken text is passed as the caller wrote it and wrapped again by makeText. A slice
        // already consists of wrapped lines, so it is joined with line breaks and not wrapped a
        // second time.
        const bool whole = i == 0 && fit == n;
        const QString text = whole ? strText : QStringList(lines.mid(i, fit)).join(QLatin1Char('\n'));
        PrintItem it = makeText(text, QRectF(m_marginL, m_y, w, 0), m_points, m_bold, m_underline, m_textColor,
                                align, whole, 0);
        // The height must be read before the item is moved away.
        m_y += it.rect.height();
        addItem(std::move(it));
        i += fit;
        if (i < n)
            newPage();
    }
}

void PrintKit::line(double x1, double y1, double x2, double y2)
{
    PrintItem it;
    it.kind = PrintItem::Kind::Line;
    it.line = QLineF(x1, y1, x2, y2);
    it.penWidth = m_penWidth;
    addItem(std::move(it));
}

void PrintKit::rect(double x1, double y1, double x2, double y2)
{
    PrintItem it;
    it.kind = PrintItem::Kind::Rect;
    // The corners may come in either order; normalized makes width and height positive.
    it.rect = QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized();
    it.fill = m_fill;
    it.penWidth = m_penWidth;
    addItem(std::move(it));
}

QSizeF PrintKit::pictureSize(const QImage &img)
{
    // Converts dots per metre to dots per inch, taking 96 when the image states none. A picture
    // 300 pixels wide at 300 dpi is one inch, 1440 twips.
    const double dpiX = img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() * 0.0254 : 96.0;
    return QSizeF(img.width() * kTwipsPerInch / dpiX, img.height() * kTwipsPerInch / dpiY);
}

double PrintKit::picture(const QImage &img, double dblX, double dblY)
{
    if (img.isNull())
        return 0;
    PrintItem it;
    it.kind = PrintItem::Kind::Picture;
    it.image = img;
    it.rect = QRectF(QPointF(dblX, dblY), pictureSize(img));
    // Taken before the move below, which gives the item away.
    const double w = it.rect.width();
    addItem(std::move(it));
    return w;
}

QImage PrintKit::loadPicture(const QString &strPath)
{
    QFile file(strPath);
    if (strPath.trimmed().isEmpty() || !file.open(QIODevice::ReadOnly))
        return QImage();
    const QByteArray data = file.readAll();
    file.close();
    // A file cut short still decodes, its missing part filled with grey:
    // the formats that mark their end are checked for it first.
    static const QByteArray pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (data.startsWith(pngSignature) && !data.contains(QByteArrayLiteral("IEND")))
        return QImage();
    if (data.startsWith(QByteArrayLiteral("\xFF\xD8"))) {
        // Trailing zero bytes are stepped over, so data ending in FF D9 00 00 still passes. Four
        // bytes are the least that can hold a start and an end marker, and the size test also
        // keeps both index accesses in range.
        qsizetype end = data.size();
        while (end > 0 && data.at(end - 1) == '\0')  // padding after the end marker
            --end;
        if (end < 4 || data.at(end - 2) != char(0xFF) || data.at(end - 1) != char(0xD9))
            return QImage();
    }
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader gets no file name, so the format is recognised from the content and not from the
    // extension.
    QImageReader reader(&buffer);
    return reader.read();
}

bool PrintKit::picture(const QString &strPath, double dblX, double dblY, double *pdblWidth)
{
    if (pdblWidth)
        *pdblWidth = 0;
    // A failed load is cached too, as a null image: a missing file is tried once per document, not
    // once per page.
    auto cached = m_pictures.constFind(strPath);
    if (cached == m_pictures.constEnd())
        cached = m_pictures.insert(strPath, loadPicture(strPath));
    if (cached->isNull())
        return false;
    const double w = picture(*cached, dblX, dblY);
    if (pdblWidth)
        *pdblWidth = w;
    return true;
}

// The table starts with the kit's current font size and weight. Nothing reaches a page until it is
// handed to endTable.
PrintTable PrintKit::newTable(int intRows, int intCols, PrintTable::Border enmBorder) const
{
    PrintTable t(intRows, intCols, m_points, m_bold);
    t.setBorder(enmBorder);
    return t;
}

// Lays the table out from m_y downwards and leaves m_y under its last row. A row that does not fit
// moves to the next page; one too tall for a whole page body is split by flowRow, provided its
// height was measured and not set. The kit's current alignment places the table between the
// margins.
void PrintKit::endTable(const PrintTable &tbl)
{
    constexpr double kEps = 1e-6;
    const double w = tbl.width();
    double x0 = m_marginL;
    if (m_align & Qt::AlignRight)
        x0 = kA4Width - m_marginR - w;
    else if (m_align & Qt::AlignHCenter)
        x0 = m_marginL + (kA4Width - m_marginR - m_marginL - w) / 2;

    const PrintTable::Border border = tbl.border();
    const int cols = tbl.cols();
    bool segOpen = false;
    const bool mayBreak = m_docOpen && !m_inHandler;

    auto hline = [&](double y) { line(x0, y, x0 + w, y); };
    // A segment is the part of the table standing on one page. Its closing line is drawn at the
    // current m_y.
    auto closeSegment = [&]() {
        if (segOpen && border == PrintTable::AllLines)
            hline(m_y);
        segOpen = false;
    };
    // The order matters: newPage moves m_y and makes another page the target, so the frame has to
    // be closed first.
    auto breakPage = [&]() {
        closeSegment();
        newPage();
    };
    // The frame line above a row (or above its part continued on a new page).
    auto openPart = [&](const PrintTable::Row &row, double top) {
        // The first row on a page gets a line above it whatever its topLine says, as the frame
        // starts anew there.
        if (!segOpen) {
            segOpen = true;
            if (border == PrintTable::AllLines)
                hline(top);
        } else if (border == PrintTable::AllLines && row.topLine) {
            hline(top);
        }
    };
    auto columnLines = [&](int r, double top, double bottom) {
        if (border == PrintTable::NoBorder)
            return;
        // The outer left and right lines belong to the full frame; other bordered tables get just
        // the lines between columns.
        if (border == PrintTable::AllLines)
            line(x0, top, x0, bottom);
        double bx = x0;
        for (int c = 1; c <= cols; ++c) {
            bx += tbl.columnWidth(c);
            if (!tbl.column(c).rightLine)
                continue;
            if (c == cols) {
                // No line is drawn where the next column is covered, since it would cut through
                // the text of a cell spanning both.
                if (border == PrintTable::AllLines)
                    line(bx, top, bx, bottom);
            } else if (!tbl.isCovered(r, c + 1)) {
                line(bx, top, bx, bottom);
            }
        }
    };
    // The cell's text (or the lines of it given) in its box of the row.
    auto cellText = [&](int r, int c, const QString &strText, const QRectF &inner, const QRectF &box,
                        Qt::Alignment align, bool blnWrap) {
        const PrintTable::Cell &cell = tbl.cell(r, c);
        PrintItem it = makeText(strText, inner, tbl.cellPoints(r, c), tbl.cellBold(r, c), false, cell.color, align,
                                blnWrap, PrintTable::kCellPadding);
        // The inner area has placed the text; the recorded rectangle is the whole cell.
        it.rect = box;
        addItem(std::move(it));
    };

    // A row taller than the room left flows over pages: each cell prints the
    // lines that fit above the bottom margin and goes on with the next ones
    // on the next page, so that every line prints once.
    auto flowRow = [&](int r) {
        const PrintTable::Row &row = tbl.row(r);
        PrintRowSplit split(tbl, r);
        for (;;) {
            // When nothing fits, the loop breaks the page once and tries again. On the fresh page
            // takeLineEach forces lines out, so the row always advances.
            if (!split.blnFits(bodyBottom() - m_y)) {
                if (!m_fresh && m_y > m_marginT) {
                    breakPage();
                    continue;
                }
                // Not one line fits an empty page.
                split.takeLineEach();
            }
            const double height = split.height();
            const double top = m_y;
            openPart(row, top);
            double cx = x0;
            for (int c = 1; c <= cols; ++c) {
                // A cell that has run out of lines prints nothing, but its column still counts and
                // its borders go on.
                if (const qsizetype n = split.lines(c); n > 0) {
                    const double width = tbl.cellWidth(r, c);
                    cellText(r, c, split.text(c), QRectF(cx, top + split.above(), width, n * split.lineHeight(c)),
                             QRectF(cx, top, width, height), split.align(c), split.isWhole(c));
                }
                // Steps by the single column even after a spanning cell, because the columns it
                // covers add their own widths in turn.
                cx += tbl.columnWidth(c);
            }
            columnLines(r, top, top + height);
            // Must precede breakPage, which draws the closing line at m_y.
            m_y = top + height;
            if (split.isLast())
                return;
            split.next();
            breakPage();
        }
    };

    // A table begun on a page that holds nothing but its header was put there
    // by the caller's own page loop (see isPageFresh): its first row stays
    // whole where it is.
    bool placedByCaller = m_fresh;
    for (int r = 1; r <= tbl.rows(); ++r) {
        const double h = tbl.rowHeight(r);
        // A skipped row does not use up placedByCaller, which stays for the first row that prints.
        if (h <= 0)
            continue;
        if (mayBreak && m_y + h > bodyBottom() + kEps && !placedByCaller) {
            // With the body running from 2000 to 15000, a measured row of 14000 exceeds the 13000
            // of a whole page and flows from where it stands. A row of 400 at 14800 moves to the
            // next page whole. A row whose height was set is never split, even when it runs past
            // the bottom.
            const bool measured = !tbl.isRowHeightSet(r);
            const bool flows = measured && h > bodyBottom() - m_pageTop + kEps;
            if (!flows && !m_fresh && m_y > m_marginT)
                breakPage();
            // Tested again after a possible break: the new page's header may be taller than the
            // last one's and leave less room.
            if (measured && m_y + h > bodyBottom() + kEps) {
                flowRow(r);
                continue;
            }
        }
        // The exemption covers one row; later ones break pages as usual.
        placedByCaller = false;
        const double top = m_y;
        const PrintTable::Row &row = tbl.row(r);
        openPart(row, top);

        // Texts.
        double cx = x0;
        for (int c = 1; c <= cols; ++c) {
            const double cw = tbl.columnWidth(c);
            if (!tbl.isCovered(r, c) && !tbl.cell(r, c).text.isEmpty()) {
                const double width = tbl.cellWidth(r, c);
                // The spacing above and below may exceed a small row, hence the floor at zero,
                // which makeText treats as a box that grows to its text.
                const QRectF inner(cx, top + row.above, width, std::max(0.0, h - row.above - row.below));
                cellText(r, c, tbl.cell(r, c).text, inner, QRectF(cx, top, width, h), tbl.cellAlign(r, c), true);
            }
            cx += cw;
        }
        columnLines(r, top, top + h);
        m_y = top + h;
    }
    // Does nothing when no row was printed, as no segment was opened.
    closeSegment();
}

// ---------------------------------------------------------------------------
// Replay

namespace {

QPen linePen(const QColor &color, double width)
{
    QPen pen(color.isValid() ? color : QColor(Qt::black));
    // A cosmetic pen stays one device pixel wide at any scale; a positive width is in twips and
    // scales with the page.
    if (width <= 0) {
        pen.setWidth(0);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width);
    }
    // Flat caps end lines exactly at their end points, so they do not stick out where table
    // borders meet.
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace

// Expects a painter scaled so that one unit is a twip. Pages count from 1, and a number out of
// range paints nothing.
void PrintKit::paintPage(QPainter &painter, int intPage) const
{
    if (intPage < 1 || intPage > m_pages.size())
        return;
    QHash<qint64, QFont> fonts;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const PrintItem &it : m_pages.at(intPage - 1).items) {
        switch (it.kind) {
        case PrintItem::Kind::Text: {
            // Packs size and style into one number so that each font is built once per call: 8.25
            // points bold gives 825 * 4 + 1 = 3301. The factor 4 leaves room for the two style
            // flags.
            const qint64 key = qint64(it.points * 100) * 4 + (it.bold ? 1 : 0) + (it.underline ? 2 : 0);
            auto f = fonts.find(key);
            if (f == fonts.end())
                f = fonts.insert(key, mfntPrint(it.points, it.bold, it.underline));
            painter.setFont(*f);
            painter.setPen(it.color);
            if (it.clip) {
                // The inner save and restore keep the clip from cutting the items that follow.
                painter.save();
                painter.setClipRect(it.rect);
            }
            for (const PrintTextRun &run : it.runs)
                painter.drawText(run.baseline, run.text);
            if (it.clip)
                painter.restore();
            break;
        }
        case PrintItem::Kind::Line:
            painter.setPen(linePen(it.color, it.penWidth));
            painter.drawLine(it.line);
            break;
        case PrintItem::Kind::Rect:
            painter.setPen(linePen(Qt::black, it.penWidth));
            painter.setBrush(it.fill.isValid() ? QBrush(it.fill) : QBrush(Qt::NoBrush));
            painter.drawRect(it.rect);
            painter.setBrush(Qt::NoBrush);
            break;
        case PrintItem::Kind::Picture:
            painter.drawImage(it.rect, it.image);
            break;
        }
    }
    painter.restore();
}

// The scale is pixels per twip: 1/15 gives 96 dpi. Sizes are rounded and kept to at least one
// pixel, and a page number out of range yields a blank white image.
QImage PrintKit::renderPage(int intPage, double dblScale) const
{
    const QSize size(std::max(1, int(kA4Width * dblScale + 0.5)), std::max(1, int(kA4Height * dblScale + 0.5)));
    QImage img(size, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.scale(dblScale, dblScale);
    paintPage(p, intPage);
    p.end();
    return img;
}

bool PrintKit::print(QPrinter &printer, const std::function<bool(int)> &onPage) const
{
    // Item coordinates already include the margins, so the origin must be the corner of the paper.
    // Size and orientation are forced to A4 portrait over the dialog's choice; its page range is
    // respected.
    printer.setFullPage(true);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    if (!m_docName.isEmpty())
        printer.setDocName(m_docName);
    const int n = pageCount();
    if (n == 0)
        return false;
    int from = 1, to = n;
    // The range is clamped to the document: of 5 pages, 3 to 9 prints 3 to 5, and 4 to 2 prints
    // page 4 alone. A missing end means the last page.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage(), 1, n);
        to = std::clamp(printer.toPage() > 0 ? printer.toPage() : n, from, n);
    }
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // Device dots per twip: at 600 dpi, 600 / 1440 or about 0.42.
    const double s = printer.resolution() / kTwipsPerInch;
    for (int i = from; i <= to; ++i) {
        // Asked before each page is begun; an answer of false aborts the job and leaves the
        // remaining pages out.
        if (onPage && !onPage(i)) {
            printer.abort();
            break;
        }
        // begin has already opened the first sheet, so a new one is needed just from the second
        // page on.
        if (i > from)
            printer.newPage();
        p.save();
        p.scale(s, s);
        paintPage(p, i);
        p.restore();
    }
    return p.end();
}
