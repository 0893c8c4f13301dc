// The shortest ways found by random input to what once failed, each as a user would go.

#include "support/bookkeeper.h"
#include "support/test_shell.h"

#include <gtest/gtest.h>

namespace tavelorn {
namespace {

class RandomInputFindings : public testing::Test {
protected:
    RandomInputFindings() {
        shell.logIn();
        Bookkeeper books(session().firm());
        books.addPartner("BETA");
    }

    TestShell shell;
    User& user = shell.user;
};

TEST_F(RandomInputFindings, APartnerLeftWithoutSaving) {
    user.choose("Číselníky", "Partneři").click("Partner");
    user.type("nazev", "Nový název").click("Skončit").sees("Opravdu chcete skončit bez uložení").click("OK");
    user.choose("Číselníky", "Partneři").click("Partner");
    EXPECT_EQ(user.text("nazev"), "ALFA");
}

} // namespace
} // namespace tavelorn
