// The class of a document's item window: the setting POLWDNO, else the layout of the document's unit, and
// variant 01 where the class list does not know the class that they give.

#include "documents/framework/class_choice.h"
#include "documents/framework/edited_document.h"
#include "handles/syjedn.h"
#include "handles/tridy.h"
#include "support/books_test.h"

namespace tavelorn {
namespace {

// Worked by hand: the class list knows fvpol05 and fvpols1. With layout 5 and no setting: fvpol05; with
// layout 6, whose class it does not know: fvpol01; with the setting S1, which wins over the layout: fvpols1.
TEST(ItemWindowClass, FollowsTheSettingElseTheUnitsLayout) {
    TestFirm firm{{registerRules, registerDocuments}};
    ScriptedPrompter user;
    Bookkeeper books{firm.database()};
    for (const QString listed : {"fvpol05", "fvpols1"})
        openTable(tridy::table).insert({{tridy::trida, listed}});
    struct Case {
        int layout;
        QString setting;
        QString chosen;
    };
    for (const Case& each : {Case{5, "", "fvpol05"}, Case{6, "", "fvpol01"}, Case{6, "S1", "fvpols1"}}) {
        books.changeUnit("FV", {{syjedn::wdno, each.layout}});
        firm.set("POLWDNO", each.setting, {.module = "FV"});
        const EditedDocument invoice(books.unit("FV"));
        EXPECT_EQ(itemWindowClass(invoice, "FVPOL"), each.chosen)
            << each.layout << each.setting.toStdString();
    }
}

} // namespace
} // namespace tavelorn
