/*
 * Moves parties between PartyRecord and tb_clienti for the side given at construction, whose type
 * condition limits what a load, an update and the lists can reach. Load, save and remove do their
 * work on the caller's connection, and each has an overload that wraps it in onOwnConnection, with
 * a transaction for the two that write. The methods turn database errors and the rows found into
 * one PartyOutcome. The SELECT of load and the reads after it depend on one shared column order,
 * while save pairs each column name with its value.
 */
#include "masters/data/partystore.h"

#include "core/lookups.h"
#include "core/variant.h"

#include <utility>

namespace {

// The columns of a side's parties (strCondition), by name then identity.
QString partiesByName(const QString &strColumns, const QString &strCondition)
{
    // The identity breaks ties, so parties with the same name list in a fixed order. Both
    // arguments go into the statement as they are, so they must be program text and never user
    // input.
    return QStringLiteral("SELECT ") + strColumns + QStringLiteral(" FROM tb_clienti WHERE ") + strCondition
           + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente"));
}

PartyResult failed(const DbError &err)
{
    PartyResult r;
    r.outcome = PartyOutcome::Failed;
    r.error = err;
    return r;
}

PartyResult outcome(PartyOutcome o, qint64 lngId = 0)
{
    PartyResult r;
    r.outcome = o;
    r.lngId = lngId;
    return r;
}

// Runs fn on a connection of its own, inside a transaction when
// blnTransaction; the transaction commits only when fn answered Done.
template <typename Fn>
PartyResult onOwnConnection(bool blnTransaction, Fn &&fn)
{
    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err))
        return failed(err);
    PartyResult r;
    if (blnTransaction) {
        // The scope lives only in this block, so it is destroyed while the connection is still
        // open, before mCloseDb.
        TransactionScope scope(conn);
        if (!scope.active()) {
            r = failed(scope.error());
        } else {
            r = fn(conn);
            // Duplicate, NotFound, InUse and Failed skip the commit. A failed commit replaces the
            // Done result, so the caller never takes the identity of a row that was not stored for
            // a saved one.
            if (r.ok() && !scope.commit())
                r = failed(scope.error());
        }
    } else {
        r = fn(conn);
    }
    mCloseDb(conn);
    return r;
}

// The codes that a load reads with their master's description, in the
// order of the load statement.
PartyCode codeOf(const DbRows &row, int &c)
{
    // Takes two columns, the code and then its description, and moves the caller's counter past
    // both. The SELECT must therefore keep each such pair side by side.
    PartyCode code;
    code.strCode = mstrText(row.at(c++, 0));
    const QVariant &desc = row.at(c++, 0);
    // Judged by the description and not by the code: a null description leaves blnFound False even
    // when the party carries a code.
    code.blnFound = !mblnIsNull(desc) && !mblnIsEmpty(desc);
    code.strDescription = mstrText(desc);
    return code;
}

PartyAddress addressOf(const DbRows &row, int &c)
{
    PartyAddress a;
    // The four parts come in the order street, town, province, cap, as the SELECT lists them for
    // each address group.
    for (QString *part : {&a.strIndirizzo, &a.strComune, &a.strProvincia, &a.strCap})
        *part = mstrText(row.at(c++, 0));
    return a;
}

} // namespace

// The alias is needed where tb_clienti is joined to other tables: for suppliers, "c." gives
// UPPER(c.A_CliTipo) IN ('FOR', 'CLIFOR'). Statements on tb_clienti alone pass none.
QString PartyStore::typeCondition(const QString &strAlias) const
{
    // Constants of the program, never user text.
    return QStringLiteral("UPPER(%1A_CliTipo) IN ('%2', 'CLIFOR')").arg(strAlias, m_side.strOwnType);
}

// ---------------------------------------------------------------------------
// Load

PartyResult PartyStore::load(const DbConn &conn, qint64 lngId, PartyRecord &record) const
{
    // The column order here is the contract for the reads below, which go by position from 0 to
    // 40. A column added, moved or removed needs the same change there, or every later field takes
    // its neighbour's value. Only the account column and the joins vary with the side, not the
    // number of columns.
    const QString sql =
        QStringLiteral(
            "SELECT c.I_CodCliente, c.A_CliRagioneSociale, c.A_CliIndirizzo, c.A_CliComune, c.A_CliProvincia, "
            "c.A_CliCap, c.A_CliPartitaIva, c.A_CliCodiceFiscale, c.A_CliTelefono, c.A_CliFax, c.A_CliEmail, "
            "c.A_CliCellulare, c.A_CliNote, c.A_CodPagamento, p.A_PagDescrizione, c.I_CodBanca, "
            "b.A_BanDescrizione, b.A_BanAgenzia, c.A_CodListino, l.A_LisDescrizione, c.A_CodIva, "
            "i.A_IvaDescrizione, c.A_CliFido, c.A_CodAgente, a.A_AgeNome, c.A_CliProvvigione, "
            "c.A_CliIndirizzoDest, c.A_CliComuneDest, c.A_CliProvinciaDest, c.A_CliCapDest, "
            "c.A_CodVettore, v.A_VetRagioneSociale, c.A_CodPorto, po.A_PortoDescrizione, "
            "c.A_CliIndirizzoInvioFatt, c.A_CliComuneInvioFatt, c.A_CliProvinciaInvioFatt, "
            "c.A_CliCapInvioFatt, c.A_CliTipo, c.%1, co.A_ContoDescrizione %2"
            "WHERE c.I_CodCliente = ? AND %3")
            .arg(m_side.strAccountColumn, mstrPartyFromSql(m_side.blnCustomer), typeCondition(QStringLiteral("c.")));
    DbRows row;
    DbError err;
    // dbQuery answers false both for no row and for a failure, so err has to tell them apart.
    if (!dbQuery(conn, sql, {lngId}, row, err))
        return err.failed() ? failed(err) : outcome(PartyOutcome::NotFound);

    // Filled apart and moved into record at the end, so the caller's record stays unchanged on
    // NotFound or Failed.
    PartyRecord r;
    int c = 0;
    // Shares the counter c with codeOf and addressOf, so the three can be mixed freely as long as
    // the calls follow the SELECT.
    auto next = [&row, &c]() { return mstrText(row.at(c++, 0)); };
    r.lngId = row.number(c++, 0);
    r.strRagioneSociale = next();
    r.main.strIndirizzo = next();
    r.main.strComune = next();
    r.main.strProvincia = next();
    r.main.strCap = next();
    for (QString *s : {&r.strPartitaIva, &r.strCodiceFiscale, &r.strTelefono, &r.strFax, &r.strEmail,
                       &r.strCellulare, &r.strNote})
        *s = next();
    // Reads columns 13 and 14, which leaves the bank's number at 15, its name at 16 and its agency
    // at 17.
    r.pagamento = codeOf(row, c);
    r.banca.lngCode = row.number(c++, 0);
    {
        const QVariant &name = row.at(c++, 0);
        const QVariant &agency = row.at(c++, 0);
        r.banca.blnFound = !mblnIsNull(name) && !mblnIsEmpty(name);
        r.banca.strName = mstrText(name);
        r.banca.blnHasAgency = !mblnIsNull(agency) && !mblnIsEmpty(agency);
        r.banca.strAgency = mstrText(agency);
    }
    r.listino = codeOf(row, c);
    r.iva = codeOf(row, c);
    r.strFido = next();
    r.agente = codeOf(row, c);
    r.strProvvigione = next();
    r.destinazione = addressOf(row, c);
    r.vettore = codeOf(row, c);
    r.porto = codeOf(row, c);
    r.invioFatture = addressOf(row, c);
    r.strTipo = next();
    // The code comes from the side's own account column, so the same "CLIFOR" party can show one
    // account when loaded as a customer and another as a supplier.
    r.conto = codeOf(row, c);
    record = std::move(r);
    return outcome(PartyOutcome::Done, record.lngId);
}

PartyResult PartyStore::load(qint64 lngId, PartyRecord &record) const
{
    return onOwnConnection(false, [&](const DbConn &conn) { return load(conn, lngId, record); });
}

// ---------------------------------------------------------------------------
// Save

PartyResult PartyStore::save(const DbConn &conn, const PartyRecord &record, bool blnAcceptSharedVat) const
{
    // Identity 0 decides for the INSERT; any other value must belong to a party already stored on
    // this side.
    const bool blnInsert = record.lngId == 0;
    DbError err;
    DbRows rows;

    // A VAT number that another party carries.
    if (!blnAcceptSharedVat && !record.strPartitaIva.isEmpty()) {
        // Searches the whole table without a type condition, so a customer's number also clashes
        // with that of a separate supplier.
        QString sql = QStringLiteral("SELECT I_CodCliente FROM tb_clienti WHERE ")
                      + mstrTextEquals(QStringLiteral("A_CliPartitaIva"), 1);
        QVariantList params{record.strPartitaIva};
        if (!blnInsert) {
            // An update must leave out the party itself, or saving it with its VAT number
            // unchanged would answer Duplicate. The numbered ?2 goes with the second parameter,
            // added only here.
            sql += QStringLiteral(" AND I_CodCliente <> ?2");
            params << record.lngId;
        }
        if (dbQuery(conn, sql, params, rows, err))
            return outcome(PartyOutcome::Duplicate);
        if (err.failed())
            return failed(err);
    }

    const bool blnCustomer = m_side.blnCustomer;
    QStringList names;
    QVariantList values;
    // Names and values grow together, one pair per call, so their positions match in either
    // statement. A column left out here stays out of the UPDATE and keeps its stored value.
    const auto add = [&](const QString &strColumn, const QVariant &value) {
        names << strColumn;
        values << value;
    };
    const auto addAddress = [&](const QString &strSuffix, const PartyAddress &a) {
        add(QStringLiteral("A_CliIndirizzo") + strSuffix, a.strIndirizzo);
        add(QStringLiteral("A_CliComune") + strSuffix, a.strComune);
        add(QStringLiteral("A_CliProvincia") + strSuffix, a.strProvincia);
        add(QStringLiteral("A_CliCap") + strSuffix, a.strCap);
    };
    add(QStringLiteral("A_CliRagioneSociale"), record.strRagioneSociale);
    addAddress(QString(), record.main);
    add(QStringLiteral("A_CliPartitaIva"), record.strPartitaIva);
    add(QStringLiteral("A_CliCodiceFiscale"), record.strCodiceFiscale);
    add(QStringLiteral("A_CliTelefono"), record.strTelefono);
    add(QStringLiteral("A_CliFax"), record.strFax);
    add(QStringLiteral("A_CliEmail"), record.strEmail);
    add(QStringLiteral("A_CliCellulare"), record.strCellulare);
    add(QStringLiteral("A_CliNote"), record.strNote);
    add(QStringLiteral("A_CodPagamento"), record.pagamento.strCode);
    add(QStringLiteral("I_CodBanca"), record.banca.lngCode);
    add(QStringLiteral("A_CodListino"), record.listino.strCode);
    add(QStringLiteral("A_CodIva"), record.iva.strCode);
    add(QStringLiteral("A_CliFido"), record.strFido);
    // The customer side: written for a customer and into a new row, left
    // alone by a supplier's update.
    if (blnCustomer || blnInsert) {
        add(QStringLiteral("A_CodAgente"), record.agente.strCode);
        add(QStringLiteral("A_CliProvvigione"), record.strProvvigione);
    }
    addAddress(QStringLiteral("Dest"), record.destinazione);
    add(QStringLiteral("A_CodVettore"), record.vettore.strCode);
    add(QStringLiteral("A_CodPorto"), record.porto.strCode);
    addAddress(QStringLiteral("InvioFatt"), record.invioFatture);
    // Written as the record has it, not derived from the side: the caller must set it first, for
    // instance with partyType.
    add(QStringLiteral("A_CliTipo"), record.strTipo);
    // Each side's posting account; the other side's is empty in a new row
    // and left alone by an update.
    if (blnCustomer || blnInsert)
        add(QStringLiteral("A_CodConto"), blnCustomer ? record.conto.strCode : QString());
    // A new customer thus gets its code in A_CodConto and an empty A_CodContoFor, while a
    // customer's update does not reach this line and names A_CodConto only.
    if (!blnCustomer || blnInsert)
        add(QStringLiteral("A_CodContoFor"), blnCustomer ? QString() : record.conto.strCode);

    if (blnInsert) {
        const QString sql = QStringLiteral("INSERT INTO tb_clienti (%1) VALUES (%2)")
                                .arg(names.join(QStringLiteral(", ")), mstrPlaceholders(int(names.size())));
        if (!dbExec(conn, sql, values, err))
            return failed(err);
        // Must be read on the connection that ran the INSERT and before any other insert on it,
        // since it gives the last identity.
        return outcome(PartyOutcome::Done, dbLastIdentity(conn));
    }
    // The separator supplies the "= ?" of all names but the last: A and B become "A = ?, B = ?".
    // The WHERE tests the type stored before the update, so a save may turn "CLI" into "CLIFOR".
    const QString sql = QStringLiteral("UPDATE tb_clienti SET %1 = ? WHERE I_CodCliente = ? AND %2")
                            .arg(names.join(QStringLiteral(" = ?, ")), typeCondition());
    // Appended last because its placeholder follows those of the SET list; the type condition has
    // none.
    values << record.lngId;
    qint64 changed = 0;
    if (!dbExec(conn, sql, values, err, &changed))
        return failed(err);
    // The party was deleted, or left this side, since it was read.
    if (changed == 0)
        return outcome(PartyOutcome::NotFound);
    return outcome(PartyOutcome::Done, record.lngId);
}

PartyResult PartyStore::save(const PartyRecord &record, bool blnAcceptSharedVat) const
{
    return onOwnConnection(true, [&](const DbConn &conn) { return save(conn, record, blnAcceptSharedVat); });
}

// ---------------------------------------------------------------------------
// Delete

PartyResult PartyStore::remove(const DbConn &conn, qint64 lngId) const
{
    // Journal lines hold the party as text in d.A_CodConto, so the identity is compared as plain
    // digits: 42 is looked for as "42", without the leading zeros of the checklist.
    const QString strDigits = QString::number(lngId);
    DbRows rows;
    DbError err;
    // A journal line on a group of this side names the party.
    if (dbQuery(conn,
                QStringLiteral("SELECT d.I_CodDesRegistrazione FROM tb_prima_nota_descrizione d "
                               "INNER JOIN tb_gruppi g ON %1 WHERE %2 AND %3")
                    .arg(mstrTextEquals(QStringLiteral("g.A_CodGruppo"), QStringLiteral("d.A_CodGruppo")),
                         mstrTextEquals(QStringLiteral("d.A_CodConto"), 1),
                         mstrTextEquals(QStringLiteral("g.A_GruppoTipo"), 2)),
                {strDigits, m_side.strGroupKind}, rows, err))
        return outcome(PartyOutcome::InUse, lngId);
    // No journal line was found, or the query failed; a failure must stop here, or a party still
    // in use could be deleted.
    if (err.failed())
        return failed(err);

    dbQuery(conn, QStringLiteral("SELECT A_CliTipo FROM tb_clienti WHERE I_CodCliente = ?"), {lngId}, rows, err);
    if (err.failed())
        return failed(err);
    // A missing row gives an empty type, which matches neither branch below and ends as NotFound.
    // Upper case is needed because the types compared with it are in capitals.
    const QString strTipo = rows.rowCount() > 0 ? rows.text(0, 0).toUpper() : QString();

    // One statement at most; its type condition repeats the type just read.
    QString sql;
    QVariantList params;
    if (strTipo == m_side.strOwnType) {
        sql = QStringLiteral("DELETE FROM tb_clienti WHERE I_CodCliente = ? AND UPPER(A_CliTipo) = ?");
        params = {lngId, m_side.strOwnType};
    } else if (strTipo == QLatin1String("CLIFOR")) {
        // The row stays for the other side: taken off the suppliers, a "CLIFOR" party becomes
        // "CLI". Only the type changes, so the side's posting account stays in the row.
        sql = QStringLiteral("UPDATE tb_clienti SET A_CliTipo = ? WHERE I_CodCliente = ? AND UPPER(A_CliTipo) = ?");
        params = {m_side.strOtherType, lngId, QStringLiteral("CLIFOR")};
    } else {
        return outcome(PartyOutcome::NotFound, lngId);
    }
    if (!dbExec(conn, sql, params, err))
        return failed(err);
    return outcome(PartyOutcome::Done, lngId);
}

PartyResult PartyStore::remove(qint64 lngId) const
{
    return onOwnConnection(true, [&](const DbConn &conn) { return remove(conn, lngId); });
}

// ---------------------------------------------------------------------------
// Lists

PartyResult PartyStore::checklist(DbTexts &texts) const
{
    return onOwnConnection(false, [&](const DbConn &conn) {
        DbError err;
        dbQueryTexts(conn, checklistSql(), {}, texts, err);
        // Judged by the error alone, so a side without parties answers Done with an empty list.
        return err.failed() ? failed(err) : outcome(PartyOutcome::Done);
    });
}

QString PartyStore::checklistSql() const
{
    // The identity is read twice, as it is and as padded text: 42 also gives "00042", while 123456
    // keeps its six digits.
    return partiesByName(QStringLiteral("I_CodCliente, printf('%05d', I_CodCliente), A_CliRagioneSociale, "
                                        "A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia, A_CliTelefono, "
                                        "A_CliEmail"),
                         typeCondition());
}

QString PartyStore::listSql() const
{
    // Has no placeholders, so it runs without parameters; the side is already written into the
    // type condition.
    return partiesByName(QStringLiteral("I_CodCliente, A_CliRagioneSociale, A_CliIndirizzo, A_CliCap, A_CliComune, "
                                        "A_CliProvincia, A_CliCodiceFiscale, A_CliPartitaIva, A_CliTelefono, "
                                        "A_CliFax, A_CliEmail, A_CliNote"),
                         typeCondition());
}
