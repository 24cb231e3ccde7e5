#pragma once
// frmAnaCodiciIva: enters and changes one VAT code of tb_codici_iva, a
// small-style entry window: code, description, the rate and the
// non-deductible share (two amount fields), and "F.C. Iva:", out of the
// scope of VAT (description "F.C.", no rate, no share).
#include "core/typedamount.h"
#include "ui/entrywindow.h"

class AmountField;
class FlexGrid;
class QCheckBox;
class QLabel;

class frmAnaCodiciIva : public EntryWindow
{
    Q_OBJECT
public:
    static void RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strCodice);

private:
    frmAnaCodiciIva(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                    const QString &strCodice);

    void formReset() override;
    void formShowRecord(const DbRows &row) override;
    bool formCheck() override;
    QList<EntryColumn> formRecord() override;
    QStringList formGridCells(const QString &strId, const QString &strCode, const QString &strDesc) override;

    void chkFCIva_Click(bool blnTicked);
    // The text of an amount pair: the whole part without leading zeros, ","
    // and the decimals as typed (",00" when they are blank); empty when both
    // boxes are. A part that is not a number gives message 126 with strName
    // (a whole part, when blnWholeMustBeNumber is false, becomes "0" and
    // counts as blank).
    // Message 126 for a box of the field that is not a number, the focus in
    // that box; returns False.
    static bool refuseAmount(AmountField *field, const QString &strName, TypedAmount::Fault box);

    AmountField *m_rate = nullptr;
    AmountField *m_share = nullptr;
    QCheckBox *chkFCIva = nullptr;

    // The texts that the checks of the save worked out.
    QString m_strPercentuale;
    QString m_strIndetraibile;
    int m_intFuoriCampo = 0;
};
