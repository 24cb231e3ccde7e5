/*
 * Funnels every way of entering a code (typing, leaving the box, F9, F11, the find button) through
 * one pending kind kept by the host. A text change marks the field's kind; leaving the box, F9 or
 * a click on the button has the host resolve it, which finds the field by kind and runs its lookup
 * callback. A picked record skips the lookup, since it is written to the boxes and the pending
 * kind is then cleared. Because writing a code box counts as a change too, each path that fills
 * one clears the pending kind after the write, not before.
 */
#include "ui/codefield.h"
#include "ui/windowpictures.h"

#include "core/amounts.h"
#include "ui/fieldcheck.h"
#include "ui/windowkeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

CodeFieldHost::CodeFieldHost(QWidget *window) : QObject(window) {}

// The first field registered with a kind wins, so two fields of the same kind on one host would
// both resolve through the earlier one.
CodeField *CodeFieldHost::field(LookupKind enmKind) const
{
    for (CodeField *f : m_fields)
        if (f->kind() == enmKind)
            return f;
    return nullptr;
}

bool CodeFieldHost::ResolveCodeFields()
{
    if (m_fnResolve)
        return m_fnResolve();
    const LookupKind kind = m_pending;
    // Cleared before the lookup runs, so that a leave check triggered meanwhile, say by a message
    // taking the focus, doesn't normally start the same lookup again. A pending kind without a
    // field on this host counts as resolved.
    m_pending = lookupNone;
    bool ok = true;
    if (CodeField *f = field(kind))
        ok = f->mblnResolve();
    // Writing the code box marks it pending again.
    m_pending = lookupNone;
    return ok;
}

bool CodeFieldHost::mblnResolvePending()
{
    return m_pending == lookupNone || ResolveCodeFields();
}

void CodeFieldHost::createHintLabels(QWidget *parent)
{
    QFont bold;
    bold.setBold(true);
    m_lblConf = new QLabel(QStringLiteral("F9 - Conf.Codice"), parent);
    m_lblConf->setObjectName(QStringLiteral("lblConfCodice"));
    m_lblConf->setToolTip(QStringLiteral("Conferma Codice"));
    m_lblConf->setFont(bold);
    m_lblConf->hide();
    m_lblApri = new QLabel(QStringLiteral("F11 - Apri Lista"), parent);
    m_lblApri->setObjectName(QStringLiteral("lblApriLista"));
    m_lblApri->setToolTip(QStringLiteral("Apri Lista"));
    m_lblApri->setFont(bold);
    m_lblApri->hide();
}

void CodeFieldHost::showHints(bool blnShow)
{
    // The labels are null until createHintLabels has run, so a window without hints needs no
    // special case.
    if (m_lblConf)
        m_lblConf->setVisible(blnShow);
    if (m_lblApri)
        m_lblApri->setVisible(blnShow);
}

// The code box is the parent of the field, which therefore lives exactly as long as the box and
// must not be deleted by the window.
CodeField::CodeField(CodeFieldHost *host, LookupKind enmKind, QLineEdit *txtCod, QLineEdit *txtDes,
                     QAbstractButton *cmdTrova)
    : QObject(txtCod), m_host(host), m_kind(enmKind), m_cod(txtCod), m_des(txtDes), m_trova(cmdTrova)
{
    host->add(this);
    // The host is the context object, so the connection ends if the host goes first. By the time
    // destroyed is emitted only the address of the field is used, to drop it from the list.
    connect(this, &QObject::destroyed, host, [host, this] { host->m_fields.removeAll(this); });
    txtCod->installEventFilter(this);
    connect(txtCod, &QLineEdit::textChanged, this, [this] {
        if (m_host)
            m_host->setPending(m_kind);
    });
    mSetLeaveCheck(txtCod, [this] { return leaveCheck(); });
    if (txtDes) {
        mSetLocked(txtDes, true);
        mSetTabStop(txtDes, false);
    }
    if (cmdTrova) {
        cmdTrova->setToolTip(QStringLiteral("Apri Lista"));
        connect(cmdTrova, &QAbstractButton::clicked, this, &CodeField::findButtonClicked);
    }
}

CodeField *CodeField::create(QWidget *parent, CodeFieldHost *host, LookupKind enmKind,
                             const QString &strName, int intMaxLength)
{
    auto *cod = new QLineEdit(parent);
    cod->setObjectName(QStringLiteral("txtCod") + strName);
    cod->setMaxLength(intMaxLength);
    auto *des = new QLineEdit(parent);
    des->setObjectName(QStringLiteral("txtDes") + strName);
    auto *trova = new QPushButton(parent);
    trova->setObjectName(QStringLiteral("cmdTrova") + strName);
    trova->setIcon(mThemeIcon(parent, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    // Keeps Enter in a dialog from pressing this button as the default one.
    trova->setAutoDefault(false);
    mSetTabStop(trova, false);
    return new CodeField(host, enmKind, cod, des, trova);
}

QString CodeField::strCode() const { return m_cod ? m_cod->text().trimmed() : QString(); }

void CodeField::mShow(const QString &strCode, const QString &strDescription)
{
    m_cod->setText(strCode);
    m_cod->setCursorPosition(int(strCode.size()));
    if (m_des) {
        const QString strDes = mstrCapitalize(strDescription);
        m_des->setText(strDes);
        m_des->setToolTip(strDes);
    }
}

void CodeField::mShowOrClear(const QString &strCode, const QString &strDescription)
{
    if (strDescription.isEmpty())
        mClear();
    else
        mShow(strCode, strDescription);
}

void CodeField::mClear()
{
    m_cod->clear();
    if (m_des) {
        m_des->clear();
        m_des->setToolTip(QString());
    }
}

// Spaces around the code are ignored: " a1 " is looked up as "a1", and a box of blanks alone
// resolves as empty. A field without a lookup callback finds nothing and takes the failure path.
bool CodeField::mblnResolve()
{
    const QString code = strCode();
    const auto clearDescription = [this] {
        if (m_des) {
            m_des->clear();
            m_des->setToolTip(QString());
        }
    };
    if (code.isEmpty()) {
        clearDescription();
        return true;
    }
    const DbRows row = m_fnLookup ? m_fnLookup(code) : DbRows();
    if (!row.isArray() || row.rowCount() == 0) {
        // Runs while the typed code is still in the box, so the callback can read it.
        if (m_fnFailed)
            m_fnFailed();
        if (m_blnKeepCode)
            clearDescription();
        else
            mClear();
        return false;
    }
    // The arguments are column, then row. If the stored code is "A1" and "a1" was typed, this
    // write marks the kind pending again, which ResolveCodeFields undoes.
    mShow(row.text(m_intCodeCol, 0), row.text(m_intDescCol, 0));
    if (m_fnFound)
        m_fnFound(row);
    return true;
}

void CodeField::cmdTrova_Click()
{
    if (!m_fnSearch)
        return;
    QString strCodice, strDescrizione;
    if (m_fnSearch(strCodice, strDescrizione) != -1)
        return;
    if (!m_cod)
        return;
    mShow(strCodice, strDescrizione);
    m_cod->setFocus(Qt::OtherFocusReason);
    m_cod->setCursorPosition(int(m_cod->text().size()));
    // mShow has just marked the kind pending; without this, leaving the box would look up the
    // picked code again. It comes before the chosen callback, which therefore sees nothing
    // pending.
    if (m_host)
        m_host->clearPending();
    if (m_fnChosen)
        m_fnChosen();
}

void CodeField::findButtonClicked()
{
    // A click leaves the code box, which is validated first even when the
    // button takes no focus: a code typed and not yet looked up that is not
    // found shows its message, empties the box and keeps the focus there,
    // and the picker does not open.
    if (m_host && m_host->pending() == m_kind && !m_host->ResolveCodeFields()) {
        if (m_cod)
            m_cod->setFocus(Qt::OtherFocusReason);
        return;
    }
    cmdTrova_Click();
}

// Returns whether the focus may leave. Only this field's own kind matters: leaving a box of kind 7
// while kind 4 is pending returns true without a lookup.
bool CodeField::leaveCheck()
{
    if (!m_host)
        return true;
    if (m_blnEveryLeave)
        m_host->setPending(m_kind);
    // The lookup still runs and may empty the boxes, but its result is dropped.
    if (m_onFail == OnFail::LetGo) {
        if (m_host->pending() == m_kind)
            m_host->ResolveCodeFields();
        return true;
    }
    return m_host->pending() != m_kind || m_host->ResolveCodeFields();
}

bool CodeField::eventFilter(QObject *o, QEvent *e)
{
    // A code box being destroyed is a line edit no more, and still gives up
    // the focus: that is no event of the field.
    auto *box = qobject_cast<QLineEdit *>(o);
    if (box && box == m_cod && m_host) {
        switch (e->type()) {
        case QEvent::FocusIn:
            // A box without its keys (a locked one among them) shows no
            // hints of them.
            if (m_blnKeys)
                m_host->showHints(true);
            break;
        case QEvent::FocusOut:
            m_host->showHints(false);
            break;
        case QEvent::KeyRelease: {
            auto *k = static_cast<QKeyEvent *>(e);
            // Holding a key down can produce repeated releases; only the final one acts, so one
            // press gives one lookup or one picker.
            if (k->isAutoRepeat() || !mblnPlainKey(k) || !m_blnKeys)
                break;
            if (k->key() == Qt::Key_F9) {
                // Marked pending even if the text is unchanged, so F9 always repeats the lookup.
                m_host->setPending(m_kind);
                if (!m_host->ResolveCodeFields()) {
                    if (m_onFail == OnFail::KeepFocus)
                        m_cod->setFocus(Qt::OtherFocusReason);
                    else if (m_onFail == OnFail::FocusFindButton && m_trova)
                        m_trova->setFocus(Qt::OtherFocusReason);
                } else if (m_fnResolvedByKey) {
                    // Reached for an empty box too, since an empty code resolves as true.
                    m_fnResolvedByKey();
                }
            } else if (k->key() == Qt::Key_F11) {
                cmdTrova_Click();
            }
            break;
        }
        default:
            break;
        }
    }
    // The field only watches: it hands each event on to the base filter, so the box still handles
    // its own keys and focus changes.
    return QObject::eventFilter(o, e);
}
