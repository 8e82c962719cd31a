// libFuzzer target: see fuzz/InputChecks.h.
#include "fuzz/InputChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzcheck::CheckStoredSkinPayload(data, size);
    return 0;
}
