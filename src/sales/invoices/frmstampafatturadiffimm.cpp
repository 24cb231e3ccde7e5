#include "sales/invoices/frmstampafatturadiffimm.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/invoices/data/deferredinvoiceprintdata.h"
#include "sales/invoices/data/invoiceprintdata.h"

#include <algorithm>

namespace {

// The spacer before the free rows of a deferred invoice.
constexpr double kFreeRowsSpacer = 190;

bool flagSet(const QVariant &v)
{
    return !mblnIsNull(v) && !mblnIsEmpty(v) && v.toLongLong() != 0;
}

}  // namespace

frmStampaFatturaDiffImm::frmStampaFatturaDiffImm(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaFatturaDiffImm"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura Differita]"));

    constexpr Qt::Alignment left = Qt::AlignLeft;
    constexpr Qt::Alignment centre = Qt::AlignHCenter;
    DocumentHeaderLayout &h = m_headerLayout;
    h.addressee = AddressBox{QStringLiteral("Fattura intestata a:"), false, 0, 5188};
    h.destination = AddressBox{QStringLiteral("Spett.le"), true, 5688, 5488};
    FieldTable document;
    document.valueVertical = Qt::AlignVCenter;
    document.columns = {{QStringLiteral("Pagina Nr."), 972, centre},
                        {QStringLiteral("Tipo di Documento"), 2430, left},
                        {QStringLiteral("Data Fattura"), 1538, left},
                        {QStringLiteral("Numero Fattura"), 1539, centre},
                        {QStringLiteral("P.IVA/C.F. Cliente"), 4697, left}};
    h.tables = {document, mBankFieldTable(), mPaymentFieldTable()};
    constexpr Qt::Alignment leftTop = Qt::AlignLeft | Qt::AlignTop;
    constexpr Qt::Alignment rightTop = Qt::AlignRight | Qt::AlignTop;
    h.rowColumns = {{QStringLiteral("Codice"), 1000, leftTop},    {QStringLiteral("Descrizione"), 5376, leftTop},
                    {QStringLiteral("U.M."), 600, leftTop},       {QStringLiteral("Quantità"), 1000, rightTop},
                    {QStringLiteral("Prezzo  €"), 1300, rightTop}, {QStringLiteral("Sc. %"), 600, rightTop},
                    {QStringLiteral("Importo Tot.  €"), 1300, rightTop}};
}

QString frmStampaFatturaDiffImm::field(int intCol) const
{
    return hasInvoice() && intCol < mvntInvoiceHeader.colCount() ? mvntInvoiceHeader.text(intCol, 0) : QString();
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
    if (!mblnReadDocument(strCodice, [&](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
            return readDeferredInvoicePrintData(de, kind, lngNumber, intYear, data, err);
        }))
        return;
    mvntInvoiceHeader = data.header;
    mvntDueDates = data.dueDates;
    mvntOrderReference = data.orderReference;
    mvntInvoiceRows = data.rows;
    mvntDdtReferences = data.references;

    const QString number = field(dpNumber);
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Fattura ") +
                   (kind == QLatin1String("DIF") ? QStringLiteral("Differita") : QStringLiteral("Immediata")) +
                   QLatin1Char(']'));
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - Fattura n° ") + number, 750);
    setPdfTitle(QStringLiteral("Fattura n° ") + number);
    kit().startDoc();
    PrintInvoiceBody();
    mEndRunMe(blnPrint);
}

void frmStampaFatturaDiffImm::PrintPageHeader()
{
    const QList<QStringList> values{
        {QString::number(kit().currentPage()), QStringLiteral("Fattura"), field(dpDate), field(dpNumber),
         mstrTaxIdentity(field(dpVatNumber), field(dpTaxCode))},
        {field(dpBank), field(dpAbi), field(dpCab), field(dpAccount), field(dpCin)},
        {field(dpPayment), field(dpReason),
         mstrIbanText(field(dpCountryCode), field(dpCheckDigits), field(dpCin), field(dpAbi), field(dpCab),
                      field(dpAccount))},
    };
    mPrintDocumentHeader({field(dpCustomer), field(dpAddress), field(dpCapTownProvince)},
                         {field(dpCustomer), field(dpMailingAddress), field(dpMailingCapTownProvince)}, values,
                         hasInvoice(), gblnPrintBold);
}

DocumentFoot frmStampaFatturaDiffImm::footOfInvoice() const
{
    DocumentFoot f;
    f.withholding = hasInvoice() && flagSet(mvntInvoiceHeader.at(dpWithholding, 0));
    f.transportTables = false;
    f.title = gstrTitleSuffix;
    f.valuesBold = gblnPrintBold;
    if (!hasInvoice())
        return f;
    mFillFootAmounts(f,
                     {dpGoodsTotal, dpBankExpenses, dpTransportExpenses, dpTaxable1, dpRateText1, dpRate1,
                      dpVat1, dpVatCodeText, dpTaxableTotal, dpVatTotal, dpTotal, dpWithholdingBase,
                      dpWithholdingRate, dpWithholdingAmount, dpNetToPay},
                     [this](int intCol) { return field(intCol); });
    const QVariant printDueDates = mvntInvoiceHeader.at(dpPrintDueDates, 0);
    if ((mblnIsNull(printDueDates) || flagSet(printDueDates)) && mvntDueDates.isArray()) {
        // In date order, whatever order the command hands them over in.
        QList<DueDateLine> lines;
        for (int r = 0; r < mvntDueDates.rowCount(); ++r)
            lines << DueDateLine{mvntDueDates.at(ddDay, r), mvntDueDates.at(ddMonth, r), mvntDueDates.at(ddYear, r),
                                 mvntDueDates.at(ddAmount, r)};
        const auto key = [](const DueDateLine &d) {
            return std::tuple(d.year.toLongLong(), mstrText(d.month).trimmed().toInt(),
                              mstrText(d.day).trimmed().toInt());
        };
        std::stable_sort(lines.begin(), lines.end(),
                         [&key](const DueDateLine &a, const DueDateLine &b) { return key(a) < key(b); });
        f.dueDatesText = mstrDueDatesText(lines);
    }
    return f;
}

bool frmStampaFatturaDiffImm::PrintDdtReferences(int intRow, PrintTable &line, const DocumentRowFlow &flow)
{
    const qint64 note = mvntInvoiceRows.number(drDeliveryNote, intRow);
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
    line = flow.rowTable({QString(), *ref});
    line.setCellAlign(1, 2, Qt::AlignJustify | Qt::AlignTop);
    return true;
}

void frmStampaFatturaDiffImm::PrintInvoiceBody()
{
    PrintKit &k = kit();
    const DocumentFoot foot = footOfInvoice();
    DocumentRowFlow flow(k, m_headerLayout.rowColumns, mdblRowLimit(foot.withholding));
    flow.setFont(8, gblnPrintBold);
    flow.setSpacing(50, 50);
    flow.setPageFoot([this](double dblBottom) { PrintInvoicePageBreak(dblBottom); });
    m_previousNote = 0;
    flow.setGroupTable([this, &flow](int i, PrintTable &line) { return PrintDdtReferences(i, line, flow); });
    flow.begin();
    if (mvntInvoiceRows.isArray() && mvntInvoiceRows.rowCount() > 0) {
        const QString ref = mvntOrderReference.isArray() ? mvntOrderReference.text(0, 0) : QString();
        if (!ref.trimmed().isEmpty()) {
            PrintTable t = flow.rowTable({QString(), ref});
            t.setCellAlign(1, 2, Qt::AlignCenter);
            flow.place(t, false);
        }
        flow.placeRows(mvntInvoiceRows.rowCount(), [this](int i) {
            const DbRows &r = mvntInvoiceRows;
            return QStringList{r.text(drArticleCode, i), r.text(drDescription, i), r.text(drUnit, i),
                               r.text(drQuantity, i),    r.text(drPrice, i),       r.text(drDiscount, i),
                               r.text(drAmount, i)};
        });
    }
    mdblPrintDocumentFoot(k, foot, flow.finish(), true);
}

void frmStampaFatturaDiffImm::PrintInvoicePageBreak(double dblTop)
{
    mdblPrintDocumentFoot(kit(), footOfInvoice(), dblTop, false);
}
