#include "ui/limitlines.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Blanks only: tabs and line breaks at the ends stay.
QString trimBlanks(const QString &s)
{
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from) == u' ')
        ++from;
    while (to > from && s.at(to - 1) == u' ')
        --to;
    return s.mid(from, to - from);
}

// Length of the box's text in the stored form (a line break counts two).
qsizetype storedLength(const QPlainTextEdit *box)
{
    const QString plain = box->toPlainText();
    return plain.size() + plain.count(u'\n');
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
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o != m_box || e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        const qsizetype selected = m_box->textCursor().selectedText().size();
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            // The count covers the whole text, wherever the caret stands.
            if (m_box->toPlainText().count(u'\n') + 1 > m_limit)
                return true;
            if (m_maxLength > 0 && storedLength(m_box) - selected + 2 > m_maxLength)
                return true;
            return false;
        }
        if (m_maxLength > 0 && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            const QString text = k->text();
            if (!text.isEmpty() && text.at(0).isPrint()
                && storedLength(m_box) - selected + text.size() > m_maxLength)
                return true;
        }
        return false;
    }

private:
    // Text pasted beyond the maximum is cut where it went in (just before
    // the caret), as a box with a maximum length does.
    void cutToMaxLength()
    {
        if (m_cutting)
            return;
        m_cutting = true;
        QTextCursor c = m_box->textCursor();
        while (storedLength(m_box) > m_maxLength && c.position() > 0)
            c.deletePreviousChar();
        // A caret at the start with text still too long: cut the end.
        if (storedLength(m_box) > m_maxLength) {
            c.movePosition(QTextCursor::End);
            while (storedLength(m_box) > m_maxLength && c.position() > 0)
                c.deletePreviousChar();
        }
        m_box->setTextCursor(c);
        m_cutting = false;
    }

    QPlainTextEdit *m_box;
    int m_limit;
    int m_maxLength;
    bool m_cutting = false;
};

} // namespace

QString LimitDescriptionLines(const QString &strText, int intLimit)
{
    const QString text = trimBlanks(strText);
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
    box->setPlainText(s);
}
