#pragma once
// frmSelDareAvere: the card selection of the accounting cards, a
// CardSelectionDialog member. Kind 1 lists the customers, kind 2 the
// suppliers ("CLIFOR" parties on both sides, the kind compared in capitals),
// kind 4 every account of the chart; each by its name or description.
#include "ui/cardselectiondialog.h"

class frmSelDareAvere : public CardSelectionDialog
{
    Q_OBJECT
public:
    explicit frmSelDareAvere(QWidget *parent = nullptr);

    // eTipoScadenze 1 customer, 2 supplier, 4 account. True when a subject
    // and the months were confirmed; False (empty texts, months 0) otherwise.
    static bool RunMe(int eTipoScadenze, QString &strCodice, QString &strNome, int &intNumMeseStart,
                      int &intNumMeseEnd, QString &strMeseStart, QString &strMeseEnd);

protected:
    CardSubjectKind subjectKind(int eTipoScadenze) const override;
    bool readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err) override;
};
