#include "ui/modaldialog.h"

#include "ui/pointerguard.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"
#include "ui/uncheckedfocus.h"
#include "ui/waitwindowframe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

ModalDialog::ModalDialog(QWidget *parent)
    : QDialog(parent ? parent : mpDialogOwner())
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    mKeepOverWaitWindow(this);
    m_keys = new KeyButtons(this);
    mAddKeyPreview(this, [this](QKeyEvent *e) { formKeyDown(e); });
}

ModalDialog::~ModalDialog() = default;

void ModalDialog::setFixedClientTwips(int intWidth, int intHeight)
{
    setFixedSize(msizeTwips(intWidth, intHeight));
}

void ModalDialog::setCancelButton(QAbstractButton *button)
{
    if (m_cancel)
        m_keys->unbind(Qt::Key_Escape);
    m_cancel = button;
    if (button) {
        m_keys->bind(Qt::Key_Escape, button);
        mSetCausesValidation(button, false);
    }
}

void ModalDialog::setDefaultButton(QPushButton *button)
{
    if (button)
        button->setDefault(true);
}

int ModalDialog::runModal()
{
    m_intResult = 0;
    auto *gated = qobject_cast<GatedDialog *>(this);
    QPointer<QWidget> callerGrid = gated ? gated->m_callerGrid : nullptr;
    bool show = false;
    try {
        if (callerGrid)
            callerGrid->setEnabled(false);
        {
            PointerGuard hourglass(Qt::WaitCursor);
            formLoad();
        }
        if (callerGrid)
            callerGrid->setEnabled(true);
        show = formShouldShow();
        if (show)
            exec();
    } catch (...) {
        m_intResult = 0;
    }
    if (callerGrid)
        callerGrid->setEnabled(true);
    if (isVisible()) {
        m_blnClosingByCode = true;
        hide();
    }
    return m_intResult;
}

void ModalDialog::mConfirm()
{
    m_intResult = -1;
    m_blnClosingByCode = true;
    done(QDialog::Accepted);
    m_blnClosingByCode = false;
}

void ModalDialog::mCancel()
{
    m_intResult = 0;
    m_blnClosingByCode = true;
    done(QDialog::Rejected);
    m_blnClosingByCode = false;
}

void ModalDialog::reject()
{
    // Reached by the close box (and by nothing else: Esc is the cancel
    // button's, see keyPressEvent).
    if (!m_blnClosingByCode) {
        m_intResult = 0;
        formClosedByFrame();
    }
    QDialog::reject();
}

void ModalDialog::keyPressEvent(QKeyEvent *e)
{
    // Esc is bound to the cancel button through the window's keys; the
    // dialog's own Esc handling (which would close the window a second way)
    // is not used.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    // Enter on a push button that has the focus runs that button, not the
    // window's default one (a button that is not auto-default leaves the key
    // to the window).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        !(e->modifiers() & ~Qt::KeypadModifier)) {
        auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
        if (focused && focused->window() == this && !focused->isDefault() && focused->isEnabled() &&
            focused->isVisible()) {
            e->accept();
            focused->click();
            return;
        }
        // Enter runs the default button as its key does: without the
        // focused field's leave check, before or during the button's action.
        UncheckedFocusScope unchecked(this);
        QDialog::keyPressEvent(e);
        return;
    }
    QDialog::keyPressEvent(e);
}

bool ModalDialog::event(QEvent *e)
{
    if (e->type() == QEvent::WindowActivate) {
        const bool result = QDialog::event(e);
        if (!m_blnActivated)
            firstActivation();
        formActivate();
        return result;
    }
    return QDialog::event(e);
}

void ModalDialog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!m_blnCentred) {
        m_blnCentred = true;
        QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen) {
            QRect r = frameGeometry();
            r.moveCenter(screen->availableGeometry().center());
            move(r.topLeft());
        }
    }
    // Where the platform does not activate the window, the first activation
    // still takes place once the window is on screen.
    QPointer<ModalDialog> self(this);
    QTimer::singleShot(0, this, [self] {
        if (self && self->isVisible() && !self->m_blnActivated) {
            self->firstActivation();
            self->formActivate();
        }
    });
}

void ModalDialog::firstActivation()
{
    m_blnActivated = true;
    formFirstActivate();
}

GatedDialog::GatedDialog(QWidget *parent) : ModalDialog(parent) {}

void GatedDialog::formFirstActivate()
{
    if (tag() == m_strGate) {
        setTag(QString());
        if (QWidget *f = firstField())
            f->setFocus(Qt::OtherFocusReason);
    }
}
