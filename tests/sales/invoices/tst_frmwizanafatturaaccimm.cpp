// The sales invoice wizard driven by keys, with a list grid and a count
// panel of the test's own: a new "ACC" invoice through every step with the
// customer's defaults, a priced article from the price list, a free article
// and a comment, bank expenses and withholding tax; an "IMM" invoice without
// withholding (0, 1, 2, 5) with the invoice-dispatch address; the checks of
// the header and of the rows; a number taken by another invoice.
#include "datetyping.h"
#include "gridselection.h"
#include "windowdriver.h"
#include "salesfixtures.h"
#include "withholdingstepcheck.h"
#include "codeboxcheck.h"
#include "nextnumbercheck.h"

#include "core/db.h"
#include "core/session.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmwizanafatturaaccimm.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QPlainTextEdit>

namespace {

// The year is fixed while a new invoice's day and month come from the clock, so an invoice opened
// in a test is dated today's day in 2026. Dates typed by the tests are chosen against this year,
// and the seeded and stored invoices carry it too.
constexpr int kYear = 2026;

// Starts from the shared sales session and replaces the current one, so it has to run before the
// wizard opens. The flag decides whether the withholding step is part of the walk: steps 0 to 5
// with it on an ACC invoice, 0, 1, 2, 4, 5 without it. The rate is set in both cases.
void useSession(bool blnWithholding)
{
    SessionValues s = mSalesSession(kYear);
    s.blnWithholding = blnWithholding;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
}

// Writes through TestEnv, so a TestEnv must already be alive. The master texts are mostly lower
// case on purpose of comparison: where the tests expect "Rossi spa" or "Bullone", the capital
// shows that the wizard has passed the text through its own capitalising.
void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB) "
                  "VALUES (4, 'banca uno', 'centro', '01234', '05678')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0)");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('F', 'franco')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'Bullone', 'PZ')");
    // The list price is 100,00, the rebate field 0,00 and the net price 90,00. The prices step is
    // expected to show this as 100,00 with a discount of 10, so one piece of A01 is worth 90,00 in
    // every test that leaves its price alone.
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A01', '100,00', '0,00', '90,00')");
    // The delivery address and the invoice-dispatch address differ in street and town, which lets
    // a test tell which of the two was copied: ACC stores "Via dest 2", IMM stores "Via invio 3".
    // The defaults RD, 4, 22 and F are what confirming customer 1 brings into the header and
    // transport data.
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                  "A_CliProvincia, A_CliPartitaIva, A_CodPagamento, I_CodBanca, A_CodListino, A_CodIva, A_CodPorto, "
                  "A_CliIndirizzoDest, A_CliComuneDest, A_CliIndirizzoInvioFatt, A_CliComuneInvioFatt, A_CliTipo) "
                  "VALUES (1, 'rossi spa', 'via roma 1', '00100', 'roma', 'rm', '01234567890', 'RD', 4, 'L1', '22', "
                  "'F', 'via dest 2', 'milano', 'via invio 3', 'torino', 'CLI')");
    // Invoices 1-5 "ACC" and 6 "DIF" of the year: the next number is 7.
    for (int n = 1; n <= 6; ++n)
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                      "B_FattContabilizzata) VALUES (?, ?, '02', '01', ?, 0)",
                      {n, kYear, n == 6 ? "DIF" : "ACC"});
}

// Stands in for the window that opens the wizard. RunMe gets the addresses of both widgets and
// updates them after a save, so a Caller must outlive the call, and a test may run the wizard
// several times on the same one.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        // Nine columns hold the register's row: the identity in column 0, then number, date, kind,
        // reason, customer, taxable amount, VAT and total. Row 0 is the heading.
        grid.setCols(9);
        grid.setRows(2);
        // Marks row 1 as a blank placeholder, not an invoice. With the tag the first invoice saved
        // is counted as 1; a test that clears the tag and fills row 1 gets 3 grid rows and a count
        // of 2 after the same save.
        grid.setTag(QStringLiteral("empty"));
    }
};

// The header: reason, customer by F9, then Next.
void fillHeader(QWidget *w)
{
    mType(w, "txtCodCausale", QStringLiteral("V"));
    mType(w, "txtCodCliente", QStringLiteral("1"));
    // F9 acts on the box with the focus, so it must follow the customer's code directly. It fills
    // in the customer's payment term, bank and VAT code. The wizard is left on the header step;
    // callers press F2 themselves, often after changing one of these defaults.
    mKey(Qt::Key_F9);
}

// Fills the row editor and adds the row with INS. The kind is the index in the list: 0 an article
// by code, 1 a free article, 2 a comment. It is set first because the checks made on INS depend on
// it. An empty argument leaves its box untouched, so a comment is added with its description
// alone.
void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strQty,
            const QString &strQtyDec = QString())
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    // No F9 is pressed after the code: the article is still looked up by the time the row is
    // added, since callers that pass only "A01" find "Bullone" in the grid.
    if (!strCode.isEmpty())
        mType(w, "txtCodArticolo", strCode);
    if (!strDesc.isEmpty())
        mTypeInto(w, "txtDescArticolo", strDesc);
    if (intKind == 1)  // a free article has its unit typed
        mType(w, "txtUnitaMisura", QStringLiteral("pz"));
    // The decimals box is typed even when strQtyDec is empty. The digits are read from the left,
    // so "1" and "5" make 1,50 and not 1,05, while "3" with no decimals is stored as 3,00.
    if (!strQty.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    // INS adds the row only if the checks for its kind pass. The added row becomes the current
    // one, which is why the prices step opens on the last row added.
    mKey(Qt::Key_Insert);
}

// Invoice 7 of the year with three rows, as a save stores it; its identity.
qint64 storeInvoice7(bool blnPosted = false)
{
    // Built by hand and handed to the store, with no wizard involved, so the tests that modify an
    // invoice start from known values. Bank, transport data and addresses are not set here; tests
    // that need them write them afterwards with an UPDATE.
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = 7;
    h.day = QStringLiteral("10");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = QStringLiteral("ACC");
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 1;
    h.customerName = QStringLiteral("rossi spa");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    // The amounts must agree with the rows below: 200,00 + 90,00 = 290,00 of goods, 22 % of that
    // is 63,80, and the total is 353,80. Tests compute their expected totals from these figures,
    // for instance 319,00 when the rate becomes 10 %.
    h.goodsTotal = QStringLiteral("290,00");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("290,00"), QStringLiteral("22,00"),
                         QStringLiteral("63,80")};
    h.vat.taxableTotal = QStringLiteral("290,00");
    h.vat.vatTotal = QStringLiteral("63,80");
    h.total = QStringLiteral("353,80");
    // Sets just the fields that vary between the three rows; unit, discount and the rest keep the
    // defaults of InvoiceRow.
    auto row = [](const QString &kind, const QString &code, const QString &desc, const QString &qty,
                  const QString &price, const QString &amount) {
        InvoiceRow r;
        r.kind = kind;
        r.articleCode = code;
        r.description = desc;
        r.quantity = qty;
        r.price = price;
        r.amount = amount;
        return r;
    };
    // One row of each kind, in an order the tests rely on: the first is priced from a code, the
    // second is the one removed when renumbering, and the comment has neither quantity nor amount,
    // so it adds nothing to the total.
    inv.rows = {row(kRowArticle, "A01", "Bullone", "2,00", "100,00", "200,00"),
                row(kRowFreeArticle, "", "Vite", "9,00", "10,00", "90,00"),
                row(kRowComment, "", "Nota", "", "", "")};
    // The identity in the result is the key that RunMe and the UPDATE statements use; it is not
    // the invoice number 7.
    const InvoiceSaveResult res = InvoiceStore::insert(inv);
    // The posted flag is set directly in the table, after the insert. A posted invoice makes the
    // wizard ask question 350 before it saves a change.
    if (blnPosted)
        TestEnv::exec("UPDATE tb_fatture_main SET B_FattContabilizzata = 1 WHERE I_CodFattura = ?", {res.id});
    return res.id;
}

// Walks from the step shown to the finish step with Next, then Fine.
void nextToFinish(QWidget *w)
{
    // The cast is not checked at run time, so w has to be the wizard itself and not one of its
    // pages.
    auto *wiz = static_cast<DocumentWizard *>(w);
    // At most five moves separate the header from the finish step, so six tries are enough. The
    // bound matters when a step refuses to go on: the loop then ends instead of pressing F2 for
    // ever, and the caller sees the step the wizard stayed on.
    for (int i = 0; i < 6 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
        mKey(Qt::Key_F2);
    // Pressed whatever the loop reached. On the finish step it is Fine, which saves; on a step
    // that keeps refusing it is one more Next and may raise the same message again.
    mKey(Qt::Key_F2);
}

// Runs the wizard on a new invoice (lngId 0) or on stored invoice 7 of
// identity lngId; fnSteps runs in it, which is closed with Esc when the
// steps leave it open. RunMe's answer.
int runWizard(Caller &caller, qint64 lngId, const std::function<void(QWidget *)> &fnSteps)
{
    // Has to be registered before RunMe, which does not return until the wizard is closed. The
    // steps capture the test's locals by reference; that holds because they run inside the RunMe
    // call below.
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        fnSteps(w);
        // A save that succeeds has already closed the wizard, hence the test for visibility. When
        // it is still open, Esc lets RunMe return, so a refused save ends in a failed comparison
        // and not in a test that hangs.
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    // The preview answer is dropped here. Tests that check it call RunMe directly with a variable
    // of their own.
    bool blnPreview = false;
    // The first argument is the mode: 1 opens a new invoice, 2 modifies a stored one. The answer
    // is -1 after a save handed back to the list and 0 when the wizard was cancelled or its result
    // could not be used.
    if (lngId == 0)
        return frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview);
    // Number and identity are passed as texts, as they would be read from the list. The number is
    // fixed at 7, so another stored invoice, such as number 8 further on, needs its own call of
    // RunMe.
    return frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview,
                                         QStringLiteral("7"), QString::number(lngId));
}

// Reads columns of one invoice as a single text joined by "|", for comparison in one line. The
// column list is put into the SQL as it stands and may hold expressions such as COUNT(*); the
// number is bound. There is no filter on the year, which works because the tests store a single
// year.
QString headerColumns(const char *columns, int intNumber)
{
    const DbRows h = TestEnv::query(QStringLiteral("SELECT %1 FROM tb_fatture_main WHERE I_NumFattura = ?")
                                        .arg(QLatin1String(columns)),
                                    {intNumber});
    QStringList out;
    // A dash stands for a value when no invoice has the number, so a missing invoice is not
    // confused with one whose columns are empty.
    for (int c = 0; c < h.colCount(); ++c)
        out << (h.rowCount() ? h.at(c, 0).toString() : QStringLiteral("-"));
    return out.join('|');
}

// Each row is given as identity, description and price. Having the identity in the text lets a
// test tell a row that was updated in place from one deleted and inserted again with the same
// content.
QStringList storedRows(int intNumber)
{
    const DbRows r = TestEnv::query("SELECT I_CodDescFattura, A_DescBollaArticolo, A_DescBollaPrezzo "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = ? ORDER BY I_CodDescFattura",
                                    {intNumber});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.at(0, i).toString() + "|" + r.at(1, i).toString() + "|" + r.at(2, i).toString();
    return out;
}

// Pads to two digits, as a new invoice stores its proposed day and month: 5 becomes "05", 12 stays
// "12".
QString today2(int part)
{
    return QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

// For the life of the scope every message goes on to the recording
// presenter, and the number of data-file connections open while it is on
// screen is noted beside its id ("350:0").
class ConnectionsWhileShown : public MessagePresenter
{
public:
    // Installs itself as the presenter and forwards to the recorder given. The recorder must
    // outlive this object, so it is declared after the TestEnv that owns it; the destructor then
    // gives the messages back while the recorder still exists.
    explicit ConnectionsWhileShown(RecordingPresenter &to) : m_to(to) { mSetMessagePresenter(this); }
    ~ConnectionsWhileShown() override { mSetMessagePresenter(&m_to); }
    int present(const ShownMessage &msg) override
    {
        // The count is taken before the message is passed on, while the code that raised it is
        // waiting for the answer. Returning the recorder's answer keeps its queued and default
        // answers working.
        seen << QString::number(msg.id) + QLatin1Char(':') + QString::number(mintDbConnectionsInUse());
        return m_to.present(msg);
    }
    // One entry for each message in the order shown. A test with two runs clears it between them.
    QStringList seen;

private:
    RecordingPresenter &m_to;
};

} // namespace

// Qt Test runs the private slots one after the other in the order declared here, and a slot ending
// in _data supplies the rows for the slot of the same name. Each test builds its own TestEnv,
// session and Caller, so none depends on what another has stored. A new test has to be declared
// here to run at all.
class TestFrmWizAnaFatturaAccImm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newAccompanyingInvoiceWalkedWithKeys();
    void immediateWithoutWithholding();
    void immediateInvoiceDateTypedAfterTabAndAfterAClick();
    void headerAndRowChecks();
    void numberTakenSendsBackToTheNumber();
    void modifyRenumbersUpdatesInsertsAndDeletes();
    void modifyPostedAnsweredNoWritesNothing();
    void questionsOfTheSaveAskedWithNoConnectionOpen();
    void customerRefresh();
    void vatSplitStoredWithWithholding();
    void modifyChecksAndFailures();
    void transportAndDateChecks();
    void rowsFeedTheTransportData();
    void quoteCopiedIntoTheInvoice();
    void unreadableIdentityClosesTheWizard();
    void modifyKeepsTheStoredTransportStartAndBank();
    void vatCodeChangedBeforeTheRowsAreRead_data();
    void vatCodeChangedBeforeTheRowsAreRead();
    void rowChangedToAnotherArticleTakesItsPrice();
    void rowEditorChecksByKind();
    void rowEditorModesAsItsSiblings();
    void tabStopsFollowTheSteps();
    void pastedExpenseIsReported();
    void outOfScopeVatDescriptionCapitalised();
    void customerBoxAndItsButton();
    void bankConfirmedAndPickupStored_data();
    void bankConfirmedAndPickupStored();
    void emptiedCustomerKeepsItsDefaults();
    void refusedWithholdingKeepsTheStepAndFocus_data();
    void refusedWithholdingKeepsTheStepAndFocus();
    void loadedRowsSelectedInBothGrids();
    void pastedNonCodesInEveryCodeBox();
    void unreadableNextNumberIsShown();
    void weightSummedFromQuantitiesStoredWhole();
    void quoteFindButtonHiddenWhenModifying();
    void unknownCodeThenFindButton();
};

// Follows one set of figures through every step. A01: 3 x 100,00 less 10 % = 270,00. Vite: 1,50 x
// 19,99 = 29,985, kept as 29,99. Goods 299,99, plus 2,50 of bank expenses = 302,49 taxable; VAT at
// 22 % is 66,55 and the total 369,04. Withholding at 20 % of the goods is 60,00, which leaves
// 309,04 to pay.
void TestFrmWizAnaFatturaAccImm::newAccompanyingInvoiceWalkedWithKeys()
{
    TestEnv env;
    useSession(true);
    insertMasters();
    Caller caller;
    // What the steps see is collected as text and compared once RunMe has returned. A QCOMPARE
    // that fails inside the lambda returns from the lambda alone, so collecting also keeps the
    // walk going to its end.
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        // A new invoice opens with the next free number, 7 after the six seeded ones, and with the
        // focus on it.
        seen << mText(w, "txtNumeroFattura") + "|" + mFocusName();
        fillHeader(w);
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodBanca") + "|" + mText(w, "txtCodIva") + "|"
                    + mText(w, "txtCodPorto");
        mKey(Qt::Key_F2);  // rows
        seen << mFocusName();
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("3"));
        addRow(w, 1, QString(), QStringLiteral("Vite"), QStringLiteral("1"), QStringLiteral("5"));
        addRow(w, 2, QString(), QStringLiteral("Consegna al piano"), QString());
        seen << mGridColumn(mChild<FlexGrid>(w, "flexMainQuantita"), 3).join(",");
        mKey(Qt::Key_F2);  // prices, on the last row (the comment)
        // The current row is the comment, which has no price, so the price box must be disabled
        // and "0" is expected.
        seen << QString::number(mChild<QLineEdit>(w, "txtPrezzoInt")->isEnabled());
        mKey(Qt::Key_F8);  // round to the first: its price from the price list
        // The list holds the price 100,00 and the net 90,00; the step shows the first and works
        // out the discount of 10 from the two.
        seen << mText(w, "txtPrezzoInt") + "," + mText(w, "txtPrezzoDec") + "|" + mText(w, "txtScontoInt");
        mKey(Qt::Key_Down);
        mType(w, "txtPrezzoInt", QStringLiteral("19"));
        mType(w, "txtPrezzoDec", QStringLiteral("99"));
        mKey(Qt::Key_F12);
        mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
        mType(w, "txtSpeseBancaDec", QStringLiteral("50"));
        mKey(Qt::Key_F2);  // withholding: the base is the goods
        // The base is 299,99, the goods without the 2,50 of bank expenses. 20 % of it is 59,998,
        // shown as 60,00, and 369,04 less 60,00 gives 309,04.
        seen << mText(w, "txtImponibileRitAccInt") + "," + mText(w, "txtImponibileRitAccDec") + "|"
                    + mChild<QLabel>(w, "lblRitAcc")->text() + "|" + mChild<QLabel>(w, "lblNettoDaPagare")->text();
        // with the totals step's amounts beside it, read-only
        auto *vat = mChild<FlexGrid>(w, "flexIvaRitAcc");
        // In the VAT grid row 1 is the first slot, with the taxable amount in column 2 and the
        // rate in column 3, and row 4 holds the totals, with the VAT in column 4. Column 1 is
        // expected to have width 0, that is, hidden.
        seen << mChild<QLabel>(w, "txtSpeseBancaRitAcc")->text() + "|" + mChild<QLabel>(w, "txtTrasportoRitAcc")->text() + "|"
                    + mChild<QLabel>(w, "lblTotaleRitAcc")->text() + "|" + vat->textMatrix(1, 2) + "|"
                    + vat->textMatrix(1, 3) + "|" + vat->textMatrix(4, 4) + "|" + QString::number(vat->colWidth(1));
        mKey(Qt::Key_F2);  // transport
        // The last day of the year is never before the invoice date, whatever day the test runs
        // on, so the check of pick-up against invoice date cannot interfere.
        mType(w, "txtGiornoRitiro", QStringLiteral("31"));
        mType(w, "txtMeseRitiro", QStringLiteral("12"));
        mType(w, "txtAnnoRitiro", QStringLiteral("26"));
        mType(w, "txtPesoInt", QStringLiteral("0"));
        mType(w, "txtPesoDec", QStringLiteral("5"));
        mKey(Qt::Key_F2);  // finish
        // Read after the step has been left, since leaving it completes what was typed: year "26"
        // has become "2026" and the weight's decimals "5" have become "50".
        seen << mText(w, "txtAnnoRitiro") + "|" + mText(w, "txtPesoDec") + "|" + mFocusName();
        mKey(Qt::Key_F2);  // Fine
        // Reached only if Fine did not save. The step and the focus are then added to the list, so
        // the comparison below fails and shows where the wizard stopped, and Esc lets RunMe
        // return.
        if (w->isVisible()) {
            seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep()) << mFocusName();
            mKey(Qt::Key_Escape);
        }
    });
    // Starts as true and is expected to be false, which shows that RunMe writes the answer itself
    // when the preview box was left unticked.
    bool blnPreview = true;
    // The kind is passed in lower case here; the invoice must be stored as "ACC" all the same.
    const int intResult = frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("acc"), &caller.grid, &caller.panel,
                                                        blnPreview);
    // Any message raised during the walk is appended too, so the comparison that follows also
    // proves that the whole walk was silent.
    for (const ShownMessage &m : env.messages().shown())
        seen << QString::number(m.id) + ":" + m.text + m.details;
    QCOMPARE(seen, QStringList({"7|txtNumeroFattura", "RD|4|22|F", "txtCodArticolo",
                                "Bullone,Vite,Consegna al piano", "0", "100,00|10", "299,99|60,00|309,04", "2,50|0|369,04|302,49|22,00|66,55|0",
                                "2026|50|chkAnteprimaFattura"}));
    QCOMPARE(intResult, -1);
    QVERIFY(!blnPreview);

    const DbRows h = TestEnv::query(
        "SELECT I_NumFattura, A_FattGiorno, A_FattMese, A_FattTipo, A_FattTotMerce, A_FattSpeseBanca, "
        "A_FattSpeseTrasporto, A_FattImponibile1, A_FattAlIva1, A_FattIva1, A_FattImponibileTot, A_FattIvaTot, "
        "A_FattTotale, B_FattRitAcc, A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, A_FattNettoDaPagare, "
        "B_FattContabilizzata, I_CodBanca, A_FattABI, A_FattIndirizzoDest, A_FattIndirizzoInvio, A_FattAnnoRitiro, "
        "A_FattPeso, A_CodPorto, I_CodCliente FROM tb_fatture_main WHERE I_NumFattura = 7");
    QCOMPARE(h.rowCount(), 1);
    QStringList stored;
    for (int c = 0; c < h.colCount(); ++c)
        stored << h.at(c, 0).toString();
    // Flags are stored as -1 for true and 0 for false. The transport expense that was never typed
    // stays empty although the withholding step showed it as 0, and the dispatch address stays
    // empty because an ACC invoice uses the delivery address.
    QCOMPARE(stored, QStringList({"7", today2(QDate::currentDate().day()), today2(QDate::currentDate().month()),
                                  "ACC", "299,99", "2,50", "", "302,49", "22,00", "66,55", "302,49", "66,55",
                                  "369,04", "-1", "299,99", "20,00", "60,00", "309,04", "0", "4", "01234",
                                  "Via dest 2", "", "2026", "0,50", "F", "1"}));
    const DbRows r = TestEnv::query("SELECT A_DescBollaTipoArticolo, A_CodArticolo, A_DescBollaQuantita, "
                                    "A_DescBollaPrezzo, A_DescBollaSconto, A_DescBollaImpTot, I_NumBolla "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = 7 ORDER BY I_CodDescFattura");
    QStringList rows;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.colCount(); ++c)
            cells << r.at(c, i).toString();
        rows << cells.join("|");
    }
    // SART, NART and COMM are the stored kinds for an article, a free article and a comment. The
    // comment leaves its code, quantity, price, discount and amount empty, and the delivery note
    // number is 0 in all three rows.
    QCOMPARE(rows, QStringList({"SART|A01|3,00|100,00|10,00|270,00|0", "NART||1,50|19,99||29,99|0",
                                "COMM||||||0"}));
    // Column 0, the identity, is cut off because it is assigned by the database; the rest of the
    // row is known in advance except for today's day and month.
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 1), 
             QStringLiteral("7|%1/%2/2026|Accompagnatoria|Vendita|Rossi spa|302,49|66,55|369,04")
                 .arg(today2(QDate::currentDate().day()), today2(QDate::currentDate().month())));
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale fatture: 1"));
}

// An IMM invoice without withholding has neither step 3 nor step 4, so Next goes from the prices
// straight to the finish and Back returns the same way. The steps seen are 1, 2, 5 and, after F3,
// 2.
void TestFrmWizAnaFatturaAccImm::immediateWithoutWithholding()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    // With the tag cleared, row 1 counts as a real invoice, number 6. The save must add a row
    // below it instead of filling a placeholder.
    caller.grid.setTag(QString());
    caller.grid.setTextMatrix(1, 1, QStringLiteral("6"));
    QList<int> steps;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        auto *wiz = static_cast<DocumentWizard *>(w);
        QVERIFY(!mChild<QCheckBox>(w, "chkEnableRitAcc")->isVisible());
        fillHeader(w);
        mKey(Qt::Key_F2);
        steps << wiz->intCurrentStep();
        // The article's price comes from the price list when the row is added, so the prices step
        // can be passed with nothing typed in it.
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        steps << wiz->intCurrentStep();
        mKey(Qt::Key_F2);
        steps << wiz->intCurrentStep();
        mKey(Qt::Key_F3);
        steps << wiz->intCurrentStep();
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("IMM"), &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(steps, QList<int>({1, 2, 5, 2}));
    const DbRows h = TestEnv::query("SELECT A_FattTipo, A_FattIndirizzoInvio, A_FattComuneInvio, A_FattIndirizzoDest, "
                                    "A_FattComuneDest, B_FattSommaQuantitaArt, B_FattRitAcc, A_FattImpRitAcc "
                                    "FROM tb_fatture_main WHERE I_NumFattura = 7");
    QStringList stored;
    for (int c = 0; c < h.colCount(); ++c)
        stored << h.at(c, 0).toString();
    // The customer also has a delivery address, but an immediate invoice stores the dispatch
    // address alone and leaves the two delivery columns empty. With withholding off the flag is 0
    // and the base empty.
    QCOMPARE(stored, QStringList({"IMM", "Via invio 3", "Torino", "", "", "0", "0", ""}));
    QCOMPARE(caller.grid.rows(), 3);
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale fatture: 2"));
}

// The immediate invoice's date typed by keys after Tab and after a click;
// then the month typed after a click and the day after a Tab from the
// number: the date stored.
void TestFrmWizAnaFatturaAccImm::immediateInvoiceDateTypedAfterTabAndAfterAClick()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mCheckDateTyping(w, "txtNumeroFattura", "txtGiornoFattura", "txtMeseFattura");
        // A check that fails inside the shared helper returns from the helper only, so the test
        // asks Qt Test whether it has failed and closes the wizard before the remaining keys are
        // sent to a form in an unknown state.
        if (QTest::currentTestFailed())
            return mKey(Qt::Key_Escape);
        // The focus is moved to the number first so that the click really enters the month box
        // from outside.
        mRefocus(mChild<QLineEdit>(w, "txtNumeroFattura"));
        mClickInto(mChild<QLineEdit>(w, "txtMeseFattura"));
        // The keys go one by one to whichever box has the focus, which is how a digit landing in
        // the wrong box would show up. After its two digits the month keeps the focus.
        mDigitsAsTyped(QStringLiteral("04"));
        seen << mFocusName();
        mRefocus(mChild<QLineEdit>(w, "txtNumeroFattura"));
        mKeyAsTyped(Qt::Key_Tab);
        // Two digits complete the day and move the focus on to the month, so both entries of the
        // list are expected to name the month box.
        mDigitsAsTyped(QStringLiteral("15"));
        seen << mFocusName();
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("IMM"), &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"txtMeseFattura", "txtMeseFattura"}));
    // The month was typed before the day, and each must have replaced the date proposed without
    // disturbing the other: 15 and 04.
    QCOMPARE(headerColumns("A_FattGiorno, A_FattMese, A_FattTipo", 7), QStringLiteral("15|04|IMM"));
}

// Provokes the refusals of the header one at a time, each time correcting only what the previous
// one complained about, and so fixes the order of the checks: number missing, date missing, the
// required codes, an impossible date, a number that is not one.
void TestFrmWizAnaFatturaAccImm::headerAndRowChecks()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        auto *wiz = static_cast<DocumentWizard *>(w);
        // Presses Next and notes in one text the label, the step now shown, the box with the focus
        // and the last message, or 0 if there was none. "date:0txtGiornoFattura159" means still on
        // step 0, on the day box, after message 159. The messages are cleared at the end so that
        // an old id is not reported for the next step.
        auto step = [&](const QString &strLabel) {
            mKey(Qt::Key_F2);
            seen << strLabel + QString::number(wiz->intCurrentStep()) + mFocusName()
                        + QString::number(env.messages().count() ? env.messages().last().id : 0);
            env.messages().clear();
        };
        // Number and day are both emptied, but only the number is reported: the checks stop at the
        // first fault.
        mType(w, "txtNumeroFattura", QString());
        mType(w, "txtGiornoFattura", QString());
        step("empty:");            // 159 Numero Fattura only
        QCOMPARE(env.messages().count(), 0);
        mType(w, "txtNumeroFattura", QStringLiteral("7"));
        step("date:");             // 159 Data Fattura
        // 31 February is a complete date that does not exist, so it passes the check for empty
        // boxes and has to be caught by the check on the calendar.
        mType(w, "txtGiornoFattura", QStringLiteral("31"));
        mType(w, "txtMeseFattura", QStringLiteral("02"));
        fillHeader(w);
        step("31/02:");            // 160 after the reason, customer, payment and VAT
        mType(w, "txtGiornoFattura", QStringLiteral("01"));
        mType(w, "txtMeseFattura", QStringLiteral("12"));
        // setText bypasses the filter on typed keys, as a paste does; typing alone could not bring
        // the letter into the box.
        mChild<QLineEdit>(w, "txtNumeroFattura")->setText(QStringLiteral("12a"));  // pasted
        step("12a:");
        mChild<QLineEdit>(w, "txtNumeroFattura")->setText(QStringLiteral("7"));
        step("ok:");
        // A comment cannot be charged, so an invoice made of comments alone is refused with 163 on
        // the rows step.
        addRow(w, 2, QString(), QStringLiteral("Solo un commento"), QString());
        step("comments:");         // 163
        // The free article has no price list behind it. The rows step accepts it, and the missing
        // price is reported by the prices step on Next.
        addRow(w, 1, QString(), QStringLiteral("Senza prezzo"), QStringLiteral("1"));
        step("rows:");
        step("unpriced:");         // 180
        // Up in the description box moves the caret, not the row.
        mKey(Qt::Key_F3);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("abc"));
        const int intRow = mChild<FlexGrid>(w, "flexMainQuantita")->row();
        mKey(Qt::Key_Up);
        // The difference between the rows before and after the key; 0 means the arrow stayed
        // within the description.
        seen << QString::number(mChild<FlexGrid>(w, "flexMainQuantita")->row() - intRow);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"empty:0txtNumeroFattura159", "date:0txtGiornoFattura159",
                                "31/02:0txtGiornoFattura160", "12a:0txtNumeroFattura161", "ok:1txtCodArticolo0",
                                "comments:1txtDescArticolo163", "rows:2txtPrezzoInt0", "unpriced:2picFocus180",
                                "0"}));
    // Only the six seeded invoices exist: none of the refused steps has left anything in the
    // table.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").at(0, 0).toInt(), 6);
}

// The number is not compared with the stored invoices while the header is filled in; the user
// learns that 3 is taken only at Fine. The wizard then returns to step 0 with everything entered
// still there.
void TestFrmWizAnaFatturaAccImm::numberTakenSendsBackToTheNumber()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QString seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mType(w, "txtNumeroFattura", QStringLiteral("3"));
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // Fine: 176 with the proposal, back on the number
        // The box still holds 3, selected, so the next digits typed replace it. The free number 7
        // is proposed in the message text and is not written into the box.
        seen = QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep()) + mFocusName()
               + mChild<QLineEdit>(w, "txtNumeroFattura")->selectedText();
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringLiteral("0txtNumeroFattura3"));
    QCOMPARE(env.messages().ids(), QList<int>({176}));
    QVERIFY(env.messages().last().text.contains(QStringLiteral("numero 7.")));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").at(0, 0).toInt(), 6);
}

// One save has to do four things at once: give the invoice another number, keep two rows, delete
// one and insert one. Identities are compared before and after to show that the rows kept were
// updated and not written anew.
void TestFrmWizAnaFatturaAccImm::modifyRenumbersUpdatesInsertsAndDeletes()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    // Frees number 6, which the invoice stored as 7 is then moved to.
    TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura = 6");
    const qint64 id = storeInvoice7();
    const QStringList before = storedRows(7);
    Caller caller;
    caller.grid.setTag(QString());
    // The identity in column 0 is what ties this list row to the invoice, so the save can refresh
    // the row in place and not append another.
    caller.grid.setTextMatrix(1, 0, QString::number(id));
    caller.grid.setTextMatrix(1, 3, QStringLiteral("Accompagnatoria"));
    caller.grid.setRow(1);
    QStringList seen;
    QCOMPARE(runWizard(caller, id, [&](QWidget *w) {
        // When modifying, the focus starts on the day and not on the number; the number can be
        // typed over only after its own button has been pressed, as is done further down.
        seen << mFocusName() + "|" + mText(w, "txtNumeroFattura");
        mKey(Qt::Key_F2);  // the stored rows are read now
        seen << mGridColumn(mChild<FlexGrid>(w, "flexMainQuantita"), 3).join(",");
        // Row 1 is current after loading; F8 moves to row 2, Vite, so that F10 removes the middle
        // row and the identities of the other two can be checked on either side of the gap.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F10);  // Vite removed
        addRow(w, 1, QString(), QStringLiteral("Dado"), QStringLiteral("2"));
        mKey(Qt::Key_F3);
        mClick(w, "cmdModificaNumeroFatt");
        mType(w, "txtNumeroFattura", QStringLiteral("6"));  // free: 259 answered Yes
        mKey(Qt::Key_F2);
        // The row added last is still the current one, so the price that follows goes to Dado.
        mKey(Qt::Key_F2);  // prices, on the added row
        mType(w, "txtPrezzoInt", QStringLiteral("5"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // Fine
    }), -1);
    QCOMPARE(seen, QStringList({"txtGiornoFattura|7", "Bullone,Vite,Nota"}));
    QCOMPARE(env.messages().ids(), QList<int>({259}));
    // Bullone 2 x 100,00 plus Dado 2 x 5,00 = 210,00; the 90,00 of the removed row must be gone.
    QCOMPARE(TestEnv::query("SELECT I_NumFattura, A_FattTotMerce FROM tb_fatture_main WHERE I_CodFattura = ?", {id})
                 .at(1, 0).toString(), QStringLiteral("210,00"));
    // The rows carry the invoice number too, so the renumbering has to move them all: none may be
    // left under 7.
    QCOMPARE(storedRows(7), QStringList());
    const QStringList after = storedRows(6);
    QCOMPARE(after.size(), 3);
    // The kept rows have the same identity, description and price as before. The comment was third
    // and is now second, and the new row comes last because it has the highest identity.
    QCOMPARE(after.at(0), before.at(0));
    QCOMPARE(after.at(1), before.at(2));
    QVERIFY(after.at(2).endsWith(QStringLiteral("|Dado|5,00")));
    QCOMPARE(caller.grid.textMatrix(1, 1), QStringLiteral("6"));
    QCOMPARE(caller.grid.textMatrix(1, 0), QString::number(id));
}

void TestFrmWizAnaFatturaAccImm::modifyPostedAnsweredNoWritesNothing()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura = 6");
    const qint64 id = storeInvoice7(true);
    const QStringList before = storedRows(7);
    Caller caller;
    int intStep = -1;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        // The removal happens in the wizard's grid only. The table must be untouched until Fine
        // has gone through, which the comparison with the rows read beforehand confirms.
        mKey(Qt::Key_F10);  // the first row removed
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // Applies to the next message only, so it is queued right before the key that raises
        // question 350.
        env.messages().answerNext(vbNo);
        mKey(Qt::Key_F2);  // Fine: 350, No
        intStep = static_cast<DocumentWizard *>(w)->intCurrentStep();
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview,
                                           QStringLiteral("7"), QString::number(id)),
             0);
    // The refusal leaves the wizard on the finish step, with the edits still in it, and RunMe
    // answers 0 only because Esc follows.
    QCOMPARE(intStep, 5);
    QCOMPARE(env.messages().ids(), QList<int>({350}));
    QCOMPARE(storedRows(7), before);
}

// The save's questions and warnings wait for the user with no connection
// open, and a Yes goes on with a new one: a posted invoice dated before the
// previous invoice is saved after 350 and 183; a new invoice on a number
// taken hears 176.
void TestFrmWizAnaFatturaAccImm::questionsOfTheSaveAskedWithNoConnectionOpen()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7(true);
    // Declared after env so that it is destroyed first and can hand the messages back to a
    // recorder that still exists.
    ConnectionsWhileShown presenter(env.messages());
    Caller caller;
    QCOMPARE(runWizard(caller, id, [&](QWidget *w) {
        // 01/01 comes before the seeded invoices of 02/01, which brings question 183 on top of
        // 350. No answer is queued, and the recorder's default lets the save go on.
        mType(w, "txtGiornoFattura", QStringLiteral("01"));
        mType(w, "txtMeseFattura", QStringLiteral("01"));
        nextToFinish(w);
    }), -1);
    // The ids come in the order asked, and the 0 after each says that no connection was held while
    // the question was waiting.
    QCOMPARE(presenter.seen, QStringList({"350:0", "183:0"}));
    // The new date is stored and the posted flag is still 1: saving a change does not take the
    // posting away.
    QCOMPARE(headerColumns("A_FattGiorno, A_FattMese, B_FattContabilizzata", 7), QStringLiteral("01|01|1"));
    QCOMPARE(mintDbConnectionsInUse(), 0);

    presenter.seen.clear();
    // Number 3 belongs to a seeded invoice, so the save is refused with 176. The answer is 0
    // because runWizard then closes the wizard with Esc.
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        mType(w, "txtNumeroFattura", QStringLiteral("3"));
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        nextToFinish(w);
    }), 0);
    QCOMPARE(presenter.seen, QStringList({"176:0"}));
}

void TestFrmWizAnaFatturaAccImm::customerRefresh()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        // Yes: the customer's current defaults replace the stored ones.
        seen << mText(w, "txtCodBanca");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodBanca");
        // A customer deleted meanwhile: 156 empties the customer, its locked
        // code box included, and the header refuses to go on (159).
        TestEnv::exec("DELETE FROM tb_clienti");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodCliente") + "|" + mText(w, "txtCodBanca") + "|"
                    + mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText();
        mKey(Qt::Key_F2);
        seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview,
                                  QStringLiteral("7"), QString::number(id));
    QCOMPARE(seen, QStringList({"", "4", "||", "0"}));
    // The refresh asks 199 each time before it reads the master. On the second click the question
    // is answered Yes again, and only then is the customer found missing.
    QCOMPARE(env.messages().ids(), QList<int>({199, 199, 156, 159}));
}

// Splits the taxable 302,49 over two rates: 200,00 at 22 % gives 44,00 and 102,49 at 10 % gives
// 10,249, kept as 10,25. VAT is 54,25 and the total 356,74. The withholding is unaffected by the
// split: 20 % of 299,99 is 60,00, leaving 296,74.
void TestFrmWizAnaFatturaAccImm::vatSplitStoredWithWithholding()
{
    TestEnv env;
    useSession(true);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('10', 'iva 10%', '10,00', 0)");
    Caller caller;
    QStringList seen;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        // With no row entered there is nothing to split, so the button has to be disabled.
        seen << QString::number(mChild<QPushButton>(w, "cmdModificaIva")->isEnabled());
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("3"));
        addRow(w, 1, QString(), QStringLiteral("Vite"), QStringLiteral("1"), QStringLiteral("5"));
        addRow(w, 2, QString(), QStringLiteral("Consegna al piano"), QString());
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_Down);
        mType(w, "txtPrezzoInt", QStringLiteral("19"));
        mType(w, "txtPrezzoDec", QStringLiteral("99"));
        mKey(Qt::Key_F12);
        mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
        mType(w, "txtSpeseBancaDec", QStringLiteral("50"));
        // 302,49 split as 200,00 at 22 and 102,49 at 10, the code picked.
        mSplitVat(w, QStringLiteral("200,00"), QStringLiteral("102,49"), QStringLiteral("10"));
        seen << mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);  // withholding on the goods, net of the split total
        seen << mChild<QLabel>(w, "lblRitAcc")->text() + "|" + mChild<QLabel>(w, "lblNettoDaPagare")->text();
        nextToFinish(w);
    }), -1);
    QCOMPARE(seen, QStringList({"0", "356,74", "60,00|296,74"}));
    const DbRows h = TestEnv::query(
        "SELECT A_FattImponibile1, A_FattImponibile2, A_FattImponibile3, A_FattAlIva1, A_FattAlIva2, A_FattAlIva3, "
        "A_FattIva1, A_FattIva2, A_FattIva3, A_FattImponibileTot, A_FattIvaTot, A_FattTotale, A_FattRitAcc, "
        "A_FattNettoDaPagare FROM tb_fatture_main WHERE I_NumFattura = 7");
    QStringList stored;
    for (int c = 0; c < h.colCount(); ++c)
        stored << h.at(c, 0).toString();
    // The third VAT slot is stored empty and not as zeros, because only two are in use.
    QCOMPARE(stored, QStringList({"200,00", "102,49", "", "22,00", "10,00", "", "44,00", "10,25", "", "302,49",
                                  "54,25", "356,74", "60,00", "296,74"}));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 6), QStringLiteral("302,49|54,25|356,74"));
}

// Six separate runs on stored invoices, each of which must leave the tables as they were. The
// observations are added to one list, so the runs have to stay in the order of the expected texts
// at the end.
void TestFrmWizAnaFatturaAccImm::modifyChecksAndFailures()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('10', 'iva 10%', '10,00', 0)");
    const qint64 id = storeInvoice7();
    const QStringList before = storedRows(7);
    const QString strHeader = headerColumns("I_NumFattura, A_FattTotMerce, A_FattTotale", 7);
    Caller caller;
    // Every use needs a fresh mWhenDialog before it, which supplies the keys for that one opening
    // of the wizard.
    auto run = [&] {
        bool blnPreview = false;
        return frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview,
                                             QStringLiteral("7"), QString::number(id));
    };
    auto step = [](QWidget *w) { return static_cast<DocumentWizard *>(w)->intCurrentStep(); };
    QStringList seen;

    // The rows cannot be read: 170, the header step stays.
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        // Renaming the table makes the reading of the rows fail without losing them. The name is
        // given back before the wizard closes, because the runs that follow need the rows.
        TestEnv::exec("ALTER TABLE tb_fatture_descrizione RENAME TO tb_fatture_descrizione_x");
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + QString::number(env.messages().last().id);
        TestEnv::exec("ALTER TABLE tb_fatture_descrizione_x RENAME TO tb_fatture_descrizione");
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);

    // The refreshed customer brings its VAT code while the rows cannot be
    // read: 170, the VAT code emptied, the freight term and the carrier as
    // the invoice had them (the customer's default freight term is "F").
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        TestEnv::exec("ALTER TABLE tb_fatture_descrizione RENAME TO tb_fatture_descrizione_x");
        mClick(w, "cmdAggiornaCliente");
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodIva") + "|"
                    + mText(w, "txtCodPorto") + "|" + mText(w, "txtCodVettore");
        TestEnv::exec("ALTER TABLE tb_fatture_descrizione_x RENAME TO tb_fatture_descrizione");
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);

    // An invoice stored without rows: Next gives 170 and the header step
    // stays, each time it is pressed.
    env.messages().clear();
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                  "A_CodCausale, I_CodCliente, A_CodPagamento, A_CodIva, B_FattContabilizzata) "
                  "VALUES (8, ?, '11', '03', 'ACC', 'V', 1, 'RD', '22', 0)",
                  {kYear});
    // The highest identity is that of the invoice just inserted, since no other insert comes
    // between.
    const qint64 id8 = TestEnv::maxOf("tb_fatture_main", "I_CodFattura");
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        // The second F2 shows that the failed reading is not remembered as done: the rows are
        // looked for again and the message comes again.
        for (int i = 0; i < 2; ++i) {
            mKey(Qt::Key_F2);
            seen << QString::number(step(w)) + "|" + QString::number(env.messages().last().id);
        }
        mKey(Qt::Key_Escape);
    });
    bool blnPreview8 = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview8,
                                           QStringLiteral("8"), QString::number(id8)),
             0);
    QCOMPARE(env.messages().ids(), QList<int>({170, 170}));

    // Every row removed, Back, another VAT code, Next: the stored rows are
    // not read again, and Next from the empty rows gives 163.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        // One F10 for each of the three stored rows; the row that moves up becomes current, so the
        // key need not be preceded by a move.
        for (int i = 0; i < 3; ++i)
            mKey(Qt::Key_F10);
        mKey(Qt::Key_F3);
        mType(w, "txtCodIva", QStringLiteral("10"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        // The tag "empty" after the return to the rows step shows that the removals were kept.
        // Reading the stored rows again on the change of VAT code would have brought them back.
        seen << QString::number(step(w)) + "|" + mChild<FlexGrid>(w, "flexMainQuantita")->tag();
        mKey(Qt::Key_F2);
        seen << QString::number(step(w)) + "|" + QString::number(env.messages().last().id);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);

    // Another invoice's number: 175 and back on the number.
    env.messages().clear();
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mClick(w, "cmdModificaNumeroFatt");
        mType(w, "txtNumeroFattura", QStringLiteral("3"));
        nextToFinish(w);
        // Number 3 is refused only at Fine, as for a new invoice, but with message 175 and not
        // 176; step and focus go back to the number.
        seen << QString::number(step(w)) + "|" + mFocusName() + "|" + QString::number(env.messages().last().id);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);

    // A removed row whose delete a trigger refuses: the save is rolled back
    // whole, the error shown, the wizard still open.
    env.messages().clear();
    // Comes last because the trigger stays in the database and would make every later delete of a
    // row fail. The text "riga bloccata" is recognised afterwards in the message shown.
    TestEnv::exec("CREATE TRIGGER trg_no_delete BEFORE DELETE ON tb_fatture_descrizione "
                  "BEGIN SELECT RAISE(ABORT, 'riga bloccata'); END");
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F10);
        nextToFinish(w);
        // Step 5 with a single message: the wizard is still on the finish step, so the user can
        // correct or give up without having lost the edits.
        seen << QString::number(step(w)) + "|" + QString::number(env.messages().count());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(run(), 0);
    QVERIFY(env.messages().last().details.contains(QStringLiteral("riga bloccata"))
            || env.messages().last().text.contains(QStringLiteral("riga bloccata")));

    QCOMPARE(seen, QStringList({"0|170", "170|||", "0|170", "0|170", "1|empty", "1|163", "0|txtNumeroFattura|175",
                                "5|1"}));
    // Identities, descriptions and prices are the same as at the start, and so are number and
    // totals of the header: neither the cancelled runs nor the one rolled back has written to
    // invoice 7.
    QCOMPARE(storedRows(7), before);
    QCOMPARE(headerColumns("I_NumFattura, A_FattTotMerce, A_FattTotale", 7), strHeader);
}

void TestFrmWizAnaFatturaAccImm::transportAndDateChecks()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        auto *wiz = static_cast<DocumentWizard *>(w);
        // The first day of the year is before the seeded invoices of 02/01, which prepares the
        // question on the order of dates at Fine.
        mType(w, "txtGiornoFattura", QStringLiteral("01"));
        mType(w, "txtMeseFattura", QStringLiteral("01"));
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // transport
        // Pick-up before the invoice date: 186 on the pick-up day.
        mType(w, "txtGiornoRitiro", QStringLiteral("31"));
        mType(w, "txtMeseRitiro", QStringLiteral("12"));
        // "25" is taken as 2025, so the pick-up on 31/12/2025 is one day before the invoice of
        // 01/01/2026 and is refused on the transport step itself.
        mType(w, "txtAnnoRitiro", QStringLiteral("25"));
        mKey(Qt::Key_F2);
        seen << QString::number(wiz->intCurrentStep()) + "|" + mFocusName() + "|"
                    + QString::number(env.messages().last().id);
        mType(w, "txtAnnoRitiro", QStringLiteral("2026"));
        mKey(Qt::Key_F2);
        // 01/01 comes before invoice 6 of 02/01: 183 answered No sends the
        // user back to the day, selected.
        env.messages().answerNext(vbNo);
        mKey(Qt::Key_F2);
        // Answering No abandons the save and jumps from the finish step back to the header; the
        // day is selected so that typing replaces it.
        seen << QString::number(wiz->intCurrentStep()) + "|" + mFocusName() + "|"
                    + mChild<QLineEdit>(w, "txtGiornoFattura")->selectedText() + "|"
                    + QString::number(env.messages().last().id);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"4|txtGiornoRitiro|186", "0|txtGiornoFattura|01|183"}));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").at(0, 0).toInt(), 6);
}

// The weight can be made the sum of the row quantities and the packages the sum of the rows' own:
// 2,50 + 1,25 = 3,75 and 2 + 3 = 5. Both must keep following the rows when the user goes back and
// removes one.
void TestFrmWizAnaFatturaAccImm::rowsFeedTheTransportData()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                  "A_DestComune, A_DestProvincia) VALUES ('D1', 'magazzino nord', 'via nord 5', '20100', 'milano', 'mi')");
    TestEnv::exec("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('S1', 'corriere')");
    TestEnv::exec("INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('B1', 'scatole')");
    Caller caller;
    QStringList seen;
    QStringList lines;
    for (int i = 0; i < 13; ++i)
        lines << QStringLiteral("riga %1").arg(i + 1);
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        // One digit each for day and month, to see at the end that the register shows them as
        // typed, 5/3/2026.
        mType(w, "txtGiornoFattura", QStringLiteral("5"));
        mType(w, "txtMeseFattura", QStringLiteral("3"));
        fillHeader(w);
        mKey(Qt::Key_F2);
        mType(w, "txtCodArticolo", QStringLiteral("A01"));
        // F9 finds the article and goes on to its quantity.
        mKey(Qt::Key_F9);
        QCOMPARE(mFocusNameIn(w), QStringLiteral("txtQuantitaInt"));
        mType(w, "txtQuantitaInt", QStringLiteral("2"));
        mType(w, "txtQuantitaDec", QStringLiteral("5"));
        mType(w, "txtColli", QStringLiteral("2"));
        mKey(Qt::Key_Insert);
        // A description pasted with twelve line breaks keeps ten.
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(1);
        mChild<QPlainTextEdit>(w, "txtDescArticolo")->setPlainText(lines.join('\n'));
        mType(w, "txtUnitaMisura", QStringLiteral("kg"));
        mType(w, "txtQuantitaInt", QStringLiteral("1"));
        mType(w, "txtQuantitaDec", QStringLiteral("25"));
        mType(w, "txtColli", QStringLiteral("3"));
        mKey(Qt::Key_Insert);
        // An article picked in its list (F11): the grid comes back a moment
        // after the list closed.
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(0);
        // Registered before F11, because the list opens inside that key press and holds it until
        // F2 has picked the article.
        mWhenDialog(QStringLiteral("frmListSearchArticoli"), [&](QWidget *) { mKey(Qt::Key_F2); });
        mRefocus(mChild<QLineEdit>(w, "txtCodArticolo"));
        mKey(Qt::Key_F11);
        auto *grid = mChild<FlexGrid>(w, "flexMainQuantita");
        // The grid is expected to be still disabled here, hence the 0, while code and focus are
        // already in place.
        seen << mText(w, "txtCodArticolo") + "|" + mFocusNameIn(w) + "|" + QString::number(grid->isEnabled());
        // Going on before the grid is enabled again would send the next keys to a form that is not
        // ready, so the test waits, up to the shared limit.
        QTRY_VERIFY_WITH_TIMEOUT(grid->isEnabled(), kWaitBoundMs);
        // The article picked from the list was never added with INS, so it is not a row: the
        // weight and packages that follow count the two added rows only.
        mKey(Qt::Key_F2);
        mType(w, "txtPrezzoInt", QStringLiteral("4"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);  // transport
        // Ticking the box is what fills in the weight and the packages; until then they are the
        // user's to type.
        mClick(w, "chkSommaQuantitaArt");
        seen << mText(w, "txtPesoInt") + "," + mText(w, "txtPesoDec") + "|" + mText(w, "txtColliTot");
        mType(w, "txtCodDestinazione", QStringLiteral("D1"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodSpedizione", QStringLiteral("S1"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodAspBeni", QStringLiteral("B1"));
        mKey(Qt::Key_F9);
        seen << mText(w, "txtDesDestinazione") + "|" + mText(w, "txtDesSpedizione") + "|"
                    + mText(w, "txtDesAspBeni");
        // Back to the rows: removing one makes the weight and packages follow.
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F3);
        // Row 2 is current after pricing it; F6 goes up to row 1, so A01 with 2,50 and 2 packages
        // is removed and 1,25 and 3 are left.
        mKey(Qt::Key_F6);
        mKey(Qt::Key_F10);
        // The boxes belong to the transport step but are read from the rows step, which shows that
        // the removal itself updates them and not the next visit to their page.
        seen << mText(w, "txtPesoInt") + "," + mText(w, "txtPesoDec") + "|" + mText(w, "txtColliTot");
        nextToFinish(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"A01|txtQuantitaInt|0", "3,75|5", "Magazzino nord|Corriere|Scatole", "1,25|3"}));
    // The destination chosen by code replaces the customer's own delivery address. Descriptions
    // are stored with a capital, while street and town are stored as the destination's master has
    // them.
    QCOMPARE(headerColumns("A_FattPeso, N_FattColli, B_FattSommaQuantitaArt, A_CodDestinazione, A_FattDestinazione, "
                           "A_FattIndirizzoDest, A_FattComuneDest, A_CodSpedizione, A_FattSpedizione, "
                           "A_CodAspettoBene, A_FattAspettoBene",
                           7),
             QStringLiteral("1,25|3|-1|D1|Magazzino nord|via nord 5|milano|S1|Corriere|B1|Scatole"));
    const QString strDesc =
        TestEnv::query("SELECT A_DescBollaArticolo FROM tb_fatture_descrizione WHERE I_NumFattura = 7").at(0, 0)
            .toString();
    // Line breaks are stored as carriage return and line feed, whatever the editor uses; ten of
    // them are left from the twelve pasted.
    QCOMPARE(strDesc.count(QStringLiteral("\r\n")), 10);
    QVERIFY(strDesc.startsWith(QStringLiteral("Riga 1\r\nriga 2\r\n")));
    QVERIFY(strDesc.endsWith(QStringLiteral("riga 10\r\nriga 11 riga 12 riga 13")));
    // The register shows the date as it stands in the boxes.
    QCOMPARE(caller.grid.textMatrix(1, 2), QStringLiteral("5/3/2026"));
}

// The quote's rows, prices and payment term must win over the customer's defaults: 2 x 50,00 =
// 100,00 and 10 x 1,00 less 10 % = 9,00 make 109,00, where the price list would have given A01
// another price.
void TestFrmWizAnaFatturaAccImm::quoteCopiedIntoTheInvoice()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    // A payment term other than the customer's RD, so that the term found in the header shows
    // which of the two records it was taken from.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('B30', 'bonifico 30 gg')");
    // Quote 12 of the year: two articles and a comment, its own prices and
    // payment; the customer's price list would price A01 at 90,00.
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
                  "A_PreCliente, A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PrePIva, A_CodPagamento, "
                  "A_PrePagamento, A_CodListino) VALUES (12, '04', '02', ?, 1, 'rossi spa', 'via roma 1', '00100', "
                  "'roma', 'rm', '01234567890', 'B30', 'bonifico 30 gg', 'L1')",
                  {kYear});
    const char *row = "INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, "
                      "A_DescPreArticolo, A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreSconto, "
                      "A_DescPreTipoArticolo) VALUES (12, ?, ?, ?, ?, ?, ?, ?, ?)";
    TestEnv::exec(row, {kYear, "A01", "bullone", "pz", "2,00", "50,00", "", "SART"});
    TestEnv::exec(row, {kYear, "", "trasporto incluso", "", "", "", "", "COMM"});
    TestEnv::exec(row, {kYear, "", "vite", "pz", "10,00", "1,00", "10,00", "NART"});
    Caller caller;
    QStringList seen;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        // A row typed before the copy goes.
        mType(w, "txtCodCausale", QStringLiteral("V"));
        // An unknown number: 231, the box emptied, nothing else changes.
        mType(w, "txtCodPreventivo", QStringLiteral("99"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodPreventivo") + "|"
                    + mText(w, "txtCodCliente");
        mType(w, "txtCodPreventivo", QStringLiteral("12"));
        mKey(Qt::Key_F9);
        // Confirming the quote also brings in its customer. The bank is not part of the quote and
        // comes from the customer's defaults, and the order reference is composed from the quote's
        // number and date.
        seen << mText(w, "txtDesPreventivo") + "|" + mText(w, "txtCodCliente") + "|" + mText(w, "txtCodPagamento")
                    + "|" + mText(w, "txtCodBanca") + "|" + mText(w, "txtRifOrdine");
        mKey(Qt::Key_F2);
        // Column 0 is 0 in each row and the quote's order is kept, the comment between the two
        // articles. The packages are empty because the quote has none.
        seen << mGridTexts(mChild<FlexGrid>(w, "flexMainQuantita")).join(",");
        mKey(Qt::Key_F2);
        seen << mGridColumn(mChild<FlexGrid>(w, "flexMainPrezzo"), 8).join(",") + "|"
                    + mChild<QLabel>(w, "lblTotMerce")->text();
        nextToFinish(w);
    }), -1);
    QCOMPARE(seen, QStringList({"231||", "04/02/2026|1|B30|4|Riferimento ns preventivo n° 12 del 04/02/2026",
                                "0|SART|A01|Bullone|Pz|2,00|,0|COMM||Trasporto incluso|||,0|NART||Vite|Pz|10,00|",
                                "100,00,,9,00|109,00"}));
    QCOMPARE(headerColumns("I_NumPreventivo, N_PreAnno, A_FattPreventivo, A_CodPagamento, A_FattRifOrdine", 7),
             QStringLiteral("12|2026|04/02/2026|B30|Riferimento ns preventivo n° 12 del 04/02/2026"));
}

void TestFrmWizAnaFatturaAccImm::unreadableIdentityClosesTheWizard()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    // Identities below 1: the new invoice's cannot be handed to the list.
    TestEnv::exec("UPDATE tb_fatture_main SET I_CodFattura = I_CodFattura - 1000");
    // SQLite takes the next automatic identity from this counter unless a row has a higher one.
    // With -900 the new invoice gets another negative number, which the wizard does not accept as
    // an identity to give back.
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_fatture_main'");
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        // The preview is asked for, yet RunMe must answer false: without a usable identity there
        // is no invoice to hand to a preview.
        mChild<QCheckBox>(w, "chkAnteprimaFattura")->setChecked(true);
        nextToFinish(w);
    });
    bool blnPreview = true;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), 0);
    QVERIFY(!blnPreview);
    // The invoice has been stored, as the count below shows, but 178 is reported and the answer is
    // 0. The list and its count stay as they were, and the wizard has closed without Esc from the
    // steps.
    QCOMPARE(env.messages().ids(), QList<int>({178}));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main WHERE I_NumFattura = 7").at(0, 0).toInt(), 1);
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
    QCOMPARE(caller.panel.text(), QString());
}

// Opened and saved with no change, the invoice keeps its transport start and
// the bank texts it stored, whether the bank was deleted meanwhile or its
// master changed.
void TestFrmWizAnaFatturaAccImm::modifyKeepsTheStoredTransportStartAndBank()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7();
    // The transport start and the bank codes are written straight into the table, as storeInvoice7
    // leaves them out. The bank texts match the master's at this point, so a difference can only
    // come from the changes made afterwards.
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattDataInizioTrasporto = '05/03/2026', "
                  "A_FattOraInizioTrasporto = '10:30', I_CodBanca = 4, A_FattBanca = 'Banca uno - Ag. centro', "
                  "A_FattABI = '01234', A_FattCAB = '05678', A_FattCC = '000123456', A_FattCIN = 'X', "
                  "A_FattSiglaPaese = 'IT', A_FattCodiceControllo = '60' WHERE I_CodFattura = ?",
                  {id});
    const char *columns = "A_FattDataInizioTrasporto, A_FattOraInizioTrasporto, I_CodBanca, A_FattBanca, A_FattABI, "
                          "A_FattCAB, A_FattCC, A_FattCIN, A_FattSiglaPaese, A_FattCodiceControllo";
    const QString strStored = headerColumns(columns, 7);
    Caller caller;
    // The order matters: the UPDATE needs the bank that the second statement deletes. After both,
    // the stored texts must still be those of the first comparison.
    const QStringList changes = {"UPDATE tb_banche SET A_BanABI = '99999', A_BanDescrizione = 'altra banca'",
                                 "DELETE FROM tb_banche"};
    for (const QString &strChange : changes) {
        TestEnv::exec(strChange);
        QCOMPARE(runWizard(caller, id, [&](QWidget *w) {
            nextToFinish(w);
        }), -1);
        QCOMPARE(headerColumns(columns, 7), strStored);
    }
    // A bank that no longer exists is not even reported, as long as the user does not touch its
    // code.
    QCOMPARE(env.messages().ids(), QList<int>());
}

// Two ways for the VAT code to change while the rows are still unread; the flag chooses between
// the customer's refresh and typing.
void TestFrmWizAnaFatturaAccImm::vatCodeChangedBeforeTheRowsAreRead_data()
{
    QTest::addColumn<bool>("blnRefresh");
    QTest::newRow("typed") << false;
    QTest::newRow("customer refreshed") << true;
}

// A stored invoice of 290,00 at 22 %: another VAT code, typed or brought by
// the refreshed customer before the rows step was shown, reads the rows and
// computes the totals at the new rate.
void TestFrmWizAnaFatturaAccImm::vatCodeChangedBeforeTheRowsAreRead()
{
    QFETCH(bool, blnRefresh);
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('10', 'iva 10%', '10,00', 0)");
    const qint64 id = storeInvoice7();
    // The bank is set to 0 as well, so the refreshed customer brings a VAT code but no bank.
    if (blnRefresh)
        TestEnv::exec("UPDATE tb_clienti SET A_CodIva = '10', I_CodBanca = 0");
    Caller caller;
    QString strTotal;
    QCOMPARE(runWizard(caller, id, [&](QWidget *w) {
        if (blnRefresh) {
            mClick(w, "cmdAggiornaCliente");
        } else {
            mType(w, "txtCodIva", QStringLiteral("10"));
            mKey(Qt::Key_F9);
        }
        // Read while the header step is still shown. The total can be right only if the change of
        // code has already fetched the rows: 290,00 + 10 % = 319,00.
        strTotal = mChild<QLabel>(w, "lblTotale")->text();
        nextToFinish(w);
    }), -1);
    QCOMPARE(strTotal, QStringLiteral("319,00"));
    QCOMPARE(headerColumns("A_CodIva, A_FattTotMerce, A_FattImponibile1, A_FattAlIva1, A_FattIva1, A_FattIvaTot, "
                           "A_FattTotale",
                           7),
             QStringLiteral("10|290,00|290,00|10,00|29,00|29,00|319,00"));
    // The rows were read once for the totals and the rows step was passed later; three stored rows
    // show that they were not taken twice.
    QCOMPARE(storedRows(7).size(), 3);
}

// A01 (100,00 less 10 % in the price list) added, then changed to A02 (50,00,
// no discount): the row takes A02's price and discount and its amount.
void TestFrmWizAnaFatturaAccImm::rowChangedToAnotherArticleTakesItsPrice()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A02', 'Dado', 'PZ')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A02', '50,00', '0,00', '50,00')");
    Caller caller;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        // F12 on the rows step opens the current row, the one just added, for editing. INS then
        // saves the change into that row instead of adding another, so one row is expected in the
        // table.
        mKey(Qt::Key_F12);
        mType(w, "txtCodArticolo", QStringLiteral("A02"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_Insert);
        nextToFinish(w);
    }), -1);
    const DbRows r = TestEnv::query("SELECT A_CodArticolo, A_DescBollaPrezzo, A_DescBollaSconto, A_DescBollaImpTot "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = 7");
    QCOMPARE(r.rowCount(), 1);
    // The discount is empty: A02 has the same price before and after the rebate, and the 10 % of
    // A01 must not be left behind on the row.
    QCOMPARE(QStringList({r.at(0, 0).toString(), r.at(1, 0).toString(), r.at(2, 0).toString(), r.at(3, 0).toString()})
                 .join('|'),
             QStringLiteral("A02|50,00||50,00"));
    QCOMPARE(headerColumns("A_FattTotMerce", 7), QStringLiteral("50,00"));
}

// An article row needs its code ("Articolo"), a free article its unit; a
// comment may be empty.
void TestFrmWizAnaFatturaAccImm::rowEditorChecksByKind()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        // The order of the three items is what gives the index used by addRow its meaning.
        QCOMPARE(mComboItems(w, "cmbTipoArticolo"),
                 QStringList({"Seleziona articolo", "Nuovo articolo", "Commento"}));
        // INS on the untouched editor, with the kind still "Seleziona articolo", so the code is
        // the first thing found missing.
        mKey(Qt::Key_Insert);
        seen << env.messages().last().text + "|" + mFocusName();
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(1);
        mTypeInto(w, "txtDescArticolo", QStringLiteral("Vite"));
        mType(w, "txtQuantitaInt", QStringLiteral("1"));
        mKey(Qt::Key_Insert);
        seen << env.messages().last().text + "|" + mFocusName();
        // Remembered because the messages of the two refusals are still in the recorder; only the
        // difference tells whether the empty comment was accepted in silence.
        const int intShown = env.messages().count();
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(2);
        mKey(Qt::Key_Insert);
        // The expected "00|COMM|||||" reads as 0 new messages followed by the grid row, whose own
        // first cell is 0.
        seen << QString::number(env.messages().count() - intShown)
                    + mGridTexts(mChild<FlexGrid>(w, "flexMainQuantita")).join(",");
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen, QStringList({"Inserire un valore nel campo denominato 'Articolo'.|txtCodArticolo",
                                "Inserire un valore nel campo denominato 'U.M. (Unità di Misura)'.|txtUnitaMisura",
                                "00|COMM|||||"}));
}

// The row editor of the family: its labels, the captions and tool tips of
// its buttons in add mode, F12 on a row for edit mode (captions, markers,
// the row in the editor, the kind list locked), F12 again back to add mode;
// another row chosen in the grid drops an edit.
void TestFrmWizAnaFatturaAccImm::rowEditorModesAsItsSiblings()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        // The labels of the rows step and the code field's key hints.
        const QStringList shown = mShownTexts(w->findChild<QWidget *>(QStringLiteral("fraStep_1")));
        for (const char *text : {"Tipo:", "Articolo:", "Descrizione:", "Quantità:", "Colli:"})
            seen << QString::fromUtf8(text) + QString::number(shown.contains(QString::fromUtf8(text)));
        seen << mChild<QLabel>(w, "lblConfCodice")->text() + "|" + mChild<QLabel>(w, "lblApriLista")->text() + "|"
                    + QString::number(mChild<QLabel>(w, "lblConfCodice")->isVisible())
                    + QString::number(mChild<QLabel>(w, "lblApriLista")->isVisible());
        seen << mChild<QPushButton>(w, "cmdTrovaArticolo")->toolTip();
        // The kind list shows its items whole.
        auto *cmb = mChild<QComboBox>(w, "cmbTipoArticolo");
        seen << QString::number(cmb->width() >= cmb->sizeHint().width());
        // Takes a picture of the editor as six texts: caption, tool tip and enabled state of the
        // five buttons, then the markers. In the last one, "100|Modifica Articolo|1" is add mode
        // and "011|Modifica Articolo|0" edit mode, the final digit being the kind list.
        auto look = [w] {
            QStringList out;
            for (const char *name : {"cmdSalva", "cmdModifica", "cmdCancella", "cmdPrecQuantita", "cmdSuccQuantita"}) {
                auto *b = mChild<QPushButton>(w, name);
                out << b->text() + "|" + b->toolTip() + "|" + QString::number(b->isEnabled());
            }
            out << QString::number(mChild<QLabel>(w, "picModifica1")->isVisible())
                       + QString::number(mChild<QLabel>(w, "picModifica2")->isVisible())
                       + QString::number(mChild<QLabel>(w, "lblModifica")->isVisible()) + "|"
                       + mChild<QLabel>(w, "lblModifica")->text() + "|"
                       + QString::number(mChild<QComboBox>(w, "cmbTipoArticolo")->isEnabled());
            return out;
        };
        seen << look();
        addRow(w, 1, QString(), QStringLiteral("Vite"), QStringLiteral("3"), QStringLiteral("5"));
        mKey(Qt::Key_F12);
        seen << look();
        auto desc = [w] { return mChild<QPlainTextEdit>(w, "txtDescArticolo")->toPlainText(); };
        // The row's values are back in the editor, the focus is on the description, and the second
        // marker lies exactly over the first, so the swap does not shift the form.
        seen << desc() + "|" + mText(w, "txtUnitaMisura") + "|" + mText(w, "txtQuantitaInt")
                    + "," + mText(w, "txtQuantitaDec") + "|" + mFocusName() + "|"
                    + QString::number(mChild<QLabel>(w, "picModifica2")->geometry()
                                      == mChild<QLabel>(w, "picModifica1")->geometry());
        mKey(Qt::Key_F12);
        seen << look();
        // Cancelling with F12 empties the editor and returns the focus to the article code, ready
        // for a new row.
        seen << desc() + "|" + mFocusName();
        // A second row edited, then the first chosen in the grid: the change
        // is dropped, the editor adds again.
        addRow(w, 2, QString(), QStringLiteral("Nota"), QString());
        mKey(Qt::Key_F12);
        mTypeInto(w, "txtDescArticolo", QStringLiteral(" bis"));
        auto *grid = mChild<FlexGrid>(w, "flexMainQuantita");
        // Clicking another row is the third way out of an edit, besides saving and cancelling. Row
        // 2 must still read "Nota": the text typed into the editor is lost, not saved.
        mClickCell(grid, 1, 3);
        seen << look().last() + "|" + QString::number(grid->row()) + "|" + mFocusName() + "|"
                    + grid->textMatrix(2, 3);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview);
    const QStringList addMode = {
        "       INS - A&ggiungi|Aggiunge l'articolo corrente|1", "      F12 - &Modifica|Modifica l'articolo corrente|1",
        "      F10 - &Rimuovi|Rimuovi l'articolo corrente|1",
        "       F6 - &Precedente|Salva l'articolo corrente e passa al precedente|1",
        "       F8 - Succe&ssivo|Salva l'articolo corrente e passa al successivo|1", "100|Modifica Articolo|1"};
    QStringList expected = {"Tipo:1", "Articolo:1", "Descrizione:1", "Quantità:1", "Colli:1",
                            "F9 - Conf.Codice|F11 - Apri Lista|11", "Apri Lista", "1"};
    // Before the first row only INS is enabled.
    QStringList empty = addMode;
    // Entry 0 is INS and stays enabled; entries 1 to 4 act on an existing row, so they are
    // disabled while the grid is empty. Entry 5 holds the markers and is left alone.
    for (int i = 1; i < 5; ++i)
        empty[i].replace(QStringLiteral("|1"), QStringLiteral("|0"));
    expected << empty;
    // Edit mode changes the captions of INS and F12 only; the entries for remove, previous and
    // next are the same as in add mode.
    expected << QStringList({"       INS - &Salva|Salva l'articolo corrente|1",
                             "       F12 - Annu&lla|Annulla modifica articolo|1", addMode.at(2), addMode.at(3),
                             addMode.at(4), "011|Modifica Articolo|0"});
    expected << "Vite|pz|3,50|txtDescArticolo|1";
    // Add mode set again: its tip has the blank of the mode's text, not the
    // design's.
    QStringList addModeAgain = addMode;
    addModeAgain[0].replace(QStringLiteral("l'articolo"), QStringLiteral("l 'articolo"));
    expected << addModeAgain;
    expected << "|txtCodArticolo";
    expected << "100|Modifica Articolo|1|1|txtCodArticolo|Nota";
    QCOMPARE(seen, expected);
}

// Tab stops on each step's fields in the order of the step; the second
// boxes of dates and amounts, the search buttons and the VAT grid are never
// among them.
void TestFrmWizAnaFatturaAccImm::tabStopsFollowTheSteps()
{
    TestEnv env;
    // With withholding on, its check box is the last stop of the header, which is why nine tabs
    // are needed there.
    useSession(true);
    insertMasters();
    Caller caller;
    QStringList seen;
    // Notes the box that has the focus and then the one reached by each of n tabs, so n tabs give
    // n + 1 names. The focus is left on the last one; the callers then type into named boxes,
    // which does not depend on it.
    auto tabs = [&seen](int n) {
        QStringList names{mFocusName()};
        for (int i = 0; i < n; ++i) {
            mKey(Qt::Key_Tab);
            names << mFocusName();
        }
        seen << names.join(",");
    };
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        tabs(9);
        fillHeader(w);
        mKey(Qt::Key_F2);
        // The kind is "Seleziona articolo", whose unit comes from the article, and the unit box is
        // accordingly not among the stops.
        tabs(5);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        tabs(9);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen, QStringList({"txtNumeroFattura,txtGiornoFattura,txtCodPreventivo,txtCodCausale,txtCodCliente,"
                                "txtCodPagamento,txtCodBanca,txtCodIva,txtRifOrdine,chkEnableRitAcc",
                                "txtCodArticolo,txtDescArticolo,txtQuantitaInt,txtColli,cmbTipoArticolo,cmdSalva",
                                "txtPrezzoInt,txtScontoInt,cmdPrezza,cmdPrecPrezzo,cmdSuccPrezzo,txtSpeseBancaInt,"
                                "txtTrasportoInt,cmdModificaIva,chkStampaScadenze,cmdNav_2"}));
}

// A pasted bank expense that is not a number: 126 naming "Spese Bancarie"
// when leaving its box (the totals stay) and again at Fine, which stores
// nothing; the transport expense is named "Trasporto".
void TestFrmWizAnaFatturaAccImm::pastedExpenseIsReported()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);
        // Kept for comparison: a value that cannot be read must not be taken as zero and must not
        // disturb the total either.
        const QString strTotal = mChild<QLabel>(w, "lblTotale")->text();
        mRefocus(mChild<QLineEdit>(w, "txtSpeseBancaInt"));
        mChild<QLineEdit>(w, "txtSpeseBancaInt")->setText(QStringLiteral("2a"));
        // Tab tries to leave the box; the message is raised and the focus is expected to be back
        // on the same box.
        mKey(Qt::Key_Tab);
        seen << env.messages().last().text + "|" + mFocusName() + "|"
                    + QString::number(mChild<QLabel>(w, "lblTotale")->text() == strTotal);
        nextToFinish(w);
        seen << env.messages().last().text;
        // The bank expenses are corrected first, since the check reports one field at a time and
        // would otherwise name them again instead of the transport.
        mChild<QLineEdit>(w, "txtSpeseBancaInt")->setText(QStringLiteral("2"));
        mChild<QLineEdit>(w, "txtTrasportoInt")->setText(QStringLiteral("x"));
        mKey(Qt::Key_F2);
        seen << env.messages().last().text;
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"Il campo 'Spese Bancarie' contiene un valore non corretto.|txtSpeseBancaInt|1",
                                "Il campo 'Spese Bancarie' contiene un valore non corretto.",
                                "Il campo 'Trasporto' contiene un valore non corretto."}));
    // COUNT(*) gives a row even when no invoice matches, so the answer is "0" and not the dash
    // used for a missing invoice.
    QCOMPARE(headerColumns("COUNT(*)", 7), QStringLiteral("0"));
}

// An out-of-scope VAT code: slot 1 shows and stores its description as the
// header does, capitalised.
void TestFrmWizAnaFatturaAccImm::outOfScopeVatDescriptionCapitalised()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('FC', 'fuori campo art. 15', '0', 1)");
    Caller caller;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        // Typed after the customer has been confirmed, because confirming brings in the customer's
        // own code 22.
        mType(w, "txtCodIva", QStringLiteral("FC"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        nextToFinish(w);
    }), -1);
    // Nothing is added to the 90,00 of the article: VAT is 0,00 and the total equals the goods.
    // The description is stored twice, for the header's code and for the first VAT slot.
    QCOMPARE(headerColumns("A_FattIva, A_FattAlIva1, A_FattDescAlIva1, A_FattIva1, A_FattTotale", 7),
             QStringLiteral("Fuori campo art. 15|0|Fuori campo art. 15|0,00|90,00"));
}

// The customer box shows four lines (name, street, postcode and town, VAT
// number): a new invoice's from the master, a stored invoice's from the
// texts it was saved with. Its find button, or "A" on a stored invoice,
// stands beside the box, where a click reaches it.
void TestFrmWizAnaFatturaAccImm::customerBoxAndItsButton()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7();
    // Gives the stored invoice an address other than the master's, and a tax code with no VAT
    // number. The box must show these texts, with "C.F." in the fourth line where the new invoice
    // shows "P.IVA".
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattIndirizzo = 'Via vecchia 9', A_FattCap = '20100', "
                  "A_FattComune = 'Milano', A_FattProvincia = 'Mi', A_FattCliCodFisc = 'RSSMRA80A01H501U' "
                  "WHERE I_CodFattura = ?",
                  {id});
    Caller caller;
    QStringList seen;
    runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        seen << mCustomerBoxAndButton(w, "cmdTrovaCliente");
    });
    runWizard(caller, id, [&](QWidget *w) { seen << mCustomerBoxAndButton(w, "cmdAggiornaCliente"); });
    QCOMPARE(seen, QStringList({"Rossi spa/Via roma 1/00100  Roma  Rm/P.IVA 01234567890|beside",
                                "Rossi spa/Via vecchia 9/20100  Milano  Mi/C.F. RSSMRA80A01H501U|beside"}));
}


// The customer's default bank typed again by its number or emptied, then
// confirmed by F9 or by Tab: the box shows the bank with its agency (or
// nothing), and the invoice stores that text with the bank's codes, or no
// bank at all; the pickup day and month typed with one digit are stored
// with two.
void TestFrmWizAnaFatturaAccImm::bankConfirmedAndPickupStored_data()
{
    QTest::addColumn<QString>("strBank");
    QTest::addColumn<int>("intKey");
    QTest::addColumn<QString>("strShown");
    QTest::addColumn<QString>("strStored");
    const QString strBank = QStringLiteral("Banca uno - Ag. centro");
    QTest::newRow("typed, F9") << "4" << int(Qt::Key_F9) << strBank << "4|" + strBank + "|01234|05678|05|04";
    QTest::newRow("typed, Tab") << "4" << int(Qt::Key_Tab) << strBank << "4|" + strBank + "|01234|05678|05|04";
    QTest::newRow("emptied, F9") << "" << int(Qt::Key_F9) << "" << "0||||05|04";
    QTest::newRow("emptied, Tab") << "" << int(Qt::Key_Tab) << "" << "0||||05|04";
}

void TestFrmWizAnaFatturaAccImm::bankConfirmedAndPickupStored()
{
    QFETCH(QString, strBank);
    QFETCH(int, intKey);
    QFETCH(QString, strShown);
    QFETCH(QString, strStored);
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        seen << mText(w, "txtDesBanca");
        // Typed over the 4 that the customer has already brought in, so the emptied cases really
        // remove a bank.
        mType(w, "txtCodBanca", strBank);
        mKey(intKey);
        seen << mText(w, "txtDesBanca") + "|" + mChild<QLineEdit>(w, "txtDesBanca")->toolTip();
        mKey(Qt::Key_F2);  // rows
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);  // prices
        mKey(Qt::Key_F2);  // transport
        // One digit for day and month, stored as 05 and 04. The year 2027 keeps the pick-up after
        // the invoice date on whatever day the test runs.
        mType(w, "txtGiornoRitiro", QStringLiteral("5"));
        mType(w, "txtMeseRitiro", QStringLiteral("4"));
        mType(w, "txtAnnoRitiro", QStringLiteral("2027"));
        nextToFinish(w);
    }), -1);
    // The tool tip repeats the text of the box and has to be emptied with it.
    QCOMPARE(seen, QStringList({"Banca uno - Ag. centro", strShown + "|" + strShown}));
    QCOMPARE(headerColumns("I_CodBanca, A_FattBanca, A_FattABI, A_FattCAB, A_FattGiornoRitiro, A_FattMeseRitiro", 7),
             strStored);
    QCOMPARE(headerColumns("A_FattCC || A_FattCIN || A_FattSiglaPaese || A_FattCodiceControllo", 7), QString());
    QCOMPARE(env.messages().ids(), QList<int>());
}

// The customer's code emptied and confirmed: the customer's box is emptied
// (text and tooltip), its payment term, bank and VAT code stay; the header
// then asks for the customer.
void TestFrmWizAnaFatturaAccImm::emptiedCustomerKeepsItsDefaults()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen;
    runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        auto *box = mChild<QPlainTextEdit>(w, "txtDescCliente");
        // Makes sure the box was filled before, since the emptiness checked below would otherwise
        // prove nothing.
        seen << QString::number(box->toPlainText().startsWith(QStringLiteral("Rossi spa")));
        mType(w, "txtCodCliente", QString());
        mKey(Qt::Key_F9);
        // Text and tool tip are gone, while payment term, bank and VAT code are those the customer
        // brought in: emptying the code does not undo its defaults.
        seen << box->toPlainText() + "|" + box->toolTip() + "|" + mText(w, "txtCodPagamento") + "|"
                    + mText(w, "txtCodBanca") + "|" + mText(w, "txtDesBanca") + "|" + mText(w, "txtCodIva");
        mKey(Qt::Key_F2);
        seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep()) + "|" + mFocusName();
    });
    QCOMPARE(seen, QStringList({"1", "||RD|4|Banca uno - Ag. centro|22", "0|txtCodCliente"}));
    QCOMPARE(env.messages().ids(), QList<int>({159}));
}


// Next from the withholding step with a base or rate missing or zero: the
// message names the field, the wizard stays on the step and the box named
// has the focus, so that what the user types goes there.
void TestFrmWizAnaFatturaAccImm::refusedWithholdingKeepsTheStepAndFocus_data()
{
    // The cases are shared with other wizards that have this step; each gives the boxes concerned
    // and the text expected, under the names fetched in the test below.
    mWithholdingRefusalCases();
}

void TestFrmWizAnaFatturaAccImm::refusedWithholdingKeepsTheStepAndFocus()
{
    QFETCH(QStringList, lstBoxes);
    QFETCH(QString, strExpected);
    TestEnv env;
    useSession(true);
    insertMasters();
    Caller caller;
    QStringList seen;
    runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);  // rows
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        mKey(Qt::Key_F2);  // prices
        mKey(Qt::Key_F2);  // withholding
        // The wizard stands on step 3 here, with base and rate proposed from the row and the
        // session. The helper spoils the boxes named, presses Next and reports what it finds.
        seen << mWithholdingRefused(w, env, lstBoxes);
    });
    QCOMPARE(seen, QStringList({strExpected, "1"}));
    // A single message: the first fault stops the check, and nothing else complains afterwards.
    QCOMPARE(env.messages().count(), 1);
}

// A stored invoice's rows read on entering the rows step: row 1 is current
// in both grids, selected from column 0 to the last and highlighted.
void TestFrmWizAnaFatturaAccImm::loadedRowsSelectedInBothGrids()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7();
    Caller caller;
    QStringList seen;
    runWizard(caller, id, [&](QWidget *w) {
        mKey(Qt::Key_F2);  // rows
        // The prices step has not been shown yet, but its grid is filled and positioned together
        // with the first one. "1,0 to 1,6 of 7 1" reads as row 1, columns 0 to 6 of 7,
        // highlighted; the prices grid has 9 columns.
        for (const char *name : {"flexMainQuantita", "flexMainPrezzo"})
            seen << mstrGridSelection(mChild<FlexGrid>(w, name));
    });
    QCOMPARE(seen, QStringList({"1,0 to 1,6 of 7 1", "1,0 to 1,8 of 9 1"}));
    QCOMPARE(env.messages().ids(), QList<int>());
}

void TestFrmWizAnaFatturaAccImm::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    useSession(true);
    insertMasters();
    Caller caller;
    // The first list holds the faults found and should stay empty. The second holds the names of
    // the boxes tried, because an empty list of faults would also result from trying no box at
    // all.
    QStringList faults, tried;
    runWizard(caller, 0, [&](QWidget *w) {
        // Called once on each step that has code boxes: the header, the rows and the transport
        // data. It comes before the header is filled in, so the pasted texts do not spoil the
        // codes needed to go on.
        faults << mlstPastedCodeFaults(env, w, tried);
        fillHeader(w);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("1"));
        // Three moves, prices, withholding and transport, since this session has withholding
        // switched on.
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        faults << mlstPastedCodeFaults(env, w, tried);
    });
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    tried.sort();
    // Sorted for the comparison, so the list does not depend on the order in which the boxes are
    // found. A code box added to the wizard has to be added here as well.
    QCOMPARE(tried, QStringList({"txtCodArticolo", "txtCodAspBeni", "txtCodBanca", "txtCodCausale", "txtCodCliente",
                                 "txtCodDestinazione", "txtCodIva", "txtCodPagamento", "txtCodPorto",
                                 "txtCodPreventivo", "txtCodSpedizione", "txtCodVettore"}));
}

// No masters are needed, as the wizard gets no further than proposing its number. The shared check
// makes that number unreadable and calls back to open the wizard, so it works for any form with a
// number box.
void TestFrmWizAnaFatturaAccImm::unreadableNextNumberIsShown()
{
    TestEnv env;
    useSession(false);
    Caller caller;
    mCheckUnreadableNextNumber(env, QStringLiteral("frmWizAnaFatturaAccImm"), "txtNumeroFattura", QStringLiteral("tb_fatture_main"), [&] {
        bool blnPreview = false;
        return frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &caller.grid, &caller.panel, blnPreview);
    });
}

void TestFrmWizAnaFatturaAccImm::weightSummedFromQuantitiesStoredWhole()
{
    // A quantity of three decimals alone: the weight boxes show 0 and 125,
    // whatever the two digits the decimals box takes when typed, and the
    // invoice stores 0,125.
    TestEnv env;
    // Built here and not with useSession, which has no way to set the decimals of the quantities;
    // three are needed so that 0,125 is a valid quantity.
    SessionValues s = mSalesSession(kYear);
    s.intDecQty = 3;
    setCurrentSession(s);
    insertMasters();
    Caller caller;
    QString strWeight;
    QCOMPARE(runWizard(caller, 0, [&](QWidget *w) {
        fillHeader(w);
        mKey(Qt::Key_F2);
        addRow(w, 0, QStringLiteral("A01"), QString(), QStringLiteral("0"), QStringLiteral("125"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mClick(w, "chkSommaQuantitaArt");
        // The sum is put into the boxes by the program, so all three decimals must arrive: cut to
        // two, the weight would become 0,12.
        strWeight = mText(w, "txtPesoInt") + "|" + mText(w, "txtPesoDec");
        nextToFinish(w);
    }), -1);
    QCOMPARE(strWeight, QStringLiteral("0|125"));
    QCOMPARE(headerColumns("A_FattPeso, B_FattSommaQuantitaArt", 7), QStringLiteral("0,125|-1"));
}

void TestFrmWizAnaFatturaAccImm::quoteFindButtonHiddenWhenModifying()
{
    TestEnv env;
    useSession(false);
    insertMasters();
    const qint64 id = storeInvoice7();
    Caller caller;
    QString strLook;
    runWizard(caller, id, [&](QWidget *w) {
        auto *cmd = mChild<QWidget>(w, "cmdTrovaPreventivo");
        // Hidden and enabled in one text: "10" means hidden and disabled, so the button cannot be
        // reached by its shortcut either.
        strLook = QString::number(cmd->isHidden()) + QString::number(cmd->isEnabled());
    });
    QCOMPARE(strLook, QStringLiteral("10"));
}

void TestFrmWizAnaFatturaAccImm::unknownCodeThenFindButton()
{
    // "99" typed in each code box of the header, then a click on its find
    // button: the box is looked up first, the master's message empties it
    // and no search window opens.
    TestEnv env;
    useSession(false);
    insertMasters();
    Caller caller;
    QStringList seen, opened;
    runWizard(caller, 0, [&](QWidget *w) {
        // The names are the common ending of a box and its button, as in txtCodBanca and
        // cmdTrovaBanca. None of the six masters has a code 99.
        for (const char *name : {"Preventivo", "Causale", "Cliente", "Pagamento", "Banca", "Iva"}) {
            const QByteArray cod = QByteArray("txtCod") + name;
            // Cleared for each box, so that the first id read below belongs to the code just
            // typed.
            env.messages().clear();
            mType(w, cod.constData(), QStringLiteral("99"));
            {
                // A search window that opens is closed and noted.
                ModalWatch watch;
                // The click takes the focus away from the code box, and the lookup this sets off
                // comes before the button's own action. The inner block limits the watch to this
                // one click.
                mClick(w, (QByteArray("cmdTrova") + name).constData());
                opened << watch.opened();
            }
            // The box is empty again, the first message is the one of its own master, and the
            // focus has returned to the box instead of staying on the button.
            seen << QString::fromLatin1(name) + ":" + mText(w, cod.constData()) + ":"
                        + QString::number(env.messages().ids().value(0)) + ":" + mFocusName();
        }
    });
    QCOMPARE(seen, QStringList({"Preventivo::231:txtCodPreventivo", "Causale::155:txtCodCausale",
                                "Cliente::156:txtCodCliente", "Pagamento::151:txtCodPagamento",
                                "Banca::124:txtCodBanca", "Iva::150:txtCodIva"}));
    QCOMPARE(opened, QStringList());
}

// Supplies the main function with the application object that the widgets need, then runs the
// slots. The .moc file included after it is required because the class with Q_OBJECT is defined in
// this source and not in a header.
QTEST_MAIN(TestFrmWizAnaFatturaAccImm)
#include "tst_frmwizanafatturaaccimm.moc"
