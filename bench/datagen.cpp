/*
 * Fills the data file with invented business data of a chosen volume, and gives benchmarks the
 * means to time work on it and to report failures. The large generators open the file themselves,
 * write in one transaction through prepared statements and hand back a description on error, while
 * the small helpers work on a handle the caller already holds. Random values come from generators
 * with fixed seeds, so the order in which values are drawn is part of the result. Amounts are
 * written as Italian text, and booleans mostly as -1 and 0. Failed checks and shown warnings or
 * errors raise one counter for the whole process, which decides the exit code at the end.
 */
#include "datagen.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>

#include <cmath>
#include <cstdio>

namespace {

// A prepared statement that lives as long as its scope. Its destructor finalizes it, so the scope
// has to end before the connection is closed. The generators bind the parameters by position from
// 1, call step() and then bind the next row on the same object, which spares SQLite from parsing
// the SQL again for each row.
struct Stmt
{
    sqlite3_stmt *st = nullptr;
    Stmt(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
    ~Stmt() { sqlite3_finalize(st); }
    void text(int i, const QString &s)
    {
        const QByteArray b = s.toUtf8();
        // The length is in UTF-8 bytes, not characters. SQLITE_TRANSIENT makes SQLite copy the
        // bytes at once, which is needed because b is gone when this method returns and the
        // statement runs later.
        sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
    }
    void num(int i, qint64 n) { sqlite3_bind_int64(st, i, n); }
    // Runs the statement for one row and makes it ready for the next. Only SQLITE_DONE counts as
    // success, as fits an INSERT that returns no rows. The reset keeps the bound values, so a
    // parameter that is not bound again carries the previous row's value into the next one.
    bool step()
    {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc == SQLITE_DONE;
    }
};

QString amount(double v) { return mstrGeneratedAmount(v); }

// Whole cents of an amount.
double cents(double v) { return std::round(v * 100) / 100; }

// Writes the movements of each stock year and adds them up in memory as it goes, then stores one
// balance row for each year, deposit and article that had a movement. It runs inside the
// transaction of mblnGenerateData and draws from that function's generator. v.articles and
// v.stockYears must be above zero, as both are divisors here.
bool generateWarehouse(sqlite3 *db, const DataVolume &v, QRandomGenerator &rnd)
{
    // The movements below draw a deposit from 1 to 3, so whatever deposits the file had are
    // replaced with exactly these three.
    mBareExec(db, "DELETE FROM tb_depositi");
    mBareExec(db, "INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) VALUES "
                  "(1, 'Centrale', -1), (2, 'Negozio', 0), (3, 'Rimessa', 0)");
    Stmt mov(db, "INSERT INTO tb_movimenti_magazzino (N_MovNumero, A_CodArticolo, N_MovAnno, N_MovData, "
                 "I_CodDeposito, A_MovSegno, A_MovQuantita, A_MovPrezzo, A_MovRiferimento) "
                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Movimento')");
    // The stock of every year, deposit and article, in hundredths.
    QHash<QString, qint64> stock;
    // The division drops the remainder: 1000 movements over 3 years give 333 in each year and 999
    // in all.
    const int perYear = v.stockMovements / v.stockYears;
    bool ok = true;
    for (int y = 0; ok && y < v.stockYears; ++y) {
        // The years end with stockLastYear: with 2024 and 3 years, y = 0, 1, 2 gives 2022, 2023,
        // 2024.
        const int year = v.stockLastYear - v.stockYears + 1 + y;
        for (int n = 1; ok && n <= perYear; ++n) {
            // Spreads the movements evenly over the months in rising order. The -1 keeps the last
            // one in December: with 1200 a year, n = 100 gives 1 + 1199 / 1200 = 1, n = 101 gives
            // 2, and n = 1200 gives 1 + 14399 / 1200 = 12.
            const int month = 1 + (n * 12 - 1) / perYear;
            const int day = 1 + n % 28;
            const QString article = QStringLiteral("ART%1").arg(1 + n % v.articles, 5, 10, QChar('0'));
            const int deposit = 1 + rnd.bounded(3);
            const bool entry = rnd.bounded(3) != 0;
            // The quantity is in hundredths, from 100 to 10099, which is 1,00 to 100,99 once
            // written as text.
            const qint64 qty = 100 + rnd.bounded(10000);
            mov.num(1, n);
            mov.text(2, article);
            mov.num(3, year);
            // The date is one number that sorts by day: 5 March 2024 becomes 20240000 + 300 + 5 =
            // 20240305.
            mov.num(4, qint64(year) * 10000 + month * 100 + day);
            mov.num(5, deposit);
            mov.text(6, entry ? QStringLiteral("A") : QStringLiteral("V"));
            mov.text(7, amount(qty / 100.0));
            mov.text(8, amount(rnd.bounded(100000) / 100.0));
            ok = mov.step();
            // Sums whole hundredths, so that adding many movements brings in no floating-point
            // error. The year is part of the key, so each balance is the net of its own year
            // alone, with nothing carried over from the year before. It can be negative when more
            // went out than came in.
            stock[QStringLiteral("%1|%2|%3").arg(year).arg(deposit).arg(article)] += entry ? qty : -qty;
        }
    }
    Stmt row(db, "INSERT INTO tb_saldo_magazzino (N_SaldoAnno, I_CodDeposito, A_CodArticolo, N_SaldoTotale, "
                 "B_SaldoUpdate) VALUES (?, ?, ?, ?, 0)");
    for (auto it = stock.cbegin(); ok && it != stock.cend(); ++it) {
        // Takes the key apart again, as in "2024|2|ART00017". The bar must not occur in an article
        // code, or the parts would shift.
        const QStringList key = it.key().split(u'|');
        row.num(1, key.at(0).toInt());
        row.num(2, key.at(1).toInt());
        row.text(3, key.at(2));
        // The balance goes in as a real number, unlike the quantities of the movements, which are
        // formatted text.
        sqlite3_bind_double(row.st, 4, it.value() / 100.0);
        ok = row.step();
    }
    if (ok && v.staleStockRows)
        mMarkHalfStockRowsStale(db, v.stockLastYear);
    return ok;
}

} // namespace

// Sets the balances with an even rowid to zero and raises their update flag, for the years before
// intLastYear. The rows of the last year keep their totals. With rowids that run without gaps this
// is one row in two of the earlier years. An error is printed by mBareExec and not passed on to
// the caller.
void mMarkHalfStockRowsStale(sqlite3 *db, int intLastYear)
{
    const QByteArray sql = QStringLiteral("UPDATE tb_saldo_magazzino SET B_SaldoUpdate = -1, N_SaldoTotale = 0 "
                                          "WHERE N_SaldoAnno < %1 AND rowid % 2 = 0")
                               .arg(intLastYear)
                               .toUtf8();
    mBareExec(db, sql.constData());
}

// Writes the whole volume in one transaction: customers, articles, then credit notes and invoices
// year by year, delivery notes and stock. The flag ok runs through the loop conditions, so the
// first failed insert ends the remaining loops. On failure strError is filled and the file is
// closed without a COMMIT, which makes SQLite roll everything back. Customers and articles must be
// above zero wherever documents are asked for, since a random draw needs a range that is not
// empty.
bool mblnGenerateData(const DataVolume &v, QString &strError)
{
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    // With a fixed seed the sequence of draws is the same in each run. An added, removed or moved
    // draw changes the values of everything generated after it, and figures measured before and
    // after are then no longer taken on the same data.
    QRandomGenerator rnd(42);
    bool ok = mblnExecRaw(db, "BEGIN", strError);
    {
        Stmt cli(db, "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, "
                     "A_CliProvincia, A_CliCap, A_CliPartitaIva, A_CliTipo, A_CodPagamento, A_CodIva) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, 'RB30', '22')");
        for (int i = 1; ok && i <= v.customers; ++i) {
            cli.text(1, QStringLiteral("Cliente %1 S.r.l.").arg(i, 5, 10, QChar('0')));
            cli.text(2, QStringLiteral("Via Roma %1").arg(i));
            cli.text(3, QStringLiteral("Milano"));
            cli.text(4, QStringLiteral("MI"));
            cli.text(5, QStringLiteral("20100"));
            // Starts from a number of eleven digits, so customer 7 gets 10000000007. The LL suffix
            // is needed because the sum does not fit in 32 bits.
            cli.text(6, QStringLiteral("%1").arg(10000000000LL + i));
            // Each tenth row is a supplier. mblnGenerateSettlementYear counts on this step of ten
            // when it works out supplier codes.
            cli.text(7, i % 10 == 0 ? QStringLiteral("FOR") : QStringLiteral("CLI"));
            ok = cli.step();
        }
        Stmt art(db, "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura, "
                     "A_CodIva) VALUES (?, ?, 'PZ', '22')");
        for (int i = 1; ok && i <= v.articles; ++i) {
            art.text(1, QStringLiteral("ART%1").arg(i, 5, 10, QChar('0')));
            art.text(2, QStringLiteral("Articolo numero %1").arg(i));
            ok = art.step();
        }
        // A plain ? takes the next free parameter number, while ?6, ?8 and ?9 name one. The
        // taxable total (6) and the VAT (8) each fill two columns or more from a single binding,
        // and 9 is the customer's name. Moving a plain ? to another place changes the numbers that
        // the num() and text() calls below rely on.
        Stmt head(db, "INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, "
                      "I_CodCliente, A_FattTipo, A_FattImponibileTot, A_FattTotale, A_FattImponibile1, A_FattIva1, "
                      "A_FattIvaTot, A_FattCliente, A_CodPagamento, A_CodIva, A_FattAlIva1, A_FattDescAlIva1, "
                      "B_FattContabilizzata) VALUES (?, ?, ?, ?, ?, 'IMM', ?, ?, ?6, ?8, ?8, ?9, 'RB30', '22', '22', "
                      "'Iva 22%', 0)");
        Stmt row(db, "INSERT INTO tb_fatture_descrizione (I_NumFattura, N_FattAnno, A_CodArticolo, "
                     "A_DescBollaArticolo, A_DescBollaQuantita, A_DescBollaPrezzo, A_DescBollaImpTot, "
                     "A_DescBollaTipoArticolo) VALUES (?, ?, ?, ?, '1', ?, ?, 'SART')");
        Stmt pn(db, "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                    "A_CodCausaleCont, A_RegCausaleContMovimento, A_RegTotRegistrazione, N_RegNumProtocollo) "
                    "VALUES (?, ?, ?, ?, 'VEN', 'VE', ?, ?)");
        Stmt card(db, "INSERT INTO tb_scheda_contabile (I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
                      "N_ScAnnoRegistrazione, N_ScNumProtocollo, A_ScDescrizione, A_ScDare, A_ScAvere, "
                      "I_CodDesRegistrazione) VALUES (?, ?, ?, ?, ?, 'Fattura di vendita', ?, '0,00', ?)");
        // The journal's reason and groups are the accounting masters'.
        if (ok && v.journalChartAndCards)
            ok = mblnGenerateAccountingMasters(db, strError);
        Stmt pnd(db, "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, "
                     "A_CodConto, A_DesRegDare, A_DesRegAvere, A_DesRegSegno) VALUES (?, ?, ?, ?, ?, ?, ?)");
        Stmt nc(db, "INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno, A_NotCrGiorno, A_NotCrMese, "
                    "I_CodCliente, A_NotCrCliente, A_NotCrImponibileTot, A_NotCrTotale, B_NotCrRitAcc, "
                    "B_NotCrContabilizzata, A_NotCrImponibile1, A_NotCrIva1, A_NotCrIvaTot, A_CodPagamento, A_CodIva, "
                    "A_NotCrAlIva1, A_NorCrDescAlIva1) VALUES (?, ?, ?, ?, ?, 'Cliente', ?, ?, 0, 0, ?6, ?8, ?8, "
                    "'RB30', '22', '22', 'Iva 22%')");
        Stmt ncd(db, "INSERT INTO tb_notecredito_descrizione (I_NumNotaCredito, N_NotCrAnno, A_CodArticolo, "
                     "A_DescNotCrArticolo, A_DescNotCrQuantita, A_DescNotCrPrezzo, A_DescNotCrImpTot, "
                     "A_DescNotCrTipoArticolo) VALUES (?, ?, ?, 'Articolo', '1,00', ?, ?, 'SART')");
        Stmt sca(db, "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, I_CodCliente, A_ScaGiorno, "
                     "A_ScaMese, N_ScaAnno, A_ScaImportoTot, N_ScaOrdine) VALUES (?, ?, ?, ?, ?, ?, ?, 1)");
        for (int y = 0; ok && y < v.years; ++y) {
            const int year = v.firstYear + y;
            for (int n = 1; ok && n <= v.creditNotesPerYear; ++n) {
                // The lines are written before their header, because the header carries the sum of
                // their prices. Each price lies between 1,00 and 100,99.
                double total = 0;
                for (int r = 0; ok && r < v.rowsPerCreditNote; ++r) {
                    const double price = 1 + rnd.bounded(10000) / 100.0;
                    total += price;
                    ncd.num(1, n);
                    ncd.num(2, year);
                    ncd.text(3, QStringLiteral("ART%1").arg(1 + rnd.bounded(v.articles), 5, 10, QChar('0')));
                    ncd.text(4, amount(price));
                    ncd.text(5, amount(price));
                    ok = ncd.step();
                }
                nc.num(1, n);
                nc.num(2, year);
                nc.text(3, QStringLiteral("%1").arg(1 + (n * 28) / v.creditNotesPerYear, 2, 10, QChar('0')));
                nc.text(4, QStringLiteral("%1").arg(1 + (n * 12 - 1) / v.creditNotesPerYear, 2, 10, QChar('0')));
                nc.num(5, 1 + rnd.bounded(v.customers));
                nc.text(6, amount(total));
                // The VAT is rounded to whole cents before it is added, so the total is exactly
                // the sum of the two amounts stored beside it. For 10,55 the VAT is 2,321, rounded
                // to 2,32, and the total is 12,87.
                nc.text(7, amount(total + cents(total * 0.22)));
                nc.text(8, amount(cents(total * 0.22)));
                ok = ok && nc.step();
            }
            for (int n = 1; ok && n <= v.invoicesPerYear; ++n) {
                // Day and month both rise with the number. With 1200 invoices, number 1 falls on
                // day 1 of month 1 and number 1200 on day 29 of month 12. Only the last number
                // reaches day 29, so February never gets it.
                const int day = 1 + (n * 28) / v.invoicesPerYear;
                const int month = 1 + (n * 12 - 1) / v.invoicesPerYear;
                const qint64 customer = 1 + rnd.bounded(v.customers);
                double total = 0;
                for (int r = 0; ok && r < v.rowsPerInvoice; ++r) {
                    const double price = 1 + rnd.bounded(100000) / 100.0;
                    total += price;
                    row.num(1, n);
                    row.num(2, year);
                    row.text(3, QStringLiteral("ART%1").arg(1 + rnd.bounded(v.articles), 5, 10, QChar('0')));
                    row.text(4, QStringLiteral("Articolo"));
                    row.text(5, amount(price));
                    row.text(6, amount(price));
                    ok = row.step();
                }
                head.num(1, n);
                head.num(2, year);
                head.text(3, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
                head.text(4, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
                head.num(5, customer);
                head.text(6, amount(total));
                // The same expression is used again for the journal entry, the customer's journal
                // line and the due date. It has to change in all of these places together, or the
                // records of one invoice would disagree.
                head.text(7, amount(total + cents(total * 0.22)));
                head.text(8, amount(cents(total * 0.22)));
                head.text(9, QStringLiteral("Cliente %1 S.r.l.").arg(customer, 5, 10, QChar('0')));
                ok = ok && head.step();
                // Without the journal the invoice also gets no due date, because that insert
                // stands further down in the same pass of the loop.
                if (!v.invoiceJournal)
                    continue;
                pn.num(1, n);
                pn.num(2, year);
                pn.text(3, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
                pn.text(4, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
                pn.text(5, amount(total + cents(total * 0.22)));
                // The protocol number is the invoice number, the same one that the customer's card
                // gets below. Without the cards the column is explicitly null, not zero.
                if (v.journalChartAndCards)
                    pn.num(6, n);
                else
                    sqlite3_bind_null(pn.st, 6);
                ok = ok && pn.step();
                // Three journal lines: customer, revenue, VAT.
                const QString lines[3][4] = {
                    {QStringLiteral("0101"), QString::number(customer), amount(total + cents(total * 0.22)), QStringLiteral("D")},
                    {QStringLiteral("0501"), QStringLiteral("050101"), amount(total), QStringLiteral("A")},
                    {QStringLiteral("0203"), QStringLiteral("020301"), amount(cents(total * 0.22)), QStringLiteral("A")}};
                // Writes each line with its amount on one side and "0,00" on the other: D goes to
                // the debit column, A to the credit column. The customer's debit equals revenue
                // plus VAT, so the entry balances. The customer line uses the customer number as
                // its account, while the other two use accounts that the accounting masters
                // define.
                for (const auto &l : lines) {
                    pnd.num(1, n);
                    pnd.num(2, year);
                    pnd.text(3, l[0]);
                    pnd.text(4, l[1]);
                    pnd.text(5, l[3] == u"D" ? l[2] : QStringLiteral("0,00"));
                    pnd.text(6, l[3] == u"A" ? l[2] : QStringLiteral("0,00"));
                    pnd.text(7, l[3]);
                    ok = ok && pnd.step();
                    if (ok && v.journalChartAndCards && l[0] == u"0101") {
                        card.num(1, customer);
                        card.text(2, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
                        card.text(3, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
                        card.num(4, year);
                        card.num(5, n);
                        card.text(6, l[2]);
                        // Links the card to the journal line just inserted. The id must be read
                        // before card.step(), which is itself an insert and would replace it, and
                        // no other insert may come between the two.
                        card.num(7, sqlite3_last_insert_rowid(db));
                        ok = card.step();
                    }
                }
                sca.num(1, n);
                sca.num(2, year);
                sca.num(3, customer);
                sca.text(4, QStringLiteral("28"));
                sca.text(5, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
                sca.num(6, year);
                sca.text(7, amount(total + cents(total * 0.22)));
                ok = ok && sca.step();
            }
        }
        Stmt ddt(db, "INSERT INTO tb_bolle_main (I_NumBolla, N_BollaAnno, A_BollaGiorno, A_BollaMese, I_CodCliente, "
                     "A_BollaCliente, A_CodCausale, A_BollaCausale, A_BollaTotale, N_BollaNumFattura, "
                     "N_BollaFatturaAnno) VALUES (?, ?, ?, ?, ?, ?, 'V', 'Vendita', ?, 0, 0)");
        Stmt ddtRow(db, "INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, "
                        "A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaColli, "
                        "A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto) "
                        "VALUES (?, ?, ?, 'Articolo', 'Pz', '1,00', '', 'SART', ?, ?, '')");
        // The delivery notes belong to the single year deliveryNoteYear. Their total is the bare
        // sum of the lines, without VAT, and the invoice number and year they refer to stay 0.
        for (int n = 1; ok && n <= v.deliveryNotes; ++n) {
            const int day = 1 + (n * 28) / v.deliveryNotes;
            const int month = 1 + (n * 12 - 1) / v.deliveryNotes;
            double total = 0;
            for (int r = 0; ok && r < v.rowsPerDeliveryNote; ++r) {
                const double price = 1 + rnd.bounded(100000) / 100.0;
                total += price;
                ddtRow.num(1, n);
                ddtRow.num(2, v.deliveryNoteYear);
                ddtRow.text(3, QStringLiteral("ART%1").arg(1 + rnd.bounded(v.articles), 5, 10, QChar('0')));
                ddtRow.text(4, amount(price));
                ddtRow.text(5, amount(price));
                ok = ddtRow.step();
            }
            const qint64 customer = 1 + rnd.bounded(v.customers);
            ddt.num(1, n);
            ddt.num(2, v.deliveryNoteYear);
            ddt.text(3, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
            ddt.text(4, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
            ddt.num(5, customer);
            ddt.text(6, QStringLiteral("Cliente %1 S.r.l.").arg(customer, 5, 10, QChar('0')));
            ddt.text(7, amount(total));
            ok = ok && ddt.step();
        }
        if (ok && v.stockMovements > 0)
            ok = generateWarehouse(db, v, rnd);
        if (!ok)
            strError = QString::fromUtf8(sqlite3_errmsg(db));
    }
    // The journal branch above has already written the masters when journalChartAndCards is set,
    // so they are added here only in the other case, to keep their rows from going in twice. The
    // block above has ended by now, so its statements are finalized before the COMMIT and the
    // closing of the file.
    ok = ok && (!v.accountingMasters || v.journalChartAndCards || mblnGenerateAccountingMasters(db, strError));
    ok = ok && mblnExecRaw(db, "COMMIT", strError);
    mCloseDataFile(db);
    return ok;
}

// Replaces the due dates of the invoices of intYear with five instalments for each invoice, and
// adds purchase due dates with the journal entries they belong to. It all happens in one
// transaction, which is lost if a step fails. The invoices themselves are not read: number,
// customer and month are computed from the counter.
bool mblnGenerateDueDates(int intYear, int intInvoices, int intPurchases, QString &strError)
{
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    QRandomGenerator rnd(7);
    bool ok = mblnExecRaw(db, "BEGIN", strError);
    ok = ok && mblnExecRaw(db,
                           QStringLiteral("DELETE FROM tb_scadenze WHERE N_FattAnno = %1;").arg(intYear) +
                               "INSERT INTO tb_banche (A_BanDescrizione, A_BanAgenzia, B_BanPropria) VALUES "
                           "('Banca Uno', 'Centro', -1), ('Banca Due', '', -1), ('Banca Tre', 'Nord', -1)",
                           strError);
    {
        Stmt sca(db, "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                     "I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, "
                     "A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                     "'S', ?, ?)");
        // Binds parameters 1 to 10 of one instalment and leaves 11 to 13 and the step to the
        // caller. It draws from rnd, so the order of the calls matters for the data.
        const auto instalment = [&](Stmt &st, int n, int i) {
            // Monthly from the invoice's month on (into the next year).
            const int month0 = 1 + (n * 12 - 1) / intInvoices;
            // Counts months from zero to wrap around the year's end. For an invoice of December
            // (month0 = 12), i = 0 gives month 12 of the same year, and i = 1 gives 12 % 12 + 1 =
            // 1 with 12 / 12 = 1 added to the year. The invoice year in parameter 2 stays intYear
            // in both cases.
            const int month = (month0 + i - 1) % 12 + 1;
            const int year = intYear + (month0 + i - 1) / 12;
            // Days stop at 28, so the date exists in any month.
            const int day = 1 + rnd.bounded(28);
            st.num(1, n);
            st.num(2, intYear);
            st.text(3, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
            st.text(4, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
            st.num(5, year);
            st.num(6, 1 + n % 500);
            st.text(7, QStringLiteral("Cliente %1 S.r.l.").arg(1 + n % 500, 5, 10, QChar('0')));
            st.text(8, amount(1 + rnd.bounded(500000) / 100.0));
            st.num(9, rnd.bounded(3) == 0 ? -1 : 0);
            // The order number is made from month and day: 5 March gives 305.
            st.num(10, month * 100 + day);
        };
        for (int n = 1; ok && n <= intInvoices; ++n)
            for (int i = 0; ok && i < 5; ++i) {
                instalment(sca, n, i);
                // The first four instalments are RIBA and the fifth is BB. In the two bindings
                // below, && stops before the draw when its left side is false, so a BB instalment
                // takes no random number there. Changing these conditions shifts the draws of the
                // rows that follow. Only RIBA instalments of invoices divisible by 3 get a bank,
                // from 1 to 3.
                const bool riba = i != 4;
                sca.text(11, riba ? QStringLiteral("RIBA") : QStringLiteral("BB"));
                sca.num(12, riba && rnd.bounded(2) == 0 ? -1 : 0);
                sca.num(13, riba && n % 3 == 0 ? 1 + rnd.bounded(3) : 0);
                ok = sca.step();
            }
        Stmt reg(db, "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                     "N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, A_RegDocAnno, "
                     "A_RegCausaleContMovimento) VALUES (?, ?, '01', '01', ?, ?, '01', '01', ?, 'AC')");
        Stmt acq(db, "INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, "
                     "N_ScaAnno, I_CodFornitore, A_ScaFornitore, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
                     "A_CodTipoPagamento, A_CodTipoScadenza) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'BB', 'S')");
        // Five instalments make up one protocol, and a remainder is dropped: 12 purchases give 2
        // protocols and 10 rows. Below 5 there are no protocols, the loop does not run, and the
        // division by protocols inside it is not reached.
        const int protocols = intPurchases / 5;
        for (int p = 1; ok && p <= protocols; ++p) {
            // The offset of a million keeps these registration numbers apart from those of the
            // invoices, which count from 1. The due dates refer to the protocol number p, not to
            // this one.
            reg.num(1, 1000000 + p);
            reg.num(2, intYear);
            reg.num(3, p);
            reg.text(4, QStringLiteral("F%1").arg(p));
            reg.text(5, QString::number(intYear));
            ok = reg.step();
            for (int i = 0; ok && i < 5; ++i) {
                // The five instalments of a protocol share one month and differ by day, unlike
                // those of the invoices, which move on month by month.
                const int month = 1 + (p * 12 - 1) / protocols;
                const int day = 1 + rnd.bounded(28);
                acq.num(1, p);
                acq.num(2, intYear);
                acq.text(3, QStringLiteral("%1").arg(day, 2, 10, QChar('0')));
                acq.text(4, QStringLiteral("%1").arg(month, 2, 10, QChar('0')));
                acq.num(5, intYear);
                acq.num(6, 1 + p % 50);
                acq.text(7, QStringLiteral("Fornitore %1").arg(1 + p % 50));
                acq.text(8, amount(1 + rnd.bounded(500000) / 100.0));
                acq.num(9, rnd.bounded(3) == 0 ? -1 : 0);
                acq.num(10, month * 100 + day);
                ok = acq.step();
            }
        }
        if (!ok)
            strError = QString::fromUtf8(sqlite3_errmsg(db));
    }
    ok = ok && mblnExecRaw(db, "COMMIT", strError);
    mCloseDataFile(db);
    return ok;
}

// Adds the chart of accounts, the reasons, the payment term and the VAT code that the generated
// documents name ('VEN', 'RB30', '22'). The groups, accounts and signs of 'VEN' are the same as in
// the three journal lines of mblnGenerateData, and 'NCC' has the signs reversed. Call it after the
// customers are in, since the last UPDATE reaches only rows that exist. It opens no transaction of
// its own.
bool mblnGenerateAccountingMasters(sqlite3 *db, QString &strError)
{
    return mblnExecRaw(
        db,
        "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('01', 'Crediti', 'AT'), "
        "('05', 'Ricavi', 'RI'), ('02', 'Debiti', 'PA');"
        "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
        "('0101', 'Clienti', '01', 'C'), ('0501', 'Ricavi di vendita', '05', ''), ('0203', 'Erario', '02', '');"
        "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
        "('050101', 'Vendita merci', '0501', 'N'), ('020301', 'Iva su vendite', '0203', 'I');"
        "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
        "VALUES ('VEN', 'Fattura di vendita', 'VE', -1), ('NCC', 'Nota di credito cliente', 'NC', -1);"
        "INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, A_ScritturaSegno) "
        "VALUES ('VEN', '0101', '', 'D'), ('VEN', '0501', '050101', 'A'), ('VEN', '0203', '020301', 'A'), "
        "('NCC', '0101', '', 'A'), ('NCC', '0501', '050101', 'D'), ('NCC', '0203', '020301', 'D');"
        "INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
        "N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
        "VALUES ('RB30', 'Ri.Ba. 30 60 90 f.m.', 'RIBA', 'FM', 3, '30;60;90;', 0, '');"
        "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
        "A_IvaIndetraibile) VALUES ('22', 'Iva 22%', '22', 0, '');"
        "UPDATE tb_clienti SET A_CodConto = '050101';",
        strError);
}

// Stands in for a user: the message is printed, counted as a failure where its kind calls for it,
// and answered with OK at once, so that a benchmark never waits at a window.
int SilentPresenter::present(const ShownMessage &m)
{
    std::fprintf(stderr, "message %d: %s\n%s\n", m.id, qPrintable(m.text), qPrintable(m.details));
    mBenchNoteMessage(m);
    return vbOK;
}

namespace {
int g_benchFailures = 0;
} // namespace

// Reads the command line at the first call and keeps the answer for the rest of the run. The
// application object must exist by then, because the arguments come from it.
bool mblnBenchSmall()
{
    static const bool small = QCoreApplication::arguments().contains(QStringLiteral("--small"));
    return small;
}

int mintBenchSize(int intFull, int intSmall) { return mblnBenchSmall() ? intSmall : intFull; }

// Prints and counts a condition that does not hold, and returns it unchanged, so a caller can both
// record the failure and branch on it. The run goes on, and the count shows only in mintBenchExit.
bool mblnBenchCheck(bool blnHolds, const QString &strWhat)
{
    if (!blnHolds) {
        ++g_benchFailures;
        std::fprintf(stderr, "FAILED: %s\n", qPrintable(strWhat));
        std::fflush(stderr);
    }
    return blnHolds;
}

// Turns warnings and errors shown during a run into failed checks. Messages of other kinds, such
// as plain information, leave the count as it is.
void mBenchNoteMessage(const ShownMessage &m)
{
    switch (m.kind) {
    case MsgKind::Warning:
    case MsgKind::Error:
    case MsgKind::ErrorQuestion:
    case MsgKind::DbErrorWindow:
        mblnBenchCheck(false, QStringLiteral("message %1 shown").arg(m.id));
        break;
    default:
        break;
    }
}

int mintBenchExit() { return g_benchFailures ? 1 : 0; }

// Returns the shortest of the rounds in nanoseconds, as the minimum is the figure least disturbed
// by other load on the machine. The setup, when given, runs before each round and outside the
// measured time. With no rounds the starting value 1e300 comes back.
double mdblBestOf(int rounds, const std::function<void()> &work, const std::function<void()> &setup)
{
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        if (setup)
            setup();
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()));
    }
    return best;
}

// Alternates the two, first, second, first, second, so that a slow change in the machine's speed
// touches both alike. Measuring all rounds of one before the other would put such a change into
// the comparison.
std::pair<double, double> mBestOfInTurn(int rounds, const std::function<void()> &first,
                                        const std::function<void()> &second)
{
    std::pair<double, double> best{1e300, 1e300};
    for (int r = 0; r < rounds; ++r) {
        best.first = std::min(best.first, mdblBestOf(1, first));
        best.second = std::min(best.second, mdblBestOf(1, second));
    }
    return best;
}

// Creates the empty data file first and then fills it with customers. With zero years the loops
// for invoices and credit notes do not run, so nothing there draws from the empty range of
// articles. Fields not set here keep the defaults of DataVolume.
bool mblnGeneratePartiesOnly(int intParties, QString &strError)
{
    DataVolume volume;
    volume.customers = intParties;
    volume.articles = 0;
    volume.years = 0;
    return mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, strError)
        && mblnGenerateData(volume, strError);
}

// Replaces the journal headers of intYear with sales taken from the invoices already in the file,
// 1000 credit notes and 5000 purchases, and adds the purchase documents. The invoices and
// customers must therefore have been generated before. A failed statement closes the file before
// the COMMIT, and the transaction is rolled back.
bool mblnGenerateSettlementYear(int intYear, QString &strError)
{
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    const QString y = QString::number(intYear);
    // Registrations start at 1 for sales, 100001 for credit notes and 200001 for purchases, so the
    // ranges stay apart up to 100000 invoices. Invoice 4 fills the second VAT slot, invoice 5 the
    // second and third, invoice 6 neither. Purchase months have no leading zero, unlike those of
    // the credit notes. Supplier codes are multiples of 10, matching the tenth customers: with 50
    // suppliers, i = 49 gives 10 * (1 + 49) = 500. arg() fills only the lowest marker, %1, so the
    // %02d of printf stays.
    const QStringList statements{
        QStringLiteral("BEGIN"),
        QStringLiteral("DELETE FROM tb_prima_nota_main WHERE N_RegAnno = %1").arg(y),
        // Sales: slot 1 the invoice's VAT, slots 2 and 3 on two invoices in three.
        QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegMese, "
                       "A_RegCausaleContMovimento, N_RegNumProtocollo, A_RegIva1, A_RegIva2, A_RegIva3, "
                       "A_RegAlIvaInd1, A_RegAlIvaInd2, A_RegAlIvaInd3) "
                       "SELECT I_NumFattura, N_FattAnno, A_FattMese, 'VE', I_NumFattura, A_FattIva1, "
                       "CASE WHEN I_NumFattura % 3 >= 1 THEN '12,34' ELSE '' END, "
                       "CASE WHEN I_NumFattura % 3 = 2 THEN '1.004,50' ELSE '' END, '', "
                       "CASE WHEN I_NumFattura % 50 = 0 THEN '10,00' ELSE '' END, '' "
                       "FROM tb_fatture_main WHERE N_FattAnno = %1")
            .arg(y),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                       "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegMese, "
                       "A_RegCausaleContMovimento, N_RegNumProtocollo, A_RegIva1, A_RegIva2, A_RegIva3, "
                       "A_RegAlIvaInd1, A_RegAlIvaInd2, A_RegAlIvaInd3) "
                       "SELECT 100000 + i, %1, printf('%02d', 1 + i % 12), 'NC', 100000 + i, "
                       "printf('%d,%02d', 10 + i % 300, i % 100), '', '', '', '', '' FROM n")
            .arg(y),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegMese, "
                       "A_RegCausaleContMovimento, N_RegNumProtocollo, A_RegIva1, A_RegIva2, A_RegIva3, "
                       "A_RegAlIvaInd1, A_RegAlIvaInd2, A_RegAlIvaInd3) "
                       "SELECT 200000 + i, %1, CAST(1 + i % 12 AS TEXT), CASE WHEN i % 10 = 0 THEN 'NF' ELSE 'AC' END, "
                       "200000 + i, printf('%d,%02d', 20 + i % 900, i % 100), "
                       "CASE WHEN i % 2 = 0 THEN '4,40' ELSE '' END, '', "
                       "CASE WHEN i % 5 = 0 THEN '40,00' ELSE '' END, '', '' FROM n")
            .arg(y),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocMeseReg, "
                       "I_CodFornitore, A_DocTipo, A_DocImponibileTot, A_DocIvaTot, A_DocTotale, "
                       "A_DocNettoDaPagare, B_DocRitAcc) "
                       "SELECT 200000 + i, %1, CAST(1 + i % 12 AS TEXT), "
                       "10 * (1 + i % (SELECT COUNT(*) FROM tb_clienti WHERE A_CliTipo = 'FOR')), "
                       "CASE WHEN i % 10 = 0 THEN 'NOTA' ELSE 'FATT' END, printf('%d,00', 100 + i % 900), "
                       "printf('%d,%02d', 20 + i % 900, i % 100), printf('%d,%02d', 120 + i % 900, i % 100), "
                       "printf('%d,00', 100 + i % 900), CASE WHEN i % 7 = 0 THEN -1 ELSE 0 END FROM n")
            .arg(y),
        QStringLiteral("COMMIT")};
    for (const QString &sql : statements) {
        // The agents are added just before the COMMIT, so they belong to the same transaction and
        // are lost with it if they fail.
        if (sql == QLatin1String("COMMIT") && !mblnGenerateAgents(db, strError)) {
            mCloseDataFile(db);
            return false;
        }
        char *msg = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
            // The message names the reason and the first 80 characters of the statement. SQLite
            // allocated msg, so it has to be released with sqlite3_free after its text has been
            // copied.
            strError = QString::fromUtf8(msg ? msg : "settlement year") + QStringLiteral(": ") + sql.left(80);
            sqlite3_free(msg);
            mCloseDataFile(db);
            return false;
        }
    }
    mCloseDataFile(db);
    return true;
}

double mdblBareListQuery(const char *sql, int &intRows, QString &strError)
{
    // The handle has the collation of the text columns that an ORDER BY needs.
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return -1;
    // Opening the file stays outside the measurement, while preparing, reading and finalizing are
    // inside it in each of the five rounds. intRows is set again by each round and holds the count
    // of the last one. The time is in nanoseconds, so the -1 above cannot be mistaken for one.
    const double best = mdblBestOf(5, [&] { mBareListRun(db, sql, intRows); });
    mCloseDataFile(db);
    return best;
}

// Reads each column of each row straight through SQLite, the first as an integer and the others as
// text, as a lower bound to compare a list against. Fetching the values matters: stepping alone
// would leave out the cost of converting and decoding them.
void mBareListRun(sqlite3 *db, const char *sql, int &intRows)
{
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    const int cols = sqlite3_column_count(st);
    qint64 sum = 0;
    intRows = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        ++intRows;
        sum += sqlite3_column_int64(st, 0);
        for (int col = 1; col < cols; ++col)
            sum += sqlite3_column_bytes(st, col) + (sqlite3_column_text(st, col) ? 1 : 0);
    }
    sqlite3_finalize(st);
    // Gives the sum a visible use, so the values read above count as needed. For almost any result
    // nothing is printed.
    if (sum == 42)
        std::printf(" ");
}

// Runs a statement to its end, throwing away any rows, and resets it for the next bindings. The
// error text is read before the reset, while it still belongs to this step. Bound values survive
// the reset.
void mBareStep(sqlite3_stmt *st)
{
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        std::fprintf(stderr, "bare statement failed: %s\n", sqlite3_errmsg(sqlite3_db_handle(st)));
    sqlite3_reset(st);
}

void mBareBindText(sqlite3_stmt *st, int i, const QString &s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_bind_text(st, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
}

namespace {
// Binds the values in order to parameters 1, 2 and so on, for both kinds of list. Whatever is not
// a QString is bound as an integer, so an amount with decimals has to come as text, and an empty
// QVariant is bound as 0 and not as null.
template <class Values>
void bindValues(sqlite3_stmt *st, const Values &values)
{
    int i = 0;
    for (const QVariant &v : values) {
        if (v.typeId() == QMetaType::QString)
            mBareBindText(st, ++i, v.toString());
        else
            sqlite3_bind_int64(st, ++i, v.toLongLong());
    }
}
} // namespace

void mBareBindValues(sqlite3_stmt *st, std::initializer_list<QVariant> values) { bindValues(st, values); }
void mBareBindValues(sqlite3_stmt *st, const QVariantList &values) { bindValues(st, values); }

// Opens the data file for measurements without the program's own layers. On failure it prints the
// reason and returns null, so the caller must test the handle, and close it when done.
sqlite3 *mhBareOpen()
{
    QString err;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db)
        std::fprintf(stderr, "%s\n", qPrintable(err));
    return db;
}

// Returns null after printing the error and the SQL when the statement cannot be prepared.
// Otherwise the caller owns the statement and has to finalize it before closing the connection.
sqlite3_stmt *mhBarePrepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        std::fprintf(stderr, "%s\n%s\n", sqlite3_errmsg(db), sql);
    return st;
}

// Executes one or more statements and reports an error only on stderr. Code that has to stop on a
// failure uses mblnExecRaw, which returns a result.
void mBareExec(sqlite3 *db, const char *sql)
{
    char *msg = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", msg);
        sqlite3_free(msg);
    }
}

// Adds agents A01 to A20 and gives each customer a commission of 5,00 and an agent. Codes
// divisible by 4 go to A01, so that one agent has a quarter of the customers, and the others
// spread over A02 to A20: code 5 gives 2 + 5 = A07, code 18 gives A20. It opens no transaction, so
// the caller's covers it.
bool mblnGenerateAgents(sqlite3 *db, QString &strError)
{
    return mblnExecRaw(db,
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                       "INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) "
                       "SELECT printf('A%02d', i), printf('Agente %02d', i) FROM n;"
                       "UPDATE tb_clienti SET A_CliProvvigione = '5,00', A_CodAgente = CASE "
                       "WHEN I_CodCliente % 4 = 0 THEN 'A01' ELSE printf('A%02d', 2 + I_CodCliente % 19) END",
                       strError);
}

// Writes the quotes in a transaction of its own, so the caller must not have one open on this
// handle: SQLite does not nest BEGIN.
void mGenerateQuotes(sqlite3 *db, int intYear, int intQuotes)
{
    mBareExec(db, "BEGIN");
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, "
                       "A_PreCliente, A_PreOggetto, A_PreTotale, A_PreDescIva) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                       -1, &st, nullptr);
    for (int n = 1; n <= intQuotes; ++n) {
        // Dividing by intQuotes + 1 keeps the month within 12: with 100 quotes, number 1 gives 12
        // / 101 + 1 = 1 and number 100 gives 1200 / 101 + 1 = 12.
        const int month = (n * 12) / (intQuotes + 1) + 1;
        sqlite3_bind_int64(st, 1, n);
        mBareBindText(st, 2, QString::number((n % 28) + 1));
        // Mixes two forms of the month: odd quotes have it plain and even ones with two digits, so
        // January appears as "1" and as "01". As text the two neither compare equal nor sort by
        // month.
        mBareBindText(st, 3, n % 2 ? QString::number(month) : QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
        sqlite3_bind_int(st, 4, intYear);
        mBareBindText(st, 5, QStringLiteral("cliente %1").arg(n % 500));
        mBareBindText(st, 6, QStringLiteral("Fornitura %1").arg(n));
        mBareBindText(st, 7, QStringLiteral("1.234,50"));
        mBareBindText(st, 8, QStringLiteral("Esclusa"));
        mBareStep(st);
    }
    sqlite3_finalize(st);
    mBareExec(db, "COMMIT");
}

// Works on a whole number of cents, so the rounding happens once, before the digits are split.
// 1234567.891 becomes 123456789 cents and then "1.234.567,89".
QString mstrGeneratedAmount(double dblValue)
{
    // Whole cents, the thousands grouped with points, the comma before the cents.
    qint64 c = qint64(std::llround(dblValue * 100));
    // The sign is taken off first and put back at the end. Otherwise the grouping would count it
    // as a digit and write "-.123,00" for -123, and -0.05 would lose its sign, since its whole
    // part is 0.
    const bool negative = c < 0;
    if (negative)
        c = -c;
    QString whole = QString::number(c / 100);
    // Goes from right to left, so a point already inserted does not move the places still to come.
    // For "1234567" the points go in at 4 and then at 1. Up to three digits the loop does not run.
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, u'.');
    return (negative ? QStringLiteral("-") : QString()) + whole + u',' + QString::number(c % 100).rightJustified(2, u'0');
}
