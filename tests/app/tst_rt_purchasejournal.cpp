// Every kind of stored document survives being opened and saved again: the
// data file holds every column of the header, the rows, the instalments, the
// card rows and the links exactly as before, even after the masters the
// document copied from were changed or deleted. Then one change a user makes
// changes exactly the columns that depend on it.
#include "roundtrip/purchasejournal.h"

#include <QTest>

namespace {

QList<RoundTripKind> allKinds()
{
    return purchasejournalKinds();
}

} // namespace

class TestRoundTripPurchaseJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<int>("kind");
        const QList<RoundTripKind> kinds = allKinds();
        for (int i = 0; i < kinds.size(); ++i)
            QTest::newRow(qPrintable(kinds.at(i).name)) << i;
    }
    void roundTrip()
    {
        QFETCH(int, kind);
        runRoundTrip(allKinds().at(kind));
    }
};

QTEST_MAIN(TestRoundTripPurchaseJournal)
#include "tst_rt_purchasejournal.moc"
