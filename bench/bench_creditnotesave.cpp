// The save of a customer credit note of 200 rows, new and modified, on a
// data file whose working year already holds 2,000 credit notes (the
// generator's): the wizard's Fine (its checks on number and date, the store
// and the caller's list row) and the credit-note store alone, each against
// the same inserts or updates done with prepared statements of the bare
// SQLite API in one transaction, in the same run. The target: each save at
// most 3 times the bare writes.
//
//   bench_creditnotesave [--rows N] [--notes N] [--small]
//
// --small: 50 rows per credit note, 200 credit notes in the year.
#include "datagen.h"
#include "partybench.h"
#include "savebench.h"
#include "core/emptydb.h"
#include "core/session.h"
#include "sales/credit_notes/data/creditnotestore.h"
#include "sales/credit_notes/frmwizananotacredito.h"
#include "ui/flexgrid.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

constexpr int kYear = 2025;
// Only verdict uses this limit, and it only prints: a save over the target does not change the
// exit code.
constexpr double kTarget = 3.0;

// A credit note of n rows as the wizard saves it: article A01 at the price
// of the customer's list.
CreditNote noteOf(qint64 number, int n)
{
    // The header amounts are fixed text that fits 200 rows: 200 times 30,00 makes 6.000,00, VAT at
    // 22% adds 1.320,00, and the total is 7.320,00. They do not follow n, so a note of 50 rows is
    // written with the same header.
    CreditNote note;
    CreditNoteHeader &h = note.header;
    h.number = number;
    h.day = QStringLiteral("31");
    h.month = QStringLiteral("12");
    h.year = kYear;
    h.reasonCode = QStringLiteral("R");
    h.reason = QStringLiteral("Reso merce");
    h.customerId = 1;
    h.customerName = QStringLiteral("Rossi spa");
    h.paymentCode = QStringLiteral("RD");
    h.payment = QStringLiteral("Rimessa diretta");
    h.vatCode = QStringLiteral("22");
    h.vatDescription = QStringLiteral("Iva 22%");
    h.goodsTotal = QStringLiteral("6.000,00");
    h.vat.vatSlots[0] = {QStringLiteral("22,00"), QStringLiteral("6.000,00"), QStringLiteral("22,00"),
                         QStringLiteral("1.320,00")};
    h.vat.taxableTotal = QStringLiteral("6.000,00");
    h.vat.vatTotal = QStringLiteral("1.320,00");
    h.total = QStringLiteral("7.320,00");
    for (int i = 0; i < n; ++i) {
        CreditNoteRow r;
        r.kind = kRowArticle;
        r.articleCode = QStringLiteral("A01");
        r.description = QStringLiteral("Bullone");
        r.unit = QStringLiteral("Pz");
        r.quantity = QStringLiteral("3,00");
        r.price = QStringLiteral("10,00");
        r.amount = QStringLiteral("30,00");
        note.rows << r;
    }
    return note;
}

void verdict(const char *what, double ours, double bare)
{
    // The limit itself still counts as within: 30 ms against 10 ms gives 3.0 and passes, 31 ms
    // gives 3.1 and prints OVER.
    std::printf("%-44s %s (target %.0fx the bare writes)\n", what, ours / bare <= kTarget ? "within" : "OVER",
                kTarget);
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    // An explicit --rows or --notes replaces the size that the default or --small would give.
    const int n = frame.intOption(QStringLiteral("--rows"), mintBenchSize(200, 50));
    DataVolume volume;
    volume.customers = mintBenchSize(500, 100);
    volume.articles = 100;
    volume.invoicesPerYear = 100;
    volume.rowsPerInvoice = 1;
    volume.creditNotesPerYear = frame.intOption(QStringLiteral("--notes"), mintBenchSize(2000, 200));
    volume.rowsPerCreditNote = 5;
    QString err;
    // The data is generated only if the empty file was created; err then holds the message of
    // whichever step failed.
    if (!mblnCreateEmptyDataFile(mstrDbFilePath(), gstrDbPassword, err) || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    savebench::setSaveSession(kYear);

    // This handle stays open until the end of main, so the bare figures contain no open or close.
    sqlite3 *db = mhBareOpen();
    // The codes typed into the wizard and carried by noteOf need rows to refer to. They are added
    // with the bare API before any timing starts.
    mBareExec(db, "INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('RD', 'rimessa diretta')");
    mBareExec(db, "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('R', 'reso merce')");
    mBareExec(db, "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'Bullone', 'PZ')");
    // List L1 gives A01 the price 10,00, the same as in noteOf's rows, so the wizard and the store
    // write comparable rows although no price is typed into the wizard.
    mBareExec(db, "INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A01', '10,00', '0,00', '10,00')");
    mBareExec(db, "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, "
                  "B_IvaFuoriCampo) VALUES ('22', 'iva 22%', '22,00', 0)");
    // Customer 1 comes from the generator, so this update has to follow mblnGenerateData. It ties
    // the customer to the payment, price list and VAT code inserted above.
    mBareExec(db, "UPDATE tb_clienti SET A_CliRagioneSociale = 'rossi spa', A_CodPagamento = 'RD', "
                  "A_CodListino = 'L1', A_CodIva = '22', A_CliTipo = 'CLI' WHERE I_CodCliente = 1");
    {
        // One open and close through the program's own routines before anything is timed, so the
        // first save does not carry the cost of the first connection.
        DbConn warm;
        mblnOpenDb(warm);
        mCloseDb(warm);
    }
    std::printf("%d rows per credit note, %d credit notes in the year\n", n, volume.creditNotesPerYear);
    // The first number after the generator's, 2,001 by default. Every save below moves it on, so
    // no two notes of the year share a number.
    qint64 number = volume.creditNotesPerYear + 1;

    // --- new ------------------------------------------------------------------
    FlexGrid grid;
    savebench::emptyCallerGrid(grid, 8);
    QLabel panel;
    double wizardNew = 1e300;
    for (int round = 0; round < 3; ++round) {
        // The steps are handed over before RunMe, since the wizard they work on exists only once
        // RunMe has opened it.
        savebench::whenWizard(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
            savebench::child<QLineEdit>(w, "txtNumeroDoc")->setText(QString::number(number));
            savebench::child<QLineEdit>(w, "txtGiornoDoc")->setText(QStringLiteral("31"));
            savebench::child<QLineEdit>(w, "txtMeseDoc")->setText(QStringLiteral("12"));
            savebench::child<QLineEdit>(w, "txtCodCausale")->setText(QStringLiteral("R"));
            auto *txtCliente = savebench::child<QLineEdit>(w, "txtCodCliente");
            txtCliente->setText(QStringLiteral("1"));
            // F9 goes to the customer field itself, after the code is in it. F2 follows once the
            // header is filled in, and only then are the row fields used.
            QTest::keyClick(txtCliente, Qt::Key_F9);
            savebench::key(w, Qt::Key_F2);
            // Insert is sent after each article and quantity, once per row. All this typing lies
            // outside the timing, which begins in timeFine.
            for (int i = 0; i < n; ++i) {
                savebench::child<QLineEdit>(w, "txtCodArticolo")->setText(QStringLiteral("A01"));
                savebench::child<QLineEdit>(w, "txtQuantitaInt")->setText(QStringLiteral("3"));
                savebench::key(w, Qt::Key_Insert);
            }
            wizardNew = std::min(wizardNew, savebench::timeFine(w));
            // A wizard still open after Fine is closed here so that the round can end; the result
            // of RunMe then tells whether the save worked.
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        // The first argument is 1 for a new note and 2, further down, for a modified one. Any
        // result other than -1 counts as a failed save.
        if (frmWizAnaNotaCredito::RunMe(1, &grid, &panel, blnPreview) != -1)
            mblnBenchCheck(false, QStringLiteral("wizard save failed"));
        ++number;
    }
    // Looks up the note of the first round and expects n rows in it. If some keystrokes had not
    // produced a row, the wizard would have been timed on a shorter document than the store and
    // the bare writes.
    savebench::checkStored("the wizard's credit note", "tb_notecredito_descrizione", "I_NumNotaCredito",
                           volume.creditNotesPerYear + 1, "N_NotCrAnno", kYear, n);
    // noteOf runs inside the timed work, so the store's figure includes building the note in
    // memory.
    const double storeNew = mdblBestOf(5, [&] {
        if (!CreditNoteStore::insert(noteOf(number++, n)).ok())
            mblnBenchCheck(false, QStringLiteral("store save failed"));
    });
    // headerCols and rowCols are references into bare, which therefore has to live as long as the
    // update statements built from them.
    const savebench::BareDocument bare(db, "tb_notecredito_main", "tb_notecredito_descrizione");
    const QStringList &headerCols = bare.headerCols;
    const QStringList &rowCols = bare.rowCols;
    const double bareNew = mdblBestOf(5, [&] {
        const qint64 num = number++;
        // The binder gets each statement together with its column list, so it can place number and
        // year by column name and not by position.
        bare.insert(db, n, [&](sqlite3_stmt *st, const QStringList &cols) {
            savebench::bindRow(st, cols, "I_NumNotaCredito", num, "N_NotCrAnno", kYear);
        });
    });
    savebench::reportSave("new credit note", wizardNew, storeNew, bareNew);
    verdict("new credit note: wizard Fine", wizardNew, bareNew);

    // --- modified: every stored row rewritten -----------------------------------
    const qint64 modNumber = number++;
    const CreditNoteSaveResult stored = CreditNoteStore::insert(noteOf(modNumber, n));
    double wizardMod = 1e300;
    // The caller's grid has to point at the stored note before the wizard is opened to modify it.
    savebench::selectStored(grid, stored.id);
    for (int round = 0; round < 3; ++round) {
        savebench::whenWizard(QStringLiteral("frmWizAnaNotaCredito"), [&](QWidget *w) {
            // Fine is pressed without changing a field, so the note is saved with the content it
            // already has.
            wizardMod = std::min(wizardMod, savebench::timeFine(w));
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        if (frmWizAnaNotaCredito::RunMe(2, &grid, &panel, blnPreview, QString::number(modNumber),
                                        QString::number(stored.id))
            != -1)
            mblnBenchCheck(false, QStringLiteral("wizard modify failed"));
    }
    // The note is read back and not taken from noteOf, because the updates need the ids the data
    // file gave to the rows; the bare update below binds row.id.
    CreditNote mod;
    mod.header = CreditNoteStore::load(modNumber, kYear).header;
    mod.rows = CreditNoteStore::loadRows(modNumber, kYear).rows;
    const double storeMod = mdblBestOf(5, [&] {
        if (!CreditNoteStore::update(mod).ok())
            mblnBenchCheck(false, QStringLiteral("store update failed"));
    });
    const savebench::BareUpdate headerUpdate("tb_notecredito_main", headerCols,
                                             {"N_NotCrAnno", "B_NotCrContabilizzata"}, "I_CodNotaCredito");
    const savebench::BareUpdate rowUpdate("tb_notecredito_descrizione", rowCols,
                                          {"N_NotCrAnno", "A_DescNotCrTipoArticolo"}, "I_CodDescNotaCredito");
    const QStringList &sets = headerUpdate.sets, &rowSets = rowUpdate.sets;
    const QString &updHeader = headerUpdate.sql, &updRow = rowUpdate.sql;
    // bindRow works on plain column names, while the entries of rowSets go on after the name.
    // Cutting at the first space leaves the name: an entry that starts with "A_CodArticolo "
    // becomes "A_CodArticolo".
    const QStringList rowSetCols = [&] {
        QStringList cols;
        for (const QString &c : rowSets)
            cols << c.section(u' ', 0, 0);
        return cols;
    }();
    const double bareMod = mdblBestOf(5, [&] {
        // One transaction around the header and all rows, so the bare side pays for a single
        // commit.
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr;
        sqlite3_prepare_v2(db, updHeader.toUtf8(), -1, &h, nullptr);
        // SQLite numbers parameters from 1, hence c + 1. The first column set takes the note's
        // number and the others a filler text.
        for (int c = 0; c < sets.size(); ++c)
            mBareBindText(h, c + 1, c == 0 ? QString::number(modNumber) : QStringLiteral("22,00"));
        // The id belongs to the WHERE clause and takes the parameter after the last column set:
        // with 30 columns it is number 31.
        sqlite3_bind_int64(h, int(sets.size()) + 1, stored.id);
        mBareStep(h);
        sqlite3_prepare_v2(db, updRow.toUtf8(), -1, &r, nullptr);
        // The row statement is prepared once and bound again for each row; only the id differs
        // from row to row.
        for (const CreditNoteRow &row : mod.rows) {
            savebench::bindRow(r, rowSetCols, "I_NumNotaCredito", modNumber, "N_NotCrAnno", kYear);
            sqlite3_bind_int64(r, int(rowSetCols.size()) + 1, row.id);
            mBareStep(r);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(r);
        mBareExec(db, "COMMIT");
    });
    savebench::reportSave("modified credit note", wizardMod, storeMod, bareMod);
    verdict("modified credit note: wizard Fine", wizardMod, bareMod);
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
