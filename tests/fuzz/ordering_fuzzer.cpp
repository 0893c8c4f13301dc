// The libFuzzer target of `tools/fuzz ordering`: a text file of the ordering system (items, prices, sets) as
// it may arrive: in another coding, with lines of any length, quotes that do not pair, numbers and dates that
// are none. It is read as the imports read it, two header lines and then data lines, and every field of each
// line is converted. Error is a proper refusal of a line; a crash, a reader that stands still or skips bytes,
// a code or text kept longer than its field, or a line number that does not follow is a finding.

#include "codelists/transfer/quoted_lines.h"
#include "fuzz/fuzz_input.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"ordering"};

void convert(const QuotedLine& line) {
    const int fields = line.quoteCount() / 2 + 1;
    for (int field = 1; field <= std::min(fields, 60); ++field) {
        try {
            if (line.code(field, 15).size() > 15)
                finding("a code longer than its field");
        } catch (const Error&) {
            // a code longer than its field refuses the line
        }
        try {
            if (line.fitting(line.text(field), 80, field).size() > 80)
                finding("a text longer than its field");
        } catch (const Error&) {
            // so does a text
        }
        try {
            line.number(field);
            line.warrantyMonths(field);
        } catch (const Error&) {
            // and a warranty of more months than a whole number holds
        }
        line.date(field);
        line.flag(field);
        line.vatCode(field);
        line.raw(field);
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    QuotedFile file(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    ImportReport report;
    qint64 read = 0;
    int number = 0;
    for (int line = 0; !file.atEnd(); ++line) {
        const qsizetype limit = line < 2 ? 254 : 8192;
        const QByteArray bytes = file.nextLine(limit);
        if (file.consumed() <= 0 || bytes.size() > limit)
            finding("a reader that stands still, or a line above its limit");
        read += file.consumed();
        if (file.lineNumber() != number && file.lineNumber() != number + 1)
            finding("a line number that does not follow");
        number = file.lineNumber();
        if (line >= 2)
            convert(QuotedLine(bytes, number, report));
    }
    if (read != file.size())
        finding("bytes that no line holds");
    return 0;
}
