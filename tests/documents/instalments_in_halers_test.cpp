// The instalment calendar worked through its window for totals in crowns and halers: the regular instalment
// is whole crowns, the last takes what is left to the haler, and a calendar that adds up closes unasked.

#include "core/messages.h"
#include "documents/details/instalment_window.h"
#include "documents/details/instalments.h"
#include "handles/sypohb.h"
#include "handles/syskal.h"
#include "windows_test_set.h"

namespace tavelorn {
namespace {

/// An issued invoice of 2 March due on 16 March: 14 days to spread the instalments over.
struct InstalmentsInHalers : WindowsTest {
    InstalmentsInHalers() {
        document_ = std::make_unique<EditedDocument>(books.unit("FV"));
        document().header().set(sypohb::doklad, DocumentNumber("FV0100000007"));
        document().header().set(sypohb::phdat, Date(2026, 3, 2)).set(sypohb::spldat, Date(2026, 3, 16));
    }

    QStringList calendar(Cursor& copy) {
        QStringList shown;
        for (const Record& row : copy.clone().all())
            shown << QString("%1.%2. %3")
                         .arg(row[syskal::spldat].day())
                         .arg(row[syskal::spldat].month())
                         .arg(row[syskal::splatka].toString());
        return shown;
    }
};

TEST_F(InstalmentsInHalers, TheLastInstalmentTakesTheRestToTheHaler) {
    const struct {
        const char* total;
        const char* count;
        QStringList calendar;
    } cases[] = {
        // 500.25 → 500; 1000.50 − 500
        {"1000.50", "2", {"9.3. 500", "16.3. 500.5"}},
        // 500.5 → 501 (a half away from zero); 1001 − 501
        {"1001", "2", {"9.3. 501", "16.3. 500"}},
        // 33.33 → 33; 99.99 − 2 × 33; every 14 / 3 days from 2 March
        {"99.99", "3", {"6.3. 33", "11.3. 33", "16.3. 33.99"}},
        // 0.25 → 0; the whole 0.50 on the last
        {"0.50", "2", {"9.3. 0", "16.3. 0.5"}},
    };
    int number = 7;
    for (const auto& [total, count, expected] : cases) {
        const DocumentNumber doklad(QString("FV01%1").arg(++number, 8, 10, QChar('0')));
        document().header().set(sypohb::doklad, doklad);
        document().editace = true;
        document().totals.doklcena = *Decimal::parse(total);
        std::optional<Cursor> copy = instalmentCopy(books.unit("FV"), doklad);
        openDetail([&copy](DetailsTestDocument& window) {
            window.skal = copy->twin();
            window.createDetail<detskal>("detaildokladu")->show();
        });
        user.type("pspl", count).click("Zpočítat");
        EXPECT_EQ(calendar(*copy), expected) << total;
        user.click("Zavřít");
        EXPECT_EQ(user.title(), "Zkušební doklad")
            << total << ": the instalments make the total, no question";
        user.closeWindow();
    }
}

// The spinner takes whole numbers up to 999 (three digits): 1000 is refused and the user stays in it.
TEST_F(InstalmentsInHalers, TheNumberOfInstalmentsHasThreeDigits) {
    document().editace = true;
    document().totals.doklcena = 1000;
    std::optional<Cursor> copy = instalmentCopy(books.unit("FV"), DocumentNumber("FV0100000007"));
    openDetail([&copy](DetailsTestDocument& window) {
        window.skal = copy->twin();
        window.createDetail<detskal>("detaildokladu")->show();
    });
    user.type("pspl", "1000").press("TAB").sees("Zadejte číslo od 0 do 999.");
    EXPECT_EQ(user.focus(), "pspl");
    user.type("pspl", "999").press("TAB");
    EXPECT_NE(user.focus(), "pspl") << "999 is taken";
    user.type("pspl", "0").click("Zpočítat");
    EXPECT_TRUE(calendar(*copy).isEmpty()) << "no instalments, no calendar";
}

// With no instalment there is none to cancel, and the user is told so.
TEST_F(InstalmentsInHalers, AnEmptyCalendarHasNothingToCancel) {
    document().editace = true;
    document().totals.doklcena = 1000;
    std::optional<Cursor> copy = instalmentCopy(books.unit("FV"), DocumentNumber("FV0100000007"));
    openDetail([&copy](DetailsTestDocument& window) {
        window.skal = copy->twin();
        window.createDetail<detskal>("detaildokladu")->show();
    });
    user.click("Zrušit splátku").sees(messageText("SKCISL", 3)).click("OK");
    EXPECT_TRUE(calendar(*copy).isEmpty());
}

// A viewed document's calendar offers nothing to edit.
TEST_F(InstalmentsInHalers, AViewedCalendarHidesItsEditing) {
    document().editace = false;
    document().totals.doklcena = 1000;
    openDetail([](DetailsTestDocument& window) { window.createDetail<detskal>("detaildokladu")->show(); });
    for (const char* control : {"vloz", "zrus", "pspl", "prepoc"})
        EXPECT_FALSE(user.isVisible(control)) << control;
    EXPECT_TRUE(user.isVisible("konec"));
}

} // namespace
} // namespace tavelorn
