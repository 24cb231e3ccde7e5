/*
 * Prints an accompanying invoice, or shows its preview, in two phases. RunMe first reads the whole
 * invoice into the vnt members, then has the document run with PrintInvoiceBody as its body. The
 * body places the rows and the final foot, calling PrintInvoicePageBreak for the foot of a page
 * whose rows go on, while PrintPageHeader fills the tables laid out in the constructor. Header,
 * body and foot read only the stored members, so these must be filled before the run starts.
 */
#include "sales/invoices/frmstampafatturaacc.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/invoices/data/invoiceprintdata.h"

frmStampaFatturaAcc::frmStampaFatturaAcc(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaFatturaAcc"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura Accompagnatoria]"));

    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Spett.le"), true, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Luogo di Destinazione"), false, 5688, 5488};
    // The widths of each table, and those of the row columns, add up to 11176, which is also 5688
    // + 5488 for the destination box. Widening one column means narrowing another in the same
    // table, or the right edges no longer line up.
    FieldTable document;
    document.columns = {{QStringLiteral("Pag. Nr."), 772, kFieldCentre}, {QStringLiteral("Tipo di Documento"), 1730},
                        {QStringLiteral("Data Fattura"), 1158}, {QStringLiteral("Num. Fattura"), 1189, kFieldCentre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 3530}, {QStringLiteral("Spedizione"), 2797}};
    FieldTable bank;
    bank.border = PrintTable::ColumnLines;
    bank.sideLines = true;
    bank.columns = {{QStringLiteral("Porto"), 1900}, {QStringLiteral("Banca di Appoggio"), 5276},
                    {QStringLiteral("ABI"), 1000}, {QStringLiteral("CAB"), 1000},
                    {QStringLiteral("CC"), 1500}, {QStringLiteral("CIN"), 500, kFieldCentre}};
    FieldTable payment;
    payment.columns = {{QStringLiteral("Condizioni di Pagamento"), 4940},
                       {QStringLiteral("Causale"), 2836},
                       {QStringLiteral("IBAN"), 3400}};
    // The order of the tables, and of the columns inside them, must match the values built in
    // PrintPageHeader, which are paired by position.
    h.tables = {document, bank, payment};
    h.rowColumns = {{QStringLiteral("Codice"), 1000}, {QStringLiteral("Descrizione"), 4900},
                    {QStringLiteral("U.M."), 576}, {QStringLiteral("Quantità"), 1000, kRowRight},
                    {QStringLiteral("Prezzo  €"), 1300, kRowRight}, {QStringLiteral("Sc. %"), 600, kRowRight},
                    {QStringLiteral("Importo Tot.  €"), 1300, kRowRight}, {QStringLiteral("Colli"), 500, kRowRight}};
}

QString frmStampaFatturaAcc::field(int intCol) const
{
    return mstrHeaderText(vntFattura, intCol);
}

void frmStampaFatturaAcc::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    // The previous invoice is dropped before reading, so after a failed read the accessors return
    // empty data rather than the last document.
    vntFattura.clear();
    vntScadenze.clear();
    vntRifOrdine.clear();
    vntRighe.clear();

    // Data phase: any failure is message 100 and the window unloads.
    InvoicePrintData data;
    // The reader fills a local object, and the members are assigned only when it succeeds, so a
    // partial read never reaches the printing code.
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readInvoicePrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    vntFattura = data.header;
    vntScadenze = data.dueDates;
    vntRifOrdine = data.orderReference;
    vntRighe = data.rows;

    // The document name uses field(ipNumber), so vntFattura must already be assigned here.
    mRunDocument({.caption = QStringLiteral("Anteprima di stampa - [Fattura Accompagnatoria]"),
                  .name = QStringLiteral("Fattura n° ") + field(ipNumber)},
                 blnPrint, [this] { PrintInvoiceBody(); });
}

void frmStampaFatturaAcc::PrintPageHeader()
{
    const auto fnField = [this](int intCol) { return field(intCol); };
    const BankColumns bank{ipBank, ipAbi, ipCab, ipAccount, ipCin, ipCountryCode, ipCheckDigits, ipPayment, ipReason};
    // One list for each header table, in the same order. The page number is taken from the kit at
    // each call. In the bank table the freight fills the first cell, and mBankValues supplies
    // those that follow.
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Fattura"), field(ipDate), field(ipNumber),
         mstrTaxIdentity(field(ipVatNumber), field(ipTaxCode)), field(ipShipment)},
        QStringList{field(ipFreight)} + mBankValues(bank, fnField),
        mPaymentValues(bank, fnField),
    };
    // Both boxes open with the customer's name; only the address lines differ between addressee
    // and destination.
    mPrintDocumentHeader({field(ipCustomer), field(ipAddress), field(ipCapTownProvince)},
                         {field(ipCustomer), field(ipDeliveryAddress), field(ipDeliveryCapTownProvince)}, values,
                         hasInvoice(), gblnPrintBold);
}

// Builds the foot afresh from the stored header at each call, both for the final page and for each
// page break.
DocumentFoot frmStampaFatturaAcc::footOfInvoice() const
{
    DocumentFoot f = mDocumentFoot();
    f.withholding = mblnHeaderFlag(vntFattura, ipWithholding, false);
    // The accompanying invoice keeps its amounts at the bottom of their rows.
    f.amountsVertical = Qt::AlignBottom;
    // Without an invoice row only the general settings are returned; the direct reads of
    // vntFattura further down need row 0 to exist.
    if (!hasInvoice())
        return f;
    // The columns are matched to the foot's amounts by position, so this order must not change on
    // its own.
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
    if (mblnHeaderFlag(vntFattura, ipPrintDueDates, true))
        f.dueDatesText = mstrDueDatesText(vntScadenze);
    return f;
}

void frmStampaFatturaAcc::PrintInvoiceBody()
{
    // The foot is needed before any row is placed, because its withholding flag sets the row
    // limit: 10815 instead of 11500 leaves 685 less for the rows.
    const DocumentFoot foot = footOfInvoice();
    const auto fnPageBreak = [this](double dblPosition) { PrintInvoicePageBreak(dblPosition); };
    const auto fnRows = [this](DocumentRowFlow &flow) {
        // With no rows nothing is placed here, not even the order reference, but the foot is still
        // requested.
        if (!vntRighe.isArray())
            return;
        flow.placeReference(mstrHeaderText(vntRifOrdine, 0), Qt::AlignHCenter | Qt::AlignBottom);
        // The eight cells follow the order of rowColumns in the constructor, from the article code
        // to the packages.
        flow.placeRows(vntRighe.rowCount(), [this](int i) {
            return QStringList{vntRighe.text(irArticleCode, i), vntRighe.text(irDescription, i),
                               vntRighe.text(irUnit, i),        vntRighe.text(irQuantity, i),
                               vntRighe.text(irPrice, i),       vntRighe.text(irDiscount, i),
                               vntRighe.text(irAmount, i),      vntRighe.text(irPackages, i)};
        });
    };
    m_totalsTop = mdblPrintRowsAndFoot(mdblRowLimit(foot.withholding), fnPageBreak, foot, fnRows);
}

void frmStampaFatturaAcc::PrintInvoicePageBreak(double dblPosition)
{
    // The returned position is dropped on purpose of the layout: m_totalsTop is set only from the
    // final foot in PrintInvoiceBody.
    mdblPrintDocumentFoot(kit(), footOfInvoice(), dblPosition, false);
}
