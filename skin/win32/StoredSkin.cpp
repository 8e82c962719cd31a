#include "skin/win32/StoredSkin.h"

#include <windows.h>

#include "skin/format/SkinFile.h"
#include "ui/framework/Window.h"

namespace skin {

void TbsCompressedStoredSkin::LoadFromResource(const wchar_t* name) {
    // Resource memory belongs to the module and needs no freeing.
    HMODULE module = ui::ModuleInstance();
    HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    DWORD size = found ? SizeofResource(module, found) : 0;
    // A failed step hands null or 0 to the next, so this one check covers finding, loading and
    // locking.
    if (!data || size == 0) throw ESkinError("The built-in skin is missing from the module.");
    auto bytes = static_cast<const uint8_t*>(data);
    bytes_.assign(bytes, bytes + size);
}

}  // namespace skin
