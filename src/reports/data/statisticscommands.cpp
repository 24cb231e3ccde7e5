/*
 * Builds the statements of the two sales statistics and reads the customers to choose from. The
 * run statements fill vntParams with the values of their question marks, in the order these appear
 * in the text, so statement and list must be passed on together. The registered commands reuse the
 * same column texts without the filters, which keeps their columns equal to those of the run
 * statements.
 */
#include "reports/data/statisticscommands.h"

#include "core/dataenv.h"
#include "core/sharedroutines.h"

namespace {

// The date is joined from the stored texts, so "3" and "03" print as stored, and a NULL day, month
// or year makes the whole date NULL.
const char *const kDataColumns =
    "I_NumFattura, A_FattGiorno || '/' || A_FattMese || '/' || N_FattAnno AS A_FattData, A_FattTipo, "
    "A_FattTotale, A_FattCliente";

// One part of the customer's union: number, date, kind and amount of a
// document table of the year and customer bound.
QString customerPart(const char *number, const char *prefix, const char *kind, const char *amount,
                     const char *table, bool blnFiltered)
{
    // UNION matches columns by position, so every part must give these four in this order. Number,
    // kind and amount are SQL expressions: a fixed text brings its own quotes, as in "'DDT'".
    QString sql = QStringLiteral("SELECT %1 AS I_Numero, A_%2Giorno || '/' || A_%2Mese || '/' || N_%2Anno AS A_Data, "
                                 "%3 AS A_Tipo, %4 AS A_Totale FROM %5")
                      .arg(QLatin1String(number), QLatin1String(prefix), QLatin1String(kind), QLatin1String(amount),
                           QLatin1String(table));
    // Adds two question marks, the year and then the customer.
    if (blnFiltered)
        sql += QStringLiteral(" WHERE N_%1Anno = ? AND I_CodCliente = ?").arg(QLatin1String(prefix));
    return sql;
}

QString invoicePart(bool blnFiltered)
{
    return customerPart("I_NumFattura", "Fatt", "A_FattTipo", "A_FattTotale", "tb_fatture_main", blnFiltered);
}

}  // namespace

bool mblnDateToYmd(const QString &strDate, int &lngYmd)
{
    // 5 March 2024 becomes 20240305, so that dates compare as plain numbers. On false lngYmd keeps
    // its former value.
    QString d, m, y;
    SplitDateText(strDate, d, m, y);
    const QDate dat = mdatFromParts(d, m, y);
    if (!dat.isValid())
        return false;
    lngYmd = dat.year() * 10000 + dat.month() * 100 + dat.day();
    return true;
}

QString mstrStatDataStatement(int intYear, int lngStart, int lngEnd, QVariantList &vntParams)
{
    // Replaces whatever the list held. The SQL computes the same yyyymmdd number from the stored
    // parts, so month "3" and month "03" both fall in the range.
    vntParams = {intYear, lngStart, lngEnd};
    return QStringLiteral("SELECT ") + QLatin1String(kDataColumns) +
           QStringLiteral(" FROM tb_fatture_main WHERE N_FattAnno = ? AND N_FattAnno * 10000 + "
                          "CAST(A_FattMese AS INTEGER) * 100 + CAST(A_FattGiorno AS INTEGER) BETWEEN ? AND ?")
           + mstrOrderBy(QStringLiteral("I_NumFattura, A_FattCliente"));
}

QString mstrStatClienteStatement(int intYear, const QString &strCodice, QVariantList &vntParams)
{
    // A code that reads as a number is bound as a number, " 12 " as 12; any other text is bound
    // unchanged, blanks included.
    bool blnNumber = false;
    const qlonglong lngCode = strCodice.trimmed().toLongLong(&blnNumber);
    const QVariant code = blnNumber ? QVariant(lngCode) : QVariant(strCodice);
    // Year and code once for each of the three parts; a further part needs its own pair here.
    vntParams = {intYear, code, intYear, code, intYear, code};
    // UNION, not UNION ALL, drops equal rows. The order applies to the whole union and uses the
    // aliases of its columns.
    return invoicePart(true) + QStringLiteral(" UNION ") +
           customerPart("I_NumNotaCredito", "NotCr", "'NOT CRED'", "A_NotCrTotale", "tb_notecredito_main", true) +
           QStringLiteral(" UNION ") + customerPart("I_NumBolla", "Bolla", "'DDT'", "''", "tb_bolle_main", true) +
           mstrOrderBy(QStringLiteral("A_Tipo, I_Numero"));
}

QString mstrStatDataCommand()
{
    return QStringLiteral("Statistiche_Data");
}

QString mstrStatClienteCommand()
{
    return QStringLiteral("Statistiche_Cliente");
}

void mRegisterStatisticsCommands()
{
    if (!deMERVO().hasCommand(mstrStatDataCommand()))
        deMERVO().registerCommand(mstrStatDataCommand(), QStringLiteral("SELECT ") + QLatin1String(kDataColumns) +
                                                             QStringLiteral(" FROM tb_fatture_main"));
    if (!deMERVO().hasCommand(mstrStatClienteCommand()))
        deMERVO().registerCommand(mstrStatClienteCommand(), invoicePart(false));
}

QString mstrStatisticsCustomersStatement()
{
    return QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti "
                          "WHERE UPPER(A_CliTipo) IN ('CLI', 'CLIFOR')")
           + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente"));
}

bool mblnReadStatisticsCustomers(const DbConn &conn, DbRows &rows, DbError &err)
{
    // False also covers an empty result, so a caller must look at err to tell it from a failure.
    return dbQuery(conn, mstrStatisticsCustomersStatement(), {}, rows, err);
}
