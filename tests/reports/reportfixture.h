#pragma once
// The worked examples of the VAT settlement, the agents' commissions and the
// turnover list, written straight into the data file of the test.
#include "testharness.h"

#include <QStringList>

namespace reportfixture {

// One journal registration: year, month text, movement, protocol and the
// six texts VAT 1-3, non-deductible % 1-3.
inline void addRegistration(int year, const QString &month, const QString &movement, int protocol,
                            const QStringList &texts)
{
    TestEnv::exec("INSERT INTO tb_prima_nota_main (N_RegAnno, A_RegMese, A_RegCausaleContMovimento, "
                  "N_RegNumProtocollo, A_RegIva1, A_RegIva2, A_RegIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
                  "A_RegAlIvaInd3) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {year, month, movement, protocol, texts.value(0), texts.value(1), texts.value(2), texts.value(3),
                   texts.value(4), texts.value(5)});
}

// The first quarter of 2024: sales 2.175,00, purchases 611,74, net
// 1.563,26; plus registrations that never count (April, "GE", 2023).
inline void settlementExample()
{
    addRegistration(2024, "1", "VE", 1, {"2.200,00", "40,00", "", "", "", ""});
    addRegistration(2024, "03", "ve", 2, {"110,00", "50,00", "", "", "10,00", ""});
    addRegistration(2024, "02", "NC", 3, {"220,00", "", "", "", "", ""});
    addRegistration(2024, "2", "AC", 4, {"1.100,00", "0,15", "", "40,00", "50,00", ""});
    addRegistration(2024, "3", "NF", 5, {"55,00", "", "", "", "", ""});
    addRegistration(2024, "01", "AC", 6, {"300,00", "10,00", "abc", "100,00", "33,335", ""});
    addRegistration(2024, "04", "AC", 7, {"999,00", "", "", "", "", ""});
    addRegistration(2024, "02", "GE", 8, {"500,00", "", "", "", "", ""});
    addRegistration(2023, "1", "VE", 9, {"777,00", "", "", "", "", ""});
}

inline qint64 addAgent(const QString &code, const QString &name)
{
    TestEnv::exec("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES (?, ?)", {code, name});
    return TestEnv::maxOf("tb_agenti", "I_CodAgente");
}

// A party of a type ("CLI", "FOR", "CLIFOR") with its agent and percentage.
inline qint64 addParty(const QString &name, const QString &type, const QString &agent = {},
                       const QString &percent = {})
{
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo, A_CodAgente, A_CliProvvigione, "
                  "A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia) "
                  "VALUES (?, ?, ?, ?, 'Via Roma 1', '20100', 'Milano', 'MI')",
                  {name, type, agent, percent});
    return TestEnv::maxOf("tb_clienti", "I_CodCliente");
}

// An invoice: number, year, day, month, customer, taxable, VAT and total.
inline void addInvoice(int number, int year, const QString &day, const QString &month, qint64 customer,
                       const QString &taxable, const QString &vat = {}, const QString &total = {})
{
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, I_CodCliente, "
                  "A_FattImponibileTot, A_FattIvaTot, A_FattTotale, B_FattRitAcc, A_FattNettoDaPagare) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, -1, '1,00')",
                  {number, year, day, month, customer, taxable, vat, total});
}

// A purchase document: taxable, VAT, total, net to pay.
inline void addPurchase(qint64 supplier, int year, const QString &kind, const QStringList &amounts,
                        bool withholding)
{
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_CodFornitore, N_DocAnnoReg, A_DocAnno, A_DocTipo, "
                  "A_DocImponibileTot, A_DocIvaTot, A_DocTotale, A_DocNettoDaPagare, B_DocRitAcc) "
                  "VALUES (?, ?, '2024', ?, ?, ?, ?, ?, ?)",
                  {supplier, year, kind, amounts.value(0), amounts.value(1), amounts.value(2), amounts.value(3),
                   withholding ? -1 : 0});
}

// Agent "A1" (Rossi, whose I_CodAgente comes back) follows Alfa (5,00),
// Beta (no percentage) and Gamma ("a1", 10,00); Delta follows "A2"
// (Verdi). From March to June 2024 Rossi has invoices 3, 5, 6, 7, whose
// commissions total 71,86.
inline qint64 commissionExample()
{
    const qint64 a1 = addAgent("A1", "Rossi");
    addAgent("A2", "Verdi");
    const qint64 alfa = addParty("Alfa", "CLI", "A1", "5,00");
    const qint64 beta = addParty("Beta", "CLI", "A1", "");
    const qint64 gamma = addParty("Gamma", "CLI", "a1", "10,00");
    const qint64 delta = addParty("Delta", "CLI", "A2", "5,00");
    addInvoice(7, 2024, "15", "06", gamma, "99,99");
    addInvoice(3, 2024, "05", "03", alfa, "1.234,56");
    addInvoice(4, 2024, "06", "03", delta, "800,00");
    addInvoice(5, 2024, "07", "3", beta, "500,00");
    addInvoice(6, 2024, "10", "4", alfa, "2,50");
    addInvoice(2, 2024, "28", "02", alfa, "100,00");
    addInvoice(3, 2023, "05", "04", alfa, "100,00");
    addInvoice(8, 2024, "01", "07", alfa, "100,00");
    TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno, A_NotCrMese, I_CodCliente) "
                  "VALUES (1, 2024, '04', ?)",
                  {alfa});
    return a1;
}

// Customers Alfa (1.500,00 / 330,00 / 1.830,00 in 2024) and Zeta (none);
// supplier "CLIFOR" Beta (1.100,00 / 242,00 / 1.142,00) and "FOR" Gamma
// (none). Beta also has an invoice (10,00 / 2,20 / 12,20).
struct TurnoverCodes
{
    qint64 alfa, zeta, beta, gamma;
};
inline TurnoverCodes turnoverExample()
{
    TurnoverCodes c;
    c.zeta = addParty("Zeta", "cli");
    c.alfa = addParty("Alfa", "CLI");
    c.beta = addParty("Beta", "CLIFOR");
    c.gamma = addParty("Gamma", "FOR");
    addInvoice(1, 2024, "1", "1", c.alfa, "1.000,00", "220,00", "1.220,00");
    addInvoice(2, 2024, "1", "1", c.alfa, "500,00", "110,00", "610,00");
    addInvoice(1, 2023, "1", "1", c.alfa, "9,00", "9,00", "9,00");
    addInvoice(3, 2024, "1", "1", c.beta, "10,00", "2,20", "12,20");
    addPurchase(c.beta, 2024, "FATT", {"1.000,00", "220,00", "1.220,00", "1.020,00"}, true);
    addPurchase(c.beta, 2024, "NOTA", {"100,00", "22,00", "122,00", "0,00"}, false);
    addPurchase(c.beta, 2025, "FATT", {"5,00", "1,10", "6,10", "6,10"}, false);
    addPurchase(c.zeta, 2024, "FATT", {"5,00", "1,10", "6,10", "6,10"}, false);
    return c;
}

}  // namespace reportfixture
