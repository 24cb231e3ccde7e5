/*
 * Fills an empty test database with a small, fixed set of banks, invoices, instalments and one
 * purchase registration, and hands back the codes the database gave them. A TestEnv must be alive
 * before mBuildFixture runs, as the inserts go through its static calls. The build also sets the
 * working year and overrides today's date, both global. Tests then open a connection, run the code
 * under test, and compare its rows with the codes, which they can look up by name. A trigger
 * helper makes chosen updates fail, for tests of rollback.
 */
#pragma once
// The instalments of the due-date tests: working year 2025, today 15/03/2025.
//
// Sales (tb_scadenze), with their invoices:
//   invoice 7/2025 (month "3"):  due 15/03/2025 unpaid, RIBA, ROSSI SPA   1.200,00
//   invoice 12/2025 (month "03"): due 14/03/2025 paid, RIBA presented, Banca Alfa    900,00
//                                 due 16/03/2025 unpaid, RIBA, Banca Beta           980,50
//                                 due 16/04/2025 unpaid, "RD" (no receipt)        1.250,00
//   invoice 3/2024 (month "11"): due 20/01/2025 unpaid, RIBA                          500,00
//   invoice 40/2025 (month "12"): due 31/01/2026 and 28/02/2026, RIBA               100,00 each
// Purchases (tb_scadenze_acquisti):
//   protocol 5/2025 with its "AC" registration (document F-77 of 01/03/2025):
//       due 10/03/2025 unpaid, FORNITORE UNO 300,00; due 10/05/2025 paid 200,00
//   protocol 6/2025 without registration: due 12/03/2025 unpaid 999,00
// Banks: Banca Alfa (agency "Centro") and Banca Beta (blank agency) own,
// Banca Gamma not own.
#include "core/db.h"
#include "core/globals.h"
#include "core/today.h"
#include "testharness.h"

#include <QDate>
#include <QHash>

namespace duefixture {

// The date of today and the registration row in mBuildFixture spell out 2025, so they have to
// change together with this.
inline constexpr int kYear = 2025;

// The codes are known after the insert. The default 0 is also what an instalment without a bank
// stores.
struct Banks
{
    qint64 alfa = 0, beta = 0, gamma = 0;
};

// The own flag is stored as -1 for true and 0 for false, as are the other flags in this header.
inline qint64 addBank(const QString &strDesc, const QString &strAgency, bool blnOwn)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_banche (A_BanDescrizione, A_BanAgenzia, B_BanPropria) "
                                 "VALUES (?, ?, ?)"),
                  {strDesc, strAgency, blnOwn ? -1 : 0});
    // The new row has the highest code, so MAX finds it. This holds as long as nothing else
    // inserts in between, and the same goes for the other helpers that return a code.
    return TestEnv::query(QStringLiteral("SELECT MAX(I_CodBanca) FROM tb_banche")).number(0, 0);
}

// Day and month go in as the texts given, so a test can store "3" for one invoice and "03" for
// another. Customer address and bank are the same for all invoices.
inline void addInvoice(int intNumber, int intYear, const QString &strDay, const QString &strMonth,
                       const QString &strCliente)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, "
                                 "A_FattCliente, A_FattIndirizzo, A_FattCap, A_FattComune, A_FattProvincia, "
                                 "A_FattPIva, A_FattBanca, A_FattABI, A_FattCAB) "
                                 "VALUES (?, ?, ?, ?, ?, 'Via Roma 1', '20100', 'Milano', 'MI', '01234567890', "
                                 "'Banca del Cliente', '03069', '01600')"),
                  {intNumber, intYear, strDay, strMonth, strCliente});
}

// One sales instalment; returns its code.
inline qint64 addSale(int intNumber, int intYear, const QString &strDay, const QString &strMonth, int intDueYear,
                      const QString &strCliente, const QString &strAmount, bool blnPaid,
                      const QString &strKind = QStringLiteral("RIBA"), bool blnPresented = false, qint64 lngBank = 0)
{
    // The order number is worked out from the texts, and toInt makes "3" and "03" equal: day "14"
    // and month "3" give 3 * 100 + 14 = 314. It leaves out the year, so 31/01/2026 gets 131 and
    // sorts before March 2025.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, "
                                 "N_ScaAnno, I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
                                 "A_CodTipoPagamento, A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) "
                                 "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, 'S', ?, ?)"),
                  {intNumber, intYear, strDay, strMonth, intDueYear, strCliente, strAmount, blnPaid ? -1 : 0,
                   strMonth.toInt() * 100 + strDay.toInt(), strKind, blnPresented ? -1 : 0, lngBank});
    return TestEnv::query(QStringLiteral("SELECT MAX(I_CodScadenza) FROM tb_scadenze")).number(0, 0);
}

inline qint64 addPurchase(int intProtocol, int intYear, const QString &strDay, const QString &strMonth,
                          const QString &strFornitore, const QString &strAmount, bool blnPaid)
{
    // The one year serves as document year and due year, so an instalment due in a later year
    // cannot be made with this helper.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, "
                                 "A_ScaMese, N_ScaAnno, I_CodFornitore, A_ScaFornitore, A_ScaImportoTot, "
                                 "B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza) "
                                 "VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, ?, 'BB', 'S')"),
                  {intProtocol, intYear, strDay, strMonth, intYear, strFornitore, strAmount, blnPaid ? -1 : 0,
                   strMonth.toInt() * 100 + strDay.toInt()});
    return TestEnv::query(QStringLiteral("SELECT MAX(I_CodScadenza) FROM tb_scadenze_acquisti")).number(0, 0);
}

// Holds database codes, not positions. They are valid for the database that mBuildFixture filled
// and must be built anew with it.
struct Fixture
{
    Banks banks;
    qint64 today = 0, paidYesterday = 0, tomorrow = 0, april = 0, january = 0, next1 = 0, next2 = 0;
    qint64 buyMarch = 0, buyMay = 0, buyUnregistered = 0;
};

inline Fixture mBuildFixture()
{
    // Both settings are global and outlast the returned fixture. Tests that call this from init
    // get the same year and day each time.
    gintFiscalYear = kYear;
    mSetTodayOverride(QDate(2025, 3, 15));
    Fixture f;
    f.banks.alfa = addBank(QStringLiteral("Banca Alfa"), QStringLiteral("Centro"), true);
    // The agency is two blanks rather than empty, so a test can see that a blank one is left out
    // of the bank's text.
    f.banks.beta = addBank(QStringLiteral("Banca Beta"), QStringLiteral("  "), true);
    f.banks.gamma = addBank(QStringLiteral("Banca Gamma"), QStringLiteral("Nord"), false);
    // Months "3" and "03" are mixed on purpose, here and in the instalments, because a filter on
    // March has to find both spellings.
    addInvoice(7, kYear, QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("ROSSI SPA"));
    addInvoice(12, kYear, QStringLiteral("10"), QStringLiteral("03"), QStringLiteral("Bianchi"));
    addInvoice(3, kYear - 1, QStringLiteral("5"), QStringLiteral("11"), QStringLiteral("Verdi"));
    addInvoice(40, kYear, QStringLiteral("20"), QStringLiteral("12"), QStringLiteral("Neri"));
    f.today = addSale(7, kYear, QStringLiteral("15"), QStringLiteral("03"), kYear, QStringLiteral("ROSSI SPA"),
                      QStringLiteral("1.200,00"), false);
    // The one receipt that is paid, presented and has Banca Alfa, so a filter on any of these
    // states has something to find.
    f.paidYesterday = addSale(12, kYear, QStringLiteral("14"), QStringLiteral("3"), kYear, QStringLiteral("Bianchi"),
                              QStringLiteral("900,00"), true, QStringLiteral("RIBA"), true, f.banks.alfa);
    f.tomorrow = addSale(12, kYear, QStringLiteral("16"), QStringLiteral("03"), kYear, QStringLiteral("Bianchi"),
                         QStringLiteral("980,50"), false, QStringLiteral("RIBA"), false, f.banks.beta);
    // Kind "RD" makes this a sale that belongs in the schedule but not in the list of receipts.
    f.april = addSale(12, kYear, QStringLiteral("16"), QStringLiteral("04"), kYear, QStringLiteral("Bianchi"),
                      QStringLiteral("1.250,00"), false, QStringLiteral("RD"));
    // Invoice of 2024, instalment due in 2025: it tells a filter on the invoice year from one on
    // the due year. The two instalments of invoice 40 do the same in the other direction.
    f.january = addSale(3, kYear - 1, QStringLiteral("20"), QStringLiteral("01"), kYear, QStringLiteral("Verdi"),
                        QStringLiteral("500,00"), false);
    f.next1 = addSale(40, kYear, QStringLiteral("31"), QStringLiteral("01"), kYear + 1, QStringLiteral("Neri"),
                      QStringLiteral("100,00"), false);
    f.next2 = addSale(40, kYear, QStringLiteral("28"), QStringLiteral("02"), kYear + 1, QStringLiteral("Neri"),
                      QStringLiteral("100,00"), false);

    // Protocol 5 of 2025 ties this registration to the first two purchases below. Its document
    // number and date end up in their document cell.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, "
                                 "A_RegMese, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                                 "A_RegDocAnno, A_RegCausaleContMovimento) "
                                 "VALUES (1, 2025, '1', '3', 5, 'F-77', '01', '03', '2025', 'AC')"));
    f.buyMarch = addPurchase(5, kYear, QStringLiteral("10"), QStringLiteral("03"), QStringLiteral("FORNITORE UNO"),
                             QStringLiteral("300,00"), false);
    f.buyMay = addPurchase(5, kYear, QStringLiteral("10"), QStringLiteral("05"), QStringLiteral("FORNITORE UNO"),
                           QStringLiteral("200,00"), true);
    // Protocol 6 has no registration, so this instalment must stay out of the schedule even though
    // it is unpaid and due in March.
    f.buyUnregistered = addPurchase(6, kYear, QStringLiteral("12"), QStringLiteral("03"),
                                    QStringLiteral("FORNITORE DUE"), QStringLiteral("999,00"), false);
    return f;
}

// The caller owns the connection and closes it with mCloseDb.
inline DbConn mOpenConn()
{
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    return conn;
}

// The codes of the fixture's instalments named in a comma list ("today,tomorrow").
inline QList<qint64> mCodesOf(const Fixture &f, const QString &strNames)
{
    // A name that is missing here, such as buyUnregistered, yields code 0 instead of being
    // skipped, so the expected list keeps its length and a misspelt name does not go unnoticed.
    const QHash<QString, qint64> codes{{"today", f.today},       {"paidYesterday", f.paidYesterday},
                                       {"tomorrow", f.tomorrow}, {"april", f.april},
                                       {"january", f.january},   {"next1", f.next1},
                                       {"next2", f.next2},       {"buyMarch", f.buyMarch},
                                       {"buyMay", f.buyMay}};
    QList<qint64> out;
    // Empty parts are skipped so that "" gives an empty list. Otherwise it would give one entry
    // with code 0, and the rows that expect nothing would fail.
    for (const QString &n : strNames.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << codes.value(n);
    return out;
}

// The codes joined by "," (as a grid's column 0 joins them).
inline QString mCodesText(const QList<qint64> &codes)
{
    QStringList out;
    for (qint64 c : codes)
        out << QString::number(c);
    return out.join(',');
}

// The first column of a read's rows as numbers.
inline QList<qint64> mFirstColumn(const DbRows &rows)
{
    // Column 0 holds the instalment's code in the reads this is used for. The order of the rows is
    // kept.
    QList<qint64> out;
    for (int r = 0; r < rows.rowCount(); ++r)
        out << rows.number(0, r);
    return out;
}

// A trigger that fails every update of tb_scadenze touching the code.
inline void mFailUpdatesOf(qint64 lngCode)
{
    // ABORT undoes the statement that hit the row but leaves the transaction open, so earlier
    // statements are undone only if the tested code rolls back. A trigger cannot take bound
    // values, hence the code is written into the text. It is also part of the name, which lets
    // triggers for several codes exist side by side. Inserts and deletes are not affected.
    TestEnv::exec(QStringLiteral("CREATE TRIGGER trg_fail_%1 BEFORE UPDATE ON tb_scadenze WHEN OLD.I_CodScadenza = %1 "
                                 "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                      .arg(lngCode));
}

} // namespace duefixture
