// libFuzzer target: see fuzz/InputChecks.h.
#include "fuzz/InputChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzcheck::CheckStoredSkin(data, size);
    return 0;
}
