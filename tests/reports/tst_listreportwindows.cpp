// The printed lists reached from their list windows: "Lista" and each entry
// of its menu open the one report window in the order asked; closing it
// closes the shared connection. The party lists ask for the parties first.
#include "admin/data/compaction.h"
#include "app/wiring.h"
#include "core/dataenv.h"
#include "core/openers.h"
#include "reports/listreports.h"
#include "ui/listwindow.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QAction>
#include <QPointer>
#include <QToolButton>

namespace {

// The report windows open now.
QList<ReportDesigner *> reportWindows()
{
    // topLevelWidgets() also holds hidden windows and windows of other types. The cast gives null
    // for the other types and isVisible() drops the hidden ones, so a size of 1 means one report
    // on screen.
    QList<ReportDesigner *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *r = qobject_cast<ReportDesigner *>(w); r && r->isVisible())
            out << r;
    return out;
}

void settle()
{
    // Deferred deletions need this explicit call because a plain processEvents() does not run
    // them. They go first, and the second call then handles whatever they posted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace

// Qt Test calls initTestCase once and cleanup after every data row, so all rows share one TestEnv.
// Records inserted by one row are still there for the next, and a new row needs codes that are not
// taken yet.
class TestListReportWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void listButtonsOpenTheirReport_data();
    void listButtonsOpenTheirReport();
    void partyListsAskForThePartiesFirst();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestListReportWindows::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    mWireWindowsOnce();
    // With the printer check answering false, the buttons still have to open the preview and leave
    // the message list empty.
    mSetPrinterCheck([] { return false; });
}

void TestListReportWindows::cleanup()
{
    // reportWindows() returns a list built beforehand, so unloading windows does not disturb the
    // loop.
    for (ReportDesigner *r : reportWindows())
        r->Unload();
    mCloseLists();
    // Deletions requested by the two closing steps are carried out here, before the next row
    // counts report windows.
    settle();
    // The next row asserts that no message was shown, so those of this row must not carry over.
    m_env->messages().clear();
}

void TestListReportWindows::listButtonsOpenTheirReport_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("commands");  // the button's, then each menu entry's
    const auto row = [](const char *list, const char *title, const char *record, const char *report) {
        // The list is read at index 0 and 1, so it must hold at least two commands for the report
        // name.
        const QStringList c = mlstPlainListCommands(QString::fromLatin1(report));
        // The agents' button is expected to run the first command, the other buttons the second.
        // The expected sequence is therefore c0, c0, c1 for rptListAgenti and c1, c0, c1 for the
        // rest.
        const bool agents = qstrcmp(report, "rptListAgenti") == 0;
        // The title goes through fromUtf8 because "Unità" is not ASCII; the other texts are.
        QTest::newRow(list) << QString::fromLatin1(list) << QString::fromUtf8(title) << QString::fromLatin1(record)
                            << QStringList{agents ? c.at(0) : c.at(1), c.at(0), c.at(1)};
    };
    row("frmListCausali", "Lista Causali", "INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('A', 'x')",
        "rptListCausali");
    row("frmListSpedizioni", "Lista Spedizioni",
        "INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('A', 'x')", "rptListSpedizioni");
    row("frmListAspettoBeni", "Lista Aspetto Beni",
        "INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('A', 'x')", "rptListAspettoBeni");
    row("frmListPorti", "Lista Porti", "INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('A', 'x')",
        "rptListPorti");
    row("frmListDestinazioni", "Lista Destinazioni",
        "INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione) VALUES ('A', 'x')", "rptListDestinazioni");
    row("frmListAgenti", "Lista Agenti", "INSERT INTO tb_agenti (A_CodAgente, A_AgeNome) VALUES ('A', 'x')",
        "rptListAgenti");
    row("frmListVettori", "Lista Vettori", "INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('A', 'x')",
        "rptListVettori");
    row("frmListBanche", "Lista Banche", "INSERT INTO tb_banche (A_BanDescrizione) VALUES ('x')", "rptListBanche");
    row("frmListCodiciIva", "Lista Codici IVA",
        "INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione) VALUES ('22', 'x')", "rptListCodiciIva");
    row("frmListPagamenti", "Lista Pagamenti",
        "INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('A', 'x')", "rptListPagamenti");
    row("frmListUnitaMisura", "Lista Unità di Misura",
        "INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('PZ', 'x')", "rptListUnitaMisura");
    row("frmListArticoli", "Lista Articoli",
        "INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione) VALUES ('A', 'x')", "rptListArticoli");
    row("frmListListini", "Lista Listini", "INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('A', 'x')",
        "rptListListini");
    // The chart's reports keep their one command whatever the order.
    const auto chart = [](const char *list, const char *title, const char *record, const char *command) {
        // The same command is expected three times, once for the button and once for each of two
        // menu entries. A menu with more or fewer entries would fail on the length of the list
        // alone.
        const QString c = QString::fromLatin1(command);
        QTest::newRow(list) << QString::fromLatin1(list) << QString::fromUtf8(title) << QString::fromLatin1(record)
                            << QStringList{c, c, c};
    };
    chart("frmListMastri", "Lista Mastri",
          "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('9', 'x', 'AT')", "ListMastri");
    // The group needs its mastro, so the parent is inserted first, with ';' between the statements
    // and none at the end. The three chart rows use mastro 9, 1 and 2, which keeps them from
    // colliding in the shared database.
    chart("frmListGruppi", "Lista Gruppi",
          "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione) VALUES ('1', 'm');"
          "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES ('01', 'x', '1', 'C')",
          "ListGruppi");
    chart("frmListConti", "Lista Conti",
          "INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione) VALUES ('2', 'm');"
          "INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) VALUES ('02', 'g', '2', 'C');"
          "INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) VALUES ('0201', 'x', '02', 'N')",
          "ListConti");
    chart("frmListCausaliContabili", "Lista Causali Contabili",
          "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
          "VALUES ('A', 'x', 'VE', -1)",
          "ListCausaliContabili");
}

// Inserts the row's record, opens the list window, triggers the button and then the menu entries,
// and collects the command behind the report after each click. The collected order is compared as
// a whole, then the report is closed to see that it lets go of the connection.
void TestListReportWindows::listButtonsOpenTheirReport()
{
    QFETCH(QString, list);
    QFETCH(QString, title);
    QFETCH(QString, record);
    QFETCH(QStringList, commands);
    // The text is cut at every ';', so a record may not contain one inside a value.
    for (const QString &statement : record.split(u';'))
        TestEnv::exec(statement);
    QVERIFY(mblnWindowAvailable(list));
    mintRunWindow(list);
    auto *w = qobject_cast<ListWindow *>(mWaitWindow(list));
    QVERIFY(w);

    QStringList seen;
    // The plain button comes first and the menu entries follow in their configured order. This is
    // the order in which the "commands" column is written.
    QList<QAction *> clicks{w->toolButton(QStringLiteral("anteprima_lista"))};
    for (const ListReportEntry &e : w->config().report.menu)
        clicks << w->toolButton(e.strKey);
    // A QPointer turns null when its object is deleted, which lets the end of the test check that
    // the window is really gone and not just hidden.
    QPointer<ReportDesigner> first;
    for (QAction *b : clicks) {
        QVERIFY(b && b->isEnabled());
        b->trigger();
        QVERIFY(mblnWaitFor([] { return reportWindows().size() == 1; }));
        ReportDesigner *r = reportWindows().first();
        if (!first)
            first = r;
        QCOMPARE(r, first.data());  // a second choice reuses the window
        QCOMPARE(r->windowTitle(), QStringLiteral("Anteprima di stampa - ") + title);
        QVERIFY(r->kit().page(1).findText(title));
        // dataMember() tells which command the report was run on, the one thing that differs
        // between the clicks, as window and title stay the same.
        seen << r->dataMember();
    }
    QCOMPARE(seen, commands);
    // Checked before the compaction, so a message from that step would not count against the
    // report.
    QVERIFY(m_env->messages().ids().isEmpty());
    // The open report holds the shared connection: no compaction until it
    // closes (checked on one list: a compaction takes its time).
    const bool blnCompact = list == QLatin1String("frmListCausali");
    QVERIFY(deMERVO().isOpen());
    if (blnCompact)
        QCOMPARE(compactDataFile(), CompactionResult::Failed);
    first->close();
    // The deletion of the closed window may still be pending; without this step first could be
    // non-null and the connection still open.
    settle();
    QVERIFY(first.isNull());
    QVERIFY(!deMERVO().isOpen());
    if (blnCompact)
        QCOMPARE(compactDataFile(), CompactionResult::Done);
}

void TestListReportWindows::partyListsAskForThePartiesFirst()
{
    // Alfa is of type CLIFOR and belongs to both sides, Beta is a customer only. Alfa must appear
    // in both reports, Beta in the customers' one alone.
    TestEnv::exec(QStringLiteral("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES "
                                 "(4, 'Alfa', 'CLIFOR'), (6, 'Beta', 'CLI')"));
    for (const auto &[list, title] : {std::pair{"frmListClienti", "Lista Clienti"},
                                      std::pair{"frmListFornitori", "Lista Fornitori"}}) {
        mintRunWindow(QString::fromLatin1(list));
        auto *w = qobject_cast<ListWindow *>(mWaitWindow(QString::fromLatin1(list)));
        QVERIFY(w);
        // Cancelled: nothing prints.
        mWhenDialog(QStringLiteral("frmSelCliFor"), [](QWidget *d) { mClick(d, "cmdChiudi"); });
        // The handler for the dialog is registered before this trigger because it is the trigger
        // that brings the dialog up.
        w->toolButton(QStringLiteral("anteprima_lista"))->trigger();
        settle();
        QVERIFY(reportWindows().isEmpty());
        // Everyone chosen: the report of the side, in front.
        mWhenDialog(QStringLiteral("frmSelCliFor"), [](QWidget *d) {
            mClick(d, "cmdSelezionaTutti");
            mClick(d, "cmdOK");
        });
        w->toolButton(QStringLiteral("anteprima_lista"))->trigger();
        QVERIFY(mblnWaitFor([] { return reportWindows().size() == 1; }));
        ReportDesigner *r = reportWindows().first();
        QCOMPARE(r->windowTitle(), QStringLiteral("Anteprima di stampa - ") + QLatin1String(title));
        QVERIFY(r->kit().page(1).findText(QStringLiteral("Alfa")));
        // Both sides are booleans, so this also demands that Beta is missing from the suppliers'
        // report: there the right side is false and findText must find nothing.
        QCOMPARE(bool(r->kit().page(1).findText(QStringLiteral("Beta"))), qstrcmp(list, "frmListClienti") == 0);
        // The window has to be gone before the second pass, which again waits for exactly one
        // report window and starts by checking that a cancelled dialog opens none.
        r->Unload();
        settle();
        QVERIFY(!deMERVO().isOpen());
    }
    QVERIFY(m_env->messages().ids().isEmpty());
}

// QTEST_MAIN supplies main(). The include after it brings in the meta-object code that a Q_OBJECT
// class declared in a .cpp file needs.
QTEST_MAIN(TestListReportWindows)
#include "tst_listreportwindows.moc"
