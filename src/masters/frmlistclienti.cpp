#include "masters/frmlistclienti.h"

#include "admin/frmimportaesporta.h"
#include "admin/importexport.h"
#include "masters/frmanacliente.h"
#include "ui/filedialogs.h"

#include <QComboBox>

namespace {

ListSpec customerSpec()
{
    ListSpec s = PartyListWindow::partySpec("frmListClienti", PartyListSide::customers(), QStringLiteral("Cliente"),
                                               QStringLiteral("Clienti"));
    s.lstRecordButtons = {QStringLiteral("esporta")};
    return s;
}

} // namespace

void frmListClienti::RunMe() { ListWindow::mOpen<frmListClienti>(); }

frmListClienti::frmListClienti() : PartyListWindow(customerSpec(), PartyListSide::customers(), &frmAnaCliente::RunMe)
{
    mAddButtonMenu(mpAddToolButton(QStringLiteral("esporta"), QStringLiteral("Esporta"),
                                   QStringLiteral("Esporta Clienti"), QStringLiteral("document-save-as")),
                   {{QStringLiteral("esp_codice"), QStringLiteral("Ordina per Codice")},
                    {QStringLiteral("esp_ragsoc"), QStringLiteral("Ordina per Ragione Sociale")}});
    mAddButtonMenu(mpAddToolButton(QStringLiteral("importa"), QStringLiteral("Importa"),
                                   QStringLiteral("Importa Clienti"), QStringLiteral("document-open")),
                   {{QStringLiteral("modello_import"), QStringLiteral("Crea Modello Importazione")}});
}

void frmListClienti::toolbarButtonClick(const QString &strKey)
{
    if (strKey == QLatin1String("esporta") || strKey == QLatin1String("esp_ragsoc"))
        exportCustomers(ordByName);
    else if (strKey == QLatin1String("esp_codice"))
        exportCustomers(ordByCode);
    else if (strKey == QLatin1String("importa"))
        importCustomers();
    else if (strKey == QLatin1String("modello_import"))
        writeImportTemplate();
}

void frmListClienti::exportCustomers(int eTipoOrd)
{
    QString strEstensione, strFileName;
    const QString strPath = mstrGetExportFileName(strEstensione, strFileName, this);
    if (!strPath.isEmpty())
        frmImportaEsporta::RunMe(cmdExport, datCustomers, eTipoOrd, strPath, strFileName, strEstensione);
}

void frmListClienti::importCustomers()
{
    QString strEstensione, strFileName;
    const QString strPath = mstrGetImportFileName(strEstensione, strFileName, this);
    if (strPath.isEmpty())
        return;
    frmImportaEsporta::RunMe(cmdImport, datCustomers, ordByName, strPath, strFileName, strEstensione);
    // Whatever the import did, every customer written shows.
    LoadList();
    cmbCriterio->setCurrentIndex(-1);
}

void frmListClienti::writeImportTemplate()
{
    QString strEstensione, strFileName;
    const QString strPath = mstrGetTemplateFileName(strEstensione, strFileName, this);
    if (!strPath.isEmpty())
        frmImportaEsporta::RunMe(cmdTemplate, datCustomers, ordByName, strPath, strFileName, strEstensione);
}
