#pragma once
// The line editors of the journal wizard (frmWizAnaPrimaNota), each in its
// step frame over its grid: the VAT lines (step 1, flexMainIva: the family's
// VatLineEditor in the journal's names, made by makeJournalVatEditor) and the
// account lines (step 2, flexMainScritture, in the frame fraSalva, with
// group, account or party, sign, amount, open item and note). Both stand on
// the family's GridLineEditor (modes, moves, removal, the grid given back
// after a search); the arithmetic is journalrules.
#include "accounting/data/journalentry.h"
#include "accounting/reasonlines.h"
#include "ui/roweditor.h"
#include "ui/vatlineeditor.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class AmountField;
class CodeField;
class CodeFieldHost;
class FlexGrid;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
struct JournalLine;

// What the editors read of the registration.
struct JournalContext
{
    std::function<QString()> movement;  // "VE", "NC", "AC", "NF", "GE"; "" without a reason
    std::function<QString()> protocol;  // the protocol box
    std::function<QString()> year;      // the registration's year
    std::function<bool()> modifying;    // a stored registration is being modified
};

// The journal's VAT lines on step frame f.
VatLineEditor *makeJournalVatEditor(QGroupBox *f, QObject *parent);

// --- account lines ---------------------------------------------------------------

// The open item of a line: number, year, movement.
struct OpenItem
{
    QString number;
    QString year;
    QString movement;
    bool isEmpty() const { return number.isEmpty() && year.isEmpty() && movement.isEmpty(); }
};

// A proposed line from a reason's model line.
struct ProposedLine
{
    QString groupType;
    QString accountType;
    QString sign;
    QString groupDescription;
    QString itemMovement;
    QString group;
    QString account;
    QString description;
    QString item;
};

class AccountLineEditor : public QObject
{
    Q_OBJECT
public:
    AccountLineEditor(QGroupBox *frame, CodeFieldHost *host, JournalContext context, QObject *parent);

    FlexGrid *grid() const { return flexMainScritture; }
    GridLineEditor *lines() const { return m_lines; }
    QWidget *firstField() const;
    QWidget *focusHolder() const { return picFocusScri; }
    QList<QWidget *> tabOrder() const;
    QComboBox *segno() const { return cmbSegno; }
    QLineEdit *txtCodGruppo() const;

    // Empties grid, editor, marks and total (ResetWizardGrids).
    void reset();
    void setDeclaredTotal(const QString &strShown);
    QString declaredTotal() const;

    // The reason's model lines as lines; the grid starts "empty".
    void proposeLines(const QList<ProposedLine> &lines);
    // The header's party into the first line of its type; its
    // counter-account into the first ordinary line that is no VAT line.
    void placeParty(const QString &strType, const QString &strCode, const QString &strName,
                    const QStringList &counterAccount);
    // The lines as the proposal and the checks read them, and the proposal
    // written back.
    QList<JournalLine> journalLines() const;
    void writeProposal(const QList<JournalLine> &lines);
    // The line of row intRow opened for editing (an open edit dropped).
    void openRow(int intRow);

    // The lines as the save writes them.
    QList<JournalEntryLine> entryLines() const;
    // A stored registration's lines, in their order, the first current.
    void loadLines(const QList<JournalEntryLine> &lines);
    // The stored lines removed (Tag of cmdCancellaScri), "0" ones left out.
    QList<qint64> removedLineIds() const;
    // The total change mark cleared (after the load filled the total).
    void clearTotalMark() { m_blnTotalChanged = false; }

    bool resolveGroup();
    bool resolveAccount();

    void cmdSalvaScri_Click();
    void cmdCancellaScri_Click();
    void cmdTrovaPartita_Click();

    // The marks read by the save and by the step moves.
    bool blnAmountsProposed() const { return m_blnAmountsProposed; }
    void setAmountsProposed(bool bln) { m_blnAmountsProposed = bln; }
    bool blnPartyLineRewritten() const { return m_blnPartyLineRewritten; }
    bool blnTotalChanged() const { return m_blnTotalChanged; }
    const QStringList &removedIds() const { return m_lstRemoved; }

    QPushButton *cmdSalvaScri = nullptr;
    QPushButton *cmdModificaScri = nullptr;
    QPushButton *cmdCancellaScri = nullptr;
    QPushButton *cmdPrecedenteScri = nullptr;
    QPushButton *cmdSuccessivaScri = nullptr;

private:
    void clearEditor();
    void copyRow(int intRow);
    void setOpenItem(const OpenItem &item);
    void applyOpenItemRule(const QString &strGroupType);
    bool refuse(int intMessage, QWidget *focus, const QString &strAt = QString());

    JournalContext m_ctx;
    QPointer<CodeFieldHost> m_host;
    GridLineEditor *m_lines = nullptr;
    FlexGrid *flexMainScritture = nullptr;
    QGroupBox *fraSalva = nullptr;
    CodeField *m_fldGruppo = nullptr;
    CodeField *m_fldConto = nullptr;
    QComboBox *cmbSegno = nullptr;
    AmountField *m_fldImporto = nullptr;
    QLineEdit *txtPartita = nullptr;
    QPushButton *cmdTrovaPartita = nullptr;
    QPushButton *cmdDelPartita = nullptr;
    QLineEdit *txtNota = nullptr;
    QLabel *lblEticListaScri = nullptr;
    QLabel *lblTotRegistrazioneScri = nullptr;
    QWidget *picFocusScri = nullptr;

    LookupTag m_groupTag;       // Tag of txtDescGruppo
    LookupTag m_accountTag;     // Tag of txtDescConto
    OpenItem m_item;            // Tag of txtPartita
    QStringList m_lstRemoved;   // Tag of cmdCancellaScri
    bool m_blnAmountsProposed = false;     // Tag of lblEticListaScri
    bool m_blnPartyLineRewritten = false;  // Tag of txtCodConto
    bool m_blnTotalChanged = false;        // Tag of lblTotRegistrazioneScri
};
