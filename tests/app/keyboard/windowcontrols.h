#pragma once
// The controls the tables name, found in a window, and what they show.
#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <optional>

namespace wincontrols {

// The object name of a control the tables name: an array's "cmdNav(2)" is
// "cmdNav_2".
inline QString objectNameOf(const QString &strName)
{
    static const QRegularExpression array(QStringLiteral("^(\\w+)\\((\\w+)\\)$"));
    const QRegularExpressionMatch m = array.match(strName);
    return m.hasMatch() ? m.captured(1) + u'_' + m.captured(2) : strName;
}

// The window a control belongs to: a menu, a window of its own on screen,
// belongs to the window of its menu bar.
inline QWidget *ownerWindow(QWidget *w)
{
    QWidget *owner = w->window();
    while (qobject_cast<QMenu *>(owner) && owner->parentWidget())
        owner = owner->parentWidget()->window();
    return owner;
}

// The objects of the window (not of a window it opened) of that name; the
// shown ones first.
inline QList<QObject *> objectsNamed(QWidget *window, const QString &strObjectName)
{
    QList<QObject *> shown, hidden;
    for (QObject *o : window->findChildren<QObject *>(strObjectName)) {
        QWidget *w = qobject_cast<QWidget *>(o);
        if (!w)
            if (auto *a = qobject_cast<QAction *>(o))
                w = qobject_cast<QWidget *>(a->parent());
        if (w && ownerWindow(w) != window)
            continue;
        auto *widget = qobject_cast<QWidget *>(o);
        (widget && !widget->isVisibleTo(window) ? hidden : shown).append(o);
    }
    return shown + hidden;
}

// The widget of that name, nullptr when the window has none.
inline QWidget *widgetNamed(QWidget *window, const QString &strName)
{
    for (QObject *o : objectsNamed(window, objectNameOf(strName)))
        if (auto *w = qobject_cast<QWidget *>(o))
            return w;
    return nullptr;
}

// The name a focused control goes by in the tables: an inner part of a
// control (a combo's edit box, a tab widget's strip, a toolbar's button)
// goes by the control's.
inline QString tableNameOf(const QWidget *w)
{
    // A button placed on a toolbar goes by the toolbar's name.
    if (w && qobject_cast<const QToolBar *>(w->parentWidget()) && !w->parentWidget()->objectName().isEmpty())
        w = w->parentWidget();
    while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) &&
           w->parentWidget())
        w = w->parentWidget();
    if (w && qobject_cast<const QToolBar *>(w->parentWidget()))
        w = w->parentWidget();
    if (!w)
        return QStringLiteral("(none)");
    static const QRegularExpression array(QStringLiteral("^(\\w+)_(\\d+)$"));
    const QRegularExpressionMatch m = array.match(w->objectName());
    return m.hasMatch() ? m.captured(1) + u'(' + m.captured(2) + u')' : w->objectName();
}

// What a control shows as its caption or tool tip (blnToolTip); nullopt with
// strFault set when the window has no such control or it shows no caption.
inline std::optional<QString> shownText(QWidget *window, const QString &strName, bool blnToolTip, QString &strFault)
{
    const auto textOf = [blnToolTip](QObject *o) -> std::optional<QString> {
        if (auto *a = qobject_cast<QAction *>(o))
            return blnToolTip ? a->toolTip() : a->text();
        auto *w = qobject_cast<QWidget *>(o);
        if (!w)
            return std::nullopt;
        if (blnToolTip)
            return w->toolTip();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            return b->text();
        if (auto *l = qobject_cast<QLabel *>(w))
            return l->text();
        if (auto *g = qobject_cast<QGroupBox *>(w))
            return g->title();
        if (auto *m = qobject_cast<QMenu *>(w))
            return m->title();
        if (auto *e = qobject_cast<QLineEdit *>(w))
            return e->text();
        if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            return p->toPlainText();
        if (auto *t = qobject_cast<QTextEdit *>(w))
            return t->toPlainText();
        return std::nullopt;
    };
    const QString strObject = objectNameOf(strName);
    for (QObject *o : objectsNamed(window, strObject))
        if (const std::optional<QString> s = textOf(o))
            return s;
    // An item of a control: a tab's caption, a toolbar button by its key, an
    // entry of a list or a menu.
    static const QRegularExpression item(QStringLiteral("^(\\w+)\\((\\w+)\\)$"));
    const QRegularExpressionMatch m = item.match(strName);
    if (m.hasMatch()) {
        const QString strIndex = m.captured(2);
        bool blnNumber = false;
        const int intIndex = strIndex.toInt(&blnNumber);
        for (QObject *o : objectsNamed(window, m.captured(1))) {
            if (auto *tabs = qobject_cast<QTabWidget *>(o); tabs && blnNumber && intIndex < tabs->count())
                return blnToolTip ? tabs->tabToolTip(intIndex) : tabs->tabText(intIndex);
            if (auto *bar = qobject_cast<QTabBar *>(o); bar && blnNumber && intIndex < bar->count())
                return blnToolTip ? bar->tabToolTip(intIndex) : bar->tabText(intIndex);
            if (auto *tools = qobject_cast<QToolBar *>(o))
                for (QAction *a : tools->actions()) {
                    if (a->objectName() == strIndex)
                        return blnToolTip ? a->toolTip() : a->text();
                    // A button placed on the toolbar, by its name.
                    if (auto *b = qobject_cast<QAbstractButton *>(tools->widgetForAction(a));
                        b && b->objectName() == strIndex)
                        return blnToolTip ? b->toolTip() : b->text();
                    // An entry of a button's drop-down menu, by its key.
                    if (QMenu *menu = a->menu())
                        for (QAction *entry : menu->actions())
                            if (entry->objectName() == strIndex)
                                return blnToolTip ? entry->toolTip() : entry->text();
                }
            // A panel of a status bar, by its key.
            if (auto *bar = qobject_cast<QStatusBar *>(o))
                if (auto *panel = bar->findChild<QLabel *>(strIndex))
                    return blnToolTip ? panel->toolTip() : panel->text();
            if (auto *combo = qobject_cast<QComboBox *>(o); combo && blnNumber && intIndex < combo->count())
                return blnToolTip ? combo->itemData(intIndex, Qt::ToolTipRole).toString()
                                  : combo->itemText(intIndex);
            if (auto *menu = qobject_cast<QMenu *>(o)) {
                const QList<QAction *> acts = menu->actions();
                if (blnNumber && intIndex < acts.size())
                    return blnToolTip ? acts.at(intIndex)->toolTip() : acts.at(intIndex)->text();
            }
        }
    }
    strFault = objectsNamed(window, strObject).isEmpty() && !m.hasMatch()
                   ? QStringLiteral("no control ") + strName
                   : QStringLiteral("no caption of ") + strName;
    return std::nullopt;
}

// The rectangle of a widget in the window's coordinates.
inline QRect rectInWindow(const QWidget *w, const QWidget *window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// The label showing text in the window, not the control itself, that
// stands where fnPlace accepts it (its rectangle and the control's, in the
// window's coordinates), the one with the highest fnNearness of them.
inline QLabel *nearestLabel(QWidget *window, QWidget *control,
                            const std::function<bool(const QRect &r, const QRect &c)> &fnPlace,
                            const std::function<int(const QRect &r)> &fnNearness)
{
    const QRect c = rectInWindow(control, window);
    QLabel *best = nullptr;
    int bestNearness = INT_MIN;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (l->window() != window || !l->isVisibleTo(window) || l->text().isEmpty() || l == control)
            continue;
        const QRect r = rectInWindow(l, window);
        if (fnPlace(r, c) && fnNearness(r) > bestNearness) {
            bestNearness = fnNearness(r);
            best = l;
        }
    }
    return best;
}

// The label that stands on the control's left on its line: the nearest one
// whose right edge is left of the control's left edge (a few pixels of
// overlap allowed), at most a short way off, and that spans the control's
// middle height, or the middle of its first line (a box of several lines,
// a grid).
inline QLabel *labelBefore(QWidget *window, QWidget *control)
{
    const int intLineHeight = control->fontMetrics().height() + 8;
    return nearestLabel(
        window, control,
        [intLineHeight](const QRect &r, const QRect &c) {
            const int intFirstLine = c.top() + qMin(c.height(), intLineHeight) / 2;
            const auto spans = [&r](int y) { return r.top() <= y && y <= r.bottom(); };
            return r.right() <= c.left() + 2 && r.right() >= c.left() - 300 &&
                   (spans(c.center().y()) || spans(intFirstLine));
        },
        [](const QRect &r) { return r.right(); });
}

// The heading that stands right over the control: the nearest label whose
// bottom edge is at most a short way above the control's top (a few pixels
// of overlap allowed) and that begins about where the control begins.
inline QLabel *labelOver(QWidget *window, QWidget *control)
{
    return nearestLabel(
        window, control,
        [](const QRect &r, const QRect &c) {
            return r.bottom() <= c.top() + 2 && r.bottom() >= c.top() - 30 && r.left() >= c.left() - 10 &&
                   r.left() <= c.left() + 20;
        },
        [](const QRect &r) { return r.bottom(); });
}

// The label of a control: the one on its left on its line, or else, for a
// control with none there (a grid under its heading), the heading over it.
inline QLabel *labelOf(QWidget *window, QWidget *control)
{
    QLabel *l = labelBefore(window, control);
    return l ? l : labelOver(window, control);
}

} // namespace wincontrols
