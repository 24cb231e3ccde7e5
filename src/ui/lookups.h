#pragma once
// Code lookups of the master files as the code fields and the document
// windows use them: each finds one master record by the code a user typed
// or picked and returns it as a rows array in the fixed column order of
// core/lookups.h, or shows that master's own "deleted or does not exist"
// message and returns Empty. Each opens and closes its own connection and
// shows the hourglass meanwhile; a failure to connect or a failed statement
// shows the database error window instead (and no not-found message). The
// code is used exactly as passed (callers trim it).
#include "core/lookups.h"

#include <QString>

DbRows mvntGetAgente(const QString &strCodAgente);
DbRows mvntGetListino(const QString &strCodListino);
DbRows mvntGetPagamento(const QString &strCodPagamento);
DbRows mvntGetBanca(const QString &strCodBanca);
DbRows mvntGetVettore(const QString &strCodVettore);
DbRows mvntGetDestinazione(const QString &strCodDestinazione);
DbRows mvntGetPorto(const QString &strCodPorto);
DbRows mvntGetCodiceIva(const QString &strCodIva);
DbRows mvntGetCausale(const QString &strCodCausale);
DbRows mvntGetCliente(const QString &strCodCliente, bool blnShowMsg);
DbRows mvntGetFornitore(const QString &strCodFornitore, bool blnShowMsg);
DbRows mvntGetSpedizione(const QString &strCodSpedizione);
DbRows mvntGetAspettoBene(const QString &strCodAspettoBene);
DbRows mvntGetArticolo(const QString &strCodArticolo);
DbRows mvntGetUnitaMisura(const QString &strCodUnitaMisura);
DbRows mvntGetPreventivo(const QString &strNumPreventivo, const QString &strAnno, DbRows &vntRows);
DbRows mvntGetCausaleContabile(const QString &strCodCausale, DbRows &vntLines, DbRows &vntAccounts,
                               bool blnShowMsg);
DbRows mvntGetGruppo(const QString &strCodGruppo);
DbRows mvntGetConto(const QString &strCodConto, const QString &strCodGruppo);
DbRows mvntGetTipoPagamento(const QString &strCodTipoPagamento);
DbRows mvntGetTipoScadenza(const QString &strCodTipoScadenza);
