#pragma once
// ListWindow: the master-data lists (frmList + subject). A list is a
// non-modal child window of the main window that exists once; it shows every
// record of its table in flexMain, finds a row by a typed text (F7), sorts by
// the criterion chosen in cmbCriterio, opens the table's entry window for a
// new record (Ins) or the current one (F2, double click), deletes the
// selected records after one confirmation and a usage check (Del), reloads
// (F5), prints the table's list report and closes (Esc).
//
// A member is configuration: a ListSpec given to the constructor, plus the
// one hook that opens its entry window. The static RunMe opens the window:
//
//     frmListPagamenti::frmListPagamenti() : ListWindow(paymentListSpec()) {}
//     void frmListPagamenti::RunMe() { ListWindow::mOpen<frmListPagamenti>(); }
//     int frmListPagamenti::openEntry(int enmAction, const QString &strKey)
//     {
//         return frmAnaPagamento::RunMe(enmAction, flexMain, staRows, strKey);
//     }
//
// Grid states: "empty" (Tag "empty", the header and one blank row 1, the
// buttons "modifica", "elimina", "anteprima_lista" and the grid disabled, no
// highlight, count 0) and filled (Tag empty, one row per record, those
// buttons and the grid enabled). The entry windows that a list opens write
// the saved record into flexMain and the count into the panel "rows"
// themselves (EntryWindow), and call mSetEnableControl(true) when they filled
// an empty list; the list never reloads after a save.
//
// The list is read and a record deleted through the TableStore of the
// member's table (ListSpec::table). Hooks beyond openEntry: LoadList (a
// member that reads more than its list query), DeleteListRecord (a member
// whose delete its table description does not say), printList (steps before printing), toolbarButtonClick (the
// member's own toolbar buttons, added with mpAddToolButton).
#include "core/db.h"
#include "core/tablestore.h"
#include "ui/childwindow.h"
#include "ui/flexgrid.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStatusBar;
class QToolBar;

// One item of cmbCriterio: the column sorted and its sort kind, and the
// column that the find searches while the item is chosen.
struct ListCriterion
{
    QString strCaption;
    int intSortCol = 1;
    FlexSort enmSort = flexSortNumericAscending;
    int intFindCol = 1;
    // The last key column of a sort over several columns, left to right
    // from intSortCol (-1: intSortCol alone).
    int intSortColLast = -1;

    // "Codice" (column 1, numeric) and "Descrizione" (column 2, text,
    // case-sensitive): the criteria of the code tables.
    static QList<ListCriterion> codeAndDescription();
};

// An entry of the print button's drop-down menu.
struct ListReportEntry
{
    QString strKey;          // "anteprima_lista_codice"
    QString strCaption;      // "Ordina per Codice"
    QString strDataMember;   // the command passed to the report designer
};

// The list report: the report designer (reached by name through the window
// openers, RunMe(strDataMember)), the command of the print button itself and
// the entries of its menu.
struct ListReport
{
    QString strDesigner;     // "rptListPagamenti"
    QString strDataMember;   // the print button's command (description order)
    QList<ListReportEntry> menu;

    // The code tables' report: the button and "Ordina per Descrizione" pass
    // strDescOrder, "Ordina per Codice" passes strCodeOrder.
    static ListReport codeAndDescription(const QString &strDesigner, const QString &strCodeOrder,
                                         const QString &strDescOrder);
};

// The tooltips that name the subject.
struct ListTips
{
    QString strNuovo, strModifica, strElimina, strAnteprima;      // toolbar buttons
    QString strHintNuovo, strHintModifica, strHintElimina, strHintTrova;  // status-bar hints
};

// A key-hint panel of the status bar.
struct ListHint
{
    QString strKey;
    QString strText;
    QString strTip;
};

struct ListSpec
{
    const char *name = "";          // "frmListPagamenti"
    QString strSubject;             // caption "Lista " + subject: "Pagamenti"
    QString strSubjectLabel;        // Label3, bold: "PAGAMENTI"
    QString strFindTip;             // cmdTrova's tool tip: "Trova Mastro"
    int intSubjectLabelWidth = 1095;  // twips

    // The table: the list query (identity first, code second, description
    // third, then the member's further columns), the column that the delete
    // key names, the rows that keep a record (usage) and those deleted with
    // it. The window reads and deletes through its TableStore.
    TableDef table;
    QString strFormat;              // "<Id |<Codice |<Descrizione"
    QList<int> widths;              // twips, column 0 always 0
    QString strCountSubject;        // panel "rows": "Totale " + this + ": " + count

    QList<ListCriterion> criteria = ListCriterion::codeAndDescription();
    // "aggiorna" always leaves no criterion chosen; true: clearing a chosen
    // one is also a change of criterion with none chosen (nothing sorted,
    // the current row selected, txtValore emptied and focused).
    bool blnRefreshIsCriterionChange = false;

    int intDeleteKeyCol = 1;        // the text that names the record to delete
    int intModifyKeyCol = 0;        // the text passed to the entry window

    // A record in use (TableDef::usedBy) is kept: this message ("@" = the
    // delete key) stops the delete batch.
    int intUsageMessage = 0;

    ListReport report;
    ListTips tips;

    // Buttons of the member's own (mpAddToolButton) that need a record too:
    // mSetEnableControl switches them with "modifica", "elimina" and
    // "anteprima_lista".
    QStringList lstRecordButtons;

    // A data file that does not open: false leaves the grid as it was (the
    // members of this subsystem); true shows the empty list.
    bool blnEmptyListWhenNoDb = false;
    // true: a load that finds no record leaves the grid enabled (the record
    // buttons are disabled all the same); false: the grid is disabled too.
    bool blnGridEnabledWhenEmpty = false;

    // The caption of the button "nuovo" and the text of its hint panel, for
    // the subjects that say "Nuova".
    QString strNuovoCaption = QStringLiteral("Nuovo");
    QString strNuovoHint = QStringLiteral("INS - Nuovo");

    // A marker column ("*" or nothing, e.g. an own bank): centred, its data
    // cells drawn in the marker style after every load (mGridMarkerCell);
    // -1 none.
    int intMarkerCol = -1;
    // Columns shown with a capital first letter (mstrCapitalize).
    QList<int> lstCapitalisedCols;

    // The grid's top (twips) and the margin that the resize takes from the
    // window's outer height for the grid's height.
    int intGridTop = 1680;
    int intHeightMargin = 2500;

    // A list that enters no record: without the buttons "nuovo", "modifica"
    // and "elimina" (and so without Ins, F2, Del and the double click).
    bool blnEntryButtons = true;
    // The caption of the button "anteprima_lista".
    QString strListaCaption = QStringLiteral("Lista");
    // The key-hint panels in place of the list's own ("nuovo", "modifica",
    // "elimina", "trova", "chiudi"); empty: the list's own.
    QList<ListHint> lstHints;
    // The member's own command keys (key, button), seen before the list's
    // own: each presses its button only while the button is enabled, and
    // then, with blnCommandKeysFocusGrid, gives the grid the focus.
    QList<QPair<int, QString>> commandKeys;
    bool blnCommandKeysFocusGrid = false;
};

class ListWindow : public ChildWindow
{
    Q_OBJECT
public:
    explicit ListWindow(const ListSpec &config, QWidget *parent = nullptr);
    ~ListWindow() override;

    // Opens the member's single window (or brings it to the front), sizes
    // the grid and gives the window the focus.
    template <class T> static T *mOpen()
    {
        T *w = ChildWindow::openOnce<T>();
        if (w)
            w->afterOpen();
        return w;
    }

    // Opens the member's single window for an argument: a new window is made
    // with it (T(arg)); an open one takes it through T::reconfigure(arg) and
    // reloads, keeping what the user chose. Either way it comes to the front.
    template <class T, class Arg> static T *mOpenWith(const Arg &arg)
    {
        bool blnWasOpen = false;
        T *w = ChildWindow::openOnce<T>(&blnWasOpen, arg);
        if (!w)
            return w;
        if (blnWasOpen) {
            w->reconfigure(arg);
            w->LoadList();
        }
        w->afterOpen();
        return w;
    }

    // Enables or disables the buttons that need a record ("modifica",
    // "elimina", "anteprima_lista" and the member's lstRecordButtons) and the
    // grid.
    void mSetEnableControl(bool blnEnable);

    // The list window whose grid this is (nullptr for any other grid).
    static ListWindow *mpOwnerOf(const QWidget *grid);

    const ListSpec &config() const { return m_spec; }
    // A toolbar button (or a menu entry of "anteprima_lista") by its key.
    QAction *toolButton(const QString &strKey) const;

    // The window's routines, public for the entry windows and the tests.
    // LoadList is the member's own when it reads more than its table.
    virtual bool LoadList();
    void FindInGrid();

protected:
    // Opens the member's entry window: enmAction 1 new (strKey empty) or 2
    // modify (strKey the text of the modify key column of the current row).
    // Returns the entry window's result (-1 saved), 0 when it has none.
    virtual int openEntry(int enmAction, const QString &strKey) = 0;

    // Checks and deletes one record and takes its row out of the grid. True
    // when the record was deleted or the batch is to stop (blnStop set after
    // the usage message), False when the delete failed.
    virtual bool DeleteListRecord(const QString &strCode, int intRow, bool &blnStop);

    // Runs the member's report designer with a command name.
    virtual void printList(const QString &strDataMember);

    // A toolbar button (or menu entry) the family does not know.
    virtual void toolbarButtonClick(const QString &strKey) { Q_UNUSED(strKey); }

    // The sort kind of a criterion when it is chosen (a member with a
    // direction or a sort of its own).
    virtual int criterionSort(int intIndex) const { return m_spec.criteria.at(intIndex).enmSort; }
    // The control that takes the focus when the window opens.
    virtual QWidget *openingFocus() const;
    // Up or Down of the window's keys moved the grid's current row.
    virtual void rowMovedByKey() {}
    // The order by the criterion chosen (cmbCriterio's click).
    void cmbCriterio_Click(int intIndex);

    // Adds a button of the member's own before the separator of "chiudi"
    // (or before the button strBeforeKey).
    QAction *mpAddToolButton(const QString &strKey, const QString &strCaption,
                             const QString &strTip, const QString &strIconName = QString(),
                             const QString &strBeforeKey = QString());
    // Takes a new configuration of the same member (RunMe's argument): the
    // caption, the subject label and the criteria's texts follow it; the
    // chosen criterion stays.
    void mReconfigure(const ListSpec &config);
    // Gives a button of the member's own a drop-down menu: each entry (key,
    // caption) reaches toolbarButtonClick with its key; toolButton finds it.
    void mAddButtonMenu(QAction *button, const QList<QPair<QString, QString>> &entries);

    // The start of a command on the list's rows: false (the button strKey
    // disabled) on an empty list.
    bool mblnRowCommandStart(const QString &strKey);
    // The same for a command on the current row, which (on a list with rows)
    // is scrolled to the top and selected.
    bool mblnCurrentRowCommandStart(const QString &strKey);

    // Writes "Totale <subject>: n" into the panel "rows".
    void mShowCount(int intCount);
    // The grid columns that show the read texts as they were read: each its
    // own column, the capitalised ones excepted (-1).
    QList<int> mlstOwnTextColumns() const;

    // A usage check of a member's own delete, on the delete's open
    // connection: runs strSql; when it finds a row, closes the connection, shows intMessage
    // ("@" = strAt) as information and sets blnStop. 1 used, 0 not used, -1
    // the statement failed (the connection closed, the error shown).
    int mintDeleteUsage(DbConn &conn, const QString &strSql, const QVariantList &vntParams, int intMessage,
                        const QString &strAt, bool &blnStop);

    // Takes a deleted record's row out of the grid: the only data row is
    // blanked and the grid marked "empty", any other row is removed.
    void mDropGridRow(int intRow);

    void formLoad() override;
    void formKeyDown(QKeyEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

    // Controls (objectName = the name shown).
    QToolBar *tlbMain = nullptr;
    QFrame *Line1 = nullptr;
    QFrame *Line2 = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *cmbCriterio = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtValore = nullptr;
    QPushButton *cmdTrova = nullptr;
    QLabel *Label3 = nullptr;
    FlexGrid *flexMain = nullptr;
    QStatusBar *staMain = nullptr;
    QLabel *staRows = nullptr;   // the panel "rows"

private:
    void afterOpen();
    void Form_Resize();
    void tlbMain_ButtonClick(const QString &strKey);
    void deleteSelected();
    void dispatch(const QString &strKey);
    QAction *addButton(const QString &strKey, const QString &strCaption, const QString &strTip,
                       const QString &strIconName, const QString &strBeforeKey = QString());
    // A drop-down menu of (key, caption) entries under the button; a pick
    // calls onPick with the entry's index (not while a delete runs).
    QMenu *addMenu(QAction *button, const QString &strName, const QList<QPair<QString, QString>> &entries,
                   const std::function<void(int)> &onPick);

    ListSpec m_spec;
    QList<QAction *> m_actions;
    QAction *m_sepChiudi = nullptr;
    QMenu *m_menuLista = nullptr;
    bool m_blnBusy = false;
};
