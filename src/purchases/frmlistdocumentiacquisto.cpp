/*
 * Configures the shared document list window for purchases and answers its hooks. listSpec
 * describes the grid, search criteria, periods, totals and print windows as data, while the
 * overrides pass the reading and shaping of rows to the purchase register functions. Entry and
 * deletion go back to helpers of the base class, with only the wizard's name or the delete call
 * supplied from here.
 */
#include "purchases/frmlistdocumentiacquisto.h"

#include "core/globals.h"
#include "core/openers.h"
#include "purchases/data/purchaseregister.h"
#include "ui/flexgrid.h"

namespace {

// Grid columns: 0 identity, 1 supplier code, 2 kind (hidden), 3 protocol,
// 4 registration date, 5-8 kind text, document number and date, supplier,
// 9-13 the amounts.
constexpr int kColIdentity = 0;
// The plain print gathers grid columns 3 to 13 by number, so moving a column here also changes
// what frmStampaListDocumentiAcquisto has to ask for.
constexpr int kColKind = 2;
constexpr int kColProtocol = 3;
constexpr int kColRegDate = 4;
constexpr int kColSupplier = 8;

} // namespace

DocumentListSpec frmListDocumentiAcquisto::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListDocumentiAcquisto";
    l.strSubject = QStringLiteral("Documenti di Acquisto");
    l.strSubjectLabel = QStringLiteral("DOCUMENTI DI ACQUISTO");
    l.intSubjectLabelWidth = 2400;
    l.strFormat = QStringLiteral("<ID |<Cod. For. |<Tipo |<Protocollo |<Data Reg. |<Tipo Doc. |<Num. Doc. "
                                 "|<Data Doc. |<Fornitore |<Imponibile € |<F.C.I. € |<IVA € |<Rit. Acc. € |<Totale €");
    // One width for each of the fourteen captions above, in the same order. Width 0 keeps
    // identity, supplier code and kind in the grid as data without showing them.
    l.widths = {0, 0, 0, 1000, 1100, 1000, 1000, 1100, 4000, 1100, 1000, 1000, 1000, 1100};
    l.strCountSubject = QStringLiteral("documenti");
    l.criteria = {{QStringLiteral("Protocollo"), kColProtocol, flexSortNumericAscending, kColProtocol},
                  {QStringLiteral("Data Reg."), kColRegDate, flexSortCustom, kColRegDate},
                  {QStringLiteral("Fornitore"), kColSupplier, flexSortStringAscending, kColSupplier}};
    // Deleting works by protocol, modifying by identity, so the two actions receive different key
    // texts.
    l.intDeleteKeyCol = kColProtocol;
    l.intModifyKeyCol = kColIdentity;
    l.report.menu = {{QStringLiteral("anteprima_lista_parziali"), QStringLiteral("Con Parziali"),
                      QStringLiteral("anteprima_lista_parziali")}};
    l.tips = {QStringLiteral("Nuova Documento"),          QStringLiteral("Modifica Documento"),
              QStringLiteral("Elimina Documento"),        QStringLiteral("Anteprima Lista Documenti"),
              QStringLiteral("INS - Nuovo Documento"),    QStringLiteral("F2 - Modifica Documento"),
              QStringLiteral("CANC - Elimina Documento"), QStringLiteral("F7 - Trova Documento")};
    l.lstRecordButtons = {QStringLiteral("totali")};
    l.blnEmptyListWhenNoDb = true;

    s.strPeriodLabel = QStringLiteral("Visualizza doc. di:");
    s.periods = mlstDocumentPeriods(true, true, false);
    s.lstRightCols = {9, 10, 11, 12, 13};
    s.intNumberCol = kColProtocol;
    // Counted from 0, 1 is the position of "Data Reg." in l.criteria; the two must stay in step if
    // the criteria are reordered.
    s.intDateCriterion = 1;
    s.intDateCol = kColRegDate;
    s.buttons = {{QStringLiteral("totali"), QStringLiteral("Totali"), QStringLiteral("Totali"),
                  QStringLiteral("accessories-calculator"), {}}};
    // These texts must match the windows' names exactly; a misspelt one still compiles.
    s.strListPreview = QStringLiteral("frmStampaListDocumentiAcquisto");
    s.strPartialPreview = QStringLiteral("frmStampaListDocumentiAcquistoParziali");
    s.strRatePicker = QStringLiteral("frmSelIva");
    // Invoices ("FATT") add, credit notes subtract; all five sums shown.
    s.totals.blnOn = true;
    s.totals.intSumMode = 2;
    s.totals.eTipoScadenze = 2;
    s.totals.eTotDoc = 0;
    // Grid column numbers again: these, lstRightCols and the widths all shift when a column is
    // inserted in strFormat.
    s.totals.colTaxable = 9;
    s.totals.colVat = 11;
    s.totals.colTotal = 13;
    s.totals.colFci = 10;
    s.totals.colRitAcc = 12;
    s.totals.colKindTag = kColKind;
    s.totals.blnFciAndRitAcc = true;
    return s;
}

// listSpec has to be static, because it runs as the base class's argument before this object is
// constructed.
frmListDocumentiAcquisto::frmListDocumentiAcquisto() : DocumentListWindow(listSpec()) {}

void frmListDocumentiAcquisto::RunMe() { DocumentListWindow::mOpen<frmListDocumentiAcquisto>(); }

bool frmListDocumentiAcquisto::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    // The working year is taken from the global at each read, not remembered by the window.
    return mblnReadPurchaseRegisterTexts(gintFiscalYear, lngPeriodo, texts, err);
}

void frmListDocumentiAcquisto::textCells(QStringList &cells) const { purchaseRegisterTextCells(cells); }

void frmListDocumentiAcquisto::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    // The list of the caller is left as it came; only the text columns are replaced.
    Q_UNUSED(lstWhenDigits);
    lstTextCols = purchaseRegisterTextCols();
}

int frmListDocumentiAcquisto::openEntry(int enmAction, const QString &strKey)
{
    return mintRunEntryWizard(QStringLiteral("frmWizAnaDocumentoAcquisto"), enmAction, kColProtocol, strKey);
}

bool frmListDocumentiAcquisto::DeleteDocument(const QString &strNumber, int intRow)
{
    return DeletePurchaseDocument(strNumber, intRow);
}

bool frmListDocumentiAcquisto::DeletePurchaseDocument(const QString &strNumProtocollo, int intRow)
{
    // A protocol is unique only within its year, so the delete is given both numbers.
    return mblnDeleteDocument(strNumProtocollo, intRow, [](qint64 lngProtocol, int intYear) {
        return PurchaseRegisterStore::deletePurchaseDocument(lngProtocol, intYear);
    });
}
