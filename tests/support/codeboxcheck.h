#pragma once
// Pasting into every code box of a window codes that are no valid code of
// any master (letters, blanks, signs, more digits than a number holds) and
// confirming each with F9: the box's own master answers with its "does not
// exist" message and the box is emptied (or kept, by a field that keeps a
// code not found for the user to correct), or (a box that takes digits only)
// the paste is refused; a pasted code never reaches a statement that fails
// (the database error window, 100). The keys go to the box itself.
#include "testharness.h"

#include "ui/codefield.h"
#include "ui/fieldcheck.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// The pasted texts that are no code.
inline QStringList mlstPastedNonCodes()
{
    return {QStringLiteral("ab"), QStringLiteral(" 1"), QStringLiteral("-1"), QStringLiteral("+3"),
            QStringLiteral("1 2"), QStringLiteral("99999999999999999999")};
}

// The "does not exist" message of the master of a code box.
inline int mintNotFoundMessage(LookupKind kind)
{
    switch (kind) {
    case lookupCliente: return 156;
    case lookupAgente: return 147;
    case lookupArticolo: return 162;
    case lookupUnitaMisura: return 149;
    case lookupListino: return 132;
    case lookupCodiceIva: return 150;
    case lookupPagamento: return 151;
    case lookupBanca: return 124;
    case lookupVettore: return 136;
    case lookupPorto: return 143;
    case lookupDestinazione: return 140;
    case lookupCausale: return 155;
    case lookupSpedizione: return 157;
    case lookupAspettoBene: return 158;
    case lookupPreventivo: return 231;
    case lookupFornitore: return 274;
    case lookupCausaleContabile: return 295;
    case lookupGruppo: return 298;
    case lookupConto: return 299;
    case lookupTipoPagamento: return 321;
    case lookupTipoScadenza: return 322;
    case lookupNone: break;
    }
    return 0;
}

// Pastes strCode over the text of the box and confirms it with F9, as the
// user does; then what the box answered: "" when right, else the fault.
// intRefusal: the window's own message for a code that is no number (0:
// none), answered instead of the master's.
inline QString mstrPastedCodeFault(TestEnv &env, CodeField *fld, const QString &strCode, int intRefusal = 0)
{
    QLineEdit *cod = fld->txtCod();
    const QString name = cod->objectName() + QStringLiteral(" \"") + strCode + QStringLiteral("\": ");
    cod->clear();
    if (fld->txtDes())
        fld->txtDes()->clear();
    env.messages().clear();
    cod->selectAll();
    QGuiApplication::clipboard()->setText(strCode);
    QTest::keyClick(cod, Qt::Key_V, Qt::ControlModifier);
    const QString pasted = cod->text();
    QTest::keyClick(cod, Qt::Key_F9);
    const QList<int> ids = env.messages().ids();
    if (ids.contains(100))
        return name + QStringLiteral("the database error window");
    if (pasted.isEmpty())
        return ids.isEmpty() ? QString() : name + QStringLiteral("a message for a refused paste");
    // A blank around a code is no part of it: " 1" may name record 1.
    if (ids.isEmpty() && !cod->text().isEmpty() && fld->txtDes() && !fld->txtDes()->text().isEmpty()
        && cod->text().trimmed() == strCode.trimmed())
        return QString();
    const int intExpected = mintNotFoundMessage(fld->kind());
    if (ids != QList<int>{intExpected} && (intRefusal == 0 || ids != QList<int>{intRefusal}))
        return name + QStringLiteral("messages %1, not %2")
                          .arg(QString::number(ids.value(0)) + (ids.size() > 1 ? QStringLiteral("...") : QString()))
                          .arg(intExpected);
    // Emptied, or kept for the user to correct (a field that keeps it).
    if (cod->text() != (fld->blnKeepCodeOnFail() ? pasted : QString()))
        return name + QStringLiteral("the box holds \"") + cod->text() + u'"';
    return QString();
}

// Every code box of the window that the user can type in now (shown,
// enabled, not locked), with every pasted non-code: the faults found (none
// when right); the names of the boxes tried are added to tried. A wizard
// calls it on each of its steps. refusals: by box name, the window's own
// message for a code that is no number.
inline QStringList mlstPastedCodeFaults(TestEnv &env, QWidget *window, QStringList &tried,
                                        const QHash<QString, int> &refusals = {})
{
    QStringList faults;
    for (CodeFieldHost *host : window->findChildren<CodeFieldHost *>()) {
        for (CodeField *fld : host->fields()) {
            QLineEdit *cod = fld->txtCod();
            if (!cod->isVisible() || !cod->isEnabled() || mblnIsLocked(cod))
                continue;
            if (!tried.contains(cod->objectName()))
                tried << cod->objectName();
            for (const QString &code : mlstPastedNonCodes())
                if (const QString f = mstrPastedCodeFault(env, fld, code, refusals.value(cod->objectName()));
                    !f.isEmpty())
                    faults << f;
            cod->clear();
            host->clearPending();
        }
    }
    env.messages().clear();
    return faults;
}
