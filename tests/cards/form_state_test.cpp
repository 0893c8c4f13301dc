/*
 * Checks the literals of the state file in both directions: values are written in one fixed form,
 * and a text in another form is read as nothing, never evaluated.
 */
#include "cards/entry/form_state.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

TEST(FormStateLiterals, AreWrittenAndReadBackAsData) {
    // 125 scaled by one place is 12.5 and is written with three decimals; the space closing the
    // document number must survive.
    const std::pair<Value, QString> written[]{
        {Value(Decimal::fromScaled(125, 1)), "12.500"},
        {Value(Decimal(-3)), "-3.000"},
        {Value(Decimal(0)), "0.000"},
        {Value(Date(2026, 3, 2)), R"re(CTOD("02.03.2026"))re"},
        {Value(QString("VY0100000004 ")), R"("VY0100000004 ")"},
        {Value(QString()), R"("")"},
    };
    for (const auto& [value, literal] : written) {
        EXPECT_EQ(stateLiteral(value), literal);
        EXPECT_EQ(parseStateLiteral(literal), value) << literal.toStdString();
    }
}

TEST(FormStateLiterals, OfAnyOtherFormAreNothing) {
    // Near misses: one decimal, a decimal comma, a date that does not exist, a stray quote.
    for (const char* literal : {"12.5", "12,500", "1e3.000", R"re(CTOD("31.02.2026"))re", "CTOD(02.03.2026)",
                                R"("a" + b)", R"("a"b")", "ALLTRIM(x)", R"(")", ""})
        EXPECT_EQ(parseStateLiteral(QString(literal)), std::nullopt) << literal;
}

} // namespace
} // namespace tavelorn
