/*
 * Reads a printed invoice in up to four reads that share one key, the number followed by the year.
 * The header comes first, and unless it is found nothing else is read; the due dates follow, then
 * the order reference and the rows. Header and due dates run as named commands of the data
 * environment, registered on first need, while the other two are plain statements on its
 * connection. The results are addressed by column position, so the SELECT lists and the enums of
 * the header file must stay in step.
 */
#include "sales/invoices/data/invoiceprintdata.h"

#include "core/dataenv.h"

namespace {

// The rows of the invoice (number, year).
const QString kRowsSql = QStringLiteral(
    "SELECT I_NumBolla, A_CodArticolo, A_DescBollaArticolo AS A_Articolo, "
    "A_DescBollaUnitaMisura AS A_UnitaMisura, A_DescBollaQuantita AS A_Quantita, "
    "A_DescBollaPrezzo AS A_Prezzo, A_DescBollaImpTot AS A_ImpTot, A_DescBollaColli AS A_Colli, "
    "A_DescBollaSconto AS A_ImpSconto, I_CodDescFattura AS N_Codice "
    "FROM tb_fatture_descrizione WHERE I_NumFattura = ? AND N_FattAnno = ? ORDER BY I_CodDescFattura");

}  // namespace

// The place of a column here is its InvoicePrintField value, so adding, dropping or moving one
// shifts what the later fields read unless the enum changes too. The cast makes a year held as
// 2025.0 join the date as 2025. The invoice date has no IFNULL, so a Null day or month makes the
// whole date Null.
QString mstrInvoiceDataStatement()
{
    // A missing part of the addresses reads as empty; the pickup date is
    // Null when any of its parts is.
    return QStringLiteral(
        "SELECT I_NumFattura, "
        "A_FattGiorno || '/' || A_FattMese || '/' || CAST(N_FattAnno AS INTEGER) AS A_FattData, "
        "A_FattCausale, A_FattCliente, A_FattIndirizzo, "
        "IFNULL(A_FattCap, '') || '  ' || IFNULL(A_FattComune, '') || '  ' || IFNULL(A_FattProvincia, '') "
        "AS A_FattCap_Comune_Provincia, "
        "A_FattPIva, A_FattIndirizzoDest, "
        "IFNULL(A_FattCapDest, '') || '  ' || IFNULL(A_FattComuneDest, '') || '  ' || "
        "IFNULL(A_FattProvinciaDest, '') AS A_FattCap_Comune_Provincia_Dest, "
        "A_FattBanca, A_FattPagamento, A_FattSpedizione, A_FattPorto, A_FattNote, A_FattVettore, "
        "A_FattGiornoRitiro || '/' || A_FattMeseRitiro || '/' || A_FattAnnoRitiro AS A_FattDataRitiro, "
        "A_FattAspettoBene, A_FattPeso, N_FattColli, "
        "A_FattImponibile1, A_FattImponibile2, A_FattImponibile3, A_FattAlIva1, A_FattAlIva2, A_FattAlIva3, "
        "A_FattIva1, A_FattIva2, A_FattIva3, A_FattSpeseTrasporto, A_FattTotale, A_FattRifOrdine, "
        "A_FattTotMerce, A_FattSpeseBanca, A_FattImponibileTot, A_FattIvaTot, A_FattABI, A_FattCAB, "
        "A_FattCC, A_FattCIN, A_FattIva, B_FattRitAcc, A_FattImpRitAcc, A_FattAlRitAcc, A_FattRitAcc, "
        "A_FattNettoDaPagare, A_FattDescAlIva1, A_FattDescAlIva2, A_FattDescAlIva3, A_FattCliCodFisc, "
        "B_FattStampaScadenze, A_FattDataInizioTrasporto, A_FattOraInizioTrasporto, A_FattSiglaPaese, "
        "A_FattCodiceControllo "
        "FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?");
}

// Takes the same two parameters in the same order as the header command, so both can run with one
// key.
QString mstrInvoiceOrderReferenceStatement()
{
    return QStringLiteral("SELECT A_FattRifOrdine FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?");
}

// The subquery counts the invoice's instalments that fall later than this one, and a row stays
// when fewer than 8 do. Of ten with distinct dates the latest counts 0 and the eighth 7; the ninth
// counts 8 and drops out. If two tie for eighth place, both count 7 and nine rows return. The
// count and the ORDER BY must compare the same year and key; I_CodScadenza merely settles the
// order of ties. A Null year or key counts as 0, the earliest.
QString mstrInvoiceDueDatesStatement()
{
    // The stored key holds month and day only: the year orders first, so
    // that an instalment of January next year follows one of December.
    return QStringLiteral(
        "SELECT s.A_ScaGiorno, s.A_ScaMese, s.N_ScaAnno, s.A_ScaImportoTot FROM tb_scadenze s "
        "WHERE s.I_NumFattura = ? AND s.N_FattAnno = ? AND "
        "(SELECT COUNT(*) FROM tb_scadenze t WHERE t.I_NumFattura = s.I_NumFattura "
        "AND t.N_FattAnno = s.N_FattAnno AND (IFNULL(t.N_ScaAnno, 0) > IFNULL(s.N_ScaAnno, 0) OR "
        "(IFNULL(t.N_ScaAnno, 0) = IFNULL(s.N_ScaAnno, 0) AND IFNULL(t.N_ScaOrdine, 0) > "
        "IFNULL(s.N_ScaOrdine, 0)))) < 8 "
        "ORDER BY IFNULL(s.N_ScaAnno, 0) DESC, IFNULL(s.N_ScaOrdine, 0) DESC, s.I_CodScadenza DESC");
}

// The parameter names are listed in the order of the placeholders, number before year, which is
// also the order of the values in the key.
void mRegisterInvoicePrintCommands(DataEnvironment &de)
{
    de.registerCommand(kInvoiceDataCommand, mstrInvoiceDataStatement(),
                       {QStringLiteral("lngNumFattura"), QStringLiteral("intAnno")});
    de.registerCommand(kInvoiceDueDatesCommand, mstrInvoiceDueDatesStatement(),
                       {QStringLiteral("lngNumFattura"), QStringLiteral("intAnno")});
}

DocumentPrintRead readInvoicePrintData(DataEnvironment &de, qint64 lngNumber, int intYear, InvoicePrintData &data,
                                       DbError &err)
{
    // Clearing first keeps the values of an earlier invoice out of this one. After Failed the
    // structure may be partly filled, for instance with a header but no rows, so use it only after
    // Found.
    data = InvoicePrintData();
    err.clear();
    // One missing command is enough to register both again.
    if (!de.hasCommand(kInvoiceDataCommand) || !de.hasCommand(kInvoiceDueDatesCommand))
        mRegisterInvoicePrintCommands(de);
    const QVariantList key{lngNumber, intYear};
    const DocumentPrintRead read =
        readInvoiceHeaderAndDueDates(de, kInvoiceDataCommand, key, data.header, data.dueDates, err);
    if (read != DocumentPrintRead::Found)
        return read;
    if (!readPrintStatements(de.connection(), key,
                             {{mstrInvoiceOrderReferenceStatement(), &data.orderReference}, {kRowsSql, &data.rows}},
                             err))
        return DocumentPrintRead::Failed;
    return DocumentPrintRead::Found;
}

// Registers nothing itself: both strDataCommand and Fattura_Scadenze must be in the environment
// before the call. The header command is the caller's choice, but its parameters must fit the same
// key as the due dates.
DocumentPrintRead readInvoiceHeaderAndDueDates(DataEnvironment &de, const QString &strDataCommand,
                                               const QVariantList &key, DbRows &header, DbRows &dueDates,
                                               DbError &err)
{
    const DocumentPrintRead read = readPrintCommand(de, strDataCommand, key, header, err);
    if (read != DocumentPrintRead::Found)
        return read;
    // A NotFound from this read is deliberately let through, so an empty dueDates still ends in
    // Found.
    if (readPrintCommand(de, kInvoiceDueDatesCommand, key, dueDates, err) == DocumentPrintRead::Failed)
        return DocumentPrintRead::Failed;
    return DocumentPrintRead::Found;
}
