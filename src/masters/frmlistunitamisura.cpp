/*
 * Describes the units-of-measure list as a ListSpec and passes it to the ListWindow base when the
 * window is constructed; the queries, columns, labels and tips all sit in that one value. RunMe
 * opens the window, and openEntry forwards the action, the grid and the key to the entry window.
 */
#include "masters/frmlistunitamisura.h"

#include "masters/frmanaunitamisura.h"

namespace {

ListSpec unitListSpec()
{
    ListSpec s;
    s.name = "frmListUnitaMisura";
    s.strSubject = QString::fromUtf8("Unità di Misura");
    s.strSubjectLabel = QStringLiteral("UNITA' DI MISURA");
    s.intSubjectLabelWidth = 1635;
    s.strListSql = QStringLiteral("SELECT I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione "
                                  "FROM tb_unita_misura ORDER BY A_UmDescrizione COLLATE ITNOCASE");
    s.strFormat = QStringLiteral("<Id |<Codice |<Descrizione");
    // Column 0 carries the identity and has width 0, so it stays out of sight while it still
    // serves as the key for delete and modify below. Widths, strFormat and the SELECT list go by
    // position: a new column needs an entry in all three.
    s.widths = {0, 2000, 8000};
    s.strCountSubject = QString::fromUtf8("unità di misura");
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.strDeleteSql = QStringLiteral("DELETE FROM tb_unita_misura WHERE I_CodUnitaMisura = ?");
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListUnitaMisura"),
                                              QStringLiteral("ListUnitaMisura_Order_Codice"),
                                              QStringLiteral("ListUnitaMisura_Order_Desc"));
    s.tips = {QString::fromUtf8("Nuova Unità di Misura"),
              QString::fromUtf8("Modifica Unità di Misura"),
              QString::fromUtf8("Elimina Unità di Misura"),
              QString::fromUtf8("Anteprima Lista Unità di Misura"),
              QString::fromUtf8("INS - Nuova unità di misura"),
              QString::fromUtf8("F2 - Modifica unità di misura"),
              QString::fromUtf8("CANC - Elimina unità di misura"),
              QString::fromUtf8("F7 - Trova unità di misura")};
    return s;
}

} // namespace

void frmListUnitaMisura::RunMe() { ListWindow::mOpen<frmListUnitaMisura>(); }

frmListUnitaMisura::frmListUnitaMisura() : ListWindow(unitListSpec()) {}

int frmListUnitaMisura::openEntry(int enmAction, const QString &strKey)
{
    frmAnaUnitaMisura::RunMe(enmAction, flexMain, staRows, strKey);
    return 0;
}
