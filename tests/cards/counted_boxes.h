#pragma once

// The boxes of the windows that count an operation's pieces and times: what each takes at the most, and what
// the user is told beyond it.

#include "counting_plant.h"
#include "entry_checks.h"

#include <gmock/gmock.h>

namespace tavelorn {

struct CountedBoxes : CountingPlant {
    /// Over the largest value the box takes, the user is told and stays in it.
    void expectRefused(const QString& box, const QString& over) {
        user.type(box, over).press("TAB");
        expectToldOver(user, box);
    }

    /// The box takes `largest` and refuses `over`; it is left at 0.
    void expectTakesAtMost(const QString& box, const QString& largest, const QString& over) {
        user.type(box, largest).press("TAB");
        EXPECT_EQ(user.text(box), largest);
        expectRefused(box, over);
        user.type(box, "0").press("TAB");
    }

    /// The window opened without a recipient shows its captions, keeps its totals from being typed, takes
    /// counts of eight digits and times up to 9999.999 minutes, and is closed.
    void expectBoxesOf(const QString& className, const QStringList& captions, const QStringList& totals,
                       const QStringList& counts, const QStringList& times) {
        openFor(className, "");
        for (const QString& caption : captions)
            user.sees(caption);
        for (const QString& total : totals)
            EXPECT_TRUE(user.isReadOnly(total) || !user.isEnabled(total)) << total.toStdString();
        for (const QString& count : counts)
            expectTakesAtMost(count, "99999999", "100000000");
        for (const QString& time : times)
            expectTakesAtMost(time, "9999,999", "10000");
        user.click("Zavřít");
    }
};

} // namespace tavelorn
