#pragma once
// CodeField: a box in which the user types the code of a record of another
// table, a locked description box beside it and a find button that opens
// the table's picker. A code typed by hand is looked up when the user
// confirms it with F9 (on key release) or leaves the box; the description is
// then filled in (first letter in upper case), or the box is emptied and the
// focus kept there. A code chosen in the picker counts as found.
//
// The window that holds code fields keeps one pending lookup (LookupKind):
// the kind of the code box whose text changed since it was last resolved.
// Every change of a code box, typed or written by the window, makes its kind
// pending. CodeFieldHost holds that value, the two hint labels of the window
// ("F9 - Conf.Codice", "F11 - Apri Lista", shown while a code box has the
// focus) and ResolveCodeFields, which looks up the code of the pending box.
// The save of an entry window resolves a pending box before anything else.
//
// A field is configuration: its kind, its lookup (a routine of core/lookups
// that returns the record, column 0 the code and column 1 the description,
// or shows the master's own "does not exist" message and returns Empty) and
// its picker (the SearchWindow member's RunMe):
//
//     m_fldTipoPag = CodeField::create(this, codeFields(), lookupTipoPagamento,
//                                      QStringLiteral("TipoPagamento"), 10);
//     m_fldTipoPag->setLookup(&mvntGetTipoPagamento);
//     m_fldTipoPag->setSearch(&frmListSearchTipoPagamento::RunMe);
//
// makes txtCodTipoPagamento, txtDesTipoPagamento and cmdTrovaTipoPagamento.
#include "core/variant.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The pending lookup of a window: 0, or the kind of the code box last changed.
enum LookupKind : int {
    lookupNone = 0,
    lookupCliente = 1,
    lookupAgente = 2,
    lookupArticolo = 3,
    lookupUnitaMisura = 4,        // unit of measure
    lookupListino = 5,
    lookupCodiceIva = 6,
    lookupPagamento = 7,
    lookupBanca = 8,
    lookupVettore = 9,
    lookupPorto = 10,             // freight term
    lookupDestinazione = 11,
    lookupCausale = 12,           // transport reason
    lookupSpedizione = 13,        // shipment kind
    lookupAspettoBene = 14,       // goods appearance
    lookupPreventivo = 15,        // quote
    lookupFornitore = 16,
    lookupCausaleContabile = 17,  // accounting reason
    lookupGruppo = 18,            // group of accounts
    lookupConto = 19,             // account
    lookupTipoPagamento = 21,     // payment kind
    lookupTipoScadenza = 22,      // due-date kind
};

class CodeField;

class CodeFieldHost : public QObject
{
    Q_OBJECT
public:
    explicit CodeFieldHost(QWidget *window);

    LookupKind pending() const { return m_pending; }
    void setPending(LookupKind enmKind) { m_pending = enmKind; }
    void clearPending() { m_pending = lookupNone; }

    // Looks up the code of the pending box: True when it holds a known code
    // or nothing. The pending lookup is 0 afterwards, whatever the result.
    bool ResolveCodeFields();
    // ResolveCodeFields when a kind is pending; True otherwise.
    bool mblnResolvePending();
    // A window whose resolve routine does more than one field's lookup (the
    // journal wizard's): ResolveCodeFields runs it instead, and it takes and
    // clears the pending lookup itself.
    void setResolveRoutine(std::function<bool()> fn) { m_fnResolve = std::move(fn); }

    // The two hint labels of the window, made as children of parent with
    // their texts and tooltips, hidden.
    void createHintLabels(QWidget *parent);
    QLabel *lblConfCodice() const { return m_lblConf; }
    QLabel *lblApriLista() const { return m_lblApri; }

    CodeField *field(LookupKind enmKind) const;
    const QList<CodeField *> &fields() const { return m_fields; }

private:
    friend class CodeField;
    void add(CodeField *field) { m_fields.append(field); }
    void showHints(bool blnShow);

    LookupKind m_pending = lookupNone;
    std::function<bool()> m_fnResolve;
    QList<CodeField *> m_fields;
    QPointer<QLabel> m_lblConf;
    QPointer<QLabel> m_lblApri;
};

class CodeField : public QObject
{
    Q_OBJECT
public:
    // The record of a code, or Empty after the master's own message.
    using LookupFn = std::function<DbRows(const QString &strCode)>;
    // The picker: -1 with the chosen code and description, or 0.
    using SearchFn = std::function<int(QString &strCodice, QString &strDescrizione)>;
    // Where the focus goes when F9 or leaving the box finds no record.
    enum class OnFail {
        KeepFocus,        // stays in the code box
        FocusFindButton,  // F9 sends it to the find button; leaving keeps it
        LetGo,            // leaving is never held back; F9 leaves it where it is
    };

    // Attaches the behaviour to existing controls (cmdTrova may be null).
    CodeField(CodeFieldHost *host, LookupKind enmKind, QLineEdit *txtCod, QLineEdit *txtDes,
              QAbstractButton *cmdTrova);
    // Makes the three controls as children of parent, named "txtCod" + name,
    // "txtDes" + name and "cmdTrova" + name; the code box holds at most
    // intMaxLength characters.
    static CodeField *create(QWidget *parent, CodeFieldHost *host, LookupKind enmKind,
                             const QString &strName, int intMaxLength = 10);

    LookupKind kind() const { return m_kind; }
    QLineEdit *txtCod() const { return m_cod; }
    QLineEdit *txtDes() const { return m_des; }
    QAbstractButton *cmdTrova() const { return m_trova; }

    void setLookup(LookupFn fn) { m_fnLookup = std::move(fn); }
    void setSearch(SearchFn fn) { m_fnSearch = std::move(fn); }
    // Columns of the looked-up record that give the code and the description.
    void setColumns(int intCodeCol, int intDescCol)
    {
        m_intCodeCol = intCodeCol;
        m_intDescCol = intDescCol;
    }
    void setOnFail(OnFail enmOnFail) { m_onFail = enmOnFail; }
    // True: a code that finds no record stays in the code box (only the
    // description is emptied), for the user to correct it.
    void setKeepCodeOnFail(bool blnKeep) { m_blnKeepCode = blnKeep; }
    bool blnKeepCodeOnFail() const { return m_blnKeepCode; }
    // Called with the record after a successful lookup (a window that keeps
    // more of the record than code and description).
    void setFound(std::function<void(const DbRows &)> fn) { m_fnFound = std::move(fn); }
    // Called after a record was chosen in the picker.
    void setChosen(std::function<void()> fn) { m_fnChosen = std::move(fn); }
    // Called when a lookup found no record (after the lookup's message,
    // before the boxes are emptied): a window that brings the field's page
    // to the front.
    void setFailed(std::function<void()> fn) { m_fnFailed = std::move(fn); }
    // Called when F9 resolved the pending codes: a box whose record is
    // followed by a value to type sends the focus on.
    void setResolvedByKey(std::function<void()> fn) { m_fnResolvedByKey = std::move(fn); }
    // True: leaving the box looks the code up every time, changed or not.
    void setResolveOnEveryLeave(bool blnEvery) { m_blnEveryLeave = blnEvery; }
    // False: the box has no F9 (confirm) and F11 (picker) keys, and shows
    // no hints of them when it gets the focus.
    void setCodeKeys(bool blnKeys) { m_blnKeys = blnKeys; }

    // The trimmed code.
    QString strCode() const;
    // Writes code and description (description through mstrCapitalize,
    // also as the tooltip); the kind stays as pending as the change makes it.
    void mShow(const QString &strCode, const QString &strDescription);
    // Empties code, description and tooltip.
    void mClear();
    // A default that may be missing: shown when it has a description,
    // otherwise the field emptied.
    void mShowOrClear(const QString &strCode, const QString &strDescription);

    // This field's step of ResolveCodeFields: empty code, True; a known
    // code, rewritten as stored with its description, True; otherwise the
    // boxes emptied (the description only, with setKeepCodeOnFail), False.
    // The caller handles the pending lookup.
    bool mblnResolve();
    // The find button's picker (F11 opens it as it is). A click on the
    // button looks a code typed and not yet looked up up first, as leaving
    // the box does: when it is not found the picker does not open.
    void cmdTrova_Click();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    bool leaveCheck();
    void findButtonClicked();

    QPointer<CodeFieldHost> m_host;
    LookupKind m_kind;
    QPointer<QLineEdit> m_cod;
    QPointer<QLineEdit> m_des;
    QPointer<QAbstractButton> m_trova;
    LookupFn m_fnLookup;
    SearchFn m_fnSearch;
    std::function<void(const DbRows &)> m_fnFound;
    std::function<void()> m_fnChosen;
    std::function<void()> m_fnFailed;
    std::function<void()> m_fnResolvedByKey;
    int m_intCodeCol = 0;
    int m_intDescCol = 1;
    OnFail m_onFail = OnFail::KeepFocus;
    bool m_blnKeepCode = false;
    bool m_blnEveryLeave = false;
    bool m_blnKeys = true;
};
