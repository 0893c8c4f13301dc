#pragma once

#include "codelists/module.h"
#include "documents/details/instalment_window.h"
#include "documents/framework/edited_document.h"
#include "documents/module.h"
#include "rules/module.h"
#include "support/bookkeeper.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/module.h"
#include "ui/windows/mainform.h"

#include <gtest/gtest.h>

#include <array>

namespace tavelorn {

/// The least document window: it holds a document and opens a detail of it by a button.
class DetailsTestDocument : public mainform, public DocumentHolder, public InstalmentHolder {
public:
    DetailsTestDocument(EditedDocument& document, std::function<void(DetailsTestDocument&)> open)
        : mainform("Zkušební doklad", "FV0100000000"), document_(document), open_(std::move(open)) {
        for (int k = 0; k < static_cast<int>(desc.size()); ++k)
            property(QString("desc%1").arg(k + 1), desc[k]);
    }

    EditedDocument& document() override { return document_; }
    Cursor* instalments() override { return skal ? &*skal : nullptr; }

    /// The working copy of the instalment calendar, where the document keeps one.
    std::optional<Cursor> skal;

    /// The supplementary descriptions, as the document window keeps them.
    std::array<QString, 20> desc;

    /// How often the document's save was asked for.
    int saves = 0;

private:
    Layout layout() override {
        return Buttons{button("detail", "Detail", [this] { open_(*this); }),
                       button("uloz", "\\<Ulož", [this] { ++saves; }), closeButton()};
    }

    EditedDocument& document_;
    std::function<void(DetailsTestDocument&)> open_;
};

/// A firm with goods A1 and A2, a document being edited and a user before its window.
struct WindowsTest : testing::Test {
    WindowsTest() {
        books.on(Date(2026, 3, 2));
        books.addItem("A1");
        books.addItem("A2");
        books.addLocation("02");
    }

    /// Opens the window and clicks its button.
    void openDetail(std::function<void(DetailsTestDocument&)> open) {
        user.start([&, open] { Window::open<DetailsTestDocument>(document(), open); });
        user.click("Detail");
    }

    EditedDocument& document() { return *document_; }

    TestFirm firm{{registerRules, registerUi, registerCodeLists, registerDocuments}};
    Bookkeeper books{firm.database()};
    std::unique_ptr<EditedDocument> document_;
    User user;
};

} // namespace tavelorn
