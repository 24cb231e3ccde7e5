// The data file: its tables and columns, the rows an empty file holds, the
// key that protects it, text compared without regard to case, money kept to
// 4 decimals.
#include "core/db.h"
#include "core/schema.h"
#include "testharness.h"

#include <QFile>
#include <QTest>

#include <utility>

namespace {

// Every table with its columns; "*" marks the autonumber key.
const std::pair<const char *, const char *> kExpected[] = {
        {"tb_impostazioni",
         "A_ImpRagSoc, A_ImpIndirizzo, A_ImpComune, A_ImpProvincia, A_ImpCap, A_ImpPIva, "
         "A_ImpTelefono, A_ImpFax, A_ImpNote, A_ImpLogo, B_ImpAddDati, B_ImpAddLogo, "
         "A_ImpAltezzaInt, B_ImpAbilitaRitAcc, A_ImpAlRitAcc, N_ImpIntestFontSize, "
         "N_ImpIntestFontColor, B_ImpStampaPrezziBolle, A_ImpCodFisc, B_ImpStampaBold, "
         "N_ImpDecimaliMoneta, N_ImpDecimaliQuantita"},
        {"tb_account",
         "I_CodAccount, A_AccUserName, A_AccPassword"},
        {"tb_clienti",
         "*I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
         "A_CliCap, A_CliPartitaIva, A_CliCodiceFiscale, A_CliTelefono, A_CliFax, A_CliEmail, "
         "A_CliCellulare, A_CliNote, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, "
         "A_CliFido, A_CodAgente, A_CliProvvigione, A_CliIndirizzoDest, A_CliComuneDest, "
         "A_CliProvinciaDest, A_CliCapDest, A_CodVettore, A_CodPorto, A_CliIndirizzoInvioFatt, "
         "A_CliComuneInvioFatt, A_CliProvinciaInvioFatt, A_CliCapInvioFatt, A_CliTipo, A_CodConto, "
         "A_CodContoFor"},
        {"tb_banche",
         "*I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanIndirizzo, A_BanCap, A_BanComune, "
         "A_BanProvincia, A_BanTelefono, A_BanFax, A_BanSiglaPaese, A_BanCodiceControllo, "
         "A_BanCIN, A_BanABI, A_BanCAB, A_BanContoCorrente, A_BanNote, B_BanPropria"},
        {"tb_agenti",
         "*I_CodAgente, A_CodAgente, A_AgeNome, A_AgeIndirizzo, A_AgeCap, A_AgeComune, "
         "A_AgeProvincia, A_AgeCodiceFiscale, A_AgePartitaIva, A_AgeTelefono, A_AgeFax, "
         "A_AgeEmail, A_AgeNote"},
        {"tb_vettori",
         "*I_CodVettore, A_CodVettore, A_VetRagioneSociale, A_VetIndirizzo, A_VetCap, A_VetComune, "
         "A_VetProvincia, A_VetCodiceFiscale, A_VetPartitaIva, A_VetTelefono, A_VetFax, "
         "A_VetEmail, A_VetNote"},
        {"tb_destinazioni",
         "*I_CodDestinazione, A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
         "A_DestComune, A_DestProvincia, A_DestNote"},
        {"tb_porti",
         "*I_CodPorto, A_CodPorto, A_PortoDescrizione, A_PortoNote"},
        {"tb_aspetto_beni",
         "*I_CodAspettoBene, A_CodAspettoBene, A_AbDescrizione"},
        {"tb_spedizioni",
         "*I_CodSpedizione, A_CodSpedizione, A_SpeDescrizione"},
        {"tb_causali",
         "*I_CodCausale, A_CodCausale, A_CauDescrizione"},
        {"tb_unita_misura",
         "*I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione"},
        {"tb_articoli",
         "*I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, A_DesUnitaMisura, "
         "A_CodIva"},
        {"tb_listini",
         "*I_CodListino, A_CodListino, A_LisDescrizione, A_LisDataCrezione"},
        {"tb_listini_base",
         "A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, A_LisSconto1, "
         "A_LisSconto2, A_LisSconto3, A_LisPrezzo"},
        {"tb_codici_iva",
         "*I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
         "A_IvaIndetraibile"},
        {"tb_pagamenti",
         "*I_CodPagamento, A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
         "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, "
         "A_PagGiornoFisso"},
        {"tb_tipo_pagamento",
         "A_CodTipoPagamento, A_TipoPagDescrizione"},
        {"tb_tipo_scadenza",
         "A_CodTipoScadenza, A_TipoScadDescrizione"},
        {"tb_classi",
         "A_CodClasse, A_ClasseDescrizione"},
        {"tb_mastri",
         "A_CodMastro, A_MastroDescrizione, A_CodClasse"},
        {"tb_gruppi",
         "A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo"},
        {"tb_conti",
         "A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo"},
        {"tb_causali_contabili_main",
         "A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita"},
        {"tb_causali_contabili_descrizione",
         "*I_CodScrittura, A_CodCausale, A_CodGruppo, A_CodConto, A_ScritturaSegno"},
        {"tb_depositi",
         "I_CodDeposito, A_DepNome, B_DepPredefinito"},
        {"tb_comuni",
         "I_CodComune, A_ComNome, I_CodProvicia"},
        {"tb_province",
         "I_CodProvincia, A_ProSigla"},
        {"tb_cap",
         "I_CodCap, A_Cap"},
        {"tb_join_comuni_cap",
         "I_CodComune, I_CodCap"},
        {"tb_preventivi_main",
         "*I_CodPreventivo, I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
         "A_PreCliente, A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PreTelefono, "
         "A_PrePIva, A_CodPagamento, A_PrePagamento, A_PreOggetto, A_PreAttenzione, A_PreConsegna, "
         "A_PreIva, A_PreDescIva, A_PreTotale, A_CodListino, A_PreIndirizzoInvio, A_PreCapInvio, "
         "A_PreComuneInvio, A_PreProvinciaInvio, A_PreIndirizzoDest, A_PreCapDest, "
         "A_PreComuneDest, A_PreProvinciaDest, B_PreFirma, A_PreNotaChiusura, A_CodTipoPagamento, "
         "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso, "
         "A_PreCliCodFisc"},
        {"tb_preventivi_descrizione",
         "*I_CodDescPreventivo, I_NumPreventivo, N_PreAnno, A_CodArticolo, A_DescPreArticolo, "
         "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreImpTot, "
         "A_DescPreTipoArticolo, A_DescPreSconto"},
        {"tb_preventivi_note",
         "*I_CodNotePreventivo, I_NumPreventivo, N_PreAnno, A_NotePreTitolo, A_NotePreDescrizione"},
        {"tb_bolle_main",
         "*I_CodBolla, I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_CodCausale, "
         "A_BollaCausale, I_CodCliente, A_BollaCliente, A_BollaIndirizzo, A_BollaCap, "
         "A_BollaComune, A_BollaProvincia, A_BollaTelefono, A_BollaPIva, A_BollaIndirizzoDest, "
         "A_BollaCapDest, A_BollaComuneDest, A_BollaProvinciaDest, A_CodPorto, A_BollaPorto, "
         "A_CodPagamento, A_BollaPagamento, A_CodVettore, A_BollaVettore, A_CodDestinazione, "
         "A_BollaDestinazione, A_CodSpedizione, A_BollaSpedizione, A_CodAspettoBene, "
         "A_BollaAspettoBene, A_BollaNote, A_BollaGiornoRitiro, A_BollaMeseRitiro, "
         "A_BollaAnnoRitiro, A_BollaPeso, N_BollaColli, N_BollaNumFattura, N_BollaFatturaAnno, "
         "I_NumPreventivo, N_PreAnno, A_BollaPreventivo, B_BollaSommaQuantitaArt, A_CodListino, "
         "B_BollaStampaPrezzi, A_BollaTotale, A_BollaCliCodFisc, A_BollaDataInizioTrasporto, "
         "A_BollaOraInizioTrasporto"},
        {"tb_bolle_descrizione",
         "*I_CodDescBolla, I_NumBolla, N_BollaAnno, A_CodArticolo, A_DescBollaArticolo, "
         "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, A_DescBollaTipoArticolo, "
         "A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto"},
        {"tb_fatture_main",
         "*I_CodFattura, I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, "
         "A_CodCausale, A_FattCausale, I_CodCliente, A_FattCliente, A_FattIndirizzo, A_FattCap, "
         "A_FattComune, A_FattProvincia, A_FattTelefono, A_FattPIva, A_FattIndirizzoDest, "
         "A_FattCapDest, A_FattComuneDest, A_FattProvinciaDest, A_CodPagamento, A_FattPagamento, "
         "I_CodBanca, A_FattBanca, A_FattABI, A_FattCAB, A_FattCC, A_FattCIN, A_CodIva, A_FattIva, "
         "A_FattRifOrdine, A_CodPorto, A_FattPorto, A_CodVettore, A_FattVettore, "
         "A_CodDestinazione, A_FattDestinazione, A_CodSpedizione, A_FattSpedizione, "
         "A_CodAspettoBene, A_FattAspettoBene, A_FattNote, A_FattGiornoRitiro, A_FattMeseRitiro, "
         "A_FattAnnoRitiro, A_FattPeso, N_FattColli, B_FattAllegaDDTAutom, A_FattTotMerce, "
         "A_FattSpeseBanca, A_FattSpeseTrasporto, A_FattImponibile1, A_FattImponibile2, "
         "A_FattImponibile3, A_FattImponibileTot, A_FattAlIva1, A_FattAlIva2, A_FattAlIva3, "
         "A_FattIva1, A_FattIva2, A_FattIva3, A_FattIvaTot, A_FattTotale, A_CodListino, "
         "A_FattIndirizzoInvio, A_FattCapInvio, A_FattComuneInvio, A_FattProvinciaInvio, "
         "I_NumPreventivo, N_PreAnno, A_FattPreventivo, B_FattSommaQuantitaArt, B_FattRitAcc, "
         "A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, A_FattNettoDaPagare, A_FattDescAlIva1, "
         "A_FattDescAlIva2, A_FattDescAlIva3, B_FattContabilizzata, A_FattCliCodFisc, "
         "B_FattStampaScadenze, A_FattDataInizioTrasporto, A_FattOraInizioTrasporto, "
         "A_FattSiglaPaese, A_FattCodiceControllo"},
        {"tb_fatture_descrizione",
         "*I_CodDescFattura, I_NumFattura, N_FattAnno, I_NumBolla, A_BollaData, A_CodArticolo, "
         "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaPrezzo, "
         "A_DescBollaImpTot, A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaSconto"},
        {"tb_notecredito_main",
         "*I_CodNotaCredito, I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, "
         "A_CodCausale, A_NotCrCausale, I_CodCliente, A_NotCrCliente, A_NotCrIndirizzo, "
         "A_NotCrCap, A_NotCrComune, A_NotCrProvincia, A_NotCrTelefono, A_NotCrPIva, "
         "A_CodPagamento, A_NotCrPagamento, I_CodBanca, A_NotCrBanca, A_NotCrABI, A_NotCrCAB, "
         "A_NotCrCC, A_NotCrCIN, A_CodIva, A_NotCrIva, A_NotCrRifOrdine, A_NotCrTotMerce, "
         "A_NotCrSpeseBanca, A_NotCrSpeseTrasporto, A_NotCrImponibile1, A_NotCrImponibile2, "
         "A_NotCrImponibile3, A_NotCrImponibileTot, A_NotCrAlIva1, A_NotCrAlIva2, A_NotCrAlIva3, "
         "A_NotCrIva1, A_NotCrIva2, A_NotCrIva3, A_NotCrIvaTot, A_NotCrTotale, A_CodListino, "
         "A_NotCrIndirizzoInvio, A_NotCrCapInvio, A_NotCrComuneInvio, A_NotCrProvinciaInvio, "
         "B_NotCrRitAcc, A_NotCrImpRitAcc, A_NotCrAlRitAcc, A_NotCrRitAcc, A_NotCrNettoDaPagare, "
         "A_NorCrDescAlIva1, A_NorCrDescAlIva2, A_NorCrDescAlIva3, B_NotCrContabilizzata, "
         "A_NotCrCliCodFisc, A_NotCrSiglaPaese, A_NotCrCodiceControllo"},
        {"tb_notecredito_descrizione",
         "*I_CodDescNotaCredito, I_NumNotaCredito, N_NotCrAnno, A_CodArticolo, "
         "A_DescNotCrArticolo, A_DescNotCrUnitaMisura, A_DescNotCrQuantita, A_DescNotCrPrezzo, "
         "A_DescNotCrImpTot, A_DescNotCrTipoArticolo"},
        {"tb_documenti_acquisto",
         "*I_CodDocumento, I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
         "A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, A_CodCausale, A_DocCausale, "
         "I_CodFornitore, A_DocFornitore, A_DocIndirizzo, A_DocCap, A_DocComune, A_DocProvincia, "
         "A_DocTelefono, A_DocPIva, A_CodPagamento, A_DocPagamento, I_CodBanca, A_DocBanca, "
         "A_DocABI, A_DocCAB, A_DocCC, A_DocCIN, A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, "
         "A_DocNote, A_DocImponibile1, A_DocImponibile2, A_DocImponibile3, A_DocImponibileTot, "
         "A_DocAlIva1, A_DocAlIva2, A_DocAlIva3, A_DocDescAlIva1, A_DocDescAlIva2, "
         "A_DocDescAlIva3, A_DocAlIvaInd1, A_DocAlIvaInd2, A_DocAlIvaInd3, A_DocIva1, A_DocIva2, "
         "A_DocIva3, A_DocIvaTot, A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, A_DocImpRitAcc, "
         "A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare, A_DocTipo, B_DocContabilizzato, "
         "A_DocSiglaPaese, A_DocCodiceControllo"},
        {"tb_prima_nota_main",
         "*I_CodRegistrazione, I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, "
         "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
         "A_RegDocAnno, A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegImponibile1, "
         "A_RegImponibile2, A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, A_RegAlIva2, "
         "A_RegAlIva3, A_RegDescAlIva1, A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, "
         "A_RegAlIvaInd2, A_RegAlIvaInd3, A_RegIva1, A_RegIva2, A_RegIva3, A_RegIvaTot, "
         "A_RegFuoriCampoIva, A_RegCausaleContMovimento"},
        {"tb_prima_nota_descrizione",
         "*I_CodDesRegistrazione, I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
         "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, "
         "N_DesRegPartitaAnno, A_DesRegPartitaMov"},
        {"tb_scheda_contabile",
         "*I_CodSchedaContabile, I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
         "N_ScAnnoRegistrazione, N_ScNumProtocollo, A_ScDataDocumentoReg, N_ScNumDocumento, "
         "N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, A_ScDare, A_ScAvere, "
         "A_ScDareAvere, N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno, "
         "I_CodDesRegistrazione"},
        {"tb_scheda_contabile_acquisti",
         "*I_CodSchedaContabile, I_CodFornitore, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
         "N_ScAnnoRegistrazione, N_ScNumProtocollo, A_ScDataDocumentoReg, A_ScNumDocumento, "
         "N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, A_ScDare, A_ScAvere, "
         "A_ScDareAvere, N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno, "
         "I_CodDesRegistrazione"},
        {"tb_saldo",
         "N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate"},
        {"tb_saldo_acquisti",
         "N_SaldoAnno, I_CodFornitore, M_SaldoTotale, B_SaldoUpdate"},
        {"tb_scadenze",
         "*I_CodScadenza, I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
         "I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
         "A_CodTipoPagamento, A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca"},
        {"tb_scadenze_acquisti",
         "*I_CodScadenza, I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
         "I_CodFornitore, A_ScaFornitore, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
         "A_CodTipoPagamento, A_CodTipoScadenza"},
        {"tb_movimenti_magazzino",
         "*I_CodMovimento, N_MovNumero, A_CodArticolo, N_MovAnno, N_MovData, I_CodDeposito, "
         "A_MovSegno, A_MovQuantita, A_MovPrezzo, A_MovRiferimento"},
        {"tb_saldo_magazzino",
         "N_SaldoAnno, I_CodDeposito, A_CodArticolo, N_SaldoTotale, B_SaldoUpdate"},
};

QString expectedType(const QString &col)
{
    if (col.startsWith(QLatin1String("A_")))
        return QStringLiteral("TEXT");
    if (col.startsWith(QLatin1String("M_")))
        return QStringLiteral("CURRENCY");
    if (col == QLatin1String("N_SaldoTotale"))
        return QStringLiteral("REAL");
    return QStringLiteral("INTEGER");
}

QStringList column(const DbRows &r, int col)
{
    QStringList out;
    for (int i = 0; i <= r.ubound(); ++i)
        out << r.text(col, i);
    return out;
}

// Doubles compared to the last bit (QCOMPARE on doubles is fuzzy).
QString exact(double d) { return QString::number(d, 'g', 17); }

qint64 count(const QString &table, const QString &where = {}, const QVariantList &params = {})
{
    return TestEnv::query(QStringLiteral("SELECT count(*) FROM ") + table
                              + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                          params)
        .number(0, 0);
}

struct CountCheck
{
    const char *table;
    const char *where;
    qint64 expected;
};

void checkCounts(std::initializer_list<CountCheck> checks)
{
    for (const CountCheck &c : checks)
        QVERIFY2(count(QLatin1String(c.table), QLatin1String(c.where)) == c.expected,
                 qPrintable(QStringLiteral("%1 WHERE %2").arg(QLatin1String(c.table), QLatin1String(c.where))));
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }
    void everyTableWithItsColumns();
    void noConstraintsNoDefaults();
    void emptyFileHoldsTheReferenceRows();
    void townsWithProvincesAndPostcodes();
    void fileUnreadableWithoutTheKey();
    void textFoundAndOrderedWithoutCase();
    void moneyKeptToFourDecimals_data();
    void moneyKeptToFourDecimals();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestSchema::everyTableWithItsColumns()
{
    QStringList expectedTables;
    for (const auto &[table, cols] : kExpected) {
        const QString t = QLatin1String(table);
        expectedTables << t;
        // cid, name, type, notnull, dflt_value, pk
        const DbRows info = TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(t));
        const QString sql = TestEnv::query(
            QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {t})
                                .text(0, 0);
        QStringList names;
        for (QString c : QString::fromLatin1(cols).split(QStringLiteral(", "))) {
            const bool autonumber = c.startsWith(u'*');
            c.remove(u'*');
            names << c;
            const int i = int(names.size()) - 1;
            QVERIFY2(i <= info.ubound(), qPrintable(t + QLatin1Char('.') + c));
            QCOMPARE(info.text(2, i), expectedType(c));
            QCOMPARE(info.number(5, i), autonumber ? 1 : 0);
            if (autonumber)
                QVERIFY2(sql.contains(c + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")), qPrintable(c));
            if (c.startsWith(QLatin1String("A_")))
                QVERIFY2(sql.contains(c + QStringLiteral(" TEXT COLLATE ITNOCASE")), qPrintable(c));
        }
        QCOMPARE(column(info, 1), names);
    }
    QCOMPARE(expectedTables.size(), 50);
    const DbRows all = TestEnv::query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'tb\\_%' ESCAPE '\\' ORDER BY name"));
    QStringList sorted = expectedTables;
    sorted.sort();
    QCOMPARE(column(all, 0), sorted);
    QStringList listed = mlstTableNames();
    QCOMPARE(listed, expectedTables);
}

void TestSchema::noConstraintsNoDefaults()
{
    for (const QString &t : mlstTableNames()) {
        const DbRows info = TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(t));
        for (int i = 0; i <= info.ubound(); ++i) {
            QVERIFY2(info.at(4, i).isNull(), qPrintable(t + QLatin1Char('.') + info.text(1, i)));
            QCOMPARE(info.number(3, i), 0);
        }
        // seq, name, unique, ...
        const DbRows indexes = TestEnv::query(QStringLiteral("PRAGMA index_list(%1)").arg(t));
        for (int i = 0; i <= indexes.ubound(); ++i)
            QVERIFY2(indexes.number(2, i) == 0, qPrintable(indexes.text(1, i)));
        QCOMPARE(TestEnv::query(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(t)).rowCount(), 0);
    }
    // The lookups by code and by number and year are served by an index.
    const DbRows plan = TestEnv::query(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?"),
        {1, 2024});
    QVERIFY2(plan.text(3, 0).contains(QLatin1String("INDEX")), qPrintable(plan.text(3, 0)));
}

void TestSchema::emptyFileHoldsTheReferenceRows()
{
    const QMap<QString, qint64> filled{{"tb_account", 1},     {"tb_tipo_pagamento", 5}, {"tb_tipo_scadenza", 2},
                                       {"tb_classi", 6},      {"tb_depositi", 1},       {"tb_province", 107},
                                       {"tb_comuni", 7904},   {"tb_cap", 4678},         {"tb_join_comuni_cap", 8570}};
    for (const QString &t : mlstTableNames())
        QCOMPARE(count(t), filled.value(t, 0));

    const DbRows account = TestEnv::query(QStringLiteral("SELECT A_AccUserName, A_AccPassword FROM tb_account"));
    QCOMPARE(account.text(0, 0), QStringLiteral("mervo"));
    QVERIFY(!account.at(1, 0).isNull());
    QCOMPARE(account.text(1, 0), QString());

    checkCounts({
        {"tb_tipo_pagamento", "A_CodTipoPagamento = 'RIBA'", 1},
        {"tb_tipo_scadenza", "A_CodTipoScadenza = 'DF'", 1},
        {"tb_tipo_pagamento", "A_TipoPagDescrizione IS NULL OR A_TipoPagDescrizione = ''", 0},
        {"tb_tipo_scadenza", "A_TipoScadDescrizione IS NULL OR A_TipoScadDescrizione = ''", 0},
        {"tb_classi", "A_ClasseDescrizione IS NULL OR A_ClasseDescrizione = ''", 0},
        {"tb_depositi", "B_DepPredefinito = -1", 1},
        {"tb_depositi", "B_DepPredefinito NOT IN (0, -1) OR A_DepNome = ''", 0},
    });
}

void TestSchema::townsWithProvincesAndPostcodes()
{
    // The town search joins province, town, join rows and postcodes.
    const DbRows r = TestEnv::query(QStringLiteral(
        "SELECT c.A_ComNome, p.A_ProSigla, k.A_Cap FROM tb_province p "
        "INNER JOIN tb_comuni c ON c.I_CodProvicia = p.I_CodProvincia "
        "INNER JOIN tb_join_comuni_cap j ON j.I_CodComune = c.I_CodComune "
        "INNER JOIN tb_cap k ON k.I_CodCap = j.I_CodCap "
        "WHERE c.A_ComNome IN (?, ?, ?, ?) ORDER BY c.A_ComNome, p.A_ProSigla, k.A_Cap"),
        {"Ancona", QString::fromUtf8("Canicattì"), "Castro", "Roma"});
    QCOMPARE(r.rowCount(), 11 + 1 + 2 + 82);
    QCOMPARE(QStringList({r.text(0, 0), r.text(1, 0), r.text(2, 0)}), QStringList({"Ancona", "AN", "60121"}));
    QCOMPARE(r.text(2, 10), QStringLiteral("60131"));
    QCOMPARE(QStringList({r.text(0, 11), r.text(1, 11), r.text(2, 11)}),
             QStringList({QString::fromUtf8("Canicattì"), "AG", "92024"}));
    // Two towns of the same name in two provinces.
    QCOMPARE(QStringList({r.text(1, 12), r.text(1, 13)}), QStringList({"BG", "LE"}));
    QCOMPARE(r.text(2, 14), QStringLiteral("00118"));  // leading zeros kept
    // Every town has its province and a postcode; every join row a postcode.
    checkCounts({
        {"tb_comuni c", "NOT EXISTS (SELECT 1 FROM tb_province p WHERE p.I_CodProvincia = c.I_CodProvicia)", 0},
        {"tb_comuni c", "NOT EXISTS (SELECT 1 FROM tb_join_comuni_cap j WHERE j.I_CodComune = c.I_CodComune)", 0},
        {"tb_join_comuni_cap j", "NOT EXISTS (SELECT 1 FROM tb_cap k WHERE k.I_CodCap = j.I_CodCap)", 0},
        {"tb_province", "length(A_ProSigla) <> 2", 0},
        {"tb_cap", "length(A_Cap) <> 5", 0},
    });
}

void TestSchema::fileUnreadableWithoutTheKey()
{
    QFile f(m_env->dataFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    f.close();
    for (const QString &pwd : {QStringLiteral("not-the-password"), QString()}) {
        QString err;
        sqlite3 *db = mhOpenDataFile(m_env->dataFile(), pwd, false, err);
        QVERIFY(!db);
        QVERIFY(!err.isEmpty());
    }
    QString err;
    sqlite3 *db = mhOpenDataFile(m_env->dataFile(), mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    mCloseDataFile(db);
}

void TestSchema::textFoundAndOrderedWithoutCase()
{
    for (const QString &name : QStringList{"zeta", QString::fromUtf8("ÈLITE"), "ABC", "Alfa", "eco"})
        TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES (?, 'CLI')"),
                      {name});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo) VALUES (?)"), {QString::fromUtf8("ART-È1")});
    // Through the indexes on the code and on the name.
    QCOMPARE(count("tb_articoli", "A_CodArticolo = ?", {QString::fromUtf8("art-è1")}), 1);
    QCOMPARE(count("tb_articoli", "A_CodArticolo = ?", {"art-e1"}), 0);
    QCOMPARE(count("tb_clienti", "A_CliRagioneSociale = ?", {"abc"}), 1);
    QCOMPARE(count("tb_clienti", "A_CliRagioneSociale = ?", {QString::fromUtf8("èlite")}), 1);
    QCOMPARE(count("tb_clienti", "A_CliTipo = ?", {"cli"}), 5);
    const DbRows r = TestEnv::query(QStringLiteral("SELECT A_CliRagioneSociale FROM tb_clienti ORDER BY A_CliRagioneSociale"));
    QCOMPARE(column(r, 0), QStringList({"ABC", "Alfa", "eco", QString::fromUtf8("ÈLITE"), "zeta"}));
}

void TestSchema::moneyKeptToFourDecimals_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("party");
    QTest::newRow("customers") << "tb_saldo" << "I_CodCliente";
    QTest::newRow("suppliers") << "tb_saldo_acquisti" << "I_CodFornitore";
}

void TestSchema::moneyKeptToFourDecimals()
{
    QFETCH(QString, table);
    QFETCH(QString, party);
    const QString insert = QStringLiteral("INSERT INTO %1 (N_SaldoAnno, %2, M_SaldoTotale, B_SaldoUpdate) VALUES (?, ?, ?, 0)").arg(table, party);
    const QString read = QStringLiteral("SELECT M_SaldoTotale FROM %1 WHERE %2 = ?").arg(table, party);
    auto money = [&](int code) { return exact(TestEnv::query(read, {code}).at(0, 0).toDouble()); };
    auto rounded = [](const char *expr) {
        return exact(TestEnv::query(QStringLiteral("SELECT round(%1, 4)").arg(QLatin1String(expr))).at(0, 0).toDouble());
    };

    TestEnv::exec(insert, {2024, 1, 0.1 + 0.2});
    QCOMPARE(money(1), exact(0.3));
    TestEnv::exec(insert, {2024, 2, 1234.56785});
    QCOMPARE(money(2), rounded("1234.56785"));
    QVERIFY(money(2) == exact(1234.5679) || money(2) == exact(1234.5678));
    TestEnv::exec(insert, {2024, 3, -7.12345678});
    QCOMPARE(money(3), exact(-7.1235));
    TestEnv::exec(insert, {2024, 4, 5});
    QCOMPARE(money(4), exact(5));

    // A balance moved by many registrations stays exact.
    TestEnv::exec(insert, {2024, 5, 0});
    const QString add = QStringLiteral("UPDATE %1 SET M_SaldoTotale = M_SaldoTotale + ? WHERE %2 = ?").arg(table, party);
    for (int i = 0; i < 10; ++i)
        TestEnv::exec(add, {0.1, 5});
    QCOMPARE(money(5), exact(1.0));
    TestEnv::exec(add, {-1000.00015, 5});
    QCOMPARE(money(5), rounded("1.0 - 1000.00015"));
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
