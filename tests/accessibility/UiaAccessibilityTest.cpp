// The dialog through UI Automation: what Wine's client can read (control
// types, names, the fragment trees) through the client on a thread of its
// own, and the patterns (grid, table, value, selection, invoke) through the
// providers the dialog hands out, reached in this process; real keys and
// a real database on the other side. Both views tell the same names.
#include <gtest/gtest.h>

#include <algorithm>

#include "os/CodePage.h"
#include "tests/accessibility/DialogAccessibility.h"
#include "tests/accessibility/UiaClient.h"

namespace velmora::test {
namespace {

using namespace ui::accessibility::uia;

// An owned reference to a COM interface, released at the end.
template <typename T>
class Ref {
public:
    // Takes over a reference the caller already owns; it does not add one.
    explicit Ref(T* owned = nullptr) : p_(owned) {}
    ~Ref() {
        if (p_) p_->Release();
    }
    // The source is left empty, so the reference is released once. There is no assignment: a Ref
    // that has to change its object does so through out().
    Ref(Ref&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    T* operator->() const { return p_; }
    T* get() const { return p_; }
    // The address for a call that returns an owned pointer. It does not release what is held, so
    // pass it from an empty Ref, or swap through it as NavigatorButton does.
    T** out() { return &p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Hands the reference to the caller, who then has to release it.
    T* Detach() { return std::exchange(p_, nullptr); }

private:
    T* p_;
};

// The provider of a window's own object, empty if there is none.
Ref<IRawElementProviderSimple> Provider(HWND window, LONG object_id = OBJID_CLIENT) {
    return Ref<IRawElementProviderSimple>(ProviderOf(window, object_id));
}

// A cell's provider through the grid pattern of its table.
Ref<IRawElementProviderSimple> Cell(HWND grid, int row, int column) {
    // Row and column count from 0 and leave the header out: 1, 1 is the second line's second
    // column. The result is empty when the table has no grid pattern or no such cell.
    Ref<IRawElementProviderSimple> table = Provider(grid);
    Ref<IGridProvider> pattern(PatternOf<IGridProvider>(table.get(), UIA_GridPatternId));
    Ref<IRawElementProviderSimple> cell;
    if (pattern) pattern->GetItem(row, column, cell.out());
    return cell;
}

// The navigator's button `index` (0 First ... 9 Refresh) through the
// fragment navigation of its tool bar.
Ref<IRawElementProviderSimple> NavigatorButton(int index) {
    // Walks from the first child to the next sibling `index` times: for 2, from First over Prior
    // to Next. The result is empty if the bar is missing or has too few buttons.
    Ref<IRawElementProviderSimple> bar = Provider(Navigator());
    Ref<IRawElementProviderFragment> at;
    if (!bar) return Ref<IRawElementProviderSimple>();
    bar->QueryInterface(__uuidof(IRawElementProviderFragment), reinterpret_cast<void**>(at.out()));
    Ref<IRawElementProviderFragment> button;
    if (at) at->Navigate(NavigateDirection_FirstChild, button.out());
    for (int i = 0; i < index && button; ++i) {
        // The sibling is fetched into a plain pointer while the current button is still held,
        // since the call is made on that button.
        IRawElementProviderFragment* next = nullptr;
        button->Navigate(NavigateDirection_NextSibling, &next);
        Ref<IRawElementProviderFragment> was(next);
        // After the swap `button` holds the sibling and `was` the old node, which is released at
        // the end of the pass. Past the last sibling `button` becomes empty and the loop stops.
        std::swap(*button.out(), *was.out());
    }
    // Navigation yields fragments, but the property and pattern helpers take the simple interface.
    Ref<IRawElementProviderSimple> simple;
    if (button)
        button->QueryInterface(__uuidof(IRawElementProviderSimple),
                               reinterpret_cast<void**>(simple.out()));
    return simple;
}

// The text of the value pattern. A missing pattern or a failed call gives a marker, so it cannot
// be mistaken for an empty cell.
std::wstring ValueOf(IRawElementProviderSimple* cell) {
    Ref<IValueProvider> value(PatternOf<IValueProvider>(cell, UIA_ValuePatternId));
    BSTR text = nullptr;
    if (!value || value->get_Value(&text) != S_OK) return L"<no value>";
    // The caller owns the BSTR, so its text is copied by its own length and then freed.
    std::wstring taken(text, SysStringLen(text));
    SysFreeString(text);
    return taken;
}

// Without a value pattern this gives E_NOINTERFACE, which differs from the refusals the cases
// expect, so a missing pattern does not pass for one.
HRESULT SetValueOf(IRawElementProviderSimple* cell, const std::wstring& text) {
    Ref<IValueProvider> value(PatternOf<IValueProvider>(cell, UIA_ValuePatternId));
    return value ? value->SetValue(text.c_str()) : E_NOINTERFACE;
}

// "row,column" of a grid item.
std::string Place(IRawElementProviderSimple* cell) {
    Ref<IGridItemProvider> item(PatternOf<IGridItemProvider>(cell, UIA_GridItemPatternId));
    // These stay -1 without the pattern, giving "-1,-1", which is no real place.
    int row = -1, column = -1;
    if (item) {
        item->get_Row(&row);
        item->get_Column(&column);
    }
    return std::to_string(row) + "," + std::to_string(column);
}

// One line per entry in UTF-8, for the failure messages.
std::string Joined(const std::vector<std::wstring>& lines) {
    std::wstring all;
    for (const std::wstring& l : lines) all += l + L"\n";
    return os::WideToUtf8(all);
}

// The names of a grid's nodes as Active Accessibility reads them, in the
// order UiaTree lists them.
std::vector<std::wstring> AccessibleNames(HWND grid) {
    // Goes depth first: the table, then each row followed by its cells. Cells are simple elements,
    // so their names are asked of the row by child id.
    std::vector<std::wstring> names;
    AccessibleRef table = AccessibleRef::FromWindow(grid);
    names.push_back(table.Name());
    for (long r = 1; r <= table.ChildCount(); ++r) {
        AccessibleRef row = table.Child(r);
        names.push_back(row.Name());
        for (long c = 1; c <= row.ChildCount(); ++c) names.push_back(row.Name(c));
    }
    return names;
}

std::vector<std::wstring> NamesOf(const std::vector<std::wstring>& uia_lines) {
    std::vector<std::wstring> names;
    for (const std::wstring& line : uia_lines) {
        // Skips the indentation, then finds the space after the control type: in "  dataitem 01 a"
        // the type starts at 2, the space is at 10, and the name is "01 a". A line with nothing
        // after that space, like the header's, gives an empty name.
        const size_t name = line.find(L' ', line.find_first_not_of(L' '));
        names.push_back(name == std::wstring::npos ? L"" : line.substr(name + 1));
    }
    return names;
}

// A grid's lines from UiaTree without its header's three.
std::vector<std::wstring> WithoutHeader(std::vector<std::wstring> lines) {
    // Drops entries 1 to 3, the header and its two column items, and keeps the table at 0. This
    // fits grids of two columns; a shorter list is left as it is and then fails the comparison.
    if (lines.size() >= 4) lines.erase(lines.begin() + 1, lines.begin() + 4);
    return lines;
}

// The elements of an array of providers as UiaLine reads them.
std::vector<std::wstring> LinesIn(SAFEARRAY* elements) {
    // Takes the array over and destroys it at the end, so the caller must not use it again. A null
    // array gives no lines, because `last` stays -1.
    std::vector<std::wstring> lines;
    LONG last = -1;
    if (elements) SafeArrayGetUBound(elements, 1, &last);
    for (LONG at = 0; at <= last; ++at) {
        IUnknown* element = nullptr;
        SafeArrayGetElement(elements, &at, &element);
        Ref<IRawElementProviderSimple> simple;
        if (element) {
            element->QueryInterface(__uuidof(IRawElementProviderSimple),
                                    reinterpret_cast<void**>(simple.out()));
            // SafeArrayGetElement returned a reference of its own, separate from the array's; the
            // query has added another, held by `simple`.
            element->Release();
        }
        lines.push_back(UiaLine(IntProperty(simple.get(), UIA_ControlTypePropertyId),
                                TextProperty(simple.get(), UIA_NamePropertyId)));
    }
    if (elements) SafeArrayDestroy(elements);
    return lines;
}

class UiaAccessibility : public DialogAccessibility {};

TEST_F(UiaAccessibility, TheClientReadsTheFragmentTreesWithTheirNames) {
    std::vector<std::wstring> line_grid, head_grid, navigator, exit, dialog;
    std::vector<std::wstring> msaa_line_grid, msaa_head_grid;
    VARIANT handle;
    VariantInit(&handle);
    HWND line_grid_window = nullptr;
    auto outcome = Run(
        {WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }), Do([&] {
             // The windows are looked up here, on the dialog's side, and only their handles go to
             // the client thread. The lambda refers to locals of this step, so the client's work
             // has to be done before the step returns.
             line_grid_window = LineGrid();
             msaa_line_grid = AccessibleNames(LineGrid());
             msaa_head_grid = AccessibleNames(HeadGrid());
             const HWND windows[] = {LineGrid(), HeadGrid(), Navigator(), ExitButton(), Dialog()};
             OnClientThread([&] {
                 // The number is how many levels below the element are read: 2 reaches a grid's
                 // cells, 1 the tool bar's buttons, 0 the element alone.
                 line_grid = UiaTree(windows[0], 2);
                 head_grid = UiaTree(windows[1], 2);
                 navigator = UiaTree(windows[2], 1);
                 exit = UiaTree(windows[3], 0);
                 dialog = UiaTree(windows[4], 2);
                 handle = UiaWindowProperty(windows[0], UIA_NativeWindowHandlePropertyId);
             });
         }),
         ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;

    // A row is named by its texts, a cell by its column's title, its text being its value. The
    // header has no name, so its line ends in a space.
    EXPECT_EQ(line_grid,
              (std::vector<std::wstring>{L"datagrid 本表頭的明細", L"  header ",
                                         L"    headeritem 序", L"    headeritem 內容",
                                         L"  dataitem 01 a", L"    edit 序", L"    edit 內容",
                                         L"  dataitem 02 甲乙", L"    edit 序", L"    edit 內容"}))
        << Joined(line_grid);
    // The same shape as the line grid, but its cells are of type text instead of edit, since
    // nothing can be typed here.
    EXPECT_EQ(head_grid,
              (std::vector<std::wstring>{
                  L"datagrid 表頭清單", L"  header ", L"    headeritem 代號",
                  L"    headeritem 說明", L"  dataitem A0 first", L"    text 代號",
                  L"    text 說明", L"  dataitem H the head", L"    text 代號", L"    text 說明"}))
        << Joined(head_grid);
    EXPECT_EQ(navigator,
              (std::vector<std::wstring>{
                  L"toolbar 明細導覽列", L"  button 第一筆", L"  button 上一筆", L"  button 下一筆",
                  L"  button 最後一筆", L"  button 新增", L"  button 刪除", L"  button 編輯",
                  L"  button 儲存", L"  button 取消", L"  button 重新整理"}))
        << Joined(navigator);
    EXPECT_EQ(exit, std::vector<std::wstring>{L"button 離開"});
    // Has to stop the test when it fails: the next check copies the first seven lines. Those are
    // the window and its title bar; what follows them is not compared.
    ASSERT_GE(dialog.size(), 7u) << Joined(dialog);
    EXPECT_EQ(
        std::vector<std::wstring>(dialog.begin(), dialog.begin() + 7),
        (std::vector<std::wstring>{L"window 側賣頭管理", L"  titlebar 側賣頭管理",
                                   L"    button 系統功能表", L"    button 捲起",
                                   L"    button 最小化", L"    button 最大化", L"    button 關閉"}))
        << Joined(dialog);
    // The handle arrives as a 32-bit integer and is widened to pointer size before the cast.
    EXPECT_TRUE(handle.vt == VT_I4 && HWND(LONG_PTR(handle.lVal)) == line_grid_window)
        << "the element is the line grid's window";

    // Both views tell the same names (Active Accessibility has no header).
    EXPECT_EQ(NamesOf(WithoutHeader(line_grid)), msaa_line_grid);
    EXPECT_EQ(NamesOf(WithoutHeader(head_grid)), msaa_head_grid);
}

TEST_F(UiaAccessibility, TheGridPatternsReadBothGrids) {
    auto outcome = Run(
        {WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }), Do([] {
             Ref<IRawElementProviderSimple> table = Provider(LineGrid());
             Ref<IGridProvider> grid(PatternOf<IGridProvider>(table.get(), UIA_GridPatternId));
             // A failed assertion leaves only this lambda; the exit click after it still runs and
             // closes the dialog.
             ASSERT_TRUE(grid);
             int rows = 0, columns = 0;
             grid->get_RowCount(&rows);
             grid->get_ColumnCount(&columns);
             // The header is not counted as a row.
             EXPECT_EQ(rows, 2);
             EXPECT_EQ(columns, 2);
             EXPECT_EQ(IntProperty(table.get(), UIA_ControlTypePropertyId), kDataGrid);

             // The second line's text column. Its name is the column's title, its automation id
             // the field, and its value the text itself.
             Ref<IRawElementProviderSimple> cell = Cell(LineGrid(), 1, 1);
             EXPECT_EQ(TextProperty(cell.get(), UIA_NamePropertyId), L"內容");
             EXPECT_EQ(TextProperty(cell.get(), UIA_AutomationIdPropertyId), L"LINE_NAME");
             EXPECT_EQ(ValueOf(cell.get()), L"甲乙");
             EXPECT_EQ(Place(cell.get()), "1,1");
             Ref<IGridItemProvider> item(
                 PatternOf<IGridItemProvider>(cell.get(), UIA_GridItemPatternId));
             Ref<IRawElementProviderSimple> container;
             // Leads from the cell back to its table, recognised by the table's name.
             item->get_ContainingGrid(container.out());
             EXPECT_EQ(TextProperty(container.get(), UIA_NamePropertyId), L"本表頭的明細");
             Ref<IValueProvider> value(PatternOf<IValueProvider>(cell.get(), UIA_ValuePatternId));
             // Starts as TRUE, so a call that leaves it untouched fails the check.
             BOOL read_only = TRUE;
             value->get_IsReadOnly(&read_only);
             EXPECT_FALSE(read_only);

             Ref<ITableProvider> shape(PatternOf<ITableProvider>(table.get(), UIA_TablePatternId));
             ASSERT_TRUE(shape);
             // Starts as a value outside the enum, so the check holds only if the provider has set
             // it.
             RowOrColumnMajor major = RowOrColumnMajor(-1);
             shape->get_RowOrColumnMajor(&major);
             EXPECT_EQ(major, kRowMajor);
             SAFEARRAY* headers = nullptr;
             shape->GetColumnHeaders(&headers);
             // LinesIn also destroys the array, here and for the cell's header below.
             EXPECT_EQ(LinesIn(headers),
                       (std::vector<std::wstring>{L"headeritem 序", L"headeritem 內容"}));
             Ref<ITableItemProvider> in_table(
                 PatternOf<ITableItemProvider>(cell.get(), UIA_TableItemPatternId));
             ASSERT_TRUE(in_table);
             // For a cell the array holds just the header of its own column.
             SAFEARRAY* header = nullptr;
             in_table->GetColumnHeaderItems(&header);
             EXPECT_EQ(LinesIn(header), std::vector<std::wstring>{L"headeritem 內容"});

             // The current cell is the selection.
             Ref<ISelectionProvider> selection(
                 PatternOf<ISelectionProvider>(table.get(), UIA_SelectionPatternId));
             SAFEARRAY* selected = nullptr;
             // The array is used right after this, so a failure has to end the step here.
             ASSERT_EQ(selection->GetSelection(&selected), S_OK);
             // The upper bound is the index of the last element, so 0 means exactly one.
             LONG last = -1, at = 0;
             SafeArrayGetUBound(selected, 1, &last);
             EXPECT_EQ(last, 0) << "one cell";
             IUnknown* first = nullptr;
             SafeArrayGetElement(selected, &at, &first);
             // The array can go before `first` is used, because SafeArrayGetElement gave `first`
             // its own reference.
             SafeArrayDestroy(selected);
             Ref<IRawElementProviderSimple> current;
             if (first)
                 first->QueryInterface(__uuidof(IRawElementProviderSimple),
                                       reinterpret_cast<void**>(current.out()));
             if (first) first->Release();
             // No key has moved the cursor yet, so it is on the first line's first column.
             EXPECT_EQ(Place(current.get()), "0,0");

             // The head grid: read only, and disabled.
             Ref<IRawElementProviderSimple> head = Cell(HeadGrid(), 1, 0);
             // The second head's first column. Its value can be read although the grid is
             // disabled.
             EXPECT_EQ(ValueOf(head.get()), L"H");
             EXPECT_EQ(IntProperty(head.get(), UIA_IsEnabledPropertyId), 0);
             EXPECT_EQ(IntProperty(head.get(), UIA_ControlTypePropertyId), kText);

             // The navigator's buttons invoke.
             Ref<IRawElementProviderSimple> next = NavigatorButton(2);
             EXPECT_EQ(TextProperty(next.get(), UIA_NamePropertyId), L"下一筆");
             EXPECT_EQ(TextProperty(next.get(), UIA_AutomationIdPropertyId), L"nbNext");
             EXPECT_TRUE(
                 Ref<IInvokeProvider>(PatternOf<IInvokeProvider>(next.get(), UIA_InvokePatternId)));
         }),
         ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
}

// Invoke does what a click does, in the dialog's own turn.
TEST_F(UiaAccessibility, InvokingNextAndTheExitButton) {
    // Takes the provider by value, so its reference is released once the press is done and none is
    // kept while the dialog closes.
    auto invoke = [](Ref<IRawElementProviderSimple> button) {
        Ref<IInvokeProvider> pattern(PatternOf<IInvokeProvider>(button.get(), UIA_InvokePatternId));
        EXPECT_TRUE(pattern && pattern->Invoke() == S_OK);
    };
    // There is no exit click at the end: invoking the exit button has to close the dialog. The
    // wait before it shows that Next took effect while the dialog was still open.
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
                        Do([&] { invoke(NavigatorButton(2)); }),
                        WaitFor([] { return SelectedRow(LineGrid()) == 1; }),
                        Do([&] { invoke(Provider(ExitButton())); })});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(velmora->CurID(), "H") << "the close step ran";
}

// Selecting a cell makes it the current one, as a click on it does; the
// head grid takes no selecting.
TEST_F(UiaAccessibility, SelectingACellMovesTheCursorThere) {
    // A cell without the pattern gives E_NOINTERFACE, which matches neither expected result.
    auto select = [](Ref<IRawElementProviderSimple> cell) {
        Ref<ISelectionItemProvider> item(
            PatternOf<ISelectionItemProvider>(cell.get(), UIA_SelectionItemPatternId));
        return item ? item->Select() : E_NOINTERFACE;
    };
    // Start as failures, so a step that did not run cannot look like a success.
    HRESULT line = E_FAIL, head = E_FAIL;
    std::wstring focused;
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }), Do([&] {
                            line = select(Cell(LineGrid(), 1, 1));
                            head = select(Cell(HeadGrid(), 0, 0));
                        }),
                        WaitFor([] { return SelectedRow(LineGrid()) == 1; }), Do([&] {
                            // The same cell as Cell(LineGrid(), 1, 1): Active Accessibility counts
                            // rows and cells from 1, the grid pattern from 0.
                            AccessibleRef row = AccessibleRef::FromWindow(LineGrid()).Child(2);
                            focused = Describe(row, 2);
                        }),
                        ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    EXPECT_EQ(line, S_OK);
    // The pattern is there but refuses, as the grid is disabled.
    EXPECT_EQ(head, kElementNotEnabled);
    EXPECT_EQ(focused, L"cell 內容=甲乙 [selected focused focusable]") << "the same in both views";
}

// What each view finds at a screen point, asked of a control's own object:
// "name=value" of the node, "<none>" outside it.
std::wstring MsaaFoundAt(HWND control, POINT at) {
    AccessibleRef object = AccessibleRef::FromWindow(control);
    VARIANT hit;
    VariantInit(&hit);
    if (!object || object.Get()->accHitTest(at.x, at.y, &hit) != S_OK) return L"<none>";
    AccessibleRef found;
    long child = CHILDID_SELF;
    // A number means the asked object itself or one of its simple elements, so the object is kept
    // and the number becomes the child id. Otherwise the hit is an object of its own, read as
    // CHILDID_SELF.
    if (hit.vt == VT_I4) {
        found = std::move(object);
        child = hit.lVal;
    } else if (hit.vt == VT_DISPATCH && hit.pdispVal) {
        IAccessible* accessible = nullptr;
        hit.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
        // The hit came with a reference, released once the IAccessible has been asked for; `found`
        // takes over the one the query returned.
        hit.pdispVal->Release();
        found.Reset(accessible);
    }
    // A node without a value ends in "=", the same form UiaFoundAt gives, so the two can be
    // compared with one expected text.
    return found.Name(child) + L"=" + found.Value(child).value_or(L"");
}

std::wstring UiaFoundAt(HWND control, POINT at) {
    Ref<IRawElementProviderSimple> object = Provider(control);
    Ref<IRawElementProviderFragmentRoot> root;
    if (object)
        object->QueryInterface(__uuidof(IRawElementProviderFragmentRoot),
                               reinterpret_cast<void**>(root.out()));
    Ref<IRawElementProviderFragment> found;
    // A point inside the pixel, as a client with subpixel positions asks.
    if (!root || root->ElementProviderFromPoint(at.x + 0.5, at.y + 0.5, found.out()) != S_OK ||
        !found)
        return L"<none>";
    Ref<IRawElementProviderSimple> simple;
    found->QueryInterface(__uuidof(IRawElementProviderSimple),
                          reinterpret_cast<void**>(simple.out()));
    // Buttons have no value pattern. They get an empty value here instead of the marker ValueOf
    // would return.
    Ref<IValueProvider> value(PatternOf<IValueProvider>(simple.get(), UIA_ValuePatternId));
    return TextProperty(simple.get(), UIA_NamePropertyId) + L"=" +
           (value ? ValueOf(simple.get()) : L"");
}

// A point finds the deepest node under it, the same in both views.
TEST_F(UiaAccessibility, APointFindsTheSameNodeInBothViews) {
    // A point and what has to be found there. The control and the point are functions, since they
    // are asked for only once the dialog is open.
    struct Probe {
        const char* what;
        HWND (*control)();
        POINT (*client)();  // in the dialog's client area
        std::wstring found;
    };
    // The last probe asks the line grid about a point that lies on the head grid, so the grid must
    // not claim it.
    const Probe probes[] = {
        {"the first line's text", LineGrid, [] { return LineGridAt(150, 27); }, L"內容=a"},
        {"navigator button 下一筆", Navigator, [] { return NavigatorButtonPoint(2); }, L"下一筆="},
        {"the exit button", ExitButton, ExitButtonPoint, L"離開="},
        {"outside the line grid", LineGrid, HeadGridPoint, L"<none>"},
    };
    std::vector<std::wstring> msaa, uia;
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }), Do([&] {
                            for (const Probe& probe : probes) {
                                POINT at = probe.client();
                                // Both views take screen coordinates, so the point is converted
                                // once and used for both.
                                ClientToScreen(Dialog(), &at);
                                msaa.push_back(MsaaFoundAt(probe.control(), at));
                                uia.push_back(UiaFoundAt(probe.control(), at));
                            }
                        }),
                        ClickExitButton()});
    // The loop below indexes both lists by probe, and a run that failed may have left them
    // shorter.
    ASSERT_FALSE(outcome.failed) << outcome.message;
    for (size_t i = 0; i < std::size(probes); ++i) {
        SCOPED_TRACE(probes[i].what);
        EXPECT_EQ(msaa[i], probes[i].found);
        EXPECT_EQ(uia[i], probes[i].found);
    }
}

// A cell, by row and column from 0, and the text to set in it.
struct SetValueCase {
    const char* name;
    HWND (*grid)();
    int row, column;
    std::wstring text;
    HRESULT refused;  // S_OK: taken
};

void PrintTo(const SetValueCase& c, std::ostream* out) {
    *out << c.name;
}

class UiaSetValue : public UiaAccessibility, public testing::WithParamInterface<SetValueCase> {};

// Set as typed: the line is then in its edit state with the new text, and
// a real Down key posts it. Refused where typing would be.
TEST_P(UiaSetValue, GoesThroughTypingAndIsRefusedWhereTypingIs) {
    const SetValueCase& c = GetParam();
    // Starts as a failure, so S_OK can come only from the call.
    HRESULT hr = E_FAIL;
    std::vector<Step> steps{
        WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
        Do([&] { hr = SetValueOf(Cell(c.grid(), c.row, c.column).get(), c.text); })};
    if (c.refused == S_OK) {
        // The cell has to show the new text before Down is pressed, so that the key posts this
        // edit.
        steps.push_back(
            WaitFor([&] { return ValueOf(Cell(c.grid(), c.row, c.column).get()) == c.text; }));
        steps.push_back(Do([] { Tap(VK_DOWN); }));
        // Down moves one row on, from 0 to 1. An accepted case therefore needs a line below its
        // own, and with two lines that means row 0.
        steps.push_back(WaitFor([&] { return SelectedRow(LineGrid()) == c.row + 1; }));
    }
    steps.push_back(ClickExitButton());
    auto outcome = Run(std::move(steps));
    EXPECT_FALSE(outcome.failed) << outcome.message;
    // Compared after the run for taken and refused texts alike.
    EXPECT_EQ(hr, c.refused);
    std::vector<std::string> lines{"H:01:a", "H:02:\xa5\xd2\xa4\x41"};
    // The database holds the text in the ANSI code page, so the expected line is converted. Only
    // the first line is replaced, which fits accepted cases on row 0; a refused one leaves both
    // lines as they were.
    if (c.refused == S_OK) lines[0] = "H:01:" + os::WideToAnsi(c.text);
    EXPECT_EQ(Lines(), lines);
}

// The head grid refuses because it is disabled; the other refusals are for the text itself, on a
// cell that takes typing. The long text has 101 characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, UiaSetValue,
    testing::Values(
        SetValueCase{"ChineseText", LineGrid, 0, 1, L"新的內容", S_OK},
        SetValueCase{"TheHeadGrid", HeadGrid, 1, 1, L"x", kElementNotEnabled},
        SetValueCase{"LongerThanTheField", LineGrid, 0, 1, std::wstring(101, L'x'), E_INVALIDARG},
        SetValueCase{"ACharacterTheCodePageLacks", LineGrid, 0, 1, L"a\u0E01", E_INVALIDARG},
        SetValueCase{"ALineBreak", LineGrid, 0, 1, L"a\r\nb", E_INVALIDARG}),
    [](const auto& info) { return std::string(info.param.name); });

// A client subscribed to the line grid hears the focus move and the value
// a post changed, raised with the WinEvents. Wine's client cannot subscribe
// yet: there the events are raised (and the run survives them) unheard.
TEST_F(UiaAccessibility, AClientHearsFocusAndValueChanges) {
    // Lives outside the steps because it is started in one, stopped in another and read after the
    // run.
    UiaEventWatch watch;
    bool subscribed = false;
    auto outcome = Run({WaitForDialog(), WaitFor([] { return FocusInLineGrid(Dialog()); }),
                        Do([&] { subscribed = watch.Start(LineGrid()); }),
                        Do([] { Tap(VK_TAB); }),    // to LINE_NAME of the first line
                        Do([] { TypeKeys("x"); }),  // begins the edit
                        Do([] { Tap(VK_DOWN); }),   // posts the line, to the next one
                        WaitFor([] { return SelectedRow(LineGrid()) == 1; }),
                        Do([&] { watch.Stop(); }), ClickExitButton()});
    // Checked before the skip, so a failed run is reported even where no events can be heard.
    EXPECT_FALSE(outcome.failed) << outcome.message;
    if (!subscribed) GTEST_SKIP() << "the client cannot subscribe (Wine 8's UiaAddEvent is a stub)";
    const std::vector<std::wstring> seen = watch.Seen();
    // Only asks that each event was heard, not how often or in what order, as the other keys raise
    // events too.
    EXPECT_NE(std::find(seen.begin(), seen.end(), L"focus"), seen.end()) << Joined(seen);
    EXPECT_NE(std::find(seen.begin(), seen.end(), L"property 30045"), seen.end()) << Joined(seen);
}

// A provider kept after the dialog closed fails cleanly and is freed by
// its last release.
TEST_F(UiaAccessibility, AProviderKeptPastTheDialogIsCutOff) {
    // A plain pointer, because the result of the last Release is checked and a Ref would release
    // it without telling.
    IRawElementProviderSimple* kept = nullptr;
    auto outcome = Run(
        {WaitForDialog(), Do([&] { kept = Cell(LineGrid(), 0, 0).Detach(); }), ClickExitButton()});
    EXPECT_FALSE(outcome.failed) << outcome.message;
    ASSERT_TRUE(kept);
    VARIANT name;
    VariantInit(&name);
    // The window is gone, so the provider has to answer with this error and not with a name it
    // remembers.
    EXPECT_EQ(kept->GetPropertyValue(UIA_NamePropertyId, &name), kElementNotAvailable);
    // A count of 0 means this was the last reference: nothing in the dialog's code still holds the
    // cell.
    EXPECT_EQ(kept->Release(), 0u);
}

}  // namespace
}  // namespace velmora::test
