# The WebAssembly build (preset wasm, Debian's emscripten), included by the
# top CMakeLists.txt after the engine library: the engine for a browser's Web
# Worker and for node (talvex-engine.js and talvex-engine.wasm, loaded by the
# npm package in web/talvex), and the bench, run with node or in a browser's
# worker (web/test/speed.mjs).

# The engine's input and output come from its host through this library.
set(TALVEX_WEB_LIBRARY ${CMAKE_SOURCE_DIR}/web/engine/input_library.js)

# Memory grows as the table needs it, up to 1024 MB of table and the rest.
set(TALVEX_WEB_LINK_OPTIONS
  -sALLOW_MEMORY_GROWTH=1
  -sMAXIMUM_MEMORY=2GB
  -sTOTAL_STACK=8MB
  -sFILESYSTEM=0
)

add_executable(talvex-engine web/engine/main.cpp)
target_link_libraries(talvex-engine PRIVATE talvex_engine)
target_link_options(talvex-engine PRIVATE
  ${TALVEX_WEB_LINK_OPTIONS}
  -sMODULARIZE=1
  -sEXPORT_NAME=TalvexEngine
  -sENVIRONMENT=web,worker,node
  -sEXPORTED_FUNCTIONS=_main,_talvex_take_lines
  --js-library ${TALVEX_WEB_LIBRARY}
)
set_property(TARGET talvex-engine APPEND PROPERTY LINK_DEPENDS ${TALVEX_WEB_LIBRARY})

add_executable(talvex-bench tools/bench.cpp)
target_link_libraries(talvex-bench PRIVATE talvex_engine)
target_compile_definitions(talvex-bench PRIVATE TALVEX_VERSION="${PROJECT_VERSION}")
target_link_options(talvex-bench PRIVATE ${TALVEX_WEB_LINK_OPTIONS} -sENVIRONMENT=web,worker,node --js-library ${TALVEX_WEB_LIBRARY})
