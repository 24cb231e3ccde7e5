/*
 * Describes the register of quotes to DocumentListWindow, which runs the window, and fills in the
 * steps that differ per document. listSpec sets the grid, searches, buttons and previews;
 * readPeriodTexts then fetches the rows through the quotes' register table. New and edit go to the
 * quote wizard, and a delete ends in QuoteStore.
 */
#include "sales/quotes/frmlistpreventivi.h"

#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "sales/quotes/data/quotestore.h"
#include "sales/quotes/frmwizanapreventivo.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"

#include <QCoreApplication>
#include <QLabel>

// Static because the constructor passes its result to the base class, before this object is fully
// built.
DocumentListSpec frmListPreventivi::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListPreventivi";
    l.strSubject = QStringLiteral("Preventivi");
    l.strSubjectLabel = QStringLiteral("PREVENTIVI");
    l.intSubjectLabelWidth = 2000;
    // Seven columns parted by bars, each "<" asking for left alignment. The widths below follow
    // the same order; the identity's 0 keeps it in the grid but out of sight.
    l.strFormat = QStringLiteral("<ID |<Numero |<Data |<Cliente |<Oggetto |<Totale € |<IVA");
    l.widths = {0, 1200, 1200, 4000, 3500, 1500, 1800};
    l.strCountSubject = QStringLiteral("preventivi");
    // The second value is the grid column. Numbers are sorted as numbers, so 9 comes before 10.
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Cliente"), 3, flexSortStringAscending, 3},
                  {QStringLiteral("Oggetto"), 4, flexSortStringAscending, 4}};
    l.tips = {QStringLiteral("Nuovo Preventivo"),          QStringLiteral("Modifica Preventivo"),
              QStringLiteral("Elimina Preventivo"),        QStringLiteral("Anteprima Lista Preventivi"),
              QStringLiteral("INS - Nuovo Preventivo"),    QStringLiteral("F2 - Modifica Preventivo"),
              QStringLiteral("CANC - Elimina Preventivo"), QStringLiteral("F7 - Trova Preventivo")};
    l.lstRecordButtons = {QStringLiteral("stampa_preventivo"), QStringLiteral("anteprima_preventivo")};
    l.blnEmptyListWhenNoDb = true;
    l.lstCapitalisedCols = {3};

    s.strPeriodLabel = QStringLiteral("Visualizza preventivi di:");
    s.periods = mlstDocumentPeriods(true, false, false);
    // Column 5 is the total, set to the right despite the "<" in the format.
    s.lstRightCols = {5};
    // Counts the criteria from zero: 0 is the number, 1 the date.
    s.intDateCriterion = 1;
    // The print and the preview of one quote; no export, no totals.
    s.buttons = mlstSalesRegisterButtons(QStringLiteral("stampa_preventivo"), QStringLiteral("anteprima_preventivo"),
                                         QStringLiteral("Preventivo"), QStringLiteral("Preventivi"))
                    .mid(0, 2);
    // These two keys must match the ones given to the buttons above and listed in
    // lstRecordButtons.
    s.strPrintKey = QStringLiteral("stampa_preventivo");
    s.strPreviewKey = QStringLiteral("anteprima_preventivo");
    s.strListPreview = QStringLiteral("frmStampaListPreventivi");
    // The list of quotes has no totals.
    s.blnListTotals = false;
    // The windows are reached by these strings, which equal the object names they set, so a
    // renamed window must be changed here too.
    s.strDocumentPreview = QStringLiteral("frmStampaPreventivo");
    return s;
}

frmListPreventivi::frmListPreventivi() : DocumentListWindow(listSpec()) {}

void frmListPreventivi::RunMe() { DocumentListWindow::mOpen<frmListPreventivi>(); }

bool frmListPreventivi::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    // The year comes from the global working year; the caller chooses only the period within it.
    return mblnReadRegisterTexts(quoteRegisterTable(), gintFiscalYear, lngPeriodo, texts, err);
}

int frmListPreventivi::openEntry(int enmAction, const QString &strKey)
{
    return mintRunEntryForPreview(enmAction, 1, strKey, &frmWizAnaPreventivo::RunMe);
}

bool frmListPreventivi::DeleteDocument(const QString &strNumber, int intRow)
{
    // The lambda picks the deleteQuote overload that opens its own connection; an overloaded name
    // could not be passed on without a choice.
    return mblnDeleteDocument(strNumber, intRow, [](qint64 lngNumber, int intYear) {
        return QuoteStore::deleteQuote(lngNumber, intYear);
    });
}
