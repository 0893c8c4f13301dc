// The rows that an update ships, read from a file that a hand has edited.

#include "maintenance/installation/shipped_rows.h"
#include "platform/files/files.h"
#include "platform/values/structure.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

// A closing brace where the rows' array expects a value is refused by the file's name; the parser, linked as
// the program links it, reads on to the fault and tells it rather than ending the program.
TEST(ShippedRows, ABraceWhereTheRowsArrayExpectsAValueIsRefusedByName) {
    TemporaryFolder folder;
    const Record blank(
        Structure::of({FieldDefinition::parse("kod", "C 5"), FieldDefinition::parse("cena", "N 6,2")}));
    writeBytes(folder.path() + "/rows.toml",
               "key = [\"kod\"]\nrows = [\n  } kod = \"A1\", cena = 12 },\n]\n");
    try {
        readShippedRows(folder.path(), "rows", blank);
        ADD_FAILURE() << "the file was read";
    } catch (const Error& refusal) {
        EXPECT_THAT(refusal.message().toStdString(), testing::HasSubstr("rows.toml"));
    }
    writeBytes(folder.path() + "/rows.toml",
               "key = [\"kod\"]\nrows = [\n  { kod = \"A1\", cena = 12 },\n]\n");
    EXPECT_EQ(readShippedRows(folder.path(), "rows", blank).rows.size(), 1u);
}

} // namespace
} // namespace tavelorn
