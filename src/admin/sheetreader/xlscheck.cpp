#include "xlscheck.h"

#include "progress.h"
#include "refusal.h"
#include "xlscrypt.h"

#include <QChar>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sheetreader {

namespace {

constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE, kFree = 0xFFFFFFFF;
constexpr std::size_t kHeaderFat = 109;  // FAT sectors listed in the header
constexpr std::size_t kLongestRecord = 8224;

std::uint32_t le16(std::string_view b, std::size_t at)
{
    return std::uint32_t(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

std::uint32_t le32(std::string_view b, std::size_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

[[noreturn]] void damaged(const std::string &why)
{
    throw ReadRefusal("Il file non si può leggere: " + why);
}

// A file or workbook stream of the forms before Excel 5 starts with the BOF
// of its version (a record of its own kind in each), which says what the
// file is: refused as such, for the user to save it in a form read.
void refuseOlderForm(std::string_view b)
{
    if (b.size() < 8 || le16(b, 2) < 4 || le16(b, 2) > 16)
        return;
    const std::uint32_t type = le16(b, 0), kind = le16(b, 6);
    const char *version = type == 0x0009 ? "2" : type == 0x0209 ? "3" : type == 0x0409 ? "4" : nullptr;
    const char *what = kind == 0x0010 ? "un foglio di lavoro"
        : kind == 0x0020              ? "un grafico"
        : kind == 0x0040              ? "un foglio di macro"
        : kind == 0x0100 && type == 0x0409 ? "una cartella di lavoro"  // of Excel 4's, a stream of sheets
                                           : nullptr;
    if (!version || !what)
        return;
    damaged(std::string("è ") + what + " di Excel " + version + ", una versione che il programma non legge: "
            + (kind == 0x0100 ? "salvarla" : "salvarlo")
            + " in Excel come cartella di lavoro .xlsx (o .xls di Excel 97-2003).");
}

// A workbook stream whose globals' BOF is of neither form read (Excel 97
// and later, version 0x0600; Excel 5 and 95, 0x0500): refused with the
// version it says, for the user to save it in a form read.
void refuseOtherVersion(std::string_view stream)
{
    const std::uint32_t version = le16(stream, 4);
    if (version == 0x0600 || version == 0x0500)
        return;
    char hex[8] = {};
    std::snprintf(hex, sizeof hex, "%04X", unsigned(version));
    damaged(std::string("il suo inizio dichiara la versione 0x") + hex
            + ", che non è di Excel 5, 95 né 97 e successivi, le versioni che il programma legge: salvarlo in Excel "
              "come cartella di lavoro .xlsx (o .xls di Excel 97-2003).");
}

// The sectors of the compound file and their allocation table.
class CompoundFile
{
public:
    explicit CompoundFile(std::string_view bytes) : m_bytes(bytes)
    {
        if (bytes.size() < 512 || bytes.substr(0, 8) != std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))
            damaged("non è una cartella di lavoro Excel.");
        const std::uint32_t shift = le16(bytes, 0x1E);
        if ((shift != 9 && shift != 12) || le16(bytes, 0x20) != 6)
            damaged("le sue parti hanno una misura che non può avere.");
        m_sector = std::size_t(1) << shift;
        // The header fills the first sector: a file shorter than it has none.
        if (bytes.size() < m_sector)
            damaged("una sua parte va oltre la fine del file.");
        // A file may end inside its last sector, as some writers leave it:
        // that sector counts, its bytes the file holds read as they are.
        m_sectors = (bytes.size() + m_sector - 1) / m_sector - 1;
        // The sectors of the table: in the header, then in a chain of their own.
        std::vector<std::uint32_t> fatSectors;
        for (std::size_t i = 0; i < kHeaderFat; ++i)
            fatSectors.push_back(le32(bytes, 0x4C + 4 * i));
        std::uint32_t next = le32(bytes, 0x44);
        for (std::size_t n = 0; next != kEndOfChain && next != kFree; ++n) {
            if (n > m_sectors || next >= m_sectors)
                damaged("la tabella delle sue parti è danneggiata.");
            const std::string_view s = wholeSector(next);
            for (std::size_t i = 0; i + 4 < m_sector; i += 4)
                fatSectors.push_back(le32(s, i));
            next = le32(s, m_sector - 4);
        }
        const std::size_t count = le32(bytes, 0x2C);
        if (count > m_sectors || count > fatSectors.size())
            damaged("la tabella delle sue parti è danneggiata.");
        for (std::size_t i = 0; i < count; ++i) {
            if (fatSectors[i] >= m_sectors)
                damaged("la tabella delle sue parti è danneggiata.");
            const std::string_view s = wholeSector(fatSectors[i]);
            for (std::size_t at = 0; at < m_sector; at += 4)
                m_fat.push_back(le32(s, at));
        }
    }

    // The first size bytes of the chain from first. A sector the file ends
    // inside gives the bytes it holds: enough when the size ends in them.
    std::string chain(std::uint32_t first, std::uint64_t size) const
    {
        std::string out;
        // Held whole from the start: no copy while it grows. The chain is
        // held to the file's sectors below, its size to the file here.
        out.reserve(std::size_t(std::min<std::uint64_t>(size, m_sectors * m_sector)));
        for (std::uint32_t s = first; out.size() < size; s = m_fat[s]) {
            if (s >= m_sectors || s >= m_fat.size() || out.size() >= m_sectors * m_sector)
                damaged("una sua parte va oltre la fine del file.");
            const std::string_view piece = sector(s);
            out.append(piece);
            if (piece.size() < m_sector && out.size() < size)
                damaged("una sua parte va oltre la fine del file.");
        }
        out.resize(std::size_t(size));
        return out;
    }

    // The chain from first as far as it goes, of at most `most` sectors (a
    // table whose declared count of sectors is more than its chain holds is
    // read as far as the chain goes), ended by the sector the file ends
    // inside.
    static constexpr std::uint64_t kWhole = ~std::uint64_t(0);
    std::string chainOf(std::uint32_t first, std::uint64_t most = kWhole) const
    {
        std::string out;
        for (std::uint32_t s = first; s != kEndOfChain && most > 0; s = m_fat[s], --most) {
            if (s >= m_sectors || s >= m_fat.size() || out.size() >= m_sectors * m_sector)
                damaged("una sua parte va oltre la fine del file.");
            const std::string_view piece = sector(s);
            out.append(piece);
            if (piece.size() < m_sector)
                break;
        }
        return out;
    }

    // The first size bytes of the chain from first as they lie in the file,
    // when its sectors follow each other there (as a workbook is mostly
    // written); nothing when they do not.
    std::optional<std::string_view> inPlace(std::uint32_t first, std::uint64_t size) const
    {
        const std::uint64_t sectors = (size + m_sector - 1) / m_sector;
        if (sectors > m_sectors || (std::uint64_t(first) + 1) * m_sector + size > m_bytes.size())
            return std::nullopt;
        if (sectors == 0)
            return std::string_view();
        std::uint32_t s = first;
        for (std::uint64_t i = 0; i < sectors; ++i) {
            if (s != first + i || s >= m_sectors || s >= m_fat.size())
                return std::nullopt;
            s = m_fat[s];
        }
        const std::string_view whole = m_bytes.substr((std::size_t(first) + 1) * m_sector, std::size_t(size));
        if (whole.size() < size)
            damaged("una sua parte va oltre la fine del file.");
        return whole;
    }

private:
    // The sector's bytes: fewer than a sector's size in the last one, when
    // the file ends inside it.
    std::string_view sector(std::uint32_t n) const { return m_bytes.substr((std::size_t(n) + 1) * m_sector, m_sector); }
    // A sector of the allocation table, which is read whole.
    std::string_view wholeSector(std::uint32_t n) const
    {
        const std::string_view s = sector(n);
        if (s.size() < m_sector)
            damaged("la tabella delle sue parti è danneggiata.");
        return s;
    }

    std::string_view m_bytes;
    std::size_t m_sector = 512, m_sectors = 0;
    std::vector<std::uint32_t> m_fat;
};

// The entry at `at` of the directory bears the name given in capitals:
// the container compares its names by the capitals of their UTF-16 units,
// whatever case they are written in. The name is the units its length
// gives (the NUL that ends it counted), no more: "Workbook" followed by
// NULs its length counts is another name.
bool namedAs(std::string_view dir, std::size_t at, std::u16string_view capitals)
{
    if (le16(dir, at + 64) != 2 * (capitals.size() + 1))
        return false;
    for (std::size_t i = 0; i < capitals.size(); ++i)
        if (QChar::toUpper(char32_t(le16(dir, at + 2 * i))) != capitals[i])
            return false;
    return true;
}

// The kinds of the directory's entries.
enum : std::uint32_t { kUnused = 0, kStorage = 1, kStream = 2, kRoot = 5 };

// The directory of the compound file, each entry in use held to its kind
// and to its name's length (within the 64 bytes of its field, ended by a
// NUL but for the root's); the root, whose mini stream holds the small
// streams, the first.
std::string judgedDirectory(std::string_view bytes, const CompoundFile &file)
{
    std::string dir = file.chainOf(le32(bytes, 0x30));
    if (dir.size() < 128 || static_cast<unsigned char>(dir[66]) != kRoot)
        damaged("il suo indice non comincia dalla sua radice.");
    for (std::size_t at = 0; at + 128 <= dir.size(); at += 128) {
        const std::uint32_t type = static_cast<unsigned char>(dir[at + 66]);
        if (type == kUnused)
            continue;
        if (type != kStorage && type != kStream && type != kRoot)
            damaged("una voce del suo indice è di un tipo che non esiste.");
        // The root's name is never read, and writers end it as they
        // please (several write "R" and a length of 2, no NUL): its length
        // is held to its field, the NUL that ends it only below it.
        const std::uint32_t length = le16(dir, at + 64);
        if (length < 2 || length > 64 || length % 2 != 0 || (at != 0 && le16(dir, at + length - 2) != 0))
            damaged("un nome del suo indice non ha la lunghezza che dichiara.");
    }
    return dir;
}

// The first stream of the directory of that name; the directory's size
// when none.
std::size_t streamNamed(const std::string &dir, std::u16string_view capitals)
{
    for (std::size_t at = 0; at + 128 <= dir.size(); at += 128)
        if (static_cast<unsigned char>(dir[at + 66]) == kStream && namedAs(dir, at, capitals))
            return at;
    return dir.size();
}

// The directory holds an encrypted package: its "EncryptionInfo" and its
// "EncryptedPackage".
bool holdsPackage(const std::string &dir)
{
    return streamNamed(dir, u"ENCRYPTIONINFO") < dir.size() && streamNamed(dir, u"ENCRYPTEDPACKAGE") < dir.size();
}

// The stream of the directory's entry at `at`, in bytes or put together
// in copy.
std::string_view streamAt(std::string_view bytes, const CompoundFile &file, const std::string &dir, std::size_t at,
                          std::string &copy)
{
    const std::uint32_t start = le32(dir, at + 116);
    const std::uint64_t size = le32(dir, at + 120);
    if (size > bytes.size())
        damaged("il suo foglio di lavoro dichiara più byte dell'intero file.");
    if (size >= le32(bytes, 0x38)) {
        if (const auto whole = file.inPlace(start, size))
            return *whole;
        copy = file.chain(start, size);
        return copy;
    }
    // A small stream lies in the mini stream (the root's), in pieces of 64
    // bytes; of the mini stream, no more is read than its chain holds in
    // the file, whatever size the root declares.
    std::string mini = file.chainOf(le32(dir, 116));
    if (mini.size() > le32(dir, 120))
        mini.resize(le32(dir, 120));
    const std::string miniFat = file.chainOf(le32(bytes, 0x3C), le32(bytes, 0x40));
    // Its last piece may be cut short where the file ends inside the mini
    // stream's last sector: enough when the stream's own bytes are there.
    std::string small;
    for (std::uint32_t s = start; small.size() < size; s = le32(miniFat, std::size_t(s) * 4)) {
        if (std::size_t(s) * 64 >= mini.size() || std::size_t(s) * 4 + 4 > miniFat.size()
            || small.size() > mini.size())
            damaged("una sua parte va oltre la fine del file.");
        const std::string_view piece = std::string_view(mini).substr(std::size_t(s) * 64, 64);
        small.append(piece);
        if (piece.size() < 64 && small.size() < size)
            damaged("una sua parte va oltre la fine del file.");
    }
    small.resize(std::size_t(size));
    copy = std::move(small);
    return copy;
}

// The workbook stream ("Workbook", or "Book" in the older form, their names
// in any case; of a file that holds both, as Gnumeric writes one for Excel
// 95 and Excel 97 alike, the newer), in bytes or put together in copy. An
// entry is what its kind says: a storage, the root or an unused entry of
// either name is no stream.
std::string_view workbookStream(std::string_view bytes, std::string &copy)
{
    refuseOlderForm(bytes);
    const CompoundFile file(bytes);
    const std::string dir = judgedDirectory(bytes, file);
    const std::size_t newer = streamNamed(dir, u"WORKBOOK"), older = streamNamed(dir, u"BOOK");
    const std::size_t at = newer < dir.size() ? newer : older;
    // An .xlsx saved with a password is such a compound file too, of its
    // encrypted package.
    if (at == dir.size() && holdsPackage(dir))
        throw passwordProtected();
    if (at == dir.size())
        damaged("non contiene una cartella di lavoro Excel.");
    return streamAt(bytes, file, dir, at, copy);
}

// A text of a record (cch characters from at, after its flags byte in the
// newer form) lies within it.
bool textFits(std::string_view body, std::size_t at, std::uint32_t chars, bool blnBiff8)
{
    if (!blnBiff8)
        return at + chars <= body.size();
    if (at >= body.size())
        return false;
    const std::uint32_t flags = static_cast<unsigned char>(body[at]);
    return at + 1 + std::size_t(chars) * (flags & 1 ? 2 : 1) <= body.size();
}

// The record body is as long as its kind needs; a text that goes on in
// the records after it (blnContinued) is held to its own record no further.
// A cell's empty text may end the record at its count, without the flags
// byte that no character needs, as some writers save an empty cell.
bool soundRecord(std::uint32_t type, std::string_view b, bool blnBiff8, bool blnContinued)
{
    const std::size_t n = b.size();
    const auto fits = [&](std::size_t at, std::uint32_t chars) {
        return blnContinued || textFits(b, at, chars, blnBiff8);
    };
    const auto cellTextFits = [&](std::size_t at, std::uint32_t chars) {
        return (chars == 0 && at == n) || fits(at, chars);
    };
    switch (type) {
    case 0x0809: return n >= 4;                              // BOF
    case 0x0042: return n >= 2;                              // CODEPAGE
    case 0x0085:                                             // BOUNDSHEET
        return n >= 7 && fits(7, static_cast<unsigned char>(b[6]));
    case 0x00FC: return n >= 8;                              // SST
    case 0x0200: return n >= (blnBiff8 ? 14u : 10u);         // DIMENSION
    case 0x0201: return n >= 6;                              // BLANK
    case 0x00BE: return n >= 6 && n % 2 == 0;                // MULBLANK
    case 0x0203: return n >= 14;                             // NUMBER
    case 0x027E: return n >= 10;                             // RK
    case 0x00BD: return n >= 6 && (n - 6) % 6 == 0;          // MULRK
    case 0x00FD: return n >= 10;                             // LABELSST
    case 0x0204:                                             // LABEL
    case 0x00D6: return n >= 8 && cellTextFits(8, le16(b, 6));  // RSTRING
    case 0x0205: return n >= 8;                              // BOOLERR
    case 0x0006: return n >= 20;                             // FORMULA
    case 0x0207: return n >= 2 && cellTextFits(2, le16(b, 0));  // STRING
    case 0x00E0: return n >= 16;                             // XF
    case 0x041E:                                             // FORMAT
        return blnBiff8 ? n >= 4 && fits(4, le16(b, 2)) : n >= 3 && fits(3, static_cast<unsigned char>(b[2]));
    default: return true;
    }
}

} // namespace

namespace {

bool streamOfVersion(std::string_view stream, std::uint32_t version)
{
    return stream.size() >= 8 && le16(stream, 0) == 0x0809 && le16(stream, 2) >= 4 && le16(stream, 4) == version;
}

} // namespace

bool encryptedPackage(std::string_view bytes)
{
    try {
        const CompoundFile file(bytes);
        return holdsPackage(judgedDirectory(bytes, file));
    } catch (const ReadRefusal &) {
        return false;  // no sound compound file: no package in it either
    }
}

std::string compoundStream(std::string_view bytes, std::u16string_view capitals)
{
    const CompoundFile file(bytes);
    const std::string dir = judgedDirectory(bytes, file);
    const std::size_t at = streamNamed(dir, capitals);
    if (at == dir.size())
        damaged("non contiene una sua parte che dovrebbe avere.");
    std::string copy;
    const std::string_view stream = streamAt(bytes, file, dir, at, copy);
    return copy.empty() ? std::string(stream) : copy;
}

bool biff8Stream(std::string_view stream)
{
    return streamOfVersion(stream, 0x0600);
}

bool biff5Stream(std::string_view stream)
{
    return streamOfVersion(stream, 0x0500);
}

BiffRecord judgedRecord(std::string_view stream, std::size_t at, bool blnBiff8)
{
    const std::uint32_t type = le16(stream, at), length = le16(stream, at + 2);
    if (length > kLongestRecord || at + 4 + length > stream.size())
        damaged("un suo record va oltre la fine del foglio di lavoro.");
    const std::string_view body = stream.substr(at + 4, length);
    const bool blnContinued = at + 4 + length + 2 <= stream.size() && le16(stream, at + 4 + length) == 0x003C;
    if (!soundRecord(type, body, blnBiff8, blnContinued))
        damaged("un suo record è più corto di quanto il suo tipo richieda.");
    return {type, body};
}

std::string_view checkXls(std::string_view bytes, std::string &copy)
{
    std::string_view stream = workbookStream(bytes, copy);
    worked(stream.size() / kWorkBytes + 1);
    refuseOlderForm(stream);
    // The stream starts with the globals' BOF.
    if (stream.size() < 8 || le16(stream, 0) != 0x0809 || le16(stream, 2) < 4)
        damaged("non contiene una cartella di lavoro Excel.");
    refuseOtherVersion(stream);
    const bool blnBiff8 = biff8Stream(stream);
    // The globals alone: the pass over the records reads the sheet asked
    // for from where they put it, each record held as here, and no other
    // sheet.
    std::size_t at = 0;
    int depth = 0;  // parts open
    bool blnDecrypted = false;
    while (at + 4 <= stream.size()) {
        const std::uint32_t type = le16(stream, at);
        if (depth == 0 && (type != 0x0809 || at > 0))
            break;
        const std::size_t length = judgedRecord(stream, at, blnBiff8).body.size();
        // An encrypted workbook (FILEPASS in its globals): the records after
        // it are judged, and read, decrypted.
        if (type == 0x002F && depth == 1 && !blnDecrypted) {
            std::string plain = decryptedStream(stream, at, blnBiff8);
            copy = std::move(plain);
            stream = copy;
            blnDecrypted = true;
        }
        if (type == 0x0809)
            ++depth;
        else if (type == 0x000A && --depth == 0)
            break;
        at += 4 + length;
    }
    // A part whose end never comes (the globals running into the sheets):
    // the sheets' records would be taken for the globals'.
    if (depth > 0)
        damaged("una parte del suo foglio di lavoro non ha la sua fine.");
    return stream;
}

} // namespace sheetreader
