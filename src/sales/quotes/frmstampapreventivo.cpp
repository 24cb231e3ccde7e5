/*
 * Prints one quote, or its empty form when no quote is loaded. RunMe reads the quote into three
 * arrays and starts the document with PrintQuoteBody as callback; the header, the rows, the totals
 * and the signature block then read those arrays. The body has to run in order, since each part
 * starts at the height where the one before it ended.
 */
#include "sales/quotes/frmstampapreventivo.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/quotes/data/quoteprintdata.h"

frmStampaPreventivo::frmStampaPreventivo(QWidget *parent) : DocumentPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaPreventivo"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Preventivo]"));
    m_blnLogoColumnFromRightEdge = true;

    DocumentHeaderLayout &h = m_headerLayout;
    // "Società:" over the registered address is never bold; "Spett.le" over
    // the sending address follows the bold setting.
    h.addressee = AddressBox{QStringLiteral("Società:"), false, 0, 5188};
    // Starts 500 after the first box ends (5188) and reaches 5688 + 5488 = 11176, the same right
    // edge as the tables below.
    h.destination = AddressBox{QStringLiteral("Spett.le"), true, 5688, 5488};
    FieldTable document;
    // The widths add up to 11176. The first four make 6479, the width of the payment terms below,
    // so the dividing line before the last column runs straight through both tables.
    document.columns = {{QStringLiteral("Pagina Nr."), 972, kFieldCentre},
                        {QStringLiteral("Tipo di Documento"), 2230},
                        {QStringLiteral("Data Documento"), 1538},
                        {QStringLiteral("Numero Documento"), 1739, kFieldCentre},
                        {QStringLiteral("Cortese Attenzione"), 4697}};
    FieldTable terms;
    terms.border = PrintTable::ColumnLines;
    terms.sideLines = true;
    terms.columns = {{QStringLiteral("Condizioni di Pagamento"), 6479},
                     {QStringLiteral("Termini di Consegna"), 4697}};
    FieldTable subject;
    subject.columns = {{QStringLiteral("Oggetto"), kDocumentWidth}};
    // PrintPageHeader gives its values by position, so its lists must keep this order of tables
    // and, within each, of columns.
    h.tables = {document, terms, subject};
    // PrintQuoteBody fills these in the same order; the widths again add up to 11176.
    h.rowColumns = {{QStringLiteral("Descrizione"), 6376}, {QStringLiteral("U.M."), 600},
                    {QStringLiteral("Quantità"), 1000, kRowRight}, {QStringLiteral("Prezzo  €"), 1300, kRowRight},
                    {QStringLiteral("Sc. %"), 600, kRowRight}, {QStringLiteral("Importo Tot.  €"), 1300, kRowRight}};
}

QString frmStampaPreventivo::field(int intCol) const
{
    return mstrHeaderText(vntArrayDati, intCol);
}

// The empty form has the signature block, and so does a quote whose flag is Null, through the
// default of true.
bool frmStampaPreventivo::blnSignature() const
{
    return !hasQuote() || mblnHeaderFlag(vntArrayDati, qpSignature, true);
}

void frmStampaPreventivo::RunMe(const QString &strCodice, bool blnPrint)
{
    HourglassScope hg;
    // Emptied before the read, so that a failure does not leave an earlier quote in the window.
    vntArrayDati.clear();
    vntArrayNote.clear();
    vntArrayRighe.clear();

    // Data phase: any failure is message 100 and the window unloads.
    QuotePrintData data;
    // The callback fills the local data, and the members are set only after success, so a read
    // that fails halfway leaves them empty.
    if (!mblnReadDocument(
            strCodice,
            [&data](DataEnvironment &de, qint64 lngNumber, int intYear, DbError &err) {
                return readQuotePrintData(de, lngNumber, intYear, data, err);
            },
            kLargestDocumentNumber))
        return;
    // Must come before mRunDocument, whose document name already takes the quote's number from the
    // header array.
    vntArrayDati = data.header;
    vntArrayNote = data.notes;
    vntArrayRighe = data.rows;

    // The quote carries the title line and its own running font.
    mRunDocument({.caption = QStringLiteral("Anteprima di stampa - [Preventivo]"),
                  .name = QStringLiteral("Preventivo n° ") + field(qpNumber),
                  .bottomMargin = 1200,
                  .titleLine = true},
                 blnPrint, [this] { PrintQuoteBody(); });
}

void frmStampaPreventivo::PrintPageHeader()
{
    const bool blnValues = hasQuote();
    // The page number is asked for at each call, as it changes from page to page; the empty form
    // leaves it blank.
    const QList<QStringList> values{
        {blnValues ? QString::number(kit().currentPage()) : QString(), QStringLiteral("Preventivo"), field(qpDate),
         field(qpNumber), field(qpAttention)},
        {field(qpPayment), field(qpDelivery)},
        {field(qpSubject)},
    };
    // Both boxes carry the same customer name: the first with the registered address, the second
    // with the sending one.
    mPrintDocumentHeader({field(qpCustomer), field(qpAddress), field(qpCapTownProvince)},
                         {field(qpCustomer), field(qpSendAddress), field(qpSendCapTownProvince)}, values, blnValues,
                         gblnPrintBold);
}

void frmStampaPreventivo::PrintQuoteBody()
{
    PrintKit &k = kit();
    // Read once and used for both the row limit and the closing block, so the room kept free on
    // the page agrees with what is printed there.
    const bool blnSign = blnSignature();
    DocumentRowFlow flow =
        mRowFlow(mdblRowLimit(blnSign), [this](double dblBottom) { PrintQuotePageBreak(dblBottom); });
    flow.begin();
    // A quote without rows has no array here and goes straight on to the notes.
    if (vntArrayRighe.isArray())
        flow.placeRows(vntArrayRighe.rowCount(), [this](int i) {
            return QStringList{vntArrayRighe.text(qrDescription, i), vntArrayRighe.text(qrUnit, i),
                               vntArrayRighe.text(qrQuantity, i),    vntArrayRighe.text(qrPrice, i),
                               vntArrayRighe.text(qrDiscount, i),    vntArrayRighe.text(qrAmount, i)};
        });
    if (vntArrayNote.isArray()) {
        // An empty line before the notes, not carried over a page break;
        // then the notes in entry order (the command gives the last first).
        PrintTable spacer = flow.rowTable({});
        spacer.setRowSpacing(1, 0, 0);
        flow.placeOrDrop(spacer);
        for (int i = vntArrayNote.ubound(); i >= 0; --i) {
            const QString text = vntArrayNote.text(qnText, i);
            // A text of blanks only counts as empty and gets no line of its own.
            const bool blnText = !text.trimmed().isEmpty();
            PrintTable title = flow.rowTable({vntArrayNote.text(qnTitle, i)});
            // Each note keeps 100 above and 100 below. With a text, the title gives up its lower
            // 100 and the text's line carries it, so nothing parts the two.
            title.setRowSpacing(1, 100, blnText ? 0 : 100);
            flow.place(title);
            if (!blnText)
                continue;
            PrintTable body = flow.rowTable({text});
            body.setRowBold(1, false);
            body.setRowSpacing(1, 0, 100);
            flow.place(body);
        }
    }
    // The totals start from the height the flow returns, so the rows must be finished first.
    const double b = flow.finish();
    PrintQuoteTotals(b, true);

    // The closing note and, when wanted, the block the customer signs.
    k.setY(k.y() + 400);
    // Signed, the three rows hold the note beside the customer's name, the caption, and an empty
    // space of 400 to sign in; otherwise the note's row is enough.
    PrintTable closing = k.newTable(blnSign ? 3 : 1, 3, PrintTable::NoBorder);
    closing.setColumnWidth(1, 4000);
    if (blnSign) {
        closing.setColumnWidth(2, 3176);
        closing.setColumnWidth(3, 4000);
        closing.setColumnAlign(3, Qt::AlignHCenter | Qt::AlignTop);
    }
    closing.setText(1, 1, field(qpClosingNote));
    closing.setCellAlign(1, 1, Qt::AlignLeft | Qt::AlignTop);
    closing.setFontSize(1, 1, 1, 3, 9);
    closing.setRowHeight(1, 450);
    if (blnSign) {
        closing.setText(1, 3, field(qpCustomer));
        closing.setText(2, 3, QStringLiteral("(Timbro e Firma)"));
        closing.setFontSize(2, 1, 2, 3, 8);
        closing.setRowHeight(3, 400);
    }
    k.endTable(closing);
    // Drawn after endTable, when the current height is the table's foot, so the line closes the
    // signing space. It runs from 7476 to 10876, 300 inside either edge of the third column (7176
    // to 11176).
    if (blnSign) {
        const double L = k.marginLeft();
        k.line(L + 7476, k.y(), L + 10876, k.y());
    }
}

// Draws the box with the total and the VAT below dblPosition; with blnValues false only the frame
// and the labels appear.
void frmStampaPreventivo::PrintQuoteTotals(double dblPosition, bool blnValues)
{
    PrintKit &k = kit();
    k.setY(dblPosition + 100);
    const double top = k.y();
    PrintTable t = k.newTable(4, 2, PrintTable::NoBorder);
    t.setColumnWidth(1, 7176);
    t.setColumnWidth(2, 4000);
    t.setColumnAlign(2, Qt::AlignRight | Qt::AlignBottom);
    // A label of 200 and a value of 300 make 500 for each half, which is why the dividing line
    // below lies at top + 500. Change these heights and that line must move too.
    const QList<double> heights{200, 300, 200, 300};
    for (int r = 1; r <= 4; ++r)
        t.setRowHeight(r, heights.at(r - 1));
    t.setText(1, 2, QStringLiteral("Totale Preventivo €"));
    t.setText(3, 2, QStringLiteral("IVA"));
    for (int r : {1, 3}) {
        t.setCellAlign(r, 2, Qt::AlignLeft | Qt::AlignTop);
        t.setFontSize(r, 2, r, 2, 8);
    }
    t.setBold(1, 2, 1, 2, true);
    t.setBold(3, 2, 3, 2, false);
    if (blnValues) {
        t.setText(2, 2, field(qpTotal));
        t.setText(4, 2, field(qpVatText));
    }
    for (int r : {2, 4}) {
        t.setFontSize(r, 2, r, 2, 9);
        t.setBold(r, 2, r, 2, true);
    }
    k.endTable(t);
    // Read only after endTable has moved the position to the table's foot; the frame needs both
    // ends.
    const double bottom = k.y();
    mPrintHeavyBox(k, 7176, kDocumentWidth, top, bottom);
    const double L = k.marginLeft();
    k.line(L + 7176, top + 500, L + kDocumentWidth, top + 500);
    if (blnValues)
        m_totalsTop = top;
}
