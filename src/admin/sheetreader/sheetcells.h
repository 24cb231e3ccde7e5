#pragma once
// The cells of one sheet of a workbook, as the reader keeps them: every cell
// is taken as its text; only the columns asked for are stored, the others
// only widen the sheet's used area. Every position is held to the sheet's
// limits (ReadRefusal beyond them), so that no repeat count and no
// reference can make a cell the sheet cannot have.
#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sheetreader {

// Texts packed one after the other in large blocks, each known by its
// number: a sheet of a million rows keeps its texts in little more than
// their own bytes.
class TextStore
{
public:
    std::uint32_t add(std::string_view text);
    std::string_view at(std::uint32_t index) const;
    std::size_t size() const { return m_refs.size(); }
    // Forgets every text; the first block is kept for the next ones.
    void clear();

private:
    struct Ref
    {
        std::uint32_t block, offset, length;
    };
    std::vector<std::unique_ptr<char[]>> m_blocks;
    std::size_t m_first = 0;  // the size of the first block
    std::size_t m_last = 0;   // the size of the last block
    std::size_t m_free = 0;  // and the bytes left in it
    std::deque<Ref> m_refs;
};

// A cell given for a row already sent, by cells that do not keep them.
struct RowsOutOfOrder
{
};

// The workbook's shared texts while another thread reads them into the
// cells' sharedTexts(): they are in once blnIn is set (then failure, if
// any, is what stopped them, and the thread touches them no more).
struct SharedTextsComing
{
    std::atomic<bool> blnIn{false};
    std::exception_ptr failure;
};

// The cells go out as the stream of the sheet (sheetpipe.h) after its first
// line: each row as soon as a cell of a row below it is given, so that the
// program takes it in while the rest is read, and forgotten once sent, so
// that the reading holds one row of them. A cell given for a row already
// sent (a file whose rows are out of their order) throws RowsOutOfOrder:
// the sheet is then read again into cells that keep every one of them
// (blnKeepAll), which go out, the stream begun again, once it is read.
class SheetCells
{
public:
    // intMaxColumns: the columns stored, from the first (0 all of them);
    // flush: takes the records put together and empties the buffer, each
    // time it holds a pipe's worth and at the end.
    SheetCells(int intMaxColumns, std::function<void(std::string &)> flush, bool blnKeepAll = false)
        : m_maxColumns(intMaxColumns), m_flush(std::move(flush)), m_keepAll(blnKeepAll) {}

    // A cell's text; or one of the workbook's shared texts (sharedTexts()),
    // which are not copied.
    void put(std::int64_t row, std::int64_t column, std::string_view text);
    void putShared(std::int64_t row, std::int64_t column, std::uint32_t index);
    // One text in count cells of a row from column on (a cell repeated):
    // it costs the columns stored, the others only widen the used area.
    void putRun(std::int64_t row, std::int64_t column, std::int64_t count, std::string_view text);
    TextStore &sharedTexts() { return m_shared; }
    // The shared texts are being read by another thread (coming; nullptr:
    // they are in, and sound): until they are, the rows are held, unsent,
    // and a cell's shared text is checked only when its row is sent. The
    // cells never touch sharedTexts() before blnIn says the thread is done
    // with them; a failure of theirs is thrown where a row would be sent.
    void awaitShared(const SharedTextsComing *coming) { m_coming = coming; }
    // Every cell of the row given last, copied into the count rows below it
    // (a row repeated; the rows below hold nothing yet).
    void repeatLastRow(std::int64_t row, std::int64_t count);

    // The rest of the stream: the cells not sent yet (or, of cells that keep
    // all of them, the stream begun again and every cell), the width, the
    // end. A position given twice keeps its last text.
    void finish();

    // Checks a position against the sheet's limits.
    static void check(std::int64_t row, std::int64_t column);

private:
    struct Cell
    {
        std::uint64_t key;   // row, column, then the order in which it came
        std::uint32_t text;  // the highest bit set: a text of the cell's own
    };
    bool stored(std::int64_t column);
    // Sends the open row when row begins a new one.
    void advance(std::int64_t row);
    void add(std::int64_t row, std::int64_t column, std::uint32_t text);
    std::string_view text(std::uint32_t text) const;
    // Sends the cells kept, sorted, each position once.
    void send();

    // The shared texts come in: what stopped them thrown, else taken.
    void sharedIn();

    int m_maxColumns;
    std::function<void(std::string &)> m_flush;
    const SharedTextsComing *m_coming = nullptr;
    bool m_keepAll;
    std::string m_out;
    std::int64_t m_lastColumn = -1;
    std::deque<Cell> m_cells;
    std::int64_t m_openRow = 0;  // of cells sent as they come: the row not sent yet
    std::int64_t m_sent = 0;     // the cells sent
    TextStore m_own;     // the texts of the cells' own
    TextStore m_shared;  // the workbook's shared texts
};

} // namespace sheetreader
