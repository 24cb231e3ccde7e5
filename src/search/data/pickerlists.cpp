#include "search/data/pickerlists.h"

namespace {

bool read(const DbConn &conn, const QString &sql, DbRows &rows, DbError &err, const QVariantList &params = {})
{
    return dbQuery(conn, sql, params, rows, err);
}

// A code table of two columns by description, then code.
bool readCodeTable(const DbConn &conn, const char *code, const char *description, const char *table,
                   DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT %1, %2 FROM %3").arg(QLatin1String(code), QLatin1String(description),
                                                             QLatin1String(table))
                    + mstrOrderBy(QStringLiteral("%1, %2").arg(QLatin1String(description), QLatin1String(code))),
                rows, err);
}

bool readParties(const DbConn &conn, const QString &kind, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                               "A_CliComune, A_CliProvincia FROM tb_clienti "
                               "WHERE UPPER(A_CliTipo) IN (?, 'CLIFOR')")
                    + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente")),
                rows, err, {kind});
}

} // namespace

bool readCustomerList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readParties(conn, QStringLiteral("CLI"), rows, err);
}

bool readSupplierList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readParties(conn, QStringLiteral("FOR"), rows, err);
}

bool readTownList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT c.A_ComNome, p.A_ProSigla, k.A_Cap "
                               "FROM tb_province p "
                               "LEFT JOIN tb_comuni c ON c.I_CodProvicia = p.I_CodProvincia "
                               "LEFT JOIN tb_join_comuni_cap j ON j.I_CodComune = c.I_CodComune "
                               "LEFT JOIN tb_cap k ON k.I_CodCap = j.I_CodCap")
                    + mstrOrderBy(QStringLiteral("c.A_ComNome, p.A_ProSigla, k.A_Cap")),
                rows, err);
}

bool readDestinationList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                               "A_DestComune, A_DestProvincia FROM tb_destinazioni")
                    + mstrOrderBy(QStringLiteral("A_DestDescrizione, A_CodDestinazione")),
                rows, err);
}

bool readAgentList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodAgente, A_AgeNome, A_AgeComune, A_AgeProvincia "
                               "FROM tb_agenti")
                    + mstrOrderBy(QStringLiteral("A_AgeNome, A_CodAgente")),
                rows, err);
}

bool readCarrierList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodVettore, A_VetRagioneSociale, A_VetComune, A_VetProvincia "
                               "FROM tb_vettori")
                    + mstrOrderBy(QStringLiteral("A_VetRagioneSociale, A_CodVettore")),
                rows, err);
}

bool readBankList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, A_BanABI, "
                               "A_BanCAB, A_BanContoCorrente, A_BanCIN FROM tb_banche")
                    + mstrOrderBy(QStringLiteral("A_BanDescrizione, I_CodBanca")),
                rows, err);
}

bool readPriceListList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodListino, A_LisDescrizione, A_LisDataCrezione "
                               "FROM tb_listini")
                    + mstrOrderBy(QStringLiteral("A_LisDescrizione, A_CodListino")),
                rows, err);
}

bool readClassList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodClasse", "A_ClasseDescrizione", "tb_classi", rows, err);
}

bool readLedgerList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodMastro", "A_MastroDescrizione", "tb_mastri", rows, err);
}

bool readGroupList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT g.A_CodGruppo, g.A_GruppoDescrizione, m.A_CodMastro, "
                               "m.A_MastroDescrizione FROM tb_gruppi g "
                               "INNER JOIN tb_mastri m ON %1")
                        .arg(mstrTextEquals(QStringLiteral("m.A_CodMastro"), QStringLiteral("g.A_CodMastro")))
                    + mstrOrderBy(QStringLiteral("g.A_GruppoDescrizione, g.A_CodGruppo")),
                rows, err);
}

bool readAccountList(const DbConn &conn, const QString &strGroup, DbRows &rows, DbError &err)
{
    QString sql = QStringLiteral("SELECT c.A_CodConto, c.A_ContoDescrizione, c.A_CodGruppo, "
                                 "g.A_GruppoDescrizione FROM tb_conti c "
                                 "INNER JOIN tb_gruppi g ON ")
                  + mstrTextEquals(QStringLiteral("g.A_CodGruppo"), QStringLiteral("c.A_CodGruppo")) + u' ';
    QVariantList params;
    if (!strGroup.trimmed().isEmpty()) {
        sql += QStringLiteral("WHERE ") + mstrTextEquals(QStringLiteral("c.A_CodGruppo"), 1) + u' ';
        params = {strGroup};
    }
    return read(conn, sql + mstrOrderBy(QStringLiteral("c.A_ContoDescrizione, c.A_CodConto")), rows, err, params);
}

std::optional<PartyListGroup> firstGroupOfType(const DbConn &conn, const QString &strType, DbError &err)
{
    DbRows rows;
    if (!read(conn,
              QStringLiteral("SELECT A_CodGruppo, A_GruppoDescrizione FROM tb_gruppi WHERE %1")
                      .arg(mstrTextEquals(QStringLiteral("A_GruppoTipo"), 1))
                  + mstrOrderBy(QStringLiteral("A_CodGruppo")) + QStringLiteral(" LIMIT 1"),
              rows, err, {strType}))
        return std::nullopt;
    return PartyListGroup{rows.text(0, 0), rows.text(1, 0)};
}

bool readArticleList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                               "FROM tb_articoli")
                    + mstrOrderBy(QStringLiteral("A_ArtDescrizione, A_CodArticolo")),
                rows, err);
}

bool readQuoteList(const DbConn &conn, int intYear, DbRows &rows, DbError &err)
{
    // The date joins the stored day and month texts and the year.
    return read(conn,
                QStringLiteral("SELECT I_NumPreventivo, "
                               "IFNULL(A_PreGiorno, '') || '/' || IFNULL(A_PreMese, '') || '/' || "
                               "IFNULL(CAST(N_PreAnno AS TEXT), '') AS A_PreData, "
                               "A_PreCliente, A_PreOggetto FROM tb_preventivi_main "
                               "WHERE N_PreAnno = ? ORDER BY I_NumPreventivo"),
                rows, err, {intYear});
}

bool readAccountingReasonList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento "
                               "FROM tb_causali_contabili_main")
                    + mstrOrderBy(QStringLiteral("A_CauDescrizione, A_CodCausale")),
                rows, err);
}

bool readPaymentTermList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodPagamento", "A_PagDescrizione", "tb_pagamenti", rows, err);
}

bool readTransportReasonList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodCausale", "A_CauDescrizione", "tb_causali", rows, err);
}

bool readShippingList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodSpedizione", "A_SpeDescrizione", "tb_spedizioni", rows, err);
}

bool readGoodsAppearanceList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodAspettoBene", "A_AbDescrizione", "tb_aspetto_beni", rows, err);
}

bool readFreightTermList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodPorto", "A_PortoDescrizione", "tb_porti", rows, err);
}

bool readUnitList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn, QStringLiteral("SELECT A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura"), rows, err);
}

bool readVatCodeList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn, QStringLiteral("SELECT A_CodIva, A_IvaDescrizione FROM tb_codici_iva"), rows, err);
}

bool readPaymentTypeList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodTipoPagamento, A_TipoPagDescrizione "
                               "FROM tb_tipo_pagamento")
                    + mstrOrderBy(QStringLiteral("A_TipoPagDescrizione, A_CodTipoPagamento")),
                rows, err);
}

bool readDueDateTypeList(const DbConn &conn, DbRows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodTipoScadenza, A_TipoScadDescrizione "
                               "FROM tb_tipo_scadenza")
                    + mstrOrderBy(QStringLiteral("A_TipoScadDescrizione, A_CodTipoScadenza")),
                rows, err);
}

