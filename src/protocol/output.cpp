/*
 * Writes protocol text and integers straight to standard output, which the platform readies first.
 */
#include "protocol/output.h"

#include <cstdio>

#include "protocol/platform.h"

void Output_init() {
  Platform_prepare_output();
  std::setvbuf(stdout, nullptr, _IONBF, 0);
}

void Write_text(const char* text) { std::fputs(text, stdout); }

void Write_int(std::int64_t value) { std::printf("%lld", static_cast<long long>(value)); }
