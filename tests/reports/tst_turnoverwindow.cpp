// The turnover list from the customer and supplier lists: "Per Fatturato",
// the parties ticked in frmSelCliFor, then one card per party with the
// working year's sums; the caller's grid while it runs, chosen parties
// gone, a large choice, the preview frame once on this member and the PDF.
#include "app/wiring.h"
#include "core/globals.h"
#include "core/session.h"
#include "masters/frmlistclienti.h"
#include "masters/frmlistfornitori.h"
#include "pagemodel.h"
#include "reportfixture.h"
#include "reports/turnoverwindow.h"
#include "ui/filedialogs.h"
#include "ui/preview/printpreviewview.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>

using namespace reportfixture;

namespace {

// The texts of each card of a page (those between two rules), joined by "|".
QStringList cardsOn(const PrintPage &page, double dblLeft)
{
    // Cards lie between neighbouring rules, so four rules give three cards. Without rules the loop
    // does not run and the page has no cards, which is how an empty list shows.
    const QList<double> rules = mlstRuleYs(page, dblLeft);
    QStringList out;
    for (int r = 0; r + 1 < rules.size(); ++r) {
        QStringList texts;
        // A text belongs to a card when it lies wholly between its two rules, with an allowance of
        // 1 at either edge. Texts keep the order they have on the page, so the joined string also
        // checks that order.
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Text && it.rect.top() >= rules.at(r) - 1 && it.rect.bottom() <= rules.at(r + 1) + 1)
                texts << it.text;
        out << texts.join(u'|');
    }
    return out;
}

QStringList allCards(frmStampaListCliForFatturato *w)
{
    QStringList out;
    // Pages are numbered from 1. Their cards are strung together, so a test can compare the list
    // without caring where the pages break.
    for (int p = 1; p <= w->kit().pageCount(); ++p)
        out << cardsOn(w->kit().page(p), w->kit().marginLeft());
    return out;
}

QString card(const QString &caption, const QString &name, const QStringList &sums)
{
    // The example parties expected here share one address, so it is fixed in the text. sums must
    // hold three values, taxable amount, tax and total; fewer would stop on at(). fromUtf8 is
    // needed for the euro sign.
    return QString::fromUtf8("%1|%2|Indirizzo:|Via Roma 1  -  20100  Milano  MI|Imponibile  €:|%3|Iva  €:|%4|"
                             "Totale  €:|%5")
        .arg(caption, name, sums.at(0), sums.at(1), sums.at(2));
}

// Records every change of the grid's enabled state.
class EnabledLog : public QObject
{
public:
    // The log only watches the widget and does not own it; the widget has to stay alive while
    // states are recorded.
    explicit EnabledLog(QWidget *w) : m_w(w) { w->installEventFilter(this); }
    QList<bool> states;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // EnabledChange arrives after the state has changed, so isEnabled() already gives the new
        // value. A run that disables and enables again leaves false, true.
        if (o == m_w && e->type() == QEvent::EnabledChange)
            states << m_w->isEnabled();
        // Returning false passes the event on, so the watched widget behaves as if nobody were
        // listening.
        return false;
    }

private:
    QWidget *m_w;
};

QToolButton *button(QWidget *w, const char *name) { return w->findChild<QToolButton *>(QLatin1String(name)); }

QString pageLabel(QWidget *w) { return mChild<QLabel>(w, "lblPagina")->text(); }

QList<bool> buttonStates(QWidget *w)
{
    // The order is first, previous, next, last page. On the first of several pages this reads
    // false, false, true, true.
    return {button(w, "cmdPrima")->isEnabled(), button(w, "cmdPrecedente")->isEnabled(),
            button(w, "cmdSuccessiva")->isEnabled(), button(w, "cmdUltima")->isEnabled()};
}

frmStampaListCliForFatturato *runTurnover(int kind, const QVariant &codes, bool blnPrint = false,
                                          QWidget *grid = nullptr)
{
    // kind 1 gives customers and 16 suppliers. codes is a list of code texts, or an empty QVariant
    // for all parties of the kind. With blnPrint the list goes to the printer instead of a
    // preview, and grid is the widget to disable meanwhile.
    return mRunPreview<frmStampaListCliForFatturato>(kind, codes, blnPrint, grid);
}

// "Per Fatturato" of a party list with every party ticked: the preview.
frmStampaListCliForFatturato *printFromList(ListWindow *list)
{
    // The answer for the party dialog is registered before the button is triggered, since the
    // trigger is what opens it. The result is null if no preview appears in time.
    mWhenDialog("frmSelCliFor", [](QWidget *d) {
        mClick(d, "cmdSelezionaTutti");
        mClick(d, "cmdOK");
    });
    list->toolButton(QStringLiteral("anteprima_lista_fatturato"))->trigger();
    mblnWaitFor([] { return mOpenPreview<frmStampaListCliForFatturato>() != nullptr; });
    return mOpenPreview<frmStampaListCliForFatturato>();
}

}  // namespace

// One environment and one set of example parties serve all tests. The lists are compared card by
// card, so a test that adds parties has to delete them again before it ends.
class TestTurnoverWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void fromTheCustomerList();
    void fromTheSupplierList();
    void callersGridWhileItRuns();
    void chosenPartiesGone();
    void fifteenHundredCustomers();
    void previewFrameOnThisMember();
    void noPrinterAndPdf();

private:
    std::unique_ptr<TestEnv> m_env;
    // Codes of the example parties, filled once in initTestCase; tests use them to choose a party
    // without knowing its number.
    TurnoverCodes m_codes{};
};

void TestTurnoverWindow::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    SessionValues s = currentSession();
    // The working year decides which sums the cards carry, and it is printed in the page header as
    // "Anno: 2024".
    s.intFiscalYear = 2024;
    setCurrentSession(s);
    mWireWindowsOnce();
    mSetPrinterCheck([] { return false; });
    m_codes = turnoverExample();
}

void TestTurnoverWindow::cleanupTestCase()
{
    mSetPrinterCheck({});
    m_env.reset();
}

void TestTurnoverWindow::cleanup()
{
    mClosePreviews();
    mCloseLists();
    // An empty answer replaces whatever file name a test prepared, so it cannot reach the next
    // test.
    mSetFileDialogAnswer({});
    m_env->messages().clear();
}

void TestTurnoverWindow::fromTheCustomerList()
{
    ListWindow *list = mOpenList(&frmListClienti::RunMe, "frmListClienti");
    QVERIFY(list);
    auto *grid = mChild<FlexGrid>(list, "flexMain");
    // The log has to be attached before the list is printed, otherwise the moment the grid is
    // disabled would be missed.
    EnabledLog log(grid);
    frmStampaListCliForFatturato *w = printFromList(list);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Clienti per Fatturato]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Clienti per Fatturato"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Lista Clienti per Fatturato"));
    const PrintPage &page = w->kit().page(1);
    QCOMPARE(page.texts().mid(0, 2), QStringList({"LISTA CLIENTI PER FATTURATO", "Anno: 2024  -  Pagina 1"}));
    QVERIFY(!page.findText(QStringLiteral("Data:")));
    // Customers and the "CLIFOR" party, by name; no totals after the cards.
    QCOMPARE(allCards(w), QStringList({card("Cliente:", "Alfa", {"1.500,00", "330,00", "1.830,00"}),
                                       card("Cliente:", "Beta", {"10,00", "2,20", "12,20"}),
                                       card("Cliente:", "Zeta", {"0,00", "0,00", "0,00"})}));
    // The list's grid was disabled while the list was built, then given back.
    QCOMPARE(log.states, QList<bool>({false, true}));
    QVERIFY(grid->isEnabled());
}

void TestTurnoverWindow::fromTheSupplierList()
{
    ListWindow *list = mOpenList(&frmListFornitori::RunMe, "frmListFornitori");
    QVERIFY(list);
    frmStampaListCliForFatturato *w = printFromList(list);
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Fornitori per Fatturato]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Fornitori per Fatturato"));
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Lista Fornitori per Fatturato"));
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("LISTA FORNITORI PER FATTURATO")));
    // Beta is both customer and supplier and appears in both lists, here with sums of its own:
    // 1.100,00 as against 10,00 on the customers' side. A party without documents still gets its
    // card, with zeros.
    QCOMPARE(allCards(w), QStringList({card("Fornitore:", "Beta", {"1.100,00", "242,00", "1.142,00"}),
                                       card("Fornitore:", "Gamma", {"0,00", "0,00", "0,00"})}));
}

// A grid that was enabled must go off and come back on; one that was disabled already must stay as
// it is, without even a change event.
void TestTurnoverWindow::callersGridWhileItRuns()
{
    QWidget enabled;
    QWidget disabled;
    disabled.setEnabled(false);
    EnabledLog onLog(&enabled);
    EnabledLog offLog(&disabled);
    QVERIFY(runTurnover(1, QStringList{QString::number(m_codes.alfa)}, false, &enabled));
    QVERIFY(runTurnover(1, QStringList{QString::number(m_codes.alfa)}, false, &disabled));
    QCOMPARE(onLog.states, QList<bool>({false, true}));
    QVERIFY(offLog.states.isEmpty());
    // A failed data step: 100, no window, the grid as it was.
    mClosePreviews();
    // Emptied so that the failed run is judged alone and not together with the successful one.
    onLog.states.clear();
    {
        // The folder is unusable only within this block; the checks after it and the later tests
        // run with the data file in place again.
        UnopenableDataFolder bad;
        frmStampaListCliForFatturato *w = runTurnover(16, QVariant(), false, &enabled);
        QVERIFY(!w || !w->isVisible());
    }
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    // The grid comes back after a failure too; otherwise the caller's list would stay locked after
    // an error message.
    QCOMPARE(onLog.states, QList<bool>({false, true}));
}

void TestTurnoverWindow::chosenPartiesGone()
{
    const qint64 gone = addParty("Sparito", "CLI");
    // A second customer named Alfa, chosen ahead of the first in the call below. The card with
    // 1.830,00 must still come first, so the order does not follow the choice.
    const qint64 twin = addParty("Alfa", "CLI");
    frmStampaListCliForFatturato *w =
        runTurnover(1, QStringList{QString::number(twin), QString::number(gone), QString::number(m_codes.alfa)});
    QVERIFY(w);
    // Equal names by code.
    QCOMPARE(allCards(w).size(), 3);
    QVERIFY(allCards(w).at(0).contains(QStringLiteral("1.830,00")));
    QVERIFY(allCards(w).at(1).contains(QStringLiteral("|Alfa|")) && allCards(w).at(1).contains(QStringLiteral("0,00")));
    TestEnv::exec("DELETE FROM tb_clienti WHERE I_CodCliente IN (?, ?)", {gone, twin});
    // The chosen code no longer exists. The same window is reused and its earlier three cards must
    // be gone.
    QCOMPARE(runTurnover(1, QStringList{QString::number(gone)}), w);
    // None left: the header alone, no rule.
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(allCards(w).isEmpty());
    QVERIFY(mlstRuleYs(w->kit().page(1), w->kit().marginLeft()).isEmpty());
    QVERIFY(mPageItem(w->kit().page(1), QStringLiteral("LISTA CLIENTI PER FATTURATO")));
}

void TestTurnoverWindow::fifteenHundredCustomers()
{
    // The names are padded with zeros, Z00001 to Z01500, so that order by name is also order by
    // number and the last card can be predicted.
    TestEnv::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
                  "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) SELECT printf('Z%05d', i), 'CLI' FROM n");
    const DbRows codes = TestEnv::query("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale LIKE 'Z0%'");
    QStringList chosen;
    for (int r = 0; r < codes.rowCount(); ++r)
        chosen << codes.text(0, r);
    frmStampaListCliForFatturato *w = runTurnover(1, chosen);
    QVERIFY(w);
    // An empty message list shows that a choice of 1500 codes went through without a database
    // error.
    QVERIFY(m_env->messages().ids().isEmpty());
    const QStringList cards = allCards(w);
    QCOMPARE(cards.size(), 1500);
    QVERIFY(cards.last().startsWith(QStringLiteral("Cliente:|Z01500|Indirizzo:|")));
    // Without a place the address has no separator.
    QVERIFY(!cards.last().contains(QStringLiteral("  -  ")));
    // Removed again because the tests share one database and the next one counts pages of all
    // customers.
    TestEnv::exec("DELETE FROM tb_clienti WHERE A_CliRagioneSociale LIKE 'Z0%'");
}

void TestTurnoverWindow::previewFrameOnThisMember()
{
    // One page: 1/1 and the page buttons off.
    QPointer<frmStampaListCliForFatturato> w = runTurnover(1, QStringList{QString::number(m_codes.alfa)});
    QVERIFY(w);
    QCOMPARE(pageLabel(w), QStringLiteral("1/1"));
    QCOMPARE(buttonStates(w), QList<bool>({false, false, false, false}));
    // No printer: the preview opened, "Stampa" shows 209.
    QVERIFY(m_env->messages().ids().isEmpty());
    QTest::mouseClick(button(w, "cmdStampa"), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    m_env->messages().clear();

    // Three pages: 1/3, then the last.
    TestEnv::exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
                  "INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) SELECT printf('P%03d', i), 'CLI' FROM n");
    // The window is minimised before the second run, which must reuse it, bring it back maximised
    // and start again at page 1.
    w->showMinimized();
    // An empty QVariant takes in all customers, so the forty just added are enough for at least
    // three pages.
    QCOMPARE(runTurnover(1, QVariant()), w.data());
    QVERIFY(!w->isMinimized());
    QVERIFY(w->isMaximized());
    const int n = w->kit().pageCount();
    QVERIFY(n >= 3);
    QCOMPARE(pageLabel(w), QStringLiteral("1/%1").arg(n));
    QCOMPARE(buttonStates(w), QList<bool>({false, false, true, true}));
    QTest::mouseClick(button(w, "cmdUltima"), Qt::LeftButton);
    // Both places in "%1/%1" are filled with n, so the label must show the last page.
    QCOMPARE(pageLabel(w), QStringLiteral("%1/%1").arg(n));
    QCOMPARE(buttonStates(w), QList<bool>({true, true, false, false}));
    // "Pagina successiva" in "Due Pagine" goes back to whole pages first.
    QTest::mouseClick(button(w, "cmdPrima"), Qt::LeftButton);
    // Starts from page 1 with two pages shown. One click on next must both change the zoom to the
    // whole page and move to page 2.
    w->tlbZoom_ButtonMenuClick(QStringLiteral("due_pagine"));
    QTest::mouseClick(button(w, "cmdSuccessiva"), Qt::LeftButton);
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomWholePage);
    QCOMPARE(pageLabel(w), QStringLiteral("2/%1").arg(n));

    // A blank PDF name does nothing; a file that cannot be written gives 257.
    QTemporaryDir dir;
    mSavePdfAs(w, QStringLiteral("   "));
    QVERIFY(m_env->messages().ids().isEmpty());
    // The folder "manca" does not exist inside the temporary one, so the file cannot be created.
    mSavePdfAs(w, dir.filePath(QStringLiteral("manca/lista.pdf")));
    QCOMPARE(m_env->messages().ids(), QList<int>{257});
    // The failed export leaves the report in the preview with all its pages.
    QCOMPARE(w->kit().pageCount(), n);
    TestEnv::exec("DELETE FROM tb_clienti WHERE A_CliRagioneSociale LIKE 'P0%'");
}

void TestTurnoverWindow::noPrinterAndPdf()
{
    // With blnPrint set and no printer there is no window at all, only 209. The preview run
    // further down opens under the same condition.
    QVERIFY(!runTurnover(16, QVariant(), true));
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    // The skip comes after the printer check, so that part runs even where the tools for reading a
    // PDF are absent.
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    m_env->messages().clear();
    frmStampaListCliForFatturato *w = runTurnover(16, QVariant());
    QVERIFY(w);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fornitori.pdf"));
    mSavePdfAs(w, path);
    // 258 is the message after a successful export, as against 257 for a file that cannot be
    // written.
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    const QString text = mstrPdfText(path);
    // The file is read back as text and searched for heading, year, party and an amount, so this
    // checks what was written and not what the preview holds.
    for (const char *part : {"LISTA FORNITORI PER FATTURATO", "Anno: 2024", "Fornitore:", "Beta", "1.142,00"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(mstrPdfInfo(path).contains(QStringLiteral("Lista Fornitori per Fatturato")));
}

// The main() from QTEST_MAIN runs the slots in the order they are declared, and the moc include
// completes the Q_OBJECT class of this .cpp file.
QTEST_MAIN(TestTurnoverWindow)
#include "tst_turnoverwindow.moc"
