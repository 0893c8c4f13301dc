#include "documents/filling/module.h"

#include "documents/filling/deliveries_left.h"
#include "documents/filling/document_choice_window.h"
#include "documents/filling/document_unlock.h"
#include "documents/filling/follow_up.h"
#include "documents/filling/request_items.h"
#include "handles/symods.h"
#include "platform/forms/window.h"
#include "platform/formula/registry.h"
#include "platform/formula/variables.h"
#include "ui/launchers/documents.h"
#include "ui/menus/built_commands.h"

namespace tavelorn {

namespace {

/// A direction given as a logical value, a number or text: only true or 1 is a receipt.
bool isReceipt(const Value& given) {
    if (given.is(ValueType::Logical))
        return given.logical();
    if (given.is(ValueType::Number))
        return given.number() == 1;
    return given.is(ValueType::Text) && (given.text().trimmed() == u"1" || given.text().trimmed() == u".T.");
}

/// The window whose action menu asks for the follow-up document, which its creator lends as `gendoklobj`.
QString callingWindow() {
    const std::optional<Value> caller = variables::find("gendoklobj");
    const std::shared_ptr<Window> window = caller ? Window::from(*caller) : nullptr;
    return window ? window->publicName() : QString();
}

void followUp(const DocumentNumber& indoklad, const QString& intyp, const Value& inskstr,
              const QString& inlokace, const QString& inobjname, const QString& innovydoklad) {
    const std::shared_ptr<Window> window = GENDOKLAD({.source = indoklad,
                                                      .kind = intyp.trimmed().toUpper(),
                                                      .receipt = isReceipt(inskstr),
                                                      .location = inlokace,
                                                      .series = innovydoklad,
                                                      .underName = !inobjname.isEmpty()},
                                                     callingWindow());
    if (window && !inobjname.isEmpty())
        variables::assign(inobjname, Value(std::static_pointer_cast<Object>(window)));
}

/// The window classes that a follow-up of a kind written out in a menu row opens, so that the menus leave out
/// a follow-up whose window is not built. The series of the other kinds depends on the source document.
QStringList followUpClasses(std::span<const Value> arguments) {
    const QString kind = arguments.size() > 1 && arguments[1].is(ValueType::Text)
                             ? arguments[1].text().trimmed().toUpper()
                             : QString();
    if (kind.isEmpty() || QStringList{"UC", "SZ", "VY", "PZ", "DO"}.contains(kind))
        return {};
    if (kind == u"RE" || kind == u"ST")
        return {kind == u"RE" ? "skreze" : "zmenstav"};
    Cursor modules = Unit(session().firm(), Sets{}).open(symods::table, "kod");
    if (!modules.locate([](const Record& module) { return module[symods::skltyp] == u"ZBHB"; }))
        return {};
    return {documentClass(modules[symods::kod], session().gskakt, "dldoklad01")};
}

/// `impdokl`(name, type, work alias, document object name, only-a-number flag, block flag). The work alias is
/// always the document's own item copy, which the document object brings.
Value choiceOfDocument(const QString& name, const QString& type, const QString& /*alias*/,
                       const QString& document, bool onlyNumber, bool blocked) {
    return Window::createForName<impdokl>(name, DocumentChoiceCall{.type = type.trimmed(),
                                                                   .target = documentOf(document),
                                                                   .onlyNumber = onlyNumber,
                                                                   .blocked = blocked});
}

} // namespace

void registerFilling(Registry& names) {
    names.routine("GENDOKLAD", &followUp);
    declareLauncher("GENDOKLAD", &followUpClasses);
    names.objectClass("impdokl", &choiceOfDocument);
    names.routine("ODEMKNIDOKLAD", &ODEMKNIDOKLAD);
    names.routine("PLNVYKORVA", [](const QString& document, const QString& state, const QString& prefix) {
        if (EditedDocument* transfer = documentOf(document)) {
            ItemTarget target(*transfer);
            PLNVYKORVA(target, state, prefix);
        }
    });
    // Formulas name the FIFO table by its alias, which adds nothing to the current unit's stock set.
    names.routine("ZBYVADODAT", [](const Value& /*fifo*/, const QString& invoiceItem) {
        return ZBYVADODAT(Unit::current(), invoiceItem);
    });
    names.routine("ZBYVAVYDAT", [](const Value& /*fifo*/, const QString& delivery) {
        return ZBYVAVYDAT(Unit::current(), delivery);
    });
}

} // namespace tavelorn
