/*
 * Splits a text into lines and writes one record per line, with the digest supplied by the
 * caller's function.
 */
#include "format/line_digests.h"

#include "format/digest_text.h"
#include "format/memo_text.h"

namespace pondmark {

std::string LineDigestRecords(std::string_view text, const std::function<std::string(std::string_view)>& digestOf) {
    std::string records;
    for (const std::string_view line : TextLines(text)) {
        // Held in a variable because TrimBlanks returns a view into it.
        const std::string digest = digestOf(line);
        records.append(line).append(",").append(TrimBlanks(digest)).append("\r\n");
    }
    return records;
}

} // namespace pondmark
