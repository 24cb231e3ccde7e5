#pragma once
// PartyEntryWindow: what the customer window frmAnaCliente and the supplier
// window frmAnaFornitore have in common. Both are large-style entry windows
// over the parties table tb_clienti with four tabs: registry data
// ("Anagra&fica"), sale conditions, goods destination and the address for
// documents, and the posting account. A party is known by its identity
// I_CodCliente alone; the two windows differ by the side they keep
// (PartySide): the customer window also keeps the agent and the commission
// and its account is A_CodConto, the supplier window's is A_CodContoFor; the
// check box on tab 0 adds the other side ("CLIFOR"). The party is read
// and written through PartyStore and checked through the party rules; the
// window keeps the order of the checks, their messages and the focus.
#include "masters/data/partyrecord.h"
#include "ui/entrywindow.h"

class AmountField;
class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

// The window half of a side: names, captions and messages. The table half
// (types, account column) is PartyTableSide.
struct PartySide
{
    bool blnCustomer = true;
    const char *name = "";        // "frmAnaCliente"
    QString strCaption;           // "Anagrafica Cliente"
    QString strNoun;              // "Cliente": "Nuovo Cliente", "Modifica Cliente"
    const char *chkName = "";     // "chkFornitore"
    QString strChkCaption;        // "Salva anc&he come fornitore"
    QString strCountSubject;      // "clienti"
    int intNotFoundMessage = 0;   // 271 / 272
    int intIdentityMessage = 0;   // 116 / 269

    const PartyTableSide &table() const { return PartyTableSide::of(blnCustomer); }

    // The customer side (True) or the supplier side.
    static PartySide of(bool blnCustomer);
};

class PartyEntryWindow : public EntryWindow
{
    Q_OBJECT
protected:
    PartyEntryWindow(const PartySide &side, int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

    // A change reads its party through the store (formShowRecord is not
    // used); a new party opens as the family opens it.
    void formLoad() override;
    void formPrepare() override;
    void formReset() override;
    void formModeSet() override;
    void formShowRecord(const DbRows &) override {}
    bool formCheck() override;
    // The checks, then the write through the store: a VAT number that
    // another party carries asks 270 first.
    void formSave() override;
    QStringList formGridCells(const QString &strId, const QString &strCode, const QString &strDesc) override;
    QWidget *firstField() override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    struct TownBoxes
    {
        QLineEdit *txtComune = nullptr;
        QPushButton *cmdTrova = nullptr;
        QLineEdit *txtProvincia = nullptr;
        QLineEdit *txtCap = nullptr;
    };

    void buildAnagrafica(QWidget *page);
    void buildCondizioni(QWidget *page);
    void buildDocumenti(QWidget *page);
    void buildContabilita(QWidget *page);
    QLineEdit *textBox(QWidget *page, const char *name, int intMaxLength);
    CodeField *codeField(QWidget *page, const char *label, int top, LookupKind kind, int intTab, const char *cod,
                         const char *des, const char *trova, CodeField::LookupFn lookup, CodeField::SearchFn search);
    AmountField *amountField(QWidget *page, const char *caption, const char *name, int top, int intIntLength,
                             int intIntWidth, const char *unit);
    TownBoxes townField(QWidget *page, const char *comune, const char *trova, const char *provincia, const char *cap);
    // A heading, an address box and the town boxes below it; returns the
    // address box.
    QLineEdit *addressGroup(QWidget *page, const char *title, int top, const char *indirizzo, TownBoxes &town);

    void SetTabOrder(int intTab, bool blnTab0, bool blnTab1, bool blnTab2, bool blnTab3);
    void tabMain_Click(int intTab);
    void txtAnaRagSoc_Change();
    void cmdTrovaComune_Click(const TownBoxes &town);
    bool ResolveCodeFields();
    void showRecord(const PartyRecord &record);
    // The party as the boxes hold it now (texts trimmed, amounts in their
    // stored form).
    PartyRecord recordFromControls() const;
    static PartyAddress addressOf(const QLineEdit *txtIndirizzo, const TownBoxes &town);
    // Brings a group of address boxes to a save: all empty, filled from the
    // main address; partly filled, message intMessage; else as is.
    bool checkAddressGroup(QLineEdit *txtIndirizzo, const TownBoxes &town, int intMessage);
    // False after intMessage when a box of the amount is not a number (the
    // refused box selected).
    bool checkAmount(AmountField *field, int intMessage);

    PartySide m_side;

    QTabWidget *tabMain = nullptr;
    QList<QWidget *> m_pages;
    QList<QLabel *> m_actionLabels;

    QLineEdit *txtAnaRagSoc = nullptr;
    QLineEdit *txtAnaIndirizzo = nullptr;
    TownBoxes m_anaTown;
    QLineEdit *txtAnaPIva = nullptr;
    QLineEdit *txtAnaCodiceFiscale = nullptr;
    QLineEdit *txtAnaTelefono = nullptr;
    QLineEdit *txtAnaFax = nullptr;
    QLineEdit *txtAnaEMail = nullptr;
    QLineEdit *txtAnaCellulare = nullptr;
    QPlainTextEdit *txtAnaNote = nullptr;
    QCheckBox *chkOther = nullptr;   // chkFornitore / chkCliente

    CodeField *m_fldPagamento = nullptr;
    CodeField *m_fldBanca = nullptr;
    CodeField *m_fldListino = nullptr;
    CodeField *m_fldIva = nullptr;
    AmountField *m_fldFido = nullptr;
    CodeField *m_fldAgente = nullptr;    // customer only
    AmountField *m_fldProvv = nullptr;   // customer only

    QLineEdit *txtDestMerciIndirizzo = nullptr;
    TownBoxes m_destTown;
    CodeField *m_fldVettore = nullptr;
    CodeField *m_fldPorto = nullptr;
    QLineEdit *txtInvioFattIndirizzo = nullptr;
    TownBoxes m_invioTown;

    CodeField *m_fldConto = nullptr;
};
