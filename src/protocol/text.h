// Comparing command texts.
#pragma once

#include <cstring>

// Two NUL-terminated texts are equal.
inline bool Texts_equal(const char* a, const char* b) { return std::strcmp(a, b) == 0; }
