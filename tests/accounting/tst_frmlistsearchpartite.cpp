// The open-item picker over the documents of a customer and a supplier:
// the four movements (rows, title, header, outputs), another year chosen,
// the arrow keys left to the combos, and a party without documents.
#include "windowdriver.h"

#include "accounting/frmlistsearchpartite.h"
#include "core/globals.h"

#include <QComboBox>

namespace {

constexpr int kYear = 2025;

// Customer 42: invoices 12 and 13 and credit note 3 of the year, invoice 7
// of the year before; customer 43 invoice 14. Supplier 5: purchase invoices
// 20 and 21 and credit note 22 of the year; supplier 6 invoice 23.
void fixture()
{
    // Number 13 is entered before 12, so a list that shows 12 first is sorted and not just in
    // order of entry. Invoices 7 and 14 must stay out: one has another year, the other another
    // customer.
    for (const auto &[number, year, customer] : {std::tuple{13, kYear, 42}, {12, kYear, 42}, {7, kYear - 1, 42},
                                                 {14, kYear, 43}})
        TestEnv::exec("INSERT INTO tb_fatture_main (I_NumFattura, N_FattAnno, A_FattGiorno, A_FattMese, I_CodCliente, "
                      "A_FattCliente, A_FattTotale, A_FattTipo) VALUES (?, ?, '5', '1', ?, 'rossi spa', '122,00', 'IMM')",
                      {number, year, customer});
    // The month is stored with its zero here and without it in the invoices; the picker shows it
    // as stored, 9/02/2025 against 5/1/2025.
    TestEnv::exec("INSERT INTO tb_notecredito_main (I_NumNotaCredito, N_NotCrAnno, A_NotCrGiorno, A_NotCrMese, "
                  "I_CodCliente, A_NotCrCliente, A_NotCrTotale) VALUES (3, ?, '9', '02', 42, 'rossi spa', '10,00')",
                  {kYear});
    // Invoices and credit notes of suppliers share one table and differ in A_DocTipo. The protocol
    // is bound twice, the second time to build the document number: 21 gives "F/21".
    for (const auto &[protocol, supplier, kind] : {std::tuple{21, 5, "FATT"}, {20, 5, "FATT"}, {22, 5, "NOTA"},
                                                   {23, 6, "FATT"}})
        TestEnv::exec("INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, "
                      "A_NumDocumento, A_DocGiorno, A_DocMese, A_DocAnno, I_CodFornitore, A_DocFornitore, A_DocTotale, "
                      "A_DocTipo) VALUES (?, '3', '4', ?, 'F/' || ?, '1', '4', '2025', ?, 'verdi srl', '1.000,00', ?)",
                      {protocol, kYear, protocol, supplier, QString::fromLatin1(kind)});
}

// What RunMe() gives back: result is -1 after a choice and 0 after a cancel, the strings are its
// output arguments.
struct Outputs
{
    int result = 0;
    QString protocol, year, movement;
};

Outputs run(const QString &kind, const QString &party)
{
    // The strings start as "x", so a test can tell an output that was emptied from one that was
    // never written.
    Outputs o{0, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    o.result = frmListSearchPartite::RunMe(kind, party, o.protocol, o.year, o.movement);
    return o;
}

} // namespace

class TestFrmListSearchPartite : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        gintFiscalYear = kYear;
        m_env = std::make_unique<TestEnv>();
        // The fixture writes to the database, so it needs the environment created just before it.
        fixture();
    }
    void cleanup() { m_env.reset(); }
    void movements_data();
    void movements();
    void anotherYearAndTheArrowKeys();
    void partyWithoutDocuments();

private:
    std::unique_ptr<TestEnv> m_env;
};

void TestFrmListSearchPartite::movements_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("party");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("movement");
    // Lower case "c" must work like "C". The names are stored in lower case and shown as "Rossi
    // spa".
    QTest::newRow("VE, every kind, \"c\" as \"C\"")
        << "c" << "42" << 0 << "FATTURE DI VENDITA" << "Cliente"
        << QStringList{"12|5/1/2025|12|5/1/2025|Rossi spa|122,00", "13|5/1/2025|13|5/1/2025|Rossi spa|122,00"} << "VE";
    // Item 1 of the movement combo switches the same party from invoices to credit notes.
    QTest::newRow("NC") << "C" << "42" << 1 << "NOTE DI CREDITO CLIENTE" << "Cliente"
                        << QStringList{"3|9/02/2025|3|9/02/2025|Rossi spa|10,00"} << "NC";
    QTest::newRow("AC: FATT only") << "f" << "5" << 0 << "FATTURE DI ACQUISTO" << "Fornitore"
                                   << QStringList{"20|3/4/2025|F/20|1/4/2025|Verdi srl|1.000,00",
                                                  "21|3/4/2025|F/21|1/4/2025|Verdi srl|1.000,00"}
                                   << "AC";
    QTest::newRow("NF: NOTA only") << "F" << "5" << 1 << "NOTE DI CREDITO FORNITORE" << "Fornitore"
                                   << QStringList{"22|3/4/2025|F/22|1/4/2025|Verdi srl|1.000,00"} << "NF";
}

void TestFrmListSearchPartite::movements()
{
    QFETCH(QString, kind);
    QFETCH(QString, party);
    QFETCH(int, item);
    QFETCH(QString, title);
    QFETCH(QString, header);
    QFETCH(QStringList, rows);
    QFETCH(QString, movement);
    QStringList seen;
    QString seenHeader, seenTitle;
    bool blnRight = false;
    // Set up before run(), because RunMe() does not return until the dialog is closed. The handler
    // mostly collects values in locals, which are compared after that.
    mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
        auto *g = mChild<FlexGrid>(p, "flexMain");
        if (item == 1) {
            // The dialog opens on item 0. For item 1 the old texts are kept, and the wait ends
            // when the grid shows something else, so the rows are not read before the new load.
            const QString before = mGridTexts(g).join(',');
            mChild<QComboBox>(p, "cmbMovimento")->setCurrentIndex(1);
            QVERIFY(mblnWaitFor([&] { return mGridTexts(g).join(',') != before; }));
        }
        seen = mGridTexts(g);
        seenHeader = g->textMatrix(0, 4).trimmed();
        seenTitle = mChild<QLabel>(p, "lblPartita")->text();
        // Column 5 is the total; amounts are aligned to the right.
        blnRight = g->colAlignment(5) == flexAlignRightCenter;
        // The last row.
        g->setRow(g->rows() - 1);
        // F2 accepts the current row. Choosing the last one, for example 13 and not 12, shows that
        // the outputs follow the row and not just the first line.
        mKey(Qt::Key_F2);
    });
    const Outputs o = run(kind, party);
    QCOMPARE(seen, rows);
    QCOMPARE(seenHeader, header);
    QCOMPARE(seenTitle, title);
    QVERIFY(blnRight);
    QCOMPARE(o.result, -1);
    QCOMPARE(o.protocol, rows.last().section('|', 0, 0));
    QCOMPARE(o.year, QString::number(kYear));
    QCOMPARE(o.movement, movement);
}

void TestFrmListSearchPartite::anotherYearAndTheArrowKeys()
{
    QString firstYear, lastYear;
    // -1 is no row of the grid, so a handler that never ran cannot pass the checks.
    int rowAfterArrows = -1;
    int rowAfterMovementUp = -1;
    QString yearAfterArrows;
    mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
        auto *g = mChild<FlexGrid>(p, "flexMain");
        auto *year = mChild<QComboBox>(p, "cmbYear");
        firstYear = year->itemText(0);
        lastYear = year->itemText(year->count() - 1);
        // Up and Down in a combo move through its items, not the grid.
        g->setRow(2);
        auto *movement = mChild<QComboBox>(p, "cmbMovimento");
        // The key has to reach the combo, so the test waits until it really has the focus. Row 2
        // was made current first: an Up that went to the grid would move it to 1.
        movement->setFocus();
        QVERIFY(mblnWaitFor([&] { return movement->hasFocus(); }));
        QTest::keyClick(movement, Qt::Key_Up);
        rowAfterMovementUp = g->row();
        year->setFocus();
        QVERIFY(mblnWaitFor([&] { return year->hasFocus(); }));
        QTest::keyClick(year, Qt::Key_Up);
        yearAfterArrows = year->currentText();
        // Of the year before, customer 42 has invoice 7 alone; the single row tells that the new
        // load is complete.
        QVERIFY(mblnWaitFor([&] { return mGridTexts(g).size() == 1; }));
        rowAfterArrows = g->row();
        mKey(Qt::Key_F2);
    });
    const Outputs o = run(QStringLiteral("C"), QStringLiteral("42"));
    QCOMPARE(firstYear + "-" + lastYear, QStringLiteral("2000-2050"));
    QCOMPARE(yearAfterArrows, QString::number(kYear - 1));
    // Up in the movement combo (already on its first item) left the grid's
    // row where it was; Up in the year combo chose the year before, whose
    // list was loaded anew.
    QCOMPARE(rowAfterMovementUp, 2);
    QCOMPARE(rowAfterArrows, 1);
    QCOMPARE(o.result, -1);
    // The year given back is the one chosen in the combo, 2024, not the fiscal year.
    QCOMPARE(o.protocol + "|" + o.year + "|" + o.movement, QStringLiteral("7|2024|VE"));
}

void TestFrmListSearchPartite::partyWithoutDocuments()
{
    // Both start as true, so the checks for false also prove that the handler ran.
    bool blnGrid = true, blnOk = true;
    mWhenDialog(QStringLiteral("frmListSearchPartite"), [&](QWidget *p) {
        auto *g = mChild<FlexGrid>(p, "flexMain");
        blnGrid = g->isEnabled();
        blnOk = mChild<QPushButton>(p, "cmdOK")->isEnabled();
        // F2 and a double click choose nothing.
        mKey(Qt::Key_F2);
        Q_EMIT g->dblClick();
        // The dialog is still open after F2 and the double click; Escape then closes it.
        QVERIFY(p->isVisible());
        mKey(Qt::Key_Escape);
    });
    const Outputs o = run(QStringLiteral("C"), QStringLiteral("99"));
    QVERIFY(!blnGrid);
    QVERIFY(!blnOk);
    QCOMPARE(o.result, 0);
    // All three outputs are emptied on a cancel, the "x" from run() included.
    QCOMPARE(o.protocol + o.year + o.movement, QString());
}

QTEST_MAIN(TestFrmListSearchPartite)
#include "tst_frmlistsearchpartite.moc"
