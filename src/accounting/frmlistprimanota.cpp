/*
 * Describes the journal register to its base window and answers the base's hooks. listSpec fixes
 * the columns, the sort criteria and the key columns; the hooks for reading and formatting hand
 * over to the journal register functions. Editing, deleting and printing go through helpers of the
 * base, with the registration number taken from column 6.
 */
#include "accounting/frmlistprimanota.h"

#include "accounting/data/journalregister.h"
#include "core/amounts.h"
#include "core/db.h"
#include "core/globals.h"
#include "core/openers.h"
#include "ui/gridconventions.h"

#include <QComboBox>

namespace {

// Grid columns: 0 identity, 1 movement, 2-5 the hidden sort keys (date
// yyyymmdd, reason, protocol, total as a number), 6-10 the list.
constexpr int kColIdentity = 0;
// These indexes follow the column order in listSpec's format string, so moving a column there
// means changing them too.
constexpr int kColNumber = 6;
constexpr int kColTotal = 10;

} // namespace

DocumentListSpec frmListPrimaNota::listSpec()
{
    DocumentListSpec s;
    // Runs first, so the values assigned below win over any it sets in the same members.
    mSetRegistrationRegister(s, kColTotal);
    ListSpec &l = s.list;
    l.name = "frmListPrimaNota";
    l.strSubject = QStringLiteral("Registrazioni Prima Nota");
    l.strSubjectLabel = QStringLiteral("REGISTRAZIONI PRIMA NOTA");
    l.intSubjectLabelWidth = 2600;
    // Eleven captions, matched by position with the eleven widths below; the six zero widths hide
    // columns 0 to 5.
    l.strFormat = QStringLiteral("<ID |<Movimento |<Data Reg. hid |<Causale Contabile hid |<Protocollo hid "
                                 "|<Totale Reg. hid |<Num. Reg. |<Data Reg. |<Causale Contabile |<Protocollo "
                                 "|<Totale Reg. €");
    l.widths = {0, 0, 0, 0, 0, 0, 1200, 1200, 5000, 1200, 1500};
    // Sorting uses the hidden keys, not the visible texts: 20240201 follows 20240131, while
    // day-first dates would compare by day. Equal dates fall back on reason, then protocol, as
    // that sort spans columns 2 to 4.
    l.criteria = {{QStringLiteral("Numero"), 6, flexSortNumericAscending, 6},
                  {QStringLiteral("Data"), 2, flexSortGenericAscending, 7, 4},
                  {QStringLiteral("Causale Contabile"), 3, flexSortGenericAscending, 8, 4},
                  {QStringLiteral("Protocollo"), 4, flexSortNumericAscending, 9},
                  {QStringLiteral("Totale Reg."), 5, flexSortNumericAscending, 10}};
    // Delete finds its document by registration number, modify by the hidden identity in column 0.
    l.intDeleteKeyCol = kColNumber;
    l.intModifyKeyCol = kColIdentity;

    s.lstRightCols = {9, 10};
    s.intNumberCol = kColNumber;
    return s;
}

// listSpec runs before any member exists, so it must stay static. The separator is read once per
// window.
frmListPrimaNota::frmListPrimaNota() : DocumentListWindow(listSpec()), m_strDecimalSeparator(mstrGetDecimalSeparator())
{
}

void frmListPrimaNota::RunMe(const QString &strNumRegistrazione)
{
    DocumentListWindow::mOpenOnNumber<frmListPrimaNota>(strNumRegistrazione);
}

bool frmListPrimaNota::readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err)
{
    return readJournalRegisterTexts(gintFiscalYear, lngPeriodo, texts, err);
}

void frmListPrimaNota::textCells(QStringList &cells) const { journalRegisterTextCells(cells, m_strDecimalSeparator); }

void frmListPrimaNota::textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const
{
    Q_UNUSED(lstWhenDigits);
    lstTextCols = journalRegisterTextCols();
}

int frmListPrimaNota::openEntry(int enmAction, const QString &strKey)
{
    return mintRunEntryWizard(QStringLiteral("frmWizAnaPrimaNota"), enmAction, kColNumber, strKey);
}

bool frmListPrimaNota::DeleteDocument(const QString &strNumber, int intRow)
{
    return DeleteJournalEntry(strNumber, intRow);
}

bool frmListPrimaNota::DeleteJournalEntry(const QString &strNumRegistrazione, int intRow)
{
    // Also a commit that failed: the registration stays, row and all.
    return mblnDeleteDocument(strNumRegistrazione, intRow, [](qint64 lngNumber, int intYear) {
        // Receives the number already converted, together with the year; its result tells
        // mblnDeleteDocument whether the registration is gone.
        return deleteJournalRegistration(lngNumber, intYear);
    });
}

void frmListPrimaNota::printList(const QString &strDataMember)
{
    Q_UNUSED(strDataMember);
    mPrintRegistrationList();
}
