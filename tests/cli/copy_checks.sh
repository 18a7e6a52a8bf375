# What the tests of an interrupted `pondmark-cli copy` share; sourced, not run. The copies are
# judged against the source's own bytes, digested by sha1sum, never against what the program says.

# A new folder on a file system with a disk behind it: a tree kept in memory (tmpfs, ramfs)
# would hide what a flush does. PONDMARK_TEST_TMP, if set, is tried first.
disk_backed_temp() {
    local parent
    for parent in "${PONDMARK_TEST_TMP:-}" /var/tmp "$(dirname "$(realpath "$1")")" /tmp; do
        [ -n "$parent" ] && [ -d "$parent" ] && [ -w "$parent" ] || continue
        case $(stat -f -c %T "$parent") in tmpfs | ramfs) continue ;; esac
        realpath "$(mktemp -d -p "$parent" pondmark-copy.XXXXXX)"
        return 0
    done
    echo "no writable folder outside memory for the test's trees" >&2
    return 1
}

# make_tree DIR FILES MAXBYTES [NAME:BYTES...]: FILES files of 0 to MAXBYTES random bytes spread
# over nested folders, a hidden folder and a folder whose name holds a space, with a few empty
# files and hidden files among them, then the named larger files. Contents come from
# /dev/urandom, so no two files are alike and a copy swapped for another is caught.
make_tree() {
    local dir=$1 files=$2 maxbytes=$3
    shift 3
    perl -e '
        my ($dir, $files, $maxbytes, @large) = @ARGV;
        srand(20240611);
        open(my $random, "<:raw", "/dev/urandom") or die "/dev/urandom: $!";
        my @folders = ("", "d0", "d1", "d1/sub", "d2/sub/deeper/deepest", "d3", "d3/sub", ".hidden",
                       ".hidden/inner", "with space", "d4/sub");
        for my $folder (@folders) {
            my $path = $dir;
            for my $part (split m{/}, $folder) { $path .= "/$part"; -d $path or mkdir $path or die "$path: $!"; }
        }
        my $write = sub {
            my ($path, $bytes) = @_;
            my $data = "";
            if ($bytes > 0) { read($random, $data, $bytes) == $bytes or die "short read of /dev/urandom"; }
            open(my $out, ">:raw", $path) or die "$path: $!";
            print $out $data or die "$path: $!";
            close $out or die "$path: $!";
        };
        for my $i (0 .. $files - 1) {
            my $folder = $folders[$i % @folders];
            my $name = $i % 101 == 5 ? ".f$i" : $i % 13 == 0 ? "f $i.txt" : "f$i.bin";
            my $bytes = $i % 400 == 7 ? 0 : int(rand($maxbytes + 1));
            $write->("$dir/" . ($folder eq "" ? "" : "$folder/") . $name, $bytes);
        }
        for my $entry (@large) {
            my ($name, $bytes) = split /:/, $entry;
            $write->("$dir/$name", $bytes);
        }
    ' "$dir" "$files" "$maxbytes" "$@"
}

# digest_tree DIR: a line "SHA1<tab>PATH" (upper case, as the program writes digests) for every
# regular file below DIR, PATH relative to DIR.
digest_tree() {
    (cd "$1" && find . -type f -print0 | xargs -0 -r sha1sum) |
        awk '{ print toupper(substr($0, 1, 40)) "\t" substr($0, 45) }'
}

# entries_of DIR: every file and folder below DIR, relative to it, one a line.
entries_of() {
    (cd "$1" && find . -mindepth 1 -printf '%P\n')
}

# digest_files_below DIR [SHOWN_AS]: a line "SHA1<tab>PATH" for every regular file below DIR,
# PATH absolute, with DIR replaced by SHOWN_AS when given (a tree looked at where it lies below
# a mount, but named by the run where the mount was).
digest_files_below() {
    local dir=$1 shown_as=${2:-$1}
    [ -d "$dir" ] || return 0
    find "$dir" -type f -print0 | xargs -0 -r sha1sum |
        awk -v dir="$dir" -v shown="$shown_as" '{
            path = substr($0, 43)
            if (index(path, dir) == 1) path = shown substr(path, length(dir) + 1)
            print toupper(substr($0, 1, 40)) "\t" path
        }'
}

# complete_lines FILE: FILE without a last line that has no line break, which a process killed
# in the middle of a write leaves; says on standard error when there was one.
complete_lines() {
    if [ -s "$1" ] && [ -n "$(tail -c 1 "$1")" ]; then
        echo "last line cut short: $(tail -n 1 "$1")" >&2
        head -n -1 "$1"
    else
        cat "$1"
    fi
}

# judge_copies: checks a copy run's standard output and the copies it left against the source.
# Reads, named by awk assignments before each file:
#   part=source  digest_tree of SRC          part=entries  entries_of SRC
#   part=copies  digest_files_below the run  part=hidden   every name below DST that begins with "."
#   part=output  the run's standard output   part=errors   DST/PondmarkErrorsLog.txt
# Variables: src (SRC), dst (DST), all_reported=1 when every source must have been reported
# verified, unreported=fail|count for copies that have a name but are not in the output,
# partial=fail|allow for a last line cut short or a pair left unfinished.
# Feed it the output through complete_lines. Prints one "VIOLATION ..." line per fault (at most
# 20 of a kind, then their count) and a last line "named N reported N unreported N lost N (not
# whole N) faults N": copies below the run, pairs in the output, copies named but not in the
# output nor in the error log, reported copies without a name or without their source's bytes,
# and the faults found.
judge_copies() {
    awk -F '\t' -v src="$src" -v dst="$dst" -v all_reported="${all_reported:-0}" \
        -v unreported="${unreported:-fail}" -v partial="${partial:-fail}" '
        function violation(kind, text) {
            faults++
            if (++kinds[kind] <= 20) print "VIOLATION " text
        }
        function is_digest(text) { return text ~ /^[0-9A-F]+$/ && length(text) >= 32 }
        # The digest the program must print for a source: its own, or the words for an empty file.
        function expected(rel) { return source[rel] == EMPTY ? "NOT COMPUTED, ZERO BYTE FILE" : source[rel] }
        # The source path a copy stands for: the copy path with DST/Pondmark_*/ removed.
        function source_of(copy,   rest) {
            if (index(copy, dst "/Pondmark_") != 1) return ""
            rest = substr(copy, length(dst) + 2)
            if (!match(rest, /^Pondmark_[^\/]+\//)) return ""
            rest = substr(rest, RLENGTH)
            if (index(rest, src "/") != 1) return ""
            return substr(rest, length(src) + 2)
        }
        # The folders the run rebuilds down to SRC, which may themselves have hidden names.
        function is_run_path(path,   rest) {
            if (index(path, dst "/Pondmark_") != 1) return 0
            rest = substr(path, length(dst) + 2)
            if (!match(rest, /^Pondmark_[^\/]+\//)) return 0
            return index(src "/", substr(rest, RLENGTH) "/") == 1
        }
        BEGIN { EMPTY = "DA39A3EE5E6B4B0D3255BFEF95601890AFD80709" }
        part == "source" { source[$2] = $1; sources++; next }
        part == "entries" { entry[$0] = 1; next }
        part == "copies" { copy[$2] = $1; named++; next }
        part == "hidden" {
            rel = source_of($0)
            if (rel == "" && is_run_path($0)) next
            if (rel == "" || !(rel in entry)) violation("hidden", "hidden leftover under a name: " $0)
            next
        }
        part == "errors" { errors = errors "\n" $0; next }
        part == "output" {
            lines++
            if ($0 ~ /^Files copied \(zero based counter\): /) { summary = $0; next }
            cut = index($0, "  ")
            digest = cut ? substr($0, 1, cut - 1) : ""
            if (!cut || (!is_digest(digest) && digest != "NOT COMPUTED, ZERO BYTE FILE")) {
                other[++others] = $0
                next
            }
            path = substr($0, cut + 2)
            if (pending == "") { pending = path; pending_digest = digest; next }
            rel = source_of(path)
            if (pending != src "/" rel || rel == "") {
                violation("pair", "not a verified pair: \"" pending "\" then \"" path "\"")
                pending = ""
                next
            }
            pending = ""
            if (!(rel in source)) { violation("pair", "reported copy of no source file: " path); next }
            if (rel in reported) violation("twice", "reported twice: " path)
            reported[rel] = path
            reports++
            if (pending_digest != expected(rel) || digest != expected(rel))
                violation("digest", "digests " pending_digest " / " digest " reported for " src "/" rel \
                          ", sha1sum says " source[rel])
            next
        }
        END {
            if (pending != "" && partial == "fail") violation("partial", "a source line without its copy: " pending)
            for (i = 1; i <= others; i++) violation("other", "unexpected output line: " other[i])
            for (rel in reported) {
                path = reported[rel]
                if (!(path in copy)) {
                    lost++
                    violation("missing", "reported verified, but no file under its name: " path)
                } else if (copy[path] != source[rel]) {
                    lost++
                    broken++
                    violation("whole", "reported verified, but not its source'\''s bytes: " path)
                }
            }
            for (path in copy) {
                rel = source_of(path)
                if (rel == "" || !(rel in source)) { violation("stray", "a file that stands for no source: " path); continue }
                if (rel in reported) continue
                if (copy[path] != source[rel]) violation("bytes", "under a name, but not its source'\''s bytes: " path)
                if (index(errors, path) > 0) continue
                missed++
                if (unreported == "fail") violation("unreported", "named, but neither reported nor in the error log: " path)
            }
            if (all_reported == 1) {
                for (rel in source)
                    if (!(rel in reported)) violation("all", "source never reported verified: " src "/" rel)
                if (summary == "") violation("summary", "no summary line")
                else if (summary !~ /Copy errors : 0\. Hash mismatches: 0\./) violation("summary", "summary: " summary)
            }
            for (kind in kinds)
                if (kinds[kind] > 20) print "VIOLATION ... " kinds[kind] " of the kind \"" kind "\" in all"
            printf "named %d reported %d unreported %d lost %d (not whole %d) faults %d\n", named, reports, missed, \
                lost, broken, faults
        }
    ' "$@"
}
