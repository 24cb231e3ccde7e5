// The arithmetic of a sales invoice: rounding chain of the rows, totals with
// expenses, the VAT breakdown, withholding, default prices and the stored
// forms of the typed amounts.
#include "sales/invoices/data/invoicetotals.h"

#include <QTest>

namespace {

// The amount is left unset, so whatever the tests find in it was put there by
// computeInvoiceTotals().
InvoiceRow row(const QString &kind, const QString &qty, const QString &price, const QString &discount)
{
    InvoiceRow r;
    r.kind = kind;
    r.quantity = qty;
    r.price = price;
    r.discount = discount;
    return r;
}

// The description differs from the rate on purpose: a breakdown that showed the description for an
// ordinary code would not match the expected "22,00".
DocumentVatCode vatAt(const QString &rate)
{
    DocumentVatCode c;
    c.present = true;
    c.description = QStringLiteral("Iva ") + rate;
    c.rate = rate;
    return c;
}

// The rows give 3 x 100,00 less 10% = 270,00, then 1,5 x 19,99 = 29,985, then a comment without
// amounts.
QList<InvoiceRow> exampleRows()
{
    InvoiceRow comment = row(QStringLiteral("COMM"), QString(), QString(), QString());
    comment.description = QStringLiteral("Consegna al piano");
    return {row(QStringLiteral("SART"), QStringLiteral("3"), QStringLiteral("100,00"), QStringLiteral("10")),
            row(QStringLiteral("NART"), QStringLiteral("1,5"), QStringLiteral("19,99"), QString()), comment};
}

} // namespace

// These tests work on values only and open no database. The class has no fields, so the slots do
// not depend on one another, except that the _data slot feeds the test of the same name.
class TestInvoiceTotals : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void invoiceFromRowsToNetToPay();
    void totalsEdgeCases();
    void rowPriceAsTyped();
    void defaultPriceFromTheList();
    void expensesAndStoredForms();
    void withholdingCases();
    void storedInvoiceShownAgain();
    void weightAndPackagesFromTheRows_data();
    void weightAndPackagesFromTheRows();
};

// The worked invoice end to end: rows, expenses, a split over two rates,
// withholding.
void TestInvoiceTotals::invoiceFromRowsToNetToPay()
{
    // An amount is typed in two boxes, whole part and decimals. An empty whole box with "00" is
    // worth zero and is stored as empty text, not as "0,00".
    const UnsignedAmount bank = readUnsignedAmount(QStringLiteral("2"), QStringLiteral("50"));
    const UnsignedAmount transport = readUnsignedAmount(QString(), QStringLiteral("00"));
    QCOMPARE(bank.storedText(), QStringLiteral("2,50"));
    QCOMPARE(transport.storedText(), QString());

    // The expenses go in as numbers and the last argument is the count of money decimals.
    const InvoiceTotals t =
        computeInvoiceTotals(exampleRows(), bank.value(), transport.value(), vatAt(QStringLiteral("22,00")), 2);
    QCOMPARE(t.rows[0].amount, QStringLiteral("270,00"));
    QCOMPARE(t.rows[1].amount, QStringLiteral("29,99"));  // 29.985 rounds up
    QCOMPARE(t.rows[2], exampleRows()[2]);                // the comment is untouched
    QCOMPARE(t.goodsText, QStringLiteral("299,99"));
    // Goods 299,99 plus bank expenses 2,50 make 302,49, which all falls into the first slot until
    // the user splits it.
    QCOMPARE(t.breakdown.vatSlots[0].taxable, QStringLiteral("302,49"));
    QCOMPARE(t.breakdown.taxableTotal, QStringLiteral("302,49"));
    QCOMPARE(t.breakdown.vatSlots[0].rate, QStringLiteral("22,00"));
    QCOMPARE(t.breakdown.vatSlots[0].rateShown, QStringLiteral("22,00"));
    // 22% of 302,49 is 66,5478, rounded to 66,55; added to the taxable total it gives 369,04.
    QCOMPARE(t.breakdown.vatSlots[0].vat, QStringLiteral("66,55"));
    QCOMPARE(t.breakdown.vatTotal, QStringLiteral("66,55"));
    // An unused slot must equal a default one, without stray zeros.
    QCOMPARE(t.breakdown.vatSlots[1], VatSlot());
    QCOMPARE(t.totalText, QStringLiteral("369,04"));

    // Split: 200,00 at 22,00 and 102,49 at 10,00.
    VatSplitOpening open = openVatSplit(t.breakdown);
    // The split opens with the whole taxable total in the first slot and 0|00 in the second, so
    // the user only moves part of it.
    QVERIFY(!open.refused);
    QCOMPARE(open.input.vatSlots[0].whole, QStringLiteral("302"));
    QCOMPARE(open.input.vatSlots[0].decimals, QStringLiteral("49"));
    QCOMPARE(open.input.vatSlots[1].whole, QStringLiteral("0"));
    QCOMPARE(open.input.vatSlots[1].decimals, QStringLiteral("00"));
    QCOMPARE(open.vatShown[1], QStringLiteral("0,00"));
    // A copy is edited, as the user would edit the boxes: 200,00 stays in the first slot and
    // 102,49 moves to the second, which still adds up to 302,49.
    VatSplitInput in = open.input;
    in.vatSlots[0].whole = QStringLiteral("200");
    in.vatSlots[0].decimals = QStringLiteral("00");
    in.vatSlots[1] = {QStringLiteral("102"), QStringLiteral("49"), vatSlotCodeOf(QStringLiteral("10,00"), {}, false)};
    const VatSplitConfirmation ok = confirmVatSplit(in);
    QVERIFY(ok.ok());
    // VAT is rounded slot by slot and then summed: 44,00 plus 10,249 rounded to 10,25 makes 54,25,
    // and with 302,49 the invoice comes to 356,74.
    QCOMPARE(ok.vat[0], QStringLiteral("44,00"));
    QCOMPARE(ok.vat[1], QStringLiteral("10,25"));
    QCOMPARE(ok.vatTotal, QStringLiteral("54,25"));
    QCOMPARE(ok.invoiceTotal, QStringLiteral("356,74"));
    // The confirmed split is laid over the earlier breakdown: the two slots and the VAT total are
    // replaced, while the taxable total stays at 302,49.
    const VatSplitApplied applied = applyVatSplit(t.breakdown, ok);
    QCOMPARE(applied.breakdown.vatSlots[0], (VatSlot{"22,00", "200,00", "22,00", "44,00"}));
    QCOMPARE(applied.breakdown.vatSlots[1], (VatSlot{"10,00", "102,49", "10,00", "10,25"}));
    QCOMPARE(applied.breakdown.vatSlots[2], VatSlot());
    QCOMPARE(applied.breakdown.taxableTotal, QStringLiteral("302,49"));
    QCOMPARE(applied.breakdown.vatTotal, QStringLiteral("54,25"));
    QCOMPARE(applied.invoiceTotal, QStringLiteral("356,74"));
    // The total worked out again from the breakdown is a double; QCOMPARE allows for the tiny
    // binary error of such a value.
    QCOMPARE(invoiceTotalOf(applied.breakdown), 356.74);

    // Withholding on the goods at 20,00 against the new total.
    const WithholdingResult w = computeWithholding(
        {QStringLiteral("299"), QStringLiteral("99"), QStringLiteral("20"), QStringLiteral("00")},
        applied.invoiceTotal);
    // The base is the goods total without expenses. 20% of 299,99 is 59,998, rounded to 60,00, and
    // the total from the split, 356,74, leaves 296,74.
    QVERIFY(w.ok());
    QCOMPARE(w.amountShown, QStringLiteral("60,00"));
    QCOMPARE(w.netToPayShown, QStringLiteral("296,74"));
    QCOMPARE(w.storedBase(), QStringLiteral("299,99"));
    QCOMPARE(w.storedRate(), QStringLiteral("20,00"));
}

void TestInvoiceTotals::totalsEdgeCases()
{
    // No priced row: the VAT falls on the expenses alone.
    InvoiceTotals t = computeInvoiceTotals({row("SART", "2", "", "")}, 10, 5, vatAt("22,00"), 2);
    // A quantity without a price gives an empty amount, not "0,00", so an unpriced row can be told
    // from one priced at zero.
    QCOMPARE(t.rows[0].amount, QString());
    QCOMPARE(t.goodsText, QStringLiteral("0,00"));
    QCOMPARE(t.breakdown.taxableTotal, QStringLiteral("15,00"));
    // 22% of the expenses 10 + 5 is 3,30.
    QCOMPARE(t.breakdown.vatTotal, QStringLiteral("3,30"));
    QCOMPARE(t.totalText, QStringLiteral("18,30"));

    // The row goes in with dec as the number of money decimals; amount and price are the texts
    // expected back.
    struct Case { const char *tag; InvoiceRow r; int dec; const char *amount; const char *price; };
    // The halves round away from zero: 1,5 x -19,99 = -29,985 becomes -29,99. With dec at 3 the
    // price keeps 0,125 while the amount is still rounded to 0,13. A price may come back with
    // thousands grouped, but its decimals are neither added nor cut. 33% off 9,99 leaves 6,6933,
    // so 6,69.
    const Case cases[] = {
        {"zero price is priced", row("NART", "4", "0", ""), 2, "0,00", "0"},
        {"discount 100", row("SART", "3", "50,00", "100"), 2, "0,00", "50,00"},
        {"negative price, 5 away from zero", row("NART", "1,5", "-19,99", ""), 2, "-29,99", "-19,99"},
        {"three money decimals", row("NART", "1", "0,125", ""), 3, "0,13", "0,125"},
        {"price regrouped, decimals kept", row("NART", "1", "1234,5", ""), 2, "1.234,50", "1.234,5"},
        {"grouped price read", row("NART", "2", "1.234,50", ""), 2, "2.469,00", "1.234,50"},
        {"discount rounded to money", row("SART", "1", "9,99", "33"), 2, "6,69", "9,99"},
    };
    for (const Case &c : cases) {
        // Each row is computed alone and without expenses, so a wrong text points to that row and
        // its tag.
        const InvoiceTotals r = computeInvoiceTotals({c.r}, 0, 0, vatAt("22,00"), c.dec);
        QVERIFY2(r.rows[0].amount == QLatin1String(c.amount), c.tag);
        QVERIFY2(r.rows[0].price == QLatin1String(c.price), c.tag);
    }

    // A comment in lower case is still a comment.
    const InvoiceRow lower = row("comm", "1", "10", "");
    // The whole row must come back unchanged: although it has a quantity and a price, no amount is
    // filled in.
    QCOMPARE(computeInvoiceTotals({lower}, 0, 0, vatAt("22,00"), 2).rows[0], lower);

    // Out of scope: rate "0", the code's description, no VAT.
    DocumentVatCode fc = DocumentVatCode::fromLookupTag(QStringLiteral("Fuori campo Iva") + QChar(0) + QString() +
                                                        QChar(0) + QStringLiteral("1") + QChar(0));
    // The lookup tag is one string whose pieces end in a zero character: the description, an empty
    // rate and "1".
    QVERIFY(fc.present && fc.outOfScope);
    t = computeInvoiceTotals(exampleRows(), 0, 0, fc, 2);
    // The third value is the text shown in place of the rate, here the description. VAT is zero,
    // so the total equals the goods, 299,99.
    QCOMPARE(t.breakdown.vatSlots[0], (VatSlot{"0", "299,99", "Fuori campo Iva", "0,00"}));
    QCOMPARE(t.totalText, QStringLiteral("299,99"));
    // No VAT code at all: as out of scope without a description.
    t = computeInvoiceTotals(exampleRows(), 0, 0, DocumentVatCode::fromLookupTag(QString()), 2);
    QCOMPARE(t.breakdown.vatSlots[0], (VatSlot{"0", "299,99", "", "0,00"}));

    // Credit amounts: a negative total stays negative.
    t = computeInvoiceTotals({row("NART", "1", "-100,00", "")}, 0, 0, vatAt("22,00"), 2);
    // The sign carries through: 22% of -100,00 is -22,00, and the total becomes -122,00.
    QCOMPARE(t.breakdown.vatTotal, QStringLiteral("-22,00"));
    QCOMPARE(t.totalText, QStringLiteral("-122,00"));
}

void TestInvoiceTotals::rowPriceAsTyped()
{
    using F = RowPriceEntry::Fault;
    // The four typed boxes come first, price then discount, each as whole part and decimals; after
    // them the fault and the two texts expected.
    struct Case { const char *pw, *pd, *sw, *sd; F fault; const char *price, *discount; };
    // A single decimal is padded, so "5" means 50 hundredths, and an empty whole part counts as 0.
    // The sign of "-0" with "50" must survive as -0,50, though the whole part alone is zero. A
    // price of zero counts as not entered, while a zero discount is simply left empty. Thousands
    // are not grouped here. On a fault both texts stay empty.
    const Case cases[] = {
        {"12", "5", "", "00", F::None, "12,50", ""},
        {"12", "", "", "", F::None, "12,00", ""},
        {"", "25", "", "", F::None, "0,25", ""},
        {"007", "00", "", "", F::None, "7,00", ""},
        {"-0", "50", "", "", F::None, "-0,50", ""},
        {"-3", "", "", "", F::None, "-3,00", ""},
        {"1234", "5", "", "", F::None, "1234,50", ""},
        {"12", "125", "", "", F::None, "12,125", ""},
        {"", "", "", "", F::PriceEmpty, "", ""},
        {"0", "00", "", "", F::PriceEmpty, "", ""},
        {"-0", "00", "", "", F::PriceEmpty, "", ""},
        {"12a", "00", "", "", F::PriceNotNumber, "", ""},
        {"12", "x", "", "", F::PriceNotNumber, "", ""},
        {"12", "00", "0", "00", F::None, "12,00", ""},
        {"12", "00", "5", "", F::None, "12,00", "5,00"},
        {"12", "00", "", "5", F::None, "12,00", "0,50"},
        {"12", "00", "5a", "", F::DiscountNotNumber, "", ""},
        {"", "", "5a", "", F::PriceEmpty, "", ""},  // the price is checked first
    };
    for (const Case &c : cases) {
        const RowPriceEntry e = readRowPrice({c.pw, c.pd, c.sw, c.sd}, 2);
        // Many cases share the same first box, so the tag joins the four boxes to name the one
        // that failed.
        const QByteArray tag = QByteArray(c.pw) + '|' + c.pd + '|' + c.sw + '|' + c.sd;
        QVERIFY2(e.fault == c.fault, tag);
        QVERIFY2(e.price == QLatin1String(c.price), tag + " " + e.price.toUtf8());
        QVERIFY2(e.discount == QLatin1String(c.discount), tag + " " + e.discount.toUtf8());
    }
    // A "-" in a decimals box is dropped from the box.
    const RowPriceEntry e = readRowPrice({"12", "-5", "3", "-5"}, 2);
    QCOMPARE(e.price, QStringLiteral("12,50"));
    // The cleaned content of the box is handed back, so that what is shown agrees with the value
    // read.
    QCOMPARE(e.priceDecimalsBox, QStringLiteral("5"));
    QCOMPARE(e.discount, QStringLiteral("3,50"));
    QCOMPARE(e.discountDecimalsBox, QStringLiteral("5"));
    // The fault says that the price is wrong; faultyBox adds which of its two boxes is to blame.
    QCOMPARE(readRowPrice({"12", "x", "", ""}, 2).faultyBox, TypedAmount::Fault::Decimals);
}

void TestInvoiceTotals::defaultPriceFromTheList()
{
    struct Case { const char *list, *markdown, *net; const char *price, *discount; };
    // The price is the list price less the markdown, and the discount is what leads from there to
    // the net price. 100,00 - 10,00 = 90,00, and 76,95 is 85,5% of it, so 14,50. When both already
    // agree the discount stays empty. With 5,00 - 5,00 nothing is left to take a percentage of:
    // the price is empty and the discount 0,00.
    const Case cases[] = {
        {"10,00", "2,00", "7,20", "8,00", "10,00"},
        {"100,00", "10,00", "76,95", "90,00", "14,50"},
        {"10,00", "2,00", "8,00", "8,00", ""},
        {"5,00", "5,00", "5,00", "", "0,00"},
        {"1234,5", "", "1234,5", "1.234,50", ""},
        {"", "", "", "", ""},
    };
    for (const Case &c : cases) {
        const DefaultRowPrice p = defaultRowPrice(c.list, c.markdown, c.net, 2);
        QVERIFY2(p.price == QLatin1String(c.price), c.list);
        QVERIFY2(p.discount == QLatin1String(c.discount), c.list);
    }
    // The proposed price and discount give back the list's net price.
    const DefaultRowPrice p = defaultRowPrice("100,00", "10,00", "76,95", 2);
    // 90,00 less 14,50% is 76,95 again. rowAmount() can come back without a value, and the
    // dereference relies on there being one here.
    QCOMPARE(*rowAmount("1", p.price, p.discount, 2), 76.95);
}

void TestInvoiceTotals::expensesAndStoredForms()
{
    using B = TypedAmount::Fault;
    // text is the amount as read from the boxes, stored the form kept with the invoice; the two
    // may differ.
    struct Case { const char *whole, *decimals; B fault; const char *text; double value; const char *stored; };
    // "12" and "5" read as 12,5 but are stored as 12,50. Zero is stored as empty text whether it
    // was typed or left blank. A third decimal is kept. On a fault the text and the stored form
    // are empty and the value is 0.
    const Case cases[] = {
        {"12", "5", B::None, "12,5", 12.5, "12,50"},
        {"", "50", B::None, "0,50", 0.5, "0,50"},
        {"", "5", B::None, "0,5", 0.5, "0,50"},
        {"12", "", B::None, "12,00", 12, "12,00"},
        {"", "", B::None, "", 0, ""},
        {"0", "00", B::None, "0,00", 0, ""},
        {"007", "00", B::None, "7,00", 7, "7,00"},
        {"007", "5", B::None, "7,5", 7.5, "7,50"},
        {"1", "125", B::None, "1,125", 1.125, "1,125"},
        {"12a", "", B::Whole, "", 0, ""},
        {"12", "5x", B::Decimals, "", 0, ""},
    };
    for (const Case &c : cases) {
        const UnsignedAmount a = readUnsignedAmount(c.whole, c.decimals);
        QVERIFY2(a.fault == c.fault, c.whole);
        QVERIFY2(a.text == QLatin1String(c.text), c.whole);
        // Exact comparison works because 12.5, 0.5, 7.5 and 1.125 have exact binary forms, as do
        // the whole numbers.
        QVERIFY2(a.value() == c.value, c.whole);
        QVERIFY2(a.storedText() == QLatin1String(c.stored), c.whole);
    }
    const UnsignedAmount minus = readUnsignedAmount(QStringLiteral(" -5"), QString());
    // Blank and minus are both removed, so the amount cannot become negative.
    QCOMPARE(minus.wholeBox, QStringLiteral("5"));
    QCOMPARE(minus.storedText(), QStringLiteral("5,00"));

    struct Weight { const char *whole, *decimals, *stored; };
    // Weights follow rules of their own: a single decimal is not padded, so 12,5 stays as it is,
    // and a box that is not a number counts as empty instead of raising a fault.
    const Weight weights[] = {{"12", "5", "12,5"}, {"12", "", "12,00"}, {"0", "00", ""},
                              {"0", "50", "0,50"}, {"x", "5", "0,5"},   {"12", "y", "12,00"}};
    for (const Weight &w : weights)
        QVERIFY2(storedWeightText(w.whole, w.decimals) == QLatin1String(w.stored), w.whole);

    QCOMPARE(twoDigitText("5"), QStringLiteral("05"));
    QCOMPARE(twoDigitText(""), QString());
    QCOMPARE(transportStartDateText("7", "3", "2024"), QStringLiteral("07/03/2024"));
    // A date with a missing or unreadable piece gives no text at all, never a partial one. The
    // year "2o24" contains a letter.
    QCOMPARE(transportStartDateText("7", "3", ""), QString());
    QCOMPARE(transportStartDateText("7", "3", "2o24"), QString());
    // A CR LF pair turns into one blank, not two, and the ends are trimmed.
    QCOMPARE(oneLineNotes(QStringLiteral("  uno\r\ndue\r\ntre ")), QStringLiteral("uno due tre"));
}

void TestInvoiceTotals::withholdingCases()
{
    using F = WithholdingResult::Fault;
    // The boxes hold base and rate, each as whole part and decimals. The invoice total comes as
    // text and may have its thousands grouped.
    struct Case { const char *bw, *bd, *rw, *rd, *total; F fault; const char *amount, *net; };
    // 10% of 0,25 is 0,025 and rounds up to 0,03. The net may fall below zero: 150,00 - 200,00 =
    // -50,00 is a result, not a fault. A zero base or rate is reported as missing, which differs
    // from one that is not a number.
    const Case cases[] = {
        {"1000", "00", "20", "00", "1.220,00", F::None, "200,00", "1.020,00"},
        {"", "50", "20", "00", "100,00", F::None, "0,10", "99,90"},
        {"0", "25", "10", "00", "1,00", F::None, "0,03", "0,97"},
        {"333", "33", "20", "00", "500,00", F::None, "66,67", "433,33"},
        {"1000", "00", "20", "00", "150,00", F::None, "200,00", "-50,00"},
        {"0", "00", "20", "00", "1,00", F::BaseMissing, "", ""},
        {"", "", "20", "00", "1,00", F::BaseMissing, "", ""},
        {"100", "00", "0", "00", "1,00", F::RateMissing, "", ""},
        {"12a", "00", "20", "00", "1,00", F::BaseNotNumber, "", ""},
        {"12", "00", "2x", "00", "1,00", F::RateNotNumber, "", ""},
    };
    for (const Case &c : cases) {
        const WithholdingResult w = computeWithholding({c.bw, c.bd, c.rw, c.rd}, c.total);
        QVERIFY2(w.fault == c.fault, c.bw);
        QVERIFY2(w.amountShown == QLatin1String(c.amount), c.bw);
        QVERIFY2(w.netToPayShown == QLatin1String(c.net), c.bw);
    }
    // A leading minus is dropped from the box; leading zeros are read away.
    WithholdingResult w = computeWithholding({"-12", "", "007", ""}, "100,00");
    QVERIFY(w.ok());
    QCOMPARE(w.boxes.baseWhole, QStringLiteral("12"));
    // The rate box keeps "007" as typed while the value read is 7,00; only the minus is taken out
    // of a box. 12,00 at 7% is 0,84.
    QCOMPARE(w.boxes.rateWhole, QStringLiteral("007"));
    QCOMPARE(w.base, QStringLiteral("12,00"));
    QCOMPARE(w.rate, QStringLiteral("7,00"));
    QCOMPARE(w.amountShown, QStringLiteral("0,84"));
    w = computeWithholding({"1234", "", "20", "5"}, "0");
    QCOMPARE(w.base, QStringLiteral("1234,00"));
    // The rate is kept as typed, 20,5; padding to 20,50 happens only in the stored form.
    QCOMPARE(w.rate, QStringLiteral("20,5"));
    QCOMPARE(w.storedRate(), QStringLiteral("20,50"));
}

void TestInvoiceTotals::storedInvoiceShownAgain()
{
    InvoiceHeader h;
    // The description starts in lower case, so the capital expected below must come from
    // breakdownAsShown().
    h.vatDescription = QStringLiteral("fuori campo art. 2");
    h.vat.vatSlots[0] = {"0", "100,00", "", "0,00"};
    h.vat.vatSlots[1] = {"0", "50,00", "", "0,00"};
    h.vat.vatSlots[2] = {"10,00", "20,00", " Esente ", "2,00"};
    const VatBreakdown b = breakdownAsShown(h);
    // The first slot at rate "0" without a text of its own takes the header's description; a
    // further one gets the short "F.C.". A slot that has a text keeps it, blanks included.
    QCOMPARE(b.vatSlots[0].rateShown, QStringLiteral("Fuori campo art. 2"));
    QCOMPARE(b.vatSlots[1].rateShown, QStringLiteral("F.C."));
    QCOMPARE(b.vatSlots[2].rateShown, QStringLiteral(" Esente "));  // as stored
    // Only the shown text is filled in. The rate itself stays "0", which vatCodeOf() relies on to
    // recognise the code as out of scope.
    QCOMPARE(b.vatSlots[0].rate, QStringLiteral("0"));
    DocumentVatCode code = vatCodeOf(h);
    QVERIFY(code.outOfScope);
    QCOMPARE(code.rate, QString());
    // The header still says "fuori campo", yet the code now counts as ordinary: the rate of the
    // first slot decides, not the description.
    h.vat.vatSlots[0] = {"22,00", "100,00", "", "22,00"};
    QCOMPARE(breakdownAsShown(h).vatSlots[0].rateShown, QStringLiteral("22,00"));
    code = vatCodeOf(h);
    QVERIFY(!code.outOfScope);
    QCOMPARE(code.rate, QStringLiteral("22,00"));

    QCOMPARE(splitStoredAmount("12,5"), (AmountBoxes{"12", "5"}));
    QCOMPARE(splitStoredAmount("7"), (AmountBoxes{"7", "00"}));
    // A comma with nothing after it leaves the decimals box empty, whereas a number without a
    // comma gets "00".
    QCOMPARE(splitStoredAmount("12,"), (AmountBoxes{"12", ""}));
    // An empty amount gives no boxes at all, which is not the same as a pair of empty ones.
    QVERIFY(!splitStoredAmount(""));

    // The transport start back in its boxes: only from dd/mm/yyyy, each
    // piece only when it is a number.
    QCOMPARE(transportStartDateBoxes("05/03/2026"), (StartDateBoxes{"05", "03", "2026"}));
    QCOMPARE(transportStartDateBoxes("05/xx/2026"), (StartDateBoxes{"05", "", "2026"}));
    // A text not written with two-digit day and month and a four-digit year is refused as a whole;
    // an unreadable piece inside the right pattern empties only its own box.
    QCOMPARE(transportStartDateBoxes("5/3/2024"), StartDateBoxes{});
    QCOMPARE(transportStartDateBoxes("05/03/25"), StartDateBoxes{});
    QCOMPARE(transportStartDateBoxes(""), StartDateBoxes{});
}

void TestInvoiceTotals::weightAndPackagesFromTheRows_data()
{
    QTest::addColumn<QStringList>("quantities");  // one row each; "c" a comment row
    QTest::addColumn<QStringList>("packages");
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("total");
    // The weight column holds both boxes joined by a bar: 2,50 + 1,50 = 4 is expected as 4|00.
    QTest::newRow("whole sum") << QStringList{"2,50", "1,50"} << QStringList{"2", "3"} << "4|00" << "5";
    // Packages that are empty or not a number count as 0 instead of spoiling the sum.
    QTest::newRow("decimals") << QStringList{"2,50", "1,25"} << QStringList{"", "x"} << "3|75" << "0";
    QTest::newRow("three decimals stay") << QStringList{"0,125"} << QStringList{"1"} << "0|125" << "1";
    QTest::newRow("no groups") << QStringList{"1234,5"} << QStringList{""} << "1234|50" << "0";
    // In doubles 0.1 + 0.2 is 0.30000000000000004. Cut to fifteen significant digits the sum is
    // 0.3, otherwise the decimals box would show the long tail.
    QTest::newRow("fifteen digits") << QStringList{"0,1", "0,2"} << QStringList{"", ""} << "0|30" << "0";
    QTest::newRow("comments only") << QStringList{"c", ""} << QStringList{"", ""} << "0|00" << "0";
    QTest::newRow("no rows") << QStringList{} << QStringList{} << "0|00" << "0";
}

void TestInvoiceTotals::weightAndPackagesFromTheRows()
{
    QFETCH(QStringList, quantities);
    QFETCH(QStringList, packages);
    QFETCH(QString, weight);
    QFETCH(QString, total);
    QList<InvoiceRow> rows;
    for (int i = 0; i < quantities.size(); ++i) {
        const bool blnComment = quantities.at(i) == QLatin1String("c");
        InvoiceRow r = row(blnComment ? QStringLiteral("COMM") : QStringLiteral("NART"),
                           blnComment ? QString() : quantities.at(i), QString(), QString());
        // value(i) returns an empty text when the list is shorter than the quantities, where at(i)
        // would be out of range.
        r.packages = packages.value(i);
        rows << r;
    }
    const AmountBoxes w = weightFromQuantities(rows);
    // The boxes are joined in the same form as the data column, so one comparison covers both.
    QCOMPARE(w.whole + "|" + w.decimals, weight);
    QCOMPARE(packagesTotalOf(rows), total);
}

// No window is created, so a main without the GUI is enough. The .moc include must follow the
// class, since its generated code needs the full definition.
QTEST_GUILESS_MAIN(TestInvoiceTotals)
#include "tst_invoicetotals.moc"
