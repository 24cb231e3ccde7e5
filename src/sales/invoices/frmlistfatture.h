#pragma once
// frmListFatture: the register of the sales invoices of the working year
// (kinds "ACC", "IMM" and "DIF"), the fullest member of DocumentListWindow.
// A new invoice starts with the kind dialog and goes on in the wizard of
// that kind; the wizard writes the saved invoice into the grid and the count
// into the panel "rows". The deferred-invoice wizard and the prints of
// immediate and deferred invoices and of the lists are reached by name.
#include "ui/documentlistwindow.h"

class frmListFatture : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListFatture();
    static void RunMe();

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;
    void printDocument(int intRow, bool blnPrint) override;

private:
    // Runs the wizard of the kind; -1 saved, with blnPreview set.
    int runWizard(int enmAction, const QString &strKind, const QString &strNumber, const QString &strIdentity,
                  bool &blnPreview);
    // The print (blnPrint) or preview of an invoice of that kind code.
    static void openInvoicePrint(const QString &strKind, const QString &strNumber, bool blnPrint);
};
