#include "cli/cli.h"

#include <ostream>

#include "build_config.h"
#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "hash/hash_path.h"
#include "platform/disk_drives.h"

namespace pondmark::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: pondmark-cli text [-a ALGO] [TEXT]\n"
    "       pondmark-cli file [-a ALGO] [--expect HEX] FILE...\n"
    "       pondmark-cli files [-a ALGO] [-j N] [--no-recurse] [--hidden] [--mask MASKS] [--flag-duplicates]\n"
    "                          [--csv FILE] [--html FILE] DIR\n"
    "       pondmark-cli compare-files [-a ALGO] A B\n"
    "       pondmark-cli compare-dirs [-a ALGO] [-j N] [--csv-a FILE] [--csv-b FILE] [--html FILE] A B\n"
    "       pondmark-cli check [-a ALGO] [-j N] [--quiet] [--status] [--strict] [--ignore-missing] LIST...\n"
    "       pondmark-cli copy [-a ALGO] [--flat] [--no-recurse] [--mask MASKS] [--list-files|--list-dirs]\n"
    "                         [--csv FILE] [--html FILE] SRC DST\n"
    "       pondmark-cli disks\n"
    "       pondmark-cli disk [--save FILE] DEVICE\n"
    "       pondmark-cli --help | --version\n";

constexpr std::string_view kHelp =
    "Pondmark proves that data is unchanged by its MD5, SHA-1, SHA-256 or SHA-512 digest.\n"
    "\n"
    "  text [TEXT]             the digest of TEXT's bytes; of standard input when TEXT is absent\n"
    "  file FILE...            one line per file: the digest, two spaces, the name; - is standard input\n"
    "  files DIR               every file below DIR, in the order the folders list them, as file does;\n"
    "                          then a line with the count, the total size and the time taken\n"
    "  compare-files A B       the digests of two files and whether they match, as the page saves them\n"
    "  compare-dirs A B        every file of folder A, then of B, as files prints them; then the verdict:\n"
    "                          the number of files of each digest is compared, names are not\n"
    "  check LIST...           check the files a list names: sha1sum's plain and tagged lines, this\n"
    "                          program's own lines and FileS CSV logs; - is standard input\n"
    "  copy SRC DST            every file below SRC copied into DST/Pondmark_yy-mm-dd_hhmmss, with the\n"
    "                          source's whole folder path below it, each copy flushed to the disk,\n"
    "                          read back from it and named only once it matches; two lines per file\n"
    "                          verified: the source's digest and name, the copy's digest and name;\n"
    "                          then the counts. Failures go to standard error and to\n"
    "                          DST/PondmarkErrorsLog.txt\n"
    "  disks                   one line per disk of the system, as the disk window lists them\n"
    "  disk DEVICE             the SHA-1 of a whole disk, such as /dev/sdb, or of a file standing in\n"
    "                          for one, with its progress on standard error; then the seven lines of\n"
    "                          its results. Reading a disk needs root or membership of the disk group;\n"
    "                          a disk the user may not open is asked of udisks2, as polkit allows\n"
    "\n"
    "  -a, --algorithm ALGO    md5, sha1, sha256 or sha512, in any case (also SHA-1); default sha1\n"
    "  -j, --jobs N            files, compare-dirs, check: digest N files at once; by default one per\n"
    "                          core, and a disk that turns is read one file at a time. -j 1: one at a\n"
    "                          time\n"
    "  --expect HEX            with one FILE: say whether its digest is HEX (case and blanks around\n"
    "                          it do not matter; \"...\" means no expected value)\n"
    "  --no-recurse            files, copy: only the files directly in the folder\n"
    "  --hidden                files: enter hidden folders too (hidden files are always found)\n"
    "  --mask MASKS            files, copy: only names matching one of MASKS, such as \"*.doc;*.pdf\"\n"
    "  --flag-duplicates       files: mark files whose digests are equal, in the saved grid\n"
    "  --csv FILE, --html FILE files, copy: save the results as the page saves them\n"
    "  --csv-a, --csv-b, --html FILE\n"
    "                          compare-dirs: save grid A, grid B, both as one page\n"
    "  --quiet, --status       check: print only the failures; print nothing, the exit status tells\n"
    "  --strict                check: an improperly formatted line is an error (exit status 2)\n"
    "  --ignore-missing        check: say nothing of listed files that do not exist\n"
    "  --flat                  copy: every copy in the one folder; a name met again gets\n"
    "                          _DuplicatedNameN, and no file is ever replaced\n"
    "  --list-files, --list-dirs\n"
    "                          copy: list the files with their dates, or the folders; copy nothing\n"
    "                          (DST may be left out)\n"
    "  --save FILE             disk: also write the seven lines of the results (CR LF)\n"
    "  --help, --version\n"
    "\n"
    "Digests are upper-case hexadecimal; an empty file shows NOT COMPUTED, ZERO BYTE FILE.\n"
    "Pipes are read to their end; devices of characters and sockets are refused, and files\n"
    "skips them. Reports are checked before anything is hashed and written whole or not at all.\n"
    "A name holding a backslash or a line break is escaped, and its line begins with \\.\n"
    "Exit status: 0 all is well, 1 a digest differs from --expect, a comparison does not match, or\n"
    "a listed file does not match or cannot be read; 2 a file could not be digested, a folder\n"
    "listed, a list read, a disk read whole, the output written, or the arguments are wrong.\n"
    "copy: 0 every file copied and verified, 1 a copy failed or differs, a source or a folder could\n"
    "not be read, 2 the arguments are wrong or a log could not be written, 130, 143 or 129 stopped\n"
    "by SIGINT, SIGTERM or SIGHUP: the copies in hand get no name.\n";

} // namespace

int Run(std::span<const std::string> arguments, TStream& in, std::ostream& out, std::ostream& err) {
    try {
        const std::string_view command = arguments.empty() ? std::string_view() : arguments[0];
        if (command == "--help" || command == "-h") {
            out << kUsage << '\n' << kHelp;
            return kAllWell;
        }
        if (command == "--version") {
            out << "pondmark-cli " << PONDMARK_VERSION << "\n";
            for (int i = 0; i < static_cast<int>(kHashAlgorithmCaptions.size()); ++i)
                out << kHashAlgorithmCaptions[i] << ": " << HashPathName(ActiveHashPath(static_cast<HashAlgorithm>(i)))
                    << "\n";
            return kAllWell;
        }
        if (command == "text")
            return RunTextCommand(arguments.subspan(1), in, out);
        if (command == "file")
            return RunFileCommand(arguments.subspan(1), in, out, err);
        if (command == "files")
            return RunFilesCommand(arguments.subspan(1), out, err);
        if (command == "compare-files")
            return RunCompareFilesCommand(arguments.subspan(1), out);
        if (command == "compare-dirs")
            return RunCompareDirsCommand(arguments.subspan(1), out, err);
        if (command == "check")
            return RunCheckCommand(arguments.subspan(1), in, out, err);
        if (command == "disks")
            return RunDisksCommand(arguments.subspan(1), out, err, platform::kSysBlockRoot);
        if (command == "disk")
            return RunDiskCommand(arguments.subspan(1), out, err, platform::kSysBlockRoot);
        if (command == "copy")
            return RunCopyCommand(arguments.subspan(1), out, err);
        throw UsageError(command.empty() ? "no command given" : "unknown command \"" + std::string(command) + "\"");
    } catch (const UsageError& error) {
        out.flush();
        ReportError(err, error.what());
        err << kUsage;
    } catch (const std::exception& error) {
        out.flush();
        ReportError(err, error.what());
    }
    return kFailed;
}

} // namespace pondmark::cli
