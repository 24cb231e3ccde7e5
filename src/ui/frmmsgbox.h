#pragma once
// frmMsgBox: the database error window. It shows a message beside the error
// icon with the technical details folded away behind "&Dettagli >>";
// unfolded, "&Invia dettagli" hands the details to the user's mail program
// as a mailto: link addressed to the configured support address.
// mInstallDbErrorWindow() makes it the window of every database error
// (mShowDbError).
#include "ui/modaldialog.h"

#include <memory>

class PointerGuard;

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Installs frmMsgBox as the database error window and the standard message
// boxes as the presenter of every message (unless a test installed its own).
void mInstallDbErrorWindow();

// The percent-encoded form of a text for a mail link: ASCII letters and
// digits stay, every other byte of the text's UTF-8 form becomes "%" and two
// upper-case hexadecimal digits; a character of code 0 is dropped.
QString mstrUrlEncode(const QString &strText);

class frmMsgBox : public ModalDialog
{
    Q_OBJECT
public:
    // Outer heights of the window, title bar included, folded and unfolded,
    // and the height of the title bar and borders they include (twips).
    static constexpr int kFoldedTwips = 1605;
    static constexpr int kUnfoldedTwips = 4095;
    static constexpr int kFrameTwips = 450;

    // Shows the window modally and returns when the user closed it.
    static void RunMe(int enmKind, const QString &strMsg, const QString &strDettagli);

    // The mail link of the details (exposed for the tests).
    static QString mstrMailLink(const QString &strAddress, const QString &strDetails);

    bool isFolded() const { return m_blnFolded; }

private:
    frmMsgBox();
    ~frmMsgBox() override;
    void formLoad() override;
    void setFolded(bool blnFolded);
    void cmdInvia_Click();

    int m_enmKind = 0;
    QString m_strMsg;
    QString m_strDettagli;
    bool m_blnFolded = true;
    std::unique_ptr<PointerGuard> m_arrow;   // over a pointer shown by the caller

    QLabel *picCritical = nullptr;
    QLabel *lblMessaggio = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdDettagli = nullptr;
    QPushButton *cmdInvia = nullptr;
    QPlainTextEdit *txtDettagli = nullptr;
};
