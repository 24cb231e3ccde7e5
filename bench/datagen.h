#pragma once
// Generator of a data file of realistic volume: customers, articles, ten
// years of invoices with their rows, journal rows and due dates.
#include <QString>

struct DataVolume
{
    int customers = 5000;
    int articles = 2000;
    int years = 10;
    int invoicesPerYear = 20000;
    int rowsPerInvoice = 10;
};

// Fills the data file of the current data folder; false with a description.
bool mblnGenerateData(const DataVolume &volume, QString &strError);
