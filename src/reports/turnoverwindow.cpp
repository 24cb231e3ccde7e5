/*
 * Prints turnover cards by party. RunMe sets the kind, the choice and the titles, then gives
 * mRunReport the member LoadTurnover, which fills vntRows; mCard turns one of those rows into a
 * table. The kind is kept in m_blnSuppliers and used by both the query and the cards.
 */
#include "reports/turnoverwindow.h"

#include "core/amounts.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "reports/data/turnover.h"

frmStampaListCliForFatturato::frmStampaListCliForFatturato(QWidget *parent) : ReportPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaListCliForFatturato"));
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Lista Clienti/Fornitori per Fatturato]"));
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    m_dblPageLineHeight = 350;
}

void frmStampaListCliForFatturato::RunMe(int enumTipoCliFor, const QVariant &vntArrayCliFor, bool blnPrint,
                                         QWidget *objFlex)
{
    m_blnSuppliers = enumTipoCliFor != 1;
    m_vntArrayCliFor = vntArrayCliFor;
    const QString strKind = m_blnSuppliers ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    m_strDocName = QStringLiteral("Lista ") + strKind + QStringLiteral(" per Fatturato");
    m_strPageTitle = m_strDocName.toUpper();
    m_strPageLineLead = QStringLiteral("Anno: ") + QString::number(gintFiscalYear);
    FrameOptions opt;
    opt.grid = objFlex;
    opt.unloadOnFailure = false;
    mRunReport(blnPrint, opt, [this] { return LoadTurnover(); });
}

bool frmStampaListCliForFatturato::LoadTurnover()
{
    vntRows.clear();
    TurnoverQuery q;
    q.blnSuppliers = m_blnSuppliers;
    q.intYear = gintFiscalYear;
    const int type = m_vntArrayCliFor.typeId();
    // Only a real list narrows the query. toStringList would also turn a single text into a
    // one-item list, so the type is tested first; an empty list still counts as chosen, with no
    // codes.
    q.blnChosen = type == QMetaType::QStringList || type == QMetaType::QVariantList;
    if (q.blnChosen)
        q.lstCodes = m_vntArrayCliFor.toStringList();
    DbError err;
    // The :: reaches the free function; the member of the same name would hide it.
    if (!::LoadTurnover(q, vntRows, err)) {
        mSetPointerNormal();
        mShowDbError(err);
        return false;
    }
    return true;
}

PrintTable frmStampaListCliForFatturato::mCard(int intRow)
{
    PrintTable t = kit().newTable(3, 7, PrintTable::NoBorder);
    const double widths[7] = {1200, 2500, 600, 2500, 900, 2500, 900};
    for (int c = 1; c <= 7; ++c) {
        t.setColumnWidth(c, widths[c - 1]);
        t.setColumnAlign(c, Qt::AlignLeft | Qt::AlignBottom);
    }
    t.setText(1, 1, m_blnSuppliers ? QStringLiteral("Fornitore:") : QStringLiteral("Cliente:"));
    t.setText(1, 2, vntRows.text(kTurNome, intRow));
    t.setText(2, 1, QStringLiteral("Indirizzo:"));
    t.setText(2, 2, mstrTurnoverAddress(vntRows, intRow));
    for (int r = 1; r <= 2; ++r) {
        // Column 2 spans 6, through column 7, so name and address get the whole width beside the
        // caption.
        t.setColSpan(r, 2, 6);
        t.setFontSize(r, 2, r, 2, 10);
        t.setBold(r, 2, r, 2, true);
    }
    const QStringList captions{QStringLiteral("Imponibile  €:"), QStringLiteral("Iva  €:"),
                               QStringLiteral("Totale  €:")};
    for (int i = 0; i < 3; ++i) {
        t.setText(3, 2 * i + 1, captions.at(i));
        // Caption and amount take columns 1-2, 3-4 and 5-6; column 7 stays empty in this row.
        // kTurImponibile and the two columns after it must stay consecutive: taxable amount, VAT,
        // total.
        t.setText(3, 2 * i + 2, mstrMoneyText(vntRows.at(kTurImponibile + i, intRow).toDouble()));
        t.setFontSize(3, 2 * i + 2, 3, 2 * i + 2, 10);
        t.setBold(3, 2 * i + 2, 3, 2 * i + 2, true);
    }
    return t;
}
