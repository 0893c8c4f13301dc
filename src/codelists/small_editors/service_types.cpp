#include "codelists/small_editors/service_types.h"

#include "codelists/units/unit_form.h"
#include "handles/symods.h"
#include "handles/sztypy.h"
#include "handles/sztypz.h"
#include "handles/uckodp.h"

namespace tavelorn {
namespace {

/// The editor of a fault type that a service intervention names.
class sztzed : public baseedit {
public:
    explicit sztzed(const EditorCall& call) : baseedit(call, "Definice typu závad", SaveHook{"SZTYPZ"}) {}

private:
    Layout fields() override {
        return Form{
            {"Typ \\<závady", field(sztypz::zavada).upper().enabled(!aktdokl)},
            {"P\\<opis", field(sztypz::popis).width(50).lines(3)},
        };
    }
};

/// How the editor of a type names what it edits.
struct TypeTexts {
    QString caption = "Definice typu servisního zásahu";
    QString code = "\\<Typ zásahu";
    QString table = "SZTYPY";
    QString preselected = "Před\\<volený typ zásahu";
};

/// The editor of a type of service intervention: where its documents are invoiced and how.
class sztyed : public baseedit {
public:
    explicit sztyed(const EditorCall& call, const TypeTexts& texts = {})
        : baseedit(call, texts.caption, SaveHook{texts.table}), code_(texts.code),
          preselected_(texts.preselected) {}

private:
    Layout fields() override {
        const auto hasModule = [this] { return !record()[sztypy::fmodul].isEmpty(); };
        return Form{
            {code_, field(sztypy::typ).upper().enabled(!aktdokl)},
            {"P\\<opis", field(sztypy::popis).width(40)},
            {"Fakturační \\<modul",
             moduleCombo(sztypy::fmodul)
                 .only([](const Record& module) { return module[symods::typm] == u"F"; })
                 .toolTip("Identifikace modului souvisejícího dokladu")
                 .validIfModified([this] { record().set(sztypy::fjednno, ""); })},
            {"Fakturační jednotk\\<a", unitCombo(sztypy::fjednno, [this] { return record()[sztypy::fmodul]; })
                                           .toolTip("Identifikace jednotky souvisejícího dokladu")
                                           .enabled(hasModule)
                                           .when(hasModule)},
            {"\\<Fakturační účetní skupina",
             field<maincombo>(sztypy::kodp)
                 .from(unit(), uckodp::table, "kodp", {uckodp::kodp, uckodp::popis})
                 .toolTip("Implicitní účetní typ parnera. Je vztažen k související účetní jednotce.")},
            {field<CheckBox>(sztypy::druh).caption(preselected_)},
            {field(sztypy::fpredani).caption("Fakturovat s datem oprav\\<y")},
            {field(sztypy::fprepcenu).caption("Při faktur.aktualizovat \\<ceny")},
        };
    }

    /// Only one type is preselected for a new document.
    void ulozakce() override {
        if (record()[sztypy::druh] != 1)
            return;
        // The types of claims and orders have rows of the same fields in tables of their own.
        Cursor types = table().clone();
        types.setTest(nullptr);
        for (const Record& type : types.all()) {
            if (type[sztypy::druh] == 1 && type[sztypy::typ] != record()[sztypy::typ]) {
                types.update({{sztypy::druh, 0}});
                break;
            }
        }
    }

    QString code_;
    QString preselected_;
};

/// The editor of a type of the received orders that a unit keeps as service cases.
class optyed : public sztyed {
public:
    explicit optyed(const EditorCall& call)
        : sztyed(call, {.caption = "Definice typu objednávky",
                        .code = "\\<Typ objednávky",
                        .table = "OPTYPY",
                        .preselected = "Před\\<volený typ objednávky"}) {}
};

} // namespace

void registerServiceTypes(Registry& names) {
    registerEditor<sztzed>(names, "sztzed");
    registerEditor<sztyed>(names, "sztyed");
    registerEditor<optyed>(names, "optyed");
}

} // namespace tavelorn
