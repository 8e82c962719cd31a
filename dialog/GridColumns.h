// The columns of the dialog's grids: the field each shows and its width in
// pixels at 96 DPI (0: from the field's display width). The tests of the
// grid's window show the line dataset with the line grid's columns.
#pragma once

#include <vector>

#include "data/Fields.h"
#include "ui/grid/DBGrid.h"

namespace dialog {

inline std::vector<ui::TColumn> HeadGridColumns() {
    return {{data::kHeadNo.name, 0}, {data::kHeadName.name, 130}};
}

inline std::vector<ui::TColumn> LineGridColumns() {
    return {{data::kLineNo.name, 23}, {data::kLineName.name, 325}};
}

}  // namespace dialog
