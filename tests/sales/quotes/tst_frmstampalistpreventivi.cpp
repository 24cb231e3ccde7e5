// The printed quote list over a grid of the quote list's shape: the page
// header, one card per quote between rules with the subject and the
// customer on rows of their own, the cards kept whole at the threshold,
// the empty grid, and the opener by name.
#include "core/globals.h"
#include "core/openers.h"
#include "sales/quotes/frmstampalistpreventivi.h"
#include "sales/quotes/quoteswiring.h"
#include "pagemodel.h"
#include "testharness.h"
#include "ui/flexgrid.h"
#include "ui/print/printenv.h"

#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTest>

namespace {

constexpr double kL = 300;

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void fill(FlexGrid &grid, int intRows)
{
    grid.setCols(7);
    grid.setRows(std::max(2, intRows + 1));
    grid.setTag(intRows == 0 ? QStringLiteral("empty") : QString());
    for (int r = 1; r <= intRows; ++r) {
        const QStringList cells = {QString::number(100 + r), QString::number(r), QStringLiteral("05/03/2025"),
                                   QStringLiteral("Cliente %1").arg(r), QStringLiteral("Oggetto %1").arg(r),
                                   QStringLiteral("1.234,50"), QStringLiteral("Inclusa")};
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells.at(c));
    }
}

frmStampaListPreventivi *run(FlexGrid &grid, const QString &strPeriodo)
{
    mWireQuotes();
    QVariantList args{QVariant::fromValue<QObject *>(&grid), strPeriodo, false};
    mintRunWindow(QStringLiteral("frmStampaListPreventivi"), args);
    settle();
    for (QWidget *top : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<frmStampaListPreventivi *>(top); f && f->isVisible())
            return f;
    return nullptr;
}

// The y of every rule across the page, in order.
QList<double> rules(const PrintPage &page) { return mlstRuleYs(page, kL); }

const PrintItem *item(const PrintPage &page, const QString &text)
{
    const auto items = page.textItems(text);
    return items.isEmpty() ? nullptr : items.first();
}

}  // namespace

class TestFrmStampaListPreventivi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        mSetPrinterCheck([] { return false; });
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *p = qobject_cast<PrintPreviewWindow *>(w))
                p->Unload();
        settle();
        mSetPrinterCheck({});
        m_env.reset();
    }
    void oneQuote();
    void cardsKeptWholeAtTheThreshold();
    void emptyGrid();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmStampaListPreventivi::oneQuote()
{
    FlexGrid grid;
    fill(grid, 1);
    frmStampaListPreventivi *w = run(grid, QStringLiteral("Marzo"));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("Anteprima di stampa - [Lista Preventivi]"));
    QCOMPARE(w->kit().docName(), mstrAppTitle() + QStringLiteral(" - Lista Preventivi"));
    QCOMPARE(w->pdfInfo().subject, QStringLiteral("Lista Preventivi"));
    QCOMPARE(w->kit().pageCount(), 1);
    const PrintPage &page = w->kit().page(1);
    for (const char *text : {"LISTA PREVENTIVI", "Periodo: Marzo", "Numero", "Data", "Totale  €", "IVA", "Oggetto",
                             "Cliente", "1", "05/03/2025", "1.234,50", "Inclusa", "Oggetto 1", "Cliente 1",
                             "Pagina 1 di 1"})
        QVERIFY2(item(page, QString::fromUtf8(text)), text);
    QVERIFY(!item(page, QStringLiteral("101")));  // the identity is not printed
    QVERIFY(item(page, QStringLiteral("Cliente 1"))->bold);
    QCOMPARE(item(page, QStringLiteral("Cliente 1"))->points, 10.0);
    // Rule, card, rule: the customer's row is the card's last.
    const QList<double> r = rules(page);
    QCOMPARE(r.size(), 2);
    const PrintItem *customer = item(page, QStringLiteral("Cliente 1"));
    QVERIFY(customer->rect.top() > item(page, QStringLiteral("Oggetto 1"))->rect.top());
    QVERIFY(r[0] <= item(page, QStringLiteral("Numero"))->rect.top() && customer->rect.bottom() <= r[1]);
}

void TestFrmStampaListPreventivi::cardsKeptWholeAtTheThreshold()
{
    FlexGrid grid;
    fill(grid, 40);
    frmStampaListPreventivi *w = run(grid, QStringLiteral("Tutti"));
    QVERIFY(w);
    QVERIFY(w->kit().pageCount() >= 2);
    const QList<double> r1 = rules(w->kit().page(1));
    const double card = r1[2] - r1[1];
    // The last card of page 1 ends at or above 15250; another would not.
    QVERIFY(r1.last() <= 15250);
    QVERIFY(r1.last() + card > 15250);
    // Page 2 starts with a rule and the next card, whole.
    const int onPage1 = int(r1.size()) - 1;
    const QList<double> r2 = rules(w->kit().page(2));
    QVERIFY(r2.size() >= 2);
    QCOMPARE(r2[1] - r2[0], card);
    QVERIFY(item(w->kit().page(2), QStringLiteral("Cliente %1").arg(onPage1 + 1)));
    QVERIFY(!item(w->kit().page(1), QStringLiteral("Cliente %1").arg(onPage1 + 1)));
    // Every page's header is centred between the margins; the cards keep
    // to the left margin.
    for (int p = 1; p <= w->kit().pageCount(); ++p)
        for (const QString &line : {QStringLiteral("LISTA PREVENTIVI"), QStringLiteral("Periodo: Tutti"),
                                    QStringLiteral("Data: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))
                                        + QStringLiteral("  -  Pagina ") + QString::number(p)})
            QCOMPARE(mdblLeftOf(w->kit().page(p), line), kCentredListHeaderLeft);
    QCOMPARE(mdblLeftOf(w->kit().page(1), QStringLiteral("Numero")), kL);
}

void TestFrmStampaListPreventivi::emptyGrid()
{
    FlexGrid grid;
    fill(grid, 0);
    frmStampaListPreventivi *w = run(grid, QStringLiteral("Ultimi 50"));
    QVERIFY(w);
    QCOMPARE(w->kit().pageCount(), 1);
    QVERIFY(rules(w->kit().page(1)).isEmpty());
    QVERIFY(item(w->kit().page(1), QStringLiteral("LISTA PREVENTIVI")));
    QVERIFY(!item(w->kit().page(1), QStringLiteral("Numero")));
}

QTEST_MAIN(TestFrmStampaListPreventivi)
#include "tst_frmstampalistpreventivi.moc"
