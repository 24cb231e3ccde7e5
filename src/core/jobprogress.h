#pragma once
// The progress of a long job. Jobs run on the one thread of the program, so
// the window that shows the wait sign is served only when the job says how
// far it got: every loop of a long job (rows read or written, a file copied,
// a document posted) calls mJobProgress() as it goes. What a call does is
// installed by the windows while a wait sign is on screen (paint it, move
// its animation, refuse what the user does meanwhile); with nothing
// installed a call costs a test of an empty function.
#include <functional>

using JobProgressHook = std::function<void()>;

// Reports that the job under way moved on.
void mJobProgress();
// Installs what a report does and returns the hook it replaces, so that a
// hook can hand each report on to the one before it.
JobProgressHook mSetJobProgressHook(JobProgressHook hook);
