#include "trade/direct_sale/change_calculator.h"

#include "core/access/rights.h"
#include "core/context/session.h"
#include "core/context/unit.h"
#include "handles/syjedn.h"
#include "platform/files/programs.h"
#include "platform/forms/desktop.h"
#include "platform/formula/registry.h"

namespace tavelorn {
namespace {

const QString directSaleModule = "PP";
const QString amountMask = "999 999 999.99";

/// Whether the unit's documents open on the keypad screen, whose cashier goes on to the next field.
bool onKeypadScreen(const RightPlace& place) {
    Cursor units = openTable(syjedn::table, "jednno");
    return place.unit && units.seek(place.module, *place.unit) && units[syjedn::wdno] == 3;
}

} // namespace

pocitadlo::pocitadlo(Decimal amount, QString module, QString unit)
    : zaplatit_(amount), module_(std::move(module)), unit_(std::move(unit)) {
    setCaption("Počítačka");
    setModal(true);
    property({"aktcontrol", [this] { return keypad_.aktcontrol(); }, nullptr});
}

RightPlace pocitadlo::place() const {
    return {.module = module_, .unit = unit_};
}

RightPlace pocitadlo::directSale() const {
    return {.module = directSaleModule, .unit = session().currentUnit(directSaleModule)};
}

Layout pocitadlo::layout() {
    Control& received = field("prijato", prijato_).mask("999999999.99");
    received.handlers.valid = [this]() -> Verdict {
        confirm();
        return onKeypadScreen(place());
    };
    received.handlers.key = [this](QKeyCombination key) {
        if (key.key() != Qt::Key_Escape)
            return false;
        close();
        return true;
    };
    keypad_.serve(received);
    return Column{
        Row{
            Form{
                {"Požadovaná částka",
                 computed("zaplatit", [this] { return Value(zaplatit_); }).mask(amountMask)},
                {"Přijatá hotovost", received},
                {"Zbývá vrátit", computed("vratit", [this] { return Value(vratit_); }).mask(amountMask)},
            },
            keypad_.keys(),
        },
        Buttons{spacer(), closeButton("konec", "Skon\\<čit").asCancel()},
    };
}

/// The keys must be as easy to hit on any screen: the window takes the same share of a screen as it took of
/// the small one that it was drawn for, unless the unit gives its own factor.
void pocitadlo::zoom() {
    setLeastWidth(onKeypadScreen(place()) ? 430 : 290);
    if (const Decimal factor = IsprisNumber("POCZOOM", place()); factor != 0) {
        setZoom({factor.toDouble(), factor.toDouble()});
        return;
    }
    if (const QSize screen = Desktop::screenSize(); !screen.isEmpty())
        setZoom({screen.width() / 640.0, screen.height() / 480.0});
}

bool pocitadlo::init() {
    // A cash drawer, a display for the customer: what the counter has, it is told of by its own program.
    if (const QString command = IsprisText("POCAKCE", place()).trimmed(); !command.isEmpty())
        runCommandLine(command);
    zoom();
    if (Control* received = find("prijato"))
        received->setFocus();
    return true;
}

void pocitadlo::confirm() {
    vratit_ = prijato_ - zaplatit_;
    if (const QString procedure = IsprisText("KONTRPOC", directSale()).trimmed(); !procedure.isEmpty())
        registry().call(procedure, {zaplatit_, vratit_});
    refresh();
}

} // namespace tavelorn
