// The warehouse's rules and stores: the checks and values of a typed
// movement, the numbering and the default deposit, the save and the delete
// with their stock rows (one transaction each), the period bounds and the
// list read, and the stock card's opening quantity on the worked example.
#include "core/db.h"
#include "testharness.h"
#include "textcolumnscheck.h"
#include "warehouse/data/stockcard.h"
#include "warehouse/data/stockmovements.h"
#include "../stockfixture.h"

#include <QTest>

#include <functional>
#include <memory>

using namespace stockfixture;

namespace {

// Each caller ends its use of the connection with mCloseDb. The save, remove and opening helpers
// open one of their own per call, so every step of a test starts from what the earlier steps left
// in the database, not from an open transaction.
DbConn openConn()
{
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    return conn;
}

// A valid movement typed in the window: number 1, 05/03/2025, A1, 7 entered
// in Centrale.
StockMovementInput typed()
{
    // The day and month are typed without leading zeros and the decimals and amount boxes stay as
    // they come, so the result reads 05/03/2025, 7,00 and 0,00. The tests below change one or two
    // boxes of this movement and rely on the rest being valid.
    StockMovementInput in;
    in.strNumero = QStringLiteral("1");
    in.strGiorno = QStringLiteral("5");
    in.strMese = QStringLiteral("3");
    in.strAnno = QStringLiteral("2025");
    in.strArticolo = QStringLiteral("A1");
    in.strQuantitaInt = QStringLiteral("7");
    in.blnEntrata = true;
    in.blnDeposito = true;
    in.lngDeposito = kCentrale;
    return in;
}

// Runs the typed movement, altered by change, through the same check the window's input goes
// through, so what save() gets has its texts already normalised. A change that the check rejects
// gives back an empty StockMovement instead of a failure here; the test then fails later, on the
// status or rows it compares.
StockMovement prepared(const std::function<void(StockMovementInput &)> &change = {})
{
    StockMovementInput in = typed();
    if (change)
        change(in);
    StockMovement m;
    const StockCheck c = checkStockMovement(in, m);
    return c.ok() ? m : StockMovement();
}

// An empty key saves a new movement; the identity written as text modifies that movement. Tests
// therefore keep lngIdentity of the first save, or the id from movement(), to pass it back here.
StockStoreResult save(const StockMovement &m, const QString &key = QString(), int year = kYear)
{
    DbConn conn = openConn();
    const StockStoreResult r = saveStockMovement(conn, m, key, year);
    mCloseDb(conn);
    return r;
}

// The year is part of the condition: an id that exists in another year answers NotFound, as
// stockRowsFollowSaves shows with 2024.
StockStoreResult remove(qint64 id, int year = kYear)
{
    DbConn conn = openConn();
    const StockStoreResult r = deleteStockMovement(conn, id, year);
    mCloseDb(conn);
    return r;
}

// Gives the stock of the article before the first day of firstMonth: the rows of earlier years
// plus the year's movements of the months before it. The start value of -1 shows up in a
// comparison if the call leaves d untouched. The call can also write stale rows back, so reading
// an opening may change what stockOf returns next.
double opening(int firstMonth, const QString &code = QStringLiteral("A1"), int year = kYear)
{
    DbConn conn = openConn();
    double d = -1;
    DbError err;
    QList<DbError> writes;
    StockOpeningBalance(conn, code, year, firstMonth, d, err, writes);
    mCloseDb(conn);
    return d;
}

} // namespace

// One TestEnv serves the whole run, while init() calls masters() before every test function and
// every data row. Tests such as duplicateNumbers and failingStockRowRollsBack count on finding no
// stock rows at their start.
class TestStockStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { m_env = std::make_unique<TestEnv>(); }
    void cleanupTestCase() { m_env.reset(); }
    void init() { masters(); }

    // --- the typed movement ------------------------------------------------------
    void checks_data()
    {
        // "box" names a case in checks(), not always a single field: "giorno30feb" and "zero" set
        // several boxes at once, and "tipo" and "deposito" clear a flag, so these four ignore
        // "value". A new name here needs its own line in checks(), or the movement stays valid and
        // the row fails.
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("message");
        QTest::addColumn<QString>("at");
        QTest::addColumn<int>("field");
        QTest::newRow("no number") << "numero" << "" << 159 << "Numero" << int(StockField::Numero);
        QTest::newRow("no day") << "giorno" << "" << 159 << "Data registrazione" << int(StockField::Giorno);
        // Each part is a possible day or month; only the whole date, 30/02/2025, is impossible.
        // The fault is reported at the day box.
        QTest::newRow("30 February") << "giorno30feb" << "" << 252 << "Data registrazione" << int(StockField::Giorno);
        // Blanks are not the same as an empty box: two spaces give 252, where an empty number or
        // day gives 159.
        QTest::newRow("blank article") << "articolo" << "  " << 252 << "Articolo" << int(StockField::Articolo);
        QTest::newRow("quantity not a number") << "qtaint" << "7x" << 252 << "Quantità" << int(StockField::QuantitaInt);
        QTest::newRow("decimals not a number") << "qtadec" << "a" << 252 << "Quantità" << int(StockField::QuantitaDec);
        // A quantity typed as 0 and 00 gets the same answer as a quantity left empty, message 159
        // at the whole part.
        QTest::newRow("quantity 0,00") << "zero" << "" << 159 << "Quantità" << int(StockField::QuantitaInt);
        QTest::newRow("no quantity") << "qtaint" << "" << 159 << "Quantità" << int(StockField::QuantitaInt);
        QTest::newRow("amount not a number") << "impint" << "1.5" << 252 << "Importo" << int(StockField::ImportoInt);
        QTest::newRow("amount decimals") << "impdec" << "x" << 252 << "Importo" << int(StockField::ImportoDec);
        // With neither entry nor exit chosen there is no box to go to, so the place is empty and
        // the field is None.
        QTest::newRow("no type") << "tipo" << "" << 352 << "" << int(StockField::None);
        QTest::newRow("no deposit") << "deposito" << "" << 159 << "Deposito" << int(StockField::Deposito);
    }
    void checks()
    {
        QFETCH(QString, box);
        QFETCH(QString, value);
        // Starting from a valid movement leaves the changed box as the only reason for a refusal,
        // so the message, place and field can be tied to it.
        StockMovementInput in = typed();
        if (box == "numero") in.strNumero = value;
        if (box == "giorno") in.strGiorno = value;
        if (box == "giorno30feb") { in.strGiorno = "30"; in.strMese = "02"; }
        if (box == "articolo") in.strArticolo = value;
        if (box == "qtaint") in.strQuantitaInt = value;
        if (box == "qtadec") in.strQuantitaDec = value;
        if (box == "zero") { in.strQuantitaInt = "0"; in.strQuantitaDec = "00"; }
        if (box == "impint") in.strImportoInt = value;
        if (box == "impdec") in.strImportoDec = value;
        if (box == "tipo") in.blnEntrata = false;
        if (box == "deposito") in.blnDeposito = false;
        StockMovement m;
        const StockCheck c = checkStockMovement(in, m);
        QTEST(c.intMessage, "message");
        QTEST(c.strAt, "at");
        // The enum goes through int on both sides because the column was declared as int; QTEST
        // needs the same type as the column.
        QTEST(int(c.field), "field");
    }

    void values_data()
    {
        QTest::addColumn<QString>("qInt");
        QTest::addColumn<QString>("qDec");
        QTest::addColumn<QString>("aInt");
        QTest::addColumn<QString>("aDec");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        // The decimals are read as digits after the comma, so "5" means 50 hundredths (7,50) while
        // "05" means 5 (0,05). Leading zeros of the whole part go, and an empty part counts as
        // zero. The amount gets thousands points, 1.234.567,10, but the quantity does not:
        // 1500,00.
        QTest::newRow("7 and nothing") << "7" << "" << "" << "" << "7,00" << "0,00";
        QTest::newRow("7 and 5") << "7" << "5" << "1500" << "5" << "7,50" << "1.500,50";
        QTest::newRow("nothing and 25") << "" << "25" << "0" << "00" << "0,25" << "0,00";
        QTest::newRow("0 and 05") << "0" << "05" << "007" << "" << "0,05" << "7,00";
        QTest::newRow("1500 whole") << "0001500" << "" << "1234567" << "1" << "1500,00" << "1.234.567,10";
    }
    void values()
    {
        QFETCH(QString, qInt);
        QFETCH(QString, qDec);
        QFETCH(QString, aInt);
        QFETCH(QString, aDec);
        StockMovementInput in = typed();
        in.strQuantitaInt = qInt;
        in.strQuantitaDec = qDec;
        in.strImportoInt = aInt;
        in.strImportoDec = aDec;
        StockMovement out;
        QVERIFY(checkStockMovement(in, out).ok());
        QTEST(out.strQuantita, "quantity");
        QTEST(out.strPrezzo, "amount");
        // The date is kept as one number, year, month and day side by side: 2025, 03, 05 give
        // 20250305. Comparing two such numbers compares the dates.
        QCOMPARE(out.lngData(), 20250305);
        // mid(1, 5) leaves out the first cell and stops before the amount. The sign in front of
        // the quantity comes from the movement's type, here an entry, since out.strQuantita itself
        // carries none.
        QCOMPARE(stockListCells(QStringLiteral("9"), out, "Vite", "Centrale").mid(1, 5),
                 QStringList({"1", "05/03/2025", "Vite", "Centrale", "+" + out.strQuantita}));
    }

    void storedAmountSplits_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("whole");
        QTest::addColumn<QString>("decimals");
        // The split feeds two boxes: points are dropped as thousands marks, so "1.500" is 1500 and
        // not one and a half. Decimals are passed on as stored, "5" and not "50", and only missing
        // ones become "00". A blank amount leaves the whole part empty.
        QTest::newRow("12") << "12" << "12" << "00";
        QTest::newRow("1.234,5") << "1.234,5" << "1234" << "5";
        QTest::newRow("empty") << " " << "" << "00";
        QTest::newRow("1.500") << "1.500" << "1500" << "00";
    }
    void storedAmountSplits()
    {
        QFETCH(QString, stored);
        QString w, d;
        mSplitStockAmount(stored, w, d);
        QTEST(w, "whole");
        QTEST(d, "decimals");
    }

    // --- numbering and deposits ------------------------------------------------
    void numberingAndDeposits()
    {
        DbConn conn = openConn();
        QString strMax;
        DbError err;
        // Despite the name, strMax is the highest number in use in the year and not the one after
        // it: "0" when the year has no movement, 9999999999 once that number is taken.
        QVERIFY(nextMovementNumber(conn, kYear, strMax, err));
        QCOMPARE(strMax, QStringLiteral("0"));
        // Ten digits do not fit in 32 bits, so a narrower integer anywhere on the way would spoil
        // the result. The larger number that follows belongs to 2024 and must not count for 2025.
        movement(9999999999LL, "A1", 20250101, kCentrale, "A", "1,00");
        movement(99999999999LL, "A1", 20240101, kCentrale, "A", "1,00");
        QVERIFY(nextMovementNumber(conn, kYear, strMax, err));
        QCOMPARE(strMax, QStringLiteral("9999999999"));

        DbRows rows;
        QVERIFY(readDeposits(conn, rows, err));
        mCloseDb(conn);
        // DbRows is addressed column first, then row: this joins column 1 of rows 0, 1 and 2,
        // which fixes the order of the deposits too. The default is a row index in that order,
        // here 1 for Negozio, not a deposit's code.
        QCOMPARE(rows.text(1, 0) + rows.text(1, 1) + rows.text(1, 2), QStringLiteral("CentraleNegozioRimessa"));
        QCOMPARE(mintDefaultDepositRow(rows), 1);
    }

    void defaultDeposit_data()
    {
        QTest::addColumn<QVariantList>("markers");
        QTest::addColumn<int>("row");
        // The row looked for is the last one whose marker is exactly 1; without one, row 0 is
        // taken, and -1 is left for an empty list.
        QTest::newRow("the one marked 1") << QVariantList{0, 1, 0} << 1;
        QTest::newRow("two: the later") << QVariantList{1, 0, 1} << 2;
        QTest::newRow("none: the first") << QVariantList{0, 0} << 0;
        // -1, the yes of the other columns, is no default marker.
        QTest::newRow("-1 is no marker") << QVariantList{0, -1} << 0;
        QTest::newRow("1 before a later -1") << QVariantList{0, 1, -1, 0} << 1;
        QTest::newRow("no deposit") << QVariantList{} << -1;
    }
    void defaultDeposit()
    {
        QFETCH(QVariantList, markers);
        DbRows rows;
        // An empty list leaves rows as constructed, with no columns or rows. Otherwise three
        // columns are made because the marker is read from column 2; the first two stay unset.
        if (!markers.isEmpty()) {
            rows.resize(3, int(markers.size()));
            for (int r = 0; r < markers.size(); ++r)
                rows.at(2, r) = markers.at(r);
        }
        QTEST(mintDefaultDepositRow(rows), "row");
    }

    // --- save and delete --------------------------------------------------------
    void stockRowsFollowSaves()
    {
        // An exit of 3 inserts the row, an entry of 2 adds to it.
        const StockStoreResult first = save(prepared([](auto &in) {
            // typed() sets the entry flag, so an exit has to clear it as well as set its own.
            in.blnEntrata = false;
            in.blnUscita = true;
            in.strQuantitaInt = "3";
            in.strRiferimento = "  Reso d'acquisto ";
        }));
        QVERIFY(first.ok());
        QVERIFY(first.lngIdentity > 0);
        // stockOf gives the total and the stale marker: an exit counts as minus 3, and 0 means the
        // total is current. The entry of 2 then brings it to -1.
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("-3|0"));
        QVERIFY(save(prepared([](auto &in) { in.strNumero = "2"; in.strQuantitaInt = "2"; })).ok());
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("-1|0"));
        // The reference is stored without its outer blanks and with its apostrophe intact. An exit
        // is stored as V and an entry as A, each with an unsigned quantity.
        QCOMPARE(movementRows(), QStringLiteral("1|A1|2025|20250305|10|V|3,00|0,00|Reso d'acquisto,"
                                             "2|A1|2025|20250305|10|A|2,00|0,00|"));

        // A modification marks the row stale and keeps its total.
        QVERIFY(save(prepared([](auto &in) { in.strQuantitaInt = "9"; }), QString::number(first.lngIdentity)).ok());
        // The change turned the exit of 3 into an entry of 9, yet the total remains -1. Only the
        // marker tells that it can no longer be used as it is; StockOpeningBalance recomputes such
        // a row from the movements.
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("-1|-1"));
        // A new movement on the stale row changes its total; it stays stale.
        QVERIFY(save(prepared([](auto &in) { in.strNumero = "3"; in.strQuantitaDec = "5"; })).ok());
        // The entry of 7,50 is added to the stored -1, giving 6.5, although the movements now sum
        // to 9 + 2 + 7.5 = 18.5. Clearing the marker here would pass 6.5 off as current.
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("6.5|-1"));

        // A delete marks every year's row of the deposit and article.
        stockRow(2023, kCentrale, "A1", 4, 0);
        stockRow(2023, kNegozio, "A1", 8, 0);
        QVERIFY(remove(first.lngIdentity).ok());
        // The delete leaves each total alone and sets the marker on 2023 and 2025 for Centrale;
        // the row of Negozio, another deposit, keeps its 0.
        QCOMPARE(stockRows(), QStringLiteral("2023|10|A1|4|-1,2023|20|A1|8|0,2025|10|A1|6.5|-1"));
        QCOMPARE(mstrRowsOf("SELECT N_MovNumero FROM tb_movimenti_magazzino ORDER BY N_MovNumero"),
                 QStringLiteral("2,3"));
        // Gone meanwhile, or of another year: nothing written.
        QCOMPARE(remove(first.lngIdentity).status, StockStoreResult::Status::NotFound);
        const QString before = stockRows();
        // The lowest id left is a movement of 2025, so asking for it with 2024 must find nothing
        // even though the id exists.
        QCOMPARE(remove(mstrRowsOf("SELECT MIN(I_CodMovimento) FROM tb_movimenti_magazzino").toLongLong(), 2024)
                     .status,
                 StockStoreResult::Status::NotFound);
        QCOMPARE(stockRows(), before);
    }

    void modificationWithoutRowInsertsIt()
    {
        // With no stock row to mark stale, the modification has to insert one: -2, the exit's
        // quantity with its sign, and current from the start.
        const qint64 id = movement(4, "A1", 20250105, kCentrale, "V", "2,00");
        QVERIFY(save(prepared([](auto &in) { in.strNumero = "4"; in.strQuantitaInt = "2"; in.blnEntrata = false;
                                             in.blnUscita = true; }),
                     QString::number(id))
                    .ok());
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("-2|0"));
    }

    void movedMovementMarksFormerRow()
    {
        const qint64 id = movement(1, "A1", 20250105, kCentrale, "A", "5,00");
        stockRow(kYear, kCentrale, "A1", 5, 0);
        // Moving the movement touches two rows. The one it leaves, A1 in Centrale, keeps its 5 and
        // turns stale; the one it joins, B2 in Negozio, did not exist and is inserted with 7.
        QVERIFY(save(prepared([](auto &in) { in.strArticolo = "B2"; in.lngDeposito = kNegozio; }), QString::number(id))
                    .ok());
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("5|-1"));
        QCOMPARE(stockOf(kYear, kNegozio, "B2"), QStringLiteral("7|0"));
    }

    void modificationOfDeletedMovementWritesNothing()
    {
        const qint64 id = movement(1, "A1", 20250105, kCentrale, "A", "5,00");
        stockRow(kYear, kCentrale, "A1", 5, 0);
        // The movement disappears after its id was read, as when another user deletes it while the
        // window is open. The save must neither insert it again nor mark the stock row.
        TestEnv::exec("DELETE FROM tb_movimenti_magazzino");
        const QString before = stockRows();
        QCOMPARE(save(prepared(), QString::number(id)).status, StockStoreResult::Status::NotFound);
        QCOMPARE(stockRows(), before);
        QCOMPARE(movementRows(), QString());
    }

    void duplicateNumbers()
    {
        const qint64 own = movement(1, "A1", 20250105, kCentrale, "A", "5,00");
        movement(2, "A1", 20240105, kCentrale, "A", "5,00");
        const QString before = movementRows();
        // A number is unique within its year: number 1 is taken in 2025, so a new movement with it
        // is refused before any row is written, while number 2 is free because its holder is in
        // 2024. A modification does not collide with its own number.
        QCOMPARE(save(prepared()).status, StockStoreResult::Status::Duplicate);
        QCOMPARE(movementRows(), before);
        QCOMPARE(stockRows(), QString());
        // Another year's number, and the movement's own.
        QVERIFY(save(prepared([](auto &in) { in.strNumero = "2"; })).ok());
        QVERIFY(save(prepared(), QString::number(own)).ok());
    }

    void failingStockRowRollsBack()
    {
        movement(1, "A1", 20250105, kCentrale, "A", "5,00");
        // The refusal comes at the stock row, which the save writes in the same transaction as the
        // movement. Movement 2 must therefore be gone again afterwards.
        TestEnv::exec("CREATE TRIGGER tst_no_stock BEFORE INSERT ON tb_saldo_magazzino "
                      "BEGIN SELECT RAISE(ABORT, 'stock refused'); END");
        const QString before = movementRows();
        const StockStoreResult r = save(prepared([](auto &in) { in.strNumero = "2"; }));
        // Dropped before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the trigger in place for the tests that follow.
        TestEnv::exec("DROP TRIGGER tst_no_stock");
        QCOMPARE(r.status, StockStoreResult::Status::Failed);
        QVERIFY(r.error.strDetails.contains(QStringLiteral("stock refused")));
        QCOMPARE(movementRows(), before);
        QCOMPARE(stockRows(), QString());
    }

    // --- the list ---------------------------------------------------------------
    void periodBounds_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("to");
        // The upper bound takes day 31 whatever the month: dates are compared as numbers, so
        // 20240231 still takes in 20240229 and stays below 20240301. Quarters run from -10 to -13.
        QTest::newRow("Febbraio, leap year") << 2 << qint64(20240201) << qint64(20240231);
        QTest::newRow("1° Trimestre") << -10 << qint64(20240101) << qint64(20240331);
        QTest::newRow("4° Trimestre") << -13 << qint64(20241001) << qint64(20241231);
        QTest::newRow("Dicembre") << 12 << qint64(20241201) << qint64(20241231);
        QTest::newRow("Tutte") << 0 << qint64(0) << qint64(0);
        QTest::newRow("Ultime 50") << -1 << qint64(0) << qint64(0);
    }
    void periodBounds()
    {
        QFETCH(int, period);
        qint64 from = 0, to = 0;
        // The two periods without bounds, 0 and -1, answer false with both bounds at 0; the caller
        // must look at the result before filtering by them.
        QCOMPARE(mblnPeriodBounds(2024, period, from, to), period != 0 && period != -1);
        QTEST(from, "from");
        QTEST(to, "to");
    }

    void listReadsJoinedMovements()
    {
        movement(1, "A1", 20250105, kCentrale, "V", "3,00", "1.500,50");
        movement(2, "ZZ", 20250106, kCentrale, "A", "3,00");   // article gone
        movement(3, "b2", 20250107, 99, "A", "3,00");          // deposit gone
        // The lower case is deliberate: "b2" still finds the article Bullone and "a" still counts
        // as an entry, shown as +12,50. Movements whose article or deposit is missing drop out of
        // the list, so two of the four remain, the later first.
        movement(4, "b2", 20250108, kNegozio, "a", "12,50");
        DbConn conn = openConn();
        DbRows rows;
        DbError err;
        QVERIFY(readStockMovements(conn, kYear, 0, rows, err));
        mCloseDb(conn);
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(stockListCells(rows, 0).mid(1), QStringList({"4", "08/01/2025", "Bullone", "Negozio", "+12,50", "0,00"}));
        QCOMPARE(stockListCells(rows, 1).mid(1),
                 QStringList({"1", "05/01/2025", "vite a brugola", "Centrale", "-3,00", "1.500,50"}));
        // The list window reads the same as texts.
        DbTexts texts;
        QVERIFY(readStockMovementsTexts(kYear, 0, texts, err));
        const QList<QStringList> read = mlstTextRows(texts);
        QCOMPARE(read.size(), 2);
        for (int r = 0; r < 2; ++r) {
            QStringList cells = read.at(r);
            // Turns the raw texts into list cells in place. Comparing them with stockListCells
            // keeps the two ways of reading the list in step: a format changed in one must be
            // changed in the other.
            stockListTextCells(cells);
            QCOMPARE(cells, stockListCells(rows, r));
            QList<int> lstTextCols;
            QList<bool> lstWhenDigits;
            stockListTextCols(lstTextCols, lstWhenDigits);
            mCheckTextColumns(texts, r, cells, lstTextCols, lstWhenDigits);
        }
    }

    // --- the stock card ---------------------------------------------------------
    void openingOfWorkedExample()
    {
        workedExample();
        // 25 carried over from the earlier years, plus the 10 and less the 4 moved before March,
        // makes 31.
        QCOMPARE(opening(3), 31.0);
        // The stale 2024 row with movements is written back current; the one
        // without stays stale.
        QCOMPARE(stockOf(2024, kCentrale), QStringLiteral("15|0"));
        QCOMPARE(stockOf(2024, kNegozio), QStringLiteral("4|-1"));
        QCOMPARE(opening(1), 25.0);
        // March adds 12.5 and 0.1 and takes 30, a later month takes 1: 12.6 before December. It is
        // written as the sum so that each movement can be found again.
        QCOMPARE(opening(12), 25.0 + 10 - 4 + 12.5 - 30 + 0.1 - 1);
        // The working year's own row is never read.
        stockRow(kYear, kCentrale, "A1", 500, 0);
        QCOMPARE(opening(1), 25.0);
        QCOMPARE(opening(1, "B2"), 0.0);

        DbConn conn = openConn();
        DbRows rows;
        DbError err;
        // Both months are 3, so the card holds March alone, and "a1" finds A1. Entries and exits
        // have a column each, which is why 30,00 stands one cell further right than 12,50.
        QVERIFY(readArticleCardRows(conn, "a1", kYear, 3, 3, rows, err));
        mCloseDb(conn);
        QList<QStringList> cells;
        for (int r = 0; r < rows.rowCount(); ++r)
            cells << articleCardCells(rows, r).mid(1);
        QCOMPARE(cells, (QList<QStringList>{{"3", "10/03/2025", "", "12,50", ""},
                                            {"4", "20/03/2025", "", "", "30,00"},
                                            {"5", "31/03/2025", "", "0,10", ""}}));
    }

    void nextYearRecomputesARowAModificationMarked()
    {
        // 2025: an entry of 5 saved, then modified to 8: the row is stale.
        const StockStoreResult first = save(prepared([](auto &in) { in.strQuantitaInt = "5"; }));
        QVERIFY(save(prepared([](auto &in) { in.strQuantitaInt = "8"; }), QString::number(first.lngIdentity)).ok());
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("5|-1"));
        // The card of 2026 takes it from the movements and writes it back.
        QCOMPARE(opening(1, QStringLiteral("A1"), kYear + 1), 8.0);
        QCOMPARE(stockOf(kYear, kCentrale), QStringLiteral("8|0"));
    }

    void staleRowsOfTwoDepositsInOneYear()
    {
        stockRow(2024, kCentrale, "A1", 0, -1);
        stockRow(2024, kNegozio, "A1", 0, -1);
        movement(1, "A1", 20240105, kCentrale, "A", "7,00");
        movement(2, "A1", 20240106, kNegozio, "A", "2,50");
        // A type that is neither A nor V moves no stock: its 100 stays out of both the opening, 7
        // + 2.5 = 9.5, and the total written back for Negozio.
        movement(3, "A1", 20240107, kNegozio, "X", "100,00");
        QCOMPARE(opening(1), 9.5);
        QCOMPARE(stockOf(2024, kCentrale), QStringLiteral("7|0"));
        QCOMPARE(stockOf(2024, kNegozio), QStringLiteral("2.5|0"));
    }

    void staleRowsWrittenBackTogether()
    {
        // A row whose write is refused stays stale, with the error; the
        // others are written and every quantity counts.
        stockRow(2023, kCentrale, "A1", 0, -1);
        stockRow(2024, kCentrale, "A1", 0, -1);
        stockRow(2024, kNegozio, "A1", 0, -1);
        movement(1, "A1", 20230105, kCentrale, "A", "7,00");
        movement(2, "A1", 20240106, kCentrale, "A", "2,50");
        movement(3, "A1", 20240107, kNegozio, "V", "1,00");
        TestEnv::exec("CREATE TRIGGER tst_no_2023 BEFORE UPDATE ON tb_saldo_magazzino WHEN OLD.N_SaldoAnno = 2023 "
                      "BEGIN SELECT RAISE(ABORT, 'row refused'); END");
        DbConn conn = openConn();
        double d = -1;
        DbError err;
        QList<DbError> writes;
        // A refused write does not make the call fail: the opening is still right, 7 + 2.5 - 1 =
        // 8.5, and the error is handed over in writes. The 2023 row keeps its old total and
        // marker, so a later call can recompute it.
        QVERIFY(StockOpeningBalance(conn, "A1", kYear, 1, d, err, writes));
        TestEnv::exec("DROP TRIGGER tst_no_2023");
        QCOMPARE(d, 8.5);
        QCOMPARE(writes.size(), 1);
        QVERIFY2(writes.first().strDetails.contains(QLatin1String("row refused")), qPrintable(writes.first().strDetails));
        QCOMPARE(stockRows(), QStringLiteral("2023|10|A1|0|-1,2024|10|A1|2.5|0,2024|20|A1|-1|0"));

        // Inside a transaction of the caller's the rows are written in it.
        TestEnv::exec("UPDATE tb_saldo_magazzino SET N_SaldoTotale = 0, B_SaldoUpdate = -1");
        {
            // The call has to work within a transaction that is already open, and its rows are
            // kept by the outer commit. The totals were set to 0 and marked stale just before, so
            // 7, 2.5 and -1 can only come from a new computation.
            TransactionScope outer(conn);
            QVERIFY(outer.active());
            writes.clear();
            QVERIFY(StockOpeningBalance(conn, "A1", kYear, 1, d, err, writes));
            QVERIFY(writes.isEmpty());
            QVERIFY(outer.commit());
        }
        mCloseDb(conn);
        QCOMPARE(d, 8.5);
        QCOMPARE(stockRows(), QStringLiteral("2023|10|A1|7|0,2024|10|A1|2.5|0,2024|20|A1|-1|0"));
    }

    void cardSeeksItsArticlesYear()
    {
        // The same code in other letters is the article; codes that begin
        // with it and the days beside the year's ends are not.
        movement(1, "A1", 20241231, kCentrale, "A", "1,00");
        movement(2, "A1", 20250101, kCentrale, "A", "2,00");
        movement(3, "a1", 20250615, kNegozio, "V", "3,00");
        movement(4, "A10", 20250615, kCentrale, "A", "4,00");
        movement(5, "A1 ", 20250615, kCentrale, "A", "5,00");
        movement(6, "A1", 20251231, kRimessa, "A", "6,00");
        movement(7, "A1", 20260101, kCentrale, "A", "7,00");
        DbConn conn = openConn();
        DbRows rows;
        DbError err;
        QVERIFY(readArticleCardRows(conn, "A1", kYear, 1, 12, rows, err));
        mCloseDb(conn);
        QStringList numbers;
        for (int r = 0; r < rows.rowCount(); ++r)
            numbers << rows.text(1, r);
        QCOMPARE(numbers.join(u','), QStringLiteral("2,3,6"));
        // The entry of 2 less the exit of 3. The entry of 31 December 2025 is not before December,
        // and the one of 2024 does not count because earlier years enter only through their stock
        // rows, of which there are none here.
        QCOMPARE(opening(12), 2.0 - 3.0);

        // Both read the article's movements of the year through their index
        // instead of walking every movement of the year.
        const DbRows plan = TestEnv::query(QStringLiteral("EXPLAIN QUERY PLAN SELECT N_MovNumero FROM "
                                                          "tb_movimenti_magazzino WHERE ")
                                               + stockCardMovementsWhere(),
                                           {QStringLiteral("A1"), kYear, 20250101, 20251231});
        QStringList steps;
        // Column 3 of SQLite's query plan holds the readable text of each step.
        for (int r = 0; r < plan.rowCount(); ++r)
            steps << plan.text(3, r);
        const QString text = steps.join(QStringLiteral("; "));
        // The plan must show a search on both year and code. The text is matched as it stands, so
        // renaming the index, reordering its columns or rewriting stockCardMovementsWhere() breaks
        // this check even when the rows read are still right.
        QVERIFY2(text.contains(QLatin1String("ix_tb_movimenti_magazzino_N_MovAnno_A_CodArticolo_N_MovData "
                                             "(N_MovAnno=? AND A_CodArticolo>? AND A_CodArticolo<?)")),
                 qPrintable(text));
    }

    void openingStopsAtFailedRead()
    {
        workedExample();
        // Renaming the table makes the read of the movements fail. It gets its name back before
        // the first check, since a failed check would return and leave the other tests without the
        // table.
        TestEnv::exec("ALTER TABLE tb_movimenti_magazzino RENAME TO tst_movimenti");
        DbConn conn = openConn();
        double d = -1;
        DbError err;
        QList<DbError> writes;
        const bool ok = StockOpeningBalance(conn, "A1", kYear, 3, d, err, writes);
        mCloseDb(conn);
        TestEnv::exec("ALTER TABLE tst_movimenti RENAME TO tb_movimenti_magazzino");
        QVERIFY(!ok);
        QVERIFY(err.failed());
        // The start value was -1, so 0 shows that the call itself clears the quantity on failure
        // and gives out no partial sum.
        QCOMPARE(d, 0.0);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

// No window is shown, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(TestStockStore)
#include "tst_stockstore.moc"
