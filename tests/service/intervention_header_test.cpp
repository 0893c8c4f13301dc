// A service intervention of the first layout as the technician enters it: its pages in their order, its
// defaults, the device's data without its purchase document under NEDOKLNO, the fault type's text and the
// widths of its boxes.

#include "handles/sypohb.h"
#include "handles/szcisl.h"
#include "handles/sztypz.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/offered_rights.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class InterventionHeader : public testing::Test {
protected:
    InterventionHeader() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        books.addItem("KAVOVAR");
        service_desk::addDevice(firm.unit("SZ"), "KV-001", "ALFA", {{szcisl::doklno, QString("FP-77")}});
        firm.unit("SZ")
            .open(sztypz::table)
            .insert({{sztypz::zavada, QString("NETECE")}, {sztypz::popis, QString("Neteče voda")}});
    }

    User& newJob() {
        return user.start([] { GENMODUL("SZ"); }).click("Nový doklad");
    }
    DocumentNumber save() {
        service_desk::save(user);
        return service_desk::newest(firm.unit("SZ"), "SZ01");
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// The six pages stand in their order; a new job has no technician and takes the estimate that FDEVCASTKA
// gives.
TEST_F(InterventionHeader, ANewJobHasItsPagesNoTechnicianAndTheSetEstimate) {
    grantOffered(firm, "FDEVCASTKA", 1500, {"SZ"});
    newJob();
    EXPECT_EQ(user.pages(),
              (QStringList{"Zařízení", "Zákazník", "Pořízení / ceny", "Platba", "Ostatní", "Příjemce"}));
    EXPECT_EQ(user.page("Ostatní").text("zodpoved"), "");
    user.page("Zákazník").retype("prkod", "ALFA").press("TAB");
    const DocumentNumber job = save();
    EXPECT_EQ(books.header(job)[sypohb::fdevcastka], 1500_d);
    EXPECT_EQ(QString(books.header(job)[sypohb::zodpoved]).trimmed(), "");
}

// Under NEDOKLNO the device found brings its data but not its purchase document.
TEST_F(InterventionHeader, UnderNedoklnoTheDeviceKeepsItsPurchaseDocumentToItself) {
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept);
        grantOffered(firm, "NEDOKLNO", kept, {"SZ"});
        newJob().page("Zařízení").type("vcislo", "KV-001").press("TAB");
        EXPECT_EQ(user.text("kodsest"), "KAVOVAR");
        EXPECT_EQ(user.page("Pořízení / ceny").text("doklno"), kept ? "" : "FP-77");
        user.closeWindow();
        if (user.isAsked("uloženy"))
            user.click("OK");
        user.closeWindow();
    }
}

// A fault type chosen gives its text to an empty description of the fault, and leaves one already typed.
TEST_F(InterventionHeader, AFaultTypeFillsOnlyAnEmptyFaultText) {
    newJob().pick("ucel", "NETECE").press("TAB");
    EXPECT_EQ(user.text("popis"), "Neteče voda");
    user.closeWindow();
    if (user.isAsked("uloženy"))
        user.click("OK");
    user.closeWindow();
    newJob().type("popis", "Kape z trysky").pick("ucel", "NETECE").press("TAB");
    EXPECT_EQ(user.text("popis"), "Kape z trysky");
}

// The header's text boxes take their widths.
TEST_F(InterventionHeader, TheBoxesTakeTheirWidths) {
    newJob();
    expectBoxesTakeTheirWidths(user, {
                                         {"popis", 200, QString(199, 'p') + "ř"},
                                         {"kontakt", 20, QString(19, 'k') + "1", {}, "Zákazník"},
                                         {"rodnec", 12, "POM-00000001", {}, "Ostatní"},
                                         {"fob", 30, QString(29, 'f') + "é", {}, "Příjemce"},
                                         {"prnazev", 70, QString(69, 'n') + "á", {}, "Příjemce"},
                                         {"prmesto", 30, QString(29, 'm') + "í", {}, "Příjemce"},
                                         {"prpsc", 10, "123 45 678", {}, "Příjemce"},
                                     });
}

} // namespace
} // namespace tavelorn
