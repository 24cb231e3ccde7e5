#pragma once
// frmListPrimaNota ("Lista Registrazioni Prima Nota"): the register of the
// journal registrations of the working year, a DocumentListWindow member.
// New and modified registrations are entered in the journal wizard (reached
// by name, "frmWizAnaPrimaNota"), which writes the saved row into the grid
// itself; a delete removes the registration with everything its save wrote
// (deleteJournalRegistration); "Lista" prints the rows on screen through
// "frmStampaListPrimaNota"; "Totali" shows their total alone.
//
// Its differences from the family: the date criterion sorts the hidden
// columns 2 to 4 with the generic sort; the period box's own Tag swallows
// the load's selection only, so that every later one reloads (RunMe's
// switch to "Tutte" included); RunMe takes a registration number.
#include "ui/documentlistwindow.h"

class frmListPrimaNota : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListPrimaNota();

    // Shows the register (loading it when it is not open); with a number,
    // lists the whole year and selects that registration.
    static void RunMe(const QString &strNumRegistrazione = QString());

    static DocumentListSpec listSpec();

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteDocument(const QString &strNumber, int intRow) override;
    void printList(const QString &strDataMember) override;

private:
    // Nothing outside enables the register's buttons: the wizard writes its
    // row and the register enables them itself.
    using ListWindow::mSetEnableControl;
    void EnableListButtons(bool blnEnable) { mSetEnableControl(blnEnable); }
    bool DeleteJournalEntry(const QString &strNumRegistrazione, int intRow);

    QString m_strDecimalSeparator;
};
