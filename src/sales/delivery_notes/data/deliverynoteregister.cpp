/*
 * Supplies what the shared sales register needs to work on delivery notes: the table description
 * and the two delete statements. It also turns a note's invoice link into a state in two stages,
 * first a letter and then the printed text for that letter. The functions keep no state between
 * calls.
 */
#include "sales/delivery_notes/data/deliverynoteregister.h"

#include "core/variant.h"

namespace {

// Both statements take the number first and the year second, and the header's comes first in the
// list.
const QStringList kDeleteDdt = {
    QStringLiteral("DELETE FROM tb_bolle_main WHERE I_NumBolla = ? AND N_BollaAnno = ?"),
    QStringLiteral("DELETE FROM tb_bolle_descrizione WHERE I_NumBolla = ? AND N_BollaAnno = ?")};

} // namespace

const RegisterTable &ddtRegisterTable()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The members are filled by position.
    static const RegisterTable t{QStringLiteral("tb_bolle_main"),
                                 QStringLiteral("I_CodBolla"),
                                 QStringLiteral("I_NumBolla"),
                                 QStringLiteral("A_BollaGiorno"),
                                 QStringLiteral("A_BollaMese"),
                                 QStringLiteral("N_BollaAnno"),
                                 {QStringLiteral("A_BollaCausale"), QStringLiteral("A_BollaCliente"),
                                  QStringLiteral("N_BollaNumFattura")}};
    return t;
}

QString mstrDdtStatusCode(const QVariant &vntInvoiceLink)
{
    // The link is compared as a number: 12 gives "A", -1 gives "N", while 0, -2 and a text that is
    // no number give "".
    bool ok = false;
    const double link = mstrText(vntInvoiceLink).trimmed().toDouble(&ok);
    if (!ok)
        return QString();
    if (link > 0)
        return QStringLiteral("A");
    if (link == -1)
        return QStringLiteral("N");
    return QString();
}

QString mstrDdtStatusText(const QString &strStatus)
{
    const QString s = strStatus.toUpper();
    if (s == QLatin1String("A"))
        return QStringLiteral("Allegato a fattura");
    if (s == QLatin1String("N"))
        return QStringLiteral("Da non allegare a fattura");
    return QString();
}

DocumentDeleteResult DdtRegisterStore::deleteDdt(const DbConn &conn, qint64 lngNumber, int intYear)
{
    return SalesRegisterStore::deleteByNumber(conn, kDeleteDdt, lngNumber, intYear);
}

DocumentDeleteResult DdtRegisterStore::deleteDdt(qint64 lngNumber, int intYear)
{
    return SalesRegisterStore::deleteByNumber(kDeleteDdt, lngNumber, intYear);
}
