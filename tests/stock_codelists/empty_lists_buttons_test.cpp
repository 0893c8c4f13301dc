// The item lists without a row: each button that acts on the current row tells that there is none.

#include "stock_codelists/module.h"
#include "support/editors_test.h"

namespace tavelorn {
namespace {

using namespace testing;

const QString noRow = "Není vybrán žádný záznam, nebo jej mezitím někdo odstranil.";

struct EmptyListsButtons : EditorsTest {
    EmptyListsButtons() : EditorsTest(registerStockCodeLists) {}
};

TEST_F(EmptyListsButtons, EachButtonOnTheCurrentRowTellsThatThereIsNone) {
    const struct {
        const char* menu;
        QStringList buttons;
    } lists[] = {
        {"Číselník zboží", {"Opravit", "Smazat", "Přehled"}},
        {"Zboží s výběrem", {"Opravit", "Smazat", "Přehled"}},
        {"Zboží ve stromu skupin", {"Opravit", "Smazat", "Přehled"}},
        {"Strom skupin zboží", {"Opravit", "Smazat", ">"}},
    };
    for (const auto& [menu, buttons] : lists) {
        user.choose("Číselníky", "Skladové", menu);
        for (const QString& button : buttons) {
            SCOPED_TRACE(QString(menu) + " " + button);
            user.click(button).sees(noRow).click("OK");
        }
        user.closeWindow();
    }
}

} // namespace
} // namespace tavelorn
