// The posting window from the main window's Ctrl+Y: the list of the year's
// unposted documents, the range and the toggle, the run with its questions,
// status and stops, the result window with its texts and icons, and the
// printed outcome.
#include "accounting/data/posting.h"
#include "accounting/frmstampacontabilizzazioneesito.h"
#include "app/mdifrmmain.h"
#include "app/wiring.h"
#include "core/openers.h"
#include "core/session.h"
#include "datafilesnapshot.h"
#include "postingfixture.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

using namespace PostingFixture;

namespace {

// The rows of a list view: the cells joined by "|", a ticked row marked "*".
QStringList rowsOfList(QWidget *w)
{
    // The mark comes from the check state of the first column, so a ticked invoice reads
    // "*4|03/02/2025|Alfa Spa|1.270,00" and an unticked one the same without the asterisk. The
    // cases count ticks by filtering the rows on "*", which works as long as no cell contains one.
    QStringList out;
    auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvw->topLevelItem(i);
        QStringList cells;
        for (int c = 0; c < lvw->columnCount(); ++c)
            cells << item->text(c);
        out << (item->checkState(0) == Qt::Checked ? QStringLiteral("*") : QString()) + cells.join(QLatin1Char('|'));
    }
    return out;
}

// Sets the state directly, without a mouse click. Rows count from 0 and the row must exist,
// because topLevelItem() returns null beyond the end.
void tick(QWidget *w, int intRow)
{
    mChild<QTreeWidget>(w, "lvwMain")->topLevelItem(intRow)->setCheckState(0, Qt::Checked);
}

QString labelText(QWidget *w, const char *name) { return mChild<QLabel>(w, name)->text(); }

// Ctrl+Y in the main window.
void pressCtrlY()
{
    // The key goes to whatever window is active, so the main window is activated and waited for
    // first; after a previous run, focus may still be on its way back from a closed window.
    mdifrmMain::instance()->activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeWindow() == mdifrmMain::instance(), kWaitBoundMs);
    mKey(Qt::Key_Y, Qt::ControlModifier);
}

// The invoices are copies of the fixture's that differ in number alone, so the expected rows can
// be written by changing the first cell.
void addInvoices(const QList<qint64> &numbers)
{
    for (qint64 n : numbers) {
        Document d = invoice15();
        d.number = n;
        addInvoice(d);
    }
}

} // namespace

// The environment and the main window live for the whole class, while the rows are built again for
// each case. Windows are started in two ways: with Ctrl+Y, which goes on to the result window by
// itself, or through mintRunWindow(), which gives the test the return value and the rows handed
// back.
class TestFrmContabilizzazione : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        SessionValues s = currentSession();
        // The list shows the documents of the session's year, so the year is set before any window
        // opens. The fixture's documents are dated 2025.
        s.intFiscalYear = kYear;
        setCurrentSession(s);
        mWireWindowsOnce();
        mdifrmMain::RunMe();
        QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
        // A fixed answer replaces the printer check for all the cases; cleanupTestCase() puts back
        // an empty one.
        mSetPrinterCheck([] { return false; });
    }
    void cleanupTestCase()
    {
        mSetPrinterCheck({});
        // The main window goes before the environment it was started on, the reverse of the
        // set-up.
        delete mdifrmMain::instance();
        m_env.reset();
    }
    void init() { all(); }
    void cleanup()
    {
        // Destroys the windows that were closed with deleteLater(), so that a later mFindWindow()
        // does not meet one from this case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const char *t : {"tb_gruppi", "tb_conti", "tb_causali_contabili_main", "tb_causali_contabili_descrizione",
                              "tb_clienti", "tb_pagamenti", "tb_codici_iva", "tb_fatture_main", "tb_notecredito_main",
                              "tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scheda_contabile",
                              "tb_saldo"})
            TestEnv::exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Dropped here and not at the end of the case that creates it, because cleanup() also runs
        // after a failed check. The other cases never create the trigger, hence IF EXISTS.
        TestEnv::exec("DROP TRIGGER IF EXISTS fail_card");
        m_env->messages().clear();
    }

    void postsAnInvoiceThenACreditNote();
    void rangeAndToggle();
    void questionsBeforeTheRun();
    void outcomesShownAndPrinted();
    void failureKeepsTheWindowAsItWas();
    void statusCountsTheDocuments();
    void noDefaultReason();
    void failedReloadEmptiesTheList();
    void writesTheRowsOfEachKind_data();
    void writesTheRowsOfEachKind();

private:
    std::unique_ptr<TestEnv> m_env;
    RecordingPresenter &messages() { return m_env->messages(); }
};

// Goes through Ctrl+Y three times on the same data: the invoice, the credit note, then the two
// empty lists. The later steps build on the postings of the earlier ones, so their order matters.
void TestFrmContabilizzazione::postsAnInvoiceThenACreditNote()
{
    // A registration of another kind already holds number 7. The invoice must get 8, which shows
    // that the numbering runs across the kinds of movement within the year, while the protocol
    // number is the document's own, 15.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (7, 2025, 1, 'GE')");
    addInvoice(invoice15());
    addCreditNote(creditNote4());
    QStringList listed, result;
    QString title;
    // Both callbacks are registered before the key is pressed, since the result window follows the
    // posting window without the test stepping in between.
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        listed = rowsOfList(w);
        QCOMPARE(labelText(w, "lblDocumenti"), QStringLiteral("Documenti (1):"));
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    mWhenDialog("frmContabilizzazioneEsito", [&](QWidget *w) {
        QVERIFY(w);
        result = rowsOfList(w);
        title = labelText(w, "lblMessaggio");
        QCOMPARE(mFocusNameIn(w), QStringLiteral("cmdChiudi"));
        // The icon of a row is checked by the name kept in this role of the first cell, not by its
        // picture.
        QCOMPARE(mChild<QTreeWidget>(w, "lvwMain")->topLevelItem(0)->data(0, Qt::UserRole + 1).toString(),
                 QStringLiteral("ok"));
        mKey(Qt::Key_Escape);
    });
    pressCtrlY();
    // Waits for the result window's callback to have filled the list; the checks that follow
    // depend on what both callbacks collected.
    QTRY_VERIFY_WITH_TIMEOUT(!result.isEmpty(), kWaitBoundMs);
    QCOMPARE(listed, QStringList{"15|03/02/2025|Alfa Spa|1.270,00"});
    QCOMPARE(messages().ids(), QList<int>{345});
    QCOMPARE(result, QStringList{"15|03/02/2025|Alfa Spa|1.270,00|Contabilizzato"});
    QCOMPARE(title, QStringLiteral("Dettaglio esito contabilizzazione fatture di vendita (1):"));
    QCOMPARE(rowsOf("SELECT I_NumRegistrazione, N_RegNumProtocollo FROM tb_prima_nota_main WHERE N_RegAnno = 2025 "
                    "AND A_RegCausaleContMovimento = 'VE'"),
             QStringLiteral("8|15"));
    // The payment term of the invoice splits it into two due dates.
    QCOMPARE(rowsOf("SELECT COUNT(*) FROM tb_scadenze"), QStringLiteral("2"));

    // The credit note, on the second option.
    result.clear();
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "optTipoDoc_1");
        QCOMPARE(rowsOfList(w), QStringList{"4|10/03/2025|Alfa Spa|122,00"});
        tick(w, 0);
        mClick(w, "cmdOK");
    });
    mWhenDialog("frmContabilizzazioneEsito", [&](QWidget *w) {
        QVERIFY(w);
        result = rowsOfList(w);
        title = labelText(w, "lblMessaggio");
        mClick(w, "cmdChiudi");
    });
    pressCtrlY();
    QTRY_VERIFY_WITH_TIMEOUT(!result.isEmpty(), kWaitBoundMs);
    QCOMPARE(title, QStringLiteral("Dettaglio esito contabilizzazione note di credito clienti (1):"));
    // The invoice raised the balance to 1270 and the credit note takes off 122: 1270 - 122 = 1148,
    // in the same single row.
    QCOMPARE(rowsOf("SELECT M_SaldoTotale FROM tb_saldo"), QStringLiteral("1148"));
    QCOMPARE(rowsOf("SELECT B_NotCrContabilizzata FROM tb_notecredito_main"), QStringLiteral("-1"));

    // Neither is listed again; Esc returns without a result window.
    bool blnChecked = false;
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        // With nothing to post, the range boxes, the selection buttons and OK are disabled for
        // both kinds, and closing is the one command checked as still available.
        for (const char *kind : {"optTipoDoc_0", "optTipoDoc_1"}) {
            mClick(w, kind);
            QVERIFY(rowsOfList(w).isEmpty());
            QCOMPARE(labelText(w, "lblDocumenti"), QStringLiteral("Documenti (0):"));
            for (const char *c : {"txtNumDa", "txtNumA", "cmdSelezionaDoc", "cmdSelezionaTutti", "cmdOK"})
                QVERIFY2(!mChild<QWidget>(w, c)->isEnabled(), c);
            QVERIFY(mChild<QWidget>(w, "cmdChiudi")->isEnabled());
        }
        // Reached if the checks above passed; a failed one returns from the callback early and the
        // wait below then runs out.
        blnChecked = true;
        mKey(Qt::Key_Escape);
    });
    // Forgets the messages of the two runs, so the final check speaks for this opening alone.
    messages().clear();
    pressCtrlY();
    QTRY_VERIFY_WITH_TIMEOUT(blnChecked, kWaitBoundMs);
    // Waits for the posting window to be gone before looking for a result window, which would come
    // after it.
    QTRY_VERIFY_WITH_TIMEOUT(!mFindWindow("frmContabilizzazione"), kWaitBoundMs);
    QVERIFY(!mFindWindow("frmContabilizzazioneEsito"));
    QVERIFY(messages().ids().isEmpty());
}

// The range is tried with each refusal in turn and then with a good one. Messages are cleared
// inside the helper, so every check sees those of the last click alone.
void TestFrmContabilizzazione::rangeAndToggle()
{
    addInvoices({2, 4, 12});
    bool blnDone = false;
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        const auto range = [&](const QString &da, const QString &a) {
            // setText() bypasses the filter on typed characters, which is how "x9" gets into the
            // box further down. Typing it would leave the digit alone, as the "a3b" check shows.
            mChild<QLineEdit>(w, "txtNumDa")->setText(da);  // as pasted
            mChild<QLineEdit>(w, "txtNumA")->setText(a);
            messages().clear();
            mClick(w, "cmdSelezionaDoc");
        };
        // With both boxes empty the first one is reported, once, and takes the focus; the second
        // is not mentioned until the first is filled.
        range(QString(), QString());
        QCOMPARE(messages().ids(), QList<int>{159});
        QCOMPARE(messages().last().text, QStringLiteral("Inserire un valore nel campo denominato 'da'."));
        QCOMPARE(mFocusNameIn(w), QStringLiteral("txtNumDa"));
        range(QStringLiteral("1"), QString());
        QCOMPARE(messages().last().text, QStringLiteral("Inserire un valore nel campo denominato 'a'."));
        QCOMPARE(mFocusNameIn(w), QStringLiteral("txtNumA"));
        range(QStringLiteral("1"), QStringLiteral("x9"));
        QCOMPARE(messages().last().text, QStringLiteral("Il campo denominato 'a' contiene un valore non valido."));
        // 5 to 3 is a reversed range, refused with 344 before any document is looked for.
        range(QStringLiteral("5"), QStringLiteral("3"));
        QCOMPARE(messages().ids(), QList<int>{344});
        QCOMPARE(mFocusNameIn(w), QStringLiteral("txtNumDa"));
        // A well-formed range that contains none of 2, 4 and 12 has its own message, 349.
        range(QStringLiteral("20"), QStringLiteral("30"));
        QCOMPARE(messages().ids(), QList<int>{349});
        QCOMPARE(mFocusNameIn(w), QStringLiteral("txtNumDa"));
        // None of the refused ranges has ticked a row.
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")).size(), 0);
        // 1 to 9 ticks 2 and 4 and keeps 12's tick.
        tick(w, 2);
        range(QStringLiteral("1"), QStringLiteral("9"));
        QVERIFY(messages().ids().isEmpty());
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")).size(), 3);
        // Letters are not typed.
        mType(w, "txtNumA", QStringLiteral("a3b"));
        QCOMPARE(mText(w, "txtNumA"), QStringLiteral("3"));
        // The toggle: all, then none.
        auto *toggle = mChild<QPushButton>(w, "cmdSelezionaTutti");
        // The three rows are already ticked by hand and by range, yet this first click still means
        // "select": the rows stay ticked and the caption turns over. The second click unticks them
        // and turns it back.
        mClick(w, "cmdSelezionaTutti");
        QCOMPARE(toggle->text(), QStringLiteral("Deseleziona &Tutti"));
        QCOMPARE(toggle->toolTip(), QStringLiteral("Deseleziona tutti i documenti"));
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")).size(), 3);
        mClick(w, "cmdSelezionaTutti");
        QCOMPARE(toggle->text(), QStringLiteral("Seleziona &Tutti"));
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")).size(), 0);
        // A change of kind reloads unticked and keeps the range texts.
        tick(w, 0);
        // Going to the other kind and back loads the invoices twice over; the tick set just before
        // is lost, while the "3" typed in the range box stays.
        mClick(w, "optTipoDoc_1");
        mClick(w, "optTipoDoc_0");
        QCOMPARE(rowsOfList(w), (QStringList{"2|03/02/2025|Alfa Spa|1.270,00", "4|03/02/2025|Alfa Spa|1.270,00",
                                             "12|03/02/2025|Alfa Spa|1.270,00"}));
        QCOMPARE(mText(w, "txtNumA"), QStringLiteral("3"));
        blnDone = true;
        mKey(Qt::Key_Escape);
    });
    DbRows out;
    QVariantList args;
    // 0 is the result of closing without a run, and the first argument then carries no rows.
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), 0);
    QVERIFY(blnDone);
    QVERIFY(args.value(0).value<DbRows>().isEmpty());
}

void TestFrmContabilizzazione::questionsBeforeTheRun()
{
    addInvoices({2, 4});
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "cmdOK");  // nothing ticked: 345, then 346
        QCOMPARE(messages().ids(), (QList<int>{345, 346}));
        tick(w, 1);
        // Holds for the next question alone. The 345 that follows is answered no, so it is not
        // followed by another message, and the tick on document 4 is still there for a new
        // attempt.
        messages().answerNext(vbNo);
        mClick(w, "cmdOK");
        QCOMPARE(messages().ids(), (QList<int>{345, 346, 345}));
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")), QStringList{"*4|03/02/2025|Alfa Spa|1.270,00"});
        mClick(w, "cmdChiudi");
    });
    QVariantList args;
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), 0);
    // Neither the OK with nothing ticked nor the refused question has written a registration.
    QCOMPARE(rowsOf("SELECT COUNT(*) FROM tb_prima_nota_main"), QStringLiteral("0"));
}

// One document per outcome; the result list with texts and icons, printed.
void TestFrmContabilizzazione::outcomesShownAndPrinted()
{
    addInvoices({1, 2, 3});
    // There is no customer 99, so invoice 2 fails for its missing customer while 1 and 3 go on: a
    // document that cannot be posted does not stop the run.
    TestEnv::exec("UPDATE tb_fatture_main SET I_CodCliente = 99 WHERE I_NumFattura = 2");
    // Protocol 3 of movement 'VE' is the number invoice 3 would be registered under, so that
    // invoice counts as already posted.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (1, 2025, 3, 'VE')");
    QStringList result, icons, page;
    bool blnListEnabled = false;
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    mWhenDialog("frmContabilizzazioneEsito", [&](QWidget *w) {
        QVERIFY(w);
        result = rowsOfList(w);
        auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
        for (int i = 0; i < lvw->topLevelItemCount(); ++i)
            icons << lvw->topLevelItem(i)->data(0, Qt::UserRole + 1).toString();
        // Nested because the print window opens from the result window; it has to be registered
        // before the click on cmdStampa.
        mWhenDialog("frmStampaContabilizzazioneEsito", [&](QWidget *p) {
            QVERIFY(p);
            QVERIFY(QApplication::activeModalWidget() == p);
            // The texts are copied while the preview is still open. Unload() then closes it, and
            // the result window can go on to its own close button.
            page = static_cast<frmStampaContabilizzazioneEsito *>(p)->kit().page(1).texts();
            blnListEnabled = lvw->isEnabled();
            static_cast<PrintPreviewWindow *>(p)->Unload();
        });
        mClick(w, "cmdStampa");
        mClick(w, "cmdChiudi");
    });
    QVariantList args;
    // The rows returned in args are the input of the result window. Ctrl+Y passes them on by
    // itself; here the test does it, after checking that all three documents are in them, the
    // refused ones included.
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), -1);
    QCOMPARE(args.value(0).value<DbRows>().rowCount(), 3);
    mintRunWindow(QStringLiteral("frmContabilizzazioneEsito"), args);
    QCOMPARE(result, (QStringList{"1|03/02/2025|Alfa Spa|1.270,00|Contabilizzato",
                                  "2|03/02/2025|Alfa Spa|1.270,00|Documento e/o cliente inesistenti",
                                  QString::fromUtf8("3|03/02/2025|Alfa Spa|1.270,00|Documento già contabilizzato")}));
    QCOMPARE(icons, (QStringList{"ok", "error", "error"}));
    QVERIFY(blnListEnabled);
    for (const char *text : {"ESITO CONTABILIZZAZIONE", "Dettaglio esito contabilizzazione fatture di vendita: 3",
                             "Numero", "Data", "Cliente", "Importo Tot.  €", "Esito", "Contabilizzato",
                             "Documento e/o cliente inesistenti", "Documento già contabilizzato"})
        QVERIFY2(page.contains(QString::fromUtf8(text)), text);
    // Posted 1, flagged 3, nothing for 2.
    QCOMPARE(rowsOf("SELECT I_NumFattura FROM tb_fatture_main WHERE B_FattContabilizzata = -1 ORDER BY 1"),
             QStringLiteral("1,3"));
}

// A card row failing on the second of three documents: the error window
// once, nothing written, the window as it was.
void TestFrmContabilizzazione::failureKeepsTheWindowAsItWas()
{
    addInvoices({1, 2, 3});
    // Taken before the run and compared at the end: document 1 is processed before the trigger
    // stops document 2, so equal snapshots mean that its rows were rolled back too.
    const QString before = snapshot();
    // Makes the insert of the card row fail for protocol 2 alone. That is a database error in the
    // middle of the run, unlike the missing customer of the previous case, which is an outcome of
    // its document.
    TestEnv::exec("CREATE TRIGGER fail_card BEFORE INSERT ON tb_scheda_contabile WHEN NEW.N_ScNumProtocollo = 2 "
                  "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    bool blnDone = false;
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
        // The question, then one error window for the whole run; document 3 does not produce a
        // second one.
        QCOMPARE(messages().ids(), (QList<int>{345, 100}));
        QCOMPARE(messages().last().kind, int(MsgKind::DbErrorWindow));
        QVERIFY(w->isEnabled() && w->isVisible());
        QVERIFY(!mChild<QLabel>(w, "lblStatoContab")->isVisible());
        // The three ticks are still set, so the same selection can be run again.
        QCOMPARE(rowsOfList(w).filter(QStringLiteral("*")).size(), 3);
        blnDone = true;
        mKey(Qt::Key_Escape);
    });
    QVariantList args;
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), 0);
    QVERIFY(blnDone);
    QVERIFY(args.value(0).value<DbRows>().isEmpty());
    QCOMPARE(snapshot(), before);
}

void TestFrmContabilizzazione::statusCountsTheDocuments()
{
    addInvoices({1, 2, 3});
    QStringList seen;
    QTimer sampler;
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        auto *lbl = mChild<QLabel>(w, "lblStatoContab");
        // The status is visible just while the run is going on, when the test is waiting inside
        // the click on OK, so it has to be sampled. Repeated readings of the same text are kept
        // once.
        QObject::connect(&sampler, &QTimer::timeout, [&seen, lbl] {
            if (lbl->isVisible() && (seen.isEmpty() || seen.last() != lbl->text()))
                seen << lbl->text();
        });
        // An interval of 0 fires each time the event loop is free, so it sees the texts as long as
        // the run lets events through between documents.
        sampler.start(0);
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    QVariantList args;
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), -1);
    // Stopped once the window's run has returned, because the slot reads a label that belongs to
    // that window.
    sampler.stop();
    // The text for the middle document is enough to show the counter moving with the right total;
    // the full list of samples is printed on failure.
    QVERIFY2(seen.contains(QStringLiteral("Attendere. Elaborazione documento 2 di 3 in corso...")),
             qPrintable(seen.join(QLatin1Char(';'))));
    QCOMPARE(rowsOf("SELECT GROUP_CONCAT(I_NumRegistrazione) FROM tb_prima_nota_main"), QStringLiteral("1,2,3"));
}

void TestFrmContabilizzazione::noDefaultReason()
{
    addInvoices({1});
    // Without a default reason for sales the run cannot choose one. It ends with 347 after the
    // question, writes nothing and leaves the window usable.
    TestEnv::exec("UPDATE tb_causali_contabili_main SET B_CauPredefinita = 0 WHERE A_CodCausale = 'VEN'");
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        tick(w, 0);
        mClick(w, "cmdOK");
        QCOMPARE(messages().ids(), (QList<int>{345, 347}));
        QVERIFY(w->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QVariantList args;
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), 0);
    QCOMPARE(rowsOf("SELECT COUNT(*) FROM tb_prima_nota_main"), QStringLiteral("0"));
}

// A reload that fails after a change of kind never leaves the other kind's
// documents under the new option.
void TestFrmContabilizzazione::failedReloadEmptiesTheList()
{
    addInvoices({1, 2});
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        QCOMPARE(rowsOfList(w).size(), 2);
        // With the table under another name the query for credit notes fails. The name is put back
        // right after the click, ahead of the checks, because a failed check leaves the callback
        // and the later cases need the table.
        TestEnv::exec("ALTER TABLE tb_notecredito_main RENAME TO tb_notecredito_altrove");
        mClick(w, "optTipoDoc_1");
        TestEnv::exec("ALTER TABLE tb_notecredito_altrove RENAME TO tb_notecredito_main");
        QCOMPARE(messages().ids(), QList<int>{100});
        // The two invoices listed before the change of kind must be gone, with the count at 0 and
        // OK disabled; otherwise they could be posted as credit notes.
        QVERIFY(rowsOfList(w).isEmpty());
        QCOMPARE(labelText(w, "lblDocumenti"), QStringLiteral("Documenti (0):"));
        QVERIFY(!mChild<QWidget>(w, "cmdOK")->isEnabled());
        mKey(Qt::Key_Escape);
    });
    QVariantList args;
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), 0);
}

// Every row a run writes, cell by cell (NULL, '' and 0 told apart), for the
// kinds of document of each movement: out-of-scope slots and a NULL slot, a
// payment term without due days, a balance row there or not, a document
// already registered, one without its master data.
void TestFrmContabilizzazione::writesTheRowsOfEachKind_data()
{
    QTest::addColumn<QString>("option");
    // Lines as snapshotDifferences() gives them: a new row is "only after", and a changed one
    // shows up twice, as "only before" with its old cells and "only after" with the new.
    QTest::addColumn<QStringList>("written");
    // The posted flags after the run, invoices before the semicolon and credit notes after it.
    // Both are in each row, to show that a run leaves the other kind alone.
    QTest::addColumn<QString>("flags");
    // Invoice 15 debits the customer 1.270,00 against 1.050,00 of sales, exempt 50,00 included,
    // and 220,00 of VAT. Its dues are two of 635,00; their order key is month times 100 plus day,
    // so 31/03 gives 331. Invoice 16, wholly out of scope, has one due on its own date and takes
    // customer 43 from 500 to 1500. Number 17 is flagged without new rows, and 18 gets neither
    // rows nor flag.
    QTest::newRow("invoices") << QStringLiteral("optTipoDoc_0")
        << QStringList{
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=1 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='01' | A_CodConto='42' | A_DesRegNota='' | A_DesRegDare='1.270,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=15 | N_DesRegPartitaAnno=2025 | A_DesRegPartitaMov='VE'",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=2 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='05' | A_CodConto='0501' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='1.050,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=3 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='12' | A_CodConto='1201' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='220,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=4 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='01' | A_CodConto='43' | A_DesRegNota='' | A_DesRegDare='1.000,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=16 | N_DesRegPartitaAnno=2025 | A_DesRegPartitaMov='VE'",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=5 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='05' | A_CodConto='0501' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='1.000,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=6 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='12' | A_CodConto='1201' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='0,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_main: only after: I_CodRegistrazione=4 | I_NumRegistrazione=12 | A_RegGiorno='03' | A_RegMese='02' | N_RegAnno=2025 | A_CodCausaleCont='VEN' | N_RegNumProtocollo=15 | A_RegNumDocumento='15' | A_RegDocGiorno='03' | A_RegDocMese='02' | A_RegDocAnno='2025' | A_CodPagamento='RB' | A_CodIva='22' | A_RegTotRegistrazione='1.270,00' | A_RegImponibile1='1.000,00' | A_RegImponibile2='50,00' | A_RegImponibile3='' | A_RegImponibileTot='1.000,00' | A_RegAlIva1='22' | A_RegAlIva2='0' | A_RegAlIva3='' | A_RegDescAlIva1='Iva 22%' | A_RegDescAlIva2='Esente' | A_RegDescAlIva3='' | A_RegAlIvaInd1='' | A_RegAlIvaInd2='' | A_RegAlIvaInd3='' | A_RegIva1='220,00' | A_RegIva2='0,00' | A_RegIva3='' | A_RegIvaTot='220,00' | A_RegFuoriCampoIva='50,00' | A_RegCausaleContMovimento='VE'",
            "tb_prima_nota_main: only after: I_CodRegistrazione=5 | I_NumRegistrazione=13 | A_RegGiorno='28' | A_RegMese='12' | N_RegAnno=2025 | A_CodCausaleCont='VEN' | N_RegNumProtocollo=16 | A_RegNumDocumento='16' | A_RegDocGiorno='28' | A_RegDocMese='12' | A_RegDocAnno='2025' | A_CodPagamento='RD' | A_CodIva='22' | A_RegTotRegistrazione='1.000,00' | A_RegImponibile1='1.000,00' | A_RegImponibile2='' | A_RegImponibile3='' | A_RegImponibileTot='0,00' | A_RegAlIva1='0' | A_RegAlIva2='' | A_RegAlIva3='' | A_RegDescAlIva1='Esente' | A_RegDescAlIva2='' | A_RegDescAlIva3='' | A_RegAlIvaInd1='' | A_RegAlIvaInd2='' | A_RegAlIvaInd3='' | A_RegIva1='0,00' | A_RegIva2='' | A_RegIva3='' | A_RegIvaTot='0,00' | A_RegFuoriCampoIva='1.000,00' | A_RegCausaleContMovimento='VE'",
            "tb_saldo: only before: N_SaldoAnno=2025 | I_CodCliente=43 | M_SaldoTotale=500 | B_SaldoUpdate=-1",
            "tb_saldo: only after: N_SaldoAnno=2025 | I_CodCliente=42 | M_SaldoTotale=1270 | B_SaldoUpdate=0",
            "tb_saldo: only after: N_SaldoAnno=2025 | I_CodCliente=43 | M_SaldoTotale=1500 | B_SaldoUpdate=-1",
            "tb_scadenze: only after: I_CodScadenza=1 | I_NumFattura=15 | N_FattAnno=2025 | A_ScaGiorno='31' | A_ScaMese='03' | N_ScaAnno=2025 | I_CodCliente=42 | A_ScaCliente='Alfa Spa' | A_ScaImportoTot='635,00' | B_ScaPagata=0 | N_ScaOrdine=331 | A_CodTipoPagamento='RIBA' | A_CodTipoScadenza='FM' | B_ScaRiBaPresentata=0 | I_CodBanca=0",
            "tb_scadenze: only after: I_CodScadenza=2 | I_NumFattura=15 | N_FattAnno=2025 | A_ScaGiorno='30' | A_ScaMese='04' | N_ScaAnno=2025 | I_CodCliente=42 | A_ScaCliente='Alfa Spa' | A_ScaImportoTot='635,00' | B_ScaPagata=0 | N_ScaOrdine=430 | A_CodTipoPagamento='RIBA' | A_CodTipoScadenza='FM' | B_ScaRiBaPresentata=0 | I_CodBanca=0",
            "tb_scadenze: only after: I_CodScadenza=3 | I_NumFattura=16 | N_FattAnno=2025 | A_ScaGiorno='28' | A_ScaMese='12' | N_ScaAnno=2025 | I_CodCliente=43 | A_ScaCliente='Beta Srl' | A_ScaImportoTot='1.000,00' | B_ScaPagata=0 | N_ScaOrdine=1228 | A_CodTipoPagamento='RD' | A_CodTipoScadenza='DF' | B_ScaRiBaPresentata=0 | I_CodBanca=0",
            "tb_scheda_contabile: only after: I_CodSchedaContabile=1 | I_CodCliente=42 | A_ScGiornoRegistrazione='03' | A_ScMeseRegistrazione='02' | N_ScAnnoRegistrazione=2025 | N_ScNumProtocollo=15 | A_ScDataDocumentoReg='03/02/2025' | N_ScNumDocumento=15 | N_ScAnnoDocumento=2025 | A_ScDataDocumento='03/02/2025' | A_ScDescrizione='Emessa Ft. n° 15 del 03/02/2025' | A_ScDare='1.270,00' | A_ScAvere='0' | A_ScDareAvere='D' | N_ScOrdine=203 | N_ScInsDoc=1 | N_ScPartitaNum=15 | N_ScPartitaAnno=2025 | I_CodDesRegistrazione=1",
            "tb_scheda_contabile: only after: I_CodSchedaContabile=2 | I_CodCliente=43 | A_ScGiornoRegistrazione='28' | A_ScMeseRegistrazione='12' | N_ScAnnoRegistrazione=2025 | N_ScNumProtocollo=16 | A_ScDataDocumentoReg='28/12/2025' | N_ScNumDocumento=16 | N_ScAnnoDocumento=2025 | A_ScDataDocumento='28/12/2025' | A_ScDescrizione='Emessa Ft. n° 16 del 28/12/2025' | A_ScDare='1.000,00' | A_ScAvere='0' | A_ScDareAvere='D' | N_ScOrdine=1228 | N_ScInsDoc=1 | N_ScPartitaNum=16 | N_ScPartitaAnno=2025 | I_CodDesRegistrazione=4"}
        << QStringLiteral("15 -1,16 -1,17 -1,18 0;4 0,5 0,6 0,7 0");
    // The same postings with the sides exchanged: the customer is credited, sales and VAT are
    // debited. Credit notes create no due dates, so tb_scadenze is absent. The balance goes down:
    // customer 42 starts a new row at -122, and customer 43 goes from 500 to 500 - 1000 = -500.
    QTest::newRow("credit notes") << QStringLiteral("optTipoDoc_1")
        << QStringList{
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=1 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='01' | A_CodConto='42' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='122,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=4 | N_DesRegPartitaAnno=2025 | A_DesRegPartitaMov='NC'",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=2 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='05' | A_CodConto='0501' | A_DesRegNota='' | A_DesRegDare='100,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=3 | I_NumRegistrazione=12 | N_RegAnno=2025 | A_CodGruppo='12' | A_CodConto='1201' | A_DesRegNota='' | A_DesRegDare='22,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=4 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='01' | A_CodConto='43' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='1.000,00' | A_DesRegSegno='A' | N_DesRegPartitaNum=5 | N_DesRegPartitaAnno=2025 | A_DesRegPartitaMov='NC'",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=5 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='05' | A_CodConto='0501' | A_DesRegNota='' | A_DesRegDare='1.000,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_descrizione: only after: I_CodDesRegistrazione=6 | I_NumRegistrazione=13 | N_RegAnno=2025 | A_CodGruppo='12' | A_CodConto='1201' | A_DesRegNota='' | A_DesRegDare='0,00' | A_DesRegAvere='0,00' | A_DesRegSegno='D' | N_DesRegPartitaNum=0 | N_DesRegPartitaAnno=0 | A_DesRegPartitaMov=''",
            "tb_prima_nota_main: only after: I_CodRegistrazione=4 | I_NumRegistrazione=12 | A_RegGiorno='10' | A_RegMese='03' | N_RegAnno=2025 | A_CodCausaleCont='NCC' | N_RegNumProtocollo=4 | A_RegNumDocumento='4' | A_RegDocGiorno='10' | A_RegDocMese='03' | A_RegDocAnno='2025' | A_CodPagamento='RB' | A_CodIva='22' | A_RegTotRegistrazione='122,00' | A_RegImponibile1='100,00' | A_RegImponibile2='' | A_RegImponibile3='' | A_RegImponibileTot='100,00' | A_RegAlIva1='22' | A_RegAlIva2='' | A_RegAlIva3='' | A_RegDescAlIva1='Iva 22%' | A_RegDescAlIva2='' | A_RegDescAlIva3='' | A_RegAlIvaInd1='' | A_RegAlIvaInd2='' | A_RegAlIvaInd3='' | A_RegIva1='22,00' | A_RegIva2='' | A_RegIva3='' | A_RegIvaTot='22,00' | A_RegFuoriCampoIva='0,00' | A_RegCausaleContMovimento='NC'",
            "tb_prima_nota_main: only after: I_CodRegistrazione=5 | I_NumRegistrazione=13 | A_RegGiorno='28' | A_RegMese='12' | N_RegAnno=2025 | A_CodCausaleCont='NCC' | N_RegNumProtocollo=5 | A_RegNumDocumento='5' | A_RegDocGiorno='28' | A_RegDocMese='12' | A_RegDocAnno='2025' | A_CodPagamento='RD' | A_CodIva='22' | A_RegTotRegistrazione='1.000,00' | A_RegImponibile1='1.000,00' | A_RegImponibile2='' | A_RegImponibile3='' | A_RegImponibileTot='0,00' | A_RegAlIva1='0' | A_RegAlIva2='' | A_RegAlIva3='' | A_RegDescAlIva1='Esente' | A_RegDescAlIva2='' | A_RegDescAlIva3='' | A_RegAlIvaInd1='' | A_RegAlIvaInd2='' | A_RegAlIvaInd3='' | A_RegIva1='0,00' | A_RegIva2='' | A_RegIva3='' | A_RegIvaTot='0,00' | A_RegFuoriCampoIva='1.000,00' | A_RegCausaleContMovimento='NC'",
            "tb_saldo: only before: N_SaldoAnno=2025 | I_CodCliente=43 | M_SaldoTotale=500 | B_SaldoUpdate=-1",
            "tb_saldo: only after: N_SaldoAnno=2025 | I_CodCliente=42 | M_SaldoTotale=-122 | B_SaldoUpdate=0",
            "tb_saldo: only after: N_SaldoAnno=2025 | I_CodCliente=43 | M_SaldoTotale=-500 | B_SaldoUpdate=-1",
            "tb_scheda_contabile: only after: I_CodSchedaContabile=1 | I_CodCliente=42 | A_ScGiornoRegistrazione='10' | A_ScMeseRegistrazione='03' | N_ScAnnoRegistrazione=2025 | N_ScNumProtocollo=4 | A_ScDataDocumentoReg='10/03/2025' | N_ScNumDocumento=4 | N_ScAnnoDocumento=2025 | A_ScDataDocumento='10/03/2025' | A_ScDescrizione='Emessa Not. Cr. n° 4 del 10/03/2025' | A_ScDare='0' | A_ScAvere='122,00' | A_ScDareAvere='A' | N_ScOrdine=310 | N_ScInsDoc=2 | N_ScPartitaNum=4 | N_ScPartitaAnno=2025 | I_CodDesRegistrazione=1",
            "tb_scheda_contabile: only after: I_CodSchedaContabile=2 | I_CodCliente=43 | A_ScGiornoRegistrazione='28' | A_ScMeseRegistrazione='12' | N_ScAnnoRegistrazione=2025 | N_ScNumProtocollo=5 | A_ScDataDocumentoReg='28/12/2025' | N_ScNumDocumento=5 | N_ScAnnoDocumento=2025 | A_ScDataDocumento='28/12/2025' | A_ScDescrizione='Emessa Not. Cr. n° 5 del 28/12/2025' | A_ScDare='0' | A_ScAvere='1.000,00' | A_ScDareAvere='A' | N_ScOrdine=1228 | N_ScInsDoc=2 | N_ScPartitaNum=5 | N_ScPartitaAnno=2025 | I_CodDesRegistrazione=4"}
        << QStringLiteral("15 0,16 0,17 0,18 0;4 -1,5 -1,6 -1,7 0");
}

void TestFrmContabilizzazione::writesTheRowsOfEachKind()
{
    QFETCH(QString, option);
    QFETCH(QStringList, written);
    QFETCH(QString, flags);
    // Deleting rows does not reset SQLite's AUTOINCREMENT counters. Clearing them makes the
    // generated keys start from 1 again, so the keys in the expected rows do not depend on the
    // cases run before.
    TestEnv::exec("DELETE FROM sqlite_sequence");
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CodConto, A_CliTipo) "
                  "VALUES (43, 'Beta Srl', '0501', 'CLI')");
    // A term with no due dates of its own: the document's whole total falls due once, on its own
    // day, 28/12/2025.
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso) "
                  "VALUES ('RD', 'Rimessa diretta', 'RD', 'DF', 0, '', 0, '')");
    // Customer 43 already has a balance row, which must be updated with its B_SaldoUpdate kept at
    // -1. Customer 42 has none and gets a new row with 0.
    TestEnv::exec("INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate) "
                  "VALUES (2025, 43, 500, -1)");
    // The highest number is 11, so the run starts from 12. (17, 'VE') and (6, 'NC') make invoice
    // 17 and credit note 6 already registered. (5, 'VE') has the number of credit note 5 but
    // another movement, and must not prevent its posting.
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, N_RegNumProtocollo, "
                  "A_RegCausaleContMovimento) VALUES (7, 2025, 17, 'VE'), (9, 2025, 6, 'NC'), (11, 2025, 5, 'VE')");
    Document other = invoice15();
    other.number = 16;
    other.day = QStringLiteral("28");
    other.month = QStringLiteral("12");
    other.customer = 43;
    other.customerName = QStringLiteral("Beta Srl");
    // In lower case on purpose: the term "RD" must still be found, and the rows written carry its
    // code in upper case.
    other.payment = QStringLiteral("rd");
    other.total = QStringLiteral("1.000,00");
    other.taxableTotal = QStringLiteral("1.000,00");
    other.vatTotal = QStringLiteral("0,00");
    // At rate 0 the whole 1.000,00 is out of scope, so the registration has a taxable total of
    // 0,00 although the document itself states 1.000,00.
    other.vatSlots[0] = {QStringLiteral("1.000,00"), QStringLiteral("0"), QStringLiteral("Esente"),
                         QStringLiteral("0,00")};
    // Empties the second slot copied from invoice15(), which holds an exempt 50,00; left in, it
    // would no longer agree with the totals set above.
    other.vatSlots[1] = {};
    for (const qint64 n : {15, 16, 17, 18}) {
        Document d = n == 16 ? other : invoice15();
        d.number = n;
        addInvoice(d);
        Document c = n == 16 ? other : creditNote4();
        // Credit notes are numbered 11 below the invoices: 15, 16, 17 and 18 give 4, 5, 6 and 7.
        // The document 16 - 11 = 5 reuses the same out-of-scope data as the invoice.
        c.number = n - 11;
        addCreditNote(c);
    }
    // 18 and 7 lack their VAT code; the third slot of 15 and 4 is NULL.
    TestEnv::exec("UPDATE tb_fatture_main SET A_CodIva = '99' WHERE I_NumFattura = 18");
    TestEnv::exec("UPDATE tb_notecredito_main SET A_CodIva = '99' WHERE I_NumNotaCredito = 7");
    // NULL slots must come out as '' in the registration, like empty ones.
    TestEnv::exec("UPDATE tb_fatture_main SET A_FattImponibile3 = NULL, A_FattIva3 = NULL WHERE I_NumFattura = 15");
    TestEnv::exec("UPDATE tb_notecredito_main SET A_NotCrImponibile3 = NULL WHERE I_NumNotaCredito = 4");
    const QStringList tables{"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scheda_contabile",
                             "tb_saldo"};
    // Taken after the last change to the data, so that the differences hold nothing but what the
    // run writes.
    const DataFileSnapshot before = takeDataFileSnapshot(tables);
    mWhenDialog("frmContabilizzazione", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, qPrintable(option));
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    QVariantList args;
    // The run counts as done although one document was already registered and another lacks its
    // VAT code.
    QCOMPARE(mintRunWindow(QStringLiteral("frmContabilizzazione"), args), -1);
    const QStringList actual = snapshotDifferences(before, takeDataFileSnapshot(tables));
    // A failed QCOMPARE on lists reports the first difference alone, so the complete set of rows
    // is printed first.
    if (actual != written)
        qWarning().noquote() << actual.join(QStringLiteral("\n"));
    QCOMPARE(actual, written);
    // The rows are sorted as text, which keeps numeric order here because the numbers of each
    // table have the same count of digits: two for the invoices, one for the credit notes.
    QCOMPARE(rowsOf("SELECT I_NumFattura || ' ' || B_FattContabilizzata FROM tb_fatture_main ORDER BY 1") + u';'
                 + rowsOf("SELECT I_NumNotaCredito || ' ' || B_NotCrContabilizzata FROM tb_notecredito_main "
                          "ORDER BY 1"),
             flags);
}

// As the class is declared in a .cpp, the moc output has to be included here for its slots and
// meta-object to be defined.
QTEST_MAIN(TestFrmContabilizzazione)
#include "tst_frmcontabilizzazione.moc"
