#pragma once
// Files that are not data files of the program, though a user may point the
// program at them: another program's file keyed with the same password, a
// file holding some of the program's tables, an empty or a plain database, a
// file keyed otherwise, a file of another kind. Each is written under a name
// of the test's choosing; FolderBytes tells whether anything in its folder
// changed, so that a test sees a refused file left byte for byte as it was
// and nothing new beside it (no journal, no copy, no temporary file).
#include "testharness.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/schema.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QList>
#include <QMap>
#include <QTest>

#include <functional>

struct ForeignDataFile
{
    const char *name;
    // Writes the file at the path; the empty text, or what went wrong.
    std::function<QString(const QString &strPath)> write;
};

namespace foreigndatafiles {

// A file keyed with strPassword (none: a plain database) and the statements
// run in it.
inline QString keyed(const QString &strPath, const QString &strPassword, const QStringList &statements)
{
    QString err;
    sqlite3 *db = mhOpenDataFile(strPath, strPassword, true, err);
    if (!db)
        return err;
    for (const QString &s : statements)
        if (!mblnExecRaw(db, s, err))
            break;
    mCloseDataFile(db);
    return err;
}

inline QString accountTable()
{
    return QStringLiteral("CREATE TABLE tb_account (I_CodAccount INTEGER, A_AccUserName TEXT, A_AccPassword TEXT);"
                          "INSERT INTO tb_account VALUES (1, 'mervo', '')");
}

} // namespace foreigndatafiles

inline QList<ForeignDataFile> mlstForeignDataFiles()
{
    using namespace foreigndatafiles;
    const QString pw = mstrTestPassword();
    return {
        {"another program's tables, first layout",
         [pw](const QString &p) {
             return keyed(p, pw, {QStringLiteral("CREATE TABLE anagrafica (nome TEXT, saldo REAL);"
                                                 "INSERT INTO anagrafica VALUES ('Rossi', 10.5)")});
         }},
        {"another program's tables, written ahead in a log",
         [pw](const QString &p) {
             return keyed(p, pw, {QStringLiteral("PRAGMA journal_mode = WAL"),
                                  QStringLiteral("CREATE TABLE anagrafica (nome TEXT);"
                                                 "INSERT INTO anagrafica VALUES ('Rossi')")});
         }},
        {"the account table alone",
         [pw](const QString &p) { return keyed(p, pw, {accountTable()}); }},
        {"the login's two tables alone, current layout",
         [pw](const QString &p) {
             return keyed(p, pw,
                          {accountTable(),
                           QStringLiteral("CREATE TABLE tb_impostazioni (N_ImpDecimaliMoneta INTEGER, "
                                          "N_ImpDecimaliQuantita INTEGER, B_ImpAbilitaRitAcc INTEGER, "
                                          "A_ImpAlRitAcc TEXT, B_ImpStampaPrezziBolle INTEGER, "
                                          "B_ImpStampaBold INTEGER)"),
                           QStringLiteral("PRAGMA user_version = %1").arg(kDataFileVersion)});
         }},
        // The older layout, which an opening would copy and rebuild, but
        // with a column the program has always had taken out.
        {"the older layout without a column",
         [pw](const QString &p) {
             QStringList statements;
             for (QString s : mlstSchemaStatements())
                 statements << s.replace(QStringLiteral("COLLATE NOCASE"), QStringLiteral("COLLATE ITNOCASE"))
                                   .replace(QStringLiteral(", N_ImpDecimaliQuantita INTEGER"), QString());
             return keyed(p, pw, statements);
         }},
        {"an empty file keyed with the password",
         [pw](const QString &p) {
             return keyed(p, pw, {QStringLiteral("CREATE TABLE t (x)"), QStringLiteral("DROP TABLE t")});
         }},
        {"a data file keyed with another password",
         [](const QString &p) {
             QString err;
             mblnCreateEmptyDataFile(p, QStringLiteral("un'altra password"), err);
             return err;
         }},
        {"a data file without a key",
         [](const QString &p) {
             QString err;
             mblnCreateEmptyDataFile(p, QString(), err);
             return err;
         }},
        {"a text file",
         [](const QString &p) {
             QFile f(p);
             if (!f.open(QIODevice::WriteOnly))
                 return f.errorString();
             for (int i = 0; i < 200; ++i)
                 f.write("Codice;Ragione sociale;Saldo\r\n0001;Rossi S.r.l.;10,50\r\n");
             return QString();
         }},
    };
}

// The data rows of a test over every file above: column "index", one row
// by the file's name.
inline void mAddForeignDataFileRows()
{
    QTest::addColumn<int>("index");
    const QList<ForeignDataFile> files = mlstForeignDataFiles();
    for (int i = 0; i < files.size(); ++i)
        QTest::newRow(files.at(i).name) << i;
}

// Every file under a folder (hidden ones included) with its bytes.
using FolderBytes = QMap<QString, QByteArray>;
inline FolderBytes mFolderBytes(const QString &strFolder)
{
    FolderBytes out;
    QDirIterator it(strFolder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        out.insert(QDir(strFolder).relativeFilePath(f.fileName()), f.open(QIODevice::ReadOnly) ? f.readAll() : "?");
    }
    return out;
}

// What differs between two looks at a folder: files added, removed or changed.
inline QStringList mlstFolderChanges(const FolderBytes &before, const FolderBytes &after)
{
    QStringList out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (!before.contains(it.key()))
            out << QStringLiteral("added ") + it.key();
        else if (before.value(it.key()) != it.value())
            out << QStringLiteral("changed ") + it.key();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (!after.contains(it.key()))
            out << QStringLiteral("removed ") + it.key();
    return out;
}
