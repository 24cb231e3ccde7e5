#pragma once
// Entry routine of the application: fixes the process-wide values, carries
// out the installation step and the first start, and opens the login window.
// Returns false when no window was left open (the application should end).
#include <QString>

bool Main();

// The installation step, on a machine where the application never ran: the
// empty data file in the user's data folder and the settings FirstRun = 1,
// DBInstall = 1 and DBPath = that folder. An existing data file there is kept.
// Returns the data folder.
QString mstrInstallDataFile();
