#pragma once

#include "support/user.h"

#include <QString>
#include <gtest/gtest.h>

#include <vector>

namespace tavelorn {

/// A box of a window's table of controls: its width, a text of that width as the user types it, and as the
/// box then shows it (empty: as typed); and the page that holds it, where the window has pages.
struct BoxWidth {
    const char* box;
    int width;
    QString typed;
    QString shown = {};
    const char* page = nullptr;
};

/// Each box refuses a character over its width with the program's notice, keeping the user in it, and takes
/// a text of its width, shown in the box's case.
inline void expectBoxesTakeTheirWidths(User& user, const std::vector<BoxWidth>& boxes) {
    for (const BoxWidth& box : boxes) {
        SCOPED_TRACE(box.box);
        ASSERT_EQ(box.typed.size(), box.width);
        if (box.page)
            user.page(box.page);
        user.type(box.box, box.typed + "w")
            .press("TAB")
            .sees(QString("Nejvyšší počet znaků je %1").arg(box.width));
        EXPECT_EQ(user.focus(), box.box) << "a text longer than the box is let through";
        user.type(box.box, box.typed).press("TAB");
        EXPECT_EQ(user.text(box.box), box.shown.isEmpty() ? box.typed : box.shown);
    }
}

} // namespace tavelorn
