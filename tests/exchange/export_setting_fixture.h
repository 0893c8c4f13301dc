#pragma once

#include "codelists/module.h"
#include "core/writes/write_context.h"
#include "exchange/module.h"
#include "handles/sypohb.h"
#include "handles/syuexp.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// The user at the menu, with selective export settings of issued invoices, each last numbered 6 and
/// naming its files FA….EXP, and the stored invoice FV01 1 to export.
struct ExportSettingFixture : testing::Test {
    explicit ExportSettingFixture(std::initializer_list<const char*> codes) {
        for (const char* code : codes)
            settings().insert({{syuexp::expkod, code},
                               {syuexp::exppodm, "LEFT(DOKLAD, 2) == 'FV'"},
                               {syuexp::expident, 6_d},
                               {syuexp::exppred, "FA"},
                               {syuexp::expprip, "EXP"}});
        WriteContext asStored;
        asStored.servisni_stav = true;
        Unit(firm.database(), Sets{.documents = "01"})
            .open(sypohb::table)
            .insert({{sypohb::doklad, DocumentNumber("FV", "01", 1)}}, asStored);
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }
    Cursor settings() const {
        return Unit(firm.database(), Sets{.documents = "01"}).open(syuexp::table, "expkod");
    }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerExchange}};
    User user;
};

} // namespace tavelorn
