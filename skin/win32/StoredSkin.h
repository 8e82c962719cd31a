// TbsCompressedStoredSkin: a stored-skin file held by the module, as the
// built-in skin of a form. It only holds the bytes; TbsSkinData reads them.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace skin {

// The resource name under which the build embeds the built-in skin.
inline constexpr const wchar_t* kBuiltinSkinResource = L"VELMORA_SKIN";

class TbsCompressedStoredSkin {
public:
    // Takes the RCDATA resource `name` of the module that holds this code
    // (Velmora.dll, or the program it is linked into). Throws ESkinError
    // when the module has no such resource.
    void LoadFromResource(const wchar_t* name = kBuiltinSkinResource);

    // Takes a stored-skin file's bytes as they are (tests, other skins).
    void LoadFromBytes(std::vector<uint8_t> bytes) { bytes_ = std::move(bytes); }

    bool Empty() const { return bytes_.empty(); }
    std::span<const uint8_t> Bytes() const { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace skin

using skin::TbsCompressedStoredSkin;
