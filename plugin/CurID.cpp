#include "plugin/CurID.h"

// Zero-initialised: empty text from the moment the module is loaded.
dialog::CurIdText CurID;
