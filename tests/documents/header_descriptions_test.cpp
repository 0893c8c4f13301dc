/*
 * Checks two kinds of lookup by text: an item found by its typed description, and a control's
 * caption found in a file or in a table. The item tests pass a record that is changed in place and
 * also judge the returned outcome. The caption tests first ask without any source, then create it
 * and ask again, so a missing source must give an empty result and not an error.
 */
#include "documents/fields/header/descriptions.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/skuchb.h"
#include "header_test_support.h"
#include "platform/files/files.h"
#include "platform/tables/database.h"
#include "platform/tables/work_areas.h"
#include "support/temporary_folder.h"

namespace tavelorn {
namespace {

class ItemDescriptions : public HeaderTest {
protected:
    Record item(const QString& type, const QString& kod, const QString& popis) {
        // The record is only made from the table of invoice items and not inserted, so a test sees
        // just what describedItem changes in it.
        Record line = openItems(books.unit("FV"), ItemKind::Invoice).newRecord();
        line.set(skuchb::typ, type).set(skuchb::kod, kod).set(skuchb::popis, popis);
        return line;
    }
};

TEST_F(ItemDescriptions, ADescriptionFindsItsItem) {
    books.addItem("B7", {{skcisl::popis, "Barva bílá"}, {skcisl::upopis, "BARVA BÍLÁ"}});
    EditedDocument invoice = newDocument("FV");

    // The typed text equals upopis, the description in capitals, and not popis. With the code
    // empty, the match fills in B7.
    Record typed = item("SK", "", "BARVA BÍLÁ");
    EXPECT_EQ(describedItem(invoice, typed), DescriptionFound::Filled);
    EXPECT_EQ(typed[skuchb::kod], "B7");

    Record coded = item("SK", "A1", "cokoli");
    EXPECT_EQ(describedItem(invoice, coded), DescriptionFound::FreeText);
    EXPECT_EQ(coded[skuchb::popis], "cokoli") << "an item with a code keeps the typed text";

    Record unknown = item("SK", "", "Nic takového");
    EXPECT_EQ(describedItem(invoice, unknown), DescriptionFound::Unknown);
    EXPECT_EQ(unknown[skuchb::kod], "");

    // An item of type NE needs no match among the stock items, so its outcome is free text even
    // when empty; the missing text is reported by a notice instead.
    Record text = item("NE", "", "");
    EXPECT_EQ(describedItem(invoice, text), DescriptionFound::FreeText);
    EXPECT_THAT(user.notices().join('\n').toStdString(), testing::HasSubstr("musí mít text"));
}

TEST(CaptionFile, LinesThatNameTheControlWholly) {
    TemporaryFolder folder;
    const QString path = folder.path() + "/";
    EXPECT_EQ(captionFromFile(path, "lplatce"), std::nullopt) << "without the file";
    // The lines set traps for the search: one has no name, "lpl" is only the beginning of the name
    // sought, and "lplatce" comes twice in different case. In the last line everything after the
    // second semicolon is the window caption, so the third semicolon belongs to the text.
    writeText(path + "POPISY.BUT", ";bez jména\r\nlpl;Zkrácený\r\nLPLATCE;Odběratel\r\nlplatce;Druhý\r\n"
                                   "detdescbutt;Poznámky;Poznámky; k dokladu\r\n");
    const std::optional<FileCaption> label = captionFromFile(path, "lplatce");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->caption, "Odběratel") << "case is ignored, length is not, the first line wins";
    EXPECT_FALSE(label->windowCaption);
    const std::optional<FileCaption> button = captionFromFile(path, "detdescbutt");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->caption, "Poznámky");
    EXPECT_EQ(button->windowCaption, "Poznámky; k dokladu");
}

TEST_F(ItemDescriptions, TheCaptionTableGivesAUnitItsOwnCaptions) {
    EXPECT_FALSE(hasCaptionTable());
    EXPECT_EQ(captionFromTable("lpfvkod", true), std::nullopt);

    Database& main = Database::at("MAIN\\");
    main.create({"SYCAPT00",
                 {{"CONTROLID", FieldType::Text, 20},
                  {"CAPTION", FieldType::Text, 50},
                  {"WINCAPT", FieldType::Text, 50}},
                 {{"CONTROLID", "CONTROLID"}}});
    const Field<QString> controlid{"CONTROLID"}, caption{"CAPTION"}, wincapt{"WINCAPT"};
    Cursor captions = main.open("SYCAPT00");
    // A unit's own caption has the unit number before the control's name: 01LPFVKOD is for unit
    // 01, LPFVKOD for the others. The blanks around the caption must be gone when it is read.
    captions.insert({{controlid, "01LPFVKOD"}, {caption, " Katalogové číslo "}});
    captions.insert({{controlid, "LPFVKOD"}, {caption, "Číslo zboží"}});
    captions.insert({{controlid, "POPZAR"}, {caption, "Poznámky"}, {wincapt, "Poznámky k dokladu"}});
    // The captions are looked up through the work area named sycapt, opened in the order of
    // CONTROLID. It is closed again at the end of the test.
    workAreas::add("sycapt", main.open("SYCAPT00", "CONTROLID"));

    session().gmodul = "FV";
    session().setCurrentUnit("FV", "01");
    ASSERT_TRUE(hasCaptionTable());
    EXPECT_EQ(captionFromTable("lpfvkod", true)->caption, "Katalogové číslo") << "the unit's own, trimmed";
    // With false the unit's number is left out of the search, so the plain row is found although
    // unit 01 is current and has its own.
    EXPECT_EQ(captionFromTable("lpfvkod", false)->caption, "Číslo zboží") << "a button knows no units";
    session().setCurrentUnit("FV", "02");
    EXPECT_EQ(captionFromTable("lpfvkod", true)->caption, "Číslo zboží") << "another unit has the plain one";
    EXPECT_EQ(captionFromTable("popzar", false)->windowCaption, "Poznámky k dokladu");
    // A control with neither a unit's row nor a plain one gives no caption at all, the same answer
    // as without the table.
    EXPECT_EQ(captionFromTable("lpfvtyp", true), std::nullopt);
    workAreas::close("sycapt");
}

} // namespace
} // namespace tavelorn
