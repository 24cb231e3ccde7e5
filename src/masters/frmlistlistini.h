#pragma once
// frmListListini, "Lista Listini": the price lists of tb_listini. A price
// list is deleted with all its article prices (tb_listini_base) in one
// transaction; no usage test precedes the delete.
#include "ui/listwindow.h"

class frmListListini : public ListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListListini();

protected:
    int openEntry(int enmAction, const QString &strKey) override;
};
