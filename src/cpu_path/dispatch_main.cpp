// The entry of a dispatched program (the engine, talvex-bench or talvex-perft):
// the program's code is compiled once per processor path, each copy in its own
// namespace; this picks the path once, fills that copy's start-up tables and
// runs its main. Nothing after this point goes through the choice again.
#include "cpu_path/cpu_path.h"

#define TALVEX_DECLARE_PATH(ns)            \
  namespace ns {                           \
  void Fill_slider_lookups();              \
  int Program_main(int argc, char** argv); \
  }
TALVEX_DECLARE_PATH(talvex_path_generic)
TALVEX_DECLARE_PATH(talvex_path_popcnt)
#ifdef TALVEX_PATH_PEXT_BUILT
TALVEX_DECLARE_PATH(talvex_path_pext)
#endif

int main(int argc, char** argv) {
  switch (Start_up_path()) {
#ifdef TALVEX_PATH_PEXT_BUILT
    case CpuPath::pext:
      talvex_path_pext::Fill_slider_lookups();
      return talvex_path_pext::Program_main(argc, argv);
#else
    case CpuPath::pext:
#endif
    case CpuPath::popcnt:
      talvex_path_popcnt::Fill_slider_lookups();
      return talvex_path_popcnt::Program_main(argc, argv);
    default:
      talvex_path_generic::Fill_slider_lookups();
      return talvex_path_generic::Program_main(argc, argv);
  }
}
