#pragma once
// The zip archive of a workbook (".xlsx", ".ods"), checked before any part
// of it is trusted: its central directory is read here, every entry's
// sizes are held against the file and against what its compressed data
// can hold, every entry is inflated once and its size and checksum
// compared with what the directory declares. A file that fails any of it
// is refused with the reason (ReadRefusal); one that passes holds no size
// that the spreadsheet library could take for more than it is.
#include <cstdint>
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
    // The uncompressed content of an entry (checked again as it is read).
    std::string read(const ZipEntry &entry) const;

private:
    // Inflates the entry, handing its data to sink in pieces when given,
    // and checks its size and checksum.
    void inflate(const ZipEntry &entry, std::string *sink) const;

    std::string_view m_bytes;
    std::vector<ZipEntry> m_entries;
};

} // namespace sheetreader
