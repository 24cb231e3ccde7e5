#include "core/registry.h"

#include "core/globals.h"

#include <QRegularExpression>
#include <QSettings>

namespace {

enum class RegType { Text, Number };

struct RegInfo
{
    const char *name;
    RegType type;
};

bool regValueInfo(int hive, int index, RegInfo &info)
{
    if (hive != kHiveMachine)
        return false;
    switch (index) {
    case regFirstRun: info = {"FirstRun", RegType::Number}; return true;
    case regWinMainState: info = {"WinMainState", RegType::Number}; return true;
    case regDBPath: info = {"DBPath", RegType::Text}; return true;
    case regCompany: info = {"Company", RegType::Text}; return true;
    case regPIva: info = {"PIva", RegType::Text}; return true;
    case regUserName: info = {"UserName", RegType::Text}; return true;
    case regPsw: info = {"Psw", RegType::Text}; return true;
    case regSavePsw: info = {"SavePsw", RegType::Number}; return true;
    case regDBInstall: info = {"DBInstall", RegType::Number}; return true;
    default: return false;
    }
}

// Texts are read into a buffer of 1,024 bytes: a longer one is not read.
constexpr int kBufferBytes = 1024;

QSettings *openSettings()
{
    auto *s = new QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                            QStringLiteral("MERVO"));
    s->beginGroup(mstrRegGroup());
    return s;
}

QVariant storedForm(RegType type, const QVariant &v)
{
    if (type == RegType::Number)
        return QVariant(qint32(v.toLongLong()));
    return QVariant(v.toString());
}

// A stored value in its type: numbers come back as numbers; a number slot
// that holds a text that is not a number gives that text (as a value of
// another type would).
QVariant readForm(RegType type, const QVariant &raw)
{
    const QString text = raw.toString();
    if (type == RegType::Number) {
        bool ok = false;
        const qint32 n = text.trimmed().toInt(&ok);
        if (ok)
            return QVariant(n);
    }
    return QVariant(text);
}

} // namespace

QString mstrRegKeyFor(int intMajor, int intMinor)
{
    return QStringLiteral("Software\\Norvane\\MERVO\\%1.%2\\").arg(intMajor).arg(intMinor);
}

QString mstrRegGroup()
{
    // The version part of the key is the group of the settings file.
    static const QRegularExpression re(QStringLiteral("(\\d+\\.\\d+)\\\\?$"));
    const QString key = gstrRegKey.isEmpty() ? mstrRegKeyFor(MERVO_VERSION_MAJOR, MERVO_VERSION_MINOR)
                                             : gstrRegKey;
    const auto m = re.match(key);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("%1.%2").arg(MERVO_VERSION_MAJOR).arg(MERVO_VERSION_MINOR);
}

bool mblnSettingsAreEmpty()
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                QStringLiteral("MERVO"));
    return s.allKeys().isEmpty();
}

bool mblnGetSetting(int intHive, int intIndex, QVariant &vntValue)
{
    vntValue = QVariant();
    RegInfo info{};
    if (!regValueInfo(intHive, intIndex, info))
        return false;
    std::unique_ptr<QSettings> s(openSettings());
    if (s->status() != QSettings::NoError)
        return false;
    const QString name = QString::fromLatin1(info.name);
    if (!s->contains(name)) {
        const QVariant def = info.type == RegType::Number ? QVariant(qint32(0)) : QVariant(QString());
        s->setValue(name, storedForm(info.type, def));
        s->sync();
        if (s->status() != QSettings::NoError || !s->isWritable())
            return false;
    }
    const QVariant raw = s->value(name);
    if (info.type == RegType::Text && raw.toString().toUtf8().size() >= kBufferBytes)
        return false;
    vntValue = readForm(info.type, raw);
    return true;
}

bool mblnSaveSetting(int intHive, int intIndex, const QVariant &vntValue)
{
    RegInfo info{};
    if (!regValueInfo(intHive, intIndex, info))
        return false;
    std::unique_ptr<QSettings> s(openSettings());
    if (!s->isWritable())
        return false;
    s->setValue(QString::fromLatin1(info.name), storedForm(info.type, vntValue));
    s->sync();
    return s->status() == QSettings::NoError;
}
