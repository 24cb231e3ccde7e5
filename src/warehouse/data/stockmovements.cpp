/*
 * Turns the typed boxes of a stock movement into a stored record, keeps the yearly stock row
 * beside it, and produces the rows and cells of the movement list. Typed text passes through
 * checkStockMovement, whose StockMovement is what saveStockMovement writes. A stock row carries a
 * total and a stale marker: a new movement adds to the total, while a modification or a delete
 * sets the marker and leaves the total to be recomputed from the movements, as StockOpeningBalance
 * does for earlier years. The list readers share the statement of stockListSql, so its column
 * order is a contract with the functions that build cells by column number.
 */
#include "warehouse/data/stockmovements.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"
#include "core/storetransaction.h"
#include "core/typedamount.h"

namespace {

// The two boxes of a quantity or an amount: the whole part without leading
// zeros, the decimals completed to two, ",00" when none were typed.
TypedAmount readTwoBoxes(const QString &strInt, const QString &strDec)
{
    // A typed zero comes back as empty text under these rules. checkStockMovement relies on that
    // to refuse a zero quantity with a plain isEmpty test, and the amount paths have to put "0,00"
    // back themselves.
    TypedAmountRules rules;
    rules.intPadDecimals = 2;
    rules.blnTwoZerosWhenNoDecimals = true;
    rules.blnZeroIsEmpty = true;
    return readTypedAmount(strInt, strDec, rules);
}

// Pads a single character, so "5" gives "05". Empty text stays empty, which lets the caller still
// recognise a missing day or month, and longer text is returned as typed for the date check to
// judge.
QString twoDigits(const QString &strPart)
{
    const QString s = strPart.trimmed();
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

// The tables' join of a movement with its article and deposit.
QString movementJoin()
{
    // Both joins are inner, so a movement whose article or deposit row is missing disappears from
    // the list and from the entry window's load. The text ends with a space because callers append
    // their WHERE directly.
    return QStringLiteral("FROM (tb_movimenti_magazzino m INNER JOIN tb_articoli a ON %1) "
                          "INNER JOIN tb_depositi d ON d.I_CodDeposito = m.I_CodDeposito ")
        .arg(mstrTextEquals(QStringLiteral("a.A_CodArticolo"), QStringLiteral("m.A_CodArticolo")));
}

// Also passed to dbOnOwnConnection as its failure handler, so it must keep taking just the error.
// lngIdentity stays at -1.
StockStoreResult failedWith(const DbError &err)
{
    StockStoreResult r;
    r.status = StockStoreResult::Status::Failed;
    r.error = err;
    return r;
}

StockStoreResult withStatus(StockStoreResult::Status status)
{
    StockStoreResult r;
    r.status = status;
    return r;
}

// Marks stale the stock row of a year, deposit and article.
bool markRowStale(const DbConn &conn, int intYear, qint64 lngDeposito, const QString &strArticolo, DbError &err)
{
    // Touches the marker and not N_SaldoTotale, which keeps its outdated figure until it is
    // recomputed. Readers must therefore look at B_SaldoUpdate before using the total;
    // StockOpeningBalance takes any value other than 0 as stale.
    return dbExec(conn,
                  QStringLiteral("UPDATE tb_saldo_magazzino SET B_SaldoUpdate = -1 WHERE N_SaldoAnno = ?1 "
                                 "AND I_CodDeposito = ?2 AND ")
                      + mstrTextEquals(QStringLiteral("A_CodArticolo"), 3),
                  {intYear, lngDeposito, strArticolo}, err);
}

} // namespace

// --- the typed movement ------------------------------------------------------------

qint64 StockMovement::lngData() const
{
    // Day "07", month "03" and year 2024 give 20240307. Such numbers sort in date order, which the
    // BETWEEN conditions and the stock card's ORDER BY depend on.
    return qint64(intAnno) * 10000 + strMese.toLongLong() * 100 + strGiorno.toLongLong();
}

double StockMovement::dblSignedQuantity() const
{
    // The sign is compared exactly, without trimming or case folding, and whatever is not "A"
    // counts as an exit. That suits a movement from checkStockMovement, which sets one of the two
    // constants; a sign copied from a stored row would have to be normalised first.
    const double q = mdblFromAmountText(strQuantita);
    return strSegno == QLatin1String(kStockEntry) ? q : -q;
}

QString mstrStockQuantityText(const QString &strInt, const QString &strDec)
{
    // A faulty entry and a zero both end as empty text here. checkStockMovement calls readTwoBoxes
    // itself because it needs the fault to name the box.
    const TypedAmount t = readTwoBoxes(strInt, strDec);
    return t.ok() ? t.text : QString();
}

QString mstrStockAmountText(const QString &strInt, const QString &strDec)
{
    // A faulty amount is shown as "0,00", just like an empty one, so this text can't be used to
    // validate the boxes.
    const TypedAmount t = readTwoBoxes(strInt, strDec);
    return mstrFormatAmount(t.ok() && !t.text.isEmpty() ? t.text : QStringLiteral("0,00"));
}

void mSplitStockAmount(const QString &strStored, QString &strInt, QString &strDec)
{
    // Points are removed from the whole part as thousands separators, since the box holds plain
    // digits. The decimals aren't padded here: "5" stays "5" and becomes "50" when the boxes are
    // read again.
    const QString s = strStored.trimmed();
    const int comma = int(s.indexOf(u','));
    if (s.isEmpty()) {
        strInt.clear();
        strDec = QStringLiteral("00");
    } else if (comma < 0) {
        strInt = QString(s).remove(u'.');
        strDec = QStringLiteral("00");
    } else {
        strInt = s.left(comma).remove(u'.');
        strDec = s.mid(comma + 1);
    }
}

StockCheck checkStockMovement(const StockMovementInput &in, StockMovement &out)
{
    // Builds the answer for a failed check. out has not been touched at that point, so the
    // caller's movement keeps its former content after a refusal.
    const auto refuse = [](int intMessage, const QString &strAt, StockField field, bool blnSelect = false) {
        StockCheck c;
        c.intMessage = intMessage;
        c.strAt = strAt;
        c.field = field;
        c.blnSelect = blnSelect;
        return c;
    };
    const QString strNumero = in.strNumero.trimmed();
    if (strNumero.isEmpty())
        return refuse(159, QStringLiteral("Numero"), StockField::Numero);
    const QString strGiorno = twoDigits(in.strGiorno);
    const QString strMese = twoDigits(in.strMese);
    // Either part missing is reported at the day box. This comes before the date check so that an
    // empty box gets message 159 and not the 252 of an invalid date.
    if (strGiorno.isEmpty() || strMese.isEmpty())
        return refuse(159, QStringLiteral("Data registrazione"), StockField::Giorno);
    if (mstrFormatShortDate(strGiorno, strMese, in.strAnno.trimmed()).isEmpty())
        return refuse(252, QStringLiteral("Data registrazione"), StockField::Giorno);
    const QString strArticolo = in.strArticolo.trimmed();
    if (strArticolo.isEmpty())
        return refuse(252, QStringLiteral("Articolo"), StockField::Articolo);

    // The two faults must be tested before the empty text, because the text is meaningful only
    // when the boxes could be read. An empty text then means nothing typed or a zero.
    const TypedAmount qty = readTwoBoxes(in.strQuantitaInt, in.strQuantitaDec);
    if (qty.fault == TypedAmount::Fault::Whole)
        return refuse(252, QStringLiteral("Quantità"), StockField::QuantitaInt, true);
    if (qty.fault == TypedAmount::Fault::Decimals)
        return refuse(252, QStringLiteral("Quantità"), StockField::QuantitaDec, true);
    if (qty.text.isEmpty())
        return refuse(159, QStringLiteral("Quantità"), StockField::QuantitaInt);
    // The amount is optional: there is no empty test here as there is for the quantity, and an
    // empty text is written below as "0,00".
    const TypedAmount amount = readTwoBoxes(in.strImportoInt, in.strImportoDec);
    if (amount.fault == TypedAmount::Fault::Whole)
        return refuse(252, QStringLiteral("Importo"), StockField::ImportoInt, true);
    if (amount.fault == TypedAmount::Fault::Decimals)
        return refuse(252, QStringLiteral("Importo"), StockField::ImportoDec, true);
    if (!in.blnEntrata && !in.blnUscita)
        return refuse(352, QString(), StockField::None);
    // The flag is tested and not the identity, because lngDeposito is 0 by default and can't show
    // by itself whether a deposit was chosen.
    if (!in.blnDeposito)
        return refuse(159, QStringLiteral("Deposito"), StockField::Deposito);

    // Reset first, so that nothing from an earlier movement survives in a reused out.
    out = StockMovement();
    out.lngNumero = strNumero.toLongLong();
    out.strArticolo = strArticolo;
    out.intAnno = in.strAnno.trimmed().toInt();
    out.strGiorno = strGiorno;
    out.strMese = strMese;
    out.lngDeposito = in.lngDeposito;
    // If both types are set, the entry wins.
    out.strSegno = QString::fromLatin1(in.blnEntrata ? kStockEntry : kStockExit);
    // Stored as read, without thousands points, while the price below is formatted with them:
    // 1500,50 is kept as "1500,50" here and as "1.500,50" there.
    out.strQuantita = qty.text;
    out.strPrezzo = mstrFormatAmount(amount.text.isEmpty() ? QStringLiteral("0,00") : amount.text);
    out.strRiferimento = in.strRiferimento.trimmed();
    return {};
}

// --- numbering and deposits ---------------------------------------------------------

bool nextMovementNumber(const DbConn &conn, int intYear, QString &strMax, DbError &err)
{
    DbRows rows;
    err.clear();
    dbQuery(conn, QStringLiteral("SELECT MAX(N_MovNumero) FROM tb_movimenti_magazzino WHERE N_MovAnno = ?1"),
            {intYear}, rows, err);
    if (err.failed())
        return false;
    // MAX over no movements still returns one row, holding null, so the row count alone doesn't
    // reveal an empty year. The highest number is answered as it is, without adding one.
    strMax = rows.rowCount() > 0 && !rows.at(0, 0).isNull() ? QString::number(rows.number(0, 0))
                                                             : QStringLiteral("0");
    return true;
}

bool readDeposits(const DbConn &conn, DbRows &rows, DbError &err)
{
    // The identity as second key fixes the order of deposits with equal names, and
    // mintDefaultDepositRow chooses by position in this order.
    return dbQuery(conn,
                   QStringLiteral("SELECT I_CodDeposito, A_DepNome, B_DepPredefinito FROM tb_depositi")
                       + mstrOrderBy(QStringLiteral("A_DepNome, I_CodDeposito")),
                   {}, rows, err);
}

int mintDefaultDepositRow(const DbRows &rows)
{
    // The loop runs on after a match, so a later marked row replaces an earlier one: markers 0, 1,
    // 1 give row 2, and markers -1, 0 give row 0.
    int found = rows.rowCount() > 0 ? 0 : -1;
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.number(2, r) == 1)
            found = r;
    return found;
}

// --- save and delete ----------------------------------------------------------------

StockStoreResult saveStockMovement(const DbConn &conn, const StockMovement &m, const QString &strKey,
                                   int intWorkingYear)
{
    const bool blnNew = strKey.isEmpty();
    const qint64 lngKey = strKey.toLongLong();
    DbError err;
    DbRows rows;

    // Another movement of the year with the number.
    QString sql = QStringLiteral("SELECT I_CodMovimento FROM tb_movimenti_magazzino WHERE N_MovNumero = ?1 "
                                 "AND N_MovAnno = ?2");
    QVariantList params{m.lngNumero, intWorkingYear};
    // Without this exclusion a modification that keeps its number would find itself and be
    // answered as a duplicate.
    if (!blnNew) {
        sql += QStringLiteral(" AND I_CodMovimento <> ?3");
        params << lngKey;
    }
    // dbQuery answers true when there are rows, so true means the number is taken. False means
    // either no rows or a failure, which is why err is looked at next.
    if (dbQuery(conn, sql, params, rows, err))
        return withStatus(StockStoreResult::Status::Duplicate);
    if (err.failed())
        return failedWith(err);

    // Everything from here to scope.commit() belongs together: a movement written without its
    // stock row change would leave a total that looks current but is wrong.
    TransactionScope scope(conn);
    if (!scope.active())
        return failedWith(scope.error());

    // The order matches ?1 to ?9 of both the INSERT and the UPDATE below; the UPDATE appends the
    // key as ?10. A new column has to be added in all three places.
    const QVariantList values{m.lngNumero, m.strArticolo, m.intAnno,      m.lngData(),      m.lngDeposito,
                              m.strSegno,  m.strQuantita, m.strPrezzo,    m.strRiferimento};
    qint64 lngIdentity = -1;
    if (blnNew) {
        if (!dbExec(conn,
                    QStringLiteral("INSERT INTO tb_movimenti_magazzino (N_MovNumero, A_CodArticolo, N_MovAnno, "
                                   "N_MovData, I_CodDeposito, A_MovSegno, A_MovQuantita, A_MovPrezzo, "
                                   "A_MovRiferimento) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
                    values, err))
            return failedWith(err);
        // Read at once, because the stock row inserted further down would otherwise be the
        // connection's latest insert.
        lngIdentity = dbLastIdentity(conn);
    } else {
        // The stored deposit and article: their row no longer holds the
        // movement once it moves.
        DbRows former;
        // Has to run before the UPDATE, which overwrites the former deposit, article and year. No
        // row without an error means the movement is gone.
        if (!dbQuery(conn,
                     QStringLiteral("SELECT I_CodDeposito, A_CodArticolo, N_MovAnno FROM tb_movimenti_magazzino "
                                    "WHERE I_CodMovimento = ?1"),
                     {lngKey}, former, err))
            return err.failed() ? failedWith(err) : withStatus(StockStoreResult::Status::NotFound);
        QVariantList update = values;
        update << lngKey;
        if (!dbExec(conn,
                    QStringLiteral("UPDATE tb_movimenti_magazzino SET N_MovNumero = ?1, A_CodArticolo = ?2, "
                                   "N_MovAnno = ?3, N_MovData = ?4, I_CodDeposito = ?5, A_MovSegno = ?6, "
                                   "A_MovQuantita = ?7, A_MovPrezzo = ?8, A_MovRiferimento = ?9 "
                                   "WHERE I_CodMovimento = ?10"),
                    update, err))
            return failedWith(err);
        // Uses the stored year, deposit and article, not those of m. If a movement goes from
        // deposit 1 to deposit 2, this marks the row of deposit 1 and the step below handles
        // deposit 2.
        if (!markRowStale(conn, int(former.number(2, 0)), former.number(0, 0), former.text(1, 0), err))
            return failedWith(err);
    }

    // The stock row of the year, deposit and article.
    rows.clear();
    // blnRow is also false when the read fails, so err must be checked before a missing row is
    // taken as a reason to insert one.
    const bool blnRow = dbQuery(conn,
                                QStringLiteral("SELECT N_SaldoTotale FROM tb_saldo_magazzino WHERE N_SaldoAnno = ?1 "
                                               "AND I_CodDeposito = ?2 AND ")
                                    + mstrTextEquals(QStringLiteral("A_CodArticolo"), 3),
                                {intWorkingYear, m.lngDeposito, m.strArticolo}, rows, err);
    if (err.failed())
        return failedWith(err);
    bool blnWritten = true;
    if (!blnRow) {
        blnWritten = dbExec(conn,
                            QStringLiteral("INSERT INTO tb_saldo_magazzino (N_SaldoAnno, I_CodDeposito, A_CodArticolo, "
                                           "N_SaldoTotale, B_SaldoUpdate) VALUES (?1, ?2, ?3, ?4, 0)"),
                            {intWorkingYear, m.lngDeposito, m.strArticolo, m.dblSignedQuantity()}, err);
    } else if (blnNew) {
        // A stored total of 10 and an exit of 2,50 give 7.5. B_SaldoUpdate isn't in the UPDATE, so
        // adding to a stale row doesn't make it pass for current.
        const double dblTotal = mdblRound(rows.at(0, 0).toDouble() + m.dblSignedQuantity(), true);
        blnWritten = dbExec(conn,
                            QStringLiteral("UPDATE tb_saldo_magazzino SET N_SaldoTotale = ?4 WHERE N_SaldoAnno = ?1 "
                                           "AND I_CodDeposito = ?2 AND ")
                                + mstrTextEquals(QStringLiteral("A_CodArticolo"), 3),
                            {intWorkingYear, m.lngDeposito, m.strArticolo, dblTotal}, err);
    } else {
        // The old quantity and sign are not subtracted from the total, so after a modification the
        // total can't be corrected by adding and is marked for recomputing.
        blnWritten = markRowStale(conn, intWorkingYear, m.lngDeposito, m.strArticolo, err);
    }
    if (!blnWritten)
        return failedWith(err);
    if (!scope.commit())
        return failedWith(scope.error());
    StockStoreResult r;
    r.lngIdentity = blnNew ? lngIdentity : lngKey;
    return r;
}

StockStoreResult deleteStockMovement(const DbConn &conn, qint64 lngIdentity, int intWorkingYear)
{
    DbError err;
    DbRows stored;
    // The deposit and article are read before the delete because the stock rows are found by them
    // and the movement no longer holds them afterwards. The same read tells whether the movement
    // exists in the working year.
    if (!dbQuery(conn,
                 QStringLiteral("SELECT I_CodDeposito, A_CodArticolo FROM tb_movimenti_magazzino "
                                "WHERE I_CodMovimento = ?1 AND N_MovAnno = ?2"),
                 {lngIdentity, intWorkingYear}, stored, err))
        return err.failed() ? failedWith(err) : withStatus(StockStoreResult::Status::NotFound);
    TransactionScope scope(conn);
    if (!scope.active())
        return failedWith(scope.error());
    if (!dbExec(conn,
                QStringLiteral("DELETE FROM tb_movimenti_magazzino WHERE I_CodMovimento = ?1 AND N_MovAnno = ?2"),
                {lngIdentity, intWorkingYear}, err))
        return failedWith(err);
    if (!dbExec(conn,
                QStringLiteral("UPDATE tb_saldo_magazzino SET B_SaldoUpdate = -1 WHERE I_CodDeposito = ?1 AND ")
                    + mstrTextEquals(QStringLiteral("A_CodArticolo"), 2),
                {stored.number(0, 0), stored.text(1, 0)}, err))
        return failedWith(err);
    if (!scope.commit())
        return failedWith(scope.error());
    StockStoreResult r;
    r.lngIdentity = lngIdentity;
    return r;
}

StockStoreResult deleteStockMovement(qint64 lngIdentity, int intWorkingYear)
{
    // failedWith turns a connection that can't be opened into a Failed result, so callers handle
    // one result type.
    return dbOnOwnConnection([&](const DbConn &conn) { return deleteStockMovement(conn, lngIdentity, intWorkingYear); },
                             failedWith);
}

// --- the list -------------------------------------------------------------------

bool mblnPeriodBounds(int intYear, int lngPeriodo, qint64 &lngFrom, qint64 &lngTo)
{
    int first = 0;
    int last = 0;
    // A month is its own first and last month. The bounds are left unassigned when the answer is
    // false.
    if (lngPeriodo >= 1 && lngPeriodo <= 12) {
        first = last = lngPeriodo;
    } else if (lngPeriodo <= -10 && lngPeriodo >= -13) {
        // Maps -10 to quarter 1 and -13 to quarter 4. For -11, q is 2 and the months are 4 to 6.
        const int q = -lngPeriodo - 9;
        first = q * 3 - 2;
        last = q * 3;
    } else {
        return false;
    }
    lngFrom = qint64(intYear) * 10000 + first * 100 + 1;
    // Day 31 serves every month because the bound is compared as a number, not as a date: 20240631
    // lies above each day of June and below 20240701.
    lngTo = qint64(intYear) * 10000 + last * 100 + 31;
    return true;
}

QString stockListSql(int intYear, int lngPeriodo, QVariantList &params)
{
    QString sql = QStringLiteral("SELECT m.I_CodMovimento, m.N_MovNumero, m.A_CodArticolo, a.A_ArtDescrizione, "
                                 "m.I_CodDeposito, d.A_DepNome, m.N_MovAnno, m.N_MovData, m.A_MovSegno, "
                                 "m.A_MovQuantita, m.A_MovPrezzo, m.A_MovRiferimento ")
                  + movementJoin() + QStringLiteral("WHERE m.N_MovAnno = ?1");
    params = {intYear};
    qint64 lngFrom = 0;
    qint64 lngTo = 0;
    // ?2 and ?3 appear in the statement only together with their values, so the text and params
    // always agree in number.
    if (mblnPeriodBounds(intYear, lngPeriodo, lngFrom, lngTo)) {
        sql += QStringLiteral(" AND m.N_MovData BETWEEN ?2 AND ?3");
        params << lngFrom << lngTo;
    }
    sql += QStringLiteral(" ORDER BY m.N_MovNumero DESC");
    // The limit works on the descending order, which makes it the 50 highest numbers. A period
    // that is neither -1 nor has bounds lists the whole year.
    if (lngPeriodo == -1)
        sql += QStringLiteral(" LIMIT 50");
    return sql;
}

namespace {

// fnRead(conn) on a connection of its own.
template <class Read> bool onOwnConnection(DbError &err, Read fnRead)
{
    // The handler answers false, so a failed open looks to the caller like a failed read, with err
    // filled.
    return dbOnOwnConnection(fnRead, [&err](const DbError &failure) {
        err = failure;
        return false;
    });
}

// The list's cells from the statement's columns: text(c) reads one, ymd is
// the date number and the first two cells the identity and number texts.
template <class Text> QStringList listCells(Text text, qint64 ymd, const QString &strId, const QString &strNumber)
{
    // Starts as ten slashes; the digits overwrite all positions but 2 and 5, which remain as
    // separators.
    QString strDate(10, u'/');
    // Writes from the last digit backwards, which fills short values with leading zeros: 7 in two
    // digits gives "07".
    const auto put = [&strDate](int at, qint64 value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            strDate[at + i] = QChar(u'0' + char16_t(value % 10));
    };
    // For 20240307 the three lines take 7, 3 and 2024 and give "07/03/2024".
    put(0, ymd % 100, 2);
    put(3, ymd / 100 % 100, 2);
    put(6, ymd / 10000, 4);
    // The stored sign is read leniently, as "a " also counts as an entry, and anything else shows
    // "-". StockSums differs here: it leaves an unknown sign out of both sums.
    const QString strSign = text(8).trimmed().compare(QLatin1String(kStockEntry), Qt::CaseInsensitive) == 0
                                ? QStringLiteral("+")
                                : QStringLiteral("-");
    return {strId, strNumber, strDate, text(3), text(5), strSign + text(9), text(10)};
}

} // namespace

bool readStockMovements(const DbConn &conn, int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    QVariantList params;
    const QString sql = stockListSql(intYear, lngPeriodo, params);
    return dbQuery(conn, sql, params, rows, err);
}

bool readStockMovements(int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    return onOwnConnection(err, [&](const DbConn &conn) { return readStockMovements(conn, intYear, lngPeriodo, rows, err); });
}

bool readStockMovementsTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err)
{
    return onOwnConnection(err, [&](const DbConn &conn) {
        QVariantList params;
        // The same statement as for DbRows, so the column numbers used by stockListTextCells hold
        // for these texts too.
        const QString sql = stockListSql(intYear, lngPeriodo, params);
        return dbQueryTexts(conn, sql, params, texts, err);
    });
}

QStringList stockListCells(const DbRows &rows, int r)
{
    // A whole year's list holds tens of thousands of rows: the numbers are
    // written directly, the texts shared as read.
    return listCells([&](int c) { return rows.at(c, r).isNull() ? QString() : rows.at(c, r).toString(); },
                     rows.number(7, r), QString::number(rows.number(0, r)), QString::number(rows.number(1, r)));
}

void stockListTextCells(QStringList &cells)
{
    // The texts are moved out first because cells is both source and result, and listCells still
    // reads from them while the new list is built.
    const QStringList read = std::move(cells);
    // A row with fewer texts than expected gives empty cells instead of an index out of range.
    const auto text = [&](int c) { return c < read.size() ? read.at(c) : QString(); };
    // The numbers as the rows' numbers read them (a real one cut to its whole
    // part): the digits of a whole number stand as read.
    const auto digits = [&](int c, qint64 &value) {
        // "12" is kept as read, "12.0" fails as a whole number and becomes "12" through the
        // double, and an empty text becomes "0".
        bool ok = false;
        value = text(c).toLongLong(&ok);
        if (ok)
            return text(c);
        value = qint64(text(c).toDouble());
        return QString::number(value);
    };
    qint64 id = 0, number = 0, ymd = 0;
    const QString strId = digits(0, id);
    const QString strNumber = digits(1, number);
    // Called for the value alone; listCells formats the date from it.
    digits(7, ymd);
    cells = listCells(text, ymd, strId, strNumber);
}

void stockListTextCols(QList<int> &lstTextCols, QList<bool> &lstWhenDigits)
{
    // One entry per grid cell, in the order listCells returns them, pointing into the columns of
    // stockListSql. Date and signed quantity are -1 because they are composed. Identity and number
    // are shown as read only when they are digits, since other text goes through the conversion in
    // stockListTextCells. A change to either order has to be repeated here.
    lstTextCols = {0, 1, -1, 3, 5, -1, 10};
    lstWhenDigits = {true, true, false, false, false, false, false};
}

QStringList stockListCells(const QString &strIdentity, const StockMovement &m, const QString &strArticolo,
                           const QString &strDeposito)
{
    // The article and deposit texts come from the caller because m holds just the code and the
    // identity, while the list shows the description and the name. Cell order must match
    // listCells, so that a saved row looks like a read one.
    return {strIdentity,
            QString::number(m.lngNumero),
            m.strGiorno + u'/' + m.strMese + u'/' + QString::number(m.intAnno),
            strArticolo,
            strDeposito,
            (m.strSegno == QLatin1String(kStockEntry) ? QStringLiteral("+") : QStringLiteral("-")) + m.strQuantita,
            m.strPrezzo};
}

QString mstrStockMovementLoadSql()
{
    // The columns are not numbered as in stockListSql: there is no identity and no deposit name,
    // so the sign is column 6 here and 8 there. The deposit is joined all the same, and a movement
    // without one gives no row.
    return QStringLiteral("SELECT m.N_MovNumero, m.A_CodArticolo, a.A_ArtDescrizione, m.I_CodDeposito, m.N_MovAnno, "
                          "m.N_MovData, m.A_MovSegno, m.A_MovQuantita, m.A_MovPrezzo, m.A_MovRiferimento ")
           + movementJoin() + QStringLiteral("WHERE m.I_CodMovimento = ?1");
}

TableDef stockMovementsTable()
{
    TableDef t;
    t.strTable = QStringLiteral("tb_movimenti_magazzino");
    t.strIdColumn = QStringLiteral("I_CodMovimento");
    t.strLoadSql = mstrStockMovementLoadSql();
    t.strDeleteColumn = t.strIdColumn;
    return t;
}
