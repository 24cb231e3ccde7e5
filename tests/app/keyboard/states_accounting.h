#pragma once
// The accounting windows in the states of the tables: the lists of the chart
// and of the accounting reasons with their entry windows, new and modified;
// the journal wizard on each step, new and modified, for each movement;
// the posting window and its result; the journal list and the open-item
// picker; the card selection, the card and the balance dialog; the print
// previews of these windows. Also the find button of three lists of the
// masters (banks, destinations, freight terms), which share their list kind
// with the chart's.
#include "windowstates.h"

#include "../../accounting/journalwizard.h"
#include "../../accounting/postingfixture.h"
#include "pagemodel.h"

#include "accounting/frmlistsearchpartite.h"
#include "core/openers.h"

namespace winstates {

namespace accounting {

constexpr int kYear = 2026;

inline void runByName(const QString &strName, QVariantList args = {}) { mintRunWindow(strName, args); }

// A list opened by name as its menu entry opens it, then reach.
inline Open list(const QString &strList, std::function<void()> fixture = {}, Reach reach = {})
{
    return [strList, fixture = std::move(fixture), reach = std::move(reach)](const Look &look) {
        if (fixture)
            fixture();
        child(strList, [strList] { runByName(strList); }, reach)(look);
    };
}

// The entry window that a list opens: Ins for a new record, F2 for the
// current row; the list closed afterwards.
inline Open fromList(const QString &strList, const QString &strEntry, bool blnModify,
                     std::function<void()> fixture = {}, Reach reach = {})
{
    return [=](const Look &look) {
        struct Closed
        {
            ~Closed() { mCloseLists(); }
        } closed;
        if (fixture)
            fixture();
        modal(
            strEntry,
            [strList, blnModify] {
                runByName(strList);
                QWidget *l = mWaitWindow(strList);
                if (!l)
                    return;
                mRefocus(mChild<QLineEdit>(l, "txtValore"));
                mKey(blnModify ? Qt::Key_F2 : Qt::Key_Insert);
            },
            reach)(look);
    };
}

// --- the chart and the reasons ------------------------------------------------

inline void oneMaster()
{
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('M1', 'mastro', 'A')");
}

inline void oneGroup()
{
    TestEnv::exec("INSERT INTO tb_mastri (A_CodMastro, A_MastroDescrizione, A_CodClasse) VALUES ('1', 'mastro', 'A')");
    TestEnv::exec("INSERT INTO tb_gruppi (A_CodGruppo, A_GruppoDescrizione, A_CodMastro, A_GruppoTipo) "
                  "VALUES ('G1', 'ricavi', '1', '')");
}

inline void oneAccount()
{
    oneGroup();
    TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione, A_CodGruppo, A_ContoTipo) "
                  "VALUES ('R01', 'ricavi vendite', 'G1', 'N')");
}

// The journal chart and a sales reason with its three model lines.
inline void oneReason()
{
    insertJournalChart();
    insertReason("1", "Fattura di vendita", "VE", {"CLI - D", "RIC R01 A", "IVA I01 A"});
}

// The movement of the reason window chosen by its item, as a click does.
inline Reach movement(const QString &strItem)
{
    return [strItem](QWidget *w) { mChoose(w, "cmbMovimento", strItem); };
}

// F12 on the current line of the lines shown: the line editor in edit mode.
inline Reach editFirstLine()
{
    return [](QWidget *) { mKey(Qt::Key_F12); };
}

// --- the journal wizard ---------------------------------------------------------

// The chart, reasons and parties of the journal tests, with the reasons 4
// NC and 5 NF besides their 1 VE, 2 AC and 3 GE.
inline void journalMasters()
{
    useWorkingYear(kYear);
    insertJournalChart();
    insertJournalReasonsAndParties();
    insertReason("4", "Nota di credito cliente", "NC", {"CLI - A", "RIC R01 D", "IVA I01 D"});
    insertReason("5", "Nota di credito fornitore", "NF", {"FOR - D", "COS C01 A", "IVA I02 A"});
}

// The registration number 1 of the working year made with the reason of
// that code and movement: header, one VAT line and its account lines.
inline void storedRegistration(const QString &strReason, const QString &strMovement)
{
    const bool blnVat = strMovement != u"GE";
    TestEnv::exec("INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, "
                  "A_CodCausaleCont, N_RegNumProtocollo, A_RegNumDocumento, A_RegDocGiorno, A_RegDocMese, "
                  "A_RegDocAnno, A_CodPagamento, A_CodIva, A_RegTotRegistrazione, A_RegCausaleContMovimento, "
                  "A_RegImponibile1, A_RegAlIva1, A_RegDescAlIva1, A_RegIva1, A_RegImponibileTot, A_RegIvaTot, "
                  "A_RegFuoriCampoIva) VALUES (1, ?, '10', '03', ?, ?, '7', '10', '03', '2026', ?, ?, '122,00', ?, "
                  "?, ?, ?, ?, ?, ?, ?)",
                  {kYear, strReason, blnVat ? QVariant(7) : QVariant(0), blnVat ? "RD" : "", blnVat ? "22" : "",
                   strMovement, blnVat ? "100,00" : "", blnVat ? "22,00" : "", blnVat ? "Iva 22%" : "",
                   blnVat ? "22,00" : "", blnVat ? "100,00" : "", blnVat ? "22,00" : "", blnVat ? "0,00" : ""});
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto, "
                  "A_DesRegSegno, A_DesRegDare, A_DesRegAvere) VALUES (1, ?, 'BAN', 'B01', 'D', '122,00', '0,00'), "
                  "(1, ?, 'RIC', 'R01', 'A', '0,00', '122,00')",
                  {kYear, kYear});
}

// The wizard that the journal list opens: Ins for a new registration, F2
// for the stored registration number 1 of strReason (strMovement); then
// reach.
inline Open journal(bool blnModify, Reach reach = {}, const QString &strReason = QString(),
                    const QString &strMovement = QString())
{
    return fromList(
        QStringLiteral("frmListPrimaNota"), QStringLiteral("frmWizAnaPrimaNota"), blnModify,
        [blnModify, strReason, strMovement] {
            journalMasters();
            if (blnModify)
                storedRegistration(strReason, strMovement);
        },
        std::move(reach));
}

// The reason of that code confirmed with F9 in a new registration.
inline Reach reason(const QString &strCode)
{
    return [strCode](QWidget *w) {
        confirm(w, "txtCodCausaleCont", strCode);
        env().messages().clear();
    };
}

// A sales registration's header typed whole: reason 1, customer 1 (payment
// RD, VAT code 22), document date and total 122.
inline Reach salesHeader()
{
    return [](QWidget *w) {
        confirm(w, "txtCodCausaleCont", QStringLiteral("1"));
        confirm(w, "txtCodCliFor", QStringLiteral("1"));
        mType(w, "txtGiornoDoc", QStringLiteral("10"));
        mType(w, "txtMeseDoc", QStringLiteral("03"));
        mType(w, "txtAnnoDoc", QStringLiteral("2026"));
        mType(w, "txtTotRegInt", QStringLiteral("122"));
        env().messages().clear();
    };
}

// The open-item picker of a party, as the account-line editor opens it.
inline Open openItems(const QString &strCliFor, const QString &strCodCliFor)
{
    return [strCliFor, strCodCliFor](const Look &look) {
        journalMasters();
        modal(QStringLiteral("frmListSearchPartite"), [strCliFor, strCodCliFor] {
            QString strProtocollo, strAnno, strMovimento;
            frmListSearchPartite::RunMe(strCliFor, strCodCliFor, strProtocollo, strAnno, strMovimento);
        })(look);
    };
}

// --- posting ---------------------------------------------------------------------

// Two unposted invoices of the working year.
inline void unpostedInvoices()
{
    useWorkingYear(PostingFixture::kYear);
    PostingFixture::all();
    for (int n : {15, 16})
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, "
                      "I_CodCliente, A_FattCliente, A_FattTotale, B_FattContabilizzata, A_FattTipo) "
                      "VALUES (?, ?, '03', '02', 42, 'Alfa Spa', '1.270,00', 0, 'ACC')",
                      {n, PostingFixture::kYear});
}

// The results of a run of one invoice, posted.
inline DbRows onePostedInvoice()
{
    return DbRows::fromColumns({{QStringLiteral("15")},
                                {QString::number(PostingFixture::kYear)},
                                {1},
                                {QStringLiteral("VE")},
                                {QStringLiteral("03/02/2025")},
                                {QStringLiteral("Alfa Spa")},
                                {QStringLiteral("1.270,00")}});
}

inline void runResult()
{
    QVariantList args{QVariant::fromValue(onePostedInvoice())};
    mintRunWindow(QStringLiteral("frmContabilizzazioneEsito"), args);
}

// --- previews ---------------------------------------------------------------------

// A non-modal print preview that press opens from the window that opener
// brings on screen: looked at, then every preview closed again.
inline Open preview(const QString &strPreview, std::function<void(const std::function<void(QWidget *)> &)> opener,
                    std::function<void(QWidget *)> press)
{
    return [=](const Look &look) {
        PreviewsAndListsClosed closed;
        opener([&](QWidget *w) {
            if (!w)
                return;
            press(w);
            QWidget *p = mWaitWindow(strPreview);
            look(QTest::currentTestFailed() ? nullptr : p);
            mClosePreviews();
        });
    };
}

// --- cards and balances ---------------------------------------------------------------

// Customer 1, supplier 5 and account R01, with a line of the customer on
// the card.
inline void cardMasters()
{
    journalMasters();
    TestEnv::exec("INSERT INTO tb_prima_nota_descrizione (I_NumRegistrazione, N_RegAnno, A_CodGruppo, A_CodConto) "
                  "VALUES (1, ?, 'CLI', '1')",
                  {kYear});
    const qint64 line = TestEnv::maxOf("tb_prima_nota_descrizione", "I_CodDesRegistrazione");
    TestEnv::exec("INSERT INTO tb_scheda_contabile (I_CodCliente, A_ScGiornoRegistrazione, A_ScMeseRegistrazione, "
                  "N_ScAnnoRegistrazione, A_ScDescrizione, A_ScDare, A_ScAvere, N_ScOrdine, I_CodDesRegistrazione) "
                  "VALUES (1, '10', '03', ?, 'fattura', '122,00', '0', 310, ?)",
                  {kYear, line});
}

// The card selection of that kind (1 customer, 2 supplier, 4 account).
inline Open cardSelection(int eTipoScadenze)
{
    return [eTipoScadenze](const Look &look) {
        cardMasters();
        modal(QStringLiteral("frmSelDareAvere"),
              [eTipoScadenze] { runByName(QStringLiteral("frmSelDareAvere"), {eTipoScadenze}); })(look);
    };
}

// The card of that kind over the whole year.
inline Open card(int eTipoScadenze, std::function<void(QWidget *)> reach = {})
{
    return [eTipoScadenze, reach](const Look &look) {
        cardMasters();
        const QString strCode = eTipoScadenze == 1 ? QStringLiteral("1")
                                : eTipoScadenze == 2 ? QStringLiteral("5")
                                                     : QStringLiteral("R01");
        QWidget *w = nullptr;
        struct Closed
        {
            QWidget *&w;
            ~Closed()
            {
                if (w)
                    mCloseChildWindow(w);
            }
        } closed{w};
        runByName(QStringLiteral("frmSchedaContabile"),
                  {eTipoScadenze, strCode, QStringLiteral("rossi spa"), 1, 12, QStringLiteral("Gennaio"),
                   QStringLiteral("Dicembre")});
        w = mWaitWindow(QStringLiteral("frmSchedaContabile"));
        if (w && reach)
            reach(w);
        look(QTest::currentTestFailed() ? nullptr : w);
    };
}

} // namespace accounting

inline QList<WindowState> accountingStates()
{
    using namespace accounting;
    const auto s = [](const char *window, const char *state, Open open) {
        return WindowState{QString::fromLatin1(window), QString::fromLatin1(state), std::move(open)};
    };
    const QString listPrimaNota = QStringLiteral("frmListPrimaNota");
    QList<WindowState> out{
        // The chart and the reasons.
        s("frmListMastri", "-", list(QStringLiteral("frmListMastri"), oneMaster)),
        s("frmListGruppi", "-", list(QStringLiteral("frmListGruppi"), oneGroup)),
        s("frmListConti", "-", list(QStringLiteral("frmListConti"), oneAccount)),
        s("frmListCausaliContabili", "-", list(QStringLiteral("frmListCausaliContabili"), oneReason)),
        s("frmAnaMastro", "new", fromList(QStringLiteral("frmListMastri"), QStringLiteral("frmAnaMastro"), false)),
        s("frmAnaMastro", "modify",
          fromList(QStringLiteral("frmListMastri"), QStringLiteral("frmAnaMastro"), true, oneMaster)),
        s("frmAnaGruppo", "new", fromList(QStringLiteral("frmListGruppi"), QStringLiteral("frmAnaGruppo"), false)),
        s("frmAnaGruppo", "modify",
          fromList(QStringLiteral("frmListGruppi"), QStringLiteral("frmAnaGruppo"), true, oneGroup)),
        s("frmAnaConto", "new", fromList(QStringLiteral("frmListConti"), QStringLiteral("frmAnaConto"), false)),
        s("frmAnaConto", "modify",
          fromList(QStringLiteral("frmListConti"), QStringLiteral("frmAnaConto"), true, oneAccount)),
        s("frmAnaCausaleContabile", "new",
          fromList(QStringLiteral("frmListCausaliContabili"), QStringLiteral("frmAnaCausaleContabile"), false)),
        s("frmAnaCausaleContabile", "new VE",
          fromList(QStringLiteral("frmListCausaliContabili"), QStringLiteral("frmAnaCausaleContabile"), false, {},
                   movement(QStringLiteral("Vendita")))),
        s("frmAnaCausaleContabile", "new NC",
          fromList(QStringLiteral("frmListCausaliContabili"), QStringLiteral("frmAnaCausaleContabile"), false, {},
                   movement(QStringLiteral("Nota credito cliente")))),
        s("frmAnaCausaleContabile", "modify",
          fromList(QStringLiteral("frmListCausaliContabili"), QStringLiteral("frmAnaCausaleContabile"), true,
                   oneReason)),
        s("frmAnaCausaleContabile", "modify line",
          fromList(QStringLiteral("frmListCausaliContabili"), QStringLiteral("frmAnaCausaleContabile"), true,
                   oneReason, editFirstLine())),

        // The journal wizard, new: before a reason, then by movement.
        s("frmWizAnaPrimaNota", "step 0 new", journal(false)),
        s("frmWizAnaPrimaNota", "step 0 new VE", journal(false, reason(QStringLiteral("1")))),
        s("frmWizAnaPrimaNota", "step 0 new NC", journal(false, reason(QStringLiteral("4")))),
        s("frmWizAnaPrimaNota", "step 0 new AC", journal(false, reason(QStringLiteral("2")))),
        s("frmWizAnaPrimaNota", "step 0 new NF", journal(false, reason(QStringLiteral("5")))),
        s("frmWizAnaPrimaNota", "step 0 new GE", journal(false, reason(QStringLiteral("3")))),
        s("frmWizAnaPrimaNota", "step 1 new", journal(false, both(salesHeader(), step(1)))),
        s("frmWizAnaPrimaNota", "step 1 new edit", journal(false, both(both(salesHeader(), step(1)), editFirstLine()))),
        s("frmWizAnaPrimaNota", "step 2 new", journal(false, both(salesHeader(), step(2)))),
        s("frmWizAnaPrimaNota", "step 2 new edit", journal(false, both(both(salesHeader(), step(2)), editFirstLine()))),
        s("frmWizAnaPrimaNota", "step 3 new", journal(false, both(salesHeader(), step(3)))),
        // Modified, by movement.
        s("frmWizAnaPrimaNota", "step 0 modify VE", journal(true, {}, QStringLiteral("1"), QStringLiteral("VE"))),
        s("frmWizAnaPrimaNota", "step 0 modify VE number",
          journal(true, [](QWidget *w) { mClick(w, "cmdModificaNumeroReg"); }, QStringLiteral("1"),
                  QStringLiteral("VE"))),
        s("frmWizAnaPrimaNota", "step 0 modify NC", journal(true, {}, QStringLiteral("4"), QStringLiteral("NC"))),
        s("frmWizAnaPrimaNota", "step 0 modify AC", journal(true, {}, QStringLiteral("2"), QStringLiteral("AC"))),
        s("frmWizAnaPrimaNota", "step 0 modify NF", journal(true, {}, QStringLiteral("5"), QStringLiteral("NF"))),
        s("frmWizAnaPrimaNota", "step 0 modify GE", journal(true, {}, QStringLiteral("3"), QStringLiteral("GE"))),
        s("frmWizAnaPrimaNota", "step 3 modify",
          journal(true, step(3), QStringLiteral("3"), QStringLiteral("GE"))),

        // Posting.
        s("frmContabilizzazione", "-",
          [](const Look &look) {
              unpostedInvoices();
              fromTable(QStringLiteral("frmContabilizzazione"))(look);
          }),
        s("frmContabilizzazione", "all ticked",
          [](const Look &look) {
              unpostedInvoices();
              fromTable(QStringLiteral("frmContabilizzazione"),
                        [](QWidget *w) { mClick(w, "cmdSelezionaTutti"); })(look);
          }),
        s("frmContabilizzazioneEsito", "-", modal(QStringLiteral("frmContabilizzazioneEsito"), runResult)),

        // The journal list and the open items.
        s("frmListPrimaNota", "-", list(listPrimaNota, [] { journalMasters(); })),
        s("frmListSearchPartite", "customer", openItems(QStringLiteral("C"), QStringLiteral("1"))),
        s("frmListSearchPartite", "supplier", openItems(QStringLiteral("F"), QStringLiteral("5"))),

        // Cards and balances.
        s("frmSelDareAvere", "customer", cardSelection(1)),
        s("frmSelDareAvere", "supplier", cardSelection(2)),
        s("frmSelDareAvere", "account", cardSelection(4)),
        s("frmSchedaContabile", "customer", card(1)),
        s("frmSchedaContabile", "supplier", card(2)),
        s("frmSchedaContabile", "account", card(4)),
        s("frmSelSaldoContabile", "-", fromTable(QStringLiteral("frmSelSaldoContabile"))),
        s("frmSelSaldoContabile", "supplier single",
          fromTable(QStringLiteral("frmSelSaldoContabile"),
                    [](QWidget *w) {
                        mClick(w, "optTipoSaldo_1");
                        mClick(w, "optTipoCliFor_1");
                    })),

        // The lists of the masters that share the chart's list kind.
        s("frmListBanche", "find tip", list(QStringLiteral("frmListBanche"))),
        s("frmListDestinazioni", "find tip", list(QStringLiteral("frmListDestinazioni"))),
        s("frmListPorti", "find tip", list(QStringLiteral("frmListPorti"))),
    };

    // The print previews, each opened by its window's button.
    out << s("frmStampaContabilizzazioneEsito", "-", [](const Look &look) {
        struct Closed
        {
            ~Closed() { mClosePreviews(); }
        } closed;
        // The result window's "&Stampa" shows the preview modally over it.
        modal(QStringLiteral("frmContabilizzazioneEsito"), runResult, [&look](QWidget *w) {
            modal(QStringLiteral("frmStampaContabilizzazioneEsito"), [w] { mClick(w, "cmdStampa"); })(look);
        })([](QWidget *) {});
    });
    out << s("frmStampaListPrimaNota", "-",
             preview(
                 QStringLiteral("frmStampaListPrimaNota"),
                 [](const std::function<void(QWidget *)> &withWindow) {
                     list(QStringLiteral("frmListPrimaNota"), [] {
                         journalMasters();
                         storedRegistration(QStringLiteral("3"), QStringLiteral("GE"));
                     })(withWindow);
                 },
                 [](QWidget *w) {
                     static_cast<ListWindow *>(w)->toolButton(QStringLiteral("anteprima_lista"))->trigger();
                 }));
    out << s("frmStampaSchedaContabile", "-",
             preview(
                 QStringLiteral("frmStampaSchedaContabile"),
                 [](const std::function<void(QWidget *)> &withWindow) { card(1)(withWindow); },
                 [](QWidget *w) {
                     for (QAction *a : w->findChildren<QAction *>(QStringLiteral("anteprima_scheda")))
                         a->trigger();
                 }));
    // The balance report as the main window opens it after its dialog.
    out << s("frmStampaSaldoContabile", "-", [](const Look &look) {
        struct Closed
        {
            ~Closed() { mClosePreviews(); }
        } closed;
        cardMasters();
        runByName(QStringLiteral("frmStampaSaldoContabile"),
                  {QStringLiteral("CLI"), QStringLiteral("0"), QStringLiteral("31"), QStringLiteral("12"),
                   QString::number(kYear), false});
        QWidget *p = mWaitWindow(QStringLiteral("frmStampaSaldoContabile"));
        look(QTest::currentTestFailed() ? nullptr : p);
    });
    return out;
}

} // namespace winstates
