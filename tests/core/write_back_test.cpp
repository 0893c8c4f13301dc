/*
 * Fills a table and its working copy, edits the copy, saves it with one call of SaveDoc and checks
 * what reached the table. A rule bound to the table makes one write fail, and the prompter has to
 * be told of the message before the save.
 */
#include "core/writes/working_copy.h"
#include "core/writes/write_back.h"
#include "handles/obadre.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

TEST(WriteBack, StoresTheChangedRowsAndTellsOfThoseThatFail) {
    TestFirm firm;
    ScriptedPrompter user;
    rules::bind(obadre::table, {.before = [](const RowWrite& write) {
                    if ((*write.row)[obadre::mesto] == "Chyba")
                        throw Error("Disk je plný.");
                    write.row->set(obadre::nrrec, write.number);
                }});
    Cursor table = openTable(obadre::table);
    Cursor copy = MkDoc(table);
    for (const char* town : {"Aš", "Brno", "Cheb"})
        copy.insert(table.insert({{obadre::mesto, town}}));

    const auto edit = [&](RecordNumber row, const Changes& changes) {
        copy.goTo(row);
        copy.update(changes);
    };
    // Without zmena the change is not saved, so the table keeps Aš.
    edit(1, {{obadre::mesto, "Bez značky"}});
    edit(2, {{obadre::mesto, "Zlín"}, {obadre::zmena, true}});
    edit(3, {{obadre::zruseno, true}, {obadre::zmena, true}});
    // A new row that is already cancelled never reaches the table.
    copy.insert({{obadre::mesto, "Omyl"}, {obadre::zruseno, true}, {obadre::zmena, true}});
    // The rule throws for this row, yet the rows after it are still stored.
    copy.insert({{obadre::mesto, "Chyba"}, {obadre::zmena, true}});
    // The first of these gets the number that the second one has provisionally.
    copy.insert({{obadre::mesto, "Most"}, {obadre::nrrec, 9}, {obadre::zmena, true}});
    copy.insert({{obadre::mesto, "Písek"}, {obadre::nrrec, 4}, {obadre::zmena, true}});
    // The filter hides cancelled rows, but the save still carries the cancellation of Cheb over.
    copy.setFilter("!zruseno");

    user.expect("Disk je plný.");
    const SaveResult result = SaveDoc(copy, table);
    EXPECT_EQ(result.failures.size(), 1u);
    // Most becomes the fourth row, as neither the cancelled new row nor the failed one uses up a
    // number.
    EXPECT_EQ(result.newKeys.at("9"), "4");

    QStringList towns;
    for (const Record& row : table.all()) {
        towns << (row[obadre::zruseno] ? "-" : "") + row[obadre::mesto];
        EXPECT_FALSE(row[obadre::zmena]);
    }
    EXPECT_EQ(towns, (QStringList{"Aš", "Zlín", "-Cheb", "Most", "Písek"}));
}

} // namespace
} // namespace tavelorn
