/*
 * Reads what a printed quote needs: the header through a registered command of the data
 * environment, then notes and rows through two plain statements on the same connection. All three
 * take the same key, quote number and then year. The header decides whether the quote exists, so
 * it is read first and the others only follow when it was found.
 */
#include "sales/quotes/data/quoteprintdata.h"

#include "core/dataenv.h"

namespace {

const QString kNotesSql = QStringLiteral(
    "SELECT A_NotePreTitolo, A_NotePreDescrizione FROM tb_preventivi_note WHERE I_NumPreventivo = ? AND "
    "N_PreAnno = ? ORDER BY I_CodNotePreventivo DESC");
// Columns are read by position through QuotePrintRowCol, so their order matters more than their
// aliases. Sorting by the autonumber gives the order of entry.
const QString kRowsSql = QStringLiteral(
    "SELECT I_NumPreventivo, A_CodArticolo, A_DescPreArticolo AS A_Articolo, A_DescPreUnitaMisura AS A_UnitaMisura, "
    "A_DescPreQuantita AS A_Quantita, A_DescPrePrezzo AS A_Prezzo, A_DescPreImpTot AS A_ImpTot, "
    "A_DescPreSconto AS A_ImpSconto, I_CodDescPreventivo AS N_Codice FROM tb_preventivi_descrizione "
    "WHERE I_NumPreventivo = ? AND N_PreAnno = ? ORDER BY I_CodDescPreventivo");

} // namespace

// The column order is that of QuotePrintCol. The cast drops the decimals of a year held as a real
// number, so 2024.0 prints as 2024. The two-space separators stay when a part is missing: "00100",
// no town and "RM" give "00100    RM".
QString mstrQuoteDataStatement()
{
    // A missing part of the places reads as empty.
    return QStringLiteral(
        "SELECT I_NumPreventivo, "
        "A_PreGiorno || '/' || A_PreMese || '/' || CAST(N_PreAnno AS INTEGER) AS A_PreData, "
        "A_PreCliente, A_PreIndirizzo, "
        "IFNULL(A_PreCap, '') || '  ' || IFNULL(A_PreComune, '') || '  ' || IFNULL(A_PreProvincia, '') "
        "AS A_PreCap_Comune_Provincia, A_PrePIva, A_PreIndirizzoInvio, "
        "IFNULL(A_PreCapInvio, '') || '  ' || IFNULL(A_PreComuneInvio, '') || '  ' || "
        "IFNULL(A_PreProvinciaInvio, '') AS A_PreCap_Comune_Provincia_Invio, "
        "A_PrePagamento, A_PreDescIva, A_PreTotale, A_PreAttenzione, A_PreConsegna, B_PreFirma, "
        "A_PreNotaChiusura, A_PreOggetto FROM tb_preventivi_main WHERE I_NumPreventivo = ? AND N_PreAnno = ?");
}

void mRegisterQuotePrintCommands(DataEnvironment &de)
{
    // The parameter names stand in the order of the question marks, which is also the order of the
    // key in readQuotePrintData.
    de.registerCommand(kQuoteDataCommand, mstrQuoteDataStatement(),
                       {QStringLiteral("lngNumPreventivo"), QStringLiteral("intAnno")});
}

DocumentPrintRead readQuotePrintData(DataEnvironment &de, qint64 lngNumber, int intYear, QuotePrintData &data,
                                     DbError &err)
{
    // Emptied first, so a quote that is not found leaves nothing of an earlier one behind.
    data = QuotePrintData();
    err.clear();
    // Registers the command on first use; later reads on the same environment find it there.
    if (!de.hasCommand(kQuoteDataCommand))
        mRegisterQuotePrintCommands(de);
    const QVariantList key{lngNumber, intYear};
    const DocumentPrintRead read = readPrintCommand(de, kQuoteDataCommand, key, data.header, err);
    if (read != DocumentPrintRead::Found)
        return read;
    // On a failure here the header is already filled, so callers must go by the result and not by
    // the data.
    if (!readPrintStatements(de.connection(), key, {{kNotesSql, &data.notes}, {kRowsSql, &data.rows}}, err))
        return DocumentPrintRead::Failed;
    return DocumentPrintRead::Found;
}
