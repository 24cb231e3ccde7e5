/*
 * Reads what a printed deferred or immediate invoice needs into one DeferredInvoicePrintData. The
 * header and due dates come through commands registered on the DataEnvironment, the order
 * reference and rows through statements run directly on its connection.
 * readDeferredInvoicePrintData drives it: header first, then a choice by kind of which row
 * statements to run. The statements bind the same two values, number then year, and their columns
 * are read by position.
 */
#include "sales/invoices/data/deferredinvoiceprintdata.h"

#include "core/dataenv.h"
#include "sales/invoices/data/invoiceprintdata.h"

namespace {

// The column order must match DeferredInvoicePrintRowField. The three row statements share this
// text, which also lets joined put the results of two of them together column by column. It has to
// be defined before them, as they are built from it during static initialisation.
const QString kRowColumns = QStringLiteral(
    "SELECT I_NumBolla, A_CodArticolo, A_DescBollaArticolo AS A_Articolo, "
    "A_DescBollaUnitaMisura AS A_UnitaMisura, A_DescBollaQuantita AS A_Quantita, "
    "A_DescBollaPrezzo AS A_Prezzo, A_DescBollaImpTot AS A_ImpTot, A_DescBollaSconto AS A_ImpSconto, "
    "I_CodDescFattura AS N_Codice FROM tb_fatture_descrizione WHERE I_NumFattura = ? AND N_FattAnno = ?");
// Note rows and free rows are read apart because one ORDER BY I_NumBolla would put the free rows,
// numbered -1, first, while they print last.
const QString kNoteRowsSql = kRowColumns + QStringLiteral(" AND I_NumBolla <> -1 ORDER BY I_NumBolla, I_CodDescFattura");
const QString kFreeRowsSql = kRowColumns + QStringLiteral(" AND I_NumBolla = -1 ORDER BY I_CodDescFattura");
const QString kAllRowsSql = kRowColumns + QStringLiteral(" ORDER BY I_CodDescFattura");
// Each delivery note's date as its first row carries it.
const QString kReferencesSql = QStringLiteral(
    "SELECT I_NumBolla, A_BollaData FROM tb_fatture_descrizione WHERE I_NumFattura = ? AND N_FattAnno = ? "
    "AND I_NumBolla <> -1 ORDER BY I_NumBolla, I_CodDescFattura");

// Rows of b appended to a (both of one statement's columns).
DbRows joined(const DbRows &a, const DbRows &b)
{
    if (!b.isArray() || b.rowCount() == 0)
        return a;
    if (!a.isArray() || a.rowCount() == 0)
        return b;
    // DbRows is built from columns, so each column of a is extended by the same column of b. Both
    // sides hold rows here, the empty cases having returned above.
    QList<QList<QVariant>> cols;
    for (int c = 0; c < a.colCount(); ++c)
        cols << a.column(c) + b.column(c);
    return DbRows::fromColumns(cols);
}

}  // namespace

// The order of the columns must match DeferredInvoicePrintField. Joining with || gives NULL as
// soon as one part is NULL, so without IFNULL a missing province would blank the postcode and town
// too. The CAST keeps a year held as a real number from reading as 2025.0.
QString mstrDeferredInvoiceDataStatement()
{
    // A missing part of the two addresses reads as empty.
    return QStringLiteral(
        "SELECT I_NumFattura, "
        "A_FattGiorno || '/' || A_FattMese || '/' || CAST(N_FattAnno AS INTEGER) AS A_FattData, "
        "A_FattCausale, A_FattCliente, A_FattIndirizzo, "
        "IFNULL(A_FattCap, '') || '  ' || IFNULL(A_FattComune, '') || '  ' || IFNULL(A_FattProvincia, '') "
        "AS A_FattCap_Comune_Provincia, "
        "A_FattPIva, A_FattIndirizzoInvio, "
        "IFNULL(A_FattCapInvio, '') || '  ' || IFNULL(A_FattComuneInvio, '') || '  ' || "
        "IFNULL(A_FattProvinciaInvio, '') AS A_FattCap_Comune_Provincia_Invio, "
        "A_FattBanca, A_FattPagamento, A_FattImponibile1, A_FattImponibile2, A_FattImponibile3, "
        "A_FattAlIva1, A_FattAlIva2, A_FattAlIva3, A_FattIva1, A_FattIva2, A_FattIva3, "
        "A_FattSpeseTrasporto, A_FattTotale, A_FattRifOrdine, A_FattTotMerce, A_FattSpeseBanca, "
        "A_FattImponibileTot, A_FattIvaTot, A_FattABI, A_FattCAB, A_FattCC, A_FattCIN, A_FattIva, "
        "B_FattRitAcc, A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, A_FattNettoDaPagare, "
        "A_FattDescAlIva1, A_FattDescAlIva2, A_FattDescAlIva3, A_FattCliCodFisc, B_FattStampaScadenze, "
        "A_FattSiglaPaese, A_FattCodiceControllo "
        "FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?");
}

void mRegisterDeferredInvoicePrintCommands(DataEnvironment &de)
{
    de.registerCommand(kDeferredInvoiceDataCommand, mstrDeferredInvoiceDataStatement(),
                       {QStringLiteral("lngNumFattura"), QStringLiteral("intAnno")});
    // The due-date command belongs to the plain invoice print and may already be there, so it is
    // registered only when missing.
    if (!de.hasCommand(kInvoiceDueDatesCommand))
        mRegisterInvoicePrintCommands(de);
}

QString mstrDeliveryNoteReference(qint64 lngNumber, const QString &strDate)
{
    return QStringLiteral("Riferimento nostro DDT n° ") + QString::number(lngNumber) + QStringLiteral(" del ") +
           strDate;
}

DocumentPrintRead readDeferredInvoicePrintData(DataEnvironment &de, const QString &strKind, qint64 lngNumber,
                                               int intYear, DeferredInvoicePrintData &data, DbError &err)
{
    // Cleared first, so that an early return cannot leave rows or references of an invoice read
    // before into the same object.
    data = DeferredInvoicePrintData();
    err.clear();
    if (!de.hasCommand(kDeferredInvoiceDataCommand) || !de.hasCommand(kInvoiceDueDatesCommand))
        mRegisterDeferredInvoicePrintCommands(de);
    const QVariantList key{lngNumber, intYear};

    // The header, then the due dates: a failure of either ends the read.
    const DocumentPrintRead read =
        readInvoiceHeaderAndDueDates(de, kDeferredInvoiceDataCommand, key, data.header, data.dueDates, err);
    if (read != DocumentPrintRead::Found)
        return read;

    // Tested after the header is read: another kind still answers Found, with header and due dates
    // filled and the rows left empty.
    const QString kind = strKind.toUpper();
    if (kind != QLatin1String("DIF") && kind != QLatin1String("IMM"))
        return DocumentPrintRead::Found;
    const DbConn &conn = de.connection();
    if (kind == QLatin1String("IMM"))
        return readPrintStatements(conn, key,
                                   {{mstrInvoiceOrderReferenceStatement(), &data.orderReference},
                                    {kAllRowsSql, &data.rows}},
                                   err)
                   ? DocumentPrintRead::Found
                   : DocumentPrintRead::Failed;

    // Read into locals, so data.rows stays empty when one of the statements fails.
    DbRows noteRows, freeRows, references;
    if (!readPrintStatements(conn, key,
                             {{mstrInvoiceOrderReferenceStatement(), &data.orderReference},
                              {kNoteRowsSql, &noteRows},
                              {kFreeRowsSql, &freeRows},
                              {kReferencesSql, &references}},
                             err))
        return DocumentPrintRead::Failed;
    data.rows = joined(noteRows, freeRows);
    // The statement sorts by note and then by row code, and the first date met is kept. If note 7
    // has rows dated 05/03/2025 and then 06/03/2025, its line ends in "7 del 05/03/2025".
    for (int r = 0; references.isArray() && r < references.rowCount(); ++r) {
        const qint64 number = references.at(0, r).toLongLong();
        if (!data.references.contains(number))
            data.references.insert(number, mstrDeliveryNoteReference(number, references.text(1, r)));
    }
    return DocumentPrintRead::Found;
}
