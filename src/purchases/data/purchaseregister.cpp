/*
 * Describes the purchase table to the shared register reader and rebuilds each row it returns as
 * grid cells. StatementCol names the positions in the result, which follow from
 * purchaseRegisterTable. Rows read as DbRows and rows read as texts both pass through
 * registerCells, so the two forms cannot drift apart. The deletes hand their single statement to
 * SalesRegisterStore.
 */
#include "purchases/data/purchaseregister.h"

#include "core/amounts.h"
#include "purchases/data/purchaserules.h"

namespace {

// Identity, protocol and the registration date joined from three columns come first, then the
// twelve extra expressions of purchaseRegisterTable in their order. An expression added or moved
// there needs the same change here.
enum StatementCol {
    scId = 0, scProtocol, scRegDate, scDocNumber, scDocDate, scSupplier, scTaxable, scVat, scTotal, scKind,
    scWithholdingFlag, scNetToPay, scOutOfScope, scWithholding, scSupplierCode
};

// The year is needed beside the protocol, since numbering goes by year and the protocol alone
// could match another year's document.
const QStringList kDeletePurchase = {
    QStringLiteral("DELETE FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? AND N_DocAnnoReg = ?")};

} // namespace

const RegisterTable &purchaseRegisterTable()
{
    // Built on the first call and kept for the program's run, so callers may hold the reference.
    static const RegisterTable t{
        QStringLiteral("tb_documenti_acquisto"),
        QStringLiteral("I_CodDocumento"),
        QStringLiteral("I_NumProtocollo"),
        QStringLiteral("A_DocGiornoReg"),
        QStringLiteral("A_DocMeseReg"),
        QStringLiteral("N_DocAnnoReg"),
        {QStringLiteral("A_NumDocumento"),
         QStringLiteral("IFNULL(A_DocGiorno, '') || '/' || IFNULL(A_DocMese, '') || '/' || "
                        "IFNULL(CAST(A_DocAnno AS TEXT), '')"),
         QStringLiteral("A_DocFornitore"), QStringLiteral("A_DocImponibileTot"), QStringLiteral("A_DocIvaTot"),
         QStringLiteral("A_DocTotale"), QStringLiteral("A_DocTipo"), QStringLiteral("B_DocRitAcc"),
         QStringLiteral("A_DocNettoDaPagare"), QStringLiteral("A_DocFuoriCampoIva"), QStringLiteral("A_DocRitAcc"),
         QStringLiteral("I_CodFornitore")}};
    return t;
}

bool mblnReadPurchaseRegister(int intYear, int lngPeriodo, DbRows &rows, DbError &err)
{
    return mblnReadRegister(purchaseRegisterTable(), intYear, lngPeriodo, rows, err);
}

QString mstrWithholdingCell(const QString &strWithholding)
{
    return QStringLiteral("-") + (strWithholding.trimmed().isEmpty() ? QStringLiteral("0,00") : strWithholding);
}

bool mblnReadPurchaseRegisterTexts(int intYear, int lngPeriodo, DbTexts &texts, DbError &err)
{
    return mblnReadRegisterTexts(purchaseRegisterTable(), intYear, lngPeriodo, texts, err);
}

namespace {

// The register's cells from the statement's columns: text(c) reads one,
// blnWithholding says whether the withholding flag is set.
template <class Text> QStringList registerCells(Text text, bool blnWithholding)
{
    const QString strKind = text(scKind);
    const QString strWithholding = text(scWithholding);
    return {text(scId),
            text(scSupplierCode),
            strKind,
            text(scProtocol),
            text(scRegDate),
            purchaseKindCaption(strKind),
            text(scDocNumber),
            text(scDocDate),
            mstrCapitalize(text(scSupplier)),
            text(scTaxable),
            text(scOutOfScope),
            text(scVat),
            mstrWithholdingCell(strWithholding),
            blnWithholding ? text(scNetToPay) : text(scTotal)};
}

} // namespace

QStringList purchaseRegisterCells(const DbRows &rows, int r)
{
    // The size checks make a result with fewer columns give empty cells and an unset flag.
    return registerCells([&](int c) { return c < rows.colCount() ? rows.text(c, r) : QString(); },
                         scWithholdingFlag < rows.colCount() && rows.number(scWithholdingFlag, r) != 0);
}

void purchaseRegisterTextCells(QStringList &cells)
{
    // Moving keeps the old texts without copying them while cells is rebuilt in the grid's order,
    // which differs from the statement's: the supplier code goes from column 14 to cell 1.
    const QStringList read = std::move(cells);
    // The flag as a number, as the rows' number reads it (a whole number or
    // a real one).
    cells = registerCells([&](int c) { return c < read.size() ? read.at(c) : QString(); },
                          scWithholdingFlag < read.size() && qint64(read.at(scWithholdingFlag).toDouble()) != 0);
}

QList<int> purchaseRegisterTextCols()
{
    // The -1 entries are the cells altered on the way: the kind's caption, the capitalized
    // supplier, the withholding with its minus, and the choice between net and total. The order
    // must follow registerCells.
    return {scId, scSupplierCode, scKind, scProtocol, scRegDate, -1, scDocNumber,
            scDocDate, -1, scTaxable, scOutOfScope, scVat, -1, -1};
}

DocumentDeleteResult PurchaseRegisterStore::deletePurchaseDocument(const DbConn &conn, qint64 lngProtocol, int intYear)
{
    return SalesRegisterStore::deleteByNumber(conn, kDeletePurchase, lngProtocol, intYear);
}

DocumentDeleteResult PurchaseRegisterStore::deletePurchaseDocument(qint64 lngProtocol, int intYear)
{
    return SalesRegisterStore::deleteByNumber(kDeletePurchase, lngProtocol, intYear);
}
