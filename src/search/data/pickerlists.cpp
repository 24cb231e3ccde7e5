/*
 * Runs the queries behind the pick lists: customers, towns, accounts, quotes and a range of code
 * tables. A list function composes its SELECT and hands it to one of two read() overloads; the
 * type of the rows argument, DbRows or DbTexts, picks between dbQuery and dbQueryTexts, so one SQL
 * text serves both forms. Two shared helpers cover the party lists and plain code-and-description
 * tables. The list functions pass on the success flag of the query and hand it the caller's
 * DbError. The explicit instantiations at the end make the templates available to other source
 * files.
 */
#include "search/data/pickerlists.h"

namespace {

// The two overloads give both query calls one shape, with params moved to the end and optional.
// They stand before the templates that call them; a further row type would need its own overload
// here.
bool read(const DbConn &conn, const QString &sql, DbRows &rows, DbError &err, const QVariantList &params = {})
{
    return dbQuery(conn, sql, params, rows, err);
}

bool read(const DbConn &conn, const QString &sql, DbTexts &texts, DbError &err, const QVariantList &params = {})
{
    return dbQueryTexts(conn, sql, params, texts, err);
}

// A code table of two columns by description, then code.
template <class Rows>
bool readCodeTable(const DbConn &conn, const char *code, const char *description, const char *table, Rows &rows,
                   DbError &err)
{
    // Table and column names go in as text, since SQL cannot bind them as parameters; pass
    // literals, as the callers here do. For readClassList the text starts SELECT A_CodClasse,
    // A_ClasseDescrizione FROM tb_classi. The code comes second in the sort as a tie-breaker, so
    // that equal descriptions keep a settled order.
    return read(conn,
                QStringLiteral("SELECT %1, %2 FROM %3").arg(QLatin1String(code), QLatin1String(description),
                                                             QLatin1String(table))
                    + mstrOrderBy(QStringLiteral("%1, %2").arg(QLatin1String(description), QLatin1String(code))),
                rows, err);
}

// Reads one side of tb_clienti, which holds customers and suppliers together. kind is bound to the
// ?, and a party of type CLIFOR matches for either kind, so it shows in both lists. UPPER is
// applied to the stored type alone, so kind has to arrive in capitals. A row whose type is NULL is
// in neither list.
template <class Rows> bool readParties(const DbConn &conn, const QString &kind, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                               "A_CliComune, A_CliProvincia FROM tb_clienti "
                               "WHERE UPPER(A_CliTipo) IN (?, 'CLIFOR')")
                    + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente")),
                rows, err, {kind});
}

} // namespace

template <class Rows> bool readCustomerList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readParties(conn, QStringLiteral("CLI"), rows, err);
}

template <class Rows> bool readSupplierList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readParties(conn, QStringLiteral("FOR"), rows, err);
}

// Starts from the provinces and joins outwards, so a row is a combination and not simply a town. A
// town linked to three tb_cap rows gives three rows, a town with none gives one row with A_Cap
// NULL, and a province without towns still gives one row with only A_ProSigla filled. Inner joins
// would drop the last two cases.
template <class Rows> bool readTownList(const DbConn &conn, Rows &rows, DbError &err)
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

// The columns keep the layout of readParties, from code and name through the address to the
// province.
template <class Rows> bool readDestinationList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                               "A_DestComune, A_DestProvincia FROM tb_destinazioni")
                    + mstrOrderBy(QStringLiteral("A_DestDescrizione, A_CodDestinazione")),
                rows, err);
}

// Code, name, town and province, the same four-column layout as readCarrierList.
template <class Rows> bool readAgentList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodAgente, A_AgeNome, A_AgeComune, A_AgeProvincia "
                               "FROM tb_agenti")
                    + mstrOrderBy(QStringLiteral("A_AgeNome, A_CodAgente")),
                rows, err);
}

template <class Rows> bool readCarrierList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodVettore, A_VetRagioneSociale, A_VetComune, A_VetProvincia "
                               "FROM tb_vettori")
                    + mstrOrderBy(QStringLiteral("A_VetRagioneSociale, A_CodVettore")),
                rows, err);
}

template <class Rows> bool readBankList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, A_BanABI, "
                               "A_BanCAB, A_BanContoCorrente, A_BanCIN FROM tb_banche")
                    + mstrOrderBy(QStringLiteral("A_BanDescrizione, I_CodBanca")),
                rows, err);
}

// A_LisDataCrezione is read along but plays no part in the order.
template <class Rows> bool readPriceListList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodListino, A_LisDescrizione, A_LisDataCrezione "
                               "FROM tb_listini")
                    + mstrOrderBy(QStringLiteral("A_LisDescrizione, A_CodListino")),
                rows, err);
}

template <class Rows> bool readClassList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodClasse", "A_ClasseDescrizione", "tb_classi", rows, err);
}

template <class Rows> bool readLedgerList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodMastro", "A_MastroDescrizione", "tb_mastri", rows, err);
}

// Pairs a group with its tb_mastri row. The join is an inner one, so a group whose A_CodMastro
// matches no row there is missing from the list. arg() is applied to the first literal before the
// sort text is added, so it fills just the join condition.
template <class Rows> bool readGroupList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT g.A_CodGruppo, g.A_GruppoDescrizione, m.A_CodMastro, "
                               "m.A_MastroDescrizione FROM tb_gruppi g "
                               "INNER JOIN tb_mastri m ON %1")
                        .arg(mstrTextEquals(QStringLiteral("m.A_CodMastro"), QStringLiteral("g.A_CodMastro")))
                    + mstrOrderBy(QStringLiteral("g.A_GruppoDescrizione, g.A_CodGruppo")),
                rows, err);
}

// Lists accounts with their group, for one group or for all. An empty or blank strGroup leaves out
// the WHERE and keeps params empty; the condition and its bound value must be added together.
// Trimming serves only that test, and a code with a trailing space is bound as it came. The inner
// join applies either way, so an account whose group is not in tb_gruppi is not listed.
template <class Rows> bool readAccountList(const DbConn &conn, const QString &strGroup, Rows &rows, DbError &err)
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

// Finds the first group of the given type by A_CodGruppo: the sort settles which one leads and
// LIMIT 1 keeps just that row. With 10 and 20 both of the type, 10 is returned. nullopt stands for
// a failed query.
std::optional<PartyListGroup> firstGroupOfType(const DbConn &conn, const QString &strType, DbError &err)
{
    DbRows rows;
    if (!read(conn,
              QStringLiteral("SELECT A_CodGruppo, A_GruppoDescrizione FROM tb_gruppi WHERE %1")
                      .arg(mstrTextEquals(QStringLiteral("A_GruppoTipo"), 1))
                  + mstrOrderBy(QStringLiteral("A_CodGruppo")) + QStringLiteral(" LIMIT 1"),
              rows, err, {strType}))
        return std::nullopt;
    // text() takes the column first, then the row, so these are the code and the description of
    // row 0.
    return PartyListGroup{rows.text(0, 0), rows.text(1, 0)};
}

template <class Rows> bool readArticleList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                               "FROM tb_articoli")
                    + mstrOrderBy(QStringLiteral("A_ArtDescrizione, A_CodArticolo")),
                rows, err);
}

// Lists one year's quotes by number. In SQL, || gives NULL as soon as one part is NULL, so without
// IFNULL a quote lacking its day would lose the whole date; with it, month 3 of 2024 and no day
// gives /3/2024. The parts are joined as stored, with no zeros added, so 5 and 3 give 5/3/2024, a
// text that would not sort by date.
template <class Rows> bool readQuoteList(const DbConn &conn, int intYear, Rows &rows, DbError &err)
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

// The code and description columns have the same names as in readTransportReasonList, but that
// list reads tb_causali and this one tb_causali_contabili_main.
template <class Rows> bool readAccountingReasonList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento "
                               "FROM tb_causali_contabili_main")
                    + mstrOrderBy(QStringLiteral("A_CauDescrizione, A_CodCausale")),
                rows, err);
}

template <class Rows> bool readPaymentTermList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodPagamento", "A_PagDescrizione", "tb_pagamenti", rows, err);
}

template <class Rows> bool readTransportReasonList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodCausale", "A_CauDescrizione", "tb_causali", rows, err);
}

template <class Rows> bool readShippingList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodSpedizione", "A_SpeDescrizione", "tb_spedizioni", rows, err);
}

template <class Rows> bool readGoodsAppearanceList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodAspettoBene", "A_AbDescrizione", "tb_aspetto_beni", rows, err);
}

template <class Rows> bool readFreightTermList(const DbConn &conn, Rows &rows, DbError &err)
{
    return readCodeTable(conn, "A_CodPorto", "A_PortoDescrizione", "tb_porti", rows, err);
}

// No sort is given here or in readVatCodeList, so the order is whatever the database returns and
// callers must not count on it.
template <class Rows> bool readUnitList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn, QStringLiteral("SELECT A_CodUnitaMisura, A_UmDescrizione FROM tb_unita_misura"), rows, err);
}

template <class Rows> bool readVatCodeList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn, QStringLiteral("SELECT A_CodIva, A_IvaDescrizione FROM tb_codici_iva"), rows, err);
}

// The SELECT and sort match what readCodeTable would build from these names, but a change to that
// helper does not reach this list or readDueDateTypeList.
template <class Rows> bool readPaymentTypeList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodTipoPagamento, A_TipoPagDescrizione "
                               "FROM tb_tipo_pagamento")
                    + mstrOrderBy(QStringLiteral("A_TipoPagDescrizione, A_CodTipoPagamento")),
                rows, err);
}

template <class Rows> bool readDueDateTypeList(const DbConn &conn, Rows &rows, DbError &err)
{
    return read(conn,
                QStringLiteral("SELECT A_CodTipoScadenza, A_TipoScadDescrizione "
                               "FROM tb_tipo_scadenza")
                    + mstrOrderBy(QStringLiteral("A_TipoScadDescrizione, A_CodTipoScadenza")),
                rows, err);
}

// The two forms of every list.
template bool readCustomerList<DbRows>(const DbConn &, DbRows &, DbError &);
// Templates defined in a source file can be linked from other files only for the types
// instantiated here. A new list needs both lines, one for DbRows and one for DbTexts, or callers
// of the absent form fail at link time.
template bool readCustomerList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readSupplierList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readSupplierList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readTownList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readTownList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readDestinationList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readDestinationList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readAgentList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readAgentList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readCarrierList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readCarrierList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readBankList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readBankList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readPriceListList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readPriceListList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readClassList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readClassList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readLedgerList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readLedgerList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readGroupList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readGroupList<DbTexts>(const DbConn &, DbTexts &, DbError &);
// An instantiation has to repeat the parameters of its template exactly: the group code here, the
// year for readQuoteList.
template bool readAccountList<DbRows>(const DbConn &, const QString &, DbRows &, DbError &);
template bool readAccountList<DbTexts>(const DbConn &, const QString &, DbTexts &, DbError &);
template bool readArticleList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readArticleList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readQuoteList<DbRows>(const DbConn &, int, DbRows &, DbError &);
template bool readQuoteList<DbTexts>(const DbConn &, int, DbTexts &, DbError &);
template bool readAccountingReasonList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readAccountingReasonList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readPaymentTermList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readPaymentTermList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readTransportReasonList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readTransportReasonList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readShippingList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readShippingList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readGoodsAppearanceList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readGoodsAppearanceList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readFreightTermList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readFreightTermList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readPaymentTypeList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readPaymentTypeList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readDueDateTypeList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readDueDateTypeList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readUnitList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readUnitList<DbTexts>(const DbConn &, DbTexts &, DbError &);
template bool readVatCodeList<DbRows>(const DbConn &, DbRows &, DbError &);
template bool readVatCodeList<DbTexts>(const DbConn &, DbTexts &, DbError &);
