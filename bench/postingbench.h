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

// The rows the posting writes, written bare: the same statements' shapes
// with their values bound, in one transaction; the registrations numbered
// from lngNumber + 1. Nanoseconds.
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
                  "A_CodTipoScadenza, B_ScaRiBaPresentata, I_CodBanca) VALUES (?, ?, '30', ?, ?, ?, ?, ?, 0, ?, "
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
        const QByteArray year = QByteArray::number(kYear);
        for (const UnpostedInvoice &i : invoices) {
            const QByteArray date = i.day + '/' + i.month + '/' + year;
            head.n(1, ++number).t(2, i.day).t(3, i.month).n(4, kYear).n(5, i.number).t(6, QByteArray::number(i.number))
                .t(7, year).t(8, i.total).t(9, i.taxable).t(10, i.vat);
            mBareStep(head.st);
            qint64 customerLine = 0;
            const QByteArray lines[3][4] = {{"0101", QByteArray::number(i.customer), i.total, "D"},
                                            {"0501", "050101", i.taxable, "A"},
                                            {"0203", "020301", i.vat, "A"}};
            for (int l = 0; l < 3; ++l) {
                const bool dare = lines[l][3] == "D";
                line.n(1, number).n(2, kYear).t(3, lines[l][0]).t(4, lines[l][1]).t(5, dare ? lines[l][2] : "0,00")
                    .t(6, dare ? "0,00" : lines[l][2]).t(7, lines[l][3]).n(8, l == 0 ? i.number : 0)
                    .n(9, l == 0 ? kYear : 0).t(10, l == 0 ? QByteArray("VE") : QByteArray());
                mBareStep(line.st);
                if (l == 0)
                    customerLine = sqlite3_last_insert_rowid(db);
            }
            for (int k = 1; k <= 3; ++k) {
                due.n(1, i.number).n(2, kYear).t(3, QByteArray::number(k + 1).rightJustified(2, '0')).n(4, kYear)
                    .n(5, i.customer).t(6, i.name).t(7, i.total).n(8, (k + 1) * 100 + 30);
                mBareStep(due.st);
            }
            card.n(1, i.customer).t(2, i.day).t(3, i.month).n(4, kYear).n(5, i.number).t(6, date)
                .t(7, "Emessa Ft. n\xC2\xB0 " + QByteArray::number(i.number) + " del " + date).t(8, i.total)
                .n(9, i.month.toInt() * 100 + i.day.toInt()).n(10, customerLine);
            mBareStep(card.st);
            const double amount = mdblFromAmountText(QString::fromUtf8(i.total));
            sqlite3_bind_double(balance.st, 1, amount);
            balance.n(2, kYear).n(3, i.customer);
            mBareStep(balance.st);
            if (sqlite3_changes(db) == 0) {
                newBalance.n(1, kYear).n(2, i.customer);
                sqlite3_bind_double(newBalance.st, 3, amount);
                mBareStep(newBalance.st);
            }
            flag.n(1, i.number).n(2, kYear);
            mBareStep(flag.st);
        }
    }
    mBareExec(db, "COMMIT");
    return double(clock.nsecsElapsed());
}


// The posting window run over the unposted invoices of the working year:
// loaded (dblLoad, its rows in intListed), "Seleziona &Tutti", "&OK" (the
// run in dblPost, nanoseconds). The number of invoices posted; -1 when the
// run did not complete.
inline int mintRunPostingWindow(double &dblLoad, double &dblPost, int &intListed)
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
        w->findChild<QPushButton *>(QStringLiteral("cmdSelezionaTutti"))->click();
        clock.restart();
        w->findChild<QPushButton *>(QStringLiteral("cmdOK"))->click();
        dblPost = double(clock.nsecsElapsed());
    };
    QTimer::singleShot(0, drive);
    DbRows results;
    clock.start();
    if (frmContabilizzazione::RunMe(results) != -1)
        return -1;
    int posted = 0;
    for (int i = 0; i < results.rowCount(); ++i)
        posted += results.number(pfResult, i) == prPosted ? 1 : 0;
    return posted;
}
