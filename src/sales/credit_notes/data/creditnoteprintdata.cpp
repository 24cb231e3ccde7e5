/*
 * Reads what one printed credit note needs in two steps: the header through a command kept in the
 * data environment, then the order reference and the rows through direct statements on the same
 * connection. The header read decides whether the note exists, and the other two statements run
 * only once it is found. All three bind the same key, number first and year second.
 */
#include "sales/credit_notes/data/creditnoteprintdata.h"

#include "core/dataenv.h"

namespace {

const QString kOrderReferenceSql = QStringLiteral(
    "SELECT A_NotCrRifOrdine FROM tb_notecredito_main WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ?");
// The row kind is not read: every row prints its six texts alike.
const QString kRowsSql = QStringLiteral(
    "SELECT I_NumNotaCredito, A_CodArticolo, A_DescNotCrArticolo AS A_Articolo, "
    "A_DescNotCrUnitaMisura AS A_UnitaMisura, A_DescNotCrQuantita AS A_Quantita, "
    "A_DescNotCrPrezzo AS A_Prezzo, A_DescNotCrImpTot AS A_ImpTot, I_CodDescNotaCredito AS N_Codice "
    "FROM tb_notecredito_descrizione WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ? "
    "ORDER BY I_CodDescNotaCredito");

}  // namespace

QString mstrCreditNoteDataStatement()
{
    // A missing part of the two addresses reads as empty.
    return QStringLiteral(
        "SELECT I_NumNotaCredito, "
        "A_NotCrGiorno || '/' || A_NotCrMese || '/' || CAST(N_NotCrAnno AS INTEGER) AS A_NotCrData, "
        "A_NotCrCausale, A_NotCrCliente, A_NotCrIndirizzo, "
        "IFNULL(A_NotCrCap, '') || '  ' || IFNULL(A_NotCrComune, '') || '  ' || IFNULL(A_NotCrProvincia, '') "
        "AS A_NotCrCap_Comune_Provincia, "
        "A_NotCrPIva, A_NotCrIndirizzoInvio, "
        "IFNULL(A_NotCrCapInvio, '') || '  ' || IFNULL(A_NotCrComuneInvio, '') || '  ' || "
        "IFNULL(A_NotCrProvinciaInvio, '') AS A_NotCrCap_Comune_Provincia_Invio, "
        "A_NotCrBanca, A_NotCrPagamento, A_NotCrImponibile1, A_NotCrImponibile2, A_NotCrImponibile3, "
        "A_NotCrAlIva1, A_NotCrAlIva2, A_NotCrAlIva3, A_NotCrIva1, A_NotCrIva2, A_NotCrIva3, "
        "A_NotCrSpeseTrasporto, A_NotCrTotale, A_NotCrRifOrdine, A_NotCrTotMerce, A_NotCrSpeseBanca, "
        "A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrABI, A_NotCrCAB, A_NotCrCC, A_NotCrCIN, A_NotCrIva, "
        "B_NotCrRitAcc, A_NotCrImpRitAcc, A_NotCrAlRitAcc, A_NotCrRitAcc, A_NotCrNettoDaPagare, "
        "A_NorCrDescAlIva1, A_NorCrDescAlIva2, A_NorCrDescAlIva3, A_NotCrCliCodFisc, A_NotCrSiglaPaese, "
        "A_NotCrCodiceControllo "
        "FROM tb_notecredito_main WHERE I_NumNotaCredito = ? AND N_NotCrAnno = ?");
}

void mRegisterCreditNotePrintCommand(DataEnvironment &de)
{
    de.registerCommand(kCreditNoteDataCommand, mstrCreditNoteDataStatement(),
                       {QStringLiteral("lngNumNotaCredito"), QStringLiteral("intAnno")});
}

DocumentPrintRead readCreditNotePrintData(DataEnvironment &de, qint64 lngNumber, int intYear,
                                          CreditNotePrintData &data, DbError &err)
{
    data = CreditNotePrintData();
    err.clear();
    // A command already registered under this name is used as it stands.
    if (!de.hasCommand(kCreditNoteDataCommand))
        mRegisterCreditNotePrintCommand(de);
    const QVariantList key{lngNumber, intYear};
    const DocumentPrintRead read = readPrintCommand(de, kCreditNoteDataCommand, key, data.header, err);
    if (read != DocumentPrintRead::Found)
        return read;
    // The header is already in data at this point, so after Failed the caller must go by the
    // result and not by what data holds.
    if (!readPrintStatements(de.connection(), key,
                             {{kOrderReferenceSql, &data.orderReference}, {kRowsSql, &data.rows}}, err))
        return DocumentPrintRead::Failed;
    return DocumentPrintRead::Found;
}
