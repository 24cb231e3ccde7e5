/*
 * Configures the shared list window for price lists, including its own set of search criteria and
 * a second delete statement for the dependent prices. Selecting a row to change or delete works
 * through the price list's code, and the entry window's result is passed back to the base class.
 */
#include "masters/frmlistlistini.h"

#include "masters/frmanalistino.h"

#include <QPushButton>

namespace {

ListSpec priceListListSpec()
{
    ListSpec s;
    s.name = "frmListListini";
    s.strSubject = QStringLiteral("Listini");
    s.strSubjectLabel = QStringLiteral("LISTINI");
    s.intSubjectLabelWidth = 1095;
    // Price lists with equal descriptions are ordered by their code, which keeps their sequence
    // stable from one load to the next.
    s.strListSql = QStringLiteral("SELECT I_CodListino, A_CodListino, A_LisDescrizione, A_LisDataCrezione "
                                  "FROM tb_listini ORDER BY A_LisDescrizione COLLATE ITNOCASE, A_CodListino COLLATE ITNOCASE");
    s.strFormat = QStringLiteral("<ID |<Codice |<Descrizione |< Data creazione");
    s.widths = {0, 1500, 6000, 1500};
    s.strCountSubject = QStringLiteral("listini");
    // A data file that does not open leaves the list empty, "Totale listini: 0".
    s.blnEmptyListWhenNoDb = true;
    // The first two criteria name the same grid column twice. The date criterion pairs column 0,
    // the numeric identity, with column 3, the creation date, and asks for a numeric sort.
    s.criteria = {{QStringLiteral("Codice"), 1, flexSortStringAscending, 1},
                  {QStringLiteral("Descrizione"), 2, flexSortStringAscending, 2},
                  {QStringLiteral("Data creazione"), 0, flexSortNumericAscending, 3}};
    // Both delete statements compare A_CodListino, so the key has to be the code in column 1; the
    // identity in column 0 would not fit either of them.
    s.intDeleteKeyCol = 1;
    s.intModifyKeyCol = 1;
    s.strDeleteSql = QStringLiteral("DELETE FROM tb_listini WHERE A_CodListino = ?");
    s.lstDeleteAlsoSql = {QStringLiteral("DELETE FROM tb_listini_base WHERE A_CodListino = ?")};
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListListini"),
                                              QStringLiteral("ListListini_Order_Codice"),
                                              QStringLiteral("ListListini_Order_Desc"));
    s.tips = {QStringLiteral("Nuovo Listino"),         QStringLiteral("Modifica Listino"),
              QStringLiteral("Elimina Listino"),       QStringLiteral("Anteprima Lista Listini"),
              QStringLiteral("INS - Nuovo listino"),   QStringLiteral("F2 - Modifica listino"),
              QStringLiteral("CANC - Elimina listino"), QStringLiteral("F7 - Trova listino")};
    return s;
}

} // namespace

void frmListListini::RunMe() { ListWindow::mOpen<frmListListini>(); }

frmListListini::frmListListini() : ListWindow(priceListListSpec())
{
    cmdTrova->setToolTip(QStringLiteral("Trova Listino"));
}

int frmListListini::openEntry(int enmAction, const QString &strKey)
{
    // The entry window's own result goes back unchanged, so its meaning for the caller is set by
    // frmAnaListino::RunMe.
    return frmAnaListino::RunMe(enmAction, flexMain, staRows, strKey);
}
