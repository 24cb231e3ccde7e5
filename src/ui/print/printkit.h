#pragma once
// The print kit: builds a document of A4 pages once, as a retained model of
// drawing items in twips (1/1440 inch, from the paper's top-left corner), and
// replays the same items to the on-screen preview, the printer and the PDF
// file. The text of every item is measured and broken into lines when it is
// added (printtext.h), so page breaks never depend on the device.
//
// Page flow: startDoc() opens page 1 and newPage() every further page; both
// run the new-page handler (the caller's page header) before returning, with
// the current position at the left and top margins. endDoc() stamps the
// running texts on every page: the running title and the page footer, whose
// "%d" becomes each page's number, so a footer set after the body can carry
// the page count ("Pagina %d di 3").
#include "ui/print/printtable.h"
#include "ui/print/printtext.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPrinter;

struct PrintTextRun
{
    QPointF baseline;  // start of the line's baseline
    QString text;
};

struct PrintItem
{
    enum class Kind { Text, Line, Rect, Picture };
    Kind kind = Kind::Text;
    QRectF rect;     // text box, rectangle, picture
    QLineF line;     // line
    QString text;    // text: the whole text as given
    QList<PrintTextRun> runs;  // text: its lines as drawn
    double points = 8.25;
    bool bold = false;
    bool underline = false;
    QColor color = Qt::black;  // text or line colour
    QColor fill;               // rectangle fill (invalid: none)
    double penWidth = 0;       // twips; 0 the thinnest line of the device
    QImage image;
    bool clip = false;         // text: clipped to its rectangle
};

struct PrintPage
{
    QList<PrintItem> items;

    // The text items whose text equals strText / contains strPart.
    QList<const PrintItem *> textItems(const QString &strText) const;
    const PrintItem *findText(const QString &strPart) const;
    // Every text of the page, in drawing order.
    QStringList texts() const;
};

// Document information written into a PDF file.
struct PdfInfo
{
    QString title;
    QString author;
    QString subject;
    QString creator;
};

class PrintKit
{
public:
    PrintKit();

    // ---- document ----
    // Discards every page (and the running texts) of an earlier build.
    void clear();
    void setDocName(const QString &strName) { m_docName = strName; }
    QString docName() const { return m_docName; }
    // A4 portrait is the only paper; kept so that the page set-up reads as a step.
    void setPaperA4Portrait() {}
    double pageWidth() const { return kA4Width; }
    double pageHeight() const { return kA4Height; }
    void setMargins(double dblLeft, double dblTop, double dblRight, double dblBottom);
    double marginLeft() const { return m_marginL; }
    double marginTop() const { return m_marginT; }
    double marginRight() const { return m_marginR; }
    double marginBottom() const { return m_marginB; }
    // The y below which nothing flows (page height less the bottom margin).
    double bodyBottom() const { return kA4Height - m_marginB; }

    // The page header: run at the start of every page, page 1 included.
    void setNewPageHandler(std::function<void()> fn) { m_onNewPage = std::move(fn); }
    void startDoc();
    void newPage();
    void endDoc();
    bool isDocOpen() const { return m_docOpen; }
    int pageCount() const { return int(m_pages.size()); }
    // Number of the page being drawn (1 = first).
    int currentPage() const { return int(m_pages.size()); }
    // True while nothing has been drawn on the current page since its page
    // header: a page loop uses it to place an item taller than an empty page
    // on that page anyway (clipped by the paper) instead of breaking again.
    bool isPageFresh() const { return m_fresh; }

    // Running texts, stamped on every page by endDoc().
    void setRunningTitle(const QString &strText) { m_runningTitle = strText; }
    void setPageFooter(const QString &strText) { m_footer = strText; }
    QString pageFooter() const { return m_footer; }
    void setRunningFont(double dblPoints, bool blnBold);

    // ---- drawing state ----
    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double dblX) { m_x = dblX; }
    void setY(double dblY) { m_y = dblY; }
    void setFontSize(double dblPoints) { m_points = dblPoints; }
    double fontSize() const { return m_points; }
    void setBold(bool blnBold) { m_bold = blnBold; }
    bool bold() const { return m_bold; }
    void setUnderline(bool blnOn) { m_underline = blnOn; }
    void setTextColor(const QColor &color) { m_textColor = color; }
    // Alignment of text boxes inside their box; its horizontal part also
    // places tables and paragraphs between the margins.
    void setTextAlign(Qt::Alignment align) { m_align = align; }
    Qt::Alignment textAlign() const { return m_align; }
    void setFillColor(const QColor &color) { m_fill = color; }
    void setPenWidth(double dblTwips) { m_penWidth = dblTwips; }
    // Text boxes drawn next show only the lines that fit inside the box (the
    // first line at least, cut at the box's edges); the others are neither
    // drawn nor written into the PDF's text.
    void setClipText(bool blnClip) { m_clipText = blnClip; }
    double penWidth() const { return m_penWidth; }

    // ---- drawing ----
    // Text inside a box, aligned as set. Height 0: the box is as tall as its
    // text. Without word wrap only the line breaks of the text start lines.
    void textBox(const QString &strText, double dblLeft, double dblTop, double dblWidth, double dblHeight,
                 bool blnWordWrap = true);
    // A paragraph at the current position, wrapped at the right margin; the
    // position moves below it. Its lines flow like table rows: a line that
    // would cross the bottom margin of a page that already holds something
    // starts a new page (the page header runs) and the text goes on there.
    void paragraph(const QString &strText);
    void line(double x1, double y1, double x2, double y2);
    // A rectangle with a hairline frame, filled in the fill colour.
    void rect(double x1, double y1, double x2, double y2);
    // A picture at its own physical size (its resolution, 96 dpi when it has
    // none). Returns false when the file cannot be read as a picture; the
    // width drawn goes to *pdblWidth. A file is read once per document: every
    // page draws the same image, so a PDF file holds it once.
    bool picture(const QString &strPath, double dblX, double dblY, double *pdblWidth = nullptr);
    double picture(const QImage &img, double dblX, double dblY);
    static QSizeF pictureSize(const QImage &img);
    // The picture of a file; a null image when the file is missing,
    // unreadable, not a picture, or cut short (a PNG without its end chunk, a
    // JPEG without its end marker), so that a damaged file prints as nothing
    // rather than as a half-filled block.
    static QImage loadPicture(const QString &strPath);

    // ---- tables ----
    // A table whose cells default to the current font.
    PrintTable newTable(int intRows, int intCols, PrintTable::Border enmBorder = PrintTable::NoBorder) const;
    // Draws the table at the current y (x from the horizontal text alignment:
    // left margin, centred or ending at the right margin) and moves y below
    // it. A row that would cross the bottom margin of a page that already
    // holds something else starts a new page first. A measured row taller
    // than the room of an empty page (or one that meets the bottom margin on
    // a page holding nothing else) flows instead: each cell prints the lines
    // that fit above the bottom margin, and goes on with the next ones below
    // the page header of the next page, until every line is printed once.
    // Only the first row of a table begun on a page that holds nothing yet
    // stays whole there: the caller's page loop has placed it (isPageFresh).
    void endTable(const PrintTable &tbl);

    // ---- the built document ----
    const QList<PrintPage> &pages() const { return m_pages; }
    const PrintPage &page(int intPage) const { return m_pages.at(intPage - 1); }

    // Replays page intPage (1 = first) on a painter whose coordinates are twips.
    void paintPage(QPainter &painter, int intPage) const;
    // The page as an image at dblScale device pixels per twip.
    QImage renderPage(int intPage, double dblScale) const;
    // Sends every page (or the printer's page range) to the printer.
    bool print(QPrinter &printer, const std::function<bool(int)> &onPage = {}) const;
    // Writes every page into a PDF file with its document information. The
    // file is written beside the target and takes its place only once it is
    // whole and closed: false (with the reason, naming the file, in
    // *pstrError) when it cannot be written, and a file already there stays
    // as it was.
    bool writePdf(const QString &strPath, const PdfInfo &info, QString *pstrError = nullptr) const;

private:
    void addItem(PrintItem item);
    void beginPage();
    PrintItem makeText(const QString &strText, const QRectF &box, double dblPoints, bool blnBold,
                       bool blnUnderline, const QColor &color, Qt::Alignment align, bool blnWrap,
                       double dblPadding) const;
    void stampRunningTexts();

    QList<PrintPage> m_pages;
    QHash<QString, QImage> m_pictures;  // the files read for this document
    QString m_docName;
    std::function<void()> m_onNewPage;
    bool m_docOpen = false;
    bool m_inHandler = false;
    bool m_fresh = false;
    double m_pageTop = 700;  // where the body of the current page starts (below its header)

    double m_marginL = 300, m_marginT = 700, m_marginR = 300, m_marginB = 1200;
    double m_x = 300, m_y = 700;
    double m_points = 8.25;
    bool m_bold = false;
    bool m_underline = false;
    QColor m_textColor = Qt::black;
    Qt::Alignment m_align = Qt::AlignLeft | Qt::AlignTop;
    QColor m_fill = Qt::white;
    double m_penWidth = 0;
    bool m_clipText = false;

    QString m_runningTitle;
    QString m_footer;
    double m_runningPoints = 8.25;
    bool m_runningBold = false;
};
