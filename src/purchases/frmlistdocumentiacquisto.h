#pragma once
// frmListDocumentiAcquisto ("Lista Documenti di Acquisto"): the register of
// the purchase invoices and supplier credit notes registered in the working
// year, a member of DocumentListWindow. New and modified documents are
// entered in the purchase document wizard (reached by name,
// "frmWizAnaDocumentoAcquisto"), which writes the saved row into the grid
// itself. A delete removes the document's own record alone: its journal
// registration, instalments and card rows stay. The totals add the invoices
// and subtract the credit notes; the prints are reached by name, the one
// with partial totals after the choice of three VAT rates.
#include "ui/documentlistwindow.h"

class frmListDocumentiAcquisto : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListDocumentiAcquisto();
    static void RunMe();

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;

private:
    bool DeletePurchaseDocument(const QString &strNumProtocollo, int intRow);
};
