// The libFuzzer target of `tools/fuzz shipment`: a file of the rows that an update ships for a table, as a
// hand may have edited it. It is read into a row of every field type. Error, with the file and line, is a
// proper refusal; a crash, another exception, two rows of one key, or a text kept longer than its field is a
// finding.

#include "fuzz/fuzz_input.h"
#include "maintenance/installation/shipped_rows.h"
#include "platform/files/files.h"
#include "platform/values/error.h"
#include "platform/values/structure.h"

#include <QDir>
#include <QTemporaryDir>

#include <set>

namespace tavelorn {
namespace {

constexpr fuzz::Findings finding{"shipment"};

Record rowOfEveryType() {
    std::vector<FieldDefinition> fields;
    for (const auto& [name, type] : {std::pair{"kod", "C 5"},
                                     {"cena", "N 6,2"},
                                     {"pocet", "I 3"},
                                     {"aktivni", "L"},
                                     {"datum", "D"},
                                     {"zmena", "T"},
                                     {"popis", "M"}})
        fields.push_back(FieldDefinition::parse(name, type));
    return Record(Structure::of(fields));
}

void check(const ShippedRows& shipped) {
    std::set<QString> identities;
    for (const Record& row : shipped.rows) {
        if (!identities.insert(shipped.identityOf(row)).second)
            finding("two rows of one key");
        if (row.value("kod").text().size() > 5)
            finding("a text longer than its field");
    }
}

} // namespace
} // namespace tavelorn

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tavelorn;
    static const QTemporaryDir folder;
    static const Record blank = rowOfEveryType();
    writeBytes(folder.path() + "/rows.toml",
               QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    try {
        check(readShippedRows(folder.path(), "rows", blank));
    } catch (const Error&) {
        // told with the file and line
    }
    return 0;
}
