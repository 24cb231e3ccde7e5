// The text import (admin/data/textsource.h) of a file, as the customer
// import reads it: the file lies in memory, opened by its path.
#include "fuzztarget.h"

#include "admin/data/textsource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const fuzzing::MemoryFile file(fuzzing::bytesOf(data, size));
    QList<QStringList> rows;
    int columns = 0;
    QString error;
    const bool ok = mblnReadTextSource(QString::fromStdString(file.path()), fuzzing::kColumns, rows, columns, error);
    if (ok != error.isEmpty())
        fuzzing::fault("the text import's answer and its reason disagree:", error);
    if (!ok && !rows.isEmpty())
        fuzzing::fault("a refused text file left rows behind");
    for (const QStringList &row : rows)
        if (row.size() > fuzzing::kColumns)
            fuzzing::fault("a row keeps more values than were asked for");
    return 0;
}
