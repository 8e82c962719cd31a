// What a window shows, read back from its device context, and the seam test
// on a skinned panel's picture.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::test {

// The client area of `window` as 32-bit pixels, top row first.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bgra;

    // `part` of the client area (client coordinates).
    static WindowPixels Of(HWND window, const RECT& part);
    uint32_t At(int x, int y) const { return bgra[size_t(y) * size_t(width) + size_t(x)]; }
};

// For each pair of neighbouring columns (`across_columns`) or rows, the
// largest difference of a colour channel between them: steps[i] is between
// column (row) i and i + 1.
std::vector<int> NeighbourSteps(const WindowPixels& pixels, bool across_columns);

// Starts saving the whole display as `name`.png in the test run's screenshot
// folder (VELMORA_SCREENSHOT_DIR) through the project's screenshot script,
// and returns the file's path on drive Z:; empty when there is no folder.
// The file appears once it is complete; the display must not change before.
std::string StartScreenshot(const std::string& name);

}  // namespace velmora::test
