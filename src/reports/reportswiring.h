#pragma once
// Registers the printed lists by their names ("rptListCausali", ...) in the
// window openers, with their commands in the data environment.
void mWireReports();
