/*
 * Gives the detail fields their hook argument, the path of their own window, and the memory of the
 * value at entry.
 */
#include "documents/fields/items/detail_controls.h"

#include "documents/details/level_fields.h"
#include "platform/forms/window.h"

namespace tavelorn {

LevelControl::LevelControl() {
    mask("99999999.999");
}

std::vector<Value> LevelControl::hookArguments() {
    return {window().path()};
}

Value& LevelControl::entryMemory() {
    auto* levels = dynamic_cast<LevelWindow*>(&window());
    // Levels in one LevelWindow share its memory.
    return levels ? levels->levelPuvodni() : own_;
}

std::vector<Value> polscislo::hookArguments() {
    return {window().path()};
}

void polscislo::onEnter() {
    DocumentField::onEnter();
    window().setMember("puvodni", entryMemory());
}

} // namespace tavelorn
