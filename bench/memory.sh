#!/usr/bin/env bash
# Memory of the game in a level: the resident set in a real window and the heap peak.
#
#   bench/memory.sh BINARY [DISPLAY] [SCENE]
#
# With DISPLAY (an Xvfb server, 1280x720x24): starts the level in a window, waits 4 s and prints
# its resident memory (VmRSS, VmHWM). Always: runs the level headless for 300 frames under
# valgrind's massif and prints the heap peak (malloc and new, SDL's pixels included). The raster
# cache goes to a fresh temporary folder unless XDG_CACHE_HOME is set, so pass one that was filled
# by an earlier start to measure a second launch.
#
# Figures (level 1-1, shared machine at load average 45-55, 2026-12): heap peak 83.4 MB when every
# atlas page was held twice (a surface and a texture), 29-30 MB with pages that give their pixels
# to the texture; window RSS under Xvfb 206-208 MB then, 154-167 MB now, 67 MB of which is Mesa's
# llvmpipe (libLLVM and swrast_dri).
set -euo pipefail
bin=$(realpath "$1")
display=${2:-}
scene=${3:-1-1}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CACHE_HOME=${XDG_CACHE_HOME:-$tmp/cache}
if [ -n "$display" ]; then
  DISPLAY=$display "$bin" --scene "$scene" --data-dir "$tmp/data" >/dev/null 2>&1 &
  pid=$!
  sleep 4
  grep -E 'VmRSS|VmHWM' "/proc/$pid/status" | tr -s ' \t' ' ' | sed 's/^/window: /'
  kill "$pid"
  wait "$pid" 2>/dev/null || true
fi
valgrind --tool=massif --pages-as-heap=no --massif-out-file="$tmp/massif.out" \
  "$bin" --headless --scene "$scene" --data-dir "$tmp/data2" --frames 300 >/dev/null 2>&1
peak=$(grep -E '^mem_heap_B=' "$tmp/massif.out" | cut -d= -f2 | sort -n | tail -1)
echo "headless heap peak: $((peak / 1024 / 1024)) MB ($peak bytes, massif)"
