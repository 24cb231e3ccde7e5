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

StepKeys StepKeys::rowEditor(QAbstractButton *cmdSalva, QAbstractButton *cmdPrec, QAbstractButton *cmdSucc,
                             QAbstractButton *cmdCancella, QAbstractButton *cmdModifica, QWidget *txtDescription)
{
    return StepKeys()
        .bind(Qt::Key_Insert, cmdSalva)
        .bind(Qt::Key_F6, cmdPrec, {txtDescription})
        .bind(Qt::Key_Up, cmdPrec, {txtDescription})
        .bind(Qt::Key_F8, cmdSucc, {txtDescription})
        .bind(Qt::Key_Down, cmdSucc, {txtDescription})
        .bind(Qt::Key_F10, cmdCancella)
        .bind(Qt::Key_F12, cmdModifica);
}

StepKeys StepKeys::priceEditor(QAbstractButton *cmdPrec, QAbstractButton *cmdSucc, QAbstractButton *cmdPrezza)
{
    return StepKeys()
        .bind(Qt::Key_F6, cmdPrec)
        .bind(Qt::Key_Up, cmdPrec)
        .bind(Qt::Key_F8, cmdSucc)
        .bind(Qt::Key_Down, cmdSucc)
        .bind(Qt::Key_F12, cmdPrezza);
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
