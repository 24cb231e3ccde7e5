/*
 * Prints the balances of customers or suppliers up to a reference date. Unlike a list taken from a
 * grid, the data is read during the build: RunMe only keeps the selection and words the headings,
 * and PrintBody then opens the database, calculates and hands the rows to the list printing. mCard
 * lays out one party, and PrintListTotals adds the sums when the whole kind was asked for.
 */
#include "accounting/frmstampasaldocontabile.h"

#include "accounting/data/accountcards.h"
#include "core/pointer.h"

frmStampaSaldoContabile::frmStampaSaldoContabile(QWidget *parent) : ListPreviewWindow(parent)
{
    setObjectName(QStringLiteral("frmStampaSaldoContabile"));
    m_strDocName = QStringLiteral("Saldo Contabile");
    setWindowTitle(QStringLiteral("Anteprima di stampa - [") + m_strDocName + QLatin1Char(']'));
    // The family's header at the left margin: the title and, 350 high, the
    // reference date with the page number.
    m_headerPlace = Qt::AlignLeft;
    m_headerAlign = Qt::AlignHCenter | Qt::AlignBottom;
    m_dblPageLineHeight = 350;
}

void frmStampaSaldoContabile::RunMe(const QString &strTipoSaldo, const QString &strCodCliFor,
                                    const QString &strGiorno, const QString &strMese, const QString &strAnno,
                                    bool blnPrint)
{
    HourglassScope hg;
    // Kept as members because PrintBody takes no arguments and needs all five for its calculation.
    m_strTipoSaldo = strTipoSaldo;
    m_strCodCliFor = strCodCliFor;
    m_strGiorno = strGiorno;
    m_strMese = strMese;
    m_strAnno = strAnno;
    // Whatever is not "CLI" is worded as suppliers; mCard makes the same test for its caption.
    m_strPageTitle = QStringLiteral("SALDO CONTABILE ")
                     + (strTipoSaldo == QLatin1String("CLI") ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITORI"));
    m_lstHeaderLines.clear();
    // Day "5", month "3" and year "2024" become "Data: 05/03/2024". A text of two or more
    // characters stays as it is.
    const auto twoDigits = [](const QString &s) { return s.rightJustified(2, u'0'); };
    m_strPageLineLead = QStringLiteral("Data: ") + twoDigits(strGiorno) + u'/' + twoDigits(strMese) + u'/' + strAnno;
    mBuildDocument(blnPrint);
}

void frmStampaSaldoContabile::PrintBody()
{
    // Emptied first, so that a failed opening or calculation cannot leave the rows or sums of an
    // earlier pass behind.
    vntRows.clear();
    m_strTotDare.clear();
    m_strTotAvere.clear();
    m_strTotSaldo.clear();
    DbConn conn;
    if (!mblnOpenDb(conn)) {
        mSetPointerNormal();
        return;
    }
    PartyBalances result;
    DbError err;
    const bool blnOk =
        CalcPartyBalances(conn, m_strTipoSaldo, m_strCodCliFor, m_strGiorno, m_strMese, m_strAnno, result, err);
    // The connection is closed and the pointer reset before an error is shown, so neither is held
    // while the message waits for an answer.
    mCloseDb(conn);
    mSetPointerNormal();
    if (!blnOk) {
        mShowDbError(err);
        return;
    }
    // Taken over only after success. PrintListBody follows last because it works on vntRows.
    vntRows = result.rows;
    m_strTotDare = result.strTotDare;
    m_strTotAvere = result.strTotAvere;
    m_strTotSaldo = result.strTotSaldo;
    PrintListBody();
}

PrintTable frmStampaSaldoContabile::mCard(int intRow)
{
    const Qt::Alignment centre = Qt::AlignHCenter | Qt::AlignBottom;
    // Fields 0 to 4 follow the column order of the calculated rows: code, name, Dare, Avere,
    // balance. A change of that order has to be made here too.
    return mStandardCard({{1000, centre, QStringLiteral("Codice"), 0},
                          {5600, Qt::AlignLeft | Qt::AlignBottom,
                           m_strTipoSaldo == QLatin1String("CLI") ? QStringLiteral("Cliente")
                                                                  : QStringLiteral("Fornitore"),
                           1},
                          {1500, centre, QStringLiteral("Dare  €"), 2},
                          {1500, centre, QStringLiteral("Avere  €"), 3},
                          {1500, centre, QStringLiteral("Saldo  €"), 4}},
                         intRow, QList<ListCardSpan>{});
}

void frmStampaSaldoContabile::PrintListTotals()
{
    // "0" is the code for every party. With one party chosen, its card already shows the figures
    // and no totals follow.
    if (m_strCodCliFor != QLatin1String("0"))
        return;
    // The empty pairs keep room between the three sums.
    mPrintTotals({{QStringLiteral("Dare totale  €:"), m_strTotDare},
                  {QString(), QString()},
                  {QStringLiteral("Avere totale  €:"), m_strTotAvere},
                  {QString(), QString()},
                  {QStringLiteral("Saldo totale  €:"), m_strTotSaldo}},
                 1500, 2000);
}
