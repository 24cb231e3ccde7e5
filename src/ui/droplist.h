#pragma once
// A drop-down list that opens below its box (above it when the screen has
// no room below) with every item in sight, the first one included, whatever
// item is chosen: the period boxes of the registers, whose list would
// otherwise open around the chosen month and leave its first items above
// the screen's edge.
class QComboBox;

void mDropWholeList(QComboBox *box);
