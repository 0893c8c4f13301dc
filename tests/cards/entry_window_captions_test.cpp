// The captions of the chip gluing, spot-tacking consumption and inspection line windows, opened from the menu
// at the card plant's order K2026-001, and the totals beside their entries, which the user cannot type into.
#include "counting_plant.h"

#include <gmock/gmock.h>

#include <vector>

namespace tavelorn {
namespace {

using EntryWindowCaptions = CountingPlant;

// Each row of the table describes one window: the class to open, its title, the texts it must show
// and the boxes that must refuse typing. A new window needs only a new row.
TEST_F(EntryWindowCaptions, EachWindowNamesItsFieldsAndShowsItsTotalsOnly) {
    const struct {
        const char* className;
        const char* title;
        std::vector<const char*> captions;
        std::vector<const char*> totals;
    } windows[]{
        {"stkorvacipy",
         "Lepení kontaktních čipů",
         {"Kontaktní čipy", "Počet dobrých karet", "Počet zničených karet", "Počet zničených čipů",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):"},
         {"sit1", "podp1", "odpc1", "rezie1", "pripr1"}},
        {"stkorvamagp",
         "Spotřeba v rámci bodování",
         {"Převzatý plast", "líc", "rub", "Zpracováno", "Sbodované šity", "Doba zprac.(v min)",
          "Spotřeba plastu", "Spotř. overlay (líc)", "Spotř. overlay (rub)", "Spotřeba MP", "Spotřeba čipů",
          "Odpad plast", "Odpad overlay bez MP", "Odpad overlay s MP",
          "Počet sbodováných rozjezdů pro výsek"},
         {"plast2", "plast3", "sit1", "r0", "pl1", "pover1", "zover1", "mp1", "cip1", "podp3", "podp4",
          "podp5"}},
        {"stkorvainsp",
         "Inspekční linka",
         {"Dobré karty", "Neshodné karty", "Již zpracováno",
          "Doba zpracování (v min.):", "Doba přípravy (v min.):", "Vzhled karty"},
         {"vysk0", "zvysk0", "rezie1", "pripr1"}},
    };
    for (const auto& [className, title, captions, totals] : windows) {
        // Names the class in a failure's output, since the same expectations run for each row.
        SCOPED_TRACE(className);
        openFromMenu(className);
        choose("K2026-001");
        // Blanks around the title are ignored; the rest must match exactly.
        EXPECT_EQ(user.title().trimmed(), title);
        for (const char* caption : captions)
            user.sees(caption);
        // A box passes when it is either read-only or disabled, so a total may change from one to
        // the other without failing here; it fails only when the user could type into it.
        for (const char* total : totals)
            EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total;
        // Closed before the next row opens its own window, so that captions shared by two windows,
        // such as "Doba přípravy (v min.):", are not looked for with the previous one still open.
        user.click("Zavřít");
    }
}

} // namespace
} // namespace tavelorn
