#pragma once
// The permissions of the files the program writes where the user chose: a
// new file gets those of any new file of the user (read and write for all,
// less the user's file mask), a replaced file keeps its own. Every writer's
// test runs the same table of cases.
#include <QFile>
#include <QString>
#include <QTest>

#include <sys/stat.h>
#include <sys/types.h>

struct FileModeCase
{
    const char *name;
    int intMask;      // the user's file mask while the file is written
    int intExisting;  // the mode of the file there before, -1 none
    int intExpected;  // the mode of the file written
};

inline const QList<FileModeCase> &fileModeCases()
{
    static const QList<FileModeCase> cases{
        {"new, mask 022", 022, -1, 0644},
        {"new, mask 077", 077, -1, 0600},
        {"new, mask 002", 002, -1, 0664},
        {"replacing rw-r--r--", 077, 0644, 0644},
        {"replacing rw-rw----", 022, 0660, 0660},
    };
    return cases;
}

// The columns intMask, intExisting and intExpected, and one row per case
// for each writer named (its name in the column "writer").
inline void addFileModeRows(const QStringList &writers)
{
    QTest::addColumn<QString>("writer");
    QTest::addColumn<int>("intMask");
    QTest::addColumn<int>("intExisting");
    QTest::addColumn<int>("intExpected");
    for (const QString &w : writers)
        for (const FileModeCase &c : fileModeCases())
            QTest::addRow("%s, %s", qPrintable(w), c.name) << w << c.intMask << c.intExisting << c.intExpected;
}

// The user's file mask set for the lifetime of the scope.
class FileMaskScope
{
public:
    explicit FileMaskScope(int intMask) : m_old(::umask(mode_t(intMask))) {}
    ~FileMaskScope() { ::umask(m_old); }
    FileMaskScope(const FileMaskScope &) = delete;
    FileMaskScope &operator=(const FileMaskScope &) = delete;

private:
    mode_t m_old;
};

// Puts a file of mode intExisting at strPath (none for -1); false when it
// could not.
inline bool placeExistingFile(const QString &strPath, int intExisting)
{
    if (intExisting < 0)
        return !QFile::exists(strPath);
    QFile f(strPath);
    if (!f.open(QIODevice::WriteOnly) || f.write("il file di prima\r\n") < 0)
        return false;
    f.close();
    return ::chmod(QFile::encodeName(strPath).constData(), mode_t(intExisting)) == 0;
}

// The permission bits of the file at strPath, -1 when there is none.
inline int fileMode(const QString &strPath)
{
    struct stat st {};
    if (::stat(QFile::encodeName(strPath).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}
