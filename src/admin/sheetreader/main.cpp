// mervo-sheetreader: reads one sheet of a workbook and hands its cells back
// on the standard output (admin/data/sheetpipe.h), for the import and the
// export's check of what it wrote. A workbook comes from anywhere: it is
// read here, in a process of its own, bounded in memory by its own limit
// and in time by the program that started it, so that a damaged or hostile
// file that makes the spreadsheet libraries crash, abort, loop or grow ends
// this process only.
//
//   mervo-sheetreader <xlsx|ods|xls> <columns> <memory MiB> <sheet> <file>
//
// columns: the columns kept from the first (0 all of them). Exit status 0
// with the cells, 2 with the reason of a refusal, 3 when the memory bound
// was reached (in any thread), 64 for arguments it does not take. While it
// reads, the work done so far goes out a few times a second (progress.h),
// for the program that bounds the reading's time by it.
#include "librarytexts.h"
#include "progress.h"
#include "refusal.h"
#include "workbookread.h"

#include "admin/data/sheetpipe.h"
#include "core/systemerror.h"

#include <QString>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// Under the address or thread sanitizers the process reserves far more
// address space than it uses: the memory bound is then the sanitizer's own,
// set by the program that starts the reader.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define MERVO_SANITIZED_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define MERVO_SANITIZED_MEMORY 1
#endif
#endif

namespace {

using sheetreader::ReadRefusal;

int g_out = -1;  // the pipe to the program that started the reader
// Held while a whole piece of the stream is written: the records of the
// threads never mix.
std::mutex g_outLock;
bool g_progressEnded = false;  // under g_outLock: no progress record any more

// Writes all of it, the lock held by the caller; false when nobody reads
// any more.
bool writeOut(const char *data, std::size_t n)
{
    while (n > 0) {
        const ssize_t w = ::write(g_out, data, n);
        if (w < 0 && errno == EINTR)
            continue;
        if (w <= 0)
            return false;
        data += w;
        n -= std::size_t(w);
    }
    return true;
}

void writeAll(const char *data, std::size_t n)
{
    const std::lock_guard lock(g_outLock);
    if (!writeOut(data, n))
        ::_exit(4);  // nobody reads any more
}

// The memory bound reached, in whichever thread asked for more: the
// refusal goes out after the records already written, put together
// without allocating, and the process ends there.
[[noreturn]] void outOfMemory()
{
    static const char record[] = "E 60\nIl file richiede più memoria di quella concessa al lettore.";
    static_assert(sizeof record - 1 == 5 + 60);
    g_outLock.lock();  // never given back: nothing else goes out
    writeOut(record, sizeof record - 1);
    ::_exit(3);
}

// The work done goes out whenever it has grown, a few times a second,
// until the cells are written.
void reportProgress()
{
    std::uint64_t reported = 0;
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const std::uint64_t work = std::min<std::uint64_t>(sheetreader::g_work.load(std::memory_order_relaxed),
                                                           std::uint64_t(sheetpipe::kWork));
        if (work == reported)
            continue;
        char record[32];
        const int n = std::snprintf(record, sizeof record, "P %llu\n", static_cast<unsigned long long>(work));
        const std::lock_guard lock(g_outLock);
        if (g_progressEnded)
            return;
        if (!writeOut(record, std::size_t(n)))
            ::_exit(4);
        reported = work;
    }
}

void endProgress()
{
    const std::lock_guard lock(g_outLock);
    g_progressEnded = true;
}

void flush(std::string &out)
{
    writeAll(out.data(), out.size());
    out.clear();
}

// Ends the reader: what is complete goes out, then the refusal.
[[noreturn]] void refuse(std::string &out, const std::string &why, int code)
{
    endProgress();
    // The reason is sent as valid UTF-8 whatever the library wrote in it.
    const QByteArray text = QString::fromUtf8(why.data(), qsizetype(why.size())).toUtf8();
    sheetpipe::appendRefusal(out, std::string_view(text.constData(), std::size_t(text.size())));
    flush(out);
    ::_exit(code);
}

bool number(const char *text, std::int64_t lowest, std::int64_t highest, std::int64_t &n)
{
    if (!*text || std::strlen(text) > 9)
        return false;
    n = 0;
    for (const char *p = text; *p; ++p) {
        if (*p < '0' || *p > '9')
            return false;
        n = n * 10 + (*p - '0');
    }
    return n >= lowest && n <= highest;
}

void limitMemory(std::int64_t bytes)
{
    rlimit none{0, 0};
    ::setrlimit(RLIMIT_CORE, &none);
#ifndef MERVO_SANITIZED_MEMORY
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    if (limit.rlim_max == RLIM_INFINITY || limit.rlim_max > rlim_t(bytes))
        limit.rlim_max = rlim_t(bytes);
    limit.rlim_cur = limit.rlim_max;
    ::setrlimit(RLIMIT_AS, &limit);
#else
    (void)bytes;
#endif
}

// The whole file, of at most maxBytes, mapped as it lies in the file
// cache: it is neither copied nor given memory of its own (a fresh process
// pays for every page it first writes). The process ends before the file
// is unmapped.
std::string_view mapFile(const std::string &path, std::int64_t maxBytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw ReadRefusal("Impossibile aprire il file: " + mstrSystemError(errno).toStdString() + ".");
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw ReadRefusal("Il percorso non è un file.");
    if (st.st_size > maxBytes)
        throw ReadRefusal("Il file è di " + std::to_string(st.st_size) + " byte, oltre il massimo di "
                          + std::to_string(maxBytes) + " che si legge.");
    if (st.st_size == 0)
        return {};
    void *p = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p == MAP_FAILED) {
        if (errno == ENOMEM)
            throw std::bad_alloc();
        throw ReadRefusal("Impossibile leggere il file: " + mstrSystemError(errno).toStdString() + ".");
    }
    return {static_cast<const char *>(p), std::size_t(st.st_size)};
}

} // namespace

int main(int argc, char *argv[])
{
    // The cells go to a copy of the standard output; the output itself is
    // sent nowhere, so that nothing a library prints can enter the stream.
    g_out = ::dup(STDOUT_FILENO);
    if (g_out < 0)
        return 4;
    if (const int null = ::open("/dev/null", O_WRONLY); null >= 0) {
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }

    std::string out;
    sheetpipe::appendFirstLine(out);
    flush(out);
    std::int64_t columns = 0, memoryMb = 0;
    const std::string form = argc == 6 ? argv[1] : "";
    if ((form != "xlsx" && form != "ods" && form != "xls") || !number(argv[2], 0, sheetpipe::kSheetColumns, columns)
        || !number(argv[3], 16, 1 << 20, memoryMb) || !*argv[4] || !*argv[5])
        refuse(out, "Argomenti del lettore non validi.", 64);
    // The reader's threads (the progress records; a large part inflated
    // ahead of its parse, the shared texts read alongside their sheet) need
    // little stack, and their allocations come from the one heap: the
    // defaults would reserve 8 MiB of the bound for each stack and tens of
    // megabytes for each heap of a thread's own.
    pthread_attr_t threads;
    if (::pthread_attr_init(&threads) == 0) {
        ::pthread_attr_setstacksize(&threads, std::size_t(1) << 20);
        ::pthread_setattr_default_np(&threads);
        ::pthread_attr_destroy(&threads);
    }
    ::mallopt(M_ARENA_MAX, 1);
    // The thread of the progress records is started before the bound, which
    // leaves it no room for its stack when small.
    std::thread(reportProgress).detach();
    const std::int64_t memory = memoryMb << 20;
    limitMemory(memory);
    std::set_new_handler(outOfMemory);
    try {
        // The file is held whole; an archive's parts may declare no more
        // than the bound could hold.
        const sheetreader::WorkbookForm kind = form == "xls"   ? sheetreader::WorkbookForm::Xls
                                               : form == "ods" ? sheetreader::WorkbookForm::Ods
                                                               : sheetreader::WorkbookForm::Xlsx;
        sheetreader::readWorkbookSheet(kind, argv[5], mapFile(argv[5], memory / 2), argv[4], int(columns), flush,
                                       std::uint64_t(memory / 2), std::uint64_t(memory) * 2, endProgress);
    } catch (...) {
        const std::string why = sheetreader::failureReason(std::current_exception());
        if (why.empty())
            outOfMemory();
        refuse(out, why, 2);
    }
    flush(out);
    // No teardown of what was read: the process ends here.
    ::_exit(0);
}
