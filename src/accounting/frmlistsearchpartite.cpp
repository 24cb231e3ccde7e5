/*
 * Lets the user pick one document of a given customer or supplier. The constructor adds movement
 * and year combos to the search window, and formLoad fills them and reads the list once. From then
 * on a change in either combo ends in cmbMovimento_Click, which renews m_strMovement and reloads
 * through LoadOpenItems. On a choice, formChoose adds the year and the movement to the output
 * taken from the grid.
 */
#include "accounting/frmlistsearchpartite.h"

#include "accounting/data/openitemstore.h"
#include "ui/flexgrid.h"
#include "core/session.h"
#include "ui/fieldcheck.h"
#include "ui/twips.h"

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The combo text, the code used for reading and returned to the caller, and the title above the
// grid. An entry's position in its table is also its combo index.
struct MovementItem
{
    const char *item;
    const char *movement;
    const char *title;
};
// Both tables must keep the same length: formLoad loops over a conditional expression choosing
// between them, which stays an array only while their types match. The index check in
// cmbMovimento_Click also counts on two entries.
constexpr MovementItem kCustomerItems[] = {{"Vendita", "VE", "FATTURE DI VENDITA"},
                                           {"Nota di credito cliente", "NC", "NOTE DI CREDITO CLIENTE"}};
constexpr MovementItem kSupplierItems[] = {{"Acquisto", "AC", "FATTURE DI ACQUISTO"},
                                           {"Nota di credito fornitore", "NF", "NOTE DI CREDITO FORNITORE"}};

// The grid starts at 1320 although the find row ends at 495: the constructor puts the combos (600
// to 915) and the title (1050 to 1245) in between.
SearchLayout partiteLayout()
{
    SearchLayout l;
    l.intClientWidth = 8460;
    l.intClientHeight = 5505;
    l.prompt = QRect(150, 240, 2415, 195);
    l.find = QRect(2640, 180, 2400, 315);
    l.findButton = QRect(5100, 180, 405, 315);
    l.grid = QRect(120, 1320, 8220, 3435);
    l.findHint = QRect(120, 4980, 1245, 255);
    l.ok = QRect(5790, 4890, 1155, 435);
    l.close = QRect(7185, 4890, 1155, 435);
    return l;
}

} // namespace

// The party kind is trimmed and upper-cased, so " f" counts as "F"; any value other than "F" is
// treated as a customer. The party code is kept as given.
frmListSearchPartite::frmListSearchPartite(const QString &strCliFor, const QString &strCodCliFor)
    : SearchWindow({.name = "frmListSearchPartite",
                    .strCaption = QStringLiteral("Lista Partite"),
                    .strPrompt = QStringLiteral("Inserire il numero di protocollo:"),
                    .strFindTip = QStringLiteral("Trova"),
                    .list = {.intFindCol = 0},
                    .outputCols = {0},
                    .layout = partiteLayout()}),
      m_strCliFor(strCliFor.trimmed().toUpper()), m_strCodCliFor(strCodCliFor)
{
    auto *lblMovimento = new QLabel(QStringLiteral("Movimento:"), this);
    mPlaceTwips(lblMovimento, 150, 660, 900, 195);
    cmbMovimento = new QComboBox(this);
    cmbMovimento->setObjectName(QStringLiteral("cmbMovimento"));
    mPlaceTwips(cmbMovimento, 1080, 600, 2700, 315);
    auto *lblAnno = new QLabel(QStringLiteral("Anno:"), this);
    mPlaceTwips(lblAnno, 4020, 660, 500, 195);
    cmbYear = new QComboBox(this);
    cmbYear->setObjectName(QStringLiteral("cmbYear"));
    mPlaceTwips(cmbYear, 4560, 600, 1000, 315);
    lblPartita = new QLabel(this);
    lblPartita->setObjectName(QStringLiteral("lblPartita"));
    QFont bold = lblPartita->font();
    bold.setBold(true);
    lblPartita->setFont(bold);
    mPlaceTwips(lblPartita, 120, 1050, 5000, 195);
    mSetTabOrder({txtMain, cmdTrova, cmbMovimento, cmbYear, flexMain, cmdOK, cmdChiudi});
    connect(cmbMovimento, &QComboBox::currentIndexChanged, this, &frmListSearchPartite::cmbMovimento_Click);
    connect(cmbYear, &QComboBox::currentIndexChanged, this, &frmListSearchPartite::cmbYear_Click);
}

int frmListSearchPartite::RunMe(const QString &strCliFor, const QString &strCodCliFor, QString &strProtocollo,
                                QString &strAnno, QString &strMovimento)
{
    frmListSearchPartite frm(strCliFor, strCodCliFor);
    // The order matters: slot 0 comes from grid column 0 through outputCols, while formChoose
    // writes the year to slot 1 and the movement to slot 2.
    return frm.runSearch({&strProtocollo, &strAnno, &strMovimento});
}

void frmListSearchPartite::formLoad()
{
    // The marker first: the combos filled below must not load the list.
    mMarkLoaded();
    const int intYear = currentSession().intFiscalYear;
    {
        // Adding the first item to an empty combo selects it and emits currentIndexChanged, which
        // is already connected. The blocker holds that back until the end of its block.
        const QSignalBlocker block(cmbYear);
        for (int y = 2000; y <= 2050; ++y)
            cmbYear->addItem(QString::number(y));
        // For a working year outside 2000 to 2050 findText gives -1 and the combo shows no year;
        // the first load below still uses intYear.
        cmbYear->setCurrentIndex(cmbYear->findText(QString::number(intYear)));
    }
    {
        const QSignalBlocker block(cmbMovimento);
        for (const MovementItem &m : (m_strCliFor == u"F" ? kSupplierItems : kCustomerItems))
            cmbMovimento->addItem(QString::fromLatin1(m.item));
        cmbMovimento->setCurrentIndex(0);
    }
    // The blocked signals ran no handler, so this call sets the movement code and the title. It
    // does not load, which leaves a single read to the next line.
    cmbMovimento_Click();
    LoadOpenItems(intYear, m_strMovement);
}

void frmListSearchPartite::cmbMovimento_Click()
{
    const int i = cmbMovimento->currentIndex();
    // With nothing selected the index is -1: the code is emptied and the title stays as it was.
    if (i < 0 || i > 1) {
        m_strMovement.clear();
    } else {
        const MovementItem &m = (m_strCliFor == u"F" ? kSupplierItems : kCustomerItems)[i];
        m_strMovement = QString::fromLatin1(m.movement);
        lblPartita->setText(QString::fromLatin1(m.title));
    }
    // While the window loads, the load reads the list itself.
    if (tag() != gateText())
        LoadOpenItems(cmbYear->currentText().toInt(), m_strMovement);
}

void frmListSearchPartite::cmbYear_Click()
{
    // The movement handler reads the year from the combo itself, so one path serves both changes.
    if (tag() != gateText())
        cmbMovimento_Click();
}

void frmListSearchPartite::LoadOpenItems(int intYear, const QString &strMovement)
{
    const QString strParty = m_strCodCliFor;
    const QString strName = m_strCliFor == u"F" ? QStringLiteral("Fornitore") : QStringLiteral("Cliente");
    // Captures by value, so the reader keeps its own year, movement and party and does not touch
    // the window or its combos.
    const SearchList list{.read = [intYear, strMovement, strParty](const DbConn &conn, DbTexts &rows, DbError &err) {
                              return readOpenItems(conn, intYear, strMovement, strParty, rows, err);
                          },
                          .strHeader = QStringLiteral("<Protocollo |<Data Reg. |<Num. Doc. |<Data Doc. |<")
                                       + strName + QStringLiteral(" |<Totale €"),
                          .widths = {900, 1100, 900, 1100, 3000, 1200},
                          .capitalised = {4},
                          .intFindCol = 0};
    mLoadList(list);
    // The header string marks this column left-aligned with "<", so the total is turned to the
    // right after the list is loaded.
    flexMain->setColAlignment(5, flexAlignRightCenter);
}

void frmListSearchPartite::formChoose()
{
    // The base call handles the grid output; year and movement are no grid columns and are added
    // afterwards. A purchase invoice of 2024 gives "2024" and "AC".
    SearchWindow::formChoose();
    m_outputs[1] = cmbYear->currentText();
    m_outputs[2] = m_strMovement;
}

QWidget *frmListSearchPartite::ownArrowKeys() const
{
    // The movement combo is also the answer when neither combo has the focus.
    return cmbYear->hasFocus() ? cmbYear : cmbMovimento;
}
