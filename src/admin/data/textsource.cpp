#include "admin/data/textsource.h"

#include "core/systemerror.h"

#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Bytes read from the file at a time.
constexpr qsizetype kPieceBytes = qsizetype(1) << 20;

QString figure(qint64 n) { return QLocale(QLocale::Italian).toString(n); }

// Windows-1252 in its range 0x80-0x9F (the other bytes are Latin-1); the
// five bytes it leaves undefined keep their Latin-1 code point.
QString mstrFromWindows1252(QByteArrayView bytes)
{
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += QChar(b >= 0x80 && b < 0xA0 ? high[b - 0x80] : char16_t(b));
    }
    return out;
}

// The rows of the table, taken a character at a time from text decoded in
// pieces of any size: nothing depends on where a piece ends.
class TextTable
{
public:
    TextTable(const TextSourceBounds &bounds, int intMaxColumns, QList<QStringList> &rows)
        : m_bounds(bounds), m_maxColumns(intMaxColumns), m_rows(rows)
    {
    }

    // False with the reason once the text does not parse or goes past a
    // bound; nothing more is taken then.
    bool take(QStringView text)
    {
        for (const QChar ch : text)
            if (!takeChar(ch))
                return false;
        return true;
    }

    // The end of the text.
    bool finish()
    {
        if (m_pendingQuote) {
            m_pendingQuote = false;
            m_quoted = false;
        }
        if (m_quoted)
            return fail(QStringLiteral("Riga %1: virgolette aperte e mai chiuse.").arg(m_quoteLine));
        if (m_any)
            return endField() && endLine();
        return true;
    }

    int columns() const { return m_columns; }
    const QString &error() const { return m_error; }

private:
    bool fail(const QString &why)
    {
        m_error = why;
        return false;
    }

    bool takeChar(QChar ch)
    {
        const bool blnAfterCR = m_afterCR;
        m_afterCR = ch == QLatin1Char('\r');
        // The line feed of a CR LF pair outside a value: its line has ended.
        if (blnAfterCR && ch == QLatin1Char('\n') && !m_quoted && !m_pendingQuote)
            return true;
        if (m_line > m_bounds.intMaxLines)
            return fail(QStringLiteral("Il file ha più di %1 righe.").arg(figure(m_bounds.intMaxLines)));
        if (ch.unicode() == 0)
            return fail(QStringLiteral("Riga %1: il file contiene caratteri nulli e non è un file di testo.")
                            .arg(m_line));
        if (m_pendingQuote) {
            m_pendingQuote = false;
            if (ch == QLatin1Char('"'))
                return addChar(ch);
            m_quoted = false;
            m_afterQuote = true;
        }
        if (m_quoted) {
            if (ch == QLatin1Char('"')) {
                m_pendingQuote = true;
                return true;
            }
            if (ch == QLatin1Char('\r') || (ch == QLatin1Char('\n') && !blnAfterCR))
                ++m_line;
            return addChar(ch);
        }
        const bool blnEnd = ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n');
        if (m_afterQuote && !blnEnd)
            return fail(
                QStringLiteral("Riga %1: testo dopo le virgolette che chiudono un valore.").arg(m_quoteLine));
        if (m_fieldStart && ch == QLatin1Char('"')) {
            m_quoted = true;
            m_quoteLine = m_line;
            m_fieldStart = false;
            m_any = true;
            return true;
        }
        if (ch == QLatin1Char('\t')) {
            m_any = true;
            return endField();
        }
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n')) {
            if (!endField() || !endLine())
                return false;
            ++m_line;
            return true;
        }
        m_fieldStart = false;
        m_any = true;
        return addChar(ch);
    }

    bool keeps() const { return m_maxColumns <= 0 || m_row.size() < m_maxColumns; }

    bool addChar(QChar ch)
    {
        if (++m_fieldChars > m_bounds.intMaxChars)
            return fail(QStringLiteral("Riga %1: un valore supera %2 caratteri.")
                            .arg(m_quoted ? m_quoteLine : m_line)
                            .arg(figure(m_bounds.intMaxChars)));
        if (keeps())
            m_field += ch;
        return true;
    }

    bool endField()
    {
        if (++m_fields > m_bounds.intMaxFields)
            return fail(QStringLiteral("Riga %1: la riga ha più di %2 valori.").arg(m_line).arg(figure(m_bounds.intMaxFields)));
        if (keeps()) {
            m_blnValue = m_blnValue || !m_field.isEmpty();
            m_field.squeeze();
            m_row << m_field;
        }
        m_field = QString();
        m_fieldChars = 0;
        m_fieldStart = true;
        m_afterQuote = false;
        return true;
    }

    // The first line is the headings, kept whatever it holds; any other is
    // kept when it holds a value.
    bool endLine()
    {
        if (m_rows.isEmpty() || m_blnValue) {
            m_columns = std::max(m_columns, m_fields);
            m_rows << m_row;
        }
        m_row = QStringList();
        m_fields = 0;
        m_blnValue = false;
        m_any = false;
        return true;
    }

    const TextSourceBounds m_bounds;
    const int m_maxColumns;
    QList<QStringList> &m_rows;
    QStringList m_row;
    QString m_field;
    QString m_error;
    int m_line = 1;
    int m_quoteLine = 0;
    int m_fields = 0;      // values of the line so far
    int m_fieldChars = 0;  // characters of the value so far
    int m_columns = 0;
    bool m_quoted = false;
    bool m_pendingQuote = false;  // a quote inside a value: doubled, or its end
    bool m_afterQuote = false;
    bool m_fieldStart = true;
    bool m_afterCR = false;
    bool m_any = false;       // the line holds something
    bool m_blnValue = false;  // a kept value of the line is not empty
};

enum class Encoding { Utf8, Utf16LE, Utf16BE, Windows1252 };

// Reads the next piece of the open file; false with the reason.
bool readPiece(int fd, QByteArray &piece, qint64 &intTotal, qint64 intMaxBytes, QString &strError)
{
    piece.resize(kPieceBytes);
    qsizetype got = 0;
    while (got < piece.size()) {
        const ssize_t n = ::read(fd, piece.data() + got, size_t(piece.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            strError = QStringLiteral("Impossibile leggere il file: %1.").arg(mstrSystemError(errno));
            return false;
        }
        if (n == 0)
            break;
        got += n;
    }
    piece.resize(got);
    intTotal += got;
    if (intTotal > intMaxBytes) {
        strError = QStringLiteral("Il file supera %1 byte.").arg(figure(intMaxBytes));
        return false;
    }
    return true;
}

// The encoding of text that starts with bytes, and the length of its mark.
Encoding encodingOf(const QByteArray &bytes, qsizetype &intMark, bool &blnMarked)
{
    blnMarked = true;
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        intMark = 3;
        return Encoding::Utf8;
    }
    if (bytes.startsWith("\xFF\xFE")) {
        intMark = 2;
        return Encoding::Utf16LE;
    }
    if (bytes.startsWith("\xFE\xFF")) {
        intMark = 2;
        return Encoding::Utf16BE;
    }
    blnMarked = false;
    intMark = 0;
    // Text of the Latin letters in UTF-16 has a NUL byte in every other
    // place; UTF-8 and Windows-1252 text has none at all.
    qsizetype nulEven = 0, nulOdd = 0;
    const qsizetype pairs = bytes.size() / 2;
    for (qsizetype i = 0; i < pairs * 2; ++i)
        if (bytes.at(i) == '\0')
            ++(i % 2 == 0 ? nulEven : nulOdd);
    if (nulOdd * 2 >= pairs && pairs > 0 && nulEven * 8 <= nulOdd)
        return Encoding::Utf16LE;
    if (nulEven * 2 >= pairs && pairs > 0 && nulOdd * 8 <= nulEven)
        return Encoding::Utf16BE;
    return Encoding::Utf8;
}

// How many of the last bytes may begin a character that the next piece
// completes: they wait for it.
qsizetype openTail(const QByteArray &bytes, Encoding enc)
{
    const qsizetype n = bytes.size();
    if (enc == Encoding::Utf8) {
        qsizetype i = n;
        while (i > 0 && n - i < 3 && (static_cast<unsigned char>(bytes.at(i - 1)) & 0xC0) == 0x80)
            --i;
        if (i > 0 && static_cast<unsigned char>(bytes.at(i - 1)) >= 0xC0)
            return n - i + 1;
        return 0;
    }
    if (enc == Encoding::Utf16LE || enc == Encoding::Utf16BE) {
        qsizetype tail = n % 2;
        if (n - tail >= 2) {
            const qsizetype at = n - tail - 2;
            const auto hi = static_cast<unsigned char>(bytes.at(enc == Encoding::Utf16LE ? at + 1 : at));
            if (hi >= 0xD8 && hi <= 0xDB)
                tail += 2;
        }
        return tail;
    }
    return 0;
}

// One reading of the whole file under enc into table. blnUndecodable tells
// that a byte did not decode: the table then holds only what came before.
bool readAs(int fd, Encoding enc, qsizetype intMark, const TextSourceBounds &bounds, TextTable &table,
            bool &blnUndecodable, QString &strError)
{
    blnUndecodable = false;
    if (::lseek(fd, 0, SEEK_SET) != 0) {
        strError = QStringLiteral("Impossibile leggere il file: %1.").arg(mstrSystemError(errno));
        return false;
    }
    std::optional<QStringDecoder> decoder;
    if (enc != Encoding::Windows1252)
        // A mark at the start of a piece is a character of the text: the
        // file's own mark alone is left out, by its length, below.
        decoder.emplace(enc == Encoding::Utf8      ? QStringConverter::Utf8
                        : enc == Encoding::Utf16LE ? QStringConverter::Utf16LE
                                                   : QStringConverter::Utf16BE,
                        QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    QByteArray carried, piece;
    qint64 total = 0;
    bool blnFirst = true;
    for (;;) {
        if (!readPiece(fd, piece, total, bounds.intMaxBytes, strError))
            return false;
        const bool blnLast = piece.isEmpty();
        QByteArray bytes = carried + piece;
        if (blnFirst) {
            bytes.remove(0, std::min(intMark, bytes.size()));
            blnFirst = false;
        }
        const qsizetype tail = blnLast ? 0 : openTail(bytes, enc);
        carried = bytes.right(tail);
        bytes.chop(tail);
        QString text;
        if (decoder) {
            text = decoder->decode(bytes);
            if (decoder->hasError() || (blnLast && enc != Encoding::Utf8 && bytes.size() % 2 != 0)) {
                blnUndecodable = true;
                return true;
            }
        } else {
            text = mstrFromWindows1252(bytes);
        }
        if (!table.take(text)) {
            strError = table.error();
            return false;
        }
        if (blnLast)
            break;
    }
    if (!table.finish()) {
        strError = table.error();
        return false;
    }
    return true;
}

// The file opened for reading once it is known to be a regular file; -1
// with the reason. It is opened without waiting, so that a pipe put in its
// place meanwhile cannot hold the program, and refused unless the file
// opened is the one examined.
int openRegularFile(const QString &strPath, const TextSourceBounds &bounds, QString &strError)
{
    const QByteArray name = QFile::encodeName(strPath);
    struct stat named {};
    if (::stat(name.constData(), &named) != 0) {
        strError = QStringLiteral("Impossibile aprire il file: %1.").arg(mstrSystemError(errno));
        return -1;
    }
    const auto notRegular = [&strError] {
        strError = QStringLiteral("Non è un file di testo ma una cartella, un dispositivo, una coda o un socket: "
                                  "non viene letto.");
        return -1;
    };
    if (!S_ISREG(named.st_mode))
        return notRegular();
    if (named.st_size > bounds.intMaxBytes) {
        strError = QStringLiteral("Il file è di %1 byte e supera %2 byte.")
                       .arg(figure(named.st_size), figure(bounds.intMaxBytes));
        return -1;
    }
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        strError = QStringLiteral("Impossibile aprire il file: %1.").arg(mstrSystemError(errno));
        return -1;
    }
    struct stat held {};
    if (::fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || held.st_dev != named.st_dev
        || held.st_ino != named.st_ino) {
        ::close(fd);
        return notRegular();
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags != -1)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return fd;
}

} // namespace

bool mblnReadTextSource(const QString &strPath, int intMaxColumns, QList<QStringList> &lstRows, int &intColumns,
                        QString &strError, const TextSourceBounds &bounds)
{
    lstRows.clear();
    intColumns = 0;
    strError.clear();
    const int fd = openRegularFile(strPath, bounds, strError);
    if (fd < 0)
        return false;
    QByteArray first;
    qint64 total = 0;
    bool ok = readPiece(fd, first, total, bounds.intMaxBytes, strError);
    qsizetype mark = 0;
    bool blnMarked = false;
    const Encoding enc = ok ? encodingOf(first, mark, blnMarked) : Encoding::Utf8;
    first.clear();
    bool blnUndecodable = false;
    int columns = 0;
    {
        TextTable table(bounds, intMaxColumns, lstRows);
        ok = ok && readAs(fd, enc, mark, bounds, table, blnUndecodable, strError);
        columns = table.columns();
    }
    // Text without a mark that is no UTF-8 is Windows-1252, read again.
    if (ok && blnUndecodable && enc == Encoding::Utf8 && !blnMarked) {
        lstRows.clear();
        TextTable table(bounds, intMaxColumns, lstRows);
        ok = readAs(fd, Encoding::Windows1252, 0, bounds, table, blnUndecodable, strError);
        columns = table.columns();
    } else if (ok && blnUndecodable) {
        ok = false;
        strError = QStringLiteral("Il testo del file non corrisponde alla sua codifica (%1).")
                       .arg(enc == Encoding::Utf8 ? QStringLiteral("UTF-8")
                            : enc == Encoding::Utf16LE ? QStringLiteral("UTF-16 LE")
                                                       : QStringLiteral("UTF-16 BE"));
    }
    ::close(fd);
    if (!ok) {
        lstRows.clear();
        return false;
    }
    intColumns = columns;
    return true;
}
