#pragma once

#include "core/access/rights.h"
#include "platform/values/value.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace tavelorn {

/// A right or setting set in the firm's data, what the user does at a desk of the test's own, and what he
/// meets without it and with it.
template <class Desk>
struct SwitchRow {
    const char* right;
    Value value;
    RightPlace place;
    std::function<void(Desk&)> act;
    std::function<QString(Desk&)> seen;
    QString without, with;
    /// The message that the act ends in, which the user reads and closes, without the switch and with it.
    QString saysWithout = {}, saysWith = {};
};

template <class Desk>
void PrintTo(const SwitchRow<Desk>& each, std::ostream* out) {
    *out << each.right;
}

/// The name of a row in the list of tests.
template <class Desk>
std::string switchName(const testing::TestParamInfo<SwitchRow<Desk>>& row) {
    return QString(row.param.right).toStdString();
}

/// Runs a row at two new desks: without the switch, then with it set in the firm's data, so that it fails
/// when the branch is cut off.
template <class Desk>
void runSwitchRow(const SwitchRow<Desk>& each) {
    for (const bool set : {false, true}) {
        Desk desk;
        if (set)
            desk.firm.set(each.right, each.value, each.place);
        each.act(desk);
        if (const QString says = set ? each.saysWith : each.saysWithout; !says.isEmpty())
            desk.user.sees(says).click("OK");
        EXPECT_EQ(each.seen(desk), set ? each.with : each.without)
            << each.right << (set ? " set" : " not set");
    }
}

} // namespace tavelorn
