// Two copies of the program saving numbered documents into one data file at
// the same time: each save proposes the next number and checks it as the
// wizards do, on a connection with no transaction, then hands the document
// to its store. The store checks the number again inside its own write
// transaction, so that a number another copy stored meanwhile is answered
// "number taken" and never stored twice.
//
// The second copies are this executable run again with --save-loop: two of
// them save the same kind of document in a loop (invoices, delivery notes,
// journal registrations, and journal registrations against a copy that
// numbers them as the posting does), each printing one line per save
// ("S <number>" stored, "T" number taken, "F <details>" failed).
#include "accounting/data/journalnumbering.h"
#include "accounting/data/journalstore.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/numbering.h"
#include "sales/delivery_notes/data/deliverynotenumbering.h"
#include "sales/delivery_notes/data/deliverynotestore.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "testharness.h"

#include <QApplication>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

constexpr int kYear = 2025;
// Saves stored by each copy: enough for the two copies to meet between the
// check and the insert many times over.
constexpr int kSavesPerCopy = 150;
// A copy that meets "number taken" tries again with a fresh proposal; it
// gives up after this many tries in all.
constexpr int kTriesPerCopy = 20 * kSavesPerCopy;

// One save's answer as the loop prints it.
enum class SaveAnswer { Stored, Taken, Failed };

template <class Result>
SaveAnswer answerOf(const Result &res)
{
    if (res.ok())
        return SaveAnswer::Stored;
    return res.status == decltype(res.status)::Failed ? SaveAnswer::Failed : SaveAnswer::Taken;
}

// The kinds of document the loop saves: each proposes its number, checks it
// and saves through its store on conn. With post, the second copy numbers
// its documents as the posting does instead, inside its own transaction.
struct NumberedKind
{
    const char *name;
    const char *table;
    const char *numberColumn;
    const char *yearColumn;
    std::function<bool(const DbConn &, qint64 &, DbError &)> next;
    std::function<bool(const DbConn &, qint64, NumberingCheck &, DbError &)> taken;
    std::function<SaveAnswer(const DbConn &, qint64, DbError &)> save;
    std::function<SaveAnswer(const DbConn &, qint64 &, DbError &)> post = nullptr;
};

Invoice invoice(qint64 number)
{
    Invoice inv;
    inv.header.number = number;
    inv.header.day = QStringLiteral("10");
    inv.header.month = QStringLiteral("03");
    inv.header.year = kYear;
    inv.header.kind = QStringLiteral("IMM");
    inv.header.customerName = QStringLiteral("Rossi");
    InvoiceRow row;
    row.kind = QStringLiteral("A");
    row.description = QStringLiteral("Articolo");
    row.quantity = QStringLiteral("1");
    row.price = QStringLiteral("10,00");
    inv.rows = {row};
    return inv;
}

DeliveryNote deliveryNote(qint64 number)
{
    DeliveryNote note;
    note.header.number = number;
    note.header.day = QStringLiteral("10");
    note.header.month = QStringLiteral("03");
    note.header.year = kYear;
    note.header.customerName = QStringLiteral("Rossi");
    DeliveryNoteRow row;
    row.description = QStringLiteral("Articolo");
    row.quantity = QStringLiteral("1");
    note.rows = {row};
    return note;
}

JournalEntry registration(qint64 number)
{
    JournalEntry e;
    e.number = number;
    e.day = QStringLiteral("10");
    e.month = QStringLiteral("03");
    e.year = kYear;
    e.reasonCode = QStringLiteral("1");
    e.movement = QStringLiteral("GE");
    e.total = QStringLiteral("100,00");
    JournalEntryLine dare;
    dare.group = QStringLiteral("CAS");
    dare.account = QStringLiteral("01");
    dare.sign = QStringLiteral("D");
    dare.dare = QStringLiteral("100,00");
    dare.avere = QStringLiteral("0,00");
    JournalEntryLine avere = dare;
    avere.account = QStringLiteral("02");
    avere.sign = QStringLiteral("A");
    std::swap(avere.dare, avere.avere);
    e.lines = {dare, avere};
    return e;
}

// A registration numbered as the posting numbers them: the next number read
// inside the transaction that writes it.
SaveAnswer postRegistration(const DbConn &conn, qint64 &lngNumber, DbError &err)
{
    TransactionScope scope(conn);
    if (!scope.active()) {
        err = scope.error();
        return SaveAnswer::Failed;
    }
    const JournalSaveResult res = JournalStore::insertNextNumber(conn, registration(0));
    err = res.error;
    if (!res.ok())
        return SaveAnswer::Failed;
    if (!scope.commit()) {
        err = scope.error();
        return SaveAnswer::Failed;
    }
    lngNumber = res.number;
    return SaveAnswer::Stored;
}

const QList<NumberedKind> &kinds()
{
    static const QList<NumberedKind> list{
        {"invoices", "tb_fatture_main", "I_NumFattura", "N_FattAnno",
         [](const DbConn &c, qint64 &next, DbError &err) { return nextInvoiceNumber(c, kYear, next, err); },
         [](const DbConn &c, qint64 n, NumberingCheck &check, DbError &err) {
             return invoiceNumberTaken(c, kYear, n, std::nullopt, check, err);
         },
         [](const DbConn &c, qint64 n, DbError &err) {
             const InvoiceSaveResult res = InvoiceStore::insert(c, invoice(n));
             err = res.error;
             return answerOf(res);
         }},
        {"delivery notes", "tb_bolle_main", "I_NumBolla", "N_BollaAnno",
         [](const DbConn &c, qint64 &next, DbError &err) { return nextDdtNumber(c, kYear, next, err); },
         [](const DbConn &c, qint64 n, NumberingCheck &check, DbError &err) {
             return ddtNumberTaken(c, kYear, n, std::nullopt, check, err);
         },
         [](const DbConn &c, qint64 n, DbError &err) {
             const DdtSaveResult res = DeliveryNoteStore::insert(c, deliveryNote(n));
             err = res.error;
             return answerOf(res);
         }},
        {"journal registrations", "tb_prima_nota_main", "I_NumRegistrazione", "N_RegAnno",
         [](const DbConn &c, qint64 &next, DbError &err) {
             const NumberProposal p = nextJournalNumber(c, kYear);
             err = p.error;
             next = p.text.toLongLong();
             return !p.text.isEmpty();
         },
         [](const DbConn &c, qint64 n, NumberingCheck &check, DbError &err) {
             return documentNumberTaken(c, journalNumbering(), kYear, n, nullptr, check, err);
         },
         [](const DbConn &c, qint64 n, DbError &err) {
             const JournalSaveResult res = JournalStore::insert(c, registration(n));
             err = res.error;
             return answerOf(res);
         }},
    };
    // The journal once more, the second copy posting.
    static const QList<NumberedKind> all = [] {
        QList<NumberedKind> l = list;
        NumberedKind posting = l.last();
        posting.name = "journal registrations against a posting";
        posting.post = postRegistration;
        l << posting;
        return l;
    }();
    return all;
}

void printLine(const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

// The loop of a second copy: kSavesPerCopy documents of the kind stored,
// each numbered with the proposal and checked first, as the wizard does.
int runSaveLoop(const QString &strFolder, int intKind, int intCopy)
{
    gstrDbFolder = strFolder;
    gstrDbPassword = mstrTestPassword();
    const NumberedKind &kind = kinds().at(intKind);
    // The key is derived once, before the start: then both copies begin
    // their loops at the line the test writes to them.
    {
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err)) {
            printLine(QStringLiteral("F ") + err.strDetails.simplified());
            return 1;
        }
        mCloseDb(conn);
    }
    printLine(QStringLiteral("R"));
    char go[8];
    if (!std::fgets(go, sizeof go, stdin))
        return 1;
    int intStored = 0;
    for (int intTry = 0; intTry < kTriesPerCopy && intStored < kSavesPerCopy; ++intTry) {
        DbConn conn;
        DbError err;
        if (!dbOpen(conn, err)) {
            printLine(QStringLiteral("F ") + err.strDetails.simplified());
            continue;
        }
        qint64 lngNumber = 0;
        const bool blnPosting = intCopy == 1 && kind.post;
        NumberingCheck check;
        if (!blnPosting && (!kind.next(conn, lngNumber, err) || !kind.taken(conn, lngNumber, check, err))) {
            printLine(QStringLiteral("F ") + err.strDetails.simplified());
            continue;
        }
        if (check.blnApplies) {
            printLine(QStringLiteral("T"));
            continue;
        }
        switch (blnPosting ? kind.post(conn, lngNumber, err) : kind.save(conn, lngNumber, err)) {
        case SaveAnswer::Stored:
            ++intStored;
            printLine(QStringLiteral("S %1").arg(lngNumber));
            break;
        case SaveAnswer::Taken: printLine(QStringLiteral("T")); break;
        case SaveAnswer::Failed: printLine(QStringLiteral("F ") + err.strDetails.simplified()); break;
        }
        mCloseDb(conn);
        // The user's moment before the next document: without it one copy
        // would hold the other off for whole runs of saves.
        QThread::usleep(QRandomGenerator::global()->bounded(500, 1500));
    }
    return 0;
}

} // namespace

class tst_ConcurrentNumbering : public QObject
{
    Q_OBJECT
private slots:
    void noNumberStoredTwice_data();
    void noNumberStoredTwice();
};

void tst_ConcurrentNumbering::noNumberStoredTwice_data()
{
    QTest::addColumn<int>("kind");
    for (int i = 0; i < kinds().size(); ++i)
        QTest::newRow(kinds().at(i).name) << i;
}

void tst_ConcurrentNumbering::noNumberStoredTwice()
{
    QFETCH(int, kind);
    TestEnv env;
    // A third copy that holds nothing open: the two loops start together.
    mDbPoolClear();
    QList<QProcess *> copies;
    for (int i = 0; i < 2; ++i) {
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--save-loop"), env.dataFolder(), QString::number(kind), QString::number(i)});
        QVERIFY2(p->waitForStarted(kWaitBoundMs), qPrintable(p->errorString()));
        copies << p;
    }
    for (QProcess *p : copies) {
        QVERIFY2(p->canReadLine() || p->waitForReadyRead(kWaitBoundMs), "a copy did not open the data file");
        QCOMPARE(p->readLine().trimmed(), QByteArray("R"));
    }
    for (QProcess *p : copies)
        p->write("go\n");
    for (QProcess *p : copies)
        QVERIFY(p->bytesToWrite() == 0 || p->waitForBytesWritten(kWaitBoundMs));
    QList<qint64> stored;
    int intTaken = 0;
    QStringList failures;
    for (QProcess *p : copies) {
        QVERIFY2(p->waitForFinished(10 * kWaitBoundMs), "a copy did not end its loop");
        QCOMPARE(p->exitCode(), 0);
        const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        int intStoredHere = 0;
        for (const QString &l : lines) {
            if (l.startsWith(u'S')) {
                stored << l.mid(2).toLongLong();
                ++intStoredHere;
            } else if (l == u"T") {
                ++intTaken;
            } else {
                failures << l;
            }
        }
        // Every copy stored all it meant to: no save was lost to the other.
        QCOMPARE(intStoredHere, kSavesPerCopy);
        delete p;
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.mid(0, 3).join(u'\n')));

    // No number twice, neither among the saves answered stored nor in the
    // data file, and every stored save is in the data file.
    const QSet<qint64> distinct(stored.cbegin(), stored.cend());
    QCOMPARE(distinct.size(), stored.size());
    const NumberedKind &k = kinds().at(kind);
    const DbRows twice = TestEnv::query(
        QStringLiteral("SELECT %1, COUNT(*) FROM %2 WHERE %3 = ? GROUP BY %1 HAVING COUNT(*) > 1")
            .arg(QLatin1String(k.numberColumn), QLatin1String(k.table), QLatin1String(k.yearColumn)),
        {kYear});
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("number %1 stored %2 times")
                                             .arg(twice.isEmpty() ? 0 : twice.number(0, 0))
                                             .arg(twice.isEmpty() ? 0 : twice.number(1, 0))));
    const DbRows count = TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                            .arg(QLatin1String(k.table), QLatin1String(k.yearColumn)),
                                        {kYear});
    QCOMPARE(count.number(0, 0), qint64(stored.size()));
    // The copies met when some saves found their number taken (on a machine
    // that ran one copy's loop whole before the other's, they did not).
    if (intTaken == 0)
        qWarning("the two copies never met");
}

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == u"--save-loop")
        return runSaveLoop(args.value(2), args.value(3).toInt(), args.value(4).toInt());
    tst_ConcurrentNumbering t;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&t, argc, argv);
}

#include "tst_concurrentnumbering.moc"
