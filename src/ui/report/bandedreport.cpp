#include "ui/report/bandedreport.h"

#include "ui/print/printkit.h"

#include <QLocale>

#include <algorithm>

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
    SectionLayout lay;
    double maxGrowth = 0;
    for (int j = 0; j < n; ++j) {
        const ReportControl &c = sec.controls.at(j);
        double shift = 0;
        for (int i = 0; i < n; ++i) {
            const ReportControl &g = sec.controls.at(i);
            if (i != j && growth.at(i) > 0 && g.top + g.height <= c.top + kEps)
                shift = std::max(shift, growth.at(i));
        }
        lay.tops << c.top + shift;
        lay.heights << c.height + growth.at(j);
        maxGrowth = std::max(maxGrowth, shift + growth.at(j));
    }
    lay.height = sec.height + maxGrowth;
    return lay;
}

struct Placement
{
    int page = 1;
    const ReportSection *section = nullptr;
    double y = 0;
    int row = -1;
    SectionLayout layout;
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

    const auto place = [&](const ReportSection &sec, int intRow, const SectionLayout &lay) {
        places.append(Placement{page, &sec, y, intRow, lay});
        y += lay.height;
    };
    const auto startPage = [&] {
        ++page;
        y = bodyTop;
        if (hasContent(def.pageHeader))
            place(def.pageHeader, -1, measure(def.pageHeader, nullptr, fields, -1));
    };
    // Places a block, on a new page when it would cross the page footer; a
    // block that does not fit an empty page either stays where it lands.
    const auto placeBlock = [&](const ReportSection &sec, int intRow) {
        const SectionLayout lay = measure(sec, &rows, fields, intRow);
        if (y + lay.height > footerTop + kEps)
            startPage();
        place(sec, intRow, lay);
    };

    if (hasContent(def.reportHeader))
        place(def.reportHeader, -1, measure(def.reportHeader, nullptr, fields, -1));
    if (hasContent(def.pageHeader))
        place(def.pageHeader, -1, measure(def.pageHeader, nullptr, fields, -1));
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
        for (int i = 0; i < controls.size(); ++i) {
            const ReportControl &c = controls.at(i);
            const double x = def.marginLeft + c.left;
            const double top = pl.y + pl.layout.tops.at(i);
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
                text = fieldText(&rows, fields, pl.row, c.field);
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
            kit.textBox(text, x, top, c.width, pl.layout.heights.at(i), true);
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
