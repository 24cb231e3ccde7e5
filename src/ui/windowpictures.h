#pragma once
// The pictures of the windows' buttons. A picture is the theme's one by its
// name, or the style's own where the theme has none; it is made once per
// style for the whole process, so that every window opened again shows the
// same picture without reading its images again. The disabled and active
// looks are drawn from it when shown, as for any picture.
#include <QIcon>
#include <QStyle>

class QWidget;

// The theme's picture strTheme, or the style's picture enmFallback, as the
// style of w draws them.
QIcon mThemeIcon(const QWidget *w, const QString &strTheme, QStyle::StandardPixmap enmFallback);
