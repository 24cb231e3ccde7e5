/*
 * Ties window names to the reports and dialogs behind them: the opener hands over a QVariantList,
 * and a small lambda unpacks it by position into a typed RunMe call. The templates serve reports
 * that share a RunMe signature, and mWireReports makes the registrations, ending with
 * wireSettlementReports. Reports are reached through PrintPreviewWindow::instance and return 0,
 * while dialogs append their results to the same list and return their own outcome. A position
 * beyond the list's end gives an invalid QVariant, so a missing argument becomes an empty text, 0
 * or false.
 */
#include "reports/reportswiring.h"

#include "core/amounts.h"
#include "core/openers.h"
#include "reports/data/listcommands.h"
#include "reports/commissionwindows.h"
#include "reports/listreports.h"
#include "reports/duedatereports.h"
#include "reports/frmfiltristatistiche.h"
#include "reports/statisticsreports.h"
#include "reports/turnoverwindow.h"
#include "reports/vatsettlementwindows.h"

namespace {

// A plain or chart list: RunMe(command or order key).
template <class T>
void registerList(const char *name)
{
    // The name is only the key of the opener; T alone decides which report runs. A chart list
    // started without an argument gets an empty order key and so prints in the data file's own
    // order.
    mRegisterWindow(QLatin1String(name), [](QVariantList &args) {
        PrintPreviewWindow::instance<T>()->RunMe(args.value(0).toString());
        return 0;
    });
}

// A parties list: RunMe(command, chosen codes).
template <class T>
void registerParties(const char *name)
{
    mRegisterWindow(QLatin1String(name), [](QVariantList &args) {
        // The second argument goes on as a QVariant, unconverted, because PartyListReport tells a
        // list of codes from any other value; left out, it is invalid, no list, and so stands for
        // every party.
        PrintPreviewWindow::instance<T>()->RunMe(args.value(0).toString(), args.value(1));
        return 0;
    });
}

// A due-date list: RunMe(strScadenze, intPeriodo, intTipo).
template <class T>
void registerDueDates(const char *name)
{
    mRegisterWindow(QLatin1String(name), [](QVariantList &args) {
        PrintPreviewWindow::instance<T>()->RunMe(args.value(0).toString(), args.value(1).toInt(),
                                                 args.value(2).toInt());
        return 0;
    });
}

// A month as the openers receive it: a whole number, or its decimal text.
int monthArg(const QVariant &v)
{
    bool ok = false;
    // A whole number or a text such as "3" converts at once. A text with a decimal part makes
    // toInt fail and goes through mdblFromAmountText, and int() then cuts the fraction instead of
    // rounding.
    const int n = v.toInt(&ok);
    return ok ? n : int(mdblFromAmountText(v.toString().trimmed()));
}

// The VAT settlement, the agents' commissions and the turnover list: their
// dialogs append their outs after the arguments.
void wireSettlementReports()
{
    // () -> strTipo, strPeriodo, strCodPeriodo
    mRegisterWindow(QStringLiteral("frmSelLiquidazioneIva"), [](QVariantList &args) {
        QString strTipo, strPeriodo, strCodPeriodo;
        const int r = frmSelLiquidazioneIva::RunMe(strTipo, strPeriodo, strCodPeriodo);
        // Appended on cancel too, when RunMe has blanked all three, so the caller finds the same
        // positions either way and must go by the returned value.
        args << strTipo << strPeriodo << strCodPeriodo;
        return r;
    });
    // (strTipo, strPeriodo, strCodPeriodo, blnPrint)
    mRegisterWindow(QStringLiteral("frmStampaLiquidazioneIva"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaLiquidazioneIva>()->RunMe(
            args.value(0).toString(), args.value(1).toString(), args.value(2).toString(), args.value(3).toBool());
        return 0;
    });
    // () -> strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart, strMeseEnd
    mRegisterWindow(QStringLiteral("frmSelProvAgenti"), [](QVariantList &args) {
        QString strCodice, strNome, strMeseStart, strMeseEnd;
        int intStart = 0, intEnd = 0;
        const int r = frmSelProvAgenti::RunMe(strCodice, strNome, intStart, intEnd, strMeseStart, strMeseEnd);
        // Same order as the first six arguments of frmStampaProvAgenti, so a list that started
        // empty needs only blnPrint added at position 6.
        args << strCodice << strNome << intStart << intEnd << strMeseStart << strMeseEnd;
        return r;
    });
    // (strCodice, strNome, intNumMeseStart, intNumMeseEnd, strMeseStart, strMeseEnd, blnPrint)
    mRegisterWindow(QStringLiteral("frmStampaProvAgenti"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaProvAgenti>()->RunMe(
            args.value(0).toString(), args.value(1).toString(), monthArg(args.value(2)), monthArg(args.value(3)),
            args.value(4).toString(), args.value(5).toString(), args.value(6).toBool());
        return 0;
    });
    // (enumTipoCliFor, vntArrayCliFor, blnPrint, objFlex)
    mRegisterWindow(QStringLiteral("frmStampaListCliForFatturato"), [](QVariantList &args) {
        // The grid travels as a QObject pointer; a missing one, or an object that is no widget,
        // becomes null, which RunMe accepts.
        PrintPreviewWindow::instance<frmStampaListCliForFatturato>()->RunMe(
            args.value(0).toInt(), args.value(1), args.value(2).toBool(),
            qobject_cast<QWidget *>(args.value(3).value<QObject *>()));
        return 0;
    });
}

}  // namespace

void mWireReports()
{
    mRegisterMasterListCommands();
    // The compiler does not check that the text agrees with the class: a mismatch would open
    // another list under this name.
    registerList<rptListAgenti>("rptListAgenti");
    registerList<rptListArticoli>("rptListArticoli");
    registerList<rptListUnitaMisura>("rptListUnitaMisura");
    registerList<rptListListini>("rptListListini");
    registerList<rptListCodiciIva>("rptListCodiciIva");
    registerList<rptListPagamenti>("rptListPagamenti");
    registerList<rptListBanche>("rptListBanche");
    registerList<rptListVettori>("rptListVettori");
    registerList<rptListDestinazioni>("rptListDestinazioni");
    registerList<rptListPorti>("rptListPorti");
    registerList<rptListAspettoBeni>("rptListAspettoBeni");
    registerList<rptListCausali>("rptListCausali");
    registerList<rptListSpedizioni>("rptListSpedizioni");
    registerParties<rptListClienti>("rptListClienti");
    registerParties<rptListFornitori>("rptListFornitori");
    registerList<rptListMastri>("rptListMastri");
    registerList<rptListGruppi>("rptListGruppi");
    registerList<rptListConti>("rptListConti");
    registerList<rptListCausaliContabili>("rptListCausaliContabili");
    registerDueDates<rptListScadenze>("rptListScadenze");
    registerDueDates<rptListScadenzeAcquisti>("rptListScadenzeAcquisti");
    // (eTipoStat) -> the start's day, month, year, the end's, code, name.
    mRegisterWindow(QStringLiteral("frmFiltriStatistiche"), [](QVariantList &args) {
        QString texts[8];
        const bool blnOk = frmFiltriStatistiche::RunMe(args.value(0).toInt(), texts[0], texts[1], texts[2], texts[3],
                                                       texts[4], texts[5], texts[6], texts[7]);
        // The eight texts follow eTipoStat, at positions 1 to 8 when it was the one argument
        // passed; they are appended whatever the outcome.
        for (const QString &t : texts)
            args << t;
        return blnOk ? -1 : 0;
    });
    // (strDataStart, strDataEnd) and (strCodice, strNome).
    mRegisterWindow(QStringLiteral("rptStatData"), [](QVariantList &args) {
        PrintPreviewWindow::instance<rptStatData>()->RunMe(args.value(0).toString(), args.value(1).toString());
        return 0;
    });
    mRegisterWindow(QStringLiteral("rptStatCliente"), [](QVariantList &args) {
        PrintPreviewWindow::instance<rptStatCliente>()->RunMe(args.value(0).toString(), args.value(1).toString());
        return 0;
    });
    wireSettlementReports();
}
