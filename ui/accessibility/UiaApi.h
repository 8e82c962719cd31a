// What we use of UI Automation, declared here where MinGW-w64's headers stop:
// the provider interfaces come from <uiautomationcore.h> and the property
// and pattern ids from <uiautomationclient.h>; the control pattern
// interfaces, the control type and event ids, the error codes and the
// core's functions are our own declarations (<uiautomationcoreapi.h> does
// not compile as C++). The functions are looked up in uiautomationcore.dll
// at run time (MinGW ships no import library for it, and a system without
// it simply gets no providers).
#pragma once

#include <uiautomationclient.h>
#include <uiautomationcore.h>

#include <memory>

#include "os/Library.h"

namespace ui::accessibility::uia {

// WM_GETOBJECT's object id for UI Automation's provider.
constexpr LONG kRootObjectId = -25;
// A runtime id's first part for an element below a window's own.
constexpr int kAppendRuntimeId = 3;

constexpr HRESULT kElementNotEnabled = HRESULT(0x80040200);
constexpr HRESULT kElementNotAvailable = HRESULT(0x80040201);
constexpr HRESULT kInvalidOperation = HRESULT(0x80131509);

constexpr CONTROLTYPEID kButton = 50000;
constexpr CONTROLTYPEID kEdit = 50004;
constexpr CONTROLTYPEID kText = 50020;
constexpr CONTROLTYPEID kToolBar = 50021;
constexpr CONTROLTYPEID kDataGrid = 50028;
constexpr CONTROLTYPEID kDataItem = 50029;
constexpr CONTROLTYPEID kWindow = 50032;
constexpr CONTROLTYPEID kPane = 50033;
constexpr CONTROLTYPEID kHeader = 50034;
constexpr CONTROLTYPEID kHeaderItem = 50035;
constexpr CONTROLTYPEID kTitleBar = 50037;

constexpr EVENTID kStructureChanged = 20002;
constexpr EVENTID kFocusChanged = 20005;
constexpr EVENTID kInvoked = 20009;
constexpr EVENTID kElementSelected = 20012;

enum StructureChangeType { kChildrenInvalidated = 2 };
enum RowOrColumnMajor { kRowMajor = 0 };

// The control patterns' provider interfaces (their layouts and ids are
// UI Automation's).
struct IInvokeProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};
struct IValueProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetValue(LPCWSTR value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Value(BSTR* value) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsReadOnly(BOOL* read_only) = 0;
};
struct IGridProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetItem(int row, int column,
                                              IRawElementProviderSimple** item) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowCount(int* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnCount(int* count) = 0;
};
struct IGridItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Row(int* row) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Column(int* column) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowSpan(int* span) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ColumnSpan(int* span) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContainingGrid(IRawElementProviderSimple** grid) = 0;
};
struct ITableProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaders(SAFEARRAY** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaders(SAFEARRAY** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RowOrColumnMajor(RowOrColumnMajor* major) = 0;
};
struct ITableItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetRowHeaderItems(SAFEARRAY** headers) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColumnHeaderItems(SAFEARRAY** headers) = 0;
};
struct ISelectionProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetSelection(SAFEARRAY** selection) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CanSelectMultiple(BOOL* multiple) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelectionRequired(BOOL* required) = 0;
};
struct ISelectionItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Select() = 0;
    virtual HRESULT STDMETHODCALLTYPE AddToSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveFromSelection() = 0;
    virtual HRESULT STDMETHODCALLTYPE get_IsSelected(BOOL* selected) = 0;
    virtual HRESULT STDMETHODCALLTYPE
    get_SelectionContainer(IRawElementProviderSimple** container) = 0;
};
struct IScrollItemProvider : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ScrollIntoView() = 0;
};

// The functions of uiautomationcore.dll the providers' side calls.
struct Core {
    LRESULT(WINAPI* ReturnRawElementProvider)(HWND, WPARAM, LPARAM, IRawElementProviderSimple*);
    HRESULT(WINAPI* HostProviderFromHwnd)(HWND, IRawElementProviderSimple**);
    HRESULT(WINAPI* DisconnectProvider)(IRawElementProviderSimple*);
    HRESULT(WINAPI* RaiseAutomationEvent)(IRawElementProviderSimple*, EVENTID);
    HRESULT(WINAPI* RaiseAutomationPropertyChangedEvent)
    (IRawElementProviderSimple*, PROPERTYID, VARIANT, VARIANT);
    // Null where the system has none that works.
    HRESULT(WINAPI* RaiseStructureChangedEvent)
    (IRawElementProviderSimple*, StructureChangeType, int*, int);
    BOOL(WINAPI* ClientsAreListening)();
    os::Library library;  // holds the functions' module
};

// The core with every function found; null when the system has none.
std::shared_ptr<const Core> LoadCore();

}  // namespace ui::accessibility::uia

__CRT_UUID_DECL(ui::accessibility::uia::IInvokeProvider, 0x54FCB24B, 0xE18E, 0x47A2, 0xB4, 0xD3,
                0xEC, 0xCB, 0xE7, 0x75, 0x99, 0xA2)
__CRT_UUID_DECL(ui::accessibility::uia::IValueProvider, 0xC7935180, 0x6FB3, 0x4201, 0xB1, 0x74,
                0x7D, 0xF7, 0x3A, 0xDB, 0xF6, 0x4A)
__CRT_UUID_DECL(ui::accessibility::uia::IGridProvider, 0xB17D6187, 0x0907, 0x464B, 0xA1, 0x68, 0x0E,
                0xF1, 0x7A, 0x15, 0x72, 0xB1)
__CRT_UUID_DECL(ui::accessibility::uia::IGridItemProvider, 0xD02541F1, 0xFB81, 0x4D64, 0xAE, 0x32,
                0xF5, 0x20, 0xF8, 0xA6, 0xDB, 0xD1)
__CRT_UUID_DECL(ui::accessibility::uia::ITableProvider, 0x9C860395, 0x97B3, 0x490A, 0xB5, 0x2A,
                0x85, 0x8C, 0xC2, 0x2A, 0xF1, 0x66)
__CRT_UUID_DECL(ui::accessibility::uia::ITableItemProvider, 0xB9734FA6, 0x771F, 0x4D78, 0x9C, 0x90,
                0x25, 0x17, 0x99, 0x93, 0x49, 0xCD)
__CRT_UUID_DECL(ui::accessibility::uia::ISelectionProvider, 0xFB8B03AF, 0x3BDF, 0x48D4, 0xBD, 0x36,
                0x1A, 0x65, 0x79, 0x3B, 0xE1, 0x68)
__CRT_UUID_DECL(ui::accessibility::uia::ISelectionItemProvider, 0x2ACAD808, 0xB2D4, 0x452D, 0xA4,
                0x07, 0x91, 0xFF, 0x1A, 0xD1, 0x67, 0xB2)
__CRT_UUID_DECL(ui::accessibility::uia::IScrollItemProvider, 0x2360C714, 0x4BF1, 0x4B26, 0xBA, 0x65,
                0x9B, 0x21, 0x31, 0x61, 0x27, 0xEB)
