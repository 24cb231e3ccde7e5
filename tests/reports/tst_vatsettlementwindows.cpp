// The VAT settlement from the main window: Shift+F8 opens the period dialog
// (its lists, message 286, Esc), then the one-page report with its header
// and ruled totals table; the wait window, an unopenable data file, no
// printer, and the PDF file read back.
#include "app/wiring.h"
#include "core/globals.h"
#include "pagemodel.h"
#include "reportfixture.h"
#include "reports/vatsettlementwindows.h"
#include "mainwindowdriver.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

// Flattens the list to "caption=data" strings, such as "1° Trimestre=1", so that one comparison
// proves the captions, the codes behind them and their order.
QStringList items(QWidget *w, const char *combo)
{
    QStringList out;
    auto *c = mChild<QComboBox>(w, combo);
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i) + "=" + c->itemData(i).toString();
    return out;
}

// Every text of the page's totals table, in order.
QStringList tableTexts(const PrintPage &page)
{
    QStringList out;
    // Switches on at the first text that begins with the sales caption, leading space included,
    // and stays on. The header texts before it are dropped, while captions and amounts after it
    // keep their alternating order.
    bool in = false;
    for (const QString &t : page.texts()) {
        in = in || t.startsWith(QStringLiteral(" Totale Iva Vendite"));
        // Page number and program name texts can also come after the table starts, so they are
        // filtered by content and not by position.
        if (in && !t.startsWith(QStringLiteral("Pagina")) && !t.contains(QStringLiteral("MERVO")))
            out << t;
    }
    return out;
}

// Counts the drawn lines that start left of x = 5000; lines that start further right are left out.
int ruledLines(const PrintPage &page)
{
    int n = 0;
    for (const PrintItem &it : page.items)
        n += it.kind == PrintItem::Kind::Line && it.line.x1() < 5000 ? 1 : 0;
    return n;
}

// With blnPrint false the report opens as a preview. The result is null when no window opens,
// which the failure tests below rely on.
frmStampaLiquidazioneIva *runSettlement(const QString &tipo, const QString &periodo, const QString &code,
                                        bool blnPrint = false)
{
    return mRunPreview<frmStampaLiquidazioneIva>(tipo, periodo, code, blnPrint);
}

}  // namespace

// The slots run in the order declared here and share one environment, one main window and one set
// of example registrations. A test that changed the data would alter the totals expected by the
// ones after it; windows, messages and the shown counter are reset by cleanup().
class TestVatSettlementWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void dialogFromTheMainWindow();
    void escapeOpensNothing();
    void pageOfTheWorkedExample();
    void monthAndCredit();
    void unopenableDataFile();
    void noPrinterAndPdf();

private:
    std::unique_ptr<TestEnv> m_env;
    // Number of times the wait window appeared in the current test; cleanup() sets it back to
    // zero.
    int m_waitShown = 0;
    // Shows minus hides. It is not reset between tests, so a wait window that stays open in one
    // test still spoils a later check for zero.
    int m_waitOpen = 0;
};

void TestVatSettlementWindows::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    // The date given here is the one the report prints, "Data: 16/04/2024", so the page test
    // depends on it.
    mStartMainWindow(2024, QDate(2024, 4, 16));
    // Both callbacks only count and they capture this object, so they must be taken out again
    // before it goes away.
    mSetPrintWaitWindow([this] { ++m_waitShown, ++m_waitOpen; }, [this] { --m_waitOpen; });
    reportfixture::settlementExample();
}

void TestVatSettlementWindows::cleanupTestCase()
{
    // Drops the callbacks that point into this object before the main window and the environment
    // are torn down, in the reverse order of initTestCase().
    mSetPrintWaitWindow({}, {});
    mStopMainWindow();
    m_env.reset();
}

// Qt Test calls this after each test function, also after one that failed. escapeOpensNothing()
// needs it: the test before it leaves a preview open, and that one would be found there as if Esc
// had opened it.
void TestVatSettlementWindows::cleanup()
{
    mClosePreviews();
    m_env->messages().clear();
    m_waitShown = 0;
}

void TestVatSettlementWindows::dialogFromTheMainWindow()
{
    // Findings are gathered here and compared after the dialog has closed, because a failing
    // QCOMPARE inside the lambda would return from the lambda only and the test would go on.
    QStringList seen;
    mWhenDialog("frmSelLiquidazioneIva", [&](QWidget *w) {
        seen << w->windowTitle() << (mChild<QRadioButton>(w, "optTipo_0")->isChecked() ? "quarters" : "months");
        auto *cmb = mChild<QComboBox>(w, "cmbPeriodo");
        // The index is recorded next to the items to prove that the dialog starts with no period
        // chosen, -1.
        seen << items(w, "cmbPeriodo").join(u',') << QString::number(cmb->currentIndex());
        // Nothing chosen: 286, the focus on the list.
        mKey(Qt::Key_Return);
        // value(0) gives 0 when no message came, so a missing message shows up as "0" in the
        // comparison instead of an index error.
        seen << QString::number(m_env->messages().ids().value(0)) << mFocusName();
        // A choice, then months and back to quarters: the choice is gone.
        cmb->setCurrentIndex(2);
        mChild<QRadioButton>(w, "optTipo_1")->click();
        // The months list must have twelve entries and again no choice, although index 2 was
        // chosen among the quarters.
        seen << QString::number(cmb->count()) << QString::number(cmb->currentIndex());
        mChild<QRadioButton>(w, "optTipo_0")->click();
        // Only the first message number is read, so without this the earlier 286 would be read
        // again and the second refusal would go unproved.
        m_env->messages().clear();
        mClick(w, "cmdOK");
        seen << QString::number(m_env->messages().ids().value(0));
        // With a period chosen the same button is accepted; this last click closes the dialog and
        // leads to the first quarter's report.
        cmb->setCurrentIndex(0);
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F8);
    // The report may open after the key press has returned, so the check is repeated while events
    // are processed, up to the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(mOpenPreview<frmStampaLiquidazioneIva>(), kWaitBoundMs);
    QCOMPARE(seen, QStringList({"Liquidazione Iva", "quarters",
                                QString::fromUtf8("1° Trimestre=1,2° Trimestre=2,3° Trimestre=3,4° Trimestre=4"),
                                "-1", "286", "cmbPeriodo", "12", "-1", "286"}));
    frmStampaLiquidazioneIva *w = mOpenPreview<frmStampaLiquidazioneIva>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Liquidazione Iva]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Liquidazione Iva"));
    QVERIFY(w->kit().page(1).findText(QStringLiteral("Trimestre di competenza: 1° Trimestre")));
    // Entry 0 is the sales caption, entry 1 its amount.
    QCOMPARE(tableTexts(w->kit().page(1)).value(1), QStringLiteral("2.175,00"));
    // The wait window came and went.
    QCOMPARE(m_waitShown, 1);
    QCOMPARE(m_waitOpen, 0);
}

void TestVatSettlementWindows::escapeOpensNothing()
{
    // Proves that the dialog really appeared. Without it the wait below could end before any
    // dialog was open, and the test would pass for nothing.
    bool shown = false;
    mWhenDialog("frmSelLiquidazioneIva", [&](QWidget *w) {
        shown = w != nullptr;
        // A valid period is chosen first, so that Esc alone is the reason why no report opens.
        mChild<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(1);
        mKey(Qt::Key_Escape);
    });
    mPressInMain(Qt::Key_F8);
    QTRY_VERIFY_WITH_TIMEOUT(shown && !QApplication::activeModalWidget(), kWaitBoundMs);
    QVERIFY(!mOpenPreview<frmStampaLiquidazioneIva>());
    QCOMPARE(m_waitShown, 0);
}

void TestVatSettlementWindows::pageOfTheWorkedExample()
{
    frmStampaLiquidazioneIva *w = runSettlement("TRIMESTRALE", QString::fromUtf8("1° Trimestre"), "1");
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    // The header, 500 below the top margin.
    const PrintItem *title = mPageItem(page, QStringLiteral("LIQUIDAZIONE IVA TRIMESTRALE"));
    QVERIFY(title);
    QVERIFY(title->bold && title->points == 14);
    // A band is tested instead of an exact position; on failure the measured top is printed.
    QVERIFY2(title->rect.top() >= 1200 && title->rect.top() < 1550, qPrintable(QString::number(title->rect.top())));
    QVERIFY(mPageItem(page, QString::fromUtf8("Trimestre di competenza: 1° Trimestre")));
    QVERIFY(mPageItem(page, QStringLiteral("Data: 16/04/2024  -  Pagina 1")));
    // The ruled table at the left margin, amounts right-aligned in 12 pt bold.
    QCOMPARE(tableTexts(page), QStringList({QString::fromUtf8(" Totale Iva Vendite  €: "), "2.175,00",
                                            QString::fromUtf8(" Totale Iva Acquisti  €: "), "611,74",
                                            QString::fromUtf8(" Netto Iva a Debito  €: "), "1.563,26"}));
    const PrintItem *caption = mPageItem(page, QString::fromUtf8(" Totale Iva Vendite  €: "));
    const PrintItem *amount = mPageItem(page, QStringLiteral("1.563,26"));
    QVERIFY(caption->rect.left() < w->kit().marginLeft() + 200);
    QVERIFY(caption->points == 10 && !caption->bold);
    QVERIFY(amount->points == 12 && amount->bold);
    // Keeps the table clearly below the title, more than 1000 units from top to top.
    QVERIFY(caption->rect.top() > title->rect.top() + 1000);
    QVERIFY2(ruledLines(page) >= 7, qPrintable(QString::number(ruledLines(page))));
    // The preview opened without a printer, and without a message.
    QVERIFY(w->isVisible());
    QVERIFY(m_env->messages().ids().isEmpty());
}

// Covers the three signs of the net amount. January gives 2.240,00 - 6,67 = 2.233,33 as a debit,
// December gives 0,00, which is still captioned as a debit, and April gives 999,00 as a credit.
void TestVatSettlementWindows::monthAndCredit()
{
    // "Gennaio": only the AC of "01" counts, a credit.
    frmStampaLiquidazioneIva *w = runSettlement("MENSILE", "Gennaio", "1");
    QVERIFY(w);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("LIQUIDAZIONE IVA MENSILE")));
    QVERIFY(mPageItem(page, QStringLiteral("Mese di competenza: Gennaio")));
    QCOMPARE(tableTexts(page), QStringList({QString::fromUtf8(" Totale Iva Vendite  €: "), "2.240,00",
                                            QString::fromUtf8(" Totale Iva Acquisti  €: "), "6,67",
                                            QString::fromUtf8(" Netto Iva a Debito  €: "), "2.233,33"}));
    // A month without registrations: zeros, payable; the same window rebuilt.
    QCOMPARE(runSettlement("MENSILE", "Dicembre", "12"), w);
    // The page is fetched anew, since the reference above was taken before the window was rebuilt.
    // mid(2) skips the sales caption and its amount.
    QCOMPARE(tableTexts(w->kit().page(1)).mid(2), QStringList({QString::fromUtf8(" Totale Iva Acquisti  €: "), "0,00",
                                                                QString::fromUtf8(" Netto Iva a Debito  €: "), "0,00"}));
    // "Aprile": purchases only, a credit printed without its sign.
    QVERIFY(runSettlement("MENSILE", "Aprile", "4"));
    // mid(4) leaves the net caption and its amount; comparing the whole rest also proves that
    // nothing follows them.
    QCOMPARE(tableTexts(w->kit().page(1)).mid(4),
             QStringList({QString::fromUtf8(" Netto Iva a Credito  €: "), "999,00"}));
}

void TestVatSettlementWindows::unopenableDataFile()
{
    // A QPointer turns null by itself if the failed run deletes the window, so it can still be
    // asked afterwards.
    QPointer<frmStampaLiquidazioneIva> open = runSettlement("MENSILE", "Marzo", "3");
    QVERIFY(open);
    {
        // Lives only inside this block, around the one run that has to fail.
        UnopenableDataFolder bad;
        m_env->messages().clear();
        QVERIFY(!runSettlement("TRIMESTRALE", QString::fromUtf8("2° Trimestre"), "2"));
    }
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    // The open preview closes, the wait window too.
    QVERIFY(open.isNull() || open->isUnloaded());
    // The wait window must also be closed on the path that fails, where no report is finished.
    QCOMPARE(m_waitOpen, 0);
}

void TestVatSettlementWindows::noPrinterAndPdf()
{
    // Printing without a printer: 209, no window.
    QVERIFY(!runSettlement("TRIMESTRALE", QString::fromUtf8("1° Trimestre"), "1", true));
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    // The printer half above needs no outside tools and has been checked by now; only the PDF half
    // is skipped.
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    frmStampaLiquidazioneIva *w = runSettlement("TRIMESTRALE", QString::fromUtf8("1° Trimestre"), "1");
    // The folder and the PDF are removed when this variable goes out of scope, so the file is read
    // back within this function.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("liquidazione.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    for (const char *part : {"LIQUIDAZIONE IVA TRIMESTRALE", "Trimestre di competenza", "Totale Iva Vendite",
                             "2.175,00", "611,74", "Netto Iva a Debito", "1.563,26"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(mstrPdfInfo(path).contains(QStringLiteral("Liquidazione Iva")));
}

// The windows need a full QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestVatSettlementWindows)
#include "tst_vatsettlementwindows.moc"
