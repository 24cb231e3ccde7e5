// What every window shows at the delivered font: captions whole (each label
// as wide as its text needs), the amounts, dates and codes of the grids whole
// on every step of every document wizard and in every register, card and
// picker of amounts, with the records of a normal year in them, and the
// application's icon on a maximised child window, where the main window's
// menu bar shows it.
#include "app/wiring.h"
#include "windowdriver.h"

#include "../due_dates/duedatesfixture.h"
#include "../warehouse/stockfixture.h"
#include "roundtrip/ddtquotes.h"
#include "roundtrip/deferredcredit.h"
#include "roundtrip/invoices.h"
#include "roundtrip/purchasejournal.h"

#include "core/openers.h"
#include "accounting/data/posting.h"
#include "accounting/frmcontabilizzazioneesito.h"
#include "accounting/frmlistsearchpartite.h"
#include "accounting/frmschedacontabile.h"
#include "due_dates/frmlistpresentazioneriba.h"
#include "due_dates/frmlistscadenze.h"
#include "due_dates/frmribaimpbanca.h"
#include "masters/frmanalistino.h"
#include "masters/frmlistpagamenti.h"
#include "sales/wizard/salesdocumentwizard.h"
#include "search/searchwindows.h"
#include "ui/appsetup.h"
#include "ui/windowfont.h"
#include "warehouse/frmlistmovimentimagazzino.h"
#include "warehouse/frmsaldoarticolo.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTreeWidget>

namespace {

// The labels of the window whose text is cut: "window/label 'text' needs
// n px, has m".
QStringList clippedCaptions(QWidget *window)
{
    QStringList out;
    for (QLabel *l : window->findChildren<QLabel *>()) {
        // A window opened from this one (a register's wizard) is looked
        // over on its own.
        if (l->text().isEmpty() || l->wordWrap() || !l->pixmap().isNull() || !l->isVisibleTo(window) ||
            l->textFormat() == Qt::RichText || l->window() != window)
            continue;
        // Labels inside a layout or a status bar are sized by it.
        if (qobject_cast<QStatusBar *>(l->parentWidget()))
            continue;
        const int need = l->sizeHint().width();
        if (need > l->width())
            out << QStringLiteral("%1/%2 '%3' needs %4 px, has %5")
                       .arg(window->objectName(), l->objectName(), l->text())
                       .arg(need)
                       .arg(l->width());
        // A label that shows the start of its tooltip's text with dots
        // after it shows it whole where it has the room for it.
        QString strStart = l->text();
        if (strStart.endsWith(QLatin1String("...")))
            strStart.chop(3);
        else if (strStart.endsWith(QChar(0x2026)))
            strStart.chop(1);
        const QString strWhole = l->toolTip();
        if (strStart.size() < l->text().size() && strWhole.size() > strStart.size() &&
            strWhole.startsWith(strStart)) {
            const QFontMetrics fm(l->font());
            const int wholeNeed = need - fm.horizontalAdvance(l->text()) + fm.horizontalAdvance(strWhole);
            if (wholeNeed <= l->width())
                out << QStringLiteral("%1/%2 shows '%3' of '%4', which needs %5 px of its %6")
                           .arg(window->objectName(), l->objectName(), l->text(), strWhole)
                           .arg(wholeNeed)
                           .arg(l->width());
        }
    }
    return out;
}

// A cell the grid must show whole: an amount, a quantity, a percentage, a
// date or a code (one word of a few characters). Descriptions and names
// may be cut at the column's end.
bool blnShownWhole(const QString &strText)
{
    static const QRegularExpression word(QStringLiteral("^\\S{1,14}$"));
    return word.match(strText).hasMatch();
}

// The widest amount of a normal year's document.
const QString kWidestAmount = QStringLiteral("999.999,99");

// The cells and headings of a grid's visible columns that the column cuts:
// "where/grid r,c 'text' needs n px, has m". A cell needs its text's width
// at the cell's font plus the margins the view leaves on either side; a
// heading its text plus the header's margins. In a document wizard
// (blnWizard) a column of money (its heading names the euro) holds the widest
// amount of a normal document too, and a grid of rows that leaves room
// beside its descriptions is named as well. The cells of the columns headed
// by one of wholeHeadings (words of a fixed list, such as a movement's name)
// must show whole whatever their words.
QStringList cutCells(const QString &strWhere, FlexGrid *g, bool blnWizard, const QStringList &wholeHeadings = {})
{
    QStringList out;
    const int cellMargins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    QHeaderView *header = g->horizontalHeader();
    const int headMargins = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const auto check = [&](int r, int c, const QString &strText, int need, int has) {
        if (need > has)
            out << QStringLiteral("%1/%2 %3,%4 '%5' needs %6 px, has %7")
                       .arg(strWhere, g->objectName())
                       .arg(r)
                       .arg(c)
                       .arg(strText)
                       .arg(need)
                       .arg(has);
    };
    // The room the columns leave at the grid's right.
    const int spare = g->viewport()->width() - header->length();
    const int scrollBar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
    for (int c = 0; c < g->cols(); ++c) {
        if (g->isColumnHidden(c) || g->columnWidth(c) <= 0)
            continue;
        const QString strHead = g->textMatrix(0, c).trimmed();
        // A row's description takes the room the other columns leave (but
        // the scroll bar's).
        if (blnWizard && (strHead == u"Descrizione" || strHead == u"Articolo") && spare > scrollBar)
            out << QStringLiteral("%1/%2 leaves %3 px beside its descriptions")
                       .arg(strWhere, g->objectName())
                       .arg(spare);
        check(0, c, strHead, QFontMetrics(header->font()).horizontalAdvance(strHead) + headMargins,
              g->columnWidth(c));
        if (blnWizard && strHead.contains(QChar(0x20AC)))
            check(0, c, kWidestAmount, QFontMetrics(g->font()).horizontalAdvance(kWidestAmount) + cellMargins,
                  g->columnWidth(c));
        const bool blnWholeColumn = wholeHeadings.contains(strHead);
        for (int r = 1; r < g->rows(); ++r) {
            const QString strText = g->textMatrix(r, c);
            if (!blnShownWhole(strText) && !(blnWholeColumn && !strText.isEmpty()))
                continue;
            const QModelIndex idx = g->cellIndex(r, c);
            const QVariant font = idx.data(Qt::FontRole);
            const QFontMetrics fm(font.isValid() ? font.value<QFont>() : g->font());
            check(r, c, strText, fm.horizontalAdvance(strText) + cellMargins, g->visualRect(idx).width());
        }
    }
    return out;
}

// The cells of a report list (a list of documents to tick) that their
// column cuts, as cutCells says; a tick box stands before the first column's
// text.
QStringList cutItems(const QString &strWhere, QTreeWidget *lvw)
{
    QStringList out;
    const int margins = 2 * (lvw->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvw) + 1);
    const int tick = lvw->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, lvw) + margins;
    const QFontMetrics fm(lvw->font());
    for (int i = 0; i < lvw->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvw->topLevelItem(i);
        for (int c = 0; c < lvw->columnCount(); ++c) {
            const QString strText = item->text(c);
            if (lvw->isColumnHidden(c) || !blnShownWhole(strText))
                continue;
            const int need = fm.horizontalAdvance(strText) + margins +
                             (c == 0 && item->data(0, Qt::CheckStateRole).isValid() ? tick : 0);
            if (need > lvw->columnWidth(c))
                out << QStringLiteral("%1/%2 %3,%4 '%5' needs %6 px, has %7")
                           .arg(strWhere, lvw->objectName())
                           .arg(i)
                           .arg(c)
                           .arg(strText)
                           .arg(need)
                           .arg(lvw->columnWidth(c));
        }
    }
    return out;
}

// What a window shows cut: its captions and the cells of its grids and
// report lists (wholeHeadings as cutCells says).
QStringList cutInWindow(QWidget *window, const QStringList &wholeHeadings = {})
{
    if (!window)
        return {QStringLiteral("a window did not open")};
    QStringList out = clippedCaptions(window);
    for (FlexGrid *g : window->findChildren<FlexGrid *>())
        if (g->isVisibleTo(window) && g->window() == window)
            out << cutCells(window->objectName(), g, qobject_cast<DocumentWizard *>(window) != nullptr,
                            wholeHeadings);
    for (QTreeWidget *lvw : window->findChildren<QTreeWidget *>())
        if (lvw->isVisibleTo(window) && lvw->window() == window)
            out << cutItems(window->objectName(), lvw);
    return out;
}

// The records a window's main grid or report list shows.
int intRecordsShown(QWidget *window)
{
    if (auto *lvw = window->findChild<QTreeWidget *>(QStringLiteral("lvwMain")))
        return lvw->topLevelItemCount();
    return mintGridRecordCount(window->findChild<FlexGrid *>(QStringLiteral("flexMain")));
}

// Opens a modal window with fnOpen and collects what it shows cut; with
// blnRows its main grid or list must show records (wholeHeadings as
// cutCells says).
QStringList cutInModal(const std::function<void()> &fnOpen, bool blnRows = false,
                       const QStringList &wholeHeadings = {})
{
    QStringList out;
    bool blnSeen = false;
    mWhenDialog(WindowQuery::anyModal(), [&](QWidget *w) {
        blnSeen = w != nullptr;
        if (!w)
            return;
        out = cutInWindow(w, wholeHeadings);
        if (blnRows && intRecordsShown(w) == 0)
            out << w->objectName() + QStringLiteral(" shows no rows");
        mKey(Qt::Key_Escape);
        // A window that Esc does not close is closed by its close box.
        if (w->isVisible())
            w->close();
    });
    fnOpen();
    if (!blnSeen)
        out << QStringLiteral("a window did not open");
    return out;
}

// The document that fnThrough opens in its wizard from the register named
// list, looked over: the register with the document's row, then every step
// of the wizard, which is walked with Next and ended with Fine (its preview
// box cleared).
using ThroughRegister = std::function<void(RoundTripContext &, const std::function<void(QWidget *)> &)>;
// What a step shows cut once the user has done there what fnLook does
// (nothing when it gives an empty list without looking).
using StepLook = std::function<QStringList(QWidget *wizard, int intStep)>;
QStringList cutInDocument(RoundTripContext &ctx, const ThroughRegister &fnThrough, const char *list,
                          const char *preview, const StepLook &fnStepLook = nullptr)
{
    QStringList cut;
    fnThrough(ctx, [&](QWidget *w) {
        cut << cutInWindow(mFindWindow(QString::fromLatin1(list)));
        auto *wiz = roundtrip::wizardOf(w);
        for (int i = 0; i < wiz->intSteps(); ++i) {
            QStringList step = cutInWindow(w);
            // The VAT split a sales document's step opens, over the
            // document's amounts.
            auto *vat = w->findChild<QPushButton *>(QStringLiteral("cmdModificaIva"));
            if (qobject_cast<SalesDocumentWizard *>(w) && vat && vat->isEnabled() &&
                wiz->stepFrame(wiz->intCurrentStep())->isAncestorOf(vat))
                step << cutInModal([&] { mClick(w, "cmdModificaIva"); });
            if (fnStepLook)
                step << fnStepLook(w, wiz->intCurrentStep());
            for (const QString &s : step)
                cut << QStringLiteral("step %1: ").arg(wiz->intCurrentStep()) + s;
            if (wiz->intCurrentStep() == wiz->intLastStep())
                break;
            const int before = wiz->intCurrentStep();
            mKey(Qt::Key_F2);
            QVERIFY2(wiz->intCurrentStep() != before,
                     qPrintable(QStringLiteral("Next stopped on step %1").arg(before)));
        }
        if (preview && mChild<QCheckBox>(w, preview)->isChecked())
            mClick(w, preview);
        mKey(Qt::Key_F2);
    });
    cut.removeDuplicates();
    return cut;
}

// The document strKey of a register opened in its wizard.
ThroughRegister fromRegister(const roundtrip::Register &reg, const char *key)
{
    return [&reg, key](RoundTripContext &, const std::function<void(QWidget *)> &steps) {
        roundtrip::throughRegister(reg, QString::fromLatin1(key), steps);
    };
}

// A register opened as the menu opens it, on the whole year (with paid and
// unpaid instalments alike when choice names that option), once it shows
// its records, and the totals it shows of them.
QStringList cutInRegister(void (*fnRunMe)(), const char *list, const char *choice)
{
    RegisterUi ui = mOpenRegister(fnRunMe, list);
    if (!ui.w)
        return {QString::fromLatin1(list) + QStringLiteral(" did not open")};
    ui.choosePeriod(ui.period->itemText(ui.period->findText(QStringLiteral("Tutt"), Qt::MatchStartsWith)));
    if (choice)
        mClick(ui.w, choice);
    QStringList cut = mblnWaitFor([&] { return mintGridRecordCount(ui.grid) > 1; })
                          ? cutInWindow(ui.w)
                          : QStringList{QString::fromLatin1(list) + QStringLiteral(" shows no records")};
    // Its totals.
    if (QAction *totals = ui.button("totali")) {
        mRefocus(ui.grid);
        cut << cutInModal([&] { totals->trigger(); });
    }
    mCloseLists();
    return cut;
}

// A card window opened by fnOpen, once it shows its rows.
QStringList cutInCard(const std::function<CardWindow *()> &fnOpen)
{
    CardWindow *w = fnOpen();
    if (!w || !mblnWaitFor([&] { return mintGridRecordCount(w->flexMain) > 0; }))
        return {QStringLiteral("the card shows no rows")};
    const QStringList cut = cutInWindow(w);
    w->closeWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return cut;
}

// A window that shows a year's amounts: its records written as a user or
// its own tests write them (fill), in the working year intYear (0: the one
// fill chose), then look opens the window on them and gives what it shows
// cut.
struct LookWindow
{
    QString name;
    std::function<void(RoundTripContext &)> fill;
    int intYear;
    std::function<QStringList(RoundTripContext &)> look;
};

// A document stored through its wizard as a user types it, then looked over
// from its register.
LookWindow document(const char *name, std::function<void(RoundTripContext &)> store, ThroughRegister through,
                    const char *list, const char *preview, StepLook fnStepLook = nullptr)
{
    return {QString::fromLatin1(name), std::move(store), 0,
            [=](RoundTripContext &ctx) { return cutInDocument(ctx, through, list, preview, fnStepLook); }};
}

// The purchase document's registrations step with a rate of a usual
// description chosen in its editor, then the editor emptied again (F12
// opens the current registration, F12 again drops it).
QStringList cutWithRateChosen(QWidget *w, int intStep)
{
    auto *rate = w->findChild<QLabel *>(QStringLiteral("lblAlIva"));
    if (intStep != 1 || !rate)
        return {};
    purchasejournal::pickRate(w, "cmdAlIva", QStringLiteral("ordinaria"));
    if (!mblnWaitFor([rate] { return !rate->text().isEmpty(); }))
        return {QStringLiteral("no rate was chosen")};
    const QStringList cut = cutInWindow(w);
    mKey(Qt::Key_F12);
    mKey(Qt::Key_F12);
    return cut;
}

// A list of the window table opened with the records fill wrote, once it
// shows them (wholeHeadings as cutCells says).
LookWindow listOf(const char *name, std::function<void()> fill, const QStringList &wholeHeadings = {})
{
    const QString strName = QString::fromLatin1(name);
    return {strName, [fill](RoundTripContext &) { fill(); }, 0, [strName, wholeHeadings](RoundTripContext &) {
                mintRunWindow(strName);
                QWidget *w = mFindWindow(strName);
                if (!w || !mblnWaitFor([w] { return intRecordsShown(w) > 0; }))
                    return QStringList{strName + QStringLiteral(" shows no records")};
                const QStringList cut = cutInWindow(w, wholeHeadings);
                mCloseLists();
                return cut;
            }};
}

// A register that no wizard fills, its records written by fill.
LookWindow registerOf(const char *name, std::function<void()> fill, int intYear, void (*fnRunMe)(), const char *list,
                      const char *choice)
{
    return {QString::fromLatin1(name), [fill](RoundTripContext &) { fill(); }, intYear,
            [=](RoundTripContext &) { return cutInRegister(fnRunMe, list, choice); }};
}

QList<LookWindow> lookWindows()
{
    using namespace purchasejournal;
    const auto dueDates = [] { duefixture::mBuildFixture(); };
    return {
        document("wizard invoice ACC", [](RoundTripContext &c) { invoices::storeInvoice(c, true, "12"); },
                 fromRegister(invoices::kRegister, "12"), "frmListFatture", invoices::kRegister.preview),
        document("wizard invoice IMM", [](RoundTripContext &c) { invoices::storeInvoice(c, false, "13"); },
                 fromRegister(invoices::kRegister, "13"), "frmListFatture", invoices::kRegister.preview),
        document("wizard deferred invoice", &deferredcredit::dif::store,
                 fromRegister(deferredcredit::dif::kRegister, "17"), "frmListFatture",
                 deferredcredit::dif::kRegister.preview),
        document("wizard credit note", &deferredcredit::cn::store, fromRegister(deferredcredit::cn::kRegister, "23"),
                 "frmListNoteCredito", deferredcredit::cn::kRegister.preview),
        document("wizard delivery note", &ddtquotes::storeDdt, fromRegister(ddtquotes::kDdtRegister, "12"),
                 "frmListBolle", ddtquotes::kDdtRegister.preview),
        document("wizard quote", &ddtquotes::storeQuote, fromRegister(ddtquotes::kQuoteRegister, "8"),
                 "frmListPreventivi", ddtquotes::kQuoteRegister.preview),
        // Its rate of a usual description ("Aliquota ordinaria 22%").
        document("wizard purchase document",
                 [](RoundTripContext &c) {
                     storePurchase(c);
                     TestEnv::exec("UPDATE tb_codici_iva SET A_IvaDescrizione = 'aliquota ordinaria 22%' "
                                   "WHERE A_CodIva = '22'");
                 },
                 [](RoundTripContext &c, const std::function<void(QWidget *)> &steps) {
                     throughPurchaseRegister(c, false, steps);
                 },
                 "frmListDocumentiAcquisto", nullptr, &cutWithRateChosen),
        document("wizard journal registration", saleKind().store,
                 [](RoundTripContext &c, const std::function<void(QWidget *)> &steps) {
                     throughJournalList(c, false, steps);
                 },
                 "frmListPrimaNota", nullptr),
        registerOf("register sales due dates", dueDates, duefixture::kYear, +[] { frmListScadenze::RunMe(1); },
                   "frmListScadenze", "optTipo_2"),
        registerOf("register purchase due dates", dueDates, duefixture::kYear, +[] { frmListScadenze::RunMe(2); },
                   "frmListScadenze", "optTipo_2"),
        registerOf("register bank receipts", dueDates, duefixture::kYear, +[] { frmListPresentazioneRiBa::RunMe(); },
                   "frmListPresentazioneRiBa", "optTipo_2"),
        registerOf("register stock movements", &stockfixture::workedExample, stockfixture::kYear,
                   +[] { frmListMovimentiMagazzino::RunMe(); }, "frmListMovimentiMagazzino", nullptr),
        // The customer's card of a sale registered in the journal.
        {QStringLiteral("account card"), saleKind().store, kYear,
         [](RoundTripContext &) {
             return cutInCard([] {
                 return frmSchedaContabile::RunMe(1, QStringLiteral("43"), QStringLiteral("Neri spa"), 1, 12,
                                                  QStringLiteral("Gennaio"), QStringLiteral("Dicembre"));
             });
         }},
        {QStringLiteral("stock card"), [](RoundTripContext &) { stockfixture::workedExample(); }, stockfixture::kYear,
         [](RoundTripContext &) {
             return cutInCard([] {
                 return frmSaldoArticolo::RunMe(6, QStringLiteral("A1"), QStringLiteral("vite a brugola"), 1, 12,
                                                QStringLiteral("Gennaio"), QStringLiteral("Dicembre"));
             });
         }},
        // The open items of the invoice's customer, which a registration
        // picks from.
        {QStringLiteral("open items"), [](RoundTripContext &c) { invoices::storeInvoice(c, false, "13"); },
         invoices::kYear,
         [](RoundTripContext &) {
             QString strNumber, strYear, strMovement;
             return cutInModal([&] {
                 frmListSearchPartite::RunMe(QStringLiteral("C"), QStringLiteral("7"), strNumber, strYear,
                                             strMovement);
             }, true);
         }},
        // The documents to post: the invoice.
        {QStringLiteral("posting"), [](RoundTripContext &c) { invoices::storeInvoice(c, false, "13"); },
         invoices::kYear,
         [](RoundTripContext &) {
             QVariantList args;
             return cutInModal([&] { mintRunWindow(QStringLiteral("frmContabilizzazione"), args); }, true);
         }},
        // The outcome of a posting run over invoices of a year's amounts.
        {QStringLiteral("posting outcome"), [](RoundTripContext &) {}, invoices::kYear,
         [](RoundTripContext &) {
             const QStringList totals{"272,72", "6.210,92", "999.999,99"};
             DbRows docs;
             docs.resize(kPostingFields, int(totals.size()));
             for (int i = 0; i < totals.size(); ++i) {
                 docs.at(pfNumber, i) = QString::number(i + 12);
                 docs.at(pfYear, i) = QString::number(invoices::kYear);
                 docs.at(pfResult, i) = qint64(1);
                 docs.at(pfMovement, i) = QStringLiteral("VE");
                 docs.at(pfDate, i) = QStringLiteral("05/03/2026");
                 docs.at(pfCustomer, i) = QStringLiteral("Rossi spa");
                 docs.at(pfTotal, i) = totals.at(i);
             }
             return cutInModal([&] { frmContabilizzazioneEsito::RunMe(docs); }, true);
         }},
        // The bank receipts of the year given to an own bank.
        {QStringLiteral("bank receipts' bank"), [](RoundTripContext &) { duefixture::mBuildFixture(); },
         duefixture::kYear,
         [](RoundTripContext &) { return cutInModal([] { frmRiBaImpBanca::RunMe(0, 2, 0); }, true); }},
        // The banks, with a current account of twelve digits.
        listOf("frmListBanche", [] {
            TestEnv::exec("INSERT INTO tb_banche (I_CodBanca, A_BanDescrizione, A_BanAgenzia, A_BanComune, "
                          "A_BanABI, A_BanCAB, A_BanContoCorrente, A_BanCIN, A_BanTelefono, B_BanPropria) VALUES "
                          "(1, 'banca uno', 'centro', 'roma', '01234', '05678', '000000123456', 'X', '0612345678', "
                          "-1), (125, 'banca due', 'agenzia 4', 'milano', '03069', '01600', '100000004567', 'K', "
                          "'02 1234567', 0)");
        }),
        // The accounting reasons of every movement, in their picker: the
        // movement's name whole.
        {QStringLiteral("reason picker"),
         [](RoundTripContext &) {
             TestEnv::exec("INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, "
                           "B_CauPredefinita) VALUES ('1', 'vendite', 'VE', 0), ('2', 'acquisti', 'AC', 0), "
                           "('3', 'note di credito clienti', 'NC', 0), ('4', 'note di credito fornitori', 'NF', 0), "
                           "('5', 'giroconto', 'GE', 0)");
         },
         0,
         [](RoundTripContext &) {
             QString c, d, m;
             return cutInModal([&] { frmListSearchCausaliCont::RunMe(c, d, m); }, true,
                               {QStringLiteral("Movimento")});
         }},
        // A price list of the articles of the sales documents, modified.
        {QStringLiteral("price list"),
         [](RoundTripContext &) {
             roundtrip::insertSalesMasters();
             TestEnv::exec("INSERT INTO tb_listini (A_CodListino, A_LisDescrizione) VALUES ('L1', 'base')");
         },
         ddtquotes::kYear,
         [](RoundTripContext &) {
             QStringList out;
             CallerGrid caller(QStringLiteral("<ID |<Codice |<Descrizione |< Data creazione"),
                               QStringLiteral("listini"), {QStringLiteral("1|L1|Base|")});
             mWhenDialog(QStringLiteral("frmAnaListino"), [&](QWidget *w) {
                 out = cutInWindow(w);
                 if (!w)
                     return;
                 mShowTab(w, 1);
                 out << cutInWindow(w);
                 mKey(Qt::Key_Escape);
             });
             frmAnaListino::RunMe(actModify, &caller.grid, &caller.panel, QStringLiteral("L1"));
             return out;
         }},
    };
}

// A document register with 200 documents of the year, its identity in the
// hidden column 0.
struct Register
{
    const char *name;
    const char *table;
    const char *insert;   // "INSERT INTO ... SELECT i, ... FROM n": n(i) counts 1 to 200, ? the year
    const char *before = nullptr;  // the masters the register's list reads with them
};

constexpr int kRegisterYear = 2025;

const Register kRegisters[] = {
    {"frmListFatture", "tb_fatture_main",
     "INSERT INTO tb_fatture_main (I_NumFattura, A_FattGiorno, A_FattMese, N_FattAnno, A_FattTipo, A_FattCausale, "
     "A_FattCliente, A_FattImponibileTot, A_FattIvaTot, A_FattTotale) "
     "SELECT i, '10', '3', ?, 'ACC', 'vendita', 'cliente ' || i, '100,00', '22,00', '122,00' FROM n"},
    {"frmListNoteCredito", "tb_notecredito_main",
     "INSERT INTO tb_notecredito_main (I_NumNotaCredito, A_NotCrGiorno, A_NotCrMese, N_NotCrAnno, A_NotCrCausale, "
     "A_NotCrCliente, A_NotCrImponibileTot, A_NotCrIvaTot, A_NotCrTotale) "
     "SELECT i, '10', '3', ?, 'reso', 'cliente ' || i, '10,00', '2,20', '12,20' FROM n"},
    {"frmListBolle", "tb_bolle_main",
     "INSERT INTO tb_bolle_main (I_NumBolla, A_BollaGiorno, A_BollaMese, N_BollaAnno, A_BollaCausale, "
     "A_BollaCliente, N_BollaNumFattura, N_BollaFatturaAnno) "
     "SELECT i, '10', '3', ?, 'vendita', 'cliente ' || i, 0, 0 FROM n"},
    {"frmListPreventivi", "tb_preventivi_main",
     "INSERT INTO tb_preventivi_main (I_NumPreventivo, A_PreGiorno, A_PreMese, N_PreAnno, A_PreCliente, "
     "A_PreOggetto, A_PreTotale, A_PreDescIva) "
     "SELECT i, '10', '3', ?, 'cliente ' || i, 'Oggetto', '10,00', 'Esclusa' FROM n"},
    {"frmListDocumentiAcquisto", "tb_documenti_acquisto",
     "INSERT INTO tb_documenti_acquisto (I_NumProtocollo, A_DocGiornoReg, A_DocMeseReg, N_DocAnnoReg, A_DocTipo, "
     "A_DocFornitore, A_DocImponibileTot, A_DocFuoriCampoIva, A_DocIvaTot, A_DocTotale, B_DocRitAcc, A_DocRitAcc, "
     "A_DocNettoDaPagare) "
     "SELECT i, '10', '3', ?, 'FATT', 'fornitore ' || i, '100,00', '0,00', '22,00', '122,00', 0, '', '' FROM n"},
    {"frmListPrimaNota", "tb_prima_nota_main",
     "INSERT INTO tb_prima_nota_main (I_NumRegistrazione, N_RegAnno, A_RegGiorno, A_RegMese, A_CodCausaleCont, "
     "N_RegNumProtocollo, A_RegTotRegistrazione, A_RegCausaleContMovimento) "
     "SELECT i, ?, '5', '3', 'GE', 0, '10,00', 'GE' FROM n",
     "INSERT INTO tb_causali_contabili_main (A_CodCausale, A_CauDescrizione, A_CauMovimento, B_CauPredefinita) "
     "VALUES ('GE', 'giroconto', 'GE', 0)"},
};

// The register opened through its opener with every document of the year
// listed (its period "Tutte" or "Tutti").
RegisterUi openRegisterOf(const Register &r)
{
    if (r.before)
        TestEnv::exec(QString::fromLatin1(r.before));
    TestEnv::exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) ") +
                      QLatin1String(r.insert),
                  {kRegisterYear});
    mUseWorkingYear(kRegisterYear);
    static QString s_strName;
    s_strName = QString::fromLatin1(r.name);
    RegisterUi ui = mOpenRegister(+[] { mintRunWindow(s_strName); }, r.name);
    if (!ui.w)
        return ui;
    int intAll = ui.period->findText(QStringLiteral("Tutte"));
    if (intAll < 0)
        intAll = ui.period->findText(QStringLiteral("Tutti"));
    if (intAll >= 0 && ui.period->currentIndex() != intAll)
        ui.period->setCurrentIndex(intAll);
    mblnWaitFor([&] { return ui.grid->rows() - 1 == 200; });
    return ui;
}

} // namespace

class TestWindowLook : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        mSetWindowFont();
        mWireWindowsOnce();
    }
    void captionsFitTheirText();
    void amountsShownWhole_data();
    void amountsShownWhole();
    void maximisedChildShowsTheAppIcon();
    void registersShowTheRowTheyActOn_data();
    void registersShowTheRowTheyActOn();
};

void TestWindowLook::captionsFitTheirText()
{
    TestEnv env;
    QStringList clipped;
    // The lists and the settings window of the window table.
    for (const QString &name : mlstAvailableWindows()) {
        if (name.startsWith(QLatin1String("frmList"))) {
            mintRunWindow(name);
            QWidget *w = mFindWindow(name);
            if (!w) {
                clipped << name + QStringLiteral(" did not open");
                continue;
            }
            clipped << cutInWindow(w);
            // Its entry window, as Ins opens it for a new record (the credit
            // notes' wizard is not there yet: their Ins opens nothing; a list
            // that enters no record has no Ins at all).
            auto *list = qobject_cast<ListWindow *>(w);
            if (name == QLatin1String("frmListNoteCredito") || (list && !list->toolButton(QStringLiteral("nuovo")))) {
                mCloseLists();
                continue;
            }
            clipped << cutInModal([&] {
                QKeyEvent ins(QEvent::KeyPress, Qt::Key_Insert, Qt::NoModifier);
                QApplication::sendEvent(w, &ins);
            });
            mCloseLists();
        } else if (name == QLatin1String("frmImpostazioni")) {
            clipped << cutInModal([&] { mintRunWindow(name); });
        }
    }
    // The pickers of a code and a description.
    QString c, d;
    clipped << cutInModal([&] { frmListSearchTipoScadenza::RunMe(c, d); });
    clipped << cutInModal([&] { frmListSearchListini::RunMe(c, d); });
    clipped << cutInModal([&] { frmListSearchPagamenti::RunMe(c, d); });
    clipped << cutInModal([&] { frmListSearchCodiciIva::RunMe(c, d); });
    clipped << cutInModal([&] { frmListSearchTipoPagamento::RunMe(c, d); });
    // The rate picker of the purchase list print (Esc means nothing there:
    // closed by its close box).
    mWhenDialog("frmSelIva", [&](QWidget *w) {
        clipped << (w ? clippedCaptions(w) : QStringList{QStringLiteral("frmSelIva did not open")});
        if (w)
            w->close();
    });
    mintRunWindow(QStringLiteral("frmSelIva"));
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(QStringLiteral("\n"))));
}

void TestWindowLook::amountsShownWhole_data()
{
    QTest::addColumn<int>("item");
    const QList<LookWindow> windows = lookWindows();
    for (int i = 0; i < windows.size(); ++i)
        QTest::newRow(qPrintable(windows.at(i).name)) << i;
}

// Every step of every document wizard, with a stored document of a normal
// year, every register, the cards, the open items and a price list, with
// their records: every caption, amount, date and code shown whole.
void TestWindowLook::amountsShownWhole()
{
    QFETCH(int, item);
    const LookWindow k = lookWindows().at(item);
    TestEnv env;
    RoundTripContext ctx;
    ctx.env = &env;
    k.fill(ctx);
    if (QTest::currentTestFailed())
        return;
    if (k.intYear)
        mUseWorkingYear(k.intYear);
    const QStringList cut = k.look(ctx);
    if (QTest::currentTestFailed())
        return;
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("\n"))));
}

void TestWindowLook::maximisedChildShowsTheAppIcon()
{
    TestEnv env;
    mSetUpApplication();
    QCOMPARE(QApplication::windowIcon().cacheKey(), mAppIcon().cacheKey());
    QMdiArea area;
    area.resize(900, 600);
    mSetMdiArea(&area);
    area.show();
    frmListPagamenti::RunMe();
    QTRY_VERIFY_WITH_TIMEOUT(area.activeSubWindow(), kWaitBoundMs);
    QMdiSubWindow *sub = area.activeSubWindow();
    QVERIFY(sub->isMaximized());
    QCOMPARE(sub->windowIcon().cacheKey(), mAppIcon().cacheKey());
    mUnloadAllChildren(&area);
    mSetMdiArea(nullptr);
}

void TestWindowLook::registersShowTheRowTheyActOn_data()
{
    QTest::addColumn<int>("item");
    for (int i = 0; i < int(std::size(kRegisters)); ++i)
        QTest::newRow(kRegisters[i].name) << i;
}

// Every document register keeps its identity in a hidden column 0 and
// scrolls the row it acts on to the top all the same: the row of a
// modification, and row 1 after a delete made while scrolled down.
void TestWindowLook::registersShowTheRowTheyActOn()
{
    QFETCH(int, item);
    const Register &r = kRegisters[item];
    TestEnv env;
    RegisterUi ui = openRegisterOf(r);
    QVERIFY(ui.w);
    QCOMPARE(ui.grid->rows() - 1, 200);
    QVERIFY(ui.grid->isColumnHidden(0));
    QCOMPARE(ui.grid->topRow(), 1);

    // Row 30 reached with Down, then F2: the row is scrolled to the top
    // before its wizard opens, and stays there once it is closed.
    mRefocus(ui.grid);
    for (int i = 1; i < 30; ++i)
        mKey(Qt::Key_Down);
    QCOMPARE(ui.grid->row(), 30);
    {
        ModalWatch watch;
        mKey(Qt::Key_F2);
    }
    QCOMPARE(ui.grid->topRow(), 30);
    QCOMPARE(ui.grid->row(), 30);
    QVERIFY(mblnRowOnScreen(ui.grid, 30));
    env.messages().clear();

    // Scrolled down to row 150 with the scroll bar, rows 150 and 151
    // clicked and deleted: row 1 is current and on screen again.
    mScrollGridTo(ui.grid, 150);
    QCOMPARE(ui.grid->topRow(), 150);
    int intShown = 0;
    while (ui.grid->isColumnHidden(intShown))
        ++intShown;
    mClickCell(ui.grid, 150, intShown);
    mClickCell(ui.grid, 151, intShown, Qt::ShiftModifier);
    QCOMPARE(qMin(ui.grid->row(), ui.grid->rowSel()), 150);
    QCOMPARE(qMax(ui.grid->row(), ui.grid->rowSel()), 151);
    mRefocus(ui.grid);
    mKey(Qt::Key_Delete);
    QCOMPARE(env.messages().ids().value(0), 117);
    QCOMPARE(TestEnv::query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(r.table))).number(0, 0), 198);
    QCOMPARE(ui.grid->rows() - 1, 198);
    QCOMPARE(ui.grid->row(), 1);
    QCOMPARE(ui.grid->topRow(), 1);
    QVERIFY(mblnRowOnScreen(ui.grid, 1));
    mCloseLists();
}

QTEST_MAIN(TestWindowLook)
#include "tst_windowlook.moc"
