// The module's current head code: the only state that outlives a dialog run.
// Written only by the dialog's close step, read only by GetCurID, which hands
// out the address of this storage itself.
#pragma once

#include "dialog/CurIdText.h"

extern dialog::CurIdText CurID;
