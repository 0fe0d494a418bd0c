// The processor paths: the engine's hot code is compiled once per path, each
// copy for the instructions of its path, and the program picks one copy at
// start-up from the processor's identification (cpuid):
//   generic  any processor of the architecture (x86-64: SSE2 and nothing more)
//   popcnt   the popcount instruction
//   pext     PEXT slider lookups with the other BMI1, BMI2 and LZCNT instructions,
//            where PEXT is fast (not AMD processors before Zen 3); 64-bit only
#pragma once

enum class CpuPath { generic, popcnt, pext };

// The fastest path this processor runs well; generic when it cannot tell.
CpuPath Processor_path();

// Processor_path(), or a slower path named by TALVEX_CPU_PATH in the
// environment (generic, popcnt or pext): a faster one than the processor runs
// is never taken.
CpuPath Start_up_path();

const char* Cpu_path_name(CpuPath path);

// The path the file that includes this was compiled for, from the compiler's
// own target macros: what the tools print.
inline const char* Compiled_path_description() {
#if defined(TALVEX_PEXT)
  return "pext (PEXT slider lookups, BMI1, BMI2, LZCNT and popcount)";
#elif defined(__POPCNT__)
  return "popcnt (the popcount instruction)";
#else
  return "generic (no popcount or BMI instructions)";
#endif
}
