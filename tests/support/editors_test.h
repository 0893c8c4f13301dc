#pragma once

#include "codelists/details/side_list.h"
#include "codelists/editors/baseedit.h"
#include "codelists/module.h"
#include "rules/module.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/menus/menus.h"
#include "ui/module.h"

#include <gmock/gmock.h>

namespace tavelorn {

using testing::ElementsAre;

/// For the windows of a folder above `codelists`: a firm whose administrator has the menu bar before them.
struct EditorsTest : testing::Test {
    explicit EditorsTest(void (*module)(Registry&))
        : firm({registerRules, registerUi, registerCodeLists, module}) {
        user.start([] { GENMENU("MAIN", {.bar = true}); });
    }

    /// Opens the cursor's row in a card that has nothing but this layout, such as one side list.
    User& openCard(const Cursor& row, std::function<Layout()> content) {
        class Card : public baseedit {
        public:
            Card(const EditorCall& call, std::function<Layout()> content)
                : baseedit(call, "Karta", KeyCheck{}), content_(std::move(content)) {}

        private:
            Layout fields() override { return content_(); }
            std::function<Layout()> content_;
        };
        return user.start([&] {
            Window::open<Card>(EditorCall{.name = "karta", .table = row.clone(), .single = true}, content);
        });
    }

    TestFirm firm;
    User user;
};

} // namespace tavelorn
