#include "admin/data/sheetpipe.h"

#include <QStringDecoder>

#include <algorithm>
#include <charconv>
#include <cstring>

namespace sheetpipe {

namespace {

void appendNumber(std::string &out, std::int64_t n)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.append(digits, std::size_t(end - digits));
}

// The length of the longest start of text, at most n bytes, that does not
// end inside a UTF-8 sequence.
std::size_t cutOnCharacter(std::string_view text, std::size_t n)
{
    if (text.size() <= n)
        return text.size();
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80)
        --n;
    return n;
}

// A number of at most 10 decimal digits, nothing else.
bool number(const QByteArray &field, qint64 &n)
{
    if (field.isEmpty() || field.size() > 10)
        return false;
    n = 0;
    for (const char ch : field) {
        if (ch < '0' || ch > '9')
            return false;
        n = n * 10 + (ch - '0');
    }
    return true;
}

// The fields of a record's line after its kind: exactly intCount numbers,
// each after one blank.
bool numbers(const char *p, const char *end, int intCount, qint64 *out)
{
    if (p == end)
        return false;
    ++p;  // the kind
    for (int i = 0; i < intCount; ++i) {
        if (p == end || *p != ' ')
            return false;
        const char *start = ++p;
        while (p != end && *p != ' ')
            ++p;
        if (!number(QByteArray::fromRawData(start, p - start), out[i]))
            return false;
    }
    return p == end;
}

bool utf8(QByteArrayView bytes, QString &text)
{
    // Most texts are plain ASCII, which is valid UTF-8 as it is.
    if (std::all_of(bytes.begin(), bytes.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; })) {
        text = QString::fromLatin1(bytes);
        return true;
    }
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    text = decoder.decode(bytes);
    return !decoder.hasError();
}

// The longest line of the stream: a kind and at most three numbers.
constexpr qsizetype kLineBytes = 64;

} // namespace

void appendFirstLine(std::string &out)
{
    out += kFirstLine;
    out += '\n';
}

void appendRestart(std::string &out)
{
    out += "R\n";
}

void appendWidth(std::string &out, std::int64_t columns)
{
    out += "W ";
    appendNumber(out, columns);
    out += '\n';
}

void appendCell(std::string &out, std::int64_t row, std::int64_t column, std::string_view text)
{
    // The head put together in place, each number in a field of its own:
    // a sheet sends a record for every cell.
    char head[80];
    std::size_t n = 0;
    const auto number = [&](std::int64_t v, std::size_t field) {
        n = std::size_t(std::to_chars(head + n, head + field, v).ptr - head);
    };
    head[n++] = 'C';
    head[n++] = ' ';
    number(row, 24);
    head[n++] = ' ';
    number(column, 48);
    head[n++] = ' ';
    number(std::int64_t(text.size()), 72);
    head[n++] = '\n';
    out.append(head, n);
    out += text;
}

void appendEnd(std::string &out, std::int64_t cells)
{
    out += "Z ";
    appendNumber(out, cells);
    out += '\n';
}

void appendProgress(std::string &out, std::int64_t work)
{
    out += "P ";
    appendNumber(out, work);
    out += '\n';
}

void appendRefusal(std::string &out, std::string_view reason)
{
    reason = reason.substr(0, cutOnCharacter(reason, std::size_t(kReasonBytes)));
    out += "E ";
    appendNumber(out, std::int64_t(reason.size()));
    out += '\n';
    out += reason;
}

bool Reader::fail(const QString &strWhy)
{
    m_state = State::Failed;
    m_strError = strWhy;
    m_buffer.clear();
    m_rows.clear();
    return false;
}

bool Reader::takeCell(qint64 row, qint64 column, QByteArrayView bytes)
{
    if (row >= kSheetRows || column >= kSheetColumns || (m_intMaxColumns > 0 && column >= m_intMaxColumns))
        return fail(QStringLiteral("Il lettore ha dato una cella fuori dal foglio."));
    if (row < m_lastRow || (row == m_lastRow && column <= m_lastColumn))
        return fail(QStringLiteral("Il lettore ha dato le celle fuori ordine."));
    ++m_taken;
    if (++m_cells > kCells || (m_textBytes += bytes.size()) > kTextBytes)
        return fail(QStringLiteral("Il foglio contiene più dati di quanti se ne possano leggere."));
    QString text;
    if (!utf8(bytes, text))
        return fail(QStringLiteral("Il lettore ha dato un testo non valido."));
    m_lastRow = row;
    m_lastColumn = column;
    m_highestColumn = std::max(m_highestColumn, column);
    // Of the rows below the headings only those that hold a text are kept;
    // the headings row is always the first.
    if (text.isEmpty() && row != 0)
        return true;
    if (m_rows.isEmpty()) {
        m_rows << QStringList(m_intMaxColumns);
        m_listRow = 0;
    }
    if (row != m_listRow) {
        m_rows << QStringList(m_intMaxColumns);
        m_listRow = row;
    }
    QStringList &cells = m_rows.last();
    if (column >= cells.size())
        cells.resize(column + 1);
    cells[column] = text;
    return true;
}

// The sheet's width, after its cells: every row is made as wide.
bool Reader::takeWidth(qint64 columns)
{
    m_intColumns = int(columns);
    m_intWidth = m_intMaxColumns > 0 ? std::min(m_intColumns, m_intMaxColumns) : m_intColumns;
    if (m_highestColumn >= m_intWidth)
        return fail(QStringLiteral("Il lettore ha dato una cella fuori dal foglio."));
    for (QStringList &cells : m_rows)
        if (cells.size() != m_intWidth)
            cells.resize(m_intWidth);
    // A sheet whose cells all lie outside the rows kept still has its
    // headings row.
    if (m_rows.isEmpty() && m_intColumns > 0)
        m_rows << QStringList(m_intWidth);
    return true;
}

void Reader::restart()
{
    m_blnRestarted = true;
    m_rows.clear();
    m_lastRow = m_lastColumn = m_listRow = m_highestColumn = -1;
    m_cells = m_textBytes = 0;
}

bool Reader::feed(const QByteArray &bytes)
{
    if (m_state == State::Failed)
        return false;
    if (m_state == State::Done || m_state == State::Refused)
        return bytes.isEmpty() || fail(QStringLiteral("Il lettore ha dato dati dopo la fine."));
    m_buffer += bytes;
    qsizetype pos = 0;
    const bool ok = records(pos);
    if (ok)
        m_buffer.remove(0, pos);
    return ok;
}

// Takes the whole records from pos on, leaving pos at the first that has
// not wholly arrived.
bool Reader::records(qsizetype &pos)
{
    const char *data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    for (;;) {
        if (m_pending) {
            if (size - pos < m_pendingBytes)
                return true;
            const QByteArrayView text(data + pos, m_pendingBytes);
            pos += m_pendingBytes;
            const char kind = m_pending;
            m_pending = 0;
            if (kind == 'E') {
                if (!utf8(text, m_strError) || m_strError.isEmpty())
                    return fail(QStringLiteral("Il lettore ha dato un motivo non valido."));
                m_state = State::Refused;
                return pos == size || fail(QStringLiteral("Il lettore ha dato dati dopo la fine."));
            }
            if (!takeCell(m_pendingRow, m_pendingColumn, text))
                return false;
            continue;
        }
        // A line is short: its end is looked for among its first bytes only.
        const qsizetype look = std::min<qsizetype>(size - pos, kLineBytes + 1);
        const char *begin = data + pos;
        const char *nl = static_cast<const char *>(std::memchr(begin, '\n', size_t(look)));
        if (!nl) {
            if (look > kLineBytes)
                return fail(QStringLiteral("Il lettore ha dato una riga non valida."));
            return true;
        }
        pos += (nl - begin) + 1;
        if (m_state == State::First) {
            if (std::string_view(begin, size_t(nl - begin)) != kFirstLine)
                return fail(QStringLiteral("Il lettore ha dato una risposta non riconosciuta."));
            m_state = State::Cells;
            continue;
        }
        const char kind = nl == begin ? 0 : *begin;
        qint64 n[3] = {0, 0, 0};
        if (kind == 'E' && numbers(begin, nl, 1, n) && n[0] <= kReasonBytes) {
            m_pending = 'E';
            m_pendingBytes = n[0];
        } else if (kind == 'P' && numbers(begin, nl, 1, n) && n[0] <= kWork) {
            if (n[0] <= m_work)
                return fail(QStringLiteral("Il lettore ha dato un avanzamento che non va avanti."));
            m_work = n[0];
        } else if (kind == 'R' && m_state == State::Cells && nl == begin + 1) {
            if (m_blnRestarted)
                return fail(QStringLiteral("Il lettore ha ricominciato il foglio più di una volta."));
            restart();
        } else if (kind == 'C' && m_state == State::Cells && numbers(begin, nl, 3, n) && n[2] <= kCellBytes) {
            m_pending = 'C';
            m_pendingRow = n[0];
            m_pendingColumn = n[1];
            m_pendingBytes = n[2];
        } else if (kind == 'W' && m_state == State::Cells && numbers(begin, nl, 1, n) && n[0] <= kSheetColumns) {
            if (!takeWidth(n[0]))
                return false;
            m_state = State::End;
        } else if (kind == 'Z' && m_state == State::End && numbers(begin, nl, 1, n)) {
            if (n[0] != m_cells)
                return fail(QStringLiteral("Il lettore ha dato un numero di celle che non torna."));
            if (pos != size)
                return fail(QStringLiteral("Il lettore ha dato dati dopo la fine."));
            m_state = State::Done;
            return true;
        } else {
            return fail(QStringLiteral("Il lettore ha dato una riga non valida."));
        }
    }
}

} // namespace sheetpipe
