#include "core/lookups.h"

#include "core/db.h"
#include "core/messages.h"
#include "core/pointer.h"

namespace {

// One statement on its own connection; rows, or the not-found message.
DbRows lookup(const QString &sql, const QVariantList &params, int intMsg, bool blnShowMsg,
              const QString &strAt = QString())
{
    HourglassScope hourglass;
    DbRows result;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return DbRows();
    bool err = false;
    const bool found = mblnExecute(conn, sql, result, true, err, true, params);
    mCloseDb(conn);
    if (err)
        return DbRows();
    if (found)
        return result;
    if (blnShowMsg) {
        mSetPointerNormal();
        mintShowMessageAs(intMsg, MsgKind::Warning, strAt);
    }
    return DbRows();
}

DbRows simple(const char *columns, const char *table, const char *key, const QString &code, int msg)
{
    return lookup(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                      .arg(QLatin1String(columns), QLatin1String(table), QLatin1String(key)),
                  {code}, msg, true);
}

QString partySql(bool customer)
{
    static const char *kColumns =
        "c.I_CodCliente, c.A_CliRagioneSociale, c.A_CliIndirizzo, c.A_CliComune, c.A_CliProvincia, "
        "c.A_CliCap, c.A_CliPartitaIva, c.A_CliCodiceFiscale, c.A_CliTelefono, c.A_CliFax, "
        "c.A_CliEmail, c.A_CliCellulare, c.A_CliNote, c.A_CodPagamento, p.A_PagDescrizione, "
        "c.I_CodBanca, b.A_BanDescrizione, b.A_BanAgenzia, c.A_CodListino, l.A_LisDescrizione, "
        "c.A_CodIva, i.A_IvaDescrizione, c.A_CliFido, c.A_CodAgente, a.A_AgeNome, "
        "c.A_CliProvvigione, c.A_CliIndirizzoDest, c.A_CliComuneDest, c.A_CliProvinciaDest, "
        "c.A_CliCapDest, c.A_CodVettore, v.A_VetRagioneSociale, c.A_CodPorto, "
        "po.A_PortoDescrizione, i.A_IvaPercentuale, i.B_IvaFuoriCampo, b.A_BanABI, b.A_BanCAB, "
        "b.A_BanContoCorrente, c.A_CliIndirizzoInvioFatt, c.A_CliComuneInvioFatt, "
        "c.A_CliProvinciaInvioFatt, c.A_CliCapInvioFatt, b.A_BanCIN, p.A_CodTipoPagamento, "
        "p.A_CodTipoScadenza, p.A_PagScadenze, p.N_PagAnnoCommerciale, %1, "
        "co.A_CodConto, co.A_CodGruppo, co.A_ContoDescrizione, co.A_ContoTipo, "
        "g.A_GruppoDescrizione, b.A_BanSiglaPaese, b.A_BanCodiceControllo";
    const QString swapped = customer ? QStringLiteral("p.A_PagGiornoFisso, i.A_IvaIndetraibile")
                                     : QStringLiteral("i.A_IvaIndetraibile, p.A_PagGiornoFisso");
    return QStringLiteral("SELECT %1 %2"
                          "LEFT JOIN tb_gruppi g ON g.A_CodGruppo = co.A_CodGruppo "
                          "WHERE c.I_CodCliente = ? AND UPPER(c.A_CliTipo) IN (%3)")
        .arg(QString::fromLatin1(kColumns).arg(swapped), mstrPartyFromSql(customer),
             customer ? QStringLiteral("'CLI', 'CLIFOR'") : QStringLiteral("'FOR', 'CLIFOR'"));
}

} // namespace

QString mstrPartyFromSql(bool blnCustomer)
{
    return QStringLiteral("FROM tb_clienti c "
                          "LEFT JOIN tb_pagamenti p ON p.A_CodPagamento = c.A_CodPagamento "
                          "LEFT JOIN tb_banche b ON b.I_CodBanca = c.I_CodBanca "
                          "LEFT JOIN tb_listini l ON l.A_CodListino = c.A_CodListino "
                          "LEFT JOIN tb_codici_iva i ON i.A_CodIva = c.A_CodIva "
                          "LEFT JOIN tb_vettori v ON v.A_CodVettore = c.A_CodVettore "
                          "LEFT JOIN tb_porti po ON po.A_CodPorto = c.A_CodPorto "
                          "LEFT JOIN tb_agenti a ON a.A_CodAgente = c.A_CodAgente "
                          "LEFT JOIN tb_conti co ON co.A_CodConto = c.%1 ")
        .arg(blnCustomer ? QStringLiteral("A_CodConto") : QStringLiteral("A_CodContoFor"));
}

DbRows mvntGetAgente(const QString &c)
{
    return simple("A_CodAgente, A_AgeNome", "tb_agenti", "A_CodAgente", c, 147);
}

DbRows mvntGetListino(const QString &c)
{
    return simple("A_CodListino, A_LisDescrizione", "tb_listini", "A_CodListino", c, 132);
}

DbRows mvntGetPagamento(const QString &c)
{
    return simple("A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, A_CodTipoScadenza, "
                  "A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso",
                  "tb_pagamenti", "A_CodPagamento", c, 151);
}

DbRows mvntGetBanca(const QString &c)
{
    return lookup(QStringLiteral("SELECT I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanABI, "
                                 "A_BanCAB, A_BanContoCorrente, A_BanCIN, A_BanSiglaPaese, "
                                 "A_BanCodiceControllo FROM tb_banche WHERE I_CodBanca = ?"),
                  {mvntLong(c)}, 124, true);
}

DbRows mvntGetVettore(const QString &c)
{
    return simple("A_CodVettore, A_VetRagioneSociale", "tb_vettori", "A_CodVettore", c, 136);
}

DbRows mvntGetDestinazione(const QString &c)
{
    return simple("A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, A_DestComune, "
                  "A_DestProvincia",
                  "tb_destinazioni", "A_CodDestinazione", c, 140);
}

DbRows mvntGetPorto(const QString &c)
{
    return simple("A_CodPorto, A_PortoDescrizione", "tb_porti", "A_CodPorto", c, 143);
}

DbRows mvntGetCodiceIva(const QString &c)
{
    return simple("A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, A_IvaIndetraibile",
                  "tb_codici_iva", "A_CodIva", c, 150);
}

DbRows mvntGetCausale(const QString &c)
{
    return simple("A_CodCausale, A_CauDescrizione", "tb_causali", "A_CodCausale", c, 155);
}

DbRows mvntGetCliente(const QString &c, bool blnShowMsg)
{
    return lookup(partySql(true), {mvntLong(c)}, 156, blnShowMsg);
}

DbRows mvntGetFornitore(const QString &c, bool blnShowMsg)
{
    return lookup(partySql(false), {mvntLong(c)}, 274, blnShowMsg);
}

DbRows mvntGetSpedizione(const QString &c)
{
    return simple("A_CodSpedizione, A_SpeDescrizione", "tb_spedizioni", "A_CodSpedizione", c, 157);
}

DbRows mvntGetAspettoBene(const QString &c)
{
    return simple("A_CodAspettoBene, A_AbDescrizione", "tb_aspetto_beni", "A_CodAspettoBene", c, 158);
}

DbRows mvntGetArticolo(const QString &c)
{
    return simple("A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura", "tb_articoli", "A_CodArticolo",
                  c, 162);
}

DbRows mvntGetUnitaMisura(const QString &c)
{
    return simple("A_CodUnitaMisura, A_UmDescrizione", "tb_unita_misura", "A_CodUnitaMisura", c, 149);
}

DbRows mvntGetGruppo(const QString &c)
{
    return lookup(QStringLiteral("SELECT g.A_CodGruppo, g.A_CodMastro, g.A_GruppoDescrizione, "
                                 "g.A_GruppoTipo, m.A_MastroDescrizione FROM tb_gruppi g "
                                 "INNER JOIN tb_mastri m ON m.A_CodMastro = g.A_CodMastro "
                                 "WHERE g.A_CodGruppo = ?"),
                  {c}, 298, true);
}

DbRows mvntGetConto(const QString &strCodConto, const QString &strCodGruppo)
{
    QString sql = QStringLiteral(
        "SELECT c.A_CodConto, c.A_ContoDescrizione, c.A_ContoTipo, c.A_CodGruppo, "
        "g.A_GruppoDescrizione, g.A_GruppoTipo, g.A_CodMastro, m.A_MastroDescrizione "
        "FROM tb_conti c INNER JOIN tb_gruppi g ON g.A_CodGruppo = c.A_CodGruppo "
        "INNER JOIN tb_mastri m ON m.A_CodMastro = g.A_CodMastro WHERE c.A_CodConto = ?");
    if (strCodGruppo.trimmed().isEmpty())
        return lookup(sql, {strCodConto}, 299, true);
    sql += QStringLiteral(" AND c.A_CodGruppo = ?");
    return lookup(sql, {strCodConto, strCodGruppo}, 300, true, strCodGruppo);
}

DbRows mvntGetTipoPagamento(const QString &c)
{
    return simple("A_CodTipoPagamento, A_TipoPagDescrizione", "tb_tipo_pagamento",
                  "A_CodTipoPagamento", c, 321);
}

DbRows mvntGetTipoScadenza(const QString &c)
{
    return simple("A_CodTipoScadenza, A_TipoScadDescrizione", "tb_tipo_scadenza", "A_CodTipoScadenza",
                  c, 322);
}

DbRows mvntGetPreventivo(const QString &strNumPreventivo, const QString &strAnno, DbRows &vntRows)
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return DbRows();
    const QVariantList key{mvntLong(strNumPreventivo), mvntLong(strAnno)};
    DbRows header;
    bool err = false;
    const bool found = mblnExecute(
        conn,
        QStringLiteral(
            "SELECT I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, A_PreCliente, "
            "A_PreIndirizzo, A_PreCap, A_PreComune, A_PreProvincia, A_PreTelefono, A_PrePIva, "
            "A_CodPagamento, A_PrePagamento, A_PreConsegna, A_PreAttenzione, A_PreIva, A_PreDescIva, "
            "A_PreTotale, A_CodListino, A_PreIndirizzoInvio, A_PreCapInvio, A_PreComuneInvio, "
            "A_PreProvinciaInvio, B_PreFirma, A_PreNotaChiusura, A_PreOggetto, A_PreIndirizzoDest, "
            "A_PreCapDest, A_PreComuneDest, A_PreProvinciaDest, A_CodTipoPagamento, "
            "A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, A_PagGiornoFisso, "
            "A_PreCliCodFisc FROM tb_preventivi_main WHERE I_NumPreventivo = ? AND N_PreAnno = ?"),
        header, true, err, true, key);
    if (err) {
        mCloseDb(conn);
        return DbRows();
    }
    mblnExecute(conn,
                QStringLiteral("SELECT I_CodDescPreventivo, A_CodArticolo, A_DescPreArticolo, "
                               "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, "
                               "A_DescPreImpTot, A_DescPreTipoArticolo, A_DescPreSconto "
                               "FROM tb_preventivi_descrizione WHERE I_NumPreventivo = ? AND "
                               "N_PreAnno = ? ORDER BY I_CodDescPreventivo"),
                vntRows, true, err, true, key);
    mCloseDb(conn);
    if (err)
        return DbRows();
    if (!found) {
        mSetPointerNormal();
        mintShowMessageAs(231, MsgKind::Warning);
        return DbRows();
    }
    return header;
}

DbRows mvntGetCausaleContabile(const QString &strCodCausale, DbRows &vntLines, DbRows &vntAccounts,
                               bool blnShowMsg)
{
    HourglassScope hourglass;
    DbConn conn;
    if (!mblnOpenDb(conn))
        return DbRows();
    DbRows header;
    bool err = false;
    const bool found = mblnExecute(conn,
                                   QStringLiteral("SELECT A_CodCausale, A_CauDescrizione, A_CauMovimento "
                                                  "FROM tb_causali_contabili_main WHERE A_CodCausale = ?"),
                                   header, true, err, true, {strCodCausale});
    if (err) {
        mCloseDb(conn);
        return DbRows();
    }
    DbRows lines;
    const bool hasLines = mblnExecute(
        conn,
        QStringLiteral("SELECT d.I_CodScrittura, d.A_CodCausale, d.A_CodGruppo, d.A_CodConto, "
                       "d.A_ScritturaSegno, g.A_GruppoDescrizione, g.A_GruppoTipo "
                       "FROM tb_causali_contabili_descrizione d "
                       "INNER JOIN tb_gruppi g ON g.A_CodGruppo = d.A_CodGruppo "
                       "WHERE d.A_CodCausale = ? ORDER BY d.I_CodScrittura"),
        lines, true, err, true, {strCodCausale});
    if (err) {
        mCloseDb(conn);
        return DbRows();
    }
    if (!hasLines) {
        vntAccounts.clear();
    } else {
        vntLines = lines;
        vntAccounts.resize(2, vntLines.rowCount());
        for (int row = 0; row < vntLines.rowCount(); ++row) {
            vntAccounts.at(0, row) = QString();
            vntAccounts.at(1, row) = QString();
            const QString account = vntLines.text(3, row).trimmed();
            if (account.isEmpty())
                continue;
            const QString type = vntLines.text(6, row).toUpper();
            DbRows found;
            bool ok = false;
            if (type == u"C" || type == u"F") {
                bool isNumber = false;
                const qlonglong party = vntLines.text(3, row).toLongLong(&isNumber);
                ok = mblnExecute(conn,
                                 QStringLiteral("SELECT A_CliRagioneSociale, '' FROM tb_clienti "
                                                "WHERE I_CodCliente = ? AND UPPER(A_CliTipo) IN (%1)")
                                     .arg(type == u"C" ? QStringLiteral("'CLI', 'CLIFOR'")
                                                       : QStringLiteral("'FOR', 'CLIFOR'")),
                                 found, true, err, true, {isNumber ? party : 0});
            } else {
                ok = mblnExecute(conn,
                                 QStringLiteral("SELECT A_ContoDescrizione, A_ContoTipo FROM tb_conti "
                                                "WHERE A_CodConto = ?"),
                                 found, true, err, true, {vntLines.text(3, row)});
            }
            if (err) {
                mCloseDb(conn);
                return DbRows();
            }
            if (ok) {
                vntAccounts.at(0, row) = found.text(0, 0);
                vntAccounts.at(1, row) = found.text(1, 0);
            } else if (type == u"C" || type == u"F") {
                vntLines.at(3, row) = QString();
            }
        }
    }
    mCloseDb(conn);
    if (!found) {
        if (blnShowMsg) {
            mSetPointerNormal();
            mintShowMessageAs(295, MsgKind::Warning);
        }
        return DbRows();
    }
    return header;
}
