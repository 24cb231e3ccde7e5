#pragma once
// The windows of the start, the main window and its common dialogs, the
// maintenance windows and every picker, in the states of the tables: each
// opened as the user opens it (the start-up, the main menu, the find button
// of a caller, or the call of the routine that shows it).
#include "windowstates.h"

#include "../../search/searchfixture.h"

#include "admin/data/importexport.h"
#include "admin/frmanteprimalogo.h"
#include "admin/frmimportaesporta.h"
#include "app/frmsplash.h"
#include "app/mdifrmmain.h"
#include "core/globals.h"
#include "core/messagetable.h"
#include "search/searchwindows.h"
#include "ui/filedialogs.h"
#include "ui/frmattesa.h"
#include "ui/frmmsgbox.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>

#include <array>
#include <tuple>

namespace winstates {

namespace core {

// The working year of the main window's states: its year box shows it.
constexpr int kYear = 2009;

// A window that shows itself and returns (the login window, the wait
// window): runMe shows it, look runs once it is on screen, unload removes it.
inline Open shownAlone(const QString &strWindow, std::function<void()> runMe, std::function<void()> unload,
                       Reach reach = {})
{
    return [=](const Look &look) {
        runMe();
        QWidget *w = mWaitWindow(strWindow);
        if (w && reach)
            reach(w);
        look(w && !QTest::currentTestFailed() ? w : nullptr);
        unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
}

// The login window once its first activation has enabled its controls.
inline Open login()
{
    return shownAlone(
        QStringLiteral("frmSplash"), [] { frmSplash::RunMe(); }, [] { delete frmSplash::instance(); },
        [](QWidget *w) {
            mblnWaitFor([w] { return mChild<QWidget>(w, "cmdEntra")->isEnabled(); });
        });
}

inline void closeMainWindow() { delete mdifrmMain::instance(); }

// The main window as the login opens it, on the working year kYear.
inline Open mainWindow()
{
    return shownAlone(
        QStringLiteral("mdifrmMain"),
        [] {
            gintFiscalYear = kYear;
            mdifrmMain::RunMe();
        },
        &closeMainWindow);
}

// Runs steps with the main window open as the login opens it, on the
// working year kYear, and closes it afterwards.
inline void withMainWindow(const std::function<void()> &steps)
{
    gintFiscalYear = kYear;
    mdifrmMain::RunMe();
    steps();
    closeMainWindow();
}

// Chooses an entry of the main window's menu (the entry's object name).
inline void chooseEntry(const char *entry)
{
    QAction *a = mdifrmMain::instance()->findChild<QAction *>(QString::fromLatin1(entry));
    QVERIFY2(a, entry);
    a->trigger();
}

// A modal window that the main menu's entry opens; the questions before it
// are answered Yes.
inline Open fromMenu(const QString &strWindow, const char *entry, Reach reach = {})
{
    return [=](const Look &look) {
        withMainWindow([&] { modal(strWindow, [entry] { chooseEntry(entry); }, reach)(look); });
    };
}

// The database error window as a failed statement shows it.
inline Open dbError(Reach reach = {})
{
    return modal(
        QStringLiteral("frmMsgBox"),
        [] {
            frmMsgBox::RunMe(0, mstrLoadMessage(100),
                             QStringLiteral("Query:\r\nSELECT * FROM tb_clienti\r\n\r\nErrore:\r\nno such table"));
        },
        std::move(reach));
}

// The import and export window running a job on a file of the data folder.
inline Open importExport(int intCommand, const char *file)
{
    return modal(QStringLiteral("frmImportaEsporta"), [intCommand, file] {
        const QString path = env().dataFolder() + u'/' + QString::fromLatin1(file);
        frmImportaEsporta::RunMe(intCommand, datCustomers, ordByName, path, QString::fromLatin1(file),
                                 QFileInfo(path).suffix());
    });
}

// The logo preview of a small picture of the data folder.
inline Open logoPreview()
{
    return modal(QStringLiteral("frmAnteprimaLogo"), [] {
        const QString path = env().dataFolder() + QStringLiteral("/logo.bmp");
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::darkBlue);
        logo.save(path);
        frmAnteprimaLogo::RunMe(path);
    });
}

// A modal window that a button of another one opens: the other window
// opened from the main menu's entry, press clicks its button, and the
// other window is closed again.
inline Open fromButton(const QString &strWindow, const QString &strOther, const char *entry,
                       std::function<void(QWidget *)> press)
{
    return modal(strWindow, [=] {
        withMainWindow([&] {
            mWhenDialog(strOther, [press](QWidget *w) {
                if (!w)
                    return;
                press(w);
                if (w->isVisible())
                    w->close();
            });
            chooseEntry(entry);
        });
    });
}

// The confirmation of a new password, as the account window opens it: the
// new password ticked, the current user name typed, "&OK".
inline Open confirmNewPassword()
{
    return fromButton(QStringLiteral("frmConfNuovaPsw"), QStringLiteral("frmGestAccount"), "mnuOpzioni_0",
                      [](QWidget *w) {
                          mClick(w, "chkNewPassword");
                          mType(w, "txtOldNomeUtente", QStringLiteral("mervo"));
                          mClick(w, "cmdOK");
                      });
}

// A file-name dialog as the lists (the previews for the PDF one) ask it.
inline Open fileName(const char *dialog, std::function<void()> ask)
{
    return modal(QString::fromLatin1(dialog), std::move(ask));
}

// Both boxes of the new account ticked.
inline Reach newNameAndPassword()
{
    return [](QWidget *w) {
        mClick(w, "chkNewNomeUtente");
        mClick(w, "chkNewPassword");
    };
}

// --- pickers ---------------------------------------------------------------

// A picker opened on the small data file of the pickers' own tests.
inline Open picker(const QString &strWindow, std::function<void()> runMe, Reach reach = {})
{
    return modal(
        strWindow,
        [runMe = std::move(runMe)] {
            mFillSearchFixture();
            runMe();
        },
        std::move(reach));
}

// A picker whose RunMe takes only out-arguments of text.
template <class Picker, class... Texts> inline Open pickerOf(const char *name)
{
    return picker(QString::fromLatin1(name), [] {
        std::array<QString, sizeof...(Texts)> outs;
        std::apply([](auto &...s) { Picker::RunMe(s...); }, outs);
    });
}

// The account picker opened with a group type ("C" customers, "F"
// suppliers, empty the accounts) and the list switch left free.
inline Open accountPicker(const char *type, Reach reach = {})
{
    return picker(
        QStringLiteral("frmListSearchConti"),
        [type] {
        QString strCodice, strDescrizione, strCodGruppo, strDescGruppo;
        QString strTipoGruppo = QString::fromLatin1(type);
            frmListSearchConti::RunMe(strCodice, strDescrizione, strCodGruppo, strDescGruppo, strTipoGruppo,
                                      false);
        },
        std::move(reach));
}

} // namespace core

inline QList<WindowState> coreStates()
{
    using namespace core;
    const auto s = [](const char *window, const char *state, Open open) {
        return WindowState{QString::fromLatin1(window), QString::fromLatin1(state), std::move(open)};
    };
    using T = QString;
    return {
        s("frmSplash", "-", login()),
        s("mdifrmMain", "-", mainWindow()),
        s("frmSetDatabase", "-", fromMenu(QStringLiteral("frmSetDatabase"), "mnuOpzioni_6")),
        s("dlgMain", "backup", fromMenu(QStringLiteral("dlgMain"), "mnuOpzioni_3")),
        s("dlgMain", "export", fileName("dlgMain", [] {
              QString strExtension, strFileName;
              mstrGetExportFileName(strExtension, strFileName);
          })),
        s("dlgMain", "import", fileName("dlgMain", [] {
              QString strExtension, strFileName;
              mstrGetImportFileName(strExtension, strFileName);
          })),
        s("dlgMain", "template", fileName("dlgMain", [] {
              QString strExtension, strFileName;
              mstrGetTemplateFileName(strExtension, strFileName);
          })),
        s("dlgPrint", "pdf", fileName("dlgPrint", [] {
              QString strFileName;
              mstrGetPdfFileName(strFileName);
          })),
        s("dlgMain", "database", fromButton(QStringLiteral("dlgMain"), QStringLiteral("frmSetDatabase"), "mnuOpzioni_6",
                                            [](QWidget *w) { mClick(w, "cmdDatabase"); })),
        s("dlgMain", "logo", fromButton(QStringLiteral("dlgMain"), QStringLiteral("frmImpostazioni"), "mnuOpzioni_5",
                                        [](QWidget *w) { mClick(w, "cmdTrovaLogo"); })),
        s("frmAbout", "-", fromMenu(QStringLiteral("frmAbout"), "mnuHelp_2")),
        s("frmSelAnno", "-", fromMenu(QStringLiteral("frmSelAnno"), "mnuOpzioni_7")),
        s("frmMsgBox", "folded", dbError()),
        s("frmMsgBox", "unfolded", dbError([](QWidget *w) { mClick(w, "cmdDettagli"); })),
        s("frmAttesa", "-", shownAlone(QStringLiteral("frmAttesa"), &frmAttesa::RunMe, &frmAttesa::Unload)),
        s("frmImpostazioni", "tab 0", fromMenu(QStringLiteral("frmImpostazioni"), "mnuOpzioni_5")),
        s("frmImpostazioni", "tab 0 letterhead",
          fromMenu(QStringLiteral("frmImpostazioni"), "mnuOpzioni_5", [](QWidget *w) { mClick(w, "chkAddDati"); })),
        s("frmImpostazioni", "tab 1", fromMenu(QStringLiteral("frmImpostazioni"), "mnuOpzioni_5", tab(1))),
        s("frmAnteprimaLogo", "-", logoPreview()),
        s("frmImportaEsporta", "import", importExport(cmdImport, "nuovi.txt")),
        s("frmImportaEsporta", "export", importExport(cmdExport, "clienti.txt")),
        s("frmImportaEsporta", "template", importExport(cmdTemplate, "modello.txt")),
        s("frmCreateAccount", "-", fromTable(QStringLiteral("frmCreateAccount"))),
        s("frmGestAccount", "-", fromMenu(QStringLiteral("frmGestAccount"), "mnuOpzioni_0")),
        s("frmGestAccount", "new name and password",
          fromMenu(QStringLiteral("frmGestAccount"), "mnuOpzioni_0", newNameAndPassword())),
        s("frmConfNuovaPsw", "-", confirmNewPassword()),
        s("frmCompattaDB", "-", fromMenu(QStringLiteral("frmCompattaDB"), "mnuOpzioni_2")),

        s("frmListSearchClienti", "-", pickerOf<frmListSearchClienti, T, T, T, T, T, T>("frmListSearchClienti")),
        s("frmListSearchFornitore", "-",
          pickerOf<frmListSearchFornitore, T, T, T, T, T, T>("frmListSearchFornitore")),
        s("frmListSearchComuni", "-", pickerOf<frmListSearchComuni, T, T, T>("frmListSearchComuni")),
        s("frmListSearchDestinazioni", "-",
          pickerOf<frmListSearchDestinazioni, T, T, T, T, T, T>("frmListSearchDestinazioni")),
        s("frmListSearchAgenti", "-", pickerOf<frmListSearchAgenti, T, T>("frmListSearchAgenti")),
        s("frmListSearchVettori", "-", pickerOf<frmListSearchVettori, T, T>("frmListSearchVettori")),
        s("frmListSearchBanche", "-", pickerOf<frmListSearchBanche, T, T, T>("frmListSearchBanche")),
        s("frmListSearchListini", "-", pickerOf<frmListSearchListini, T, T>("frmListSearchListini")),
        s("frmListSearchClassi", "-", pickerOf<frmListSearchClassi, T, T>("frmListSearchClassi")),
        s("frmListSearchMastri", "-", pickerOf<frmListSearchMastri, T, T>("frmListSearchMastri")),
        s("frmListSearchGruppi", "-", pickerOf<frmListSearchGruppi, T, T, T, T>("frmListSearchGruppi")),
        s("frmListSearchConti", "conti", accountPicker("")),
        s("frmListSearchConti", "clienti", accountPicker("C")),
        s("frmListSearchConti", "fornitori", accountPicker("F")),
        s("frmListSearchConti", "conti, clienti chosen", accountPicker("", [](QWidget *w) {
              mChoose(w, "cmbLista", QStringLiteral("Clienti"));
          })),
        s("frmListSearchArticoli", "-", picker(QStringLiteral("frmListSearchArticoli"), [] {
              QString strCodice, strDescrizione, strUnMisura;
              bool blnEnabledDblClick = true;
              frmListSearchArticoli::RunMe(strCodice, strDescrizione, strUnMisura, blnEnabledDblClick);
          })),
        s("frmListSearchPreventivi", "-", picker(QStringLiteral("frmListSearchPreventivi"), [] {
              gintFiscalYear = 2025;
              QString strCodice, strData, strAnno;
              frmListSearchPreventivi::RunMe(strCodice, strData, strAnno);
          })),
        s("frmListSearchCausaliCont", "-", pickerOf<frmListSearchCausaliCont, T, T, T>("frmListSearchCausaliCont")),
        s("frmListSearchPagamenti", "-", pickerOf<frmListSearchPagamenti, T, T>("frmListSearchPagamenti")),
        s("frmListSearchUnitaMisura", "-", pickerOf<frmListSearchUnitaMisura, T, T>("frmListSearchUnitaMisura")),
        s("frmListSearchCausali", "-", pickerOf<frmListSearchCausali, T, T>("frmListSearchCausali")),
        s("frmListSearchSpedizioni", "-", pickerOf<frmListSearchSpedizioni, T, T>("frmListSearchSpedizioni")),
        s("frmListSearchAspettoBeni", "-", pickerOf<frmListSearchAspettoBeni, T, T>("frmListSearchAspettoBeni")),
        s("frmListSearchPorti", "-", pickerOf<frmListSearchPorti, T, T>("frmListSearchPorti")),
        s("frmListSearchCodiciIva", "-", pickerOf<frmListSearchCodiciIva, T, T>("frmListSearchCodiciIva")),
        s("frmListSearchTipoPagamento", "-",
          pickerOf<frmListSearchTipoPagamento, T, T>("frmListSearchTipoPagamento")),
        s("frmListSearchTipoScadenza", "-", pickerOf<frmListSearchTipoScadenza, T, T>("frmListSearchTipoScadenza")),
    };
}

} // namespace winstates
