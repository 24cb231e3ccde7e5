#pragma once
// Entry routine of the application: fixes the process-wide values, carries
// out the installation step and the first start, and opens the login window.
// Returns false when no window was left open (the application should end).
bool Main();
