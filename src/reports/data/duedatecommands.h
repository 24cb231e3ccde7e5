#pragma once
// The statements of the printed due-date lists, read through deMERVO: the
// sales instalments of tb_scadenze (ListScadenzeVendite) and the purchase
// instalments of tb_scadenze_acquisti with the supplier's document of their
// "AC" registration (ListScadenzeAcquisti), of the working year, a month or
// the whole year, unpaid, paid or both; and the total the report prints.
#include "core/variant.h"

#include <QString>
#include <QVariantList>

// The two commands.
QString mstrDueDateCommand(bool blnPurchases);

// The statement as the report runs it, with its values in vntParams (every
// value bound): instalments whose own year (N_ScaAnno) is intYear; with
// intPeriodo 1 to 12 only that month, stored as "3" or "03"; intTipo 0
// unpaid, 1 paid, anything else both. Columns I_CodScadenza, A_ScaData,
// A_ScaCliFor, (purchases: A_ScaProtocollo,) A_ScaImportoTot, A_ScaPagata
// ("No"/"Si"), (purchases: A_ScaDocumento, sales: A_ScaDocumento before the
// amount). A NULL part leaves its joined text NULL (printed empty).
QString mstrDueDateStatement(bool blnPurchases, int intYear, int intPeriodo, int intTipo, QVariantList &vntParams);

// The statement the command is registered with: the same columns from the
// due-date table alone, no filter (the purchase document empty).
QString mstrDueDateDesignStatement(bool blnPurchases);

// Registers both commands in deMERVO when they are not there yet.
void mRegisterDueDateCommands();

// The filter caption of intTipo: "Non Pagate", "Pagate", "Tutte".
QString mstrDueDateFilterCaption(int intTipo);

// The total of the rows' amounts (column 4) (each added through AddAmountToTotal, a
// text that is no number counting 0) as money text: "1.235,00", "0,00".
QString mstrDueDateTotal(const DbRows &rows);
