#pragma once
// The warehouse of the tests: three deposits (Centrale, Negozio the
// default, Rimessa), the articles A1 "Vite a brugola" and B2 "Bullone", and
// the worked example of the stock card of A1 in 2025: earlier stock rows of
// 2023 (current) and 2024 (stale, one with movements, one without) and six
// movements of 2025 across Centrale and Negozio.
#include "testharness.h"

#include <QString>
#include <QVariant>

namespace stockfixture {

constexpr int kYear = 2025;
constexpr qint64 kCentrale = 10;
constexpr qint64 kNegozio = 20;
constexpr qint64 kRimessa = 30;

inline void clearWarehouse()
{
    for (const char *t : {"tb_movimenti_magazzino", "tb_saldo_magazzino", "tb_depositi", "tb_articoli"})
        TestEnv::exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
}

inline void deposits()
{
    const QList<QVariantList> rows = {{kCentrale, "Centrale", 0}, {kNegozio, "Negozio", 1}, {kRimessa, "Rimessa", 0}};
    for (const QVariantList &r : rows)
        TestEnv::exec(QStringLiteral("INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) "
                                     "VALUES (?, ?, ?)"),
                      r);
}

inline void article(const QString &code, const QString &description)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                                 "VALUES (?, ?, 'PZ')"),
                  {code, description});
}

// A movement; its identity.
inline qint64 movement(qint64 number, const QString &code, qint64 ymd, qint64 deposit, const QString &sign,
                       const QString &qty, const QString &price = QStringLiteral("0,00"),
                       const QString &note = QString())
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_movimenti_magazzino (N_MovNumero, A_CodArticolo, N_MovAnno, "
                                 "N_MovData, I_CodDeposito, A_MovSegno, A_MovQuantita, A_MovPrezzo, "
                                 "A_MovRiferimento) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {number, code, ymd / 10000, ymd, deposit, sign, qty, price, note});
    return TestEnv::maxOf("tb_movimenti_magazzino", "I_CodMovimento");
}

inline void stockRow(int year, qint64 deposit, const QString &code, double total, int flag)
{
    TestEnv::exec(QStringLiteral("INSERT INTO tb_saldo_magazzino (N_SaldoAnno, I_CodDeposito, A_CodArticolo, "
                                 "N_SaldoTotale, B_SaldoUpdate) VALUES (?, ?, ?, ?, ?)"),
                  {year, deposit, code, total, flag});
}

// The stock row of a year, deposit and article as "total|flag"; empty
// when there is none.
inline QString stockOf(int year, qint64 deposit, const QString &code = QStringLiteral("A1"))
{
    return mstrRowsOf(QStringLiteral("SELECT N_SaldoTotale, B_SaldoUpdate FROM tb_saldo_magazzino WHERE "
                                     "N_SaldoAnno = ? AND I_CodDeposito = ? AND A_CodArticolo = ?"),
                      {year, deposit, code});
}

// Every movement (number, article, year, date, deposit, sign, quantity,
// amount, note) and every stock row (year, deposit, article, total, flag).
inline QString movementRows()
{
    return mstrRowsOf(QStringLiteral("SELECT N_MovNumero, A_CodArticolo, N_MovAnno, N_MovData, I_CodDeposito, "
                                     "A_MovSegno, A_MovQuantita, A_MovPrezzo, A_MovRiferimento "
                                     "FROM tb_movimenti_magazzino ORDER BY I_CodMovimento"));
}
inline QString stockRows()
{
    return mstrRowsOf(QStringLiteral("SELECT N_SaldoAnno, I_CodDeposito, A_CodArticolo, N_SaldoTotale, B_SaldoUpdate "
                                     "FROM tb_saldo_magazzino ORDER BY N_SaldoAnno, I_CodDeposito, A_CodArticolo"));
}

inline void masters()
{
    clearWarehouse();
    deposits();
    article(QStringLiteral("A1"), QStringLiteral("vite a brugola"));
    article(QStringLiteral("B2"), QStringLiteral("Bullone"));
}

// The worked example of the card of A1 in 2025.
inline void workedExample()
{
    masters();
    stockRow(2023, kCentrale, QStringLiteral("A1"), 10, 0);
    stockRow(2024, kCentrale, QStringLiteral("A1"), 999, -1);
    stockRow(2024, kNegozio, QStringLiteral("A1"), 4, -1);
    movement(1, "A1", 20240310, kCentrale, "A", "20,00");
    movement(2, "A1", 20240601, kCentrale, "V", "5,00");
    movement(1, "A1", 20250115, kCentrale, "A", "10,00", "100,00", "Carico iniziale");
    movement(2, "A1", 20250202, kNegozio, "V", "4,00");
    movement(3, "A1", 20250310, kCentrale, "A", "12,50");
    movement(4, "A1", 20250320, kCentrale, "V", "30,00");
    movement(5, "A1", 20250331, kCentrale, "A", "0,10");
    movement(6, "A1", 20250405, kCentrale, "V", "1,00");
}

} // namespace stockfixture
