// The account picker: the accounts of a group, or the customers, or the
// suppliers, as the list switch says; the chosen row comes back with its
// group and the group's type.
#include "search/searchwindows.h"

#include "core/amounts.h"
#include "core/pointer.h"
#include "search/data/pickerlists.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The values serve both as item positions in cmbLista and as indexes into kListTexts, so the enum,
// the table and the addItems call in the constructor must keep one order. listFornitori also marks
// the upper end of the range check in cmbLista_Click; a list added after it needs that check moved
// too.
enum ListIndex : int { listConti = 0, listClienti = 1, listFornitori = 2 };

// The three texts that change with the list switch. They are Latin-1 literals turned into QString
// when used, so that the table can be constexpr.
struct ListTexts
{
    const char *caption;
    const char *prompt;
    const char *name;
};
// Indexed by ListIndex without a search: index 1 gives the title "Lista Clienti", the prompt
// "Inserire il cliente:" and the line "CLIENTI".
constexpr ListTexts kListTexts[] = {
    {"Lista Conti", "Inserire il conto:", "CONTI"},
    {"Lista Clienti", "Inserire il cliente:", "CLIENTI"},
    {"Lista Fornitori", "Inserire il fornitore:", "FORNITORI"},
};

// Ends each field packed into m_strGruppoLista. Code and description are free text, so the
// separator is a character not expected in either of them.
const QChar kNul(u'\0');

// The grid starts at 1320 to leave a band above it for the list switch, which the constructor
// places at 600, and for the bold lblLista line at 1050. Moving one of them means checking the
// others.
SearchLayout contiLayout()
{
    SearchLayout l;
    l.intClientWidth = 6855;
    l.intClientHeight = 5265;
    l.prompt = QRect(150, 240, 1110, 195);
    l.find = QRect(1500, 180, 4005, 315);
    l.findButton = QRect(5640, 180, 405, 315);
    l.grid = QRect(120, 1320, 6585, 3195);
    l.findHint = QRect(120, 4740, 1245, 255);
    l.ok = QRect(4140, 4650, 1155, 435);
    l.close = QRect(5550, 4650, 1155, 435);
    return l;
}

} // namespace

// The configuration names no list, because what is read depends on the switch; mLoadSearchList
// supplies it later. outputCols covers the code and the description only, and formChoose fills the
// three group outputs itself.
frmListSearchConti::frmListSearchConti()
    : SearchWindow({.name = "frmListSearchConti",
                    .strCaption = QString::fromLatin1(kListTexts[listConti].caption),
                    .strPrompt = QString::fromLatin1(kListTexts[listConti].prompt),
                    .strFindTip = QStringLiteral("Trova"),
                    .outputCols = {0, 1},
                    .layout = contiLayout()})
{
    Label1 = new QLabel(QStringLiteral("Lista:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    mPlaceTwips(Label1, 840, 660, 375, 195);
    cmbLista = new QComboBox(this);
    cmbLista->setObjectName(QStringLiteral("cmbLista"));
    cmbLista->setEditable(false);
    // The items go in before the signal is connected below. Qt selects the first item of a filled
    // box by itself, and with the connection already made that would run cmbLista_Click during
    // construction.
    cmbLista->addItems({QStringLiteral("Conti"), QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    mPlaceTwips(cmbLista, 1500, 600, 1605, 315);
    lblLista = new QLabel(this);
    lblLista->setObjectName(QStringLiteral("lblLista"));
    QFont bold = lblLista->font();
    bold.setBold(true);
    lblLista->setFont(bold);
    mPlaceTwips(lblLista, 120, 1050, 3675, 195);
    mSetTabOrder({txtMain, cmdTrova, cmbLista, flexMain, cmdOK, cmdChiudi});
    connect(cmbLista, &QComboBox::currentIndexChanged, this, &frmListSearchConti::cmbLista_Click);
}

// strCodGruppo and strTipoGruppo are read as well as written: their incoming values are copied to
// the members first, as formLoad needs them to pick the list and its filter. The order of the
// addresses must match the indexes formChoose uses, with 2 for the group code, 3 for its
// description and 4 for its type.
int frmListSearchConti::RunMe(QString &strCodice, QString &strDescrizione, QString &strCodGruppo,
                              QString &strDescGruppo, QString &strTipoGruppo, bool blnDisableSelListaConti)
{
    frmListSearchConti frm;
    frm.m_strCodGruppo = strCodGruppo;
    frm.m_strTipoGruppo = strTipoGruppo;
    frm.m_blnDisableSelListaConti = blnDisableSelListaConti;
    return frm.runSearch({&strCodice, &strDescrizione, &strCodGruppo, &strDescGruppo, &strTipoGruppo});
}

void frmListSearchConti::formLoad()
{
    // The marker first: selecting the list below must not load it twice.
    mMarkLoaded();
    int intIndex = listConti;
    if (m_strTipoGruppo == u"C")
        intIndex = listClienti;
    else if (m_strTipoGruppo == u"F")
        intIndex = listFornitori;
    {
        // The signal is held back so that cmbLista_Click runs once, by the direct call below. That
        // call is needed anyway: for the accounts the index is already 0, so selecting it would
        // emit nothing and the title, prompt and list name would stay unset.
        const QSignalBlocker block(cmbLista);
        cmbLista->setCurrentIndex(intIndex);
    }
    cmbLista_Click();
    // A caller who asked for customers or suppliers can't switch away from them. The accounts
    // leave the switch open unless the caller closed it: type "F" gives index 2 and a disabled
    // box, an empty type gives index 0 and an enabled one.
    if (intIndex != listConti || m_blnDisableSelListaConti)
        cmbLista->setEnabled(false);
    mLoadSearchList(intIndex);
}

void frmListSearchConti::cmbLista_Click()
{
    // The index is -1 when nothing is selected, so it is checked before it is used on kListTexts.
    const int intIndex = cmbLista->currentIndex();
    if (intIndex < 0 || intIndex > listFornitori)
        return;
    const ListTexts &t = kListTexts[intIndex];
    setWindowTitle(QString::fromLatin1(t.caption));
    lblTipo->setText(QString::fromLatin1(t.prompt));
    lblLista->setText(QString::fromLatin1(t.name));
    // While the window loads the load reads the list itself.
    if (tag() != gateText())
        mLoadSearchList(intIndex);
}

void frmListSearchConti::mLoadSearchList(int intIndex)
{
    if (intIndex == listConti) {
        // The lambda holds its own copy of the group code, so the reader doesn't depend on the
        // window's member. An empty code lists the accounts of every group.
        const QString strGroup = m_strCodGruppo;
        const SearchList list{.read = [strGroup](const DbConn &conn, DbTexts &rows, DbError &err) {
                                  return readAccountList(conn, strGroup, rows, err);
                              },
                              .strHeader = QStringLiteral("<Conto |<Descrizione Conto |<Gruppo |<Descrizione Gruppo"),
                              .widths = {1000, 3000, 1000, 3000},
                              .capitalised = {1, 3}};
        // Account rows carry their own group in columns 2 and 3, so the group kept for a party
        // list is dropped, but only once the new rows are there.
        if (mLoadList(list).blnRows)
            m_strGruppoLista.clear();
        return;
    }

    // A party list, and the group of its type (the lowest code of that type).
    const QString strTipo = intIndex == listClienti ? QStringLiteral("C") : QStringLiteral("F");
    const SearchList list = intIndex == listClienti ? frmListSearchClienti::partyList()
                                                    : frmListSearchFornitore::partyList();
    // Filled through the reference captured by the lambda below and read after mLoadList returns.
    // It stays empty when no group has the type or the lookup fails.
    std::optional<PartyListGroup> group;
    const LoadResult r = mLoadList(list, [&](const DbConn &conn) {
        DbError err;
        group = firstGroupOfType(conn, strTipo, err);
        if (err.failed()) {
            // The pointer goes back to normal before the message, so the user doesn't face it with
            // a busy pointer.
            mSetPointerNormal();
            mShowDbError(err);
        }
    });
    if (!r.blnRows)
        return;   // the group of the previous list stays (OK cannot run)
    m_strGruppoLista.clear();
    // Three fields, each ended by a NUL: group "12" named "Clienti" gives "12", "Clienti" and "C",
    // which formChoose takes back by position. Without a group the string stays empty.
    if (group)
        m_strGruppoLista = group->code + kNul + group->description + kNul + strTipo + kNul;
}

void frmListSearchConti::formChoose()
{
    // The base runs first and the group fields are set after it, so that its own work on the
    // outputs can't replace them.
    SearchWindow::formChoose();
    if (cmbLista->currentIndex() != listConti) {
        // value() gives an empty string for a position that doesn't exist, so a party list without
        // a group returns empty group fields instead of reading out of range.
        const QStringList items = mvntSplitByNul(m_strGruppoLista).toStringList();
        m_outputs[2] = items.value(0);
        m_outputs[3] = items.value(1);
        m_outputs[4] = items.value(2);
    } else {
        m_outputs[2] = currentCell(2);
        m_outputs[3] = currentCell(3);
        // The account rows have no type column, so the type is set empty here.
        m_outputs[4].clear();
    }
}

// Tells the base class which control has its own use for the arrow keys: a combo box steps through
// its items with them.
QWidget *frmListSearchConti::ownArrowKeys() const { return cmbLista; }
