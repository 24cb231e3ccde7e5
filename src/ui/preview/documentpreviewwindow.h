#pragma once
// DocumentPreviewWindow: the preview of one document (invoice, credit note,
// delivery note, quote, bank-receipt sheet) whose data come through the data
// environment deMERVO. It adds to the preview shell the data phase (the
// connection reopened, the company letterhead of the settings row read), the
// failure rule of that phase (message 100 and the window unloads), the
// company letterhead that every document page header begins with, and the
// connection closed when the window unloads.
//
//     void frmStampaFatturaAcc::RunMe(const QString &strCodice, bool blnPrint)
//     {
//         HourglassScope hg;
//         if (!mblnReadDocument(strCodice, <own read>)) return;
//         mRunDocument({.caption = "Anteprima di stampa - [Fattura Accompagnatoria]",
//                       .name = "Fattura n° " + ...},
//                      blnPrint, [this] { PrintInvoiceBody(); });
//     }
//
// A document whose pages close with the foot of totals and transport
// (documentpage.h) lays its rows out through mdblPrintRowsAndFoot.
#include "core/dataenv.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/settingsrow.h"
#include "ui/preview/documentpage.h"
#include "ui/preview/printpreviewwindow.h"

#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

class DocumentPreviewWindow : public PrintPreviewWindow
{
    Q_OBJECT
public:
    explicit DocumentPreviewWindow(QWidget *parent = nullptr);

    // The parts of the letterhead, as rules of their own.
    // Width of the logo's column from the logo's extent (its width, or the
    // x of its right edge on the page for a member that measures so; 0
    // without a logo): 5100 up to an extent of 5000, then the extent plus
    // 100, at most 7000.
    static double mdblLogoColumnWidth(double dblLogoExtent);
    // "P.IVA e Cod. Fisc. ...", "P.IVA ...", "C.F. ...", both joined, or empty.
    static QString mstrCompanyTaxLine(const QString &strPIva, const QString &strCodFisc);
    // "Tel. ... - Fax ...", "Tel. ...", "Fax ..." or empty.
    static QString mstrCompanyPhoneLine(const QString &strTel, const QString &strFax);
    // The letterhead band's height from the stored value and the two flags:
    // the stored value (blanks, an optional sign, digits, at most one
    // decimal separator of the locale) to the nearest whole twip, a half to
    // the even neighbour ("1800,5" is 1800, "1801,5" 1802), at least 1520
    // when a flag is on; 1520 without a settings row or a number; never
    // above 2550.
    static double mdblBandHeight(bool blnRowAvailable, const QVariant &vntStored, bool blnAddDati, bool blnAddLogo);
    // A 24-bit colour value (red in the low byte) as a colour.
    static QColor mclrFromValue(qint64 lngValue);

    // The letterhead read by the data phase (none before it or after a
    // failed one).
    const std::optional<Letterhead> &letterhead() const { return m_letterhead; }

protected:
    // Reopens the connection of deMERVO and reads the letterhead from the
    // settings row into m_letterhead. False when the connection does not
    // open, the read fails or there is no settings row; nothing is shown:
    // the caller ends the data phase with mDataPhaseFailed(), whose message
    // 100 is the one the user sees.
    bool mblnOpenCompanyData();
    // Message 100 (error) and the window unloads, closing the connection.
    void mDataPhaseFailed();
    // The data phase of a document read by its number: strCodice a whole
    // number up to lngLargest, the company data opened, then fnRead(deMERVO,
    // lngNumber, gintFiscalYear, err), whose outcome has Found, NotFound and
    // Failed (the read's error shown first). Any failure ends with
    // mDataPhaseFailed. True when the document was read.
    template <class ReadFn>
    bool mblnReadDocument(const QString &strCodice, ReadFn &&fnRead,
                          qint64 lngLargest = std::numeric_limits<qint64>::max())
    {
        bool blnNumber = false;
        const qint64 lngNumber = strCodice.trimmed().toLongLong(&blnNumber);
        if (!mblnOpenCompanyData() || !blnNumber || lngNumber > lngLargest) {
            mDataPhaseFailed();
            return false;
        }
        DbError err;
        const auto read = fnRead(deMERVO(), lngNumber, gintFiscalYear, err);
        using Read = std::remove_cv_t<decltype(read)>;
        if (read == Read::Found)
            return true;
        if (read == Read::Failed)
            mShowReadError(err);
        mDataPhaseFailed();
        return false;
    }
    // A data phase's failed read: the normal pointer, the read's error.
    static void mShowReadError(const DbError &err);
    // Draws the company block (logo and company lines) at the left margin and
    // the current y, and moves y to the top margin plus the band height,
    // which it returns.
    double mdblPrintLetterhead();
    // The member measures the logo column from the logo's right edge on the
    // page (the left margin plus its width) rather than from its width.
    bool m_blnLogoColumnFromRightEdge = false;

    // The page header of a document: what the member sets in its
    // constructor (documentpage.h), drawn by mPrintDocumentHeader.
    struct DocumentHeaderLayout
    {
        AddressBox addressee;
        AddressBox destination;
        QList<FieldTable> tables;      // stacked below the boxes, 100 under them
        QList<RowColumn> rowColumns;   // the row headings, 100 under the tables
    };
    // Draws the whole page header at the top of the page: the letterhead,
    // the two boxes (250 below the band, their three lines each), the field
    // tables with their values (one list per table), the row headings and
    // their spacer; the values only when blnValues. Leaves y at the top of
    // the rows, the font 8 pt regular, text boxes left and top, white fill.
    void mPrintDocumentHeader(const QStringList &lstAddressee, const QStringList &lstDestination,
                              const QList<QStringList> &lstTableValues, bool blnValues, bool blnBold);

    // The text of column intCol of a document's header row (row 0): empty
    // without the row or the column.
    static QString mstrHeaderText(const DbRows &rows, int intCol);
    // A yes/no of the header row: a stored number other than 0; a Null one
    // gives blnNull; false without the row or the column.
    static bool mblnHeaderFlag(const DbRows &rows, int intCol, bool blnNull);

    // What sets one document's run apart from another's.
    struct DocumentRun
    {
        QString caption;  // the window's caption
        // "Fattura n° 12": the print job's name after the application title
        // and " - ", and the PDF's subject (or its title).
        QString name;
        bool nameIsPdfTitle = false;
        double bottomMargin = 750;
        // The running title line (the application title, 7 pt, bold as the
        // setting) on every page.
        bool titleLine = false;
        // The running page line "Pagina %d di " and the page count; without
        // it the pages carry their number in their header only.
        bool pageLine = true;
    };
    // Builds the document after its data phase: the caption, the print
    // job's name, the PDF's text, the document started (page 1's header),
    // fnBody for everything below the header, the end; then the window is
    // shown, or the document printed (message 209 without a printer).
    void mRunDocument(const DocumentRun &run, bool blnPrint, const std::function<void()> &fnBody);

    // The rows' flow from the current y down to dblLimit, in the row
    // headings' columns, 8 pt (bold as the setting) with 50 above and 50
    // below every line; a page whose rows continue is closed by
    // fnPageFoot(its box's bottom).
    DocumentRowFlow mRowFlow(double dblLimit, std::function<void(double)> fnPageFoot);
    // The foot of a document with the title line and the bold setting of the
    // values; the member adds its own choices and values.
    static DocumentFoot mDocumentFoot();
    // The rows of a document whose pages close with a DocumentFoot: fnRows
    // places them in the flow down to dblLimit; a page whose rows continue
    // is closed by fnPageBreak(its box's bottom), the last one by lastFoot
    // with its values. Returns where the last page's totals begin.
    double mdblPrintRowsAndFoot(double dblLimit, std::function<void(double)> fnPageBreak,
                                const DocumentFoot &lastFoot, const std::function<void(DocumentRowFlow &)> &fnRows);

    void onUnload() override;

    std::optional<Letterhead> m_letterhead;
    DocumentHeaderLayout m_headerLayout;
};
