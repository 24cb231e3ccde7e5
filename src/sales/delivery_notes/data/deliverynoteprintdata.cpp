/*
 * Reads one delivery note for printing, in two steps that share the key of number and year. The
 * header goes through a command registered by name on the data environment, the rows through a
 * plain statement on the same connection. The rows are read only once the header is found, so a
 * missing note ends after the first step.
 */
#include "sales/delivery_notes/data/deliverynoteprintdata.h"

#include "core/dataenv.h"

namespace {

// The selected columns stand in the order of DdtPrintRowCol, so a column moved here has to move
// there too.
const QString kRowsSql = QStringLiteral(
    "SELECT I_NumBolla, A_CodArticolo, A_DescBollaArticolo AS A_Articolo, A_DescBollaUnitaMisura AS A_UnitaMisura, "
    "A_DescBollaQuantita AS A_Quantita, A_DescBollaColli AS A_Colli, A_DescBollaPrezzo AS A_Prezzo, "
    "A_DescBollaImpTot AS A_ImpTot, A_DescBollaSconto AS A_Sconto, I_CodDescBolla AS N_Codice "
    "FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND N_BollaAnno = ? ORDER BY I_CodDescBolla");

} // namespace

QString mstrDdtDataStatement()
{
    // The columns follow DdtPrintCol in the same way. The cast joins the year as a whole number,
    // since one held as a real could bring its decimals into the date.
    return QStringLiteral(
        "SELECT I_NumBolla, A_BollaGiorno || '/' || A_BollaMese || '/' || CAST(N_BollaAnno AS INTEGER) AS A_BollaData, "
        "A_BollaCausale, A_BollaCliente, A_BollaIndirizzo, "
        "A_BollaCap || '  ' || A_BollaComune || '  ' || A_BollaProvincia AS A_BollaCap_Comune_Provincia, "
        "A_BollaPIva, A_BollaIndirizzoDest, "
        "A_BollaCapDest || '  ' || A_BollaComuneDest || '  ' || A_BollaProvinciaDest "
        "AS A_BollaCap_Comune_Provincia_Dest, "
        "A_BollaPagamento, A_BollaSpedizione, A_BollaPorto, A_BollaNote, A_BollaVettore, A_BollaAspettoBene, "
        "A_BollaGiornoRitiro || '/' || A_BollaMeseRitiro || '/' || A_BollaAnnoRitiro AS A_BollaDataRitiro, "
        "A_BollaPeso, N_BollaColli, B_BollaStampaPrezzi, A_BollaCliCodFisc, A_BollaDataInizioTrasporto, "
        "A_BollaOraInizioTrasporto FROM tb_bolle_main WHERE I_NumBolla = ? AND N_BollaAnno = ?");
}

void mRegisterDdtPrintCommands(DataEnvironment &de)
{
    de.registerCommand(kDdtDataCommand, mstrDdtDataStatement(), {QStringLiteral("lngNumBolla"), QStringLiteral("intAnno")});
}

DocumentPrintRead readDdtPrintData(DataEnvironment &de, qint64 lngNumber, int intYear, DdtPrintData &data,
                                   DbError &err)
{
    data = DdtPrintData();
    err.clear();
    // The lower limit is -2147483648. A number outside the range, such as 2147483648, is answered
    // without touching the database, with err empty.
    if (lngNumber < -kLargestDdtNumber - 1 || lngNumber > kLargestDdtNumber)
        return DocumentPrintRead::NotFound;
    // Registered on first use, so later reads on the same environment find the command there.
    if (!de.hasCommand(kDdtDataCommand))
        mRegisterDdtPrintCommands(de);
    const QVariantList key{lngNumber, intYear};
    const DocumentPrintRead read = readPrintCommand(de, kDdtDataCommand, key, data.header, err);
    if (read != DocumentPrintRead::Found)
        return read;
    // A failure here comes after the header was read, so the result, not data.header, tells
    // whether the note is complete.
    if (!readPrintStatements(de.connection(), key, {{kRowsSql, &data.rows}}, err))
        return DocumentPrintRead::Failed;
    return DocumentPrintRead::Found;
}
