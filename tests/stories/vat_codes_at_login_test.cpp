#include "handles/skcisl.h"
#include "handles/ucdphk.h"
#include "maintenance/firms/new_firm.h"
#include "platform/storage/store.h"
#include "support/test_shell.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

/// A firm kept since the rates of 2010 and 2012, whose first login in 2013 or later moves it to the new ones.
class VatCodesAtLogin : public testing::Test {
protected:
    VatCodesAtLogin() {
        Cursor codes = openTable("DATA\\UCDPHK01", "dphkod");
        for (const QString code : {"T21", "R21", "T12", "R12"})
            if (codes.seek(code))
                codes.remove();
        for (const auto& [code, rate] : {std::pair{"T20", 20}, {"T10", 10}})
            codes.insert({{ucdphk::dphkod, code}, {ucdphk::proc, Decimal(rate)}, {ucdphk::ucetno, "343"}});
        openTable("DATA\\SKCISL01")
            .insert({{skcisl::kod, "STARA"}, {skcisl::dphnak, "T20"}, {skcisl::dphprod, "T10"}});
    }

    static QString item() {
        Cursor items = openTable("DATA\\SKCISL01", "kod");
        items.seek("STARA");
        return items[skcisl::dphnak] + "/" + items[skcisl::dphprod];
    }
    static QString firmState() {
        return item() + " " + QString::number(openTable("DATA\\UCVDPP01").rowCount()) +
               (openTable("DATA\\UCDPHK01", "dphkod").seek("T21") ? " T21" : "");
    }

    TestShell shell;
    User& user = shell.user;
};

/// The process dies in the middle of the VAT-return lines: the next login must still find the whole work to
/// do.
TEST_F(VatCodesAtLogin, ABrokenMoveLeavesNothingAndTheNextLoginMakesIt) {
    const QString before = firmState();
    int lineWrites = 0;
    setWriteFault([&](const QString& table) {
        if (table.contains("UCVDPP", Qt::CaseInsensitive) && ++lineWrites == 20)
            throw Error("Zápis do " + table + " se nezdařil.");
    });
    // The failure reaches the event loop, which tells the user; the login itself goes on.
    EXPECT_THAT([&] { shell.logIn(); },
                testing::ThrowsMessage<UserFailure>(testing::HasSubstr("se nezdařil")));
    setWriteFault({});
    EXPECT_EQ(firmState(), before);

    user.choose("Systém", "Nové přihlášení…");
    shell.logIn();
    EXPECT_EQ(item(), "T21/T15");
    const QString after = firmState();
    EXPECT_TRUE(after.endsWith(" T21")) << after.toStdString();

    user.choose("Systém", "Nové přihlášení…");
    shell.logIn();
    EXPECT_EQ(firmState(), after);
}

/// The working date of a login is kept within the firm's year, so the books of 2012 keep the rates of 2012.
TEST_F(VatCodesAtLogin, WaitForAFirmYearAfter2012) {
    createFirm({.name = "Rok 2012", .folder = "ROK2012", .firstDay = {2012, 1, 1}});
    Cursor codes = openTable("ROK2012\\UCDPHK01", "dphkod");
    ASSERT_TRUE(codes.seek("T21"));
    codes.remove();
    shell.start({"2"});
    shell.logIn().sees("Pracovní datum je proto 31.12.2012").click("OK");
    EXPECT_FALSE(openTable("ROK2012\\UCDPHK01", "dphkod").seek("T21"));
}

} // namespace
} // namespace tavelorn
