/*
 * Opens code lists as named windows, turning the fields of a call into the positional arguments of
 * the window class. Every entry goes through GENCISLCLAS(), which fills in what the caller left
 * blank.
 */
#include "ui/launchers/code_lists.h"

#include "core/context/session.h"
#include "platform/files/paths.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "ui/launchers/launchers.h"

namespace tavelorn {
namespace {

QString givenOr(const QString& text, const QString& otherwise) {
    return isBlank(text) ? otherwise : text;
}

} // namespace

QString GENCISLCLAS(const QString& className, const CodeListCall& call) {
    // Code SKKUSY without a unit gives SKKUSY00.dbf in the folder.
    const QString file =
        asFolder(givenOr(call.folder, session().gpathf)) + call.code + givenOr(call.unit, "00") + ".dbf";
    // Only a pick list falls back on the tag for its key field.
    const QString keyField = isBlank(call.target) ? call.keyField : givenOr(call.keyField, call.tag);
    const Value start = call.start.isEmpty() ? Value("") : call.start;

    std::vector<Value> arguments{
        file,        call.tag, call.editor, call.filter,     call.caption,
        call.target, keyField, start,       call.upperStart, givenOr(call.prefix, "''")};
    // These three go in together or not at all, as arguments count by position.
    if (!call.date.isEmpty() || !isBlank(call.location + call.commodity))
        arguments.insert(arguments.end(), {call.date, call.location, call.commodity});

    // SKKUSY gives PSKKUSYOBJ; the unit is not part of it, so two units of one list share a window
    // name.
    const QString name = "P" + upper(call.code) + "OBJ";
    showNamedWindow(name, className, std::move(arguments));
    return Window::named(name) ? name : QString();
}

void GENCISL(const CodeListCall& call) {
    GENCISLCLAS("sycisl", call);
}

void showItemList(const CodeListCall& call) {
    GENCISLCLAS(registry().hasClass("SKCISL") ? "SKCISL" : "sycisl", call);
}

} // namespace tavelorn
