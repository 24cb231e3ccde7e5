/*
 * Shows the stock card of one article: opening quantity, movements of the chosen months and
 * running balance. loadCard reads opening and rows over one connection, fills the grid, and then
 * has the balance computed from what is shown. The sign of the final balance decides the colours
 * of its box and label.
 */
#include "warehouse/frmsaldoarticolo.h"

#include "accounting/data/accountcards.h"
#include "core/amounts.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "warehouse/data/stockcard.h"
#include "warehouse/frmlistmovimentimagazzino.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {

// Grid positions of entries, exits and running balance; they must agree with the format and widths
// in cardConfig.
constexpr int kColEntrate = 4;
constexpr int kColUscite = 5;
constexpr int kColSaldo = 6;
constexpr int kArticleCard = 6;

CardWindowConfig cardConfig()
{
    CardWindowConfig s;
    s.name = "frmSaldoArticolo";
    s.strEtSaldoPrecedente = QStringLiteral("RIMANENZA FINALE:");
    s.strEtDare = QStringLiteral("ENTRATE:");
    s.strEtAvere = QStringLiteral("USCITE:");
    s.strEtSaldo = QStringLiteral("GIACENZA:");
    s.strFormat = QStringLiteral("<ID |<Num. Reg.|<Data Reg. |<Descrizione |<Entrate |<Uscite |<Saldo scalare");
    s.widths = {0, 1000, 2000, 4000, 1500, 1500, 1500};
    s.rightCols = {kColEntrate, kColUscite, kColSaldo};
    s.intEtSaldoPrecFromRight = 4200;
    s.intEtSaldoFromRight = 3200;
    s.intDareFrameLeft = 1080;
    s.intEtAvereLeft = 3330;
    s.strViewCaption = QStringLiteral("Movimento");
    s.strViewTip = QStringLiteral("Visualizza Movimento");
    return s;
}

} // namespace

frmSaldoArticolo::frmSaldoArticolo() : CardWindow(cardConfig())
{
    // Taken at construction, before anything is coloured red, so these remain the normal colours
    // to go back to.
    m_palSaldo = txtSaldo->palette();
    m_palLblSaldo = lblSaldo->palette();
}

frmSaldoArticolo *frmSaldoArticolo::RunMe(int eTipoScadenze, const QString &strCodice, const QString &strNome,
                                          int intNumMeseStart, int intNumMeseEnd, const QString &strMeseStart,
                                          const QString &strMeseEnd)
{
    return CardWindow::openCard<frmSaldoArticolo>(
        eTipoScadenze, {strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart, strMeseEnd});
}

CardKind frmSaldoArticolo::cardKind(int eTipoScadenze) const
{
    Q_UNUSED(eTipoScadenze);
    return {QStringLiteral("Scheda movimenti articolo"), QStringLiteral("ARTICOLO:"), false};
}

void frmSaldoArticolo::loadCard()
{
    // Any other kind loads nothing and leaves the card as it is.
    if (eTipoScadenze() == kArticleCard)
        LoadArticleCard();
}

// Errors are collected rather than ending the load: the card is filled with whatever was read, and
// the result is true in either case. Without a connection the opening stays 0 and there are no
// rows.
bool frmSaldoArticolo::LoadArticleCard()
{
    const CardSelection &sel = selection();
    mBeginLoad(QStringLiteral("SCHEDA MOVIMENTI ARTICOLO  -  [Periodo: ") + sel.strMeseStart + QStringLiteral(" - ")
               + sel.strMeseEnd + u']');
    double dblOpening = 0;
    DbRows rows;
    QList<DbError> errors;
    DbConn conn;
    if (mblnOpenDb(conn)) {
        DbError err;
        StockOpeningBalance(conn, sel.strCodice, gintFiscalYear, sel.intNumMeseStart, dblOpening, err, errors);
        if (err.failed())
            errors.append(err);
        // Cleared so that a failed opening balance is not added a second time after the rows are
        // read.
        err.clear();
        readArticleCardRows(conn, sel.strCodice, gintFiscalYear, sel.intNumMeseStart, sel.intNumMeseEnd, rows, err);
        if (err.failed())
            errors.append(err);
    }
    mCloseDb(conn);
    mShowLoadErrors(errors);
    mFillCard(rows, articleCardCells);
    // Must be written, like the rows above, before the balance is computed, because the running
    // figures start from the opening quantity shown.
    txtSaldoPrecedente->setText(mstrCardAmountText(mdblRound(dblOpening, true)));
    gSetSaldoSchedaContabile();
    mSetPointerNormal();
    return true;
}

void frmSaldoArticolo::gSetSaldoSchedaContabile()
{
    // The account cards' running balance, on quantities.
    const BalanceTexts t = mWriteBalance(kColEntrate, kColUscite, kColSaldo, cardTotals);
    // The sign is read back from the text written to the card, so colour and visible figure agree;
    // exactly zero keeps the normal colours.
    showNegativeStock(mdblCardAmount(t.strSaldo) < 0);
}

void frmSaldoArticolo::showNegativeStock(bool blnNegative)
{
    if (!blnNegative) {
        txtSaldo->setPalette(m_palSaldo);
        lblSaldo->setPalette(m_palLblSaldo);
        return;
    }
    // Starts from the saved palette, so only one colour role differs: Base behind the edit box,
    // Window behind the label.
    QPalette p = m_palSaldo;
    p.setColor(QPalette::Base, Qt::red);
    txtSaldo->setPalette(p);
    QPalette l = m_palLblSaldo;
    l.setColor(QPalette::Window, Qt::red);
    lblSaldo->setPalette(l);
}

void frmSaldoArticolo::viewRegistration(const QString &strNumRegistrazione)
{
    frmListMovimentiMagazzino::RunMe(strNumRegistrazione);
}
