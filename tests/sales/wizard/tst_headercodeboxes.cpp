// The code boxes of every sales wizard's header step, as a user types in
// them: the customer's box takes digits only, every other box any
// character; the typed code confirmed with F9 or by leaving the box with
// Tab is found and shown in its stored form, or (a code that is not a
// number, for a master keyed by number) reported with its master's
// message, the box emptied and the focus kept in it.
#include "salesfixtures.h"
#include "windowdriver.h"

#include "core/session.h"
#include "sales/credit_notes/frmwizananotacredito.h"
#include "sales/delivery_notes/frmwizanabolla.h"
#include "sales/invoices/frmwizanafatturaaccimm.h"
#include "sales/invoices/frmwizanafatturadiff.h"
#include "sales/quotes/frmwizanapreventivo.h"
#include "ui/codefield.h"
#include "ui/flexgrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <memory>

namespace {

constexpr int kYear = 2026;

// One box of a header: what is typed, what the box then shows, and after
// the confirmation the box's text (empty: emptied) with the message shown
// (0: none, the code found).
struct Box
{
    const char *name;  // the subject: the code box is "txtCod" + name
    QString strTyped;
    QString strShown;
    QString strAfter;
    int intMessage;
};

// Every master holds a code "4A" (a number-keyed one the record 4): "4a"
// typed finds the text-keyed records in their stored form; the customer's
// box drops the letter and finds customer 4; the bank and the quote, keyed
// by number, find nothing.
Box textKeyed(const char *name) { return {name, "4a", "4a", "4A", 0}; }
const Box kCustomer{"Cliente", "4a", "4", "4", 0};
const Box kBank{"Banca", "4a", "4a", "", 124};
const Box kQuote{"Preventivo", "4a", "4a", "", 231};

const QList<Box> kInvoiceHeader = {textKeyed("Causale"), kCustomer, textKeyed("Pagamento"), kBank,
                                   textKeyed("Iva")};

QList<Box> boxesOf(const QString &wizard)
{
    if (wizard == QLatin1String("frmWizAnaFatturaAccImm"))
        return QList<Box>{kQuote} + kInvoiceHeader;
    if (wizard == QLatin1String("frmWizAnaBolla"))
        return {kQuote,
                textKeyed("Causale"),
                kCustomer,
                textKeyed("Porto"),
                textKeyed("Pagamento"),
                textKeyed("Vettore"),
                textKeyed("Destinazione"),
                textKeyed("Spedizione"),
                textKeyed("AspBeni")};
    if (wizard == QLatin1String("frmWizAnaPreventivo"))
        return {kCustomer, textKeyed("Pagamento")};
    return kInvoiceHeader;
}

void insertMasters()
{
    TestEnv::exec("INSERT INTO tb_clienti (I_CodCliente, A_CliRagioneSociale, A_CliTipo) VALUES (4, 'rossi spa', 'CLI')");
    TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione) VALUES (4, 'banca uno')");
    TestEnv::exec("INSERT INTO tb_preventivi_main (I_NumPreventivo, N_PreAnno, A_PreGiorno, A_PreMese, I_CodCliente, "
                  "A_PreCliente) VALUES (4, ?, '02', '01', 4, 'rossi spa')",
                  {kYear});
    TestEnv::exec("INSERT INTO tb_pagamenti (A_CodPagamento, A_PagDescrizione) VALUES ('4A', 'rimessa diretta')");
    TestEnv::exec("INSERT INTO tb_codici_iva (A_CodIva, A_IvaDescrizione, A_IvaPercentuale, B_IvaFuoriCampo) "
                  "VALUES ('4A', 'iva 22%', '22,00', 0)");
    TestEnv::exec("INSERT INTO tb_causali (A_CodCausale, A_CauDescrizione) VALUES ('4A', 'vendita')");
    TestEnv::exec("INSERT INTO tb_porti (A_CodPorto, A_PortoDescrizione) VALUES ('4A', 'franco')");
    TestEnv::exec("INSERT INTO tb_vettori (A_CodVettore, A_VetRagioneSociale) VALUES ('4A', 'bartolini')");
    TestEnv::exec("INSERT INTO tb_destinazioni (A_CodDestinazione, A_DestDescrizione) VALUES ('4A', 'magazzino')");
    TestEnv::exec("INSERT INTO tb_spedizioni (A_CodSpedizione, A_SpeDescrizione) VALUES ('4A', 'corriere')");
    TestEnv::exec("INSERT INTO tb_aspetto_beni (A_CodAspettoBene, A_AbDescrizione) VALUES ('4A', 'scatole')");
}

// The field's description as shown: its description box, or the
// customer's text block that stands in its place.
QString description(QWidget *w, const CodeField *fld)
{
    if (fld->txtDes() && fld->txtDes()->isVisibleTo(w))
        return fld->txtDes()->text();
    if (auto *block = w->findChild<QPlainTextEdit *>(QStringLiteral("txtDescCliente")))
        if (fld->kind() == lookupCliente && block->isVisibleTo(w))
            return block->toPlainText();
    return QString();
}

// The box's field, emptied (code and description) with nothing pending.
CodeField *emptiedField(QWidget *w, QLineEdit *cod)
{
    for (CodeFieldHost *host : w->findChildren<CodeFieldHost *>())
        for (CodeField *fld : host->fields())
            if (fld->txtCod() == cod) {
                cod->clear();
                if (fld->txtDes())
                    fld->txtDes()->clear();
                if (auto *block = w->findChild<QPlainTextEdit *>(QStringLiteral("txtDescCliente"));
                    block && fld->kind() == lookupCliente)
                    block->clear();
                host->clearPending();
                return fld;
            }
    return nullptr;
}

QString idsText(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << QString::number(id);
    return out.isEmpty() ? QStringLiteral("none") : out.join(u',');
}

// Types the box's code, confirms it with key (F9 or Tab) and gives what
// differs from the case, one line each.
QStringList faultsOf(TestEnv &env, QWidget *w, const Box &b, Qt::Key key)
{
    const QString strCod = QStringLiteral("txtCod") + QLatin1String(b.name);
    const QString at = strCod + (key == Qt::Key_F9 ? QStringLiteral(" F9: ") : QStringLiteral(" Tab: "));
    auto *cod = w->findChild<QLineEdit *>(strCod);
    const CodeField *fld = cod ? emptiedField(w, cod) : nullptr;
    if (!fld)
        return {at + QStringLiteral("no such code box")};
    env.messages().clear();
    mType(w, strCod.toLatin1().constData(), b.strTyped);
    QStringList faults;
    if (cod->text() != b.strShown)
        faults << at + QStringLiteral("\"%1\" typed shows \"%2\", not \"%3\"").arg(b.strTyped, cod->text(), b.strShown);
    mKey(key);
    const QList<int> ids = env.messages().ids();
    const QList<int> want = b.intMessage ? QList<int>{b.intMessage} : QList<int>{};
    if (ids != want)
        faults << at + QStringLiteral("messages %1, not %2")
                           .arg(idsText(ids), idsText(want));
    if (cod->text() != b.strAfter)
        faults << at + QStringLiteral("the box holds \"%1\", not \"%2\"").arg(cod->text(), b.strAfter);
    const QString strDesc = description(w, fld);
    if (b.intMessage ? !strDesc.isEmpty() : strDesc.isEmpty())
        faults << at + QStringLiteral("the description reads \"%1\"").arg(strDesc);
    if (b.intMessage && QApplication::focusWidget() != cod)
        faults << at + QStringLiteral("the focus went to ") + mFocusName();
    return faults;
}

int runWizard(const QString &wizard, const QString &strKind, const std::function<void(QWidget *)> &fnSteps)
{
    FlexGrid grid;
    grid.setCols(9);
    grid.setRows(2);
    grid.setTag(QStringLiteral("empty"));
    QLabel panel;
    mWhenDialog(wizard, [&](QWidget *w) {
        fnSteps(w);
        if (w->isVisible())
            mKey(Qt::Key_Escape);
    });
    bool blnPreview = false;
    if (wizard == QLatin1String("frmWizAnaFatturaAccImm"))
        return frmWizAnaFatturaAccImm::RunMe(1, strKind, &grid, &panel, blnPreview);
    if (wizard == QLatin1String("frmWizAnaFatturaDiff"))
        return frmWizAnaFatturaDiff::RunMe(1, &grid, &panel, blnPreview);
    if (wizard == QLatin1String("frmWizAnaNotaCredito"))
        return frmWizAnaNotaCredito::RunMe(1, &grid, &panel, blnPreview);
    if (wizard == QLatin1String("frmWizAnaBolla"))
        return frmWizAnaBolla::RunMe(1, &grid, &panel, blnPreview);
    return frmWizAnaPreventivo::RunMe(1, &grid, &panel, blnPreview);
}

} // namespace

class TestHeaderCodeBoxes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        m_env = std::make_unique<TestEnv>();
        setCurrentSession(mSalesSession(kYear));
        insertMasters();
    }
    void cleanupTestCase() { m_env.reset(); }

    void typedAndConfirmed_data();
    void typedAndConfirmed();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestHeaderCodeBoxes::typedAndConfirmed_data()
{
    QTest::addColumn<QString>("wizard");
    QTest::addColumn<QString>("kind");
    QTest::newRow("immediate invoice") << "frmWizAnaFatturaAccImm" << "IMM";
    QTest::newRow("accompanying invoice") << "frmWizAnaFatturaAccImm" << "ACC";
    QTest::newRow("deferred invoice") << "frmWizAnaFatturaDiff" << "";
    QTest::newRow("credit note") << "frmWizAnaNotaCredito" << "";
    QTest::newRow("delivery note") << "frmWizAnaBolla" << "";
    QTest::newRow("quote") << "frmWizAnaPreventivo" << "";
}

void TestHeaderCodeBoxes::typedAndConfirmed()
{
    QFETCH(QString, wizard);
    QFETCH(QString, kind);
    QStringList faults;
    bool blnRan = false;
    runWizard(wizard, kind, [&](QWidget *w) {
        blnRan = true;
        for (const Box &b : boxesOf(wizard))
            for (Qt::Key key : {Qt::Key_F9, Qt::Key_Tab})
                faults << faultsOf(*m_env, w, b, key);
    });
    QVERIFY(blnRan);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

QTEST_MAIN(TestHeaderCodeBoxes)
#include "tst_headercodeboxes.moc"
