#pragma once
// The five names of the list order check. Inserted in the order and with
// the codes of mlstOrderNamesInserted, a list ordered by name (then code)
// shows them as mlstOrderNamesListed: accented letters among the plain ones
// and names that differ only in case in the order of their codes. The
// built-in order of the data file's text columns (ASCII letters without
// regard to case, any other by its bytes) gives Alfa, CANTÙ, Cantù, Zeta,
// Èrre instead.
#include <QList>
#include <QString>
#include <QStringList>

struct OrderName
{
    int intCode;
    QString strName;
};

inline QList<OrderName> mlstOrderNamesInserted()
{
    return {{7, QStringLiteral("CANTÙ")},
            {1, QStringLiteral("Zeta")},
            {6, QStringLiteral("Cantù")},
            {9, QStringLiteral("Alfa")},
            {2, QStringLiteral("Èrre")}};
}

inline QStringList mlstOrderNamesListed()
{
    return {QStringLiteral("Alfa"), QStringLiteral("Cantù"), QStringLiteral("CANTÙ"), QStringLiteral("Èrre"),
            QStringLiteral("Zeta")};
}
