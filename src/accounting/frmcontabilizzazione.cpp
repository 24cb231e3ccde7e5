/*
 * Lists the unposted sales invoices or customer credit notes of the working year and posts the
 * ones the user ticks. Choosing a document type reloads the list, and rows can be ticked by number
 * range or all at once. The ticked rows become one DbRows with a column per posting field, which
 * runPosting works through while the window is disabled and shows its progress. Only a completed
 * run stores that set in m_vntResults and confirms the window, and RunMe then hands it to its
 * caller.
 */
#include "accounting/frmcontabilizzazione.h"
#include "ui/windowpictures.h"

#include "accounting/data/posting.h"
#include "core/db.h"
#include "core/dbtexts.h"
#include "core/messages.h"
#include "core/pointer.h"
#include "core/session.h"
#include "ui/amountfield.h"
#include "ui/checklist.h"
#include "ui/twips.h"
#include "ui/waitanimation.h"
#include "ui/waitjob.h"
#include "ui/windowfont.h"
#include "ui/wizardcontrols.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>

#include <optional>

namespace {

// The role under which a row carries its key. Both the range selection and the run get the
// document number from this key, not from the text shown.
constexpr int kKeyRole = Qt::UserRole;
// The status label's repaints during a run: one a frame of a 60 Hz screen.
constexpr qint64 kStatusFrameMs = 16;

QLabel *labelAt(QWidget *parent, const QString &strText, int l, int t, int w, int h, const char *name = nullptr)
{
    auto *lbl = new QLabel(strText, parent);
    if (name)
        lbl->setObjectName(QString::fromLatin1(name));
    mPlaceTwips(lbl, l, t, w, h);
    return lbl;
}

QString rangeCount(int n) { return QStringLiteral("Documenti (%1):").arg(n); }

} // namespace

// The caller's rows are emptied first, so nothing from an earlier call survives a cancel. The
// result is -1 only when the window was confirmed and holds documents, otherwise 0.
int frmContabilizzazione::RunMe(DbRows &vntArrayDocumenti)
{
    vntArrayDocumenti.clear();
    frmContabilizzazione frm;
    const int r = frm.runModal();
    // Runs the pending events, so that the area under the closed window can be repainted before
    // the caller goes on.
    QApplication::processEvents();
    vntArrayDocumenti = frm.m_vntResults;
    return r == -1 && frm.m_vntResults.isArray() ? -1 : 0;
}

frmContabilizzazione::frmContabilizzazione()
{
    using namespace WizardControls;
    setObjectName(QStringLiteral("frmContabilizzazione"));
    setWindowTitle(QStringLiteral("Contabilizzazione"));
    setFixedClientTwips(8820, 6615);

    QLabel *lblTipoDoc = labelAt(this, QStringLiteral("Tipo documento:"), 180, 150, 1200, 195);
    optTipoDoc0 = new QRadioButton(QStringLiteral("&Fatture di vendita"), this);
    optTipoDoc0->setObjectName(QStringLiteral("optTipoDoc_0"));
    mPlaceTwips(optTipoDoc0, 1710, 150, 1605, 195);
    // setChecked does not emit clicked, so this loads nothing; the first list is read by formLoad.
    optTipoDoc0->setChecked(true);
    optTipoDoc1 = new QRadioButton(QStringLiteral("&Note di credito clienti"), this);
    optTipoDoc1->setObjectName(QStringLiteral("optTipoDoc_1"));
    mPlaceTwips(optTipoDoc1, 3690, 150, 2025, 195);

    QLabel *lblNumDa = labelAt(this, QStringLiteral("Seleziona documenti dal n°"), 210, 720, 1920, 195);
    txtNumDa = new QLineEdit(this);
    txtNumDa->setObjectName(QStringLiteral("txtNumDa"));
    mPlaceTwips(txtNumDa, 2280, 690, 1005, 315);
    QLabel *lblNumA = labelAt(this, QStringLiteral("al n°"), 3420, 720, 315, 195);
    txtNumA = new QLineEdit(this);
    txtNumA->setObjectName(QStringLiteral("txtNumA"));
    mPlaceTwips(txtNumA, 3870, 690, 1005, 315);
    // The captions as wide as the window's font needs.
    mFitCaption(lblTipoDoc, optTipoDoc0);
    mFitCaption(lblNumDa, txtNumDa);
    mFitCaption(lblNumA, txtNumA);
    for (QLineEdit *box : {txtNumDa, txtNumA}) {
        // Nine digits are at most 999999999, so converting the text to a 64-bit number cannot
        // overflow.
        box->setMaxLength(9);
        AmountField::mSetDigitsOnly(box);
    }
    cmdSelezionaDoc = new QToolButton(this);
    cmdSelezionaDoc->setObjectName(QStringLiteral("cmdSelezionaDoc"));
    cmdSelezionaDoc->setToolTip(QStringLiteral("Seleziona documenti"));
    cmdSelezionaDoc->setIcon(mThemeIcon(this, QString(), QStyle::SP_DialogApplyButton));
    cmdSelezionaDoc->setFocusPolicy(Qt::StrongFocus);
    mPlaceTwips(cmdSelezionaDoc, 5040, 690, 435, 315);
    cmdSelezionaTutti = button(this, "cmdSelezionaTutti", QStringLiteral("Seleziona &Tutti"), 0, 0);
    cmdSelezionaTutti->setToolTip(QStringLiteral("Seleziona tutti i documenti"));
    mPlaceTwips(cmdSelezionaTutti, 7080, 690, 1545, 315);

    lblDocumenti = labelAt(this, rangeCount(0), 150, 1350, 1035, 195, "lblDocumenti");
    mFitCaption(lblDocumenti);
    // The column order matters beyond display: cmdOK_Click takes date, customer and total from
    // columns 1, 2 and 3 of a row.
    lvwMain = mNewReportList(this, "lvwMain",
                             {QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Cliente"),
                              QString::fromUtf8("Importo Totale  €")},
                             {1200, 1200, 4000, 1500});
    lvwMain->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    mPlaceTwips(lvwMain, 150, 1620, 8505, 4275);

    cmdOK = button(this, "cmdOK", QStringLiteral("&OK"), 0, 0);
    mPlaceTwips(cmdOK, 6150, 6000, 1185, 465);
    cmdChiudi = button(this, "cmdChiudi", QStringLiteral("Chi&udi"), 0, 0);
    mPlaceTwips(cmdChiudi, 7470, 6000, 1185, 465);
    setCancelButton(cmdChiudi);

    aniMain = new WaitAnimation(this);
    aniMain->setObjectName(QStringLiteral("aniMain"));
    mPlaceTwips(aniMain, 150, 5940, 585, 615);
    aniMain->hide();
    lblStatoContab = labelAt(this, QStringLiteral("Attendere. Elaborazione in corso..."), 840, 6150, 5200, 195,
                             "lblStatoContab");
    QFont bold = lblStatoContab->font();
    bold.setBold(true);
    lblStatoContab->setFont(bold);
    lblStatoContab->hide();

    setTabOrder(optTipoDoc0, optTipoDoc1);
    setTabOrder(optTipoDoc1, txtNumDa);
    setTabOrder(txtNumDa, txtNumA);
    setTabOrder(txtNumA, cmdSelezionaDoc);
    setTabOrder(cmdSelezionaDoc, cmdSelezionaTutti);
    setTabOrder(cmdSelezionaTutti, lvwMain);
    setTabOrder(lvwMain, cmdOK);
    setTabOrder(cmdOK, cmdChiudi);

    // clicked is used because toggled would fire for both buttons at each change and read the list
    // twice. Clicking the option already chosen reads the list again.
    connect(optTipoDoc0, &QRadioButton::clicked, this, &frmContabilizzazione::optTipoDoc_Click);
    connect(optTipoDoc1, &QRadioButton::clicked, this, &frmContabilizzazione::optTipoDoc_Click);
    connect(cmdSelezionaDoc, &QToolButton::clicked, this, &frmContabilizzazione::cmdSelezionaDoc_Click);
    connect(cmdSelezionaTutti, &QPushButton::clicked, this, &frmContabilizzazione::cmdSelezionaTutti_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmContabilizzazione::cmdOK_Click);
    connect(cmdChiudi, &QPushButton::clicked, this, &ModalDialog::mCancel);
}

void frmContabilizzazione::formLoad()
{
    if (LoadUnpostedDocuments())
        mMarkLoaded();
}

QWidget *frmContabilizzazione::firstField()
{
    return optTipoDoc0;
}

// Closing by the window frame must count as a cancel, so no documents may be left for RunMe to
// return.
void frmContabilizzazione::formClosedByFrame()
{
    m_vntResults.clear();
    HideWaitAnimation();
}

QString frmContabilizzazione::strMovement() const
{
    // The same value selects the documents listed and is written with each document sent to the
    // run, so the two must come from the same option.
    return mstrPostingMovement(optTipoDoc0->isChecked());
}

// The two options are left out on purpose of this list: after an empty or failed read the user can
// still pick the other kind and load again.
void frmContabilizzazione::mEnableSelection(bool blnEnabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{txtNumDa, txtNumA, cmdSelezionaDoc, cmdSelezionaTutti, cmdOK})
        w->setEnabled(blnEnabled);
}

bool frmContabilizzazione::LoadUnpostedDocuments()
{
    HourglassScope hg;
    DbConn conn;
    DbError err;
    DbTexts texts;
    bool blnRead = false;
    // blnRead stays false when the connection cannot be opened as well as when the query fails,
    // and err holds the error of whichever it was. One branch below deals with both.
    if (dbOpen(conn, err)) {
        blnRead = unpostedDocumentTexts(conn, strMovement(), currentSession().intFiscalYear, texts, err);
        mCloseDb(conn);
    }
    if (!blnRead) {
        mSetPointerNormal();
        mShowDbError(err);
        // The list never offers the documents of the other kind under the
        // option now selected: the run would post their numbers as this
        // kind's.
        lvwMain->clear();
        mEnableSelection(false);
        lblDocumenti->setText(rangeCount(0));
        mFitCaption(lblDocumenti);
        return false;
    }
    lvwMain->clear();
    // The rows share the texts read: number, date, customer, total, keyed by
    // the number.
    const QList<QTreeWidgetItem *> items = mlstNewCheckRows(std::move(texts), 0, 0, mstrPostingRowKey(QString()));
    // The heading's alignment does not carry over to the rows, so each total is aligned on its
    // own.
    for (QTreeWidgetItem *item : items)
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // The tree takes ownership of the items, and a later clear() deletes them.
    lvwMain->addTopLevelItems(items);
    mEnableSelection(!items.isEmpty());
    lblDocumenti->setText(rangeCount(int(items.size())));
    mFitCaption(lblDocumenti);
    return true;
}

void frmContabilizzazione::cmdSelezionaDoc_Click()
{
    HourglassScope hg;
    if (lvwMain->topLevelItemCount() == 0)
        return;
    const QString strDa = txtNumDa->text().trimmed();
    const QString strA = txtNumA->text().trimmed();
    // Returns nothing, so a void handler can leave with "return refuse(...)". The pointer is reset
    // first because the hourglass lasts until the handler ends.
    const auto refuse = [](int intMessage, const QString &strAt, QLineEdit *box) {
        mSetPointerNormal();
        mintShowMessageAs(intMessage, MsgKind::Warning, strAt);
        box->setFocus();
    };
    if (strDa.isEmpty())
        return refuse(159, QStringLiteral("da"), txtNumDa);
    if (strA.isEmpty())
        return refuse(159, QStringLiteral("a"), txtNumA);
    if (!AmountField::mblnIsDigits(strDa))
        return refuse(161, QStringLiteral("da"), txtNumDa);
    if (!AmountField::mblnIsDigits(strA))
        return refuse(161, QStringLiteral("a"), txtNumA);
    const qint64 lngDa = strDa.toLongLong();
    const qint64 lngA = strA.toLongLong();
    // Equal ends are allowed and select a single number.
    if (lngDa > lngA)
        return refuse(344, QString(), txtNumDa);
    bool blnAny = false;
    for (int i = 0; i < lvwMain->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = lvwMain->topLevelItem(i);
        const std::optional<qint64> n = postingKeyNumber(item->data(0, kKeyRole).toString());
        // Both ends are included. With documents 8, 10, 15 and 21, the range 10 to 20 ticks 10 and
        // 15. Nothing is unticked, so ranges add up, and a tick already on 8 stays. A key without
        // a number is passed over.
        if (n && *n >= lngDa && *n <= lngA) {
            item->setCheckState(0, Qt::Checked);
            blnAny = true;
        }
    }
    // A valid range may still hold no listed document: 11 to 14 in a list of 10 and 15 ends here.
    if (!blnAny)
        refuse(349, QString(), txtNumDa);
}

void frmContabilizzazione::cmdSelezionaTutti_Click()
{
    // The first two texts are the button's caption and tip for ticking, the last two those for
    // unticking; m_strTuttiTag keeps its state between clicks.
    mToggleAllRows(lvwMain, cmdSelezionaTutti, m_strTuttiTag,
                   {QStringLiteral("Seleziona &Tutti"), QStringLiteral("Seleziona tutti i documenti"),
                    QStringLiteral("Deseleziona &Tutti"), QStringLiteral("Deseleziona tutti i documenti")});
}

void frmContabilizzazione::optTipoDoc_Click()
{
    // The rows are built anew, so ticks made before the change of option are lost.
    LoadUnpostedDocuments();
}

void frmContabilizzazione::ShowWaitAnimation()
{
    lblStatoContab->setText(QStringLiteral("Attendere. Elaborazione in corso..."));
    lblStatoContab->show();
    aniMain->show();
    aniMain->start();
    // The run occupies this same thread, so pending events are handled now to let the label and
    // the animation appear before it starts.
    QApplication::processEvents();
}

void frmContabilizzazione::HideWaitAnimation()
{
    lblStatoContab->hide();
    // formClosedByFrame calls this too, when no run may have taken place, so the animation is
    // stopped only if it is showing.
    if (aniMain->isVisible()) {
        aniMain->hide();
        aniMain->stop();
    }
    QApplication::processEvents();
}

void frmContabilizzazione::cmdOK_Click()
{
    if (lvwMain->topLevelItemCount() == 0)
        return;
    if (mintShowMessage(345) != vbYes)
        return;
    DbRows docs;
    {
        // The inner block ends the hourglass before the message about an empty selection can
        // appear.
        HourglassScope hg;
        const QString strMove = strMovement();
        const QString strYear = QString::number(currentSession().intFiscalYear);
        // One list per posting field. Each document adds one value to each of the lists filled
        // below, which keeps them equally long. A row without a number is skipped before the first
        // is added, or the columns would shift against each other.
        QList<QList<QVariant>> cols(kPostingFields);
        for (const QTreeWidgetItem *item : mlstCheckedRows(lvwMain)) {
            const std::optional<qint64> n = postingKeyNumber(item->data(0, kKeyRole).toString());
            if (!n)
                continue;
            cols[pfNumber] << QString::number(*n);
            cols[pfYear] << strYear;
            // Every document starts without an outcome.
            cols[pfResult] << qint64(prNotSet);
            cols[pfMovement] << strMove;
            cols[pfDate] << item->text(1);
            cols[pfCustomer] << item->text(2);
            cols[pfTotal] << item->text(3);
        }
        // With nothing ticked docs stays without an array, and the test below turns that into
        // message 346.
        if (!cols[pfNumber].isEmpty())
            docs = DbRows::fromColumns(cols);
    }
    if (!docs.isArray()) {
        mintShowMessageAs(346, MsgKind::Warning);
        return;
    }
    mSetPointerHourglass();
    // The window is disabled before ShowWaitAnimation, which handles pending events: a second
    // click on OK waiting there could otherwise start another run.
    setEnabled(false);
    ShowWaitAnimation();
    // The label counts every document and the pending events run before each
    // one; the label is painted at most once a frame, as a screen shows it.
    // Nothing the user does meanwhile acts, now or after the run.
    QElapsedTimer frame;
    // Held in an optional so that it can be ended by reset() before the result messages, which
    // need the user's input, instead of at the end of the method.
    std::optional<WaitJob> job(std::in_place);
    const PostingRunResult r = runPosting(docs, [this, &frame](int i, int n) {
        // The first call paints because the timer has not started, the last because i equals n. At
        // 5 ms a document, the label painted for document 1 is next painted for document 5, at 20
        // ms; at 15 ms document 4 is still too early.
        const bool blnPaint = !frame.isValid() || frame.elapsed() >= kStatusFrameMs || i == n;
        // Must come before setText, which would otherwise schedule a repaint for every document.
        lblStatoContab->setUpdatesEnabled(blnPaint);
        lblStatoContab->setText(QStringLiteral("Attendere. Elaborazione documento %1 di %2 in corso...").arg(i).arg(n));
        if (blnPaint)
            frame.start();
        QApplication::processEvents();
    });
    // A run that stops early may have made its last call with painting off, and the label would
    // then stay frozen.
    lblStatoContab->setUpdatesEnabled(true);
    job.reset();
    mSetPointerNormal();
    // The outcomes other than Completed each show their message while the window is still
    // disabled.
    switch (r.status) {
    case PostingRunStatus::Completed: break;
    case PostingRunStatus::NoDefaultReason: mintShowMessageAs(347, MsgKind::Warning); break;
    case PostingRunStatus::IncorrectReason: mintShowMessageAs(348, MsgKind::Warning); break;
    case PostingRunStatus::Failed: mShowDbError(r.error); break;
    }
    HideWaitAnimation();
    setEnabled(true);
    // After a run that did not complete the window stays open and m_vntResults is not filled, so
    // closing it afterwards makes RunMe return 0.
    if (r.status != PostingRunStatus::Completed)
        return;
    // Stored before mConfirm because RunMe reads it as soon as the modal loop has ended.
    m_vntResults = docs;
    mConfirm();
}
