#pragma once
// frmStampaFatturaAcc: the printed accompanying invoice ("ACC"). RunMe reads
// the invoice of the working year by number with its due dates, order
// reference and rows, lays it out on A4 pages (letterhead, addressee and
// destination, document, bank and payment tables, the rows over as many
// pages as they need, totals, VAT summary, withholding, transport and goods
// tables, due dates) and shows the preview or prints it.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

class frmStampaFatturaAcc : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaFatturaAcc(QWidget *parent = nullptr);

    // strCodice: the invoice number within the working year; blnPrint True
    // prints without showing the window.
    void RunMe(const QString &strCodice, bool blnPrint);

    // What the last data phase read (indexed column, row).
    const DbRows &invoiceRow() const { return vntFattura; }
    const DbRows &dueDateRows() const { return vntScadenze; }
    const DbRows &invoiceRows() const { return vntRighe; }
    // The vertical position where the last page's totals begin.
    double totalsTop() const { return m_totalsTop; }

    // The row-area limit: 11500, 10815 with withholding tax.
    static double mdblRowLimit(bool blnWithholding) { return blnWithholding ? 10815 : 11500; }

protected:
    void PrintPageHeader() override;

private:
    // The rows, and the foot of the last page with its values.
    void PrintInvoiceBody();
    // The foot without its values under the box of a page whose rows go on.
    void PrintInvoicePageBreak(double dblPosition);
    // The foot's contents for this invoice.
    DocumentFoot footOfInvoice() const;
    QString field(int intCol) const;
    bool hasInvoice() const { return vntFattura.isArray() && vntFattura.rowCount() > 0; }

    DbRows vntFattura;
    DbRows vntScadenze;
    DbRows vntRifOrdine;
    DbRows vntRighe;
    double m_totalsTop = 0;
};
