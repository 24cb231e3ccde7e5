// The price step of every sales wizard, as a keyboard user prices a row:
// the row priced is the one shown selected, across its columns and
// highlighted while the focus is in the boxes, on entering the step and
// after F8, F12 and F6; a row without a discount shows "00" in the
// discount's decimals; F12 leaves the caret at the end of the price.
#include "keyboard/allstates.h"

#include "ui/flexgrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using namespace winstates;

class TestPriceSteps : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void currentRowShownAndPriced_data();
    void currentRowShownAndPriced();
};

void TestPriceSteps::currentRowShownAndPriced_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("grid");
    QTest::newRow("invoice") << "frmWizAnaFatturaAccImm" << "flexMainPrezzo";
    QTest::newRow("deferred invoice") << "frmWizAnaFatturaDiff" << "flexMain";
    QTest::newRow("delivery note") << "frmWizAnaBolla" << "flexMainPrezzo";
    QTest::newRow("credit note") << "frmWizAnaNotaCredito" << "flexMainPrezzo";
    QTest::newRow("quote") << "frmWizAnaPreventivo" << "flexMainPrezzo";
}

void TestPriceSteps::currentRowShownAndPriced()
{
    QFETCH(QString, window);
    QFETCH(QString, grid);
    runState(window, QStringLiteral("prices new"), window, [&](QWidget *w) {
        auto *g = mChild<FlexGrid>(w, qPrintable(grid));
        auto *price = mChild<QLineEdit>(w, "txtPrezzoInt");
        const auto shownSelected = [g](const char *when) {
            return QStringLiteral("%1: row %2 selected over rows %2-%3, columns %4-%5 of %6, highlight %7")
                .arg(QLatin1String(when))
                .arg(g->row())
                .arg(g->rowSel())
                .arg(g->col())
                .arg(g->colSel())
                .arg(g->cols())
                .arg(int(g->highLight()));
        };
        const auto isSelected = [g] {
            return g->highLight() == flexHighlightAlways && g->rowSel() == g->row() && g->col() == 0
                   && g->colSel() == g->cols() - 1;
        };
        QVERIFY2(isSelected(), qPrintable(shownSelected("on entering the step")));
        // On to a row that takes a price (the deferred invoice opens on a
        // delivery note's heading).
        for (int i = 0; i < g->rows() && !price->isEnabled(); ++i)
            mKey(Qt::Key_F8);
        QVERIFY(price->isEnabled());
        QVERIFY2(isSelected(), qPrintable(shownSelected("after F8")));
        QCOMPARE(QApplication::focusWidget(), price);
        if (auto *discount = w->findChild<QLineEdit *>(QStringLiteral("txtScontoInt"));
            discount && discount->text().isEmpty())
            QCOMPARE(mText(w, "txtScontoDec"), QStringLiteral("00"));
        const int intRow = g->row();
        mType(w, "txtPrezzoInt", QStringLiteral("4"));
        mType(w, "txtPrezzoDec", QStringLiteral("50"));
        mKey(Qt::Key_F12);
        QCOMPARE(g->row(), intRow);
        QVERIFY2(isSelected(), qPrintable(shownSelected("after F12")));
        QCOMPARE(QApplication::focusWidget(), price);
        QCOMPARE(price->cursorPosition(), int(price->text().size()));
        QCOMPARE(price->text() + u',' + mText(w, "txtPrezzoDec"), QStringLiteral("4,50"));
        mKey(Qt::Key_F6);
        QVERIFY2(isSelected(), qPrintable(shownSelected("after F6")));
        mKey(Qt::Key_F8);
        QCOMPARE(g->row(), intRow);
        QVERIFY2(isSelected(), qPrintable(shownSelected("after F6 and F8")));
        QCOMPARE(price->text() + u',' + mText(w, "txtPrezzoDec"), QStringLiteral("4,50"));
        env().messages().clear();
    });
}

QTEST_MAIN(TestPriceSteps)
#include "tst_pricesteps.moc"
