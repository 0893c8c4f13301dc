// The libFuzzer target of `tools/fuzz dbf`. The first byte of an input tells where the table file ends and
// its memo file begins; both are read as another program or installation may have written them: cut short,
// with a header that lies about its lengths, with descriptors of any type and width. Error is a proper
// answer; a crash, another exception, rows that disagree with their fields, or a table that does not come
// back the same once it has been written is a finding.

#include "fuzz/fuzz_input.h"
#include "platform/files/dbf_tables.h"
#include "platform/values/error.h"

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"dbf"};

void check(const DbfTable& table) {
    if (table.deleted.size() != table.rows.size())
        finding("deleted marks that are not one a row");
    for (const std::vector<Value>& row : table.rows) {
        if (row.size() != table.fields.size())
            finding("a row that has not a value for each field");
    }
}

void readAndWrite(const QByteArray& table, const QByteArray& memo) {
    DbfTable read;
    try {
        read = readDbf(table, memo);
    } catch (const Error&) {
        return;
    }
    check(read);
    // What was read writes and reads again; once written, it is stable.
    QByteArray writtenMemo, againMemo;
    const QByteArray written = writeDbf(read, {}, 1250, &writtenMemo);
    const DbfTable again = readDbf(written, writtenMemo);
    check(again);
    if (again.rows.size() != read.rows.size() || again.fields.size() != read.fields.size())
        finding("a written table that reads otherwise");
    if (writeDbf(again, {}, 1250, &againMemo) != written || againMemo != writtenMemo)
        finding("a table that changes each time it is written");
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    return fuzz::withChoice(data, size, [](std::uint8_t choice, const QByteArray& rest) {
        const qsizetype split = rest.size() * choice / 255;
        readAndWrite(rest.left(split), rest.mid(split));
    });
}
