/*
 * Shows the program's messages and its database errors. mInstallDbErrorWindow registers two
 * things: a function that opens frmMsgBox, and a presenter that turns a ShownMessage into a
 * QMessageBox. A database error reaching the presenter goes to the registered function, or to a
 * plain critical box when there is none. Inside frmMsgBox, RunMe sets the fields, formLoad shows
 * them folded, and cmdInvia_Click passes the details text through mstrMailLink and mstrUrlEncode
 * to the mail program.
 */
#include "ui/frmmsgbox.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/registry.h"
#include "ui/fieldcheck.h"
#include "ui/pointerguard.h"
#include "ui/twips.h"
#include "ui/waitwindowframe.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QUrl>

namespace {

// The support mail address: a configuration value kept beside the machine
// settings, with no default.
QString supportMailAddress()
{
    // Read at each call from the user's INI file, so a changed address works without a restart. A
    // missing entry gives an empty text, which cmdInvia_Click treats as a failure to open mail.
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Norvane"),
                QStringLiteral("MERVO"));
    return s.value(mstrRegGroup() + QStringLiteral("/SupportMail")).toString().trimmed();
}

void showDbErrorWindow(int enmKind, const QString &strMsg, const QString &strDetails)
{
    frmMsgBox::RunMe(enmKind, strMsg, strDetails);
}
// The bit of value 4 asks for Yes and No: 36 (32 + 4) is a question, 48 is not.
bool isQuestion(int kind) { return (kind & 4) != 0; }

// The presenter of the running application: standard message boxes.
class WidgetPresenter : public MessagePresenter
{
public:
    // Answers vbYes or vbNo for a question and vbOK for everything else, also when an OK box is
    // closed without its button.
    int present(const ShownMessage &msg) override
    {
        if (msg.kind == MsgKind::DbErrorWindow) {
            if (DbErrorWindowFn fn = mpfnDbErrorWindow()) {
                fn(msg.dbWindowKind, msg.text, msg.details);
            } else {
                QMessageBox box(QMessageBox::Critical, mstrAppTitle(), msg.text, QMessageBox::Ok,
                                mpDialogOwner());
                // Must come before exec, which does not return until the box is closed.
                mKeepOverWaitWindow(&box);
                box.setDetailedText(msg.details);
                box.exec();
            }
            return vbOK;
        }
        QMessageBox::Icon icon = QMessageBox::Warning;
        // The icon sits in the second hexadecimal digit: 36 & 0xF0 is 32, the question icon. Other
        // values keep the warning icon set above.
        switch (msg.kind & 0xF0) {
        case 16: icon = QMessageBox::Critical; break;
        case 32: icon = QMessageBox::Question; break;
        case 48: icon = QMessageBox::Warning; break;
        case 64: icon = QMessageBox::Information; break;
        default: break;
        }
        QMessageBox box(icon, mstrAppTitle(), msg.text, QMessageBox::NoButton,
                        mpDialogOwner());
        mKeepOverWaitWindow(&box);
        if (isQuestion(msg.kind)) {
            QPushButton *yes = box.addButton(QStringLiteral("&Sì"), QMessageBox::YesRole);
            QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
            // The bit of value 256 moves the default to No. A kind of 292 (256 + 32 + 4) shows the
            // question icon and two buttons, with Enter answering No.
            box.setDefaultButton((msg.kind & 256) ? no : yes);
            box.setEscapeButton(no);
            box.exec();
            // Esc and the close box count as the escape button, so whatever is not a click on Yes
            // comes back as vbNo.
            return box.clickedButton() == yes ? vbYes : vbNo;
        }
        box.addButton(QMessageBox::Ok);
        box.exec();
        return vbOK;
    }
};

// Installed by address, so it has to live as long as messages can be shown; hence a global and not
// a local of the installer.
WidgetPresenter g_widgetPresenter;

} // namespace

void mInstallDbErrorWindow()
{
    mSetDbErrorWindow(&showDbErrorWindow);
    mSetDefaultMessagePresenter(&g_widgetPresenter);
}

QString mstrUrlEncode(const QString &strText)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = strText.toUtf8();
    QString out;
    // Room for the longest outcome, three characters for each byte.
    out.reserve(bytes.size() * 3);
    for (char ch : bytes) {
        // char may be signed, and a byte above 127 would then give a negative index into hex. "è"
        // is the bytes C3 A8 and becomes "%C3%A8".
        const auto b = static_cast<unsigned char>(ch);
        if (b == 0)
            continue;
        // Spelled-out ASCII ranges do not depend on the locale. A space becomes "%20" and a hyphen
        // "%2D".
        if ((b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z')) {
            out += QLatin1Char(char(b));
        } else {
            out += u'%';
            out += QLatin1Char(hex[b >> 4]);
            out += QLatin1Char(hex[b & 15]);
        }
    }
    return out;
}

QString frmMsgBox::mstrMailLink(const QString &strAddress, const QString &strDetails)
{
    const QString subject = mstrAppTitle() + u' ' + QString::number(MERVO_VERSION_MAJOR) + u'.' +
                            QString::number(MERVO_VERSION_MINOR) + QStringLiteral(" - Errore");
    // Each part is encoded by itself and the separators are added afterwards, so an "&" or "?" in
    // the details cannot end the body or start another field.
    return QStringLiteral("mailto:") + mstrUrlEncode(strAddress) + QStringLiteral("?Subject=") +
           mstrUrlEncode(subject) + QStringLiteral("&Body=") + mstrUrlEncode(strDetails);
}

frmMsgBox::frmMsgBox()
{
    setObjectName(QStringLiteral("frmMsgBox"));
    picCritical = new QLabel(this);
    picCritical->setObjectName(QStringLiteral("picCritical"));
    mPlaceTwips(picCritical, 120, 120, 480, 480);
    picCritical->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    picCritical->hide();
    lblMessaggio = new QLabel(this);
    lblMessaggio->setObjectName(QStringLiteral("lblMessaggio"));
    lblMessaggio->setWordWrap(true);
    lblMessaggio->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mPlaceTwips(lblMessaggio, 720, 120, 4215, 945);
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    mPlaceTwips(cmdOK, 5100, 120, 1155, 405);
    cmdDettagli = new QPushButton(this);
    cmdDettagli->setObjectName(QStringLiteral("cmdDettagli"));
    mPlaceTwips(cmdDettagli, 5100, 660, 1155, 405);
    cmdInvia = new QPushButton(QStringLiteral("&Invia dettagli"), this);
    cmdInvia->setObjectName(QStringLiteral("cmdInvia"));
    mPlaceTwips(cmdInvia, 5100, 1470, 1155, 405);
    txtDettagli = new QPlainTextEdit(this);
    txtDettagli->setObjectName(QStringLiteral("txtDettagli"));
    txtDettagli->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDettagli->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    mPlaceTwips(txtDettagli, 120, 1470, 4845, 2115);
    // Buttons as wide as their captions need, where the font asks for more.
    for (QPushButton *b : {cmdOK, cmdDettagli, cmdInvia})
        b->resize(std::max(b->width(), b->sizeHint().width()), b->height());
    mSetLocked(txtDettagli, true);
    mSetTabStop(txtDettagli, false);
    mSetTabOrder({cmdOK, cmdDettagli, cmdInvia});
    setDefaultButton(cmdOK);
    // No cancel button: Esc does nothing.
    connect(cmdOK, &QPushButton::clicked, this, &frmMsgBox::mConfirm);
    connect(cmdDettagli, &QPushButton::clicked, this, [this] { setFolded(!m_blnFolded); });
    connect(cmdInvia, &QPushButton::clicked, this, &frmMsgBox::cmdInvia_Click);
}

// The pointer shown before the window opened comes back with m_arrow.
frmMsgBox::~frmMsgBox() = default;

// The inner block destroys the window, and with it m_arrow, before processEvents runs. The repaint
// of what lay beneath therefore happens with the window gone and the caller's pointer back.
void frmMsgBox::RunMe(int enmKind, const QString &strMsg, const QString &strDettagli)
{
    {
        frmMsgBox frm;
        frm.m_enmKind = enmKind;
        frm.m_strMsg = strMsg;
        frm.m_strDettagli = strDettagli;
        // Over an hourglass the arrow is shown while the window is open.
        if (QGuiApplication::overrideCursor())
            frm.m_arrow = std::make_unique<PointerGuard>(Qt::ArrowCursor);
        frm.runModal();
    }
    QCoreApplication::processEvents();
}

void frmMsgBox::formLoad()
{
    setWindowTitle(mstrAppTitle());
    picCritical->setVisible(m_enmKind == msgCritical);
    lblMessaggio->setText(m_strMsg);
    txtDettagli->setPlainText(m_strDettagli);
    setFolded(true);
}

// Folding only changes the window's height; the details box is never hidden. Folded, 1605 - 450 =
// 1155 twips remain inside, and the box starts at 1470, below the edge. Unfolded there are 3645,
// enough for its bottom at 3585.
void frmMsgBox::setFolded(bool blnFolded)
{
    m_blnFolded = blnFolded;
    cmdDettagli->setText(blnFolded ? QStringLiteral("&Dettagli >>") : QStringLiteral("<< &Dettagli"));
    // The send button also lies below the edge when folded; disabling it keeps Tab and its Alt
    // shortcut from reaching it unseen.
    cmdInvia->setEnabled(!blnFolded);
    const int outer = blnFolded ? kFoldedTwips : kUnfoldedTwips;
    // By design the button ends at 5100 + 1155 = 6255 twips, and a margin of 180 gives 6435. If
    // the constructor widened it for its caption, the window grows along.
    const int width = std::max(mintTwipsToPixels(6435),
                               cmdInvia->geometry().right() + mintTwipsToPixels(180));
    setFixedSize(width, mintTwipsToPixels(outer - kFrameTwips));
}

void frmMsgBox::cmdInvia_Click()
{
    const QString address = supportMailAddress();
    bool ok = false;
    // The link is already fully encoded, so strict parsing takes it as it is, without QUrl's
    // tolerant corrections.
    if (!address.isEmpty())
        ok = QDesktopServices::openUrl(QUrl(mstrMailLink(address, txtDettagli->toPlainText()),
                                            QUrl::StrictMode));
    // One message covers both an address that is not configured and a link the desktop could not
    // open.
    if (!ok)
        mintShowText(QStringLiteral("Impossibile aprire il gestore di posta elettronica."),
                     MsgKind::Warning);
}
