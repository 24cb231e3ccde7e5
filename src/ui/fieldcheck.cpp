#include "ui/fieldcheck.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>

namespace {

constexpr const char *kNoValidation = "mervoNoValidation";
constexpr const char *kLocked = "mervoLocked";
constexpr const char *kFocusPolicy = "mervoTabStopPolicy";

// Eats the mouse press and release that would click a control after the
// check of the field being left refused to let the focus go.
class ClickEater : public QObject
{
public:
    explicit ClickEater(QWidget *target) : QObject(target) { target->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::MouseButtonRelease:
            deleteLater();
            return true;
        default:
            return false;
        }
    }
};

class LeaveChecks : public QObject
{
public:
    static LeaveChecks &instance()
    {
        static LeaveChecks *p = [] {
            auto *c = new LeaveChecks;
            QObject::connect(qApp, &QApplication::focusChanged, c, &LeaveChecks::focusChanged);
            return c;
        }();
        return *p;
    }

    void set(QWidget *field, LeaveCheckFn fn)
    {
        if (!fn) {
            m_checks.remove(field);
            return;
        }
        if (!m_checks.contains(field))
            connect(field, &QObject::destroyed, this, [this, field] { m_checks.remove(field); });
        m_checks.insert(field, std::move(fn));
    }

    // Runs the check of field; false when it refused.
    bool run(QWidget *field)
    {
        auto it = m_checks.constFind(field);
        if (it == m_checks.constEnd() || m_inCheck)
            return true;
        const LeaveCheckFn fn = *it;
        m_inCheck = true;
        bool ok = true;
        try {
            ok = fn();
        } catch (...) {
            ok = true;
        }
        m_inCheck = false;
        return ok;
    }

    bool applies(QWidget *field, QWidget *target) const
    {
        if (!field || !m_checks.contains(field))
            return false;
        if (target && (!mblnCausesValidation(target) || target->window() != field->window()))
            return false;
        return true;
    }

    void focusChanged(QWidget *old, QWidget *now)
    {
        if (m_inCheck || m_restoring || !old || !now || !applies(old, now))
            return;
        QPointer<QWidget> field(old), target(now);
        if (run(old))
            return;
        if (!field)
            return;
        m_restoring = true;
        field->setFocus(Qt::OtherFocusReason);
        m_restoring = false;
        if (target && QApplication::mouseButtons() != Qt::NoButton)
            new ClickEater(target);
    }

private:
    QHash<QWidget *, LeaveCheckFn> m_checks;
    bool m_inCheck = false;
    bool m_restoring = false;
};

void setBaseColour(QWidget *w, bool blnLocked)
{
    if (blnLocked) {
        if (!w->property("mervoOwnPalette").isValid())
            w->setProperty("mervoOwnPalette", QVariant::fromValue(w->palette()));
        QPalette p = w->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        w->setPalette(p);
    } else if (w->property("mervoOwnPalette").isValid()) {
        w->setPalette(w->property("mervoOwnPalette").value<QPalette>());
        w->setProperty("mervoOwnPalette", QVariant());
    }
}

} // namespace

void mSetLeaveCheck(QWidget *field, LeaveCheckFn fn)
{
    if (field)
        LeaveChecks::instance().set(field, std::move(fn));
}

void mSetCausesValidation(QWidget *control, bool blnCauses)
{
    if (control)
        control->setProperty(kNoValidation, blnCauses ? QVariant() : QVariant(true));
}

bool mblnCausesValidation(const QWidget *control)
{
    return !(control && control->property(kNoValidation).toBool());
}

bool mblnLeaveCheckAllows(QWidget *target)
{
    LeaveChecks &c = LeaveChecks::instance();
    QWidget *field = QApplication::focusWidget();
    if (!c.applies(field, target))
        return true;
    return c.run(field);
}

void mSetLocked(QWidget *control, bool blnLocked)
{
    if (!control)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(control))
        e->setReadOnly(blnLocked);
    else if (auto *t = qobject_cast<QTextEdit *>(control))
        t->setReadOnly(blnLocked);
    else if (auto *pt = qobject_cast<QPlainTextEdit *>(control))
        pt->setReadOnly(blnLocked);
    else if (auto *s = qobject_cast<QAbstractSpinBox *>(control))
        s->setReadOnly(blnLocked);
    else if (auto *cb = qobject_cast<QComboBox *>(control)) {
        // A locked list keeps its entry: it neither opens nor takes keys.
        if (cb->lineEdit())
            cb->lineEdit()->setReadOnly(blnLocked);
        static class ComboLock : public QObject
        {
        protected:
            bool eventFilter(QObject *o, QEvent *e) override
            {
                if (!o->property(kLocked).toBool())
                    return false;
                switch (e->type()) {
                case QEvent::MouseButtonPress:
                case QEvent::MouseButtonDblClick:
                case QEvent::Wheel:
                    return true;
                case QEvent::KeyPress: {
                    const int k = static_cast<QKeyEvent *>(e)->key();
                    return k != Qt::Key_Tab && k != Qt::Key_Backtab && k != Qt::Key_Escape &&
                           k != Qt::Key_Return && k != Qt::Key_Enter && !(k >= Qt::Key_F1 && k <= Qt::Key_F35);
                }
                default:
                    return false;
                }
            }
        } *lock = new ComboLock;
        cb->removeEventFilter(lock);
        cb->installEventFilter(lock);
    }
    control->setProperty(kLocked, blnLocked);
    setBaseColour(control, blnLocked);
}

bool mblnIsLocked(const QWidget *control)
{
    return control && control->property(kLocked).toBool();
}

void mSetTabStop(QWidget *control, bool blnTabStop)
{
    if (!control)
        return;
    if (!control->property(kFocusPolicy).isValid())
        control->setProperty(kFocusPolicy, int(control->focusPolicy()));
    if (blnTabStop)
        control->setFocusPolicy(Qt::FocusPolicy(control->property(kFocusPolicy).toInt()));
    else if (control->focusPolicy() != Qt::NoFocus)
        control->setFocusPolicy(Qt::ClickFocus);
}

void mSetTabOrder(const QList<QWidget *> &controls)
{
    for (qsizetype i = 1; i < controls.size(); ++i)
        if (controls[i - 1] && controls[i])
            QWidget::setTabOrder(controls[i - 1], controls[i]);
}
