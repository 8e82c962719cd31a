/* A host linked against the package's import library instead of loading the
 * module by hand: linking it proves the library names both exports as the
 * module exports them. Built without a C runtime, never run. */
#define VELMORA_IMPORTS
#include "VelmoraHost.h"

int ImportProbe(void) {
    return GetCurID()[0] + ShowDlg();
}
