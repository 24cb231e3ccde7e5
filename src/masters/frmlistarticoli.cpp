/*
 * Sets up the article list by giving the shared list window its query, columns, key columns and
 * delete statement, and adds an export button with a menu. The base reports toolbar keys to
 * toolbarButtonClick, which turns each export key into an order and a reload choice for
 * ExportArticles. Opening an article passes the grid and the row label on to the entry window.
 */
#include "masters/frmlistarticoli.h"

#include "admin/data/importexport.h"
#include "core/openers.h"
#include "masters/frmanaarticolo.h"
#include "ui/filedialogs.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// These keys tie the toolbar button and its menu entries to the branches of toolbarButtonClick; a
// key used in only one of the two places would do nothing when clicked.
const QString kEsporta = QStringLiteral("esporta");
const QString kEspCodice = QStringLiteral("esp_codice");
const QString kEspDescrizione = QStringLiteral("esp_descrizione");

ListSpec articleListSpec()
{
    ListSpec s;
    s.name = "frmListArticoli";
    s.strSubject = QStringLiteral("Articoli");
    s.strSubjectLabel = QStringLiteral("ARTICOLI O MERCI");
    s.intSubjectLabelWidth = 1800;
    // The four selected columns, the four headings in strFormat and the four widths go together by
    // position, so a new column has to be added to all three. The identity comes first with width
    // 0.
    s.strListSql = QStringLiteral("SELECT I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura "
                                  "FROM tb_articoli ORDER BY A_ArtDescrizione COLLATE ITNOCASE");
    s.strFormat = QString::fromUtf8("<Id |<Codice |<Descrizione |<Unità di Misura");
    s.widths = {0, 2000, 6000, 2500};
    s.strCountSubject = QStringLiteral("articoli");
    // Column 0 holds I_CodArticolo, the column that the delete statement compares with its
    // parameter; this index and that WHERE clause have to change together.
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.strDeleteSql = QStringLiteral("DELETE FROM tb_articoli WHERE I_CodArticolo = ?");
    s.report = ListReport::codeAndDescription(QStringLiteral("rptListArticoli"),
                                              QStringLiteral("ListArticoli_Order_Codice"),
                                              QStringLiteral("ListArticoli_Order_Desc"));
    s.tips = {QStringLiteral("Nuovo Articolo"),         QStringLiteral("Modifica Articolo"),
              QStringLiteral("Elimina Articolo"),       QStringLiteral("Anteprima Lista Articoli"),
              QStringLiteral("INS - Nuovo articolo"),   QStringLiteral("F2 - Modifica articolo"),
              QStringLiteral("CANC - Elimina articolo"), QStringLiteral("F7 - Trova articolo")};
    s.lstRecordButtons = {kEsporta};
    return s;
}

} // namespace

void frmListArticoli::RunMe() { ListWindow::mOpen<frmListArticoli>(); }

frmListArticoli::frmListArticoli() : ListWindow(articleListSpec())
{
    cmdTrova->setToolTip(QStringLiteral("Trova Articolo"));
    QAction *esporta = mpAddToolButton(kEsporta, QStringLiteral("Esporta"), QStringLiteral("Esporta Articoli"),
                                       QStringLiteral("document-export"));
    mAddButtonMenu(esporta, {{kEspCodice, QStringLiteral("Ordina per Codice")},
                             {kEspDescrizione, QStringLiteral("Ordina per Descrizione")}});
}

// The result is 0 whatever happened in the entry window, so the caller cannot learn of a save from
// it.
int frmListArticoli::openEntry(int enmAction, const QString &strKey)
{
    frmAnaArticolo::RunMe(enmAction, flexMain, staRows, strKey);
    return 0;
}

void frmListArticoli::toolbarButtonClick(const QString &strKey)
{
    // The button itself and its "Ordina per Descrizione" entry export in the same order and differ
    // only in the reload. A key that matches none of the three is ignored.
    if (strKey == kEsporta)
        ExportArticles(ordByName, true);
    else if (strKey == kEspCodice)
        ExportArticles(ordByCode, false);
    else if (strKey == kEspDescrizione)
        ExportArticles(ordByName, false);
}

void frmListArticoli::ExportArticles(int eTipoOrd, bool blnReload)
{
    QString strEstensione;
    QString strFileName;
    // Both strings go in empty and are then passed on with the path, so the file choice has to
    // come before the export call.
    const QString strPath = mstrGetExportFileName(strEstensione, strFileName, this);
    if (strPath.isEmpty())
        return;
    mRunImportExport(cmdExport, datArticles, eTipoOrd, strPath, strFileName, strEstensione);
    // The outcome of the export is not looked at, so the reload follows a failed export too. Index
    // -1 leaves the criterion box with nothing selected.
    if (blnReload) {
        LoadList();
        cmbCriterio->setCurrentIndex(-1);
    }
}
