#pragma once
// Registers the windows of the articles and the units of measure with the
// window openers (the main menu and toolbar open the two lists by name).
void mWireArticles();
