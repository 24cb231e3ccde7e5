#include "zipcheck.h"

#include "librarytexts.h"
#include "progress.h"
#include "refusal.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <initializer_list>
#include <set>

namespace sheetreader {

namespace {

constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kDirSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::uint32_t kEnd64Signature = 0x06064b50, kLocator64Signature = 0x07064b50;
constexpr std::size_t kEndSize = 22, kDirSize = 46, kLocalSize = 30, kEnd64Size = 56, kLocator64Size = 20;
// A size or offset of an entry's header that stands for the zip64 one of
// its zip64 field.
constexpr std::uint32_t kZip64 = 0xFFFFFFFF;
// Deflate cannot give more than 1,032 bytes for each byte it is given
// (a match of 258 bytes in two bits).
constexpr std::uint64_t kDeflateRatio = 1032;
// The size of the pieces an entry is read in.
constexpr std::size_t kPiece = 256 * 1024;
// The entries inflated ahead of their reader (ZipEntryReader::Ahead): those
// whose parse takes long enough for a thread to be worth its start.
constexpr std::uint64_t kAheadBytes = 2 << 20;

std::uint16_t le16(std::string_view b, std::size_t at)
{
    return std::uint16_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return std::uint32_t(le16(b, at)) | std::uint32_t(le16(b, at + 2)) << 16;
}

std::uint64_t le64(std::string_view b, std::size_t at)
{
    return std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
}

[[noreturn]] void refuse(const std::string &why)
{
    throw ReadRefusal(why);
}

std::string quoted(const std::string &name)
{
    return "\"" + name.substr(0, 200) + "\"";
}

// The zip64 field (0x0001) of a header's extra fields; empty when it has
// none.
std::string_view zip64Field(std::string_view extra)
{
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::size_t length = le16(extra, at + 2);
        if (at + 4 + length > extra.size())
            break;
        if (le16(extra, at) == 0x0001)
            return extra.substr(at + 4, length);
        at += 4 + length;
    }
    return {};
}

// The sizes and offset of a header that stand for zip64 ones (kZip64)
// replaced by those of its zip64 field, in their order there.
void readZip64(std::string_view extra, std::initializer_list<std::uint64_t *> values, const std::string &name)
{
    const std::string_view field = zip64Field(extra);
    std::size_t at = 0;
    for (std::uint64_t *v : values) {
        if (*v != kZip64)
            continue;
        if (at + 8 > field.size())
            refuse("La voce " + name + " dell'archivio zip non dà le misure del formato esteso (zip64) che dichiara.");
        *v = le64(field, at);
        at += 8;
    }
}

} // namespace

ZipArchive::ZipArchive(std::string_view bytes, std::uint64_t maxEntry, std::uint64_t maxTotal) : m_bytes(bytes)
{
    const std::uint64_t fileSize = bytes.size();
    if (fileSize < kEndSize)
        refuse("Il file non è un archivio zip: è troppo corto.");
    // The end record is the last one of the file, followed by its comment
    // alone: the same one that the workbook library finds.
    std::size_t end = std::string_view::npos;
    const std::size_t lowest = fileSize > kEndSize + 0xFFFF ? fileSize - kEndSize - 0xFFFF : 0;
    for (std::size_t at = fileSize - kEndSize + 1; at-- > lowest;)
        if (le32(bytes, at) == kEndSignature) {
            end = at;
            break;
        }
    if (end == std::string_view::npos)
        refuse("Il file non è un archivio zip: manca l'indice dell'archivio.");
    if (end + kEndSize + le16(bytes, end + 20) != fileSize)
        refuse("L'indice dell'archivio zip è danneggiato.");
    std::uint64_t disk = le16(bytes, end + 4), dirDisk = le16(bytes, end + 6);
    std::uint64_t count = le16(bytes, end + 8), total = le16(bytes, end + 10);
    std::uint64_t dirSize = le32(bytes, end + 12), dirOffset = le32(bytes, end + 16);
    // Where the directory ends at the latest: the end record, or the zip64
    // one before it, which a locator right before the end record finds and
    // whose figures hold for the archive.
    std::uint64_t dirLimit = end;
    if (end >= kLocator64Size && le32(bytes, end - kLocator64Size) == kLocator64Signature) {
        const std::size_t locator = end - kLocator64Size;
        const std::uint64_t end64 = le64(bytes, locator + 8);
        if (end64 > locator || locator - end64 < kEnd64Size || le32(bytes, std::size_t(end64)) != kEnd64Signature
            || le64(bytes, std::size_t(end64) + 4) < kEnd64Size - 12
            || le64(bytes, std::size_t(end64) + 4) > locator - end64 - 12)
            refuse("L'indice esteso (zip64) dell'archivio zip è danneggiato.");
        if (le32(bytes, locator + 4) != 0 || le32(bytes, locator + 16) > 1)
            refuse("L'archivio zip è diviso in più parti.");
        const std::size_t at64 = std::size_t(end64);
        disk = le32(bytes, at64 + 16);
        dirDisk = le32(bytes, at64 + 20);
        count = le64(bytes, at64 + 24);
        total = le64(bytes, at64 + 32);
        dirSize = le64(bytes, at64 + 40);
        dirOffset = le64(bytes, at64 + 48);
        dirLimit = end64;
    }
    if (disk != 0 || dirDisk != 0 || count != total)
        refuse("L'archivio zip è diviso in più parti.");
    if (dirOffset > dirLimit || dirSize > dirLimit - dirOffset)
        refuse("L'indice dell'archivio zip va oltre la fine del file.");
    if (count > dirSize / kDirSize)
        refuse("L'indice dell'archivio zip è danneggiato.");

    std::set<std::string> names;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> spans;  // local header .. end of data
    std::uint64_t sum = 0;
    std::size_t at = std::size_t(dirOffset);
    const std::size_t dirEnd = std::size_t(dirOffset + dirSize);
    for (std::uint64_t i = 0; i < count; ++i) {
        if (at + kDirSize > dirEnd || le32(bytes, at) != kDirSignature)
            refuse("L'indice dell'archivio zip è danneggiato.");
        ZipEntry e;
        const std::uint16_t flags = le16(bytes, at + 8);
        e.method = le16(bytes, at + 10);
        e.crc = le32(bytes, at + 16);
        e.compressed = le32(bytes, at + 20);
        e.size = le32(bytes, at + 24);
        const std::size_t nameLen = le16(bytes, at + 28), extraLen = le16(bytes, at + 30),
                          commentLen = le16(bytes, at + 32);
        std::uint64_t local = le32(bytes, at + 42);
        if (at + kDirSize + nameLen + extraLen + commentLen > dirEnd)
            refuse("L'indice dell'archivio zip è danneggiato.");
        e.name.assign(bytes.substr(at + kDirSize, nameLen));
        const std::string name = quoted(e.name);
        readZip64(bytes.substr(at + kDirSize + nameLen, extraLen), {&e.size, &e.compressed, &local}, name);
        at += kDirSize + nameLen + extraLen + commentLen;
        if (!names.insert(e.name).second)
            refuse("L'archivio zip contiene due volte la voce " + name + ".");
        if (flags & 0x0001)
            refuse("La voce " + name + " dell'archivio zip è cifrata.");
        if (e.method != 0 && e.method != 8)
            refuse("La voce " + name + " dell'archivio zip è compressa in un modo che non viene letto.");
        if (e.compressed > fileSize)
            refuse("La voce " + name + " dell'archivio zip dichiara " + std::to_string(e.compressed)
                   + " byte compressi, più dell'intero file.");
        if ((e.method == 0 && e.size != e.compressed)
            || (e.method == 8 && e.size > e.compressed * kDeflateRatio + kDeflateRatio))
            refuse("La voce " + name + " dell'archivio zip dichiara " + std::to_string(e.size)
                   + " byte, più di quanti ne possano stare nei suoi " + std::to_string(e.compressed)
                   + " byte compressi.");
        if (e.size > maxEntry)
            refuse("La voce " + name + " dell'archivio zip dichiara " + std::to_string(e.size)
                   + " byte, oltre il massimo di " + std::to_string(maxEntry) + " che si legge.");
        sum += e.size;
        if (sum > maxTotal)
            refuse("Le voci dell'archivio zip dichiarano in tutto più di " + std::to_string(maxTotal)
                   + " byte, il massimo che si legge.");
        // The entry's own header must agree with the directory.
        if (local + kLocalSize > dirOffset || le32(bytes, std::size_t(local)) != kLocalSignature)
            refuse("La voce " + name + " dell'archivio zip non si trova dove l'indice la pone.");
        const std::size_t head = std::size_t(local);
        const std::uint16_t localFlags = le16(bytes, head + 6);
        const std::size_t localName = le16(bytes, head + 26), localExtra = le16(bytes, head + 28);
        if (le16(bytes, head + 8) != e.method || (localFlags & 0x0001)
            || local + kLocalSize + localName + localExtra > dirOffset
            || bytes.substr(head + kLocalSize, localName) != e.name)
            refuse("La voce " + name + " dell'archivio zip non corrisponde al suo indice.");
        if (!(localFlags & 0x0008)) {
            std::uint64_t localSize = le32(bytes, head + 22), localCompressed = le32(bytes, head + 18);
            readZip64(bytes.substr(head + kLocalSize + localName, localExtra), {&localSize, &localCompressed}, name);
            if (le32(bytes, head + 14) != e.crc || localCompressed != e.compressed || localSize != e.size)
                refuse("La voce " + name + " dell'archivio zip non corrisponde al suo indice.");
        }
        e.data = local + kLocalSize + localName + localExtra;
        if (e.data + e.compressed > dirOffset)
            refuse("La voce " + name + " dell'archivio zip va oltre i dati dell'archivio.");
        spans.emplace_back(local, e.data + e.compressed);
        m_entries.push_back(std::move(e));
    }
    if (at != dirEnd)
        refuse("L'indice dell'archivio zip è danneggiato.");
    // No two entries share their bytes.
    std::sort(spans.begin(), spans.end());
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].first < spans[i - 1].second)
            refuse("Due voci dell'archivio zip si sovrappongono.");
    m_checked.assign(m_entries.size(), 0);
}

const ZipEntry *ZipArchive::find(std::string_view name) const
{
    for (const ZipEntry &e : m_entries)
        if (e.name == name)
            return &e;
    return nullptr;
}

const ZipEntry *ZipArchive::findPart(std::string_view name) const
{
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    const auto same = [&](std::string_view a) {
        return a.size() == name.size()
            && std::equal(a.begin(), a.end(), name.begin(), [&](char x, char y) { return lower(x) == lower(y); });
    };
    const ZipEntry *found = nullptr;
    for (const ZipEntry &e : m_entries)
        if (same(e.name)) {
            if (found)
                refuse("L'archivio zip contiene due volte la voce " + quoted(e.name) + ".");
            found = &e;
        }
    return found;
}

void ZipArchive::checkRest() const
{
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_checked[i])
            for (ZipEntryReader reader(*this, m_entries[i]); !reader.next().empty();) {
            }
}

std::string ZipArchive::read(const ZipEntry &entry) const
{
    std::string out;
    out.reserve(entry.size);
    ZipEntryReader reader(*this, entry);
    for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next())
        out.append(piece);
    return out;
}

struct ZipEntryReader::Inflater
{
    z_stream z{};
    std::unique_ptr<char[]> chunk = std::make_unique_for_overwrite<char[]>(kPiece);
    bool blnStarted = false;
    ~Inflater()
    {
        if (blnStarted)
            inflateEnd(&z);
    }
};

// A large deflated entry is inflated and checked by a thread of its own a
// few pieces ahead of its reader, which parses one piece while the next is
// inflated. The pieces go round a ring: the thread fills those the reader
// has given back, the reader takes them in their order, and a refusal
// reaches the reader where the piece it stopped at would have.
struct ZipEntryReader::Ahead
{
    static constexpr std::size_t kSlots = 6;
    static constexpr std::size_t kSlotBytes = 64 * 1024;
    struct Slot
    {
        std::unique_ptr<char[]> bytes = std::make_unique_for_overwrite<char[]>(kSlotBytes);
        std::string_view piece;
        bool blnLast = false;
        std::exception_ptr failure;
    };
    std::array<Slot, kSlots> slots;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t filled = 0;    // the pieces the thread has put in the ring
    std::size_t taken = 0;     // those the reader has taken
    std::size_t released = 0;  // and given back, their slots free again
    bool blnStop = false;      // the reader is gone
    std::thread thread;
};

ZipEntryReader::ZipEntryReader(const ZipArchive &zip, const ZipEntry &entry)
    : m_zip(zip), m_entry(entry), m_in(zip.m_bytes.substr(entry.data, entry.compressed)), m_crc(crc32(0L, Z_NULL, 0))
{
    // A deflated entry of no bytes at all, which some writers make of an
    // empty part (no deflate block, not even the last one), holds nothing:
    // it is read as the empty stored entry it stands for, its size and
    // checksum held as any other's.
    if (entry.method != 0 && !(entry.compressed == 0 && entry.size == 0)) {
        m_inflater = std::make_unique<Inflater>();
        if (const int rc = inflateInit2(&m_inflater->z, -MAX_WBITS); rc != Z_OK)
            refuseInflate(rc, quoted(entry.name));
        m_inflater->blnStarted = true;
        m_inflater->z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(m_in.data()));
        m_inflater->z.avail_in = uInt(m_in.size());
        if (entry.size >= kAheadBytes) {
            m_ahead = std::make_unique<Ahead>();
            try {
                m_ahead->thread = std::thread([this] { inflateAhead(); });
            } catch (const std::system_error &) {
                m_ahead.reset();  // no room for a thread under the memory bound: inflated as it is read
            }
        }
    }
}

ZipEntryReader::~ZipEntryReader()
{
    if (m_ahead) {
        {
            const std::lock_guard lock(m_ahead->mutex);
            m_ahead->blnStop = true;
        }
        m_ahead->changed.notify_all();
        m_ahead->thread.join();
    }
}

void ZipEntryReader::inflateAhead()
{
    Ahead &a = *m_ahead;
    for (bool blnLast = false; !blnLast;) {
        std::size_t slot = 0;
        {
            std::unique_lock lock(a.mutex);
            a.changed.wait(lock, [&] { return a.blnStop || a.filled - a.released < Ahead::kSlots; });
            if (a.blnStop)
                return;
            slot = a.filled % Ahead::kSlots;
        }
        Ahead::Slot &s = a.slots[slot];
        s.failure = nullptr;
        try {
            s.piece = step(s.bytes.get(), Ahead::kSlotBytes, s.blnLast);
        } catch (...) {
            s.failure = std::current_exception();
            s.blnLast = true;
        }
        blnLast = s.blnLast;
        {
            const std::lock_guard lock(a.mutex);
            ++a.filled;
        }
        a.changed.notify_all();
    }
}

std::string_view ZipEntryReader::step(char *into, std::size_t capacity, bool &blnLast)
{
    std::string_view piece;
    blnLast = false;
    if (!m_inflater) {
        // Stored: the pieces are the archive's own bytes.
        piece = m_in.substr(m_at, kPiece);
        m_at += piece.size();
        blnLast = m_at >= m_in.size();
    } else {
        z_stream &z = m_inflater->z;
        while (piece.empty() && !blnLast) {
            z.next_out = reinterpret_cast<Bytef *>(into);
            z.avail_out = uInt(capacity);
            const int rc = ::inflate(&z, Z_NO_FLUSH);
            piece = {into, capacity - z.avail_out};
            blnLast = rc == Z_STREAM_END;
            // All of the data taken and no end: the data end too soon.
            if (!blnLast && rc == Z_OK && piece.empty() && z.avail_in == 0)
                refuseInflate(Z_BUF_ERROR, quoted(m_entry.name));
            if (!blnLast && rc != Z_OK)
                refuseInflate(rc, quoted(m_entry.name));
            worked();
        }
    }
    worked(piece.size() / kWorkBytes + 1);
    m_produced += piece.size();
    if (m_produced > m_entry.size)
        refuse("La voce " + quoted(m_entry.name) + " dell'archivio zip contiene più byte dei "
               + std::to_string(m_entry.size) + " che dichiara.");
    m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(piece.data()), uInt(piece.size()));
    if (blnLast) {
        // The last piece may still hold data: the one after it is empty.
        if (m_produced != m_entry.size)
            refuse("La voce " + quoted(m_entry.name) + " dell'archivio zip contiene " + std::to_string(m_produced)
                   + " byte, non i " + std::to_string(m_entry.size) + " che dichiara.");
        if (m_crc != m_entry.crc)
            refuse("La voce " + quoted(m_entry.name)
                   + " dell'archivio zip è danneggiata: il suo codice di controllo non torna.");
    }
    return piece;
}

std::string_view ZipEntryReader::next()
{
    if (m_ended)
        return {};
    std::string_view piece;
    bool blnLast = false;
    if (!m_ahead) {
        piece = step(m_inflater ? m_inflater->chunk.get() : nullptr, kPiece, blnLast);
    } else {
        Ahead &a = *m_ahead;
        std::size_t slot = 0;
        {
            std::unique_lock lock(a.mutex);
            a.released = a.taken;  // the piece given before is done with
            a.changed.notify_all();
            a.changed.wait(lock, [&] { return a.filled > a.taken; });
            slot = a.taken++ % Ahead::kSlots;
        }
        const Ahead::Slot &s = a.slots[slot];
        if (s.failure) {
            m_ended = true;
            std::rethrow_exception(s.failure);
        }
        piece = s.piece;
        blnLast = s.blnLast;
    }
    if (blnLast) {
        m_ended = true;
        m_zip.m_checked[std::size_t(&m_entry - m_zip.m_entries.data())] = true;
    }
    return piece;
}

} // namespace sheetreader
