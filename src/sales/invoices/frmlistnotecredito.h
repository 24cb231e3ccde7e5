#pragma once
// frmListNoteCredito: the register of the customer credit notes of the
// working year, a member of DocumentListWindow. The credit-note wizard and
// the prints are reached by name.
#include "ui/documentlistwindow.h"

class frmListNoteCredito : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListNoteCredito();
    static void RunMe();

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &) const override { lstTextCols = mlstOwnTextColumns(); }
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;
};
