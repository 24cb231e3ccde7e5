#include "ui/appsetup.h"

#include <QApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>
#include <QTranslator>

#include <cstring>

namespace {

// The texts of the file dialogs that the toolkit's Italian translation
// leaves in English: the kind of a folder or a drive in the detail view,
// and this computer in the side panel and the folder list (named as the
// translation names the same place on Windows, "My Computer").
class FileDialogTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    bool isEmpty() const override { return false; }

    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        struct Text
        {
            const char *context, *source, *italian;
        };
        static const Text texts[] = {
            {"QAbstractFileIconProvider", "Folder", "Cartella"},
            {"QAbstractFileIconProvider", "Drive", "Unità"},
            {"QFileSystemModel", "Computer", "Il mio computer"},
        };
        if (!context || !sourceText)
            return {};
        for (const Text &t : texts)
            if (!std::strcmp(context, t.context) && !std::strcmp(sourceText, t.source))
                return QString::fromUtf8(t.italian);
        return {};
    }
};

} // namespace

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
    // The texts the toolkit's translation leaves in English, searched first
    // (the translation installed last is searched first).
    static QTranslator *fileDialogTexts = nullptr;
    const auto addFileDialogTexts = [] {
        if (fileDialogTexts)
            QCoreApplication::removeTranslator(fileDialogTexts);
        else
            fileDialogTexts = new FileDialogTexts(qApp);
        QCoreApplication::installTranslator(fileDialogTexts);
    };
    auto *t = new QTranslator(qApp);
    if (!t->load(italian, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        addFileDialogTexts();
        return false;
    }
    QCoreApplication::installTranslator(t);
    translator = t;
    addFileDialogTexts();
    return true;
}
