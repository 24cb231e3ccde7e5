/*
 * Builds the report design of a product list from a ListLayout. Each field gives a bold label in
 * the report header and a text box in the detail block, both placed by the same index, so that
 * labels and values stand in the same order.
 */
#include "ui/report/listlayout.h"

#include <cmath>

namespace {

// The designs place the lines on 0.6 cm steps.
double centimetres(double dblCm)
{
    // Callers round the whole distance and not the step, so errors don't add up: detail tops 0 and
    // 1, at 0.2 and 0.8 cm, give 113 and 454.
    return std::round(dblCm * 1440.0 / 2.54);
}

}  // namespace

double mdblListLabelTop(int n)
{
    return centimetres(2.0 + 0.6 * n);
}

double mdblListDetailTop(int n)
{
    return centimetres(0.2 + 0.6 * n);
}

ReportDefinition mrptListLayout(const ListLayout &layout)
{
    ReportDefinition def;
    def.reportHeader = ReportSection{QStringLiteral("ReportHeader"), layout.dblHeaderHeight, {}};
    def.reportHeader
        .add(mrptLabel(QStringLiteral("lblTitolo"), layout.strTitle, layout.dblTitleLeft, 0, layout.dblTitleWidth,
                       layout.dblTitleHeight, Qt::AlignHCenter, 15.75, true, true))
        .add(mrptLabel(QStringLiteral("lblCodice"), QStringLiteral("Codice"), 0, mdblListLabelTop(0), 1020, 240,
                       Qt::AlignHCenter, 9.75, true));

    def.detail = ReportSection{QStringLiteral("Products_Detail"), layout.dblDetailHeight, {}};
    def.detail.add(mrptField(QStringLiteral("txtCodice"), layout.strCodeColumn, 0, mdblListDetailTop(0), 1020, 225,
                             Qt::AlignHCenter));

    for (int i = 0; i < layout.fields.size(); ++i) {
        const ListLayoutField &f = layout.fields.at(i);
        def.reportHeader.add(
            mrptLabel(f.strLabelName, f.strLabel, 1247, mdblListLabelTop(i), 2610, 240, Qt::AlignLeft, 9.75, true));
        const bool bold = i == 0 || layout.blnFurtherBold;
        def.detail.add(mrptField(f.strBoxName, f.strColumn, 1247, mdblListDetailTop(i), 7485, 225, Qt::AlignLeft, 8.25,
                                 bold, f.blnGrows));
    }
    // One step below the last label: with three fields at 3.8 cm, or 2154 twips.
    def.reportHeader.add(mrptLine(QStringLiteral("Line1"), 0, mdblListLabelTop(int(layout.fields.size())), 9000));

    // Without height or controls, BandedReport places nothing for it and keeps its room for the
    // detail blocks.
    def.pageHeader = ReportSection{QStringLiteral("Section1"), 0, {}};
    def.pageFooter = mrptStandardPageFooter();
    def.reportFooter = mrptStandardReportFooter();
    return def;
}
