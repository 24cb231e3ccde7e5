#pragma once
// frmListPagamenti, "Lista Pagamenti": the payment terms of tb_pagamenti. A
// term that a journal registration names cannot be deleted (message 318).
#include "ui/listwindow.h"

class frmListPagamenti : public ListWindow
{
    Q_OBJECT
public:
    static void RunMe();
    frmListPagamenti();

protected:
    int openEntry(int enmAction, const QString &strKey) override;
};
