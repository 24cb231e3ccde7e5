#include "ui/limitlines.h"

#include "core/sharedroutines.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr const char *kLoadingText = "mervoLoadingText";

// Length of the box's text in the stored form, in characters (a line break
// counts two, a character outside the basic plane one).
qsizetype storedLength(const QPlainTextEdit *box)
{
    const QString plain = box->toPlainText();
    return mintCharCount(plain) + plain.count(u'\n');
}

class LineLimitFilter : public QObject
{
public:
    LineLimitFilter(QPlainTextEdit *box, int intLimit, int intMaxLength)
        : QObject(box), m_box(box), m_limit(intLimit), m_maxLength(intMaxLength)
    {
        box->installEventFilter(this);
        if (m_maxLength > 0)
            connect(box, &QPlainTextEdit::textChanged, this, [this] { cutToMaxLength(); });
        m_held = storedLength(box);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_box || e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const qsizetype selected = mintCharCount(m_box->textCursor().selectedText());
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The count covers the whole text, wherever the caret stands.
            if (m_box->toPlainText().count(u'\n') + 1 > m_limit)
                return true;
            if (m_maxLength > 0 && storedLength(m_box) - selected + 2 > allowed())
                return true;
            return false;
        }
        if (m_maxLength > 0 && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            const QString text = k->text();
            if (!text.isEmpty() && text.at(0).isPrint()
                && storedLength(m_box) - selected + mintCharCount(text) > allowed())
                return true;
        }
        return false;
    }

private:
    // Text pasted beyond the maximum is cut where it went in (just before
    // the caret), as a box with a maximum length does.
    // A text the window loaded is held whole, however long: the user may
    // not make the box longer than the maximum or than what it holds.
    qsizetype allowed() const { return qMax<qsizetype>(m_maxLength, m_held); }

    void cutToMaxLength()
    {
        if (m_cutting)
            return;
        if (m_box->property(kLoadingText).toBool()) {
            m_held = storedLength(m_box);
            return;
        }
        const qsizetype limit = allowed();
        m_cutting = true;
        QTextCursor c = m_box->textCursor();
        while (storedLength(m_box) > limit && c.position() > 0)
            c.deletePreviousChar();
        // A caret at the start with text still too long: cut the end.
        if (storedLength(m_box) > limit) {
            c.movePosition(QTextCursor::End);
            while (storedLength(m_box) > limit && c.position() > 0)
                c.deletePreviousChar();
        }
        m_box->setTextCursor(c);
        m_cutting = false;
        if (m_box->document()->isEmpty())
            m_held = 0;   // emptied for a new record
    }

    QPlainTextEdit *m_box;
    int m_limit;
    int m_maxLength;
    bool m_cutting = false;
    qsizetype m_held = 0;   // the length of a loaded text over the maximum
};

} // namespace

QString LimitDescriptionLines(const QString &strText, int intLimit)
{
    const QString text = mstrTrimSpaces(strText);
    int count = 0;
    qsizetype at = -1;
    qsizetype pos = text.indexOf(kCrLf);
    while (pos >= 0) {
        ++count;
        if (count == intLimit) {
            at = pos;
            break;
        }
        const qsizetype next = pos + 2;
        if (next >= text.size())
            break;
        pos = text.indexOf(kCrLf, next);
    }
    if (at < 0 || text.size() - (at + 2) < 2)
        return text;
    QString rest = text.mid(at + 2);
    rest.replace(kCrLf, QStringLiteral(" "));
    return text.left(at) + kCrLf + rest;
}

int mintCountLineBreaks(const QString &strText) { return int(strText.count(kCrLf)); }

void mSetLineLimit(QPlainTextEdit *box, int intLimit, int intMaxLength)
{
    if (box)
        new LineLimitFilter(box, intLimit, intMaxLength);
}

QString mstrMultiLineText(const QPlainTextEdit *box)
{
    QString s = box->toPlainText();
    s.replace(QChar::LineSeparator, u'\n');
    s.replace(QChar::ParagraphSeparator, u'\n');
    s.replace(u'\n', kCrLf);
    return s;
}

void mSetMultiLineText(QPlainTextEdit *box, const QString &strText)
{
    QString s = strText;
    s.replace(kCrLf, QStringLiteral("\n"));
    // A loaded text is never cut to the box's maximum.
    box->setProperty(kLoadingText, true);
    box->setPlainText(s);
    box->setProperty(kLoadingText, false);
}
