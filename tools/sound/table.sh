#!/usr/bin/env bash
# Prints a markdown table of every committed clip: length, peak and RMS level (from sox stats), size.
set -euo pipefail
cd "$(dirname "$0")/../../assets/sounds"
echo "| clip | length s | peak dB | RMS dB | bytes |"
echo "|---|---|---|---|---|"
for f in $(find . -name '*.ogg' | sort); do
  s=$(sox "$f" -n stats 2>&1)
  len=$(awk '/^Length s/ {print $3}' <<<"$s")
  pk=$(awk '/^Pk lev dB/ {print $4}' <<<"$s")
  rms=$(awk '/^RMS lev dB/ {print $4}' <<<"$s")
  echo "| ${f#./} | $len | $pk | $rms | $(stat -c %s "$f") |"
done
