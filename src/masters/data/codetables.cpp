/*
 * Describes the master tables as data: for each one the column names, the SELECT of its list, the
 * SELECT of one record and the column a delete goes by. Three builders hold what the tables share:
 * codeTable the names, textKeyedTable the masters handled by their text code, smallCodeTable those
 * with just a code and a description. The functions after them fill in one table each and return
 * it by value. Callers read the results by column position, so the order of the columns in a
 * SELECT is part of the contract.
 */
#include "masters/data/codetables.h"

namespace {

// Sets names and the uniqueness of the code, but no SQL and no delete column; the caller adds what
// its table needs.
TableDef codeTable(const char *table, const char *id, const char *code, const char *desc)
{
    TableDef t;
    t.strTable = QString::fromLatin1(table);
    t.strIdColumn = QString::fromLatin1(id);
    t.strCodeColumn = QString::fromLatin1(code);
    t.strDescColumn = QString::fromLatin1(desc);
    t.lstUniqueColumns = {t.strCodeColumn};
    return t;
}

// A journal entry (tb_prima_nota_main) that names the record by this column.
TableLink journalEntries(const char *column)
{
    return {QStringLiteral("tb_prima_nota_main"), QString::fromLatin1(column)};
}

// A table known by its text code: loaded, updated, deleted by it. load and
// list name the columns after the code (load) and after identity, code and
// name (list).
TableDef textKeyedTable(const char *table, const char *id, const char *code, const char *desc, const char *load,
                        const char *list)
{
    TableDef t = codeTable(table, id, code, desc);
    t.blnNumericKey = false;
    t.strKeyColumn = t.strCodeColumn;
    t.strDeleteColumn = t.strCodeColumn;
    // The comma is added together with the extra columns, so an empty list leaves valid SQL. For
    // tb_porti the load is SELECT A_CodPorto, A_PortoDescrizione, A_PortoNote FROM tb_porti WHERE
    // A_CodPorto = ?.
    const QString after = QString::fromLatin1(load);
    t.strLoadSql = QStringLiteral("SELECT %1, %2%3 FROM %4 WHERE %1 = ?")
                       .arg(t.strCodeColumn, t.strDescColumn, after.isEmpty() ? QString() : QStringLiteral(", ") + after,
                            t.strTable);
    const QString more = QString::fromLatin1(list);
    // The list starts with the identity and the load does not, so the first extra column is number
    // 3 here and number 2 in the load. The code in the ordering settles equal names.
    t.strListSql = QStringLiteral("SELECT %1, %2, %3%4 FROM %5")
                       .arg(t.strIdColumn, t.strCodeColumn, t.strDescColumn,
                            more.isEmpty() ? QString() : QStringLiteral(", ") + more, t.strTable)
                   + mstrOrderBy(t.strDescColumn + QStringLiteral(", ") + t.strCodeColumn);
    return t;
}

// A small code table: identity, code, description; listed by description
// (then code), deleted by the identity.
TableDef smallCodeTable(const char *table, const char *id, const char *code, const char *desc)
{
    TableDef t = codeTable(table, id, code, desc);
    t.strListSql = QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(t.strIdColumn, t.strCodeColumn, t.strDescColumn,
                                                                  t.strTable)
                   + mstrOrderBy(t.strDescColumn + QStringLiteral(", ") + t.strCodeColumn);
    // Loaded by the identity, so the parameter is the number and not the code; the row is identity
    // 0, code 1, description 2.
    t.strLoadSql = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 = ?").arg(t.strIdColumn, t.strCodeColumn,
                                                                               t.strDescColumn, t.strTable);
    t.strDeleteColumn = t.strIdColumn;
    return t;
}

} // namespace

TableDef paymentTermsTable()
{
    TableDef t = codeTable("tb_pagamenti", "I_CodPagamento", "A_CodPagamento", "A_PagDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodPagamento, A_CodPagamento, A_PagDescrizione "
                                  "FROM tb_pagamenti")
                   + mstrOrderBy(QStringLiteral("A_PagDescrizione, A_CodPagamento"));
    // Left joins keep a payment term whose type or due-date kind is no longer in its table; the
    // description then comes back null. The two descriptions stand right after their codes, in
    // columns 4 and 6.
    t.strLoadSql = QStringLiteral(
        "SELECT p.I_CodPagamento, p.A_CodPagamento, p.A_PagDescrizione, p.A_CodTipoPagamento, "
        "tp.A_TipoPagDescrizione, p.A_CodTipoScadenza, ts.A_TipoScadDescrizione, p.N_PagNumScadenze, "
        "p.A_PagScadenze, p.N_PagAnnoCommerciale, p.A_PagGiornoFisso "
        "FROM tb_pagamenti AS p LEFT JOIN tb_tipo_pagamento AS tp ON %1 "
        "LEFT JOIN tb_tipo_scadenza AS ts ON %2 "
        "WHERE p.I_CodPagamento = ?")
                       .arg(mstrTextEquals(QStringLiteral("tp.A_CodTipoPagamento"), QStringLiteral("p.A_CodTipoPagamento")),
                            mstrTextEquals(QStringLiteral("ts.A_CodTipoScadenza"), QStringLiteral("p.A_CodTipoScadenza")));
    // Loaded by the identity but deleted by the code, which is also the value the journal entries
    // carry.
    t.strDeleteColumn = t.strCodeColumn;
    t.usedBy = {journalEntries("A_CodPagamento")};
    return t;
}

TableDef vatCodesTable()
{
    TableDef t = codeTable("tb_codici_iva", "I_CodIva", "A_CodIva", "A_IvaDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale "
                                  "FROM tb_codici_iva")
                   + mstrOrderBy(QStringLiteral("A_IvaDescrizione, A_CodIva"));
    // The first four columns are those of the list; the two further ones, in columns 4 and 5, come
    // with the single record only.
    t.strLoadSql = QStringLiteral("SELECT I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale, "
                                  "B_IvaFuoriCampo, A_IvaIndetraibile FROM tb_codici_iva WHERE I_CodIva = ?");
    t.strDeleteColumn = t.strCodeColumn;
    t.usedBy = {journalEntries("A_CodIva")};
    return t;
}

TableDef unitsOfMeasureTable()
{
    TableDef t = codeTable("tb_unita_misura", "I_CodUnitaMisura", "A_CodUnitaMisura", "A_UmDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione "
                                  "FROM tb_unita_misura")
                   + mstrOrderBy(QStringLiteral("A_UmDescrizione, A_CodUnitaMisura"));
    t.strLoadSql = QStringLiteral("SELECT I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione "
                                  "FROM tb_unita_misura WHERE I_CodUnitaMisura = ?");
    t.strDeleteColumn = t.strIdColumn;
    return t;
}

TableDef articlesTable()
{
    TableDef t = codeTable("tb_articoli", "I_CodArticolo", "A_CodArticolo", "A_ArtDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                                  "FROM tb_articoli")
                   + mstrOrderBy(QStringLiteral("A_ArtDescrizione, A_CodArticolo"));
    // Unlike the other loads by identity, this row does not return it: the code is column 0. The
    // unit's description is read from the article itself, while the VAT description is joined and
    // is null when the code has no match.
    t.strLoadSql = QStringLiteral("SELECT a.A_CodArticolo, a.A_ArtDescrizione, a.A_CodUnitaMisura, "
                                  "a.A_DesUnitaMisura, a.A_CodIva, i.A_IvaDescrizione "
                                  "FROM tb_articoli AS a LEFT JOIN tb_codici_iva AS i ON %1 "
                                  "WHERE a.I_CodArticolo = ?")
                       .arg(mstrTextEquals(QStringLiteral("i.A_CodIva"), QStringLiteral("a.A_CodIva")));
    t.strDeleteColumn = t.strIdColumn;
    return t;
}

TableDef priceListsTable()
{
    TableDef t = codeTable("tb_listini", "I_CodListino", "A_CodListino", "A_LisDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodListino, A_CodListino, A_LisDescrizione, A_LisDataCrezione "
                                  "FROM tb_listini")
                   + mstrOrderBy(QStringLiteral("A_LisDescrizione, A_CodListino"));
    t.strDeleteColumn = t.strCodeColumn;
    // The rows of tb_listini_base belong to a list through its text code, the same column the
    // delete goes by. No load is set here; priceListHeaderTable has it.
    t.ownedRows = {{QStringLiteral("tb_listini_base"), QStringLiteral("A_CodListino")}};
    return t;
}

TableDef priceListHeaderTable()
{
    // The window saves the header through the price-list store, which makes
    // its own duplicate test.
    TableDef t = codeTable("tb_listini", "I_CodListino", "A_CodListino", "A_LisDescrizione");
    // Takes back the unique code that codeTable has set, so that the duplicate test is not
    // described twice.
    t.lstUniqueColumns.clear();
    t.blnNumericKey = false;
    t.strLoadSql = QStringLiteral(
            "SELECT A_CodListino, A_LisDescrizione, A_LisDataCrezione FROM tb_listini WHERE ")
                   + mstrTextEquals(QStringLiteral("A_CodListino"), 1);
    return t;
}

TableDef banksTable()
{
    // Built without codeTable because a bank has no text code: no column is declared unique, and
    // the identity settles the order of banks with equal names.
    TableDef t;
    t.strTable = QStringLiteral("tb_banche");
    t.strIdColumn = QStringLiteral("I_CodBanca");
    t.strDescColumn = QStringLiteral("A_BanDescrizione");
    // The last column is ready to show: any value other than 0 gives an asterisk, while 0 and null
    // give an empty text. The load returns the flag itself, as column 16.
    t.strListSql = QStringLiteral(
        "SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, A_BanABI, A_BanCAB, A_BanContoCorrente, "
        "A_BanCIN, A_BanTelefono, CASE WHEN B_BanPropria <> 0 THEN '*' ELSE '' END "
        "FROM tb_banche")
                   + mstrOrderBy(QStringLiteral("A_BanDescrizione, I_CodBanca"));
    t.strLoadSql = QStringLiteral(
        "SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanIndirizzo, A_BanCap, A_BanComune, A_BanProvincia, "
        "A_BanTelefono, A_BanFax, A_BanSiglaPaese, A_BanCodiceControllo, A_BanCIN, A_BanABI, A_BanCAB, "
        "A_BanContoCorrente, A_BanNote, B_BanPropria FROM tb_banche WHERE I_CodBanca = ?");
    t.strDeleteColumn = t.strIdColumn;
    return t;
}

TableDef carriersTable()
{
    // The list leaves out tax code, e-mail and notes, so positions shift: the address is column 2
    // in the load and 3 in the list, but the VAT number, after the tax code, is 7 in both.
    return textKeyedTable("tb_vettori", "I_CodVettore", "A_CodVettore", "A_VetRagioneSociale",
                          "A_VetIndirizzo, A_VetCap, A_VetComune, A_VetProvincia, A_VetCodiceFiscale, "
                          "A_VetPartitaIva, A_VetTelefono, A_VetFax, A_VetEmail, A_VetNote",
                          "A_VetIndirizzo, A_VetCap, A_VetComune, A_VetProvincia, A_VetPartitaIva, A_VetTelefono, "
                          "A_VetFax");
}

TableDef agentsTable()
{
    // Same order of columns as the carriers, so the positions worked out there hold here too.
    return textKeyedTable("tb_agenti", "I_CodAgente", "A_CodAgente", "A_AgeNome",
                          "A_AgeIndirizzo, A_AgeCap, A_AgeComune, A_AgeProvincia, A_AgeCodiceFiscale, "
                          "A_AgePartitaIva, A_AgeTelefono, A_AgeFax, A_AgeEmail, A_AgeNote",
                          "A_AgeIndirizzo, A_AgeCap, A_AgeComune, A_AgeProvincia, A_AgePartitaIva, A_AgeTelefono, "
                          "A_AgeFax");
}

TableDef destinationsTable()
{
    // The notes are in the load alone, as its column 6; in the list column 6 is the province.
    return textKeyedTable("tb_destinazioni", "I_CodDestinazione", "A_CodDestinazione", "A_DestDescrizione",
                          "A_DestIndirizzo, A_DestCap, A_DestComune, A_DestProvincia, A_DestNote",
                          "A_DestIndirizzo, A_DestCap, A_DestComune, A_DestProvincia");
}

TableDef freightTermsTable()
{
    // The empty last argument gives a list of just identity, code and description.
    return textKeyedTable("tb_porti", "I_CodPorto", "A_CodPorto", "A_PortoDescrizione", "A_PortoNote", "");
}

TableDef goodsAppearanceTable()
{
    return smallCodeTable("tb_aspetto_beni", "I_CodAspettoBene", "A_CodAspettoBene", "A_AbDescrizione");
}

TableDef shipmentKindsTable()
{
    return smallCodeTable("tb_spedizioni", "I_CodSpedizione", "A_CodSpedizione", "A_SpeDescrizione");
}

TableDef transportReasonsTable()
{
    // Reasons with the same description are listed in the order of their codes.
    return smallCodeTable("tb_causali", "I_CodCausale", "A_CodCausale", "A_CauDescrizione");
}
