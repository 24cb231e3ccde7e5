#include "app/mdifrmmain.h"

#include "app/backup.h"
#include "app/frmabout.h"
#include "app/frmsetdatabase.h"
#include "core/globals.h"
#include "app/mainmenu.h"
#include "core/messages.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "core/registry.h"
#include "ui/childwindow.h"
#include "ui/frmselanno.h"
#include "ui/twips.h"
#include "ui/waitjob.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace {

QPointer<mdifrmMain> g_main;

const QString kCaption = QStringLiteral("MERVO - Gestione vendite, acquisti e prima nota");

// The pictures of the toolbar (ilsToolBar): a sheet in the colour of its
// subject with a short mark.
QIcon toolbarPicture(const QString &strPicture)
{
    struct Look
    {
        const char *name;
        QRgb colour;
        const char *mark;
    };
    static const Look looks[] = {
        {"fattura", 0x2e7d32, "F"},      {"DDT", 0x6d4c41, "D"},        {"nota_credito", 0xc62828, "NC"},
        {"preventivo", 0x00838f, "P"},   {"doc_acq", 0x4527a0, "A"},    {"prima_nota", 0x37474f, "PN"},
        {"clienti", 0x1565c0, "C"},      {"fornitori", 0xef6c00, "Fo"}, {"articoli", 0x558b2f, "Ar"},
        {"listini", 0xad1457, "L"},      {"pagamenti", 0x00695c, "Pg"},
    };
    QColor colour(Qt::darkGray);
    QString mark;
    for (const Look &l : looks)
        if (strPicture == QLatin1String(l.name)) {
            colour = QColor(l.colour);
            mark = QString::fromLatin1(l.mark);
        }
    QPixmap pm(32, 32);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(140), 1.2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(5.5, 2.5, 21, 27), 2, 2);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(6, 3, 20.5, 7));
    QFont f = p.font();
    f.setPixelSize(mark.size() > 1 ? 10 : 13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(colour.darker(120));
    p.drawText(QRectF(6, 10, 20, 19), Qt::AlignCenter, mark);
    return QIcon(pm);
}

} // namespace

void mdifrmMain::RunMe()
{
    if (g_main) {
        g_main->raise();
        g_main->activateWindow();
        return;
    }
    auto *frm = new mdifrmMain;
    g_main = frm;
    frm->formLoad();
}

mdifrmMain *mdifrmMain::instance() { return g_main.data(); }

mdifrmMain::mdifrmMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("mdifrmMain"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kCaption);

    m_area = new QMdiArea(this);
    m_area->setObjectName(QStringLiteral("mdiArea"));
    m_area->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(m_area);
    mSetMdiArea(m_area);

    mBuildMenus();
    mBuildToolbar();
    mRefreshAvailability();
    // The menu's shortcut keys act in every child window, before the
    // controls that would take the same keys (Ctrl+C in a text box).
    qApp->installEventFilter(this);
}

mdifrmMain::~mdifrmMain()
{
    qApp->removeEventFilter(this);
    if (mpMdiArea() == m_area)
        mSetMdiArea(nullptr);
}

void mdifrmMain::mBuildMenus()
{
    for (const MenuGroupDef &g : mlstMenuGroups()) {
        QMenu *menu = menuBar()->addMenu(g.caption);
        menu->setObjectName(g.name);
        menu->setEnabled(g.enabled);
        m_menus.insert(g.name, menu);
        if (g.name == QLatin1String("mnuFinestre")) {
            mnuFinestre = menu;
            connect(menu, &QMenu::aboutToShow, this, &mdifrmMain::mFillWindowList);
        }
    }
    for (const MenuEntryDef &e : mlstMenuEntries()) {
        QMenu *menu = m_menus.value(e.group);
        if (!menu)
            continue;
        if (e.isSeparator()) {
            menu->addSeparator()->setObjectName(e.objectName());
            continue;
        }
        QAction *a = menu->addAction(e.caption);
        a->setObjectName(e.objectName());
        a->setShortcut(e.shortcut);
        a->setShortcutContext(Qt::WindowShortcut);
        a->setEnabled(e.shown);
        // Also on the window itself: the shortcut keys of the entries of a
        // switched-off menu ("Magaz&zino") still reach their windows.
        addAction(a);
        const QString group = e.group;
        const int index = e.index;
        connect(a, &QAction::triggered, this, [this, group, index] { mMenuClick(group, index); });
        if (e.shown)
            m_commands.append({a, e.windows});
    }
}

void mdifrmMain::mBuildToolbar()
{
    tlbMain = addToolBar(QStringLiteral("tlbMain"));
    tlbMain->setObjectName(QStringLiteral("tlbMain"));
    tlbMain->setMovable(false);
    tlbMain->setFloatable(false);
    tlbMain->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tlbMain->setIconSize(QSize(32, 32));
    for (const ToolButtonDef &b : mlstToolButtons()) {
        if (b.isSeparator()) {
            tlbMain->addSeparator();
            continue;
        }
        QAction *a = tlbMain->addAction(toolbarPicture(b.picture), b.caption);
        a->setObjectName(b.key);
        a->setToolTip(b.tooltip);
        const QString key = b.key;
        connect(a, &QAction::triggered, this, [this, key] { mToolbarClick(key); });
        if (const MenuEntryDef *e = mpMenuEntry(b.group, b.index))
            m_commands.append({a, e->windows});
    }

    // The working-year box: 700 twips after the last button.
    auto *gap = new QWidget(tlbMain);
    gap->setFixedWidth(mintTwipsToPixels(700));
    tlbMain->addWidget(gap);
    fraAnno = new QFrame(tlbMain);
    fraAnno->setObjectName(QStringLiteral("fraAnno"));
    fraAnno->setFrameShape(QFrame::NoFrame);
    fraAnno->setFixedSize(msizeTwips(1700, 525));
    lblContAnno = new QLabel(fraAnno);
    lblContAnno->setObjectName(QStringLiteral("lblContAnno"));
    lblContAnno->setFrameShape(QFrame::Box);
    mPlaceTwips(lblContAnno, 60, 150, 1600, 315);
    lblAnno = new QLabel(fraAnno);
    lblAnno->setObjectName(QStringLiteral("lblAnno"));
    lblAnno->setAttribute(Qt::WA_TranslucentBackground);
    mPlaceTwips(lblAnno, 120, 210, 1500, 195);
    QFont f = lblAnno->font();
    f.setPointSizeF(8.25);
    f.setBold(true);
    for (QLabel *l : {lblContAnno, lblAnno}) {
        l->setFont(f);
        l->setAlignment(Qt::AlignCenter);
    }
    lblAnno->raise();
    tlbMain->addWidget(fraAnno);
}

void mdifrmMain::formLoad()
{
    QVariant vnt;
    if (mblnGetSetting(kHiveMachine, regWinMainState, vnt))
        m_intWinMainState = vnt.toInt();
    setWindowTitle(kCaption);
    lblAnno->setText(QStringLiteral("ESERCIZIO ") + QString::number(gintFiscalYear));

    // The normal state: most of the screen, centred.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        QRect r(0, 0, qMin(1100, avail.width() * 9 / 10), qMin(760, avail.height() * 9 / 10));
        r.moveCenter(avail.center());
        setGeometry(r);
    }
    if (m_intWinMainState == 2)
        showMaximized();
    else
        showNormal();
}

void mdifrmMain::mRefreshAvailability()
{
    for (const auto &[action, windows] : std::as_const(m_commands)) {
        bool available = true;
        for (const QString &w : windows)
            available = available && mblnWindowAvailable(w);
        action->setEnabled(available);
    }
}

void mdifrmMain::closeEvent(QCloseEvent *e)
{
    // Nothing is asked and nothing else is saved: every save happens in its
    // own window.
    if (!isMinimized())
        mblnSaveSetting(kHiveMachine, regWinMainState, isMaximized() ? 2 : 0);
    e->accept();
    QMainWindow::closeEvent(e);
    QCoreApplication::quit();
}

bool mdifrmMain::eventFilter(QObject *watched, QEvent *e)
{
    if (WaitJob::refuses(watched, e))
        return true;
    if (e->type() == QEvent::ShortcutOverride && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this && watched != this) {
        auto *ke = static_cast<QKeyEvent *>(e);
        const QKeySequence pressed(ke->keyCombination());
        const QList<QAction *> list = actions();
        for (QAction *a : list) {
            if (a->isEnabled() && !a->shortcut().isEmpty() && a->shortcut() == pressed) {
                // Not taken by the control: the shortcut runs.
                e->ignore();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

void mdifrmMain::mToolbarClick(const QString &strKey)
{
    for (const ToolButtonDef &b : mlstToolButtons())
        if (!b.isSeparator() && b.key == strKey) {
            mMenuClick(b.group, b.index);
            return;
        }
}

bool mdifrmMain::mblnSelection(const QString &strDialog, QVariantList &vntArgs, bool blnOnlyConfirmed)
{
    const int r = mintRunWindow(strDialog, vntArgs);
    if (blnOnlyConfirmed ? r != -1 : r == 0)
        return false;
    // The dialog leaves the screen before the next window is built.
    QApplication::processEvents();
    return true;
}

void mdifrmMain::mMenuClick(const QString &strGroup, int intIndex)
{
    const MenuEntryDef *e = mpMenuEntry(strGroup, intIndex);
    if (!e || e->isSeparator() || !e->shown)
        return;
    for (const QString &w : e->windows)
        if (!mblnWindowAvailable(w))
            return;
    auto run = [](const QString &name, QVariantList args = {}) { mintRunWindow(name, args); };
    const QString &g = strGroup;

    if (g == QLatin1String("mnuFile")) {
        close();
    } else if (g == QLatin1String("mnuFinestre")) {
        switch (intIndex) {
        case 0: mTile(true); break;
        case 1: mTile(false); break;
        case 2: m_area->cascadeSubWindows(); break;
        case 3: mArrangeIcons(); break;
        }
    } else if (g == QLatin1String("mnuHelp")) {
        if (intIndex == 0)
            mShowHelp();
        else if (intIndex == 2)
            frmAbout::RunMe();
    } else if (g == QLatin1String("mnuOpzioni")) {
        switch (intIndex) {
        case 2:
            if (mintShowMessage(152) == vbYes)
                run(QStringLiteral("frmCompattaDB"), {0});
            break;
        case 3:
            if (mintShowMessage(329) == vbYes) {
                mblnBackupDatabase(this);
                QApplication::processEvents();
            }
            break;
        case 6: mSetDatabase(); break;
        case 7: mChangeYear(); break;
        default: run(e->windows.value(0)); break;
        }
    } else if (g == QLatin1String("mnuContabilita") && intIndex == 0) {
        run(e->windows.value(0), {QString()});
    } else if (g == QLatin1String("mnuContabilita") && intIndex == 7) {
        QVariantList args;
        if (mblnSelection(QStringLiteral("frmContabilizzazione"), args, true))
            run(QStringLiteral("frmContabilizzazioneEsito"), {args.value(0)});
    } else if (g == QLatin1String("mnuMagazzino")) {
        if (intIndex == 0) {
            run(e->windows.value(0), {QString()});
        } else if (intIndex == 2) {
            QVariantList args{6};
            if (mblnSelection(QStringLiteral("frmSelMovimentiMagazzino"), args))
                run(QStringLiteral("frmSaldoArticolo"), args);
        }
    } else if (g == QLatin1String("mnuSchede")) {
        switch (intIndex) {
        case 0: run(e->windows.value(0), {1}); break;
        case 1: run(e->windows.value(0), {2}); break;
        case 5:
        case 6:
        case 7: {
            QVariantList args{intIndex == 5 ? 1 : intIndex == 6 ? 2 : 4};
            if (mblnSelection(QStringLiteral("frmSelDareAvere"), args))
                run(QStringLiteral("frmSchedaContabile"), args);
            break;
        }
        case 9: {
            QVariantList args;
            if (mblnSelection(QStringLiteral("frmSelSaldoContabile"), args))
                run(QStringLiteral("frmStampaSaldoContabile"), args.mid(0, 5) << false);
            break;
        }
        case 11: {
            QVariantList args;
            if (mblnSelection(QStringLiteral("frmSelLiquidazioneIva"), args))
                run(QStringLiteral("frmStampaLiquidazioneIva"), args.mid(0, 3) << false);
            break;
        }
        case 13: {
            QVariantList args;
            if (mblnSelection(QStringLiteral("frmSelProvAgenti"), args))
                run(QStringLiteral("frmStampaProvAgenti"),
                    {args.value(0), args.value(1), QString::number(args.value(2).toInt()),
                     QString::number(args.value(3).toInt()), args.value(4), args.value(5), false});
            break;
        }
        default: run(e->windows.value(0)); break;
        }
    } else if (g == QLatin1String("mnuStatistiche")) {
        QVariantList args{intIndex == 0 ? 1 : 2};
        if (!mblnSelection(QStringLiteral("frmFiltriStatistiche"), args))
            return;
        // args: kind; day, month, year of the first and of the last date;
        // code and name.
        auto date = [&args](int first) {
            return args.value(first).toString() + u'/' + args.value(first + 1).toString() + u'/'
                   + args.value(first + 2).toString();
        };
        if (intIndex == 0)
            run(QStringLiteral("rptStatData"), {date(1), date(4)});
        else
            run(QStringLiteral("rptStatCliente"), {args.value(7), args.value(8)});
    } else {
        run(e->windows.value(0));
    }
}

void mdifrmMain::mCloseAllChildren()
{
    setEnabled(false);
    mSetPointerHourglass();
    QApplication::processEvents();
    mUnloadAllChildren(m_area);
    mSetPointerNormal();
    setEnabled(true);
}

void mdifrmMain::mSetDatabase()
{
    if (frmSetDatabase::RunMe() != -1)
        return;
    mintShowMessageAs(255, MsgKind::Warning);
    mCloseAllChildren();
}

void mdifrmMain::mChangeYear()
{
    if (frmSelAnno::RunMe(QStringLiteral("Esercizio"), QStringLiteral("Selezionare l'anno di esercizio")) != -1)
        return;
    mintShowMessageAs(255, MsgKind::Warning);
    setEnabled(false);
    mSetPointerHourglass();
    QApplication::processEvents();
    lblAnno->setText(QStringLiteral("ESERCIZIO ") + QString::number(gintFiscalYear));
    mUnloadAllChildren(m_area);
    mSetPointerNormal();
    setEnabled(true);
}

void mdifrmMain::mShowHelp()
{
    if (gstrHelpFile.isEmpty() || !QFileInfo(gstrHelpFile).isFile()
        || !QDesktopServices::openUrl(QUrl::fromLocalFile(gstrHelpFile)))
        mintShowMessageAs(122, MsgKind::Error);
}

void mdifrmMain::mFillWindowList()
{
    for (QAction *a : std::as_const(m_windowList)) {
        mnuFinestre->removeAction(a);
        a->deleteLater();
    }
    m_windowList.clear();
    const QList<QMdiSubWindow *> subs = m_area->subWindowList();
    if (subs.isEmpty())
        return;
    m_windowList.append(mnuFinestre->addSeparator());
    int n = 0;
    for (QMdiSubWindow *sub : subs) {
        ++n;
        QAction *a = mnuFinestre->addAction(QStringLiteral("&%1 %2").arg(n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_area->activeSubWindow());
        QPointer<QMdiSubWindow> target(sub);
        connect(a, &QAction::triggered, this, [this, target] {
            if (target) {
                if (target->isMinimized())
                    target->showNormal();
                m_area->setActiveSubWindow(target);
            }
        });
        m_windowList.append(a);
    }
}

void mdifrmMain::mTile(bool blnHorizontally)
{
    QList<QMdiSubWindow *> subs;
    for (QMdiSubWindow *s : m_area->subWindowList())
        if (s->isVisible() && !s->isMinimized())
            subs.append(s);
    if (subs.isEmpty())
        return;
    const QRect area = m_area->viewport()->rect();
    const int n = int(subs.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow *s = subs[i];
        if (s->isMaximized())
            s->showNormal();
        // Horizontally: one above the other, each the full width.
        if (blnHorizontally) {
            const int h = area.height() / n;
            s->setGeometry(0, i * h, area.width(), i == n - 1 ? area.height() - i * h : h);
        } else {
            const int w = area.width() / n;
            s->setGeometry(i * w, 0, i == n - 1 ? area.width() - i * w : w, area.height());
        }
    }
}

void mdifrmMain::mArrangeIcons()
{
    const QRect area = m_area->viewport()->rect();
    int x = 0;
    int y = area.height();
    for (QMdiSubWindow *s : m_area->subWindowList()) {
        if (!s->isMinimized())
            continue;
        const QSize size = s->size();
        if (x > 0 && x + size.width() > area.width()) {
            x = 0;
            y -= size.height();
        }
        s->move(x, y - size.height());
        x += size.width();
    }
}
