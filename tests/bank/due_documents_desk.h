#pragma once

#include "core/context/session.h"
#include "documents/saving/item_kind.h"
#include "handles/skcisl.h"
#include "handles/sypohb.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tavelorn {

/// An accountant logged into a firm of 2 March 2026 that buys and sells the work W without VAT, who makes
/// the payment orders of BP01 from what is due.
class DueDocumentsDesk : public testing::Test {
protected:
    DueDocumentsDesk() {
        shell.logIn();
        books = std::make_unique<Bookkeeper>(session().firm());
        books->on(Date(2026, 3, 2));
        books->addWork("W", {{skcisl::dphprod, "N0"}, {skcisl::dphnak, "N0"}});
    }

    /// A document of the module of one W at the amount, due on the day, with its priority of payment.
    DocumentNumber due(const QString& module, Decimal amount, Date dueDate, int priority = 1,
                       const Changes& more = {}) {
        Changes fields{{sypohb::spldat, dueDate}, {sypohb::priorita, priority}};
        fields.insert(fields.end(), more.begin(), more.end());
        return books->write(module, {{"W", 1, amount}}, {.fields = fields});
    }

    /// The payment orders of BP01.
    std::vector<Record> orders() const {
        std::vector<Record> found;
        for (const Record& header : openHeaders(books->unit("BP")).startingWith(Prefix{"BP01"}))
            found.push_back(header);
        return found;
    }

    TestShell shell;
    User& user = shell.user;
    std::unique_ptr<Bookkeeper> books;
};

} // namespace tavelorn
