/*
 * Configures the shared document list window for stock movements and supplies the parts that
 * differ. listSpec describes grid, sorting and keys once, at construction; after that the base
 * class calls the overrides to read a period, shape its cells, open the entry window, delete or
 * print. Reading uses the global working year, and the hidden identity column is the key for both
 * modifying and deleting.
 */
#include "warehouse/frmlistmovimentimagazzino.h"

#include "core/db.h"
#include "core/globals.h"
#include "ui/gridconventions.h"
#include "warehouse/data/stockmovements.h"
#include "warehouse/frmanamovimentimagazzino.h"

namespace {

// Grid columns: 0 identity, 1-5 the list, 6 the amount (hidden, summed by
// "Totali" and the printed list).
constexpr int kColIdentity = 0;
constexpr int kColNumber = 1;
constexpr int kColAmount = 6;

// The printed list: the five visible columns under their own captions.
QVariantMap printLayout()
{
    // Columns, captions and widths match by position: the third entry is grid column 3,
    // "Articolo", 4500 wide. Identity and amount, columns 0 and 6, are left out, so a change to
    // the grid's column order has to be repeated here.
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

// Static because its result is passed to the base constructor, when no object is there yet to call
// it on.
DocumentListSpec frmListMovimentiMagazzino::listSpec()
{
    DocumentListSpec s;
    // Called first, so that the settings below are applied on top of what it puts into the spec.
    mSetRegistrationRegister(s, kColAmount);
    ListSpec &l = s.list;
    l.name = "frmListMovimentiMagazzino";
    l.strSubject = QStringLiteral("Movimenti Magazzino");
    l.strSubjectLabel = QStringLiteral("MOVIMENTI MAGAZZINO");
    l.intSubjectLabelWidth = 2600;
    l.strFormat = QStringLiteral("<ID |<Numero |<Data |<Articolo |<Deposito |<Quantita |<Importo");
    // One width for each of the seven columns in the format above. Width 0 hides identity and
    // amount, yet their cells stay in the grid for the keys and the total.
    l.widths = {0, 1000, 1500, 3500, 2500, 1500, 0};
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Articolo"), 3, flexSortStringNoCaseAscending, 3},
                  {QStringLiteral("Deposito"), 4, flexSortStringNoCaseAscending, 4},
                  {QStringLiteral("Quantita"), 5, flexSortNumericAscending, 5}};
    l.intDeleteKeyCol = kColIdentity;
    l.intModifyKeyCol = kColIdentity;

    s.lstRightCols = {5};
    s.intNumberCol = kColNumber;
    // "Data" is entry 1 of the criteria, counting from 0, but grid column 2; the two numbers must
    // not be mixed up.
    s.intDateCriterion = 1;
    s.intDateCol = 2;
    s.blnDirection = false;
    return s;
}

frmListMovimentiMagazzino::frmListMovimentiMagazzino() : DocumentListWindow(listSpec()) {}

void frmListMovimentiMagazzino::RunMe(const QString &strNumRegistrazione)
{
    DocumentListWindow::mOpenOnNumber<frmListMovimentiMagazzino>(strNumRegistrazione);
}

bool frmListMovimentiMagazzino::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    return readStockMovementsTexts(gintFiscalYear, lngPeriodo, texts, err);
}

void frmListMovimentiMagazzino::textCells(QStringList &cells) const { stockListTextCells(cells); }

void frmListMovimentiMagazzino::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    stockListTextCols(lstTextCols, lstWhenDigits);
}

int frmListMovimentiMagazzino::openEntry(int enmAction, const QString &strKey)
{
    // The grid and the row-count label go along with the key, so the entry window can update this
    // list directly.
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

// Supplies only the delete itself; mblnDeleteDocument calls it with the identity and the year, and
// its result is returned unchanged to the caller.
bool frmListMovimentiMagazzino::DeleteStockMovement(const QString &strIdentity, int intRow)
{
    // Gone meanwhile: nothing shown here, the batch asks whether to go on.
    return mblnDeleteDocument(strIdentity, intRow, [](qint64 lngIdentity, int intYear) {
        return deleteStockMovement(lngIdentity, intYear);
    });
}

void frmListMovimentiMagazzino::printList(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    mPrintRegistrationList({printLayout()});
}
