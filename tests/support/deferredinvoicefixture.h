/*
 * Seeds the data file through TestEnv with master records and delivery notes, and reads back which
 * invoice a note is tied to. insertNotes writes each note as a header through insertNote and its
 * lines through insertNoteRow, the two joined only by number and year; insertMasters supplies the
 * customer, article and price list codes those notes refer to. noteLink reads the two link columns
 * insertNote filled, so a test can compare them before and after an action. Nothing here deletes
 * or replaces records, so the seeding expects tables that don't hold them yet.
 */
#pragma once
// The data a deferred invoice gathers, written straight into the data file:
// customer 42 (price list L1, payment RD, bank 4, VAT 22) and its delivery
// notes of the working year 2025:
//   3 of 05/03: A01 at its own 10,00 less 33,33 % x 3; B01 x 2 priced by L1
//     (10,00 less 1,00, net 8,10); a comment;
//   7 of 20/03: B01 x 1;   9 of 02/04: B01 x 4;   8 of 31/02 (no date): B01;
//   6 not to be invoiced (-1);   4 held by invoice 2;
// and a note 3 of 2024 and a note 5 of another customer (43).
#include "testharness.h"

#include "core/variant.h"

namespace deferredfixture {

constexpr int kYear = 2025;
// The customer's INSERT in insertMasters spells 42 out, so a change here has to be made there too.
constexpr int kCustomer = 42;

// Day and month are stored as separate texts and not checked, which is what lets 31/02 in. The
// default link 0, 0 marks a note not yet invoiced.
inline void insertNote(int intNumber, const char *day, const char *month, int intYear, int intCustomer,
                       int intInvoice = 0, int intInvoiceYear = 0)
{
    TestEnv::exec("INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, I_CodCliente, "
                  "A_BollaCausale, N_BollaNumFattura, N_BollaFatturaAnno) VALUES (?, ?, ?, ?, ?, 'Vendita', ?, ?)",
                  {intNumber, day, month, intYear, intCustomer, intInvoice, intInvoiceYear});
}

// An empty price or discount is stored as NULL, while an empty quantity stays an empty text. A
// COMM row gets no unit of measure.
inline void insertNoteRow(int intNumber, int intYear, const char *kind, const char *code, const char *desc,
                          const char *qty, const char *price = "", const char *discount = "")
{
    TestEnv::exec("INSERT INTO tb_bolle_descrizione (I_NumBolla, N_BollaAnno, A_CodArticolo, A_DescBollaArticolo, "
                  "A_DescBollaUnitaMisura, A_DescBollaQuantita, A_DescBollaTipoArticolo, A_DescBollaPrezzo, "
                  "A_DescBollaSconto) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {intNumber, intYear, code, desc, QString::fromLatin1(kind) == "COMM" ? "" : "Pz", qty, kind,
                   QString::fromLatin1(price).isEmpty() ? QVariant() : QVariant(price),
                   QString::fromLatin1(discount).isEmpty() ? QVariant() : QVariant(discount)});
}

inline void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB) "
                  "VALUES (4, 'banca uno', 'centro', '01234', '05678')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0)");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'Bullone', 'PZ')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('B01', 'Dado', 'PZ')");
    // L1 lists B01 alone, so an A01 row has to carry its own price.
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'B01', '10,00', '1,00', '8,10')");
    // The main, delivery and mailing towns differ (roma, milano, torino), so an address taken from
    // the wrong columns shows.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliPartitaIva, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, "
                  "A_CliIndirizzoDest, A_CliComuneDest, A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, A_CliTipo) "
                  "VALUES (42, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '01234567890', 'RD', 4, 'L1', '22', "
                  "'via dest 2', 'milano', 'via invio 3', 'torino', 'CLI')");
}

inline void insertNotes()
{
    insertNote(3, "05", "03", kYear, kCustomer);
    // The discount leaves 6,667 a piece: rounding the unit price first gives 6,67 x 3 = 20,01,
    // rounding only the total gives 20,00.
    insertNoteRow(3, kYear, "SART", "A01", "Bullone", "3,00", "10,00", "33,33");
    insertNoteRow(3, kYear, "SART", "B01", "Dado", "2,00");
    insertNoteRow(3, kYear, "COMM", "", "Consegna al piano", "");
    insertNote(7, "20", "03", kYear, kCustomer);
    insertNoteRow(7, kYear, "SART", "B01", "Dado", "1,00");
    insertNote(9, "02", "04", kYear, kCustomer);
    insertNoteRow(9, kYear, "SART", "B01", "Dado", "4,00");
    insertNote(8, "31", "02", kYear, kCustomer);
    insertNoteRow(8, kYear, "SART", "B01", "Dado", "1,00");
    insertNote(6, "01", "03", kYear, kCustomer, -1, -1);
    insertNoteRow(6, kYear, "SART", "B01", "Dado", "1,00");
    insertNote(4, "02", "03", kYear, kCustomer, 2, kYear);
    insertNoteRow(4, kYear, "SART", "B01", "Dado", "1,00");
    // Same number, day and month as the first note, so only the year tells the two apart.
    insertNote(3, "05", "03", kYear - 1, kCustomer);
    insertNoteRow(3, kYear - 1, "SART", "B01", "Dado vecchio", "5,00");
    insertNote(5, "01", "03", kYear, 43);
    insertNoteRow(5, kYear, "SART", "B01", "Dado altrui", "1,00");
}

// The link of note intNumber of the working year: "invoice|year".
inline QString noteLink(int intNumber, int intYear = kYear)
{
    const DbRows r = TestEnv::query("SELECT N_BollaNumFattura, N_BollaFatturaAnno FROM tb_bolle_main "
                                    "WHERE I_NumBolla = ? AND N_BollaAnno = ?",
                                    {intNumber, intYear});
    return r.rowCount() ? r.text(0, 0) + QLatin1Char('|') + r.text(1, 0) : QStringLiteral("-");
}

} // namespace deferredfixture
