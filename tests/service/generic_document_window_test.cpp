// The document window of a module that names no window of its own, or whose module row is missing: a header
// of a partner with its address, a description and two dates, and an issue date that any day may take.

#include "documents/framework/document_windows.h"
#include "handles/syjedn.h"
#include "handles/symods.h"
#include "handles/sypohb.h"
#include "platform/storage/table_shape.h"
#include "service/service_desk.h"
#include "support/bookkeeper.h"
#include "support/box_widths.h"
#include "support/firm_particulars.h"
#include "support/test_firm.h"
#include "support/user.h"
#include "ui/launchers/launchers.h"

#include <gmock/gmock.h>

namespace tavelorn {
namespace {

class GenericDocumentWindow : public testing::Test {
protected:
    GenericDocumentWindow() {
        giveTheFirmItsParticulars();
        books.on(Date(2026, 3, 2));
        Cursor modules = openTable(symods::table, "KOD");
        if (modules.seek("EV"))
            modules.update(Record(modules.record()).set(symods::detail, QString()));
    }

    /// The newest stored document of the unit EV 01.
    Record newest() {
        Cursor headers = openHeaders(books.unit("EV"));
        EXPECT_TRUE(headers.seekLast(Prefix{"EV01"}));
        return headers.record();
    }

    /// The width of a header field as the unit's document table holds it.
    int widthOf(const QString& field) {
        const Cursor headers = openHeaders(books.unit("EV"));
        for (const FieldDefinition& definition : headers.shape()->structure()->fields())
            if (definition.name == field)
                return definition.width;
        ADD_FAILURE() << field.toStdString();
        return 0;
    }

    /// Saves the document in front; the unit's offer to print it, which finds no report for it here, is left.
    void save() {
        user.click("Uložit").sees("Doklad byl uložen").click("OK");
        if (user.isAsked("není v katalogu reportů"))
            user.click("OK");
        if (user.title() == "Správce tisku")
            user.click("Skončit");
    }

    /// A document of EV saved, and then the module's row removed.
    DocumentNumber savedThenModuleRemoved() {
        user.start([] { openNewDocument("EV", "01"); });
        user.type("prkod", "ALFA").type("popis", "Bez modulu").type("spldat", "20.3.2026").press("TAB");
        save();
        if (!user.title().isEmpty())
            user.closeWindow();
        const DocumentNumber number(newest()[sypohb::doklad]);
        Cursor modules = openTable(symods::table, "KOD");
        EXPECT_TRUE(modules.seek("EV"));
        modules.remove();
        return number;
    }

    TestFirm firm{service_desk::modules()};
    Bookkeeper books{firm.database()};
    User user;
};

// Opened from the register of a module that names no window, the header shows the base's fields and its own,
// captioned as listed, each text taking as many characters as its field holds; there are no items. Saved, the
// header keeps what was typed.
TEST_F(GenericDocumentWindow, TheHeaderTakesThePartnerAddressDescriptionAndDates) {
    user.start([] { GENMODUL("EV"); }).click("Nový doklad");
    for (const char* caption : {"Partner", "Popis", "Datum zahájení", "Datum ukončení", "ID dokladu",
                                "Číslo dokladu", "Zadával", "Datum vystavení"})
        user.sees(caption);
    EXPECT_FALSE(user.isVisible("polozky")) << "the window has no items";
    EXPECT_TRUE(user.isReadOnly("doklad") || !user.isEnabled("doklad"));
    EXPECT_TRUE(user.isReadOnly("zadaval") || !user.isEnabled("zadaval"));
    user.type("prkod", "ALFA").press("TAB");
    std::vector<BoxWidth> boxes;
    QStringList texts;
    for (const char* box : {"nazev", "ulice", "mesto", "psc", "popis"}) {
        const int width = widthOf(QString(box).toUpper());
        texts << QString(box).left(1).repeated(width);
        boxes.push_back({box, width, texts.last()});
    }
    expectBoxesTakeTheirWidths(user, boxes);
    user.type("phdat", "3.3.2026").type("spldat", "20.3.2026").press("TAB");
    save();

    const Record header = newest();
    EXPECT_EQ(header[sypohb::nazev], texts[0]);
    EXPECT_EQ(header[sypohb::ulice], texts[1]);
    EXPECT_EQ(header[sypohb::mesto], texts[2]);
    EXPECT_EQ(header[sypohb::psc], texts[3]);
    EXPECT_EQ(header[sypohb::popis], texts[4]);
    EXPECT_EQ(header[sypohb::phdat], Date(2026, 3, 3));
    EXPECT_EQ(header[sypohb::spldat], Date(2026, 3, 20));
}

// The issue date is taken without a word before the last document's issue date, before the unit's earliest
// date and after its latest, and after the working date.
TEST_F(GenericDocumentWindow, AnyIssueDateIsAccepted) {
    books.changeUnit("EV", {{syjedn::ddat, Date(2026, 1, 1)},
                            {syjedn::hdat, Date(2026, 12, 31)},
                            {syjedn::ldat, Date(2026, 3, 10)}});
    const std::pair<QString, Date> dates[] = {
        {"1.3.2026", Date(2026, 3, 1)}, {"15.6.2025", Date(2025, 6, 15)}, {"1.1.2027", Date(2027, 1, 1)}};
    for (const auto& [typed, date] : dates) {
        SCOPED_TRACE(typed.toStdString());
        user.start([] { openNewDocument("EV", "01"); });
        user.type("prkod", "ALFA").press("TAB");
        user.retype("vystdat", typed).press("TAB");
        EXPECT_NE(user.focus(), "vystdat") << "the date was refused";
        user.type("popis", "Kontrola").press("TAB");
        save();
        EXPECT_EQ(newest()[sypohb::vystdat], date);
        if (!user.title().isEmpty())
            user.closeWindow();
    }
}

// A new document's window is known by its unit and zeros: asked for again, the one open comes forward with
// what was typed in it.
TEST_F(GenericDocumentWindow, ANewDocumentAskedForAgainBringsItsWindowForward) {
    user.start([] { openNewDocument("EV", "01"); });
    user.type("popis", "První").press("TAB");
    const int windows = int(user.windows().size());
    user.start([] { openNewDocument("EV", "01"); });
    EXPECT_EQ(int(user.windows().size()), windows);
    EXPECT_EQ(user.text("popis"), "První");
    user.closeWindow();
    if (user.isAsked("Opravdu chcete skončit bez uložení?"))
        user.click("OK");
}

// A stored document whose module row is missing meanwhile opens by its number in the same window, showing
// its header.
TEST_F(GenericDocumentWindow, ADocumentWhoseModuleRowIsMissingOpensInTheSameWindow) {
    const DocumentNumber number = savedThenModuleRemoved();
    user.start([number] { openDocument(number, {}, true); });
    EXPECT_EQ(user.text("popis"), "Bez modulu");
    EXPECT_EQ(user.text("spldat"), "20.03.2026");
    EXPECT_EQ(user.text("prkod"), "ALFA");
    EXPECT_FALSE(user.isVisible("polozky"));
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    user.closeWindow();
}

// Asked for to be changed, such a document still opens only to be read: without the module's row nothing
// says how it is numbered and kept, so nothing of it is written. Not even the days after its issue that the
// unit leaves for changes reopen it.
TEST_F(GenericDocumentWindow, ADocumentWithoutItsModuleRowIsNotChanged) {
    firm.set("EDITUJDO", 5, {.module = "EV"});
    const DocumentNumber number = savedThenModuleRemoved();
    user.start([number] { openDocument(number); });
    EXPECT_EQ(user.text("popis"), "Bez modulu");
    EXPECT_TRUE(user.isReadOnly("popis") || !user.isEnabled("popis"));
    EXPECT_TRUE(user.isReadOnly("spldat") || !user.isEnabled("spldat"));
    EXPECT_FALSE(user.isVisible("uloz")) << "neither saved nor opened for a change";
    user.closeWindow();
    EXPECT_EQ(newest()[sypohb::popis], "Bez modulu");
    EXPECT_EQ(newest()[sypohb::pocopra], 0) << "the stored header is not rewritten";
}

} // namespace
} // namespace tavelorn
