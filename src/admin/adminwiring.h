#pragma once
// Registers the openers of the windows of the settings, account and
// maintenance subsystem (settings, first-run account, account management,
// compaction).
void mWireAdminWindows();
