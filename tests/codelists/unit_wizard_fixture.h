#pragma once

#include "code_lists_test.h"
#include "handles/syjedn.h"

namespace tavelorn {

/// The administrator at the menu, with the unit set-up wizard to walk page by page.
struct UnitWizardFixture : CodeListsTest {
    /// The page in front.
    int step() {
        for (int step = 1; step <= 20; ++step) {
            if (user.isVisible("strana" + QString::number(step)))
                return step;
        }
        return 0;
    }

    /// Goes on with Next up to the page, with the related units that the pages on the way ask for.
    void nextTo(int page) {
        while (step() < page) {
            // As the existing units of the firm have them, so that each page lets the user on.
            if (step() == 9)
                user.pick("prno", "01");
            if (step() == 13)
                user.pick("uvmodul", "UP").pick("uvno", "01").pick("bamodul", "BA").pick("bano", "01");
            user.click("Další");
        }
        ASSERT_EQ(step(), page);
    }

    /// The stored unit, or an empty record.
    static Record unit(const QString& module, const QString& number) {
        Cursor units = openTable(syjedn::table, "jednno");
        return units.seek(module, number) ? units.record() : Record();
    }
};

} // namespace tavelorn
