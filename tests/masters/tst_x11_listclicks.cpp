// Under an X server with a window manager: what the user does while the
// customer list opens, sent as real X events while the list loads under the
// hourglass. The click (or double click) where the fifth row is about to
// appear is dropped; the Canc typed after it is kept and acts, once the list
// is on screen, on the row the list shows as current.
#include "windowdriver.h"
#include "x11driver.h"

#include "core/pointer.h"
#include "masters/frmlistclienti.h"
#include "masters/partieswiring.h"
#include "ui/childwindow.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

void addCustomer(int intCode, const QString &strName)
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (?, ?, 'CLI')",
                  {intCode, strName});
}

QStringList customerCodes()
{
    const DbRows r = TestEnv::query("SELECT I_CodCliente FROM tb_clienti WHERE A_CliTipo = 'CLI' ORDER BY I_CodCliente");
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i);
    return out;
}

} // namespace

class TestX11ListClicks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!mstrX11Unavailable().isEmpty())
            QSKIP(qPrintable(mstrX11Unavailable()));
        mWireParties();
    }
    void clickDuringLoadIsDroppedKeysKept_data();
    void clickDuringLoadIsDroppedKeysKept();
    void questionUnderHourglassTakesClick();
};

void TestX11ListClicks::clickDuringLoadIsDroppedKeysKept_data()
{
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("click") << QStringList{QStringLiteral("click"), QStringLiteral("1")};
    QTest::newRow("double click") << QStringList{QStringLiteral("click"), QStringLiteral("--repeat"),
                                                 QStringLiteral("2"), QStringLiteral("1")};
}

void TestX11ListClicks::clickDuringLoadIsDroppedKeysKept()
{
    QFETCH(QStringList, clicks);
    TestEnv env;
    for (int i = 1; i <= 8; ++i)
        addCustomer(i, QStringLiteral("Cliente %1").arg(i));

    X11MainArea main;
    QVERIFY(main.active());

    // Where the fifth row shows once the list is open.
    frmListClienti::RunMe();
    auto *list = qobject_cast<ListWindow *>(mFindWindow(QStringLiteral("frmListClienti")));
    QVERIFY(list);
    FlexGrid *grid = mMainGrid(list);
    QCOMPARE(mGridColumn(grid, 0), customerCodes());
    QVERIFY(mblnWaitFor([&] { return grid->isVisible() && grid->viewport()->rect().height() > 0; }));
    const QPoint fifth = grid->viewport()->mapToGlobal(grid->visualRect(grid->cellIndex(5, 1)).center());
    QCOMPARE(grid->textMatrix(5, 0), QStringLiteral("5"));
    QCOMPARE(grid->row(), 1);
    QPointer<ListWindow> closing(list);
    list->closeWindow();
    QVERIFY(mblnWaitFor([&] { return closing.isNull(); }));

    // A window that opens from a click is noted and closed (a card opened on
    // the fifth customer, say), so that the test goes on to its end.
    ModalWatch watch;

    // While the list loads under the hourglass: the click at the fifth row,
    // then Canc.
    QStringList args{QStringLiteral("mousemove"), QString::number(fifth.x()), QString::number(fifth.y())};
    args << clicks << QStringLiteral("key") << QStringLiteral("Delete");
    QVERIFY(mblnSendUnderHourglass([&] { return mblnXdo(args); }, &frmListClienti::RunMe));

    // Canc asks about the row the user sees as current, the first, and
    // deletes that customer only.
    QVERIFY2(mblnWaitFor([&] { return env.messages().count() > 0; }), qPrintable(watch.opened().join(u',')));
    QCOMPARE(env.messages().last().text, QStringLiteral("Eliminare i record(1) selezionati?"));
    QVERIFY(mblnWaitFor([] { return !customerCodes().contains(QStringLiteral("1")); }));
    QCOMPARE(customerCodes(), (QStringList{"2", "3", "4", "5", "6", "7", "8"}));
    QCOMPARE(watch.opened(), QStringList());
    mCloseLists();
}

void TestX11ListClicks::questionUnderHourglassTakesClick()
{
    // A question the work asks under its hourglass is answered with the
    // mouse: its window opened since the hourglass came.
    HourglassScope hourglass;
    QMessageBox box(QMessageBox::Question, QStringLiteral("MERVO"), QStringLiteral("Continuare?"));
    QPushButton *yes = box.addButton(QStringLiteral("&Sì"), QMessageBox::YesRole);
    QPushButton *no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    bool blnSent = false;
    QTimer click;
    connect(&click, &QTimer::timeout, &box, [&] {
        if (blnSent || !yes->isVisible() || !mblnX11Managed(&box) || !box.windowHandle()->isExposed())
            return;
        const QPoint at = mrectX11Geometry(&box).topLeft() + yes->mapTo(&box, yes->rect().center());
        blnSent = mblnXdo({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                           QStringLiteral("click"), QStringLiteral("1")});
    });
    click.start(50);
    QTimer::singleShot(kWaitBoundMs, &box, [&box] { box.done(QMessageBox::Cancel); });
    box.exec();
    QVERIFY(blnSent);
    QCOMPARE(box.clickedButton(), yes);
    QVERIFY(mblnPointerIsHourglass());
}

QTEST_MAIN(TestX11ListClicks)
#include "tst_x11_listclicks.moc"
