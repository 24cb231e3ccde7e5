#include "admin/accountshared.h"

#include "core/messages.h"
#include "core/password.h"
#include "core/pointer.h"
#include "ui/twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QStringList>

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

bool mblnAccountWork(int intFailureMsg, const std::function<bool(DbConn &)> &fnWork)
{
    HourglassScope hourglass;
    DbConn conn;
    bool ok = false;
    try {
        ok = fnWork(conn);
    } catch (...) {
        if (conn && conn->isOpen())
            mCloseDb(conn);
        mSetPointerNormal();
        mintShowMessageAs(intFailureMsg, MsgKind::Error);
        return false;
    }
    if (conn && conn->isOpen())
        mCloseDb(conn);
    return ok;
}

bool mblnUpdateAccount(const DbConn &objConn, const QVariant &vntKey, const std::optional<QString> &strName,
                       const std::optional<QString> &strPassword)
{
    QStringList sets;
    QVariantList values;
    if (strName) {
        sets << QStringLiteral("A_AccUserName = ?");
        values << *strName;
    }
    if (strPassword) {
        sets << QStringLiteral("A_AccPassword = ?");
        values << mstrProtectPassword(*strPassword);
    }
    if (sets.isEmpty())
        return true;
    values << vntKey;
    DbRows changed;
    bool err = false;
    mblnExecute(objConn,
                QStringLiteral("UPDATE tb_account SET ") + sets.join(QStringLiteral(", "))
                    + QStringLiteral(" WHERE I_CodAccount = ?"),
                changed, false, err, true, values);
    return !err;
}
