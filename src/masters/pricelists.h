#pragma once
// Price lists: the net-price rule of a sale condition and the storage of a
// price list, its header in tb_listini and one row per article in
// tb_listini_base.
//
// A sale condition is six texts, each empty (not set) or an amount with a
// comma before its decimals and no points: list price, markdown (an amount
// taken off the list price), discounts 1 to 3 (percentages applied one after
// the other to what the previous ones left) and the net price that results.
#include <QList>
#include <QString>
#include <QStringList>

// The net price of a condition from its five typed values (texts as above,
// the empty text reading as 0): list price less markdown, each discount
// greater than 0 applied in turn without rounding in between, then
// mdblRound to gintDecMoney decimals. The text has gintDecMoney decimals
// ("81,00"); the empty text when the rounded net is not above zero.
QString mstrConditionNetPrice(const QString &strPrezzoListino, const QString &strRibasso,
                              const QString &strSconto1, const QString &strSconto2,
                              const QString &strSconto3);

// Brings an amount text up to intDecimals decimals ("7" -> "7,00",
// "6,5" -> "6,50"); with no decimals wanted the text stays as it is.
QString mstrConditionPad(const QString &strAmount, int intDecimals);

// One article of a price list: its code and the six condition texts in the
// order list price, markdown, discount 1, 2, 3, net price.
struct PriceListRow
{
    QString strCodArticolo;
    QStringList lstCondition;
};

enum class PriceListSave {
    Saved,          // header and rows written
    DuplicateCode,  // a new list with the code of another list: nothing written
    NotFound,       // the list to change is no longer there: nothing written
    Failed,         // a statement failed (the database error window was shown): nothing written
};

// Writes a price list in one transaction: a new list (enmAction 1) inserts
// its header (strCode, strDesc, strDate) and, with blnRows, one row per
// article; a change (enmAction 2) rewrites the description of strCode and,
// with blnRows, rewrites the rows the list has and inserts the others. The
// first failed statement rolls everything back. lngIdentity receives the new
// header's identity, -1 when it could not be read (the list is still saved).
PriceListSave menmSavePriceList(int enmAction, const QString &strCode, const QString &strDesc,
                                const QString &strDate, bool blnRows, const QList<PriceListRow> &rows,
                                qint64 &lngIdentity);
