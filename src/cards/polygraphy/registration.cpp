#include "cards/polygraphy/registration.h"

#include "cards/polygraphy/polygraphy_windows.h"
#include "core/messages.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"

namespace tavelorn {
namespace {

constexpr int unknownTypeMessage = 301;

QString textOf(const std::optional<Value>& value) {
    return value && value->is(ValueType::Text) ? value->text().trimmed() : QString();
}

/// The launchers pass the order (or nothing) and the operation type, and may pass a task recipient after it.
/// A type that is none of the four makes no window.
Value createFinishing(const QString& name, const std::optional<Value>& doklad,
                      const std::optional<Value>& polytyp, const std::optional<Value>& email) {
    const QString type = textOf(polytyp).toUpper();
    if (stkorvapoly1::captionOf(type).isEmpty()) {
        const Scope lent{{"polytyp", type}};
        Chyba("KORVA", unknownTypeMessage);
        return Value(false);
    }
    return Window::createForName<stkorvapoly1>(EntryCall{name, DocumentNumber(textOf(doklad)), textOf(email)},
                                               type);
}

} // namespace

void registerPolygraphy(Registry& names) {
    names.objectClass("stkorvapoly1", &createFinishing);
    names.objectClass("stkorvapoly2", &createEntryWindow<stkorvapoly2>);
}

} // namespace tavelorn
