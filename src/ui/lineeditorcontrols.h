#pragma once
// The controls and small routines of the line editors over a grid (the
// VAT lines and the journal's account lines): named buttons, the two mode
// markers, the focus holder, the grid, and amounts between grid cells and
// two-box amount fields.
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"

#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace LineEditorControls {

inline QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, const QString &strTip, int x,
                    int y, int w = 150)
{
    auto *b = new QPushButton(strCaption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(strTip);
    b->setGeometry(x, y, w, 24);
    b->setAutoDefault(false);
    return b;
}


// A find button: a picture, no tab stop.
inline QPushButton *findButton(QWidget *parent, const char *name, int x, int y)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(QIcon::fromTheme(QStringLiteral("edit-find"),
                                parent->style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    b->setGeometry(x, y, 24, 21);
    b->setAutoDefault(false);
    mSetTabStop(b, false);
    return b;
}

inline QLabel *marker(QWidget *parent, const char *name, QStyle::StandardPixmap pix, int x, int y)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(parent->style()->standardIcon(pix).pixmap(16, 16));
    l->setGeometry(x, y, 18, 18);
    return l;
}

// The picture that takes the focus when a step's check points at its lines:
// given the focus by the check, never a tab stop.
inline QWidget *makeFocusHolder(QWidget *parent, const char *name)
{
    auto *w = new QWidget(parent);
    w->setObjectName(QString::fromLatin1(name));
    w->setGeometry(0, 0, 1, 1);
    w->setFocusPolicy(Qt::ClickFocus);
    return w;
}

inline FlexGrid *linesGrid(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(x, y, w, h);
    g->setRowBlockSelection(true);
    mInstallGridFocusColours(g);
    return g;
}

// A grid amount ("1.234,50") into an amount field's two boxes.
inline void showAmount(AmountField *fld, const QString &strCell)
{
    const QString s = QString(strCell).remove(QLatin1Char('.')).trimmed();
    const int i = s.indexOf(QLatin1Char(','));
    fld->txtInt()->setText(i < 0 ? s : s.left(i));
    fld->txtDec()->setText(i < 0 ? QStringLiteral("00") : s.mid(i + 1));
}

// A computed amount ("18,03") into the two boxes.
inline void writeAmount(AmountField *fld, const QString &strValue)
{
    const int i = strValue.indexOf(QLatin1Char(','));
    fld->txtInt()->setText(i < 0 ? strValue : strValue.left(i));
    fld->txtDec()->setText(i < 0 ? QStringLiteral("00") : strValue.mid(i + 1));
}

inline void setBoxText(QLineEdit *box, const QString &strText)
{
    if (box->text() != strText)
        box->setText(strText);
}

inline QLineEdit *faultBox(AmountField *fld, TypedAmount::Fault fault)
{
    return fault == TypedAmount::Fault::Decimals ? fld->txtDec() : fld->txtInt();
}

inline void warn(int intMessage, const QString &strAt = QString())
{
    mSetPointerNormal();
    mintShowMessageAs(intMessage, MsgKind::Warning, strAt);
}

inline void focusIfEnabled(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace LineEditorControls
