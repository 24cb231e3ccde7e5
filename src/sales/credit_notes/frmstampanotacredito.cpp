/*
 * Shows and prints one credit note with the layout shared by the sales document previews. The
 * constructor sets the fixed header layout; RunMe reads the note into vntDati, vntRifOrdine and
 * vntRighe and then starts the document run. The page header, the foot and the body take their
 * texts from these three members, so they must be filled before the run begins.
 */
#include "sales/credit_notes/frmstampanotacredito.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/credit_notes/data/creditnoteprintdata.h"

namespace {

const QString kCaption = QStringLiteral("Anteprima di stampa - [Nota di Credito]");

}  // namespace

frmStampaNotaCredito::frmStampaNotaCredito(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaNotaCredito"));
    setWindowTitle(kCaption);

    DocumentHeaderLayout &h = m_headerLayout;
    // The widths share one total: the destination's 5688 + 5488 makes 11176, and so do the five
    // document columns and the six row columns below. A width changed in one place has to be
    // balanced in the same table to keep the edges aligned.
    h.addressee = AddressBox{QStringLiteral("Nota di Credito intestata a:"), false, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Spett.le"), true, 5688, 5488};
    FieldTable document;
    document.valueVertical = Qt::AlignVCenter;
    document.columns = {{QStringLiteral("Pagina Nr."), 972, kFieldCentre},
                        {QStringLiteral("Tipo di Documento"), 2230},
                        {QStringLiteral("Data Documento"), 1538},
                        {QStringLiteral("Numero Documento"), 1739, kFieldCentre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 4697}};
    // PrintPageHeader supplies its value lists in this order: document, bank, payment.
    h.tables = {document, mBankFieldTable(), mPaymentFieldTable()};
    h.rowColumns = {{QStringLiteral("Codice"), 1134}, {QStringLiteral("Descrizione"), 5500},
                    {QStringLiteral("U.M."), 648}, {QStringLiteral("Quantità"), 1296, kRowRight},
                    {QStringLiteral("Prezzo  €"), 1296, kRowRight},
                    {QStringLiteral("Importo Tot.  €"), 1302, kRowRight}};
}

QString frmStampaNotaCredito::field(int intCol) const
{
    return mstrHeaderText(vntDati, intCol);
}

void frmStampaNotaCredito::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    // Cleared before the read, so that a failed one leaves nothing of the note shown earlier.
    vntDati.clear();
    vntRifOrdine.clear();
    vntRighe.clear();

    // Data phase: any failure is message 100 and the window unloads.
    CreditNotePrintData data;
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readCreditNotePrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    // The members are filled only after the whole read has succeeded; until then the values stay
    // in the local data.
    vntDati = data.header;
    vntRifOrdine = data.orderReference;
    vntRighe = data.rows;

    // The pages carry their number in the header: no running page line.
    mRunDocument({.caption = kCaption,
                  .name = QStringLiteral("Nota di Credito n° ") + field(cpNumber),
                  .nameIsPdfTitle = true,
                  .pageLine = false},
                 blnPrint, [this] { PrintCreditNoteBody(); });
}

void frmStampaNotaCredito::PrintPageHeader()
{
    const auto fnField = [this](int intCol) { return field(intCol); };
    // Filled by position, so the order of the columns matters. Payment and reason travel with the
    // bank columns because mPaymentValues reads from the same structure.
    const BankColumns bank{cpBank, cpAbi, cpCab, cpAccount, cpCin, cpCountryCode, cpCheckDigits, cpPayment, cpReason};
    // One list per header table, with as many texts as the table has columns: the first has five,
    // for page, kind, date, number and tax identity.
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Nota di Credito"), field(cpDate), field(cpNumber),
         mstrTaxIdentity(field(cpVatNumber), field(cpTaxCode))},
        mBankValues(bank, fnField),
        mPaymentValues(bank, fnField),
    };
    // The destination repeats the customer's name above the dispatch address, since the header
    // command reads no separate name for it.
    mPrintDocumentHeader({field(cpCustomer), field(cpAddress), field(cpCapTownProvince)},
                         {field(cpCustomer), field(cpDispatchAddress), field(cpDispatchCapTownProvince)}, values,
                         hasCreditNote(), gblnPrintBold);
}

DocumentFoot frmStampaNotaCredito::footOfCreditNote() const
{
    DocumentFoot f = mDocumentFoot();
    // Set before the early return because PrintCreditNoteBody takes the row limit from this flag,
    // with or without a note.
    f.withholding = mblnHeaderFlag(vntDati, cpWithholding, false);
    f.transportTables = false;
    f.dueDates = false;
    f.grandTotalCaption = QStringLiteral("Totale Nota di Credito €");
    if (!hasCreditNote())
        return f;
    // Only the first taxable, rate and VAT slot is passed: a credit note has one VAT code, and its
    // totals put the whole taxable amount in slot 1. The order of the columns must match what
    // mFillFootAmounts expects.
    mFillFootAmounts(f,
                     {cpGoodsTotal, cpBankExpenses, cpTransportExpenses, cpTaxable1, cpRateText1, cpRate1,
                      cpVat1, cpVatCodeText, cpTaxableTotal, cpVatTotal, cpTotal, cpWithholdingBase,
                      cpWithholdingRate, cpWithholdingAmount, cpNetToPay},
                     [this](int intCol) { return field(intCol); });
    return f;
}

void frmStampaNotaCredito::PrintCreditNoteBody()
{
    // The foot is built before the rows because its withholding flag decides how far down the rows
    // may go.
    const DocumentFoot foot = footOfCreditNote();
    const auto fnPageBreak = [this](double dblRowsBottom) { PrintInvoicePageBreak(dblRowsBottom); };
    mdblPrintRowsAndFoot(mdblRowLimit(foot.withholding), fnPageBreak, foot, [this](DocumentRowFlow &flow) {
        // Without rows the member is not an array, which is tested before the row count. The order
        // reference is then left out as well.
        if (!vntRighe.isArray() || vntRighe.rowCount() == 0)
            return;
        flow.placeReference(mstrHeaderText(vntRifOrdine, 0), Qt::AlignCenter);
        flow.placeRows(vntRighe.rowCount(), [this](int i) {
            // These six texts fill the columns of m_headerLayout.rowColumns in order, from code to
            // amount; the note's number and the row's identity are read but not printed.
            return QStringList{vntRighe.text(crArticleCode, i), vntRighe.text(crDescription, i),
                               vntRighe.text(crUnit, i),        vntRighe.text(crQuantity, i),
                               vntRighe.text(crPrice, i),       vntRighe.text(crAmount, i)};
        });
    });
}

void frmStampaNotaCredito::PrintInvoicePageBreak(double dblRowsBottom)
{
    // The foot is composed again at each page break, from the same members as the one
    // PrintCreditNoteBody builds, so both carry the same amounts.
    mdblPrintDocumentFoot(kit(), footOfCreditNote(), dblRowsBottom, false);
}
