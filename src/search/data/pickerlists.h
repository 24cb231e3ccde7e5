#pragma once
// The lists of the pickers. Each reads, on the caller's open connection and
// without showing anything, the rows one picker shows: its grid's columns in
// order, its rows in the picker's order. True when rows came back; false when
// there were none or the statement failed (err says which; rows untouched).
#include "core/db.h"

#include <QString>

#include <optional>

// Parties of a side with the "CLIFOR" ones (the kind compared in capitals),
// by company name then code: I_CodCliente, A_CliRagioneSociale,
// A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia.
bool readCustomerList(const DbConn &conn, DbRows &rows, DbError &err);
bool readSupplierList(const DbConn &conn, DbRows &rows, DbError &err);

// Every province with its towns and each town with every postcode (a
// province without towns and a town without postcodes still give a row),
// by town, province, postcode: town, province code, postcode.
bool readTownList(const DbConn &conn, DbRows &rows, DbError &err);

// Goods destinations by description then code: code, description, address,
// postcode, town, province.
bool readDestinationList(const DbConn &conn, DbRows &rows, DbError &err);

// Agents and carriers by name then code: code, name, town, province.
bool readAgentList(const DbConn &conn, DbRows &rows, DbError &err);
bool readCarrierList(const DbConn &conn, DbRows &rows, DbError &err);

// Banks by name then number: number, name, branch, town, ABI, CAB, account,
// CIN.
bool readBankList(const DbConn &conn, DbRows &rows, DbError &err);

// Price lists by description then code: code, description, creation date
// as stored.
bool readPriceListList(const DbConn &conn, DbRows &rows, DbError &err);

// Classes and ledgers (mastri) by description then code: code, description.
bool readClassList(const DbConn &conn, DbRows &rows, DbError &err);
bool readLedgerList(const DbConn &conn, DbRows &rows, DbError &err);

// Groups with their ledger (a group whose ledger is missing is left out), by
// description then code: code, description, ledger code, ledger description.
bool readGroupList(const DbConn &conn, DbRows &rows, DbError &err);

// Accounts with their group (an account whose group is missing is left
// out), of the group strGroup unless it is empty or blanks (compared as
// given: no wildcard), by description then code: code, description, group
// code, group description.
bool readAccountList(const DbConn &conn, const QString &strGroup, DbRows &rows, DbError &err);

// The group a party list stands in: the lowest code among the groups of the
// type ("C" for the customers, "F" for the suppliers).
struct PartyListGroup
{
    QString code;
    QString description;
};
std::optional<PartyListGroup> firstGroupOfType(const DbConn &conn, const QString &strType, DbError &err);

// Articles by description then code: code, description, unit.
bool readArticleList(const DbConn &conn, DbRows &rows, DbError &err);

// Quotes of a year by number: number, date (day/month/year as stored, a
// missing part empty), customer, subject.
bool readQuoteList(const DbConn &conn, int intYear, DbRows &rows, DbError &err);

// Accounting reasons by description then code: code, description, movement
// code.
bool readAccountingReasonList(const DbConn &conn, DbRows &rows, DbError &err);

// Code tables of two columns (code, description), by description then code
// unless said otherwise.
bool readPaymentTermList(const DbConn &conn, DbRows &rows, DbError &err);
bool readTransportReasonList(const DbConn &conn, DbRows &rows, DbError &err);
bool readShippingList(const DbConn &conn, DbRows &rows, DbError &err);
bool readGoodsAppearanceList(const DbConn &conn, DbRows &rows, DbError &err);
bool readFreightTermList(const DbConn &conn, DbRows &rows, DbError &err);
bool readPaymentTypeList(const DbConn &conn, DbRows &rows, DbError &err);
bool readDueDateTypeList(const DbConn &conn, DbRows &rows, DbError &err);
// In the data file's order.
bool readUnitList(const DbConn &conn, DbRows &rows, DbError &err);
bool readVatCodeList(const DbConn &conn, DbRows &rows, DbError &err);
