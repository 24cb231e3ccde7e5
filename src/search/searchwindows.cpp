// The pickers whose whole difference from the family is their configuration
// (and, for the accounting reasons, the movement word of a cell).
#include "search/searchwindows.h"

#include "core/variant.h"
#include "search/data/pickerlists.h"

namespace {

// The column titles are parted by "|", and their number and order must follow both the reader's
// columns and the widths given beside them. Here that is two titles for the two widths of
// codeTable.
const QString kHeaderCodeDesc = QStringLiteral("<Codice |<Descrizione");
// Six titles for the six columns that readCustomerList and readSupplierList return, in their
// order: code, company name, address, postcode, town, province.
const QString kHeaderParty = QStringLiteral("<Codice |<Ragione Sociale |<Indirizzo |<Cap |<Comune |<Prov.");

// A list of parties of a side, with "CLIFOR" among both.
SearchList partiesOf(SearchListReader read)
{
    // Both sides share one shape and differ only in the reader. Column 1, the company name, is the
    // one capitalised and the one searched. The reader is taken by value and moved, which avoids a
    // second copy.
    return {.read = std::move(read),
            .strHeader = kHeaderParty,
            .widths = {800, 3500, 2000, 600, 2000, 600},
            .capitalised = {1},
            .intFindCol = 1};
}

// A code table of two columns.
SearchList codeTable(SearchListReader read, int intCodeWidth, int intDescWidth, QList<int> capitalised = {1},
                     int intFindCol = 1)
{
    // The defaults, capitalise and search column 1, suit a picker searched by description. A
    // caller passes an empty list to leave both columns as read, and 0 as the last argument to
    // search by code. The search column comes last, so changing it means giving the capitalised
    // columns too.
    return {.read = std::move(read),
            .strHeader = kHeaderCodeDesc,
            .widths = {intCodeWidth, intDescWidth},
            .capitalised = std::move(capitalised),
            .intFindCol = intFindCol};
}

} // namespace

// ------------------------------------------------------------ parties

SearchList frmListSearchClienti::partyList() { return partiesOf(&readCustomerList<DbTexts>); }

// The list comes from partyList and isn't written out here, because the account picker shows the
// same customers through that function. A column changed there changes in both windows, while
// outputCols here must still name the columns its callers expect.
frmListSearchClienti::frmListSearchClienti()
    : SearchWindow({.name = "frmListSearchClienti",
                    .strCaption = QStringLiteral("Lista Clienti"),
                    .strPrompt = QStringLiteral("Inserire il cliente:"),
                    .strFindTip = QStringLiteral("Trova Cliente"),
                    .list = partyList(),
                    .outputCols = {0, 1, 2, 3, 4, 5},
                    .layout = SearchLayout::wide()})
{
}

// The window lives only for this call, so nothing of one search is left for the next. The
// addresses follow outputCols position by position: column 0 goes with strCodice, column 5 with
// strProvincia. A swap would still compile, since they are all strings.
int frmListSearchClienti::RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo,
                                QString &strCap, QString &strComune, QString &strProvincia)
{
    frmListSearchClienti frm;
    return frm.runSearch({&strCodice, &strRagSoc, &strIndirizzo, &strCap, &strComune, &strProvincia});
}

// For callers that want code and name only. RunMe needs a place for each of its six outputs, so
// the other four get locals that are dropped on return.
int frmListSearchClienti::pick(QString &strCode, QString &strName)
{
    QString strAddress, strPostcode, strTown, strProvince;
    return RunMe(strCode, strName, strAddress, strPostcode, strTown, strProvince);
}

// Also used by the account picker for its supplier list. The reader is named for DbTexts, and as
// its header only declares the template, the source that defines it has to instantiate it for that
// type or the program won't link.
SearchList frmListSearchFornitore::partyList() { return partiesOf(&readSupplierList<DbTexts>); }

// Has the same columns and outputs as the customer picker; the reader, the texts and the prompt
// line's measures differ.
frmListSearchFornitore::frmListSearchFornitore()
    : SearchWindow({.name = "frmListSearchFornitore",
                    .strCaption = QStringLiteral("Lista Fornitori"),
                    .strPrompt = QStringLiteral("Inserire il fornitore:"),
                    .strFindTip = QStringLiteral("Trova Fornitore"),
                    .list = partyList(),
                    .outputCols = {0, 1, 2, 3, 4, 5},
                    .layout = [] {
                        // A lambda called on the spot lets the layout be adjusted inside the
                        // braces of the configuration. The button's left edge, 5700, stands 135
                        // beyond the 5565 passed to withPrompt, so the two numbers have to move
                        // together.
                        SearchLayout l = SearchLayout::wide().withPrompt(1275, 1530, 5565);
                        l.findButton.moveLeft(5700);
                        return l;
                    }()})
{
}

// The same six outputs in the same order as the customer picker, so a caller can treat both sides
// alike.
int frmListSearchFornitore::RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo,
                                  QString &strCap, QString &strComune, QString &strProvincia)
{
    frmListSearchFornitore frm;
    return frm.runSearch({&strCodice, &strRagSoc, &strIndirizzo, &strCap, &strComune, &strProvincia});
}

// The town is the first column here, not the second as in the code lists, so the search column is
// 0. Nothing is capitalised: the names appear in the case they were read in.
frmListSearchComuni::frmListSearchComuni()
    : SearchWindow({.name = "frmListSearchComuni",
                    .strCaption = QStringLiteral("Lista Comuni"),
                    .strPrompt = QStringLiteral("Inserire il comune:"),
                    .strFindTip = QStringLiteral("Trova Comune"),
                    // Every province with its towns, each town with every
                    // postcode: a province without towns and a town without
                    // postcodes still give their row.
                    .list = {.read = &readTownList<DbTexts>,
                             .strHeader = QStringLiteral("<Comune |<Provincia |<Cap"),
                             .widths = {4000, 800, 700},
                             .capitalised = {},
                             .intFindCol = 0},
                    .outputCols = {0, 1, 2},
                    .layout = SearchLayout::narrow().withPrompt(1335, 1590, 5445),
                    .promptName = "Label1"})
{
}

// A chosen row can lack the town or the postcode, as provinces without towns and towns without
// postcodes are listed too. A caller shouldn't take a completed choice to mean that all three
// texts are filled.
int frmListSearchComuni::RunMe(QString &strNomeComune, QString &strSiglaProvincia, QString &strCap)
{
    frmListSearchComuni frm;
    return frm.runSearch({&strNomeComune, &strSiglaProvincia, &strCap});
}

// All six columns are both shown and returned. intFindCol isn't named, so the search column is the
// default of the list type, unlike in the party lists, which set it to 1.
frmListSearchDestinazioni::frmListSearchDestinazioni()
    : SearchWindow({.name = "frmListSearchDestinazioni",
                    .strCaption = QStringLiteral("Lista Destinazioni"),
                    .strPrompt = QStringLiteral("Inserire la destinazione:"),
                    .strFindTip = QStringLiteral("Trova Destinazione"),
                    .list = {.read = &readDestinationList<DbTexts>,
                             .strHeader = QStringLiteral(
                                 "<Codice |<Destinazione |<Indirizzo |<Cap |<Comune |<Prov."),
                             .widths = {900, 3000, 1500, 700, 1500, 700},
                             .capitalised = {1}},
                    .outputCols = {0, 1, 2, 3, 4, 5},
                    .layout = SearchLayout::narrow().withPrompt(1650, 1890, 5445)})
{
}

int frmListSearchDestinazioni::RunMe(QString &strCodice, QString &strDescrizione, QString &strIndirizzo,
                                     QString &strCap, QString &strComune, QString &strProvincia)
{
    frmListSearchDestinazioni frm;
    return frm.runSearch({&strCodice, &strDescrizione, &strIndirizzo, &strCap, &strComune, &strProvincia});
}

// Short form for callers that need only the code and the description; the address parts go into
// locals and are dropped.
int frmListSearchDestinazioni::pick(QString &strCode, QString &strDescription)
{
    QString strAddress, strPostcode, strTown, strProvince;
    return RunMe(strCode, strDescription, strAddress, strPostcode, strTown, strProvince);
}

// ------------------------------------------- agents, carriers, banks, price lists

frmListSearchAgenti::frmListSearchAgenti()
    : SearchWindow({.name = "frmListSearchAgenti",
                    .strCaption = QStringLiteral("Lista Agenti"),
                    .strPrompt = QStringLiteral("Inserire l'agente:"),
                    .strFindTip = QStringLiteral("Trova Agente"),
                    .list = {.read = &readAgentList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Nome |<Comune |<Prov."),
                             .widths = {900, 3700, 1000, 700},
                             .capitalised = {1}},
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1155, 1410, 5445)})
{
}

// Town and province appear in the grid to tell agents of the same name apart, but outputCols stops
// at column 1, so they don't reach the caller. Returning one needs both a further column there and
// a further address here.
int frmListSearchAgenti::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchAgenti frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Laid out like the agent list, with the same widths and outputs, but column 1 is headed as a
// company name and the rows come from the carriers.
frmListSearchVettori::frmListSearchVettori()
    : SearchWindow({.name = "frmListSearchVettori",
                    .strCaption = QStringLiteral("Lista Vettori"),
                    .strPrompt = QStringLiteral("Inserire il vettore:"),
                    .strFindTip = QStringLiteral("Trova Vettore"),
                    .list = {.read = &readCarrierList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Ragione Sociale |<Comune |<Prov."),
                             .widths = {900, 3700, 1000, 700},
                             .capitalised = {1}},
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1200, 1440, 5445)})
{
}

int frmListSearchVettori::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchVettori frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Eight columns are shown and only the first three, number, name and branch, are returned. A
// caller that needs the ABI, CAB, account or CIN has to read them by the bank's number. The
// capitalised columns are the three texts 1 to 3, which leaves the codes after them as read.
frmListSearchBanche::frmListSearchBanche()
    : SearchWindow({.name = "frmListSearchBanche",
                    .strCaption = QStringLiteral("Lista Banche"),
                    .strPrompt = QStringLiteral("Inserire la banca:"),
                    .strFindTip = QStringLiteral("Trova Banca"),
                    .list = {.read = &readBankList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Nome |<Agenzia |<Comune |<ABI |<CAB |<CC |<CIN"),
                             .widths = {700, 3500, 2500, 2500, 800, 800, 800, 800},
                             .capitalised = {1, 2, 3}},
                    .outputCols = {0, 1, 2},
                    .layout = SearchLayout::narrow().withPrompt(1215, 1590, 5445)})
{
}

int frmListSearchBanche::RunMe(QString &strCodice, QString &strNome, QString &strAgenzia)
{
    frmListSearchBanche frm;
    return frm.runSearch({&strCodice, &strNome, &strAgenzia});
}

// RunMe always wants the branch as well, so it gets a local that is dropped on return.
int frmListSearchBanche::pick(QString &strCode, QString &strName)
{
    QString strBranch;
    return RunMe(strCode, strName, strBranch);
}

// The date is there to look at only: outputCols ends at the description. Being text as stored, it
// isn't brought to one format, and the rows are ordered by description and code, not by date.
frmListSearchListini::frmListSearchListini()
    : SearchWindow({.name = "frmListSearchListini",
                    .strCaption = QStringLiteral("Lista Listini"),
                    .strPrompt = QStringLiteral("Inserire descrizione listino:"),
                    .strFindTip = QStringLiteral("Trova Listino"),
                    // The creation date is shown as the entry window stored it.
                    .list = {.read = &readPriceListList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<Data creazione"),
                             .widths = {900, 3700, 1200},
                             .capitalised = {1}},
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1830, 2040, 5445)})
{
}

int frmListSearchListini::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchListini frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// ------------------------------------------------------- chart of accounts

frmListSearchClassi::frmListSearchClassi()
    : SearchWindow({.name = "frmListSearchClassi",
                    .strCaption = QStringLiteral("Lista Classi"),
                    .strPrompt = QStringLiteral("Inserire la classe:"),
                    .strFindTip = QStringLiteral("Trova Classe"),
                    .list = codeTable(&readClassList<DbTexts>, 1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1215, 1440, 5445)})
{
}

// Both columns of the code table are returned, in the order codeTable shows them: code, then
// description.
int frmListSearchClassi::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchClassi frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Ledgers have the same two-column shape as classes, so both use codeTable with 1200 and 4500 and
// keep its default of searching by description.
frmListSearchMastri::frmListSearchMastri()
    : SearchWindow({.name = "frmListSearchMastri",
                    .strCaption = QStringLiteral("Lista Mastri"),
                    .strPrompt = QStringLiteral("Inserire il mastro:"),
                    .strFindTip = QStringLiteral("Trova Mastro"),
                    .list = codeTable(&readLedgerList<DbTexts>, 1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1170, 1440, 5445)})
{
}

int frmListSearchMastri::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchMastri frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Each row carries its ledger in columns 2 and 3, so a caller gets the group and its ledger in one
// choice. A group whose ledger doesn't exist isn't listed and so can't be chosen here.
frmListSearchGruppi::frmListSearchGruppi()
    : SearchWindow({.name = "frmListSearchGruppi",
                    .strCaption = QStringLiteral("Lista Gruppi"),
                    .strPrompt = QStringLiteral("Inserire il gruppo:"),
                    .strFindTip = QStringLiteral("Trova Gruppo"),
                    .list = {.read = &readGroupList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<Cod.Mastro |<Mastro"),
                             .widths = {1000, 3000, 1000, 3000},
                             .capitalised = {1, 2, 3}},
                    .outputCols = {0, 1, 2, 3},
                    .layout = SearchLayout::narrow().withPrompt(1200, 1440, 5445)})
{
}

// The ledger's code and description are columns 2 and 3 of the chosen row, so the caller needs no
// second lookup for them.
int frmListSearchGruppi::RunMe(QString &strCodice, QString &strDescrizione, QString &strCodMastro,
                               QString &strDesMastro)
{
    frmListSearchGruppi frm;
    return frm.runSearch({&strCodice, &strDescrizione, &strCodMastro, &strDesMastro});
}

// ---------------------------- articles, accounting reasons, payment terms

frmListSearchArticoli::frmListSearchArticoli()
    : SearchWindow({.name = "frmListSearchArticoli",
                    .strCaption = QStringLiteral("Lista Articoli"),
                    .strPrompt = QStringLiteral("Inserire l'articolo:"),
                    .strFindTip = QStringLiteral("Trova Articolo"),
                    .list = {.read = &readArticleList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<U.M."),
                             .widths = {900, 4000, 800},
                             .capitalised = {1}},
                    .outputCols = {0, 1, 2}})
{
}

// The flag has to be set between construction and runSearch, as the window is already in use once
// runSearch begins. It lets a caller decide whether a double click on a row chooses it.
int frmListSearchArticoli::RunMe(QString &strCodice, QString &strDescrizione, QString &strUnMisura,
                                 bool blnEnabledDblClick)
{
    frmListSearchArticoli frm;
    frm.m_blnDblClickChooses = blnEnabledDblClick;
    return frm.runSearch({&strCodice, &strDescrizione, &strUnMisura});
}

// Column 2 is named in madeCols because its text isn't the one read: cellText below turns the
// stored movement code into a word. The widths add up to 6300, so widening one column takes room
// from the others.
frmListSearchCausaliCont::frmListSearchCausaliCont()
    : SearchWindow({.name = "frmListSearchCausaliCont",
                    .strCaption = QStringLiteral("Lista Causali Contabili"),
                    .strPrompt = QStringLiteral("Inserire la causale:"),
                    .strFindTip = QStringLiteral("Trova Causale"),
                    .list = {.read = &readAccountingReasonList<DbTexts>,
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<Movimento"),
                             // The movement's longest name ("Nota di credito
                             // fornitore") whole; the description takes the rest.
                             .widths = {1000, 3400, 1900},
                             .capitalised = {1},
                             .madeCols = {2}},
                    .outputCols = {0, 1, 2},
                    .layout = [] {
                        SearchLayout l = SearchLayout::wide().withPrompt(1320, 1590, 5625);
                        l.findButton.moveLeft(5760);
                        return l;
                    }()})
{
}

// Called with a column and the text read for it. Only the movement column is translated here; code
// and description go on to the base class, which keeps its own treatment of them, such as the
// capitals asked for column 1.
QString frmListSearchCausaliCont::cellText(int intCol, const QString &strRead) const
{
    if (intCol != 2)
        return SearchWindow::cellText(intCol, strRead);
    // The movement as a word; a code that is none of the five shows nothing.
    const QString strCode = strRead.toUpper();
    // The comparison is made on the code in capitals, so "ve" and "VE" both give "Vendita", and
    // "nf" gives "Nota di credito fornitore". Blanks aren't trimmed: a code stored with a trailing
    // space matches none of the tests.
    if (strCode == u"VE")
        return QStringLiteral("Vendita");
    if (strCode == u"AC")
        return QStringLiteral("Acquisto");
    if (strCode == u"NC")
        return QStringLiteral("Nota di credito cliente");
    if (strCode == u"NF")
        return QStringLiteral("Nota di credito fornitore");
    if (strCode == u"GE")
        return QStringLiteral("Generico");
    // An empty code ends here too, so a reason without a movement shows an empty cell and not a
    // wrong word.
    return QString();
}

// The third output belongs to column 2, the one cellText rewrites, so the stored code and the word
// on the screen must not be confused when strMovimento is used.
int frmListSearchCausaliCont::RunMe(QString &strCodice, QString &strDescrizione, QString &strMovimento)
{
    frmListSearchCausaliCont frm;
    return frm.runSearch({&strCodice, &strDescrizione, &strMovimento});
}

// A plain code table with codeTable's defaults: the description is capitalised and searched. It
// reads the payment terms; the kinds of payment have their own picker further down.
frmListSearchPagamenti::frmListSearchPagamenti()
    : SearchWindow({.name = "frmListSearchPagamenti",
                    .strCaption = QStringLiteral("Lista Pagamenti"),
                    .strPrompt = QStringLiteral("Inserire pagamento:"),
                    .strFindTip = QStringLiteral("Trova Pagamento"),
                    .list = codeTable(&readPaymentTermList<DbTexts>, 1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1395, 1620, 5415)})
{
}

int frmListSearchPagamenti::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchPagamenti frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// ------------------------------------------------ units and transport codes

namespace {

// The layout of the unit and transport-reason pickers: lower, shorter buttons.
SearchLayout lowButtons(int intPromptWidth, int intFindLeft)
{
    // The arguments set the prompt's width and the left edge of the find box, which depend on the
    // prompt's text; the rest is common. The find button is moved to 5550, which is 135 beyond the
    // 5415 passed to withPrompt.
    SearchLayout l = SearchLayout::narrow().withPrompt(intPromptWidth, intFindLeft, 5415);
    l.findButton.moveLeft(5550);
    // The hint gets the same top as the two buttons below, to keep the bottom row in line. The
    // first button ends at 4605 (3450 plus 1155) and the second starts at 4860, which leaves a gap
    // of 255.
    l.findHint.moveTop(3870);
    l.ok = QRect(3450, 3870, 1155, 375);
    l.close = QRect(4860, 3870, 1155, 375);
    return l;
}

} // namespace

// Units are searched by code, hence column 0, and the empty list leaves the case of both columns
// alone, so "kg" isn't shown as "KG". The rows come in the data file's order, so they can't be
// assumed sorted by code. Unlike most pickers here, this one sets blnShowWithoutDb to false.
frmListSearchUnitaMisura::frmListSearchUnitaMisura()
    : SearchWindow({.name = "frmListSearchUnitaMisura",
                    .strCaption = QStringLiteral("Lista Unità di Misura"),
                    .strPrompt = QStringLiteral("Inserire il codice dell'U.M.:"),
                    .strFindTip = QStringLiteral("Trova unità di misura"),
                    .list = codeTable(&readUnitList<DbTexts>, 2000, 5000, {}, 0),
                    .outputCols = {0, 1},
                    .layout = lowButtons(1845, 2100),
                    .promptName = "Label1",
                    .blnFindTipOnHint = true,
                    .blnShowWithoutDb = false})
{
}

int frmListSearchUnitaMisura::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchUnitaMisura frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Reads the transport reasons. The accounting reasons have a picker with the same prompt and find
// tip, so the title and the reader are what tell the two apart. Only the capitals are switched
// off; the search stays on the description, since codeTable's last argument is left at 1.
frmListSearchCausali::frmListSearchCausali()
    : SearchWindow({.name = "frmListSearchCausali",
                    .strCaption = QStringLiteral("Lista Causali"),
                    .strPrompt = QStringLiteral("Inserire la causale:"),
                    .strFindTip = QStringLiteral("Trova Causale"),
                    .list = codeTable(&readTransportReasonList<DbTexts>, 900, 4900, {}),
                    .outputCols = {0, 1},
                    .layout = lowButtons(1320, 1590),
                    .promptName = "Label1",
                    .blnFindTipOnHint = true})
{
}

// Returns code and description only; there is no movement here, unlike in the picker of accounting
// reasons.
int frmListSearchCausali::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchCausali frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Takes codeTable's defaults, so the description is capitalised and searched. blnFindTipOnHint is
// set here as in the other transport pickers, while the layout stays the narrow one without the
// lowered buttons.
frmListSearchSpedizioni::frmListSearchSpedizioni()
    : SearchWindow({.name = "frmListSearchSpedizioni",
                    .strCaption = QStringLiteral("Lista Spedizioni"),
                    .strPrompt = QStringLiteral("Inserire la spedizione:"),
                    .strFindTip = QStringLiteral("Trova Spedizione"),
                    .list = codeTable(&readShippingList<DbTexts>, 900, 4800),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1515, 1800, 5445),
                    .blnFindTipOnHint = true})
{
}

int frmListSearchSpedizioni::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchSpedizioni frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Differs from the shipping picker in its texts, reader and prompt width. The find box starts at
// 1800 in both, although the prompts are 1530 and 1515 wide.
frmListSearchAspettoBeni::frmListSearchAspettoBeni()
    : SearchWindow({.name = "frmListSearchAspettoBeni",
                    .strCaption = QStringLiteral("Lista Aspetto Beni"),
                    .strPrompt = QStringLiteral("Inserire l'aspetto beni:"),
                    .strFindTip = QStringLiteral("Trova Aspetto Beni"),
                    .list = codeTable(&readGoodsAppearanceList<DbTexts>, 900, 4800),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1530, 1800, 5445),
                    .blnFindTipOnHint = true})
{
}

int frmListSearchAspettoBeni::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchAspettoBeni frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// The short prompt takes 1065, so the find box can start at 1320, while the 5445 passed last is
// the same as for the two pickers above. The code column is wider here, 1200 against 900, and the
// description gives up 300 for it.
frmListSearchPorti::frmListSearchPorti()
    : SearchWindow({.name = "frmListSearchPorti",
                    .strCaption = QStringLiteral("Lista Porti"),
                    .strPrompt = QStringLiteral("Inserire il porto:"),
                    .strFindTip = QStringLiteral("Trova Porto"),
                    .list = codeTable(&readFreightTermList<DbTexts>, 1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1065, 1320, 5445),
                    .blnFindTipOnHint = true})
{
}

int frmListSearchPorti::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchPorti frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// ------------------------------------ VAT codes, payment and due-date kinds

frmListSearchCodiciIva::frmListSearchCodiciIva()
    : SearchWindow({.name = "frmListSearchCodiciIva",
                    .strCaption = QStringLiteral("Lista Codici Iva"),
                    .strPrompt = QStringLiteral("Inserire codice iva:"),
                    .strFindTip = QStringLiteral("Trova codice iva"),
                    .list = codeTable(&readVatCodeList<DbTexts>, 2000, 5000, {}, 0),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1335, 1590, 5415),
                    .promptName = "Label1",
                    .blnShowWithoutDb = false})
{
}

// The picker is set up like the one for units: search by code, no capitals, and blnShowWithoutDb
// false. A change to how code-searched lists behave should be checked on both.
int frmListSearchCodiciIva::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchCodiciIva frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Lists the kinds of payment, not the payment terms. The empty list keeps the descriptions as
// stored, while the search stays on the description by default.
frmListSearchTipoPagamento::frmListSearchTipoPagamento()
    : SearchWindow({.name = "frmListSearchTipoPagamento",
                    .strCaption = QStringLiteral("Lista Tipo Pagamento"),
                    .strPrompt = QStringLiteral("Inserire il tipo pagamento:"),
                    .strFindTip = QStringLiteral("Trova Tipo Pagamento"),
                    .list = codeTable(&readPaymentTypeList<DbTexts>, 900, 4900, {}),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1800, 2070, 5415),
                    .promptName = "Label1"})
{
}

int frmListSearchTipoPagamento::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchTipoPagamento frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

// Shares its column widths, lack of capitals and search column with the payment kinds. Its prompt
// is narrower, 1695 against 1800, but the find box starts at 2070 in both.
frmListSearchTipoScadenza::frmListSearchTipoScadenza()
    : SearchWindow({.name = "frmListSearchTipoScadenza",
                    .strCaption = QStringLiteral("Lista Tipo Scadenza"),
                    .strPrompt = QStringLiteral("Inserire il tipo scadenza:"),
                    .strFindTip = QStringLiteral("Trova Tipo Scadenza"),
                    .list = codeTable(&readDueDateTypeList<DbTexts>, 900, 4900, {}),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1695, 2070, 5415),
                    .promptName = "Label1"})
{
}

// As in the other two-column pickers, the addresses follow outputCols {0, 1}, and the result of
// runSearch is passed on unchanged for the caller to judge.
int frmListSearchTipoScadenza::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchTipoScadenza frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}
