// The deferred invoice wizard driven by keys, with a list grid and a count
// panel of the test's own, over customer 42 and its delivery notes: a new
// invoice that attaches the open notes by itself, adds a free row and is
// saved with its links; the notes picked by hand; a stored invoice
// modified (a note dropped, one attached, renumbered); the checks and the
// refusals that write nothing.
#include "windowdriver.h"
#include "salesfixtures.h"

#include "core/session.h"
#include "deferredinvoicefixture.h"
#include "sales/invoices/data/deferredinvoicestore.h"
#include "sales/invoices/frmwizanafatturadiff.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QTreeWidget>

using namespace deferredfixture;

namespace {

void useSession(bool blnWithholding = false)
{
    SessionValues s = mSalesSession(kYear);
    s.blnWithholding = blnWithholding;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
}

void insertData()
{
    insertMasters();
    insertNotes();
    // Invoice 2 (it holds note 4) of 01/03: the next number is 3.
    TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                  "B_FattContabilizzata) VALUES (2, ?, '01', '03', 'DIF', 0)",
                  {kYear});
}

struct Caller
{
    FlexGrid grid;
    QLabel panel;
    Caller()
    {
        grid.setCols(9);
        grid.setRows(2);
        grid.setTag(QStringLiteral("empty"));
    }
};

// The header of a new invoice of 31/03 for customer 42.
void fillHeader(QWidget *w, bool blnAutomatic)
{
    mType(w, "txtGiornoFattura", QStringLiteral("31"));
    mType(w, "txtMeseFattura", QStringLiteral("03"));
    mType(w, "txtCodCausale", QStringLiteral("V"));
    mKey(Qt::Key_F9);
    mType(w, "txtCodCliente", QStringLiteral("42"));
    mKey(Qt::Key_F9);
    if (blnAutomatic)
        mClick(w, "optAllegaDDT_1");
}

// The grid's lines as "kind-or-header:description:price:discount:amount".
QStringList gridLines(QWidget *w)
{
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
    mWhenDialog(QStringLiteral("frmSelArticolo"), [=](QWidget *d) {
        mChild<QComboBox>(d, "cmbTipoArticolo")->setFocus();
        mKey(Qt::Key_Down);
        mTypeInto(d, "txtDescArticolo", strDesc);
        mType(d, "txtQuantitaInt", strQty);
        mType(d, "txtUnitaMisura", strUnit);
        mKey(Qt::Key_F2);
    });
    Q_UNUSED(w);
    mKey(Qt::Key_F10);
}

QStringList storedRows(int intNumber)
{
    const DbRows r = TestEnv::query("SELECT I_NumBolla, A_DescBollaArticolo, A_DescBollaPrezzo, A_DescBollaImpTot "
                                    "FROM tb_fatture_descrizione WHERE I_NumFattura = ? ORDER BY I_CodDescFattura",
                                    {intNumber});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + "|" + r.text(1, i) + "|" + r.text(2, i) + "|" + r.text(3, i);
    return out;
}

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
    QVERIFY(DeferredInvoiceStore::insert(conn, inv).ok());
}

QString identityOf(int intNumber)
{
    return TestEnv::query("SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ?", {intNumber}).text(0, 0);
}

} // namespace

class TestFrmWizAnaFatturaDiff : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newInvoiceAttachesTheOpenNotesByItself();
    void notesPickedByHand();
    void modifyDropsAttachesAndRenumbers();
    void refusalsWriteNothing();
};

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
        mKey(Qt::Key_F2);  // rows: notes 3 and 7 of the customer, dated up to 31/03
        seen << gridLines(w);
        addFreeArticle(w, QStringLiteral("Montaggio"), QStringLiteral("2"), QStringLiteral("h"));
        seen << gridLines(w).mid(6).join(" / ")
             << QString::number(mChild<QLineEdit>(w, "txtPrezzoInt")->isEnabled());
        mType(w, "txtPrezzoInt", QStringLiteral("50"));
        mKey(Qt::Key_F12);
        seen << mChild<QLabel>(w, "lblTotMerce")->text() + "|" + mChild<QLabel>(w, "lblTotale")->text();
        mKey(Qt::Key_F2);  // no withholding: the finish
        seen << QString::number(static_cast<DocumentWizard *>(w)->intCurrentStep());
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
    const int intResult = frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview);
    QCOMPARE(seen, QStringList({"3", "RD|4|22", "H:DDT numero: 3  del 05/03/2025:::",
                                "SART:Bullone:10,00:33,33:20,01", "SART:Dado:9,00:10,00:16,20",
                                "COMM:Consegna al piano:::", "H:DDT numero: 7  del 20/03/2025:::",
                                "SART:Dado:9,00:10,00:8,10", "H:Articolo/i::: / NART:Montaggio:::", "1",
                                "144,31|176,06", "3"}));
    QCOMPARE(messageIds(env), QStringList());
    QCOMPARE(intResult, -1);
    QVERIFY(blnPreview);
    QCOMPARE(mlstFirstRow("SELECT A_FattTipo, A_FattGiorno, A_FattMese, B_FattAllegaDDTAutom, A_FattIndirizzoDest, "
                          "A_FattSpeseTrasporto, A_FattIndirizzoInvio, A_FattTotMerce, A_FattTotale, I_NumPreventivo "
                          "FROM tb_fatture_main WHERE I_NumFattura = 3"),
             QStringList({"DIF", "31", "03", "-1", "", "", "Via invio 3", "144,31", "176,06", "0"}));
    QCOMPARE(storedRows(3), QStringList({"3|Bullone|10,00|20,01", "3|Dado|9,00|16,20", "3|Consegna al piano||",
                                         "7|Dado|9,00|8,10", "-1|Montaggio|50,00|100,00"}));
    QCOMPARE(noteLink(3), QStringLiteral("3|2025"));
    QCOMPARE(noteLink(7), QStringLiteral("3|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("0|0"));
    QCOMPARE(noteLink(3, kYear - 1), QStringLiteral("0|0"));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 1),
             QStringLiteral("3|31/03/2025|Differita|Vendita|Rossi spa|144,31|31,75|176,06"));
    QCOMPARE(caller.panel.text(), QStringLiteral("Totale fatture: 1"));
}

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
            mKey(Qt::Key_F3);
            seen << ticks();
            mKey(Qt::Key_F3);
            mKey(Qt::Key_F2);  // nothing ticked: 187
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
        seen << QString::number(gridLines(w).size());
        // Again: only what is not in the grid yet (nothing, dated up to 31/03).
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
            seen << QString::number(mChild<QTreeWidget>(d, "lvwMain")->topLevelItemCount()) + "|"
                        + QString::number(mChild<QWidget>(d, "cmdOK")->isEnabled());
            mKey(Qt::Key_Escape);
        });
        mKey(Qt::Key_F11);
        mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    QCOMPARE(frmWizAnaFatturaDiff::RunMe(1, &caller.grid, &caller.panel, blnPreview), 0);
    QCOMPARE(seen, QStringList({"1|cmdAllegaDDT", " Rossi spa|3-7-", "3x7x", "3x7x", "6", "0|0"}));
    QCOMPARE(messageIds(env), QStringList({"187"}));
    QCOMPARE(TestEnv::query("SELECT COUNT(*) FROM tb_fatture_main").number(0, 0), 1);
}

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
        mKey(Qt::Key_F9);
        mWhenDialog(QStringLiteral("frmListSearchBolleCliente"), [&](QWidget *d) {
            auto *lvw = mChild<QTreeWidget>(d, "lvwMain");
            QStringList offered;
            for (int i = 0; i < lvw->topLevelItemCount(); ++i)
                offered << lvw->topLevelItem(i)->text(0);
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
        mClick(w, "cmdModificaNumeroFatt");
        mType(w, "txtNumeroFattura", QStringLiteral("8"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);
    });
    bool blnPreview = false;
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
    QCOMPARE(storedRows(8), QStringList({"3|Bullone|10,00|10,00", "3|Dado|10,00|10,00", "-1|Chiodo|5,00|5,00",
                                         "9|Dado|9,00|32,40"}));
    QCOMPARE(storedRows(5), QStringList());
    QCOMPARE(noteLink(7), QStringLiteral("0|0"));
    QCOMPARE(noteLink(3), QStringLiteral("8|2025"));
    QCOMPARE(noteLink(9), QStringLiteral("8|2025"));
    QCOMPARE(mlstFirstRow("SELECT A_FattTotale FROM tb_fatture_main WHERE I_NumFattura = 8"),
             QStringList({"70,03"}));
    QCOMPARE(mGridTexts(&caller.grid).value(0).section('|', 0, 3),
             identityOf(8) + QStringLiteral("|8|30/04/2025|Differita"));
}

void TestFrmWizAnaFatturaDiff::refusalsWriteNothing()
{
    TestEnv env;
    useSession();
    insertData();
    Caller caller;
    bool blnPreview = false;
    // An invoice deleted meanwhile: 181, no window.
    {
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
        TestEnv::exec("UPDATE tb_bolle_main SET N_BollaNumFattura = 2, N_BollaFatturaAnno = ? WHERE I_NumBolla = 7 "
                      "AND N_BollaAnno = ?",
                      {kYear, kYear});
        mKey(Qt::Key_F2);
        seen << QString::number(wiz->intCurrentStep());
        mKey(Qt::Key_F2);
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
    QCOMPARE(noteLink(3), QStringLiteral("0|0"));
    QCOMPARE(noteLink(7), QStringLiteral("2|2025"));
}

QTEST_MAIN(TestFrmWizAnaFatturaDiff)
#include "tst_frmwizanafatturadiff.moc"
