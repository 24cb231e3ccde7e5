#include "ui/fieldcheck.h"

#include "core/sharedroutines.h"
#include "ui/amountfield.h"
#include "ui/splitdatefield.h"
#include "ui/uncheckedfocus.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QValidator>
#include <QWidget>

namespace {

constexpr const char *kNoValidation = "mervoNoValidation";
constexpr const char *kLocked = "mervoLocked";
constexpr const char *kFocusPolicy = "mervoTabStopPolicy";
constexpr const char *kSecondBox = "mervoSecondBox";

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

    void setUnchecked(QWidget *window, bool blnUnchecked)
    {
        if (blnUnchecked)
            ++m_unchecked[window];
        else if (--m_unchecked[window] <= 0)
            m_unchecked.remove(window);
    }

    void focusChanged(QWidget *old, QWidget *now)
    {
        if (m_inCheck || m_restoring || !old || !now || !applies(old, now) || m_unchecked.contains(old->window()))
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
    QHash<QWidget *, int> m_unchecked;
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

UncheckedFocusScope::UncheckedFocusScope(QWidget *window) : m_window(window)
{
    if (m_window)
        LeaveChecks::instance().setUnchecked(m_window, true);
}

UncheckedFocusScope::~UncheckedFocusScope()
{
    if (m_window)
        LeaveChecks::instance().setUnchecked(m_window, false);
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

void mSetSecondBox(QWidget *box)
{
    if (!box)
        return;
    box->setProperty(kSecondBox, true);
    if (box->focusPolicy() & Qt::TabFocus)
        box->setFocusPolicy(Qt::ClickFocus);
}

bool mblnIsSecondBox(const QWidget *control)
{
    return control && control->property(kSecondBox).toBool();
}

void mSetTabStop(QWidget *control, bool blnTabStop)
{
    if (!control)
        return;
    if (!control->property(kFocusPolicy).isValid())
        control->setProperty(kFocusPolicy, int(control->focusPolicy()));
    if (blnTabStop && !mblnIsSecondBox(control))
        control->setFocusPolicy(Qt::FocusPolicy(control->property(kFocusPolicy).toInt()));
    else if (control->focusPolicy() != Qt::NoFocus)
        control->setFocusPolicy(Qt::ClickFocus);
}

void mSetFocusStop(QWidget *control, bool blnIn)
{
    if (!control)
        return;
    if (!blnIn)
        control->setFocusPolicy(Qt::NoFocus);
    else if (mblnIsSecondBox(control))
        control->setFocusPolicy(Qt::ClickFocus);
    else if (control->focusPolicy() == Qt::NoFocus)
        control->setFocusPolicy(Qt::StrongFocus);
}

void mSetTabOrder(const QList<QWidget *> &controls)
{
    // An amount's decimals follow its whole part in the chain, as a date's
    // month and year follow its day: Shift+Tab from the decimals goes back to
    // the whole part, as it goes back from any box to the stop before it.
    QList<QWidget *> chain;
    for (QWidget *w : SplitDateField::mlstTabChain(controls)) {
        chain << w;
        const auto *fld = w->findChild<AmountField *>(QString(), Qt::FindDirectChildrenOnly);
        if (fld && fld->txtInt() == w && fld->txtDec() && !controls.contains(fld->txtDec()))
            chain << fld->txtDec();
    }
    for (QWidget *w : chain)
        if (mblnIsSecondBox(w) && (w->focusPolicy() & Qt::TabFocus))
            w->setFocusPolicy(Qt::ClickFocus);
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

namespace {

// Marks the tab changes that the user makes on the tab strip (a click or the
// tab's Alt+letter) for the time the strip handles the event.
class TabSwitchWatch : public QObject
{
public:
    explicit TabSwitchWatch(QTabWidget *tabs, const QList<int> &lstOwnFocus)
        : QObject(tabs), m_tabs(tabs), m_own(lstOwnFocus)
    {
        tabs->tabBar()->installEventFilter(this);
        connect(tabs, &QTabWidget::currentChanged, this, [this](int intTab) {
            if (!m_blnUser || m_own.contains(intTab))
                return;
            m_blnUser = false;
            if (QWidget *first = mpFirstTabStopOfPage(m_tabs))
                first->setFocus(Qt::TabFocusReason);
        });
    }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Shortcut ||
            (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton)) {
            m_blnUser = true;
            QTimer::singleShot(0, this, [this] { m_blnUser = false; });
        }
        return false;
    }

private:
    QTabWidget *m_tabs;
    QList<int> m_own;
    bool m_blnUser = false;
};

} // namespace

void mFocusFirstFieldOnTabSwitch(QTabWidget *tabs, const QList<int> &lstOwnFocus)
{
    if (tabs)
        new TabSwitchWatch(tabs, lstOwnFocus);
}

QWidget *mpFirstTabStopOfPage(QTabWidget *tabs)
{
    QWidget *page = tabs ? tabs->currentWidget() : nullptr;
    if (!page)
        return nullptr;
    QWidget *start = tabs;
    for (QWidget *w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(page) && !w->focusProxy())
            return w;
    }
    return nullptr;
}

namespace {

constexpr const char *kDesignLength = "mervoDesignMaxLength";    // the box's own limit
constexpr const char *kSettledLength = "mervoSettledMaxLength";  // the limit a scope left
constexpr const char *kLoadDepth = "mervoLoadDepth";
constexpr int kLiftedLength = 32767;

} // namespace

namespace {

// The limit of a box in characters. The box's maximum length stays lifted;
// the limit trims what a change brings beyond it, just before the caret
// (where typed or pasted text goes in), in whole characters. A change that
// the trim would undo altogether, typed or pasted by the user, is refused,
// so that the box signals no change at all.
class CharLimit : public QValidator
{
public:
    explicit CharLimit(QLineEdit *box) : QValidator(box), m_box(box), m_last(box->text())
    {
        connect(box, &QLineEdit::textChanged, this, [this](const QString &t) { m_last = t; });
    }

    int intOwn = 0;        // the box's own limit
    int intSettled = 0;    // the own limit, raised to the text a load left
    int intLifted = 0;     // depth of the lifts (loads) under way

    State validate(QString &input, int &pos) const override
    {
        if (intLifted > 0)
            return Acceptable;
        int excess = mintCharCount(input) - intSettled;
        if (excess <= 0)
            return Acceptable;
        const auto pairAt = [&input](qsizetype i) {
            return i > 0 && input.at(i).isLowSurrogate() && input.at(i - 1).isHighSurrogate();
        };
        qsizetype at = qBound(qsizetype(0), qsizetype(pos), input.size());
        while (excess > 0 && at > 0) {
            const int n = pairAt(at - 1) ? 2 : 1;
            input.remove(at - n, n);
            at -= n;
            --excess;
        }
        while (excess > 0 && !input.isEmpty()) {
            input.chop(pairAt(input.size() - 1) ? 2 : 1);
            --excess;
        }
        pos = int(at);
        if (input == m_last && m_box->hasFocus())
            return Invalid;
        return Acceptable;
    }

private:
    QLineEdit *m_box;
    QString m_last;
};

CharLimit *charLimitOf(const QLineEdit *box)
{
    return box ? dynamic_cast<CharLimit *>(const_cast<QValidator *>(box->validator())) : nullptr;
}

} // namespace

void mSetCharLimit(QLineEdit *box, int intChars)
{
    if (!box)
        return;
    CharLimit *limit = charLimitOf(box);
    if (!limit) {
        limit = new CharLimit(box);
        box->setValidator(limit);
    }
    box->setMaxLength(kLiftedLength);
    limit->intOwn = intChars;
    if (limit->intLifted > 0)
        return;   // settled when the load ends
    limit->intSettled = intChars;
    // A text longer than the new limit is cut to it, as a box's maximum
    // length cuts it.
    if (mintCharCount(box->text()) > intChars)
        box->setText(mstrLeftChars(box->text(), intChars));
}

int mintCharLimit(const QLineEdit *box)
{
    if (const CharLimit *limit = charLimitOf(box))
        return limit->intSettled;
    return box ? box->maxLength() : 0;
}

void mCountLimitsInCharacters(QWidget *window)
{
    if (!window)
        return;
    for (QLineEdit *box : window->findChildren<QLineEdit *>()) {
        if (qobject_cast<QComboBox *>(box->parentWidget()) || qobject_cast<QAbstractSpinBox *>(box->parentWidget()))
            continue;
        if (!charLimitOf(box) && !box->validator() && box->maxLength() < kLiftedLength)
            mSetCharLimit(box, box->maxLength());
    }
}

// A maximum length set on a box since its limit counted characters is the
// box's own limit now.
static void adoptMaxLength(QLineEdit *box, CharLimit *chars)
{
    if (box->maxLength() == kLiftedLength)
        return;
    chars->intOwn = box->maxLength();
    box->setMaxLength(kLiftedLength);
}

// The box's limit lifted, its own limit kept aside.
static void liftLimit(QLineEdit *box)
{
    if (CharLimit *chars = charLimitOf(box)) {
        adoptMaxLength(box, chars);
        ++chars->intLifted;
        return;
    }
    const int limit = box->maxLength();
    // A limit still as it was last settled keeps the box's own limit; any
    // other is the box's own limit now.
    if (box->property(kSettledLength).toInt() != limit || !box->property(kDesignLength).isValid())
        box->setProperty(kDesignLength, limit);
    box->setMaxLength(kLiftedLength);
}

// The box's own limit back (or the one set while it was lifted), raised to
// the length of its text.
static void settleLimit(QLineEdit *box)
{
    if (CharLimit *chars = charLimitOf(box)) {
        adoptMaxLength(box, chars);
        if (chars->intLifted > 0 && --chars->intLifted == 0)
            chars->intSettled = qMax(chars->intOwn, mintCharCount(box->text()));
        return;
    }
    const QVariant design = box->property(kDesignLength);
    if (!design.isValid())
        return;   // a box made while loading
    int limit = box->maxLength();
    if (limit == kLiftedLength)
        limit = design.toInt();
    else
        box->setProperty(kDesignLength, limit);
    const int settled = qMax(limit, int(box->text().size()));
    box->setMaxLength(settled);
    box->setProperty(kSettledLength, settled);
}

void mSetLoadedText(QLineEdit *box, const QString &strText)
{
    if (!box)
        return;
    liftLimit(box);
    box->setText(strText);
    settleLimit(box);
}

LoadedTextScope::LoadedTextScope(QWidget *window) : m_window(window)
{
    if (!m_window)
        return;
    const int depth = m_window->property(kLoadDepth).toInt();
    m_window->setProperty(kLoadDepth, depth + 1);
    if (depth > 0)
        return;   // an outer scope of the same window does the work
    for (QLineEdit *box : m_window->findChildren<QLineEdit *>())
        liftLimit(box);
}

LoadedTextScope::~LoadedTextScope()
{
    if (!m_window)
        return;
    const int depth = m_window->property(kLoadDepth).toInt() - 1;
    m_window->setProperty(kLoadDepth, depth);
    if (depth > 0)
        return;
    for (QLineEdit *box : m_window->findChildren<QLineEdit *>())
        settleLimit(box);
}
