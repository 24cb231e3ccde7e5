#pragma once
// The reason tables as the tests of the accounting reasons read them back.
#include "core/variant.h"
#include "testharness.h"

#include <QString>
#include <QStringList>

// A reason's header: code, description, movement, default flag; empty when
// there is no such reason.
inline QStringList mlstReasonHeader(const QString &code)
{
    return mlstFirstRow(QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita "
                                       "FROM tb_causali_contabili_main WHERE A_CodCausale = ?"),
                        {code});
}

// A reason's lines in stored order: "group/account/sign".
inline QStringList mlstReasonLines(const QString &code)
{
    const DbRows r = TestEnv::query(QStringLiteral("SELECT A_CodGruppo, A_CodConto, A_ScritturaSegno FROM "
                                                   "tb_causali_contabili_descrizione WHERE A_CodCausale = ? "
                                                   "ORDER BY I_CodScrittura"),
                                    {code});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i) + u'/' + r.text(1, i) + u'/' + r.text(2, i);
    return out;
}
