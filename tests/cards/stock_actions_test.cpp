// The states of the sample card plant's orders that release their material and open its stock documents,
// and the dispatch of a finished run to the received order it was made for.

#include "handles/skpzhb.h"
#include "handles/skschb.h"
#include "handles/syjedn.h"
#include "handles/sypohb.h"
#include "platform/forms/window.h"
#include "sample_plant.h"
#include "workflow/actions/state_action.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

using testing::ElementsAre;

class StockActions : public SamplePlant {
protected:
    // Released material waits for its issue document, as in a plant whose store hands it out.
    StockActions() { books->changeUnit("VY", {{syjedn::dlvyd, false}}); }

    /// The savings bank's debit cards: plastics at TI, overlays, tape and chips at LA and CI.
    const DocumentNumber order{"VY0100000001"};

    Value run(const QString& action, const DocumentNumber& of, const QString& state) {
        Value result;
        user.start([&] {
            StateActionCall call{of, true, state};
            RunningChange change{.krokstavu = 1};
            call.change = &change;
            result = stateActions().run(action, call);
        });
        return result;
    }
    /// The order's material as "code permitted", in the order of its lines.
    QStringList permitted(const DocumentNumber& of) const {
        QStringList rows;
        for (const Record& line : books->lines(of))
            rows << QString(line[skpzhb::kod]).trimmed() + " " + line[skpzhb::mnpovo].toString(0);
        return rows;
    }
    int windows() const { return int(Window::all().size()); }
    /// Leaves the stock document that an action opened without saving it.
    void leaveDocument() { user.closeWindow().sees("Změny nejsou uloženy").click("OK"); }
};

TEST_F(StockActions, ReleaseTheMaterialOfItsClassAndOpenItsIssue) {
    const int before = windows();
    EXPECT_EQ(outcomeOf(run("STKORVAVYDPL", order, "VYDEJ")), ActionOutcome::Write);
    EXPECT_THAT(permitted(order), ElementsAre("PVC-LIC-076 200", "PVC-RUB-076 200", "OVERLAY-LIC 0",
                                              "OVERLAY-RUB 0", "MP-HICO 0", "CIP-KONT 0", "KPDEBE1000 0"))
        << "the plastics alone";
    EXPECT_EQ(windows(), before + 1) << "the issue of what was released";
    user.picture(inRunFolder("vydej_plastu.png"));
    leaveDocument();

    EXPECT_EQ(outcomeOf(run("STKORVAVYDOVR", order, "VYDEJ")), ActionOutcome::Write);
    EXPECT_THAT(permitted(order), ElementsAre("PVC-LIC-076 200", "PVC-RUB-076 200", "OVERLAY-LIC 200",
                                              "OVERLAY-RUB 200", "MP-HICO 0", "CIP-KONT 0", "KPDEBE1000 0"));
}

TEST_F(StockActions, AStateThatAllowsNoIssueWhileItRunsReleasesNothingAndLetsTheStepGoOn) {
    const QStringList before = permitted(order);
    Value result;
    user.start([&] {
        StateActionCall call{order, true, "TISK"};
        RunningChange change{.krokstavu = 1};
        call.change = &change;
        result = stateActions().run("STKORVAVYDPL", call);
    });
    user.sees("Není možné plně dodat veškerý materiál").click("OK");
    EXPECT_EQ(result, Value(1));
    EXPECT_EQ(outcomeOf(result), ActionOutcome::Write);
    EXPECT_EQ(permitted(order), before);

    EXPECT_EQ(run("STKORVAVYDEJ", DocumentNumber("VY0100009999"), "VYDEJ"), Value(false)) << "no such order";
}

TEST_F(StockActions, TheDispatchReleasesTheReceivedOrdersItemByWhatItStillHasOpen) {
    // The transport company ordered 800 of the passes whose run is 1,000.
    const DocumentNumber received =
        books->write("OP", {{"KPPRUK0000", 800, 12, "S1"}}, {.partner = "DPJIHLAVA"});
    const QString item = books->lines(received).front()[skpzhb::cislopz];
    const DocumentNumber production("VY0200000003");
    Cursor headers = openHeaders(books->unitOf(production));
    headers.seek(production);
    headers.update({{sypohb::doklno, item}});

    const auto serialRows = [&] {
        QStringList rows;
        for (const Record& row : books->unitOf(received).open(skschb::table, "cislopz").startingWith(item))
            rows << QString(row[skschb::scislo]).trimmed() + " " + row[skschb::mnoz].toString(0) + " " +
                        row[skschb::urrez];
        return rows;
    };
    for (int dispatch = 1; dispatch <= 2; ++dispatch) {
        const int before = windows();
        EXPECT_EQ(outcomeOf(run("STKORVAEXPED", production, "EXPEDICE")), ActionOutcome::Write) << dispatch;
        EXPECT_EQ(books->lines(received).front()[skpzhb::mnpovo], 800) << "never beyond what was ordered";
        EXPECT_THAT(serialRows(), ElementsAre("PRUKAZY-DATA 800 P"))
            << "what was released, once: the second dispatch has nothing left to release";
        EXPECT_EQ(windows(), before + 1) << "the delivery of the order";
        if (dispatch == 1)
            user.picture(inRunFolder("expedice_objednavky.png"));
        leaveDocument();
    }

    headers.update({{sypohb::doklno, QString()}});
    EXPECT_EQ(run("STKORVAEXPED", production, "EXPEDICE"), Value(true)) << "made for no received order";
}

} // namespace
} // namespace tavelorn
