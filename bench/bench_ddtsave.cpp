// The save and the reading of a delivery note of 200 rows on a year of
// 20,000 delivery notes of 10 rows: the wizard's Fine and the delivery-note
// store, new and modified, against the same inserts or updates done with
// prepared statements of the bare SQLite API in one transaction; the rows
// read for a modification (the store's read, and the wizard's entry into
// the rows step that shows them) against the bare select on a handle open
// already; in the same run.
//
//   bench_ddtsave [--rows N] [--ddts N] [--small]
//
// --small: 50 rows per saved note, 1,000 notes in the year.
#include "datagen.h"
#include "partybench.h"
#include "savebench.h"
#include "core/session.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "ui/flexgrid.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

using namespace savebench;

namespace {

constexpr int kYear = 2025;
// Both whenWizard calls use this name to pick out the wizard's window.
const QString kWizard = QStringLiteral("frmWizAnaBolla");

DeliveryNote noteOf(qint64 number, int n)
{
    // The total is fixed text and does not follow the rows, which carry no price. Only the number
    // and the count of rows vary between notes.
    DeliveryNote note;
    DeliveryNoteHeader &h = note.header;
    h.number = number;
    h.day = QStringLiteral("31");
    h.month = QStringLiteral("12");
    h.year = kYear;
    h.reasonCode = QStringLiteral("V");
    h.reason = QStringLiteral("Vendita");
    h.customerId = 1;
    h.customerName = QStringLiteral("Cliente 00001 S.r.l.");
    h.total = QStringLiteral("1.000,00");
    for (int i = 0; i < n; ++i) {
        DeliveryNoteRow r;
        r.kind = kRowArticle;
        r.articleCode = QStringLiteral("ART00001");
        r.description = QStringLiteral("Articolo numero 1");
        r.unit = QStringLiteral("Pz");
        r.quantity = QStringLiteral("3,00");
        r.packages = QStringLiteral("1");
        note.rows << r;
    }
    return note;
}

// One row's values for the bare statements.
void bindRow(sqlite3_stmt *st, const QStringList &cols, qint64 number)
{
    // The savebench:: prefix is needed: inside this namespace an unqualified bindRow would find
    // only this three-argument function, despite the using directive. In main both are visible and
    // the number of arguments decides.
    savebench::bindRow(st, cols, "I_NumBolla", number, "N_BollaAnno", kYear, QStringLiteral("Articolo"));
}

} // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    const int n = frame.intOption(QStringLiteral("--rows"), mintBenchSize(200, 50));
    DataVolume volume;
    // Zero years means no invoices; the file's volume lies in the delivery notes, which are placed
    // in kYear.
    volume.years = 0;
    // The right-hand side is evaluated first, so the full size is the generator's own default and
    // only --small brings it down to 100. The articles work the same way.
    volume.customers = mintBenchSize(volume.customers, 100);
    volume.articles = mintBenchSize(volume.articles, 100);
    volume.deliveryNotes = frame.intOption(QStringLiteral("--ddts"), mintBenchSize(20000, 1000));
    volume.deliveryNoteYear = kYear;
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    setSaveSession(kYear);
    sqlite3 *db = mhBareOpen();
    // Only the reason code is added by hand. Customer 1 and article ART00001, used by the wizard
    // and by noteOf, are left to the generator.
    mBareExec(db, "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    std::printf("%d delivery notes of %d rows in %d; %d rows per saved note\n", volume.deliveryNotes,
                volume.rowsPerDeliveryNote, kYear, n);
    // The first number after the generator's, 20,001 by default. It moves on with every save,
    // including those of the bare inserts, so none meets a note already stored.
    qint64 number = volume.deliveryNotes + 1;

    // --- new ------------------------------------------------------------------
    FlexGrid grid;
    emptyCallerGrid(grid, 6);
    QLabel panel;
    double wizardNew = 1e300;
    for (int round = 0; round < 3; ++round) {
        // The work is set up before RunMe opens the window. It captures number by reference, which
        // still has this round's value when the field is filled, since it is raised only after
        // RunMe returns.
        whenWizard(kWizard, [&](QWidget *w) {
            child<QLineEdit>(w, "txtNumeroDDT")->setText(QString::number(number));
            child<QLineEdit>(w, "txtGiornoDDT")->setText(QStringLiteral("31"));
            child<QLineEdit>(w, "txtMeseDDT")->setText(QStringLiteral("12"));
            child<QLineEdit>(w, "txtCodCausale")->setText(QStringLiteral("V"));
            // The customer's code has to be in the field before F9 is sent to it; F2 then leaves
            // the header for the rows.
            auto *txtCliente = child<QLineEdit>(w, "txtCodCliente");
            txtCliente->setText(QStringLiteral("1"));
            QTest::keyClick(txtCliente, Qt::Key_F9);
            key(w, Qt::Key_F2);
            for (int i = 0; i < n; ++i) {
                child<QLineEdit>(w, "txtCodArticolo")->setText(QStringLiteral("ART00001"));
                child<QLineEdit>(w, "txtQuantitaInt")->setText(QStringLiteral("3"));
                key(w, Qt::Key_Insert);
            }
            // Only Fine is timed; the n rows were entered before. The best of three rounds is
            // kept.
            wizardNew = std::min(wizardNew, timeFine(w));
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        // -1 is the result of a successful save. A failed round is recorded by the check and the
        // run goes on, so the other figures are still printed.
        if (frmWizAnaBolla::RunMe(1, &grid, &panel, blnPreview) != -1)
            mblnBenchCheck(false, QStringLiteral("wizard save failed"));
        ++number;
    }
    // Confirms that the first note typed in has all its n rows; otherwise the wizard's time would
    // belong to a smaller save.
    checkStored("the wizard's delivery note", "tb_bolle_descrizione", "I_NumBolla", volume.deliveryNotes + 1,
                "N_BollaAnno", kYear, n);
    // Building the note is part of the timed work, as is the check of the result.
    const double storeNew = mdblBestOf(5, [&] {
        if (!DeliveryNoteStore::insert(noteOf(number++, n)).ok())
            mblnBenchCheck(false, QStringLiteral("store save failed"));
    });
    const BareDocument bare(db, "tb_bolle_main", "tb_bolle_descrizione");
    const QStringList &headerCols = bare.headerCols;
    const QStringList &rowCols = bare.rowCols;
    const double bareNew = mdblBestOf(5, [&] {
        const qint64 num = number++;
        // This call picks the three-argument bindRow above, which adds the column names and the
        // year.
        bare.insert(db, n, [&](sqlite3_stmt *st, const QStringList &cols) { bindRow(st, cols, num); });
    });
    reportSave("new DDT", wizardNew, storeNew, bareNew);

    // --- modified: every stored row rewritten ----------------------------------
    const qint64 modNumber = number++;
    const DdtSaveResult stored = DeliveryNoteStore::insert(noteOf(modNumber, n));
    selectStored(grid, stored.id);
    // Two separate minimums: the step that reads and shows the rows, and the save itself. They
    // need not come from the same round.
    double wizardMod = 1e300, wizardRows = 1e300;
    for (int round = 0; round < 3; ++round) {
        whenWizard(kWizard, [&](QWidget *w) {
            QElapsedTimer t;
            t.start();
            // F2 has to come before Fine: it brings the rows in under its own timer, so that
            // reading is not counted in the save timed next.
            key(w, Qt::Key_F2);  // the rows are read and shown
            wizardRows = std::min(wizardRows, double(t.nsecsElapsed()));
            wizardMod = std::min(wizardMod, timeFine(w));
            if (w->isVisible())
                w->close();
        });
        bool blnPreview = false;
        // For a modification the wizard also receives the number and the id of the note, both as
        // text.
        if (frmWizAnaBolla::RunMe(2, &grid, &panel, blnPreview, QString::number(modNumber), QString::number(stored.id))
            != -1)
            mblnBenchCheck(false, QStringLiteral("wizard modify failed"));
    }
    // Read back from the data file because the rows need their stored ids: the bare update
    // addresses each row by row.id.
    DeliveryNote mod;
    mod.header = DeliveryNoteStore::load(modNumber, kYear).header;
    mod.rows = DeliveryNoteStore::loadRows(modNumber, kYear).rows;
    const double storeMod = mdblBestOf(5, [&] {
        if (!DeliveryNoteStore::update(mod, true).ok())
            mblnBenchCheck(false, QStringLiteral("store update failed"));
    });
    const BareUpdate headerUpdate("tb_bolle_main", headerCols, {"N_BollaAnno"}, "I_CodBolla");
    const BareUpdate rowUpdate("tb_bolle_descrizione", rowCols, {"N_BollaAnno", "A_DescBollaTipoArticolo"},
                               "I_CodDescBolla");
    const QStringList &sets = headerUpdate.sets, &rowSets = rowUpdate.sets;
    const QString &updHeader = headerUpdate.sql, &updRow = rowUpdate.sql;
    const double bareMod = mdblBestOf(5, [&] {
        mBareExec(db, "BEGIN");
        sqlite3_stmt *h = nullptr, *r = nullptr;
        sqlite3_prepare_v2(db, updHeader.toUtf8(), -1, &h, nullptr);
        // The column that holds the number is found by its name at the start of the entry, so its
        // place in the list does not matter. The remaining header columns get "0".
        for (int c = 0; c < sets.size(); ++c)
            mBareBindText(h, c + 1,
                          sets.at(c).startsWith(QLatin1String("I_NumBolla")) ? QString::number(modNumber)
                                                                             : QStringLiteral("0"));
        // Parameters count from 1, so the columns take 1 to sets.size() and the id in the WHERE
        // clause takes the next one.
        sqlite3_bind_int64(h, int(sets.size()) + 1, stored.id);
        mBareStep(h);
        sqlite3_prepare_v2(db, updRow.toUtf8(), -1, &r, nullptr);
        // The statement is prepared once for all rows. Each pass binds every column again, then
        // the id of that row, and runs it.
        for (const DeliveryNoteRow &row : mod.rows) {
            for (int c = 0; c < rowSets.size(); ++c)
                mBareBindText(r, c + 1,
                              rowSets.at(c).startsWith(QLatin1String("I_NumBolla")) ? QString::number(modNumber)
                                                                                    : QStringLiteral("Articolo"));
            sqlite3_bind_int64(r, int(rowSets.size()) + 1, row.id);
            mBareStep(r);
        }
        sqlite3_finalize(h);
        sqlite3_finalize(r);
        mBareExec(db, "COMMIT");
    });
    reportSave("modified DDT", wizardMod, storeMod, bareMod);

    // --- the rows read for a modification ----------------------------------------
    const double storeRows = mdblBestOf(5, [&] {
        if (DeliveryNoteStore::loadRows(modNumber, kYear).rows.size() != n)
            mblnBenchCheck(false, QStringLiteral("rows not read"));
    });
    DbConn conn;
    DbError dbErr;
    // Opened before the timing and closed after it, so that storeRowsOpen holds the read alone.
    dbOpen(conn, dbErr);
    const double storeRowsOpen = mdblBestOf(5, [&] { DeliveryNoteStore::loadRows(conn, modNumber, kYear); });
    mCloseDb(conn);
    const char *selectRows =
        "SELECT I_CodDescBolla, A_CodArticolo, A_DescBollaArticolo, A_DescBollaUnitaMisura, A_DescBollaQuantita, "
        "A_DescBollaColli, A_DescBollaTipoArticolo, A_DescBollaPrezzo, A_DescBollaImpTot, A_DescBollaSconto "
        "FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND N_BollaAnno = ? ORDER BY I_CodDescBolla";
    // Prepare and finalize are inside the timed work, so the bare figure includes compiling the
    // statement; only the handle is open already.
    const double bareRows = mdblBestOf(5, [&] {
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, selectRows, -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, modNumber);
        sqlite3_bind_int64(st, 2, kYear);
        int rows = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            // The bound 10 must match the number of columns in selectRows. Each value is turned
            // into a QString and dropped, which makes the bare read pay for the conversion to text
            // too; a NULL column gives a null string.
            for (int c = 0; c < 10; ++c)
                (void)QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            ++rows;
        }
        sqlite3_finalize(st);
        // A count other than n would mean that the bare select read a different note than the
        // store did, and the ratios below would not compare like with like.
        if (rows != n)
            mblnBenchCheck(false, QStringLiteral("bare rows not read"));
    });
    // All three lines divide by the same bareRows, so they can be compared with each other
    // directly.
    report("rows of a DDT: store / bare", storeRows, bareRows, "bare");
    report("rows of a DDT: store, connection open / bare", storeRowsOpen, bareRows, "bare");
    report("rows of a DDT: wizard rows step / bare", wizardRows, bareRows, "bare");
    mCloseDataFile(db);
    mDbPoolClear();
    return mintBenchExit();
}
