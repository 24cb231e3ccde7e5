#include "xlsrecords.h"

#include "celltext.h"
#include "librarytexts.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"
#include "workbookread.h"
#include "xlscheck.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>
#include <unordered_map>
#include <vector>

#include <iconv.h>

namespace sheetreader {

namespace {

// The kinds of record read.
enum : std::uint32_t {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kMulBlank = 0x00BE,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kBlank = 0x0201,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kRow = 0x0208,
    kRk = 0x027E,
    kBof = 0x0809,
    kFormat = 0x041E,
};

[[noreturn]] void unreadable(const char *why = "è danneggiato o non è una cartella di lavoro Excel.")
{
    throw ReadRefusal(std::string("Il file non si può leggere: ") + why);
}

[[noreturn]] void cutShort()
{
    unreadable("un suo record è più corto di quanto il suo tipo richieda.");
}

std::uint32_t u8(std::string_view b, std::size_t at)
{
    if (at >= b.size())
        cutShort();
    return std::uint8_t(b[at]);
}

std::uint32_t u16(std::string_view b, std::size_t at)
{
    if (at + 2 > b.size() || at + 2 < at)
        cutShort();
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t u32(std::string_view b, std::size_t at)
{
    return u16(b, at) | u16(b, at + 2) << 16;
}

double f64(std::string_view b, std::size_t at)
{
    const std::uint64_t bits = std::uint64_t(u32(b, at)) | std::uint64_t(u32(b, at + 4)) << 32;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

using Record = BiffRecord;

// The records of the stream one after the other from a place in it, each
// held to the stream and to its kind as the check holds the globals'
// (judgedRecord; blnBiff8: of the form of Excel 97 and later).
class Records
{
public:
    Records(std::string_view stream, std::size_t at, bool blnBiff8) : m_stream(stream), m_at(at), m_blnBiff8(blnBiff8)
    {
    }

    // False at the stream's end.
    bool next(Record &r)
    {
        if (m_at + 4 > m_stream.size())
            return false;
        r = judgedRecord(m_stream, m_at, m_blnBiff8);
        m_at += 4 + r.body.size();
        worked();
        return true;
    }
    // Where the record after the last one given starts.
    std::size_t at() const { return m_at; }

private:
    std::string_view m_stream;
    std::size_t m_at;
    bool m_blnBiff8;
};

// UTF-16 code units written as UTF-8 from a place in a buffer with room
// for 3 bytes a unit; a surrogate without its pair as "?", as the
// program's strings write it.
class Utf8
{
public:
    explicit Utf8(char *at) : m_at(at) {}

    void put(std::uint32_t u)
    {
        if (u < 0x80 && !m_high) {
            *m_at++ = char(u);
            return;
        }
        if (m_high) {
            const std::uint32_t high = m_high;
            m_high = 0;
            if (u >= 0xDC00 && u <= 0xDFFF) {
                code(0x10000 + ((high - 0xD800) << 10) + (u - 0xDC00));
                return;
            }
            *m_at++ = '?';
        }
        if (u >= 0xD800 && u <= 0xDBFF)
            m_high = u;
        else if (u >= 0xDC00 && u <= 0xDFFF)
            *m_at++ = '?';
        else
            code(u);
    }
    // Where the text ends.
    char *finish()
    {
        if (m_high)
            *m_at++ = '?';
        m_high = 0;
        return m_at;
    }

private:
    void code(std::uint32_t c)
    {
        if (c < 0x80) {
            *m_at++ = char(c);
        } else if (c < 0x800) {
            *m_at++ = char(0xC0 | c >> 6);
            *m_at++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *m_at++ = char(0xE0 | c >> 12);
            *m_at++ = char(0x80 | (c >> 6 & 0x3F));
            *m_at++ = char(0x80 | (c & 0x3F));
        } else {
            *m_at++ = char(0xF0 | c >> 18);
            *m_at++ = char(0x80 | (c >> 12 & 0x3F));
            *m_at++ = char(0x80 | (c >> 6 & 0x3F));
            *m_at++ = char(0x80 | (c & 0x3F));
        }
    }

    char *m_at;
    std::uint32_t m_high = 0;
};

// The body of a record and of the CONTINUE records right after it, read as
// one run of bytes, except that the characters of a text that go on in a
// CONTINUE start it with a flags byte of their own (8-bit or 16-bit
// characters from there). Nothing is read beyond the last of them.
class Continued
{
public:
    // next: where the record after body starts in stream (the stream's
    // size when the body goes on nowhere).
    Continued(std::string_view stream, std::string_view body, std::size_t next)
        : m_stream(stream), m_part(body), m_next(next) {}

    // Nothing left, here or in a CONTINUE after.
    bool atEnd()
    {
        while (m_pos >= m_part.size())
            if (!nextPart())
                return true;
        return false;
    }
    std::uint32_t byte()
    {
        if (atEnd())
            unreadable();
        return std::uint8_t(m_part[m_pos++]);
    }
    std::uint32_t two()
    {
        const std::uint32_t low = byte();
        return low | byte() << 8;
    }
    std::uint32_t four()
    {
        const std::uint32_t low = two();
        return low | two() << 16;
    }
    void skip(std::uint64_t n)
    {
        while (n > 0) {
            if (atEnd())
                unreadable();
            const std::uint64_t here = std::min<std::uint64_t>(n, m_part.size() - m_pos);
            m_pos += std::size_t(here);
            n -= here;
        }
    }
    // n bytes at the end of out, going on in the CONTINUE records after as
    // they are (the 8-bit texts of the forms before Excel 97).
    void bytes(std::uint64_t n, std::string &out)
    {
        while (n > 0) {
            if (atEnd())
                cutShort();
            const std::uint64_t here = std::min<std::uint64_t>(n, m_part.size() - m_pos);
            out.append(m_part.substr(m_pos, std::size_t(here)));
            m_pos += std::size_t(here);
            n -= here;
        }
    }
    // chars characters as UTF-8 at the end of out; blnWide: the first are
    // of 16 bits.
    void text(std::uint32_t chars, bool blnWide, std::string &out)
    {
        const std::size_t start = out.size();
        out.resize(start + std::size_t(chars) * 3);  // a pair of surrogates takes 4 of its 6
        Utf8 utf8(out.data() + start);
        bool blnFlags = false;  // a CONTINUE's flags byte comes first
        while (chars > 0) {
            if (m_pos >= m_part.size()) {
                if (!nextPart())
                    unreadable();
                blnFlags = true;
                continue;
            }
            if (blnFlags) {
                blnWide = m_part[m_pos++] & 0x01;
                blnFlags = false;
                continue;
            }
            const std::size_t left = m_part.size() - m_pos;
            const std::uint32_t n = std::uint32_t(std::min<std::size_t>(chars, blnWide ? left / 2 : left));
            if (n == 0)
                unreadable();  // half a character before the record's end
            const char *p = m_part.data() + m_pos;
            if (blnWide) {
                for (std::uint32_t i = 0; i < n; ++i)
                    utf8.put(std::uint32_t(std::uint8_t(p[2 * i])) | std::uint32_t(std::uint8_t(p[2 * i + 1])) << 8);
                m_pos += 2 * std::size_t(n);
            } else {
                for (std::uint32_t i = 0; i < n; ++i)
                    utf8.put(std::uint8_t(p[i]));
                m_pos += n;
            }
            chars -= n;
        }
        out.resize(std::size_t(utf8.finish() - out.data()));
    }
    // A text of the form from here: flags, the counts of the rich-text runs
    // and of the phonetic part when the flags say so, the characters, then
    // the runs and the phonetic part, passed over.
    void richText(std::uint32_t chars, std::string &out)
    {
        const std::uint32_t flags = byte();
        const std::uint64_t runs = flags & 0x08 ? two() : 0;
        const std::uint64_t phonetic = flags & 0x04 ? four() : 0;
        text(chars, flags & 0x01, out);
        skip(runs * 4 + phonetic);
    }

private:
    bool nextPart()
    {
        if (m_next + 4 > m_stream.size() || u16(m_stream, m_next) != kContinue)
            return false;
        const std::uint32_t length = u16(m_stream, m_next + 2);
        if (m_next + 4 + length > m_stream.size())
            unreadable("un suo record va oltre la fine del foglio di lavoro.");
        m_part = m_stream.substr(m_next + 4, length);
        m_pos = 0;
        m_next += 4 + length;
        worked();
        return true;
    }

    std::string_view m_stream, m_part;
    std::size_t m_next, m_pos = 0;
};

// A number in the short form: 30 bits of an integer or the high bits of a
// double, hundredths when its lowest bit is set.
double rkValue(std::uint32_t rk)
{
    double d = 0;
    if (rk & 0x02) {
        d = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&d, &bits, sizeof d);
    }
    return rk & 0x01 ? d / 100 : d;
}

const char *errorText(std::uint32_t code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#N/D";
    }
}

bool isCell(std::uint32_t type)
{
    switch (type) {
    case kFormula: case kMulRk: case kRString: case kLabelSst: case kNumber: case kLabel: case kBoolErr:
    case kString: case kRk: case kMulBlank: case kBlank: case kRow:
        return true;
    default:
        return false;
    }
}


// The characters of the texts of Excel 5 and 95, of 8 bits in the code page
// the workbook names (CODEPAGE; Windows' Western one, 1252, when it names
// none), as UTF-8. Windows' Western code page is read by its table, UTF-8
// (65001) by itself, any other through iconv: one of a byte a character by
// a table made once, one of several bytes a character (932, 936, 949, 950)
// converted text by text; a byte or a sequence of no character there is
// "?". A workbook that names the code page of UTF-16 (1200, as Gnumeric
// gives the Excel 95 form of a workbook that had it) holds a text of ASCII
// alone as bytes and any other in UTF-16, its length in bytes. A code page
// that is none of these refuses the file.
class CodePage
{
public:
    CodePage() { western(); }
    explicit CodePage(std::uint32_t number)
    {
        switch (number) {
        case 1252:
        case 367:     // ASCII
        case 0x8001:  // Windows' Western, as the forms before Excel 5 name it
            western();
            return;
        case 1200:
            m_kind = Kind::Utf16;
            return;
        case 65001:
            m_kind = Kind::Utf8;
            return;
        default:
            break;
        }
        char name[20] = {};
        if (const char *mac = macName(number))
            std::snprintf(name, sizeof name, "%s", mac);
        else
            std::snprintf(name, sizeof name, "CP%u", number);
        m_cd = ::iconv_open("UTF-16LE", name);
        if (m_cd == iconv_t(-1))
            refuseCodePage(errno, number);
        m_number = number;
        // A code page of a byte a character has each byte converted on its
        // own (the state of one that joins a letter and its accent
        // flushed); one of several has bytes that begin a character only.
        for (std::uint32_t b = 0; b < 256; ++b) {
            char in[1] = {char(b)};
            char16_t units[4] = {};
            char *from = in, *to = reinterpret_cast<char *>(units);
            std::size_t inLeft = 1, outLeft = sizeof units;
            ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
            if (::iconv(m_cd, &from, &inLeft, &to, &outLeft) == std::size_t(-1)) {
                if (errno == EINVAL) {
                    m_kind = Kind::Iconv;  // a byte that begins a character of several
                    return;
                }
                m_table[b] = u'?';
                continue;
            }
            ::iconv(m_cd, nullptr, nullptr, &to, &outLeft);
            m_table[b] = outLeft == sizeof units - 2 ? units[0] : u'?';
        }
        m_kind = Kind::Table;
        ::iconv_close(m_cd);
        m_cd = iconv_t(-1);
    }
    CodePage(const CodePage &) = delete;
    CodePage &operator=(const CodePage &) = delete;
    CodePage &operator=(CodePage &&other) noexcept
    {
        std::swap(m_kind, other.m_kind);
        std::swap(m_table, other.m_table);
        std::swap(m_cd, other.m_cd);
        std::swap(m_number, other.m_number);
        return *this;
    }
    CodePage(CodePage &&other) noexcept { *this = std::move(other); }
    ~CodePage()
    {
        if (m_cd != iconv_t(-1))
            ::iconv_close(m_cd);
    }

    // The characters of bytes at the end of out.
    void append(std::string_view bytes, std::string &out) const
    {
        const std::size_t start = out.size();
        switch (m_kind) {
        case Kind::Table:
            out.resize(start + bytes.size() * 3);
            {
                Utf8 utf8(out.data() + start);
                for (const char ch : bytes)
                    utf8.put(m_table[std::uint8_t(ch)]);
                out.resize(std::size_t(utf8.finish() - out.data()));
            }
            return;
        case Kind::Utf16:
            if (bytes.size() % 2 != 0 || std::all_of(bytes.begin(), bytes.end(), [](char ch) {
                    return ch != 0 && std::uint8_t(ch) < 0x80;
                })) {
                static const CodePage kWestern;  // ASCII; a text of an odd length is of no UTF-16
                kWestern.append(bytes, out);
                return;
            }
            out.resize(start + bytes.size() / 2 * 3);
            {
                Utf8 utf8(out.data() + start);
                for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
                    utf8.put(std::uint32_t(std::uint8_t(bytes[i])) | std::uint32_t(std::uint8_t(bytes[i + 1])) << 8);
                out.resize(std::size_t(utf8.finish() - out.data()));
            }
            return;
        case Kind::Utf8:
            utf8Of(bytes, out);
            return;
        case Kind::Iconv:
            break;
        }
        // UTF-16 from iconv, a byte of no character as "?", then UTF-8.
        std::u16string units(bytes.size() * 2 + 2, u'\0');
        char *from = const_cast<char *>(bytes.data()), *to = reinterpret_cast<char *>(units.data());
        std::size_t inLeft = bytes.size(), outLeft = units.size() * 2;
        ::iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        while (inLeft > 0 && ::iconv(m_cd, &from, &inLeft, &to, &outLeft) == std::size_t(-1)) {
            if (errno != EILSEQ && errno != EINVAL)
                refuseConversion(errno, m_number);
            if (outLeft < 2)
                refuseConversion(E2BIG, m_number);
            ++from;  // a byte of no character, or a character cut off at the text's end
            --inLeft;
            const char16_t unknown = u'?';
            std::memcpy(to, &unknown, 2);
            to += 2;
            outLeft -= 2;
        }
        ::iconv(m_cd, nullptr, nullptr, &to, &outLeft);
        const std::size_t n = units.size() - outLeft / 2;
        out.resize(start + n * 3);
        Utf8 utf8(out.data() + start);
        for (std::size_t i = 0; i < n; ++i)
            utf8.put(units[i]);
        out.resize(std::size_t(utf8.finish() - out.data()));
    }

private:
    enum class Kind { Table, Utf16, Utf8, Iconv };

    // The Mac's code pages by the names glibc's iconv knows them by: those
    // of a byte a character by their own tables, those of several by the
    // encoding each extends (the Mac's few characters of its own beyond it
    // read as "?"). Its Cyrillic one (10007) iconv knows by its number, as
    // Windows' own; the Arabic, Hebrew, Greek, Romanian, Thai, Turkish and
    // Croatian ones it knows by no name, and refuse the file.
    static const char *macName(std::uint32_t number)
    {
        switch (number) {
        case 10000:
        case 0x8000: return "MACINTOSH";          // Roman, as the forms before Excel 5 name it too
        case 10001: return "SHIFT_JIS";           // Japanese
        case 10002: return "BIG5";                // Chinese (Traditional)
        case 10003: return "EUC-KR";              // Korean
        case 10008: return "GB2312";              // Chinese (Simplified)
        case 10017: return "MAC-UK";              // Ukrainian
        case 10029: return "MAC-CENTRALEUROPE";   // Central European
        case 10079: return "MAC-IS";              // Icelandic
        default: return nullptr;
        }
    }

    // Windows' Western code page: 0x80 to 0x9F its own, the rest Latin-1's.
    void western()
    {
        static constexpr char16_t k1252[32] = {
            0x20AC, 0x003F, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
            0x2039, 0x0152, 0x003F, 0x017D, 0x003F, 0x003F, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x003F, 0x017E, 0x0178};
        for (std::uint32_t b = 0; b < 256; ++b)
            m_table[b] = b >= 0x80 && b < 0xA0 ? k1252[b - 0x80] : char16_t(b);
        m_kind = Kind::Table;
    }
    // UTF-8 as it is, a byte of no character in it as "?".
    static void utf8Of(std::string_view bytes, std::string &out)
    {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto b = std::uint8_t(bytes[i]);
            const std::size_t n = b < 0x80 ? 1 : b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3
                                                : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
            bool blnSound = n > 0 && i + n <= bytes.size();
            for (std::size_t k = 1; blnSound && k < n; ++k)
                blnSound = (std::uint8_t(bytes[i + k]) & 0xC0) == 0x80;
            if (blnSound && n >= 3) {  // no overlong form, surrogate or code beyond U+10FFFF
                const auto second = std::uint8_t(bytes[i + 1]);
                blnSound = !(b == 0xE0 && second < 0xA0) && !(b == 0xED && second >= 0xA0)
                    && !(b == 0xF0 && second < 0x90) && !(b == 0xF4 && second >= 0x90);
            }
            if (blnSound) {
                out.append(bytes.substr(i, n));
                i += n;
            } else {
                out += '?';
                ++i;
            }
        }
    }

    Kind m_kind = Kind::Table;
    std::array<char16_t, 256> m_table{};
    iconv_t m_cd = iconv_t(-1);
    std::uint32_t m_number = 0;  // of a code page converted through iconv
};

// count bytes of b from at, held to the record.
std::string_view bytesOf(std::string_view b, std::size_t at, std::size_t count)
{
    if (at > b.size() || count > b.size() - at)
        cutShort();
    return b.substr(at, count);
}

// What the workbook's globals say of the sheet asked for and of its cells.
struct Globals
{
    bool blnOld = false;  // of Excel 5 and 95
    CodePage codePage;    // of the texts of Excel 5 and 95
    bool bln1904 = false;
    std::unordered_map<std::uint32_t, CellFormat> codes;  // the workbook's number formats by number
    std::vector<std::uint32_t> xfFormats;                 // the number format of each cell format
    bool blnSheets = false;                               // any sheet named at all
    std::int64_t sheetAt = -1;                            // where the sheet asked for starts
    bool blnNoCells = false;                              // the sheet asked for is a chart or a module
    std::uint32_t firstText = 0;                          // the shared texts' first in the cells' store
    std::vector<bool> emptyTexts;                         // which of them are empty

    CellFormat formatOf(std::uint32_t xf) const
    {
        if (xf >= xfFormats.size())
            return {};
        const auto it = codes.find(xfFormats[xf]);
        return it != codes.end() ? it->second : cellFormatOfBuiltin(xfFormats[xf]);
    }
};

// The globals from the workbook's first record to their end; the shared
// texts go to texts, in their order. blnOld: of Excel 5 and 95, whose
// texts are of 8-bit characters in the workbook's code page, their length
// before them (of a byte in formats and sheets' names), and which have no
// shared texts.
Globals readGlobals(std::string_view s, const std::string &sheet, TextStore &texts, bool blnOld)
{
    Globals g;
    g.blnOld = blnOld;
    g.firstText = std::uint32_t(texts.size());
    std::string scratch;
    Records records(s, 0, !blnOld);
    Record r;
    records.next(r);  // the workbook's BOF
    while (records.next(r) && r.type != kEof) {
        const std::string_view b = r.body;
        switch (r.type) {
        case kDateMode:
            g.bln1904 = u16(b, 0) != 0;
            break;
        case kCodePage:
            if (blnOld)
                g.codePage = CodePage(u16(b, 0));
            break;
        case kFormat: {
            scratch.clear();
            if (blnOld) {
                g.codePage.append(bytesOf(b, 3, u8(b, 2)), scratch);
            } else {
                Continued c(s, b.substr(std::min<std::size_t>(5, b.size())), records.at());
                c.text(u16(b, 2), u8(b, 4) & 0x01, scratch);
            }
            g.codes[u16(b, 0)] = cellFormatOfCode(scratch);
            break;
        }
        case kXf:
            g.xfFormats.push_back(u16(b, 2));
            break;
        case kBoundSheet: {
            g.blnSheets = true;
            scratch.clear();
            if (blnOld) {
                g.codePage.append(bytesOf(b, 7, u8(b, 6)), scratch);
            } else {
                Continued c(s, b.substr(std::min<std::size_t>(8, b.size())), s.size());
                c.text(u8(b, 6), u8(b, 7) & 0x01, scratch);
            }
            // A worksheet's, or an Excel 4 macro sheet's (cells as a
            // worksheet's, as Excel shows them); a chart sheet or a module
            // of Visual Basic holds no cells.
            const std::uint32_t type = u8(b, 5);
            if (g.sheetAt < 0 && (type == 0 || type == 1) && sameSheet(scratch, sheet))
                g.sheetAt = u32(b, 0);
            else if ((type == 2 || type == 6) && sameSheet(scratch, sheet))
                g.blnNoCells = true;
            break;
        }
        case kSst: {
            if (blnOld)
                break;
            // Texts to the end of the record and of its CONTINUEs, however
            // many it declares: a cell that names one beyond is refused.
            Continued c(s, b, records.at());
            c.skip(8);
            while (!c.atEnd()) {
                const std::uint32_t chars = c.two();
                scratch.clear();
                c.richText(chars, scratch);
                texts.add(scratch);
                g.emptyTexts.push_back(scratch.empty());
            }
            break;
        }
        default:
            break;
        }
    }
    return g;
}

} // namespace

void readBiffSheet(std::string_view s, const std::string &sheet, SheetCells &cells)
{
    const bool blnOld = biff5Stream(s);
    if (!blnOld && !biff8Stream(s))
        unreadable();  // neither the form of Excel 97 and later nor that of Excel 5 and 95
    TextStore &texts = cells.sharedTexts();
    const Globals g = readGlobals(s, sheet, texts, blnOld);
    if (!g.blnSheets)
        unreadable();
    if (g.sheetAt < 0 && g.blnNoCells)
        return;  // a chart sheet or a module holds no cells, and its chart or code is not read
    if (g.sheetAt < 0)
        noSheet(sheet);
    // The sheet's first record: the BOF of a worksheet, or of a macro sheet.
    if (std::uint64_t(g.sheetAt) + 8 > s.size() || u16(s, std::size_t(g.sheetAt)) != kBof
        || u16(s, std::size_t(g.sheetAt) + 2) < 4
        || (u16(s, std::size_t(g.sheetAt) + 6) != 0x0010 && u16(s, std::size_t(g.sheetAt) + 6) != 0x0040))
        unreadable();
    Records records(s, std::size_t(g.sheetAt), !blnOld);
    Record r;
    std::string scratch;
    // A cell lies within the rows and columns of the form (256 columns;
    // 65,536 rows, 16,384 in Excel 5 and 95), wherever the used range the
    // sheet declares (DIMENSION) ends: Excel itself saves a range smaller
    // than its cells, and every spreadsheet program reads them all.
    const std::int64_t rowEnd = blnOld ? 16384 : 65536, columnEnd = 256;
    const auto place = [&](std::int64_t row, std::int64_t column) {
        if (row >= rowEnd || column >= columnEnd)
            unreadable("una sua cella è oltre l'ultima riga o l'ultima colonna del foglio.");
        SheetCells::check(row, column);
    };
    const auto put = [&](std::int64_t row, std::int64_t column, std::string_view text) {
        place(row, column);
        cells.put(row, column, text);
    };
    // A text under a format whose text section shows nothing (";;;") is no
    // cell, as the spreadsheet programs show it.
    const auto hidden = [&](std::uint32_t xf) { return g.formatOf(xf).blnHidesText; };
    const auto putText = [&](std::int64_t row, std::int64_t column, std::uint32_t xf, std::string_view text) {
        if (text.empty() || hidden(xf))
            place(row, column);  // an empty text is no cell
        else
            put(row, column, text);
    };
    const auto putNumber = [&](std::int64_t row, std::int64_t column, std::uint32_t xf, double value) {
        put(row, column, shownText(value, g.formatOf(xf), g.bln1904));
    };
    // The text of a cell's record: its length (16 bits) at lengthAt, its
    // characters after it (after a flags byte in the newer form), going on
    // in the CONTINUE records after the record.
    std::string raw;  // the bytes of a text of Excel 5 and 95 that goes on
    const auto recordText = [&](std::string_view b, std::size_t lengthAt, std::string &out) {
        out.clear();
        // An empty text whose record ends at its count, without the flags
        // byte no character needs, as some writers save an empty cell.
        if (!blnOld && u16(b, lengthAt) == 0 && b.size() == lengthAt + 2)
            return;
        const std::size_t at = lengthAt + (blnOld ? 2 : 3);
        if (blnOld && std::uint64_t(at) + u16(b, lengthAt) <= b.size()) {  // whole in its record
            g.codePage.append(b.substr(at, u16(b, lengthAt)), out);
            return;
        }
        Continued c(s, b.substr(std::min(at, b.size())), records.at());
        if (blnOld) {
            raw.clear();
            c.bytes(u16(b, lengthAt), raw);
            g.codePage.append(raw, out);
        } else {
            c.text(u16(b, lengthAt), u8(b, lengthAt + 2) & 0x01, out);
        }
    };
    std::int64_t textRow = -1, textColumn = -1;  // a formula whose text result follows
    // Parts open: the sheet's, and a chart's inside it. The sheet is read
    // when its own records are whole, from its BOF to its EOF, whatever the
    // other parts of the stream hold; one whose end never comes is refused.
    int depth = 0;
    for (;;) {
        if (!records.next(r))
            throw ReadRefusal("Il file non si può leggere: il foglio '" + sheet + "' non ha la sua fine.");
        if (r.type == kBof) {
            ++depth;
            continue;
        }
        if (r.type == kEof && --depth == 0) {
            // A cell's record after the sheet's end: that end came early,
            // and the cells after it would be lost. What else follows the
            // sheet is not read.
            if (records.at() + 2 <= s.size() && isCell(u16(s, records.at())))
                unreadable();
            break;
        }
        if (depth > 1)
            continue;
        const std::string_view b = r.body;
        switch (r.type) {
        case kLabelSst: {
            const std::int64_t row = u16(b, 0), column = u16(b, 2);
            const std::uint32_t index = u32(b, 6);
            place(row, column);
            // An empty text is no cell; one the file does not hold is
            // refused.
            if ((index >= g.emptyTexts.size() || !g.emptyTexts[index]) && !hidden(u16(b, 4)))
                cells.putShared(row, column, std::uint32_t(std::min<std::uint64_t>(
                                                 std::uint64_t(g.firstText) + index, 0xFFFFFFFFu)));
            break;
        }
        case kLabel:
        case kRString: {
            recordText(b, 6, scratch);
            putText(u16(b, 0), u16(b, 2), u16(b, 4), scratch);
            break;
        }
        case kNumber:
            putNumber(u16(b, 0), u16(b, 2), u16(b, 4), f64(b, 6));
            break;
        case kRk:
            putNumber(u16(b, 0), u16(b, 2), u16(b, 4), rkValue(u32(b, 6)));
            break;
        case kMulRk: {  // a run of RK cells of one row, the last column after them
            const std::int64_t row = u16(b, 0), first = u16(b, 2);
            if (b.size() < 6)
                cutShort();
            for (std::size_t i = 0; 4 + i * 6 + 6 <= b.size() - 2; ++i)
                putNumber(row, first + std::int64_t(i), u16(b, 4 + i * 6), rkValue(u32(b, 6 + i * 6)));
            break;
        }
        case kBoolErr: {
            const std::uint32_t value = u8(b, 6);
            put(u16(b, 0), u16(b, 2), u8(b, 7) ? std::string(errorText(value)) : boolText(value != 0));
            break;
        }
        case kFormula: {
            const std::int64_t row = u16(b, 0), column = u16(b, 2);
            textRow = textColumn = -1;
            if (u16(b, 12) != 0xFFFF) {
                putNumber(row, column, u16(b, 4), f64(b, 6));
                break;
            }
            const std::uint32_t kind = u8(b, 6), value = u8(b, 8);
            place(row, column);
            if (kind == 0) {  // a text, in the STRING record after it
                if (!hidden(u16(b, 4))) {
                    textRow = row;
                    textColumn = column;
                }
            } else if (kind == 1) {
                cells.put(row, column, boolText(value != 0));
            } else if (kind == 2) {
                cells.put(row, column, errorText(value));
            }
            break;
        }
        case kString: {  // the text result of the formula before
            if (textRow < 0)
                break;
            recordText(b, 0, scratch);
            cells.put(textRow, textColumn, scratch);
            textRow = textColumn = -1;
            break;
        }
        default:
            break;
        }
    }
}

void readXls(std::string_view bytes, const std::string &sheet, SheetCells &cells)
{
    // The compound file and the records' lengths are checked first; the
    // workbook stream checked is the one read.
    std::string copy;
    readBiffSheet(checkXls(bytes, copy), sheet, cells);
}

} // namespace sheetreader
