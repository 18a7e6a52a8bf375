#include "cli/cli.h"

#include <ostream>

#include "cli/cli_escape.h"
#include "cli/cli_options.h"
#include "cli/commands.h"
#include "hash/hash_path.h"

namespace pondmark::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: pondmark-cli text [-a ALGO] [TEXT]\n"
    "       pondmark-cli file [-a ALGO] [--expect HEX] FILE...\n"
    "       pondmark-cli files [-a ALGO] [--no-recurse] [--hidden] [--mask MASKS] [--flag-duplicates]\n"
    "                          [--csv FILE] [--html FILE] DIR\n"
    "       pondmark-cli copy [-a ALGO] [--flat] [--no-recurse] [--mask MASKS] [--list-files|--list-dirs]\n"
    "                         [--csv FILE] [--html FILE] SRC DST\n"
    "       pondmark-cli --help | --version\n";

constexpr std::string_view kHelp =
    "Pondmark proves that data is unchanged by its MD5, SHA-1, SHA-256 or SHA-512 digest.\n"
    "\n"
    "  text [TEXT]             the digest of TEXT's bytes; of standard input when TEXT is absent\n"
    "  file FILE...            one line per file: the digest, two spaces, the name; - is standard input\n"
    "  files DIR               every file below DIR, in the order the folders list them, as file does;\n"
    "                          then a line with the count, the total size and the time taken\n"
    "  -a, --algorithm ALGO    md5, sha1, sha256 or sha512, in any case (also SHA-1); default sha1\n"
    "  --expect HEX            with one FILE: say whether its digest is HEX (case and blanks around\n"
    "                          it do not matter; \"...\" means no expected value)\n"
    "  --no-recurse            files: only the files directly in DIR\n"
    "  --hidden                files: enter hidden folders too (hidden files are always found)\n"
    "  --mask MASKS            files: only names matching one of MASKS, such as \"*.doc;*.pdf\"\n"
    "  --flag-duplicates       files: mark files whose digests are equal, in the saved grid\n"
    "  --csv FILE, --html FILE files: save the results as the FileS page saves them\n"
    "  copy SRC DST            every file below SRC copied into DST/Pondmark_yy-mm-dd_hhmmss, with the\n"
    "                          source's whole folder path below it (--flat: all in that folder, a name\n"
    "                          met again gets _DuplicatedNameN), each copy flushed to the disk and read\n"
    "                          back from it; two lines per file verified: the source's digest and name,\n"
    "                          the copy's digest and name; then the counts. Failures go to standard\n"
    "                          error and to DST/PondmarkErrorsLog.txt. --list-files lists the files with\n"
    "                          their dates, --list-dirs the folders; neither copies (DST optional).\n"
    "                          --csv and --html save the Copy page's logs\n"
    "  --help, --version\n"
    "\n"
    "Digests are upper-case hexadecimal; an empty file shows NOT COMPUTED, ZERO BYTE FILE.\n"
    "Pipes are read to their end; devices of characters and sockets are refused, and files\n"
    "skips them. Reports are checked before anything is hashed and written whole or not at all.\n"
    "A name holding a backslash or a line break is escaped, and its line begins with \\.\n"
    "Exit status: 0 all is well, 1 a digest differs from --expect, 2 a file could not be\n"
    "digested, a folder listed, the output written, or the arguments are wrong.\n"
    "copy: 0 every file copied and verified, 1 a copy failed or differs, a source or a folder could\n"
    "not be read, 2 the arguments are wrong or a log could not be written.\n";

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
