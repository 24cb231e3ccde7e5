// The rows an empty data file holds: the one login account, the kinds of
// payment and of due date, the classes of the chart of accounts, the
// deposits, and the Italian provinces, towns and postcodes (read from the
// town list built into the program). Every value is bound to its statement;
// each table has one prepared statement, reused for all its rows.
#include "core/schema.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QMap>

#include <sqlite3.h>

#include <initializer_list>
#include <utility>

static void initReferenceData()
{
    Q_INIT_RESOURCE(referencedata);
}

namespace {

class Insert
{
public:
    Insert(sqlite3 *db, const char *pszSql, QString &strError) : m_db(db), m_error(strError)
    {
        if (sqlite3_prepare_v2(db, pszSql, -1, &m_stmt, nullptr) != SQLITE_OK)
            fail();
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert &) = delete;
    Insert &operator=(const Insert &) = delete;

    bool ok() const { return m_ok; }

    // Inserts one row with the values in column order.
    template <typename... T>
    bool row(const T &...values)
    {
        if (!m_ok)
            return false;
        int i = 0;
        (bind(++i, values), ...);
        if (sqlite3_step(m_stmt) != SQLITE_DONE)
            fail();
        sqlite3_reset(m_stmt);
        return m_ok;
    }

private:
    void bind(int i, qint64 n) { sqlite3_bind_int64(m_stmt, i, n); }
    void bind(int i, int n) { sqlite3_bind_int64(m_stmt, i, n); }
    void bind(int i, const QByteArray &utf8)
    {
        sqlite3_bind_text(m_stmt, i, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, const char *pszUtf8) { sqlite3_bind_text(m_stmt, i, pszUtf8, -1, SQLITE_TRANSIENT); }
    void fail()
    {
        m_ok = false;
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    }

    sqlite3 *m_db;
    QString &m_error;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_ok = true;
};

struct Town
{
    QByteArray name;
    QByteArray province;
    QList<QByteArray> postcodes;
};

// Reads the town list: one line per town, "name<TAB>province<TAB>postcodes"
// with the postcodes separated by commas.
bool readTowns(QList<Town> &towns, QString &strError)
{
    initReferenceData();
    QFile f(QStringLiteral(":/reference/comuni.tsv"));
    if (!f.open(QIODevice::ReadOnly)) {
        strError = QStringLiteral("Impossibile leggere l'elenco dei comuni.");
        return false;
    }
    const QByteArray data = f.readAll();
    for (const QByteArray &line : data.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() != 3) {
            strError = QStringLiteral("Riga non valida nell'elenco dei comuni: %1").arg(QString::fromUtf8(line));
            return false;
        }
        towns.append({fields[0], fields[1].trimmed(), fields[2].trimmed().split(',')});
    }
    return true;
}

// Provinces, towns, postcodes and the postcodes of each town. Provinces and
// postcodes are numbered in their sorted order, towns in the order of the
// list.
bool insertTowns(sqlite3 *db, QString &strError)
{
    QList<Town> towns;
    if (!readTowns(towns, strError))
        return false;
    QMap<QByteArray, int> provinces;
    QMap<QByteArray, int> postcodes;
    for (const Town &t : std::as_const(towns)) {
        provinces.insert(t.province, 0);
        for (const QByteArray &c : t.postcodes)
            postcodes.insert(c, 0);
    }

    Insert province(db, "INSERT INTO tb_province (I_CodProvincia, A_ProSigla) VALUES (?, ?)", strError);
    int id = 0;
    for (auto it = provinces.begin(); it != provinces.end() && province.ok(); ++it)
        province.row(it.value() = ++id, it.key());
    if (!province.ok())
        return false;

    Insert cap(db, "INSERT INTO tb_cap (I_CodCap, A_Cap) VALUES (?, ?)", strError);
    id = 0;
    for (auto it = postcodes.begin(); it != postcodes.end() && cap.ok(); ++it)
        cap.row(it.value() = ++id, it.key());
    if (!cap.ok())
        return false;

    Insert town(db, "INSERT INTO tb_comuni (I_CodComune, A_ComNome, I_CodProvicia) VALUES (?, ?, ?)", strError);
    Insert join(db, "INSERT INTO tb_join_comuni_cap (I_CodComune, I_CodCap) VALUES (?, ?)", strError);
    id = 0;
    for (const Town &t : std::as_const(towns)) {
        if (!town.row(++id, t.name, provinces.value(t.province)))
            return false;
        for (const QByteArray &c : t.postcodes)
            if (!join.row(id, postcodes.value(c)))
                return false;
    }
    return join.ok();
}

// Rows of a code and its description.
bool insertCodes(sqlite3 *db, const char *pszSql, std::initializer_list<std::pair<const char *, const char *>> rows,
                 QString &strError)
{
    Insert insert(db, pszSql, strError);
    for (const auto &[code, text] : rows)
        if (!insert.row(code, text))
            return false;
    return insert.ok();
}

} // namespace

bool mblnInsertReferenceRows(sqlite3 *db, QString &strError)
{
    // The one login account: the first start replaces its name and password.
    Insert account(db, "INSERT INTO tb_account (I_CodAccount, A_AccUserName, A_AccPassword) VALUES (?, ?, ?)",
                   strError);
    if (!account.row(1, "mervo", ""))
        return false;

    // Kinds of payment: "RIBA" makes the instalments bank receipts.
    if (!insertCodes(db, "INSERT INTO tb_tipo_pagamento (A_CodTipoPagamento, A_TipoPagDescrizione) VALUES (?, ?)",
                     {{"RIBA", "Ricevuta bancaria"},
                      {"RD", "Rimessa diretta"},
                      {"BB", "Bonifico bancario"},
                      {"AS", "Assegno"},
                      {"CO", "Contanti"}},
                     strError))
        return false;
    // Kinds of due date: "DF" counts from the document date, the others to
    // the end of a month.
    if (!insertCodes(db, "INSERT INTO tb_tipo_scadenza (A_CodTipoScadenza, A_TipoScadDescrizione) VALUES (?, ?)",
                     {{"DF", "Data fattura"}, {"FM", "Fine mese"}}, strError))
        return false;
    if (!insertCodes(db, "INSERT INTO tb_classi (A_CodClasse, A_ClasseDescrizione) VALUES (?, ?)",
                     {{"AT", "Attività"},
                      {"PA", "Passività"},
                      {"PN", "Patrimonio netto"},
                      {"CO", "Costi"},
                      {"RI", "Ricavi"},
                      {"CD", "Conti d'ordine"}},
                     strError))
        return false;

    Insert deposit(db, "INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) VALUES (?, ?, ?)",
                   strError);
    // The default deposit is marked with the number 1, not with the -1 of the
    // yes/no columns.
    if (!deposit.row(1, "Magazzino principale", 1))
        return false;

    return insertTowns(db, strError);
}
