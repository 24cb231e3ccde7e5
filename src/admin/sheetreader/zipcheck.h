#pragma once
// The zip archive of a workbook (".xlsx", ".ods"), checked before any part
// of it is trusted: its central directory is read here, every entry's
// sizes are held against the file and against what its compressed data
// can hold; every entry is inflated and its size and checksum compared
// with what the directory declares, as it is read or at the end
// (checkRest). A file that fails any of it
// is refused with the reason (ReadRefusal); one that passes holds no size
// that the spreadsheet library could take for more than it is.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sheetreader {

struct ZipEntry
{
    std::string name;
    std::uint16_t method = 0;  // 0 stored, 8 deflated
    std::uint32_t crc = 0;
    std::uint64_t compressed = 0;
    std::uint64_t size = 0;  // uncompressed
    std::uint64_t data = 0;  // offset of the entry's data in the file
};

class ZipArchive
{
public:
    // Reads and checks the directory and every entry of the archive held in
    // bytes (which must outlive it); an entry may hold at most maxEntry
    // bytes and all of them together at most maxTotal. Throws ReadRefusal.
    ZipArchive(std::string_view bytes, std::uint64_t maxEntry, std::uint64_t maxTotal);

    const std::vector<ZipEntry> &entries() const { return m_entries; }
    const ZipEntry *find(std::string_view name) const;
    // The entry of a part of an Office Open XML package, whose names are
    // the same in any case of their ASCII letters; two entries of one name
    // are refused (ReadRefusal).
    const ZipEntry *findPart(std::string_view name) const;
    // The uncompressed content of an entry (checked as it is read).
    std::string read(const ZipEntry &entry) const;
    // Inflates and checks every entry not yet read whole: an archive is
    // sound only when every entry is, read or not.
    void checkRest() const;

private:
    friend class ZipEntryReader;

    std::string_view m_bytes;
    std::vector<ZipEntry> m_entries;
    // By entry: read whole and found sound (a byte each: entries may be
    // read by several threads).
    mutable std::vector<unsigned char> m_checked;
};

// The uncompressed content of one entry, a piece at a time, so that a large
// part is never held whole: each piece is held to the size the directory
// declares as it comes, and the checksum is compared at the end. A piece
// is valid until the next is asked for.
class ZipEntryReader
{
public:
    // entry: one of zip's own.
    ZipEntryReader(const ZipArchive &zip, const ZipEntry &entry);
    ~ZipEntryReader();
    ZipEntryReader(const ZipEntryReader &) = delete;
    ZipEntryReader &operator=(const ZipEntryReader &) = delete;

    // The next piece; empty once the whole entry was given and found
    // sound. Throws ReadRefusal.
    std::string_view next();

private:
    // The next piece, into the given room (a deflated entry's) and checked;
    // blnLast: the entry's last.
    std::string_view step(char *into, std::size_t capacity, bool &blnLast);
    void inflateAhead();

    const ZipArchive &m_zip;
    const ZipEntry &m_entry;
    std::string_view m_in;  // the entry's data as it lies in the archive
    std::size_t m_at = 0;   // of a stored entry: how far it was given
    std::uint64_t m_produced = 0;
    unsigned long m_crc = 0;
    bool m_ended = false;
    struct Inflater;
    std::unique_ptr<Inflater> m_inflater;  // of a deflated entry
    struct Ahead;
    std::unique_ptr<Ahead> m_ahead;  // of a large deflated entry
};

} // namespace sheetreader
