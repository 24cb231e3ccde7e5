#include "ui/splitdatefield.h"

#include "core/sharedroutines.h"
#include "core/today.h"
#include "ui/fieldcheck.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {
// The property of a day box that names its date.
constexpr char kDateOfDay[] = "splitDateField";
} // namespace

SplitDateField::SplitDateField(QWidget *parent, const QString &strSuffix, bool blnFormB) : QObject(parent)
{
    auto box = [parent, this](const QString &strName, int intMax) {
        auto *txt = new QLineEdit(parent);
        txt->setObjectName(strName);
        txt->setMaxLength(intMax);
        txt->installEventFilter(this);
        return txt;
    };
    m_day = box(QStringLiteral("txtGiorno") + strSuffix, 2);
    m_month = box(QStringLiteral("txtMese") + strSuffix, 2);
    m_slash1 = new QLabel(QStringLiteral("/"), parent);
    m_slash2 = new QLabel(QStringLiteral("/"), parent);
    if (blnFormB) {
        m_year = box(QStringLiteral("txtAnno") + strSuffix, 4);
    } else {
        m_lblYear = new QLabel(parent);
        m_lblYear->setObjectName(QStringLiteral("lblAnno") + strSuffix);
    }
    // The day is the date's tab stop; the month and the year are reached by
    // typing, the moving keys or the mouse.
    m_day->setProperty(kDateOfDay, QVariant::fromValue<QObject *>(this));
    mSetSecondBox(m_month);
    mSetSecondBox(m_year);
}

QList<QWidget *> SplitDateField::mlstTabChain(const QList<QWidget *> &lstStops)
{
    QList<QWidget *> chain;
    for (QWidget *w : lstStops) {
        if (!w)
            continue;
        chain << w;
        if (auto *dat = qobject_cast<SplitDateField *>(w->property(kDateOfDay).value<QObject *>())) {
            chain << dat->m_month;
            if (dat->m_year)
                chain << dat->m_year;
        }
    }
    return chain;
}

SplitDateField *SplitDateField::createFormA(QWidget *parent, const QString &strSuffix)
{
    return new SplitDateField(parent, strSuffix, false);
}

SplitDateField *SplitDateField::createFormB(QWidget *parent, const QString &strSuffix)
{
    return new SplitDateField(parent, strSuffix, true);
}

QString SplitDateField::strDay() const { return m_day->text(); }
QString SplitDateField::strMonth() const { return m_month->text(); }
QString SplitDateField::strYear() const { return m_year ? m_year->text() : m_lblYear->text(); }
QString SplitDateField::strAsShown() const { return mstrJoinDate(strDay(), strMonth(), strYear()); }

void SplitDateField::place(int intX, int intY)
{
    m_day->setGeometry(intX, intY, 26, 21);
    m_slash1->setGeometry(intX + 28, intY, 8, 21);
    m_month->setGeometry(intX + 38, intY, 26, 21);
    m_slash2->setGeometry(intX + 66, intY, 8, 21);
    if (m_year)
        m_year->setGeometry(intX + 76, intY, 40, 21);
    else
        m_lblYear->setGeometry(intX + 76, intY, 40, 21);
}

void SplitDateField::clear()
{
    m_day->clear();
    m_month->clear();
    if (m_year)
        m_year->clear();
}

void SplitDateField::showToday(int intYear)
{
    const QDate today = mdatToday();
    m_day->setText(QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')));
    m_month->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    if (m_year)
        m_year->setText(QString::number(intYear));
    else
        m_lblYear->setText(QString::number(intYear));
}

void SplitDateField::moveTo(QLineEdit *box)
{
    if (!box || !box->isEnabled())
        return;
    box->setFocus(Qt::OtherFocusReason);
    // What is typed next replaces the text, as in a box entered by Tab.
    box->selectAll();
    if (box->hasFocus())
        m_movedInto = box;
}

QLineEdit *SplitDateField::nextOf(QLineEdit *box) const
{
    if (box == m_day)
        return m_month;
    if (box == m_month)
        return m_year;  // none in form A
    return nullptr;
}

QLineEdit *SplitDateField::previousOf(QLineEdit *box) const
{
    if (box == m_month)
        return m_day;
    if (box == m_year)
        return m_month;
    return nullptr;
}

bool SplitDateField::eventFilter(QObject *o, QEvent *e)
{
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box)
        return false;
    switch (e->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // A key pressed elsewhere is no key typed here, whichever box its
        // release lands in.
        m_typedIn = nullptr;
        m_clickedInto = nullptr;
        m_movedInto = nullptr;
        if (e->type() == QEvent::FocusIn && static_cast<QFocusEvent *>(e)->reason() == Qt::MouseFocusReason) {
            m_clickedInto = box;
            m_blnClickPressed = false;
        }
        return false;
    case QEvent::MouseButtonPress:
        m_movedInto = nullptr;
        if (box == m_clickedInto)
            m_blnClickPressed = true;
        return false;
    case QEvent::MouseButtonRelease:
        // The click that gave the focus has placed the caret: its release
        // selects the text, unless the mouse has selected a part of it.
        if (box == m_clickedInto && m_blnClickPressed && !box->hasSelectedText())
            box->selectAll();
        m_clickedInto = nullptr;
        return false;
    case QEvent::MouseButtonDblClick:
        m_clickedInto = nullptr;
        return false;
    case QEvent::KeyPress:
        m_clickedInto = nullptr;
        return keyPressed(box, static_cast<QKeyEvent *>(e));
    case QEvent::KeyRelease: {
        auto *k = static_cast<QKeyEvent *>(e);
        // Only the release of the digit typed in this box moves on, and only
        // when it has filled the box.
        if (box != m_typedIn || k->key() != m_intTypedKey)
            return false;
        m_typedIn = nullptr;
        if (box->text().size() == 2 && nextOf(box) && box->hasFocus())
            moveTo(nextOf(box));
        return false;
    }
    default:
        return false;
    }
}

bool SplitDateField::keyPressed(QLineEdit *box, QKeyEvent *k)
{
    const int intKey = k->key();
    // A move leaves the caret at the end of the text it selects: Right goes
    // on from there. Left and Backspace act on that selection as usual.
    const bool blnMovedInto = box == m_movedInto && box->selectedText() == box->text();
    m_movedInto = nullptr;
    const bool blnAtEnd =
        box->cursorPosition() == box->text().size() && (blnMovedInto || !box->hasSelectedText());
    const bool blnAtStart = box->cursorPosition() == 0 && !box->hasSelectedText();
    if (intKey == Qt::Key_Right && blnAtEnd && nextOf(box)) {
        moveTo(nextOf(box));
        return false;
    }
    if ((intKey == Qt::Key_Left || intKey == Qt::Key_Backspace) && blnAtStart && previousOf(box)) {
        moveTo(previousOf(box));
        return false;
    }
    // The character rule: digits only (Backspace and the moving keys carry
    // no text, Tab and the other control keys are no typed characters).
    const QString strText = k->text();
    if (strText.isEmpty() || intKey == Qt::Key_Backspace || (k->modifiers() & Qt::ControlModifier))
        return false;
    const QChar c = strText.at(0);
    if (!c.isPrint())
        return false;
    if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
        return true;
    // A digit the box takes (it has room, or a selection to replace) is
    // typed here.
    if (box->hasFocus() && (box->hasSelectedText() || box->text().size() < mintCharLimit(box))) {
        m_typedIn = box;
        m_intTypedKey = intKey;
    }
    return false;
}
