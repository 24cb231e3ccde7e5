#pragma once
// frmListArticoli, "Lista Articoli": the articles of tb_articoli, addressed by
// their hidden identity. Besides the family's buttons it exports the
// articles ("Esporta", ordered by description, then the list reloads; its
// drop-down "Ordina per Codice" and "Ordina per Descrizione" without a
// reload) through frmImportaEsporta. A delete touches no other table: price
// lists, documents and stock movements keep the article's code.
#include "ui/listwindow.h"

class frmListArticoli : public ListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListArticoli();

protected:
    int openEntry(int enmAction, const QString &strKey) override;
    void toolbarButtonClick(const QString &strKey) override;

private:
    // Asks for the file and exports the articles in the order given
    // (eTipoOrd); with blnReload the list is read again afterwards and the
    // criterion cleared. A cancelled file choice does nothing.
    void ExportArticles(int eTipoOrd, bool blnReload);
};
