#include "codelists/hooks/hook_forms.h"

#include "codelists/hooks/function_editor.h"
#include "handles/syedit.h"
#include "platform/values/czech.h"

namespace tavelorn {
namespace {

constexpr int numberDigits = 2;

} // namespace

HookForm::HookForm(const EditorCall& call, const QString& caption)
    : baseedit(call, caption,
               KeyCheck{syedit::modul, syedit::soubor, syedit::polozka, syedit::typ}
                   .requiring({syedit::modul, syedit::soubor, syedit::polozka})
                   .requiringAny()) {
    setModal(true);
    property({"insedit", [this] { return !aktdokl; }, nullptr});
}

HookForm& HookForm::current() {
    for (const char* name : {"sypoed00", "sybued00"}) {
        if (const auto form = named<HookForm>(name))
            return *form;
    }
    throw Error("Není otevřen žádný záznam doplňkového datového slovníku.");
}

Layout HookForm::formWith(const Row& control, const Row& detail) {
    const auto function = [this](Field<QString> name, Field<QString> file, void (HookForm::*edit)()) {
        const auto mayEdit = [this, name] { return !look && !record()[name].isEmpty(); };
        return Form{
            {"Funkce", field(name)},
            {"Soubor", field(file),
             button(FieldHandle(name).name() + "edit", "Upravit funkci…", [this, edit] { (this->*edit)(); })
                 .enabled(mayEdit)},
        };
    };
    return Column{
        Form{
            {"\\<Modul", field(syedit::modul).upper(), "XX platí pro všechny moduly"},
            {"\\<Tabulka", field(syedit::soubor).upper()},
            control,
            detail,
        },
        Group{"Před vstupem", function(syedit::whenfc, syedit::whensoub, &HookForm::VWhenEdit)},
        Group{"Kontrola", function(syedit::validfc, syedit::validsoub, &HookForm::VValidEdit)},
    };
}

bool HookForm::checkRow() {
    return baseedit::checkRow() && checkHookNames(record()[syedit::whenfc], record()[syedit::whensoub]) &&
           checkHookNames(record()[syedit::validfc], record()[syedit::validsoub]);
}

void HookForm::VWhenEdit() {
    EditFc(record()[syedit::whenfc], record()[syedit::whensoub], {}, session().gaktjmeno);
}

void HookForm::VValidEdit() {
    EditFc(record()[syedit::validfc], record()[syedit::validsoub], {}, session().gaktjmeno);
}

// A control

Layout sypoed00::fields() {
    ComboBox& kind =
        field<ComboBox>(syedit::typ).items({{"S", "Pole nebo tlačítko"}, {"P", "Akce tlačítka editoru"}});
    return formWith({"\\<Prvek", field(syedit::polozka).upper()}, {"\\<Druh", kind.shownColumn(1).width(24)});
}

void sypoed00::initform() {
    if (record()[syedit::typ].isEmpty())
        record().set(syedit::typ, "S");
}

bool sypoed00::checkRow() {
    initform();
    return HookForm::checkRow();
}

// A numbered button

Layout sybued00::fields() {
    const int nameLength = record().find("POLOZKA")->width - numberDigits;
    const auto compose = [this] { composeName(); };
    return formWith(
        {"T\\<lačítko", field("nazev", name_).length(nameLength).upper().readOnly(look).changed(compose)},
        {"\\<Pořadí",
         field<Spinner>("por", por_).range(0, 99).length(numberDigits).readOnly(look).changed(compose)});
}

void sybued00::initform() {
    record().set(syedit::typ, "T");
    const QString whole = record()[syedit::polozka].trimmed();
    name_ = whole.left(std::max<qsizetype>(whole.size() - numberDigits, 0));
    por_ = czech::leadingNumber(whole.right(numberDigits)).toInt();
}

void sybued00::composeName() {
    const bool isEmpty = isBlank(record()[syedit::modul] + record()[syedit::soubor] + name_);
    record().set(syedit::polozka, isEmpty ? QString() : name_.trimmed() + zeroPadded(por_, numberDigits));
}

bool sybued00::checkRow() {
    composeName();
    return HookForm::checkRow();
}

// The choice between them

sytyed00::sytyed00() : mainform("Druh nového záznamu") {
    setModal(true);
    property("typpol", typpol);
}

Layout sytyed00::layout() {
    return Column{
        field<OptionGroup>("typpol", typpol)
            .options(
                {"Funkce \\<prvku: pole nebo tlačítka editoru", "Funkce \\<tlačítka s pořadovým číslem"}),
        Buttons{closeButton("konec", "P\\<okračovat").asDefault()},
    };
}

} // namespace tavelorn
