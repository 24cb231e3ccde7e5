/*
 * Describes the four chart tables to the table store and answers the code lookups of the entry
 * windows. Each description starts from codeKeyed, which makes the text code the key, then adds
 * its list and load statements and the links to the tables that name its code. A lookup builds a
 * statement with one bound code and hands it to firstRow, which opens a connection for that call.
 * Conditions on codes, in joins and in WHERE alike, go through mstrTextEquals, so a join matches
 * codes by the same rule as a key. Nothing is kept between calls.
 */
#include "accounting/data/charttables.h"

#include "core/db.h"

namespace {

// A chart table: known by its text code, which names it in the load, the
// update, the duplicate test and the delete.
TableDef codeKeyed(const char *table, const char *code, const char *desc)
{
    TableDef t;
    t.strTable = QString::fromLatin1(table);
    // No identity of their own: the row's.
    t.strIdColumn = QStringLiteral("rowid");
    t.strCodeColumn = QString::fromLatin1(code);
    t.strDescColumn = QString::fromLatin1(desc);
    // The duplicate test, the key and the delete are all derived from strCodeColumn, so it has to
    // be set before them.
    t.lstUniqueColumns = {t.strCodeColumn};
    t.blnNumericKey = false;
    t.strKeyColumn = t.strCodeColumn;
    t.strDeleteColumn = t.strCodeColumn;
    return t;
}

// A table and the column in it that holds a code; the same pair serves for the links that block a
// delete (usedBy) and for the rows deleted along (ownedRows).
TableLink namedBy(const char *table, const char *column)
{
    return {QString::fromLatin1(table), QString::fromLatin1(column)};
}

QString equalsSql(const char *left, const char *right)
{
    return mstrTextEquals(QString::fromLatin1(left), QString::fromLatin1(right));
}

// The lookups run this condition through firstRow, which binds a single value, so a statement
// built on it must not add placeholders of its own.
QString keySql(const char *column) { return mstrTextEquals(QString::fromLatin1(column), 1); }

// The code is bound trimmed: " 07 " looks up "07". A blank code returns before a connection is
// opened. The error stays in the local err, so a caller cannot tell a failed read from an unknown
// code.
DbRows firstRow(const QString &strSql, const QString &strCode)
{
    DbRows rows;
    if (strCode.trimmed().isEmpty())
        return rows;
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return rows;
    // Rows that a failed query may have left behind are dropped, so failure gives the same empty
    // result as no match.
    if (!dbQuery(conn, strSql, {strCode.trimmed()}, rows, err))
        rows = DbRows();
    return rows;
}

} // namespace

TableDef mastersTable()
{
    TableDef t = codeKeyed("tb_mastri", "A_CodMastro", "A_MastroDescrizione");
    // The code as second sort key gives masters with equal descriptions a fixed order. The class
    // is listed as its bare code; tb_classi is not joined.
    t.strListSql = QStringLiteral("SELECT A_CodMastro, A_MastroDescrizione, A_CodClasse FROM tb_mastri") +
                   mstrOrderBy(QStringLiteral("A_MastroDescrizione, A_CodMastro"));
    t.strLoadSql = QStringLiteral("SELECT A_CodMastro, A_MastroDescrizione, A_CodClasse FROM tb_mastri WHERE ") +
                   keySql("A_CodMastro");
    t.usedBy = {namedBy("tb_gruppi", "A_CodMastro")};
    return t;
}

TableDef groupsTable()
{
    TableDef t = codeKeyed("tb_gruppi", "A_CodGruppo", "A_GruppoDescrizione");
    // List and load share this join, so a group that can be listed can also be loaded.
    const QString from = QStringLiteral(" FROM tb_gruppi g INNER JOIN tb_mastri m ON ") +
                         equalsSql("m.A_CodMastro", "g.A_CodMastro");
    // These labels are written again in mstrGroupTypeText; a new type has to be added in both
    // places. A NULL type matches no WHEN and falls to the empty label.
    t.strListSql = QStringLiteral("SELECT g.A_CodGruppo, g.A_GruppoDescrizione, m.A_MastroDescrizione, "
                                  "CASE UPPER(g.A_GruppoTipo) WHEN 'C' THEN 'Cliente' WHEN 'F' THEN 'Fornitore' "
                                  "ELSE '' END") +
                   from + mstrOrderBy(QStringLiteral("g.A_GruppoDescrizione, g.A_CodGruppo"));
    // The master code is taken from tb_mastri, not from the group: if the group stores "ab" and
    // the master "AB", the load gives "AB".
    t.strLoadSql = QStringLiteral("SELECT g.A_CodGruppo, m.A_CodMastro, m.A_MastroDescrizione, "
                                  "g.A_GruppoDescrizione, g.A_GruppoTipo") +
                   from + QStringLiteral(" WHERE ") + keySql("g.A_CodGruppo");
    t.usedBy = {namedBy("tb_conti", "A_CodGruppo"), namedBy("tb_causali_contabili_descrizione", "A_CodGruppo"),
                namedBy("tb_prima_nota_descrizione", "A_CodGruppo")};
    return t;
}

TableDef accountsTable()
{
    TableDef t = codeKeyed("tb_conti", "A_CodConto", "A_ContoDescrizione");
    // Both joins are inner: an account drops out of list and load when its group is missing, and
    // also when the group exists but its master does not.
    const QString from = QStringLiteral(" FROM tb_conti c INNER JOIN tb_gruppi g ON ") +
                         equalsSql("g.A_CodGruppo", "c.A_CodGruppo") +
                         QStringLiteral(" INNER JOIN tb_mastri m ON ") + equalsSql("m.A_CodMastro", "g.A_CodMastro");
    // "C" is Cassa here but Cliente as a group type, so the two label sets cannot be merged.
    // mstrAccountTypeText repeats this set.
    t.strListSql = QStringLiteral("SELECT c.A_CodConto, c.A_ContoDescrizione, g.A_GruppoDescrizione, "
                                  "m.A_MastroDescrizione, CASE UPPER(c.A_ContoTipo) WHEN 'N' THEN 'Normale' "
                                  "WHEN 'B' THEN 'Banca' WHEN 'C' THEN 'Cassa' WHEN 'I' THEN 'Iva' ELSE '' END") +
                   from + mstrOrderBy(QStringLiteral("c.A_ContoDescrizione, c.A_CodConto"));
    t.strLoadSql = QStringLiteral("SELECT c.A_CodConto, c.A_ContoDescrizione, g.A_CodGruppo, g.A_GruppoDescrizione, "
                                  "m.A_CodMastro, m.A_MastroDescrizione, c.A_ContoTipo") +
                   from + QStringLiteral(" WHERE ") + keySql("c.A_CodConto");
    // tb_clienti appears twice because two of its columns can hold an account code; either one is
    // enough to keep the account.
    t.usedBy = {namedBy("tb_causali_contabili_descrizione", "A_CodConto"),
                namedBy("tb_prima_nota_descrizione", "A_CodConto"), namedBy("tb_clienti", "A_CodConto"),
                namedBy("tb_clienti", "A_CodContoFor")};
    return t;
}

TableDef accountingReasonsTable()
{
    TableDef t = codeKeyed("tb_causali_contabili_main", "A_CodCausale", "A_CauDescrizione");
    // The default flag is tested as non-zero, so both 1 and -1 give "*"; 0 and NULL give an empty
    // text. The movement labels are repeated in mstrMovementText.
    t.strListSql = QStringLiteral(
        "SELECT A_CodCausale, A_CauDescrizione, CASE UPPER(A_CauMovimento) WHEN 'GE' THEN 'Generico' "
        "WHEN 'VE' THEN 'Vendita' WHEN 'AC' THEN 'Acquisto' WHEN 'NC' THEN 'Nota credito cliente' "
        "WHEN 'NF' THEN 'Nota credito fornitore' ELSE '' END, "
        "CASE WHEN B_CauPredefinita <> 0 THEN '*' ELSE '' END "
        "FROM tb_causali_contabili_main") + mstrOrderBy(QStringLiteral("A_CauDescrizione, A_CodCausale"));
    t.strLoadSql = QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita "
                                  "FROM tb_causali_contabili_main WHERE ") +
                   keySql("A_CodCausale");
    t.usedBy = {namedBy("tb_prima_nota_main", "A_CodCausaleCont")};
    // The model lines go with their reason, so they are owned rows here, while the same table
    // blocks the delete of a group or an account that it names.
    t.ownedRows = {namedBy("tb_causali_contabili_descrizione", "A_CodCausale")};
    return t;
}

QString mstrGroupTypeText(const QString &strType)
{
    const QString t = strType.trimmed().toUpper();
    if (t == QLatin1String("C"))
        return QStringLiteral("Cliente");
    if (t == QLatin1String("F"))
        return QStringLiteral("Fornitore");
    return QString();
}

QString mstrAccountTypeText(const QString &strType)
{
    const QString t = strType.trimmed().toUpper();
    if (t == QLatin1String("N"))
        return QStringLiteral("Normale");
    if (t == QLatin1String("B"))
        return QStringLiteral("Banca");
    if (t == QLatin1String("C"))
        return QStringLiteral("Cassa");
    if (t == QLatin1String("I"))
        return QStringLiteral("Iva");
    return QString();
}

// Unlike the two type texts this one does not trim: "ve" gives "Vendita", " VE" an empty text.
QString mstrMovementText(const QString &strMovement)
{
    const QString m = strMovement.toUpper();
    if (m == QLatin1String("GE"))
        return QStringLiteral("Generico");
    if (m == QLatin1String("VE"))
        return QStringLiteral("Vendita");
    if (m == QLatin1String("AC"))
        return QStringLiteral("Acquisto");
    if (m == QLatin1String("NC"))
        return QStringLiteral("Nota credito cliente");
    if (m == QLatin1String("NF"))
        return QStringLiteral("Nota credito fornitore");
    return QString();
}

DbRows classRows(const QString &strCode)
{
    return firstRow(QStringLiteral("SELECT A_CodClasse, A_ClasseDescrizione FROM tb_classi WHERE ") +
                        keySql("A_CodClasse"),
                    strCode);
}

DbRows masterRows(const QString &strCode)
{
    return firstRow(QStringLiteral("SELECT A_CodMastro, A_MastroDescrizione FROM tb_mastri WHERE ") +
                        keySql("A_CodMastro"),
                    strCode);
}

// The left join keeps a group whose master is missing, which groupsTable would not load. The
// master code is therefore read from the group itself and is present even when the description is
// not.
DbRows groupRows(const QString &strCode)
{
    return firstRow(QStringLiteral("SELECT g.A_CodGruppo, g.A_GruppoDescrizione, g.A_CodMastro, "
                                   "m.A_MastroDescrizione FROM tb_gruppi g LEFT JOIN tb_mastri m ON ") +
                        equalsSql("m.A_CodMastro", "g.A_CodMastro") + QStringLiteral(" WHERE ") +
                        keySql("g.A_CodGruppo"),
                    strCode);
}
