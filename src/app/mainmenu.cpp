#include "app/mainmenu.h"

namespace {

QKeySequence ctrl(Qt::Key k) { return QKeySequence(Qt::CTRL | k); }
QKeySequence shift(Qt::Key k) { return QKeySequence(Qt::SHIFT | k); }
QKeySequence ctrlShift(Qt::Key k) { return QKeySequence(Qt::CTRL | Qt::SHIFT | k); }

} // namespace

const QList<MenuGroupDef> &mlstMenuGroups()
{
    static const QList<MenuGroupDef> groups = {
        {QStringLiteral("mnuFile"), QStringLiteral("&File"), true},
        {QStringLiteral("mnuArchivi"), QStringLiteral("&Archivi"), true},
        {QStringLiteral("mnuVendite"), QStringLiteral("&Vendite"), true},
        {QStringLiteral("mnuAcquisti"), QStringLiteral("Ac&quisti"), true},
        {QStringLiteral("mnuContabilita"), QString::fromUtf8("Conta&bilià"), true},
        {QStringLiteral("mnuMagazzino"), QStringLiteral("Magaz&zino"), false},
        {QStringLiteral("mnuSchede"), QStringLiteral("Sc&hede e partitari"), true},
        {QStringLiteral("mnuStatistiche"), QStringLiteral("&Statistiche e totali"), true},
        {QStringLiteral("mnuOpzioni"), QString::fromUtf8("&Opzioni e utilità"), true},
        {QStringLiteral("mnuFinestre"), QStringLiteral("Fi&nestre"), true},
        {QStringLiteral("mnuHelp"), QStringLiteral("&?"), true},
    };
    return groups;
}

const QList<MenuEntryDef> &mlstMenuEntries()
{
    const QString sep = QStringLiteral("-");
    auto w = [](std::initializer_list<const char *> names) {
        QStringList l;
        for (const char *n : names)
            l << QString::fromLatin1(n);
        return l;
    };
    static const QList<MenuEntryDef> entries = {
        {"mnuFile", 0, QStringLiteral("Chi&udi finestra"), {}, true, {}},

        {"mnuArchivi", 0, QStringLiteral("&Clienti"), ctrl(Qt::Key_C), true, w({"frmListClienti"})},
        {"mnuArchivi", 1, QStringLiteral("For&nitori"), ctrl(Qt::Key_F), true, w({"frmListFornitori"})},
        {"mnuArchivi", 2, QStringLiteral("A&genti"), ctrl(Qt::Key_G), true, w({"frmListAgenti"})},
        {"mnuArchivi", 3, sep, {}, true, {}},
        {"mnuArchivi", 4, QStringLiteral("A&rticoli"), ctrl(Qt::Key_A), true, w({"frmListArticoli"})},
        {"mnuArchivi", 5, QString::fromUtf8("&Unità di misura"), ctrl(Qt::Key_U), true, w({"frmListUnitaMisura"})},
        {"mnuArchivi", 6, QStringLiteral("Aspetto &beni"), ctrl(Qt::Key_B), true, w({"frmListAspettoBeni"})},
        {"mnuArchivi", 7, sep, {}, true, {}},
        {"mnuArchivi", 8, QStringLiteral("&Listini"), ctrl(Qt::Key_L), true, w({"frmListListini"})},
        {"mnuArchivi", 9, QStringLiteral("&IVA"), ctrl(Qt::Key_I), true, w({"frmListCodiciIva"})},
        {"mnuArchivi", 10, QStringLiteral("Caus&ali"), ctrl(Qt::Key_S), true, w({"frmListCausali"})},
        {"mnuArchivi", 11, sep, {}, true, {}},
        {"mnuArchivi", 12, QStringLiteral("&Pagamenti"), ctrl(Qt::Key_P), true, w({"frmListPagamenti"})},
        {"mnuArchivi", 13, QStringLiteral("Banc&he"), ctrl(Qt::Key_H), true, w({"frmListBanche"})},
        {"mnuArchivi", 14, sep, {}, true, {}},
        {"mnuArchivi", 15, QStringLiteral("&Vettori"), ctrl(Qt::Key_T), true, w({"frmListVettori"})},
        {"mnuArchivi", 16, QStringLiteral("&Destinazioni"), ctrl(Qt::Key_D), true, w({"frmListDestinazioni"})},
        {"mnuArchivi", 17, QStringLiteral("P&orti"), ctrl(Qt::Key_O), true, w({"frmListPorti"})},
        {"mnuArchivi", 18, QStringLiteral("Spedi&zioni"), ctrl(Qt::Key_Z), true, w({"frmListSpedizioni"})},

        {"mnuVendite", 0, QStringLiteral("&Fatture"), ctrl(Qt::Key_F1), true, w({"frmListFatture"})},
        {"mnuVendite", 1, sep, {}, true, {}},
        {"mnuVendite", 2, QStringLiteral("Documenti di &trasporto"), ctrl(Qt::Key_F2), true, w({"frmListBolle"})},
        {"mnuVendite", 3, sep, {}, true, {}},
        {"mnuVendite", 4, QStringLiteral("Note di &credito"), ctrl(Qt::Key_F3), true, w({"frmListNoteCredito"})},
        {"mnuVendite", 5, sep, {}, true, {}},
        {"mnuVendite", 6, QStringLiteral("&Preventivi"), ctrl(Qt::Key_F4), true, w({"frmListPreventivi"})},

        {"mnuAcquisti", 0, QStringLiteral("Registrazione &documenti"), ctrl(Qt::Key_F5), true,
         w({"frmListDocumentiAcquisto"})},

        {"mnuContabilita", 0, QStringLiteral("&Prima nota"), ctrl(Qt::Key_F6), true, w({"frmListPrimaNota"})},
        {"mnuContabilita", 1, sep, {}, true, {}},
        {"mnuContabilita", 2, QStringLiteral("&Mastri"), ctrl(Qt::Key_M), true, w({"frmListMastri"})},
        {"mnuContabilita", 3, QStringLiteral("&Gruppi"), ctrl(Qt::Key_K), true, w({"frmListGruppi"})},
        {"mnuContabilita", 4, QStringLiteral("Co&nti"), ctrl(Qt::Key_N), true, w({"frmListConti"})},
        {"mnuContabilita", 5, QStringLiteral("Cau&sali contabili"), ctrl(Qt::Key_W), true,
         w({"frmListCausaliContabili"})},
        {"mnuContabilita", 6, sep, {}, true, {}},
        {"mnuContabilita", 7, QStringLiteral("Contabili&zzazione"), ctrl(Qt::Key_Y), true,
         w({"frmContabilizzazione", "frmContabilizzazioneEsito"})},

        {"mnuMagazzino", 0, QStringLiteral("Mo&vimenti"), ctrl(Qt::Key_Q), true,
         w({"frmListMovimentiMagazzino"})},
        {"mnuMagazzino", 1, QStringLiteral("Calcolo giacenze"), ctrl(Qt::Key_J), false, {}},
        {"mnuMagazzino", 2, QStringLiteral("Saldo per articolo"), shift(Qt::Key_F12), true,
         w({"frmSelMovimentiMagazzino", "frmSaldoArticolo"})},
        {"mnuMagazzino", 3, QStringLiteral("Gestione depositi"), ctrl(Qt::Key_X), false, {}},

        {"mnuSchede", 0, QStringLiteral("Scadenziario &vendite"), shift(Qt::Key_F1), true, w({"frmListScadenze"})},
        {"mnuSchede", 1, QStringLiteral("Scadenziario ac&quisti"), shift(Qt::Key_F2), true, w({"frmListScadenze"})},
        {"mnuSchede", 2, sep, {}, true, {}},
        {"mnuSchede", 3, QStringLiteral("Pr&esentazione riba"), shift(Qt::Key_F3), true,
         w({"frmListPresentazioneRiBa"})},
        {"mnuSchede", 4, sep, {}, true, {}},
        {"mnuSchede", 5, QStringLiteral("Scheda contabile &cliente"), shift(Qt::Key_F4), true,
         w({"frmSelDareAvere", "frmSchedaContabile"})},
        {"mnuSchede", 6, QStringLiteral("Scheda contabile &fornitore"), shift(Qt::Key_F5), true,
         w({"frmSelDareAvere", "frmSchedaContabile"})},
        {"mnuSchede", 7, QStringLiteral("Scheda contabile c&onto"), shift(Qt::Key_F6), true,
         w({"frmSelDareAvere", "frmSchedaContabile"})},
        {"mnuSchede", 8, sep, {}, true, {}},
        {"mnuSchede", 9, QStringLiteral("Saldo contab&ile clienti/fornitori"), shift(Qt::Key_F7), true,
         w({"frmSelSaldoContabile", "frmStampaSaldoContabile"})},
        {"mnuSchede", 10, sep, {}, true, {}},
        {"mnuSchede", 11, QStringLiteral("&Liquidazione iva"), shift(Qt::Key_F8), true,
         w({"frmSelLiquidazioneIva", "frmStampaLiquidazioneIva"})},
        {"mnuSchede", 12, sep, {}, true, {}},
        {"mnuSchede", 13, QStringLiteral("Provvigioni agen&ti"), shift(Qt::Key_F9), true,
         w({"frmSelProvAgenti", "frmStampaProvAgenti"})},

        {"mnuStatistiche", 0, QStringLiteral("Report fatture per &data"), ctrlShift(Qt::Key_F1), true,
         w({"frmFiltriStatistiche", "rptStatData"})},
        {"mnuStatistiche", 1, sep, {}, true, {}},
        {"mnuStatistiche", 2, QStringLiteral("Report doc. di ven. per &cliente"), ctrlShift(Qt::Key_F2), true,
         w({"frmFiltriStatistiche", "rptStatCliente"})},

        {"mnuOpzioni", 0, QStringLiteral("Gestione &account"), {}, true, w({"frmGestAccount"})},
        {"mnuOpzioni", 1, sep, {}, true, {}},
        {"mnuOpzioni", 2, QStringLiteral("&Compattazione database"), {}, true, w({"frmCompattaDB"})},
        {"mnuOpzioni", 3, QStringLiteral("Bac&kup database"), {}, true, {}},
        {"mnuOpzioni", 4, sep, {}, true, {}},
        {"mnuOpzioni", 5, QStringLiteral("Gestione i&mpostazioni"), {}, true, w({"frmImpostazioni"})},
        {"mnuOpzioni", 6, QStringLiteral("Imposta &database"), {}, true, {}},
        {"mnuOpzioni", 7, QStringLiteral("Cambio &esercizio"), {}, true, {}},

        {"mnuFinestre", 0, QStringLiteral("Affianca &orizzontalmente"), {}, true, {}},
        {"mnuFinestre", 1, QStringLiteral("Affianca &verticalmente"), {}, true, {}},
        {"mnuFinestre", 2, QStringLiteral("&Cascata"), {}, true, {}},
        {"mnuFinestre", 3, QStringLiteral("&Disponi icone"), {}, true, {}},

        {"mnuHelp", 0, QStringLiteral("&Guida in linea"), QKeySequence(Qt::Key_F1), true, {}},
        {"mnuHelp", 1, sep, {}, true, {}},
        {"mnuHelp", 2, QStringLiteral("Infor&mazioni su MERVO"), {}, true, {}},
    };
    return entries;
}

const QList<ToolButtonDef> &mlstToolButtons()
{
    static const QList<ToolButtonDef> buttons = {
        {QStringLiteral("Fatture"), QStringLiteral("fatture"), QStringLiteral("Fatture di vendita"),
         QStringLiteral("fattura"), QStringLiteral("mnuVendite"), 0},
        {QStringLiteral("DDT"), QStringLiteral("DDT"), QStringLiteral("Documenti di trasporto"),
         QStringLiteral("DDT"), QStringLiteral("mnuVendite"), 2},
        {QStringLiteral("Not. Cr."), QStringLiteral("nota_credito"), QStringLiteral("Note di credito"),
         QStringLiteral("nota_credito"), QStringLiteral("mnuVendite"), 4},
        {QStringLiteral("Preventivi"), QStringLiteral("preventivi"), QStringLiteral("Preventivi"),
         QStringLiteral("preventivo"), QStringLiteral("mnuVendite"), 6},
        {QStringLiteral("Doc. Acq."), QStringLiteral("doc_acq"), QStringLiteral("Documenti di acquisto"),
         QStringLiteral("doc_acq"), QStringLiteral("mnuAcquisti"), 0},
        {QStringLiteral("P. Nota"), QStringLiteral("prima_nota"), QStringLiteral("Prima nota"),
         QStringLiteral("prima_nota"), QStringLiteral("mnuContabilita"), 0},
        {QString(), QString(), QString(), QString(), QString(), -1},
        {QStringLiteral("Clienti"), QStringLiteral("clienti"), QStringLiteral("Clienti"),
         QStringLiteral("clienti"), QStringLiteral("mnuArchivi"), 0},
        {QStringLiteral("Fornitori"), QStringLiteral("fornitori"), QStringLiteral("Fornitori"),
         QStringLiteral("fornitori"), QStringLiteral("mnuArchivi"), 1},
        {QStringLiteral("Articoli"), QStringLiteral("articoli"), QStringLiteral("Articoli"),
         QStringLiteral("articoli"), QStringLiteral("mnuArchivi"), 4},
        {QStringLiteral("Listini"), QStringLiteral("listini"), QStringLiteral("Listini"),
         QStringLiteral("listini"), QStringLiteral("mnuArchivi"), 8},
        {QStringLiteral("Pagamenti"), QStringLiteral("pagamenti"), QStringLiteral("Pagamenti"),
         QStringLiteral("pagamenti"), QStringLiteral("mnuArchivi"), 12},
    };
    return buttons;
}

const MenuEntryDef *mpMenuEntry(const QString &strGroup, int intIndex)
{
    for (const MenuEntryDef &e : mlstMenuEntries())
        if (e.group == strGroup && e.index == intIndex)
            return &e;
    return nullptr;
}
