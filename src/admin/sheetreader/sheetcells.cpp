#include "sheetcells.h"

#include "progress.h"
#include "refusal.h"

#include "admin/data/sheetpipe.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace sheetreader {

namespace {

constexpr int kColumnBits = 14, kOrderBits = 30;
constexpr std::uint64_t kOrders = std::uint64_t(1) << kOrderBits;
constexpr std::uint32_t kOwn = 0x80000000u;
constexpr std::size_t kBlock = std::size_t(8) << 20;
constexpr std::size_t kPipeBytes = std::size_t(64) << 10;

std::uint64_t position(std::uint64_t key)
{
    return key >> kOrderBits;
}

std::int64_t rowOf(std::uint64_t key)
{
    return std::int64_t(position(key) >> kColumnBits);
}

std::int64_t columnOf(std::uint64_t key)
{
    return std::int64_t(position(key) & ((std::uint64_t(1) << kColumnBits) - 1));
}

void checkText(std::int64_t row, std::int64_t column, std::size_t bytes)
{
    if (std::int64_t(bytes) > sheetpipe::kCellBytes)
        throw ReadRefusal("La cella alla riga " + std::to_string(row + 1) + ", colonna " + std::to_string(column + 1)
                          + " del foglio contiene un testo più lungo di quanto una cella possa tenere.");
}

// The lines of a text joined by line feeds: a carriage return and line feed
// (the end of a line in the old binary form and in Excel's escapes) and a
// carriage return alone end a line as a line feed does.
std::string_view joinedLines(std::string_view text, std::string &scratch)
{
    if (text.find('\r') == std::string_view::npos)
        return text;
    scratch.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r')
            scratch += text[i];
        else if (i + 1 == text.size() || text[i + 1] != '\n')
            scratch += '\n';
    }
    return scratch;
}

[[noreturn]] void missingShared(std::int64_t row, std::int64_t column)
{
    throw ReadRefusal("La cella alla riga " + std::to_string(row + 1) + ", colonna " + std::to_string(column + 1)
                      + " rimanda a un testo che il file non contiene.");
}

} // namespace

std::uint32_t TextStore::add(std::string_view text)
{
    worked();
    std::string joined;
    text = joinedLines(text, joined);
    if (m_refs.size() >= kOwn)
        throw ReadRefusal("Il foglio ha più testi di quanti se ne possano leggere.");
    if (text.empty()) {
        // An empty text takes no room, and needs no block.
        m_refs.push_back({0, 0, 0});
        return std::uint32_t(m_refs.size() - 1);
    }
    if (text.size() > m_free) {
        // A text longer than a block has a block of its own.
        m_last = std::max(kBlock, text.size());
        m_blocks.push_back(std::make_unique_for_overwrite<char[]>(m_last));
        m_free = m_last;
        if (m_blocks.size() == 1)
            m_first = m_last;
    }
    const std::size_t offset = m_last - m_free;
    std::memcpy(m_blocks.back().get() + offset, text.data(), text.size());
    m_free -= text.size();
    m_refs.push_back({std::uint32_t(m_blocks.size() - 1), std::uint32_t(offset), std::uint32_t(text.size())});
    return std::uint32_t(m_refs.size() - 1);
}

void TextStore::clear()
{
    // The first block is kept for the texts to come, but for one that holds
    // a long text of its own.
    if (m_blocks.size() > 1 || m_first != kBlock) {
        m_blocks.clear();
        m_first = 0;
    }
    m_last = m_free = m_first;
    m_refs.clear();
}

std::string_view TextStore::at(std::uint32_t index) const
{
    const Ref &r = m_refs.at(index);
    if (r.length == 0)
        return {};
    return {m_blocks[r.block].get() + r.offset, r.length};
}

void SheetCells::check(std::int64_t row, std::int64_t column)
{
    worked();
    if (row < 0 || row >= sheetpipe::kSheetRows || column < 0 || column >= sheetpipe::kSheetColumns)
        throw ReadRefusal("Il foglio ha una cella oltre i suoi limiti (riga " + std::to_string(row + 1)
                          + ", colonna " + std::to_string(column + 1) + "; al massimo "
                          + std::to_string(sheetpipe::kSheetRows) + " righe e "
                          + std::to_string(sheetpipe::kSheetColumns) + " colonne).");
}

bool SheetCells::stored(std::int64_t column)
{
    m_lastColumn = std::max(m_lastColumn, column);
    return m_maxColumns <= 0 || column < m_maxColumns;
}

std::string_view SheetCells::text(std::uint32_t t) const
{
    return t & kOwn ? m_own.at(t & ~kOwn) : m_shared.at(t);
}

void SheetCells::add(std::int64_t row, std::int64_t column, std::uint32_t t)
{
    if (t & kOwn || !m_coming)
        checkText(row, column, text(t).size());
    if (m_cells.size() >= kOrders)
        throw ReadRefusal("Il foglio ha più celle di quante se ne possano leggere.");

    const std::uint64_t key = ((std::uint64_t(row) << kColumnBits | std::uint64_t(column)) << kOrderBits)
        | m_cells.size();
    m_cells.push_back({key, t});
}

void SheetCells::advance(std::int64_t row)
{
    if (m_keepAll || row == m_openRow)
        return;
    if (row < m_openRow)
        throw RowsOutOfOrder{};
    if (m_coming) {
        if (!m_coming->blnIn.load(std::memory_order_acquire)) {
            // Held, with the rows before it, until the texts are in.
            m_openRow = row;
            return;
        }
        sharedIn();
    }
    // The open row is complete: it goes out, and is forgotten (with the
    // rows held before it).
    send();
    m_cells.clear();
    m_own.clear();
    m_openRow = row;
}

void SheetCells::put(std::int64_t row, std::int64_t column, std::string_view t)
{
    check(row, column);
    if (!stored(column))
        return;
    checkText(row, column, t.size());
    advance(row);
    add(row, column, m_own.add(t) | kOwn);
}

void SheetCells::putRun(std::int64_t row, std::int64_t column, std::int64_t count, std::string_view t)
{
    if (count < 1)
        return;
    check(row, column);
    check(row, column + count - 1);
    stored(column + count - 1);
    const std::int64_t end = m_maxColumns <= 0 ? column + count : std::min<std::int64_t>(column + count, m_maxColumns);
    for (std::int64_t c = column; c < end; ++c)
        put(row, c, t);
}

void SheetCells::putShared(std::int64_t row, std::int64_t column, std::uint32_t index)
{
    check(row, column);
    if (!m_coming && index >= m_shared.size())
        missingShared(row, column);
    if (stored(column)) {
        advance(row);
        add(row, column, index);
    }
}

void SheetCells::repeatLastRow(std::int64_t row, std::int64_t count)
{
    check(row, 0);
    if (count < 0 || count >= sheetpipe::kSheetRows - row)
        throw ReadRefusal("Il foglio ripete una riga oltre i suoi limiti (" + std::to_string(count)
                          + " volte dalla riga " + std::to_string(row + 1) + ").");
    // The row's cells are the last ones given; their own texts are copied,
    // as the row is forgotten once sent.
    struct Given
    {
        std::int64_t column;
        std::uint32_t text;
        std::string own;
    };
    std::vector<Given> given;
    for (std::size_t i = m_cells.size(); i-- > 0 && rowOf(m_cells[i].key) == row;) {
        const std::uint32_t t = m_cells[i].text;
        given.push_back({columnOf(m_cells[i].key), t, t & kOwn ? std::string(text(t)) : std::string()});
    }
    if (given.empty())
        return;  // nothing stored: the rows below hold nothing either
    std::reverse(given.begin(), given.end());
    for (std::int64_t r = 1; r <= count; ++r)
        for (const Given &g : given) {
            if (g.text & kOwn)
                put(row + r, g.column, g.own);
            else
                putShared(row + r, g.column, g.text);
        }
}

void SheetCells::sharedIn()
{
    if (!m_coming->blnIn.load(std::memory_order_acquire))
        throw std::logic_error("the shared texts are not in");
    if (m_coming->failure)
        std::rethrow_exception(m_coming->failure);
    m_coming = nullptr;
}

void SheetCells::send()
{
    if (m_coming)
        sharedIn();
    const auto byKey = [](const Cell &a, const Cell &b) { return a.key < b.key; };
    if (!std::is_sorted(m_cells.begin(), m_cells.end(), byKey))
        std::sort(m_cells.begin(), m_cells.end(), byKey);
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const std::uint64_t key = m_cells[i].key;
        if (i + 1 < m_cells.size() && position(m_cells[i + 1].key) == position(key))
            continue;  // given again later
        const std::int64_t row = rowOf(key), column = columnOf(key);
        // A shared text of a row held while the texts came was not checked
        // when it was given (a cell's own text always was).
        if (!(m_cells[i].text & kOwn) && m_cells[i].text >= m_shared.size())
            missingShared(row, column);
        const std::string_view t = text(m_cells[i].text);
        if (!(m_cells[i].text & kOwn))
            checkText(row, column, t.size());
        if (t.empty() && row != 0)
            continue;
        const std::size_t mark = m_out.size();
        try {
            sheetpipe::appendCell(m_out, row, column, t);
        } catch (...) {
            m_out.resize(mark);  // no half record goes out
            throw;
        }
        ++m_sent;
        // A pipe's worth at a time: the program takes in each piece while
        // the next is put together, and no write waits for it.
        if (m_out.size() >= kPipeBytes)
            m_flush(m_out);
    }
}

void SheetCells::finish()
{
    if (m_keepAll)
        sheetpipe::appendRestart(m_out);
    send();
    sheetpipe::appendWidth(m_out, m_lastColumn + 1);
    sheetpipe::appendEnd(m_out, m_sent);
    m_flush(m_out);
}

} // namespace sheetreader
