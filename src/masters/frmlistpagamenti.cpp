/*
 * Configures the shared list window for payment terms: three columns, a usage test before
 * deleting, and the report orders. The class adds no buttons or criteria of its own and only
 * forwards a chosen key to the entry window, returning that window's result.
 */
#include "masters/frmlistpagamenti.h"

#include "masters/frmanapagamento.h"

namespace {

ListSpec paymentListSpec()
{
    ListSpec s;
    s.name = "frmListPagamenti";
    s.strSubject = QStringLiteral("Pagamenti");
    s.strSubjectLabel = QStringLiteral("PAGAMENTI");
    s.intSubjectLabelWidth = 1095;
    s.strListSql = QStringLiteral("SELECT I_CodPagamento, A_CodPagamento, A_PagDescrizione "
                                  "FROM tb_pagamenti ORDER BY A_PagDescrizione COLLATE ITNOCASE");
    s.strFormat = QStringLiteral("<Id |<Codice |<Descrizione");
    s.widths = {0, 2000, 8000};
    s.strCountSubject = QStringLiteral("pagamenti");
    // The delete key is the code in column 1, because the usage query and the delete statement
    // both compare A_CodPagamento. A change uses the identity in column 0, so the two indexes are
    // not interchangeable.
    s.intDeleteKeyCol = 1;
    s.intModifyKeyCol = 0;
    s.strUsageSql =
        QStringLiteral("SELECT I_CodRegistrazione FROM tb_prima_nota_main WHERE A_CodPagamento = ?");
    s.intUsageMessage = 318;
    s.strDeleteSql = QStringLiteral("DELETE FROM tb_pagamenti WHERE A_CodPagamento = ?");
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListPagamenti"),
                                              QStringLiteral("ListPagamenti_Order_Codice"),
                                              QStringLiteral("ListPagamenti_Order_Desc"));
    s.tips = {QStringLiteral("Nuovo Pagamento"),         QStringLiteral("Modifica Pagamento"),
              QStringLiteral("Elimina Pagamento"),       QStringLiteral("Anteprima Lista Pagamenti"),
              QStringLiteral("INS - Nuovo pagamento"),   QStringLiteral("F2 - Modifica pagamento"),
              QStringLiteral("CANC - Elimina pagamento"), QStringLiteral("F7 - Trova pagamento")};
    return s;
}

} // namespace

void frmListPagamenti::RunMe() { ListWindow::mOpen<frmListPagamenti>(); }

frmListPagamenti::frmListPagamenti() : ListWindow(paymentListSpec()) {}

int frmListPagamenti::openEntry(int enmAction, const QString &strKey)
{
    // Gives back -1 when at least one save reached the grid and 0 otherwise, so the base class can
    // tell the two cases apart.
    return frmAnaPagamento::RunMe(enmAction, flexMain, staRows, strKey);
}
