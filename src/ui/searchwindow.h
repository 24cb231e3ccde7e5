#pragma once
// SearchWindow: the modal pickers through which an entry window or a
// document wizard lets the user choose one record of a master table.
//
// The window reads the whole table with one statement into its grid
// (flexMain), the user moves to a row with the find box (F7), the arrow keys
// or the mouse and confirms it (F2, Enter, double click, "F2 - &OK"); RunMe
// then hands the trimmed cells of the chosen row back through its
// by-reference arguments and returns -1. "ESC - Chi&udi", Esc and the close
// box return 0 with every output empty. Nothing is written to the data file.
//
// A member is configuration: a SearchConfig (caption, prompt, find tip,
// places of the controls, the list it reads and the column of each output)
// given to the constructor, and a static RunMe that calls runSearch with the
// caller's arguments:
//
//     int frmListSearchPagamenti::RunMe(QString &strCodice, QString &strDescrizione)
//     {
//         frmListSearchPagamenti frm;
//         return frm.runSearch({&strCodice, &strDescrizione});
//     }
//
// The hooks (cellText, formChoose, ownArrowKeys, and formLoad for the
// members with a list switch) carry what a member does beyond that.
#include "core/db.h"
#include "core/dbtexts.h"
#include "ui/modaldialog.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class FlexGrid;
class QLabel;
class QLineEdit;
class QPushButton;

// Reads the rows of a list on an open connection, silently, as the texts the
// grid shows: true when rows came back, false when none did or the statement
// failed (err says which). The members give the named lists of
// search/data/pickerlists.h.
using SearchListReader = std::function<bool(const DbConn &conn, DbTexts &texts, DbError &err)>;

// What one load of the grid reads and how it shows it.
struct SearchList
{
    SearchListReader read{};   // the one statement
    QString strHeader{};       // the grid's FormatString ("<Codice |<Descrizione")
    QList<int> widths{};       // twips, one per column
    QList<int> capitalised{};  // columns shown through mstrCapitalize
    QList<int> madeCols{};     // columns whose cells the member's cellText makes
    int intFindCol = 1;        // the one column that the find searches
};

// Places of the controls as left, top, width, height in twips; the client
// area as width by height.
struct SearchLayout
{
    int intClientWidth = 6105;
    int intClientHeight = 4380;
    QRect prompt{150, 240, 1170, 195};
    QRect find{1410, 180, 4035, 315};
    QRect findButton{5580, 180, 405, 315};
    QRect grid{120, 720, 5865, 2955};
    QRect findHint{120, 3900, 1245, 255};
    QRect ok{3450, 3810, 1155, 435};
    QRect close{4860, 3810, 1155, 435};

    // The customer picker's: client area 6840 x 4620, grid 6585 x 3255.
    static SearchLayout wide();
    // The narrower one of most members: 6105 x 4380, grid 5865 x 2955.
    static SearchLayout narrow();
    // The same with the prompt intPromptWidth wide and the find box from
    // intFindLeft to intFindRight.
    SearchLayout withPrompt(int intPromptWidth, int intFindLeft, int intFindRight) const;
};

struct SearchConfig
{
    const char *name = "";             // the window's name (its class)
    QString strCaption{};
    QString strPrompt{};               // the label left of the find box
    QString strFindTip{};              // the tooltip of the find button
    SearchList list{};                 // what the load reads
    QList<int> outputCols{};           // the grid column of each output of RunMe
    SearchLayout layout = SearchLayout::narrow();
    const char *promptName = "lblTipo";    // "Label1" in some members
    bool blnFindTipOnHint = false;     // "F7 - Trova" shows the find tip as well
    bool blnShowWithoutDb = true;      // false: when the data file does not open the
                                       // window is never shown and RunMe returns 0
};

class SearchWindow : public GatedDialog
{
    Q_OBJECT
protected:
    explicit SearchWindow(const SearchConfig &config);

    // Loads and shows the window, then copies its outputs into the caller's
    // arguments (empty unless a row was chosen) and returns -1 when a row
    // was chosen, 0 otherwise. The arguments beyond the configured output
    // columns are filled by formChoose of the member.
    int runSearch(std::initializer_list<QString *> outputs);

    // The load: the configured list, then the marker "Focus" (unless the data
    // file did not open and the configuration keeps the window hidden then).
    void formLoad() override;

    // Reads a list into the grid: hourglass, own connection, the list's
    // reader (the database error window on failure), alsoRead on the same
    // connection, close;
    // then the header and widths and either the rows with the first one
    // selected, grid and OK enabled, or the empty list with the grid
    // disabled, no highlight and OK disabled. The rows stay in the block of
    // texts read: the grid makes a row's cells only when it is asked for one
    // that cellText makes (a capitalised or a made column).
    struct LoadResult
    {
        bool blnOpened = false;   // the connection opened
        bool blnRows = false;     // rows came back and fill the grid
    };
    LoadResult mLoadList(const SearchList &list,
                         const std::function<void(const DbConn &)> &alsoRead = {});

    // Text of a cell from its text as read (NULL as the empty text): through
    // mstrCapitalize in a capitalised column, as read in any other. A member
    // that makes other columns names them in its list's madeCols.
    virtual QString cellText(int intCol, const QString &strRead) const;
    // The OK action's outputs: each output column's cell of the current row,
    // trimmed. Members with further outputs add them.
    virtual void formChoose();
    // A control that keeps Up and Down for itself while it has the focus.
    virtual QWidget *ownArrowKeys() const { return nullptr; }

    // The trimmed text of a cell of the current row.
    QString currentCell(int intCol) const;

    QWidget *firstField() override;
    void formKeyDown(QKeyEvent *e) override;
    void formClosedByFrame() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    const SearchConfig m_config;
    QStringList m_outputs;
    // A double click on the grid chooses the row (the article picker lets
    // its caller turn this off).
    bool m_blnDblClickChooses = true;

    QLabel *lblTipo = nullptr;
    QLineEdit *txtMain = nullptr;
    QPushButton *cmdTrova = nullptr;
    FlexGrid *flexMain = nullptr;
    QLabel *lblTrova = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdChiudi = nullptr;

private:
    // True when cellText makes the column's cells (else they show as read).
    bool cellMade(int intCol) const;
    void cmdTrova_Click();
    bool findFrom(int intStart, const QString &strFind);
    void cmdOK_Click();
    void cmdChiudi_Click();
    void HighlightCurrentRow(bool blnScroll);

    SearchList m_list;   // the list on screen
    // Its rows as read, which the grid shows in their order (a picker never
    // sorts nor edits its rows); null while the grid is empty.
    std::shared_ptr<const DbTexts> m_read;
};
