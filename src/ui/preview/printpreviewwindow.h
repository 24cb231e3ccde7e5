#pragma once
// PrintPreviewWindow: the shell of every print preview (`frmStampa` + subject)
// and of the report windows. A toolbar strip with the page buttons, the page
// counter, the zoom button and its menu, the PDF and print buttons, above the
// page control `vp` that shows the print kit's document.
//
// A member builds its document in its RunMe:
//
//     mBeginDocument(mstrAppTitle() + " - Fattura n° 12");  // clears, names, A4
//     kit().startDoc();              // PrintPageHeader() runs for page 1
//     ... body, kit().newPage() ...  // and again for every new page
//     mEndRunMe(blnPrint);           // "Pagina %d di N", end, NavigatePage(0),
//                                    // then show, or print (209 without a printer)
//
// Each member exists once: `T::instance<T>()` gives the open window or a
// fresh one; closing (unloading) the window releases it.
#include "ui/print/printkit.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class PrintPreviewView;
class QFrame;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

class PrintPreviewWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PrintPreviewWindow(QWidget *parent = nullptr);
    ~PrintPreviewWindow() override;

    // The open instance of a member, or a new one when none is open.
    template <class T>
    static T *instance()
    {
        static QPointer<T> s_instance;
        if (!s_instance || s_instance->isUnloaded())
            s_instance = new T();
        return s_instance.data();
    }

    PrintKit &kit() { return m_kit; }
    const PrintKit &kit() const { return m_kit; }
    PrintPreviewView *vp() const { return m_vp; }

    // mode 0 refresh, 1 first page, 2 last page, 3 previous page, 4 next page.
    void NavigatePage(int intMode);

    // The handlers of the window's controls (also reachable by clicks).
    void cmdStampa_Click();
    void cmdPDF_Click();
    void tlbZoom_ButtonClick(const QString &strKey);
    void tlbZoom_ButtonMenuClick(const QString &strKey);

    // Closes the window and releases the instance (Unload of the window).
    void Unload();
    bool isUnloaded() const { return m_blnUnloaded; }

    // The texts written into the PDF file. Title, author and creator default
    // to the application title with its version; the subject to empty.
    void setPdfTitle(const QString &s) { m_pdf.title = s; }
    void setPdfAuthor(const QString &s) { m_pdf.author = s; }
    void setPdfSubject(const QString &s) { m_pdf.subject = s; }
    void setPdfCreator(const QString &s) { m_pdf.creator = s; }
    const PdfInfo &pdfInfo() const { return m_pdf; }

    // Prints the whole document after the print dialog; with no printer
    // installed, message 209 and nothing else. False when nothing was printed.
    bool mblnPrintDocument();

protected:
    // The member's page header: run by the kit at the start of every page.
    virtual void PrintPageHeader() {}
    // What the member does when the window unloads (before it is released).
    virtual void onUnload() {}

    // Discards the document and prepares the next one: print-job name, A4
    // portrait, margins left 300, top 700, right 300 and the given bottom,
    // the document font Arial 8.25 regular (also the running texts').
    void mBeginDocument(const QString &strDocName, double dblBottomMargin = 1200);
    // The common end of every RunMe: page footer "Pagina %d di " + page
    // count, end of the document, NavigatePage(0); then print and unload
    // (blnPrint: message 209 alone when no printer is installed) or show the
    // window non-modal, in front and maximised (no printer needed).
    void mEndRunMe(bool blnPrint);
    // Ends the document and refreshes the page buttons (used by mEndRunMe and
    // by the members whose footer differs).
    void mFinishDocument();
    // The check, the print or the show of mEndRunMe alone.
    void mShowOrPrint(bool blnPrint);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Esc, with no Shift, Ctrl or Alt held, closes the window as its close
    // box does; a member whose window handles no keys turns it off.
    void mSetEscCloses(bool blnCloses) { m_blnEscCloses = blnCloses; }

private:
    void buildControls();

    PrintKit m_kit;
    PdfInfo m_pdf;
    bool m_blnUnloaded = false;
    bool m_blnEscCloses = true;

    QFrame *m_fraToolbar = nullptr;
    QToolButton *m_cmdPrima = nullptr;
    QToolButton *m_cmdPrecedente = nullptr;
    QFrame *m_label1 = nullptr;
    QLabel *m_lblPagina = nullptr;
    QToolButton *m_cmdSuccessiva = nullptr;
    QToolButton *m_cmdUltima = nullptr;
    QToolBar *m_tlbZoom = nullptr;
    QToolButton *m_zoomButton = nullptr;
    QMenu *m_zoomMenu = nullptr;
    QToolButton *m_cmdPDF = nullptr;
    QToolButton *m_cmdStampa = nullptr;
    PrintPreviewView *m_vp = nullptr;
};
