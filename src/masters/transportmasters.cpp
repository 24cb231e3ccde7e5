/*
 * Describes the list and entry windows of banks, carriers, agents, destinations, freight terms and
 * three small transport codes as data, and starts the entry windows. A listSpec() builds its
 * ListSpec through shared helpers, from listOf up to contactList or smallList, and the general
 * list window works from it. A RunMe() opens the entry window: CodedEntryWindow for the masters
 * with a text code, SmallCodeEntryWindow for the small codes, frmAnaBanca for banks. Column
 * numbers tie the parts together, so the header text, widths, criteria, key columns and entry
 * fields of a master must change together.
 */
#include "masters/transportmasters.h"

#include "core/openers.h"
#include "masters/codedentry.h"
#include "masters/data/codetables.h"
#include "masters/frmanabanca.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Kind = CodedEntryField::Kind;
using Field = CodedEntryField;

// --- lists ---------------------------------------------------------------------

// What every list of these masters has: subject, table, grid, count, the
// caption and hint of "nuovo", the tooltips (the first four name the
// subject as the buttons do, the hints as the status bar does).
ListSpec listOf(const char *name, const QString &strSubject, const TableDef &table, const QString &strFormat,
                const QList<int> &widths, const QString &strCount, const ListTips &tips, bool blnNuova = false)
{
    // The header text and the widths run in parallel, one entry per grid column, and a width of 0
    // is how the lists keep their identity column out of sight. Criteria, key columns and the
    // report are left to the caller.
    ListSpec s;
    s.name = name;
    s.strSubject = strSubject;
    s.strSubjectLabel = strSubject.toUpper();
    s.intSubjectLabelWidth = 1635;
    s.table = table;
    s.strFormat = strFormat;
    s.widths = widths;
    s.strCountSubject = strCount;
    s.tips = tips;
    if (blnNuova) {
        s.strNuovoCaption = QStringLiteral("Nuova");
        s.strNuovoHint = QStringLiteral("INS - Nuova");
    }
    return s;
}

// The tooltips of a subject: "Nuovo Vettore", ... and "INS - Nuovo vettore", ...
ListTips tipsOf(const QString &strNew, const QString &strNoun, const QString &strHintNew, const QString &strHintNoun,
                const QString &strListNoun)
{
    // The order is that of ListTips: four button texts, then four hints. For banks the first is
    // "Nuova Banca" and the fifth "INS - Nuova banca"; the two words for new are separate
    // arguments because Porti has "Nuova" in one and "Nuovo" in the other.
    return {strNew + u' ' + strNoun,
            QStringLiteral("Modifica ") + strNoun,
            QStringLiteral("Elimina ") + strNoun,
            QStringLiteral("Anteprima Lista ") + strListNoun,
            QStringLiteral("INS - ") + strHintNew + u' ' + strHintNoun,
            QStringLiteral("F2 - Modifica ") + strHintNoun,
            QStringLiteral("CANC - Elimina ") + strHintNoun,
            QStringLiteral("F7 - Trova ") + strHintNoun};
}

// A list known by the text code of column 1; the empty list shows also
// when the data file does not open.
ListSpec textKeyed(ListSpec s)
{
    // Column 0 of these grids is the hidden ID, so the key sits one column further on. A list
    // whose code is in column 0, such as banks, must not pass through here.
    s.intDeleteKeyCol = 1;
    s.intModifyKeyCol = 1;
    s.blnEmptyListWhenNoDb = true;
    return s;
}

// The report: the button's command, the code-order entry and the member's
// name-order entry.
ListReport reportOf(const char *designer, const char *button, const char *codeOrder, const char *nameKey,
                    const char *nameCaption, const char *nameOrder)
{
    ListReport r;
    r.strDesigner = QString::fromLatin1(designer);
    // The command of the button itself is one of the two orders offered in the menu: the name
    // order for carriers, the code order for agents.
    r.strDataMember = QString::fromLatin1(button);
    r.menu = {{QStringLiteral("anteprima_lista_codice"), QStringLiteral("Ordina per Codice"),
               QString::fromLatin1(codeOrder)},
              {QString::fromLatin1(nameKey), QString::fromLatin1(nameCaption), QString::fromLatin1(nameOrder)}};
    return r;
}

// The carrier and agent lists: seven criteria over the ten columns.
ListSpec contactList(const char *name, const QString &strSubject, const TableDef &table, const QString &strNameHeader,
                     const QString &strNoun, const ListReport &report)
{
    // The name header takes the place of %1, so column 2 reads "Ragione sociale" for carriers and
    // "Nome" for agents. Ten headers stand against ten widths; contactFields numbers the same
    // columns from 3 on, so a column moved here must be moved there.
    ListSpec s = textKeyed(listOf(name, strSubject, table,
                                  QStringLiteral("<ID |<Codice |<%1 |<Indirizzo |<Cap |<Comune |<Provincia |<P.Iva "
                                                 "|<Telefono |<Fax")
                                      .arg(strNameHeader),
                                  {0, 700, 3500, 3000, 600, 1500, 800, 1500, 1500, 1500}, strSubject.toLower(),
                                  tipsOf(QStringLiteral("Nuovo"), strNoun, QStringLiteral("Nuovo"), strNoun.toLower(),
                                         strSubject)));
    // Both numbers of a criterion are the grid column. The ID, the address (3) and the fax (9)
    // have no criterion. The code sorts as a number, so 9 comes before 10, where a text sort would
    // put 10 first.
    s.criteria = {{QStringLiteral("Codice"), 1, flexSortNumericAscending, 1},
                  {strNameHeader, 2, flexSortStringAscending, 2},
                  {QStringLiteral("P.Iva"), 7, flexSortGenericAscending, 7},
                  {QStringLiteral("Provincia"), 6, flexSortStringAscending, 6},
                  {QStringLiteral("Comune"), 5, flexSortStringAscending, 5},
                  {QStringLiteral("Cap"), 4, flexSortGenericAscending, 4},
                  {QStringLiteral("Telefono"), 8, flexSortGenericAscending, 8}};
    s.report = report;
    return s;
}

// A small transport-code list: identity (hidden, the key), code, description.
ListSpec smallList(const char *name, const QString &strSubject, const TableDef &table, const QString &strNoun,
                   const QString &strPlural, const char *report, const char *codeOrder, const char *descOrder,
                   bool blnNuova, bool blnNuovaHint)
{
    ListSpec s = listOf(name, strSubject, table, QStringLiteral("<Id |<Codice |<Descrizione"), {0, 2000, 8000},
                        strPlural,
                        tipsOf(QStringLiteral("Nuova"), strNoun, QStringLiteral("Nuova"), strNoun, strPlural));
    // The two are independent: transport reasons want the caption without the hint.
    if (blnNuova)
        s.strNuovoCaption = QStringLiteral("Nuova");
    if (blnNuovaHint)
        s.strNuovoHint = QStringLiteral("INS - Nuova");
    // The hidden identity is the key, since the entry window lets the code itself be changed.
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.report = ListReport::codeAndDescription(QString::fromLatin1(report), QString::fromLatin1(codeOrder),
                                              QString::fromLatin1(descOrder));
    return s;
}

// --- entry windows ---------------------------------------------------------------

// A large entry window known by its text code.
CodedEntrySpec codedEntry(const char *name, const QString &strCaption, const QString &strNoun, bool blnFeminine,
                          const TableDef &table, const QString &strCount, const char *nameBox,
                          const QString &strNameLabel, int intNameMessage, int intIdentityMessage,
                          int intNotFoundMessage)
{
    CodedEntrySpec c;
    EntrySpec &s = c.entry;
    s.name = name;
    s.enmStyle = EntryStyle::Large;
    // Gender reaches this caption alone: "Nuova Destinazione" but "Nuovo Vettore".
    s.strNewCaption = (blnFeminine ? QStringLiteral("Nuova ") : QStringLiteral("Nuovo ")) + strNoun;
    s.strModifyCaption = QStringLiteral("Modifica ") + strNoun;
    s.blnCaptionFollowsMode = false;
    s.table = table;
    s.strCountSubject = strCount;
    s.intCodeLength = 10;
    s.intDescLength = 50;
    s.intDescMessage = intNameMessage;
    s.intIdentityMessage = intIdentityMessage;
    // The record is stored: RunMe returns -1 after that message too.
    s.blnSavedWithoutIdentity = true;
    s.intNotFoundMessage = intNotFoundMessage;
    s.blnCapitaliseGridDescription = true;
    s.blnCapitaliseAppendedOnly = true;
    s.blnSelectCodeOnDuplicate = true;
    s.strProposeHintName = QStringLiteral("lblAnaProponiCodice");
    s.strProposeHint = QStringLiteral("F4 - Proponi Codice");
    c.strCaption = strCaption;
    c.nameBox = nameBox;
    c.strNameLabel = strNameLabel;
    return c;
}

// The address boxes (tab order: address, town, province, postcode) of a
// table whose columns are "A_" + prefix + the box's subject; grid columns
// 3 to 6.
QList<Field> addressFields(const QString &strPrefix)
{
    // With the prefix "Vet" the town column becomes "A_VetComune".
    const auto col = [&](const char *s) { return QStringLiteral("A_") + strPrefix + QString::fromLatin1(s); };
    // After the column name come the longest text, the column read when a record is loaded, the
    // grid column and the kind of box. The list is in tab order, while both column numbers put the
    // postcode before the town. Here the load column is the grid column less one, as in 4 and 5
    // for the town.
    return {{"txtIndirizzo", QStringLiteral("Indirizzo:"), col("Indirizzo"), 50, 2, 3, Kind::Line},
            {"txtComune", QStringLiteral("Comune:"), col("Comune"), 50, 4, 5, Kind::Town},
            {"txtProvincia", QStringLiteral("Provincia:"), col("Provincia"), 2, 5, 6, Kind::Line},
            {"txtCap", QStringLiteral("Cap:"), col("Cap"), 5, 3, 4, Kind::Line}};
}

Field notesField(const QString &strPrefix, int intLoadCol)
{
    // The notes are loaded but have no grid column, hence -1. The load column is a parameter
    // because the fields before them differ: 11 for carriers and agents, 6 for destinations, 2 for
    // freight terms.
    return {"txtNote", QStringLiteral("Note:"), QStringLiteral("A_") + strPrefix + QStringLiteral("Note"), 255,
            intLoadCol, -1, Kind::Notes};
}

// Carriers and agents: the address, tax numbers and contacts.
QList<Field> contactFields(const QString &strPrefix)
{
    const auto col = [&](const char *s) { return QStringLiteral("A_") + strPrefix + QString::fromLatin1(s); };
    // The tax code is load column 6 but is not in the grid, so from the VAT number on load and
    // grid column are equal (7, 8, 9), no longer one apart as in the address. E-mail and notes,
    // load columns 10 and 11, are also without a grid column.
    return addressFields(strPrefix) +
           QList<Field>{{"txtPIva", QStringLiteral("P. IVA:"), col("PartitaIva"), 20, 7, 7, Kind::Line},
                        {"txtCodiceFiscale", QStringLiteral("Codice fiscale:"), col("CodiceFiscale"), 20, 6, -1,
                         Kind::Line},
                        {"txtTelefono", QStringLiteral("Telefono:"), col("Telefono"), 20, 8, 8, Kind::Line},
                        {"txtFax", QStringLiteral("Fax:"), col("Fax"), 20, 9, 9, Kind::Line},
                        {"txtEmail", QStringLiteral("EMail:"), col("Email"), 50, 10, -1, Kind::Line},
                        notesField(strPrefix, 11)};
}

CodedEntrySpec carrierEntry()
{
    // 133, 134 and 135 are the messages for the name, the identity and a record not found, in that
    // order.
    CodedEntrySpec c = codedEntry("frmAnaVettore", QStringLiteral("Anagrafica Vettore"), QStringLiteral("Vettore"),
                                  false, carriersTable(), QStringLiteral("vettori"), "txtRagioneSociale",
                                  QStringLiteral("Rag. sociale:"), 133, 134, 135);
    c.fields = contactFields(QStringLiteral("Vet"));
    // Must equal the columns of contactList, ID included: the highest grid column used by the
    // fields is 9, the fax.
    c.intGridCols = 10;
    return c;
}

CodedEntrySpec agentEntry()
{
    CodedEntrySpec c = codedEntry("frmAnaAgente", QStringLiteral("Anagrafica Agente"), QStringLiteral("Agente"), false,
                                  agentsTable(), QStringLiteral("agenti"), "txtNome", QStringLiteral("Nome:"), 144,
                                  145, 146);
    // The same boxes as carriers with the prefix "Age", so both tables need columns with the same
    // endings, such as A_VetEmail and A_AgeEmail.
    c.fields = contactFields(QStringLiteral("Age"));
    c.intGridCols = 10;
    return c;
}

CodedEntrySpec destinationEntry()
{
    CodedEntrySpec c = codedEntry("frmAnaDestinazione", QStringLiteral("Anagrafica Destinazione"),
                                  QStringLiteral("Destinazione"), true, destinationsTable(),
                                  QStringLiteral("destinazioni"), "txtDestinazione", QStringLiteral("Destinazione:"),
                                  137, 138, 139);
    c.strFrameCaption = QStringLiteral("Dati Anagrafica");
    // Address and notes without tax numbers or contacts: the address takes load columns 2 to 5 and
    // the notes follow at 6.
    c.fields = addressFields(QStringLiteral("Dest")) + QList<Field>{notesField(QStringLiteral("Dest"), 6)};
    c.intGridCols = 7;
    return c;
}

CodedEntrySpec freightTermEntry()
{
    CodedEntrySpec c = codedEntry("frmAnaPorto", QStringLiteral("Anagrafica Porto"), QStringLiteral("Porto"), false,
                                  freightTermsTable(), QStringLiteral("porti"), "txtDescrizione",
                                  QStringLiteral("Descrizione:"), 128, 141, 142);
    c.strFrameCaption = QStringLiteral("Dati Anagrafica");
    // No address stands before the notes, so they load from column 2, where the other masters have
    // the address.
    c.fields = {notesField(QStringLiteral("Porto"), 2)};
    c.intGridCols = 3;
    return c;
}

// The small transport-code entry window: code (editable in both modes, F4
// proposes one) and description, known by the hidden identity.
EntrySpec smallEntry(const char *name, const QString &strNoun, const TableDef &table, const QString &strCount,
                     int intNotFoundMessage)
{
    EntrySpec s;
    s.name = name;
    s.enmStyle = EntryStyle::Small;
    s.strNewCaption = QStringLiteral("Nuova ") + strNoun;
    s.strModifyCaption = QStringLiteral("Modifica ") + strNoun;
    s.blnCaptionFollowsMode = false;
    s.table = table;
    s.strCountSubject = strCount;
    s.intCodeLength = 10;
    s.intDescLength = 50;
    s.intNotFoundMessage = intNotFoundMessage;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.blnCapitaliseGridDescription = false;
    // Needs the identity as the key, as smallList sets it: a key that can be edited would no
    // longer find its record.
    s.blnCodeEditableOnModify = true;
    return s;
}

// Arranges the boxes, labels and buttons that EntryWindow provides and shows a loaded record in
// them; saving and the modes stay with the base.
class SmallCodeEntryWindow : public EntryWindow
{
public:
    SmallCodeEntryWindow(const EntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                         const QString &strCodice)
        : EntryWindow(entryConfig, enumActionForm, objFlex, objStbPanelRows, strCodice)
    {
        // Sizes are in twips, 1440 to the inch: 7230 by 2400 is 482 by 160 pixels at 96 dpi.
        setFixedClientTwips(7230, 2400);
        auto *fraMain = new QGroupBox(this);
        fraMain->setObjectName(QStringLiteral("fraMain"));
        mPlaceTwips(fraMain, 120, 60, 6990, 1335);
        // Made after the boxes of the base, the frame would lie on top of them and take their
        // clicks; lowering it puts it behind its siblings.
        fraMain->lower();
        mpCaption(this, QStringLiteral("Codice:"), 360, 300, 1200);
        mPlaceTwips(txtCodice, 1680, 300, 1500, 315);
        mPlaceTwips(cmdProponiCodice, 3240, 300, 330, 315);
        mPlaceTwips(lblAction, 3700, 345, 3300, 285);
        lblAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        mpCaption(this, QStringLiteral("Descrizione:"), 360, 720, 1200);
        mPlaceTwips(txtDescrizione, 1680, 720, 5220, 315);
        mPlaceTwips(lblProponiCodice, 120, 1560, 2400, 255);
        // Three buttons of 1215 with gaps of 105: 3240 + 1215 + 105 = 4560, then 5880. The last
        // ends at 7095, just within the frame's right edge at 7110.
        mPlaceTwips(cmdNuovo, 3240, 1890, 1215, 375);
        mPlaceTwips(cmdSalva, 4560, 1890, 1215, 375);
        mPlaceTwips(cmdChiudi, 5880, 1890, 1215, 375);
        mSetTabOrder({txtCodice, txtDescrizione, cmdNuovo, cmdSalva, cmdChiudi});
    }
    int run() { return runEntry(); }

private:
    void formShowRecord(const DbRows &row) override
    {
        // Result columns 1 and 2 of the first row, numbered as in the list, where column 0 is the
        // identity.
        txtCodice->setText(row.text(1, 0));
        txtDescrizione->setText(row.text(2, 0));
    }
};

int runSmall(const EntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
             const QString &strCodice)
{
    // The window is a local and is destroyed on return, so run() has to last until it is closed.
    SmallCodeEntryWindow frm(entryConfig, enumActionForm, objFlex, objStbPanelRows, strCodice);
    return frm.run();
}

} // namespace

// --- banks -------------------------------------------------------------------------

ListSpec Banche::listSpec()
{
    // Banks have no hidden ID column: the code is column 0 and visible, which is why both key
    // columns below are 0 and textKeyed is not used.
    ListSpec s = listOf("frmListBanche", QStringLiteral("Banche"), banksTable(),
                        QStringLiteral("<Codice |<Nome |<Agenzia |<Comune |<ABI |<CAB |<CC |<CIN |<Telefono |<Propria"),
                        // The current account of twelve digits and a telephone
                        // number of eleven show whole.
                        {700, 3500, 2500, 2500, 900, 900, 1400, 900, 1200, 700}, QStringLiteral("banche"),
                        tipsOf(QStringLiteral("Nuova"), QStringLiteral("Banca"), QStringLiteral("Nuova"),
                               QStringLiteral("banca"), QStringLiteral("Banche")),
                        true);
    s.strFindTip = QStringLiteral("Trova Banca");
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.blnEmptyListWhenNoDb = true;
    s.blnGridEnabledWhenEmpty = true;
    // Column 9 is "Propria", the last of the ten and the one column without a criterion below.
    s.intMarkerCol = 9;
    s.lstCapitalisedCols = {1, 2, 3};
    s.criteria = {{QStringLiteral("Codice"), 0, flexSortNumericAscending, 0},
                  {QStringLiteral("Nome"), 1, flexSortStringAscending, 1},
                  {QStringLiteral("Agenzia"), 2, flexSortGenericAscending, 2},
                  {QStringLiteral("Comune"), 3, flexSortStringAscending, 3},
                  {QStringLiteral("ABI"), 4, flexSortStringAscending, 4},
                  {QStringLiteral("CAB"), 5, flexSortGenericAscending, 5},
                  {QStringLiteral("CC"), 6, flexSortStringAscending, 6},
                  {QStringLiteral("CIN"), 7, flexSortGenericAscending, 7},
                  {QStringLiteral("Telefono"), 8, flexSortGenericAscending, 8}};
    // The button prints in name order, as does the second menu entry; the first gives the code
    // order.
    s.report = reportOf("rptListBanche", "ListBanche_Order_Nome", "ListBanche_Order_Codice", "anteprima_lista_nome",
                        "Ordina per Nome", "ListBanche_Order_Nome");
    return s;
}

// This specialisation takes the place of the general MastersList constructor for banks, so a step
// added to that one has to be repeated here.
template <> MastersList<Banche>::MastersList() : ListWindow(Banche::listSpec())
{
    // Changes the name found by findChild and style sheets; the C++ member is still Label3.
    Label3->setObjectName(QStringLiteral("lblTipo"));
}

int Banche::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return frmAnaBanca::RunMe(enumActionForm, objFlex, objStbPanelRows, strCodice);
}

// --- carriers and agents ------------------------------------------------------------

ListSpec Vettori::listSpec()
{
    // The subject "Vettori" also gives, in lower case, the subject of the row count; carrierEntry
    // names the same "vettori" for the entry window, and the two should stay alike.
    return contactList("frmListVettori", QStringLiteral("Vettori"), carriersTable(), QStringLiteral("Ragione sociale"),
                       QStringLiteral("Vettore"),
                       reportOf("rptListVettori", "ListVettori_Order_RagSoc", "ListVettori_Order_Codice",
                                "anteprima_lista_ragsoc", "Ordina per Ragione Sociale", "ListVettori_Order_RagSoc"));
}

int Vettori::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return CodedEntryWindow::runCoded(carrierEntry(), enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Agenti::listSpec()
{
    // Unlike carriers, the button here runs the code order, so its command equals the first menu
    // entry and not the second.
    return contactList("frmListAgenti", QStringLiteral("Agenti"), agentsTable(), QStringLiteral("Nome"),
                       QStringLiteral("Agente"),
                       reportOf("rptListAgenti", "ListAgenti_Order_Codice", "ListAgenti_Order_Codice",
                                "anteprima_lista_nome", "Ordina per Nome", "ListAgenti_Order_Nome"));
}

int Agenti::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return CodedEntryWindow::runCoded(agentEntry(), enumActionForm, objFlex, objStbPanelRows, strCodice);
}

// --- destinations and freight terms ---------------------------------------------------

ListSpec Destinazioni::listSpec()
{
    // The last argument of listOf gives the feminine caption and hint of "nuovo". The seven
    // columns are the first seven of contactList with another name header, which lets
    // addressFields serve both.
    ListSpec s = textKeyed(listOf("frmListDestinazioni", QStringLiteral("Destinazioni"), destinationsTable(),
                                  QStringLiteral("<ID |<Codice |<Destinazione |<Indirizzo |<Cap |<Comune |<Provincia"),
                                  {0, 700, 3500, 3000, 600, 1500, 800}, QStringLiteral("destinazioni"),
                                  tipsOf(QStringLiteral("Nuova"), QStringLiteral("Destinazione"),
                                         QStringLiteral("Nuova"), QStringLiteral("destinazione"),
                                         QStringLiteral("Destinazioni")),
                                  true));
    s.strFindTip = QStringLiteral("Trova Destinazione");
    // "Descrizione" looks in column 2, whose header reads "Destinazione". The ID and the address
    // have no criterion.
    s.criteria = {{QStringLiteral("Codice"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Descrizione"), 2, flexSortStringAscending, 2},
                  {QStringLiteral("Provincia"), 6, flexSortStringAscending, 6},
                  {QStringLiteral("Comune"), 5, flexSortStringAscending, 5},
                  {QStringLiteral("Cap"), 4, flexSortGenericAscending, 4}};
    s.report = reportOf("rptListDestinazioni", "ListDestinazioni_Order_Dest", "ListDestinazioni_Order_Codice",
                        "anteprima_lista_destinazione", "Ordina per Destinazione", "ListDestinazioni_Order_Dest");
    return s;
}

int Destinazioni::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return CodedEntryWindow::runCoded(destinationEntry(), enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Porti::listSpec()
{
    // The tooltip of "nuovo" reads "Nuova Porto", as the window has it.
    ListSpec s = textKeyed(listOf("frmListPorti", QStringLiteral("Porti"), freightTermsTable(),
                                  QStringLiteral("<ID |<Codice |<Descrizione"), {0, 1000, 4500},
                                  QStringLiteral("porti"),
                                  tipsOf(QStringLiteral("Nuova"), QStringLiteral("Porto"), QStringLiteral("Nuovo"),
                                         QStringLiteral("porto"), QStringLiteral("Porti"))));
    s.strFindTip = QStringLiteral("Trova Porto");
    // No criteria are set, here or in smallList, so these lists use what ListSpec starts with.
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListPorti"), QStringLiteral("ListPorti_Order_Codice"),
                                              QStringLiteral("ListPorti_Order_Desc"));
    return s;
}

int Porti::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return CodedEntryWindow::runCoded(freightTermEntry(), enumActionForm, objFlex, objStbPanelRows, strCodice);
}

// --- small transport codes -------------------------------------------------------------

namespace {

// What tells the three small transport codes apart.
struct SmallCodes
{
    const char *list;
    const char *entry;
    const char *subject;       // "Aspetto Beni"
    const char *noun;          // "aspetto bene"
    const char *plural;        // "aspetto beni"
    // Called when a spec is built, not when the constants are set up, so the order in which static
    // objects start does not matter.
    TableDef (*table)();
    const char *report;        // the designer; its commands are the designer's name less "rpt"
    bool blnNuova;             // caption of "nuovo"
    bool blnNuovaHint;         // its hint
    int intNotFound;
};

// Both flags are false, so the "nuovo" button keeps the ListSpec defaults for caption and hint.
const SmallCodes kGoods{"frmListAspettoBeni", "frmAnaAspettoBene", "Aspetto Beni", "aspetto bene", "aspetto beni",
                        &goodsAppearanceTable, "rptListAspettoBeni", false, false, 158};
const SmallCodes kShipments{"frmListSpedizioni", "frmAnaSpedizione", "Spedizioni", "spedizione", "spedizioni",
                            &shipmentKindsTable, "rptListSpedizioni", true, true, 157};
const SmallCodes kReasons{"frmListCausali", "frmAnaCausale", "Causali", "causale", "causali",
                          &transportReasonsTable, "rptListCausali", true, false, 155};

ListSpec smallListOf(const SmallCodes &c)
{
    // Drops the leading "rpt": "rptListCausali" gives "ListCausali", and so the commands
    // "ListCausali_Order_Codice" and "ListCausali_Order_Desc". A designer name without a prefix of
    // three letters would lose part of its name.
    const QByteArray base = QByteArray(c.report).mid(3);
    // The two joined names are temporaries that live to the end of this call; smallList turns
    // their pointers into QString before it returns.
    return smallList(c.list, QString::fromLatin1(c.subject), c.table(), QString::fromLatin1(c.noun),
                     QString::fromLatin1(c.plural), c.report, (base + "_Order_Codice").constData(),
                     (base + "_Order_Desc").constData(), c.blnNuova, c.blnNuovaHint);
}

// For the small codes strCodice stands for the identity and not the code, as the modify key of
// their lists is column 0.
int runSmallOf(const SmallCodes &c, int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
               const QString &strCodice)
{
    // Takes the table and the plural from the same constant as smallListOf, so list and entry
    // window agree on the table and on the subject of the count.
    return runSmall(smallEntry(c.entry, QString::fromLatin1(c.noun), c.table(), QString::fromLatin1(c.plural),
                               c.intNotFound),
                    enumActionForm, objFlex, objStbPanelRows, strCodice);
}

} // namespace

ListSpec AspettoBeni::listSpec() { return smallListOf(kGoods); }

int AspettoBeni::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runSmallOf(kGoods, enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Spedizioni::listSpec() { return smallListOf(kShipments); }

int Spedizioni::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runSmallOf(kShipments, enumActionForm, objFlex, objStbPanelRows, strCodice);
}

ListSpec Causali::listSpec() { return smallListOf(kReasons); }

int Causali::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strCodice)
{
    return runSmallOf(kReasons, enumActionForm, objFlex, objStbPanelRows, strCodice);
}

// --- wiring -------------------------------------------------------------------------------

void mWireTransportMasters()
{
    // The text is the name a window is registered under, and in the eight calls it equals the name
    // given to the matching ListSpec. The compiler cannot check it, so a renamed list has to be
    // changed in both places.
    mRegisterList<frmListAgenti>("frmListAgenti");
    mRegisterList<frmListAspettoBeni>("frmListAspettoBeni");
    mRegisterList<frmListCausali>("frmListCausali");
    mRegisterList<frmListBanche>("frmListBanche");
    mRegisterList<frmListVettori>("frmListVettori");
    mRegisterList<frmListDestinazioni>("frmListDestinazioni");
    mRegisterList<frmListPorti>("frmListPorti");
    mRegisterList<frmListSpedizioni>("frmListSpedizioni");
}
