// The item entry at a state: its buttons as the window lists them, and an item refused for want of a
// customer.

#include "core/messages.h"
#include "item_entry_fixture.h"

namespace tavelorn {
namespace {

class ItemEntryButtons : public ItemEntryFixture {};

TEST_F(ItemEntryButtons, TheWindowsButtonsAreCaptionedAsListed) {
    job();
    diagnose();
    const struct {
        const char* control;
        const char* caption;
    } buttons[] = {
        {"vloz", "Vlož"}, {"edituj", "Edituj"}, {"zrus", "Zruš"}, {"uloz", "Ulož"}, {"konec", "Skončit"}};
    for (const auto& [control, caption] : buttons)
        EXPECT_EQ(user.text(control).remove(u'&'), caption) << control;
    user.click("konec").sees("se nepodařilo změnit").click("OK");
}

// The device is known, the customer is not: no item, and the user is told why. The message is the one that
// names the customer of the intervention; the general one speaks of production and would mislead a
// service technician.
TEST_F(ItemEntryButtons, AnItemNeedsTheCustomer) {
    const DocumentNumber document = job();
    books.changeHeader(document, {{sypohb::prkod, ""}});
    diagnose();
    user.click("vloz").sees(messageText("POLOZKY", 168)).click("OK");
    EXPECT_FALSE(user.title().startsWith("Detail"));
}

} // namespace
} // namespace tavelorn
