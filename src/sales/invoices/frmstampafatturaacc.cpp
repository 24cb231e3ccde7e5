#include "sales/invoices/frmstampafatturaacc.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/invoices/data/invoiceprintdata.h"

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

}  // namespace

frmStampaFatturaAcc::frmStampaFatturaAcc(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaFatturaAcc"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura Accompagnatoria]"));

    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Spett.le"), true, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Luogo di Destinazione"), false, 5688, 5488};
    FieldTable document;
    document.columns = {{QStringLiteral("Pag. Nr."), 772, kCentre},
                        {QStringLiteral("Tipo di Documento"), 1730, kLeft},
                        {QStringLiteral("Data Fattura"), 1158, kLeft},
                        {QStringLiteral("Num. Fattura"), 1189, kCentre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 3530, kLeft},
                        {QStringLiteral("Spedizione"), 2797, kLeft}};
    FieldTable bank;
    bank.border = PrintTable::ColumnLines;
    bank.sideLines = true;
    bank.columns = {{QStringLiteral("Porto"), 1900, kLeft},   {QStringLiteral("Banca di Appoggio"), 5276, kLeft},
                    {QStringLiteral("ABI"), 1000, kLeft},     {QStringLiteral("CAB"), 1000, kLeft},
                    {QStringLiteral("CC"), 1500, kLeft},      {QStringLiteral("CIN"), 500, kCentre}};
    FieldTable payment;
    payment.columns = {{QStringLiteral("Condizioni di Pagamento"), 4940, kLeft},
                       {QStringLiteral("Causale"), 2836, kLeft},
                       {QStringLiteral("IBAN"), 3400, kLeft}};
    h.tables = {document, bank, payment};
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    h.rowColumns = {{QStringLiteral("Codice"), 1000, left},          {QStringLiteral("Descrizione"), 4900, left},
                    {QStringLiteral("U.M."), 576, left},             {QStringLiteral("Quantità"), 1000, right},
                    {QStringLiteral("Prezzo  €"), 1300, right},      {QStringLiteral("Sc. %"), 600, right},
                    {QStringLiteral("Importo Tot.  €"), 1300, right}, {QStringLiteral("Colli"), 500, right}};
}

QString frmStampaFatturaAcc::field(int intCol) const
{
    return hasInvoice() && intCol < vntFattura.colCount() ? vntFattura.text(intCol, 0) : QString();
}

bool frmStampaFatturaAcc::flag(int intCol, bool blnNull) const
{
    if (!hasInvoice() || intCol >= vntFattura.colCount())
        return false;
    const QVariant v = vntFattura.at(intCol, 0);
    if (mblnIsNull(v) || mblnIsEmpty(v))
        return blnNull;
    return v.toLongLong() != 0;
}

void frmStampaFatturaAcc::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    vntFattura.clear();
    vntScadenze.clear();
    vntRifOrdine.clear();
    vntRighe.clear();

    // Data phase: any failure is message 100 and the window unloads.
    InvoicePrintData data;
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readInvoicePrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    vntFattura = data.header;
    vntScadenze = data.dueDates;
    vntRifOrdine = data.orderReference;
    vntRighe = data.rows;

    const QString number = field(ipNumber);
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura Accompagnatoria]"));
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - Fattura n° ") + number, 750);
    setPdfSubject(QStringLiteral("Fattura n° ") + number);
    kit().startDoc();
    PrintInvoiceBody();
    mEndRunMe(blnPrint);
}

void frmStampaFatturaAcc::PrintPageHeader()
{
    const QString number = field(ipNumber);
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Fattura"), field(ipDate), number,
         mstrTaxIdentity(field(ipVatNumber), field(ipTaxCode)), field(ipShipment)},
        {field(ipFreight), field(ipBank), field(ipAbi), field(ipCab), field(ipAccount), field(ipCin)},
        {field(ipPayment), field(ipReason),
         mstrIbanText(field(ipCountryCode), field(ipCheckDigits), field(ipCin), field(ipAbi), field(ipCab),
                      field(ipAccount))},
    };
    mPrintDocumentHeader({field(ipCustomer), field(ipAddress), field(ipCapTownProvince)},
                         {field(ipCustomer), field(ipDeliveryAddress), field(ipDeliveryCapTownProvince)}, values,
                         hasInvoice(), gblnPrintBold);
}

DocumentFoot frmStampaFatturaAcc::footOfInvoice() const
{
    DocumentFoot f;
    f.withholding = flag(ipWithholding, false);
    f.title = gstrTitleSuffix;
    f.valuesBold = gblnPrintBold;
    if (!hasInvoice())
        return f;
    mFillFootAmounts(f,
                     {ipGoodsTotal, ipBankExpenses, ipTransportExpenses, ipTaxable1, ipRateText1, ipRate1,
                      ipVat1, ipVatCodeText, ipTaxableTotal, ipVatTotal, ipTotal, ipWithholdingBase,
                      ipWithholdingRate, ipWithholdingAmount, ipNetToPay},
                     [this](int intCol) { return field(intCol); });
    f.carrier = field(ipCarrier);
    f.pickupDate = mstrPickupDate(field(ipPickupDate));
    f.transportStart = mstrTransportStart(vntFattura.at(ipTransportStartDate, 0), vntFattura.at(ipTransportStartTime, 0));
    f.goodsAppearance = field(ipGoodsAppearance);
    f.weight = field(ipWeight);
    f.packages = field(ipPackages);
    if (flag(ipPrintDueDates, true) && vntScadenze.isArray()) {
        // The command gives the latest first: printed in date order.
        QList<DueDateLine> lines;
        for (int r = vntScadenze.ubound(); r >= 0; --r)
            lines << DueDateLine{vntScadenze.at(ddDay, r), vntScadenze.at(ddMonth, r), vntScadenze.at(ddYear, r),
                                 vntScadenze.at(ddAmount, r)};
        f.dueDatesText = mstrDueDatesText(lines);
    }
    return f;
}

void frmStampaFatturaAcc::PrintInvoiceBody()
{
    PrintKit &k = kit();
    const DocumentFoot foot = footOfInvoice();
    DocumentRowFlow flow(k, m_headerLayout.rowColumns, mdblRowLimit(foot.withholding));
    flow.setFont(8, gblnPrintBold);
    flow.setSpacing(50, 50);
    flow.setPageFoot([this](double dblBottom) { PrintInvoicePageBreak(dblBottom); });
    flow.begin();
    if (vntRighe.isArray()) {
        const QString ref = vntRifOrdine.isArray() ? vntRifOrdine.text(0, 0) : QString();
        if (!ref.trimmed().isEmpty()) {
            PrintTable t = flow.rowTable({QString(), ref});
            t.setCellAlign(1, 2, Qt::AlignHCenter | Qt::AlignBottom);
            flow.place(t, false);
        }
        flow.placeRows(vntRighe.rowCount(), [this](int i) {
            return QStringList{vntRighe.text(irArticleCode, i), vntRighe.text(irDescription, i),
                               vntRighe.text(irUnit, i),        vntRighe.text(irQuantity, i),
                               vntRighe.text(irPrice, i),       vntRighe.text(irDiscount, i),
                               vntRighe.text(irAmount, i),      vntRighe.text(irPackages, i)};
        });
    }
    const double b = flow.finish();
    m_totalsTop = mdblPrintDocumentFoot(k, foot, b, true);
}

void frmStampaFatturaAcc::PrintInvoicePageBreak(double dblPosition)
{
    mdblPrintDocumentFoot(kit(), footOfInvoice(), dblPosition, false);
}
