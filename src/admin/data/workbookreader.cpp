#include "admin/data/workbookreader.h"

#include "admin/data/sheetpipe.h"
#include "core/jobprogress.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>

namespace {

WorkbookReaderBounds g_bounds;
QString g_strProgram;

constexpr const char *kProgramName = "mervo-sheetreader";

QString mstrExecutable(const QString &strPath)
{
    const QFileInfo fi(strPath);
    return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
}

// Under the address sanitizer the reader's address space is no measure of
// what it uses: the bound is the sanitizer's, on the memory it holds
// (its own shadow and quarantine counted, hence the margin), with an
// allocation that finds no room failing as it does under the address-space
// limit, and the hard limit as the last stop.
QString mstrSanitizerOptions(int intMemoryMb)
{
    const int soft = intMemoryMb * 2 + 256;
    return QStringLiteral("soft_rss_limit_mb=%1:hard_rss_limit_mb=%2:allocator_may_return_null=1")
        .arg(soft)
        .arg(soft + intMemoryMb);
}

} // namespace

WorkbookReaderBounds mWorkbookReaderBounds()
{
    return g_bounds;
}

void mSetWorkbookReaderBounds(const WorkbookReaderBounds &bounds)
{
    g_bounds = bounds;
}

void mSetWorkbookReaderProgram(const QString &strProgram)
{
    g_strProgram = strProgram;
}

QString mstrWorkbookReaderProgram()
{
    if (!g_strProgram.isEmpty())
        return g_strProgram;
    if (QCoreApplication::instance()) {
        const QString beside
            = mstrExecutable(QCoreApplication::applicationDirPath() + u'/' + QLatin1String(kProgramName));
        if (!beside.isEmpty())
            return beside;
    }
#ifdef MERVO_SHEETREADER_PATH
    return mstrExecutable(QStringLiteral(MERVO_SHEETREADER_PATH));
#else
    return QString();
#endif
}

bool mblnReadWorkbook(const QString &strPath, const QString &strForm, const QString &strSheet, int intMaxColumns,
                      QList<QStringList> &lstRows, int &intColumns, QString &strError)
{
    lstRows.clear();
    intColumns = 0;
    const QString program = mstrWorkbookReaderProgram();
    if (program.isEmpty()) {
        strError = QStringLiteral("Il lettore dei fogli di lavoro (%1) non si trova.").arg(QLatin1String(kProgramName));
        return false;
    }
    const WorkbookReaderBounds bounds = g_bounds;
    QProcess reader;
    reader.setProgram(program);
    reader.setArguments({strForm.toLower(), QString::number(std::max(0, intMaxColumns)),
                         QString::number(bounds.intMemoryMb), strSheet, QFileInfo(strPath).absoluteFilePath()});
    reader.setStandardInputFile(QProcess::nullDevice());
    reader.setStandardErrorFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString asan = env.value(QStringLiteral("ASAN_OPTIONS"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), (asan.isEmpty() ? QString() : asan + u':')
                                                   + mstrSanitizerOptions(bounds.intMemoryMb));
    reader.setProcessEnvironment(env);

    // Its output is taken as it comes and read as it is taken: nothing is
    // kept beyond what the stream's bounds allow.
    sheetpipe::Reader stream(intMaxColumns);
    const qint64 lngMb = (QFileInfo(strPath).size() + (1 << 20) - 1) >> 20;
    const qint64 lngTimeoutMs = bounds.intBaseTimeoutMs + lngMb * bounds.intTimeoutMsPerMb;
    const QDeadlineTimer deadline(lngTimeoutMs);
    const auto stop = [&](const QString &strWhy) {
        reader.kill();
        reader.waitForFinished(-1);
        strError = strWhy;
        return false;
    };
    reader.start();
    if (!reader.waitForStarted(int(std::max<qint64>(1, deadline.remainingTime())))) {
        strError = QStringLiteral("Il lettore dei fogli di lavoro non si avvia: %1").arg(reader.errorString());
        reader.kill();
        reader.waitForFinished(-1);
        return false;
    }
    for (;;) {
        mJobProgress();
        if (!stream.feed(reader.readAllStandardOutput()))
            return stop(stream.error());
        if (reader.state() == QProcess::NotRunning)
            break;
        if (deadline.hasExpired())
            return stop(QStringLiteral("La lettura del file ha superato il tempo concesso (%1 secondi).")
                            .arg(QString::number(double(lngTimeoutMs) / 1000.0, 'f', lngTimeoutMs % 1000 ? 1 : 0)));
        // A reader that closed its output but goes on is waited for a
        // moment at a time, its output read between the waits; the waits
        // are short, so that the job reports its progress while the reader
        // works.
        if (!reader.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 50)))
            && reader.state() != QProcess::NotRunning && reader.bytesAvailable() == 0)
            reader.waitForFinished(int(std::clamp<qint64>(deadline.remainingTime(), 1, 50)));
    }
    if (!stream.feed(reader.readAllStandardOutput()))
        return stop(stream.error());

    if (reader.exitStatus() == QProcess::CrashExit) {
        strError = QStringLiteral("Il lettore si è interrotto leggendo il file (segnale %1): il file è danneggiato "
                                  "o non è un foglio di lavoro che si possa leggere.")
                       .arg(reader.exitCode());
        return false;
    }
    switch (reader.exitCode()) {
    case 0:
        if (!stream.complete()) {
            strError = QStringLiteral("Il lettore è terminato senza consegnare il foglio.");
            return false;
        }
        lstRows = stream.takeRows();
        intColumns = stream.columns();
        return true;
    case 2:
        strError = stream.refused() ? stream.error()
                                    : QStringLiteral("Il lettore ha rifiutato il file senza dirne il motivo.");
        return false;
    case 3:
        strError = QStringLiteral("La lettura del file richiede più memoria di quella concessa (%1 MB).")
                       .arg(bounds.intMemoryMb);
        return false;
    default:
        strError = QStringLiteral("Il lettore si è interrotto leggendo il file (codice %1): il file è danneggiato "
                                  "o non è un foglio di lavoro che si possa leggere.")
                       .arg(reader.exitCode());
        return false;
    }
}
