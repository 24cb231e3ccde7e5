/*
 * Turns message ids into texts and box kinds and hands the result to one presenter. A call by id
 * looks up the text by binary search, fills its placeholders, packs a ShownMessage and passes it
 * to whichever presenter mpMessagePresenter picks at that moment. The presenter's answer goes back
 * to the caller, except for database errors, which return nothing. The presenters and the database
 * window function are plain file-wide pointers, so installing one affects all later messages.
 */
#include "core/messages.h"

#include "core/globals.h"
#include "core/messagetable.h"

#include <QHash>
#include <QTextStream>

#include <algorithm>

namespace {

const QHash<int, int> &kindTable()
{
    // Built once, on the first call, so the returned reference stays valid afterwards.
    static const QHash<int, int> table = [] {
        QHash<int, int> t;
        auto put = [&t](std::initializer_list<int> ids, int kind) {
            for (int id : ids)
                t.insert(id, kind);
        };
        put({101, 102, 105, 106, 110, 122, 153, 154, 172, 196, 206, 209, 211, 213, 214, 215, 245,
             247, 268, 327, 328, 357, 100, 129, 257},
            MsgKind::Error);
        put({258, 291, 292, 293, 294, 316, 317, 318, 319, 330}, MsgKind::Information);
        put({117, 152, 199, 273, 329, 345, 355}, MsgKind::Question);
        put({259, 260, 263, 264, 280, 338}, MsgKind::QuestionDefaultNo);
        put({171, 183, 219, 223, 246, 270, 283, 309, 350, 351}, MsgKind::WarningQuestionDefaultNo);
        put({190}, MsgKind::WarningQuestion);
        put({118}, MsgKind::ErrorQuestion);
        return t;
    }();
    return table;
}

const MessageEntry *findEntry(int id)
{
    const MessageEntry *end = kMessageTable + kMessageTableSize;
    // The binary search needs the table in ascending id order; an entry out of order could be
    // missed. An id between two entries lands on the next higher one, hence the equality test
    // below.
    const MessageEntry *it = std::lower_bound(
        kMessageTable, end, id, [](const MessageEntry &e, int v) { return e.id < v; });
    return (it != end && it->id == id) ? it : nullptr;
}

// Bit 4 marks the kinds with Yes and No: 36, 52, 20, 292 and 308 have it, while 16, 48 and 64 do
// not.
bool isQuestion(int kind) { return (kind & 4) != 0; }

// Without a window layer (batch work, a tool): the message goes to the
// error stream and a question takes its default button.
class StreamPresenter : public MessagePresenter
{
public:
    int present(const ShownMessage &msg) override
    {
        QTextStream err(stderr);
        err << mstrAppTitle() << ": " << msg.text;
        if (!msg.details.isEmpty())
            err << " (" << msg.details << ')';
        err << Qt::endl;
        // DbErrorWindow is -1, which has every bit set and would pass as a question, so it is
        // ruled out first. Bit 256 makes No the default: 292 answers vbNo, 36 answers vbYes.
        if (msg.kind != MsgKind::DbErrorWindow && isQuestion(msg.kind))
            return (msg.kind & 256) ? vbNo : vbYes;
        return vbOK;
    }
};

// The two pointers below are not owned: whoever installs a presenter keeps it alive until it is
// replaced.
StreamPresenter g_streamPresenter;
MessagePresenter *g_defaultPresenter = nullptr;
MessagePresenter *g_presenter = nullptr;
DbErrorWindowFn g_dbErrorWindow = nullptr;

} // namespace

QString mstrLoadMessage(int intId)
{
    const MessageEntry *e = findEntry(intId);
    return e ? QString::fromUtf16(e->text) : QString();
}

bool mblnMessageExists(int intId) { return findEntry(intId) != nullptr; }

int mintMessageKind(int intId) { return kindTable().value(intId, MsgKind::Warning); }

QList<int> mlstMessageIds()
{
    QList<int> ids;
    ids.reserve(kMessageTableSize);
    for (int i = 0; i < kMessageTableSize; ++i)
        ids.append(kMessageTable[i].id);
    return ids;
}

QString mstrFillMessage(const QString &strText, const QString &strAt, const QString &strHash)
{
    QString out;
    out.reserve(strText.size() + strAt.size() + strHash.size());
    // With "@-#", strAt "#1" and strHash "x" the result is "#1-x"; two replacements in a row would
    // give "x1-x".
    for (QChar c : strText) {
        if (c == u'@')
            out += strAt;
        else if (c == u'#')
            out += strHash;
        else
            out += c;
    }
    return out;
}

void mSetMessagePresenter(MessagePresenter *presenter) { g_presenter = presenter; }

void mSetDefaultMessagePresenter(MessagePresenter *presenter) { g_defaultPresenter = presenter; }

MessagePresenter *mpMessagePresenter()
{
    if (g_presenter)
        return g_presenter;
    return g_defaultPresenter ? g_defaultPresenter : &g_streamPresenter;
}

int mintShowMessageAs(int intId, int intKind, const QString &strAt, const QString &strHash)
{
    // An unknown id is still presented, with an empty text.
    ShownMessage m;
    m.id = intId;
    m.kind = intKind;
    m.text = mstrFillMessage(mstrLoadMessage(intId), strAt, strHash);
    return mpMessagePresenter()->present(m);
}

int mintShowMessage(int intId, const QString &strAt, const QString &strHash)
{
    return mintShowMessageAs(intId, mintMessageKind(intId), strAt, strHash);
}

int mintShowText(const QString &strText, int intKind)
{
    ShownMessage m;
    m.kind = intKind;
    m.text = strText;
    return mpMessagePresenter()->present(m);
}

void mShowDbError(int intId, const QString &strDetails, int enmKind)
{
    ShownMessage m;
    m.id = intId;
    // Set directly, not taken from the kind table, so that a presenter can tell this request from
    // a message box.
    m.kind = MsgKind::DbErrorWindow;
    m.text = mstrLoadMessage(intId);
    m.details = strDetails;
    m.dbWindowKind = enmKind;
    mpMessagePresenter()->present(m);
}

void mSetDbErrorWindow(DbErrorWindowFn fn) { g_dbErrorWindow = fn; }
DbErrorWindowFn mpfnDbErrorWindow() { return g_dbErrorWindow; }
