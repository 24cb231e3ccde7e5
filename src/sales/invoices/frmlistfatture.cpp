/*
 * Shows the sales invoices of the working year in a grid and opens, prints or deletes them
 * according to their kind. listSpec describes the window to DocumentListWindow, and the overrides
 * supply the reading, the cell texts, the entry, the print and the delete. The kind stands in
 * column 3 as a display text and is turned back into its three-letter code wherever a wizard, a
 * print window or a delete has to be chosen.
 */
#include "sales/invoices/frmlistfatture.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "sales/invoices/data/salesregisters.h"
#include "sales/invoices/frmseltipofattura.h"
#include "ui/gridconventions.h"

#include <QPointer>

#include <QCoreApplication>

// Grid columns count from 0 in the order of strFormat, which must match the select order of
// RegisterTable::invoices(): identity, number, date, kind, reason, customer, taxable amount, VAT,
// total. A new column means going through the widths, the criteria, the capitalised and right-hand
// columns, and the fixed 1 and 3 in the methods below.
DocumentListSpec frmListFatture::listSpec()
{
    DocumentListSpec s;
    ListSpec &l = s.list;
    l.name = "frmListFatture";
    l.strSubject = QStringLiteral("Fatture di Vendita");
    l.strSubjectLabel = QStringLiteral("FATTURE DI VENDITA");
    l.intSubjectLabelWidth = 2000;
    l.strFormat = QStringLiteral(
        "<ID |<Numero |<Data |<Tipo |<Causale |<Cliente |<Imponibile € |<IVA € |<Totale €");
    l.widths = {0, 1200, 1200, 1500, 1500, 4000, 1500, 1500, 1500};
    l.strCountSubject = QStringLiteral("fatture");
    // The date has a sort of its own because it is a text: compared as such, "10/2/2024" would
    // come before "9/1/2024".
    l.criteria = {{QStringLiteral("Numero"), 1, flexSortNumericAscending, 1},
                  {QStringLiteral("Data"), 2, flexSortCustom, 2},
                  {QStringLiteral("Tipo"), 3, flexSortStringAscending, 3},
                  {QStringLiteral("Causale"), 4, flexSortStringAscending, 4},
                  {QStringLiteral("Cliente"), 5, flexSortStringAscending, 5}};
    l.report.menu = {{QStringLiteral("anteprima_lista_parziali"), QStringLiteral("Con Parziali"),
                      QStringLiteral("anteprima_lista_parziali")}};
    l.tips = {QStringLiteral("Nuova Fattura"),          QStringLiteral("Modifica Fattura"),
              QStringLiteral("Elimina Fattura"),        QStringLiteral("Anteprima Lista Fatture"),
              QStringLiteral("INS - Nuova Fattura"),    QStringLiteral("F2 - Modifica Fattura"),
              QStringLiteral("CANC - Elimina Fattura"), QStringLiteral("F7 - Trova Fattura")};
    l.lstRecordButtons = {QStringLiteral("stampa_fattura"), QStringLiteral("anteprima_fattura"),
                          QStringLiteral("esporta"), QStringLiteral("totali")};
    l.blnEmptyListWhenNoDb = true;
    l.strNuovoCaption = QStringLiteral("Nuova");
    l.strNuovoHint = QStringLiteral("INS - Nuova");
    l.lstCapitalisedCols = {4, 5};

    s.strPeriodLabel = QStringLiteral("Visualizza fatture di:");
    s.periods = mlstDocumentPeriods(true, true, true);
    s.lstRightCols = {6, 7, 8};
    // Counted among the criteria from 0, "Data" is number 1, although its grid column is 2.
    s.intDateCriterion = 1;
    s.buttons = mlstSalesRegisterButtons(QStringLiteral("stampa_fattura"), QStringLiteral("anteprima_fattura"), QStringLiteral("Fattura"),
                                         QStringLiteral("Fatture"));
    s.strPrintKey = QStringLiteral("stampa_fattura");
    s.strPreviewKey = QStringLiteral("anteprima_fattura");
    s.strListPreview = QStringLiteral("frmStampaListFatture");
    s.strPartialPreview = QStringLiteral("frmStampaListFattureParziali");
    s.totals = DocumentTotals::salesRegister(QStringLiteral("FATT"), 0, 6);
    s.intExportKind = 4;
    return s;
}

// listSpec is static, so it can run before the base class is constructed.
frmListFatture::frmListFatture() : DocumentListWindow(listSpec()) {}

void frmListFatture::RunMe() { DocumentListWindow::mOpen<frmListFatture>(); }

// The year is taken at each call, so a changed working year counts from the next read.
bool frmListFatture::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    return mblnReadRegisterTexts(RegisterTable::invoices(), gintFiscalYear, lngPeriodo, texts, err);
}

// The base class fills the cells first, then the stored kind is replaced: "DIF" becomes
// "Differita", an unknown kind an empty cell. Entry, print and delete rely on this text when they
// work out the code.
void frmListFatture::textCells(QStringList &cells) const
{
    DocumentListWindow::textCells(cells);
    if (cells.size() > 3)
        cells[3] = mstrInvoiceKindText(cells.at(3));
}

void frmListFatture::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    Q_UNUSED(lstWhenDigits);
    lstTextCols = mlstOwnTextColumns();
    // Column 3 holds the text made by textCells and not the stored one, so its entry becomes -1
    // instead of a column number.
    if (lstTextCols.size() > 3)
        lstTextCols[3] = -1;
}

// The window for "ACC" takes no kind, while the one shared by "DIF" and "IMM" needs it as first
// argument. Any other code opens nothing.
void frmListFatture::openInvoicePrint(const QString &strKind, const QString &strNumber, bool blnPrint)
{
    if (strKind == QLatin1String("ACC")) {
        QVariantList args{strNumber, blnPrint};
        mintRunWindow(QStringLiteral("frmStampaFatturaAcc"), args);
    } else if (strKind == QLatin1String("DIF") || strKind == QLatin1String("IMM")) {
        QVariantList args{strKind, strNumber, blnPrint};
        mintRunWindow(QStringLiteral("frmStampaFatturaDiffImm"), args);
    }
}

// Returns 0 without opening a window when the kind is unknown, and then leaves blnPreview as it
// was.
int frmListFatture::runWizard(int enmAction, const QString &strKind, const QString &strNumber,
                              const QString &strIdentity, bool &blnPreview)
{
    QVariantList args;
    QString strWizard;
    if (strKind == QLatin1String("DIF")) {
        strWizard = QStringLiteral("frmWizAnaFatturaDiff");
        args = {enmAction, gridArg(), panelArg(), strNumber, strIdentity};
    } else if (strKind == QLatin1String("ACC") || strKind == QLatin1String("IMM")) {
        strWizard = QStringLiteral("frmWizAnaFatturaAccImm");
        args = {enmAction, strKind, gridArg(), panelArg(), strNumber, strIdentity};
    } else {
        return 0;
    }
    // Counted before the run, because the wizard's answer is appended to the same list: five
    // arguments for "DIF" put the flag at index 5, six for the others at index 6. If nothing was
    // appended, value() gives an invalid variant and the flag is false.
    const int nIn = int(args.size());
    const int result = mintRunWindow(strWizard, args);
    // The preview flag comes back after the arguments.
    blnPreview = args.value(nIn).toBool();
    return result;
}

// Action 1 is a new invoice, whose kind comes from the dialog. Any other action works on the
// grid's current row, which must be an invoice row.
int frmListFatture::openEntry(int enmAction, const QString &strKey)
{
    QString strKind;
    QString strNumber;
    if (enmAction == 1) {
        const int chosen = frmSelTipoFattura::RunMe(strKind);
        QCoreApplication::processEvents();
        if (chosen != -1)
            return 0;
        strKind = strKind.toUpper();
    } else {
        strKind = mstrInvoiceKindCode(flexMain->textMatrix(flexMain->row(), 3));
        strNumber = flexMain->textMatrix(flexMain->row(), 1);
    }
    bool blnPreview = false;
    // The window can be gone by the time the wizard returns; the pointer is then null and the
    // steps after saving are skipped.
    QPointer<frmListFatture> self(this);
    const int result = runWizard(enmAction, strKind, strNumber, enmAction == 1 ? QString() : strKey, blnPreview);
    // The lambda's strNumber is the one handed to it after saving, not the outer one, which is
    // empty for a new invoice. The kind is captured by value.
    if (self && result == -1)
        mAfterSavedEntry(enmAction, blnPreview,
                         [strKind](const QString &strNumber) { openInvoicePrint(strKind, strNumber, false); });
    return result;
}

void frmListFatture::printDocument(int intRow, bool blnPrint)
{
    openInvoicePrint(mstrInvoiceKindCode(flexMain->textMatrix(intRow, 3)), flexMain->textMatrix(intRow, 1), blnPrint);
}

bool frmListFatture::DeleteDocument(const QString &strNumber, int intRow)
{
    const QString strKind = mstrInvoiceKindCode(flexMain->textMatrix(intRow, 3));
    HourglassScope hourglass;
    // Lets pending repaints through but holds back keys and clicks, so the user cannot start
    // another action before the delete.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const DocumentDeleteResult res =
        SalesRegisterStore::deleteInvoice(strNumber.trimmed().toLongLong(), gintFiscalYear, strKind);
    if (res.status == DocumentDeleteStatus::Failed) {
        // Also a begin or a commit that failed: nothing is taken as deleted.
        mSetPointerNormal();
        // The hourglass scope is still open here, so the pointer is reset before the message
        // appears.
        mShowDbError(res.error);
        return false;
    }
    // An unknown kind ends here without a message, and its row stays in the grid.
    if (!res.ok())
        return false;
    mDropGridRow(intRow);
    return true;
}
