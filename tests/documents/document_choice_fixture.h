/*
 * Sets up one unsaved invoice with a stored order as its source, and opens the document choice
 * over it in two ways: straight on the invoice, or through the registry as a register does. The
 * window writes into the invoice held here, so a test drives it through the user and then reads
 * what the invoice took.
 */
#pragma once

#include "core/context/unit.h"
#include "core/messages.h"
#include "documents/filling/document_choice_window.h"
#include "documents/framework/basedoklad.h"
#include "documents/module.h"
#include "handles/skcisl.h"
#include "handles/skjelo.h"
#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/skuchb.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/files/files.h"
#include "platform/formula/registry.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"

#include <QTemporaryDir>
#include <gmock/gmock.h>

namespace tavelorn {

/// An invoice of ALFA being edited in FV, whose source is the order OP 7 of 2 × A1 and 1 × A2.
struct DocumentChoiceFixture : testing::Test {
    DocumentChoiceFixture() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.changeUnit("FV", {{syjedn::bezdod, true}, {syjedn::povol, 0}});
        order = books.write("OP", {{"A1", 2, 100}, {"A2", 1, 100}});
        Cursor headers = openHeaders(books.unitOf(order));
        headers.seek(order);
        // Gives the order the number 7, which a test types into the window to find it.
        headers.update({{sypohb::cislodokl, 7}});
        invoice.emplace(books.unit("FV"));
        invoice->header().set({{sypohb::prkod, "ALFA"},
                               {sypohb::prno, invoice->unit().partnerUnit()},
                               {sypohb::odoklad, order}});
        invoice->newCopies();
    }

    void open(const QString& type, bool blocked = true) {
        // The call returns while the window is still open, so type and blocked are captured by
        // copy; references to them would dangle.
        user.start([=, this] {
            Window::create<impdokl>("doklcislo",
                                    DocumentChoiceCall{.type = type, .target = &*invoice, .blocked = blocked})
                ->showModal();
        });
    }

    /// The choice that a delivery register opens for the number of an order to deliver; `chosen` gets its
    /// answer.
    void chooseForDeliveryRegister(Value& chosen) {
        // Captured by reference: the caller's value must outlive the window and is set only once
        // the window has been answered.
        user.start([&chosen] {
            const auto window =
                Window::from(registry().create("impdokl", {"doklcislo", "ZBHB", "", "", true, false}));
            chosen = window->showModal();
            window->close();
        });
    }

    // Item codes the invoice now holds, empty when nothing was taken.
    QStringList codes() {
        QStringList codes;
        for (const Record& row : invoice->items().clone().all())
            codes << row[skuchb::kod];
        return codes;
    }

    // The order matters: books is built from the firm's database, and user, declared last, is
    // destroyed before the invoice that an open window points to.
    TestFirm firm{{registerRules, registerUi, registerDocuments}};
    Bookkeeper books{firm.database()};
    DocumentNumber order;
    std::optional<EditedDocument> invoice;
    User user;
};

} // namespace tavelorn
