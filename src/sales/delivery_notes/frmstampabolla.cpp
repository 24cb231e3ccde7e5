#include "sales/delivery_notes/frmstampabolla.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/delivery_notes/data/deliverynoteprintdata.h"

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft;
constexpr Qt::Alignment kCentre = Qt::AlignHCenter;

}  // namespace

frmStampaBolla::frmStampaBolla(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaBolla"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Documento di Trasporto]"));

    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Spett.le"), true, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Luogo di Destinazione"), false, 5688, 5488};
    FieldTable document;
    document.columns = {{QStringLiteral("Pag. Nr."), 772, kCentre},
                        {QStringLiteral("Tipo di Documento"), 1730, kLeft},
                        {QStringLiteral("Data DDT"), 1158, kLeft},
                        {QStringLiteral("Numero DDT"), 1189, kCentre},
                        {QStringLiteral("P.IVA/C.F."), 3530, kLeft},
                        {QStringLiteral("Spedizione"), 2797, kLeft}};
    FieldTable freight;
    freight.border = PrintTable::ColumnLines;
    freight.sideLines = true;
    freight.columns = {{QStringLiteral("Porto"), 2500, kLeft}, {QStringLiteral("Note"), 8676, kLeft}};
    FieldTable payment;
    payment.columns = {{QStringLiteral("Condizioni di Pagamento"), 4940, kLeft},
                       {QStringLiteral("Causale"), 6236, kLeft}};
    // Every value row stands centred in its height.
    for (FieldTable *table : {&document, &freight, &payment})
        table->valueVertical = Qt::AlignVCenter;
    h.tables = {document, freight, payment};
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignTop;
    h.rowColumns = {{QStringLiteral("Codice"), 1134, left},      {QStringLiteral("Descrizione"), 5598, left},
                    {QStringLiteral("U.M."), 648, left},         {QStringLiteral("Quantità"), 1296, right},
                    {QStringLiteral("Prezzo Un.  €"), 1300, right}, {QStringLiteral("Sc. %"), 600, right},
                    {QStringLiteral("Colli"), 600, right}};
}

QString frmStampaBolla::field(int intCol) const
{
    return hasDdt() && intCol < mvntDdtData.colCount() ? mvntDdtData.text(intCol, 0) : QString();
}

bool frmStampaBolla::blnPrintPrices() const
{
    bool ok = false;
    const double d = field(dpPrintPrices).trimmed().toDouble(&ok);
    return ok && d != 0;
}

void frmStampaBolla::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    mvntDdtData.clear();
    mvntDdtRows.clear();

    // Data phase: any failure is message 100 and the window unloads.
    DdtPrintData data;
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readDdtPrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    mvntDdtData = data.header;
    mvntDdtRows = data.rows;

    const QString number = field(dpNumber);
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Documento di Trasporto]"));
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - DDT n° ") + number, 750);
    setPdfSubject(QStringLiteral("DDT n° ") + number);
    kit().startDoc();
    PrintDdtBody();
    // The page number stands under "Pag. Nr.": no page line on the pages.
    mFinishDocument();
    mShowOrPrint(blnPrint);
}

void frmStampaBolla::PrintPageHeader()
{
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Doc. di Trasporto"), field(dpDate), field(dpNumber),
         mstrTaxIdentity(field(dpVatNumber), field(dpTaxCode)), field(dpShipment)},
        {field(dpFreight), field(dpNotes)},
        {field(dpPayment), field(dpReason)},
    };
    mPrintDocumentHeader({field(dpCustomer), field(dpAddress), field(dpCapTownProvince)},
                         {field(dpCustomer), field(dpDeliveryAddress), field(dpDeliveryCapTownProvince)}, values,
                         hasDdt(), gblnPrintBold);
}

DocumentFoot frmStampaBolla::footOfDdt() const
{
    DocumentFoot f;
    f.amountTables = false;
    f.dueDates = false;
    f.transportValueHeight = 316;
    f.transportValuesCentred = true;
    f.title = gstrTitleSuffix;
    f.valuesBold = gblnPrintBold;
    if (!hasDdt())
        return f;
    f.carrier = field(dpCarrier);
    f.pickupDate = mstrPickupDate(field(dpPickupDate));
    // A part that holds nothing counts as empty.
    f.transportStart =
        mstrTransportStart(QVariant(field(dpTransportStartDate)), QVariant(field(dpTransportStartTime)));
    f.goodsAppearance = field(dpGoodsAppearance);
    f.weight = field(dpWeight);
    f.packages = field(dpPackages);
    return f;
}

void frmStampaBolla::PrintDdtBody()
{
    PrintKit &k = kit();
    DocumentRowFlow flow(k, m_headerLayout.rowColumns, kRowLimit);
    flow.setFont(8, gblnPrintBold);
    flow.setSpacing(50, 50);
    flow.setPageFoot([this](double dblBottom) { PrintDdtPageBreak(dblBottom); });
    flow.begin();
    if (mvntDdtRows.isArray()) {
        // The row kind is not read: every row shows what is stored for it.
        const bool blnPrices = blnPrintPrices();
        flow.placeRows(mvntDdtRows.rowCount(), [this, blnPrices](int i) {
            return QStringList{mvntDdtRows.text(drCode, i),
                               mvntDdtRows.text(drDescription, i),
                               mvntDdtRows.text(drUnit, i),
                               mvntDdtRows.text(drQuantity, i),
                               blnPrices ? mvntDdtRows.text(drPrice, i) : QString(),
                               blnPrices ? mvntDdtRows.text(drDiscount, i) : QString(),
                               mvntDdtRows.text(drPackages, i)};
        });
    }
    mdblPrintDocumentFoot(k, footOfDdt(), flow.finish(), true);
}

void frmStampaBolla::PrintDdtPageBreak(double dblPosition)
{
    mdblPrintDocumentFoot(kit(), footOfDdt(), dblPosition, false);
}
