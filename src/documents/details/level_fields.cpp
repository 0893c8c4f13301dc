#include "documents/details/level_fields.h"

#include "core/hooks.h"
#include "documents/fields/items/detail_controls.h"
#include "handles/skpzhb.h"
#include "platform/formula/formula.h"

namespace tavelorn {
namespace {

LevelWindow& levelWindowAt(const QString& path) {
    auto* window = dynamic_cast<LevelWindow*>(Window::from(Formula(path).evaluate()).get());
    if (!window)
        throw Error(QString("Okno %1 neupravuje úrovně rezervace položky.").arg(path));
    return *window;
}

/// A level control: it notes its value on entry and asks its hook on leaving.
Layout levelControl(Window& window, Value& puvodni, Field<Decimal> level, const QString& stem = "XXPZHB") {
    return field(level)
        .mask("99999999.999")
        .entered([&puvodni](Control& box) { puvodni = box.valueAtEntry(); })
        .valid([&window, level, stem] {
            Value path[] = {window.path()};
            return VObj({stem, level.name().toUpper()}, path);
        });
}

} // namespace

// The level controls keep their entry memory in the LevelWindow, which is `puvodni` too.
Layout levelFields(Window& window, Value& /*puvodni*/) {
    return Form{
        {"\\<Povoleno", field<polmnpovo>(skpzhb::mnpovo)},
        {"\\<Blokováno", field<polmnblok>(skpzhb::mnblok)},
        {"\\<Rezervováno", field<polmnreze>(skpzhb::mnreze)},
        {"\\<Objednáno", field<polmnobje>(skpzhb::mnobje)},
        {"Bez úrovně",
         computed("bezurovne", [&window] { return withoutLevel(window.record()); }).decimals(3).width(12)},
    };
}

Layout deliveredQuantityField(Window& window, Value& puvodni) {
    return levelControl(window, puvodni, skpzhb::mnoz, "XXDODA");
}

bool levelHook(const QString& path, Level level) {
    LevelWindow& window = levelWindowAt(path);
    Value& puvodni = window.levelPuvodni();
    LevelEntry entry{.unit = window.levelUnit(),
                     .item = window.levelItem(),
                     .puvodni = puvodni.isEmpty() ? 0_d : puvodni.as<Decimal>(),
                     .serials = window.levelSerials()};
    const bool accepted = checkLevel(entry, level);
    // A refusal keeps what the user typed, and a confirmed rise of the quantity, as the hook leaves them.
    window.levelItem() = entry.item;
    if (accepted)
        puvodni = entry.puvodni;
    return accepted;
}

bool deliveredQuantityHook(const QString& path) {
    LevelWindow& window = levelWindowAt(path);
    Value& stored = window.levelPuvodni();
    Decimal puvodni = stored.isEmpty() ? 0_d : stored.as<Decimal>();
    const bool accepted = checkDeliveredQuantity(window.levelItem(), puvodni);
    if (accepted)
        stored = puvodni;
    return accepted;
}

} // namespace tavelorn
