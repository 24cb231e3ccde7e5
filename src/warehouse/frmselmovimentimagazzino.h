#pragma once
// frmSelMovimentiMagazzino: the warehouse's card selection, a
// CardSelectionDialog member. Kind 5 lists the deposits by name with the
// default deposit selected; kind 6 the articles by description with none
// selected. OK without a choice only puts the focus on the list.
#include "ui/cardselectiondialog.h"

class frmSelMovimentiMagazzino : public CardSelectionDialog
{
    Q_OBJECT
public:
    explicit frmSelMovimentiMagazzino(QWidget *parent = nullptr);

    // eTipoScadenze 5 deposit, 6 article. True when a subject and the months
    // were confirmed; False (empty texts, months 0) otherwise.
    static bool RunMe(int eTipoScadenze, QString &strCodice, QString &strNome, int &intNumMeseStart,
                      int &intNumMeseEnd, QString &strMeseStart, QString &strMeseEnd);

protected:
    CardSubjectKind subjectKind(int eTipoScadenze) const override;
    bool readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err) override;
    int defaultSubject(int eTipoScadenze, const DbRows &rows) const override;
};
