// What must hold for any input of the two readers that take files from
// outside: they answer with their result or their own error, never crash,
// hang or read outside the input. Shared by the libFuzzer targets and the
// test that replays the saved inputs.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fuzzcheck {

// The connection-file parser: parses the bytes, reads the sections the
// connection reads and some named by the input; every entry read back must
// be one of its section's lines.
void CheckDbxIniFile(const uint8_t* data, size_t size);

// The stored-skin reader: a skin it accepts must be written and read back
// unchanged; anything else must be refused with ESkinError.
void CheckStoredSkin(const uint8_t* data, size_t size);

// The same for the payload alone: the bytes are packed into a file with a
// sound header and zlib stream, so that mutations reach the payload reader.
void CheckStoredSkinPayload(const uint8_t* data, size_t size);

}  // namespace fuzzcheck
