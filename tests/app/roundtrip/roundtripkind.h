#pragma once
// One row of the documents' round trip: a document kind that is stored, has
// the masters it copied from changed behind it, is opened for modification
// through its register as a user does and saved with no change; the data
// file must then hold every column as it was. The second half is one change
// a user makes, which must change exactly the columns that depend on it.
#include "datafilesnapshot.h"
#include "testharness.h"

#include <QString>
#include <QTest>
#include <QVariantMap>

#include <functional>

struct RoundTripContext
{
    TestEnv *env = nullptr;
    // The stored document's identity, set by store.
    qint64 id = 0;
    // Whatever a kind keeps between its steps.
    QVariantMap extra{};
};

struct RoundTripKind
{
    QString name{};
    // Stores the document with every header and row column given a
    // distinct, non-default value a user can produce; sets ctx.id.
    std::function<void(RoundTripContext &)> store{};
    // Changes or deletes the masters the document copied from.
    std::function<void(RoundTripContext &)> changeMasters{};
    // Opens the document for modification through its register, changes
    // nothing and ends the wizard with Fine.
    std::function<void(RoundTripContext &)> openAndFinish{};
    // Columns that change on every save (each with the reason in a comment
    // where the kind fills it in).
    IgnoredColumns changesOnEverySave{};
    // Makes one change a user makes on the stored document and checks that
    // exactly the columns depending on it changed, with the totals a new
    // document of the same input would have. Runs after the round trip, on
    // the same data file.
    std::function<void(RoundTripContext &)> oneChange{};
};

// The round trip of one kind, on a fresh data file: store, change the
// masters, snapshot, open and save unchanged, snapshot, compare; then the
// kind's one change.
inline void runRoundTrip(const RoundTripKind &k)
{
    TestEnv env;
    RoundTripContext ctx;
    ctx.env = &env;

    k.store(ctx);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(ctx.id > 0, "the document was not stored");
    if (k.changeMasters)
        k.changeMasters(ctx);
    if (QTest::currentTestFailed())
        return;

    const DataFileSnapshot before = takeDataFileSnapshot();
    k.openAndFinish(ctx);
    if (QTest::currentTestFailed())
        return;
    const DataFileSnapshot after = takeDataFileSnapshot();
    const QStringList diff = snapshotDifferences(before, after, k.changesOnEverySave);
    QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("opened and saved unchanged, the data file differs:\n") +
                                        diff.join(u'\n')));

    if (k.oneChange)
        k.oneChange(ctx);
}
