#pragma once
// The main window: a multiple-document frame that holds the list and card
// windows as child windows, with the menu bar and the toolbar from which
// every part of the system opens, and the working year on the toolbar. The
// application lives as long as this window: closing it ends the application.
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;

class mdifrmMain : public QMainWindow
{
    Q_OBJECT
public:
    // Loads the one main window and shows it (not modal).
    static void RunMe();
    // The open main window, if any.
    static mdifrmMain *instance();

    explicit mdifrmMain(QWidget *parent = nullptr);
    ~mdifrmMain() override;

    QMdiArea *mdiArea() const { return m_area; }

    // The command of a menu entry (the click handler of its group).
    void mMenuClick(const QString &strGroup, int intIndex);
    // The command of a toolbar button, by its key; an unknown key does nothing.
    void mToolbarClick(const QString &strKey);
    // Switches on the entries whose windows have become available.
    void mRefreshAvailability();

protected:
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void formLoad();
    void mBuildMenus();
    void mBuildToolbar();
    void mFillWindowList();
    void mCloseAllChildren();
    void mTile(bool blnHorizontally);
    void mArrangeIcons();
    void mShowHelp();
    void mSetDatabase();
    void mChangeYear();
    // A selection dialog then a window: the dialog's result decides.
    bool mblnSelection(const QString &strDialog, QVariantList &vntArgs, bool blnOnlyConfirmed = false);

    QMdiArea *m_area = nullptr;
    QToolBar *tlbMain = nullptr;
    QFrame *fraAnno = nullptr;
    QLabel *lblContAnno = nullptr;
    QLabel *lblAnno = nullptr;
    QMenu *mnuFinestre = nullptr;
    QList<QAction *> m_windowList;
    QHash<QString, QMenu *> m_menus;
    // Menu entries and toolbar actions, with the windows each needs.
    QList<QPair<QAction *, QStringList>> m_commands;
    int m_intWinMainState = 0;
};
