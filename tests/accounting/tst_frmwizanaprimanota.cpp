// The journal entry wizard driven by keys, with a list grid and a count
// panel of the test's own, over a small chart: groups of customers ("C"),
// suppliers ("F"), revenue, costs, VAT and bank; reasons VE (customer D,
// revenue A, VAT A), AC (supplier A, cost D, VAT D) and GE (bank D,
// customer A, revenue A); registrations 1, 2, 4 and 7 of the working year
// holding VE protocol 12, NC 3, AC 5 and NF 9, and number 30 of another
// year. A new VE, AC and GE registration walked to the finish page; a new
// reason; the messages of the header, the VAT lines and the account lines;
// a note holding a tab.
#include "journalwizard.h"

#include "accounting/frmlistsearchpartite.h"
#include "accounting/frmwizanaprimanota.h"
#include "core/session.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

// The typed dates and the expected texts spell this year out ("26", "13/2026", "05/01/2026", and
// "40/2025" for the year before), so changing the constant alone breaks the comparisons. The leap
// year check in headerMessages also depends on it: 2026 has no 29 February.
constexpr int kYear = 2026;

// Runs before each test and adds to the shared journal chart, reasons and parties the rows that
// the expected numbers are counted from. A row added here can move a proposed number or protocol
// and so change expectations in several tests.
void insertFixture()
{
    insertJournalChart();
    insertJournalReasonsAndParties();
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('FC', 'fuori campo', '0,00', -1)");
    // Customer 2 with no payment term and no counter-account.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliCodiceFiscale, A_CodIva, "
                  "A_CliTipo) VALUES (2, 'bianchi srl', 'BNCMRA80A01F205X', '22', 'CLI')");
    // The proposals follow from these rows. The next registration is 7 + 1 = 8, a sale's next
    // protocol is 12 + 1 = 13, and a purchase's is 9 + 1 = 10, because AC and NF share one count.
    // The last row has a higher number and protocol in the previous year, so a count that forgot
    // the year would propose 31 and 41.
    const struct { int number; int year; int protocol; const char *movement; } regs[] = {
        {1, kYear, 12, "VE"}, {2, kYear, 3, "NC"}, {4, kYear, 5, "AC"}, {7, kYear, 9, "NF"}, {30, kYear - 1, 40, "VE"}};
    // The values are bound by position, so the order in the braces must match the column list.
    for (const auto &r : regs)
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                      "A_RegCausaleContMovimento) VALUES (?, ?, ?, ?)",
                      {r.number, r.year, r.protocol, r.movement});
    // Invoices of customer 1: 12 of the working year, 40 of the year before.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, I_CodCliente, "
                  "A_FattCliente, A_FattTotale, A_FattTipo) VALUES (12, ?, '05', '01', 1, 'rossi spa', '122,00', 'ACC')",
                  {kYear});
    // Reached only when the picker is switched to the previous year; purchaseAndGeneral picks it
    // and expects "40/2025". In the working year the picker lists invoice 12 alone.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, I_CodCliente, "
                  "A_FattCliente, A_FattTotale, A_FattTipo) VALUES (40, ?, '09', '11', 1, 'rossi spa', '61,00', 'IMM')",
                  {kYear - 1});
}

// The header of a registration: reason, party, document date and total.
void fillHeader(QWidget *w, const QString &strReason, const QString &strParty, const QString &strTotal)
{
    // The reason must be confirmed first: confirming a different reason clears party, date and
    // total, so anything filled before it would be lost.
    confirm(w, "txtCodCausaleCont", strReason);
    // The general reason is called with an empty party because it disables the party box.
    if (!strParty.isEmpty())
        confirm(w, "txtCodCliFor", strParty);
    mType(w, "txtGiornoDoc", QStringLiteral("10"));
    mType(w, "txtMeseDoc", QStringLiteral("03"));
    mType(w, "txtAnnoDoc", QStringLiteral("26"));
    // Only the whole part is typed, so "122" stands for 122,00. A test that needs cents types them
    // into txtTotRegDec itself.
    mType(w, "txtTotRegInt", strTotal);
}

} // namespace

// The tests share one pattern. A callback is registered for the dialog, RunMe opens it and returns
// once the callback has closed it, and the texts gathered in "seen" are compared afterwards.
// Entries are joined with "|" so that one string checks several boxes, and their order in the
// expected list is the order of the steps.
class TestFrmWizAnaPrimaNota : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this before each test function, so no test sees registrations or messages left
    // by another. The environment is created first because the fixture rows are written through
    // TestEnv.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        useWorkingYear(kYear);
        insertFixture();
    }
    // Also runs after a failed test, so the next init starts from a destroyed environment rather
    // than a half used one.
    void cleanup() { m_env.reset(); }

    void newSaleWalkedWithKeys();
    void purchaseAndGeneral();
    void anotherReasonStartsOver();
    void headerMessages();
    void vatLineMessages();
    void accountLineMessages();
    void noteWithTabStaysInItsCell();
    void openItemPicker();

private:
    // Owned from init to cleanup. The tests take the recorded messages from it, and each
    // takeMessages call returns only those shown since the call before.
    std::unique_ptr<TestEnv> m_env;
};

// Walks steps 0 (header), 1 (VAT lines), 2 (account lines) and 3 (finish) with the function keys,
// then one step back, and leaves without saving.
void TestFrmWizAnaPrimaNota::newSaleWalkedWithKeys()
{
    // RunMe gets pointers to this object's grid and panel, so it has to outlive the call.
    Caller caller;
    QStringList seen;
    // Registered before RunMe, which does not return until the dialog closes. The callback only
    // collects texts: a failing QCOMPARE inside a lambda would leave the lambda, not the test, and
    // the dialog would stay open.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroRegistrazione") + "|" + mFocusName();
        // Confirming the sale reason fills the description and proposes protocol 13, which is
        // locked. The document number takes the same 13, and its box accepts at most 10
        // characters.
        confirm(w, "txtCodCausaleCont", QStringLiteral("1"));
        auto *txtProtocollo = mChild<QLineEdit>(w, "txtProtocollo");
        seen << mText(w, "txtDescCausaleCont") + "|" + txtProtocollo->text() + "|"
                    + QString::number(mblnIsLocked(txtProtocollo)) + "|" + mText(w, "txtNumeroDoc") + "|"
                    + QString::number(mChild<QLineEdit>(w, "txtNumeroDoc")->maxLength());
        mTab();  // the locked protocol is passed over
        seen << mFocusName();
        // The customer brings its payment term, VAT code and name block. The block's line breaks
        // are turned into slashes so that it fits one entry.
        confirm(w, "txtCodCliFor", QStringLiteral("1"));
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtDescPagamento") + "|" + mText(w, "txtCodIva") + "|"
                    + mChild<QPlainTextEdit>(w, "txtDescCliFor")->toPlainText().replace("\n", "/");
        // Appending a list adds one entry per grid row, so this call accounts for three expected
        // strings. The amounts are still 0,00 here. The revenue line shows R02 for customer 1,
        // whereas customer 2, which has no counter-account, keeps R01.
        seen << accountLines(w);
        mType(w, "txtGiornoDoc", QStringLiteral("10"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        mType(w, "txtAnnoDoc", QStringLiteral("26"));
        mType(w, "txtTotRegInt", QStringLiteral("122"));
        mKey(Qt::Key_F2);  // the VAT lines: the first one proposed from the total
        // Leaving the header has expanded the typed year "26" to 2026 and carried the total over
        // to the VAT page.
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mText(w, "txtAnnoDoc") + "|"
                    + mChild<QLabel>(w, "lblTotRegistrazioneIva")->text();
        // The proposal splits the gross total at 22%: 122,00 / 1,22 = 100,00 taxable and 22,00
        // VAT. The three labels below must add up to the header's total again.
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainIva"));
        seen << mChild<QLabel>(w, "lblTotImponibile")->text() + "|" + mChild<QLabel>(w, "lblTotIva")->text() + "|"
                    + mChild<QLabel>(w, "lblTotRegIvaCalcolato")->text();
        mKey(Qt::Key_F2);  // the account lines with their amounts
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName();
        // The same three lines as before, now with amounts: customer 122,00 in debit against
        // revenue 100,00 and VAT 22,00 in credit. The customer line alone carries movement VE and
        // the open item 13/2026.
        seen << accountLines(w);
        mKey(Qt::Key_F2);  // the finish page
        // On the last page the F2 hint sits on cmdNav_3 and has gone from cmdNav_2. After F3 the
        // caption of cmdNav_3 is plain "&Fine" again.
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mChild<QPushButton>(w, "cmdNav_3")->text() + "|"
                    + QString::number(mChild<QPushButton>(w, "cmdNav_3")->isEnabled()) + "|"
                    + mChild<QPushButton>(w, "cmdNav_2")->text();
        mKey(Qt::Key_F3);  // back: the amounts typed stay, no proposal again
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mChild<QPushButton>(w, "cmdNav_3")->text();
        mKey(Qt::Key_Escape);
    });
    // Leaving with Escape makes RunMe return false, even though the finish page had been reached.
    const bool blnSaved = frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    QVERIFY(!blnSaved);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(seen, QStringList({"8|txtNumeroRegistrazione",
                                "Fattura di vendita|13|1|13|10",
                                "txtNumeroDoc",
                                "RD|Rimessa diretta|22|Rossi spa/P.IVA/C.F. 01234567890",
                                "CLI|1|Rossi spa|0,00|0,00|VE|13/2026",
                                "RIC|R02|ricavi servizi|0,00|0,00||",
                                "IVA|I01|iva vendite|0,00|0,00||",
                                "1|2026|122,00",
                                "1|22,00|100,00|Iva 22%|22,00|",
                                "100,00|22,00|122,00",
                                "2|txtCodGruppo",
                                "CLI|1|Rossi spa|122,00|0,00|VE|13/2026",
                                "RIC|R02|ricavi servizi|0,00|100,00||",
                                "IVA|I01|iva vendite|0,00|22,00||",
                                "3|F2 - &Fine|1|&Avanti >",
                                "2|&Fine"}));
}

// Covers the two reasons that differ from a sale: a purchase, with an editable protocol and a free
// document number, and a general registration, which has neither protocol nor party and skips the
// VAT step.
void TestFrmWizAnaPrimaNota::purchaseAndGeneral()
{
    Caller caller;
    QStringList seen;
    // A purchase: the protocol proposed and open, the document number free.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("122"));
        auto *txtProtocollo = mChild<QLineEdit>(w, "txtProtocollo");
        mType(w, "txtNumeroDoc", QStringLiteral("FT-77/a"));
        // Focus goes back to the reason box so that a single Tab shows the next stop. Here it is
        // txtProtocollo, whereas in a sale the same Tab lands on txtNumeroDoc.
        mRefocus(mChild<QLineEdit>(w, "txtCodCausaleCont"));
        mTab();  // an open protocol is a tab stop
        seen << txtProtocollo->text() + "|" + QString::number(mblnIsLocked(txtProtocollo)) + "|"
                    + mText(w, "txtNumeroDoc") + "|" + mFocusName();
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        seen << accountLines(w);
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    // The sides are the reverse of a sale: supplier 122,00 in credit, cost 100,00 and VAT 22,00 in
    // debit. The open item is 10/2026, built from the protocol and not from the document number
    // FT-77/a.
    QCOMPARE(seen, QStringList({"10|0|FT-77/a|txtProtocollo", "FOR|5|Verdi snc|0,00|122,00|AC|10/2026",
                                "COS|C01|merci c/acquisti|100,00|0,00||", "IVA|I02|iva acquisti|22,00|0,00||"}));

    // A general registration: no VAT step either way; its customer line
    // settles a document chosen in the open-item picker.
    seen.clear();
    // Declared outside the callbacks because the picker's nested callback fills it and the
    // comparison comes after both dialogs have closed.
    QStringList pickerRows;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("3"), QString(), QStringLiteral("50"));
        // "00" means that protocol and party are both disabled under the general reason.
        seen << QString::number(mChild<QLineEdit>(w, "txtProtocollo")->isEnabled())
                    + QString::number(mChild<QLineEdit>(w, "txtCodCliFor")->isEnabled());
        // F2 goes from step 0 straight to step 2, and F3 from step 2 back to step 0.
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_F3);
        seen << QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_F2);
        // With no VAT lines to split the total, all 50,00 goes to the bank line in debit and to
        // the customer line in credit. The revenue line, second on the credit side, stays at 0,00.
        seen << accountLines(w);
        mKey(Qt::Key_F2);  // 301: the customer line opens in the editor
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|" + mText(w, "txtCodGruppo")
                    + "|" + mChild<QGroupBox>(w, "fraSalva")->title();
        mClick(w, "cmdTrovaPartita");  // no customer yet: 301 again
        confirm(w, "txtCodConto", QStringLiteral("1"));
        // Registered only now because the click before it ends in message 301 and opens no picker.
        // The next click finds customer 1 in the editor and does open it.
        mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
            mChild<QComboBox>(p, "cmbYear")->setCurrentText(QString::number(kYear - 1));
            // The list is reloaded after the year changes, so the test polls until invoice 40
            // shows. value(0) yields an empty string while the list has no rows, which lets the
            // poll start early.
            QVERIFY(mblnWaitFor([&] { return mGridTexts(mChild<FlexGrid>(p, "flexMain")).value(0).startsWith("40|"); }));
            pickerRows = mGridTexts(mChild<FlexGrid>(p, "flexMain"));
            mKey(Qt::Key_F2);
        });
        mClick(w, "cmdTrovaPartita");
        seen << mText(w, "txtPartita");
        // Insert writes the edited line back to its own row: the list still has three lines, and
        // the customer line now carries VE and 40/2025.
        mKey(Qt::Key_Insert);
        seen << accountLines(w);
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    QCOMPARE(takeMessages(*m_env),
             QStringList({"301:Selezionare un cliente.", "301:Selezionare un cliente."}));
    QCOMPARE(pickerRows, QStringList({"40|09/11/2025|40|09/11/2025|Rossi spa|61,00"}));
    QCOMPARE(seen, QStringList({"00", "2", "0",
                                "BAN|B01|banca uno|50,00|0,00||", "CLI||clienti|0,00|50,00||",
                                "RIC|R01|ricavi vendite|0,00|0,00||",
                                "2|txtCodGruppo|CLI|Modifica Scrittura", "40/2025",
                                "BAN|B01|banca uno|50,00|0,00||", "CLI|1|Rossi spa|0,00|50,00|VE|40/2025",
                                "RIC|R01|ricavi vendite|0,00|0,00||"}));
}

// Separates three cases: an emptied reason box, which keeps the registration, a different reason,
// which resets it, and a customer whose missing data must clear what was there.
void TestFrmWizAnaPrimaNota::anotherReasonStartsOver()
{
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("122"));
        // Going to the VAT page and back leaves one proposed VAT line in the grid. Without it, the
        // later check that another reason empties that grid would prove nothing.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F3);
        // F9 on an empty reason box: only the description goes.
        confirm(w, "txtCodCausaleCont", QString());
        // Expected "|13|1|3|1": no description, but protocol 13, customer 1, three account lines
        // and one VAT line are all still there.
        seen << mText(w, "txtDescCausaleCont") + "|" + mText(w, "txtProtocollo") + "|" + mText(w, "txtCodCliFor") + "|"
                    + QString::number(accountLines(w).size()) + "|"
                    + QString::number(mGridTexts(mChild<FlexGrid>(w, "flexMainIva")).size());
        // Another reason: lines, VAT lines, total and the header start over.
        confirm(w, "txtCodCausaleCont", QStringLiteral("2"));
        // Only the new protocol 10 is filled; the six texts after it are empty. The grid is judged
        // by its tag, which reads "empty" when it holds no lines.
        seen << mText(w, "txtProtocollo") + "|" + mText(w, "txtNumeroDoc") + "|" + mText(w, "txtCodCliFor") + "|"
                    + mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodIva") + "|" + mText(w, "txtTotRegInt") + "|"
                    + mText(w, "txtGiornoDoc") + "|" + mChild<FlexGrid>(w, "flexMainIva")->tag();
        seen << accountLines(w);
        // A supplier without... and a customer without payment term.
        confirm(w, "txtCodCausaleCont", QStringLiteral("1"));
        // A payment term is put in first so that customer 2, which has none, can be seen to clear
        // both code and description. Starting from an empty box, the result would look the same
        // either way.
        mType(w, "txtCodPagamento", QStringLiteral("RD"));
        mKey(Qt::Key_F9);
        confirm(w, "txtCodCliFor", QStringLiteral("2"));
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtDescPagamento") + "|" + mText(w, "txtCodIva") + "|"
                    + mChild<QPlainTextEdit>(w, "txtDescCliFor")->toPlainText().replace("\n", "/");
        // The second line is the revenue line. It shows the reason's own R01 because customer 2
        // has no counter-account to replace it.
        seen << accountLines(w).value(1);
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(seen, QStringList({"|13|1|3|1", "10|||||||empty",
                                "FOR||fornitori|0,00|0,00|AC|10/2026", "COS|C01|merci c/acquisti|0,00|0,00||",
                                "IVA|I02|iva acquisti|0,00|0,00||",
                                "||22|Bianchi srl/P.IVA/C.F. BNCMRA80A01F205X",
                                "RIC|R01|ricavi vendite|0,00|0,00||"}));
}

// Each fault is made alone in an otherwise valid header, so the step, the focus and the message
// recorded belong to that fault only.
void TestFrmWizAnaPrimaNota::headerMessages()
{
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The lookups' messages, each emptying its box.
        for (const auto &c : {std::pair{"txtCodCausaleCont", "99"}, std::pair{"txtCodPagamento", "ZZ"},
                              std::pair{"txtCodIva", "ZZ"}}) {
            confirm(w, c.first, QString::fromLatin1(c.second));
            seen << mFocusName() + "|" + mText(w, c.first);
        }
        // The reason decides which table the party code is looked up in: under reason 2 a wrong
        // code gives the supplier message 274, under reason 1 the customer message 156.
        confirm(w, "txtCodCausaleCont", QStringLiteral("2"));
        confirm(w, "txtCodCliFor", QStringLiteral("99"));
        seen << mFocusName() + "|" + mText(w, "txtCodCliFor");
        confirm(w, "txtCodCausaleCont", QStringLiteral("1"));
        confirm(w, "txtCodCliFor", QStringLiteral("x"));  // no number: no customer
        seen << takeMessages(*m_env);
        // Completes the header with valid values. The checks below rely on this, since any other
        // fault could stop F2 first.
        fillHeader(w, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("122"));
        // The header's checks: a fault, F2, what it showed and where the
        // focus went, the value put right again.
        const auto check = [&](const char *box, const QString &strBad, const QString &strGood) {
            // setText puts the value in without key events, so faults that keyboard handling could
            // turn away still reach the check made on F2. The good value goes back the same way,
            // without the box being left.
            auto *b = mChild<QLineEdit>(w, box);
            b->setText(strBad);  // typed or pasted
            mKey(Qt::Key_F2);
            seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|"
                        + takeMessages(*m_env).join(",");
            b->setText(strGood);
        };
        check("txtNumeroRegistrazione", QString(), QStringLiteral("8"));
        // 2147483648 is one more than the largest 32 bit signed integer. It still fits in ten
        // characters, so it is the range check that refuses it, with 161 instead of the 159 for an
        // empty box.
        check("txtNumeroRegistrazione", QStringLiteral("2147483648"), QStringLiteral("8"));
        // With the month set to February, day 29 does not exist in 2026 and gives message 160. Day
        // 28 is then a valid date for the checks that follow.
        mType(w, "txtMeseReg", QStringLiteral("02"));
        check("txtGiornoReg", QStringLiteral("29"), QStringLiteral("28"));
        check("txtNumeroDoc", QStringLiteral("12A"), QStringLiteral("13"));
        // F2 leaves the box as a click on Next does: the number becomes the
        // protocol, whose check finds it too large. Typed again and left,
        // the protocol takes it.
        check("txtNumeroDoc", QStringLiteral("2147483648"), QStringLiteral("13"));
        mType(w, "txtNumeroDoc", QStringLiteral("13"));
        mTab();
        seen << mText(w, "txtProtocollo");
        // A total of 0 counts as not filled in and gives 159. The "good" value is deliberately
        // "-12", which the next F2 has to turn into 12.
        check("txtTotRegInt", QStringLiteral("0"), QStringLiteral("-12"));
        // A single decimal digit counts as tenths, so "5" makes 12,50 and not 12,05.
        mType(w, "txtTotRegDec", QStringLiteral("5"));
        mKey(Qt::Key_F2);  // passes: the "-" goes, the total is 12,50
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mText(w, "txtTotRegInt") + "|"
                    + mChild<QLabel>(w, "lblTotRegistrazioneIva")->text() + "|"
                    + takeMessages(*m_env).join(",");
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);

    // A general registration with a customer line wants a numeric document
    // number.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The second dialog tests the document number under the general reason. The same "12A"
        // that gives 303 in a sale gives 333 here, again holding step 0.
        fillHeader(w, QStringLiteral("3"), QString(), QStringLiteral("50"));
        mChild<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("12A"));
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + mFocusName() + "|"
                    + takeMessages(*m_env).join(",");
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);

    QCOMPARE(seen,
             QStringList({"txtCodCausaleCont|", "txtCodPagamento|", "txtCodIva|", "txtCodCliFor|",
                          "295:La causale contabile corrispondente al codice inserito è stata eliminata o non esiste.",
                          "151:Il pagamento corrispondente al codice inserito è stato eliminato o non esiste.",
                          "150:Il codice Iva corrispondente al codice inserito è stato eliminato o non esiste.",
                          "274:Il fornitore corrispondente al codice inserito è stato eliminato o non esiste.",
                          "156:Il cliente corrispondente al codice inserito è stato eliminato o non esiste.",
                          "0|txtNumeroRegistrazione|159:Inserire un valore nel campo denominato 'Numero Registrazione'.",
                          "0|txtNumeroRegistrazione|161:Il campo denominato 'Numero Registrazione' contiene un valore non valido.",
                          "0|txtGiornoReg|160:Data non corretta.",
                          "0|txtNumeroDoc|303:Il numero di documento per una fattura di vendita o nota di credito cliente deve essere un numero.",
                          "0|txtProtocollo|161:Il campo denominato 'Protocollo' contiene un valore non valido.",
                          "13",
                          "0|txtTotRegInt|159:Inserire un valore nel campo denominato 'Totale registrazione'.",
                          "1|12|12,50|",
                          "0|txtNumeroDoc|333:Il campo 'Numero Documento', per questo tipo di registrazione deve essere un valore numerico."}));
}

// Starts from a balanced proposal of 100,00 + 22,00, then upsets it with too many lines, with a
// wrong VAT amount and finally with no line at all.
void TestFrmWizAnaPrimaNota::vatLineMessages()
{
    Caller caller;
    QStringList seen;
    QStringList pickerRows;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("122"));
        mKey(Qt::Key_F2);
        // Two more lines of 10,00 at 22: a fourth is refused.
        for (int i = 0; i < 3; ++i) {
            mType(w, "txtImponibileInt", QStringLiteral("10"));
            // The answer to the VAT code picker has to be waiting before the click that opens it.
            mWhenPicker(QStringLiteral("frmListSearchCodiciIva"), 1, pickerRows);
            mClick(w, "cmdAlIva");
            // The line's VAT is 10,00 at 22% = 2,20. Insert has to wait until the whole part "2"
            // is in its box, or the line could be stored without its VAT.
            QVERIFY(mblnWaitFor([&] { return mText(w, "txtIvaInt") == u"2"; }));
            mKey(Qt::Key_Insert);
        }
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainIva"));
        seen << takeMessages(*m_env);
        mKey(Qt::Key_F12);  // drop the line left in the editor
        mKey(Qt::Key_F12);
        // The three lines come to 122,00 + 12,20 + 12,20 = 146,40 against a header total of
        // 122,00, hence the 24,40 in the message.
        mKey(Qt::Key_F2);  // 296: the two extra lines unbalance it
        seen << takeMessages(*m_env);
        // Line 1's VAT typed down to 21,99: off by a cent.
        mKey(Qt::Key_F10);  // line 3 goes, line 1 is current
        mKey(Qt::Key_Down);
        mKey(Qt::Key_F10);
        mKey(Qt::Key_F12);
        mType(w, "txtIvaDec", QStringLiteral("99"));
        mType(w, "txtIvaInt", QStringLiteral("21"));
        mKey(Qt::Key_Insert);
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainIva"));
        mKey(Qt::Key_F2);
        seen << takeMessages(*m_env);
        // With its last VAT line removed the step is refused with 297, and the wizard stays on
        // step 1.
        mKey(Qt::Key_F10);
        mKey(Qt::Key_F2);
        seen << QString::number(wizard(w)->intCurrentStep()) + "|" + takeMessages(*m_env).join(",");
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    QCOMPARE(seen, QStringList({"1|22,00|100,00|Iva 22%|22,00|", "2|22,00|10,00|Iva 22%|2,20|",
                                "3|22,00|10,00|Iva 22%|2,20|",
                                "275:Al massimo è possibile inserire 3 registrazioni.",
                                "296:Sbilancio totale registrazione di euro 24,40.",
                                "1|22,00|100,00|Iva 22%|21,99|",
                                "296:Sbilancio totale registrazione di euro 0,01.",
                                "1|297:Inserire almeno una scrittura."}));
}

// Three runs: which parties a sale accepts, the mirror image for a purchase, and the checks on the
// account lines as a whole in a general registration.
void TestFrmWizAnaPrimaNota::accountLineMessages()
{
    Caller caller;
    QStringList seen;
    // A sale: a second customer line, a supplier line.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("122"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // The sale already holds its customer line, so a second one is refused with 334. A
        // supplier line is refused with 337 whatever the count.
        addLine(w, QStringLiteral("CLI"), QStringLiteral("2"), 0, QStringLiteral("1"));
        addLine(w, QStringLiteral("FOR"), QStringLiteral("5"), 0, QStringLiteral("1"));
        // The lookups of the editor: F9 failing moves to the find button.
        confirm(w, "txtCodGruppo", QStringLiteral("ZZZ"));
        seen << mFocusName();
        // The group is emptied so that the account is searched in the whole chart, which gives
        // 299. With group RIC set, B01 exists but belongs to the bank group, so the message is 300
        // and names the group.
        mType(w, "txtCodGruppo", QString());
        confirm(w, "txtCodConto", QStringLiteral("ZZZ"));
        seen << mFocusName();
        confirm(w, "txtCodGruppo", QStringLiteral("RIC"));
        confirm(w, "txtCodConto", QStringLiteral("B01"));
        // An empty group lets I01 be found by its code alone; the lookup then fills in group IVA
        // and both descriptions.
        confirm(w, "txtCodGruppo", QString());
        mType(w, "txtCodConto", QStringLiteral("I01"));
        mKey(Qt::Key_F9);  // the account brings its group
        seen << mText(w, "txtCodGruppo") + "|" + mText(w, "txtDescGruppo") + "|" + mText(w, "txtDescConto");
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    // The messages are taken after the dialog has closed, so in the expected list they follow the
    // three focus and lookup entries, although some were shown earlier.
    seen << takeMessages(*m_env);

    // A purchase: a customer line, a second supplier line.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("122"));
        mType(w, "txtNumeroDoc", QStringLiteral("A-1"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        addLine(w, QStringLiteral("CLI"), QStringLiteral("1"), 0, QStringLiteral("1"));
        addLine(w, QStringLiteral("FOR"), QStringLiteral("5"), 0, QStringLiteral("1"));
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    seen << takeMessages(*m_env);

    // A general registration: the checks of the lines as a whole.
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        // The reason's lines are, in order, bank 50,00 debit, customer 50,00 credit and revenue
        // 0,00. The Up and Down steps below depend on that order.
        fillHeader(w, QStringLiteral("3"), QString(), QStringLiteral("50"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Down);
        mKey(Qt::Key_F12);  // the customer line: its customer
        confirm(w, "txtCodConto", QStringLiteral("1"));
        mKey(Qt::Key_Insert);
        // Debit and credit already balance at 50,00, yet the revenue line left at 0,00 stops the
        // step with 305.
        mKey(Qt::Key_F2);  // the revenue line has no amount
        seen << takeMessages(*m_env);
        mKey(Qt::Key_Down);  // the revenue line goes; the bank line to 60,00
        mKey(Qt::Key_F10);
        mKey(Qt::Key_F12);
        mType(w, "txtImportoInt", QStringLiteral("60"));
        mKey(Qt::Key_Insert);
        // Bank 60,00 against customer 50,00 gives message 306 with a difference of 10,00.
        mKey(Qt::Key_F2);
        seen << takeMessages(*m_env);
        mKey(Qt::Key_Down);  // the customer line to 60,00 too
        mKey(Qt::Key_F12);
        mType(w, "txtImportoInt", QStringLiteral("60"));
        mKey(Qt::Key_Insert);
        // The lines now balance at 60,00 on each side but exceed the header's 50,00 by 10,00, so
        // the message is 296. The earlier F2 missed the total as well and showed only 306: the
        // balance of the two sides is checked before the total.
        mKey(Qt::Key_F2);
        seen << takeMessages(*m_env);
        mKey(Qt::Key_F10);  // only the bank line is left
        mKey(Qt::Key_F2);
        seen << takeMessages(*m_env);
        mKey(Qt::Key_F10);
        // With no lines at all the message is 304, the same as with the bank line alone, since
        // both cases lack at least one of the two sides.
        mKey(Qt::Key_F2);
        seen << takeMessages(*m_env);
        seen << mChild<FlexGrid>(w, "flexMainScritture")->tag();
        // A supplier line without its supplier has no open item to choose.
        confirm(w, "txtCodGruppo", QStringLiteral("FOR"));
        mClick(w, "cmdTrovaPartita");
        seen << mFocusName() + "|" + takeMessages(*m_env).join(",");
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);

    const QString strNoAccount = QStringLiteral("299:Il conto corrispondente al codice inserito è stato eliminato o non esiste.");
    QCOMPARE(seen,
             QStringList({"cmdTrovaGruppo", "cmdTrovaConto", "IVA|Erario iva|Iva vendite",
                          "334:In questo tipo di registrazione è possibile inserire solo un cliente.",
                          "337:Impossibile inserire un fornitore in questo tipo di registrazione.",
                          "298:Il gruppo corrispondente al codice inserito è stato eliminato o non esiste.",
                          strNoAccount,
                          "300:Il conto corrispondente al codice inserito è stato eliminato o non esiste all'interno del gruppo RIC.",
                          "335:Impossibile inserire un cliente in questo tipo di registrazione.",
                          "336:In questo tipo di registrazione è possibile inserire solo un fornitore.",
                          "305:Una o più scritture hanno importo uguale a 0.",
                          "306:Sbilancio Dare - Avere di euro 10,00.",
                          "296:Sbilancio totale registrazione di euro 10,00.",
                          "304:E' necessario inserire almeno una scrittura con segno dare e una con segno avere.",
                          "304:E' necessario inserire almeno una scrittura con segno dare e una con segno avere.",
                          "empty",
                          "txtCodConto|302:Selezionare un fornitore."}));
}

// Checks that a tab inside a note is kept as text and does not push the amounts after it into
// later columns.
void TestFrmWizAnaPrimaNota::noteWithTabStaysInItsCell()
{
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaPrimaNota"), [&](QWidget *w) {
        fillHeader(w, QStringLiteral("3"), QString(), QStringLiteral("50"));
        mKey(Qt::Key_F2);
        confirm(w, "txtCodGruppo", QStringLiteral("COS"));
        confirm(w, "txtCodConto", QStringLiteral("C01"));
        mChild<QComboBox>(w, "cmbSegno")->setCurrentIndex(1);
        // The sign is typed on a zero whole part, so it must survive being joined with the
        // decimals: "-0" and "50" become -0,50. Sign index 1 puts it in the credit column.
        mType(w, "txtImportoInt", QStringLiteral("-0"));
        mType(w, "txtImportoDec", QStringLiteral("50"));
        // Set directly because a typed Tab key would move the focus instead of entering the
        // character.
        mChild<QLineEdit>(w, "txtNota")->setText(QStringLiteral("pagato\tin contanti"));  // pasted
        mKey(Qt::Key_Insert);
        const FlexGrid *g = mChild<FlexGrid>(w, "flexMainScritture");
        // A new line is appended, so it is the last row. It carries number 4, after the three
        // lines brought by the reason.
        const int r = g->rows() - 1;
        // The cells are read one by one, the note in column 10 and the amounts in 11 and 12. Had
        // the tab split the note, "in contanti" would show up in column 11.
        seen << g->textMatrix(r, 0) + "|" + g->textMatrix(r, 1) + "|" + g->textMatrix(r, 8) + "|"
                    + g->textMatrix(r, 10) + "|" + g->textMatrix(r, 11) + "|" + g->textMatrix(r, 12) + "|"
                    + g->textMatrix(r, 13);
        mKey(Qt::Key_Escape);
    });
    frmWizAnaPrimaNota::RunMe(1, &caller.grid, &caller.panel);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(seen, QStringList({"4|0|C01|pagato\tin contanti|0,00|-0,50|"}));
}

// Calls the picker on its own, without the wizard, and checks its return value and the three texts
// it hands back.
void TestFrmWizAnaPrimaNota::openItemPicker()
{
    // A customer's sales invoices, then its credit notes; the working year
    // first; an empty list leaves OK off.
    QStringList seen;
    mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
        auto *g = mChild<FlexGrid>(p, "flexMain");
        seen << p->windowTitle() + "|" + mChild<QComboBox>(p, "cmbYear")->currentText() + "|"
                    + mChild<QLabel>(p, "lblPartita")->text() + "|" + mGridTexts(g).join(",");
        mChild<QComboBox>(p, "cmbMovimento")->setCurrentIndex(1);
        // The list reloads after the movement changes. Customer 1 has no credit notes, so the test
        // waits for the grid to be empty before reading the OK button.
        QVERIFY(mblnWaitFor([&] { return mblnGridIsEmpty(g); }));
        seen << mChild<QLabel>(p, "lblPartita")->text() + "|" + QString::number(mChild<QPushButton>(p, "cmdOK")->isEnabled());
        mChild<QComboBox>(p, "cmbMovimento")->setCurrentIndex(0);
        // F2 must not be pressed before the invoices are back, since an empty list leaves nothing
        // to choose.
        QVERIFY(mblnWaitFor([&] { return !mblnGridIsEmpty(g); }));
        mKey(Qt::Key_F2);
    });
    QString strNumber, strYear, strMovement;
    // The party kind is passed in lower case here and in upper case below, and both are accepted.
    // A choice returns -1, closing the picker returns 0.
    const int r = frmListSearchPartite::RunMe(QStringLiteral("c"), QStringLiteral("1"), strNumber, strYear, strMovement);
    QCOMPARE(r, -1);
    QCOMPARE(strNumber + "|" + strYear + "|" + strMovement, QStringLiteral("12|2026|VE"));
    QCOMPARE(seen, QStringList({"Lista Partite|2026|FATTURE DI VENDITA|12|05/01/2026|12|05/01/2026|Rossi spa|122,00",
                                "NOTE DI CREDITO CLIENTE|0"}));

    // A supplier without documents: Chiudi gives three empty texts.
    mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
        seen << mChild<QLabel>(p, "lblPartita")->text() + "|" + mChild<QComboBox>(p, "cmbMovimento")->itemText(1);
        mKey(Qt::Key_Escape);
    });
    // The year and movement still hold 2026 and VE from the first call, so with this value all
    // three start filled and the empty result shows that closing clears each of them.
    strNumber = "x";
    QCOMPARE(frmListSearchPartite::RunMe(QStringLiteral("F"), QStringLiteral("5"), strNumber, strYear, strMovement), 0);
    QCOMPARE(strNumber + strYear + strMovement, QString());
    QCOMPARE(seen.last(), QStringLiteral("FATTURE DI ACQUISTO|Nota di credito fornitore"));
}

// Supplies main and runs the private slots as tests. The moc include after it is needed because
// the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFrmWizAnaPrimaNota)
#include "tst_frmwizanaprimanota.moc"
