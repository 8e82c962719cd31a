// The fixture of the accessibility tests: a dialog on head "H" with two
// lines, one of them Chinese (Big5 in the database, UTF-16 to the client),
// and the dialog's controls found by where the layout puts them.
#pragma once

#include "tests/accessibility/AccessibleClient.h"
#include "tests/plugin/HostTest.h"

namespace velmora::test {

class DialogAccessibility : public VelmoraHostTest {
protected:
    DialogAccessibility() {
        db.AddHead("A0", std::string("first"));
        db.AddHead("H", std::string("the head"));
        db.AddLine("H", "01", std::string("a"));
        db.AddLine("H", "02", std::string("\xa5\xd2\xa4\x41"));  // 甲乙
        files.SetHead("H");
    }
};

inline HWND HeadGrid() {
    return ChildAt(Dialog(), HeadGridPoint());
}
inline HWND LineGrid() {
    return ChildAt(Dialog(), LineGridPoint());
}
inline HWND Navigator() {
    return ChildAt(Dialog(), NavigatorButtonPoint(0));
}
inline HWND ExitButton() {
    return ChildAt(Dialog(), ExitButtonPoint());
}

// The current row of a grid as its accessible table tells it: the row
// whose state is selected, -1 for none.
int SelectedRow(HWND grid);

}  // namespace velmora::test
