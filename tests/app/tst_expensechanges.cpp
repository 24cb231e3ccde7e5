// The bank and transport expenses of every sales wizard that takes them
// (the accompanying invoice, the credit note, the deferred invoice), changed
// in each way a user changes a box: a key typed, the comma key of the whole
// part emptying the decimals, Backspace or Delete over a selection, a cut, a
// paste, the context menu's Delete and Undo, Ctrl+Z. Leaving the box brings
// the totals on screen to the expenses the boxes now hold, and the document
// saved through the wizard stores expenses and totals that agree.
#include "keyboard/allstates.h"

#include "core/amounts.h"
#include "ui/flexgrid.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

using namespace winstates;

namespace {

// How the box is changed once both expenses read 10,75 and the totals
// count them.
enum class Way {
    TypedKey,          // "2" typed at the end of the whole part
    CommaOfWholePart,  // "," at the end of the whole part empties the decimals
    BackspaceOverSelection,
    DeleteOverSelection,
    Cut,
    Paste,
    MenuDelete,
    MenuUndo,
    UndoKey,
};

// A wizard opened for a new document from its register (its kind chosen
// first when optKind names one) on the data setUp writes, brought to its
// prices by reach with a priced article row; the columns its document keeps
// the expenses and totals in.
struct Wizard
{
    const char *window = nullptr;
    const roundtrip::Register *reg = nullptr;
    const char *optKind = nullptr;
    std::function<void()> setUp;
    Reach reach;
    const char *select = nullptr;
    // The rows grid, when rows come without a price (the delivery notes').
    const char *unpricedRows = nullptr;
};

QList<Wizard> wizards()
{
    const auto salesYear = [](int intYear, void (*fnMasters)()) {
        return [intYear, fnMasters] {
            roundtrip::useSalesSession(intYear);
            fnMasters();
        };
    };
    const char *invoiceColumns = "SELECT A_FattSpeseBanca, A_FattSpeseTrasporto, A_FattTotMerce, "
                                 "A_FattImponibileTot, A_FattIvaTot, A_FattTotale FROM tb_fatture_main";
    return {
        {"frmWizAnaFatturaAccImm", &invoices::kRegister, "optTipoFattura_1",
         [] {
             roundtrip::useSalesSession(invoices::kYear);
             invoices::insertMasters();
             roundtrip::insertQuoteToCopy(invoices::kYear, "RB30", "riba 30 gg", QVariant());
         },
         both(inv::fromQuote(), step(2)), invoiceColumns},
        {"frmWizAnaNotaCredito", &deferredcredit::cn::kRegister, nullptr,
         salesYear(deferredcredit::kYear, &deferredcredit::insertMasters), both(prices::creditNoteRow(), step(2)),
         "SELECT A_NotCrSpeseBanca, A_NotCrSpeseTrasporto, A_NotCrTotMerce, A_NotCrImponibileTot, "
         "A_NotCrIvaTot, A_NotCrTotale FROM tb_notecredito_main"},
        {"frmWizAnaFatturaDiff", &deferredcredit::dif::kRegister, "optTipoFattura_2",
         [] {
             roundtrip::useSalesSession(deferredcredit::kYear);
             deferredcredit::insertMasters();
             deferredcredit::dif::insertNotes();
         },
         both(prices::deferredHeader(), step(1)), invoiceColumns, "flexMain"},
    };
}

// The wizard of a new document on a fresh data file, reached, then look;
// look ends the wizard.
void throughNew(const Wizard &wiz, const std::function<void(QWidget *)> &look)
{
    TestEnv testEnv;
    currentEnvSlot() = &testEnv;
    wiz.setUp();
    if (const char *opt = wiz.optKind)
        mWhenDialog(QStringLiteral("frmSelTipoFattura"), [opt](QWidget *d) {
            QVERIFY(d);
            mClick(d, opt);
            mKey(Qt::Key_F2);
        });
    roundtrip::throughRegister(*wiz.reg, QString(), [&](QWidget *w) {
        wiz.reach(w);
        if (!QTest::currentTestFailed())
            look(w);
    });
    currentEnvSlot() = nullptr;
}

QLineEdit *box(QWidget *w, const QString &strName) { return mChild<QLineEdit>(w, qPrintable(strName)); }

// The box clicked into and its whole text selected with the keys.
void selectAllOf(QLineEdit *b)
{
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(mblnWaitFor([b] { return QApplication::focusWidget() == b; }));
    QTest::keyClick(b, Qt::Key_End);
    QTest::keyClick(b, Qt::Key_Home, Qt::ShiftModifier);
}

// The box's context menu opened as a right click opens it, its entry
// strEntry ("Delete", "Undo") chosen with the keys.
void chooseFromMenu(QLineEdit *b, const QString &strEntry)
{
    const QPoint at = b->rect().center();
    QContextMenuEvent e(QContextMenuEvent::Mouse, at, b->mapToGlobal(at));
    QApplication::sendEvent(b, &e);
    QVERIFY(mblnWaitFor([] { return qobject_cast<QMenu *>(QApplication::activePopupWidget()) != nullptr; }));
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QAction *entry = nullptr;
    for (QAction *a : menu->actions())
        if (QString(a->text()).remove(u'&').section(u'\t', 0, 0) == strEntry && a->isEnabled())
            entry = a;
    if (entry)
        menu->setActiveAction(entry);
    QTest::keyClick(menu, Qt::Key_Return);
    QVERIFY2(entry, qPrintable(strEntry + QStringLiteral(" is not in the menu")));
    QVERIFY(mblnWaitFor([] { return !QApplication::activePopupWidget(); }));
}

// The way done on the field strField ("SpeseBanca", "Trasporto"), the
// focus left in the field.
void change(QWidget *w, const QString &strField, Way way)
{
    QLineEdit *whole = box(w, QStringLiteral("txt") + strField + QStringLiteral("Int"));
    QLineEdit *decimals = box(w, QStringLiteral("txt") + strField + QStringLiteral("Dec"));
    switch (way) {
    case Way::TypedKey:
        mTypeInto(w, qPrintable(whole->objectName()), QStringLiteral("2"));
        break;
    case Way::CommaOfWholePart:
        mTypeInto(w, qPrintable(whole->objectName()), QStringLiteral(","));
        QCOMPARE(QApplication::focusWidget(), decimals);
        break;
    case Way::BackspaceOverSelection:
        selectAllOf(decimals);
        QTest::keyClick(decimals, Qt::Key_Backspace);
        break;
    case Way::DeleteOverSelection:
        selectAllOf(whole);
        QTest::keyClick(whole, Qt::Key_Delete);
        break;
    case Way::Cut:
        selectAllOf(whole);
        QTest::keyClick(whole, Qt::Key_X, Qt::ControlModifier);
        break;
    case Way::Paste:
        mPaste(w, qPrintable(whole->objectName()), QStringLiteral("3"));
        break;
    case Way::MenuDelete:
        selectAllOf(decimals);
        chooseFromMenu(decimals, QStringLiteral("Delete"));
        break;
    case Way::MenuUndo:
        QTest::mouseClick(decimals, Qt::LeftButton);
        chooseFromMenu(decimals, QStringLiteral("Undo"));
        break;
    case Way::UndoKey:
        mTypeInto(w, qPrintable(whole->objectName()), QString());
        QTest::keyClick(whole, Qt::Key_Z, Qt::ControlModifier);
        break;
    }
}

double amountOf(const QString &strShown) { return mdblFromAmountText(QString(strShown).remove(u'.')); }

// The expense of a field as its boxes hold it.
double expenseOf(QWidget *w, const QString &strField)
{
    const QString strWhole = box(w, QStringLiteral("txt") + strField + QStringLiteral("Int"))->text();
    const QString strDec = box(w, QStringLiteral("txt") + strField + QStringLiteral("Dec"))->text();
    return amountOf((strWhole.isEmpty() ? QStringLiteral("0") : strWhole) + u',' + strDec);
}

// The totals as a document of those rows and expenses has them: goods,
// taxable (goods and expenses), VAT at the rate of the first slot, total.
struct Totals
{
    QString goods;
    QString taxable;
    QString vat;
    QString total;
};

Totals shownTotals(QWidget *w)
{
    const FlexGrid *vat = mChild<FlexGrid>(w, "flexIva");
    return {mChild<QLabel>(w, "lblTotMerce")->text(), vat->textMatrix(4, 2), vat->textMatrix(4, 4),
            mChild<QLabel>(w, "lblTotale")->text()};
}

Totals expectedTotals(QWidget *w, double dblBank, double dblTransport)
{
    const QString strGoods = mChild<QLabel>(w, "lblTotMerce")->text();
    const double dblRate = amountOf(mChild<FlexGrid>(w, "flexIva")->textMatrix(1, 1));
    const double dblTaxable = mdblRound(amountOf(strGoods) + dblBank + dblTransport, true);
    const double dblVat = mdblRound(amountOf(mstrFromNumber(dblTaxable * dblRate)) / 100, true);
    return {strGoods, mstrMoneyText(dblTaxable), mstrMoneyText(dblVat), mstrMoneyText(dblTaxable + dblVat)};
}

QString describe(const Totals &t)
{
    return QStringList{t.goods, t.taxable, t.vat, t.total}.join(QStringLiteral(" | "));
}

// The stored form of an expense: two decimals, nothing for none.
QString storedExpense(double dblValue) { return dblValue == 0 ? QString() : mstrMoneyText(dblValue).remove(u'.'); }

// Every article row of the rows grid priced (at 4,00 where it has no
// price yet), as F8 and F12 do.
void priceEveryRow(QWidget *w, const char *grid)
{
    const int rows = mChild<FlexGrid>(w, grid)->rows() - 1;
    for (int i = 0; i < rows; ++i) {
        mKey(Qt::Key_F8);
        QLineEdit *price = box(w, QStringLiteral("txtPrezzoInt"));
        if (price->isEnabled() && price->text().trimmed().isEmpty()) {
            mType(w, "txtPrezzoInt", QStringLiteral("4"));
            mKey(Qt::Key_F12);
        }
    }
}

} // namespace

class TestExpenseChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void changedBoxReachesTheTotals_data();
    void changedBoxReachesTheTotals();
};

void TestExpenseChanges::changedBoxReachesTheTotals_data()
{
    QTest::addColumn<int>("wizard");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("way");
    // The boxes after the change.
    QTest::addColumn<QString>("whole");
    QTest::addColumn<QString>("decimals");
    const struct
    {
        const char *name;
        Way way;
        const char *whole;
        const char *decimals;
    } ways[] = {
        {"typed key", Way::TypedKey, "102", "75"},
        {"comma of the whole part", Way::CommaOfWholePart, "10", ""},
        {"Backspace over a selection", Way::BackspaceOverSelection, "10", ""},
        {"Delete over a selection", Way::DeleteOverSelection, "", "75"},
        {"cut", Way::Cut, "", "75"},
        {"paste", Way::Paste, "3", "75"},
        {"context menu Delete", Way::MenuDelete, "10", ""},
        {"context menu Undo", Way::MenuUndo, "10", ""},
        {"Ctrl+Z", Way::UndoKey, "", "75"},
    };
    const QList<Wizard> all = wizards();
    for (int k = 0; k < all.size(); ++k)
        for (const char *field : {"SpeseBanca", "Trasporto"})
            for (const auto &way : ways)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(QLatin1String(all.at(k).window),
                                                                        QLatin1String(field),
                                                                        QLatin1String(way.name))))
                    << k << QString::fromLatin1(field) << int(way.way) << QString::fromLatin1(way.whole)
                    << QString::fromLatin1(way.decimals);
}

void TestExpenseChanges::changedBoxReachesTheTotals()
{
    QFETCH(int, wizard);
    QFETCH(QString, field);
    QFETCH(int, way);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const Wizard wiz = wizards().at(wizard);
    throughNew(wiz, [&](QWidget *w) {
        if (wiz.unpricedRows)
            priceEveryRow(w, wiz.unpricedRows);
        // Both expenses typed as 10,75; leaving counts them.
        for (const char *name : {"txtSpeseBancaInt", "txtTrasportoInt"}) {
            mType(w, name, QStringLiteral("10"));
            mKeys(QStringLiteral(",75"));
        }
        mTab();
        QCOMPARE(describe(shownTotals(w)), describe(expectedTotals(w, 10.75, 10.75)));

        change(w, field, Way(way));
        if (QTest::currentTestFailed())
            return;
        mTab();
        QCOMPARE(mText(w, qPrintable(QStringLiteral("txt") + field + QStringLiteral("Int"))), whole);
        QCOMPARE(mText(w, qPrintable(QStringLiteral("txt") + field + QStringLiteral("Dec"))), decimals);
        const double dblBank = expenseOf(w, QStringLiteral("SpeseBanca"));
        const double dblTransport = expenseOf(w, QStringLiteral("Trasporto"));
        const Totals expected = expectedTotals(w, dblBank, dblTransport);
        QCOMPARE(describe(shownTotals(w)), describe(expected));

        roundtrip::nextToFine(w, wiz.reg->preview);
        QVERIFY2(mblnWaitFor([w] { return !w->isVisible(); }),
                 qPrintable(roundtrip::takeShownMessages(env()).join(QStringLiteral(" / "))));
        QCOMPARE(mlstFirstRow(wiz.select),
                 QStringList({storedExpense(dblBank), storedExpense(dblTransport), expected.goods,
                              expected.taxable, expected.vat, expected.total}));
        QCOMPARE(roundtrip::takeShownMessages(env()), QStringList());
    });
}

QTEST_MAIN(TestExpenseChanges)
#include "tst_expensechanges.moc"
