#pragma once
// What the posting benchmarks share: the presenter that confirms the run,
// the unposted invoices of a year read bare, and the rows a posting run
// writes for them written with the bare SQLite API.
#include "datagen.h"

#include "accounting/data/posting.h"
#include "accounting/frmcontabilizzazione.h"
#include "core/amounts.h"

#include <sqlite3.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <cstdio>
#include <vector>

// Answers every question Yes (the run's confirmation).
class YesPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &m) override
    {
        if (m.kind != MsgKind::Question)
            std::fprintf(stderr, "message %d: %s %s\n", m.id, qPrintable(m.text), qPrintable(m.details));
        mBenchNoteMessage(m);
        return vbYes;
    }
};

struct UnpostedInvoice
{
    qint64 number = 0;
    QByteArray day, month, name, total, taxable, vat;
    qint64 customer = 0;
};

inline std::vector<UnpostedInvoice> readInvoices(sqlite3 *db, int intYear)
{
    std::vector<UnpostedInvoice> out;
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT I_NumFattura, A_FattGiorno, A_FattMese, I_CodCliente, A_FattCliente, A_FattTotale, "
                       "A_FattImponibileTot, A_FattIvaTot FROM tb_fatture_main WHERE N_FattAnno = ? AND "
                       "B_FattContabilizzata = 0 ORDER BY I_NumFattura",
                       -1, &st, nullptr);
    sqlite3_bind_int(st, 1, intYear);
    const auto text = [&](int c) { return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, c))); };
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back({sqlite3_column_int64(st, 0), text(1), text(2), text(4), text(5), text(6), text(7),
                       sqlite3_column_int64(st, 3)});
    sqlite3_finalize(st);
    return out;
}

// The instalments of an invoice of the generator's payment term (its code
// on every generated document), as the posting works them out: read and
// computed before any clock starts.
struct BareInstalment
{
    QByteArray day, month, amount;
    qint64 year = 0, order = 0;
};

inline std::vector<std::vector<BareInstalment>> bareInstalments(sqlite3 *db,
                                                                const std::vector<UnpostedInvoice> &invoices,
                                                                int intYear)
{
    QStringList record{QString()};
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT A_CodTipoPagamento, A_CodTipoScadenza, A_PagScadenze, N_PagAnnoCommerciale, "
                       "A_PagGiornoFisso FROM tb_pagamenti WHERE A_CodPagamento = 'RB30'",
                       -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < 5; ++c)
            record << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
    sqlite3_finalize(st);
    std::vector<std::vector<BareInstalment>> out;
    out.reserve(invoices.size());
    for (const UnpostedInvoice &i : invoices) {
        std::vector<BareInstalment> plan;
        const DuePlan due = duePlanOf(QStringLiteral("RB30"), record, QString::fromUtf8(i.total));
        for (const DueInstalment &d : dueInstalments(due, QString::fromUtf8(i.day), QString::fromUtf8(i.month),
                                                     QString::number(intYear)))
            plan.push_back({d.day.toUtf8(), d.month.toUtf8(), d.amount.toUtf8(), d.year, d.order});
        out.push_back(std::move(plan));
    }
    return out;
}

// The rows the posting writes, written bare: the same statements' shapes
// with their values bound, in one transaction; the registrations numbered
// from lngNumber + 1. Every text bound is worked out before the clock
// starts and stays alive until its row is written. Nanoseconds.
inline double bareWrites(sqlite3 *db, const std::vector<UnpostedInvoice> &invoices, int kYear, qint64 lngNumber)
{
    struct S
    {
        sqlite3_stmt *st = nullptr;
        S(sqlite3 *db, const char *sql) { sqlite3_prepare_v2(db, sql, -1, &st, nullptr); }
        ~S() { sqlite3_finalize(st); }
        S &t(int i, const QByteArray &v)
        {
            sqlite3_bind_text(st, i, v.constData(), int(v.size()), SQLITE_STATIC);
            return *this;
        }
        S &n(int i, qint64 v)
        {
            sqlite3_bind_int64(st, i, v);
            return *this;
        }
    };
    struct Texts
    {
        QByteArray number, date, description;
        double amount = 0;
        qint64 order = 0;
    };
    const QByteArray year = QByteArray::number(kYear);
    const std::vector<std::vector<BareInstalment>> dues = bareInstalments(db, invoices, kYear);
    std::vector<Texts> texts;
    texts.reserve(invoices.size());
    for (const UnpostedInvoice &i : invoices) {
        const QByteArray date = i.day + '/' + i.month + '/' + year;
        texts.push_back({QByteArray::number(i.number), date,
                         "Emessa Ft. n\xC2\xB0 " + QByteArray::number(i.number) + " del " + date,
                         mdblFromAmountText(QString::fromUtf8(i.total)), i.month.toInt() * 100LL + i.day.toInt()});
    }
    const QByteArray zero("0,00"), dare("D"), avere("A"), movement("VE"), none;
    const QByteArray customersGroup("0101"), revenueGroup("0501"), revenueAccount("050101"), vatGroup("0203"),
        vatAccount("020301");
    QElapsedTimer clock;
    clock.start();
    mBareExec(db, "BEGIN");
    {
        S head(db, "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, A_RegGiorno, A_RegMese, N_RegAnno, "
                   "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                   "A_RegDocAnno, A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegImponibile1, "
                   "A_RegImponibile2, A_RegImponibile3, A_RegImponibileTot, A_RegAlIva1, A_RegAlIva2, A_RegAlIva3, "
                   "A_RegDescAlIva1, A_RegDescAlIva2, A_RegDescAlIva3, A_RegAlIvaInd1, A_RegAlIvaInd2, "
                   "A_RegAlIvaInd3, A_RegIva1, A_RegIva2, A_RegIva3, A_RegIvaTot, A_RegFuoriCampoIva, "
                   "A_RegCausaleContMovimento) VALUES (?1, ?2, ?3, ?4, 'VEN', ?5, ?6, ?2, ?3, ?7, 'RB30', '22', ?8, "
                   "?9, '', '', ?9, '22', '', '', 'Iva 22%', '', '', '', '', '', ?10, '', '', ?10, '0,00', 'VE')");
        S line(db, "INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
                   "A_DesRegNota, A_DesRegDare, A_DesRegAvere, A_DesRegSegno, N_DesRegPartitaNum, "
                   "N_DesRegPartitaAnno, A_DesRegPartitaMov) VALUES (?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?)");
        S due(db, "INSERT INTO tb_scadenze (I_NumFattura, N_FattAnno, A_ScaGiorno, A_ScaMese, N_ScaAnno, "
                  "I_CodCliente, A_ScaCliente, A_ScaImportoTot, B_ScaPagata, N_ScaOrdine, A_CodTipoPagamento, "
                  "A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, "
                  "'RIBA', 'FM', 0, 0)");
        S card(db, "INSERT INTO tb_scheda_contabile (I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
                   "N_ScAnnoRegistrazione, N_ScNumProtocollo, A_ScDataDocumentoReg, N_ScNumDocumento, "
                   "N_ScAnnoDocumento, A_ScDataDocumento, A_ScDescrizione, A_ScDare, A_ScAvere, A_ScDareAvere, "
                   "N_ScOrdine, N_ScInsDoc, N_ScPartitaNum, N_ScPartitaAnno, I_CodDesRegistrazione) "
                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?5, ?4, ?6, ?7, ?8, '0', 'D', ?9, 1, ?5, ?4, ?10)");
        S balance(db, "UPDATE tb_saldo SET M_SaldoTotale = M_SaldoTotale + ? WHERE N_SaldoAnno = ? AND I_CodCliente = ?");
        S newBalance(db, "INSERT INTO tb_saldo (N_SaldoAnno, I_CodCliente, M_SaldoTotale, B_SaldoUpdate) "
                         "VALUES (?, ?, ?, 0)");
        S flag(db, "UPDATE tb_fatture_main SET B_FattContabilizzata = -1 WHERE I_NumFattura = ? AND N_FattAnno = ?");
        qint64 number = lngNumber;
        for (size_t k = 0; k < invoices.size(); ++k) {
            const UnpostedInvoice &i = invoices[k];
            const Texts &x = texts[k];
            head.n(1, ++number).t(2, i.day).t(3, i.month).n(4, kYear).n(5, i.number).t(6, x.number).t(7, year)
                .t(8, i.total).t(9, i.taxable).t(10, i.vat);
            mBareStep(head.st);
            line.n(1, number).n(2, kYear).t(3, customersGroup).n(4, i.customer).t(5, i.total).t(6, zero)
                .t(7, dare).n(8, i.number).n(9, kYear).t(10, movement);
            mBareStep(line.st);
            const qint64 customerLine = sqlite3_last_insert_rowid(db);
            line.n(1, number).n(2, kYear).t(3, revenueGroup).t(4, revenueAccount).t(5, zero).t(6, i.taxable)
                .t(7, avere).n(8, 0).n(9, 0).t(10, none);
            mBareStep(line.st);
            line.n(1, number).n(2, kYear).t(3, vatGroup).t(4, vatAccount).t(5, zero).t(6, i.vat).t(7, avere)
                .n(8, 0).n(9, 0).t(10, none);
            mBareStep(line.st);
            for (const BareInstalment &d : dues[k]) {
                due.n(1, i.number).n(2, kYear).t(3, d.day).t(4, d.month).n(5, d.year).n(6, i.customer).t(7, i.name)
                    .t(8, d.amount).n(9, d.order);
                mBareStep(due.st);
            }
            card.n(1, i.customer).t(2, i.day).t(3, i.month).n(4, kYear).n(5, i.number).t(6, x.date)
                .t(7, x.description).t(8, i.total).n(9, x.order).n(10, customerLine);
            mBareStep(card.st);
            sqlite3_bind_double(balance.st, 1, x.amount);
            balance.n(2, kYear).n(3, i.customer);
            mBareStep(balance.st);
            if (sqlite3_changes(db) == 0) {
                newBalance.n(1, kYear).n(2, i.customer);
                sqlite3_bind_double(newBalance.st, 3, x.amount);
                mBareStep(newBalance.st);
            }
            flag.n(1, i.number).n(2, kYear);
            mBareStep(flag.st);
        }
    }
    mBareExec(db, "COMMIT");
    return double(clock.nsecsElapsed());
}

// The rows of the posting tables of one data file against another's, both
// posted from the same file: the first row of each table that differs
// (every cell as its SQL literal, rows by identity) and the tables whose
// counts differ; empty when the two files hold the same rows.
inline QStringList mlstPostedRowsDiffer(sqlite3 *a, sqlite3 *b)
{
    QStringList out;
    for (const char *table : {"tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze", "tb_scheda_contabile",
                              "tb_saldo", "tb_fatture_main"}) {
        QByteArray cells;
        sqlite3_stmt *info = nullptr;
        sqlite3_prepare_v2(a, QByteArray("PRAGMA table_info(") + table + ")", -1, &info, nullptr);
        while (sqlite3_step(info) == SQLITE_ROW)
            cells += QByteArray(cells.isEmpty() ? "" : " || '|' || ") + "quote("
                     + reinterpret_cast<const char *>(sqlite3_column_text(info, 1)) + ")";
        sqlite3_finalize(info);
        const QByteArray sql = "SELECT " + cells + " FROM " + table + " ORDER BY rowid";
        sqlite3_stmt *sa = nullptr, *sb = nullptr;
        sqlite3_prepare_v2(a, sql.constData(), -1, &sa, nullptr);
        sqlite3_prepare_v2(b, sql.constData(), -1, &sb, nullptr);
        for (;;) {
            const int ra = sqlite3_step(sa), rb = sqlite3_step(sb);
            if (ra != SQLITE_ROW || rb != SQLITE_ROW) {
                if (ra != rb)
                    out << QStringLiteral("%1: the row counts differ").arg(QLatin1String(table));
                break;
            }
            const QByteArray ta(reinterpret_cast<const char *>(sqlite3_column_text(sa, 0)));
            const QByteArray tb(reinterpret_cast<const char *>(sqlite3_column_text(sb, 0)));
            if (ta != tb) {
                out << QStringLiteral("%1:\n  ours %2\n  bare %3")
                           .arg(QLatin1String(table), QString::fromUtf8(ta), QString::fromUtf8(tb));
                break;
            }
        }
        sqlite3_finalize(sa);
        sqlite3_finalize(sb);
    }
    return out;
}

// Opens the posting window on the unposted invoices of the working year and,
// once it is on screen with its rows, hands it to fn: the load in dblLoad
// (nanoseconds from the call), the rows in intListed, the window's results
// in results. RunMe's result.
inline int mintDrivePostingWindow(double &dblLoad, int &intListed, DbRows &results,
                                  const std::function<void(QDialog *)> &fn)
{
    QElapsedTimer clock;
    std::function<void()> drive = [&] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!w || w->objectName() != QLatin1String("frmContabilizzazione") || !w->isVisible()) {
            QTimer::singleShot(0, drive);
            return;
        }
        dblLoad = double(clock.nsecsElapsed());
        intListed = w->findChild<QTreeWidget *>(QStringLiteral("lvwMain"))->topLevelItemCount();
        fn(w);
    };
    QTimer::singleShot(0, drive);
    clock.start();
    return frmContabilizzazione::RunMe(results);
}

// The posting window's load, closed again with "Chi&udi" (nanoseconds, the
// rows in intListed).
inline double mdblPostingWindowLoad(int &intListed)
{
    double dblLoad = -1;
    DbRows results;
    mintDrivePostingWindow(dblLoad, intListed, results,
                           [](QDialog *w) { w->findChild<QPushButton *>(QStringLiteral("cmdChiudi"))->click(); });
    return dblLoad;
}

// The posting window run over the unposted invoices of the working year:
// loaded (dblLoad, its rows in intListed), "Seleziona &Tutti", "&OK" (the
// run in dblPost, nanoseconds). The number of invoices posted; -1 when the
// run did not complete.
inline int mintRunPostingWindow(double &dblLoad, double &dblPost, int &intListed)
{
    DbRows results;
    const int r = mintDrivePostingWindow(dblLoad, intListed, results, [&](QDialog *w) {
        w->findChild<QPushButton *>(QStringLiteral("cmdSelezionaTutti"))->click();
        QElapsedTimer clock;
        clock.start();
        w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        dblPost = double(clock.nsecsElapsed());
    });
    if (r != -1)
        return -1;
    int posted = 0;
    for (int i = 0; i < results.rowCount(); ++i)
        posted += results.number(pfResult, i) == prPosted ? 1 : 0;
    return posted;
}
