#pragma once
// Compaction of the data file: MERVO.MDB of the data folder is rewritten into
// a compacted copy with the same contents and the same data-file password,
// the file as it was is kept as MERVO_OLD.MDB, and the checked copy takes the
// place of MERVO.MDB in one step, so that there is never a moment without a
// data file.
#include <QString>

inline constexpr const char *kCompactTempName = "MERVO_TEMP.MDB";
inline constexpr const char *kCompactOldName = "MERVO_OLD.MDB";

enum class CompactionResult {
    Done,
    // MERVO.MDB is not in the data folder (the window shows message 153).
    DataFileMissing,
    // The file is in use (a connection of this process still open, the data
    // environment's included, or another process holding the data file's
    // lock) or a step failed: MERVO.MDB is left as it was
    // and no MERVO_TEMP.MDB remains (the window shows message 154).
    Failed,
};

// Compacts the data file of gstrDbFolder. Shows nothing.
CompactionResult compactDataFile();
