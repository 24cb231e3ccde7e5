#pragma once
// What every window of the application shares from the start: its icon
// (the product picture, also shown by the about window) and the toolkit's
// own texts in Italian (the buttons and captions of the standard dialogs:
// file dialogs, message-box buttons).
#include <QIcon>
#include <QPixmap>

// The product picture at the size given (pixels, square).
QPixmap mpixProductPicture(int intSize = 64);
// The application's icon: the product picture at the usual icon sizes.
QIcon mAppIcon();

// Gives the application its icon, makes Italian (Italy) the locale of
// every widget and loads the toolkit's Italian texts (qtbase_it from the
// toolkit's translations folder), with the few texts of the file dialogs
// that it leaves in English (a folder's kind, this computer). A missing
// translation file leaves the toolkit's other texts in English; false then.
bool mSetUpApplication();
