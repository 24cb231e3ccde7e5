#pragma once
// The statements of the sales statistics, read through deMERVO: the
// invoices of a date range of the working year (Statistiche_Data) and every
// sales document of one customer in the working year (Statistiche_Cliente).
#include "core/db.h"

#include <QString>
#include <QVariantList>

// A date text "d/m/yyyy" (read day first) as the number yyyymmdd; false
// when the text makes no date of the calendar.
bool mblnDateToYmd(const QString &strDate, int &lngYmd);

// Statistiche_Data as run: the invoices of intYear whose date (the stored
// day and month texts read as numbers, "3" like "03") lies from lngStart to
// lngEnd (yyyymmdd, both included), by number then customer name. Columns
// I_NumFattura, A_FattData, A_FattTipo, A_FattTotale, A_FattCliente.
QString mstrStatDataStatement(int intYear, int lngStart, int lngEnd, QVariantList &vntParams);

// Statistiche_Cliente as run: the invoices (their kind), the credit notes
// ("NOT CRED") and the delivery notes ("DDT", no amount) of intYear of the
// customer strCodice, without repeated rows, by kind text then number.
// Columns I_Numero, A_Data, A_Tipo, A_Totale.
QString mstrStatClienteStatement(int intYear, const QString &strCodice, QVariantList &vntParams);

// The names of the two commands, and their registration in deMERVO (the
// same columns from the invoice table alone, no filter) when missing.
QString mstrStatDataCommand();
QString mstrStatClienteCommand();
void mRegisterStatisticsCommands();

// The customers the statistics dialog offers: those whose kind in capitals
// is "CLI" or "CLIFOR", by name then code: I_CodCliente, A_CliRagioneSociale.
// On the caller's open connection; true when rows came back.
bool mblnReadStatisticsCustomers(const DbConn &conn, DbRows &rows, DbError &err);
// Its statement.
QString mstrStatisticsCustomersStatement();
