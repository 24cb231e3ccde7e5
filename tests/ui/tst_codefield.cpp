// The code-field family on a small window with one payment-kind field and a
// box after it: the lookup on Tab and on F9, the refused code that keeps the
// focus once, the stored spelling of a code, the hints, and the find button
// (F11) with a picker that is cancelled or chooses; a field looked up on
// every leave and without the two keys.
#include "core/variant.h"
#include "windowdriver.h"

#include "ui/codefield.h"
#include "ui/lookups.h"
#include "ui/modaldialog.h"

namespace {

class Host : public ModalDialog
{
public:
    explicit Host(CodeField::SearchFn search)
    {
        setObjectName(QStringLiteral("host"));
        host = new CodeFieldHost(this);
        host->createHintLabels(this);
        field = CodeField::create(this, host, lookupTipoPagamento, QStringLiteral("TipoPagamento"));
        field->setLookup(&mvntGetTipoPagamento);
        field->setSearch(std::move(search));
        next = new QLineEdit(this);
        next->setObjectName(QStringLiteral("next"));
        QWidget::setTabOrder(field->txtCod(), next);
        auto *close = new QPushButton(QStringLiteral("Chiudi"), this);
        setCancelButton(close);
        connect(close, &QPushButton::clicked, this, &ModalDialog::mCancel);
    }
    int run() { return runModal(); }

    CodeFieldHost *host;
    CodeField *field;
    QLineEdit *next;
};

} // namespace

class TestCodeField : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leavingLooksTheCodeUp();
    void f9AndTheFindButton();
    void everyLeaveAndNoKeys();
    void findButtonLooksTheTypedCodeUpFirst_data();
    void findButtonLooksTheTypedCodeUpFirst();
};

void TestCodeField::leavingLooksTheCodeUp()
{
    TestEnv env;
    Host h({});
    QStringList seen;
    bool hintsIn = false, hintsOut = true;
    mWhenDialog(QStringLiteral("host"), [&](QWidget *) {
        QLineEdit *cod = h.field->txtCod();
        QLineEdit *des = h.field->txtDes();
        cod->setFocus(Qt::MouseFocusReason);
        hintsIn = h.host->lblConfCodice()->isVisible() && h.host->lblApriLista()->isVisible();
        // A known code in another letter case: the stored spelling, the
        // description with a capital, the focus moves on.
        QTest::keyClicks(cod, QStringLiteral("riba"));
        seen << QString::number(h.host->pending());
        mTab();
        seen << cod->text() << des->text() << des->toolTip() << mFocusName() << QString::number(h.host->pending());
        hintsOut = h.host->lblConfCodice()->isVisible();
        // An unknown code: 321, emptied, the focus kept once.
        cod->setFocus(Qt::MouseFocusReason);
        cod->selectAll();
        QTest::keyClicks(cod, QStringLiteral("XX"));
        mTab();
        seen << cod->text() << des->text() << mFocusName();
        mTab();
        seen << mFocusName();
        mKey(Qt::Key_Escape);
    });
    h.run();
    QVERIFY(hintsIn);
    QVERIFY(!hintsOut);
    QCOMPARE(seen, (QStringList{"21", "RIBA", "Ricevuta bancaria", "Ricevuta bancaria", "next", "0",
                                "", "", "txtCodTipoPagamento", "next"}));
    QCOMPARE(env.messages().ids(), QList<int>{321});
}

void TestCodeField::f9AndTheFindButton()
{
    TestEnv env;
    int searches = 0;
    int answer = 0;
    Host h([&](QString &code, QString &desc) {
        ++searches;
        if (answer == -1) {
            code = QStringLiteral("BB");
            desc = QStringLiteral("bonifico bancario");
        }
        return answer;
    });
    QStringList seen;
    mWhenDialog(QStringLiteral("host"), [&](QWidget *) {
        QLineEdit *cod = h.field->txtCod();
        QLineEdit *des = h.field->txtDes();
        cod->setFocus(Qt::MouseFocusReason);
        // F9 on an empty box: no message, the description emptied.
        des->setText(QStringLiteral("vecchia"));
        mKey(Qt::Key_F9);
        seen << des->text() << QString::number(h.host->pending());
        // F9 on a known code.
        QTest::keyClicks(cod, QStringLiteral("co"));
        mKey(Qt::Key_F9);
        seen << cod->text() << des->text() << QString::number(cod->cursorPosition());
        // F9 or F11 with a modifier do nothing.
        cod->clear();
        QTest::keyClicks(cod, QStringLiteral("zz"));
        mKey(Qt::Key_F9, Qt::ShiftModifier);
        mKey(Qt::Key_F11, Qt::ControlModifier);
        seen << cod->text() << QString::number(searches);
        // F11 cancelled: nothing changes, the code still pending.
        mKey(Qt::Key_F11);
        seen << cod->text() << QString::number(h.host->pending());
        // F11 choosing: both boxes filled, nothing pending.
        answer = -1;
        mKey(Qt::Key_F11);
        seen << cod->text() << des->text() << QString::number(h.host->pending()) << mFocusName();
        mTab();
        seen << mFocusName();
        mKey(Qt::Key_Escape);
    });
    h.run();
    QCOMPARE(seen, (QStringList{"", "0", "CO", "Contanti", "2", "zz", "0", "zz", "21", "BB", "Bonifico bancario", "0",
                                "txtCodTipoPagamento", "next"}));
    QCOMPARE(searches, 2);
    QCOMPARE(env.messages().count(), 0);
}

void TestCodeField::everyLeaveAndNoKeys()
{
    TestEnv env;
    int searches = 0;
    Host h([&](QString &, QString &) { return ++searches, 0; });
    h.field->setResolveOnEveryLeave(true);
    h.field->setCodeKeys(false);
    QStringList seen;
    mWhenDialog(QStringLiteral("host"), [&](QWidget *) {
        QLineEdit *cod = h.field->txtCod();
        QLineEdit *des = h.field->txtDes();
        cod->setFocus(Qt::MouseFocusReason);
        QTest::keyClicks(cod, QStringLiteral("co"));
        // No F9 and no F11: the code stays as typed, no picker.
        mKey(Qt::Key_F9);
        mKey(Qt::Key_F11);
        seen << cod->text() << QString::number(searches);
        mTab();
        seen << cod->text() << des->text();
        // Left unchanged, it is looked up again: gone meanwhile, 321 and
        // the focus kept.
        TestEnv::exec("DELETE FROM tb_tipo_pagamento WHERE A_CodTipoPagamento = 'CO'");
        cod->setFocus(Qt::MouseFocusReason);
        mTab();
        seen << cod->text() << des->text() << mFocusName();
        mKey(Qt::Key_Escape);
    });
    h.run();
    QCOMPARE(seen, (QStringList{"co", "0", "CO", "Contanti", "", "", "txtCodTipoPagamento"}));
    QCOMPARE(env.messages().ids(), QList<int>{321});
}

void TestCodeField::findButtonLooksTheTypedCodeUpFirst_data()
{
    // The wizards' find buttons take no focus; an entry window's take it
    // from the click.
    QTest::addColumn<int>("policy");
    QTest::newRow("no focus") << int(Qt::NoFocus);
    QTest::newRow("click focus") << int(Qt::ClickFocus);
}

void TestCodeField::findButtonLooksTheTypedCodeUpFirst()
{
    QFETCH(int, policy);
    TestEnv env;
    int searches = 0;
    Host h([&](QString &, QString &) { return ++searches, 0; });
    h.field->cmdTrova()->setFocusPolicy(Qt::FocusPolicy(policy));
    QStringList seen;
    mWhenDialog(QStringLiteral("host"), [&](QWidget *w) {
        // An unknown code typed, then a click on the find button: the
        // message, the box emptied and the focus kept in it, no picker.
        mType(w, "txtCodTipoPagamento", QStringLiteral("99"));
        mClick(w, "cmdTrovaTipoPagamento");
        seen << mText(w, "txtCodTipoPagamento") << QString::number(searches) << mFocusName();
        // The refused click's release is let go of as the event loop goes
        // on, before the user's next click.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Nothing pending any more: the second click opens it.
        mClick(w, "cmdTrovaTipoPagamento");
        seen << QString::number(searches);
        // A known code typed: looked up, then the picker opens.
        mType(w, "txtCodTipoPagamento", QStringLiteral("co"));
        mClick(w, "cmdTrovaTipoPagamento");
        seen << mText(w, "txtCodTipoPagamento") + "|" + mText(w, "txtDesTipoPagamento") << QString::number(searches);
        mKey(Qt::Key_Escape);
    });
    h.run();
    QCOMPARE(seen, (QStringList{"", "0", "txtCodTipoPagamento", "1", "CO|Contanti", "2"}));
    QCOMPARE(env.messages().ids(), QList<int>{321});
}

QTEST_MAIN(TestCodeField)
#include "tst_codefield.moc"
