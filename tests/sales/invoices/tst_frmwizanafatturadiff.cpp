// The deferred invoice wizard driven by keys, with a list grid and a count
// panel of the test's own, over customer 42 and its delivery notes: a new
// invoice that attaches the open notes by itself, adds a free row and is
// saved with its links; the notes picked by hand; a stored invoice
// modified (a note dropped, one attached, renumbered); the checks and the
// refusals that write nothing.
#include "windowdriver.h"
#include "salesfixtures.h"
#include "codeboxcheck.h"
#include "nextnumbercheck.h"
#include "withholdingstepcheck.h"

#include "core/session.h"
#include "deferredinvoicefixture.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "sales/invoices/frmwizanafatturadiff.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace deferredfixture;

namespace {

// The withholding flag decides the wizard's path: false makes Next jump from step 1 to step 3,
// true puts step 2 in between. The rate is set either way, so a test switches the step on with
// this one argument. The tests call it before RunMe, since the working year also comes from here:
// the header is typed with a day and a month only.
void useSession(bool blnWithholding = false)
{
    SessionValues s = mSalesSession(kYear);
    s.blnWithholding = blnWithholding;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
}

// Leaves one invoice header without any rows in the working year. The tests rely on both facts: a
// refused save is proved by a count of 1 in tb_fatture_main, and storedRows(2) stays empty.
void insertData()
{
    insertMasters();
    insertNotes();
    // Invoice 2 (it holds note 4) of 01/03: the next number is 3.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                  "B_FattContabilizzata) VALUES (2, ?, '01', '03', 'DIF', 0)",
                  {kYear});
}

// Stands in for the window that opens the wizard: RunMe gets the grid and the panel by address, so
// a Caller has to outlive the call. A test that expects a save reads the result back from these
// two.
struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        // Nine columns hold the identity, number, date, type, reason, customer, goods total, VAT
        // and total. Row 0 is the title row and row 1 starts blank; the tag "empty" says that this
        // blank row is no invoice, so selectInList clears the tag when it fills the row.
        grid.setCols(9);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

// The header of a new invoice of 31/03 for customer 42.
void fillHeader(QWidget *w, bool blnAutomatic)
{
    // The number box is left alone, so the number the wizard proposes, or one typed by the test
    // beforehand, stays. F9 confirms a code and looks it up; confirming customer 42 also brings in
    // its payment term, bank and VAT code, which the header needs to pass its checks.
    mType(w, "txtGiornoFattura", QStringLiteral("31"));
    mType(w, "txtMeseFattura", QStringLiteral("03"));
    mType(w, "txtCodCausale", QStringLiteral("V"));
    mKey(Qt::Key_F9);
    mType(w, "txtCodCliente", QStringLiteral("42"));
    mKey(Qt::Key_F9);
    // Without this click the wizard keeps the manual choice, and step 1 opens with a blank grid
    // instead of the customer's open notes.
    if (blnAutomatic)
        mClick(w, "optAllegaDDT_1");
}

// The grid's lines as "kind-or-header:description:price:discount:amount".
QStringList gridLines(QWidget *w)
{
    // Column 0 holds -1 on a header line, shown here as H; on other lines column 3 gives the kind.
    // The description is trimmed because rows may carry a leading blank. A grid with nothing in it
    // still has one blank line, so its size reads 1, not 0.
    const FlexGrid *g = mChild<FlexGrid>(w, "flexMain");
    QStringList out;
    for (int r = 1; r < g->rows(); ++r)
        out << QStringList{g->textMatrix(r, 0) == "-1" ? QStringLiteral("H") : g->textMatrix(r, 3),
                           g->textMatrix(r, 4).trimmed(), g->textMatrix(r, 8), g->textMatrix(r, 9),
                           g->textMatrix(r, 10)}
                   .join(':');
    return out;
}

// A free article typed in the row dialog.
void addFreeArticle(QWidget *w, const QString &strDesc, const QString &strQty, const QString &strUnit)
{
    // The handler is registered before F10 because the dialog is modal: the key press does not
    // return until the dialog has closed. The same order holds wherever a key or RunMe opens a
    // window.
    mWhenDialog(QStringLiteral("frmSelArticolo"), [=](QWidget *d) {
        mChild<QComboBox>(d, "cmbTipoArticolo")->setFocus();
        // One step down from the first kind in the combo box selects the free article;
        // rowCommandsThroughTheirDialogs goes down twice to reach the comment.
        mKey(Qt::Key_Down);
        mTypeInto(d, "txtDescArticolo", strDesc);
        mType(d, "txtQuantitaInt", strQty);
        mType(d, "txtUnitaMisura", strUnit);
        mKey(Qt::Key_F2);
    });
    Q_UNUSED(w);
    // The wizard must be on step 1, where F10 acts. The new row comes back without a price, so a
    // test has to type one and press F12 before Next will accept the grid.
    mKey(Qt::Key_F10);
}

QStringList storedRows(int intNumber)
{
    // Rows come back in the order they were written, which lets a test compare them with the order
    // of the grid. Free rows carry -1 as note number. The invoice number alone selects them,
    // without the year, so a number read here should be used in one year only.
    const DbRows r = TestEnv::query("SELECT I_NumBolla, A_DescBollaArticolo, A_DescBollaPrezzo, A_DescBollaImpTot "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = ? ORDER BY I_CodDescFattura",
                                    {intNumber});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + "|" + r.text(1, i) + "|" + r.text(2, i) + "|" + r.text(3, i);
    return out;
}

// The ids of the messages shown since the last clear, in order. Comparing the whole list also
// proves that no unexpected message came up, which a search for one id would not.
QStringList messageIds(TestEnv &env)
{
    QStringList ids;
    for (int id : env.messages().ids())
        ids << QString::number(id);
    return ids;
}

// Invoice 5 of 30/04: note 3 (two rows), note 7, two free rows.
void storeInvoice5()
{
    // Both notes get the date 05/03/2025, although the master data has note 7 on 20/03. The grid
    // of the stored invoice then shows 05/03 for note 7, which proves that the wizard displays the
    // date kept with the invoice's rows and not the note's own.
    auto row = [](qint64 note, const QString &kind, const QString &desc, const QString &price,
                  const QString &amount) {
        InvoiceRow r;
        r.deliveryNoteNumber = note;
        r.deliveryNoteDate = note > 0 ? QStringLiteral("05/03/2025") : QString();
        r.kind = kind;
        r.description = desc;
        r.unit = QStringLiteral("Pz");
        r.quantity = QStringLiteral("1,00");
        r.price = price;
        r.amount = amount;
        return r;
    };
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = 5;
    h.day = QStringLiteral("30");
    h.month = QStringLiteral("04");
    h.year = kYear;
    h.kind = QStringLiteral("DIF");
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = kCustomer;
    h.customerName = QStringLiteral("Rossi spa");
    h.priceListCode = QStringLiteral("L1");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    // The totals must agree with the rows below: three articles at 10,00 and two free rows at 5,00
    // make 40,00; 22% of that is 8,80, and the sum is 48,80. The tests expect the wizard to show
    // this same total before anything is changed.
    h.goodsTotal = QStringLiteral("40,00");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("40,00"), QStringLiteral("22,00"),
                         QStringLiteral("8,80")};
    h.vat.taxableTotal = QStringLiteral("40,00");
    h.vat.vatTotal = QStringLiteral("8,80");
    h.total = QStringLiteral("48,80");
    inv.rows = {row(3, kRowArticle, "Bullone", "10,00", "10,00"), row(3, kRowArticle, "Dado", "10,00", "10,00"),
                row(7, kRowArticle, "Dado", "10,00", "10,00"), row(-1, kRowFreeArticle, "Vite", "5,00", "5,00"),
                row(-1, kRowFreeArticle, "Chiodo", "5,00", "5,00")};
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    // Stored through the real store and not by plain SQL, because the insert also links notes 3
    // and 7 to invoice 5. The later checks for 5|2025 depend on those links.
    QVERIFY(DeferredInvoiceStore::insert(conn, inv).ok());
}

// The identity is assigned by the database, so it is read back and not assumed. The number alone
// finds the invoice, hence it has to be unique over the years in the test's data.
QString identityOf(int intNumber)
{
    return TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ?", {intNumber}).text(0, 0);
}

int stepOf(QWidget *w)
{
    // The steps are 0 for the header, 1 for the rows, 2 for withholding and 3 for the finish.
    // static_cast verifies nothing at run time, so w has to be the wizard itself and not a dialog
    // opened from it.
    return static_cast<DocumentWizard *>(w)->intCurrentStep();
}

// Where a stopped move left the user: "message focus step".
QString stopAt(TestEnv &env, QWidget *w)
{
    // The message is the last one shown so far, not necessarily one raised by the latest key.
    // After a move that succeeds, the id of an older refusal is still reported, so read the step
    // to see whether the move went through; 0 means no message yet.
    return QString::number(env.messages().count() ? env.messages().last().id : 0) + " " + mFocusNameIn(w) + " "
           + QString::number(stepOf(w));
}

// The caller's list holding stored invoice intNumber of 30/04 on its row 1.
void selectInList(Caller &caller, int intNumber)
{
    // Row 1 becomes a real, current row, as if the user had chosen it in the list. Only the
    // identity and the number follow the argument; the amounts are those of invoice 5 and are not
    // meant to be compared for another invoice.
    caller.grid.setTag(QString());
    caller.grid.setRowTexts(1, {identityOf(intNumber), QString::number(intNumber), "30/04/2025", "Differita",
                                "Vendita", "Rossi spa", "40,00", "8,80", "48,80"});
    caller.grid.setRow(1);
}

// The numbers the note picker offers, ticking those of lstTick.
QString pickNotes(const QStringList &lstTick)
{
    // Needs the wizard on step 1 and at least one offered number in lstTick: OK with nothing
    // ticked answers 187 and leaves the list open. The return value is what was offered, for
    // example 3,7, whatever was ticked.
    QString offered;
    mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
        auto *lvw = mChild<QTreeWidget>(d, "lvwMain");
        QStringList numbers;
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            numbers << lvw->topLevelItem(i)->text(0);
        offered = numbers.join(',');
        lvw->setFocus();
        for (int i = 0; i < numbers.size(); ++i) {
            // F4 toggles the current item, so each line is made current before its number is
            // compared with the wanted ones. The list has the focus at this point, because the key
            // goes to the focused widget.
            lvw->setCurrentItem(lvw->topLevelItem(i));
            if (lstTick.contains(numbers.at(i)))
                mKey(Qt::Key_F4);
        }
        mKey(Qt::Key_F2);
    });
    mKey(Qt::Key_F11);
    return offered;
}

} // namespace

// Each test builds its own TestEnv and data, so none depends on what another one stored. The usual
// pattern is to register a handler that drives the wizard and collects texts in a list, to call
// RunMe, which blocks until the wizard closes, and to compare afterwards. Comparing outside the
// handler keeps a failed check from leaving the modal window open.
class TestFrmWizAnaFatturaDiff : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newInvoiceAttachesTheOpenNotesByItself();
    void notesPickedByHand();
    void modifyDropsAttachesAndRenumbers();
    void unreadableIdentityClosesTheWizard();
    void refusalsWriteNothing();
    void headerChecksInOrderAndStepKeys();
    void rowChecksAndWithholdingSteps();
    void numberAndDateAtTheFinish();
    void modificationRefusalsWriteNothing();
    void customerRefreshAndUnreadableRows();
    void rowCommandsThroughTheirDialogs();
    void failingRowInsertWritesNothing();
    void emptiedCustomerAndTypedBank();
    // Qt Test calls this slot to fill the data table of the test with the same name; it is not run
    // as a test by itself.
    void refusedWithholdingKeepsTheStepAndFocus_data();
    void refusedWithholdingKeepsTheStepAndFocus();
    void pastedNonCodesInEveryCodeBox();
    void unreadableNextNumberIsShown();
};

// The full path of a new invoice: proposed number, defaults taken from the customer, notes
// attached on entering step 1, a free row priced by hand, and the save. Afterwards the invoice,
// its rows, the note links and the caller's list are checked one after the other.
void TestFrmWizAnaFatturaDiff::newInvoiceAttachesTheOpenNotesByItself()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroFattura");
        fillHeader(w, true);
        seen << mText(w, "txtCodPagamento") + "|" + mText(w, "txtCodBanca") + "|" + mText(w, "txtCodIva");
        seen << mCustomerBoxAndButton(w, "cmdTrovaCliente");
        mKey(Qt::Key_F2);  // rows: notes 3 and 7 of the customer, dated up to 31/03
        seen << gridLines(w);
        addFreeArticle(w, QStringLiteral("Montaggio"), QStringLiteral("2"), QStringLiteral("h"));
        // The first six lines are the two note headers, their three articles and the comment row,
        // so mid(6) leaves just the added header and row. The trailing 1 confirms that the price
        // box is open for that row.
        seen << gridLines(w).mid(6).join(" / ")
             << QString::number(mChild<QLineEdit>(w, "txtPrezzoInt")->isEnabled());
        // Two hours at 50 give 100,00. With the notes' 20,01 + 16,20 + 8,10 = 44,31 the goods
        // total is 144,31; VAT at 22% is 31,75 after rounding, and the invoice total is 176,06.
        mType(w, "txtPrezzoInt", QStringLiteral("50"));
        mKey(Qt::Key_F12);
        seen << mChild<QLabel>(w, "lblTotMerce")->text() + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);  // no withholding: the finish
        // Step 3 directly after step 1 shows that the withholding step was passed over.
        seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep());
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    const int intResult = frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen, QStringList({"3", "RD|4|22", "Rossi spa/Via roma 1/00100  Roma  Rm/P.IVA 01234567890|beside",
                                "H:DDT numero: 3  del 05/03/2025:::",
                                "SART:Bullone:10,00:33,33:20,01", "SART:Dado:9,00:10,00:16,20",
                                "COMM:Consegna al piano:::", "H:DDT numero: 7  del 20/03/2025:::",
                                "SART:Dado:9,00:10,00:8,10", "H:Articolo/i::: / NART:Montaggio:::", "1",
                                "144,31|176,06", "3"}));
    QCOMPARE(messageIds(env), QStringList());
    // RunMe answers -1 for a saved invoice and 0 for one cancelled or refused. The preview flag
    // comes back through its own argument.
    QCOMPARE(intResult, -1);
    QVERIFY(blnPreview);
    QCOMPARE(mlstFirstRow("SELECT A_FattTipo, A_FattGiorno, A_FattMese, B_FattAllegaDDTAutom, A_FattIndirizzoDest, "
                          "A_FattSpeseTrasporto, A_FattIndirizzoInvio, A_FattTotMerce, A_FattTotale, I_NumPreventivo "
                          "FROM tb_fatture_main WHERE I_NumFattura = 3"),
             QStringList({"DIF", "31", "03", "1", "", "", "Via invio 3", "144,31", "176,06", "0"}));
    // Header lines exist in the grid only: seven of the lines shown were note rows or headers of
    // notes and free rows, but just the articles and the comment are stored. The comment row keeps
    // an empty price and amount.
    QCOMPARE(storedRows(3), QStringList({"3|Bullone|10,00|20,01", "3|Dado|9,00|16,20", "3|Consegna al piano||",
                                         "7|Dado|9,00|8,10", "-1|Montaggio|50,00|100,00"}));
    QCOMPARE(noteLink(3), QStringLiteral("3|2025"));
    QCOMPARE(noteLink(7), QStringLiteral("3|2025"));
    // Note 9 is dated 02/04, after the invoice's 31/03, so the automatic choice must leave it
    // open.
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    // Last year has a note 3 as well. A link written by number without the year would mark this
    // one too.
    QCOMPARE(noteLink(3, kYear - 1), QStringLiteral("0|0"));
    // The blank row of the caller's list has been replaced by the new invoice. The first field is
    // cut off because the identity is not known beforehand.
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 1),
             QStringLiteral("3|31/03/2025|Differita|Vendita|Rossi spa|144,31|31,75|176,06"));
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale fatture: 1"));
}

// Drives the picker's own keys and then cancels the wizard, so that rows attached to the grid
// leave no trace in the database.
void TestFrmWizAnaFatturaDiff::notesPickedByHand()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, false);
        mKey(Qt::Key_F2);
        // The manual choice gives one blank grid line and puts the focus on the button that opens
        // the picker.
        seen << QString::number(gridLines(w).size()) + "|" + mFocusName();
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
            auto *lvw = mChild<QTreeWidget>(d, "lvwMain");
            const auto ticks = [lvw] {
                QString s;
                for (int i = 0; i < lvw->topLevelItemCount(); ++i)
                    s += lvw->topLevelItem(i)->text(0) + (lvw->topLevelItem(i)->checkState(0) ? "x" : "-");
                return s;
            };
            seen << mChild<QLabel>(d, "lblCliente")->text() + "|" + ticks();
            // The row shown as current as the list opens is the one F4
            // ticks, before any click.
            mKey(Qt::Key_F4);
            seen << ticks();
            // Takes the first tick off again, so that the following F3 starts from an unticked
            // list. F3 then ticks every line, and a second F3 clears them all.
            mKey(Qt::Key_F4);
            mKey(Qt::Key_F3);
            seen << ticks();
            mKey(Qt::Key_F3);
            mKey(Qt::Key_F2);  // nothing ticked: 187
            // The message box has taken the focus, so the list needs it back before the arrow keys
            // work. With two lines the second Down has nowhere to go and note 7 stays current; Up
            // then returns to note 3.
            lvw->setFocus();
            mKey(Qt::Key_Down);
            mKey(Qt::Key_Down);
            mKey(Qt::Key_F4);
            mKey(Qt::Key_Up);
            mKey(Qt::Key_F4);
            seen << ticks();
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F11);
        // Six lines: note 3 brings a header, two articles and a comment, note 7 a header and one
        // article.
        seen << QString::number(gridLines(w).size());
        // Again: only what is not in the grid yet (nothing, dated up to 31/03);
        // notes 8 and 9 were read, so OK still answers.
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
            seen << QString::number(mChild<QTreeWidget>(d, "lvwMain")->topLevelItemCount()) + "|"
                        + QString::number(mChild<QWidget>(d, "cmdOK")->isEnabled())
                        + QString::number(mChild<QWidget>(d, "lblSelezionaDDT")->isVisible());
            mKey(Qt::Key_F2);  // nothing to tick: 187
            // The refused OK has left the list open, so this Escape closes the list; the next one,
            // after F11 returns, closes the wizard.
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F11);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"1|cmdAllegaDDT", " Rossi spa|3-7-", "3x7-", "3x7x", "3x7x", "6", "0|11"}));
    QCOMPARE(messageIds(env), QStringList({"187", "187"}));
    // The one header counted is invoice 2 from the test data.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 1);
}

// A stored invoice goes through every kind of change in one save: a note's group and a free row
// removed, another note attached and the number changed. The save must release the dropped note
// and move the kept note's link to the new number.
void TestFrmWizAnaFatturaDiff::modifyDropsAttachesAndRenumbers()
{
    TestEnv env;
    useSession();
    insertData();
    storeInvoice5();
    Caller caller;
    caller.grid.setTag(QString());
    caller.grid.setRowTexts(1, {identityOf(5), "5", "30/04/2025", "Differita", "Vendita", "Rossi spa", "40,00",
                                "8,80", "48,80"});
    caller.grid.setRow(1);
    env.messages().answerNext(vbYes);  // 259
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        // The expected 10 means that the number is locked at first and that automatic attaching is
        // not available for a stored invoice.
        seen << QString::number(mChild<QLineEdit>(w, "txtNumeroFattura")->isReadOnly())
                    + QString::number(mChild<QRadioButton>(w, "optAllegaDDT_1")->isEnabled());
        mKey(Qt::Key_F2);
        seen << gridLines(w);
        seen << mChild<QLabel>(w, "lblTotale")->text();
        // Note 7's group: its header is the fourth line.
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F8);
        mKey(Qt::Key_F9);
        // The free row "Vite" (line 5 now).
        for (int i = 0; i < 4; ++i)
            mKey(Qt::Key_F8);
        // Only "Vite" goes: its header still has "Chiodo" below it and must stay.
        mKey(Qt::Key_F9);
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
            auto *lvw = mChild<QTreeWidget>(d, "lvwMain");
            QStringList offered;
            for (int i = 0; i < lvw->topLevelItemCount(); ++i)
                offered << lvw->topLevelItem(i)->text(0);
            // Note 7 is offered again although the database still links it to invoice 5, because
            // its group has left the grid. Note 3 is still in the grid and so is not offered.
            seen << offered.join(",");
            lvw->setFocus();
            mKey(Qt::Key_Down);
            mKey(Qt::Key_Down);
            mKey(Qt::Key_F4);
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F11);
        seen << gridLines(w).join(" / ");
        mKey(Qt::Key_F3);  // back to the header
        // The number box is read-only until this button opens it; typing before the click would
        // change nothing.
        mClick(w, "cmdModificaNumeroFatt");
        mType(w, "txtNumeroFattura", QStringLiteral("8"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    // The invoice is named twice, by its number and by its identity. The identity is read while
    // the arguments are built, before the wizard can renumber the invoice.
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(2, &caller.grid, &caller.panel, blnPreview, "5", identityOf(5)), -1);
    QCOMPARE(seen.mid(0, 9), QStringList({"10", "H:DDT numero: 3  del 05/03/2025:::",
                                          "SART:Bullone:10,00::10,00", "SART:Dado:10,00::10,00",
                                          "H:DDT numero: 7  del 05/03/2025:::", "SART:Dado:10,00::10,00",
                                          "H:Articolo/i:::", "NART:Vite:5,00::5,00", "NART:Chiodo:5,00::5,00"}));
    QCOMPARE(seen.mid(9), QStringList({"48,80", "7,9",
                                       "H:DDT numero: 3  del 05/03/2025::: / SART:Bullone:10,00::10,00 / "
                                       "SART:Dado:10,00::10,00 / H:Articolo/i::: / NART:Chiodo:5,00::5,00 / "
                                       "H:DDT numero: 9  del 02/04/2025::: / SART:Dado:9,00:10,00:32,40"}));
    QCOMPARE(messageIds(env), QStringList({"259"}));
    // The rows follow the grid, so the free row comes before note 9, which was attached last.
    // Nothing may remain under the old number 5.
    QCOMPARE(storedRows(8), QStringList({"3|Bullone|10,00|10,00", "3|Dado|10,00|10,00", "-1|Chiodo|5,00|5,00",
                                         "9|Dado|9,00|32,40"}));
    QCOMPARE(storedRows(5), QStringList());
    // Note 7 is open again, while notes 3 and 9 both point to the new number. A link still holding
    // 5 would refer to an invoice that no longer exists.
    QCOMPARE(noteLink(7), QStringLiteral("0|0"));
    QCOMPARE(noteLink(3), QStringLiteral("8|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("8|2025"));
    // 10,00 + 10,00 + 5,00 + 32,40 make 57,40; with 22% VAT that is 70,028, rounded to 70,03.
    QCOMPARE(mlstFirstRow("SELECT A_FattTotale FROM tb_fatture_main WHERE I_NumFattura = 8"),
             QStringList({"70,03"}));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 0, 3),
             identityOf(8) + QStringLiteral("|8|30/04/2025|Differita"));
}

// Two situations end without a save: an invoice that has vanished before the window opens, and a
// note that another invoice takes while the wizard is open.
void TestFrmWizAnaFatturaDiff::refusalsWriteNothing()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    bool blnPreview = false;
    // An invoice deleted meanwhile: 181, no window.
    {
        // The watch notes which modal windows open while it is in scope, so the inner block limits
        // it to this one call.
        ModalWatch watch;
        QCOMPARE(frmWizAnaFatturaDiff::RunMe(2, &caller.grid, &caller.panel, blnPreview, "6", "99"), 0);
        QVERIFY(!watch.opened().contains("frmWizAnaFatturaDiff"));
    }
    QCOMPARE(messageIds(env), QStringList({"181"}));
    env.messages().clear();
    // Only free rows: 179. Notes 3 and 7 picked, then 7 taken by invoice 2
    // meanwhile: 184 at the finish, nothing written, the finish step kept.
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        auto *wiz = static_cast<DocumentWizard *>(w);
        fillHeader(w, false);
        mKey(Qt::Key_F2);
        // The row is given a price on purpose, so that the missing note is the one thing that can
        // stop the move.
        addFreeArticle(w, QStringLiteral("Montaggio"), QStringLiteral("1"), QStringLiteral("h"));
        mType(w, "txtPrezzoInt", QStringLiteral("10"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        seen << QString::number(wiz->intCurrentStep()) + "|" + mFocusName();
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *) {
            mKey(Qt::Key_F3);
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F11);
        // The change goes straight to the table, behind the wizard's back. The grid still shows
        // note 7 as attached, so only a fresh look at the database during the save can notice it.
        TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = 2, N_BollaFatturaAnno = ? WHERE I_NumBolla = 7 "
                      "AND N_BollaAnno = ?",
                      {kYear, kYear});
        mKey(Qt::Key_F2);
        seen << QString::number(wiz->intCurrentStep());
        mKey(Qt::Key_F2);
        // The finish button has to be enabled again after the refusal, otherwise the user could
        // not retry after correcting the invoice.
        seen << QString::number(wiz->intCurrentStep()) + "|"
                    + QString::number(wiz->navButton(DocumentWizard::navFinish)->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"1|picFocus", "3", "3|1"}));
    QCOMPARE(messageIds(env), QStringList({"179", "184"}));
    QCOMPARE(env.messages().last().text,
             QStringLiteral("Il DDT n° 7 del 20/03/2025 è stato già allegato in un'altra fattura. Rimuoverlo."));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 1);
    // Note 3 was free and could have been linked; it stays open because the refusal concerns the
    // invoice as a whole.
    QCOMPARE(noteLink(3), QStringLiteral("0|0"));
    QCOMPARE(noteLink(7), QStringLiteral("2|2025"));
}

// The header's checks stop the move to step 1 one by one, in their order
// (the date's only after every code); the row keys act on step 1 only;
// without withholding Next and Back skip step 2; notes without rows: 173.
void TestFrmWizAnaFatturaDiff::headerChecksInOrderAndStepKeys()
{
    // Each field is made wrong, tried and put right before the next, so every stop in the list
    // belongs to one check. The order of the entries is thus the order of the checks.
    TestEnv env;
    useSession();
    insertData();
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CodPagamento, A_CodIva, A_CliTipo) "
                  "VALUES (44, 'verdi srl', 'RD', '22', 'CLI')");
    insertNote(11, "10", "03", kYear, 44);  // no rows
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        const auto next = [&] {
            mKey(Qt::Key_F2);
            seen << stopAt(env, w);
        };
        // F10 and F11 must open nothing on the header step; each contributes a 0. The same test on
        // F10 is repeated on step 1, where it gives 1, and on the finish, where it gives 0 again.
        seen << QString::number(mblnOpensModal([] { mKey(Qt::Key_F10); }))
                    + QString::number(mblnOpensModal([] { mKey(Qt::Key_F11); }));
        mType(w, "txtNumeroFattura", QString());
        next();
        mType(w, "txtNumeroFattura", QStringLiteral("x"));  // digits only: dropped
        next();
        // setText does not pass through the key handling that drops letters, so the text 3x really
        // gets into the box and the check on Next has to catch it with 161.
        mChild<QLineEdit>(w, "txtNumeroFattura")->setText(QStringLiteral("3x"));  // pasted
        next();
        mType(w, "txtNumeroFattura", QStringLiteral("3"));
        mType(w, "txtGiornoFattura", QString());
        next();
        mType(w, "txtGiornoFattura", QStringLiteral("31"));
        // The impossible date 31/02 is set up already here but is not reported until all codes are
        // right. That the next stops name the reason, customer, payment and VAT code is the proof
        // of the order.
        mType(w, "txtMeseFattura", QStringLiteral("02"));
        mType(w, "txtCodCausale", QString());
        next();
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mKey(Qt::Key_F9);
        next();
        mType(w, "txtCodCliente", QStringLiteral("99"));
        mKey(Qt::Key_F9);
        seen << stopAt(env, w);
        mType(w, "txtCodCliente", QStringLiteral("42"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodPagamento", QString());
        next();
        mType(w, "txtCodPagamento", QStringLiteral("RD"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodIva", QString());
        next();
        mType(w, "txtCodIva", QStringLiteral("22"));
        mKey(Qt::Key_F9);
        next();  // 31/02
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        // This move succeeds, so its entry shows step 1 along with the older message 160.
        next();  // manual: an empty grid
        seen << QString::number(mblnOpensModal([] { mKey(Qt::Key_F10); }));
        mKey(Qt::Key_F3);
        mType(w, "txtCodCliente", QStringLiteral("44"));
        mKey(Qt::Key_F9);
        mClick(w, "optAllegaDDT_1");
        next();  // note 11 holds no row
        mKey(Qt::Key_F3);
        mType(w, "txtCodCliente", QStringLiteral("42"));
        mKey(Qt::Key_F9);
        next();  // notes 3 and 7
        // The same six lines as for any other invoice of customer 42 at this date: going back and
        // changing the customer has replaced the empty grid.
        seen << QString::number(gridLines(w).size());
        next();  // no withholding: the finish
        seen << QString::number(mblnOpensModal([] { mKey(Qt::Key_F10); }));
        // Back from the finish goes straight to step 1, the mirror of Next without withholding.
        mKey(Qt::Key_F3);
        seen << QString::number(stepOf(w));
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen.join(" / "), QStringList({"00", "159 txtNumeroFattura 0", "159 txtNumeroFattura 0", "161 txtNumeroFattura 0",
                                "159 txtGiornoFattura 0", "159 txtCodCausale 0", "159 txtCodCliente 0",
                                "156 txtCodCliente 0", "159 txtCodPagamento 0", "159 txtCodIva 0",
                                "160 txtGiornoFattura 0", "160 cmdAllegaDDT 1", "1", "173 cmdAllegaDDT 1", "173 picFocus 1", "6",
                                "173 chkAnteprimaFattura 3", "0", "1"}).join(" / "));
    QCOMPARE(messageIds(env),
             QStringList({"159", "159", "161", "159", "159", "159", "156", "159", "159", "160", "173"}));
    // Index 5 is the sixth message, the one for the empty customer box. Its text names the field
    // for the user, which the id 159 alone does not show.
    QCOMPARE(env.messages().shown().at(5).text, QStringLiteral("Inserire un valore nel campo denominato 'Cliente'."));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 1);
}

// Unpriced rows (180) and a total not above 0 (262) keep step 1; a pasted
// price that is no number: 126. With withholding Next and Back pass step 2,
// which keeps a typed base while the goods total stays.
void TestFrmWizAnaFatturaDiff::rowChecksAndWithholdingSteps()
{
    TestEnv env;
    useSession(true);
    insertData();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        mKey(Qt::Key_F2);
        addFreeArticle(w, QStringLiteral("Montaggio"), QStringLiteral("1"), QStringLiteral("h"));
        // The free row still lacks its price, which stops Next with 180.
        mKey(Qt::Key_F2);
        seen << stopAt(env, w);
        // The notes make 44,31, so a row of -100,00 brings the goods total to -55,69 and the total
        // below zero.
        mType(w, "txtPrezzoInt", QStringLiteral("-100"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        seen << stopAt(env, w);
        mChild<QLineEdit>(w, "txtPrezzoInt")->setText(QStringLiteral("1a"));
        mKey(Qt::Key_F12);
        seen << stopAt(env, w);
        mType(w, "txtPrezzoInt", QStringLiteral("10"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
        // The proposed base is the goods total, 44,31 + 10,00 = 54,31, split over a box for the
        // whole part and one for the decimals.
        seen << QString::number(stepOf(w)) + " " + mText(w, "txtImponibileRitAccInt") + ","
                    + mText(w, "txtImponibileRitAccDec");
        mType(w, "txtImponibileRitAccInt", QStringLiteral("100"));
        mType(w, "txtImponibileRitAccDec", QStringLiteral("00"));
        mKey(Qt::Key_F2);
        seen << QString::number(stepOf(w));
        // Two steps back lead from 3 through 2 to 1. Nothing changes in the rows there, so on the
        // way forward the typed 100 must still be in the box and not the proposed 54.
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F3);
        seen << QString::number(stepOf(w));
        mKey(Qt::Key_F2);
        seen << QString::number(stepOf(w)) + " " + mText(w, "txtImponibileRitAccInt");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"180 picFocus 1", "262 picFocus 1", "126 txtPrezzoInt 1", "2 54,31", "3", "1",
                                "2 100"}));
    QCOMPARE(messageIds(env), QStringList({"180", "262", "126"}));
    // The typed base is what gets stored: 20% of 100,00 gives 20,00 withheld, while the goods
    // total remains 54,31. The flag is stored as -1 for true.
    QCOMPARE(mlstFirstRow("SELECT B_FattRitAcc, A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, A_FattTotMerce "
                          "FROM tb_fatture_main WHERE I_NumFattura = 3"),
             QStringList({"-1", "100,00", "20,00", "20,00", "54,31"}));
}

// At the finish: a number taken proposes the next free one (176, back to
// the number); a date before the working year's invoice of the next lower
// number asks 183 (No: back to the day), another year's invoice never.
// The notes picked by hand: 3, then the picker offers 7 alone.
void TestFrmWizAnaFatturaDiff::numberAndDateAtTheFinish()
{
    TestEnv env;
    useSession();
    insertData();
    // Invoice 40 makes 41 the next number. Last year's invoice 4 of 20/12 is the trap: for number
    // 5 it is the nearest lower number and has a later day and month, so it would cause a question
    // if the year were ignored.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                  "B_FattContabilizzata) VALUES (40, ?, '10', '03', 'DIF', 0), (4, ?, '20', '12', 'DIF', 0)",
                  {kYear, kYear - 1});
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        seen << mText(w, "txtNumeroFattura");
        mType(w, "txtNumeroFattura", QStringLiteral("2"));
        fillHeader(w, false);
        mKey(Qt::Key_F2);
        seen << pickNotes({"3"});
        seen << pickNotes({"7"});
        seen << QString::number(gridLines(w).size());
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        seen << stopAt(env, w);
        // For number 5 the next lower invoice of the year is number 2 of 01/03. The date 28/02
        // lies before it and brings up 183; 02/03 lies after it and passes.
        mType(w, "txtNumeroFattura", QStringLiteral("5"));
        mType(w, "txtGiornoFattura", QStringLiteral("28"));
        mType(w, "txtMeseFattura", QStringLiteral("02"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        // The answer is queued just before the key that asks, because answering comes from inside
        // that key press.
        env.messages().answerNext(vbNo);
        mKey(Qt::Key_F2);
        seen << stopAt(env, w);
        mType(w, "txtGiornoFattura", QStringLiteral("02"));
        mType(w, "txtMeseFattura", QStringLiteral("03"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"41", "3,7", "7", "6", "176 txtNumeroFattura 0", "183 txtGiornoFattura 0"}));
    QCOMPARE(messageIds(env), QStringList({"176", "183"}));
    QCOMPARE(env.messages().shown().first().text,
             QStringLiteral("Esiste già una Fattura con il numero specificato. Si consiglia di inserire nel campo "
                            "'Numero Fattura' il numero 41."));
    QCOMPARE(mlstFirstRow("SELECT A_FattGiorno, A_FattMese FROM tb_fatture_main WHERE I_NumFattura = 5"),
             QStringList({"02", "03"}));
    // Both notes stay attached although the final date, 02/03, is earlier than theirs. The date
    // limits what is offered, not what is already in the grid.
    QCOMPARE(noteLink(3), QStringLiteral("5|2025"));
    QCOMPARE(noteLink(7), QStringLiteral("5|2025"));
}

// A modification that removes every note's group cannot leave step 1 and
// Back/Next does not read the stored rows again (179); at the finish a
// posted invoice asks 350 (No writes nothing), a taken number answers 175
// (no proposal), a note taken meanwhile 184, a header deleted meanwhile 181:
// each writes nothing.
void TestFrmWizAnaFatturaDiff::modificationRefusalsWriteNothing()
{
    TestEnv env;
    useSession();
    insertData();
    storeInvoice5();
    // Marks the invoice as posted, so that each attempt to save it asks 350 first.
    TestEnv::exec("UPDATE tb_fatture_main SET B_FattContabilizzata = -1 WHERE I_NumFattura = 5");
    const QStringList stored = storedRows(5);
    Caller caller;
    selectInList(caller, 5);
    QStringList seen;
    // Compares everything a refused save might have touched: the rows of invoice 5, the links of
    // the three notes, and invoice 2, whose number is tried later and which must not receive rows.
    const auto unchanged = [&] {
        return storedRows(5) == stored && noteLink(3) == "5|2025" && noteLink(7) == "5|2025"
               && noteLink(9) == "0|0" && storedRows(2).isEmpty();
    };
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F9);  // note 3's group
        mKey(Qt::Key_F9);  // note 7's group
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F2);
        // The free rows' header, "Vite" and "Chiodo" remain. Rows read again from the database
        // would bring the count back to eight.
        seen << QString::number(gridLines(w).size());
        mKey(Qt::Key_F2);
        seen << stopAt(env, w);
        // Notes 3 and 7 are offered although they are linked, since their link is to the invoice
        // being modified. Note 9 then satisfies the rule that at least one note is needed.
        seen << pickNotes({"9"});
        mKey(Qt::Key_F2);
        env.messages().answerNext(vbNo);
        mKey(Qt::Key_F2);  // 350
        seen << QString::number(stepOf(w)) + QString::number(unchanged());
        mKey(Qt::Key_F3);
        mKey(Qt::Key_F3);
        mClick(w, "cmdModificaNumeroFatt");
        mType(w, "txtNumeroFattura", QStringLiteral("2"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // 259, 350, 175
        seen << stopAt(env, w) + QString::number(unchanged());
        // Back to its own number, the invoice no longer collides with another one, and 259 is not
        // asked again. Taking note 9 away then leads the save to the next refusal.
        mType(w, "txtNumeroFattura", QStringLiteral("5"));
        TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = 2, N_BollaFatturaAnno = ? WHERE I_NumBolla = 9 "
                      "AND N_BollaAnno = ?",
                      {kYear, kYear});
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // 350, 184
        seen << QString::number(env.messages().last().id) + " " + QString::number(stepOf(w));
        // Note 9 is freed again so that the missing header is the one obstacle left. Only the
        // header is deleted, so the rows of invoice 5 can still be compared at the end.
        TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = 0, N_BollaFatturaAnno = 0 WHERE I_NumBolla = 9");
        TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura = 5");
        mKey(Qt::Key_F2);  // 181
        seen << QString::number(env.messages().last().id);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(2, &caller.grid, &caller.panel, blnPreview, "5", identityOf(5)), 0);
    QCOMPARE(seen, QStringList({"3", "179 picFocus 1", "3,7,9", "31", "175 txtNumeroFattura 01", "184 3", "181"}));
    // The first seven messages are compared in full; the closing 181 has been read through the
    // last entry of seen.
    QCOMPARE(messageIds(env).mid(0, 7), QStringList({"179", "350", "259", "350", "175", "350", "184"}));
    QCOMPARE(env.messages().shown().at(4).text,
             QStringLiteral("Esiste già una Fattura con il numero specificato. Inserire un nuovo numero."));
    QCOMPARE(storedRows(5), stored);
    QCOMPARE(noteLink(3), QStringLiteral("5|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
}

// The customer refreshed from the master file after 199 (No leaves it); a
// stored invoice without a note's row cannot be shown: 170 on the move to
// step 1 and on a VAT code confirmed, which is emptied.
void TestFrmWizAnaFatturaDiff::customerRefreshAndUnreadableRows()
{
    TestEnv env;
    useSession();
    insertData();
    storeInvoice5();
    // The customer's name and the invoice's own address are made to differ from each other's
    // source. The box can then show whether it was filled from the stored invoice or from the
    // master file.
    TestEnv::exec("UPDATE tb_clienti SET A_CliRagioneSociale = 'rossi e figli spa' WHERE I_CodCliente = 42");
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattIndirizzo = 'Via vecchia 9', A_FattCap = '20100', "
                  "A_FattComune = 'Milano', A_FattProvincia = 'Mi', A_FattPIva = '01234567890' "
                  "WHERE I_NumFattura = 5");
    Caller caller;
    selectInList(caller, 5);
    QStringList seen;
    const auto customer = [](QWidget *w) {
        return mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText().section('\n', 0, 0);
    };
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        // The customer is locked, refreshed in the find button's place; no
        // attach choice.
        QString look;
        // Seven digits, in order: refresh button visible, find button hidden, code box locked,
        // then checked and enabled for each of the two attach options. The expected value is
        // 1010000.
        for (const char *name : {"cmdAggiornaCliente", "cmdTrovaCliente"})
            look += QString::number(mChild<QWidget>(w, name)->isVisible());
        look += QString::number(mChild<QLineEdit>(w, "txtCodCliente")->isReadOnly());
        for (const char *name : {"optAllegaDDT_0", "optAllegaDDT_1"})
            look += QString::number(mChild<QRadioButton>(w, name)->isChecked())
                    + QString::number(mChild<QRadioButton>(w, name)->isEnabled());
        seen << look;
        seen << mCustomerBoxAndButton(w, "cmdAggiornaCliente");
        env.messages().answerNext(vbNo);
        mClick(w, "cmdAggiornaCliente");
        seen << customer(w);
        // This time the question is accepted and the new name appears with a capital letter. The
        // total remains 48,80, so refreshing the customer does not touch the amounts.
        mClick(w, "cmdAggiornaCliente");
        seen << customer(w) + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);
        seen << QString::number(gridLines(w).size());
        // The customer deleted since: 156 empties it, the locked code box
        // included, and the header refuses to go on (159).
        mKey(Qt::Key_F3);
        TestEnv::exec("DELETE FROM tb_clienti");
        mClick(w, "cmdAggiornaCliente");
        seen << mText(w, "txtCodCliente") + "|" + customer(w);
        mKey(Qt::Key_F2);
        seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep());
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(2, &caller.grid, &caller.panel, blnPreview, "5", identityOf(5)), 0);
    QCOMPARE(seen, QStringList({"1010000", "Rossi spa/Via vecchia 9/20100  Milano  Mi/P.IVA 01234567890|beside",
                                "Rossi spa", "Rossi e figli spa|48,80", "8", "|", "0"}));
    QCOMPARE(messageIds(env), QStringList({"199", "199", "199", "156", "159"}));

    // Invoice 6: free rows only.
    env.messages().clear();
    // An invoice whose single row has -1 as note number. The wizard itself refuses to save one
    // like it (179), so it has to be written through the store.
    Invoice inv;
    inv.header.number = 6;
    inv.header.day = QStringLiteral("30");
    inv.header.month = QStringLiteral("04");
    inv.header.year = kYear;
    inv.header.kind = QStringLiteral("DIF");
    inv.header.reasonCode = QStringLiteral("V");
    inv.header.customerId = kCustomer;
    inv.header.paymentCode = QStringLiteral("RD");
    inv.header.vatCode = QStringLiteral("22");
    inv.header.total = QStringLiteral("5,00");
    InvoiceRow row;
    row.deliveryNoteNumber = -1;
    row.kind = kRowFreeArticle;
    row.description = QStringLiteral("Vite");
    inv.rows = {row};
    DbConn conn;
    DbError err;
    dbOpen(conn, err);
    QVERIFY(DeferredInvoiceStore::insert(conn, inv).ok());
    mCloseDb(conn);
    selectInList(caller, 6);
    seen.clear();
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        mKey(Qt::Key_F2);
        // The wizard stays on step 0, because the stored rows could not be brought into the grid.
        seen << QString::number(env.messages().last().id) + " " + QString::number(stepOf(w));
        mType(w, "txtCodIva", QStringLiteral("22"));
        mKey(Qt::Key_F9);
        seen << QString::number(env.messages().last().id) + "|" + mText(w, "txtCodIva") + "|"
                    + mText(w, "txtDesIva");
        mKey(Qt::Key_F2);  // the emptied code is resolved again: missing
        seen << stopAt(env, w);
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(2, &caller.grid, &caller.panel, blnPreview, "6", identityOf(6)), 0);
    QCOMPARE(seen, QStringList({"170 0", "170||", "159 txtCodIva 0"}));
}

// F10 appends each new row under a header of its own, an article priced by
// the customer's list; F4 changes a row through its dialog (one leading
// blank; a comment's description only, the totals kept); F9 takes a lone
// free row with its header. A quantity pasted with a leading minus, in
// either dialog, counts without it. The rows stored as the grid shows them.
void TestFrmWizAnaFatturaDiff::rowCommandsThroughTheirDialogs()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    QStringList seen;
    // The description is taken without trimming here, unlike in gridLines, so that the one leading
    // blank is part of the comparison. Columns 7 and 10 are the quantity and the amount.
    const auto cells = [](QWidget *w, int r) {
        const FlexGrid *g = mChild<FlexGrid>(w, "flexMain");
        return g->textMatrix(r, 4) + "|" + g->textMatrix(r, 7) + "|" + g->textMatrix(r, 10);
    };
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        mKey(Qt::Key_F2);
        mWhenDialog(QStringLiteral("frmSelArticolo"), [](QWidget *d) {
            mType(d, "txtCodArticolo", QStringLiteral("B01"));
            mKey(Qt::Key_F9);
            mPaste(d, "txtQuantitaInt", QStringLiteral("-2"));  // counts as 2
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F10);
        mWhenDialog(QStringLiteral("frmSelArticolo"), [](QWidget *d) {
            auto *cmb = mChild<QComboBox>(d, "cmbTipoArticolo");
            for (int i = 0; i < 2; ++i) {
                cmb->setFocus();
                mKey(Qt::Key_Down);
            }
            mTypeInto(d, "txtDescArticolo", QStringLiteral("grazie"));
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F10);
        // The article code B01 has brought its price 9,00 and discount 10,00 with it: two pieces
        // at 8,10 make 16,20. The comment has its own header, though it follows another free
        // group.
        seen << gridLines(w).mid(6).join(" / ");
        for (int i = 0; i < 7; ++i)
            mKey(Qt::Key_F6);
        mWhenDialog(QStringLiteral("frmModificaArticolo"), [](QWidget *d) {
            mPaste(d, "txtQuantitaInt", QStringLiteral("-5"));  // counts as 5
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F4);
        // Five pieces at 8,10 make 40,50. The goods are then 20,01 + 40,50 + 8,10 + 16,20 = 84,81,
        // which with 22% VAT is 103,47.
        seen << cells(w, 3) + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F8);
        mWhenDialog(QStringLiteral("frmModificaArticolo"), [](QWidget *d) {
            auto *txt = mChild<QPlainTextEdit>(d, "txtDescrizione");
            txt->setFocus();
            txt->selectAll();
            mKeys(QStringLiteral("Consegna urgente"));
            mKey(Qt::Key_F2);
        });
        mKey(Qt::Key_F4);
        seen << cells(w, 4) + "|" + mChild<QLabel>(w, "lblTotale")->text();
        for (int i = 0; i < 4; ++i)
            mKey(Qt::Key_F8);
        mKey(Qt::Key_F9);
        seen << gridLines(w).mid(6).join(" / ");
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"H:Articolo/i::: / SART:Dado:9,00:10,00:16,20 / H:Articolo/i::: / COMM:Grazie:::",
                                " Dado|5,00|40,50|103,47", " Consegna urgente|||103,47",
                                "H:Articolo/i::: / COMM:Grazie:::"}));
    QCOMPARE(storedRows(3), QStringList({"3|Bullone|10,00|20,01", "3|Dado|9,00|40,50", "3|Consegna urgente||",
                                         "7|Dado|9,00|8,10", "-1|Grazie||"}));
}

// A row the data file refuses: the database error, the finish step kept,
// nothing written (no header, no link).
void TestFrmWizAnaFatturaDiff::failingRowInsertWritesNothing()
{
    TestEnv env;
    useSession();
    insertData();
    // The rows of note 3 are inserted before the one of note 7, so the failure comes halfway
    // through. ABORT undoes just the failing statement in SQLite; the earlier rows and the header
    // disappear only if the save rolls its transaction back.
    TestEnv::exec("CREATE TRIGGER no_seven BEFORE INSERT ON tb_fatture_descrizione WHEN NEW.I_NumBolla = 7 "
                  "BEGIN SELECT RAISE(ABORT, 'no'); END");
    Caller caller;
    int intStep = -1;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        intStep = stepOf(w);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(intStep, 3);
    QVERIFY(env.messages().contains(100));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 1);
    // Zero rows, and not the three of note 3, is the sign that the whole save was undone.
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_descrizione").number(0, 0), 0);
    QCOMPARE(noteLink(3), QStringLiteral("0|0"));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 1, 1), QString());
}

// Saved, but the new invoice's identity is below 1 (its sequence set so):
// 178 once, the invoice and its notes' links stay written, the wizard
// closes with 0 and no preview, the list's blank row untouched.
void TestFrmWizAnaFatturaDiff::unreadableIdentityClosesTheWizard()
{
    TestEnv env;
    useSession();
    insertData();
    // SQLite gives a new row an identity above both the stored sequence and the largest one in the
    // table. The existing invoice is therefore moved far below zero first; with the sequence at
    // -900 the next identity is then -899.
    TestEnv::exec("UPDATE tb_fatture_main SET I_CodFattura = I_CodFattura - 1000000");
    TestEnv::exec("UPDATE sqlite_sequence SET seq = -900 WHERE name = 'tb_fatture_main'");
    Caller caller;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    // Starts as true, so that the false found afterwards must have been set by RunMe.
    bool blnPreview = true;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QVERIFY(!blnPreview);
    QCOMPARE(messageIds(env), QStringList({"178"}));
    QCOMPARE(mlstFirstRow("SELECT COUNT(*) FROM tb_fatture_main WHERE I_NumFattura = 3 AND A_FattTipo = 'DIF'"),
             QStringList({"1"}));
    QCOMPARE(noteLink(3), QStringLiteral("3|2025"));
    // The tag shows that the list was not filled in: without a usable identity the invoice cannot
    // be entered there.
    QCOMPARE(caller.grid.tag(), QStringLiteral("empty"));
}


// The customer's code emptied and confirmed empties the customer's box and
// leaves its payment term, bank and VAT code; the bank typed by its number
// and confirmed by Tab shows and stores its agency with its codes.
void TestFrmWizAnaFatturaDiff::emptiedCustomerAndTypedBank()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        // An empty code is accepted when confirmed and raises no message here; only Next would
        // insist on a customer. The code is entered again below so that the invoice can be saved.
        mType(w, "txtCodCliente", QString());
        mKey(Qt::Key_F9);
        seen << mChild<QPlainTextEdit>(w, "txtDescCliente")->toPlainText() + "|" + mText(w, "txtCodPagamento") + "|"
                    + mText(w, "txtCodBanca") + "|" + mText(w, "txtCodIva");
        mType(w, "txtCodCliente", QStringLiteral("42"));
        mKey(Qt::Key_F9);
        mType(w, "txtCodBanca", QStringLiteral("4"));
        // Leaving the box with Tab confirms the code just as F9 does, and the focus moves on to
        // the VAT code.
        mTab();
        seen << mText(w, "txtDesBanca") + "|" + mFocusName();
        mKey(Qt::Key_F2);  // rows: the open notes attached
        mKey(Qt::Key_F2);  // finish
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), -1);
    QCOMPARE(seen, QStringList({"|RD|4|22", "Banca uno - Ag. centro|txtCodIva"}));
    QCOMPARE(messageIds(env), QStringList());
    // The bank's description and its two codes are copied into the invoice, next to the bank's
    // number.
    QCOMPARE(mlstFirstRow("SELECT I_CodCliente, I_CodBanca, A_FattBanca, A_FattABI, A_FattCAB FROM tb_fatture_main "
                          "WHERE I_NumFattura = 3"),
             QStringList({"42", "4", "Banca uno - Ag. centro", "01234", "05678"}));
}


// Next from the withholding step with a base or rate missing or zero: the
// message names the field, the wizard stays on the step and the box named
// has the focus.
void TestFrmWizAnaFatturaDiff::refusedWithholdingKeepsTheStepAndFocus_data()
{
    mWithholdingRefusalCases();
}

void TestFrmWizAnaFatturaDiff::refusedWithholdingKeepsTheStepAndFocus()
{
    // The column names must match those added by mWithholdingRefusalCases, because Qt Test finds
    // the data by name.
    QFETCH(QStringList, lstBoxes);
    QFETCH(QString, strExpected);
    TestEnv env;
    useSession(true);
    insertData();
    Caller caller;
    QStringList seen;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        fillHeader(w, true);
        mKey(Qt::Key_F2);  // rows: the open notes attached
        mKey(Qt::Key_F2);  // withholding
        seen << mWithholdingRefused(w, env, lstBoxes);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // The result of RunMe is of no interest, since the wizard is cancelled. What counts is the
    // expected stop, and that exactly one message came up on the way.
    QCOMPARE(seen, QStringList({strExpected, "1"}));
    QCOMPARE(env.messages().count(), 1);
}

void TestFrmWizAnaFatturaDiff::pastedNonCodesInEveryCodeBox()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    QStringList faults, tried;
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [&](QWidget *w) {
        faults << mlstPastedCodeFaults(env, w, tried);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    // The collected faults are joined into the failure text, so one run reports all the boxes that
    // misbehave and not just the first.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    tried.sort();
    // An empty fault list would also result if no box had been tried, so the names of the boxes
    // are compared too. They are sorted first, which makes the order of the widgets irrelevant.
    QCOMPARE(tried, QStringList({"txtCodBanca", "txtCodCausale", "txtCodCliente", "txtCodIva", "txtCodPagamento"}));
}

void TestFrmWizAnaFatturaDiff::unreadableNextNumberIsShown()
{
    TestEnv env;
    useSession();
    Caller caller;
    // The shared check decides when the wizard opens: it receives the opening as a function and
    // gets back the result of RunMe. No test data is inserted beforehand in this test.
    mCheckUnreadableNextNumber(env, QStringLiteral("frmWizAnaFatturaDiff"), "txtNumeroFattura", QStringLiteral("tb_fatture_main"), [&] {
        bool blnPreview = false;
        return frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    });
}

// Provides main with the application object that widgets need. The moc include below is required
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestFrmWizAnaFatturaDiff)
#include "tst_frmwizanafatturadiff.moc"
