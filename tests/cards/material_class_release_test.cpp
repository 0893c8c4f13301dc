// The states that release a card order's material by its class on the stock card and open its issue: the
// plastics, sheets and paper at one state, the overlays at another, nothing of any other class.

#include "card_plant.h"
#include "documents/framework/edited_document.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/state_definition.h"
#include "handles/syjedn.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "stock/module.h"
#include "trade/module.h"
#include "workflow/actions/state_action.h"
#include "workflow/states/state_tables.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

struct MaterialClassRelease : CardPlant {
    MaterialClassRelease() {
        registerTrade(registry());
        registerStock(registry());
        books.changeUnit("VY", {{syjedn::dlvyd, false}});
        for (const auto& [code, komodita] : {std::pair{"M-PLAST", "PLAST"},
                                             {"M-PLOCHY", "PLOCHY"},
                                             {"M-PAPIR", "PAPIR"},
                                             {"M-OVER", "OVER"},
                                             {"M-CIP", "CIP"}})
            books.addItem(code, {{skcisl::komodita, komodita}});
    }

    DocumentNumber orderOfTen() {
        return books.produce({"KARTA", 100, 0}, {{"M-PLAST", 10, 1},
                                                 {"M-PLOCHY", 10, 1},
                                                 {"M-PAPIR", 10, 1},
                                                 {"M-OVER", 10, 1},
                                                 {"M-CIP", 10, 1}});
    }
    /// The state VYDEJ, during which material may be issued.
    void issueState(const DocumentNumber& of) {
        Cursor states = openStates(books.unitOf(of));
        if (states.seek(QString("VYDEJ")))
            states.update({{state_definition::prubvyd, true}});
        else
            states.insert({{state_definition::stav, "VYDEJ"}, {state_definition::prubvyd, true}});
    }
    void run(const QString& action, const DocumentNumber& of) {
        result = QString("not run");
        user.start([this, action, of] {
            RunningChange change{.krokstavu = 1};
            StateActionCall call{of, true, "VYDEJ", &change};
            result = stateActions().run(action, call);
        });
    }
    /// The material lines as "code released".
    QStringList released(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books.lines(of))
            if (!line[skpzhb::hlav])
                rows << QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnpovo].toString(0);
        return rows;
    }

    Value result;
    User user;
    const size_t shown = Window::all().size();
};

TEST_F(MaterialClassRelease, PlasticsSheetsAndPaperAtOneStepOverlaysAtAnother) {
    books.write(
        "FP",
        {{"M-PLAST", 50, 1}, {"M-PLOCHY", 50, 1}, {"M-PAPIR", 50, 1}, {"M-OVER", 50, 1}, {"M-CIP", 50, 1}});
    const DocumentNumber order = orderOfTen();
    issueState(order);
    ASSERT_THAT(released(order), ElementsAre("M-PLAST 0", "M-PLOCHY 0", "M-PAPIR 0", "M-OVER 0", "M-CIP 0"));

    run("STKORVAVYDPL", order);
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(released(order),
                ElementsAre("M-PLAST 10", "M-PLOCHY 10", "M-PAPIR 10", "M-OVER 0", "M-CIP 0"));
    EXPECT_EQ(Window::all().size(), shown + 1) << "the issue of what was released";
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    run("STKORVAVYDOVR", order);
    EXPECT_EQ(result, Value(true));
    EXPECT_THAT(released(order),
                ElementsAre("M-PLAST 10", "M-PLOCHY 10", "M-PAPIR 10", "M-OVER 10", "M-CIP 0"));
    EXPECT_EQ(Window::all().size(), shown + 1);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// Paper short by half: the release does not go through whole, so the user is told, no issue opens, and the
// state goes on with the box's only button, 1.
TEST_F(MaterialClassRelease, AShortageIsToldAndOpensNoIssue) {
    books.write("FP", {{"M-PLAST", 50, 1}, {"M-PLOCHY", 50, 1}, {"M-PAPIR", 5, 1}});
    const DocumentNumber order = orderOfTen();
    issueState(order);
    run("STKORVAVYDPL", order);
    user.sees("Není možné plně dodat veškerý materiál").sees("Chyba").click("OK");
    EXPECT_EQ(result, Value(1));
    EXPECT_EQ(Window::all().size(), shown) << "no issue document";
}

// The issue step opens the issue of what is released, and the step goes on while it waits for its save.
TEST_F(MaterialClassRelease, TheIssueStepOpensTheIssueOfWhatIsReleased) {
    books.write("FP", {{"M-PLAST", 50, 1}, {"M-PLOCHY", 50, 1}, {"M-PAPIR", 50, 1}});
    const DocumentNumber order = orderOfTen();
    issueState(order);
    run("STKORVAVYDPL", order);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");

    run("STKORVAVYDEJ", order);
    EXPECT_EQ(result, Value(true));
    ASSERT_EQ(Window::all().size(), shown + 1);
    QStringList codes;
    for (const Record& item : documentOf(*Window::all().back())->items().all())
        codes << QString(item[skpzhb::kod]).trimmed() + " " + item[skpzhb::mnoz].toString(0);
    EXPECT_THAT(codes, ElementsAre("M-PLAST 10", "M-PLOCHY 10", "M-PAPIR 10"));
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
}

// A production order is delivered in full only when its components are issued and its product received:
// material only released for issue is not delivered, and the check names the first line still short.
TEST_F(MaterialClassRelease, TheDeliveryCheckOfAProductionOrderCountsOnlyWhatIsIssued) {
    books.write(
        "FP",
        {{"M-PLAST", 50, 1}, {"M-PLOCHY", 50, 1}, {"M-PAPIR", 50, 1}, {"M-OVER", 50, 1}, {"M-CIP", 50, 1}});
    const DocumentNumber order = orderOfTen();
    issueState(order);
    run("STKORVAVYDPL", order);
    user.closeWindow().sees("Změny nejsou uloženy").click("OK");
    ASSERT_THAT(released(order),
                ElementsAre("M-PLAST 10", "M-PLOCHY 10", "M-PAPIR 10", "M-OVER 0", "M-CIP 0"));

    run("STKONTRDOD", order);
    user.sees("položka M-PLAST ještě není dodána celá").click("OK");
    EXPECT_EQ(result, Value(false));

    books.deliver(order); // what is released
    run("STKONTRDOD", order);
    user.sees("položka M-OVER ještě není dodána celá").click("OK");
    EXPECT_EQ(result, Value(false)) << "the first line still short";
}

} // namespace
} // namespace tavelorn
