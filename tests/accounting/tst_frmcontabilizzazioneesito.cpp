// The result window of a posting run (texts and icons by result code, its
// title by kind, "&Stampa" each time), and its printout over the window's
// list: the page header by kind and count, one card per row in list order
// with the result over the last three columns, no totals, whole cards over
// pages, and the list left as it was.
#include "accounting/data/posting.h"
#include "accounting/frmcontabilizzazioneesito.h"
#include "accounting/frmstampacontabilizzazioneesito.h"
#include "core/globals.h"
#include "ui/print/printenv.h"
#include "windowdriver.h"

#include <QTreeWidget>

#include <memory>

namespace {

// Left edge of the printed area. rules() matches line starts against it, and the result cell's
// position is measured from it.
constexpr double kL = 300;
// The text that result code 4 gives in resultWindowByCode(). fill() puts it in the second row, so
// in a printout it belongs to card 2 alone.
const QString kLongest = QStringLiteral("Cliente senza conto contropartita o conto contropartita inesistente");

// Appends rows numbered from 1, with number, date, customer, total and result in columns 0 to 4.
// The customer name carries the row number, so each card can be found by its own text. The list
// owns the items.
void fill(QTreeWidget &lvw, int intRows)
{
    for (int i = 1; i <= intRows; ++i)
        lvw.addTopLevelItem(new QTreeWidgetItem(QStringList{
            QString::number(i), QStringLiteral("03/02/2025"), QStringLiteral("Cliente %1").arg(i),
            QStringLiteral("1.270,00"), i == 2 ? kLongest : QStringLiteral("Contabilizzato")}));
}

// Builds the preview of the list as the result window's "&Stampa" does and
// hands back the texts and items of its pages before it is closed.
QList<PrintPage> preview(QTreeWidget &lvw, const QString &strTipoDoc, QString *caption = nullptr)
{
    QList<PrintPage> pages;
    // Registered before RunMe(), so that it is in place when the preview appears. It writes to
    // this function's locals by reference and must have run before the function returns.
    mWhenDialog("frmStampaContabilizzazioneEsito", [&](QWidget *w) {
        // A failed check here leaves only the lambda. The page list then stays empty, and the
        // callers' checks on the number of pages fail.
        QVERIFY(w);
        auto *p = static_cast<frmStampaContabilizzazioneEsito *>(w);
        pages = p->kit().pages();
        if (caption)
            *caption = p->windowTitle();
        p->Unload();
    });
    PrintPreviewWindow::instance<frmStampaContabilizzazioneEsito>()->RunMe(&lvw, strTipoDoc, false);
    // Deferred deletions normally wait for the event loop. Delivering them here gets rid of a
    // window closed that way before the caller's list goes out of scope or another preview is
    // opened.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return pages;
}

// Heights of the full-width horizontal lines, from x 300 to 11476; shorter or slanted lines are
// skipped. They come in the order of the page's items, unsorted, and the tests count on that order
// running down the page.
QList<double> rules(const PrintPage &page)
{
    QList<double> out;
    for (const PrintItem &it : page.items)
        if (it.kind == PrintItem::Kind::Line && qFuzzyCompare(it.line.y1(), it.line.y2())
            && qFuzzyCompare(it.line.x1(), kL) && qFuzzyCompare(it.line.x2(), kL + 11176))
            out << it.line.y1();
    return out;
}

// With no match the list is empty, and value(0) on it gives a null pointer, which callers test
// before use.
QList<const PrintItem *> items(const PrintPage &page, const QString &text) { return page.textItems(text); }

} // namespace

class TestFrmContabilizzazioneEsito : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function and cleanup() after it, so no test sees the
    // environment of another.
    void init()
    {
        m_env = std::make_unique<TestEnv>();
        // A fixed answer in place of the real check, in force until cleanup() passes an empty
        // function.
        mSetPrinterCheck([] { return false; });
    }
    void cleanup()
    {
        mSetPrinterCheck({});
        m_env.reset();
    }

    void resultWindowByCode()
    {
        // The position gives the document number: code 3 is document 2. Codes 0 and 9 both stand
        // for results without a text of their own.
        const QList<int> codes{1, 3, 4, 0, 9};
        DbRows docs;
        // Sized by fields first, then rows, the same order as the indexes of at() below. This has
        // to come before the cells are filled.
        docs.resize(kPostingFields, int(codes.size()));
        for (int i = 0; i < codes.size(); ++i) {
            docs.at(pfNumber, i) = QString::number(i + 1);
            docs.at(pfYear, i) = QStringLiteral("2025");
            docs.at(pfResult, i) = qint64(codes.at(i));
            docs.at(pfMovement, i) = QStringLiteral("NC");
            docs.at(pfDate, i) = QStringLiteral("10/03/2025");
            docs.at(pfCustomer, i) = QStringLiteral("Alfa Spa");
            docs.at(pfTotal, i) = QStringLiteral("122,00");
        }
        // Collected while the window is open and compared after it closes, because a failed
        // comparison inside the lambda would not end the test.
        QStringList texts, icons;
        QString title;
        int intPreviews = 0;
        mWhenDialog("frmContabilizzazioneEsito", [&](QWidget *w) {
            QVERIFY(w);
            auto *lvw = mChild<QTreeWidget>(w, "lvwMain");
            for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
                // Joining number and result lets a single comparison check the row order and the
                // pairing of text and document.
                texts << lvw->topLevelItem(i)->text(0) + '|' + lvw->topLevelItem(i)->text(4);
                icons << lvw->topLevelItem(i)->data(0, frmContabilizzazioneEsito::kIconKeyRole).toString();
            }
            title = mChild<QLabel>(w, "lblMessaggio")->text();
            QCOMPARE(mFocusNameIn(w), QStringLiteral("cmdChiudi"));
            // "&Stampa" twice: two previews of the same rows.
            for (int k = 0; k < 2; ++k) {
                // The handler has to be set before the click that opens the preview.
                mWhenDialog("frmStampaContabilizzazioneEsito", [&](QWidget *p) {
                    QVERIFY(p);
                    auto *preview = static_cast<frmStampaContabilizzazioneEsito *>(p);
                    // Counted rather than verified here, so a preview that never opens, or has the
                    // wrong header, leaves the total below 2.
                    if (preview->kit().page(1).findText(
                            QStringLiteral("Dettaglio esito contabilizzazione note di credito clienti: 5")))
                        ++intPreviews;
                    preview->Unload();
                });
                mClick(w, "cmdStampa");
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            }
            // Closes the modal window, so that RunMe() below can return.
            mKey(Qt::Key_Escape);
        });
        frmContabilizzazioneEsito::RunMe(docs);
        QCOMPARE(texts, (QStringList{"1|Contabilizzato", QString::fromUtf8("2|Documento già contabilizzato"),
                                     "3|Cliente senza conto contropartita o conto contropartita inesistente",
                                     "4|Non definito", "5|Non definito"}));
        QCOMPARE(icons, (QStringList{"ok", "error", "error", "error", "error"}));
        QCOMPARE(title, QStringLiteral("Dettaglio esito contabilizzazione note di credito clienti (5):"));
        QCOMPARE(intPreviews, 2);
        // Anything but an array opens nothing.
        QVERIFY(!mblnOpensModal([] { frmContabilizzazioneEsito::RunMe(DbRows()); }));
    }

    void threeCardsInListOrder()
    {
        QTreeWidget lvw;
        fill(lvw, 3);
        QString caption;
        const QList<PrintPage> pages = preview(lvw, QStringLiteral("VE"), &caption);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(caption, QStringLiteral("Anteprima di stampa - [Esito Contabilizzazione]"));
        const PrintPage &page = pages.first();
        QVERIFY(page.findText(QStringLiteral("ESITO CONTABILIZZAZIONE")));
        QCOMPARE(items(page, QStringLiteral("Dettaglio esito contabilizzazione fatture di vendita: 3")).size(), 1);
        QCOMPARE(items(page, QStringLiteral("Esito")).size(), 3);
        QCOMPARE(items(page, QString::fromUtf8("Importo Tot.  €")).size(), 3);
        // In list order, each card between two rules.
        const QList<double> r = rules(page);
        // Neighbouring cards share a rule, so 3 cards need 4: card 1 lies between r[0] and r[1],
        // card 3 between r[2] and r[3].
        QCOMPARE(r.size(), 4);
        for (int i = 1; i <= 3; ++i) {
            const PrintItem *customer = items(page, QStringLiteral("Cliente %1").arg(i)).value(0);
            QVERIFY(customer && customer->bold && customer->points == 10.0);
            QVERIFY(customer->rect.top() > r.at(i - 1) && customer->rect.bottom() < r.at(i));
        }
        // The longest result: one cell over columns 2 to 4, centred, bold.
        const PrintItem *result = items(page, kLongest).value(0);
        QVERIFY(result);
        QVERIFY(result->bold);
        QCOMPARE(result->points, 10.0);
        // The cell starts near 300 + 1200 = 1500. From there 9976 units remain to the right edge,
        // so a width above 9000 means it spans the remaining columns.
        QVERIFY(qAbs(result->rect.left() - (kL + 1200)) < 100);
        QVERIFY(result->rect.width() > 9000);
        // Left-aligned text would begin close to the cell's edge; a start over 1000 units in shows
        // the centring.
        QVERIFY(!result->runs.isEmpty() && result->runs.first().baseline.x() > result->rect.left() + 1000);
        QVERIFY(items(page, QStringLiteral("Esito")).first()->bold == false);
        // After the last rule only the running texts of the page.
        for (const PrintItem &it : page.items)
            if (it.kind == PrintItem::Kind::Text && it.rect.top() > r.last())
                QVERIFY2(it.text == QStringLiteral("Pagina 1 di 1") || it.text == gstrTitleSuffix,
                         qPrintable(it.text));
        // The list is enabled again and unchanged.
        QVERIFY(lvw.isEnabled());
        QCOMPARE(lvw.topLevelItem(1)->text(4), kLongest);
    }

    void creditNotesTitleTheirKind()
    {
        QTreeWidget lvw;
        fill(lvw, 1);
        const QList<PrintPage> pages = preview(lvw, QStringLiteral("NC"));
        QVERIFY(!pages.isEmpty());
        QCOMPARE(items(pages.first(), QStringLiteral("Dettaglio esito contabilizzazione note di credito clienti: 1"))
                     .size(),
                 1);
    }

    // Many documents: every page opens with its header and a rule; no card
    // is split.
    void pagesKeepCardsWhole()
    {
        QTreeWidget lvw;
        fill(lvw, 60);
        const QList<PrintPage> pages = preview(lvw, QStringLiteral("VE"));
        // Three pages or more give at least one that is neither first nor last.
        QVERIFY(pages.size() >= 3);
        int cards = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const PrintPage &page = pages.at(p);
            const PrintItem *title = items(page, QStringLiteral("ESITO CONTABILIZZAZIONE")).value(0);
            QVERIFY(title);
            QVERIFY(page.findText(QStringLiteral("  -  Pagina %1").arg(p + 1)));
            QVERIFY(page.findText(QStringLiteral("Pagina %1 di %2").arg(p + 1).arg(pages.size())));
            const QList<double> r = rules(page);
            QVERIFY(!r.isEmpty() && r.first() > title->rect.bottom());
            // Each card has one "Numero" and one "Esito" label, so a card split between them would
            // make the two counts differ on its page.
            const int numbers = int(items(page, QStringLiteral("Numero")).size());
            QCOMPARE(int(items(page, QStringLiteral("Esito")).size()), numbers);
            QCOMPARE(int(r.size()), numbers + 1);
            // Lowest position allowed for a closing rule, with one unit of tolerance.
            QVERIFY(r.last() <= 15250 + 1);
            cards += numbers;
        }
        // The sum over the pages shows that no card was lost or printed twice at a page break.
        QCOMPARE(cards, 60);
    }

private:
    std::unique_ptr<TestEnv> m_env;
};

// The class with Q_OBJECT is defined in this source file, so its generated moc code has to be
// included below, after the definition.
QTEST_MAIN(TestFrmContabilizzazioneEsito)
#include "tst_frmcontabilizzazioneesito.moc"
