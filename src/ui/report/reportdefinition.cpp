/*
 * Builds the controls and standard footers of a report design and finds controls in it by name.
 * Text boxes and the page, date and time controls start as a label from mrptLabel() and then get
 * their own kind, so what that function sets reaches them too; lines are filled in on their own.
 * The footers are returned by value, so a report can change its copy without touching another's.
 */
#include "ui/report/reportdefinition.h"

ReportControl *ReportDefinition::control(const QString &strName)
{
    // Sections are searched from the top of the report down, and the first match wins when a name
    // occurs twice. The pointer goes into the section's own list, so adding a control to that
    // section can leave it dangling.
    for (ReportSection *s : {&reportHeader, &pageHeader, &detail, &pageFooter, &reportFooter})
        for (ReportControl &c : s->controls)
            if (c.name == strName)
                return &c;
    return nullptr;
}

bool ReportDefinition::setCaption(const QString &strName, const QString &strCaption)
{
    ReportControl *c = control(strName);
    if (!c)
        return false;
    // The kind is not checked: any control found under the name takes the caption and counts as a
    // success.
    c->caption = strCaption;
    return true;
}

ReportControl mrptLabel(const QString &strName, const QString &strCaption, double dblLeft, double dblTop,
                        double dblWidth, double dblHeight, Qt::Alignment align, double dblPoints, bool blnBold,
                        bool blnUnderline)
{
    ReportControl c;
    c.kind = ReportControl::Kind::Label;
    c.name = strName;
    c.caption = strCaption;
    c.left = dblLeft;
    c.top = dblTop;
    c.width = dblWidth;
    c.height = dblHeight;
    c.align = align;
    c.points = dblPoints;
    c.bold = blnBold;
    c.underline = blnUnderline;
    return c;
}

ReportControl mrptField(const QString &strName, const QString &strField, double dblLeft, double dblTop,
                        double dblWidth, double dblHeight, Qt::Alignment align, double dblPoints, bool blnBold,
                        bool blnCanGrow)
{
    ReportControl c = mrptLabel(strName, QString(), dblLeft, dblTop, dblWidth, dblHeight, align, dblPoints, blnBold);
    c.kind = ReportControl::Kind::TextBox;
    c.field = strField;
    c.canGrow = blnCanGrow;
    return c;
}

ReportControl mrptLine(const QString &strName, double dblLeft, double dblTop, double dblWidth)
{
    ReportControl c;
    c.kind = ReportControl::Kind::Line;
    c.name = strName;
    c.left = dblLeft;
    c.top = dblTop;
    c.width = dblWidth;
    return c;
}

ReportControl mrptSpecial(ReportControl::Kind enmKind, const QString &strName, double dblLeft, double dblTop,
                          double dblWidth, double dblHeight, Qt::Alignment align)
{
    ReportControl c = mrptLabel(strName, QString(), dblLeft, dblTop, dblWidth, dblHeight, align);
    c.kind = enmKind;
    return c;
}

ReportSection mrptStandardPageFooter()
{
    // The four boxes share top 681 and run left to right without overlap: 6916 + 570 = 7486, then
    // 7547 to 8042, 8050 to 8260 and 8260 to 8845, inside the default report width of 9000.
    ReportSection s{QStringLiteral("Section2"), 1140, {}};
    s.add(mrptLabel(QStringLiteral("lblEtichettaPagina"), QStringLiteral("Pagina"), 6916, 681, 570, 240, Qt::AlignRight))
        .add(mrptSpecial(ReportControl::Kind::PageNumber, QStringLiteral("lblPaginaCorrente"), 7547, 681, 495, 240,
                         Qt::AlignHCenter))
        .add(mrptLabel(QStringLiteral("lblEtichettaDi"), QStringLiteral("di"), 8050, 681, 210, 240, Qt::AlignHCenter))
        .add(mrptSpecial(ReportControl::Kind::PageCount, QStringLiteral("lblPagineTotali"), 8260, 681, 585, 240,
                         Qt::AlignHCenter));
    return s;
}

ReportSection mrptStandardReportFooter(double dblHeight, double dblTop, bool blnLabelsLeft, double dblDateLeft,
                                       double dblDateWidth)
{
    const Qt::Alignment labels = blnLabelsLeft ? Qt::AlignLeft : Qt::AlignRight;
    ReportSection s{QStringLiteral("ReportFooter"), dblHeight, {}};
    // Only the date box can move sideways. "Ora:" stays at 4082, so dblDateLeft + dblDateWidth has
    // to stay below that; the defaults give 603 + 3252 = 3855.
    s.add(mrptLine(QStringLiteral("Line2"), 0, 340, 9000))
        .add(mrptLabel(QStringLiteral("lblEtichettaData"), QStringLiteral("Data:"), 113, dblTop, 450, 240, labels))
        .add(mrptSpecial(ReportControl::Kind::Date, QStringLiteral("lblData"), dblDateLeft, dblTop, dblDateWidth))
        .add(mrptLabel(QStringLiteral("lblEtichettaOra"), QStringLiteral("Ora:"), 4082, dblTop, 450, 240, labels))
        .add(mrptSpecial(ReportControl::Kind::Time, QStringLiteral("lblOra"), 4564, dblTop, 1440));
    return s;
}
