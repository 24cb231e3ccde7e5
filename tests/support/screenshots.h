#pragma once
// The pictures of the screenshot tests: a window as the screen shows it,
// checked to show more than a blank surface. With MERVO_SCREENSHOT_DIR set
// (scripts/screenshots.sh, under a virtual X server with a window manager)
// each picture is also saved there as a PNG, frame and title bar included.
#include "windowdriver.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QSet>

// More than a blank surface: at least a few colours.
inline bool mblnShowsSomething(const QImage &img)
{
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3)
            colours.insert(img.pixel(x, y));
    return colours.size() > 5;
}

// The window as the screen shows it (with its frame where a window manager
// draws one); the widget's own picture where the screen cannot be read.
inline QImage mGrabWindow(QWidget *w)
{
    QImage img;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        const QRect r = w->frameGeometry();
        img = w->screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    }
    if (img.isNull())
        img = w->grab().toImage();
    return img;
}

// The window once it is painted: exposed, and showing more than a blank
// surface (the last picture taken when it never does). Saved as strName
// (the window's object name when none is given).
inline QImage mShot(QWidget *w, const QString &strName = QString())
{
    (void)QTest::qWaitForWindowExposed(w, kWaitBoundMs);
    // The screen may still show what was there before: the picture is taken
    // once two grabs in a row agree.
    QImage img, previous;
    (void)mblnWaitFor([&] {
        img = mGrabWindow(w);
        const bool blnSettled = mblnShowsSomething(img) && img == previous;
        previous = img;
        return blnSettled;
    });
    const QString dir = qEnvironmentVariable("MERVO_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        img.save(QDir(dir).filePath((strName.isEmpty() ? w->objectName() : strName) + QStringLiteral(".png")));
    }
    return img;
}
