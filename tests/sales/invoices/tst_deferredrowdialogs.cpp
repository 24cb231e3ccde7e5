// The two row dialogs of the deferred invoice driven by keys: the new row
// ("Seleziona Articolo": an article looked up, a free article, a comment;
// the quantity, unit and description as handed back; the refusals that keep
// it open) and the row edit ("Modifica Articolo": unit, quantity and
// description of a row, a comment's description only); a quantity pasted
// with a leading minus in either.
#include "windowdriver.h"

#include "core/session.h"
#include "sales/invoices/frmmodificaarticolo.h"
#include "sales/invoices/frmselarticolo.h"
#include "ui/limitlines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

void useDecimals(int intDecQty)
{
    SessionValues s = currentSession();
    s.intDecMoney = 2;
    s.intDecQty = intDecQty;
    setCurrentSession(s);
}

QString messageIds(TestEnv &env)
{
    QStringList ids;
    for (int id : env.messages().ids())
        ids << QString::number(id);
    return ids.join(',');
}

// A text of intBreaks CR LF line breaks: "l0", "l1", ...
QString linesText(int intBreaks)
{
    QStringList lines;
    for (int i = 0; i <= intBreaks; ++i)
        lines << QStringLiteral("l%1").arg(i);
    return lines.join(QStringLiteral("\r\n"));
}

// Chooses the row kind in the list with the keys.
void chooseKind(QWidget *d, int intIndex)
{
    // Each choice moves the focus on (to the description): back to the list.
    auto *cmb = mChild<QComboBox>(d, "cmbTipoArticolo");
    for (int i = cmb->currentIndex(); i < intIndex; ++i) {
        cmb->setFocus();
        mKey(Qt::Key_Down);
    }
    QCOMPARE(cmb->currentIndex(), intIndex);
}

struct SelResult
{
    int result = 0;
    QString row;  // "kind|code|qty|unit|desc"
};

// Runs frmSelArticolo with the steps given and returns what it handed back.
SelResult runSel(const std::function<void(QWidget *)> &steps)
{
    mWhenDialog(QStringLiteral("frmSelArticolo"), steps);
    SelResult r;
    QString code, qty, unit, desc, kind;
    r.result = frmSelArticolo::RunMe(code, qty, unit, desc, kind);
    r.row = QStringList{kind, code, qty, unit, desc}.join('|');
    return r;
}

} // namespace

class TestDeferredRowDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void newRow_data();
    void newRow();
    void articleLookedUpByKeyLeaveAndOk();
    void editRow_data();
    void editRow();
    void pastedQuantity_data();
    void pastedQuantity();
};

void TestDeferredRowDialogs::init()
{
    useDecimals(2);
}

void TestDeferredRowDialogs::newRow_data()
{
    QTest::addColumn<int>("decQty");
    QTest::addColumn<int>("kind");  // the list's index
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("qtyInt");
    QTest::addColumn<QString>("qtyDec");  // "=" leaves the box as opened
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("row");       // handed back after F2, or "" when it stays open
    QTest::addColumn<QString>("messages");
    QTest::addColumn<QString>("focus");     // after a refusal

    const QString s = QStringLiteral("=");
    QTest::newRow("article, unit capitalised") << 2 << 0 << "a01" << "3" << s << "" << ""
                                               << "SART|A01|3,00|Pz|Bullone" << "" << "";
    QTest::newRow("007 and 5") << 2 << 1 << "" << "007" << "5" << " h " << "Montaggio"
                               << "NART||7,50|h|Montaggio" << "" << "";
    QTest::newRow("only decimals") << 2 << 1 << "" << "" << "25" << "h" << "x" << "NART||0,25|h|X" << "" << "";
    QTest::newRow("decimals emptied") << 2 << 1 << "" << "12" << "" << "h" << "x" << "NART||12,00|h|X" << ""
                                      << "";
    QTest::newRow("three decimals") << 3 << 1 << "" << "3" << "125" << "h" << "x" << "NART||3,125|h|X" << ""
                                    << "";
    QTest::newRow("zero quantity") << 2 << 1 << "" << "0" << "00" << "h" << "x" << "" << "159" << "txtQuantitaInt";
    QTest::newRow("free without unit") << 2 << 1 << "" << "1" << s << " " << "x" << "" << "159"
                                       << "txtUnitaMisura";
    QTest::newRow("free without description") << 2 << 1 << "" << "1" << s << "h" << "  " << "" << "159"
                                              << "txtDescArticolo";
    QTest::newRow("article without code") << 2 << 0 << "" << "1" << s << "" << "" << "" << "159"
                                          << "txtCodArticolo";
    QTest::newRow("empty comment") << 2 << 2 << "" << "" << s << "" << "" << "COMM||||" << "" << "";
    QTest::newRow("blanks before a small letter") << 2 << 2 << "" << "" << s << "" << "  word"
                                                  << "COMM||||word" << "" << "";
    QTest::newRow("twelve line breaks") << 2 << 2 << "" << "" << s << "" << linesText(12)
                                        << "COMM||||L" + linesText(10).mid(1) + " l11 l12" << "" << "";
}

void TestDeferredRowDialogs::newRow()
{
    QFETCH(int, decQty);
    QFETCH(int, kind);
    QFETCH(QString, code);
    QFETCH(QString, qtyInt);
    QFETCH(QString, qtyDec);
    QFETCH(QString, unit);
    QFETCH(QString, desc);
    QFETCH(QString, row);
    QFETCH(QString, focus);
    TestEnv env;
    useDecimals(decQty);
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'bullone', 'pz')");
    QString strFocus;
    bool blnOpen = false;
    const SelResult r = runSel([&](QWidget *d) {
        chooseKind(d, kind);
        if (kind == 0) {
            mType(d, "txtCodArticolo", code);
            mKey(Qt::Key_F9);
        }
        if (kind != 2) {
            mType(d, "txtQuantitaInt", qtyInt);
            if (qtyDec != QLatin1String("="))
                mType(d, "txtQuantitaDec", qtyDec);
        }
        if (kind == 1)
            mType(d, "txtUnitaMisura", unit);
        // Pasted: the Enter filter holds typed line breaks only.
        if (!desc.isEmpty()) {
            auto *txt = mChild<QPlainTextEdit>(d, "txtDescArticolo");
            txt->setFocus();
            txt->selectAll();
            txt->insertPlainText(QString(desc).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
        mKey(Qt::Key_F2);
        blnOpen = d->isVisible();
        strFocus = mFocusName();
        if (blnOpen)
            mKey(Qt::Key_Escape);
    });
    QTEST(messageIds(env), "messages");
    if (row.isEmpty()) {
        QVERIFY(blnOpen);
        QCOMPARE(strFocus, focus);
        QCOMPARE(r.result, 0);
        QCOMPARE(r.row, QStringLiteral("||||"));
    } else {
        QCOMPARE(r.result, -1);
        QCOMPARE(r.row, row);
    }
}

// The code box: F9 looks a code up (another letter case too) and moves on;
// an unknown code is emptied with 162 and keeps the focus; leaving the box
// looks a changed code up; F2 with a typed code not looked up looks it up
// first, so the row never takes another article's description or unit.
void TestDeferredRowDialogs::articleLookedUpByKeyLeaveAndOk()
{
    TestEnv env;
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) "
                  "VALUES ('A01', 'bullone', 'pz'), ('B01', 'dado', 'kg')");
    QStringList seen;
    const auto state = [&seen](QWidget *d) {
        seen << mFocusName() + "|" + mText(d, "txtCodArticolo") + "|"
                    + mstrMultiLineText(mChild<QPlainTextEdit>(d, "txtDescArticolo")) + "|"
                    + mText(d, "txtUnitaMisura");
    };
    SelResult r = runSel([&](QWidget *d) {
        seen << mFocusName() + "|" + QString::number(mChild<QWidget>(d, "txtUnitaMisura")->focusPolicy())
                    + QString::number(mChild<QWidget>(d, "lblUnitaMisura")->isVisible());
        mType(d, "txtCodArticolo", QStringLiteral("zz"));
        mKey(Qt::Key_F9);
        state(d);
        mType(d, "txtCodArticolo", QStringLiteral("b01"));
        mKey(Qt::Key_Tab);  // leaving looks it up
        state(d);
        mType(d, "txtQuantitaInt", QStringLiteral("2"));
        // A code typed after the lookup and not confirmed: OK looks it up.
        mType(d, "txtCodArticolo", QStringLiteral("A01"));
        mKey(Qt::Key_F2);
    });
    QCOMPARE(r.result, -1);
    QCOMPARE(r.row, QStringLiteral("SART|A01|2,00|Pz|Bullone"));
    QCOMPARE(seen, QStringList({"txtCodArticolo|00", "txtCodArticolo|||", "cmdTrovaArticolo|B01|Dado|Kg"}));
    QCOMPARE(messageIds(env), QStringLiteral("162"));
    // An unknown code typed and F2: 162, the dialog stays open; closed: 0.
    env.messages().clear();
    seen.clear();
    r = runSel([&](QWidget *d) {
        mType(d, "txtCodArticolo", QStringLiteral("B01"));
        mKey(Qt::Key_F9);
        mType(d, "txtQuantitaInt", QStringLiteral("1"));
        mType(d, "txtCodArticolo", QStringLiteral("ZZ"));
        mKey(Qt::Key_F2);
        seen << QString::number(d->isVisible());
        state(d);
        // A free article: the unit is typed, under its caption; Enter stops
        // at 10 line breaks.
        chooseKind(d, 1);
        seen << mFocusName() + "|" + QString::number(mChild<QWidget>(d, "txtUnitaMisura")->focusPolicy())
                    + QString::number(mChild<QWidget>(d, "lblUnitaMisura")->isVisible());
        for (int i = 0; i < 12; ++i)
            mKey(Qt::Key_Return);
        seen << QString::number(mintCountLineBreaks(mstrMultiLineText(mChild<QPlainTextEdit>(d, "txtDescArticolo"))));
        mKey(Qt::Key_Escape);
    });
    QCOMPARE(r.result, 0);
    QCOMPARE(r.row, QStringLiteral("||||"));
    QCOMPARE(seen, QStringList({"1", "txtCodArticolo|||", "txtDescArticolo|111", "10"}));
    QCOMPARE(messageIds(env), QStringLiteral("162"));
}

void TestDeferredRowDialogs::editRow_data()
{
    QTest::addColumn<int>("decQty");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("qty");        // passed in
    QTest::addColumn<QString>("opened");     // "unit|int|dec|desc", "-" for disabled boxes
    QTest::addColumn<QString>("typeInt");    // "=" leaves the box as opened
    QTest::addColumn<QString>("typeDec");
    QTest::addColumn<QString>("typeUnit");
    QTest::addColumn<QString>("back");       // "unit|qty|desc" after F2, "" when it stays open
    QTest::addColumn<QString>("messages");

    const QString s = QStringLiteral("=");
    QTest::newRow("12,5") << 2 << "SART" << "12,5" << "Pz|12|5|Dado" << s << s << s << "Pz|12,50|Dado" << "";
    QTest::newRow("7") << 2 << "NART" << "7" << "Pz|7|00|Dado" << s << s << s << "Pz|7,00|Dado" << "";
    QTest::newRow("7, three decimals") << 3 << "NART" << "7" << "Pz|7|000|Dado" << s << s << s << "Pz|7,000|Dado"
                                       << "";
    QTest::newRow("group points") << 2 << "SART" << "1.234,5" << "Pz|1.234|5|Dado" << s << s << s
                                  << "Pz|1234,50|Dado" << "";
    QTest::newRow("longer decimals kept") << 2 << "NART" << "1,5" << "Pz|1|5|Dado" << s << "12345" << s
                                          << "Pz|1,12345|Dado" << "";
    QTest::newRow("unit emptied") << 2 << "NART" << "1,00" << "Pz|1|00|Dado" << s << s << "" << "|1,00|Dado" << "";
    QTest::newRow("emptied") << 2 << "SART" << "1,00" << "Pz|1|00|Dado" << "" << "" << s << "" << "159";
    QTest::newRow("zeros") << 2 << "SART" << "1,00" << "Pz|1|00|Dado" << "000" << "0" << s << "" << "159";
    QTest::newRow("comment in small letters") << 2 << "comm" << "" << "-|-|-|Dado" << s << s << s << "||Dado"
                                              << "";
}

void TestDeferredRowDialogs::editRow()
{
    QFETCH(int, decQty);
    QFETCH(QString, kind);
    QFETCH(QString, qty);
    QFETCH(QString, typeInt);
    QFETCH(QString, typeDec);
    QFETCH(QString, typeUnit);
    QFETCH(QString, back);
    TestEnv env;
    useDecimals(decQty);
    QString opened, strFocus;
    bool blnOpen = false;
    mWhenDialog(QStringLiteral("frmModificaArticolo"), [&](QWidget *d) {
        strFocus = mFocusName();
        const auto shown = [d](const char *name) {
            auto *t = mChild<QLineEdit>(d, name);
            return t->isEnabled() ? t->text() : QStringLiteral("-");
        };
        opened = QStringList{shown("txtUnitaMisura"), shown("txtQuantitaInt"), shown("txtQuantitaDec"),
                             mstrMultiLineText(mChild<QPlainTextEdit>(d, "txtDescrizione"))}
                     .join('|');
        QCOMPARE(mChild<QLineEdit>(d, "txtQuantitaDec")->maxLength(), 5);
        if (typeUnit != QLatin1String("="))
            mType(d, "txtUnitaMisura", typeUnit);
        if (typeInt != QLatin1String("="))
            mType(d, "txtQuantitaInt", typeInt);
        if (typeDec != QLatin1String("="))
            mType(d, "txtQuantitaDec", typeDec);
        mKey(Qt::Key_F2);
        blnOpen = d->isVisible();
        if (blnOpen) {
            strFocus = mFocusName();
            mKey(Qt::Key_Escape);
        }
    });
    QString unit = QStringLiteral(" Pz "), quantity = qty, desc = QStringLiteral("  Dado ");
    const int r = frmModificaArticolo::RunMe(kind, unit, quantity, desc);
    QTEST(opened, "opened");
    QTEST(messageIds(env), "messages");
    if (back.isEmpty()) {
        QVERIFY(blnOpen);
        QCOMPARE(strFocus, QStringLiteral("txtQuantitaInt"));
        QCOMPARE(r, 0);
        QCOMPARE(QStringList({unit, quantity, desc}), QStringList({" Pz ", qty, "  Dado "}));
    } else {
        QCOMPARE(r, -1);
        QCOMPARE(QStringList({unit, quantity, desc}).join('|'), back);
        if (kind == QLatin1String("comm"))
            QCOMPARE(strFocus, QStringLiteral("txtDescrizione"));
    }
}

// A quantity pasted, in both dialogs: a leading "-" in either box goes from
// the box and the quantity counts without it; a box holding only "-" is no
// number; "-0" and "00" is a quantity of zeros, so missing.
void TestDeferredRowDialogs::pastedQuantity_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("qtyInt");   // pasted
    QTest::addColumn<QString>("qtyDec");
    QTest::addColumn<QString>("outcome");  // the quantity handed back, or "message focus[selected]"
    QTest::addColumn<QString>("boxes");    // the two boxes after F2

    for (const char *d : {"frmSelArticolo", "frmModificaArticolo"}) {
        const auto row = [d](const char *name) -> QTestData & {
            return QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(d), QLatin1String(name))))
                   << QString::fromLatin1(d);
        };
        row("-5") << "-5" << "" << "5,00" << "5|";
        row("3 and -5") << "3" << "-5" << "3,50" << "3|5";
        row("-007 and -5") << "-007" << "-5" << "7,50" << "007|5";
        row("-0 and 00") << "-0" << "00" << "159 txtQuantitaInt[]" << "0|00";
        row("a lone minus") << "-" << "00" << "161 txtQuantitaInt[-]" << "-|00";
        row("a lone minus in the decimals") << "-4" << "-" << "161 txtQuantitaDec[-]" << "4|-";
    }
    // The row edit reads the whole part in its Italian form: points only
    // between groups of three digits.
    QTest::newRow("frmModificaArticolo: -1.234 and 5") << "frmModificaArticolo" << "-1.234" << "5" << "1234,50"
                                                       << "1234|5";
    QTest::newRow("frmModificaArticolo: 12.34") << "frmModificaArticolo" << "12.34" << "00"
                                                << "161 txtQuantitaInt[12.34]" << "12.34|00";
}

void TestDeferredRowDialogs::pastedQuantity()
{
    QFETCH(QString, dialog);
    QFETCH(QString, qtyInt);
    QFETCH(QString, qtyDec);
    TestEnv env;
    QString strBoxes, strRefused;
    const auto paste = [&](QWidget *d) {
        mPaste(d, "txtQuantitaInt", qtyInt);
        mPaste(d, "txtQuantitaDec", qtyDec);
        mKey(Qt::Key_F2);
        strBoxes = mText(d, "txtQuantitaInt") + "|" + mText(d, "txtQuantitaDec");
        if (d->isVisible()) {
            auto *focus = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            strRefused = messageIds(env) + " " + mFocusName() + "[" + (focus ? focus->selectedText() : QString())
                         + "]";
            mKey(Qt::Key_Escape);
        }
    };
    QString strQty;
    if (dialog == QLatin1String("frmSelArticolo")) {
        const SelResult r = runSel([&](QWidget *d) {
            chooseKind(d, 1);
            mTypeInto(d, "txtDescArticolo", QStringLiteral("vite"));
            mType(d, "txtUnitaMisura", QStringLiteral("pz"));
            paste(d);
        });
        strQty = r.result == -1 ? r.row.section(u'|', 2, 2) : QString();
    } else {
        mWhenDialog(dialog, paste);
        QString unit = QStringLiteral("pz"), quantity = QStringLiteral("1,00"), desc = QStringLiteral("vite");
        if (frmModificaArticolo::RunMe(QStringLiteral("NART"), unit, quantity, desc) == -1)
            strQty = quantity;
    }
    QTEST(strRefused.isEmpty() ? strQty : strRefused, "outcome");
    QTEST(strBoxes, "boxes");
}

QTEST_MAIN(TestDeferredRowDialogs)
#include "tst_deferredrowdialogs.moc"
