#include "masters/frmanaarticolo.h"

#include "core/lookups.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "search/searchwindows.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/limitlines.h"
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
    s.strTable = QStringLiteral("tb_articoli");
    s.strIdColumn = QStringLiteral("I_CodArticolo");
    s.strCodeColumn = QStringLiteral("A_CodArticolo");
    s.strDescColumn = QStringLiteral("A_ArtDescrizione");
    s.strLoadSql = QStringLiteral("SELECT a.A_CodArticolo, a.A_ArtDescrizione, a.A_CodUnitaMisura, "
                                  "a.A_DesUnitaMisura, a.A_CodIva, i.A_IvaDescrizione "
                                  "FROM tb_articoli AS a LEFT JOIN tb_codici_iva AS i ON a.A_CodIva = i.A_CodIva "
                                  "WHERE a.I_CodArticolo = ?");
    s.strCountSubject = QStringLiteral("articoli");
    s.intCodeLength = 30;
    s.intDescLength = 500;
    s.intNotFoundMessage = 162;
    s.intDuplicateMessage = 129;
    s.intDuplicateKind = MsgKind::Error;
    s.blnCapitaliseGridDescription = false;
    s.blnCodeEditableOnModify = true;
    s.blnGated = false;
    s.intDescLineBreaks = kDescLineBreaks;
    return s;
}

QLabel *caption(QWidget *parent, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    mPlaceTwips(l, left, top + 45, 1320, 255);
    return l;
}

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

    caption(this, QStringLiteral("Codice:"), 240, 300);
    mPlaceTwips(txtCodice, 1680, 300, 2700, 315);
    mPlaceTwips(cmdProponiCodice, 4440, 300, 405, 315);
    caption(this, QStringLiteral("Descrizione:"), 240, 720);
    mPlaceTwips(txtDescrizioneLines, 1680, 720, 6120, 1335);

    codeFields()->createHintLabels(this);
    // The descriptions as the master stores them (not capitalised), also
    // after a pick; a pick leaves its code to be looked up again.
    const auto codeField = [this](const QString &label, int top, LookupKind kind, const char *name,
                                  CodeField::LookupFn lookup, CodeField::SearchFn search) {
        caption(this, label, 240, top);
        CodeField *f = CodeField::create(this, codeFields(), kind, QString::fromLatin1(name), 10);
        f->setLookup(std::move(lookup));
        auto picked = std::make_shared<QString>();
        f->setSearch([search, picked](QString &strCodice, QString &strDescrizione) {
            const int result = search(strCodice, strDescrizione);
            *picked = strDescrizione;
            return result;
        });
        f->setFound([f](const DbRows &row) { f->txtDes()->setText(row.text(1, 0).trimmed()); });
        f->setChosen([this, f, kind, picked] {
            f->txtDes()->setText(*picked);
            codeFields()->setPending(kind);
            // The VAT pick leaves the focus on its description.
            if (kind == lookupCodiceIva) {
                f->txtDes()->setFocus(Qt::OtherFocusReason);
                f->txtDes()->setCursorPosition(int(f->txtDes()->text().size()));
            }
        });
        mPlaceTwips(f->txtCod(), 1680, top, 1200, 315);
        mPlaceTwips(f->txtDes(), 2940, top, 4380, 315);
        mPlaceTwips(f->cmdTrova(), 7395, top, 405, 315);
        return f;
    };
    m_fldUnita = codeField(QString::fromUtf8("Unità di misura:"), 2220, lookupUnitaMisura, "UnitaMisura",
                           &mvntGetUnitaMisura, &frmListSearchUnitaMisura::RunMe);
    m_fldIva = codeField(QStringLiteral("Iva:"), 2640, lookupCodiceIva, "Iva", &mvntGetCodiceIva,
                         &frmListSearchCodiciIva::RunMe);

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

bool frmAnaArticolo::formCheck()
{
    const QString strUnit = m_fldUnita->strCode();
    if (strUnit.isEmpty())
        return refuse(148, m_fldUnita->txtCod());
    const DbRows unit = mvntGetUnitaMisura(strUnit);
    if (!unit.isArray() || unit.rowCount() == 0) {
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
            m_fldIva->txtCod()->setFocus(Qt::OtherFocusReason);
            codeFields()->clearPending();
            return false;
        }
        m_fldIva->txtCod()->setText(iva.text(0, 0));
        m_fldIva->txtDes()->setText(iva.text(1, 0));
    } else {
        m_fldIva->mClear();
    }
    // Both codes are now as stored.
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
