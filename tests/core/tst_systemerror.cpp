// The system's failures are told in Italian: each error number that opening,
// reading, writing or replacing a file and starting a program meet has its
// own words, never the system's text; any other is named by its number. A
// failed operation of a file says the system's reason, or, where Qt refused
// it by a check of its own, the kind of failure.
#include "core/systemerror.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <set>

#include <sys/resource.h>

namespace {

// Checks the Italian wording of system errors twice: against a fixed table of error numbers, and
// against failures provoked on a real file system. The table supplies the rows of the table test
// and is walked again inside it to find two numbers that share their words. The file test turns a
// short key into a file name, an open mode and bytes to write, runs the operation under a
// temporary process-wide size limit, and takes the text before putting the limit back.
struct Reason
{
    int number;
    // UTF-8 bytes with accented letters, so they have to be decoded with fromUtf8 before they are
    // compared.
    const char *text;
};

// The error numbers of opening, reading, writing, replacing and locking a
// file and of starting a program.
const Reason kReasons[] = {
    {EPERM, "operazione non permessa"},
    {ENOENT, "il file o la cartella non esiste"},
    {EINTR, "operazione interrotta"},
    {EIO, "errore di lettura o di scrittura sul disco"},
    {ENXIO, "il dispositivo non esiste o non risponde"},
    {E2BIG, "gli argomenti del programma sono troppo lunghi"},
    {ENOEXEC, "il file non è un programma che si possa avviare"},
    {EBADF, "il file non è aperto (errore interno)"},
    {EAGAIN, "risorsa del sistema momentaneamente non disponibile: riprovare"},
    {ENOMEM, "memoria insufficiente"},
    {EACCES, "permesso negato"},
    {EFAULT, "indirizzo di memoria non valido (errore interno)"},
    {EBUSY, "il file è in uso da parte di un altro programma"},
    {EEXIST, "il file esiste già"},
    {EXDEV, "il file non si può spostare su un altro disco"},
    {ENODEV, "il dispositivo non consente l'operazione"},
    {ENOTDIR, "una parte del percorso non è una cartella"},
    {EISDIR, "è una cartella"},
    {EINVAL, "argomento non valido"},
    {ENFILE, "troppi file aperti nel sistema"},
    {EMFILE, "troppi file aperti dal programma"},
    {ETXTBSY, "il file è un programma in esecuzione"},
    {EFBIG, "il file supera la dimensione massima consentita"},
    {ENOSPC, "spazio esaurito sul disco"},
    {ESPIPE, "il file non consente di spostarsi al suo interno"},
    {EROFS, "il disco è di sola lettura"},
    {EMLINK, "troppi collegamenti al file"},
    {EPIPE, "il programma che riceveva i dati è terminato"},
    {ENAMETOOLONG, "il nome del file è troppo lungo"},
    {ENOLCK, "il sistema non ha blocchi dei file disponibili"},
    {ENOSYS, "funzione non disponibile nel sistema"},
    {ENOTEMPTY, "la cartella non è vuota"},
    {ELOOP, "troppi collegamenti simbolici nel percorso"},
    {EOVERFLOW, "il file è troppo grande per essere letto"},
    {ELIBBAD, "una libreria del programma è danneggiata"},
    {EOPNOTSUPP, "operazione non supportata dal disco o dal file"},
    {ETIMEDOUT, "tempo scaduto: il disco o la rete non risponde"},
    {ESTALE, "il file sulla rete non è più disponibile"},
    {EDQUOT, "spazio concesso all'utente esaurito sul disco"},
    {ECANCELED, "operazione annullata"},
};

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data; the column
// names are the link between the two and must match the QFETCH names.
class TestSystemError : public QObject
{
    Q_OBJECT
private slots:
    void numbersOfFileWork_data();
    void numbersOfFileWork();
    void otherNumbers();
    void failedFiles_data();
    void failedFiles();
};

void TestSystemError::numbersOfFileWork_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");
    // The rows come straight from the table, so a number added there is tested with no other
    // change. The system's own text serves only as the row's name.
    for (const Reason &r : kReasons)
        QTest::newRow(std::strerror(r.number)) << r.number << QString::fromUtf8(r.text);
}

// Each number has words of its own, never the system's.
void TestSystemError::numbersOfFileWork()
{
    QFETCH(int, number);
    QFETCH(QString, reason);
    const QString text = mstrSystemError(number);
    QCOMPARE(text, reason);
    // Ignoring case and searching inside the text also catches the system's message when it is
    // merely appended to the Italian words or capitalised differently.
    QVERIFY(!text.contains(QString::fromLocal8Bit(std::strerror(number)), Qt::CaseInsensitive));
    // Collects the words of the other numbers. Entries are left out by value, not by position, so
    // two names for one number, such as EWOULDBLOCK where it equals EAGAIN, would not count as a
    // clash.
    std::set<QString> others;
    for (const Reason &r : kReasons)
        if (r.number != number)
            others.insert(mstrSystemError(r.number));
    QVERIFY2(!others.count(text), "two numbers share their words");
}

// A number of no other meaning here is named, in Italian, by its figure.
void TestSystemError::otherNumbers()
{
    // A genuine error number that the table does not list, so it takes the numbered form just as
    // an invented one does.
    QCOMPARE(mstrSystemError(EREMCHG), QString("errore di sistema n. %1").arg(EREMCHG));
    QCOMPARE(mstrSystemError(4242), QString("errore di sistema n. 4242"));
    // Zero means no error to the system, yet it gets the numbered form too, not an empty text or a
    // word for success.
    QCOMPARE(mstrSystemError(0), QString("errore di sistema n. 0"));
}

// The first column is a key that failedFiles() compares with its branches. A new row needs a
// branch with the same spelling, or the file is left without a name and behaves like the last row.
void TestSystemError::failedFiles_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    QTest::newRow("a file that does not exist, read") << "missing" << "il file o la cartella non esiste";
    QTest::newRow("a folder opened for writing") << "folder" << "è una cartella";
    QTest::newRow("a path that goes through a file") << "through" << "una parte del percorso non è una cartella";
    QTest::newRow("links that lead to each other") << "loop" << "troppi collegamenti simbolici nel percorso";
    QTest::newRow("a name longer than the system takes") << "long" << "il nome del file è troppo lungo";
    QTest::newRow("a full disk") << "full" << "spazio esaurito sul disco";
    QTest::newRow("past the size a file may have") << "limit" << "il file supera la dimensione massima consentita";
    // This key has no branch on purpose: the QFile keeps an empty name and Qt refuses it without
    // asking the system. The expected words are therefore the general ones for opening, not those
    // of an error number.
    QTest::newRow("refused by a check of Qt's own") << "unnamed" << "il file non si apre";
}

// Real failures of a file, each told by its reason.
void TestSystemError::failedFiles()
{
    QFETCH(QString, how);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString plain = dir.filePath("piano.txt");
    {
        // The inner scope closes the empty file before a row uses it, either as a false folder or
        // as the target of the limited write.
        QFile f(plain);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QFile file;
    QIODevice::OpenMode mode = QIODevice::ReadOnly;
    QByteArray write;
    if (how == "missing") {
        file.setFileName(dir.filePath("mancante.txt"));
    } else if (how == "folder") {
        file.setFileName(dir.path());
        // Writing is what makes the system itself refuse a folder; it would let one be opened for
        // reading.
        mode = QIODevice::WriteOnly;
    } else if (how == "through") {
        file.setFileName(plain + "/dentro.txt");
    } else if (how == "loop") {
        // The first link points to a name that does not exist yet, which is allowed. The second
        // closes the circle a -> b -> a, so resolving either name never ends at a file.
        QVERIFY(QFile::link(dir.filePath("b"), dir.filePath("a")));
        QVERIFY(QFile::link(dir.filePath("a"), dir.filePath("b")));
        file.setFileName(dir.filePath("a"));
    } else if (how == "long") {
        // 300 characters exceed the 255 bytes that common Linux file systems allow for one name.
        file.setFileName(dir.filePath(QString(300, u'x')));
    } else if (how == "full") {
        if (!QFile::exists("/dev/full"))
            QSKIP("This system has no full device.");
        file.setFileName("/dev/full");
        // The device opens normally and fails on writing. Without Unbuffered the four bytes would
        // wait in Qt's buffer and write() would report success.
        mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
        write = "dati";
    } else if (how == "limit") {
        file.setFileName(plain);
        mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
        // 4096 bytes against the limit of 1024 set below: the file opens, and the write cannot be
        // completed.
        write = QByteArray(4096, 'x');
    }
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // By default SIGXFSZ ends the process when a write passes the size limit. Ignored, it lets the
    // write fail with EFBIG, which is the error under test.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit is lowered, so an ordinary user can raise it again afterwards. Rows
    // other than "limit" set the value already in force.
    small.rlim_cur = how == "limit" ? 1024 : old.rlim_cur;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // Has a table entry of its own, so a stale number taken for the reason would show up as the
    // words for a file that is not open.
    errno = EBADF;  // a number an earlier call left
    bool ok = file.open(mode);
    // Some rows fail in open() and others only here; a short count is a failure as much as -1 is.
    if (ok && !write.isEmpty())
        ok = file.write(write) == write.size();
    // Taken before the limit and the signal are restored, because those calls may change errno.
    const QString text = ok ? QString() : mstrFileError(file);
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    // Checked only after the restoring calls: a failing QVERIFY returns from the function at once
    // and would leave later rows, and the test's own output files, under the small limit.
    QVERIFY(!ok);
    QCOMPARE(text, reason);
}

QTEST_GUILESS_MAIN(TestSystemError)
#include "tst_systemerror.moc"
