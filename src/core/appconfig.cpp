#include "core/appconfig.h"

#include "core/registry.h"

#include <QSettings>

namespace {

QString readValue(const char *name, const char *def)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                QStringLiteral("MERVO"));
    s.beginGroup(mstrRegGroup());
    const QString key = QString::fromLatin1(name);
    // A default is never written: the settings file holds a value only
    // when someone set it.
    QString value = s.value(key).toString();
    if (value.isEmpty() && def)
        value = QString::fromLatin1(def);
    return value;
}

} // namespace

QString mstrConfiguredDbPassword() { return readValue("DbPassword", "qtlumen_8164"); }
QString mstrWebAddress() { return readValue("WebSite", nullptr).trimmed(); }
QString mstrSupportMail() { return readValue("SupportMail", nullptr).trimmed(); }
