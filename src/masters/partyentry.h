#pragma once
// PartyEntryWindow: what the customer window frmAnaCliente and the supplier
// window frmAnaFornitore have in common. Both are large-style entry windows
// over the parties table tb_clienti with four tabs: registry data
// ("Anagra&fica"), sale conditions, goods destination and the address for
// documents, and the posting account. A party is known by its identity
// I_CodCliente alone; the two windows differ by the side they keep
// (PartySide): the customer window also keeps the agent and the commission
// and its account is A_CodConto, the supplier window's is A_CodContoFor; the
// check box on tab 0 adds the other side ("CLIFOR").
#include "ui/entrywindow.h"

class AmountField;
class QCheckBox;
class QPlainTextEdit;
class QTabWidget;

// The side of the parties table that a window keeps.
struct PartySide
{
    bool blnCustomer = true;
    const char *name = "";        // "frmAnaCliente"
    QString strCaption;           // "Anagrafica Cliente"
    QString strNoun;              // "Cliente": "Nuovo Cliente", "Modifica Cliente"
    QString strKind;              // "CLI" or "FOR"
    const char *chkName = "";     // "chkFornitore"
    QString strChkCaption;        // "Salva anc&he come fornitore"
    QString strAccountColumn;     // "A_CodConto" or "A_CodContoFor"
    QString strCountSubject;      // "clienti"
    int intNotFoundMessage = 0;   // 271 / 272
    int intIdentityMessage = 0;   // 116 / 269

    // The customer side (True) or the supplier side.
    static PartySide of(bool blnCustomer);
};

// A party amount (credit limit, commission) as it is stored: the whole part
// in plain digits without leading zeros, "," and the decimals as typed, or
// ",00" when no decimals were typed; "0" before typed decimals without a
// whole part; the empty text for zero or for two empty boxes. A part that is
// not digits only gives the empty text and intFault 1 (whole part) or 2
// (decimals); 0 otherwise.
QString mstrPartyAmount(const QString &strInt, const QString &strDec, int *pintFault = nullptr);

class PartyEntryWindow : public EntryWindow
{
    Q_OBJECT
protected:
    PartyEntryWindow(const PartySide &side, int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                     const QString &strMainCodice);

    void formPrepare() override;
    void formReset() override;
    void formModeSet() override;
    void formShowRecord(const DbRows &row) override;
    bool formCheck() override;
    bool formBeforeWrite(DbConn &conn) override;
    QList<EntryColumn> formRecord() override;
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
    // Brings a group of four address boxes to a save: all empty, filled
    // from the main address; partly filled, message intMessage; else as is.
    bool checkAddressGroup(const QList<QLineEdit *> &group, int intMessage);
    // The party amount of a whole part and decimals box, or False after
    // intMessage (the refused box selected).
    bool readAmount(AmountField *field, int intMessage, QString &strValue);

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

    // The values that the checks of the save worked out.
    QString m_strFido;
    QString m_strProvv;
    QString m_strTipo;
};
