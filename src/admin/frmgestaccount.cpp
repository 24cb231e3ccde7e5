/*
 * Lets the user replace the name, the password or both of the login account, using two modal
 * windows. The main one turns each "new" box on with its check box, and OK runs its checks from
 * top to bottom, stopping at the first that fails. A new password must then be typed again in the
 * small second window, which only hands back its text for the main one to compare. Not until all
 * this has passed are the current credentials and the ticked changes passed to AccountStore. The
 * main window closes only after a successful change, so a refused attempt can be corrected and
 * repeated.
 */
#include "admin/frmgestaccount.h"

#include "admin/accountshared.h"
#include "admin/data/accountstore.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Used by both windows. The parent owns the button, so nobody deletes it.
QPushButton *button(const QString &strCaption, const char *name, QWidget *parent, int l, int t)
{
    auto *cmd = new QPushButton(strCaption, parent);
    cmd->setObjectName(QString::fromLatin1(name));
    // Enter presses no button of its own accord.
    cmd->setAutoDefault(false);
    mPlaceTwips(cmd, l, t, 1215, 435);
    return cmd;
}

} // namespace

frmGestAccount::frmGestAccount()
{
    setObjectName(QStringLiteral("frmGestAccount"));
    setWindowTitle(QStringLiteral("Gestione Account"));
    setFixedClientTwips(5325, 4050);

    auto *lblNuovo = mNewCaption(QStringLiteral("Nuovo Account"), this, 240, 120, 4800);
    QFont bold = lblNuovo->font();
    bold.setBold(true);
    lblNuovo->setFont(bold);
    chkNewNomeUtente = new QCheckBox(QStringLiteral("Nuovo &Nome Utente"), this);
    chkNewNomeUtente->setObjectName(QStringLiteral("chkNewNomeUtente"));
    mPlaceTwips(chkNewNomeUtente, 240, 495, 2055, 285);
    txtNewNomeUtente = mNewAccountBox(this, "txtNewNomeUtente", false);
    mPlaceTwips(txtNewNomeUtente, 2400, 480, 2685, 315);
    chkNewPassword = new QCheckBox(QStringLiteral("Nuova &Password"), this);
    chkNewPassword->setObjectName(QStringLiteral("chkNewPassword"));
    mPlaceTwips(chkNewPassword, 240, 975, 2055, 285);
    txtNewPassword = mNewAccountBox(this, "txtNewPassword", true);
    mPlaceTwips(txtNewPassword, 2400, 960, 2685, 315);

    auto *lblCorrente = mNewCaption(QStringLiteral("Account Corrente"), this, 240, 1560, 4800);
    lblCorrente->setFont(bold);
    mNewCaption(QStringLiteral("Nome Utente Corrente:"), this, 240, 1965, 2055);
    txtOldNomeUtente = mNewAccountBox(this, "txtOldNomeUtente", false);
    mPlaceTwips(txtOldNomeUtente, 2400, 1935, 2685, 315);
    mNewCaption(QStringLiteral("Password Corrente:"), this, 240, 2445, 2055);
    txtOldPassword = mNewAccountBox(this, "txtOldPassword", true);
    mPlaceTwips(txtOldPassword, 2400, 2415, 2685, 315);

    cmdOK = button(QStringLiteral("&OK"), "cmdOK", this, 2550, 3405);
    cmdChiudi = button(QStringLiteral("Chi&udi"), "cmdChiudi", this, 3870, 3405);

    setTabOrder(chkNewNomeUtente, txtNewNomeUtente);
    setTabOrder(txtNewNomeUtente, chkNewPassword);
    setTabOrder(chkNewPassword, txtNewPassword);
    setTabOrder(txtNewPassword, txtOldNomeUtente);
    setTabOrder(txtOldNomeUtente, txtOldPassword);
    setTabOrder(txtOldPassword, cmdOK);
    setTabOrder(cmdOK, cmdChiudi);
    setCancelButton(cmdChiudi);

    // Both check boxes start unticked, so their boxes must start out of use. The clicked signals
    // below report only user clicks and would not set this first state.
    mSetBoxInUse(txtNewNomeUtente, false);
    mSetBoxInUse(txtNewPassword, false);

    connect(chkNewNomeUtente, &QCheckBox::clicked, this,
            [this] { chkNew_Click(chkNewNomeUtente, txtNewNomeUtente); });
    connect(chkNewPassword, &QCheckBox::clicked, this,
            [this] { chkNew_Click(chkNewPassword, txtNewPassword); });
    connect(cmdOK, &QPushButton::clicked, this, &frmGestAccount::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmGestAccount::mCancel);
}

void frmGestAccount::RunMe()
{
    frmGestAccount frm;
    frm.runModal();
}

void frmGestAccount::formFirstActivate() { chkNewNomeUtente->setFocus(Qt::OtherFocusReason); }

// One handler for both pairs. On ticking, the cursor goes behind the existing text and the focus
// into the box, so typing can go on at once; unticking leaves the focus where it is.
void frmGestAccount::chkNew_Click(QCheckBox *chk, QLineEdit *box)
{
    mSetBoxInUse(box, chk->isChecked());
    if (chk->isChecked()) {
        box->setCursorPosition(int(box->text().size()));
        box->setFocus(Qt::OtherFocusReason);
    }
}

// Each failed check shows its message at the control concerned and leaves the window open. The
// current password has no check of its own here: whatever was typed goes to the store, which
// judges it together with the name.
void frmGestAccount::cmdOK_Click()
{
    if (!chkNewNomeUtente->isChecked() && !chkNewPassword->isChecked()) {
        mWarnAt(193, chkNewNomeUtente);
        return;
    }
    if (chkNewNomeUtente->isChecked() && txtNewNomeUtente->text().isEmpty()) {
        mWarnAt(194, txtNewNomeUtente);
        return;
    }
    if (txtOldNomeUtente->text().isEmpty()) {
        mWarnAt(195, txtOldNomeUtente);
        return;
    }
    if (chkNewPassword->isChecked()) {
        // The confirmation is asked again until it matches or is given up.
        for (;;) {
            // A fresh text for each round. A result of 0 means the user gave up, which ends the
            // whole OK without touching the account; the comparison is exact, so "Abc" does not
            // confirm "abc".
            QString confirmation;
            if (frmConfNuovaPsw::RunMe(confirmation) == 0)
                return;
            if (confirmation == txtNewPassword->text())
                break;
            mintShowMessageAs(210, MsgKind::Warning);
        }
    }
    if (mblnChangeAccount())
        mConfirm();
}

bool frmGestAccount::mblnChangeAccount()
{
    // The lambda captures by reference, and its result becomes the result of this method: true
    // lets cmdOK_Click close the window.
    return mblnAccountWork(196, [&] {
        // Only ticked parts are filled in. The check boxes decide, not the texts, so a name left
        // in an unticked box is not sent.
        AccountChange change;
        if (chkNewNomeUtente->isChecked())
            change.userName = txtNewNomeUtente->text();
        if (chkNewPassword->isChecked())
            change.password = txtNewPassword->text();
        // The user name is compared without regard to letter case, as at
        // login.
        const AccountResult result
            = AccountStore::changeAccount(txtOldNomeUtente->text(), txtOldPassword->text(), change);
        // Saved and Found both count as success. Failed leaves the switch and reaches the error
        // display below it; without a default label a compiler can warn about a new status that is
        // not handled.
        switch (result.status) {
        case AccountResult::Saved:
        case AccountResult::Found:
            return true;
        case AccountResult::NotFound:
            // The normal pointer comes back before the message waits for the user.
            mSetPointerNormal();
            mWarnAt(197, txtOldNomeUtente);
            return false;
        case AccountResult::Failed:
            break;
        }
        mShowAccountFailure(result.error);
        return false;
    });
}

frmConfNuovaPsw::frmConfNuovaPsw()
{
    setObjectName(QStringLiteral("frmConfNuovaPsw"));
    setWindowTitle(QStringLiteral("Gestione Account"));
    setFixedClientTwips(4635, 1575);
    mNewCaption(QStringLiteral("Conferma nuova password:"), this, 240, 270, 2055);
    txtPsw = mNewAccountBox(this, "txtPsw", true);
    mPlaceTwips(txtPsw, 2340, 240, 2055, 315);
    cmdOK = button(QStringLiteral("&OK"), "cmdOK", this, 1860, 900);
    cmdChiudi = button(QStringLiteral("Chi&udi"), "cmdChiudi", this, 3180, 900);
    setCancelButton(cmdChiudi);
    // OK closes this window whatever was typed, even nothing; the comparison is left to
    // cmdOK_Click of the main window.
    connect(cmdOK, &QPushButton::clicked, this, &frmConfNuovaPsw::mConfirm);
    connect(cmdChiudi, &QPushButton::clicked, this, &frmConfNuovaPsw::mCancel);
}

// The result text is cleared first, so a cancelled call cannot hand back a text from an earlier
// round. The typed text is read after the modal run but before frm, and with it the box, is
// destroyed.
int frmConfNuovaPsw::RunMe(QString &strRetVal)
{
    strRetVal.clear();
    frmConfNuovaPsw frm;
    const int result = frm.runModal();
    if (result == -1)
        strRetVal = frm.txtPsw->text();
    return result;
}

void frmConfNuovaPsw::formFirstActivate() { txtPsw->setFocus(Qt::OtherFocusReason); }
