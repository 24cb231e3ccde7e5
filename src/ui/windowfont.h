#pragma once
// The font of every window: the sans-serif face of the printed pages at
// 8 points, the size for which the windows' positions and column widths (in
// twips) were drawn. Set once, after the application object exists.
void mSetWindowFont();
