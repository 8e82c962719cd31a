// Dataset actions that the grid and the navigator share, so a line is left,
// begun and deleted the same way whichever control the user works with.
#pragma once

#include <functional>

namespace db {
class TDataSet;
}

namespace ui {

bool IsEditing(const db::TDataSet& ds);  // edit or insert state

// Edit state for the current line; in a dataset without lines, a new line.
void EditOrBegin(db::TDataSet& ds);

// Leaving a line: stores the bound controls' pending input, then posts the
// line when it was changed and cancels it otherwise. A refused post throws
// and leaves the line open.
void CheckBrowseMode(db::TDataSet& ds);

// The current line is the first / the last one shown (a new line counts
// where it stands).
bool IsFirstLine(const db::TDataSet& ds);
bool IsLastLine(const db::TDataSet& ds);

// Deletes the current line after `confirm` said yes; a new line is
// cancelled. Nothing when there is no line.
void DeleteLine(db::TDataSet& ds, const std::function<bool()>& confirm);

}  // namespace ui
