#pragma once
// The due dates' windows in the states of the tables: the schedule of sales
// and of purchases with the dialogs it opens, the bank-receipt presentation
// list with its own-bank dialog and its sheet, on the instalments of the
// due-date tests (working year 2025, today 15/03/2025).
#include "windowstates.h"

#include "../../due_dates/duedatesfixture.h"

#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"
#include "due_dates/frmstampapresentazioneriba.h"

namespace winstates {

namespace duedates {

// The instalments of the fixture in the working year; today goes back to
// the clock's when the state is over.
struct FixtureScope
{
    FixtureScope()
    {
        duefixture::mBuildFixture();
        mUseWorkingYear(duefixture::kYear);
    }
    ~FixtureScope() { mSetTodayOverride(QDate()); }
    PreviewsAndListsClosed closed;
};

inline void openSchedule(int eTipoScadenze)
{
    frmListScadenze::RunMe(eTipoScadenze);
}

// A list of the main window's area on the fixture.
inline Open list(const QString &strWindow, std::function<void()> runMe)
{
    return [strWindow, runMe = std::move(runMe)](const Look &look) {
        FixtureScope fixture;
        runMe();
        look(mWaitWindow(strWindow));
    };
}

// A modal window that the toolbar button key of a list opens.
inline Open fromList(const QString &strWindow, std::function<void()> runList, const char *list, const char *key,
                     Reach reach = {})
{
    return [=](const Look &look) {
        FixtureScope fixture;
        modal(
            strWindow,
            [&] {
                runList();
                if (!mWaitWindow(QString::fromLatin1(list)))
                    return;
                if (QAction *a = listButton(QString::fromLatin1(list), QString::fromLatin1(key)))
                    a->trigger();
            },
            reach)(look);
    };
}

// The presentation sheet that the list's "Anteprima" opens.
inline Open presentationSheet()
{
    return [](const Look &look) {
        FixtureScope fixture;
        // The letterhead of every document preview reads the settings row.
        TestEnv::exec("DELETE FROM tb_impostazioni");
        TestEnv::exec("INSERT INTO tb_impostazioni (A_ImpRagSoc, B_ImpAddDati, B_ImpAddLogo) "
                      "VALUES ('Norvane S.r.l.', 0, 0)");
        frmListPresentazioneRiBa::RunMe();
        const QString strList = QStringLiteral("frmListPresentazioneRiBa");
        look(mWaitWindow(strList)
                 ? mPreviewFromList<frmStampaPresentazioneRiBa>(strList, QStringLiteral("anteprima_lista"))
                 : nullptr);
    };
}

} // namespace duedates

inline QList<WindowState> dueDateStates()
{
    using namespace duedates;
    const QString sched = QStringLiteral("frmListScadenze");
    const QString riba = QStringLiteral("frmListPresentazioneRiBa");
    const auto sales = [] { openSchedule(1); };
    const auto purchases = [] { openSchedule(2); };
    const auto ribaList = [] { frmListPresentazioneRiBa::RunMe(); };
    return {
        {sched, QStringLiteral("sales"), list(sched, sales)},
        {sched, QStringLiteral("purchases"), list(sched, purchases)},
        {QStringLiteral("frmSelData"), QStringLiteral("rinnova"),
         fromList(QStringLiteral("frmSelData"), sales, "frmListScadenze", "rinnova")},
        {QStringLiteral("frmTotali"), QStringLiteral("due dates"),
         fromList(QStringLiteral("frmTotali"), sales, "frmListScadenze", "totali")},
        {riba, QStringLiteral("-"), list(riba, ribaList)},
        {QStringLiteral("frmTotali"), QStringLiteral("riba"),
         fromList(QStringLiteral("frmTotali"), ribaList, "frmListPresentazioneRiBa", "totali")},
        {QStringLiteral("frmRiBaImpBanca"), QStringLiteral("-"),
         fromList(QStringLiteral("frmRiBaImpBanca"), ribaList, "frmListPresentazioneRiBa", "imp_banca")},
        {QStringLiteral("frmRiBaImpBanca"), QStringLiteral("all selected"),
         fromList(QStringLiteral("frmRiBaImpBanca"), ribaList, "frmListPresentazioneRiBa", "imp_banca",
                  [](QWidget *w) { mClick(w, "cmdSelezionaTutte"); })},
        {QStringLiteral("frmStampaPresentazioneRiBa"), QStringLiteral("-"), presentationSheet()},
    };
}

} // namespace winstates
