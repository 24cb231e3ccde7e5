/*
 * Builds the SQL text of the printed lists from two constant tables, and that of customers and
 * suppliers from parts at each call. A master-list name is looked up in kMasters, whose row gives
 * columns, source and order; registration walks the same table, so each registered name has its
 * statement. Chart lists take their order from a ChartOrder instead of from the name. The party
 * list can be narrowed through a temporary table, which mblnBindChosenParties must fill first on
 * the same connection.
 */
#include "reports/data/listcommands.h"

#include "core/dataenv.h"

namespace {

// One master list: its two commands, the columns and source of both, the
// code column and the descriptive column.
struct MasterCommands
{
    // Both names share the columns and source and differ only in the order. A name must stay
    // unique in the table, because the search stops at the first match.
    const char *byCode;
    const char *byDescription;
    // Pasted as it stands between SELECT and FROM, so it may hold only constant SQL, never a value
    // typed by a user.
    const char *columns;
    const char *source;
    // Sorts the list by code and breaks ties in the list by description. With a source that joins
    // tables it carries the table alias, since a bare name such as A_CodIva exists on both sides
    // of the articles join.
    const char *codeColumn;
    const char *descColumn;
};

// Joined columns use ||, which gives NULL when any part is NULL: the line
// prints empty.
constexpr MasterCommands kMasters[] = {
    {"ListAgenti_Order_Codice", "ListAgenti_Order_Nome",
     "A_CodAgente, A_AgeNome, A_AgeIndirizzo, "
     "A_AgeCap || '   ' || A_AgeComune || '   ' || A_AgeProvincia AS A_AgeCap_Comune_Provincia, "
     "'Cod fisc. ' || A_AgeCodiceFiscale || ' - ' || 'P.Iva ' || A_AgePartitaIva AS A_AgeCodFisc_PIva, "
     "'Tel. ' || A_AgeTelefono || ' - ' || 'Fax. ' || A_AgeFax AS A_AgeTel_Fax, A_AgeEmail, A_AgeNote",
     "tb_agenti", "A_CodAgente", "A_AgeNome"},
    {"ListArticoli_Order_Codice", "ListArticoli_Order_Desc",
     "a.A_CodArticolo AS A_CodArticolo, a.A_ArtDescrizione AS A_ArtDescrizione, "
     "a.A_CodUnitaMisura || '   ' || a.A_DesUnitaMisura AS A_UnitaMisura, "
     "a.A_CodIva || '   ' || IFNULL(i.A_IvaDescrizione, '') AS A_Iva",
     "tb_articoli a LEFT JOIN tb_codici_iva i ON i.A_CodIva = a.A_CodIva", "a.A_CodArticolo", "a.A_ArtDescrizione"},
    {"ListUnitaMisura_Order_Codice", "ListUnitaMisura_Order_Desc", "A_CodUnitaMisura, A_UmDescrizione",
     "tb_unita_misura", "A_CodUnitaMisura", "A_UmDescrizione"},
    {"ListListini_Order_Codice", "ListListini_Order_Desc", "A_CodListino, A_LisDescrizione, A_LisDataCrezione",
     "tb_listini", "A_CodListino", "A_LisDescrizione"},
    {"ListCodiciIva_Order_Codice", "ListCodiciIva_Order_Desc",
     "A_CodIva, A_IvaDescrizione, A_IvaPercentuale, "
     "CASE WHEN B_IvaFuoriCampo <> 0 THEN 'Si' ELSE 'No' END AS A_IvaFuoriCampo",
     "tb_codici_iva", "A_CodIva", "A_IvaDescrizione"},
    {"ListPagamenti_Order_Codice", "ListPagamenti_Order_Desc", "A_CodPagamento, A_PagDescrizione", "tb_pagamenti",
     "A_CodPagamento", "A_PagDescrizione"},
    {"ListBanche_Order_Codice", "ListBanche_Order_Nome",
     "I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanIndirizzo, "
     "A_BanCap || '   ' || A_BanComune || '   ' || A_BanProvincia AS A_BanCap_Comune_Provincia, "
     "'Tel. ' || A_BanTelefono || ' - ' || 'Fax. ' || A_BanFax AS A_BanTel_Fax, "
     "'CC ' || A_BanContoCorrente || ' - ' || 'ABI ' || A_BanABI || ' - ' || 'CAB ' || A_BanCAB AS A_BanCCABICAB",
     "tb_banche", "I_CodBanca", "A_BanDescrizione"},
    {"ListVettori_Order_Codice", "ListVettori_Order_RagSoc",
     "A_CodVettore, A_VetRagioneSociale, A_VetIndirizzo, "
     "A_VetCap || '   ' || A_VetComune || '   ' || A_VetProvincia AS A_VetCap_Comune_Provincia, "
     "'Cod fisc. ' || A_VetCodiceFiscale || ' - ' || 'P.Iva ' || A_VetPartitaIva AS A_VetCodFisc_PIva, "
     "'Tel. ' || A_VetTelefono || ' - ' || 'Fax. ' || A_VetFax AS A_VetTel_Fax, A_VetEmail, A_VetNote",
     "tb_vettori", "A_CodVettore", "A_VetRagioneSociale"},
    {"ListDestinazioni_Order_Codice", "ListDestinazioni_Order_Dest",
     "A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, "
     "A_DestCap || '   ' || A_DestComune || '   ' || A_DestProvincia AS A_DestCap_Comune_Provincia, A_DestNote",
     "tb_destinazioni", "A_CodDestinazione", "A_DestDescrizione"},
    {"ListPorti_Order_Codice", "ListPorti_Order_Desc", "A_CodPorto, A_PortoDescrizione, A_PortoNote", "tb_porti",
     "A_CodPorto", "A_PortoDescrizione"},
    {"ListAspettoBeni_Order_Codice", "ListAspettoBeni_Order_Desc", "A_CodAspettoBene, A_AbDescrizione",
     "tb_aspetto_beni", "A_CodAspettoBene", "A_AbDescrizione"},
    {"ListCausali_Order_Codice", "ListCausali_Order_Desc", "A_CodCausale, A_CauDescrizione", "tb_causali",
     "A_CodCausale", "A_CauDescrizione"},
    {"ListSpedizioni_Order_Codice", "ListSpedizioni_Order_Desc", "A_CodSpedizione, A_SpeDescrizione",
     "tb_spedizioni", "A_CodSpedizione", "A_SpeDescrizione"},
};

// One chart list: its command, columns, source with its joins, code and
// description column.
struct ChartCommand
{
    const char *name;
    const char *columns;
    const char *source;
    const char *codeColumn;
    const char *descColumn;
};

// The inner joins leave out a row whose parent is missing: a gruppo without its mastro is not
// listed, and a conto needs both. The articles list above differs, as its LEFT JOIN keeps an
// article with an unknown VAT code and prints an empty description for it.
constexpr ChartCommand kChart[] = {
    {"ListMastri", "m.A_CodMastro AS A_CodMastro, m.A_MastroDescrizione AS A_MastroDescrizione, "
                   "c.A_CodClasse AS A_CodClasse, c.A_ClasseDescrizione AS A_ClasseDescrizione",
     "tb_mastri m INNER JOIN tb_classi c ON c.A_CodClasse = m.A_CodClasse", "m.A_CodMastro", "m.A_MastroDescrizione"},
    {"ListGruppi", "g.A_CodGruppo AS A_CodGruppo, m.A_CodMastro AS A_CodMastro, "
                   "m.A_MastroDescrizione AS A_MastroDescrizione, g.A_GruppoDescrizione AS A_GruppoDescrizione, "
                   "g.A_GruppoTipo AS A_GruppoTipo",
     "tb_gruppi g INNER JOIN tb_mastri m ON m.A_CodMastro = g.A_CodMastro", "g.A_CodGruppo", "g.A_GruppoDescrizione"},
    {"ListConti", "c.A_CodConto AS A_CodConto, c.A_ContoDescrizione AS A_ContoDescrizione, "
                  "g.A_CodGruppo AS A_CodGruppo, g.A_GruppoDescrizione AS A_GruppoDescrizione, "
                  "m.A_CodMastro AS A_CodMastro, m.A_MastroDescrizione AS A_MastroDescrizione, "
                  "c.A_ContoTipo AS A_ContoTipo",
     "tb_conti c INNER JOIN tb_gruppi g ON g.A_CodGruppo = c.A_CodGruppo "
     "INNER JOIN tb_mastri m ON m.A_CodMastro = g.A_CodMastro",
     "c.A_CodConto", "c.A_ContoDescrizione"},
    {"ListCausaliContabili", "A_CodCausale, A_CauDescrizione, A_CauMovimento", "tb_causali_contabili_main",
     "A_CodCausale", "A_CauDescrizione"},
};

QString selectFrom(const char *columns, const char *source)
{
    // Both markers are replaced in one pass, so a percent sign with a digit inside the columns
    // would not be taken for the second marker.
    return QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(source));
}

}  // namespace

// Compares names exactly, case included. "ListPorti_Order_Desc" selects A_CodPorto,
// A_PortoDescrizione and A_PortoNote from tb_porti, ordered by A_PortoDescrizione, then
// A_CodPorto.
QString mstrMasterListStatement(const QString &strCommand)
{
    for (const MasterCommands &m : kMasters) {
        if (strCommand == QLatin1String(m.byCode))
            return selectFrom(m.columns, m.source) + mstrOrderBy(QLatin1String(m.codeColumn));
        // The code follows as second key so that rows with equal descriptions keep a fixed order
        // from one print to the next.
        if (strCommand == QLatin1String(m.byDescription))
            return selectFrom(m.columns, m.source) +
                   mstrOrderBy(QStringLiteral("%1, %2").arg(QLatin1String(m.descColumn), QLatin1String(m.codeColumn)));
    }
    return QString();
}

QStringList mlstMasterListCommands()
{
    // Two names per table row, the code order first; a row added to kMasters is therefore
    // registered without further change.
    QStringList names;
    for (const MasterCommands &m : kMasters)
        names << QLatin1String(m.byCode) << QLatin1String(m.byDescription);
    return names;
}

void mRegisterMasterListCommands()
{
    // A command already present keeps its statement, so calling this again changes nothing.
    for (const QString &name : mlstMasterListCommands())
        if (!deMERVO().hasCommand(name))
            deMERVO().registerCommand(name, mstrMasterListStatement(name));
}

QString mstrPartyListStatement(bool blnSuppliers, bool blnByName, bool blnChosenOnly)
{
    // The marker receives one of two constants, which is why it is pasted and not bound. CLIFOR is
    // in both lists, so a party that is customer and supplier prints in each. UPPER lets a type
    // stored as "cli" match too.
    QString sql = QStringLiteral(
        "SELECT I_CodCliente, A_CliRagioneSociale, "
        "A_CliIndirizzo || '  -  ' || A_CliCap || '   ' || A_CliComune || '   ' || A_CliProvincia "
        "AS A_CliIndirizzo_Cap_Comune_Provincia, "
        "'Cod fisc. ' || A_CliCodiceFiscale || ' - ' || 'P.Iva ' || A_CliPartitaIva AS A_CliCodFisc_PIva, "
        "'Tel. ' || A_CliTelefono || '  -  ' || 'EMail: ' || A_CliEmail AS A_CliTel_EMail, "
        "A_CliCellulare, A_CliNote FROM tb_clienti WHERE UPPER(A_CliTipo) IN ('%1', 'CLIFOR')")
                      .arg(blnSuppliers ? QStringLiteral("FOR") : QStringLiteral("CLI"));
    // The temporary table must exist on the connection that runs this, or the statement fails;
    // when it is empty, no party is listed. Its column must keep the name I_CodCliente: under
    // another name the inner SELECT would pick up the outer tb_clienti column, and any row in the
    // table would let every party through.
    if (blnChosenOnly)
        sql += QStringLiteral(" AND I_CodCliente IN (SELECT I_CodCliente FROM temp.tmp_rpt_clienti_scelti)");
    sql += mstrOrderBy(blnByName ? QStringLiteral("A_CliRagioneSociale, I_CodCliente") : QStringLiteral("I_CodCliente"));
    return sql;
}

// Creates, empties and fills the table in that order, stopping at the first failure with err set
// by the failed call. After false the table may hold only the first slices, so the list must not
// be read. An empty lstCodes returns true with an empty table, which means no party, not all of
// them.
bool mblnBindChosenParties(const DbConn &conn, const QList<qlonglong> &lstCodes, DbError &err)
{
    // A temporary table lives as long as its connection, so a second run on the same one finds it
    // already there; IF NOT EXISTS keeps that from being an error.
    if (!dbExec(conn,
                QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS tmp_rpt_clienti_scelti (I_CodCliente INTEGER)"), {},
                err))
        return false;
    // Without this the codes of an earlier run would be added to the new choice.
    if (!dbExec(conn, QStringLiteral("DELETE FROM temp.tmp_rpt_clienti_scelti"), {}, err))
        return false;
    // In slices well below the data file's limit of parameters per statement.
    constexpr int kSlice = 500;
    // 1200 codes go in as three statements of 500, 500 and 200.
    for (qsizetype i = 0; i < lstCodes.size(); i += kSlice) {
        // The loop condition keeps n at 1 or more, so the VALUES list is never empty.
        const qsizetype n = std::min<qsizetype>(kSlice, lstCodes.size() - i);
        QVariantList params;
        QStringList rows;
        // One "(?)" for each bound code, in step: three codes give VALUES (?),(?),(?). A repeated
        // code is stored twice, which does no harm because the table is read only through IN.
        for (qsizetype k = 0; k < n; ++k) {
            params << lstCodes.at(i + k);
            rows << QStringLiteral("(?)");
        }
        if (!dbExec(conn,
                    QStringLiteral("INSERT INTO temp.tmp_rpt_clienti_scelti (I_CodCliente) VALUES ") +
                        rows.join(QLatin1Char(',')),
                    params, err))
            return false;
    }
    return true;
}

// The order is applied here at each call, so one command name serves all three cases. With
// ChartOrder::None no ORDER BY is added and the row order is left to the database.
QString mstrChartListStatement(const QString &strCommand, ChartOrder enmOrder)
{
    for (const ChartCommand &c : kChart) {
        if (strCommand != QLatin1String(c.name))
            continue;
        QString sql = selectFrom(c.columns, c.source);
        if (enmOrder == ChartOrder::Code)
            sql += mstrOrderBy(QLatin1String(c.codeColumn));
        else if (enmOrder == ChartOrder::Description)
            sql += mstrOrderBy(QStringLiteral("%1, %2").arg(QLatin1String(c.descColumn), QLatin1String(c.codeColumn)));
        return sql;
    }
    return QString();
}

ChartOrder menmChartOrder(const QString &strKey)
{
    // Case is ignored but blanks are not: "desc" sorts by description, while "DESC " with a
    // trailing space gives None.
    const QString key = strKey.toUpper();
    if (key == QLatin1String("CODICE"))
        return ChartOrder::Code;
    if (key == QLatin1String("DESC"))
        return ChartOrder::Description;
    return ChartOrder::None;
}
