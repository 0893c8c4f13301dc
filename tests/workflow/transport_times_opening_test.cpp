// How the loading and unloading parameters open: the work item whose times they show, the text of the step's
// type read whole whatever the unit keeps, the caption of a window of no type, the read-only opening, and an
// order that is not there.

#include "actions_test_set.h"
#include "documents/details/descriptions.h"
#include "handles/skpzhb.h"
#include "handles/sydesc.h"
#include "support/user.h"
#include "workflow/actions/windows/transport_times.h"

namespace tavelorn {
namespace {

struct TransportTimesOpening : ActionsTest {
    TransportTimesOpening() {
        books.addItem("VOZIK");
        books.addWork("VYKL");
        books.addWork("VYKL2");
        order = books.write(
            "OP",
            {{.kod = "VOZIK", .mnoz = 1, .price = 100},
             {.kod = "PRACE", .mnoz = 1, .price = 50, .fields = {{skpzhb::zeme, "09.05.2024 07:00:00"}}},
             {.kod = "VYKL",
              .mnoz = 1,
              .price = 500,
              .fields = {{skpzhb::zeme, "10.05.2024 08:00:00"}, {skpzhb::aradek, "10.05.2024 08:20:00"}}},
             {.kod = "VYKL2", .mnoz = 1, .price = 500, .fields = {{skpzhb::zeme, "11.05.2024 12:00:00"}}}});
    }

    DocumentNumber order;
    std::optional<bool> saved;
    User user;
};

// The goods VOZIK begins with V but is no work item, PRACE is work but does not begin with V: the times are
// those of VYKL, the first work item beginning with V, and its actual time stands as it was stored (08:20,
// not the planned 08:00); VYKL2 after it is not looked at.
TEST_F(TransportTimesOpening, TheFirstWorkItemOfTheTypesLetterGivesTheTimes) {
    Value result;
    user.start([&] { result = Step{order}.run("STITVYKL"); });
    EXPECT_EQ(user.text("cas"), "10.05.2024 08:20:00");
    EXPECT_TRUE(user.isVisible("znamka")) << "an unloading is rated";
    user.click("Skončit");
}

// A unit that keeps its descriptions as lines still opens the step's text whole: two rows of type V, of 200
// and of 5 characters, are one text of 205 in the one box.
TEST_F(TransportTimesOpening, TheTypesTextIsReadWholeWhateverTheUnitKeeps) {
    firm.set("DETPOPBLOK", false, {"OP"});
    writeDescriptionLines(books.unit("OP"), order, "V", {QString(200, u'x'), "konec"});
    user.start([&] { saved = stitcas::vratvyst(order, "V", false); });
    EXPECT_EQ(user.text("popis"), QString(200, u'x') + "konec");
    EXPECT_FALSE(user.isVisible("popis1"));
    user.click("Skončit");
    EXPECT_EQ(saved, false);
}

// Of no type the window is the document's supplementary descriptions, and it is not rated.
TEST_F(TransportTimesOpening, OfNoTypeItIsTheDocumentsDescriptions) {
    user.start([&] { saved = stitcas::vratvyst(order, "", false); });
    EXPECT_EQ(user.title(), "Doplňkové popisy dokladu " + order.text());
    EXPECT_FALSE(user.isVisible("znamka"));
    user.click("Skončit");
}

// Opened read-only the text cannot be changed and there is no saving.
TEST_F(TransportTimesOpening, OpenedReadOnlyItCannotBeSaved) {
    writeDescriptionLines(books.unit("OP"), order, "V", {"Vyloženo"});
    user.start([&] { saved = stitcas::vratvyst(order, "V", true); });
    EXPECT_EQ(user.text("popis"), "Vyloženo");
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    EXPECT_FALSE(user.isVisible("Uložit"));
    user.press("ESCAPE");
    EXPECT_EQ(saved, false);
    EXPECT_EQ(longDescription(books.unit("OP"), order, "V"), "Vyloženo");
}

// An order that is not there opens nothing, and both steps go on.
TEST_F(TransportTimesOpening, AnOrderThatIsNotThereOpensNothingAndTheStepGoesOn) {
    const DocumentNumber missing("OP", "01", 999);
    for (const char* action : {"STITNAKL", "STITVYKL"}) {
        std::optional<Value> result;
        user.start([&] { result = Step{missing}.run(action); });
        EXPECT_EQ(result, Value(true)) << action << ": returned at once, with no window to wait for";
        EXPECT_EQ(user.title(), "") << action;
    }
}

} // namespace
} // namespace tavelorn
