// The purchase document save on a data file holding a year of 50,000 journal
// registrations and 20,000 purchase documents: 200 new documents saved one
// after another through the statements of the save (protocol taken, protocol
// of a journal registration, date of the previous protocol, the insert and
// its identity in one transaction), then each loaded and saved modified (the
// read by identity, the update in one transaction), each against the same
// statements run with the bare SQLite API on a handle opened once (target: 3
// times at most). Then the same through the wizard driven by keys, per
// document: its Fine on a new document, and its opening (the load) with its
// Fine on a modified one, against the bare statements of one document.
//
//   bench_purchasesave [--small]
#include "datagen.h"
#include "journalgen.h"
#include "savebench.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "purchases/data/purchasestore.h"
#include "purchases/frmwizanadocumentoacquisto.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

// The documents of a round of the store, and through the wizard.
int intDocuments() { return mintBenchSize(200, 20); }
constexpr int kRounds = 3;
int intWizardDocuments() { return mintBenchSize(20, 5); }
const QString kWizard = QStringLiteral("frmWizAnaDocumentoAcquisto");

void report(const char *what, double ours, double bare)
{
    std::printf("%-36s ours %9.2f ms   bare %9.2f ms   ratio %5.2f\n", what, ours / 1e6, bare / 1e6, ours / bare);
    std::fflush(stdout);
}

PurchaseRow document(const JournalVolume &v, qint64 protocol)
{
    PurchaseRow r;
    r.protocol = protocol;
    r.day = QStringLiteral("28");
    r.month = QStringLiteral("12");
    r.year = v.year;
    r.documentNumber = QStringLiteral("B-%1").arg(protocol);
    r.docDay = r.day;
    r.docMonth = r.month;
    r.docYear = QString::number(v.year);
    r.supplier = {QString::number(v.firstParty + v.customers), QStringLiteral("Fornitore 00001 S.r.l."),
                  QStringLiteral("Via Roma 1"), QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("MI"),
                  QString(), QStringLiteral("01234567890")};
    r.paymentCode = QStringLiteral("RB30");
    r.paymentDescription = QStringLiteral("Ri.Ba. 30/60/90");
    r.vatCode = QStringLiteral("22");
    r.vatDescription = QStringLiteral("Iva 22%");
    r.vatRate = QStringLiteral("22,00");
    r.vatSlots[0] = {QStringLiteral("1.000,00"), QStringLiteral("22,00"), QStringLiteral("Iva 22%"),
                     QStringLiteral("220,00"), QString()};
    r.taxableTotal = QStringLiteral("1.000,00");
    r.vatTotal = QStringLiteral("220,00");
    r.outOfScopeTotal = QStringLiteral("0,00");
    r.total = QStringLiteral("1.220,00");
    r.kind = QStringLiteral("FATT");
    return r;
}

// The save's statements through the store; the identity of each document.
bool oursNew(const DbConn &conn, const JournalVolume &v, qint64 first, QList<qint64> &ids)
{
    const NumberingConfig cfg = purchaseProtocolNumbering();
    for (qint64 p = first; p < first + intDocuments(); ++p) {
        const PurchaseRow r = document(v, p);
        NumberingCheck check;
        DbError err;
        bool held = false;
        if (!documentNumberTaken(conn, cfg, v.year, p, nullptr, check, err) || check.blnApplies
            || !PurchaseStore::protocolOfJournal(conn, v.year, p, r.supplier.code, r.kind, held, err) || held
            || !documentDateBeforePrevious(conn, cfg, v.year, p, QDate(v.year, 12, 28), check, err))
            return false;
        const PurchaseSaveResult s = PurchaseStore::insert(conn, r);
        if (!s.ok())
            return false;
        ids << s.id;
    }
    return true;
}

bool oursModified(const DbConn &conn, const JournalVolume &v, const QList<qint64> &ids, qint64 first, int round)
{
    for (int i = 0; i < ids.size(); ++i) {
        const PurchaseLoadResult l = PurchaseStore::load(conn, ids.at(i), first + i, v.year);
        if (l.status != PurchaseStatus::Found)
            return false;
        PurchaseRow r = l.loaded.row;
        r.notes = QStringLiteral("nota %1").arg(round);
        if (!PurchaseStore::update(conn, r, ids.at(i), r.protocol).ok())
            return false;
    }
    return true;
}

struct Bare
{
    sqlite3 *db = nullptr;
    QStringList columns;  // every column but the identity
    sqlite3_stmt *taken = nullptr;
    sqlite3_stmt *journal = nullptr;
    sqlite3_stmt *previous = nullptr;
    sqlite3_stmt *insert = nullptr;
    sqlite3_stmt *load = nullptr;
    sqlite3_stmt *update = nullptr;

    sqlite3_stmt *prepare(const QString &sql) { return mhBarePrepare(db, sql.toUtf8().constData()); }
    void prepareAll()
    {
        sqlite3_stmt *info = prepare(QStringLiteral("PRAGMA table_info(tb_documenti_acquisto)"));
        while (sqlite3_step(info) == SQLITE_ROW)
            columns << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(info, 1)));
        sqlite3_finalize(info);
        columns.removeOne(QStringLiteral("I_CodDocumento"));
        taken = prepare(QStringLiteral("SELECT I_CodDocumento FROM tb_documenti_acquisto WHERE N_DocAnnoReg = ? AND "
                                       "I_NumProtocollo = ? LIMIT 1"));
        journal = prepare(QStringLiteral(
            "SELECT 1 FROM tb_prima_nota_main m WHERE m.N_RegAnno = ? AND m.N_RegNumProtocollo = ? AND "
            "UPPER(m.A_RegCausaleContMovimento) IN ('AC', 'NF') AND (UPPER(m.A_RegCausaleContMovimento) <> 'AC' OR "
            "EXISTS (SELECT 1 FROM tb_prima_nota_descrizione d JOIN tb_gruppi g ON g.A_CodGruppo = d.A_CodGruppo "
            "WHERE d.I_NumRegistrazione = m.I_NumRegistrazione AND d.N_RegAnno = m.N_RegAnno AND "
            "UPPER(g.A_GruppoTipo) = 'F' AND CAST(TRIM(d.A_CodConto) AS INTEGER) <> ?)) LIMIT 1"));
        previous = prepare(QStringLiteral("SELECT A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg FROM "
                                          "tb_documenti_acquisto WHERE N_DocAnnoReg = ? AND I_NumProtocollo < ? "
                                          "ORDER BY I_NumProtocollo DESC LIMIT 1"));
        QStringList marks;
        QStringList sets;
        for (const QString &c : columns) {
            marks << QStringLiteral("?");
            if (c != u"A_DocTipo" && c != u"B_DocContabilizzato")
                sets << c + QStringLiteral(" = ?");
        }
        insert = prepare(QStringLiteral("INSERT INTO tb_documenti_acquisto (%1) VALUES (%2)")
                             .arg(columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))));
        load = prepare(QStringLiteral("SELECT * FROM tb_documenti_acquisto WHERE I_CodDocumento = ? AND "
                                      "I_NumProtocollo = ? AND N_DocAnnoReg = ?"));
        update = prepare(QStringLiteral("UPDATE tb_documenti_acquisto SET %1 WHERE I_CodDocumento = ? AND "
                                        "I_NumProtocollo = ? AND N_DocAnnoReg = ?")
                             .arg(sets.join(QStringLiteral(", "))));
    }
    void finalize()
    {
        for (sqlite3_stmt *st : {taken, journal, previous, insert, load, update})
            sqlite3_finalize(st);
    }
    // Every column a text but the protocol, the year, the supplier and the
    // bank (numbers).
    void bindRow(sqlite3_stmt *st, const JournalVolume &v, qint64 protocol, const QString &strNote)
    {
        int i = 0;
        for (const QString &c : columns) {
            if (st == update && (c == u"A_DocTipo" || c == u"B_DocContabilizzato"))
                continue;
            ++i;
            if (c == u"I_NumProtocollo")
                sqlite3_bind_int64(st, i, protocol);
            else if (c == u"N_DocAnnoReg")
                sqlite3_bind_int64(st, i, v.year);
            else if (c == u"I_CodFornitore")
                sqlite3_bind_int64(st, i, v.firstParty + v.customers);
            else if (c.startsWith(u"I_") || c.startsWith(u"B_"))
                sqlite3_bind_int64(st, i, 0);
            else
                mBareBindText(st, i, c == u"A_DocNote" ? strNote : QStringLiteral("Iva 22%"));
        }
    }
    void bindKey(sqlite3_stmt *st, int from, qint64 a, qint64 b, qint64 c)
    {
        sqlite3_bind_int64(st, from, a);
        sqlite3_bind_int64(st, from + 1, b);
        sqlite3_bind_int64(st, from + 2, c);
    }
};

void bareNew(Bare &b, const JournalVolume &v, qint64 first, QList<qint64> &ids, int intCount = intDocuments())
{
    for (qint64 p = first; p < first + intCount; ++p) {
        sqlite3_bind_int64(b.taken, 1, v.year);
        sqlite3_bind_int64(b.taken, 2, p);
        mBareStep(b.taken);
        b.bindKey(b.journal, 1, v.year, p, v.firstParty + v.customers);
        mBareStep(b.journal);
        sqlite3_bind_int64(b.previous, 1, v.year);
        sqlite3_bind_int64(b.previous, 2, p);
        mBareStep(b.previous);
        mBareExec(b.db, "BEGIN");
        b.bindRow(b.insert, v, p, QString());
        mBareStep(b.insert);
        ids << sqlite3_last_insert_rowid(b.db);
        mBareExec(b.db, "COMMIT");
    }
}

void bareModified(Bare &b, const JournalVolume &v, const QList<qint64> &ids, qint64 first, int round)
{
    const int cols = int(b.columns.size()) + 1;
    for (int i = 0; i < ids.size(); ++i) {
        b.bindKey(b.load, 1, ids.at(i), first + i, v.year);
        qint64 sum = 0;
        while (sqlite3_step(b.load) == SQLITE_ROW)
            for (int c = 0; c < cols; ++c)
                sum += sqlite3_column_bytes(b.load, c) + (sqlite3_column_text(b.load, c) ? 1 : 0);
        sqlite3_reset(b.load);
        mBareExec(b.db, "BEGIN");
        b.bindRow(b.update, v, first + i, QStringLiteral("nota %1").arg(round));
        b.bindKey(b.update, int(b.columns.size()) - 1, ids.at(i), first + i, v.year);
        mBareStep(b.update);
        mBareExec(b.db, "COMMIT");
    }
}

// The time of one document's bare statements, run right after each
// wizard document so that both meet the same load of the machine.
using BareOne = std::function<double()>;

// A new document through the wizard: registered and dated 31/12 of the
// year, the supplier confirmed with F9 (its payment term and VAT code
// follow), a total of 1.220,00 (one registration proposed). The time of Fine
// per document, and of the bare statements in bareTotal; the protocols from
// first on, the identity of each in the caller's list.
double wizardNew(const JournalVolume &v, qint64 first, FlexGrid &grid, QLabel &panel, const BareOne &bareOne,
                 double &bareTotal, bool &ok)
{
    using namespace savebench;
    double total = 0;
    bareTotal = 0;
    for (int i = 0; i < intWizardDocuments(); ++i) {
        whenWizard(kWizard, [&](QWidget *w) {
            child<QLineEdit>(w, "txtProtocollo")->setText(QString::number(first + i));
            child<QLineEdit>(w, "txtGiornoReg")->setText(QStringLiteral("31"));
            child<QLineEdit>(w, "txtMeseReg")->setText(QStringLiteral("12"));
            child<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("W-%1").arg(i));
            child<QLineEdit>(w, "txtGiornoDoc")->setText(QStringLiteral("31"));
            child<QLineEdit>(w, "txtMeseDoc")->setText(QStringLiteral("12"));
            child<QLineEdit>(w, "txtAnnoDoc")->setText(QString::number(v.year));
            auto *txtFornitore = child<QLineEdit>(w, "txtCodFornitore");
            txtFornitore->setFocus();
            txtFornitore->setText(QString::number(v.firstParty + v.customers + i % v.suppliers));
            QTest::keyClick(txtFornitore, Qt::Key_F9);
            child<QLineEdit>(w, "txtTotDocInt")->setText(QStringLiteral("1220"));
            total += timeFine(w);
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        ok = ok && frmWizAnaDocumentoAcquisto::RunMe(1, &grid, &panel, blnPreview) == -1;
        bareTotal += bareOne();
    }
    bareTotal /= intWizardDocuments();
    return total / intWizardDocuments();
}

// Each document of the caller's list opened to modify through the wizard
// and saved: the opening (its load) and Fine, per document.
double wizardModified(FlexGrid &grid, QLabel &panel, const BareOne &bareOne, double &bareTotal, bool &ok)
{
    using namespace savebench;
    double total = 0;
    bareTotal = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        grid.setRow(r);
        QElapsedTimer t;
        whenWizard(kWizard, [&](QWidget *w) {
            total += double(t.nsecsElapsed());
            child<QLineEdit>(w, "txtNumeroDoc")->setText(QStringLiteral("W-%1 mod").arg(r));
            total += timeFine(w);
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        t.start();
        ok = ok && frmWizAnaDocumentoAcquisto::RunMe(2, &grid, &panel, blnPreview, grid.textMatrix(r, 3),
                                                      grid.textMatrix(r, 0)) == -1;
        bareTotal += bareOne();
    }
    bareTotal /= grid.rows() - 1;
    return total / (grid.rows() - 1);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    JournalVolume v;
    v.purchaseDocuments = 20000;
    if (mblnBenchSmall()) {
        v.registrations = 1000;
        v.purchaseDocuments = 500;
    }
    SilentPresenter presenter;
    mSetMessagePresenter(&presenter);
    QTemporaryDir tmp;
    DbConn conn;
    Bare bare;
    if (!mblnOpenJournalBenchFile(v, tmp.path(), conn, bare.db))
        return 1;
    bare.prepareAll();
    std::printf("%d registrations and %d purchase documents in the year; %d documents a round, best of %d\n",
                v.registrations, v.purchaseDocuments, intDocuments(), kRounds);

    // Protocols above every stored one and above the journal's, so that no
    // check refuses them.
    qint64 next = qMax<qint64>(v.purchaseDocuments, v.registrations) + 1;
    bool ok = true;
    QList<qint64> oursIds;
    qint64 oursFirst = 0;
    const double mineNew = mdblBestOf(kRounds, [&] {
        oursIds.clear();
        oursFirst = next;
        ok = ok && oursNew(conn, v, next, oursIds);
        next += intDocuments();
    });
    QList<qint64> bareIds;
    qint64 bareFirst = 0;
    const double bareNewTime = mdblBestOf(kRounds, [&] {
        bareIds.clear();
        bareFirst = next;
        bareNew(bare, v, next, bareIds);
        next += intDocuments();
    });
    report(qPrintable(QStringLiteral("%1 new, one after another").arg(intDocuments())), mineNew, bareNewTime);
    mblnBenchCheck(oursIds.size() == intDocuments() && bareIds.size() == intDocuments(),
                   QStringLiteral("%1 documents saved of %2").arg(oursIds.size()).arg(intDocuments()));

    int round = 0;
    const double mineMod = mdblBestOf(kRounds, [&] { ok = ok && oursModified(conn, v, oursIds, oursFirst, ++round); });
    const double bareMod = mdblBestOf(kRounds, [&] { bareModified(bare, v, bareIds, bareFirst, ++round); });
    report(qPrintable(QStringLiteral("%1 loaded and saved modified").arg(intDocuments())), mineMod, bareMod);

    // The wizard, per document, against the bare statements of one.
    savebench::setSaveSession(v.year);
    FlexGrid grid;
    savebench::emptyCallerGrid(grid, 14);
    QLabel panel;
    bool blnWizard = true;
    // The bare documents far above the protocols the wizard proposes.
    QList<qint64> oneIds;
    const qint64 oneFirst = next + 1000000;
    qint64 oneNext = oneFirst;
    double bareOneNew = 0, bareOneMod = 0;
    const double wizNew = wizardNew(v, next, grid, panel, [&] {
        QElapsedTimer t;
        t.start();
        bareNew(bare, v, oneNext++, oneIds, 1);
        return double(t.nsecsElapsed());
    }, bareOneNew, blnWizard);
    report("wizard: Fine of a new document", wizNew, bareOneNew);
    int one = 0;
    const double wizMod = wizardModified(grid, panel, [&] {
        QElapsedTimer t;
        t.start();
        bareModified(bare, v, {oneIds.value(one)}, oneFirst + one, ++round);
        ++one;
        return double(t.nsecsElapsed());
    }, bareOneMod, blnWizard);
    report("wizard: opened modified and Fine", wizMod, bareOneMod);
    mblnBenchCheck(
        grid.rows() - 1 == intWizardDocuments(),
        QStringLiteral("the wizard's list holds %1 documents of %2").arg(grid.rows() - 1).arg(intWizardDocuments()));
    if (!blnWizard)
        mblnBenchCheck(false, QStringLiteral("the wizard failed"));
    ok = ok && blnWizard;
    if (!ok)
        mblnBenchCheck(false, QStringLiteral("the store failed"));
    bare.finalize();
    mCloseDataFile(bare.db);
    conn = DbConn();
    mDbPoolClear();
    return mintBenchExit();
}
