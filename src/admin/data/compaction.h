#pragma once
// Compaction of the data file: MERVO.MDB of the data folder is compacted in
// place, keeping its contents and its data-file password, and the file as it
// was is kept as MERVO_OLD.MDB, written whole or not at all. The data file
// is never replaced: a program that has it open goes on with the same file,
// and none of its rows is lost.
#include <QString>

inline constexpr const char *kCompactTempName = "MERVO_TEMP.MDB";
inline constexpr const char *kCompactOldName = "MERVO_OLD.MDB";

enum class CompactionResult {
    Done,
    // MERVO.MDB is not in the data folder (the window shows message 153).
    DataFileMissing,
    // The file is in use (a connection of this process still open, the data
    // environment's included, another copy of the program working on it, or
    // another program writing to it for longer than the wait for its lock),
    // it is not a data file of this program (empty, cut short, keyed with
    // another password, not encrypted), or a step failed: MERVO.MDB is left
    // as it was, MERVO_OLD.MDB is the earlier one or the complete copy of
    // the file, and no MERVO_TEMP.MDB remains (the window shows message 154).
    Failed,
};

// Compacts the data file of gstrDbFolder. Shows nothing.
CompactionResult compactDataFile();
