#pragma once
// frmAnaBanca, "Anagrafica Banca": enters and changes one bank of tb_banche,
// a large-style entry window without the family's code and description
// boxes: the bank is known by its identity I_CodBanca alone, which nobody
// types. Only the name is required (119); the postcode, ABI and CAB take
// digits only; the six IBAN parts are stored as typed; "Banca &propria"
// marks the company's own banks, shown with the marker "*" in the list. A
// chosen town fills town, province and postcode, empty values too.
#include "ui/entrywindow.h"

class QCheckBox;
class QPlainTextEdit;

class frmAnaBanca : public EntryWindow
{
    Q_OBJECT
public:
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);

private:
    frmAnaBanca(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows, const QString &strMainCodice);

    void formReset() override;
    void formModeSet() override;
    void formShowRecord(const DbRows &row) override;
    bool formCheck() override;
    QList<EntryColumn> formRecord() override;
    QStringList formGridCells(const QString &strId, const QString &strCode, const QString &strDesc) override;
    QWidget *firstField() override;

    // The fifteen texts, trimmed, in the order of the table's columns.
    QStringList texts() const;

    QList<QLineEdit *> m_boxes;        // the one-line boxes, in column order
    QPlainTextEdit *txtNote = nullptr;
    QCheckBox *chkPropria = nullptr;
};
