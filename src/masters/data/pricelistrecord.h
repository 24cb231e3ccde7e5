#pragma once
// A price list: its header in tb_listini and the sale condition of each
// article it prices, one row of tb_listini_base per article.
//
// A sale condition is a list price, a markdown (an amount taken off the list
// price), three discount percentages applied one after the other, and the
// net price that results. Each of the six is either not set or an amount.
// The data file keeps them as amount texts: digits, a comma, the decimals,
// no points between groups; the empty text when not set.
#include <QList>
#include <QString>

#include <array>

// One value of a sale condition: a number and the decimals it is written
// with, so that "12,5" (a discount of 12.5 percent) is written back as
// "12,5" and "7,00" as "7,00".
struct ConditionAmount
{
    bool isSet = false;
    double value = 0;
    int decimals = 0;

    static ConditionAmount of(double value, int decimals) { return {true, value, decimals}; }
    // Reads an amount text (the empty text, and a text that is not a number,
    // give a value that is not set).
    static ConditionAmount fromText(const QString &strAmount);
    // The amount text: the value with its decimals and a comma before them;
    // the empty text when not set.
    QString text() const;
    // The value, 0 when not set.
    double number() const { return isSet ? value : 0.0; }
    // The same value written with at least n decimals (a value not set
    // stays not set).
    ConditionAmount withDecimalsAtLeast(int n) const;

    bool operator==(const ConditionAmount &o) const = default;
};

// The sale condition of one article in one price list.
struct PriceListRow
{
    QString articleCode;
    ConditionAmount listPrice;
    ConditionAmount markdown;
    ConditionAmount discount1;
    ConditionAmount discount2;
    ConditionAmount discount3;
    ConditionAmount netPrice;

    // The six values in the order of the table's columns: list price,
    // markdown, discounts 1 to 3, net price.
    std::array<ConditionAmount *, 6> values()
    {
        return {&listPrice, &markdown, &discount1, &discount2, &discount3, &netPrice};
    }
    std::array<const ConditionAmount *, 6> values() const
    {
        return {&listPrice, &markdown, &discount1, &discount2, &discount3, &netPrice};
    }

    bool operator==(const PriceListRow &o) const = default;
};

// A price list: the header and, when rowsIncluded, the rows to write. A
// list saved without its rows keeps the rows it has in the data file.
struct PriceList
{
    qint64 id = -1;           // I_CodListino; -1 until the list is stored
    QString code;             // A_CodListino, unique among the lists
    QString description;      // A_LisDescrizione
    QString createdOn;        // A_LisDataCrezione, "dd/MM/yyyy"
    bool rowsIncluded = false;
    QList<PriceListRow> rows;
};

// An article as the conditions of a price list show it: its description and
// its condition in the list (all values not set when the list has no row for
// it).
struct PriceListArticle
{
    QString description;
    PriceListRow row;
};
