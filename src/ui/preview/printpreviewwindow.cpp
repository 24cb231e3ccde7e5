/*
 * Provides the window around a print document: page and zoom buttons, printing with a progress
 * dialog, and PDF export. The window and its page view share one print kit, m_kit. A document
 * starts with mBeginDocument, is drawn into the kit, and ends with mEndRunMe, which sets the
 * footer, closes the document, resets the view and then shows the window or prints and unloads it.
 * Closing passes through closeEvent, where m_blnUnloaded makes the unload hook run a single time.
 */
#include "ui/preview/printpreviewwindow.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "ui/preview/printpreviewview.h"
#include "ui/fieldcheck.h"
#include "ui/filedialogs.h"
#include "ui/print/printenv.h"
#include "ui/twips.h"
#include "ui/windowkeys.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace {

// At 96 dpi a pixel is 15 twips, so the design size is 537 by 429 pixels.
constexpr int kDesignWidth = 8055;   // client area at design, twips
constexpr int kDesignHeight = 6435;

// The parent must not be null, because the icon comes from its style. Strong focus lets a click
// take the focus as well as Tab, which is why the page buttons hand it back to the pages
// afterwards.
QToolButton *pictureButton(QWidget *parent, const char *name, QStyle::StandardPixmap pix, const QString &tip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setIcon(parent->style()->standardIcon(pix));
    b->setToolTip(tip);
    b->setAutoRaise(false);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}  // namespace

PrintPreviewWindow::PrintPreviewWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    // Closing also deletes the object, so it has to be created with new, and plain pointers to it
    // dangle once it has been closed.
    setAttribute(Qt::WA_DeleteOnClose);
    m_pdf.title = m_pdf.author = m_pdf.creator = mstrAppVersionTitle();
    m_kit.setNewPageHandler([this] { PrintPageHeader(); });
    // The controls must exist before the first resize event, since resizeEvent places m_vp without
    // a null test.
    buildControls();
    mAddKeyPreview(this, [this](QKeyEvent *e) {
        if (m_blnEscCloses && e->key() == Qt::Key_Escape && mblnPlainKey(e))
            Unload();
    });
    // Restored, the window is centred on the screen at its design size.
    resize(msizeTwips(kDesignWidth, kDesignHeight));
    if (const QScreen *scr = QGuiApplication::primaryScreen())
        move(scr->availableGeometry().center() - rect().center());
}

PrintPreviewWindow::~PrintPreviewWindow() = default;

void PrintPreviewWindow::buildControls()
{
    m_fraToolbar = new QFrame(this);
    m_fraToolbar->setObjectName(QStringLiteral("fraToolbar"));
    mPlaceTwips(m_fraToolbar, 30, 0, 7995, 465);

    m_cmdPrima = pictureButton(m_fraToolbar, "cmdPrima", QStyle::SP_MediaSkipBackward, QStringLiteral("Prima pagina"));
    m_cmdPrecedente =
        pictureButton(m_fraToolbar, "cmdPrecedente", QStyle::SP_MediaSeekBackward, QStringLiteral("Pagina precedente"));
    m_label1 = new QFrame(m_fraToolbar);
    m_label1->setObjectName(QStringLiteral("Label1"));
    m_label1->setFrameShape(QFrame::Box);
    m_lblPagina = new QLabel(QStringLiteral("1/1"), m_fraToolbar);
    m_lblPagina->setObjectName(QStringLiteral("lblPagina"));
    m_lblPagina->setAlignment(Qt::AlignCenter);
    m_cmdSuccessiva =
        pictureButton(m_fraToolbar, "cmdSuccessiva", QStyle::SP_MediaSeekForward, QStringLiteral("Pagina successiva"));
    m_cmdUltima = pictureButton(m_fraToolbar, "cmdUltima", QStyle::SP_MediaSkipForward, QStringLiteral("Ultima pagina"));

    m_tlbZoom = new QToolBar(m_fraToolbar);
    m_tlbZoom->setObjectName(QStringLiteral("tlbZoom"));
    m_zoomButton = new QToolButton(m_tlbZoom);
    m_zoomButton->setObjectName(QStringLiteral("zoom"));
    // The strip shows the button's picture; its text is the zoom key's "Zoom".
    m_zoomButton->setText(QStringLiteral("Zoom"));
    m_zoomButton->setToolTip(QStringLiteral("Zoom"));
    m_zoomButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    // This mode splits the button: a click on the picture emits clicked and goes to whole-page
    // zoom, while the arrow opens the menu.
    m_zoomButton->setPopupMode(QToolButton::MenuButtonPopup);
    m_zoomMenu = new QMenu(m_zoomButton);
    m_zoomMenu->setObjectName(QStringLiteral("mnuZoom"));
    // The second text is the key that tlbZoom_ButtonMenuClick matches, and an empty key makes a
    // separator. A new percentage must also be added to the list accepted there, or its entry does
    // nothing.
    const QList<QPair<QString, QString>> entries{
        {QStringLiteral("Pagina Intera"), QStringLiteral("pagina_intera")},
        {QStringLiteral("Larghezza Pagina"), QStringLiteral("larghezza_pagina")},
        {QStringLiteral("Due Pagine"), QStringLiteral("due_pagine")},
        {QStringLiteral("Pagine Multiple"), QStringLiteral("pagine_multiple")},
        {QString(), QString()},
        {QStringLiteral("150%"), QStringLiteral("zoom_150")},
        {QStringLiteral("100%"), QStringLiteral("zoom_100")},
        {QStringLiteral("75%"), QStringLiteral("zoom_75")},
        {QStringLiteral("50%"), QStringLiteral("zoom_50")},
        {QStringLiteral("25%"), QStringLiteral("zoom_25")},
    };
    for (const auto &[text, key] : entries) {
        if (key.isEmpty()) {
            m_zoomMenu->addSeparator();
            continue;
        }
        QAction *a = m_zoomMenu->addAction(text);
        a->setObjectName(key);
        connect(a, &QAction::triggered, this, [this, key = key] { tlbZoom_ButtonMenuClick(key); });
    }
    m_zoomButton->setMenu(m_zoomMenu);
    m_tlbZoom->addWidget(m_zoomButton);
    connect(m_zoomButton, &QToolButton::clicked, this, [this] { tlbZoom_ButtonClick(QStringLiteral("zoom")); });

    m_cmdPDF = pictureButton(m_fraToolbar, "cmdPDF", QStyle::SP_DialogSaveButton, QStringLiteral("Esporta in PDF"));
    m_cmdStampa = pictureButton(m_fraToolbar, "cmdStampa", QStyle::SP_FileIcon, QStringLiteral("Stampa"));

    // Places inside the strip (the strip's design top is 60 twips above the window).
    mPlaceTwips(m_cmdPrima, 60, 90, 465, 315);
    mPlaceTwips(m_cmdPrecedente, 540, 90, 465, 315);
    mPlaceTwips(m_label1, 1020, 90, 735, 315);
    mPlaceTwips(m_lblPagina, 1050, 150, 675, 195);
    mPlaceTwips(m_cmdSuccessiva, 1770, 90, 465, 315);
    mPlaceTwips(m_cmdUltima, 2250, 90, 465, 315);
    mPlaceTwips(m_tlbZoom, 2970, 60, 615, 390);
    mPlaceTwips(m_cmdPDF, 3855, 90, 465, 315);
    mPlaceTwips(m_cmdStampa, 4590, 90, 465, 315);
    // The number and its box are siblings that overlap (twips 1050 to 1725 inside 1020 to 1755),
    // so the stacking order decides whether the frame can cover the text.
    m_lblPagina->raise();

    m_vp = new PrintPreviewView(&m_kit, this);

    // Page buttons: hourglass, NavigatePage with the button's mode, focus back to the pages.
    const QList<QPair<QToolButton *, int>> pageButtons{
        {m_cmdPrima, 1}, {m_cmdUltima, 2}, {m_cmdPrecedente, 3}, {m_cmdSuccessiva, 4}};
    for (const auto &[btn, mode] : pageButtons)
        connect(btn, &QToolButton::clicked, this, [this, mode = mode] {
            HourglassScope hg;
            NavigatePage(mode);
            m_vp->setFocus();
        });
    connect(m_cmdStampa, &QToolButton::clicked, this, [this] { cmdStampa_Click(); });
    connect(m_cmdPDF, &QToolButton::clicked, this, [this] { cmdPDF_Click(); });

    // Keyboard order: vp, first, previous, next, last, zoom, PDF, print.
    mSetTabOrder({m_vp, m_cmdPrima, m_cmdPrecedente, m_cmdSuccessiva, m_cmdUltima, m_zoomButton, m_cmdPDF, m_cmdStampa});
}

void PrintPreviewWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The page control keeps a 60-twip border on the left, right and bottom,
    // and grows and shrinks with the window; the strip stays as it is.
    const int left = mintTwipsToPixels(60);
    const int top = mintTwipsToPixels(480);
    m_vp->setGeometry(left, top, std::max(80, width() - 2 * left), std::max(80, height() - top - left));
}

// Modes 1 to 4 go to the first, last, previous and next page; any other value moves nothing and
// only refreshes the buttons and the counter. Mode 4 on page 2 of 3 shows "3/3" and disables next
// and last. An empty document reads "1/1" with all four page buttons disabled.
void PrintPreviewWindow::NavigatePage(int intMode)
{
    const int n = std::max(1, m_kit.pageCount());
    int p = m_vp->previewPage();
    // Stepping by one page leaves the two-page and multiple-page zooms for a whole page, while
    // first and last keep them. At either end of the document a step changes neither page nor
    // zoom.
    const auto leaveMultiView = [this] {
        const auto m = m_vp->zoomMode();
        if (m == PrintPreviewView::ZoomTwoPages || m == PrintPreviewView::ZoomMultiplePages)
            m_vp->setZoomMode(PrintPreviewView::ZoomWholePage);
    };
    switch (intMode) {
    case 1:
        p = 1;
        m_vp->setPreviewPage(p);
        break;
    case 2:
        p = n;
        m_vp->setPreviewPage(p);
        break;
    case 3:
        if (p > 1) {
            leaveMultiView();
            m_vp->setPreviewPage(--p);
        }
        break;
    case 4:
        if (p < n) {
            leaveMultiView();
            m_vp->setPreviewPage(++p);
        }
        break;
    default:
        break;
    }
    m_cmdPrima->setEnabled(p != 1);
    m_cmdPrecedente->setEnabled(p != 1);
    m_cmdUltima->setEnabled(p != n);
    m_cmdSuccessiva->setEnabled(p != n);
    m_lblPagina->setText(QString::number(p) + QLatin1Char('/') + QString::number(n));
    m_lblPagina->raise();
}

void PrintPreviewWindow::tlbZoom_ButtonClick(const QString &strKey)
{
    HourglassScope hg;
    if (strKey == QLatin1String("zoom"))
        m_vp->setZoomMode(PrintPreviewView::ZoomWholePage);
}

void PrintPreviewWindow::tlbZoom_ButtonMenuClick(const QString &strKey)
{
    HourglassScope hg;
    if (strKey == QLatin1String("pagina_intera"))
        m_vp->setZoomMode(PrintPreviewView::ZoomWholePage);
    else if (strKey == QLatin1String("larghezza_pagina"))
        m_vp->setZoomMode(PrintPreviewView::ZoomPageWidth);
    else if (strKey == QLatin1String("due_pagine"))
        m_vp->setZoomMode(PrintPreviewView::ZoomTwoPages);
    else if (strKey == QLatin1String("pagine_multiple"))
        m_vp->setZoomMode(PrintPreviewView::ZoomMultiplePages);
    else if (strKey.startsWith(QLatin1String("zoom_"))) {
        bool ok = false;
        // Skips the five characters of "zoom_", so "zoom_75" gives 75. Text that is not a number,
        // or a percentage outside the list, leaves the zoom as it was.
        const int pct = strKey.mid(5).toInt(&ok);
        if (ok && (pct == 150 || pct == 100 || pct == 75 || pct == 50 || pct == 25))
            m_vp->setZoomPercent(pct);
    }
}

// Returns false when no printer is installed or the dialog is declined, otherwise the result of
// the kit's print. The print button and mShowOrPrint ignore it.
bool PrintPreviewWindow::mblnPrintDocument()
{
    if (!mblnPrinterInstalled()) {
        mintShowMessageAs(209, MsgKind::Error);
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_kit.docName());
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Preset before the dialog opens. The upper bound is at least 1, so an empty document does not
    // ask for the range 1 to 0.
    printer.setFromTo(1, std::max(1, m_kit.pageCount()));
    if (!mblnPrintDialog(printer, this))
        return false;

    const int n = m_kit.pageCount();
    QProgressDialog progress(this);
    progress.setWindowTitle(QStringLiteral("Stampa in corso..."));
    progress.setCancelButtonText(QStringLiteral("Annulla"));
    progress.setRange(0, n);
    progress.setMinimumDuration(0);
    progress.setWindowModality(Qt::WindowModal);
    // Built after the dialog because the user may have chosen another printer or a file there; the
    // file name, when there is one, takes the place of the printer's location.
    const QString where = QStringLiteral("sulla %1 su %2")
                              .arg(printer.printerName(),
                                   printer.outputFileName().isEmpty()
                                       ? QPrinterInfo::printerInfo(printer.printerName()).location()
                                       : printer.outputFileName());
    const QString pageLine = QStringLiteral("Pagina %d di ") + QString::number(n);
    // The callback reports a page and returns false once the user has cancelled. Events must be
    // processed in it, or the click on the cancel button would not be noticed during the run. For
    // page 2 of 5 the label reads "Pagina 2 di 5" and the bar stands at 1.
    const bool ok = m_kit.print(printer, [&](int intPage) {
        QString line = pageLine;
        line.replace(QLatin1String("%d"), QString::number(intPage));
        progress.setLabelText(where + QLatin1Char('\n') + line);
        progress.setValue(intPage - 1);
        QApplication::processEvents();
        return !progress.wasCanceled();
    });
    progress.setValue(n);
    return ok;
}

void PrintPreviewWindow::cmdStampa_Click()
{
    mblnPrintDocument();
}

void PrintPreviewWindow::cmdPDF_Click()
{
    QString strFileName;
    const QString path = mstrGetPdfFileName(strFileName, this);
    if (path.trimmed().isEmpty())
        return;
    mShowPrintWait();
    // Lets the wait notice paint before writePdf keeps this thread busy; the second call likewise
    // clears it before a message appears.
    QApplication::processEvents();
    QString err;
    const bool ok = m_kit.writePdf(path, m_pdf, &err);
    mHidePrintWait();
    QApplication::processEvents();
    if (ok) {
        mintShowMessageAs(258, MsgKind::Information);
        return;
    }
    // Message 257 with what went wrong: the file that could not be written.
    ShownMessage msg;
    msg.id = 257;
    msg.kind = MsgKind::Error;
    msg.text = mstrLoadMessage(257) + QStringLiteral("\n\n") + err;
    mpMessagePresenter()->present(msg);
}

void PrintPreviewWindow::mBeginDocument(const QString &strDocName, double dblBottomMargin)
{
    // Clears the kit and then sets fonts, colours, alignment and margins again, so that a second
    // document in the same window does not start with what the first one left.
    m_kit.clear();
    m_kit.setDocName(strDocName);
    m_kit.setPaperA4Portrait();
    m_kit.setMargins(300, 700, 300, dblBottomMargin);
    m_kit.setFontSize(8.25);
    m_kit.setBold(false);
    m_kit.setUnderline(false);
    m_kit.setTextColor(Qt::black);
    m_kit.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    m_kit.setFillColor(Qt::white);
    m_kit.setPenWidth(0);
    m_kit.setRunningFont(8.25, false);
}

void PrintPreviewWindow::mFinishDocument()
{
    m_kit.endDoc();
    // The view drops its images and returns to page 1 only after the document has ended, and mode
    // 0 then brings the counter in line: three pages read "1/3".
    m_vp->documentChanged();
    NavigatePage(0);
}

void PrintPreviewWindow::mShowOrPrint(bool blnPrint)
{
    // A preview and its PDF need no printer: only printing asks for one
    // (message 209 from mblnPrintDocument when none is installed).
    if (blnPrint) {
        mblnPrintDocument();
        // Runs whether the print succeeded, failed or was cancelled. The window is then due for
        // deletion, so a caller must not go on using it after a call with blnPrint true.
        Unload();
        return;
    }
    // A hidden or minimized window opens maximized, while one already on screen keeps its size.
    if (isMinimized() || !isVisible())
        showMaximized();
    else
        show();
    raise();
    activateWindow();
    m_vp->setFocus();
}

void PrintPreviewWindow::mEndRunMe(bool blnPrint)
{
    // The total is known only once the body is complete, so nothing that could add a page may be
    // drawn after this count. Only the total is filled in here; "%d" stays in the text as the
    // place of the page number.
    m_kit.setPageFooter(QStringLiteral("Pagina %d di ") + QString::number(m_kit.pageCount()));
    mFinishDocument();
    mShowOrPrint(blnPrint);
}

void PrintPreviewWindow::Unload()
{
    if (m_blnUnloaded)
        return;
    close();
}

void PrintPreviewWindow::closeEvent(QCloseEvent *event)
{
    if (!m_blnUnloaded) {
        HourglassScope hg;
        // Set before the hook runs, so that an Unload called from inside onUnload returns at once
        // and a second close event skips the hook.
        m_blnUnloaded = true;
        onUnload();
    }
    event->accept();
}
