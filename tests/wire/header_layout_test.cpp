// The header layout file of the plants: which header fields a page shows for a plant, under which captions.

#include "wire/statements/header_layout.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

// One layout text read for one plant, with the complete set of fields and captions expected
// afterwards, so a row whose sections don't apply expects every field and no caption.
struct Case {
    const char* what;
    const char* file;
    const char* plant;
    std::set<QString> shown;
    std::map<QString, QString> captions;
};

TEST(HeaderLayout, SectionsOfThePageAndPlantDecideTheFields) {
    const std::set<QString> all = layoutFields;
    // Shared by the first two cases. TAH1 takes just the section without a plant; for TAH2 the
    // second section replaces the shown {stroj, tazec} by {datum}, while the captions of both
    // sections add up to three.
    const char* general = ":1\nstroj: Linka\ntazec: Tahač\n:1 TAH2\ndatum: Den\n";
    const Case cases[] = {
        {"a general section names the machine and the worker",
         general,
         "TAH1",
         {"stroj", "tazec"},
         {{"stroj", "Linka"}, {"tazec", "Tahač"}}},
        {"the plant's own section comes last and decides",
         general,
         "TAH2",
         {"datum"},
         {{"stroj", "Linka"}, {"tazec", "Tahač"}, {"datum", "Den"}}},
        {"a section line as the last line hides all", "stroj: x\n:1", "TAH1", {}, {}},
        {"a section of another page changes nothing", ":3\nstroj: Linka\n", "TAH1", all, {}},
        {"a plant's section applies also to a plant whose code begins it",
         ":1 TAH1\nsmena: Směna A\n",
         "TAH",
         {"smena"},
         {{"smena", "Směna A"}}},
        {"but not to a longer code", ":1 TAH\nsmena: Směna A\n", "TAH1", all, {}},
        {"unknown fields and lines without a colon are passed over; provoz only renames",
         ":1\r\nprogram: Program\r\nbez dvojtecky\r\nPROVOZ : Dílna\r\nzakazka:Zakázka\r\n",
         "TAH1",
         {"zakazka"},
         {{"provoz", "Dílna"}, {"zakazka", "Zakázka"}}},
        {"lines before the first section are passed over", "stroj: Linka\n", "TAH1", all, {}},
    };
    for (const Case& each : cases) {
        // applyHeaderLayout changes both in place, so each case starts from all fields shown and
        // no captions; otherwise results would carry over from the case before.
        std::set<QString> shown = all;
        std::map<QString, QString> captions;
        // The page is 1 throughout, which makes ":3" another page's section.
        applyHeaderLayout(QString::fromUtf8(each.file), 1, each.plant, shown, captions);
        EXPECT_EQ(shown, each.shown) << each.what;
        EXPECT_EQ(captions, each.captions) << each.what;
    }
}

} // namespace
} // namespace tavelorn
