#pragma once
// frmStampaPresentazioneRiBa: the presentation sheet of bank receipts, a
// DocumentPreviewWindow member. One card per "RIBA" instalment of the
// working year's invoices chosen by invoice month, presented state and own
// bank (the presentation list's filters), under the letterhead and the title
// block of every page, followed by the total of the printed cards. A card
// that would end below 15250 twips moves whole to a new page (one ending
// exactly there stays), and its amount counts once; a card taller than an
// empty page is printed on it all the same, so the flow always moves on.
// The sheet only reads.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

class frmStampaPresentazioneRiBa : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    frmStampaPresentazioneRiBa();

    void RunMe(const QString &strMese, int intNumMese, int intTipo, const QString &strCodBanca,
               const QString &strDescBanca, bool blnPrint);

    // What the last RunMe read and printed.
    const DbRows &instalmentRows() const { return m_rows; }
    double mdblTotal() const { return m_dblTotal; }

    static constexpr double kCardLimit = 15250;

protected:
    void PrintPageHeader() override;

private:
    void PrintRibaBody();
    PrintTable mCard(int intRow) const;
    void mPrintRule();

    DbRows m_rows;
    QString m_strMese;
    QString m_strCodBanca;
    QString m_strDescBanca;
    double m_dblTotal = 0;
};
