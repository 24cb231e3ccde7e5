// The card-window family at the sizes a user gives it: every card window
// (the account card, the article stock card), opened from the main window's
// menu, its frame in the main window's area dragged to a size; each control
// that the window's resize rule names stands where the rule puts it, with W
// and H the frame's outer width and height in twips.
#include "accounting/frmschedacontabile.h"
#include "app/mdifrmmain.h"
#include "mainwindowdriver.h"
#include "ui/flexgrid.h"
#include "ui/twips.h"
#include "warehouse/frmsaldoarticolo.h"

#include <QMdiSubWindow>

#include <memory>
#include <optional>

namespace {

// One figure of a resize rule: a number of twips, alone or taken from the
// outer width (W − twips) or height (H − twips).
struct At
{
    int intTwips = 0;
    char from = 0;  // 'W', 'H' or none
};
constexpr At W(int t) { return {t, 'W'}; }
constexpr At H(int t) { return {t, 'H'}; }

// A control's place by the rule: left and top, and the size where the rule
// gives one (the others keep their design size).
struct Place
{
    const char *control;
    At left, top;
    std::optional<At> width{}, height{};
};
using Rule = QList<Place>;

// The account card's rule.
const Rule kAccountCard = {
    {"lblEtSaldoPrecedente", W(4325), {1170}}, {"lblSaldoPrecedente", W(2085), {1110}},
    {"txtSaldoPrecedente", W(2025), {1170}},   {"lblEtSaldo", W(3035), H(1125)},
    {"lblSaldo", W(2085), H(1215)},            {"txtSaldo", W(2025), H(1155)},
    {"lblEtDare", {90}, H(1125)},              {"lblDare", {900}, H(1215)},
    {"txtDare", {960}, H(1155)},               {"lblEtAvere", {3270}, H(1125)},
    {"lblAvere", {4200}, H(1215)},             {"txtAvere", {4260}, H(1155)},
    {"flexMain", {60}, {1530}, W(250), H(1530 + 1320)},
};

// The article stock card's rule: the tops it does not name and the left
// places of the bottom row keep their design values.
const Rule kArticleCard = {
    {"lblEtSaldoPrecedente", W(4200), {1170}}, {"lblSaldoPrecedente", W(2085), {1110}},
    {"txtSaldoPrecedente", W(2025), {1170}},   {"lblEtSaldo", W(3200), H(1125)},
    {"lblSaldo", W(2085), H(1215)},            {"txtSaldo", W(2025), H(1155)},
    {"lblEtDare", {90}, H(1125)},              {"lblDare", {1080}, H(1215)},
    {"txtDare", {1140}, H(1155)},              {"lblEtAvere", {3330}, H(1125)},
    {"lblAvere", {4200}, H(1215)},             {"txtAvere", {4260}, H(1155)},
    {"flexMain", {60}, {1530}, W(250), H(1530 + 1320)},
};

int pixels(At a, const QSize &outer)
{
    const int base = a.from == 'W' ? mintPixelsToTwips(outer.width())
                     : a.from == 'H' ? mintPixelsToTwips(outer.height())
                                     : 0;
    const int twips = a.from ? base - a.intTwips : a.intTwips;
    return mintTwipsToPixels(qMax(0, twips));
}

// The controls that do not stand where the rule puts them, one line each.
QStringList misplaced(QWidget *card, const Rule &rule, const QSize &outer)
{
    QStringList out;
    for (const Place &p : rule) {
        auto *w = card->findChild<QWidget *>(QString::fromLatin1(p.control));
        if (!w) {
            out << QStringLiteral("%1 missing").arg(QLatin1String(p.control));
            continue;
        }
        QRect want(pixels(p.left, outer), pixels(p.top, outer), w->width(), w->height());
        if (p.width)
            want.setWidth(pixels(*p.width, outer));
        if (p.height)
            want.setHeight(pixels(*p.height, outer));
        if (w->geometry() != want)
            out << QStringLiteral("%1 at (%2, %3) %4x%5, the rule says (%6, %7) %8x%9")
                       .arg(QLatin1String(p.control))
                       .arg(w->x())
                       .arg(w->y())
                       .arg(w->width())
                       .arg(w->height())
                       .arg(want.x())
                       .arg(want.y())
                       .arg(want.width())
                       .arg(want.height());
    }
    return out;
}

} // namespace

class TestCardWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        TestEnv::exec("INSERT INTO tb_conti (A_CodConto, A_ContoDescrizione) VALUES ('2001', 'Cassa')");
        TestEnv::exec("INSERT INTO tb_depositi (I_CodDeposito, A_DepNome, B_DepPredefinito) VALUES (1, 'Centrale', 1)");
        TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                      "VALUES ('A1', 'Vite a brugola', 'PZ')");
        mStartMainWindow(2025, QDate());
    }
    void cleanupTestCase()
    {
        mStopMainWindow();
        m_env.reset();
    }

    void resizeRule_data();
    void resizeRule();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestCardWindow::resizeRule_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QSize>("frame");
    for (const QSize &size : {QSize(700, 520), QSize(1010, 655)}) {
        const QByteArray at = QByteArray::number(size.width()) + 'x' + QByteArray::number(size.height());
        QTest::newRow("account card " + at) << int(Qt::Key_F6) << "frmSelDareAvere" << "frmSchedaContabile"
                                            << "Cassa" << size;
        QTest::newRow("article card " + at) << int(Qt::Key_F12) << "frmSelMovimentiMagazzino"
                                            << "frmSaldoArticolo" << "Vite a brugola" << size;
    }
}

void TestCardWindow::resizeRule()
{
    QFETCH(int, key);
    QFETCH(QString, dialog);
    QFETCH(QString, window);
    QFETCH(QString, subject);
    QFETCH(QSize, frame);
    const Rule &rule = window == QLatin1String("frmSchedaContabile") ? kAccountCard : kArticleCard;
    auto *card = static_cast<ChildWindow *>(mOpenCardFromMain(Qt::Key(key), dialog.toLatin1().constData(),
                                                              window.toLatin1().constData(), subject));
    QVERIFY(card);
    QMdiSubWindow *sub = card->subWindow();
    QVERIFY(sub);
    sub->showNormal();
    sub->resize(frame);
    // The frame holds the window and its caption: the window is smaller.
    QTRY_VERIFY_WITH_TIMEOUT(sub->size() == frame && card->width() < frame.width()
                                 && card->height() < frame.height(),
                             kWaitBoundMs);
    mblnWaitFor([&] { return misplaced(card, rule, frame).isEmpty(); });
    const QStringList wrong = misplaced(card, rule, frame);
    mCloseChildWindow(card);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestCardWindow)
#include "tst_cardwindow.moc"
