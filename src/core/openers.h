#pragma once
// The windows of other subsystems that the main menu, the start-up and the
// login open, reached by name. Each subsystem registers the openers of its
// windows in its wiring routine, which mWireWindows (app/wiring.h) calls
// once when the application starts; a window that has no opener yet is not
// available and its menu entry stays switched off.
//
// An opener receives the window's arguments in the order of its RunMe and
// appends the window's out-arguments, in order, after them; it returns the
// window's Integer result (-1 confirmed, 0 cancelled), or 0 for a window
// without result. For example the card selection is registered as
//
//     mRegisterWindow("frmSelDareAvere", [](QVariantList &args) {
//         QString strCodice, strNome, strMeseStart, strMeseEnd;
//         int intStart = 0, intEnd = 0;
//         const int r = frmSelDareAvere::RunMe(args.value(0).toInt(), strCodice, strNome,
//                                              intStart, intEnd, strMeseStart, strMeseEnd);
//         args << strCodice << strNome << intStart << intEnd << strMeseStart << strMeseEnd;
//         return r;
//     });
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <functional>

using WindowOpener = std::function<int(QVariantList &vntArgs)>;

// Registers (or replaces) the opener of a window; an empty function removes it.
void mRegisterWindow(const QString &strName, WindowOpener fn);

// Registers a list window by name: opening it runs List::RunMe().
template <class List> void mRegisterList(const char *name)
{
    mRegisterWindow(QString::fromLatin1(name), [](QVariantList &) {
        List::RunMe();
        return 0;
    });
}
bool mblnWindowAvailable(const QString &strName);
// Runs the window; 0 when it has no opener.
int mintRunWindow(const QString &strName, QVariantList &vntArgs);
int mintRunWindow(const QString &strName);
// Names of the windows that have an opener.
QStringList mlstAvailableWindows();
