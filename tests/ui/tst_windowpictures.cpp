// The pictures and caption widths that the windows make once per process:
// each one still answers for the style, the font and the text it is asked
// for, whatever was asked before it.
#include "testharness.h"

#include "ui/windowfont.h"
#include "ui/windowpictures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyleFactory>
#include <QTest>

namespace {

QImage image(const QIcon &icon, QIcon::Mode mode = QIcon::Normal)
{
    return icon.pixmap(QSize(16, 16), mode).toImage();
}

} // namespace

class TestWindowPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pictureFollowsTheStyle();
    void captionWidthFollowsTextAndFont();
};

void TestWindowPictures::pictureFollowsTheStyle()
{
    // A theme name no theme has: each style's own picture is the answer (the
    // two styles draw the title bar's close button each its own way). The
    // second style asks for the picture the first one already made.
    const QString strNoTheme = QStringLiteral("mervo-no-such-picture");
    for (const char *name : {"Fusion", "Windows", "Fusion"}) {
        QPointer<QStyle> style = QStyleFactory::create(QString::fromLatin1(name));
        QVERIFY2(style, name);
        QWidget w;
        w.setStyle(style);
        const QIcon made = mThemeIcon(&w, strNoTheme, QStyle::SP_TitleBarCloseButton);
        QCOMPARE(image(made), image(style->standardIcon(QStyle::SP_TitleBarCloseButton)));
        // Asked again: the same picture, and another fallback its own.
        QCOMPARE(mThemeIcon(&w, strNoTheme, QStyle::SP_TitleBarCloseButton).cacheKey(), made.cacheKey());
        QCOMPARE(image(mThemeIcon(&w, strNoTheme, QStyle::SP_TrashIcon)),
                 image(style->standardIcon(QStyle::SP_TrashIcon)));
        // A disabled button draws it greyed, as it draws any picture.
        QVERIFY(image(made, QIcon::Disabled) != image(made));
        w.setStyle(nullptr);
        delete style.data();
    }
}

void TestWindowPictures::captionWidthFollowsTextAndFont()
{
    QWidget w;
    auto *buddy = new QLineEdit(&w);
    QFont bold = w.font();
    bold.setBold(true);
    QFont large = w.font();
    large.setPointSizeF(large.pointSizeF() * 2);
    struct Case
    {
        QString text;
        QFont font;
        bool withBuddy;
        int margin;
    } cases[] = {
        {QStringLiteral("Ricerca per:"), w.font(), false, 0},
        {QStringLiteral("Ricerca per:"), bold, false, 0},
        {QStringLiteral("Ricerca per:"), large, false, 0},
        {QStringLiteral("Ricerca per:"), w.font(), false, 0},
        {QStringLiteral("&Valore && altro:"), w.font(), false, 0},
        {QStringLiteral("&Valore && altro:"), w.font(), true, 0},
        // A caption with a margin.
        {QStringLiteral("Ricerca per:"), w.font(), false, 7},
        {QStringLiteral("Ricerca per:"), w.font(), false, 0},
        {QString(), w.font(), false, 0},
    };
    for (const Case &c : cases) {
        auto *caption = new QLabel(c.text, &w);
        caption->setFont(c.font);
        caption->setMargin(c.margin);
        if (c.withBuddy)
            caption->setBuddy(buddy);
        const QString what = c.text + u' ' + c.font.key() + u' ' + QString::number(c.withBuddy);
        QVERIFY2(mintCaptionWidth(caption) == caption->sizeHint().width(), qPrintable(what));
        QVERIFY2(mLabelSizes(caption).minimumSizeHint == caption->minimumSizeHint(), qPrintable(what));
        // A caption widened to its text by the fit.
        caption->resize(1, 10);
        mFitCaption(caption);
        QVERIFY2(caption->width() == qMax(1, caption->sizeHint().width()), qPrintable(what));
        delete caption;
    }
}

QTEST_MAIN(TestWindowPictures)
#include "tst_windowpictures.moc"
