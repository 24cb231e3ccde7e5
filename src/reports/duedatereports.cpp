/*
 * Lays out and runs the two printed due date lists from one table of captions, columns and
 * positions. The constructor picks the design and builds the report sections from it; RunMe stores
 * the filter in the members and starts the base class run on the report's one command. The data
 * phase reads those members, so they must be set first; it writes the filter into the header, runs
 * the statement and totals its rows. It finds the captions by control name, so a name changed in
 * the layout must change there too.
 */
#include "reports/duedatereports.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "reports/data/duedatecommands.h"

namespace {

// One printed line of a due date: its label in the report header and its
// box in the detail.
struct DueDateLine
{
    const char *label;
    const char *caption;
    double labelTop;
    const char *box;
    const char *field;
    double boxTop;
    double boxWidth;
    bool bold;
};

// What sets the two lists apart.
struct DueDateDesign
{
    const char *name;
    const char *title;
    double titleLeft, titleWidth;
    double headerHeight, detailHeight, ruleTop;
    QList<DueDateLine> lines;
};

// Both designs are function statics, built at the first call and kept until the program ends, so
// the reference the constructor holds stays valid.
const DueDateDesign &design(bool blnPurchases)
{
    static const DueDateDesign sales{
        "rptListScadenze", "Lista Scadenze Vendite", 2608, 3855, 2595, 1695, 2494,
        {{"lblCliFor", "Cliente", 1134, "txtCliente", "A_ScaCliFor", 113, 7485, true},
         {"lblDocumento", "Fattura", 1474, "txtFattura", "A_ScaDocumento", 454, 7470, false},
         {"lblImportoTot", "Importo Totale  €", 1814, "txtImportoTot", "A_ScaImportoTot", 794, 7484, false},
         {"lblPagata", "Pagata", 2154, "txtPagata", "A_ScaPagata", 1134, 7485, false}}};
    // The protocol line comes second and pushes the later ones down by 340 or 341: "Fattura" moves
    // from 1474 to 1815 in the header and from 454 to 794 in the detail. Both heights and the rule
    // grow with it, so a further line needs all three changed.
    static const DueDateDesign purchases{
        "rptListScadenzeAcquisti", "Lista Scadenze Acquisti", 2494, 4082, 2940, 2010, 2835,
        {{"lblCliFor", "Fornitore", 1134, "txtCliente", "A_ScaCliFor", 113, 7485, true},
         {"lblProtocollo", "Protocollo", 1474, "txtProtocollo", "A_ScaProtocollo", 454, 7470, false},
         {"lblDocumento", "Fattura", 1815, "txtFattura", "A_ScaDocumento", 794, 7470, false},
         {"lblImportoTot", "Importo Totale  €", 2155, "txtImportoTot", "A_ScaImportoTot", 1134, 7484, false},
         {"lblPagata", "Pagata", 2495, "txtPagata", "A_ScaPagata", 1474, 7485, false}}};
    return blnPurchases ? purchases : sales;
}

}  // namespace

DueDateListReport::DueDateListReport(bool blnPurchases) : m_blnPurchases(blnPurchases)
{
    const DueDateDesign &d = design(blnPurchases);
    setObjectName(QLatin1String(d.name));
    m_strTitle = QString::fromUtf8(d.title);
    m_strCommand = mstrDueDateCommand(blnPurchases);
    m_lstCommands = {m_strCommand};
    m_strDataMember = m_strCommand;

    ReportSection &header = m_report.reportHeader;
    header.height = d.headerHeight;
    header.add(mrptLabel(QStringLiteral("lblTitolo"), m_strTitle, d.titleLeft, 0, d.titleWidth, 378, Qt::AlignHCenter,
                         15.75, true, true))
        .add(mrptLabel(QStringLiteral("Label1"), QStringLiteral("Scadenze di:"), 113, 680, 1020))
        .add(mrptLabel(QStringLiteral("lblScadenze"), QString(), 1247, 680, 1590, 240, Qt::AlignLeft, 8.25, true))
        .add(mrptLabel(QStringLiteral("Label3"), QStringLiteral("Tipo:"), 3401, 680, 454))
        .add(mrptLabel(QStringLiteral("lblTipo"), QString(), 3969, 680, 1590, 240, Qt::AlignLeft, 8.25, true))
        .add(mrptLabel(QStringLiteral("lblDataScadenza"), QStringLiteral("Data"), 113, 1134, 907, 240, Qt::AlignLeft,
                       9.75, true));

    ReportSection &detail = m_report.detail;
    detail.height = d.detailHeight;
    detail.add(mrptField(QStringLiteral("txtDataScadenza"), QStringLiteral("A_ScaData"), 0, 113, 1020, 225,
                         Qt::AlignHCenter));
    for (const DueDateLine &l : d.lines) {
        // Captions go through fromUtf8 because of the euro sign; the control and column names are
        // plain ASCII.
        header.add(mrptLabel(QLatin1String(l.label), QString::fromUtf8(l.caption), 1247, l.labelTop, 2610, 240,
                             Qt::AlignLeft, 9.75, true));
        detail.add(mrptField(QLatin1String(l.box), QLatin1String(l.field), 1247, l.boxTop, l.boxWidth, 225,
                             Qt::AlignLeft, 8.25, l.bold));
    }
    header.add(mrptLine(QStringLiteral("Line1"), 0, d.ruleTop, 9000));

    // The total between two rules, then the date and time.
    ReportSection &footer = m_report.reportFooter;
    const ReportSection dateAndTime = mrptStandardReportFooter(1245, 907, true, 603, 3255);
    // Name and height are taken without the controls, so that the total's controls come first in
    // the section and the standard ones are appended after them.
    footer = ReportSection{dateAndTime.name, dateAndTime.height, {}};
    footer.add(mrptLine(QStringLiteral("Line3"), 0, 340, 9000))
        .add(mrptLabel(QStringLiteral("Label2"), QStringLiteral("Totale  €:"), 112, 454, 795))
        .add(mrptLabel(QStringLiteral("lblTotale"), QString(), 1020, 454, 1815, 240, Qt::AlignLeft, 8.25, true));
    footer.controls << dateAndTime.controls;
    // This constructor adds no Line2 of its own, so the lookup has to wait until the standard
    // controls are in. At 794 it closes the total, which prints at 454 under the rule at 340.
    m_report.control(QStringLiteral("Line2"))->top = 794;

    mRegisterDueDateCommands();
}

void DueDateListReport::RunMe(const QString &strScadenze, int intPeriodo, int intTipo)
{
    m_strScadenze = strScadenze;
    m_intPeriodo = intPeriodo;
    m_intTipo = intTipo;
    ReportDesigner::RunMe(m_strCommand);
}

bool DueDateListReport::mblnDataPhase(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    m_report.setCaption(QStringLiteral("lblScadenze"), m_strScadenze);
    m_report.setCaption(QStringLiteral("lblTipo"), mstrDueDateFilterCaption(m_intTipo));
    QVariantList params;
    const QString sql = mstrDueDateStatement(m_blnPurchases, gintFiscalYear, m_intPeriodo, m_intTipo, params);
    if (!mblnRunStatement(m_strCommand, sql, params))
        return false;
    // The rows are those the statement above has just left under this command, so the total cannot
    // be worked out earlier. After a failed statement the caption stays as it was.
    m_report.setCaption(QStringLiteral("lblTotale"), mstrDueDateTotal(deMERVO().rows(m_strCommand)));
    return true;
}
