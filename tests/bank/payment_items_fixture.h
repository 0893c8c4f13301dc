#pragma once

#include "handles/sypohb.h"
#include "handles/sypris.h"
#include "handles/vkcisl.h"
#include "shop_login.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavelorn {

/// The administrator in the shop, where the payment work item UHRADA_DOKLADU asks for advances of ZP01.
struct PaymentItemsFixture : testing::Test {
    static void grant(const QString& right, const Value& value, const QString& module) {
        openTable("DATA\\SYPRIS00")
            .insert({{sypris::jmeno, QString("_SPRAVCE")},
                     {sypris::modul, module},
                     {sypris::typ, QString(QChar(char(value.type())))},
                     {sypris::pravo, right},
                     {sypris::val, value.toDisplay()}});
    }

    /// Logs in with the documents of the module writing their advances as payment lines ask, at location 01.
    void logInWithPaymentItemsOf(const QString& module) {
        grant("POULOZOBJ", "KZUCTZAL", module);
        grant("SKTYP", "VK", module);
        grant("PLATPOL", true, module);
        logInToTheShop(shell, books);
        session().gsklokace = "01";
        Cursor work = books->unit("FV").open(vkcisl::table, "kod");
        ASSERT_TRUE(work.seek("UHRADA_DOKLADU"));
        work.update(Record(work.record()).set(vkcisl::prkod, "ZP01"));
    }

    std::vector<Record> documents(const QString& prefix) {
        return openHeaders(books->unit(prefix.left(2))).startingWith(Prefix{prefix}).records();
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

} // namespace tavelorn
