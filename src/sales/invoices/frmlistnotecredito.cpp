/*
 * Shows the customer credit notes of the working year in a DocumentListWindow, as the invoice
 * register does, but without a kind column. The overrides supply the period's texts, the wizard
 * and the delete, while printing is left to the base class with the window named in listSpec.
 */
#include "sales/invoices/frmlistnotecredito.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "sales/invoices/data/salesregisters.h"
#include "ui/gridconventions.h"


#include <QCoreApplication>

// The eight headings follow the select order of RegisterTable::creditNotes(): identity, number,
// date, reason, customer, taxable amount, VAT, total. From the reason on, each column number is
// one lower than in the invoice register, so numbers cannot be copied from there unchanged.
DocumentListSpec frmListNoteCredito::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListNoteCredito";
    l.strSubject = QStringLiteral("Note di Credito");
    l.strSubjectLabel = QStringLiteral("NOTE DI CREDITO");
    l.intSubjectLabelWidth = 2000;
    l.strFormat = QStringLiteral("<ID |<Numero |<Data |<Causale |<Cliente |<Imponibile € |<IVA € |<Totale €");
    l.widths = {0, 1200, 1200, 1500, 4000, 1500, 1500, 1500};
    l.strCountSubject = QStringLiteral("note di credito");
    // The date needs the custom sort because its cells are texts with the day in front.
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Causale"), 3, flexSortStringAscending, 3},
                  {QStringLiteral("Cliente"), 4, flexSortStringAscending, 4}};
    l.tips = {QStringLiteral("Nuova Nota di Credito"),          QStringLiteral("Modifica Nota di Credito"),
              QStringLiteral("Elimina Nota di Credito"),        QStringLiteral("Anteprima Lista Note di Credito"),
              QStringLiteral("INS - Nuova Nota di Credito"),    QStringLiteral("F2 - Modifica Nota di Credito"),
              QStringLiteral("CANC - Elimina Nota di Credito"), QStringLiteral("F7 - Trova Nota di Credito")};
    l.lstRecordButtons = {QStringLiteral("stampa_nota"), QStringLiteral("anteprima_nota"), QStringLiteral("esporta"),
                          QStringLiteral("totali")};
    l.blnEmptyListWhenNoDb = true;
    l.strNuovoCaption = QStringLiteral("Nuova");
    l.strNuovoHint = QStringLiteral("INS - Nuova");
    l.lstCapitalisedCols = {3, 4};

    s.strPeriodLabel = QStringLiteral("Visualizza not.cred. di:");
    s.periods = mlstDocumentPeriods(true, true, true);
    s.lstRightCols = {5, 6, 7};
    // This is the place of "Data" among the criteria, counted from 0, and not its grid column 2.
    s.intDateCriterion = 1;
    s.buttons = mlstSalesRegisterButtons(QStringLiteral("stampa_nota"), QStringLiteral("anteprima_nota"), QStringLiteral("Nota di Credito"),
                                         QStringLiteral("Note di Credito"));
    s.strPrintKey = QStringLiteral("stampa_nota");
    s.strPreviewKey = QStringLiteral("anteprima_nota");
    s.strListPreview = QStringLiteral("frmStampaListNoteCredito");
    s.totals = DocumentTotals::salesRegister(QStringLiteral("NOTA"), 1, 5);
    s.intExportKind = 5;
    // One window serves every credit note, so its name can stand in the specification; invoices
    // need a printDocument of their own because their window depends on the kind.
    s.strDocumentPreview = QStringLiteral("frmStampaNotaCredito");
    return s;
}

frmListNoteCredito::frmListNoteCredito() : DocumentListWindow(listSpec()) {}

void frmListNoteCredito::RunMe() { DocumentListWindow::mOpen<frmListNoteCredito>(); }

// Returns false both for a period without rows and for a failed read; err tells them apart.
bool frmListNoteCredito::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    return mblnReadRegisterTexts(RegisterTable::creditNotes(), gintFiscalYear, lngPeriodo, texts, err);
}

// The same wizard serves new and existing notes, so there is no kind to ask for first: the action
// and the key are passed straight on.
int frmListNoteCredito::openEntry(int enmAction, const QString &strKey)
{
    return mintRunEntryForPreview(QStringLiteral("frmWizAnaNotaCredito"), enmAction, 1, strKey);
}

bool frmListNoteCredito::DeleteDocument(const QString &strNumber, int intRow)
{
    // The lambda also picks the overload: deleteCreditNote has two, and this one works on a
    // connection of its own.
    return mblnDeleteDocument(strNumber, intRow, [](qint64 lngNumber, int intYear) {
        return SalesRegisterStore::deleteCreditNote(lngNumber, intYear);
    });
}
