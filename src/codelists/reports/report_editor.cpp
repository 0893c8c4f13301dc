/*
 * Edits a row of SYREPO and opens the layout that its modif code names. The typ field decides the
 * way: R and L go to the layout designer, other types to a plain text prompt. The layout is a file
 * under the session's gpathw folder, written apart from the row itself.
 */
#include "codelists/reports/report_editor.h"

#include "core/messages.h"
#include "handles/syrepo.h"
#include "platform/files/files.h"
#include "platform/files/paths.h"
#include "platform/forms/prompter.h"
#include "platform/report/designer/layout_designer.h"
#include "ui/controls/value_lists.h"

namespace tavelorn {
namespace {

const QString designerCaption = "Úprava tiskového formuláře";

/// A code names a file in the folder of layouts, and must not lead out of it.
bool isFileName(const QString& code) {
    // An empty code passes this test, so the caller has to refuse it first.
    return std::ranges::none_of(code, [](QChar each) { return QStringView(u"\\/:*?\"<>|").contains(each); });
}

void editTextLayout(const QString& path) {
    // A missing file opens as empty text. Folder and file are written after the user accepts, so
    // cancelling leaves the disk as it was.
    const QString text = fileExists(path) ? readText(path) : QString();
    if (const auto edited = prompter().editText({designerCaption, text})) {
        makeFolder(folderOf(path));
        writeText(path, *edited);
    }
}

} // namespace

Layout syreed::fields() {
    const auto formula = [](Field<QString> handle) -> Layout { return field(handle).width(50).stretch(1); };
    return Form{
        {"\\<Kód reportu", field(syrepo::report).upper().enabled(!aktdokl)},
        {"Kód \\<modifikace", field(syrepo::modif).upper().enabled(!aktdokl)},
        {"\\<Název reportu", field(syrepo::popis).width(50).stretch(1)},
        {"Akce př\\<ed tiskem", formula(syrepo::predtiskem)},
        {"Akce p\\<o tisku", formula(syrepo::potisku)},
        {"\\<Typ výstupu", field<arraycombo>(syrepo::typ).list("TYPTISKU").width(18)},
        {"Přístup", formula(syrepo::pristup)},
        {"Následující report", field(syrepo::nextrepo).upper()},
    };
}

Layout syreed::actions() {
    return button("uprava", "Úprava", [this] { editLayout(); }).icon("document-edit").enabled(!look);
}

void syreed::initform() {
    // R makes the designer the way to the layout of a new row until another type is chosen.
    if (!aktdokl)
        record().set(syrepo::typ, "R");
}

bool syreed::needsDesigner() const {
    return record()[syrepo::typ] == u"R" || record()[syrepo::typ] == u"L";
}

void syreed::editLayout() {
    const QString code = record()[syrepo::modif];
    const QString path = asFolder(session().gpathw) + code;
    // The checks come before any path is used: an empty code would name the folder itself, and one
    // such as A/B would reach into a subfolder. The designer gets the path without an extension,
    // the text prompt the same path with .TXT.
    if (code.isEmpty())
        Chyba("SYTISK", 3);
    else if (!isFileName(code))
        Chyba("SYTISK", 100);
    else if (needsDesigner())
        report::designLayout(path, record()[syrepo::typ], designerCaption);
    else
        editTextLayout(path + ".TXT");
}

} // namespace tavelorn
