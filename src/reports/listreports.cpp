/*
 * Builds and runs the printed lists of master data. The plain lists and the chart lists come from
 * two static tables, whose rows listLayout packs into a ListLayout for mrptListLayout to turn into
 * a report; customers and suppliers share a layout written out in their constructor. The party and
 * chart lists take their choice or order in RunMe, keep it in a member and build the statement
 * from it in the data phase, so it must be stored before the base class run starts.
 */
#include "reports/listreports.h"

#include "core/dataenv.h"
#include "reports/data/listcommands.h"

namespace {

// One further field of a list. The single name gives both the label and the box their control
// names, so it must be unique within its list.
struct FieldRow
{
    const char *name;    // "Descrizione": lblDescrizione and txtDescrizione
    const char *label;   // "Descrizione"
    const char *column;  // "A_CauDescrizione"
    // Set on the "Note" columns and on the bank's "Agenzia"; a row that leaves it out gets false.
    bool grows = false;
};

// One plain list: name, title, commands (by code, by the descriptive
// field), title box, section heights, code column and further fields.
struct PlainRow
{
    const char *name;
    const char *title;
    // These two keep this order wherever they are listed: by code first, by the descriptive field
    // last, the last being the report's default.
    const char *byCode;
    const char *byDescription;
    double titleLeft, titleWidth, titleHeight;
    // Written by hand to fit the fields: "rptListPagamenti" with one field has 1590 and 465,
    // "rptListListini" with two has 1920 and 810. A row that gains a field needs both raised.
    double headerHeight, detailHeight;
    const char *codeColumn;
    QList<FieldRow> fields;
};

const char *const kCap = "Cap   Comune   Provincia";

const QList<PlainRow> &plainRows()
{
    // The values are given by position, so they must follow the order of the struct. The order of
    // the rows is also the order in which mlstPlainListReports gives the names.
    static const QList<PlainRow> rows{
        {"rptListAgenti", "Lista Agenti", "ListAgenti_Order_Codice", "ListAgenti_Order_Nome", 3366, 2268, 378, 3630,
         2820, "A_CodAgente",
         {{"Nome", "Nome", "A_AgeNome"},
          {"Indirizzo", "Indirizzo", "A_AgeIndirizzo"},
          {"Cap_Comune_Provincia", kCap, "A_AgeCap_Comune_Provincia"},
          {"CodFisc_PIva", "Codice Fiscale - Partita Iva", "A_AgeCodFisc_PIva"},
          {"Tel_Fax", "Telefono - Fax", "A_AgeTel_Fax"},
          {"EMail", "EMail", "A_AgeEmail"},
          {"Note", "Note", "A_AgeNote", true}}},
        {"rptListArticoli", "Lista Articoli", "ListArticoli_Order_Codice", "ListArticoli_Order_Desc", 3366, 2268, 378,
         2280, 1185, "A_CodArticolo",
         {{"Descrizione", "Descrizione", "A_ArtDescrizione"},
          {"UnitaMisura", "Unità di misura", "A_UnitaMisura"},
          {"Iva", "IVA", "A_Iva"}}},
        {"rptListUnitaMisura", "Lista Unità di Misura", "ListUnitaMisura_Order_Codice", "ListUnitaMisura_Order_Desc",
         2725, 3551, 378, 1590, 465, "A_CodUnitaMisura", {{"Descrizione", "Descrizione", "A_UmDescrizione"}}},
        {"rptListListini", "Lista Listini", "ListListini_Order_Codice", "ListListini_Order_Desc", 2725, 3551, 378, 1920,
         810, "A_CodListino",
         {{"Descrizione", "Descrizione", "A_LisDescrizione"},
          {"DataCreazione", "Data creazione", "A_LisDataCrezione"}}},
        {"rptListCodiciIva", "Lista Codici IVA", "ListCodiciIva_Order_Codice", "ListCodiciIva_Order_Desc", 2725, 3551,
         378, 2265, 1155, "A_CodIva",
         {{"Descrizione", "Descrizione", "A_IvaDescrizione"},
          {"Percentuale", "Percentuale", "A_IvaPercentuale"},
          {"FuoriCampo", "Fuori campo iva", "A_IvaFuoriCampo"}}},
        {"rptListPagamenti", "Lista Pagamenti", "ListPagamenti_Order_Codice", "ListPagamenti_Order_Desc", 2725, 3551,
         378, 1590, 465, "A_CodPagamento", {{"Descrizione", "Descrizione", "A_PagDescrizione"}}},
        {"rptListBanche", "Lista Banche", "ListBanche_Order_Codice", "ListBanche_Order_Nome", 2268, 4530, 375, 3285,
         2160, "I_CodBanca",
         {{"Nome", "Nome", "A_BanDescrizione"},
          {"Agenzia", "Agenzia", "A_BanAgenzia", true},
          {"Indirizzo", "Indirizzo", "A_BanIndirizzo"},
          {"Cap_Comune_Provincia", kCap, "A_BanCap_Comune_Provincia"},
          {"Tel_Fax", "Telefono - Fax", "A_BanTel_Fax"},
          {"CCABICAB", "CC - ABI - CAB", "A_BanCCABICAB"}}},
        {"rptListVettori", "Lista Vettori", "ListVettori_Order_Codice", "ListVettori_Order_RagSoc", 3366, 2268, 378,
         3630, 2820, "A_CodVettore",
         {{"RagSoc", "Ragione Sociale", "A_VetRagioneSociale"},
          {"Indirizzo", "Indirizzo", "A_VetIndirizzo"},
          {"Cap_Comune_Provincia", kCap, "A_VetCap_Comune_Provincia"},
          {"CodFisc_PIva", "Codice Fiscale - Partita Iva", "A_VetCodFisc_PIva"},
          {"Tel_Fax", "Telefono - Fax", "A_VetTel_Fax"},
          {"EMail", "EMail", "A_VetEmail"},
          {"Note", "Note", "A_VetNote", true}}},
        {"rptListDestinazioni", "Lista Destinazioni", "ListDestinazioni_Order_Codice", "ListDestinazioni_Order_Dest",
         2948, 3175, 378, 2595, 1815, "A_CodDestinazione",
         {{"Destinazione", "Destinazione", "A_DestDescrizione"},
          {"Indirizzo", "Indirizzo", "A_DestIndirizzo"},
          {"Cap_Comune_Provincia", kCap, "A_DestCap_Comune_Provincia"},
          {"Note", "Note", "A_DestNote", true}}},
        {"rptListPorti", "Lista Porti", "ListPorti_Order_Codice", "ListPorti_Order_Desc", 2948, 3175, 378, 1920, 1155,
         "A_CodPorto",
         {{"Descrizione", "Descrizione", "A_PortoDescrizione"}, {"Note", "Note", "A_PortoNote", true}}},
        {"rptListAspettoBeni", "Lista Aspetto Beni", "ListAspettoBeni_Order_Codice", "ListAspettoBeni_Order_Desc",
         2725, 3551, 378, 1590, 465, "A_CodAspettoBene", {{"Descrizione", "Descrizione", "A_AbDescrizione"}}},
        {"rptListCausali", "Lista Causali", "ListCausali_Order_Codice", "ListCausali_Order_Desc", 2725, 3551, 378,
         1590, 465, "A_CodCausale", {{"Descrizione", "Descrizione", "A_CauDescrizione"}}},
        {"rptListSpedizioni", "Lista Spedizioni", "ListSpedizioni_Order_Codice", "ListSpedizioni_Order_Desc", 2725,
         3551, 378, 1590, 465, "A_CodSpedizione", {{"Descrizione", "Descrizione", "A_SpeDescrizione"}}},
    };
    return rows;
}

// One chart list: its command, title box, heights, code column, further
// fields and the legend of its page header (empty: none).
struct ChartRow
{
    const char *name;
    const char *title;
    const char *command;
    double titleLeft, titleWidth;
    double headerHeight, detailHeight, legendHeight;
    const char *codeColumn;
    QList<FieldRow> fields;
    QStringList legend;       // Label1, Label2
    // This default and the next suit a legend of one line. "rptListCausaliContabili" has two lines
    // and lowers the rule from 907 to 1134, which keeps it about 454 below the top of the last
    // line.
    double legendWidth = 8385;
    double legendRule = 907;  // Line3
};

const QList<ChartRow> &chartRows()
{
    static const QList<ChartRow> rows{
        {"rptListMastri", "Lista Mastri", "ListMastri", 2725, 3551, 1905, 795, 0, "A_CodMastro",
         {{"Descrizione", "Descrizione", "A_MastroDescrizione"}, {"Classe", "Classe", "A_ClasseDescrizione"}},
         {}},
        {"rptListGruppi", "Lista Gruppi", "ListGruppi", 2725, 3551, 2280, 1155, 1110, "A_CodGruppo",
         {{"Descrizione", "Descrizione", "A_GruppoDescrizione"},
          {"Mastro", "Mastro", "A_MastroDescrizione"},
          {"Tipo", "Tipo", "A_GruppoTipo"}},
         {QStringLiteral("C = CLIENTE   -   F = FORNITORE")}},
        {"rptListConti", "Lista Conti", "ListConti", 2725, 3551, 2595, 1470, 1125, "A_CodConto",
         {{"Descrizione", "Descrizione", "A_ContoDescrizione"},
          {"Gruppo", "Gruppo", "A_GruppoDescrizione"},
          {"Mastro", "Mastro", "A_MastroDescrizione"},
          {"Tipo", "Tipo", "A_ContoTipo"}},
         {QStringLiteral("N = NORMALE   -   B = BANCA   -   C = CASSA   -   I = IVA")}},
        {"rptListCausaliContabili", "Lista Causali Contabili", "ListCausaliContabili", 2494, 3969, 1905, 795, 1305,
         "A_CodCausale",
         {{"Descrizione", "Descrizione", "A_CauDescrizione"}, {"Movimento", "Movimento", "A_CauMovimento"}},
         {QStringLiteral("GE = GENERICO   -   VE = VENDITA   -   AC = ACQUISTO"),
          QStringLiteral("NC = NOTA DI CREDITO CLIENTE   -   NF = NOTA DI CREDITO FORNITORE")},
         7144, 1134},
    };
    return rows;
}

// {"Nome", "Nome", "A_AgeNome"} becomes the label lblNome and the box txtNome. The label text is
// read as UTF-8 for accents such as "Unità di misura"; names and columns are plain ASCII.
QList<ListLayoutField> layoutFields(const QList<FieldRow> &rows)
{
    QList<ListLayoutField> out;
    for (const FieldRow &f : rows)
        out << ListLayoutField{QStringLiteral("lbl") + QLatin1String(f.name), QString::fromUtf8(f.label),
                               QStringLiteral("txt") + QLatin1String(f.name), QLatin1String(f.column), f.grows};
    return out;
}

// An exact, case-sensitive search. The name must be one that mlstPlainListReports gives: the
// assertion stops on any other, and where assertions are compiled out the first row of the table
// is returned.
const PlainRow &plainRow(const QString &strName)
{
    for (const PlainRow &r : plainRows())
        if (strName == QLatin1String(r.name))
            return r;
    Q_ASSERT_X(false, "plainRow", "unknown list report");
    return plainRows().first();
}

// Works like plainRow, for the names mlstChartListReports gives.
const ChartRow &chartRow(const QString &strName)
{
    for (const ChartRow &r : chartRows())
        if (strName == QLatin1String(r.name))
            return r;
    Q_ASSERT_X(false, "chartRow", "unknown chart report");
    return chartRows().first();
}

// The common layout of a list from its row's values.
ListLayout listLayout(const QString &strTitle, double dblTitleLeft, double dblTitleWidth, double dblTitleHeight,
                      double dblHeaderHeight, double dblDetailHeight, const char *codeColumn,
                      const QList<FieldRow> &fields)
{
    // Members not set here keep the defaults of ListLayout; ChartListReport changes one more
    // before it uses the result.
    ListLayout layout;
    layout.strTitle = strTitle;
    layout.dblTitleLeft = dblTitleLeft;
    layout.dblTitleWidth = dblTitleWidth;
    layout.dblTitleHeight = dblTitleHeight;
    layout.dblHeaderHeight = dblHeaderHeight;
    layout.dblDetailHeight = dblDetailHeight;
    layout.strCodeColumn = QLatin1String(codeColumn);
    layout.fields = layoutFields(fields);
    return layout;
}

}  // namespace

// The names come in table order, and each is one that PlainListReport and mlstPlainListCommands
// accept.
QStringList mlstPlainListReports()
{
    QStringList names;
    for (const PlainRow &r : plainRows())
        names << QLatin1String(r.name);
    return names;
}

QStringList mlstChartListReports()
{
    QStringList names;
    for (const ChartRow &r : chartRows())
        names << QLatin1String(r.name);
    return names;
}

// By code first, then by the descriptive field, the same order m_lstCommands has in the report
// itself.
QStringList mlstPlainListCommands(const QString &strName)
{
    const PlainRow &r = plainRow(strName);
    return {QLatin1String(r.byCode), QLatin1String(r.byDescription)};
}

// ---- plain lists ---------------------------------------------------------------

PlainListReport::PlainListReport(const QString &strName)
{
    const PlainRow &r = plainRow(strName);
    setObjectName(strName);
    m_strTitle = QString::fromUtf8(r.title);
    m_lstCommands = {QLatin1String(r.byCode), QLatin1String(r.byDescription)};
    m_report = mrptListLayout(listLayout(m_strTitle, r.titleLeft, r.titleWidth, r.titleHeight, r.headerHeight,
                                         r.detailHeight, r.codeColumn, r.fields));
    // The descriptive order is the default: "rptListAgenti" starts out with ListAgenti_Order_Nome.
    m_strDataMember = m_lstCommands.last();
    mRegisterMasterListCommands();
}

// ---- customers and suppliers ------------------------------------------------

PartyListReport::PartyListReport(bool blnSuppliers) : m_blnSuppliers(blnSuppliers)
{
    // One word makes all the names: "Fornitori" gives rptListFornitori, "Lista Fornitori",
    // ListFornitori_Order_Codice and ListFornitori_Order_RagSoc.
    const QString subject = blnSuppliers ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    setObjectName(QStringLiteral("rptList") + subject);
    m_strTitle = QStringLiteral("Lista ") + subject;
    // The position has a meaning: 0 is by code and 1 by name, and both the registration below and
    // mblnDataPhase test for index 1.
    m_lstCommands = {QStringLiteral("List%1_Order_Codice").arg(subject),
                     QStringLiteral("List%1_Order_RagSoc").arg(subject)};
    m_strDataMember = m_lstCommands.last();
    const double width = blnSuppliers ? 8835 : 8844;

    ReportDefinition &def = m_report;
    def.reportHeader = ReportSection{QStringLiteral("ReportHeader"), 2280, {}};
    // The three labels and the rule take steps 0 to 3 of mdblListLabelTop, the detail boxes steps
    // 0 to 2 of mdblListDetailTop; a line added to one section needs its partner at the same step
    // in the other.
    def.reportHeader
        .add(mrptLabel(QStringLiteral("lblTitolo"), m_strTitle, blnSuppliers ? 3288 : 3515, 0,
                       blnSuppliers ? 2495 : 2070, 378, Qt::AlignHCenter, 15.75, true, true))
        .add(mrptLabel(QStringLiteral("lblRagSoc"), QStringLiteral("Ragione Sociale"), 0, mdblListLabelTop(0), width,
                       240, Qt::AlignLeft, 9.75, true))
        .add(mrptLabel(QStringLiteral("lblIndirizzo_Cap_Comune_Provincia"),
                       QStringLiteral("Indirizzo  -  Cap   Comune   Provincia"), 0, mdblListLabelTop(1), width, 240,
                       Qt::AlignLeft, 9.75, true))
        .add(mrptLabel(QStringLiteral("lblTel_EMail"), QStringLiteral("Telefono  -  EMail"), 0, mdblListLabelTop(2),
                       width, 240, Qt::AlignLeft, 9.75, true))
        .add(mrptLine(QStringLiteral("Line1"), 0, mdblListLabelTop(3), 9000));
    def.pageHeader = ReportSection{QStringLiteral("Section1"), 0, {}};
    def.detail = ReportSection{QStringLiteral("Products_Detail"), 1185, {}};
    // The columns begin with A_Cli for suppliers too, so the party statement has to give its
    // columns these names for both types.
    def.detail
        .add(mrptField(QStringLiteral("txtRagSoc"), QStringLiteral("A_CliRagioneSociale"), 0, mdblListDetailTop(0),
                       width, 225, Qt::AlignLeft, 8.25, true))
        .add(mrptField(QStringLiteral("txtIndirizzo_Cap_Comune_Provincia"),
                       QStringLiteral("A_CliIndirizzo_Cap_Comune_Provincia"), 0, mdblListDetailTop(1), width))
        .add(mrptField(QStringLiteral("txtTel_Fax"), QStringLiteral("A_CliTel_EMail"), 0, mdblListDetailTop(2),
                       width));

    // As designed: every party of the two types, in name order.
    for (int i = 0; i < m_lstCommands.size(); ++i)
        if (!deMERVO().hasCommand(m_lstCommands.at(i)))
            deMERVO().registerCommand(m_lstCommands.at(i), mstrPartyListStatement(m_blnSuppliers, i == 1, false));
}

// The codes are stored first because mblnDataPhase, which needs them, has no parameter for them.
void PartyListReport::RunMe(const QString &strDataMember, const QVariant &vntCodes)
{
    m_vntCodes = vntCodes;
    ReportDesigner::RunMe(strDataMember);
}

// Checks all the codes before it touches the connection, so a bad choice ends the phase with
// nothing bound and no command text changed.
bool PartyListReport::mblnDataPhase(const QString &strDataMember)
{
    // The chosen codes: a list of whole numbers (never empty), or every
    // party when the value is no list.
    QList<qlonglong> codes;
    // Only these two types count as a choice; an unset value or a single number lists every party.
    const int type = m_vntCodes.typeId();
    if (type == QMetaType::QStringList || type == QMetaType::QVariantList) {
        const QVariantList items = m_vntCodes.toList();
        // Further down, no codes means every party, so an empty choice must stop here or it would
        // print them all.
        if (items.isEmpty())
            return false;
        for (const QVariant &v : items) {
            bool ok = false;
            // Blanks around a code are allowed: " 12 " gives 12, while "12a", an empty text or a
            // number beyond 64 bits ends the phase with false.
            const qlonglong code = v.toString().trimmed().toLongLong(&ok);
            if (!ok)
                return false;
            codes << code;
        }
    }
    // The chosen codes are bound on this connection, so it has to be reopened before the binding
    // and not after it.
    if (!mblnReopenConnection())
        return false;
    const int index = m_lstCommands.indexOf(strDataMember);  // exact, case-sensitive
    // An unknown data member counts as done: the phase succeeds without binding codes or running a
    // statement.
    if (index < 0)
        return true;
    if (!codes.isEmpty()) {
        DbError err;
        if (!mblnBindChosenParties(deMERVO().connection(), codes, err))
            return false;
    }
    // The last argument must agree with the binding above: it is true just when codes were bound.
    // The text is set again at each run, so the choice of one run does not carry over to the next.
    if (!deMERVO().setCommandText(strDataMember, mstrPartyListStatement(m_blnSuppliers, index == 1, !codes.isEmpty())))
        return false;
    return mblnRunCommand(strDataMember);
}

// ---- chart of accounts and accounting reasons --------------------------------

ChartListReport::ChartListReport(const QString &strName)
{
    const ChartRow &r = chartRow(strName);
    setObjectName(strName);
    // Latin-1 is enough for the titles of this table, which have no accents; an accented one would
    // need fromUtf8, as in PlainListReport.
    m_strTitle = QLatin1String(r.title);
    m_strCommand = QLatin1String(r.command);
    m_lstCommands = {m_strCommand};
    m_strDataMember = m_strCommand;
    ListLayout layout = listLayout(m_strTitle, r.titleLeft, r.titleWidth, 378, r.headerHeight, r.detailHeight,
                                   r.codeColumn, r.fields);
    // Has to be set before mrptListLayout reads the layout; the plain lists keep the default.
    layout.blnFurtherBold = true;
    m_report = mrptListLayout(layout);

    if (!r.legend.isEmpty()) {
        ReportSection &legend = m_report.pageHeader;
        legend.height = r.legendHeight;
        legend.add(mrptLabel(QStringLiteral("Label7"), QStringLiteral("Legenda:"), 113, 113, 2040, 225));
        // The first line sits at 454 and the second at 680. With two lines the first is 226 high,
        // so that it ends exactly where the second begins (454 + 226 = 680). There are places for
        // two lines: a third would land on the second.
        for (int i = 0; i < r.legend.size(); ++i)
            legend.add(mrptLabel(QStringLiteral("Label%1").arg(i + 1), r.legend.at(i), 113, i == 0 ? 454 : 680,
                                 i == 0 ? r.legendWidth : 7140, i == 0 && r.legend.size() > 1 ? 226 : 225));
        legend.add(mrptLine(QStringLiteral("Line3"), 0, r.legendRule, 9000));
    }
    // Registered without an order, and only when the command is not there yet, so a second report
    // of the same name finds it in place. The order comes with each run.
    if (!deMERVO().hasCommand(m_strCommand))
        deMERVO().registerCommand(m_strCommand, mstrChartListStatement(m_strCommand, ChartOrder::None));
}

void ChartListReport::RunMe(const QString &strOrderBy)
{
    m_strOrderBy = strOrderBy;
    // The data member stays the command's own name.
    ReportDesigner::RunMe(m_strCommand);
}

bool ChartListReport::mblnDataPhase(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    // The order text is turned into a ChartOrder first, so the statement is built from the enum
    // and not from the text. It is built anew at each run, which lets the same report print in
    // another order.
    return mblnRunStatement(m_strCommand, mstrChartListStatement(m_strCommand, menmChartOrder(m_strOrderBy)));
}
