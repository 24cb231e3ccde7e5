// The journal store: a registration with what it moves (instalments, card
// rows, balances, purchase row) written, rewritten and read back; the
// checks of protocols and purchase rows; and a failure anywhere leaving the
// data file as it was.
#include "accounting/data/journalstore.h"
#include "core/db.h"
#include "testharness.h"

#include <QTest>

namespace {

constexpr int kYear = 2025;

// Puts the amount on the side the sign names and 0,00 on the other, never an empty text. Any sign
// but D counts as avere.
JournalEntryLine line(const char *type, const char *group, const char *account, const char *name, const char *sign,
                      const char *amount)
{
    JournalEntryLine l;
    l.groupType = QString::fromUtf8(type);
    l.group = QString::fromUtf8(group);
    l.account = QString::fromUtf8(account);
    l.description = QString::fromUtf8(name);
    l.sign = QString::fromUtf8(sign);
    const bool blnDare = l.sign == u"D";
    l.dare = blnDare ? QString::fromUtf8(amount) : QStringLiteral("0,00");
    l.avere = blnDare ? QStringLiteral("0,00") : QString::fromUtf8(amount);
    return l;
}

// Fills a registration of 03/02/2025 for a document of 31/01/2025 whose number equals the
// protocol. The list given to the plan has the order of the payment record read in
// loadReadsItBack: description, payment type, due type, days, commercial year, fixed day. The
// total has to be set before the plan is built, because the instalments are shares of it.
JournalEntry entry(qint64 number, const char *movement, const char *protocol, const char *total)
{
    JournalEntry e;
    e.number = number;
    e.day = QStringLiteral("03");
    e.month = QStringLiteral("02");
    e.year = kYear;
    e.reasonCode = QStringLiteral("1");
    e.reasonDescription = QStringLiteral("Causale");
    e.movement = QString::fromLatin1(movement);
    e.protocol = QString::fromLatin1(protocol);
    e.documentNumber = e.protocol;
    e.docDay = QStringLiteral("31");
    e.docMonth = QStringLiteral("01");
    e.docYear = QString::number(kYear);
    e.total = QString::fromLatin1(total);
    e.duePlan = duePlanOf(QStringLiteral("P"), {"term", "RIBA", "DF", "30;60;90;", "0", ""}, e.total);
    return e;
}

// The worked example: sale 8, protocol 15, customer 42, 1.000,00.
JournalEntry sale()
{
    JournalEntry e = entry(8, "VE", "15", "1.000,00");
    // A slot holds taxable amount, rate, description, VAT and one last text, left empty here.
    // 819,67 and 180,33 add up to the total, and the account lines below balance on the same
    // amounts.
    e.vatSlots[0] = {QStringLiteral("819,67"), QStringLiteral("22,00"), QStringLiteral("Iva 22%"),
                     QStringLiteral("180,33"), QString()};
    e.taxableTotal = QStringLiteral("819,67");
    e.vatTotal = QStringLiteral("180,33");
    e.outOfScopeTotal = QStringLiteral("0,00");
    e.lines = {line("C", "CLI", "42", "Rossi", "D", "1.000,00"), line("", "RIC", "R01", "ricavi", "A", "819,67"),
               line("", "IVA", "I01", "iva", "A", "180,33")};
    e.lines[0].item = QStringLiteral("15/2025");
    e.lines[0].itemMovement = QStringLiteral("VE");
    return e;
}

// The supplier stands in avere for AC and in dare for any other movement, with the cost line
// opposite, so a credit note takes back what an invoice added. No VAT slot is filled: a test that
// needs one adds it.
JournalEntry purchase(qint64 number, const char *movement, const char *protocol, const char *total)
{
    JournalEntry e = entry(number, movement, protocol, total);
    e.lines = {line("F", "FOR", "5", "Verdi", movement == QLatin1String("AC") ? "A" : "D", total),
               line("", "COS", "C01", "costi", movement == QLatin1String("AC") ? "D" : "A", total)};
    return e;
}

PurchaseSupplier supplier()
{
    return {QStringLiteral("5"), QStringLiteral("Verdi"), QStringLiteral("via Po 1"), QStringLiteral("10100"),
            QStringLiteral("Torino"), QStringLiteral("TO"), QString(), QStringLiteral("0987")};
}

// Passes a connection that was not opened here, and the tests expect the save to succeed all the
// same, so the store may not rely on its caller for an open one. onConn covers the other way, with
// a connection opened first.
JournalSaveResult insert(const JournalEntry &e, const std::optional<PurchaseSupplier> &s = std::nullopt)
{
    return JournalStore::insert(DbConn(), e, s);
}

// A fresh connection for each call.
JournalSaveResult onConn(bool blnNew, const JournalEntry &e, const std::optional<PurchaseSupplier> &s = std::nullopt)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return {};
    const JournalSaveResult r = blnNew ? JournalStore::insert(conn, e, s) : JournalStore::update(conn, e, s);
    mCloseDb(conn);
    return r;
}

// Every row of the tables a save touches, to compare before and after.
QString snapshot()
{
    // Covers the tables named here with all their columns. When a save begins to write another
    // table, add it, or the tests that expect nothing to be written will not see a leftover there.
    QStringList out;
    for (const char *t : {"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scadenze_acquisti",
                          "tb_scheda_contabile", "tb_scheda_contabile_acquisti", "tb_saldo", "tb_saldo_acquisti",
                          "tb_documenti_acquisto"})
        out << mstrRowsOf(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
    return out.join('\n');
}

// The reason and groups the load joins the registration with.
void chart()
{
    // The movement ve and the group type c are stored in lower case, while loadReadsItBack expects
    // VE and C. The description differs from the Causale that entry saves, which shows where a
    // loaded description was read.
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('1', 'Fattura vendita', 've')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('CLI', 'clienti', 'c'), ('RIC', 'ricavi', ''), ('IVA', 'iva', '')");
}

// The registration numbered 8, read back, to be saved modified with the
// worked example's plan.
JournalEntry stored()
{
    // Needs chart() and a saved registration 8. The load status is not looked at, so a caller
    // should check that the lines came back before it changes them. The plan is set again because
    // instalments are written from it.
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return {};
    JournalEntry e = JournalStore::load(conn, 8, kYear).loaded.entry;
    mCloseDb(conn);
    e.duePlan = sale().duePlan;
    return e;
}

} // namespace

class TestJournalStore : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_env = std::make_unique<TestEnv>(); }
    void cleanup() { m_env.reset(); }

    void saleWrittenWhole();
    void balancesFollowTheLines();
    void generalTakesItsIdentity();
    void purchaseRowInsertedAndUpdated();
    void modificationRewrites();
    void modificationOfVanishedRows();
    void failuresLeaveTheFile_data();
    void failuresLeaveTheFile();
    void protocolSequences();
    void takenNumberOrProtocolWritesNothing();
    void loadReadsItBack();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestJournalStore::saleWrittenWhole()
{
    const JournalSaveResult r = insert(sale());
    QVERIFY(r.ok());
    QCOMPARE(mstrRowsOf("SELECT I_CodRegistrazione, I_NumRegistrazione, N_RegNumProtocollo, A_RegTotRegistrazione, "
                    "A_RegImponibile1, A_RegImponibile2, A_RegImponibileTot, A_RegAlIva1, A_RegIva1, A_RegIvaTot, "
                    "A_RegFuoriCampoIva, A_RegCausaleContMovimento FROM tb_prima_nota_main"),
             QString::number(r.id) + "|8|15|1.000,00|819,67||819,67|22,00|180,33|180,33|0,00|VE");
    QCOMPARE(mstrRowsOf("SELECT A_CodConto, A_DesRegDare, A_DesRegAvere, N_DesRegPartitaNum, N_DesRegPartitaAnno, "
                    "A_DesRegPartitaMov FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione"),
             QStringLiteral("42|1.000,00|0,00|15|2025|VE,R01|0,00|819,67|0|0|,I01|0,00|180,33|0|0|"));
    // The document date 31/01/2025 plus 30, 60 and 90 days gives 2 March, 1 April and 1 May.
    // N_ScaOrdine is month times 100 plus day, hence 302, 401 and 501, which sorts by date within
    // a year. 1.000,00 divided by three leaves a cent over, and the last instalment takes it:
    // 333,33, 333,33 and 333,34.
    QCOMPARE(mstrRowsOf("SELECT I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodCliente, A_ScaCliente, "
                    "A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza, "
                    "B_ScaRiBaPresentata, I_CodBanca FROM tb_scadenze ORDER BY I_CodScadenza"),
             QStringLiteral("15|2025|02|03|2025|42|Rossi|333,33|0|302|RIBA|DF|0|0,"
                            "15|2025|01|04|2025|42|Rossi|333,33|0|401|RIBA|DF|0|0,"
                            "15|2025|01|05|2025|42|Rossi|333,34|0|501|RIBA|DF|0|0"));
    const qint64 lngCustomerLine =
        TestEnv::query("SELECT MIN(I_CodDesRegistrazione) FROM tb_prima_nota_descrizione").number(0, 0);
    // The one party line gives one card row, tied to the identity of that line; the R01 and I01
    // lines give none. N_ScOrdine is built from the registration date, 3 February giving 203, not
    // from the document's. The side without an amount is stored as 0, not 0,00.
    QCOMPARE(mstrRowsOf("SELECT I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, N_ScAnnoRegistrazione, "
                    "N_ScNumProtocollo, A_ScDataDocumentoReg, N_ScNumDocumento, N_ScAnnoDocumento, A_ScDataDocumento, "
                    "A_ScDescrizione, A_ScDare, A_ScAvere, A_ScDareAvere, N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, "
                    "N_ScPartitaAnno, I_CodDesRegistrazione FROM tb_scheda_contabile"),
             QStringLiteral("42|03|02|2025|15|03/02/2025|15|2025|31/01/2025|Emessa Ft. n° 15 del 31/01/2025|1.000,00|0|D|"
                            "203|1|15|2025|")
                 + QString::number(lngCustomerLine));
    QCOMPARE(mstrRowsOf("SELECT N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"),
             QStringLiteral("2025|42|1000|0"));
    // No purchase row, no supplier card for a sale.
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_documenti_acquisto"), QStringLiteral("0"));
}

// Dare raises a balance and avere lowers it. Customer 42 gets 1000 + 500 - 200 + 100 = 1400 and
// customer 43 gets -100; supplier 5 gets -610 + 100 = -510.
void TestJournalStore::balancesFollowTheLines()
{
    QVERIFY(insert(sale()).ok());
    JournalEntry e = entry(9, "VE", "16", "500,00");
    e.lines = {line("C", "CLI", "42", "Rossi", "D", "500,00"), line("", "RIC", "R01", "r", "A", "500,00")};
    QVERIFY(insert(e).ok());
    e = entry(10, "NC", "1", "200,00");
    e.lines = {line("C", "CLI", "42", "Rossi", "A", "200,00"), line("", "RIC", "R01", "r", "D", "200,00")};
    QVERIFY(insert(e).ok());
    // A stale row stays stale while it moves.
    TestEnv::exec("UPDATE tb_saldo SET B_SaldoUpdate = -1");
    // Supplier 5 has no balance row yet, so the update above did not reach it: the row made here
    // starts with flag 0, as does the later one of customer 43, while 42 keeps -1.
    QVERIFY(insert(purchase(11, "AC", "1", "610,00")).ok());
    QVERIFY(insert(purchase(12, "NF", "2", "100,00")).ok());
    // A general one moves each party by its own line.
    e = entry(13, "GE", "", "100,00");
    e.lines = {line("C", "CLI", "42", "Rossi", "D", "100,00"), line("C", "CLI", "43", "Bianchi", "A", "100,00")};
    QVERIFY(insert(e).ok());
    QCOMPARE(mstrRowsOf("SELECT I_CodCliente, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo ORDER BY I_CodCliente"),
             QStringLiteral("42|1400|-1,43|-100|0"));
    QCOMPARE(mstrRowsOf("SELECT I_CodFornitore, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo_acquisti"),
             QStringLiteral("5|-510|0"));
    // Only an invoice writes instalments: the credit notes and the general
    // registration none.
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_scadenze"), QStringLiteral("6"));
    QCOMPARE(mstrRowsOf("SELECT COUNT(*), MIN(I_NumProtocollo), MIN(A_ScaFornitore), MIN(A_ScaImportoTot) "
                    "FROM tb_scadenze_acquisti"),
             QStringLiteral("3|1|Verdi|203,33"));
}

// A general registration ignores the protocol 77 it is given and stores its own identity there.
// The VAT fields filled in below must be stored empty. Its card rows show protocol 0 and
// N_ScInsDoc 0, where the sale had 1, and the reason's description in place of the invoice text.
void TestJournalStore::generalTakesItsIdentity()
{
    QList<qint64> ids;
    for (qint64 n : {20, 21}) {
        JournalEntry e = entry(n, "GE", "77", "300,00");
        e.vatSlots[0].rate = QStringLiteral("22,00");  // a GE reads no VAT slot
        e.taxableTotal = QStringLiteral("1,00");
        e.lines = {line("", "BAN", "B01", "banca", "D", "300,00"), line("C", "CLI", "42", "Rossi", "A", "300,00"),
                   line("F", "FOR", "5", "Verdi", "D", "300,00")};
        const JournalSaveResult r = insert(e);
        QVERIFY(r.ok());
        ids << r.id;
    }
    QCOMPARE(mstrRowsOf("SELECT N_RegNumProtocollo, A_RegImponibile1 || A_RegAlIva1 || A_RegDescAlIva1 || "
                    "A_RegIva1 || A_RegAlIvaInd1 || A_RegImponibileTot || A_RegIvaTot || A_RegFuoriCampoIva "
                    "FROM tb_prima_nota_main ORDER BY I_CodRegistrazione"),
             QString::number(ids[0]) + "|," + QString::number(ids[1]) + "|");
    QCOMPARE(mstrRowsOf("SELECT N_ScNumProtocollo, N_ScInsDoc, A_ScDescrizione, A_ScDare, A_ScAvere, A_ScDareAvere "
                    "FROM tb_scheda_contabile_acquisti LIMIT 1"),
             QStringLiteral("0|0|Causale|300,00|0|D"));
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_scheda_contabile WHERE N_ScNumProtocollo = 0 AND A_ScAvere = '300,00'"),
             QStringLiteral("2"));
}

void TestJournalStore::purchaseRowInsertedAndUpdated()
{
    JournalEntry e = purchase(4, "AC", "7", "122,00");
    e.documentNumber = QStringLiteral("F-778");
    e.vatCode = QStringLiteral("22");
    e.vatDescription = QStringLiteral("Iva 22%");
    e.vatRate = QStringLiteral("22,00");
    e.paymentCode = QStringLiteral("P");
    e.paymentDescription = QStringLiteral("Rimessa");
    e.vatSlots[0] = {QStringLiteral("100,00"), QStringLiteral("22,00"), QStringLiteral("Iva 22%"),
                     QStringLiteral("22,00"), QString()};
    e.taxableTotal = QStringLiteral("100,00");
    e.vatTotal = QStringLiteral("22,00");
    e.outOfScopeTotal = QStringLiteral("0,00");
    QVERIFY(insert(e, supplier()).ok());
    const QString strColumns =
        "I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, A_NumDocumento, A_DocGiorno, A_DocMese, "
        "A_DocAnno, A_CodCausale, I_CodFornitore, A_DocFornitore, A_DocIndirizzo, A_DocCap, A_DocComune, "
        "A_DocProvincia, A_DocTelefono, A_DocPIva, A_CodPagamento, A_DocPagamento, I_CodBanca, A_DocBanca, "
        "A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, A_DocNote, A_DocImponibile1, A_DocImponibile2, "
        "A_DocImponibileTot, A_DocAlIva1, A_DocIva1, A_DocIvaTot, A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, "
        "A_DocImpRitAcc, A_DocTipo, B_DocContabilizzato";
    QCOMPARE(mstrRowsOf("SELECT " + strColumns + " FROM tb_documenti_acquisto"),
             QStringLiteral("7|03|02|2025|F-778|31|01|2025||5|Verdi|via Po 1|10100|Torino|TO||0987|P|Rimessa|0||22|"
                            "Iva 22%|22,00|||100,00||100,00|22,00|22,00|22,00|0,00|122,00|0||FATT|0"));
    // Over a row of its protocol: bank, notes, withholding and kind stay.
    TestEnv::exec("UPDATE tb_documenti_acquisto SET I_CodBanca = 3, A_DocBanca = 'Banca', A_DocNote = 'nota', "
                  "B_DocRitAcc = -1, A_DocImpRitAcc = '50,00', A_DocImponibile2 = '9,00'");
    // Frees number 4 and protocol 7, which the save would otherwise find taken. The card row of
    // the first save stays, so two are read below, F-778 and F-779.
    TestEnv::exec("DELETE FROM tb_prima_nota_main");
    e.documentNumber = QStringLiteral("F-779");
    QVERIFY(insert(e, supplier()).ok());
    // The overwrite keeps bank 3, the note and the withholding, but rewrites the VAT slots from
    // the registration: the 9,00 put in A_DocImponibile2 is emptied, since the second slot of the
    // entry is empty.
    QCOMPARE(mstrRowsOf("SELECT COUNT(*), A_NumDocumento, I_CodBanca, A_DocBanca, A_DocNote, B_DocRitAcc, A_DocImpRitAcc, "
                    "A_DocImponibile2, A_DocTipo FROM tb_documenti_acquisto"),
             QStringLiteral("1|F-779|3|Banca|nota|-1|50,00||FATT"));
    QCOMPARE(mstrRowsOf("SELECT A_ScNumDocumento, A_ScDescrizione, A_ScAvere FROM tb_scheda_contabile_acquisti "
                    "ORDER BY I_CodSchedaContabile"),
             QStringLiteral("F-778|Ricevuta Ft. n° F-778 del 31/01/2025|122,00,F-779|Ricevuta Ft. n° F-779 del "
                            "31/01/2025|122,00"));

    // Another supplier's row, or one of another kind, belongs to another.
    bool blnOfAnother = true;
    DbError err;
    DbConn conn;
    QVERIFY(dbOpen(conn, err));
    QVERIFY(purchaseRowOfAnother(conn, kYear, 7, QStringLiteral("5"), QStringLiteral("AC"), blnOfAnother, err));
    // The flag began as true, so this shows that the call clears it and does not merely leave it
    // alone.
    QVERIFY(!blnOfAnother);
    QVERIFY(purchaseRowOfAnother(conn, kYear, 7, QStringLiteral("6"), QStringLiteral("AC"), blnOfAnother, err));
    QVERIFY(blnOfAnother);
    // The row was written by an AC, with kind FATT, so the same supplier asking with NF still
    // meets a document of another kind.
    QVERIFY(purchaseRowOfAnother(conn, kYear, 7, QStringLiteral("5"), QStringLiteral("NF"), blnOfAnother, err));
    QVERIFY(blnOfAnother);
    // No row exists in that year, and a protocol without a row belongs to nobody else.
    QVERIFY(purchaseRowOfAnother(conn, kYear + 1, 7, QStringLiteral("6"), QStringLiteral("NF"), blnOfAnother, err));
    QVERIFY(!blnOfAnother);
    mCloseDb(conn);
}

// Takes one registration through three modifications: notes alone, then number, lines and document
// date, then the protocol. The same entry is carried along, so each step starts from what the one
// before left in it.
void TestJournalStore::modificationRewrites()
{
    chart();
    QVERIFY(insert(sale()).ok());
    TestEnv::exec("UPDATE tb_scadenze SET B_ScaPagata = -1 WHERE N_ScaOrdine = 302");
    const QString strCard = mstrRowsOf("SELECT I_CodSchedaContabile FROM tb_scheda_contabile");
    JournalEntry e = stored();
    QCOMPARE(e.lines.size(), 3);

    // A note changed only: instalments kept (a paid one stays paid), the card
    // row rewritten in place, the balance stale.
    e.lines[1].note = QStringLiteral("nota nuova");
    // The note of the party line becomes the description of its card row. The apostrophe checks
    // that such a text reaches the table whole.
    e.lines[0].note = QStringLiteral("l'incasso");
    e.blnRewriteDueDates = false;
    QVERIFY(onConn(false, e).ok());
    QCOMPARE(mstrRowsOf("SELECT A_ScaGiorno || A_ScaMese, B_ScaPagata FROM tb_scadenze ORDER BY I_CodScadenza"),
             QStringLiteral("0203|-1,0104|0,0105|0"));
    QCOMPARE(mstrRowsOf("SELECT I_CodSchedaContabile, A_ScDescrizione FROM tb_scheda_contabile"),
             strCard + "|l'incasso");
    // This save does not recompute the balance: the amount stays 1000 and the flag goes to -1.
    QCOMPARE(mstrRowsOf("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"), QStringLiteral("1000|-1"));

    // Lines added, updated, removed; the number changed; instalments again.
    const qint64 lngVat = e.lines[2].id;
    e.number = 18;
    e.lines[1].avere = QStringLiteral("800,00");
    e.lines.removeAt(2);
    // An identity of 0 names no stored line and has to be passed over without failing the save.
    e.removedLineIds = {lngVat, 0};
    e.lines << line("", "IVA", "I02", "iva 2", "A", "200,00");
    e.docDay = QStringLiteral("01");
    e.docMonth = QStringLiteral("02");
    e.blnRewriteDueDates = true;
    // With the document date at 01/02/2025, 30, 60 and 90 days fall on 3 March, 2 April and 2 May.
    // All three are unpaid, as the paid flag went with the row it stood on.
    QVERIFY(onConn(false, e).ok());
    QCOMPARE(mstrRowsOf("SELECT I_NumRegistrazione, A_CodConto, A_DesRegAvere FROM tb_prima_nota_descrizione "
                    "ORDER BY I_CodDesRegistrazione"),
             QStringLiteral("18|42|0,00,18|R01|800,00,18|I02|200,00"));
    QCOMPARE(mstrRowsOf("SELECT I_NumRegistrazione FROM tb_prima_nota_main"), QStringLiteral("18"));
    QCOMPARE(mstrRowsOf("SELECT A_ScaGiorno || A_ScaMese, B_ScaPagata FROM tb_scadenze ORDER BY I_CodScadenza"),
             QStringLiteral("0303|0,0204|0,0205|0"));
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_scheda_contabile"), QStringLiteral("1"));

    // A protocol changed: the old protocol's instalments go too.
    e.protocol = QStringLiteral("16");
    // removedLineIds still names the VAT line that the save before deleted, so a removal that
    // finds no row must not fail. The instalments of 15 have to be found by the protocol stored so
    // far, as the entry already says 16.
    QVERIFY(onConn(false, e).ok());
    QCOMPARE(mstrRowsOf("SELECT DISTINCT I_NumFattura FROM tb_scadenze"), QStringLiteral("16"));
}

// A line that should be updated and is gone ends the save with NotFound, unlike a line to be
// removed. The store must neither insert it again nor keep the changes made up to that point.
void TestJournalStore::modificationOfVanishedRows()
{
    chart();
    QVERIFY(insert(sale()).ok());
    JournalEntry e = stored();
    QCOMPARE(e.lines.size(), 3);
    e.blnRewriteDueDates = true;
    // A kept line deleted meanwhile: not found, nothing written.
    TestEnv::exec("DELETE FROM tb_prima_nota_descrizione WHERE A_CodConto = 'I01'");
    const QString strBefore = snapshot();
    JournalSaveResult r = onConn(false, e);
    QCOMPARE(r.status, JournalStatus::NotFound);
    QCOMPARE(snapshot(), strBefore);
    // The header deleted meanwhile.
    TestEnv::exec("DELETE FROM tb_prima_nota_main");
    r = onConn(false, e);
    QCOMPARE(r.status, JournalStatus::NotFound);
    QCOMPARE(mstrRowsOf("SELECT COUNT(*) FROM tb_prima_nota_main"), QStringLiteral("0"));
}

// The triggers stop a save that has already written something: I01 is the last line of the sale,
// 501 its last instalment. For the modification the document date becomes 01/02/2025, which moves
// the third instalment to 2 May, so that trigger waits for 502.
void TestJournalStore::failuresLeaveTheFile_data()
{
    QTest::addColumn<QString>("trigger");
    QTest::addColumn<bool>("modification");
    const QString fail = QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'forced'); END");
    QTest::newRow("third line") << "CREATE TRIGGER f BEFORE INSERT ON tb_prima_nota_descrizione WHEN NEW.A_CodConto = 'I01'" + fail
                                << false;
    QTest::newRow("third instalment") << "CREATE TRIGGER f BEFORE INSERT ON tb_scadenze WHEN NEW.N_ScaOrdine = 501" + fail
                                      << false;
    QTest::newRow("second balance") << "CREATE TRIGGER f BEFORE INSERT ON tb_saldo WHEN NEW.I_CodCliente = 43" + fail
                                    << false;
    QTest::newRow("purchase row") << "CREATE TRIGGER f BEFORE INSERT ON tb_documenti_acquisto" + fail << false;
    QTest::newRow("modification's third instalment")
        << "CREATE TRIGGER f BEFORE INSERT ON tb_scadenze WHEN NEW.N_ScaOrdine = 502" + fail << true;
}

void TestJournalStore::failuresLeaveTheFile()
{
    QFETCH(QString, trigger);
    QFETCH(bool, modification);
    chart();
    QVERIFY(insert(sale()).ok());
    TestEnv::exec(trigger);
    const QString strBefore = snapshot();
    JournalSaveResult r;
    if (modification) {
        JournalEntry e = stored();
        e.docDay = QStringLiteral("01");
        e.docMonth = QStringLiteral("02");
        r = onConn(false, e);
    } else {
        // Number 9 and protocol 16 are free, so the save gets past those checks and reaches the
        // trigger. Customer 43 has no balance row, so one must be inserted; the row of customer 42
        // exists already and would not fire a trigger on INSERT of 43.
        JournalEntry e = sale();
        e.number = 9;
        e.protocol = QStringLiteral("16");
        e.lines[0].account = QStringLiteral("43");
        if (trigger.contains("tb_saldo"))
            e.lines.insert(1, line("C", "CLI", "44", "Neri", "D", "0,00"));
        r = onConn(true, trigger.contains("tb_documenti") ? purchase(9, "AC", "3", "10,00") : e,
                   trigger.contains("tb_documenti") ? std::optional(supplier()) : std::nullopt);
    }
    QCOMPARE(r.status, JournalStatus::Failed);
    // The text of the trigger shows that the failure is the forced one; a save refused for some
    // other reason could leave the tables unchanged too.
    QVERIFY(r.error.strDetails.contains("forced"));
    QCOMPARE(snapshot(), strBefore);
}

void TestJournalStore::protocolSequences()
{
    // The AC row is stored in lower case and must still be found. NF 9 belongs to 2024, so 9 is
    // free in 2025.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (1, 2025, 5, 'ac'), (2, 2025, 7, 'VE'), (3, 2024, 9, 'NF')");
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    // Gives 1, 0 or failed for one question, so that several answers join into one text that shows
    // which of them is wrong.
    const auto taken = [&](const char *mv, qint64 p, std::optional<qint64> except = std::nullopt) {
        bool b = false;
        if (!journalProtocolTaken(conn, kYear, QString::fromLatin1(mv), p, except, b, err))
            return QStringLiteral("failed");
        return QString::number(b);
    };
    // AC and NF share their sequence; VE and NC do not; other years do not count.
    QCOMPARE(taken("NF", 5) + taken("AC", 5) + taken("NC", 7) + taken("VE", 7) + taken("VE", 5) + taken("NF", 9),
             QStringLiteral("110100"));
    // The excepted registration is left out of the search, so a stored one does not find its own
    // protocol taken: excepting the one that holds 5 gives 0, excepting another gives 1.
    QCOMPARE(taken("AC", 5, 1) + taken("AC", 5, 2), QStringLiteral("01"));
    mCloseDb(conn);
}

// The save checks the number and the protocol again inside its write: one
// another copy stored meanwhile is answered with its message and, for a new
// registration, the next one as proposal; nothing is written.
void TestJournalStore::takenNumberOrProtocolWritesNothing()
{
    chart();
    QVERIFY(insert(sale()).ok());
    const QString before = snapshot();
    const auto answer = [](const JournalSaveResult &r) {
        return QStringLiteral("%1|%2|%3")
            .arg(int(r.status))
            .arg(r.taken.intMessage)
            .arg(r.taken.strProposal);
    };
    // Number 8 is still taken while protocol 16 is free: message 340, with 9 as the next number.
    JournalEntry again = sale();
    again.protocol = QStringLiteral("16");
    QCOMPARE(answer(insert(again)), QStringLiteral("%1|340|9").arg(int(JournalStatus::NumberTaken)));
    // Now number 9 is free and protocol 15 is held by the sale: message 312, with 16 as the next
    // protocol.
    again.number = 9;
    again.protocol = QStringLiteral("15");
    QCOMPARE(answer(insert(again)), QStringLiteral("%1|312|16").arg(int(JournalStatus::ProtocolTaken)));
    QCOMPARE(snapshot(), before);
    JournalEntry purchaseNote = purchase(9, "NF", "15", "100,00");
    QVERIFY(insert(purchaseNote, supplier()).ok());  // another sequence
    const QString withNote = snapshot();
    // A stored registration renumbered to a taken number: no proposal.
    JournalEntry renumbered = stored();
    // Number 9 is held by the credit note saved above; a modification answers 339 where a new
    // registration answers 340.
    renumbered.number = 9;
    QCOMPARE(answer(onConn(false, renumbered)), QStringLiteral("%1|339|").arg(int(JournalStatus::NumberTaken)));
    QCOMPARE(snapshot(), withNote);
}

// The names saved differ from those in the tables, so the result tells where each was read: Rossi
// was saved and rossi comes back from tb_clienti, ricavi was saved and ricavi vendite comes back
// from tb_conti. The reason's description is likewise the one in its table, not Causale.
void TestJournalStore::loadReadsItBack()
{
    chart();
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES "
                  "('R01', 'ricavi vendite', 'RIC', 'N')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (42, 'rossi', 'CLIFOR')");
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
                  "A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) VALUES ('P', 'riba', 'RIBA', 'DF', '30;', 0, '5')");
    JournalEntry e = sale();
    e.paymentCode = QStringLiteral("P");
    // No VAT row has this code. The load still answers Found and reports the gap through
    // blnVatFound, so a registration can be opened after its VAT code was deleted.
    e.vatCode = QStringLiteral("XX");  // deleted since
    QVERIFY(insert(e).ok());
    DbConn conn;
    DbError err;
    QVERIFY(dbOpen(conn, err));
    const JournalLoadResult r = JournalStore::load(conn, 8, kYear);
    QCOMPARE(JournalStore::load(conn, 8, kYear + 1).status, JournalStatus::NotFound);
    mCloseDb(conn);
    QCOMPARE(r.status, JournalStatus::Found);
    const LoadedJournalEntry &l = r.loaded;
    QCOMPARE(l.entry.movement + "|" + l.entry.reasonDescription + "|" + l.entry.protocol + "|" + l.entry.total + "|"
                 + l.entry.vatSlots[0].taxable + "|" + l.entry.vatSlots[1].rate,
             QStringLiteral("VE|Fattura vendita|15|1.000,00|819,67|"));
    QVERIFY(l.blnPaymentFound && !l.blnVatFound);
    QCOMPARE(l.paymentRecord, QStringList({"Riba", "RIBA", "DF", "30;", "0", "5"}));
    QStringList lines;
    for (const JournalEntryLine &x : l.entry.lines)
        lines << QStringList{x.groupType, x.account, x.description, x.accountType, x.sign, x.item}.join('|');
    // The VAT account is not in the chart: its description stays empty.
    QCOMPARE(lines, QStringList({"C|42|rossi||D|15/2025", "|R01|ricavi vendite|N|A|", "|I01|||A|"}));
}

QTEST_GUILESS_MAIN(TestJournalStore)
#include "tst_journalstore.moc"
