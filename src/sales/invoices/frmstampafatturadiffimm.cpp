/*
 * Lays out one invoice, its rows grouped by delivery note, and previews or prints it through the
 * shared document window. RunMe empties the result sets, fills them in one read and hands
 * PrintInvoiceBody to the base class; the header, rows and foot then print from those members
 * alone. The constructor fixes the tables and PrintPageHeader supplies their values in the same
 * order, so a column added in one must be added in the other. m_previousNote carries the current
 * delivery note from row to row, so the rows have to be placed in sequence.
 */
#include "sales/invoices/frmstampafatturadiffimm.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/invoices/data/deferredinvoiceprintdata.h"

namespace {

// The spacer before the free rows of a deferred invoice.
constexpr double kFreeRowsSpacer = 190;

}  // namespace

frmStampaFatturaDiffImm::frmStampaFatturaDiffImm(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaFatturaDiffImm"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura Differita]"));

    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Fattura intestata a:"), false, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Spett.le"), true, 5688, 5488};
    FieldTable document;
    document.valueVertical = Qt::AlignVCenter;
    document.columns = {{QStringLiteral("Pagina Nr."), 972, kFieldCentre},
                        {QStringLiteral("Tipo di Documento"), 2430},
                        {QStringLiteral("Data Fattura"), 1538},
                        {QStringLiteral("Numero Fattura"), 1539, kFieldCentre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 4697}};
    h.tables = {document, mBankFieldTable(), mPaymentFieldTable()};
    // The widths add up to 11176, as those of the document table do (972 + 2430 + 1538 + 1539 +
    // 4697), and the figures of the right-hand address box give the same sum (5688 + 5488). A
    // change to one width has to be balanced by another.
    h.rowColumns = {{QStringLiteral("Codice"), 1000}, {QStringLiteral("Descrizione"), 5376},
                    {QStringLiteral("U.M."), 600}, {QStringLiteral("Quantità"), 1000, kRowRight},
                    {QStringLiteral("Prezzo  €"), 1300, kRowRight}, {QStringLiteral("Sc. %"), 600, kRowRight},
                    {QStringLiteral("Importo Tot.  €"), 1300, kRowRight}};
}

QString frmStampaFatturaDiffImm::field(int intCol) const
{
    return mstrHeaderText(mvntInvoiceHeader, intCol);
}

void frmStampaFatturaDiffImm::RunMe(const QString &strTipoFattura, const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    mvntOrderReference.clear();
    mvntDdtReferences.clear();
    mvntInvoiceHeader.clear();
    mvntInvoiceRows.clear();
    mvntDueDates.clear();
    const QString kind = strTipoFattura.toUpper();

    // Data phase: any failure is message 100 and the window unloads.
    DeferredInvoicePrintData data;
    // The read fills a local record, and the members, emptied above, take it only after success. A
    // failed read therefore leaves the accessors empty rather than showing the invoice of an
    // earlier run.
    if (!mblnReadDocument(strCodice, [&](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readDeferredInvoicePrintData(de, kind, lngNumber, intYear, data, err);
        }))
        return;
    mvntInvoiceHeader = data.header;
    mvntDueDates = data.dueDates;
    mvntOrderReference = data.orderReference;
    mvntInvoiceRows = data.rows;
    mvntDdtReferences = data.references;

    const QString kindName = kind == QLatin1String("DIF") ? QStringLiteral("Differita") : QStringLiteral("Immediata");
    // The name reads dpNumber from the header, so the header has to be in its member before this
    // call.
    mRunDocument({.caption = QStringLiteral("Anteprima di stampa - [Fattura ") + kindName + QLatin1Char(']'),
                  .name = QStringLiteral("Fattura n° ") + field(dpNumber),
                  .nameIsPdfTitle = true},
                 blnPrint, [this] { PrintInvoiceBody(); });
}

void frmStampaFatturaDiffImm::PrintPageHeader()
{
    const auto fnField = [this](int intCol) { return field(intCol); };
    const BankColumns bank{dpBank, dpAbi, dpCab, dpAccount, dpCin, dpCountryCode, dpCheckDigits, dpPayment, dpReason};
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Fattura"), field(dpDate), field(dpNumber),
         mstrTaxIdentity(field(dpVatNumber), field(dpTaxCode))},
        mBankValues(bank, fnField),
        mPaymentValues(bank, fnField),
    };
    mPrintDocumentHeader({field(dpCustomer), field(dpAddress), field(dpCapTownProvince)},
                         {field(dpCustomer), field(dpMailingAddress), field(dpMailingCapTownProvince)}, values,
                         hasInvoice(), gblnPrintBold);
}

DocumentFoot frmStampaFatturaDiffImm::footOfInvoice() const
{
    DocumentFoot f = mDocumentFoot();
    // Set before the early return because PrintInvoiceBody takes the row limit from it even
    // without a header: 12515 when true, 13200 when false.
    f.withholding = mblnHeaderFlag(mvntInvoiceHeader, dpWithholding, false);
    f.transportTables = false;
    if (!hasInvoice())
        return f;
    mFillFootAmounts(f,
                     {dpGoodsTotal, dpBankExpenses, dpTransportExpenses, dpTaxable1, dpRateText1, dpRate1,
                      dpVat1, dpVatCodeText, dpTaxableTotal, dpVatTotal, dpTotal, dpWithholdingBase,
                      dpWithholdingRate, dpWithholdingAmount, dpNetToPay},
                     [this](int intCol) { return field(intCol); });
    if (mblnHeaderFlag(mvntInvoiceHeader, dpPrintDueDates, true))
        f.dueDatesText = mstrDueDatesText(mvntDueDates);
    return f;
}

bool frmStampaFatturaDiffImm::PrintDdtReferences(int intRow, PrintTable &line, const DocumentRowFlow &flow)
{
    const qint64 note = mvntInvoiceRows.number(drDeliveryNote, intRow);
    // Notes 12, 12, 15, -1 give a line before the first, third and fourth rows, provided 12 and 15
    // have a reference. The note is recorded even when no line results, so the rest of its group
    // is not looked up again.
    if (note == m_previousNote)
        return false;
    m_previousNote = note;
    // An immediate invoice, or a deferred one of free rows only, has none.
    if (mvntDdtReferences.isEmpty())
        return false;
    if (note == -1) {
        line = flow.rowTable({});
        line.setRowHeight(1, kFreeRowsSpacer);
        return true;
    }
    const auto ref = mvntDdtReferences.constFind(note);
    if (ref == mvntDdtReferences.constEnd())
        return false;
    // The reference goes into the second cell, under the description column, and the article
    // code's cell stays blank.
    line = flow.rowTable({QString(), *ref});
    line.setCellAlign(1, 2, Qt::AlignJustify | Qt::AlignTop);
    return true;
}

void frmStampaFatturaDiffImm::PrintInvoiceBody()
{
    const DocumentFoot foot = footOfInvoice();
    const auto fnPageBreak = [this](double dblTop) { PrintInvoicePageBreak(dblTop); };
    mdblPrintRowsAndFoot(mdblRowLimit(foot.withholding), fnPageBreak, foot, [this](DocumentRowFlow &flow) {
        // Each run of the rows starts afresh: with the last note of an earlier run still held, a
        // first group of the same note would lose its reference line.
        m_previousNote = 0;
        flow.setGroupTable([this, &flow](int i, PrintTable &line) { return PrintDdtReferences(i, line, flow); });
        // Without rows the order reference is left out as well.
        if (!mvntInvoiceRows.isArray() || mvntInvoiceRows.rowCount() == 0)
            return;
        flow.placeReference(mstrHeaderText(mvntOrderReference, 0), Qt::AlignCenter);
        flow.placeRows(mvntInvoiceRows.rowCount(), [this](int i) {
            const DbRows &r = mvntInvoiceRows;
            return QStringList{r.text(drArticleCode, i), r.text(drDescription, i), r.text(drUnit, i),
                               r.text(drQuantity, i),    r.text(drPrice, i),       r.text(drDiscount, i),
                               r.text(drAmount, i)};
        });
    });
}

void frmStampaFatturaDiffImm::PrintInvoicePageBreak(double dblTop)
{
    mdblPrintDocumentFoot(kit(), footOfInvoice(), dblTop, false);
}
