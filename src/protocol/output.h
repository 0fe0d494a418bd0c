// Protocol output: standard output is unbuffered, so every piece reaches the
// pipe as soon as it is written, and its bytes are the same on every platform
// (on Windows too a line ends in a line feed alone).
#pragma once

#include <cstdint>

// Switches standard output to unbuffered mode (and on Windows to binary mode).
void Output_init();
void Write_text(const char* text);
void Write_int(std::int64_t value);
