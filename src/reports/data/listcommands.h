#pragma once
// The statements of the printed lists, read through the data environment
// deMERVO: the two commands of each master list (by code, by the
// descriptive field), the customer and supplier lists rebuilt at every run,
// and the chart of accounts and accounting reasons with the order chosen.
#include "core/db.h"

#include <QList>
#include <QString>
#include <QStringList>

// The statement of a master-list command ("ListCausali_Order_Desc"); empty
// for a name that is none of them.
QString mstrMasterListStatement(const QString &strCommand);
// Every master-list command name.
QStringList mlstMasterListCommands();
// Registers in deMERVO the master-list commands that are not there yet.
void mRegisterMasterListCommands();

// The parties list: the seven columns of tb_clienti for the two types of the
// customer (blnSuppliers false: CLI, CLIFOR) or the supplier list (FOR,
// CLIFOR), in code or in name order (then code); with blnChosenOnly only the
// codes bound by mblnBindChosenParties on the same connection.
QString mstrPartyListStatement(bool blnSuppliers, bool blnByName, bool blnChosenOnly);
// Binds the chosen codes into a temporary table of the connection (replacing
// those of an earlier run), so that a choice of any size reads as one
// statement.
bool mblnBindChosenParties(const DbConn &conn, const QList<qlonglong> &lstCodes, DbError &err);

// The chart lists: ListMastri, ListGruppi, ListConti, ListCausaliContabili.
enum class ChartOrder { None, Code, Description };
// The statement of a chart command in the given order (empty for an
// unknown name).
QString mstrChartListStatement(const QString &strCommand, ChartOrder enmOrder);
// The order a key asks for: "CODICE" and "DESC", upper-cased; anything else
// none.
ChartOrder menmChartOrder(const QString &strKey);
