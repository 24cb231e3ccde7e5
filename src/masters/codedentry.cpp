/*
 * Builds an entry window from a specification and moves its values between database row, boxes and
 * caller's grid. The constructor turns the list of fields into boxes from top to bottom and keeps
 * them in m_boxes, in the same order as the fields. The overridden methods then walk both lists by
 * one index, to show a record, to collect the columns to store and to make the cells of the grid
 * row.
 */
#include "masters/codedentry.h"

#include "core/amounts.h"
#include "core/sharedroutines.h"
#include "masters/townboxes.h"
#include "ui/fieldcheck.h"
#include "ui/limitlines.h"
#include "ui/twips.h"

#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <limits>

namespace {

// Layout in twips: labels at the left of the frame, boxes after them, one
// line each.
constexpr int kFrameLeft = 120;
constexpr int kLabelLeft = 300;
constexpr int kBoxLeft = 1800;
constexpr int kBoxWidth = 6000;
constexpr int kLine = 420;
constexpr int kNotesHeight = 1215;

// Grows with the text length up to the full width: 5 characters give 900 twips, 16 give 2220, and
// from 48 on it stays at 6000.
int boxWidth(int intMaxLength) { return qMin(kBoxWidth, 300 + intMaxLength * 120); }

} // namespace

int CodedEntryWindow::runCoded(const CodedEntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex,
                               QLabel *objStbPanelRows, const QString &strCodice)
{
    CodedEntryWindow frm(entryConfig, enumActionForm, objFlex, objStbPanelRows, strCodice);
    return frm.runEntry();
}

CodedEntryWindow::CodedEntryWindow(const CodedEntrySpec &entryConfig, int enumActionForm, FlexGrid *objFlex,
                                   QLabel *objStbPanelRows, const QString &strCodice)
    : EntryWindow(entryConfig.entry, enumActionForm, objFlex, objStbPanelRows, strCodice), m_coded(entryConfig)
{
    setWindowTitle(entryConfig.strCaption);
    txtDescrizione->setObjectName(QString::fromLatin1(entryConfig.nameBox));
    QFont bold = txtDescrizione->font();
    bold.setBold(true);
    txtDescrizione->setFont(bold);

    auto *fraMain = new QGroupBox(entryConfig.strFrameCaption, this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    // The frame is a sibling of the boxes, not their parent; sent to the back, it does not cover
    // the controls the base class has already made.
    fraMain->lower();

    int y = 360;
    mpCaption(this, QStringLiteral("Codice:"), kLabelLeft, y, 1400);
    mPlaceTwips(txtCodice, kBoxLeft, y, 1500, 315);
    mPlaceTwips(cmdProponiCodice, kBoxLeft + 1560, y, 330, 315);
    mSetTabStop(cmdProponiCodice, false);
    mPlaceTwips(lblAction, kBoxLeft + 2400, y + 45, kBoxWidth - 2400, 285);
    lblAction->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    y += kLine;
    mpCaption(this, entryConfig.strNameLabel, kLabelLeft, y, 1400);
    mPlaceTwips(txtDescrizione, kBoxLeft, y, kBoxWidth, 315);
    y += kLine;

    QList<QWidget *> tabs{txtCodice, txtDescrizione};
    QLineEdit *txtComune = nullptr;
    QPushButton *cmdTrovaComune = nullptr;
    QLabel *lblApriLista = nullptr;
    for (const CodedEntryField &f : entryConfig.fields) {
        mpCaption(this, f.strLabel, kLabelLeft, y, 1400);
        if (f.enmKind == CodedEntryField::Kind::Notes) {
            auto *note = new QPlainTextEdit(this);
            note->setObjectName(QString::fromLatin1(f.name));
            note->setTabChangesFocus(true);
            note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // The number of lines is left open; only the length of the text is limited.
            mSetLineLimit(note, std::numeric_limits<int>::max(), f.intMaxLength);
            mPlaceTwips(note, kBoxLeft, y, kBoxWidth, kNotesHeight);
            mNotesTakeEnter(note, cmdSalva);
            m_boxes << note;
            y += kNotesHeight + 105;
        } else {
            auto *box = new QLineEdit(this);
            box->setObjectName(QString::fromLatin1(f.name));
            box->setMaxLength(f.intMaxLength);
            mPlaceTwips(box, kBoxLeft, y, boxWidth(f.intMaxLength), 315);
            if (f.enmKind == CodedEntryField::Kind::Town) {
                txtComune = box;
                cmdTrovaComune = TownBoxes::mpFindButton(this, "cmdTrovaComune");
                mPlaceTwips(cmdTrovaComune, kBoxLeft + boxWidth(f.intMaxLength) + 60, y, 330, 315);
            }
            // One box per field, in the fields' order: fieldText, formShowRecord and formRecord
            // rely on equal indexes, so a field must never be skipped here.
            m_boxes << box;
            y += kLine;
        }
        tabs << m_boxes.constLast();
    }
    // y is now the top of the next free line. With no further fields it is 360 + 2 * 420 = 1200:
    // the frame ends at 1260 and the buttons start at 1380.
    mPlaceTwips(fraMain, kFrameLeft, 60, kBoxLeft + kBoxWidth + 300 - kFrameLeft, y);
    y += 180;

    lblProponiCodice->setToolTip(QStringLiteral("Proponi Codice"));
    mPlaceTwips(lblProponiCodice, kFrameLeft, y, 2400, 255);
    if (txtComune) {
        lblApriLista = TownBoxes::mpApriListaHint(this);
        mPlaceTwips(lblApriLista, kFrameLeft, y + 300, 2400, 255);
        // Wired after the loop because the province and postcode boxes are found by object name
        // and may come after the town in the list. A member without one of them passes a null
        // pointer.
        auto box = [this](const char *name) { return findChild<QLineEdit *>(QString::fromLatin1(name)); };
        new TownBoxes(txtComune, cmdTrovaComune, box("txtProvincia"), box("txtCap"), lblApriLista,
                      TownCopy::NonEmpty);
    }
    // The right edge of the frame, 8100. The step of 1335 is a button of 1215 and a gap of 120, so
    // the buttons start at 4095, 5430 and 6765.
    const int right = kBoxLeft + kBoxWidth + 300;
    mPlaceTwips(cmdNuovo, right - 3 * 1335, y, 1215, 375);
    mPlaceTwips(cmdSalva, right - 2 * 1335, y, 1215, 375);
    mPlaceTwips(cmdChiudi, right - 1335, y, 1215, 375);
    setFixedClientTwips(right + 120, y + 600);

    // Save comes before New in the tab order, although New stands to its left.
    mSetTabOrder(tabs + QList<QWidget *>{cmdSalva, cmdNuovo, cmdChiudi});
}

QString CodedEntryWindow::fieldText(int i) const
{
    QWidget *w = m_boxes.at(i);
    if (auto *note = qobject_cast<QPlainTextEdit *>(w))
        return mstrTrimSpaces(mstrMultiLineText(note));
    // The cast holds because the constructor puts nothing but notes boxes and line edits into
    // m_boxes.
    return mstrTrimSpaces(static_cast<QLineEdit *>(w)->text());
}

void CodedEntryWindow::formShowRecord(const DbRows &row)
{
    // The row is the one of a load by code: code in column 0, name in 1, the rest where intLoadCol
    // says. There is no identity in it.
    txtCodice->setText(row.text(0, 0));
    txtDescrizione->setText(mstrCapitalize(row.text(1, 0)));
    for (int i = 0; i < m_coded.fields.size(); ++i) {
        const QString strValue = row.text(m_coded.fields.at(i).intLoadCol, 0);
        if (auto *note = qobject_cast<QPlainTextEdit *>(m_boxes.at(i)))
            mSetMultiLineText(note, strValue);
        else
            static_cast<QLineEdit *>(m_boxes.at(i))->setText(strValue);
    }
    txtDescrizione->setCursorPosition(int(txtDescrizione->text().size()));
}

QList<EntryColumn> CodedEntryWindow::formRecord()
{
    QList<EntryColumn> columns;
    for (int i = 0; i < m_coded.fields.size(); ++i)
        columns.append({m_coded.fields.at(i).strColumn, fieldText(i)});
    return columns;
}

QStringList CodedEntryWindow::formGridCells(const QString &strId, const QString &strCode, const QString &strDesc)
{
    // intGridCols must be at least 3, as identity, code and name are written without a test. A
    // field whose intGridCol is -1 or beyond the last column is left out of the grid.
    QStringList cells(m_coded.intGridCols);
    cells[0] = strId;
    cells[1] = strCode;
    cells[2] = strDesc;
    for (int i = 0; i < m_coded.fields.size(); ++i)
        if (const int c = m_coded.fields.at(i).intGridCol; c >= 0 && c < cells.size())
            cells[c] = fieldText(i);
    return cells;
}
