/*
 * Gives the formula tests a common fixture that evaluates texts, compares values, and catches
 * expected errors. Formulas run against state shared by the whole process, so the fixture clears
 * it when a test ends.
 */
#pragma once

#include "platform/formula/formula.h"
#include "platform/formula/registry.h"
#include "platform/formula/row_scope.h"
#include "platform/formula/variables.h"

#include <gmock/gmock.h>

namespace tavelorn {

/// Leaves the registry, the variables and the shared rows empty.
class FormulaTest : public testing::Test {
protected:
    // A derived fixture that overrides this must call it too, or its routines and variables reach
    // the next test.
    void TearDown() override {
        registry().clear();
        variables::releaseAll();
        setSharedRows(nullptr);
    }

    // No row is given, so names are looked up in the shared rows and the variables.
    static Value valueOf(const QString& text) { return Formula(text).evaluate(); }

    /// Evaluates each in order. Trailing blanks of text count.
    static void expectValues(std::initializer_list<std::pair<const char*, Value>> cases) {
        // Cases may build on each other: an earlier one can sort an array that a later one reads.
        for (const auto& [text, expected] : cases) {
            SCOPED_TRACE(text);
            Value value;
            // After an unexpected error the value stays empty and the loop goes on with the next
            // case.
            EXPECT_NO_THROW(value = valueOf(text));
            // Values holding text compare equal despite trailing blanks, so the plain strings are
            // compared instead.
            if (value.is(ValueType::Text) && expected.is(ValueType::Text))
                EXPECT_EQ(value.text(), expected.text());
            else
                EXPECT_EQ(value, expected);
        }
    }

    static void expectErrors(const QStringList& texts) {
        for (const QString& text : texts)
            EXPECT_THROW(valueOf(text), FormulaError) << text.left(60);
    }

    static FormulaError errorOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FormulaError& error) {
            return error;
        }
        // Reached when the action did not throw. The exception fails the test, and there is no
        // error that could be returned. Exceptions of other types pass through the catch above.
        throw std::logic_error("no FormulaError was thrown");
    }
};

} // namespace tavelorn
