#include "output/saving/output_saving.h"

#include "core/context/shared_tables.h"
#include "core/context/unit.h"
#include "core/messages.h"
#include "handles/sylusk.h"
#include "handles/sypole.h"
#include "output/mail/mail_routines.h"
#include "output/manager/output_files.h"
#include "output/saving/code_page_choice.h"
#include "output/saving/output_table.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/desktop.h"
#include "platform/forms/prompter.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "platform/tables/work_areas.h"
#include "ui/windows/current_grid.h"

#include <QScopeGuard>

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
            // The name stands beside its label, whose letter reaches it; it is only chosen by the button.
            {"\\<Jméno souboru", field("jmeno", jmeno).length(150).readOnly().width(50),
             button("vyber", ".\\<..", [this] { vyber(); }).width(3)},
            {"Kó\\<dování textu", Row{field("kodovani", kodovani).readOnly().width(6),
                                      button("koduj", "Změna \\<kódování", [this] { koduj(); }), spacer()}},
            {"\\<Oddělovač",
             field("oddel", oddel).length(1).width(2).visible([this] { return typexp == delimitedKind; })},
        },
        field<CheckBox>("email", email).caption("Po uložení odeslat \\<e-mailem").visible([] {
            return registry().hasRoutine("sendform");
        }),
        Buttons{
            spacer(),
            button("export", "\\<Uložit", [this] { ulozit(); }).icon("document-save").asDefault(),
            closeButton("konec", "S\\<končit").asCancel(),
        },
    };
}

bool mainexport::init() {
    puvali = workAreas::selected();
    druhyexportu_ = groupOutputKinds(group_);
    groupKinds_ = int(druhyexportu_.size());
    for (const OutputKind& kind : standardOutputKinds())
        druhyexportu_.push_back(kind);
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
    // The user reads the file where the system shows it, not in the installation's stored form.
    jmeno = file ? resolvePath(*file) : QString();
    refresh();
}

void mainexport::koduj() {
    kodovani = CodePageChoice::choose(kodovani);
    refresh();
}

void mainexport::ulozit() {
    const bool named = !jmeno.trimmed().isEmpty();
    if (!named && !mailsOutput()) {
        Chyba("EXPORT", 10);
        return;
    }
    const OutputKind* kind = chosenKind();
    if (!kind) {
        Chyba("SYSTEM", 1);
        return;
    }
    if (named)
        rememberExportFolder(jmeno);
    const QString target = named ? jmeno : mailedOutputPath(pripona, "data");
    const auto clean = qScopeGuard([&] {
        if (!named)
            removeMailedOutput(target);
    });
    if (isGroupKind()) {
        if (kind->code.isEmpty() || !writeGroupKind(*kind, target))
            return;
    } else {
        writeStandardKind(*kind, target);
    }
    // A mail left unsent, or one that could not go, keeps the window for another try.
    if (mail(named ? written_ : target, !named))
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
    tellWritten();
    return true;
}

/// The columns are those of the grid that the user worked in last. The rows are the caller's, which are the
/// grid's own or a copy of some of them; without them, the grid's.
void mainexport::writeStandardKind(const OutputKind& kind, const QString& target) {
    Grid* grid = currentGrid();
    if (!grid || !grid->cursor())
        throw Error("Není žádný seznam, jehož řádky by se uložily.");
    Cursor* rows = aktsoubor.isEmpty() ? nullptr : workAreas::find(aktsoubor);
    {
        const BusyCursor busy;
        const OutputOptions options{.codePage = kodovani,
                                    .separator = oddel.isEmpty() ? u',' : oddel.front()};
        writeBytes(target,
                   standardOutput(kind.code, tableOfGrid(*grid, rows ? *rows : *grid->cursor()), options));
    }
    written_ = target;
    tellWritten();
}

/// A file that the user named; one written only to be mailed is no news to him. He is shown where it is on
/// his system, not the installation's own spelling of a path within its folder.
void mainexport::tellWritten() const {
    if (jmeno.trimmed().isEmpty())
        return;
    const Scope lent{{"soubor", resolvePath(written_)}};
    Chyba("EXPORT", 12, {.notice = true});
}

bool mainexport::mailsOutput() const {
    return email && registry().hasRoutine("sendform");
}

/// The report's caption and its selection criteria, when a report generator called, make the subject and
/// the text; a file that was only written for the mail goes once it is sent. Answers false when the mail that
/// was asked for did not go.
bool mainexport::mail(const QString& target, bool temporary) {
    if (!mailsOutput() || !fileExists(target))
        return true;
    QString subject = target, body = target;
    if (const std::shared_ptr<Window> generator = zdroj.isEmpty() ? nullptr : Window::named(zdroj)) {
        subject = generator->caption();
        body = subject + "\r\n";
        if (generator->hasMethod("genvyberpodm"))
            generator->callMethod("genvyberpodm", {});
        const std::optional<Value> criteria = generator->member("vyberovakriteria");
        const QStringList pieces =
            criteria && criteria->is(ValueType::Text) ? criteria->text().split(u'|') : QStringList();
        constexpr qsizetype mostCriteria = 10;
        const qsizetype bars = pieces.size() - 1;
        const qsizetype shown = bars <= 0 ? 0 : bars < mostCriteria ? pieces.size() : mostCriteria;
        for (qsizetype piece = 0; piece < shown; ++piece)
            body += pieces[piece] + "\r\n";
    }
    return mailOutput(subject, body, target, QString(), false, temporary);
}

} // namespace tavelorn
