/*
 * Supplies what the shared register window needs to list, open, delete and print delivery notes.
 * listSpec describes the columns, buttons and preview windows and goes to the base constructor,
 * which is why it is static and uses no member. The overrides then serve the base: one reads the
 * period's texts, others turn the stored status into a letter and style its cell. Column positions
 * are shared by the format, the widths, the criteria and the status constant, so they have to
 * change together.
 */
#include "sales/delivery_notes/frmlistbolle.h"

#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "sales/delivery_notes/data/deliverynoteregister.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/twips.h"

#include <QCoreApplication>
#include <QLabel>

namespace {

// Position of "Stato" in strFormat, counted from 0. The wizard's writeCallerRow uses the same
// position as a plain 5, so a column inserted before it means a change there too.
constexpr int kStatusCol = 5;

} // namespace

DocumentListSpec frmListBolle::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListBolle";
    l.strSubject = QStringLiteral("DDT");
    l.strSubjectLabel = QStringLiteral("DDT");
    l.strFormat = QStringLiteral("<ID |<Numero |<Data |<Causale |<Cliente |^Stato");
    // One width for each of the six columns; the 0 keeps the identity in the grid without showing
    // it.
    l.widths = {0, 1200, 1200, 2500, 4000, 1400};
    l.strCountSubject = QStringLiteral("DDT");
    // The number sorts as a number, so 9 comes before 10. The date needs a comparison of its own:
    // as day-first text, 01/12 would come before 02/01.
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Causale"), 3, flexSortStringAscending, 3},
                  {QStringLiteral("Cliente"), 4, flexSortStringAscending, 4},
                  {QStringLiteral("Stato"), 5, flexSortStringAscending, 5}};
    l.tips = {QStringLiteral("Nuovo DDT"),          QStringLiteral("Modifica DDT"),
              QStringLiteral("Elimina DDT"),        QStringLiteral("Anteprima Lista DDT"),
              QStringLiteral("INS - Nuovo DDT"),    QStringLiteral("F2 - Modifica DDT"),
              QStringLiteral("CANC - Elimina DDT"), QStringLiteral("F7 - Trova DDT")};
    l.lstRecordButtons = {QStringLiteral("stampa_bolla"), QStringLiteral("anteprima_bolla"),
                          QStringLiteral("esporta")};
    l.blnEmptyListWhenNoDb = true;
    // Reason and customer, the same two texts writeCallerRow capitalises when the wizard refreshes
    // a row.
    l.lstCapitalisedCols = {3, 4};

    s.strPeriodLabel = QStringLiteral("Visualizza DDT di:");
    s.periods = mlstDocumentPeriods(true, false, false);
    // An index into the criteria, counted from 0: 1 is "Data", whereas grid column 1 is the
    // number.
    s.intDateCriterion = 1;
    // Print, preview and export of the notes; no totals.
    s.buttons = mlstSalesRegisterButtons(QStringLiteral("stampa_bolla"), QStringLiteral("anteprima_bolla"),
                                         QStringLiteral("DDT"), QStringLiteral("DDT"))
                    .mid(0, 3);
    // These keys repeat those given to the buttons and to lstRecordButtons; they must stay equal
    // for a button to be recognised.
    s.strPrintKey = QStringLiteral("stampa_bolla");
    s.strPreviewKey = QStringLiteral("anteprima_bolla");
    s.strListPreview = QStringLiteral("frmStampaListBolle");
    // The list of the notes has no totals.
    s.blnListTotals = false;
    // This name and the one in strListPreview are those mWireDeliveryNotes registers the windows
    // under.
    s.strDocumentPreview = QStringLiteral("frmStampaBolla");
    s.intExportKind = 3;
    return s;
}

frmListBolle::frmListBolle() : DocumentListWindow(listSpec())
{
    Label5 = new QLabel(QStringLiteral("Stato DDT:   A - Allegato a fattura   |   N - Da non allegare a fattura"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
}

void frmListBolle::RunMe() { DocumentListWindow::mOpen<frmListBolle>(); }

void frmListBolle::resizeEvent(QResizeEvent *e)
{
    // The base goes first, because the legend is placed from the grid's new position and size. The
    // legend is at least as wide as its text, so a narrow grid does not cut it.
    DocumentListWindow::resizeEvent(e);
    // The legend under the grid.
    if (Label5)
        Label5->setGeometry(flexMain->x(), flexMain->geometry().bottom() + mintTwipsToPixels(60),
                            qMax(flexMain->width(), Label5->sizeHint().width()), Label5->sizeHint().height());
}

bool frmListBolle::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    return mblnReadRegisterTexts(ddtRegisterTable(), gintFiscalYear, lngPeriodo, texts, err);
}

void frmListBolle::textCells(QStringList &cells) const
{
    DocumentListWindow::textCells(cells);
    if (cells.size() > kStatusCol)
        cells[kStatusCol] = mstrDdtStatusCode(cells.at(kStatusCol));
}

void frmListBolle::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    Q_UNUSED(lstWhenDigits);
    lstTextCols = mlstOwnTextColumns();
    // The cell shows a letter made by textCells and not the stored text, so the column gets -1 in
    // place of its own position.
    if (lstTextCols.size() > kStatusCol)
        lstTextCols[kStatusCol] = -1;
}

void frmListBolle::applyRowStyle(int intRow)
{
    mGridStatusCell(flexMain, intRow, kStatusCol);
}

int frmListBolle::openEntry(int enmAction, const QString &strKey)
{
    return mintRunEntryForPreview(enmAction, 1, strKey, &frmWizAnaBolla::RunMe);
}

bool frmListBolle::DeleteDocument(const QString &strNumber, int intRow)
{
    // The note is deleted by number and year, the pair that also ties its rows to it.
    return mblnDeleteDocument(strNumber, intRow, [](qint64 lngNumber, int intYear) {
        return DdtRegisterStore::deleteDdt(lngNumber, intYear);
    });
}
