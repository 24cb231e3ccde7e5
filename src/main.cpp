#include "app/startup.h"
#include "ui/appsetup.h"
#include "ui/frmmsgbox.h"
#include "ui/windowfont.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application's icon on every window, the toolkit's dialogs in
    // Italian (without the translation files they stay in English).
    mSetUpApplication();
    mSetWindowFont();
    // Database errors open the database error window from the first step on.
    mInstallDbErrorWindow();
    if (!Main())
        return 0;
    return app.exec();
}
