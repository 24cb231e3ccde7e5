// Every date the user types in a split date field, in every window that
// owns one, driven by the keyboard alone: Tab from any box of the date goes
// on to the field after it, Shift+Tab from the day back to the field before
// it and from the month or the year back to the day; a date typed in one go
// after Tab, or after a click into the day, is the date the boxes hold,
// whatever they held before. Keys are pressed and released in the control
// that has the focus, as the keyboard delivers them.
#include "datetyping.h"
#include "roundtrip/invoices.h"

#include "accounting/frmwizanaprimanota.h"
#include "app/wiring.h"
#include "core/session.h"
#include "core/today.h"
#include "purchases/frmwizanadocumentoacquisto.h"
#include "sales/credit_notes/frmwizananotacredito.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "sales/invoices/frmwizanafatturaaccimm.h"
#include "sales/invoices/frmwizanafatturadiff.h"
#include "sales/quotes/frmwizanapreventivo.h"
#include "ui/documentwizard.h"
#include "warehouse/frmanamovimentimagazzino.h"

#include <QLabel>
#include <QTest>

#include <functional>

namespace {

constexpr int kYear = 2026;

// Opens the window (its RunMe, which returns when it closes).
using Opener = std::function<void(CallerGrid &)>;
// Brings the step of the date on screen; none for a date of the first step.
using Reach = std::function<void(QWidget *)>;

// One date of one window: the window, the way to its step, the field
// before the date in the tab order, the date's boxes (no year box: the
// year is a label), the field after it.
struct DateRow
{
    const char *row;
    const char *window;
    Opener open;
    Reach reach;
    const char *before, *day, *month, *year, *after;
};

int stepOf(QWidget *w) { return static_cast<DocumentWizard *>(w)->intCurrentStep(); }

// Next until the wizard shows intStep; the messages shown say why not.
void nextTo(QWidget *w, int intStep, TestEnv &env)
{
    for (int i = 0; i < 6 && stepOf(w) != intStep; ++i)
        mKey(Qt::Key_F2);
    QVERIFY2(stepOf(w) == intStep, qPrintable(QStringLiteral("stopped on step %1: %2")
                                                  .arg(stepOf(w))
                                                  .arg(roundtrip::takeShownMessages(env).join(u';'))));
}

// The header of an accompanying invoice or a delivery note taken from
// quote 4 (its customer, payment term and priced row), the reason V.
void headerFromQuote(QWidget *w)
{
    roundtrip::confirmCode(w, "txtCodPreventivo", QStringLiteral("4"));
    roundtrip::confirmCode(w, "txtCodCausale", QStringLiteral("V"));
}

TestEnv *g_env = nullptr;

const QList<DateRow> &rows()
{
    static const Opener invoiceAcc = [](CallerGrid &c) {
        bool blnPreview = false;
        frmWizAnaFatturaAccImm::RunMe(1, QStringLiteral("ACC"), &c.grid, &c.panel, blnPreview);
    };
    static const Opener ddt = [](CallerGrid &c) {
        bool blnPreview = false;
        frmWizAnaBolla::RunMe(1, &c.grid, &c.panel, blnPreview);
    };
    static const Opener purchase = [](CallerGrid &c) {
        bool blnPreview = false;
        frmWizAnaDocumentoAcquisto::RunMe(1, &c.grid, &c.panel, blnPreview);
    };
    static const Opener journal = [](CallerGrid &c) { frmWizAnaPrimaNota::RunMe(1, &c.grid, &c.panel); };
    static const Reach invoiceTransport = [](QWidget *w) {
        headerFromQuote(w);
        nextTo(w, 4, *g_env);
    };
    static const Reach ddtTransport = [](QWidget *w) {
        headerFromQuote(w);
        nextTo(w, 3, *g_env);
    };
    static const QList<DateRow> list = {
        {"invoice date", "frmWizAnaFatturaAccImm", invoiceAcc, {}, "txtNumeroFattura", "txtGiornoFattura",
         "txtMeseFattura", nullptr, "txtCodPreventivo"},
        {"invoice pick-up", "frmWizAnaFatturaAccImm", invoiceAcc, invoiceTransport, "txtNote", "txtGiornoRitiro",
         "txtMeseRitiro", "txtAnnoRitiro", "txtGiornoInizioTrasporto"},
        {"invoice transport start", "frmWizAnaFatturaAccImm", invoiceAcc, invoiceTransport, "txtGiornoRitiro",
         "txtGiornoInizioTrasporto", "txtMeseInizioTrasporto", "txtAnnoInizioTrasporto", "cmbOraInizioTrasporto"},
        {"deferred invoice date", "frmWizAnaFatturaDiff",
         [](CallerGrid &c) {
             bool blnPreview = false;
             frmWizAnaFatturaDiff::RunMe(1, &c.grid, &c.panel, blnPreview);
         },
         {}, "txtNumeroFattura", "txtGiornoFattura", "txtMeseFattura", nullptr, "txtCodCausale"},
        {"credit note date", "frmWizAnaNotaCredito",
         [](CallerGrid &c) {
             bool blnPreview = false;
             frmWizAnaNotaCredito::RunMe(1, &c.grid, &c.panel, blnPreview);
         },
         {}, "txtNumeroDoc", "txtGiornoDoc", "txtMeseDoc", nullptr, "txtCodCausale"},
        {"delivery note date", "frmWizAnaBolla", ddt, {}, "txtNumeroDDT", "txtGiornoDDT", "txtMeseDDT", nullptr,
         "txtCodPreventivo"},
        {"delivery note pick-up", "frmWizAnaBolla", ddt, ddtTransport, "txtNote", "txtGiornoRitiro", "txtMeseRitiro",
         "txtAnnoRitiro", "txtGiornoInizioTrasporto"},
        {"delivery note transport start", "frmWizAnaBolla", ddt, ddtTransport, "txtGiornoRitiro",
         "txtGiornoInizioTrasporto", "txtMeseInizioTrasporto", "txtAnnoInizioTrasporto", "cmbOraInizioTrasporto"},
        {"quote date", "frmWizAnaPreventivo",
         [](CallerGrid &c) {
             bool blnPreview = false;
             frmWizAnaPreventivo::RunMe(1, &c.grid, &c.panel, blnPreview);
         },
         {}, "txtNumeroDoc", "txtGiornoDoc", "txtMeseDoc", nullptr, "txtCodCliente"},
        {"purchase registration date", "frmWizAnaDocumentoAcquisto", purchase, {}, "txtProtocollo", "txtGiornoReg",
         "txtMeseReg", nullptr, "txtNumeroDoc"},
        {"purchase document date", "frmWizAnaDocumentoAcquisto", purchase, {}, "txtNumeroDoc", "txtGiornoDoc",
         "txtMeseDoc", "txtAnnoDoc", "txtCodFornitore"},
        {"journal registration date", "frmWizAnaPrimaNota", journal, {}, "txtNumeroRegistrazione", "txtGiornoReg",
         "txtMeseReg", nullptr, "txtCodCausaleCont"},
        {"journal document date", "frmWizAnaPrimaNota", journal, {}, "txtNumeroDoc", "txtGiornoDoc", "txtMeseDoc",
         "txtAnnoDoc", "txtCodCliFor"},
        {"stock movement date", "frmAnaMovimentiMagazzino",
         [](CallerGrid &c) { frmAnaMovimentiMagazzino::RunMe(1, &c.grid, &c.panel, QString()); }, {}, "txtNumero",
         "txtGiornoReg", "txtMeseReg", nullptr, "txtCodArticolo"},
    };
    return list;
}

// Tab and Shift+Tab from each box of the date: "box>where Tab went<where
// Shift+Tab went" for each.
QStringList tabMoves(QWidget *w, const DateRow &r)
{
    QStringList moves;
    for (const char *box : {r.day, r.month, r.year}) {
        if (!box)
            continue;
        auto *txt = mChild<QLineEdit>(w, box);
        mClickInto(txt);
        mKeyAsTyped(Qt::Key_Tab);
        QString strMove = QString::fromLatin1(box) + u'>' + mFocusName();
        mClickInto(txt);
        mKeyAsTyped(Qt::Key_Backtab, Qt::ShiftModifier);
        moves << strMove + u'<' + mFocusName();
    }
    return moves;
}

// The date typed in one go into the day box, entered by Tab from the field
// before it and by a click, over boxes full and boxes part filled: what
// the boxes hold after each, "day/month[/year]".
QStringList typedInOneGo(QWidget *w, const DateRow &r)
{
    auto *day = mChild<QLineEdit>(w, r.day);
    auto *month = mChild<QLineEdit>(w, r.month);
    auto *year = r.year ? mChild<QLineEdit>(w, r.year) : nullptr;
    auto *before = mChild<QWidget>(w, r.before);
    QStringList held;
    for (const QStringList &fill : {QStringList{"28", "12", "2024"}, QStringList{"3", "", "20"}}) {
        for (const bool blnByTab : {true, false}) {
            day->setText(fill.at(0));
            month->setText(fill.at(1));
            if (year)
                year->setText(fill.at(2));
            if (blnByTab) {
                mRefocus(before);
                mKeyAsTyped(Qt::Key_Tab);
                if (mFocusName() != QLatin1String(r.day)) {
                    held << QStringLiteral("Tab from %1 went to %2").arg(QLatin1String(r.before), mFocusName());
                    continue;
                }
            } else {
                mClickInto(day);
            }
            mDigitsAsTyped(year ? QStringLiteral("15012025") : QStringLiteral("1501"));
            QString strHeld = day->text() + u'/' + month->text();
            if (year)
                strHeld += u'/' + year->text();
            held << strHeld;
        }
    }
    return held;
}

} // namespace

class TestSplitDateKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QApplication::setEffectEnabled(Qt::UI_General, false);
        mWireWindowsOnce();
    }
    void cleanup() { mSetTodayOverride(QDate()); }
    void everyDateByKeys_data();
    void everyDateByKeys();
};

void TestSplitDateKeys::everyDateByKeys_data()
{
    QTest::addColumn<int>("index");
    for (int i = 0; i < rows().size(); ++i)
        QTest::newRow(rows().at(i).row) << i;
}

void TestSplitDateKeys::everyDateByKeys()
{
    QFETCH(int, index);
    const DateRow &r = rows().at(index);
    TestEnv env;
    g_env = &env;
    mUseWorkingYear(kYear);
    SessionValues s = currentSession();
    s.blnWithholding = false;
    setCurrentSession(s);
    mSetTodayOverride(QDate(kYear, 3, 5));
    invoices::insertMasters();
    roundtrip::insertQuoteToCopy(kYear, "RB30", "riba 30 gg", QStringLiteral("15,00"));

    QStringList moves, held;
    bool blnShown = false;
    mWhenDialog(QString::fromLatin1(r.window), [&](QWidget *w) {
        if (!w)
            return;
        blnShown = true;
        if (r.reach)
            r.reach(w);
        if (QTest::currentTestFailed())
            return;
        moves = tabMoves(w, r);
        held = typedInOneGo(w, r);
        mKey(Qt::Key_Escape);
    });
    CallerGrid caller(QStringLiteral("<Numero |<Data"), QStringLiteral("documenti"));
    r.open(caller);
    g_env = nullptr;
    QVERIFY2(blnShown, r.window);
    if (QTest::currentTestFailed())
        return;

    const QString strDay = QString::fromLatin1(r.day);
    QStringList expectedMoves{strDay + u'>' + QLatin1String(r.after) + u'<' + QLatin1String(r.before)};
    for (const char *box : {r.month, r.year})
        if (box)
            expectedMoves << QString::fromLatin1(box) + u'>' + QLatin1String(r.after) + u'<' + strDay;
    const QString strDate = r.year ? QStringLiteral("15/01/2025") : QStringLiteral("15/01");
    QCOMPARE(moves + held, expectedMoves + QStringList({strDate, strDate, strDate, strDate}));
}

QTEST_MAIN(TestSplitDateKeys)
#include "tst_splitdatekeys.moc"
