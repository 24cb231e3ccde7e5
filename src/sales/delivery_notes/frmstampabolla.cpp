/*
 * Reads one delivery note and draws it on as many pages as its rows need. The constructor fixes
 * the tables; RunMe then reads the header and the rows into two members and starts the shared
 * document run. During that run PrintPageHeader fills the tables, and PrintDdtBody places the rows
 * and closes the pages with the transport boxes. The drawing routines take the note's texts from
 * those two members, so they have to be filled before the run starts.
 */
#include "sales/delivery_notes/frmstampabolla.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/delivery_notes/data/deliverynoteprintdata.h"

frmStampaBolla::frmStampaBolla(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaBolla"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Documento di Trasporto]"));

    // The blocks share one right edge at 11176: the destination box ends at 5688 + 5488, and the
    // widths of each of the three tables and of the row columns add up to the same figure. A
    // column made wider must take its space from another in its table.
    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Spett.le"), true, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Luogo di Destinazione"), false, 5688, 5488};
    FieldTable document;
    document.columns = {{QStringLiteral("Pag. Nr."), 772, kFieldCentre}, {QStringLiteral("Tipo di Documento"), 1730},
                        {QStringLiteral("Data DDT"), 1158}, {QStringLiteral("Numero DDT"), 1189, kFieldCentre},
                        {QStringLiteral("P.IVA/C.F."), 3530}, {QStringLiteral("Spedizione"), 2797}};
    FieldTable freight;
    freight.border = PrintTable::ColumnLines;
    freight.sideLines = true;
    freight.columns = {{QStringLiteral("Porto"), 2500}, {QStringLiteral("Note"), 8676}};
    FieldTable payment;
    payment.columns = {{QStringLiteral("Condizioni di Pagamento"), 4940},
                       {QStringLiteral("Causale"), 6236}};
    // Every value row stands centred in its height.
    for (FieldTable *table : {&document, &freight, &payment})
        table->valueVertical = Qt::AlignVCenter;
    // The tables are copied here, so a setting made on the local ones after this line would be
    // lost. PrintPageHeader gives its values in this same order.
    h.tables = {document, freight, payment};
    h.rowColumns = {{QStringLiteral("Codice"), 1134}, {QStringLiteral("Descrizione"), 5598},
                    {QStringLiteral("U.M."), 648}, {QStringLiteral("Quantità"), 1296, kRowRight},
                    {QStringLiteral("Prezzo Un.  €"), 1300, kRowRight}, {QStringLiteral("Sc. %"), 600, kRowRight},
                    {QStringLiteral("Colli"), 600, kRowRight}};
}

QString frmStampaBolla::field(int intCol) const
{
    return mstrHeaderText(mvntDdtData, intCol);
}

void frmStampaBolla::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    // The window may have served an earlier note. Clearing first means that a failed read leaves
    // nothing behind, instead of the previous note's data.
    mvntDdtData.clear();
    mvntDdtRows.clear();

    // Data phase: any failure is message 100 and the window unloads.
    DdtPrintData data;
    // The read fills a local record, and the members take it over after success, so a note read
    // halfway is never drawn.
    if (!mblnReadDocument(strCodice, [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readDdtPrintData(de, lngNumber, intYear, data, err);
        }))
        return;
    // Must precede mRunDocument, whose document name already takes the number through field().
    mvntDdtData = data.header;
    mvntDdtRows = data.rows;

    // The page number stands under "Pag. Nr.": no page line on the pages.
    mRunDocument({.caption = QStringLiteral("Anteprima di stampa - [Documento di Trasporto]"),
                  .name = QStringLiteral("DDT n° ") + field(dpNumber),
                  .pageLine = false},
                 blnPrint, [this] { PrintDdtBody(); });
}

void frmStampaBolla::PrintPageHeader()
{
    // One list per table of the constructor, one text per column: six, two and two. The first text
    // is the current page number, so the values are built anew at each call.
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Doc. di Trasporto"), field(dpDate), field(dpNumber),
         mstrTaxIdentity(field(dpVatNumber), field(dpTaxCode)), field(dpShipment)},
        {field(dpFreight), field(dpNotes)},
        {field(dpPayment), field(dpReason)},
    };
    // Both boxes carry the customer's name; the second has the delivery address under it.
    mPrintDocumentHeader({field(dpCustomer), field(dpAddress), field(dpCapTownProvince)},
                         {field(dpCustomer), field(dpDeliveryAddress), field(dpDeliveryCapTownProvince)}, values,
                         hasDdt(), gblnPrintBold);
}

DocumentFoot frmStampaBolla::footOfDdt() const
{
    // The shared foot is cut down to the transport boxes: no amounts and no due dates. These
    // settings come before the return below, so they also hold when no note is loaded.
    DocumentFoot f = mDocumentFoot();
    f.amountTables = false;
    f.dueDates = false;
    f.transportValueHeight = 316;
    f.transportValuesCentred = true;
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
    const auto fnPageBreak = [this](double dblPosition) { PrintDdtPageBreak(dblPosition); };
    mdblPrintRowsAndFoot(kRowLimit, fnPageBreak, footOfDdt(), [this](DocumentRowFlow &flow) {
        if (!mvntDdtRows.isArray())
            return;
        // The row kind is not read: every row shows what is stored for it;
        // the prices and discounts only when the note prints its prices.
        const bool blnPrices = mblnHeaderFlag(mvntDdtData, dpPrintPrices, false);
        // The seven texts follow the order of rowColumns. Without prices the two cells become
        // empty texts and are not left out, otherwise the parcels would slide into the price
        // column.
        flow.placeRows(mvntDdtRows.rowCount(), [this, blnPrices](int i) {
            return QStringList{mvntDdtRows.text(drCode, i),
                               mvntDdtRows.text(drDescription, i),
                               mvntDdtRows.text(drUnit, i),
                               mvntDdtRows.text(drQuantity, i),
                               blnPrices ? mvntDdtRows.text(drPrice, i) : QString(),
                               blnPrices ? mvntDdtRows.text(drDiscount, i) : QString(),
                               mvntDdtRows.text(drPackages, i)};
        });
    });
}

void frmStampaBolla::PrintDdtPageBreak(double dblPosition)
{
    // footOfDdt fills in weight and parcels for any page; the final false is what keeps them off a
    // page whose rows go on.
    mdblPrintDocumentFoot(kit(), footOfDdt(), dblPosition, false);
}
