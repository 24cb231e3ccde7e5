#include "core/pointer.h"

#include <QCursor>
#include <QGuiApplication>

void mSetPointerHourglass()
{
    if (!QGuiApplication::instance())
        return;
    if (QGuiApplication::overrideCursor() == nullptr)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void mSetPointerNormal()
{
    if (!QGuiApplication::instance())
        return;
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

bool mblnPointerIsHourglass()
{
    return QGuiApplication::instance() && QGuiApplication::overrideCursor() != nullptr;
}
