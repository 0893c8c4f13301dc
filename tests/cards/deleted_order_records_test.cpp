// The counting windows that book nothing but records, saved for an order that another user deleted meanwhile.
#include "core/writes/write_context.h"
#include "counting_plant.h"

#include <gmock/gmock.h>

#include <utility>
#include <vector>

namespace tavelorn {
namespace {

using testing::ElementsAre;

using DeletedOrderRecords = CountingPlant;

// Records of an order that is gone would belong to nothing: the save writes none, and the window keeps what
// was typed.
TEST_F(DeletedOrderRecords, AnOrderDeletedWhileItStoodInTheWindowTakesNoRecords) {
    const std::pair<const char*, const char*> windows[]{{"stkorvalami", "sit0"},
                                                        {"stkorvalepk", "vysk"},
                                                        {"stkorva3mfolie", "vysk"},
                                                        {"stkorvaovys", "vysk"}};
    int made = 0;
    for (const auto& [className, count] : windows) {
        SCOPED_TRACE(className);
        const QString serial = "K2026-2" + QString::number(made++);
        const DocumentNumber gone = newOrder(serial);
        openFromMenu(className);
        choose(serial);
        user.type(count, "12").type("rezie0", "5").pick("smena", "R");
        const Unit unit = books.unitOf(gone);
        Cursor headers = openHeaders(unit);
        ASSERT_TRUE(headers.seek(gone));
        headers.remove(WriteContext(unit));
        user.click("Uložit");
        const bool told = user.isAsked(gone.text() + " neexistuje");
        EXPECT_TRUE(told) << "the save is refused with a message naming the order";
        if (told)
            user.click("OK");
        EXPECT_THAT(records(gone), ElementsAre());
        EXPECT_EQ(user.text(count), "12") << "a refused save leaves the window as it was";
        user.click("Zavřít");
    }
}

// The other windows that record nothing but an operation's figures, each saved for an order that another
// user deleted meanwhile: as above, the save is refused naming the order, no record is written and what was
// typed stays for the user.
TEST_F(DeletedOrderRecords, NoOtherCountingWindowRecordsForAnOrderGone) {
    const struct {
        const char* className;
        std::vector<std::pair<QString, QString>> typed; ///< field and text; an empty text clicks the caption
        const char* kept;
    } windows[]{
        {"stkorvauseni", {{"sit0", "12"}}, "sit0"},
        {"stkorvadati", {{"tpj0", "12"}, {"rezie0", "5"}}, "tpj0"},
        {"stkorvakcip", {{"ok0", "12"}, {"rezie0", "5"}}, "ok0"},
        {"stkorvavysgsm", {{"vysk", "12"}, {"rezie0", "5"}}, "vysk"},
        {"stkorvavyrsita", {{"Nové", ""}, {"rezie0", "12"}}, "rezie0"},
        {"stkorvavyrfilmu", {{"Nové", ""}, {"rezie0", "12"}}, "rezie0"},
        {"stkorvamraz", {{"sit0", "12"}}, "sit0"},
        {"stkorval509", {{"sit0", "12"}, {"rezie0", "5"}}, "sit0"},
        {"stkorvakkart", {{"k10", "12"}, {"rezie0", "5"}}, "k10"},
        {"stkorvainsp", {{"vysk", "12"}, {"rezie0", "5"}}, "vysk"},
    };
    int made = 0;
    for (const auto& [className, typed, kept] : windows) {
        SCOPED_TRACE(className);
        const QString serial = "K2026-3" + QString::number(made++);
        const DocumentNumber gone = newOrder(serial);
        openFromMenu(className);
        choose(serial);
        for (const auto& [field, text] : typed) {
            if (text.isEmpty())
                user.click(field);
            else
                user.type(field, text);
        }
        user.pick("smena", "R");
        const Unit unit = books.unitOf(gone);
        Cursor headers = openHeaders(unit);
        ASSERT_TRUE(headers.seek(gone));
        headers.remove(WriteContext(unit));
        user.click("Uložit");
        const bool told = user.isAsked(gone.text() + " neexistuje");
        EXPECT_TRUE(told) << "the save is refused with a message naming the order";
        if (told)
            user.click("OK");
        EXPECT_THAT(records(gone), ElementsAre());
        EXPECT_EQ(user.text(kept).section(',', 0, 0), "12") << "a refused save leaves the window as it was";
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
