/*
 * Drives the document, list and report preview windows through small subclasses and checks what
 * they draw, show, print and export. A test gets its window from PrintPreviewWindow::instance,
 * calls RunMe or RunCompany, and then reads the pages recorded in kit(), the toolbar state and the
 * message ids collected by TestEnv. The printer check, print dialog, file dialog and wait window
 * are replaced by hooks, so no real dialog or printer is needed; init sets them up and cleanup
 * clears them. Closed windows are deleted later through the event loop, so settle() has to run
 * before a QPointer to one can be expected to be null.
 */
#include "admin/data/compaction.h"
#include "core/dataenv.h"
#include "core/globals.h"
#include "filesizelimit.h"
#include "testharness.h"
#include "windowdriver.h"
#include "ui/preview/documentpreviewwindow.h"
#include "ui/preview/listpreviewwindow.h"
#include "ui/preview/printpreviewview.h"
#include "ui/preview/reportpreviewwindow.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <optional>

namespace {

// A grid as the list windows hand it over: a tag, rows (row 0 the header)
// and cell texts.
struct FakeGrid
{
    QString tagText;
    QList<QStringList> cells;
    bool enabled = true;
    // Latches on the first disabling and stays set, so a test can tell after RunMe that the grid
    // was disabled in between although it is enabled again by then.
    bool wasDisabled = false;
    QString tag() const { return tagText; }
    int rows() const { return int(cells.size()); }
    // A column beyond the end of the row gives an empty string, but the row itself must exist:
    // at() asserts on a bad index.
    QString textMatrix(int r, int c) const { return cells.at(r).value(c); }
    void setEnabled(bool b)
    {
        enabled = b;
        wasDisabled = wasDisabled || !b;
    }
};

// A document preview of n pages, each with a line of text.
class TestDocPreview : public DocumentPreviewWindow
{
public:
    // Counts the calls of PrintPageHeader, one for each page drawn: RunMe(3, false) on a new
    // window leaves it at 3. It is not reset by a second RunMe.
    int headers = 0;
    void RunMe(int intPages, bool blnPrint)
    {
        setWindowTitle(QStringLiteral("Anteprima di stampa - [Prova]"));
        mBeginDocument(QStringLiteral("MERVO - Prova"), 750);
        setPdfSubject(QStringLiteral("Fattura n° 7"));
        kit().startDoc();
        // startDoc() has already opened page 1, so newPage() is called from the second page on:
        // for three pages it runs twice.
        for (int p = 1; p <= intPages; ++p) {
            if (p > 1)
                kit().newPage();
            kit().textBox(QStringLiteral("Corpo %1").arg(p), kit().marginLeft(), kit().y(), 5000, 300);
        }
        // Ends the run either way: with false the window is shown, with true the pages go to the
        // print dialog and the window unloads itself.
        mEndRunMe(blnPrint);
    }
    // Reads the company row and draws the letterhead on every page.
    bool RunCompany(int intPages = 1)
    {
        // The data is read before any drawing starts. On failure mDataPhaseFailed() gets rid of
        // the window, but only through a deferred delete, so the caller may still use its pointer
        // until settle().
        if (!mblnOpenCompanyData()) {
            mDataPhaseFailed();
            return false;
        }
        mBeginDocument(QStringLiteral("MERVO - Prova"), 750);
        kit().startDoc();
        // Starts at 2 because page 1 is open after startDoc(); with the default of one page the
        // loop does not run.
        for (int p = 2; p <= intPages; ++p)
            kit().newPage();
        mEndRunMe(false);
        return true;
    }
    // Height returned by the last letterhead drawn. It stays at -1 while no page has had one,
    // which no real band height can be mistaken for.
    double band = -1;

protected:
    void PrintPageHeader() override
    {
        // Counted before the letterhead test, so that pages without a letterhead count too.
        ++headers;
        if (m_letterhead)
            band = mdblPrintLetterhead();
    }
};

// A list preview with three columns per card. RunMe fills the fields which the base class reads
// while it builds the document, and the two overrides supply the card and the totals.
class TestListPreview : public ListPreviewWindow
{
public:
    void RunMe(FakeGrid *grid, const QString &strPeriodo, const QString &strTotale, bool blnPrint)
    {
        // Takes grid columns 1 to 3 and leaves out column 0, the "#" column, so indexes shift by
        // one: grid column 1 is column 0 of rowsArray(). The header row is not gathered, so 41
        // grid rows give 40.
        mGatherRows(grid, {1, 2, 3});
        m_strDocName = QStringLiteral("Lista Prove");
        m_strPageTitle = QStringLiteral("LISTA PROVE");
        m_lstHeaderLines = {QStringLiteral("Periodo: ") + strPeriodo};
        m_strTotale = strTotale;
        // Left unset, the place the base class has chosen for the header stays in force; that is
        // how the tests tell the default from an explicit left or centred header.
        if (place)
            m_headerPlace = *place;
        // Has to come last: the document is drawn from the name, title, header lines and total set
        // above. When modal, the call returns only after the window has been closed.
        mBuildDocument(blnPrint, blnModal);
    }
    using ListPreviewWindow::rowsArray;
    bool blnModal = false;
    std::optional<Qt::Alignment> place;  // the header's place, when the member sets one

protected:
    // Each column gives its width, alignment, heading and index in the gathered rows. The party
    // row takes its text from index 0, so "N1" appears twice on the first card, and its value
    // spans two columns: 2000 + 3000 = 5000 wide.
    PrintTable mCard(int intRow) override
    {
        return mStandardCard({{1500, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Numero"), 0},
                              {2000, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Data"), 1},
                              {3000, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Totale €"), 2}},
                             intRow, QStringLiteral("Cliente"), 0, 2);
    }
    // Draws the total handed to RunMe as text; nothing is added up here, so the caller has to pass
    // a figure that fits its grid.
    void PrintListTotals() override
    {
        mPrintTotals({{QStringLiteral("Totale  €:"), m_strTotale}}, 1000, 2000);
    }
    QString m_strTotale;
};

// A report preview whose data step can be made to fail. It also records the state of the grid
// while the step runs, which cannot be seen from outside once RunMe has returned.
class TestReportPreview : public ReportPreviewWindow
{
public:
    // The data step reads through deMERVO and fails when asked to.
    void RunMe(QWidget *grid, bool blnFail, bool blnPrint, bool blnUnloadOnFailure = true)
    {
        m_strDocName = QStringLiteral("Provvigioni Agenti");
        m_strPageTitle = QStringLiteral("PROVVIGIONI AGENTI");
        FrameOptions opt;
        opt.grid = grid;
        opt.waitWindow = true;
        // Decides whether a failed data step also takes the window away; the connection is to be
        // closed in both cases.
        opt.unloadOnFailure = blnUnloadOnFailure;
        mRunReport(blnPrint, opt, [&] {
            // Read inside the step, since the frame disables the grid only for its duration.
            // Without a grid the value is simply true.
            gridStateDuringData = grid ? grid->isEnabled() : true;
            // The connection is opened before blnFail is looked at. In the other order a requested
            // failure would short-circuit and leave nothing open, and the check that the frame
            // closes the connection would prove nothing.
            return deMERVO().reopenConnection() && !blnFail;
        });
    }
    bool gridStateDuringData = true;
};

// Builds the header row and n data rows, the i-th with a total of i * 10. Forty rows add up to 10
// * 820 = 8200, which is the "8.200,00" the tests pass as total; two rows give "30,00".
FakeGrid gridOf(int n)
{
    FakeGrid g;
    g.cells << QStringList{QStringLiteral("#"), QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Totale")};
    // The day i % 9 + 1 stays between 1 and 9, so the fixed leading zero always makes a two-digit
    // day: row 1 gets 02, row 8 gets 09, row 9 gets 01.
    for (int i = 1; i <= n; ++i)
        g.cells << QStringList{QString(), QStringLiteral("N%1").arg(i), QStringLiteral("0%1/03/2025").arg(i % 9 + 1),
                               QStringLiteral("%1,00").arg(i * 10)};
    return g;
}

// Finds a toolbar button by its object name. The result is null when there is none, and the
// callers use it without a check, so a renamed button crashes the test instead of failing it
// politely.
QToolButton *button(QWidget *w, const char *name)
{
    return w->findChild<QToolButton *>(QLatin1String(name));
}

QString pageLabel(QWidget *w)
{
    return w->findChild<QLabel *>(QStringLiteral("lblPagina"))->text();
}

// The order is first, previous, next, last. On page 1 of 3 this reads false, false, true, true.
QList<bool> buttonStates(QWidget *w)
{
    return {button(w, "cmdPrima")->isEnabled(), button(w, "cmdPrecedente")->isEnabled(),
            button(w, "cmdSuccessiva")->isEnabled(), button(w, "cmdUltima")->isEnabled()};
}

// Completes pending closings. Deferred deletes are sent explicitly because processEvents() alone
// does not handle them for objects released at the current loop level; without that line the
// QPointer checks would still see the window.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Returns what the tool wrote to standard output. A tool that cannot be started gives an empty
// string, and one still running after 30 seconds gives whatever it has written so far; the exit
// code is not looked at.
QString runTool(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The settings table, without its row.
void emptySettingsTable()
{
    TestEnv::exec(QStringLiteral(
        "CREATE TABLE IF NOT EXISTS tb_impostazioni (A_ImpRagSoc TEXT, A_ImpIndirizzo TEXT, A_ImpComune TEXT, "
        "A_ImpProvincia TEXT, A_ImpCap TEXT, A_ImpPIva TEXT, A_ImpTelefono TEXT, A_ImpFax TEXT, A_ImpNote TEXT, "
        "A_ImpLogo TEXT, B_ImpAddDati INTEGER, B_ImpAddLogo INTEGER, A_ImpAltezzaInt TEXT, N_ImpIntestFontSize INTEGER, "
        "N_ImpIntestFontColor INTEGER, A_ImpCodFisc TEXT)"));
    // The table may exist already, in which case the CREATE above changes nothing; the DELETE
    // makes it empty in both cases.
    TestEnv::exec(QStringLiteral("DELETE FROM tb_impostazioni"));
}

// The PDF file dialog answers strPath.
void answerPdfDialog(const QString &strPath)
{
    // The path is captured by value because the dialog opens long after this function has
    // returned. The answer holds for each later dialog until it is replaced or cleanup() removes
    // it.
    mSetFileDialogAnswer([strPath](QFileDialog &) { return strPath; });
}

// A file that cannot be opened reads as empty, the same as an empty file, so a test comparing
// contents should first make sure that it has some.
QByteArray fileBytes(const QString &strPath)
{
    QFile f(strPath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A picture of noise, so that it does not compress (some hundred KB).
QString writeLogo(const QTemporaryDir &dir)
{
    QImage img(400, 300, QImage::Format_RGB32);
    // The fixed seed gives the same picture on each run, which keeps the file sizes compared later
    // repeatable.
    quint32 v = 12345;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            v = v * 1103515245u + 12345u;
            // The shift uses the upper 24 bits as the colour, since the low bits of such a
            // generator repeat after short periods and would compress.
            img.setPixel(x, y, v >> 8);
        }
    const QString path = dir.filePath(QStringLiteral("logo.png"));
    img.save(path);
    return path;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared, with init() and cleanup() around
// each one and around each data row. A slot whose name ends in _data only supplies the rows for
// the slot of the same name.
class TestPreviewWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void navigationAndCounter();
    void zoomEntries();
    void noPrinterPreviewsButDoesNotPrint();
    void printWithPrinterAndPrintButton();
    void pdfExport();
    void resizeMovesThePageControl();
    void listPreviewCardsHeaderAndTotals();
    void listPreviewEmptyGrid();
    void listPreviewHeaderPlace_data();
    void listPreviewHeaderPlace();
    void reportFrameDataStepAndGrid();
    void companyDataAndLetterhead();
    void letterheadLogoOncePerDocument();
    void dataFileThatCannotBeOpened();
    void letterheadRules();
    void bandHeightFromTheStoredText_data();
    void bandHeightFromTheStoredText();
    void escClosesThePreview();

private:
    std::unique_ptr<TestEnv> m_env;
    // Number of times the print dialog was asked for, cancelled calls included.
    int m_dialogs = 0;
    // File the print dialog prints to; empty means that the user cancels. The hook reads it at the
    // moment of the call, so a test can change it between two prints.
    QString m_printTo;
    // Number of times the wait window was shown; hiding it is not counted.
    int m_waitShown = 0;
};

void TestPreviewWindows::init()
{
    m_env = std::make_unique<TestEnv>();
    m_dialogs = 0;
    m_waitShown = 0;
    m_printTo.clear();
    // A printer is present by default; tests for the case without one replace this hook
    // themselves.
    mSetPrinterCheck([] { return true; });
    mSetPrintDialog([this](QPrinter &printer, QWidget *) {
        // Counted before the cancel test, so m_dialogs tells whether the dialog was reached and
        // not whether anything was printed.
        ++m_dialogs;
        if (m_printTo.isEmpty())
            return false;
        // Output goes to a PDF file, so the real printing path runs without a device and its pages
        // can be read back.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_printTo);
        return true;
    });
    mSetPrintWaitWindow([this] { ++m_waitShown; }, [] {});
}

// Also runs when a check has ended a test early, so it cannot assume that the test closed its
// windows or its connection. The order matters: windows first, then the hooks and the connection
// they may use, and the environment last.
void TestPreviewWindows::cleanup()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<PrintPreviewWindow *>(w))
            w->close();
    // The windows must really be destroyed here, or instance() in the next test could hand out one
    // of them with its old state.
    settle();
    mSetPrinterCheck({});
    mSetPrintDialog({});
    mSetFileDialogAnswer(nullptr);
    mSetPrintWaitWindow({}, {});
    // Closing a preview normally closes the shared connection already; this covers the tests that
    // opened it and left no window to do so.
    if (deMERVO().isOpen())
        deMERVO().closeConnection();
    m_env.reset();
}

void TestPreviewWindows::navigationAndCounter()
{
    // Held in a QPointer because the window deletes itself after closing, which the end of the
    // test checks.
    QPointer<TestDocPreview> w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(3, false);
    QVERIFY(w->isVisible());
    QVERIFY(w->isMaximized());
    QCOMPARE(w->headers, 3);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Prova]"));
    QCOMPARE(pageLabel(w), QStringLiteral("1/3"));
    QCOMPARE(buttonStates(w), (QList<bool>{false, false, true, true}));
    // The footer is on every page with the final count.
    QCOMPARE(w->kit().page(2).findText(QStringLiteral("Pagina"))->text, QStringLiteral("Pagina 2 di 3"));

    QTest::mouseClick(button(w, "cmdUltima"), Qt::LeftButton);
    QCOMPARE(pageLabel(w), QStringLiteral("3/3"));
    QCOMPARE(w->vp()->previewPage(), 3);
    QCOMPARE(buttonStates(w), (QList<bool>{true, true, false, false}));
    // Next on the last page changes nothing, the zoom included.
    w->tlbZoom_ButtonMenuClick(QStringLiteral("due_pagine"));
    // The argument is a command and not a page number: 4 is next, so on page 3 of 3 it has nowhere
    // to go.
    w->NavigatePage(4);
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomTwoPages);
    QCOMPARE(pageLabel(w), QStringLiteral("3/3"));
    // Previous from a two-page view first goes back to the whole page.
    QTest::mouseClick(button(w, "cmdPrecedente"), Qt::LeftButton);
    // The same click changes the view and moves one page back, from 3 to 2.
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomWholePage);
    QCOMPARE(pageLabel(w), QStringLiteral("2/3"));
    QCOMPARE(buttonStates(w), (QList<bool>{true, true, true, true}));
    // First and last keep the view; a percentage survives paging.
    w->tlbZoom_ButtonMenuClick(QStringLiteral("pagine_multiple"));
    QTest::mouseClick(button(w, "cmdPrima"), Qt::LeftButton);
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomMultiplePages);
    QCOMPARE(pageLabel(w), QStringLiteral("1/3"));
    // On the first page this command leaves the counter at 1/3 too, which is why the next click
    // further down ends on 2/3.
    w->NavigatePage(3);
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomMultiplePages);
    w->tlbZoom_ButtonMenuClick(QStringLiteral("zoom_75"));
    QTest::mouseClick(button(w, "cmdSuccessiva"), Qt::LeftButton);
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomPercent);
    QCOMPARE(w->vp()->zoomPercent(), 75);
    QCOMPARE(pageLabel(w), QStringLiteral("2/3"));

    // A second RunMe rebuilds the same window in place.
    QCOMPARE(PrintPreviewWindow::instance<TestDocPreview>(), w.data());
    // Minimised on purpose, so that the second RunMe has to bring the window back as well as
    // rebuild it.
    w->showMinimized();
    w->RunMe(1, false);
    QCOMPARE(w->kit().pageCount(), 1);
    QCOMPARE(pageLabel(w), QStringLiteral("1/1"));
    // With a single page there is nowhere to go, so all four buttons are off.
    QCOMPARE(buttonStates(w), (QList<bool>{false, false, false, false}));
    QVERIFY(!w->isMinimized());

    // Closing releases the instance.
    w->close();
    // Closing alone leaves the object alive until its deferred delete has run; only then is the
    // pointer null and a new instance made.
    settle();
    QVERIFY(w.isNull());
    QVERIFY(PrintPreviewWindow::instance<TestDocPreview>() != nullptr);
}

void TestPreviewWindows::zoomEntries()
{
    auto *w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(2, false);
    QToolButton *zoom = w->findChild<QToolButton *>(QStringLiteral("zoom"));
    QVERIFY(zoom && zoom->menu());
    QStringList texts;
    // Separators are turned into "-", so the comparison covers their position as well as the order
    // of the entries.
    for (QAction *a : zoom->menu()->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(texts, (QStringList{"Pagina Intera", "Larghezza Pagina", "Due Pagine", "Pagine Multiple", "-", "150%",
                                 "100%", "75%", "50%", "25%"}));
    struct Case
    {
        // Object name of the menu action, the same key that tlbZoom_ButtonMenuClick takes.
        const char *key;
        PrintPreviewView::ZoomMode mode;
        // The expected percentage, or -1 for the modes where it is not compared.
        int percent;
    };
    const Case cases[] = {{"pagina_intera", PrintPreviewView::ZoomWholePage, -1},
                          {"larghezza_pagina", PrintPreviewView::ZoomPageWidth, -1},
                          {"due_pagine", PrintPreviewView::ZoomTwoPages, -1},
                          {"pagine_multiple", PrintPreviewView::ZoomMultiplePages, -1},
                          {"zoom_150", PrintPreviewView::ZoomPercent, 150},
                          {"zoom_100", PrintPreviewView::ZoomPercent, 100},
                          {"zoom_75", PrintPreviewView::ZoomPercent, 75},
                          {"zoom_50", PrintPreviewView::ZoomPercent, 50},
                          {"zoom_25", PrintPreviewView::ZoomPercent, 25}};
    for (const Case &c : cases) {
        QAction *a = zoom->menu()->findChild<QAction *>(QLatin1String(c.key));
        QVERIFY2(a, c.key);
        // Triggered through the action and not by calling the handler, so the link from the menu
        // entry to the view is tested as well.
        a->trigger();
        QCOMPARE(w->vp()->zoomMode(), c.mode);
        if (c.percent > 0)
            QCOMPARE(w->vp()->zoomPercent(), c.percent);
    }
    // Two pages on screen side by side in the two-page view.
    w->tlbZoom_ButtonMenuClick(QStringLiteral("due_pagine"));
    QCOMPARE(w->vp()->visiblePages().size(), 2);
    // The button itself shows the whole page; zooming leaves the counter alone.
    QTest::mouseClick(button(w, "cmdSuccessiva"), Qt::LeftButton);
    // A percentage is set first so that the click on the button has something to change back to
    // the whole page.
    w->tlbZoom_ButtonMenuClick(QStringLiteral("zoom_50"));
    zoom->click();
    QCOMPARE(w->vp()->zoomMode(), PrintPreviewView::ZoomWholePage);
    QCOMPARE(w->vp()->visiblePages().size(), 1);
    QCOMPARE(pageLabel(w), QStringLiteral("2/2"));
    // A page is drawn on screen.
    w->vp()->viewport()->repaint();
}

void TestPreviewWindows::noPrinterPreviewsButDoesNotPrint()
{
    // A preview needs no printer: it shows, without a message.
    mSetPrinterCheck([] { return false; });
    // Drops whatever was reported before, so that the following check speaks only of this preview.
    m_env->messages().clear();
    QPointer<TestDocPreview> v = PrintPreviewWindow::instance<TestDocPreview>();
    v->RunMe(2, false);
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(v->isVisible());
    v->Unload();
    settle();
    QVERIFY(v.isNull());
    // Printing does: 209, nothing printed, no window.
    QPointer<TestDocPreview> w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(2, true);
    // The whole list is compared, so a second message would fail too. The printer is checked
    // before the dialog, hence no dialog is counted at the end.
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    settle();
    QVERIFY(w.isNull());
    QCOMPARE(m_dialogs, 0);
}

void TestPreviewWindows::printWithPrinterAndPrintButton()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    m_printTo = dir.filePath(QStringLiteral("stampa.pdf"));
    // Printing without a preview: the dialog, the pages, no window left.
    QPointer<TestDocPreview> w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(2, true);
    QCOMPARE(m_dialogs, 1);
    // Checked before settle(), while the hidden window still exists; afterwards w is null.
    QVERIFY(!w->isVisible());
    settle();
    QVERIFY(w.isNull());
    // Text of the second page in the output shows that the whole document was printed and not just
    // its first page.
    QVERIFY(runTool(QStringLiteral("pdftotext"), {m_printTo, QStringLiteral("-")}).contains(QStringLiteral("Corpo 2")));
    QVERIFY(m_env->messages().ids().isEmpty());

    // The print button of a shown preview; with the dialog cancelled nothing prints.
    auto *v = PrintPreviewWindow::instance<TestDocPreview>();
    v->RunMe(1, false);
    // An empty target makes the next print dialog answer as cancelled.
    m_printTo.clear();
    QTest::mouseClick(button(v, "cmdStampa"), Qt::LeftButton);
    QCOMPARE(m_dialogs, 2);
    // Without a printer the print button shows 209 and the window stays.
    mSetPrinterCheck([] { return false; });
    QTest::mouseClick(button(v, "cmdStampa"), Qt::LeftButton);
    // Still 2, one from the direct print and one from the cancelled click: without a printer the
    // dialog is not opened.
    QCOMPARE(m_dialogs, 2);
    QCOMPARE(m_env->messages().ids(), QList<int>{209});
    QVERIFY(v->isVisible());
}

void TestPreviewWindows::pdfExport()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    auto *w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(2, false);

    // Cancelled, or a name of blanks: nothing at all.
    for (const QString &answer : {QString(), QStringLiteral("   ")}) {
        answerPdfDialog(answer);
        QTest::mouseClick(button(w, "cmdPDF"), Qt::LeftButton);
        // The wait window must not appear before there is a usable file name; "   " counts as
        // none.
        QCOMPARE(m_waitShown, 0);
        QVERIFY(m_env->messages().ids().isEmpty());
    }

    // A name typed without its extension is given ".pdf" by the file dialog.
    const QString path = dir.filePath(QStringLiteral("Fattura dodici.pdf"));
    answerPdfDialog(dir.filePath(QStringLiteral("Fattura dodici")));
    QTest::mouseClick(button(w, "cmdPDF"), Qt::LeftButton);
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("Fattura dodici"))));
    QCOMPARE(m_waitShown, 1);
    QCOMPARE(m_env->messages().ids(), QList<int>{258});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Information));
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    const QString version = mstrAppVersionTitle();
    // The version title is escaped because characters such as the dots in it would otherwise act
    // as wildcards in the pattern.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+") + QRegularExpression::escape(version))),
             qPrintable(info));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Author:\\s+") + QRegularExpression::escape(version))));
    // The closing line break pins the end of the value, so extra text after the subject or a badly
    // encoded degree sign would not match.
    QVERIFY(info.contains(QRegularExpression(QString::fromUtf8("Subject:\\s+Fattura n° 7\\n"))));
    QVERIFY(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2"))));

    // A file that cannot be written: 257 saying which file, the preview unchanged.
    m_env->messages().clear();
    // The folder "manca" does not exist in the temporary directory, so the file cannot be created
    // there.
    answerPdfDialog(dir.filePath(QStringLiteral("manca/x.pdf")));
    QTest::mouseClick(button(w, "cmdPDF"), Qt::LeftButton);
    QCOMPARE(m_env->messages().ids(), QList<int>{257});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    QVERIFY(m_env->messages().last().text.contains(QDir::toNativeSeparators(dir.filePath(QStringLiteral("manca/x.pdf")))));
    QCOMPARE(w->kit().pageCount(), 2);

    // A full disk while the file is written over an earlier one: the earlier
    // file stays byte for byte, no fragment is left, and 257 names the file.
    const QByteArray earlier = fileBytes(path);
    // Twice the limit of 1024 bytes used below, so writing the same document again is bound to hit
    // that limit. It also rules out the empty result fileBytes() gives for an unreadable file.
    QVERIFY(earlier.size() > 2048);
    answerPdfDialog(path);
    m_env->messages().clear();
    // The result tells the failures apart: 0 is right, 1 means other messages than a single 257,
    // and 2 means that the message does not name the file.
    const int child = mintRunWithFileSizeLimit(1024, [&] {
        w->cmdPDF_Click();
        const QList<int> ids = m_env->messages().ids();
        if (ids != QList<int>{257})
            return 1;
        return m_env->messages().last().text.contains(QDir::toNativeSeparators(path)) ? 0 : 2;
    });
    QCOMPARE(child, 0);
    QCOMPARE(fileBytes(path), earlier);
    // Hidden files are listed too, so a temporary file left behind under a dotted name would be
    // noticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("Fattura dodici.pdf")});
}

void TestPreviewWindows::resizeMovesThePageControl()
{
    auto *w = PrintPreviewWindow::instance<TestDocPreview>();
    w->RunMe(1, false);
    // RunMe shows the window maximised; it has to be back to normal before a size can be set and
    // compared.
    w->showNormal();
    w->resize(800, 600);
    // Lets the resize reach the view before it is measured; otherwise the old size would be read.
    QCoreApplication::processEvents();
    const QSize before = w->vp()->size();
    w->resize(700, 550);
    QCoreApplication::processEvents();
    // The view shrinks by exactly what the window loses, so the space around it stays constant:
    // 800 to 700 and 600 to 550 give 100 and 50.
    QCOMPARE(w->vp()->size(), before - QSize(100, 50));
    // QRect::right() is the last pixel inside, one less than left plus width. With a margin of 4
    // in a window 700 wide it is therefore 695.
    QCOMPARE(w->vp()->geometry().right(), w->width() - 4 - 1);
}

void TestPreviewWindows::listPreviewCardsHeaderAndTotals()
{
    FakeGrid grid = gridOf(40);
    QPointer<TestListPreview> w = PrintPreviewWindow::instance<TestListPreview>();
    w->RunMe(&grid, QStringLiteral("Marzo"), QStringLiteral("8.200,00"), false);
    QVERIFY(grid.wasDisabled && grid.enabled);
    QCOMPARE(w->rowsArray().rowCount(), 40);
    QCOMPARE(w->rowsArray().text(0, 0), QStringLiteral("N1"));
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Prove]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Prove"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Lista Prove"));
    const PrintKit &k = w->kit();
    const int n = k.pageCount();
    // Forty cards must need several pages, or the checks on page breaks and repeated headers below
    // would have little to look at.
    QVERIFY(n >= 3);
    int cards = 0;
    for (int p = 1; p <= n; ++p) {
        const PrintPage &page = k.page(p);
        QVERIFY(page.findText(QStringLiteral("LISTA PROVE")));
        QVERIFY(page.findText(QStringLiteral("Periodo: Marzo")));
        const PrintItem *date = page.findText(QStringLiteral("Data: "));
        // The header line carries the page number alone, while the footer checked next also has
        // the final page count.
        QVERIFY(date->text.endsWith(QStringLiteral("  -  Pagina ") + QString::number(p)));
        QCOMPARE(page.findText(QStringLiteral("Pagina %1 di").arg(p))->text, QStringLiteral("Pagina %1 di %2").arg(p).arg(n));
        QVERIFY(!page.textItems(gstrTitleSuffix).isEmpty());
        // The first line of the body is a rule right below the header.
        const PrintItem *firstLine = nullptr;
        // Items are searched in the order they are stored on the page, and the search stops at the
        // first line, which must lie below the header's last text.
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Line) {
                firstLine = &it;
                break;
            }
        QVERIFY(firstLine);
        QVERIFY(firstLine->line.y1() > date->rect.bottom());
        QCOMPARE(firstLine->line.length(), 11176.0);
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Text && it.text == QStringLiteral("Numero")) {
                // The heading "Numero" appears once in a card, so counting it counts cards. The
                // total of 40 at the end shows that none was lost or drawn twice at a page break.
                ++cards;
                QVERIFY(it.rect.top() < ListPreviewWindow::kCardThreshold);
            }
        // Every card lies above the threshold.
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Text && it.text.startsWith(QLatin1Char('N')))
                QVERIFY(it.rect.bottom() <= ListPreviewWindow::kCardThreshold);
    }
    QCOMPARE(cards, 40);
    // The party row spans two columns; the totals follow the last card.
    const PrintItem *party = k.page(1).textItems(QStringLiteral("N1")).value(1);
    QVERIFY(party);
    QCOMPARE(party->rect.width(), 5000.0);
    QVERIFY(k.page(n).findText(QStringLiteral("Totale  €:")));
    QCOMPARE(k.page(n).findText(QStringLiteral("8.200,00"))->points, 10.0);
}

void TestPreviewWindows::listPreviewEmptyGrid()
{
    FakeGrid grid = gridOf(1);
    // The tag decides, not the row count: the grid still has a data row, and that row must not be
    // printed.
    grid.tagText = QStringLiteral("empty");
    auto *w = PrintPreviewWindow::instance<TestListPreview>();
    w->RunMe(&grid, QStringLiteral("Tutte"), QStringLiteral("0,00"), false);
    // With an empty list the grid is not even disabled, since there is nothing to gather.
    QVERIFY(!grid.wasDisabled);
    QVERIFY(w->rowsArray().isEmpty());
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(page.findText(QStringLiteral("LISTA PROVE")));
    QVERIFY(!page.findText(QStringLiteral("Totale")));
    for (const PrintItem &it : page.items)
        QVERIFY(it.kind != PrintItem::Kind::Line);
    QCOMPARE(page.findText(QStringLiteral("Pagina 1 di"))->text, QStringLiteral("Pagina 1 di 1"));
}

void TestPreviewWindows::reportFrameDataStepAndGrid()
{
    QWidget grid;
    grid.setEnabled(true);
    QPointer<TestReportPreview> w = PrintPreviewWindow::instance<TestReportPreview>();
    w->RunMe(&grid, false, false);
    // False here means that the grid was disabled while the data was read; the next check shows
    // that it was enabled again.
    QVERIFY(!w->gridStateDuringData);
    QVERIFY(grid.isEnabled());
    QCOMPARE(m_waitShown, 1);
    QVERIFY(w->isVisible());
    QCOMPARE(w->pdfInfo().title, QStringLiteral("Provvigioni Agenti"));
    QCOMPARE(w->pdfInfo().creator, mstrAppVersionTitle());
    QCOMPARE(w->pdfInfo().author, mstrAppVersionTitle());
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Provvigioni Agenti"));

    // A failed data step: no window, the grid as it was (also when disabled),
    // and the connection it opened closed, so the data file can be compacted
    // at once.
    w->close();
    // The first window must be gone, so that the failing run starts from a new instance.
    settle();
    // Disabled beforehand, so that a frame which merely enabled the grid at the end, without
    // restoring its earlier state, would be caught.
    grid.setEnabled(false);
    QPointer<TestReportPreview> f = PrintPreviewWindow::instance<TestReportPreview>();
    f->RunMe(&grid, true, false);
    QVERIFY(!grid.isEnabled());
    QVERIFY(!deMERVO().isOpen());
    // Compaction gets through only when no connection holds the data file, so it confirms the
    // isOpen() check on the file itself.
    QCOMPARE(compactDataFile(), CompactionResult::Done);
    settle();
    QVERIFY(f.isNull());
    // The same when the window stays after the failure.
    QPointer<TestReportPreview> s = PrintPreviewWindow::instance<TestReportPreview>();
    s->RunMe(nullptr, true, false, false);
    QVERIFY(!deMERVO().isOpen());
    QCOMPARE(compactDataFile(), CompactionResult::Done);
    // A data step that returns false brings up no message of the frame's own.
    QVERIFY(m_env->messages().ids().isEmpty());
}

// The header's table, 11176 wide on A4 (11906) between margins of 300,
// ends at the right margin unless the member places it: centred it stands
// 65 right of the left margin, at the left margin flush with it. Every
// line of it, on every page.
void TestPreviewWindows::listPreviewHeaderPlace_data()
{
    QTest::addColumn<int>("place");  // 0: the family's own
    QTest::addColumn<double>("left");
    // 11906 - 300 - 11176 = 430.
    QTest::newRow("family: right margin") << 0 << 430.0;
    // (11906 - 11176) / 2 = 365, centred on the sheet.
    QTest::newRow("centred") << int(Qt::AlignHCenter) << 365.0;
    QTest::newRow("left margin") << int(Qt::AlignLeft) << 300.0;
}

void TestPreviewWindows::listPreviewHeaderPlace()
{
    QFETCH(int, place);
    QFETCH(double, left);
    FakeGrid grid = gridOf(40);
    QPointer<TestListPreview> w = PrintPreviewWindow::instance<TestListPreview>();
    // Zero leaves the optional empty, so this row tests the default and not an alignment of zero.
    if (place != 0)
        w->place = Qt::Alignment(place);
    w->RunMe(&grid, QStringLiteral("Marzo"), QStringLiteral("8.200,00"), false);
    const PrintKit &k = w->kit();
    // At least two pages, so that the header is checked where it is repeated and not only where it
    // is first drawn.
    QVERIFY(k.pageCount() >= 2);
    for (int p = 1; p <= k.pageCount(); ++p)
        for (const QString &line : {QStringLiteral("LISTA PROVE"), QStringLiteral("Periodo: Marzo"),
                                    QStringLiteral("Data: ")}) {
            const PrintItem *it = k.page(p).findText(line);
            QVERIFY2(it, qPrintable(line));
            QCOMPARE(it->rect.left(), left);
            QCOMPARE(it->rect.width(), 11176.0);
        }
    // The cards and their rules keep to the left margin.
    QCOMPARE(k.page(1).findText(QStringLiteral("Numero"))->rect.left(), 300.0);
    // What the body draws next is aligned as before the header.
    QCOMPARE(k.textAlign(), Qt::AlignLeft | Qt::AlignTop);
}

void TestPreviewWindows::companyDataAndLetterhead()
{
    emptySettingsTable();
    // No settings row: message 100 and no window.
    QPointer<TestDocPreview> w = PrintPreviewWindow::instance<TestDocPreview>();
    QVERIFY(!w->RunCompany());
    QCOMPARE(m_env->messages().ids().last(), 100);
    settle();
    QVERIFY(w.isNull());
    QVERIFY(!deMERVO().isOpen());

    // The values are chosen to meet particular rules: equal tax numbers join into one line, the
    // height 1000 lies below the minimum, the colour 255 is pure red with red in the low byte, and
    // -1 and 0 switch the company lines on and the logo off.
    TestEnv::exec(QStringLiteral(
        "INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpIndirizzo, A_ImpCap, A_ImpComune, A_ImpProvincia, "
        "A_ImpPIva, A_ImpCodFisc, A_ImpTelefono, A_ImpFax, A_ImpNote, A_ImpLogo, B_ImpAddDati, B_ImpAddLogo, "
        "A_ImpAltezzaInt, N_ImpIntestFontSize, N_ImpIntestFontColor) VALUES ('Norvane Srl', 'Via Roma 1', "
        "'20100', 'Milano', 'MI', '01234567890', '01234567890', '02 123', '02 456', 'Note', '', -1, 0, '1000', 12, 255)"));
    m_env->messages().clear();
    QPointer<TestDocPreview> v = PrintPreviewWindow::instance<TestDocPreview>();
    QVERIFY(v->RunCompany());
    QVERIFY(m_env->messages().ids().isEmpty());
    QVERIFY(deMERVO().isOpen());
    // The stored 1000 is raised to 1520, the least height with a letterhead.
    QCOMPARE(v->band, 1520.0);
    const PrintPage &page = v->kit().page(1);
    const PrintItem *name = page.findText(QStringLiteral("Norvane Srl"));
    QVERIFY(name);
    QCOMPARE(name->points, 12.0);
    QVERIFY(name->bold);
    QCOMPARE(name->color, QColor(255, 0, 0));
    // The left margin of 300 plus the column of 5100 that is kept free even when there is no logo.
    QCOMPARE(name->rect.left(), 300 + 5100.0);
    QCOMPARE(name->rect.top(), 700.0);
    QVERIFY(page.findText(QStringLiteral("20100   Milano   MI")));
    QVERIFY(page.findText(QStringLiteral("P.IVA e Cod. Fisc. 01234567890")));
    QVERIFY(page.findText(QStringLiteral("Tel. 02 123 - Fax 02 456")));
    const PrintItem *note = page.findText(QStringLiteral("Note"));
    QCOMPARE(note->points, 8.25);
    QVERIFY(!note->bold);
    // Closing the preview closes the shared connection.
    v->close();
    settle();
    QVERIFY(!deMERVO().isOpen());
}

void TestPreviewWindows::letterheadLogoOncePerDocument()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString logo = writeLogo(dir);
    emptySettingsTable();
    TestEnv::exec(QStringLiteral("INSERT INTO tb_impostazioni (A_ImpRagSoc, A_ImpLogo, B_ImpAddDati, B_ImpAddLogo, "
                                 "A_ImpAltezzaInt) VALUES ('Norvane Srl', ?, -1, -1, '2000')"),
                  {logo});
    // Builds, exports and closes one document and returns the size of its PDF. Closing and
    // settling give the next call a new window. A missing file has size 0, which the lower bound
    // checked below rejects.
    const auto pdfOf = [&](int intPages) {
        QPointer<TestDocPreview> v = PrintPreviewWindow::instance<TestDocPreview>();
        v->RunCompany(intPages);
        const QString path = dir.filePath(QStringLiteral("logo%1.pdf").arg(intPages));
        answerPdfDialog(path);
        v->cmdPDF_Click();
        v->close();
        settle();
        return QFileInfo(path).size();
    };
    // Twenty pages hold the logo once, as one page does: what they add is
    // their text, a few KB, not twenty copies of the picture.
    const qint64 one = pdfOf(1);
    const qint64 twenty = pdfOf(20);
    // Shows that the picture is really in the file; without it the comparison of the two sizes
    // would pass for documents that have no logo at all.
    QVERIFY2(one > 100000, qPrintable(QString::number(one)));
    // The allowance of 30000 bytes for 19 more pages is about 1578 each, far less than another
    // copy of a picture of over 100000 bytes would take.
    QVERIFY2(twenty < one + 30000, qPrintable(QStringLiteral("%1 / %2").arg(one).arg(twenty)));
    QCOMPARE(m_env->messages().ids(), (QList<int>{258, 258}));

    // A logo file cut short (or unreadable) prints as no logo at all: no
    // picture, the company lines in the column they take without one.
    const QByteArray whole = fileBytes(logo);
    for (const QByteArray &damaged : {whole.left(whole.size() / 2), QByteArray("non è un'immagine")}) {
        QFile f(logo);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(damaged);
        // Closed before the preview runs, so that the damaged bytes are on disk when the logo is
        // loaded.
        f.close();
        QPointer<TestDocPreview> v = PrintPreviewWindow::instance<TestDocPreview>();
        QVERIFY(v->RunCompany());
        const PrintPage &page = v->kit().page(1);
        for (const PrintItem &it : page.items)
            QVERIFY(it.kind != PrintItem::Kind::Picture);
        QCOMPARE(page.findText(QStringLiteral("Norvane Srl"))->rect.left(), 300 + 5100.0);
        v->close();
        settle();
    }
}

void TestPreviewWindows::dataFileThatCannotBeOpened()
{
    // A data file that is no database: message 100 once, no window, and
    // no connection left open.
    QTemporaryDir other;
    mWriteUnopenableDataFile(other.path());
    // Points the shared connection at the folder with the bad file; the setting outlives the
    // window, so it is set back below.
    deMERVO().setConnectionFolder(other.path());
    QPointer<TestDocPreview> v = PrintPreviewWindow::instance<TestDocPreview>();
    QVERIFY(!v->RunCompany());
    deMERVO().setConnectionFolder(QString());
    // Compared as a whole list, so reporting the same failure twice would fail the test.
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    QCOMPARE(m_env->messages().last().kind, int(MsgKind::Error));
    settle();
    QVERIFY(v.isNull());
    QVERIFY(!deMERVO().isOpen());
}

void TestPreviewWindows::letterheadRules()
{
    using D = DocumentPreviewWindow;
    // Pairs of logo width and resulting column: the width plus 100, but at least 5100 and at most
    // 7000. So 5000 still gives 5100, 5001 gives 5101, and 6950 stops at 7000 instead of 7050.
    const QList<QPair<double, double>> widths{{0, 5100},    {4000, 5100}, {5000, 5100}, {5001, 5101},
                                              {6900, 7000}, {6950, 7000}, {7000, 7000}, {7500, 7000}};
    for (const auto &[w, c1] : widths)
        QCOMPARE(D::mdblLogoColumnWidth(w), c1);

    // A number made of blanks counts as missing, so here both are missing and the line is empty.
    QCOMPARE(D::mstrCompanyTaxLine(QString(), QStringLiteral("  ")), QString());
    // The two numbers are compared without outer blanks and without regard to case; when equal
    // they are printed once, in the spelling of the first.
    QCOMPARE(D::mstrCompanyTaxLine(QStringLiteral("ABC123"), QStringLiteral(" abc123 ")),
             QStringLiteral("P.IVA e Cod. Fisc. ABC123"));
    QCOMPARE(D::mstrCompanyTaxLine(QStringLiteral("0123"), QString()), QStringLiteral("P.IVA 0123"));
    QCOMPARE(D::mstrCompanyTaxLine(QStringLiteral("   "), QStringLiteral("RSSMRA")), QStringLiteral("C.F. RSSMRA"));
    QCOMPARE(D::mstrCompanyTaxLine(QStringLiteral("0123"), QStringLiteral("RSSMRA")),
             QStringLiteral("P.IVA 0123 - C.F. RSSMRA"));

    // The separator appears only between two parts that are both there, so a lone telephone or fax
    // number stands without a dash.
    QCOMPARE(D::mstrCompanyPhoneLine(QStringLiteral("02 1"), QStringLiteral("02 2")), QStringLiteral("Tel. 02 1 - Fax 02 2"));
    QCOMPARE(D::mstrCompanyPhoneLine(QStringLiteral(" "), QStringLiteral("02 2")), QStringLiteral("Fax 02 2"));
    QCOMPARE(D::mstrCompanyPhoneLine(QStringLiteral("02 1"), QString()), QStringLiteral("Tel. 02 1"));
    QCOMPARE(D::mstrCompanyPhoneLine(QString(), QString()), QString());

    // The last two arguments are the two letterhead parts, and either of them brings in the
    // minimum of 1520. The first says whether there is a stored value to use: with false, "800" is
    // ignored and the result is 1520.
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("1000"), true, false), 1520.0);
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("2000"), false, true), 2000.0);
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("3000"), true, true), 2550.0);
    // Zero is a valid height when no letterhead is drawn; only text that is no number falls back
    // to 1520.
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("0"), false, false), 0.0);
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("800"), false, false), 800.0);
    QCOMPARE(D::mdblBandHeight(true, QStringLiteral("alto"), false, false), 1520.0);
    QCOMPARE(D::mdblBandHeight(true, QVariant(), true, false), 1520.0);
    QCOMPARE(D::mdblBandHeight(false, QStringLiteral("800"), false, false), 1520.0);
    // The low byte is red and the high byte blue, the reverse of the order QColor shows in its hex
    // names.
    QCOMPARE(D::mclrFromValue(0xFF0000), QColor(0, 0, 255));
}

// Esc closes a preview as its close box does, wherever the focus is in it
// (the pages or a toolbar button): a document preview, a list preview and
// the modal one a window waits for, which then returns. Shift+Esc does not;
// the report windows handle no keys and stay.
// The stored height, as the settings row holds it, to the band's twips:
// blanks, a sign, digits and the locale's decimal comma, to the nearest
// whole twip with a half to the even neighbour; then at least 1520 with a
// letterhead, at most 2550. Anything else is no number: 1520.
void TestPreviewWindows::bandHeightFromTheStoredText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("letterhead");
    QTest::addColumn<double>("twips");
    // Lies midway between 1800 and 1801 and goes to the even 1800; the next row goes up to 1802 by
    // the same rule. Rounding halves upwards would give 1801 here.
    QTest::newRow("half down to even") << "1800,5" << false << 1800.0;
    QTest::newRow("half up to even") << "1801,5" << false << 1802.0;
    QTest::newRow("below a half") << "1801,49" << false << 1801.0;
    QTest::newRow("above a half") << "1800,51" << false << 1801.0;
    QTest::newRow("half with a letterhead") << "2501,5" << true << 2502.0;
    QTest::newRow("blanks and a plus") << "  +2000,5 " << false << 2000.0;
    QTest::newRow("comma without decimals") << "2000," << false << 2000.0;
    // Reads as 0.5, which rounds to the even 0; without a letterhead no minimum raises it.
    QTest::newRow("decimals alone") << ",5" << false << 0.0;
    QTest::newRow("rounded to the minimum") << "1519,5" << true << 1520.0;
    // Rounds to 2551 first and is then cut to 2550, a limit that holds without a letterhead too.
    QTest::newRow("rounded over the maximum") << "2550,6" << false << 2550.0;
    QTest::newRow("negative with a letterhead") << "-100,5" << true << 1520.0;
    // No letterhead here, so 1520 can only come from the fallback: a point accepted as decimal
    // separator would give 1802, and one ignored would give 2550.
    QTest::newRow("point is no decimal separator") << "1801.5" << false << 1520.0;
    QTest::newRow("group points") << "1.800" << false << 1520.0;
    QTest::newRow("two commas") << "1800,5,5" << false << 1520.0;
    QTest::newRow("blank inside") << "18 00" << false << 1520.0;
    QTest::newRow("sign alone") << "-" << false << 1520.0;
    QTest::newRow("exponent") << "18e2" << false << 1520.0;
    QTest::newRow("empty") << "" << false << 1520.0;
}

void TestPreviewWindows::bandHeightFromTheStoredText()
{
    QFETCH(QString, stored);
    QFETCH(bool, letterhead);
    QFETCH(double, twips);
    QCOMPARE(DocumentPreviewWindow::mdblBandHeight(true, stored, letterhead, false), twips);
    // The flag moves to the other letterhead part, which must have the same effect on the height.
    // Rows without a letterhead make the same call twice.
    QCOMPARE(DocumentPreviewWindow::mdblBandHeight(true, stored, false, letterhead), twips);
}

void TestPreviewWindows::escClosesThePreview()
{
    QPointer<TestDocPreview> doc = PrintPreviewWindow::instance<TestDocPreview>();
    doc->RunMe(2, false);
    mKeyInWindow(doc, Qt::Key_Escape, Qt::ShiftModifier);
    QVERIFY(doc && doc->isVisible());
    mKeyInWindow(doc, Qt::Key_Escape);
    // The window may be deleted already or still be waiting for it; in the second case it has to
    // be marked as unloaded.
    QVERIFY(!doc || doc->isUnloaded());
    settle();
    QVERIFY(!doc);

    FakeGrid g = gridOf(2);
    QPointer<TestListPreview> list = PrintPreviewWindow::instance<TestListPreview>();
    list->RunMe(&g, QStringLiteral("Anno 2025"), QStringLiteral("30,00"), false);
    // The key must work with the focus on a toolbar button as well, and not only on the pages.
    button(list, "cmdPDF")->setFocus();
    mKeyInWindow(list, Qt::Key_Escape);
    settle();
    QVERIFY(!list);

    // The modal one: RunMe returns once Esc has closed it.
    QPointer<TestListPreview> modal = PrintPreviewWindow::instance<TestListPreview>();
    modal->blnModal = true;
    bool blnPressed = false;
    QTimer poll;
    // RunMe does not return while the modal window is open, so the key has to come from a timer
    // that fires inside its event loop.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (modal && modal->isVisible() && !blnPressed) {
            // Set before the key is sent, so that a further tick during the closing does not send
            // it again.
            blnPressed = true;
            mKeyInWindow(modal, Qt::Key_Escape);
        }
    });
    poll.start(10);
    modal->RunMe(&g, QStringLiteral("Anno 2025"), QStringLiteral("30,00"), false);
    poll.stop();
    // Shows that the window was really open and waiting; a RunMe that returned at once would leave
    // this false.
    QVERIFY(blnPressed);
    settle();
    QVERIFY(!modal);

    QPointer<TestReportPreview> report = PrintPreviewWindow::instance<TestReportPreview>();
    report->RunMe(nullptr, false, false);
    mKeyInWindow(report, Qt::Key_Escape);
    settle();
    // The window stays open here and is closed by cleanup().
    QVERIFY(report && report->isVisible());
}

// Creates the application object that widgets need and runs the slots. The moc output is included
// after it because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestPreviewWindows)
#include "tst_previewwindows.moc"
