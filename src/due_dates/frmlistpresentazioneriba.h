#pragma once
// frmListPresentazioneRiBa ("Lista Presentazione RiBa"): the bank receipts of
// the invoices of the working year, a DocumentListWindow member. Filters: the
// invoice month (opening on today's month), the presented state (optTipo_0
// "&Non Presentate", optTipo_1 "&Presentate", optTipo_2 "&Entrambe") and the
// own bank (cmbBanca, read once at opening); a filter click keeps the focus.
//
// Commands: the selected rows marked presented (F3) or not presented (F6),
// written all or nothing (a receipt gone meanwhile fails the whole marking
// with message 268, and the list is read again for the next try); the
// presentation sheet printed or previewed with the filters; the total of
// every listed amount; the own-bank assignment dialog, after whose saved
// assignment the list reloads.
#include "due_dates/data/schedulestore.h"
#include "ui/documentlistwindow.h"

class QRadioButton;

class frmListPresentazioneRiBa : public DocumentListWindow
{
    Q_OBJECT
public:
    frmListPresentazioneRiBa();

    static void RunMe();
    static DocumentListSpec listSpec();

    bool LoadList() override;

protected:
    bool readsTexts() const override { return true; }
    bool readPeriodTexts(int lngPeriodo, DbTexts &texts, DbError &err) override;
    void textCells(QStringList &cells) const override;
    void textColumns(QList<int> &lstTextCols, QList<bool> &lstWhenDigits) const override;
    int openEntry(int, const QString &) override { return 0; }
    bool DeleteDocument(const QString &, int) override { return false; }
    void documentCommand(const QString &strKey) override;
    void printList(const QString &strDataMember) override;
    double criterionKey(int intCriterion, int intRow) const override;
    void formLoad() override;
    void rowMovedByKey() override;

private:
    int intTipoCode() const;
    bool LoadOwnBanks();
    void EnablePresentButtons();
    void MarkPresented(bool blnPresented);
    // blnGone: refused because a listed receipt is no longer there.
    bool SetRibaPresented(int intFirst, int intLast, const QStringList &lstCodes, bool blnPresented,
                          bool &blnGone);
    void PrintSheet(bool blnPrint);
    void ImpBanca();
    void Aggiorna();

    QRadioButton *optTipo[3] = {};
    // The joined texts of the row made last.
    mutable DueTextsMemo m_textsMemo;
    QLabel *Label5 = nullptr;
    QComboBox *cmbBanca = nullptr;
};
