/*
 * Reads the bank-receipt instalments chosen by month, state and bank and lays them out as a stack
 * of cards with a closing total. RunMe keeps the month and bank texts for the page header, reads
 * the rows, starts the document, prints the body and ends with mEndRunMe. The body builds a card
 * first and places it second, so that its height can decide the page. Rows and total stay in the
 * object after the run for the accessors.
 */
#include "due_dates/frmstampapresentazioneriba.h"

#include "core/dataenv.h"
#include "core/globals.h"
#include "core/pointer.h"
#include "core/sharedroutines.h"
#include "core/today.h"
#include "due_dates/data/ribastore.h"

namespace {

// The sum of mCard's column widths (800 + 5588 + 1500 + 3288 = 11176 twips), so the rules end
// flush with the cards; change them together.
constexpr double kWidth = 11176;

// The fields of an instalment row.
enum Field { fDate, fCliente, fIndirizzo, fCap, fComune, fProvincia, fImporto, fNumero, fDataFatt, fBanca, fAbi, fCab,
             // The values are used as column numbers of m_rows, fDate 0 to fPIva 12, so their
             // order must stay that of the columns readRibaSheet delivers.
             fPIva };

} // namespace

frmStampaPresentazioneRiBa::frmStampaPresentazioneRiBa() { setObjectName(QStringLiteral("frmStampaPresentazioneRiBa")); }

void frmStampaPresentazioneRiBa::RunMe(const QString &strMese, int intNumMese, int intTipo,
                                       const QString &strCodBanca, const QString &strDescBanca, bool blnPrint)
{
    // Rows and total are emptied before anything can fail, so a run that cannot open the company
    // data leaves nothing of the previous one behind.
    HourglassScope hourglass;
    m_rows.clear();
    m_dblTotal = 0;
    m_strMese = intNumMese == 0 ? QStringLiteral("Tutti") : strMese;
    m_strCodBanca = strCodBanca;
    m_strDescBanca = strDescBanca;

    // Data phase: any failure is message 100 and the window unloads.
    if (!mblnOpenCompanyData()) {
        mDataPhaseFailed();
        return;
    }
    // Month 0 goes through as it is and is the month shown as "Tutti". A bank code that is empty
    // or not a number becomes 0 through toLongLong.
    DbError err;
    readRibaSheet(deMERVO().connection(), {gintFiscalYear, intNumMese, intTipo, strCodBanca.trimmed().toLongLong()},
                  m_rows, err);
    // The database error is shown first, then the general failure of the data phase; the document
    // has not been started yet at this point.
    if (err.failed()) {
        mShowReadError(err);
        mDataPhaseFailed();
        return;
    }

    const QString strName = QStringLiteral("Presentazione RiBa [") + m_strMese + QStringLiteral("]");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [Presentazione RiBa]"));
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - ") + strName);
    kit().setRunningFont(7, true);
    kit().setRunningTitle(mstrAppTitle());
    setPdfSubject(strName);
    kit().startDoc();
    PrintRibaBody();
    mEndRunMe(blnPrint);
}

void frmStampaPresentazioneRiBa::PrintPageHeader()
{
    mdblPrintLetterhead();
    PrintKit &k = kit();
    PrintTable t = k.newTable(4, 1);
    t.setColumnWidth(1, kWidth);
    t.setColumnAlign(1, Qt::AlignHCenter | Qt::AlignBottom);
    t.setText(1, 1, QStringLiteral("PRESENTAZIONE RICEVUTE BANCARIE"));
    t.setRowHeight(1, 350);
    t.setFontSize(1, 1, 1, 1, 14);
    t.setBold(1, 1, 1, 1, true);
    if (m_strDescBanca.trimmed().isEmpty()) {
        // Without a bank the row is collapsed to height 0 instead of being left out, so the month
        // and page rows keep their numbers 3 and 4.
        t.setRowHeight(2, 0);
    } else {
        t.setText(2, 1, QStringLiteral("Banca propria: ") + m_strDescBanca);
        t.setRowSpacing(2, 50, 0);
    }
    const QDate today = mdatToday();
    t.setText(3, 1, QStringLiteral("Mese: ") + m_strMese + QStringLiteral("  -  Data: ") +
                        mstrFormatShortDate(QString::number(today.day()), QString::number(today.month()),
                                            QString::number(today.year())));
    t.setRowHeight(3, 350);
    t.setText(4, 1, QStringLiteral("Pagina ") + QString::number(k.currentPage()));
    k.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    k.endTable(t);
    k.setY(k.y() + 400);
}

void frmStampaPresentazioneRiBa::mPrintRule()
{
    PrintKit &k = kit();
    k.line(k.marginLeft(), k.y(), k.marginLeft() + kWidth, k.y());
}

// Builds the card of one row without placing it; PrintRibaBody measures it and then prints it with
// endTable. Columns 1 and 3 hold the small captions, 2 and 4 the bold values.
PrintTable frmStampaPresentazioneRiBa::mCard(int intRow) const
{
    auto f = [&](Field field) { return m_rows.text(field, intRow); };
    PrintTable t = kit().newTable(6, 4);
    const double widths[4] = {800, 5588, 1500, 3288};
    for (int c = 1; c <= 4; ++c) {
        t.setColumnWidth(c, widths[c - 1]);
        t.setColumnAlign(c, Qt::AlignLeft | Qt::AlignTop);
    }
    t.setFontSize(1, 1, 6, 1, 8);
    t.setFontSize(1, 3, 6, 3, 8);
    for (int c : {2, 4}) {
        t.setFontSize(1, c, 6, c, 10);
        t.setBold(1, c, 6, c, true);
    }
    // The bank's name and its ABI/CAB line run over columns 2 to 4, which gives them 5588 + 1500 +
    // 3288 = 10376 twips.
    t.setColSpan(5, 2, 3);
    t.setColSpan(6, 2, 3);
    t.setSpacing(50, 50);
    t.setText(1, 1, QStringLiteral("Cliente"));
    t.setText(1, 2, f(fCliente));
    t.setText(1, 3, QStringLiteral("Descrizione"));
    t.setText(1, 4, QStringLiteral("Fattura n° ") + f(fNumero) + QStringLiteral(" del ") + f(fDataFatt));
    t.setText(2, 2, f(fIndirizzo));
    t.setText(2, 3, QStringLiteral("Data di scadenza"));
    t.setText(2, 4, f(fDate));
    t.setText(3, 2, f(fCap) + QStringLiteral("  ") + f(fComune) + QStringLiteral("  ") + f(fProvincia));
    t.setText(3, 3, QStringLiteral("Importo"));
    t.setText(3, 4, f(fImporto) + QStringLiteral(" €"));
    t.setText(4, 2, QStringLiteral("P.IVA ") + f(fPIva));
    t.setText(5, 1, QStringLiteral("Banca"));
    t.setText(5, 2, f(fBanca));
    t.setText(6, 2, mstrAbiCabLine(f(fAbi), f(fCab)));
    return t;
}

void frmStampaPresentazioneRiBa::PrintRibaBody()
{
    PrintKit &k = kit();
    m_dblTotal = 0;
    const int n = m_rows.rowCount();
    if (n > 0)
        mPrintRule();
    int intCardsOnPage = 0;
    // The index moves on only after a card is printed: after a page change the same row is built
    // and measured again at the new position.
    for (int i = 0; i < n;) {
        const double y0 = k.y();
        const PrintTable card = mCard(i);
        // A card that would end below the limit moves whole to a new page;
        // on a page without cards it is printed all the same.
        if (y0 + card.height() > kCardLimit && intCardsOnPage > 0) {
            k.newPage();
            mPrintRule();
            intCardsOnPage = 0;
            continue;
        }
        k.endTable(card);
        // Added after the page decision, since the pass that only changes the page would otherwise
        // count the amount twice.
        AddAmountToTotal(m_rows.text(fImporto, i), true, m_dblTotal);
        mPrintRule();
        ++intCardsOnPage;
        ++i;
    }
    k.setY(k.y() + 300);
    PrintTable t = k.newTable(1, 2);
    t.setColumnWidth(1, 1000);
    t.setColumnWidth(2, 2000);
    t.setColumnAlign(1, Qt::AlignLeft | Qt::AlignBottom);
    t.setColumnAlign(2, Qt::AlignLeft | Qt::AlignBottom);
    t.setText(1, 1, QStringLiteral("Totale  €:"));
    t.setText(1, 2, mstrSheetTotalText(m_dblTotal));
    t.setFontSize(1, 2, 1, 2, 10);
    t.setBold(1, 2, 1, 2, true);
    k.endTable(t);
}
