#pragma once
// Code lookups of the master files: each finds one master record by the
// code a user typed or picked and returns it as a rows array in a fixed
// column order, or shows that master's own "deleted or does not exist"
// message and returns Empty. Each opens and closes its own connection; the
// code is used exactly as passed (callers trim it); text codes compare
// without regard to case, numbers (banks, parties, quotes) as numbers.
#include "core/variant.h"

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

// "FROM tb_clienti c" with the masters of its codes left-joined: p payment
// term, b bank, l price list, i VAT code, v carrier, po freight term, a agent
// and co the posting account of the side (A_CodConto of a customer,
// A_CodContoFor of a supplier); ends in a blank.
QString mstrPartyFromSql(bool blnCustomer);

// Column indexes of a party found by mvntGetCliente / mvntGetFornitore that
// differ between the two: the payment term's fixed day and the VAT code's
// non-deductible share.
namespace PartyCol {
inline constexpr int CustomerGiornoFisso = 48;
inline constexpr int CustomerIvaIndetraibile = 49;
inline constexpr int SupplierIvaIndetraibile = 48;
inline constexpr int SupplierGiornoFisso = 49;
}
