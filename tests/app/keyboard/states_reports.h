#pragma once
// The reports in the states of the tables: the choice dialogs of the VAT
// settlement, the commissions and the statistics, the report previews as
// their dialogs' callers open them, and the report designers of the lists.
#include "windowstates.h"

#include "core/openers.h"

#include <QVariantList>

namespace winstates {

namespace reports {

constexpr int kYear = 2024;

// A dialog of the opener table run with its arguments.
inline Open dialog(const QString &strWindow, const QVariantList &args = {})
{
    return modal(strWindow, [strWindow, args] {
        QVariantList a = args;
        mintRunWindow(strWindow, a);
    });
}

// A window of its own (a preview, a report) that the opener shows and
// leaves open (prepare writes its data first): looked at, then unloaded.
inline Open shown(const QString &strWindow, const QVariantList &args, std::function<void()> prepare = {})
{
    return [strWindow, args, prepare](const Look &look) {
        mUseWorkingYear(kYear);
        if (prepare)
            prepare();
        QVariantList a = args;
        mintRunWindow(strWindow, a);
        QWidget *w = mWaitWindow(strWindow);
        look(QTest::currentTestFailed() ? nullptr : w);
        mClosePreviews();
    };
}

// Forty customers: a turnover list of several pages, whose next and last
// page buttons are on.
inline void manyCustomers()
{
    for (int i = 1; i <= 40; ++i)
        TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliTipo) VALUES (?, 'CLI')"),
                      {QStringLiteral("Cliente %1").arg(i, 2, 10, QLatin1Char('0'))});
}

} // namespace reports

inline QList<WindowState> reportStates()
{
    using namespace reports;
    const auto s = [](const char *w) { return QString::fromLatin1(w); };
    QList<WindowState> out{
        {s("frmSelLiquidazioneIva"), s("-"), dialog(s("frmSelLiquidazioneIva"))},
        {s("frmSelProvAgenti"), s("-"), dialog(s("frmSelProvAgenti"))},
        {s("frmFiltriStatistiche"), s("by date"), dialog(s("frmFiltriStatistiche"), {1})},
        {s("frmFiltriStatistiche"), s("by customer"), dialog(s("frmFiltriStatistiche"), {2})},
        {s("frmStampaLiquidazioneIva"), s("-"),
         shown(s("frmStampaLiquidazioneIva"), {s("TRIMESTRALE"), s("1° Trimestre"), s("1"), false})},
        {s("frmStampaProvAgenti"), s("-"),
         shown(s("frmStampaProvAgenti"), {s("1"), s("Agente Uno"), 1, 12, s("Gennaio"), s("Dicembre"), false})},
        {s("frmStampaListCliForFatturato"), s("customers"),
         shown(s("frmStampaListCliForFatturato"), {1, QVariant(), false, QVariant()}, &manyCustomers)},
        {s("frmStampaListCliForFatturato"), s("suppliers"),
         shown(s("frmStampaListCliForFatturato"), {16, QVariant(), false, QVariant()})},
        {s("rptStatData"), s("-"), shown(s("rptStatData"), {s("1/1/2024"), s("31/12/2024")})},
        {s("rptStatCliente"), s("-"), shown(s("rptStatCliente"), {s("1"), s("Cliente Uno")})},
        {s("rptListScadenze"), s("-"), shown(s("rptListScadenze"), {s("Tutte"), 0, 2})},
        {s("rptListScadenzeAcquisti"), s("-"), shown(s("rptListScadenzeAcquisti"), {s("Tutte"), 0, 2})},
        {s("rptListClienti"), s("-"), shown(s("rptListClienti"), {s("ListClienti_Order_RagSoc"), QVariant()})},
        {s("rptListFornitori"), s("-"), shown(s("rptListFornitori"), {s("ListFornitori_Order_RagSoc"), QVariant()})},
    };
    // The plain lists and the chart of accounts: their command by code, or
    // their order key.
    const char *const plain[] = {"Agenti",      "Articoli", "UnitaMisura", "Listini",      "CodiciIva",
                                 "Pagamenti",   "Banche",   "Vettori",     "Destinazioni", "Porti",
                                 "AspettoBeni", "Causali",  "Spedizioni"};
    for (const char *subject : plain) {
        const QString strName = QStringLiteral("rptList") + s(subject);
        out << WindowState{strName, s("-"),
                           shown(strName, {QStringLiteral("List") + s(subject) + QStringLiteral("_Order_Codice")})};
    }
    for (const char *subject : {"Mastri", "Gruppi", "Conti", "CausaliContabili"}) {
        const QString strName = QStringLiteral("rptList") + s(subject);
        out << WindowState{strName, s("-"), shown(strName, {s("Codice")})};
    }
    return out;
}

} // namespace winstates
