// A partner's data pasted into a new contact card, which then takes another code: the pasted partner's
// contacts come along under the new code.

#include "core/writes/write_context.h"
#include "documents/module.h"
#include "handles/obkont.h"
#include "handles/obprtn.h"
#include "handles/syjedn.h"
#include "partners/module.h"
#include "support/editors_test.h"
#include "ui/menus/record_clipboard.h"
#include "workflow/module.h"

namespace tavelorn {
namespace {

void registerPastedContacts(Registry& names) {
    registerDocuments(names);
    registerPartners(names);
    registerWorkflow(names);
}

struct PastedPartnerContacts : EditorsTest {
    PastedPartnerContacts() : EditorsTest(registerPastedContacts) {
        Cursor units = openTable(syjedn::table, "jednno");
        units.seek("OB", "01");
        units.update({{syjedn::wdno, 4}});
        firm.set("DALKONT", true, {"OB"});
        firm.set("KOPYKLIC", true, {"SY"}); // the paste brings the code too
        openTable(obprtn::table, "partner")
            .insert({{obprtn::jednno, "01"},
                     {obprtn::kod, "JAN_NOVAK"},
                     {obprtn::nazev, "Jan Novák"},
                     {obprtn::okodp, "TUZ"}});
        for (const auto& [name, telephone] :
             {std::pair{"Jana Dvořáková", "541 000 111"}, std::pair{"Petr Malý", "541 000 222"}})
            contacts.insert({{obkont::prno, "01"},
                             {obkont::prkod, "JAN_NOVAK"},
                             {obkont::kontakt, name},
                             {obkont::telefon, telephone}});
    }
    QStringList contactsOf(const QString& code) {
        QStringList found;
        for (const Record& row : contacts.openAgain().all())
            if (row[obkont::prkod].trimmed() == code && row[obkont::prno] == "01")
                found << row[obkont::kontakt].trimmed() + " " + row[obkont::telefon].trimmed();
        found.sort();
        return found;
    }

    Cursor contacts = openTable(obkont::table);
};

// Worked by hand: JAN_NOVAK's card is copied, a new card takes the paste (its code JAN_NOVAK with it) and is
// given the code NOVAK2. The unit holds JAN_NOVAK, so its two live contacts are copied into the new card's
// contacts under NOVAK2; the save writes them, and JAN_NOVAK keeps its own two.
TEST_F(PastedPartnerContacts, ComeAlongUnderTheNewCode) {
    user.choose("Číselníky", "Obchodní", "Seznam obchodních partnerů")
        .pick("polozky", "JAN_NOVAK")
        .click("Partner");
    NACTIDBVETU();
    user.closeWindow();
    while (user.isAsked(""))
        user.click("OK");
    user.click("Nový partner");
    NAPLNDBVETU();
    ASSERT_EQ(user.text("kod"), "JAN_NOVAK");
    user.type("kod", "novak2").press("TAB");
    while (user.isAsked(""))
        user.click("OK");
    user.click("Uložit");
    while (user.isAsked(""))
        user.click("OK");
    const QStringList both{"Jana Dvořáková 541 000 111", "Petr Malý 541 000 222"};
    EXPECT_EQ(contactsOf("NOVAK2"), both);
    EXPECT_EQ(contactsOf("JAN_NOVAK"), both);
}

} // namespace
} // namespace tavelorn
