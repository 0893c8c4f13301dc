/*
 * Checks how table definitions are read from TOML files: fields and tags in file order, shared
 * groups pulled in by `include`, and faults reported with file and line. The fixture writes two
 * groups into a temporary folder and each test adds a table file beside them. The last test reads
 * the definitions in the source tree and builds a table shape from each.
 */
#include "platform/files/files.h"
#include "platform/storage/table_shape.h"
#include "platform/tables/definitions.h"
#include "support/source_folder.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class Definitions : public testing::Test {
protected:
    Definitions() {
        makeFolder("groups");
        writeBytes("groups/audit.toml", "[fields]\nZADAVAL = 'C 15'\n[tags]\nZADAVAL = 'ZADAVAL'");
        // This group includes the other, so a table that names both reaches `audit` by two ways.
        writeBytes("groups/listed.toml", "include = ['audit']\n[fields]\nNRREC = 'I 9'");
    }

private:
    TemporaryFolder folder_;
};

TEST_F(Definitions, KeepTheOrderOfTheFileAndAddEachGroupOnce) {
    // The default holds a # inside quotes and the note holds another, so a reader that cut at the
    // first or last # would get one of them wrong.
    writeBytes("pokus.toml", R"(
        about = "A trial"
        home = "stock"
        include = ["listed", "audit"]
        [fields]
        ZNAK = { type = "C 2", default = "'ř#'" } # a mark, # included
        DOKLAD = "DOC"
        HESLO = { type = "C 20", secret = true }
        [tags]
        ZNAK = "ZNAK+DOKLAD"
        DOKLAD = { key = "DOKLAD", kind = "candidate" }
    )");
    const TableTemplate table = readTableTemplates("").at(0);

    // The table's own fields come first, then those of `listed`, then those of `audit`, which
    // appears once though included twice. DOC stands for a text of 12 and marks a document number.
    const TableDefinition expected{
        .name = "POKUS",
        .fields = {{"ZNAK", FieldType::Text, 2, 0, "'ř#'"},
                   {"DOKLAD", FieldType::Text, 12},
                   {"HESLO", FieldType::Text, 20},
                   {"NRREC", FieldType::Integer, 9},
                   {"ZADAVAL", FieldType::Text, 15}},
        .tags = {{"ZNAK", "ZNAK+DOKLAD"}, {"DOKLAD", "DOKLAD", TagKind::Candidate}, {"ZADAVAL", "ZADAVAL"}},
    };
    EXPECT_EQ(table.definition, expected);
    EXPECT_EQ(table.home, TableHome::Stock);
    EXPECT_EQ(table.about, "A trial");
    EXPECT_EQ(table.notes["ZNAK"].comment, "a mark, # included");
    EXPECT_TRUE(table.notes["DOKLAD"].isDocumentNumber);
    EXPECT_TRUE(table.notes["HESLO"].secret);
    EXPECT_FALSE(table.notes["ZNAK"].secret);
    // The second group is `listed`, whose two fields are its own NRREC and ZADAVAL from the group
    // it includes.
    EXPECT_EQ(readFieldGroups("").at(1).definition.fields.size(), 2);
}

TEST_F(Definitions, AFaultIsReportedWithItsFileAndLine) {
    // The group includes itself on its second line. It stays in the folder for each case below but
    // matters just to the one that includes it.
    writeBytes("groups/loop.toml", "\ninclude = ['loop']");
    const std::pair<const char*, const char*> cases[] = {
        {"\nhome = 'attic'", "pokus.toml:2: Neznámá hodnota"},
        {"[fields]\nA = 'L'", "pokus.toml:1: Chybí klíč „home“"},
        {"home = 'firm'\nincludes = []", "pokus.toml:2: Neznámý klíč"},
        {"home = 'firm'\ninclude = ['other']", "pokus.toml:2: Skupina"},
        {"home = 'firm'\ninclude = ['loop']", "loop.toml:2: Skupina"},
        {"home = 'firm'\n[fields]\nA = 'X 1'", "pokus.toml:3: Pole A"},
        {"home = 'firm'\n[fields]\nA = { type = 'L', defualt = '.T.' }", "pokus.toml:3: Neznámý klíč"},
        {"home = 'firm'\n[fields]\nA = 'L'\nA = 'D'", "pokus.toml:4: "},
        {"home = 'firm'\n[fields]\nA = { type = 'C 5', secret = 'ano' }",
         "pokus.toml:3: Zde má být true nebo false"},
        {"home = 'firm'\ninclude = ['listed']\n[fields]\nzadaval = 'L'",
         "audit.toml:2: Pole ZADAVAL je v POKUS"},
    };
    for (const auto& [content, fault] : cases) {
        writeBytes("pokus.toml", content);
        // The message is searched, not compared whole, so a path may stand before the file name.
        EXPECT_THAT([] { readTableTemplates(""); }, testing::ThrowsMessage<Error>(testing::HasSubstr(fault)));
    }
}

TEST(ShippedDefinitions, EachMakesASoundTable) {
    const std::vector<TableTemplate> tables = readTableTemplates(sourceFolder() + "/data/tables");
    // Without this an empty or misplaced folder would let the loop pass with nothing checked.
    ASSERT_FALSE(tables.empty());
    for (const TableTemplate& table : tables)
        EXPECT_NO_THROW(TableShape::of(table.definition)->newRecord()) << table.stem;
}

} // namespace
} // namespace tavelorn
