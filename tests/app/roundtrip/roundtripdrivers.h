#pragma once
// The steps the round trip's kinds take alike: a register opened as the
// menu opens it, a row chosen and the wizard that a key opens driven; Next
// through the steps and Fine; the rows looked over with F8; a code
// confirmed with F9; the messages shown; the sales session and the masters
// the delivery notes and the invoices copy from.
#include "roundtripkind.h"
#include "windowdriver.h"

#include "app/wiring.h"
#include "core/session.h"
#include "ui/documentlistwindow.h"
#include "ui/documentwizard.h"
#include "ui/flexgrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPlainTextEdit>

namespace roundtrip {

inline DocumentWizard *wizardOf(QWidget *w) { return static_cast<DocumentWizard *>(w); }
inline int stepOf(QWidget *w) { return wizardOf(w)->intCurrentStep(); }

// The messages shown since the log was last emptied, "id: text" (and the
// details) each; the log is emptied.
inline QStringList takeShownMessages(TestEnv &env)
{
    QStringList out;
    for (const ShownMessage &m : env.messages().shown())
        out << QString::number(m.id) + QStringLiteral(": ") + m.text + m.details;
    env.messages().clear();
    return out;
}

// The working year of the sales wizards, withholding tax on at 20 %, the
// windows wired.
inline void useSalesSession(int intYear)
{
    mUseWorkingYear(intYear);
    SessionValues s = currentSession();
    s.blnWithholding = true;
    s.strWithholdingRate = QStringLiteral("20,00");
    setCurrentSession(s);
    mWireWindowsOnce();
}

// One change a user makes (change drives the wizard): the columns it
// changed, "table.column" (the ignored ones left out), must be the
// expected ones, and the messages shown those expected.
inline void checkChange(TestEnv &env, const std::function<void()> &change, QStringList expected,
                        const IgnoredColumns &ignored = {}, const QStringList &messages = {})
{
    const DataFileSnapshot before = takeDataFileSnapshot();
    change();
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(takeShownMessages(env), messages);
    QStringList changed = changedColumns(before, takeDataFileSnapshot(), ignored).values();
    changed.sort();
    expected.sort();
    QCOMPARE(changed, expected);
}

// A code typed into its box and confirmed with F9.
inline void confirmCode(QWidget *w, const char *box, const QString &strCode)
{
    mType(w, box, strCode);
    mKey(Qt::Key_F9);
}

// A register and the wizard it opens, with the wizard's preview box (none
// when it has none); the period chosen first (none: the one the register
// opens on); a document's row is found by its text in column intKeyColumn.
struct Register
{
    void (*fnRunMe)();
    const char *list;
    const char *wizard;
    const char *preview;
    const char *period;
    int intKeyColumn;
};

// Opens the register as the menu does; with strKey, the row that reads it
// made the current one and F2 pressed in the grid (modify), else Ins (new).
// The steps run in the wizard that comes up, which must be gone when they
// end; the register is closed again, whatever happened.
inline void throughRegister(const Register &reg, const QString &strKey, const std::function<void(QWidget *)> &steps)
{
    struct ListsClosed
    {
        ~ListsClosed() { mCloseLists(); }
    } closed;
    RegisterUi ui = mOpenRegister(reg.fnRunMe, reg.list);
    QVERIFY(ui.w);
    if (reg.period)
        ui.choosePeriod(QString::fromLatin1(reg.period));
    if (!strKey.isEmpty())
        QVERIFY2(mblnSelectRow(ui.w, reg.intKeyColumn, strKey),
                 qPrintable(QStringLiteral("%1 is not in %2").arg(strKey, QLatin1String(reg.list))));
    bool blnShown = false;
    mWhenDialog(QString::fromLatin1(reg.wizard), [&](QWidget *w) {
        if (!w)
            return;
        blnShown = true;
        steps(w);
        if (!QTest::currentTestFailed())
            QVERIFY2(!w->isVisible(), qPrintable(QStringLiteral("%1 did not finish, on step %2")
                                                     .arg(QLatin1String(reg.wizard))
                                                     .arg(stepOf(w))));
    });
    mRefocus(ui.grid);
    mKey(strKey.isEmpty() ? Qt::Key_Insert : Qt::Key_F2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY2(blnShown, reg.wizard);
    QVERIFY2(mblnWaitFor([&reg] { return !mFindWindow(QString::fromLatin1(reg.wizard)); }),
             "the wizard did not finish");
}

// Next through every step up to the finish, each step left; the preview
// unticked there (when the wizard has one); Fine.
inline void nextToFine(QWidget *w, const char *preview = nullptr)
{
    for (int i = 0; i < wizardOf(w)->intSteps() && stepOf(w) != wizardOf(w)->intLastStep(); ++i) {
        const int before = stepOf(w);
        mKey(Qt::Key_F2);
        QVERIFY2(stepOf(w) != before, qPrintable(QStringLiteral("Next stopped on step %1").arg(before)));
    }
    QCOMPARE(stepOf(w), wizardOf(w)->intLastStep());
    if (preview && mChild<QCheckBox>(w, preview)->isChecked())
        mClick(w, preview);
    mKey(Qt::Key_F2);
}

// F8 over every row of the grid, back to the row it started from: a user
// looking the rows over changes nothing.
inline void lookOverRows(QWidget *w, const char *grid)
{
    const int rows = mChild<FlexGrid>(w, grid)->rows() - 1;
    for (int i = 0; i < rows; ++i)
        mKey(Qt::Key_F8);
}

// Row intRow (from 1) of the grid made the current one with F8.
inline void rowByF8(QWidget *w, const char *grid, int intRow)
{
    auto *g = mChild<FlexGrid>(w, grid);
    for (int i = 0; i < 10 && g->row() != intRow; ++i)
        mKey(Qt::Key_F8);
    QCOMPARE(g->row(), intRow);
}

// A row of a sales wizard's rows step: an article by its code (F9), a free
// article with its unit, or a comment; a description given replaces what
// the article brought; Ins adds it.
inline void addRow(QWidget *w, int intKind, const QString &strCode, const QString &strDesc, const QString &strQty,
                   const QString &strQtyDec, const QString &strUnit = QString(), const QString &strPackages = QString())
{
    mChild<QComboBox>(w, "cmbTipoArticolo")->setCurrentIndex(intKind);
    if (!strCode.isEmpty())
        confirmCode(w, "txtCodArticolo", strCode);
    if (!strDesc.isEmpty())
        mChild<QPlainTextEdit>(w, "txtDescArticolo")->setPlainText(strDesc);
    if (!strUnit.isEmpty())
        mType(w, "txtUnitaMisura", strUnit);
    if (!strQty.isEmpty()) {
        mType(w, "txtQuantitaInt", strQty);
        mType(w, "txtQuantitaDec", strQtyDec);
    }
    if (!strPackages.isEmpty())
        mType(w, "txtColli", strPackages);
    mKey(Qt::Key_Insert);
}

// The masters both the delivery notes and the invoices copy from: reason
// V, freight term F, carrier C1, destination D1, shipping S1, goods' look
// AB, articles A1 and A2 in price list L1.
inline void insertSalesMasters()
{
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('V', 'vendita')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('F', 'franco')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('C1', 'bartolini')");
    TestEnv::exec("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione, A_DestIndirizzo, A_DestCap, "
                  "A_DestComune, A_DestProvincia) VALUES ('D1', 'magazzino nord', 'via nord 5', '20100', 'milano', "
                  "'mi')");
    TestEnv::exec("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('S1', 'a mezzo vettore')");
    TestEnv::exec("INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('AB', 'scatole')");
    TestEnv::exec("INSERT INTO tb_articoli (A_CodArticolo, A_ArtDescrizione, A_CodUnitaMisura) VALUES "
                  "('A1', 'bullone', 'pz'), ('A2', 'dado', 'kg')");
    TestEnv::exec("INSERT INTO tb_listini_base (A_CodListino, A_CodArticolo, A_LisPrezzoListino, A_LisRibasso, "
                  "A_LisPrezzo) VALUES ('L1', 'A1', '100,00', '10,00', '81,00'), ('L1', 'A2', '5,00', '', '5,00')");
}

// What insertSalesMasters wrote, changed or deleted behind the documents
// (the carriers are each kind's own).
inline void changeSalesMasters()
{
    TestEnv::exec("UPDATE tb_articoli SET A_ArtDescrizione = 'vite', A_CodUnitaMisura = 'nr' WHERE A_CodArticolo = 'A1'");
    TestEnv::exec("DELETE FROM tb_articoli WHERE A_CodArticolo = 'A2'");
    TestEnv::exec("UPDATE tb_listini_base SET A_LisPrezzoListino = '200,00', A_LisRibasso = '', A_LisPrezzo = '200,00'");
    TestEnv::exec("UPDATE tb_causali SET A_CauDescrizione = 'reso'");
    TestEnv::exec("UPDATE tb_porti SET A_PortoDescrizione = 'assegnato'");
    TestEnv::exec("DELETE FROM tb_destinazioni");
    TestEnv::exec("UPDATE tb_spedizioni SET A_SpeDescrizione = 'a mezzo mittente'");
    TestEnv::exec("UPDATE tb_aspetto_beni SET A_AbDescrizione = 'pallet'");
}

// Quote 4 of 02/03 of the year, which a document copies: customer 7
// ("rossi spa"), the payment term given, price list L1, a row of three A2
// at 5,00; its total as given (none: NULL).
inline void insertQuoteToCopy(int intYear, const char *paymentCode, const char *payment, const QVariant &total)
{
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, I_CodCliente, "
                  "A_PreCliente, A_CodPagamento, A_PrePagamento, A_CodListino, A_PreTotale) VALUES (4, '02', '03', ?, "
                  "7, 'rossi spa', ?, ?, 'L1', ?)",
                  {intYear, paymentCode, payment, total});
    TestEnv::exec("INSERT INTO tb_preventivi_descrizione (I_NumPreventivo, N_PreAnno, A_CodArticolo, A_DescPreArticolo, "
                  "A_DescPreUnitaMisura, A_DescPreQuantita, A_DescPrePrezzo, A_DescPreImpTot, A_DescPreTipoArticolo, "
                  "A_DescPreSconto) VALUES (4, ?, 'A2', 'dado', 'kg', '3,00', '5,00', '15,00', 'SART', '')",
                  {intYear});
}

} // namespace roundtrip
