/*
 * Produces the parts that printed documents share: a data phase that reopens the connection and
 * fills m_letterhead, then a page header, a flow of rows and a closing foot, all drawn through the
 * kit of the preview shell. m_letterhead links the two phases; when it is empty the header is
 * still laid out, with the default band height. The data phase therefore has to come before
 * mRunDocument(), which makes its settings, starts the document and then hands over to the
 * member's body. The static helpers at the top turn settings values into texts, sizes and colours
 * and touch no state.
 */
#include "ui/preview/documentpreviewwindow.h"

#include "core/amounts.h"
#include "core/dataenv.h"
#include "core/db.h"
#include "core/messages.h"
#include "core/pointer.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

DocumentPreviewWindow::DocumentPreviewWindow(QWidget *parent) : PrintPreviewWindow(parent) {}

double DocumentPreviewWindow::mdblLogoColumnWidth(double dblLogoExtent)
{
    // An extent of 5000 gives 5100, 6000 gives 6100, and from 6900 on the cap of 7000 holds, so
    // the text column beside it keeps at least 4176 of the 11176 total.
    if (dblLogoExtent <= 5000)
        return 5100;
    return std::min(7000.0, dblLogoExtent + 100);
}

QString DocumentPreviewWindow::mstrCompanyTaxLine(const QString &strPIva, const QString &strCodFisc)
{
    const QString piva = strPIva.trimmed();
    const QString cf = strCodFisc.trimmed();
    if (piva.isEmpty() && cf.isEmpty())
        return QString();
    // The comparison uses the trimmed copies and ignores case, so " ab1" and "AB1" count as one
    // number under the joint label. What is printed is the argument as passed, with its own
    // blanks.
    if (!piva.isEmpty() && piva.compare(cf, Qt::CaseInsensitive) == 0)
        return QStringLiteral("P.IVA e Cod. Fisc. ") + strPIva;
    QString s;
    if (!piva.isEmpty())
        s = QStringLiteral("P.IVA ") + strPIva;
    if (!piva.isEmpty() && !cf.isEmpty())
        s += QStringLiteral(" - ");
    if (!cf.isEmpty())
        s += QStringLiteral("C.F. ") + strCodFisc;
    return s;
}

QString DocumentPreviewWindow::mstrCompanyPhoneLine(const QString &strTel, const QString &strFax)
{
    QString s;
    if (!strTel.trimmed().isEmpty())
        s = QStringLiteral("Tel. ") + strTel;
    // The dash belongs to the fax part and is added only after a phone part, so a fax alone starts
    // the line.
    if (!strFax.trimmed().isEmpty())
        s = s.isEmpty() ? QStringLiteral("Fax ") + strFax : s + QStringLiteral(" - Fax ") + strFax;
    return s;
}

namespace {

// The stored band height as a whole number of twips: blanks, an optional
// sign, digits with at most one decimal separator of the locale, blanks;
// anything else is no number. The value goes to the nearest whole twip, a
// half to the even neighbour.
bool readBandHeight(const QString &strText, double &dblOut)
{
    const QString sep = mstrGetDecimalSeparator();
    const QString t = strText.trimmed();
    QString plain;
    int i = 0;
    if (i < t.size() && (t.at(i) == u'+' || t.at(i) == u'-'))
        plain += t.at(i++);
    int digits = 0;
    bool decimals = false;
    while (i < t.size()) {
        // isDigit() also accepts the digits of other scripts; the bound of 128 keeps the ASCII
        // ones only.
        if (t.at(i).isDigit() && t.at(i).unicode() < 128) {
            plain += t.at(i++);
            ++digits;
        } else if (!decimals && !sep.isEmpty() && QStringView(t).mid(i).startsWith(sep)) {
            plain += u'.';
            i += int(sep.size());
            decimals = true;
        } else {
            return false;
        }
    }
    // A lone sign or separator gets through the loop, so the digit count is what rejects "-" or
    // ",".
    if (digits == 0)
        return false;
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    // nearbyint() follows the current floating-point rounding mode; going to the even neighbour on
    // a half rests on the default mode.
    dblOut = std::nearbyint(v);
    return true;
}

}  // namespace

double DocumentPreviewWindow::mdblBandHeight(bool blnRowAvailable, const QVariant &vntStored, bool blnAddDati,
                                             bool blnAddLogo)
{
    double h = kLetterheadMinHeight;
    double stored = 0;
    if (blnRowAvailable && readBandHeight(mstrText(vntStored), stored)) {
        h = stored;
        // The minimum protects the company block only: a stored 1000 becomes 1520 with a flag on
        // but stays 1000 with both off, where a stored 0 even gives no band at all.
        if ((blnAddDati || blnAddLogo) && h < kLetterheadMinHeight)
            h = kLetterheadMinHeight;
    }
    return std::min(h, double(kLetterheadMaxHeight));
}

QColor DocumentPreviewWindow::mclrFromValue(qint64 lngValue)
{
    // Masking keeps each part within the 0 to 255 that QColor accepts and drops any bits above the
    // 24th. For example 16711680 (0xFF0000) gives blue 255 with red and green 0.
    return QColor(int(lngValue & 0xFF), int((lngValue >> 8) & 0xFF), int((lngValue >> 16) & 0xFF));
}

bool DocumentPreviewWindow::mblnOpenCompanyData()
{
    // Cleared first, so that no failing return below leaves the letterhead of an earlier run
    // behind.
    m_letterhead.reset();
    DataEnvironment &de = deMERVO();
    DbError err;
    if (!de.reopenConnection(err))
        return false;
    // Read into a local and copied over only on Found, so a failed read cannot leave a half-filled
    // letterhead in the member.
    Letterhead letterhead;
    if (readLetterhead(de.connection(), letterhead, err) != LetterheadRead::Found)
        return false;
    m_letterhead = letterhead;
    return true;
}

void DocumentPreviewWindow::mDataPhaseFailed()
{
    // The message comes before the unloading. Callers have to stop after this call, as
    // mblnReadDocument() does, because the connection is closed by then.
    mintShowMessageAs(100, MsgKind::Error);
    Unload();
    mSetPointerNormal();
}

void DocumentPreviewWindow::mShowReadError(const DbError &err)
{
    mSetPointerNormal();
    mShowDbError(err);
}

double DocumentPreviewWindow::mdblPrintLetterhead()
{
    PrintKit &k = kit();
    const double top = k.marginTop();
    // Stands in when no letterhead was read, so the code below can use row without testing the
    // optional each time. It has to live as long as row, which may refer to it.
    const Letterhead none;
    const Letterhead &row = m_letterhead ? *m_letterhead : none;
    const bool addDati = row.addCompanyData;
    const bool addLogo = row.addLogo;

    if (addDati || addLogo) {
        const double L = k.marginLeft();
        const double y = k.y();
        // The logo's extent: its width, or its right edge on the page (the
        // margin plus its width); 0 when none is drawn.
        double extent = 0;
        double w = 0;
        // The tests run from left to right, so picture() is reached only for an existing file. If
        // it returns false, extent stays 0 and the logo column takes its 5100.
        if (addLogo && !row.logoFile.trimmed().isEmpty() && QFileInfo(row.logoFile).isFile() &&
            k.picture(row.logoFile, L, y, &w))
            extent = m_blnLogoColumnFromRightEdge ? L + w : w;

        PrintTable t = k.newTable(6, 2, PrintTable::NoBorder);
        const double c1 = mdblLogoColumnWidth(extent);
        t.setColumnWidth(1, c1);
        t.setColumnWidth(2, 11176 - c1);
        t.setColumnAlign(2, Qt::AlignLeft | Qt::AlignTop);
        if (row.fontSize && *row.fontSize > 0)
            t.setFontSize(1, 2, 5, 2, *row.fontSize);
        // Rows 1 to 5 share the bold face and the stored size; row 6, the notes, takes only the
        // colour.
        t.setBold(1, 2, 5, 2, true);
        if (row.fontColor)
            t.setTextColor(1, 2, 6, 2, mclrFromValue(*row.fontColor));
        if (addDati) {
            t.setText(1, 2, row.companyName);
            t.setText(2, 2, row.address);
            t.setText(3, 2, row.capTownProvince);
            t.setText(4, 2, mstrCompanyTaxLine(row.vatNumber, row.taxCode));
            t.setText(5, 2, mstrCompanyPhoneLine(row.phone, row.fax));
            t.setText(6, 2, row.notes);
        }
        const Qt::Alignment saved = k.textAlign();
        k.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
        // The table starts at the logo's own y, and its first column stays empty to leave room for
        // the picture.
        k.setY(y);
        k.endTable(t);
        k.setTextAlign(saved);
    }
    const double h = mdblBandHeight(m_letterhead.has_value(),
                                    m_letterhead ? QVariant(row.storedHeight) : QVariant(), addDati, addLogo);
    // Counted from the top margin and not from the end of the table, so the content below starts
    // at the same height however many lines the block fills.
    k.setY(top + h);
    return h;
}

void DocumentPreviewWindow::mPrintDocumentHeader(const QStringList &lstAddressee,
                                                 const QStringList &lstDestination,
                                                 const QList<QStringList> &lstTableValues, bool blnValues,
                                                 bool blnBold)
{
    PrintKit &k = kit();
    const double top = k.marginTop();
    k.setY(top);
    const double h = mdblPrintLetterhead();
    const double y0 = top + h + 250;
    k.setTextAlign(Qt::AlignLeft | Qt::AlignTop);
    k.setFillColor(Qt::white);
    k.setX(k.marginLeft());
    mPrintAddressBox(k, y0, m_headerLayout.addressee, lstAddressee, blnValues, blnBold);
    mPrintAddressBox(k, y0, m_headerLayout.destination, lstDestination, blnValues, blnBold);
    k.setFontSize(8);
    k.setBold(false);
    k.setY(y0 + 1500);
    // value() gives an empty list past the end, so lstTableValues may hold fewer entries than the
    // layout has tables.
    for (int i = 0; i < m_headerLayout.tables.size(); ++i)
        mPrintFieldTable(k, m_headerLayout.tables.at(i), lstTableValues.value(i), blnValues, blnBold);
    k.setY(k.y() + 100);
    mPrintRowHeadings(k, m_headerLayout.rowColumns);
}

QString DocumentPreviewWindow::mstrHeaderText(const DbRows &rows, int intCol)
{
    // Only the upper bound of the column is tested, so intCol must not be negative. The column
    // comes first in text() and at(), the row second.
    return rows.isArray() && rows.rowCount() > 0 && intCol < rows.colCount() ? rows.text(intCol, 0) : QString();
}

bool DocumentPreviewWindow::mblnHeaderFlag(const DbRows &rows, int intCol, bool blnNull)
{
    if (!rows.isArray() || rows.rowCount() == 0 || intCol >= rows.colCount())
        return false;
    const QVariant v = rows.at(intCol, 0);
    if (mblnIsNull(v) || mblnIsEmpty(v))
        return blnNull;
    return v.toLongLong() != 0;
}

void DocumentPreviewWindow::mRunDocument(const DocumentRun &run, bool blnPrint, const std::function<void()> &fnBody)
{
    setWindowTitle(run.caption);
    mBeginDocument(mstrAppTitle() + QStringLiteral(" - ") + run.name, run.bottomMargin);
    if (run.nameIsPdfTitle)
        setPdfTitle(run.name);
    else
        setPdfSubject(run.name);
    if (run.titleLine) {
        kit().setRunningTitle(gstrTitleSuffix);
        kit().setRunningFont(7, gblnPrintBold);
    }
    // The document's name, bottom margin and running title are set before this call because it
    // already begins page 1 with its header; m_headerLayout and the header's data must be ready
    // too.
    kit().startDoc();
    fnBody();
    if (run.pageLine) {
        mEndRunMe(blnPrint);
        return;
    }
    mFinishDocument();
    mShowOrPrint(blnPrint);
}

DocumentRowFlow DocumentPreviewWindow::mRowFlow(double dblLimit, std::function<void(double)> fnPageFoot)
{
    // Uses the same columns as the row headings of the page header, so the rows stand under them.
    DocumentRowFlow flow(kit(), m_headerLayout.rowColumns, dblLimit);
    flow.setFont(8, gblnPrintBold);
    flow.setSpacing(50, 50);
    flow.setPageFoot(std::move(fnPageFoot));
    return flow;
}

DocumentFoot DocumentPreviewWindow::mDocumentFoot()
{
    DocumentFoot f;
    f.title = gstrTitleSuffix;
    f.valuesBold = gblnPrintBold;
    return f;
}

double DocumentPreviewWindow::mdblPrintRowsAndFoot(double dblLimit, std::function<void(double)> fnPageBreak,
                                                   const DocumentFoot &lastFoot,
                                                   const std::function<void(DocumentRowFlow &)> &fnRows)
{
    DocumentRowFlow flow = mRowFlow(dblLimit, std::move(fnPageBreak));
    flow.begin();
    fnRows(flow);
    // finish() has to run after the last row and before the foot, which is placed from the bottom
    // it returns.
    const double dblBottom = flow.finish();
    return mdblPrintDocumentFoot(kit(), lastFoot, dblBottom, true);
}

void DocumentPreviewWindow::onUnload()
{
    // The window can also unload with no open connection, for instance after reopenConnection()
    // has failed.
    if (deMERVO().isOpen())
        deMERVO().closeConnection();
}
