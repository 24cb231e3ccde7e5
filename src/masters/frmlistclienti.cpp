/*
 * Extends the shared party list with customer export, import and an import template. The
 * constructor adds two toolbar buttons with menus, and toolbarButtonClick sends their keys to
 * three methods. Each of these asks for a file name first, stops if none was chosen, and then
 * calls the same import/export runner with a different command. Only the import reloads the list.
 */
#include "masters/frmlistclienti.h"

#include "admin/data/importexport.h"
#include "core/openers.h"
#include "masters/frmanacliente.h"
#include "ui/filedialogs.h"
#include "ui/windowpictures.h"

#include <QAction>
#include <QComboBox>

namespace {

ListSpec customerSpec()
{
    // The common party settings come ready-made from partySpec, given the customer side and the
    // Italian singular and plural; only the export button's key is added here.
    ListSpec s = PartyListWindow::partySpec("frmListClienti", PartyTableSide::customers(), QStringLiteral("Cliente"),
                                               QStringLiteral("Clienti"));
    s.lstRecordButtons = {QStringLiteral("esporta")};
    return s;
}

} // namespace

void frmListClienti::RunMe() { ListWindow::mOpen<frmListClienti>(); }

// The customer side is passed twice, once inside the settings and once to the base class, and both
// have to name the same side. The entry window is given as a function pointer, so this class needs
// no openEntry of its own.
frmListClienti::frmListClienti() : PartyListWindow(customerSpec(), PartyTableSide::customers(), &frmAnaCliente::RunMe)
{
    // The theme's picture, or the style's own where the theme has none.
    auto withIcon = [this](QAction *act, const char *theme, QStyle::StandardPixmap fallback) {
        // Sets the icon and returns the same action, which lets the call be nested inside
        // mAddButtonMenu below.
        act->setIcon(mThemeIcon(this, QString::fromLatin1(theme), fallback));
        return act;
    };
    mAddButtonMenu(withIcon(mpAddToolButton(QStringLiteral("esporta"), QStringLiteral("Esporta"),
                                            QStringLiteral("Esporta Clienti")),
                            "document-save-as", QStyle::SP_DialogSaveButton),
                   {{QStringLiteral("esp_codice"), QStringLiteral("Ordina per Codice")},
                    {QStringLiteral("esp_ragsoc"), QStringLiteral("Ordina per Ragione Sociale")}});
    mAddButtonMenu(withIcon(mpAddToolButton(QStringLiteral("importa"), QStringLiteral("Importa"),
                                            QStringLiteral("Importa Clienti")),
                            "document-open", QStyle::SP_DialogOpenButton),
                   {{QStringLiteral("modello_import"), QStringLiteral("Crea Modello Importazione")}});
}

void frmListClienti::toolbarButtonClick(const QString &strKey)
{
    // The keys are spelled out both in the constructor and here, and have to match exactly. The
    // export button and its "Ordina per Ragione Sociale" entry do the same thing.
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
        mRunImportExport(cmdExport, datCustomers, eTipoOrd, strPath, strFileName, strEstensione);
}

void frmListClienti::importCustomers()
{
    QString strEstensione, strFileName;
    // A cancelled choice returns before the reload, so the list and the selected criterion stay as
    // they were.
    const QString strPath = mstrGetImportFileName(strEstensione, strFileName, this);
    if (strPath.isEmpty())
        return;
    // The runner takes an order for every command; the user is not asked for one here, so
    // ordByName is passed.
    mRunImportExport(cmdImport, datCustomers, ordByName, strPath, strFileName, strEstensione);
    // Whatever the import did, every customer written shows.
    LoadList();
    cmbCriterio->setCurrentIndex(-1);
}

void frmListClienti::writeImportTemplate()
{
    // Uses a file chooser of its own, separate from those for export and import. The list is not
    // reloaded afterwards.
    QString strEstensione, strFileName;
    const QString strPath = mstrGetTemplateFileName(strEstensione, strFileName, this);
    if (!strPath.isEmpty())
        mRunImportExport(cmdTemplate, datCustomers, ordByName, strPath, strFileName, strEstensione);
}
