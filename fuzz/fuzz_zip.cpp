// The zip checks (admin/sheetreader/zipcheck.cpp): the central directory
// against the file, then every entry inflated and held to its size and
// checksum, part read whole, part a piece at a time, the rest at the end,
// as the walks read them.
#include "fuzztarget.h"

#include "admin/sheetreader/refusal.h"
#include "admin/sheetreader/zipcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    try {
        const sheetreader::ZipArchive zip(fuzzing::bytesOf(data, size), fuzzing::kMaxEntry, fuzzing::kMaxTotal);
        const std::vector<sheetreader::ZipEntry> &entries = zip.entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (zip.find(entries[i].name) == nullptr)
                fuzzing::fault("an entry of the archive is not found by its name");
            if (i % 3 == 0) {
                if (zip.read(entries[i]).size() != entries[i].size)
                    fuzzing::fault("an entry read whole is not of the size it declares");
            } else if (i % 3 == 1) {
                std::uint64_t got = 0;
                sheetreader::ZipEntryReader reader(zip, entries[i]);
                for (std::string_view piece = reader.next(); !piece.empty(); piece = reader.next())
                    got += piece.size();
                if (got != entries[i].size)
                    fuzzing::fault("an entry read in pieces is not of the size it declares");
            }
        }
        zip.checkRest();
    } catch (const sheetreader::ReadRefusal &) {
        // A refused archive.
    }
    return 0;
}
