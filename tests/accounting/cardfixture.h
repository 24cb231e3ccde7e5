/*
 * Inserts test rows straight into the tables with literal SQL through TestEnv::exec, without the
 * program's own saving code. The tests open a TestEnv first, and the helpers share nothing but
 * that database. One flag, blnSupplier, picks the customer or supplier tables and columns, so the
 * same numbers can be checked on both sides. A card row points to its journal line by identity,
 * and the helper can leave that link out or give the line another year, which is how the tests
 * build rows that the readers must skip.
 */
#pragma once
// The card rows the tests of the account cards stand on: parties, journal
// lines with the card rows they made, yearly balances, and journal
// registrations of an account.
#include "core/variant.h"
#include "testharness.h"

#include <QString>
#include <QStringList>

namespace cardfixture {

// Working year of the read helpers and default year of an AccountLine; rows of 2021 to 2023 count
// as earlier years against it.
constexpr int kYear = 2024;

// Customers and suppliers share tb_clienti; kind is stored exactly as given, so a test can pass
// lower case.
inline void party(qint64 code, const QString &name, const QString &kind)
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (?, ?, ?)",
                  {code, name, kind});
}

// Filled by position in the tests, so the field order matters: {"14/02/2024", "100,00", "0", -1,
// 2} sets date, dare, avere, lineYear and regNumber. A field put in the middle shifts the values
// of such calls and may still compile.
struct CardRow
{
    QString date;                 // dd/mm/yyyy of the registration
    QString dare = QStringLiteral("0");
    QString avere = QStringLiteral("0");
    int lineYear = -1;            // year of the journal line; -1 the row's year; 0 no line (identity 0)
    qint64 regNumber = 1;
    // A QVariant, so that a test can also store a null protocol.
    QVariant protocol = 0;
    // A number for customers, a text such as "A/12" for suppliers.
    QVariant docNumber = 0;
    QString description = QStringLiteral("fattura");
    // Item 12 of year 2007 reads "12/2007" on the card; 0 and 0 mean no item.
    qint64 itemNumber = 0;
    qint64 itemYear = 0;
};

// A card row of customer (blnSupplier false) or supplier code, with the
// journal line that made it; returns the card row's identity.
inline qint64 cardRow(bool blnSupplier, qint64 code, const CardRow &r)
{
    // value() gives an empty text for a missing part, so a malformed date ends as year 0 instead
    // of an index out of range.
    const QStringList d = r.date.split(u'/');
    const int year = d.value(2).toInt();
    qint64 lineId = 0;
    if (r.lineYear != 0) {
        // The party code becomes the account of group CLI or FOR. With lineYear 2023 and date
        // 20/02/2024 the line and its card row differ in year.
        TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                      "VALUES (?, ?, ?, ?)",
                      {r.regNumber, r.lineYear < 0 ? year : r.lineYear, blnSupplier ? "FOR" : "CLI",
                       QString::number(code)});
        // Takes the highest identity as the line just inserted, so nothing else may insert between
        // the two statements.
        lineId = TestEnv::maxOf("tb_prima_nota_descrizione", "I_CodDesRegistrazione");
    }
    const QString table = blnSupplier ? QStringLiteral("tb_scheda_contabile_acquisti") : QStringLiteral("tb_scheda_contabile");
    const QString codeCol = blnSupplier ? QStringLiteral("I_CodFornitore") : QStringLiteral("I_CodCliente");
    const QString docCol = blnSupplier ? QStringLiteral("A_ScNumDocumento") : QStringLiteral("N_ScNumDocumento");
    // N_ScOrdine is month * 100 + day: 05/03 gives 305 and 20/11 gives 1120, which sorts by date
    // within a year.
    TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
                                 "N_ScAnnoRegistrazione, N_ScNumProtocollo, %3, A_ScDataDocumento, A_ScDescrizione, "
                                 "A_ScDare, A_ScAvere, N_ScOrdine, N_ScPartitaNum, N_ScPartitaAnno, "
                                 "I_CodDesRegistrazione) VALUES (?, ?, ?, ?, ?, ?, '01/01/2024', ?, ?, ?, ?, ?, ?, ?)")
                      .arg(table, codeCol, docCol),
                  {code, d.value(0), d.value(1), year, r.protocol, r.docNumber, r.description, r.dare, r.avere,
                   d.value(1).toInt() * 100 + d.value(0).toInt(), r.itemNumber, r.itemYear, lineId});
    return blnSupplier ? TestEnv::maxOf("tb_scheda_contabile_acquisti", "I_CodSchedaContabile")
                       : TestEnv::maxOf("tb_scheda_contabile", "I_CodSchedaContabile");
}

// flag -1 marks the stored total as stale, 0 as current.
inline void balance(bool blnSupplier, qint64 code, int year, double total, int flag)
{
    TestEnv::exec(QStringLiteral("INSERT INTO %1 (N_SaldoAnno, %2, M_SaldoTotale, B_SaldoUpdate) VALUES (?, ?, ?, ?)")
                      .arg(QLatin1String(blnSupplier ? "tb_saldo_acquisti" : "tb_saldo"),
                           QLatin1String(blnSupplier ? "I_CodFornitore" : "I_CodCliente")),
                  {year, code, total, flag});
}

// The worked example: customer 7 "Rossi" with rows from 2021 to 2024 and
// its yearly balances (2022 current, 2023 stale, 2024 never read);
// customer 9 "Verdi" with 1.000,00 / 250,50 in 2023.
inline void workedExample(bool blnSupplier = false)
{
    party(7, QStringLiteral("Rossi"), blnSupplier ? QStringLiteral("FOR") : QStringLiteral("CLI"));
    // Verdi's kind is in lower case on purpose of the lookups: "clifor" has to be found both as
    // customer and as supplier.
    party(9, QStringLiteral("Verdi"), blnSupplier ? QStringLiteral("for") : QStringLiteral("clifor"));
    const bool s = blnSupplier;
    // No balance is stored for 2021, so these 80,00 stay out of the balance brought forward but
    // count in the balances at a date.
    cardRow(s, 7, {"10/06/2021", "80,00"});
    cardRow(s, 7, {"10/05/2022", "500,00"});
    cardRow(s, 7, {"01/02/2023", "1.200,00"});
    cardRow(s, 7, {"15/09/2023", "0", "300,50"});
    cardRow(s, 7, {"30/11/2023", "50,00", "0", 0});
    cardRow(s, 7, {"14/02/2024", "100,00", "0", -1, 2});
    cardRow(s, 7, {"20/02/2024", "40,00", "0", 2023, 3});
    cardRow(s, 7, {"05/03/2024", "1.220,00", "0", -1, 4});
    cardRow(s, 7, {"31/03/2024", "0", "2.719,50", -1, 5});
    cardRow(s, 7, {"02/04/2024", "0,10", "0", -1, 6});
    cardRow(s, 7, {"02/04/2024", "0,20", "0", -1, 7});
    cardRow(s, 7, {"10/05/2024", "0", "100,00", -1, 8});
    // Brought forward to March 2024: 500,00 of 2022, 899,50 of 2023 (1.200,00 - 300,50, the row
    // without a line left out) and 100,00 of February, together 1.499,50. The stored 999 and 300
    // must not show up in it.
    balance(s, 7, 2022, 500, 0);
    balance(s, 7, 2023, 999, -1);
    balance(s, 7, 2024, 300, 0);
    cardRow(s, 9, {"01/03/2023", "1.000,00"});
    cardRow(s, 9, {"02/03/2023", "0", "250,50"});
    balance(s, 9, 2022, 10, -1);
}

// An account registration: header, one line on the account and its reason.
struct AccountLine
{
    qint64 number = 0;
    QString day{};
    QString month{};
    int year = kYear;
    // "D" puts amount in dare, "A" in avere; the other column gets "0".
    QString side = QStringLiteral("D");
    QString amount = QStringLiteral("10,00");
    QString note{};
    QString reason = QStringLiteral("VE");
    qint64 protocol = 0;
    QString group = QStringLiteral("05");
    QString account = QStringLiteral("1234");
    QString docDay{}, docMonth{}, docYear{};
};

// Needed before account cards are read: a line whose reason has no row here is left out. The types
// and movements mix upper and lower case.
inline void accountChart()
{
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('05', 'ricavi', ''), ('CLI', 'clienti', 'c'), ('FOR', 'fornitori', 'F')");
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) VALUES "
                  "('VE', 'vendita merci', 'VE'), ('GE', 'giroconto', 'ge')");
}

inline void accountLine(const AccountLine &l)
{
    // The header is written once per number and year; a further line of the same registration
    // keeps the first one's day, reason and protocol. Number 1 in 2022 and in 2023 makes two
    // headers.
    if (TestEnv::query("SELECT COUNT(*) FROM tb_prima_nota_main WHERE I_NumRegistrazione = ? AND N_RegAnno = ?",
                       {l.number, l.year})
            .number(0, 0)
        == 0)
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                      "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                      "A_RegDocAnno) VALUES (?, ?, ?, ?, ?, ?, '77', ?, ?, ?)",
                      {l.number, l.year, l.day, l.month, l.reason, l.protocol, l.docDay, l.docMonth, l.docYear});
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
                  "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {l.number, l.year, l.group, l.account, l.note, l.side == u"D" ? l.amount : QStringLiteral("0"),
                   l.side == u"A" ? l.amount : QStringLiteral("0"), l.side});
}

} // namespace cardfixture
