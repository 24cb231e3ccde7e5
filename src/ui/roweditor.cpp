#include "ui/roweditor.h"

#include "ui/windowkeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

StepKeys &StepKeys::bind(int intKey, QAbstractButton *button, const QList<QWidget *> &lstExcept)
{
    Binding b;
    b.key = intKey;
    b.button = button;
    for (QWidget *w : lstExcept)
        b.except.append(w);
    m_bindings.append(b);
    return *this;
}

bool StepKeys::handle(const QKeyEvent *e) const
{
    if (!mblnPlainKey(e))
        return false;
    for (const Binding &b : m_bindings) {
        if (b.key != e->key() || !b.button || !b.button->isEnabled())
            continue;
        bool blnExcepted = false;
        for (const QPointer<QWidget> &w : b.except)
            blnExcepted = blnExcepted || (w && w->hasFocus());
        if (blnExcepted)
            return false;
        b.button->click();
        return true;
    }
    return false;
}

StepKeys rowStepKeys(QAbstractButton *save, QAbstractButton *previous, QAbstractButton *next,
                     QAbstractButton *remove, QAbstractButton *edit, QWidget *description)
{
    return StepKeys()
        .bind(Qt::Key_Insert, save)
        .bind(Qt::Key_F6, previous, {description})
        .bind(Qt::Key_Up, previous, {description})
        .bind(Qt::Key_F8, next, {description})
        .bind(Qt::Key_Down, next, {description})
        .bind(Qt::Key_F10, remove)
        .bind(Qt::Key_F12, edit);
}

StepKeys priceStepKeys(QAbstractButton *previous, QAbstractButton *next, QAbstractButton *price)
{
    return StepKeys()
        .bind(Qt::Key_F6, previous)
        .bind(Qt::Key_Up, previous)
        .bind(Qt::Key_F8, next)
        .bind(Qt::Key_Down, next)
        .bind(Qt::Key_F12, price);
}

int RowEditState::wrappedRow(int intRow, int intDelta, int intCount)
{
    if (intCount < 1)
        return 1;
    int r = intRow + intDelta;
    if (r < 1)
        r = intCount;
    if (r > intCount)
        r = 1;
    return r;
}
