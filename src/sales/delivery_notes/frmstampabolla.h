#pragma once
// frmStampaBolla: the printed delivery note ("DDT"). RunMe reads the note of
// the working year by number with its rows, lays it out on A4 pages
// (letterhead, customer and destination, document, freight and payment
// tables, the rows over as many pages as they need, the transport boxes at
// the foot of every page with weight and parcels on the last) and shows the
// preview or prints it.
#include "core/variant.h"
#include "ui/preview/documentpreviewwindow.h"

class frmStampaBolla : public DocumentPreviewWindow
{
    Q_OBJECT
public:
    explicit frmStampaBolla(QWidget *parent = nullptr);

    // strCodice: the note's number within the working year; blnPrint True
    // prints without showing the window.
    void RunMe(const QString &strCodice, bool blnPrint);

    // What the last data phase read (indexed column, row).
    const DbRows &ddtRow() const { return mvntDdtData; }
    const DbRows &ddtRows() const { return mvntDdtRows; }

    // The lowest point the rows' box reaches on every page.
    static constexpr double kRowLimit = 13850;

protected:
    void PrintPageHeader() override;

private:
    // The rows, and the transport boxes of the last page.
    void PrintDdtBody();
    // The transport boxes, without weight and parcels, under the box of a
    // page whose rows go on.
    void PrintDdtPageBreak(double dblPosition);
    // The transport boxes' contents for this note.
    DocumentFoot footOfDdt() const;
    QString field(int intCol) const;
    bool hasDdt() const { return mvntDdtData.isArray() && mvntDdtData.rowCount() > 0; }

    DbRows mvntDdtData;
    DbRows mvntDdtRows;
};
