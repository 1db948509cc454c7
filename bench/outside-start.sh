#!/usr/bin/env bash
# The start of the program `make run` starts, beside the minimal JUCE window, timed from
# outside both: this shell starts each as a user's shell does (in the shell's folder, its
# output not read), and first_frame_watch reports when the X server saw it first draw into
# its window. Each program is stopped once it has drawn. It lies beside the programs.
#
#   outside-start.sh [PAIRS [FIRST]]   PAIRS pairs (10), FIRST (minimal or tonmesa) starts
#                                      first in the first pair, then the order alternates
#
# Prints one line per pair and the median of the pairs' ratios (program / minimal).
set -euo pipefail
export LC_ALL=C
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
pairs=${1:-10}
first=${2:-minimal}

# The microseconds from this shell's start of "$1" to its first drawing, in $started_us.
# The program is started from this shell itself (no subshell reads its output).
start_us() {
    local ready t0 t1 _ pid
    coproc WATCH { exec "$here/first_frame_watch"; }
    local watch_pid=$WATCH_PID
    read -r ready <&"${WATCH[0]}"
    t0=$EPOCHREALTIME
    "$1" &
    pid=$!
    read -r t1 _ <&"${WATCH[0]}" || t1=
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wait "$watch_pid" 2>/dev/null || true
    [ "$ready" = ready ] && [ -n "$t1" ] || { echo "no first frame seen for $1" >&2; exit 1; }
    started_us=$(( ${t1/./} - ${t0/./} ))
}

ratios=()
for ((pair = 0; pair < pairs; ++pair)); do
    order=(minimal tonmesa)
    if [ $(( pair % 2 )) = $([ "$first" = minimal ] && echo 1 || echo 0) ]; then
        order=(tonmesa minimal)
    fi
    declare -A us=()
    for which in "${order[@]}"; do
        sleep 0.2   # the previous program's leaving settles first, as between a user's starts
        if [ "$which" = minimal ]; then start_us "$here/minimal_window"; else start_us "$here/Tonmesa"; fi
        us[$which]=$started_us
    done
    ratio=$(awk -v t="${us[tonmesa]}" -v m="${us[minimal]}" 'BEGIN { printf "%.3f", t / m }')
    ratios+=("$ratio")
    printf 'pair=%d first=%s minimal_ms=%s tonmesa_ms=%s ratio=%s\n' "$pair" "${order[0]}" \
        "$(awk -v u="${us[minimal]}" 'BEGIN { printf "%.2f", u / 1000 }')" \
        "$(awk -v u="${us[tonmesa]}" 'BEGIN { printf "%.2f", u / 1000 }')" "$ratio"
done
printf '%s\n' "${ratios[@]}" | sort -g | awk '{ r[NR] = $1 } END { m = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2; printf "ratio_median=%.3f pairs=%d\n", m, NR }'
