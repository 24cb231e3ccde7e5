/*
 * Asks the user for one line of text in a modal dialog, unless an installed answerer function is
 * there to reply in its place.
 */
#include "ui/inputbox.h"

#include <QInputDialog>

namespace {
InputBoxAnswerer &answerer()
{
    static InputBoxAnswerer s_fn;
    return s_fn;
}
} // namespace

void mSetInputBoxAnswerer(InputBoxAnswerer fn) { answerer() = std::move(fn); }

QString mstrInputBox(const QString &strPrompt, const QString &strTitle, const QString &strDefault, QWidget *parent)
{
    if (answerer())
        return answerer()(strPrompt, strTitle, strDefault);
    bool ok = false;
    const QString text = QInputDialog::getText(parent, strTitle, strPrompt, QLineEdit::Normal, strDefault, &ok);
    // Cancel gives a null string, even when strDefault was filled in.
    return ok ? text : QString();
}
