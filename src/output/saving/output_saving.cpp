#include "output/saving/output_saving.h"

#include "core/context/session.h"
#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "handles/sypole.h"
#include "output/manager/output_files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"

namespace tavelorn {
namespace {

constexpr int listNameWidth = 10;

int lastSeparator(const QString& path) {
    return int(std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')));
}

} // namespace

std::vector<OutputKind> groupOutputKinds(const QString& group) {
    std::vector<OutputKind> kinds;
    if (group.isEmpty() || group.size() > listNameWidth)
        return kinds;
    Cursor lists = openTable(sypole::table, "polekod");
    for (const Record& row : lists.startingWith(Prefix{group})) {
        OutputKind kind{.caption = row[sypole::popis].trimmed(),
                        .code = row[sypole::kod].trimmed(),
                        .extension = row[sypole::koment].trimmed()};
        if (kind.code.isEmpty() || registry().hasRoutine(kind.code))
            kinds.push_back(std::move(kind));
    }
    return kinds;
}

QString withExtension(const QString& name, const QString& extension) {
    if (name.isEmpty())
        return name;
    const int dot = int(name.lastIndexOf(u'.'));
    return dot > lastSeparator(name) ? name.left(dot + 1) + extension : name + u'.' + extension;
}

mainexport::mainexport(QString name, QString alias, QString group, QString generator)
    : mainform("Uložení výstupu", name.trimmed()), aktsoubor(std::move(alias)), zdroj(std::move(generator)),
      group_(group.trimmed()) {
    setModal(true);
    setMaximizable(false);
}

Layout mainexport::layout() {
    const auto kinds = [this] {
        Items rows;
        for (std::size_t row = 0; row < druhyexportu_.size(); ++row)
            rows.add({Value(druhyexportu_[row].caption), Value(int(row))});
        return rows;
    };
    return Column{
        Form{
            {"\\<Typ souboru", field<ComboBox>("exptyp", exptyp)
                                   .items(kinds)
                                   .columns({ListColumn(50), ListColumn(0)})
                                   .boundColumn(1)
                                   .shownColumn(0)
                                   .width(50)
                                   .changed([this] { chooseKind(); })},
            {"\\<Jméno souboru", Row{field("jmeno", jmeno).length(150).readOnly().width(50),
                                     button("vyber", ".\\<..", [this] { vyber(); }).width(3)}},
        },
        Buttons{
            spacer(),
            button("export", "\\<Uložit", [this] { ulozit(); }).icon("document-save").asDefault(),
            closeButton("konec", "\\<Skončit").asCancel(),
        },
    };
}

bool mainexport::init() {
    puvali = workAreas::selected();
    druhyexportu_ = groupOutputKinds(group_);
    chooseKind();
    return true;
}

void mainexport::whenClosed() {
    workAreas::select(workAreas::find(puvali) ? puvali : QString());
}

const OutputKind* mainexport::chosenKind() const {
    return exptyp >= 0 && exptyp < int(druhyexportu_.size()) ? &druhyexportu_[std::size_t(exptyp)] : nullptr;
}

void mainexport::chooseKind() {
    if (const OutputKind* kind = chosenKind()) {
        typexp = kind->code;
        pripona = kind->extension;
    }
    jmeno = withExtension(jmeno, pripona);
    refresh();
}

void mainexport::vyber() {
    const QString folder = asFolder(userRow()[sylusk::pathexp].trimmed());
    const std::optional<QString> file = prompter().askPath({.kind = FileRequest::Save,
                                                            .title = "Uložit",
                                                            .path = folder + "soubor." + pripona,
                                                            .extensions = pripona});
    jmeno = file.value_or(QString());
    refresh();
}

void mainexport::ulozit() {
    if (jmeno.trimmed().isEmpty()) {
        Chyba("EXPORT", 10);
        return;
    }
    const OutputKind* kind = chosenKind();
    if (!kind) {
        Chyba("SYSTEM", 1);
        return;
    }
    rememberExportFolder(jmeno);
    if (kind->code.isEmpty())
        return;
    if (writeGroupKind(*kind, jmeno))
        close();
}

/// The kind's routine writes the file. It answers false when it has told the user why it wrote nothing, and
/// may answer the name of the file that it chose itself.
bool mainexport::writeGroupKind(const OutputKind& kind, const QString& target) {
    Value result;
    {
        const BusyCursor busy;
        const Selection rows(aktsoubor);
        result = registry().call(kind.code, {Value(target)});
    }
    if (result.is(ValueType::Logical) && !result.logical())
        return false;
    written_ = result.is(ValueType::Text) && !result.text().trimmed().isEmpty() ? result.text() : target;
    const Scope lent{{"soubor", written_}};
    Chyba("EXPORT", 12, {.notice = true});
    return true;
}

} // namespace tavelorn
