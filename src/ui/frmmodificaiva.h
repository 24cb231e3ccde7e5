#pragma once
// frmModificaIva ("Modifica IVA"): splits a document's taxable amount over
// up to three VAT rates. Slot 1 keeps the document's own VAT code; slots 2
// and 3 take a code each, picked from the VAT codes, or none. The dialog
// computes the VAT of each slot, the sum of the three taxable amounts and
// the remainder against the document's total, and accepts only a split that
// adds up exactly to the total (core/vatbreakdown.h holds the arithmetic).
//
// Shared by the document wizards that keep a VAT grid (invoices, credit
// notes): each passes its current breakdown and its VAT-code picker and,
// on -1, applies the confirmed split with applyVatSplit.
#include "core/vatbreakdown.h"
#include "ui/modaldialog.h"

#include <array>
#include <functional>

class AmountField;
class QLabel;
class QPushButton;

class frmModificaIva : public ModalDialog
{
    Q_OBJECT
public:
    // The VAT-code picker: -1 with the chosen code and description, or 0.
    using VatCodePicker = std::function<int(QString &strCodice, QString &strDescrizione)>;

    // -1 with the confirmed split in confirmed; 0 (confirmed left as it
    // was) when the user closed the dialog or the opening was refused (261:
    // slot 1 not above 0, the dialog is not shown).
    static int RunMe(const VatBreakdown &breakdown, const VatCodePicker &fnPick, VatSplitConfirmation &confirmed);

private:
    frmModificaIva(const VatBreakdown &breakdown, const VatCodePicker &fnPick);

    void formLoad() override;
    bool formShouldShow() override { return !m_blnRefused; }
    void formFirstActivate() override;
    void formKeyDown(QKeyEvent *e) override;

    VatSplitInput currentInput() const;
    void showSlotCode(int k, const VatSlotCode &code);
    // The computation; its message and focus when a slot is wrong.
    bool ComputeVatBreakdown();
    void cmdAlIva_Click(int k);
    void cmdCancellaImponibile_Click(int k);
    void cmdOK_Click();

    VatBreakdown m_breakdown;
    VatCodePicker m_fnPick;
    bool m_blnRefused = false;
    VatSplitConfirmation m_confirmed;
    std::array<VatSlotCode, 3> m_codes;

    std::array<AmountField *, 3> m_fldImponibile{};
    std::array<QLabel *, 3> lblAlIva{};
    std::array<QLabel *, 3> lblIva{};
    std::array<QPushButton *, 3> cmdAlIva{};              // slots 2 and 3
    std::array<QPushButton *, 3> cmdCancellaImponibile{};  // slots 2 and 3
    QLabel *lblImponibileTotale = nullptr;
    QLabel *lblSommaTreImponibili = nullptr;
    QLabel *lblRestoImponibile = nullptr;
    QPushButton *cmdCalcolaIva = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;
};
