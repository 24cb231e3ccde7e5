#include "ui/appsetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QTranslator>

QPixmap mpixProductPicture(int intSize)
{
    QPixmap pm(intSize, intSize);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on a 64-pixel square, scaled to the size asked.
    p.scale(intSize / 64.0, intSize / 64.0);
    QLinearGradient g(0, 0, 64, 64);
    g.setColorAt(0, QColor(0x1f, 0x4e, 0x8c));
    g.setColorAt(1, QColor(0x4f, 0x8f, 0xd0));
    p.setBrush(g);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(2, 2, 60, 60), 10, 10);
    QFont f = p.font();
    f.setPixelSize(38);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 60, 60), Qt::AlignCenter, QStringLiteral("M"));
    return pm;
}

QIcon mAppIcon()
{
    static const QIcon icon = [] {
        QIcon i;
        for (int size : {16, 24, 32, 48, 64})
            i.addPixmap(mpixProductPicture(size));
        return i;
    }();
    return icon;
}

bool mSetUpApplication()
{
    QApplication::setWindowIcon(mAppIcon());
    // The toolkit's widgets write dates, month and day names and numbers
    // as Italy writes them (the file dialogs' dates, a calendar's months),
    // whatever the system's language.
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QLocale::setDefault(italian);
    static QTranslator *translator = nullptr;
    if (translator)
        return true;
    auto *t = new QTranslator(qApp);
    if (!t->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    return true;
}
