#pragma once
// frmContabilizzazioneEsito ("Esito Contabilizzazione"): the outcome of a
// completed posting run, one row per document with the text of its result
// and an icon ("ok" for a posted document, "error" for any other), and
// "&Stampa", which previews the list.
#include "core/variant.h"
#include "ui/modaldialog.h"

class QLabel;
class QPushButton;
class QTreeWidget;

class frmContabilizzazioneEsito : public GatedDialog
{
    Q_OBJECT
public:
    // vntArrayDocumenti: the posting results array; anything that is not an
    // array opens nothing.
    static void RunMe(const DbRows &vntArrayDocumenti);

    // The role of a row's icon key ("ok" or "error").
    static constexpr int kIconKeyRole = Qt::UserRole + 1;

private:
    frmContabilizzazioneEsito();
    void formLoad() override;
    QWidget *firstField() override;
    void cmdStampa_Click();

    QLabel *lblMessaggio = nullptr;
    QTreeWidget *lvwMain = nullptr;
    QPushButton *cmdStampa = nullptr;
    QPushButton *cmdChiudi = nullptr;

    DbRows m_vntDocuments;
};
