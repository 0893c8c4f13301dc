// A new intervention starts its three texts from the unit's text files in the current folder: the work done
// from its PRACE file, the description from its POPIS file and the information for the customer from its
// INFO file; the texts as they stand are stored with the intervention at its first save.

#include "documents/details/descriptions.h"
#include "platform/files/files.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class DefaultTexts : public testing::Test {
protected:
    DefaultTexts() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::stockGrinders(books);
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA");
    }

    DocumentNumber savedIntervention() {
        user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
        user.page("Zařízení").type("vcislo", "KV-001").press("TAB");
        service_desk::addPricedItem(user, "MLYNEK", "1");
        service_desk::save(user);
        user.closeWindow();
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Worked by hand: the unit SZ 01 has the files SZ01PRACE.TXT "Vyčistit spařovač", SZ01POPIS.TXT "Kávovar
// nespaří" and SZ01INFO.TXT "Záruka 6 měsíců"; a new intervention saved untouched stores them as its blocks
// " ", "B" and "C". Without the files the three blocks stay empty.
TEST_F(DefaultTexts, ANewInterventionStartsFromItsUnitsTextFiles) {
    const DocumentNumber plain = savedIntervention();
    for (const char* block : {" ", "B", "C"})
        EXPECT_EQ(longDescription(firm.unit("SZ"), plain, block), "") << block;

    writeText("SZ01PRACE.TXT", "Vyčistit spařovač");
    writeText("SZ01POPIS.TXT", "Kávovar nespaří");
    writeText("SZ01INFO.TXT", "Záruka 6 měsíců");
    const DocumentNumber job = savedIntervention();
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, " "), "Vyčistit spařovač");
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, "B"), "Kávovar nespaří");
    EXPECT_EQ(longDescription(firm.unit("SZ"), job, "C"), "Záruka 6 měsíců");
}

} // namespace
} // namespace tavelorn
