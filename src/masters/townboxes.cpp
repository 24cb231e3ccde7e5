/*
 * Copies a picked town into its address boxes, and hands the default-button role back and forth
 * between a notes box and a save button. Both jobs are event filters parented to the box they
 * watch, so they need no owner elsewhere and go away with it. A click on the find button and F11
 * released in the town box meet in pickTown, which runs the picker, fills the boxes and then moves
 * the focus.
 */
#include "masters/townboxes.h"
#include "ui/windowpictures.h"

#include "search/searchwindows.h"
#include "ui/fieldcheck.h"
#include "ui/windowkeys.h"

#include <QEvent>
#include <QFont>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

TownBoxes::TownBoxes(QLineEdit *txtComune, QPushButton *cmdTrovaComune, QLineEdit *txtProvincia, QLineEdit *txtCap,
                     QLabel *lblApriLista, TownCopy enmCopy)
    : QObject(txtComune), m_comune(txtComune), m_provincia(txtProvincia), m_cap(txtCap), m_hint(lblApriLista),
      m_copy(enmCopy)
{
    txtComune->installEventFilter(this);
    connect(cmdTrovaComune, &QPushButton::clicked, this, &TownBoxes::pickTown);
}

void TownBoxes::pickTown()
{
    QString strNomeComune, strSiglaProvincia, strCap;
    // The picker answers -1 for a choice; the three texts come back through its arguments.
    const bool blnChosen = frmListSearchComuni::RunMe(strNomeComune, strSiglaProvincia, strCap) == -1;
    const std::pair<QLineEdit *, QString> values[] = {
        {m_comune, strNomeComune}, {m_provincia, strSiglaProvincia}, {m_cap, strCap}};
    for (const auto &[box, strValue] : values) {
        // All copies on a choice, so an empty postcode clears its box; NonEmpty looks at the texts
        // alone and leaves a box as it was when its text is empty.
        if (m_copy == TownCopy::All ? blnChosen : !strValue.isEmpty())
            box->setText(strValue);
    }
    if (m_copy == TownCopy::All && !blnChosen)
        return;
    m_comune->setFocus(Qt::OtherFocusReason);
    m_comune->setCursorPosition(int(m_comune->text().size()));
}

bool TownBoxes::eventFilter(QObject *o, QEvent *e)
{
    // A town box being destroyed is a line edit no more, and gives up the
    // focus when the hint beside it may be gone already.
    if (o == m_comune && qobject_cast<QLineEdit *>(o)) {
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
            m_hint->setVisible(e->type() == QEvent::FocusIn);
        } else if (e->type() == QEvent::KeyRelease) {
            auto *k = static_cast<QKeyEvent *>(e);
            // A held key sends repeated releases too; without the auto-repeat test one long press
            // could open the picker again and again.
            if (k->key() == Qt::Key_F11 && !k->isAutoRepeat() && mblnPlainKey(k))
                pickTown();
        }
    }
    return QObject::eventFilter(o, e);
}

QPushButton *TownBoxes::mpFindButton(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(mThemeIcon(parent, QStringLiteral("edit-find"), QStyle::SP_FileDialogContentsView));
    b->setToolTip(QStringLiteral("Apri Lista"));
    // In a dialog a push button is auto-default unless told otherwise and could then answer Enter.
    b->setAutoDefault(false);
    mSetTabStop(b, false);
    return b;
}

QLabel *TownBoxes::mpApriListaHint(QWidget *parent)
{
    auto *l = new QLabel(QStringLiteral("F11 - Apri Lista"), parent);
    l->setObjectName(QStringLiteral("lblApriLista"));
    l->setToolTip(QStringLiteral("Apri Lista"));
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->hide();
    return l;
}

namespace {

class NotesEnter : public QObject
{
public:
    NotesEnter(QPlainTextEdit *note, QPushButton *save) : QObject(note), m_save(save)
    {
        note->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // The box loses the focus also while its window is destroyed, when
        // the box is no longer whole and the button may be gone already.
        if ((e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) && qobject_cast<QPlainTextEdit *>(o)
            && m_save)
            m_save->setDefault(e->type() == QEvent::FocusOut);
        return QObject::eventFilter(o, e);
    }

private:
    // Turns null when the button is destroyed, which the filter tests before using it.
    QPointer<QPushButton> m_save;
};

} // namespace

// The filter is not stored: the notes box is its parent and deletes it.
void mNotesTakeEnter(QPlainTextEdit *txtNote, QPushButton *cmdSalva) { new NotesEnter(txtNote, cmdSalva); }
