// What every window shows at the delivered font: captions whole (each label
// as wide as its text needs), and the application's icon on a maximised child
// window, where the main window's menu bar shows it.
#include "app/wiring.h"
#include "windowdriver.h"

#include "core/openers.h"
#include "masters/frmlistpagamenti.h"
#include "search/searchwindows.h"
#include "ui/appsetup.h"
#include "ui/windowfont.h"

#include <QKeyEvent>
#include <QMdiArea>
#include <QStatusBar>
#include <QMdiSubWindow>

namespace {

// The labels of the window whose text is cut: "window/label 'text' needs
// n px, has m".
QStringList clippedCaptions(QWidget *window)
{
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull() || !l->isVisibleTo(window) ||
            l->textFormat() == Qt::RichText)
            continue;
        // Labels inside a layout or a status bar are sized by it.
        if (qobject_cast<QStatusBar *>(l->parentWidget()))
            continue;
        const int need = l->sizeHint().width();
        if (need > l->width())
            out << QStringLiteral("%1/%2 '%3' needs %4 px, has %5")
                       .arg(window->objectName(), l->objectName(), l->text())
                       .arg(need)
                       .arg(l->width());
    }
    return out;
}

// Opens a modal window with fnOpen and collects its clipped captions.
QStringList clippedInModal(const std::function<void()> &fnOpen)
{
    QStringList out;
    bool blnSeen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        blnSeen = w != nullptr;
        if (!w)
            return;
        out = clippedCaptions(w);
        mKey(Qt::Key_Escape);
    });
    fnOpen();
    if (!blnSeen)
        out << QStringLiteral("a window did not open");
    return out;
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        mSetWindowFont();
        mWireWindowsOnce();
    }
    void captionsFitTheirText();
    void maximisedChildShowsTheAppIcon();
};

void TestWindowLook::captionsFitTheirText()
{
    TestEnv env;
    QStringList clipped;
    // The lists and the settings window of the window table.
    for (const QString &name : mlstAvailableWindows()) {
        if (name.startsWith(QLatin1String("frmList"))) {
            mintRunWindow(name);
            QWidget *w = mFindWindow(name);
            if (!w) {
                clipped << name + QStringLiteral(" did not open");
                continue;
            }
            clipped << clippedCaptions(w);
            // Its entry window, as Ins opens it for a new record (the credit
            // notes' wizard is not there yet: their Ins opens nothing; a list
            // that enters no record has no Ins at all).
            auto *list = qobject_cast<ListWindow *>(w);
            if (name == QLatin1String("frmListNoteCredito") || (list && !list->toolButton(QStringLiteral("nuovo")))) {
                mCloseLists();
                continue;
            }
            clipped << clippedInModal([&] {
                QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
                QApplication::sendEvent(w, &ins);
            });
            mCloseLists();
        } else if (name == QLatin1String("frmImpostazioni")) {
            clipped << clippedInModal([&] { mintRunWindow(name); });
        }
    }
    // The pickers of a code and a description.
    QString c, d;
    clipped << clippedInModal([&] { frmListSearchTipoScadenza::RunMe(c, d); });
    clipped << clippedInModal([&] { frmListSearchListini::RunMe(c, d); });
    clipped << clippedInModal([&] { frmListSearchPagamenti::RunMe(c, d); });
    clipped << clippedInModal([&] { frmListSearchCodiciIva::RunMe(c, d); });
    clipped << clippedInModal([&] { frmListSearchTipoPagamento::RunMe(c, d); });
    // The rate picker of the purchase list print (Esc means nothing there:
    // closed by its close box).
    mWhenDialog("frmSelIva", [&](QWidget *w) {
        clipped << (w ? clippedCaptions(w) : QStringList{QStringLiteral("frmSelIva did not open")});
        if (w)
            w->close();
    });
    mintRunWindow(QStringLiteral("frmSelIva"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
}

void TestWindowLook::maximisedChildShowsTheAppIcon()
{
    TestEnv env;
    mSetUpApplication();
    QCOMPARE(QApplication::windowIcon().cacheKey(), mAppIcon().cacheKey());
    QMdiArea area;
    area.resize(900, 600);
    mSetMdiArea(&area);
    area.show();
    frmListPagamenti::RunMe();
    QTRY_VERIFY_WITH_TIMEOUT(area.activeSubWindow(), kWaitBoundMs);
    QMdiSubWindow *sub = area.activeSubWindow();
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowIcon().cacheKey(), mAppIcon().cacheKey());
    mUnloadAllChildren(&area);
    mSetMdiArea(nullptr);
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
