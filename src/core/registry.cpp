#include "core/registry.h"

#include "core/globals.h"

#include <QFile>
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

// The text after "name=" in the group's section of the settings file, as
// the line holds it (blanks at its ends left out); empty when not found.
QString rawLine(const QSettings &s, const QString &name)
{
    QFile file(s.fileName());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QString section = QLatin1Char('[') + mstrRegGroup() + QLatin1Char(']');
    bool inGroup = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(u'[')) {
            inGroup = trimmed == section;
            continue;
        }
        const qsizetype eq = trimmed.indexOf(u'=');
        if (inGroup && eq > 0 && trimmed.left(eq).trimmed() == name)
            return trimmed.mid(eq + 1).trimmed();
    }
    return QString();
}

// A text written by hand with commas outside quotes reads as a list of
// items, each without the blanks around its commas. The text is those
// items joined again by the commas and blanks that the line holds.
QString joinedAsWritten(const QStringList &items, const QString &line)
{
    QStringList separators;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == u'\\') {
            ++i;
        } else if (ch == u'"') {
            quoted = !quoted;
        } else if (ch == u',' && !quoted) {
            qsizetype from = i, to = i + 1;
            while (from > 0 && (line.at(from - 1) == u' ' || line.at(from - 1) == u'\t'))
                --from;
            while (to < line.size() && (line.at(to) == u' ' || line.at(to) == u'\t'))
                ++to;
            separators << line.mid(from, to - from);
        }
    }
    if (separators.size() != items.size() - 1)
        return items.join(QStringLiteral(", "));
    QString text = items.value(0);
    for (qsizetype i = 1; i < items.size(); ++i)
        text += separators.at(i - 1) + items.at(i);
    return text;
}

// A stored value in its type: texts as they stand; a number slot gives a
// whole number of 32 bits with its sign ("-1", " 2 "). Anything else there
// (a text, a fraction, a number beyond 32 bits written by hand) reads as not
// set, an empty value that every caller takes as 0: a caller converting it
// itself would wrap 4294967297 to 1. The value stays in the file as it is.
QVariant readForm(RegType type, const QVariant &raw)
{
    const QString text = raw.toString();
    if (type == RegType::Number) {
        bool ok = false;
        const qint32 n = text.trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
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
    // Every text is read whole, however long.
    QVariant raw = s->value(name);
    if (raw.metaType().id() == QMetaType::QStringList)
        raw = joinedAsWritten(raw.toStringList(), rawLine(*s, name));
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
