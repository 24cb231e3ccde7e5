#include "masters/frmanapagamento.h"

#include "core/amounts.h"
#include "masters/data/codetables.h"
#include "masters/data/paymentschedule.h"
#include "masters/frmanapagamentoaddscadenze.h"
#include "search/searchwindows.h"
#include "ui/amountfield.h"
#include "ui/fieldcheck.h"
#include "ui/lookups.h"
#include "ui/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace {

EntrySpec paymentSpec()
{
    EntrySpec s;
    s.name = "frmAnaPagamento";
    s.enmStyle = EntryStyle::Large;
    s.strNewCaption = QStringLiteral("Nuovo Pagamento");
    s.strModifyCaption = QStringLiteral("Modifica Pagamento");
    s.table = paymentTermsTable();
    s.strCountSubject = QStringLiteral("pagamenti");
    s.intCodeLength = 10;
    s.intDescLength = 50;
    s.intNotFoundMessage = 324;
    s.intDuplicateMessage = 325;
    s.intIdentityMessage = 326;
    s.blnCapitaliseGridDescription = true;
    return s;
}

} // namespace

int frmAnaPagamento::RunMe(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                           const QString &strMainCodice)
{
    frmAnaPagamento frm(enmActionForm, objFlex, objStbPanelRows, strMainCodice);
    return frm.runEntry();
}

frmAnaPagamento::frmAnaPagamento(int enmActionForm, FlexGrid *objFlex, QLabel *objStbPanelRows,
                                 const QString &strMainCodice)
    : EntryWindow(paymentSpec(), enmActionForm, objFlex, objStbPanelRows, strMainCodice)
{
    setFixedClientTwips(7560, 5640);

    mPlaceTwips(lblAction, 120, 120, 5000, 285);
    mpCaption(this, "Codice:", 120, 540, 1620);
    mPlaceTwips(txtCodice, 1800, 540, 1500, 315);
    mPlaceTwips(cmdProponiCodice, 3360, 540, 405, 315);
    mSetTabStop(cmdProponiCodice, false);
    mpCaption(this, "Descrizione:", 120, 960, 1620);
    mPlaceTwips(txtDescrizione, 1800, 960, 5565, 315);

    codeFields()->createHintLabels(this);
    const auto codeField = [this](const char *label, int top, LookupKind kind, const char *name,
                                  CodeField::LookupFn lookup, CodeField::SearchFn search) {
        mpCaption(this, label, 120, top, 1620);
        CodeField *f = CodeField::create(this, codeFields(), kind, QString::fromLatin1(name), 10);
        f->setLookup(std::move(lookup));
        f->setSearch(std::move(search));
        mPlaceTwips(f->txtCod(), 1800, top, 1200, 315);
        mPlaceTwips(f->txtDes(), 3060, top, 3840, 315);
        mPlaceTwips(f->cmdTrova(), 6960, top, 405, 315);
        return f;
    };
    m_fldTipoPagamento = codeField("Tipo pagamento:", 1380, lookupTipoPagamento, "TipoPagamento",
                                   &mvntGetTipoPagamento, &frmListSearchTipoPagamento::RunMe);
    m_fldTipoScadenza = codeField("Tipo scadenza:", 1800, lookupTipoScadenza, "TipoScadenza",
                                  &mvntGetTipoScadenza, &frmListSearchTipoScadenza::RunMe);

    mpCaption(this, "Num. scadenze:", 120, 2220, 1620);
    txtNumScadenze = new QLineEdit(this);
    txtNumScadenze->setObjectName(QStringLiteral("txtNumScadenze"));
    txtNumScadenze->setMaxLength(3);
    AmountField::mSetDigitsOnly(txtNumScadenze);
    mPlaceTwips(txtNumScadenze, 1800, 2220, 600, 315);

    mpCaption(this, "Lista scadenze:", 120, 2640, 1620);
    lstScadenze = new QListWidget(this);
    lstScadenze->setObjectName(QStringLiteral("lstScadenze"));
    mPlaceTwips(lstScadenze, 1800, 2640, 1500, 1635);
    lblNumScadenze = new QLabel(this);
    lblNumScadenze->setObjectName(QStringLiteral("lblNumScadenze"));
    mPlaceTwips(lblNumScadenze, 1800, 4320, 3000, 255);

    cmdAggiungiScadenza = new QPushButton(QStringLiteral("       F3 - &Aggiungi"), this);
    cmdAggiungiScadenza->setObjectName(QStringLiteral("cmdAggiungiScadenza"));
    cmdAggiungiScadenza->setToolTip(QStringLiteral("Aggiungi scadenza"));
    cmdAggiungiScadenza->setIcon(QIcon::fromTheme(QStringLiteral("list-add")));
    cmdAggiungiScadenza->setAutoDefault(false);
    mPlaceTwips(cmdAggiungiScadenza, 3480, 2640, 1800, 375);
    cmdRimuoviScadenza = new QPushButton(QStringLiteral("        F10 -  &Rimuovi"), this);
    cmdRimuoviScadenza->setObjectName(QStringLiteral("cmdRimuoviScadenza"));
    cmdRimuoviScadenza->setToolTip(QStringLiteral("Rimuovi scadenza"));
    cmdRimuoviScadenza->setIcon(QIcon::fromTheme(QStringLiteral("list-remove")));
    cmdRimuoviScadenza->setAutoDefault(false);
    mPlaceTwips(cmdRimuoviScadenza, 3480, 3090, 1800, 375);

    chkGiornoFisso = new QCheckBox(QStringLiteral("Imposta giorno &fisso scadenza"), this);
    chkGiornoFisso->setObjectName(QStringLiteral("chkGiornoFisso"));
    mPlaceTwips(chkGiornoFisso, 120, 4680, 3000, 285);
    cmdGiorno = new QComboBox(this);
    cmdGiorno->setObjectName(QStringLiteral("cmdGiorno"));
    mPlaceTwips(cmdGiorno, 3600, 4665, 855, 315);

    mPlaceTwips(codeFields()->lblConfCodice(), 120, 5220, 1600, 255);
    mPlaceTwips(codeFields()->lblApriLista(), 1800, 5220, 1600, 255);
    mPlaceTwips(lblProponiCodice, 120, 5220, 2000, 255);
    mPlaceTwips(cmdNuovo, 3570, 5130, 1215, 375);
    mPlaceTwips(cmdSalva, 4890, 5130, 1215, 375);
    mPlaceTwips(cmdChiudi, 6210, 5130, 1215, 375);

    mSetTabOrder({txtCodice, txtDescrizione, m_fldTipoPagamento->txtCod(), m_fldTipoScadenza->txtCod(),
                  txtNumScadenze, lstScadenze, cmdAggiungiScadenza, cmdRimuoviScadenza, chkGiornoFisso,
                  cmdGiorno, cmdNuovo, cmdSalva, cmdChiudi});

    keyButtons().bind(Qt::Key_F3, cmdAggiungiScadenza);
    keyButtons().bind(Qt::Key_F10, cmdRimuoviScadenza, lstScadenze);

    connect(cmdAggiungiScadenza, &QPushButton::clicked, this, &frmAnaPagamento::cmdAggiungiScadenza_Click);
    connect(cmdRimuoviScadenza, &QPushButton::clicked, this, &frmAnaPagamento::cmdRimuoviScadenza_Click);
    connect(chkGiornoFisso, &QCheckBox::toggled, this, &frmAnaPagamento::chkGiornoFisso_Click);
    chkGiornoFisso_Click(false);
}

void frmAnaPagamento::formPrepare()
{
    for (int d = 1; d <= kLastFixedDay; ++d)
        cmdGiorno->addItem(QString::number(d));
    cmdGiorno->setCurrentIndex(-1);
}

void frmAnaPagamento::formReset()
{
    lstScadenze->clear();
    lblNumScadenze->clear();
    chkGiornoFisso->setChecked(false);
    chkGiornoFisso_Click(false);
}

void frmAnaPagamento::chkGiornoFisso_Click(bool blnTicked)
{
    if (!blnTicked)
        cmdGiorno->setCurrentIndex(-1);
    cmdGiorno->setEnabled(blnTicked);
}

void frmAnaPagamento::showDueCount()
{
    lblNumScadenze->setText(QStringLiteral("Numero scadenze in lista: ") + QString::number(lstScadenze->count()));
}

QStringList frmAnaPagamento::listedDays() const
{
    QStringList days;
    for (int i = 0; i < lstScadenze->count(); ++i)
        days << lstScadenze->item(i)->text();
    return days;
}

void frmAnaPagamento::formShowRecord(const DbRows &row)
{
    txtCodice->setText(row.text(1, 0));
    txtDescrizione->setText(row.text(2, 0));
    for (auto [field, col] : {std::pair{m_fldTipoPagamento, 3}, std::pair{m_fldTipoScadenza, 5}}) {
        field->txtCod()->setText(row.text(col, 0));
        field->txtDes()->setText(row.text(col + 1, 0));
        field->txtDes()->setToolTip(row.text(col + 1, 0));
    }
    txtNumScadenze->setText(row.text(7, 0));

    lstScadenze->clear();
    lstScadenze->addItems(mlstSplit(row.text(8, 0), u';'));
    showDueCount();

    const QString strDay = row.text(10, 0);
    if (!strDay.isEmpty()) {
        const int i = cmdGiorno->findText(strDay, Qt::MatchExactly);
        if (i >= 0) {
            chkGiornoFisso->setChecked(true);
            cmdGiorno->setCurrentIndex(i);
        }
    } else {
        chkGiornoFisso->setChecked(false);
        chkGiornoFisso_Click(false);
    }
}

bool frmAnaPagamento::formCheck()
{
    if (m_fldTipoPagamento->strCode().isEmpty())
        return refuse(159, m_fldTipoPagamento->txtCod(), QStringLiteral("Tipo pagamento"));
    if (m_fldTipoScadenza->strCode().isEmpty())
        return refuse(159, m_fldTipoScadenza->txtCod(), QStringLiteral("Tipo scadenza"));

    const ScheduleToSave schedule = readScheduleToSave(txtNumScadenze->text(), listedDays());
    if (schedule.blnCountCleared)
        txtNumScadenze->clear();
    m_intNumScadenze = schedule.intCount;
    if (schedule.blnCountMismatch)
        return refuse(240, txtNumScadenze);
    m_strScadenze = schedule.strDueDays;

    m_strGiornoFisso.clear();
    if (chkGiornoFisso->isChecked()) {
        if (cmdGiorno->currentIndex() < 0)
            return refuse(159, cmdGiorno, QStringLiteral("Giorno fisso scadenza"));
        m_strGiornoFisso = cmdGiorno->currentText();
    }
    return true;
}

QList<EntryColumn> frmAnaPagamento::formRecord()
{
    return {{QStringLiteral("A_CodTipoPagamento"), m_fldTipoPagamento->strCode()},
            {QStringLiteral("A_CodTipoScadenza"), m_fldTipoScadenza->strCode()},
            {QStringLiteral("N_PagNumScadenze"), m_intNumScadenze},
            {QStringLiteral("A_PagScadenze"), m_strScadenze},
            {QStringLiteral("N_PagAnnoCommerciale"), 1},
            {QStringLiteral("A_PagGiornoFisso"), m_strGiornoFisso}};
}

void frmAnaPagamento::cmdAggiungiScadenza_Click()
{
    const InstalmentCount count = readInstalmentCount(txtNumScadenze->text());
    if (count.fault == InstalmentCount::Fault::NotNumber) {
        refuse(159, txtNumScadenze, QStringLiteral("Num. scadenze"));
        return;
    }
    if (count.fault == InstalmentCount::Fault::OutOfRange) {
        refuse(323, txtNumScadenze, QString::number(kMaxInstalments));
        return;
    }
    const int n = count.intCount;
    QString strTipo, strValore;
    if (frmAnaPagamentoAddScadenze::RunMe(n, strTipo, strValore) != -1)
        return;

    if (strTipo != QLatin1String("S")) {
        lstScadenze->clear();
        lstScadenze->addItems(dueDaySeries(strValore, n));
        showDueCount();
        return;
    }

    switch (checkDueDay(strValore, listedDays(), n)) {
    case DueDayFault::NotNumber:
        mintShowMessage(243);
        return;
    case DueDayFault::OutOfRange:
        mintShowMessage(244, QString::number(kMaxDueDay));
        return;
    case DueDayFault::ListFull:
        mintShowMessage(242);
        return;
    case DueDayFault::NotAfterLast:
        mintShowMessage(241);
        return;
    case DueDayFault::None:
        break;
    }
    lstScadenze->addItem(strValore);
    showDueCount();
}

void frmAnaPagamento::cmdRimuoviScadenza_Click()
{
    const int i = lstScadenze->currentRow();
    if (i < 0 || !lstScadenze->item(i)->isSelected())
        return;
    delete lstScadenze->takeItem(i);
    lstScadenze->setFocus(Qt::OtherFocusReason);
    if (lstScadenze->count() > 0) {
        const int next = i > 0 ? i - 1 : 0;
        lstScadenze->setCurrentRow(next);
        lstScadenze->item(next)->setSelected(true);
    }
    showDueCount();
}
