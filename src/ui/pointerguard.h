#pragma once
// Shows a mouse pointer for the life of the object and then puts back the
// pointer that was on screen before (pointers set on top of each other are
// taken off in reverse order, so a caller's hourglass survives a window that
// showed its own pointer meanwhile).
#include "core/pointer.h"

#include <QGuiApplication>

class PointerGuard
{
public:
    explicit PointerGuard(Qt::CursorShape shape)
    {
        if (QGuiApplication::instance()) {
            mPushPointer(shape);
            m_blnPushed = true;
        }
    }
    ~PointerGuard()
    {
        if (m_blnPushed)
            mPopPointer();
    }
    PointerGuard(const PointerGuard &) = delete;
    PointerGuard &operator=(const PointerGuard &) = delete;

private:
    bool m_blnPushed = false;
};
