#include "masters/frmanaarticolo.h"

#include "core/messages.h"
#include "core/pointer.h"
#include "masters/data/codetables.h"
#include "search/searchwindows.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/limitlines.h"
#include "ui/lookups.h"
#include "ui/twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

constexpr int kDescLineBreaks = 10;

EntrySpec articleSpec()
{
    EntrySpec s;
    s.name = "frmAnaArticolo";
    s.enmStyle = EntryStyle::Small;
    s.strNewCaption = QStringLiteral("Nuovo articolo");
    s.strModifyCaption = QStringLiteral("Modifica articolo");
    s.blnCaptionFollowsMode = false;
    s.table = articlesTable();
    s.strCountSubject = QStringLiteral("articoli");
    s.intCodeLength = 30;
    s.intDescLength = 500;
    s.intNotFoundMessage = 162;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.blnCapitaliseGridDescription = false;
    s.blnCodeEditableOnModify = true;
    s.intDescLineBreaks = kDescLineBreaks;
    return s;
}

// The field captions stand at kLabelLeft, the boxes at kBoxLeft (twips).
constexpr int kLabelLeft = 240;
constexpr int kLabelWidth = 1500;
constexpr int kBoxLeft = 1800;

} // namespace

void frmAnaArticolo::RunMe(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                           const QString &strCodice)
{
    frmAnaArticolo frm(enumActionForm, objFlex, objStbPanelRows, strCodice);
    frm.runEntry();
}

frmAnaArticolo::frmAnaArticolo(int enumActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                               const QString &strCodice)
    : EntryWindow(articleSpec(), enumActionForm, objFlex, objStbPanelRows, strCodice)
{
    setFixedClientTwips(8130, 4500);

    auto *fraMain = new QGroupBox(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    mPlaceTwips(fraMain, 120, 60, 7890, 3135);
    fraMain->lower();

    // A caption as wide as its text needs, at least kLabelWidth.
    const auto caption = [this](const QString &text, int top) {
        QLabel *l = mpCaption(this, text, kLabelLeft, top, kLabelWidth);
        l->resize(qMax(l->width(), l->sizeHint().width()), l->height());
    };
    caption(QStringLiteral("Codice:"), 300);
    mPlaceTwips(txtCodice, kBoxLeft, 300, 2700, 315);
    mPlaceTwips(cmdProponiCodice, 4560, 300, 405, 315);
    caption(QStringLiteral("Descrizione:"), 720);
    mPlaceTwips(txtDescrizioneLines, kBoxLeft, 720, 6000, 1335);

    codeFields()->createHintLabels(this);
    codeFields()->lblConfCodice()->setObjectName(QStringLiteral("lblF9"));
    codeFields()->lblApriLista()->setObjectName(QStringLiteral("lblF11"));
    // Each code box keeps its own pending lookup: set by every change of its
    // text and by the picker, cleared when its code is resolved; leaving a
    // box whose lookup is pending looks its code up (also a code filled in
    // by the load).
    // An unknown code stays in its box; the descriptions are shown as the
    // master stores them (not capitalised), also after a pick.
    const auto codeField = [this, caption](const QString &label, int top, LookupKind kind, const char *name,
                                           bool *pending, CodeField::LookupFn lookup, CodeField::SearchFn search) {
        caption(label, top);
        CodeField *f = CodeField::create(this, codeFields(), kind, QString::fromLatin1(name), 10);
        f->setLookup(std::move(lookup));
        f->setKeepCodeOnFail(true);
        connect(f->txtCod(), &QLineEdit::textChanged, this, [pending] { *pending = true; });
        mSetLeaveCheck(f->txtCod(), [this, kind, pending] {
            if (*pending)
                codeFields()->setPending(kind);
            return codeFields()->pending() != kind || codeFields()->ResolveCodeFields();
        });
        f->setFound([f, pending](const DbRows &row) {
            const QString strDes = row.text(1, 0).trimmed();
            f->txtDes()->setText(strDes);
            f->txtDes()->setToolTip(strDes);
            *pending = false;
        });
        f->setFailed([pending] { *pending = false; });
        // After the picker, chosen or not: the unit's focus in its code box,
        // the VAT code's in its description, caret at the end, and the code
        // to be looked up again. An empty description chosen keeps the box's.
        const auto afterSearch = [this, f, kind, pending] {
            *pending = true;
            codeFields()->setPending(kind);
            QLineEdit *box = kind == lookupCodiceIva ? f->txtDes() : f->txtCod();
            box->setFocus(Qt::OtherFocusReason);
            box->setCursorPosition(int(box->text().size()));
        };
        auto kept = std::make_shared<QString>();
        auto picked = std::make_shared<QString>();
        f->setSearch([f, search, kept, picked, afterSearch](QString &strCodice, QString &strDescrizione) {
            *kept = f->txtDes()->text();
            const bool chosen = search(strCodice, strDescrizione) == -1 && !strCodice.isEmpty();
            *picked = strDescrizione;
            if (!chosen)
                afterSearch();
            return chosen ? -1 : 0;
        });
        f->setChosen([f, kept, picked, afterSearch] {
            const QString strDes = picked->isEmpty() ? *kept : *picked;
            f->txtDes()->setText(strDes);
            f->txtDes()->setToolTip(strDes);
            afterSearch();
        });
        mPlaceTwips(f->txtCod(), kBoxLeft, top, 1200, 315);
        mPlaceTwips(f->txtDes(), 3060, top, 4260, 315);
        mPlaceTwips(f->cmdTrova(), 7395, top, 405, 315);
        return f;
    };
    m_fldUnita = codeField(QString::fromUtf8("Unità di misura:"), 2220, lookupUnitaMisura, "UnitaMisura",
                           &m_blnPendingUnita, &mvntGetUnitaMisura, &frmListSearchUnitaMisura::RunMe);
    m_fldIva = codeField(QStringLiteral("Iva:"), 2640, lookupCodiceIva, "Iva", &m_blnPendingIva,
                         &mvntGetCodiceIva, &frmListSearchCodiciIva::RunMe);

    mPlaceTwips(lblAction, 120, 3330, 4000, 285);
    mPlaceTwips(lblProponiCodice, 120, 3690, 1900, 255);
    mPlaceTwips(codeFields()->lblConfCodice(), 120, 3690, 1900, 255);
    mPlaceTwips(codeFields()->lblApriLista(), 2100, 3690, 1900, 255);
    mPlaceTwips(cmdNuovo, 4140, 3945, 1215, 375);
    mPlaceTwips(cmdSalva, 5460, 3945, 1215, 375);
    mPlaceTwips(cmdChiudi, 6780, 3945, 1215, 375);

    mSetTabOrder({txtCodice, txtDescrizioneLines, m_fldUnita->txtCod(), m_fldIva->txtCod(), cmdNuovo, cmdSalva,
                  cmdChiudi});
}

void frmAnaArticolo::formShowRecord(const DbRows &row)
{
    txtCodice->setText(row.text(0, 0));
    mSetMultiLineText(txtDescrizioneLines, row.text(1, 0));
    m_fldUnita->txtCod()->setText(row.text(2, 0));
    m_fldUnita->txtDes()->setText(row.text(3, 0));
    m_fldIva->txtCod()->setText(row.text(4, 0));
    m_fldIva->txtDes()->setText(row.text(5, 0));
}

// The save checks code, description and unit before it looks the codes up:
// a code box whose lookup is pending is not resolved ahead of those checks
// (its own pending flag stays, for the next time the box is left).
void frmAnaArticolo::formSave()
{
    codeFields()->clearPending();
    SaveRecord();
}

bool frmAnaArticolo::formCheck()
{
    const QString strUnit = m_fldUnita->strCode();
    if (strUnit.isEmpty())
        return refuse(148, m_fldUnita->txtCod());
    const DbRows unit = mvntGetUnitaMisura(strUnit);
    if (!unit.isArray() || unit.rowCount() == 0) {
        // Said once: leaving the box does not look the same code up again.
        m_blnPendingUnita = false;
        mSetPointerNormal();
        m_fldUnita->txtCod()->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_fldUnita->txtCod()->setText(unit.text(0, 0));
    m_fldUnita->txtDes()->setText(unit.text(1, 0).trimmed());

    const QString strIva = m_fldIva->strCode();
    if (!strIva.isEmpty()) {
        const DbRows iva = mvntGetCodiceIva(strIva);
        if (!iva.isArray() || iva.rowCount() == 0) {
            mSetPointerNormal();
            m_fldIva->txtDes()->clear();
            m_blnPendingUnita = m_blnPendingIva = false;
            codeFields()->clearPending();
            m_fldIva->txtCod()->setFocus(Qt::OtherFocusReason);
            return false;
        }
        m_fldIva->txtCod()->setText(iva.text(0, 0));
        m_fldIva->txtDes()->setText(iva.text(1, 0));
    } else {
        m_fldIva->mClear();
    }
    // Both codes are now as stored.
    m_blnPendingUnita = m_blnPendingIva = false;
    codeFields()->clearPending();
    return true;
}

QList<EntryColumn> frmAnaArticolo::formRecord()
{
    return {{QStringLiteral("A_CodUnitaMisura"), m_fldUnita->strCode()},
            {QStringLiteral("A_DesUnitaMisura"), m_fldUnita->txtDes()->text()},
            {QStringLiteral("A_CodIva"), m_fldIva->strCode()}};
}

QStringList frmAnaArticolo::formGridCells(const QString &strId, const QString &strCode, const QString &strDesc)
{
    return {strId, strCode, strDesc, m_fldUnita->strCode()};
}
