/*
 * Reads window pixels back, measures how sharply neighbouring columns or rows differ, and starts
 * an external screenshot. A seam shows up as a large value in the list from NeighbourSteps.
 */
#include "tests/dpi/WindowPixels.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "tests/support/win32/ChildProcess.h"
#include "tests/support/win32/ScreenPixels.h"
#include "ui/framework/Gdi.h"

namespace velmora::test {
namespace {

int Channel(uint32_t pixel, int shift) {
    return int((pixel >> shift) & 0xFF);
}

// The largest difference among the three low bytes; the top byte is ignored. For 0x102030 and
// 0x10253C the differences are 12, 5 and 0, so the step is 12.
int Step(uint32_t a, uint32_t b) {
    int step = 0;
    for (int shift : {0, 8, 16})
        step = std::max(step, std::abs(Channel(a, shift) - Channel(b, shift)));
    return step;
}

}  // namespace

WindowPixels WindowPixels::Of(HWND window, const RECT& part) {
    ui::WindowDC dc(window);
    return {part.right - part.left, part.bottom - part.top, DcPixels(dc.Get(), part)};
}

std::vector<int> NeighbourSteps(const WindowPixels& p, bool across_columns) {
    std::vector<int> steps;
    const int lines = across_columns ? p.height : p.width;
    const int count = across_columns ? p.width : p.height;
    // A picture of n columns gives n - 1 steps, and one of a single column or none gives an empty
    // list.
    for (int i = 0; i + 1 < count; ++i) {
        int step = 0;
        for (int j = 0; j < lines; ++j)
            step = std::max(step, across_columns ? Step(p.At(i, j), p.At(i + 1, j))
                                                 : Step(p.At(j, i), p.At(j, i + 1)));
        steps.push_back(step);
    }
    return steps;
}

std::string StartScreenshot(const std::string& name) {
    const char* folder = std::getenv("VELMORA_SCREENSHOT_DIR");
    if (!folder || !*folder) return {};
    const std::string file = std::string(folder) + "/" + name + ".png";
    std::string dos = "Z:" + file;
    std::replace(dos.begin(), dos.end(), '/', '\\');
    // An older picture is deleted first, so that the file's presence can signal that the new one
    // is complete.
    DeleteFileA(dos.c_str());
    // Wine starts a Unix program named by its path on drive Z: and hands it
    // its arguments as they are, but cannot wait for it: the picture is
    // written aside and renamed when complete.
    std::string command = "Z:\\bin\\bash -c \"'" VELMORA_SOURCE_DIR "/scripts/screenshot.sh' '" +
                          file + ".part.png' && mv '" + file + ".part.png' '" + file + "'\"";
    try {
        const ChildProcess screenshot(command);
    } catch (const std::runtime_error&) {
        return {};
    }
    // The path is returned while the picture may still be in the making. The mv runs only after
    // the script succeeds, so a failed script leaves no file under this name.
    return dos;
}

}  // namespace velmora::test
