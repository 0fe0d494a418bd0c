// Every system header the engine and its tools include, and the platform
// layer's declarations, included once before
// a source is wrapped in its processor path's namespace (the copy's own
// includes of them are then empty). A source that includes a header missing
// here fails to compile in the dispatched build: add it here.
#pragma once

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The platform layer is shared: compiled once, outside the paths.
#include "protocol/platform.h"
