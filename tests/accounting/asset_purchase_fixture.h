#pragma once

#include "accounting/module.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/uckodz.h"
#include "handles/ucprkd.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"

#include <gtest/gtest.h>

namespace tavelorn {

/// Machines bought on 2 March 2026 as the work item STROJ of the group DLMAJ, posted to 022, the acquisition
/// account of the asset group MOVITE.
struct AssetPurchaseFixture : testing::Test {
    AssetPurchaseFixture() {
        books.on(Date(2026, 3, 2));
        books.unit("FP").open(uckodz::table).insert({{uckodz::kodz, "DLMAJ"}, {uckodz::vykon, true}});
        books.unit("FP")
            .open(ucprkd::table)
            .insert({{ucprkd::kodz, "DLMAJ"},
                     {ucprkd::kodp, "TUZ"},
                     {ucprkd::ucetcpo, "022"},
                     {ucprkd::ucettrz, "602"}});
        books.addWork("STROJ", {{skcisl::kodz, "DLMAJ"}});
    }

    TestFirm firm{{registerRules, registerDocuments, registerAccounting}};
    Bookkeeper books{firm.database()};
};

} // namespace tavelorn
