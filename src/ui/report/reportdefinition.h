#pragma once
// The design of a banded report: five sections (report header, page header,
// detail, page footer, report footer), each a height and its controls:
// labels, text boxes bound to a column of the rows (which may grow for text
// longer than their box), horizontal lines, the page number, the page count
// and the date and time of printing. Positions in twips from the section's
// top left; the page's left and top margins are added when it prints.
#include <QList>
#include <QString>
#include <Qt>

struct ReportControl
{
    enum class Kind { Label, TextBox, Line, PageNumber, PageCount, Date, Time };
    Kind kind = Kind::Label;
    QString name;
    QString caption;  // label: its text
    QString field;    // text box: the bound column
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
    Qt::Alignment align = Qt::AlignLeft;
    double points = 8.25;
    bool bold = false;
    bool underline = false;
    bool canGrow = false;  // text box: grows downwards for longer text
};

struct ReportSection
{
    QString name{};
    double height = 0;
    QList<ReportControl> controls{};

    ReportSection &add(const ReportControl &c)
    {
        controls.append(c);
        return *this;
    }
};

struct ReportDefinition
{
    double width = 9000;
    double marginLeft = 1440;
    double marginTop = 1440;
    double marginRight = 1440;
    double marginBottom = 1440;

    ReportSection reportHeader{QStringLiteral("ReportHeader")};
    ReportSection pageHeader{QStringLiteral("Section1")};
    ReportSection detail{QStringLiteral("Products_Detail")};
    ReportSection pageFooter{QStringLiteral("Section2")};
    ReportSection reportFooter{QStringLiteral("ReportFooter")};

    // The control of that name in any section (nullptr when none).
    ReportControl *control(const QString &strName);
    // Sets the caption of a label (the texts that RunMe fills in).
    bool setCaption(const QString &strName, const QString &strCaption);
};

// Controls, as the designs list them.
ReportControl mrptLabel(const QString &strName, const QString &strCaption, double dblLeft, double dblTop,
                        double dblWidth, double dblHeight = 240, Qt::Alignment align = Qt::AlignLeft,
                        double dblPoints = 8.25, bool blnBold = false, bool blnUnderline = false);
ReportControl mrptField(const QString &strName, const QString &strField, double dblLeft, double dblTop,
                        double dblWidth, double dblHeight = 225, Qt::Alignment align = Qt::AlignLeft,
                        double dblPoints = 8.25, bool blnBold = false, bool blnCanGrow = false);
ReportControl mrptLine(const QString &strName, double dblLeft, double dblTop, double dblWidth);
ReportControl mrptSpecial(ReportControl::Kind enmKind, const QString &strName, double dblLeft, double dblTop,
                          double dblWidth, double dblHeight = 240, Qt::Alignment align = Qt::AlignLeft);

// The page footer every list report has: "Pagina", the page number, "di"
// and the page count at the bottom right (section 1140 high).
ReportSection mrptStandardPageFooter();
// The report footer: a rule at 340, then "Data:" with the long date and
// "Ora:" with the time at dblTop (453 in most reports). The labels are
// right-aligned unless blnLabelsLeft; the date box starts at dblDateLeft.
ReportSection mrptStandardReportFooter(double dblHeight = 795, double dblTop = 453, bool blnLabelsLeft = false,
                                       double dblDateLeft = 603, double dblDateWidth = 3252);
