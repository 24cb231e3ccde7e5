#pragma once
// The menu bar and the toolbar of the main window as tables: every menu with
// its entries (caption, shortcut key, whether it can be chosen) and the
// windows that each entry opens, and the toolbar buttons with the entry whose
// command each one runs.
#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

struct MenuGroupDef
{
    QString name;     // object name of the menu: "mnuArchivi"
    QString caption;  // "&Archivi"
    bool enabled;     // false: switched off by design ("Magaz&zino")
};

struct MenuEntryDef
{
    QString group;          // the menu's name
    int index;              // the entry's index in its group
    QString caption;        // "-" is a separator line
    QKeySequence shortcut;
    bool shown;             // false: switched off by design
    // The windows of other subsystems that the command opens, in order; the
    // entry can be chosen only when all of them are available. Empty for the
    // commands of the main window itself.
    QStringList windows;

    bool isSeparator() const { return caption == QLatin1String("-"); }
    // Object name of the entry: group + "_" + index ("mnuArchivi_0").
    QString objectName() const { return group + QLatin1Char('_') + QString::number(index); }
};

struct ToolButtonDef
{
    QString caption;  // under the picture; empty for the separator
    QString key;      // "fatture"; empty for the separator
    QString tooltip;
    QString picture;  // image of ilsToolBar
    QString group;    // the menu entry whose command the button runs
    int index;

    bool isSeparator() const { return key.isEmpty(); }
};

const QList<MenuGroupDef> &mlstMenuGroups();
const QList<MenuEntryDef> &mlstMenuEntries();
const QList<ToolButtonDef> &mlstToolButtons();
// The entry of a group and index; nullptr when there is none.
const MenuEntryDef *mpMenuEntry(const QString &strGroup, int intIndex);
