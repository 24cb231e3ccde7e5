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

    constexpr Qt::Alignment left = Qt::AlignLeft;
    constexpr Qt::Alignment centre = Qt::AlignHCenter;
    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Nota di Credito intestata a:"), false, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Spett.le"), true, 5688, 5488};
    FieldTable document;
    document.valueVertical = Qt::AlignVCenter;
    document.columns = {{QStringLiteral("Pagina Nr."), 972, centre},
                        {QStringLiteral("Tipo di Documento"), 2230, left},
                        {QStringLiteral("Data Documento"), 1538, left},
                        {QStringLiteral("Numero Documento"), 1739, centre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 4697, left}};
    h.tables = {document, mBankFieldTable(), mPaymentFieldTable()};
    constexpr Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    constexpr Qt::Alignment rightTop = Qt::AlignRight | Qt::AlignTop;
    h.rowColumns = {{QStringLiteral("Codice"), 1134, leftTop},   {QStringLiteral("Descrizione"), 5500, leftTop},
                    {QStringLiteral("U.M."), 648, leftTop},      {QStringLiteral("Quantità"), 1296, rightTop},
                    {QStringLiteral("Prezzo  €"), 1296, rightTop}, {QStringLiteral("Importo Tot.  €"), 1302, rightTop}};
}

QString frmStampaNotaCredito::field(int intCol) const
{
    return hasCreditNote() && intCol < vntDati.colCount() ? vntDati.text(intCol, 0) : QString();
}

bool frmStampaNotaCredito::withholding() const
{
    if (!hasCreditNote())
        return false;
    const QVariant v = vntDati.at(cpWithholding, 0);
    return !mblnIsNull(v) && !mblnIsEmpty(v) && v.toLongLong() != 0;
}

void frmStampaNotaCredito::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    vntDati.clear();
    vntRifOrdine.clear();
    vntRighe.clear();

    // Data phase: any failure is message 100 and the window unloads.
    CreditNotePrintData data;
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readCreditNotePrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    vntDati = data.header;
    vntRifOrdine = data.orderReference;
    vntRighe = data.rows;

    const QString number = field(cpNumber);
    setWindowTitle(kCaption);
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - Nota di Credito n° ") + number, 750);
    setPdfTitle(QStringLiteral("Nota di Credito n° ") + number);
    kit().startDoc();
    PrintCreditNoteBody();
    // The pages carry their number in the header: no running page line.
    mFinishDocument();
    mShowOrPrint(blnPrint);
}

void frmStampaNotaCredito::PrintPageHeader()
{
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Nota di Credito"), field(cpDate), field(cpNumber),
         mstrTaxIdentity(field(cpVatNumber), field(cpTaxCode))},
        {field(cpBank), field(cpAbi), field(cpCab), field(cpAccount), field(cpCin)},
        {field(cpPayment), field(cpReason),
         mstrIbanText(field(cpCountryCode), field(cpCheckDigits), field(cpCin), field(cpAbi), field(cpCab),
                      field(cpAccount))},
    };
    mPrintDocumentHeader({field(cpCustomer), field(cpAddress), field(cpCapTownProvince)},
                         {field(cpCustomer), field(cpDispatchAddress), field(cpDispatchCapTownProvince)}, values,
                         hasCreditNote(), gblnPrintBold);
}

DocumentFoot frmStampaNotaCredito::footOfCreditNote() const
{
    DocumentFoot f;
    f.withholding = withholding();
    f.transportTables = false;
    f.dueDates = false;
    f.grandTotalCaption = QStringLiteral("Totale Nota di Credito €");
    f.title = gstrTitleSuffix;
    f.valuesBold = gblnPrintBold;
    if (!hasCreditNote())
        return f;
    mFillFootAmounts(f,
                     {cpGoodsTotal, cpBankExpenses, cpTransportExpenses, cpTaxable1, cpRateText1, cpRate1,
                      cpVat1, cpVatCodeText, cpTaxableTotal, cpVatTotal, cpTotal, cpWithholdingBase,
                      cpWithholdingRate, cpWithholdingAmount, cpNetToPay},
                     [this](int intCol) { return field(intCol); });
    return f;
}

void frmStampaNotaCredito::PrintCreditNoteBody()
{
    PrintKit &k = kit();
    const DocumentFoot foot = footOfCreditNote();
    DocumentRowFlow flow(k, m_headerLayout.rowColumns, mdblRowLimit(foot.withholding));
    flow.setFont(8, gblnPrintBold);
    flow.setSpacing(50, 50);
    flow.setPageFoot([this](double dblBottom) { PrintInvoicePageBreak(dblBottom); });
    flow.begin();
    if (vntRighe.isArray() && vntRighe.rowCount() > 0) {
        const QString ref = vntRifOrdine.isArray() ? vntRifOrdine.text(0, 0) : QString();
        if (!ref.trimmed().isEmpty()) {
            PrintTable t = flow.rowTable({QString(), ref});
            t.setCellAlign(1, 2, Qt::AlignCenter);
            flow.place(t, false);
        }
        flow.placeRows(vntRighe.rowCount(), [this](int i) {
            return QStringList{vntRighe.text(crArticleCode, i), vntRighe.text(crDescription, i),
                               vntRighe.text(crUnit, i),        vntRighe.text(crQuantity, i),
                               vntRighe.text(crPrice, i),       vntRighe.text(crAmount, i)};
        });
    }
    mdblPrintDocumentFoot(k, foot, flow.finish(), true);
}

void frmStampaNotaCredito::PrintInvoicePageBreak(double dblRowsBottom)
{
    mdblPrintDocumentFoot(kit(), footOfCreditNote(), dblRowsBottom, false);
}
