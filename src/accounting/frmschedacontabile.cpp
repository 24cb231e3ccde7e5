/*
 * Shows the account card of a customer, a supplier or a chart account as a grid with a running
 * balance. RunMe hands the kind and the selected period to the base class, which asks back for
 * captions and data through the overrides. Both loaders take the same path: opening balance, rows,
 * closing of the connection, then mShowCard. The grid and the brought-forward box have to be
 * filled before the balances are written, because these are worked out from what is shown.
 */
#include "accounting/frmschedacontabile.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace {

// Grid columns count from 0 with ID as column 0, so 7, 8 and 9 are Dare, Avere and Saldo scalare
// in strFormat. Moving a column there means changing these numbers, the widths and rightCols as
// well.
constexpr int kColDare = 7;
constexpr int kColAvere = 8;
constexpr int kColRunning = 9;

CardWindowConfig cardConfig()
{
    CardWindowConfig s;
    s.name = "frmSchedaContabile";
    s.strFormat = QStringLiteral("<ID |<Num. Reg.|<Data Reg. |<Protocollo |<Num. Doc. |<Data Doc. |<Descrizione "
                                 "|<Dare € |<Avere € |<Saldo scalare € |<Partita");
    // One width for each of the eleven columns of strFormat. The 0 hides ID while its cell stays
    // in the grid.
    s.widths = {0, 900, 1100, 900, 1000, 1100, 4000, 1500, 1500, 2000, 1000};
    s.rightCols = {7, 8, 9, 10};
    return s;
}

} // namespace

frmSchedaContabile::frmSchedaContabile() : CardWindow(cardConfig()) {}

frmSchedaContabile *frmSchedaContabile::RunMe(int eTipoScadenze, const QString &strCodice, const QString &strNome,
                                              int intNumMeseStart, int intNumMeseEnd, const QString &strMeseStart,
                                              const QString &strMeseEnd)
{
    return CardWindow::openCard<frmSchedaContabile>(
        eTipoScadenze, {strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart, strMeseEnd});
}

CardKind frmSchedaContabile::cardKind(int eTipoScadenze) const
{
    // The flag is true for the two party kinds, the same ones MarkPriorBalancesStale accepts.
    // Every other kind falls back to the account captions.
    switch (eTipoScadenze) {
    case 1: return {QStringLiteral("Scheda Contabile Cliente"), QStringLiteral("CLIENTE:"), true};
    case 2: return {QStringLiteral("Scheda Contabile Fornitore"), QStringLiteral("FORNITORE:"), true};
    default: return {QStringLiteral("Scheda Contabile Conto"), QStringLiteral("CONTO:"), false};
    }
}

void frmSchedaContabile::loadCard()
{
    // Stricter than cardKind: a kind other than 1, 2 or 4 reads nothing and leaves mShowCard
    // uncalled.
    switch (eTipoScadenze()) {
    case 1: LoadPartyCard(CardParty::Customer); break;
    case 2: LoadPartyCard(CardParty::Supplier); break;
    case 4: LoadAccountCard(); break;
    default: break;
    }
}

void frmSchedaContabile::LoadPartyCard(CardParty party)
{
    const CardSelection &sel = selection();
    mBeginLoad((party == CardParty::Supplier ? QStringLiteral("SCHEDA CONTABILE FORNITORE  -  [Periodo: ")
                                             : QStringLiteral("SCHEDA CONTABILE CLIENTE  -  [Periodo: "))
               + sel.strMeseStart + QStringLiteral(" - ") + sel.strMeseEnd + u']');
    double dblSaldo = 0;
    DbRows rows;
    DbConn conn;
    if (mblnOpenDb(conn)) {
        // Parties are looked up by a numeric code, so the text is converted here; LoadAccountCard
        // passes its code on as text.
        const qint64 lngCode = sel.strCodice.toLongLong();
        QList<DbError> errors;
        // Several errors can be gathered here. They are shown, and the rows are read all the same.
        OpeningBalanceParty(conn, party, lngCode, gintFiscalYear, sel.intNumMeseStart, dblSaldo, errors);
        mShowLoadErrors(errors);
        DbError err;
        if (!readPartyCardRows(conn, party, lngCode, gintFiscalYear, sel.intNumMeseStart, sel.intNumMeseEnd, rows,
                               err))
            mShowLoadErrors({err});
    }
    // Also reached when the connection did not open; the card is then shown without rows and with
    // a balance of 0.
    mCloseDb(conn);
    // mShowCard expects a function of rows and index only, so the lambda carries the party along.
    // accountCardCells has that form already.
    mShowCard(rows, [party](const DbRows &rs, int r) { return partyCardCells(rs, r, party); }, dblSaldo);
}

void frmSchedaContabile::LoadAccountCard()
{
    const CardSelection &sel = selection();
    mBeginLoad(QStringLiteral("SCHEDA CONTABILE CONTO  -  [Periodo: ") + sel.strMeseStart + QStringLiteral(" - ")
               + sel.strMeseEnd + u']');
    double dblSaldo = 0;
    DbRows rows;
    DbConn conn;
    if (mblnOpenDb(conn)) {
        QList<DbError> errors;
        OpeningBalanceAccount(conn, sel.strCodice, gintFiscalYear, sel.intNumMeseStart, dblSaldo, errors);
        mShowLoadErrors(errors);
        DbError err;
        if (!readAccountCardRows(conn, sel.strCodice, gintFiscalYear, sel.intNumMeseStart, sel.intNumMeseEnd, rows,
                                 err))
            mShowLoadErrors({err});
    }
    mCloseDb(conn);
    mShowCard(rows, accountCardCells, dblSaldo);
}

void frmSchedaContabile::mShowCard(const DbRows &rows, const std::function<QStringList(const DbRows &, int)> &fnCells,
                                   double dblSaldo)
{
    mFillCard(rows, fnCells);
    // The amount is rounded before it becomes text, since the running balance starts from the text
    // in this box.
    txtSaldoPrecedente->setText(mstrCardAmountText(mdblRound(dblSaldo, true)));
    gSetSaldoSchedaContabile();
    mSetPointerNormal();
}

void frmSchedaContabile::gSetSaldoSchedaContabile()
{
    mWriteBalance(kColDare, kColAvere, kColRunning, cardTotals);
}

bool frmSchedaContabile::recalculate()
{
    return MarkPriorBalancesStale();
}

bool frmSchedaContabile::MarkPriorBalancesStale()
{
    // Yearly balances are marked for parties only; an account card returns False without touching
    // the database.
    if (eTipoScadenze() != 1 && eTipoScadenze() != 2)
        return false;
    HourglassScope hourglass;
    // Lets pending repaints through before the database call blocks. User input stays queued, so
    // no second command can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    DbError err;
    // The test at the top left only kinds 1 and 2, so whatever is not 2 is a customer.
    const bool blnOk = markPriorBalancesStale(conn, eTipoScadenze() == 2 ? CardParty::Supplier : CardParty::Customer,
                                              selection().strCodice.toLongLong(), gintFiscalYear, err);
    mCloseDb(conn);
    if (!blnOk) {
        // The hourglass would otherwise still be showing over the message box.
        mSetPointerNormal();
        mShowDbError(err);
    }
    return blnOk;
}

void frmSchedaContabile::viewRegistration(const QString &strNumRegistrazione)
{
    // The window is opened by its name, with the registration number as its only argument.
    QVariantList args{strNumRegistrazione};
    mintRunWindow(QStringLiteral("frmListPrimaNota"), args);
}
