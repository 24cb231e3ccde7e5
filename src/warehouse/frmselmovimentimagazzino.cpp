/*
 * Adapts the shared card selection dialog to stock: the kind passed to RunMe decides whether
 * deposits or articles are offered. Caption, list and preselected row each test that same kind, so
 * the three have to stay in step.
 */
#include "warehouse/frmselmovimentimagazzino.h"

#include "search/data/pickerlists.h"
#include "warehouse/data/stockmovements.h"

namespace {
// The one kind that selects deposits; every other value is treated as articles.
constexpr int kDeposits = 5;
} // namespace

frmSelMovimentiMagazzino::frmSelMovimentiMagazzino(QWidget *parent) : CardSelectionDialog(parent)
{
    setObjectName(QStringLiteral("frmSelMovimentiMagazzino"));
}

bool frmSelMovimentiMagazzino::RunMe(int eTipoScadenze, QString &strCodice, QString &strNome, int &intNumMeseStart,
                                    int &intNumMeseEnd, QString &strMeseStart, QString &strMeseEnd)
{
    return mRunMember<frmSelMovimentiMagazzino>(eTipoScadenze, strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart,
                                              strMeseEnd);
}

CardSubjectKind frmSelMovimentiMagazzino::subjectKind(int eTipoScadenze) const
{
    return {eTipoScadenze == kDeposits ? QStringLiteral("Depositi:") : QStringLiteral("Articoli:"), 0};
}

bool frmSelMovimentiMagazzino::readSubjects(const DbConn &conn, int eTipoScadenze, DbRows &rows, DbError &err)
{
    return eTipoScadenze == kDeposits ? readDeposits(conn, rows, err) : readArticleList(conn, rows, err);
}

int frmSelMovimentiMagazzino::defaultSubject(int eTipoScadenze, const DbRows &rows) const
{
    // Deposits open on their default row; articles have none, so -1 is returned.
    return eTipoScadenze == kDeposits ? mintDefaultDepositRow(rows) : -1;
}
