/*
 * Fills accounting data files for benchmarks with INSERT ... SELECT statements, so SQLite itself
 * produces the rows from recursive counters and from rows written earlier.
 * mblnOpenJournalBenchFile creates an empty file, has mblnGenerateJournalYear fill it, then opens
 * the two handles the benchmark works with. That generator goes from chart and parties to
 * registrations, their lines, and lastly the card rows, instalments and balances derived from
 * them, so its steps can't change places freely. mblnGenerateCardVolume is a separate generator
 * built around the card of one customer. Both generators run in one transaction and carry a flag,
 * ok, that stops the remaining steps after a failure.
 */
#include "journalgen.h"

#include "datagen.h"

#include "core/appconfig.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <cstdio>

namespace {

// One statement per entry, because mblnRunBound runs just the first statement of a text. The codes
// written here are repeated as literals in kLineShapes and in the inserts of
// mblnGenerateJournalYear, so a renamed group, account or reason must change there too. The reason
// lines mirror the shapes: VEN has CLI on D, RIC R01 and IVA I01 on A, as the VE shape does.
const char *const kChart[] = {
    "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M1', 'Mastro', 'A')",
    "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
    "('CLI', 'Clienti', 'M1', 'C'), ('FOR', 'Fornitori', 'M1', 'F'), ('RIC', 'Ricavi', 'M1', ''), "
    "('COS', 'Costi', 'M1', ''), ('IVA', 'Erario IVA', 'M1', ''), ('BAN', 'Banche', 'M1', '')",
    "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
    "('R01', 'Ricavi vendite', 'RIC', 'N'), ('C01', 'Merci c/acquisti', 'COS', 'N'), "
    "('I01', 'IVA vendite', 'IVA', 'I'), ('I02', 'IVA acquisti', 'IVA', 'I'), ('B01', 'Banca', 'BAN', 'B')",
    "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
    "VALUES ('22', 'Iva 22%', '22,00', 0)",
    "INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
    "A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) VALUES ('RB30', 'Riba 30 60 90', 'RIBA', 'DF', "
    "'30;60;90;', 0, '')",
    "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
    "VALUES ('GEN', 'Incasso', 'GE', 0), ('VEN', 'Fattura di vendita', 'VE', 0), ('NCC', 'Nota credito cliente', "
    "'NC', 0), ('ACQ', 'Fattura di acquisto', 'AC', 0), ('NCF', 'Nota credito fornitore', 'NF', 0)",
    "INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, A_ScritturaSegno) "
    "VALUES ('GEN', 'CLI', '', 'A'), ('GEN', 'BAN', 'B01', 'D'), ('VEN', 'CLI', '', 'D'), ('VEN', 'RIC', 'R01', "
    "'A'), ('VEN', 'IVA', 'I01', 'A'), ('NCC', 'CLI', '', 'A'), ('NCC', 'RIC', 'R01', 'D'), ('NCC', 'IVA', 'I01', "
    "'D'), ('ACQ', 'FOR', '', 'A'), ('ACQ', 'COS', 'C01', 'D'), ('ACQ', 'IVA', 'I02', 'D'), ('NCF', 'FOR', '', "
    "'D'), ('NCF', 'COS', 'C01', 'A'), ('NCF', 'IVA', 'I02', 'A')",
};

// The lines of each movement: position, group, account ("P" the party),
// sign and amount.
constexpr const char *kLineShapes =
    "WITH shape(mv, k, grp, acc, sign, amount) AS (VALUES ('GE', 0, 'CLI', 'P', 'A', '122,00'), "
    "('GE', 1, 'BAN', 'B01', 'D', '122,00'), ('VE', 0, 'CLI', 'P', 'D', '122,00'), "
    "('VE', 1, 'RIC', 'R01', 'A', '100,00'), ('VE', 2, 'IVA', 'I01', 'A', '22,00'), "
    "('NC', 0, 'CLI', 'P', 'A', '122,00'), ('NC', 1, 'RIC', 'R01', 'D', '100,00'), "
    "('NC', 2, 'IVA', 'I01', 'D', '22,00'), ('AC', 0, 'FOR', 'P', 'A', '122,00'), "
    "('AC', 1, 'COS', 'C01', 'D', '100,00'), ('AC', 2, 'IVA', 'I02', 'D', '22,00'), "
    "('NF', 0, 'FOR', 'P', 'D', '122,00'), ('NF', 1, 'COS', 'C01', 'A', '100,00'), "
    "('NF', 2, 'IVA', 'I02', 'A', '22,00')) ";

} // namespace

// Prepares, binds, runs and finalizes one statement, with values going to ?1, ?2 and so on in list
// order. Only the outcome of prepare and step decides the result. It also serves for BEGIN and
// COMMIT with an empty list. strError is left as it was on success.
bool mblnRunBound(sqlite3 *db, const char *sql, std::initializer_list<QVariant> values, QString &strError)
{
    sqlite3_stmt *st = nullptr;
    // The tail pointer is null, so anything after the first statement in sql would be ignored
    // without an error.
    bool ok = sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK;
    if (ok)
        mBareBindValues(st, values);
    if (ok) {
        int rc;
        // Rows are stepped over and dropped, so the loop ends on SQLITE_DONE or on an error code,
        // and only the former counts as success.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        }
        ok = rc == SQLITE_DONE;
    }
    // The message belongs to the latest call on the handle, so it is read before anything else
    // uses it. The statement text is added because the generators run many statements through here
    // and the message alone would not tell which one failed.
    if (!ok)
        strError = QString::fromUtf8(sqlite3_errmsg(db)) + QStringLiteral("\n") + QString::fromUtf8(sql);
    // This also runs after a failed prepare, where st is null and finalize does nothing.
    sqlite3_finalize(st);
    return ok;
}

// Builds the statement that derives card rows from the journal lines of one group; ?1 is the year
// and the group code becomes part of the text. Customers and suppliers differ in table, party
// column, wording and document number: customers store it as an integer, while suppliers keep text
// such as "F-3". The journal lines must already be written, and their account must hold the party
// code as digits, since it is cast to an integer.
QByteArray mbaCardRowsStatement(bool blnCustomers, const QByteArray &baGroup)
{
    const QByteArray table = blnCustomers ? "tb_scheda_contabile" : "tb_scheda_contabile_acquisti";
    // Line and registration are joined on number and year together, as the same registration
    // numbers can occur in several years. GE rows get protocol 0 whatever the registration holds.
    // The sign picks the column: D copies the debit and writes "0" as credit, any other sign the
    // reverse. The order key is month * 100 + day, so 7 March gives 307 and sorts before 1 April,
    // 401. Rows are inserted in the order of the journal line ids.
    return "INSERT INTO " + table + " (" + (blnCustomers ? "I_CodCliente" : "I_CodFornitore")
           + ", A_ScGiornoRegistrazione, A_ScMeseRegistrazione, N_ScAnnoRegistrazione, N_ScNumProtocollo, "
             "A_ScDataDocumentoReg, "
           + (blnCustomers ? "N_ScNumDocumento" : "A_ScNumDocumento")
           + ", N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, A_ScDare, A_ScAvere, A_ScDareAvere, "
             "N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno, I_CodDesRegistrazione) "
             "SELECT CAST(d.A_CodConto AS INTEGER), m.A_RegGiorno, m.A_RegMese, m.N_RegAnno, "
             "CASE m.A_RegCausaleContMovimento WHEN 'GE' THEN 0 ELSE m.N_RegNumProtocollo END, "
             "m.A_RegGiorno || '/' || m.A_RegMese || '/' || m.N_RegAnno, "
           + (blnCustomers ? "CAST(m.A_RegNumDocumento AS INTEGER)" : "m.A_RegNumDocumento")
           + ", CAST(m.A_RegDocAnno AS INTEGER), CASE m.A_RegDocGiorno WHEN '' THEN '' ELSE m.A_RegDocGiorno || "
             "'/' || m.A_RegDocMese || '/' || m.A_RegDocAnno END, "
             "CASE m.A_RegCausaleContMovimento WHEN 'GE' THEN 'Incasso' ELSE "
           + (blnCustomers ? "'Emessa Ft. n° '" : "'Ricevuta Ft. n° '")
           + " || m.A_RegNumDocumento || ' del ' || m.A_RegDocGiorno || '/' || m.A_RegDocMese || '/' || "
             "m.A_RegDocAnno END, "
             "CASE d.A_DesRegSegno WHEN 'D' THEN d.A_DesRegDare ELSE '0' END, "
             "CASE d.A_DesRegSegno WHEN 'D' THEN '0' ELSE d.A_DesRegAvere END, d.A_DesRegSegno, "
             "CAST(m.A_RegMese AS INTEGER) * 100 + CAST(m.A_RegGiorno AS INTEGER), "
             "CASE m.A_RegCausaleContMovimento WHEN 'VE' THEN 1 WHEN 'AC' THEN 1 WHEN 'GE' THEN 0 ELSE 2 END, "
             "d.N_DesRegPartitaNum, d.N_DesRegPartitaAnno, d.I_CodDesRegistrazione "
             "FROM tb_prima_nota_descrizione d JOIN tb_prima_nota_main m ON m.I_NumRegistrazione = "
             "d.I_NumRegistrazione AND m.N_RegAnno = d.N_RegAnno "
             "WHERE d.N_RegAnno = ?1 AND d.A_CodGruppo = '"
           + baGroup + "' ORDER BY d.I_CodDesRegistrazione";
}

// Sums debit minus credit of the year's card rows into one balance row per party, so it must run
// after the card rows are written; a party without rows in that year gets no balance.
QByteArray mbaBalancesStatement(bool blnCustomers)
{
    const QByteArray party = blnCustomers ? "I_CodCliente" : "I_CodFornitore";
    // Amounts are Italian-style text: removing the dots and turning the comma into a dot makes
    // "1.234,56" into 1234.56 before the cast, which would otherwise stop at the comma. A supplier
    // with a single AC of 122,00 has it as credit and ends at -122. The update flag is written 0.
    return QByteArray("INSERT INTO ") + (blnCustomers ? "tb_saldo" : "tb_saldo_acquisti") + " (N_SaldoAnno, " + party
           + ", M_SaldoTotale, B_SaldoUpdate) SELECT ?1, " + party
           + ", SUM(CAST(REPLACE(REPLACE(A_ScDare, '.', ''), ',', '.') AS REAL) - "
             "CAST(REPLACE(REPLACE(A_ScAvere, '.', ''), ',', '.') AS REAL)), 0 FROM "
           + (blnCustomers ? "tb_scheda_contabile" : "tb_scheda_contabile_acquisti")
           + " WHERE N_ScAnnoRegistrazione = ?1 GROUP BY " + party;
}

// Writes count purchase documents with protocols 1 to count, odd ones "FATT" and even ones "NOTA",
// all of 100,00 plus 22,00 VAT. A count of 0 returns at once, because the recursive counter yields
// its first row before testing the limit. The stride serves files where suppliers lie scattered
// among the parties: with first supplier 10, 3 suppliers and stride 10, documents 1, 2 and 3 go to
// 20, 30 and 10. The name is looked up in tb_clienti, so the suppliers must exist first.
bool mblnGeneratePurchaseDocuments(sqlite3 *db, const PurchaseDocuments &d, QString &strError)
{
    // ?1 count, ?2 year, ?3 first supplier, ?4 suppliers, ?5 stride.
    return d.count == 0
           || mblnRunBound(db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
        "INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
        "A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, A_CodCausale, A_DocCausale, I_CodFornitore, "
        "A_DocFornitore, A_DocIndirizzo, A_DocCap, A_DocComune, A_DocProvincia, A_DocTelefono, A_DocPIva, "
        "A_CodPagamento, A_DocPagamento, I_CodBanca, A_DocBanca, A_DocABI, A_DocCAB, A_DocCC, A_DocCIN, "
        "A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, A_DocNote, A_DocImponibile1, A_DocImponibile2, "
        "A_DocImponibile3, A_DocImponibileTot, A_DocAlIva1, A_DocAlIva2, A_DocAlIva3, A_DocDescAlIva1, "
        "A_DocDescAlIva2, A_DocDescAlIva3, A_DocAlIvaInd1, A_DocAlIvaInd2, A_DocAlIvaInd3, A_DocIva1, "
        "A_DocIva2, A_DocIva3, A_DocIvaTot, A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, A_DocImpRitAcc, "
        "A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare, A_DocTipo, B_DocContabilizzato, A_DocSiglaPaese, "
        "A_DocCodiceControllo) "
        "SELECT i, printf('%02d', 1 + i % 28), printf('%02d', 1 + (i * 12 - 1) / ?1), ?2, 'D-' || i, "
        "printf('%02d', 1 + i % 28), printf('%02d', 1 + (i * 12 - 1) / ?1), CAST(?2 AS TEXT), '', '', "
        "?3 + (i % ?4) * ?5, (SELECT A_CliRagioneSociale FROM tb_clienti WHERE I_CodCliente = ?3 + (i % ?4) * ?5), 'Via Roma 1', '20100', 'Milano', 'MI', "
        "'', printf('%011d', i), 'RB30', 'Ri.Ba. 30/60/90', 0, '', '', '', '', '', '22', 'Iva 22%', "
        "'22,00', '', '', '100,00', '', '', '100,00', '22,00', '', '', 'Iva 22%', '', '', '', '', '', "
        "'22,00', '', '', '22,00', '0,00', '122,00', 0, '', '', '', '', "
        "CASE i % 2 WHEN 1 THEN 'FATT' ELSE 'NOTA' END, 0, '', '' FROM n",
                  {d.count, d.year, d.firstSupplier, d.suppliers, d.stride}, strError);
}

// Expects a file without these masters, since it inserts fixed codes. Registration i takes its
// movement from i % 5 and its protocol from i / 5 + 1, which gives each movement its own run from
// 1: VE has 1, 6, 11 with protocols 1, 2, 3. The month, 1 + (i * 12 - 1) / count, never decreases:
// with 1000 registrations, 83 is still in month 01 and 84 opens month 02. GE registrations start
// with protocol 0 and then receive their own row id.
bool mblnGenerateJournalYear(const JournalVolume &v, QString &strError)
{
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    // A single transaction spans all steps, so later statements see the rows of earlier ones and
    // nothing is kept unless COMMIT is reached.
    bool ok = mblnRunBound(db, "BEGIN", {}, strError);
    // Once ok is false no further statement runs, so strError keeps the message of the one that
    // failed.
    for (const char *sql : kChart)
        ok = ok && mblnRunBound(db, sql, {}, strError);
    // ?1 count, ?2 first code; customers, then suppliers.
    const char *parties =
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
        "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
        "A_CliCap, A_CliPartitaIva, A_CliTipo, A_CodPagamento, A_CodIva) "
        "SELECT ?2 + i, printf(?3 || ' %05d S.r.l.', i + 1), 'Via Roma ' || (i + 1), 'Milano', 'MI', '20100', "
        "printf('%011d', 10000000000 + ?2 + i), ?4, 'RB30', '22' FROM n";
    sqlite3_stmt *st = nullptr;
    // Both sides go into tb_clienti with consecutive codes. With firstParty 1, 100 customers and
    // 50 suppliers, customers take 1 to 100 and suppliers 101 to 150. The journal lines and the
    // purchase documents compute party codes from the same layout.
    for (int side = 0; ok && side < 2; ++side) {
        const int count = side == 0 ? v.customers : v.suppliers;
        ok = sqlite3_prepare_v2(db, parties, -1, &st, nullptr) == SQLITE_OK;
        sqlite3_bind_int64(st, 1, count);
        sqlite3_bind_int64(st, 2, v.firstParty + (side == 0 ? 0 : v.customers));
        // The name prefix becomes part of the printf format inside the statement, giving "Cliente
        // 00001 S.r.l.". SQLITE_STATIC is enough because literals outlive the statement.
        sqlite3_bind_text(st, 3, side == 0 ? "Cliente" : "Fornitore", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 4, side == 0 ? "CLI" : "FOR", -1, SQLITE_STATIC);
        // An INSERT returns no rows, so one step has to end in SQLITE_DONE.
        ok = ok && sqlite3_step(st) == SQLITE_DONE;
        if (!ok)
            strError = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    // ?1 count, ?2 year.
    ok = ok
         && mblnRunBound(db,
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1), "
                "r(i, mv, d, m) AS (SELECT i, CASE i % 5 WHEN 0 THEN 'GE' WHEN 1 THEN 'VE' WHEN 2 THEN 'NC' "
                "WHEN 3 THEN 'AC' ELSE 'NF' END, printf('%02d', 1 + i % 28), printf('%02d', 1 + (i * 12 - 1) / ?1) "
                "FROM n) "
                "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                "A_RegDocAnno, A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegImponibile1, A_RegImponibile2, "
                "A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, A_RegAlIva2, A_RegAlIva3, A_RegDescAlIva1, "
                "A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, A_RegAlIvaInd3, A_RegIva1, "
                "A_RegIva2, A_RegIva3, A_RegIvaTot, A_RegFuoriCampoIva, A_RegCausaleContMovimento) "
                "SELECT i, ?2, d, m, CASE mv WHEN 'GE' THEN 'GEN' WHEN 'VE' THEN 'VEN' WHEN 'NC' THEN 'NCC' "
                "WHEN 'AC' THEN 'ACQ' ELSE 'NCF' END, CASE mv WHEN 'GE' THEN 0 ELSE i / 5 + 1 END, "
                "CASE mv WHEN 'GE' THEN '' WHEN 'VE' THEN CAST(i / 5 + 1 AS TEXT) WHEN 'NC' THEN CAST(i / 5 + 1 AS "
                "TEXT) ELSE 'F-' || i END, "
                "CASE mv WHEN 'GE' THEN '' ELSE d END, CASE mv WHEN 'GE' THEN '' ELSE m END, "
                "CASE mv WHEN 'GE' THEN '' ELSE CAST(?2 AS TEXT) END, CASE mv WHEN 'GE' THEN '' ELSE 'RB30' END, "
                "CASE mv WHEN 'GE' THEN '' ELSE '22' END, '122,00', "
                "CASE mv WHEN 'GE' THEN '' ELSE '100,00' END, '', '', CASE mv WHEN 'GE' THEN '' ELSE '100,00' END, "
                "CASE mv WHEN 'GE' THEN '' ELSE '22,00' END, '', '', CASE mv WHEN 'GE' THEN '' ELSE 'Iva 22%' END, "
                "'', '', '', '', '', CASE mv WHEN 'GE' THEN '' ELSE '22,00' END, '', '', "
                "CASE mv WHEN 'GE' THEN '' ELSE '22,00' END, CASE mv WHEN 'GE' THEN '' ELSE '0,00' END, mv FROM r",
                {v.registrations, v.year}, strError)
         && mblnRunBound(db,
                "UPDATE tb_prima_nota_main SET N_RegNumProtocollo = I_CodRegistrazione WHERE N_RegAnno = ?1 "
                "AND A_RegCausaleContMovimento = 'GE'",
                {v.year}, strError);
    // ?1 year, ?2 first party, ?3 customers, ?4 suppliers.
    const QByteArray lines =
        QByteArray(kLineShapes)
        + "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
          "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, N_DesRegPartitaAnno, "
          "A_DesRegPartitaMov) "
          "SELECT m.I_NumRegistrazione, m.N_RegAnno, s.grp, CASE s.acc WHEN 'P' THEN CAST(CASE s.grp WHEN 'CLI' "
          "THEN ?2 + m.I_NumRegistrazione % ?3 ELSE ?2 + ?3 + m.I_NumRegistrazione % ?4 END AS TEXT) ELSE s.acc END, "
          "'', CASE s.sign WHEN 'D' THEN s.amount ELSE '0,00' END, CASE s.sign WHEN 'A' THEN s.amount ELSE '0,00' "
          "END, s.sign, CASE WHEN s.k = 0 AND s.mv <> 'GE' THEN m.N_RegNumProtocollo ELSE 0 END, "
          "CASE WHEN s.k = 0 AND s.mv <> 'GE' THEN m.N_RegAnno ELSE 0 END, "
          "CASE WHEN s.k = 0 AND s.mv <> 'GE' THEN s.mv ELSE '' END "
          "FROM tb_prima_nota_main m JOIN shape s ON s.mv = m.A_RegCausaleContMovimento WHERE m.N_RegAnno = ?1 "
          "ORDER BY m.I_NumRegistrazione, s.k";
    // Lines first, as both card statements read them. Joining the shapes gives a GE two lines and
    // the others three, with debit equal to credit. The party comes from the registration number:
    // with firstParty 1, 100 customers and 50 suppliers, VE number 1 goes to customer 2 and AC
    // number 3 to supplier 104. Only the party line (k = 0) of a movement other than GE carries a
    // nonzero partita number, which the instalments below rely on to find exactly one party per
    // registration.
    ok = ok && mblnRunBound(db, lines.constData(), {v.year, v.firstParty, v.customers, v.suppliers}, strError)
         && mblnRunBound(db, mbaCardRowsStatement(true, "CLI").constData(), {v.year}, strError)
         && mblnRunBound(db, mbaCardRowsStatement(false, "FOR").constData(), {v.year}, strError);
    // The instalments: three of 40,67, 40,67 and 40,66 a month apart for a
    // VE, one of 122,00 for an AC, each on the 28th.
    const char *dues =
        "WITH k(j) AS (VALUES (0), (1), (2)), "
        "s(num, party, name, j, amount, mo) AS (SELECT m.N_RegNumProtocollo, CAST(d.A_CodConto AS INTEGER), "
        "c.A_CliRagioneSociale, k.j, CASE WHEN m.A_RegCausaleContMovimento = 'AC' THEN '122,00' WHEN k.j = 2 "
        "THEN '40,66' ELSE '40,67' END, CAST(m.A_RegMese AS INTEGER) + k.j "
        "FROM tb_prima_nota_main m JOIN k ON k.j = 0 OR m.A_RegCausaleContMovimento = 'VE' "
        "JOIN tb_prima_nota_descrizione d ON d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = "
        "m.N_RegAnno AND d.N_DesRegPartitaNum <> 0 "
        "JOIN tb_clienti c ON c.I_CodCliente = CAST(d.A_CodConto AS INTEGER) "
        "WHERE m.N_RegAnno = ?1 AND m.A_RegCausaleContMovimento = ?2 ORDER BY m.I_CodRegistrazione, k.j) ";
    // mo is the registration month plus the instalment index, and 1 + mo % 12 turns it into the
    // month after, carrying into the next year through mo / 12. A VE of November has mo 11, 12 and
    // 13, so it falls due in December, then in January and February of the following year, with
    // order keys 1228, 128 and 228.
    const QByteArray sales = QByteArray(dues)
                             + "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                               "I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
                               "A_CodTipoPagamento, A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) "
                               "SELECT num, ?1, '28', printf('%02d', 1 + mo % 12), ?1 + mo / 12, party, name, "
                               "amount, 0, (1 + mo % 12) * 100 + 28, 'RIBA', 'DF', 0, 0 FROM s";
    // The month arithmetic is the same, but the join on k lets through only index 0 for an AC, so
    // each purchase has a single instalment in the month after its registration.
    const QByteArray purchases = QByteArray(dues)
                                 + "INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, "
                                   "A_ScaMese, N_ScaAnno, I_CodFornitore, A_ScaFornitore, A_ScaImportoTot, "
                                   "B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza) "
                                   "SELECT num, ?1, '28', printf('%02d', 1 + mo % 12), ?1 + mo / 12, party, name, "
                                   "amount, 0, (1 + mo % 12) * 100 + 28, 'RIBA', 'DF' FROM s";
    if (ok) {
        // The movement bound to ?2 must match the table: VE lines hold customer codes for
        // tb_scadenze, AC lines supplier codes for tb_scadenze_acquisti.
        for (const auto &[sql, mv] : {std::pair{&sales, "VE"}, std::pair{&purchases, "AC"}}) {
            ok = ok && sqlite3_prepare_v2(db, sql->constData(), -1, &st, nullptr) == SQLITE_OK;
            if (ok) {
                sqlite3_bind_int64(st, 1, v.year);
                sqlite3_bind_text(st, 2, mv, -1, SQLITE_STATIC);
                ok = sqlite3_step(st) == SQLITE_DONE;
            }
            if (!ok)
                strError = QString::fromUtf8(sqlite3_errmsg(db));
            sqlite3_finalize(st);
        }
    }
    // Balances are summed from the card rows written above, so any step that adds card rows
    // belongs before this one.
    ok = ok && mblnRunBound(db, mbaBalancesStatement(true).constData(), {v.year}, strError)
         && mblnRunBound(db, mbaBalancesStatement(false).constData(), {v.year}, strError);
    PurchaseDocuments docs;
    docs.count = v.purchaseDocuments;
    docs.year = v.year;
    // Suppliers begin right after the last customer, as the party loop numbered them; a different
    // sum here would put customers or unknown codes on the purchase documents.
    docs.firstSupplier = v.firstParty + v.customers;
    docs.suppliers = v.suppliers;
    ok = ok && mblnGeneratePurchaseDocuments(db, docs, strError)
         && mblnRunBound(db, "COMMIT", {}, strError);
    // Reached on success and failure alike. When COMMIT was skipped, SQLite rolls the open
    // transaction back as the connection closes, so the file does not keep half a year.
    mCloseDataFile(db);
    return ok;
}

// Builds two loads in one file: a long card for cardCustomer over priorYears + 1 years, and
// rowsPerParty card rows in the last year for each of the other customers. Like the journal
// generator it inserts fixed codes and commits only if every step succeeded.
bool mblnGenerateCardVolume(const CardVolume &v, QString &strError)
{
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    bool ok = mblnRunBound(db, "BEGIN", {}, strError);
    ok = ok && mblnRunBound(db, "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                       "VALUES ('CRD', 'Giroconto', 'GE')", {}, strError);
    ok = ok && mblnRunBound(db, "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) "
                       "VALUES ('CRD', 'Banche', ''), ('CLI', 'Clienti', 'C')", {}, strError);
    ok = ok && mblnRunBound(db, "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo) "
                       "VALUES ('A01', 'Banca', 'CRD')", {}, strError);
    // ?1 count, ?2 first code: customers.
    ok = ok && mblnRunBound(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                       "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) "
                       "SELECT ?2 + i, printf('Cliente %05d', i), 'CLI' FROM n",
                   {v.customers, v.firstCustomer}, strError);
    // cardCustomer must lie outside firstCustomer to firstCustomer + customers - 1, or its code
    // would be inserted a second time.
    ok = ok && mblnRunBound(db, "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) "
                       "VALUES (?1, 'Cliente della scheda', 'CLI')", {v.cardCustomer}, strError);
    // The last year is included: year 2025 with 5 prior years runs from 2020 to 2025. Registration
    // numbers start again at 1000001 in every year, so number and year are needed together to
    // identify one.
    for (int y = v.year - v.priorYears; ok && y <= v.year; ++y) {
        // ?1 count, ?2 year.
        ok = mblnRunBound(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                     "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                     "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                     "A_RegDocAnno) SELECT 1000001 + i, ?2, CAST(i % 28 + 1 AS TEXT), CAST(i % 12 + 1 AS TEXT), "
                     "'CRD', 0, '', '', '', '' FROM n",
                 {v.rowsPerYear, y}, strError);
        // The order matters, as the third statement makes card rows from the CLI lines the second
        // has just written. Each registration gets a line on A01, 1.234,56 debit for even numbers
        // and 1.000,10 credit for odd ones, and a credit of 1.000,10 on the card customer. The
        // filter above 1000000 limits the lines to registrations numbered as in this loop. The
        // first statement has no ?2; SQLite refuses the surplus value and the run goes on.
        for (const char *sql :
             {"INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
              "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno) SELECT I_NumRegistrazione, N_RegAnno, "
              "'CRD', 'A01', '', CASE WHEN I_NumRegistrazione % 2 = 0 THEN '1.234,56' ELSE '0' END, "
              "CASE WHEN I_NumRegistrazione % 2 = 0 THEN '0' ELSE '1.000,10' END, "
              "CASE WHEN I_NumRegistrazione % 2 = 0 THEN 'D' ELSE 'A' END FROM tb_prima_nota_main "
              "WHERE N_RegAnno = ?1 AND I_NumRegistrazione > 1000000",
              "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
              "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno) SELECT I_NumRegistrazione, N_RegAnno, "
              "'CLI', CAST(?2 AS TEXT), '', '0', '1.000,10', 'A' FROM tb_prima_nota_main "
              "WHERE N_RegAnno = ?1 AND I_NumRegistrazione > 1000000",
              "INSERT INTO tb_scheda_contabile (I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
              "N_ScAnnoRegistrazione, N_ScNumProtocollo, N_ScNumDocumento, A_ScDataDocumento, A_ScDescrizione, "
              "A_ScDare, A_ScAvere, N_ScOrdine, N_ScPartitaNum, N_ScPartitaAnno, I_CodDesRegistrazione) "
              "SELECT ?2, m.A_RegGiorno, m.A_RegMese, m.N_RegAnno, 0, 0, '', 'giroconto', '0', '1.000,10', "
              "CAST(m.A_RegMese AS INTEGER) * 100 + CAST(m.A_RegGiorno AS INTEGER), 0, 0, d.I_CodDesRegistrazione "
              "FROM tb_prima_nota_descrizione d INNER JOIN tb_prima_nota_main m "
              "ON m.I_NumRegistrazione = d.I_NumRegistrazione AND m.N_RegAnno = d.N_RegAnno "
              "WHERE d.N_RegAnno = ?1 AND d.A_CodGruppo = 'CLI'"})
            ok = ok && mblnRunBound(db, sql, {y, v.cardCustomer}, strError);
        // Only earlier years get a stored balance; the last year has none. The total of 1 is a
        // fixed figure, not the sum of the card rows. The flag is -1 for the staleYears years just
        // before the last: with 2025, 5 prior and 2 stale years, 2023 and 2024 get -1 and 2020 to
        // 2022 get 0.
        if (ok && y < v.year)
            ok = mblnRunBound(db, "INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate) "
                         "VALUES (?1, ?2, 1, ?3)",
                     {y, v.cardCustomer, y >= v.year - v.staleYears ? -1 : 0}, strError);
    }
    // The parties of the balance report: one journal line of the year
    // carries all their card rows (the join needs it only to exist).
    ok = ok && mblnRunBound(db, "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, "
                       "A_CodConto) VALUES (1, ?1, 'CLI', '0')", {v.year}, strError);
    // MAX picks the journal line inserted just before, so no other line may be added between the
    // two statements. i % customers deals the rows out in turn: with 100 customers and 3 rows
    // each, the first customer gets rows 0, 100 and 200. The product is computed in 64 bits so
    // that large volumes do not overflow an int.
    ok = ok && mblnRunBound(db, "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < ?1) "
                       "INSERT INTO tb_scheda_contabile (I_CodCliente, A_ScGiornoRegistrazione, "
                       "A_ScMeseRegistrazione, N_ScAnnoRegistrazione, A_ScDare, A_ScAvere, N_ScOrdine, "
                       "I_CodDesRegistrazione) SELECT ?2 + i % ?3, CAST(i % 28 + 1 AS TEXT), "
                       "CAST(i % 12 + 1 AS TEXT), ?4, '1.220,00', '0,10', 0, "
                       "(SELECT MAX(I_CodDesRegistrazione) FROM tb_prima_nota_descrizione) FROM n",
                   {qint64(v.customers) * v.rowsPerParty, v.firstCustomer, v.customers, v.year}, strError);
    ok = ok && mblnRunBound(db, "COMMIT", {}, strError);
    mCloseDataFile(db);
    return ok;
}

// Leaves two handles on the same generated file, conn through the program's own layer and bareDb
// on the plain SQLite API, so that both can be measured on equal data. On success both stay open
// for the caller. Failures are printed to stderr and reported as false.
bool mblnOpenJournalBenchFile(const JournalVolume &v, const QString &strFolder, DbConn &conn, sqlite3 *&bareDb)
{
    // Password and folder are globals read by every step below, including the generator, so they
    // are set before the file path is first asked for.
    gstrDbPassword = mstrConfiguredDbPassword();
    gstrDbFolder = strFolder;
    QString strErr;
    // The file is created before it is filled, and the generator has closed its own handle by the
    // time the two below are opened.
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, strErr) || !mblnGenerateJournalYear(v, strErr)) {
        std::fprintf(stderr, "%s\n", qPrintable(strErr));
        return false;
    }
    DbError err;
    bareDb = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strErr);
    // Both error texts are printed together because either opening may have failed; the one that
    // succeeded normally adds nothing.
    if (!dbOpen(conn, err) || !bareDb) {
        std::fprintf(stderr, "%s%s\n", qPrintable(err.strDetails), qPrintable(strErr));
        return false;
    }
    return true;
}
