#include "sales/invoices/frmwizanafatturaaccimm.h"

#include "core/amounts.h"
#include "core/messages.h"
#include "core/session.h"
#include "core/sharedroutines.h"
#include "sales/invoices/data/invoicenumbering.h"
#include "sales/invoices/data/invoicestore.h"
#include "ui/amountfield.h"
#include "ui/codefield.h"
#include "ui/fieldcheck.h"
#include "ui/flexgrid.h"
#include "ui/gridconventions.h"
#include "ui/lookups.h"
#include "ui/splitdatefield.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kRowLimit = 10;  // lines of a row description

// Columns of the two row grids (the same document row at the same index).
enum QtyCol { qId = 0, qKind, qCode, qDesc, qUnit, qQty, qPackages, qCols };
enum PriceCol { pId = 0, pKind, pCode, pDesc, pQty, pDiscount, pPrice, pAmount, pCols };

QLineEdit *box(QWidget *parent, const char *name, int x, int y, int w, int intMax = 0)
{
    auto *txt = new QLineEdit(parent);
    txt->setObjectName(QString::fromLatin1(name));
    txt->setGeometry(x, y, w, 21);
    if (intMax > 0)
        txt->setMaxLength(intMax);
    return txt;
}

QLabel *label(QWidget *parent, const QString &strText, int x, int y, int w = 120, const char *name = nullptr)
{
    auto *lbl = new QLabel(strText, parent);
    lbl->setGeometry(x, y, w, 21);
    if (name)
        lbl->setObjectName(QString::fromLatin1(name));
    return lbl;
}

QPushButton *button(QWidget *parent, const char *name, const QString &strCaption, int x, int y, int w = 90)
{
    auto *cmd = new QPushButton(strCaption, parent);
    cmd->setObjectName(QString::fromLatin1(name));
    cmd->setGeometry(x, y, w, 24);
    cmd->setAutoDefault(false);
    return cmd;
}

CodeField *codeField(QWidget *parent, CodeFieldHost *host, LookupKind kind, const char *name, int x, int y,
                     CodeField::LookupFn fn)
{
    CodeField *fld = CodeField::create(parent, host, kind, QString::fromLatin1(name));
    fld->txtCod()->setGeometry(x, y, 70, 21);
    fld->txtDes()->setGeometry(x + 74, y, 220, 21);
    if (fld->cmdTrova())
        fld->cmdTrova()->setGeometry(x + 298, y, 24, 21);
    fld->setLookup(std::move(fn));
    return fld;
}

bool isDigits(const QString &s)
{
    return AmountField::mblnIsDigits(s);
}

FlexGrid *grid(QWidget *parent, const char *name, int intCols, const QString &strFormat, int x, int y, int w, int h)
{
    auto *g = new FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setCols(intCols);
    g->setFormatString(strFormat);
    g->setGeometry(x, y, w, h);
    g->setTag(QStringLiteral("empty"));
    return g;
}

} // namespace

int frmWizAnaFatturaAccImm::RunMe(int enmActionForm, const QString &strTipoFattura, FlexGrid *objFlex,
                                  QLabel *objStbPanelRows, bool &blnPreviewDoc, const QString &strNumFattura,
                                  const QString &strIdentityFattura)
{
    frmWizAnaFatturaAccImm frm(enmActionForm, strTipoFattura, objFlex, objStbPanelRows, strNumFattura,
                               strIdentityFattura);
    const int intResult = frm.runModal();
    blnPreviewDoc = intResult == -1 && frm.blnPreviewDoc();
    return intResult;
}

frmWizAnaFatturaAccImm::frmWizAnaFatturaAccImm(int enmActionForm, const QString &strTipoFattura,
                                               FlexGrid *objFlex, QLabel *objStbPanelRows,
                                               const QString &strNumFattura, const QString &strIdentityFattura)
    : DocumentWizard({QStringLiteral("Introduzione"), QStringLiteral("Passaggio 1"), QStringLiteral("Passaggio 2"),
                      QStringLiteral("Introduzione"), QStringLiteral("Passaggio 3"), QStringLiteral("Passaggio 4")},
                     760, 470),
      m_enmActionForm(enmActionForm), m_blnAcc(strTipoFattura.toUpper() == QLatin1String("ACC")),
      m_callerGrid(objFlex), m_callerPanel(objStbPanelRows), m_strNumFattura(strNumFattura),
      m_strIdentityFattura(strIdentityFattura)
{
    setObjectName(QStringLiteral("frmWizAnaFatturaAccImm"));
    setWindowTitle(QStringLiteral("Fattura Accompagnatoria"));
    buildHeaderStep();
    buildRowsStep();
    buildPricesStep();
    buildWithholdingStep();
    buildTransportStep();
    buildFinishStep();
    setCallerGrid(objFlex);
}

frmWizAnaFatturaAccImm::~frmWizAnaFatturaAccImm() = default;

QString frmWizAnaFatturaAccImm::strKindWord() const
{
    return m_blnAcc ? QStringLiteral("Accompagnatoria") : QStringLiteral("Immediata");
}

// --- layout -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::buildHeaderStep()
{
    QWidget *f = stepFrame(0);
    label(f, QStringLiteral("Numero Fattura:"), 10, 24);
    txtNumeroFattura = box(f, "txtNumeroFattura", 130, 24, 80, 9);
    AmountField::mSetDigitsOnly(txtNumeroFattura);
    cmdModificaNumeroFatt = button(f, "cmdModificaNumeroFatt", QStringLiteral("Modifica"), 214, 24, 70);
    cmdModificaNumeroFatt->hide();
    connect(cmdModificaNumeroFatt, &QPushButton::clicked, this, [this] {
        mSetLocked(txtNumeroFattura, false);
        txtNumeroFattura->setFocusPolicy(Qt::StrongFocus);
        txtNumeroFattura->setFocus();
    });
    label(f, QStringLiteral("Data Fattura:"), 300, 24);
    m_datFattura = SplitDateField::createFormA(f, QStringLiteral("Fattura"));
    m_datFattura->place(400, 24);

    CodeFieldHost *host = codeHost();
    label(f, QStringLiteral("Causale:"), 10, 54);
    m_fldCausale = codeField(f, host, lookupCausale, "Causale", 130, 54, &mvntGetCausale);
    // The customer: found or not, its defaults follow.
    label(f, QStringLiteral("Cliente:"), 10, 84);
    m_fldCliente = codeField(f, host, lookupCliente, "Cliente", 130, 84,
                             [](const QString &c) { return mvntGetCliente(c, true); });
    AmountField::mSetDigitsOnly(m_fldCliente->txtCod());
    m_fldCliente->txtDes()->hide();
    txtDescCliente = new QPlainTextEdit(f);
    txtDescCliente->setObjectName(QStringLiteral("txtDescCliente"));
    txtDescCliente->setReadOnly(true);
    txtDescCliente->setGeometry(204, 84, 320, 70);
    txtDescCliente->setFocusPolicy(Qt::NoFocus);
    m_fldCliente->setFound([this](const DbRows &) {
        DbError err;
        if (auto party = findCustomer(DbConn{}, m_fldCliente->txtCod()->text().trimmed(), err))
            applyCustomer(*party);
    });
    m_fldCliente->setFailed([this] { clearCustomer(); });
    cmdAggiornaCliente = button(f, "cmdAggiornaCliente", QString(), 0, 0, 24);
    cmdAggiornaCliente->setToolTip(QStringLiteral("Aggiorna Cliente"));
    cmdAggiornaCliente->setText(QStringLiteral("A"));
    cmdAggiornaCliente->hide();
    connect(cmdAggiornaCliente, &QPushButton::clicked, this, [this] { cmdAggiornaCliente_Click(); });
    label(f, QStringLiteral("Pagamento:"), 10, 164);
    m_fldPagamento = codeField(f, host, lookupPagamento, "Pagamento", 130, 164, &mvntGetPagamento);
    label(f, QStringLiteral("Banca:"), 10, 194);
    m_fldBanca = codeField(f, host, lookupBanca, "Banca", 130, 194, &mvntGetBanca);
    AmountField::mSetDigitsOnly(m_fldBanca->txtCod());
    label(f, QStringLiteral("IVA:"), 10, 224);
    m_fldIva = codeField(f, host, lookupCodiceIva, "Iva", 130, 224, &mvntGetCodiceIva);
    m_fldIva->setFound([this](const DbRows &) {
        DbError err;
        m_vat = findVatCode(DbConn{}, m_fldIva->txtCod()->text().trimmed(), err);
        if (!m_rows.isEmpty())
            ComputeInvoiceTotals();
    });
    label(f, QStringLiteral("Rif. Ordine:"), 10, 254);
    txtRifOrdine = box(f, "txtRifOrdine", 130, 254, 300, 50);
    chkEnableRitAcc = new QCheckBox(QStringLiteral("Fattura con ritenuta &d'acconto"), f);
    chkEnableRitAcc->setObjectName(QStringLiteral("chkEnableRitAcc"));
    chkEnableRitAcc->setGeometry(10, 290, 260, 21);
}

void frmWizAnaFatturaAccImm::buildRowsStep()
{
    QWidget *f = stepFrame(1);
    cmbTipoArticolo = new QComboBox(f);
    cmbTipoArticolo->setObjectName(QStringLiteral("cmbTipoArticolo"));
    cmbTipoArticolo->addItems({kRowArticle, kRowFreeArticle, kRowComment});
    cmbTipoArticolo->setGeometry(10, 24, 80, 21);
    txtCodArticolo = box(f, "txtCodArticolo", 94, 24, 90, 20);
    txtUnitaMisura = box(f, "txtUnitaMisura", 188, 24, 50, 10);
    label(f, QStringLiteral("Q.tà:"), 244, 24, 30);
    m_fldQuantita = AmountField::create(f, QStringLiteral("Quantita"), 9, currentSession().intDecQty);
    m_fldQuantita->txtInt()->setGeometry(276, 24, 60, 21);
    m_fldQuantita->txtDec()->setGeometry(344, 24, 30, 21);
    m_fldQuantita->lblComma()->setGeometry(338, 24, 6, 21);
    txtColli = box(f, "txtColli", 380, 24, 40, 6);
    AmountField::mSetDigitsOnly(txtColli);
    txtDescArticolo = box(f, "txtDescArticolo", 10, 50, 600);
    cmdSalva = button(f, "cmdSalva", QStringLiteral("Ins - Aggiungi"), 10, 80, 110);
    cmdModifica = button(f, "cmdModifica", QStringLiteral("F12 - Modifica"), 124, 80, 110);
    cmdCancella = button(f, "cmdCancella", QStringLiteral("F10 - Cancella"), 238, 80, 110);
    cmdPrecQuantita = button(f, "cmdPrecQuantita", QStringLiteral("F6 - Prec."), 352, 80);
    cmdSuccQuantita = button(f, "cmdSuccQuantita", QStringLiteral("F8 - Succ."), 446, 80);
    connect(cmdSalva, &QPushButton::clicked, this, [this] { cmdSalva_Click(); });
    connect(cmdCancella, &QPushButton::clicked, this, [this] { cmdCancella_Click(); });
    connect(cmdModifica, &QPushButton::clicked, this, [this] { cmdModifica_Click(); });
    connect(cmdPrecQuantita, &QPushButton::clicked, this, [this] { moveRow(-1); });
    connect(cmdSuccQuantita, &QPushButton::clicked, this, [this] { moveRow(1); });
    flexMainQuantita = grid(f, "flexMainQuantita", qCols,
                            QStringLiteral("<ID|<Tipo|<Codice|<Descrizione|<U.M.|>Quantità|>Colli"), 10, 110, 740,
                            340);
    flexMainQuantita->setColWidth(qId, 0);
    flexMainQuantita->setColWidth(qDesc, m_blnAcc ? 5100 : 6000);
    flexMainQuantita->setColWidth(qPackages, m_blnAcc ? 900 : 0);
}

void frmWizAnaFatturaAccImm::buildPricesStep()
{
    QWidget *f = stepFrame(2);
    const int intDec = currentSession().intDecMoney;
    label(f, QStringLiteral("Prezzo:"), 10, 24, 50);
    m_fldPrezzo = AmountField::create(f, QStringLiteral("Prezzo"), 12, intDec, AmountField::Sign::Signed);
    m_fldPrezzo->txtInt()->setGeometry(62, 24, 90, 21);
    m_fldPrezzo->lblComma()->setGeometry(154, 24, 6, 21);
    m_fldPrezzo->txtDec()->setGeometry(160, 24, 40, 21);
    label(f, QStringLiteral("Sconto %:"), 210, 24, 60);
    m_fldSconto = AmountField::create(f, QStringLiteral("Sconto"), 3, 2);
    m_fldSconto->txtInt()->setGeometry(272, 24, 40, 21);
    m_fldSconto->lblComma()->setGeometry(314, 24, 6, 21);
    m_fldSconto->txtDec()->setGeometry(320, 24, 30, 21);
    cmdPrezza = button(f, "cmdPrezza", QStringLiteral("F12 - Prezza"), 360, 24);
    cmdPrecPrezzo = button(f, "cmdPrecPrezzo", QStringLiteral("F6 - Prec."), 454, 24);
    cmdSuccPrezzo = button(f, "cmdSuccPrezzo", QStringLiteral("F8 - Succ."), 548, 24);
    connect(cmdPrezza, &QPushButton::clicked, this, [this] { cmdPrezza_Click(); });
    connect(cmdPrecPrezzo, &QPushButton::clicked, this, [this] { movePriceRow(-1); });
    connect(cmdSuccPrezzo, &QPushButton::clicked, this, [this] { movePriceRow(1); });
    flexMainPrezzo = grid(f, "flexMainPrezzo", pCols,
                          QStringLiteral("<ID|<Tipo|<Codice|<Descrizione|>Quantità|>Sconto|>Prezzo|>Importo"), 10,
                          54, 740, 200);
    flexMainPrezzo->setColWidth(pId, 0);
    label(f, QStringLiteral("Spese banca:"), 10, 262, 80);
    m_fldSpeseBanca = AmountField::create(f, QStringLiteral("SpeseBanca"), 9, 2);
    m_fldSpeseBanca->txtInt()->setGeometry(92, 262, 60, 21);
    m_fldSpeseBanca->lblComma()->setGeometry(154, 262, 6, 21);
    m_fldSpeseBanca->txtDec()->setGeometry(160, 262, 30, 21);
    label(f, QStringLiteral("Trasporto:"), 200, 262, 70);
    m_fldTrasporto = AmountField::create(f, QStringLiteral("Trasporto"), 9, 2);
    m_fldTrasporto->txtInt()->setGeometry(272, 262, 60, 21);
    m_fldTrasporto->lblComma()->setGeometry(334, 262, 6, 21);
    m_fldTrasporto->txtDec()->setGeometry(340, 262, 30, 21);
    for (AmountField *fld : {m_fldSpeseBanca, m_fldTrasporto}) {
        connect(fld->txtInt(), &QLineEdit::editingFinished, this, [this] { ComputeInvoiceTotals(); });
        connect(fld->txtDec(), &QLineEdit::editingFinished, this, [this] { ComputeInvoiceTotals(); });
    }
    flexIva = grid(f, "flexIva", 5, QStringLiteral("<|>Imponibile|>Aliquota|>IVA|"), 10, 292, 500, 110);
    flexIva->setRows(5);
    label(f, QStringLiteral("Totale merce:"), 520, 292, 90);
    lblTotMerce = label(f, QString(), 612, 292, 120, "lblTotMerce");
    label(f, QStringLiteral("Totale:"), 520, 318, 90);
    lblTotale = label(f, QString(), 612, 318, 120, "lblTotale");
    chkStampaScadenze = new QCheckBox(QStringLiteral("S&tampa scadenze"), f);
    chkStampaScadenze->setObjectName(QStringLiteral("chkStampaScadenze"));
    chkStampaScadenze->setGeometry(520, 350, 200, 21);
    picFocus = new QWidget(f);
    picFocus->setObjectName(QStringLiteral("picFocus"));
    picFocus->setGeometry(0, 0, 1, 1);
    picFocus->setFocusPolicy(Qt::StrongFocus);
}

void frmWizAnaFatturaAccImm::buildWithholdingStep()
{
    QWidget *f = stepFrame(3);
    auto *fra = new QGroupBox(QStringLiteral("Ritenuta d'Acconto"), f);
    fra->setGeometry(10, 24, 600, 200);
    label(fra, QStringLiteral("Totale merce:"), 10, 24, 100);
    lblTotMerceRitAcc = label(fra, QString(), 112, 24, 120, "lblTotMerceRitAcc");
    label(fra, QStringLiteral("Imponibile:"), 10, 54, 100);
    m_fldImponibileRitAcc = AmountField::create(fra, QStringLiteral("ImponibileRitAcc"), 9, 2);
    m_fldImponibileRitAcc->txtInt()->setGeometry(112, 54, 80, 21);
    m_fldImponibileRitAcc->lblComma()->setGeometry(194, 54, 6, 21);
    m_fldImponibileRitAcc->txtDec()->setGeometry(200, 54, 30, 21);
    label(fra, QStringLiteral("Aliquota:"), 10, 84, 100);
    m_fldAliquotaRitAcc = AmountField::create(fra, QStringLiteral("AliquotaRitAcc"), 3, 2);
    m_fldAliquotaRitAcc->txtInt()->setGeometry(112, 84, 40, 21);
    m_fldAliquotaRitAcc->lblComma()->setGeometry(154, 84, 6, 21);
    m_fldAliquotaRitAcc->txtDec()->setGeometry(160, 84, 30, 21);
    auto *cmd = button(fra, "cmdCalcolaRitAcc", QStringLiteral("Ca&lcola Ritenuta Acc."), 250, 84, 160);
    connect(cmd, &QPushButton::clicked, this, [this] { ComputeWithholding(true); });
    label(fra, QStringLiteral("Ritenuta:"), 10, 114, 100);
    lblRitAcc = label(fra, QString(), 112, 114, 120, "lblRitAcc");
    label(fra, QStringLiteral("Netto da pagare:"), 10, 144, 100);
    lblNettoDaPagare = label(fra, QString(), 112, 144, 120, "lblNettoDaPagare");
}

void frmWizAnaFatturaAccImm::buildTransportStep()
{
    QWidget *f = stepFrame(4);
    CodeFieldHost *host = codeHost();
    label(f, QStringLiteral("Porto:"), 10, 24, 80);
    m_fldPorto = codeField(f, host, lookupPorto, "Porto", 100, 24, &mvntGetPorto);
    label(f, QStringLiteral("Vettore:"), 10, 54, 80);
    m_fldVettore = codeField(f, host, lookupVettore, "Vettore", 100, 54, &mvntGetVettore);
    label(f, QStringLiteral("Inizio Trasporto:"), 10, 84, 100);
    m_datInizioTrasporto = SplitDateField::createFormB(f, QStringLiteral("InizioTrasporto"));
    m_datInizioTrasporto->place(120, 84);
    cmbOraInizioTrasporto = new QComboBox(f);
    cmbOraInizioTrasporto->setObjectName(QStringLiteral("cmbOraInizioTrasporto"));
    cmbOraInizioTrasporto->setGeometry(250, 84, 70, 21);
    label(f, QStringLiteral("Data Ritiro:"), 10, 114, 100);
    m_datRitiro = SplitDateField::createFormB(f, QStringLiteral("Ritiro"));
    m_datRitiro->place(120, 114);
    label(f, QStringLiteral("Peso Kg:"), 10, 144, 100);
    txtPesoInt = box(f, "txtPesoInt", 120, 144, 60, 9);
    txtPesoDec = box(f, "txtPesoDec", 186, 144, 30, 2);
    AmountField::mSetDigitsOnly(txtPesoInt);
    AmountField::mSetDigitsOnly(txtPesoDec);
    label(f, QStringLiteral("Colli Tot.:"), 230, 144, 70);
    txtColliTot = box(f, "txtColliTot", 300, 144, 50, 6);
    AmountField::mSetDigitsOnly(txtColliTot);
    label(f, QStringLiteral("Note:"), 10, 174, 100);
    txtNote = box(f, "txtNote", 120, 174, 500, 200);
}

void frmWizAnaFatturaAccImm::buildFinishStep()
{
    QWidget *f = stepFrame(5);
    lblMessaggio = label(f, QString(), 10, 24, 700, "lblMessaggio");
    chkAnteprimaFattura = new QCheckBox(f);
    chkAnteprimaFattura->setObjectName(QStringLiteral("chkAnteprimaFattura"));
    chkAnteprimaFattura->setGeometry(10, 60, 400, 21);
    placeWaitControls(f, 10, 100);
}

// --- set-up -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::formLoad()
{
    if (m_callerGrid)
        m_callerGrid->setEnabled(false);
    SetStepTabOrder(0, false);
    ResetWizardGrids();
    cmbOraInizioTrasporto->addItem(QString());
    for (int h = 0; h < 24; ++h) {
        cmbOraInizioTrasporto->addItem(QStringLiteral("%1:00").arg(h, 2, 10, QLatin1Char('0')));
        cmbOraInizioTrasporto->addItem(QStringLiteral("%1:30").arg(h, 2, 10, QLatin1Char('0')));
    }
    cmbOraInizioTrasporto->setCurrentIndex(0);
    const QString strLower = strKindWord().toLower();
    bool blnOpen = false;
    if (m_enmActionForm == 1) {
        setWindowTitle(QStringLiteral("Creazione Fattura ") + strKindWord());
        const QDate today = QDate::currentDate();
        m_datFattura->txtDay()->setText(QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')));
        m_datFattura->txtMonth()->setText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
        m_datFattura->lblYear()->setText(QString::number(currentSession().intFiscalYear));
        chkEnableRitAcc->setVisible(currentSession().blnWithholding);
        chkEnableRitAcc->setChecked(currentSession().blnWithholding);
        txtPesoDec->setText(QStringLiteral("00"));
        chkStampaScadenze->setChecked(true);
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la creazione della Fattura ")
                              + strKindWord() + QLatin1Char('.'));
        waitLabel()->setText(QStringLiteral("Attendere. Creazione fattura ") + strLower + QStringLiteral(" in corso..."));
        txtNumeroFattura->setText(nextInvoiceNumberText(currentSession().intFiscalYear));
        txtNumeroFattura->setCursorPosition(txtNumeroFattura->text().size());
        blnOpen = true;
    } else if (m_enmActionForm == 2) {
        setWindowTitle(QStringLiteral("Modifica Fattura ") + strKindWord());
        for (QLineEdit *txt : {txtNumeroFattura, m_fldCliente->txtCod()}) {
            mSetLocked(txt, true);
            txt->setFocusPolicy(Qt::NoFocus);
        }
        cmdModificaNumeroFatt->show();
        if (QAbstractButton *cmdTrova = m_fldCliente->cmdTrova()) {
            cmdTrova->setEnabled(false);
            cmdTrova->hide();
            cmdAggiornaCliente->setGeometry(cmdTrova->geometry());
        }
        cmdAggiornaCliente->show();
        txtPesoDec->setText(QStringLiteral("00"));
        lblMessaggio->setText(QStringLiteral("Premere il pulsante 'F2 - Fine' per procedere con la modifica della Fattura ")
                              + strKindWord() + QLatin1Char('.'));
        waitLabel()->setText(QStringLiteral("Attendere. Modifica fattura ") + strLower + QStringLiteral(" in corso..."));
        blnOpen = LoadInvoice();
    }
    chkAnteprimaFattura->setText(QStringLiteral("&Visualizza anteprima fattura ") + strLower);
    codeHost()->clearPending();
    if (m_callerGrid)
        m_callerGrid->setEnabled(true);
    if (blnOpen)
        mMarkLoaded();
}

QWidget *frmWizAnaFatturaAccImm::firstField()
{
    return stepFirstField(0);
}

// --- steps --------------------------------------------------------------------

int frmWizAnaFatturaAccImm::nextStep(int intFrom, bool blnForward) const
{
    const bool blnRit = chkEnableRitAcc->isChecked();
    // The steps shown, in order; Next and Back move along them.
    QList<int> order = {0, 1, 2};
    if (blnRit)
        order << 3;
    if (m_blnAcc)
        order << 4;
    order << 5;
    const int i = order.indexOf(intFrom);
    return order.value(blnForward ? i + 1 : i - 1, intFrom);
}

QList<WizardCheck> frmWizAnaFatturaAccImm::stepChecks(int intStep)
{
    QList<WizardCheck> checks;
    auto add = [&checks](std::function<bool()> fn, int intMsg, const QString &strAt, QWidget *focus) {
        checks.append({std::move(fn), intMsg, strAt, focus});
    };
    const auto trimmed = [](QLineEdit *t) { return t->text().trimmed(); };
    if (intStep == 1) {
        add([this] { return codeHost()->pending() == lookupNone || ResolveInvoiceCode(true); }, 0, {}, nullptr);
        add([=, this] { return !trimmed(txtNumeroFattura).isEmpty(); }, 159, QStringLiteral("Numero Fattura"),
            txtNumeroFattura);
        add([=, this] { return isDigits(trimmed(txtNumeroFattura)); }, 161, QStringLiteral("Numero Fattura"),
            txtNumeroFattura);
        add([=, this] { return !trimmed(m_datFattura->txtDay()).isEmpty() && !trimmed(m_datFattura->txtMonth()).isEmpty(); },
            159, QStringLiteral("Data Fattura"), m_datFattura->txtDay());
        add([=, this] { return !trimmed(m_fldCausale->txtCod()).isEmpty(); }, 159, QStringLiteral("Causale"),
            m_fldCausale->txtCod());
        add([=, this] { return !trimmed(m_fldCliente->txtCod()).isEmpty(); }, 159, QStringLiteral("Cliente"),
            m_fldCliente->txtCod());
        add([=, this] { return isDigits(trimmed(m_fldCliente->txtCod())); }, 161, QStringLiteral("Cliente"),
            m_fldCliente->txtCod());
        add([=, this] { return !trimmed(m_fldPagamento->txtCod()).isEmpty(); }, 159, QStringLiteral("Pagamento"),
            m_fldPagamento->txtCod());
        add([=, this] { return !trimmed(m_fldIva->txtCod()).isEmpty(); }, 159, QStringLiteral("IVA"), m_fldIva->txtCod());
        add([this] {
            return !mstrFormatShortDate(m_datFattura->strDay(), m_datFattura->strMonth(), m_datFattura->strYear())
                        .isEmpty();
        }, 160, {}, m_datFattura->txtDay());
        add([this] {
            codeHost()->setPending(lookupPagamento);
            return ResolveInvoiceCode(true);
        }, 0, {}, m_fldPagamento->txtCod());
        // The stored rows are read once per opening, whatever the grid shows.
        add([this] { return m_enmActionForm != 2 || m_blnRowsLoaded || LoadInvoiceRows(); }, 170, {}, nullptr);
        return checks;
    }
    if (intStep == 2) {
        add([this] {
            for (const InvoiceRow &r : m_rows)
                if (!r.isComment())
                    return true;
            return false;
        }, 163, {}, txtDescArticolo);
        return checks;
    }
    // Steps 3 to 5: an expense typed just before leaving the prices step
    // counts; then every article row priced, a total above 0.
    if (intCurrentStep() == 2)
        add([this] { ComputeInvoiceTotals(); return true; }, 0, {}, nullptr);
    add([this] {
        for (const InvoiceRow &r : m_rows)
            if (!r.isComment() && r.price.isEmpty())
                return false;
        return true;
    }, 180, {}, picFocus);
    add([this] { return mvntConvertDecimal(QString(lblTotale->text()).remove(QLatin1Char('.')), 0).toDouble() > 0; }, 262, {}, picFocus);
    if (intStep == 3)
        return checks;
    add([this] { return !chkEnableRitAcc->isChecked() || ComputeWithholding(true); }, 0, {}, nullptr);
    if (intStep == 4)
        return checks;
    // Step 5: the pick-up date (a two-digit year completed first), the
    // weight (its decimals completed) and the parcels.
    QLineEdit *day = m_datRitiro->txtDay();
    add([this] {
        QLineEdit *year = m_datRitiro->txtYear();
        const bool blnAny = !m_datRitiro->strDay().trimmed().isEmpty() || !m_datRitiro->strMonth().trimmed().isEmpty()
                            || !year->text().trimmed().isEmpty();
        if (!blnAny)
            return true;
        if (year->text().size() == 2)
            year->setText(QStringLiteral("20") + year->text());
        return !mstrFormatShortDate(m_datRitiro->strDay(), m_datRitiro->strMonth(), year->text()).isEmpty();
    }, 160, {}, day);
    add([this] {
        if (m_datRitiro->strDay().trimmed().isEmpty() && m_datRitiro->strMonth().trimmed().isEmpty()
            && m_datRitiro->strYear().trimmed().isEmpty())
            return true;
        const QDate invoice = invoiceDate(m_datFattura->strDay(), m_datFattura->strMonth(),
                                          m_datFattura->strYear().toInt());
        const QDate pickup = invoiceDate(m_datRitiro->strDay(), m_datRitiro->strMonth(), m_datRitiro->strYear().toInt());
        return invoice <= pickup;
    }, 186, {}, day);
    add([=, this] { return trimmed(txtPesoInt).isEmpty() || isDigits(trimmed(txtPesoInt)); }, 161,
        QStringLiteral("Peso Kg"), txtPesoInt);
    add([=, this] { return trimmed(txtPesoDec).isEmpty() || isDigits(trimmed(txtPesoDec)); }, 161,
        QStringLiteral("Peso Kg"), txtPesoDec);
    add([this] {
        QString strWeight = txtPesoInt->text().trimmed().isEmpty()
                                ? QString()
                                : QString::number(txtPesoInt->text().trimmed().toLongLong());
        if (!txtPesoDec->text().trimmed().isEmpty())
            strWeight = (strWeight.isEmpty() ? QStringLiteral("0") : strWeight) + QLatin1Char(',')
                        + txtPesoDec->text().trimmed();
        QString strDigits = strWeight;
        strDigits.remove(QLatin1Char(',')).remove(QLatin1Char('0'));
        if (!strDigits.isEmpty()) {
            if (!strWeight.contains(QLatin1Char(',')))
                txtPesoDec->setText(txtPesoDec->text() + QStringLiteral("00"));
            else
                while (txtPesoDec->text().size() < 2)
                    txtPesoDec->setText(txtPesoDec->text() + QLatin1Char('0'));
        }
        return true;
    }, 0, {}, nullptr);
    add([=, this] { return trimmed(txtColliTot).isEmpty() || isDigits(trimmed(txtColliTot)); }, 161,
        QStringLiteral("Colli Tot."), txtColliTot);
    return checks;
}

void frmWizAnaFatturaAccImm::prepareStep(int intStep)
{
    if (intStep == 2) {
        ShowPriceRow(false);
    } else if (intStep == 3) {
        const bool blnGoodsChanged = lblTotMerceRitAcc->text() != lblTotMerce->text();
        lblTotMerceRitAcc->setText(lblTotMerce->text());
        if (blnGoodsChanged) {
            QString strGoods = lblTotMerceRitAcc->text().trimmed().remove(QLatin1Char('.'));
            const int i = strGoods.indexOf(QLatin1Char(','));
            m_fldImponibileRitAcc->txtInt()->setText(i < 0 ? strGoods : strGoods.left(i));
            m_fldImponibileRitAcc->txtDec()->setText(i < 0 ? QStringLiteral("00") : strGoods.mid(i + 1));
        }
        ComputeWithholding(false);
    }
}

QList<QWidget *> frmWizAnaFatturaAccImm::stepTabOrder(int intStep) const
{
    switch (intStep) {
    case 0: {
        QList<QWidget *> order;
        if (m_enmActionForm == 1)
            order << txtNumeroFattura;
        order << m_datFattura->txtDay() << m_datFattura->txtMonth() << m_fldCausale->txtCod();
        if (m_enmActionForm == 1)
            order << m_fldCliente->txtCod();
        order << m_fldPagamento->txtCod() << m_fldBanca->txtCod() << m_fldIva->txtCod() << txtRifOrdine
              << chkEnableRitAcc;
        return order;
    }
    case 1:
        return {cmbTipoArticolo, txtCodArticolo, txtUnitaMisura, m_fldQuantita->txtInt(), m_fldQuantita->txtDec(),
                txtColli, txtDescArticolo, flexMainQuantita};
    case 2:
        return {m_fldPrezzo->txtInt(), m_fldPrezzo->txtDec(), m_fldSconto->txtInt(), m_fldSconto->txtDec(),
                m_fldSpeseBanca->txtInt(), m_fldSpeseBanca->txtDec(), m_fldTrasporto->txtInt(),
                m_fldTrasporto->txtDec(), chkStampaScadenze, flexMainPrezzo};
    case 3:
        return {m_fldImponibileRitAcc->txtInt(), m_fldImponibileRitAcc->txtDec(), m_fldAliquotaRitAcc->txtInt(),
                m_fldAliquotaRitAcc->txtDec()};
    case 4:
        return {m_fldPorto->txtCod(), m_fldVettore->txtCod(), m_datInizioTrasporto->txtDay(),
                m_datInizioTrasporto->txtMonth(), m_datInizioTrasporto->txtYear(), cmbOraInizioTrasporto,
                m_datRitiro->txtDay(), m_datRitiro->txtMonth(), m_datRitiro->txtYear(), txtPesoInt, txtPesoDec,
                txtColliTot, txtNote};
    default:
        return {chkAnteprimaFattura};
    }
}

QWidget *frmWizAnaFatturaAccImm::stepFirstField(int intStep) const
{
    switch (intStep) {
    case 0: return m_enmActionForm == 1 ? static_cast<QWidget *>(txtNumeroFattura) : m_datFattura->txtDay();
    case 1:
        return cmbTipoArticolo->currentIndex() == 0 && txtCodArticolo->isEnabled()
                   ? static_cast<QWidget *>(txtCodArticolo)
                   : txtDescArticolo;
    case 2: return m_fldPrezzo->txtInt();
    case 3: return m_fldImponibileRitAcc->txtInt();
    case 4: return m_fldPorto->txtCod();
    default: return chkAnteprimaFattura;
    }
}

void frmWizAnaFatturaAccImm::memberKeyDown(QKeyEvent *e)
{
    auto press = [](QPushButton *cmd) {
        if (cmd->isEnabled())
            cmd->click();
    };
    if (blnStepShown(1)) {
        const bool blnInDesc = txtDescArticolo->hasFocus();
        switch (e->key()) {
        case Qt::Key_Insert: press(cmdSalva); break;
        case Qt::Key_F6: case Qt::Key_Up: if (!blnInDesc) press(cmdPrecQuantita); break;
        case Qt::Key_F8: case Qt::Key_Down: if (!blnInDesc) press(cmdSuccQuantita); break;
        case Qt::Key_F10: press(cmdCancella); break;
        case Qt::Key_F12: press(cmdModifica); break;
        default: break;
        }
    } else if (blnStepShown(2)) {
        switch (e->key()) {
        case Qt::Key_F6: case Qt::Key_Up: press(cmdPrecPrezzo); break;
        case Qt::Key_F8: case Qt::Key_Down: press(cmdSuccPrezzo); break;
        case Qt::Key_F12: press(cmdPrezza); break;
        default: break;
        }
    }
}

// --- header -------------------------------------------------------------------

void frmWizAnaFatturaAccImm::clearCustomer()
{
    m_customer.reset();
    txtDescCliente->clear();
    txtDescCliente->setToolTip(QString());
    m_fldCliente->txtCod()->clear();
    m_fldPagamento->mClear();
    m_payment.reset();
    m_fldBanca->mClear();
    m_bank.reset();
    m_fldIva->mClear();
    m_vat.reset();
    codeHost()->clearPending();
}

void frmWizAnaFatturaAccImm::applyCustomer(const FoundParty &p)
{
    m_customer = p;
    QString strTaxes;
    if (!p.vatNumber.trimmed().isEmpty())
        strTaxes = QStringLiteral("P.IVA ") + p.vatNumber;
    if (!p.vatNumber.trimmed().isEmpty() && !p.taxCode.trimmed().isEmpty())
        strTaxes += QStringLiteral(" - ");
    if (!p.taxCode.trimmed().isEmpty())
        strTaxes += QStringLiteral("C.F. ") + p.taxCode;
    const QString strText = mstrCapitalize(p.name) + QStringLiteral("\r\n") + mstrCapitalize(p.address.street)
                            + QStringLiteral("\r\n") + p.address.postCode + QStringLiteral("  ")
                            + mstrCapitalize(p.address.town) + QStringLiteral("  ")
                            + mstrCapitalize(p.address.province) + QStringLiteral("\r\n") + strTaxes;
    txtDescCliente->setPlainText(strText);
    txtDescCliente->setToolTip(strText);
    m_fldCliente->txtCod()->setText(QString::number(p.id));
    // Each default replaces what the field held; a missing one empties it.
    auto setDefault = [](CodeField *fld, const QString &strCode, const QString &strDesc) {
        if (strDesc.isEmpty())
            fld->mClear();
        else
            fld->mShow(strCode, strDesc);
    };
    DbError err;
    setDefault(m_fldPagamento, p.paymentCode, p.paymentDescription);
    m_payment = p.paymentDescription.isEmpty() ? std::nullopt : findPaymentTerm(DbConn{}, p.paymentCode, err);
    QString strBank = mstrCapitalize(p.bankName);
    if (!p.bankBranch.trimmed().isEmpty())
        strBank += QStringLiteral(" - Ag. ") + p.bankBranch;
    setDefault(m_fldBanca, p.bankId ? QString::number(p.bankId) : QString(), p.bankName.isEmpty() ? QString() : strBank);
    m_bank = p.bankName.isEmpty() ? std::nullopt : findBank(DbConn{}, QString::number(p.bankId), err);
    setDefault(m_fldIva, p.vatCode, p.vatDescription);
    m_vat = p.vatDescription.isEmpty() ? std::nullopt : findVatCode(DbConn{}, p.vatCode, err);
    if (!m_rows.isEmpty())
        ComputeInvoiceTotals();
    setDefault(m_fldPorto, p.freightCode, p.freightDescription);
    setDefault(m_fldVettore, p.carrierCode, p.carrierName);
    codeHost()->clearPending();
}

void frmWizAnaFatturaAccImm::cmdAggiornaCliente_Click()
{
    if (mintShowMessage(199) != vbYes)
        return;
    // The customer is read again; one deleted meanwhile shows its message
    // (156) and leaves the invoice as it is.
    const QString strCode = m_fldCliente->txtCod()->text().trimmed();
    if (mvntGetCliente(strCode, true).isEmpty())
        return;
    DbError err;
    if (auto party = findCustomer(DbConn{}, strCode, err))
        applyCustomer(*party);
}

bool frmWizAnaFatturaAccImm::ResolveInvoiceCode(bool blnShowMsg)
{
    Q_UNUSED(blnShowMsg);
    const LookupKind kind = codeHost()->pending();
    if (kind == lookupNone)
        return true;
    bool blnOk = true;
    if (CodeField *fld = codeHost()->field(kind)) {
        if (fld->txtCod()->text().trimmed().isEmpty()) {
            fld->mClear();
        } else {
            blnOk = fld->mblnResolve();
        }
    }
    DbError err;
    const QString strPay = m_fldPagamento->txtCod()->text().trimmed();
    if (kind == lookupPagamento)
        m_payment = strPay.isEmpty() ? std::nullopt : findPaymentTerm(DbConn{}, strPay, err);
    codeHost()->clearPending();
    return blnOk;
}

// --- rows ---------------------------------------------------------------------

void frmWizAnaFatturaAccImm::ResetWizardGrids()
{
    m_rows.clear();
    m_removedRowIds.clear();
    m_intEditRow = -1;
    showRows();
    m_fldAliquotaRitAcc->mShowValue(currentSession().strWithholdingRate);
    lblTotMerce->clear();
    lblTotale->clear();
}

void frmWizAnaFatturaAccImm::showRows()
{
    const int intCurrent = flexMainQuantita->row();
    const int intPriceRow = flexMainPrezzo->row();
    flexMainQuantita->setRows(std::max<int>(2, int(m_rows.size()) + 1));
    flexMainPrezzo->setRows(std::max<int>(2, int(m_rows.size()) + 1));
    for (int c = 0; c < qCols; ++c)
        flexMainQuantita->setTextMatrix(1, c, QString());
    for (int c = 0; c < pCols; ++c)
        flexMainPrezzo->setTextMatrix(1, c, QString());
    for (int i = 0; i < m_rows.size(); ++i) {
        const InvoiceRow &r = m_rows.at(i);
        const int g = i + 1;
        const QStringList qty = {QString::number(r.id), r.kind, r.articleCode, r.description, r.unit, r.quantity,
                                 r.packages};
        for (int c = 0; c < qCols; ++c)
            flexMainQuantita->setTextMatrix(g, c, qty.at(c));
        const QStringList price = {QString::number(r.id), r.kind, r.articleCode, r.description, r.quantity,
                                   r.discount, r.price, r.amount};
        for (int c = 0; c < pCols; ++c)
            flexMainPrezzo->setTextMatrix(g, c, price.at(c));
    }
    const QString strTag = m_rows.isEmpty() ? QStringLiteral("empty") : QString();
    flexMainQuantita->setTag(strTag);
    flexMainPrezzo->setTag(strTag);
    const int intLast = std::max<int>(1, int(m_rows.size()));
    flexMainQuantita->setRow(std::clamp(intCurrent, 1, intLast));
    flexMainPrezzo->setRow(std::clamp(intPriceRow, 1, intLast));
}

void frmWizAnaFatturaAccImm::cmdSalva_Click()
{
    InvoiceRow r;
    r.kind = cmbTipoArticolo->currentText();
    const bool blnComment = r.kind == kRowComment;
    const QString strCode = txtCodArticolo->text().trimmed();
    if (r.kind == kRowArticle) {
        if (strCode.isEmpty()) {
            mintShowMessage(159, QStringLiteral("Codice Articolo"));
            txtCodArticolo->setFocus();
            return;
        }
        const DbRows found = mvntGetArticolo(strCode);
        if (found.isEmpty()) {
            txtCodArticolo->setFocus();
            return;
        }
        DbError err;
        if (auto art = findArticle(DbConn{}, strCode, err)) {
            r.articleCode = art->code;
            if (txtDescArticolo->text().trimmed().isEmpty())
                txtDescArticolo->setText(art->description);
            if (txtUnitaMisura->text().trimmed().isEmpty())
                txtUnitaMisura->setText(art->unitCode);
        }
    } else if (!blnComment) {
        r.articleCode = strCode;
    }
    if (txtDescArticolo->text().trimmed().isEmpty()) {
        mintShowMessage(159, QStringLiteral("Descrizione"));
        txtDescArticolo->setFocus();
        return;
    }
    r.description = txtDescArticolo->text().trimmed();
    if (!blnComment) {
        r.unit = txtUnitaMisura->text().trimmed();
        QString strQty;
        if (!m_fldQuantita->mblnReadValue(strQty, [] { mintShowMessage(161, QStringLiteral("Quantità")); }))
            return;
        if (strQty.isEmpty() || mvntConvertDecimal(strQty, 0).toDouble() == 0) {
            mintShowMessage(159, QStringLiteral("Quantità"));
            m_fldQuantita->txtInt()->setFocus();
            return;
        }
        r.quantity = strQty;
        r.packages = txtColli->text().trimmed();
    }
    if (m_intEditRow >= 0) {
        // The row keeps its identity, kind and price; the amount follows.
        InvoiceRow &old = m_rows[m_intEditRow];
        r.id = old.id;
        r.kind = old.kind;
        r.price = old.price;
        r.discount = old.discount;
        old = r;
        m_intEditRow = -1;
        cmbTipoArticolo->setEnabled(true);
    } else {
        if (r.kind == kRowArticle && m_customer && !m_customer->priceListCode.isEmpty()) {
            const PriceConditionResult cond = InvoiceStore::priceCondition(m_customer->priceListCode, r.articleCode);
            if (cond.status == InvoiceStatus::Found) {
                const DefaultRowPrice def = defaultRowPrice(cond.listPrice, cond.markdown, cond.netPrice,
                                                            currentSession().intDecMoney);
                r.price = def.price;
                r.discount = def.discount;
            }
        }
        m_rows.append(r);
    }
    ComputeInvoiceTotals();
    if (m_intEditRow < 0) {
        // The added row becomes the current one of both grids.
        flexMainQuantita->setRow(int(m_rows.size()));
        flexMainPrezzo->setRow(int(m_rows.size()));
    }
    txtCodArticolo->clear();
    txtDescArticolo->clear();
    txtUnitaMisura->clear();
    m_fldQuantita->txtInt()->clear();
    m_fldQuantita->txtDec()->clear();
    txtColli->clear();
    (cmbTipoArticolo->currentIndex() == 0 ? static_cast<QWidget *>(txtCodArticolo) : txtDescArticolo)->setFocus();
}

void frmWizAnaFatturaAccImm::cmdCancella_Click()
{
    const int i = flexMainQuantita->row() - 1;
    if (i < 0 || i >= m_rows.size())
        return;
    if (m_rows.at(i).id > 0)
        m_removedRowIds.append(m_rows.at(i).id);
    m_rows.removeAt(i);
    m_intEditRow = -1;
    cmbTipoArticolo->setEnabled(true);
    ComputeInvoiceTotals();
    flexMainQuantita->setRow(1);
    flexMainPrezzo->setRow(1);
    ShowPriceRow(true);
}

void frmWizAnaFatturaAccImm::cmdModifica_Click()
{
    if (m_intEditRow >= 0) {
        m_intEditRow = -1;
        cmbTipoArticolo->setEnabled(true);
        return;
    }
    const int i = flexMainQuantita->row() - 1;
    if (i < 0 || i >= m_rows.size())
        return;
    const InvoiceRow &r = m_rows.at(i);
    m_intEditRow = i;
    cmbTipoArticolo->setCurrentText(r.kind);
    cmbTipoArticolo->setEnabled(false);
    txtCodArticolo->setText(r.articleCode);
    txtDescArticolo->setText(r.description);
    txtUnitaMisura->setText(r.unit);
    m_fldQuantita->mShowValue(r.quantity);
    txtColli->setText(r.packages);
    txtDescArticolo->setFocus();
}

// The row before or after the current one, from the first round to the
// last and back.
static int wrappedRow(int intRow, int intDelta, int intCount)
{
    if (intCount < 1)
        return 1;
    int r = intRow + intDelta;
    if (r < 1)
        r = intCount;
    if (r > intCount)
        r = 1;
    return r;
}

void frmWizAnaFatturaAccImm::moveRow(int intDelta)
{
    if (m_intEditRow >= 0) {
        cmdSalva_Click();
        if (m_intEditRow >= 0)
            return;
    }
    flexMainQuantita->setRow(wrappedRow(flexMainQuantita->row(), intDelta, int(m_rows.size())));
}

void frmWizAnaFatturaAccImm::movePriceRow(int intDelta)
{
    ApplyRowPrice(true);
    flexMainPrezzo->setRow(wrappedRow(flexMainPrezzo->row(), intDelta, int(m_rows.size())));
    ShowPriceRow(true);
}

void frmWizAnaFatturaAccImm::ShowPriceRow(bool blnLoud)
{
    Q_UNUSED(blnLoud);
    const int i = flexMainPrezzo->row() - 1;
    const bool blnPriced = i >= 0 && i < m_rows.size() && !m_rows.at(i).isComment();
    for (AmountField *fld : {m_fldPrezzo, m_fldSconto}) {
        fld->txtInt()->setEnabled(blnPriced);
        fld->txtDec()->setEnabled(blnPriced);
        fld->txtInt()->clear();
        fld->txtDec()->clear();
    }
    cmdPrezza->setEnabled(blnPriced);
    if (!blnPriced)
        return;
    m_fldPrezzo->mShowValue(QString(m_rows.at(i).price).remove(QLatin1Char('.')));
    m_fldSconto->mShowValue(m_rows.at(i).discount);
    m_fldPrezzo->txtInt()->setFocus();
    m_fldPrezzo->txtInt()->selectAll();
}

void frmWizAnaFatturaAccImm::cmdPrezza_Click()
{
    ApplyRowPrice(false);
    m_fldPrezzo->txtInt()->setFocus();
    m_fldPrezzo->txtInt()->setCursorPosition(m_fldPrezzo->txtInt()->text().size());
}

bool frmWizAnaFatturaAccImm::ApplyRowPrice(bool blnQuiet)
{
    const int i = flexMainPrezzo->row() - 1;
    if (i < 0 || i >= m_rows.size() || m_rows.at(i).isComment())
        return false;
    const RowPriceEntry entry = readRowPrice({m_fldPrezzo->txtInt()->text(), m_fldPrezzo->txtDec()->text(),
                                              m_fldSconto->txtInt()->text(), m_fldSconto->txtDec()->text()},
                                             currentSession().intDecMoney);
    if (blnQuiet && !entry.ok())
        return false;
    switch (entry.fault) {
    case RowPriceEntry::Fault::PriceNotNumber:
        mintShowMessage(126, QStringLiteral("Prezzo"));
        AmountField::mFocusAndSelect(m_fldPrezzo->txtInt());
        return false;
    case RowPriceEntry::Fault::PriceEmpty:
        mintShowMessage(159, QStringLiteral("Prezzo"));
        AmountField::mFocusAndSelect(m_fldPrezzo->txtInt());
        return false;
    case RowPriceEntry::Fault::DiscountNotNumber:
        mintShowMessage(126, QStringLiteral("Sconto"));
        AmountField::mFocusAndSelect(m_fldSconto->txtInt());
        return false;
    case RowPriceEntry::Fault::None:
        break;
    }
    m_rows[i].price = entry.price;
    m_rows[i].discount = entry.discount;
    ComputeInvoiceTotals();
    return true;
}

double frmWizAnaFatturaAccImm::expense(const AmountField *field) const
{
    const UnsignedAmount a = readUnsignedAmount(field->txtInt()->text(), field->txtDec()->text());
    return a.ok() ? a.value() : 0;
}

void frmWizAnaFatturaAccImm::ComputeInvoiceTotals()
{
    DocumentVatCode code;
    if (m_vat) {
        code.present = true;
        code.description = m_vat->description;
        code.rate = m_vat->rate;
        code.outOfScope = m_vat->outOfScope;
    }
    m_totals = computeInvoiceTotals(m_rows, expense(m_fldSpeseBanca), expense(m_fldTrasporto), code,
                                    currentSession().intDecMoney);
    m_rows = m_totals.rows;
    m_breakdown = m_totals.breakdown;
    lblTotMerce->setText(m_totals.goodsText);
    lblTotale->setText(m_totals.totalText);
    showBreakdown();
    showRows();
}

void frmWizAnaFatturaAccImm::showBreakdown()
{
    for (int s = 0; s < 3; ++s) {
        const VatSlot &slot = m_breakdown.vatSlots.at(s);
        flexIva->setTextMatrix(s + 1, 1, slot.taxable);
        flexIva->setTextMatrix(s + 1, 2, slot.rateShown);
        flexIva->setTextMatrix(s + 1, 3, slot.vat);
    }
    flexIva->setTextMatrix(4, 0, QStringLiteral("Totale"));
    flexIva->setTextMatrix(4, 1, m_breakdown.taxableTotal);
    flexIva->setTextMatrix(4, 3, m_breakdown.vatTotal);
}

bool frmWizAnaFatturaAccImm::ComputeWithholding(bool blnShowMsg)
{
    m_withholding = computeWithholding({m_fldImponibileRitAcc->txtInt()->text(),
                                        m_fldImponibileRitAcc->txtDec()->text(),
                                        m_fldAliquotaRitAcc->txtInt()->text(), m_fldAliquotaRitAcc->txtDec()->text()},
                                       lblTotale->text());
    using F = WithholdingResult::Fault;
    if (!m_withholding.ok()) {
        if (blnShowMsg) {
            const bool blnBase = m_withholding.fault == F::BaseNotNumber || m_withholding.fault == F::BaseMissing;
            const bool blnMissing = m_withholding.fault == F::BaseMissing || m_withholding.fault == F::RateMissing;
            mintShowMessage(blnMissing ? 159 : 126,
                            blnBase ? QStringLiteral("Imponibile Rit. Acc.") : QStringLiteral("Aliquota Rit. Acc."));
            if (blnStepShown(3))
                AmountField::mFocusAndSelect(blnBase ? m_fldImponibileRitAcc->txtInt() : m_fldAliquotaRitAcc->txtInt());
        }
        return false;
    }
    lblRitAcc->setText(m_withholding.amountShown);
    lblNettoDaPagare->setText(m_withholding.netToPayShown);
    return true;
}

// --- load and save ------------------------------------------------------------

bool frmWizAnaFatturaAccImm::LoadInvoice()
{
    const InvoiceLoadResult res = InvoiceStore::load(m_strNumFattura.toLongLong(), currentSession().intFiscalYear);
    if (res.status == InvoiceStatus::NotFound) {
        mintShowMessage(InvoiceMessage::kNotFound);
        return false;
    }
    if (res.status != InvoiceStatus::Found) {
        mShowDbError(res.error);
        return false;
    }
    const InvoiceHeader &h = res.header;
    m_loaded = h;
    txtNumeroFattura->setText(QString::number(h.number));
    m_datFattura->txtDay()->setText(h.day);
    m_datFattura->txtMonth()->setText(h.month);
    m_datFattura->lblYear()->setText(QString::number(h.year));
    m_fldCausale->mShow(h.reasonCode, h.reason);
    DbError err;
    m_reason = findTransportReason(DbConn{}, h.reasonCode, err);
    m_fldCliente->txtCod()->setText(QString::number(h.customerId));
    m_customer = findCustomer(DbConn{}, QString::number(h.customerId), err);
    txtDescCliente->setPlainText(h.customerName);
    m_fldPagamento->mShow(h.paymentCode, h.payment);
    m_payment = findPaymentTerm(DbConn{}, h.paymentCode, err);
    m_fldBanca->mShow(h.bankId ? QString::number(h.bankId) : QString(), h.bank);
    m_bank = h.bankId ? findBank(DbConn{}, QString::number(h.bankId), err) : std::nullopt;
    const DocumentVatCode code = vatCodeOf(h);
    m_fldIva->mShow(h.vatCode, h.vatDescription);
    m_vat = findVatCode(DbConn{}, h.vatCode, err);
    Q_UNUSED(code);
    txtRifOrdine->setText(h.orderReference);
    chkEnableRitAcc->setVisible(h.withholding || currentSession().blnWithholding);
    chkEnableRitAcc->setChecked(h.withholding);
    chkStampaScadenze->setChecked(h.printDueDates);
    if (auto b = splitStoredAmount(h.bankExpenses)) {
        m_fldSpeseBanca->txtInt()->setText(b->whole);
        m_fldSpeseBanca->txtDec()->setText(b->decimals);
    }
    if (auto t = splitStoredAmount(h.transportExpenses)) {
        m_fldTrasporto->txtInt()->setText(t->whole);
        m_fldTrasporto->txtDec()->setText(t->decimals);
    }
    m_breakdown = breakdownAsShown(h);
    showBreakdown();
    lblTotMerce->setText(h.goodsTotal);
    lblTotale->setText(h.total);
    if (h.withholding) {
        lblTotMerceRitAcc->setText(h.goodsTotal);
        if (auto b = splitStoredAmount(h.withholdingBase)) {
            m_fldImponibileRitAcc->txtInt()->setText(b->whole);
            m_fldImponibileRitAcc->txtDec()->setText(b->decimals);
        }
        if (auto r = splitStoredAmount(h.withholdingRate)) {
            m_fldAliquotaRitAcc->txtInt()->setText(r->whole);
            m_fldAliquotaRitAcc->txtDec()->setText(r->decimals);
        }
    }
    m_fldPorto->mShow(h.freightCode, h.freight);
    m_fldVettore->mShow(h.carrierCode, h.carrier);
    m_datRitiro->txtDay()->setText(h.pickupDay);
    m_datRitiro->txtMonth()->setText(h.pickupMonth);
    m_datRitiro->txtYear()->setText(h.pickupYear);
    if (auto w = splitStoredAmount(h.weight)) {
        txtPesoInt->setText(w->whole);
        txtPesoDec->setText(w->decimals);
    }
    txtColliTot->setText(h.packages ? QString::number(h.packages) : QString());
    txtNote->setText(h.notes);
    return true;
}

bool frmWizAnaFatturaAccImm::LoadInvoiceRows()
{
    const InvoiceRowsResult res = InvoiceStore::loadRows(m_strNumFattura.toLongLong(), currentSession().intFiscalYear);
    if (res.status == InvoiceStatus::Failed)
        return false;
    m_rows = res.rows;
    m_blnRowsLoaded = true;
    // The stored totals and breakdown stay until a change recomputes them.
    showRows();
    return true;
}

InvoiceHeader frmWizAnaFatturaAccImm::gatherHeader() const
{
    InvoiceHeader h = m_loaded;
    if (m_enmActionForm == 2)
        h.id = m_strIdentityFattura.toLongLong();
    h.number = txtNumeroFattura->text().trimmed().toLongLong();
    h.day = twoDigitText(m_datFattura->strDay().trimmed());
    h.month = twoDigitText(m_datFattura->strMonth().trimmed());
    h.year = m_datFattura->strYear().toInt();
    h.kind = invoiceKindText(m_blnAcc ? InvoiceKind::Accompanying : InvoiceKind::Immediate);
    h.reasonCode = m_fldCausale->txtCod()->text().trimmed();
    h.reason = m_fldCausale->txtDes()->text();
    if (m_customer) {
        const FoundParty &p = *m_customer;
        h.customerId = p.id;
        h.customerName = p.name;
        h.customerAddress = p.address.street;
        h.customerPostcode = p.address.postCode;
        h.customerTown = p.address.town;
        h.customerProvince = p.address.province;
        h.customerPhone = p.phone;
        h.customerVatNumber = p.vatNumber;
        h.customerTaxCode = p.taxCode;
        h.priceListCode = p.priceListCode;
        const PostalAddress empty;
        const PostalAddress &dest = m_blnAcc ? p.deliveryAddress : empty;
        h.deliveryAddress = dest.street;
        h.deliveryPostcode = dest.postCode;
        h.deliveryTown = dest.town;
        h.deliveryProvince = dest.province;
        const PostalAddress &disp = m_blnAcc ? empty : p.invoiceAddress;
        h.dispatchAddress = disp.street;
        h.dispatchPostcode = disp.postCode;
        h.dispatchTown = disp.town;
        h.dispatchProvince = disp.province;
    }
    h.paymentCode = m_fldPagamento->txtCod()->text().trimmed();
    h.payment = m_fldPagamento->txtDes()->text();
    h.bankId = m_bank ? m_bank->id : 0;
    h.bank = m_bank ? m_fldBanca->txtDes()->text() : QString();
    h.bankAbi = m_bank ? m_bank->abi : QString();
    h.bankCab = m_bank ? m_bank->cab : QString();
    h.bankAccount = m_bank ? m_bank->accountNumber : QString();
    h.bankCin = m_bank ? m_bank->cin : QString();
    h.bankCountryCode = m_bank ? m_bank->countryCode : QString();
    h.bankCheckDigits = m_bank ? m_bank->checkDigits : QString();
    h.vatCode = m_fldIva->txtCod()->text().trimmed();
    h.vatDescription = m_fldIva->txtDes()->text();
    h.orderReference = txtRifOrdine->text();
    h.freightCode = m_fldPorto->txtCod()->text().trimmed();
    h.freight = m_fldPorto->txtDes()->text();
    h.carrierCode = m_fldVettore->txtCod()->text().trimmed();
    h.carrier = m_fldVettore->txtDes()->text();
    h.notes = oneLineNotes(txtNote->text());
    h.pickupDay = m_datRitiro->strDay().trimmed();
    h.pickupMonth = m_datRitiro->strMonth().trimmed();
    h.pickupYear = m_datRitiro->strYear().trimmed();
    h.weight = storedWeightText(txtPesoInt->text().trimmed(), txtPesoDec->text().trimmed());
    h.packages = txtColliTot->text().trimmed().toLongLong();
    h.goodsTotal = lblTotMerce->text();
    h.bankExpenses = readUnsignedAmount(m_fldSpeseBanca->txtInt()->text(), m_fldSpeseBanca->txtDec()->text()).storedText();
    h.transportExpenses =
        readUnsignedAmount(m_fldTrasporto->txtInt()->text(), m_fldTrasporto->txtDec()->text()).storedText();
    h.vat = m_breakdown;
    h.total = lblTotale->text();
    h.sumQuantitiesIntoWeight = m_enmActionForm == 2 ? m_loaded.sumQuantitiesIntoWeight : false;
    h.withholding = chkEnableRitAcc->isChecked();
    h.withholdingBase = h.withholding ? m_withholding.storedBase() : QString();
    h.withholdingRate = h.withholding ? m_withholding.storedRate() : QString();
    h.withholdingAmount = h.withholding ? m_withholding.amountShown : QString();
    h.netToPay = h.withholding ? m_withholding.netToPayShown : QString();
    h.printDueDates = chkStampaScadenze->isChecked();
    h.transportStartDate = transportStartDateText(m_datInizioTrasporto->strDay(), m_datInizioTrasporto->strMonth(),
                                                  m_datInizioTrasporto->strYear());
    h.transportStartTime = cmbOraInizioTrasporto->currentText();
    return h;
}

bool frmWizAnaFatturaAccImm::saveDocument(int &intErrStep)
{
    intErrStep = 0;
    const QString strNumber = txtNumeroFattura->text().trimmed();
    const bool blnModify = m_enmActionForm == 2;
    if (blnModify && strNumber != m_strNumFattura
        && mintShowMessage(InvoiceMessage::kNumberChanged) != vbYes)
        return false;
    // Expenses typed as something other than a number.
    for (auto [fld, at] : {std::pair{m_fldSpeseBanca, "Spese Banca"}, std::pair{m_fldTrasporto, "Spese Trasporto"}}) {
        const UnsignedAmount a = readUnsignedAmount(fld->txtInt()->text(), fld->txtDec()->text());
        if (!a.ok()) {
            mintShowMessage(126, QString::fromLatin1(at));
            return false;
        }
    }
    Invoice inv;
    inv.header = gatherHeader();
    inv.rows = m_rows;
    inv.removedRowIds = m_removedRowIds;
    const int intYear = currentSession().intFiscalYear;
    const qint64 lngNumber = strNumber.toLongLong();

    DbConn conn;
    DbError err;
    if (!dbOpen(conn, err)) {
        mShowDbError(err);
        return false;
    }
    NumberingCheck check;
    if (blnModify) {
        bool blnPosted = false;
        if (!invoicePosted(conn, inv.header.id, blnPosted, err)) {
            mShowDbError(err);
            return false;
        }
        if (blnPosted && mintShowMessage(InvoiceMessage::kPosted) != vbYes)
            return false;
    }
    if (!invoiceNumberTaken(conn, intYear, lngNumber, blnModify ? std::optional<qint64>(inv.header.id) : std::nullopt,
                            check, err)) {
        mShowDbError(err);
        return false;
    }
    if (check.blnApplies) {
        mintShowMessage(check.intMessage, check.strProposal);
        intErrStep = 1;
        return false;
    }
    if (!invoiceDateBeforePrevious(conn, intYear, lngNumber,
                                   invoiceDate(inv.header.day, inv.header.month, inv.header.year), check, err)) {
        mShowDbError(err);
        return false;
    }
    if (check.blnApplies && mintShowMessage(check.intMessage) != vbYes) {
        intErrStep = 2;
        return false;
    }
    const InvoiceSaveResult res = blnModify ? InvoiceStore::update(conn, inv) : InvoiceStore::insert(conn, inv);
    if (res.status == InvoiceStatus::NotFound) {
        mintShowMessage(InvoiceMessage::kNotFound);
        return false;
    }
    if (!res.ok()) {
        mShowDbError(res.error);
        return false;
    }
    conn = DbConn{};
    // The caller's list row.
    const QStringList cells = {
        QString::number(res.id), strNumber,
        m_datFattura->strDay() + QLatin1Char('/') + m_datFattura->strMonth() + QLatin1Char('/') + m_datFattura->strYear(),
        strKindWord(), mstrCapitalize(inv.header.reason), mstrCapitalize(inv.header.customerName),
        m_breakdown.taxableTotal, m_breakdown.vatTotal, lblTotale->text()};
    if (!blnModify) {
        if (res.id < 1) {
            // Stored, but the list cannot show it: the wizard closes.
            mintShowMessage(InvoiceMessage::kListRowMissing);
            mCloseAfterSave();
            return false;
        }
        if (m_callerGrid) {
            if (m_callerGrid->tag() == QLatin1String("empty")) {
                if (m_callerGrid->rows() < 2)
                    m_callerGrid->setRows(2);
                for (int c = 0; c < cells.size(); ++c)
                    m_callerGrid->setTextMatrix(1, c, cells.at(c));
                m_callerGrid->setTag(QString());
            } else {
                m_callerGrid->addItem(cells);
            }
            m_callerGrid->setRow(m_callerGrid->rows() - 1);
            mSelectGridRow(m_callerGrid, true, 0);
            if (m_callerPanel)
                m_callerPanel->setText(QStringLiteral("Totale fatture: ") + QString::number(m_callerGrid->rows() - 1));
        }
    } else if (m_callerGrid) {
        const int r = m_callerGrid->row();
        for (int c : {1, 2, 4, 5, 6, 7, 8})
            m_callerGrid->setTextMatrix(r, c, cells.at(c));
    }
    return true;
}

void frmWizAnaFatturaAccImm::showSaveErrorStep(int intErrStep)
{
    GoToWizardStep(0);
    QLineEdit *txt = intErrStep == 1 ? txtNumeroFattura : m_datFattura->txtDay();
    if (txt->isEnabled() && txt->focusPolicy() != Qt::NoFocus) {
        txt->setFocus();
        txt->selectAll();
    }
}

bool frmWizAnaFatturaAccImm::blnPreviewAsked() const
{
    return chkAnteprimaFattura->isChecked();
}
