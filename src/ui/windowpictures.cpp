#include "ui/windowpictures.h"

#include <QHash>
#include <QWidget>

QIcon mThemeIcon(const QWidget *w, const QString &strTheme, QStyle::StandardPixmap enmFallback)
{
    const QStyle *style = w->style();
    // A style by its kind and name, with the icon theme in use: a style
    // made again (the same one) finds its pictures, another style or theme
    // makes its own.
    static QHash<QString, QIcon> s_icons;
    const QString key = QLatin1String(style->metaObject()->className()) + u'\n' + style->name() + u'\n'
                        + QIcon::themeName() + u'\n' + strTheme + u'\n' + QString::number(int(enmFallback));
    auto it = s_icons.constFind(key);
    if (it == s_icons.cend())
        it = s_icons.insert(key, QIcon::fromTheme(strTheme, style->standardIcon(enmFallback)));
    return *it;
}
