#pragma once
// The row of a purchase document formed from what its wizard holds: the
// texts of the header boxes, the tags of the four description boxes, the
// registration grid's rows, the total labels and the withholding step. The
// window gathers the texts; the forms of the stored values are made here.
#include "accounting/data/purchaserow.h"
#include "purchases/data/purchasetags.h"
#include "sales/invoices/data/invoicetotals.h"

#include <QList>
#include <QString>

struct PurchaseFormInput
{
    bool blnInvoice = true;  // "&Fattura" selected
    QString protocol;
    QString day, month;
    int year = 0;
    QString documentNumber;
    QString docDay, docMonth, docYear;
    QString supplierCode;
    QString paymentCode;
    QString bankCode;
    QString vatCode;
    PurchaseTags tags;
    QString notes;
    QList<JournalVatSlot> registrations;  // grid rows 1.. (at most three read)
    QString taxableTotal, outOfScopeTotal, vatTotal;
    QString declaredTotal;  // lblTotDocumento
    bool blnWithholding = false;  // chkEnableRitAcc ticked
    WithholdingBoxes withholdingBoxes;
    QString withholdingAmount;  // lblRitAcc
    QString netToPay;           // lblNettoDaPagare
};

// The row, or the message that refuses it: 126 or 159 with "Imponibile Rit.
// Acc." or "Aliquota Rit. Acc." (the withholding boxes, read as the
// withholding step reads them; a leading "-" dropped from the boxes).
struct PurchaseForm
{
    int intMessage = 0;
    QString strAt;
    WithholdingBoxes boxes;  // as the withholding boxes must now show
    PurchaseRow row;

    bool ok() const { return intMessage == 0; }
};
PurchaseForm formPurchaseRow(const PurchaseFormInput &in);
