// The default cost centre of a new header as routines ask for it through the hook of the header's cost
// centre: from the unit, from the source document, from the user's setting, and when the source is gone.

#include "core/hooks.h"
#include "header_test_support.h"

namespace tavelorn {
namespace {

class CostCentreHookByName : public HeaderTest {
protected:
    static QString centreFor(const QString& given, const DocumentNumber& source) {
        std::vector<Value> arguments{given, Value(source.text())};
        EXPECT_TRUE(WObj({"SYPOHB", "STREDISKO"}, arguments));
        return arguments[0].text().trimmed();
    }
};

// Worked by hand: the unit has no cost centre, the order S2, the user's setting S9; a source that another
// user has deleted meanwhile gives nothing, so the setting's S9 comes; a centre given stays.
TEST_F(CostCentreHookByName, TheSourceGoneTheUsersSettingComes) {
    firm.set("STREDISKO", QString(" S9 "), {"UC"});
    books.write("FP", {{"A1", 5, 100}});
    const DocumentNumber order = books.write("OP", {{"A1", 1, 10}}, {.fields = {{sypohb::stredisko, "S2"}}});
    EXPECT_EQ(centreFor("", order), "S2");
    EXPECT_EQ(centreFor("", DocumentNumber("OP0120269999")), "S9") << "trimmed";
    EXPECT_EQ(centreFor("S7", order), "S7");
}

} // namespace
} // namespace tavelorn
