#pragma once

#include "core/core_test.h"
#include "core/open_tables.h"
#include "handles/syerhl.h"
#include "platform/formula/variables.h"

namespace tavelorn {

/// Messages POKUS 1 to 4 of the kinds E, I, W and Q, each saying which account it is about: the account
/// 311 lent to them.
struct MessageKinds : CoreTest {
    MessageKinds() {
        int number = 0;
        for (const char* kind : {"E", "I", "W", "Q"}) {
            openTable(syerhl::table)
                .insert({{syerhl::skupina, "POKUS"},
                         {syerhl::cislo, ++number},
                         {syerhl::typ, kind},
                         {syerhl::popis, "'Účet ' + ucet"}});
        }
    }

    Scope lent{{"ucet", "311"}};
};

} // namespace tavelorn
