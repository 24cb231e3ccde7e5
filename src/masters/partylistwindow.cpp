/*
 * Describes one side's party list and carries out its open, print and delete commands. partySpec
 * builds the texts, columns, sort criteria and report names that the constructor hands to
 * ListWindow. The print menu entries come back to printList as their third string, which is either
 * a report order or the turnover marker. Both print paths check that the target window is
 * available, let the user tick parties, then open the window with positional arguments. Deletion
 * goes through PartyStore, whose outcome decides what happens to the grid row.
 */
#include "masters/partylistwindow.h"

#include "core/db.h"
#include "core/messages.h"
#include "core/openers.h"
#include "core/pointer.h"
#include "masters/data/partystore.h"
#include "masters/frmselclifor.h"

#include <QApplication>
#include <QPushButton>

namespace {

// Used three ways: as the menu command in partySpec, as the value printList compares, and as the
// window name printTurnover opens. One constant keeps them equal.
const QString kTurnover = QStringLiteral("frmStampaListCliForFatturato");

} // namespace

ListSpec PartyListWindow::partySpec(const char *name, const PartyTableSide &side, const QString &strSingular,
                                    const QString &strPlural)
{
    ListSpec s;
    s.name = name;
    s.strSubject = strPlural;
    s.strSubjectLabel = strPlural.toUpper();
    s.table.strListSql = PartyStore(side).listSql();
    // Headings, widths and the column numbers in criteria count the same twelve columns from 0, so
    // moving a column means changing all three.
    s.strFormat = QStringLiteral("<Codice |<Ragione sociale |<Indirizzo |<Cap |<Comune |<Provincia |"
                                 "<Codice fiscale |<P.Iva |<Telefono |<Fax |<Email |<Note");
    s.widths = {700, 3500, 3000, 600, 1500, 800, 1500, 1500, 1500, 1500, 1500, 1500};
    s.strCountSubject = strPlural.toLower();
    s.intDeleteKeyCol = 0;
    s.intModifyKeyCol = 0;
    s.blnEmptyListWhenNoDb = true;
    // Caption, sorted column and sort kind; the find searches the same column.
    const struct
    {
        // The code sorts as a number, so 9 comes before 10; as text 10 would come first. Column 2,
        // the address, has no criterion.
        const char *caption;
        int col;
        FlexSort sort;
    } criteria[] = {
        {"Codice", 0, flexSortNumericAscending},        {"Ragione sociale", 1, flexSortStringAscending},
        {"P.Iva", 7, flexSortGenericAscending},         {"Codice fiscale", 6, flexSortStringAscending},
        {"Provincia", 5, flexSortStringAscending},      {"Comune", 4, flexSortStringAscending},
        {"Cap", 3, flexSortGenericAscending},           {"Telefono", 8, flexSortGenericAscending},
        {"Fax", 9, flexSortGenericAscending},           {"Email", 10, flexSortGenericAscending},
        {"Note", 11, flexSortGenericAscending},
    };
    s.criteria.clear();
    for (const auto &c : criteria)
        s.criteria.append({QString::fromLatin1(c.caption), c.col, c.sort, c.col});

    // For customers this gives rptListClienti as the report window and ListClienti_Order_RagSoc as
    // the default order; printList opens the window by that name.
    const QString strBase = side.enumCliFor == kCliForCustomers ? QStringLiteral("ListClienti")
                                                                : QStringLiteral("ListFornitori");
    s.report.strDesigner = QStringLiteral("rpt") + strBase;
    s.report.strDataMember = strBase + QStringLiteral("_Order_RagSoc");
    s.report.menu = {{QStringLiteral("anteprima_lista_codice"), QStringLiteral("Ordina per Codice"),
                      strBase + QStringLiteral("_Order_Codice")},
                     {QStringLiteral("anteprima_lista_ragsoc"), QStringLiteral("Ordina per Ragione Sociale"),
                      strBase + QStringLiteral("_Order_RagSoc")},
                     // Not a report command: the turnover list (printList).
                     {QStringLiteral("anteprima_lista_fatturato"), QStringLiteral("Per Fatturato"), kTurnover}};

    const QString strLower = strSingular.toLower();
    s.tips = {QStringLiteral("Nuovo ") + strSingular,
              QStringLiteral("Modifica ") + strSingular,
              QStringLiteral("Elimina ") + strSingular,
              QStringLiteral("Anteprima Lista ") + strPlural,
              QStringLiteral("INS - Nuovo ") + strLower,
              QStringLiteral("F2 - Modifica ") + strLower,
              QStringLiteral("CANC - Elimina ") + strLower,
              QStringLiteral("F7 - Trova ") + strLower};
    return s;
}

// The side is kept as a reference, so the object passed in must outlive the window.
PartyListWindow::PartyListWindow(const ListSpec &config, const PartyTableSide &side, EntryFn fnEntry)
    : ListWindow(config), m_side(side), m_fnEntry(fnEntry)
{
    cmdTrova->setToolTip(QStringLiteral("Trova ") +
                         (side.enumCliFor == kCliForCustomers ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")));
}

int PartyListWindow::openEntry(int enmAction, const QString &strKey)
{
    return m_fnEntry(enmAction, flexMain, staRows, strKey);
}

void PartyListWindow::printList(const QString &strDataMember)
{
    // Must come first: this value names a window, not an order, and further down it would reach
    // the list report as its data member.
    if (strDataMember == kTurnover) {
        printTurnover();
        return;
    }
    const QString strDesigner = config().report.strDesigner;
    // Checked before the dialog, so nobody ticks parties for a report that can't open.
    if (!mblnWindowAvailable(strDesigner))
        return;
    QStringList vntArrayCliFor;
    // Only -1 goes on to print; any other answer leaves without output.
    if (frmSelCliFor::RunMe(m_side.enumCliFor, vntArrayCliFor) != -1)
        return;
    QVariantList args{strDataMember, vntArrayCliFor};
    mintRunWindow(strDesigner, args);
}

void PartyListWindow::printTurnover()
{
    if (!mblnWindowAvailable(kTurnover))
        return;
    QStringList vntArrayCliFor;
    if (frmSelCliFor::RunMe(m_side.enumCliFor, vntArrayCliFor) != -1)
        return;
    // The grid travels as a plain QObject pointer inside the variant. It still belongs to this
    // window, so the receiver may use it only while the list exists.
    QVariantList args{m_side.enumCliFor, vntArrayCliFor, false, QVariant::fromValue<QObject *>(flexMain)};
    mintRunWindow(kTurnover, args);
}

// A failed delete returns false with the row kept. A party in use also keeps its row, but returns
// true with blnStop set.
bool PartyListWindow::DeleteListRecord(const QString &strCode, int intRow, bool &blnStop)
{
    // Blank text or a code such as "12a" ends here, before the database is touched and without a
    // message.
    bool blnNumber = false;
    const qlonglong lngCode = strCode.trimmed().toLongLong(&blnNumber);
    if (!blnNumber)
        return false;
    const QString strDigits = QString::number(lngCode);

    HourglassScope hourglass;
    // Lets pending repaints through while holding back clicks and keys, which could otherwise
    // start another action in the middle of the delete.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const PartyResult result = PartyStore(m_side).remove(lngCode);
    switch (result.outcome) {
    case PartyOutcome::Failed:
        // The hourglass scope lasts until the method returns, so the pointer is reset by hand
        // before a message waits for the user.
        mSetPointerNormal();
        mShowDbError(result.error);
        return false;
    case PartyOutcome::InUse:
        // A journal line on a group of this side names the party.
        mSetPointerNormal();
        mintShowMessageAs(m_side.blnCustomer ? 316 : 317, MsgKind::Information, strDigits);
        blnStop = true;
        break;
    default:
        // Deleted, or no longer on this side: the row goes either way.
        mDropGridRow(intRow);
        break;
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return true;
}
