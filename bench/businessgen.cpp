/*
 * Builds a data file with several business years and then cross-checks it, nearly all by set-based
 * SQL run inside SQLite instead of row by row in C++. The generator first writes masters and
 * documents, then posts year by year, and each posting step reads the rows the one before it
 * wrote: documents give registrations, registrations give their lines, and the lines give
 * instalments. Small builder functions assemble the statements from constant column and account
 * names, while years, months and offsets are bound as parameters. Movement codes (VE, NC, AC, NF)
 * together with the document number and the year are the thread that ties a registration back to
 * its document and party. The closing functions open the finished file again and return plain
 * text, one line per disagreement or per filled table.
 */
#include "businessgen.h"

#include "datagen.h"
#include "journalgen.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/schema.h"

#include <sqlite3.h>

#include <QFile>

namespace {

// The purchase side of the chart next to the sales side that
// mblnGenerateAccountingMasters writes, the further VAT codes, the articles'
// unit, the suppliers' counter-account and the own bank of the bank
// receipts.
const char *const kFurtherMasters =
    "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('06', 'Costi', 'CO');"
    "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES "
    "('0201', 'Fornitori', '02', 'F'), ('0601', 'Costi di acquisto', '06', '');"
    "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
    "('060101', 'Merci c/acquisti', '0601', 'N'), ('020302', 'Iva su acquisti', '0203', 'I');"
    "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
    "VALUES ('ACQ', 'Fattura di acquisto', 'AC', -1), ('NCF', 'Nota di credito fornitore', 'NF', -1);"
    "INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto, A_ScritturaSegno) "
    "VALUES ('ACQ', '0201', '', 'A'), ('ACQ', '0601', '060101', 'D'), ('ACQ', '0203', '020302', 'D'), "
    "('NCF', '0201', '', 'D'), ('NCF', '0601', '060101', 'A'), ('NCF', '0203', '020302', 'A');"
    "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, A_IvaIndetraibile) "
    "VALUES ('10', 'Iva 10%', '10', 0, ''), ('4', 'Iva 4%', '4', 0, ''), ('FC', 'Fuori campo Iva', '0', -1, '');"
    "INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('PZ', 'Pezzi');"
    "UPDATE tb_clienti SET A_CodContoFor = '060101' WHERE A_CliTipo = 'FOR';"
    "INSERT INTO tb_banche (A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, A_BanContoCorrente, B_BanPropria) "
    "VALUES ('Banca Uno', 'Centro', '01234', '05678', '000000123456', -1);"
    // One invoice in twenty goes to the largest customer.
    "UPDATE tb_fatture_main SET I_CodCliente = 1, A_FattCliente = (SELECT A_CliRagioneSociale FROM tb_clienti "
    "WHERE I_CodCliente = 1) WHERE I_NumFattura % 20 = 0";

// A sales document kind as the posting run reads it.
struct SalesKind
{
    // Table and column names that are pasted into SQL text, since identifiers cannot be bound as
    // parameters; they must therefore stay program constants. prefix is completed by a suffix in
    // the statement, so A_Fatt becomes A_FattImponibileTot. descPrefix serves the VAT description
    // columns alone.
    const char *table, *number, *year, *day, *month, *total, *flag, *prefix, *descPrefix;
    // The reason code stored in the registration, and the movement code by which lines, parties
    // and instalments find it again.
    const char *reason, *movement;
};
constexpr SalesKind kInvoices{"tb_fatture_main", "I_NumFattura", "N_FattAnno", "A_FattGiorno", "A_FattMese",
                              "A_FattTotale", "B_FattContabilizzata", "A_Fatt", "A_Fatt", "VEN", "VE"};
// The description columns of this table begin with A_NorCr while its other columns begin with
// A_NotCr, which is why descPrefix is a field of its own. Making the two equal would name columns
// differently from the table and the statement would not compile.
constexpr SalesKind kCreditNotes{"tb_notecredito_main", "I_NumNotaCredito", "N_NotCrAnno", "A_NotCrGiorno",
                                 "A_NotCrMese", "A_NotCrTotale", "B_NotCrContabilizzata", "A_NotCr", "A_NorCr",
                                 "NCC", "NC"};

QString L(const char *s) { return QString::fromLatin1(s); }

// The three slots of a column, empty where unset ("IFNULL(A_FattIva1, ''), ...").
QString slotColumns(const QString &strColumn)
{
    // An unset slot may be NULL, and IFNULL turns it into an empty text. One call yields three
    // columns, so a single placeholder in the statements below fills three positions of the column
    // list.
    return QStringLiteral("IFNULL(") + strColumn + QStringLiteral("1, ''), IFNULL(") + strColumn
           + QStringLiteral("2, ''), IFNULL(") + strColumn + QStringLiteral("3, '')");
}

// Both registration builders append a SELECT to this text, so each must deliver these 32 columns
// in exactly this order; SQLite matches them by position, not by name. The trailing blank
// separates the list from the SELECT.
const char *const kRegistrationColumns =
    "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, A_CodCausaleCont, "
    "N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, A_RegDocAnno, A_CodPagamento, A_CodIva, "
    "A_RegTotRegistrazione, A_RegImponibile1, A_RegImponibile2, A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, "
    "A_RegAlIva2, A_RegAlIva3, A_RegDescAlIva1, A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
    "A_RegAlIvaInd3, A_RegIva1, A_RegIva2, A_RegIva3, A_RegIvaTot, A_RegFuoriCampoIva, "
    "A_RegCausaleContMovimento) ";

// ?1 year, ?2 last month posted, ?3 the registration numbers' offset.
QByteArray salesRegistrations(const SalesKind &k)
{
    const QString p = L(k.prefix);
    // The document number is used three times: shifted by ?3 as registration number, unshifted as
    // protocol number, and as text for the document number. The unshifted one is what
    // registrationLines joins on and stores as open item. Months are stored as text, so the CAST
    // makes "09" compare as 9. The arguments go in with one arg call, so inserted text is not
    // searched for placeholders again.
    return (L(kRegistrationColumns)
            + QStringLiteral("SELECT ?3 + %1, %2, %3, %4, '%5', %1, CAST(%1 AS TEXT), %2, %3, CAST(%4 AS TEXT), "
                             "A_CodPagamento, A_CodIva, %6, %7, %8ImponibileTot, %9, %10, '', '', '', %11, "
                             "%8IvaTot, '0,00', '%12' FROM %13 WHERE %4 = ?1 AND CAST(%3 AS INTEGER) <= ?2 "
                             "ORDER BY %1")
                  .arg(L(k.number), L(k.day), L(k.month), L(k.year), L(k.reason), L(k.total), slotColumns(p + "Imponibile"),
                       p, slotColumns(p + "AlIva"), slotColumns(L(k.descPrefix) + "DescAlIva"), slotColumns(p + "Iva"), L(k.movement),
                       L(k.table)))
        .toUtf8();
}

// The registration of each purchase document: ?1 year, ?2 offset.
QByteArray purchaseRegistrations()
{
    // Unlike the sales side there is no month limit, so purchases of the whole year are
    // registered. The year is that of the registration date, and the document's own date goes into
    // separate columns. FATT becomes reason ACQ with movement AC; other document types become NCF
    // with NF, and both CASE expressions have to split the types alike.
    return (L(kRegistrationColumns)
            + QStringLiteral("SELECT ?2 + I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                             "CASE A_DocTipo WHEN 'FATT' THEN 'ACQ' ELSE 'NCF' END, I_NumProtocollo, A_NumDocumento, "
                             "A_DocGiorno, A_DocMese, A_DocAnno, A_CodPagamento, A_CodIva, A_DocTotale, %1, "
                             "A_DocImponibileTot, %2, %3, %4, %5, A_DocIvaTot, A_DocFuoriCampoIva, "
                             "CASE A_DocTipo WHEN 'FATT' THEN 'AC' ELSE 'NF' END FROM tb_documenti_acquisto "
                             "WHERE N_DocAnnoReg = ?1 ORDER BY I_NumProtocollo")
                  .arg(slotColumns("A_DocImponibile"), slotColumns("A_DocAlIva"), slotColumns("A_DocDescAlIva"), slotColumns("A_DocAlIvaInd"),
                       slotColumns("A_DocIva")))
        .toUtf8();
}

// The three lines of every registration of a movement pair in the year:
// the party line (its open item the document), the revenue or cost line,
// the VAT line. ?1 year, ?2 the movement whose party line is in Dare.
QByteArray registrationLines(const char *pszPartyGroup, const char *pszAccountGroup, const char *pszAccount,
                             const char *pszVatAccount, const char *pszOtherMovement)
{
    // True when the line belongs in Dare. With ?2 = VE, an invoice's party line gives true = true,
    // so Dare, and its revenue and VAT lines give false = true, so Avere. For a credit note (NC)
    // the party line gives true = false, so Avere, and the other two give false = false, so Dare.
    // One comparison thus serves both movements of a pair.
    const QString dare = QStringLiteral("(s.k = 0) = (m.A_RegCausaleContMovimento = ?2)");
    // The party line carries the total, the other two the taxable base and the VAT, so a
    // registration balances when total = base + VAT.
    const QString amount = QStringLiteral("CASE s.k WHEN 0 THEN m.A_RegTotRegistrazione WHEN 1 THEN "
                                          "m.A_RegImponibileTot ELSE m.A_RegIvaTot END");
    return QStringLiteral(
               "WITH side(k, grp, acc) AS (VALUES (0, '%1', NULL), (1, '%2', '%3'), (2, '0203', '%4')) "
               "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
               "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, N_DesRegPartitaAnno, "
               "A_DesRegPartitaMov) "
               "SELECT m.I_NumRegistrazione, m.N_RegAnno, s.grp, IFNULL(s.acc, CAST(x.party AS TEXT)), '', "
               "CASE WHEN %6 THEN %7 ELSE '0,00' END, CASE WHEN %6 THEN '0,00' ELSE %7 END, "
               "CASE WHEN %6 THEN 'D' ELSE 'A' END, "
               "CASE s.k WHEN 0 THEN m.N_RegNumProtocollo ELSE 0 END, CASE s.k WHEN 0 THEN m.N_RegAnno ELSE 0 END, "
               "CASE s.k WHEN 0 THEN m.A_RegCausaleContMovimento ELSE '' END "
               "FROM tb_prima_nota_main m JOIN temp.parties x ON x.mv = m.A_RegCausaleContMovimento "
               "AND x.num = m.N_RegNumProtocollo JOIN side s "
               "WHERE m.N_RegAnno = ?1 AND m.A_RegCausaleContMovimento IN (?2, '%5') "
               "ORDER BY m.I_NumRegistrazione, s.k")
        .arg(L(pszPartyGroup), L(pszAccountGroup), L(pszAccount), L(pszVatAccount), L(pszOtherMovement), dare, amount)
        .toUtf8();
}

// The party of each document of the year by movement and number, as a
// temporary table the lines join: ?1 year.
const char *const kParties =
    "DROP TABLE IF EXISTS temp.parties;"
    "CREATE TEMP TABLE parties (mv TEXT, num INTEGER, party INTEGER, PRIMARY KEY (mv, num));";
// Holds one year at a time, because the key is movement and number without the year. Purchase
// types are mapped to AC and NF just as in purchaseRegistrations; if the two differed, the lines
// would not find their supplier.
const char *const kPartiesOfYear =
    "INSERT INTO temp.parties SELECT 'VE', I_NumFattura, I_CodCliente FROM tb_fatture_main WHERE N_FattAnno = ?1 "
    "UNION ALL SELECT 'NC', I_NumNotaCredito, I_CodCliente FROM tb_notecredito_main WHERE N_NotCrAnno = ?1 "
    "UNION ALL SELECT CASE A_DocTipo WHEN 'FATT' THEN 'AC' ELSE 'NF' END, I_NumProtocollo, I_CodFornitore "
    "FROM tb_documenti_acquisto WHERE N_DocAnnoReg = ?1";

// An amount text as whole cents, and whole cents as an amount text
// ("1.234,50"; below 10,000,000.00). Built by concatenation: the printf
// formats hold no placeholders of QString::arg.
QByteArray centsOf(const QByteArray &text)
{
    // "1.234,50" loses its dot, the comma becomes a point, and 1234.50 * 100 is rounded to 123450.
    // The ROUND matters because the product is a floating-point number that can lie just below the
    // whole cent, and the cast to INTEGER cuts off.
    return "CAST(ROUND(CAST(REPLACE(REPLACE(" + text + ", '.', ''), ',', '.') AS REAL) * 100) AS INTEGER)";
}
QByteArray textOfCents(const QByteArray &c)
{
    // 123450 gives 1, 234 and 50, so "1.234,50"; 99999 stays below the limit and gives "999,99".
    // The argument is repeated several times beside / and %, so pass a plain column name or an
    // expression in parentheses.
    return "CASE WHEN " + c + " >= 100000 THEN printf('%d.%03d,%02d', " + c + " / 100000, " + c + " / 100 % 1000, " + c
           + " % 100) ELSE printf('%d,%02d', " + c + " / 100, " + c + " % 100) END";
}

// The three instalments of every registration of the movement (its party
// line's open item), at the end of each of the three months after the
// registration's, the first two a third of the total and the last the
// rest; due before ?2 (yyyy-mm-dd) paid and, for sales, presented on bank 1.
// ?1 year, ?3 movement.
QByteArray instalments(bool blnSales)
{
    // The sales table has two more columns at the end, for the presentation and the bank. The same
    // blnSales test near the end of the SELECT adds their values, and both places have to change
    // together.
    const QByteArray head =
        blnSales ? "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                   "I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, "
                   "A_CodTipoPagamento, A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) "
                 : "INSERT INTO tb_scadenze_acquisti (I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, "
                   "N_ScaAnno, I_CodFornitore, A_ScaFornitore, A_ScaImportoTot, B_ScaPagata, "
                   "N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza) ";
    // Amounts are split in whole cents with integer division: 10000 gives 3333, 3333 and 3334, so
    // the three parts sum to the total exactly. Due dates count from the first of the month to
    // avoid day overflow: for January 2020, instalment 1 is 2020-01-01 plus 2 months less 1 day,
    // 2020-02-29. Due dates are yyyy-mm-dd texts, so comparing them with ?2 as text follows the
    // calendar. The order column is month * 100 + day, here 229.
    return "WITH k(j) AS (VALUES (1), (2), (3)), "
           "s(num, year, party, name, total, first) AS (SELECT d.N_DesRegPartitaNum, m.N_RegAnno, "
           "c.I_CodCliente, c.A_CliRagioneSociale, "
           + centsOf("CASE d.A_DesRegSegno WHEN 'D' THEN d.A_DesRegDare ELSE d.A_DesRegAvere END")
           + ", printf('%04d-%02d-01', m.N_RegAnno, CAST(m.A_RegMese AS INTEGER)) "
             "FROM tb_prima_nota_main m JOIN tb_prima_nota_descrizione d "
             "ON d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno "
             "AND d.N_DesRegPartitaNum <> 0 JOIN tb_clienti c ON c.I_CodCliente = CAST(d.A_CodConto AS INTEGER) "
             "WHERE m.N_RegAnno = ?1 AND m.A_RegCausaleContMovimento = ?3), "
             "t(num, year, party, name, amount, due, j) AS (SELECT s.num, s.year, s.party, s.name, "
             "CASE k.j WHEN 3 THEN s.total - 2 * (s.total / 3) ELSE s.total / 3 END, "
             "date(s.first, '+' || (k.j + 1) || ' months', '-1 day'), k.j FROM s JOIN k) "
           + head
           + "SELECT num, year, substr(due, 9, 2), substr(due, 6, 2), CAST(substr(due, 1, 4) AS INTEGER), party, "
             "name, "
           + textOfCents("amount")
           + ", CASE WHEN due < ?2 THEN -1 ELSE 0 END, "
             "CAST(substr(due, 6, 2) AS INTEGER) * 100 + CAST(substr(due, 9, 2) AS INTEGER), 'RIBA', 'FM'"
           + (blnSales ? ", CASE WHEN due < ?2 THEN -1 ELSE 0 END, CASE WHEN due < ?2 THEN 1 ELSE 0 END" : "")
           + " FROM t ORDER BY num, j";
}

bool exec(sqlite3 *db, const QByteArray &sql, QString &strError) { return mblnExecRaw(db, QString::fromUtf8(sql), strError); }

// One year's postings of documents already written.
bool postYear(sqlite3 *db, const BusinessVolume &v, int intYear, QString &strError)
{
    // December of the last year stays unposted on the sales side. This limit is passed both to the
    // registrations and to the flag update at the end, which must agree.
    const int lastMonth = intYear == v.lastYear() ? 11 : 12;
    // Registrations of a year share one number range: invoices first, then credit notes, then
    // purchases. With the default volume credit notes start after 20000 and purchases after 21000.
    // The numbers stay distinct as long as each kind of document is numbered from 1 up to its
    // yearly count. The offsets use the full counts, so the unposted month leaves gaps in the last
    // year.
    const qint64 ncOffset = v.invoicesPerYear;
    const qint64 acOffset = ncOffset + v.creditNotesPerYear;
    // Counts as the paid limit for all years. With 2026 as last year, an invoice of November 2025
    // has its instalment of 2025-12-31 paid, and those of 2026-01-31 and 2026-02-28 open.
    const QString paidBefore = QStringLiteral("%1-01-01").arg(v.lastYear());
    // The temporary table is dropped and created anew for each year before it is filled. The &&
    // chain stops at the first failure, so strError keeps the message of the step that failed.
    bool ok = exec(db, kParties, strError) && mblnRunBound(db, kPartiesOfYear, {intYear}, strError)
              && mblnRunBound(db, salesRegistrations(kInvoices).constData(), {intYear, lastMonth, 0}, strError)
              && mblnRunBound(db, salesRegistrations(kCreditNotes).constData(), {intYear, lastMonth, ncOffset}, strError)
              && mblnRunBound(db, purchaseRegistrations().constData(), {intYear, acOffset}, strError);
    // The bound movement is the one whose party line goes to Dare: the invoice for customers, but
    // the credit note for suppliers. Registrations and parties must already be there, since the
    // lines are selected from both.
    ok = ok
         && mblnRunBound(db, registrationLines("0101", "0501", "050101", "020301", "NC").constData(),
                         {intYear, QStringLiteral("VE")}, strError)
         && mblnRunBound(db, registrationLines("0201", "0601", "060101", "020302", "AC").constData(),
                         {intYear, QStringLiteral("NF")}, strError);
    ok = ok && mblnRunBound(db, mbaCardRowsStatement(true, "0101").constData(), {intYear}, strError)
         && mblnRunBound(db, mbaCardRowsStatement(false, "0201").constData(), {intYear}, strError);
    // The instalments of the sales invoices and of the purchase invoices.
    ok = ok && mblnRunBound(db, instalments(true).constData(), {intYear, paidBefore, QStringLiteral("VE")}, strError)
         && mblnRunBound(db, instalments(false).constData(), {intYear, paidBefore, QStringLiteral("AC")}, strError);
    // Balances come after the card rows because they are summed from them.
    ok = ok && mblnRunBound(db, mbaBalancesStatement(true).constData(), {intYear}, strError)
         && mblnRunBound(db, mbaBalancesStatement(false).constData(), {intYear}, strError);
    // Sets the posted flag (-1) with the same year and month condition that selected the documents
    // for registration. Should the two conditions drift apart, the first check of
    // mstrBooksDisagree reports the difference.
    for (const SalesKind *k : {&kInvoices, &kCreditNotes})
        ok = ok
             && mblnRunBound(db,
                             QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3 = ?1 AND CAST(%4 AS INTEGER) <= ?2")
                                 .arg(L(k->table), L(k->flag), L(k->year), L(k->month))
                                 .toUtf8()
                                 .constData(),
                             {intYear, lastMonth}, strError);
    return ok;
}

} // namespace

// The steps depend on each other: an empty file, then masters and documents, then the further
// masters, then purchases and postings for each year. A failure in the later steps skips the
// COMMIT, so their transaction is not kept, while what mblnGenerateData wrote before remains in
// the file.
bool mblnGenerateBusinessYears(const BusinessVolume &v, QString &strError)
{
    QFile::remove(mstrDbFilePath());
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, strError))
        return false;
    // The masters, the documents, the sales side of the chart and the
    // warehouse.
    DataVolume d;
    d.customers = v.customers;
    d.articles = v.articles;
    d.firstYear = v.firstYear;
    d.years = v.years;
    d.invoicesPerYear = v.invoicesPerYear;
    d.rowsPerInvoice = v.rowsPerInvoice;
    d.creditNotesPerYear = v.creditNotesPerYear;
    d.deliveryNotes = v.deliveryNotes;
    d.deliveryNoteYear = v.lastYear();
    // The registrations are written by postYear, which also covers credit notes and purchases; the
    // books check expects exactly one per posted sales document.
    d.invoiceJournal = false;
    d.accountingMasters = true;
    // A total over all years, unlike the yearly counts above: 20000 a year for 10 years makes
    // 200000.
    d.stockMovements = v.movementsPerYear * v.years;
    d.stockYears = v.years;
    d.stockLastYear = v.lastYear();
    d.staleStockRows = false;
    if (!mblnGenerateData(d, strError))
        return false;

    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, strError);
    if (!db)
        return false;
    // The further masters also update customers and invoices, so the documents must exist by now.
    // Giving each twentieth invoice to customer 1 has to happen before postYear, which takes the
    // party of lines and instalments from the invoice. With 20000 invoices a year that makes 1000
    // for this customer.
    bool ok = mblnExecRaw(db, "BEGIN", strError) && mblnExecRaw(db, QString::fromLatin1(kFurtherMasters), strError)
              && mblnGenerateAgents(db, strError);
    PurchaseDocuments purchases;
    purchases.count = v.purchasesPerYear;
    // Start 10 and stride 10 follow the rule that every tenth party is a supplier: with 5000
    // parties these are the 500 numbers 10, 20 and so on up to 5000.
    purchases.firstSupplier = 10;
    purchases.suppliers = v.customers / 10;
    purchases.stride = 10;
    // Purchase documents of a year are written before that year is posted, because postYear
    // registers them too. A failed year ends the loop and leaves its message in strError.
    for (int y = v.firstYear; ok && y <= v.lastYear(); ++y) {
        purchases.year = y;
        ok = mblnGeneratePurchaseDocuments(db, purchases, strError) && postYear(db, v, y, strError);
    }
    ok = ok && mblnExecRaw(db, "COMMIT", strError);
    // Quotes are written after the COMMIT, outside the big transaction, and do not enter the
    // returned result.
    if (ok)
        mGenerateQuotes(db, v.lastYear(), v.quotes);
    mCloseDataFile(db);
    return ok;
}

QString mstrBooksDisagree()
{
    // A correlated count that refers to year, mv and num of an outer row, so the query using it
    // must call its documents d and provide these three columns.
    const QByteArray registrations =
        "(SELECT COUNT(*) FROM tb_prima_nota_main m WHERE m.N_RegAnno = d.year AND m.A_RegCausaleContMovimento = "
        "d.mv AND m.N_RegNumProtocollo = d.num)";
    const auto sum = [](const char *column) { return "SUM(" + centsOf(column) + ")"; };
    // Each statement counts offending rows, so 0 means agreement. Amount texts are compared in
    // whole cents and exactly. Balances and stock totals are numbers, not texts, so they are
    // multiplied by 100 and may differ by up to half a unit from rounding. The posted flag is -1,
    // which the CASE turns into the expected count of 1. The IFNULL in the instalment check makes
    // a posted invoice without instalments count as 0, so it is reported unless its total is 0.
    const std::pair<const char *, QByteArray> checks[] = {
        {"sales documents without exactly one registration (or unposted with one)",
         "SELECT COUNT(*) FROM (SELECT 'VE' AS mv, N_FattAnno AS year, I_NumFattura AS num, B_FattContabilizzata AS "
         "posted FROM tb_fatture_main UNION ALL SELECT 'NC', N_NotCrAnno, I_NumNotaCredito, B_NotCrContabilizzata "
         "FROM tb_notecredito_main) d WHERE "
             + registrations + " <> CASE d.posted WHEN 0 THEN 0 ELSE 1 END"},
        {"registrations whose Dare and Avere differ",
         "SELECT COUNT(*) FROM (SELECT " + sum("A_DesRegDare") + " - " + sum("A_DesRegAvere")
             + " AS diff FROM tb_prima_nota_descrizione GROUP BY N_RegAnno, I_NumRegistrazione) WHERE diff <> 0"},
        {"customer balances other than the sum of their card rows",
         "SELECT COUNT(*) FROM tb_saldo s WHERE ABS(s.M_SaldoTotale * 100 - (SELECT " + sum("c.A_ScDare") + " - "
             + sum("c.A_ScAvere")
             + " FROM tb_scheda_contabile c WHERE c.I_CodCliente = s.I_CodCliente AND c.N_ScAnnoRegistrazione = "
               "s.N_SaldoAnno)) > 0.5"},
        {"supplier balances other than the sum of their card rows",
         "SELECT COUNT(*) FROM tb_saldo_acquisti s WHERE ABS(s.M_SaldoTotale * 100 - (SELECT " + sum("c.A_ScDare")
             + " - " + sum("c.A_ScAvere")
             + " FROM tb_scheda_contabile_acquisti c WHERE c.I_CodFornitore = s.I_CodFornitore AND "
               "c.N_ScAnnoRegistrazione = s.N_SaldoAnno)) > 0.5"},
        {"posted invoices whose instalments do not sum to the total",
         "SELECT COUNT(*) FROM tb_fatture_main f WHERE f.B_FattContabilizzata <> 0 AND " + centsOf("f.A_FattTotale")
             + " <> IFNULL((SELECT " + sum("s.A_ScaImportoTot")
             + " FROM tb_scadenze s WHERE s.N_FattAnno = f.N_FattAnno AND s.I_NumFattura = f.I_NumFattura), 0)"},
        {"stock rows other than the sum of their movements",
         "SELECT COUNT(*) FROM tb_saldo_magazzino s WHERE ABS(s.N_SaldoTotale * 100 - (SELECT SUM(CASE m.A_MovSegno "
         "WHEN 'A' THEN 1 ELSE -1 END * "
             + centsOf("m.A_MovQuantita")
             + ") FROM tb_movimenti_magazzino m WHERE m.N_MovAnno = s.N_SaldoAnno AND m.I_CodDeposito = "
               "s.I_CodDeposito AND m.A_CodArticolo = s.A_CodArticolo)) > 0.5"},
    };
    QString err;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    // A file that cannot be opened returns the error text in place of the list of disagreements.
    if (!db)
        return err;
    QString out;
    for (const auto &[what, sql] : checks) {
        sqlite3_stmt *st = nullptr;
        // A COUNT yields one row, so anything but SQLITE_ROW is a failure. It is reported with the
        // SQLite message and the statement, so that a check that could not run does not look like
        // agreement. The message is read before the statement is finalized.
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK || sqlite3_step(st) != SQLITE_ROW)
            out += QStringLiteral("%1: %2\n").arg(QString::fromUtf8(sqlite3_errmsg(db)), QString::fromUtf8(sql));
        else if (const qint64 n = sqlite3_column_int64(st, 0); n != 0)
            out += QStringLiteral("%1 %2\n").arg(n).arg(QLatin1String(what));
        // Also reached when preparing failed; finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    mCloseDataFile(db);
    return out;
}

QString mstrTableVolumes()
{
    QString out;
    QString err;
    sqlite3 *db = mhOpenDataFile(mstrDbFilePath(), gstrDbPassword, false, err);
    if (!db)
        return err;
    for (const QString &t : mlstTableNames()) {
        sqlite3_stmt *st = nullptr;
        // A table name cannot be bound as a parameter, so it is put into the text; the names come
        // from the program's own table list.
        const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(t).toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW
            && sqlite3_column_int64(st, 0) > 0)
            out += QStringLiteral("%1 %2\n").arg(t, -36).arg(sqlite3_column_int64(st, 0), 10);
        sqlite3_finalize(st);
    }
    mCloseDataFile(db);
    return out;
}
