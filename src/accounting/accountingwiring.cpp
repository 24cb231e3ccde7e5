/*
 * Gives the openers a name and a call for each accounting window, so that a caller can open one by
 * its string without including its header. The four chart lists go in as types, the other windows
 * as lambdas that unpack a QVariantList by position. Results come back in two ways: the int
 * returned, and for the windows that select or compute something, values appended to the same list
 * behind the arguments. Grids, labels and trees cross the list as QObject pointers and are cast
 * back to their class here.
 */
#include "accounting/accountingwiring.h"

#include "accounting/chartofaccounts.h"
#include "accounting/frmcontabilizzazione.h"
#include "accounting/frmcontabilizzazioneesito.h"
#include "accounting/frmlistprimanota.h"
#include "accounting/frmschedacontabile.h"
#include "accounting/frmseldareavere.h"
#include "accounting/frmselsaldocontabile.h"
#include "accounting/frmstampasaldocontabile.h"
#include "accounting/frmstampaschedacontabile.h"
#include "accounting/frmstampacontabilizzazioneesito.h"
#include "accounting/frmstampalistprimanota.h"
#include "accounting/frmwizanaprimanota.h"
#include "core/openers.h"
#include "ui/flexgrid.h"
#include "ui/preview/printpreviewwindow.h"

#include <QLabel>
#include <QTreeWidget>

void mWireAccounting()
{
    // The string is the same text that Mastri::listSpec() puts in the name of its ListSpec; the
    // three below pair up with their listSpec() likewise.
    mRegisterList<frmListMastri>("frmListMastri");
    mRegisterList<frmListGruppi>("frmListGruppi");
    mRegisterList<frmListConti>("frmListConti");
    mRegisterList<frmListCausaliContabili>("frmListCausaliContabili");
    // (strNumRegistrazione): the journal list, selecting that registration.
    mRegisterWindow(QStringLiteral("frmListPrimaNota"), [](QVariantList &args) {
        // value() past the end of the list gives an invalid QVariant, so a call without the
        // argument passes an empty string. The lambdas below rely on the same: a missing text is
        // empty, a missing number 0, a missing flag false.
        frmListPrimaNota::RunMe(args.value(0).toString());
        return 0;
    });
    // (objFlex, strPeriodo, strTotale, blnPrint[, layout]): the printed
    // journal list, or another register's list in the layout it passes.
    mRegisterWindow(QStringLiteral("frmStampaListPrimaNota"), [](QVariantList &args) {
        // The layout is optional: with four arguments value(4) is invalid, toMap() gives an empty
        // map, and the journal layout is taken below. An empty map that is passed has the same
        // effect.
        const QVariantMap layout = args.value(4).toMap();
        // qobject_cast gives null when the argument is absent or of another class, so RunMe() can
        // be handed a null grid.
        PrintPreviewWindow::instance<frmStampaListPrimaNota>()->RunMe(
            qobject_cast<FlexGrid *>(args.value(0).value<QObject *>()), args.value(1).toString(),
            args.value(2).toString(), args.value(3).toBool(),
            layout.isEmpty() ? ListPrintLayout::journal() : ListPrintLayout::fromMap(layout));
        return 0;
    });
    // (enmActionForm, objFlex, objStbPanelRows, strNumRegistrazione,
    // strIdentityRegistrazione): -1 when a registration was saved.
    mRegisterWindow(QStringLiteral("frmWizAnaPrimaNota"), [](QVariantList &args) {
        // The result is used as a truth value and turned into -1 or 0, the convention of the
        // selection windows below.
        return frmWizAnaPrimaNota::RunMe(args.value(0).toInt(), qobject_cast<FlexGrid *>(args.value(1).value<QObject *>()),
                                         qobject_cast<QLabel *>(args.value(2).value<QObject *>()),
                                         args.value(3).toString(), args.value(4).toString())
                   ? -1
                   : 0;
    });
    // (): -1 when a posting run completed, followed by the results array.
    mRegisterWindow(QStringLiteral("frmContabilizzazione"), [](QVariantList &args) {
        DbRows vntArrayDocumenti;
        const int r = frmContabilizzazione::RunMe(vntArrayDocumenti);
        // Appended whatever r is, so the return value has to be tested before the rows are used.
        // Called with an empty list, the caller finds them in args[0].
        args << QVariant::fromValue(vntArrayDocumenti);
        return r;
    });
    // (vntArrayDocumenti)
    mRegisterWindow(QStringLiteral("frmContabilizzazioneEsito"), [](QVariantList &args) {
        // Takes the rows in the form frmContabilizzazione appends them; an argument that holds no
        // DbRows gives an empty default object.
        frmContabilizzazioneEsito::RunMe(args.value(0).value<DbRows>());
        return 0;
    });
    // (objListView, strTipoDoc, blnPrint)
    mRegisterWindow(QStringLiteral("frmStampaContabilizzazioneEsito"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaContabilizzazioneEsito>()->RunMe(
            qobject_cast<QTreeWidget *>(args.value(0).value<QObject *>()), args.value(1).toString(),
            args.value(2).toBool());
        return 0;
    });
    // (eTipoScadenze) -> strCodice, strNome, intNumMeseStart, intNumMeseEnd,
    // strMeseStart, strMeseEnd: the card selection.
    mRegisterWindow(QStringLiteral("frmSelDareAvere"), [](QVariantList &args) {
        QString strCodice, strNome, strMeseStart, strMeseEnd;
        int intStart = 0, intEnd = 0;
        const bool blnOk = frmSelDareAvere::RunMe(args.value(0).toInt(), strCodice, strNome, intStart, intEnd,
                                                  strMeseStart, strMeseEnd);
        // Appended behind eTipoScadenze, so after the call the list holds exactly what
        // frmSchedaContabile reads: strCodice in args[1] to strMeseEnd in args[6]. Changing the
        // order here means changing it there. The values are appended on a 0 too.
        args << strCodice << strNome << intStart << intEnd << strMeseStart << strMeseEnd;
        return blnOk ? -1 : 0;
    });
    // (eTipoScadenze, strCodice, strNome, intNumMeseStart, intNumMeseEnd,
    // strMeseStart, strMeseEnd): the card window.
    mRegisterWindow(QStringLiteral("frmSchedaContabile"), [](QVariantList &args) {
        frmSchedaContabile::RunMe(args.value(0).toInt(), args.value(1).toString(), args.value(2).toString(),
                                  args.value(3).toInt(), args.value(4).toInt(), args.value(5).toString(),
                                  args.value(6).toString());
        return 0;
    });
    // (eTipoScadenze, objFlex, strNome, strMeseStart, strMeseEnd, strSaldoPrec,
    // strSaldo, strDareSomma, strAvereSomma, blnPrint): the printed card.
    mRegisterWindow(QStringLiteral("frmStampaSchedaContabile"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaSchedaContabile>()->RunMe(
            args.value(0).toInt(), qobject_cast<FlexGrid *>(args.value(1).value<QObject *>()),
            args.value(2).toString(), args.value(3).toString(), args.value(4).toString(), args.value(5).toString(),
            args.value(6).toString(), args.value(7).toString(), args.value(8).toString(), args.value(9).toBool());
        return 0;
    });
    // () -> strTipoSaldo, strCodCliFor, strGiorno, strMese, strAnno.
    mRegisterWindow(QStringLiteral("frmSelSaldoContabile"), [](QVariantList &args) {
        QString strTipo, strCodice, strGiorno, strMese, strAnno;
        const bool blnOk = frmSelSaldoContabile::RunMe(strTipo, strCodice, strGiorno, strMese, strAnno);
        // These take positions 0 to 4 of an empty list, the order in which frmStampaSaldoContabile
        // reads them; blnPrint then follows at position 5.
        args << strTipo << strCodice << strGiorno << strMese << strAnno;
        return blnOk ? -1 : 0;
    });
    // (strTipoSaldo, strCodCliFor, strGiorno, strMese, strAnno, blnPrint)
    mRegisterWindow(QStringLiteral("frmStampaSaldoContabile"), [](QVariantList &args) {
        PrintPreviewWindow::instance<frmStampaSaldoContabile>()->RunMe(
            args.value(0).toString(), args.value(1).toString(), args.value(2).toString(), args.value(3).toString(),
            args.value(4).toString(), args.value(5).toBool());
        return 0;
    });
}
