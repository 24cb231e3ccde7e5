#pragma once
// frmAnaArticolo: enters and changes one article of tb_articoli, a
// small-style entry window: code (editable also when changing, F4 proposes
// one), a multi-line description of at most 10 line breaks, the required
// unit of measure and the optional VAT code, two code fields checked again
// at the save. The article keeps a copy of its unit's description, taken at
// the save. An article to change that no longer exists opens with empty
// boxes; its save then reports it (message 162).
#include "ui/entrywindow.h"

class CodeField;
class FlexGrid;
class QLabel;

class frmAnaArticolo : public EntryWindow
{
    Q_OBJECT
public:
    static void RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                      const QString &strCodice);

private:
    frmAnaArticolo(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                   const QString &strCodice);

    void formShowRecord(const DbRows &row) override;
    bool formCheck() override;
    void formSave() override;
    QList<EntryColumn> formRecord() override;
    QStringList formGridCells(const QString &strId, const QString &strCode, const QString &strDesc) override;

    CodeField *m_fldUnita = nullptr;
    CodeField *m_fldIva = nullptr;
    // The pending lookup of each code box.
    bool m_blnPendingUnita = false;
    bool m_blnPendingIva = false;
};
