#pragma once
// frmListPreventivi: the register of the quotes of the working year, a
// member of DocumentListWindow without totals and export. It opens the
// quote wizard, deletes quotes with their rows and notes, and reaches the
// printed quote and the printed list by name.
#include "ui/documentlistwindow.h"

class frmListPreventivi : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListPreventivi();
    static void RunMe();

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &) const override { lstTextCols = mlstOwnTextColumns(); }
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;
};
