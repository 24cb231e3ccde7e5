#pragma once
// The chart of accounts and the accounting reasons as their stores see
// them. Masters, groups, accounts and reasons are known by their text code:
// loaded, updated and deleted by it, the code never changing once saved
// and compared without regard to letter case. The list query of each gives
// the list's grid columns in order; the load the entry window's values.
#include "core/tablestore.h"

#include <QString>

// tb_mastri: code, description, class. Kept while a group names it.
TableDef mastersTable();
// tb_gruppi with its master (a group whose master is missing is neither
// listed nor loaded). List: code, description, master description, type
// text. Load: code, master code, master description, description, type.
// Kept while an account, a reason line or a journal line names it.
TableDef groupsTable();
// tb_conti with its group and the group's master. List: code, description,
// group description, master description, type text. Load: code,
// description, group code, group description, master code, master
// description, type. Kept while a reason line, a journal line or a party's
// counter-account names it.
TableDef accountsTable();
// tb_causali_contabili_main. List: code, description, movement label, "*"
// for a default reason. Deleted with its model lines, kept while a journal
// registration names it.
TableDef accountingReasonsTable();

// The text of a group type ("Cliente", "Fornitore") and of an account type
// ("Normale", "Banca", "Cassa", "Iva"); empty for any other value. The type
// is compared upper-cased.
QString mstrGroupTypeText(const QString &strType);
QString mstrAccountTypeText(const QString &strType);

// The label of a movement code ("Generico", "Vendita", ...), upper-cased
// first; empty for any other.
QString mstrMovementText(const QString &strMovement);

// Silent lookups of the entry windows: the first row, or Empty when the
// code is blank, unknown, or the statement failed (nothing shown).
// A class: A_CodClasse, A_ClasseDescrizione.
DbRows classRows(const QString &strCode);
// A master: A_CodMastro, A_MastroDescrizione.
DbRows masterRows(const QString &strCode);
// A group with its master's description (empty when the master is
// missing): A_CodGruppo, A_GruppoDescrizione, A_CodMastro,
// A_MastroDescrizione.
DbRows groupRows(const QString &strCode);
