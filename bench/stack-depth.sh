#!/usr/bin/env bash
# A deep RPN stack through pivella-keys, as whole processes: 1 then N x Enter (a million by
# default), and N pushes then N x "+" (each "+" drops a level). Prints the processor time
# (user + system) and the elapsed time of each run, the median of RUNS runs. With the stack a
# double-ended queue a key costs the same at any depth: a million Enter take well under 2 s.
#
#   bench/stack-depth.sh [BUILD_DIR] [N] [RUNS]      (defaults: build-test, 1000000, 3)
set -euo pipefail

build="$(realpath "${1:-build-test}")"
count="${2:-1000000}"
runs="${3:-3}"
keys="$build/bin/pivella-keys"
[ -x "$keys" ] || { echo "not built: $keys" >&2; exit 2; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
python3 - "$count" "$work" <<'PY'
import sys
n, work = int(sys.argv[1]), sys.argv[2]
with open(f"{work}/enter.txt", "w") as f:
    f.write("1 " + "enter " * n)
with open(f"{work}/push-add.txt", "w") as f:
    f.write("1 " + "enter " * n + "+ " * n)
PY

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

for input in enter push-add; do
    cpu="$work/cpu"; wall="$work/wall"; : >"$cpu"; : >"$wall"
    for _ in $(seq "$runs"); do
        /usr/bin/time -f "%U %S %e" -o "$work/t" "$keys" --rpn <"$work/$input.txt" >/dev/null
        read -r user sys elapsed <"$work/t"
        echo "$user + $sys" | bc >>"$cpu"
        echo "$elapsed" >>"$wall"
    done
    case $input in
    enter) what="1 then $count x enter" ;;
    push-add) what="1, $count x enter, then $count x +" ;;
    esac
    printf '%-40s processor %6s s   elapsed %6s s   (median of %s)\n' "$what" \
        "$(median <"$cpu")" "$(median <"$wall")" "$runs"
done
