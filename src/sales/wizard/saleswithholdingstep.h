#pragma once
// SalesWithholdingStep: the withholding tax step of the sales documents
// that carry one (the accompanying and immediate invoice, the deferred
// invoice, the credit note), written once.
//
// It makes and lays out, on the member's step, the read-only copies of the
// totals step (goods total, the two expenses, the VAT grid, the document's
// total), the frame "Ritenuta d'Acconto" with the base and the rate, the
// button cmdCalcolaRitAcc and the two results. It keeps the opening values
// (an empty base, the rate of the settings), the stored values of a loaded
// document, the preparation of the step (the copies refreshed, the base
// following the goods total, a quiet computation), ComputeWithholding with
// its messages, and the check that leaving the step runs: message 159 or
// 126 naming the base or the rate, the wizard staying on the step with the
// focus in the box the message names.
//
// The member says, as configuration, the caption of its total and whether
// the VAT copy is reached from the keyboard; as its sources, the boxes and
// labels of its totals step and the header's switch chkEnableRitAcc.
#include "sales/invoices/data/invoicetotals.h"
#include "ui/documentwizard.h"

#include <QObject>
#include <QPointer>
#include <QString>

class AmountField;
class FlexGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class SalesDocumentWizard;

class SalesWithholdingStep : public QObject
{
    Q_OBJECT
public:
    struct Config
    {
        QString strTotalCaption = QStringLiteral("Totale Fattura:");
        // The VAT copy takes the focus from the keyboard after the step's
        // fields and buttons (the deferred invoice).
        bool blnVatCopyFocus = false;
    };

    // What the step copies and reads: the totals step's expenses, VAT grid,
    // goods total and document total, and the header's switch.
    struct Sources
    {
        AmountField *bank = nullptr;
        AmountField *transport = nullptr;
        FlexGrid *vat = nullptr;
        QLabel *goods = nullptr;
        QLabel *total = nullptr;
        QCheckBox *enabled = nullptr;
    };

    // Made on the wizard's step intStep, with the opening values.
    SalesWithholdingStep(SalesDocumentWizard *wizard, int intStep, const Config &config, const Sources &sources);

    // The opening values: the base empty with "00", the rate of the
    // settings (split at its comma, "00" without one), no results.
    void reset();
    // A stored document's values: its goods total counts as copied, so that
    // entering the step keeps the stored base.
    void showStored(const QString &strGoods, const QString &strBase, const QString &strRate,
                    const QString &strAmount, const QString &strNet);
    // Entering the step: the copies refreshed, the base set to the goods
    // total when that changed since the step was last prepared, then a quiet
    // computation.
    void prepare();
    // ComputeWithholding: the base and rate read (a leading "-" goes from a
    // box in both modes), the withholding and the net to pay shown. With
    // blnShowMsg a fault shows its message and focuses its box. False leaves
    // the results as they were.
    bool ComputeWithholding(bool blnShowMsg);
    // The check of a move past the step while the switch is ticked: the
    // interactive computation, the focus afterwards in the box at fault.
    WizardCheck check();
    // The save's own reading of the boxes, with no box rewritten: on a fault
    // its message (159 or 126) and false.
    bool blnReadForSave(WithholdingResult &w) const;

    bool blnEnabled() const;
    // The last computation that succeeded.
    const WithholdingResult &result() const { return m_result; }
    QString strAmountShown() const;
    QString strNetShown() const;

    AmountField *base() const { return m_fldBase; }
    AmountField *rate() const { return m_fldRate; }

    QList<QWidget *> tabStops() const;
    QWidget *firstField() const;

private:
    void build(int intStep);
    void showCopies();
    bool blnShown() const;

    SalesDocumentWizard *m_wizard = nullptr;
    int m_intStep = 0;
    Config m_config;
    Sources m_src;
    WithholdingResult m_result;
    QPointer<QLineEdit> m_fault;  // the box the last interactive computation named

    QLabel *m_lblGoods = nullptr;
    QLabel *m_lblBank = nullptr;
    QLabel *m_lblTransport = nullptr;
    FlexGrid *m_vat = nullptr;
    QLabel *m_lblTotal = nullptr;
    AmountField *m_fldBase = nullptr;
    AmountField *m_fldRate = nullptr;
    QPushButton *m_cmdCompute = nullptr;
    QLabel *m_lblAmount = nullptr;
    QLabel *m_lblNet = nullptr;
};
