// Posting of invoices and credit notes: what one document writes into the
// journal, instalments, card and balance; the outcome of each kind of
// incomplete or already registered document; the run's reason look-up,
// numbering, atomicity and retries of the header.
#include "accounting/data/posting.h"
#include "core/db.h"
#include "sales/invoices/data/invoicestore.h"
#include "../postingfixture.h"
#include "testharness.h"

#include <QTest>

using namespace PostingFixture;

namespace {

// A results array of the documents, as the posting window gathers it.
DbRows documents(const QString &strMovement, const QList<qint64> &numbers)
{
    // The array is addressed field first, then row. It is all that runPosting is given to identify
    // the documents, so number, year and movement must be filled in for each row.
    DbRows rows;
    rows.resize(kPostingFields, int(numbers.size()));
    for (int i = 0; i < numbers.size(); ++i) {
        rows.at(pfNumber, i) = QString::number(numbers.at(i));
        rows.at(pfYear, i) = QString::number(kYear);
        // 0 means no outcome yet. It is still there after a run that failed, which is how the
        // tests see that no result was handed back.
        rows.at(pfResult, i) = qint64(0);
        rows.at(pfMovement, i) = strMovement;
    }
    return rows;
}

// Reads the outcome of each row in the order the documents were given, so a list of expected codes
// lines up with the numbers passed to documents().
QList<int> codesOf(const DbRows &rows)
{
    QList<int> out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << int(rows.number(pfResult, i));
    return out;
}

// Posts without a progress callback. The array is taken by reference because the run writes its
// outcome codes into it.
PostingRunResult run(DbRows &rows)
{
    return runPosting(rows);
}

// Gives the count as text, since rowsOf joins everything into a string; expected values are
// therefore strings too. The table name goes straight into the SQL, so pass only literals.
QString count(const char *table)
{
    return rowsOf(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
}

// A registration already in the journal.
void registration(qint64 number, qint64 protocol, const char *movement)
{
    // Writes the journal header alone, with no account lines, instalments or card entry. Counts of
    // those tables in a test therefore come only from documents that were really posted. The
    // protocol is the document's number, the first argument the registration's own number.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (?, ?, ?, ?)",
                  {number, kYear, protocol, movement});
}

} // namespace

// Each test compares whole table contents with one string: fields are separated by a bar, rows by
// a comma, and an empty column leaves nothing between its bars. Flags are stored as -1 for true.
// Amounts are text in Italian format, such as 1.270,00, except the balance, which is a plain
// number.
class TestPosting : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each test function and again before each data row, so no test sees
    // rows written by another and numbering restarts every time.
    void init()
    {
        // The environment must exist before all() is called, because the fixture helpers work on
        // the current test database.
        m_env = std::make_unique<TestEnv>();
        all();
    }
    void cleanup() { m_env.reset(); }

    void invoiceWritesTheWorkedExample()
    {
        // The highest registration number of the year becomes 7, so the invoice must get 8. Its
        // protocol 3 and movement GE do not match invoice 15, so it does not count as already
        // registered.
        registration(7, 3, "GE");
        addInvoice(invoice15());
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prPosted});

        // The 50,00 at rate 0 goes to the out-of-scope column and is left out of the taxable
        // total: 1.000,00 + 50,00 + 220,00 = 1.270,00. The registration number is 8, while the
        // protocol is the document number 15.
        QCOMPARE(rowsOf("SELECT I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, A_CodCausaleCont, "
                        "N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, A_RegDocAnno, "
                        "A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegImponibile1, A_RegImponibile2, "
                        "A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, A_RegAlIva2, A_RegAlIva3, A_RegDescAlIva1, "
                        "A_RegDescAlIva2, A_RegAlIvaInd1, A_RegAlIvaInd2, A_RegAlIvaInd3, A_RegIva1, A_RegIva2, "
                        "A_RegIvaTot, A_RegFuoriCampoIva, A_RegCausaleContMovimento "
                        "FROM tb_prima_nota_main WHERE N_RegNumProtocollo = 15"),
                 QString::fromUtf8("8|03|02|2025|VEN|15|15|03|02|2025|RB|22|1.270,00|1.000,00|50,00||1.000,00|22|0||"
                                   "Iva 22%|Esente||||220,00|0,00|220,00|50,00|VE"));
        // The entry must balance: 1.270,00 debit on the customer against 1.050,00 + 220,00 credit.
        // The revenue line includes the out-of-scope 50,00. Only the customer's line carries the
        // reference to the open item, 15 of 2025 VE; the others hold 0, 0 and an empty movement.
        QCOMPARE(rowsOf("SELECT I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, A_DesRegNota, A_DesRegDare, "
                        "A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, N_DesRegPartitaAnno, A_DesRegPartitaMov "
                        "FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione"),
                 QStringLiteral("8|2025|01|42||1.270,00|0,00|D|15|2025|VE,"
                                "8|2025|05|0501||0,00|1.050,00|A|0|0|,"
                                "8|2025|12|1201||0,00|220,00|A|0|0|"));
        // The total is split in two halves of 635,00. The order column is month times 100 plus
        // day, so 31/03 gives 331 and 30/04 gives 430, which sorts by date within a year.
        QCOMPARE(rowsOf("SELECT I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodCliente, "
                        "A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, "
                        "A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca FROM tb_scadenze ORDER BY I_CodScadenza"),
                 QStringLiteral("15|2025|31|03|2025|42|Alfa Spa|635,00|0|331|RIBA|FM|0|0,"
                                "15|2025|30|04|2025|42|Alfa Spa|635,00|0|430|RIBA|FM|0|0"));
        // The join proves that the card entry points at the customer's journal line, account 42,
        // and not at the revenue or VAT line. The unused side is written as 0 here, whereas the
        // journal lines write 0,00.
        QCOMPARE(rowsOf("SELECT s.I_CodCliente, s.A_ScGiornoRegistrazione, s.A_ScMeseRegistrazione, "
                        "s.N_ScAnnoRegistrazione, s.N_ScNumProtocollo, s.A_ScDataDocumentoReg, s.N_ScNumDocumento, "
                        "s.N_ScAnnoDocumento, s.A_ScDataDocumento, s.A_ScDescrizione, s.A_ScDare, s.A_ScAvere, "
                        "s.A_ScDareAvere, s.N_ScOrdine, s.N_ScInsDoc, s.N_ScPartitaNum, s.N_ScPartitaAnno, "
                        "d.A_CodConto FROM tb_scheda_contabile s INNER JOIN tb_prima_nota_descrizione d "
                        "ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione"),
                 QString::fromUtf8("42|03|02|2025|15|03/02/2025|15|2025|03/02/2025|Emessa Ft. n° 15 del 03/02/2025|"
                                   "1.270,00|0|D|203|1|15|2025|42"));
        // No balance row existed for this customer and year, so one is created with the full total
        // and the update flag at 0.
        QCOMPARE(rowsOf("SELECT N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"),
                 QStringLiteral("2025|42|1270|0"));
        QCOMPARE(rowsOf("SELECT B_FattContabilizzata FROM tb_fatture_main"), QStringLiteral("-1"));
    }

    // An invoice as the invoice wizard saves it posts as the example does.
    void savedInvoicePostsTheSameWay()
    {
        // Goes through InvoiceStore instead of the fixture's direct insert, so a change in how the
        // store writes columns or amounts that posting cannot read shows up here.
        Invoice inv;
        InvoiceHeader &h = inv.header;
        h.number = 15;
        h.day = QStringLiteral("03");
        h.month = QStringLiteral("02");
        h.year = kYear;
        h.kind = QStringLiteral("IMM");
        h.customerId = 42;
        h.customerName = QStringLiteral("Alfa Spa");
        h.paymentCode = QStringLiteral("RB");
        h.vatCode = QStringLiteral("22");
        h.vat.vatSlots[0] = {QStringLiteral("22"), QStringLiteral("1.000,00"), QStringLiteral("Iva 22%"),
                             QStringLiteral("220,00")};
        // The exempt slot has the rate written as 0, which is what moves its 50,00 out of the VAT
        // taxable amount.
        h.vat.vatSlots[1] = {QStringLiteral("0"), QStringLiteral("50,00"), QStringLiteral("Esente"),
                             QStringLiteral("0,00")};
        // The stored total covers both slots, 1.000,00 + 50,00. Posting has to take the exempt
        // part off again, hence 1.000,00 in the journal below.
        h.vat.taxableTotal = QStringLiteral("1.050,00");
        h.vat.vatTotal = QStringLiteral("220,00");
        h.total = QStringLiteral("1.270,00");
        QVERIFY(InvoiceStore::insert(inv).ok());
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prPosted});
        QCOMPARE(rowsOf("SELECT A_RegTotRegistrazione, A_RegImponibileTot, A_RegFuoriCampoIva, A_RegIvaTot "
                        "FROM tb_prima_nota_main"),
                 QStringLiteral("1.270,00|1.000,00|50,00|220,00"));
        // Debit and credit are glued together without a separator: 1.270,00 and 0,00, then 0,00
        // and 1.050,00, then 0,00 and 220,00.
        QCOMPARE(rowsOf("SELECT A_DesRegDare || A_DesRegAvere FROM tb_prima_nota_descrizione "
                        "ORDER BY I_CodDesRegistrazione"),
                 QStringLiteral("1.270,000,00,0,001.050,00,0,00220,00"));
        QCOMPARE(rowsOf("SELECT A_ScaImportoTot || ' ' || N_ScaOrdine FROM tb_scadenze ORDER BY I_CodScadenza"),
                 QStringLiteral("635,00 331,635,00 430"));
        QCOMPARE(rowsOf("SELECT B_FattContabilizzata FROM tb_fatture_main"), QStringLiteral("-1"));
    }

    // The mirror image of an invoice: the customer is credited, revenue and VAT are debited, the
    // balance goes down and no instalments are made.
    void creditNoteTakesTheOtherSides()
    {
        addCreditNote(creditNote4());
        // An existing balance row keeps its stale flag.
        TestEnv::exec("INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate) "
                      "VALUES (2025, 42, 1000, -1)");
        DbRows rows = documents(QStringLiteral("NC"), {4});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prPosted});
        QCOMPARE(rowsOf("SELECT I_NumRegistrazione, A_CodCausaleCont, A_RegImponibileTot, A_RegFuoriCampoIva, "
                        "A_RegCausaleContMovimento FROM tb_prima_nota_main"),
                 QStringLiteral("1|NCC|100,00|0,00|NC"));
        // 122,00 credit on the customer equals 100,00 + 22,00 debit. The accounts come in the same
        // order as for an invoice; only the sides change.
        QCOMPARE(rowsOf("SELECT A_CodConto, A_DesRegDare, A_DesRegAvere, A_DesRegSegno, A_DesRegPartitaMov "
                        "FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione"),
                 QStringLiteral("42|0,00|122,00|A|NC,0501|100,00|0,00|D|,1201|22,00|0,00|D|"));
        QCOMPARE(count("tb_scadenze"), QStringLiteral("0"));
        // 10/03 gives the order 310. The document kind column is 2 for a credit note, where an
        // invoice has 1.
        QCOMPARE(rowsOf("SELECT A_ScDescrizione, A_ScDare, A_ScAvere, A_ScDareAvere, N_ScOrdine, N_ScInsDoc "
                        "FROM tb_scheda_contabile"),
                 QString::fromUtf8("Emessa Not. Cr. n° 4 del 10/03/2025|0|122,00|A|310|2"));
        // 1000 - 122 = 878. Only the amount of an existing row is changed; the flag stays at the
        // -1 it was inserted with.
        QCOMPARE(rowsOf("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"), QStringLiteral("878|-1"));
        QCOMPARE(rowsOf("SELECT B_NotCrContabilizzata FROM tb_notecredito_main"), QStringLiteral("-1"));
    }

    // With no balance row to subtract from, the run must create one that starts below zero, and
    // with the flag at 0 like that of a new invoice balance.
    void newBalanceOfACreditNoteIsNegative()
    {
        addCreditNote(creditNote4());
        DbRows rows = documents(QStringLiteral("NC"), {4});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(rowsOf("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"), QStringLiteral("-122|0"));
    }

    // One document per outcome in one committed run; only 1 and 3 write.
    // The run reads its documents of one year in one statement; with a
    // document of another year among them it reads each by itself: the same
    // outcome either way.
    void everyOutcomeInOneRun_data()
    {
        // The flag adds a document of the previous year to the same run, which switches the way
        // the documents are read.
        QTest::addColumn<bool>("blnOtherYear");
        QTest::newRow("one year") << false;
        QTest::newRow("with another year's") << true;
    }
    void everyOutcomeInOneRun()
    {
        QFETCH(bool, blnOtherYear);
        Document d = invoice15();
        d.number = 1;  // its customer is deleted
        d.customer = 77;
        addInvoice(d);
        TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CodConto) VALUES (43, 'Beta', '')");
        d = invoice15();
        // Two conditions hold at once here. The expected code is the missing counter-account, so
        // that check has to come before the one for an existing registration.
        d.number = 2;  // a customer without counter-account, though registered
        d.customer = 43;
        addInvoice(d);
        registration(90, 2, "VE");
        d = invoice15();
        d.number = 3;  // its payment term was deleted
        d.payment = QStringLiteral("XX");
        addInvoice(d);
        d = invoice15();
        d.number = 4;  // its VAT code was deleted
        d.vatCode = QStringLiteral("99");
        addInvoice(d);
        d = invoice15();
        d.number = 5;  // registered with the same movement
        addInvoice(d);
        // The movement is written in lower case on purpose: it must still count as the same
        // movement as VE.
        registration(91, 5, "ve");
        d = invoice15();
        d.number = 6;  // registered under the other movement only
        addInvoice(d);
        // Same number and year, but movement NC. An invoice and a credit note may share a number,
        // so this must not stop invoice 6.
        registration(92, 6, "NC");

        // Document 7 was never added, so it gives the same code as document 1, whose customer does
        // not exist.
        QList<qint64> numbers{1, 2, 3, 4, 5, 6, 7};
        QList<int> codes{prMissing, prNoCounterAccount, prNoPayment, prNoVatCode, prAlreadyRegistered, prPosted,
                         prMissing};
        if (blnOtherYear) {
            // Number 6 again, this time for the year before. It exists only in kYear, so a look-up
            // by number alone would find the wrong document instead of reporting it missing.
            numbers << 6;
            codes << prMissing;
        }
        DbRows rows = documents(QStringLiteral("VE"), numbers);
        if (blnOtherYear)
            rows.at(pfYear, 7) = QString::number(kYear - 1);
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), codes);
        // Document 5 gets its flag although nothing else is written for it; document 6 is posted
        // in full. The five others stay unflagged.
        QCOMPARE(rowsOf("SELECT I_NumFattura FROM tb_fatture_main WHERE B_FattContabilizzata = -1 ORDER BY 1"),
                 QStringLiteral("5,6"));
        // The new number is 93, one above 92, so registrations of the other movement count for
        // numbering too. The row inserted as ve is matched by the comparison with VE.
        QCOMPARE(rowsOf("SELECT I_NumRegistrazione, N_RegNumProtocollo FROM tb_prima_nota_main "
                        "WHERE A_RegCausaleContMovimento = 'VE'"),
                 QStringLiteral("90|2,91|5,93|6"));
        // These three lines, the two instalments and the card entry below all belong to document
        // 6.
        QCOMPARE(count("tb_prima_nota_descrizione"), QStringLiteral("3"));
        QCOMPARE(count("tb_scadenze"), QStringLiteral("2"));
        QCOMPARE(count("tb_scheda_contabile"), QStringLiteral("1"));
    }

    // A credit note writes no instalments, yet a payment term that no longer exists still keeps it
    // from being posted.
    void creditNoteWithoutItsPaymentTermGivesFive()
    {
        Document d = creditNote4();
        d.payment = QStringLiteral("GONE");
        addCreditNote(d);
        DbRows rows = documents(QStringLiteral("NC"), {4});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prNoPayment});
        QCOMPARE(count("tb_prima_nota_main"), QStringLiteral("0"));
    }

    // Instalment amounts and dates, and the card's order, by the document.
    void instalmentsAndOrder_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("dueKind");
        QTest::addColumn<QString>("days");
        QTest::addColumn<QString>("fixedDay");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("instalments");
        QTest::addColumn<QString>("order");
        // 100,00 in three parts gives 33,33 twice, and the last one takes the rest, 33,34, so that
        // the sum is exact. From 31/01/2025, 30, 60 and 90 days lead to 02/03, 01/04 and 01/05.
        // The semicolon at the end does not add a fourth instalment.
        QTest::newRow("three shares") << "100,00" << "DF" << "30;60;90;" << "" << "31" << "01"
                                      << "02/03/2025 33,33 302,01/04/2025 33,33 401,01/05/2025 33,34 501" << "131";
        // An empty list of days gives one instalment for the whole amount, due on the document's
        // own date.
        QTest::newRow("no due days") << "100,00" << "DF" << "" << "" << "10" << "12"
                                     << "10/12/2025 100,00 1210" << "1210";
        // The next instalment counts from the date before the fixed day
        // replaced its day: not 01/03 twice.
        QTest::newRow("fixed day") << "100,00" << "DF" << "30;60;" << "1" << "31" << "01"
                                   << "01/03/2025 50,00 301,01/04/2025 50,00 401" << "131";
        // 05/03 plus 30 days is 04/04, which FM moves to the end of the month, 30/04. The card's
        // order is 305, month before day and without the leading zero.
        QTest::newRow("day 5 month 3") << "1,00" << "FM" << "30;" << "" << "05" << "03"
                                       << "30/04/2025 1,00 430" << "305";
    }
    void instalmentsAndOrder()
    {
        QFETCH(QString, total);
        QFETCH(QString, dueKind);
        QFETCH(QString, days);
        QFETCH(QString, fixedDay);
        QFETCH(QString, day);
        QFETCH(QString, month);
        // There is no WHERE, so every payment term is changed, whichever one the invoice uses.
        TestEnv::exec("UPDATE tb_pagamenti SET A_CodTipoScadenza = ?, A_PagScadenze = ?, A_PagGiornoFisso = ?",
                      {dueKind, days, fixedDay});
        Document d = invoice15();
        d.day = day;
        d.month = month;
        // Only the total is replaced; the taxable amounts and VAT stay those of the example. The
        // instalments must therefore be worked out from the total.
        d.total = total;
        addInvoice(d);
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        // Joined in SQL so that one string holds date, amount and order. Sorting by the key shows
        // the instalments in the order they were written.
        const DbRows due = TestEnv::query("SELECT A_ScaGiorno || '/' || A_ScaMese || '/' || N_ScaAnno || ' ' || "
                                          "A_ScaImportoTot || ' ' || N_ScaOrdine FROM tb_scadenze "
                                          "ORDER BY I_CodScadenza");
        QStringList got;
        for (int i = 0; i < due.rowCount(); ++i)
            got << due.text(0, i);
        // QTEST compares with the column of that name in the current data row, so instalments and
        // order need no QFETCH.
        QTEST(got.join(QLatin1Char(',')), "instalments");
        QTEST(rowsOf("SELECT N_ScOrdine FROM tb_scheda_contabile"), "order");
    }

    void outOfScopeSlots_data()
    {
        QTest::addColumn<QStringList>("rates");
        QTest::addColumn<QStringList>("taxables");
        QTest::addColumn<QString>("taxableTotal");
        QTest::addColumn<QString>("outOfScope");
        QTest::addColumn<QString>("vatTaxable");
        QTest::newRow("22 0 empty") << QStringList{"22", "0", ""} << QStringList{"1.000,00", "200,00", ""}
                                    << "1.200,00" << "200,00" << "1.000,00";
        // With no zero rate the result is the text 0,00, not an empty string.
        QTest::newRow("none") << QStringList{"22", "", ""} << QStringList{"1.000,00", "", ""} << "1.000,00"
                              << "0,00" << "1.000,00";
        // A rate of 0,00 counts as zero just like 0, so 10,10 + 0,25 = 10,35 is out of scope. The
        // rate abc is not a number and must not be taken for zero; its 5,00 stays taxable.
        QTest::newRow("zero written 0,00 and letters") << QStringList{"0,00", "abc", "0"}
                                                       << QStringList{"10,10", "5,00", "0,25"} << "15,35"
                                                       << "10,35" << "5,00";
    }
    void outOfScopeSlots()
    {
        QFETCH(QStringList, rates);
        QFETCH(QStringList, taxables);
        // Calls the split directly on a document filled by hand; nothing is read from or written
        // to the database.
        PostingDocument doc;
        for (int k = 0; k < 3; ++k) {
            doc.rate[k] = rates.at(k);
            doc.taxable[k] = taxables.at(k);
        }
        QFETCH(QString, taxableTotal);
        doc.taxableTotal = taxableTotal;
        const PostingVatSplit split = postingVatSplit(doc);
        QTEST(split.outOfScope, "outOfScope");
        QTEST(split.vatTaxable, "vatTaxable");
    }

    void numbersGrowWithinTheRun()
    {
        // Later documents must see the numbers given earlier in the same run, before anything is
        // committed; otherwise all three would get 1.
        for (qint64 n : {2, 4, 12}) {
            Document d = invoice15();
            d.number = n;
            addInvoice(d);
        }
        // Another year's registrations do not count.
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno) VALUES (50, 2024)");
        QList<QPair<int, int>> progress;
        DbRows rows = documents(QStringLiteral("VE"), {2, 4, 12});
        QCOMPARE(runPosting(rows, [&](int i, int n) { progress << qMakePair(i, n); }).status,
                 PostingRunStatus::Completed);
        // The callback counts from 1 and is called once per document, the last call being 3 of 3.
        QCOMPARE(progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        // The rows are sorted as text, which puts 12 before 2. The registration numbers 1, 2, 3
        // follow the order of the documents in the array.
        QCOMPARE(rowsOf("SELECT N_RegNumProtocollo || ':' || I_NumRegistrazione FROM tb_prima_nota_main "
                        "WHERE N_RegAnno = 2025 ORDER BY 1"),
                 QStringLiteral("12:3,2:1,4:2"));
    }

    // A statement failing on the second of three documents leaves nothing.
    void failureRollsTheBatchBack()
    {
        for (qint64 n : {1, 2, 3}) {
            Document d = invoice15();
            d.number = n;
            addInvoice(d);
        }
        const QString before = snapshot();
        // The trigger lets document 1 through and stops document 2 at its card entry. ABORT undoes
        // only the failing statement, so removing everything written before it is left to the
        // run's own rollback.
        TestEnv::exec("CREATE TRIGGER fail_card BEFORE INSERT ON tb_scheda_contabile WHEN NEW.N_ScNumProtocollo = 2 "
                      "BEGIN SELECT RAISE(ABORT, 'forced'); END");
        DbRows rows = documents(QStringLiteral("VE"), {1, 2, 3});
        const PostingRunResult r = run(rows);
        QCOMPARE(r.status, PostingRunStatus::Failed);
        QVERIFY(r.error.failed());
        QCOMPARE(snapshot(), before);
        // Document 1 had gone through before the failure, but its code stays 0 as well: results
        // are handed back only for a committed batch.
        QCOMPARE(codesOf(rows), (QList<int>{0, 0, 0}));
        // The connection has to be given back on the failure path too.
        QCOMPARE(mintDbConnectionsInUse(), 0);
    }

    // A commit that fails (another reader holds the file) is a stop: the
    // batch is rolled back and no result is handed back.
    void failedCommitIsAStop()
    {
        addInvoice(invoice15());
        const QString before = snapshot();
        QString why;
        sqlite3 *reader = mhOpenDataFile(m_env->dataFile(), mstrTestPassword(), false, why);
        QVERIFY2(reader, qPrintable(why));
        // The SELECT matters: in SQLite a plain BEGIN takes no lock, and only the first read takes
        // the shared lock that is then held until the transaction ends. Writers can still prepare
        // changes, but cannot complete their commit.
        QVERIFY(mblnExecRaw(reader, QStringLiteral("BEGIN; SELECT COUNT(*) FROM tb_fatture_main;"), why));
        DbRows rows = documents(QStringLiteral("VE"), {15});
        const PostingRunResult r = run(rows);
        // The reader is released before the checks, because a failing QCOMPARE leaves the function
        // at once and would keep the file locked.
        mblnExecRaw(reader, QStringLiteral("ROLLBACK"), why);
        mCloseDataFile(reader);
        QCOMPARE(r.status, PostingRunStatus::Failed);
        // Shows that the inserts themselves went through and that it was the commit that failed.
        QVERIFY(r.error.strDetails.contains(QStringLiteral("COMMIT")));
        QCOMPARE(codesOf(rows), QList<int>{0});
        QCOMPARE(snapshot(), before);
    }

    void headerIsTriedFiveTimes()
    {
        addInvoice(invoice15());
        // Four failures leave the fifth attempt to succeed. The registration number is still 1, so
        // failed attempts use up no numbers.
        failInserts("tb_prima_nota_main", 4);
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prPosted});
        QCOMPARE(rowsOf("SELECT I_NumRegistrazione FROM tb_prima_nota_main"), QStringLiteral("1"));

        TestEnv::exec("UPDATE tb_fatture_main SET B_FattContabilizzata = 0");
        // The header must go, or the second run would find the document already registered and
        // never try to insert one. The other rows of the first run stay, which is why the check
        // below compares snapshots instead of counts.
        TestEnv::exec("DELETE FROM tb_prima_nota_main");
        const QString before = snapshot();
        // One failure more than before uses up every attempt, and the run fails as a whole.
        failInserts("tb_prima_nota_main", 5);
        rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Failed);
        QCOMPARE(snapshot(), before);
    }

    // A posted document whose flag was put back by hand is only flagged.
    void postingAgainOnlyFlags()
    {
        addInvoice(invoice15());
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        // Taken while the flag is still set. Equality after the second run means that the flag is
        // back and that no second set of rows was added.
        const QString before = snapshot();
        TestEnv::exec("UPDATE tb_fatture_main SET B_FattContabilizzata = 0");
        rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);
        QCOMPARE(codesOf(rows), QList<int>{prAlreadyRegistered});
        QCOMPARE(snapshot(), before);
    }

    void defaultReason()
    {
        addInvoice(invoice15());
        addCreditNote(creditNote4());
        // Without a default "VE" reason invoices stop; credit notes post.
        TestEnv::exec("UPDATE tb_causali_contabili_main SET B_CauPredefinita = 0 WHERE A_CodCausale = 'VEN'");
        DbRows rows = documents(QStringLiteral("VE"), {15});
        QCOMPARE(run(rows).status, PostingRunStatus::NoDefaultReason);
        // The reason is looked up for the movement of the run, so the missing VE default does not
        // touch credit notes.
        rows = documents(QStringLiteral("NC"), {4});
        QCOMPARE(run(rows).status, PostingRunStatus::Completed);

        // Two defaults: the lowest code, whose lines are read.
        TestEnv::exec("UPDATE tb_causali_contabili_main SET B_CauPredefinita = -1");
        // AVE sorts before VEN, so it wins although it was added later. It has no lines yet, and
        // the run must report that instead of falling back to VEN.
        TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauMovimento, B_CauPredefinita) "
                      "VALUES ('AVE', 'VE', -1)");
        // The assignment inside the call yields the array itself, which run() needs as a
        // modifiable reference, and starts each attempt with fresh codes.
        QCOMPARE(run(rows = documents(QStringLiteral("VE"), {15})).status, PostingRunStatus::IncorrectReason);
        // Customer and revenue lines alone are not enough: without a VAT line the reason is still
        // refused.
        TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto) "
                      "VALUES ('AVE', '01', ''), ('AVE', '05', '0501')");
        QCOMPARE(run(rows = documents(QStringLiteral("VE"), {15})).status, PostingRunStatus::IncorrectReason);
        // The one header is that of the credit note; the refused invoice runs wrote none.
        QCOMPARE(count("tb_prima_nota_main"), QStringLiteral("1"));
        // The types are in lower case here and in the next insert, and must be recognised all the
        // same.
        TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoTipo) VALUES ('02', 'c')");
        TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_CodGruppo, A_ContoTipo) VALUES ('1202', '12', 'i')");
        TestEnv::exec("INSERT INTO tb_causali_contabili_descrizione (A_CodCausale, A_CodGruppo, A_CodConto) "
                      "VALUES ('AVE', '12', '1202'), ('AVE', '02', '')");
        QCOMPARE(run(rows = documents(QStringLiteral("VE"), {15})).status, PostingRunStatus::Completed);
        QCOMPARE(rowsOf("SELECT A_CodCausaleCont FROM tb_prima_nota_main WHERE A_RegCausaleContMovimento = 'VE'"),
                 QStringLiteral("AVE"));
        // The empty account of group 01 is filled with the customer's, 42. The additional line for
        // group 02 produces no journal line. Registration 2 is the invoice, as the credit note
        // took 1.
        QCOMPARE(rowsOf("SELECT A_CodGruppo || '/' || A_CodConto FROM tb_prima_nota_descrizione "
                        "WHERE I_NumRegistrazione = 2 ORDER BY I_CodDesRegistrazione"),
                 QStringLiteral("01/42,05/0501,12/1202"));
    }

    void unpostedAreListedByNumber()
    {
        // Added out of order, and with a two-digit number, so that neither insertion order nor
        // text order gives the expected 2, 4, 12.
        for (qint64 n : {12, 2, 4}) {
            Document d = invoice15();
            d.number = n;
            addInvoice(d);
        }
        Document posted = invoice15();
        posted.number = 3;
        // Already flagged as posted, so it must not be listed; the next invoice is left out
        // because of its year.
        posted.posted = -1;
        addInvoice(posted);
        Document other = invoice15();
        other.number = 1;
        other.year = 2024;
        addInvoice(other);
        addCreditNote(creditNote4());
        DbConn conn;
        DbError err;
        QVERIFY(dbOpen(conn, err));
        const UnpostedDocuments invoices = unpostedDocuments(conn, QStringLiteral("VE"), kYear);
        const UnpostedDocuments notes = unpostedDocuments(conn, QStringLiteral("NC"), kYear);
        const UnpostedDocuments none = unpostedDocuments(conn, QStringLiteral("NC"), 2030);
        // Closed before the checks, since a failing one returns from the function and would leave
        // the connection open.
        mCloseDb(conn);
        QVERIFY(invoices.ok && notes.ok && none.ok);
        QStringList got;
        for (const UnpostedDocument &u : invoices.documents)
            got << u.number + ' ' + u.date + ' ' + u.customer + ' ' + u.total;
        QCOMPARE(got, (QStringList{"2 03/02/2025 Alfa Spa 1.270,00", "4 03/02/2025 Alfa Spa 1.270,00",
                                   "12 03/02/2025 Alfa Spa 1.270,00"}));
        QCOMPARE(notes.documents.size(), 1);
        QCOMPARE(notes.documents.first().date, QStringLiteral("10/03/2025"));
        // A year without documents gives an empty list with ok still set, so the caller can tell
        // it from a failed read.
        QVERIFY(none.documents.isEmpty());
    }

    void keysAndTexts()
    {
        // A key made for a row must give its number back. The number is what follows the last
        // space, so a b 7 gives 7; without a space, or with letters, nothing or a negative number
        // after it, there is no value.
        QCOMPARE(postingKeyNumber(mstrPostingRowKey(QStringLiteral("15"))), std::optional<qint64>(15));
        QCOMPARE(postingKeyNumber(QStringLiteral("a b 7")), std::optional<qint64>(7));
        QCOMPARE(postingKeyNumber(QStringLiteral("doc15")), std::nullopt);
        QCOMPARE(postingKeyNumber(QStringLiteral("doc x")), std::nullopt);
        QCOMPARE(postingKeyNumber(QStringLiteral("doc ")), std::nullopt);
        QCOMPARE(postingKeyNumber(QStringLiteral("doc -3")), std::nullopt);
        QCOMPARE(mstrPostingResultText(prNoCounterAccount),
                 QStringLiteral("Cliente senza conto contropartita o conto contropartita inesistente"));
        // 0 is the code of a row not yet processed and 7 is no known outcome; both fall back to
        // the same text.
        QCOMPARE(mstrPostingResultText(0), QStringLiteral("Non definito"));
        QCOMPARE(mstrPostingResultText(7), QStringLiteral("Non definito"));
    }

private:
    // Owned here and replaced by init() for each test; cleanup() destroys it even when the test
    // has failed.
    std::unique_ptr<TestEnv> m_env;
};

// Runs without a GUI application, so no display is needed. The moc file has to be included because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPosting)
#include "tst_posting.moc"
