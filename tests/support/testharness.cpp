#include "testharness.h"

#include "core/db.h"
#include "core/emptydb.h"
#include "core/globals.h"

#include <QSettings>
#include <QStandardPaths>
#include <QTest>

int RecordingPresenter::present(const ShownMessage &msg)
{
    m_shown.append(msg);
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
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings.path());
    mDbPoolClear();
    gstrDbPassword = mstrTestPassword();
    gstrDbFolder = m_data.path();
    mSetMessagePresenter(&m_presenter);
    if (blnDataFile) {
        QString err;
        if (!mblnCreateEmptyDataFile(dataFile(), gstrDbPassword, err))
            qFatal("cannot create the test data file: %s", qPrintable(err));
    }
}

TestEnv::~TestEnv()
{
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
