/*
 * Lets the user edit one record of the archiver table through a form built on baseedit. Each
 * control is bound to a field of the current record, and program() builds the two path rows, whose
 * button and validity check share one file picker. The editor becomes available under its name
 * once registerArchiveParameters() has run.
 */
#include "maintenance/archive/parameters_editor.h"

#include "codelists/editors/baseedit.h"
#include "handles/syarch.h"
#include "platform/files/files.h"
#include "platform/forms/forms.h"
#include "platform/forms/prompter.h"

namespace tavelorn {
namespace {

/// The editor of an outside archiver: which programs archive and restore, with what options, and whether
/// this one is in use.
class syared : public baseedit {
public:
    explicit syared(const EditorCall& call)
        : baseedit(call, "Definice parametrů archivace", KeyCheck{syarch::kod}) {}

private:
    Layout fields() override {
        return Form{
            {"\\<Kód archivace", field(syarch::kod).enabled(!aktdokl)},
            {"\\<Archivační program", program(syarch::pakprg, "Command3")},
            {"A\\<rchivační parametry", field(syarch::pakopt).width(50)},
            {"\\<Obnovovací program", program(syarch::unpakprg, "Command4")},
            {"O\\<bnovovací parametry", field(syarch::unpakopt).width(50)},
            {"", make<CheckBox>()
                     .named("ref")
                     .caption("Používat arc\\<hivaci")
                     .boundTo({.read = [this] { return Value(record()[syarch::prefer] == "A"); },
                               .write =
                                   [this](const Value& ticked) {
                                       // The field holds a letter, not a logical value: "A" means
                                       // ticked, and anything else reads as unticked.
                                       record().set(syarch::prefer, ticked.logical() ? "A" : "");
                                   }})},
        };
    }

    /// A program's path, which must name a file: one that names none makes the user pick one.
    Layout program(const Field<QString>& path, const QString& name) {
        // Both handlers run after this method has returned, so they hold their own copies of
        // `path` and `pick`. A cancelled dialog gives no value, and the path is then emptied.
        const auto pick = [this, path] {
            const auto chosen = prompter().askPath({FileRequest::Open, "Program", record()[path]});
            record().set(path, chosen.value_or(""));
            refresh();
        };
        return Row{
            field(path).width(50).valid([this, path, pick] {
                // An empty path is accepted as it is. The check returns true in every case, since
                // a wrong path is dealt with by the picker and not by holding the user in the
                // field.
                const QString given = record()[path].trimmed();
                if (!given.isEmpty() && !fileExists(given))
                    pick();
                return true;
            }),
            button(name, "...", pick),
        };
    }
};

} // namespace

void registerArchiveParameters(Registry& names) {
    registerEditor<syared>(names, "syared");
}

} // namespace tavelorn
