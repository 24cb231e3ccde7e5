// The journal wizard's finish and its modification mode, driven by keys
// with a list grid and a count panel of the test's own, over the journal
// chart of the working year 2025: reasons VE (customer D, revenue A, VAT
// A), AC (supplier A, cost D, VAT D), GE 3 (bank D, customer A), NF
// (supplier D, cost A, VAT A), GE 6 (bank D, revenue A); payment terms
// 30;60;90; "DF" "RIBA" and 60; end of month; customers 42 and 43,
// suppliers 50 and 51; registrations 1 to 7 of the year, 5 an AC of
// protocol 20 and 7 a VE of protocol 14 on 02/02; the purchase rows of
// protocol 21 (supplier 51) and 22 (supplier 50, with bank, notes and
// withholding). What lands in the data file is read back.
#include "journalwizard.h"

#include "accounting/frmwizanaprimanota.h"
#include "core/amounts.h"
#include "core/session.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The expected texts below spell 2025 out and the due dates depend on it, so changing this
// constant alone breaks the comparisons.
constexpr int kYear = 2025;

// The chart goes in first because the reasons name its accounts. Each reason line gives group,
// account and side, and a "-" for the account marks the line that the registration's own customer
// or supplier fills.
void insertFixture()
{
    insertJournalChart();
    insertReason("1", "Fattura di vendita", "VE", {"CLI - D", "RIC R01 A", "IVA I01 A"});
    insertReason("2", "Fattura di acquisto", "AC", {"FOR - A", "COS C01 D", "IVA I02 D"});
    insertReason("3", "Incasso cliente", "GE", {"BAN B01 D", "CLI - A"});
    insertReason("5", "Nota credito fornitore", "NF", {"FOR - D", "COS C01 A", "IVA I02 A"});
    insertReason("6", "Giroconto", "GE", {"BAN B01 D", "RIC R01 A"});
    // With "DF" the days are counted on the calendar from the document date. From 31/01/2025, 30,
    // 60 and 90 days give 02/03, 01/04 and 01/05.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('30', 'riba 30 60 90', 'RIBA', 'DF', '30;60;90;', 0, '')");
    // With "FM" the days are counted first and the result then moves to the end of its month:
    // 15/01/2025 plus 60 days is 16/03, so the instalment falls on 31/03.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('60', 'bonifico 60 fm', 'BB', 'FM', '60;', 0, '')");
    // Customer 42 carries payment 30 and VAT code 22, which reach the header when the customer is
    // confirmed. That is why the worked example types neither of them.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CodPagamento, "
                  "A_CodIva, A_CliTipo) VALUES (42, 'rossi spa', '01234567890', '30', '22', 'CLI')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CliTipo) "
                  "VALUES (43, 'neri srl', '01234567891', 'CLI')");
    // Suppliers share the table with customers and differ by A_CliTipo. This one has a full
    // address because the purchase test reads it back from the document row.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, "
                  "A_CliComune, A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CodPagamento, A_CodIva, A_CliTipo) "
                  "VALUES (50, 'verdi snc', 'via roma 1', '20100', 'milano', 'MI', '02 123', '09876543210', '60', "
                  "'22', 'FOR')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CliTipo) "
                  "VALUES (51, 'gialli srl', '09876543211', 'FOR')");
    // The highest values here decide what the wizard proposes: number 7 leads to 8, sale protocol
    // 14 to 15, purchase protocol 20 to 21. Registration 7 is dated 02/02, so a new one dated
    // 03/01 raises question 309 and one dated 03/02 does not.
    for (int n = 1; n <= 7; ++n) {
        const char *mv = n == 5 ? "AC" : n == 7 ? "VE" : "GE";
        const int protocol = n == 5 ? 20 : n == 7 ? 14 : 1000 + n;
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                      "A_CodCausaleCont, N_RegNumProtocollo, A_RegCausaleContMovimento) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {n, kYear, n == 7 ? "02" : "10", n == 7 ? "02" : "01", n == 5 ? "2" : n == 7 ? "1" : "3",
                       protocol, mv});
    }
    // Protocol 21 is the one proposed to the next purchase, since the registrations stop at 20,
    // yet this row already holds it for supplier 51. It sets up the 310 refusal.
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, I_CodFornitore, A_DocTipo) "
                  "VALUES (21, ?, 51, 'FATT')",
                  {kYear});
    // Bank, notes and withholding are filled here because a registration has no say over them:
    // they must survive when the purchase is saved over this row.
    TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, I_CodFornitore, A_DocTipo, "
                  "I_CodBanca, A_DocBanca, A_DocNote, B_DocRitAcc, A_DocRitAcc, B_DocContabilizzato) "
                  "VALUES (22, ?, 50, 'FATT', 3, 'banca tre', 'da pagare', -1, '10,00', 0)",
                  {kYear});
}

// The registration date and the header of a registration: reason, party,
// document date and total.
void fillHeader(QWidget *w, const QString &strReason, const QString &strParty, const QString &strDocDate,
                const QString &strTotal)
{
    // The date 03/02 is one day after registration 7, so no date question interrupts the save.
    // Tests that want question 309 type month 01 over it afterwards.
    mType(w, "txtGiornoReg", QStringLiteral("03"));
    mType(w, "txtMeseReg", QStringLiteral("02"));
    confirm(w, "txtCodCausaleCont", strReason);
    // An empty party leaves the box untouched, as needed for general registrations and for the
    // tests that save without a customer or supplier.
    if (!strParty.isEmpty())
        confirm(w, "txtCodCliFor", strParty);
    // An empty date splits into a single part, not three, so the document date boxes keep what the
    // wizard put there.
    const QStringList d = strDocDate.split('/');
    if (d.size() == 3) {
        mType(w, "txtGiornoDoc", d.at(0));
        mType(w, "txtMeseDoc", d.at(1));
        mType(w, "txtAnnoDoc", d.at(2));
    }
    // Just the integer box of the total is typed. The decimals stay as the wizard has them, so
    // strTotal must be a whole amount.
    mType(w, "txtTotRegInt", strTotal);
}

// F2 until the finish page, then F2 to save.
void finish(QWidget *w)
{
    // The loop watches the step rather than counting keys, because the way to page 3 varies: a
    // caller may already be on the lines, and a general registration gets there with one F2 from
    // the header. A page that refuses to advance uses up the three tries and fails the check
    // below.
    for (int i = 0; i < 3 && wizard(w)->intCurrentStep() < 3; ++i)
        mKey(Qt::Key_F2);
    QCOMPARE(wizard(w)->intCurrentStep(), 3);
    // After this key the window has either closed or refused the save. Callers go on using w only
    // where they expect a refusal.
    mKey(Qt::Key_F2);
}

// The worked example: VE number 8 on 03/02, protocol and document 15 of
// 31/01/2025, customer 42, total 1.000,00. True when saved.
bool saveWorkedExample(Caller &caller, const QString &strTotal = QStringLiteral("1000"))
{
    // The script is registered before RunMe, which opens the window and answers once it has
    // closed. The captured references therefore stay valid while the script runs.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), strTotal);
        finish(w);
    });
    // Mode 1 enters a new registration. Mode 2, used further down, modifies one and also takes its
    // number and its identity.
    return frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
}

// One text for each row, cells joined by "|". A database null shows as "<null>", so it can't pass
// for an empty string, and a query with no rows gives an empty list.
QStringList rows(const QString &sql, const QList<QVariant> &params = {})
{
    const DbRows r = TestEnv::query(sql, params);
    QStringList out;
    for (int i = 0; r.isArray() && i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.colCount(); ++c)
            cells << (mblnIsNull(r.at(c, i)) ? QStringLiteral("<null>") : r.text(c, i));
        out << cells.join('|');
    }
    return out;
}

// Every row a registration writes, to compare the file before and after.
QStringList fileState()
{
    // Each table's name goes in ahead of its rows, so rows can't be mistaken for those of the next
    // table. All columns are read, keys and paid flags included, so a row deleted and written
    // again with the same amounts still counts as a change.
    QStringList out;
    for (const char *t : {"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scadenze_acquisti",
                          "tb_scheda_contabile", "tb_scheda_contabile_acquisti", "tb_saldo", "tb_saldo_acquisti",
                          "tb_documenti_acquisto"})
        out << QString::fromLatin1(t) << rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(QLatin1String(t)));
    return out;
}

// One string for all instalments in key order, such as "03/03/2025|333,33|0,02/04/2025|333,33|0".
// The comma is both the decimal sign and the separator between instalments; the one after the paid
// flag separates.
QString dueDates(const char *table = "tb_scadenze")
{
    return rows(QStringLiteral("SELECT A_ScaGiorno || '/' || A_ScaMese || '/' || N_ScaAnno, A_ScaImportoTot, "
                               "B_ScaPagata FROM %1 ORDER BY I_CodScadenza")
                    .arg(QLatin1String(table)))
        .join(',');
}

// The payment term and the VAT code typed in the header and confirmed.
void typePaymentAndVat(QWidget *w, const QString &strPayment)
{
    // Needed when the header has no party, because no customer or supplier is there to bring the
    // two codes.
    confirm(w, "txtCodPagamento", strPayment);
    confirm(w, "txtCodIva", QStringLiteral("22"));
}

// On to the account lines, where the first one (the party's) gives way to
// a bank line of 100 on the side intSign (0 "D", 1 "A").
void bankForPartyLine(QWidget *w, int intSign)
{
    // Two F2 lead from the header past the VAT lines to the account lines, where the party's line
    // is the current one and F10 removes it. The side must be the one the party had, or the lines
    // no longer balance and the missing party isn't the only thing wrong.
    mKey(Qt::Key_F2);
    mKey(Qt::Key_F2);
    mKey(Qt::Key_F10);
    addLine(w, QStringLiteral("BAN"), QStringLiteral("B01"), intSign, QStringLiteral("100"));
}

// Step, focused box and the enabled state of buttons 0 to 3, in one text. "0|txtProtocollo|1010"
// is the first page with the focus on the protocol and buttons 0 and 2 enabled; "3||1101" is the
// last page with no named box in focus and button 2 disabled.
QString navState(QWidget *w)
{
    QString s = QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|";
    for (int i = 0; i < 4; ++i)
        s += QString::number(wizard(w)->navButton(i)->isEnabled());
    return s;
}

} // namespace

// Each test runs on a file of its own: init builds it and cleanup drops it, so numbers, protocols
// and balances start from the same fixture whatever ran before.
class TestFrmWizAnaPrimaNotaSave : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The order matters: the environment must exist before the working year can be set and
        // before any row can be inserted.
        m_env = std::make_unique<TestEnv>();
        useWorkingYear(kYear);
        insertFixture();
    }
    void cleanup() { m_env.reset(); }

    void workedExampleWhole();
    void purchaseOverItsRow();
    void generalTakesItsIdentity();
    void modificationKeepsWhatDidNotChange();
    void modificationRewritesAndRenumbers();
    void refusalsWriteNothing();
    void numberStoredByAnotherCopyDuringTheSave();
    void failureLeavesTheFile();
    void unreadableIdentityClosesAsSaved();

private:
    // Owns the data file and the recorder of the messages. It is empty between tests.
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmWizAnaPrimaNotaSave::workedExampleWhole()
{
    Caller caller;
    QVERIFY(saveWorkedExample(caller));
    QCOMPARE(takeMessages(*m_env), QStringList());
    // The identity is looked up through the registration number, because the list and later checks
    // need it and its value isn't fixed by the test.
    const QString strId = TestEnv::query("SELECT I_CodRegistrazione FROM tb_prima_nota_main WHERE "
                                         "I_NumRegistrazione = 8").text(0, 0);
    // The total of 1.000,00 includes VAT at 22%: 1000 / 1,22 gives 819,67 taxable, and the
    // remaining 180,33 is the VAT. The second and third VAT rows are stored as empty texts, while
    // the amount outside VAT is stored as "0,00".
    QCOMPARE(mlstFirstRow("SELECT I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, A_CodCausaleCont, "
                          "N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, A_RegDocAnno, "
                          "A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegImponibile1, A_RegImponibile2, "
                          "A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, A_RegAlIva2, A_RegAlIva3, "
                          "A_RegDescAlIva1, A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
                          "A_RegAlIvaInd3, A_RegIva1, A_RegIva2, A_RegIva3, A_RegIvaTot, A_RegFuoriCampoIva, "
                          "A_RegCausaleContMovimento FROM tb_prima_nota_main WHERE I_CodRegistrazione = ?",
                          {strId}),
             QStringList({"8",       "03",     "02", "2025", "1",      "15", "15", "31", "01",     "2025", "30",
                          "22",      "1.000,00", "819,67", "", "", "819,67", "22,00", "", "", "Iva 22%", "", "",
                          "",        "",       "",       "180,33", "", "", "180,33", "0,00", "VE"}));
    // The lines balance: 1.000,00 debit against 819,67 plus 180,33 credit. The customer line alone
    // refers to the open item 15 of 2025; the others keep zeros and an empty movement.
    QCOMPARE(rows("SELECT I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, A_DesRegNota, A_DesRegDare, "
                  "A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, N_DesRegPartitaAnno, A_DesRegPartitaMov "
                  "FROM tb_prima_nota_descrizione WHERE I_NumRegistrazione = 8 ORDER BY I_CodDesRegistrazione"),
             QStringList({"8|2025|CLI|42||1.000,00|0,00|D|15|2025|VE", "8|2025|RIC|R01||0,00|819,67|A|0|0|",
                          "8|2025|IVA|I01||0,00|180,33|A|0|0|"}));
    // A third of 1.000,00 is 333,33, and the last instalment takes the cent left over, 333,34.
    // N_ScaOrdine is month times 100 plus day, so 02/03 becomes 302 and the instalments sort by
    // date within a year.
    QCOMPARE(rows("SELECT I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodCliente, A_ScaCliente, "
                  "A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza, "
                  "B_ScaRiBaPresentata, I_CodBanca FROM tb_scadenze ORDER BY I_CodScadenza"),
             QStringList({"15|2025|02|03|2025|42|Rossi spa|333,33|0|302|RIBA|DF|0|0",
                          "15|2025|01|04|2025|42|Rossi spa|333,33|0|401|RIBA|DF|0|0",
                          "15|2025|01|05|2025|42|Rossi spa|333,34|0|501|RIBA|DF|0|0"}));
    // The customer line is written first, so it has the lowest key of the registration. The ledger
    // row checked next must point at that line.
    const QString strCustomerLine = TestEnv::query("SELECT MIN(I_CodDesRegistrazione) FROM tb_prima_nota_descrizione "
                                                   "WHERE I_NumRegistrazione = 8").text(0, 0);
    // N_ScOrdine follows the same rule as for the instalments, applied to the registration date:
    // 03/02 gives 203. A registration with a document has N_ScInsDoc at 1; the general one tested
    // later has 0.
    QCOMPARE(rows("SELECT A_ScGiornoRegistrazione, A_ScMeseRegistrazione, N_ScAnnoRegistrazione, N_ScNumProtocollo, "
                  "A_ScDataDocumentoReg, N_ScNumDocumento, N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, "
                  "A_ScDare, A_ScAvere, A_ScDareAvere, N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno, "
                  "I_CodDesRegistrazione, I_CodCliente FROM tb_scheda_contabile"),
             QStringList({"03|02|2025|15|03/02/2025|15|2025|31/01/2025|Emessa Ft. n° 15 del 31/01/2025|1.000,00|0|D|"
                          "203|1|15|2025|"
                          + strCustomerLine + "|42"}));
    // The balance is a plain number, without thousands separator or decimals, and B_SaldoUpdate 0
    // says it is up to date.
    QCOMPARE(rows("SELECT N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"),
             QStringList({"2025|42|1000|0"}));
    // The blank row of the "empty" list filled, then a second registration
    // appended; the balance moves with it.
    QCOMPARE(mGridTexts(&caller.grid),
             QStringList({strId + "|VE|20250203|Fattura di vendita|15|" + "1000" + mstrGetDecimalSeparator() + "00"
                          + "|8|03/02/2025|Fattura di vendita|15|1.000,00"}));
    // The list starts with the tag "empty" and a blank row. Filling that row must clear the tag,
    // or the next registration would overwrite it instead of being appended.
    QCOMPARE(caller.grid.tag(), QString());
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale registrazioni: 1"));
    QVERIFY(saveWorkedExample(caller, QStringLiteral("500")));
    // Row 0 holds the headings, so two registrations make three rows, and the one just added
    // becomes the current row.
    QCOMPARE(caller.grid.rows(), 3);
    QCOMPARE(caller.grid.row(), 2);
    QCOMPARE(caller.grid.textMatrix(2, 6), QStringLiteral("9"));
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale registrazioni: 2"));
    // A new registration adds its amount to the stored balance, 1000 + 500, and leaves it up to
    // date. A modification behaves differently: it keeps the total and marks it stale.
    QCOMPARE(rows("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"), QStringList({"1500|0"}));
}

void TestFrmWizAnaPrimaNotaSave::purchaseOverItsRow()
{
    Caller caller;
    QStringList seen;
    // The row of supplier 51 is read before the wizard runs, to prove at the end that neither the
    // refused attempt nor the successful save touched it.
    const QString strOtherRow = QStringLiteral("SELECT * FROM tb_documenti_acquisto WHERE I_NumProtocollo = 21");
    const QStringList otherRow = rows(strOtherRow);
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("15/01/2025"), QStringLiteral("122"));
        // A purchase bears the supplier's own document number, so letters are accepted, and the
        // number is independent of the protocol. A sale uses one number for both.
        mType(w, "txtNumeroDoc", QStringLiteral("F-778"));
        seen << mText(w, "txtProtocollo");
        // Protocol 21 holds another supplier's purchase document.
        finish(w);
        // The refusal comes at the save on the last page, and the wizard returns to the header
        // with the focus on the box to correct. What was typed stays, so changing the protocol is
        // enough for the second finish.
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        mType(w, "txtProtocollo", QStringLiteral("22"));
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(seen, QStringList({"21", "0|txtProtocollo|1010|310:Il protocollo specificato è già utilizzato. "
                                      "Inserire un nuovo protocollo."}));
    // The single instalment carries the whole 122,00. Its date, 31/03, gives the order number 331.
    QCOMPARE(rows("SELECT I_NumProtocollo, N_DocAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, I_CodFornitore, "
                  "A_ScaFornitore, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, A_CodTipoScadenza "
                  "FROM tb_scadenze_acquisti"),
             QStringList({"22|2025|31|03|2025|50|Verdi snc|122,00|0|331|BB|FM"}));
    // A purchase goes on the credit side of the supplier's ledger, and the description starts with
    // "Ricevuta" where a sale has "Emessa".
    QCOMPARE(rows("SELECT A_ScDescrizione, A_ScNumDocumento, A_ScDare, A_ScAvere, A_ScDareAvere, N_ScInsDoc, "
                  "I_CodFornitore FROM tb_scheda_contabile_acquisti"),
             QStringList({"Ricevuta Ft. n° F-778 del 15/01/2025|F-778|0|122,00|A|1|50"}));
    // Balances are debit minus credit, so what is owed to a supplier is negative.
    QCOMPARE(rows("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo_acquisti WHERE I_CodFornitore = 50"),
             QStringList({"-122|0"}));
    // The row of that supplier updated; its bank, notes, withholding and
    // kind kept; the other supplier's row untouched.
    QCOMPARE(rows("SELECT I_NumProtocollo, A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, I_CodFornitore, "
                  "A_DocFornitore, A_DocIndirizzo, A_DocComune, A_DocPIva, A_CodPagamento, A_DocPagamento, "
                  "A_DocImponibile1, A_DocIva1, A_DocTotale, A_DocTipo, I_CodBanca, A_DocBanca, A_DocNote, "
                  "B_DocRitAcc, A_DocRitAcc FROM tb_documenti_acquisto WHERE I_NumProtocollo = 22"),
             QStringList({"22|F-778|15|01|2025|50|verdi snc|via roma 1|milano|09876543210|60|Bonifico 60 fm|100,00|"
                          "22,00|122,00|FATT|3|banca tre|da pagare|-1|10,00"}));
    QCOMPARE(rows(strOtherRow), otherRow);
    QCOMPARE(caller.grid.textMatrix(1, 4), QStringLiteral("22"));
}

// A general registration has no protocol to enter. The protocol column receives the registration's
// own identity, while the ledger and the list show 0 for it.
void TestFrmWizAnaPrimaNotaSave::generalTakesItsIdentity()
{
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // Without party and document date the customer is still unknown here, and the reason's
        // customer line stays incomplete until the account lines page asks for it.
        fillHeader(w, QStringLiteral("3"), QString(), QString(), QStringLiteral("100"));
        mType(w, "txtNumeroDoc", QStringLiteral("77"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // 301: the customer line opens in the editor
        // The line is already open in the editor after message 301, so the account is typed
        // straight into it and Insert accepts the line.
        confirm(w, "txtCodConto", QStringLiteral("42"));
        mKey(Qt::Key_Insert);
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(takeMessages(*m_env), QStringList({"301:Selezionare un cliente."}));
    // The eighteen VAT columns are run together so that one comparison covers them all: a general
    // registration leaves them blank.
    const QStringList head = mlstFirstRow(
        "SELECT I_CodRegistrazione, N_RegNumProtocollo, A_RegImponibile1 || A_RegImponibile2 || A_RegImponibile3 || "
        "A_RegImponibileTot || A_RegAlIva1 || A_RegAlIva2 || A_RegAlIva3 || A_RegDescAlIva1 || A_RegDescAlIva2 || "
        "A_RegDescAlIva3 || A_RegAlIvaInd1 || A_RegAlIvaInd2 || A_RegAlIvaInd3 || A_RegIva1 || A_RegIva2 || "
        "A_RegIva3 || A_RegIvaTot || A_RegFuoriCampoIva FROM tb_prima_nota_main WHERE I_NumRegistrazione = 8");
    // The identity is known only once the row has been inserted, so this equality shows that the
    // protocol was settled afterwards and within the same save.
    QCOMPARE(head.value(1), head.value(0));
    QCOMPARE(head.value(2), QString());
    // No protocol below zero may stay in the file once the save is complete.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_prima_nota_main WHERE N_RegNumProtocollo < 0").text(0, 0),
             QStringLiteral("0"));
    // A collection is no invoice: the description is that of the reason, and the amount goes to
    // the customer's credit.
    QCOMPARE(rows("SELECT N_ScNumProtocollo, N_ScInsDoc, A_ScDescrizione, N_ScNumDocumento, A_ScDare, A_ScAvere, "
                  "A_ScDareAvere FROM tb_scheda_contabile"),
             QStringList({"0|0|Incasso cliente|77|0|100,00|A"}));
    // The customer had no balance yet, so a credit of 100 brings it to -100. A collection creates
    // no instalments either.
    QCOMPARE(rows("SELECT M_SaldoTotale FROM tb_saldo WHERE I_CodCliente = 42"), QStringList({"-100"}));
    QCOMPARE(rows("SELECT COUNT(*) FROM tb_scadenze"), QStringList({"0"}));
    QCOMPARE(caller.grid.textMatrix(1, 4), QStringLiteral("0"));
    QCOMPARE(caller.grid.textMatrix(1, 9), QString());

    // Modified: no protocol, payment or VAT code to enter; the protocol
    // stays its identity, the balance is marked stale.
    QString strLocks;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // One digit for each box, 1 when it can be edited. The expected "0000" covers the party
        // box too, since the party of a saved registration can't be changed from the header.
        for (const char *box : {"txtProtocollo", "txtCodPagamento", "txtCodIva", "txtCodCliFor"})
            strLocks += QString::number(mChild<QLineEdit>(w, box)->isEnabled());
        // The protocol box is shown empty although the stored column holds the identity, so the
        // identity is never offered as if it were a protocol.
        strLocks += "|" + mText(w, "txtProtocollo") + "|" + mText(w, "txtNumeroDoc");
        mType(w, "txtGiornoReg", QStringLiteral("04"));
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"), head.value(0)));
    QCOMPARE(strLocks, QStringLiteral("0000||77"));
    QCOMPARE(mlstFirstRow("SELECT N_RegNumProtocollo, A_RegGiorno FROM tb_prima_nota_main WHERE I_NumRegistrazione = 8"),
             QStringList({head.value(0), "04"}));
    // The modification leaves the total at -100 and sets the flag to -1, which marks the balance
    // for recalculation.
    QCOMPARE(rows("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo WHERE I_CodCliente = 42"),
             QStringList({"-100|-1"}));
    QCOMPARE(caller.grid.textMatrix(1, 7) + "|" + caller.grid.textMatrix(1, 4), QStringLiteral("04/02/2025|0"));
}

void TestFrmWizAnaPrimaNotaSave::modificationKeepsWhatDidNotChange()
{
    Caller caller;
    QVERIFY(saveWorkedExample(caller));
    // The paid flag is the witness: instalments written anew start unpaid, so a needless rewrite
    // would lose it as well as change the keys.
    TestEnv::exec("UPDATE tb_scadenze SET B_ScaPagata = -1 WHERE N_ScaOrdine = 302");
    const QStringList dueBefore = rows("SELECT I_CodScadenza, B_ScaPagata FROM tb_scadenze ORDER BY 1");
    const QStringList cardBefore = rows("SELECT I_CodSchedaContabile FROM tb_scheda_contabile");
    const QString strId = caller.grid.textMatrix(1, 0);
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The last three digits say that the party box is disabled and that the number and the
        // reason are read-only.
        seen << w->windowTitle() + "|" + mText(w, "txtNumeroRegistrazione") + "|" + mText(w, "txtProtocollo") + "|"
                    + mText(w, "txtCodPagamento") + "|" + mText(w, "txtTotRegInt") + "," + mText(w, "txtTotRegDec")
                    + "|" + QString::number(mChild<QLineEdit>(w, "txtCodCliFor")->isEnabled())
                    + QString::number(mChild<QLineEdit>(w, "txtNumeroRegistrazione")->isReadOnly())
                    + QString::number(mChild<QLineEdit>(w, "txtCodCausaleCont")->isReadOnly());
        // Through the header (its payment resolved again) and the VAT lines.
        mKey(Qt::Key_F2);
        // Passing through the VAT lines matters: they are rebuilt from the stored registration,
        // and nothing must be recalculated into a difference that would count as a change.
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainIva"));
        mKey(Qt::Key_F2);
        seen << accountLines(w);
        // The customer line cannot go; the revenue line gets a note.
        mKey(Qt::Key_F10);
        seen << takeMessages(*m_env);
        // F8 moves to the next line, F12 opens it in the editor and Insert accepts it. The
        // apostrophe in the note must reach the file as typed, though it is also the SQL string
        // delimiter.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F12);
        mType(w, "txtNota", QStringLiteral("l'incasso"));
        mKey(Qt::Key_Insert);
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"), strId));
    QCOMPARE(seen, QStringList({"Modifica Registrazione Prima Nota|8|15|30|1000,00|011",
                                "1|22,00|819,67|Iva 22%|180,33|",
                                "CLI|42|rossi spa|1.000,00|0,00|VE|15/2025", "RIC|R01|ricavi vendite|0,00|819,67||",
                                "IVA|I01|iva vendite|0,00|180,33||",
                                "315:Impossibile eliminare il cliente o fornitore."}));
    QCOMPARE(rows("SELECT A_DesRegNota FROM tb_prima_nota_descrizione WHERE I_NumRegistrazione = 8 "
                  "ORDER BY I_CodDesRegistrazione"),
             QStringList({"", "l'incasso", ""}));
    // Same keys and same paid flag: an edited note affects neither the instalments nor, in the
    // next check, the ledger row.
    QCOMPARE(rows("SELECT I_CodScadenza, B_ScaPagata FROM tb_scadenze ORDER BY 1"), dueBefore);
    QCOMPARE(rows("SELECT I_CodSchedaContabile FROM tb_scheda_contabile"), cardBefore);
    // Even with the amounts unchanged, a modification marks the balance stale.
    QCOMPARE(rows("SELECT M_SaldoTotale, B_SaldoUpdate FROM tb_saldo"), QStringList({"1000|-1"}));
    QCOMPARE(caller.grid.textMatrix(1, 0), strId);
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale registrazioni: 1"));
}

void TestFrmWizAnaPrimaNotaSave::modificationRewritesAndRenumbers()
{
    Caller caller;
    QVERIFY(saveWorkedExample(caller));
    TestEnv::exec("UPDATE tb_scadenze SET B_ScaPagata = -1 WHERE N_ScaOrdine = 302");
    const QString strId = caller.grid.textMatrix(1, 0);
    // The keys of the lines before the change show later which lines were updated in place and
    // which were inserted again.
    const QStringList idsBefore =
        rows("SELECT I_CodDesRegistrazione FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione");
    QStringList seen;
    // A new document date; the VAT line removed and added again; the
    // revenue line's note changed.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The document date becomes 01/02, one day later than the stored one. The due dates depend
        // on it, so here the instalments have to be written again.
        mType(w, "txtGiornoDoc", QStringLiteral("01"));
        mType(w, "txtMeseDoc", QStringLiteral("02"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // Two F8 go from the customer line to the third one, the VAT line, which F10 removes. The
        // same account, side and amount are then entered as a new line, to see whether it is
        // treated as new although its contents are equal.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F10);
        confirm(w, "txtCodGruppo", QStringLiteral("IVA"));
        confirm(w, "txtCodConto", QStringLiteral("I01"));
        mChild<QComboBox>(w, "cmbSegno")->setCurrentIndex(1);
        mType(w, "txtImportoInt", QStringLiteral("180"));
        mType(w, "txtImportoDec", QStringLiteral("33"));
        mKey(Qt::Key_Insert);
        // The line just added is the current one, and F6 goes back one line, to the revenue.
        mKey(Qt::Key_F6);
        mKey(Qt::Key_F12);
        mType(w, "txtNota", QStringLiteral("nota"));
        mKey(Qt::Key_Insert);
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"), strId));
    QCOMPARE(takeMessages(*m_env), QStringList());
    // Counted from 01/02, 30 days give 03/03, 60 give 02/04 and 90 give 02/05. The first
    // instalment had been marked paid and is unpaid again, since all three are new rows.
    QCOMPARE(dueDates(), QStringLiteral("03/03/2025|333,33|0,02/04/2025|333,33|0,02/05/2025|333,34|0"));
    const QStringList idsAfter =
        rows("SELECT I_CodDesRegistrazione FROM tb_prima_nota_descrizione ORDER BY I_CodDesRegistrazione");
    // The customer and revenue lines keep their keys, the second even with a changed note. The
    // line added again takes a higher key, compared as a number because as text "10" comes before
    // "9".
    QCOMPARE(idsAfter.mid(0, 2), idsBefore.mid(0, 2));
    QVERIFY(idsAfter.value(2).toLongLong() > idsBefore.value(2).toLongLong());
    QCOMPARE(rows("SELECT A_CodConto, A_DesRegNota, A_DesRegAvere FROM tb_prima_nota_descrizione "
                  "ORDER BY I_CodDesRegistrazione"),
             QStringList({"42||0,00", "R01|nota|819,67", "I01||180,33"}));

    // The number changed: No to 338 writes nothing; a number of another
    // registration is refused; Yes moves every line to the new number.
    const QStringList before = fileState();
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The number is read-only in a modification until this button unlocks it.
        mClick(w, "cmdModificaNumeroReg");
        mType(w, "txtNumeroRegistrazione", QStringLiteral("7"));
        // The answer must be waiting before the save asks. It serves for one question, so the next
        // F2 gets the presenter's usual answer and goes on to the check on number 7.
        m_env->messages().answerNext(vbNo);
        finish(w);
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        QCOMPARE(fileState(), before);
        // The No left the wizard on the last page, so a single F2 repeats the save. This time the
        // question is passed and the taken number sends the user back to the header.
        mKey(Qt::Key_F2);
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        mType(w, "txtNumeroRegistrazione", QStringLiteral("9"));
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"), strId));
    QCOMPARE(seen, QStringList({"3||1101|338:Il numero della registrazione è stato modificato. Continuare?",
                                "0|txtNumeroRegistrazione|1010|338:Il numero della registrazione è stato modificato. "
                                "Continuare?,339:Esiste già una Registrazione con il numero specificato. Inserire un "
                                "nuovo numero."}));
    // The fixture has no account lines of its own, so the table holds this registration's alone. A
    // single distinct number proves that none stayed under 8.
    QCOMPARE(rows("SELECT DISTINCT I_NumRegistrazione FROM tb_prima_nota_descrizione"), QStringList({"9"}));
    // Looked up by identity: the registration is the same row under another number, not a copy.
    QCOMPARE(rows("SELECT I_NumRegistrazione FROM tb_prima_nota_main WHERE I_CodRegistrazione = ?", {strId}),
             QStringList({"9"}));
    QCOMPARE(caller.grid.textMatrix(1, 6), QStringLiteral("9"));
    QCOMPARE(caller.grid.textMatrix(1, 0), strId);
}

void TestFrmWizAnaPrimaNotaSave::refusalsWriteNothing()
{
    Caller caller;
    // Taken once for all the attempts, so any row written by one of them would also show in those
    // that follow.
    const QStringList before = fileState();
    QStringList seen;
    // Fills the window, tries to save, records where the wizard stopped and what it said, and
    // checks the file while the window is still open. A refusal keeps the window open, so Escape
    // has to close it, and RunMe then answers false.
    const auto attempt = [&](const std::function<void(QWidget *)> &fill) {
        mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
            fill(w);
            finish(w);
                seen << navState(w) + "|" + takeMessages(*m_env).join(',');
            QCOMPARE(fileState(), before);
            mKey(Qt::Key_Escape);
        });
        QVERIFY(!frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    };
    // 340: the number taken, with the next one proposed.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtNumeroRegistrazione", QStringLiteral("7"));
    });
    // 309, No: back to the registration day.
    attempt([this](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtMeseReg", QStringLiteral("01"));
        // The No is queued for question 309: 03/01 comes before the 02/02 of registration 7.
        m_env->messages().answerNext(vbNo);
    });
    // 312: a sale's document number is its protocol.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        // Protocol 14 belongs to registration 7, also a sale, so 15 is suggested.
        mType(w, "txtNumeroDoc", QStringLiteral("14"));
    });
    // 311: a supplier credit note takes from the purchase invoices' sequence.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtNumeroDoc", QStringLiteral("N1"));
        // Protocol 20 is held by registration 5, a purchase invoice, not a credit note. The
        // refusal shows that both kinds share one sequence.
        mType(w, "txtProtocollo", QStringLiteral("20"));
    });
    // 301: a sale without its customer line.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QString(), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        typePaymentAndVat(w, QStringLiteral("30"));
        // The bank takes the customer's debit of 100, which still matches the credits of 81,97
        // revenue and 18,03 VAT. The missing customer is then the one thing to refuse.
        bankForPartyLine(w, 0);
    });
    // 302: a purchase without its supplier line.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("2"), QString(), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtNumeroDoc", QStringLiteral("F1"));
        typePaymentAndVat(w, QStringLiteral("60"));
        // On a purchase the supplier is on the credit side, so the bank line goes there.
        bankForPartyLine(w, 1);
    });
    // 274 and 327: a supplier credit note without its supplier line.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("5"), QStringLiteral("50"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtNumeroDoc", QStringLiteral("N1"));
        // Protocol 23 is free: registrations hold 20, purchase documents hold 21 and 22. The save
        // can get past the protocol checks and reach the missing supplier.
        mType(w, "txtProtocollo", QStringLiteral("23"));
        bankForPartyLine(w, 0);
    });
    // 333: a general registration's customer line added by hand wants a
    // numeric document number.
    attempt([](QWidget *w) {
        fillHeader(w, QStringLiteral("6"), QString(), QString(), QStringLiteral("100"));
        mType(w, "txtNumeroDoc", QStringLiteral("12A"));
        // One F2 is enough, since a general registration has no VAT lines to show. F8 and F10 then
        // remove the revenue line, and the customer's line takes its place with the same side and
        // amount.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F10);
        addLine(w, QStringLiteral("CLI"), QStringLiteral("43"), 1, QStringLiteral("100"));
    });
    // One entry for each attempt, in order. Errors in the header return to page 0 and the box
    // concerned, while a missing or unknown party leaves the wizard on the last page.
    QCOMPARE(seen,
             QStringList({"0|txtNumeroRegistrazione|1010|340:Esiste già una Registrazione con il numero specificato. "
                          "Si consiglia di inserire nel campo 'Numero Registrazione' il numero 8.",
                          "0|txtGiornoReg|1010|309:La data di registrazione specificata è inferiore alla data di "
                          "registrazione della precedente Registrazione presente in archivio. Continuare?",
                          "0|txtNumeroDoc|1010|312:Il numero di documento specificato è già utilizzato. Si consiglia "
                          "di inserire nel campo 'Num. Doc.' il numero 15.",
                          "0|txtProtocollo|1010|311:Il protocollo specificato è già utilizzato. Si consiglia di "
                          "inserire nel campo 'Protocollo' il numero 21.",
                          "3||1101|301:Selezionare un cliente.",
                          "3||1101|302:Selezionare un fornitore.",
                          "3||1101|274:Il fornitore corrispondente al codice inserito è stato eliminato o non esiste.,"
                          "327:Impossibile trovare il fornitore.",
                          "0|txtNumeroDoc|1010|333:Il campo 'Numero Documento', per questo tipo di registrazione deve "
                          "essere un valore numerico."}));

    // 309, Yes: the registration is saved.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The same header as the refused attempt, but with no answer queued: the presenter's usual
        // answer lets the save through.
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        mType(w, "txtMeseReg", QStringLiteral("01"));
        finish(w);
    });
    QVERIFY(frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(takeMessages(*m_env).value(0).left(4), QStringLiteral("309:"));
    QCOMPARE(rows("SELECT A_RegGiorno || '/' || A_RegMese FROM tb_prima_nota_main WHERE I_NumRegistrazione = 8"),
             QStringList({"03/01"}));

    // 314: the registration gone before the window opens, or while it is
    // open; 310 on a modification whose protocol another one holds.
    QVERIFY(!frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("99"), QStringLiteral("1")));
    QCOMPARE(takeMessages(*m_env).value(0).left(4), QStringLiteral("314:"));
    const QString strId = caller.grid.textMatrix(1, 0);
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        mType(w, "txtMeseReg", QStringLiteral("02"));
        // In a modification the sale number 14 is refused with 310 and no suggestion, where a new
        // sale gets 312 and a proposed number.
        mType(w, "txtNumeroDoc", QStringLiteral("14"));
        mRefocus(mChild<QLineEdit>(w, "txtGiornoReg"));
        finish(w);
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        mType(w, "txtNumeroDoc", QStringLiteral("15"));
        // The header row is deleted behind the open window. The snapshot follows the deletion, so
        // the next comparison tells whether the save wrote anything for a registration that no
        // longer exists.
        TestEnv::exec("DELETE FROM tb_prima_nota_main WHERE I_CodRegistrazione = ?", {strId});
        const QStringList gone = fileState();
        finish(w);
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        QCOMPARE(fileState(), gone);
        mKey(Qt::Key_Escape);
    });
    QVERIFY(!frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"), strId));
    // The first eight entries came from the attempts above, so the two of this modification start
    // at index 8.
    QCOMPARE(seen.mid(8), QStringList({"0|txtNumeroDoc|1010|310:Il protocollo specificato è già utilizzato. Inserire "
                                       "un nuovo protocollo.",
                                       "3||1101|314:La Registrazione selezionata è stata eliminata o non esiste. "
                                       "Premere 'Aggiorna' nella lista sottostante."}));
}

// Another copy stores registration 8 while the date question is open: the
// save's own check inside its write finds the number taken, shows 340 with
// the next number and sends the user back to the number; nothing stored
// twice.
void TestFrmWizAnaPrimaNotaSave::numberStoredByAnotherCopyDuringTheSave()
{
    // Stands in front of the recorder and stores the competing row at the moment question 309 is
    // shown. That is after the wizard's first look at the number and before its write, so just the
    // check inside the write can catch the clash.
    struct OtherCopySaves : MessagePresenter
    {
        RecordingPresenter &recorder;
        explicit OtherCopySaves(RecordingPresenter &r) : recorder(r) {}
        int present(const ShownMessage &msg) override
        {
            if (msg.id == 309)
                TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, "
                              "A_RegMese, A_CodCausaleCont, N_RegNumProtocollo, A_RegCausaleContMovimento) "
                              "VALUES (8, ?, '01', '01', '3', 1008, 'GE')",
                              {kYear});
            // The message is passed on, so it is still recorded and answered as usual and the save
            // continues.
            return recorder.present(msg);
        }
    } otherCopy(m_env->messages());
    mSetMessagePresenter(&otherCopy);
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("100"));
        // Month 01 puts the date before registration 7. Without question 309 the other copy would
        // never store its row.
        mType(w, "txtMeseReg", QStringLiteral("01"));
        finish(w);
        seen << navState(w) + "|" + takeMessages(*m_env).join(',');
        mType(w, "txtNumeroRegistrazione", QStringLiteral("9"));
        finish(w);
    });
    // The result is kept and checked only after the recorder is back in place: a failed check
    // returns at once, and the presenter would still point to a local object that is gone.
    const bool blnSaved = frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    mSetMessagePresenter(&m_env->messages());
    QVERIFY(blnSaved);
    QCOMPARE(seen, QStringList({"0|txtNumeroRegistrazione|1010|309:La data di registrazione specificata è inferiore "
                                "alla data di registrazione della precedente Registrazione presente in archivio. "
                                "Continuare?,340:Esiste già una Registrazione con il numero specificato. Si consiglia "
                                "di inserire nel campo 'Numero Registrazione' il numero 9."}));
    // Number 8 stays with the other copy's general registration, and the sale is stored under 9.
    QCOMPARE(rows("SELECT I_NumRegistrazione, A_RegCausaleContMovimento FROM tb_prima_nota_main "
                  "WHERE I_NumRegistrazione >= 8 ORDER BY 1"),
             QStringList({"8|GE", "9|VE"}));
}

void TestFrmWizAnaPrimaNotaSave::failureLeavesTheFile()
{
    Caller caller;
    // A new registration failing on its third line.
    TestEnv::exec("CREATE TRIGGER fail_line BEFORE INSERT ON tb_prima_nota_descrizione WHEN NEW.A_CodGruppo = 'IVA' "
                  "BEGIN SELECT RAISE(ABORT, 'prova'); END");
    QStringList before = fileState();
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("42"), QStringLiteral("31/01/2025"), QStringLiteral("1000"));
        finish(w);
        // Only the number of the last message is compared, since its text may carry the database's
        // own error.
        seen << navState(w) + "|" + QString::number(m_env->messages().last().id);
        m_env->messages().clear();
        mKey(Qt::Key_Escape);
    });
    QVERIFY(!frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(fileState(), before);
    // Must go before the next save, whose VAT line it would also block.
    TestEnv::exec("DROP TRIGGER fail_line");

    // A modification whose third new instalment fails keeps the old ones.
    QVERIFY(saveWorkedExample(caller));
    TestEnv::exec("UPDATE tb_scadenze SET B_ScaPagata = -1 WHERE N_ScaOrdine = 302");
    // Created after the worked example is saved, whose own third instalment it would stop. In the
    // modification the three old rows are deleted first, two new ones go in, and the third finds
    // two rows and fails.
    TestEnv::exec("CREATE TRIGGER fail_due BEFORE INSERT ON tb_scadenze WHEN (SELECT COUNT(*) FROM tb_scadenze) >= 2 "
                  "BEGIN SELECT RAISE(ABORT, 'prova'); END");
    before = fileState();
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // A new document date forces the instalments to be rewritten. Without it the trigger would
        // never fire.
        mType(w, "txtGiornoDoc", QStringLiteral("01"));
        mType(w, "txtMeseDoc", QStringLiteral("02"));
        finish(w);
        seen << navState(w) + "|" + QString::number(m_env->messages().last().id);
        mKey(Qt::Key_Escape);
    });
    QVERIFY(!frmWizAnaPrimaNota::RunMe(2, &caller.grid, &caller.panel, QStringLiteral("8"),
                                       caller.grid.textMatrix(1, 0)));
    QCOMPARE(fileState(), before);
    TestEnv::exec("DROP TRIGGER fail_due");

    // A purchase whose document row cannot be written.
    TestEnv::exec("CREATE TRIGGER fail_doc BEFORE INSERT ON tb_documenti_acquisto BEGIN SELECT RAISE(ABORT, 'prova'); "
                  "END");
    before = fileState();
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("2"), QStringLiteral("50"), QStringLiteral("15/01/2025"), QStringLiteral("122"));
        mType(w, "txtNumeroDoc", QStringLiteral("F-779"));
        mType(w, "txtProtocollo", QStringLiteral("23"));
        finish(w);
        seen << navState(w) + "|" + QString::number(m_env->messages().last().id);
        mKey(Qt::Key_Escape);
    });
    QVERIFY(!frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel));
    QCOMPARE(fileState(), before);
    // All three failures end alike: message 100, with the wizard still open on the last page.
    QCOMPARE(seen, QStringList({"3||1101|100", "3||1101|100", "3||1101|100"}));
}

// Committed, but the new header's identity cannot be read back (the
// sequence gives identities below 1): 313 once, the registration stays in
// the file and the wizard closes, answering as the document wizards do
// (nothing for the list to show); the list's row is not written.
void TestFrmWizAnaPrimaNotaSave::unreadableIdentityClosesAsSaved()
{
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno) VALUES (1, 2024)");
    // The existing identities move far below -900, so the sequence set next decides the new one:
    // SQLite gives the value after the stored one, -899.
    TestEnv::exec("UPDATE tb_prima_nota_main SET I_CodRegistrazione = I_CodRegistrazione - 1000000");
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_prima_nota_main'");
    Caller caller;
    // False although the registration is committed, so a caller can't read this answer as "nothing
    // was written".
    QVERIFY(!saveWorkedExample(caller));
    const QStringList shown = takeMessages(*m_env);
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown.first().startsWith(QStringLiteral("313:")), qPrintable(shown.first()));
    QCOMPARE(rows("SELECT COUNT(*) FROM tb_prima_nota_main WHERE I_NumRegistrazione = 8 AND N_RegAnno = 2025"),
             QStringList{"1"});
    // The tag still says "empty": the blank row of the list was left as it was.
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
    // No Escape was sent, so the wizard closed by itself after the message.
    QVERIFY(!mFindWindow("frmWizAnaPrimaNota"));
}

// The test class is declared in this source file, so the meta-object code that Q_OBJECT needs must
// be included here, after the class.
QTEST_MAIN(TestFrmWizAnaPrimaNotaSave)
#include "tst_frmwizanaprimanota_save.moc"
