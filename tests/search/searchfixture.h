#pragma once
// A small data file for the pickers: a few rows in every master table that a
// picker reads, with the cases that matter (names in lower case or starting
// with a blank, equal descriptions, NULL cells, kinds of party, towns with
// two postcodes or none, a group without its master).
#include "testharness.h"

inline void mFillSearchFixture()
{
    const auto x = [](const char *sql, const QList<QVariant> &params = {}) {
        TestEnv::exec(QString::fromUtf8(sql), params);
    };
    const QVariant null = QVariant::fromValue(nullptr);

    // Parties: sorted by name they are ACME Italia, Beta, Società Acme, Zeta.
    const char *party = "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                        "A_CliComune, A_CliProvincia, A_CliTipo) VALUES (?, ?, ?, ?, ?, ?, ?)";
    x(party, {1, "ACME Italia", "Via Po 1", "10100", "Torino", "TO", "CLI"});
    x(party, {2, "Società Acme Srl", "  Via Roma 5  ", "20121", "Milano", "MI", "CLI"});
    x(party, {3, "beta spa", null, "00100", "Roma", "RM", "CLI"});
    x(party, {4, "Fornitore Acme", "Via Verdi 2", "40100", "Bologna", "BO", "FOR"});
    x(party, {5, "zeta srl", "Via Dante 9", "50100", "Firenze", "FI", "clifor"});

    x("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
      "A_DestComune, A_DestProvincia) VALUES ('D2', 'magazzino sud', 'Via Sud 2', '70100', 'Bari', 'BA'), "
      "('D1', 'Magazzino nord', 'Via Nord 1', '20100', 'Milano', 'MI')");

    x("INSERT INTO tb_agenti (A_CodAgente, A_AgeNome, A_AgeComune, A_AgeProvincia) VALUES "
      "('AG2', 'mario rossi', 'Roma', 'RM'), ('AG1', 'Mario Rossi', 'Milano', 'MI'), "
      "('AG3', ' bianchi', 'Pisa', 'PI')");
    x("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale, A_VetComune, A_VetProvincia) VALUES "
      "('vet1', 'corriere veloce', 'Milano', 'MI'), ('VET2', 'Trasporti Blu', 'Torino', 'TO')");
    x("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, A_BanABI, A_BanCAB, "
      "A_BanContoCorrente, A_BanCIN, B_BanPropria) VALUES "
      "(7, 'banca centrale', 'agenzia 3', 'milano', '01234', '05678', '000111', 'X', -1), "
      "(9, 'Banca Agricola', '', 'Lodi', '02222', '03333', '000222', 'Y', 0)");
    x("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione, A_LisDataCrezione) VALUES "
      "('lis1', 'listino base', '05/03/2024'), ('LIS2', 'Listino Ingrosso', '')");

    // Chart of accounts: the reference classes, two masters, three groups
    // (one of them without its master), accounts under two groups.
    x("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES "
      "('m01', 'crediti', 'AT'), ('02', 'Debiti', 'PA')");
    x("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
      "('g10', 'clienti italia', 'm01', 'C'), ('G05', 'Clienti esteri', 'm01', 'C'), "
      "('G20', 'Fornitori', '02', 'F'), ('G99', 'Orfano', 'M77', '')");
    x("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo) VALUES "
      "('C1', 'cassa', 'G20'), ('C2', 'Banca c/c', 'g10'), ('C3', 'Senza gruppo', 'G00')");

    x("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) VALUES "
      "('A2', 'vite 4mm', 'PZ'), ('A1', 'Bullone 8mm', 'KG')");
    const char *quote = "INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, "
                        "A_PreCliente, A_PreOggetto) VALUES (?, ?, ?, ?, ?, ?)";
    x(quote, {2, "05", "03", 2025, "ditta verdi", "Fornitura viti"});
    x(quote, {1, "10", "01", 2025, "Ditta Bianchi", "Impianto"});
    x(quote, {1, "01", "12", 2023, "Ditta Gialli", "Vecchio"});
    x("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) VALUES "
      "('FV', 'fattura di vendita', 've'), ('XX', 'Altro', 'ZZ'), ('GC', 'Giroconto', 'GE')");
    x("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES "
      "('RB60', 'riba 60 gg'), ('RB30', 'riba 60 gg')");
    x("INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('kg', 'chilogrammi'), "
      "('PZ', 'pezzi'), ('MT', 'metri kg')");
    x("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita'), ('R', 'Reso')");
    x("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('S1', 'corriere'), ('S2', 'Posta')");
    x("INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('B1', ' scatole'), ('B2', 'Pacchi')");
    x("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('P1', 'franco'), ('P2', 'Assegnato')");
    x("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione) VALUES ('4', 'Iva 4%'), ('22', 'Iva 22%'), "
      "('10', 'Aliquota 22 ridotta')");
}

// The towns of the fixture in place of the reference list: Milano with two
// postcodes, Rho with none, Torino with one, a province without towns and
// a town whose province is missing.
inline void mFillTownFixture()
{
    for (const char *t : {"tb_join_comuni_cap", "tb_cap", "tb_comuni", "tb_province"})
        TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    TestEnv::exec("INSERT INTO tb_province (I_CodProvincia, A_ProSigla) VALUES (1, 'MI'), (2, 'TO'), (3, 'XX')");
    TestEnv::exec("INSERT INTO tb_comuni (I_CodComune, A_ComNome, I_CodProvicia) VALUES "
                  "(10, 'Milano', 1), (11, 'Rho ', 1), (12, 'Torino', 2), (13, 'Nessuno', 99)");
    TestEnv::exec("INSERT INTO tb_cap (I_CodCap, A_Cap) VALUES (100, '20122'), (101, '20121'), (102, '10121'), "
                  "(103, '99999')");
    TestEnv::exec("INSERT INTO tb_join_comuni_cap (I_CodComune, I_CodCap) VALUES (10, 100), (10, 101), "
                  "(12, 102), (13, 103)");
}
