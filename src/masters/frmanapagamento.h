#pragma once
// frmAnaPagamento: enters and changes one payment term of tb_pagamenti, a
// large-style entry window: code and description, the payment kind and the
// due-date kind (two code fields), the number of instalments with the list
// of their due days (F3 adds through "Aggiungi Scadenze", F10 removes the
// selected day) and an optional fixed day of the month.
#include "ui/entrywindow.h"

class FlexGrid;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

class frmAnaPagamento : public EntryWindow
{
    Q_OBJECT
public:
    // -1 when at least one save reached the caller's grid, else 0.
    static int RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

private:
    frmAnaPagamento(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                    const QString &strMainCodice);

    void formPrepare() override;
    void formReset() override;
    void formShowRecord(const DbRows &row) override;
    bool formCheck() override;
    QList<EntryColumn> formRecord() override;

    void cmdAggiungiScadenza_Click();
    void cmdRimuoviScadenza_Click();
    void chkGiornoFisso_Click(bool blnTicked);
    void showDueCount();
    // The due days of lstScadenze, in list order.
    QStringList listedDays() const;

    CodeField *m_fldTipoPagamento = nullptr;
    CodeField *m_fldTipoScadenza = nullptr;
    QLineEdit *txtNumScadenze = nullptr;
    QListWidget *lstScadenze = nullptr;
    QLabel *lblNumScadenze = nullptr;
    QPushButton *cmdAggiungiScadenza = nullptr;
    QPushButton *cmdRimuoviScadenza = nullptr;
    QCheckBox *chkGiornoFisso = nullptr;
    QComboBox *cmdGiorno = nullptr;

    // The values that the checks of the save worked out.
    int m_intNumScadenze = 0;
    QString m_strScadenze;
    QString m_strGiornoFisso;
};
