// The amount pairs whose figures follow them when the focus leaves a box
// changed, changed in each way a user changes a box: a key typed, the comma
// key of the whole part emptying the decimals, Backspace or Delete over a
// selection, a cut, a paste, the context menu's Delete and Undo, Ctrl+Z.
// The bank and transport expenses of the accompanying invoice, the credit
// note and the deferred invoice: leaving the box brings the totals on
// screen to the expenses the boxes now hold, and the document saved through
// the wizard stores expenses and totals that agree. The taxable of a VAT
// line of the purchase registrations and of the journal: leaving it proposes
// the VAT of the taxable it holds, and the document stores the two.
// The same pairs left changed in each way a user leaves a box or its step:
// Tab, Shift+Tab, a click elsewhere, F2, F3, a click on "Avanti" or
// "Indietro", their Alt keys, Esc and Alt+U; the totals on screen, those the
// next step takes along, and what the save stores (nothing after a cancel)
// follow the boxes.
#include "keyboard/allstates.h"
#include "roundtrip/purchasejournal.h"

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

// How the field is changed once it reads 10,75 typed, and its figures
// count it.
enum class Way {
    TypedKey,                // "2" typed at the end of the whole part
    CommaOfWholePart,        // "," at the end of the whole part empties the decimals
    BackspaceOverSelection,  // over the decimals
    DeleteOverSelection,     // over the whole part
    Cut,                     // the whole part
    Paste,                   // "3" over the whole part
    MenuDelete,              // the decimals selected
    MenuUndo,                // in the decimals: the "75" typed goes
    UndoKey,                 // Ctrl+Z, the same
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
         [] {
             roundtrip::useSalesSession(deferredcredit::kYear);
             deferredcredit::insertMasters();
         },
         both(prices::creditNoteRow(), step(2)),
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
        QTest::mouseClick(decimals, Qt::LeftButton);
        QTest::keyClick(decimals, Qt::Key_Z, Qt::ControlModifier);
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

// The VAT of a taxable at a rate, the product turned into its text and
// back before the division, as the documents compute it.
double vatOf(double dblTaxable, double dblRate)
{
    return mdblRound(amountOf(mstrFromNumber(dblTaxable * dblRate)) / 100, true);
}

Totals expectedTotals(QWidget *w, double dblBank, double dblTransport)
{
    const QString strGoods = mChild<QLabel>(w, "lblTotMerce")->text();
    const double dblRate = amountOf(mChild<FlexGrid>(w, "flexIva")->textMatrix(1, 1));
    const double dblTaxable = mdblRound(amountOf(strGoods) + dblBank + dblTransport, true);
    const double dblVat = vatOf(dblTaxable, dblRate);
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

// Both expenses typed as 10,75; leaving counts them.
void typeBothExpenses(QWidget *w)
{
    for (const char *name : {"txtSpeseBancaInt", "txtTrasportoInt"}) {
        mType(w, name, QStringLiteral("10"));
        mKeys(QStringLiteral(",75"));
    }
    mTab();
}

// Next up to the finish and Fine: the document stores the expenses and the
// totals expected, and nothing was reported.
void finishAndCheckStored(QWidget *w, const Wizard &wiz, double dblBank, double dblTransport,
                          const Totals &expected)
{
    roundtrip::nextToFine(w, wiz.reg->preview);
    QVERIFY2(mblnWaitFor([w] { return !w->isVisible(); }),
             qPrintable(roundtrip::takeShownMessages(env()).join(QStringLiteral(" / "))));
    QCOMPARE(mlstFirstRow(wiz.select),
             QStringList({storedExpense(dblBank), storedExpense(dblTransport), expected.goods, expected.taxable,
                          expected.vat, expected.total}));
    QCOMPARE(roundtrip::takeShownMessages(env()), QStringList());
}

// The ways of leaving a changed box: where the focus goes, or the step the
// wizard moves to (and is brought back from by the opposite key), or the
// wizard closed.
enum class Leave {
    Tab,
    ShiftTab,
    ClickElsewhere,  // into the other expense's whole part
    F2,
    ClickNext,
    AltNext,         // "F2 - &Avanti >"
    F3,
    ClickBack,
    AltBack,         // "< &Indietro - F3"
    Esc,
    AltCancel,       // "ESC - Ann&ulla"
};

const struct
{
    const char *name;
    Leave way;
} kLeaves[] = {
    {"Tab", Leave::Tab},
    {"Shift+Tab", Leave::ShiftTab},
    {"click elsewhere", Leave::ClickElsewhere},
    {"F2", Leave::F2},
    {"click on Avanti", Leave::ClickNext},
    {"Alt+A", Leave::AltNext},
    {"F3", Leave::F3},
    {"click on Indietro", Leave::ClickBack},
    {"Alt+I", Leave::AltBack},
    {"Esc", Leave::Esc},
    {"Alt+U", Leave::AltCancel},
};

bool blnForward(Leave way) { return way == Leave::F2 || way == Leave::ClickNext || way == Leave::AltNext; }
bool blnBackward(Leave way) { return way == Leave::F3 || way == Leave::ClickBack || way == Leave::AltBack; }
bool blnCancels(Leave way) { return way == Leave::Esc || way == Leave::AltCancel; }

// The way done where the focus stands. A button's Alt key clicks it a moment
// later, as the button shows itself pressed: the step change is waited for.
void leaveBy(QWidget *w, Leave way)
{
    const int before = roundtrip::stepOf(w);
    switch (way) {
    case Leave::Tab: mTab(); break;
    case Leave::ShiftTab: mKey(Qt::Key_Tab, Qt::ShiftModifier); break;
    case Leave::ClickElsewhere: {
        const bool blnBank = mFocusName().startsWith(QLatin1String("txtSpeseBanca"));
        QTest::mouseClick(box(w, blnBank ? QStringLiteral("txtTrasportoInt") : QStringLiteral("txtSpeseBancaInt")),
                          Qt::LeftButton);
        break;
    }
    case Leave::F2: mKey(Qt::Key_F2); break;
    case Leave::ClickNext: mClick(w, "cmdNav_2"); break;
    case Leave::AltNext: mKey(Qt::Key_A, Qt::AltModifier); break;
    case Leave::F3: mKey(Qt::Key_F3); break;
    case Leave::ClickBack: mClick(w, "cmdNav_1"); break;
    case Leave::AltBack: mKey(Qt::Key_I, Qt::AltModifier); break;
    case Leave::Esc: mKey(Qt::Key_Escape); break;
    case Leave::AltCancel: mKey(Qt::Key_U, Qt::AltModifier); break;
    }
    if (blnCancels(way))
        QVERIFY(mblnWaitFor([w] { return !w->isVisible(); }));
    else if (blnForward(way) || blnBackward(way))
        QVERIFY2(mblnWaitFor([w, before] { return roundtrip::stepOf(w) != before; }),
                 qPrintable(roundtrip::takeShownMessages(env()).join(QStringLiteral(" / "))));
}

// The wizards of the ways of leaving: those above and the immediate invoice,
// whose prices step leads to the finish without a transport step.
QList<Wizard> leaveWizards()
{
    QList<Wizard> all = wizards();
    Wizard imm = all.first();
    imm.optKind = "optTipoFattura_0";
    all.insert(1, imm);
    return all;
}

QString nameOf(const Wizard &wiz)
{
    const QLatin1String kind(wiz.optKind ? wiz.optKind : "");
    const QString strKind = kind == QLatin1String("optTipoFattura_0")   ? QStringLiteral(" IMM")
                            : kind == QLatin1String("optTipoFattura_1") ? QStringLiteral(" ACC")
                                                                         : QString();
    return QString::fromLatin1(wiz.window) + strKind;
}

// A wizard whose VAT line editor proposes the VAT of the taxable typed
// when the focus leaves it (the purchase registrations, the journal): a new
// document opened from its register on the data setUp writes, its header
// typed with the declared total (whole part and decimals) so that one line
// at 22 % balances it; the columns its document keeps the first line and
// the totals in.
struct VatWizard
{
    const char *window = nullptr;
    std::function<void(const std::function<void(QWidget *)> &)> throughNew;
    std::function<void(QWidget *, const QString &, const QString &)> header;
    const char *select = nullptr;
};

QList<VatWizard> vatWizards()
{
    return {
        {"frmWizAnaDocumentoAcquisto",
         [](const std::function<void(QWidget *)> &fn) {
             purchasejournal::insertMasters();
             RoundTripContext ctx{&env(), 0, {}};
             purchasejournal::throughPurchaseRegister(ctx, true, fn);
         },
         [](QWidget *w, const QString &strWhole, const QString &strDec) {
             purchases::header(false)(w);
             mType(w, "txtTotDocInt", strWhole);
             mType(w, "txtTotDocDec", strDec);
         },
         "SELECT A_DocImponibile1, A_DocIva1, A_DocImponibileTot, A_DocIvaTot, A_DocTotale "
         "FROM tb_documenti_acquisto"},
        {"frmWizAnaPrimaNota",
         [](const std::function<void(QWidget *)> &fn) {
             purchasejournal::insertJournalMasters();
             RoundTripContext ctx{&env(), 0, {}};
             purchasejournal::throughJournalList(ctx, true, fn);
         },
         [](QWidget *w, const QString &strWhole, const QString &strDec) {
             // A sale to customer 43 at 22 %.
             const QByteArray total = strWhole.toLatin1();
             purchasejournal::typeJournalHeader(
                 w, {"1", "11", "5", "3", "", "1", "01/03/25", "43", "", "22", total.constData()});
             mType(w, "txtTotRegDec", strDec);
         },
         "SELECT A_RegImponibile1, A_RegIva1, A_RegImponibileTot, A_RegIvaTot, A_RegTotRegistrazione "
         "FROM tb_prima_nota_main"},
    };
}

// The VAT the editor's boxes show, "22,61".
QString shownVat(QWidget *w) { return mText(w, "txtIvaInt") + u',' + mText(w, "txtIvaDec"); }

// An amount as a box pair takes it: no points.
QString boxText(double dblValue) { return mstrMoneyText(dblValue).remove(u'.'); }

// The wizard's document begun with the header declaring the total of one
// line of dblTaxable at 22 %; on its VAT step, the proposed line edited:
// 10,75 typed, leaving proposes its VAT. Then fn; then the line saved and
// Next up to the finish.
void throughVatLine(const VatWizard &wiz, double dblTaxable, const std::function<void(QWidget *)> &fn)
{
    const QString strTotal = boxText(dblTaxable + vatOf(dblTaxable, 22));
    wiz.throughNew([&](QWidget *w) {
        wiz.header(w, strTotal.section(u',', 0, 0), strTotal.section(u',', 1, 1));
        mKey(Qt::Key_F2);
        QVERIFY2(roundtrip::stepOf(w) == 1, qPrintable(roundtrip::takeShownMessages(env()).join(u'/')));
        mKey(Qt::Key_F12);
        mType(w, "txtImponibileInt", QStringLiteral("10"));
        mKeys(QStringLiteral(",75"));
        mTab();
        QCOMPARE(shownVat(w), boxText(vatOf(10.75, 22)));
        fn(w);
        if (QTest::currentTestFailed())
            return;
        mRefocus(mChild<QLineEdit>(w, "txtImponibileInt"));
        mKey(Qt::Key_Insert);
        roundtrip::nextToFine(w);
    });
}

// The document stores the one line of dblTaxable with its VAT, and nothing
// was reported.
void checkStoredLine(const VatWizard &wiz, double dblTaxable)
{
    const double dblVat = vatOf(dblTaxable, 22);
    QCOMPARE(mlstFirstRow(wiz.select),
             QStringList({mstrMoneyText(dblTaxable), mstrMoneyText(dblVat), mstrMoneyText(dblTaxable),
                          mstrMoneyText(dblVat), mstrMoneyText(dblTaxable + dblVat)}));
    QCOMPARE(roundtrip::takeShownMessages(env()), QStringList());
}

} // namespace

class TestExpenseChanges : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void changedBoxReachesTheTotals_data();
    void changedBoxReachesTheTotals();
    void leaveWithoutChangeKeepsTheSplit_data();
    void leaveWithoutChangeKeepsTheSplit();
    void changedTaxableReachesTheVat_data();
    void changedTaxableReachesTheVat();
    void leftBoxReachesTheTotals_data();
    void leftBoxReachesTheTotals();
    void cancelLeavesABoxAtFaultUnchecked_data();
    void cancelLeavesABoxAtFaultUnchecked();
    void leftTaxableReachesTheVat_data();
    void leftTaxableReachesTheVat();
};

// The ways, with the boxes each leaves, for every wizard and field.
static void addWayRows(const QStringList &lstWizards, const QStringList &lstFields)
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
        {"Ctrl+Z", Way::UndoKey, "10", ""},
    };
    for (int k = 0; k < lstWizards.size(); ++k)
        for (const QString &field : lstFields)
            for (const auto &way : ways)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(lstWizards.at(k), field,
                                                                        QLatin1String(way.name))))
                    << k << field << int(way.way) << QString::fromLatin1(way.whole)
                    << QString::fromLatin1(way.decimals);
}

void TestExpenseChanges::changedBoxReachesTheTotals_data()
{
    QStringList names;
    for (const Wizard &wiz : wizards())
        names << QString::fromLatin1(wiz.window);
    addWayRows(names, {QStringLiteral("SpeseBanca"), QStringLiteral("Trasporto")});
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
        typeBothExpenses(w);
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

        finishAndCheckStored(w, wiz, dblBank, dblTransport, expected);
    });
}

// The expense boxes entered and left again without a change (by Tab, by
// a click elsewhere) recompute nothing: a VAT split made since stays on
// screen and is stored.
void TestExpenseChanges::leaveWithoutChangeKeepsTheSplit_data()
{
    QTest::addColumn<int>("wizard");
    const QList<Wizard> all = wizards();
    for (int k = 0; k < all.size(); ++k)
        QTest::newRow(all.at(k).window) << k;
}

void TestExpenseChanges::leaveWithoutChangeKeepsTheSplit()
{
    QFETCH(int, wizard);
    const Wizard wiz = wizards().at(wizard);
    throughNew(wiz, [&](QWidget *w) {
        if (wiz.unpricedRows)
            priceEveryRow(w, wiz.unpricedRows);
        mType(w, "txtSpeseBancaInt", QStringLiteral("10"));
        mKeys(QStringLiteral(",75"));
        mTab();
        // 1,00 of the taxable at 10 %.
        mSplitVat(w, QString(), QStringLiteral("1,00"), QStringLiteral("10"));
        const FlexGrid *vat = mChild<FlexGrid>(w, "flexIva");
        QCOMPARE(vat->textMatrix(2, 2), QStringLiteral("1,00"));
        const QStringList split = mGridTexts(vat);
        const QString strTotal = mChild<QLabel>(w, "lblTotale")->text();
        // The wizard active again once the split's dialog is gone.
        mRefocus(mChild<QLineEdit>(w, "txtSpeseBancaInt"));
        for (const char *name : {"txtSpeseBancaInt", "txtTrasportoInt"}) {
            mTypeInto(w, name, QString());
            mTab();
        }
        mTypeInto(w, "txtSpeseBancaDec", QString());
        mTypeInto(w, "txtTrasportoInt", QString());
        mTab();
        QCOMPARE(mGridTexts(vat), split);
        QCOMPARE(mChild<QLabel>(w, "lblTotale")->text(), strTotal);
        roundtrip::nextToFine(w, wiz.reg->preview);
        QVERIFY2(mblnWaitFor([w] { return !w->isVisible(); }),
                 qPrintable(roundtrip::takeShownMessages(env()).join(QStringLiteral(" / "))));
        QCOMPARE(mlstFirstRow(wiz.select).value(5), strTotal);
        QCOMPARE(roundtrip::takeShownMessages(env()), QStringList());
    });
}

// The taxable of a VAT line changed in the same ways: leaving the box
// proposes the VAT of the taxable it now holds, and the document saved
// stores that taxable with its VAT.
void TestExpenseChanges::changedTaxableReachesTheVat_data()
{
    QStringList names;
    for (const VatWizard &wiz : vatWizards())
        names << QString::fromLatin1(wiz.window);
    addWayRows(names, {QStringLiteral("Imponibile")});
}

void TestExpenseChanges::changedTaxableReachesTheVat()
{
    QFETCH(int, wizard);
    QFETCH(QString, field);
    QFETCH(int, way);
    QFETCH(QString, whole);
    QFETCH(QString, decimals);
    const VatWizard wiz = vatWizards().at(wizard);
    // The taxable the way leaves.
    const double dblTaxable = amountOf((whole.isEmpty() ? QStringLiteral("0") : whole) + u',' + decimals);
    TestEnv testEnv;
    currentEnvSlot() = &testEnv;
    throughVatLine(wiz, dblTaxable, [&](QWidget *w) {
        change(w, field, Way(way));
        if (QTest::currentTestFailed())
            return;
        mTab();
        QCOMPARE(mText(w, "txtImponibileInt"), whole);
        QCOMPARE(mText(w, "txtImponibileDec"), decimals);
        QCOMPARE(shownVat(w), boxText(vatOf(dblTaxable, 22)));
    });
    if (!QTest::currentTestFailed())
        checkStoredLine(wiz, dblTaxable);
    currentEnvSlot() = nullptr;
}

// Both expenses counted at 10,75, then one changed: the bank to 2,50 (2,
// the comma counting it, 50 in its decimals), the transport to 103,75 (3
// after its whole part); the box it ends in is left by the way. The totals
// on screen follow the boxes: on the prices step, on the step Next leads to
// (its copies of the totals) and back on the prices step from either; the
// save stores the expenses and the totals; a cancel stores nothing.
void TestExpenseChanges::leftBoxReachesTheTotals_data()
{
    QTest::addColumn<int>("wizard");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("way");
    const QList<Wizard> all = leaveWizards();
    for (int k = 0; k < all.size(); ++k)
        for (const QString &field : {QStringLiteral("SpeseBanca"), QStringLiteral("Trasporto")})
            for (const auto &way : kLeaves)
                QTest::newRow(qPrintable(QStringLiteral("%1 %2, %3").arg(nameOf(all.at(k)), field,
                                                                        QLatin1String(way.name))))
                    << k << field << int(way.way);
}

void TestExpenseChanges::leftBoxReachesTheTotals()
{
    QFETCH(int, wizard);
    QFETCH(QString, field);
    QFETCH(int, way);
    const Leave leave = Leave(way);
    const Wizard wiz = leaveWizards().at(wizard);
    throughNew(wiz, [&](QWidget *w) {
        if (wiz.unpricedRows)
            priceEveryRow(w, wiz.unpricedRows);
        typeBothExpenses(w);
        const int intPrices = roundtrip::stepOf(w);
        if (field == u"SpeseBanca") {
            mType(w, "txtSpeseBancaInt", QStringLiteral("2"));
            mKeys(QStringLiteral(",50"));
            QCOMPARE(mFocusName(), QStringLiteral("txtSpeseBancaDec"));
        } else {
            mTypeInto(w, "txtTrasportoInt", QStringLiteral("3"));
            QCOMPARE(mFocusName(), QStringLiteral("txtTrasportoInt"));
        }
        const double dblBank = expenseOf(w, QStringLiteral("SpeseBanca"));
        const double dblTransport = expenseOf(w, QStringLiteral("Trasporto"));
        const Totals expected = expectedTotals(w, dblBank, dblTransport);

        leaveBy(w, leave);
        if (QTest::currentTestFailed())
            return;
        if (blnCancels(leave)) {
            QCOMPARE(mlstFirstRow(wiz.select), QStringList());
            return;
        }
        if (blnForward(leave)) {
            // The withholding step's copies of the totals.
            QCOMPARE(mChild<QLabel>(w, "lblTotMerceRitAcc")->text(), expected.goods);
            QCOMPARE(mChild<QLabel>(w, "lblTotaleRitAcc")->text(), expected.total);
            mKey(Qt::Key_F3);
        } else if (blnBackward(leave)) {
            mKey(Qt::Key_F2);
        }
        QCOMPARE(roundtrip::stepOf(w), intPrices);
        QCOMPARE(expenseOf(w, QStringLiteral("SpeseBanca")), dblBank);
        QCOMPARE(expenseOf(w, QStringLiteral("Trasporto")), dblTransport);
        QCOMPARE(describe(shownTotals(w)), describe(expected));

        finishAndCheckStored(w, wiz, dblBank, dblTransport, expected);
    });
}

// A bank code that no bank has, typed on the header step and left by Esc
// or "Annulla": the wizard closes at once, as a cancel does, with no
// lookup of the box (no message "not found") and nothing stored.
void TestExpenseChanges::cancelLeavesABoxAtFaultUnchecked_data()
{
    QTest::addColumn<int>("wizard");
    QTest::addColumn<int>("way");
    const QList<Wizard> all = leaveWizards();
    for (int k = 0; k < all.size(); ++k)
        for (const auto &way : kLeaves)
            if (blnCancels(way.way))
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(nameOf(all.at(k)), QLatin1String(way.name))))
                    << k << int(way.way);
}

void TestExpenseChanges::cancelLeavesABoxAtFaultUnchecked()
{
    QFETCH(int, wizard);
    QFETCH(int, way);
    const Wizard wiz = leaveWizards().at(wizard);
    throughNew(wiz, [&](QWidget *w) {
        while (roundtrip::stepOf(w) > 0) {
            const int intStep = roundtrip::stepOf(w);
            mKey(Qt::Key_F3);
            QVERIFY(mblnWaitFor([w, intStep] { return roundtrip::stepOf(w) < intStep; }));
        }
        roundtrip::takeShownMessages(env());
        mType(w, "txtCodBanca", QStringLiteral("999"));
        QCOMPARE(mFocusName(), QStringLiteral("txtCodBanca"));
        leaveBy(w, Leave(way));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(roundtrip::takeShownMessages(env()), QStringList());
        QCOMPARE(mlstFirstRow(wiz.select), QStringList());
    });
}

// The taxable of a VAT line being edited, counted at 10,75, then changed to
// 20,50 (20, the comma proposing the VAT of 20,75, 50 in its decimals) and
// its decimals left by each way that stays in the wizard: the VAT proposed,
// on the VAT step again after Next or Back, is that of 20,50; the line saved
// and the document stored hold the two.
void TestExpenseChanges::leftTaxableReachesTheVat_data()
{
    QTest::addColumn<int>("wizard");
    QTest::addColumn<int>("way");
    const QList<VatWizard> all = vatWizards();
    for (int k = 0; k < all.size(); ++k)
        for (const auto &way : kLeaves)
            if (!blnCancels(way.way))
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(all.at(k).window),
                                                                     QLatin1String(way.name))))
                    << k << int(way.way);
}

void TestExpenseChanges::leftTaxableReachesTheVat()
{
    QFETCH(int, wizard);
    QFETCH(int, way);
    const Leave leave = Leave(way);
    const VatWizard wiz = vatWizards().at(wizard);
    TestEnv testEnv;
    currentEnvSlot() = &testEnv;
    throughVatLine(wiz, 20.5, [&](QWidget *w) {
        mType(w, "txtImponibileInt", QStringLiteral("20"));
        mKeys(QStringLiteral(",50"));
        QCOMPARE(mFocusName(), QStringLiteral("txtImponibileDec"));
        if (leave == Leave::ClickElsewhere)
            QTest::mouseClick(box(w, QStringLiteral("txtIvaInt")), Qt::LeftButton);
        else
            leaveBy(w, leave);
        if (QTest::currentTestFailed())
            return;
        if (blnForward(leave))
            mKey(Qt::Key_F3);
        else if (blnBackward(leave))
            mKey(Qt::Key_F2);
        QCOMPARE(roundtrip::stepOf(w), 1);
        QCOMPARE(mText(w, "txtImponibileInt") + u',' + mText(w, "txtImponibileDec"), QStringLiteral("20,50"));
        QCOMPARE(shownVat(w), boxText(vatOf(20.5, 22)));
    });
    if (!QTest::currentTestFailed())
        checkStoredLine(wiz, 20.5);
    currentEnvSlot() = nullptr;
}

QTEST_MAIN(TestExpenseChanges)
#include "tst_expensechanges.moc"
