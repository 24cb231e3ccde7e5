#pragma once
// frmTotali: the small modal window that shows the totals of a document
// register for the period it shows. It computes nothing: the register sums
// its rows and hands over the texts; the kind of list (eTipoScadenze,
// eTotDoc) chooses the caption of the period and which of the five rows show.
#include "ui/modaldialog.h"

#include <QList>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// Kinds of list of the totals window.
enum eTotDoc : int { totDocuments = 0, totCreditNotes = 1, totDueDates = 2, totBankReceipts = 3, totRegistrations = 4 };

// What the window shows for one pair: the period caption, the rows hidden
// (1 taxable, 2 out of scope, 3 VAT, 4 withholding, 5 total) and whether the
// total, shown alone, takes the place of row 3.
struct TotalsLayout
{
    QString strCaption;
    QList<int> hiddenRows;
    bool blnTotalMovedUp = false;
};
TotalsLayout mTotalsLayout(int eTipoScadenze, int eTotDoc);

class frmTotali : public ModalDialog
{
    Q_OBJECT
public:
    static void RunMe(int eTipoScadenze, int eTotDocKind, const QString &strPeriodo, const QString &strImponibile,
                      const QString &strIva, const QString &strTotale, const QString &strFCI,
                      const QString &strRitAcc);

    // The tops (twips, within the frame) of the value boxes of rows 1 to 5.
    static int mintRowTop(int intRow);

private:
    frmTotali();
    void formLoad() override;

    int m_eTipoScadenze = 0;
    int m_eTotDoc = 0;
    QString m_strPeriodo, m_strImponibile, m_strIva, m_strTotale, m_strFCI, m_strRitAcc;

    QLabel *lblEtichettaPeriodo = nullptr;
    QLabel *lblPeriodo = nullptr;
    // Rows 1 to 5: label, value box, euro sign.
    QLabel *m_labels[5] = {};
    QLineEdit *m_boxes[5] = {};
    QLabel *m_euros[5] = {};
    QPushButton *cmdChiudi = nullptr;
};
