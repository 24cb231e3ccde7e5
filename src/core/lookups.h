#pragma once
// Code lookups of the master files, silent: each finds one master record by
// the code a user typed or picked, shows nothing and reports a failure in
// the DbError it is given.
//
// Two forms of each lookup:
// - the rows (lookupRows, accountRows, quoteRows, accountingReasonRows):
//   the record as a rows array in the lookup's fixed column order, the order
//   the code fields and the document windows read (ui/lookups.h wraps them
//   with the not-found messages);
// - the typed record (findAgent, findCustomer, ...): the same record with
//   named fields, for the routines that read a master without a window.
//
// The code is used exactly as passed (callers trim it); text codes compare
// without regard to case, numbers (banks, parties, quotes) as numbers: a code
// that is not a number code (mblnIsNumberCode) given to a lookup by number is
// not found, and no statement runs. Every lookup takes a connection: an open one is read on, an
// empty DbConn{} makes the lookup open and close a connection of its own.
#include "core/db.h"

#include <QList>
#include <QString>

#include <optional>

// --- the rows --------------------------------------------------------------------

// The masters found by one code.
enum class CodeLookup {
    Agent,            // A_CodAgente, A_AgeNome
    PriceList,        // A_CodListino, A_LisDescrizione
    PaymentTerm,      // A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento,
                      // A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale,
                      // A_PagGiornoFisso
    Bank,             // by number: I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI,
                      // A_BanCAB, A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese,
                      // A_BanCodiceControllo
    Carrier,          // A_CodVettore, A_VetRagioneSociale
    Destination,      // A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo,
                      // A_DestCap, A_DestComune, A_DestProvincia
    FreightTerm,      // A_CodPorto, A_PortoDescrizione
    VatCode,          // A_CodIva, A_IvaDescrizione, A_IvaPercentuale,
                      // B_IvaFuoriCampo, A_IvaIndetraibile
    TransportReason,  // A_CodCausale, A_CauDescrizione
    Customer,         // by number, kind "CLI" or "CLIFOR": the 57 party columns
    Supplier,         // by number, kind "FOR" or "CLIFOR": the 57 party columns
    Shipping,         // A_CodSpedizione, A_SpeDescrizione
    GoodsAppearance,  // A_CodAspettoBene, A_AbDescrizione
    Article,          // A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura
    Unit,             // A_CodUnitaMisura, A_UmDescrizione
    Group,            // with its master (a group whose master is missing is not
                      // found): A_CodGruppo, A_CodMastro, A_GruppoDescrizione,
                      // A_GruppoTipo, A_MastroDescrizione
    PaymentType,      // A_CodTipoPagamento, A_TipoPagDescrizione
    DueDateType,      // A_CodTipoScadenza, A_TipoScadDescrizione
};

// A code of a table keyed by number: 1 to 18 digits "0" to "9", nothing else
// (no sign, no blank); leading zeros are allowed.
bool mblnIsNumberCode(const QString &code);

// The row of a code: true with rows filled when found; false when not found
// or failed (err says which; rows untouched).
bool lookupRows(const DbConn &conn, CodeLookup kind, const QString &code, DbRows &rows, DbError &err);

// An account with its group and the group's master (all three must exist),
// of the group strGroup unless it is empty or blanks: A_CodConto,
// A_ContoDescrizione, A_ContoTipo, A_CodGruppo, A_GruppoDescrizione,
// A_GruppoTipo, A_CodMastro, A_MastroDescrizione.
bool accountRows(const DbConn &conn, const QString &code, const QString &group, DbRows &rows, DbError &err);

// A quote by number and year: its 37 header columns into header and its rows
// (I_CodDescPreventivo, A_CodArticolo, A_DescPreArticolo,
// A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreImpTot,
// A_DescPreTipoArticolo, A_DescPreSconto, by I_CodDescPreventivo) into
// lines. Both statements run; lines is written only when the quote has rows.
// True when the header was found.
bool quoteRows(const DbConn &conn, const QString &number, const QString &year, DbRows &header,
               DbRows &lines, DbError &err);

// An accounting reason (A_CodCausale, A_CauDescrizione, A_CauMovimento), its
// model lines (I_CodScrittura, A_CodCausale, A_CodGruppo, A_CodConto,
// A_ScritturaSegno, A_GruppoDescrizione, A_GruppoTipo; a line whose group is
// missing is left out) and, for each line, its account's description and
// type (2 columns, one row per line). A customer ("C") or supplier ("F")
// line whose party is not found loses its account code. Without lines,
// accounts becomes Empty and lines is not written. True when the header was
// found; on a failure what was already written stays.
bool accountingReasonRows(const DbConn &conn, const QString &code, DbRows &header, DbRows &lines,
                          DbRows &accounts, DbError &err);

// "FROM tb_clienti c" with the masters of its codes left-joined: p payment
// term, b bank, l price list, i VAT code, v carrier, po freight term, a agent
// and co the posting account of the side (A_CodConto of a customer,
// A_CodContoFor of a supplier); ends in a blank.
QString mstrPartyFromSql(bool blnCustomer);

// Column indexes of a party's rows that differ between customer and
// supplier: the payment term's fixed day and the VAT code's non-deductible
// share.
namespace PartyCol {
inline constexpr int CustomerGiornoFisso = 48;
inline constexpr int CustomerIvaIndetraibile = 49;
inline constexpr int SupplierIvaIndetraibile = 48;
inline constexpr int SupplierGiornoFisso = 49;
}

// --- the typed records -----------------------------------------------------------

struct PostalAddress
{
    QString street;
    QString postCode;
    QString town;
    QString province;
};

struct FoundAgent
{
    QString code;
    QString name;
};

struct FoundPriceList
{
    QString code;
    QString description;
};

// How a payment term makes its due dates.
struct DueDateRule
{
    QString paymentType;
    QString dueDateType;
    QString dueDays;          // the days of the due dates, each followed by ";"
    int commercialYear = 0;
    QString fixedDay;
};

struct FoundPaymentTerm
{
    QString code;
    QString description;
    DueDateRule dueDates;
};

struct FoundBank
{
    qint64 id = 0;
    QString name;
    QString branch;
    QString abi;
    QString cab;
    QString accountNumber;
    QString cin;
    QString countryCode;
    QString checkDigits;
};

struct FoundCarrier
{
    QString code;
    QString name;
};

struct FoundDestination
{
    QString code;
    QString description;
    PostalAddress address;
};

struct FoundFreightTerm
{
    QString code;
    QString description;
};

struct FoundVatCode
{
    QString code;
    QString description;
    QString rate;             // as stored ("22,00")
    bool outOfScope = false;
    QString nonDeductible;
};

struct FoundTransportReason
{
    QString code;
    QString description;
};

// A customer or supplier with the masters its codes name; a master that no
// longer exists leaves its fields empty (its code stays as the party has it).
struct FoundParty
{
    qint64 id = 0;
    QString name;
    PostalAddress address;
    QString vatNumber;
    QString taxCode;
    QString phone;
    QString fax;
    QString email;
    QString mobile;
    QString notes;
    QString creditLimit;
    QString commission;
    PostalAddress deliveryAddress;
    PostalAddress invoiceAddress;

    QString paymentCode;
    QString paymentDescription;
    DueDateRule dueDates;

    qint64 bankId = 0;        // 0: no bank
    QString bankName;
    QString bankBranch;
    QString bankAbi;
    QString bankCab;
    QString bankAccountNumber;
    QString bankCin;
    QString bankCountryCode;
    QString bankCheckDigits;

    QString priceListCode;
    QString priceListDescription;
    QString vatCode;
    QString vatDescription;
    QString vatRate;
    bool vatOutOfScope = false;
    QString vatNonDeductible;
    QString agentCode;
    QString agentName;
    QString carrierCode;
    QString carrierName;
    QString freightCode;
    QString freightDescription;

    // The posting account of the side and its group.
    QString accountCode;
    QString accountGroup;
    QString accountDescription;
    QString accountType;
    QString groupDescription;
};

struct FoundShipping
{
    QString code;
    QString description;
};

struct FoundGoodsAppearance
{
    QString code;
    QString description;
};

struct FoundArticle
{
    QString code;
    QString description;
    QString unitCode;
};

struct FoundUnit
{
    QString code;
    QString description;
};

struct FoundGroup
{
    QString code;
    QString ledgerCode;
    QString description;
    QString type;
    QString ledgerDescription;
};

struct FoundAccount
{
    QString code;
    QString description;
    QString type;
    QString groupCode;
    QString groupDescription;
    QString groupType;
    QString ledgerCode;
    QString ledgerDescription;
};

struct FoundPaymentType
{
    QString code;
    QString description;
};

struct FoundDueDateType
{
    QString code;
    QString description;
};

struct QuoteLine
{
    qint64 id = 0;
    QString articleCode;
    QString description;
    QString unit;
    QString quantity;
    QString price;
    QString amount;
    QString articleKind;
    QString discount;
};

struct FoundQuote
{
    qint64 number = 0;
    QString day;
    QString month;
    int year = 0;
    qint64 customerId = 0;
    QString customerName;
    PostalAddress address;
    QString phone;
    QString vatNumber;
    QString customerTaxCode;
    QString paymentCode;
    QString paymentDescription;
    DueDateRule dueDates;
    QString delivery;
    QString attention;
    QString vatCode;
    QString vatDescription;
    QString total;
    QString priceListCode;
    PostalAddress sendAddress;
    PostalAddress deliveryAddress;
    bool signature = false;
    QString closingNote;
    QString subject;
    QList<QuoteLine> lines;
};

struct AccountingReasonLine
{
    qint64 id = 0;
    QString groupCode;
    QString accountCode;      // empty when a customer or supplier line's party is gone
    QString sign;
    QString groupDescription;
    QString groupType;
    QString accountDescription;
    QString accountType;
};

struct FoundAccountingReason
{
    QString code;
    QString description;
    QString movement;
    QList<AccountingReasonLine> lines;
};

// The record of a code, or nothing when not found or failed (err says which).
std::optional<FoundAgent> findAgent(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundPriceList> findPriceList(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundPaymentTerm> findPaymentTerm(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundBank> findBank(const DbConn &conn, const QString &number, DbError &err);
std::optional<FoundCarrier> findCarrier(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundDestination> findDestination(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundFreightTerm> findFreightTerm(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundVatCode> findVatCode(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundTransportReason> findTransportReason(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundParty> findCustomer(const DbConn &conn, const QString &number, DbError &err);
std::optional<FoundParty> findSupplier(const DbConn &conn, const QString &number, DbError &err);
std::optional<FoundShipping> findShipping(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundGoodsAppearance> findGoodsAppearance(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundArticle> findArticle(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundUnit> findUnit(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundGroup> findGroup(const DbConn &conn, const QString &code, DbError &err);
// The account of the group unless group is empty or blanks.
std::optional<FoundAccount> findAccount(const DbConn &conn, const QString &code, const QString &group,
                                        DbError &err);
std::optional<FoundPaymentType> findPaymentType(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundDueDateType> findDueDateType(const DbConn &conn, const QString &code, DbError &err);
std::optional<FoundQuote> findQuote(const DbConn &conn, const QString &number, const QString &year,
                                    DbError &err);
std::optional<FoundAccountingReason> findAccountingReason(const DbConn &conn, const QString &code,
                                                          DbError &err);
