#pragma once
// frmStampaPreventivo: the printed quote. RunMe reads the quote of the
// working year by number with its notes and rows, lays it out on A4 pages
// (letterhead, the customer's two addresses, document, terms and subject
// tables, the rows and then the notes over as many pages as they need, the
// totals box on every page with its amounts on the last, the closing note
// and the signature block) and shows the preview or prints it.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

class frmStampaPreventivo : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaPreventivo(QWidget *parent = nullptr);

    // strCodice: the quote number within the working year; blnPrint True
    // prints without showing the window.
    void RunMe(const QString &strCodice, bool blnPrint);

    // What the last data phase read (indexed column, row).
    const DbRows &quoteRow() const { return vntArrayDati; }
    const DbRows &noteRows() const { return vntArrayNote; }
    const DbRows &quoteRows() const { return vntArrayRighe; }
    // Where the last page's totals box begins.
    double totalsTop() const { return m_totalsTop; }

    // The row-area limit: 12920 with the signature block, 13660 without.
    static double mdblRowLimit(bool blnSignature) { return blnSignature ? 12920 : 13660; }

protected:
    void PrintPageHeader() override;

private:
    void PrintQuoteBody();
    // The totals box 100 below dblPosition, with its amounts when blnValues.
    void PrintQuoteTotals(double dblPosition, bool blnValues);
    void PrintQuotePageBreak(double dblPosition) { PrintQuoteTotals(dblPosition, false); }
    QString field(int intCol) const;
    // Signature wanted: anything but a stored False (Null included).
    bool blnSignature() const;
    bool hasQuote() const { return vntArrayDati.isArray() && vntArrayDati.rowCount() > 0; }

    DbRows vntArrayDati;
    DbRows vntArrayNote;
    DbRows vntArrayRighe;
    double m_totalsTop = 0;
};
