#include "admin/accountshared.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {
constexpr int kAccountTextLength = 20;
}

void mSetBoxInUse(QLineEdit *box, bool blnInUse)
{
    box->setEnabled(blnInUse);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, blnInUse ? QColor(Qt::white) : p.color(QPalette::Button));
    box->setPalette(p);
}

QLineEdit *mNewAccountBox(QWidget *parent, const char *name, bool blnPassword)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(kAccountTextLength);
    if (blnPassword)
        box->setEchoMode(QLineEdit::Password);
    return box;
}

void mWarnAt(int intMsgId, QWidget *field)
{
    mintShowMessageAs(intMsgId, MsgKind::Warning);
    field->setFocus(Qt::OtherFocusReason);
}

QLabel *mNewCaption(const QString &strText, QWidget *parent, int intLeft, int intTop, int intWidth)
{
    auto *lbl = new QLabel(strText, parent);
    mPlaceTwips(lbl, intLeft, intTop, intWidth, 255);
    return lbl;
}

bool mblnAccountWork(int intFailureMsg, const std::function<bool()> &fnWork)
{
    HourglassScope hourglass;
    try {
        return fnWork();
    } catch (...) {
        mSetPointerNormal();
        mintShowMessageAs(intFailureMsg, MsgKind::Error);
        return false;
    }
}

void mShowAccountFailure(const DbError &err)
{
    mSetPointerNormal();
    mShowDbError(err);
}
