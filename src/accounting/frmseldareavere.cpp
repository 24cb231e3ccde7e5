/*
 * Asks for the subject and the months of an accounting card. RunMe leaves the dialog's run to the
 * base class, and the kind steers the two overrides, one for the label and one for the list.
 */
#include "accounting/frmseldareavere.h"

#include "accounting/data/accountcards.h"
#include "search/data/pickerlists.h"

frmSelDareAvere::frmSelDareAvere(QWidget *parent) : CardSelectionDialog(parent)
{
    setObjectName(QStringLiteral("frmSelDareAvere"));
}

bool frmSelDareAvere::RunMe(int eTipoScadenze, QString &strCodice, QString &strNome, int &intNumMeseStart,
                           int &intNumMeseEnd, QString &strMeseStart, QString &strMeseEnd)
{
    return mRunMember<frmSelDareAvere>(eTipoScadenze, strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart,
                                     strMeseEnd);
}

CardSubjectKind frmSelDareAvere::subjectKind(int eTipoScadenze) const
{
    // Kinds other than 1 and 2 count as accounts, here and in readSubjects. The two switches must
    // agree, or the label would name something else than the list offers.
    switch (eTipoScadenze) {
    case 1: return {QStringLiteral("Cliente:"), 249};
    case 2: return {QStringLiteral("Fornitore:"), 285};
    default: return {QStringLiteral("Conto:"), 320};
    }
}

bool frmSelDareAvere::readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err)
{
    switch (eTipoScadenze) {
    case 1: return readCustomerList(conn, rows, err);
    case 2: return readSupplierList(conn, rows, err);
    default: return readCardAccounts(conn, rows, err);
    }
}
