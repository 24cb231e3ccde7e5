#pragma once
// The journal rows the tests of the journal register stand on: groups and
// reasons of every movement, registrations with their lines and card rows,
// and the documents, instalments and balances a delete may touch.
#include "core/variant.h"
#include "testharness.h"

#include <QString>
#include <QStringList>

namespace journalfixture {

constexpr int kYear = 2025;

inline qint64 count(const QString &sql, const QList<QVariant> &params = {})
{
    return TestEnv::query(sql, params).number(0, 0);
}

// Groups of customers, suppliers and revenue; a reason of each movement
// whose code is the movement, and "X" that reads the opposite of what a
// registration stored ("GE" for a "VE" one).
inline void chart()
{
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('CLI', 'clienti', 'c'), ('FOR', 'fornitori', 'F'), ('RIC', 'ricavi', '')");
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) VALUES "
                  "('VE', 'Vendita', 'VE'), ('AC', 'Acquisto', 'AC'), ('NC', 'Nota cliente', 'NC'), "
                  "('NF', 'Nota fornitore', 'NF'), ('GE', 'Giroconto', 'GE')");
}

// A registration with its lines ("CLI:42", "FOR:5", "RIC:R01") and, for each
// customer and supplier line, its card row. Returns the identity.
inline qint64 addRegistration(qint64 number, int year, const QString &movement, qint64 protocol, const QStringList &lines,
                       const QString &reason = QString(), const QString &month = QStringLiteral("3"),
                       const QString &total = QStringLiteral("122,00"))
{
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                  "A_CodCausaleCont, N_RegNumProtocollo, A_RegTotRegistrazione, A_RegCausaleContMovimento) "
                  "VALUES (?, ?, '5', ?, ?, ?, ?, ?)",
                  {number, year, month, reason.isEmpty() ? movement.toUpper() : reason, protocol, total, movement});
    const qint64 id = count("SELECT MAX(I_CodRegistrazione) FROM tb_prima_nota_main");
    for (const QString &l : lines) {
        const QString group = l.section(':', 0, 0);
        const QString account = l.section(':', 1, 1);
        TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                      "VALUES (?, ?, ?, ?)",
                      {number, year, group, account});
        const qint64 lineId = count("SELECT MAX(I_CodDesRegistrazione) FROM tb_prima_nota_descrizione");
        if (group == u"CLI")
            TestEnv::exec("INSERT INTO tb_scheda_contabile (I_CodCliente, N_ScAnnoRegistrazione, I_CodDesRegistrazione) "
                          "VALUES (?, ?, ?)",
                          {account, year, lineId});
        else if (group == u"FOR")
            TestEnv::exec("INSERT INTO tb_scheda_contabile_acquisti (I_CodFornitore, N_ScAnnoRegistrazione, "
                          "I_CodDesRegistrazione) VALUES (?, ?, ?)",
                          {account, year, lineId});
    }
    return id;
}

// Invoice 15 and purchase protocol 15 of the year, posted, with two
// instalments each, and one instalment of each in the year before; the
// balances of customer 42 and supplier 5 in three years, none stale.
inline void documents()
{
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, B_FattContabilizzata) VALUES (15, ?, -1)",
                  {kYear});
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocTipo) VALUES (15, ?, 'FATT')",
                  {kYear});
    for (int year : {kYear, kYear, kYear - 1}) {
        TestEnv::exec("INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno) VALUES (15, ?)", {year});
        TestEnv::exec("INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno) VALUES (15, ?)", {year});
    }
    for (int year : {kYear - 1, kYear, kYear + 1}) {
        TestEnv::exec("INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, B_SaldoUpdate) VALUES (?, 42, 0)", {year});
        TestEnv::exec("INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, B_SaldoUpdate) VALUES (?, 43, 0)", {year});
        TestEnv::exec("INSERT INTO tb_saldo_acquisti (N_SaldoAnno, I_CodFornitore, B_SaldoUpdate) VALUES (?, 5, 0)",
                      {year});
    }
}


// Every row of the tables a delete touches.
inline QString snapshot()
{
    QStringList out;
    for (const char *t : {"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scadenze_acquisti",
                          "tb_scheda_contabile", "tb_scheda_contabile_acquisti", "tb_saldo", "tb_saldo_acquisti",
                          "tb_fatture_main", "tb_documenti_acquisto"})
        out << mstrRowsOf(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
    return out.join('\n');
}

} // namespace journalfixture
