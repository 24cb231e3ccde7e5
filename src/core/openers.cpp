/*
 * Keeps one process-wide table from window name to opener, which registration fills and running
 * reads; a name without an entry gives 0, the same result as a cancelled window.
 */
#include "core/openers.h"

#include <QHash>

namespace {
QHash<QString, WindowOpener> &openers()
{
    // Built on first use, so a registration made while another file's static objects initialise
    // also finds it ready.
    static QHash<QString, WindowOpener> table;
    return table;
}
} // namespace

void mRegisterWindow(const QString &strName, WindowOpener fn)
{
    if (fn)
        openers().insert(strName, std::move(fn));
    else
        openers().remove(strName);
}

bool mblnWindowAvailable(const QString &strName) { return openers().contains(strName); }

int mintRunWindow(const QString &strName, QVariantList &vntArgs)
{
    const auto it = openers().constFind(strName);
    if (it == openers().constEnd())
        return 0;
    // A copy: the opener may register windows itself.
    const WindowOpener fn = it.value();
    return fn(vntArgs);
}

int mintRunWindow(const QString &strName)
{
    QVariantList args;
    return mintRunWindow(strName, args);
}

QStringList mlstAvailableWindows()
{
    QStringList names = openers().keys();
    names.sort();
    return names;
}
