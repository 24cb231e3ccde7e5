// The data file: the rules its tables and columns follow, the columns the
// code reads, the rows an empty file holds, the key that protects it, text
// compared without regard to case, money kept to 4 decimals.
#include "core/db.h"
#include "core/schema.h"
#include "testharness.h"

#include <sqlite3.h>

#include <QFile>
#include <QSet>
#include <QTest>

#include <utility>

namespace {

// Takes one column out of a result, top row first. DbRows is read column first and row second, and
// ubound() is the last row index, which is why the loop includes it.
QStringList column(const DbRows &r, int col)
{
    QStringList out;
    for (int i = 0; i <= r.ubound(); ++i)
        out << r.text(col, i);
    return out;
}

// Doubles compared to the last bit (QCOMPARE on doubles is fuzzy).
QString exact(double d) { return QString::number(d, 'g', 17); }

// Counts rows through one SELECT. The table and the condition go into the SQL text as they are, so
// the table may bring an alias such as "tb_comuni c" for a correlated subquery; values belong in
// params, one for each ? of the condition. An empty condition leaves WHERE out and counts the
// whole table.
qint64 count(const QString &table, const QString &where = {}, const QVariantList &params = {})
{
    return TestEnv::query(QStringLiteral("SELECT count(*) FROM ") + table
                              + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where),
                          params)
        .number(0, 0);
}

struct CountCheck
{
    const char *table;
    const char *where;
    qint64 expected;
};

// Runs the checks in order. QVERIFY2 returns from this helper only, so the first mismatch ends the
// loop while the calling test goes on with its next statement.
void checkCounts(std::initializer_list<CountCheck> checks)
{
    for (const CountCheck &c : checks)
        QVERIFY2(count(QLatin1String(c.table), QLatin1String(c.where)) == c.expected,
                 qPrintable(QStringLiteral("%1 WHERE %2").arg(QLatin1String(c.table), QLatin1String(c.where))));
}

// Declared type, collation and key of a column, as the file reports them.
struct ColumnInfo
{
    QString type;
    QString collation;
    bool key = false;
    bool autonumber = false;
};

// Asks SQLite for the metadata of one column. An unknown table or column gives a default
// ColumnInfo, whose type matches none of those the tests expect.
ColumnInfo columnInfo(const DbConn &conn, const QString &table, const QString &col)
{
    const char *type = nullptr, *collation = nullptr;
    int notNull = 0, key = 0, autonumber = 0;
    const int rc = sqlite3_table_column_metadata(conn->handle(), nullptr, table.toUtf8().constData(),
                                                 col.toUtf8().constData(), &type, &collation, &notNull, &key,
                                                 &autonumber);
    if (rc != SQLITE_OK)
        return {};
    return {QString::fromUtf8(type), QString::fromUtf8(collation), key != 0, autonumber != 0};
}

// Lists the names in the order of the table's definition, which autonumberKeys() relies on when it
// expects the key at index 0.
QStringList columnsOf(const QString &table)
{
    // cid, name, type, notnull, dflt_value, pk
    return column(TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(table)), 1);
}

} // namespace

// QTest calls init() and cleanup() around every test function, and around each data row of a
// data-driven one, so each run gets its own TestEnv and connection. The exact row counts rest on
// that, since other tests insert rows.
class TestSchema : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void everyTableListedOnce();
    void columnTypesFollowTheirPrefix();
    void autonumberKeys();
    void columnsTheCodeReads();
    void noConstraintsNoDefaults();
    void emptyFileHoldsTheReferenceRows();
    void townsWithProvincesAndPostcodes();
    void fileUnreadableWithoutTheKey();
    void textFoundAndOrderedWithoutCase();
    void moneyKeptToFourDecimals_data();
    void moneyKeptToFourDecimals();

private:
    std::unique_ptr<TestEnv> m_env;
    DbConn m_conn;
};

// The environment has to exist before dbOpen(), which is given no path. A failure here makes QTest
// skip the test function.
void TestSchema::init()
{
    m_env = std::make_unique<TestEnv>();
    DbError err;
    QVERIFY(dbOpen(m_conn, err));
}

void TestSchema::cleanup()
{
    mCloseDb(m_conn);
    m_env.reset();
}

void TestSchema::everyTableListedOnce()
{
    const QStringList listed = mlstTableNames();
    QVERIFY(!listed.isEmpty());
    QCOMPARE(QSet<QString>(listed.cbegin(), listed.cend()).size(), listed.size());
    QStringList sorted = listed;
    sorted.sort();
    // In LIKE an underscore stands for any one character; the escape makes it literal. The filter
    // leaves out SQLite's own tables, such as sqlite_sequence, which appears once a table uses
    // AUTOINCREMENT.
    const DbRows all = TestEnv::query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name"));
    QCOMPARE(column(all, 0), sorted);
    for (const QString &t : listed)
        QVERIFY2(t.startsWith(QLatin1String("tb_")), qPrintable(t));
}

// The prefix of a column gives its type: A_ text compared without case, B_
// yes/no and I_/N_ whole numbers (integers), M_ money (rounded to 4
// decimals by the triggers of its table); N_SaldoTotale, a stock balance,
// is the one number with decimals.
void TestSchema::columnTypesFollowTheirPrefix()
{
    QStringList moneyTables;
    for (const QString &t : mlstTableNames()) {
        for (const QString &c : columnsOf(t)) {
            const QString where = t + QLatin1Char('.') + c;
            const ColumnInfo info = columnInfo(m_conn, t, c);
            const QString prefix = c.left(2);
            if (prefix == QLatin1String("A_")) {
                QVERIFY2(info.type == QLatin1String("TEXT"), qPrintable(where));
                QVERIFY2(info.collation == QLatin1String(kStoredTextCollation), qPrintable(where));
            } else if (prefix == QLatin1String("M_")) {
                // SQLite has no CURRENCY type: the declared name gives the column numeric
                // affinity, so the decimals are limited by the triggers and not by the type.
                QVERIFY2(info.type == QLatin1String("CURRENCY"), qPrintable(where));
                if (!moneyTables.contains(t))
                    moneyTables << t;
            } else if (c == QLatin1String("N_SaldoTotale")) {
                // Tested by its full name before the general branch, which would demand INTEGER
                // for its N_ prefix. M_SaldoTotale of tb_saldo is another column and falls under
                // the money rule.
                QVERIFY2(info.type == QLatin1String("REAL"), qPrintable(where));
            } else {
                QVERIFY2(prefix == QLatin1String("B_") || prefix == QLatin1String("I_") || prefix == QLatin1String("N_"),
                         qPrintable(where + QStringLiteral(": no type prefix")));
                QVERIFY2(info.type == QLatin1String("INTEGER"), qPrintable(where));
            }
            if (prefix != QLatin1String("A_"))
                QVERIFY2(info.collation == QLatin1String("BINARY"), qPrintable(where));
        }
    }
    // Every table with money has its two rounding triggers, and only those.
    QVERIFY(!moneyTables.isEmpty());
    // For tb_saldo this gives tr_tb_saldo_round_ins and tr_tb_saldo_round_upd. The whole list is
    // compared, so one extra trigger in the file fails too.
    QStringList expectedTriggers;
    for (const QString &t : moneyTables)
        expectedTriggers << QStringLiteral("tr_%1_round_ins").arg(t) << QStringLiteral("tr_%1_round_upd").arg(t);
    expectedTriggers.sort();
    QCOMPARE(column(TestEnv::query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' ORDER BY name")), 0),
             expectedTriggers);
}

// A key is an autonumber: the first column, I_Cod..., never reused after the
// highest row is deleted. Tables without one have no key at all.
void TestSchema::autonumberKeys()
{
    int keyed = 0;
    for (const QString &t : mlstTableNames()) {
        const QStringList cols = columnsOf(t);
        for (int i = 0; i < cols.size(); ++i) {
            const ColumnInfo info = columnInfo(m_conn, t, cols.at(i));
            const QString where = t + QLatin1Char('.') + cols.at(i);
            QVERIFY2(info.autonumber == info.key, qPrintable(where));
            if (!info.key)
                continue;
            ++keyed;
            QVERIFY2(i == 0, qPrintable(where));
            QVERIFY2(cols.at(i).startsWith(QLatin1String("I_Cod")), qPrintable(where));
            // DEFAULT VALUES fills a row without naming columns; it works for every keyed table
            // because no column is NOT NULL, as noConstraintsNoDefaults() checks.
            TestEnv::exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
            // The new row has the highest key, so max() finds it. If it is 10, the row is deleted
            // and the next insert must get 11; a plain INTEGER PRIMARY KEY would hand out 10
            // again.
            const qint64 last = TestEnv::query(QStringLiteral("SELECT max(%1) FROM %2").arg(cols.at(i), t)).number(0, 0);
            TestEnv::exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t, cols.at(i)), {last});
            TestEnv::exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(t));
            QVERIFY2(TestEnv::query(QStringLiteral("SELECT max(%1) FROM %2").arg(cols.at(i), t)).number(0, 0) == last + 1,
                     qPrintable(where));
        }
    }
    QVERIFY(keyed > 0);
}

// Spot checks of columns that the statements of the windows, lookups and
// stores name, spellings of the data file included (I_CodProvicia,
// A_LisDataCrezione): a missing one fails the statement at run time. "*"
// marks the autonumber key whose identity the code reads back or deletes by.
void TestSchema::columnsTheCodeReads()
{
    // Each entry is a table and its columns, separated by exactly a comma and a space because the
    // text is split on that. The star is looked for on the first name only.
    const std::pair<const char *, const char *> read[] = {
        {"tb_impostazioni", "N_ImpDecimaliMoneta, N_ImpDecimaliQuantita, B_ImpAbilitaRitAcc, A_ImpAlRitAcc, "
                            "B_ImpStampaPrezziBolle, B_ImpStampaBold"},
        {"tb_account", "I_CodAccount, A_AccUserName, A_AccPassword"},
        {"tb_clienti", "*I_CodCliente, A_CliRagioneSociale, A_CliPartitaIva, A_CliTipo, A_CodPagamento, A_CodListino, "
                       "A_CodConto, A_CodContoFor"},
        {"tb_comuni", "I_CodComune, A_ComNome, I_CodProvicia"},
        {"tb_join_comuni_cap", "I_CodComune, I_CodCap"},
        {"tb_listini", "*I_CodListino, A_CodListino, A_LisDescrizione, A_LisDataCrezione"},
        {"tb_listini_base", "A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, A_LisSconto1, "
                            "A_LisSconto2, A_LisSconto3, A_LisPrezzo"},
        {"tb_codici_iva", "*I_CodIva, A_CodIva, A_IvaPercentuale, B_IvaFuoriCampo, A_IvaIndetraibile"},
        {"tb_pagamenti", "*I_CodPagamento, A_CodPagamento, A_CodTipoPagamento, A_CodTipoScadenza, N_PagAnnoCommerciale, "
                         "A_PagGiornoFisso"},
        {"tb_gruppi", "A_CodGruppo, A_CodMastro, A_GruppoTipo"},
        {"tb_conti", "A_CodConto, A_CodGruppo, A_ContoTipo"},
        {"tb_causali_contabili_main", "A_CodCausale, A_CauDescrizione, A_CauMovimento"},
        {"tb_prima_nota_main", "*I_CodRegistrazione, I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                               "N_RegNumProtocollo, A_CodPagamento, A_CodIva, A_RegCausaleContMovimento"},
        {"tb_prima_nota_descrizione", "*I_CodDesRegistrazione, I_NumRegistrazione, N_RegAnno, A_CodConto"},
        {"tb_fatture_main", "*I_CodFattura, I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, A_FattTipo, "
                            "B_FattContabilizzata"},
        {"tb_preventivi_main", "*I_CodPreventivo, I_NumPreventivo, N_PreAnno, A_PreGiorno, A_PreMese"},
        {"tb_articoli", "*I_CodArticolo, A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura"},
        {"tb_unita_misura", "*I_CodUnitaMisura, A_CodUnitaMisura, A_UmDescrizione"},
        {"tb_saldo", "N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate"},
        {"tb_saldo_magazzino", "N_SaldoAnno, I_CodDeposito, A_CodArticolo, N_SaldoTotale"},
    };
    for (const auto &[table, cols] : read) {
        const QString t = QLatin1String(table);
        QStringList names = QString::fromLatin1(cols).split(QStringLiteral(", "));
        const bool keyed = names.first().startsWith(u'*');
        names.first().remove(u'*');
        DbRows rows;
        DbError err;
        // LIMIT 0 returns no rows, yet SQLite must resolve every name to prepare the statement, so
        // this works on empty tables too. dbQuery() is called directly to have the error text for
        // the failure message.
        dbQuery(m_conn, QStringLiteral("SELECT %1 FROM %2 LIMIT 0").arg(names.join(QStringLiteral(", ")), t), {}, rows,
                err);
        QVERIFY2(!err.failed(), qPrintable(err.strDetails));
        if (keyed)
            QVERIFY2(columnInfo(m_conn, t, names.first()).autonumber, qPrintable(t + QLatin1Char('.') + names.first()));
    }
}

void TestSchema::noConstraintsNoDefaults()
{
    for (const QString &t : mlstTableNames()) {
        const DbRows info = TestEnv::query(QStringLiteral("PRAGMA table_info(%1)").arg(t));
        for (int i = 0; i <= info.ubound(); ++i) {
            QVERIFY2(info.at(4, i).isNull(), qPrintable(t + QLatin1Char('.') + info.text(1, i)));
            QCOMPARE(info.number(3, i), 0);
        }
        // seq, name, unique, ...
        const DbRows indexes = TestEnv::query(QStringLiteral("PRAGMA index_list(%1)").arg(t));
        for (int i = 0; i <= indexes.ubound(); ++i)
            QVERIFY2(indexes.number(2, i) == 0, qPrintable(indexes.text(1, i)));
        QCOMPARE(TestEnv::query(QStringLiteral("PRAGMA foreign_key_list(%1)").arg(t)).rowCount(), 0);
    }
    // The lookups by code and by number and year are served by an index.
    const DbRows plan = TestEnv::query(QStringLiteral(
        "EXPLAIN QUERY PLAN SELECT I_CodFattura FROM tb_fatture_main WHERE I_NumFattura = ? AND N_FattAnno = ?"),
        {1, 2024});
    // Column 3 of the plan is its readable detail. A full scan of the table would show there as
    // SCAN, without an index.
    QVERIFY2(plan.text(3, 0).contains(QLatin1String("INDEX")), qPrintable(plan.text(3, 0)));
}

// Compares the row count of every listed table with the map. A table not named in it must be
// empty, so new reference rows need an entry here.
void TestSchema::emptyFileHoldsTheReferenceRows()
{
    const QMap<QString, qint64> filled{{"tb_account", 1},     {"tb_tipo_pagamento", 5}, {"tb_tipo_scadenza", 2},
                                       {"tb_classi", 6},      {"tb_depositi", 1},       {"tb_province", 107},
                                       {"tb_comuni", 7904},   {"tb_cap", 4678},         {"tb_join_comuni_cap", 8570}};
    for (const QString &t : mlstTableNames())
        QCOMPARE(count(t), filled.value(t, 0));

    const DbRows account = TestEnv::query(QStringLiteral("SELECT A_AccUserName, A_AccPassword FROM tb_account"));
    QCOMPARE(account.text(0, 0), QStringLiteral("mervo"));
    QVERIFY(!account.at(1, 0).isNull());
    QCOMPARE(account.text(1, 0), QString());

    checkCounts({
        {"tb_tipo_pagamento", "A_CodTipoPagamento = 'RIBA'", 1},
        {"tb_tipo_scadenza", "A_CodTipoScadenza = 'DF'", 1},
        {"tb_tipo_pagamento", "A_TipoPagDescrizione IS NULL OR A_TipoPagDescrizione = ''", 0},
        {"tb_tipo_scadenza", "A_TipoScadDescrizione IS NULL OR A_TipoScadDescrizione = ''", 0},
        {"tb_classi", "A_ClasseDescrizione IS NULL OR A_ClasseDescrizione = ''", 0},
        {"tb_depositi", "B_DepPredefinito = 1", 1},
        {"tb_depositi", "B_DepPredefinito NOT IN (0, 1) OR A_DepNome = ''", 0},
    });
}

// Inner joins drop a town that lacks a province or a postcode without any error, so the joined
// rows are checked first and the missing links are counted separately with NOT EXISTS.
void TestSchema::townsWithProvincesAndPostcodes()
{
    // The town search joins province, town, join rows and postcodes.
    const DbRows r = TestEnv::query(QStringLiteral(
        "SELECT c.A_ComNome, p.A_ProSigla, k.A_Cap FROM tb_province p "
        "INNER JOIN tb_comuni c ON c.I_CodProvicia = p.I_CodProvincia "
        "INNER JOIN tb_join_comuni_cap j ON j.I_CodComune = c.I_CodComune "
        "INNER JOIN tb_cap k ON k.I_CodCap = j.I_CodCap "
        "WHERE c.A_ComNome IN (?, ?, ?, ?) ORDER BY c.A_ComNome, p.A_ProSigla, k.A_Cap"),
        {"Ancona", QString::fromUtf8("Canicattì"), "Castro", "Roma"});
    // One row per town and postcode: 11 for Ancona, 1 for Canicattì, 2 for Castro and 82 for Roma,
    // 96 in all. With the sort by name, province and postcode they take rows 0 to 10, 11, 12 to 13
    // and 14 to 95, which the indexes below rely on.
    QCOMPARE(r.rowCount(), 11 + 1 + 2 + 82);
    QCOMPARE(QStringList({r.text(0, 0), r.text(1, 0), r.text(2, 0)}), QStringList({"Ancona", "AN", "60121"}));
    QCOMPARE(r.text(2, 10), QStringLiteral("60131"));
    QCOMPARE(QStringList({r.text(0, 11), r.text(1, 11), r.text(2, 11)}),
             QStringList({QString::fromUtf8("Canicattì"), "AG", "92024"}));
    // Two towns of the same name in two provinces.
    QCOMPARE(QStringList({r.text(1, 12), r.text(1, 13)}), QStringList({"BG", "LE"}));
    QCOMPARE(r.text(2, 14), QStringLiteral("00118"));  // leading zeros kept
    // Every town has its province and a postcode; every join row a postcode.
    checkCounts({
        {"tb_comuni c", "NOT EXISTS (SELECT 1 FROM tb_province p WHERE p.I_CodProvincia = c.I_CodProvicia)", 0},
        {"tb_comuni c", "NOT EXISTS (SELECT 1 FROM tb_join_comuni_cap j WHERE j.I_CodComune = c.I_CodComune)", 0},
        {"tb_join_comuni_cap j", "NOT EXISTS (SELECT 1 FROM tb_cap k WHERE k.I_CodCap = j.I_CodCap)", 0},
        {"tb_province", "length(A_ProSigla) <> 2", 0},
        {"tb_cap", "length(A_Cap) <> 5", 0},
    });
}

// Reads the file as raw bytes, then opens it with passwords that must be refused and at last with
// the right one. That last step shows that the refusals come from the key and not from the path or
// the file.
void TestSchema::fileUnreadableWithoutTheKey()
{
    QFile f(m_env->dataFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A plain SQLite file starts with this text in its first 16 bytes, so its absence shows that
    // not even the header is stored in plain form.
    QVERIFY(!f.read(16).startsWith("SQLite format 3"));
    f.close();
    for (const QString &pwd : {QStringLiteral("not-the-password"), QString()}) {
        QString err;
        sqlite3 *db = mhOpenDataFile(m_env->dataFile(), pwd, false, err);
        QVERIFY(!db);
        QVERIFY(!err.isEmpty());
    }
    QString err;
    sqlite3 *db = mhOpenDataFile(m_env->dataFile(), mstrTestPassword(), false, err);
    QVERIFY2(db, qPrintable(err));
    mCloseDataFile(db);
}

// Searches and sorts rows whose letters differ in case from what is asked for, accented capitals
// included. SQLite's built-in NOCASE folds only the 26 ASCII letters and would not match È with è.
void TestSchema::textFoundAndOrderedWithoutCase()
{
    for (const QString &name : QStringList{"zeta", QString::fromUtf8("ÈLITE"), "ABC", "Alfa", "eco"})
        TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES (?, 'CLI')"),
                      {name});
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo) VALUES (?)"), {QString::fromUtf8("ART-È1")});
    // Through the indexes on the code and on the name.
    const QString code = mstrTextEquals(QStringLiteral("A_CodArticolo"), 1);
    const QString name = mstrTextEquals(QStringLiteral("A_CliRagioneSociale"), 1);
    // Case is ignored but accents count: art-è1 finds ART-È1, while art-e1 finds nothing.
    QCOMPARE(count("tb_articoli", code, {QString::fromUtf8("art-è1")}), 1);
    QCOMPARE(count("tb_articoli", code, {"art-e1"}), 0);
    QCOMPARE(count("tb_clienti", name, {"abc"}), 1);
    QCOMPARE(count("tb_clienti", name, {QString::fromUtf8("èlite")}), 1);
    // A plain = takes the collation of the column, so cli matches CLI in all five rows inserted
    // above; the table starts out empty.
    QCOMPARE(count("tb_clienti", "A_CliTipo = ?", {"cli"}), 5);
    for (const auto &[table, where] : {std::pair{"tb_articoli", code}, std::pair{"tb_clienti", name}}) {
        const DbRows plan = TestEnv::query(QStringLiteral("EXPLAIN QUERY PLAN SELECT count(*) FROM %1 WHERE %2")
                                               .arg(QLatin1String(table), where),
                                           {QString::fromUtf8("èlite")});
        // The plan names a covering index when the index alone answers the query, hence the two
        // spellings. The details of all steps are joined because the index may appear in any of
        // them.
        QVERIFY2(column(plan, 3).join(u' ').contains(QLatin1String("USING INDEX")) || column(plan, 3).join(u' ').contains(QLatin1String("USING COVERING INDEX")),
                 qPrintable(column(plan, 3).join(u' ')));
    }
    const DbRows r = TestEnv::query(QStringLiteral("SELECT A_CliRagioneSociale FROM tb_clienti "
                                                   "ORDER BY A_CliRagioneSociale COLLATE ITNOCASE"));
    // Byte order would put ÈLITE after zeta; ITNOCASE places it among the words in e, behind eco.
    QCOMPARE(column(r, 0), QStringList({"ABC", "Alfa", "eco", QString::fromUtf8("ÈLITE"), "zeta"}));
}

void TestSchema::moneyKeptToFourDecimals_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("party");
    QTest::newRow("customers") << "tb_saldo" << "I_CodCliente";
    QTest::newRow("suppliers") << "tb_saldo_acquisti" << "I_CodFornitore";
}

void TestSchema::moneyKeptToFourDecimals()
{
    QFETCH(QString, table);
    QFETCH(QString, party);
    const QString insert = QStringLiteral("INSERT INTO %1 (N_SaldoAnno, %2, M_SaldoTotale, B_SaldoUpdate) VALUES (?, ?, ?, 0)").arg(table, party);
    const QString read = QStringLiteral("SELECT M_SaldoTotale FROM %1 WHERE %2 = ?").arg(table, party);
    auto money = [&](int code) { return exact(TestEnv::query(read, {code}).at(0, 0).toDouble()); };
    // Lets SQLite work out the expected value with its own round(), for amounts on the half where
    // decimal and binary rounding can differ.
    auto rounded = [](const char *expr) {
        return exact(TestEnv::query(QStringLiteral("SELECT round(%1, 4)").arg(QLatin1String(expr))).at(0, 0).toDouble());
    };

    // In doubles 0.1 + 0.2 is 0.30000000000000004; the insert must leave 0.3.
    TestEnv::exec(insert, {2024, 1, 0.1 + 0.2});
    QCOMPARE(money(1), exact(0.3));
    // 1234.56785 lies halfway between two values of 4 decimals and has no exact double, so either
    // neighbour is accepted, as long as it is the one round() gives.
    TestEnv::exec(insert, {2024, 2, 1234.56785});
    QCOMPARE(money(2), rounded("1234.56785"));
    QVERIFY(money(2) == exact(1234.5679) || money(2) == exact(1234.5678));
    TestEnv::exec(insert, {2024, 3, -7.12345678});
    QCOMPARE(money(3), exact(-7.1235));
    TestEnv::exec(insert, {2024, 4, 5});
    QCOMPARE(money(4), exact(5));

    // A balance moved by many registrations stays exact.
    TestEnv::exec(insert, {2024, 5, 0});
    const QString add = QStringLiteral("UPDATE %1 SET M_SaldoTotale = M_SaldoTotale + ? WHERE %2 = ?").arg(table, party);
    // Without rounding, ten additions of 0.1 end at 0.9999999999999999; the rounding after each
    // update takes the error away before it can build up.
    for (int i = 0; i < 10; ++i)
        TestEnv::exec(add, {0.1, 5});
    QCOMPARE(money(5), exact(1.0));
    TestEnv::exec(add, {-1000.00015, 5});
    QCOMPARE(money(5), rounded("1.0 - 1000.00015"));
}

QTEST_MAIN(TestSchema)
#include "tst_schema.moc"
