#pragma once
// The model-line editor of the accounting reason window: a group code
// field, an account code field (a party code under a customers or suppliers
// group), the sign and the buttons that add or store a line (F3), open or
// drop the change of the current line (F12) and remove it (F10), over the
// window's line grid. It writes only the grid and the list of removed
// lines' identities; the reason's save turns them into statements.
//
// Grid columns: 0 Id ("0" for a line not yet stored), 1 group type, 2
// account type, 3 group description, 4 group, 5 account, 6 description, 7
// sign; the first four hidden.
#include "ui/codefield.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTimer;
class QWidget;

// What a description box's lookup left: the description as shown and the
// type (group: "", "C", "F"; account: "N", "B", "C", "I", empty for a party).
struct LookupTag
{
    QString strDescription;
    QString strType;
};

class ReasonLineEditor : public QObject
{
    Q_OBJECT
public:
    // The controls are made inside frame; host is the window's pending
    // lookup; movement gives the movement code chosen ("" for none).
    ReasonLineEditor(QGroupBox *frame, CodeFieldHost *host, std::function<QString()> movement);

    static const QString kGridFormat;
    static const QList<int> kGridWidths;

    FlexGrid *grid() const { return flexMain; }
    QLineEdit *txtCodGruppo() const { return m_txtCodGruppo; }
    QLineEdit *txtCodConto() const { return m_txtCodConto; }
    QComboBox *segno() const { return cmbSegno; }
    const QStringList &removedIds() const { return m_lstRemoved; }
    bool blnEditing() const { return m_blnEditing; }

    // The grid empty and laid out again, F12 and F10 disabled.
    void resetGrid();
    // New reason: the boxes, their lookups, the sign and the removed list
    // emptied; a change under way dropped.
    void resetForNew();
    // Fills the grid with stored lines (after resetGrid).
    void showLines(const QList<QStringList> &rows);

    // The window's keys: F3, F10, F12, Up and Down. True when the key was
    // the editor's.
    bool handleKey(int intKey);

    // Handlers (public for the window's keys and the tests).
    void cmdSalvaScri_Click();
    void cmdModificaScri_Click();
    void cmdCancellaScri_Click();
    void SelectPreviousLine();
    void SelectNextLine();
    void SetLineAddMode();
    void SetLineEditMode();
    void HighlightCurrentLine(bool blnScroll, bool blnFocus);

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void setMode(bool blnEditing);
    void setGroupTag(const LookupTag &tag);
    void setAccountTag(const LookupTag &tag);
    void clearLine();
    bool refuse(int intMessage, QWidget *focus, const QString &strAt = QString());
    // The picker closed: the grid enabled again a moment later.
    void startListEnable();
    DbRows lookupAccount(const QString &strCode);
    bool blnPartyGroup() const;
    void moveLine(int intStep);

    QPointer<CodeFieldHost> m_host;
    std::function<QString()> m_fnMovement;
    CodeField *m_fldGruppo = nullptr;
    CodeField *m_fldConto = nullptr;
    QLineEdit *m_txtCodGruppo = nullptr;
    QLineEdit *m_txtDescGruppo = nullptr;
    QLineEdit *m_txtCodConto = nullptr;
    QLineEdit *m_txtDescConto = nullptr;
    QComboBox *cmbSegno = nullptr;
    QPushButton *cmdSalvaScri = nullptr;
    QPushButton *cmdModificaScri = nullptr;
    QPushButton *cmdCancellaScri = nullptr;
    QLabel *lblAzione = nullptr;
    QLabel *picModificaScri1 = nullptr;
    QLabel *picModificaScri2 = nullptr;
    FlexGrid *flexMain = nullptr;
    QTimer *tmrListEnable = nullptr;

    LookupTag m_groupTag;
    LookupTag m_accountTag;
    QStringList m_lstRemoved;
    bool m_blnEditing = false;
};
