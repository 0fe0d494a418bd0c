/*
 * Picks the processor path: Processor_path reads cpuid for popcount, BMI1, BMI2, LZCNT, vendor and
 * family; Start_up_path lets an environment name lower that result; Cpu_path_name supplies the
 * names that matching uses.
 */
#include "cpu_path/cpu_path.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

#if defined(__i386__) || defined(__x86_64__)
#include <cpuid.h>
#endif

CpuPath Processor_path() {
#if defined(__i386__) || defined(__x86_64__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(0, &a, &b, &c, &d)) return CpuPath::generic;
  const unsigned highest_leaf = a;
  const bool amd = b == 0x68747541u && d == 0x69746e65u && c == 0x444d4163u;  // "AuthenticAMD"
  if (!__get_cpuid(1, &a, &b, &c, &d)) return CpuPath::generic;
  const unsigned base_family = (a >> 8) & 0xFu;
  // The extended family counts only when the base is 0xF: base 0xF with extended 0x0A gives 25.
  const unsigned family = base_family == 0xFu ? base_family + ((a >> 20) & 0xFFu) : base_family;
  if (!((c >> 23) & 1u)) return CpuPath::generic;  // no popcount
#if defined(__x86_64__)
  bool bmi = false;
  // Leaf 7 is read only if leaf 0 reports it; bits 3 and 8 are BMI1 and BMI2.
  if (highest_leaf >= 7 && __get_cpuid_count(7, 0, &a, &b, &c, &d)) bmi = ((b >> 3) & 1u) && ((b >> 8) & 1u);
  bool lzcnt = false;
  // The extended leaf's existence is checked before LZCNT's bit is read.
  if (__get_cpuid(0x80000000u, &a, &b, &c, &d) && a >= 0x80000001u && __get_cpuid(0x80000001u, &a, &b, &c, &d))
    lzcnt = (c >> 5) & 1u;
  // AMD processors before Zen 3 (family 25) run PEXT in microcode, slowly.
  if (bmi && lzcnt && !(amd && family < 25)) return CpuPath::pext;
#else
  (void)highest_leaf;
  (void)amd;
  (void)family;
#endif
  return CpuPath::popcnt;
#else
  return CpuPath::generic;
#endif
}

CpuPath Start_up_path() {
  const CpuPath best = Processor_path();
  const char* asked = std::getenv("TALVEX_CPU_PATH");
  if (!asked) return best;
  for (CpuPath path : {CpuPath::generic, CpuPath::popcnt, CpuPath::pext})
    if (std::strcmp(asked, Cpu_path_name(path)) == 0 && path <= best) return path;
  return best;
}

const char* Cpu_path_name(CpuPath path) {
  switch (path) {
    case CpuPath::pext:
      return "pext";
    case CpuPath::popcnt:
      return "popcnt";
    default:
      return "generic";
  }
}
