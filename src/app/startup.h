#pragma once
// Entry routine of the application: fixes the process-wide values, carries
// out the installation step and the first start, and opens the login window.
// Returns false when no window was left open (the application should end).
#include <QString>

bool Main();

// Installs the wait sign of a wait for the data file's lock (another copy's
// save under way): the wait window and the hourglass for as long as the wait
// lasts. Main installs it before the first opening of the data file.
void mInstallDataFileWaitSign();

// The installation step, on a machine where the application never ran: the
// empty data file in the user's data folder, DBInstall = 1 and DBPath = that
// folder. A data file already there is kept (a 0-byte one, left by an
// installation that was cut short, is made again): FirstRun = 1 only when
// the data file was made now, so the first-start windows never run against
// a data file that holds data. Returns the data folder.
QString mstrInstallDataFile();

// The data folder of the installation step.
QString mstrInstallFolder();
