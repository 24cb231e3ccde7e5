#pragma once
// A party of tb_clienti: a customer ("CLI"), a supplier ("FOR") or both
// ("CLIFOR"), known by its identity I_CodCliente. Customers and suppliers
// share the table and the record; the side (PartyTableSide) says which rows
// a window sees, which posting account column it keeps and which journal
// groups name its parties.
#include <QString>
#include <QtGlobal>

// enumCliFor / enumTipoCliFor: 1 customers, 16 suppliers (every value other
// than 1 means suppliers).
inline constexpr int kCliForCustomers = 1;
inline constexpr int kCliForSuppliers = 16;

// What tells one side of the parties table from the other.
struct PartyTableSide
{
    bool blnCustomer;
    int enumCliFor;             // kCliForCustomers / kCliForSuppliers
    QString strOwnType;         // "CLI": the type of the side's own parties
    QString strOtherType;       // "FOR": what a "CLIFOR" party becomes without this side
    QString strGroupKind;       // "C": journal lines on groups of this kind name the side's parties
    QString strAccountColumn;   // "A_CodConto" / "A_CodContoFor": the side's posting account

    static const PartyTableSide &customers();
    static const PartyTableSide &suppliers();
    static const PartyTableSide &of(bool blnCustomer);
    // From enumCliFor: 1 customers, any other value suppliers.
    static const PartyTableSide &ofCliFor(int enumCliFor);
};

// One of the four address groups of a party: the main address, the goods
// destination and the address for documents.
struct PartyAddress
{
    QString strIndirizzo;
    QString strComune;
    QString strProvincia;
    QString strCap;
};

// A code of a master that the party names (payment term, price list, ...)
// and, after a load, the description its master gives; blnFound is False
// when no master row has the code (the description is then empty).
struct PartyCode
{
    QString strCode;
    QString strDescription;
    bool blnFound = false;
};

// The party's bank: a number; a load also reads the bank's name and agency
// (blnHasAgency: the agency is not null).
struct PartyBank
{
    qint64 lngCode = 0;
    QString strName;
    QString strAgency;
    bool blnFound = false;
    bool blnHasAgency = false;
};

struct PartyRecord
{
    qint64 lngId = 0;   // I_CodCliente; 0 for a party not yet saved

    // Registry data.
    QString strRagioneSociale;
    PartyAddress main;
    QString strPartitaIva;
    QString strCodiceFiscale;
    QString strTelefono;
    QString strFax;
    QString strEmail;
    QString strCellulare;
    QString strNote;
    // A_CliTipo as stored: "CLI", "FOR" or "CLIFOR" (a load gives the
    // stored case).
    QString strTipo;

    // Sale conditions. The amounts are in their stored form (partyAmount).
    PartyCode pagamento;
    PartyBank banca;
    PartyCode listino;
    PartyCode iva;
    QString strFido;
    // The customer side: agent and commission.
    PartyCode agente;
    QString strProvvigione;

    // Goods destination, carrier, freight terms and the address for documents.
    PartyAddress destinazione;
    PartyCode vettore;
    PartyCode porto;
    PartyAddress invioFatture;

    // The posting account of the side the record was read or is written for.
    PartyCode conto;
};
