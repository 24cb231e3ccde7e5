#include "accounting/data/posting.h"

#include "accounting/data/journalstore.h"
#include "core/amounts.h"
#include "core/storetransaction.h"
#include "core/variant.h"

#include <algorithm>

namespace {

// The columns of one kind of document.
struct DocumentTable
{
    const char *table;
    const char *number;
    const char *year;
    const char *day;
    const char *month;
    const char *customer;
    const char *total;
    const char *flag;
    const char *prefix;       // of the amount columns: "A_Fatt", "A_NotCr"
    const char *descPrefix;   // of the VAT descriptions: "A_Fatt", "A_NorCr"
};

constexpr DocumentTable kInvoices{"tb_fatture_main", "I_NumFattura",  "N_FattAnno",     "A_FattGiorno",
                                  "A_FattMese",      "A_FattCliente", "A_FattTotale",   "B_FattContabilizzata",
                                  "A_Fatt",          "A_Fatt"};
constexpr DocumentTable kCreditNotes{"tb_notecredito_main", "I_NumNotaCredito", "N_NotCrAnno",
                                     "A_NotCrGiorno",       "A_NotCrMese",      "A_NotCrCliente",
                                     "A_NotCrTotale",       "B_NotCrContabilizzata",
                                     "A_NotCr",             "A_NorCr"};

const DocumentTable &tableOf(const QString &strMovement)
{
    return strMovement == u"VE" ? kInvoices : kCreditNotes;
}

QString L(const char *s) { return QString::fromLatin1(s); }

QString zeroAmount() { return QStringLiteral("0,00"); }

// An amount as the journal stores the ones posting computes.
QString amountText(double dblValue)
{
    return mstrFormatAmount(mstrPadDecimals(mstrFromNumber(dblValue), 2));
}

JournalEntryLine postingLine(const QString &strType, const QString &strGroup, const QString &strAccount,
                             const QString &strName, bool blnDare, const QString &strAmount)
{
    JournalEntryLine l;
    l.groupType = strType;
    l.group = strGroup;
    l.account = strAccount;
    l.description = strName;
    l.sign = blnDare ? QStringLiteral("D") : QStringLiteral("A");
    l.dare = blnDare ? strAmount : zeroAmount();
    l.avere = blnDare ? zeroAmount() : strAmount;
    return l;
}

bool setPostedFlag(const DbConn &conn, const DocumentTable &t, const QString &strNumber, int intYear, DbError &err)
{
    return dbExec(conn,
                  QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3 = ? AND %4 = ?")
                      .arg(L(t.table), L(t.flag), L(t.number), L(t.year)),
                  {mvntLong(strNumber), intYear}, err);
}

// Step 1: the document with its customer (inner) and its masters (left).
// False with err on a failure; found false when there is no such row.
bool readDocument(const DbConn &conn, const QString &strMovement, const QString &strNumber, int intYear,
                  PostingDocument &doc, bool &blnFound, DbError &err)
{
    const DocumentTable &t = tableOf(strMovement);
    const QString p = L(t.prefix), dp = L(t.descPrefix);
    QStringList amounts;
    for (int k = 1; k <= 3; ++k)
        amounts << QStringLiteral("d.%1Imponibile%2").arg(p).arg(k);
    amounts << QStringLiteral("d.%1ImponibileTot").arg(p);
    for (int k = 1; k <= 3; ++k)
        amounts << QStringLiteral("d.%1AlIva%2").arg(p).arg(k);
    for (int k = 1; k <= 3; ++k)
        amounts << QStringLiteral("d.%1DescAlIva%2").arg(dp).arg(k);
    for (int k = 1; k <= 3; ++k)
        amounts << QStringLiteral("d.%1Iva%2").arg(p).arg(k);
    amounts << QStringLiteral("d.%1IvaTot").arg(p);
    const QString sql =
        QStringLiteral("SELECT d.%1, d.%2, c.I_CodCliente, c.A_CliRagioneSociale, k.A_CodConto, k.A_CodGruppo, "
                       "p.A_CodPagamento, p.A_CodTipoPagamento, p.A_CodTipoScadenza, p.A_PagScadenze, "
                       "p.N_PagAnnoCommerciale, p.A_PagGiornoFisso, i.A_CodIva, d.%3, %4 "
                       "FROM %5 d INNER JOIN tb_clienti c ON c.I_CodCliente = d.I_CodCliente "
                       "LEFT JOIN tb_conti k ON %6 "
                       "LEFT JOIN tb_pagamenti p ON %7 "
                       "LEFT JOIN tb_codici_iva i ON %8 "
                       "WHERE d.%9 = ? AND d.%10 = ? LIMIT 1")
            .arg(L(t.day), L(t.month), L(t.total), amounts.join(QStringLiteral(", ")), L(t.table),
                 mstrTextEquals(QStringLiteral("k.A_CodConto"), QStringLiteral("c.A_CodConto")),
                 mstrTextEquals(QStringLiteral("p.A_CodPagamento"), QStringLiteral("d.A_CodPagamento")),
                 mstrTextEquals(QStringLiteral("i.A_CodIva"), QStringLiteral("d.A_CodIva")), L(t.number), L(t.year));
    DbRows r;
    blnFound = dbQuery(conn, sql, {mvntLong(strNumber), intYear}, r, err);
    if (!blnFound)
        return !err.failed();
    const auto s = [&r](int c) { return r.text(c, 0); };
    doc.number = strNumber;
    doc.year = intYear;
    doc.day = s(0);
    doc.month = s(1);
    doc.customerCode = s(2);
    doc.customerName = s(3);
    doc.counterAccount = s(4);
    doc.counterGroup = s(5);
    doc.paymentCode = s(6);
    doc.paymentKind = s(7);
    doc.dueKind = s(8);
    doc.dueDays = s(9);
    doc.commercialYear = s(10);
    doc.fixedDay = s(11);
    doc.vatCode = s(12);
    doc.total = s(13);
    for (int k = 0; k < 3; ++k) {
        doc.taxable[k] = s(14 + k);
        doc.rate[k] = s(18 + k);
        doc.vatDescription[k] = s(21 + k);
        doc.vat[k] = s(24 + k);
    }
    doc.taxableTotal = s(17);
    doc.vatTotal = s(27);
    return true;
}

} // namespace

QString mstrPostingResultText(int intCode)
{
    switch (intCode) {
    case prPosted: return QStringLiteral("Contabilizzato");
    case prMissing: return QStringLiteral("Documento e/o cliente inesistenti");
    case prAlreadyRegistered: return QStringLiteral("Documento già contabilizzato");
    case prNoCounterAccount: return QStringLiteral("Cliente senza conto contropartita o conto contropartita inesistente");
    case prNoPayment: return QStringLiteral("Il pagamento del documento è inesistente o è stato eliminato");
    case prNoVatCode: return QStringLiteral("Il codice iva del documento è inesistente o è stato eliminato");
    default: return QStringLiteral("Non definito");
    }
}

QString mstrPostingMovement(bool blnInvoices)
{
    return blnInvoices ? QStringLiteral("VE") : QStringLiteral("NC");
}

QString mstrPostingRowKey(const QString &strNumber)
{
    return QStringLiteral("doc ") + strNumber;
}

std::optional<qint64> postingKeyNumber(const QString &strKey)
{
    const int intBlank = int(strKey.lastIndexOf(QLatin1Char(' ')));
    if (intBlank < 0)
        return std::nullopt;
    const QString strPart = strKey.mid(intBlank + 1);
    bool ok = false;
    const qint64 n = strPart.toLongLong(&ok);
    if (!ok || strPart.isEmpty() || !std::all_of(strPart.cbegin(), strPart.cend(), [](QChar c) { return c.isDigit(); }))
        return std::nullopt;
    return n;
}

UnpostedDocuments unpostedDocuments(const DbConn &conn, const QString &strMovement, int intYear)
{
    const DocumentTable &t = tableOf(strMovement);
    UnpostedDocuments out;
    DbRows r;
    const bool blnAny = dbQuery(conn,
                                QStringLiteral("SELECT %1, %2, %3, %4, %5, %6 FROM %7 WHERE %4 = ? AND %8 = 0 "
                                               "ORDER BY %1")
                                    .arg(L(t.number), L(t.day), L(t.month), L(t.year), L(t.customer), L(t.total),
                                         L(t.table), L(t.flag)),
                                {intYear}, r, out.error);
    if (!blnAny && out.error.failed())
        return out;
    out.ok = true;
    out.documents.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        out.documents << UnpostedDocument{r.text(0, i),
                                          r.text(1, i) + QLatin1Char('/') + r.text(2, i) + QLatin1Char('/')
                                              + r.text(3, i),
                                          r.text(4, i), r.text(5, i)};
    return out;
}

PostingReasonLookup postingReason(const DbConn &conn, const QString &strMovement)
{
    PostingReasonLookup out;
    DbRows r;
    if (!dbQuery(conn,
                 QStringLiteral("SELECT A_CodCausale FROM tb_causali_contabili_main WHERE UPPER(A_CauMovimento) = ? "
                                "AND B_CauPredefinita <> 0 ORDER BY A_CodCausale COLLATE %1 LIMIT 1")
                     .arg(L(kTextCollation)),
                 {strMovement.toUpper()}, r, out.error)) {
        out.status = out.error.failed() ? PostingReasonStatus::Failed : PostingReasonStatus::NoDefault;
        return out;
    }
    out.reason.code = r.text(0, 0);
    // The first customers line and the first VAT line, by line order.
    const auto firstLine = [&](const QString &strJoin, const QString &strType, DbRows &line) {
        if (dbQuery(conn,
                    QStringLiteral("SELECT d.A_CodGruppo, d.A_CodConto FROM tb_causali_contabili_descrizione d %1 "
                                   "WHERE %2 AND UPPER(x.%3) = ? ORDER BY d.I_CodScrittura LIMIT 1")
                        .arg(strJoin, mstrTextEquals(QStringLiteral("d.A_CodCausale"), 1), strType),
                    {out.reason.code, strType == u"A_GruppoTipo" ? QStringLiteral("C") : QStringLiteral("I")}, line,
                    out.error))
            return true;
        out.status = out.error.failed() ? PostingReasonStatus::Failed : PostingReasonStatus::Incorrect;
        return false;
    };
    DbRows customers, vat;
    if (!firstLine(QStringLiteral("INNER JOIN tb_gruppi x ON %1")
                       .arg(mstrTextEquals(QStringLiteral("x.A_CodGruppo"), QStringLiteral("d.A_CodGruppo"))),
                   QStringLiteral("A_GruppoTipo"), customers)
        || !firstLine(QStringLiteral("INNER JOIN tb_conti x ON %1")
                          .arg(mstrTextEquals(QStringLiteral("x.A_CodConto"), QStringLiteral("d.A_CodConto"))),
                      QStringLiteral("A_ContoTipo"), vat))
        return out;
    out.reason.customersGroup = customers.text(0, 0);
    out.reason.vatGroup = vat.text(0, 0);
    out.reason.vatAccount = vat.text(1, 0);
    out.status = PostingReasonStatus::Found;
    return out;
}

int postingMissingData(const PostingDocument &doc)
{
    if (doc.counterAccount.isEmpty())
        return prNoCounterAccount;
    if (doc.paymentCode.isEmpty())
        return prNoPayment;
    if (doc.vatCode.isEmpty())
        return prNoVatCode;
    return prNotSet;
}

PostingVatSplit postingVatSplit(const PostingDocument &doc)
{
    double dblOut = 0;
    for (int k = 0; k < 3; ++k)
        if (mblnIsNumeric(doc.rate[k]) && mdblFromAmountText(doc.rate[k]) == 0)
            dblOut = mdblRound(dblOut + mdblFromAmountText(doc.taxable[k]), true);
    return {amountText(dblOut), amountText(mdblFromAmountText(doc.taxableTotal) - dblOut)};
}

JournalEntry postingEntry(const PostingDocument &doc, const QString &strMovement, const PostingReason &reason)
{
    const bool blnInvoice = strMovement == u"VE";
    const PostingVatSplit split = postingVatSplit(doc);
    const QString strYear = QString::number(doc.year);
    JournalEntry e;
    e.day = doc.day;
    e.month = doc.month;
    e.year = doc.year;
    e.reasonCode = reason.code;
    e.movement = strMovement;
    e.protocol = doc.number;
    e.documentNumber = doc.number;
    e.docDay = doc.day;
    e.docMonth = doc.month;
    e.docYear = strYear;
    e.paymentCode = doc.paymentCode;
    e.vatCode = doc.vatCode;
    e.total = doc.total;
    e.taxableTotal = split.vatTaxable;
    e.vatTotal = doc.vatTotal;
    e.outOfScopeTotal = split.outOfScope;
    for (int k = 0; k < 3; ++k)
        e.vatSlots[k] = {doc.taxable[k], doc.rate[k], doc.vatDescription[k], doc.vat[k], QString()};
    // An invoice puts the customer in Dare, a credit note in Avere.
    JournalEntryLine customer =
        postingLine(QStringLiteral("C"), reason.customersGroup, doc.customerCode, doc.customerName, blnInvoice, doc.total);
    customer.itemMovement = strMovement;
    customer.item = doc.number + QLatin1Char('/') + strYear;
    e.lines = {customer,
               postingLine(QString(), doc.counterGroup, doc.counterAccount, QString(), !blnInvoice, doc.taxableTotal),
               postingLine(QString(), reason.vatGroup, reason.vatAccount, QString(), !blnInvoice, doc.vatTotal)};
    e.lines[2].accountType = QStringLiteral("I");
    e.duePlan = duePlanOf(doc.paymentCode,
                          {QString(), doc.paymentKind, doc.dueKind, doc.dueDays, doc.commercialYear, doc.fixedDay},
                          doc.total);
    return e;
}

PostingOutcome postDocument(const DbConn &conn, const QString &strMovement, const QString &strNumber, int intYear,
                            const PostingReason &reason)
{
    PostingOutcome out;
    PostingDocument doc;
    bool blnFound = false;
    if (!readDocument(conn, strMovement, strNumber, intYear, doc, blnFound, out.error))
        return out;
    out.ok = true;
    if (!blnFound) {
        out.code = prMissing;
        return out;
    }
    if (const int intMissing = postingMissingData(doc); intMissing != prNotSet) {
        out.code = intMissing;
        return out;
    }
    bool blnTaken = false;
    if (!journalProtocolTaken(conn, intYear, strMovement, strNumber.toLongLong(), std::nullopt, blnTaken, out.error)) {
        out.ok = false;
        return out;
    }
    if (!blnTaken) {
        const JournalSaveResult saved = JournalStore::insertNextNumber(conn, postingEntry(doc, strMovement, reason));
        if (!saved.ok()) {
            out.ok = false;
            out.error = saved.error;
            return out;
        }
    }
    if (!setPostedFlag(conn, tableOf(strMovement), strNumber, intYear, out.error)) {
        out.ok = false;
        return out;
    }
    out.code = blnTaken ? prAlreadyRegistered : prPosted;
    return out;
}

PostingRunResult runPosting(DbRows &vntDocuments, const std::function<void(int, int)> &progress)
{
    PostingRunResult out;
    const int n = vntDocuments.rowCount();
    if (n == 0) {
        out.status = PostingRunStatus::Completed;
        return out;
    }
    const QString strMovement = vntDocuments.text(pfMovement, 0);
    const auto failedWith = [](const DbError &err) {
        PostingRunResult r;
        r.error = err;
        return r;
    };
    return dbOnOwnConnection(
        [&](const DbConn &conn) {
            const PostingReasonLookup found = postingReason(conn, strMovement);
            switch (found.status) {
            case PostingReasonStatus::Found: break;
            case PostingReasonStatus::NoDefault: return PostingRunResult{PostingRunStatus::NoDefaultReason, {}};
            case PostingReasonStatus::Incorrect: return PostingRunResult{PostingRunStatus::IncorrectReason, {}};
            case PostingReasonStatus::Failed: return failedWith(found.error);
            }
            // The batch holds the write lock from its begin: the registration
            // numbers and the protocols read inside it are never handed out
            // to another copy saving meanwhile.
            TransactionScope scope(conn);
            if (!scope.active())
                return failedWith(scope.error());
            QList<int> codes;
            codes.reserve(n);
            for (int i = 0; i < n; ++i) {
                if (progress)
                    progress(i + 1, n);
                const PostingOutcome done =
                    postDocument(conn, strMovement, vntDocuments.text(pfNumber, i),
                                 int(vntDocuments.text(pfYear, i).toInt()), found.reason);
                if (!done.ok)
                    return failedWith(done.error);  // the scope rolls the batch back
                codes << done.code;
            }
            if (!scope.commit())
                return failedWith(scope.error());
            for (int i = 0; i < n; ++i)
                vntDocuments.at(pfResult, i) = qint64(codes.at(i));
            return PostingRunResult{PostingRunStatus::Completed, {}};
        },
        failedWith);
}
