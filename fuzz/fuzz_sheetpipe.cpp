// The program's reading of the reader's stream (admin/data/sheetpipe.h),
// fed in pieces as they come from the pipe. The input's first byte tells
// the columns asked for (those of the customer import, those of the
// export's check, all of them) and the size of the pieces; the rest is the
// stream.
#include "fuzztarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    static constexpr int kColumnChoices[] = {fuzzing::kColumns, 1, 0};
    static constexpr qsizetype kPieceChoices[] = {65536, 1, 2, 3, 7, 64, 4096, 65537};
    const int columns = kColumnChoices[data[0] % 3];
    const qsizetype piece = kPieceChoices[(data[0] / 3) % 8];
    const QByteArray stream = QByteArray::fromRawData(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    sheetpipe::Reader reader(columns);
    qint64 progress = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        if (!reader.feed(stream.mid(at, piece)))
            break;
        if (reader.progress() < progress)
            fuzzing::fault("the stream's progress went back");
        progress = reader.progress();
    }
    reader.feed(QByteArray());
    if (int(reader.complete()) + int(reader.refused()) + int(reader.failed()) > 1)
        fuzzing::fault("the stream is in more than one end");
    if (reader.failed() && reader.error().isEmpty())
        fuzzing::fault("a stream refused without its reason");
    if (reader.complete()) {
        const int width = reader.columns();
        const int kept = columns > 0 ? std::min(width, columns) : width;
        const QList<QStringList> rows = reader.takeRows();
        for (const QStringList &row : rows)
            if (row.size() != kept)
                fuzzing::fault("a row is not as wide as the sheet");
    }
    return 0;
}
