// The counting windows that book nothing but records, saved for an order that another user deleted meanwhile.
#include "core/writes/write_context.h"
#include "counting_plant.h"
#include "entry_checks.h"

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
        ASSERT_TRUE(deletedMeanwhile(books, gone));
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
        ASSERT_TRUE(deletedMeanwhile(books, gone));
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

// The windows that also issue material or book time onto the order, saved for an order that another user
// deleted meanwhile: the save is refused naming the order, with neither records nor lines written; the
// questions of a figure left out are answered OK on the way.
TEST_F(DeletedOrderRecords, NoWindowBooksRecordsOrLinesForAnOrderGone) {
    const struct {
        const char* className;
        std::vector<std::pair<const char*, const char*>> typed;
        bool shift = true; ///< the spot-tacking consumption hides it
    } windows[]{
        {"stkorvabaleni", {{"sit0", "100"}, {"rezie0", "5"}}},
        {"stkorvamagp", {{"sit0", "10"}, {"rezie0", "5"}}, false},
        {"stkorvabodo", {{"sit0", "10"}, {"rezie0", "5"}}},
        {"stkorvaoprtisk", {{"plic", "5"}, {"rezie0", "5"}}},
        {"stkorvahotst", {{"sit0", "10"}, {"rezie0", "5"}}},
        {"stkorvapoklmp", {{"sit0", "10"}, {"rezie0", "5"}}},
        {"stkorvantisk", {{"vysk", "10"}, {"rezie0", "5"}}},
        {"stkorvaofset", {{"rezie0", "5"}}},
        {"stkorvasito", {{"plic", "50"}, {"rezie0", "5"}}},
    };
    int made = 0;
    for (const auto& [className, typed, shift] : windows) {
        SCOPED_TRACE(className);
        const QString serial = "K2026-4" + QString::number(made++);
        const DocumentNumber gone = newOrder(serial);
        const QStringList lines = items(gone);
        openFromMenu(className);
        choose(serial);
        for (const auto& [field, text] : typed)
            user.type(field, text);
        if (shift)
            user.pick("smena", "R");
        ASSERT_TRUE(deletedMeanwhile(books, gone));
        user.click("Uložit");
        bool told = false;
        for (int answered = 0; !told && answered < 6 && user.isAsked(""); ++answered) {
            told = user.isAsked(gone.text() + " neexistuje");
            user.click("OK");
        }
        EXPECT_TRUE(told) << "the save is refused with a message naming the order";
        EXPECT_THAT(records(gone), ElementsAre());
        EXPECT_EQ(items(gone), lines) << "no line is added to an order that is gone";
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
