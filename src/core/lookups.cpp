/*
 * Finds records by code and returns them either as raw rows or as typed records. A find function
 * asks lookupRows, accountRows, quoteRows or accountingReasonRows for rows, and a Row then picks
 * cells by column number to fill the record. The column order of each SELECT is therefore a
 * contract with the code that reads it: moving a column means changing both. The reads go through
 * onConnection, which uses the caller's connection or opens one for the call. A false or empty
 * result can mean either no record or a failure, and only err tells them apart.
 */
#include "core/lookups.h"

#include "core/typedamount.h"

#include <array>

namespace {

// Runs read on conn, or on a connection of its own when conn is empty.
template <typename Read>
bool onConnection(const DbConn &conn, DbError &err, Read &&read)
{
    // Clearing first matters because callers see the same false for "not found" and for an error;
    // a leftover error would turn a plain miss into a failure.
    err.clear();
    if (conn)
        return read(conn);
    // One connection serves the whole of read, so the several statements of a quote or an
    // accounting reason share it.
    DbConn own;
    if (!dbOpen(own, err))
        return false;
    return read(own);   // the connection goes back to the pool when own is released
}

// The columns are read by position in party(). Columns 0 to 47 are the same for both sides, the
// two filled in at %1 are 48 and 49, and the account starts at 50. A column added anywhere but at
// the end shifts every later number there and in the PartyCol constants.
QString partyColumns(bool customer)
{
    static const char *kColumns =
        "c.I_CodCliente, c.A_CliRagioneSociale, c.A_CliIndirizzo, c.A_CliComune, c.A_CliProvincia, "
        "c.A_CliCap, c.A_CliPartitaIva, c.A_CliCodiceFiscale, c.A_CliTelefono, c.A_CliFax, "
        "c.A_CliEmail, c.A_CliCellulare, c.A_CliNote, c.A_CodPagamento, p.A_PagDescrizione, "
        "c.I_CodBanca, b.A_BanDescrizione, b.A_BanAgenzia, c.A_CodListino, l.A_LisDescrizione, "
        "c.A_CodIva, i.A_IvaDescrizione, c.A_CliFido, c.A_CodAgente, a.A_AgeNome, "
        "c.A_CliProvvigione, c.A_CliIndirizzoDest, c.A_CliComuneDest, c.A_CliProvinciaDest, "
        "c.A_CliCapDest, c.A_CodVettore, v.A_VetRagioneSociale, c.A_CodPorto, "
        "po.A_PortoDescrizione, i.A_IvaPercentuale, i.B_IvaFuoriCampo, b.A_BanABI, b.A_BanCAB, "
        "b.A_BanContoCorrente, c.A_CliIndirizzoInvioFatt, c.A_CliComuneInvioFatt, "
        "c.A_CliProvinciaInvioFatt, c.A_CliCapInvioFatt, b.A_BanCIN, p.A_CodTipoPagamento, "
        "p.A_CodTipoScadenza, p.A_PagScadenze, p.N_PagAnnoCommerciale, %1, "
        "co.A_CodConto, co.A_CodGruppo, co.A_ContoDescrizione, co.A_ContoTipo, "
        "g.A_GruppoDescrizione, b.A_BanSiglaPaese, b.A_BanCodiceControllo";
    // The two sides hold this pair in opposite order: the fixed day is column 48 for a customer
    // and 49 for a supplier, the non-deductible VAT column the reverse. PartyCol must agree with
    // this.
    return QString::fromLatin1(kColumns)
        .arg(customer ? QStringLiteral("p.A_PagGiornoFisso, i.A_IvaIndetraibile")
                      : QStringLiteral("i.A_IvaIndetraibile, p.A_PagGiornoFisso"));
}

// A join on a code: the program's text comparison, through the index on
// the joined table's column.
QString joinOn(const QString &strJoined, const QString &strFrom) { return mstrTextEquals(strJoined, strFrom); }
QString joinOn(const char *joined, const char *from)
{
    return mstrTextEquals(QLatin1String(joined), QLatin1String(from));
}

// The IN list of the party kinds of a side.
QString partyKinds(bool customer)
{
    // 'CLIFOR' is in both lists, so a party of that kind is found as a customer and as a supplier.
    // The result is pasted into the SQL text and holds constants only.
    return customer ? QStringLiteral("'CLI', 'CLIFOR'") : QStringLiteral("'FOR', 'CLIFOR'");
}

// The group is joined after the shared FROM text because it hangs on the account alias co, which
// that text introduces. Being a left join, it leaves a party without an account in the result,
// with empty group cells.
QString partySql(bool customer)
{
    return QStringLiteral("SELECT %1 %2"
                          "LEFT JOIN tb_gruppi g ON %3 "
                          "WHERE c.I_CodCliente = ? AND UPPER(c.A_CliTipo) IN (%4)")
        .arg(partyColumns(customer), mstrPartyFromSql(customer), joinOn("g.A_CodGruppo", "co.A_CodGruppo"),
             partyKinds(customer));
}

// The names are pasted into the statement, so they must be constants such as those lookupSql
// passes; the searched code is left out of the text and bound as parameter 1.
QString simpleSql(const char *columns, const char *table, const char *key)
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(QLatin1String(columns), QLatin1String(table), mstrColumnEquals(QLatin1String(key), 1));
}

// Gives the statement of one kind; lookupRows calls it while filling its table. Each column list
// must match the find function of the same kind: for VatCode, findVatCode reads column 3 as a
// yes/no value and the others as text.
QString lookupSql(CodeLookup kind)
{
    switch (kind) {
    case CodeLookup::Agent:
        return simpleSql("A_CodAgente, A_AgeNome", "tb_agenti", "A_CodAgente");
    case CodeLookup::PriceList:
        return simpleSql("A_CodListino, A_LisDescrizione", "tb_listini", "A_CodListino");
    case CodeLookup::PaymentTerm:
        return simpleSql("A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
                         "A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso",
                         "tb_pagamenti", "A_CodPagamento");
    case CodeLookup::Bank:
        return simpleSql("I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, A_BanCAB, "
                         "A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, A_BanCodiceControllo",
                         "tb_banche", "I_CodBanca");
    case CodeLookup::Carrier:
        return simpleSql("A_CodVettore, A_VetRagioneSociale", "tb_vettori", "A_CodVettore");
    case CodeLookup::Destination:
        return simpleSql("A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                         "A_DestComune, A_DestProvincia",
                         "tb_destinazioni", "A_CodDestinazione");
    case CodeLookup::FreightTerm:
        return simpleSql("A_CodPorto, A_PortoDescrizione", "tb_porti", "A_CodPorto");
    case CodeLookup::VatCode:
        return simpleSql("A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, A_IvaIndetraibile",
                         "tb_codici_iva", "A_CodIva");
    case CodeLookup::TransportReason:
        return simpleSql("A_CodCausale, A_CauDescrizione", "tb_causali", "A_CodCausale");
    case CodeLookup::Customer:
        return partySql(true);
    case CodeLookup::Supplier:
        return partySql(false);
    case CodeLookup::Shipping:
        return simpleSql("A_CodSpedizione, A_SpeDescrizione", "tb_spedizioni", "A_CodSpedizione");
    case CodeLookup::GoodsAppearance:
        return simpleSql("A_CodAspettoBene, A_AbDescrizione", "tb_aspetto_beni", "A_CodAspettoBene");
    case CodeLookup::Article:
        return simpleSql("A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura", "tb_articoli", "A_CodArticolo");
    case CodeLookup::Unit:
        return simpleSql("A_CodUnitaMisura, A_UmDescrizione", "tb_unita_misura", "A_CodUnitaMisura");
    case CodeLookup::Group:
        // The inner join means that a group whose A_CodMastro matches no row of tb_mastri is not
        // found at all.
        return QStringLiteral("SELECT g.A_CodGruppo, g.A_CodMastro, g.A_GruppoDescrizione, "
                              "g.A_GruppoTipo, m.A_MastroDescrizione FROM tb_gruppi g "
                              "INNER JOIN tb_mastri m ON %1 WHERE %2")
            .arg(joinOn("m.A_CodMastro", "g.A_CodMastro"), mstrTextEquals(QStringLiteral("g.A_CodGruppo"), 1));
    case CodeLookup::PaymentType:
        return simpleSql("A_CodTipoPagamento, A_TipoPagDescrizione", "tb_tipo_pagamento", "A_CodTipoPagamento");
    case CodeLookup::DueDateType:
        return simpleSql("A_CodTipoScadenza, A_TipoScadDescrizione", "tb_tipo_scadenza", "A_CodTipoScadenza");
    }
    return QString();
}

// The longest number code: every code of up to 18 digits fits a 64-bit key.
constexpr int kMaxNumberCodeDigits = 18;

// Decides two things in lookupRows: whether the code must pass mblnIsNumberCode, and whether it is
// bound as a number or as text. A new kind with a numeric key has to be added here.
bool byNumber(CodeLookup kind)
{
    return kind == CodeLookup::Bank || kind == CodeLookup::Customer || kind == CodeLookup::Supplier;
}

// The account code of a reason line as a party number (0 when it is none).
qlonglong partyNumber(const QString &code)
{
    bool isNumber = false;
    const qlonglong n = code.toLongLong(&isNumber);
    // A code such as "ABC" is thus searched as party 0 by the ordinary query, with no separate
    // error path.
    return isNumber ? n : 0;
}

// --- reading the rows into records

// The cells of one row of a rows array, by column.
class Row
{
public:
    // Keeps a reference to the rows, not a copy, so the DbRows must outlive the Row. The default
    // row 0 suits lookups that expect one record.
    explicit Row(const DbRows &rows, int row = 0) : m_rows(rows), m_row(row) {}
    QString text(int col) const { return m_rows.text(col, m_row); }
    qint64 number(int col) const { return m_rows.number(col, m_row); }
    // Any value other than 0 counts as yes, so -1 and 1 read alike.
    bool yes(int col) const { return number(col) != 0; }
    // The arguments are column numbers, given in the order street, postcode, town, province
    // whatever the order in the SELECT. The party query lists the postcode last, hence calls such
    // as address(2, 5, 3, 4).
    PostalAddress address(int street, int postCode, int town, int province) const
    {
        return {text(street), text(postCode), text(town), text(province)};
    }
    // The payment kind, due-date kind, days and commercial year from
    // paymentType on, the fixed day at fixedDay.
    DueDateRule dueDates(int paymentType, int fixedDay) const
    {
        return {text(paymentType), text(paymentType + 1), text(paymentType + 2), int(number(paymentType + 3)),
                text(fixedDay)};
    }

private:
    const DbRows &m_rows;
    int m_row;
};

// A record of a code and a description (or a name).
template <typename Record>
Record codeAndText(const Row &r)
{
    // Record must be a type that can be built from two texts, the code first; only columns 0 and 1
    // are read.
    return Record{r.text(0), r.text(1)};
}

template <typename Record, typename Map>
std::optional<Record> found(const DbConn &conn, CodeLookup kind, const QString &code, DbError &err, Map &&map)
{
    // The rows live only during this call, so map has to return a record with its own values and
    // must not keep the Row it receives.
    DbRows rows;
    // No row and a failed read both give an empty optional; the caller looks at err to know which.
    if (!lookupRows(conn, kind, code, rows, err))
        return std::nullopt;
    // Only the first row is used, even if the statement returned more.
    return map(Row(rows));
}

template <typename Record>
std::optional<Record> foundCodeAndText(const DbConn &conn, CodeLookup kind, const QString &code, DbError &err)
{
    return found<Record>(conn, kind, code, err, &codeAndText<Record>);
}

// Unpacks a row of partySql; the numbers follow partyColumns. The customer flag must be the one
// the statement was built with, otherwise the fixed day and the non-deductible VAT value change
// places.
FoundParty party(const Row &r, bool customer)
{
    FoundParty p;
    p.id = r.number(0);
    p.name = r.text(1);
    p.address = r.address(2, 5, 3, 4);
    p.vatNumber = r.text(6);
    p.taxCode = r.text(7);
    p.phone = r.text(8);
    p.fax = r.text(9);
    p.email = r.text(10);
    p.mobile = r.text(11);
    p.notes = r.text(12);
    p.paymentCode = r.text(13);
    p.paymentDescription = r.text(14);
    p.bankId = r.number(15);
    p.bankName = r.text(16);
    p.bankBranch = r.text(17);
    p.priceListCode = r.text(18);
    p.priceListDescription = r.text(19);
    p.vatCode = r.text(20);
    p.vatDescription = r.text(21);
    p.creditLimit = r.text(22);
    p.agentCode = r.text(23);
    p.agentName = r.text(24);
    p.commission = r.text(25);
    // Columns 26 to 29 are street, town, province and postcode, so the postcode's number comes
    // second here; the invoice address at 39 to 42 follows the same pattern.
    p.deliveryAddress = r.address(26, 29, 27, 28);
    p.carrierCode = r.text(30);
    p.carrierName = r.text(31);
    p.freightCode = r.text(32);
    p.freightDescription = r.text(33);
    p.vatRate = r.text(34);
    p.vatOutOfScope = r.yes(35);
    p.bankAbi = r.text(36);
    p.bankCab = r.text(37);
    p.bankAccountNumber = r.text(38);
    p.invoiceAddress = r.address(39, 42, 40, 41);
    p.bankCin = r.text(43);
    // Payment kind, due-date kind, days and commercial year come from 44 to 47; the fixed day is
    // at 48 or 49 according to the side.
    p.dueDates = r.dueDates(44, customer ? PartyCol::CustomerGiornoFisso : PartyCol::SupplierGiornoFisso);
    p.vatNonDeductible =
        r.text(customer ? PartyCol::CustomerIvaIndetraibile : PartyCol::SupplierIvaIndetraibile);
    p.accountCode = r.text(50);
    p.accountGroup = r.text(51);
    p.accountDescription = r.text(52);
    p.accountType = r.text(53);
    p.groupDescription = r.text(54);
    p.bankCountryCode = r.text(55);
    p.bankCheckDigits = r.text(56);
    return p;
}

} // namespace

// Builds the FROM part with the aliases that partyColumns relies on (c, p, b, l, i, v, po, a, co).
// Everything is left joined, so a party with an empty or unknown payment, bank or agent code still
// comes back.
QString mstrPartyFromSql(bool blnCustomer)
{
    const auto join = [](const char *table, const char *alias, const char *column) {
        const QString a = QLatin1String(alias) + u'.';
        // Each piece ends with a blank so that the next one can be appended directly. For
        // "tb_porti", "po" and "A_CodPorto" it joins tb_porti as po by comparing po.A_CodPorto
        // with c.A_CodPorto.
        return QStringLiteral("LEFT JOIN %1 %2 ON %3 ")
            .arg(QLatin1String(table), QLatin1String(alias),
                 joinOn(a + QLatin1String(column), QStringLiteral("c.") + QLatin1String(column)));
    };
    // The bank is matched with a plain equals sign, unlike the code columns that go through the
    // text comparison. The account comes from A_CodConto for a customer and from A_CodContoFor for
    // a supplier, so one party can have a different account on each side.
    return QStringLiteral("FROM tb_clienti c ") + join("tb_pagamenti", "p", "A_CodPagamento")
           + QStringLiteral("LEFT JOIN tb_banche b ON b.I_CodBanca = c.I_CodBanca ")
           + join("tb_listini", "l", "A_CodListino") + join("tb_codici_iva", "i", "A_CodIva")
           + join("tb_vettori", "v", "A_CodVettore") + join("tb_porti", "po", "A_CodPorto")
           + join("tb_agenti", "a", "A_CodAgente")
           + QStringLiteral("LEFT JOIN tb_conti co ON %1 ")
                 .arg(joinOn("co.A_CodConto", blnCustomer ? "c.A_CodConto" : "c.A_CodContoFor"));
}

bool mblnIsNumberCode(const QString &code)
{
    // The length counts leading zeros too, so a 19-character code is refused even when its value
    // is small. The largest accepted value, 999999999999999999, is below the 64-bit limit of
    // 9223372036854775807.
    return code.size() <= kMaxNumberCodeDigits && mblnIsDigitsOnly(code);
}

bool lookupRows(const DbConn &conn, CodeLookup kind, const QString &code, DbRows &rows, DbError &err)
{
    // A code that cannot be a number names no record of a table keyed by
    // number: it is not found, and no statement runs.
    if (byNumber(kind) && !mblnIsNumberCode(code)) {
        // This path returns before onConnection, which otherwise clears the error, so it is
        // cleared here to make the result read as "not found".
        err.clear();
        return false;
    }
    // Text codes are bound as they were given, without trimming or changing case here; the
    // comparison in the statement decides what matches.
    const QVariant key = byNumber(kind) ? mvntLong(code) : QVariant(code);
    // The statement of each kind is written once: a lookup runs at every
    // code typed.
    static const std::array<QString, size_t(CodeLookup::DueDateType) + 1> kSql = [] {
        // The table is indexed by the enumerator's value, so CodeLookup must count up from 0
        // without gaps and DueDateType must stay its last entry. A kind added after it would fall
        // outside the array.
        std::array<QString, size_t(CodeLookup::DueDateType) + 1> sql;
        for (size_t k = 0; k < sql.size(); ++k)
            sql[k] = lookupSql(CodeLookup(k));
        return sql;
    }();
    return onConnection(conn, err, [&](const DbConn &c) { return dbQuery(c, kSql[size_t(kind)], {key}, rows, err); });
}

// Reads an account with its group and the tb_mastri row above it. Both joins are inner, so an
// account whose group or A_CodMastro has no match is not found.
bool accountRows(const DbConn &conn, const QString &code, const QString &group, DbRows &rows, DbError &err)
{
    QString sql = QStringLiteral(
        "SELECT c.A_CodConto, c.A_ContoDescrizione, c.A_ContoTipo, c.A_CodGruppo, "
        "g.A_GruppoDescrizione, g.A_GruppoTipo, g.A_CodMastro, m.A_MastroDescrizione "
        "FROM tb_conti c INNER JOIN tb_gruppi g ON %1 INNER JOIN tb_mastri m ON %2 WHERE %3")
                      .arg(joinOn("g.A_CodGruppo", "c.A_CodGruppo"), joinOn("m.A_CodMastro", "g.A_CodMastro"),
                           mstrTextEquals(QStringLiteral("c.A_CodConto"), 1));
    QVariantList params{code};
    // A blank group means the account is searched in all groups. Otherwise the condition refers to
    // parameter 2, which is why the group must be appended after the code.
    if (!group.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + mstrTextEquals(QStringLiteral("c.A_CodGruppo"), 2);
        params.append(group);
    }
    return onConnection(conn, err, [&](const DbConn &c) { return dbQuery(c, sql, params, rows, err); });
}

// Reads a quote's header and its lines with the same two-part key, number and year. Both
// statements use only the quote tables, so the customer and payment texts are those stored with
// the quote, not the current ones of the customer's record.
bool quoteRows(const DbConn &conn, const QString &number, const QString &year, DbRows &header,
               DbRows &lines, DbError &err)
{
    // Both parts must be number codes; if either is not, no connection is opened and the quote
    // counts as not found.
    if (!mblnIsNumberCode(number) || !mblnIsNumberCode(year)) {
        err.clear();
        return false;
    }
    const QVariantList key{mvntLong(number), mvntLong(year)};
    return onConnection(conn, err, [&](const DbConn &c) {
        const bool found = dbQuery(
            c,
            QStringLiteral(
                "SELECT I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, A_PreCliente, "
                "A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PreTelefono, A_PrePIva, "
                "A_CodPagamento, A_PrePagamento, A_PreConsegna, A_PreAttenzione, A_PreIva, A_PreDescIva, "
                "A_PreTotale, A_CodListino, A_PreIndirizzoInvio, A_PreCapInvio, A_PreComuneInvio, "
                "A_PreProvinciaInvio, B_PreFirma, A_PreNotaChiusura, A_PreOggetto, A_PreIndirizzoDest, "
                "A_PreCapDest, A_PreComuneDest, A_PreProvinciaDest, A_CodTipoPagamento, "
                "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso, "
                "A_PreCliCodFisc FROM tb_preventivi_main WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
            key, header, err);
        // Without this stop the second query would run after a failure and reuse err, which could
        // hide the first error.
        if (err.failed())
            return false;
        // The result is ignored because a quote without lines is still found; only err matters.
        // Ordering by I_CodDescPreventivo gives the lines a fixed order.
        dbQuery(c,
                QStringLiteral("SELECT I_CodDescPreventivo, A_CodArticolo, A_DescPreArticolo, "
                               "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, "
                               "A_DescPreImpTot, A_DescPreTipoArticolo, A_DescPreSconto "
                               "FROM tb_preventivi_descrizione WHERE I_NumPreventivo = ? AND "
                               "N_PreAnno = ? ORDER BY I_CodDescPreventivo"),
                key, lines, err);
        return found && !err.failed();
    });
}

// Fills three arrays: the reason, its lines, and for each line the description and type of its
// account. accounts has one row per row of lines, so the same index serves both.
bool accountingReasonRows(const DbConn &conn, const QString &code, DbRows &header, DbRows &lines,
                          DbRows &accounts, DbError &err)
{
    return onConnection(conn, err, [&](const DbConn &c) {
        const bool found = dbQuery(c,
                                   QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento "
                                                  "FROM tb_causali_contabili_main WHERE ")
                                       + mstrTextEquals(QStringLiteral("A_CodCausale"), 1),
                                   {code}, header, err);
        if (err.failed())
            return false;
        // The lines are read into a local array first, so the caller's lines are replaced only
        // once rows have arrived.
        DbRows read;
        // The inner join drops a line whose group does not exist. The group type it adds, column
        // 6, later decides how the account code is understood.
        const bool hasLines = dbQuery(
            c,
            QStringLiteral("SELECT d.I_CodScrittura, d.A_CodCausale, d.A_CodGruppo, d.A_CodConto, "
                           "d.A_ScritturaSegno, g.A_GruppoDescrizione, g.A_GruppoTipo "
                           "FROM tb_causali_contabili_descrizione d "
                           "INNER JOIN tb_gruppi g ON %1 WHERE %2 ORDER BY d.I_CodScrittura")
                .arg(joinOn("g.A_CodGruppo", "d.A_CodGruppo"), mstrTextEquals(QStringLiteral("d.A_CodCausale"), 1)),
            {code}, read, err);
        if (err.failed())
            return false;
        if (!hasLines) {
            // With no lines, accounts is emptied but lines keeps what the caller passed in;
            // findAccountingReason passes a fresh array, so its loop runs zero times.
            accounts.clear();
            return found;
        }
        lines = read;
        // Columns come first, then rows: column 0 holds the description and column 1 the account
        // type.
        accounts.resize(2, lines.rowCount());
        for (int row = 0; row < lines.rowCount(); ++row) {
            // Both cells start empty and stay so for a line without an account or with one that is
            // not found.
            accounts.at(0, row) = QString();
            accounts.at(1, row) = QString();
            const QString account = lines.text(3, row);
            if (account.trimmed().isEmpty())
                continue;
            const QString type = lines.text(6, row).toUpper();
            // In a group of type C or F the account code is a customer or supplier number, so the
            // description is looked up in tb_clienti instead of tb_conti.
            const bool isParty = type == u"C" || type == u"F";
            DbRows described;
            // The party statement selects '' as a second column so that both statements give two
            // columns and can be copied in the same way. One query runs for each line that has an
            // account.
            const bool ok =
                isParty ? dbQuery(c,
                                  QStringLiteral("SELECT A_CliRagioneSociale, '' FROM tb_clienti "
                                                 "WHERE I_CodCliente = ? AND UPPER(A_CliTipo) IN (%1)")
                                      .arg(partyKinds(type == u"C")),
                                  {partyNumber(account)}, described, err)
                        : dbQuery(c,
                                  QStringLiteral("SELECT A_ContoDescrizione, A_ContoTipo FROM tb_conti WHERE ")
                                      + mstrTextEquals(QStringLiteral("A_CodConto"), 1),
                                  {account}, described, err);
            // A failure on one line ends the whole read with false, so the caller must not use the
            // partly filled arrays.
            if (err.failed())
                return false;
            if (ok) {
                accounts.at(0, row) = described.text(0, 0);
                accounts.at(1, row) = described.text(1, 0);
            } else if (isParty) {
                // A party that is not found has its code blanked in the line. An ordinary account
                // that is not found keeps its code and only lacks a description.
                lines.at(3, row) = QString();
            }
        }
        return found;
    });
}

// --- the typed records

std::optional<FoundAgent> findAgent(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundAgent>(conn, CodeLookup::Agent, code, err);
}

std::optional<FoundPriceList> findPriceList(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundPriceList>(conn, CodeLookup::PriceList, code, err);
}

std::optional<FoundPaymentTerm> findPaymentTerm(const DbConn &conn, const QString &code, DbError &err)
{
    // Columns 2 to 5 are payment kind, due-date kind, days and commercial year, and the fixed day
    // follows at 6.
    return found<FoundPaymentTerm>(conn, CodeLookup::PaymentTerm, code, err, [](const Row &r) {
        return FoundPaymentTerm{r.text(0), r.text(1), r.dueDates(2, 6)};
    });
}

std::optional<FoundBank> findBank(const DbConn &conn, const QString &number, DbError &err)
{
    return found<FoundBank>(conn, CodeLookup::Bank, number, err, [](const Row &r) {
        return FoundBank{r.number(0), r.text(1), r.text(2), r.text(3), r.text(4),
                         r.text(5),   r.text(6), r.text(7), r.text(8)};
    });
}

std::optional<FoundCarrier> findCarrier(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundCarrier>(conn, CodeLookup::Carrier, code, err);
}

std::optional<FoundDestination> findDestination(const DbConn &conn, const QString &code, DbError &err)
{
    // This statement already lists street, postcode, town and province in that order, so the
    // column numbers simply run from 2 to 5.
    return found<FoundDestination>(conn, CodeLookup::Destination, code, err, [](const Row &r) {
        return FoundDestination{r.text(0), r.text(1), r.address(2, 3, 4, 5)};
    });
}

std::optional<FoundFreightTerm> findFreightTerm(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundFreightTerm>(conn, CodeLookup::FreightTerm, code, err);
}

std::optional<FoundVatCode> findVatCode(const DbConn &conn, const QString &code, DbError &err)
{
    return found<FoundVatCode>(conn, CodeLookup::VatCode, code, err, [](const Row &r) {
        return FoundVatCode{r.text(0), r.text(1), r.text(2), r.yes(3), r.text(4)};
    });
}

std::optional<FoundTransportReason> findTransportReason(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundTransportReason>(conn, CodeLookup::TransportReason, code, err);
}

std::optional<FoundParty> findCustomer(const DbConn &conn, const QString &number, DbError &err)
{
    // The kind and the flag must name the same side: Customer goes with true here, Supplier with
    // false in findSupplier.
    return found<FoundParty>(conn, CodeLookup::Customer, number, err,
                             [](const Row &r) { return party(r, true); });
}

std::optional<FoundParty> findSupplier(const DbConn &conn, const QString &number, DbError &err)
{
    return found<FoundParty>(conn, CodeLookup::Supplier, number, err,
                             [](const Row &r) { return party(r, false); });
}

std::optional<FoundShipping> findShipping(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundShipping>(conn, CodeLookup::Shipping, code, err);
}

std::optional<FoundGoodsAppearance> findGoodsAppearance(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundGoodsAppearance>(conn, CodeLookup::GoodsAppearance, code, err);
}

std::optional<FoundArticle> findArticle(const DbConn &conn, const QString &code, DbError &err)
{
    return found<FoundArticle>(conn, CodeLookup::Article, code, err,
                               [](const Row &r) { return FoundArticle{r.text(0), r.text(1), r.text(2)}; });
}

std::optional<FoundUnit> findUnit(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundUnit>(conn, CodeLookup::Unit, code, err);
}

std::optional<FoundGroup> findGroup(const DbConn &conn, const QString &code, DbError &err)
{
    // The values are passed in SELECT order: group code, A_CodMastro, group description, group
    // type and the description from tb_mastri.
    return found<FoundGroup>(conn, CodeLookup::Group, code, err, [](const Row &r) {
        return FoundGroup{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4)};
    });
}

// Goes through accountRows instead of found() because of the optional second key. If a search
// without a group matches several accounts, the first row is the one returned.
std::optional<FoundAccount> findAccount(const DbConn &conn, const QString &code, const QString &group,
                                        DbError &err)
{
    DbRows rows;
    if (!accountRows(conn, code, group, rows, err))
        return std::nullopt;
    const Row r(rows);
    return FoundAccount{r.text(0), r.text(1), r.text(2), r.text(3), r.text(4), r.text(5), r.text(6), r.text(7)};
}

std::optional<FoundPaymentType> findPaymentType(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundPaymentType>(conn, CodeLookup::PaymentType, code, err);
}

std::optional<FoundDueDateType> findDueDateType(const DbConn &conn, const QString &code, DbError &err)
{
    return foundCodeAndText<FoundDueDateType>(conn, CodeLookup::DueDateType, code, err);
}

std::optional<FoundQuote> findQuote(const DbConn &conn, const QString &number, const QString &year,
                                    DbError &err)
{
    // Both arrays must live until the record is filled, since the Row objects below only refer to
    // them.
    DbRows header, lines;
    if (!quoteRows(conn, number, year, header, lines, err))
        return std::nullopt;
    const Row r(header);
    FoundQuote q;
    q.number = r.number(0);
    q.day = r.text(1);
    q.month = r.text(2);
    q.year = int(r.number(3));
    q.customerId = r.number(4);
    q.customerName = r.text(5);
    q.address = r.address(6, 7, 8, 9);
    q.phone = r.text(10);
    q.vatNumber = r.text(11);
    q.paymentCode = r.text(12);
    q.paymentDescription = r.text(13);
    q.delivery = r.text(14);
    q.attention = r.text(15);
    q.vatCode = r.text(16);
    q.vatDescription = r.text(17);
    q.total = r.text(18);
    q.priceListCode = r.text(19);
    q.sendAddress = r.address(20, 21, 22, 23);
    q.signature = r.yes(24);
    q.closingNote = r.text(25);
    q.subject = r.text(26);
    q.deliveryAddress = r.address(27, 28, 29, 30);
    // Columns 31 to 34 hold the payment kind, due-date kind, days and commercial year saved with
    // the quote, and 35 the fixed day.
    q.dueDates = r.dueDates(31, 35);
    q.customerTaxCode = r.text(36);
    // A quote without lines comes back with an empty list, not as missing.
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row l(lines, i);
        q.lines.append(QuoteLine{l.number(0), l.text(1), l.text(2), l.text(3), l.text(4), l.text(5), l.text(6),
                        l.text(7), l.text(8)});
    }
    return q;
}

// Joins the three arrays of accountingReasonRows into one record, pairing row i of the lines with
// row i of the accounts.
std::optional<FoundAccountingReason> findAccountingReason(const DbConn &conn, const QString &code,
                                                          DbError &err)
{
    DbRows header, lines, accounts;
    if (!accountingReasonRows(conn, code, header, lines, accounts, err))
        return std::nullopt;
    const Row h(header);
    FoundAccountingReason reason{h.text(0), h.text(1), h.text(2), {}};
    for (int i = 0; i < lines.rowCount(); ++i) {
        const Row l(lines, i);
        const Row a(accounts, i);
        // Column 1 is skipped because it repeats the reason's own code. The account code in column
        // 3 may be empty, either because none was stored or because its party was not found.
        reason.lines.append(AccountingReasonLine{l.number(0), l.text(2), l.text(3), l.text(4), l.text(5), l.text(6), a.text(0),
                             a.text(1)});
    }
    return reason;
}
