#pragma once
// frmStampaContabilizzazioneEsito: the printed outcome of a posting run, one
// card per document of the result window's list (number, date, customer,
// total, then the result over the last three columns), without totals;
// shown modally over the result window.
#include "ui/preview/listpreviewwindow.h"

class QTreeWidget;

class frmStampaContabilizzazioneEsito : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaContabilizzazioneEsito(QWidget *parent = nullptr);

    // objListView: the result window's list; strTipoDoc "VE" or "NC";
    // blnPrint True prints without showing the window.
    void RunMe(QTreeWidget *objListView, const QString &strTipoDoc, bool blnPrint);

protected:
    PrintTable mCard(int intRow) override;
};
