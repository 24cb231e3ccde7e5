#include "xlsrecords.h"

#include "celltext.h"
#include "progress.h"
#include "refusal.h"
#include "sheetcells.h"

#include "admin/data/sheetpipe.h"

#include <QString>

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace sheetreader {

namespace {

[[noreturn]] void damaged(const char *what)
{
    throw ReadRefusal(std::string("La struttura del file .xls non si legge (") + what + ").");
}

std::uint32_t le16(std::string_view b, std::uint64_t at)
{
    if (at + 2 > b.size())
        damaged("dati troncati");
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8;
}

std::uint32_t le32(std::string_view b, std::uint64_t at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

double leDouble(std::string_view b, std::uint64_t at)
{
    const std::uint64_t bits = std::uint64_t(le32(b, at)) | std::uint64_t(le32(b, at + 4)) << 32;
    double d = 0;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// A text of the form from at (its length in characters given apart):
// flags, then 8-bit or 16-bit characters, after any rich-text and phonetic
// counts. at moves past it.
QString unicodeText(std::string_view b, std::uint64_t &at, std::uint32_t chars, std::uint64_t end)
{
    if (at >= end)
        damaged("testo troncato");
    const std::uint8_t flags = std::uint8_t(b[at++]);
    if (flags & 0x08)
        at += 2;  // the count of rich-text runs, which follow the text
    if (flags & 0x04)
        at += 4;  // the size of the phonetic part
    const bool blnWide = flags & 0x01;
    QString out;
    for (std::uint32_t i = 0; i < chars && at < end; ++i) {
        if (blnWide) {
            out += QChar(char16_t(le16(b, at)));
            at += 2;
        } else {
            out += QChar(char16_t(std::uint8_t(b[at++])));
        }
    }
    return out;
}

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

const char *errorText(int code)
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

} // namespace

void addXlsFormulaResults(std::string_view s, const std::string &sheet, SheetCells &cells)
{
    // The records: type, length, body.
    const auto record = [&](std::uint64_t at, std::uint32_t &type, std::uint32_t &length) {
        type = le16(s, at);
        length = le16(s, at + 2);
        if (at + 4 + length > s.size())
            damaged("record troncato");
    };
    std::uint64_t at = 0;
    std::uint32_t type = 0, length = 0;
    if (s.size() < 8)
        return;
    record(at, type, length);
    if (type != 0x0809 || length < 4 || le16(s, at + 4) != 0x0600)
        return;  // not the form of Excel 97 and later
    bool bln1904 = false;
    std::unordered_map<std::uint32_t, FormatKind> codes;
    std::vector<std::uint32_t> xfFormats;
    std::int64_t sheetAt = -1;
    const QString wanted = QString::fromStdString(sheet);
    for (; at + 4 <= s.size(); at += 4 + length) {
        record(at, type, length);
        const std::uint64_t body = at + 4;
        if (type == 0x000A)
            break;  // the end of the workbook's globals
        if (type == 0x002F)
            return;  // encrypted: the library has refused it already
        if (type == 0x0022 && length >= 2)
            bln1904 = le16(s, body) != 0;
        else if (type == 0x041E && length >= 5) {  // FORMAT
            std::uint64_t p = body + 4;
            codes[le16(s, body)] = formatKindOfCode(unicodeText(s, p, le16(s, body + 2), body + length).toStdString());
        } else if (type == 0x00E0 && length >= 4) {  // XF
            xfFormats.push_back(le16(s, body + 2));
        } else if (type == 0x0085 && length >= 8 && sheetAt < 0) {  // BOUNDSHEET
            std::uint64_t p = body + 7;
            const QString name = unicodeText(s, p, std::uint8_t(s[body + 6]), body + length);
            if (std::uint8_t(s[body + 5]) == 0 && name.compare(wanted, Qt::CaseInsensitive) == 0)
                sheetAt = le32(s, body);
        }
    }
    if (sheetAt < 0 || std::uint64_t(sheetAt) >= s.size())
        return;  // the library found no such sheet, or it lies elsewhere
    const auto kindOf = [&](std::uint32_t xf) {
        if (xf >= xfFormats.size())
            return FormatKind::None;
        const auto it = codes.find(xfFormats[xf]);
        return it != codes.end() ? it->second : formatKindOfBuiltin(xfFormats[xf]);
    };
    std::int64_t textRow = -1, textColumn = -1;  // a formula whose text result follows
    for (at = std::uint64_t(sheetAt); at + 4 <= s.size(); at += 4 + length) {
        worked();
        record(at, type, length);
        const std::uint64_t body = at + 4;
        if (type == 0x000A)
            break;
        if (type == 0x0006 && length >= 20) {  // FORMULA
            const std::int64_t row = le16(s, body), column = le16(s, body + 2);
            const std::uint32_t xf = le16(s, body + 4);
            textRow = textColumn = -1;
            if (le16(s, body + 12) != 0xFFFF) {
                cells.put(row, column, serialText(leDouble(s, body + 6), kindOf(xf), bln1904));
                continue;
            }
            const int kind = std::uint8_t(s[body + 6]), value = std::uint8_t(s[body + 8]);
            if (kind == 0) {
                textRow = row;
                textColumn = column;
            } else if (kind == 1) {
                cells.put(row, column, boolText(value != 0));
            } else if (kind == 2) {
                cells.put(row, column, errorText(value));
            }
        } else if (type == 0x0207 && textRow >= 0 && length >= 3) {  // STRING, the result of the formula before
            const std::uint32_t chars = le16(s, body);
            if (chars > 32767)
                damaged("testo troppo lungo");
            std::uint64_t p = body + 2;
            QString text = unicodeText(s, p, chars, body + length);
            // A long text goes on in the records after it, each starting
            // with its own flags.
            std::uint64_t next = body + length;
            while (text.size() < qsizetype(chars) && next + 4 <= s.size() && le16(s, next) == 0x003C) {
                const std::uint32_t more = le16(s, next + 2);
                if (next + 4 + more > s.size())
                    damaged("record troncato");
                p = next + 4;
                text += unicodeText(s, p, chars - std::uint32_t(text.size()), next + 4 + more);
                next += 4 + more;
            }
            if (text.size() < qsizetype(chars))
                damaged("testo troncato");
            cells.put(textRow, textColumn, text.toStdString());
            textRow = textColumn = -1;
        } else if ((type == 0x0203 && length >= 14) || (type == 0x027E && length >= 10)) {  // NUMBER, RK
            // A percentage, which the library gives as its bare number, a
            // date or a time, which it gives without its time or seconds
            // when the format shows none: each as the other forms give it.
            const FormatKind kind = kindOf(le16(s, body + 4));
            if (kind != FormatKind::None)
                cells.put(le16(s, body), le16(s, body + 2),
                          serialText(type == 0x0203 ? leDouble(s, body + 6) : rkValue(le32(s, body + 6)), kind,
                                     bln1904));
        } else if (type == 0x00BD && length >= 6) {  // MULRK: a run of RK cells of one row
            const std::int64_t row = le16(s, body), first = le16(s, body + 2);
            for (std::uint64_t i = 0; 4 + i * 6 + 6 <= length - 2; ++i) {
                const std::uint64_t p = body + 4 + i * 6;
                if (const FormatKind kind = kindOf(le16(s, p)); kind != FormatKind::None)
                    cells.put(row, first + std::int64_t(i), serialText(rkValue(le32(s, p + 2)), kind, bln1904));
            }
        } else if (type == 0x0205 && length >= 8) {  // BOOLERR
            const std::int64_t row = le16(s, body), column = le16(s, body + 2);
            const int value = std::uint8_t(s[body + 6]);
            cells.put(row, column, s[body + 7] ? std::string(errorText(value)) : boolText(value != 0));
        }
    }
}

} // namespace sheetreader
