/*
 * Builds the program's help texts from two constant tables, one of commands and one of options.
 * Usage runs through the commands alone; Help puts the introduction, both tables and the notes
 * after it; CommandHelp picks one command's row and the options whose command list holds its name.
 * The tables are joined only by those names, so a command renamed in one has to be renamed in the
 * other. The parser reads nothing here: an option's row changes what is printed, not what is
 * accepted.
 */
#include "cli/cli_help.h"

#include <algorithm>
#include <array>

#include "format/term_and_text.h"

namespace pondmark::cli {
namespace {

struct TCommandHelp {
    // CommandHelp looks a command up by this, and Takes compares it with the words of an option's
    // Commands, so it must hold no blank.
    std::string_view Name;
    // What follows "pondmark-cli NAME" on each of its usage lines, a line apiece; a line that
    // begins with a blank goes on with the line above it.
    std::string_view Usage;
    std::string_view Synopsis;
    std::string_view Text;
};

struct TOptionHelp {
    std::string_view Names;
    // The commands that take it, between blanks; none for an option of the program itself.
    std::string_view Commands;
    // The whole help names the commands before the text: the option is not common to them all.
    bool NamesCommands;
    // Must read well without the command names, since CommandHelp prints it bare and only Help
    // puts them in front.
    std::string_view Text;
};

// Column and width go to TermAndText for commands and options alike, so that the entries of both
// tables line up.
constexpr std::size_t kTextColumn = 26;
constexpr std::size_t kWidth = 100;
constexpr std::string_view kProgram = "pondmark-cli ";
constexpr std::string_view kFirstLead = "Usage: ";
// As many blanks as kFirstLead has characters, seven, so that the program's name stands in the
// same column on each line that begins with it.
constexpr std::string_view kNextLead = "       ";

// The order of the rows is the order of the usage lines, of the help entries and of the names
// CommandsBefore puts before an option. The array's size is written out: a row added without
// raising it does not compile, and a size too large leaves empty rows at the end.
constexpr std::array<TCommandHelp, 9> kCommands{{
    {"text", "[-a ALGO] [TEXT]", "text [TEXT]", "the digest of TEXT's bytes; of standard input when TEXT is absent"},
    {"file",
     "[-a ALGO] [-z] [--expect HEX] [--progress|--no-progress] FILE...\n"
     "[-a ALGO] [-z] [--progress|--no-progress] --files0-from FILE",
     "file FILE...",
     "one line per file: the digest, two spaces, the name; with several algorithms, one line per algorithm as cksum "
     "writes it, MD5 (NAME) = DIGEST; - is standard input"},
    {"files",
     "[-a ALGO] [-j N] [-z] [--no-recurse] [--hidden] [--mask MASKS]\n"
     " [--flag-duplicates] [--relative] [--csv FILE] [--html FILE]\n"
     " [--progress|--no-progress] DIR",
     "files DIR",
     "every file below DIR, in the order the folders list them, as file does; then a line with the count, the total "
     "size and the time taken"},
    {"compare-files", "[-a ALGO] A B", "compare-files A B",
     "the digests of two files and whether they match, as the page saves them"},
    {"compare-dirs",
     "[-a ALGO] [-j N] [--csv-a FILE] [--csv-b FILE] [--html FILE]\n"
     " [--progress|--no-progress] A B",
     "compare-dirs A B",
     "every file of folder A, then of B, as files prints them; then the verdict: the number of files of each digest "
     "is compared, names are not"},
    {"check",
     "[-a ALGO] [-j N] [--quiet] [--status] [--strict] [--ignore-missing]\n"
     " [--root DIR | --audit DIR] [--progress|--no-progress]\n"
     " LIST... | --files0-from FILE",
     "check LIST...",
     "check the files a list names: md5sum's and sha1sum's plain, one-space and tagged lines, OpenSSL's, hashdeep's "
     "(size and every digest), this program's own lines and FileS CSV logs; - is standard input. Names are found "
     "from the list's folder; from the working folder for a list piped in"},
    {"copy",
     "[-a ALGO] [--flat] [--no-recurse] [--mask MASKS] [--list-files|--list-dirs]\n"
     " [--csv FILE] [--html FILE] [--progress|--no-progress] SRC DST",
     "copy SRC DST",
     "every file below SRC copied into DST/Pondmark_yy-mm-dd_hhmmss, with the source's whole folder path below it, "
     "each copy flushed to the disk, read back from it and named only once it matches; two lines per file verified: "
     "the source's digest and name, the copy's digest and name; then the counts. Failures go to standard error and to "
     "DST/PondmarkErrorsLog.txt"},
    {"disks", "", "disks", "one line per disk of the system, as the disk window lists them"},
    {"disk", "[-a ALGO] [--save FILE] [--progress|--no-progress] DEVICE", "disk DEVICE",
     "the SHA-1 of a whole disk, such as /dev/sdb, or of a file standing in for one, and the other digests -a names "
     "from the same read; then the seven lines of its results, with a line for each other digest after the SHA-1's. "
     "Reading a disk needs root or membership of the disk group; a disk the user may not open is asked of udisks2, "
     "as polkit allows"},
}};

// Has to hold each name of kCommands: a command left out here would not show -h, --help in its own
// help.
constexpr std::string_view kEveryCommand = "text file files compare-files compare-dirs check copy disks disk";

// Rows print in this order, in the whole help and in a command's own. What a command really
// accepts is the TOption list it hands to ParseArguments, so a change of options has to be made in
// both places. The last row names no command, so --version has its entry in the whole help alone.
constexpr std::array<TOptionHelp, 23> kOptions{{
    {"-a, --algorithm ALGO", "text file files compare-files compare-dirs check copy disk", false,
     "md5, sha1, sha256 or sha512, in any case (also SHA-1); default sha1. file, files, disk: several, separated by "
     "commas (md5,sha256), all digested from one read of each file; disk: SHA-1 always. check: the algorithm of every "
     "line, in place of the digest's length; a line of another is improperly formatted"},
    {"-j, --jobs N", "files compare-dirs check", true,
     "digest N files at once; by default one per core, and a disk that turns is read one file at a time. -j 1: one "
     "at a time"},
    {"-z, --zero", "file files", true,
     "end every line of standard output with a NUL, not a line break, and write each name as it is: no name is "
     "escaped"},
    {"--files0-from FILE", "file check", true,
     "take the names (of files; of lists for check) from FILE in place of operands, each ended by a NUL, as find "
     "-print0 writes them; - is standard input"},
    {"--expect HEX", "file", true,
     "say whether the digest of the one FILE is HEX (case and blanks around it do not matter; \"...\" means no "
     "expected value)"},
    {"--no-recurse", "files copy", true, "only the files directly in the folder"},
    {"--hidden", "files", true, "enter hidden folders too (hidden files are always found)"},
    {"--mask MASKS", "files copy", true, "only names matching one of MASKS, such as \"*.doc;*.pdf\""},
    {"--flag-duplicates", "files", true, "mark files whose digests are equal, in the saved grid"},
    {"--relative", "files", true,
     "name the files relative to DIR (sub/f.txt), for a list that check --root checks, or sha256sum -c run in DIR"},
    {"--csv FILE, --html FILE", "files copy", true, "save the results as the page saves them"},
    {"--csv-a, --csv-b, --html FILE", "compare-dirs", true, "save grid A, grid B, both as one page"},
    {"--quiet, --status", "check", true, "print only the failures; print nothing, the exit status tells"},
    {"--strict", "check", true, "an improperly formatted line is an error (exit status 2)"},
    {"--ignore-missing", "check", true, "say nothing of listed files that do not exist"},
    {"--root DIR", "check", true,
     "find relative names below DIR; a name that leads out of DIR (absolute, or through .. or a link) is refused "
     "unread"},
    {"--audit DIR", "check", true,
     "as --root, then walk DIR and name each file no list names: NAME: NEW, NAME: NEW, copy of LISTED, NAME: MOVED "
     "from LISTED; and each listed file gone: NAME: MISSING"},
    {"--flat", "copy", true,
     "every copy in the one folder; a name met again gets _DuplicatedNameN, and no file is ever replaced"},
    {"--list-files, --list-dirs", "copy", true,
     "list the files with their dates, or the folders; copy nothing (DST may be left out)"},
    {"--save FILE", "disk", true, "also write the lines of the results (CR LF)"},
    {"--progress, --no-progress", "file files compare-dirs check copy disk", true,
     "keep a line on standard error up to date with the files and bytes done, of how many where known, the rate and "
     "the time left; or none. By default there is one when standard error is a terminal"},
    {"-h, --help", kEveryCommand, false, "this help; after a command, that command's usage and options alone"},
    {"--version", "", false, "the version, and the code path each algorithm takes on this processor"},
}};

constexpr std::string_view kIntroduction =
    "Pondmark proves that data is unchanged by its MD5, SHA-1, SHA-256 or SHA-512 digest.\n";

// Broken into lines by hand, since Help appends it without Entry: a changed sentence has to be
// broken again to stay within kWidth. The exit statuses are told here in words, apart from the
// code that returns them, and have to follow it.
constexpr std::string_view kNotes =
    "Digests are upper-case hexadecimal; an empty file shows NOT COMPUTED, ZERO BYTE FILE, but in\n"
    "the lines of several algorithms the digest of empty input, which cksum -c reads.\n"
    "A FILE that is a pipe is read to its end, a block device whole; devices of characters and\n"
    "sockets are refused, and check refuses a pipe a LIST names. files and compare-dirs read regular\n"
    "files alone: a pipe, socket or device met in the walk, or a link to one, is never read, and is\n"
    "named on standard error (\"skipped, not a regular file (KIND): NAME\"); compare-dirs leaves it\n"
    "out of the verdict. Reports are checked before anything is hashed, written as the run goes and\n"
    "named only when whole; one that cannot be written (a full disk) is named on standard error\n"
    "after the run's summary, and the others are written all the same (exit status 2). A name\n"
    "holding a backslash or a line break is escaped, and its line begins with \\; under -z no name\n"
    "is escaped.\n"
    "Exit status: 0 all is well (a file the walk skipped is no failure), 1 a digest differs from\n"
    "--expect, a comparison does not match, or a listed file does not match or cannot be read; 2 a\n"
    "file could not be digested, a folder listed, a list read, a disk read whole, the output\n"
    "written, or the arguments are wrong.\n"
    "copy: 0 every file copied and verified, 1 a copy failed or differs, a source or a folder could\n"
    "not be read, 2 the arguments are wrong or a log could not be written, 130, 143 or 129 stopped\n"
    "by SIGINT, SIGTERM or SIGHUP: the copies in hand get no name.\n";

// Appends the command's usage lines; the first line of all begins with "Usage: ".
void AppendUsage(std::string& lines, const TCommandHelp& command) {
    std::string_view usage = command.Usage;
    // The body runs once even for an empty Usage: disks has no arguments to show, yet gets its
    // line "pondmark-cli disks".
    do {
        const std::string_view line = usage.substr(0, usage.find('\n'));
        // Drops the line and its break. The last line has no break, so its size plus one is past
        // the end, which remove_prefix does not allow; min stops at the end.
        usage.remove_prefix(std::min(usage.size(), line.size() + 1));
        if (line.starts_with(' ')) {
            // Pads to the end of the command's name; the line's own blank does the rest. For files
            // that is 7 + 13 + 5 = 25 blanks and one more, so "[--flag-duplicates]" starts right
            // under "[-a ALGO]".
            lines.append(kNextLead.size() + kProgram.size() + command.Name.size(), ' ').append(line).append("\n");
            continue;
        }
        // The text so far decides the lead, not the command: Usage hands the same string to each
        // call, so only the line of text gets "Usage: ", while CommandHelp starts an empty string
        // and its command gets it. The second form of file does not begin with a blank, so it
        // comes here too and names the program again.
        lines.append(lines.empty() ? kFirstLead : kNextLead).append(kProgram).append(command.Name);
        if (!line.empty())
            lines.append(" ").append(line);
        lines.append("\n");
    } while (!usage.empty());
}

// Compares whole words, never parts: in "files copy", file is not found, as "files" differs from
// it, and copy is the last word tried. An empty list skips the loop and gives false.
bool Takes(const TOptionHelp& option, std::string_view command) {
    for (std::string_view commands = option.Commands; !commands.empty();) {
        const std::string_view name = commands.substr(0, commands.find(' '));
        if (name == command)
            return true;
        commands.remove_prefix(std::min(commands.size(), name.size() + 1));
    }
    return false;
}

// "files, copy: " for an option that those two commands alone take.
std::string CommandsBefore(const TOptionHelp& option) {
    if (!option.NamesCommands)
        return {};
    // Names come in the order of kCommands, whatever the order in Commands. A row with
    // NamesCommands set must list at least one command, or its text would begin with a bare ": ".
    std::string names;
    for (const TCommandHelp& command : kCommands)
        if (Takes(option, command.Name))
            names.append(names.empty() ? "" : ", ").append(command.Name);
    return names + ": ";
}

std::string Entry(std::string_view term, std::string_view text) {
    return TermAndText(term, text, kTextColumn, kWidth);
}

} // namespace

std::string Usage() {
    std::string lines;
    for (const TCommandHelp& command : kCommands)
        AppendUsage(lines, command);
    // The last two forms belong to no command, so they are added by hand, with the later lead
    // because "Usage: " is used up by then.
    return lines.append(kNextLead)
        .append(kProgram)
        .append("COMMAND --help\n")
        .append(kNextLead)
        .append(kProgram)
        .append("--help | --version\n");
}

std::string Help() {
    std::string help = Usage().append("\n").append(kIntroduction).append("\n");
    for (const TCommandHelp& command : kCommands)
        help += Entry(command.Synopsis, command.Text);
    help += "\n";
    // CommandsBefore returns a string of its own, so the option's text can be appended to it;
    // Entry gets a view of that temporary, which lives until the statement ends.
    for (const TOptionHelp& option : kOptions)
        help += Entry(option.Names, CommandsBefore(option).append(option.Text));
    return help.append("\n").append(kNotes);
}

std::string CommandHelp(std::string_view name) {
    for (const TCommandHelp& command : kCommands) {
        if (command.Name != name)
            continue;
        std::string help;
        AppendUsage(help, command);
        help.append("\n").append(Entry(command.Synopsis, command.Text)).append("\n");
        for (const TOptionHelp& option : kOptions)
            if (Takes(option, name))
                help += Entry(option.Names, option.Text);
        return help;
    }
    return Help();
}

} // namespace pondmark::cli
