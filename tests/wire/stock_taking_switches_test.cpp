// The rights and settings of the plant's stock-taking, each given to the user in the firm's data and taken
// away, with the user at the window: the kinds that the rights offer, and the counts that QVTPREPID of SK
// derives from the pieces.

#include "core/context/session.h"
#include "handles/qvtakinv.h"
#include "handles/skcisl.h"
#include "handles/skpzhb.h"
#include "handles/sypris.h"
#include "support/bookkeeper.h"
#include "support/test_shell.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

const QString rod = "V0550C9D";

class StockTakingRights : public testing::Test {
protected:
    StockTakingRights() {
        shell.logIn();
        books.emplace(session().firm());
        books->addItem(rod, {{skcisl::serno, true}, {skcisl::nunisc, true}, {skcisl::mjedn, "kg"}});
        books->on(Date(2026, 3, 2));
        // Three coils of rod, 100 kg, bought on an issued order that counts them.
        const DocumentNumber order = books->write("OV", {{.kod = rod,
                                                         .mnoz = 100,
                                                         .price = 20,
                                                         .serialNumbers = {"C9D       |M |  |  |"},
                                                         .fields = {{skpzhb::distmnoz, 3}},
                                                         .serialForWhole = true}});
        books->permit(order);
        books->deliver(order);
    }

    void grant(const QString& right, const QString& module, bool given = true) const {
        openTable(sypris::table)
            .insert({{sypris::jmeno, session().gaktjmeno},
                     {sypris::modul, module},
                     {sypris::typ, "L"},
                     {sypris::pravo, right},
                     {sypris::val, given ? ".T." : ".F."}});
    }

    void open() {
        user.start([] { showNamedWindow("wqvt04", "qvt04"); });
    }

    bool offers(const QString& kind) {
        try {
            user.pick("druh", kind);
            return true;
        } catch (const UserFailure&) {
            return false;
        }
    }

    /// The rod of 01 counted as material on the 16th.
    void fillMaterial() {
        user.type("lokace", "01").press("ENTER");
        user.pick("druh", "Materiál").press("ENTER");
        user.press("CTRL+A").type("16.3.2026").press("ENTER");
    }

    TestShell shell;
    User& user = shell.user;
    std::optional<Bookkeeper> books;
};

struct KindRight {
    const char* right;
    const char* kind;
    bool without, with;
};

void PrintTo(const KindRight& row, std::ostream* out) {
    *out << row.right;
}

struct OfferedKinds : StockTakingRights, testing::WithParamInterface<std::tuple<KindRight, bool>> {};

const KindRight kindRights[] = {
    {"KLEDNOV", "Materiál", false, true},
    {"VORSTAL", "Pozinkovna", true, false},
    {"RUZORIZERU", "Trablec", false, true},
};

TEST_P(OfferedKinds, FollowTheRights) {
    const auto& [row, given] = GetParam();
    grant(row.right, "VY", given);
    open();
    EXPECT_EQ(offers(row.kind), given ? row.with : row.without);
}

INSTANTIATE_TEST_SUITE_P(Wire, OfferedKinds, testing::Combine(testing::ValuesIn(kindRights), testing::Bool()),
                         [](const auto& info) {
                             return QString(std::get<0>(info.param).right).toStdString() +
                                    (std::get<1>(info.param) ? "Given" : "Taken");
                         });

TEST_F(StockTakingRights, UnitsOfMeasureShowTheQvtCodeAndTheUnit) {
    grant("RUZORIZERU", "VY");
    open();
    EXPECT_EQ(user.text("druh"), "Trablec");
    EXPECT_THAT(user.headers("bcmy"), testing::Contains("QVT kód"));
    user.type("lokace", "01").press("ENTER");
    user.press("CTRL+A").type("16.3.2026").press("ENTER");
    EXPECT_THAT(user.column("bcmy", "Měrná jednotka"), testing::ElementsAre("kg"));
}

/// 100 kg in three pieces: 33 kg a piece, 3,03 pieces expected. Typing two pieces counts 66,667 kg.
TEST_F(StockTakingRights, PiecesGiveTheCountedWeight) {
    grant("KLEDNOV", "VY");
    open();
    fillMaterial();
    EXPECT_THAT(user.column("bcmy", "kg/ks"), testing::ElementsAre("33"));
    EXPECT_THAT(user.column("bcmy", "Přep.kusy"), testing::ElementsAre("3,03"));
    user.clickCell("bcmy", 0, "Skut.kusy").press("CTRL+A").type("2").press("ENTER");
    EXPECT_THAT(user.column("bcmy", "Skutečnost"), testing::ElementsAre("67"));
}

/// With QVTPREPID the count is the expected pieces' weight: 33 times 3,03 is 99,99 kg, kept when a filter
/// is set.
TEST_F(StockTakingRights, PrepidCountsByThePieces) {
    for (const bool given : {false, true}) {
        grant("KLEDNOV", "VY");
        grant("QVTPREPID", "SK", given);
        open();
        fillMaterial();
        user.type("typ", "V").press("ENTER");
        Cursor counts = books->unit("SK").open(qvtakinv::table);
        ASSERT_TRUE(counts.bottom());
        EXPECT_EQ(counts[qvtakinv::skut], given ? Decimal(9999) / 100 : Decimal(100)) << given;
        user.click("Skončit");
        for (Cursor rows = openTable(sypris::table); rows.top();)
            rows.remove();
        for (Cursor rows = books->unit("SK").open(qvtakinv::table); rows.top();)
            rows.remove();
    }
}

} // namespace
} // namespace tavelorn
