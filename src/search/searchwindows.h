#pragma once
// The pickers of the master tables, members of the SearchWindow family. Each
// RunMe opens its window modally and returns -1 with the chosen row's cells
// in its by-reference arguments, or 0 with every argument emptied.
#include "ui/searchwindow.h"

class QComboBox;
class QLabel;

// --- parties, towns and destinations -----------------------------------------

// Customers (kind "CLI" or "CLIFOR"): code, company name, address, postcode,
// town, province.
class frmListSearchClienti : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo, QString &strCap,
                     QString &strComune, QString &strProvincia);
    // The picker of a code field: code and name only.
    static int pick(QString &strCode, QString &strName);

private:
    friend class frmListSearchConti;
    frmListSearchClienti();
    static SearchList partyList();
};

// Suppliers (kind "FOR" or "CLIFOR"): the same six values.
class frmListSearchFornitore : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strRagSoc, QString &strIndirizzo, QString &strCap,
                     QString &strComune, QString &strProvincia);
    // The picker of a code field: code and name only.
    static int pick(QString &strCode, QString &strName);

private:
    friend class frmListSearchConti;
    frmListSearchFornitore();
    static SearchList partyList();
};

// Towns: one row per postcode of each town, with its province.
class frmListSearchComuni : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strNomeComune, QString &strSiglaProvincia, QString &strCap);

private:
    frmListSearchComuni();
};

// Goods destinations, whatever the document's customer.
class frmListSearchDestinazioni : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione, QString &strIndirizzo, QString &strCap,
                     QString &strComune, QString &strProvincia);
    // The picker of a code field: code and description only.
    static int pick(QString &strCode, QString &strDescription);

private:
    frmListSearchDestinazioni();
};

// --- agents, carriers, banks and price lists ---------------------------------

class frmListSearchAgenti : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchAgenti();
};

class frmListSearchVettori : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchVettori();
};

// Banks, the company's own among them; the code comes back as its digits.
class frmListSearchBanche : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strNome, QString &strAgenzia);
    // The picker of a code field: code and name only.
    static int pick(QString &strCode, QString &strName);

private:
    frmListSearchBanche();
};

class frmListSearchListini : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchListini();
};

// --- chart of accounts ---------------------------------------------------------

class frmListSearchClassi : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchClassi();
};

class frmListSearchMastri : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchMastri();
};

// Groups with their master (groups whose master is missing are not listed).
class frmListSearchGruppi : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione, QString &strCodMastro,
                     QString &strDesMastro);

private:
    frmListSearchGruppi();
};

// Accounts of a group, or the customers, or the suppliers, chosen with the
// list switch cmbLista. strCodGruppo (in: the group whose accounts show,
// empty for every group) and strTipoGruppo (in: "C" opens the customers and
// "F" the suppliers, each with the switch disabled) come back as the chosen
// row's group and its type; blnDisableSelListaConti disables the switch.
class frmListSearchConti : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione, QString &strCodGruppo,
                     QString &strDescGruppo, QString &strTipoGruppo, bool blnDisableSelListaConti);

private:
    frmListSearchConti();
    void formLoad() override;
    void formChoose() override;
    QWidget *ownArrowKeys() const override;
    void cmbLista_Click();
    void mLoadSearchList(int intIndex);

    QString m_strCodGruppo;
    QString m_strTipoGruppo;
    bool m_blnDisableSelListaConti = false;
    // The group of a party list: code, description and type, each followed
    // by the character of code 0.
    QString m_strGruppoLista;

    QLabel *Label1 = nullptr;
    QComboBox *cmbLista = nullptr;
    QLabel *lblLista = nullptr;
};

// --- articles, quotes, accounting reasons, payment terms ---------------------

// Articles: code, description, unit. With blnEnabledDblClick false a double
// click on the grid does not choose the row.
class frmListSearchArticoli : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione, QString &strUnMisura,
                     bool blnEnabledDblClick);

private:
    frmListSearchArticoli();
};

// Quotes of the year chosen in cmbYear (the working year at first): number,
// date as day/month/year, and the year of the list.
class frmListSearchPreventivi : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strData, QString &strAnno);

private:
    frmListSearchPreventivi();
    void formLoad() override;
    void formChoose() override;
    QWidget *ownArrowKeys() const override;
    void cmbYear_Click();
    void LoadQuotesOfYear(int intYear);

    QLabel *Label1 = nullptr;
    QComboBox *cmbYear = nullptr;
};

// Accounting reasons: code, description and the movement as a word.
class frmListSearchCausaliCont : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione, QString &strMovimento);

private:
    frmListSearchCausaliCont();
    QString cellText(int intCol, const QString &strRead) const override;
};

class frmListSearchPagamenti : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchPagamenti();
};

// --- units and transport codes ---------------------------------------------------

// Units in the data file's order; the find looks at the codes. Not shown
// when the data file does not open.
class frmListSearchUnitaMisura : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchUnitaMisura();
};

// Transport reasons.
class frmListSearchCausali : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchCausali();
};

class frmListSearchSpedizioni : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchSpedizioni();
};

class frmListSearchAspettoBeni : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchAspettoBeni();
};

// Freight terms.
class frmListSearchPorti : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchPorti();
};

// --- VAT codes, payment and due-date kinds ---------------------------------------

// VAT codes in the data file's order; the find looks at the codes. Not
// shown when the data file does not open.
class frmListSearchCodiciIva : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchCodiciIva();
};

class frmListSearchTipoPagamento : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchTipoPagamento();
};

class frmListSearchTipoScadenza : public SearchWindow
{
    Q_OBJECT
public:
    static int RunMe(QString &strCodice, QString &strDescrizione);

private:
    frmListSearchTipoScadenza();
};
