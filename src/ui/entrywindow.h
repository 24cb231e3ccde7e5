#pragma once
// EntryWindow: the master-data entry windows (frmAna + subject). A list
// window opens one as a modal dialog to enter new records (action 1) or to
// change the record of its current row (action 2, the key from the list's
// key column). The window checks the record and writes it through the
// TableStore of its table (EntrySpec::table), then writes it straight into the caller's grid (the blank row 1 of an "empty" grid, or
// a new last row; the current row after a change) and the count into the
// caller's panel "rows"; after filling an empty list it re-enables the list
// (ListWindow::mSetEnableControl). After a new record the window empties
// itself and stays open for the next one; after a change it closes.
//
// Both styles share the buttons "INS - &Nuovo", "F2 - &Salva" (default
// button, Enter) and "ESC - Chi&udi" (cancel button) with their keys, the
// mode caption in the window's caption and lblAction, the code box txtCodice
// (locked on a change) with the propose button cmdProponiCodice and F4, the
// description box, the messages 127, 128 and 129 (or the member's own), and
// the update of the caller. The length limits of the window's boxes count
// characters, as the data file's text columns do (mCountLimitsInCharacters:
// a member that changes a limit later sets it with mSetCharLimit). A change
// whose record was deleted meanwhile shows the member's not-found message
// and leaves the caller's grid alone.
//
// Styles: Large (the payment-term window's kind) is gated: a record that
// cannot be read shows the member's not-found message (or the database
// error) and opens no window; it disables "INS - &Nuovo" in new mode, takes
// F4 only without Shift, Ctrl or Alt, and writes the description into the
// caller's grid with a capital first letter. Small (the VAT-code window's
// kind) always opens: a record that cannot be read leaves the boxes as
// designed, in modify mode, with no message of its own (a database failure
// has shown its error); it keeps "INS - &Nuovo" enabled and takes F4 with
// any modifier. The EntrySpec says the rest (messages, grid description,
// identity test).
//
// A member is configuration (EntrySpec) and hooks: formPrepare (fills its
// lists at load), formReset (its new-mode defaults, after every text box was
// emptied), formShowRecord (fills the controls from the loaded row),
// formCheck (its own checks after 127 and 128), formRecord (its columns after
// code and description) and formGridCells (its row of the caller's grid).
// The member places the controls the base makes and adds its own:
//
//     int frmAnaPagamento::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
//                                const QString &strMainCodice)
//     {
//         frmAnaPagamento frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
//         return frm.runEntry();
//     }
#include "core/db.h"
#include "core/messages.h"
#include "core/tablestore.h"
#include "core/variant.h"
#include "ui/codefield.h"
#include "ui/flexgrid.h"
#include "ui/modaldialog.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

class QPlainTextEdit;
class QPushButton;

// The action an entry window is opened with (enmActionForm).
enum ActionForm : int { actNew = 1, actModify = 2 };

enum class EntryStyle { Large, Small };

// One written column and its value.
using EntryColumn = TableColumn;

struct EntrySpec
{
    const char *name = "";              // "frmAnaPagamento"
    EntryStyle enmStyle = EntryStyle::Large;
    QString strNewCaption;              // "Nuovo Pagamento"
    QString strModifyCaption;           // "Modifica Pagamento"
    // False: the window's caption stays as designed; only lblAction follows
    // the mode.
    bool blnCaptionFollowsMode = true;

    // The table: its identity (the record key), code and description
    // columns, the load of the record to change, the unique columns of the
    // duplicate test (the code: intDuplicateMessage) and the update's fixed
    // condition. The window reads and writes through its TableStore.
    TableDef table;
    // The caller's panel "rows": "Totale " + this + ": " + count.
    QString strCountSubject;

    int intCodeLength = 10;
    int intDescLength = 50;
    int intDescMessage = 128;           // a member with a name box: its own message
    int intNotFoundMessage = 0;         // the record to change is gone
    int intDuplicateMessage = 129;      // a code already used
    int intDuplicateKind = MsgKind::Warning;
    // After the duplicate message the code box has the focus with its whole
    // text selected, for retyping (false: the caret as it was).
    bool blnSelectCodeOnDuplicate = false;
    int intIdentityMessage = 0;         // no identity after an insert; 0: not tested
    // After intIdentityMessage the record is stored all the same: true
    // counts that insert as a save (RunMe returns -1), false leaves the
    // saved flag as it was.
    bool blnSavedWithoutIdentity = false;
    bool blnCapitaliseGridDescription = true;
    // With blnCapitaliseGridDescription: only a new record appended to a
    // grid that held records shows the capital; the blank row of an "empty"
    // grid and a rewritten row show the description as typed.
    bool blnCapitaliseAppendedOnly = false;
    // The marker column of the caller's grid (ListSpec::intMarkerCol): a new
    // row's marker cell takes the marker style. -1 none.
    int intMarkerCol = -1;

    // False: the window has no code and description boxes of the family
    // (its record is known by its identity alone): txtCodice, txtDescrizione,
    // cmdProponiCodice and lblAction stay hidden, and the save makes no code
    // or description check and no code duplicate test; the member's
    // formCheck makes every check and resolves a pending code itself.
    bool blnCodeAndDescription = true;
    // The hint shown while the editable code box has the focus; empty: the
    // style's ("lblProponiCodice" "F4 - Proponi Codice" large, "lblF4"
    // "F4 - Proponi codice" small).
    QString strProposeHintName;
    QString strProposeHint;

    // The code box stays editable (and a tab stop) when a record is changed:
    // the members whose code can change; the focus then starts in it.
    bool blnCodeEditableOnModify = false;
    // False: no code proposal (no button, no F4, no hint).
    bool blnProposeCode = true;
    // Above 0: the description is a multi-line box (a QPlainTextEdit named
    // txtDescrizione, intDescLength characters at most) holding at most this
    // many line breaks while typing; the description stored is its text,
    // trimmed, through LimitDescriptionLines, and the caller's grid gets its
    // text trimmed.
    int intDescLineBreaks = 0;
    // Digits of the code that the propose command makes (4: 1000 to 9999).
    int intProposeDigits = 4;
};

class EntryWindow : public GatedDialog
{
    Q_OBJECT
public:
    ~EntryWindow() override;

    int mode() const { return m_mode; }
    const QString &strKey() const { return m_strKey; }
    const EntrySpec &config() const { return m_spec; }
    // True after any save that reached the caller's grid.
    bool blnSaved() const { return m_blnSaved; }

protected:
    EntryWindow(const EntrySpec &config, int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                const QString &strKey);

    // Loads, shows (when the load succeeded) and returns -1 when at least one
    // save reached the caller's grid, else 0. Call it once, from RunMe.
    int runEntry();

    // --- hooks -----------------------------------------------------------------
    // Fills the member's lists before the record is loaded.
    virtual void formPrepare() {}
    // New mode: the member's defaults, after every text box was emptied.
    virtual void formReset() {}
    // Fills the controls from the loaded row (the row of the table's load query).
    virtual void formShowRecord(const DbRows &row) = 0;
    // The member's own checks, after the code and the description; False
    // after its message (the focus put into the field at fault).
    virtual bool formCheck() { return true; }
    // The member's columns, written after code and description.
    virtual QList<EntryColumn> formRecord() { return {}; }
    // After the mode was prepared (both modes, after formReset in new mode),
    // before the focus moves.
    virtual void formModeSet() {}
    // With the save's connection open, after the family's own duplicate test
    // and before the write: the member's own tests. It may close the
    // connection and open a new one (around a question); False ends the save
    // (the connection is closed by the family).
    virtual bool formBeforeWrite(DbConn &conn)
    {
        Q_UNUSED(conn);
        return true;
    }
    // The row of the caller's grid: identity, code and description
    // (strDesc already as the grid shows it), then the member's columns.
    virtual QStringList formGridCells(const QString &strId, const QString &strCode,
                                      const QString &strDesc)
    {
        return {strId, strCode, strDesc};
    }
    // The save command ("F2 - &Salva", F2): SaveRecord unless the member
    // writes more than its one record (it then ends a successful save with
    // mRecordSaved).
    virtual void formSave() { SaveRecord(); }

    // --- routines ----------------------------------------------------------------
    void SetFormMode(bool blnFocus);
    bool LoadRecord();
    bool SaveRecord();
    void ProposeCode();
    // After a successful save: a new record becomes a row of the caller's
    // grid (the count written, a list that was empty enabled again) and the
    // window is emptied for the next one; a changed record rewrites the
    // current row from column 1 and the window closes. RunMe then gives -1.
    void mRecordSaved(const QStringList &cells);
    // After an insert whose new identity could not be read: the member's
    // message (intIdentityMessage), the saved flag as blnSavedWithoutIdentity
    // says, the caller's grid left alone and the window emptied for the next
    // record.
    void mIdentityNotRead();
    // A field's caption label, placed in twips beside a box whose top is
    // intTop (the text sits on the box's line).
    static QLabel *mpCaption(QWidget *parent, const QString &strText, int intLeft, int intTop, int intWidth);

    CodeFieldHost *codeFields() const { return m_codeFields; }
    // The caller's grid (nullptr when it is gone).
    FlexGrid *callerGrid() const { return m_grid; }

    // Shows a warning (or the kind given) and puts the focus into control;
    // returns False, for the checks.
    bool refuse(int intMessage, QWidget *control, const QString &strAt = QString(),
                int intKind = MsgKind::Warning);

    void formLoad() override;
    void formKeyDown(QKeyEvent *e) override;
    QWidget *firstField() override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // Controls made by the family (the member places them).
    QPushButton *cmdNuovo = nullptr;
    QPushButton *cmdSalva = nullptr;
    QPushButton *cmdChiudi = nullptr;
    QPushButton *cmdProponiCodice = nullptr;
    QLabel *lblAction = nullptr;
    QLabel *lblProponiCodice = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLineEdit *txtDescrizione = nullptr;            // one-line description
    QPlainTextEdit *txtDescrizioneLines = nullptr;  // multi-line (intDescLineBreaks)

    // The description box, whichever kind it is.
    QWidget *descriptionBox() const;

private:
    void cmdNuovo_Click();
    void cmdChiudi_Click();
    void updateProposeHint();

    EntrySpec m_spec;
    int m_mode = actNew;
    QPointer<FlexGrid> m_grid;
    QPointer<QLabel> m_panel;
    QString m_strKey;
    bool m_blnSaved = false;
    CodeFieldHost *m_codeFields = nullptr;
};
