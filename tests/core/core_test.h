/*
 * Gives core tests a firm, a scripted prompter and a shortcut that evaluates a formula from its
 * text.
 */
#pragma once

#include "platform/formula/formula.h"
#include "support/scripted_prompter.h"
#include "support/test_firm.h"

#include <gmock/gmock.h>

namespace tavelorn {

struct CoreTest : testing::Test {
    static Value evaluate(const QString& formula) { return Formula(formula).evaluate(); }

    TestFirm firm;
    ScriptedPrompter user;
};

} // namespace tavelorn
