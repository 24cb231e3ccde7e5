#pragma once
// What the tests of the journal wizard share: the caller's list (a grid of
// eleven columns and its count panel, "empty" at first) and the keys and
// reads that drive the wizard.
#include "windowdriver.h"

#include "core/session.h"
#include "ui/documentwizard.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"

#include <QComboBox>
#include <QLabel>

struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        grid.setCols(11);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

inline DocumentWizard *wizard(QWidget *w) { return static_cast<DocumentWizard *>(w); }

// A code typed and confirmed with F9.
inline void confirm(QWidget *w, const char *box, const QString &strCode)
{
    mType(w, box, strCode);
    mKey(Qt::Key_F9);
}

// The account lines as "group|account|description|Dare|Avere|item movement|item".
inline QStringList accountLines(QWidget *w)
{
    const FlexGrid *g = mChild<FlexGrid>(w, "flexMainScritture");
    QStringList out;
    if (mblnGridIsEmpty(g))
        return out;
    for (int r = 1; r < g->rows(); ++r)
        out << QStringList({g->textMatrix(r, 7), g->textMatrix(r, 8), g->textMatrix(r, 9), g->textMatrix(r, 11),
                            g->textMatrix(r, 12), g->textMatrix(r, 6), g->textMatrix(r, 13)})
                   .join('|');
    return out;
}

// A line typed in the account editor and added with INS.
inline void addLine(QWidget *w, const QString &strGroup, const QString &strAccount, int intSign,
                    const QString &strAmount)
{
    confirm(w, "txtCodGruppo", strGroup);
    confirm(w, "txtCodConto", strAccount);
    mChild<QComboBox>(w, "cmbSegno")->setCurrentIndex(intSign);
    mType(w, "txtImportoInt", strAmount);
    mKey(Qt::Key_Insert);
}

// The messages shown since the last call, as "id:text", then forgotten.
inline QStringList takeMessages(TestEnv &env)
{
    QStringList out;
    for (const ShownMessage &m : env.messages().shown())
        out << QString::number(m.id) + ":" + m.text;
    env.messages().clear();
    return out;
}

inline void useWorkingYear(int intYear)
{
    SessionValues s = currentSession();
    s.intFiscalYear = intYear;
    setCurrentSession(s);
}

// The chart the journal tests stand on: groups of customers ("C"),
// suppliers ("F"), revenue, costs, VAT and bank, with their accounts R01,
// R02, C01, I01, I02 (VAT), B01; the VAT code 22.
inline void insertJournalChart()
{
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M1', 'mastro', 'A')");
    const char *groups[][3] = {{"CLI", "clienti", "C"}, {"FOR", "fornitori", "F"}, {"RIC", "ricavi", ""},
                               {"COS", "costi", ""},    {"IVA", "erario iva", ""}, {"BAN", "banche", ""}};
    for (const auto &g : groups)
        TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                      "VALUES (?, ?, 'M1', ?)",
                      {g[0], g[1], g[2]});
    const char *accounts[][4] = {{"R01", "ricavi vendite", "RIC", "N"}, {"R02", "ricavi servizi", "RIC", "N"},
                                 {"C01", "merci c/acquisti", "COS", "N"}, {"I01", "iva vendite", "IVA", "I"},
                                 {"I02", "iva acquisti", "IVA", "I"},     {"B01", "banca uno", "BAN", "B"}};
    for (const auto &a : accounts)
        TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                      "VALUES (?, ?, ?, ?)",
                      {a[0], a[1], a[2], a[3]});
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0)");
}

// An accounting reason with its model lines, each "group account sign"
// ("CLI - D": no account).
inline void insertReason(const char *code, const char *description, const char *movement,
                         std::initializer_list<const char *> lines)
{
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                  "B_CauPredefinita) VALUES (?, ?, ?, 0)",
                  {code, description, movement});
    for (const char *l : lines) {
        const QStringList p = QString::fromLatin1(l).split(' ');
        TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, "
                      "A_ScritturaSegno) VALUES (?, ?, ?, ?)",
                      {code, p.value(0), p.value(1) == u"-" ? QString() : p.value(1), p.value(2)});
    }
}

// The reasons 1 VE (customer D, revenue R01 A, VAT I01 A), 2 AC (supplier A,
// cost C01 D, VAT I02 D) and 3 GE (bank B01 D, customer A, revenue R01 A);
// the payment term RD; customer 1 with payment term, VAT code 22 and
// counter-account R02; supplier 5 with payment term and VAT code.
inline void insertJournalReasonsAndParties()
{
    insertReason("1", "Fattura di vendita", "VE", {"CLI - D", "RIC R01 A", "IVA I01 A"});
    insertReason("2", "Fattura di acquisto", "AC", {"FOR - A", "COS C01 D", "IVA I02 D"});
    insertReason("3", "Incasso", "GE", {"BAN B01 D", "CLI - A", "RIC R01 A"});
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CodPagamento, "
                  "A_CodIva, A_CodConto, A_CliTipo) VALUES (1, 'rossi spa', '01234567890', 'RD', '22', 'R02', 'CLI')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CodPagamento, "
                  "A_CodIva, A_CliTipo) VALUES (5, 'verdi snc', '09876543210', 'RD', '22', 'FOR')");
}
