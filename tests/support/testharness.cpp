/*
 * Gives a test its own data folder, settings folder and message presenter, and runs statements on
 * the data file. The environment works by setting process-wide globals, so the static statement
 * helpers act on whichever data folder is set at the time. When the file cannot be opened or a
 * statement fails there, qFatal ends the process. Further helpers provoke failures: a data file
 * that cannot be opened and a commit that is refused.
 */
#include "testharness.h"

#ifndef MERVO_TESTS_WITHOUT_WINDOWS
#include "ui/windowfont.h"
#endif

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"
#include "core/variant.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

int RecordingPresenter::present(const ShownMessage &msg)
{
    m_shown.append(msg);
    // Only a positive kind with bit 4 set takes an answer: 36 & 4 is 4, so 36 is a question, while
    // 16 & 4 is 0 and gives vbOK, leaving the queued answers for later. The check for a positive
    // kind matters because -1 has that bit set too.
    if (!(msg.kind > 0 && (msg.kind & 4)))
        return vbOK;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return defaultAnswer;
}

QList<int> RecordingPresenter::ids() const
{
    QList<int> out;
    for (const ShownMessage &m : m_shown)
        out.append(m.id);
    return out;
}

QString mstrTestPassword() { return QStringLiteral("qtlumen_8164"); }

TestEnv::TestEnv(bool blnDataFile)
{
    QStandardPaths::setTestModeEnabled(true);
#ifndef MERVO_TESTS_WITHOUT_WINDOWS
    // The windows are tested in the font they are shown in.
    mSetWindowFont();
#endif
    // Has to precede the first QSettings object, as existing ones keep their path.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    mDbPoolClear();
    gstrDbPassword = mstrTestPassword();
    gstrDbFolder = m_data.path();
    mSetMessagePresenter(&m_presenter);
    if (blnDataFile) {
        // The empty data file is made once per test process and copied for
        // every environment: a copy is a fresh file with the same key.
        static QTemporaryDir templateDir;
        static QString templateFile;
        // Filled in only after the file was made, so it doubles as the sign that the template
        // exists; the static folder keeps the file until the process ends.
        if (templateFile.isEmpty()) {
            QString err;
            const QString path = templateDir.filePath(QString::fromLatin1(kDbFileName));
            if (!mblnCreateEmptyDataFile(path, gstrDbPassword, err))
                qFatal("cannot create the test data file: %s", qPrintable(err));
            templateFile = path;
        }
        if (!QFile::copy(templateFile, dataFile()))
            qFatal("cannot copy the test data file");
        QFile::setPermissions(dataFile(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

TestEnv::~TestEnv()
{
    // Both steps come before the members are destroyed: after this body the presenter and the
    // folders go, and the installed pointer would lead to a dead object.
    mDbPoolClear();
    mSetMessagePresenter(nullptr);
}

QString TestEnv::dataFile() const { return mstrDbFilePath(); }

DbRows TestEnv::query(const QString &sql, const QList<QVariant> &params)
{
    DbConn conn;
    DbRows rows;
    bool err = false;
    if (!mblnOpenDb(conn))
        qFatal("cannot open the data file");
    mblnExecute(conn, sql, rows, true, err, false, params);
    mCloseDb(conn);
    if (err)
        qFatal("statement failed: %s", qPrintable(sql));
    return rows;
}

qint64 TestEnv::exec(const QString &sql, const QList<QVariant> &params)
{
    DbConn conn;
    DbRows rows;
    bool err = false;
    if (!mblnOpenDb(conn))
        qFatal("cannot open the data file");
    mblnExecute(conn, sql, rows, false, err, false, params);
    mCloseDb(conn);
    if (err)
        qFatal("statement failed: %s", qPrintable(sql));
    return rows.scalar();
}

qint64 TestEnv::maxOf(const char *table, const char *column)
{
    // Table and column names cannot be bound as parameters, so they are put into the text.
    return query(QStringLiteral("SELECT MAX(%1) FROM %2").arg(QLatin1String(column), QLatin1String(table))).number(0, 0);
}

QStringList mlstFirstRow(const QString &sql, const QList<QVariant> &params)
{
    const DbRows rows = TestEnv::query(sql, params);
    QStringList out;
    if (!rows.isArray() || rows.rowCount() == 0)
        return out;
    // Cells are addressed column first, then row.
    for (int c = 0; c < rows.colCount(); ++c)
        out << (mblnIsNull(rows.at(c, 0)) ? QStringLiteral("<null>") : rows.text(c, 0));
    return out;
}

QString mstrRowsOf(const QString &sql, const QList<QVariant> &params)
{
    const DbRows rows = TestEnv::query(sql, params);
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rows.colCount(); ++c)
            cells << rows.text(c, r);
        out << cells.join(u'|');
    }
    return out.join(u',');
}

void mWriteUnopenableDataFile(const QString &strFolder)
{
    QFile bad(strFolder + QStringLiteral("/MERVO.MDB"));
    QVERIFY(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
    bad.write(QByteArray(4096, 'x'));
}

UnopenableDataFolder::UnopenableDataFolder() : m_strSaved(gstrDbFolder)
{
    mWriteUnopenableDataFile(m_dir.path());
    gstrDbFolder = m_dir.path();
}

UnopenableDataFolder::~UnopenableDataFolder() { gstrDbFolder = m_strSaved; }

bool mblnArmCommitFault(const DbConn &conn, const QString &strTable)
{
    DbError err;
    return dbExec(conn, QStringLiteral("PRAGMA foreign_keys = ON"), {}, err)
           && dbExec(conn, QStringLiteral("CREATE TEMP TABLE parent (id INTEGER PRIMARY KEY)"), {}, err)
           && dbExec(conn,
                     QStringLiteral("CREATE TEMP TABLE child (pid INTEGER REFERENCES parent (id) "
                                    "DEFERRABLE INITIALLY DEFERRED)"),
                     {}, err)
           && dbExec(conn,
                     QStringLiteral("CREATE TEMP TRIGGER orphan AFTER DELETE ON %1 "
                                    "BEGIN INSERT INTO child (pid) VALUES (42); END")
                         .arg(strTable),
                     {}, err);
}

void mDisarmCommitFault(const DbConn &conn)
{
    DbError err;
    dbExec(conn, QStringLiteral("DROP TRIGGER temp.orphan"), {}, err);
    dbExec(conn, QStringLiteral("PRAGMA foreign_keys = OFF"), {}, err);
}
