// The delivery-note register over one year of 20,000 notes from the
// generator: "Tutti" loaded and shown and the "Data" order as ratios to the
// bare query of the year; and the printed note of 1,000 rows built and
// written as PDF, in pages per second against the same rows drawn as bare
// one-row tables. All in the same run.
//
//   bench_ddtregister [--ddts N] [--rows N] [--small]
//
// --small: 1,000 notes in the year, a printed note of 100 rows.
#include "printbench.h"
#include "registerbench.h"

#include "core/db.h"
#include "core/globals.h"
#include "core/session.h"
#include "sales/delivery_notes/data/deliverynoteregister.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "sales/delivery_notes/frmlistbolle.h"
#include "sales/delivery_notes/frmstampabolla.h"

namespace {

constexpr int kYear = 2025;

QStringList textsOf(int i)
{
    return {QStringLiteral("ART%1").arg(i, 5, 10, QLatin1Char('0')),
            QStringLiteral("Articolo consegnato numero %1, confezione da dodici pezzi").arg(i),
            QStringLiteral("Pz"),
            QStringLiteral("%1,00").arg(i % 40 + 1),
            QStringLiteral("1.%1,50").arg(i % 1000, 3, 10, QLatin1Char('0')),
            QStringLiteral("10,00"),
            QString::number(i % 9 + 1)};
}

// A note of intRows rows, prices printed, after the generator's notes.
bool storePrintedNote(qint64 number, int intRows, QString &strError)
{
    DeliveryNote note;
    DeliveryNoteHeader &h = note.header;
    h.number = number;
    h.day = QStringLiteral("05");
    h.month = QStringLiteral("03");
    h.year = kYear;
    h.reason = QStringLiteral("Vendita");
    h.customerId = 1;
    h.customerName = QStringLiteral("Rossi S.p.A.");
    h.printPrices = true;
    h.carrier = QStringLiteral("Bartolini");
    h.weight = QStringLiteral("120,50");
    h.packages = 40;
    for (int i = 1; i <= intRows; ++i) {
        const QStringList t = textsOf(i);
        DeliveryNoteRow r;
        r.kind = kRowArticle;
        r.articleCode = t.at(0);
        r.description = t.at(1);
        r.unit = t.at(2);
        r.quantity = t.at(3);
        r.price = t.at(4);
        r.discount = t.at(5);
        r.packages = t.at(6);
        note.rows << r;
    }
    return printbench::saveWithSettingsRow([&](const DbConn &conn) { return DeliveryNoteStore::insert(conn, note); }, strError);
}

}  // namespace

int main(int argc, char **argv)
{
    BenchFrame frame(argc, argv);
    DataVolume volume;
    volume.years = 0;
    volume.customers = mintBenchSize(500, 100);
    volume.articles = 50;
    volume.deliveryNotes = frame.intOption(QStringLiteral("--ddts"), mintBenchSize(20000, 1000));
    volume.deliveryNoteYear = kYear;
    const int rows = frame.intOption(QStringLiteral("--rows"), mintBenchSize(1000, 100));
    QString err;
    if (!BenchFrame::blnMakeEmptyDataFile() || !mblnGenerateData(volume, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    gintFiscalYear = kYear;
    SessionValues s = currentSession();
    s.intFiscalYear = kYear;
    setCurrentSession(s);

    int intListed = 0;
    const double bare = mdblBareYearQuery(mRegisterStatement(ddtRegisterTable(), kYear, 0).sql, kYear, intListed);
    if (bare < 0
        || !mblnBenchCheck(intListed == volume.deliveryNotes,
                           QStringLiteral("the register's statement reads %1 notes").arg(intListed)))
        return 1;
    frmListBolle::RunMe();
    const RegisterUnderTest r = RegisterUnderTest::find("frmListBolle");
    if (!r.list)
        return 1;
    const double all = r.loadAll(intListed);
    if (all < 0)
        return 1;
    const double byDate = r.sortBy(1);
    r.list->closeWindow();
    std::printf("delivery-note register, %d notes of %d\n", intListed, kYear);
    mPrintRatioLine("\"Tutti\" loaded and shown", all, bare, 2.5);
    mPrintRatioLine("order by \"Data\"", byDate, bare, 1.5);

    const qint64 number = volume.deliveryNotes + 1;
    if (!storePrintedNote(number, rows, err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    auto *w = PrintPreviewWindow::instance<frmStampaBolla>();
    const bool ok = printbench::report("delivery note", rows, *w,
                                       [&] { w->RunMe(QString::number(number), false); },
                                       {1134, 5598, 648, 1296, 1300, 600, 600}, textsOf);
    w->Unload();
    mDbPoolClear();
    return ok ? mintBenchExit() : 1;
}
