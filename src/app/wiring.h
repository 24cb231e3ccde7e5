#pragma once
// The application's wiring: every subsystem registers the openers of its
// windows (core/openers.h) through its own wiring routine, called from here.

// Registers the openers of every subsystem.
void mWireWindows();
// mWireWindows the first time it is called, nothing afterwards: the entry
// routine calls it before any window opens (a test that wires first and then
// replaces an opener keeps its own).
void mWireWindowsOnce();
