/*
 * Joins two line edits into one decimal field by watching their events and handing their texts to
 * a shared reader. Key presses reach the field's event filter before the box: a result of true
 * swallows the key, false lets the box handle it as usual. Text changes from any source set one
 * mark, and a focus loss runs the leave handler only while that mark is set. Reading goes the
 * other way, from both boxes through readTypedAmount to one text, with the focus sent to the box
 * at fault when it fails.
 */
#include "ui/amountfield.h"

#include "core/amounts.h"
#include "core/typedamount.h"
#include "ui/fieldcheck.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {

// A typed character that the key rules look at: a printable character typed
// without Ctrl, Alt or Meta. Control keys (Backspace, Enter, Tab, Esc) and
// shortcuts (copy, paste) are left to the box.
bool typedChar(const QKeyEvent *k, QChar &c)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = k->text();
    // Arrows and other keys that produce no text stop here, so they keep their normal effect in
    // the box.
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    c = text.at(0);
    return true;
}

// Compares with the ASCII range, because QChar::isDigit would also accept the digits of other
// scripts.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

class DigitsFilter : public QObject
{
public:
    explicit DigitsFilter(QLineEdit *box) : QObject(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        QChar c;
        return typedChar(static_cast<QKeyEvent *>(e), c) && !isDigit(c);
    }
};

// The caret is placed last, since gaining the focus can move it or select text by itself.
void moveTo(QLineEdit *box, int intPos)
{
    box->setFocus(Qt::OtherFocusReason);
    box->deselect();
    box->setCursorPosition(intPos);
}

} // namespace

int mintCaretPos(const QLineEdit *box)
{
    // While text is selected the cursor may stand at either end of it; the start is the same
    // whichever way the selection was made.
    return box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
}

AmountField::AmountField(QLineEdit *txtInt, QLineEdit *txtDec, int intDecimals, Sign enmSign,
                         FocusCaret enmFocus)
    : QObject(txtInt), m_int(txtInt), m_dec(txtDec), m_sign(enmSign), m_focus(enmFocus)
{
    m_int->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_int->installEventFilter(this);
    m_dec->installEventFilter(this);
    for (QLineEdit *box : {m_int.data(), m_dec.data()})
        connect(box, &QLineEdit::textChanged, this, [this] { m_blnChanged = true; });
    mSetSecondBox(m_dec);
    setDecimals(intDecimals);
}

AmountField *AmountField::create(QWidget *parent, const QString &strName, int intIntLength,
                                 int intDecimals, Sign enmSign, FocusCaret enmFocus)
{
    auto *txtInt = new QLineEdit(parent);
    txtInt->setObjectName(QStringLiteral("txt") + strName + QStringLiteral("Int"));
    txtInt->setMaxLength(intIntLength);
    auto *txtDec = new QLineEdit(parent);
    txtDec->setObjectName(QStringLiteral("txt") + strName + QStringLiteral("Dec"));
    auto *field = new AmountField(txtInt, txtDec, intDecimals, enmSign, enmFocus);
    field->m_comma = new QLabel(QStringLiteral(","), parent);
    field->m_comma->setObjectName(QStringLiteral("lbl") + strName + QStringLiteral("Virgola"));
    return field;
}

void AmountField::setDecimals(int intDecimals)
{
    m_decimals = intDecimals;
    // A field with 0 decimals still leaves room for one character. Text longer than the new limit
    // is cut by the box.
    if (m_dec)
        m_dec->setMaxLength(qMax(intDecimals, 1));
}

void AmountField::mShowValue(const QString &strValue)
{
    // "1234,5" gives "1234" and "5"; only the first comma splits, so "1,2,3" gives "1" and "2,3".
    const qsizetype comma = strValue.indexOf(u',');
    // A stored value with more decimals than the field takes is shown whole.
    if (comma < 0) {
        mSetLoadedText(m_int, strValue);
        mSetLoadedText(m_dec, QString());
    } else {
        mSetLoadedText(m_int, strValue.left(comma));
        mSetLoadedText(m_dec, strValue.mid(comma + 1));
    }
}

void AmountField::mShowBoxes(const QString &strWhole, const QString &strDecimals)
{
    // Setting the same text again would still send the caret to the end and drop the undo history.
    if (m_int->text() != strWhole)
        m_int->setText(strWhole);
    if (m_dec->text() != strDecimals)
        m_dec->setText(strDecimals);
}

bool AmountField::mblnIsDigits(const QString &strText) { return mblnIsDigitsOnly(strText); }

bool AmountField::mblnReadValue(QString &strValue, const std::function<void()> &fnInvalid) const
{
    m_fault = nullptr;
    TypedAmountRules rules;
    rules.blnSigned = m_sign == Sign::Signed;
    rules.intPadDecimals = m_decimals;
    const TypedAmount amount = readTypedAmount(m_int->text(), m_dec->text(), rules);
    // Written before the outcome is known, so a failed read also replaces the caller's text.
    strValue = amount.text;
    if (amount.ok())
        return true;
    m_fault = amount.fault == TypedAmount::Fault::Whole ? m_int : m_dec;
    // Runs before the focus is set, because a message box shown by it would take the focus away
    // again.
    if (fnInvalid)
        fnInvalid();
    mFocusAndSelect(m_fault);
    return false;
}

void AmountField::mSetLeaveWhenChanged(std::function<void()> fnLeave) { m_fnLeave = std::move(fnLeave); }

bool AmountField::leave(QLineEdit *box, QEvent *e)
{
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
    // When a leave is skipped here the mark stays set, so the next real leave still runs the
    // handler.
    if (!m_fnLeave || !m_blnChanged || m_blnLeaving || reason == Qt::PopupFocusReason
        || reason == Qt::ActiveWindowFocusReason)
        return false;
    // The focus has gone already: to the other box of the field, or to
    // another control of the window.
    QWidget *target = QApplication::focusWidget();
    if (!target || target->window() != box->window() || !mblnCausesValidation(target))
        return false;
    // The box ends its own editing first, as it does on any leave.
    static_cast<QObject *>(box)->event(e);
    // The handler may destroy the field, for instance by closing its window. The guard detects
    // that, and the local copy keeps the function alive while it runs.
    const QPointer<AmountField> self(this);
    const std::function<void()> fn = m_fnLeave;
    m_blnLeaving = true;
    fn();
    if (!self)
        return true;
    // Cleared after the handler, since amounts it writes back into the boxes set the mark again.
    m_blnLeaving = false;
    m_blnChanged = false;
    // The box has already had this event above; false would deliver it a second time.
    return true;
}

void AmountField::mFocusAndSelect(QLineEdit *box)
{
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

void AmountField::mSetDigitsOnly(QLineEdit *box)
{
    if (box)
        new DigitsFilter(box);
}

bool AmountField::eventFilter(QObject *o, QEvent *e)
{
    // A box being destroyed is a line edit no more: its last events (the
    // focus it gives up) are no keys of the field.
    auto *box = qobject_cast<QLineEdit *>(o);
    if (!box)
        return false;
    if (e->type() == QEvent::FocusOut && (box == m_int || box == m_dec))
        return leave(box, e);
    if (box == m_int) {
        if (e->type() == QEvent::FocusIn && m_focus == FocusCaret::MoveToEnd) {
            // The box does its own focus handling first (a Tab selects the
            // whole text); then the caret goes to the end, nothing selected.
            static_cast<QObject *>(m_int)->event(e);
            m_int->deselect();
            m_int->setCursorPosition(int(m_int->text().size()));
            return true;
        }
        if (e->type() == QEvent::KeyPress)
            return wholeKey(static_cast<QKeyEvent *>(e));
    } else if (box == m_dec && e->type() == QEvent::KeyPress) {
        return decimalsKey(static_cast<QKeyEvent *>(e));
    }
    return false;
}

bool AmountField::wholeKey(QKeyEvent *k)
{
    const int caret = mintCaretPos(m_int);
    // With text selected this is false even if the caret is last, so Right first drops the
    // selection as in a plain box.
    const bool atEnd = !m_int->hasSelectedText() && caret == m_int->text().size();
    if (k->key() == Qt::Key_Right && !(k->modifiers() & Qt::ShiftModifier)) {
        if (!atEnd)
            return false;
        moveTo(m_dec, int(m_dec->text().size()));
        return true;
    }
    QChar c;
    if (!typedChar(k, c))
        return false;
    if (c == u',' || c == u'.') {
        // Moving the focus comes before emptying the decimals. With "20" and "50" changed, a leave
        // handler run by that move still sees 20,50; clearing then sets the mark again, so the
        // next leave computes from the new decimals.
        if (atEnd) {
            m_dec->setFocus(Qt::OtherFocusReason);
            m_dec->clear();
            m_dec->setCursorPosition(0);
        }
        return true;
    }
    if (isDigit(c))
        return false;
    // True blocks the key: a minus passes only at position 0 and only if the text holds none, even
    // within a selection.
    if (c == u'-' && m_sign == Sign::Signed)
        return m_int->text().contains(u'-') || caret != 0;
    return true;
}

bool AmountField::decimalsKey(QKeyEvent *k)
{
    // With Shift held, or with text selected, the key stays with the box, so extending or deleting
    // a selection works normally.
    if ((k->key() == Qt::Key_Left || k->key() == Qt::Key_Backspace) && !m_dec->hasSelectedText()
        && m_dec->cursorPosition() == 0 && !(k->modifiers() & Qt::ShiftModifier)) {
        moveTo(m_int, int(m_int->text().size()));
        return true;
    }
    QChar c;
    return typedChar(k, c) && !isDigit(c);
}
