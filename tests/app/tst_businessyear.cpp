// A small company's business year, walked as a new user walks it: the first
// start on an empty data folder, the master files typed into their windows
// from the main window's menus, the sales documents and purchase bills of
// the year, their posting and the registrations typed by hand, an instalment
// paid and the bank receipts presented on the own bank, the stock moved in
// and out of two deposits, the VAT settlement of each quarter; then the books read back from the data file, which must
// agree with each other, and the program closed, started again and brought
// back to the year. Each step builds on the records of the one before and
// is skipped, saying which, when an earlier one did not get through.
#include "mainwindowdriver.h"
#include "pagemodel.h"

#include "app/frmsplash.h"
#include "app/startup.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "core/registry.h"
#include "reports/turnoverwindow.h"
#include "ui/cardwindow.h"
#include "ui/documentlistwindow.h"
#include "ui/flexgrid.h"
#include "reports/vatsettlementwindows.h"
#include "ui/documentwizard.h"
#include "warehouse/data/stockcard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

constexpr int kYear = 2026;

// The day of the year on which the documents are made.
const QDate kMarch(kYear, 3, 16);

// The "Archivi" entries the year uses.
enum ArchiviEntry { mnuClienti = 0, mnuFornitori = 1, mnuAgenti = 2, mnuArticoli = 4, mnuUnita = 5,
                    mnuListini = 8, mnuIva = 9, mnuCausali = 10, mnuPagamenti = 12, mnuBanche = 13,
                    mnuVettori = 15, mnuDestinazioni = 16 };

ListWindow *archivi(int intEntry, const char *name) { return mOpenListFromMenu("mnuArchivi", intEntry, name); }
ListWindow *contabilita(int intEntry, const char *name) { return mOpenListFromMenu("mnuContabilita", intEntry, name); }

// A party's payment term (confirmed with F9) and VAT code 22, on the
// second tab of its window.
void partyTerms(QWidget *w, const QString &strPayment)
{
    mShowTab(w, 1);
    mType(w, "txtCondVenCodPagamento", strPayment);
    mKey(Qt::Key_F9);
    mType(w, "txtCondVenCodIva", QStringLiteral("22"));
    mTab();
}

// The counter-account of a party's sales, on the last tab of its window.
void counterAccount(QWidget *w)
{
    mShowTab(w, 3);
    mType(w, "txtContCodConto", QStringLiteral("0501"));
    mKey(Qt::Key_F9);
    mRefocus(mChild<QLineEdit>(w, "txtContCodConto"));
}

// The first cell of a statement's rows as a number: a count, an identity.
qint64 count(const QString &sql, const QList<QVariant> &params = {})
{
    return TestEnv::query(sql, params).number(0, 0);
}

// Opens the entry window of a list with Insert and runs the typing in it;
// the entry window is closed with Esc after it.
void insertThrough(const char *entry, const std::function<void(QWidget *)> &typing)
{
    mWhenDialog(QString::fromLatin1(entry), [typing](QWidget *w) {
        QVERIFY(w);
        typing(w);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_Insert);
}

// A row of a sales document: an article's code, its quantity and price.
struct SaleRow
{
    QString code, qty, priceInt, priceDec;
};

// The invoice register, opened with its menu entry.
ListWindow *invoices() { return mOpenListFromMenu("mnuVendite", 0, "frmListFatture"); }

// The withholding tax of a sales document, where the company applies it:
// ticked or not as blnWithholding says.
void keepWithholding(QWidget *w, bool blnWithholding)
{
    auto *rit = mFindChild<QCheckBox>(w, "chkEnableRitAcc");
    if (rit && rit->isVisible() && rit->isChecked() != blnWithholding)
        mClick(w, "chkEnableRitAcc");
}

// The steps of a wizard walked with Next to the last one, its preview box
// (preview) cleared, then Fine.
void finishWithoutPreview(QWidget *w, const char *preview)
{
    auto *wiz = static_cast<DocumentWizard *>(w);
    for (int i = 0; i < 6 && wiz->intCurrentStep() != wiz->intLastStep(); ++i)
        mKey(Qt::Key_F2);
    if (mChild<QCheckBox>(w, preview)->isChecked())
        mClick(w, preview);
    mKey(Qt::Key_F2);
    if (w->isVisible())
        mKey(Qt::Key_Escape);
}

// Walks a sales wizard as the user does: the reason (a code; none for a
// quote, which gets a subject instead), the customer by F9
// and its rows, each priced in turn, then the later steps and Fine without
// a preview (strPreview, the box that asks for one). blnWithholding leaves
// the withholding tax on.
void walkSalesWizard(QWidget *w, const QString &strReason, qint64 customer, const QList<SaleRow> &rows,
                     bool blnWithholding, const char *preview)
{
    QVERIFY(w);
    auto *wiz = static_cast<DocumentWizard *>(w);
    if (!strReason.isEmpty())
        mType(w, "txtCodCausale", strReason);
    mType(w, "txtCodCliente", QString::number(customer));
    mKey(Qt::Key_F9);
    if (strReason.isEmpty())
        mType(w, "txtOggetto", QStringLiteral("Fornitura trapani"));
    keepWithholding(w, blnWithholding);
    mKey(Qt::Key_F2);
    QCOMPARE(wiz->intCurrentStep(), 1);
    for (const SaleRow &r : rows) {
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(0);
        mType(w, "txtCodArticolo", r.code);
        mType(w, "txtQuantitaInt", r.qty);
        mKey(Qt::Key_Insert);
    }
    mKey(Qt::Key_F2);
    QCOMPARE(wiz->intCurrentStep(), 2);
    // The prices, from the first row on.
    mKey(Qt::Key_F8);
    for (const SaleRow &r : rows) {
        mType(w, "txtPrezzoInt", r.priceInt);
        mType(w, "txtPrezzoDec", r.priceDec);
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F8);
    }
    finishWithoutPreview(w, preview);
}

// Opens the register's wizard with Insert and runs the walk in it.
void insertDocument(ListWindow *list, const char *wizard, const std::function<void(QWidget *)> &walk)
{
    mRefocus(mMainGrid(list));
    mWhenDialog(QString::fromLatin1(wizard), walk);
    mKey(Qt::Key_Insert);
}

// Makes an invoice from its register: Insert, the kind (0 immediate, 1
// accompanying), then its wizard.
void newInvoice(int intKind, qint64 customer, const QList<SaleRow> &rows, bool blnWithholding)
{
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [intKind](QWidget *d) {
        QVERIFY(d);
        mClick(d, qPrintable(QStringLiteral("optTipoFattura_%1").arg(intKind)));
        mKey(Qt::Key_F2);
    });
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [=](QWidget *w) {
        walkSalesWizard(w, QStringLiteral("V"), customer, rows, blnWithholding, "chkAnteprimaFattura");
    });
    mKey(Qt::Key_Insert);
}

// The header of a registration typed by hand: its reason confirmed with
// F9, the document's date and the total.
void typeJournalHeader(QWidget *w, const QString &strReason, const QString &strTotal)
{
    mType(w, "txtCodCausaleCont", strReason);
    mKey(Qt::Key_F9);
    mType(w, "txtGiornoDoc", QStringLiteral("16"));
    mType(w, "txtMeseDoc", QStringLiteral("03"));
    mType(w, "txtAnnoDoc", QStringLiteral("26"));
    mType(w, "txtTotRegInt", strTotal);
}

// The rest of a registration typed by hand walked with Next, then Fine.
void finishJournalEntry(QWidget *w)
{
    auto *wiz = static_cast<DocumentWizard *>(w);
    for (int i = 0; i < 4 && wiz->intCurrentStep() < wiz->intLastStep(); ++i)
        mKey(Qt::Key_F2);
    mKey(Qt::Key_F2);
    if (w->isVisible())
        mKey(Qt::Key_Escape);
}

// What the year left in the data file: its documents, registrations,
// cards, balances, instalments and stock.
QString yearSnapshot()
{
    QStringList out;
    for (const char *t : {"tb_fatture_main", "tb_fatture_descrizione", "tb_notecredito_main", "tb_bolle_main",
                          "tb_preventivi_main", "tb_prima_nota_main", "tb_prima_nota_descrizione", "tb_scadenze",
                          "tb_scheda_contabile", "tb_saldo", "tb_documenti_acquisto", "tb_scheda_contabile_acquisti",
                          "tb_saldo_acquisti", "tb_clienti", "tb_articoli", "tb_movimenti_magazzino",
                          "tb_saldo_magazzino"})
        out << mstrRowsOf(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(t)));
    return out.join(u'\n');
}

// The rows of the posting window's list, cells joined by "|".
QStringList postingRows(QWidget *w)
{
    QStringList out;
    auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < lvw->columnCount(); ++c)
            cells << lvw->topLevelItem(i)->text(c);
        out << cells.join(u'|');
    }
    return out;
}

// Runs the posting window (Ctrl+Y) on the documents of one kind (0 sales
// invoices, 1 credit notes): everything listed ticked and posted, the
// outcome window closed. Gives back what the list showed, then the outcome
// rows; nothing listed closes the window with Esc.
QStringList post(int intKind)
{
    QStringList seen;
    mWhenDialog(QStringLiteral("frmContabilizzazione"), [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, qPrintable(QStringLiteral("optTipoDoc_%1").arg(intKind)));
        seen << postingRows(w);
        if (seen.isEmpty()) {
            mKey(Qt::Key_Escape);
            return;
        }
        mWhenDialog(QStringLiteral("frmContabilizzazioneEsito"), [&](QWidget *e) {
            QVERIFY(e);
            seen << postingRows(e);
            mClick(e, "cmdChiudi");
        });
        mClick(w, "cmdSelezionaTutti");
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_Y, Qt::ControlModifier);
    if (!mblnWaitFor([] { return !mFindWindow(QStringLiteral("frmContabilizzazione")); }))
        seen << QStringLiteral("<the posting window stayed open>");
    return seen;
}

// An amount as the data file keeps it ("1.270,00"), in cents.
qint64 cents(const QString &strAmount)
{
    return strAmount.trimmed().isEmpty() ? 0 : qRound64(mdblFromAmountText(strAmount) * 100);
}

// The sum in cents of the first column of a statement's rows.
qint64 sumCents(const QString &sql, const QList<QVariant> &params = {})
{
    const DbRows r = TestEnv::query(sql, params);
    qint64 total = 0;
    for (int i = 0; i < r.rowCount(); ++i)
        total += cents(r.text(0, i));
    return total;
}

} // namespace

class TestBusinessYear : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void step1FirstStartOnAnEmptyFolder();
    void step2MastersFromTheMenus();
    void step3SalesOfTheYear();
    void step4Purchases();
    void step5Posting();
    void step6DueDates();
    void step7Warehouse();
    void step8VatSettlementOfEachQuarter();
    void step8InvoicesPrintedToPdf();
    void step8TurnoverOfTheCustomers();
    void step8CommissionsAndStatistics();
    void step8ListsAndDocumentsPrintedToPdf();
    void booksAgree();
    void step9ClosedReopenedAndBack();

private:
    // Skips the step when the one it builds on did not get through.
    bool needs(int intStep)
    {
        return m_intDone >= intStep;
    }
    RecordingPresenter &messages() { return m_env->messages(); }
    // The messages shown so far, as "id: text".
    QStringList shown()
    {
        QStringList out;
        for (const ShownMessage &m : messages().shown())
            out << QString::number(m.id) + QStringLiteral(": ") + m.text;
        return out;
    }

    QTemporaryDir m_home;
    std::unique_ptr<TestEnv> m_env;
    int m_intDone = 0;
    qint64 m_lngPaid = 0;            // the instalment marked paid in step 6
    QStringList m_lstPresented;      // the receipts presented in step 6 (codes)
    QMap<QString, QString> m_mapCardStock;  // the closing stock of step 7's cards, by article
    bool m_blnStockWalked = false;          // step 7 got through
};

void TestBusinessYear::initTestCase()
{
    // The user's data folder lives in a folder of this test.
    qputenv("HOME", m_home.path().toLocal8Bit());
    // No data file and no settings: a machine where the program never ran.
    m_env = std::make_unique<TestEnv>(false);
    gstrDbPassword.clear();
    mSetTodayOverride(kMarch);
    // A machine with a printer: no message about a missing one.
    mSetPrinterCheck([] { return true; });
    mWireWindowsOnce();
}

void TestBusinessYear::cleanupTestCase()
{
    delete frmSplash::instance();
    delete mdifrmMain::instance();
    mSetPrinterCheck({});
    mSetTodayOverride(QDate());
    m_env.reset();
}

void TestBusinessYear::step1FirstStartOnAnEmptyFolder()
{
    QVERIFY(mblnSettingsAreEmpty());
    QObject guard;
    QStringList opened;
    // The account, then the company's settings with the withholding tax.
    mWhenDialog(
        QStringLiteral("frmCreateAccount"),
        [&](QWidget *w) {
            QVERIFY(w);
            opened << w->objectName();
            mWhenDialog(
                QStringLiteral("frmImpostazioni"),
                [&](QWidget *s) {
                    QVERIFY(s);
                    opened << s->objectName();
                    mType(s, "txtRagSoc", QStringLiteral("Ferramenta Lario S.r.l."));
                    mType(s, "txtPIva", QStringLiteral("01234567890"));
                    mShowTab(s, 1);
                    mClick(s, "chkAbilitaRitAcc");
                    mType(s, "txtAlRitAccInt", QStringLiteral("20"));
                    mShowTab(s, 0);
                    mClick(s, "cmdOK");
                },
                &guard);
            mTypeInto(w, "txtNomeUtente", QStringLiteral("Anna"));
            mTypeInto(w, "txtPassword", QStringLiteral("Lario2026"));
            mTypeInto(w, "txtConfPassword", QStringLiteral("Lario2026"));
            mClick(w, "cmdOK");
        },
        &guard);
    QVERIFY(Main());
    QCOMPARE(opened, (QStringList{"frmCreateAccount", "frmImpostazioni"}));
    QCOMPARE(shown().join(u'\n'), QString());

    // The login, on the working year of the walk.
    frmSplash *login = frmSplash::instance();
    QVERIFY(login && login->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(mChild<QPushButton>(login, "cmdEntra")->isEnabled(), kWaitBoundMs);
    QCOMPARE(mChild<QLabel>(login, "lblSocieta")->text(), QStringLiteral("Ferramenta Lario S.r.l."));
    mChoose(login, "cmbYear", QString::number(kYear));
    mType(login, "txtUserName", QStringLiteral("anna"));
    mType(login, "txtPassword", QStringLiteral("Lario2026"));
    mKey(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!frmSplash::instance(), kWaitBoundMs);
    QVERIFY(mdifrmMain::instance());
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(gintFiscalYear, kYear);
    QCOMPARE(gstrDbFolder, mstrInstallFolder());
    QVERIFY(gblnWithholding);
    QCOMPARE(mstrRowsOf("SELECT A_AccUserName FROM tb_account"), QStringLiteral("Anna"));
    QCOMPARE(mstrRowsOf("SELECT A_ImpRagSoc, A_ImpPIva, B_ImpAbilitaRitAcc, A_ImpAlRitAcc FROM tb_impostazioni"),
             QStringLiteral("Ferramenta Lario S.r.l.|01234567890|-1|20,00"));
    m_intDone = 1;
}

void TestBusinessYear::step2MastersFromTheMenus()
{
    if (!needs(1))
        QSKIP("the first start did not get to the main window");
    messages().clear();

    // VAT codes: 22 %, 10 %, 4 % and one out of scope.
    QVERIFY(archivi(mnuIva, "frmListCodiciIva"));
    const QList<QStringList> vat{{"22", "Iva 22%", "22", ""}, {"10", "Iva 10%", "10", ""},
                                 {"4", "Iva 4%", "4", ""}, {"FC", "", "", "fc"}};
    insertThrough("frmAnaCodiciIva", [&](QWidget *w) {
        for (const QStringList &v : vat) {
            mType(w, "txtCodice", v[0]);
            if (v[3].isEmpty()) {
                mType(w, "txtDescrizione", v[1]);
                mType(w, "txtPercentualeInt", v[2]);
            } else {
                mClick(w, "chkFCIva");
            }
            mKey(Qt::Key_F2);
        }
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CodIva, A_IvaPercentuale, B_IvaFuoriCampo FROM tb_codici_iva ORDER BY A_CodIva"),
             QStringLiteral("10|10,00|0,22|22,00|0,4|4,00|0,FC||-1"));

    // Payment terms: cash at 30 days, and bank receipts at 30, 60 and 90
    // days end of month.
    QVERIFY(archivi(mnuPagamenti, "frmListPagamenti"));
    insertThrough("frmAnaPagamento", [](QWidget *w) {
        mTypePaymentTerm(w, QStringLiteral("RD"), QStringLiteral("Rimessa diretta 30 gg"), QStringLiteral("rd"),
                         QStringLiteral("df"), QStringLiteral("1"), QStringLiteral("30"));
        mTypePaymentTerm(w, QStringLiteral("RB"), QStringLiteral("Riba 30 60 90 fm"), QStringLiteral("riba"),
                         QStringLiteral("fm"), QStringLiteral("3"));
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CodPagamento, A_CodTipoPagamento, A_CodTipoScadenza, N_PagNumScadenze, "
                        "A_PagScadenze FROM tb_pagamenti ORDER BY A_CodPagamento"),
             QStringLiteral("RB|RIBA|FM|3|30;60;90;,RD|RD|DF|1|30;"));

    // The company's own bank, a unit, two articles.
    QVERIFY(archivi(mnuBanche, "frmListBanche"));
    insertThrough("frmAnaBanca", [](QWidget *w) {
        mType(w, "txtNome", QStringLiteral("Banca del Lario"));
        mType(w, "txtABI", QStringLiteral("03069"));
        mType(w, "txtCAB", QStringLiteral("51200"));
        mClick(w, "chkPropria");
        mKey(Qt::Key_F2);
    });
    QVERIFY(archivi(mnuUnita, "frmListUnitaMisura"));
    insertThrough("frmAnaUnitaMisura", [](QWidget *w) {
        mType(w, "txtCodice", QStringLiteral("PZ"));
        mType(w, "txtDescrizione", QStringLiteral("Pezzi"));
        mKey(Qt::Key_Return);
    });
    QVERIFY(archivi(mnuArticoli, "frmListArticoli"));
    insertThrough("frmAnaArticolo", [](QWidget *w) {
        const QList<QStringList> articles{{"TR1", "Trapano a percussione", "22"}, {"LIB", "Manuale del fai da te", "4"}};
        for (const QStringList &a : articles) {
            mType(w, "txtCodice", a[0]);
            auto *desc = mChild<QPlainTextEdit>(w, "txtDescrizione");
            desc->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(desc, a[1]);
            mType(w, "txtCodUnitaMisura", QStringLiteral("pz"));
            mTab();
            mType(w, "txtCodIva", a[2]);
            mTab();
            mKey(Qt::Key_F2);
        }
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_BanDescrizione, A_BanABI, B_BanPropria FROM tb_banche"),
             QStringLiteral("Banca del Lario|03069|-1"));
    QCOMPARE(mstrRowsOf("SELECT A_CodArticolo, A_CodUnitaMisura, A_CodIva FROM tb_articoli ORDER BY A_CodArticolo"),
             QStringLiteral("LIB|PZ|4,TR1|PZ|22"));

    // A price list for the building trade: both articles priced, the book
    // with F8 (on to the next), the drill with F12 (in place).
    QVERIFY(archivi(mnuListini, "frmListListini"));
    insertThrough("frmAnaListino", [](QWidget *w) {
        mType(w, "txtAnaCodice", QStringLiteral("L1"));
        mType(w, "txtAnaDescrizione", QStringLiteral("Imprese edili"));
        mShowTab(w, 1);
        mType(w, "txtCondVenPrezzoLisInt", QStringLiteral("20"));
        mKey(Qt::Key_F8);
        mType(w, "txtCondVenPrezzoLisInt", QStringLiteral("150"));
        mKey(Qt::Key_F12);
        mKey(Qt::Key_F2);
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CodListino, A_CodArticolo, A_LisPrezzo FROM tb_listini_base ORDER BY A_CodArticolo"),
             QStringLiteral("L1|LIB|20,00,L1|TR1|150,00"));

    // An agent, a carrier, a destination and the sales reason of the
    // documents.
    const struct
    {
        int intEntry;
        const char *list, *entry, *nameBox, *code, *name;
    } coded[] = {
        {mnuAgenti, "frmListAgenti", "frmAnaAgente", "txtNome", "A1", "Paolo Brambilla"},
        {mnuVettori, "frmListVettori", "frmAnaVettore", "txtRagioneSociale", "V1", "Trasporti Brianza"},
        {mnuDestinazioni, "frmListDestinazioni", "frmAnaDestinazione", "txtDestinazione", "D1", "Cantiere Lecco"},
        {mnuCausali, "frmListCausali", "frmAnaCausale", "txtDescrizione", "V", "Vendita"},
        {mnuCausali, "frmListCausali", "frmAnaCausale", "txtDescrizione", "R", "Reso merce"},
    };
    for (const auto &m : coded) {
        QVERIFY2(archivi(m.intEntry, m.list), m.list);
        insertThrough(m.entry, [&](QWidget *w) {
            mType(w, "txtCodice", QString::fromLatin1(m.code));
            mType(w, m.nameBox, QString::fromLatin1(m.name));
            mKey(Qt::Key_F2);
        });
        QCOMPARE(shown().join(u'\n'), QString());
    }
    QCOMPARE(count("SELECT COUNT(*) FROM tb_agenti") + count("SELECT COUNT(*) FROM tb_vettori")
                 + count("SELECT COUNT(*) FROM tb_destinazioni") + count("SELECT COUNT(*) FROM tb_causali"),
             5);

    // The chart of accounts under one master: the customers' and
    // suppliers' groups, revenue, the VAT office and the banks; the default
    // reasons of sales invoices and credit notes.
    ListWindow *mastri = contabilita(2, "frmListMastri");
    QVERIFY(mastri);
    insertThrough("frmAnaMastro", [](QWidget *w) {
        mType(w, "txtCodice", QStringLiteral("1"));
        mType(w, "txtDescrizione", QStringLiteral("Stato patrimoniale"));
        mType(w, "txtCodClasse", QStringLiteral("at"));
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F2);
    });
    QVERIFY(contabilita(3, "frmListGruppi"));
    insertThrough("frmAnaGruppo", [](QWidget *w) {
        const QList<QStringList> groups{{"01", "Clienti", "1"}, {"02", "Fornitori", "2"}, {"05", "Ricavi", "0"},
                                        {"06", "Costi", "0"},
                                        {"12", "Erario", "0"}, {"20", "Banche", "0"}};
        for (const QStringList &g : groups) {
            mType(w, "txtCodice", g[0]);
            mType(w, "txtDescrizione", g[1]);
            mChild<QComboBox>(w, "cmbTipo")->setCurrentIndex(g[2].toInt());
            mKey(Qt::Key_F2);
        }
    });
    QVERIFY(contabilita(4, "frmListConti"));
    insertThrough("frmAnaConto", [](QWidget *w) {
        // Types: 0 "N", 1 "B", 3 "I".
        const QList<QStringList> accounts{{"0501", "Vendite merci", "05", "0"}, {"0601", "Acquisti merci", "06", "0"},
                                          {"1201", "Iva vendite", "12", "3"},   {"1202", "Iva acquisti", "12", "3"},
                                          {"2001", "Banca del Lario c/c", "20", "1"}};
        for (const QStringList &a : accounts) {
            mType(w, "txtCodice", a[0]);
            mType(w, "txtDescrizione", a[1]);
            mType(w, "txtCodGruppo", a[2]);
            mTab();
            mChild<QComboBox>(w, "cmbTipo")->setCurrentIndex(a[3].toInt());
            mKey(Qt::Key_F2);
        }
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CodGruppo, A_CodMastro, A_GruppoTipo FROM tb_gruppi ORDER BY A_CodGruppo"),
             QStringLiteral("01|1|C,02|1|F,05|1|,06|1|,12|1|,20|1|"));
    QCOMPARE(mstrRowsOf("SELECT A_CodConto, A_CodGruppo, A_ContoTipo FROM tb_conti ORDER BY A_CodConto"),
             QStringLiteral("0501|05|N,0601|06|N,1201|12|I,1202|12|I,2001|20|B"));
    QVERIFY(contabilita(5, "frmListCausaliContabili"));
    insertThrough("frmAnaCausaleContabile", [](QWidget *w) {
        // Movements: 0 general, 1 sale, 2 purchase, 3 customer's credit note (the
        // journal window takes reasons of digits only); a line is a group,
        // an account (none: the document's party or counter-account) and
        // its side.
        const struct
        {
            const char *code, *desc;
            int intMovement;
            QStringList lines;
            bool blnDefault;
        } reasons[] = {{"VEN", "Fattura di vendita", 1, {"01//D", "05//A", "12/1201/A"}, true},
                       {"NCC", "Nota di credito a cliente", 3, {"01//A", "05//D", "12/1201/D"}, true},
                       {"10", "Incasso cliente", 0, {"20/2001/D", "01//A"}, false},
                       {"20", "Fattura di acquisto", 2, {"02//A", "06/0601/D", "12/1202/D"}, false},
                       {"11", "Giroconto", 0, {"05/0501/D", "20/2001/A"}, false}};
        for (const auto &r : reasons) {
            mType(w, "txtCodice", QString::fromLatin1(r.code));
            mType(w, "txtDescrizione", QString::fromLatin1(r.desc));
            mChild<QComboBox>(w, "cmbMovimento")->setCurrentIndex(r.intMovement);
            // The default box keeps the tick of the reason saved before:
            // the user ticks it only where it shows unticked.
            if (r.blnDefault && !mChild<QCheckBox>(w, "chkPredefinita")->isChecked())
                mClick(w, "chkPredefinita");
            for (const QString &l : r.lines) {
                const QStringList p = l.split(u'/');
                mType(w, "txtCodGruppo", p[0]);
                mKey(Qt::Key_F9);
                if (!p[1].isEmpty()) {
                    mType(w, "txtCodConto", p[1]);
                    mKey(Qt::Key_F9);
                }
                mChild<QComboBox>(w, "cmbSegno")->setCurrentIndex(p[2] == QLatin1String("D") ? 0 : 1);
                mRefocus(mChild<QLineEdit>(w, "txtCodGruppo"));
                mKey(Qt::Key_F3);
            }
            mKey(Qt::Key_F2);
        }
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CodCausale, A_CauMovimento, B_CauPredefinita FROM tb_causali_contabili_main "
                        "ORDER BY A_CodCausale"),
             QStringLiteral("10|GE|0,11|GE|0,20|AC|0,NCC|NC|-1,VEN|VE|-1"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_causali_contabili_descrizione"), 13);

    // A customer on bank receipts with the agent; a supplier that is a
    // customer too ("CLIFOR") paying cash, and one that is a supplier only.
    QVERIFY(archivi(mnuClienti, "frmListClienti"));
    insertThrough("frmAnaCliente", [](QWidget *w) {
        mTypePartyMain(w, QStringLiteral("Edilcasa snc"), QStringLiteral("02345678901"));
        partyTerms(w, QStringLiteral("rb"));
        mType(w, "txtCondVenCodListino", QStringLiteral("l1"));
        mKey(Qt::Key_F9);
        mType(w, "txtCondVenCodAgente", QStringLiteral("a1"));
        mKey(Qt::Key_F9);
        counterAccount(w);
        mKey(Qt::Key_F2);
    });
    QVERIFY(archivi(mnuFornitori, "frmListFornitori"));
    insertThrough("frmAnaFornitore", [](QWidget *w) {
        mTypePartyMain(w, QStringLiteral("Utensili Como spa"), QStringLiteral("03456789012"));
        QTest::mouseClick(mChild<QCheckBox>(w, "chkCliente"), Qt::LeftButton);
        partyTerms(w, QStringLiteral("rd"));
        mKey(Qt::Key_F2);
        // A professional, whose bills carry withholding tax.
        mTypePartyMain(w, QStringLiteral("Studio Tecnico Neri"), QStringLiteral("04567890123"));
        partyTerms(w, QStringLiteral("rd"));
        mKey(Qt::Key_F2);
    });
    QCOMPARE(shown().join(u'\n'), QString());
    // Its sales go to the revenue account too: set in the customer window.
    ListWindow *clienti = archivi(mnuClienti, "frmListClienti");
    QVERIFY(clienti);
    mKey(Qt::Key_F5);
    QVERIFY(mblnSelectRow(clienti, 1, QStringLiteral("Utensili Como spa")));
    mWhenDialog(QStringLiteral("frmAnaCliente"), [](QWidget *w) {
        QVERIFY(w);
        counterAccount(w);
        mKey(Qt::Key_F2);
        mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CliRagioneSociale, A_CliTipo, A_CodPagamento, A_CodIva, A_CodAgente, A_CodConto, "
                        "A_CodListino FROM tb_clienti ORDER BY A_CliRagioneSociale"),
             QStringLiteral("Edilcasa snc|CLI|RB|22|A1|0501|L1,Studio Tecnico Neri|FOR|RD|22|||,"
                            "Utensili Como spa|CLIFOR|RD|22||0501|"));
    m_intDone = 2;
}

void TestBusinessYear::step3SalesOfTheYear()
{
    if (!needs(2))
        QSKIP("the master files were not entered");
    messages().clear();
    const qint64 edilcasa = count("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Edilcasa snc'");
    const qint64 como = count("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Utensili Como spa'");

    // An immediate invoice with withholding (the document's VAT code, the
    // customer's, taxes every row); an accompanying one without; a third,
    // deleted from the register.
    QVERIFY(invoices());
    newInvoice(0, edilcasa, {{"TR1", "2", "150", "00"}, {"LIB", "1", "20", "00"}}, true);
    QCOMPARE(shown().join(u'\n'), QString());
    QVERIFY(invoices());
    newInvoice(1, como, {{"TR1", "1", "99", "90"}}, false);
    QCOMPARE(shown().join(u'\n'), QString());
    QVERIFY(invoices());
    newInvoice(0, como, {{"LIB", "3", "10", "00"}}, false);
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT I_NumFattura, A_FattTipo, A_FattImponibileTot, A_FattIvaTot, A_FattTotale, "
                        "B_FattRitAcc, A_FattRitAcc FROM tb_fatture_main WHERE N_FattAnno = ? ORDER BY I_NumFattura",
                        {kYear}),
             QStringLiteral("1|IMM|320,00|70,40|390,40|-1|64,00,2|ACC|99,90|21,98|121,88|0|,3|IMM|30,00|6,60|36,60|0|"));

    ListWindow *list = invoices();
    QVERIFY(list);
    FlexGrid *g = mMainGrid(list);
    QTRY_COMPARE_WITH_TIMEOUT(g->rows(), 4, kWaitBoundMs);
    QVERIFY(mblnSelectRow(list, 1, QStringLiteral("3")));
    mRefocus(g);
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_main"), 2);
    QCOMPARE(count("SELECT COUNT(*) FROM tb_fatture_descrizione WHERE I_NumFattura = 3"), 0);
    messages().clear();

    // A quote for Edilcasa, copied into an accompanying invoice.
    ListWindow *quotes = mOpenListFromMenu("mnuVendite", 6, "frmListPreventivi");
    QVERIFY(quotes);
    insertDocument(quotes, "frmWizAnaPreventivo", [=](QWidget *w) {
        walkSalesWizard(w, QString(), edilcasa, {{"TR1", "4", "140", "00"}}, false, "chkAnteprimaDoc");
    });
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT I_NumPreventivo, I_CodCliente FROM tb_preventivi_main"),
             QStringLiteral("1|%1").arg(edilcasa));
    QVERIFY(invoices());
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "optTipoFattura_1");
        mKey(Qt::Key_F2);
    });
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mType(w, "txtCodPreventivo", QStringLiteral("1"));
        mKey(Qt::Key_F9);
        keepWithholding(w, false);
        finishWithoutPreview(w, "chkAnteprimaFattura");
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(shown().join(u'\n'), QString());

    // Three delivery notes for Como, invoiced together at the month's end.
    ListWindow *ddt = mOpenListFromMenu("mnuVendite", 2, "frmListBolle");
    QVERIFY(ddt);
    const QList<QList<SaleRow>> notes{{{"TR1", "1", "99", "90"}},
                                      {{"LIB", "5", "20", "00"}},
                                      {{"TR1", "2", "99", "90"}, {"LIB", "1", "20", "00"}}};
    for (const QList<SaleRow> &rows : notes) {
        insertDocument(ddt, "frmWizAnaBolla", [=](QWidget *w) {
            walkSalesWizard(w, QStringLiteral("V"), como, rows, false, "chkAnteprimaDDT");
        });
        QCOMPARE(shown().join(u'\n'), QString());
    }
    QCOMPARE(count("SELECT COUNT(*) FROM tb_bolle_main WHERE N_BollaAnno = ?", {kYear}), 3);
    QVERIFY(invoices());
    mWhenDialog(QStringLiteral("frmSelTipoFattura"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "optTipoFattura_2");
        mKey(Qt::Key_F2);
    });
    mWhenDialog(QStringLiteral("frmWizAnaFatturaDiff"), [=](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtCodCausale", QStringLiteral("V"));
        mType(w, "txtCodCliente", QString::number(como));
        mKey(Qt::Key_F9);
        mClick(w, "optAllegaDDT_1");
        keepWithholding(w, false);
        finishWithoutPreview(w, "chkAnteprimaFattura");
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(shown().join(u'\n'), QString());

    // Invoice 2 modified: its drill removed, five books added.
    ListWindow *again = invoices();
    QVERIFY(again);
    mKey(Qt::Key_F5);
    QVERIFY(mblnSelectRow(again, 1, QStringLiteral("2")));
    mRefocus(mMainGrid(again));
    mWhenDialog(QStringLiteral("frmWizAnaFatturaAccImm"), [](QWidget *w) {
        QVERIFY(w);
        mKey(Qt::Key_F2);  // the rows, on the first
        mKey(Qt::Key_F10);
        mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(0);
        mType(w, "txtCodArticolo", QStringLiteral("LIB"));
        mType(w, "txtQuantitaInt", QStringLiteral("5"));
        mKey(Qt::Key_Insert);
        mKey(Qt::Key_F2);  // the prices, on the new row
        mType(w, "txtPrezzoInt", QStringLiteral("20"));
        mType(w, "txtPrezzoDec", QStringLiteral("00"));
        mKey(Qt::Key_F12);
        finishWithoutPreview(w, "chkAnteprimaFattura");
    });
    mKey(Qt::Key_F2);
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT I_NumFattura, A_FattTipo, I_CodCliente, A_FattImponibileTot, A_FattTotale, "
                        "I_NumPreventivo FROM tb_fatture_main WHERE N_FattAnno = ? ORDER BY I_NumFattura",
                        {kYear}),
             QStringLiteral("1|IMM|%1|320,00|390,40|0,2|ACC|%2|100,00|122,00|0,3|ACC|%1|560,00|683,20|1,"
                            "4|DIF|%2|419,70|512,03|0")
                 .arg(edilcasa)
                 .arg(como));
    QCOMPARE(mstrRowsOf("SELECT A_CodArticolo, A_DescBollaQuantita FROM tb_fatture_descrizione WHERE "
                        "I_NumFattura = 2"),
             QStringLiteral("LIB|5,00"));
    QCOMPARE(mstrRowsOf("SELECT N_BollaNumFattura, N_BollaFatturaAnno FROM tb_bolle_main ORDER BY I_NumBolla"),
             QStringLiteral("4|2026,4|2026,4|2026"));

    // A credit note for one drill of the first invoice.
    QVERIFY(mOpenListFromMenu("mnuVendite", 4, "frmListNoteCredito"));
    mWhenDialog(QStringLiteral("frmWizAnaNotaCredito"), [=](QWidget *w) {
        walkSalesWizard(w, QStringLiteral("R"), edilcasa, {{"TR1", "1", "150", "00"}}, false, "chkAnteprimaDoc");
    });
    mKey(Qt::Key_Insert);
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT I_NumNotaCredito, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale "
                        "FROM tb_notecredito_main WHERE N_NotCrAnno = ?",
                        {kYear}),
             QStringLiteral("1|150,00|33,00|183,00"));
    m_intDone = 3;
}

void TestBusinessYear::step4Purchases()
{
    if (!needs(3))
        QSKIP("the sales of the year were not made");
    messages().clear();
    // Two suppliers' invoices in the purchase register: goods from Como,
    // and a professional's bill with withholding tax.
    ListWindow *list = mOpenListFromMenu("mnuAcquisti", 0, "frmListDocumentiAcquisto");
    QVERIFY(list);
    const struct
    {
        const char *supplier, *number, *total;
        bool blnWithholding;
    } bills[] = {{"Utensili Como spa", "F-101", "610", false}, {"Studio Tecnico Neri", "12/2026", "1220", true}};
    for (const auto &b : bills) {
        const qint64 supplier =
            count("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = ?", {QString::fromLatin1(b.supplier)});
        insertDocument(list, "frmWizAnaDocumentoAcquisto", [&](QWidget *w) {
            QVERIFY(w);
            auto *wiz = static_cast<DocumentWizard *>(w);
            mType(w, "txtNumeroDoc", QString::fromLatin1(b.number));
            mType(w, "txtGiornoDoc", QStringLiteral("10"));
            mType(w, "txtMeseDoc", QStringLiteral("03"));
            mType(w, "txtAnnoDoc", QStringLiteral("26"));
            mType(w, "txtCodFornitore", QString::number(supplier));
            mKey(Qt::Key_F9);
            mType(w, "txtTotDocInt", QString::fromLatin1(b.total));
            if (b.blnWithholding)
                mClick(w, "chkEnableRitAcc");
            for (int i = 0; i < 4 && wiz->intCurrentStep() < wiz->intLastStep(); ++i)
                mKey(Qt::Key_F2);
            mKey(Qt::Key_F2);
            if (w->isVisible())
                mKey(Qt::Key_Escape);
        });
        QCOMPARE(shown().join(u'\n'), QString());
    }
    QCOMPARE(mstrRowsOf("SELECT I_NumProtocollo, A_DocFornitore, A_NumDocumento, A_DocImponibileTot, A_DocIvaTot, "
                        "A_DocTotale, B_DocRitAcc, A_DocRitAcc, A_DocNettoDaPagare FROM tb_documenti_acquisto "
                        "WHERE N_DocAnnoReg = ? ORDER BY I_NumProtocollo",
                        {kYear}),
             QStringLiteral("1|Utensili Como spa|F-101|500,00|110,00|610,00|0||,"
                            "2|Studio Tecnico Neri|12/2026|1.000,00|220,00|1.220,00|-1|200,00|1.020,00"));
}

void TestBusinessYear::step5Posting()
{
    if (!needs(3))
        QSKIP("there are no sales documents to post");
    messages().clear();
    // Every invoice of the year is listed, as its register holds it, and
    // posted.
    const DbRows stored = TestEnv::query("SELECT I_NumFattura, A_FattGiorno || '/' || A_FattMese || '/' || N_FattAnno, "
                                         "A_FattCliente, A_FattTotale FROM tb_fatture_main WHERE N_FattAnno = ? "
                                         "ORDER BY I_NumFattura",
                                         {kYear});
    QCOMPARE(stored.rowCount(), 4);
    QStringList invoicesListed, outcome;
    for (int i = 0; i < stored.rowCount(); ++i) {
        invoicesListed << QStringList{stored.text(0, i), stored.text(1, i), stored.text(2, i), stored.text(3, i)}.join(u'|');
        outcome << invoicesListed.last() + QStringLiteral("|Contabilizzato");
    }
    QCOMPARE(post(0), invoicesListed + outcome);
    QCOMPARE(messages().ids(), QList<int>{345});
    QCOMPARE(mstrRowsOf("SELECT I_NumFattura, B_FattContabilizzata FROM tb_fatture_main ORDER BY I_NumFattura"),
             QStringLiteral("1|-1,2|-1,3|-1,4|-1"));

    QCOMPARE(post(1),
             (QStringList{"1|16/03/2026|Edilcasa snc|183,00", "1|16/03/2026|Edilcasa snc|183,00|Contabilizzato"}));
    QCOMPARE(mstrRowsOf("SELECT B_NotCrContabilizzata FROM tb_notecredito_main"), QStringLiteral("-1"));

    // The runs again: nothing is left to post, nothing is posted twice.
    const QString journal = mstrRowsOf("SELECT * FROM tb_prima_nota_descrizione");
    QCOMPARE(post(0), QStringList{});
    QCOMPARE(post(1), QStringList{});
    QCOMPARE(mstrRowsOf("SELECT * FROM tb_prima_nota_descrizione"), journal);

    // Typed by hand: the bank receipt of 100,00 from Edilcasa against its
    // invoice 1, and a general entry between the bank and the revenue.
    const qint64 edilcasa = count("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Edilcasa snc'");
    ListWindow *journalList = contabilita(0, "frmListPrimaNota");
    QVERIFY(journalList);
    QStringList items;
    insertDocument(journalList, "frmWizAnaPrimaNota", [&](QWidget *w) {
        QVERIFY(w);
        typeJournalHeader(w, QStringLiteral("10"), QStringLiteral("100"));
        mKey(Qt::Key_F2);
        mKey(Qt::Key_F2);  // the customer line opens in the editor
        mType(w, "txtCodConto", QString::number(edilcasa));
        mKey(Qt::Key_F9);
        mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
            QVERIFY(p);
            QVERIFY(mblnWaitFor([&] { return !mGridTexts(mChild<FlexGrid>(p, "flexMain")).isEmpty(); }));
            items = mGridTexts(mChild<FlexGrid>(p, "flexMain"));
            mKey(Qt::Key_F2);
        });
        mClick(w, "cmdTrovaPartita");
        mKey(Qt::Key_Insert);
        finishJournalEntry(w);
    });
    insertDocument(journalList, "frmWizAnaPrimaNota", [&](QWidget *w) {
        QVERIFY(w);
        typeJournalHeader(w, QStringLiteral("11"), QStringLiteral("50"));
        finishJournalEntry(w);
    });
    // Como's bill of the purchase register, registered over its protocol.
    const qint64 como = count("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Utensili Como spa'");
    insertDocument(journalList, "frmWizAnaPrimaNota", [&](QWidget *w) {
        QVERIFY(w);
        typeJournalHeader(w, QStringLiteral("20"), QStringLiteral("610"));
        mType(w, "txtCodCliFor", QString::number(como));
        mKey(Qt::Key_F9);
        mType(w, "txtProtocollo", QStringLiteral("1"));
        mType(w, "txtNumeroDoc", QStringLiteral("F-101"));
        finishJournalEntry(w);
    });
    QCOMPARE(mstrRowsOf("SELECT N_RegNumProtocollo, A_RegNumDocumento, A_RegImponibileTot, A_RegIvaTot FROM "
                        "tb_prima_nota_main WHERE A_RegCausaleContMovimento = 'AC'"),
             QStringLiteral("1|F-101|500,00|110,00"));
    QCOMPARE(count("SELECT COUNT(*) FROM tb_documenti_acquisto"), 2);
    // The picker listed Edilcasa's two invoices; the first was chosen.
    QCOMPARE(items.size(), 2);
    QVERIFY2(items.value(0).startsWith(QStringLiteral("1|")), qPrintable(items.join(u'/')));
    QCOMPARE(mstrRowsOf("SELECT A_RegCausaleContMovimento, A_CodCausaleCont, A_RegTotRegistrazione "
                        "FROM tb_prima_nota_main WHERE A_RegCausaleContMovimento = 'GE' ORDER BY I_NumRegistrazione"),
             QStringLiteral("GE|10|100,00,GE|11|50,00"));
    QCOMPARE(mstrRowsOf("SELECT N_DesRegPartitaNum, N_DesRegPartitaAnno, A_DesRegPartitaMov, A_DesRegAvere "
                        "FROM tb_prima_nota_descrizione WHERE A_CodGruppo = '01' AND A_DesRegPartitaMov = 'VE' "
                        "AND A_DesRegAvere <> '0,00'"),
             QStringLiteral("1|2026|VE|100,00"));
    m_intDone = 5;
}

void TestBusinessYear::step6DueDates()
{
    if (!needs(5))
        QSKIP("nothing was posted");
    // Shift+F1: the sales schedule, every month, paid or not; its first
    // instalment paid with F3.
    const RegisterUi sales = mOpenRegister([] { mPressInMain(Qt::Key_F1); }, "frmListScadenze");
    QVERIFY(sales.w);
    sales.choosePeriod(QStringLiteral("Tutte"));
    mClick(sales.w, "optTipo_2");
    QTRY_VERIFY_WITH_TIMEOUT(sales.grid->rows() > 2 && sales.grid->tag().isEmpty(), kWaitBoundMs);
    QCOMPARE(sales.grid->rows() - 1, int(count("SELECT COUNT(*) FROM tb_scadenze WHERE N_ScaAnno = ?", {kYear})));
    m_lngPaid = sales.grid->textMatrix(1, 0).toLongLong();
    mClickCell(sales.grid, 1, 3);
    QTRY_COMPARE_WITH_TIMEOUT(sales.grid->row(), 1, kWaitBoundMs);
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(count("SELECT COUNT(*) FROM tb_scadenze WHERE B_ScaPagata <> 0"), qint64(1), kWaitBoundMs);
    QCOMPARE(count("SELECT B_ScaPagata FROM tb_scadenze WHERE I_CodScadenza = ?", {m_lngPaid}), qint64(-1));
    mCloseLists();

    // Shift+F3: Edilcasa's bank receipts, every month, presented all at once.
    const RegisterUi riba = mOpenRegister([] { mPressInMain(Qt::Key_F3); }, "frmListPresentazioneRiBa");
    QVERIFY(riba.w);
    riba.choosePeriod(QStringLiteral("Tutte"));
    mClick(riba.w, "optTipo_2");
    const qint64 receipts = count("SELECT COUNT(*) FROM tb_scadenze s INNER JOIN tb_fatture_main f ON "
                                  "f.I_NumFattura = s.I_NumFattura AND f.N_FattAnno = s.N_FattAnno WHERE "
                                  "f.N_FattAnno = ? AND s.A_CodTipoPagamento = 'RIBA'",
                                  {kYear});
    QVERIFY(receipts > 1);
    QTRY_COMPARE_WITH_TIMEOUT(qint64(riba.grid->rows() - 1), receipts, kWaitBoundMs);
    m_lstPresented = mGridColumn(riba.grid, 0);
    mClickCell(riba.grid, 1, 4);
    mClickCell(riba.grid, int(receipts), 4, Qt::ShiftModifier);
    QTRY_COMPARE_WITH_TIMEOUT(riba.grid->rowSel(), int(receipts), kWaitBoundMs);
    mKey(Qt::Key_F3);
    QTRY_COMPARE_WITH_TIMEOUT(count("SELECT COUNT(*) FROM tb_scadenze WHERE B_ScaRiBaPresentata <> 0"), receipts,
                              kWaitBoundMs);

    // On our own bank, every receipt ticked at once.
    const qint64 ownBank = count("SELECT I_CodBanca FROM tb_banche WHERE B_BanPropria <> 0");
    QVERIFY(ownBank > 0);
    bool blnAssigned = false;
    mWhenDialog("frmRiBaImpBanca", [&](QWidget *w) {
        QVERIFY(w);
        mClick(w, "cmdSelezionaTutte");
        auto *banks = mChild<QComboBox>(w, "cmbNuovaBanca");
        QVERIFY(banks->count() > 1);
        banks->setCurrentIndex(1);
        mClick(w, "cmdAssegna");
        blnAssigned = count("SELECT COUNT(*) FROM tb_scadenze WHERE I_CodBanca = ?", {ownBank}) == receipts;
        mClick(w, "cmdChiudi");
    });
    riba.button("imp_banca")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(blnAssigned, kWaitBoundMs);

    // The presentation sheet of every month, saved as PDF and read back.
    riba.button("anteprima_lista")->trigger();
    mSettlePreviews();
    PrintPreviewWindow *sheet = mOpenPreview<PrintPreviewWindow>();
    QVERIFY(sheet);
    QCOMPARE(sheet->objectName(), QStringLiteral("frmStampaPresentazioneRiBa"));
    if (mblnPdfToolsFound()) {
        QTemporaryDir dir;
        const QString strPdf = dir.filePath(QStringLiteral("riba.pdf"));
        mSavePdfAs(sheet, strPdf);
        const QString strText = mstrPdfText(strPdf);
        QVERIFY2(strText.contains(QStringLiteral("Edilcasa")), qPrintable(strText));
        QVERIFY2(strText.contains(QStringLiteral("Mese: Tutti")), qPrintable(strText));
    }
    mClosePreviews();
    mCloseLists();
    m_intDone = 6;
}

// --- the warehouse -------------------------------------------------------------

namespace {

// A stock movement as the user types it into its entry window.
struct StockTyping
{
    QString number, day, month, article, deposit, qty, amount, note;
    bool blnEntry;
};

// Types a movement into the open entry window and saves it with F2.
void typeStockMovement(QWidget *w, const StockTyping &m)
{
    mType(w, "txtNumero", m.number);
    mType(w, "txtGiornoReg", m.day);
    mType(w, "txtMeseReg", m.month);
    mType(w, "txtCodArticolo", m.article);
    mTab();
    mChoose(w, "cmbDepositi", m.deposit);
    mType(w, "txtQuantitaInt", m.qty);
    mType(w, "txtImportoInt", m.amount);
    mType(w, "txtDescrizione", m.note);
    mClick(w, m.blnEntry ? "optTipoReg0" : "optTipoReg1");
    mKey(Qt::Key_F2);
}

// The movements of every year, deposit and article ("2026|2|TR1"): their
// entries less their exits, in hundredths of a unit.
QMap<QString, qint64> movedStock()
{
    QMap<QString, qint64> out;
    const DbRows r = TestEnv::query("SELECT N_MovAnno, I_CodDeposito, A_CodArticolo, A_MovSegno, A_MovQuantita "
                                    "FROM tb_movimenti_magazzino");
    for (int i = 0; i < r.rowCount(); ++i) {
        const qint64 qty = cents(r.text(4, i));
        const QString sign = r.text(3, i);
        out[QStringList{r.text(0, i), r.text(1, i), r.text(2, i)}.join(u'|')] +=
            sign == QLatin1String("A") ? qty : sign == QLatin1String("V") ? -qty : 0;
    }
    return out;
}

// The yearly stock rows under the same keys: the quantity in hundredths and
// whether the row is marked stale.
QMap<QString, QPair<qint64, bool>> stockRowsByKey()
{
    QMap<QString, QPair<qint64, bool>> out;
    const DbRows r = TestEnv::query("SELECT N_SaldoAnno, I_CodDeposito, A_CodArticolo, N_SaldoTotale, B_SaldoUpdate "
                                    "FROM tb_saldo_magazzino");
    for (int i = 0; i < r.rowCount(); ++i)
        out.insert(QStringList{r.text(0, i), r.text(1, i), r.text(2, i)}.join(u'|'),
                   {qRound64(r.at(3, i).toDouble() * 100), r.number(4, i) != 0});
    return out;
}

} // namespace

void TestBusinessYear::step7Warehouse()
{
    if (!needs(3))
        QSKIP("the articles and the sales of the year were not entered");
    messages().clear();
    // The sales documents of the year move no stock: the warehouse holds
    // only what is typed into its own window.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_movimenti_magazzino"), 0);
    // Deposits come with the data file and no window writes them: the
    // company's second one is a row of its file.
    TestEnv::exec("INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) VALUES (?, ?, ?)",
                  {2, QStringLiteral("Magazzino Lecco"), 0});
    const QString main = QStringLiteral("Magazzino principale"), lecco = QStringLiteral("Magazzino Lecco");

    // Ctrl+Q: the movement list, then its entry window with Insert. The
    // goods of Como's bill loaded in the main deposit and some sent on to
    // Lecco; the drills and books of invoice 1, of delivery note 2 and of
    // invoice 3 unloaded; the last a load typed twice by mistake.
    const RegisterUi list = mOpenRegister([] { mPressInMain(Qt::Key_Q, Qt::ControlModifier); },
                                          "frmListMovimentiMagazzino");
    QVERIFY(list.w);
    const QList<StockTyping> typed{
        {"1", "02", "03", "tr1", main, "10", "900", "Fattura F-101 Utensili Como spa", true},
        {"2", "03", "03", "lib", main, "20", "200", "Fattura F-101 Utensili Como spa", true},
        {"3", "04", "03", "tr1", lecco, "5", "450", "Carico cantiere Lecco", true},
        {"4", "05", "03", "lib", lecco, "8", "80", "Carico cantiere Lecco", true},
        {"5", "16", "03", "tr1", main, "2", "300", "Fattura 1 Edilcasa snc", false},
        {"6", "17", "03", "lib", main, "5", "100", "DDT 2 Utensili Como spa", false},
        {"7", "18", "03", "tr1", lecco, "4", "560", "Fattura 3 Edilcasa snc", false},
        {"8", "19", "03", "lib", lecco, "8", "80", "Carico cantiere Lecco", true},
    };
    QString proposed;
    mWhenDialog(QStringLiteral("frmAnaMovimentiMagazzino"), [&](QWidget *w) {
        QVERIFY(w);
        proposed = mText(w, "txtNumero") + u'|' + mChild<QComboBox>(w, "cmbDepositi")->currentText();
        for (const StockTyping &m : typed)
            typeStockMovement(w, m);
        mKey(Qt::Key_Escape);
    });
    mRefocus(list.grid);
    mKey(Qt::Key_Insert);
    QCOMPARE(proposed, QStringLiteral("1|Magazzino principale"));
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(list.rows->text(), QStringLiteral("Totale registrazioni: 8"));

    // Lecco's drills were six, not five: the load corrected from the list
    // (F2 on its row); the duplicate load deleted (Delete, confirmed).
    QVERIFY(mblnSelectRow(list.w, 1, QStringLiteral("3")));
    mWhenDialog(QStringLiteral("frmAnaMovimentiMagazzino"), [](QWidget *w) {
        QVERIFY(w);
        mType(w, "txtQuantitaInt", QStringLiteral("6"));
        mType(w, "txtImportoInt", QStringLiteral("540"));
        mKey(Qt::Key_F2);
    });
    mRefocus(list.grid);
    mKey(Qt::Key_F2);
    QVERIFY(!mFindWindow(QStringLiteral("frmAnaMovimentiMagazzino")));
    QVERIFY(mblnSelectRow(list.w, 1, QStringLiteral("8")));
    mRefocus(list.grid);
    mKey(Qt::Key_Delete);
    QCOMPARE(messages().ids(), QList<int>{117});
    messages().clear();
    QStringList rows = mGridTexts(list.grid);
    for (QString &r : rows)
        r = r.section(u'|', 1);
    rows.sort();
    QCOMPARE(rows, (QStringList{"1|02/03/2026|Trapano a percussione|Magazzino principale|+10,00|900,00",
                                "2|03/03/2026|Manuale del fai da te|Magazzino principale|+20,00|200,00",
                                "3|04/03/2026|Trapano a percussione|Magazzino Lecco|+6,00|540,00",
                                "4|05/03/2026|Manuale del fai da te|Magazzino Lecco|+8,00|80,00",
                                "5|16/03/2026|Trapano a percussione|Magazzino principale|-2,00|300,00",
                                "6|17/03/2026|Manuale del fai da te|Magazzino principale|-5,00|100,00",
                                "7|18/03/2026|Trapano a percussione|Magazzino Lecco|-4,00|560,00"}));
    QCOMPARE(list.rows->text(), QStringLiteral("Totale registrazioni: 7"));
    // In the data file: the movements as typed; the main deposit's stock
    // kept in step by each save, Lecco's two rows marked for recomputation
    // by the correction and by the delete, their quantities as they were.
    QCOMPARE(mstrRowsOf("SELECT N_MovNumero, A_CodArticolo, N_MovData, I_CodDeposito, A_MovSegno, A_MovQuantita, "
                        "A_MovPrezzo FROM tb_movimenti_magazzino ORDER BY N_MovNumero"),
             QStringLiteral("1|TR1|20260302|1|A|10,00|900,00,2|LIB|20260303|1|A|20,00|200,00,"
                            "3|TR1|20260304|2|A|6,00|540,00,4|LIB|20260305|2|A|8,00|80,00,"
                            "5|TR1|20260316|1|V|2,00|300,00,6|LIB|20260317|1|V|5,00|100,00,"
                            "7|TR1|20260318|2|V|4,00|560,00"));
    QCOMPARE(mstrRowsOf("SELECT I_CodDeposito, A_CodArticolo, N_SaldoTotale, B_SaldoUpdate FROM tb_saldo_magazzino "
                        "WHERE N_SaldoAnno = ? ORDER BY I_CodDeposito, A_CodArticolo",
                        {kYear}),
             QStringLiteral("1|LIB|15|0,1|TR1|8|0,2|LIB|16|-1,2|TR1|1|-1"));
    mCloseLists();

    // Shift+F12: the card of each article over the year, both deposits
    // together, in date order with the running stock.
    const struct
    {
        const char *code;
        QStringList rows, boxes;
    } cards[] = {
        {"TR1",
         {"1|02/03/2026|Fattura F-101 Utensili Como spa|10,00||10,00", "3|04/03/2026|Carico cantiere Lecco|6,00||16,00",
          "5|16/03/2026|Fattura 1 Edilcasa snc||2,00|14,00", "7|18/03/2026|Fattura 3 Edilcasa snc||4,00|10,00"},
         {"0", "16,00", "6,00", "10,00"}},
        {"LIB",
         {"2|03/03/2026|Fattura F-101 Utensili Como spa|20,00||20,00", "4|05/03/2026|Carico cantiere Lecco|8,00||28,00",
          "6|17/03/2026|DDT 2 Utensili Como spa||5,00|23,00"},
         {"0", "28,00", "5,00", "23,00"}},
    };
    for (const auto &c : cards) {
        const QString name =
            mstrRowsOf("SELECT A_ArtDescrizione FROM tb_articoli WHERE A_CodArticolo = ?", {QString::fromLatin1(c.code)});
        QWidget *card = mOpenCardFromMain(Qt::Key_F12, "frmSelMovimentiMagazzino", "frmSaldoArticolo", name);
        QVERIFY2(card, c.code);
        QStringList cardRows = mGridTexts(mChild<FlexGrid>(card, "flexMain"));
        for (QString &r : cardRows)
            r = r.section(u'|', 1);
        QCOMPARE(cardRows, c.rows);
        QStringList boxes;
        for (const char *box : {"txtSaldoPrecedente", "txtDare", "txtAvere", "txtSaldo"})
            boxes << mText(card, box);
        QCOMPARE(boxes, c.boxes);
        QCOMPARE(mRowsPanelText(card), QStringLiteral("Totale registrazioni: %1").arg(c.rows.size()));
        m_mapCardStock.insert(QString::fromLatin1(c.code), boxes.last());
    }
    // Esc closes the card.
    mRefocus(mChild<FlexGrid>(mFindWindow(QStringLiteral("frmSaldoArticolo")), "flexMain"));
    mKey(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(mblnWaitFor([] { return !mFindWindow(QStringLiteral("frmSaldoArticolo")); }));
    QCOMPARE(shown().join(u'\n'), QString());
    m_blnStockWalked = true;
}

void TestBusinessYear::step8VatSettlementOfEachQuarter()
{
    if (!needs(5))
        QSKIP("nothing was posted");
    messages().clear();
    for (int q = 1; q <= 4; ++q) {
        // The settlement as the window prints it: Shift+F8, the quarter.
        mWhenDialog(QStringLiteral("frmSelLiquidazioneIva"), [q](QWidget *w) {
            QVERIFY(w);
            mChild<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(q - 1);
            mClick(w, "cmdOK");
        });
        mPressInMain(Qt::Key_F8);
        QTRY_VERIFY_WITH_TIMEOUT(mOpenPreview<frmStampaLiquidazioneIva>(), kWaitBoundMs);
        const QStringList texts = mOpenPreview<frmStampaLiquidazioneIva>()->kit().page(1).texts();
        const auto amountAfter = [&](const QString &caption) {
            const qsizetype i = texts.indexOf(caption);
            return i < 0 ? QStringLiteral("<no %1>").arg(caption) : texts.value(i + 1);
        };
        // The journal's VAT rows of the quarter: the sales VAT account's
        // Avere less its Dare (sales less credit notes), the purchase VAT
        // account's Dare less its Avere.
        const QList<QVariant> key{kYear, 3 * q - 2, 3 * q};
        const char *vatRows = "SELECT d.%1 FROM tb_prima_nota_descrizione d JOIN tb_prima_nota_main m ON "
                              "m.I_NumRegistrazione = d.I_NumRegistrazione AND m.N_RegAnno = d.N_RegAnno WHERE "
                              "m.N_RegAnno = ? AND CAST(m.A_RegMese AS INTEGER) BETWEEN ? AND ? AND d.A_CodConto = ?";
        const auto side = [&](const char *account, const char *column) {
            return sumCents(QString::fromLatin1(vatRows).arg(QLatin1String(column)),
                            key + QList<QVariant>{QString::fromLatin1(account)});
        };
        const qint64 sales = side("1201", "A_DesRegAvere") - side("1201", "A_DesRegDare");
        const qint64 purchases = side("1202", "A_DesRegDare") - side("1202", "A_DesRegAvere");
        QCOMPARE(cents(amountAfter(QString::fromUtf8(" Totale Iva Vendite  €: "))), sales);
        QCOMPARE(cents(amountAfter(QString::fromUtf8(" Totale Iva Acquisti  €: "))), purchases);
        if (q == 1)
            QCOMPARE(sales - purchases, 27493 - 11000);
        mClosePreviews();
    }
    QCOMPARE(shown().join(u'\n'), QString());
}

void TestBusinessYear::step8InvoicesPrintedToPdf()
{
    if (!needs(5))
        QSKIP("the year's invoices were not made");
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    // Each invoice previewed from its register's toolbar and saved as a
    // PDF: the file holds its number, its customer and its total.
    ListWindow *list = invoices();
    QVERIFY(list);
    mKey(Qt::Key_F5);
    QTemporaryDir dir;
    const DbRows stored = TestEnv::query("SELECT I_NumFattura, A_FattCliente, A_FattTotale FROM tb_fatture_main "
                                         "WHERE N_FattAnno = ? ORDER BY I_NumFattura",
                                         {kYear});
    QCOMPARE(stored.rowCount(), 4);
    for (int i = 0; i < stored.rowCount(); ++i) {
        const QString number = stored.text(0, i);
        QVERIFY(mblnSelectRow(list, 1, number));
        list->toolButton(QStringLiteral("anteprima_fattura"))->trigger();
        mSettlePreviews();
        PrintPreviewWindow *preview = mOpenPreview<PrintPreviewWindow>();
        QVERIFY2(preview, qPrintable(number));
        const QString path = dir.filePath(QStringLiteral("fattura%1.pdf").arg(number));
        messages().clear();
        mSavePdfAs(preview, path);
        QCOMPARE(messages().ids(), QList<int>{258});
        mClosePreviews();
        const QString text = mstrPdfText(path);
        QVERIFY2(text.contains(stored.text(1, i), Qt::CaseInsensitive), qPrintable(text));
        QVERIFY2(text.contains(stored.text(2, i)), qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(number))), qPrintable(text));
    }
    messages().clear();
}

void TestBusinessYear::step8TurnoverOfTheCustomers()
{
    if (!needs(5))
        QSKIP("the year's invoices were not made");
    // "Per Fatturato" from the customer list, every customer ticked: each
    // card sums that customer's invoices of the year as the data file holds
    // them.
    ListWindow *list = archivi(mnuClienti, "frmListClienti");
    QVERIFY(list);
    mWhenDialog(QStringLiteral("frmSelCliFor"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "cmdSelezionaTutti");
        mClick(d, "cmdOK");
    });
    list->toolButton(QStringLiteral("anteprima_lista_fatturato"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(mOpenPreview<frmStampaListCliForFatturato>(), kWaitBoundMs);
    const QStringList texts = mlstAllTexts(mOpenPreview<frmStampaListCliForFatturato>()->kit());
    for (const char *name : {"Edilcasa snc", "Utensili Como spa"}) {
        const QString sql = QStringLiteral("SELECT %1 FROM tb_fatture_main WHERE A_FattCliente = ? AND N_FattAnno = ?");
        const QList<QVariant> key{QString::fromLatin1(name), kYear};
        const auto money = [&](const char *column) {
            return mstrMoneyText(double(sumCents(sql.arg(QLatin1String(column)), key)) / 100);
        };
        QString why;
        QVERIFY2(mblnInOrder(texts,
                             {QString::fromLatin1(name), QString::fromUtf8("Imponibile  €:"), money("A_FattImponibileTot"),
                              QString::fromUtf8("Iva  €:"), money("A_FattIvaTot"), QString::fromUtf8("Totale  €:"),
                              money("A_FattTotale")},
                             &why),
                 qPrintable(why));
    }
    QVERIFY(texts.contains(QStringLiteral("1.073,60")));
    mClosePreviews();
    QCOMPARE(shown().join(u'\n'), QString());
}

// ---- The agents' commissions, the statistics and the printed lists of
// step 8: what a PDF of the year must hold, the previews it comes from.
namespace {

// Waits for the open preview named strName and gives it; null when none
// came up.
PrintPreviewWindow *previewNamed(const QString &strName)
{
    mblnWaitFor([&] {
        mSettlePreviews();
        PrintPreviewWindow *p = mOpenPreview<PrintPreviewWindow>();
        return p && p->objectName() == strName && p->isVisible();
    });
    PrintPreviewWindow *p = mOpenPreview<PrintPreviewWindow>();
    return p && p->objectName() == strName ? p : nullptr;
}

// Saves the open preview as a PDF file in dir (named strName) and gives
// back its text, or why there is none; the preview is closed and the
// message that says the file was made is taken off messages. Where the
// PDF tools are missing, the text is that of the pages the file was
// written from.
QString pdfOf(PrintPreviewWindow *preview, const QTemporaryDir &dir, const QString &strName,
              RecordingPresenter &messages)
{
    const QString path = dir.filePath(strName + QStringLiteral(".pdf"));
    const QString pages = mlstAllTexts(preview->kit()).join(u' ').simplified();
    messages.clear();
    mSavePdfAs(preview, path);
    mClosePreviews();
    const QList<int> ids = messages.ids();
    messages.clear();
    if (ids != QList<int>{258}) {
        QStringList shown;
        for (int id : ids)
            shown << QString::number(id);
        return QStringLiteral("<no PDF of %1: messages %2>").arg(strName, shown.join(u','));
    }
    return mblnPdfToolsFound() ? mstrPdfText(path) : pages;
}

// What of the documents (rows of number, total and a party's name, an
// empty cell left out) a PDF's text lacks: the number as a word of its
// own, the total as printed, the name in any case.
QStringList missingFrom(const QString &strText, const DbRows &docs)
{
    QStringList out;
    for (int i = 0; i < docs.rowCount(); ++i) {
        const QString number = docs.text(0, i), total = docs.text(1, i), name = docs.text(2, i);
        if (!strText.contains(QRegularExpression(QStringLiteral("(^|[^0-9,.])%1($|[^0-9,])")
                                                     .arg(QRegularExpression::escape(number)))))
            out << QStringLiteral("number ") + number;
        if (!total.isEmpty() && !strText.contains(total))
            out << QStringLiteral("total ") + total;
        if (!name.isEmpty() && !strText.contains(name, Qt::CaseInsensitive))
            out << QStringLiteral("name ") + name;
    }
    return out;
}

// A commission as the report computes it from the texts of the data file:
// the taxable total times the percentage, in cents, halves taken up.
qint64 commissionCents(const QString &strTaxable, const QString &strPercent)
{
    return (cents(strTaxable) * cents(strPercent) + 5000) / 10000;
}

// A print of the year reached from a register: the register's shortcut
// and name, the row chosen first by its number (none: the whole list is
// printed), the toolbar button, the preview it opens, and the documents
// the print must hold as rows of number, total and name, of the working
// year (the one parameter); blnSummed when the print closes with the sum
// of those totals.
struct RegisterPrint
{
    void (*open)();
    const char *list, *row, *button, *preview, *documents;
    bool blnSummed;
};

void openInvoices() { mPressInMain(Qt::Key_F1, Qt::ControlModifier); }
void openDeliveryNotes() { mPressInMain(Qt::Key_F2, Qt::ControlModifier); }
void openCreditNotes() { mPressInMain(Qt::Key_F3, Qt::ControlModifier); }
void openQuotes() { mPressInMain(Qt::Key_F4, Qt::ControlModifier); }
void openPurchases() { mPressInMain(Qt::Key_F5, Qt::ControlModifier); }
void openJournal() { mPressInMain(Qt::Key_F6, Qt::ControlModifier); }
void openSalesDueDates() { mPressInMain(Qt::Key_F1); }
void openPurchaseDueDates() { mPressInMain(Qt::Key_F2); }

const RegisterPrint kRegisterPrints[] = {
    {openInvoices, "frmListFatture", nullptr, "anteprima_lista", "frmStampaListFatture",
     "SELECT I_NumFattura, A_FattTotale, A_FattCliente FROM tb_fatture_main WHERE N_FattAnno = ?", true},
    {openInvoices, "frmListFatture", nullptr, "anteprima_lista_parziali", "frmStampaListFattureParziali",
     "SELECT I_NumFattura, A_FattTotale, A_FattCliente FROM tb_fatture_main WHERE N_FattAnno = ?", true},
    {openCreditNotes, "frmListNoteCredito", nullptr, "anteprima_lista", "frmStampaListNoteCredito",
     "SELECT I_NumNotaCredito, A_NotCrTotale, A_NotCrCliente FROM tb_notecredito_main WHERE N_NotCrAnno = ?", true},
    {openCreditNotes, "frmListNoteCredito", "1", "anteprima_nota", "frmStampaNotaCredito",
     "SELECT I_NumNotaCredito, A_NotCrTotale, A_NotCrCliente FROM tb_notecredito_main WHERE N_NotCrAnno = ? "
     "AND I_NumNotaCredito = 1",
     false},
    // Delivery notes print no total, neither in their list nor on the note.
    {openDeliveryNotes, "frmListBolle", nullptr, "anteprima_lista", "frmStampaListBolle",
     "SELECT I_NumBolla, '', A_BollaCliente FROM tb_bolle_main WHERE N_BollaAnno = ?", false},
    {openDeliveryNotes, "frmListBolle", "1", "anteprima_bolla", "frmStampaBolla",
     "SELECT I_NumBolla, '', A_BollaCliente FROM tb_bolle_main WHERE N_BollaAnno = ? AND I_NumBolla = 1", false},
    {openQuotes, "frmListPreventivi", nullptr, "anteprima_lista", "frmStampaListPreventivi",
     "SELECT I_NumPreventivo, A_PreTotale, A_PreCliente FROM tb_preventivi_main WHERE N_PreAnno = ?", false},
    {openQuotes, "frmListPreventivi", "1", "anteprima_preventivo", "frmStampaPreventivo",
     "SELECT I_NumPreventivo, A_PreTotale, A_PreCliente FROM tb_preventivi_main WHERE N_PreAnno = ? "
     "AND I_NumPreventivo = 1",
     false},
    // A bill with withholding counts with what is left to pay.
    {openPurchases, "frmListDocumentiAcquisto", nullptr, "anteprima_lista", "frmStampaListDocumentiAcquisto",
     "SELECT I_NumProtocollo, CASE WHEN B_DocRitAcc <> 0 THEN A_DocNettoDaPagare ELSE A_DocTotale END, "
     "A_DocFornitore FROM tb_documenti_acquisto WHERE N_DocAnnoReg = ?",
     true},
    // Its partial sums print each bill's whole total on the bill's row.
    {openPurchases, "frmListDocumentiAcquisto", nullptr, "anteprima_lista_parziali",
     "frmStampaListDocumentiAcquistoParziali",
     "SELECT I_NumProtocollo, A_DocTotale, A_DocFornitore FROM tb_documenti_acquisto WHERE N_DocAnnoReg = ?", false},
    // The journal's list names no party.
    {openJournal, "frmListPrimaNota", nullptr, "anteprima_lista", "frmStampaListPrimaNota",
     "SELECT I_NumRegistrazione, A_RegTotRegistrazione, '' FROM tb_prima_nota_main WHERE N_RegAnno = ?", true},
    {openSalesDueDates, "frmListScadenze", nullptr, "anteprima_lista", "rptListScadenze",
     "SELECT I_NumFattura, A_ScaImportoTot, A_ScaCliente FROM tb_scadenze WHERE N_ScaAnno = ?", true},
    {openPurchaseDueDates, "frmListScadenze", nullptr, "anteprima_lista", "rptListScadenzeAcquisti",
     "SELECT I_NumProtocollo, A_ScaImportoTot, A_ScaFornitore FROM tb_scadenze_acquisti WHERE N_ScaAnno = ?", true},
};

} // namespace

void TestBusinessYear::step8CommissionsAndStatistics()
{
    if (!needs(5))
        QSKIP("the year's invoices were not made");
    messages().clear();
    QTemporaryDir dir;

    // Edilcasa, the agent's customer, earns him 5,50 %: typed into its window.
    ListWindow *clienti = archivi(mnuClienti, "frmListClienti");
    QVERIFY(clienti);
    mKey(Qt::Key_F5);
    QVERIFY(mblnSelectRow(clienti, 1, QStringLiteral("Edilcasa snc")));
    mWhenDialog(QStringLiteral("frmAnaCliente"), [](QWidget *w) {
        QVERIFY(w);
        mShowTab(w, 1);
        mType(w, "txtCondVenProvvInt", QStringLiteral("5"));
        mType(w, "txtCondVenProvvDec", QStringLiteral("50"));
        mKey(Qt::Key_F2);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    mKey(Qt::Key_F2);
    QCOMPARE(shown().join(u'\n'), QString());
    QCOMPARE(mstrRowsOf("SELECT A_CliProvvigione FROM tb_clienti WHERE A_CliRagioneSociale = 'Edilcasa snc'"),
             QStringLiteral("5,50"));

    // Shift+F9, the agent over the whole year: a card for each invoice of
    // his customer, its commission, and their total.
    mWhenDialog(QStringLiteral("frmSelProvAgenti"), [](QWidget *w) {
        QVERIFY(w);
        mChoose(w, "cmbSelezione", QStringLiteral("Paolo Brambilla"));
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F9);
    PrintPreviewWindow *commissions = previewNamed(QStringLiteral("frmStampaProvAgenti"));
    QVERIFY(commissions);
    const DbRows sold = TestEnv::query("SELECT I_NumFattura, A_FattGiorno || '/' || A_FattMese || '/' || N_FattAnno, "
                                       "A_FattImponibileTot FROM tb_fatture_main WHERE A_FattCliente = "
                                       "'Edilcasa snc' AND N_FattAnno = ? ORDER BY I_NumFattura",
                                       {kYear});
    QCOMPARE(sold.rowCount(), 2);
    QStringList cards{QStringLiteral("PROVVIGIONI AGENTI"), QStringLiteral("Agente: Paolo Brambilla")};
    qint64 total = 0;
    for (int i = 0; i < sold.rowCount(); ++i) {
        const qint64 commission = commissionCents(sold.text(2, i), QStringLiteral("5,50"));
        total += commission;
        cards << QString::number(i + 1) << QStringLiteral("Nr. %1 del %2").arg(sold.text(0, i), sold.text(1, i))
              << sold.text(2, i) << QStringLiteral("5,50") << mstrMoneyText(double(commission) / 100)
              << QStringLiteral("Edilcasa snc");
    }
    // Invoices 1 and 3: 320,00 and 560,00 at 5,50 %.
    QCOMPARE(total, 1760 + 3080);
    cards << QString::fromUtf8("Totale Provvigione  €:") << mstrMoneyText(double(total) / 100);
    QString why;
    QVERIFY2(mblnInOrder(mlstAllTexts(commissions->kit()), cards, &why), qPrintable(why));
    QString text = pdfOf(commissions, dir, QStringLiteral("provvigioni"), messages());
    for (const QString &t : cards)
        QVERIFY2(text.contains(t.simplified()), qPrintable(t + QStringLiteral(" in ") + text));

    // Ctrl+Shift+F1 over the year: every invoice, in number order, with
    // its customer, date, kind and total.
    mWhenDialog(QStringLiteral("frmFiltriStatistiche"), [](QWidget *w) {
        QVERIFY(w);
        mChild<QDateEdit>(w, "dtpStart")->setDate(QDate(kYear, 1, 1));
        mChild<QDateEdit>(w, "dtpEnd")->setDate(QDate(kYear, 12, 31));
        mKey(Qt::Key_Return);
    });
    mPressInMain(Qt::Key_F1, Qt::ControlModifier | Qt::ShiftModifier);
    PrintPreviewWindow *byDate = previewNamed(QStringLiteral("rptStatData"));
    QVERIFY(byDate);
    const DbRows invoices = TestEnv::query("SELECT A_FattCliente, I_NumFattura, A_FattGiorno || '/' || A_FattMese || "
                                           "'/' || N_FattAnno, A_FattTipo, A_FattTotale FROM tb_fatture_main WHERE "
                                           "N_FattAnno = ? ORDER BY I_NumFattura",
                                           {kYear});
    QCOMPARE(invoices.rowCount(), 4);
    QStringList rows;
    for (int i = 0; i < invoices.rowCount(); ++i)
        for (int c = 0; c < 5; ++c)
            rows << invoices.text(c, i);
    QVERIFY2(mblnInOrder(mlstAllTexts(byDate->kit()), rows, &why), qPrintable(why));
    text = pdfOf(byDate, dir, QStringLiteral("fatture_per_data"), messages());
    QVERIFY2(missingFrom(text, TestEnv::query("SELECT I_NumFattura, A_FattTotale, A_FattCliente FROM tb_fatture_main "
                                              "WHERE N_FattAnno = ?",
                                              {kYear}))
                 .isEmpty(),
             qPrintable(text));

    // Ctrl+Shift+F2 for each customer: its invoices, credit notes and
    // delivery notes of the year, by kind and number.
    for (const char *name : {"Edilcasa snc", "Utensili Como spa"}) {
        mWhenDialog(QStringLiteral("frmFiltriStatistiche"), [name](QWidget *w) {
            QVERIFY(w);
            mChoose(w, "cmbSelezione", QString::fromLatin1(name));
            mKey(Qt::Key_Return);
        });
        mPressInMain(Qt::Key_F2, Qt::ControlModifier | Qt::ShiftModifier);
        PrintPreviewWindow *byCustomer = previewNamed(QStringLiteral("rptStatCliente"));
        QVERIFY2(byCustomer, name);
        const QList<QVariant> key{kYear, QString::fromLatin1(name), kYear, QString::fromLatin1(name), kYear,
                                  QString::fromLatin1(name)};
        const DbRows docs = TestEnv::query(
            "SELECT I_NumFattura, A_FattGiorno || '/' || A_FattMese || '/' || N_FattAnno, A_FattTipo, A_FattTotale "
            "FROM tb_fatture_main WHERE N_FattAnno = ? AND A_FattCliente = ? UNION SELECT I_NumNotaCredito, "
            "A_NotCrGiorno || '/' || A_NotCrMese || '/' || N_NotCrAnno, 'NOT CRED', A_NotCrTotale FROM "
            "tb_notecredito_main WHERE N_NotCrAnno = ? AND A_NotCrCliente = ? UNION SELECT I_NumBolla, "
            "A_BollaGiorno || '/' || A_BollaMese || '/' || N_BollaAnno, 'DDT', '' FROM tb_bolle_main WHERE "
            "N_BollaAnno = ? AND A_BollaCliente = ? ORDER BY 3, 1",
            key);
        QVERIFY(docs.rowCount() >= 3);
        QStringList expected{QStringLiteral("Cliente:  ") + QString::fromLatin1(name)};
        for (int i = 0; i < docs.rowCount(); ++i)
            for (int c = 0; c < 4; ++c)
                if (!docs.text(c, i).isEmpty())
                    expected << docs.text(c, i);
        QVERIFY2(mblnInOrder(mlstAllTexts(byCustomer->kit()), expected, &why), qPrintable(name + why));
        text = pdfOf(byCustomer, dir, QStringLiteral("documenti_") + QString::fromLatin1(name).left(4), messages());
        for (const QString &t : expected)
            QVERIFY2(text.contains(t.simplified()), qPrintable(t + QStringLiteral(" in ") + text));
    }
    QCOMPARE(shown().join(u'\n'), QString());
}

void TestBusinessYear::step8ListsAndDocumentsPrintedToPdf()
{
    if (!needs(6))
        QSKIP("the year's documents were not all made, posted and scheduled");
    messages().clear();
    QTemporaryDir dir;
    // Each register opened with its shortcut on the whole year, the row
    // chosen, the print previewed from the toolbar and saved as a PDF:
    // every document of it is in the file. The purchases' partial sums
    // first ask for the VAT rates of their columns: the proposed ones.
    mWhenDialog(QStringLiteral("frmSelIva"), [](QWidget *d) {
        QVERIFY(d);
        mClick(d, "cmdOK");
    });
    for (const RegisterPrint &p : kRegisterPrints) {
        const RegisterUi ui = mOpenRegister(p.open, p.list);
        QVERIFY2(ui.w, p.list);
        const int whole =
            std::max(ui.period->findText(QStringLiteral("Tutte")), ui.period->findText(QStringLiteral("Tutti")));
        QVERIFY2(whole >= 0, p.list);
        ui.period->setCurrentIndex(whole);
        if (mFindChild<QRadioButton>(ui.w, "optTipo_2"))
            mClick(ui.w, "optTipo_2");
        const DbRows docs = TestEnv::query(QString::fromLatin1(p.documents), {kYear});
        QVERIFY2(docs.rowCount() > 0, p.documents);
        if (p.row)
            QTRY_VERIFY_WITH_TIMEOUT(mblnSelectRow(ui.w, 1, QString::fromLatin1(p.row)), kWaitBoundMs);
        else
            QTRY_COMPARE_WITH_TIMEOUT(ui.grid->rows() - 1, int(docs.rowCount()), kWaitBoundMs);
        ui.button(p.button)->trigger();
        PrintPreviewWindow *preview = previewNamed(QString::fromLatin1(p.preview));
        QVERIFY2(preview, p.preview);
        const QString text = pdfOf(preview, dir, QString::fromLatin1(p.preview), messages());
        QStringList missing = missingFrom(text, docs);
        if (p.blnSummed) {
            qint64 sum = 0;
            for (int i = 0; i < docs.rowCount(); ++i)
                sum += cents(docs.text(1, i));
            const QString line = QString::fromUtf8("Totale €: ") + mstrMoneyText(double(sum) / 100);
            if (!text.contains(line))
                missing << line;
        }
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 lacks %2: %3")
                                                  .arg(QLatin1String(p.preview), missing.join(u','), text)));
    }

    // Shift+F4 and Shift+F5: the account cards of Edilcasa and of Como as
    // a supplier over the year, printed: their rows' amounts and the
    // balance, which is what Edilcasa's invoices, credit note and receipt
    // leave, and what is owed to Como for its bill.
    const struct
    {
        int key;
        const char *party, *rows;
        qint64 balance;
    } cards[] = {{Qt::Key_F4, "Edilcasa snc",
                  "SELECT s.A_ScDare, s.A_ScAvere FROM tb_scheda_contabile s JOIN tb_clienti c ON "
                  "c.I_CodCliente = s.I_CodCliente WHERE c.A_CliRagioneSociale = ? AND s.N_ScAnnoRegistrazione = ?",
                  39040 + 68320 - 18300 - 10000},
                 {Qt::Key_F5, "Utensili Como spa",
                  "SELECT s.A_ScDare, s.A_ScAvere FROM tb_scheda_contabile_acquisti s JOIN tb_clienti c ON "
                  "c.I_CodCliente = s.I_CodFornitore WHERE c.A_CliRagioneSociale = ? AND "
                  "s.N_ScAnnoRegistrazione = ?",
                  -61000}};
    for (const auto &c : cards) {
        mWhenDialog(QStringLiteral("frmSelDareAvere"), [&c](QWidget *w) {
            QVERIFY(w);
            mChoose(w, "cmbSelezione", QString::fromLatin1(c.party));
            mKey(Qt::Key_Return);
        });
        mPressInMain(c.key);
        const DbRows card = TestEnv::query(QString::fromLatin1(c.rows), {QString::fromLatin1(c.party), kYear});
        QVERIFY2(card.rowCount() > 0, c.party);
        auto *cardWindow = qobject_cast<CardWindow *>(mFindWindow(QStringLiteral("frmSchedaContabile")));
        QVERIFY(cardWindow);
        QTRY_COMPARE_WITH_TIMEOUT(mChild<FlexGrid>(cardWindow, "flexMain")->rows() - 1, int(card.rowCount()),
                                  kWaitBoundMs);
        cardWindow->toolButton(QStringLiteral("anteprima_scheda"))->trigger();
        PrintPreviewWindow *preview = previewNamed(QStringLiteral("frmStampaSchedaContabile"));
        QVERIFY2(preview, c.party);
        const QString text = pdfOf(preview, dir, QStringLiteral("scheda"), messages());
        QStringList expected{QString::fromLatin1(c.party)};
        qint64 balance = 0;
        for (int i = 0; i < card.rowCount(); ++i) {
            balance += cents(card.text(0, i)) - cents(card.text(1, i));
            for (int k = 0; k < 2; ++k)
                if (cents(card.text(k, i)) != 0)
                    expected << card.text(k, i);
        }
        QCOMPARE(balance, c.balance);
        expected << QString::fromUtf8("Saldo €: ") + mstrMoneyText(double(balance) / 100);
        for (const QString &t : expected)
            QVERIFY2(text.contains(t, Qt::CaseInsensitive), qPrintable(t + QStringLiteral(" in ") + text));
        mCloseChildWindow(cardWindow);
    }

    // Shift+F7: the balances of every customer on today, printed: each
    // card is the customer's code and name, then the Dare and Avere of its
    // card rows and what they leave; the totals close the list.
    mWhenDialog(QStringLiteral("frmSelSaldoContabile"), [](QWidget *w) {
        QVERIFY(w);
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F7);
    PrintPreviewWindow *preview = previewNamed(QStringLiteral("frmStampaSaldoContabile"));
    QVERIFY(preview);
    const QString balances = pdfOf(preview, dir, QStringLiteral("saldi"), messages());
    const auto amount = [](qint64 c) { return c == 0 ? QStringLiteral("0") : mstrMoneyText(double(c) / 100); };
    const DbRows customers = TestEnv::query("SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti WHERE A_CliTipo "
                                            "IN ('CLI', 'CLIFOR') ORDER BY A_CliRagioneSociale");
    QCOMPARE(customers.rowCount(), 2);
    qint64 dare = 0, avere = 0;
    for (int i = 0; i < customers.rowCount(); ++i) {
        const QString sql = QStringLiteral("SELECT %1 FROM tb_scheda_contabile WHERE I_CodCliente = ? AND "
                                           "N_ScAnnoRegistrazione = ?");
        const QList<QVariant> key{customers.number(0, i), kYear};
        const qint64 d = sumCents(sql.arg(QLatin1String("A_ScDare")), key);
        const qint64 a = sumCents(sql.arg(QLatin1String("A_ScAvere")), key);
        dare += d;
        avere += a;
        const QString line =
            QStringList{customers.text(0, i), customers.text(1, i), amount(d), amount(a), amount(d - a)}.join(u' ');
        QVERIFY2(balances.contains(line), qPrintable(line + QStringLiteral(" in ") + balances));
    }
    const QString totals = QString::fromUtf8("Dare totale €: %1 Avere totale €: %2 Saldo totale €: %3")
                               .arg(amount(dare), amount(avere), amount(dare - avere));
    QVERIFY2(balances.contains(totals), qPrintable(totals + QStringLiteral(" in ") + balances));

    // The first quarter's VAT settlement (Shift+F8), whose figures the step
    // before read on its page: its PDF holds every text of that page.
    mWhenDialog(QStringLiteral("frmSelLiquidazioneIva"), [](QWidget *w) {
        QVERIFY(w);
        mChild<QComboBox>(w, "cmbPeriodo")->setCurrentIndex(0);
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F8);
    preview = previewNamed(QStringLiteral("frmStampaLiquidazioneIva"));
    QVERIFY(preview);
    const QStringList pages = mlstAllTexts(preview->kit());
    const QString settlement = pdfOf(preview, dir, QStringLiteral("liquidazione"), messages());
    for (const QString &t : pages)
        QVERIFY2(settlement.contains(t.simplified()), qPrintable(t + QStringLiteral(" in ") + settlement));
    QCOMPARE(shown().join(u'\n'), QString());
}

void TestBusinessYear::booksAgree()
{
    if (!needs(5))
        QSKIP("nothing was posted");

    // Every posted document has exactly one registration, none other has
    // any; the instalments of a posted invoice sum to its total.
    const struct
    {
        const char *documents, *movement;
    } kinds[] = {{"SELECT I_NumFattura, B_FattContabilizzata, A_FattTotale FROM tb_fatture_main WHERE N_FattAnno = ?",
                  "VE"},
                 {"SELECT I_NumNotaCredito, B_NotCrContabilizzata, A_NotCrTotale FROM tb_notecredito_main "
                  "WHERE N_NotCrAnno = ?",
                  "NC"}};
    for (const auto &k : kinds) {
        const DbRows docs = TestEnv::query(QString::fromLatin1(k.documents), {kYear});
        QVERIFY(docs.rowCount() > 0);
        for (int i = 0; i < docs.rowCount(); ++i) {
            const QString number = docs.text(0, i);
            const bool blnPosted = docs.number(1, i) != 0;
            QVERIFY(blnPosted);
            QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main WHERE N_RegAnno = ? AND "
                           "A_RegCausaleContMovimento = ? AND A_RegNumDocumento = ?",
                           {kYear, QString::fromLatin1(k.movement), number}),
                     1);
            if (QLatin1String(k.movement) == QLatin1String("VE"))
                QCOMPARE(sumCents("SELECT A_ScaImportoTot FROM tb_scadenze WHERE N_FattAnno = ? AND I_NumFattura = ?",
                                  {kYear, number}),
                         cents(docs.text(2, i)));
        }
    }
    QCOMPARE(count("SELECT COUNT(*) FROM tb_prima_nota_main WHERE N_RegAnno = ? AND A_RegCausaleContMovimento = 'VE' "
                   "AND A_RegNumDocumento NOT IN (SELECT CAST(I_NumFattura AS TEXT) FROM tb_fatture_main)",
                   {kYear}),
             0);
    // No instalment and no registration of a document that is gone.
    QCOMPARE(count("SELECT COUNT(*) FROM tb_scadenze s WHERE NOT EXISTS (SELECT 1 FROM tb_fatture_main f WHERE "
                   "f.I_NumFattura = s.I_NumFattura AND f.N_FattAnno = s.N_FattAnno)"),
             0);

    // Every registration balances to the cent, so the year's trial balance
    // sums to zero.
    const DbRows regs = TestEnv::query("SELECT I_NumRegistrazione FROM tb_prima_nota_main WHERE N_RegAnno = ?", {kYear});
    QVERIFY(regs.rowCount() > 0);
    for (int i = 0; i < regs.rowCount(); ++i) {
        const QList<QVariant> key{kYear, regs.number(0, i)};
        const qint64 dare = sumCents("SELECT A_DesRegDare FROM tb_prima_nota_descrizione WHERE N_RegAnno = ? AND "
                                     "I_NumRegistrazione = ?",
                                     key);
        const qint64 avere = sumCents("SELECT A_DesRegAvere FROM tb_prima_nota_descrizione WHERE N_RegAnno = ? AND "
                                      "I_NumRegistrazione = ?",
                                      key);
        QVERIFY2(dare == avere && dare > 0, qPrintable(QStringLiteral("registration %1: %2 against %3")
                                                           .arg(regs.text(0, i)).arg(dare).arg(avere)));
    }
    QCOMPARE(sumCents("SELECT A_DesRegDare FROM tb_prima_nota_descrizione WHERE N_RegAnno = ?", {kYear}),
             sumCents("SELECT A_DesRegAvere FROM tb_prima_nota_descrizione WHERE N_RegAnno = ?", {kYear}));

    // The paid and presented marks are those of step 6, and only those.
    if (needs(6)) {
        QCOMPARE(mstrRowsOf("SELECT I_CodScadenza FROM tb_scadenze WHERE B_ScaPagata <> 0"),
                 QString::number(m_lngPaid));
        QStringList presented = m_lstPresented;
        std::sort(presented.begin(), presented.end(), [](const QString &a, const QString &b) {
            return a.toLongLong() < b.toLongLong();
        });
        QCOMPARE(mstrRowsOf("SELECT I_CodScadenza FROM tb_scadenze WHERE B_ScaRiBaPresentata <> 0 "
                            "ORDER BY I_CodScadenza"),
                 presented.join(u','));
    }

    // Each party's balance equals its card rows; a customer's equals its
    // open items too.
    QVERIFY(count("SELECT COUNT(*) FROM tb_scheda_contabile") > 0);
    const DbRows parties = TestEnv::query("SELECT I_CodCliente, A_CliRagioneSociale FROM tb_clienti");
    for (int i = 0; i < parties.rowCount(); ++i) {
        const QList<QVariant> key{parties.number(0, i), kYear};
        const qint64 card = sumCents("SELECT A_ScDare FROM tb_scheda_contabile WHERE I_CodCliente = ? AND "
                                     "N_ScAnnoRegistrazione = ?",
                                     key)
                            - sumCents("SELECT A_ScAvere FROM tb_scheda_contabile WHERE I_CodCliente = ? AND "
                                       "N_ScAnnoRegistrazione = ?",
                                       key);
        const DbRows saldo = TestEnv::query("SELECT M_SaldoTotale FROM tb_saldo WHERE I_CodCliente = ? AND "
                                            "N_SaldoAnno = ?",
                                            key);
        const qint64 balance = saldo.isEmpty() ? 0 : qRound64(saldo.at(0, 0).toDouble() * 100);
        // The open items less the credit notes and less what was paid
        // (the receipts of the general registrations; an instalment marked
        // paid in the schedule moves no money in the books).
        const qint64 open = sumCents("SELECT A_ScaImportoTot FROM tb_scadenze WHERE I_CodCliente = ? AND "
                                     "N_FattAnno = ?",
                                     key)
                            - sumCents("SELECT A_NotCrTotale FROM tb_notecredito_main WHERE I_CodCliente = ? AND "
                                       "N_NotCrAnno = ? AND B_NotCrContabilizzata <> 0",
                                       key)
                            - sumCents("SELECT s.A_ScAvere FROM tb_scheda_contabile s JOIN tb_prima_nota_descrizione d "
                                       "ON d.I_CodDesRegistrazione = s.I_CodDesRegistrazione JOIN tb_prima_nota_main m "
                                       "ON m.I_NumRegistrazione = d.I_NumRegistrazione AND m.N_RegAnno = d.N_RegAnno "
                                       "WHERE s.I_CodCliente = ? AND s.N_ScAnnoRegistrazione = ? "
                                       "AND m.A_RegCausaleContMovimento = 'GE'",
                                       key);
        QCOMPARE(balance, card);
        QCOMPARE(open, card);
        // Edilcasa: invoices 1 and 3, less the credit note and the receipt.
        if (parties.text(1, i) == QLatin1String("Edilcasa snc"))
            QCOMPARE(card, 39040 + 68320 - 18300 - 10000);

        const qint64 supplierCard = sumCents("SELECT A_ScDare FROM tb_scheda_contabile_acquisti WHERE "
                                             "I_CodFornitore = ? AND N_ScAnnoRegistrazione = ?",
                                             key)
                                    - sumCents("SELECT A_ScAvere FROM tb_scheda_contabile_acquisti WHERE "
                                               "I_CodFornitore = ? AND N_ScAnnoRegistrazione = ?",
                                               key);
        const DbRows supplierSaldo = TestEnv::query("SELECT M_SaldoTotale FROM tb_saldo_acquisti WHERE "
                                                    "I_CodFornitore = ? AND N_SaldoAnno = ?",
                                                    key);
        QCOMPARE(supplierSaldo.isEmpty() ? 0 : qRound64(supplierSaldo.at(0, 0).toDouble() * 100), supplierCard);
        if (parties.text(1, i) == QLatin1String("Utensili Como spa"))
            QCOMPARE(supplierCard, -61000);
    }

    // The stock: a current yearly row of a deposit and article holds the
    // year's entries less exits of its movements, to the hundredth; a stale
    // one (a movement changed or deleted) is recomputed by the opening of
    // the next year, after which every row holds its movements, and each
    // article's opening is the closing stock its card showed in step 7.
    if (m_blnStockWalked) {
        const QMap<QString, qint64> moved = movedStock();
        QVERIFY(!moved.isEmpty());
        const auto rowsAgree = [&](bool blnStaleAllowed) {
            const QMap<QString, QPair<qint64, bool>> stock = stockRowsByKey();
            for (auto it = moved.cbegin(); it != moved.cend(); ++it)
                QVERIFY2(stock.contains(it.key()), qPrintable(it.key()));
            for (auto it = stock.cbegin(); it != stock.cend(); ++it) {
                if (blnStaleAllowed && it.value().second)
                    continue;
                QVERIFY2(!it.value().second, qPrintable(it.key()));
                QVERIFY2(it.value().first == moved.value(it.key()),
                         qPrintable(QStringLiteral("%1: %2 against %3")
                                        .arg(it.key()).arg(it.value().first).arg(moved.value(it.key()))));
            }
        };
        rowsAgree(true);
        if (QTest::currentTestFailed())
            return;
        DbConn conn;
        DbError err;
        QVERIFY(dbOpen(conn, err));
        for (auto it = m_mapCardStock.cbegin(); it != m_mapCardStock.cend(); ++it) {
            qint64 moves = 0;
            for (auto m = moved.cbegin(); m != moved.cend(); ++m)
                if (m.key().section(u'|', 2) == it.key())
                    moves += m.value();
            double dblOpening = 0;
            QList<DbError> writes;
            QVERIFY(StockOpeningBalance(conn, it.key(), kYear + 1, 1, dblOpening, err, writes));
            QVERIFY(writes.isEmpty());
            QCOMPARE(qRound64(dblOpening * 100), moves);
            QCOMPARE(cents(it.value()), moves);
        }
        mCloseDb(conn);
        rowsAgree(false);
    }
}

void TestBusinessYear::step9ClosedReopenedAndBack()
{
    if (!needs(5))
        QSKIP("the year's documents were not all made and posted");
    const QString before = yearSnapshot();
    messages().clear();

    // The program closed: its main window, then its hold on the data file.
    mdifrmMain::instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mDbPoolClear();
    gintFiscalYear = 0;

    // Started again: straight to the login, here on the year before.
    QVERIFY(Main());
    frmSplash *login = frmSplash::instance();
    QVERIFY(login && login->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(mChild<QPushButton>(login, "cmdEntra")->isEnabled(), kWaitBoundMs);
    QCOMPARE(mText(login, "txtUserName"), QStringLiteral("anna"));
    mChoose(login, "cmbYear", QString::number(kYear - 1));
    mType(login, "txtPassword", QStringLiteral("Lario2026"));
    mKey(Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!frmSplash::instance(), kWaitBoundMs);
    QVERIFY(mdifrmMain::instance());
    QVERIFY(QTest::qWaitForWindowExposed(mdifrmMain::instance(), kWaitBoundMs));
    QCOMPARE(gintFiscalYear, kYear - 1);
    ListWindow *list = invoices();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(mRowsPanelText(list), QStringLiteral("Totale fatture: 0"), kWaitBoundMs);

    // Back to the working year: the register shows the year's invoices.
    mWhenDialog(WindowQuery::anyModal(), [](QWidget *w) {
        QVERIFY(w);
        mChoose(w, "cmbAnno", QString::number(kYear));
        mClick(w, "cmdOK");
    });
    mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuOpzioni_7"))->trigger();
    QCOMPARE(gintFiscalYear, kYear);
    list = invoices();
    QVERIFY(list);
    QTRY_COMPARE_WITH_TIMEOUT(mRowsPanelText(list), QStringLiteral("Totale fatture: 4"), kWaitBoundMs);
    QCOMPARE(yearSnapshot(), before);
}

QTEST_MAIN(TestBusinessYear)
#include "tst_businessyear.moc"
