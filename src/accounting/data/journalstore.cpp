/*
 * Saves a journal registration with the rows that depend on it, loads one back for editing, and
 * checks whether its number or protocol is already used. A save goes through one writer object
 * that runs its steps in a fixed order: header, lines, instalments, card rows, balances and, when
 * a supplier is given, the purchase document. The header step settles the number and the line step
 * collects the customer and supplier lines, and the later steps read both. The writer stops at the
 * first failure and leaves commit or rollback to the transaction helpers around it. A batch adds
 * reused statements and remembered numbers.
 */
#include "accounting/data/journalstore.h"

#include "accounting/data/journalnumbering.h"
#include "accounting/data/purchaserow.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"
#include "core/storetransaction.h"
#include "core/variant.h"

#include <limits>

namespace {

// The placeholders are counted from the column list, so the caller must bind its values in exactly
// that column order.
QString insertInto(const QString &strTable, const QStringList &columns)
{
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(strTable, columns.join(QStringLiteral(", ")), mstrPlaceholders(int(columns.size())));
}

// The condition's placeholders follow those of the assignments, so key values are bound last.
QString updateOf(const QString &strTable, const QStringList &set, const QString &strWhere)
{
    QStringList assignments;
    for (const QString &c : set)
        assignments << c + QStringLiteral(" = ?");
    return QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(strTable, assignments.join(QStringLiteral(", ")), strWhere);
}

// Empty parts are skipped so that doubled or trailing spaces in the literals make no nameless
// column.
QStringList columns(const char *psz) { return QString::fromLatin1(psz).split(u' ', Qt::SkipEmptyParts); }

// The header's columns after the number and before the protocol, and after
// the protocol: written the same way by the insert and the update.
const QStringList kHeadLead = columns("I_NumRegistrazione A_RegGiorno A_RegMese N_RegAnno A_CodCausaleCont");
// These 26 columns are paired by position with headTailValues; a column added, dropped or moved
// here needs the same change there, or values land in the wrong columns.
const QStringList kHeadTail = columns(
    "A_RegNumDocumento A_RegDocGiorno A_RegDocMese A_RegDocAnno A_CodPagamento A_CodIva A_RegTotRegistrazione "
    "A_RegImponibile1 A_RegImponibile2 A_RegImponibile3 A_RegImponibileTot A_RegAlIva1 A_RegAlIva2 A_RegAlIva3 "
    "A_RegDescAlIva1 A_RegDescAlIva2 A_RegDescAlIva3 A_RegAlIvaInd1 A_RegAlIvaInd2 A_RegAlIvaInd3 A_RegIva1 "
    "A_RegIva2 A_RegIva3 A_RegIvaTot A_RegFuoriCampoIva A_RegCausaleContMovimento");
// The insert names the year and the update list below does not, so a rewritten line keeps the year
// it was stored with. The bound values in writeLines follow these two orders.
const QStringList kLineColumns = columns(
    "I_NumRegistrazione N_RegAnno A_CodGruppo A_CodConto A_DesRegNota A_DesRegDare A_DesRegAvere A_DesRegSegno "
    "N_DesRegPartitaNum N_DesRegPartitaAnno A_DesRegPartitaMov");
const QStringList kLineUpdate = columns(
    "I_NumRegistrazione A_CodGruppo A_CodConto A_DesRegNota A_DesRegDare A_DesRegAvere A_DesRegSegno "
    "N_DesRegPartitaNum N_DesRegPartitaAnno A_DesRegPartitaMov");
// The card row's columns but the party's and the document number's.
const QStringList kCardMiddle = columns(
    "A_ScGiornoRegistrazione A_ScMeseRegistrazione N_ScAnnoRegistrazione N_ScNumProtocollo A_ScDataDocumentoReg");
// Follows the document number, whose column differs between customers and suppliers. Its ten names
// match the values from the document year onward in writeCardRows.
const QStringList kCardTail = columns(
    "N_ScAnnoDocumento A_ScDataDocumento A_ScDescrizione A_ScDare A_ScAvere A_ScDareAvere N_ScOrdine N_ScInsDoc "
    "N_ScPartitaNum N_ScPartitaAnno");
// Shared by sales and purchase instalments; the columns around it are chosen in writeDueDates.
const QStringList kDueColumns = columns(
    "A_ScaGiorno A_ScaMese N_ScaAnno");
// A text that is no whole number gives 0, since toLongLong answers 0 on failure.
qint64 numberOf(const QString &s) { return s.trimmed().toLongLong(); }

// Used when an identity or a next number is needed but could not be obtained, so that the save
// fails with a message rather than writing rows that refer to nothing.
DbError identityUnread()
{
    DbError err;
    err.intMessage = 100;
    return err;
}

// One save: the statements in their order on the caller's connection,
// the first failure kept.
class JournalWriter
{
public:
    // The entry is held by reference and must outlive the writer. With intNumberAttempts above
    // zero the entry's own number is replaced by one chosen while writing; a null batch means that
    // each statement runs directly on the connection.
    JournalWriter(const DbConn &conn, const JournalEntry &e, bool blnNew, int intNumberAttempts = 0,
                  JournalStore::Batch *batch = nullptr)
        : m_conn(conn), e(e), m_blnNew(blnNew), m_intNumberAttempts(intNumberAttempts), m_number(e.number),
          m_batch(batch)
    {
    }

    // The && chain sets the order and stops at the first step that fails. Lines need the number
    // settled by the header, and instalments, card rows and balances need the party lines gathered
    // by writeLines. Nothing is undone here: the caller's transaction has to act on a status other
    // than Saved.
    JournalSaveResult run(const std::optional<PurchaseSupplier> &supplier)
    {
        const bool blnDone = (m_blnNew ? insertHeader() : updateHeader()) && writeLines() && writeDueDates()
                             && writeCardRows() && writeBalances() && (!supplier || writePurchaseRow(*supplier));
        JournalSaveResult r;
        r.id = m_id;
        r.number = m_number;
        r.error = m_err;
        r.status = blnDone ? JournalStatus::Saved : m_blnNotFound ? JournalStatus::NotFound : JournalStatus::Failed;
        return r;
    }

private:
    bool exec(const QString &sql, const QVariantList &params, qint64 *changed = nullptr)
    {
        // With a batch the statement is kept by its text and run again for the next registration;
        // either way a failure ends up in m_err.
        return m_batch ? m_batch->exec(sql, params, m_err, changed) : dbExec(m_conn, sql, params, m_err, changed);
    }
    // An update that must find its row: none is NotFound.
    bool execFound(const QString &sql, const QVariantList &params)
    {
        // A missing row returns false without an error, and the flag is what lets run tell
        // NotFound from Failed.
        qint64 changed = 0;
        if (!exec(sql, params, &changed))
            return false;
        if (changed == 0)
            m_blnNotFound = true;
        return changed > 0;
    }
    bool isGeneral() const { return e.movement == u"GE"; }
    // The protocol the later rows carry: 0 for "GE".
    qint64 protocol() const { return isGeneral() ? 0 : numberOf(e.protocol); }

    // The values go by field and not by slot: three taxable amounts, their total, three rates,
    // three descriptions, three shares, three VAT amounts, as kHeadTail lists them. For a movement
    // without VAT all 18 of these VAT values are blank, whatever the entry still holds, while the
    // movement itself is still written.
    QVariantList headTailValues() const
    {
        QVariantList v{e.documentNumber, e.docDay, e.docMonth, e.docYear, e.paymentCode, e.vatCode, e.total};
        const bool blnVat = blnJournalMovementHasVat(e.movement);
        const auto slot = [&](auto get) {
            for (const JournalVatSlot &s : e.vatSlots)
                v << (blnVat ? get(s) : QString());
        };
        slot([](const JournalVatSlot &s) { return s.taxable; });
        v << (blnVat ? e.taxableTotal : QString());
        slot([](const JournalVatSlot &s) { return s.rate; });
        slot([](const JournalVatSlot &s) { return s.description; });
        slot([](const JournalVatSlot &s) { return s.share; });
        slot([](const JournalVatSlot &s) { return s.vat; });
        v << (blnVat ? e.vatTotal : QString()) << (blnVat ? e.outOfScopeTotal : QString()) << e.movement;
        return v;
    }
    // Reads m_number and not the entry's number, so it must be called after the number of the
    // current attempt has been set.
    QVariantList headLeadValues() const { return {m_number, e.day, e.month, e.year, e.reasonCode}; }

    // The header numbered by the caller, or by the year's highest number
    // read before each attempt.
    bool writeHeaderRow(qint64 lngProtocol)
    {
        static const QString sql = insertInto(QStringLiteral("tb_prima_nota_main"),
                                              kHeadLead + QStringList{QStringLiteral("N_RegNumProtocollo")} + kHeadTail);
        // The tail does not depend on the number and is built once; the lead is rebuilt in each
        // attempt.
        const QVariantList tail = QVariantList{lngProtocol} + headTailValues();
        // Zero attempts means that the caller chose the number: one insert, and its failure is
        // final.
        if (m_intNumberAttempts <= 0)
            return exec(sql, headLeadValues() + tail);
        for (int intAttempt = 1; intAttempt <= m_intNumberAttempts; ++intAttempt) {
            // The batch's remembered number saves a read, but is trusted for the first attempt
            // alone. If that insert fails the number may be in use, so later attempts read the
            // table again.
            const std::optional<qint64> known =
                intAttempt == 1 && m_batch ? m_batch->numberAfterLast(e.year) : std::nullopt;
            if (known) {
                m_number = *known;
            } else {
                const NumberProposal next = nextJournalNumber(m_conn, e.year);
                // A failed read ends the save at once; the remaining attempts are for failed
                // inserts.
                if (next.error.failed()) {
                    m_err = next.error;
                    return false;
                }
                // An empty text means there is no number to propose, so there is nothing to insert
                // with.
                if (next.text.isEmpty()) {
                    m_err = identityUnread();
                    return false;
                }
                m_number = next.text.toLongLong();
            }
            // Drops the error of the previous attempt; otherwise a successful second attempt would
            // return Saved together with a stale error.
            m_err.clear();
            if (exec(sql, headLeadValues() + tail)) {
                // Remembered after the insert has succeeded, so that the batch's next registration
                // of this year can start from it.
                if (m_batch)
                    m_batch->numberWritten(e.year, m_number);
                return true;
            }
        }
        // The attempts are used up, and m_err still holds the error of the last insert.
        return false;
    }

    bool insertHeader()
    {
        // A general registration's protocol is its own identity, known once
        // the row is in: until then a negative placeholder no sequence has.
        const qint64 lngProtocol = isGeneral() ? mlngRandom(-999999999, -1000) : protocol();
        if (!writeHeaderRow(lngProtocol))
            return false;
        // Must be read before any other insert on this connection, which would replace the last
        // identity.
        m_id = dbLastIdentity(m_conn);
        // Other movements already carry their protocol and no later row uses the header's
        // identity, so an unread one does not stop them.
        if (!isGeneral())
            return true;
        if (m_id == -1) {
            m_err = identityUnread();
            return false;
        }
        // A general registration stored with identity 1250 gets protocol 1250 here, replacing the
        // placeholder. Its later rows still carry 0, as protocol() gives.
        return exec(QStringLiteral("UPDATE tb_prima_nota_main SET N_RegNumProtocollo = ? WHERE I_CodRegistrazione = ?"),
                    {m_id, m_id});
    }

    bool updateHeader()
    {
        m_id = e.id;
        QStringList set = kHeadLead + kHeadTail;
        QVariantList v = headLeadValues() + headTailValues();
        // A general registration keeps the protocol taken from its identity: the column is left
        // out, so whatever the entry holds cannot overwrite it.
        if (!isGeneral()) {
            set << QStringLiteral("N_RegNumProtocollo");
            v << protocol();
        }
        // The identity belongs to the WHERE clause and therefore comes after every assigned value,
        // including the optional protocol.
        v << e.id;
        return execFound(updateOf(QStringLiteral("tb_prima_nota_main"), set, QStringLiteral("I_CodRegistrazione = ?")),
                         v);
    }

    // Writes the lines in the entry's order and gathers the party lines in m_party with the
    // identities they have in the table. That order matters later: the first party line becomes
    // the owner of the instalments.
    bool writeLines()
    {
        static const QString strInsert = insertInto(QStringLiteral("tb_prima_nota_descrizione"), kLineColumns);
        static const QString strUpdate =
            updateOf(QStringLiteral("tb_prima_nota_descrizione"), kLineUpdate, QStringLiteral("I_CodDesRegistrazione = ?"));
        for (const JournalEntryLine &l : e.lines) {
            const JournalOpenItem item = journalOpenItem(l.item);
            qint64 lngId = l.id;
            // While modifying, a line with id 0 was added by the user and is inserted; the others
            // are rewritten in place, which keeps their identity and so their link to the card
            // row.
            if (m_blnNew || l.id == 0) {
                if (!exec(strInsert, {m_number, e.year, l.group, l.account, l.note, l.dare, l.avere, l.sign,
                                      mvntLong(item.number), mvntLong(item.year), l.itemMovement}))
                    return false;
                lngId = dbLastIdentity(m_conn);
                // Only a party line needs its identity, because its card row is stored under it;
                // an ordinary account line goes on without.
                if (l.blnParty() && lngId == -1) {
                    m_err = identityUnread();
                    return false;
                }
            } else if (!execFound(strUpdate, {m_number, l.group, l.account, l.note, l.dare, l.avere, l.sign,
                                              mvntLong(item.number), mvntLong(item.year), l.itemMovement, l.id})) {
                // A line that is no longer in the table makes the whole save NotFound instead of
                // being inserted again.
                return false;
            }
            if (l.blnParty())
                m_party << PartyLine{lngId,   l.account, l.description, l.groupType, l.note,
                                     l.dare,  l.avere,   l.sign,        item.number, item.year};
        }
        if (m_blnNew)
            return true;
        // An id of 0 was never stored and has nothing to delete. Plain exec is used, so a line
        // that is already gone is not an error.
        for (qint64 lngId : e.removedLineIds)
            if (lngId != 0
                && !exec(QStringLiteral("DELETE FROM tb_prima_nota_descrizione WHERE I_CodDesRegistrazione = ?"), {lngId}))
                return false;
        return true;
    }

    bool writeDueDates()
    {
        // Sales and purchase invoices have instalments, credit notes and general registrations do
        // not. A modification leaves the stored ones alone unless the entry asks for them to be
        // rewritten.
        const bool blnSale = e.movement == u"VE";
        if ((!blnSale && e.movement != u"AC") || (!m_blnNew && !e.blnRewriteDueDates))
            return true;
        const QString strTable = blnSale ? QStringLiteral("tb_scadenze") : QStringLiteral("tb_scadenze_acquisti");
        // The sales table is matched on its invoice number column, but the value bound to it is
        // the protocol, both here and in the inserts below.
        const QString strWhere = blnSale ? QStringLiteral("I_NumFattura = ? AND N_FattAnno = ?")
                                         : QStringLiteral("I_NumProtocollo = ? AND N_DocAnno = ?");
        if (!m_blnNew) {
            // When a modification moves the protocol from 12 to 15, the instalments under both are
            // deleted; clearing 15 alone would leave the old ones under 12. An original protocol
            // of 0 means there is none to clear.
            QList<qint64> protocols{protocol()};
            if (e.originalProtocol != 0 && e.originalProtocol != protocol())
                protocols << e.originalProtocol;
            for (qint64 p : protocols)
                if (!exec(QStringLiteral("DELETE FROM %1 WHERE %2").arg(strTable, strWhere), {p, e.year}))
                    return false;
        }
        // Checked after the deletes: the failure returned here relies on the surrounding
        // transaction to bring the deleted instalments back.
        if (m_party.isEmpty()) {
            // Instalments without a party: nothing of the registration stays.
            m_err.intMessage = 100;
            m_err.strDetails = QStringLiteral("Nessun cliente o fornitore per le scadenze.");
            return false;
        }
        // All instalments go to the first party line, even when the registration has several.
        const PartyLine &p = m_party.constFirst();
        // Builds the insert for either table. The column order must match the value list below:
        // key, due date, party, amount, paid flag, order, payment kinds, then the two columns of
        // sales.
        const auto insertDue = [](bool blnSale) {
            QStringList cols = blnSale ? columns("I_NumFattura N_FattAnno") : columns("I_NumProtocollo N_DocAnno");
            cols << kDueColumns
                 << (blnSale ? columns("I_CodCliente A_ScaCliente") : columns("I_CodFornitore A_ScaFornitore"))
                 << columns("A_ScaImportoTot B_ScaPagata N_ScaOrdine A_CodTipoPagamento A_CodTipoScadenza");
            if (blnSale)
                cols << columns("B_ScaRiBaPresentata I_CodBanca");
            return insertInto(blnSale ? QStringLiteral("tb_scadenze") : QStringLiteral("tb_scadenze_acquisti"), cols);
        };
        static const QString kInsertSale = insertDue(true), kInsertPurchase = insertDue(false);
        const QString &sql = blnSale ? kInsertSale : kInsertPurchase;
        // The due dates are worked out from the payment plan and the document date, not the
        // registration date; a plan that yields no instalment writes no row.
        for (const DueInstalment &i : dueInstalments(e.duePlan, e.docDay, e.docMonth, e.docYear)) {
            QVariantList v{protocol(), e.year,      i.day,  i.month,           i.year,
                           mvntLong(p.partyCode), p.partyName, i.amount, 0, i.order,
                           e.duePlan.paymentKind, e.duePlan.dueKind};
            // The sales table has two more columns at its end, and both start at 0.
            if (blnSale)
                v << 0 << 0;
            if (!exec(sql, v))
                return false;
        }
        return true;
    }

    // Writes one card row for each party line, in the customers' or the suppliers' table, keyed by
    // the identity of the line. Two lines of the same party therefore have two rows.
    bool writeCardRows()
    {
        const QString strRegDate = e.day + QLatin1Char('/') + e.month + QLatin1Char('/') + QString::number(e.year);
        // Makes a number that sorts by date within a year: 5 March gives 305 and 31 December 1231.
        const int intOrder = e.month.toInt() * 100 + e.day.toInt();
        for (const PartyLine &p : m_party) {
            const bool blnCustomer = p.groupType == u"C";
            const CardRowText text = cardRowText(p.groupType, e.movement, p.note, e.documentNumber, e.documentDate(),
                                                 e.reasonDescription);
            // Any sign other than "D" is written as Avere, with the Dare amount set to "0".
            const bool blnDare = p.sign == u"D";
            const CardStatements &sql = cardStatements(blnCustomer);
            // The customers' table holds the document number as a number, with 0 for an empty one;
            // the suppliers' table holds it as text, so a number with letters is kept there.
            const QVariant docNumber = blnCustomer ? QVariant(mvntLong(e.documentNumber.isEmpty()
                                                                            ? QStringLiteral("0")
                                                                            : e.documentNumber))
                                                   : QVariant(e.documentNumber);
            // These 17 values follow the columns put together in cardStatements. The line's
            // identity is added last, where it is the key of the update and the last column of the
            // insert, so one list serves both.
            const QVariantList v{mvntLong(p.partyCode),
                                 e.day,
                                 e.month,
                                 e.year,
                                 protocol(),
                                 strRegDate,
                                 docNumber,
                                 mvntLong(e.docYear.isEmpty() ? QStringLiteral("0") : e.docYear),
                                 e.documentDate(),
                                 text.description,
                                 blnDare ? p.dare : QStringLiteral("0"),
                                 blnDare ? QStringLiteral("0") : p.avere,
                                 blnDare ? QStringLiteral("D") : QStringLiteral("A"),
                                 intOrder,
                                 text.documentKind,
                                 mvntLong(p.itemNumber),
                                 mvntLong(p.itemYear)};
            // The update is tried first and the insert covers what it misses, such as a line added
            // in this modification or one that had no card row before.
            if (!m_blnNew) {
                qint64 changed = 0;
                if (!exec(sql.update, v + QVariantList{p.lineId}, &changed))
                    return false;
                if (changed > 0)
                    continue;
            }
            if (!exec(sql.insert, v + QVariantList{p.lineId}))
                return false;
        }
        return true;
    }

    // The statements of a party's yearly balance: the move of a new
    // registration, the stale mark of a modification, the new row.
    struct BalanceStatements
    {
        QString move, stale, insert;
    };
    static const BalanceStatements &balanceStatements(bool blnCustomer)
    {
        // Both tables share their layout apart from the table and party column names, so one
        // builder makes both sets, once each.
        const auto of = [](bool blnCustomer) {
            const QString strTable = blnCustomer ? QStringLiteral("tb_saldo") : QStringLiteral("tb_saldo_acquisti");
            const QString strParty = blnCustomer ? QStringLiteral("I_CodCliente") : QStringLiteral("I_CodFornitore");
            const QString strWhere = QStringLiteral(" WHERE N_SaldoAnno = ? AND %1 = ?").arg(strParty);
            // The binding order differs: move takes the amount and then year and party, stale
            // takes year and party, insert takes year and party and then the amount.
            return BalanceStatements{
                QStringLiteral("UPDATE %1 SET M_SaldoTotale = M_SaldoTotale + ?").arg(strTable) + strWhere,
                QStringLiteral("UPDATE %1 SET B_SaldoUpdate = -1").arg(strTable) + strWhere,
                QStringLiteral("INSERT INTO %1 (N_SaldoAnno, %2, M_SaldoTotale, B_SaldoUpdate) VALUES (?, ?, ?, 0)")
                    .arg(strTable, strParty)};
        };
        static const BalanceStatements kCustomers = of(true), kSuppliers = of(false);
        return blnCustomer ? kCustomers : kSuppliers;
    }

    // The statements of a party's card row: rewritten by its line's
    // identity, or inserted.
    struct CardStatements
    {
        QString update, insert;
    };
    static const CardStatements &cardStatements(bool blnCustomer)
    {
        const auto of = [](bool blnCustomer) {
            const QString strTable =
                blnCustomer ? QStringLiteral("tb_scheda_contabile") : QStringLiteral("tb_scheda_contabile_acquisti");
            // The party column comes first and the document number sits between the two shared
            // parts, which is the order of the values in writeCardRows.
            QStringList cols{blnCustomer ? QStringLiteral("I_CodCliente") : QStringLiteral("I_CodFornitore")};
            cols << kCardMiddle << (blnCustomer ? QStringLiteral("N_ScNumDocumento") : QStringLiteral("A_ScNumDocumento"))
                 << kCardTail;
            return CardStatements{updateOf(strTable, cols, QStringLiteral("I_CodDesRegistrazione = ?")),
                                  insertInto(strTable, cols + QStringList{QStringLiteral("I_CodDesRegistrazione")})};
        };
        static const CardStatements kCustomers = of(true), kSuppliers = of(false);
        return blnCustomer ? kCustomers : kSuppliers;
    }

    // Goes line by line, so a party on two lines is counted twice. With moves of 100 and 50 and no
    // balance row yet, a new registration inserts 100 for the first line, and the second finds
    // that row and brings it to 150.
    bool writeBalances()
    {
        for (const PartyLine &p : m_party) {
            const BalanceStatements &sql = balanceStatements(p.groupType == u"C");
            const QVariantList key{e.year, mvntLong(p.partyCode)};
            const double dblMove = partyBalanceMove(p);
            // A new registration moves the balance, keeping its flag; a
            // modification leaves it to be counted again from the cards.
            qint64 changed = 0;
            if (!exec(m_blnNew ? sql.move : sql.stale, m_blnNew ? QVariantList{dblMove} + key : key, &changed))
                return false;
            // No row for this year and party yet: one is started with this line's move and flag 0,
            // for a modification as well.
            if (changed == 0 && !exec(sql.insert, key + QVariantList{dblMove}))
                return false;
        }
        return true;
    }

    // Brings the purchase document of this protocol and year into line with the registration:
    // updated when it exists, inserted otherwise. It runs last, and only when the caller passed a
    // supplier.
    bool writePurchaseRow(const PurchaseSupplier &s)
    {
        const qint64 lngProtocol = protocol();
        DbRows rows;
        const bool blnFound = dbQuery(
            m_conn, QStringLiteral("SELECT I_CodDocumento FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? AND N_DocAnnoReg = ?"),
            {lngProtocol, e.year}, rows, m_err);
        // The query answers false both for no row and for a failure, and only the error tells them
        // apart; without this test a failed read would lead to an insert.
        if (!blnFound && m_err.failed())
            return false;
        PurchaseRow r;
        r.protocol = lngProtocol;
        r.day = e.day;
        r.month = e.month;
        r.year = e.year;
        r.documentNumber = e.documentNumber;
        r.docDay = e.docDay;
        r.docMonth = e.docMonth;
        r.docYear = e.docYear;
        r.supplier = s;
        r.paymentCode = e.paymentCode;
        r.paymentDescription = e.paymentDescription;
        r.vatCode = e.vatCode;
        r.vatDescription = e.vatDescription;
        r.vatRate = e.vatRate;
        r.vatShare = e.vatShare;
        for (int i = 0; i < 3; ++i)
            r.vatSlots[i] = e.vatSlots[i];
        r.taxableTotal = e.taxableTotal;
        r.vatTotal = e.vatTotal;
        r.outOfScopeTotal = e.outOfScopeTotal;
        r.total = e.total;
        // The document's kind is derived from the movement, not taken from the row already stored.
        r.kind = purchaseKindOfMovement(e.movement);
        if (!blnFound)
            return PurchaseRowStore::insert(m_conn, r, m_err);
        // The count of changed rows is not looked at, since the row was found just above on the
        // same connection.
        qint64 changed = 0;
        return PurchaseRowStore::update(m_conn, r, PurchaseRowUpdate::Journal,
                                        QStringLiteral("I_NumProtocollo = ? AND N_DocAnnoReg = ?"),
                                        {lngProtocol, e.year}, changed, m_err);
    }

    DbConn m_conn;
    // A reference to the caller's entry, not a copy.
    const JournalEntry &e;
    bool m_blnNew;
    int m_intNumberAttempts;
    qint64 m_number;
    // Stays -1 until the header is inserted, or is the entry's id when modifying.
    qint64 m_id = -1;
    DbError m_err;
    bool m_blnNotFound = false;
    // Filled by writeLines and read by the three steps after it; empty when the registration has
    // no customer or supplier line.
    QList<PartyLine> m_party;
    // Not owned; null outside a batch.
    JournalStore::Batch *m_batch;
};

JournalSaveResult failedWith(const DbError &err)
{
    JournalSaveResult r;
    r.error = err;
    return r;
}

// The common path of inserts and updates: picks the connection, has the number and protocol
// checked when the caller chose them, and runs the writer inside the helper's transaction.
JournalSaveResult write(const DbConn &conn, const JournalEntry &entry, bool blnNew,
                        const std::optional<PurchaseSupplier> &supplier, int intNumberAttempts = 0,
                        JournalStore::Batch *batch = nullptr)
{
    const auto onConn = [&](const DbConn &c) {
        const auto run = [&] { return JournalWriter(c, entry, blnNew, intNumberAttempts, batch).run(supplier); };
        const auto saved = [](const JournalSaveResult &r) { return r.ok(); };
        // A registration numbered inside the transaction has no number to check.
        if (intNumberAttempts > 0)
            return dbInCallersOrOwnTransaction(c, run, saved, failedWith);
        // Shared by the two lambdas below: the check records which of the two was found in use,
        // and the last lambda turns that into the status of the result.
        JournalStatus taken = JournalStatus::NumberTaken;
        return dbSaveNumbered(
            c,
            [&](NumberingCheck &check, DbError &err) {
                if (!journalNumberTaken(c, entry, blnNew, check, err))
                    return false;
                // The protocol is looked at only when the number is free, so one conflict is
                // reported at a time. Movements without VAT have no protocol check.
                if (check.blnApplies || !blnJournalMovementHasVat(entry.movement))
                    return true;
                // Set before the check runs, which does no harm: it is read only if the check
                // finds a conflict.
                taken = JournalStatus::ProtocolTaken;
                return journalProtocolCheck(c, entry, blnNew, check, err);
            },
            run, saved, failedWith,
            [&](const NumberingCheck &check) {
                JournalSaveResult r;
                r.status = taken;
                r.taken = check;
                return r;
            });
    };
    // An open connection of the caller is used, so the save can be part of the caller's own work;
    // otherwise one is opened for this save.
    if (conn && conn->isOpen())
        return onConn(conn);
    return dbOnOwnConnection(onConn, failedWith);
}

} // namespace

JournalSaveResult JournalStore::insert(const DbConn &conn, const JournalEntry &entry,
                                       const std::optional<PurchaseSupplier> &supplier)
{
    return write(conn, entry, true, supplier);
}

// The entry's number is ignored and no purchase document is written. At least one attempt is
// forced, because zero would make write use the entry's number after all.
JournalSaveResult JournalStore::insertNextNumber(const DbConn &conn, const JournalEntry &entry, int intAttempts)
{
    return write(conn, entry, true, std::nullopt, std::max(1, intAttempts));
}

JournalStore::Batch::Batch(const DbConn &conn) : m_conn(conn) {}

JournalStore::Batch::~Batch() = default;

// Does the same as JournalStore::insertNextNumber, but passes itself along so that statements and
// last numbers carry over from one registration to the next.
JournalSaveResult JournalStore::Batch::insertNextNumber(const JournalEntry &entry, int intAttempts)
{
    return write(m_conn, entry, true, std::nullopt, std::max(1, intAttempts), this);
}

// Gives the number after the last one this batch wrote for the year, or none when there is no
// usable one. A last number of 2147483646 still gives 2147483647; from there on the answer is none
// and the writer asks the table.
std::optional<qint64> JournalStore::Batch::numberAfterLast(int intYear) const
{
    const auto it = m_lastNumbers.constFind(intYear);
    if (it == m_lastNumbers.constEnd() || *it < 0 || *it >= std::numeric_limits<qint32>::max())
        return std::nullopt;
    return *it + 1;
}

bool JournalStore::Batch::exec(const QString &sql, const QVariantList &params, DbError &err, qint64 *changed)
{
    // The subscript creates an empty entry for a text not seen before, and the reference lets the
    // new statement be stored in place. Texts must therefore be identical to be reused, which the
    // writer's static statements ensure.
    std::unique_ptr<DbStatement> &st = m_statements[sql];
    if (!st)
        st = std::make_unique<DbStatement>(m_conn, sql);
    return st->exec(params, err, changed);
}

// Keeps the number given in the entry, which is checked against the other registrations before
// writing.
JournalSaveResult JournalStore::update(const DbConn &conn, const JournalEntry &entry,
                                       const std::optional<PurchaseSupplier> &supplier)
{
    return write(conn, entry, false, supplier);
}

// Reads the header with its reason, payment and VAT code, then the lines, then each line's
// description. The status becomes Found at the very end, so an early return on an error cannot
// pass for a loaded registration.
JournalLoadResult JournalStore::load(const DbConn &conn, qint64 lngNumber, int intYear)
{
    JournalLoadResult r;
    DbRows head;
    // The reason is an inner join, so a registration whose reason is gone is answered as NotFound.
    // Payment and VAT code are left joins and may be missing. The cells are read by position
    // below, so new columns belong at the end, as the fixed day at index 43 shows.
    if (!dbQuery(conn,
                 QStringLiteral(
                     "SELECT m.I_CodRegistrazione, m.I_NumRegistrazione, m.A_RegGiorno, m.A_RegMese, m.N_RegAnno, "
                     "m.A_CodCausaleCont, m.N_RegNumProtocollo, m.A_RegNumDocumento, m.A_RegDocGiorno, "
                     "m.A_RegDocMese, m.A_RegDocAnno, m.A_CodPagamento, m.A_CodIva, m.A_RegTotRegistrazione, "
                     "m.A_RegImponibile1, m.A_RegImponibile2, m.A_RegImponibile3, m.A_RegImponibileTot, "
                     "m.A_RegAlIva1, m.A_RegAlIva2, m.A_RegAlIva3, m.A_RegDescAlIva1, m.A_RegDescAlIva2, "
                     "m.A_RegDescAlIva3, m.A_RegAlIvaInd1, m.A_RegAlIvaInd2, m.A_RegAlIvaInd3, m.A_RegIva1, "
                     "m.A_RegIva2, m.A_RegIva3, m.A_RegIvaTot, m.A_RegFuoriCampoIva, c.A_CauDescrizione, "
                     "c.A_CauMovimento, p.A_PagDescrizione, p.A_CodTipoPagamento, p.A_CodTipoScadenza, "
                     "p.A_PagScadenze, p.N_PagAnnoCommerciale, i.A_IvaDescrizione, i.A_IvaPercentuale, "
                     "i.B_IvaFuoriCampo, i.A_IvaIndetraibile, p.A_PagGiornoFisso "
                     "FROM tb_prima_nota_main m "
                     "INNER JOIN tb_causali_contabili_main c ON %1 "
                     "LEFT JOIN tb_pagamenti p ON %2 "
                     "LEFT JOIN tb_codici_iva i ON %3 "
                     "WHERE m.I_NumRegistrazione = ? AND m.N_RegAnno = ?")
                     .arg(mstrTextEquals(QStringLiteral("c.A_CodCausale"), QStringLiteral("m.A_CodCausaleCont")),
                          mstrTextEquals(QStringLiteral("p.A_CodPagamento"), QStringLiteral("m.A_CodPagamento")),
                          mstrTextEquals(QStringLiteral("i.A_CodIva"), QStringLiteral("m.A_CodIva"))),
                 {lngNumber, intYear}, head, r.error)) {
        r.status = r.error.failed() ? JournalStatus::Failed : JournalStatus::NotFound;
        return r;
    }
    DbRows lines;
    // No lines is accepted and gives an entry with an empty list; only a real failure returns
    // here.
    if (!dbQuery(conn,
                 QStringLiteral("SELECT d.I_CodDesRegistrazione, d.A_CodGruppo, d.A_CodConto, d.A_DesRegNota, "
                                "d.A_DesRegDare, d.A_DesRegAvere, d.A_DesRegSegno, d.N_DesRegPartitaNum, "
                                "d.N_DesRegPartitaAnno, d.A_DesRegPartitaMov, g.A_GruppoDescrizione, g.A_GruppoTipo "
                                "FROM tb_prima_nota_descrizione d INNER JOIN tb_gruppi g ON %1 "
                                "WHERE d.I_NumRegistrazione = ? AND d.N_RegAnno = ? ORDER BY d.I_CodDesRegistrazione")
                     .arg(mstrTextEquals(QStringLiteral("g.A_CodGruppo"), QStringLiteral("d.A_CodGruppo"))),
                 {lngNumber, intYear}, lines, r.error)
        && r.error.failed())
        return r;

    LoadedJournalEntry &out = r.loaded;
    JournalEntry &e = out.entry;
    const auto t = [&head](int c) { return head.text(c, 0); };
    e.id = head.number(0, 0);
    e.number = head.number(1, 0);
    // Kept apart from the number the user may edit: the protocol check uses it to leave out the
    // registration's own row.
    e.originalNumber = e.number;
    e.day = t(2);
    e.month = t(3);
    e.year = int(head.number(4, 0));
    e.reasonCode = t(5);
    // Taken from the reason as it is now, not from the movement stored in the header.
    e.movement = t(33).trimmed().toUpper();
    e.protocol = mblnIsNull(head.at(6, 0)) ? QString() : t(6);
    e.originalProtocol = head.number(6, 0);
    e.documentNumber = t(7);
    e.docDay = t(8);
    e.docMonth = t(9);
    e.docYear = t(10);
    e.paymentCode = t(11);
    e.vatCode = t(12);
    e.total = t(13);
    // The slot's fields are taxable, rate, description, VAT and share, while the query has the
    // shares before the VAT. Hence 27 before 24: slot 1 reads columns 15, 19, 22, 28 and 25.
    for (int k = 0; k < 3; ++k)
        e.vatSlots[k] = {t(14 + k), t(18 + k), t(21 + k), t(27 + k), t(24 + k)};
    e.taxableTotal = t(17);
    e.vatTotal = t(30);
    e.outOfScopeTotal = t(31);
    e.reasonDescription = t(32);
    // After a left join without a match the description is NULL, and that is how a code missing
    // from the table is noticed. A blank code does not count as found even if a row matches it.
    if (!e.paymentCode.trimmed().isEmpty() && !mblnIsNull(head.at(34, 0))) {
        out.blnPaymentFound = true;
        out.paymentRecord = {mstrCapitalize(t(34)), t(35), t(36), t(37), QString::number(head.number(38, 0)), t(43)};
        e.paymentDescription = out.paymentRecord.value(0);
    }
    if (!e.vatCode.trimmed().isEmpty() && !mblnIsNull(head.at(39, 0))) {
        out.blnVatFound = true;
        out.vatDescription = mstrCapitalize(t(39));
        out.vatRate = t(40);
        out.blnVatOutOfScope = head.number(41, 0) != 0;
        out.vatShare = t(42);
    }

    // Each line's description, read before anything is handed back.
    for (int i = 0; i < lines.rowCount(); ++i) {
        JournalEntryLine l;
        l.id = lines.number(0, i);
        l.group = lines.text(1, i);
        l.account = lines.text(2, i);
        l.note = lines.text(3, i);
        l.dare = lines.text(4, i);
        l.avere = lines.text(5, i);
        l.sign = lines.text(6, i).toUpper();
        // An open item is shown as number and year, such as "125/2024"; a number of 0 means none
        // and leaves the cell empty.
        if (lines.number(7, i) != 0)
            l.item = lines.text(7, i) + QLatin1Char('/') + lines.text(8, i);
        l.itemMovement = lines.text(9, i);
        l.groupDescription = lines.text(10, i);
        l.groupType = lines.text(11, i).trimmed().toUpper();
        // A line without an account is still loaded, just without a description.
        if (!l.account.trimmed().isEmpty()) {
            DbRows found;
            bool blnRead = false;
            // A party of type 'CLIFOR' is accepted on both customer and supplier lines. The empty
            // second column gives this result the same shape as the accounts query, so both are
            // read alike below.
            if (l.blnParty())
                blnRead = dbQuery(conn,
                                  QStringLiteral("SELECT A_CliRagioneSociale, '' FROM tb_clienti WHERE I_CodCliente = ? "
                                                 "AND UPPER(A_CliTipo) IN (?, 'CLIFOR')"),
                                  {mvntLong(l.account), l.groupType == u"C" ? QStringLiteral("CLI") : QStringLiteral("FOR")},
                                  found, r.error);
            else
                blnRead = dbQuery(conn,
                                  QStringLiteral("SELECT A_ContoDescrizione, A_ContoTipo FROM tb_conti WHERE %1")
                                      .arg(mstrColumnEquals(QStringLiteral("A_CodConto"), 1)),
                                  {l.account}, found, r.error);
            if (!blnRead && r.error.failed()) {
                // A party code that is no number finds no party.
                if (!l.blnParty())
                    return r;
                // The error is cleared so that it does not come back with a successful load; the
                // line keeps its code and has no description.
                r.error.clear();
            }
            if (blnRead) {
                l.description = found.text(0, 0);
                l.accountType = found.text(1, 0);
            }
        }
        e.lines << l;
    }
    r.status = JournalStatus::Found;
    return r;
}

namespace {

// The movements of strMovement's protocol sequence, upper-cased: "AC" and
// "NF" together, any other alone (twice).
QVariantList protocolSequence(const QString &strMovement)
{
    const QString mv = strMovement.trimmed().toUpper();
    // Supplier invoices and credit notes draw on one sequence, so protocol 40 used by an "AC" is
    // taken for an "NF" too. The single movement is doubled in the other case because the queries
    // have two placeholders.
    if (mv == u"AC" || mv == u"NF")
        return {QStringLiteral("AC"), QStringLiteral("NF")};
    return {mv, mv};
}

} // namespace

bool journalProtocolTaken(const DbConn &conn, int intYear, const QString &strMovement, qint64 lngProtocol,
                          std::optional<qint64> exceptNumber, bool &blnTaken, DbError &err)
{
    QVariantList params = QVariantList{intYear, lngProtocol} + protocolSequence(strMovement);
    QString sql = QStringLiteral("SELECT 1 FROM tb_prima_nota_main WHERE N_RegAnno = ? AND N_RegNumProtocollo = ? "
                                 "AND UPPER(A_RegCausaleContMovimento) IN (?, ?)");
    // A registration being modified must not collide with itself. The condition is added at the
    // end so that its value can simply be appended to the parameters.
    if (exceptNumber) {
        sql += QStringLiteral(" AND I_NumRegistrazione <> ?");
        params << *exceptNumber;
    }
    DbRows rows;
    // No row and a failed query both give false here, so blnTaken means something only when the
    // function returns true.
    blnTaken = dbQuery(conn, sql + QStringLiteral(" LIMIT 1"), params, rows, err);
    return !err.failed();
}

bool journalProtocolsTaken(const DbConn &conn, int intYear, const QString &strMovement, qint64 lngFrom, qint64 lngTo,
                           QSet<qint64> &taken, DbError &err)
{
    // Cleared first, so a failure or an unused range leaves no protocols from an earlier call.
    taken.clear();
    DbRows rows;
    // Both bounds are included. No row in the range is a success with an empty set.
    if (!dbQuery(conn,
                 QStringLiteral("SELECT DISTINCT N_RegNumProtocollo FROM tb_prima_nota_main WHERE N_RegAnno = ? "
                                "AND N_RegNumProtocollo BETWEEN ? AND ? AND UPPER(A_RegCausaleContMovimento) IN (?, ?)"),
                 QVariantList{intYear, lngFrom, lngTo} + protocolSequence(strMovement), rows, err))
        return !err.failed();
    for (int i = 0; i < rows.rowCount(); ++i)
        taken.insert(rows.number(0, i));
    return true;
}

bool journalNumberTaken(const DbConn &conn, const JournalEntry &e, bool blnNew, NumberingCheck &check, DbError &err)
{
    // Names the row being edited, so that a modification which keeps its number does not find
    // itself.
    const NumberedDocument edited{QStringLiteral("tb_prima_nota_main"), e.id};
    if (!documentNumberTaken(conn, journalNumbering(), e.year, e.number, blnNew ? nullptr : &edited, check, err))
        return false;
    // A new registration gets another number offered with message 340, or 339 when there is none
    // to offer. For a modification the check stays as documentNumberTaken filled it.
    if (check.blnApplies && blnNew) {
        // The proposal of the registration numbers (none beyond their range).
        check.strProposal = nextJournalNumber(conn, e.year).text;
        check.intMessage = check.strProposal.isEmpty() ? 339 : 340;
    }
    return true;
}

bool journalProtocolCheck(const DbConn &conn, const JournalEntry &e, bool blnNew, NumberingCheck &check,
                          DbError &err)
{
    // The same check object may already have been through the number check, so it starts afresh.
    check = NumberingCheck();
    bool blnTaken = false;
    // The stored row is left out by its original number, because the entry's number may have been
    // edited and the table still has the old one.
    if (!journalProtocolTaken(conn, e.year, e.movement, numberOf(e.protocol),
                              blnNew ? std::nullopt : std::optional<qint64>(e.originalNumber), blnTaken, err))
        return false;
    if (!blnTaken)
        return true;
    check.blnApplies = true;
    const QString mv = e.movement.trimmed().toUpper();
    // Only a new registration is offered another protocol. A modification has no proposal and
    // therefore gets 310; with a proposal, sales movements get 312 and the others 311.
    check.strProposal = blnNew ? nextProtocolNumber(conn, e.year, mv).text : QString();
    check.intMessage = check.strProposal.isEmpty() ? 310 : (mv == u"VE" || mv == u"NC") ? 312 : 311;
    return true;
}

bool purchaseRowOfAnother(const DbConn &conn, int intYear, qint64 lngProtocol, const QString &strSupplier,
                          const QString &strMovement, bool &blnOfAnother, DbError &err)
{
    DbRows rows;
    // IS NOT also compares NULL: a stored row without a supplier counts as another's, whereas with
    // <> the comparison would be unknown and the row would be passed over. A different supplier or
    // a different kind is enough.
    blnOfAnother = dbQuery(conn,
                           QStringLiteral("SELECT 1 FROM tb_documenti_acquisto WHERE I_NumProtocollo = ? AND "
                                          "N_DocAnnoReg = ? AND (I_CodFornitore IS NOT ? OR UPPER(A_DocTipo) IS NOT ?) "
                                          "LIMIT 1"),
                           {lngProtocol, intYear, mvntLong(strSupplier), purchaseKindOfMovement(strMovement.toUpper())}, rows,
                           err);
    // As with the protocol query, the answer in blnOfAnother holds only when this returns true.
    return !err.failed();
}
