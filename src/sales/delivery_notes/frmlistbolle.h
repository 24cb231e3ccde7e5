#pragma once
// frmListBolle: the register of the delivery notes ("DDT") of the working
// year, a member of DocumentListWindow with export and no totals. Its
// "Stato" column tells whether a note was attached to a deferred invoice
// ("A"), is not to be attached ("N") or is open (blank), drawn bold blue.
// It opens the delivery-note wizard, deletes notes with their rows, and
// opens the printed note and the printed list.
#include "ui/documentlistwindow.h"

class frmListBolle : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListBolle();
    static void RunMe();

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    void applyRowStyle(int intRow) override;
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    QLabel *Label5 = nullptr;
};
