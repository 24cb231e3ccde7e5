// Every kind of stored document survives being opened and saved again: the
// data file holds every column of the header, the rows, the instalments, the
// card rows and the links exactly as before, even after the masters the
// document copied from were changed or deleted. Then one change a user makes
// changes exactly the columns that depend on it.
#include "roundtrip/ddtquotes.h"
#include "roundtrip/deferredcredit.h"
#include "roundtrip/invoices.h"
#include "roundtrip/purchasejournal.h"
#include "roundtrip/roundtripkind.h"

#include <QTest>

namespace {

QList<RoundTripKind> allKinds()
{
    return invoicesKinds() + deferredcreditKinds() + ddtquotesKinds() + purchasejournalKinds();
}

} // namespace

class TestDocumentRoundTrip : public QObject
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

QTEST_MAIN(TestDocumentRoundTrip)
#include "tst_documentroundtrip.moc"
