#pragma once
// The two party lists of tb_clienti, the customer list frmListClienti and the
// supplier list frmListFornitori: ListWindow members that differ only by
// their side (PartyListSide). Both show the twelve columns of a party with the
// party code as the key column, sort by eleven criteria, delete a party or
// only take their side away from a "CLIFOR" party (a party that the journal
// uses on a group of their side is refused), and print through the
// multi-select dialog frmSelCliFor: the list report ordered by code or by
// name, or the turnover list. The customer list also exports, imports and
// writes the empty import template (frmImportaEsporta).
//
// The reports are reached by name through the window openers:
//     rptListClienti / rptListFornitori: (strDataMember, QStringList codes)
//     frmStampaListCliForFatturato: (enumTipoCliFor, QStringList codes,
//         blnPrint false, the list's grid as a QObject *)
// The codes are values for bound parameters ("?", e.g. "I_CodCliente IN (" +
// mstrPlaceholders(n) + ")"), never statement text. A printout whose window
// is not registered does nothing (no dialog either).
#include "ui/listwindow.h"

#include <QStringList>

// enumCliFor / enumTipoCliFor: 1 customers, 16 suppliers (every value other
// than 1 means suppliers).
inline constexpr int kCliForCustomers = 1;
inline constexpr int kCliForSuppliers = 16;

// The values that tell one side from the other.
struct PartyListSide
{
    int enumCliFor;          // 1 customers, 16 suppliers
    QString strOwnType;      // "CLI": the type a delete removes
    QString strOtherType;    // "FOR": what a "CLIFOR" party becomes
    QString strGroupKind;    // "C": journal lines on groups of this kind block the delete
    int intUsageMessage;     // 316

    static const PartyListSide &customers();
    static const PartyListSide &suppliers();
    static const PartyListSide &of(int enumCliFor);
    // The upper-cased-type condition of the side's parties ("CLI" or "CLIFOR").
    QString typeCondition() const;
};

class QLabel;

class PartyListWindow : public ListWindow
{
    Q_OBJECT
public:
    // The side's entry window (frmAnaCliente::RunMe, frmAnaFornitore::RunMe).
    using EntryFn = int (*)(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                            const QString &strMainCodice);

    const PartyListSide &side() const { return m_side; }

    // The ListSpec shared by both sides; strSingular "Cliente", strPlural
    // "Clienti".
    static ListSpec partySpec(const char *name, const PartyListSide &side, const QString &strSingular,
                              const QString &strPlural);

protected:
    PartyListWindow(const ListSpec &config, const PartyListSide &side, EntryFn fnEntry);

    // The entry window; after a new party was saved the list is enabled
    // again, as it may have been empty before.
    int openEntry(int enmAction, const QString &strKey) override;
    bool DeleteListRecord(const QString &strCode, int intRow, bool &blnStop) override;
    // The list report of the parties ticked in frmSelCliFor; the menu entry
    // "Per Fatturato" (whose command is frmStampaListCliForFatturato) prints
    // their turnover list instead.
    void printList(const QString &strDataMember) override;
    // The turnover list of the parties ticked in frmSelCliFor.
    void printTurnover();

private:
    const PartyListSide &m_side;
    EntryFn m_fnEntry;
};
