// Every window with boxes that save (the masters' entry windows, a new
// record and a changed one, the prices of a price list, the warehouse
// movements, the settings, the renewal of a due date, the purchase document
// and the journal entry), a change typed into a box of each kind it has (a
// text, a code, an amount, a date) and the box left in each way a user
// leaves it: Tab, Shift+Tab, a click into another box, a click on the
// window's button (its save, a wizard's "Avanti", a price list's "Prezza"),
// that button's Alt key, Enter, Esc, the cancel button's Alt key, the close
// box, Alt+F4 and a click on another window of the program. The ways that
// keep the window open end with the window's save or its cancel. What the
// data file holds afterwards is what was typed when the user saved, and the
// whole file as it was when the user cancelled or closed the window, with no
// question asked; the screen agrees: the box shows what was typed while the
// window is open, and the list the window was opened from shows the change
// when it was saved and not otherwise.
//
// Each window is one of the program's modal dialogs: the window manager's
// Alt+F4 closes the active window, the dialog, as its close box does; the
// key itself reaches the program only where no manager takes it, so a row
// of Alt+F4 presses it in the box and then closes the window as the manager
// does.
#include "datafilesnapshot.h"
#include "keyboard/allstates.h"
#include "roundtrip/purchasejournal.h"

#include "app/mdifrmmain.h"
#include "core/db.h"

#include <QApplication>
#include <QDateEdit>
#include <QFile>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace winstates;

namespace {

using Opener = std::function<void(const Look &act, const std::function<void()> &check)>;

// A box of a window, its kind and what a change typed into it stores.
struct Box
{
    const char *kind;    // "text", "code", "amount", "date"
    const char *name;    // the box typed into (an amount's whole part, a date's day)
    int intTab;          // the page of tabMain the box is on; -1 no tabs
    const char *other;   // another box of that page, clicked into
    QString strTyped;    // typed over the box's text
    QString strShown;    // what the box shows once left
    const char *stored;  // the statement whose first cell is the stored value
    QString strStored;   // the stored value after a save
    // The list behind shows the box's text in its rows.
    bool blnInList = false;
    // A box of several lines.
    bool blnLines = false;
    // Only the window's button (its click, its Alt key) takes the value
    // typed into what is saved; any other save stores strUnpriced.
    bool blnButtonTakes = false;
    QString strUnpriced{};
};

// What Enter does in the window's boxes: it clicks the save button (the
// default one), it stays (a wizard's step), or the window has no default
// button and Enter no way out of a one-line box.
enum class Enter { Saves, Stays, None };

// A window of the table: opened in the state of the keyboard tables that
// changes its one record, with the boxes typed into; the list it is opened
// from (empty for none); its save and cancel.
struct Target
{
    const char *window;
    const char *state;
    const char *list;
    QList<Box> boxes;
    // Rows the window needs besides the state's own (a second code to
    // choose); run once the window is on screen.
    std::function<void()> more;
    const char *saveButton = "cmdSalva";
    Qt::Key saveAlt = Qt::Key_S;       // "F2 - &Salva"
    bool blnSaveKeyF2 = true;          // F2 saves; else the save is its button
    Enter enter = Enter::Saves;
    Qt::Key cancelAlt = Qt::Key_U;     // "ESC - Chi&udi", "Ann&ulla"
    // Opens the window for the change and runs act with it (nullptr when
    // it did not come up), then check once the window is gone and its
    // caller has done its part; unset: the state of the keyboard tables,
    // whose windows store what they store before they close.
    Opener open{};
    // The save button saves; else it moves on (a wizard's "Avanti"), and
    // the save is fin (Next up to the end and Fine).
    bool blnButtonSaves = true;
    std::function<void(QWidget *)> fin{};
    // A new record: fill types what it needs besides the box; a save
    // empties the window for the next record, which the user then closes.
    std::function<void(QWidget *)> fill{};
};

// The entry window state "new", fill typing the rest of the record.
Target newRecord(Target t, std::function<void(QWidget *)> fill)
{
    t.fill = std::move(fill);
    return t;
}

// A document of a wizard stored once by store on a data file of its own,
// kept; every row opens the document from its register on a copy of that
// file, with the session set as session sets it.
struct KeptDocument
{
    QTemporaryDir dir;
    qint64 id = 0;
};

Opener storedDocument(
    const char *key, std::function<void()> session, std::function<void(RoundTripContext &)> store,
    std::function<void(RoundTripContext &, bool, const std::function<void(QWidget *)> &)> through)
{
    return [=](const Look &act, const std::function<void()> &check) {
        static QMap<QString, std::shared_ptr<KeptDocument>> s_kept;
        TestEnv testEnv;
        currentEnvSlot() = &testEnv;
        RoundTripContext ctx{&testEnv, 0, {}};
        const QString strKey = QString::fromLatin1(key);
        std::shared_ptr<KeptDocument> &kept = s_kept[strKey];
        const QString strKept = kept ? kept->dir.filePath(QStringLiteral("MERVO.MDB")) : QString();
        if (!kept) {
            store(ctx);
            kept = std::make_shared<KeptDocument>();
            kept->id = ctx.id;
            mDbPoolClear();
            QVERIFY(QFile::copy(testEnv.dataFile(), kept->dir.filePath(QStringLiteral("MERVO.MDB"))));
        } else {
            mDbPoolClear();
            QVERIFY(QFile::remove(testEnv.dataFile()));
            QVERIFY(QFile::copy(strKept, testEnv.dataFile()));
            session();
            ctx.id = kept->id;
        }
        testEnv.messages().clear();
        if (!QTest::currentTestFailed())
            through(ctx, false, [&](QWidget *w) {
                act(w);
                if (!QTest::currentTestFailed())
                    check();
            });
        currentEnvSlot() = nullptr;
    };
}

void purchaseSession()
{
    mUseWorkingYear(purchasejournal::kYear);
    gstrWithholdingRate = QStringLiteral("20,00");
}

// The due dates' schedule of sales on the due-date fixture, its first due
// date renewed: "Rinnova" asks for the date, and the schedule stores it once
// the dialog is gone.
void renewFirstDueDate(const Look &act, const std::function<void()> &check)
{
    TestEnv testEnv;
    currentEnvSlot() = &testEnv;
    {
        duedates::FixtureScope fixture;
        duedates::openSchedule(1);
        if (mWaitWindow(QStringLiteral("frmListScadenze"))) {
            bool blnShown = false;
            mWhenDialog(QStringLiteral("frmSelData"), [&](QWidget *w) {
                blnShown = w != nullptr;
                act(w);
            });
            if (QAction *a = listButton(QStringLiteral("frmListScadenze"), QStringLiteral("rinnova")))
                a->trigger();
            QVERIFY(blnShown);
            check();
        }
    }
    currentEnvSlot() = nullptr;
}

// Day 20 of the month of the clock, where the date dialog opens.
QDate renewedTo()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), 20);
}

// A wizard changing a stored document: its "Avanti" (F2, Alt+A) moves on,
// "Annulla" (Esc, Alt+U) cancels, Next up to the end and Fine saves.
Target wizard(Target t, Opener open)
{
    t.saveButton = "cmdNav_2";
    t.saveAlt = Qt::Key_A;
    t.blnSaveKeyF2 = false;
    t.open = std::move(open);
    t.blnButtonSaves = false;
    t.enter = Enter::Stays;
    t.fin = [](QWidget *w) { roundtrip::nextToFine(w); };
    return t;
}

QList<Target> targets()
{
    const QString kNew = QStringLiteral("Nuova voce");
    return {
        {"frmAnaBanca", "modify", "frmListBanche",
         {{"text", "txtNome", -1, "txtAgenzia", kNew, kNew, "SELECT A_BanDescrizione FROM tb_banche", kNew, true},
          {"text", "txtABI", -1, "txtCAB", QStringLiteral("03069"), QStringLiteral("03069"),
           "SELECT A_BanABI FROM tb_banche", QStringLiteral("03069")}},
         {}},
        {"frmAnaConto", "modify", "frmListConti",
         {{"text", "txtDescrizione", -1, "txtCodMastro", kNew, kNew, "SELECT A_ContoDescrizione FROM tb_conti", kNew,
           true}},
         {}},
        {"frmAnaUnitaMisura", "modify", "frmListUnitaMisura",
         {{"text", "txtDescrizione", -1, "txtCodice", kNew, kNew, "SELECT A_UmDescrizione FROM tb_unita_misura",
           kNew, true}},
         {}},
        {"frmAnaCodiciIva", "modify", "frmListCodiciIva",
         {{"text", "txtDescrizione", -1, "txtPercentualeInt", kNew, kNew,
           "SELECT A_IvaDescrizione FROM tb_codici_iva", kNew, true},
          {"amount", "txtPercentualeInt", -1, "txtDescrizione", QStringLiteral("10"), QStringLiteral("10"),
           "SELECT A_IvaPercentuale FROM tb_codici_iva", QStringLiteral("10,00")},
          {"amount", "txtIndetraibileInt", -1, "txtDescrizione", QStringLiteral("40"), QStringLiteral("40"),
           "SELECT A_IvaIndetraibile FROM tb_codici_iva", QStringLiteral("40,00")}},
         {}},
        {"frmAnaPagamento", "modify", "frmListPagamenti",
         {{"text", "txtDescrizione", -1, "txtNumScadenze", kNew, kNew, "SELECT A_PagDescrizione FROM tb_pagamenti",
           kNew, true},
          {"code", "txtCodTipoPagamento", -1, "txtDescrizione", QStringLiteral("BB"), QStringLiteral("BB"),
           "SELECT A_CodTipoPagamento FROM tb_pagamenti", QStringLiteral("BB")}},
         {}},
        {"frmAnaArticolo", "modify", "frmListArticoli",
         {{"text", "txtDescrizione", -1, "txtCodIva", kNew, kNew,
           "SELECT A_ArtDescrizione FROM tb_articoli WHERE A_CodArticolo = 'A2'", kNew, true, true},
          {"code", "txtCodUnitaMisura", -1, "txtDescrizione", QStringLiteral("KG"), QStringLiteral("KG"),
           "SELECT A_CodUnitaMisura || '|' || A_DesUnitaMisura FROM tb_articoli WHERE A_CodArticolo = 'A2'",
           QStringLiteral("KG|chilogrammi")},
          {"code", "txtCodIva", -1, "txtCodUnitaMisura", QStringLiteral("10"), QStringLiteral("10"),
           "SELECT A_CodIva FROM tb_articoli WHERE A_CodArticolo = 'A2'", QStringLiteral("10")}},
         [] {
             TestEnv::exec("INSERT INTO tb_unita_misura (A_CodUnitaMisura, A_UmDescrizione) VALUES ('KG', 'chilogrammi')");
             TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo, "
                           "A_IvaIndetraibile) VALUES ('10', 'aliquota ridotta', '10,00', 0, '')");
         }},
        {"frmAnaCliente", "tab 0 modify", "frmListClienti",
         {{"text", "txtAnaRagSoc", -1, "txtAnaIndirizzo", QStringLiteral("Verdi srl"), QStringLiteral("Verdi srl"),
           "SELECT A_CliRagioneSociale FROM tb_clienti", QStringLiteral("Verdi srl"), true},
          {"code", "txtCondVenCodPagamento", 1, "txtCondVenCodBanca", QStringLiteral("B60"), QStringLiteral("B60"),
           "SELECT A_CodPagamento FROM tb_clienti", QStringLiteral("B60")},
          {"amount", "txtCondVenFidoInt", 1, "txtCondVenCodBanca", QStringLiteral("500"), QStringLiteral("500"),
           "SELECT A_CliFido FROM tb_clienti", QStringLiteral("500,00")}},
         [] {
             TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione, A_CodTipoPagamento, "
                           "A_CodTipoScadenza, N_PagNumScadenze, A_PagScadenze, N_PagAnnoCommerciale, "
                           "A_PagGiornoFisso) VALUES ('B60', 'bonifico 60', 'RIBA', 'FM', 1, '60;', 1, '')");
         }},
        {"frmAnaFornitore", "tab 0 modify", "frmListFornitori",
         {{"text", "txtAnaRagSoc", -1, "txtAnaIndirizzo", QStringLiteral("Verdi srl"), QStringLiteral("Verdi srl"),
           "SELECT A_CliRagioneSociale FROM tb_clienti", QStringLiteral("Verdi srl"), true},
          {"amount", "txtCondVenFidoInt", 1, "txtCondVenCodBanca", QStringLiteral("500"), QStringLiteral("500"),
           "SELECT A_CliFido FROM tb_clienti", QStringLiteral("500,00")}},
         {}},
        {"frmAnaListino", "tab 0 modify", "frmListListini",
         {{"text", "txtAnaDescrizione", 0, "txtAnaDataCreazione", kNew, kNew,
           "SELECT A_LisDescrizione FROM tb_listini", kNew, true}},
         {}},
        // The prices of the list: a list price typed for the first article
        // is taken into the list by "Prezza" (its click, Alt+Z); a save
        // stores the list as its grid holds it, so a price typed and not
        // priced is not stored, the article's row written as it stood.
        {"frmAnaListino", "tab 1 modify", "frmListListini",
         {{"amount", "txtCondVenPrezzoLisInt", 1, "txtCondVenRibassoInt", QStringLiteral("12"), QStringLiteral("12"),
           "SELECT A_LisPrezzoListino FROM tb_listini_base WHERE A_CodArticolo = 'A2'", QStringLiteral("12,00"),
           false, false, true, QString()}},
         {}, "cmdCondVenPrezza", Qt::Key_Z, true, Enter::Saves, Qt::Key_U, {}, false},
        {"frmAnaMovimentiMagazzino", "modify", "frmListMovimentiMagazzino",
         {{"text", "txtDescrizione", -1, "txtNumero", kNew, kNew,
           "SELECT A_MovRiferimento FROM tb_movimenti_magazzino", kNew},
          {"amount", "txtQuantitaInt", -1, "txtDescrizione", QStringLiteral("7"), QStringLiteral("7"),
           "SELECT A_MovQuantita FROM tb_movimenti_magazzino", QStringLiteral("7,00")},
          {"amount", "txtImportoInt", -1, "txtDescrizione", QStringLiteral("55"), QStringLiteral("55"),
           "SELECT A_MovPrezzo FROM tb_movimenti_magazzino", QStringLiteral("55,00")},
          {"code", "txtCodArticolo", -1, "txtDescrizione", QStringLiteral("B2"), QStringLiteral("B2"),
           "SELECT A_CodArticolo FROM tb_movimenti_magazzino", QStringLiteral("B2")},
          {"date", "txtGiornoReg", -1, "txtDescrizione", QStringLiteral("2"), QStringLiteral("2"),
           "SELECT N_MovData FROM tb_movimenti_magazzino", QStringLiteral("20250102")}},
         // Alt+U chooses the option "&Uscita", which comes before "ESC - Chi&udi"
         // in the tab order: the cancel button has no Alt key of its own.
         {}, "cmdSalva", Qt::Key_S, true, Enter::Saves, Qt::Key(0)},
        {"frmImpostazioni", "tab 0", "",
         {{"text", "txtRagSoc", 0, "txtIndirizzo", QStringLiteral("Verdi srl"), QStringLiteral("Verdi srl"),
           "SELECT A_ImpRagSoc FROM tb_impostazioni", QStringLiteral("Verdi srl")},
          {"text", "txtNote", 0, "txtRagSoc", QStringLiteral("Nuova nota"), QStringLiteral("Nuova nota"),
           "SELECT A_ImpNote FROM tb_impostazioni", QStringLiteral("Nuova nota"), false, true},
          {"amount", "txtAlRitAccInt", 1, "txtAlRitAccDec", QStringLiteral("15"), QStringLiteral("15"),
           "SELECT A_ImpAlRitAcc FROM tb_impostazioni", QStringLiteral("15,00")}},
         {}, "cmdOK", Qt::Key_O, false, Enter::None, Qt::Key_U},
        // The date a due date is renewed to: day 20 of the month the dialog
        // opens on; what is stored, the due dates that fall on that day.
        {"frmSelData", "rinnova", "frmListScadenze",
         {{"date", "dtpData", -1, nullptr, QStringLiteral("20"), renewedTo().toString(QStringLiteral("dd/MM/yyyy")),
           "SELECT count(*) FROM tb_scadenze WHERE CAST(A_ScaGiorno AS INTEGER) = 20 AND "
           "CAST(A_ScaMese AS INTEGER) = CAST(strftime('%m', 'now', 'localtime') AS INTEGER) AND "
           "N_ScaAnno = CAST(strftime('%Y', 'now', 'localtime') AS INTEGER)",
           QStringLiteral("1"), true}},
         {}, "cmdOK", Qt::Key_O, false, Enter::Saves, Qt::Key_U, &renewFirstDueDate},
        newRecord({"frmAnaBanca", "new", "frmListBanche",
                   {{"text", "txtNome", -1, "txtAgenzia", kNew, kNew,
                     "SELECT count(*) FROM tb_banche WHERE A_BanDescrizione = 'Nuova voce'", QStringLiteral("1"),
                     true}},
                   {}},
                  [](QWidget *) {}),
        newRecord({"frmAnaUnitaMisura", "new", "frmListUnitaMisura",
                   {{"text", "txtDescrizione", -1, "txtCodice", kNew, kNew,
                     "SELECT count(*) FROM tb_unita_misura WHERE A_CodUnitaMisura = 'KG' AND "
                     "A_UmDescrizione = 'Nuova voce'",
                     QStringLiteral("1"), true}},
                   {}},
                  [](QWidget *w) { mType(w, "txtCodice", QStringLiteral("KG")); }),
        newRecord({"frmAnaCodiciIva", "new", "frmListCodiciIva",
                   {{"amount", "txtPercentualeInt", -1, "txtDescrizione", QStringLiteral("4"), QStringLiteral("4"),
                     "SELECT count(*) FROM tb_codici_iva WHERE A_CodIva = '4' AND A_IvaPercentuale = '4,00'",
                     QStringLiteral("1")}},
                   {}},
                  [](QWidget *w) {
                      mType(w, "txtCodice", QStringLiteral("4"));
                      mType(w, "txtDescrizione", QStringLiteral("aliquota minima"));
                  }),
        wizard({"frmWizAnaDocumentoAcquisto", "modify", "frmListDocumentiAcquisto",
                {{"text", "txtNumeroDoc", -1, "txtGiornoDoc", QStringLiteral("F'78"), QStringLiteral("F'78"),
                  "SELECT A_NumDocumento FROM tb_documenti_acquisto", QStringLiteral("F'78")},
                 {"date", "txtGiornoDoc", -1, "txtNumeroDoc", QStringLiteral("2"), QStringLiteral("2"),
                  "SELECT A_DocGiorno FROM tb_documenti_acquisto", QStringLiteral("02")},
                 {"code", "txtCodPagamento", -1, "txtNumeroDoc", QStringLiteral("BB"), QStringLiteral("BB"),
                  "SELECT A_CodPagamento FROM tb_documenti_acquisto", QStringLiteral("BB")},
                 {"text", "txtNote", -1, "txtNumeroDoc", QStringLiteral("Nuova nota"), QStringLiteral("Nuova nota"),
                  "SELECT A_DocNote FROM tb_documenti_acquisto", QStringLiteral("Nuova nota"), false, true}},
                {}},
               storedDocument("purchase", &purchaseSession, &purchasejournal::storePurchase,
                              &purchasejournal::throughPurchaseRegister)),
        wizard({"frmWizAnaPrimaNota", "modify", "frmListPrimaNota",
                {{"text", "txtNumeroDoc", -1, "txtGiornoDoc", QStringLiteral("78"), QStringLiteral("78"),
                  "SELECT A_RegNumDocumento FROM tb_prima_nota_main", QStringLiteral("78")},
                 {"date", "txtGiornoDoc", -1, "txtNumeroDoc", QStringLiteral("2"), QStringLiteral("2"),
                  "SELECT A_RegDocGiorno FROM tb_prima_nota_main", QStringLiteral("02")}},
                {}},
               storedDocument("journal", &purchaseSession, &purchasejournal::storeGeneral,
                              &purchasejournal::throughJournalList)),
    };
}

// The ways of leaving the box.
enum class Way {
    Tab,
    ShiftTab,
    ClickBox,      // into another box of the window
    ClickWindow,   // on another window of the program, which the dialog blocks
    ClickSave,     // on the save button
    AltSave,       // the save button's Alt key
    Enter,
    Esc,
    AltCancel,     // the cancel button's Alt key
    CloseBox,
    AltF4,
};

const struct
{
    const char *name;
    Way way;
} kWays[] = {
    {"Tab", Way::Tab},
    {"Shift+Tab", Way::ShiftTab},
    {"click on another box", Way::ClickBox},
    {"click on another window", Way::ClickWindow},
    {"click on the save button", Way::ClickSave},
    {"the save button's Alt key", Way::AltSave},
    {"Enter", Way::Enter},
    {"Esc", Way::Esc},
    {"the cancel button's Alt key", Way::AltCancel},
    {"close box", Way::CloseBox},
    {"Alt+F4", Way::AltF4},
};

// The buttons' ways: on the save button of an entry window or the
// settings, on "Avanti" of a wizard.
bool blnButtonWay(Way way) { return way == Way::ClickSave || way == Way::AltSave; }

// The ways after which the window is still open, the change on screen.
bool blnStays(const Target &t, Way way)
{
    return way == Way::Tab || way == Way::ShiftTab || way == Way::ClickBox || way == Way::ClickWindow ||
           (blnButtonWay(way) && !t.blnButtonSaves) || (way == Way::Enter && t.enter == Enter::Stays);
}
bool blnSaves(const Target &t, Way way)
{
    return (blnButtonWay(way) && t.blnButtonSaves) || (way == Way::Enter && t.enter == Enter::Saves);
}

// The name of a way in a row of the window.
QString wayName(const Target &t, Way way, const char *name)
{
    if (way == Way::ClickSave)
        return QStringLiteral("click on ") + QLatin1String(t.saveButton);
    if (way == Way::AltSave)
        return QStringLiteral("Alt+") + QChar(char16_t(t.saveAlt));
    if (way == Way::AltCancel)
        return QStringLiteral("Alt+") + QChar(char16_t(t.cancelAlt));
    return QString::fromLatin1(name);
}

// How a row ends, after a way that keeps the window open.
enum class End { None, Save, Cancel };

// Another window of the program on screen: the list the window was opened
// from, or the main window.
QWidget *otherWindow(const Target &t)
{
    if (*t.list)
        return mFindWindow(QString::fromLatin1(t.list));
    mdifrmMain *main = mdifrmMain::instance();
    return main && main->isVisible() ? main : nullptr;
}

// The text of a box, a one-line or a multi-line one.
QString textOf(QWidget *w, const char *name)
{
    QWidget *box = mChild<QWidget>(w, name);
    if (auto *lines = qobject_cast<QPlainTextEdit *>(box))
        return lines->toPlainText();
    if (auto *date = qobject_cast<QDateEdit *>(box))
        return date->text();
    return mText(w, name);
}

// The box given the focus as a click gives it, its text selected and the
// text typed over it.
void typeOver(QWidget *w, const char *name, const QString &strText)
{
    QWidget *box = mChild<QWidget>(w, name);
    if (auto *date = qobject_cast<QDateEdit *>(box)) {
        // The day's part clicked and typed over.
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(6, date->height() / 2));
        QVERIFY(mblnWaitFor([date] { return date->hasFocus(); }));
        date->setSelectedSection(QDateTimeEdit::DaySection);
        mKeys(strText);
        return;
    }
    auto *lines = qobject_cast<QPlainTextEdit *>(box);
    if (!lines) {
        mType(w, name, strText);
        return;
    }
    QTest::mouseClick(lines->viewport(), Qt::LeftButton);
    QVERIFY(mblnWaitFor([lines] { return lines->hasFocus(); }));
    QTest::keyClick(lines, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(lines, Qt::Key_Backspace);
    mKeys(strText);
}

void leaveBy(QWidget *w, const Target &t, const Box &box, Way way)
{
    switch (way) {
    case Way::Tab: mTab(); break;
    case Way::ShiftTab: mKey(Qt::Key_Tab, Qt::ShiftModifier); break;
    case Way::ClickBox: {
        QWidget *other = mChild<QWidget>(w, box.other);
        if (auto *lines = qobject_cast<QPlainTextEdit *>(other))
            other = lines->viewport();
        QTest::mouseClick(other, Qt::LeftButton);
        break;
    }
    case Way::ClickWindow: {
        QWidget *other = otherWindow(t);
        QVERIFY2(other, "no other window of the program on screen");
        QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
        break;
    }
    case Way::ClickSave: mClick(w, t.saveButton); break;
    case Way::AltSave: {
        // The Alt key shows the button pressed and clicks it a moment later:
        // the user goes on once it has acted.
        auto *button = mChild<QAbstractButton>(w, t.saveButton);
        bool blnClicked = false;
        const QMetaObject::Connection clicked =
            QObject::connect(button, &QAbstractButton::clicked, [&blnClicked] { blnClicked = true; });
        mKey(t.saveAlt, Qt::AltModifier);
        const bool blnActed = mblnWaitFor([&blnClicked, w] { return blnClicked || !w->isVisible(); });
        QObject::disconnect(clicked);
        QVERIFY(blnActed);
        break;
    }
    case Way::Enter: mKey(Qt::Key_Return); break;
    case Way::Esc: mKey(Qt::Key_Escape); break;
    case Way::AltCancel: mKey(t.cancelAlt, Qt::AltModifier); break;
    case Way::CloseBox: w->close(); break;
    case Way::AltF4:
        mKey(Qt::Key_F4, Qt::AltModifier);
        if (w->isVisible())
            w->close();
        break;
    }
}

// The texts of the rows of the list behind, joined, in lower case (a list
// may show a description with its first letters capital).
QString listTexts(const Target &t)
{
    QWidget *list = mFindWindow(QString::fromLatin1(t.list));
    return list ? mGridRows(list).join(u'/').toLower() : QString();
}

} // namespace

// The rows of the windows named, each of its boxes left by every way.
static void addRows(std::initializer_list<const char *> windows);
// One row.
static void leaveAndEnd();

// The windows in groups, so that each function of the test ends in its
// time however slow the build.
class TestLeaveWays : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { prepareStates(); }
    void masters_data() { addRows({"frmAnaBanca", "frmAnaConto", "frmAnaUnitaMisura", "frmAnaCodiciIva"}); }
    void masters() { leaveAndEnd(); }
    void partiesAndArticles_data() { addRows({"frmAnaPagamento", "frmAnaArticolo", "frmAnaCliente", "frmAnaFornitore"}); }
    void partiesAndArticles() { leaveAndEnd(); }
    void pricesAndMovements_data() { addRows({"frmAnaListino", "frmAnaMovimentiMagazzino"}); }
    void pricesAndMovements() { leaveAndEnd(); }
    void settingsAndDueDates_data() { addRows({"frmImpostazioni", "frmSelData"}); }
    void settingsAndDueDates() { leaveAndEnd(); }
    void purchaseDocument_data() { addRows({"frmWizAnaDocumentoAcquisto"}); }
    void purchaseDocument() { leaveAndEnd(); }
    void journalEntry_data() { addRows({"frmWizAnaPrimaNota"}); }
    void journalEntry() { leaveAndEnd(); }
};

static void addRows(std::initializer_list<const char *> windows)
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("box");
    QTest::addColumn<int>("way");
    QTest::addColumn<int>("end");
    const QList<Target> all = targets();
    for (int k = 0; k < all.size(); ++k) {
        const Target &t = all.at(k);
        if (std::none_of(windows.begin(), windows.end(),
                         [&t](const char *name) { return qstrcmp(name, t.window) == 0; }))
            continue;
        for (int b = 0; b < t.boxes.size(); ++b)
            for (const auto &way : kWays) {
                // A window whose save button is not its default one takes
                // no Enter in a one-line box: there is no such way out.
                if (way.way == Way::Enter && t.enter == Enter::None)
                    continue;
                if (way.way == Way::AltCancel && t.cancelAlt == Qt::Key(0))
                    continue;
                // A window of one box has no other box to click into.
                if (way.way == Way::ClickBox && !t.boxes.at(b).other)
                    continue;
                // Enter in a box of several lines is a line break.
                if (way.way == Way::Enter && t.boxes.at(b).blnLines)
                    continue;
                const QString strRow = QStringLiteral("%1 %2, %3 %4, %5")
                                           .arg(QLatin1String(t.window), QLatin1String(t.state),
                                                QLatin1String(t.boxes.at(b).kind),
                                                QLatin1String(t.boxes.at(b).name), wayName(t, way.way, way.name));
                if (blnStays(t, way.way)) {
                    QTest::newRow(qPrintable(strRow + QStringLiteral(", save"))) << k << b << int(way.way)
                                                                                 << int(End::Save);
                    QTest::newRow(qPrintable(strRow + QStringLiteral(", cancel"))) << k << b << int(way.way)
                                                                                   << int(End::Cancel);
                } else {
                    QTest::newRow(qPrintable(strRow)) << k << b << int(way.way) << int(End::None);
                }
            }
    }
}

static void leaveAndEnd()
{
    QFETCH(int, target);
    QFETCH(int, box);
    QFETCH(int, way);
    QFETCH(int, end);
    const Target t = targets().at(target);
    const Box b = t.boxes.at(box);
    const Way leave = Way(way);
    QString strBefore;
    DataFileSnapshot before;
    bool blnSaved = false;
    const Look act = [&](QWidget *w) {
        QVERIFY2(w, t.window);
        if (t.more)
            t.more();
        strBefore = mlstFirstRow(QString::fromLatin1(b.stored)).value(0);
        QVERIFY(strBefore != b.strStored);
        if (b.intTab >= 0)
            mShowTab(w, b.intTab);
        if (t.fill)
            t.fill(w);
        before = takeDataFileSnapshot();
        typeOver(w, b.name, b.strTyped);
        const QString strFocus = mFocusName();
        env().messages().clear();

        leaveBy(w, t, b, leave);
        if (QTest::currentTestFailed())
            return;
        if (blnStays(t, leave)) {
            QVERIFY(w->isVisible());
            QCOMPARE(textOf(w, b.name), b.strShown);
            if (leave == Way::ClickWindow)
                QCOMPARE(mFocusName(), strFocus);
            else if (!blnButtonWay(leave) && leave != Way::Enter)
                QVERIFY(mFocusName() != strFocus);
            if (End(end) == End::Save) {
                if (t.fin)
                    t.fin(w);
                else if (t.blnSaveKeyF2)
                    mKey(Qt::Key_F2);
                else
                    mClick(w, t.saveButton);
            } else {
                mKey(Qt::Key_Escape);
            }
        }
        blnSaved = blnSaves(t, leave) || End(end) == End::Save;
        if (blnSaved && t.fill) {
            // Emptied for the next record, the window is closed.
            QVERIFY(mblnWaitFor([&] { return textOf(w, b.name).isEmpty(); }));
            QCOMPARE(env().messages().count(), 0);
            mKey(Qt::Key_Escape);
        }
        QVERIFY2(mblnWaitFor([w] { return !w->isVisible(); }),
                 qPrintable(QStringLiteral("the window stays open; shown: ") +
                            QString::number(env().messages().count())));
    };
    // Once the window is closed and what it stores is stored.
    const std::function<void()> check = [&] {
        QCOMPARE(env().messages().count(), 0);
        const QString strSaved = b.blnButtonTakes && !blnButtonWay(leave) ? b.strUnpriced : b.strStored;
        QCOMPARE(mlstFirstRow(QString::fromLatin1(b.stored)).value(0), blnSaved ? strSaved : strBefore);
        if (!blnSaved)
            QCOMPARE(snapshotDifferences(before, takeDataFileSnapshot()), QStringList());
        if (b.blnInList && *t.list)
            QCOMPARE(listTexts(t).contains(b.strShown.toLower()), blnSaved);
    };
    if (t.open) {
        t.open(act, check);
    } else {
        runState(QString::fromLatin1(t.window), QString::fromLatin1(t.state), QString(), [&](QWidget *w) {
            act(w);
            if (!QTest::currentTestFailed())
                check();
        });
    }
}

QTEST_MAIN(TestLeaveWays)
#include "tst_leaveways.moc"
