#include "warehouse/frmlistmovimentimagazzino.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "ui/gridconventions.h"
#include "warehouse/data/stockmovements.h"
#include "warehouse/frmanamovimentimagazzino.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// Grid columns: 0 identity, 1-5 the list, 6 the amount (hidden, summed by
// "Totali" and the printed list).
constexpr int kColIdentity = 0;
constexpr int kColNumber = 1;
constexpr int kColAmount = 6;

// The printed list: the five visible columns under their own captions.
QVariantMap printLayout()
{
    return {{QStringLiteral("columns"), QVariantList{1, 2, 3, 4, 5}},
            {QStringLiteral("captions"), QStringList{QStringLiteral("Numero"), QStringLiteral("Data"),
                                                     QStringLiteral("Articolo"), QStringLiteral("Deposito"),
                                                     QStringLiteral("Quantita")}},
            {QStringLiteral("widths"), QVariantList{1200, 1200, 4500, 2500, 1500}},
            {QStringLiteral("left"), QVariantList{2, 3}},
            {QStringLiteral("title"), QStringLiteral("LISTA MOVIMENTI MAGAZZINO")},
            {QStringLiteral("document"), QStringLiteral("Lista Movimenti Magazzino")}};
}

} // namespace

DocumentListSpec frmListMovimentiMagazzino::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListMovimentiMagazzino";
    l.strSubject = QStringLiteral("Movimenti Magazzino");
    l.strSubjectLabel = QStringLiteral("MOVIMENTI MAGAZZINO");
    l.intSubjectLabelWidth = 2600;
    l.strFormat = QStringLiteral("<ID |<Numero |<Data |<Articolo |<Deposito |<Quantita |<Importo");
    l.widths = {0, 1000, 1500, 3500, 2500, 1500, 0};
    l.strCountSubject = QStringLiteral("registrazioni");
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Articolo"), 3, flexSortStringNoCaseAscending, 3},
                  {QStringLiteral("Deposito"), 4, flexSortStringNoCaseAscending, 4},
                  {QStringLiteral("Quantita"), 5, flexSortNumericAscending, 5}};
    l.intDeleteKeyCol = kColIdentity;
    l.intModifyKeyCol = kColIdentity;
    l.tips = {QStringLiteral("Nuova Registrazione"),          QStringLiteral("Modifica Registrazione"),
              QStringLiteral("Elimina Registrazione"),        QStringLiteral("Anteprima Lista Registrazioni"),
              QStringLiteral("INS - Nuova Registrazione"),    QStringLiteral("F2 - Modifica Registrazione"),
              QStringLiteral("CANC - Elimina Registrazione"), QStringLiteral("F7 - Trova Registrazione")};
    l.lstRecordButtons = {QStringLiteral("totali")};
    l.strNuovoCaption = QStringLiteral("Nuova");
    l.strNuovoHint = QStringLiteral("INS - Nuova");

    s.strPeriodLabel = QStringLiteral("Visualizza registr. di:");
    s.periods = mlstDocumentPeriods(true, true, true);
    s.lstRightCols = {5};
    s.intNumberCol = kColNumber;
    s.intDateCriterion = 1;
    s.intDateCol = 2;
    s.blnDirection = false;
    s.buttons = {{QStringLiteral("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"),
                  QStringLiteral("accessories-calculator"), {}}};
    s.strListPreview = QStringLiteral("frmStampaListPrimaNota");
    // Every row adds its amount; the popup shows the total alone.
    s.totals.blnOn = true;
    s.totals.strTag = QStringLiteral("PRN");
    s.totals.intSumMode = 3;
    s.totals.eTipoScadenze = 3;
    s.totals.eTotDoc = 4;
    s.totals.colTotal = kColAmount;
    s.blnPeriodBoxGate = true;
    return s;
}

frmListMovimentiMagazzino::frmListMovimentiMagazzino() : DocumentListWindow(listSpec()) {}

void frmListMovimentiMagazzino::RunMe(const QString &strNumRegistrazione)
{
    DocumentListWindow::mOpenOnNumber<frmListMovimentiMagazzino>(strNumRegistrazione);
}

bool frmListMovimentiMagazzino::readPeriod(int lngPeriodo, DbRows &rows, DbError &err)
{
    DbConn conn;
    if (!dbOpen(conn, err))
        return false;
    const bool ok = readStockMovements(conn, gintFiscalYear, lngPeriodo, rows, err);
    mCloseDb(conn);
    return ok;
}

QStringList frmListMovimentiMagazzino::rowCells(const DbRows &rows, int r) const { return stockListCells(rows, r); }

int frmListMovimentiMagazzino::openEntry(int enmAction, const QString &strKey)
{
    const int r = frmAnaMovimentiMagazzino::RunMe(enmAction, flexMain, staRows, strKey);
    // Whatever the entry did: a list that was empty may have rows now.
    if (enmAction == 1)
        EnableListControls(true);
    return r;
}

bool frmListMovimentiMagazzino::DeleteDocument(const QString &strIdentity, int intRow)
{
    return DeleteStockMovement(strIdentity, intRow);
}

bool frmListMovimentiMagazzino::DeleteStockMovement(const QString &strIdentity, int intRow)
{
    HourglassScope hourglass;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    DbConn conn;
    if (!mblnOpenDb(conn))
        return false;
    const StockStoreResult r = deleteStockMovement(conn, strIdentity.trimmed().toLongLong(), gintFiscalYear);
    mCloseDb(conn);
    if (r.status == StockStoreResult::Status::Failed) {
        mSetPointerNormal();
        mShowDbError(r.error);
    }
    if (!r.ok())
        return false;
    mDropGridRow(intRow);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}

void frmListMovimentiMagazzino::printList(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    if (mblnGridIsEmpty(flexMain))
        return;
    const QStringList totals = sumWhileDisabled();
    setEnabled(true);
    QVariantList args{gridArg(), mstrPeriodo(), totals.value(2), false, printLayout()};
    mintRunWindow(documentConfig().strListPreview, args);
}
