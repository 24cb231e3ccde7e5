#pragma once
// frmStampaNotaCredito: the printed credit note. RunMe reads the credit note
// of the working year by number with its order reference and rows, lays it
// out on A4 pages (letterhead, addressee and dispatch boxes, document, bank
// and payment tables, the rows over as many pages as they need, and on every
// page the foot of totals, VAT summary and withholding, filled on the last
// one) and shows the preview or prints it.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

class frmStampaNotaCredito : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaNotaCredito(QWidget *parent = nullptr);

    // strCodice: the credit note's number within the working year; blnPrint
    // True prints without showing the window.
    void RunMe(const QString &strCodice, bool blnPrint);

    // What the last data phase read (indexed column, row).
    const DbRows &creditNoteRow() const { return vntDati; }
    const DbRows &creditNoteRows() const { return vntRighe; }

    // The row-area limit: 13200, 12515 with withholding tax.
    static double mdblRowLimit(bool blnWithholding) { return blnWithholding ? 12515 : 13200; }

protected:
    void PrintPageHeader() override;

private:
    // The rows, and the closing boxes of the last page with their values.
    void PrintCreditNoteBody();
    // The foot without its values under the box of a page whose rows go on.
    void PrintInvoicePageBreak(double dblRowsBottom);
    DocumentFoot footOfCreditNote() const;
    QString field(int intCol) const;
    bool hasCreditNote() const { return vntDati.isArray() && vntDati.rowCount() > 0; }

    DbRows vntDati;
    DbRows vntRifOrdine;
    DbRows vntRighe;
};
