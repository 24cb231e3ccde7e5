// The agents' commissions from the main window: Shift+F9 opens the agent
// and months dialog (its list, its warnings, "Annulla"), then the preview
// with one card per invoice and the total; an agent without invoices, cards
// kept whole across pages, an unopenable data file and the PDF read back.
#include "app/wiring.h"
#include "core/globals.h"
#include "core/openers.h"
#include "pagemodel.h"
#include "reportfixture.h"
#include "reports/commissionwindows.h"
#include "mainwindowdriver.h"
#include "windowdriver.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

#include <memory>

namespace {

// A member whose page-break line a test may move.
class ProbeProvAgenti : public frmStampaProvAgenti
{
public:
    // The line takes effect at the next RunMe; pages already laid out keep their breaks.
    void setThreshold(double d) { m_dblThreshold = d; }
};

// The value rows of the cards on a page, each "Nr. | invoice | taxable |
// percentage | commission | customer", an empty cell as nothing: the texts
// between two rules, placed in their columns by where they stand.
QStringList cardsOn(const PrintPage &page, double dblLeft)
{
    // Cards lie between neighbouring rules, so n rules give n - 1 cards, and a page with no rule
    // or just one gives an empty list.
    const QList<double> rules = mlstRuleYs(page, dblLeft);
    // Column limits measured from the left margin, matched against the centre of a text rather
    // than its left edge, so left- and right-aligned values fall in the same column.
    const double edges[] = {800, 3800, 6200, 8600, 11000};
    QStringList out;
    for (int r = 0; r + 1 < rules.size(); ++r) {
        QStringList cells(6);
        double valueTop = -1;
        QList<const PrintItem *> inCard;
        // One unit of slack on both sides keeps a text that touches a rule inside its card. The
        // pointers refer to items of the caller's page, which must not be laid out again while
        // they are in use.
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Text && it.rect.top() >= rules.at(r) - 1 && it.rect.bottom() <= rules.at(r + 1) + 1)
                inCard << &it;
        // The top of the invoice text marks the value row. It has to be known before the cells are
        // sorted, since the items of a card need not come in reading order.
        for (const PrintItem *it : inCard)
            if (it->text.startsWith(QStringLiteral("Nr. ")))
                valueTop = it->rect.top();
        for (const PrintItem *it : inCard) {
            // qFuzzyCompare is unreliable when one side is zero, hence the + 1 on both sides.
            if (qFuzzyCompare(it->rect.top() + 1, valueTop + 1)) {
                int c = 0;
                // A centre 4000 from the margin passes 800 and 3800 and stops at 6200, so c is 2,
                // the taxable amount. The walk ends at 4, which puts whatever lies right of 8600
                // in the commission column.
                while (c < 4 && it->rect.center().x() - dblLeft > edges[c])
                    ++c;
                cells[c] = it->text;
            } else if (it->rect.top() > valueTop && it->text != QStringLiteral("Cliente:")) {
                cells[5] = it->text;
            }
        }
        // The row keeps its six places even with blank cells, so a missing percentage shows as
        // "500,00 |  | 0,00" and cannot shift the later values.
        out << cells.join(QStringLiteral(" | "));
    }
    return out;
}

// Relies on the amount being the text right after its caption in page order. "none" tells a page
// without a total from one whose total is zero.
QString totalOn(const PrintPage &page)
{
    const QStringList t = page.texts();
    const int i = int(t.indexOf(QString::fromUtf8("Totale Provvigione  €:")));
    return i >= 0 ? t.value(i + 1) : QStringLiteral("none");
}

}  // namespace

// One database and one main window serve the whole class, so a test that adds invoices has to take
// them out again before the next one runs.
class TestCommissionWindows : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void dialogFromTheMainWindow();
    void cancelledOpensNothing();
    void cardsOfTheWorkedExample();
    void agentWithoutInvoices();
    void cardsKeptWholeAcrossPages();
    void unopenableDataFile();
    void pdfReadBack();

private:
    std::unique_ptr<TestEnv> m_env;
    // Code of the agent Rossi, who owns the example's invoices; Verdi, who has none, is expected
    // at the next code.
    qint64 m_agent = 0;
};

// The environment comes first because the window and the fixture both work on it. The fixed day, 1
// July 2024, is what makes the printed "Data: 01/07/2024" predictable.
void TestCommissionWindows::initTestCase()
{
    m_env = std::make_unique<TestEnv>();
    mStartMainWindow(2024, QDate(2024, 7, 1));
    m_agent = reportfixture::commissionExample();
}

void TestCommissionWindows::cleanupTestCase()
{
    mStopMainWindow();
    m_env.reset();
}

// Without this a preview left by one test would be found by mOpenPreview in the next, and old
// messages would be counted in its ids().
void TestCommissionWindows::cleanup()
{
    mClosePreviews();
    m_env->messages().clear();
}

void TestCommissionWindows::dialogFromTheMainWindow()
{
    QStringList seen;
    // The handler must be in place before the key is pressed. It only gathers what it sees,
    // because a failing QCOMPARE inside the lambda would leave the lambda and not the test.
    mWhenDialog("frmSelProvAgenti", [&](QWidget *w) {
        auto *cmb = mChild<QComboBox>(w, "cmbSelezione");
        seen << w->windowTitle() << mChild<QLabel>(w, "lblSelezione")->text() << mChild<QLabel>(w, "lblAnno")->text();
        for (int i = 0; i < cmb->count(); ++i)
            seen << cmb->itemText(i) + "=" + cmb->itemData(i).toString();
        // No agent: the warning, the focus on the list.
        mClick(w, "cmdOK");
        const ShownMessage &m = m_env->messages().last();
        seen << m.text << QString::number(m.kind) << mFocusName();
        // The months the wrong way round: 250, the focus on the first.
        mChoose(w, "cmbSelezione", "Rossi");
        mChoose(w, "cmbMeseStart", "Giugno");
        mChoose(w, "cmbMeseEnd", "Marzo");
        mClick(w, "cmdOK");
        seen << QString::number(m_env->messages().last().id) << mFocusName();
        mChoose(w, "cmbMeseStart", "Marzo");
        mChoose(w, "cmbMeseEnd", "Giugno");
        mClick(w, "cmdOK");
    });
    mPressInMain(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(mOpenPreview<frmStampaProvAgenti>(), kWaitBoundMs);
    // The first warning is compared by text and kind, the second by its id, 250; after each comes
    // the name of the control that has the focus.
    QCOMPARE(seen, QStringList({"Provvigioni Agenti", "Agente:", "2024", "Rossi=" + QString::number(m_agent),
                                "Verdi=" + QString::number(m_agent + 1), "Selezionare un agente.", "48",
                                "cmbSelezione", "250", "cmbMeseStart"}));
    frmStampaProvAgenti *w = mOpenPreview<frmStampaProvAgenti>();
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Provvigioni Agenti]"));
    // The period March to June takes in the four example invoices: 61,73 + 0,00 + 0,13 + 10,00 =
    // 71,86.
    QCOMPARE(cardsOn(w->kit().page(1), w->kit().marginLeft()).size(), 4);
    QCOMPARE(totalOn(w->kit().page(1)), QStringLiteral("71,86"));
}

void TestCommissionWindows::cancelledOpensNothing()
{
    // Before the dialog opens there is no modal widget either, so the wait below would end at once
    // without this flag.
    bool shown = false;
    mWhenDialog("frmSelProvAgenti", [&](QWidget *w) {
        shown = true;
        // With an agent already chosen, an incomplete selection cannot be the reason why no
        // preview opens.
        mChoose(w, "cmbSelezione", "Rossi");
        mClick(w, "cmdAnnulla");
    });
    mPressInMain(Qt::Key_F9);
    QTRY_VERIFY_WITH_TIMEOUT(shown && !QApplication::activeModalWidget(), kWaitBoundMs);
    QVERIFY(!mOpenPreview<frmStampaProvAgenti>());
    QVERIFY(m_env->messages().ids().isEmpty());
}

void TestCommissionWindows::cardsOfTheWorkedExample()
{
    // The months as the main window passes them: decimal texts.
    QVariantList args{QString::number(m_agent), "Rossi", "3", "6", "Marzo", "Giugno", false};
    // Opening by name passes the values as a plain variant list, so their order must be that of
    // the window's own RunMe.
    mintRunWindow(QStringLiteral("frmStampaProvAgenti"), args);
    mSettlePreviews();
    frmStampaProvAgenti *w = mOpenPreview<frmStampaProvAgenti>();
    QVERIFY(w);
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Provvigioni Agenti"));
    const PrintPage &page = w->kit().page(1);
    QCOMPARE(page.texts().mid(0, 4),
             QStringList({"PROVVIGIONI AGENTI", "Agente: Rossi", "Periodo: Marzo - Giugno    [Esercizio: 2024]",
                          "Data: 01/07/2024  -  Pagina 1"}));
    // 5% of 1.234,56 is 61,728, printed 61,73; 5% of 2,50 is 0,125, printed 0,13; 10% of 99,99 is
    // 9,999, printed 10,00. An invoice without a percentage earns 0,00.
    QCOMPARE(cardsOn(page, w->kit().marginLeft()), QStringList({"1 | Nr. 3 del 05/03/2024 | 1.234,56 | 5,00 | 61,73 | Alfa",
                                         "2 | Nr. 5 del 07/3/2024 | 500,00 |  | 0,00 | Beta",
                                         "3 | Nr. 6 del 10/4/2024 | 2,50 | 5,00 | 0,13 | Alfa",
                                         "4 | Nr. 7 del 15/06/2024 | 99,99 | 10,00 | 10,00 | Gamma"}));
    // The total adds the rounded commissions: the unrounded ones would give 71,852 and print
    // 71,85.
    QCOMPARE(totalOn(page), QStringLiteral("71,86"));
    // A rule before the first card and after each, the total 300 below the last.
    const QList<double> rules = mlstRuleYs(page, w->kit().marginLeft());
    QCOMPARE(rules.size(), 5);
    QVERIFY(mdblTopOf(page, QString::fromUtf8("Totale Provvigione  €:")) >= rules.last() + 300);
}

// An agent with nothing to print still gets a window with the header and a zero total, but no
// rule, since even the opening rule belongs to the first card.
void TestCommissionWindows::agentWithoutInvoices()
{
    frmStampaProvAgenti *w =
        mRunPreview<frmStampaProvAgenti>(QString::number(m_agent + 1), QStringLiteral("Verdi"), 7, 12,
                                         QStringLiteral("Luglio"), QStringLiteral("Dicembre"), false);
    QVERIFY(w);
    const PrintPage &page = w->kit().page(1);
    QVERIFY(mPageItem(page, QStringLiteral("Agente: Verdi")));
    QVERIFY(cardsOn(page, w->kit().marginLeft()).isEmpty());
    QVERIFY(mlstRuleYs(page, w->kit().marginLeft()).isEmpty());
    QCOMPARE(totalOn(page), QStringLiteral("0,00"));
}

void TestCommissionWindows::cardsKeptWholeAcrossPages()
{
    const qint64 alfa = TestEnv::query("SELECT I_CodCliente FROM tb_clienti WHERE A_CliRagioneSociale = 'Alfa'")
                            .number(0, 0);
    // Forty equal invoices dated November, outside the example's March to June, so the run prints
    // these alone. At 0,13 each they come to 5,20.
    for (int n = 100; n < 140; ++n)
        reportfixture::addInvoice(n, 2024, "20", "11", alfa, "2,50");
    const QString code = QString::number(m_agent);
    auto *w = mRunPreview<ProbeProvAgenti>(code, QStringLiteral("Rossi"), 11, 11, QStringLiteral("Novembre"),
                                           QStringLiteral("Novembre"), false);
    QVERIFY(w);
    QVERIFY(w->kit().pageCount() >= 2);
    // No card ends below 15250; the first card of a page moved whole
    // under the header and a rule; "Nr." goes on counting; the total counts
    // every card once.
    int counted = 0;
    for (int p = 1; p <= w->kit().pageCount(); ++p) {
        const PrintPage &page = w->kit().page(p);
        const QList<double> rules = mlstRuleYs(page, w->kit().marginLeft());
        const QStringList cards = cardsOn(page, w->kit().marginLeft());
        QCOMPARE(rules.size(), cards.size() + 1);
        QVERIFY(rules.last() <= 15250);
        QVERIFY(mPageItem(page, QStringLiteral("Data: 01/07/2024  -  Pagina %1").arg(p)));
        if (!cards.isEmpty())
            QVERIFY(cards.first().startsWith(QString::number(counted + 1) + " | Nr. " + QString::number(100 + counted)));
        // The height of this page's first card added to the end of the previous page must pass the
        // limit; otherwise the page was broken too early.
        if (p > 1) {
            const QList<double> before = mlstRuleYs(w->kit().page(p - 1), w->kit().marginLeft());
            QVERIFY(before.last() + (rules.at(1) - rules.at(0)) > 15250);
        }
        counted += int(cards.size());
    }
    QCOMPARE(counted, 40);
    QCOMPARE(totalOn(w->kit().page(w->kit().pageCount())), QStringLiteral("5,20"));

    // A card ending exactly on the line stays; one twip more and it moves.
    const QList<double> rules = mlstRuleYs(w->kit().page(1), w->kit().marginLeft());
    // Rule 3 is the bottom of the third card, so the limit falls exactly on it. The positions were
    // copied into a list of numbers, which the new run does not change.
    w->setThreshold(rules.at(3));
    w->RunMe(code, QStringLiteral("Rossi"), 11, 11, QStringLiteral("Novembre"), QStringLiteral("Novembre"), false);
    QCOMPARE(cardsOn(w->kit().page(1), w->kit().marginLeft()).size(), 3);
    w->setThreshold(rules.at(3) - 1);
    w->RunMe(code, QStringLiteral("Rossi"), 11, 11, QStringLiteral("Novembre"), QStringLiteral("Novembre"), false);
    QCOMPARE(cardsOn(w->kit().page(1), w->kit().marginLeft()).size(), 2);
    QVERIFY(cardsOn(w->kit().page(2), w->kit().marginLeft()).first().startsWith(QStringLiteral("3 | Nr. 102")));
    QCOMPARE(totalOn(w->kit().page(w->kit().pageCount())), QStringLiteral("5,20"));
    // The rows are shared with the tests that follow, so the added invoices go; the example's own
    // numbers are below 100.
    TestEnv::exec("DELETE FROM tb_fatture_main WHERE I_NumFattura >= 100");
}

void TestCommissionWindows::unopenableDataFile()
{
    const QString code = QString::number(m_agent);
    // A guarded pointer, because the failed second run may delete the window that is already open.
    QPointer<frmStampaProvAgenti> open = mRunPreview<frmStampaProvAgenti>(
        code, QStringLiteral("Rossi"), 3, 6, QStringLiteral("Marzo"), QStringLiteral("Giugno"), false);
    QVERIFY(open);
    {
        UnopenableDataFolder bad;
        QVERIFY(!mRunPreview<frmStampaProvAgenti>(code, QStringLiteral("Rossi"), 3, 6, QStringLiteral("Marzo"),
                                                  QStringLiteral("Giugno"), false));
    }
    QCOMPARE(m_env->messages().ids(), QList<int>{100});
    // Either state will do: the window may be deleted already or just unloaded and waiting for its
    // deletion.
    QVERIFY(open.isNull() || open->isUnloaded());
}

void TestCommissionWindows::pdfReadBack()
{
    if (!mblnPdfToolsFound())
        QSKIP("poppler-utils is not installed");
    frmStampaProvAgenti *w = mRunPreview<frmStampaProvAgenti>(
        QString::number(m_agent), QStringLiteral("Rossi"), 3, 6, QStringLiteral("Marzo"), QStringLiteral("Giugno"),
        false);
    // The folder is removed with this object, so it has to outlive both readings of the PDF.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("provvigioni.pdf"));
    mSavePdfAs(w, path);
    const QString text = mstrPdfText(path);
    for (const char *part : {"PROVVIGIONI AGENTI", "Agente: Rossi", "Nr. 3 del 05/03/2024", "61,73", "Gamma",
                             "Totale Provvigione", "71,86"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    QVERIFY(mstrPdfInfo(path).contains(QStringLiteral("Provvigioni Agenti")));
}

QTEST_MAIN(TestCommissionWindows)
#include "tst_commissionwindows.moc"
