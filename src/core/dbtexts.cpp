/*
 * Turns the UTF-8 cells of a DbTexts into QStrings, for one row or for the whole list, and looks
 * for a text inside a cell. The whole list is cut into consecutive row ranges; each range has its
 * own cache of recent texts and writes only its own rows of the result, so the threads need no
 * lock.
 */
#include "core/dbtexts.h"

#include <algorithm>
#include <cstring>
#include <thread>

namespace {

// The last short texts seen in each column, by a hash of their bytes.
class RecentTexts
{
public:
    QString text(int intCol, QByteArrayView utf8)
    {
        // An empty text must leave here because the hash reads its first and last byte; one over
        // kLongest would overrun the slot's bytes.
        if (utf8.isEmpty() || utf8.size() > kLongest)
            return QString::fromUtf8(utf8);
        const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
        const size_t n = size_t(utf8.size());
        // Column 2 with "RM" gives 62 + 14 + 246 + 77 = 399, slot 148. Different texts may share a
        // slot: the full comparison below tells them apart and the newer one replaces the older.
        Slot &slot = m_slots[(size_t(intCol) * 31 + n * 7 + p[0] * 3u + p[n - 1]) % kSlots];
        if (slot.intCol != intCol || slot.n != n || std::memcmp(slot.bytes, p, n) != 0) {
            slot.intCol = intCol;
            slot.n = n;
            std::memcpy(slot.bytes, p, n);
            slot.text = QString::fromUtf8(utf8);
        }
        return slot.text;
    }

private:
    static constexpr qsizetype kLongest = 24;
    static constexpr size_t kSlots = 251;
    struct Slot
    {
        // No column is -1, so an unused slot fails the first test and its unset bytes are never
        // compared.
        int intCol = -1;
        size_t n = 0;
        char bytes[kLongest];
        QString text;
    };
    Slot m_slots[kSlots];
};

// Below this many rows a part is not worth a thread of its own.
constexpr int kRowsPerPart = 4096;
constexpr int kMaxParts = 4;

} // namespace

QStringList mlstTextRow(const DbTexts &texts, int intRow)
{
    QStringList cells;
    cells.reserve(texts.colCount());
    for (int c = 0; c < texts.colCount(); ++c)
        cells.append(texts.text(intRow, c));
    return cells;
}

bool mblnHoldsInCapitals(QByteArrayView utf8, const QString &strCapitals)
{
    const auto ascii = [](auto c) { return uint(c) < 0x80; };
    const bool blnAscii = std::all_of(utf8.begin(), utf8.end(), [&](char c) { return ascii(uchar(c)); })
                          && std::all_of(strCapitals.begin(), strCapitals.end(),
                                         [&](QChar c) { return ascii(c.unicode()); });
    // Another letter may turn into ASCII capitals (the long s into "S").
    if (!blnAscii)
        return QString::fromUtf8(utf8).toUpper().contains(strCapitals);
    // An empty strCapitals is found at once, even in an empty cell; one longer than the cell never
    // enters the loop.
    const qsizetype n = strCapitals.size();
    for (qsizetype i = 0; i + n <= utf8.size(); ++i) {
        qsizetype k = 0;
        while (k < n) {
            const char c = utf8.at(i + k);
            if ((c >= 'a' && c <= 'z' ? char(c - 32) : c) != strCapitals.at(k).unicode())
                break;
            ++k;
        }
        if (k == n)
            return true;
    }
    return false;
}

QList<QStringList> mlstTextRows(const DbTexts &texts)
{
    const int n = texts.rowCount();
    const int cols = texts.colCount();
    // Sized before any thread starts, so that the pointer taken next stays valid throughout.
    QList<QStringList> rows(n);
    QStringList *out = rows.data();
    const auto convert = [&texts, out, cols](int intFrom, int intTo) {
        RecentTexts recent;
        for (int r = intFrom; r < intTo; ++r) {
            QStringList cells;
            cells.reserve(cols);
            for (int c = 0; c < cols; ++c)
                cells.append(recent.text(c, texts.utf8(r, c)));
            out[r] = std::move(cells);
        }
    };
    // hardware_concurrency may return 0, which the clamp raises to 1. With 8 threads, 10000 rows
    // make 2 parts: 0 to 4999 here, 5000 to 9999 on a worker.
    const int parts = std::clamp(std::min(int(std::thread::hardware_concurrency()), n / kRowsPerPart), 1, kMaxParts);
    std::vector<std::thread> workers;
    for (int p = 1; p < parts; ++p) {
        const int from = int(qint64(n) * p / parts);
        const int to = int(qint64(n) * (p + 1) / parts);
        try {
            workers.emplace_back(convert, from, to);
        } catch (const std::system_error &) {
            // No thread to be had: this part here.
            convert(from, to);
        }
    }
    convert(0, int(qint64(n) / parts));
    // The workers use texts and rows by address, so they must end before the return.
    for (std::thread &w : workers)
        w.join();
    return rows;
}
