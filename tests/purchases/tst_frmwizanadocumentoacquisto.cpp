// The purchase document wizard driven by keys, with a list grid of the
// purchase register's fourteen columns and a count panel of the test's own,
// over the working year 2025: supplier 42 "dell'orto srl" (no VAT number,
// its tax code; payment RB30, bank 3 with its branch, VAT 22), customer 43
// (a "CLI" party), supplier 44 without defaults; VAT codes 22, FC (out of
// scope) and 22I (22 with a non-deductible 50,00); the documents of
// protocols 1, 2 and 5 of 2025 (5 registered on 01/03) and 40 of 2024.
// What lands in tb_documenti_acquisto is read back.
#include "datetyping.h"
#include "purchaseregistration.h"
#include "windowdriver.h"

#include "accounting/data/journalstore.h"
#include "core/globals.h"
#include "purchases/frmwizanadocumentoacquisto.h"
#include "ui/documentwizard.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The year that mUseWorkingYear sets in init, that every expected registration date carries and
// that idOf and storedRow filter on. The fixture's 2024 document is derived from it as kYear - 1,
// so changing the year means changing the literal "2025" strings in the expected rows too.
constexpr int kYear = 2025;
constexpr const char *kWizard = "frmWizAnaDocumentoAcquisto";

// The identity of the document of a protocol of 2025 ("" when none).
QString idOf(int intProtocol);

// The purchase register's grid (fourteen columns) and count panel.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    // Two rows are the heading and one placeholder row, and the tag "empty" marks that placeholder
    // as no document. A saved document takes row 1 and the tag is cleared, which
    // newInvoiceWithWithholding checks; when nothing reaches the register the tag must still read
    // "empty", as the last test checks.
    Caller()
    {
        grid.setCols(14);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

// Amounts and rates are stored as Italian text with a decimal comma ("22,00"), the form in which
// the wizard's results are compared later. Names are inserted in lower case on purpose: the tests
// expect them back with a capital first letter, such as "Ri.ba. 30 gg", which shows that the text
// passed through the wizard.
void insertFixture()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RB30', 'ri.ba. 30 gg', 'RIBA', 'DF', '30;', 0, '')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                  "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo) "
                  "VALUES (3, 'banca uno', 'centro', '01234', '05678', '000111', 'X', 'IT', '60')");
    // Codes 22 and 22I share the rate 22,00 and differ in the non-deductible share, so the last
    // column of a registration row is what tells them apart besides the description. FC has the
    // rate "0", a text that is not empty, and no share.
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                  "A_IvaIndetraibile) VALUES ('22', 'iva 22%', '22,00', 0, '0'), "
                  "('FC', 'fuori campo', '0', 1, NULL), ('22I', 'iva 22% indetraibile al 50%', '22,00', 0, '50,00')");
    // The VAT number is three blanks rather than NULL, so a test for an empty string alone would
    // not be enough to fall back on the tax code. The apostrophe in the name checks that the text
    // survives the save and the register.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliTelefono, A_CliPartitaIva, A_CliCodiceFiscale, A_CodPagamento, I_CodBanca, "
                  "A_CodIva, A_CliTipo) VALUES (42, 'dell''orto srl', 'via roma 1', '00100', 'roma', 'RM', '06 1', "
                  "'   ', 'DLLRTO80A01H501X', 'RB30', 3, '22', 'FOR')");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CliTipo) "
                  "VALUES (43, 'neri srl', '01234567891', 'CLI'), (44, 'gialli srl', '09876543211', 'FOR')");
    // The highest protocol of 2025 is 5, so a new document is offered 6; if the year were ignored,
    // protocol 40 of 2024 would make it 41. The date 01/03 of protocol 5 is the one a new
    // registration date is measured against. They belong to supplier 44, not to the 42 that most
    // tests use.
    const struct
    {
        int protocol, year;
        const char *day, *month;
    } docs[] = {{1, kYear, "10", "01"}, {2, kYear, "10", "02"}, {5, kYear, "01", "03"}, {40, kYear - 1, "01", "12"}};
    for (const auto &d : docs)
        TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocGiornoReg, "
                      "A_DocMeseReg, I_CodFornitore, A_DocFornitore, A_DocTipo, B_DocContabilizzato) "
                      "VALUES (?, ?, ?, ?, 44, 'gialli srl', 'FATT', 0)",
                      {d.protocol, d.year, d.day, d.month});
}

// The cast is unchecked: w must be the wizard's own window, as handed to the steps of runNew and
// runModify, and not a child box or the rate picker's search window.
DocumentWizard *wizard(QWidget *w) { return static_cast<DocumentWizard *>(w); }

// The messages shown since the last call, as "id:text", then forgotten.
QStringList takeMessages(TestEnv &env)
{
    QStringList out;
    for (const ShownMessage &m : env.messages().shown())
        out << QString::number(m.id) + ":" + m.text;
    // Forgetting what was read makes consecutive calls report separate steps. Without it the
    // second entry of modifyChangesProtocol would hold the 280 of the first attempt as well as its
    // own 280 and 281.
    env.messages().clear();
    return out;
}

QList<int> takeIds(TestEnv &env)
{
    // Reads the same list that takeMessages reads and empties it too, so after one of them the
    // other finds nothing until a new message is shown. It serves the tests for which the number
    // is enough.
    const QList<int> ids = env.messages().ids();
    env.messages().clear();
    return ids;
}

// A code typed and confirmed with F9.
void confirm(QWidget *w, const char *box, const QString &strCode)
{
    mType(w, box, strCode);
    // The key is sent without naming a widget and so relies on the focus that the typing has just
    // left in the box; nothing that moves the focus may come in between.
    mKey(Qt::Key_F9);
}

// The header of a new document: registration 05/03, document "A'1" of
// 01/03/25, the supplier confirmed with F9, the declared total.
void fillHeader(QWidget *w, const QString &strSupplier = QStringLiteral("42"),
                const QString &strTotal = QStringLiteral("1220"))
{
    // Day and month are typed with one digit here, while the save stores them with two: "5" and
    // "3" become "05" and "03", and the year "25" becomes "2025". The protocol is not touched, so
    // the number offered by the wizard, or one typed before, stays in force.
    mType(w, "txtGiornoReg", QStringLiteral("5"));
    mType(w, "txtMeseReg", QStringLiteral("3"));
    mType(w, "txtNumeroDoc", QStringLiteral("A'1"));
    mType(w, "txtGiornoDoc", QStringLiteral("1"));
    mType(w, "txtMeseDoc", QStringLiteral("3"));
    mType(w, "txtAnnoDoc", QStringLiteral("25"));
    // Confirming the supplier also brings in its payment, bank and VAT code. The header is refused
    // without a VAT code, so a supplier without defaults, such as 44, would need one typed before
    // the wizard can go on.
    confirm(w, "txtCodFornitore", strSupplier);
    // Fills the integer part alone; a test that needs cents writes txtTotDocDec itself. The
    // default 1220 splits evenly at 22%: 1.000,00 taxable plus 220,00 VAT.
    mType(w, "txtTotDocInt", strTotal);
}

// F2 until the finish step, then F2 to save.
void finish(QWidget *w)
{
    // Steps run from 0 to 3, so three presses suffice from the header, and a credit note needs
    // fewer because it passes over step 2. The bound of three ends the loop when a step refuses to
    // go on, where waiting for step 3 alone would hang the test.
    for (int i = 0; i < 3 && wizard(w)->intCurrentStep() < 3; ++i)
        mKey(Qt::Key_F2);
    // When a step has held the wizard back, this returns from the helper before the saving F2 is
    // sent. It leaves the helper and not the test, so the caller's next lines still run.
    QCOMPARE(wizard(w)->intCurrentStep(), 3);
    mKey(Qt::Key_F2);
}

int runNew(Caller &caller, std::function<void(QWidget *)> steps)
{
    // The steps have to be registered before RunMe, because the wizard is modal: control comes
    // back here after it has closed, and the steps do the typing in the meantime.
    mWhenDialog(QString::fromLatin1(kWizard), std::move(steps));
    bool blnPreview = true;
    const int r = frmWizAnaDocumentoAcquisto::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // Qt holds back deferred deletions until control returns to an event loop, and
    // sendPostedEvents handles them outside one if asked for that event type by name. Objects
    // passed to deleteLater are thus gone before the test goes on or opens another window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}

// Protocol 7: an invoice with withholding, posted, of reason "X", its
// registrations in slots 1 and 3, supplier 42's texts as they were.
QString insertStoredInvoice()
{
    // The stored texts differ from the masters on purpose ("vecchio orto", "OLD", "vecchio", bank
    // 0), so a lookup made behind the user's back would show. The figures agree: 1.000,00 + 50,00
    // + 220,00 = 1.270,00, and 20% of 900,00 is 180,00, leaving 1.090,00. The base 900,00 is not
    // the taxable total, so recomputing it would show as well. Slot 2 is unused by its empty rate;
    // slot 3 is used although its rate is "0".
    TestEnv::exec(
        "INSERT INTO tb_documenti_acquisto (I_NumProtocollo, N_DocAnnoReg, A_DocGiornoReg, A_DocMeseReg, "
        "A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, A_CodCausale, I_CodFornitore, A_DocFornitore, A_DocPIva, "
        "A_CodPagamento, A_DocPagamento, I_CodBanca, A_DocBanca, A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIva1, "
        "A_DocImponibile1, A_DocDescAlIva1, A_DocIva1, A_DocAlIva2, A_DocAlIva3, A_DocImponibile3, A_DocDescAlIva3, "
        "A_DocIva3, A_DocImponibileTot, A_DocIvaTot, A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, A_DocImpRitAcc, "
        "A_DocAlRitAcc, A_DocRitAcc, A_DocNettoDaPagare, A_DocTipo, B_DocContabilizzato) VALUES (7, ?, '15', '03', "
        "'F-7', '14', '03', '2025', 'X', 42, 'vecchio orto', 'OLD', 'RB30', 'vecchio', 0, '', '22', 'iva 22%', "
        "'22,00', '22,00', '1.000,00', 'Iva 22%', '220,00', '', '0', '50,00', 'Fuori campo', '0,00', '1.000,00', "
        "'220,00', '50,00', '1.270,00', -1, '900,00', '20,00', '180,00', '1.090,00', 'FATT', -1)",
        {kYear});
    // The database assigns the identity, so it is read back by protocol; runModify needs it to
    // open the document.
    return idOf(7);
}

int runModify(Caller &caller, const QString &strProtocol, const QString &strId, std::function<void(QWidget *)> steps)
{
    // As in runNew, the steps must be waiting before the modal call. The mode 2 takes the protocol
    // and the identity as the register would pass them; when no document has that identity the
    // wizard does not open and these steps would not run.
    mWhenDialog(QString::fromLatin1(kWizard), std::move(steps));
    bool blnPreview = true;
    const int r = frmWizAnaDocumentoAcquisto::RunMe(2, &caller.grid, &caller.panel, blnPreview, strProtocol, strId);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return r;
}

// The stored document of a protocol of 2025, every column of the save.
QStringList storedRow(int intProtocol)
{
    // The tests pick values by position, so a new column belongs at the end of the list: 4 is the
    // document number, 8 and 9 the reason, 17 to 21 the tax number, payment and bank, 32 the
    // notes, 38 to 40 slots 2 and 3, 45 to 49 the withholding, 50 the type and 51 the posted flag.
    return mlstFirstRow(
        "SELECT I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, A_NumDocumento, A_DocGiorno, "
        "A_DocMese, A_DocAnno, A_CodCausale, A_DocCausale, I_CodFornitore, A_DocFornitore, A_DocIndirizzo, "
        "A_DocCap, A_DocComune, A_DocProvincia, A_DocTelefono, A_DocPIva, A_CodPagamento, A_DocPagamento, "
        "I_CodBanca, A_DocBanca, A_DocABI, A_DocCAB, A_DocCC, A_DocCIN, A_DocSiglaPaese, A_DocCodiceControllo, "
        "A_CodIva, A_DocIva, A_DocAlIva, A_DocAlIvaInd, A_DocNote, A_DocAlIva1, A_DocImponibile1, A_DocDescAlIva1, "
        "A_DocIva1, A_DocAlIvaInd1, A_DocAlIva2, A_DocImponibile2, A_DocAlIva3, A_DocImponibileTot, A_DocIvaTot, "
        "A_DocFuoriCampoIva, A_DocTotale, B_DocRitAcc, A_DocImpRitAcc, A_DocAlRitAcc, A_DocRitAcc, "
        "A_DocNettoDaPagare, A_DocTipo, B_DocContabilizzato FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? "
        "AND N_DocAnnoReg = ?",
        {intProtocol, kYear});
}

// Takes all columns of all years as one string, so that comparing two states catches a change in
// any document and not just in the one under test. The fixed order by identity keeps the
// comparison from depending on how the rows come back.
QString fileState() { return mstrRowsOf("SELECT * FROM tb_documenti_acquisto ORDER BY I_CodDocumento"); }

QString idOf(int intProtocol)
{
    // With no such document the first row is an empty list, and value(0) then gives an empty
    // string where at(0) would be out of range. modifyChangesProtocol relies on this to show that
    // protocol 7 is gone.
    return mlstFirstRow("SELECT I_CodDocumento FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? AND "
                        "N_DocAnnoReg = ?",
                        {intProtocol, kYear})
        .value(0);
}

// The registration grid's rows as "number|rate|taxable|description|VAT|share".
QStringList registrations(QWidget *w) { return mGridTexts(mChild<FlexGrid>(w, "flexMainReg")); }

// The order is taxable, out of scope, VAT, declared total, computed total. The last is the sum of
// the first three and the fourth comes from the header, so
// "1.000,00|50,00|220,00|1.269,99|1.270,00" shows an imbalance of 0,01.
QString totals(QWidget *w)
{
    QStringList out;
    for (const char *l : {"lblTotImponibile", "lblTotFCI", "lblTotIva", "lblTotDocumento", "lblTotDocCalcolato"})
        out << mChild<QLabel>(w, l)->text();
    return out.join('|');
}

// A registration typed in the editor: the VAT code found in the rate
// picker's search window and chosen, then Ins.
void addRegistration(QWidget *w, const QString &strTaxable, const QString &strVatCode)
{
    mType(w, "txtImponibileInt", strTaxable);
    // The search window is modal as well, so what is to be done in it must be arranged before the
    // click that opens it. The code is captured by value because the steps run later, from inside
    // that click.
    mWhenDialog(QStringLiteral("frmListSearchCodiciIva"), [strVatCode](QWidget *p) {
        QVERIFY(p);
        mFind(p, strVatCode);
        mKey(Qt::Key_F2);
    });
    mClick(w, "cmdAlIva");
    // Ins must wait until the chosen rate has reached the editor, which its description label
    // shows. The check leaves the helper if the rate does not arrive, so no half-filled
    // registration is sent.
    QVERIFY(mblnWaitFor([w] { return !mChild<QLabel>(w, "lblAlIva")->text().isEmpty(); }));
    // Choosing the rate has taken the focus away from the amount, and Ins is sent to whatever
    // holds it. With a free slot the key adds a row; on a full grid it gives 275 and changes
    // nothing, which threeRegistrations uses.
    mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
    mKey(Qt::Key_Insert);
}

} // namespace

// Most tests follow one pattern: the steps drive the modal wizard and collect texts, then the
// results are compared once it has closed. A failing QCOMPARE inside the steps would return from
// them before the key that closes the wizard, so comparisons are left for afterwards where
// possible.
class TestFrmWizAnaDocumentoAcquisto : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        // The environment comes first because the working year and the fixture are set up within
        // it. Qt Test runs this before each test function, so each one starts with the same four
        // documents and the same offered protocol 6, whatever the one before has saved.
        m_env = std::make_unique<TestEnv>();
        mUseWorkingYear(kYear);
        // The withholding rate is a global of the program and not a column of the fixture. At
        // "20,00" a base of 1.000,00 gives 200,00 withheld, the figure behind most withholding
        // checks below.
        gstrWithholdingRate = QStringLiteral("20,00");
        insertFixture();
    }
    // Drops the environment before the next init builds another, so two never exist side by side;
    // init inserts the same keys again each time.
    void cleanup() { m_env.reset(); }

    void newInvoiceWithWithholding();
    void threeRegistrations();
    void creditNoteSkipsWithholding();
    void saveSendsBack();
    void headerChecks();
    void typingInTheHeader();
    void datesTypedAfterTabAndAfterAClick();
    void codeLookups();
    void registrationGates();
    void modifyKeepsAndRewrites();
    void modifyChangesProtocol();
    void deletedDocument();
    void protocolOfTheJournal();
    void rowOfAJournalRegistration();
    void unreadableIdentityClosesTheWizard();

private:
    // Filled between init and cleanup and null outside them, so *m_env may be used in the body of
    // a test but not in a constructor or destructor of the class.
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmWizAnaDocumentoAcquisto::newInvoiceWithWithholding()
{
    Caller caller;
    // These are filled from the boxes while the wizard is open, because its widgets can no longer
    // be read after runNew has returned.
    QString strProposal, strPayment, strBank, strVat, strSupplierBox, strProposed, strWithholding;
    const int r = runNew(caller, [&](QWidget *w) {
        strProposal = mText(w, "txtProtocollo");
        fillHeader(w);
        strSupplierBox = mChild<QPlainTextEdit>(w, "txtDescFornitore")->toPlainText();
        strPayment = mText(w, "txtCodPagamento") + "|" + mText(w, "txtDescPagamento");
        strBank = mText(w, "txtCodBanca") + "|" + mText(w, "txtDescBanca");
        strVat = mText(w, "txtCodIva") + "|" + mText(w, "txtDescIva");
        // A leading blank and three kinds of line end, one of them trailing. The stored note is
        // "prima seconda terza": each inner break becomes one blank and the ends are trimmed.
        mChild<QPlainTextEdit>(w, "txtNote")->setPlainText(QStringLiteral(" prima\r\nseconda\nterza\r"));
        // The withholding is switched on in the header, before the first F2, because this box
        // decides whether step 2 with the base and the net is visited.
        mClick(w, "chkEnableRitAcc");
        mKey(Qt::Key_F2);
        // Going on from the header fills the empty grid with one registration worked back from the
        // declared total at the supplier's VAT code: 1.220,00 / 1,22 = 1.000,00 taxable and 220,00
        // VAT, so the document balances at once.
        strProposed = registrations(w).join(',') + "||" + totals(w);
        mKey(Qt::Key_F2);
        // Step 2 offers the taxable total as the base: 20% of 1.000,00 is 200,00 withheld, and
        // 1.220,00 - 200,00 leaves 1.020,00 to pay.
        strWithholding = mText(w, "txtImponibileRitAccInt") + "," + mText(w, "txtImponibileRitAccDec") + "|"
                         + mChild<QLabel>(w, "lblRitAcc")->text() + "|" + mChild<QLabel>(w, "lblNettoDaPagare")->text();
        finish(w);
    });
    QCOMPARE(r, -1);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(strProposal, QStringLiteral("6"));
    QCOMPARE(strSupplierBox, QStringLiteral("Dell'orto srl\nVia roma 1\n00100  Roma  RM\nP.IVA/C.F. DLLRTO80A01H501X"));
    QCOMPARE(strPayment, QStringLiteral("RB30|Ri.ba. 30 gg"));
    QCOMPARE(strBank, QStringLiteral("3|Banca uno - Ag. centro"));
    QCOMPARE(strVat, QStringLiteral("22|Iva 22%"));
    QCOMPARE(strProposed, QStringLiteral("1|22,00|1.000,00|Iva 22%|220,00|"
                                         "||1.000,00|0,00|220,00|1.220,00|1.220,00"));
    QCOMPARE(strWithholding, QStringLiteral("1000,00|200,00|1.020,00"));
    // Amounts are stored with the thousands point ("1.000,00") except the withholding base, which
    // keeps the text of its two boxes: "1000,00". The flag for withholding is stored as "-1" and
    // the posted flag of a new document as "0".
    QCOMPARE(storedRow(6),
             QStringList({"6",        "05",       "03",       "2025",     "A'1",      "01",       "03",
                          "2025",     "",         "",         "42",       "Dell'orto srl", "Via roma 1", "00100",
                          "Roma",     "RM",       "06 1",     "DLLRTO80A01H501X", "RB30", "Ri.ba. 30 gg", "3",
                          "Banca uno - Ag. centro", "01234", "05678", "000111", "X", "IT", "60",
                          "22",       "Iva 22%",  "22,00",    "",         "prima seconda terza", "22,00",
                          "1.000,00", "Iva 22%",  "220,00",   "",         "",         "",         "",
                          "1.000,00", "220,00",   "0,00",     "1.220,00", "-1",       "1000,00",  "20,00",
                          "200,00",   "1.020,00", "FATT",     "0"}));
    // The register shows the dates as they were typed, 5/3/2025 and 1/3/2025, although the table
    // holds them with two digits. The withheld amount is shown as negative, -200,00, while the
    // table stores 200,00.
    QCOMPARE(mGridTexts(&caller.grid),
             QStringList({idOf(6) + "|42|FATT|6|5/3/2025|Fattura|A'1|1/3/2025|Dell'orto srl|1.000,00|0,00|220,00|"
                                    "-200,00|1.020,00"}));
    QCOMPARE(caller.grid.tag(), QString());
    // The panel counts the rows of the caller's grid and not the documents in the table, which by
    // now has four for 2025.
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale documenti: 1"));
}

void TestFrmWizAnaDocumentoAcquisto::threeRegistrations()
{
    Caller caller;
    // Taken before the wizard opens, to show at the end that leaving with Escape has written
    // nothing, after rows were added, changed and removed.
    const QString strBefore = fileState();
    QStringList afterAdds, afterUpdate, walk, afterRemove;
    QString strTotals, strFocus;
    QList<int> lstMessages;
    runNew(caller, [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        // The proposal 1.000,00 / 220,00, then 100 out of scope and 50 at
        // 22 with half not deductible.
        addRegistration(w, QStringLiteral("100"), QStringLiteral("FC"));
        addRegistration(w, QStringLiteral("50"), QStringLiteral("22I"));
        afterAdds = registrations(w);
        // The additions before may have left messages, so the list is emptied for the fourth
        // registration to be judged by itself.
        m_env->messages().clear();
        // A document has three slots. The fourth registration is refused with 275, the rows stay
        // as they were, and the third remains the current one for the F12 that follows.
        addRegistration(w, QStringLiteral("7"), QStringLiteral("22"));
        lstMessages = takeIds(*m_env);
        QCOMPARE(registrations(w), afterAdds);
        // The third opened with F12, its taxable changed: leaving the box
        // computes the VAT, Ins rewrites the row.
        mKey(Qt::Key_F12);
        QCOMPARE(mChild<QLabel>(w, "lblModifica")->isVisible(), true);
        // A description that the box holds shows whole, however many
        // characters it has.
        QCOMPARE(mChild<QLabel>(w, "lblAlIva")->text(), QStringLiteral("Iva 22% indetraibile al 50%"));
        QCOMPARE(mChild<QLabel>(w, "lblAlIva")->toolTip(), QStringLiteral("Iva 22% indetraibile al 50%"));
        mType(w, "txtImponibileInt", QStringLiteral("60"));
        // The VAT is worked out when the focus leaves the taxable box: 22% of 60 is 13,20. Reading
        // the VAT boxes before this Tab would still find the 11,00 of the old 50,00.
        mTab();
        QCOMPARE(mText(w, "txtIvaInt") + "," + mText(w, "txtIvaDec"), QStringLiteral("13,20"));
        mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
        mKey(Qt::Key_Insert);
        afterUpdate = registrations(w);
        // F8 from the last row goes round to the first, F6 from the first to
        // the last.
        FlexGrid *g = mChild<FlexGrid>(w, "flexMainReg");
        // Collects the current row after each key: 3 at the start, 1 after F8, 3 after F6 and 2
        // after the second F6. That last press matters, since it makes the middle row current for
        // the F10 below.
        walk << QString::number(g->row());
        mKey(Qt::Key_F8);
        walk << QString::number(g->row());
        mKey(Qt::Key_F6);
        walk << QString::number(g->row());
        mKey(Qt::Key_F6);
        walk << QString::number(g->row());
        // The middle one removed: the others renumbered, row 1 current.
        mKey(Qt::Key_F10);
        afterRemove = registrations(w);
        afterRemove << QString::number(g->row());
        strTotals = totals(w);
        strFocus = mFocusName();
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(afterAdds, QStringList({"1|22,00|1.000,00|Iva 22%|220,00|", "2|0|100,00|Fuori campo|0,00|",
                                     "3|22,00|50,00|Iva 22% indetraibile al 50%|11,00|50,00"}));
    QCOMPARE(lstMessages, QList<int>({275}));
    QCOMPARE(afterUpdate.value(2), QStringLiteral("3|22,00|60,00|Iva 22% indetraibile al 50%|13,20|50,00"));
    QCOMPARE(walk, QStringList({"3", "1", "3", "2"}));
    QCOMPARE(afterRemove, QStringList({"1|22,00|1.000,00|Iva 22%|220,00|",
                                       "2|22,00|60,00|Iva 22% indetraibile al 50%|13,20|50,00", "1"}));
    // The taxable total is 1.000,00 + 60,00 and the VAT 220,00 + 13,20, counted whole although
    // half of the 13,20 is not deductible. The computed 1.293,20 no longer agrees with the
    // declared 1.220,00, which is shown but does not hinder Escape.
    QCOMPARE(strTotals, QStringLiteral("1.060,00|0,00|233,20|1.220,00|1.293,20"));
    QCOMPARE(strFocus, QStringLiteral("txtImponibileInt"));
    QCOMPARE(fileState(), strBefore);
}

void TestFrmWizAnaDocumentoAcquisto::creditNoteSkipsWithholding()
{
    Caller caller;
    QString strBox, strSteps;
    const int r = runNew(caller, [&](QWidget *w) {
        auto *chk = mChild<QCheckBox>(w, "chkEnableRitAcc");
        mClick(w, "chkEnableRitAcc");
        // Choosing a credit note hides the withholding box and also clears its tick; going back to
        // an invoice shows the box again, still cleared. Hence "00" and then "10", visible but
        // unticked.
        mClick(w, "optTipoDoc_1");
        strBox = QStringLiteral("%1%2").arg(chk->isVisible()).arg(chk->isChecked());
        mClick(w, "optTipoDoc_0");
        strBox += QStringLiteral("|%1%2").arg(chk->isVisible()).arg(chk->isChecked());
        mClick(w, "optTipoDoc_1");
        fillHeader(w, QStringLiteral("42"), QStringLiteral("122"));
        mKey(Qt::Key_F2);
        strSteps = QString::number(wizard(w)->intCurrentStep());
        // With a credit note F2 goes from step 1 straight to step 3, and F3 comes back from 3 to
        // 1, so the withholding step is passed over both ways. The four digits collected read
        // "1311".
        mKey(Qt::Key_F2);
        strSteps += QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_F3);
        strSteps += QString::number(wizard(w)->intCurrentStep());
        // Shift+F2 does nothing.
        mKey(Qt::Key_F2, Qt::ShiftModifier);
        strSteps += QString::number(wizard(w)->intCurrentStep());
        finish(w);
    });
    QCOMPARE(r, -1);
    QCOMPARE(strBox, QStringLiteral("00|10"));
    QCOMPARE(strSteps, QStringLiteral("1311"));
    const QStringList row = storedRow(6);
    // The flag is "0" and the four withholding columns, the net included, are stored empty rather
    // than as zero amounts, followed by the type "NOTA".
    QCOMPARE(row.mid(45, 6), QStringList({"0", "", "", "", "", "NOTA"}));
    QCOMPARE(caller.grid.textMatrix(1, 5), QStringLiteral("Nota di Cr."));
    // The minus sign is put before the withheld amount even when it is zero. The net column shows
    // the whole 122,00 though the table stores none for a credit note.
    QCOMPARE(caller.grid.textMatrix(1, 12), QStringLiteral("-0,00"));
    QCOMPARE(caller.grid.textMatrix(1, 13), QStringLiteral("122,00"));
}

void TestFrmWizAnaDocumentoAcquisto::saveSendsBack()
{
    Caller caller;
    const QString strBefore = fileState();
    QStringList lstTaken, lstEarlier;
    const int r = runNew(caller, [&](QWidget *w) {
        // A protocol of the year taken: 282 with the proposal, back to the
        // protocol, selected.
        fillHeader(w);
        // The number is not refused in the header: finish gets to step 3, and the clash with
        // protocol 5 comes up at the save, which then returns to step 0. The list collected
        // includes the table's state to show that nothing was written.
        mType(w, "txtProtocollo", QStringLiteral("5"));
        finish(w);
        lstTaken << takeMessages(*m_env) << QString::number(wizard(w)->intCurrentStep()) << mFocusName()
                 << mChild<QLineEdit>(w, "txtProtocollo")->selectedText() << fileState();
        // A registration date before protocol 5's (01/03): No to 283 goes
        // back to the day, selected; Yes saves.
        mType(w, "txtProtocollo", QStringLiteral("6"));
        mType(w, "txtGiornoReg", QStringLiteral("28"));
        mType(w, "txtMeseReg", QStringLiteral("02"));
        // The answer has to be queued before the question is shown. It serves one question: the
        // second finish asks 283 again and, with no answer queued, goes on to save.
        m_env->messages().answerNext(vbNo);
        finish(w);
        lstEarlier << takeMessages(*m_env) << QString::number(wizard(w)->intCurrentStep()) << mFocusName()
                   << mChild<QLineEdit>(w, "txtGiornoReg")->selectedText() << fileState();
        finish(w);
    });
    QCOMPARE(lstTaken, QStringList({"282:Esiste già un Documento di Acquisto con il protocollo specificato. Si consiglia "
                                    "di inserire nel campo 'Protocollo' il numero 6.",
                                    "0", "txtProtocollo", "5", strBefore}));
    QCOMPARE(lstEarlier.mid(1), QStringList({"0", "txtGiornoReg", "28", strBefore}));
    // The number of the message is checked and its wording left open, unlike the 282 above, whose
    // text matters because it names the protocol to use.
    QCOMPARE(lstEarlier.value(0).left(4), QStringLiteral("283:"));
    QCOMPARE(r, -1);
    QCOMPARE(takeIds(*m_env), QList<int>({283}));
    QCOMPARE(storedRow(6).mid(0, 3), QStringList({"6", "28", "02"}));
}

void TestFrmWizAnaDocumentoAcquisto::headerChecks()
{
    // Each fault on a header otherwise complete: the message, the box that
    // takes the focus.
    const struct
    {
        // The box spoiled and the box that gets the focus can differ: a fault in a month or year
        // sends the focus to the day, the first box of that date. The text 2147483648 is one above
        // the largest 32-bit signed integer, so it has digits only and is still refused.
        const char *box;
        const char *text;
        const char *message;
        const char *focus;
    } cases[] = {
        {"txtProtocollo", "", "159:Inserire un valore nel campo denominato 'Protocollo'.", "txtProtocollo"},
        {"txtProtocollo", "12a", "161:Il campo denominato 'Protocollo' contiene un valore non valido.",
         "txtProtocollo"},
        {"txtProtocollo", "2147483648", "161:Il campo denominato 'Protocollo' contiene un valore non valido.",
         "txtProtocollo"},
        {"txtMeseReg", "", "159:Inserire un valore nel campo denominato 'Data Registrazione'.", "txtGiornoReg"},
        {"txtNumeroDoc", " ", "159:Inserire un valore nel campo denominato 'Numero Documento'.", "txtNumeroDoc"},
        {"txtAnnoDoc", "", "159:Inserire un valore nel campo denominato 'Data Documento'.", "txtGiornoDoc"},
        {"txtCodFornitore", "", "159:Inserire un valore nel campo denominato 'Fornitore'.", "txtCodFornitore"},
        {"txtCodIva", "", "159:Inserire un valore nel campo denominato 'IVA'.", "txtCodIva"},
        {"txtGiornoReg", "30", "160:Data non corretta.", "txtGiornoReg"},
        {"txtAnnoDoc", "1", "160:Data non corretta.", "txtGiornoDoc"},
        {"txtTotDocInt", "0", "159:Inserire un valore nel campo denominato 'Totale documento'.", "txtTotDocInt"},
        {"txtTotDocInt", "12a", "161:Il campo denominato 'Totale documento' contiene un valore non valido.",
         "txtTotDocInt"},
    };
    Caller caller;
    QStringList seen, expected;
    QString strAfter;
    runNew(caller, [&](QWidget *w) {
        for (const auto &k : cases) {
            // One wizard serves all the cases, so the whole header is restored each time;
            // otherwise the fault of one case would be reported again in the next. The protocol
            // needs its own line because fillHeader leaves it alone.
            mType(w, "txtProtocollo", QStringLiteral("6"));
            fillHeader(w);
            mType(w, "txtMeseReg", QStringLiteral("02"));  // 30/02 with "30"
            mType(w, "txtGiornoReg", QStringLiteral("05"));
            // Restoring the header can bring up messages of its own, and the comparison wants
            // those of the click on cmdNav_2 alone.
            m_env->messages().clear();
            // Pasted, as typing lets no letter through.
            auto *box = mChild<QLineEdit>(w, k.box);
            box->setFocus(Qt::MouseFocusReason);
            box->setText(QString::fromUtf8(k.text));
            mClick(w, "cmdNav_2");
            // Both lists start an entry with the box and the text, so a mismatch shows which case
            // failed. The step must be 0 in every one, since a faulty header may not be left.
            seen << QString::fromLatin1(k.box) + "=" + QString::fromUtf8(k.text) + " " + takeMessages(*m_env).join(',')
                        + " " + mFocusName() + " " + QString::number(wizard(w)->intCurrentStep());
            expected << QString::fromLatin1(k.box) + "=" + QString::fromUtf8(k.text) + " " + QString::fromUtf8(k.message)
                            + " " + QString::fromLatin1(k.focus) + " 0";
        }
        // A declared total "-122" and "-5" reads 122,50, the boxes lose the
        // minus; a year "24" is 2024.
        fillHeader(w, QStringLiteral("42"), QStringLiteral("-122"));
        mChild<QLineEdit>(w, "txtTotDocDec")->setText(QStringLiteral("-5"));
        mType(w, "txtAnnoDoc", QStringLiteral("24"));
        mKey(Qt::Key_F2);
        strAfter = mText(w, "txtTotDocInt") + "," + mText(w, "txtTotDocDec") + "|" + mText(w, "txtAnnoDoc") + "|"
                   + mChild<QLabel>(w, "lblTotDocumento")->text() + "|"
                   + QString::number(wizard(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(seen, expected);
    // The decimals box keeps "5" while the total reads 122,50: a single digit counts as tenths,
    // not as hundredths. The step 1 at the end shows that the header was accepted.
    QCOMPARE(strAfter, QStringLiteral("122,5|2024|122,50|1"));
}

void TestFrmWizAnaDocumentoAcquisto::typingInTheHeader()
{
    Caller caller;
    QStringList lst;
    runNew(caller, [&](QWidget *w) {
        // Digits only in the protocol, the supplier and the total; any key in
        // the other codes and the document number.
        for (const char *b : {"txtProtocollo", "txtCodFornitore", "txtTotDocInt", "txtCodPagamento", "txtNumeroDoc"}) {
            // The same three keys go to every box: "12" comes out where the letter is refused and
            // "1a2" where it is taken.
            mType(w, b, QStringLiteral("1a2"));
            lst << mText(w, b);
        }
        // Enter never breaks the notes' line; the 111th character is refused.
        auto *txtNote = mChild<QPlainTextEdit>(w, "txtNote");
        txtNote->setFocus(Qt::MouseFocusReason);
        mKeys(QStringLiteral("ab"));
        mKey(Qt::Key_Return);
        mKeys(QString(120, QLatin1Char('x')));
        // The length 110 out of 122 typed characters shows the limit, and the first three
        // characters "abx" show that Enter put no break between the "ab" and what follows.
        lst << QString::number(txtNote->toPlainText().size()) << txtNote->toPlainText().left(3);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(lst, QStringList({"12", "12", "12", "1a2", "1a2", "110", "abx"}));
}

// The registration date (year in a label) and the document date (year in a
// box) typed by keys after Tab and after a click; then the month of the
// registration typed after a click and its day after a Tab, and an empty
// document date typed straight on after a Tab: the dates stored.
void TestFrmWizAnaDocumentoAcquisto::datesTypedAfterTabAndAfterAClick()
{
    Caller caller;
    QStringList lst;
    const int r = runNew(caller, [&](QWidget *w) {
        mCheckDateTyping(w, "txtProtocollo", "txtGiornoReg", "txtMeseReg");
        // A check that fails inside the helper returns from the helper alone, so the failure has
        // to be asked for here. Escape then closes the modal wizard; without it RunMe would not
        // return.
        if (QTest::currentTestFailed())
            return mKey(Qt::Key_Escape);
        mCheckDateTyping(w, "txtNumeroDoc", "txtGiornoDoc", "txtMeseDoc", "txtAnnoDoc");
        if (QTest::currentTestFailed())
            return mKey(Qt::Key_Escape);
        mRefocus(mChild<QLineEdit>(w, "txtProtocollo"));
        // The month is entered first and the day afterwards. Two digits in the day move the focus
        // to the month, and the "04" already there must outlive that: the stored date is 05/04.
        mClickInto(mChild<QLineEdit>(w, "txtMeseReg"));
        mDigitsAsTyped(QStringLiteral("04"));
        mRefocus(mChild<QLineEdit>(w, "txtProtocollo"));
        mKeyAsTyped(Qt::Key_Tab);
        mDigitsAsTyped(QStringLiteral("05"));
        lst << mFocusName();
        // Emptied first so that the eight digits typed below have to spread over the three boxes
        // by themselves: "01" to the day, "03" to the month and "2025" to the year, where the
        // focus ends.
        for (const char *b : {"txtGiornoDoc", "txtMeseDoc", "txtAnnoDoc"})
            mChild<QLineEdit>(w, b)->clear();
        mType(w, "txtNumeroDoc", QStringLiteral("A'1"));
        mKeyAsTyped(Qt::Key_Tab);
        mDigitsAsTyped(QStringLiteral("01032025"));
        lst << mFocusName();
        confirm(w, "txtCodFornitore", QStringLiteral("42"));
        mType(w, "txtTotDocInt", QStringLiteral("1220"));
        finish(w);
    });
    QCOMPARE(r, -1);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(lst, QStringList({"txtMeseReg", "txtAnnoDoc"}));
    const QStringList row = storedRow(6);
    QCOMPARE(QStringList({row.value(1), row.value(2), row.value(5), row.value(6), row.value(7)}),
             QStringList({"05", "04", "01", "03", "2025"}));
}

void TestFrmWizAnaDocumentoAcquisto::codeLookups()
{
    Caller caller;
    QStringList lst;
    // Puts seven boxes and the supplier's text into one string, so a field that was wrongly kept
    // or emptied shows by its place. With everything empty, seven bars remain.
    const auto fields = [](QWidget *w) {
        QStringList out;
        for (const char *b : {"txtCodFornitore", "txtCodPagamento", "txtDescPagamento", "txtCodBanca",
                              "txtDescBanca", "txtCodIva", "txtDescIva"})
            out << mText(w, b);
        return out.join('|') + "|" + mChild<QPlainTextEdit>(w, "txtDescFornitore")->toPlainText();
    };
    runNew(caller, [&](QWidget *w) {
        // A "CLI" party is no supplier: 274, and all four fields emptied.
        confirm(w, "txtCodFornitore", QStringLiteral("42"));
        confirm(w, "txtCodFornitore", QStringLiteral("43"));
        lst << takeMessages(*m_env).join(',') << fields(w) << mFocusName();
        // A supplier replaces a payment typed before; one without defaults
        // empties them.
        confirm(w, "txtCodPagamento", QStringLiteral("rb30"));
        lst << fields(w);
        // Supplier 44 has no payment, bank or VAT code, and its empty defaults replace the payment
        // found just before. In its text the missing address still takes a line, and the blanks
        // between postcode, town and province remain, hence the line of four blanks.
        confirm(w, "txtCodFornitore", QStringLiteral("44"));
        lst << fields(w);
        // Each master's own message; the field emptied, the focus kept.
        confirm(w, "txtCodPagamento", QStringLiteral("ZZ"));
        lst << takeMessages(*m_env).join(',') << mText(w, "txtCodPagamento") << mFocusName();
        // A bank code is a number, so "x1" cannot exist and 9 is not in the fixture; both end in
        // the same message 124.
        confirm(w, "txtCodBanca", QStringLiteral("x1"));
        lst << takeMessages(*m_env).join(',') << mText(w, "txtCodBanca");
        confirm(w, "txtCodBanca", QStringLiteral("9"));
        lst << takeMessages(*m_env).join(',');
        confirm(w, "txtCodIva", QStringLiteral("ZZ"));
        lst << takeMessages(*m_env).join(',');
        // Leaving a box with a changed code looks it up.
        mType(w, "txtCodIva", QStringLiteral("fc"));
        mTab();
        lst << mText(w, "txtCodIva") + "|" + mText(w, "txtDescIva") << takeMessages(*m_env).join(',');
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(lst, QStringList({
                      "274:Il fornitore corrispondente al codice inserito è stato eliminato o non esiste.",
                      "|||||||",
                      "txtCodFornitore",
                      "|RB30|Ri.ba. 30 gg|||||",
                      "44|||||||Gialli srl\n\n    \nP.IVA/C.F. 09876543211",
                      "151:Il pagamento corrispondente al codice inserito è stato eliminato o non esiste.",
                      "",
                      "txtCodPagamento",
                      "124:La banca corrispondente al codice inserito è stata eliminata o non esiste.",
                      "",
                      "124:La banca corrispondente al codice inserito è stata eliminata o non esiste.",
                      "150:Il codice Iva corrispondente al codice inserito è stato eliminato o non esiste.",
                      "FC|Fuori campo",
                      "",
                  }));
}

void TestFrmWizAnaDocumentoAcquisto::registrationGates()
{
    Caller caller;
    QStringList lst;
    const int r = runNew(caller, [&](QWidget *w) {
        // No registration: 276 on Next, the focus to picFocus.
        fillHeader(w);
        mKey(Qt::Key_F2);
        // F10 removes the registration proposed from the declared total, which leaves the grid
        // empty for the check. The wizard then stays on step 1.
        mKey(Qt::Key_F10);
        mKey(Qt::Key_F2);
        lst << takeMessages(*m_env).join(',') << mFocusName() << QString::number(wizard(w)->intCurrentStep());
        // 1.000,00 at 22 and 50,00 out of scope against a declared
        // 1.269,99: 278 with the imbalance, never signed.
        mKey(Qt::Key_F3);
        mType(w, "txtTotDocInt", QStringLiteral("1269"));
        mType(w, "txtTotDocDec", QStringLiteral("99"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F12);
        mType(w, "txtImponibileInt", QStringLiteral("1000"));
        mType(w, "txtImponibileDec", QStringLiteral("00"));
        mKey(Qt::Key_Insert);
        addRegistration(w, QStringLiteral("50"), QStringLiteral("FC"));
        // The registrations add up to 1.000,00 + 220,00 + 50,00 = 1.270,00 against 1.269,99
        // declared, and one hundredth is enough to hold the wizard on step 1.
        mKey(Qt::Key_F2);
        lst << takeMessages(*m_env).join(',') << mFocusName() << totals(w);
        // The total put right; withholding with a base of 0: the finish
        // gate stays on step 2 after 159.
        mKey(Qt::Key_F3);
        mType(w, "txtTotDocInt", QStringLiteral("1270"));
        mType(w, "txtTotDocDec", QStringLiteral("00"));
        mClick(w, "chkEnableRitAcc");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // The registrations entered before survive the trip through the header, as the grid is not
        // empty and so is not proposed anew. The base offered is 1000,00: the 50,00 out of scope
        // is part of the total 1.270,00 but not of the base.
        lst << QString::number(wizard(w)->intCurrentStep()) + "|" + mText(w, "txtImponibileRitAccInt") + ","
                   + mText(w, "txtImponibileRitAccDec") + "|" + mChild<QLabel>(w, "lblTotaleRitAcc")->text() + "|"
                   + mChild<QLabel>(w, "lblRitAcc")->text();
        // The compute button on a base that is no number: 126, the box
        // selected; the results stay.
        auto *base = mChild<QLineEdit>(w, "txtImponibileRitAccInt");
        // Set directly, so that the letter gets into the box. The withheld 200,00 of the valid
        // base must still be shown after the refusal.
        base->setText(QStringLiteral("1a"));
        mClick(w, "cmdCalcolaRitAcc");
        lst << takeMessages(*m_env).join(',') << mFocusName() + "|" + base->selectedText() << mChild<QLabel>(w, "lblRitAcc")->text();
        mType(w, "txtImponibileRitAccInt", QStringLiteral("0"));
        mKey(Qt::Key_F2);
        lst << takeMessages(*m_env).join(',') << mFocusName() << QString::number(wizard(w)->intCurrentStep());
        // A base typed survives a visit while the taxable total stays.
        mType(w, "txtImponibileRitAccInt", QStringLiteral("500"));
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // The base 500 is kept on the way back to step 1 and forward again, where an offered base
        // would be 1000,00. So 20% gives 100,00 withheld and 1.270,00 - 100,00 = 1.170,00 to pay.
        lst << QString::number(wizard(w)->intCurrentStep()) + "|" + mChild<QLabel>(w, "lblRitAcc")->text() + "|"
                   + mChild<QLabel>(w, "lblNettoDaPagare")->text();
        // The wizard already stands on step 3, so this single key saves and finish is not needed.
        mKey(Qt::Key_F2);
    });
    QCOMPARE(lst, QStringList({"276:Inserire almeno una registrazione.", "picFocus", "1",
                               "278:Sbilancio totale documento di euro 0,01.", "picFocus",
                               "1.000,00|50,00|220,00|1.269,99|1.270,00",
                               "2|1000,00|1.270,00|200,00",
                               "126:Il campo 'Imponibile Rit. Acc.' contiene un valore non corretto.",
                               "txtImponibileRitAccInt|1a", "200,00",
                               "159:Inserire un valore nel campo denominato 'Imponibile Rit. Acc.'.",
                               "txtImponibileRitAccInt", "2", "3|100,00|1.170,00"}));
    QCOMPARE(r, -1);
    QCOMPARE(storedRow(6).mid(45, 5), QStringList({"-1", "500,00", "20,00", "100,00", "1.170,00"}));
}

void TestFrmWizAnaDocumentoAcquisto::modifyKeepsAndRewrites()
{
    const QString strId = insertStoredInvoice();
    Caller caller;
    // The register is made to look filled: an untagged grid, the document's row in place and
    // current, and a count of 1. The save then has a row to rewrite, and the count must still be 1
    // afterwards.
    caller.grid.setTag(QString());
    caller.grid.setRowTexts(1, {strId, "42", "FATT", "7", "15/03/2025", "Fattura", "F-7", "14/03/2025",
                                "Vecchio orto", "1.000,00", "50,00", "220,00", "-180,00", "1.090,00"});
    caller.grid.setRow(1);
    caller.panel.setText(QStringLiteral("Totale documenti: 1"));
    QStringList lst;
    const int r = runModify(caller, QStringLiteral("7"), strId, [&](QWidget *w) {
        // What the wizard shows on opening is the stored document and not the masters: payment
        // "Vecchio" and the registrations numbered 1 and 3 after their slots. The two digits at
        // the end say that the type can no longer be changed and that the withholding is ticked.
        lst << registrations(w).join(',') << totals(w) << mText(w, "txtDescPagamento") << mFocusName()
            << QString::number(mChild<QRadioButton>(w, "optTipoDoc_0")->isEnabled())
            << QString::number(mChild<QCheckBox>(w, "chkEnableRitAcc")->isChecked());
        // Leaving the code boxes looks nothing up.
        for (const char *b : {"txtCodPagamento", "txtCodBanca", "txtCodIva"}) {
            // The codes are unchanged, so leaving their boxes must not fetch the masters; the
            // payment would otherwise turn from "Vecchio" into "Ri.ba. 30 gg". This differs from
            // codeLookups, where a changed code is looked up on leaving.
            mChild<QLineEdit>(w, b)->setFocus(Qt::MouseFocusReason);
            mTab();
        }
        lst << takeMessages(*m_env).join(',') << mText(w, "txtDescPagamento");
        // F9 in the locked supplier box does nothing; the refresh asks.
        mChild<QLineEdit>(w, "txtCodFornitore")->setFocus(Qt::MouseFocusReason);
        mKey(Qt::Key_F9);
        QVERIFY(mblnWaitFor([w] { return !mChild<QLabel>(w, "lblConfCodice")->isVisible(); }));
        // The queued No covers the first click alone, after which the old payment and the empty
        // bank are still there. The second click has no queued answer and goes through: payment,
        // bank and tax number are then read anew from supplier 42.
        m_env->messages().answerNext(vbNo);
        mClick(w, "cmdAggiornaFornitore");
        lst << takeMessages(*m_env).join(',') << mText(w, "txtDescPagamento") + "|" + mText(w, "txtCodBanca");
        mClick(w, "cmdAggiornaFornitore");
        lst << takeMessages(*m_env).join(',') << mText(w, "txtDescPagamento") + "|" + mText(w, "txtCodBanca");
        mChild<QPlainTextEdit>(w, "txtNote")->setPlainText(QStringLiteral("nota nuova"));
        finish(w);
    });
    QCOMPARE(lst, QStringList({"1|22,00|1.000,00|Iva 22%|220,00|,3|0|50,00|Fuori campo|0,00|",
                               "1.000,00|50,00|220,00|1.270,00|1.270,00", "Vecchio", "txtProtocollo", "0", "1", "",
                               "Vecchio", "273:Aggiornare i dati del fornitore?", "Vecchio|",
                               "273:Aggiornare i dati del fornitore?", "Ri.ba. 30 gg|3"}));
    QCOMPARE(r, -1);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QCOMPARE(idOf(7), strId);
    const QStringList row = storedRow(7);
    QCOMPARE(row.mid(8, 2), QStringList({"", ""}));        // the reason emptied
    QCOMPARE(row.mid(17, 5), QStringList({"DLLRTO80A01H501X", "RB30", "Ri.ba. 30 gg", "3", "Banca uno - Ag. centro"}));
    QCOMPARE(row.value(32), QStringLiteral("nota nuova"));
    // Grid row n is slot n: the row numbered "3" is slot 2 now.
    QCOMPARE(row.mid(38, 3), QStringList({"0", "50,00", ""}));
    // The base 900,00 and its 180,00 are kept although the taxable total is 1.000,00, and so is
    // the posted flag -1, which a new document would have as "0".
    QCOMPARE(row.mid(45, 7),
             QStringList({"-1", "900,00", "20,00", "180,00", "1.090,00", "FATT", "-1"}));
    QCOMPARE(mGridTexts(&caller.grid),
             QStringList({strId + "|42|FATT|7|15/03/2025|Fattura|F-7|14/03/2025|Dell'orto srl|1.000,00|50,00|"
                                  "220,00|-180,00|1.090,00"}));
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale documenti: 1"));
}

void TestFrmWizAnaDocumentoAcquisto::modifyChangesProtocol()
{
    const QString strId = insertStoredInvoice();
    Caller caller;
    QStringList lst;
    const int r = runModify(caller, QStringLiteral("7"), strId, [&](QWidget *w) {
        // The protocol of a stored document is changed by way of this button, which puts the focus
        // into the box. The keys typed next go in after the "7" that is there.
        mClick(w, "cmdModificaNumeroProtocollo");
        lst << mFocusName();
        mTypeInto(w, "txtProtocollo", QStringLiteral("0"));  // 70
        // Answering No to 280 leaves the wizard on step 3 with nothing saved. The later attempts
        // queue no answer, so the question lets them through to the check on the protocol.
        m_env->messages().answerNext(vbNo);
        finish(w);
        lst << takeMessages(*m_env).join(',') << QString::number(wizard(w)->intCurrentStep());
        // Onto another document's protocol: 281, back to the protocol.
        while (wizard(w)->intCurrentStep() > 0)
            mKey(Qt::Key_F3);
        mType(w, "txtProtocollo", QStringLiteral("5"));
        finish(w);
        lst << takeMessages(*m_env).join(',') << QString::number(wizard(w)->intCurrentStep()) << mFocusName();
        mType(w, "txtProtocollo", QStringLiteral("8"));
        finish(w);
    });
    QCOMPARE(lst, QStringList({"txtProtocollo", "280:Il numero di protocollo è stato modificato. Continuare?", "3",
                               "280:Il numero di protocollo è stato modificato. Continuare?,281:Esiste già un "
                               "Documento di Acquisto con il protocollo specificato. Inserire un nuovo protocollo.",
                               "0", "txtProtocollo"}));
    QCOMPARE(r, -1);
    // The identity found under protocol 8 is the one of the former protocol 7, and 7 is now free:
    // the row was changed in place and not saved as a second document.
    QCOMPARE(idOf(8), strId);
    QVERIFY(idOf(7).isEmpty());
}

void TestFrmWizAnaDocumentoAcquisto::deletedDocument()
{
    // Gone before the opening: 279, no window.
    Caller caller;
    {
        // Watches for a modal window during the call, and the inner block ends the watch before
        // the second half of the test opens one on purpose.
        ModalWatch watch;
        bool blnPreview = false;
        QCOMPARE(frmWizAnaDocumentoAcquisto::RunMe(2, &caller.grid, &caller.panel, blnPreview, QStringLiteral("7"),
                                                   QStringLiteral("999")),
                 0);
        QVERIFY(!watch.shown());
    }
    QCOMPARE(takeIds(*m_env), QList<int>({279}));
    // Gone while open: the save writes nothing and says so.
    const QString strId = insertStoredInvoice();
    QString strAfterDelete;
    QStringList lst;
    const int r = runModify(caller, QStringLiteral("7"), strId, [&](QWidget *w) {
        // The row disappears after the wizard has read it, as if another user had deleted it. The
        // state taken right after is the one the save must leave untouched.
        TestEnv::exec("DELETE FROM tb_documenti_acquisto WHERE I_CodDocumento = ?", {strId});
        strAfterDelete = fileState();
        finish(w);
        // The wizard stays open on step 3 with its finish button enabled, so the user can still
        // act. That is why Escape has to follow: nothing else would close it, and RunMe then
        // returns 0.
        lst << takeMessages(*m_env).join(',') << QString::number(wizard(w)->intCurrentStep())
            << QString::number(wizard(w)->navButton(DocumentWizard::navFinish)->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(r, 0);
    QCOMPARE(lst, QStringList({"279:Il Documento di Acquisto selezionato è stato eliminato o non esiste. Premere "
                               "'Aggiorna' nella lista sottostante.",
                               "3", "1"}));
    QCOMPARE(fileState(), strAfterDelete);
}

void TestFrmWizAnaDocumentoAcquisto::protocolOfTheJournal()
{
    // An "AC" registration of supplier 43 at protocol 9 and an "NF" of 42 at
    // 11, without purchase rows.
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M1', 'mastro', 'A')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                  "VALUES ('FOR', 'fornitori', 'M1', 'F')");
    const struct
    {
        int number, protocol;
        const char *movement, *supplier;
    } regs[] = {{1, 9, "AC", "43"}, {2, 11, "NF", "42"}};
    for (const auto &g : regs) {
        TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                      "N_RegNumProtocollo, A_RegCausaleContMovimento) VALUES (?, ?, '01', '03', ?, ?)",
                      {g.number, kYear, g.protocol, g.movement});
        // This row ties the registration to its supplier: the account code is the supplier's code,
        // in a group of type F. Without it the journal would hold the protocol but not say whose
        // it is.
        TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, "
                      "A_CodConto, A_DesRegDare, A_DesRegAvere, A_DesRegSegno) VALUES (?, ?, 'FOR', ?, '0,00', "
                      "'1,00', 'A')",
                      {g.number, kYear, g.supplier});
    }
    const QString strBefore = fileState();
    Caller caller;
    QStringList lst;
    const int r = runNew(caller, [&](QWidget *w) {
        fillHeader(w);
        // Both are refused to an invoice of 42, for different reasons: at 9 the movement suits an
        // invoice but the supplier is 43, and at 11 the supplier matches but "NF" is the movement
        // of a credit note.
        for (const char *protocol : {"9", "11"}) {
            mType(w, "txtProtocollo", QString::fromLatin1(protocol));
            finish(w);
            lst << takeMessages(*m_env).join(',') << QString::number(wizard(w)->intCurrentStep()) << fileState();
        }
        // A credit note of 42 is that registration's document.
        mKey(Qt::Key_F3);
        mClick(w, "optTipoDoc_1");
        finish(w);
    });
    const QString str310 = QStringLiteral("310:Il protocollo specificato è già utilizzato. Inserire un nuovo protocollo.");
    QCOMPARE(lst, QStringList({str310, "0", strBefore, str310, "0", strBefore}));
    QCOMPARE(r, -1);
    QCOMPARE(storedRow(11).value(50), QStringLiteral("NOTA"));
}

void TestFrmWizAnaDocumentoAcquisto::rowOfAJournalRegistration()
{
    // The "AC" registration of protocol 6 (supplier 42) writes its row.
    TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento) "
                  "VALUES ('1', 'Fattura acquisto', 'AC')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_GruppoTipo) VALUES "
                  "('FOR', 'fornitori', 'F'), ('COS', 'costi', '')");
    const JournalEntry e = purchaseRegistration(kYear);
    const PurchaseSupplier supplier{QStringLiteral("42"), QStringLiteral("Dell'orto srl")};
    // No wizard is used here: saving the registration in the journal itself creates the purchase
    // document of protocol 6, whose identity is read on the next line.
    QVERIFY(JournalStore::insert(DbConn(), e, supplier).ok());
    const QString strId = idOf(6);
    QVERIFY(!strId.isEmpty());

    // Modified here: its bank, notes and withholding added.
    Caller caller;
    const int r = runModify(caller, QStringLiteral("6"), strId, [&](QWidget *w) {
        confirm(w, "txtCodBanca", QStringLiteral("3"));
        mChild<QPlainTextEdit>(w, "txtNote")->setPlainText(QStringLiteral("da pagare"));
        // The row written by the journal has no withholding. Ticking the box makes step 2 offer
        // the taxable 1000,00, which gives 200,00 withheld and 1.020,00 to pay.
        mClick(w, "chkEnableRitAcc");
        finish(w);
    });
    QCOMPARE(r, -1);
    QCOMPARE(takeMessages(*m_env), QStringList());
    QStringList row = storedRow(6);
    QCOMPARE(row.mid(20, 2), QStringList({"3", "Banca uno - Ag. centro"}));
    QCOMPARE(row.value(32), QStringLiteral("da pagare"));
    QCOMPARE(row.mid(45, 7), QStringList({"-1", "1000,00", "20,00", "200,00", "1.020,00", "FATT", "0"}));

    // The registration saved again rewrites that one row, keeping them.
    DbConn conn;
    // The registration is read back through a connection of its own, closed again before the
    // update. Working on the loaded entry and not on e makes the second save start from what the
    // journal really holds.
    QVERIFY(mblnOpenDb(conn));
    const JournalLoadResult loaded = JournalStore::load(conn, 1, kYear);
    mCloseDb(conn);
    QCOMPARE(loaded.status, JournalStatus::Found);
    JournalEntry again = loaded.loaded.entry;
    // One changed field proves that the second save reached the purchase row; bank, notes and
    // withholding, which were entered in the wizard alone, must come through it unchanged.
    again.documentNumber = QStringLiteral("A2");
    QVERIFY(JournalStore::update(DbConn(), again, supplier).ok());
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE I_NumProtocollo = 6").number(0, 0), 1);
    row = storedRow(6);
    QCOMPARE(row.value(4), QStringLiteral("A2"));
    QCOMPARE(row.mid(20, 2), QStringList({"3", "Banca uno - Ag. centro"}));
    QCOMPARE(row.value(32), QStringLiteral("da pagare"));
    QCOMPARE(row.mid(45, 2), QStringList({"-1", "1000,00"}));
    // With the count of 1 above, the same identity shows that the row was rewritten in place, not
    // deleted and inserted again, so a register still holding that identity can open it.
    QCOMPARE(idOf(6), strId);
}

// The saved document's identity cannot be handed to the register (the
// identities of the file run below 1): 284, the wizard closes with 0, the
// document stays saved and the register is left as it was.
void TestFrmWizAnaDocumentoAcquisto::unreadableIdentityClosesTheWizard()
{
    TestEnv::exec("UPDATE tb_documenti_acquisto SET I_CodDocumento = I_CodDocumento - 1000");
    // Lowering the stored identities is not enough, as SQLite keeps the last number it assigned in
    // sqlite_sequence and would go on from there with a positive one. With -900 the next document
    // gets a negative identity.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_documenti_acquisto'");
    Caller caller;
    const int r = runNew(caller, [&](QWidget *w) {
        fillHeader(w);
        finish(w);
    });
    // The result is 0 even though the document was saved, so here 0 does not mean that nothing was
    // written; the count read below shows the row is there.
    QCOMPARE(r, 0);
    QCOMPARE(takeIds(*m_env), QList<int>({284}));
    QCOMPARE(mlstFirstRow("SELECT COUNT(*) FROM tb_documenti_acquisto WHERE I_NumProtocollo = 6").value(0),
             QStringLiteral("1"));
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
    QCOMPARE(caller.panel.text(), QString());
    // The wizard must be gone despite the message, since a modal window left open would block the
    // register behind it.
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(TestFrmWizAnaDocumentoAcquisto)
#include "tst_frmwizanadocumentoacquisto.moc"
