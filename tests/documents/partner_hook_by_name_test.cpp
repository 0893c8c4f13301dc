// The partner hook as routines call it by its name, with no control behind them: a partner that is not there
// is neither told nor refused and fills nothing; a known one fills the header.

#include "handles/obprtn.h"
#include "items_fixture.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

class PartnerHookByName : public ItemFields {
protected:
    PartnerHookByName() {
        books.addPartner("BETA", {{obprtn::nazev, "Beta s.r.o."}});
        documentWindow = Window::create<TestDocumentWindow>(invoice);
        invoice.header().set(sypohb::nazev, "Jak bylo");
    }
    Value hook(const QString& code) {
        return registry().call("V_PRKOD",
                               {code, invoice.header()[sypohb::prno], invoice.windowName + ".dokldata"});
    }
};

TEST_F(PartnerHookByName, AMissingPartnerIsNeitherToldNorRefused) {
    const Value answer = hook("NIKDO");
    EXPECT_FALSE(answer.isEmpty()) << "accepted";
    EXPECT_TRUE(user.notices().isEmpty()) << user.notices().join('\n').toStdString();
    EXPECT_EQ(invoice.header()[sypohb::nazev], "Jak bylo");
}

TEST_F(PartnerHookByName, AKnownPartnerFillsTheHeader) {
    EXPECT_FALSE(hook("BETA").isEmpty());
    EXPECT_EQ(invoice.header()[sypohb::nazev], "Beta s.r.o.");
}

} // namespace
} // namespace tavelorn
