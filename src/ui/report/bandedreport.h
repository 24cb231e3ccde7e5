#pragma once
// The runtime of the banded reports: lays a report design out over the rows
// of its data member as pages of the print kit. The report header prints
// once at the top of the first page, the page header at the top of every
// page (below the report header on the first), one detail block per row
// (taller when a growing text box needs more lines; what lies below a
// growing box moves down by all that grew above it), the page footer at the
// bottom of every page with its page number and page count, and the report
// footer once after the last row. A block that would cross the page footer
// starts a new page; one taller than a whole page flows instead: what fits
// above the page footer prints, and the rest continues below the page header
// of the next page, its growing text boxes cut between two lines.
#include "core/variant.h"
#include "ui/report/reportdefinition.h"

#include <QDateTime>
#include <QStringList>

class PrintKit;

class BandedReport
{
public:
    // Lays out the report into kit (cleared first). fields names the columns
    // of rows in order; a text box whose field is not among them stays empty.
    static void layout(PrintKit &kit, const ReportDefinition &def, const DbRows &rows, const QStringList &fields,
                       const QDateTime &datNow = QDateTime::currentDateTime());

    // The height of the detail block of one row (its growing text boxes
    // measured).
    static double detailHeight(const ReportDefinition &def, const DbRows &rows, const QStringList &fields, int intRow);

    // Date and time as the report footers print them ("mercoledì 16 dicembre
    // 2026", "14:03:22").
    static QString mstrLongDate(const QDate &dat);
    static QString mstrLongTime(const QTime &tim);
};
