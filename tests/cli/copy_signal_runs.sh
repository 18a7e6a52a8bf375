#!/usr/bin/env bash
# `pondmark-cli copy` of a 3,000-file tree ended by a signal at a random moment, six times for each
# of SIGTERM, SIGINT, SIGHUP and SIGKILL. After every run:
#   - every file below the run folder has exactly its source's bytes (the source is the copy's
#     path without DST/Pondmark_*/), and none stands for no source;
#   - no name beginning with "." below DST that the source does not have: nothing the run was
#     still writing is left under a name;
#   - every copy standard output reports verified exists with its source's bytes;
#   - SIGTERM, SIGINT, SIGHUP: every copy with a name is reported in standard output (the second
#     line of a verified pair) or in DST/PondmarkErrorsLog.txt, output ends on whole lines and
#     pairs, and the exit status is 128 and the signal's number;
#   - SIGKILL, which no program can catch: copies with a name but not reported are counted, not
#     failed.
# A run that ended before its signal came must have reported every file and exited 0.
# PONDMARK_SIGNAL_SEED repeats a table's delays.
#   copy_signal_runs.sh PONDMARK-CLI
set -euo pipefail
cli=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/copy_checks.sh"

work=$(disk_backed_temp "$cli")
pid=""
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 1' INT TERM HUP

seed=${PONDMARK_SIGNAL_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed
echo "delays drawn from seed $seed (PONDMARK_SIGNAL_SEED=$seed repeats them)"

src=$work/src
mkdir "$src"
# Small files, and two larger ones that keep the run going while the signal is on its way.
make_tree "$src" 3000 $((64 * 1024)) d1/large.bin:$((48 << 20)) "d3/sub/large two.bin":$((32 << 20))
digest_tree "$src" >"$work/source.sha1"
entries_of "$src" >"$work/source.entries"

violations=$work/violations
: >"$violations"
signals=(TERM INT HUP KILL)
runs_per_signal=6
declare -A ended_by_signal=()

for round in $(seq 1 "$runs_per_signal"); do
    for signal in "${signals[@]}"; do
        run=$signal.$round
        dst=$work/$run
        mkdir "$dst"
        delay=$(printf '0.%03d' $((20 + RANDOM % 681)))
        # Default handling of every signal sent: a job started in the background of a script
        # would otherwise begin with SIGINT ignored.
        env --default-signal=INT,TERM,HUP "$cli" copy "$src" "$dst" >"$work/out" 2>"$work/err" &
        pid=$!
        sleep "$delay"
        kill "-$signal" "$pid" 2>/dev/null || true
        status=0
        wait "$pid" 2>/dev/null || status=$?
        pid=""

        runs=("$dst"/Pondmark_*)
        [ -e "${runs[0]}" ] || runs=()
        [ "${#runs[@]}" -le 1 ] || echo "$run: more than one run folder: ${runs[*]}" >>"$violations"
        : >"$work/copies.sha1"
        for folder in "${runs[@]}"; do digest_files_below "$folder" >>"$work/copies.sha1"; done
        find "$dst" -mindepth 1 -name '.*' -printf '%p\n' >"$work/hidden"
        [ -f "$dst/PondmarkErrorsLog.txt" ] && errors=$dst/PondmarkErrorsLog.txt || errors=/dev/null
        cut_short=""
        if [ -s "$work/out" ] && [ -n "$(tail -c 1 "$work/out")" ]; then cut_short=yes; fi
        complete_lines "$work/out" >"$work/out.complete" 2>/dev/null

        # A run the signal came too late for: everything reported, exit 0.
        finished=""
        if [ "$status" -eq 0 ] && grep -q '^Files copied (zero based counter): ' "$work/out"; then finished=yes; fi
        if [ -n "$finished" ]; then
            all_reported=1 unreported=fail partial=fail
        elif [ "$signal" = KILL ]; then
            all_reported=0 unreported=count partial=allow
        else
            all_reported=0 unreported=fail partial=fail
            [ -z "$cut_short" ] || echo "$run: standard output ends in the middle of a line" >>"$violations"
            expected=$((128 + $(kill -l "$signal")))
            [ "$status" -eq "$expected" ] ||
                echo "$run: exit $status, expected $expected: $(head -c 500 "$work/err")" >>"$violations"
        fi
        if [ "$signal" = KILL ] && [ -z "$finished" ]; then
            [ "$status" -eq 137 ] || echo "$run: exit $status after SIGKILL" >>"$violations"
        fi
        verdict=$(judge_copies part=source "$work/source.sha1" part=entries "$work/source.entries" \
            part=copies "$work/copies.sha1" part=hidden "$work/hidden" part=errors "$errors" \
            part=output "$work/out.complete")
        echo "$verdict" | grep '^VIOLATION' | sed "s/^VIOLATION /$run: /" >>"$violations" || true
        read -r _ named _ reported _ unreported_count _ <<<"$(echo "$verdict" | tail -n 1)"
        faults=$(echo "$verdict" | tail -n 1 | sed 's/.*faults //')
        [ -n "$finished" ] || ended_by_signal[$signal]=$(( ${ended_by_signal[$signal]:-0} + 1 ))
        printf 'SIG%-4s delay %s s  exit %3d  copies named %4d  reported %4d  named, not reported %4d%s%s\n' \
            "$signal" "$delay" "$status" "$named" "$reported" "$unreported_count" \
            "$([ -n "$finished" ] && echo '  (finished before the signal)')" \
            "$([ "$faults" -gt 0 ] && echo "  $faults faults")"
        rm -rf "$dst"
    done
done

# A signal that never once stopped a run was not handled, or the runs were too short to tell.
for signal in "${signals[@]}"; do
    [ "${ended_by_signal[$signal]:-0}" -gt 0 ] ||
        echo "SIG$signal: every run finished before its signal, so none shows what the signal does" >>"$violations"
done

if [ -s "$violations" ]; then
    echo "FAIL $(wc -l <"$violations") violations:"
    sed 's/^/  /' "$violations"
    exit 1
fi
echo "every run ended by a signal left only whole copies, and every copy it named was reported"
