/*
 * Makes and places the controls of wizard steps, and adjusts some already made. The plain Qt
 * controls are children of the parent passed in, which deletes them, so callers keep the returned
 * pointers without owning them. Positions are in pixels, but grid column widths are in twips, so
 * fillWithColumn converts both ways.
 */
#include "ui/wizardcontrols.h"

#include "ui/flexgrid.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVariant>

#include <algorithm>

namespace WizardControls {

QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax)
{
    auto *txt = new QLineEdit(parent);
    txt->setObjectName(QString::fromLatin1(name));
    txt->setGeometry(x, y, w, 21);
    // Zero or less leaves QLineEdit's own default limit.
    if (intMax > 0)
        txt->setMaxLength(intMax);
    return txt;
}

QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w, const char *name)
{
    auto *lbl = new QLabel(strText, parent);
    lbl->setGeometry(x, y, w, 21);
    if (name)
        lbl->setObjectName(QString::fromLatin1(name));
    return lbl;
}

QLabel *gridTitle(QWidget *parent, const QString &strText, int x, int y, int w)
{
    QLabel *lbl = label(parent, strText, x, y, w);
    QFont bold = lbl->font();
    bold.setBold(true);
    lbl->setFont(bold);
    return lbl;
}

QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w)
{
    auto *cmd = new QPushButton(strCaption, parent);
    cmd->setObjectName(QString::fromLatin1(name));
    cmd->setGeometry(x, y, w, 24);
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a line box
    // could then click it.
    cmd->setAutoDefault(false);
    return cmd;
}

FlexGrid *grid(QWidget *parent, const char *name, int intCols, const QString &strFormat, int x, int y, int w, int h)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setCols(intCols);
    g->setFormatString(strFormat);
    g->setGeometry(x, y, w, h);
    g->setTag(QStringLiteral("empty"));
    return g;
}

void fillWithColumn(FlexGrid *g, int intCol)
{
    // Polishing first lets the style settle the frame width before it is measured.
    g->ensurePolished();
    // With a width of 600, a frame of 1 and a scroll bar of 16, 582 pixels remain; other columns
    // of 200 in all leave 382. If they take more than there is, room turns negative and the test
    // at the end leaves the column as it was.
    int room = g->width() - 2 * g->frameWidth() - g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    for (int c = 0; c < g->cols(); ++c)
        if (c != intCol)
            room -= mintTwipsToPixels(g->colWidth(c));
    const int intTwips = mintPixelsToTwips(room);
    if (intTwips > g->colWidth(intCol))
        g->setColWidth(intCol, intTwips);
}

QCheckBox *check(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w)
{
    auto *chk = new QCheckBox(strCaption, parent);
    chk->setObjectName(QString::fromLatin1(name));
    chk->setGeometry(x, y, w, 21);
    return chk;
}

CodeField *codeField(QWidget *parent, CodeFieldHost *host, LookupKind kind, const char *name, int y,
                     const CodeFieldPlace &at, CodeField::LookupFn fn, CodeField::SearchFn search)
{
    const QString strName = QString::fromLatin1(name);
    CodeField *fld = CodeField::create(parent, host, kind, strName);
    fld->txtCod()->setGeometry(at.codeX, y, at.codeW, 21);
    fld->txtDes()->setGeometry(at.desX, y, at.desW, 21);
    if (at.blnNameDesc)
        fld->txtDes()->setObjectName(QStringLiteral("txtDesc") + strName);
    // A field may have no find button; findX is then unused.
    if (fld->cmdTrova())
        fld->cmdTrova()->setGeometry(at.findX, y, 24, 21);
    fld->setLookup(std::move(fn));
    fld->setSearch(std::move(search));
    return fld;
}

AmountField *amount(QWidget *parent, const QString &strName, int intLen, int intDec, int x, int y, int intW,
                    int decW, AmountField::Sign sign)
{
    AmountField *fld = AmountField::create(parent, strName, intLen, intDec, sign);
    fld->txtInt()->setGeometry(x, y, intW, 21);
    // With x 100 and intW 60 the comma stands at 162 and the decimals start at 168, right where
    // its 6 pixels end.
    fld->lblComma()->setGeometry(x + intW + 2, y, 6, 21);
    fld->txtDec()->setGeometry(x + intW + 8, y, decW, 21);
    return fld;
}

void showWhole(QLineEdit *box, const QString &strText)
{
    static const char *kTypingMax = "mervoTypingMaxLength";
    QVariant typingMax = box->property(kTypingMax);
    // The property keeps the typing limit and also marks the box as connected. It is read from the
    // box on the first call only, since maxLength may later hold a raised value; a limit set on
    // the box afterwards by other means is overwritten.
    if (!typingMax.isValid()) {
        typingMax = box->maxLength();
        box->setProperty(kTypingMax, typingMax);
        // Each change brings the limit down with the text, never below its length, so nothing is
        // cut: with a limit of 8 and a text of 10, deleting one character gives 9, and from 8 on
        // the typing limit holds again.
        QObject::connect(box, &QLineEdit::textChanged, box, [box] {
            const int intMax = box->property(kTypingMax).toInt();
            box->setMaxLength(std::max<int>(intMax, int(box->text().size())));
        });
    }
    // Raised before setText, which would otherwise cut the text to the old limit.
    box->setMaxLength(std::max<int>(typingMax.toInt(), int(strText.size())));
    box->setText(strText);
}

void fillHalfHours(QComboBox *cmb)
{
    // Cleared first, so that a second call does not double the entries. Hour h stands at index 1 +
    // 2h, its half hour one further: "08:30" is 18.
    cmb->clear();
    cmb->addItem(QString());
    for (int h = 0; h < 24; ++h) {
        const QString strHour = QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
        cmb->addItem(strHour + QStringLiteral(":00"));
        cmb->addItem(strHour + QStringLiteral(":30"));
    }
    cmb->setCurrentIndex(0);
}

} // namespace WizardControls
