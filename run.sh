#!/usr/bin/env bash
# Builds the engine (installing the tools it needs) and starts it on standard input.
# What it does goes to standard error, a line a step; standard output is the engine's.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh >&2
tools/pgo_build.sh build >&2
# The engine and its tools: the tools the training built are instrumented, and are
# compiled again here with the profile, like the engine.
printf 'run.sh: compile the engine, talvex-bench and talvex-perft with the profile ... ' >&2
t=$SECONDS
if ! cmake --build build -j"$(nproc)" --target talvex talvex-bench talvex-perft >build/run-build.log 2>&1; then
  printf 'failed\n---- the last lines of build/run-build.log:\n' >&2
  tail -40 build/run-build.log >&2
  exit 1
fi
printf '%d s\n' $((SECONDS - t)) >&2
echo 'run.sh: build/talvex is running: it reads UCI commands ("uci", "isready", "position startpos", "go depth 8", "quit")' >&2
exec build/talvex
