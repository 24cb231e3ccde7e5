// The split of a document's VAT breakdown over three slots: the worked
// example, rounding, the sum against a grouped total, the faults by slot and
// the opening from the caller's breakdown.
#include "core/vatbreakdown.h"

#include <QTest>

namespace {

VatSplitSlot slot(const QString &whole, const QString &decimals, const QString &rate)
{
    return {whole, decimals, {rate, rate}};
}

} // namespace

class TestVatBreakdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void splitChecksAndRounding();
};

void TestVatBreakdown::splitChecksAndRounding()
{
    // 1.000,00 as 600,00 at 22 and 400,00 at 10: accepted although the total
    // is grouped.
    VatSplitInput in{QStringLiteral("1.000,00"),
                     {slot("600", "00", "22,00"), slot("400", "00", "10,00"), slot("0", "00", "")}};
    VatSplitConfirmation ok = confirmVatSplit(in);
    QVERIFY(ok.ok());
    QCOMPARE(ok.taxable, (std::array<QString, 3>{"600,00", "400,00", ""}));
    QCOMPARE(ok.rate, (std::array<QString, 3>{"22,00", "10,00", ""}));
    QCOMPARE(ok.vat, (std::array<QString, 3>{"132,00", "40,00", ""}));
    QCOMPARE(ok.vatTotal, QStringLiteral("172,00"));
    QCOMPARE(ok.invoiceTotal, QStringLiteral("1172,00"));
    VatBreakdown before;
    before.taxableTotal = QStringLiteral("1.000,00");
    QCOMPARE(applyVatSplit(before, ok).invoiceTotal, QStringLiteral("1.172,00"));

    // Half a cent of VAT rounds away from zero.
    QCOMPARE(computeVatSplit({"0,05", {slot("0", "05", "10,00"), slot("", "", ""), slot("", "", "")}}).vatShown[0],
             QStringLiteral("0,01"));

    // One cent short: the remainder shows it and OK refuses.
    in.vatSlots[1] = slot("399", "99", "10,00");
    VatSplitComputation c = computeVatSplit(in);
    QCOMPARE(c.taxableSumShown, QStringLiteral("999,99"));
    QCOMPARE(c.remainderShown, QStringLiteral("0,01"));
    QCOMPARE(confirmVatSplit(in).fault, VatSplitConfirmation::Fault::SumMismatch);

    // Boxes written back; an amount without a code; faults by slot.
    in = {"1.000,00", {slot("007", "5", "22,00"), slot("992", "5", ""), slot("", "", "")}};
    c = computeVatSplit(in);
    QCOMPARE(c.wholeBoxes, (std::array<QString, 3>{"7", "992", "0"}));
    QCOMPARE(c.decimalsBoxes, (std::array<QString, 3>{"50", "50", "00"}));
    ok = confirmVatSplit(in);
    QCOMPARE(ok.fault, VatSplitConfirmation::Fault::MissingRate);
    QCOMPARE(ok.faultySlot, 2);
    in.vatSlots[0] = slot("0", "00", "22,00");
    c = computeVatSplit(in);
    QCOMPARE(c.fault, VatSplitComputation::Fault::Slot1Missing);
    in.vatSlots[0] = slot("10", "00", "22,00");
    in.vatSlots[2].whole = QStringLiteral("1x");
    c = computeVatSplit(in);
    QCOMPARE(c.fault, VatSplitComputation::Fault::NotNumber);
    QCOMPARE(c.faultySlot, 3);

    // An out-of-scope code: its description, rate "0", no VAT.
    const QString longName = QStringLiteral("esente art. 10 dpr 633 del 1972 ");
    in = {"200,00", {slot("100", "00", "22,00"), slot("0", "", ""), {"100", "00", vatSlotCodeOf("", longName, true)}}};
    ok = confirmVatSplit(in);
    QVERIFY(ok.ok());
    QCOMPARE(ok.rate[2], QStringLiteral("0"));
    QCOMPARE(ok.rateShown[2], QStringLiteral("Esente art. 10 dpr 633 del 1972"));
    QCOMPARE(ok.vat[2], QStringLiteral("0,00"));
    QCOMPARE(ok.invoiceTotal, QStringLiteral("222,00"));

    // A long out-of-scope description is cut on the label, not in the code.
    QCOMPARE(vatSlotCaption({ok.rateShown[2], ok.rate[2]}),
             QStringLiteral("Esente art. 10 dpr 6..."));
    QCOMPARE(vatSlotCaption({QStringLiteral("22,00"), QStringLiteral("22,00")}), QStringLiteral("22,00"));

    // Opening: refused without a positive slot 1; an out-of-scope slot
    // keeps its description.
    VatBreakdown b;
    b.vatSlots[0] = {"0", "0,00", "Fuori campo", "0,00"};
    QVERIFY(openVatSplit(b).refused);
    b.vatSlots[0] = {"0", "-5,00", "Fuori campo", "0,00"};
    QVERIFY(openVatSplit(b).refused);
    b.vatSlots[0] = {"0", "1.234,50", "fuori campo", "0,00"};
    b.vatSlots[2] = {"0", "10,00", "F.C.", ""};
    const VatSplitOpening o = openVatSplit(b);
    QVERIFY(!o.refused);
    QCOMPARE(o.input.vatSlots[0].whole, QStringLiteral("1234"));
    QCOMPARE(o.input.vatSlots[0].code.shown, QStringLiteral("Fuori campo"));
    QCOMPARE(o.input.vatSlots[0].code.rate, QStringLiteral("0"));
    QCOMPARE(o.input.vatSlots[2].code.shown, QStringLiteral("F.C."));
    QCOMPARE(o.vatShown[2], QStringLiteral("0,00"));
}

QTEST_GUILESS_MAIN(TestVatBreakdown)
#include "tst_vatbreakdown.moc"
