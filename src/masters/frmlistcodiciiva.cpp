/*
 * Supplies the shared list window with the query, columns, usage test, delete statement and report
 * settings for VAT codes. All the behaviour specific to this list sits in that settings record;
 * beyond it the class only opens the entry window for the key it is given.
 */
#include "masters/frmlistcodiciiva.h"

#include "masters/frmanacodiciiva.h"

namespace {

ListSpec vatListSpec()
{
    ListSpec s;
    s.name = "frmListCodiciIva";
    s.strSubject = QStringLiteral("Codici Iva");
    s.strSubjectLabel = QStringLiteral("CODICI IVA");
    s.intSubjectLabelWidth = 1005;
    s.strListSql = QStringLiteral("SELECT I_CodIva, A_CodIva, A_IvaDescrizione, A_IvaPercentuale "
                                  "FROM tb_codici_iva ORDER BY A_IvaDescrizione COLLATE ITNOCASE");
    s.strFormat = QStringLiteral("<Id |<Codice |<Descrizione |<Percentuale");
    s.widths = {0, 2000, 5000, 2000};
    s.strCountSubject = QStringLiteral("codici iva");
    // Deleting and modifying use different keys. The usage query and the delete statement both
    // compare A_CodIva, hence column 1, while modifying hands over the identity in column 0. For a
    // row with identity 7 and code "22", a delete works with "22" and a change with "7".
    s.intDeleteKeyCol = 1;
    s.intModifyKeyCol = 0;
    s.strUsageSql = QStringLiteral("SELECT I_CodRegistrazione FROM tb_prima_nota_main WHERE A_CodIva = ?");
    s.intUsageMessage = 319;
    s.strDeleteSql = QStringLiteral("DELETE FROM tb_codici_iva WHERE A_CodIva = ?");
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListCodiciIva"),
                                              QStringLiteral("ListCodiciIva_Order_Codice"),
                                              QStringLiteral("ListCodiciIva_Order_Desc"));
    s.tips = {QStringLiteral("Nuova Codice Iva"),         QStringLiteral("Modifica Codice Iva"),
              QStringLiteral("Elimina Codice Iva"),       QStringLiteral("Anteprima Lista Codici Iva"),
              QStringLiteral("INS - Nuovo codice iva"),   QStringLiteral("F2 - Modifica codice iva"),
              QStringLiteral("CANC - Elimina codice iva"), QStringLiteral("F7 - Trova codice iva")};
    return s;
}

} // namespace

void frmListCodiciIva::RunMe() { ListWindow::mOpen<frmListCodiciIva>(); }

frmListCodiciIva::frmListCodiciIva() : ListWindow(vatListSpec()) {}

// The returned 0 does not depend on what was done in the entry window.
int frmListCodiciIva::openEntry(int enmAction, const QString &strKey)
{
    frmAnaCodiciIva::RunMe(enmAction, flexMain, staRows, strKey);
    return 0;
}
