#include "accounting/data/posting.h"

#include "accounting/data/journalstore.h"
#include "core/amounts.h"
#include "core/dbstatement.h"
#include "core/dbtexts.h"
#include "core/storetransaction.h"
#include "core/variant.h"

#include <QHash>
#include <QSet>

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

// Every text of a code's master record, "" where a column is NULL.
using MasterRecord = QStringList;

// The documents of a run as posting reads them, on the run's connection:
// the document with its customer (inner), and the customer's
// counter-account, the payment term and the VAT code looked up once per code
// the run meets, each compared as the data file compares texts. A code's
// record is the one a join of the document with its masters finds; a NULL
// code finds none. The documents of the run's numbers, from its lowest to
// its highest, can be read by one statement before the first is posted, and
// the protocols of that range already held in the movement's sequence by
// another: a run writes no document column it reads and no master record,
// it adds each protocol it registers, and its transaction keeps every other
// copy from writing meanwhile.
class DocumentReader
{
public:
    DocumentReader(const DbConn &conn, const QString &strMovement)
        : m_conn(conn), m_strMovement(strMovement), m_table(tableOf(strMovement)), m_sql(documentSql(m_table, false)),
          m_flag(conn, QStringLiteral("UPDATE %1 SET %2 = -1 WHERE %3 = ? AND %4 = ?")
                           .arg(L(m_table.table), L(m_table.flag), L(m_table.number), L(m_table.year)))
    {
    }

    // The documents of the year numbered lngFrom to lngTo, each number's
    // first row as the statement of one document finds it.
    bool readRange(int intYear, qint64 lngFrom, qint64 lngTo, DbError &err)
    {
        m_range.clear();
        if (!dbQuery(m_conn, documentSql(m_table, true), {intYear, lngFrom, lngTo}, m_rows, err) && err.failed())
            return false;
        m_intRangeYear = intYear;
        m_lngFrom = lngFrom;
        m_lngTo = lngTo;
        for (int i = m_rows.rowCount() - 1; i >= 0; --i)
            m_range.insert(m_rows.number(0, i), i);
        return journalProtocolsTaken(m_conn, intYear, m_strMovement, lngFrom, lngTo, m_protocols, err);
    }

    // Whether a registration of the year holds the document's protocol in
    // the movement's sequence.
    bool protocolTaken(const QString &strNumber, int intYear, bool &blnTaken, DbError &err)
    {
        const qint64 lngProtocol = strNumber.toLongLong();
        if (inRange(strNumber, intYear)) {
            blnTaken = m_protocols.contains(lngProtocol);
            return true;
        }
        return journalProtocolTaken(m_conn, intYear, m_strMovement, lngProtocol, std::nullopt, blnTaken, err);
    }
    // The document registered: its protocol is held from now on.
    void registered(const QString &strNumber) { m_protocols.insert(strNumber.toLongLong()); }

    // False with err on a failure; blnFound false when there is no such row.
    bool read(const QString &strNumber, int intYear, PostingDocument &doc, bool &blnFound, DbError &err)
    {
        DbRows one;
        const DbRows *r = &one;
        int i = 0;
        if (inRange(strNumber, intYear)) {
            const auto it = m_range.constFind(strNumber.toLongLong());
            blnFound = it != m_range.constEnd();
            if (!blnFound)
                return true;
            r = &m_rows;
            i = *it;
        } else {
            blnFound = dbQuery(m_conn, m_sql, {mvntLong(strNumber), intYear}, one, err);
            if (!blnFound)
                return !err.failed();
        }
        // The row's columns after the number.
        const auto s = [r, i](int c) { return r->text(c + 1, i); };
        MasterRecord account, payment, vat;
        if (!master(m_accounts, kAccountSql, r->at(5, i), account, err)
            || !master(m_payments, kPaymentSql, r->at(6, i), payment, err)
            || !master(m_vatCodes, kVatSql, r->at(7, i), vat, err))
            return false;
        doc.number = strNumber;
        doc.year = intYear;
        doc.day = s(0);
        doc.month = s(1);
        doc.customerCode = s(2);
        doc.customerName = s(3);
        doc.counterAccount = account.value(0);
        doc.counterGroup = account.value(1);
        doc.paymentCode = payment.value(0);
        doc.paymentKind = payment.value(1);
        doc.dueKind = payment.value(2);
        doc.dueDays = payment.value(3);
        doc.commercialYear = payment.value(4);
        doc.fixedDay = payment.value(5);
        doc.vatCode = vat.value(0);
        doc.total = s(7);
        for (int k = 0; k < 3; ++k) {
            doc.taxable[k] = s(8 + k);
            doc.rate[k] = s(12 + k);
            doc.vatDescription[k] = s(15 + k);
            doc.vat[k] = s(18 + k);
        }
        doc.taxableTotal = s(11);
        doc.vatTotal = s(21);
        return true;
    }

    bool setPostedFlag(const QString &strNumber, int intYear, DbError &err)
    {
        return m_flag.exec({mvntLong(strNumber), intYear}, err);
    }

private:
    // The masters' statements: the first record whose code the data file's
    // text comparison finds equal to ?1.
    inline static const QString kAccountSql =
        QStringLiteral("SELECT k.A_CodConto, k.A_CodGruppo FROM tb_conti k WHERE %1 LIMIT 1")
            .arg(mstrTextEquals(QStringLiteral("k.A_CodConto"), 1));
    inline static const QString kPaymentSql =
        QStringLiteral("SELECT p.A_CodPagamento, p.A_CodTipoPagamento, p.A_CodTipoScadenza, p.A_PagScadenze, "
                       "p.N_PagAnnoCommerciale, p.A_PagGiornoFisso FROM tb_pagamenti p WHERE %1 LIMIT 1")
            .arg(mstrTextEquals(QStringLiteral("p.A_CodPagamento"), 1));
    inline static const QString kVatSql = QStringLiteral("SELECT i.A_CodIva FROM tb_codici_iva i WHERE %1 LIMIT 1")
                                              .arg(mstrTextEquals(QStringLiteral("i.A_CodIva"), 1));

    // The document's number, its own columns and its customer's: day,
    // month, customer code, name and counter-account, payment code, VAT code,
    // total, the three taxables and their total, rates, descriptions, VATs
    // and their total. Of one document, or of a range of numbers in the
    // order of the number's index.
    static QString documentSql(const DocumentTable &t, bool blnRange)
    {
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
        const QString number = L(t.number), year = L(t.year);
        const QString strWhere =
            blnRange ? QStringLiteral("d.%2 = ?1 AND d.%1 BETWEEN ?2 AND ?3").arg(number, year)
                           + mstrOrderBy(QStringLiteral("d.%2, d.%1, d.rowid").arg(number, year))
                     : QStringLiteral("d.%1 = ? AND d.%2 = ? LIMIT 1").arg(number, year);
        return QStringLiteral("SELECT d.%1, d.%2, d.%3, c.I_CodCliente, c.A_CliRagioneSociale, c.A_CodConto, "
                              "d.A_CodPagamento, d.A_CodIva, d.%4, %5 "
                              "FROM %6 d INNER JOIN tb_clienti c ON c.I_CodCliente = d.I_CodCliente WHERE ")
                   .arg(L(t.number), L(t.day), L(t.month), L(t.total), amounts.join(QStringLiteral(", ")),
                        L(t.table))
               + strWhere;
    }

    // A number in its plain digits within the range read.
    bool inRange(const QString &strNumber, int intYear) const
    {
        bool blnNumber = false;
        const qint64 n = strNumber.toLongLong(&blnNumber);
        return blnNumber && intYear == m_intRangeYear && n >= m_lngFrom && n <= m_lngTo
               && QString::number(n) == strNumber;
    }

    // The record of a code, read the first time the run meets the code.
    bool master(QHash<QString, MasterRecord> &known, const QString &sql, const QVariant &code, MasterRecord &record,
                DbError &err)
    {
        record.clear();
        if (mblnIsNull(code) || !code.isValid())
            return true;
        const QString key = mstrText(code);
        if (const auto it = known.constFind(key); it != known.constEnd()) {
            record = *it;
            return true;
        }
        DbRows r;
        if (dbQuery(m_conn, sql, {code}, r, err))
            for (int c = 0; c < r.colCount(); ++c)
                record << r.text(c, 0);
        else if (err.failed())
            return false;
        known.insert(key, record);
        return true;
    }

    DbConn m_conn;
    QString m_strMovement;
    const DocumentTable &m_table;
    QString m_sql;
    DbStatement m_flag;
    QHash<QString, MasterRecord> m_accounts, m_payments, m_vatCodes;
    // The documents of the range read before the run, by number: the row.
    DbRows m_rows;
    QHash<qint64, int> m_range;
    QSet<qint64> m_protocols;
    int m_intRangeYear = 0;
    qint64 m_lngFrom = 1;
    qint64 m_lngTo = 0;
};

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

bool unpostedDocumentTexts(const DbConn &conn, const QString &strMovement, int intYear, DbTexts &texts,
                           DbError &err)
{
    const DocumentTable &t = tableOf(strMovement);
    // The date as the list shows it, a missing part empty.
    const QString sql = QStringLiteral("SELECT %1, IFNULL(%2, '') || '/' || IFNULL(%3, '') || '/' || IFNULL(%4, ''), "
                                       "%5, %6 FROM %7 WHERE %4 = ? AND %8 = 0")
                            .arg(L(t.number), L(t.day), L(t.month), L(t.year), L(t.customer), L(t.total),
                                 L(t.table), L(t.flag))
                        + mstrOrderBy(L(t.number));
    return dbQueryTexts(conn, sql, {intYear}, texts, err) || !err.failed();
}

UnpostedDocuments unpostedDocuments(const DbConn &conn, const QString &strMovement, int intYear)
{
    UnpostedDocuments out;
    DbTexts texts;
    if (!unpostedDocumentTexts(conn, strMovement, intYear, texts, out.error))
        return out;
    out.ok = true;
    out.documents.reserve(texts.rowCount());
    for (int i = 0; i < texts.rowCount(); ++i)
        out.documents << UnpostedDocument{texts.text(i, 0), texts.text(i, 1), texts.text(i, 2), texts.text(i, 3)};
    return out;
}

PostingReasonLookup postingReason(const DbConn &conn, const QString &strMovement)
{
    PostingReasonLookup out;
    DbRows r;
    if (!dbQuery(conn,
                 QStringLiteral("SELECT A_CodCausale FROM tb_causali_contabili_main WHERE UPPER(A_CauMovimento) = ? "
                                "AND B_CauPredefinita <> 0")
                     + mstrOrderBy(QStringLiteral("A_CodCausale")) + QStringLiteral(" LIMIT 1"),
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

namespace {

PostingOutcome postDocument(DocumentReader &reader, JournalStore::Batch &journal, const QString &strMovement,
                            const QString &strNumber, int intYear, const PostingReason &reason)
{
    PostingOutcome out;
    PostingDocument doc;
    bool blnFound = false;
    if (!reader.read(strNumber, intYear, doc, blnFound, out.error))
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
    if (!reader.protocolTaken(strNumber, intYear, blnTaken, out.error)) {
        out.ok = false;
        return out;
    }
    if (!blnTaken) {
        const JournalSaveResult saved = journal.insertNextNumber(postingEntry(doc, strMovement, reason));
        if (!saved.ok()) {
            out.ok = false;
            out.error = saved.error;
            return out;
        }
        reader.registered(strNumber);
    }
    if (!reader.setPostedFlag(strNumber, intYear, out.error)) {
        out.ok = false;
        return out;
    }
    out.code = blnTaken ? prAlreadyRegistered : prPosted;
    return out;
}

} // namespace

PostingOutcome postDocument(const DbConn &conn, const QString &strMovement, const QString &strNumber, int intYear,
                            const PostingReason &reason)
{
    DocumentReader reader(conn, strMovement);
    JournalStore::Batch journal(conn);
    return postDocument(reader, journal, strMovement, strNumber, intYear, reason);
}

namespace {

struct NumberRange
{
    int year = 0;
    qint64 from = 0, to = 0;
};

// The lowest and the highest number of the documents of the run, when they
// are all whole numbers of one year.
std::optional<NumberRange> numberRange(const DbRows &vntDocuments)
{
    NumberRange range;
    for (int i = 0; i < vntDocuments.rowCount(); ++i) {
        bool blnNumber = false, blnYear = false;
        const qint64 n = vntDocuments.text(pfNumber, i).trimmed().toLongLong(&blnNumber);
        const int intYear = vntDocuments.text(pfYear, i).toInt(&blnYear);
        if (!blnNumber || !blnYear || (i > 0 && intYear != range.year))
            return std::nullopt;
        range.year = intYear;
        range.from = i == 0 ? n : std::min(range.from, n);
        range.to = i == 0 ? n : std::max(range.to, n);
    }
    return range;
}

} // namespace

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
            DocumentReader reader(conn, strMovement);
            JournalStore::Batch journal(conn);
            DbError err;
            if (const auto range = numberRange(vntDocuments);
                range && !reader.readRange(range->year, range->from, range->to, err))
                return failedWith(err);
            QList<int> codes;
            codes.reserve(n);
            for (int i = 0; i < n; ++i) {
                if (progress)
                    progress(i + 1, n);
                const PostingOutcome done =
                    postDocument(reader, journal, strMovement, vntDocuments.text(pfNumber, i),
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
