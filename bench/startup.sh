#!/usr/bin/env bash
# First-picture times of a start in a real window, first and second launch, for one or more builds
# side by side (interleaved rounds, medians).
#
#   bench/startup.sh DISPLAY ROUNDS BINARY...
#
# DISPLAY is an Xvfb server (1280x720x24). For each round and each binary: the privacy window (a
# fresh profile), the world map and level 1-1 (--scene), each once with an empty raster cache
# (first launch) and once with the cache that start left (second launch). A time is when the
# screen first shows that picture (bench/first-picture.py --until), in seconds from the start.
set -euo pipefail
display=$1
rounds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
declare -A times
for ((r = 0; r < rounds; r++)); do
  for bin in "$@"; do
    for scene in privacy map level; do
      case $scene in
        privacy) args=(); until=600 ;;
        map) args=(--scene 1.GreenForest); until=2000 ;;
        level) args=(--scene 1-1); until=2000 ;;
      esac
      rm -rf "$tmp/cache"
      for launch in first second; do
        rm -rf "$tmp/data"
        t=$(XDG_CACHE_HOME="$tmp/cache" python3 "$here/first-picture.py" --until "$until" "$bin" "$display" \
          "${args[@]}" --data-dir "$tmp/data")
        times["$bin $scene $launch"]+="${t:-9.999} "
      done
    done
  done
done
for bin in "$@"; do
  for scene in privacy map level; do
    for launch in first second; do
      list=${times["$bin $scene $launch"]}
      median=$(echo "$list" | tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END{print a[int((NR+1)/2)]}')
      echo "$bin  $scene  $launch launch: median $median s  (all: $list)"
    done
  done
done
