#pragma once
// What the fuzz targets share: the bounds the program starts the workbook
// reader with, a file held in memory for the entries that open a path, the
// parts of an archive given as they are (the archive made here by the test
// fixtures' builder, so that a changed part still passes the archive's
// checks), the reading of the reader's stream back as the program reads it
// and the reader's time bound.
//
// Each target is one function, LLVMFuzzerTestOneInput, that libFuzzer calls
// with inputs it makes (scripts/fuzz.sh) and that the test build calls with
// every seed, every input of the kept corpus and every past finding
// (replay.cpp).
#include "admin/data/sheetpipe.h"
#include "admin/data/workbookreader.h"
#include "admin/sheetreader/librarytexts.h"
#include "admin/sheetreader/progress.h"
#include "admin/sheetreader/workbookread.h"
#include "admin/sheetreader/zipcheck.h"

#include "workbookfiles.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace fuzzing {

// The reader as the customer import starts it: its memory bound, the sheet
// and the columns it asks for (mervo-sheetreader's main sets the archive's
// bounds from the memory bound alike).
inline const std::uint64_t kMemory = std::uint64_t(WorkbookReaderBounds().intMemoryMb) << 20;
inline const std::uint64_t kMaxEntry = kMemory / 2;
inline const std::uint64_t kMaxTotal = kMemory * 2;
inline constexpr int kColumns = 12;
inline const std::string kSheet = "Clienti";

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// A fault of the code under test that no exception tells of: the run ends
// as a sanitizer's report would end it.
[[noreturn]] inline void fault(const char *what, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz target: %s %s\n", what, detail.toUtf8().constData());
    std::abort();
}

// The bytes as a file of their own in memory, with a path that opens it.
class MemoryFile
{
public:
    explicit MemoryFile(std::string_view bytes) : m_fd(::memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        if (m_fd < 0)
            fault("memfd_create failed");
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                fault("writing the memory file failed");
            done += std::size_t(n);
        }
        m_path = "/proc/self/fd/" + std::to_string(m_fd);
    }
    ~MemoryFile() { ::close(m_fd); }
    MemoryFile(const MemoryFile &) = delete;
    MemoryFile &operator=(const MemoryFile &) = delete;

    const std::string &path() const { return m_path; }

private:
    int m_fd;
    std::string m_path;
};

// ---- archives made of parts given as they are

// The workbook an input stands for. An input that starts with a NUL byte
// gives the parts of an archive as they are:
//
//   NUL name NUL bytes NUL name NUL bytes ...
//
// (a name that starts with "=" is stored, the others deflated), so that a
// change of a part's text reaches the walk of that part instead of the
// archive's checksum; any other input is the file's bytes themselves.
// At most 64 parts.
inline QByteArray workbookOf(std::string_view input)
{
    if (input.empty() || input.front() != '\0')
        return QByteArray(input.data(), qsizetype(input.size()));
    QList<ZipPart> parts;
    std::size_t at = 1;
    while (at < input.size() && parts.size() < 64) {
        const std::size_t nameEnd = std::min(input.find('\0', at), input.size());
        const std::string_view name = input.substr(at, nameEnd - at);
        std::size_t bytesEnd = nameEnd < input.size() ? input.find('\0', nameEnd + 1) : input.size();
        if (bytesEnd == std::string_view::npos)
            bytesEnd = input.size();
        const std::string_view bytes = nameEnd < input.size() ? input.substr(nameEnd + 1, bytesEnd - nameEnd - 1)
                                                              : std::string_view();
        const bool blnStored = name.starts_with('=');
        const std::string_view shown = blnStored ? name.substr(1) : name;
        parts.append({QString::fromUtf8(shown.data(), qsizetype(shown.size())),
                      QByteArray(bytes.data(), qsizetype(bytes.size())), blnStored});
        at = bytesEnd + 1;
    }
    return mZipBytes(parts);
}

// The input of the parts given (the other way of workbookOf). A part that
// holds a NUL byte (an image, say) cannot be given so and is left out: the
// walks read none of those.
inline QByteArray partsInput(const QList<ZipPart> &parts)
{
    QByteArray out;
    for (const ZipPart &p : parts)
        if (!p.bytes.contains('\0'))
            out += '\0' + (p.blnStored ? QByteArray("=") : QByteArray()) + p.name.toUtf8() + '\0' + p.bytes;
    return out;
}

// The parts of an archive file, read back by the reader's own checks
// (which throw sheetreader::ReadRefusal on an archive they refuse).
inline QList<ZipPart> partsOf(const QByteArray &file)
{
    const sheetreader::ZipArchive zip(std::string_view(file.constData(), std::size_t(file.size())), kMaxEntry,
                                      kMaxTotal);
    QList<ZipPart> parts;
    for (const sheetreader::ZipEntry &e : zip.entries())
        parts << ZipPart{QString::fromStdString(e.name), QByteArray::fromStdString(zip.read(e)), e.method == 0};
    return parts;
}

// ---- the reader's stream

// The stream of one reading as mervo-sheetreader writes it, read back by
// the program's side when it is not too long to be held here: whatever a
// file holds, the reader's stream keeps its rules (a refusal is one of
// them), and only a sheet beyond the stream's bounds of data is refused by
// the program's side. Longer streams are counted only.
class StreamCheck
{
public:
    StreamCheck() { sheetpipe::appendFirstLine(m_stream); }

    void take(std::string &out)
    {
        if (m_stream.size() + out.size() <= kHeld)
            m_stream += out;
        else
            m_blnLong = true;
        out.clear();
    }

    // The reader's refusal, as its main sends it (the reason as UTF-8 whatever
    // the library wrote in it).
    void refuse(std::string &out, std::string_view why)
    {
        const QByteArray text = QString::fromUtf8(why.data(), qsizetype(why.size())).toUtf8();
        sheetpipe::appendRefusal(out, std::string_view(text.constData(), std::size_t(text.size())));
        take(out);
    }

    void check() const
    {
        if (m_blnLong)
            return;
        sheetpipe::Reader reader(kColumns);
        reader.feed(QByteArray::fromRawData(m_stream.data(), qsizetype(m_stream.size())));
        if (reader.failed()
            && reader.error() != QStringLiteral("Il foglio contiene più dati di quanti se ne possano leggere."))
            fault("the reader's stream breaks its rules:", reader.error());
        if (!reader.failed() && !reader.complete() && !reader.refused())
            fault("the reader's stream ends before its end");
    }

private:
    static constexpr std::size_t kHeld = std::size_t(16) << 20;
    std::string m_stream;
    bool m_blnLong = false;
};

// The reader's time bound, as the program holds it: the base time and a
// few microseconds for each unit of work it reports (progress.h), never
// more than the longest time. A reading that takes longer, here under the
// sanitizers too, is a finding.
class TimeCheck
{
public:
    void check() const
    {
        const WorkbookReaderBounds bounds;
        const std::uint64_t work = sheetreader::g_work.load() - m_work;
        const double allowedMs = std::min<double>(bounds.intMaxTimeoutMs,
                                                  bounds.intBaseTimeoutMs + double(work) * bounds.intTimeoutUsPerWork / 1000);
        const double tookMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_start).count();
        if (tookMs > allowedMs)
            fault("the reading took longer than the reader's time bound:",
                  QStringLiteral("%1 ms for %2 units of work").arg(tookMs).arg(work));
    }

private:
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::uint64_t m_work = sheetreader::g_work.load();
};

// One sheet of a workbook read as mervo-sheetreader reads it (path: where
// the file lies, for the forms that a library opens by its path), its
// stream checked; a refusal is the reader's answer, as its main gives it.
inline void readWorkbook(sheetreader::WorkbookForm form, const std::string &path, std::string_view bytes)
{
    StreamCheck stream;
    std::string out;
    const TimeCheck time;
    try {
        sheetreader::readWorkbookSheet(
            form, path, bytes, kSheet, kColumns, [&](std::string &cells) { stream.take(cells); }, kMaxEntry,
            kMaxTotal);
    } catch (...) {
        const std::string why = sheetreader::failureReason(std::current_exception());
        if (why.empty())
            return;  // the memory bound, which ends the reader with its message
        stream.refuse(out, why);
    }
    stream.check();
    time.check();
}

} // namespace fuzzing
