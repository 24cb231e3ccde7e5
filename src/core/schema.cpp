// The tables of the data file.
//
// Each table is listed once with its columns; the declared type of a column
// follows from its prefix: A_ text (with the built-in case-insensitive
// collation; statements compare by the program's own where it matters),
// B_ yes/no (-1/0), I_ and N_ whole numbers, M_ money. A leading "*" marks
// the autonumber key. The data file carries no foreign keys, no unique
// constraints and no defaults: the windows make those tests themselves. The
// indexes below only keep lists and lookups fast.
#include "core/schema.h"

#include "core/db.h"

#include <sqlite3.h>

#include <QDir>
#include <QSet>

namespace {

// One row of either list below. In kTables it describes a whole table; in kIndexes it describes
// one index, so the same table name may come back in several rows there. Both members point to
// string literals, so nothing is owned or freed.
struct TableDef
{
    const char *name;
    // Names parted by spaces. For a table a leading "*" may mark the key; for an index the names
    // stand bare, since they go into the SQL unchanged, and their order is the order of the index:
    // "N_PreAnno I_NumPreventivo" serves a search by year alone, but not one by number alone.
    const char *columns;
};

// clang-format off
constexpr TableDef kTables[] = {
    // Settings, account, parties and masters.
    {"tb_impostazioni",
     "A_ImpRagSoc A_ImpIndirizzo A_ImpComune A_ImpProvincia A_ImpCap A_ImpPIva A_ImpTelefono A_ImpFax "
     "A_ImpNote A_ImpLogo B_ImpAddDati B_ImpAddLogo A_ImpAltezzaInt B_ImpAbilitaRitAcc A_ImpAlRitAcc "
     "N_ImpIntestFontSize N_ImpIntestFontColor B_ImpStampaPrezziBolle A_ImpCodFisc B_ImpStampaBold "
     "N_ImpDecimaliMoneta N_ImpDecimaliQuantita"},
    {"tb_account", "I_CodAccount A_AccUserName A_AccPassword"},
    {"tb_clienti",
     "*I_CodCliente A_CliRagioneSociale A_CliIndirizzo A_CliComune A_CliProvincia A_CliCap "
     "A_CliPartitaIva A_CliCodiceFiscale A_CliTelefono A_CliFax A_CliEmail A_CliCellulare A_CliNote "
     "A_CodPagamento I_CodBanca A_CodListino A_CodIva A_CliFido A_CodAgente A_CliProvvigione "
     "A_CliIndirizzoDest A_CliComuneDest A_CliProvinciaDest A_CliCapDest A_CodVettore A_CodPorto "
     "A_CliIndirizzoInvioFatt A_CliComuneInvioFatt A_CliProvinciaInvioFatt A_CliCapInvioFatt A_CliTipo "
     "A_CodConto A_CodContoFor"},
    {"tb_banche",
     "*I_CodBanca A_BanDescrizione A_BanAgenzia A_BanIndirizzo A_BanCap A_BanComune A_BanProvincia "
     "A_BanTelefono A_BanFax A_BanSiglaPaese A_BanCodiceControllo A_BanCIN A_BanABI A_BanCAB "
     "A_BanContoCorrente A_BanNote B_BanPropria"},
    {"tb_agenti",
     "*I_CodAgente A_CodAgente A_AgeNome A_AgeIndirizzo A_AgeCap A_AgeComune A_AgeProvincia "
     "A_AgeCodiceFiscale A_AgePartitaIva A_AgeTelefono A_AgeFax A_AgeEmail A_AgeNote"},
    {"tb_vettori",
     "*I_CodVettore A_CodVettore A_VetRagioneSociale A_VetIndirizzo A_VetCap A_VetComune A_VetProvincia "
     "A_VetCodiceFiscale A_VetPartitaIva A_VetTelefono A_VetFax A_VetEmail A_VetNote"},
    {"tb_destinazioni",
     "*I_CodDestinazione A_CodDestinazione A_DestDescrizione A_DestIndirizzo A_DestCap A_DestComune "
     "A_DestProvincia A_DestNote"},
    {"tb_porti", "*I_CodPorto A_CodPorto A_PortoDescrizione A_PortoNote"},
    {"tb_aspetto_beni", "*I_CodAspettoBene A_CodAspettoBene A_AbDescrizione"},
    {"tb_spedizioni", "*I_CodSpedizione A_CodSpedizione A_SpeDescrizione"},
    {"tb_causali", "*I_CodCausale A_CodCausale A_CauDescrizione"},
    {"tb_unita_misura", "*I_CodUnitaMisura A_CodUnitaMisura A_UmDescrizione"},
    {"tb_articoli",
     "*I_CodArticolo A_CodArticolo A_ArtDescrizione A_CodUnitaMisura A_DesUnitaMisura A_CodIva"},
    {"tb_listini", "*I_CodListino A_CodListino A_LisDescrizione A_LisDataCrezione"},
    {"tb_listini_base",
     "A_CodListino A_CodArticolo A_LisPrezzoListino A_LisRibasso A_LisSconto1 A_LisSconto2 A_LisSconto3 "
     "A_LisPrezzo"},
    {"tb_codici_iva",
     "*I_CodIva A_CodIva A_IvaDescrizione A_IvaPercentuale B_IvaFuoriCampo A_IvaIndetraibile"},
    {"tb_pagamenti",
     "*I_CodPagamento A_CodPagamento A_PagDescrizione A_CodTipoPagamento A_CodTipoScadenza "
     "N_PagNumScadenze A_PagScadenze N_PagAnnoCommerciale A_PagGiornoFisso"},
    {"tb_tipo_pagamento", "A_CodTipoPagamento A_TipoPagDescrizione"},
    {"tb_tipo_scadenza", "A_CodTipoScadenza A_TipoScadDescrizione"},
    {"tb_classi", "A_CodClasse A_ClasseDescrizione"},
    {"tb_mastri", "A_CodMastro A_MastroDescrizione A_CodClasse"},
    {"tb_gruppi", "A_CodGruppo A_GruppoDescrizione A_CodMastro A_GruppoTipo"},
    {"tb_conti", "A_CodConto A_ContoDescrizione A_CodGruppo A_ContoTipo"},
    {"tb_causali_contabili_main", "A_CodCausale A_CauDescrizione A_CauMovimento B_CauPredefinita"},
    {"tb_causali_contabili_descrizione",
     "*I_CodScrittura A_CodCausale A_CodGruppo A_CodConto A_ScritturaSegno"},
    {"tb_depositi", "I_CodDeposito A_DepNome B_DepPredefinito"},
    {"tb_comuni", "I_CodComune A_ComNome I_CodProvicia"},
    {"tb_province", "I_CodProvincia A_ProSigla"},
    {"tb_cap", "I_CodCap A_Cap"},
    {"tb_join_comuni_cap", "I_CodComune I_CodCap"},

    // Sales and purchase documents.
    {"tb_preventivi_main",
     "*I_CodPreventivo I_NumPreventivo A_PreGiorno A_PreMese N_PreAnno I_CodCliente A_PreCliente "
     "A_PreIndirizzo A_PreCap A_PreComune A_PreProvincia A_PreTelefono A_PrePIva A_CodPagamento "
     "A_PrePagamento A_PreOggetto A_PreAttenzione A_PreConsegna A_PreIva A_PreDescIva A_PreTotale "
     "A_CodListino A_PreIndirizzoInvio A_PreCapInvio A_PreComuneInvio A_PreProvinciaInvio "
     "A_PreIndirizzoDest A_PreCapDest A_PreComuneDest A_PreProvinciaDest B_PreFirma A_PreNotaChiusura "
     "A_CodTipoPagamento A_CodTipoScadenza A_PagScadenze N_PagAnnoCommerciale A_PagGiornoFisso "
     "A_PreCliCodFisc"},
    {"tb_preventivi_descrizione",
     "*I_CodDescPreventivo I_NumPreventivo N_PreAnno A_CodArticolo A_DescPreArticolo "
     "A_DescPreUnitaMisura A_DescPreQuantita A_DescPrePrezzo A_DescPreImpTot A_DescPreTipoArticolo "
     "A_DescPreSconto"},
    {"tb_preventivi_note",
     "*I_CodNotePreventivo I_NumPreventivo N_PreAnno A_NotePreTitolo A_NotePreDescrizione"},
    {"tb_bolle_main",
     "*I_CodBolla I_NumBolla A_BollaGiorno A_BollaMese N_BollaAnno A_CodCausale A_BollaCausale "
     "I_CodCliente A_BollaCliente A_BollaIndirizzo A_BollaCap A_BollaComune A_BollaProvincia "
     "A_BollaTelefono A_BollaPIva A_BollaIndirizzoDest A_BollaCapDest A_BollaComuneDest "
     "A_BollaProvinciaDest A_CodPorto A_BollaPorto A_CodPagamento A_BollaPagamento A_CodVettore "
     "A_BollaVettore A_CodDestinazione A_BollaDestinazione A_CodSpedizione A_BollaSpedizione "
     "A_CodAspettoBene A_BollaAspettoBene A_BollaNote A_BollaGiornoRitiro A_BollaMeseRitiro "
     "A_BollaAnnoRitiro A_BollaPeso N_BollaColli N_BollaNumFattura N_BollaFatturaAnno I_NumPreventivo "
     "N_PreAnno A_BollaPreventivo B_BollaSommaQuantitaArt A_CodListino B_BollaStampaPrezzi "
     "A_BollaTotale A_BollaCliCodFisc A_BollaDataInizioTrasporto A_BollaOraInizioTrasporto"},
    {"tb_bolle_descrizione",
     "*I_CodDescBolla I_NumBolla N_BollaAnno A_CodArticolo A_DescBollaArticolo A_DescBollaUnitaMisura "
     "A_DescBollaQuantita A_DescBollaColli A_DescBollaTipoArticolo A_DescBollaPrezzo A_DescBollaImpTot "
     "A_DescBollaSconto"},
    {"tb_fatture_main",
     "*I_CodFattura I_NumFattura A_FattGiorno A_FattMese N_FattAnno A_FattTipo A_CodCausale "
     "A_FattCausale I_CodCliente A_FattCliente A_FattIndirizzo A_FattCap A_FattComune A_FattProvincia "
     "A_FattTelefono A_FattPIva A_FattIndirizzoDest A_FattCapDest A_FattComuneDest A_FattProvinciaDest "
     "A_CodPagamento A_FattPagamento I_CodBanca A_FattBanca A_FattABI A_FattCAB A_FattCC A_FattCIN "
     "A_CodIva A_FattIva A_FattRifOrdine A_CodPorto A_FattPorto A_CodVettore A_FattVettore "
     "A_CodDestinazione A_FattDestinazione A_CodSpedizione A_FattSpedizione A_CodAspettoBene "
     "A_FattAspettoBene A_FattNote A_FattGiornoRitiro A_FattMeseRitiro A_FattAnnoRitiro A_FattPeso "
     "N_FattColli B_FattAllegaDDTAutom A_FattTotMerce A_FattSpeseBanca A_FattSpeseTrasporto "
     "A_FattImponibile1 A_FattImponibile2 A_FattImponibile3 A_FattImponibileTot A_FattAlIva1 "
     "A_FattAlIva2 A_FattAlIva3 A_FattIva1 A_FattIva2 A_FattIva3 A_FattIvaTot A_FattTotale A_CodListino "
     "A_FattIndirizzoInvio A_FattCapInvio A_FattComuneInvio A_FattProvinciaInvio I_NumPreventivo "
     "N_PreAnno A_FattPreventivo B_FattSommaQuantitaArt B_FattRitAcc A_FattImpRitAcc A_FattAlRitAcc "
     "A_FattRitAcc A_FattNettoDaPagare A_FattDescAlIva1 A_FattDescAlIva2 A_FattDescAlIva3 "
     "B_FattContabilizzata A_FattCliCodFisc B_FattStampaScadenze A_FattDataInizioTrasporto "
     "A_FattOraInizioTrasporto A_FattSiglaPaese A_FattCodiceControllo"},
    {"tb_fatture_descrizione",
     "*I_CodDescFattura I_NumFattura N_FattAnno I_NumBolla A_BollaData A_CodArticolo "
     "A_DescBollaArticolo A_DescBollaUnitaMisura A_DescBollaQuantita A_DescBollaPrezzo "
     "A_DescBollaImpTot A_DescBollaColli A_DescBollaTipoArticolo A_DescBollaSconto"},
    {"tb_notecredito_main",
     "*I_CodNotaCredito I_NumNotaCredito A_NotCrGiorno A_NotCrMese N_NotCrAnno A_CodCausale "
     "A_NotCrCausale I_CodCliente A_NotCrCliente A_NotCrIndirizzo A_NotCrCap A_NotCrComune "
     "A_NotCrProvincia A_NotCrTelefono A_NotCrPIva A_CodPagamento A_NotCrPagamento I_CodBanca "
     "A_NotCrBanca A_NotCrABI A_NotCrCAB A_NotCrCC A_NotCrCIN A_CodIva A_NotCrIva A_NotCrRifOrdine "
     "A_NotCrTotMerce A_NotCrSpeseBanca A_NotCrSpeseTrasporto A_NotCrImponibile1 A_NotCrImponibile2 "
     "A_NotCrImponibile3 A_NotCrImponibileTot A_NotCrAlIva1 A_NotCrAlIva2 A_NotCrAlIva3 A_NotCrIva1 "
     "A_NotCrIva2 A_NotCrIva3 A_NotCrIvaTot A_NotCrTotale A_CodListino A_NotCrIndirizzoInvio "
     "A_NotCrCapInvio A_NotCrComuneInvio A_NotCrProvinciaInvio B_NotCrRitAcc A_NotCrImpRitAcc "
     "A_NotCrAlRitAcc A_NotCrRitAcc A_NotCrNettoDaPagare A_NorCrDescAlIva1 A_NorCrDescAlIva2 "
     "A_NorCrDescAlIva3 B_NotCrContabilizzata A_NotCrCliCodFisc A_NotCrSiglaPaese "
     "A_NotCrCodiceControllo"},
    {"tb_notecredito_descrizione",
     "*I_CodDescNotaCredito I_NumNotaCredito N_NotCrAnno A_CodArticolo A_DescNotCrArticolo "
     "A_DescNotCrUnitaMisura A_DescNotCrQuantita A_DescNotCrPrezzo A_DescNotCrImpTot "
     "A_DescNotCrTipoArticolo"},
    {"tb_documenti_acquisto",
     "*I_CodDocumento I_NumProtocollo A_DocGiornoReg A_DocMeseReg N_DocAnnoReg A_NumDocumento "
     "A_DocGiorno A_DocMese A_DocAnno A_CodCausale A_DocCausale I_CodFornitore A_DocFornitore "
     "A_DocIndirizzo A_DocCap A_DocComune A_DocProvincia A_DocTelefono A_DocPIva A_CodPagamento "
     "A_DocPagamento I_CodBanca A_DocBanca A_DocABI A_DocCAB A_DocCC A_DocCIN A_CodIva A_DocIva "
     "A_DocAlIva A_DocAlIvaInd A_DocNote A_DocImponibile1 A_DocImponibile2 A_DocImponibile3 "
     "A_DocImponibileTot A_DocAlIva1 A_DocAlIva2 A_DocAlIva3 A_DocDescAlIva1 A_DocDescAlIva2 "
     "A_DocDescAlIva3 A_DocAlIvaInd1 A_DocAlIvaInd2 A_DocAlIvaInd3 A_DocIva1 A_DocIva2 A_DocIva3 "
     "A_DocIvaTot A_DocFuoriCampoIva A_DocTotale B_DocRitAcc A_DocImpRitAcc A_DocAlRitAcc A_DocRitAcc "
     "A_DocNettoDaPagare A_DocTipo B_DocContabilizzato A_DocSiglaPaese A_DocCodiceControllo"},

    // Journal, cards, balances, due dates and warehouse.
    {"tb_prima_nota_main",
     "*I_CodRegistrazione I_NumRegistrazione A_RegGiorno A_RegMese N_RegAnno A_CodCausaleCont "
     "N_RegNumProtocollo A_RegNumDocumento A_RegDocGiorno A_RegDocMese A_RegDocAnno A_CodPagamento "
     "A_CodIva A_RegTotRegistrazione A_RegImponibile1 A_RegImponibile2 A_RegImponibile3 "
     "A_RegImponibileTot A_RegAlIva1 A_RegAlIva2 A_RegAlIva3 A_RegDescAlIva1 A_RegDescAlIva2 "
     "A_RegDescAlIva3 A_RegAlIvaInd1 A_RegAlIvaInd2 A_RegAlIvaInd3 A_RegIva1 A_RegIva2 A_RegIva3 "
     "A_RegIvaTot A_RegFuoriCampoIva A_RegCausaleContMovimento"},
    {"tb_prima_nota_descrizione",
     "*I_CodDesRegistrazione I_NumRegistrazione N_RegAnno A_CodGruppo A_CodConto A_DesRegNota "
     "A_DesRegDare A_DesRegAvere A_DesRegSegno N_DesRegPartitaNum N_DesRegPartitaAnno "
     "A_DesRegPartitaMov"},
    {"tb_scheda_contabile",
     "*I_CodSchedaContabile I_CodCliente A_ScGiornoRegistrazione A_ScMeseRegistrazione "
     "N_ScAnnoRegistrazione N_ScNumProtocollo A_ScDataDocumentoReg N_ScNumDocumento N_ScAnnoDocumento "
     "A_ScDataDocumento A_ScDescrizione A_ScDare A_ScAvere A_ScDareAvere N_ScOrdine N_ScInsDoc "
     "N_ScPartitaNum N_ScPartitaAnno I_CodDesRegistrazione"},
    {"tb_scheda_contabile_acquisti",
     "*I_CodSchedaContabile I_CodFornitore A_ScGiornoRegistrazione A_ScMeseRegistrazione "
     "N_ScAnnoRegistrazione N_ScNumProtocollo A_ScDataDocumentoReg A_ScNumDocumento N_ScAnnoDocumento "
     "A_ScDataDocumento A_ScDescrizione A_ScDare A_ScAvere A_ScDareAvere N_ScOrdine N_ScInsDoc "
     "N_ScPartitaNum N_ScPartitaAnno I_CodDesRegistrazione"},
    {"tb_saldo", "N_SaldoAnno I_CodCliente M_SaldoTotale B_SaldoUpdate"},
    {"tb_saldo_acquisti", "N_SaldoAnno I_CodFornitore M_SaldoTotale B_SaldoUpdate"},
    {"tb_scadenze",
     "*I_CodScadenza I_NumFattura N_FattAnno A_ScaGiorno A_ScaMese N_ScaAnno I_CodCliente A_ScaCliente "
     "A_ScaImportoTot B_ScaPagata N_ScaOrdine A_CodTipoPagamento A_CodTipoScadenza B_ScaRiBaPresentata "
     "I_CodBanca"},
    {"tb_scadenze_acquisti",
     "*I_CodScadenza I_NumProtocollo N_DocAnno A_ScaGiorno A_ScaMese N_ScaAnno I_CodFornitore "
     "A_ScaFornitore A_ScaImportoTot B_ScaPagata N_ScaOrdine A_CodTipoPagamento A_CodTipoScadenza"},
    {"tb_movimenti_magazzino",
     "*I_CodMovimento N_MovNumero A_CodArticolo N_MovAnno N_MovData I_CodDeposito A_MovSegno "
     "A_MovQuantita A_MovPrezzo A_MovRiferimento"},
    {"tb_saldo_magazzino", "N_SaldoAnno I_CodDeposito A_CodArticolo N_SaldoTotale B_SaldoUpdate"},
};

// Non-unique indexes: business keys (year first, so that "highest number of
// the year" is read from the index too), the codes that lookups search, the
// links of row tables to their header, party/year pairs, and the joins of the
// town search (province -> towns -> postcodes). The small reference tables
// of a few rows have none.
constexpr TableDef kIndexes[] = {
    {"tb_clienti", "A_CliRagioneSociale"},
    {"tb_clienti", "A_CliPartitaIva"},
    {"tb_clienti", "A_CodConto"},
    {"tb_clienti", "A_CodContoFor"},
    {"tb_agenti", "A_CodAgente"},
    {"tb_vettori", "A_CodVettore"},
    {"tb_destinazioni", "A_CodDestinazione"},
    {"tb_porti", "A_CodPorto"},
    {"tb_aspetto_beni", "A_CodAspettoBene"},
    {"tb_spedizioni", "A_CodSpedizione"},
    {"tb_causali", "A_CodCausale"},
    {"tb_unita_misura", "A_CodUnitaMisura"},
    {"tb_articoli", "A_CodArticolo"},
    {"tb_listini", "A_CodListino"},
    {"tb_listini_base", "A_CodListino A_CodArticolo"},
    {"tb_codici_iva", "A_CodIva"},
    {"tb_pagamenti", "A_CodPagamento"},
    {"tb_mastri", "A_CodMastro"},
    {"tb_gruppi", "A_CodGruppo"},
    {"tb_gruppi", "A_CodMastro"},
    {"tb_conti", "A_CodConto"},
    {"tb_conti", "A_CodGruppo"},
    {"tb_causali_contabili_main", "A_CodCausale"},
    {"tb_causali_contabili_descrizione", "A_CodCausale"},
    {"tb_causali_contabili_descrizione", "A_CodGruppo"},
    {"tb_causali_contabili_descrizione", "A_CodConto"},
    {"tb_comuni", "I_CodProvicia"},
    {"tb_cap", "I_CodCap"},
    {"tb_join_comuni_cap", "I_CodComune"},

    {"tb_preventivi_main", "N_PreAnno I_NumPreventivo"},
    {"tb_preventivi_main", "I_CodCliente"},
    {"tb_preventivi_descrizione", "N_PreAnno I_NumPreventivo"},
    {"tb_preventivi_note", "N_PreAnno I_NumPreventivo"},
    {"tb_bolle_main", "N_BollaAnno I_NumBolla"},
    {"tb_bolle_main", "I_CodCliente"},
    {"tb_bolle_main", "N_BollaFatturaAnno N_BollaNumFattura"},
    {"tb_bolle_descrizione", "N_BollaAnno I_NumBolla"},
    {"tb_fatture_main", "N_FattAnno I_NumFattura"},
    {"tb_fatture_main", "I_CodCliente"},
    {"tb_fatture_descrizione", "N_FattAnno I_NumFattura"},
    {"tb_notecredito_main", "N_NotCrAnno I_NumNotaCredito"},
    {"tb_notecredito_main", "I_CodCliente"},
    {"tb_notecredito_descrizione", "N_NotCrAnno I_NumNotaCredito"},
    {"tb_documenti_acquisto", "N_DocAnnoReg I_NumProtocollo"},
    {"tb_documenti_acquisto", "I_CodFornitore"},

    {"tb_prima_nota_main", "N_RegAnno I_NumRegistrazione"},
    {"tb_prima_nota_main", "N_RegAnno N_RegNumProtocollo"},
    // The journal list's order within a year: its last 50 without a sort.
    {"tb_prima_nota_main", "N_RegAnno I_CodRegistrazione"},
    {"tb_prima_nota_main", "A_CodCausaleCont"},
    {"tb_prima_nota_descrizione", "N_RegAnno I_NumRegistrazione"},
    {"tb_prima_nota_descrizione", "A_CodConto"},
    {"tb_prima_nota_descrizione", "A_CodGruppo"},
    {"tb_scheda_contabile", "I_CodCliente N_ScAnnoRegistrazione"},
    {"tb_scheda_contabile", "I_CodDesRegistrazione"},
    {"tb_scheda_contabile_acquisti", "I_CodFornitore N_ScAnnoRegistrazione"},
    {"tb_scheda_contabile_acquisti", "I_CodDesRegistrazione"},
    {"tb_saldo", "I_CodCliente N_SaldoAnno"},
    {"tb_saldo_acquisti", "I_CodFornitore N_SaldoAnno"},
    {"tb_scadenze", "N_FattAnno I_NumFattura"},
    {"tb_scadenze", "N_ScaAnno N_ScaOrdine"},
    {"tb_scadenze_acquisti", "N_DocAnno I_NumProtocollo"},
    {"tb_scadenze_acquisti", "N_ScaAnno N_ScaOrdine"},
    {"tb_movimenti_magazzino", "N_MovAnno N_MovNumero"},
    {"tb_movimenti_magazzino", "A_CodArticolo I_CodDeposito"},
    // The stock card: an article's movements of a year, without walking the
    // whole year.
    {"tb_movimenti_magazzino", "N_MovAnno A_CodArticolo N_MovData"},
    {"tb_saldo_magazzino", "A_CodArticolo I_CodDeposito N_SaldoAnno"},
};

// Tables holding a money balance, kept exact to 4 decimals.
constexpr const char *kMoneyTables[] = {"tb_saldo", "tb_saldo_acquisti"};
// clang-format on

QString columnDeclaration(const QString &strColumn)
{
    // Tested first, because the marker hides the prefix: "*I_CodBanca" starts with neither "A_"
    // nor "M_" and would otherwise reach the last line with its star still in the name. It becomes
    // "I_CodBanca INTEGER PRIMARY KEY AUTOINCREMENT". SQLite takes AUTOINCREMENT only on exactly
    // this type, makes the column the row's rowid, and does not hand out the number of a deleted
    // row again.
    if (strColumn.startsWith(u'*'))
        return strColumn.mid(1) + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT");
    // Text affinity turns numbers into text as they are stored, and many amounts and dates sit in
    // A_ columns. Sorted as they stand, '100' comes before '20', so a statement that needs the
    // order of numbers has to convert first. The collation given here also passes to the indexes
    // on the column, as they name none of their own.
    if (strColumn.startsWith(QLatin1String("A_")))
        return strColumn + QStringLiteral(" TEXT COLLATE ") + QLatin1String(kStoredTextCollation);
    // SQLite has no CURRENCY type; the word matches none of its type rules and so gives numeric
    // affinity. A balance of 12.0 is stored as the integer 12 and 12.5 as a real, which is why the
    // rounding triggers look at typeof() first.
    if (strColumn.startsWith(QLatin1String("M_")))
        return strColumn + QStringLiteral(" CURRENCY");
    // The one exception by full name: its N_ prefix would make it a whole-number column. As REAL
    // every number in it is stored as floating point, so a stock of 5 divided by 2 in SQL gives
    // 2.5, where two integers would give 2.
    if (strColumn == QLatin1String("N_SaldoTotale"))
        return strColumn + QStringLiteral(" REAL");
    // Takes the B_, I_ and N_ columns, and also a name with a prefix not tested above, so a
    // mistyped prefix in kTables raises no error here. Integer affinity turns the text '12' into
    // 12 but does not refuse 3.5 or a word: SQLite stores these as they are.
    return strColumn + QStringLiteral(" INTEGER");
}

// Empty parts are dropped, so the trailing space that joins one literal to the next, or a doubled
// one, does not produce a column without a name.
QStringList splitColumns(const char *pszColumns)
{
    return QString::fromLatin1(pszColumns).split(u' ', Qt::SkipEmptyParts);
}

} // namespace

// Builds the full SQL of an empty data file, to be run in the order of the list: all tables, then
// their indexes, then the rounding triggers, since an index or a trigger can only be created on a
// table that exists. Nothing is executed here. The statements are meant for a file without these
// tables: only the index statements carry IF NOT EXISTS, so a second run on the same file fails at
// the first CREATE TABLE.
QStringList mlstSchemaStatements()
{
    QStringList out;
    for (const TableDef &t : kTables) {
        QStringList cols;
        for (const QString &c : splitColumns(t.columns))
            cols.append(columnDeclaration(c));
        // The columns keep the order of kTables, so an INSERT without a column list depends on
        // that order. For tb_cap the result is "CREATE TABLE tb_cap (I_CodCap INTEGER, A_Cap TEXT
        // COLLATE ...)".
        out.append(QStringLiteral("CREATE TABLE %1 (%2)")
                       .arg(QLatin1String(t.name), cols.join(QStringLiteral(", "))));
    }
    // Called without a list of tables, which means the indexes of all of them.
    out += mlstIndexStatements();
    // Money keeps 4 decimals: a number with decimals that a statement stores
    // is rounded once it is in the row. The WHEN clause also stops the
    // trigger's own update from firing it again.
    for (const char *pszTable : kMoneyTables) {
        const QString t = QLatin1String(pszTable);
        // The shared tail of both triggers. Storing 2.50004 makes the condition true, and the row
        // is updated to 2.5; that update finds 2.5 equal to its own rounding and goes no further.
        // A whole balance is no 'real' and is left alone. The row is found by rowid because the
        // balance tables declare no key of their own.
        const QString round = QStringLiteral(
            " WHEN typeof(NEW.M_SaldoTotale) = 'real' AND NEW.M_SaldoTotale <> round(NEW.M_SaldoTotale, 4)"
            " BEGIN UPDATE %1 SET M_SaldoTotale = round(NEW.M_SaldoTotale, 4) WHERE rowid = NEW.rowid; END")
                                  .arg(t);
        // It has to run AFTER the insert: the row must already be in the table for the UPDATE in
        // the body to find it. The table name goes into the trigger's name, as in
        // tr_tb_saldo_round_ins, because trigger names must be unique within the file.
        out.append(QStringLiteral("CREATE TRIGGER tr_%1_round_ins AFTER INSERT ON %1").arg(t) + round);
        // Fires only for statements that set M_SaldoTotale, so changing B_SaldoUpdate alone costs
        // nothing. Both triggers are needed, as a balance can be written by an INSERT as well as
        // by a later UPDATE.
        out.append(QStringLiteral("CREATE TRIGGER tr_%1_round_upd AFTER UPDATE OF M_SaldoTotale ON %1").arg(t)
                   + round);
    }
    return out;
}

// Index statements for the given tables, or for all tables when the list is empty. A caller that
// works out its list must therefore not pass an empty one to mean "none". The statements can be
// run again on a file that already has the indexes, and the tables they name must exist by then.
QStringList mlstIndexStatements(const QStringList &lstTables)
{
    QStringList out;
    for (const TableDef &ix : kIndexes) {
        const QString table = QLatin1String(ix.name);
        // The comparison is case-sensitive, so names must be spelled as in kIndexes. A table
        // without an index, such as tb_banche, or an unknown name simply adds no statement.
        if (!lstTables.isEmpty() && !lstTables.contains(table))
            continue;
        const QStringList cols = splitColumns(ix.columns);
        // The name is made of the table and its columns: for tb_saldo it is
        // ix_tb_saldo_I_CodCliente_N_SaldoAnno on (I_CodCliente, N_SaldoAnno). IF NOT EXISTS looks
        // at the name only, so a changed column list has to give a new name for the index to be
        // built on existing files. The index under the old name stays in such a file until a
        // statement drops it.
        out.append(QStringLiteral("CREATE INDEX IF NOT EXISTS ix_%1_%2 ON %1 (%3)")
                       .arg(table, cols.join(u'_'), cols.join(QStringLiteral(", "))));
    }
    return out;
}

// The table names in the order and spelling of kTables, which is also the order in which
// mlstSchemaStatements() creates them.
QStringList mlstTableNames()
{
    QStringList out;
    for (const TableDef &t : kTables)
        out.append(QLatin1String(t.name));
    return out;
}

namespace {

// The first column of every row of sql, lowered (names compare without
// regard to case, as the database takes them); the result of the last step.
int readLowered(sqlite3 *db, const QByteArray &sql, QSet<QString> &out, int col = 0)
{
    // Stays null when the statement cannot be prepared; sqlite3_finalize() accepts that, so both
    // ways out share the one call below.
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr);
    // SQLITE_DONE means that every row was read. With any other result the set may be empty or
    // hold only part of the names, so callers must look at the result before they take a missing
    // name as missing. fromUtf8() copies the text at once, as SQLite's pointer is good only until
    // the next step.
    if (rc == SQLITE_OK)
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, col))).toLower());
    sqlite3_finalize(st);
    // The code from the prepare or the last step is returned, not that of sqlite3_finalize().
    return rc;
}

} // namespace

// Checks an open database against kTables: every table and every column listed there must be
// present by name. Additional tables and columns are accepted, while column types, indexes and
// triggers are not looked at. The check stops at the first thing missing and names it in strError,
// which is left untouched on success. strPath serves the messages only. A table or column added to
// kTables is thus required at once of existing files too, so they must be given it before this
// check.
bool mblnIsOwnDataFile(sqlite3 *db, const QString &strPath, QString &strError)
{
    const QString file = QDir::toNativeSeparators(strPath);
    QSet<QString> tables;
    // Opening a SQLite file does not yet read it, so this is the first statement here that does. A
    // file that is no database, or is locked, shows itself in rc and not as an empty list of
    // tables.
    int rc = readLowered(db, "SELECT name FROM sqlite_master WHERE type = 'table'", tables);
    for (const TableDef &t : kTables) {
        // A failed read must not be taken for a missing table. Without this test an unreadable
        // file, whose set is empty, would be reported as lacking tb_impostazioni, the first table
        // in the list. The loop is left instead, and the test of rc after it gives the real
        // reason.
        if (rc != SQLITE_DONE)
            break;
        // Kept as spelled in kTables for the message; only the comparison uses the lowered form.
        const QString table = QString::fromLatin1(t.name);
        if (!tables.contains(table.toLower())) {
            strError = QStringLiteral("Il file '%1' non è un file di dati del programma: non contiene la tabella %2.")
                           .arg(file, table);
            return false;
        }
        QSet<QString> columns;
        rc = readLowered(db, QByteArray("PRAGMA table_info(\"") + t.name + "\")", columns, 1);
        for (QString c : splitColumns(t.columns)) {
            // The same rule as for tables, applied to the column list just read. It leaves the
            // inner loop only; the outer one then stops at its own test, or ends if this was the
            // last table.
            if (rc != SQLITE_DONE)
                break;
            // The marker is no part of the real name: "*I_CodPorto" has to be looked up as
            // i_codporto. The loop variable is a copy, so the star can be cut off in place.
            if (c.startsWith(u'*'))
                c.remove(0, 1);
            if (!columns.contains(c.toLower())) {
                strError = QStringLiteral("Il file '%1' non è un file di dati del programma: la tabella %2 non ha "
                                          "la colonna %3.")
                               .arg(file, table, c);
                return false;
            }
        }
    }
    // Reached with an error from either kind of read, including one on the last table, which no
    // further round of the loop would notice. The text is then made from the SQLite code, and not
    // from a missing name.
    if (rc != SQLITE_DONE) {
        strError = mstrDataFileRefusal(strPath, rc);
        return false;
    }
    return true;
}
