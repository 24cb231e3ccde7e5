#include "warehouse/data/stockcard.h"

#include "accounting/data/accountcards.h"
#include "core/sharedroutines.h"
#include "warehouse/data/stockmovements.h"

#include <QHash>
#include <QPair>

namespace {

// Entries and exits of movements; a sign other than "A" or "V" counts in
// neither.
struct StockSums
{
    double dblEntries = 0;
    double dblExits = 0;
    void add(const QString &strQuantity, const QString &strSign)
    {
        const QString strKind = strSign.trimmed().toUpper();
        const double q = mdblCardAmount(strQuantity);
        if (strKind == QLatin1String(kStockEntry))
            dblEntries += q;
        else if (strKind == QLatin1String(kStockExit))
            dblExits += q;
    }
    double net() const { return dblEntries - dblExits; }
};

// Entries less exits of rows of (A_MovQuantita, A_MovSegno).
double entriesLessExits(const DbRows &rows)
{
    StockSums sums;
    for (int r = 0; r < rows.rowCount(); ++r)
        sums.add(rows.text(0, r), rows.text(1, r));
    return sums.net();
}

qint64 ymd(int intYear, int intMonth, int intDay) { return qint64(intYear) * 10000 + intMonth * 100 + intDay; }

QString articleIs(int intParam) { return mstrTextEquals(QStringLiteral("A_CodArticolo"), intParam); }

// A stale stock row recomputed from its movements.
struct StockRowWrite
{
    int intYear = 0;
    qint64 lngDeposito = 0;
    double dblQuantity = 0;
};

// Writes the recomputed rows of strArticolo back current, together in one
// transaction, so that a card that recomputes many rows writes the data file
// once; where none can be begun (one is open on the connection, or the file
// stays locked) each row is written on its own. A failed write of a row,
// and a failed commit, is added to writeErrors.
void writeStockRows(const DbConn &conn, const QString &strArticolo, const QList<StockRowWrite> &writes,
                    QList<DbError> &writeErrors)
{
    if (writes.isEmpty())
        return;
    TransactionScope scope(conn);
    for (const StockRowWrite &w : writes) {
        DbError writeErr;
        if (!dbExec(conn,
                    QStringLiteral("UPDATE tb_saldo_magazzino SET N_SaldoTotale = ?4, B_SaldoUpdate = 0 "
                                   "WHERE N_SaldoAnno = ?2 AND I_CodDeposito = ?3 AND ")
                        + articleIs(1),
                    {strArticolo, w.intYear, w.lngDeposito, w.dblQuantity}, writeErr))
            writeErrors.append(writeErr);
    }
    if (scope.active() && !scope.commit())
        writeErrors.append(scope.error());
}

} // namespace

QString stockCardMovementsWhere()
{
    return articleIs(1) + QStringLiteral(" AND N_MovAnno = ?2 AND N_MovData BETWEEN ?3 AND ?4");
}

bool StockOpeningBalance(const DbConn &conn, const QString &strArticolo, int intYear, int intFirstMonth,
                         double &dblQuantity, DbError &err, QList<DbError> &writeErrors)
{
    dblQuantity = 0;
    err.clear();
    DbRows years;
    dbQuery(conn,
            QStringLiteral("SELECT N_SaldoAnno, I_CodDeposito, N_SaldoTotale, B_SaldoUpdate FROM tb_saldo_magazzino "
                           "WHERE ")
                + articleIs(1) + QStringLiteral(" AND N_SaldoAnno < ?2 ORDER BY N_SaldoAnno"),
            {strArticolo, intYear}, years, err);
    if (err.failed())
        return false;
    // The movements of the stale rows, read once for all of them: entries
    // and exits per (year, deposit).
    QHash<QPair<int, qint64>, StockSums> sums;
    bool blnStale = false;
    for (int r = 0; r < years.rowCount() && !blnStale; ++r)
        blnStale = years.number(3, r) != 0;
    if (blnStale) {
        DbRows moves;
        dbQuery(conn,
                QStringLiteral("SELECT N_MovAnno, I_CodDeposito, A_MovQuantita, A_MovSegno FROM "
                               "tb_movimenti_magazzino WHERE ")
                    + articleIs(1) + QStringLiteral(" AND N_MovAnno < ?2"),
                {strArticolo, intYear}, moves, err);
        if (err.failed())
            return false;
        for (int m = 0; m < moves.rowCount(); ++m)
            sums[qMakePair(int(moves.number(0, m)), moves.number(1, m))].add(moves.text(2, m), moves.text(3, m));
    }
    double dblTotal = 0;
    QList<StockRowWrite> writes;
    for (int r = 0; r < years.rowCount(); ++r) {
        if (years.number(3, r) == 0) {
            dblTotal += years.at(2, r).toDouble();
            continue;
        }
        const int intRowYear = int(years.number(0, r));
        const qint64 lngDeposito = years.number(1, r);
        // Without movements the row adds nothing and stays stale.
        const auto found = sums.constFind(qMakePair(intRowYear, lngDeposito));
        if (found == sums.constEnd())
            continue;
        writes.append({intRowYear, lngDeposito, found->net()});
        dblTotal += writes.last().dblQuantity;
    }
    writeStockRows(conn, strArticolo, writes, writeErrors);
    if (intFirstMonth > 1) {
        DbRows moves;
        dbQuery(conn,
                QStringLiteral("SELECT A_MovQuantita, A_MovSegno FROM tb_movimenti_magazzino WHERE ")
                    + stockCardMovementsWhere(),
                {strArticolo, intYear, ymd(intYear, 1, 1), ymd(intYear, intFirstMonth - 1, 31)}, moves, err);
        if (err.failed())
            return false;
        dblTotal += entriesLessExits(moves);
    }
    dblQuantity = dblTotal;
    return true;
}

bool readArticleCardRows(const DbConn &conn, const QString &strArticolo, int intYear, int intStart, int intEnd,
                         DbRows &rows, DbError &err)
{
    return dbQuery(conn,
                   QStringLiteral("SELECT I_CodMovimento, N_MovNumero, N_MovData, A_MovSegno, A_MovQuantita, "
                                  "A_MovRiferimento FROM tb_movimenti_magazzino WHERE ")
                       + stockCardMovementsWhere() + QStringLiteral(" ORDER BY N_MovData, N_MovNumero"),
                   {strArticolo, intYear, ymd(intYear, intStart, 1), ymd(intYear, intEnd, 31)}, rows, err);
}

QStringList articleCardCells(const DbRows &rows, int r)
{
    const bool blnEntry = rows.text(3, r).trimmed().toUpper() == QLatin1String(kStockEntry);
    const QString strQty = rows.text(4, r);
    return {rows.text(0, r), rows.text(1, r),           mvntYmdToDmy(rows.at(2, r)),
            rows.text(5, r), blnEntry ? strQty : QString(), blnEntry ? QString() : strQty};
}
