// The save of a sales invoice of 200 rows, new and modified: the wizard's
// Fine (its checks, the store and the caller's list row) against the
// invoice store alone on the same invoice, and the store against the same
// inserts or updates done with prepared statements of the bare SQLite API
// in one transaction, in the same run.
//
//   bench_invoicesave [--rows N] [--small]      (--small: 50 rows)
#include "datagen.h"
#include "partybench.h"
#include "savebench.h"
#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/session.h"
#include "sales/invoices/data/invoicestore.h"
#include "sales/invoices/frmwizanafatturaaccimm.h"
#include "ui/flexgrid.h"

#include <sqlite3.h>

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace savebench;

namespace {

// Seeds a fresh data file with the few records an invoice needs, then times the same save three
// ways: through the wizard's window, through the store and through bare statements. One counter
// hands out invoice numbers, so each new invoice in the first half gets its own. The second half
// stores one more invoice and rewrites that same one in all three ways, using the identities the
// store gave it. The column lists read for the bare inserts are used again for the bare updates,
// so the first half has to run before the second.
constexpr int kYear = 2026;

// One row's values for the bare statements.
void bindRow(sqlite3_stmt *st, const QStringList &cols, qint64 number)
{
    // The qualifier is needed: inside this namespace the plain name finds this three-argument
    // function, which hides the one in savebench.
    savebench::bindRow(st, cols, "I_NumFattura", number, "N_FattAnno", kYear);
}

// An invoice of n rows as the wizard saves it: article A01 at the price of
// the customer's list.
Invoice invoiceOf(qint64 number, int n)
{
    Invoice inv;
    InvoiceHeader &h = inv.header;
    h.number = number;
    h.day = QStringLiteral("10");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.kind = QStringLiteral("ACC");
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 1;
    h.customerName = QStringLiteral("rossi spa");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    // The totals are fixed texts that agree with each other, whatever n is: 1.000,00 at 22% gives
    // 220,00 of VAT and 1.220,00 in all.
    h.goodsTotal = QStringLiteral("1.000,00");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("1.000,00"), QStringLiteral("22,00"),
                         QStringLiteral("220,00")};
    h.vat.taxableTotal = QStringLiteral("1.000,00");
    h.vat.vatTotal = QStringLiteral("220,00");
    h.total = QStringLiteral("1.220,00");
    for (int i = 0; i < n; ++i) {
        InvoiceRow r;
        r.kind = kRowArticle;
        r.articleCode = QStringLiteral("A01");
        r.description = QStringLiteral("Bullone");
        r.unit = QStringLiteral("PZ");
        // Amount is quantity by price, 3 x 90,00 = 270,00; the price has to stay the one main puts
        // in list L1 for A01.
        r.quantity = QStringLiteral("3,00");
        r.price = QStringLiteral("90,00");
        r.amount = QStringLiteral("270,00");
        inv.rows << r;
    }
    return inv;
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int n = frame.intOption(QStringLiteral("--rows"), mintBenchSize(200, 50));
    if (!BenchFrame::blnMakeEmptyDataFile())
        return 1;
    setSaveSession(kYear);

    sqlite3 *db = mhBareOpen();
    // The codes inserted from here on (RD, 22, V, A01, L1, customer 1) are the ones invoiceOf
    // writes and the wizard is given below; change them together.
    mBareExec(db, "INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    mBareExec(db, "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('22', 'iva 22%', '22,00', 0)");
    mBareExec(db, "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    mBareExec(db, "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'Bullone', 'PZ')");
    mBareExec(db, "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A01', '90,00', '0,00', '90,00')");
    mBareExec(db, "INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CodPagamento, A_CodListino, A_CodIva, "
                  "A_CliTipo) VALUES (1, 'rossi spa', 'RD', 'L1', '22', 'CLI')");
    {
        // One open and close before anything is timed, so that the cost of a first connection
        // stays out of the measured rounds.
        DbConn warm;
        mblnOpenDb(warm);
        mCloseDb(warm);
    }
    std::printf("%d rows per invoice\n", n);
    // Shared by all the saves below. The wizard's three rounds take 1, 2 and 3, so the store
    // starts from 4 and the bare inserts go on from wherever the store stopped.
    qint64 number = 1;

    // --- new ------------------------------------------------------------------
    FlexGrid grid;
    emptyCallerGrid(grid, 9);
    QLabel panel;
    // Larger than any real time, so the first round always replaces it.
    double wizardNew = 1e300;
    for (int round = 0; round < 3; ++round) {
        // Set up before RunMe, which shows the window the callback works on. The callback reads
        // number by reference, so number may move on only after RunMe has returned.
        whenWizard(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
            child<QLineEdit>(w, "txtNumeroFattura")->setText(QString::number(number));
            child<QLineEdit>(w, "txtCodCausale")->setText(QStringLiteral("V"));
            auto *txtCliente = child<QLineEdit>(w, "txtCodCliente");
            txtCliente->setText(QStringLiteral("1"));
            QTest::keyClick(txtCliente, Qt::Key_F9);
            key(w, Qt::Key_F2);
            for (int i = 0; i < n; ++i) {
                child<QLineEdit>(w, "txtCodArticolo")->setText(QStringLiteral("A01"));
                child<QLineEdit>(w, "txtQuantitaInt")->setText(QStringLiteral("3"));
                key(w, Qt::Key_Insert);
            }
            // Only Fine is timed; typing the n rows above is not. A window still visible
            // afterwards is closed so that the round can end, and the result of RunMe, -1 for a
            // save, decides whether it counts as failed.
            wizardNew = std::min(wizardNew, timeFine(w));
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        if (frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &grid, &panel, blnPreview) != -1)
            mblnBenchCheck(false, QStringLiteral("wizard save failed"));
        ++number;
    }
    // Looks at the first round's invoice, number 1: a wizard that lost rows would otherwise just
    // seem fast.
    checkStored("the wizard's invoice", "tb_fatture_descrizione", "I_NumFattura", 1, "N_FattAnno", kYear, n);
    // The invoice is built inside the timed call, so filling its n rows counts as part of the
    // store's time.
    const double storeNew = mdblBestOf(5, [&] {
        if (!InvoiceStore::insert(invoiceOf(number++, n)).ok())
            mblnBenchCheck(false, QStringLiteral("store save failed"));
    });
    const BareDocument bare(db, "tb_fatture_main", "tb_fatture_descrizione");
    const QStringList &headerCols = bare.headerCols;
    const QStringList &rowCols = bare.rowCols;
    const double bareNew = mdblBestOf(5, [&] {
        // Taken once per run and captured by value, so that all the rows bound in that run carry
        // the same invoice number.
        const qint64 num = number++;
        bare.insert(db, n, [&](sqlite3_stmt *st, const QStringList &cols) { bindRow(st, cols, num); });
    });
    reportSave("new invoice", wizardNew, storeNew, bareNew);

    // --- modified: every stored row rewritten -----------------------------------
    const qint64 modNumber = number++;
    // Stored outside the timing; its number and identity are what the wizard, the store and the
    // bare updates below all work on.
    const InvoiceSaveResult stored = InvoiceStore::insert(invoiceOf(modNumber, n));
    double wizardMod = 1e300;
    selectStored(grid, stored.id);
    for (int round = 0; round < 3; ++round) {
        whenWizard(QStringLiteral("frmWizAnaFatturaAccImm"), [&](QWidget *w) {
            wizardMod = std::min(wizardMod, timeFine(w));
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        if (frmWizAnaFatturaAccImm::RunMe(2, QStringLiteral("ACC"), &grid, &panel, blnPreview,
                                          QString::number(modNumber), QString::number(stored.id))
            != -1)
            mblnBenchCheck(false, QStringLiteral("wizard modify failed"));
    }
    // Read back after the wizard's rounds, so that the header and rows are as the wizard left
    // them. The bare update finds its rows by the identities loaded here.
    const InvoiceLoadResult loaded = InvoiceStore::load(modNumber, kYear);
    const InvoiceRowsResult loadedRows = InvoiceStore::loadRows(modNumber, kYear);
    Invoice mod;
    mod.header = loaded.header;
    mod.rows = loadedRows.rows;
    const double storeMod = mdblBestOf(5, [&] {
        if (!InvoiceStore::update(mod).ok())
            mblnBenchCheck(false, QStringLiteral("store update failed"));
    });
    // The header's number and year are named apart because the loop below writes the text 22,00
    // into each column of sets, which would destroy the key. The rows name none: bindRow gives
    // them their real number and year again.
    const BareUpdate headerUpdate("tb_fatture_main", headerCols, {"I_NumFattura", "N_FattAnno"}, "I_CodFattura");
    const BareUpdate rowUpdate("tb_fatture_descrizione", rowCols, {}, "I_CodDescFattura");
    const QStringList &sets = headerUpdate.sets;
    const QString &updHeader = headerUpdate.sql, &updRow = rowUpdate.sql;
    const double bareMod = mdblBestOf(5, [&] {
        // One transaction around the header and all rows; without it SQLite would commit after
        // each statement and the time would be mostly that of the commits.
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr;
        sqlite3_prepare_v2(db, updHeader.toUtf8(), -1, &h, nullptr);
        for (int c = 0; c < sets.size(); ++c)
            mBareBindText(h, c + 1, QStringLiteral("22,00"));
        // SQLite counts parameters from 1, so the identity in the WHERE comes right after the
        // columns: with 40 columns in sets it is parameter 41.
        sqlite3_bind_int64(h, int(sets.size()) + 1, stored.id);
        mBareStep(h);
        // Prepared once and bound again for each row. That works only while mBareStep leaves the
        // statement reset, as SQLite refuses new values on one that has been stepped and not
        // reset.
        sqlite3_prepare_v2(db, updRow.toUtf8(), -1, &r, nullptr);
        for (const InvoiceRow &row : mod.rows) {
            bindRow(r, rowCols, modNumber);
            sqlite3_bind_int64(r, int(rowCols.size()) + 1, row.id);
            mBareStep(r);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(r);
        mBareExec(db, "COMMIT");
    });
    reportSave("modified invoice", wizardMod, storeMod, bareMod);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
