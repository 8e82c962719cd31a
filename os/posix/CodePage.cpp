// Natively the ANSI code page is taken to be 950, as on the users' machines.
#include "os/CodePage.h"

#include <iconv.h>

namespace os {
namespace {

// Owns one iconv descriptor. When the pair of encodings cannot be opened, Convert hands its input
// back unchanged.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    std::string Convert(std::string_view in) {
        if (cd_ == reinterpret_cast<iconv_t>(-1) || in.empty()) return std::string(in);
        // Four output bytes per input byte leave room for growth: a two-byte CP950 character can
        // take three in UTF-8.
        std::string out(in.size() * 4 + 4, '\0');
        char* src = const_cast<char*>(in.data());
        size_t src_left = in.size();
        char* dst = out.data();
        size_t dst_left = out.size();
        while (src_left > 0) {
            if (iconv(cd_, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
                if (dst_left == 0) break;
                *dst++ = '?';  // unmappable: keep going, as the Windows converters do
                --dst_left;
                ++src;
                --src_left;
            }
        }
        // What is left of dst_left is unused tail.
        out.resize(out.size() - dst_left);
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

unsigned AnsiCodePage() {
    return 950;
}

// Big5's lead bytes; the code pages of other systems are not known here.
bool IsLeadByteOf(unsigned code_page, unsigned char byte) {
    return code_page == 950 && byte >= 0x81 && byte <= 0xFE;
}

std::string Utf8ToAnsi(std::string_view utf8) {
    return Converter("CP950", "UTF-8").Convert(utf8);
}
std::string AnsiToUtf8(std::string_view ansi) {
    return Converter("UTF-8", "CP950").Convert(ansi);
}

}  // namespace os
