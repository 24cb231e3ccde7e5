/*
 * Turns stored amount texts into the rows, running balances and totals of customer, supplier and
 * account cards. Amounts are text, so the SQL only selects and sorts them, and the adding is done
 * here in doubles that go back to text through one shared set of helpers. Customers and suppliers
 * share their queries, with table and column names swapped in, while accounts read the journal
 * directly. An opening balance for a party comes from yearly totals, where a flag of -1 forces a
 * recompute from the card rows; whoever changes earlier rows relies on that flag to have the
 * stored total replaced.
 */
#include "accounting/data/accountcards.h"

#include "core/amounts.h"

#include <charconv>

namespace {

// The names that differ between the customer and supplier tables. They are put into the SQL with
// arg(), while values such as codes and years are bound as parameters, so one query text serves
// both kinds.
struct PartyTables
{
    QString card;     // card rows
    QString balance;  // yearly balances
    QString code;     // party column of both
};

PartyTables tablesOf(CardParty party)
{
    if (party == CardParty::Supplier)
        return {QStringLiteral("tb_scheda_contabile_acquisti"), QStringLiteral("tb_saldo_acquisti"),
                QStringLiteral("I_CodFornitore")};
    return {QStringLiteral("tb_scheda_contabile"), QStringLiteral("tb_saldo"), QStringLiteral("I_CodCliente")};
}

// Card rows that count: joined to their journal line.
QString linkedCardRows(const PartyTables &t)
{
    // The inner join drops a card row whose journal line does not exist. Callers continue the text
    // with their own WHERE and may name the card row s and the journal line d.
    return QStringLiteral("FROM %1 s INNER JOIN tb_prima_nota_descrizione d "
                          "ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione ")
        .arg(t.card);
}

// Months and days are compared and sorted as numbers through this cast, since as text "10" would
// come before "9". It serves day columns as well as months.
QString monthOf(const QString &strColumn) { return QStringLiteral("CAST(%1 AS INTEGER)").arg(strColumn); }

// Dare minus Avere of rows whose columns 0 and 1 are the two amount texts,
// each side summed unrounded.
double dareMinusAvere(const DbRows &rows)
{
    double dblDare = 0;
    double dblAvere = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        dblDare += mdblCardAmount(rows.text(0, r));
        dblAvere += mdblCardAmount(rows.text(1, r));
    }
    return dblDare - dblAvere;
}

// Reads and keeps the failure; true when it did not fail (rows or none).
bool readInto(const DbConn &conn, const QString &sql, const QVariantList &params, DbRows &rows,
              QList<DbError> &errors)
{
    // dbQuery also returns false when it merely finds no rows, so err.failed() decides whether the
    // read went wrong. The rows are cleared first because OpeningBalanceAccount reuses one buffer
    // for every year, and an empty year must not add the previous year's lines again.
    DbError err;
    rows.clear();
    if (!dbQuery(conn, sql, params, rows, err) && err.failed()) {
        errors.append(err);
        return false;
    }
    return true;
}

// Journal lines of an account, with header and existing reason, leaving out
// the lines of a customers or suppliers group (their code field holds a
// party code, which may equal an account code). Parameter ?1 is the account.
QString accountLinesFrom()
{
    // NOT EXISTS keeps a line whose group is absent from tb_gruppi, and a group found twice cannot
    // double the line, as a join would. The account is the numbered parameter ?1, so callers go on
    // with ?2, ?3 and ?4 for the year and months.
    return QStringLiteral("FROM tb_prima_nota_main m "
                          "INNER JOIN tb_prima_nota_descrizione d "
                          "ON d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno "
                          "INNER JOIN tb_causali_contabili_main c ON %1 "
                          "WHERE %2 AND NOT EXISTS (SELECT 1 FROM tb_gruppi g WHERE %3 "
                          "AND UPPER(g.A_GruppoTipo) IN ('C', 'F')) ")
        .arg(mstrTextEquals(QStringLiteral("c.A_CodCausale"), QStringLiteral("m.A_CodCausaleCont")),
             mstrTextEquals(QStringLiteral("d.A_CodConto"), 1),
             mstrTextEquals(QStringLiteral("g.A_CodGruppo"), QStringLiteral("d.A_CodGruppo")));
}

QString cellText(const DbRows &rows, int c, int r) { return rows.at(c, r).isNull() ? QString() : rows.text(c, r); }

} // namespace

// --- amount texts ---------------------------------------------------------------

QString PadAmountText(const QString &strText)
{
    QString s = strText;
    const int p = int(s.indexOf(u','));
    if (p < 0)
        s += QStringLiteral(",00");
    else if (const int after = int(s.size()) - p - 1; after == 0)
        s += QStringLiteral("00");
    else if (after == 1)
        s += u'0';
    // Only the zero test uses this stripped copy. "0,00" strips to nothing and becomes "0",
    // "10,00" leaves "1" and is kept, and "-0,00" leaves the minus sign and so is kept too.
    QString rest = s;
    rest.remove(u',').remove(u'.').remove(u'0');
    return rest.isEmpty() ? QStringLiteral("0") : s;
}

double mdblCardAmount(const QString &strText)
{
    // A point is taken as a thousands separator wherever it stands: "1.234,50" becomes "1234,50",
    // but "12.5" would read as 125. Pass only texts with a decimal comma.
    return mdblFromAmountText(QString(strText).remove(u'.'));
}

QString mstrCardAmountText(double dblValue)
{
    return PadAmountText(mstrFormatAmount(mstrFromNumber(dblValue)));
}

double mdblSignificant15(double dblValue)
{
    // Printing with 15 digits and reading back drops the residue of binary addition: 0.1 + 0.2
    // gives 0.30000000000000004, which returns as 0.3. Sign, digits, point and exponent fit well
    // within 40 characters. to_chars writes no terminator, so res.ptr marks where the reading must
    // stop.
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, dblValue, std::chars_format::general, 15);
    double dblOut = 0;
    std::from_chars(buf, res.ptr, dblOut);
    return dblOut;
}

// --- running balance and totals ------------------------------------------------

CardTotals cardTotals(const QString &strSaldoPrecedente, const QStringList &lstDare, const QStringList &lstAvere)
{
    CardTotals t;
    // The opening balance goes to one side only, which keeps the final balance equal to Dare minus
    // Avere. With "-20,00" brought forward, a row of Dare "50,00" and a row of Avere "10,00", the
    // running balance goes 30, then 20; Dare ends at 50, Avere at 20 + 10 = 30, and 50 - 30 = 20.
    const double dblPrec = mdblRound(mdblCardAmount(strSaldoPrecedente), true);
    double dblSaldo = dblPrec;
    double dblDare = dblPrec >= 0 ? dblPrec : 0;
    double dblAvere = dblPrec >= 0 ? 0 : -dblPrec;
    // The lists may differ in length. QStringList::value gives an empty text past the end, which
    // counts as 0.
    const int n = int(qMax(lstDare.size(), lstAvere.size()));
    t.lstRunning.reserve(n);
    for (int r = 0; r < n; ++r) {
        const double d = mdblCardAmount(lstDare.value(r));
        const double a = mdblCardAmount(lstAvere.value(r));
        dblDare = mdblSignificant15(dblDare + d);
        dblAvere = mdblSignificant15(dblAvere + a);
        // The residue is removed before rounding so that it cannot tip a value to the wrong side.
        // The rounded balance is carried into the next row, so each balance follows from the one
        // shown above it.
        dblSaldo = mdblRound(mdblSignificant15(dblSaldo + (d - a)), true);
        t.lstRunning.append(mstrCardAmountText(dblSaldo));
    }
    t.strSaldo = mstrCardAmountText(dblSaldo);
    t.strDare = mstrCardAmountText(mdblRound(dblDare, true));
    t.strAvere = mstrCardAmountText(mdblRound(dblAvere, true));
    return t;
}

// --- card rows -----------------------------------------------------------------

bool readPartyCardRows(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, int intStart,
                       int intEnd, DbRows &rows, DbError &err)
{
    const PartyTables t = tablesOf(party);
    // The document number is the one selected column whose name differs between the two card
    // tables, so it is chosen here rather than in tablesOf.
    const QString docNumber =
        party == CardParty::Supplier ? QStringLiteral("s.A_ScNumDocumento") : QStringLiteral("s.N_ScNumDocumento");
    // The arg() call at the end of this expression belongs to the last literal only. The %1 in the
    // column list is still open afterwards and is filled with docNumber when the query is run.
    const QString sql =
        QStringLiteral("SELECT s.I_CodSchedaContabile, s.A_ScGiornoRegistrazione || '/' || s.A_ScMeseRegistrazione "
                       "|| '/' || CAST(s.N_ScAnnoRegistrazione AS TEXT) AS A_ScDataRegistrazione, %1, "
                       "s.A_ScDataDocumento, s.A_ScDescrizione, s.A_ScDare, s.A_ScAvere, s.N_ScNumProtocollo, "
                       "s.N_ScPartitaNum, s.N_ScPartitaAnno, d.I_NumRegistrazione ")
        + linkedCardRows(t)
        + QStringLiteral("WHERE s.%1 = ? AND s.N_ScAnnoRegistrazione = ? AND %2 BETWEEN ? AND ? "
                         "AND s.I_CodDesRegistrazione <> 0 AND d.N_RegAnno = ? "
                         "ORDER BY s.N_ScOrdine, s.I_CodSchedaContabile")
              .arg(t.code, monthOf(QStringLiteral("s.A_ScMeseRegistrazione")));
    // The year is bound twice, for the card row and for its journal line, and a row counts only
    // when both agree. A false result can also mean no rows, so check err.failed().
    return dbQuery(conn, sql.arg(docNumber), {lngCode, intYear, intStart, intEnd, intYear}, rows, err);
}

QStringList partyCardCells(const DbRows &rows, int r, CardParty party)
{
    // The cells are in grid order, not query order: the registration number, query column 10,
    // moves up to cell 1. Keep the column numbers here in step with the SELECT of
    // readPartyCardRows.
    QStringList cells;
    cells.reserve(11);
    const QString strProtocol = cellText(rows, 7, r);
    const QString strDoc = cellText(rows, 2, r);
    QString strDocShown;
    // A supplier's document number is compared as text, so one with letters is shown and only "0"
    // is blanked. A customer's is read as a number and shown when above zero.
    if (party == CardParty::Supplier)
        strDocShown = strDoc == QLatin1String("0") ? QString() : strDoc;
    else
        strDocShown = rows.at(2, r).toLongLong() > 0 ? strDoc : QString();
    // Item 12 of year 2024 shows as "12/2024"; an item number of zero or null leaves the cell
    // empty.
    const qint64 lngItem = rows.at(8, r).toLongLong();
    cells << cellText(rows, 0, r) << cellText(rows, 10, r) << cellText(rows, 1, r)
          << (strProtocol == QLatin1String("0") ? QString() : strProtocol) << strDocShown << cellText(rows, 3, r)
          << mstrCapitalize(cellText(rows, 4, r)) << cellText(rows, 5, r) << cellText(rows, 6, r) << QString()
          << (lngItem > 0 ? QString::number(lngItem) + u'/' + cellText(rows, 9, r) : QString());
    return cells;
}

bool readAccountCardRows(const DbConn &conn, const QString &strAccount, int intYear, int intStart, int intEnd,
                         DbRows &rows, DbError &err)
{
    const QString sql =
        QStringLiteral("SELECT m.I_CodRegistrazione, m.A_RegGiorno || '/' || m.A_RegMese || '/' || "
                       "CAST(m.N_RegAnno AS TEXT) AS A_RegDataRegistrazione, m.A_RegNumDocumento, "
                       "m.A_RegDocGiorno || '/' || m.A_RegDocMese || '/' || m.A_RegDocAnno AS A_RegDataDocumento, "
                       "d.A_DesRegNota, d.A_DesRegDare, d.A_DesRegAvere, m.N_RegNumProtocollo, d.A_DesRegSegno, "
                       "c.A_CauDescrizione, c.A_CauMovimento, m.I_NumRegistrazione ")
        + accountLinesFrom()
        + QStringLiteral("AND m.N_RegAnno = ?2 AND %1 BETWEEN ?3 AND ?4").arg(monthOf(QStringLiteral("m.A_RegMese")))
        + mstrOrderBy(QStringLiteral("%1, %2, m.I_NumRegistrazione")
                          .arg(monthOf(QStringLiteral("m.A_RegMese")), monthOf(QStringLiteral("m.A_RegGiorno"))));
    return dbQuery(conn, sql, {strAccount, intYear, intStart, intEnd}, rows, err);
}

QStringList accountCardCells(const DbRows &rows, int r)
{
    const QString strProtocol = cellText(rows, 7, r);
    // A reason whose movement is "GE", in either case, hides the protocol number even when it is
    // not zero.
    const bool blnGeneral = cellText(rows, 10, r).toUpper() == QLatin1String("GE");
    const QString strNote = cellText(rows, 4, r);
    const QString strSide = cellText(rows, 8, r);
    QStringList cells;
    cells.reserve(11);
    // A document date with three empty parts arrives as "//" and is blanked. A blank note is
    // replaced by the description of the reason. Only the amount on the line's own side is shown,
    // the other being "0", and a side other than "D" or "A" shows "0" in both.
    cells << cellText(rows, 0, r) << cellText(rows, 11, r) << cellText(rows, 1, r)
          << (blnGeneral || strProtocol == QLatin1String("0") ? QString() : strProtocol) << cellText(rows, 2, r)
          << cellText(rows, 3, r).remove(QStringLiteral("//"))
          << mstrCapitalize(strNote.trimmed().isEmpty() ? cellText(rows, 9, r) : strNote)
          << (strSide == QLatin1String("D") ? cellText(rows, 5, r) : QStringLiteral("0"))
          << (strSide == QLatin1String("A") ? cellText(rows, 6, r) : QStringLiteral("0")) << QString() << QString();
    return cells;
}

// --- balance brought forward ---------------------------------------------------

bool OpeningBalanceParty(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, int intStart,
                         double &dblSaldo, QList<DbError> &errors)
{
    // The result stays 0 until the end, so an early return hands out no partial sum.
    dblSaldo = 0;
    const PartyTables t = tablesOf(party);
    DbRows years;
    // The yearly balance rows decide which earlier years count: card rows of a year without such a
    // row are not added.
    if (!readInto(conn,
                  QStringLiteral("SELECT M_SaldoTotale, B_SaldoUpdate, N_SaldoAnno FROM %1 "
                                 "WHERE N_SaldoAnno < ? AND %2 = ? ORDER BY N_SaldoAnno")
                      .arg(t.balance, t.code),
                  {intYear, lngCode}, years, errors))
        return false;
    const QString yearRows = QStringLiteral("SELECT s.A_ScDare, s.A_ScAvere ") + linkedCardRows(t)
                             + QStringLiteral("WHERE s.%1 = ? AND s.N_ScAnnoRegistrazione = ? "
                                              "AND s.I_CodDesRegistrazione <> 0 AND d.N_RegAnno = ? ")
                                   .arg(t.code);
    const QString order = mstrOrderBy(QStringLiteral("%1, %2").arg(monthOf(QStringLiteral("s.A_ScMeseRegistrazione")),
                                                                   monthOf(QStringLiteral("s.A_ScGiornoRegistrazione"))));
    double dblTotal = 0;
    for (int r = 0; r < years.rowCount(); ++r) {
        const qint64 lngYear = years.at(2, r).toLongLong();
        // A flag other than -1 means the stored total is used as it is, with null as 0. For
        // example, 2021 stored as 100 and 2022 flagged -1 with Dare 50 and Avere 20 give 100 + 30,
        // and 2022 is saved as 30 with flag 0.
        if (years.at(1, r).toLongLong() != -1) {
            const QVariant stored = years.at(0, r);
            // This exit adds nothing to errors, so callers must test the return value and not just
            // the list.
            if (!stored.isNull() && !mblnIsNumeric(stored))
                return false;
            dblTotal += stored.toDouble();
            continue;
        }
        DbRows rows;
        if (!readInto(conn, yearRows + order, {lngCode, lngYear, lngYear}, rows, errors))
            return false;
        if (rows.rowCount() == 0)
            continue;
        const double dblYear = dareMinusAvere(rows);
        DbError err;
        // A failed write does not stop the sum, since the fresh figure is already known. The
        // function can therefore return true with entries in errors, and the year keeps its flag
        // and is recomputed next time.
        if (!dbExec(conn,
                    QStringLiteral("UPDATE %1 SET M_SaldoTotale = ?, B_SaldoUpdate = 0 "
                                   "WHERE %2 = ? AND N_SaldoAnno = ?")
                        .arg(t.balance, t.code),
                    {dblYear, lngCode, lngYear}, err))
            errors.append(err);
        dblTotal += dblYear;
    }
    // Month 1 has nothing before it in the year. For intStart 4, months 1 to 3 are added.
    if (intStart > 1) {
        DbRows rows;
        if (!readInto(conn,
                      QStringLiteral("SELECT s.A_ScDare, s.A_ScAvere ") + linkedCardRows(t)
                          + QStringLiteral("WHERE s.%1 = ? AND s.N_ScAnnoRegistrazione = ? AND %2 BETWEEN 1 AND ? "
                                           "AND s.I_CodDesRegistrazione <> 0 AND d.N_RegAnno = ?")
                                .arg(t.code, monthOf(QStringLiteral("s.A_ScMeseRegistrazione"))),
                      {lngCode, intYear, intStart - 1, intYear}, rows, errors))
            return false;
        dblTotal += dareMinusAvere(rows);
    }
    dblSaldo = dblTotal;
    return true;
}

bool OpeningBalanceAccount(const DbConn &conn, const QString &strAccount, int intYear, int intStart,
                           double &dblSaldo, QList<DbError> &errors)
{
    dblSaldo = 0;
    const QString lines = QStringLiteral("SELECT d.A_DesRegDare, d.A_DesRegAvere ") + accountLinesFrom();
    double dblTotal = 0;
    DbRows rows;
    // Accounts have no stored yearly totals here, so each call reads every year again, one query
    // per year. With intYear at 2000 or earlier the loop does not run.
    for (int y = 2000; y < intYear; ++y) {
        if (!readInto(conn, lines + QStringLiteral("AND m.N_RegAnno = ?2"), {strAccount, y}, rows, errors))
            return false;
        dblTotal += dareMinusAvere(rows);
    }
    if (intStart > 1) {
        if (!readInto(conn,
                      lines + QStringLiteral("AND m.N_RegAnno = ?2 AND %1 BETWEEN 1 AND ?3")
                                  .arg(monthOf(QStringLiteral("m.A_RegMese"))),
                      {strAccount, intYear, intStart - 1}, rows, errors))
            return false;
        dblTotal += dareMinusAvere(rows);
    }
    dblSaldo = dblTotal;
    return true;
}

bool markPriorBalancesStale(const DbConn &conn, CardParty party, qint64 lngCode, int intYear, DbError &err)
{
    // Sets the flag that OpeningBalanceParty looks for; the recompute itself waits until that is
    // next called. intYear's own row is left alone, and no missing yearly row is created.
    const PartyTables t = tablesOf(party);
    return dbExec(conn,
                  QStringLiteral("UPDATE %1 SET B_SaldoUpdate = -1 WHERE N_SaldoAnno < ? AND %2 = ?")
                      .arg(t.balance, t.code),
                  {intYear, lngCode}, err);
}

// --- party balances ------------------------------------------------------------

namespace {

// Adds a party's rounded value into a running total text.
void addToTotal(QString &strTotal, double dblValue)
{
    // The total lives as text between calls, so it is read back, added to and written again for
    // each party.
    const QString strBase = strTotal.isEmpty() ? QStringLiteral("0") : strTotal;
    const double dblSum = mdblRound(mdblSignificant15(mdblCardAmount(strBase) + dblValue), true);
    strTotal = mstrCardAmountText(dblSum);
}

} // namespace

void SumPartyCardRows(const DbRows &rows, QString &strDare, QString &strAvere, QString &strSaldo,
                      QString &strTotDare, QString &strTotAvere, QString &strTotSaldo)
{
    // The first three texts are overwritten for each party, while the totals accumulate over
    // calls. A party with Dare 100 and Avere 30 gives a balance of "70,00"; a second with only
    // Avere 50 gives "-50,00"; the totals become "100,00", "80,00" and "20,00". Without rows the
    // party's texts are "0".
    double dblDare = 0;
    double dblAvere = 0;
    double dblSaldo = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const double d = mdblCardAmount(rows.text(0, r));
        const double a = mdblCardAmount(rows.text(1, r));
        dblDare = mdblSignificant15(dblDare + d);
        dblAvere = mdblSignificant15(dblAvere + a);
        dblSaldo = mdblRound(mdblSignificant15(dblSaldo + d - a), true);
    }
    strSaldo = mstrCardAmountText(dblSaldo);
    dblDare = mdblRound(dblDare, true);
    dblAvere = mdblRound(dblAvere, true);
    strDare = mstrCardAmountText(dblDare);
    strAvere = mstrCardAmountText(dblAvere);
    addToTotal(strTotDare, dblDare);
    addToTotal(strTotAvere, dblAvere);
    addToTotal(strTotSaldo, dblSaldo);
}

bool CalcPartyBalances(const DbConn &conn, const QString &strTipoSaldo, const QString &strCodCliFor,
                       const QString &strGiorno, const QString &strMese, const QString &strAnno,
                       PartyBalances &result, DbError &err)
{
    result = PartyBalances();
    const bool blnCustomers = strTipoSaldo == QLatin1String("CLI");
    DbRows parties;
    bool blnRead = false;
    // The code "0" asks for all parties. A single code is looked up without regard to its type,
    // but strTipoSaldo still decides which card table is summed. Parties typed CLIFOR appear in
    // both the customer and the supplier list.
    if (strCodCliFor != QLatin1String("0"))
        blnRead = dbQuery(conn,
                          QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti "
                                         "WHERE I_CodCliente = ?"),
                          {mvntLong(strCodCliFor)}, parties, err);
    else
        blnRead = dbQuery(conn,
                          QStringLiteral("SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti "
                                         "WHERE UPPER(A_CliTipo) IN (?, 'CLIFOR')")
                              + mstrOrderBy(QStringLiteral("A_CliRagioneSociale, I_CodCliente")),
                          {blnCustomers ? QStringLiteral("CLI") : QStringLiteral("FOR")}, parties, err);
    // Finding no party is a success: true, with no rows and empty total texts.
    if (!blnRead)
        return !err.failed();
    // The date becomes one number that sorts by year, month and day: 5 March 2024 gives 20240000 +
    // 300 + 5 = 20240305. The SQL builds the same number from each row, so the <= test includes
    // the day itself.
    const qint64 lngDate = strAnno.toLongLong() * 10000 + strMese.toLongLong() * 100 + strGiorno.toLongLong();
    const PartyTables t = tablesOf(blnCustomers ? CardParty::Customer : CardParty::Supplier);
    const QString sql = QStringLiteral("SELECT s.A_ScDare, s.A_ScAvere ") + linkedCardRows(t)
                        + QStringLiteral("WHERE s.%1 = ? AND s.N_ScAnnoRegistrazione * 10000 + %2 * 100 + %3 <= ?")
                              .arg(t.code, monthOf(QStringLiteral("s.A_ScMeseRegistrazione")),
                                   monthOf(QStringLiteral("s.A_ScGiornoRegistrazione")));
    const int n = parties.rowCount();
    PartyBalances out;
    out.rows.resize(5, n);
    for (int p = 0; p < n; ++p) {
        DbRows rows;
        // A party without card rows stays in the list with zero amounts; only a real failure ends
        // the run.
        if (!dbQuery(conn, sql, {parties.at(0, p), lngDate}, rows, err) && err.failed())
            return false;
        QString strDare, strAvere, strSaldo;
        SumPartyCardRows(rows, strDare, strAvere, strSaldo, out.strTotDare, out.strTotAvere, out.strTotSaldo);
        out.rows.at(0, p) = parties.text(0, p);
        out.rows.at(1, p) = parties.text(1, p);
        out.rows.at(2, p) = strDare;
        out.rows.at(3, p) = strAvere;
        out.rows.at(4, p) = strSaldo;
    }
    // The result is filled only once every party has been read, so a failure midway leaves it
    // empty rather than partly summed.
    result = out;
    return true;
}

bool readCardAccounts(const DbConn &conn, DbRows &rows, DbError &err)
{
    return dbQuery(conn,
                   QStringLiteral("SELECT A_CodConto, A_ContoDescrizione FROM tb_conti")
                       + mstrOrderBy(QStringLiteral("A_ContoDescrizione, A_CodConto")),
                   {}, rows, err);
}
