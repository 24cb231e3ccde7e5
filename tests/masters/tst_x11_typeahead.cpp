// Under an X server with a window manager: the keys the user types while
// the customer list opens, sent as real X events while the list loads under
// the hourglass, act in their order once it is on screen, each in the
// window and box that has the focus when its turn comes, the windows that
// earlier keys of the run open included: none is lost, cut or left to the
// window behind.
#include "mainwindowdriver.h"
#include "windowdriver.h"
#include "x11driver.h"

#include "app/mdifrmmain.h"

#include "masters/frmlistclienti.h"
#include "masters/partieswiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>

namespace {

void addCustomer(const QString &strName, const QString &strPIva)
{
    TestEnv::exec("INSERT INTO tb_clienti (A_CliRagioneSociale, A_CliIndirizzo, A_CliComune, A_CliProvincia, "
                  "A_CliCap, A_CliPartitaIva, A_CliTipo, A_CodConto) VALUES (?, 'Via Po 2', 'Torino', 'TO', "
                  "'10100', ?, 'CLI', 'C01')",
                  {strName, strPIva});
}

// xdotool's commands, one run each, for a text typed as the user types it
// and for keys pressed one after the other.
using Runs = QList<QStringList>;

QStringList typed(const QString &strText)
{
    return {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), strText};
}

QStringList keys(const QStringList &names)
{
    QStringList out{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
    return out << names;
}

// The names of the customers (strKind "CLI") or of the suppliers ("FOR").
QStringList partyNames(const char *strKind)
{
    const DbRows r = TestEnv::query(
        "SELECT A_CliRagioneSociale FROM tb_clienti WHERE A_CliTipo = ? ORDER BY I_CodCliente",
        {QString::fromLatin1(strKind)});
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i)
        out << r.text(0, i);
    return out;
}

// Waits until the parties of the kind are the ones stored, the card that
// stores them being modal: it is watched from within its own loop, and
// closed once they are (or after the bound). Says what the card showed
// when they are not.
QString mstrUntilStored(const char *strKind, const QStringList &stored)
{
    bool blnStored = false;
    QString strShown;
    QElapsedTimer since;
    since.start();
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        blnStored = partyNames(strKind) == stored;
        if (!blnStored && since.elapsed() < kWaitBoundMs)
            return;
        watch.stop();
        if (auto *box = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            strShown = box->objectName() + QLatin1Char('=') + box->text();
        if (QWidget *card = QApplication::activeModalWidget())
            card->close();
    });
    watch.start(25);
    if (!mblnWaitFor([&] { return !watch.isActive() && QApplication::activeModalWidget() == nullptr; }))
        return QStringLiteral("the card did not close");
    if (blnStored)
        return QString();
    return partyNames(strKind).join(u',') + QStringLiteral(" stored, the focus in ") + strShown;
}

// Tells every window that comes on screen (its first expose) while it lives.
class ExposeWatch : public QObject
{
public:
    explicit ExposeWatch(std::function<void(QWindow *)> fn) : m_fn(std::move(fn)) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Expose)
            if (auto *w = qobject_cast<QWindow *>(o); w && w->isExposed())
                m_fn(w);
        return false;
    }

private:
    std::function<void(QWindow *)> m_fn;
};

// Keys of a run: Ins on a list, then a new party's name and address, Tab
// after Tab, and F2 to save.
Runs newParty(QStringList before, const QString &strName)
{
    before << QStringLiteral("Insert");
    return {keys(before), typed(strName + QStringLiteral("\tvia Roma 1\tmilano\tMI\t20100\t01234567890")),
            keys({QStringLiteral("F2")})};
}

} // namespace

class TestX11TypeAhead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (!mstrX11Unavailable().isEmpty())
            QSKIP(qPrintable(mstrX11Unavailable()));
        mWireParties();
    }
    void keysDuringLoadReachTheWindowTheyOpen_data();
    void keysDuringLoadReachTheWindowTheyOpen();
    void keysReachTheWindowsOfTheMainWindow_data();
    void keysReachTheWindowsOfTheMainWindow();
};

void TestX11TypeAhead::keysDuringLoadReachTheWindowTheyOpen_data()
{
    QTest::addColumn<Runs>("sent");
    // Sent as the card comes on screen, before the manager gives it the
    // keyboard.
    QTest::addColumn<Runs>("sentAsShown");
    QTest::addColumn<QStringList>("stored");
    const QStringList verdi{QStringLiteral("Rossi Spa"), QStringLiteral("Bianchi Snc"), QStringLiteral("Verdi Srl")};

    // Ins opens a new card, whose name box takes the name; the rest of the
    // address, Tab after Tab, and F2 saves it.
    QTest::newRow("Ins, a new customer, F2") << newParty({}, QStringLiteral("Verdi Srl")) << Runs() << verdi;
    Runs newCard = newParty({}, QStringLiteral("Verdi Srl"));
    const Runs rest = newCard.mid(1);
    QTest::newRow("Ins, a new customer typed as its card shows, F2") << newCard.mid(0, 1) << rest << verdi;

    // F2 on the list opens the card of the current row (the first by name); its
    // name is changed at its end and F2 saves it.
    Runs change{keys({QStringLiteral("F2"), QStringLiteral("End")})};
    change << typed(QStringLiteral(" Due")) << keys({QStringLiteral("F2")});
    QTest::newRow("F2 on a row, a change, F2")
        << change << Runs() << QStringList{QStringLiteral("Rossi Spa"), QStringLiteral("Bianchi Snc Due")};
}

void TestX11TypeAhead::keysDuringLoadReachTheWindowTheyOpen()
{
    QFETCH(Runs, sent);
    QFETCH(Runs, sentAsShown);
    QFETCH(QStringList, stored);
    TestEnv env;
    addCustomer(QStringLiteral("Rossi Spa"), QStringLiteral("11111111111"));
    addCustomer(QStringLiteral("Bianchi Snc"), QStringLiteral("22222222222"));

    X11MainArea main;
    QVERIFY(main.active());

    // The card on screen (exposed), the keys sent then.
    bool blnSentAsShown = sentAsShown.isEmpty();
    ExposeWatch exposed([&](QWindow *w) {
        QWidget *card = QApplication::activeModalWidget();
        if (blnSentAsShown || !card || card->windowHandle() != w ||
            card->objectName() != QLatin1String("frmAnaCliente"))
            return;
        blnSentAsShown = std::all_of(sentAsShown.begin(), sentAsShown.end(), mblnXdo);
    });

    // While the list loads under the hourglass, every key of the run.
    QVERIFY(mblnSendUnderHourglass([&] { return std::all_of(sent.begin(), sent.end(), mblnXdo); },
                                   &frmListClienti::RunMe));

    // The keys act in the card they open, whose F2 stores what they typed.
    const QString strWrong = mstrUntilStored("CLI", stored);
    QVERIFY2(strWrong.isEmpty(), qPrintable(strWrong));
    QVERIFY(blnSentAsShown);
    QCOMPARE(env.messages().ids(), QList<int>());
    mCloseLists();
}

void TestX11TypeAhead::keysReachTheWindowsOfTheMainWindow_data()
{
    QTest::addColumn<Runs>("sent");
    // The suppliers' list, opened by its shortcut or from its menu, Ins on it
    // and a new supplier.
    QTest::newRow("shortcut Ctrl+F, Ins, a new supplier, F2")
        << newParty({QStringLiteral("ctrl+f")}, QStringLiteral("Gialli Sas"));
    QTest::newRow("menu Archivi, Fornitori, Ins, a new supplier, F2")
        << newParty({QStringLiteral("alt+a"), QStringLiteral("n")}, QStringLiteral("Gialli Sas"));
}

void TestX11TypeAhead::keysReachTheWindowsOfTheMainWindow()
{
    QFETCH(Runs, sent);
    TestEnv env;
    // The main window goes at the end of the row, whatever its end.
    struct Stop
    {
        ~Stop() { mStopMainWindow(); }
    } stop;
    mStartMainWindow(2025, QDate());
    QVERIFY(QTest::qWaitForWindowActive(mdifrmMain::instance(), kWaitBoundMs));
    QAction *customers = mdifrmMain::instance()->findChild<QAction *>(QStringLiteral("mnuArchivi_0"));
    QVERIFY(customers);

    // While the customers' list loads under the hourglass, every key of the
    // run: the main window's own keys act once the list is on screen.
    QVERIFY(mblnSendUnderHourglass([&] { return std::all_of(sent.begin(), sent.end(), mblnXdo); },
                                   [customers] { customers->trigger(); }));
    const QString strWrong = mstrUntilStored("FOR", {QStringLiteral("Gialli Sas")});
    QVERIFY2(strWrong.isEmpty(), qPrintable(strWrong));
    QCOMPARE(env.messages().ids(), QList<int>());
    QVERIFY(mFindWindow(QStringLiteral("frmListFornitori")));
}

QTEST_MAIN(TestX11TypeAhead)
#include "tst_x11_typeahead.moc"
