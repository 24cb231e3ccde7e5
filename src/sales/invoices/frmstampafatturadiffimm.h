#pragma once
// frmStampaFatturaDiffImm: the printed deferred ("DIF") or immediate ("IMM")
// invoice. RunMe reads the invoice of the working year by number with its due
// dates, order reference and rows (a deferred invoice's grouped by delivery
// note, each group under its reference line, the free rows last), lays it
// out on A4 pages (letterhead, holder and mailing boxes, document, bank and
// payment tables, the rows over as many pages as they need, the foot of
// totals, VAT summary, withholding and due dates, filled on the last page)
// and shows the preview or prints it.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

#include <QHash>

class frmStampaFatturaDiffImm : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaFatturaDiffImm(QWidget *parent = nullptr);

    // strTipoFattura "DIF" or "IMM" (any case); strCodice the invoice number
    // within the working year; blnPrint True prints without showing the window.
    void RunMe(const QString &strTipoFattura, const QString &strCodice, bool blnPrint);

    // What the last data phase read (indexed column, row).
    const DbRows &invoiceHeader() const { return mvntInvoiceHeader; }
    const DbRows &invoiceRows() const { return mvntInvoiceRows; }
    const DbRows &dueDateRows() const { return mvntDueDates; }

    // The row-area limit: 13200, 12515 with withholding tax.
    static double mdblRowLimit(bool blnWithholding) { return blnWithholding ? 12515 : 13200; }

protected:
    void PrintPageHeader() override;

private:
    // The rows, and the foot of the last page with its values.
    void PrintInvoiceBody();
    // The foot without its values under the box of a page whose rows go on.
    void PrintInvoicePageBreak(double dblTop);
    // The group line before row intRow: a delivery note's reference, or the
    // spacer before the free rows; false when none goes there.
    bool PrintDdtReferences(int intRow, PrintTable &line, const DocumentRowFlow &flow);
    DocumentFoot footOfInvoice() const;
    QString field(int intCol) const;
    bool hasInvoice() const { return mvntInvoiceHeader.isArray() && mvntInvoiceHeader.rowCount() > 0; }

    DbRows mvntInvoiceHeader;
    DbRows mvntDueDates;
    DbRows mvntOrderReference;
    DbRows mvntInvoiceRows;
    QHash<qint64, QString> mvntDdtReferences;
    qint64 m_previousNote = 0;
};
