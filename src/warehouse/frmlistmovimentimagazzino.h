#pragma once
// frmListMovimentiMagazzino ("Lista Movimenti Magazzino"): the stock
// movements of the working year by period, a DocumentListWindow member.
// New and modified movements are entered in frmAnaMovimentiMagazzino, which
// writes the saved row into the grid itself; a delete removes the movement
// and marks its stock rows stale; "Lista" prints the rows on screen through
// the journal list's print in a layout of its own; "Totali" shows the sum of
// the movements' amounts (a hidden seventh column).
//
// Its differences from the family: no direction combo; the date criterion
// sorts by date then number; the buttons are switched by a private
// routine; RunMe takes a movement number.
#include "ui/documentlistwindow.h"

class frmListMovimentiMagazzino : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListMovimentiMagazzino();

    // Shows the list (loading it when it is not open); with a number, lists
    // the whole year and selects that movement.
    static void RunMe(const QString &strNumRegistrazione = QString());

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strIdentity, int intRow) override;
    void printList(const QString &strDataMember) override;

private:
    // Only the list and its entry window switch the buttons.
    using ListWindow::mSetEnableControl;
    void EnableListControls(bool blnEnable) { mSetEnableControl(blnEnable); }
    bool DeleteStockMovement(const QString &strIdentity, int intRow);
};
