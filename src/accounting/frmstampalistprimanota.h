#pragma once
// frmStampaListPrimaNota: the printed journal list "LISTA REGISTRAZIONI PRIMA
// NOTA", one card per row of the caller's grid (its columns 6 to 10: number,
// date, reason, protocol, total, printed as the grid shows them) and the
// total passed by the caller after the last card. Another register prints
// through it with a layout of its own: the grid columns it prints, their
// captions and widths, the title and the document's name.
#include "ui/preview/listpreviewwindow.h"

#include <QVariantMap>

class FlexGrid;

// The columns and titles of a printed list: by default the journal list's.
// A caller that reaches the print through its opener passes them as a map:
// "columns" (grid columns), "captions", "widths" (twips), "left" (the
// positions of the left-aligned columns; the others are centred), "title"
// and "document".
struct ListPrintLayout
{
    QList<int> lstGridCols{6, 7, 8, 9, 10};
    QList<ListCardColumn> lstCards;
    QString strTitle = QStringLiteral("LISTA REGISTRAZIONI PRIMA NOTA");
    QString strDocName = QStringLiteral("Lista Registrazioni Prima Nota");

    static ListPrintLayout journal();
    static ListPrintLayout fromMap(const QVariantMap &map);
};

class frmStampaListPrimaNota : public ListPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaListPrimaNota(QWidget *parent = nullptr);

    // objFlex: the list's grid ("empty": nothing but the header); strPeriodo
    // the period shown; strTotale the total, printed as given; blnPrint True
    // prints without showing the window.
    void RunMe(FlexGrid *objFlex, const QString &strPeriodo, const QString &strTotale, bool blnPrint,
               const ListPrintLayout &layout = ListPrintLayout::journal());

protected:
    PrintTable mCard(int intRow) override;
    void PrintListTotals() override;

private:
    QString m_strTotale;
    ListPrintLayout m_layout = ListPrintLayout::journal();
};
