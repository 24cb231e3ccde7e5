/*
 * Writes and reads rows of tb_documenti_acquisto, the purchase documents. One list of column names
 * fixes the order, and valuesOf turns a PurchaseRow into a value list in that same order, so
 * insert and update pair columns with values by position alone. Update skips the columns that its
 * kind of writer must leave alone. A caller saving a registration again can fetch the row's
 * descriptive texts with readTexts and pass them to keepStoredPurchaseTexts, which puts them back
 * wherever the code is unchanged.
 */
#include "accounting/data/purchaserow.h"


namespace {

// Splits on blanks, so each piece of a literal continued on the next line must end in one: without
// it the last name of one piece and the first of the next would join into a single column.
QStringList columns(const char *psz) { return QString::fromLatin1(psz).split(u' ', Qt::SkipEmptyParts); }

// The columns in the order of the insert.
const QStringList kColumns = columns(
    "I_NumProtocollo A_DocGiornoReg A_DocMeseReg N_DocAnnoReg A_NumDocumento A_DocGiorno A_DocMese A_DocAnno "
    "A_CodCausale A_DocCausale I_CodFornitore A_DocFornitore A_DocIndirizzo A_DocCap A_DocComune A_DocProvincia "
    "A_DocTelefono A_DocPIva A_CodPagamento A_DocPagamento I_CodBanca A_DocBanca A_DocABI A_DocCAB A_DocCC "
    "A_DocCIN A_CodIva A_DocIva A_DocAlIva A_DocAlIvaInd A_DocNote A_DocImponibile1 A_DocImponibile2 "
    "A_DocImponibile3 A_DocImponibileTot A_DocAlIva1 A_DocAlIva2 A_DocAlIva3 A_DocDescAlIva1 A_DocDescAlIva2 "
    "A_DocDescAlIva3 A_DocAlIvaInd1 A_DocAlIvaInd2 A_DocAlIvaInd3 A_DocIva1 A_DocIva2 A_DocIva3 A_DocIvaTot "
    "A_DocFuoriCampoIva A_DocTotale B_DocRitAcc A_DocImpRitAcc A_DocAlRitAcc A_DocRitAcc A_DocNettoDaPagare "
    "A_DocTipo B_DocContabilizzato A_DocSiglaPaese A_DocCodiceControllo");

// Never rewritten by an update of either writer.
const QStringList kInsertOnly = columns("A_DocTipo B_DocContabilizzato");
// Left as they are by the journal's update as well.
const QStringList kDocumentOnly = columns(
    "A_CodCausale A_DocCausale I_CodBanca A_DocBanca A_DocABI A_DocCAB A_DocCC A_DocCIN A_DocNote B_DocRitAcc "
    "A_DocImpRitAcc A_DocAlRitAcc A_DocRitAcc A_DocNettoDaPagare A_DocSiglaPaese A_DocCodiceControllo");

// The header VAT code's non-deductible share: empty when the code has none.
// A share of "0" is none, whichever way the code was found (a code typed in
// the journal reads "" where the same code taken from a party or read back
// with a stored registration reads "0"), so that a registration saved again
// unchanged writes the document as it was.
QString noShareAsEmpty(const QString &strShare) { return strShare.trimmed() == u"0" ? QString() : strShare; }

// Must yield one value per entry of kColumns, in the same order. A column added, removed or moved
// there needs the same change here, or every later value lands in the wrong column.
QVariantList valuesOf(const PurchaseRow &r)
{
    const PurchaseSupplier &s = r.supplier;
    // The two empty strings hold the places of A_CodCausale and A_DocCausale.
    QVariantList v{r.protocol,    r.day,         r.month,         r.year,          r.documentNumber,
                   r.docDay,      r.docMonth,    r.docYear,       QString(),       QString(),
                   mvntLong(s.code), s.name,     s.street,        s.postCode,      s.town,
                   s.province,    s.phone,       s.vatNumber,     r.paymentCode,   r.paymentDescription,
                   r.bankCode,    r.bank,        r.abi,           r.cab,           r.account,
                   r.cin,         r.vatCode,     r.vatDescription, r.vatRate,      noShareAsEmpty(r.vatShare),
                   r.notes};
    // Appends one field of all the VAT slots in a row, because the columns are grouped by field:
    // the three taxables, their total, then the three rates, and so on.
    const auto slot = [&](QString JournalVatSlot::*field) {
        for (const JournalVatSlot &sl : r.vatSlots)
            v << sl.*field;
    };
    slot(&JournalVatSlot::taxable);
    v << r.taxableTotal;
    slot(&JournalVatSlot::rate);
    slot(&JournalVatSlot::description);
    // Unlike the header share, a slot's share of "0" is written as it is.
    slot(&JournalVatSlot::share);
    slot(&JournalVatSlot::vat);
    // True is stored as -1. The literal 0 is B_DocContabilizzato: it counts only on insert, since
    // update skips that column and so keeps the stored flag.
    v << r.vatTotal << r.outOfScopeTotal << r.total << (r.blnWithholding ? -1 : 0) << r.withholdingBase
      << r.withholdingRate << r.withholdingAmount << r.netToPay << r.kind << 0 << r.countryCode << r.checkDigits;
    return v;
}

} // namespace

// Only the exact upper-case "AC" gives "FATT"; any other text gives "NOTA".
QString purchaseKindOfMovement(const QString &strMovement)
{
    return strMovement == u"AC" ? QStringLiteral("FATT") : QStringLiteral("NOTA");
}

// Keeps the wording saved with the document when the master data has since changed. Supplier,
// payment and VAT code are judged separately, so a new payment code does not lose the stored
// supplier texts.
void keepStoredPurchaseTexts(const PurchaseRowTexts &stored, JournalEntry &e, PurchaseSupplier &supplier)
{
    const auto same = [](const QString &a, const QString &b) {
        return QString::compare(a.trimmed(), b.trimmed(), Qt::CaseInsensitive) == 0;
    };
    // Compared as numbers, so "012" and "12" are the same supplier; the code stays as the caller
    // wrote it.
    if (supplier.code.trimmed().toLongLong() == stored.supplier.code.trimmed().toLongLong()) {
        const QString strCode = supplier.code;
        supplier = stored.supplier;
        supplier.code = strCode;
    }
    if (same(e.paymentCode, stored.paymentCode))
        e.paymentDescription = stored.paymentDescription;
    if (same(e.vatCode, stored.vatCode)) {
        e.vatDescription = stored.vatDescription;
        e.vatRate = stored.vatRate;
        e.vatShare = stored.vatShare;
    }
}

namespace PurchaseRowStore {

// True with texts empty means that no row matches; false means that the query failed, with err
// set.
bool readTexts(const DbConn &conn, qint64 lngProtocol, int intYear, std::optional<PurchaseRowTexts> &texts,
               DbError &err)
{
    texts.reset();
    DbRows rows;
    // The order of the selected columns is the index order used by t() below.
    if (!dbQuery(conn,
                 QStringLiteral("SELECT I_CodFornitore, A_DocFornitore, A_DocIndirizzo, A_DocCap, A_DocComune, "
                                "A_DocProvincia, A_DocTelefono, A_DocPIva, A_CodPagamento, A_DocPagamento, A_CodIva, "
                                "A_DocIva, A_DocAlIva, A_DocAlIvaInd FROM tb_documenti_acquisto "
                                "WHERE I_NumProtocollo = ? AND N_DocAnnoReg = ?"),
                 {lngProtocol, intYear}, rows, err))
        return !err.failed();
    const auto t = [&rows](int c) { return rows.text(c, 0); };
    texts = PurchaseRowTexts{{t(0), t(1), t(2), t(3), t(4), t(5), t(6), t(7)}, t(8), t(9), t(10), t(11), t(12), t(13)};
    return true;
}

bool insert(const DbConn &conn, const PurchaseRow &row, DbError &err)
{
    return dbExec(conn,
                  QStringLiteral("INSERT INTO tb_documenti_acquisto (%1) VALUES (%2)")
                      .arg(kColumns.join(QStringLiteral(", ")), mstrPlaceholders(int(kColumns.size()))),
                  valuesOf(row), err);
}

// strWhere goes into the statement as it stands and must not be empty; its placeholders take
// whereParams in order.
bool update(const DbConn &conn, const PurchaseRow &row, PurchaseRowUpdate which, const QString &strWhere,
            const QVariantList &whereParams, qint64 &changed, DbError &err)
{
    const QVariantList all = valuesOf(row);
    QStringList assignments;
    QVariantList v;
    for (int i = 0; i < kColumns.size(); ++i) {
        const QString &c = kColumns.at(i);
        // A Journal update passes over both lists, so bank, notes and withholding survive it; the
        // other kind passes over kInsertOnly alone.
        if (kInsertOnly.contains(c) || (which == PurchaseRowUpdate::Journal && kDocumentOnly.contains(c)))
            continue;
        assignments << c + QStringLiteral(" = ?");
        // Name and value are added together, so skipped columns cannot shift the pairing.
        v << all.at(i);
    }
    changed = 0;
    // The SET placeholders come first in the text, so the row's values must precede whereParams.
    return dbExec(conn,
                  QStringLiteral("UPDATE tb_documenti_acquisto SET %1 WHERE %2")
                      .arg(assignments.join(QStringLiteral(", ")), strWhere),
                  v + whereParams, err, &changed);
}

} // namespace PurchaseRowStore
