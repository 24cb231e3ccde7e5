#include "ui/report/bandedreport.h"

#include "ui/print/printkit.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

constexpr double kEps = 1e-6;

// Where the controls of one printed section stand, and its height.
struct SectionLayout
{
    QList<double> tops;
    QList<double> heights;
    double height = 0;
};

QString fieldText(const DbRows *rows, const QStringList &fields, int intRow, const QString &strField)
{
    if (!rows || !rows->isArray() || intRow < 0 || intRow > rows->ubound())
        return QString();
    const int col = int(fields.indexOf(strField));
    if (col < 0 || col >= rows->colCount())
        return QString();
    return rows->text(col, intRow);
}

SectionLayout measure(const ReportSection &sec, const DbRows *rows, const QStringList &fields, int intRow)
{
    const int n = int(sec.controls.size());
    QList<double> growth(n, 0.0);
    for (int i = 0; i < n; ++i) {
        const ReportControl &c = sec.controls.at(i);
        if (c.kind != ReportControl::Kind::TextBox || !c.canGrow)
            continue;
        const QString text = fieldText(rows, fields, intRow, c.field);
        const int lines = int(mlstPrintWrapText(text, c.points, c.bold, c.width).size());
        growth[i] = std::max(0.0, lines * mdblPrintLineHeight(c.points, c.bold) - c.height);
    }
    // Each control moves down by what grew above it: a growing control that
    // ends above its top pushes it by that control's own move plus its
    // growth, so stacked growing controls add up and side-by-side ones do not.
    QList<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return sec.controls.at(a).top < sec.controls.at(b).top; });
    QList<double> shift(n, 0.0);
    for (int a = 0; a < n; ++a) {
        const ReportControl &c = sec.controls.at(order.at(a));
        double moved = 0;
        for (int b = 0; b < a; ++b) {
            const int i = order.at(b);
            const ReportControl &g = sec.controls.at(i);
            if (growth.at(i) > 0 && g.top + g.height <= c.top + kEps)
                moved = std::max(moved, shift.at(i) + growth.at(i));
        }
        shift[order.at(a)] = moved;
    }
    SectionLayout lay;
    double maxGrowth = 0;
    for (int j = 0; j < n; ++j) {
        const ReportControl &c = sec.controls.at(j);
        lay.tops << c.top + shift.at(j);
        lay.heights << c.height + growth.at(j);
        maxGrowth = std::max(maxGrowth, shift.at(j) + growth.at(j));
    }
    lay.height = sec.height + maxGrowth;
    return lay;
}

// The lines of a growing text box (nothing for any other control).
QStringList growingLines(const ReportControl &c, const DbRows *rows, const QStringList &fields, int intRow)
{
    if (c.kind != ReportControl::Kind::TextBox || !c.canGrow)
        return {};
    return mlstPrintWrapText(fieldText(rows, fields, intRow, c.field), c.points, c.bold, c.width);
}

// Where a block taller than the room left must be cut, in the block's own
// coordinates, at most dblLimit: above every control that would be split,
// except that a growing text box is cut between two of its lines, also when
// it began in an earlier slice (a text over three pages or more).
double cutPoint(const ReportSection &sec, const SectionLayout &lay, const DbRows *rows, const QStringList &fields,
                int intRow, double dblFrom, double dblLimit)
{
    double cut = dblLimit;
    for (bool moved = true; moved;) {
        moved = false;
        for (int i = 0; i < sec.controls.size(); ++i) {
            const ReportControl &c = sec.controls.at(i);
            const double top = lay.tops.at(i);
            const double bottom = top + lay.heights.at(i);
            const int lines = int(growingLines(c, rows, fields, intRow).size());
            if ((lines <= 1 && top < dblFrom - kEps) || top >= cut - kEps || bottom <= cut + kEps)
                continue;  // printed in an earlier slice, or not crossing the cut
            double at = top;
            if (lines > 1) {
                const double lh = mdblPrintLineHeight(c.points, c.bold);
                at = top + std::floor((cut - top + kEps) / lh) * lh;
            }
            if (at < cut - kEps) {
                cut = at;
                moved = true;
            }
        }
    }
    return cut;
}

// One section on a page; a block taller than a page prints in slices, each
// the part of the block from `from` to `to` (block coordinates) at y.
struct Placement
{
    int page = 1;
    const ReportSection *section = nullptr;
    double y = 0;
    int row = -1;
    SectionLayout layout;
    double from = 0;
    double to = std::numeric_limits<double>::infinity();
};

bool hasContent(const ReportSection &sec)
{
    return sec.height > 0 || !sec.controls.isEmpty();
}

}  // namespace

QString BandedReport::mstrLongDate(const QDate &dat)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(dat, QStringLiteral("dddd d MMMM yyyy"));
}

QString BandedReport::mstrLongTime(const QTime &tim)
{
    return tim.toString(QStringLiteral("HH:mm:ss"));
}

double BandedReport::detailHeight(const ReportDefinition &def, const DbRows &rows, const QStringList &fields,
                                  int intRow)
{
    return measure(def.detail, &rows, fields, intRow).height;
}

void BandedReport::layout(PrintKit &kit, const ReportDefinition &def, const DbRows &rows, const QStringList &fields,
                          const QDateTime &datNow)
{
    // First pass: where every section goes, and so the number of pages.
    const double bodyTop = def.marginTop;
    const double footerTop = kA4Height - def.marginBottom - def.pageFooter.height;
    QList<Placement> places;
    int page = 1;
    double y = bodyTop;
    bool pageHoldsBlocks = false;  // something below the headers of the page

    const auto place = [&](const ReportSection &sec, int intRow, const SectionLayout &lay) {
        places.append(Placement{page, &sec, y, intRow, lay});
        y += lay.height;
    };
    const SectionLayout headerLay = measure(def.pageHeader, nullptr, fields, -1);
    const auto startPage = [&] {
        ++page;
        y = bodyTop;
        pageHoldsBlocks = false;
        if (hasContent(def.pageHeader))
            place(def.pageHeader, -1, headerLay);
    };
    const double emptyRoom = footerTop - bodyTop - (hasContent(def.pageHeader) ? headerLay.height : 0);
    // Places a block, on a new page when it would cross the page footer. A
    // block taller than an empty page flows: what fits above the footer
    // prints, and the rest goes on below the page header of the next page,
    // its growing text boxes cut between two lines.
    const auto placeBlock = [&](const ReportSection &sec, int intRow) {
        const SectionLayout lay = measure(sec, &rows, fields, intRow);
        if (y + lay.height <= footerTop + kEps) {
            place(sec, intRow, lay);
            pageHoldsBlocks = true;
            return;
        }
        if (lay.height <= emptyRoom + kEps) {
            startPage();
            place(sec, intRow, lay);
            pageHoldsBlocks = true;
            return;
        }
        double from = 0;
        while (from < lay.height - kEps) {
            double to = lay.height;
            if (y + (to - from) > footerTop + kEps) {
                to = cutPoint(sec, lay, &rows, fields, intRow, from, from + footerTop - y);
                if (to <= from + kEps) {
                    if (pageHoldsBlocks) {  // nothing fits here: the next page
                        startPage();
                        continue;
                    }
                    to = from + std::max(footerTop - y, 1.0);  // nothing fits an empty page either
                }
            }
            const bool last = to >= lay.height - kEps;
            places.append(Placement{page, &sec, y, intRow, lay, from,
                                    last ? std::numeric_limits<double>::infinity() : to});
            y += to - from;
            pageHoldsBlocks = true;
            from = to;
            if (from < lay.height - kEps)
                startPage();
        }
    };

    if (hasContent(def.reportHeader))
        place(def.reportHeader, -1, measure(def.reportHeader, nullptr, fields, -1));
    if (hasContent(def.pageHeader))
        place(def.pageHeader, -1, headerLay);
    const int n = rows.isArray() ? rows.rowCount() : 0;
    for (int r = 0; r < n; ++r)
        placeBlock(def.detail, r);
    if (hasContent(def.reportFooter))
        placeBlock(def.reportFooter, -1);
    const int pages = page;

    // Second pass: draw.
    kit.clear();
    kit.setMargins(def.marginLeft, def.marginTop, def.marginRight, def.marginBottom);
    const double savedPoints = kit.fontSize();
    const bool savedBold = kit.bold();
    const Qt::Alignment savedAlign = kit.textAlign();

    const auto draw = [&](const Placement &pl, int intPage) {
        const QList<ReportControl> &controls = pl.section->controls;
        const bool sliced = pl.from > kEps || std::isfinite(pl.to);
        for (int i = 0; i < controls.size(); ++i) {
            const ReportControl &c = controls.at(i);
            const double x = def.marginLeft + c.left;
            const double blockTop = pl.layout.tops.at(i);
            double top = pl.y + blockTop - pl.from;
            double height = pl.layout.heights.at(i);
            QString sliceText;
            if (sliced) {
                // A growing text box shows the lines of this slice and any
                // other control prints in the slice where its top lies, so
                // that each prints once.
                const QStringList lines = growingLines(c, &rows, fields, pl.row);
                if (lines.size() > 1) {
                    const double lh = mdblPrintLineHeight(c.points, c.bold);
                    QStringList shown;
                    int first = -1;
                    for (int k = 0; k < lines.size(); ++k) {
                        const double lineTop = blockTop + k * lh;
                        if (lineTop >= pl.from - kEps && lineTop < pl.to - kEps) {
                            if (first < 0)
                                first = k;
                            shown << lines.at(k);
                        }
                    }
                    if (shown.isEmpty())
                        continue;
                    top = pl.y + blockTop + first * lh - pl.from;
                    height = shown.size() * lh;
                    sliceText = shown.join(QLatin1Char('\n'));
                    if (sliceText.isEmpty())
                        continue;
                } else if (blockTop < pl.from - kEps || blockTop >= pl.to - kEps) {
                    continue;
                }
            }
            if (c.kind == ReportControl::Kind::Line) {
                kit.setPenWidth(0);
                kit.line(x, top, x + c.width, top);
                continue;
            }
            QString text;
            switch (c.kind) {
            case ReportControl::Kind::Label:
                text = c.caption;
                break;
            case ReportControl::Kind::TextBox:
                text = sliceText.isEmpty() ? fieldText(&rows, fields, pl.row, c.field) : sliceText;
                break;
            case ReportControl::Kind::PageNumber:
                text = QString::number(intPage);
                break;
            case ReportControl::Kind::PageCount:
                text = QString::number(pages);
                break;
            case ReportControl::Kind::Date:
                text = mstrLongDate(datNow.date());
                break;
            case ReportControl::Kind::Time:
                text = mstrLongTime(datNow.time());
                break;
            case ReportControl::Kind::Line:
                break;
            }
            if (text.isEmpty())
                continue;
            kit.setFontSize(c.points);
            kit.setBold(c.bold);
            kit.setUnderline(c.underline);
            kit.setTextAlign((c.align & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
            kit.setClipText(!c.canGrow);
            kit.textBox(text, x, top, c.width, height, sliceText.isEmpty());
        }
    };

    kit.startDoc();
    int at = 0;
    const SectionLayout footerLay = measure(def.pageFooter, nullptr, fields, -1);
    for (int p = 1; p <= pages; ++p) {
        if (p > 1)
            kit.newPage();
        for (; at < places.size() && places.at(at).page == p; ++at)
            draw(places.at(at), p);
        if (hasContent(def.pageFooter))
            draw(Placement{p, &def.pageFooter, footerTop, -1, footerLay}, p);
    }
    kit.endDoc();

    kit.setUnderline(false);
    kit.setClipText(false);
    kit.setFontSize(savedPoints);
    kit.setBold(savedBold);
    kit.setTextAlign(savedAlign);
}
