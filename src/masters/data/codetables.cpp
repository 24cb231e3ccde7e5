#include "masters/data/codetables.h"

namespace {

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

} // namespace

TableDef paymentTermsTable()
{
    TableDef t = codeTable("tb_pagamenti", "I_CodPagamento", "A_CodPagamento", "A_PagDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodPagamento, A_CodPagamento, A_PagDescrizione "
                                  "FROM tb_pagamenti ORDER BY A_PagDescrizione COLLATE ITNOCASE");
    t.strLoadSql = QStringLiteral(
        "SELECT p.I_CodPagamento, p.A_CodPagamento, p.A_PagDescrizione, p.A_CodTipoPagamento, "
        "tp.A_TipoPagDescrizione, p.A_CodTipoScadenza, ts.A_TipoScadDescrizione, p.N_PagNumScadenze, "
        "p.A_PagScadenze, p.N_PagAnnoCommerciale, p.A_PagGiornoFisso "
        "FROM tb_pagamenti AS p LEFT JOIN tb_tipo_pagamento AS tp ON %1 "
        "LEFT JOIN tb_tipo_scadenza AS ts ON %2 "
        "WHERE p.I_CodPagamento = ?")
                       .arg(mstrTextEquals(QStringLiteral("tp.A_CodTipoPagamento"), QStringLiteral("p.A_CodTipoPagamento")),
                            mstrTextEquals(QStringLiteral("ts.A_CodTipoScadenza"), QStringLiteral("p.A_CodTipoScadenza")));
    t.strDeleteColumn = t.strCodeColumn;
    t.usedBy = {journalEntries("A_CodPagamento")};
    return t;
}

TableDef vatCodesTable()
{
    TableDef t = codeTable("tb_codici_iva", "I_CodIva", "A_CodIva", "A_IvaDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale "
                                  "FROM tb_codici_iva ORDER BY A_IvaDescrizione COLLATE ITNOCASE");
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
                                  "FROM tb_unita_misura ORDER BY A_UmDescrizione COLLATE ITNOCASE");
    t.strLoadSql = QStringLiteral("SELECT I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione "
                                  "FROM tb_unita_misura WHERE I_CodUnitaMisura = ?");
    t.strDeleteColumn = t.strIdColumn;
    return t;
}

TableDef articlesTable()
{
    TableDef t = codeTable("tb_articoli", "I_CodArticolo", "A_CodArticolo", "A_ArtDescrizione");
    t.strListSql = QStringLiteral("SELECT I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                                  "FROM tb_articoli ORDER BY A_ArtDescrizione COLLATE ITNOCASE");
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
                                  "FROM tb_listini ORDER BY A_LisDescrizione COLLATE ITNOCASE, A_CodListino COLLATE ITNOCASE");
    t.strDeleteColumn = t.strCodeColumn;
    t.ownedRows = {{QStringLiteral("tb_listini_base"), QStringLiteral("A_CodListino")}};
    return t;
}

TableDef priceListHeaderTable()
{
    // The window saves the header through the price-list store, which makes
    // its own duplicate test.
    TableDef t = codeTable("tb_listini", "I_CodListino", "A_CodListino", "A_LisDescrizione");
    t.lstUniqueColumns.clear();
    t.blnNumericKey = false;
    t.strLoadSql = QStringLiteral(
            "SELECT A_CodListino, A_LisDescrizione, A_LisDataCrezione FROM tb_listini WHERE ")
                   + mstrTextEquals(QStringLiteral("A_CodListino"), 1);
    return t;
}
