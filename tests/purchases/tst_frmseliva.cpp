// The VAT-rate picker of the purchase list print driven as a user does:
// the items of its three boxes, the rates handed back for what was chosen,
// the close box, and a data file whose rates cannot be read.
#include "windowdriver.h"

#include "core/openers.h"
#include "purchases/frmseliva.h"
#include "purchases/purchaseswiring.h"

#include <QComboBox>

namespace {

void addCode(const QString &code, const QString &rate, bool blnOutOfScope)
{
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES (?, 'x', ?, ?)",
                  {code, rate, blnOutOfScope ? -1 : 0});
}

QStringList items(QComboBox *cmb)
{
    QStringList out;
    for (int i = 0; i < cmb->count(); ++i)
        out << cmb->itemText(i);
    return out;
}

// Opens the picker through its opener, runs fn on it, gives back the three
// rates it appended.
QVariantList runPicker(std::function<void(QWidget *)> fn)
{
    mWhenDialog("frmSelIva", std::move(fn));
    QVariantList args;
    mintRunWindow(QStringLiteral("frmSelIva"), args);
    return args;
}

// Moves the box's selection down n items with the arrow key.
void pick(QWidget *d, const char *box, int n)
{
    auto *cmb = mChild<QComboBox>(d, box);
    cmb->setFocus(Qt::MouseFocusReason);
    QVERIFY(mblnWaitFor([cmb] { return cmb->hasFocus(); }));
    for (int i = 0; i < n; ++i)
        mKey(Qt::Key_Down);
}

} // namespace

class TestFrmSelIva : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { mWirePurchases(); }
    void itemsAndChoices();
    void closeBoxAndKeys();
    void unreadableRates();
};

void TestFrmSelIva::itemsAndChoices()
{
    TestEnv env;
    addCode("22", "22", false);
    addCode("10", "10", false);
    addCode("04", "4", false);
    addCode("45", "4,5", false);
    addCode("XX", "abc", false);
    addCode("00", "0", false);
    addCode("FC", "0", true);
    addCode("22B", "22,00", false);
    const QStringList expected{"", "0,00%", "F.C.I.", "4,00%", "4,50%", "10,00%", "22,00%"};
    const QVariantList got = runPicker([&](QWidget *d) {
        QVERIFY(d);
        QCOMPARE(d->windowTitle(), QStringLiteral("Aliquote iva"));
        for (const char *box : {"cmbAlIva1", "cmbAlIva2", "cmbAlIva3"}) {
            auto *cmb = mChild<QComboBox>(d, box);
            QVERIFY(!cmb->isEditable());
            QCOMPARE(items(cmb), expected);
            QCOMPARE(cmb->currentIndex(), 0);
        }
        // 22,00% in boxes 1 and 3, box 2 left blank.
        pick(d, "cmbAlIva1", 6);
        pick(d, "cmbAlIva3", 6);
        QCOMPARE(mChild<QComboBox>(d, "cmbAlIva3")->currentText(), QStringLiteral("22,00%"));
        mClick(d, "cmdOK");
    });
    QCOMPARE(got, (QVariantList{22.0, -1.0, 22.0}));

    // "F.C.I." and 4,50% keep their values; a new opening reads the rates
    // again and starts blank.
    addCode("07", "7", false);
    const QVariantList again = runPicker([&](QWidget *d) {
        QVERIFY(d);
        QCOMPARE(mChild<QComboBox>(d, "cmbAlIva2")->count(), 8);
        QCOMPARE(mChild<QComboBox>(d, "cmbAlIva1")->currentIndex(), 0);
        pick(d, "cmbAlIva1", 2);
        pick(d, "cmbAlIva2", 4);
        mClick(d, "cmdOK");
    });
    QCOMPARE(again, (QVariantList{0.0, 4.5, -1.0}));
    QVERIFY(env.messages().ids().isEmpty());
}

void TestFrmSelIva::closeBoxAndKeys()
{
    TestEnv env;
    addCode("22", "22", false);
    const QVariantList got = runPicker([&](QWidget *d) {
        QVERIFY(d);
        pick(d, "cmbAlIva1", 1);
        // Esc and Enter have no meaning of their own.
        mKey(Qt::Key_Escape);
        mKey(Qt::Key_Return);
        QVERIFY(d->isVisible());
        d->close();
    });
    QCOMPARE(got, (QVariantList{-1.0, -1.0, -1.0}));
}

void TestFrmSelIva::unreadableRates()
{
    TestEnv env;
    TestEnv::exec("DROP TABLE tb_codici_iva");
    const QVariantList got = runPicker([&](QWidget *d) {
        QVERIFY(d);
        for (const char *box : {"cmbAlIva1", "cmbAlIva2", "cmbAlIva3"})
            QCOMPARE(items(mChild<QComboBox>(d, box)), QStringList{QString()});
        mClick(d, "cmdOK");
    });
    QCOMPARE(env.messages().ids(), QList<int>{100});
    QCOMPARE(got, (QVariantList{-1.0, -1.0, -1.0}));
}

QTEST_MAIN(TestFrmSelIva)
#include "tst_frmseliva.moc"
