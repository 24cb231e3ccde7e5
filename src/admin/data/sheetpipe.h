#pragma once
// The cells of one sheet as the workbook reader (the program
// mervo-sheetreader) hands them over on its standard output, and their
// reading back by the program that started it.
//
// The stream, every line ended by "\n", every number in decimal digits:
//
//   "MERVO-SHEET 2"                      first line
//   "C <row> <column> <bytes>" + bytes   a cell's text, UTF-8; rows and
//                                        columns from 0, in ascending order
//                                        of row, then column
//   "W <columns>"                        the width of the sheet's used area,
//                                        known once the sheet was read
//   "Z <cells>"                          the end: the number of cells sent
//
// The reader sends each row as soon as the next begins, so that the program
// takes it in while the rest is read. A sheet whose rows the file gives out
// of their order can only be sent once read whole: the reader then sends,
// once, before the first cell or among the cells,
//
//   "R"                                  every cell sent so far is void:
//                                        the sheet follows again, whole
//
// and "Z" counts the cells sent after it. After the first line, a refusal
// ends the stream:
//
//   "E <bytes>" + bytes                  why the sheet cannot be read, UTF-8
//
// Anywhere between the first line and the end, while the reader works:
//
//   "P <work>"                           the work done so far (cells and
//                                        texts the library handed over,
//                                        pieces of 4 KiB of the archive
//                                        checked), more at each record
//
// The reader sends only the cells of the columns asked for, and of the rows
// below the first only those that hold a text. The reading side trusts
// nothing of it: every line, number, text, count and total is bounded, and
// a stream that breaks a rule is refused whole.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

namespace sheetpipe {

inline constexpr std::string_view kFirstLine = "MERVO-SHEET 2";

// The limits of a sheet (rows and columns, as the spreadsheet programs
// have them).
inline constexpr std::int64_t kSheetRows = 1048576;
inline constexpr std::int64_t kSheetColumns = 16384;
// The longest text of a cell: 32,767 characters, the spreadsheet programs'
// own limit, in UTF-8 (at most 3 bytes each, as a character outside the
// basic plane counts as two).
inline constexpr std::int64_t kCellBytes = 32767 * 3;
// At most a whole sheet of the twelve customer columns, and at most 256 MiB
// of text in all.
inline constexpr std::int64_t kCells = kSheetRows * 12;
inline constexpr std::int64_t kTextBytes = std::int64_t(256) << 20;
// The longest reason of a refusal.
inline constexpr std::int64_t kReasonBytes = 4096;
// The most work a progress record may count.
inline constexpr std::int64_t kWork = 9999999999;

// The writing side, into a buffer the reader empties onto its output.
void appendFirstLine(std::string &out);
void appendRestart(std::string &out);
void appendWidth(std::string &out, std::int64_t columns);
void appendCell(std::string &out, std::int64_t row, std::int64_t column, std::string_view text);
void appendEnd(std::string &out, std::int64_t cells);
void appendProgress(std::string &out, std::int64_t work);
// The refusal; the reason is cut to kReasonBytes, on a character boundary.
void appendRefusal(std::string &out, std::string_view reason);

// The reading side, fed the stream as it arrives: the rows of the sheet as
// the import reads them (row 0 the headings, kept even when empty; then the
// rows that hold a text, each as wide as the sheet's width or intMaxColumns
// when that is smaller and not 0). A cell beyond intMaxColumns breaks a
// rule.
class Reader
{
public:
    explicit Reader(int intMaxColumns) : m_intMaxColumns(intMaxColumns) {}

    // False, with error(), at the first byte that breaks a rule; nothing
    // more is taken afterwards.
    bool feed(const QByteArray &bytes);
    // True once the end arrived, with its count matching the cells.
    bool complete() const { return m_state == State::Done; }
    bool refused() const { return m_state == State::Refused; }
    bool failed() const { return m_state == State::Failed; }
    // The reason: of the reader's refusal, or of the stream's fault.
    const QString &error() const { return m_strError; }
    // How far the reader has gone: the work it reported and the cells it
    // handed over; it only grows.
    qint64 progress() const { return m_work + m_taken; }

    // The rows and the width, valid once complete.
    QList<QStringList> takeRows() { return std::move(m_rows); }
    int columns() const { return m_intColumns; }

private:
    enum class State { First, Cells, End, Done, Refused, Failed };
    bool fail(const QString &strWhy);
    bool records(qsizetype &pos);
    bool takeCell(qint64 row, qint64 column, QByteArrayView text);
    bool takeWidth(qint64 columns);
    void restart();

    int m_intMaxColumns;
    State m_state = State::First;
    QByteArray m_buffer;
    // A record whose text is still arriving: its kind ('C' or 'E') and
    // numbers.
    char m_pending = 0;
    qint64 m_pendingRow = 0, m_pendingColumn = 0, m_pendingBytes = 0;
    qint64 m_lastRow = -1, m_lastColumn = -1;
    qint64 m_listRow = -1;  // the row of the sheet that the last row kept holds
    qint64 m_highestColumn = -1;  // of the cells sent
    qint64 m_cells = 0, m_textBytes = 0, m_work = 0;
    qint64 m_taken = 0;  // every cell taken, those a restart voided too
    bool m_blnRestarted = false;
    // The width of the rows while the sheet's is not known yet: the width
    // asked for, or as wide as their cells need.
    int m_intColumns = 0, m_intWidth = 0;
    QList<QStringList> m_rows;
    QString m_strError;
};

} // namespace sheetpipe
