// The journal save on a data file holding a year of 50,000 registrations
// with their lines, card rows, instalments and balances: a new general
// registration of 200 lines (100 customer lines and 100 bank lines) saved
// through the journal store, the same registration saved modified, and its
// load for modification, each against the same statements run with the
// bare SQLite API in one transaction on a handle opened once (target: 3
// times at most).
//
//   bench_journalsave [--small]
#include "datagen.h"
#include "journalgen.h"

#include "accounting/data/journalstore.h"
#include "core/db.h"
#include "core/globals.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Runs each operation first through the journal store on a pooled connection and then as plain
// statements on a raw handle to the same data file, taking the best of several runs. Both sides
// get their registrations from the same builder, so they write the same data. The phases depend on
// each other: the last registration the store saves is loaded to get its identities, then modified
// by both sides, and finally loaded by both. Each bare write runs in a transaction of its own and
// releases its statements at the end, so that nothing is left pending when the other connection
// takes its turn.
constexpr int kRounds = 5;
constexpr int kParties = 100;

void report(const char *what, double ours, double bare)
{
    // Times arrive in nanoseconds: 12,000,000 against 4,000,000 prints 12.00 ms, 4.00 ms and a
    // ratio of 3.00.
    std::printf("%-30s ours %9.2f ms   bare %9.2f ms   ratio %5.2f\n", what, ours / 1e6, bare / 1e6, ours / bare);
    // Shows each result as soon as its phase ends, even when the output goes to a pipe or a file
    // and is buffered.
    std::fflush(stdout);
}

// The registration: customer k on a D line of 10,00 and the bank on an A
// line of 10,00, for k = 1..100.
JournalEntry generalEntry(const JournalVolume &v, qint64 number)
{
    JournalEntry e;
    e.number = number;
    e.day = QStringLiteral("28");
    e.month = QStringLiteral("12");
    e.year = v.year;
    e.reasonCode = QStringLiteral("GEN");
    e.reasonDescription = QStringLiteral("Incasso");
    e.movement = QStringLiteral("GE");
    e.protocol = QStringLiteral("0");
    // Has to follow kParties and the line amounts: 100 lines of 10,00 on each side make 1.000,00.
    e.total = QStringLiteral("1.000,00");
    for (int k = 0; k < kParties; ++k) {
        JournalEntryLine party;
        party.groupType = QStringLiteral("C");
        party.group = QStringLiteral("CLI");
        // Customers are taken in sequence from firstParty, so each line has a different one and
        // each save touches 100 different balances.
        party.account = QString::number(v.firstParty + k);
        party.description = QStringLiteral("Cliente %1 S.r.l.").arg(k + 1, 5, 10, QChar('0'));
        party.dare = QStringLiteral("10,00");
        party.avere = QStringLiteral("0,00");
        party.sign = QStringLiteral("D");
        JournalEntryLine bank;
        bank.group = QStringLiteral("BAN");
        bank.account = QStringLiteral("B01");
        bank.description = QStringLiteral("Banca");
        bank.dare = QStringLiteral("0,00");
        bank.avere = QStringLiteral("10,00");
        bank.sign = QStringLiteral("A");
        e.lines << party << bank;
    }
    return e;
}

// A raw handle with the statements prepared on it. There is no destructor: whoever uses it calls
// finalize() after its statements, and main closes the handle.
struct Bare
{
    sqlite3 *db = nullptr;
    QList<sqlite3_stmt *> open;
    sqlite3_stmt *prepare(const char *sql)
    {
        // Kept in the list even when null, which does no harm, since sqlite3_finalize accepts a
        // null statement.
        sqlite3_stmt *st = mhBarePrepare(db, sql);
        open << st;
        return st;
    }
    void finalize()
    {
        for (sqlite3_stmt *st : open)
            sqlite3_finalize(st);
        // Without this the next finalize() would release the same statements a second time.
        open.clear();
    }
    static void bind(sqlite3_stmt *st, std::initializer_list<QVariant> values) { mBareBindValues(st, values); }
};

// The eight parameters are, in order, number, day, month, year, reason, protocol, total and
// movement, as bareInsert binds them. The other columns are written as empty text, so the
// statement still fills the whole header.
const char *kHeadInsert =
    "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, A_CodCausaleCont, "
    "N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, A_RegDocAnno, A_CodPagamento, A_CodIva, "
    "A_RegTotRegistrazione, A_RegImponibile1, A_RegImponibile2, A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, "
    "A_RegAlIva2, A_RegAlIva3, A_RegDescAlIva1, A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
    "A_RegAlIvaInd3, A_RegIva1, A_RegIva2, A_RegIva3, A_RegIvaTot, A_RegFuoriCampoIva, A_RegCausaleContMovimento) "
    "VALUES (?, ?, ?, ?, ?, ?, '', '', '', '', '', '', ?, '', '', '', '', '', '', '', '', '', '', '', '', '', '', '', "
    "'', '', '', ?)";
// Finds the row by its identity, as the number is itself among the columns set. The protocol is
// left out, so the one given at the insert stays.
const char *kHeadUpdate =
    "UPDATE tb_prima_nota_main SET I_NumRegistrazione = ?, A_RegGiorno = ?, A_RegMese = ?, N_RegAnno = ?, "
    "A_CodCausaleCont = ?, A_RegNumDocumento = '', A_RegDocGiorno = '', A_RegDocMese = '', A_RegDocAnno = '', "
    "A_CodPagamento = '', A_CodIva = '', A_RegTotRegistrazione = ?, A_RegImponibile1 = '', A_RegImponibile2 = '', "
    "A_RegImponibile3 = '', A_RegImponibileTot = '', A_RegAlIva1 = '', A_RegAlIva2 = '', A_RegAlIva3 = '', "
    "A_RegDescAlIva1 = '', A_RegDescAlIva2 = '', A_RegDescAlIva3 = '', A_RegAlIvaInd1 = '', A_RegAlIvaInd2 = '', "
    "A_RegAlIvaInd3 = '', A_RegIva1 = '', A_RegIva2 = '', A_RegIva3 = '', A_RegIvaTot = '', A_RegFuoriCampoIva = '', "
    "A_RegCausaleContMovimento = ? WHERE I_CodRegistrazione = ?";
const char *kLineInsert =
    "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, A_DesRegNota, "
    "A_DesRegDare, A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, N_DesRegPartitaAnno, A_DesRegPartitaMov) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, '')";
// Unlike the insert it does not write the year; the line keeps the one it was stored with.
const char *kLineUpdate =
    "UPDATE tb_prima_nota_descrizione SET I_NumRegistrazione = ?, A_CodGruppo = ?, A_CodConto = ?, A_DesRegNota = ?, "
    "A_DesRegDare = ?, A_DesRegAvere = ?, A_DesRegSegno = ?, N_DesRegPartitaNum = 0, N_DesRegPartitaAnno = 0, "
    "A_DesRegPartitaMov = '' WHERE I_CodDesRegistrazione = ?";
// Seventeen columns, in the order of the VALUES in bareInsert, which adds the line's identity as
// the eighteenth. A column added here needs its value there, and its own assignment in
// kCardUpdate.
const char *kCardColumns =
    "I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, N_ScAnnoRegistrazione, N_ScNumProtocollo, "
    "A_ScDataDocumentoReg, N_ScNumDocumento, N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, A_ScDare, "
    "A_ScAvere, A_ScDareAvere, N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno";
const char *kCardUpdate =
    "UPDATE tb_scheda_contabile SET I_CodCliente = ?, A_ScGiornoRegistrazione = ?, A_ScMeseRegistrazione = ?, "
    "N_ScAnnoRegistrazione = ?, N_ScNumProtocollo = 0, A_ScDataDocumentoReg = ?, N_ScNumDocumento = 0, "
    "N_ScAnnoDocumento = 0, A_ScDataDocumento = '', A_ScDescrizione = ?, A_ScDare = ?, A_ScAvere = '0', "
    "A_ScDareAvere = 'D', N_ScOrdine = ?, N_ScInsDoc = 0, N_ScPartitaNum = 0, N_ScPartitaAnno = 0 "
    "WHERE I_CodDesRegistrazione = ?";

// The statements of a new registration: the header, its identity as its
// protocol, each line with the identity of a customer line, each card row,
// each balance moved (inserted when missing).
void bareInsert(Bare &b, const JournalEntry &e)
{
    mBareExec(b.db, "BEGIN");
    sqlite3_stmt *head = b.prepare(kHeadInsert);
    // The protocol is to be the row's own identity, which exists only after the insert, so -1000
    // holds its place until the next statement.
    Bare::bind(head, {e.number, e.day, e.month, e.year, e.reasonCode, -1000, e.total, e.movement});
    mBareStep(head);
    // Read before any further insert on this handle, since the next one replaces the value.
    const qint64 id = sqlite3_last_insert_rowid(b.db);
    sqlite3_stmt *proto = b.prepare("UPDATE tb_prima_nota_main SET N_RegNumProtocollo = ? WHERE I_CodRegistrazione = ?");
    Bare::bind(proto, {id, id});
    mBareStep(proto);
    sqlite3_stmt *line = b.prepare(kLineInsert);
    QList<qint64> partyIds;
    for (const JournalEntryLine &l : e.lines) {
        Bare::bind(line, {e.number, e.year, l.group, l.account, l.note, l.dare, l.avere, l.sign});
        mBareStep(line);
        if (l.blnParty())
            partyIds << sqlite3_last_insert_rowid(b.db);
    }
    // The joined text is a temporary that lives until the end of this statement; that is enough,
    // because SQLite compiles it during the call.
    sqlite3_stmt *card = b.prepare(QByteArray("INSERT INTO tb_scheda_contabile (") + kCardColumns
                                   + ", I_CodDesRegistrazione) VALUES (?, ?, ?, ?, 0, ?, 0, 0, '', ?, ?, '0', 'D', ?, "
                                     "0, 0, 0, ?)");
    sqlite3_stmt *move = b.prepare("UPDATE tb_saldo SET M_SaldoTotale = M_SaldoTotale + ? WHERE N_SaldoAnno = ? "
                                   "AND I_CodCliente = ?");
    sqlite3_stmt *addBalance = b.prepare("INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, "
                                         "B_SaldoUpdate) VALUES (?, ?, ?, 0)");
    int p = 0;
    for (const JournalEntryLine &l : e.lines) {
        if (!l.blnParty())
            continue;
        Bare::bind(card, {l.account.toLongLong(), e.day, e.month, e.year, e.day + '/' + e.month + '/' + QString::number(e.year),
                          e.reasonDescription, l.dare, 1228, partyIds.value(p++)});
        mBareStep(card);
    }
    for (const JournalEntryLine &l : e.lines) {
        if (!l.blnParty())
            continue;
        // The 10,00 of each customer line as a number, to be changed together with generalEntry.
        // Bound as text it would be cut at the comma in SQL arithmetic: 10,50 would add 10.
        sqlite3_bind_double(move, 1, 10.0);
        Bare::bind(move, {});
        sqlite3_bind_int64(move, 2, e.year);
        sqlite3_bind_int64(move, 3, l.account.toLongLong());
        mBareStep(move);
        // An UPDATE that matches no row is no error, so a missing balance shows only in the count
        // of changed rows. It must be read before another statement changes that count; the new
        // balance then starts from this line's amount.
        if (sqlite3_changes(b.db) == 0) {
            Bare::bind(addBalance, {e.year, l.account.toLongLong()});
            sqlite3_bind_double(addBalance, 3, 10.0);
            mBareStep(addBalance);
        }
    }
    mBareExec(b.db, "COMMIT");
    b.finalize();
}

// The statements of the modification: the header, each line by its
// identity, each card row by its line, each balance marked stale.
void bareUpdate(Bare &b, const JournalEntry &e)
{
    mBareExec(b.db, "BEGIN");
    sqlite3_stmt *head = b.prepare(kHeadUpdate);
    Bare::bind(head, {e.number, e.day, e.month, e.year, e.reasonCode, e.total, e.movement, e.id});
    mBareStep(head);
    // Works only on an entry that has been loaded: the line identities in the WHERE are not set by
    // generalEntry, and an update that matches nothing passes silently.
    sqlite3_stmt *line = b.prepare(kLineUpdate);
    for (const JournalEntryLine &l : e.lines) {
        Bare::bind(line, {e.number, l.group, l.account, l.note, l.dare, l.avere, l.sign, l.id});
        mBareStep(line);
    }
    sqlite3_stmt *card = b.prepare(kCardUpdate);
    // No amount is involved: M_SaldoTotale keeps its value and only the mark changes, so unlike
    // the insert there is no missing balance to add.
    sqlite3_stmt *stale = b.prepare("UPDATE tb_saldo SET B_SaldoUpdate = -1 WHERE N_SaldoAnno = ? AND I_CodCliente = ?");
    for (const JournalEntryLine &l : e.lines) {
        if (!l.blnParty())
            continue;
        Bare::bind(card, {l.account.toLongLong(), e.day, e.month, e.year,
                          e.day + '/' + e.month + '/' + QString::number(e.year), l.note, l.dare, 1228, l.id});
        mBareStep(card);
    }
    for (const JournalEntryLine &l : e.lines) {
        if (!l.blnParty())
            continue;
        Bare::bind(stale, {e.year, l.account.toLongLong()});
        mBareStep(stale);
    }
    mBareExec(b.db, "COMMIT");
    b.finalize();
}

// Every column of every row read as text.
void readAll(sqlite3_stmt *st, qint64 &sum)
{
    // Each value adds its length in bytes, plus one if it is not NULL: a row of 'abc' and NULL
    // adds 4. Asking for text makes SQLite convert the numeric columns too.
    const int cols = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < cols; ++c)
            sum += sqlite3_column_bytes(st, c) + (sqlite3_column_text(st, c) ? 1 : 0);
    // Reset and not finalized, so that bareLoad can bind the same lookup again for the next line.
    sqlite3_reset(st);
}

// The statements of the load: the header with its reason, payment term and
// VAT code, the lines with their groups, one lookup per line.
void bareLoad(Bare &b, qint64 number, int year, qint64 &sum)
{
    // The payment term and the VAT code are outer joins because a general registration has
    // neither; an inner join would return no header at all. The reason is an inner join and must
    // exist.
    sqlite3_stmt *head = b.prepare(
        "SELECT m.*, c.A_CauDescrizione, c.A_CauMovimento, p.A_PagDescrizione, p.A_CodTipoPagamento, "
        "p.A_CodTipoScadenza, p.A_PagScadenze, p.N_PagAnnoCommerciale, i.A_IvaDescrizione, i.A_IvaPercentuale, "
        "i.B_IvaFuoriCampo, i.A_IvaIndetraibile, p.A_PagGiornoFisso FROM tb_prima_nota_main m "
        "JOIN tb_causali_contabili_main c ON c.A_CodCausale = m.A_CodCausaleCont "
        "LEFT JOIN tb_pagamenti p ON p.A_CodPagamento = m.A_CodPagamento "
        "LEFT JOIN tb_codici_iva i ON i.A_CodIva = m.A_CodIva WHERE m.I_NumRegistrazione = ? AND m.N_RegAnno = ?");
    Bare::bind(head, {number, year});
    readAll(head, sum);
    sqlite3_stmt *lines = b.prepare(
        "SELECT d.I_CodDesRegistrazione, d.A_CodGruppo, d.A_CodConto, d.A_DesRegNota, d.A_DesRegDare, "
        "d.A_DesRegAvere, d.A_DesRegSegno, d.N_DesRegPartitaNum, d.N_DesRegPartitaAnno, d.A_DesRegPartitaMov, "
        "g.A_GruppoDescrizione, g.A_GruppoTipo FROM tb_prima_nota_descrizione d JOIN tb_gruppi g ON "
        "g.A_CodGruppo = d.A_CodGruppo WHERE d.I_NumRegistrazione = ? AND d.N_RegAnno = ? "
        "ORDER BY d.I_CodDesRegistrazione");
    Bare::bind(lines, {number, year});
    // Type of group (column 11) and account code (column 2) of each line. They are copied because
    // SQLite's text pointers are no longer valid after the next step.
    QList<QPair<QByteArray, QByteArray>> accounts;
    while (sqlite3_step(lines) == SQLITE_ROW)
        accounts << qMakePair(QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(lines, 11))),
                              QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(lines, 2))));
    sqlite3_stmt *party = b.prepare("SELECT A_CliRagioneSociale FROM tb_clienti WHERE I_CodCliente = ? AND "
                                    "UPPER(A_CliTipo) IN ('CLI', 'CLIFOR')");
    sqlite3_stmt *account = b.prepare("SELECT A_ContoDescrizione, A_ContoTipo FROM tb_conti WHERE A_CodConto = ?");
    for (const auto &[type, code] : accounts) {
        // Customers are looked up by number, other accounts by their text code: "101" of type C
        // becomes 101, while a code such as B01 is no number and would turn into 0.
        sqlite3_stmt *st = type == "C" ? party : account;
        if (type == "C")
            sqlite3_bind_int64(st, 1, code.toLongLong());
        else
            sqlite3_bind_text(st, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
        readAll(st, sum);
    }
    b.finalize();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    JournalVolume v;
    if (mblnBenchSmall())
        v.registrations = 2000;
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    // Deletes the folder with the data file when main ends. It is declared before the connection,
    // so on an early return the connection is destroyed first.
    QTemporaryDir tmp;
    DbConn conn;
    DbError err;
    Bare bare;
    if (!mblnOpenJournalBenchFile(v, tmp.path(), conn, bare.db))
        return 1;
    // Counted before the timed saves, so the figures describe the generated file without the
    // registrations added below.
    QStringList counts;
    for (const char *t : {"tb_prima_nota_descrizione", "tb_scheda_contabile", "tb_scheda_contabile_acquisti",
                          "tb_scadenze", "tb_scadenze_acquisti", "tb_saldo", "tb_saldo_acquisti"}) {
        DbRows rows;
        dbQuery(conn, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)), {}, rows, err);
        counts << QStringLiteral("%1 %2").arg(QLatin1String(t)).arg(rows.number(0, 0));
    }
    std::printf("%s\n", qPrintable(counts.join(QStringLiteral(", "))));
    std::printf("%d registrations in the year; a general registration of %d lines (%d customers); best of %d\n",
                v.registrations, 2 * kParties, kParties, kRounds);

    // Taken as the highest number in use: with 2,000 registrations the first one saved is 2001.
    // Both sides draw from this counter, so neither meets a number the other has used.
    qint64 number = v.registrations;
    bool ok = true;
    // After a first failure ok stays false and the remaining runs skip the store, so the times
    // mean nothing; the check at the end then fails the bench.
    const double mineNew = mdblBestOf(kRounds, [&] {
        ok = ok && JournalStore::insert(conn, generalEntry(v, ++number)).ok();
    });
    // Kept before the bare inserts move number on: the later phases need a registration the store
    // itself wrote.
    const qint64 lastOurs = number;
    const double bareNew = mdblBestOf(kRounds, [&] { bareInsert(bare, generalEntry(v, ++number)); });
    report("new, 200 lines", mineNew, bareNew);

    // The last registration saved through the store, modified: each line's
    // note and the date.
    JournalLoadResult loaded = JournalStore::load(conn, lastOurs, v.year);
    // A copy of its own, since loaded is overwritten in the load phase. It carries the identities
    // of the header and lines that both updates search by.
    JournalEntry e = loaded.loaded.entry;
    e.reasonDescription = QStringLiteral("Incasso");
    e.protocol = QStringLiteral("0");
    e.blnRewriteDueDates = false;
    // Goes on counting from the store's runs into the bare ones, so each run writes notes that
    // differ from those in the file: after nota 0 to nota 4 the bare side begins with nota 5.
    int round = 0;
    const double mineMod = mdblBestOf(kRounds, [&] {
        for (JournalEntryLine &l : e.lines)
            l.note = QStringLiteral("nota %1").arg(round);
        ++round;
        ok = ok && JournalStore::update(conn, e).ok();
    });
    const double bareMod = mdblBestOf(kRounds, [&] {
        for (JournalEntryLine &l : e.lines)
            l.note = QStringLiteral("nota %1").arg(round);
        ++round;
        bareUpdate(bare, e);
    });
    report("modified, 200 lines", mineMod, bareMod);

    qint64 lines = 0;
    const double mineLoad = mdblBestOf(kRounds, [&] {
        loaded = JournalStore::load(conn, lastOurs, v.year);
        lines = loaded.loaded.entry.lines.size();
    });
    // Collects what readAll counts, so that the values are really fetched; it is not printed.
    qint64 sum = 0;
    const double bareLoadTime = mdblBestOf(kRounds, [&] { bareLoad(bare, lastOurs, v.year, sum); });
    report("load, 200 lines", mineLoad, bareLoadTime);
    // Covers the store's inserts and updates through ok, and its last load through the line count,
    // 2 x 100 = 200.
    mblnBenchCheck(ok && lines == 2 * kParties, QStringLiteral("the store failed (%1 lines loaded)").arg(lines));
    mCloseDataFile(bare.db);
    // Lets go of the store's connection before the pool is cleared, and both happen before the
    // temporary folder is deleted.
    conn = DbConn();
    mDbPoolClear();
    return mintBenchExit();
}
