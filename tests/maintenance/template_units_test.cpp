/*
 * Reads back units 01 and 02 of BA in a newly made firm and expects both to run from the first to
 * the last day of 2026, with ident at 20260000.
 */
#include "handles/syjedn.h"
#include "maintenance/maintenance_test.h"

namespace tavelorn {
namespace {

TEST(TemplateUnits, EveryUnitThatTheTemplateBringsStartsTheNewFirmsYear) {
    const TestFirm firm{{registerRules}};
    for (const QString number : {"01", "02"}) {
        const Record bank = firm.unit("BA", number).row();
        EXPECT_EQ(bank[syjedn::ddat], Date(2026, 1, 1)) << number.toStdString();
        EXPECT_EQ(bank[syjedn::hdat], Date(2026, 12, 31)) << number.toStdString();
        EXPECT_EQ(bank[syjedn::ident], 20260000) << number.toStdString();
    }
}

} // namespace
} // namespace tavelorn
