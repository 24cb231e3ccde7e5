#pragma once
// The lists of the pickers. Each reads, on the caller's open connection and
// without showing anything, the rows one picker shows: its grid's columns in
// order, its rows in the picker's order. True when rows came back; false when
// there were none or the statement failed (err says which; rows untouched).
// Each reads into DbRows (the values) or DbTexts (the texts as a grid shows
// them, without a value per cell: the pickers' own reading).
#include "core/db.h"
#include "core/dbtexts.h"

#include <QString>

#include <optional>

// Parties of a side with the "CLIFOR" ones (the kind compared in capitals),
// by company name then code: I_CodCliente, A_CliRagioneSociale,
// A_CliIndirizzo, A_CliCap, A_CliComune, A_CliProvincia.
template <class Rows> bool readCustomerList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readSupplierList(const DbConn &conn, Rows &rows, DbError &err);

// Every province with its towns and each town with every postcode (a
// province without towns and a town without postcodes still give a row),
// by town, province, postcode: town, province code, postcode.
template <class Rows> bool readTownList(const DbConn &conn, Rows &rows, DbError &err);

// Goods destinations by description then code: code, description, address,
// postcode, town, province.
template <class Rows> bool readDestinationList(const DbConn &conn, Rows &rows, DbError &err);

// Agents and carriers by name then code: code, name, town, province.
template <class Rows> bool readAgentList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readCarrierList(const DbConn &conn, Rows &rows, DbError &err);

// Banks by name then number: number, name, branch, town, ABI, CAB, account,
// CIN.
template <class Rows> bool readBankList(const DbConn &conn, Rows &rows, DbError &err);

// Price lists by description then code: code, description, creation date
// as stored.
template <class Rows> bool readPriceListList(const DbConn &conn, Rows &rows, DbError &err);

// Classes and ledgers (mastri) by description then code: code, description.
template <class Rows> bool readClassList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readLedgerList(const DbConn &conn, Rows &rows, DbError &err);

// Groups with their ledger (a group whose ledger is missing is left out), by
// description then code: code, description, ledger code, ledger description.
template <class Rows> bool readGroupList(const DbConn &conn, Rows &rows, DbError &err);

// Accounts with their group (an account whose group is missing is left
// out), of the group strGroup unless it is empty or blanks (compared as
// given: no wildcard), by description then code: code, description, group
// code, group description.
template <class Rows> bool readAccountList(const DbConn &conn, const QString &strGroup, Rows &rows, DbError &err);

// The group a party list stands in: the lowest code among the groups of the
// type ("C" for the customers, "F" for the suppliers).
struct PartyListGroup
{
    QString code;
    QString description;
};
std::optional<PartyListGroup> firstGroupOfType(const DbConn &conn, const QString &strType, DbError &err);

// Articles by description then code: code, description, unit.
template <class Rows> bool readArticleList(const DbConn &conn, Rows &rows, DbError &err);

// Quotes of a year by number: number, date (day/month/year as stored, a
// missing part empty), customer, subject.
template <class Rows> bool readQuoteList(const DbConn &conn, int intYear, Rows &rows, DbError &err);

// Accounting reasons by description then code: code, description, movement
// code.
template <class Rows> bool readAccountingReasonList(const DbConn &conn, Rows &rows, DbError &err);

// Code tables of two columns (code, description), by description then code
// unless said otherwise.
template <class Rows> bool readPaymentTermList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readTransportReasonList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readShippingList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readGoodsAppearanceList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readFreightTermList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readPaymentTypeList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readDueDateTypeList(const DbConn &conn, Rows &rows, DbError &err);
// In the data file's order.
template <class Rows> bool readUnitList(const DbConn &conn, Rows &rows, DbError &err);
template <class Rows> bool readVatCodeList(const DbConn &conn, Rows &rows, DbError &err);
