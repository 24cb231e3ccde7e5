#pragma once
// The two party lists of tb_clienti, the customer list frmListClienti and the
// supplier list frmListFornitori: ListWindow members that differ only by
// their side (PartyTableSide). Both show the twelve columns of a party with the
// party code as the key column, sort by eleven criteria, delete a party or
// only take their side away from a "CLIFOR" party (a party that the journal
// uses on a group of their side is refused), and print through the
// multi-select dialog frmSelCliFor: the list report ordered by code or by
// name, or the turnover list. The customer list also exports, imports and
// writes the empty import template (frmImportaEsporta). The list's statement
// and the delete are PartyStore's.
//
// The reports are reached by name through the window openers:
//     rptListClienti / rptListFornitori: (strDataMember, QStringList codes)
//     frmStampaListCliForFatturato: (enumTipoCliFor, QStringList codes,
//         blnPrint false, the list's grid as a QObject *)
// The codes are values for bound parameters ("?", e.g. "I_CodCliente IN (" +
// mstrPlaceholders(n) + ")"), never statement text. A printout whose window
// is not registered does nothing (no dialog either).
#include "masters/data/partyrecord.h"
#include "ui/listwindow.h"

#include <QStringList>

class QLabel;

class PartyListWindow : public ListWindow
{
    Q_OBJECT
public:
    // The side's entry window (frmAnaCliente::RunMe, frmAnaFornitore::RunMe).
    using EntryFn = int (*)(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                            const QString &strMainCodice);

    const PartyTableSide &side() const { return m_side; }

    // The ListSpec shared by both sides; strSingular "Cliente", strPlural
    // "Clienti".
    static ListSpec partySpec(const char *name, const PartyTableSide &side, const QString &strSingular,
                              const QString &strPlural);

protected:
    PartyListWindow(const ListSpec &config, const PartyTableSide &side, EntryFn fnEntry);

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
    const PartyTableSide &m_side;
    EntryFn m_fnEntry;
};
