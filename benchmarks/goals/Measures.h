// The goals measures of the Windows build; each prints its goal lines.
#pragma once

#include "host/VelmoraModule.h"
#include "tests/support/FbTestDatabase.h"

namespace bench {

// ShowDlg until every window has painted, against the bare program reading
// the same rows and painting its window, at 1,000 and 100,000 heads.
void MeasureOpen(const host::VelmoraModule& module, velmora::test::FbMode mode, int runs);
// The database messages of one open over the server, against the bare
// program's plus the two extra reads of the first head's lines.
void MeasureMessages(const host::VelmoraModule& module);
// SQLConnection1's connect against a bare attach with the same role.
void MeasureConnect(int runs);
// A key in the line grid, key to painted, against the grid's own repaint of
// its visible rows, at 1, 1,000 and 10,000 lines.
void MeasureKeys(const host::VelmoraModule& module, int keys);
// Working set and peak at `heads` heads, each side in a process of its own.
void MeasureMemory(int heads);
// One side's figures, in a child process: "velmora" or "bare".
int MemoryChild(const host::VelmoraModule& module, int argc, char** argv);

}  // namespace bench
