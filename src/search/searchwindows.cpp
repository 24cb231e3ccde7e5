// The pickers whose whole difference from the family is their configuration
// (and, for the accounting reasons, the movement word of a cell).
#include "search/searchwindows.h"

#include "core/variant.h"

namespace {

const QString kHeaderCodeDesc = QStringLiteral("<Codice |<Descrizione");
const QString kHeaderParty = QStringLiteral("<Codice |<Ragione Sociale |<Indirizzo |<Cap |<Comune |<Prov.");

// A list of parties of two kinds, with "CLIFOR" among both.
SearchList partiesOfKind(const char *kind)
{
    return {.strSql = QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                                     "A_CliComune, A_CliProvincia FROM tb_clienti "
                                     "WHERE UPPER(A_CliTipo) IN (?, 'CLIFOR') "
                                     "ORDER BY A_CliRagioneSociale, I_CodCliente"),
            .vntParams = {QString::fromLatin1(kind)},
            .strHeader = kHeaderParty,
            .widths = {800, 3500, 2000, 600, 2000, 600},
            .capitalised = {1},
            .intFindCol = 1};
}

// A code table of two columns read by description, then code.
SearchList codeTable(const QString &strSql, int intCodeWidth, int intDescWidth,
                     QList<int> capitalised = {1}, int intFindCol = 1)
{
    return {.strSql = strSql,
            .strHeader = kHeaderCodeDesc,
            .widths = {intCodeWidth, intDescWidth},
            .capitalised = std::move(capitalised),
            .intFindCol = intFindCol};
}

} // namespace

// ------------------------------------------------------------ parties

SearchList frmListSearchClienti::partyList() { return partiesOfKind("CLI"); }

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

int frmListSearchClienti::RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo,
                                QString &strCap, QString &strComune, QString &strProvincia)
{
    frmListSearchClienti frm;
    return frm.runSearch({&strCodice, &strRagSoc, &strIndirizzo, &strCap, &strComune, &strProvincia});
}

SearchList frmListSearchFornitore::partyList() { return partiesOfKind("FOR"); }

frmListSearchFornitore::frmListSearchFornitore()
    : SearchWindow({.name = "frmListSearchFornitore",
                    .strCaption = QStringLiteral("Lista Fornitori"),
                    .strPrompt = QStringLiteral("Inserire il fornitore:"),
                    .strFindTip = QStringLiteral("Trova Fornitore"),
                    .list = partyList(),
                    .outputCols = {0, 1, 2, 3, 4, 5},
                    .layout = [] {
                        SearchLayout l = SearchLayout::wide().withPrompt(1275, 1530, 5565);
                        l.findButton.moveLeft(5700);
                        return l;
                    }()})
{
}

int frmListSearchFornitore::RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo,
                                  QString &strCap, QString &strComune, QString &strProvincia)
{
    frmListSearchFornitore frm;
    return frm.runSearch({&strCodice, &strRagSoc, &strIndirizzo, &strCap, &strComune, &strProvincia});
}

frmListSearchComuni::frmListSearchComuni()
    : SearchWindow({.name = "frmListSearchComuni",
                    .strCaption = QStringLiteral("Lista Comuni"),
                    .strPrompt = QStringLiteral("Inserire il comune:"),
                    .strFindTip = QStringLiteral("Trova Comune"),
                    // Every province with its towns, each town with every
                    // postcode: a province without towns and a town without
                    // postcodes still give their row.
                    .list = {.strSql = QStringLiteral(
                                 "SELECT c.A_ComNome, p.A_ProSigla, k.A_Cap "
                                 "FROM tb_province p "
                                 "LEFT JOIN tb_comuni c ON c.I_CodProvicia = p.I_CodProvincia "
                                 "LEFT JOIN tb_join_comuni_cap j ON j.I_CodComune = c.I_CodComune "
                                 "LEFT JOIN tb_cap k ON k.I_CodCap = j.I_CodCap "
                                 "ORDER BY c.A_ComNome, p.A_ProSigla, k.A_Cap"),
                             .strHeader = QStringLiteral("<Comune |<Provincia |<Cap"),
                             .widths = {4000, 800, 700},
                             .capitalised = {},
                             .intFindCol = 0},
                    .outputCols = {0, 1, 2},
                    .layout = SearchLayout::narrow().withPrompt(1335, 1590, 5445),
                    .promptName = "Label1"})
{
}

int frmListSearchComuni::RunMe(QString &strNomeComune, QString &strSiglaProvincia, QString &strCap)
{
    frmListSearchComuni frm;
    return frm.runSearch({&strNomeComune, &strSiglaProvincia, &strCap});
}

frmListSearchDestinazioni::frmListSearchDestinazioni()
    : SearchWindow({.name = "frmListSearchDestinazioni",
                    .strCaption = QStringLiteral("Lista Destinazioni"),
                    .strPrompt = QStringLiteral("Inserire la destinazione:"),
                    .strFindTip = QStringLiteral("Trova Destinazione"),
                    .list = {.strSql = QStringLiteral(
                                 "SELECT A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                                 "A_DestComune, A_DestProvincia FROM tb_destinazioni "
                                 "ORDER BY A_DestDescrizione, A_CodDestinazione"),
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

// ------------------------------------------- agents, carriers, banks, price lists

frmListSearchAgenti::frmListSearchAgenti()
    : SearchWindow({.name = "frmListSearchAgenti",
                    .strCaption = QStringLiteral("Lista Agenti"),
                    .strPrompt = QStringLiteral("Inserire l'agente:"),
                    .strFindTip = QStringLiteral("Trova Agente"),
                    .list = {.strSql = QStringLiteral("SELECT A_CodAgente, A_AgeNome, A_AgeComune, A_AgeProvincia "
                                                      "FROM tb_agenti ORDER BY A_AgeNome, A_CodAgente"),
                             .strHeader = QStringLiteral("<Codice |<Nome |<Comune |<Prov."),
                             .widths = {900, 3700, 1000, 700},
                             .capitalised = {1}},
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1155, 1410, 5445)})
{
}

int frmListSearchAgenti::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchAgenti frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

frmListSearchVettori::frmListSearchVettori()
    : SearchWindow({.name = "frmListSearchVettori",
                    .strCaption = QStringLiteral("Lista Vettori"),
                    .strPrompt = QStringLiteral("Inserire il vettore:"),
                    .strFindTip = QStringLiteral("Trova Vettore"),
                    .list = {.strSql = QStringLiteral(
                                 "SELECT A_CodVettore, A_VetRagioneSociale, A_VetComune, A_VetProvincia "
                                 "FROM tb_vettori ORDER BY A_VetRagioneSociale, A_CodVettore"),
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

frmListSearchBanche::frmListSearchBanche()
    : SearchWindow({.name = "frmListSearchBanche",
                    .strCaption = QStringLiteral("Lista Banche"),
                    .strPrompt = QStringLiteral("Inserire la banca:"),
                    .strFindTip = QStringLiteral("Trova Banca"),
                    .list = {.strSql = QStringLiteral(
                                 "SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, A_BanABI, "
                                 "A_BanCAB, A_BanContoCorrente, A_BanCIN FROM tb_banche "
                                 "ORDER BY A_BanDescrizione, I_CodBanca"),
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

frmListSearchListini::frmListSearchListini()
    : SearchWindow({.name = "frmListSearchListini",
                    .strCaption = QStringLiteral("Lista Listini"),
                    .strPrompt = QStringLiteral("Inserire descrizione listino:"),
                    .strFindTip = QStringLiteral("Trova Listino"),
                    // The creation date is shown as the entry window stored it.
                    .list = {.strSql = QStringLiteral("SELECT A_CodListino, A_LisDescrizione, A_LisDataCrezione "
                                                      "FROM tb_listini ORDER BY A_LisDescrizione, A_CodListino"),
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
                    .list = codeTable(QStringLiteral("SELECT A_CodClasse, A_ClasseDescrizione FROM tb_classi "
                                                     "ORDER BY A_ClasseDescrizione, A_CodClasse"),
                                      1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1215, 1440, 5445)})
{
}

int frmListSearchClassi::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchClassi frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

frmListSearchMastri::frmListSearchMastri()
    : SearchWindow({.name = "frmListSearchMastri",
                    .strCaption = QStringLiteral("Lista Mastri"),
                    .strPrompt = QStringLiteral("Inserire il mastro:"),
                    .strFindTip = QStringLiteral("Trova Mastro"),
                    .list = codeTable(QStringLiteral("SELECT A_CodMastro, A_MastroDescrizione FROM tb_mastri "
                                                     "ORDER BY A_MastroDescrizione, A_CodMastro"),
                                      1200, 4500),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1170, 1440, 5445)})
{
}

int frmListSearchMastri::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchMastri frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

frmListSearchGruppi::frmListSearchGruppi()
    : SearchWindow({.name = "frmListSearchGruppi",
                    .strCaption = QStringLiteral("Lista Gruppi"),
                    .strPrompt = QStringLiteral("Inserire il gruppo:"),
                    .strFindTip = QStringLiteral("Trova Gruppo"),
                    .list = {.strSql = QStringLiteral(
                                 "SELECT g.A_CodGruppo, g.A_GruppoDescrizione, m.A_CodMastro, "
                                 "m.A_MastroDescrizione FROM tb_gruppi g "
                                 "INNER JOIN tb_mastri m ON m.A_CodMastro = g.A_CodMastro "
                                 "ORDER BY g.A_GruppoDescrizione, g.A_CodGruppo"),
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<Cod.Mastro |<Mastro"),
                             .widths = {1000, 3000, 1000, 3000},
                             .capitalised = {1, 2, 3}},
                    .outputCols = {0, 1, 2, 3},
                    .layout = SearchLayout::narrow().withPrompt(1200, 1440, 5445)})
{
}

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
                    .list = {.strSql = QStringLiteral("SELECT A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                                                      "FROM tb_articoli ORDER BY A_ArtDescrizione, A_CodArticolo"),
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<U.M."),
                             .widths = {900, 4000, 800},
                             .capitalised = {1}},
                    .outputCols = {0, 1, 2}})
{
}

int frmListSearchArticoli::RunMe(QString &strCodice, QString &strDescrizione, QString &strUnMisura,
                                 bool blnEnabledDblClick)
{
    frmListSearchArticoli frm;
    frm.m_blnDblClickChooses = blnEnabledDblClick;
    return frm.runSearch({&strCodice, &strDescrizione, &strUnMisura});
}

frmListSearchCausaliCont::frmListSearchCausaliCont()
    : SearchWindow({.name = "frmListSearchCausaliCont",
                    .strCaption = QStringLiteral("Lista Causali Contabili"),
                    .strPrompt = QStringLiteral("Inserire la causale:"),
                    .strFindTip = QStringLiteral("Trova Causale"),
                    .list = {.strSql = QStringLiteral(
                                 "SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento "
                                 "FROM tb_causali_contabili_main ORDER BY A_CauDescrizione, A_CodCausale"),
                             .strHeader = QStringLiteral("<Codice |<Descrizione |<Movimento"),
                             .widths = {1000, 4000, 1300},
                             .capitalised = {1}},
                    .outputCols = {0, 1, 2},
                    .layout = [] {
                        SearchLayout l = SearchLayout::wide().withPrompt(1320, 1590, 5625);
                        l.findButton.moveLeft(5760);
                        return l;
                    }()})
{
}

QString frmListSearchCausaliCont::cellText(int intCol, const QVariant &vntValue) const
{
    if (intCol != 2)
        return SearchWindow::cellText(intCol, vntValue);
    // The movement as a word; a code that is none of the five shows nothing.
    const QString strCode = mstrText(vntValue).toUpper();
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
    return QString();
}

int frmListSearchCausaliCont::RunMe(QString &strCodice, QString &strDescrizione, QString &strMovimento)
{
    frmListSearchCausaliCont frm;
    return frm.runSearch({&strCodice, &strDescrizione, &strMovimento});
}

frmListSearchPagamenti::frmListSearchPagamenti()
    : SearchWindow({.name = "frmListSearchPagamenti",
                    .strCaption = QStringLiteral("Lista Pagamenti"),
                    .strPrompt = QStringLiteral("Inserire pagamento:"),
                    .strFindTip = QStringLiteral("Trova Pagamento"),
                    .list = codeTable(QStringLiteral("SELECT A_CodPagamento, A_PagDescrizione FROM tb_pagamenti "
                                                     "ORDER BY A_PagDescrizione, A_CodPagamento"),
                                      1200, 4500),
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
    SearchLayout l = SearchLayout::narrow().withPrompt(intPromptWidth, intFindLeft, 5415);
    l.findButton.moveLeft(5550);
    l.findHint.moveTop(3870);
    l.ok = QRect(3450, 3870, 1155, 375);
    l.close = QRect(4860, 3870, 1155, 375);
    return l;
}

} // namespace

frmListSearchUnitaMisura::frmListSearchUnitaMisura()
    : SearchWindow({.name = "frmListSearchUnitaMisura",
                    .strCaption = QStringLiteral("Lista Unità di Misura"),
                    .strPrompt = QStringLiteral("Inserire il codice dell'U.M.:"),
                    .strFindTip = QStringLiteral("Trova unità di misura"),
                    .list = codeTable(QStringLiteral("SELECT A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura"),
                                      2000, 5000, {}, 0),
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

frmListSearchCausali::frmListSearchCausali()
    : SearchWindow({.name = "frmListSearchCausali",
                    .strCaption = QStringLiteral("Lista Causali"),
                    .strPrompt = QStringLiteral("Inserire la causale:"),
                    .strFindTip = QStringLiteral("Trova Causale"),
                    .list = codeTable(QStringLiteral("SELECT A_CodCausale, A_CauDescrizione FROM tb_causali "
                                                     "ORDER BY A_CauDescrizione, A_CodCausale"),
                                      900, 4900, {}),
                    .outputCols = {0, 1},
                    .layout = lowButtons(1320, 1590),
                    .promptName = "Label1",
                    .blnFindTipOnHint = true})
{
}

int frmListSearchCausali::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchCausali frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

frmListSearchSpedizioni::frmListSearchSpedizioni()
    : SearchWindow({.name = "frmListSearchSpedizioni",
                    .strCaption = QStringLiteral("Lista Spedizioni"),
                    .strPrompt = QStringLiteral("Inserire la spedizione:"),
                    .strFindTip = QStringLiteral("Trova Spedizione"),
                    .list = codeTable(QStringLiteral("SELECT A_CodSpedizione, A_SpeDescrizione FROM tb_spedizioni "
                                                     "ORDER BY A_SpeDescrizione, A_CodSpedizione"),
                                      900, 4800),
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

frmListSearchAspettoBeni::frmListSearchAspettoBeni()
    : SearchWindow({.name = "frmListSearchAspettoBeni",
                    .strCaption = QStringLiteral("Lista Aspetto Beni"),
                    .strPrompt = QStringLiteral("Inserire l'aspetto beni:"),
                    .strFindTip = QStringLiteral("Trova Aspetto Beni"),
                    .list = codeTable(QStringLiteral("SELECT A_CodAspettoBene, A_AbDescrizione FROM tb_aspetto_beni "
                                                     "ORDER BY A_AbDescrizione, A_CodAspettoBene"),
                                      900, 4800),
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

frmListSearchPorti::frmListSearchPorti()
    : SearchWindow({.name = "frmListSearchPorti",
                    .strCaption = QStringLiteral("Lista Porti"),
                    .strPrompt = QStringLiteral("Inserire il porto:"),
                    .strFindTip = QStringLiteral("Trova Porto"),
                    .list = codeTable(QStringLiteral("SELECT A_CodPorto, A_PortoDescrizione FROM tb_porti "
                                                     "ORDER BY A_PortoDescrizione, A_CodPorto"),
                                      1200, 4500),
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
                    .list = codeTable(QStringLiteral("SELECT A_CodIva, A_IvaDescrizione FROM tb_codici_iva"),
                                      2000, 5000, {}, 0),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1335, 1590, 5415),
                    .promptName = "Label1",
                    .blnShowWithoutDb = false})
{
}

int frmListSearchCodiciIva::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchCodiciIva frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}

frmListSearchTipoPagamento::frmListSearchTipoPagamento()
    : SearchWindow({.name = "frmListSearchTipoPagamento",
                    .strCaption = QStringLiteral("Lista Tipo Pagamento"),
                    .strPrompt = QStringLiteral("Inserire il tipo pagamento:"),
                    .strFindTip = QStringLiteral("Trova Tipo Pagamento"),
                    .list = codeTable(QStringLiteral("SELECT A_CodTipoPagamento, A_TipoPagDescrizione "
                                                     "FROM tb_tipo_pagamento ORDER BY A_TipoPagDescrizione"),
                                      900, 4900, {}),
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

frmListSearchTipoScadenza::frmListSearchTipoScadenza()
    : SearchWindow({.name = "frmListSearchTipoScadenza",
                    .strCaption = QStringLiteral("Lista Tipo Scadenza"),
                    .strPrompt = QStringLiteral("Inserire il tipo scadenza:"),
                    .strFindTip = QStringLiteral("Trova Tipo Scadenza"),
                    .list = codeTable(QStringLiteral("SELECT A_CodTipoScadenza, A_TipoScadDescrizione "
                                                     "FROM tb_tipo_scadenza ORDER BY A_TipoScadDescrizione"),
                                      900, 4900, {}),
                    .outputCols = {0, 1},
                    .layout = SearchLayout::narrow().withPrompt(1695, 2070, 5415),
                    .promptName = "Label1"})
{
}

int frmListSearchTipoScadenza::RunMe(QString &strCodice, QString &strDescrizione)
{
    frmListSearchTipoScadenza frm;
    return frm.runSearch({&strCodice, &strDescrizione});
}
