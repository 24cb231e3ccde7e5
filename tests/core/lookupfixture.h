#pragma once
// The masters of the lookup tests: an agent, two VAT codes, a payment term,
// articles whose codes hold an apostrophe and the wildcards % and _, a bank,
// a ledger with its groups (one group without its ledger) and accounts.
#include "testharness.h"

inline void mFillLookupFixture()
{
    TestEnv::exec("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('AG1', 'Rossi')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES ('22', 'Iva 22%', '22,00', 0, '0'), ('FC', 'Fuori campo', '0', -1, '40')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RB30', 'Riba 30 gg', 'RIBA', 'FM', '30;', 1, '10')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES (?, 'Vite', 'PZ'), ('A%_', 'Jolly', 'KG')", {QString::fromUtf8("VITE'8")});
    TestEnv::exec("INSERT INTO tb_banche (A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, A_BanSiglaPaese) "
                  "VALUES ('Banca Uno', 'Centro', '01234', '05678', 'IT')");
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione) VALUES ('01', 'Attivo')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_CodMastro, A_GruppoDescrizione, A_GruppoTipo) "
                  "VALUES ('0101', '01', 'Clienti', 'C'), ('0102', '01', 'Cassa', 'G'), "
                  "('0103', '99', 'Orfano', 'G')");
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_CodGruppo, A_ContoDescrizione, A_ContoTipo) "
                  "VALUES ('010201', '0102', 'Cassa contanti', 'P'), ('010301', '0103', 'Senza mastro', 'P')");
}

// Customer 1 and two accounting reasons: "VEN" with a line on customer 1, one
// on a customer that does not exist, one on an account, one without account
// and one whose group is missing; "VUOTA" without lines.
inline void mFillReasonFixture()
{
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES ('Cliente', 'CLI')");
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                  "B_CauPredefinita) VALUES ('VEN', 'Vendita', 'VE', -1), ('VUOTA', 'Vuota', 'GE', 0)");
    TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, "
                  "A_ScritturaSegno) VALUES ('VEN', '0101', '1', 'D'), ('VEN', '0101', '5', 'D'), "
                  "('VEN', '0102', '010201', 'A'), ('VEN', '0102', '', 'A'), ('VEN', 'XX', '1', 'A')");
}
