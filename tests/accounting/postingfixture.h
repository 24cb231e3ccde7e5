/*
 * Seeds the posting tests' database and reads back what posting left in it. chart() and masters()
 * insert the fixed rows and all() runs both; a Document holds one header's values, and both kinds
 * of document reach their tables through addDocument(), which builds a single INSERT. rowsOf() and
 * snapshot() turn table contents into strings, so a test can compare the state before and after an
 * action. failInserts() plants a trigger for the failure paths. The state is kept in the database,
 * and the seeding uses plain INSERTs without clearing anything first, so the tables should be
 * empty when it runs.
 */
#pragma once
// The data of the posting tests: year 2025, the default "VE" reason VEN and
// "NC" reason NCC (customers group 01, VAT line 12 / 1201), customer 42
// "Alfa Spa" on counter-account 0501 of group 05, payment term RB (RIBA,
// "FM", "30;60;"), VAT code 22; invoices and credit notes added by number.
#include "core/variant.h"
#include "testharness.h"

#include <QString>
#include <QStringList>

namespace PostingFixture {

constexpr int kYear = 2025;

// The credit note's movement is stored in lower case ('nc') while the sale's is 'VE', so a
// byte-for-byte comparison with "NC" does not find it. The revenue and customer lines of each
// reason have an empty account; the VAT line names its own.
inline void chart()
{
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('01', 'Clienti', 'C'), ('05', 'Ricavi', ''), ('12', 'Erario', '')");
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                  "('0501', 'Vendite', '05', ''), ('1201', 'Iva vendite', '12', 'I')");
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                  "B_CauPredefinita) VALUES ('VEN', 'Fattura di vendita', 'VE', -1), "
                  "('NCC', 'Nota di credito', 'nc', -1)");
    // The VAT line before the customers line: the order does not matter.
    for (const char *code : {"VEN", "NCC"})
        TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, "
                      "A_ScritturaSegno) VALUES (?, '12', '1201', 'A'), (?, '05', '', 'A'), (?, '01', '', 'D')",
                      {QString::fromLatin1(code), QString::fromLatin1(code), QString::fromLatin1(code)});
}

inline void masters()
{
    // Account 0501 belongs to group 05, the group whose reason line in chart() names no account.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CodConto, A_CliTipo) "
                  "VALUES (42, 'Alfa Spa', '0501', 'CLI')");
    // The due days end with a separator: splitting '30;60;' on ';' gives "30", "60" and an empty
    // piece, against a count of 2.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RB', 'Riba 30 60', 'RIBA', 'FM', 2, '30;60;', 0, '')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'Iva 22%', '22', 0)");
}

inline void all()
{
    // chart() goes first because the customer added by masters() refers to account 0501.
    chart();
    masters();
}

// One slot of a document's VAT: taxable, rate, description, VAT.
struct Slot
{
    QString taxable, rate, description, vat;
};

// The defaults agree with each other: 1.000,00 + 50,00 = 1.050,00 taxable, 22% of 1.000,00 =
// 220,00 VAT, 1.270,00 in all. Nothing recomputes them, so a test that changes one amount must
// change the others itself.
struct Document
{
    qint64 number = 15;
    // Day and month are text with a leading zero, whereas the year is a number.
    QString day = QStringLiteral("03");
    QString month = QStringLiteral("02");
    int year = kYear;
    qint64 customer = 42;
    QString customerName = QStringLiteral("Alfa Spa");
    QString payment = QStringLiteral("RB");
    QString vatCode = QStringLiteral("22");
    QString total = QStringLiteral("1.270,00");
    QString taxableTotal = QStringLiteral("1.050,00");
    QString vatTotal = QStringLiteral("220,00");
    Slot vatSlots[3] = {{QStringLiteral("1.000,00"), QStringLiteral("22"), QStringLiteral("Iva 22%"), QStringLiteral("220,00")},
                     {QStringLiteral("50,00"), QStringLiteral("0"), QStringLiteral("Esente"), QStringLiteral("0,00")},
                     {}};
    int posted = 0;
};

// The worked example's invoice 15 of 03/02/2025.
inline Document invoice15() { return Document{}; }

// Credit note 4 of 10/03/2025: 100,00 + 22,00.
inline Document creditNote4()
{
    // Starts from the invoice's defaults, so year, customer, payment term and VAT code stay the
    // same.
    Document d;
    d.number = 4;
    d.day = QStringLiteral("10");
    d.month = QStringLiteral("03");
    d.total = QStringLiteral("122,00");
    d.taxableTotal = QStringLiteral("100,00");
    d.vatTotal = QStringLiteral("22,00");
    d.vatSlots[0] = {QStringLiteral("100,00"), QStringLiteral("22"), QStringLiteral("Iva 22%"), QStringLiteral("22,00")};
    // The default second slot must be emptied, or its 50,00 would no longer fit the taxable total
    // of 100,00.
    d.vatSlots[1] = {};
    return d;
}

// The document into its table: the header's columns named by their
// prefix ("A_Fatt"), the VAT descriptions by theirs ("A_NorCr" for credit
// notes).
inline void addDocument(const Document &d, const QString &strTable, const QString &strNumber,
                        const QString &strYear, const QString &strPrefix, const QString &strDescPrefix,
                        const QString &strFlag, const QString &strExtraColumn, const QVariant &vntExtra)
{
    // cols and v run in parallel: whatever is appended to one needs its partner at the same
    // position in the other, because the values are bound by position.
    QStringList cols{strNumber, strPrefix + "Giorno", strPrefix + "Mese", strYear, "I_CodCliente",
                     strPrefix + "Cliente", "A_CodPagamento", "A_CodIva"};
    QList<QVariant> v{d.number, d.day, d.month, d.year, d.customer, d.customerName, d.payment, d.vatCode};
    // Slots count from 0 and columns from 1: with prefix "A_Fatt", slot 0 fills A_FattImponibile1,
    // A_FattAlIva1, A_FattDescAlIva1 and A_FattIva1.
    for (int k = 0; k < 3; ++k) {
        cols << strPrefix + "Imponibile" + QString::number(k + 1) << strPrefix + "AlIva" + QString::number(k + 1)
             << strDescPrefix + "DescAlIva" + QString::number(k + 1) << strPrefix + "Iva" + QString::number(k + 1);
        v << d.vatSlots[k].taxable << d.vatSlots[k].rate << d.vatSlots[k].description << d.vatSlots[k].vat;
    }
    cols << strPrefix + "ImponibileTot" << strPrefix + "IvaTot" << strPrefix + "Totale" << strFlag;
    v << d.taxableTotal << d.vatTotal << d.total << d.posted;
    // An empty column name means there is no extra column; vntExtra is then ignored.
    if (!strExtraColumn.isEmpty()) {
        cols << strExtraColumn;
        v << vntExtra;
    }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i)
        marks << QStringLiteral("?");
    // Table and column names go into the statement's text, since they cannot be bound; the values
    // are bound to one "?" per column.
    TestEnv::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(strTable, cols.join(", "), marks.join(", ")), v);
}

inline void addInvoice(const Document &d)
{
    addDocument(d, "tb_fatture_main", "I_NumFattura", "N_FattAnno", "A_Fatt", "A_Fatt", "B_FattContabilizzata",
                "A_FattTipo", QStringLiteral("IMM"));
}

inline void addCreditNote(const Document &d)
{
    // The description prefix differs from the header's by one letter (A_NorCr, A_NotCr), which is
    // why addDocument() takes the two separately.
    addDocument(d, "tb_notecredito_main", "I_NumNotaCredito", "N_NotCrAnno", "A_NotCr", "A_NorCr",
                "B_NotCrContabilizzata", QString(), QVariant());
}

// The rows of a statement, each as its cells joined by "|", rows by ",".
inline QString rowsOf(const QString &sql, const QList<QVariant> &params = {})
{
    // Cells are not escaped, and an amount such as "1.270,00" contains the row separator, so the
    // result is for comparing and not for splitting again. No rows give an empty string.
    const DbRows rows = TestEnv::query(sql, params);
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.colCount(); ++c)
            cells << rows.text(c, r);
        out << cells.join(QLatin1Char('|'));
    }
    return out.join(QLatin1Char(','));
}

// Every row of the tables posting writes, with the posted flags.
inline QString snapshot()
{
    // Each table contributes one line even when it is empty, so a difference can be traced to its
    // table by position.
    QStringList out;
    for (const char *t : {"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scheda_contabile",
                          "tb_saldo"})
        out << rowsOf(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
    out << rowsOf(QStringLiteral("SELECT I_NumFattura, B_FattContabilizzata FROM tb_fatture_main"));
    out << rowsOf(QStringLiteral("SELECT I_NumNotaCredito, B_NotCrContabilizzata FROM tb_notecredito_main"));
    return out.join(QLatin1Char('\n'));
}

// Makes the next intTimes inserts of the table fail, each one once.
inline void failInserts(const char *table, int intTimes)
{
    // The single row of test_failures is the counter. It is shared by the triggers of all tables
    // armed this way, so a second call resets the count for the first table too.
    TestEnv::exec("CREATE TABLE IF NOT EXISTS test_failures (n INTEGER)");
    TestEnv::exec("DELETE FROM test_failures");
    TestEnv::exec("INSERT INTO test_failures (n) VALUES (?)", {intTimes});
    // RAISE(FAIL) keeps the changes the statement has already made, so the decrement survives the
    // refused insert; ABORT would undo it and the count would never fall. With intTimes 2, two
    // inserts fail, n reaches 0 and the third goes through.
    TestEnv::exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS fail_%1 BEFORE INSERT ON %1 WHEN (SELECT n FROM test_failures) > 0 "
                                 "BEGIN UPDATE test_failures SET n = n - 1; SELECT RAISE(FAIL, 'forced'); END")
                      .arg(QLatin1String(table)));
}

} // namespace PostingFixture
